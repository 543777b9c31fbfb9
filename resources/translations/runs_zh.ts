<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ParametersChannel</name>
    <message>
        <source>通道配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此对话框将选择参与验证的通道，分配到各验证项目，并取得各通道的修正系数。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersChart</name>
    <message>
        <source>实时数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersDisconnection</name>
    <message>
        <source>脱机下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此窗口将设置记录仪的脱机记录，并下载其记录的数据。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>数据导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此窗口将从记录仪导出的文件导入验证数据。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersMode</name>
    <message>
        <source>验证模式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此对话框将选择验证模式（在线、脱机或导入）、采集设备、校准来源、验证项目以及开始和结束时间。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>在线验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此窗口将在线采集数据，显示实时表格、趋势图、统计和F值，并保存验证数据。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersStatistics</name>
    <message>
        <source>统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大值通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小值通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大-最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大-平均</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均-最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
