<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AboutUs</name>
    <message>
        <source>关于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度验证与探头校准系统</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>版本：V1.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本软件受著作权法保护，MERVO 保留所有权利。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>联系我们</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公司名称：MERVO 测控技术有限公司</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>客服电话：400-000-0000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>客服QQ：10000000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公司地址：科技园区创新路 1 号；</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>参数设置中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
