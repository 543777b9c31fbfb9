<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>数据库写入失败，迟到读数暂存内存：</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>数据库写入失败</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>数据库恢复写入</source>
        <translation type="unfinished" />
    </message>
    </context>
<context>
    <name>Tool</name>
    <message>
        <source>采集结束时未能写入（%1）：%2</source>
        <translation type="unfinished" />
    </message>
    </context>
</TS>
