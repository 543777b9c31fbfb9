<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Layout</name>
    <message>
        <source>布点图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将列出布点图，可新建、查看和删除平面及三维布点图。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetChannel</name>
    <message>
        <source>通道参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将列出通道配置，可新建、查看和删除通道配置（传感器类型、接线、量程、单位和修正系数）。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetCollection</name>
    <message>
        <source>采集设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将登记采集设备（型号、序列号、扫描间隔、通道配置和连接方式），并对其进行连接测试。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetCriteria</name>
    <message>
        <source>蓝牙名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将设置温度标准（型号、串口、量程、接线和探头系数），并对其进行连接测试。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetField</name>
    <message>
        <source>温场设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将设置温场设备（型号、串口、波特率、温度设定点和稳定判据），并对其进行连接测试。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetVerifyDevice</name>
    <message>
        <source>验证设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将登记验证设备（名称、型号、序列号、生产厂家和日期）。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
