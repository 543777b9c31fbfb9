<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ParametersImport</name>
    <message>
        <source>其中%1个读数为过载或不是数字，已按记录原样保存！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1的记录首行为%2，末行为%3。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
