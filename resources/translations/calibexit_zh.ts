<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>重新校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>忽略继续</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中断退出</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
