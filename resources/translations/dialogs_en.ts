<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AboutUs</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>温度验证与探头校准系统</source>
        <translation>Thermal Validation and Probe Calibration System</translation>
    </message>
    <message>
        <source>版本：V1.1</source>
        <translation>Version: V1.1</translation>
    </message>
    <message>
        <source>本软件受著作权法保护，MERVO 保留所有权利。</source>
        <translation>This software is protected by copyright law. MERVO reserves all rights.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>Version: </translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>联系我们</source>
        <translation>Contact Us</translation>
    </message>
    <message>
        <source>公司名称：MERVO 测控技术有限公司</source>
        <translation>Company: MERVO Measurement and Control Technology Co., Ltd.</translation>
    </message>
    <message>
        <source>客服电话：400-000-0000</source>
        <translation>Service hotline: 400-000-0000</translation>
    </message>
    <message>
        <source>客服QQ：10000000</source>
        <translation>Service QQ: 10000000</translation>
    </message>
    <message>
        <source>公司地址：科技园区创新路 1 号；</source>
        <translation>Address: No. 1 Innovation Road, Science Park;</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>参数设置中，请稍等...</source>
        <translation>Setting parameters, please wait...</translation>
    </message>
</context>
</TS>