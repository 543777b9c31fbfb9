#pragma once

#include <QCoreApplication>
#include <QString>

// Said beside the words of a box that finds no unit to offer: runs (but imports) and calibrations
// offer only the units tested and then saved on the acquisition-device page since the start.
inline QString testedUnitsHint()
{
    return QCoreApplication::translate("TestedUnits",
        "每次启动程序后，采集设备须在“设备管理 → 采集设备”页面测试通过并保存，"
        "才会供数据验证和校准选用。");
}
