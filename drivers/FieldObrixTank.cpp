/*
 * Drives the bath with short commands whose answers begin with a prefix such as "sn:", "set:",
 * "st:", "t:" or "r:". AnswerNumber pulls the number out of such an answer. Most steps repeat up
 * to three times with pauses. A failed write ends the call at once with writeErrorText, while a
 * wrong or missing answer is asked again. Stop sends nothing. The R subclass reads temperature
 * through the same loop with its own command and prefix.
 */
#include "FieldObrixTank.h"

#include "DriverTiming.h"
#include "FieldText.h"

// Every blank and every "C" are dropped, then only the text between the first and the second ":"
// is kept. So "t: 25.30 C" becomes "t:25.30", then "25.30", then 25.3.
bool FieldObrixTank::AnswerNumber(QString reply, double &value)
{
    reply.remove(QLatin1Char(' '));
    reply.remove(QLatin1Char('C'));
    return FieldText::toNumber(reply.section(QLatin1Char(':'), 1), value);
}

bool FieldObrixTank::ReadSerialNumber(QString &sn, QString &error)
{
    // Up to three tries. Only an answer starting with "sn:" counts. The serial number is the text
    // after the first ":", up to any second one, so "sn:AB12" gives "AB12".
    for (int i = 0; i < 3; ++i) {
        DriverTiming::attempt("field-serial-number");
        if (!WriteData(QStringLiteral("sn\r\n"))) {
            error = writeErrorText;
            return false;
        }
        QString reply;
        if (ReadData(reply) && reply.startsWith(QLatin1String("sn:"))) {
            sn = reply.section(QLatin1Char(':'), 1);
            return true;
        }
    }
    error = Field::tr("读设备标识超时！");
    return false;
}

bool FieldObrixTank::SetTempUnit(QString unit, QString &error)
{
    if (!IsUnitWord(unit)) {
        error = writeErrorText;
        return false;
    }
    // The bath may miss a command while busy; each is sent three times, with a pause.
    const QStringList commands = { QStringLiteral("lf=on\r\n"),
        QStringLiteral("u=") + unit.toLower() + QStringLiteral("\r\n") };
    // No answer is read here, so true means only that all six writes went out: "lf=on" three
    // times, then "u=" with the lowercased unit three times.
    for (const QString &command : commands) {
        for (int i = 0; i < 3; ++i) {
            if (!WriteData(command)) {
                error = Field::tr("写数据失败！");
                return false;
            }
            DriverTiming::pause("field-unit", 500);
        }
    }
    return true;
}

bool FieldObrixTank::SetTemp(double setPoint, QString &error)
{
    const QString sent = FieldText::setPointText(setPoint);
    double target = 0.0;
    // The target is the sent text parsed back, so it carries the same two-decimal rounding the
    // bath echoes. 37.456 is sent as "37.46" and compared as 37.46.
    FieldText::toNumber(sent, target);
    // Up to three writes, each followed by up to three read-backs one second apart. That makes at
    // most nine queries before the call fails.
    for (int pass = 0; pass < 3; ++pass) {
        DriverTiming::attempt("field-set-point");
        if (!WriteData(QStringLiteral("s=") + sent + QStringLiteral("\r\n"))) {
            error = writeErrorText;
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            DriverTiming::pause("field-set-point-read-back", 1000);
            if (!WriteData(QStringLiteral("s\r\n"))) {
                error = writeErrorText;
                return false;
            }
            QString reply;
            double echoed = 0.0;
            // Compared with what was sent: the bath holds only two decimals.
            if (ReadData(reply) && reply.startsWith(QLatin1String("set:"))
                && AnswerNumber(reply, echoed) && echoed == target)
                return true;
        }
    }
    error = Field::tr("读恒温温度超时！");
    return false;
}

bool FieldObrixTank::ReadTemp(double &temperature, QString &error)
{
    return queryTemperature(QStringLiteral("t\r\n"), QStringLiteral("t:"), temperature, error);
}

bool FieldObrixTank::ReadStability(
    bool &stable, double &temperature, int window, double band, QString &error)
{
    Q_UNUSED(window)
    Q_UNUSED(band)
    bool allStable = true;
    // Three polls, each with up to three tries to get a "st:" answer. Any answer other than
    // exactly "st:1", such as "st:0", still counts as answered but makes the result unstable. A
    // poll with no "st:" answer fails the whole call.
    for (int poll = 0; poll < 3; ++poll) {
        bool answered = false;
        for (int i = 0; i < 3 && !answered; ++i) {
            DriverTiming::pause("field-stability", 500);
            if (!WriteData(QStringLiteral("st\r\n"))) {
                error = writeErrorText;
                return false;
            }
            QString reply;
            if (ReadData(reply) && reply.startsWith(QLatin1String("st:"))) {
                answered = true;
                allStable = allStable && reply == QLatin1String("st:1");
            }
        }
        if (!answered) {
            error = Field::tr("读稳定状态数据超时！");
            return false;
        }
    }
    stable = allStable;
    // The temperature goes through the virtual ReadTemp, so R models use "r".
    return ReadTemp(temperature, error);
}

bool FieldObrixTank::Stop(QString &error)
{
    // The bath is sent nothing on stop, and success is always reported.
    Q_UNUSED(error)
    return true;
}

bool FieldObrixTank::queryTemperature(
    const QString &command, const QString &prefix, double &temperature, QString &error)
{
    for (int i = 0; i < 3; ++i) {
        // Each try waits 500 ms before its write. A write failure ends the call, while a wrong
        // prefix or an unreadable number is asked again.
        DriverTiming::pause("field-temperature", 500);
        if (!WriteData(command)) {
            error = writeErrorText;
            return false;
        }
        QString reply;
        double value = 0.0;
        // A garbled number is asked for again like any other wrong answer.
        if (ReadData(reply) && reply.startsWith(prefix) && AnswerNumber(reply, value)) {
            temperature = value;
            return true;
        }
    }
    error = Field::tr("读实时温度超时！");
    return false;
}

bool FieldObrixTankR::ReadTemp(double &temperature, QString &error)
{
    return queryTemperature(QStringLiteral("r\r\n"), QStringLiteral("r:"), temperature, error);
}
