<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>重新校准</source>
        <translation>Calibrate again</translation>
    </message>
    <message>
        <source>忽略继续</source>
        <translation>Ignore and continue</translation>
    </message>
    <message>
        <source>中断退出</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>停止将终止校准“%1”，并删除其已保存的%2条采样数据。确认停止？</source>
        <translation>Stopping ends the calibration &quot;%1&quot; and deletes the %2 samples it has stored. Stop?</translation>
    </message>
    <message>
        <source>正在校准…，退出将终止校准并删除本次校准已保存的数据。确认退出程序并终止校准？</source>
        <translation>A calibration is running. Exiting ends it and deletes the data it has stored. Exit the program and end the calibration?</translation>
    </message>
    <message>
        <source>退出软件，校准终止：</source>
        <translation>Program exited, calibration ended: </translation>
    </message>
</context>
</TS>
