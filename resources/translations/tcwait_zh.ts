<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>设备%1_%2：%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
