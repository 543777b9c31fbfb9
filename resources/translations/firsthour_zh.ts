<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>CalibrationReportPage</name>
    <message>
        <source>保存文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayoutAdd</name>
    <message>
        <source>图片文件 (*.png *.jpg *.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParametersImport</name>
    <message>
        <source>所有文件 (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetChannelRange</name>
    <message>
        <source>配置文件 (*.ini)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemSet</name>
    <message>
        <source>数据库文件 (*.db3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReport</name>
    <message>
        <source>数据加载中，请稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>双击项目（或右键“查看项目”）打开该项目；打开前可勾选要显示和导出的通道。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationReportExport</name>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel文件 (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewLog</name>
    <message>
        <source>PDF文件 (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
