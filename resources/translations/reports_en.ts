<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ReportExportChecks</name>
    <message>
        <source>，可用%1</source>
        <translation>, %1 free</translation>
    </message>
    <message>
        <source>，需要%1以上</source>
        <translation>, more than %1 needed</translation>
    </message>
    <message>
        <source>，需要%1</source>
        <translation>, %1 needed</translation>
    </message>
    <message>
        <source>生成报表失败!</source>
        <translation>Report generation failed!</translation>
    </message>
    <message>
        <source>报表未能保存到：%1（%2）</source>
        <translation>The report could not be saved to: %1 (%2)</translation>
    </message>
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
    <message>
        <source>文件名过长（%1字节），此保存位置的文件名最多%2字节!</source>
        <translation>File name too long (%1 bytes): this save location takes names of at most %2 bytes!</translation>
    </message>
    <message>
        <source>保存位置无法写入：%1（%2）</source>
        <translation>The save location cannot be written: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>ReportPassword</name>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>请输入用户密码：</source>
        <translation>Enter the user&apos;s password:</translation>
    </message>
</context>
<context>
    <name>ReportStatistics</name>
    <message>
        <source>最小平均</source>
        <translation>Lowest mean </translation>
    </message>
    <message>
        <source>及通道</source>
        <translation> and channel</translation>
    </message>
    <message>
        <source>最大平均</source>
        <translation>Highest mean </translation>
    </message>
    <message>
        <source>最大的最大值及通道</source>
        <translation>Highest maximum and channel</translation>
    </message>
    <message>
        <source>最小的最小值及通道</source>
        <translation>Lowest minimum and channel</translation>
    </message>
    <message>
        <source>全均值</source>
        <translation>Overall mean</translation>
    </message>
    <message>
        <source>最大的最大值与全均值之差</source>
        <translation>Highest maximum minus overall mean</translation>
    </message>
    <message>
        <source>最大平均值与全均值之差</source>
        <translation>Highest mean minus overall mean</translation>
    </message>
    <message>
        <source>全均值与最小的最小值之差</source>
        <translation>Overall mean minus lowest minimum</translation>
    </message>
    <message>
        <source>全均值与最小平均值之差</source>
        <translation>Overall mean minus lowest mean</translation>
    </message>
</context>
<context>
    <name>SegmentChecks</name>
    <message>
        <source>备注信息不能为空!</source>
        <translation>The remark must not be empty!</translation>
    </message>
    <message>
        <source>开始时间小于开始采集时间!</source>
        <translation>The start is before the start of the acquisition!</translation>
    </message>
    <message>
        <source>结束时间大于结束采集时间!</source>
        <translation>The end is after the end of the acquisition!</translation>
    </message>
    <message>
        <source>分段时间错误!</source>
        <translation>The segment times are out of order!</translation>
    </message>
