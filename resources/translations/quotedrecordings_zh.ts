<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ParametersImport</name>
    <message>
        <source>已被其他程序修改：第%1行与它的校验值不符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1行的读数“%2”不是一个数（含有逗号）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
