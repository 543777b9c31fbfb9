<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>MERVO_Temp</name>
    <message>
        <source>自动备份失败（原因见日志），将在下次检查时重试</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemSet</name>
    <message>
        <source>数据备份中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据恢复中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复成功！程序将关闭，请重新启动。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportSet</name>
    <message>
        <source>设置失败！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
