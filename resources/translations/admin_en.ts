<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AuditReport</name>
    <message>
        <source>审计报告</source>
        <translation>Audit Report</translation>
    </message>
    <message>
        <source>操作时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>操作类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>操作说明</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation>Printed: </translation>
    </message>
</context>
<context>
    <name>SystemSet</name>
    <message>
        <source>备份设置</source>
        <translation>Backup Settings</translation>
    </message>
    <message>
        <source>自动备份</source>
        <translation>Automatic backup</translation>
    </message>
    <message>
        <source>备份周期：</source>
        <translation>Backup cycle:</translation>
    </message>
    <message>
        <source>天</source>
        <translation>days</translation>
    </message>
    <message>
        <source>备份路径：</source>
        <translation>Backup folder:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>备份</source>
        <translation>Back up</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>系统参数</source>
        <translation>System Parameters</translation>
    </message>
    <message>
        <source>公司名称：</source>
        <translation>Company name:</translation>
    </message>
    <message>
        <source>语言：</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>数据精度：</source>
        <translation>Decimals:</translation>
    </message>
    <message>
        <source>锁屏时间：</source>
        <translation>Screen lock after:</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>是否启用密码验证</source>
        <translation>Ask for the password again</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>数据库文件 (*.db3)</source>
        <translation>Database Files (*.db3)</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>进入系统设置界面</source>
        <translation>Opened the system settings</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>锁屏时间不能为0！</source>
        <translation>The screen lock time cannot be 0!</translation>
    </message>
    <message>
        <source>设置失败：</source>
        <translation>Setting failed: </translation>
    </message>
    <message>
        <source>设置失败！</source>
        <translation>Setting failed!</translation>
    </message>
    <message>
        <source>修改公司名称为：</source>
        <translation>Company name changed to: </translation>
    </message>
    <message>
        <source>修改语言为：</source>
        <translation>Language changed to: </translation>
    </message>
    <message>
        <source>修改精度为：</source>
        <translation>Decimals changed to: </translation>
    </message>
    <message>
        <source>修改锁屏时间为：</source>
        <translation>Screen lock time changed to: </translation>
    </message>
    <message>
        <source>修改用户验证是否启用为:启用</source>
        <translation>Password re-check changed to: on</translation>
    </message>
    <message>
        <source>修改用户验证是否启用为:不启用</source>
        <translation>Password re-check changed to: off</translation>
    </message>
    <message>
        <source>设置成功！</source>
        <translation>Settings saved!</translation>
    </message>
    <message>
        <source>备份周期不能为0！</source>
        <translation>The backup cycle cannot be 0!</translation>
    </message>
    <message>
        <source>备份路径不存在！</source>
        <translation>The backup folder does not exist!</translation>
    </message>
    <message>
        <source>自动数据备份开</source>
        <translation>Automatic database backup on</translation>
    </message>
    <message>
        <source>自动数据备份关</source>
        <translation>Automatic database backup off</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>Select folder</translation>
    </message>
    <message>
        <source>修改备份路径：</source>
        <translation>Backup folder changed to: </translation>
    </message>
    <message>
        <source>请选择备份路径！</source>
        <translation>Select a backup folder!</translation>
    </message>
    <message>
        <source>备份失败：路径不存在！</source>
        <translation>Backup failed: the folder does not exist!</translation>
    </message>
    <message>
        <source>数据备份中，请稍等...</source>
        <translation>Backing up the database, please wait...</translation>
    </message>
    <message>
        <source>备份失败：%1所在的磁盘（%2）空间不足，可用%3兆字节，需要%4兆字节。</source>
        <translation>Backup failed: the disk of %1 (%2) is full, %3 MB free, %4 MB needed.</translation>
    </message>
    <message>
        <source>本分钟的备份文件已存在：%1，请一分钟后再备份。</source>
        <translation>This minute&apos;s backup file already exists: %1. Please back up again in a minute.</translation>
    </message>
    <message>
        <source>备份失败！</source>
        <translation>Backup failed!</translation>
    </message>
    <message>
        <source>手动备份数据库</source>
        <translation>Database backed up by hand</translation>
    </message>
    <message>
        <source>备份成功！</source>
        <translation>Backup done!</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Select file</translation>
    </message>
    <message>
        <source>用备份%1恢复数据库？
