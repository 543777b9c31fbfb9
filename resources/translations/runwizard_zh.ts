<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ParametersChannel</name>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批量设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否启用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准源的通道少于通道配置，缺少的通道按未校准处理：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择通道！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未选择通道！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:未选择通道！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:通道单位最多为两类！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建数据验证项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择灭菌方式为：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersMode</name>
    <message>
        <source>验证参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目信息1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准源1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目信息2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准源2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目信息3：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器3：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准源3：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器4：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准源4：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集开始时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始采集时间大于结束采集时间！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未选择采集器！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器不能相同！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前设备不支持脱机采集！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目信息未设置！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称相同！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证设备相同！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未选择校准源，将保存原始数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准设备参数将以第一台设备为准！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersSet</name>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>计算方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称超长！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未设置验证设备信息！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称已存在！</source>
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
        <source>备注数据超长！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T0和Z值须为数字，且Z值须大于0！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
