<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>校准</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>校准信息</source>
        <translation>Calibration information</translation>
    </message>
    <message>
        <source>校准点：</source>
        <translation>Set points:</translation>
    </message>
    <message>
        <source>当前校准点：</source>
        <translation>Current set point:</translation>
    </message>
    <message>
        <source>设备状态：</source>
        <translation>Device state:</translation>
    </message>
    <message>
        <source>采集设备：</source>
        <translation>Acquisition device:</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>温场设备：</source>
        <translation>Temperature source:</translation>
    </message>
    <message>
        <source>温度标准：</source>
        <translation>Reference:</translation>
    </message>
    <message>
        <source>标准温度值：</source>
        <translation>Reference temperature:</translation>
    </message>
    <message>
        <source>当前温场温度：</source>
        <translation>Source temperature:</translation>
    </message>
    <message>
        <source>稳定性最差通道：</source>
        <translation>Least stable channel:</translation>
    </message>
    <message>
        <source>最差稳定性：</source>
        <translation>Worst stability:</translation>
    </message>
    <message>
        <source>偏差最大通道：</source>
        <translation>Largest deviation channel:</translation>
    </message>
    <message>
        <source>最大偏差值：</source>
        <translation>Largest deviation:</translation>
    </message>
    <message>
        <source>标准探头稳定性：</source>
        <translation>Reference stability:</translation>
    </message>
    <message>
        <source>校准时间：</source>
        <translation>Calibration time:</translation>
    </message>
    <message>
        <source>倒计时：</source>
        <translation>Countdown:</translation>
    </message>
    <message>
        <source>温场稳定</source>
        <translation>Source stable</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>进度信息</source>
        <translation>Progress</translation>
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
        <source>验后校准</source>
        <translation>Posteriori calibration</translation>
    </message>
    <message>
        <source>验前校准</source>
        <translation>Prior calibration</translation>
    </message>
    <message>
        <source>创建验后校准：</source>
        <translation>Posteriori calibration created: </translation>
    </message>
    <message>
        <source>创建验前校准：</source>
        <translation>Prior calibration created: </translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>创建用户:</source>
        <translation>Created by:</translation>
    </message>
    <message>
        <source>创建时间:</source>
        <translation>Created at:</translation>
    </message>
    <message>
        <source>采集设备信息</source>
        <translation>Acquisition device</translation>
    </message>
    <message>
        <source>设备序号:</source>
        <translation>Device number:</translation>
    </message>
    <message>
        <source>设备型号:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>设备序列号:</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>扫描间隔:</source>
        <translation>Scan interval:</translation>
    </message>
    <message>
        <source>扫描速率:</source>
        <translation>Scan rate:</translation>
    </message>
    <message>
        <source>通讯类型:</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>IP地址或串口号:</source>
        <translation>IP or serial port:</translation>
    </message>
    <message>
        <source>端口号或波特率:</source>
        <translation>Port or baud rate:</translation>
    </message>
    <message>
        <source>温场设备信息</source>
        <translation>Temperature source</translation>
    </message>
    <message>
        <source>串口号:</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>波特率:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>温度标准信息</source>
        <translation>Reference thermometer</translation>
    </message>
    <message>
        <source>类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>序列号:</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>量程:</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>线制:</source>
        <translation>Wiring:</translation>
    </message>
    <message>
        <source>校准指标信息</source>
        <translation>Calibration limits</translation>
    </message>
    <message>
        <source>单次探头个数:</source>
        <translation>Probes per batch:</translation>
    </message>
    <message>
        <source>校准点温度:</source>
        <translation>Set points:</translation>
    </message>
    <message>
        <source>采样延迟:</source>
        <translation>Sampling delay:</translation>
    </message>
    <message>
        <source>探头稳定指标:</source>
        <translation>Probe stability limit:</translation>
    </message>
    <message>
        <source>标准探头稳定:</source>
        <translation>Reference stability:</translation>
    </message>
    <message>
        <source>探头偏差指标:</source>
        <translation>Probe deviation limit:</translation>
    </message>
    <message>
        <source>校后偏差指标:</source>
        <translation>Deviation limit after calibration:</translation>
    </message>
    <message>
        <source>校准时长:</source>
        <translation>Calibration time:</translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>批次</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>标准温度</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>通道</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>开始校准：</source>
        <translation>Calibration started: </translation>
    </message>
    <message>
        <source>手动终止校准</source>
        <translation>Calibration stopped by the user</translation>
    </message>
    <message>
        <source>异常终止：</source>
        <translation>Abnormal end: </translation>
    </message>
    <message>
        <source>保存数据失败：</source>
        <translation>Failed to save the data: </translation>
    </message>
    <message>
        <source>正在校准中，请先结束！</source>
        <translation>A calibration is running, please stop it first!</translation>
    </message>
    <message>
        <source>标准探头稳定性不合格，重新校准还是中断退出?</source>
        <translation>The reference is not stable: calibrate again or abort?</translation>
    </message>
    <message>
        <source>标准探头稳定性不合格退出</source>
        <translation>Aborted: the reference was not stable</translation>
    </message>
    <message>
        <source>采集数据异常，校准中断！</source>
        <translation>Abnormal acquisition data, calibration aborted!</translation>
    </message>
    <message>
        <source>:稳定指标不合格，</source>
        <translation>: stability limit missed, </translation>
    </message>
    <message>
        <source>:偏差指标不合格，</source>
        <translation>: deviation limit missed, </translation>
    </message>
    <message>
        <source>忽略继续,重新校准还是中断退出?</source>
        <translation>Ignore and go on, calibrate again or abort?</translation>
    </message>
    <message>
        <source>校前指标不合格退出</source>
        <translation>Aborted: limits before calibration missed</translation>
    </message>
    <message>
        <source>验后校准成功：</source>
        <translation>Posteriori calibration succeeded: </translation>
    </message>
    <message>
        <source>验前校准成功：</source>
        <translation>Prior calibration succeeded: </translation>
    </message>
    <message>
        <source>拟合系数异常的通道判为不合格：</source>
        <translation>Channels whose fit gave no number are judged failed: </translation>
    </message>
    <message>
        <source>温场稳定判断中...</source>
        <translation>Waiting for the source to be stable...</translation>
    </message>
    <message>
        <source>验前稳定等待中...</source>
        <translation>Sampling delay...</translation>
    </message>
    <message>
        <source>验后数据采集中...</source>
        <translation>Taking the samples after calibration...</translation>
    </message>
    <message>
        <source>验前数据采集中...</source>
        <translation>Taking the samples before calibration...</translation>
    </message>
    <message>
        <source>采集数据与通道数不符，数据异常！</source>
        <translation>The readings do not match the channels, abnormal data!</translation>
    </message>
    <message>
        <source>中断退出!</source>
        <translation>Aborted!</translation>
    </message>
    <message>
        <source>采集设备打开失败,请重试!</source>
        <translation>Failed to open the acquisition device, please try again!</translation>
    </message>
    <message>
        <source>请更换下一批次探头，更换好后点击确定按钮继续！</source>
        <translation>Please change to the next batch of probes and press OK to continue!</translation>
    </message>
    <message>
        <source>校准结束，设备关闭连接！</source>
        <translation>Calibration finished, devices disconnected!</translation>
    </message>
    <message>
        <source>以下通道在验前校准中没有系数，不能进行验后校准：</source>
        <translation>These channels have no coefficients in the prior calibration and cannot be checked after it: </translation>
    </message>
</context>
</TS>
