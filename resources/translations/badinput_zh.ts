<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>CalibrationReportPage</name>
    <message>
        <source>路径设置错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报表已保存为：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>设备%1下载的记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1的记录文件“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1没有下载的记录，请先选中该设备的记录并下载数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取（不是文件、没有读取权限或已不存在）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是空的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编码不对：须为单字节编码的文本，不能是双字节编码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已损坏：第%1行不是数据行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已损坏：第%1行比表头多出%2列</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，未能保存数据！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersMode</name>
    <message>
        <source>每个项目须验证各自的设备：请点“项目信息%1”的“设置”，为它选择另一台验证设备。尚未登记的设备可在“设备管理 → 验证设备”页面添加；关闭本窗口后再打开，已填写的内容仍在。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1未选择校准源：这些采集器的读数不经校准修正，按原始读数保存，统计值和F值也按原始读数计算。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>各采集器统一按第一台采集器%1的扫描间隔%2秒和扫描速率“%3”采集，%4自己的扫描设置在本次验证中不起作用。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersStatistics</name>
    <message>
        <source>无效</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportExportChecks</name>
    <message>
        <source>请先选择报表的保存位置和文件名!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报表格式为%1，文件名须以%2结尾!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存位置不存在：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunWizard</name>
    <message>
        <source>T0须为%1至%2之间的数字（℃）！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z值须为大于0的数字！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>计算方式“%1”的温度须为%2至%3之间的数字（℃）！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值计算条件无效，未计算F值：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetCriteria</name>
    <message>
        <source>系数%1“%2”不是数字，已恢复为%3。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetVerifyDevice</name>
    <message>
        <source>请先输入到期时间!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>到期时间“%1”无效，请按“%2”或“%3”的样式输入!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportExport</name>
    <message>
        <source>灭菌参数设置错误：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
