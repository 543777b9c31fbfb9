<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>BackupHold</name>
    <message>
        <source>正在备份数据库，请稍候…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExitHooks</name>
    <message>
        <source>正在取消数据库备份，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderCheck</name>
    <message>
        <source>没有写入权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>存储位置只读</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>存储空间已满</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1千字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1兆字节</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
        <source>密码错误,连续3次密码错误用户将会锁定!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码3次错误锁定用户：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>忘记密码，答案错误：</source>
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
        <source>正在采集…，退出将终止采集。确认退出程序并终止采集？</source>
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
        <source>用户验证密码错误退出软件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户退出</source>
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
<context>
    <name>QDialog</name>
    <message>
        <source>温度验证与探头校准系统</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数设置中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
<context>
    <name>RunMode</name>
    <message>
        <source>在线</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>脱机</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunReserve</name>
    <message>
        <source>无法打开：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件为空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件头不符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容不完整或已损坏（校验不符）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容不完整或已损坏，第%1字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未写明数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无采集结束记录</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestedUnits</name>
    <message>
        <source>每次启动程序后，采集设备须在“设备管理 → 采集设备”页面测试通过并保存，才会供数据验证和校准选用。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>数据验证</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复的数据库中采集未结束：设备%1，未采集%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序异常退出前未恢复采集：设备%1，未采集%2至%3，共%4次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复的数据库中采集未结束：设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序异常退出前设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束时未能写入（%1）：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复的数据库中采集未结束，无采集结束记录：%1，最后保存的扫描：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集未正常结束，采集结束记录丢失：%1，最后保存的扫描：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，另缺失扫描%1次</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修正项目终止时间：%1，%2 → %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束记录文件无法读取（%1）：%2，已改名为%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采集结束记录文件无法读取（%1）：%2，未能改名</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
