<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Login</name>
    <message>
        <source>忘记密码，答案错误：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MERVO_Temp</name>
    <message>
        <source>设备连接测试中，请等待测试结束后再退出程序！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