</context>
<context>
    <name>VerificationReport</name>
    <message>
        <source>验证报告</source>
        <translation>Verification report</translation>
    </message>
    <message>
        <source>项目列表</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>项目信息</source>
        <translation>Project information</translation>
    </message>
    <message>
        <source>报告设置</source>
        <translation>Report settings</translation>
    </message>
    <message>
        <source>报表生成</source>
        <translation>Generate report</translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation>Trend chart</translation>
    </message>
    <message>
        <source>时间设置：</source>
        <translation>Time range:</translation>
    </message>
    <message>
        <source>设定</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>左轴设置：</source>
        <translation>Left axis:</translation>
    </message>
    <message>
        <source>右轴设置：</source>
        <translation>Right axis:</translation>
    </message>
    <message>
        <source>时间轴-标注线设置：</source>
        <translation>Time marker:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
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
        <source>双击项目（或右键“查看项目”）打开该项目；打开前可勾选要显示和导出的通道。</source>
        <translation>Double-click a project (or right-click it and choose View project) to open it; tick the channels to show and export before opening.</translation>
    </message>
    <message>
        <source>报告管理</source>
        <translation>Report management</translation>
    </message>
    <message>
        <source>查询验证报告</source>
        <translation>Searched verification reports</translation>
    </message>
    <message>
        <source>数据加载中，请稍等...</source>
        <translation>Loading data, please wait...</translation>
    </message>
    <message>
        <source>当前项目没有采集的数据!</source>
        <translation>The project has no recorded data!</translation>
    </message>
    <message>
        <source>查看验证报告：</source>
        <translation>Viewed verification report: </translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation>Project name:</translation>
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
        <translation>Acquisition devices used</translation>
    </message>
    <message>
        <source>型号：</source>
        <translation>Model: </translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial number: </translation>
    </message>
    <message>
        <source>通讯方式：</source>
        <translation>Link: </translation>
    </message>
    <message>
        <source>IP地址/串口号：</source>
        <translation>IP/COM: </translation>
    </message>
    <message>
        <source>端口号/波特率：</source>
        <translation>Port/baud rate: </translation>
    </message>
    <message>
        <source>扫描间隔：</source>
        <translation>Scan interval: </translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>扫描速率：</source>
        <translation>Scan rate: </translation>
    </message>
    <message>
        <source>通道文件名：</source>
        <translation>Channel configuration: </translation>
    </message>
    <message>
        <source>通道数量：</source>
        <translation>Channels: </translation>
    </message>
    <message>
        <source>相关参数</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>校准数据源：</source>
        <translation>Calibration source: </translation>
    </message>
    <message>
        <source>项目备注：</source>
        <translation>Remarks: </translation>
    </message>
    <message>
        <source>灭菌类型：</source>
        <translation>Sterilisation type: </translation>
    </message>
    <message>
        <source>标准灭菌温度T0：</source>
        <translation>Reference temperature T0:</translation>
    </message>
    <message>
        <source>Z值：</source>
        <translation>Z value: </translation>
    </message>
    <message>
        <source>灭菌计算方式：</source>
        <translation>F-value calculation: </translation>
    </message>
    <message>
        <source>数据采集开始时间：</source>
        <translation>Acquisition start: </translation>
    </message>
    <message>
        <source>数据采集终止时间：</source>
        <translation>Acquisition end: </translation>
    </message>
    <message>
        <source>通道编号：</source>
        <translation>Channel numbers: </translation>
    </message>
    <message>
        <source>通道单位：</source>
        <translation>Channel units: </translation>
    </message>
    <message>
        <source>此用户无权限删除数据!</source>
        <translation>This user has no right to delete data!</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>请先选择需要删除的项目!</source>
        <translation>Please check the project to delete first!</translation>
    </message>
    <message>
        <source>数据删除中，请稍等...</source>
        <translation>Deleting the data, please wait...</translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation>Deleting the data failed!</translation>
    </message>
    <message>
        <source>删除验证报告：</source>
        <translation>Deleted verification report: </translation>
    </message>
    <message>
        <source>备注信息不能为空!</source>
        <translation>The remark must not be empty!</translation>
    </message>
    <message>
        <source>备注信息数超限!</source>
        <translation>The remark is too long!</translation>
    </message>
    <message>
        <source>添加标注线超量!</source>
        <translation>Too many markers!</translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能!</source>
        <translation>The current user has no right to use this function!</translation>
    </message>
    <message>
        <source>数据导出中，请稍等...</source>
        <translation>Exporting the data, please wait...</translation>
    </message>
    <message>
        <source>数据异常，生成报表失败!</source>
        <translation>Data error, the report could not be generated!</translation>
    </message>
    <message>
        <source>报表数据超出表格行数上限，请增大打印间隔!</source>
        <translation>The report has more rows than a sheet can hold; choose a longer print interval!</translation>
    </message>
    <message>
        <source>报表数据量过大，生成需要较长时间，是否继续？</source>
        <translation>The report is very large and will take a long time. Continue?</translation>
    </message>
    <message>
        <source>导出验证报告：</source>
        <translation>Exported verification report: </translation>
    </message>
    <message>
        <source>报表生成成功!</source>
        <translation>The report was generated!</translation>
    </message>
