<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ParametersImport</name>
    <message>
        <source>已被其他程序修改：第%1行与它的校验值不符</source>
        <translation>has been changed by another program: line %1 no longer fits its check characters</translation>
    </message>
    <message>
        <source>第%1行的读数“%2”不是一个数（含有逗号）</source>
        <translation>has a reading on line %1, &quot;%2&quot;, that is not a number (it holds a comma)</translation>
    </message>
</context>
</TS>
