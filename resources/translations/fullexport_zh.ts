<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ReportExportChecks</name>
    <message>
        <source>，可用%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>，需要%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>生成报表失败!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>报表未能保存到：%1（%2）</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>
