<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>SetCollection</name>
    <message>
        <source>%1：通讯连接为:%2，扫描间隔为:%3</source>
        <translation>%1: link %2, scan interval %3</translation>
    </message>
    <message>
        <source>%1：修改扫描间隔为:%2（原为:%3）</source>
        <translation>%1: scan interval changed to %2 (was %3)</translation>
    </message>
    <message>
        <source>%1：修改扫描速率为:%2（原为:%3）</source>
        <translation>%1: scan rate changed to %2 (was %3)</translation>
    </message>
    <message>
        <source>%1：修改通讯连接为:%2（原为:%3）</source>
        <translation>%1: link changed to %2 (was %3)</translation>
    </message>
    <message>
        <source>%1：修改配置文件为:%2（原为:%3）</source>
        <translation>%1: configuration changed to %2 (was %3)</translation>
    </message>
    <message>
        <source>%1:该序列号已登记为%2设备，不能保存为%3设备！如需更换型号，请先删除该设备。</source>
        <translation>%1: this serial number is registered for a %2 unit and cannot be saved as a %3 unit! To change the model, delete the unit first.</translation>
    </message>
    <message>
        <source>%1现为未连接：保存的通讯参数或序列号未经测试通过</source>
        <translation>%1 is now not connected: the saved link or serial number has not passed a test</translation>
    </message>
    <message>
        <source>测试采集设备通讯连接：%1，通过，序列号%2</source>
        <translation>Acquisition device connection test: %1, passed, serial number %2</translation>
    </message>
    <message>
        <source>测试采集设备通讯连接：%1，未通过：%2</source>
        <translation>Acquisition device connection test: %1, failed: %2</translation>
    </message>
    <message>
        <source>%1现为未连接：其通讯连接上的设备序列号为%2</source>
        <translation>%1 is now not connected: the unit on its link has serial number %2</translation>
    </message>
    <message>
        <source>%1现为未连接：在其通讯连接上的测试未通过</source>
        <translation>%1 is now not connected: the test on its link failed</translation>
    </message>
    <message>
        <source>%1现为已连接：在其保存的通讯连接上测试通过</source>
        <translation>%1 is now connected: the test on its saved link passed</translation>
    </message>
    <message>
        <source>%1现为未连接：在其保存的通讯连接上测试通过后，数据验证和校准才能再使用该设备。</source>
        <translation>%1 is now not connected: validation and calibration can use the unit again once a test on its saved link passes.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>已被其他程序修改：第%1行的读数“%2”不是记录的数字格式“%3”</source>
        <translation>has been changed by another program: the reading "%2" in line %1 is not in the recording's number format "%3"</translation>
    </message>
</context>
</TS>
