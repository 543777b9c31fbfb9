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
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>倒计时：</source>
        <translation>Countdown:</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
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
        <source>正在校准“%1”…，退出将终止校准并删除其%2条采样数据（已保存%3条，本轮采集中%4条）。确认退出程序并终止校准？</source>
        <translation>Calibration &quot;%1&quot; is running. Exiting ends it and deletes its %2 samples (%3 stored, %4 of the pass under way). Exit the program and end the calibration?</translation>
    </message>
    <message>
        <source>停止将终止校准“%1”，并删除其%2条采样数据（已保存%3条，本轮采集中%4条）。确认停止？</source>
        <translation>Stopping ends calibration &quot;%1&quot; and deletes its %2 samples (%3 stored, %4 of the pass under way). Stop?</translation>
    </message>
    <message>
        <source>中断退出将终止校准“%1”，并删除其%2条采样数据（已保存%3条，本轮%4条）。</source>
        <translation>Abort ends calibration &quot;%1&quot; and deletes its %2 samples (%3 stored, %4 of this pass).</translation>
    </message>
    <message>
        <source>%1：%2，删除%3条采样数据</source>
        <translation>%1: %2, %3 samples deleted</translation>
    </message>
    <message>
        <source>退出软件，校准终止</source>
        <translation>Program exited, calibration ended</translation>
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
        <source>以下通道在验前校准中没有系数，不能进行验后校准：</source>
        <translation>These channels have no coefficients in the prior calibration and cannot be checked after it: </translation>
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
        <source>手动终止校准：%1，校准已保存，未删除采样数据</source>
        <translation>Calibration stopped by the user: %1, already stored, no samples deleted</translation>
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
        <source>采集数据异常，校准中断！</source>
        <translation>Abnormal acquisition data, calibration aborted!</translation>
    </message>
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
        <source>标准探头稳定性不合格，重新校准还是中断退出?</source>
        <translation>The reference is not stable: calibrate again or abort?</translation>
    </message>
    <message>
        <source>标准探头稳定性不合格退出</source>
        <translation>Aborted: the reference was not stable</translation>
    </message>
    <message>
        <source>标准探头稳定性不合格重新校准</source>
        <translation>Pass taken again: the reference was not stable</translation>
    </message>
    <message>
        <source>%1：%2，校准点%3℃，批次%4</source>
        <translation>%1: %2, set point %3 ℃, batch %4</translation>
    </message>
    <message>
        <source>%1：%2，校准点%3℃，批次%4，%5</source>
        <translation>%1: %2, set point %3 ℃, batch %4, %5</translation>
    </message>
    <message>
        <source>忽略继续,重新校准还是中断退出?</source>
        <translation>Ignore and go on, calibrate again or abort?</translation>
    </message>
    <message>
        <source>校前指标不合格忽略继续</source>
        <translation>Limits before calibration missed, ignored: probes go on as failed</translation>
    </message>
    <message>
        <source>校前指标不合格退出</source>
        <translation>Aborted: limits before calibration missed</translation>
    </message>
    <message>
        <source>校前指标不合格重新校准</source>
        <translation>Pass taken again: limits before calibration missed</translation>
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
        <source>校准未完成</source>
        <translation>Calibration not completed</translation>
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
</context>
<context>
    <name>CalibrationChPosteriori</name>
    <message>
        <source>通道确认</source>
        <translation>Channel confirmation</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>选中</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>未选择通道！</source>
        <translation>No channel selected!</translation>
    </message>
</context>
<context>
    <name>CalibrationChPrior</name>
    <message>
        <source>通道确认</source>
        <translation>Channel confirmation</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>批次</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>可校准</source>
        <translation>Calibratable</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>Invalid</translation>
    </message>
    <message>
        <source>不可校准</source>
        <translation>Not calibratable</translation>
    </message>
