<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>CalibrationIndex</name>
    <message>
        <source>温度点%1“%2”不是数字！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的整数！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的数字！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的整数（%4）！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的数字（%4）！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单次探头个数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采样延迟</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启动降温点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头稳定性指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准探头稳定性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头偏差指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准后偏差指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点数</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
