<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>DialogImage</name>
    <message>
        <source>布点图添加</source>
        <translation>Add layout</translation>
    </message>
    <message>
        <source>布点图名称</source>
        <translation>Layout name</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>名称不许为空!</source>
        <translation>The name must not be empty!</translation>
    </message>
    <message>
        <source>名称重复，添加失败!</source>
        <translation>The name already exists, adding failed!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Saved successfully!</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>布点图列表：</source>
        <translation>Layouts:</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>布点图：</source>
        <translation>Layout:</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>布点图名称</source>
        <translation>Layout name</translation>
    </message>
    <message>
        <source>布点图管理</source>
        <translation>Layout management</translation>
    </message>
    <message>
        <source>查看布点图：</source>
        <translation>Viewed layout: </translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>是否删除?</source>
        <translation> - delete?</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation>Failed to delete the data!</translation>
    </message>
    <message>
        <source>删除布点图：</source>
        <translation>Deleted layout: </translation>
    </message>
</context>
<context>
    <name>LayoutAdd</name>
    <message>
        <source>布点图添加</source>
        <translation>Add layout</translation>
    </message>
    <message>
        <source>布点图名称：</source>
        <translation>Layout name:</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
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
        <source>打开图片</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>空</source>
        <translation>None</translation>
    </message>
    <message>
        <source>打开图片失败！</source>
        <translation>Failed to open the picture!</translation>
    </message>
    <message>
        <source>布点图管理</source>
        <translation>Layout management</translation>
    </message>
    <message>
        <source>添加布点图：</source>
        <translation>Added layout: </translation>
    </message>
    <message>
        <source>设备形状：</source>
        <translation>Shape:</translation>
    </message>
    <message>
        <source>分层数：</source>
        <translation>Layers:</translation>
    </message>
    <message>
        <source>第1层</source>
        <translation>Layer 1</translation>
    </message>
    <message>
        <source>第2层</source>
        <translation>Layer 2</translation>
    </message>
    <message>
        <source>第3层</source>
        <translation>Layer 3</translation>
    </message>
    <message>
        <source>第4层</source>
        <translation>Layer 4</translation>
    </message>
    <message>
        <source>第5层</source>
        <translation>Layer 5</translation>
    </message>
    <message>
        <source>第6层</source>
        <translation>Layer 6</translation>
    </message>
    <message>
        <source>正方体</source>
        <translation>Cube</translation>
    </message>
    <message>
        <source>圆柱体</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>名称不许为空!</source>
        <translation>The name must not be empty!</translation>
    </message>
    <message>
        <source>预览图截取失败，未保存!</source>
        <translation>Could not capture the preview; nothing was saved!</translation>
    </message>
    <message>
        <source>名称重复，添加失败!</source>
        <translation>The name already exists, adding failed!</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Saved successfully!</translation>
    </message>
</context>
<context>
    <name>LayoutPlane</name>
    <message>
        <source>布点图添加</source>
        <translation>Add layout</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>请输入通道标签：</source>
        <translation>Enter the channel label:</translation>
    </message>
</context>
<context>
    <name>SetVerifyDevice</name>
    <message>
        <source>设备列表</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>设备设置</source>
        <translation>Device settings</translation>
    </message>
    <message>
        <source>设备名称：</source>
        <translation>Device name:</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>出厂编号：</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>制造单位：</source>
        <translation>Manufacturer:</translation>
    </message>
    <message>
        <source>到期时间：</source>
        <translation>Expiry date:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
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
        <source>验证设备</source>
        <translation>Devices under validation</translation>
    </message>
    <message>
        <source>查看验证设备信息</source>
        <translation>Viewed the devices under validation</translation>
    </message>
    <message>
        <source>请先输入设备名称!</source>
        <translation>Please enter the device name first!</translation>
    </message>
    <message>
        <source>请先输入设备型号!</source>
        <translation>Please enter the model first!</translation>
    </message>
    <message>
        <source>请先输入序列号!</source>
        <translation>Please enter the serial number first!</translation>
    </message>
    <message>
        <source>请先输入制造单位!</source>
        <translation>Please enter the manufacturer first!</translation>
    </message>
    <message>
        <source>请先输入失效日期!</source>
        <translation>Please enter the expiry date first!</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>出厂编号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>制造单位</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>失效日期</source>
        <translation>Expiry date</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>更新验证设备：</source>
        <translation>Updated device under validation: </translation>
    </message>
    <message>
        <source>序列号已存在!</source>
        <translation>The serial number already exists!</translation>
    </message>
    <message>
        <source>添加验证设备：</source>
        <translation>Added device under validation: </translation>
    </message>
    <message>
        <source>数据保存成功！</source>
        <translation>Data saved successfully!</translation>
    </message>
    <message>
        <source>数据保存失败！</source>
        <translation>Failed to save the data!</translation>
    </message>
    <message>
        <source>请先选择需要删除的文件!</source>
        <translation>Please choose what to delete first!</translation>
    </message>
    <message>
        <source>是否删除</source>
        <translation>Delete </translation>
    </message>
    <message>
        <source>删除数据失败!</source>
        <translation>Failed to delete the data!</translation>
    </message>
    <message>
        <source>删除验证设备：</source>
        <translation>Deleted device under validation: </translation>
    </message>
</context>
</TS>