备份时间：%2。恢复后，%2之后记录的全部内容（验证数据、校准、用户、设置和审计日志）都将被替换，不再在数据库中。当前数据库会先保存为安全副本。</source>
        <translation>Restore the database from the backup %1?
Time of the backup: %2. After the restore, everything recorded after %2 (verification data, calibrations, users, settings and the audit log) is replaced and no longer in the database. The current database is kept as a safety copy first.</translation>
    </message>
    <message>
        <source>正在检查备份文件，请稍等...</source>
        <translation>Checking the backup file, please wait...</translation>
    </message>
    <message>
        <source>不是当前软件数据库！</source>
        <translation>Not a database of this program!</translation>
    </message>
    <message>
        <source>数据库识别失败！</source>
        <translation>The database could not be recognised!</translation>
    </message>
    <message>
        <source>数据恢复中，请稍等...</source>
        <translation>Restoring the database, please wait...</translation>
    </message>
    <message>
        <source>恢复失败！</source>
        <translation>Restore failed!</translation>
    </message>
    <message>
        <source>恢复数据库：</source>
        <translation>Database restored from: </translation>
    </message>
    <message>
        <source>恢复成功！程序将关闭，请重新启动。</source>
        <translation>Restore complete! The program will now close; please start it again.</translation>
    </message>
</context>
<context>
    <name>UserAdd</name>
    <message>
        <source>当前用户没有权限使用该功能！</source>
        <translation>The current user has no right to use this function!</translation>
    </message>
    <message>
        <source>用户有效期小于当前时间！</source>
        <translation>The account&apos;s expiry is earlier than the current time!</translation>
    </message>
    <message>
        <source>请输入正确的参数！</source>
        <translation>Please enter correct parameters!</translation>
    </message>
    <message>
        <source>签名重复!</source>
        <translation>This signature is already in use!</translation>
    </message>
    <message>
        <source>添加数据失败!</source>
        <translation>Failed to add the data!</translation>
    </message>
    <message>
        <source>添加数据成功!</source>
        <translation>Data added successfully!</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>添加用户：</source>
        <translation>Added user: </translation>
    </message>
</context>
<context>
    <name>UserModify</name>
    <message>
        <source>用户修改</source>
        <translation>Modify User</translation>
    </message>
    <message>
        <source>不修改请留空</source>
        <translation>Leave empty to keep</translation>
    </message>
    <message>
        <source>修改用户密码</source>
        <translation>Changed the user&apos;s password</translation>
    </message>
    <message>
        <source>修改用户权限为：</source>
        <translation>Changed the user&apos;s role to: </translation>
    </message>
    <message>
        <source>修改用户状态为：</source>
        <translation>Changed the user&apos;s state to: </translation>
    </message>
    <message>
        <source>修改电子签名为：</source>
        <translation>Changed the electronic signature to: </translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能！</source>
        <translation>The current user has no right to use this function!</translation>
    </message>
    <message>
        <source>请输入正确的参数！</source>
        <translation>Please enter correct parameters!</translation>
    </message>
    <message>
        <source>修改数据失败!</source>
        <translation>Failed to modify the data!</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>数据修改成功!</source>
        <translation>Data modified successfully!</translation>
    </message>
