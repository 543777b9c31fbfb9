<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>BackupHold</name>
    <message>
        <source>正在备份数据库，请稍候…</source>
        <translation>Backing up the database, please wait…</translation>
    </message>
</context>
<context>
    <name>ExitHooks</name>
    <message>
        <source>正在取消数据库备份，请稍等...</source>
        <translation>Cancelling the database backup, please wait...</translation>
    </message>
</context>
<context>
    <name>FolderCheck</name>
    <message>
        <source>没有写入权限</source>
        <translation>no write permission</translation>
    </message>
    <message>
        <source>存储位置只读</source>
        <translation>the storage location is read-only</translation>
    </message>
    <message>
        <source>存储空间已满</source>
        <translation>the storage is full</translation>
    </message>
    <message>
        <source>%1千字节</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1兆字节</source>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>用户登录</source>
        <translation>User login</translation>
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
        <translation>Please renew the user&apos;s validity. The user is currently valid until: </translation>
    </message>
    <message>
        <source>密码已过期，请及时更新!</source>
        <translation>The password has expired, please change it soon!</translation>
    </message>
    <message>
        <source>密码错误,连续3次密码错误用户将会锁定!</source>
        <translation>Wrong password. The user will be locked after 3 wrong passwords in a row!</translation>
    </message>
    <message>
        <source>密码3次错误锁定用户：</source>
        <translation>User locked after 3 wrong passwords: </translation>
    </message>
    <message>
        <source>密码为：</source>
        <translation>The password is: </translation>
    </message>
    <message>
        <source>忘记密码，答案错误：</source>
        <translation>Forgot password, wrong answer: </translation>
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
        <translation>Please enter the user&apos;s password:</translation>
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
        <source>正在采集…，退出将终止采集。确认退出程序并终止采集？</source>
        <translation>A run is recording… Quitting ends the run. Quit the program and end the run?</translation>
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
        <source>用户验证密码错误退出软件</source>
        <translation>Program closed after wrong passwords at user verification</translation>
    </message>
    <message>
        <source>用户退出</source>
        <translation>User logout</translation>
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
<context>
    <name>QDialog</name>
    <message>
        <source>温度验证与探头校准系统</source>
        <translation>Thermal Validation and Probe Calibration System</translation>
    </message>
    <message>
        <source>参数设置中，请稍等...</source>
        <translation>Setting parameters, please wait...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>空</source>
        <translation>None</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>全部手签</source>
        <translation>All pages signed by hand</translation>
    </message>
    <message>
        <source>首尾手签</source>
        <translation>First and last pages signed by hand</translation>
    </message>
    <message>
        <source>电子签名</source>
        <translation>Electronic signature</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>主管</source>
        <translation>Supervisor</translation>
    </message>
    <message>
        <source>操作员</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>稳定</source>
        <translation>Stable</translation>
    </message>
    <message>
        <source>前偏差</source>
        <translation>Deviation before</translation>
    </message>
    <message>
        <source>后偏差</source>
        <translation>Deviation after</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>Invalid</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>未校准</source>
        <translation>Not calibrated</translation>
    </message>
    <message>
        <source>干热灭菌FH</source>
        <translation>Dry heat sterilisation FH</translation>
    </message>
    <message>
        <source>湿热灭菌F0</source>
        <translation>Moist heat sterilisation F0</translation>
    </message>
    <message>
        <source>巴氏灭菌A0</source>
        <translation>Pasteurisation A0</translation>
    </message>
    <message>
        <source>冻干验证</source>
        <translation>Freeze drying validation</translation>
    </message>
    <message>
        <source>整个验证周期</source>
        <translation>Whole validation period</translation>
    </message>
    <message>
        <source>最高温度&gt;xx</source>
        <translation>Maximum temperature&gt;xx</translation>
    </message>
    <message>
        <source>最低温度&gt;xx</source>
        <translation>Minimum temperature&gt;xx</translation>
    </message>
    <message>
        <source>平均温度&gt;xx</source>
        <translation>Mean temperature&gt;xx</translation>
    </message>
    <message>
        <source>串口</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>网络</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>中速</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>慢速</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>铂电阻</source>
        <translation>PRT</translation>
    </message>
    <message>
        <source>热电偶</source>
        <translation>Thermocouple</translation>
    </message>
    <message>
        <source>热敏电阻</source>
        <translation>Thermistor</translation>
    </message>
    <message>
        <source>直流电压</source>
        <translation>DC voltage</translation>
    </message>
    <message>
        <source>交流电压</source>
        <translation>AC voltage</translation>
    </message>
    <message>
        <source>直流电流</source>
        <translation>DC current</translation>
    </message>
    <message>
        <source>交流电流</source>
        <translation>AC current</translation>
    </message>
    <message>
        <source>电阻</source>
        <translation>Resistance</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>压力</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>内部补偿</source>
        <translation>Internal compensation</translation>
    </message>
    <message>
        <source>外部补偿</source>
        <translation>External compensation</translation>
    </message>
    <message>
        <source>固定冷端</source>
        <translation>Fixed cold junction</translation>
    </message>
    <message>
        <source>二线制</source>
        <translation>2-wire</translation>
    </message>
    <message>
        <source>三线制</source>
        <translation>3-wire</translation>
    </message>
    <message>
        <source>四线制</source>
        <translation>4-wire</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>电压</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>电流</source>
        <translation>Current</translation>
    </message>
