<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CalibrationReportPDF</name>
    <message>
        <source>%1～%2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
</TS>
