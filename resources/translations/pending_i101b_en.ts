<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>采集数据未能保存到数据库：%1次扫描，%2 至 %3</source>
        <translation>Scans not saved to the database: %1 scans, %2 to %3</translation>
    </message>
    <message>
        <source>（其中%1次因暂存已满被丢弃）</source>
        <translation> (%1 of them dropped because the buffer was full)</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>%1次迟到读数未能补填到数据库</source>
        <translation>%1 late readings not filled into the database</translation>
    </message>
    <message>
        <source>正在采集…，退出将终止采集。数据库拒绝写入，%1次扫描未能保存（首次：%2），退出时仍无法写入的将丢失。确认退出程序并终止采集？</source>
        <translation>Recording…; exiting ends the recording. The database refuses writes: %1 scans are not saved (first: %2), and those it still refuses at the exit will be lost. Exit the program and end the recording?</translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>，另缺失扫描%1次</source>
        <translation>, and %1 missing scans</translation>
    </message>
</context>
</TS>
