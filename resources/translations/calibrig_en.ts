<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CalibrationInstruments</name>
    <message>
        <source>设备连接中...</source>
        <translation>Connecting the devices...</translation>
    </message>
    <message>
        <source>采集设备打开失败,请重试!</source>
        <translation>Failed to open the acquisition device, please try again!</translation>
    </message>
    <message>
        <source>温场设备打开失败,请重试!</source>
        <translation>Failed to open the temperature source, please try again!</translation>
    </message>
    <message>
        <source>温度标准打开失败,请重试!</source>
        <translation>Failed to open the reference thermometer, please try again!</translation>
    </message>
    <message>
        <source>设置温场温度失败，请检查温场设备！</source>
        <translation>Failed to set the source temperature, please check the temperature source!</translation>
    </message>
    <message>
        <source>温场连接失败，请检查温场设备！</source>
        <translation>Connection to the temperature source failed, please check the temperature source!</translation>
    </message>
    <message>
        <source>温场连接失败,请退出查看原因!</source>
        <translation>Connection to the temperature source failed, please quit and look for the cause!</translation>
    </message>
    <message>
        <source>获取温场稳定状态失败，请检查温场设备！</source>
        <translation>Failed to read the source's stability, please check the temperature source!</translation>
    </message>
    <message>
        <source>温场连接失败,请退出检查问题!</source>
        <translation>Connection to the temperature source failed, please quit and check!</translation>
    </message>
    <message>
        <source>通道参数设置中...</source>
        <translation>Setting up the channels...</translation>
    </message>
    <message>
        <source>通道设置失败，请检查采集设备！</source>
        <translation>Channel set-up failed, please check the acquisition device!</translation>
    </message>
    <message>
        <source>采集设备连接失败!</source>
        <translation>Connection to the acquisition device failed!</translation>
    </message>
    <message>
        <source>通道初始化失败!</source>
        <translation>Channel initialisation failed!</translation>
    </message>
    <message>
        <source>温度标准初始化错误!</source>
        <translation>Reference thermometer initialisation error!</translation>
    </message>
    <message>
        <source>获取采集数据失败，请检查采集设备！</source>
        <translation>Failed to read the acquisition data, please check the acquisition device!</translation>
    </message>
    <message>
        <source>连接采集设备失败，请检查采集设备！</source>
        <translation>Failed to connect the acquisition device, please check the acquisition device!</translation>
    </message>
    <message>
        <source>获取标准温度失败，请检查设备！</source>
        <translation>Failed to read the reference temperature, please check the device!</translation>
    </message>
    <message>
        <source>连接温场设备失败，请检查温场设备！</source>
        <translation>Failed to connect the temperature source, please check the temperature source!</translation>
    </message>
    <message>
        <source>连接标准设备失败，请检查标准设备！</source>
        <translation>Failed to connect the reference thermometer, please check the reference thermometer!</translation>
    </message>
</context>
</TS>
