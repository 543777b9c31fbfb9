<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CalibrationReportPDF</name>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    </context>
<context>
    <name>CalibrationReportPage</name>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    </context>
<context>
    <name>LayoutPlane</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    </context>
<context>
    <name>SetChannelRange</name>
    <message>
        <source>%1的所有热电偶通道按第一通道的分度号测量；新通道默认为%2型（列表第一项）。请在“通道功能”中选所接热电偶的分度号（可全选后批量设置）。</source>
        <translation>The %1 measures every thermocouple channel with the first channel's type; new channels start as type %2 (the first in the list). Choose the type of the connected thermocouples under "Range" (select all, then batch settings).</translation>
    </message>
    </context>
</TS>