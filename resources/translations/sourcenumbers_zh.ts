<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>DevicePage</name>
    <message>
        <source>已连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未连接</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetCriteria</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系数%1“%2”不是数字，已恢复为%3。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改温度标准为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看温度标准信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蓝牙名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试温度标准连接</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetField</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1“%2”不是数字，已恢复为%3。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改温场设备为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启用温度设定点功能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消温度设定点功能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设定温度点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定指标（℃）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定指标（分钟）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看温场设备信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试温场设备连接</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
