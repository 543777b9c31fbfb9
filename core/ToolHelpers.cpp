/*
 * Gathers stateless helpers for units, number lists, serial ports and the fixed lists of
 * selectable device models. None of them touches the database. GetUnitType maps a unit to a
 * translated quantity name through a static table, and SerialPortNames lists the system's ports in
 * the order SortPortNames gives.
 */
#include "Tool.h"

#include <QCoreApplication>
#include <QSerialPortInfo>

#include <algorithm>

#include "NumberText.h"

namespace {

bool isTemperatureUnit(const QString &unit)
{
    return unit == QStringLiteral("\u2103") || unit == QStringLiteral("\u2109");
}

// A translatable quantity label and the unit symbols that belong to it.
struct UnitGroup
{
    const char *quantity;
    QStringList units;
};

} // namespace

// --- Units, numbers and lists ---

QStringList Tool::DistinctUnits(const QStringList &units)
{
    QStringList distinct;
    for (const QString &unit : units) {
        // Keeps each unit at its first position, so {"V","mV","V"} gives {"V","mV"}.
        if (!distinct.contains(unit))
            distinct.append(unit);
    }
    // The result always holds at least two entries: no units gives two empty texts, and one unit
    // gives that unit followed by an empty text.
    if (distinct.isEmpty())
        return { QString(), QString() };
    if (distinct.size() == 1)
        return { distinct.first(), QString() };
    // With exactly two units, a first unit that is not a temperature is swapped to second. So
    // {"%RH","℃"} becomes {"℃","%RH"}, and {"V","mA"} becomes {"mA","V"}. Three or more units keep
    // their first-seen order.
    if (distinct.size() == 2 && !isTemperatureUnit(distinct.first()))
        distinct.swapItemsAt(0, 1);
    return distinct;
}

QStringList Tool::DoubleToString(int decimals, const QList<double> &values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (double value : values)
        texts.append(NumberText::fixed(value, decimals));
    return texts;
}

QString Tool::GetUnitType(const QString &unit)
{
    // QT_TRANSLATE_NOOP only marks the labels for extraction. translate runs at lookup time, so
    // the current language applies.
    static const UnitGroup groups[] = {
        { QT_TRANSLATE_NOOP("QObject", "温度"),
            { QStringLiteral("\u2103"), QStringLiteral("\u2109") } },
        { QT_TRANSLATE_NOOP("QObject", "湿度"), { QStringLiteral("%RH") } },
        { QT_TRANSLATE_NOOP("QObject", "压力"),
            { QStringLiteral("psi"), QStringLiteral("mbar"), QStringLiteral("bar"),
                QStringLiteral("Pa"), QStringLiteral("KPa"), QStringLiteral("MPa") } },
        { QT_TRANSLATE_NOOP("QObject", "电压"), { QStringLiteral("mV"), QStringLiteral("V") } },
        { QT_TRANSLATE_NOOP("QObject", "电阻"),
            { QStringLiteral("\u03A9"), QStringLiteral("k\u03A9"), QStringLiteral("M\u03A9") } },
        { QT_TRANSLATE_NOOP("QObject", "电流"),
            { QStringLiteral("\u03BCA"), QStringLiteral("mA"), QStringLiteral("A") } },
    };
    for (const UnitGroup &group : groups) {
        // The match is exact and case-sensitive. The first group holding the unit wins, and an
        // unknown unit falls to the catch-all label.
        if (group.units.contains(unit))
            return QCoreApplication::translate("QObject", group.quantity);
    }
    return QCoreApplication::translate("QObject", QT_TRANSLATE_NOOP("QObject", "其他"));
}

double Tool::ListSum(const QList<double> &values)
{
    double sum = 0.0;
    for (double value : values)
        sum += value;
    return sum;
}

QList<double> Tool::StringToDouble(const QStringList &texts)
{
    QList<double> values;
    values.reserve(texts.size());
    // A text that is not a number becomes 0.0.
    for (const QString &text : texts)
        values.append(text.toDouble());
    return values;
}

// --- Ports and models ---

QStringList Tool::SerialPortNames()
{
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports)
        names.append(port.portName());
    return SortPortNames(names);
}

QStringList Tool::SortPortNames(QStringList names)
{
    // Plain code-unit comparison, so COM10 sorts before COM2.
    std::sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return names;
}

QStringList Tool::GetAcquisitionModels()
{
    return { QStringLiteral("LX30-RM"), QStringLiteral("LX30-TC"), QStringLiteral("LX31"),
        QStringLiteral("LX30-HT"), QStringLiteral("Fluke 1586A"), QStringLiteral("Fluke 2638A") };
}

QStringList Tool::GetCriteriaModels()
{
    return { QStringLiteral("VQ RT55A"), QStringLiteral("FLUKE 1551"), QStringLiteral("FLUKE 1552"),
        QStringLiteral("FLUKE 1523"), QStringLiteral("FLUKE 1524-1"),
        QStringLiteral("FLUKE 1524-2"), QStringLiteral("VELQO RT90A"), QStringLiteral("手动") };
}

QStringList Tool::GetFieldModels()
{
    return { QStringLiteral("OBRIX-B1"), QStringLiteral("OBRIX-B2"), QStringLiteral("OBRIX-B3"),
        QStringLiteral("OBRIX-B4"), QStringLiteral("OBRIX-B5"), QStringLiteral("OBRIX-B1-R"),
        QStringLiteral("OBRIX-B2-R"), QStringLiteral("OBRIX-B3-R"), QStringLiteral("OBRIX-B4-R"),
        QStringLiteral("OBRIX-B5-R"), QStringLiteral("FENRA-D1"), QStringLiteral("FENRA-D2"),
        QStringLiteral("FENRA-D3"), QStringLiteral("FENRA-D1-R"), QStringLiteral("FENRA-D2-R"),
        QStringLiteral("FENRA-D3-R"), QStringLiteral("FLUKE 914X"), QStringLiteral("FLUKE 914X-P"),
        QStringLiteral("FLUKE 917X"), QStringLiteral("FLUKE 917X-P"), QStringLiteral("FLUKE 9190"),
        QStringLiteral("手动") };
}
