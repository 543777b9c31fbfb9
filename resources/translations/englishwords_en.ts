<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ParametersImport</name>
    <message>
        <source>已被其他程序修改：第%1行的时间“%2”不是记录的时间格式“%3”</source>
        <translation>has been changed by another program: the time “%2” on line %1 is not in the recording&apos;s time format “%3”</translation>
    </message>
</context>
<context>
    <name>ParametersSet</name>
    <message>
        <source>T0：</source>
        <translation>T0:</translation>
    </message>
    <message>
        <source>Z：</source>
        <translation>Z:</translation>
    </message>
</context>
</TS>
