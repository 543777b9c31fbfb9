<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ReportExportChecks</name>
    <message>
        <source>，需要%1以上</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>文件名过长（%1字节），此保存位置的文件名最多%2字节!</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>
