<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>设备%1通讯异常，请关闭设备重试！</source>
        <translation>Unit %1: communication failure, please switch the unit off and on and try again!</translation>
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
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>自动恢复采集：设备%1，未采集%2至%3，共%4次</source>
        <translation>Acquisition resumed by itself: unit %1, not acquired from %2 to %3, %4 scans</translation>
    </message>
    <message>
        <source>通讯异常后继续采集：设备%1，未采集%2至%3，共%4次</source>
        <translation>Acquisition continued after a communication failure: unit %1, not acquired from %2 to %3, %4 scans</translation>
    </message>
    <message>
        <source>通讯异常后终止采集：设备%1，未采集%2至%3，共%4次</source>
        <translation>Acquisition ended after a communication failure: unit %1, not acquired from %2 to %3, %4 scans</translation>
    </message>
    <message>
        <source>未采集的扫描：设备%1，%2至%3，共%4次</source>
        <translation>Scans not acquired: unit %1, from %2 to %3, %4 scans</translation>
    </message>
    <message>
        <source>，另缺失扫描%1次</source>
        <translation>, and %1 missing scans</translation>
    </message>
    <message>
        <source>设备应答晚于扫描时限，读数未计入：设备%1，%2至%3，共%4次</source>
        <translation>Unit replied later than its scan time allows, readings not counted: unit %1, %2 to %3, %4 scans in all</translation>
    </message>
    <message>
        <source>设备%1扫描慢于采集间隔，未及时应答的扫描留空</source>
        <translation>Unit %1 scans slower than the interval: the scans it cannot answer in time are left empty</translation>
    </message>
    <message>
        <source>程序延迟，未按时采集：%1至%2，共%3次</source>
        <translation>Program delay, not acquired on time: %1 to %2, %3 scans in all</translation>
    </message>
    <message>
        <source>设备%1通讯异常，等待设备恢复...</source>
        <translation>Unit %1: communication failure, waiting for the unit to come back...</translation>
    </message>
    <message>
        <source>设备%1通讯异常，正在重新连接...</source>
        <translation>Unit %1: communication failure, reconnecting...</translation>
    </message>
    <message>
        <source>等待设备%1应答...</source>
        <translation>Waiting for device %1 to answer...</translation>
    </message>
    <message>
        <source>采集中...</source>
        <translation>Acquiring...</translation>
    </message>
    <message>
        <source>开始等待中...</source>
        <translation>Waiting for the start...</translation>
    </message>
    <message>
        <source>设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation>Unit %1 scans slower than the interval: %2 scans not taken</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>设备%1通讯异常，未采集%2次</source>
        <translation>Unit %1 communication failure, %2 scans not acquired</translation>
    </message>
    <message>
        <source>设备%1通讯异常</source>
        <translation>Unit %1 communication failure</translation>
    </message>
    <message>
        <source>采集结束</source>
        <translation>Acquisition finished</translation>
    </message>
    <message>
        <source>采集结束。</source>
        <translation>Acquisition finished.</translation>
    </message>
</context>
<context>
    <name>ParametersChannel</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>通道配置</source>
        <translation>Channel Configuration</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>批量设置</source>
        <translation>Set in Batch</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>是否启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>通道</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>校准源的通道少于通道配置，缺少的通道按未校准处理：</source>
        <translation>The calibration source has fewer channels than the configuration; the missing channels are treated as uncalibrated: </translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Deselect All</translation>
    </message>
    <message>
        <source>请先选择通道！</source>
        <translation>Please select channels first!</translation>
    </message>
    <message>
        <source>请选择项目：</source>
        <translation>Please choose a project:</translation>
    </message>
    <message>
        <source>未选择通道！</source>
        <translation>No channel selected!</translation>
    </message>
    <message>
        <source>:未选择通道！</source>
        <translation>: no channel selected!</translation>
    </message>
    <message>
        <source>:通道单位最多为两类！</source>
        <translation>: the channels may have at most two kinds of unit!</translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation>Data validation</translation>
    </message>
    <message>
        <source>新建数据验证项目：</source>
        <translation>New validation project: </translation>
    </message>
    <message>
        <source>选择灭菌方式为：</source>
        <translation>Sterilisation type chosen: </translation>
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
        <source>记录时间</source>
        <translation>Recorded</translation>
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
        <source>设备%1的记录为%2至%3，未覆盖所选时间%4至%5！
