<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>SetChannel</name>
    <message>
        <source>采集设备%1正在使用该配置文件，不能删除!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetChannelNew</name>
    <message>
        <source>文件名称不能含有逗号!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetChannelRange</name>
    <message>
        <source>第%1行的%2不是数字！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系数文件中没有可导入的系数！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetCollection</name>
    <message>
        <source>序列号不能含有逗号！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
