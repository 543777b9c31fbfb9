<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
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
</TS>
