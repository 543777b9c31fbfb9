<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>SystemSet</name>
    <message>
        <source>此页面将设置公司名称、语言、数据精度、锁屏时间和用户验证，以及数据库的备份和恢复。</source>
        <translation>This page will set the company name, the language, the shown decimals, the lock time and the password re-check, and back up and restore the database.</translation>
    </message>
</context>
<context>
    <name>UserAdd</name>
    <message>
        <source>用户添加</source>
        <translation>Add User</translation>
    </message>
    <message>
        <source>此页面将添加用户，设置其角色、权限、密码策略和电子签名。</source>
        <translation>This page will add users with their role, rights, password policy and electronic signature.</translation>
    </message>
</context>
<context>
    <name>UserQuery</name>
    <message>
        <source>用户查询</source>
        <translation>Find Users</translation>
    </message>
    <message>
        <source>此页面将列出并查询用户，可修改和删除选中的用户。</source>
        <translation>This page will list and search the users and modify or delete the selected ones.</translation>
    </message>
</context>
<context>
    <name>ViewLog</name>
    <message>
        <source>查看审计日志</source>
        <translation>View Audit Log</translation>
    </message>
    <message>
        <source>此页面将按时间、操作员和类型查看审计日志，并导出为PDF文件。</source>
        <translation>This page will show the audit log by time, operator and type and export it as a PDF file.</translation>
    </message>
</context>
</TS>
