<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>AuditReport</name>
    <message>
        <source>审计报告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作说明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印时间：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemSet</name>
    <message>
        <source>备份设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份周期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份路径：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公司名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>语言：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据精度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁屏时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分钟</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否启用密码验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库文件 (*.db3)</source>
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
        <source>进入系统设置界面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁屏时间不能为0！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置失败：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改公司名称为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改语言为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改精度为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改锁屏时间为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改用户验证是否启用为:启用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改用户验证是否启用为:不启用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份周期不能为0！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份路径不存在！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动数据备份开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动数据备份关</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改备份路径：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择备份路径！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份失败：路径不存在！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据备份中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份失败：%1所在的磁盘（%2）空间不足，可用%3兆字节，需要%4兆字节。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本分钟的备份文件已存在：%1，请一分钟后再备份。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动备份数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备份成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用备份%1恢复数据库？
备份时间：%2。恢复后，%2之后记录的全部内容（验证数据、校准、用户、设置和审计日志）都将被替换，不再在数据库中。当前数据库会先保存为安全副本。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在检查备份文件，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是当前软件数据库！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库识别失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据恢复中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复数据库：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复成功！程序将关闭，请重新启动。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
        <source>用户管理</source>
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
<context>
    <name>ViewLog</name>
    <message>
        <source>起始日期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结束日期：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作人：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日志管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看审计文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作人</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日志中共有%1条符合条件的记录，仅显示最新的%2条。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查询日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载审计文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
