<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>工作目录的可用空间不足以保存本次采集的结束记录（可用%1，需要%2）：磁盘写满时，本次采集可能无法正常结束。请释放存储空间，或确保采集期间磁盘不会写满。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未能为本次采集的结束记录预留存储空间（%1）：磁盘写满时，本次采集可能无法正常结束。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录已另存于%1，下次启动时写入数据库；窗口打开期间每%2秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前使存储位置恢复为可写入；窗口打开期间每%1秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前恢复工作目录的写入权限；窗口打开期间每%1秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前排除上述故障；窗口打开期间每%1秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束记录未能写入数据库，也未能另存（%1）：%2。
这些记录将丢失，本次采集的终止时间为最后保存的扫描时间。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否仍要关闭窗口？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认退出程序？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
