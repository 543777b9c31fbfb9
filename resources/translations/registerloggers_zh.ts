<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>CollectionLX30</name>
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
</TS>
