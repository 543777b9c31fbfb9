<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>，补填%1次迟到读数</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>，%1次迟到读数待补填</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>，%1次迟到读数</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>有%1次迟到读数未能补填到数据库。</source>
        <translation type="unfinished" />
    </message>
    </context>
<context>
    <name>Tool</name>
    <message>
        <source>恢复的数据库中采集未结束：设备%1，未采集%2至%3，共%4次</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>恢复的数据库中采集未结束：设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>程序异常退出前设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation type="unfinished" />
    </message>
    </context>
</TS>
