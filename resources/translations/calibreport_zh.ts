<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>CalibrationReportPDF</name>
    <message>
        <source>验后校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>核验人:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审核人:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准源项目:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目创建人:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>后校准设定点:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准设定点:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定性指标:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证探头:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偏差指标:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未校准验证探头:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准后验证探头:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道个数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未校准探头稳定性评估：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准变化：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头温度(℃)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大变化(℃)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未校准探头偏差评估：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大偏差：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大偏差通道：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头偏差(℃)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准结果-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>说明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校后温度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偏差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准不确定度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偏差汇总表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准温度类别</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准温度(℃)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点温度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准结果</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationReportPage</name>
    <message>
        <source>数据删除中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描间隔</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建人:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用的采集设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP地址/串口号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口号/波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描间隔：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描速率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用的温场设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用的温度标准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相关参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采样延迟：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头稳定指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准探头稳定：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头偏差指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校后偏差指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准时长：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前校准名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道校准状态：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询验后报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询验前报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验后校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验前校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此用户无权限删除数据!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 请输入用户密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择需要删除的项目!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验后校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验前校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出验后校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出验前校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报表生成成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据异常，生成报表失败!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
