<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CalibrationReportPDF</name>
    <message>
        <source>验后校准报告</source>
        <translation>Posteriori calibration report</translation>
    </message>
    <message>
        <source>验前校准报告</source>
        <translation>Prior calibration report</translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation>Printed: </translation>
    </message>
    <message>
        <source>核验人:</source>
        <translation>Verifier:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>审核人:</source>
        <translation>Reviewer:</translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation>Project:</translation>
    </message>
    <message>
        <source>校准源项目:</source>
        <translation>Source project:</translation>
    </message>
    <message>
        <source>项目创建人:</source>
        <translation>Created by:</translation>
    </message>
    <message>
        <source>项目时间:</source>
        <translation>Created at:</translation>
    </message>
    <message>
        <source>后校准设定点:</source>
        <translation>Posteriori set points:</translation>
    </message>
    <message>
        <source>校准设定点:</source>
        <translation>Set points:</translation>
    </message>
    <message>
        <source>点温度：</source>
        <translation> point:</translation>
    </message>
    <message>
        <source>稳定性指标:</source>
        <translation>Stability limits:</translation>
    </message>
    <message>
        <source>验证探头:</source>
        <translation>Probes:</translation>
    </message>
    <message>
        <source>温度标准:</source>
        <translation>Reference:</translation>
    </message>
    <message>
        <source>偏差指标:</source>
        <translation>Deviation limits:</translation>
    </message>
    <message>
        <source>未校准验证探头:</source>
        <translation>Uncalibrated probes:</translation>
    </message>
    <message>
        <source>校准后验证探头:</source>
        <translation>Calibrated probes:</translation>
    </message>
    <message>
        <source>校准时间:</source>
        <translation>Calibration time:</translation>
    </message>
    <message>
        <source>设备列表:</source>
        <translation>Devices:</translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>设备序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>通道文件</source>
        <translation>Channel file</translation>
    </message>
    <message>
        <source>通道个数</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>采集设备</source>
        <translation>Acquisition device</translation>
    </message>
    <message>
        <source>温场设备</source>
        <translation>Temperature source</translation>
    </message>
    <message>
        <source>温度标准</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>批次</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>未校准探头稳定性评估：</source>
        <translation>Stability of the uncalibrated probes:</translation>
    </message>
    <message>
        <source>温度标准：</source>
        <translation>Reference:</translation>
    </message>
    <message>
        <source>温度标准变化：</source>
        <translation>Reference change:</translation>
    </message>
    <message>
        <source>探头通道</source>
        <translation>Probe channel</translation>
    </message>
    <message>
        <source>探头温度(℃)</source>
        <translation>Probe temperature (℃)</translation>
    </message>
    <message>
        <source>最大变化(℃)</source>
        <translation>Largest change (℃)</translation>
    </message>
    <message>
        <source>未校准探头偏差评估：</source>
        <translation>Deviation of the uncalibrated probes:</translation>
    </message>
    <message>
        <source>最大偏差：</source>
        <translation>Largest deviation:</translation>
    </message>
    <message>
        <source>最大偏差通道：</source>
        <translation>Channel of the largest deviation:</translation>
    </message>
    <message>
        <source>探头偏差(℃)</source>
        <translation>Probe deviation (℃)</translation>
    </message>
    <message>
        <source>校准结果-</source>
        <translation>Result - </translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>校后温度</source>
        <translation>Corrected</translation>
    </message>
    <message>
        <source>偏差</source>
        <translation>Deviation</translation>
    </message>
    <message>
        <source>标准不确定度</source>
        <translation>Standard uncertainty</translation>
    </message>
    <message>
        <source>偏差汇总表</source>
        <translation>Deviation summary</translation>
    </message>
    <message>
        <source>校准温度类别</source>
        <translation>Set point</translation>
    </message>
    <message>
        <source>校准温度(℃)</source>
        <translation>Set point (℃)</translation>
    </message>
    <message>
        <source>点温度</source>
        <translation> point</translation>
    </message>
    <message>
        <source>校准结果</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>CalibrationReportPage</name>
    <message>
        <source>数据删除中，请稍等...</source>
        <translation>Deleting the data, please wait...</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>报告设置</source>
        <translation>Report settings</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>查看项目</source>
        <translation>View project</translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation>Delete project</translation>
    </message>
    <message>
        <source>报告管理</source>
        <translation>Report management</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>创建用户</source>
        <translation>Created by</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>Created at</translation>
    </message>
    <message>
        <source>采集设备型号</source>
        <translation>Device model</translation>
    </message>
    <message>
        <source>采集设备序列号</source>
        <translation>Device serial number</translation>
    </message>
    <message>
        <source>扫描间隔</source>
        <translation>Scan interval</translation>
    </message>
    <message>
        <source>温场设备型号</source>
        <translation>Source model</translation>
    </message>
    <message>
        <source>温场设备序列号</source>
        <translation>Source serial number</translation>
    </message>
    <message>
        <source>温度标准类型</source>
        <translation>Reference type</translation>
    </message>
    <message>
        <source>温度标准序列号</source>
        <translation>Reference serial number</translation>
    </message>
    <message>
        <source>通道文件名称</source>
        <translation>Channel file</translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation>Project:</translation>
    </message>
    <message>
        <source>创建人:</source>
        <translation>Created by:</translation>
    </message>
    <message>
        <source>创建时间:</source>
        <translation>Created at:</translation>
    </message>
    <message>
        <source>使用的采集设备</source>
        <translation>Acquisition device used</translation>
    </message>
    <message>
        <source>型号：</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>通讯方式：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>IP地址/串口号：</source>
        <translation>IP/COM:</translation>
    </message>
    <message>
        <source>端口号/波特率：</source>
        <translation>Port/baud rate:</translation>
    </message>
    <message>
        <source>扫描间隔：</source>
        <translation>Scan interval:</translation>
    </message>
    <message>
        <source>扫描速率：</source>
        <translation>Scan rate:</translation>
    </message>
    <message>
        <source>使用的温场设备</source>
        <translation>Temperature source used</translation>
    </message>
    <message>
        <source>串口号：</source>
        <translation>COM:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>使用的温度标准</source>
        <translation>Reference thermometer used</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>相关参数</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>校准点温度：</source>
        <translation>Set points:</translation>
    </message>
    <message>
        <source>采样延迟：</source>
        <translation>Sampling delay:</translation>
    </message>
    <message>
        <source>探头稳定指标：</source>
        <translation>Probe stability limit:</translation>
    </message>
    <message>
        <source>标准探头稳定：</source>
        <translation>Reference stability:</translation>
    </message>
    <message>
        <source>探头偏差指标：</source>
        <translation>Probe deviation limit:</translation>
    </message>
    <message>
        <source>校后偏差指标：</source>
        <translation>Deviation limit after calibration:</translation>
    </message>
    <message>
        <source>校准时长：</source>
        <translation>Calibration time:</translation>
    </message>
    <message>
        <source>验前校准名称：</source>
        <translation>Prior calibration:</translation>
    </message>
    <message>
        <source>通道文件名称：</source>
        <translation>Channel file:</translation>
    </message>
    <message>
        <source>通道名称：</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>通道校准状态：</source>
        <translation>Channel states:</translation>
    </message>
    <message>
        <source>查询验后报告</source>
        <translation>Posteriori reports searched</translation>
    </message>
    <message>
        <source>查询验前报告</source>
        <translation>Prior reports searched</translation>
    </message>
    <message>
        <source>查看验后校准项目：</source>
        <translation>Posteriori calibration project viewed: </translation>
    </message>
    <message>
        <source>查看验前校准项目：</source>
        <translation>Prior calibration project viewed: </translation>
    </message>
    <message>
        <source>此用户无权限删除数据!</source>
        <translation>This user has no right to delete data!</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>删除 </source>
        <translation>Delete </translation>
    </message>
    <message>
        <source> 请输入用户密码：</source>
        <translation> please enter your password:</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>请先选择需要删除的项目!</source>
        <translation>Please select the project to delete first!</translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation>Failed to delete the data!</translation>
    </message>
    <message>
        <source>删除验后校准项目：</source>
        <translation>Posteriori calibration project deleted: </translation>
    </message>
    <message>
        <source>删除验前校准项目：</source>
        <translation>Prior calibration project deleted: </translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能!</source>
        <translation>The current user has no right to use this function!</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>导出验后校准项目：</source>
        <translation>Posteriori calibration project exported: </translation>
    </message>
    <message>
        <source>导出验前校准项目：</source>
        <translation>Prior calibration project exported: </translation>
    </message>
    <message>
        <source>报表生成成功!</source>
        <translation>Report generated!</translation>
    </message>
    <message>
        <source>数据异常，生成报表失败!</source>
        <translation>Abnormal data, the report could not be generated!</translation>
    </message>
</context>
</TS>
