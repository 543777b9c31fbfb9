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
        <translation>Database write failed, readings kept in memory: </translation>
    </message>
    <message>
        <source>数据库恢复写入，补存%1次扫描</source>
        <translation>Database writes resumed, %1 held scans stored</translation>
    </message>
    <message>
        <source>，补填%1次迟到读数</source>
        <translation>, %1 late readings filled in</translation>
    </message>
    <message>
        <source>正在备份数据库，扫描数据在备份后保存</source>
        <translation>The database is being backed up: the scans are stored when it is done</translation>
    </message>
    <message>
        <source>数据库写入失败：%1次扫描待保存，首次：%2</source>
        <translation>Database write failed: %1 scans waiting, first: %2</translation>
    </message>
    <message>
        <source>，%1次迟到读数待补填</source>
        <translation>, %1 late readings waiting to be filled in</translation>
    </message>
    <message>
        <source>数据库已恢复写入</source>
        <translation>Database writes resumed</translation>
    </message>
    <message>
        <source>；已丢弃%1次扫描</source>
        <translation>; %1 scans dropped</translation>
    </message>
    <message>
        <source>，%1次迟到读数</source>
        <translation>, %1 late readings</translation>
    </message>
    <message>
        <source>有%1次扫描未能保存到数据库，首次扫描时间：%2。</source>
        <translation>%1 scans could not be stored in the database, the first at %2.</translation>
    </message>
    <message>
        <source>其中%1次因暂存已满被丢弃。</source>
        <translation>%1 of them were dropped because the holding queue was full.</translation>
    </message>
    <message>
        <source>有%1次迟到读数未能补填到数据库。</source>
        <translation>%1 late readings could not be filled into the database.</translation>
    </message>
    <message>
        <source>退出软件，在线数据验证终止</source>
        <translation>Program exited, online validation ended</translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>数据验证</source>
        <translation>Data validation</translation>
    </message>
    <message>
        <source>恢复的数据库中采集未结束：设备%1，未采集%2至%3，共%4次</source>
        <translation>Run not ended in the restored database: unit %1, no scans from %2 to %3, %4 in all</translation>
    </message>
    <message>
        <source>程序异常退出前未恢复采集：设备%1，未采集%2至%3，共%4次</source>
        <translation>Not recovered before the program ended abnormally: unit %1, no scans from %2 to %3, %4 in all</translation>
    </message>
    <message>
        <source>恢复的数据库中采集未结束：设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation>Run not ended in the restored database: unit %1 scans slower than the interval, %2 scans missed</translation>
    </message>
    <message>
        <source>程序异常退出前设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation>Before the program ended abnormally, unit %1 scanned slower than the interval, %2 scans missed</translation>
    </message>
    <message>
        <source>修正项目终止时间：%1，%2 → %3</source>
        <translation>Project end time corrected: %1, %2 → %3</translation>
    </message>
</context>
</TS>
