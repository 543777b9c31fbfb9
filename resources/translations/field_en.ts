<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Field</name>
    <message>
        <source>写数据失败！</source>
        <translation>Failed to write data!</translation>
    </message>
    <message>
        <source>返回值错误！</source>
        <translation>Wrong reply value!</translation>
    </message>
    <message>
        <source>读数据超时！</source>
        <translation>Timed out reading data!</translation>
    </message>
    <message>
        <source>读设备标识超时！</source>
        <translation>Timed out reading the device identification!</translation>
    </message>
    <message>
        <source>读恒温温度超时！</source>
        <translation>Timed out reading the set point!</translation>
    </message>
    <message>
        <source>读稳定状态数据超时！</source>
        <translation>Timed out reading the stability state!</translation>
    </message>
    <message>
        <source>读实时温度超时！</source>
        <translation>Timed out reading the temperature!</translation>
    </message>
</context>
<context>
    <name>FieldObrixDry</name>
    <message>
        <source>读设备标识超时！</source>
        <translation>Timed out reading the device identification!</translation>
    </message>
    <message>
        <source>设置设备温度单位失败！</source>
        <translation>Failed to set the temperature unit!</translation>
    </message>
    <message>
        <source>读恒温温度超时！</source>
        <translation>Timed out reading the set point!</translation>
    </message>
    <message>
        <source>设置稳定失败！</source>
        <translation>Failed to switch the output!</translation>
    </message>
    <message>
        <source>获取稳定状态失败！</source>
        <translation>Failed to get the stability state!</translation>
    </message>
    <message>
        <source>读实时温度超时！</source>
        <translation>Timed out reading the temperature!</translation>
    </message>
</context>
</TS>
