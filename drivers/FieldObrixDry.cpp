/*
 * Drives the dry well over text commands ending in CR LF. Each call writes through WriteData,
 * reads one answer through ReadData where one is due, and reports failure as false plus a
 * translated error text. A set point is written, read back and compared through FieldText by
 * WriteSetPoint, and only then is the output switched on. Temperatures come from queryTemperature,
 * which the R subclass reuses with its own query. Stability is the instrument's own flag, followed
 * by a temperature read.
 */
#include "FieldObrixDry.h"

#include <cmath>

#include "DriverTiming.h"
#include "FieldText.h"

namespace {

const QString Identification = QStringLiteral("VELQO-ELEC");

} // namespace

QString FieldObrixDry::TrimReply(QString reply)
{
    // Removes every blank, CR and LF, not only those at the ends: " 12.5 \r\n" becomes "12.5".
    reply.remove(QLatin1Char(' '));
    reply.remove(QLatin1Char('\n'));
    reply.remove(QLatin1Char('\r'));
    return reply;
}

bool FieldObrixDry::ReadSerialNumber(QString &sn, QString &error)
{
    // Up to three tries. A failed write ends the loop at once, while a failed read or a reply
    // without the identification prefix tries again.
    for (int i = 0; i < 3; ++i) {
        DriverTiming::attempt("field-serial-number");
        if (!WriteData(QStringLiteral("*IDN?\r\n")))
            break;
        QString reply;
        if (!ReadData(reply))
            continue;
        if (reply.startsWith(Identification)) {
            // The serial number is the reply without its last two characters.
            sn = reply.left(reply.size() - 2);
            return true;
        }
    }
    error = tr("读设备标识超时！");
    return false;
}

bool FieldObrixDry::SetTempUnit(QString unit, QString &error)
{
    // A unit that IsUnitWord refuses is never put into the command; the write is sent without
    // waiting for any answer.
    if (!IsUnitWord(unit) || !WriteData(QStringLiteral("u ") + unit + QStringLiteral("\r\n"))) {
        error = tr("设置设备温度单位失败！");
        return false;
    }
    return true;
}

bool FieldObrixDry::SetTemp(double setPoint, QString &error)
{
    if (!WriteSetPoint(setPoint)) {
        error = tr("读恒温温度超时！");
        return false;
    }
    // The output is switched on only after the set point was confirmed, and after a 500 ms pause.
    DriverTiming::pause("field-output-on", 500);
    if (!WriteData(QStringLiteral("OUTP:STAT 1\r\n"))) {
        error = tr("设置稳定失败！");
        return false;
    }
    return true;
}

bool FieldObrixDry::ReadTemp(double &temperature, QString &error)
{
    return queryTemperature(QStringLiteral("t\r\n"), temperature, error);
}

bool FieldObrixDry::ReadStability(
    bool &stable, double &temperature, int window, double band, QString &error)
{
    // The window and band are ignored here because the instrument answers stable or not itself.
    Q_UNUSED(window)
    Q_UNUSED(band)
    QString reply;
    if (!WriteData(QStringLiteral("SOUR1:STAB:TEST?\r\n")) || !ReadData(reply)) {
        error = tr("获取稳定状态失败！");
        return false;
    }
    // Any number but 0 is stable; a blank or garbled answer says nothing about the block, and
    // taking it for "stable" would sample an unsettled source.
    bool isNumber = false;
    const double flag = TrimReply(reply).trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(flag)) {
        error = tr("获取稳定状态失败！");
        return false;
    }
    stable = flag != 0.0;
    // The temperature comes from the virtual ReadTemp, so an R model reads it through its own
    // query.
    return ReadTemp(temperature, error);
}

bool FieldObrixDry::Stop(QString &error)
{
    DriverTiming::pause("field-output-off", 500);
    if (!WriteData(QStringLiteral("OUTP:STAT 0\r\n"))) {
        error = tr("设置稳定失败！");
        return false;
    }
    return true;
}

bool FieldObrixDry::WriteSetPoint(double setPoint)
{
    const QString sent = FieldText::setPointText(setPoint);
    // Each of the three passes writes "s <value>", waits 500 ms and asks "s" again. A write
    // failure ends at once; a missing or differing answer starts the next pass. For 150, "s
    // 150.00" is sent, and an answer of "150" confirms it.
    for (int i = 0; i < 3; ++i) {
        DriverTiming::attempt("field-set-point");
        if (!WriteData(QStringLiteral("s ") + sent + QStringLiteral("\r\n")))
            return false;
        DriverTiming::pause("field-set-point-read-back", 500);
        if (!WriteData(QStringLiteral("s\r\n")))
            return false;
        QString reply;
        if (!ReadData(reply))
            continue;
        if (FieldText::confirmsSetPoint(TrimReply(reply), sent))
            return true;
    }
    return false;
}

bool FieldObrixDry::queryTemperature(const QString &command, double &temperature, QString &error)
{
    QString reply;
    double value = 0.0;
    // The checks short-circuit: a failed write skips the read, and a non-number fails like a
    // timeout. On failure `temperature` keeps its old value.
    if (!WriteData(command) || !ReadData(reply) || !FieldText::toNumber(TrimReply(reply), value)) {
        error = tr("读实时温度超时！");
        return false;
    }
    temperature = value;
    return true;
}

bool FieldObrixDryR::ReadTemp(double &temperature, QString &error)
{
    return queryTemperature(QStringLiteral("READ?\r\n"), temperature, error);
}
