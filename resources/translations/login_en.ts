<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Login</name>
    <message>
        <source>用户登录</source>
        <translation>User Login</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Forgot password</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <source>请输入用户名!</source>
        <translation>Please enter the user name!</translation>
    </message>
    <message>
        <source>请输入密码!</source>
        <translation>Please enter the password!</translation>
    </message>
    <message>
        <source>用户名错误!</source>
        <translation>Wrong user name!</translation>
    </message>
    <message>
        <source>用户已过期!</source>
        <translation>The user has expired!</translation>
    </message>
    <message>
        <source>用户已被锁定!</source>
        <translation>The user is locked!</translation>
    </message>
    <message>
        <source>请更新用户有效期,用户当前有效期为：</source>
        <translation>Please renew the user's validity. The user is currently valid until: </translation>
    </message>
    <message>
        <source>密码已过期，请及时更新!</source>
        <translation>The password has expired, please change it soon!</translation>
    </message>
    <message>
        <source>密码3次错误锁定用户：</source>
        <translation>User locked after 3 wrong passwords: </translation>
    </message>
    <message>
        <source>密码错误,连续3次密码错误用户将会锁定!</source>
        <translation>Wrong password. The user will be locked after 3 wrong passwords in a row!</translation>
    </message>
    <message>
        <source>密码为：</source>
        <translation>The password is: </translation>
    </message>
    <message>
        <source>答案错误!</source>
        <translation>Wrong answer!</translation>
    </message>
    <message>
        <source>密码修改失败!</source>
        <translation>Changing the password failed!</translation>
    </message>
    <message>
        <source>忘记密码，重设用户密码：</source>
        <translation>Forgotten password, password reset for user: </translation>
    </message>
    <message>
        <source>密码修改成功!</source>
        <translation>The password has been changed!</translation>
    </message>
</context>
<context>
    <name>LoginNewPassword</name>
    <message>
        <source>设置新密码</source>
        <translation>Set New Password</translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>请输入新密码</source>
        <translation>Enter the new password</translation>
    </message>
    <message>
        <source>确认密码：</source>
        <translation>Confirm password:</translation>
    </message>
    <message>
        <source>请再次输入新密码</source>
        <translation>Enter the new password again</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>请输入新密码!</source>
        <translation>Please enter the new password!</translation>
    </message>
    <message>
        <source>两次输入的密码不一致!</source>
        <translation>The two passwords do not match!</translation>
    </message>
</context>
<context>
    <name>LoginUser</name>
    <message>
        <source>用户验证</source>
        <translation>User Verification</translation>
    </message>
    <message>
        <source>请输入用户密码：</source>
        <translation>Please enter the user's password:</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>请输入密码：</source>
        <translation>, please enter your password:</translation>
    </message>
    <message>
        <source>用户退出</source>
        <translation>User exit</translation>
    </message>
    <message>
        <source>用户验证密码错误退出软件</source>
        <translation>Program closed after wrong passwords at user verification</translation>
    </message>
    <message>
        <source>密码错误,再输错</source>
        <translation>Wrong password. After </translation>
    </message>
    <message>
        <source>次软件将会退出!</source>
        <translation> more wrong entries the program will exit!</translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation>Exit Program</translation>
    </message>
    <message>
        <source>确认退出程序</source>
        <translation>Do you want to exit the program?</translation>
    </message>
    <message>
        <source>锁屏验证退出软件</source>
        <translation>Program closed from the screen lock</translation>
    </message>
    <message>
        <source>请输入正确密码再退出!</source>
        <translation>Please enter the correct password before leaving!</translation>
    </message>
</context>
</TS>