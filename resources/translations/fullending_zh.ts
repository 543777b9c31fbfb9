<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>FolderCheck</name>
    <message>
        <source>%1千字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1兆字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>存储位置只读</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>存储空间已满</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MERVO_Temp</name>
    <message>
        <source>无法创建启动锁文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工作目录无法写入（%1）：%2，程序不能启动！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>数据库拒绝写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束记录未能写入数据库（%1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束记录未能写入数据库（%1）：%2。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录已另存于工作目录，下次启动时写入数据库；窗口打开期间每%1秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前释放存储空间；窗口打开期间每%1秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束记录已写入数据库</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
