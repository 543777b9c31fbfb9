<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>UserAdd</name>
    <message>
        <source>当前用户没有权限使用该功能！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户有效期小于当前时间！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入正确的参数！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>签名重复!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加数据成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加用户：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserModify</name>
    <message>
        <source>用户修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不修改请留空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改用户密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改用户权限为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改用户状态为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改电子签名为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入正确的参数！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据修改成功!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserQuery</name>
    <message>
        <source>用户名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注册时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>失效时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公司名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统语言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>精度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁屏时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建通道文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除通道文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存采集设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除采集设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存验证设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验证设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验后校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验前校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验后校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载验前校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载验后校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验前校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验后校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出格式-PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出格式-Excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看审计日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载审计日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看用户信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户查询：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前用户没有权限使用该功能！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能删除用户本身!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能删除默认用户!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选中用户!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否删除选中的用户?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据库失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除用户：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改用户：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserRecordForm</name>
    <message>
        <source>用户信息</source>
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
        <source>问题：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>答案：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户状态：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>权限：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有效期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>签名：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码更新周期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>详细权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公司名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>语言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>精度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁屏时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建通道文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除通道文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存采集设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除采集设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存验证设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验证设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验前校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>验后校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验前校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验后校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载验前校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载验后校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验证报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验前校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验后校准报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出格式-PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出格式-Excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>审计管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看审计日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载审计日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户密码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户权限：</source>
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
        <source>你的小学老师名字是？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>你最喜欢的颜色是？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>你的家乡是哪里？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
