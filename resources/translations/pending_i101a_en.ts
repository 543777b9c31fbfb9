<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>标准探头稳定性不合格重新校准</source>
        <translation>Pass taken again: the reference was not stable</translation>
    </message>
    <message>
        <source>校前指标不合格忽略继续</source>
        <translation>Limits before calibration missed, ignored: probes go on as failed</translation>
    </message>
    <message>
        <source>校前指标不合格重新校准</source>
        <translation>Pass taken again: limits before calibration missed</translation>
    </message>
    <message>
        <source>%1：%2，校准点%3℃，批次%4</source>
        <translation>%1: %2, set point %3 ℃, batch %4</translation>
    </message>
    <message>
        <source>%1：%2，校准点%3℃，批次%4，%5</source>
        <translation>%1: %2, set point %3 ℃, batch %4, %5</translation>
    </message>
</context>
</TS>
