<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>ReportExportChecks</name>
    <message>
        <source>，可用%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，需要%1以上</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，需要%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>生成报表失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报表未能保存到：%1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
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
    <message>
        <source>文件名过长（%1字节），此保存位置的文件名最多%2字节!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存位置无法写入：%1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportPassword</name>
    <message>
        <source>密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入用户密码：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportStatistics</name>
    <message>
        <source>最小平均</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>及通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大平均</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大的最大值及通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小的最小值及通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全均值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大的最大值与全均值之差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大平均值与全均值之差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全均值与最小的最小值之差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全均值与最小平均值之差</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SegmentChecks</name>
    <message>
        <source>备注信息不能为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始时间小于开始采集时间!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束时间大于结束采集时间!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分段时间错误!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReport</name>
    <message>
        <source>验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报表生成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间设置：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左轴设置：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右轴设置：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间轴-标注线设置：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双击项目（或右键“查看项目”）打开该项目；打开前可勾选要显示和导出的通道。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据加载中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前项目没有采集的数据!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验证报告：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建人:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用的采集设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP地址/串口号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口号/波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描间隔：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描速率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道数量：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相关参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准数据源：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准灭菌温度T0：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z值：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌计算方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据采集开始时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据采集终止时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道单位：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此用户无权限删除数据!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择需要删除的项目!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据删除中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验证报告：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注信息不能为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注信息数超限!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加标注线超量!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据导出中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据异常，生成报表失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报表数据超出表格行数上限，请增大打印间隔!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报表数据量过大，生成需要较长时间，是否继续？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出验证报告：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报表生成成功!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportExcel</name>
    <message>
        <source>首页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目备注:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目创建人:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告概述:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺失扫描：%1次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌参数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准灭菌温度T0:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z值:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌计算方式:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准数据源:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道个数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>核验人:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审核人:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>趋势图:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工作数据表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>竖向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值横向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值竖向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大-平均</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均-最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大-最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准偏差</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportExport</name>
    <message>
        <source>报表生成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>功能表页：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度横向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度竖向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>湿度横向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>湿度竖向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值横向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值竖向统计表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>干热灭菌FH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>湿热灭菌F0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>巴氏灭菌A0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冻干验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准灭菌温度T0：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>计算方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>整个验证周期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最高温度&gt;xx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最低温度&gt;xx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均温度&gt;xx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出格式:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>多段统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>统计段数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印间隔：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度横向多段统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度竖向多段统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>湿度横向多段统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>湿度竖向多段统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值多段统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存路径：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>竖向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横向多段统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>竖向多段统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel文件 (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径设置错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集间隔设置错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌参数设置错误：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportFSegmentClass</name>
    <message>
        <source>分段设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>多段统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>统计段数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间段6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportMain</name>
    <message>
        <source>缺少1次扫描：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺少%1次扫描：%2 至 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1_%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺失读数：0次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1至%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>共%1段，%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2次（%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺失读数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>；</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*：该时刻有通道读数缺失，统计值不含缺失读数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横向表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>竖向表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值横向表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值竖向表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*：该段有通道读数缺失，F值不含缺失读数的时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportPDF</name>
    <message>
        <source>验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>核验人:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审核人:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目备注:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目创建人:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告概述:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺失扫描：%1次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌参数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准灭菌温度T0:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z值:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌计算方式:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准数据源:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>首页（续）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道个数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工作数据表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大-平均</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均-最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大-最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准偏差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均值排序：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>竖向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值横向分析表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值竖向分析表</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportSegment</name>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportSet</name>
    <message>
        <source>报表设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电子签名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准报告是否启用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>签名方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证人：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审核人：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>徽标显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置签名方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置验证人：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置核验人：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告管理</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
