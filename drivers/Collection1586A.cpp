/*
 * Describes the Fluke 1586A to the shared Fluke driver: model() fills a FlukeDaqModel that the
 * base constructor copies, and message() supplies the texts CheckChannel puts into its errors.
 */
#include "Collection1586A.h"

Collection1586A::Collection1586A()
    : CollectionFlukeDaq(model())
{
}

FlukeDaqModel Collection1586A::model()
{
    // Each mask holds seven flags, one per coefficient field from A_C0 to B4_C6;
    // GetCoefficientMask gives all false for a range with no entry here.
    const QList<bool> fourTerms { true, true, true, true, false, false, false };
    const QList<bool> all { true, true, true, true, true, true, true };
    const QList<bool> cvd { true, true, true, false, true, false, false };
    const QList<bool> r0Only { false, false, false, false, true, false, false };
    FlukeDaqModel m;
    m.identity = QStringLiteral("FLUKE,1586A");
    // With an empty module string, slots 1 and 2 count as fitted, so GetChannelMax gives 22 * 2 =
    // 44.
    m.defaultModules = 2;
    m.thermocoupleTypes = QStringList { "K", "T", "R", "S", "J", "N", "E", "B", "C", "D", "G", "L",
        "M", "U", "W", "POLY" };
    m.prtCurves = QStringList { "ITS90", "PT385", "PT392", "CVD" };
    m.thermistorCurves = QStringList { QStringLiteral("R(T)"), QStringLiteral("2.252kΩ"),
        QStringLiteral("5kΩ"), QStringLiteral("10kΩ") };
    m.coefficientMasks.insert(QStringLiteral("S"), fourTerms);
    m.coefficientMasks.insert(QStringLiteral("R"), fourTerms);
    m.coefficientMasks.insert(QStringLiteral("R(T)"), fourTerms);
    m.coefficientMasks.insert(QStringLiteral("POLY"), all);
    m.coefficientMasks.insert(QStringLiteral("ITS90"), all);
    m.coefficientMasks.insert(QStringLiteral("CVD"), cvd);
    m.coefficientMasks.insert(QStringLiteral("PT385"), r0Only);
    m.coefficientMasks.insert(QStringLiteral("PT392"), r0Only);
    // Turns on the coefficient lines of the S, R, POLY, R(T), CVD and ITS90 ranges.
    m.probeConversions = true;
    return m;
}

QString Collection1586A::message(Message which) const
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
