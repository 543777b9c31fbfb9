<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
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
</TS>
