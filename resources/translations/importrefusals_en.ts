<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ParametersImport</name>
    <message>
        <source>是%1的记录，不是%2的记录</source>
        <translation>is a recording of %1, not of %2</translation>
    </message>
    <message>
        <source>或</source>
        <translation> or </translation>
    </message>
</context>
</TS>