</context>
<context>
    <name>VerificationReportExcel</name>
    <message>
        <source>首页</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation>Project:</translation>
    </message>
    <message>
        <source>项目备注:</source>
        <translation>Remarks:</translation>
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
        <source>报告概述:</source>
        <translation>Overview:</translation>
    </message>
    <message>
        <source>缺失扫描：%1次</source>
        <translation>Missing scans: %1</translation>
    </message>
    <message>
        <source>灭菌参数:</source>
        <translation>Sterilisation parameters:</translation>
    </message>
    <message>
        <source>灭菌类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>标准灭菌温度T0:</source>
        <translation>Reference temperature T0:</translation>
    </message>
    <message>
        <source>Z值:</source>
        <translation>Z value:</translation>
    </message>
    <message>
        <source>灭菌计算方式:</source>
        <translation>Calculation:</translation>
    </message>
    <message>
        <source>校准数据源:</source>
        <translation>Calibration sources:</translation>
    </message>
    <message>
        <source>验证报告</source>
        <translation>Verification report</translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>设备列表:</source>
        <translation>Devices:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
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
        <translation>Channel configuration</translation>
    </message>
    <message>
        <source>通道个数</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>核验人:</source>
        <translation>Verifier:</translation>
    </message>
    <message>
        <source>审核人:</source>
        <translation>Reviewer:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>布点图:</source>
        <translation>Layout: </translation>
    </message>
    <message>
        <source>趋势图:</source>
        <translation>Trend chart:</translation>
    </message>
    <message>
        <source>工作数据表</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>横向分析表</source>
        <translation> horizontal analysis</translation>
    </message>
    <message>
        <source>竖向分析表</source>
        <translation> vertical analysis</translation>
    </message>
    <message>
        <source>F值表</source>
        <translation>F-values</translation>
    </message>
    <message>
        <source>F值横向分析表</source>
        <translation>F-value horizontal analysis</translation>
    </message>
    <message>
        <source>F值竖向分析表</source>
        <translation>F-value vertical analysis</translation>
    </message>
    <message>
        <source>    开始</source>
        <translation>    start</translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>    结束</source>
        <translation>    end</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>Max. </translation>
    </message>
    <message>
        <source>通道</source>
        <translation> channel</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>Min. </translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean </translation>
    </message>
    <message>
        <source>最大-平均</source>
        <translation>Max. - mean</translation>
    </message>
    <message>
        <source>平均-最小</source>
        <translation>Mean - min.</translation>
    </message>
    <message>
        <source>最大-最小</source>
        <translation>Max. - min.</translation>
    </message>
    <message>
        <source>标准偏差</source>
        <translation>Standard deviation</translation>
    </message>
</context>
<context>
    <name>VerificationReportExport</name>
    <message>
        <source>报表生成</source>
        <translation>Generate report</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>功能表页：</source>
        <translation>Tables:</translation>
    </message>
    <message>
        <source>数据表</source>
        <translation>Data table</translation>
    </message>
    <message>
        <source>温度横向分析表</source>
        <translation>Temperature horizontal analysis</translation>
    </message>
    <message>
        <source>温度竖向分析表</source>
        <translation>Temperature vertical analysis</translation>
    </message>
    <message>
        <source>湿度横向分析表</source>
        <translation>Humidity horizontal analysis</translation>
    </message>
    <message>
        <source>湿度竖向分析表</source>
        <translation>Humidity vertical analysis</translation>
    </message>
    <message>
        <source>F值表</source>
        <translation>F-value table</translation>
    </message>
    <message>
        <source>F值横向分析表</source>
        <translation>F-value horizontal analysis</translation>
    </message>
    <message>
        <source>F值竖向统计表</source>
        <translation>F-value vertical analysis</translation>
    </message>
    <message>
        <source>灭菌类型：</source>
        <translation>Sterilisation type: </translation>
    </message>
    <message>
        <source>干热灭菌FH</source>
        <translation>Dry heat sterilisation FH</translation>
    </message>
    <message>
        <source>湿热灭菌F0</source>
        <translation>Moist heat sterilisation F0</translation>
    </message>
    <message>
        <source>巴氏灭菌A0</source>
        <translation>Pasteurisation A0</translation>
    </message>
    <message>
        <source>冻干验证</source>
        <translation>Freeze drying validation</translation>
    </message>
    <message>
        <source>标准灭菌温度T0：</source>
        <translation>Reference temperature T0:</translation>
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
        <source>整个验证周期</source>
        <translation>Whole validation period</translation>
    </message>
    <message>
        <source>最高温度&gt;xx</source>
        <translation>Maximum temperature&gt;xx</translation>
    </message>
    <message>
        <source>最低温度&gt;xx</source>
        <translation>Minimum temperature&gt;xx</translation>
    </message>
    <message>
        <source>平均温度&gt;xx</source>
        <translation>Mean temperature&gt;xx</translation>
    </message>
    <message>
        <source>导出格式:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>多段统计</source>
        <translation>Segments</translation>
    </message>
    <message>
        <source>统计段数：</source>
        <translation>Segments:</translation>
    </message>
    <message>
        <source>打印间隔：</source>
        <translation>Print interval:</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>时间段：</source>
        <translation>Segment:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>时间段1</source>
        <translation>Segment 1</translation>
    </message>
    <message>
        <source>时间段2</source>
        <translation>Segment 2</translation>
    </message>
    <message>
        <source>时间段3</source>
        <translation>Segment 3</translation>
    </message>
    <message>
        <source>时间段4</source>
        <translation>Segment 4</translation>
    </message>
    <message>
        <source>时间段5</source>
        <translation>Segment 5</translation>
    </message>
    <message>
        <source>时间段6</source>
        <translation>Segment 6</translation>
    </message>
    <message>
        <source>温度横向多段统计</source>
        <translation>Temperature horizontal segments</translation>
    </message>
    <message>
        <source>温度竖向多段统计</source>
        <translation>Temperature vertical segments</translation>
    </message>
    <message>
        <source>湿度横向多段统计</source>
        <translation>Humidity horizontal segments</translation>
    </message>
    <message>
        <source>湿度竖向多段统计</source>
        <translation>Humidity vertical segments</translation>
    </message>
    <message>
        <source>F值多段统计</source>
        <translation>F-value segments</translation>
    </message>
    <message>
        <source>保存路径：</source>
        <translation>Save to:</translation>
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
        <source>横向分析表</source>
        <translation> horizontal analysis</translation>
    </message>
    <message>
        <source>竖向分析表</source>
        <translation> vertical analysis</translation>
    </message>
    <message>
        <source>横向多段统计</source>
        <translation> horizontal segments</translation>
    </message>
    <message>
        <source>竖向多段统计</source>
        <translation> vertical segments</translation>
    </message>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation>PDF Files (*.pdf)</translation>
    </message>
    <message>
        <source>Excel文件 (*.xlsx)</source>
        <translation>Excel Files (*.xlsx)</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>路径设置错误!</source>
        <translation>The file name is wrong!</translation>
    </message>
    <message>
        <source>采集间隔设置错误!</source>
        <translation>The print interval is wrong!</translation>
    </message>
    <message>
        <source>灭菌参数设置错误：</source>
        <translation>Sterilisation settings wrong: </translation>
    </message>
