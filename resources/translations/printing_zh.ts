<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>QCustomPlotL</name>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportMain</name>
    <message>
        <source>缺少%1次扫描：%2 至 %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportPDF</name>
    <message>
        <source>缺失扫描：%1次</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportExcel</name>
    <message>
        <source>缺失扫描：%1次</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
