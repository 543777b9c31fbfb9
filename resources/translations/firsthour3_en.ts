<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>CalibrationReportPage</name>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>LoginUser</name>
    <message>
        <source>正在采集…，退出将终止采集。确认退出程序并终止采集？</source>
        <translation>A run is recording… Quitting ends the run. Quit the program and end the run?</translation>
    </message>
</context>
<context>
    <name>MERVO_Temp</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>没有可打开帮助文档的程序。帮助文档在：%1，可用浏览器打开。</source>
        <translation>No program could open the help. The help file is at %1; open it in a web browser.</translation>
    </message>
</context>
<context>
    <name>ParametersMode</name>
    <message>
        <source>“%1”不是完整有效的时间，时间未改。请按“%2”或“%3”的样式输入。</source>
        <translation>"%1" is not a complete, valid time; the time is unchanged. Type it like "%2" or "%3".</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>温度验证与探头校准系统</source>
        <translation>Thermal Validation and Probe Calibration System</translation>
    </message>
</context>
<context>
    <name>SetCollection</name>
    <message>
        <source>IP地址/串口</source>
        <translation>IP/Port</translation>
    </message>
    <message>
        <source>端口/波特率</source>
        <translation>Port/Baud rate</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>VerificationReport</name>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>VerificationReportExport</name>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
</context>
</TS>
