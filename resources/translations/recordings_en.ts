<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ParametersImport</name>
    <message>
        <source>其中%1个读数为过载或不是数字，已按记录原样保存！</source>
        <translation>%1 of the readings are overloads or not numbers and were saved as recorded!</translation>
    </message>
    <message>
        <source>设备%1的记录首行为%2，末行为%3。</source>
        <translation>The recording of device %1 runs from its first row at %2 to its last row at %3.</translation>
    </message>
</context>
</TS>
