<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>正在校准“%1”…，退出将终止校准并删除其%2条采样数据（已保存%3条，本轮采集中%4条）。确认退出程序并终止校准？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止将终止校准“%1”，并删除其%2条采样数据（已保存%3条，本轮采集中%4条）。确认停止？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中断退出将终止校准“%1”，并删除其%2条采样数据（已保存%3条，本轮%4条）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2，删除%3条采样数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动终止校准：%1，校准已保存，未删除采样数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出软件，校准终止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准未完成</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
