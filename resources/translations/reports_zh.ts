<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>VerificationReport</name>
    <message>
        <source>验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此页面将列出验证项目，显示趋势图，并生成Excel和PDF验证报告。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
