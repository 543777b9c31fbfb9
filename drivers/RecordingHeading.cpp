/*
 * Tells a recording's family from its first line: each field is trimmed, a byte-order mark is
 * taken off the first, and the columns are matched against one regular expression per family.
 * familyOf does the telling; modelsOf only maps a family to the models that write its heading.
 */
#include "RecordingHeading.h"

#include <QRegularExpression>

namespace RecordingHeading {

namespace {

bool allMatch(const QStringList &fields, int from, int to, const QRegularExpression &column)
{
    // An empty range is false, so a heading with no channel columns never passes.
    if (from >= to)
        return false;
    for (int i = from; i < to; ++i) {
        if (!column.match(fields.at(i)).hasMatch())
            return false;
    }
    return true;
}

} // namespace

Family familyOf(const QStringList &raw)
{
    QStringList fields;
    for (const QString &field : raw)
        fields << field.trimmed();
    // A byte-order mark is no part of the heading.
    if (!fields.isEmpty() && fields.first().startsWith(QChar(0xFEFF)))
        fields.first().remove(0, 1);
    // Guards the at(0) and at(1) reads below.
    if (fields.size() < 2)
        return Family::Unknown;
    static const QRegularExpression flukeColumn(QStringLiteral("^CH \\d+ \\(.*\\)$"));
    static const QRegularExpression loggerColumn(QStringLiteral("^CH\\d+\\(.*\\)$"));
    static const QRegularExpression checkedColumn(QStringLiteral("^CH\\d\\d(\\(.*\\))?$"));
    const int n = fields.size();
    if (fields.at(0) == QLatin1String("Record") && fields.at(1) == QLatin1String("Time")) {
        // For example "Record,Time,CH 101 (C),CH 102 (C)": every column from the third on has the
        // space before its number, so FlukeDaq.
        if (allMatch(fields, 2, n, flukeColumn))
            return Family::FlukeDaq;
        // The loggers' last column holds no channel: it tells the two apart.
        if (!allMatch(fields, 2, n - 1, loggerColumn))
            return Family::Unknown;
        if (fields.last() == QLatin1String("Check"))
            return Family::LX30RM;
        if (fields.last() == QLatin1String("Alarm"))
            return Family::LX30HT;
        return Family::Unknown;
    }
    // Their rows end in check digits, under a heading of its own ("Check", "CS") or none.
    if (fields.at(0) == QLatin1String("Time")
        && (allMatch(fields, 1, n, checkedColumn) || allMatch(fields, 1, n - 1, checkedColumn)))
        return Family::Checked;
    return Family::Unknown;
}

QStringList modelsOf(Family family)
{
    switch (family) {
    case Family::FlukeDaq:
        return { QStringLiteral("Fluke 2638A"), QStringLiteral("Fluke 1586A") };
    case Family::LX30RM:
        return { QStringLiteral("LX30-RM") };
    case Family::LX30HT:
        return { QStringLiteral("LX30-HT") };
    case Family::Checked:
        return { QStringLiteral("LX30-TC"), QStringLiteral("LX31") };
    case Family::Unknown:
        break;
    }
    // Unknown names no models: an empty list.
    return {};
}

} // namespace RecordingHeading
