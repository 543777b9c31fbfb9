#include "FieldFluke91XX.h"

#include "DriverTiming.h"
#include "FieldText.h"

namespace {

const QString ControlSensorQuery = QStringLiteral("SOUR:SENS:DAT?\r\n");
const QString ReferenceInputQuery = QStringLiteral("READ?\r\n");

} // namespace

bool FieldFluke91XX::ReadSerialNumber(QString &sn, QString &error)
{
    if (!WriteData(QStringLiteral("*IDN?\r\n"))) {
        error = Field::tr("写数据失败！");
        return false;
    }
    QString reply;
    if (!ReadData(reply)) {
        error = Field::tr("读数据超时！");
        return false;
    }
    sn = reply;
    return true;
}

bool FieldFluke91XX::SetTempUnit(QString unit, QString &error)
{
    if (!WriteData(QStringLiteral("SYST:COMM:SER:LIN 1\r\n"))
        || !WriteData(QStringLiteral("UNIT:TEMP ") + unit + QStringLiteral("\r\n"))) {
        error = Field::tr("写数据失败！");
        return false;
    }
    return true;
}

bool FieldFluke91XX::SetTemp(double setPoint, QString &error)
{
    const QString sent = FieldText::setPointText(setPoint);
    for (int i = 0; i < 3; ++i) {
        DriverTiming::attempt("field-set-point");
        if (!WriteData(QStringLiteral("SOUR:SPO ") + sent + QStringLiteral("\r\n"))
            || !WriteData(QStringLiteral("SOUR:SPO?\r\n"))) {
            error = Field::tr("写数据失败！");
            return false;
        }
        QString reply;
        if (!ReadData(reply)) {
            error = Field::tr("读数据超时！");
            return false;
        }
        // Compared with what was sent: the instrument holds only two decimals.
        if (!FieldText::confirmsSetPoint(reply, sent))
            continue;
        if (!WriteData(QStringLiteral("OUTP:STAT 1\r\n"))) {
            error = Field::tr("写数据失败！");
            return false;
        }
        return true;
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
    if (!WriteData(QStringLiteral("OUTP:STAT 0\r\n"))) {
        error = Field::tr("写数据失败！");
        return false;
    }
    return true;
}

bool FieldFluke91XX::queryTemperature(const QString &command, double &temperature, QString &error)
{
    if (!WriteData(command)) {
        error = Field::tr("写数据失败！");
        return false;
    }
    QString reply;
    double value = 0.0;
    if (!ReadData(reply) || !FieldText::toNumber(reply, value)) {
        error = Field::tr("读数据超时！");
        return false;
    }
    temperature = value;
    return true;
}

bool FieldFluke91XX::queryStability(
    const QString &temperatureCommand, bool &stable, double &temperature, QString &error)
{
    if (!WriteData(QStringLiteral("SOUR:STAB:TEST?\r\n"))) {
        error = Field::tr("写数据失败！");
        return false;
    }
    QString reply;
    if (!ReadData(reply)) {
        error = Field::tr("读数据超时！");
        return false;
    }
    // Written on every answer, so a source that drifts away clears a verdict given earlier.
    stable = reply == QLatin1String("1");
    return queryTemperature(temperatureCommand, temperature, error);
}

bool FieldFluke91XXP::ReadTemp(double &temperature, QString &error)
{
    return queryTemperature(ReferenceInputQuery, temperature, error);
}

bool FieldFluke91XXP::ReadStability(
    bool &stable, double &temperature, int window, double band, QString &error)
{
    Q_UNUSED(window)
    Q_UNUSED(band)
    return queryStability(ReferenceInputQuery, stable, temperature, error);
}
