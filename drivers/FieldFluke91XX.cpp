/*
 * Drives the 91XX dry wells with text queries. The plain class reads the control sensor and the -P
 * variant reads the reference input; both share the set-point, unit, stop and stability code.
 * SetTemp writes the set point, reads it back and turns the output on only once the reply confirms
 * it, trying three times. Stability comes from the instrument's own test, so window and band are
 * not used.
 */
#include "FieldFluke91XX.h"

#include "DriverTiming.h"
#include "FieldText.h"

namespace {

const QString ControlSensorQuery = QStringLiteral("SOUR:SENS:DAT?\r\n");
const QString ReferenceInputQuery = QStringLiteral("READ?\r\n");

} // namespace

bool FieldFluke91XX::ReadSerialNumber(QString &sn, QString &error)
{
    // The whole identification reply is taken as the serial number.
    return Query(QStringLiteral("*IDN?\r\n"), sn, error);
}

bool FieldFluke91XX::SetTempUnit(QString unit, QString &error)
{
    if (!IsUnitWord(unit)) {
        error = writeErrorText;
        return false;
    }
    // The unit word goes out exactly as given, without a change of case.
    return SendCommand(QStringLiteral("SYST:COMM:SER:LIN 1\r\n"), error)
        && SendCommand(QStringLiteral("UNIT:TEMP ") + unit + QStringLiteral("\r\n"), error);
}

bool FieldFluke91XX::SetTemp(double setPoint, QString &error)
{
    const QString sent = FieldText::setPointText(setPoint);
    for (int i = 0; i < 3; ++i) {
        DriverTiming::attempt("field-set-point");
        QString reply;
        if (!SendCommand(QStringLiteral("SOUR:SPO ") + sent + QStringLiteral("\r\n"), error)
            || !Query(QStringLiteral("SOUR:SPO?\r\n"), reply, error))
            return false;
        // Compared with what was sent: the instrument holds only two decimals.
        if (!FieldText::confirmsSetPoint(reply, sent))
            continue;
        // Output is switched on only after a confirmed set point; a failed confirmation retries
        // without touching the output.
        return SendCommand(QStringLiteral("OUTP:STAT 1\r\n"), error);
    }
    return false;
}

bool FieldFluke91XX::ReadTemp(double &temperature, QString &error)
{
    return queryTemperature(ControlSensorQuery, temperature, error);
}

bool FieldFluke91XX::ReadStability(
    bool &stable, double &temperature, int window, double band, QString &error)
{
    Q_UNUSED(window)
    Q_UNUSED(band)
    return queryStability(ControlSensorQuery, stable, temperature, error);
}

bool FieldFluke91XX::Stop(QString &error)
{
    return SendCommand(QStringLiteral("OUTP:STAT 0\r\n"), error);
}

bool FieldFluke91XX::queryTemperature(const QString &command, double &temperature, QString &error)
{
    QString reply;
    if (!Query(command, reply, error))
        return false;
    double value = 0.0;
    // A reply that does not parse as a number is reported with the timeout text.
    if (!FieldText::toNumber(reply, value)) {
        error = Field::tr("读数据超时！");
        return false;
    }
    temperature = value;
    return true;
}

bool FieldFluke91XX::queryStability(
    const QString &temperatureCommand, bool &stable, double &temperature, QString &error)
{
    QString reply;
    // Stability is asked first, then the temperature with the caller's command; if the temperature
    // query fails, stable has already been written.
    if (!Query(QStringLiteral("SOUR:STAB:TEST?\r\n"), reply, error))
        return false;
    // Written on every answer, so a source that drifts away clears a verdict given earlier.
    stable = reply == QLatin1String("1");
    return queryTemperature(temperatureCommand, temperature, error);
}

bool FieldFluke91XXP::ReadTemp(double &temperature, QString &error)
{
    // The -P variant reads the reference input with READ? instead of the control sensor.
    return queryTemperature(ReferenceInputQuery, temperature, error);
}

bool FieldFluke91XXP::ReadStability(
    bool &stable, double &temperature, int window, double band, QString &error)
{
    Q_UNUSED(window)
    Q_UNUSED(band)
    return queryStability(ReferenceInputQuery, stable, temperature, error);
}
