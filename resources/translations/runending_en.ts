<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>数据库写入失败，迟到读数暂存内存：</source>
        <translation>Database write failed, late readings kept in memory from: </translation>
    </message>
    <message>
        <source>数据库写入失败</source>
        <translation>Database write failed</translation>
    </message>
    <message>
        <source>数据库恢复写入</source>
        <translation>Database writable again</translation>
    </message>
    </context>
<context>
    <name>Tool</name>
    <message>
        <source>采集结束时未能写入（%1）：%2</source>
        <translation>Could not be written when the run ended (%1): %2</translation>
    </message>
    </context>
</TS>
