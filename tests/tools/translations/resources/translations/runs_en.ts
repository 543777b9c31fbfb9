<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Run</name>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
</context>
</TS>
