<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>SetCriteria</name>
    <message>
        <source>系数%1“%2”不是数字，已恢复为%3。</source>
        <translation type="unfinished" />
    </message>
    </context>
<context>
    <name>SetField</name>
    <message>
        <source>%1“%2”不是数字，已恢复为%3。</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>设定温度点</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>稳定指标（℃）</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>稳定指标（分钟）</source>
        <translation type="unfinished" />
    </message>
    </context>
</TS>