</context>
<context>
    <name>VerificationReportFSegmentClass</name>
    <message>
        <source>分段设置</source>
        <translation>Segments</translation>
    </message>
    <message>
        <source>多段统计</source>
        <translation>Segments</translation>
    </message>
    <message>
        <source>统计段数：</source>
        <translation>Segments:</translation>
    </message>
    <message>
        <source>时间段：</source>
        <translation>Segment:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>时间段1</source>
        <translation>Segment 1</translation>
    </message>
    <message>
        <source>时间段2</source>
        <translation>Segment 2</translation>
    </message>
    <message>
        <source>时间段3</source>
        <translation>Segment 3</translation>
    </message>
    <message>
        <source>时间段4</source>
        <translation>Segment 4</translation>
    </message>
    <message>
        <source>时间段5</source>
        <translation>Segment 5</translation>
    </message>
    <message>
        <source>时间段6</source>
        <translation>Segment 6</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>VerificationReportMain</name>
    <message>
        <source>缺少1次扫描：%1</source>
        <translation>1 scan missing: %1</translation>
    </message>
    <message>
        <source>缺少%1次扫描：%2 至 %3</source>
        <translation>%1 scans missing: %2 to %3</translation>
    </message>
    <message>
        <source>设备%1_%2</source>
        <translation>Unit %1_%2</translation>
    </message>
    <message>
        <source>缺失读数：0次</source>
        <translation>Missing readings: 0</translation>
    </message>
    <message>
        <source>%1至%2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>共%1段，%2</source>
        <translation>%1 runs, %2</translation>
    </message>
    <message>
        <source>%1 %2次（%3）</source>
        <translation>%1 %2 (%3)</translation>
    </message>
    <message>
        <source>缺失读数：</source>
        <translation>Missing readings: </translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>*：该时刻有通道读数缺失，统计值不含缺失读数</source>
        <translation>*: a channel&apos;s reading is missing at this time; the statistics leave it out</translation>
    </message>
    <message>
        <source>数据表</source>
        <translation>Data table</translation>
    </message>
    <message>
        <source>横向表</source>
        <translation> horizontal analysis</translation>
    </message>
    <message>
        <source>竖向表</source>
        <translation> vertical analysis</translation>
    </message>
    <message>
        <source>F值表</source>
        <translation>F-value table</translation>
    </message>
    <message>
        <source>F值横向表</source>
        <translation>F-value horizontal analysis</translation>
    </message>
    <message>
        <source>F值竖向表</source>
        <translation>F-value vertical analysis</translation>
    </message>
    <message>
        <source>*：该段有通道读数缺失，F值不含缺失读数的时间</source>
        <translation>*: readings of channels are missing in this segment; the F-values leave out the time of the missing readings</translation>
    </message>
    <message>
        <source>F值</source>
        <translation>F-value</translation>
    </message>
