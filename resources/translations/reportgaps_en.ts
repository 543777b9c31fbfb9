<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>VerificationReportMain</name>
    <message>
        <source>缺少1次扫描：%1</source>
        <translation>1 scan missing: %1</translation>
    </message>
    <message>
        <source>设备%1_%2</source>
        <translation>Unit %1_%2</translation>
    </message>
    <message>
        <source>缺失读数：0次</source>
        <translation>Missing readings: 0</translation>
    </message>
    <message>
        <source>%1至%2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>共%1段，%2</source>
        <translation>%1 runs, %2</translation>
    </message>
    <message>
        <source>%1 %2次（%3）</source>
        <translation>%1 %2 (%3)</translation>
    </message>
    <message>
        <source>缺失读数：</source>
        <translation>Missing readings: </translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>*：该时刻有通道读数缺失，统计值不含缺失读数</source>
        <translation>*: a channel&apos;s reading is missing at this time; the statistics leave it out</translation>
    </message>
</context>
</TS>
