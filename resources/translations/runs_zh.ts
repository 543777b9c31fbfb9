<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>开始等待中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯异常，采集终止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>写通道数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取通道数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1返回%2个数据，与%3个通道不符！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯异常，请关闭设备重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>等待设备%1应答...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersChart</name>
    <message>
        <source>实时数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersDisconnection</name>
    <message>
        <source>离线下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备操作进行中，请稍候！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件下载中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备连接失败,请重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取文件名失败,请重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备下载完成！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选中文件！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载失败，请重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>写文件失败，请重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备下载不完整，请重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>脱机导入验证数据：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未检测到通道！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集数据不匹配，未能保存数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集数据保存失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>记录时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1的记录为%2至%3，未覆盖所选时间%4至%5！
请选择其他记录、修改时间或重新下载。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>数据导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名：</source>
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
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件导入验证数据：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未检测到通道！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集数据不匹配，未能保存数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集数据保存失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其中%1个读数不是数字，已按记录原样保存！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存中，请稍候！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersOnLine</name>
    <message>
        <source>数据验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>消息：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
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
        <source>项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备连接失败,请退出重试！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道设置失败,请退出重试!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取通道数据失败,请退出重试!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道验证失败，请退出！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在线数据验证开始：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在线验证数据获取失败：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据个数与通道数不符，已丢弃：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>继续</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否保存采集数据？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提前终止采集。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在线数据验证手动终止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否终止项目？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>终止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在采集中，请先结束！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库写入失败，采集数据暂存内存：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库恢复写入，补存%1次扫描</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库写入失败：%1次扫描待保存，首次：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库已恢复写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>；已丢弃%1次扫描</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有%1次扫描未能保存到数据库，首次扫描时间：%2。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其中%1次因暂存已满被丢弃。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出软件，在线数据验证终止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯异常后继续采集：设备%1，未采集%2至%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯异常后终止采集：设备%1，未采集%2至%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersStatistics</name>
    <message>
        <source>统计</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大值通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小值通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平均值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大-最小</source>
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
        <source>标准差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersTemp</name>
    <message>
        <source>通道确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不正常</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
