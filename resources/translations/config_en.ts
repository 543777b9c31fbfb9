<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>DevicePage</name>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
</context>
<context>
    <name>DialogImage</name>
    <message>
        <source>布点图添加</source>
        <translation>Add layout</translation>
    </message>
    <message>
        <source>布点图名称</source>
        <translation>Layout name</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>名称不许为空!</source>
        <translation>The name must not be empty!</translation>
    </message>
    <message>
        <source>名称重复，添加失败!</source>
        <translation>The name already exists, adding failed!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Saved successfully!</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>布点图列表：</source>
        <translation>Layouts:</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>布点图：</source>
        <translation>Layout:</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>布点图名称</source>
        <translation>Layout name</translation>
    </message>
    <message>
        <source>布点图管理</source>
        <translation>Layout management</translation>
    </message>
    <message>
        <source>查看布点图：</source>
        <translation>Viewed layout: </translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>是否删除?</source>
        <translation> - delete?</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation>Failed to delete the data!</translation>
    </message>
    <message>
        <source>删除布点图：</source>
        <translation>Deleted layout: </translation>
    </message>
</context>
<context>
    <name>LayoutAdd</name>
    <message>
        <source>布点图添加</source>
        <translation>Add layout</translation>
    </message>
    <message>
        <source>布点图名称：</source>
        <translation>Layout name:</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>设备形状：</source>
        <translation>Shape:</translation>
    </message>
    <message>
        <source>分层数：</source>
        <translation>Layers:</translation>
    </message>
    <message>
        <source>第1层</source>
        <translation>Layer 1</translation>
    </message>
    <message>
        <source>第2层</source>
        <translation>Layer 2</translation>
    </message>
    <message>
        <source>第3层</source>
        <translation>Layer 3</translation>
    </message>
    <message>
        <source>第4层</source>
        <translation>Layer 4</translation>
    </message>
    <message>
        <source>第5层</source>
        <translation>Layer 5</translation>
    </message>
    <message>
        <source>第6层</source>
        <translation>Layer 6</translation>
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
        <source>正方体</source>
        <translation>Cube</translation>
    </message>
    <message>
        <source>圆柱体</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>打开图片</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>图片文件 (*.png *.jpg *.bmp)</source>
        <translation>Image Files (*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>空</source>
        <translation>None</translation>
    </message>
    <message>
        <source>名称不许为空!</source>
        <translation>The name must not be empty!</translation>
    </message>
    <message>
        <source>预览图截取失败，未保存!</source>
        <translation>Could not capture the preview; nothing was saved!</translation>
    </message>
    <message>
        <source>名称重复，添加失败!</source>
        <translation>The name already exists, adding failed!</translation>
    </message>
    <message>
        <source>布点图管理</source>
        <translation>Layout management</translation>
    </message>
    <message>
        <source>添加布点图：</source>
        <translation>Added layout: </translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Saved successfully!</translation>
    </message>
    <message>
        <source>打开图片失败！</source>
        <translation>Failed to open the picture!</translation>
    </message>
</context>
<context>
    <name>LayoutPlane</name>
    <message>
        <source>布点图添加</source>
        <translation>Add layout</translation>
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
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>请输入通道标签：</source>
        <translation>Enter the channel label:</translation>
    </message>
</context>
<context>
    <name>SetChannel</name>
    <message>
        <source>通道配置</source>
        <translation>Channel configuration</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>通道个数：</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>采集设备型号：</source>
        <translation>Device model:</translation>
    </message>
    <message>
        <source>模块配置：</source>
        <translation>Modules:</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>通道编号</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>通道标签</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>通道类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>通道功能</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>接线线制</source>
        <translation>Wiring</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>新建文件</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>删除文件</source>
        <translation>Delete file</translation>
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
        <source>查看通道文件：</source>
        <translation>Viewed channel file: </translation>
    </message>
    <message>
        <source>新建通道文件：</source>
        <translation>Created channel file: </translation>
    </message>
    <message>
        <source>请先选择需要删除的文件!</source>
        <translation>Please open the file to delete first!</translation>
    </message>
    <message>
        <source>删除文件失败!</source>
        <translation>Deleting the file failed!</translation>
    </message>
    <message>
        <source>采集设备%1正在使用该配置文件，不能删除!</source>
        <translation>The acquisition device %1 uses this configuration file; it cannot be deleted!</translation>
    </message>
    <message>
        <source>:是否删除?</source>
        <translation>: delete it?</translation>
    </message>
    <message>
        <source>删除通道文件：</source>
        <translation>Deleted channel file: </translation>
    </message>
</context>
<context>
    <name>SetChannelBatch</name>
    <message>
        <source>批量设置</source>
        <translation>Batch settings</translation>
    </message>
    <message>
        <source>通道类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>通道功能：</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>接线线制：</source>
        <translation>Wiring:</translation>
    </message>
    <message>
        <source>MX+B(M)：</source>
        <translation>MX+B(M):</translation>
    </message>
    <message>
        <source>MX+B(B)：</source>
        <translation>MX+B(B):</translation>
    </message>
    <message>
        <source>单位：</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>A/B0：</source>
        <translation>A/B0:</translation>
    </message>
    <message>
        <source>B/B1：</source>
        <translation>B/B1:</translation>
    </message>
    <message>
        <source>C/B2：</source>
        <translation>C/B2:</translation>
    </message>
    <message>
        <source>D/B3：</source>
        <translation>D/B3:</translation>
    </message>
    <message>
        <source>R0/C4：</source>
        <translation>R0/C4:</translation>
    </message>
    <message>
        <source>A4/C5：</source>
        <translation>A4/C5:</translation>
    </message>
    <message>
        <source>B4/C6：</source>
        <translation>B4/C6:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SetChannelDisplay</name>
    <message>
        <source>打开配置文件</source>
        <translation>Open configuration file</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>SetChannelNew</name>
    <message>
        <source>新建配置文件</source>
        <translation>New configuration file</translation>
    </message>
    <message>
        <source>基础信息</source>
        <translation>Basic information</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>通道个数：</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>采集设备型号：</source>
        <translation>Device model:</translation>
    </message>
    <message>
        <source>模块配置：</source>
        <translation>Modules:</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>补偿设置</source>
        <translation>Compensation</translation>
    </message>
    <message>
        <source>补偿方式：</source>
        <translation>Compensation:</translation>
    </message>
    <message>
        <source>冷端温度：</source>
        <translation>Cold junction:</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>通道类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>接线线制：</source>
        <translation>Wiring:</translation>
    </message>
    <message>
        <source>通道功能：</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>A/B0：</source>
        <translation>A/B0:</translation>
    </message>
    <message>
        <source>B/B1：</source>
        <translation>B/B1:</translation>
    </message>
    <message>
        <source>C/B2：</source>
        <translation>C/B2:</translation>
    </message>
    <message>
        <source>D/B3：</source>
        <translation>D/B3:</translation>
    </message>
    <message>
        <source>R0：</source>
        <translation>R0:</translation>
    </message>
    <message>
        <source>A4：</source>
        <translation>A4:</translation>
    </message>
    <message>
        <source>B4：</source>
        <translation>B4:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>请先输入文件名称!</source>
        <translation>Please enter a file name first!</translation>
    </message>
    <message>
        <source>文件名称不能含有逗号!</source>
        <translation>The file name cannot contain a comma!</translation>
    </message>
    <message>
        <source>通道名称已存在!</source>
        <translation>The configuration name exists already!</translation>
    </message>
    <message>
        <source>通道数不能为0!</source>
        <translation>The channel count cannot be 0!</translation>
    </message>
    <message>
        <source>模块配置不能为空!</source>
        <translation>Select at least one module!</translation>
    </message>
    <message>
        <source>补偿方式设置错误!</source>
        <translation>The compensation setting is wrong!</translation>
    </message>
    <message>
        <source>超过最大通道数!</source>
        <translation>Exceeds the maximum number of channels!</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>可用的通道编号少于通道个数!</source>
        <translation>Fewer channel numbers are available than the channel count!</translation>
    </message>
</context>
<context>
    <name>SetChannelRange</name>
    <message>
        <source>添加配置文件</source>
        <translation>Add configuration file</translation>
    </message>
    <message>
        <source>通道配置</source>
        <translation>Channel configuration</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>采集设备型号：</source>
        <translation>Device model:</translation>
    </message>
    <message>
        <source>通道个数：</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>批量设置</source>
        <translation>Batch settings</translation>
    </message>
    <message>
        <source>参数导入</source>
        <translation>Import parameters</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>新建文件</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>通道编号不能重复！</source>
        <translation>Channel numbers must not repeat!</translation>
    </message>
    <message>
        <source>通道编号需要递增！</source>
        <translation>Channel numbers must increase!</translation>
    </message>
    <message>
        <source>第%1行含有逗号，请删除！</source>
        <translation>Row %1 contains a comma, please remove it!</translation>
    </message>
    <message>
        <source>第%1行的Mx+B不是数字！</source>
        <translation>Mx+B of row %1 is not a number!</translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation>Adding the data failed!</translation>
    </message>
    <message>
        <source>第%1行的%2不是数字！</source>
        <translation>%2 of row %1 is not a number!</translation>
    </message>
    <message>
        <source>通道设置错误！</source>
        <translation>The channel settings are wrong!</translation>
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
        <source>选中</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>通道编号</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>通道标签</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>通道类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>通道功能</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>接线线制</source>
        <translation>Wiring</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>配置文件 (*.ini)</source>
        <translation>Config Files (*.ini)</translation>
    </message>
    <message>
        <source>%1的所有热电偶通道按第一通道的分度号测量；新通道默认为%2型（列表第一项）。请在“通道功能”中选所接热电偶的分度号（可全选后批量设置）。</source>
        <translation>The %1 measures every thermocouple channel with the first channel&apos;s type; new channels start as type %2 (the first in the list). Choose the type of the connected thermocouples under &quot;Range&quot; (select all, then batch settings).</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <source>请先选择通道！</source>
        <translation>Please select channels first!</translation>
    </message>
    <message>
        <source>系数文件中没有可导入的系数！</source>
        <translation>The coefficient file holds no coefficients to import!</translation>
    </message>
    <message>
        <source>添加成功！</source>
        <translation>Added successfully!</translation>
    </message>
</context>
<context>
    <name>SetCollection</name>
    <message>
        <source>设备列表</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>连接状态</source>
        <translation>Link state</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>扫描间隔</source>
        <translation>Scan interval</translation>
    </message>
    <message>
        <source>扫描速率</source>
        <translation>Scan rate</translation>
    </message>
    <message>
        <source>配置文件</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>通讯类型</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>IP地址/串口</source>
        <translation>IP/Port</translation>
    </message>
    <message>
        <source>端口/波特率</source>
        <translation>Port/Baud rate</translation>
    </message>
    <message>
        <source>采集设备设置</source>
        <translation>Acquisition device settings</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial number:</translation>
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
        <source>采集速率：</source>
        <translation>Scan rate:</translation>
    </message>
    <message>
        <source>通讯方式：</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>通道选择：</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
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
        <source>设备测试成功！</source>
        <translation>Device test passed!</translation>
    </message>
    <message>
        <source>查看采集设备信息</source>
        <translation>Viewed acquisition devices</translation>
    </message>
    <message>
        <source>采集设备</source>
        <translation>Acquisition device</translation>
    </message>
    <message>
        <source>串口号：</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <source>%1：通讯连接为:%2，扫描间隔为:%3</source>
        <translation>%1: link %2, scan interval %3</translation>
    </message>
    <message>
        <source>%1：修改扫描间隔为:%2（原为:%3）</source>
        <translation>%1: scan interval changed to %2 (was %3)</translation>
    </message>
    <message>
        <source>%1：修改扫描速率为:%2（原为:%3）</source>
        <translation>%1: scan rate changed to %2 (was %3)</translation>
    </message>
    <message>
        <source>%1：修改通讯连接为:%2（原为:%3）</source>
        <translation>%1: link changed to %2 (was %3)</translation>
    </message>
    <message>
        <source>%1：修改配置文件为:%2（原为:%3）</source>
        <translation>%1: configuration changed to %2 (was %3)</translation>
    </message>
    <message>
        <source>请先输入序列号！</source>
        <translation>Please enter the serial number first!</translation>
    </message>
    <message>
        <source>采集间隔必须大于0！</source>
        <translation>The scan interval must be greater than 0!</translation>
    </message>
    <message>
        <source>请先选择配置文件！</source>
        <translation>Please select a configuration first!</translation>
    </message>
    <message>
        <source>%1:该序列号已登记为%2设备，不能保存为%3设备！如需更换型号，请先删除该设备。</source>
        <translation>%1: this serial number is registered as model %2 and cannot be saved as model %3! To change the model, delete the unit first.</translation>
    </message>
    <message>
        <source>%1:该序列号已登记为%2设备，与所选型号%3不符，不能保存！请核对序列号，或选择%2型号。</source>
        <translation>%1: this serial number is registered for a %2 unit and does not match the chosen model %3; not saved! Check the serial number, or choose the model %2.</translation>
    </message>
    <message>
        <source>:该序列号已登记，是否替换已登记的设备?</source>
        <translation>: this serial number is already registered. Replace the registered device?</translation>
    </message>
    <message>
        <source>序列号不能含有逗号！</source>
        <translation>The serial number cannot contain a comma!</translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation>Saving the data failed!</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Added </translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modified </translation>
    </message>
    <message>
        <source>通道：</source>
        <translation> channels: </translation>
    </message>
    <message>
        <source>%1现为未连接：保存的通讯参数或序列号未经测试通过</source>
        <translation>%1 is now not connected: the saved link or serial number has not passed a test</translation>
    </message>
    <message>
        <source>数据保存成功！</source>
        <translation>Data saved!</translation>
    </message>
    <message>
        <source>%1已作为新设备添加，与已登记的%2使用同一通讯连接（%3），%2仍在设备列表中。</source>
        <translation>%1 was added as a new unit on the same link (%3) as the registered %2; %2 stays in the device list.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>保存的序列号%1不是测试通过的设备（序列号%2），现为未连接：须测试通过并保存后，数据验证和校准才能使用该设备。</source>
        <translation>The saved serial number %1 is not that of the unit that passed the test (serial number %2), and the unit is now not connected: test it and save it before a run or a calibration can use it.</translation>
    </message>
    <message>
        <source>该设备的通讯参数或扫描速率已更改，但未经测试通过，现为未连接：须重新测试通过并保存后，数据验证和校准才能使用该设备。</source>
        <translation>The unit&apos;s link or scan rate was changed without a passed test and the unit is now not connected: test it again and save it before a run or a calibration can use it.</translation>
    </message>
    <message>
        <source>请先选择需要删除的文件！</source>
        <translation>Please select the device to delete first!</translation>
    </message>
    <message>
        <source>:是否删除?</source>
        <translation>: delete it?</translation>
    </message>
    <message>
        <source>删除数据失败！</source>
        <translation>Deleting the data failed!</translation>
    </message>
    <message>
        <source>删除采集设备：</source>
        <translation>Deleted acquisition device: </translation>
    </message>
    <message>
        <source>设备连接失败！</source>
        <translation>Connecting the device failed!</translation>
    </message>
    <message>
        <source>获取序列号失败！</source>
        <translation>Reading the serial number failed!</translation>
    </message>
    <message>
        <source>同步设备时间失败！</source>
        <translation>Setting the device clock failed!</translation>
    </message>
    <message>
        <source>通道设置失败,请退出重试!</source>
        <translation>Setting up the channels failed, please close and try again!</translation>
    </message>
    <message>
        <source>连接信息错误！</source>
        <translation>The connection settings are wrong!</translation>
    </message>
    <message>
        <source>测试采集设备通讯连接：%1，通过，序列号%2</source>
        <translation>Acquisition device connection test: %1, passed, serial number %2</translation>
    </message>
    <message>
        <source>测试采集设备通讯连接：%1，未通过：%2</source>
        <translation>Acquisition device connection test: %1, failed: %2</translation>
    </message>
    <message>
        <source>%1现为未连接：其通讯连接上的设备序列号为%2</source>
        <translation>%1 is now not connected: the unit on its link has serial number %2</translation>
    </message>
    <message>
        <source>%1现为未连接：在其通讯连接上的测试未通过</source>
        <translation>%1 is now not connected: the test on its link failed</translation>
    </message>
    <message>
        <source>%1现为已连接：在其保存的通讯连接上测试通过</source>
        <translation>%1 is now connected: the test on its saved link passed</translation>
    </message>
    <message>
        <source>%1现为未连接：在其保存的通讯连接上测试通过后，数据验证和校准才能再使用该设备。</source>
        <translation>%1 is now not connected: validation and calibration can use the unit again once a test on its saved link passes.</translation>
    </message>
</context>
<context>
    <name>SetCriteria</name>
    <message>
        <source>温度标准</source>
        <translation>Reference thermometer</translation>
    </message>
    <message>
        <source>类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>量程:</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>序列号:</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>线制:</source>
        <translation>Wiring:</translation>
    </message>
    <message>
        <source>端口号:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>波特率:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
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
        <source>系数%1“%2”不是数字，已恢复为%3。</source>
        <translation>Coefficient %1 &quot;%2&quot; is no number; it is back to %3.</translation>
    </message>
    <message>
        <source>修改温度标准为：</source>
        <translation>Reference thermometer changed to: </translation>
    </message>
    <message>
        <source>查看温度标准信息</source>
        <translation>Viewed the reference thermometer</translation>
    </message>
    <message>
        <source>蓝牙名：</source>
        <translation>Bluetooth name:</translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>连接失败!</source>
        <translation>Connection failed!</translation>
    </message>
    <message>
        <source>测试成功!</source>
        <translation>Test passed!</translation>
    </message>
    <message>
        <source>测试温度标准连接</source>
        <translation>Tested the reference thermometer link</translation>
    </message>
</context>
<context>
    <name>SetField</name>
    <message>
        <source>温场设置</source>
        <translation>Temperature source settings</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>端口号：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>启动设定温度点：</source>
        <translation>Use set point:</translation>
    </message>
    <message>
        <source>稳定指标：</source>
        <translation>Stability:</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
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
        <source>%1“%2”不是数字，已恢复为%3。</source>
        <translation>%1 &quot;%2&quot; is not a number; restored to %3.</translation>
    </message>
    <message>
        <source>温场设备</source>
        <translation>Temperature source</translation>
    </message>
    <message>
        <source>修改温场设备为：</source>
        <translation>Temperature source changed to: </translation>
    </message>
    <message>
        <source>启用温度设定点功能</source>
        <translation>Set point function switched on</translation>
    </message>
    <message>
        <source>取消温度设定点功能</source>
        <translation>Set point function switched off</translation>
    </message>
    <message>
        <source>设定温度点</source>
        <translation>Set point</translation>
    </message>
    <message>
        <source>稳定指标（℃）</source>
        <translation>Stability criterion (℃)</translation>
    </message>
    <message>
        <source>稳定指标（分钟）</source>
        <translation>Stability criterion (minutes)</translation>
    </message>
    <message>
        <source>查看温场设备信息</source>
        <translation>Viewed the temperature source</translation>
    </message>
    <message>
        <source>连接失败!</source>
        <translation>Connection failed!</translation>
    </message>
    <message>
        <source>测试成功!</source>
        <translation>Test passed!</translation>
    </message>
    <message>
        <source>测试温场设备连接</source>
        <translation>Tested the temperature source link</translation>
    </message>
</context>
<context>
    <name>SetVerifyDevice</name>
    <message>
        <source>设备列表</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>设备设置</source>
        <translation>Device settings</translation>
    </message>
    <message>
        <source>设备名称：</source>
        <translation>Device name:</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>出厂编号：</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>制造单位：</source>
        <translation>Manufacturer:</translation>
    </message>
    <message>
        <source>失效日期：</source>
        <translation>Expiry date:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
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
        <source>验证设备</source>
        <translation>Devices under validation</translation>
    </message>
    <message>
        <source>查看验证设备信息</source>
        <translation>Viewed the devices under validation</translation>
    </message>
    <message>
        <source>请先输入设备名称!</source>
        <translation>Please enter the device name first!</translation>
    </message>
    <message>
        <source>请先输入设备型号!</source>
        <translation>Please enter the model first!</translation>
    </message>
    <message>
        <source>请先输入序列号!</source>
        <translation>Please enter the serial number first!</translation>
    </message>
    <message>
        <source>请先输入制造单位!</source>
        <translation>Please enter the manufacturer first!</translation>
    </message>
    <message>
        <source>请先输入失效日期!</source>
        <translation>Please enter the expiry date first!</translation>
    </message>
    <message>
        <source>失效日期“%1”无效，请按“%2”或“%3”的样式输入!</source>
        <translation>The expiry date &quot;%1&quot; is not valid: type it as &quot;%2&quot; or &quot;%3&quot;!</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>出厂编号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>制造单位</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>失效日期</source>
        <translation>Expiry date</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>更新验证设备：</source>
        <translation>Updated device under validation: </translation>
    </message>
    <message>
        <source>序列号已存在!</source>
        <translation>The serial number already exists!</translation>
    </message>
    <message>
        <source>添加验证设备：</source>
        <translation>Added device under validation: </translation>
    </message>
    <message>
        <source>数据保存成功！</source>
        <translation>Data saved successfully!</translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation>Failed to save the data!</translation>
    </message>
    <message>
        <source>请先选择需要删除的文件!</source>
        <translation>Please choose what to delete first!</translation>
    </message>
    <message>
        <source>是否删除</source>
        <translation>Delete </translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation>Failed to delete the data!</translation>
    </message>
    <message>
        <source>删除验证设备：</source>
        <translation>Deleted device under validation: </translation>
    </message>
</context>
</TS>
