<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>MERVO_Temp</name>
    <message>
        <source>温度验证系统</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开数据库失败！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
