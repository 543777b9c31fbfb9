<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
    <context>
        <name>ExitHooks</name>
        <message>
            <source>正在取消数据库备份，请稍等...</source>
            <translation>Cancelling the database backup, please wait...</translation>
        </message>
    </context>
    <context>
        <name>MERVO_Temp</name>
        <message>
            <source>备份期间暂存的%1条记录未能写入数据库（内容见日志）</source>
            <translation>%1 record(s) kept aside during the backup could not be written to the database (see the log for their content)</translation>
        </message>
        <message>
            <source>自动备份失败：%1所在的磁盘（%2）空间不足，可用%3兆字节，需要%4兆字节；将在下次检查时重试</source>
            <translation>Automatic backup failed: the disk of %1 (%2) is full, %3 MB free, %4 MB needed; it will be tried again at the next check</translation>
        </message>
        <message>
            <source>正在备份数据库…</source>
            <translation>Backing up the database…</translation>
        </message>
    </context>
    <context>
        <name>SystemSet</name>
        <message>
            <source>备份失败：%1所在的磁盘（%2）空间不足，可用%3兆字节，需要%4兆字节。</source>
            <translation>Backup failed: the disk of %1 (%2) is full, %3 MB free, %4 MB needed.</translation>
        </message>
        <message>
            <source>用备份%1恢复数据库？
备份时间：%2。恢复后，%2之后记录的全部内容（验证数据、校准、用户、设置和审计日志）都将被替换，不再在数据库中。当前数据库会先保存为安全副本。</source>
            <translation>Restore the database from the backup %1?
Time of the backup: %2. After the restore, everything recorded after %2 (verification data, calibrations, users, settings and the audit log) is replaced and no longer in the database. The current database is kept as a safety copy first.</translation>
        </message>
    </context>
    <context>
        <name>BackupHold</name>
        <message>
            <source>正在备份数据库，请稍候…</source>
            <translation>Backing up the database, please wait…</translation>
        </message>
    </context>
</TS>
