<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Collection</name>
    <message>
        <source>通道未设置！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道%1类型错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道%1功能错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道%1接线线制错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道%1单位错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单位不许超过2个！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Collection1586A</name>
    <message>
        <source>已被占用！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能被设置为:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道单位不许超过2个！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能同时设置两个温度单位！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Collection2638A</name>
    <message>
        <source>已被占用！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能被设置为:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道单位不许超过2个！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能同时设置两个温度单位！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionLX30</name>
    <message>
        <source>通道未设置！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>四线制下通道编号超限！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单位不许超过1个！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道编号须按升序排列！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionLX31</name>
    <message>
        <source>已被占用！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能被设置为:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道单位不许超过2个！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道编号须按升序排列！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Criteria</name>
    <message>
        <source>未定义设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读数据超时！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头异常！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RT90通讯失败！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CriteriaFluke15XX</name>
    <message>
        <source>写数据失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读数据超时！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CriteriaRT55A</name>
    <message>
        <source>读数据超时！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>写数据失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读数据超时！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返回值错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读设备标识超时！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读恒温温度超时！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读稳定状态数据超时！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读实时温度超时！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldObrixDry</name>
    <message>
        <source>读设备标识超时！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置设备温度单位失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读恒温温度超时！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置稳定失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取稳定状态失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读实时温度超时！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
