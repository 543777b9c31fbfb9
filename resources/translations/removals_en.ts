<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>正在校准“%1”…，退出将终止校准并删除其%2条采样数据（已保存%3条，本轮采集中%4条）。确认退出程序并终止校准？</source>
        <translation>Calibration &quot;%1&quot; is running. Exiting ends it and deletes its %2 samples (%3 stored, %4 of the pass under way). Exit the program and end the calibration?</translation>
    </message>
    <message>
        <source>停止将终止校准“%1”，并删除其%2条采样数据（已保存%3条，本轮采集中%4条）。确认停止？</source>
        <translation>Stopping ends calibration &quot;%1&quot; and deletes its %2 samples (%3 stored, %4 of the pass under way). Stop?</translation>
    </message>
    <message>
        <source>中断退出将终止校准“%1”，并删除其%2条采样数据（已保存%3条，本轮%4条）。</source>
        <translation>Abort ends calibration &quot;%1&quot; and deletes its %2 samples (%3 stored, %4 of this pass).</translation>
    </message>
    <message>
        <source>%1：%2，删除%3条采样数据</source>
        <translation>%1: %2, %3 samples deleted</translation>
    </message>
    <message>
        <source>手动终止校准：%1，校准已保存，未删除采样数据</source>
        <translation>Calibration stopped by the user: %1, already stored, no samples deleted</translation>
    </message>
    <message>
        <source>退出软件，校准终止</source>
        <translation>Program exited, calibration ended</translation>
    </message>
    <message>
        <source>校准未完成</source>
        <translation>Calibration not completed</translation>
    </message>
</context>
</TS>
