<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>MERVO_Temp</name>
    <message>
        <source>程序已在此工作目录中运行（%1），不能再次启动！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在更新数据库索引…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在取消数据库备份，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemSet</name>
    <message>
        <source>本分钟的备份文件已存在：%1，请一分钟后再备份。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用备份%1恢复数据库？当前数据库将被替换（已保存安全副本）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在检查备份文件，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>正在备份数据库，扫描数据在备份后保存</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
