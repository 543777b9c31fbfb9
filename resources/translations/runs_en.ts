<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ParametersChannel</name>
    <message>
        <source>通道配置</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>此对话框将选择参与验证的通道，分配到各验证项目，并取得各通道的修正系数。</source>
        <translation>This dialog will select the channels of the run, assign them to the projects and take their correction coefficients.</translation>
    </message>
</context>
<context>
    <name>ParametersChart</name>
    <message>
        <source>实时数据</source>
        <translation>Live data</translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation>Trend chart</translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation>Acquisition time</translation>
    </message>
</context>
<context>
    <name>ParametersDisconnection</name>
    <message>
        <source>脱机下载</source>
        <translation>Offline Download</translation>
    </message>
    <message>
        <source>此窗口将设置记录仪的脱机记录，并下载其记录的数据。</source>
        <translation>This window will set up the offline recording of the loggers and download the data they recorded.</translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>数据导入</source>
        <translation>Data Import</translation>
    </message>
    <message>
        <source>此窗口将从记录仪导出的文件导入验证数据。</source>
        <translation>This window will import validation data from the files exported by the loggers.</translation>
    </message>
</context>
<context>
    <name>ParametersMode</name>
    <message>
        <source>验证模式</source>
        <translation>Run Mode</translation>
    </message>
    <message>
        <source>此对话框将选择验证模式（在线、脱机或导入）、采集设备、校准来源、验证项目以及开始和结束时间。</source>
        <translation>This dialog will choose the run mode (online, offline or import), the acquisition devices, the calibration sources, the projects and the start and end times.</translation>
    </message>
</context>
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>在线验证</source>
        <translation>Online Validation</translation>
    </message>
    <message>
        <source>此窗口将在线采集数据，显示实时表格、趋势图、统计和F值，并保存验证数据。</source>
        <translation>This window will acquire data online, show live tables, trend charts, statistics and F-values, and store the run.</translation>
    </message>
</context>
<context>
    <name>ParametersStatistics</name>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>F值</source>
        <translation>F value</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>最大值通道</source>
        <translation>Maximum channel</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>最小值通道</source>
        <translation>Minimum channel</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>最大-最小</source>
        <translation>Max - Min</translation>
    </message>
    <message>
        <source>最大-平均</source>
        <translation>Max - Mean</translation>
    </message>
    <message>
        <source>平均-最小</source>
        <translation>Mean - Min</translation>
    </message>
    <message>
        <source>标准差</source>
        <translation>Std. deviation</translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation>Acquisition time</translation>
    </message>
</context>
</TS>