请选择其他记录、修改时间或重新下载。</source>
        <translation>The recording of device %1 runs from %2 to %3 and does not cover the chosen time %4 to %5!
Choose another recording, change the times or download again.</translation>
    </message>
    <message>
        <source>数据保存中，请稍等...</source>
        <translation>Saving the data, please wait...</translation>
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
        <source>采集数据保存失败！</source>
        <translation>Saving the readings failed!</translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation>Saving the data failed!</translation>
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
        <source>数据保存成功！</source>
        <translation>Data saved!</translation>
    </message>
    <message>
        <source>其中%1个读数为过载或不是数字，已按记录原样保存！</source>
        <translation>%1 of the readings are overloads or not numbers and were saved as recorded!</translation>
    </message>
    <message>
        <source>采集数据不匹配，未能保存数据！</source>
        <translation>The recorded data do not match, nothing was saved!</translation>
    </message>
    <message>
        <source>设备%1的记录首行为%2，末行为%3。</source>
        <translation>The recording of device %1 runs from its first row at %2 to its last row at %3.</translation>
    </message>
    <message>
        <source>设备%1下载的记录</source>
        <translation>The recording downloaded from device %1 </translation>
    </message>
    <message>
        <source>设备%1的记录文件“%2”</source>
        <translation>The recording file &quot;%2&quot; of device %1 </translation>
    </message>
    <message>
        <source>设备%1没有下载的记录，请先选中该设备的记录并下载数据！</source>
        <translation>Device %1 has no downloaded recording: select its recording and download it first!</translation>
    </message>
    <message>
        <source>无法读取（不是文件、没有读取权限或已不存在）</source>
        <translation>cannot be read (it is no file, may not be read or is gone)</translation>
    </message>
    <message>
        <source>是空的</source>
        <translation>is empty</translation>
    </message>
    <message>
        <source>编码不对：须为单字节编码的文本，不能是双字节编码</source>
        <translation>has the wrong encoding: it must be text of single bytes, not a two-byte encoding</translation>
    </message>
    <message>
        <source>已被其他程序修改：第%1行的时间“%2”不是记录的时间格式“%3”</source>
        <translation>has been changed by another program: the time “%2” on line %1 is not in the recording&apos;s time format “%3”</translation>
    </message>
    <message>
        <source>已被其他程序修改：第%1行的读数“%2”不是记录的数字格式“%3”</source>
        <translation>has been changed by another program: the reading &quot;%2&quot; in line %1 is not in the recording&apos;s number format &quot;%3&quot;</translation>
    </message>
    <message>
        <source>已被其他程序修改：第%1行与它的校验值不符</source>
        <translation>has been changed by another program: line %1 no longer fits its check characters</translation>
    </message>
    <message>
        <source>已损坏：第%1行不是数据行</source>
        <translation>is damaged: line %1 is no row of the recording</translation>
    </message>
    <message>
        <source>已损坏：第%1行比表头多出%2列</source>
        <translation>is damaged: line %1 has %2 columns more than the heading</translation>
    </message>
    <message>
        <source>不是文本文件（含有二进制数据）</source>
        <translation>is no text file (it holds binary data)</translation>
    </message>
    <message>
        <source>不是%1的记录：第1行不是它的表头</source>
        <translation>is not a recording of model %1: line 1 is not its heading</translation>
    </message>
    <message>
        <source>是%1的记录，不是%2的记录</source>
        <translation>is a recording of %1, not of %2</translation>
    </message>
    <message>
        <source>或</source>
        <translation> or </translation>
    </message>
    <message>
        <source>的表头中没有所选的通道%1</source>
        <translation>has no column in its heading for the chosen channel %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>第%1行的读数“%2”不是一个数（含有逗号）</source>
        <translation>has a reading on line %1, &quot;%2&quot;, that is not a number (it holds a comma)</translation>
    </message>
    <message>
        <source>，未能保存数据！</source>
        <translation>; nothing was saved!</translation>
    </message>
    <message>
        <source>数据保存中，请稍候！</source>
        <translation>The data are being saved, please wait!</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>数据保存中，请稍等...</source>
        <translation>Saving the data, please wait...</translation>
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
        <source>未检测到通道！</source>
        <translation>No channels found!</translation>
    </message>
    <message>
        <source>采集数据保存失败！</source>
        <translation>Saving the readings failed!</translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation>Saving the data failed!</translation>
    </message>
