<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>VerificationReportPDF</name>
    <message>
        <source>验证报告</source>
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
        <source>项目备注:</source>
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
        <source>报告概述:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌参数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准灭菌温度T0:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z值:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌计算方式:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准数据源:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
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
        <source>布点图:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工作数据表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均</source>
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
        <source>最大-最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准偏差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均值排序：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>竖向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值横向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值竖向分析表</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
