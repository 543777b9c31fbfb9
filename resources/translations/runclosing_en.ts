<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>，补填%1次迟到读数</source>
        <translation>, %1 late readings filled in</translation>
    </message>
    <message>
        <source>，%1次迟到读数待补填</source>
        <translation>, %1 late readings waiting to be filled in</translation>
    </message>
    <message>
        <source>，%1次迟到读数</source>
        <translation>, %1 late readings</translation>
    </message>
    <message>
        <source>有%1次迟到读数未能补填到数据库。</source>
        <translation>%1 late readings could not be filled into the database.</translation>
    </message>
    </context>
<context>
    <name>Tool</name>
    <message>
        <source>恢复的数据库中采集未结束：设备%1，未采集%2至%3，共%4次</source>
        <translation>Run not ended in the restored database: unit %1, no scans from %2 to %3, %4 in all</translation>
    </message>
    <message>
        <source>恢复的数据库中采集未结束：设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation>Run not ended in the restored database: unit %1 scans slower than the interval, %2 scans missed</translation>
    </message>
    <message>
        <source>程序异常退出前设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation>Before the program ended abnormally, unit %1 scanned slower than the interval, %2 scans missed</translation>
    </message>
    </context>
</TS>
