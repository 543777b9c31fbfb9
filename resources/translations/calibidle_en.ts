<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CalibrationIndex</name>
    <message>
        <source>温度点%1“%2”不是数字！</source>
        <translation>Set point %1 &quot;%2&quot; is not a number!</translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的整数！</source>
        <translation>%1 must be a whole number from %2 to %3!</translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的数字！</source>
        <translation>%1 must be a number from %2 to %3!</translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的整数（%4）！</source>
        <translation>%1 must be a whole number from %2 to %3 (%4)!</translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的数字（%4）！</source>
        <translation>%1 must be a number from %2 to %3 (%4)!</translation>
    </message>
    <message>
        <source>单次探头个数</source>
        <translation>Probes per batch</translation>
    </message>
    <message>
        <source>采样延迟</source>
        <translation>Sampling delay</translation>
    </message>
    <message>
        <source>启动降温点</source>
        <translation>Cooling point</translation>
    </message>
    <message>
        <source>探头稳定性指标</source>
        <translation>Probe stability limit</translation>
    </message>
    <message>
        <source>标准探头稳定性</source>
        <translation>Reference stability</translation>
    </message>
    <message>
        <source>探头偏差指标</source>
        <translation>Probe deviation limit</translation>
    </message>
    <message>
        <source>校准后偏差指标</source>
        <translation>Deviation limit after calibration</translation>
    </message>
    <message>
        <source>校准时间</source>
        <translation>Calibration time</translation>
    </message>
    <message>
        <source>校准点数</source>
        <translation>Number of set points</translation>
    </message>
</context>
</TS>
