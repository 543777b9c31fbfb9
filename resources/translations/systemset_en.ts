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
        <source>是否启用密码验证</source>
        <translation>Ask for the password again</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Apply</translation>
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
        <source>不是当前软件数据库！</source>
        <translation>Not a database of this program!</translation>
    </message>
    <message>
        <source>数据库识别失败！</source>
        <translation>The database could not be recognised!</translation>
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
        <source>恢复成功！</source>
        <translation>Restore done!</translation>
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
        <source>查询日志</source>
        <translation>Searched the log</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Save file</translation>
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
    <message>
        <source>日志中共有%1条符合条件的记录，仅显示最新的%2条。</source>
        <translation>The log holds %1 matching rows; only the newest %2 are shown.</translation>
    </message>
</context>
</TS>
