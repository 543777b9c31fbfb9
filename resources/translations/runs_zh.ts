<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AcquisitionLoop</name>
    <message>
        <source>设备%1通讯异常，请关闭设备重试！</source>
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
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动恢复采集：设备%1，未采集%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯异常后继续采集：设备%1，未采集%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯异常后终止采集：设备%1，未采集%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未采集的扫描：设备%1，%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，另缺失扫描%1次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备应答晚于扫描时限，读数未计入：设备%1，%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1扫描慢于采集间隔，未及时应答的扫描留空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序延迟，未按时采集：%1至%2，共%3次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1通讯异常，等待设备恢复...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1通讯异常，正在重新连接...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>等待设备%1应答...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始等待中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>；</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1通讯异常，未采集%2次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1通讯异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersChannel</name>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道配置</source>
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
        <source>下一步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否启用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准源的通道少于通道配置，缺少的通道按未校准处理：</source>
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
        <source>请选择项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未选择通道！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:未选择通道！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:通道单位最多为两类！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建数据验证项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择灭菌方式为：</source>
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
        <source>记录时间</source>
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
        <source>设备%1的记录为%2至%3，未覆盖所选时间%4至%5！
请选择其他记录、修改时间或重新下载。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存中，请稍等...</source>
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
        <source>采集数据保存失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存失败！</source>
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
        <source>数据保存成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其中%1个读数为过载或不是数字，已按记录原样保存！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集数据不匹配，未能保存数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备%1的记录首行为%2，末行为%3。</source>
        <translation type="unfinished"></translation>
    </message>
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
        <source>已被其他程序修改：第%1行的时间“%2”不是记录的时间格式“%3”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已被其他程序修改：第%1行的读数“%2”不是记录的数字格式“%3”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已被其他程序修改：第%1行与它的校验值不符</source>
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
        <source>不是文本文件（含有二进制数据）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是%1的记录：第1行不是它的表头</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是%1的记录，不是%2的记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>或</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>的表头中没有所选的通道%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1行的读数“%2”不是一个数（含有逗号）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，未能保存数据！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存中，请稍候！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存中，请稍等...</source>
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
        <source>未检测到通道！</source>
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
</context>
<context>
    <name>ParametersMode</name>
    <message>
        <source>验证参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证方式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目信息1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准源1：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目信息2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准源2：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目信息3：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器3：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准源3：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器4：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准源4：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集开始时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>记录</source>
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
        <source>空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”不是完整有效的时间，时间未改。请按“%2”或“%3”的样式输入。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始采集时间大于结束采集时间！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未选择采集器！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集器不能相同！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前设备不支持脱机采集！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目信息未设置！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称相同！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证设备相同！</source>
        <translation type="unfinished"></translation>
    </message>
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
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>各采集器统一按第一台采集器%1的扫描间隔%2秒和扫描速率“%3”采集，%4自己的扫描设置在本次验证中不起作用。</source>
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
        <source>确认退出程序？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在采集…，退出将终止采集。数据库拒绝写入，%1次扫描未能保存（首次：%2），退出时仍无法写入的将丢失。确认退出程序并终止采集？</source>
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
        <source>设备%1_%2：%3</source>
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
        <source>工作目录的可用空间不足以保存本次采集的结束记录（可用%1，需要%2）：磁盘写满时，本次采集可能无法正常结束。请释放存储空间，或确保采集期间磁盘不会写满。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未能为本次采集的结束记录预留存储空间（%1）：磁盘写满时，本次采集可能无法正常结束。</source>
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
        <source>数据库拒绝写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束记录未能写入数据库（%1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束记录未能写入数据库（%1）：%2。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>；</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录已另存于%1，下次启动时写入数据库；窗口打开期间每%2秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录已另存于工作目录，下次启动时写入数据库；窗口打开期间每%1秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前释放存储空间；窗口打开期间每%1秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前使存储位置恢复为可写入；窗口打开期间每%1秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前恢复工作目录的写入权限；窗口打开期间每%1秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些记录未能另存：请在关闭窗口前排除上述故障；窗口打开期间每%1秒重试一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否仍要关闭窗口？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束记录未能写入数据库，也未能另存（%1）：%2。
这些记录将丢失，本次采集的终止时间为最后保存的扫描时间。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束记录已写入数据库</source>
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
        <source>数据库写入失败，迟到读数暂存内存：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库恢复写入，补存%1次扫描</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库恢复写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，补填%1次迟到读数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在备份数据库，扫描数据在备份后保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库写入失败：%1次扫描待保存，首次：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库写入失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，%1次迟到读数待补填</source>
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
        <source>，%1次迟到读数</source>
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
        <source>有%1次迟到读数未能补填到数据库。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集数据未能保存到数据库：%1次扫描，%2 至 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（其中%1次因暂存已满被丢弃）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1次迟到读数未能补填到数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出软件，在线数据验证终止</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersSet</name>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灭菌类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T0：</source>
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
        <source>布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称超长！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未设置验证设备信息！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称已存在！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称与验前项目名称重复！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称与验后项目名称重复！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注数据超长！</source>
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
        <source>无效</source>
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
    <message>
        <source>分钟</source>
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
<context>
    <name>QCustomPlotL</name>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另有%1条曲线</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（第%1组，共%2组：%3至%4）</source>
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
</TS>
