<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>MERVO_Temp</name>
    <message>
        <source>MERVO Temp</source>
        <translation>MERVO Temp</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System Settings</translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>通道参数</source>
        <translation>Channel Settings</translation>
    </message>
    <message>
        <source>采集设备</source>
        <translation>Acquisition Devices</translation>
    </message>
    <message>
        <source>温场设备</source>
        <translation>Temperature Source</translation>
    </message>
    <message>
        <source>温度标准</source>
        <translation>Reference Thermometer</translation>
    </message>
    <message>
        <source>验证设备</source>
        <translation>Validated Devices</translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation>Validation</translation>
    </message>
    <message>
        <source>布点图</source>
        <translation>Sensor Layout</translation>
    </message>
    <message>
        <source>数据校准</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>验前校准</source>
        <translation>Prior Calibration</translation>
    </message>
    <message>
        <source>验后校准</source>
        <translation>Posterior Calibration</translation>
    </message>
    <message>
        <source>报告管理</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>验证报告</source>
        <translation>Validation Report</translation>
    </message>
    <message>
        <source>验前校准报告</source>
        <translation>Prior Calibration Report</translation>
    </message>
    <message>
        <source>验后校准报告</source>
        <translation>Posterior Calibration Report</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>用户添加</source>
        <translation>Add User</translation>
    </message>
    <message>
        <source>用户查询</source>
        <translation>Find Users</translation>
    </message>
    <message>
        <source>用户修改</source>
        <translation>Modify User</translation>
    </message>
    <message>
        <source>用户删除</source>
        <translation>Delete User</translation>
    </message>
    <message>
        <source>审计管理</source>
        <translation>Audit</translation>
    </message>
    <message>
        <source>查看审计日志</source>
        <translation>View Audit Log</translation>
    </message>
    <message>
        <source>下载审计日志</source>
        <translation>Download Audit Log</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>帮助文档</source>
        <translation>Help Document</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>Contact Us</translation>
    </message>
    <message>
        <source>关于软件</source>
        <translation>About</translation>
    </message>
    <message>
        <source>用户登录</source>
        <translation>User login</translation>
    </message>
    <message>
        <source>用户登录:</source>
        <translation>User logged in: </translation>
    </message>
    <message>
        <source>用户退出</source>
        <translation>User logout</translation>
    </message>
    <message>
        <source>用户退出软件:</source>
        <translation>User left the program: </translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>打开数据库失败！</source>
        <translation>Failed to open the database!</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>确认退出程序？</source>
        <translation>Do you want to exit the program?</translation>
    </message>
    <message>
        <source>温度验证与探头校准系统  版本：</source>
        <translation>Thermal validation and probe calibration system  Version: </translation>
    </message>
    <message>
        <source>当前用户为：</source>
        <translation>Current user: </translation>
    </message>
    <message>
        <source>验前报告</source>
        <translation>Prior Report</translation>
    </message>
    <message>
        <source>验后报告</source>
        <translation>Posterior Report</translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能！</source>
        <translation>The current user has no right to use this function!</translation>
    </message>
    <message>
        <source>查看验证报告</source>
        <translation>Viewed the validation reports</translation>
    </message>
    <message>
        <source>查看验前报告</source>
        <translation>Viewed the prior calibration reports</translation>
    </message>
    <message>
        <source>查看验后报告</source>
        <translation>Viewed the posterior calibration reports</translation>
    </message>
    <message>
        <source>请先选择需要修改的用户!</source>
        <translation>Please select the user to modify first!</translation>
    </message>
    <message>
        <source>请先选择需要删除的用户!</source>
        <translation>Please select the user to delete first!</translation>
    </message>
    <message>
        <source>请先选择需要下载的日志!</source>
        <translation>Please select the log to download first!</translation>
    </message>
    <message>
        <source>请选择采集设备！</source>
        <translation>Please select an acquisition device!</translation>
    </message>
    <message>
        <source>请选择温场设备！</source>
        <translation>Please select a temperature source!</translation>
    </message>
    <message>
        <source>请选择温度标准！</source>
        <translation>Please select a reference thermometer!</translation>
    </message>
    <message>
        <source>数据库备份失败：路径不存在</source>
        <translation>Database backup failed: the folder does not exist</translation>
    </message>
</context>
<context>
    <name>RunMode</name>
    <message>
        <source>在线</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>脱机</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
</context>
</TS>
