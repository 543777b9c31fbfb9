<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CalibrationChPosteriori</name>
    <message>
        <source>通道确认</source>
        <translation>Channel confirmation</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>选中</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>未选择通道！</source>
        <translation>No channel selected!</translation>
    </message>
</context>
<context>
    <name>CalibrationChPrior</name>
    <message>
        <source>通道确认</source>
        <translation>Channel confirmation</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>批次</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>可校准</source>
        <translation>Calibratable</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>Invalid</translation>
    </message>
    <message>
        <source>不可校准</source>
        <translation>Not calibratable</translation>
    </message>
</context>
<context>
    <name>CalibrationIndex</name>
    <message>
        <source>校准指标</source>
        <translation>Calibration limits</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>项目名称：</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>采集设备：</source>
        <translation>Acquisition device:</translation>
    </message>
    <message>
        <source>校准顺序：</source>
        <translation>Order:</translation>
    </message>
    <message>
        <source>单次探头个数：</source>
        <translation>Probes per batch:</translation>
    </message>
    <message>
        <source>校准点数：</source>
        <translation>Number of set points:</translation>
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
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>启动降温点：</source>
        <translation>Cooling point:</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>探头稳定性指标：</source>
        <translation>Probe stability limit:</translation>
    </message>
    <message>
        <source>℃/</source>
        <translation>℃/</translation>
    </message>
    <message>
        <source>标准探头稳定性：</source>
        <translation>Reference stability:</translation>
    </message>
    <message>
        <source>探头偏差指标：</source>
        <translation>Probe deviation limit:</translation>
    </message>
    <message>
        <source>校准后偏差指标：</source>
        <translation>Deviation limit after calibration:</translation>
    </message>
    <message>
        <source>校准时间：</source>
        <translation>Calibration time:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>升温</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>降温</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>温度点</source>
        <translation>Set point</translation>
    </message>
    <message>
        <source>请先输入项目名称!</source>
        <translation>Please enter a project name first!</translation>
    </message>
    <message>
        <source>项目名称与验证项目名称重复！</source>
        <translation>The project name is already used by a verification project!</translation>
    </message>
    <message>
        <source>项目名称与验前项目名称重复！</source>
        <translation>The project name is already used by a prior calibration!</translation>
    </message>
    <message>
        <source>项目名称与验后项目名称重复！</source>
        <translation>The project name is already used by a posteriori calibration!</translation>
    </message>
    <message>
        <source>采集设备参数错误！</source>
        <translation>Invalid acquisition device settings!</translation>
    </message>
    <message>
        <source>未找到前校准源!</source>
        <translation>No prior calibration source found!</translation>
    </message>
    <message>
        <source>请输入正确的参数！</source>
        <translation>Please enter valid parameters!</translation>
    </message>
    <message>
        <source>校准温度不能相同!</source>
        <translation>Calibration temperatures must differ!</translation>
    </message>
    <message>
        <source>项目名称与残留校准数据重复！</source>
        <translation>The project name matches calibration data left without a project!</translation>
    </message>
</context>
<context>
    <name>CalibrationIndexPosteriori</name>
    <message>
        <source>验后指标</source>
        <translation>Posteriori limits</translation>
    </message>
    <message>
        <source>校准数据源：</source>
        <translation>Calibration data source:</translation>
    </message>
    <message>
        <source>校准点指标：</source>
        <translation>Limits per set point:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>温度点</source>
        <translation>Set point</translation>
    </message>
    <message>
        <source>探头偏差指标</source>
        <translation>Probe deviation limit</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>检索数据失败!</source>
        <translation>Failed to retrieve the data!</translation>
    </message>
    <message>
        <source>设置参数必须大于0!</source>
        <translation>Limits must be greater than 0!</translation>
    </message>
</context>
</TS>
