<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CalibrationReportPage</name>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation>PDF Files (*.pdf)</translation>
    </message>
</context>
<context>
    <name>LayoutAdd</name>
    <message>
        <source>图片文件 (*.png *.jpg *.bmp)</source>
        <translation>Image Files (*.png *.jpg *.bmp)</translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>所有文件 (*)</source>
        <translation>All Files (*)</translation>
    </message>
</context>
<context>
    <name>SetChannelRange</name>
    <message>
        <source>配置文件 (*.ini)</source>
        <translation>Config Files (*.ini)</translation>
    </message>
</context>
<context>
    <name>SystemSet</name>
    <message>
        <source>数据库文件 (*.db3)</source>
        <translation>Database Files (*.db3)</translation>
    </message>
</context>
<context>
    <name>VerificationReport</name>
    <message>
        <source>数据加载中，请稍等...</source>
        <translation>Loading data, please wait...</translation>
    </message>
    <message>
        <source>双击项目（或右键“查看项目”）打开该项目；打开前可勾选要显示和导出的通道。</source>
        <translation>Double-click a project (or right-click it and choose View project) to open it; tick the channels to show and export before opening.</translation>
    </message>
</context>
<context>
    <name>VerificationReportExport</name>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation>PDF Files (*.pdf)</translation>
    </message>
    <message>
        <source>Excel文件 (*.xlsx)</source>
        <translation>Excel Files (*.xlsx)</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
</context>
<context>
    <name>ViewLog</name>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation>PDF Files (*.pdf)</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
</context>
</TS>
