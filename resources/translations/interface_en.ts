<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
    <context>
        <name>ParametersMode</name>
        <message>
            <source>记录</source>
            <translation>Record</translation>
        </message>
    </context>
    <context>
        <name>SystemSet</name>
        <message>
            <source>分钟</source>
            <translation>Min</translation>
        </message>
    </context>
    <context>
        <name>SetCollection</name>
        <message>
            <source>:该序列号已登记，是否替换已登记的设备?</source>
            <translation>: this serial number is already registered. Replace the registered device?</translation>
        </message>
    </context>
</TS>