</context>
<context>
    <name>CalibrationIndex</name>
    <message>
        <source>校准指标</source>
        <translation>Calibration limits</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>项目名称：</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>采集设备：</source>
        <translation>Acquisition device:</translation>
    </message>
    <message>
        <source>校准顺序：</source>
        <translation>Order:</translation>
    </message>
    <message>
        <source>单次探头个数：</source>
        <translation>Probes per batch:</translation>
    </message>
    <message>
        <source>校准点数：</source>
        <translation>Number of set points:</translation>
    </message>
    <message>
        <source>校准点温度：</source>
        <translation>Set points:</translation>
    </message>
    <message>
        <source>采样延迟：</source>
        <translation>Sampling delay:</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>启动降温点：</source>
        <translation>Cooling point:</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>探头稳定性指标：</source>
        <translation>Probe stability limit:</translation>
    </message>
    <message>
        <source>℃/</source>
        <translation>℃/</translation>
    </message>
    <message>
        <source>标准探头稳定性：</source>
        <translation>Reference stability:</translation>
    </message>
    <message>
        <source>探头偏差指标：</source>
        <translation>Probe deviation limit:</translation>
    </message>
    <message>
        <source>校准后偏差指标：</source>
        <translation>Deviation limit after calibration:</translation>
    </message>
    <message>
        <source>校准时间：</source>
        <translation>Calibration time:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>温度点%1“%2”不是数字！</source>
        <translation>Set point %1 &quot;%2&quot; is not a number!</translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的整数！</source>
        <translation>%1 must be a whole number from %2 to %3!</translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的数字！</source>
        <translation>%1 must be a number from %2 to %3!</translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的整数（%4）！</source>
        <translation>%1 must be a whole number from %2 to %3 (%4)!</translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的数字（%4）！</source>
        <translation>%1 must be a number from %2 to %3 (%4)!</translation>
    </message>
    <message>
        <source>单次探头个数</source>
        <translation>Probes per batch</translation>
    </message>
    <message>
        <source>采样延迟</source>
        <translation>Sampling delay</translation>
    </message>
    <message>
        <source>启动降温点</source>
        <translation>Cooling point</translation>
    </message>
    <message>
        <source>探头稳定性指标</source>
        <translation>Probe stability limit</translation>
    </message>
    <message>
        <source>标准探头稳定性</source>
        <translation>Reference stability</translation>
    </message>
    <message>
        <source>探头偏差指标</source>
        <translation>Probe deviation limit</translation>
    </message>
    <message>
        <source>校准后偏差指标</source>
        <translation>Deviation limit after calibration</translation>
    </message>
    <message>
        <source>校准时间</source>
        <translation>Calibration time</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>升温</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>降温</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>温度点</source>
        <translation>Set point</translation>
    </message>
    <message>
        <source>校准点数须为%1至%2之间的整数，已改为%3。</source>
        <translation>The number of calibration points must be a whole number from %1 to %2; it was set to %3.</translation>
    </message>
    <message>
        <source>请先输入项目名称!</source>
        <translation>Please enter a project name first!</translation>
    </message>
    <message>
        <source>项目名称与验证项目名称重复！</source>
        <translation>The project name is already used by a verification project!</translation>
    </message>
    <message>
        <source>项目名称与验前项目名称重复！</source>
        <translation>The project name is already used by a prior calibration!</translation>
    </message>
    <message>
        <source>项目名称与验后项目名称重复！</source>
        <translation>The project name is already used by a posteriori calibration!</translation>
    </message>
    <message>
        <source>项目名称与残留校准数据重复！</source>
        <translation>The project name matches calibration data left without a project!</translation>
    </message>
    <message>
        <source>采集设备参数错误！</source>
        <translation>Invalid acquisition device settings!</translation>
    </message>
    <message>
        <source>未找到前校准源!</source>
        <translation>No prior calibration source found!</translation>
    </message>
    <message>
        <source>校准点数</source>
        <translation>Number of set points</translation>
    </message>
    <message>
        <source>校准温度不能相同!</source>
        <translation>Calibration temperatures must differ!</translation>
    </message>
</context>
<context>
    <name>CalibrationIndexPosteriori</name>
    <message>
        <source>验后指标</source>
        <translation>Posteriori limits</translation>
    </message>
    <message>
        <source>校准数据源：</source>
        <translation>Calibration data source:</translation>
    </message>
    <message>
        <source>校准点指标：</source>
        <translation>Limits per set point:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>温度点</source>
        <translation>Set point</translation>
    </message>
    <message>
        <source>探头偏差指标</source>
        <translation>Probe deviation limit</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>检索数据失败!</source>
        <translation>Failed to retrieve the data!</translation>
    </message>
    <message>
        <source>设置参数必须大于0!</source>
        <translation>Limits must be greater than 0!</translation>
    </message>
