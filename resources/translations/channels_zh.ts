<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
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
        <source>:是否删除?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除文件失败!</source>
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
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可用的通道编号少于通道个数!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入文件名称!</source>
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
        <source>取消全选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择通道！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加成功！</source>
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
        <source>通道设置错误！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
