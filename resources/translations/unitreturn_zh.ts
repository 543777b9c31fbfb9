<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>设备%1通讯异常，正在重新连接...</source>
        <translation type="unfinished" />
    </message>
    </context>
</TS>