<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其他</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部手签</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>首尾手签</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电子签名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>管理员</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主管</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作员</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>稳定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前偏差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>后偏差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不合格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未校准</source>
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
        <source>串口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快速</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中速</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>慢速</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>默认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>铂电阻</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>热电偶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>热敏电阻</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>直流电压</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>交流电压</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>直流电流</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>交流电流</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电阻</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>频率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>湿度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压力</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内部补偿</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>外部补偿</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固定冷端</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>二线制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>三线制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>四线制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电压</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电流</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
