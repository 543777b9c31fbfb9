<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CalibrationReportPage</name>
    <message>
        <source>路径设置错误!</source>
        <translation>The file name is not valid!</translation>
    </message>
    <message>
        <source>报表已保存为：%1</source>
        <translation>The report was saved as: %1</translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>设备%1下载的记录</source>
        <translation>The recording downloaded from device %1 </translation>
    </message>
    <message>
        <source>设备%1的记录文件“%2”</source>
        <translation>The recording file "%2" of device %1 </translation>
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
        <source>已损坏：第%1行不是数据行</source>
        <translation>is damaged: line %1 is no row of the recording</translation>
    </message>
    <message>
        <source>已损坏：第%1行比表头多出%2列</source>
        <translation>is damaged: line %1 has %2 columns more than the heading</translation>
    </message>
    <message>
        <source>，未能保存数据！</source>
        <translation>; nothing was saved!</translation>
    </message>
</context>
<context>
    <name>ParametersMode</name>
    <message>
        <source>每个项目须验证各自的设备：请点“项目信息%1”的“设置”，为它选择另一台验证设备。尚未登记的设备可在“设备管理 → 验证设备”页面添加；关闭本窗口后再打开，已填写的内容仍在。</source>
        <translation>Each project validates a device of its own: click "Set" of "Project %1" and choose another device under validation for it. A device not yet registered can be added on "Device management → Verified devices"; when this window is closed and opened again, everything typed is still there.</translation>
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
        <source>各采集器统一按第一台采集器%1的扫描间隔%2秒和扫描速率“%3”采集，%4自己的扫描设置在本次验证中不起作用。</source>
        <translation>Every unit scans at the interval of %2 s and the rate "%3" of the first unit %1; the scan settings of %4 do not apply to this validation.</translation>
    </message>
</context>
<context>
    <name>ParametersStatistics</name>
    <message>
        <source>无效</source>
        <translation>Invalid</translation>
    </message>
</context>
<context>
    <name>ReportExportChecks</name>
    <message>
        <source>请先选择报表的保存位置和文件名!</source>
        <translation>Choose the folder and the file name of the report first!</translation>
    </message>
    <message>
        <source>报表格式为%1，文件名须以%2结尾!</source>
        <translation>The report format is %1: the file name must end with %2!</translation>
    </message>
    <message>
        <source>保存位置不存在：%1</source>
        <translation>The folder does not exist: %1</translation>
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
        <translation>The temperature of the calculation "%1" must be a number from %2 to %3 (℃)!</translation>
    </message>
    <message>
        <source>F值计算条件无效，未计算F值：</source>
        <translation>F-value settings invalid, no F-value computed: </translation>
    </message>
</context>
<context>
    <name>SetCriteria</name>
    <message>
        <source>系数%1“%2”不是数字，已恢复为%3。</source>
        <translation>Coefficient %1 "%2" is no number; it is back to %3.</translation>
    </message>
</context>
<context>
    <name>SetVerifyDevice</name>
    <message>
        <source>请先输入到期时间!</source>
        <translation>Enter the expiry time first!</translation>
    </message>
    <message>
        <source>到期时间“%1”无效，请按“%2”或“%3”的样式输入!</source>
        <translation>The expiry time "%1" is not valid: type it as "%2" or "%3"!</translation>
    </message>
</context>
<context>
    <name>VerificationReportExport</name>
    <message>
        <source>灭菌参数设置错误：</source>
        <translation>Sterilisation settings wrong: </translation>
    </message>
</context>
</TS>
