<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>FolderCheck</name>
    <message>
        <source>%1千字节</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1兆字节</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>no write permission</translation>
    </message>
    <message>
        <source>存储位置只读</source>
        <translation>the storage location is read-only</translation>
    </message>
    <message>
        <source>存储空间已满</source>
        <translation>the storage is full</translation>
    </message>
</context>
<context>
    <name>MERVO_Temp</name>
    <message>
        <source>无法创建启动锁文件</source>
        <translation>the start lock file cannot be created</translation>
    </message>
    <message>
        <source>工作目录无法写入（%1）：%2，程序不能启动！</source>
        <translation>The working folder cannot be written (%1): %2. The program cannot start!</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>数据库拒绝写入</source>
        <translation>the database refused the write</translation>
    </message>
    <message>
        <source>采集结束记录未能写入数据库（%1）</source>
        <translation>The end-of-run records could not be written to the database (%1)</translation>
    </message>
    <message>
        <source>采集结束记录未能写入数据库（%1）：%2。
</source>
        <translation>The end-of-run records could not be written to the database (%1): %2.
</translation>
    </message>
    <message>
        <source>这些记录已另存于工作目录，下次启动时写入数据库；窗口打开期间每%1秒重试一次。</source>
        <translation>They are kept in the working folder and written to the database at the next start; while this window is open, writing is retried every %1 s.</translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前释放存储空间；窗口打开期间每%1秒重试一次。</source>
        <translation>They could not be kept elsewhere: free some storage before closing this window; while it is open, writing is retried every %1 s.</translation>
    </message>
    <message>
        <source>采集结束记录已写入数据库</source>
        <translation>The end-of-run records are written to the database</translation>
    </message>
</context>
</TS>
