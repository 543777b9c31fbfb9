<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ReportStatistics</name>
    <message>
        <source>最小平均</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>及通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大平均</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大的最大值及通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小的最小值及通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全均值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大的最大值与全均值之差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大平均值与全均值之差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全均值与最小的最小值之差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全均值与最小平均值之差</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportMain</name>
    <message>
        <source>数据表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横向表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>竖向表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值横向表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值竖向表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
