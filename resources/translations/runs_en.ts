<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>开始等待中...</source>
        <translation>Waiting for the start...</translation>
    </message>
    <message>
        <source>采集中...</source>
        <translation>Acquiring...</translation>
    </message>
    <message>
        <source>采集结束</source>
        <translation>Acquisition finished</translation>
    </message>
    <message>
        <source>通讯异常，采集终止</source>
        <translation>Communication failure, acquisition ended</translation>
    </message>
    <message>
        <source>采集结束。</source>
        <translation>Acquisition finished.</translation>
    </message>
    <message>
        <source>写通道数据失败!</source>
        <translation>Failed to send the data request!</translation>
    </message>
    <message>
        <source>获取通道数据失败!</source>
        <translation>Failed to read the channel data!</translation>
    </message>
    <message>
        <source>设备%1返回%2个数据，与%3个通道不符！</source>
        <translation>Device %1 returned %2 values for %3 channels!</translation>
    </message>
    <message>
        <source>通讯异常，请关闭设备重试！</source>
        <translation>Communication failure: switch the devices off and try again!</translation>
    </message>
    <message>
        <source>等待设备%1应答...</source>
        <translation>Waiting for device %1 to answer...</translation>
    </message>
</context>
<context>
    <name>ParametersChart</name>
    <message>
        <source>实时数据</source>
        <translation>Live data</translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation>Trend chart</translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation>Acquisition time</translation>
    </message>
</context>
<context>
    <name>ParametersDisconnection</name>
    <message>
        <source>离线下载</source>
        <translation>Offline Download</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>下载数据</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>设备操作进行中，请稍候！</source>
        <translation>A device operation is running, please wait!</translation>
    </message>
    <message>
        <source>文件下载中，请稍等...</source>
        <translation>Downloading files, please wait...</translation>
    </message>
    <message>
        <source>获取成功！</source>
        <translation>Listed successfully!</translation>
    </message>
    <message>
        <source>设备连接失败,请重试！</source>
        <translation>Device connection failed, please try again!</translation>
    </message>
    <message>
        <source>获取文件名失败,请重试！</source>
        <translation>Failed to list the recordings, please try again!</translation>
    </message>
    <message>
        <source>设备下载完成！</source>
        <translation>Download finished!</translation>
    </message>
    <message>
        <source>请先选中文件！</source>
        <translation>Please select a recording first!</translation>
    </message>
    <message>
        <source>下载失败，请重试！</source>
        <translation>Download failed, please try again!</translation>
    </message>
    <message>
        <source>写文件失败，请重试！</source>
        <translation>Writing the file failed, please try again!</translation>
    </message>
    <message>
        <source>设备下载不完整，请重试！</source>
        <translation>The download is incomplete, please try again!</translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation>Data validation</translation>
    </message>
    <message>
        <source>脱机导入验证数据：</source>
        <translation>Offline validation data imported: </translation>
    </message>
    <message>
        <source>未检测到通道！</source>
        <translation>No channels found!</translation>
    </message>
    <message>
        <source>采集数据不匹配，未能保存数据！</source>
        <translation>The recorded data do not match, nothing was saved!</translation>
    </message>
    <message>
        <source>采集数据保存失败！</source>
        <translation>Saving the readings failed!</translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation>Saving the data failed!</translation>
    </message>
    <message>
        <source>记录时间</source>
        <translation>Recorded</translation>
    </message>
    <message>
        <source>设备%1的记录为%2至%3，未覆盖所选时间%4至%5！
请选择其他记录、修改时间或重新下载。</source>
        <translation>The recording of device %1 runs from %2 to %3 and does not cover the chosen time %4 to %5!