</context>
<context>
    <name>ParametersMode</name>
    <message>
        <source>验证参数</source>
        <translation>Validation Parameters</translation>
    </message>
    <message>
        <source>验证方式：</source>
        <translation>Run mode:</translation>
    </message>
    <message>
        <source>项目个数：</source>
        <translation>Projects:</translation>
    </message>
    <message>
        <source>采集器个数：</source>
        <translation>Loggers:</translation>
    </message>
    <message>
        <source>项目信息1：</source>
        <translation>Project 1:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>采集器1：</source>
        <translation>Logger 1:</translation>
    </message>
    <message>
        <source>校准源1：</source>
        <translation>Source 1:</translation>
    </message>
    <message>
        <source>项目信息2：</source>
        <translation>Project 2:</translation>
    </message>
    <message>
        <source>采集器2：</source>
        <translation>Logger 2:</translation>
    </message>
    <message>
        <source>校准源2：</source>
        <translation>Source 2:</translation>
    </message>
    <message>
        <source>项目信息3：</source>
        <translation>Project 3:</translation>
    </message>
    <message>
        <source>采集器3：</source>
        <translation>Logger 3:</translation>
    </message>
    <message>
        <source>校准源3：</source>
        <translation>Source 3:</translation>
    </message>
    <message>
        <source>采集器4：</source>
        <translation>Logger 4:</translation>
    </message>
    <message>
        <source>校准源4：</source>
        <translation>Source 4:</translation>
    </message>
    <message>
        <source>采集开始时间：</source>
        <translation>Start of acquisition:</translation>
    </message>
    <message>
        <source>采集结束时间：</source>
        <translation>End of acquisition:</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>空</source>
        <translation>None</translation>
    </message>
    <message>
        <source>“%1”不是完整有效的时间，时间未改。请按“%2”或“%3”的样式输入。</source>
        <translation>&quot;%1&quot; is not a complete, valid time; the time is unchanged. Type it like &quot;%2&quot; or &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>开始采集时间大于结束采集时间！</source>
        <translation>The start of acquisition is not earlier than its end!</translation>
    </message>
    <message>
        <source>未选择采集器！</source>
        <translation>No logger selected!</translation>
    </message>
    <message>
        <source>采集器不能相同！</source>
        <translation>The loggers must differ!</translation>
    </message>
    <message>
        <source>当前设备不支持脱机采集！</source>
        <translation>This device does not support offline acquisition!</translation>
    </message>
    <message>
        <source>项目信息未设置！</source>
        <translation>Project information not set!</translation>
    </message>
    <message>
        <source>项目名称相同！</source>
        <translation>Two projects have the same name!</translation>
    </message>
    <message>
        <source>验证设备相同！</source>
        <translation>Two projects have the same device under validation!</translation>
    </message>
    <message>
        <source>每个项目须验证各自的设备：请点“项目信息%1”的“设置”，为它选择另一台验证设备。尚未登记的设备可在“设备管理 → 验证设备”页面添加；关闭本窗口后再打开，已填写的内容仍在。</source>
        <translation>Each project validates a device of its own: click &quot;Set&quot; of &quot;Project %1&quot; and choose another device under validation for it. A device not yet registered can be added on &quot;Device management → Verified devices&quot;; when this window is closed and opened again, everything typed is still there.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>%1未选择校准源：这些采集器的读数不经校准修正，按原始读数保存，统计值和F值也按原始读数计算。</source>
        <translation>%1 without calibration source: the readings of these units are not corrected; they are saved as read, and the statistics and F-values are computed from them as read.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>各采集器统一按第一台采集器%1的扫描间隔%2秒和扫描速率“%3”采集，%4自己的扫描设置在本次验证中不起作用。</source>
        <translation>Every unit scans at the interval of %2 s and the rate &quot;%3&quot; of the first unit %1; the scan settings of %4 do not apply to this validation.</translation>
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
        <source>确认退出程序？</source>
        <translation>Do you want to exit the program?</translation>
    </message>
    <message>
        <source>正在采集…，退出将终止采集。数据库拒绝写入，%1次扫描未能保存（首次：%2），退出时仍无法写入的将丢失。确认退出程序并终止采集？</source>
        <translation>Recording…; exiting ends the recording. The database refuses writes: %1 scans are not saved (first: %2), and those it still refuses at the exit will be lost. Exit the program and end the recording?</translation>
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
        <source>设备%1_%2：%3</source>
        <translation>Unit %1_%2: %3</translation>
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
        <source>工作目录的可用空间不足以保存本次采集的结束记录（可用%1，需要%2）：磁盘写满时，本次采集可能无法正常结束。请释放存储空间，或确保采集期间磁盘不会写满。</source>
        <translation>The working folder has too little free space to keep the end of this run (free %1, needed %2): if the disk fills up, this run may not end properly. Free up storage space, or make sure the disk does not fill up during the run.</translation>
    </message>
    <message>
        <source>未能为本次采集的结束记录预留存储空间（%1）：磁盘写满时，本次采集可能无法正常结束。</source>
        <translation>No storage space could be reserved for the end of this run (%1): if the disk fills up, this run may not end properly.</translation>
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
        <source>数据库拒绝写入</source>
        <translation>the database refused the write</translation>
    </message>
    <message>
        <source>采集结束记录未能写入数据库（%1）</source>
        <translation>The end-of-run records could not be written to the database (%1)</translation>
    </message>
    <message>
        <source>采集结束记录未能写入数据库（%1）：%2。
