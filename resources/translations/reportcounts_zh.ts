<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ParametersStatistics</name>
    <message>
        <source>分钟</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportMain</name>
    <message>
        <source>*：该段有通道读数缺失，F值不含缺失读数的时间</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
