<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>标准探头稳定性不合格重新校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校前指标不合格忽略继续</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校前指标不合格重新校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2，校准点%3℃，批次%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2，校准点%3℃，批次%4，%5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
