<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>MERVO_Temp</name>
    <message>
        <source>%1行日志未能写入日志文件（%2）。释放工作目录所在磁盘的存储空间后点击“确定”，程序退出前将再次写入。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1行日志未能写入日志文件（%2），程序退出后将丢失。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
