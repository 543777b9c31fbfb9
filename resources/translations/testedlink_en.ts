<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>SetCollection</name>
    <message>
        <source>该设备的通讯参数或扫描速率已更改，但未经测试通过，现为未连接：须重新测试通过并保存后，数据验证和校准才能使用该设备。</source>
        <translation>The unit's link or scan rate was changed without a passed test and the unit is now not connected: test it again and save it before a run or a calibration can use it.</translation>
    </message>
</context>
<context>
    <name>TestedUnits</name>
    <message>
        <source>每次启动程序后，采集设备须在“设备管理 → 采集设备”页面测试通过并保存，才会供数据验证和校准选用。</source>
        <translation>After each start of the program, a unit is offered to runs and calibrations once it was tested and then saved on the Devices → Acquisition Devices page.</translation>
    </message>
</context>
</TS>
