<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>设备%1扫描慢于采集间隔，未及时应答的扫描留空</source>
        <translation>Unit %1 scans slower than the interval: the scans it cannot answer in time are left empty</translation>
    </message>
    <message>
        <source>设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation>Unit %1 scans slower than the interval: %2 scans not taken</translation>
    </message>
</context>
</TS>
