#include "CriteriaFluke15XX.h"

#include <QThread>

#include "LinkWait.h"
#include "ToolComm.h"

namespace {

const QString SerialLink = QStringLiteral("串口");
const QString IdentifyCommand = QStringLiteral("*IDN?\r\n");
const QString AutoOffCommand = QStringLiteral("CAL:DEV:AUTO OFF\r\n");
const QString CelsiusCommand = QStringLiteral("UNIT:TEMP C\r\n");
const QString ReadChannel1 = QStringLiteral("READ? 1\r\n");
const QString ReadChannel2 = QStringLiteral("READ? 2\r\n");
const QString FetchCommand = QStringLiteral("FETC?\r\n");

} // namespace

CriteriaFluke15XX::CriteriaFluke15XX()
{
    StartLink(this, comm, thread);
}

CriteriaFluke15XX::~CriteriaFluke15XX()
{
    StopLink(thread);
}

bool CriteriaFluke15XX::Open(QString port, int baud)
{
    if (comm->opened)
        return false;
    emit Open_signals(SerialLink, port, baud);
    return LinkWait::waitOpened(*comm);
}

bool CriteriaFluke15XX::Close()
{
    emit Close_signals();
    return LinkWait::waitClosed(*comm);
}

bool CriteriaFluke15XX::ReadData(QString &reply)
{
    return LinkWait::waitTextLine(*comm, reply, LinkWait::Encoding::Latin1);
}

bool CriteriaFluke15XX::WriteData(QString command)
{
    comm->ClearData();
    if (!comm->opened)
        return false;
    emit Write_signals(command.toLatin1());
    return true;
}

bool CriteriaFluke15XX::Identify(QString &sn, QString &error)
{
    if (!WriteData(IdentifyCommand)) {
        error = tr("写数据失败！");
        return false;
    }
    if (!ReadData(sn)) {
        error = tr("读数据超时！");
        return false;
    }
    return true;
}

bool CriteriaFluke15XX::ReadTempWith(const QString &query, double &t, QString &error)
{
    if (!WriteData(query)) {
        error = tr("写数据失败！");
        return false;
    }
    QString reply;
    if (!ReadData(reply)) {
        error = tr("读数据超时！");
        return false;
    }
    // "OL" in any case (open or overloaded probe), and anything else that is no number, is a
    // probe fault: a calibration must never take it for 0 ℃.
    switch (ParseReading(reply, t)) {
    case Reading::Number:
        return true;
    case Reading::Empty:
        error = tr("读数据超时！");
        return false;
    case Reading::NotANumber:
        break;
    }
    error = tr("探头异常！");
    return false;
}

bool CriteriaFluke152X::ReadSerialNumber(QString &sn, QString &error)
{
    return Identify(sn, error);
}

bool CriteriaFluke152X::SetProbe(QString range, QString wire, double B, double C, double D,
    double R0, double A, double A4, double B4)
{
    // The thermometer keeps its own probe settings: only its reading mode is set.
    Q_UNUSED(range)
    Q_UNUSED(wire)
    Q_UNUSED(B)
    Q_UNUSED(C)
    Q_UNUSED(D)
    Q_UNUSED(R0)
    Q_UNUSED(A)
    Q_UNUSED(A4)
    Q_UNUSED(B4)
    if (!WriteData(AutoOffCommand))
        return false;
    return WriteData(CelsiusCommand);
}

bool CriteriaFluke152X::ReadTemp(double &t, QString &error)
{
    return ReadTempWith(ReadChannel1, t, error);
}

bool CriteriaFluke152X_2::SetProbe(QString range, QString wire, double B, double C, double D,
    double R0, double A, double A4, double B4)
{
    Q_UNUSED(range)
    Q_UNUSED(wire)
    Q_UNUSED(B)
    Q_UNUSED(C)
    Q_UNUSED(D)
    Q_UNUSED(R0)
    Q_UNUSED(A)
    Q_UNUSED(A4)
    Q_UNUSED(B4)
    return WriteData(CelsiusCommand);
}

bool CriteriaFluke152X_2::ReadTemp(double &t, QString &error)
{
    return ReadTempWith(ReadChannel2, t, error);
}

bool CriteriaFluke155X::ReadSerialNumber(QString &sn, QString &error)
{
    return Identify(sn, error);
}

bool CriteriaFluke155X::SetProbe(QString range, QString wire, double B, double C, double D,
    double R0, double A, double A4, double B4)
{
    Q_UNUSED(range)
    Q_UNUSED(wire)
    Q_UNUSED(B)
    Q_UNUSED(C)
    Q_UNUSED(D)
    Q_UNUSED(R0)
    Q_UNUSED(A)
    Q_UNUSED(A4)
    Q_UNUSED(B4)
    return WriteData(CelsiusCommand);
}

bool CriteriaFluke155X::ReadTemp(double &t, QString &error)
{
    return ReadTempWith(FetchCommand, t, error);
}
