<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ParametersStatistics</name>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
</context>
<context>
    <name>VerificationReportMain</name>
    <message>
        <source>*：该段有通道读数缺失，F值不含缺失读数的时间</source>
        <translation>*: readings of channels are missing in this segment; the F-values leave out the time of the missing readings</translation>
    </message>
</context>
</TS>
