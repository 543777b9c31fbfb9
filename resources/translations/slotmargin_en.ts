<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>程序延迟，未按时采集：%1至%2，共%3次</source>
        <translation>Program delay, not acquired on time: %1 to %2, %3 scans in all</translation>
    </message>
    <message>
        <source>设备%1通讯异常，未采集%2次</source>
        <translation>Unit %1 communication failure, %2 scans not acquired</translation>
    </message>
    <message>
        <source>设备%1通讯异常</source>
        <translation>Unit %1 communication failure</translation>
    </message>
</context>
</TS>
