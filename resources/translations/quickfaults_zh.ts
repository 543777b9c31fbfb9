<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Tool</name>
    <message>
        <source>数据验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修正项目终止时间：%1，%2 → %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序异常退出前未恢复采集：设备%1，未采集%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
