<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>设备应答晚于扫描时限，读数未计入：设备%1，%2至%3，共%4次</source>
        <translation>Unit replied later than its scan time allows, readings not counted: unit %1, %2 to %3, %4 scans in all</translation>
    </message>
</context>
</TS>
