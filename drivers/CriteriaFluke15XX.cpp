/*
 * Drives the Fluke thermometers over a serial link that runs on its own thread. The signals carry
 * the open, write and close requests to that thread, while the LinkWait waits poll `comm` until
 * the link state changes or a reply line appears. Every reading is a Query: WriteData empties the
 * receive buffer first so that the reply cannot be an older line, then ReadData takes one line,
 * and TakeReading turns it into a number.
 */
#include "CriteriaFluke15XX.h"

#include "LinkThread.h"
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
    LinkThread::start(this, comm, thread);
}

CriteriaFluke15XX::~CriteriaFluke15XX()
{
    LinkThread::stop(thread);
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
    // The buffer is cleared even when the link is closed, since this runs before the check below.
    comm->ClearData();
    if (!comm->opened)
        return false;
    // True means only that the bytes were handed to the link thread, not that the thermometer
    // received them.
    emit Write_signals(command.toLatin1());
    return true;
}

bool CriteriaFluke15XX::Query(const QString &command, QString &reply, QString &error)
{
    if (!WriteData(command)) {
        error = tr("写数据失败！");
        return false;
    }
    if (!ReadData(reply)) {
        error = tr("读数据超时！");
        return false;
    }
    return true;
}

bool CriteriaFluke15XX::ReadSerialNumber(QString &sn, QString &error)
{
    return Query(IdentifyCommand, sn, error);
}

bool CriteriaFluke15XX::ReadTempWith(const QString &query, double &t, QString &error)
{
    QString reply;
    // A reply that is not a number fails with the probe error from TakeReading, never as a
    // timeout.
    return Query(query, reply, error) && TakeReading(reply, t, error);
}

// The thermometers keep their own probe settings: only the reading mode is set.
bool CriteriaFluke152X::SetProbe(
    QString, QString, double, double, double, double, double, double, double)
{
    // The && stops at the first failed write, so the unit setting is not sent when the auto-off
    // command could not be.
    return WriteData(AutoOffCommand) && WriteData(CelsiusCommand);
}

bool CriteriaFluke152X::ReadTemp(double &t, QString &error)
{
    return ReadTempWith(ReadChannel1, t, error);
}

bool CriteriaFluke152X_2::SetProbe(
    QString, QString, double, double, double, double, double, double, double)
{
    return WriteData(CelsiusCommand);
}

bool CriteriaFluke152X_2::ReadTemp(double &t, QString &error)
{
    return ReadTempWith(ReadChannel2, t, error);
}

bool CriteriaFluke155X::SetProbe(
    QString, QString, double, double, double, double, double, double, double)
{
    return WriteData(CelsiusCommand);
}

bool CriteriaFluke155X::ReadTemp(double &t, QString &error)
{
    return ReadTempWith(FetchCommand, t, error);
}
