<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>DialogImage</name>
    <message>
        <source>布点图添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称不许为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称重复，添加失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>布点图列表：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否删除?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除布点图：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayoutAdd</name>
    <message>
        <source>布点图添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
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
        <source>打开图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开图片失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布点图管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加布点图：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备形状：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分层数：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第1层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第2层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第3层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第4层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第5层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第6层</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正方体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>圆柱体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称不许为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>预览图截取失败，未保存!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称重复，添加失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayoutPlane</name>
    <message>
        <source>布点图添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标签</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入通道标签：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetVerifyDevice</name>
    <message>
        <source>设备列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备名称：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出厂编号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制造单位：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>到期时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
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
        <source>验证设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看验证设备信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入设备名称!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入设备型号!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入序列号!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入制造单位!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先输入失效日期!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出厂编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制造单位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>失效日期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新验证设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号已存在!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加验证设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先选择需要删除的文件!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除验证设备：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
