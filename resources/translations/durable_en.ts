<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>数据验证</source>
        <translation>Data validation</translation>
    </message>
    <message>
        <source>数据库写入失败，采集数据暂存内存：</source>
        <translation>Database write failed, scans kept in memory from: </translation>
    </message>
    <message>
        <source>数据库恢复写入，补存%1次扫描</source>
        <translation>Database writable again, %1 held scans stored</translation>
    </message>
    <message>
        <source>数据库写入失败：%1次扫描待保存，首次：%2</source>
        <translation>Database write failed: %1 scans waiting to be stored, first: %2</translation>
    </message>
    <message>
        <source>数据库已恢复写入</source>
        <translation>Database writable again</translation>
    </message>
    <message>
        <source>；已丢弃%1次扫描</source>
        <translation>; %1 scans dropped</translation>
    </message>
    <message>
        <source>有%1次扫描未能保存到数据库，首次扫描时间：%2。</source>
        <translation>%1 scans could not be stored in the database; first scan time: %2.</translation>
    </message>
    <message>
        <source>其中%1次因暂存已满被丢弃。</source>
        <translation>%1 of them were dropped because the memory queue was full.</translation>
    </message>
    <message>
        <source>退出软件，在线数据验证终止</source>
        <translation>Program exited, online validation ended</translation>
    </message>
</context>
</TS>