</context>
<context>
    <name>RunMode</name>
    <message>
        <source>在线</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>脱机</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>RunReserve</name>
    <message>
        <source>无法打开：%1</source>
        <translation>cannot be opened: %1</translation>
    </message>
    <message>
        <source>文件为空</source>
        <translation>empty file</translation>
    </message>
    <message>
        <source>文件头不符</source>
        <translation>not a kept-ending head</translation>
    </message>
    <message>
        <source>内容不完整或已损坏（校验不符）</source>
        <translation>cut short or garbled (its check does not match)</translation>
    </message>
    <message>
        <source>内容不完整或已损坏，第%1字节</source>
        <translation>cut short or garbled at byte %1</translation>
    </message>
    <message>
        <source>未写明数据库</source>
        <translation>no database named</translation>
    </message>
    <message>
        <source>无采集结束记录</source>
        <translation>no run ending in it</translation>
    </message>
</context>
<context>
    <name>TestedUnits</name>
    <message>
        <source>每次启动程序后，采集设备须在“设备管理 → 采集设备”页面测试通过并保存，才会供数据验证和校准选用。</source>
        <translation>After each start of the program, a unit is offered to runs and calibrations once it was tested and then saved on the Devices → Acquisition Devices page.</translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>数据验证</source>
        <translation>Data validation</translation>
    </message>
    <message>
        <source>恢复的数据库中采集未结束：设备%1，未采集%2至%3，共%4次</source>
        <translation>Run not ended in the restored database: unit %1, no scans from %2 to %3, %4 in all</translation>
    </message>
    <message>
        <source>程序异常退出前未恢复采集：设备%1，未采集%2至%3，共%4次</source>
        <translation>Not recovered before the program ended abnormally: unit %1, no scans from %2 to %3, %4 in all</translation>
    </message>
    <message>
        <source>恢复的数据库中采集未结束：设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation>Run not ended in the restored database: unit %1 scans slower than the interval, %2 scans missed</translation>
    </message>
    <message>
        <source>程序异常退出前设备%1扫描慢于采集间隔，未采集%2次</source>
        <translation>Before the program ended abnormally, unit %1 scanned slower than the interval, %2 scans missed</translation>
    </message>
    <message>
        <source>采集结束时未能写入（%1）：%2</source>
        <translation>Could not be written when the run ended (%1): %2</translation>
    </message>
    <message>
        <source>恢复的数据库中采集未结束，无采集结束记录：%1，最后保存的扫描：%2</source>
        <translation>Run not ended in the restored database, no ending recorded: %1, last stored scan: %2</translation>
    </message>
    <message>
        <source>采集未正常结束，采集结束记录丢失：%1，最后保存的扫描：%2</source>
        <translation>Run did not end normally, its ending is lost: %1, last stored scan: %2</translation>
    </message>
    <message>
        <source>，另缺失扫描%1次</source>
        <translation>, and %1 missing scans</translation>
    </message>
    <message>
        <source>修正项目终止时间：%1，%2 → %3</source>
        <translation>Project end time corrected: %1, %2 → %3</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>采集结束记录文件无法读取（%1）：%2，已改名为%3</source>
        <translation>A kept ending file cannot be read (%1): %2, renamed to %3</translation>
    </message>
    <message>
        <source>采集结束记录文件无法读取（%1）：%2，未能改名</source>
        <translation>A kept ending file cannot be read (%1): %2, and could not be renamed</translation>
    </message>
</context>
</TS>