</context>
<context>
    <name>VerificationReportPDF</name>
    <message>
        <source>验证报告</source>
        <translation>Verification report</translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation>Printed: </translation>
    </message>
    <message>
        <source>核验人:</source>
        <translation>Verifier: </translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>审核人:</source>
        <translation>Reviewer: </translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation>Project: </translation>
    </message>
    <message>
        <source>项目备注:</source>
        <translation>Remarks: </translation>
    </message>
    <message>
        <source>项目创建人:</source>
        <translation>Created by: </translation>
    </message>
    <message>
        <source>项目时间:</source>
        <translation>Created at: </translation>
    </message>
    <message>
        <source>报告概述:</source>
        <translation>Overview:</translation>
    </message>
    <message>
        <source>缺失扫描：%1次</source>
        <translation>Missing scans: %1</translation>
    </message>
    <message>
        <source>灭菌参数:</source>
        <translation>Sterilisation parameters:</translation>
    </message>
    <message>
        <source>灭菌类型:</source>
        <translation>Type: </translation>
    </message>
    <message>
        <source>标准灭菌温度T0:</source>
        <translation>Reference temperature T0: </translation>
    </message>
    <message>
        <source>Z值:</source>
        <translation>Z value: </translation>
    </message>
    <message>
        <source>灭菌计算方式:</source>
        <translation>Calculation: </translation>
    </message>
    <message>
        <source>校准数据源:</source>
        <translation>Calibration sources:</translation>
    </message>
    <message>
        <source>首页（续）</source>
        <translation>Home page (continued)</translation>
    </message>
    <message>
        <source>设备列表:</source>
        <translation>Devices:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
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
        <translation>Channel configuration</translation>
    </message>
    <message>
        <source>通道个数</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>布点图:</source>
        <translation>Layout: </translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation>Start: </translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation>End: </translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>工作数据表</source>
        <translation>Data table</translation>
    </message>
    <message>
        <source>    开始</source>
        <translation>    start</translation>
    </message>
    <message>
        <source>    结束</source>
        <translation>    end</translation>
    </message>
    <message>
        <source>F值表</source>
        <translation>F-value table</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>Max. </translation>
    </message>
    <message>
        <source>通道</source>
        <translation> channel</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>Min. </translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean </translation>
    </message>
    <message>
        <source>最大-平均</source>
        <translation>Max. - mean</translation>
    </message>
    <message>
        <source>平均-最小</source>
        <translation>Mean - min.</translation>
    </message>
    <message>
        <source>最大-最小</source>
        <translation>Max. - min.</translation>
    </message>
    <message>
        <source>标准偏差</source>
        <translation>Standard deviation</translation>
    </message>
    <message>
        <source>横向分析表</source>
        <translation> horizontal analysis</translation>
    </message>
    <message>
        <source>平均值排序：</source>
        <translation>By mean: </translation>
    </message>
    <message>
        <source>竖向分析表</source>
        <translation> vertical analysis</translation>
    </message>
    <message>
        <source>F值横向分析表</source>
        <translation>F-value horizontal analysis</translation>
    </message>
    <message>
        <source>F值竖向分析表</source>
        <translation>F-value vertical analysis</translation>
    </message>
</context>
<context>
    <name>VerificationReportSegment</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>VerificationReportSet</name>
    <message>
        <source>报表设置</source>
        <translation>Report settings</translation>
    </message>
    <message>
        <source>电子签名</source>
        <translation>Electronic signature</translation>
    </message>
    <message>
        <source>校准报告是否启用</source>
        <translation>Use for calibration reports</translation>
    </message>
    <message>
        <source>签名方式：</source>
        <translation>Signature:</translation>
    </message>
    <message>
        <source>验证人：</source>
        <translation>Verifier:</translation>
    </message>
    <message>
        <source>审核人：</source>
        <translation>Reviewer:</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Print settings</translation>
    </message>
    <message>
        <source>打印时间</source>
        <translation>Print time</translation>
    </message>
    <message>
        <source>徽标显示</source>
        <translation>Show logo</translation>
    </message>
    <message>
        <source>验证设备</source>
        <translation>Device under validation</translation>
    </message>
    <message>
        <source>设置签名方式：</source>
        <translation>Set signature mode: </translation>
    </message>
    <message>
        <source>设置验证人：</source>
        <translation>Set verifier: </translation>
    </message>
    <message>
        <source>设置核验人：</source>
        <translation>Set reviewer: </translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>设置失败！</source>
        <translation>Setting failed!</translation>
    </message>
    <message>
        <source>报告管理</source>
        <translation>Report management</translation>
    </message>
</context>
</TS>
