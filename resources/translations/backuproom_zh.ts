<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
    <context>
        <name>ExitHooks</name>
        <message>
            <source>正在取消数据库备份，请稍等...</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>MERVO_Temp</name>
        <message>
            <source>备份期间暂存的%1条记录未能写入数据库（内容见日志）</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>自动备份失败：%1所在的磁盘（%2）空间不足，可用%3兆字节，需要%4兆字节；将在下次检查时重试</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>正在备份数据库…</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>SystemSet</name>
        <message>
            <source>备份失败：%1所在的磁盘（%2）空间不足，可用%3兆字节，需要%4兆字节。</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>用备份%1恢复数据库？
备份时间：%2。恢复后，%2之后记录的全部内容（验证数据、校准、用户、设置和审计日志）都将被替换，不再在数据库中。当前数据库会先保存为安全副本。</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>BackupHold</name>
        <message>
            <source>正在备份数据库，请稍候…</source>
            <translation type="unfinished" />
        </message>
    </context>
</TS>
