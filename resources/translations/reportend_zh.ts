<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ReportExportChecks</name>
    <message>
        <source>保存位置无法写入：%1（%2）</source>
        <translation type="unfinished" />
    </message>
    </context>
<context>
    <name>VerificationReportPDF</name>
    <message>
        <source>首页（续）</source>
        <translation type="unfinished" />
    </message>
    </context>
</TS>
