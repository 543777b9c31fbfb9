<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>设备应答晚于扫描时限，读数未计入：设备%1，%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
