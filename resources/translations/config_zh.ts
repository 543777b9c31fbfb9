<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>DevicePage</name>
    <message>
        <source>已连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未连接</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogImage</name>
    <message>
        <source>布点图添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称不许为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称重复，添加失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>布点图列表：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否删除?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除布点图：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayoutAdd</name>
    <message>
        <source>布点图添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备形状：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分层数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第1层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第2层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第3层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第4层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第5层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第6层</source>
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
        <source>正方体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>圆柱体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称不许为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>预览图截取失败，未保存!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称重复，添加失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开图片失败！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayoutPlane</name>
    <message>
        <source>布点图添加</source>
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
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>标签</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入通道标签：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetChannel</name>
    <message>
        <source>通道配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模块配置：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道标签</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道功能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接线线制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除文件</source>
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
        <source>查看通道文件：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建通道文件：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择需要删除的文件!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除文件失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备%1正在使用该配置文件，不能删除!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:是否删除?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除通道文件：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetChannelBatch</name>
    <message>
        <source>批量设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道功能：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接线线制：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MX+B(M)：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MX+B(B)：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单位：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A/B0：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B/B1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C/B2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D/B3：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R0/C4：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A4/C5：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B4/C6：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetChannelDisplay</name>
    <message>
        <source>打开配置文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetChannelNew</name>
    <message>
        <source>新建配置文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基础信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模块配置：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>补偿设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>补偿方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>冷端温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>℃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接线线制：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道功能：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A/B0：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B/B1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C/B2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D/B3：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R0：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A4：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B4：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入文件名称!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名称不能含有逗号!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道名称已存在!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道数不能为0!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模块配置不能为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>补偿方式设置错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超过最大通道数!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可用的通道编号少于通道个数!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetChannelRange</name>
    <message>
        <source>添加配置文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批量设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道编号不能重复！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道编号需要递增！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1行含有逗号，请删除！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1行的Mx+B不是数字！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1行的%2不是数字！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道设置错误！</source>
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
        <source>选中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道标签</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道功能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接线线制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置文件 (*.ini)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1的所有热电偶通道按第一通道的分度号测量；新通道默认为%2型（列表第一项）。请在“通道功能”中选所接热电偶的分度号（可全选后批量设置）。</source>
        <translation>%1的所有热电偶通道按第一通道的分度号测量；新通道默认为%2型（列表第一项）。请在“通道功能”中选所接热电偶的分度号（可全选后批量设置）。</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择通道！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系数文件中没有可导入的系数！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加成功！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetCollection</name>
    <message>
        <source>设备列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描间隔</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描速率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP地址/串口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口/波特率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号：</source>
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
        <source>采集速率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道选择：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已连接</source>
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
        <source>设备测试成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看采集设备信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：通讯连接为:%2，扫描间隔为:%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：修改扫描间隔为:%2（原为:%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：修改扫描速率为:%2（原为:%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：修改通讯连接为:%2（原为:%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：修改配置文件为:%2（原为:%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入序列号！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集间隔必须大于0！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择配置文件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:该序列号已登记为%2设备，不能保存为%3设备！如需更换型号，请先删除该设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:该序列号已登记为%2设备，与所选型号%3不符，不能保存！请核对序列号，或选择%2型号。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:该序列号已登记，是否替换已登记的设备?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号不能含有逗号！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1现为未连接：保存的通讯参数或序列号未经测试通过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1已作为新设备添加，与已登记的%2使用同一通讯连接（%3），%2仍在设备列表中。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存的序列号%1不是测试通过的设备（序列号%2），现为未连接：须测试通过并保存后，数据验证和校准才能使用该设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该设备的通讯参数或扫描速率已更改，但未经测试通过，现为未连接：须重新测试通过并保存后，数据验证和校准才能使用该设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择需要删除的文件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:是否删除?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除采集设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备连接失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取序列号失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步设备时间失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道设置失败,请退出重试!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接信息错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试采集设备通讯连接：%1，通过，序列号%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试采集设备通讯连接：%1，未通过：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1现为未连接：其通讯连接上的设备序列号为%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1现为未连接：在其通讯连接上的测试未通过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1现为已连接：在其保存的通讯连接上测试通过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1现为未连接：在其保存的通讯连接上测试通过后，数据验证和校准才能再使用该设备。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetCriteria</name>
    <message>
        <source>温度标准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>量程:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>线制:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波特率:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试</source>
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
        <source>系数%1“%2”不是数字，已恢复为%3。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改温度标准为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看温度标准信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蓝牙名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试温度标准连接</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetField</name>
    <message>
        <source>温场设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启动设定温度点：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分钟</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试</source>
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
        <source>%1“%2”不是数字，已恢复为%3。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改温场设备为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启用温度设定点功能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消温度设定点功能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设定温度点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定指标（℃）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定指标（分钟）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看温场设备信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试温场设备连接</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetVerifyDevice</name>
    <message>
        <source>设备列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出厂编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制造单位：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>失效日期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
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
        <source>验证设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验证设备信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入设备名称!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入设备型号!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入序列号!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入制造单位!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入失效日期!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>失效日期“%1”无效，请按“%2”或“%3”的样式输入!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出厂编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制造单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>失效日期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新验证设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号已存在!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加验证设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择需要删除的文件!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验证设备：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
