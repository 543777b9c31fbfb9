/*
 * Turns a set point into the text every source is sent, and turns answers back into numbers.
 * confirmsSetPoint compares both sides only after toNumber has parsed them.
 */
#include "FieldText.h"

#include <QStringList>
#include <QtMath>

namespace FieldText {

QString setPointText(double setPoint)
{
    return QString::number(setPoint, 'f', 2);
}

bool toNumber(const QString &text, double &value)
{
    QString number = text.trimmed();
    static const QStringList units
        = { QStringLiteral("℃"), QStringLiteral("℉"), QStringLiteral("C"), QStringLiteral("F") };
    for (const QString &unit : units) {
        // Only the first matching unit is stripped, together with a degree sign before it. " 77.5
        // °F" becomes "77.5", and "℃" is tried before "C".
        if (number.endsWith(unit)) {
            number.chop(unit.size());
            if (number.endsWith(QChar(0x00B0)))
                number.chop(1);
            number = number.trimmed();
            break;
        }
    }
    bool ok = false;
    const double parsed = number.toDouble(&ok);
    if (!ok || !qIsFinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool confirmsSetPoint(const QString &answer, const QString &sentText)
{
    double echoed = 0.0;
    double sent = 0.0;
    // Parsed values are compared, not texts, so "150" confirms "150.00".
    return toNumber(answer, echoed) && toNumber(sentText, sent) && echoed == sent;
}

} // namespace FieldText
