<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>设备%1通讯异常，请关闭设备重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1通讯异常，等待设备恢复...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动恢复采集：设备%1，未采集%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯异常后继续采集：设备%1，未采集%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯异常后终止采集：设备%1，未采集%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未采集的扫描：设备%1，%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
