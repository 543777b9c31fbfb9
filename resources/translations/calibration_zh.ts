<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此窗口将控制温场设备到各温度点，等待稳定，采样温度标准和各探头，并计算修正系数。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationChPosteriori</name>
    <message>
        <source>验后校准通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此对话框将选择参与验后校准的通道。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationChPrior</name>
    <message>
        <source>验前校准通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此对话框将选择参与验前校准的通道。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationIndex</name>
    <message>
        <source>校准参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此对话框将设置校准名称、采集设备、温度点、延时、降温以及稳定和偏差判据。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationIndexPosteriori</name>
    <message>
        <source>验后校准参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此对话框将选择作为来源的验前校准项目，并设置各温度点的偏差判据。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationReportPosteriori</name>
    <message>
        <source>验后报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将列出验后校准项目，并导出其PDF校准报告。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationReportPrior</name>
    <message>
        <source>验前报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将列出验前校准项目，并导出其PDF校准报告。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
