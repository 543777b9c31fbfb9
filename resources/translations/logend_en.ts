<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>MERVO_Temp</name>
    <message>
        <source>%1行日志未能写入日志文件（%2）。释放工作目录所在磁盘的存储空间后点击“确定”，程序退出前将再次写入。</source>
        <translation>%1 log lines could not be written to the log file (%2). Free space on the disk of the working folder, then click “OK”: they are written again before the program ends.</translation>
    </message>
    <message>
        <source>%1行日志未能写入日志文件（%2），程序退出后将丢失。</source>
        <translation>%1 log lines could not be written to the log file (%2); they are lost when the program ends.</translation>
    </message>
</context>
</TS>
