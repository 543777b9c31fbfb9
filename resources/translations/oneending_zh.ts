<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>RunReserve</name>
    <message>
        <source>无法打开：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件为空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件头不符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容不完整或已损坏，第%1字节</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>采集结束记录文件无法读取（%1）：%2，已改名为%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束记录文件无法读取（%1）：%2，未能改名</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
