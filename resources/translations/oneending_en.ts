<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>RunReserve</name>
    <message>
        <source>无法打开：%1</source>
        <translation>cannot be opened: %1</translation>
    </message>
    <message>
        <source>文件为空</source>
        <translation>empty file</translation>
    </message>
    <message>
        <source>文件头不符</source>
        <translation>not a kept-ending head</translation>
    </message>
    <message>
        <source>内容不完整或已损坏，第%1字节</source>
        <translation>cut short or garbled at byte %1</translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>采集结束记录文件无法读取（%1）：%2，已改名为%3</source>
        <translation>A kept ending file cannot be read (%1): %2, renamed to %3</translation>
    </message>
    <message>
        <source>采集结束记录文件无法读取（%1）：%2，未能改名</source>
        <translation>A kept ending file cannot be read (%1): %2, and could not be renamed</translation>
    </message>
</context>
</TS>
