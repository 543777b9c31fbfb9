<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>程序延迟，未按时采集：%1至%2，共%3次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1通讯异常，未采集%2次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1通讯异常</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
