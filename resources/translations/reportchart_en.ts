<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>QCustomPlotL</name>
    <message>
        <source>另有%1条曲线</source>
        <translation>%1 more curves</translation>
    </message>
    <message>
        <source>（第%1组，共%2组：%3至%4）</source>
        <translation> (group %1 of %2: %3 to %4)</translation>
    </message>
</context>
</TS>
