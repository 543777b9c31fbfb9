<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>SystemSet</name>
    <message>
        <source>系统设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将设置公司名称、语言、数据精度、锁屏时间和用户验证，以及数据库的备份和恢复。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserAdd</name>
    <message>
        <source>用户添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将添加用户，设置其角色、权限、密码策略和电子签名。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserQuery</name>
    <message>
        <source>用户查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将列出并查询用户，可修改和删除选中的用户。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewLog</name>
    <message>
        <source>查看审计日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将按时间、操作员和类型查看审计日志，并导出为PDF文件。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