</context>
<context>
    <name>UserQuery</name>
    <message>
        <source>用户名称：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>选中</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>用户权限</source>
        <translation>Role</translation>
    </message>
    <message>
        <source>用户状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>注册时间</source>
        <translation>Registered</translation>
    </message>
    <message>
        <source>失效时间</source>
        <translation>Expires</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>数据库备份</source>
        <translation>Database Backup</translation>
    </message>
    <message>
        <source>公司名称</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>系统语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>精度</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>锁屏时间</source>
        <translation>Lock Time</translation>
    </message>
    <message>
        <source>新建通道文件</source>
        <translation>New Channel File</translation>
    </message>
    <message>
        <source>删除通道文件</source>
        <translation>Delete Channel File</translation>
    </message>
    <message>
        <source>保存采集设备</source>
        <translation>Save Acquisition Device</translation>
    </message>
    <message>
        <source>删除采集设备</source>
        <translation>Delete Acquisition Device</translation>
    </message>
    <message>
        <source>保存验证设备</source>
        <translation>Save Validated Device</translation>
    </message>
    <message>
        <source>删除验证设备</source>
        <translation>Delete Validated Device</translation>
    </message>
    <message>
        <source>布点图添加</source>
        <translation>Add Layout</translation>
    </message>
    <message>
        <source>布点图删除</source>
        <translation>Delete Layout</translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation>Data validation</translation>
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
        <source>查看验证报告</source>
        <translation>View Validation Report</translation>
    </message>
    <message>
        <source>查看验前校准报告</source>
        <translation>View Prior Calibration Report</translation>
    </message>
    <message>
        <source>查看验后校准报告</source>
        <translation>View Posterior Calibration Report</translation>
    </message>
    <message>
        <source>下载验证报告</source>
        <translation>Download Validation Report</translation>
    </message>
    <message>
        <source>下载验前校准报告</source>
        <translation>Download Prior Calibration Report</translation>
    </message>
    <message>
        <source>下载验后校准报告</source>
        <translation>Download Posterior Calibration Report</translation>
    </message>
    <message>
        <source>删除验证报告</source>
        <translation>Delete Validation Report</translation>
    </message>
    <message>
        <source>删除验前校准报告</source>
        <translation>Delete Prior Calibration Report</translation>
    </message>
    <message>
        <source>删除验后校准报告</source>
        <translation>Delete Posterior Calibration Report</translation>
    </message>
    <message>
        <source>导出格式-PDF</source>
        <translation>Export Format - PDF</translation>
    </message>
    <message>
        <source>导出格式-Excel</source>
        <translation>Export Format - Excel</translation>
    </message>
    <message>
        <source>添加用户</source>
        <translation>Add User</translation>
    </message>
    <message>
        <source>查询用户</source>
        <translation>Query Users</translation>
    </message>
    <message>
        <source>修改用户</source>
        <translation>Modify User</translation>
    </message>
    <message>
        <source>删除用户</source>
        <translation>Delete User</translation>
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
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>查看用户信息</source>
        <translation>Viewed the user information</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>用户查询：</source>
        <translation>User search: </translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能！</source>
        <translation>The current user has no right to use this function!</translation>
    </message>
    <message>
        <source>不能删除用户本身!</source>
        <translation>You cannot delete yourself!</translation>
    </message>
    <message>
        <source>不能删除默认用户!</source>
        <translation>The default user cannot be deleted!</translation>
    </message>
    <message>
        <source>请选中用户!</source>
        <translation>Please select a user!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>是否删除选中的用户?</source>
        <translation>Delete the selected users?</translation>
    </message>
    <message>
        <source>删除数据库失败!</source>
        <translation>Failed to delete from the database!</translation>
    </message>
    <message>
        <source>删除用户：</source>
        <translation>Deleted users: </translation>
    </message>
    <message>
        <source>修改用户：</source>
        <translation>Modified user: </translation>
    </message>