</context>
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
        <translation>Failed to read the source&apos;s stability, please check the temperature source!</translation>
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
<context>
    <name>CalibrationReportPDF</name>
    <message>
        <source>验后校准报告</source>
        <translation>Posteriori calibration report</translation>
    </message>
    <message>
        <source>验前校准报告</source>
        <translation>Prior calibration report</translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation>Printed: </translation>
    </message>
    <message>
        <source>核验人:</source>
        <translation>Verifier:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>审核人:</source>
        <translation>Reviewer:</translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation>Project:</translation>
    </message>
    <message>
        <source>校准源项目:</source>
        <translation>Source project:</translation>
    </message>
    <message>
        <source>项目创建人:</source>
        <translation>Created by:</translation>
    </message>
    <message>
        <source>项目时间:</source>
        <translation>Created at:</translation>
    </message>
    <message>
        <source>后校准设定点:</source>
        <translation>Posteriori set points:</translation>
    </message>
    <message>
        <source>校准设定点:</source>
        <translation>Set points:</translation>
    </message>
    <message>
        <source>点温度：</source>
        <translation> point:</translation>
    </message>
    <message>
        <source>稳定性指标:</source>
        <translation>Stability limits:</translation>
    </message>
    <message>
        <source>验证探头:</source>
        <translation>Probes:</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>温度标准:</source>
        <translation>Reference:</translation>
    </message>
    <message>
        <source>偏差指标:</source>
        <translation>Deviation limits:</translation>
    </message>
    <message>
        <source>未校准验证探头:</source>
        <translation>Uncalibrated probes:</translation>
    </message>
    <message>
        <source>校准后验证探头:</source>
        <translation>Calibrated probes:</translation>
    </message>
    <message>
        <source>校准时间:</source>
        <translation>Calibration time:</translation>
    </message>
    <message>
        <source>设备列表:</source>
        <translation>Devices:</translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>设备序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>通道文件</source>
        <translation>Channel file</translation>
    </message>
    <message>
        <source>通道个数</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>采集设备</source>
        <translation>Acquisition device</translation>
    </message>
    <message>
        <source>温场设备</source>
        <translation>Temperature source</translation>
    </message>
    <message>
        <source>温度标准</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>批次</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>%1～%2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>未校准探头稳定性评估：</source>
        <translation>Stability of the uncalibrated probes:</translation>
    </message>
    <message>
        <source>温度标准：</source>
        <translation>Reference:</translation>
    </message>
    <message>
        <source>温度标准变化：</source>
        <translation>Reference change:</translation>
    </message>
    <message>
        <source>探头通道</source>
        <translation>Probe channel</translation>
    </message>
    <message>
        <source>探头温度(℃)</source>
        <translation>Probe temperature (℃)</translation>
    </message>
    <message>
        <source>最大变化(℃)</source>
        <translation>Largest change (℃)</translation>
    </message>
    <message>
        <source>未校准探头偏差评估：</source>
        <translation>Deviation of the uncalibrated probes:</translation>
    </message>
    <message>
        <source>最大偏差：</source>
        <translation>Largest deviation:</translation>
    </message>
    <message>
        <source>最大偏差通道：</source>
        <translation>Channel of the largest deviation:</translation>
    </message>
    <message>
        <source>探头偏差(℃)</source>
        <translation>Probe deviation (℃)</translation>
    </message>
    <message>
        <source>校准结果-</source>
        <translation>Result - </translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>校后温度</source>
        <translation>Corrected</translation>
    </message>
    <message>
        <source>偏差</source>
        <translation>Deviation</translation>
    </message>
    <message>
        <source>标准不确定度</source>
        <translation>Standard uncertainty</translation>
    </message>
    <message>
        <source>偏差汇总表</source>
        <translation>Deviation summary</translation>
    </message>
    <message>
        <source>校准温度类别</source>
        <translation>Set point</translation>
    </message>
    <message>
        <source>校准温度(℃)</source>
        <translation>Set point (℃)</translation>
    </message>
    <message>
        <source>点温度</source>
        <translation> point</translation>
    </message>
    <message>
        <source>校准结果</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>CalibrationReportPage</name>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>报告设置</source>
        <translation>Report settings</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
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
        <source>查看项目</source>
        <translation>View project</translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation>Delete project</translation>
    </message>
    <message>
        <source>报告管理</source>
        <translation>Report management</translation>
    </message>
    <message>
        <source>项目名称</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>创建用户</source>
        <translation>Created by</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>Created at</translation>
    </message>
    <message>
        <source>采集设备型号</source>
        <translation>Device model</translation>
    </message>
    <message>
        <source>采集设备序列号</source>
        <translation>Device serial number</translation>
    </message>
    <message>
        <source>扫描间隔</source>
        <translation>Scan interval</translation>
    </message>
    <message>
        <source>温场设备型号</source>
        <translation>Source model</translation>
    </message>
    <message>
        <source>温场设备序列号</source>
        <translation>Source serial number</translation>
    </message>
    <message>
        <source>温度标准类型</source>
        <translation>Reference type</translation>
    </message>
    <message>
        <source>温度标准序列号</source>
        <translation>Reference serial number</translation>
    </message>
    <message>
        <source>通道文件名称</source>
        <translation>Channel file</translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation>Project:</translation>
    </message>
    <message>
        <source>创建人:</source>
        <translation>Created by:</translation>
    </message>
    <message>
        <source>创建时间:</source>
        <translation>Created at:</translation>
    </message>
    <message>
        <source>使用的采集设备</source>
        <translation>Acquisition device used</translation>
    </message>
    <message>
        <source>型号：</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>通讯方式：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>IP地址/串口号：</source>
        <translation>IP/COM:</translation>
    </message>
    <message>
        <source>端口号/波特率：</source>
        <translation>Port/baud rate:</translation>
    </message>
    <message>
        <source>扫描间隔：</source>
        <translation>Scan interval:</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>扫描速率：</source>
        <translation>Scan rate:</translation>
    </message>
    <message>
        <source>使用的温场设备</source>
        <translation>Temperature source used</translation>
    </message>
    <message>
        <source>串口号：</source>
        <translation>COM:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>使用的温度标准</source>
        <translation>Reference thermometer used</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>相关参数</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>校准点温度：</source>
        <translation>Set points:</translation>
    </message>
    <message>
        <source>采样延迟：</source>
        <translation>Sampling delay:</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>探头稳定指标：</source>
        <translation>Probe stability limit:</translation>
    </message>
    <message>
        <source>标准探头稳定：</source>
        <translation>Reference stability:</translation>
    </message>
    <message>
        <source>探头偏差指标：</source>
        <translation>Probe deviation limit:</translation>
    </message>
    <message>
        <source>校后偏差指标：</source>
        <translation>Deviation limit after calibration:</translation>
    </message>
    <message>
        <source>校准时长：</source>
        <translation>Calibration time:</translation>
    </message>
    <message>
        <source>验前校准名称：</source>
        <translation>Prior calibration:</translation>
    </message>
    <message>
        <source>通道文件名称：</source>
        <translation>Channel file:</translation>
    </message>
    <message>
        <source>通道名称：</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>通道校准状态：</source>
        <translation>Channel states:</translation>
    </message>
    <message>
        <source>查询验后报告</source>
        <translation>Posteriori reports searched</translation>
    </message>
    <message>
        <source>查询验前报告</source>
        <translation>Prior reports searched</translation>
    </message>
    <message>
        <source>查看验后校准项目：</source>
        <translation>Posteriori calibration project viewed: </translation>
    </message>
    <message>
        <source>查看验前校准项目：</source>
        <translation>Prior calibration project viewed: </translation>
    </message>
    <message>
        <source>此用户无权限删除数据!</source>
        <translation>This user has no right to delete data!</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>删除 </source>
        <translation>Delete </translation>
    </message>
    <message>
        <source> 请输入用户密码：</source>
        <translation> please enter your password:</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>请先选择需要删除的项目!</source>
        <translation>Please select the project to delete first!</translation>
    </message>
    <message>
        <source>数据删除中，请稍等...</source>
        <translation>Deleting the data, please wait...</translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation>Failed to delete the data!</translation>
    </message>
    <message>
        <source>删除验后校准项目：</source>
        <translation>Posteriori calibration project deleted: </translation>
    </message>
    <message>
        <source>删除验前校准项目：</source>
        <translation>Prior calibration project deleted: </translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能!</source>
        <translation>The current user has no right to use this function!</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation>PDF Files (*.pdf)</translation>
    </message>
    <message>
        <source>路径设置错误!</source>
        <translation>The file name is not valid!</translation>
    </message>
    <message>
        <source>导出验后校准项目：</source>
        <translation>Posteriori calibration project exported: </translation>
    </message>
    <message>
        <source>导出验前校准项目：</source>
        <translation>Prior calibration project exported: </translation>
    </message>
    <message>
        <source>报表生成成功!</source>
        <translation>Report generated!</translation>
    </message>
    <message>
        <source>报表已保存为：%1</source>
        <translation>The report was saved as: %1</translation>
    </message>
    <message>
        <source>数据异常，生成报表失败!</source>
        <translation>Abnormal data, the report could not be generated!</translation>
    </message>
</context>
</TS>
