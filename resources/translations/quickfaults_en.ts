<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Tool</name>
    <message>
        <source>数据验证</source>
        <translation>Data validation</translation>
    </message>
    <message>
        <source>修正项目终止时间：%1，%2 → %3</source>
        <translation>Project end time corrected: %1, %2 → %3</translation>
    </message>
    <message>
        <source>程序异常退出前未恢复采集：设备%1，未采集%2至%3，共%4次</source>
        <translation>Not recovered before the program ended abnormally: unit %1, no scans from %2 to %3, %4 in all</translation>
    </message>
</context>
</TS>
