<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>DevicePage</name>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
</context>
<context>
    <name>SetCollection</name>
    <message>
        <source>设备列表</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>连接状态</source>
        <translation>Link state</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>扫描间隔</source>
        <translation>Scan interval</translation>
    </message>
    <message>
        <source>扫描速率</source>
        <translation>Scan rate</translation>
    </message>
    <message>
        <source>配置文件</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>通讯类型</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>采集设备设置</source>
        <translation>Acquisition device settings</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>扫描间隔：</source>
        <translation>Scan interval:</translation>
    </message>
    <message>
        <source>采集速率：</source>
        <translation>Scan rate:</translation>
    </message>
    <message>
        <source>通讯方式：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>通道选择：</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>设备测试成功！</source>
        <translation>Device test passed!</translation>
    </message>
    <message>
        <source>查看采集设备信息</source>
        <translation>Viewed acquisition devices</translation>
    </message>
    <message>
        <source>采集设备</source>
        <translation>Acquisition device</translation>
    </message>
    <message>
        <source>串口号：</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <source>修改扫描间隔为:</source>
        <translation>Scan interval changed to: </translation>
    </message>
    <message>
        <source>修改扫描速率为:</source>
        <translation>Scan rate changed to: </translation>
    </message>
    <message>
        <source>请先输入序列号！</source>
        <translation>Please enter the serial number first!</translation>
    </message>
    <message>
        <source>采集间隔必须大于0！</source>
        <translation>The scan interval must be greater than 0!</translation>
    </message>
    <message>
        <source>请先选择配置文件！</source>
        <translation>Please select a configuration first!</translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation>Saving the data failed!</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Added </translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modified </translation>
    </message>
    <message>
        <source>通道：</source>
        <translation> channels: </translation>
    </message>
    <message>
        <source>数据保存成功！</source>
        <translation>Data saved!</translation>
    </message>
    <message>
        <source>请先选择需要删除的文件！</source>
        <translation>Please select the device to delete first!</translation>
    </message>
    <message>
        <source>:是否删除?</source>
        <translation>: delete it?</translation>
    </message>
    <message>
        <source>删除数据失败！</source>
        <translation>Deleting the data failed!</translation>
    </message>
    <message>
        <source>删除采集设备：</source>
        <translation>Deleted acquisition device: </translation>
    </message>
    <message>
        <source>连接信息错误！</source>
        <translation>The connection settings are wrong!</translation>
    </message>
    <message>
        <source>测试采集设备通讯连接</source>
        <translation>Tested the acquisition device link</translation>
    </message>
    <message>
        <source>设备连接失败！</source>
        <translation>Connecting the device failed!</translation>
    </message>
    <message>
        <source>获取序列号失败！</source>
        <translation>Reading the serial number failed!</translation>
    </message>
    <message>
        <source>同步设备时间失败！</source>
        <translation>Setting the device clock failed!</translation>
    </message>
    <message>
        <source>通道设置失败,请退出重试!</source>
        <translation>Setting up the channels failed, please close and try again!</translation>
    </message>
</context>
<context>
    <name>SetCriteria</name>
    <message>
        <source>温度标准</source>
        <translation>Reference thermometer</translation>
    </message>
    <message>
        <source>类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>量程:</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>序列号:</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>线制:</source>
        <translation>Wiring:</translation>
    </message>
    <message>
        <source>端口号:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>波特率:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>修改温度标准为：</source>
        <translation>Reference thermometer changed to: </translation>
    </message>
    <message>
        <source>查看温度标准信息</source>
        <translation>Viewed the reference thermometer</translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>连接失败!</source>
        <translation>Connection failed!</translation>
    </message>
    <message>
        <source>测试成功!</source>
        <translation>Test passed!</translation>
    </message>
    <message>
        <source>测试温度标准连接</source>
        <translation>Tested the reference thermometer link</translation>
    </message>
</context>
<context>
    <name>SetField</name>
    <message>
        <source>温场设置</source>
        <translation>Temperature source settings</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>启动设定温度点：</source>
        <translation>Use set point:</translation>
    </message>
    <message>
        <source>稳定指标：</source>
        <translation>Stability:</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>温场设备</source>
        <translation>Temperature source</translation>
    </message>
    <message>
        <source>修改温场设备为：</source>
        <translation>Temperature source changed to: </translation>
    </message>
    <message>
        <source>启用温度设定点功能</source>
        <translation>Set point function switched on</translation>
    </message>
    <message>
        <source>取消温度设定点功能</source>
        <translation>Set point function switched off</translation>
    </message>
    <message>
        <source>查看温场设备信息</source>
        <translation>Viewed the temperature source</translation>
    </message>
    <message>
        <source>连接失败!</source>
        <translation>Connection failed!</translation>
    </message>
    <message>
        <source>测试成功!</source>
        <translation>Test passed!</translation>
    </message>
    <message>
        <source>测试温场设备连接</source>
        <translation>Tested the temperature source link</translation>
    </message>
</context>
</TS>
