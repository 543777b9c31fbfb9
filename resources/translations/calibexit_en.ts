<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>重新校准</source>
        <translation>Calibrate again</translation>
    </message>
    <message>
        <source>忽略继续</source>
        <translation>Ignore and continue</translation>
    </message>
    <message>
        <source>中断退出</source>
        <translation>Abort</translation>
    </message>
</context>
</TS>
