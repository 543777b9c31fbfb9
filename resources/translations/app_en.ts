<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AboutUs</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>温度验证与探头校准系统</source>
        <translation>Thermal Validation and Probe Calibration System</translation>
    </message>
    <message>
        <source>版本：V1.1</source>
        <translation>Version: V1.1</translation>
    </message>
    <message>
        <source>本软件受著作权法保护，MERVO 保留所有权利。</source>
        <translation>This software is protected by copyright law. MERVO reserves all rights.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>Version: </translation>
    </message>
</context>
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
        <translation>Data validation</translation>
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
        <source>备份期间暂存的%1条记录未能写入数据库（内容见日志）</source>
        <translation>%1 record(s) kept aside during the backup could not be written to the database (see the log for their content)</translation>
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
        <source>无法创建启动锁文件</source>
        <translation>the start lock file cannot be created</translation>
    </message>
    <message>
        <source>工作目录无法写入（%1）：%2，程序不能启动！</source>
        <translation>The working folder cannot be written (%1): %2. The program cannot start!</translation>
    </message>
    <message>
        <source>程序已在此工作目录中运行（%1），不能再次启动！</source>
        <translation>The program is already running in this working folder (%1): it cannot be started a second time.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>打开数据库失败！</source>
        <translation>Failed to open the database!</translation>
    </message>
    <message>
        <source>正在更新数据库索引…</source>
        <translation>Updating the database index…</translation>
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
        <source>%1行日志未能写入日志文件（%2）。释放工作目录所在磁盘的存储空间后点击“确定”，程序退出前将再次写入。</source>
        <translation>%1 log lines could not be written to the log file (%2). Free space on the disk of the working folder, then click “OK”: they are written again before the program ends.</translation>
    </message>
    <message>
        <source>%1行日志未能写入日志文件（%2），程序退出后将丢失。</source>
        <translation>%1 log lines could not be written to the log file (%2); they are lost when the program ends.</translation>
    </message>
    <message>
        <source>设备连接测试中，请等待测试结束后再退出程序！</source>
        <translation>A device connection test is running. Wait for it to end before quitting.</translation>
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
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>没有可打开帮助文档的程序。帮助文档在：%1，可用浏览器打开。</source>
        <translation>No program could open the help. The help file is at %1; open it in a web browser.</translation>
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
    <message>
        <source>自动备份失败：%1所在的磁盘（%2）空间不足，可用%3兆字节，需要%4兆字节；将在下次检查时重试</source>
        <translation>Automatic backup failed: the disk of %1 (%2) is full, %3 MB free, %4 MB needed; it will be tried again at the next check</translation>
    </message>
    <message>
        <source>自动备份失败（原因见日志），将在下次检查时重试</source>
        <translation>Automatic backup failed (the log gives the reason); it is tried again at the next check</translation>
    </message>
    <message>
        <source>正在备份数据库…</source>
        <translation>Backing up the database…</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>联系我们</source>
        <translation>Contact Us</translation>
    </message>
    <message>
        <source>公司名称：MERVO 测控技术有限公司</source>
        <translation>Company: MERVO Measurement and Control Technology Co., Ltd.</translation>
    </message>
    <message>
        <source>客服电话：400-000-0000</source>
        <translation>Service hotline: 400-000-0000</translation>
    </message>
    <message>
        <source>客服QQ：10000000</source>
        <translation>Service QQ: 10000000</translation>
    </message>
    <message>
        <source>公司地址：科技园区创新路 1 号；</source>
        <translation>Address: No. 1 Innovation Road, Science Park;</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
