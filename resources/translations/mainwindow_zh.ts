<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>MERVO_Temp</name>
    <message>
        <source>MERVO Temp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道参数</source>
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
        <source>验证设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验后校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验后校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审计管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看审计日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载审计日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于软件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户登录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户登录:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户退出软件:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开数据库失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认退出程序？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度验证与探头校准系统  版本：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前用户为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验后报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验前报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验后报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择需要修改的用户!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择需要删除的用户!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择需要下载的日志!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择采集设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择温场设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择温度标准！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库备份失败：路径不存在</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunMode</name>
    <message>
        <source>在线</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>脱机</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
