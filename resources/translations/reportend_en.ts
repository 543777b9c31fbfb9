<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ReportExportChecks</name>
    <message>
        <source>保存位置无法写入：%1（%2）</source>
        <translation>The save location cannot be written: %1 (%2)</translation>
    </message>
    </context>
<context>
    <name>VerificationReportPDF</name>
    <message>
        <source>首页（续）</source>
        <translation>Home page (continued)</translation>
    </message>
    </context>
</TS>
