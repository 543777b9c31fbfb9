<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>CalibrationIndex</name>
    <message>
        <source>校准点数须为%1至%2之间的整数，已改为%3。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>不是文本文件（含有二进制数据）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是%1的记录：第1行不是它的表头</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>的表头中没有所选的通道%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetVerifyDevice</name>
    <message>
        <source>失效日期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>失效日期“%1”无效，请按“%2”或“%3”的样式输入!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
