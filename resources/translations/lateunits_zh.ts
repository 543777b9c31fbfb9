<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>设备%1扫描慢于采集间隔，未及时应答的扫描留空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
