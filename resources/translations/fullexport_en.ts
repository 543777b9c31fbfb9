<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ReportExportChecks</name>
    <message>
        <source>，可用%1</source>
        <translation>, %1 free</translation>
    </message>
    <message>
        <source>，需要%1</source>
        <translation>, %1 needed</translation>
    </message>
    <message>
        <source>生成报表失败!</source>
        <translation>Report generation failed!</translation>
    </message>
    <message>
        <source>报表未能保存到：%1（%2）</source>
        <translation>The report could not be saved to: %1 (%2)</translation>
    </message>
</context>
</TS>
