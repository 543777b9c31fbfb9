<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>VerificationReportExcel</name>
    <message>
        <source>首页</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation>Project:</translation>
    </message>
    <message>
        <source>项目备注:</source>
        <translation>Remarks:</translation>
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
        <source>报告概述:</source>
        <translation>Overview:</translation>
    </message>
    <message>
        <source>灭菌参数:</source>
        <translation>Sterilisation parameters:</translation>
    </message>
    <message>
        <source>灭菌类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>标准灭菌温度T0:</source>
        <translation>Reference temperature T0:</translation>
    </message>
    <message>
        <source>Z值:</source>
        <translation>Z value:</translation>
    </message>
    <message>
        <source>灭菌计算方式:</source>
        <translation>Calculation:</translation>
    </message>
    <message>
        <source>校准数据源:</source>
        <translation>Calibration sources:</translation>
    </message>
    <message>
        <source>验证报告</source>
        <translation>Verification report</translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>设备列表:</source>
        <translation>Devices:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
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
        <translation>Channel configuration</translation>
    </message>
    <message>
        <source>通道个数</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>核验人:</source>
        <translation>Verifier:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>审核人:</source>
        <translation>Reviewer:</translation>
    </message>
    <message>
        <source>布点图:</source>
        <translation>Layout: </translation>
    </message>
    <message>
        <source>趋势图:</source>
        <translation>Trend chart:</translation>
    </message>
    <message>
        <source>工作数据表</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>横向分析表</source>
        <translation> horizontal analysis</translation>
    </message>
    <message>
        <source>竖向分析表</source>
        <translation> vertical analysis</translation>
    </message>
    <message>
        <source>F值表</source>
        <translation>F-values</translation>
    </message>
    <message>
        <source>F值横向分析表</source>
        <translation>F-value horizontal analysis</translation>
    </message>
    <message>
        <source>F值竖向分析表</source>
        <translation>F-value vertical analysis</translation>
    </message>
    <message>
        <source>    开始</source>
        <translation>    start</translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>    结束</source>
        <translation>    end</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>Max. </translation>
    </message>
    <message>
        <source>通道</source>
        <translation> channel</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>Min. </translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean </translation>
    </message>
    <message>
        <source>最大-平均</source>
        <translation>Max. - mean</translation>
    </message>
    <message>
        <source>平均-最小</source>
        <translation>Mean - min.</translation>
    </message>
    <message>
        <source>最大-最小</source>
        <translation>Max. - min.</translation>
    </message>
    <message>
        <source>标准偏差</source>
        <translation>Standard deviation</translation>
    </message>
</context>
</TS>