</source>
        <translation>The end-of-run records could not be written to the database (%1): %2.
</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>这些记录已另存于%1，下次启动时写入数据库；窗口打开期间每%2秒重试一次。</source>
        <translation>These records were saved in %1 and will be written to the database at the next start; while the window is open, writing is retried every %2 s.</translation>
    </message>
    <message>
        <source>这些记录已另存于工作目录，下次启动时写入数据库；窗口打开期间每%1秒重试一次。</source>
        <translation>They are kept in the working folder and written to the database at the next start; while this window is open, writing is retried every %1 s.</translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前释放存储空间；窗口打开期间每%1秒重试一次。</source>
        <translation>They could not be kept elsewhere: free some storage before closing this window; while it is open, writing is retried every %1 s.</translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前使存储位置恢复为可写入；窗口打开期间每%1秒重试一次。</source>
        <translation>These records could not be saved elsewhere: make the storage location writable again before closing the window; while the window is open, writing is retried every %1 s.</translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前恢复工作目录的写入权限；窗口打开期间每%1秒重试一次。</source>
        <translation>These records could not be saved elsewhere: restore the write permission of the working folder before closing the window; while the window is open, writing is retried every %1 s.</translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前排除上述故障；窗口打开期间每%1秒重试一次。</source>
        <translation>These records could not be saved elsewhere: clear the fault above before closing the window; while the window is open, writing is retried every %1 s.</translation>
    </message>
    <message>
        <source>是否仍要关闭窗口？</source>
        <translation>Close the window anyway?</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>采集结束记录未能写入数据库，也未能另存（%1）：%2。
这些记录将丢失，本次采集的终止时间为最后保存的扫描时间。</source>
        <translation>The end-of-run records could not be written to the database nor saved elsewhere (%1): %2.
