<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Collection</name>
    <message>
        <source>通道未设置！</source>
        <translation>No channel is set!</translation>
    </message>
    <message>
        <source>通道%1类型错误！</source>
        <translation>Channel %1: wrong type!</translation>
    </message>
    <message>
        <source>通道%1功能错误！</source>
        <translation>Channel %1: wrong range!</translation>
    </message>
    <message>
        <source>通道%1接线线制错误！</source>
        <translation>Channel %1: wrong wiring!</translation>
    </message>
    <message>
        <source>通道%1单位错误！</source>
        <translation>Channel %1: wrong unit!</translation>
    </message>
    <message>
        <source>单位不许超过2个！</source>
        <translation>No more than 2 units are allowed!</translation>
    </message>
</context>
<context>
    <name>Collection1586A</name>
    <message>
        <source>已被占用！</source>
        <translation> is already in use!</translation>
    </message>
    <message>
        <source>不能被设置为:</source>
        <translation> cannot be set to: </translation>
    </message>
    <message>
        <source>通道单位不许超过2个！</source>
        <translation>No more than 2 channel units are allowed!</translation>
    </message>
    <message>
        <source>不能同时设置两个温度单位！</source>
        <translation>Two temperature units cannot be set at the same time!</translation>
    </message>
</context>
<context>
    <name>Collection2638A</name>
    <message>
        <source>已被占用！</source>
        <translation> is already in use!</translation>
    </message>
    <message>
        <source>不能被设置为:</source>
        <translation> cannot be set to: </translation>
    </message>
    <message>
        <source>通道单位不许超过2个！</source>
        <translation>No more than 2 channel units are allowed!</translation>
    </message>
    <message>
        <source>不能同时设置两个温度单位！</source>
        <translation>Two temperature units cannot be set at the same time!</translation>
    </message>
</context>
<context>
    <name>CollectionLX30</name>
    <message>
        <source>通道未设置！</source>
        <translation>No channel is set!</translation>
    </message>
    <message>
        <source>四线制下通道编号超限！</source>
        <translation>Channel number out of range for 4-wire!</translation>
    </message>
    <message>
        <source>单位不许超过1个！</source>
        <translation>Only 1 unit is allowed!</translation>
    </message>
    <message>
        <source>通道编号须按升序排列！</source>
        <translation>Channel numbers must be in ascending order!</translation>
    </message>
</context>
<context>
    <name>CollectionLX31</name>
    <message>
        <source>已被占用！</source>
        <translation> is already in use!</translation>
    </message>
    <message>
        <source>不能被设置为:</source>
        <translation> cannot be set to: </translation>
    </message>
    <message>
        <source>通道单位不许超过2个！</source>
        <translation>Channels may not use more than 2 units!</translation>
    </message>
    <message>
        <source>通道编号须按升序排列！</source>
        <translation>Channel numbers must be in ascending order!</translation>
    </message>
</context>
<context>
    <name>Criteria</name>
    <message>
        <source>未定义设备！</source>
        <translation>Device not defined!</translation>
    </message>
    <message>
        <source>读数据超时！</source>
        <translation>Reading data timed out!</translation>
    </message>
    <message>
        <source>探头异常！</source>
        <translation>Probe fault!</translation>
    </message>
    <message>
        <source>RT90通讯失败！</source>
        <translation>RT90 communication failed!</translation>
    </message>
</context>
<context>
    <name>CriteriaFluke15XX</name>
    <message>
        <source>写数据失败！</source>
        <translation>Writing data failed!</translation>
    </message>
    <message>
        <source>读数据超时！</source>
        <translation>Reading data timed out!</translation>
    </message>
</context>
<context>
    <name>CriteriaRT55A</name>
    <message>
        <source>读数据超时！</source>
        <translation>Reading data timed out!</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>写数据失败！</source>
        <translation>Failed to write data!</translation>
    </message>
    <message>
        <source>读数据超时！</source>
        <translation>Timed out reading data!</translation>
    </message>
    <message>
        <source>返回值错误！</source>
        <translation>Wrong reply value!</translation>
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
