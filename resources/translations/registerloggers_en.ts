<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CollectionLX30</name>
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
</TS>
