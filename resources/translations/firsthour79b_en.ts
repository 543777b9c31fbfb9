<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CalibrationIndex</name>
    <message>
        <source>校准点数须为%1至%2之间的整数，已改为%3。</source>
        <translation>The number of calibration points must be a whole number from %1 to %2; it was set to %3.</translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>不是文本文件（含有二进制数据）</source>
        <translation>is no text file (it holds binary data)</translation>
    </message>
    <message>
        <source>不是%1的记录：第1行不是它的表头</source>
        <translation>is no recording of a %1: line 1 is not its heading</translation>
    </message>
    <message>
        <source>的表头中没有所选的通道%1</source>
        <translation>has no column in its heading for the chosen channel %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>SetVerifyDevice</name>
    <message>
        <source>失效日期：</source>
        <translation>Expiry date:</translation>
    </message>
    <message>
        <source>失效日期“%1”无效，请按“%2”或“%3”的样式输入!</source>
        <translation>The expiry date &quot;%1&quot; is not valid: type it as &quot;%2&quot; or &quot;%3&quot;!</translation>
    </message>
</context>
</TS>