Choose another recording, change the times or download again.</translation>
    </message>
    <message>
        <source>数据保存中，请稍等...</source>
        <translation>Saving the data, please wait...</translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>数据导入</source>
        <translation>Data Import</translation>
    </message>
    <message>
        <source>文件名：</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation>Data validation</translation>
    </message>
    <message>
        <source>文件导入验证数据：</source>
        <translation>Validation data imported from files: </translation>
    </message>
    <message>
        <source>数据保存成功！</source>
        <translation>Data saved!</translation>
    </message>
    <message>
        <source>未检测到通道！</source>
        <translation>No channels found!</translation>
    </message>
    <message>
        <source>采集数据不匹配，未能保存数据！</source>
        <translation>The recorded data do not match, nothing was saved!</translation>
    </message>
    <message>
        <source>采集数据保存失败！</source>
        <translation>Saving the readings failed!</translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation>Saving the data failed!</translation>
    </message>
    <message>
        <source>其中%1个读数不是数字，已按记录原样保存！</source>
        <translation>%1 of the readings are not numbers and were saved as recorded!</translation>
    </message>
    <message>
        <source>数据保存中，请稍候！</source>
        <translation>The data are being saved, please wait!</translation>
    </message>
    <message>
        <source>数据保存中，请稍等...</source>
        <translation>Saving the data, please wait...</translation>
    </message>
</context>
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>数据验证</source>
        <translation>Data validation</translation>
    </message>
    <message>
        <source>消息：</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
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
        <source>项目</source>
        <translation>Project </translation>
    </message>
    <message>
        <source>结果</source>
        <translation> results</translation>
    </message>
    <message>
        <source>统计</source>
        <translation> statistics</translation>
    </message>
    <message>
        <source>设备连接失败,请退出重试！</source>
        <translation>Device connection failed, please exit and try again!</translation>
    </message>
    <message>
        <source>通道设置失败,请退出重试!</source>
        <translation>Channel set-up failed, please exit and try again!</translation>
    </message>
    <message>
        <source>获取通道数据失败,请退出重试!</source>
        <translation>Failed to read the channel data, please exit and try again!</translation>
    </message>
    <message>
        <source>通道验证失败，请退出！</source>
        <translation>Channel check failed, please exit!</translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation>Saving the data failed!</translation>
    </message>
    <message>
        <source>在线数据验证开始：</source>
        <translation>Online validation started: </translation>
    </message>
    <message>
        <source>在线验证数据获取失败：</source>
        <translation>Online validation data discarded: </translation>
    </message>
    <message>
        <source>数据个数与通道数不符，已丢弃：</source>
        <translation>Value count does not match the channels, scan dropped: </translation>
    </message>
    <message>
        <source>结束</source>
        <translation>End</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>是否保存采集数据？</source>
        <translation>Save the acquired data?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提前终止采集。</source>
        <translation>Acquisition stopped early.</translation>
    </message>
    <message>
        <source>在线数据验证手动终止</source>
        <translation>Online validation stopped by the user</translation>
    </message>
    <message>
        <source>是否终止项目？</source>
        <translation>End the project?</translation>
    </message>
    <message>
        <source>终止</source>
        <translation>End</translation>
    </message>
    <message>
        <source>正在采集中，请先结束！</source>
        <translation>Acquisition is running, please end it first!</translation>
    </message>
    <message>
        <source>；已丢弃%1次扫描</source>
        <translation>; %1 scans dropped</translation>
    </message>
    <message>
        <source>退出软件，在线数据验证终止</source>
        <translation>Program exited, online validation ended</translation>
    </message>
    <message>
        <source>通讯异常后继续采集：设备%1，未采集%2至%3</source>
        <translation>Acquisition continued after a communication failure: device %1, nothing measured from %2 to %3</translation>
    </message>
    <message>
        <source>通讯异常后终止采集：设备%1，未采集%2至%3</source>
        <translation>Acquisition ended after a communication failure: device %1, nothing measured from %2 to %3</translation>
    </message>
</context>
<context>
    <name>ParametersStatistics</name>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>F值</source>
        <translation>F value</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>最大值通道</source>
        <translation>Maximum channel</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>最小值通道</source>
        <translation>Minimum channel</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>最大-最小</source>
        <translation>Max - Min</translation>
    </message>
    <message>
        <source>最大-平均</source>
        <translation>Max - Mean</translation>
    </message>
    <message>
        <source>平均-最小</source>
        <translation>Mean - Min</translation>
    </message>
    <message>
        <source>标准差</source>
        <translation>Std. deviation</translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation>Acquisition time</translation>
    </message>
</context>
<context>
    <name>ParametersTemp</name>
    <message>
        <source>通道确认</source>
        <translation>Channel check</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>不正常</source>
        <translation>Not normal</translation>
    </message>
</context>
</TS>