</context>
<context>
    <name>UserRecordForm</name>
    <message>
        <source>用户信息</source>
        <translation>User Information</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>问题：</source>
        <translation>Question:</translation>
    </message>
    <message>
        <source>答案：</source>
        <translation>Answer:</translation>
    </message>
    <message>
        <source>用户状态：</source>
        <translation>State:</translation>
    </message>
    <message>
        <source>权限：</source>
        <translation>Role:</translation>
    </message>
    <message>
        <source>有效期：</source>
        <translation>Expires:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Remarks:</translation>
    </message>
    <message>
        <source>签名：</source>
        <translation>Signature:</translation>
    </message>
    <message>
        <source>密码更新周期</source>
        <translation>Password renewal period</translation>
    </message>
    <message>
        <source>天</source>
        <translation>days</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>详细权限</source>
        <translation>Rights</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System Settings</translation>
    </message>
    <message>
        <source>数据库备份</source>
        <translation>Database Backup</translation>
    </message>
    <message>
        <source>公司名称</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>精度</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>锁屏时间</source>
        <translation>Lock Time</translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>新建通道文件</source>
        <translation>New Channel File</translation>
    </message>
    <message>
        <source>删除通道文件</source>
        <translation>Delete Channel File</translation>
    </message>
    <message>
        <source>保存采集设备</source>
        <translation>Save Acquisition Device</translation>
    </message>
    <message>
        <source>删除采集设备</source>
        <translation>Delete Acquisition Device</translation>
    </message>
    <message>
        <source>保存验证设备</source>
        <translation>Save Validated Device</translation>
    </message>
    <message>
        <source>删除验证设备</source>
        <translation>Delete Validated Device</translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation>Data validation</translation>
    </message>
    <message>
        <source>布点图添加</source>
        <translation>Add Layout</translation>
    </message>
    <message>
        <source>布点图删除</source>
        <translation>Delete Layout</translation>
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
        <source>查看验证报告</source>
        <translation>View Validation Report</translation>
    </message>
    <message>
        <source>查看验前校准报告</source>
        <translation>View Prior Calibration Report</translation>
    </message>
    <message>
        <source>查看验后校准报告</source>
        <translation>View Posterior Calibration Report</translation>
    </message>
    <message>
        <source>下载验证报告</source>
        <translation>Download Validation Report</translation>
    </message>
    <message>
        <source>下载验前校准报告</source>
        <translation>Download Prior Calibration Report</translation>
    </message>
    <message>
        <source>下载验后校准报告</source>
        <translation>Download Posterior Calibration Report</translation>
    </message>
    <message>
        <source>删除验证报告</source>
        <translation>Delete Validation Report</translation>
    </message>
    <message>
        <source>删除验前校准报告</source>
        <translation>Delete Prior Calibration Report</translation>
    </message>
    <message>
        <source>删除验后校准报告</source>
        <translation>Delete Posterior Calibration Report</translation>
    </message>
    <message>
        <source>导出格式-PDF</source>
        <translation>Export Format - PDF</translation>
    </message>
    <message>
        <source>导出格式-Excel</source>
        <translation>Export Format - Excel</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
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
        <source>用户密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>用户权限：</source>
        <translation>Role:</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>你的小学老师名字是？</source>
        <translation>What is the name of your primary school teacher?</translation>
    </message>
    <message>
        <source>你最喜欢的颜色是？</source>
        <translation>What is your favourite colour?</translation>
    </message>
    <message>
        <source>你的家乡是哪里？</source>
        <translation>Where is your home town?</translation>
    </message>
</context>
<context>
    <name>ViewLog</name>
    <message>
        <source>起始日期：</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>结束日期：</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>操作人：</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>操作类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation>PDF Files (*.pdf)</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>日志管理</source>
        <translation>Log management</translation>
    </message>
    <message>
        <source>查看审计文档</source>
        <translation>Viewed the audit log</translation>
    </message>
    <message>
        <source>操作时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>操作人</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>操作类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>日志中共有%1条符合条件的记录，仅显示最新的%2条。</source>
        <translation>The log holds %1 matching rows; only the newest %2 are shown.</translation>
    </message>
    <message>
        <source>查询日志</source>
        <translation>Searched the log</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>保存失败！</source>
        <translation>Saving failed!</translation>
    </message>
    <message>
        <source>下载审计文档</source>
        <translation>Downloaded the audit log</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>Saved!</translation>
    </message>
</context>
</TS>
