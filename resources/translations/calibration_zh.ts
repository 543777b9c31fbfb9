<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Calibration</name>
    <message>
        <source>校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前校准点：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备状态：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准温度值：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前温场温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定性最差通道：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最差稳定性：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偏差最大通道：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大偏差值：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准探头稳定性：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分钟</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>倒计时：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场稳定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>进度信息</source>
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
        <source>正在校准“%1”…，退出将终止校准并删除其%2条采样数据（已保存%3条，本轮采集中%4条）。确认退出程序并终止校准？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止将终止校准“%1”，并删除其%2条采样数据（已保存%3条，本轮采集中%4条）。确认停止？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中断退出将终止校准“%1”，并删除其%2条采样数据（已保存%3条，本轮%4条）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2，删除%3条采样数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出软件，校准终止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验后校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建验后校准：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建验前校准：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建用户:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备序号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备序列号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描间隔:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描速率:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通讯类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP地址或串口号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口号或波特率:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波特率:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>量程:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>线制:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准指标信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单次探头个数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点温度:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采样延迟:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头稳定指标:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准探头稳定:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头偏差指标:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校后偏差指标:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准时长:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准温度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以下通道在验前校准中没有系数，不能进行验后校准：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始校准：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动终止校准：%1，校准已保存，未删除采样数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动终止校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>异常终止：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存数据失败：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在校准中，请先结束！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集数据异常，校准中断！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重新校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>忽略继续</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中断退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准探头稳定性不合格，重新校准还是中断退出?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准探头稳定性不合格退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准探头稳定性不合格重新校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2，校准点%3℃，批次%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2，校准点%3℃，批次%4，%5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>忽略继续,重新校准还是中断退出?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校前指标不合格忽略继续</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校前指标不合格退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校前指标不合格重新校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:稳定指标不合格，</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:偏差指标不合格，</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验后校准成功：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前校准成功：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拟合系数异常的通道判为不合格：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准未完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场稳定判断中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前稳定等待中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验后数据采集中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前数据采集中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集数据与通道数不符，数据异常！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中断退出!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备打开失败,请重试!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请更换下一批次探头，更换好后点击确定按钮继续！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准结束，设备关闭连接！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationChPosteriori</name>
    <message>
        <source>通道确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全选</source>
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
    <message>
        <source>选中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未选择通道！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationChPrior</name>
    <message>
        <source>通道确认</source>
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
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不可校准</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationIndex</name>
    <message>
        <source>校准指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准顺序：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单次探头个数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采样延迟：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分钟</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启动降温点：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>℃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头稳定性指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>℃/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准探头稳定性：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头偏差指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准后偏差指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度点%1“%2”不是数字！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的整数！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的数字！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的整数（%4）！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1须为%2至%3之间的数字（%4）！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单次探头个数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采样延迟</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>启动降温点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头稳定性指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准探头稳定性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头偏差指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准后偏差指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升温</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>降温</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点数须为%1至%2之间的整数，已改为%3。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入项目名称!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>项目名称与验证项目名称重复！</source>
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
        <source>项目名称与残留校准数据重复！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备参数错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未找到前校准源!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准温度不能相同!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationIndexPosteriori</name>
    <message>
        <source>验后指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准数据源：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头偏差指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检索数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置参数必须大于0!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationInstruments</name>
    <message>
        <source>设备连接中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备打开失败,请重试!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备打开失败,请重试!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准打开失败,请重试!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置温场温度失败，请检查温场设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场连接失败，请检查温场设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场连接失败,请退出查看原因!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取温场稳定状态失败，请检查温场设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场连接失败,请退出检查问题!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道参数设置中...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道设置失败，请检查采集设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备连接失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道初始化失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准初始化错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取采集数据失败，请检查采集设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接采集设备失败，请检查采集设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取标准温度失败，请检查设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接温场设备失败，请检查温场设备！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接标准设备失败，请检查标准设备！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationReportPDF</name>
    <message>
        <source>验后校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前校准报告</source>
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
        <source>校准源项目:</source>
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
        <source>后校准设定点:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准设定点:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定性指标:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验证探头:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>温度标准:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偏差指标:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未校准验证探头:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准后验证探头:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表:</source>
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
        <source>采集设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1～%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未校准探头稳定性评估：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准变化：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头通道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头温度(℃)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大变化(℃)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未校准探头偏差评估：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大偏差：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大偏差通道：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头偏差(℃)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准结果-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>说明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校后温度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偏差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准不确定度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偏差汇总表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准温度类别</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准温度(℃)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点温度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准结果</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalibrationReportPage</name>
    <message>
        <source>查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出</source>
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
        <source>项目名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集设备序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描间隔</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温场设备序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度标准序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件名称</source>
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
        <source>使用的温场设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用的温度标准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相关参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准点温度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采样延迟：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>探头稳定指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准探头稳定：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>探头偏差指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校后偏差指标：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校准时长：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前校准名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道文件名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通道校准状态：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询验后报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询验前报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验后校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验前校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此用户无权限删除数据!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 请输入用户密码：</source>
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
        <source>删除验后校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验前校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径设置错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出验后校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出验前校准项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报表生成成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报表已保存为：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据异常，生成报表失败!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
