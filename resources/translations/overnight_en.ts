<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>设备%1通讯异常，请关闭设备重试！</source>
        <translation>Unit %1: communication failure, please switch the unit off and on and try again!</translation>
    </message>
    <message>
        <source>设备%1通讯异常，等待设备恢复...</source>
        <translation>Unit %1: communication failure, waiting for the unit to come back...</translation>
    </message>
    <message>
        <source>自动恢复采集：设备%1，未采集%2至%3，共%4次</source>
        <translation>Acquisition resumed by itself: unit %1, not acquired from %2 to %3, %4 scans</translation>
    </message>
    <message>
        <source>通讯异常后继续采集：设备%1，未采集%2至%3，共%4次</source>
        <translation>Acquisition continued after a communication failure: unit %1, not acquired from %2 to %3, %4 scans</translation>
    </message>
    <message>
        <source>通讯异常后终止采集：设备%1，未采集%2至%3，共%4次</source>
        <translation>Acquisition ended after a communication failure: unit %1, not acquired from %2 to %3, %4 scans</translation>
    </message>
    <message>
        <source>未采集的扫描：设备%1，%2至%3，共%4次</source>
        <translation>Scans not acquired: unit %1, from %2 to %3, %4 scans</translation>
    </message>
</context>
</TS>
