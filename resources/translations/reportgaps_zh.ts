<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>VerificationReportMain</name>
    <message>
        <source>缺少1次扫描：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1_%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺失读数：0次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1至%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>共%1段，%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2次（%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺失读数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>；</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*：该时刻有通道读数缺失，统计值不含缺失读数</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
