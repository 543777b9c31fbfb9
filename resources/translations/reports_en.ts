<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>VerificationReport</name>
    <message>
        <source>此页面将列出验证项目，显示趋势图，并生成Excel和PDF验证报告。</source>
        <translation>This page will list the validation projects, show their trend charts and generate Excel and PDF validation reports.</translation>
    </message>
</context>
</TS>
