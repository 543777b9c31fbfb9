<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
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
        <source>报告管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询验证报告</source>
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
        <source>导出验证报告：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报表生成成功!</source>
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
        <source>数据导出中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据删除中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空</source>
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
        <source>打开文件</source>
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
        <source>灭菌参数设置错误!</source>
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
        <source>报告管理</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
