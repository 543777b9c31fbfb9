<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ReportExportChecks</name>
    <message>
        <source>，需要%1以上</source>
        <translation>, more than %1 needed</translation>
    </message>
    <message>
        <source>文件名过长（%1字节），此保存位置的文件名最多%2字节!</source>
        <translation>File name too long (%1 bytes): this save location takes names of at most %2 bytes!</translation>
    </message>
</context>
</TS>