These records will be lost; the run&apos;s end time stays the time of its last saved scan. </translation>
    </message>
    <message>
        <source>采集结束记录已写入数据库</source>
        <translation>The end-of-run records are written to the database</translation>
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
        <source>数据库写入失败，采集数据暂存内存：</source>
        <translation>Database write failed, scans kept in memory from: </translation>
    </message>
    <message>
        <source>数据库写入失败，迟到读数暂存内存：</source>
        <translation>Database write failed, late readings kept in memory from: </translation>
    </message>
    <message>
        <source>数据库恢复写入，补存%1次扫描</source>
        <translation>Database writable again, %1 held scans stored</translation>
    </message>
    <message>
        <source>数据库恢复写入</source>
        <translation>Database writable again</translation>
    </message>
    <message>
        <source>，补填%1次迟到读数</source>
        <translation>, %1 late readings filled in</translation>
    </message>
    <message>
        <source>正在备份数据库，扫描数据在备份后保存</source>
        <translation>The database is being backed up: the scans are stored when it is done</translation>
    </message>
    <message>
        <source>数据库写入失败：%1次扫描待保存，首次：%2</source>
        <translation>Database write failed: %1 scans waiting to be stored, first: %2</translation>
    </message>
    <message>
        <source>数据库写入失败</source>
        <translation>Database write failed</translation>
    </message>
    <message>
        <source>，%1次迟到读数待补填</source>
        <translation>, %1 late readings waiting to be filled in</translation>
    </message>
    <message>
        <source>数据库已恢复写入</source>
        <translation>Database writable again</translation>
    </message>
    <message>
        <source>；已丢弃%1次扫描</source>
        <translation>; %1 scans dropped</translation>
    </message>
    <message>
        <source>，%1次迟到读数</source>
        <translation>, %1 late readings</translation>
    </message>
    <message>
        <source>有%1次扫描未能保存到数据库，首次扫描时间：%2。</source>
        <translation>%1 scans could not be stored in the database; first scan time: %2.</translation>
    </message>
    <message>
        <source>其中%1次因暂存已满被丢弃。</source>
        <translation>%1 of them were dropped because the memory queue was full.</translation>
    </message>
    <message>
        <source>有%1次迟到读数未能补填到数据库。</source>
        <translation>%1 late readings could not be filled into the database.</translation>
    </message>
    <message>
        <source>采集数据未能保存到数据库：%1次扫描，%2 至 %3</source>
        <translation>Scans not saved to the database: %1 scans, %2 to %3</translation>
    </message>
    <message>
        <source>（其中%1次因暂存已满被丢弃）</source>
        <translation> (%1 of them dropped because the buffer was full)</translation>
    </message>
    <message>
        <source>%1次迟到读数未能补填到数据库</source>
        <translation>%1 late readings not filled into the database</translation>
    </message>
    <message>
        <source>退出软件，在线数据验证终止</source>
        <translation>Program exited, online validation ended</translation>
    </message>
</context>
<context>
    <name>ParametersSet</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>项目参数</source>
        <translation>Project Parameters</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>项目名称：</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>项目备注：</source>
        <translation>Remarks:</translation>
    </message>
    <message>
        <source>验证设备：</source>
        <translation>Device under validation:</translation>
    </message>
    <message>
        <source>灭菌类型：</source>
        <translation>Sterilisation type:</translation>
    </message>
    <message>
        <source>T0：</source>
        <translation>T0:</translation>
    </message>
    <message>
        <source>Z：</source>
        <translation>Z:</translation>
    </message>
    <message>
        <source>计算方式：</source>
        <translation>Calculation:</translation>
    </message>
    <message>
        <source>布点图：</source>
        <translation>Layout:</translation>
    </message>
    <message>
        <source>空</source>
        <translation>None</translation>
    </message>
    <message>
        <source>项目名称超长！</source>
        <translation>The project name is too long!</translation>
    </message>
    <message>
        <source>未设置验证设备信息！</source>
        <translation>No device under validation registered!</translation>
    </message>
    <message>
        <source>项目名称已存在！</source>
        <translation>Project name already exists!</translation>
    </message>
    <message>
        <source>项目名称与验前项目名称重复！</source>
        <translation>The project name is used by a prior calibration!</translation>
    </message>
    <message>
        <source>项目名称与验后项目名称重复！</source>
        <translation>The project name is used by a posterior calibration!</translation>
    </message>
    <message>
        <source>备注数据超长！</source>
        <translation>The remarks are too long!</translation>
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
        <source>无效</source>
        <translation>Invalid</translation>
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
    <message>
        <source>分钟</source>
        <translation>min</translation>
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
<context>
    <name>QCustomPlotL</name>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>另有%1条曲线</source>
        <translation>%1 more curves</translation>
    </message>
    <message>
        <source>（第%1组，共%2组：%3至%4）</source>
        <translation> (group %1 of %2: %3 to %4)</translation>
    </message>
</context>
<context>
    <name>RunWizard</name>
    <message>
        <source>T0须为%1至%2之间的数字（℃）！</source>
        <translation>T0 must be a number from %1 to %2 (℃)!</translation>
    </message>
    <message>
        <source>Z值须为大于0的数字！</source>
        <translation>Z must be a number above 0!</translation>
    </message>
    <message>
        <source>计算方式“%1”的温度须为%2至%3之间的数字（℃）！</source>
        <translation>The temperature of the calculation &quot;%1&quot; must be a number from %2 to %3 (℃)!</translation>
    </message>
    <message>
        <source>F值计算条件无效，未计算F值：</source>
        <translation>F-value settings invalid, no F-value computed: </translation>
    </message>
</context>
</TS>
