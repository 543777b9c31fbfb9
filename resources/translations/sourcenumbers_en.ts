<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>SetCriteria</name>
    <message>
        <source>系数%1“%2”不是数字，已恢复为%3。</source>
        <translation>Coefficient %1 "%2" is no number; it is back to %3.</translation>
    </message>
    </context>
<context>
    <name>SetField</name>
    <message>
        <source>%1“%2”不是数字，已恢复为%3。</source>
        <translation>%1 "%2" is not a number; restored to %3.</translation>
    </message>
    <message>
        <source>设定温度点</source>
        <translation>Set point</translation>
    </message>
    <message>
        <source>稳定指标（℃）</source>
        <translation>Stability criterion (℃)</translation>
    </message>
    <message>
        <source>稳定指标（分钟）</source>
        <translation>Stability criterion (minutes)</translation>
    </message>
    </context>
</TS>
