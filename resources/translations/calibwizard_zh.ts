<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>CalibrationChPosteriori</name>
    <message>
        <source>通道确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未选择通道！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationChPrior</name>
    <message>
        <source>通道确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不可校准</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationIndex</name>
    <message>
        <source>校准指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准顺序：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单次探头个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点数：</source>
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
        <source>分钟</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启动降温点：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>℃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头稳定性指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>℃/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准探头稳定性：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头偏差指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准后偏差指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升温</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>降温</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入项目名称!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称与验证项目名称重复！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称与验前项目名称重复！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称与验后项目名称重复！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备参数错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未找到前校准源!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入正确的参数！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准温度不能相同!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称与残留校准数据重复！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationIndexPosteriori</name>
    <message>
        <source>验后指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准数据源：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头偏差指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检索数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置参数必须大于0!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
