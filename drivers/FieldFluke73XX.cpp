/*
 * Drives the 73XX baths over line text with the sn, s=, s and t commands, checking each reply by
 * its prefix. ReadSerialNumber and SetTemp try up to three times and count each try. ReadStability
 * keeps a rolling history of readings and calls the bath stable when their spread falls below the
 * band.
 */
#include "FieldFluke73XX.h"

#include <algorithm>

#include "DriverTiming.h"
#include "FieldText.h"

bool FieldFluke73XX::ReadSerialNumber(QString &sn, QString &error)
{
    // A reply without the "sn:" prefix is tried again; a missing reply ends the call at once.
    for (int i = 0; i < 3; ++i) {
        DriverTiming::attempt("field-serial-number");
        if (!SendCommand(QStringLiteral("sn\r\n"), error))
            return false;
        QString reply;
        if (!ReadData(reply)) {
            error = Field::tr("返回值错误！");
            return false;
        }
        if (reply.startsWith(QLatin1String("sn:"))) {
            sn = reply.mid(3);
            return true;
        }
    }
    error = Field::tr("读数据超时！");
    return false;
}

bool FieldFluke73XX::SetTempUnit(QString unit, QString &error)
{
    if (!IsUnitWord(unit)) {
        error = writeErrorText;
        return false;
    }
    // "lf=on" goes first, and the unit follows in lower case, so "C" is sent as "u=c".
    return SendCommand(QStringLiteral("lf=on\r\n"), error)
        && SendCommand(QStringLiteral("u=") + unit.toLower() + QStringLiteral("\r\n"), error);
}

bool FieldFluke73XX::SetTemp(double setPoint, QString &error)
{
    const QString sent = FieldText::setPointText(setPoint);
    for (int i = 0; i < 3; ++i) {
        DriverTiming::attempt("field-set-point");
        QString reply;
        if (!SendCommand(QStringLiteral("s=") + sent + QStringLiteral("\r\n"), error)
            || !Query(QStringLiteral("s\r\n"), reply, error))
            return false;
        // The bath echoes the set point in the very form it was written.
        if (reply == QStringLiteral("set:") + sent)
            return true;
    }
    return false;
}

bool FieldFluke73XX::ReadTemp(double &temperature, QString &error)
{
    QString reply;
    if (!Query(QStringLiteral("t\r\n"), reply, error))
        return false;
    double value = 0.0;
    // Example: "t:50.013" gives 50.013; a reply without the "t:" prefix fails.
    if (!reply.startsWith(QLatin1String("t:")) || !FieldText::toNumber(reply.mid(2), value)) {
        error = Field::tr("返回值错误！");
        return false;
    }
    temperature = value;
    return true;
}

bool FieldFluke73XX::ReadStability(
    bool &stable, double &temperature, int window, double band, QString &error)
{
    double reading = 0.0;
    if (!ReadTemp(reading, error))
        return false;
    temperature = reading;
    history.append(reading);
    // A window below one reading would index before the first; judge it as one.
    const int span = qMax(window, 1);
    // Too few readings for a verdict: the caller's flag keeps whatever it held.
    if (history.size() <= span)
        return true;

    // Example: window 3, band 0.1. Readings 50.02, 50.05 and 50.00 give no verdict. A fourth
    // reading, 50.04, trims the history to 50.05, 50.00, 50.04; their spread of 0.05 is below 0.1,
    // so the bath is stable and the history is emptied.
    while (history.size() > span)
        history.removeFirst();
    QList<double> sorted = history;
    std::sort(sorted.begin(), sorted.end());
    const double spread = sorted.at(span - 1) - sorted.first();
    if (spread < band) {
        stable = true;
        // The next verdict is built from fresh readings only.
        history.clear();
    } else {
        stable = false;
    }
    return true;
}

// The bath is sent no command on stop.
bool FieldFluke73XX::Stop(QString &error)
{
    Q_UNUSED(error)
    return true;
}
