<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ParametersChannel</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>通道配置</source>
        <translation>Channel Configuration</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>批量设置</source>
        <translation>Set in Batch</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>是否启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>通道</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>校准源的通道少于通道配置，缺少的通道按未校准处理：</source>
        <translation>The calibration source has fewer channels than the configuration; the missing channels are treated as uncalibrated: </translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Deselect All</translation>
    </message>
    <message>
        <source>请先选择通道！</source>
        <translation>Please select channels first!</translation>
    </message>
    <message>
        <source>请选择项目：</source>
        <translation>Please choose a project:</translation>
    </message>
    <message>
        <source>未选择通道！</source>
        <translation>No channel selected!</translation>
    </message>
    <message>
        <source>:未选择通道！</source>
        <translation>: no channel selected!</translation>
    </message>
    <message>
        <source>:通道单位最多为两类！</source>
        <translation>: the channels may have at most two kinds of unit!</translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation>Validation</translation>
    </message>
    <message>
        <source>新建数据验证项目：</source>
        <translation>New validation project: </translation>
    </message>
    <message>
        <source>选择灭菌方式为：</source>
        <translation>Sterilisation type chosen: </translation>
    </message>
</context>
<context>
    <name>ParametersMode</name>
    <message>
        <source>验证参数</source>
        <translation>Validation Parameters</translation>
    </message>
    <message>
        <source>验证方式：</source>
        <translation>Run mode:</translation>
    </message>
    <message>
        <source>项目个数：</source>
        <translation>Projects:</translation>
    </message>
    <message>
        <source>采集器个数：</source>
        <translation>Loggers:</translation>
    </message>
    <message>
        <source>项目信息1：</source>
        <translation>Project 1:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>采集器1：</source>
        <translation>Logger 1:</translation>
    </message>
    <message>
        <source>校准源1：</source>
        <translation>Source 1:</translation>
    </message>
    <message>
        <source>项目信息2：</source>
        <translation>Project 2:</translation>
    </message>
    <message>
        <source>采集器2：</source>
        <translation>Logger 2:</translation>
    </message>
    <message>
        <source>校准源2：</source>
        <translation>Source 2:</translation>
    </message>
    <message>
        <source>项目信息3：</source>
        <translation>Project 3:</translation>
    </message>
    <message>
        <source>采集器3：</source>
        <translation>Logger 3:</translation>
    </message>
    <message>
        <source>校准源3：</source>
        <translation>Source 3:</translation>
    </message>
    <message>
        <source>采集器4：</source>
        <translation>Logger 4:</translation>
    </message>
    <message>
        <source>校准源4：</source>
        <translation>Source 4:</translation>
    </message>
    <message>
        <source>采集开始时间：</source>
        <translation>Start of acquisition:</translation>
    </message>
    <message>
        <source>采集结束时间：</source>
        <translation>End of acquisition:</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>空</source>
        <translation>None</translation>
    </message>
    <message>
        <source>开始采集时间大于结束采集时间！</source>
        <translation>The start of acquisition is not earlier than its end!</translation>
    </message>
    <message>
        <source>未选择采集器！</source>
        <translation>No logger selected!</translation>
    </message>
    <message>
        <source>采集器不能相同！</source>
        <translation>The loggers must differ!</translation>
    </message>
    <message>
        <source>当前设备不支持脱机采集！</source>
        <translation>This device does not support offline acquisition!</translation>
    </message>
    <message>
        <source>项目信息未设置！</source>
        <translation>Project information not set!</translation>
    </message>
    <message>
        <source>项目名称相同！</source>
        <translation>Two projects have the same name!</translation>
    </message>
    <message>
        <source>验证设备相同！</source>
        <translation>Two projects have the same device under validation!</translation>
    </message>
    <message>
        <source>未选择校准源，将保存原始数据！</source>
        <translation>No calibration source chosen: the raw readings will be saved!</translation>
    </message>
    <message>
        <source>校准设备参数将以第一台设备为准！</source>
        <translation>The scan parameters of the first device apply to all devices!</translation>
    </message>
</context>
<context>
    <name>ParametersSet</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>项目参数</source>
        <translation>Project Parameters</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>项目名称：</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>项目备注：</source>
        <translation>Remarks:</translation>
    </message>
    <message>
        <source>验证设备：</source>
        <translation>Device under validation:</translation>
    </message>
    <message>
        <source>灭菌类型：</source>
        <translation>Sterilisation type:</translation>
    </message>
    <message>
        <source>计算方式：</source>
        <translation>Calculation:</translation>
    </message>
    <message>
        <source>布点图：</source>
        <translation>Layout:</translation>
    </message>
    <message>
        <source>空</source>
        <translation>None</translation>
    </message>
    <message>
        <source>项目名称超长！</source>
        <translation>The project name is too long!</translation>
    </message>
    <message>
        <source>未设置验证设备信息！</source>
        <translation>No device under validation registered!</translation>
    </message>
    <message>
        <source>项目名称已存在！</source>
        <translation>Project name already exists!</translation>
    </message>
    <message>
        <source>项目名称与验前项目名称重复！</source>
        <translation>The project name is used by a prior calibration!</translation>
    </message>
    <message>
        <source>项目名称与验后项目名称重复！</source>
        <translation>The project name is used by a posterior calibration!</translation>
    </message>
    <message>
        <source>备注数据超长！</source>
        <translation>The remarks are too long!</translation>
    </message>
    <message>
        <source>T0和Z值须为数字，且Z值须大于0！</source>
        <translation>T0 and Z must be numbers, and Z must be greater than 0!</translation>
    </message>
</context>
</TS>
