<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Layout</name>
    <message>
        <source>布点图</source>
        <translation>Sensor Layout</translation>
    </message>
    <message>
        <source>此页面将列出布点图，可新建、查看和删除平面及三维布点图。</source>
        <translation>This page will list the sensor layouts and let you create, view and delete plane and three-dimensional layouts.</translation>
    </message>
</context>
<context>
    <name>SetChannel</name>
    <message>
        <source>通道参数</source>
        <translation>Channel Settings</translation>
    </message>
    <message>
        <source>此页面将列出通道配置，可新建、查看和删除通道配置（传感器类型、接线、量程、单位和修正系数）。</source>
        <translation>This page will list the channel configurations and let you create, view and delete them (sensor types, wiring, ranges, units and correction coefficients).</translation>
    </message>
</context>
<context>
    <name>SetCollection</name>
    <message>
        <source>此页面将登记采集设备（型号、序列号、扫描间隔、通道配置和连接方式），并对其进行连接测试。</source>
        <translation>This page will register the acquisition devices (model, serial number, scan interval, channel configuration and link) and test their connection.</translation>
    </message>
</context>
<context>
    <name>SetCriteria</name>
    <message>
        <source>蓝牙名：</source>
        <translation>Bluetooth name:</translation>
    </message>
    <message>
        <source>此页面将设置温度标准（型号、串口、量程、接线和探头系数），并对其进行连接测试。</source>
        <translation>This page will set up the reference thermometer (model, serial port, range, wiring and probe coefficients) and test its connection.</translation>
    </message>
</context>
<context>
    <name>SetField</name>
    <message>
        <source>此页面将设置温场设备（型号、串口、波特率、温度设定点和稳定判据），并对其进行连接测试。</source>
        <translation>This page will set up the temperature source (model, serial port, baud rate, set point and stability criteria) and test its connection.</translation>
    </message>
</context>
<context>
    <name>SetVerifyDevice</name>
    <message>
        <source>此页面将登记验证设备（名称、型号、序列号、生产厂家和日期）。</source>
        <translation>This page will register the devices under validation (name, model, serial number, manufacturer and date).</translation>
    </message>
</context>
</TS>
