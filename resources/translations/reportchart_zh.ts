<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>QCustomPlotL</name>
    <message>
        <source>另有%1条曲线</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（第%1组，共%2组：%3至%4）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
