<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>校准</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>此窗口将控制温场设备到各温度点，等待稳定，采样温度标准和各探头，并计算修正系数。</source>
        <translation>This window will drive the temperature source to each set point, wait for stability, sample the reference and the probes, and compute the correction coefficients.</translation>
    </message>
</context>
<context>
    <name>CalibrationChPosteriori</name>
    <message>
        <source>验后校准通道</source>
        <translation>Posterior Calibration Channels</translation>
    </message>
    <message>
        <source>此对话框将选择参与验后校准的通道。</source>
        <translation>This dialog will select the channels of the posterior calibration.</translation>
    </message>
</context>
<context>
    <name>CalibrationChPrior</name>
    <message>
        <source>验前校准通道</source>
        <translation>Prior Calibration Channels</translation>
    </message>
    <message>
        <source>此对话框将选择参与验前校准的通道。</source>
        <translation>This dialog will select the channels of the prior calibration.</translation>
    </message>
</context>
<context>
    <name>CalibrationIndex</name>
    <message>
        <source>校准参数</source>
        <translation>Calibration Parameters</translation>
    </message>
    <message>
        <source>此对话框将设置校准名称、采集设备、温度点、延时、降温以及稳定和偏差判据。</source>
        <translation>This dialog will set the calibration name, the acquisition device, the set points, the delay, the cooling and the stability and deviation limits.</translation>
    </message>
</context>
<context>
    <name>CalibrationIndexPosteriori</name>
    <message>
        <source>验后校准参数</source>
        <translation>Posterior Calibration Parameters</translation>
    </message>
    <message>
        <source>此对话框将选择作为来源的验前校准项目，并设置各温度点的偏差判据。</source>
        <translation>This dialog will choose the prior calibration used as the source and set the deviation limit of each set point.</translation>
    </message>
</context>
<context>
    <name>CalibrationReportPosteriori</name>
    <message>
        <source>验后报告</source>
        <translation>Posterior Report</translation>
    </message>
    <message>
        <source>此页面将列出验后校准项目，并导出其PDF校准报告。</source>
        <translation>This page will list the posterior calibrations and export their PDF calibration reports.</translation>
    </message>
</context>
<context>
    <name>CalibrationReportPrior</name>
    <message>
        <source>验前报告</source>
        <translation>Prior Report</translation>
    </message>
    <message>
        <source>此页面将列出验前校准项目，并导出其PDF校准报告。</source>
        <translation>This page will list the prior calibrations and export their PDF calibration reports.</translation>
    </message>
</context>
</TS>
