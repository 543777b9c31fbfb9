/*
 * Describes the Fluke 2638A to the shared Fluke driver through the FlukeDaqModel from model(),
 * with the same error texts as the 1586A.
 */
#include "Collection2638A.h"

Collection2638A::Collection2638A()
    : CollectionFlukeDaq(model())
{
}

FlukeDaqModel Collection2638A::model()
{
    const QList<bool> r0Only { false, false, false, false, true, false, false };
    FlukeDaqModel m;
    m.identity = QStringLiteral("FLUKE,2638A");
    // An empty module string counts slots 1 to 3, so 66 channels at most.
    m.defaultModules = 3;
    m.thermocoupleTypes
        = QStringList { "K", "T", "R", "S", "J", "N", "E", "B", "C", "D", "G", "L", "M", "U", "W" };
    m.prtCurves = QStringList { "PT385", "PT392" };
    m.thermistorCurves
        = QStringList { QStringLiteral("2.252kΩ"), QStringLiteral("5kΩ"), QStringLiteral("10kΩ") };
    m.coefficientMasks.insert(QStringLiteral("PT385"), r0Only);
    m.coefficientMasks.insert(QStringLiteral("PT392"), r0Only);
    // Off: CVD and ITS90 curves are refused, and S and R thermocouples are set up without
    // coefficients.
    m.probeConversions = false;
    return m;
}

QString Collection2638A::message(Message which) const
{
    switch (which) {
    case Message::Occupied:
        return tr("已被占用！");
    case Message::CannotBeSetTo:
        return tr("不能被设置为:");
    case Message::TooManyUnits:
        return tr("通道单位不许超过2个！");
    case Message::TwoTemperatureUnits:
        return tr("不能同时设置两个温度单位！");
    }
    return QString();
}
