<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>Login</name>
    <message>
        <source>用户登录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>登录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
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
        <source>请输入用户名!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入密码!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户已过期!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户已被锁定!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请更新用户有效期,用户当前有效期为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码已过期，请及时更新!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码3次错误锁定用户：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码错误,连续3次密码错误用户将会锁定!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>答案错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码修改失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>忘记密码，重设用户密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码修改成功!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginNewPassword</name>
    <message>
        <source>设置新密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入新密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请再次输入新密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入新密码!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>两次输入的密码不一致!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginUser</name>
    <message>
        <source>用户验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入用户密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户验证密码错误退出软件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码错误,再输错</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次软件将会退出!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认退出程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁屏验证退出软件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入正确密码再退出!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
