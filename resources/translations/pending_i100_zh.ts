<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>SetCollection</name>
    <message>
        <source>%1：通讯连接为:%2，扫描间隔为:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：修改扫描间隔为:%2（原为:%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：修改扫描速率为:%2（原为:%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：修改通讯连接为:%2（原为:%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：修改配置文件为:%2（原为:%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:该序列号已登记为%2设备，不能保存为%3设备！如需更换型号，请先删除该设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1现为未连接：保存的通讯参数或序列号未经测试通过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试采集设备通讯连接：%1，通过，序列号%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试采集设备通讯连接：%1，未通过：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1现为未连接：其通讯连接上的设备序列号为%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1现为未连接：在其通讯连接上的测试未通过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1现为已连接：在其保存的通讯连接上测试通过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1现为未连接：在其保存的通讯连接上测试通过后，数据验证和校准才能再使用该设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>已被其他程序修改：第%1行的读数“%2”不是记录的数字格式“%3”</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
