<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>QCustomPlotL</name>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>VerificationReportMain</name>
    <message>
        <source>缺少%1次扫描：%2 至 %3</source>
        <translation>%1 scans missing: %2 to %3</translation>
    </message>
</context>
<context>
    <name>VerificationReportPDF</name>
    <message>
        <source>缺失扫描：%1次</source>
        <translation>Missing scans: %1</translation>
    </message>
</context>
<context>
    <name>VerificationReportExcel</name>
    <message>
        <source>缺失扫描：%1次</source>
        <translation>Missing scans: %1</translation>
    </message>
</context>
</TS>
