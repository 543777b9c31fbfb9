#include "CriteriaVelqoRT90.h"

#include <QMutexLocker>
#include <QtDebug>

#include <cmath>
#include <cstring>

#include "DriverTiming.h"
#include "LinkThread.h"
#include "LinkWait.h"
#include "ToolComm.h"

namespace {

const QString BluetoothLink = QStringLiteral("蓝牙");

// A measurement frame: at least 24 bytes, starting 17 05, the temperature in bytes 18 to 21 as a
// big-endian single-precision float.
constexpr int FrameDigits = 48;
const QByteArray FrameStart = QByteArrayLiteral("1705");
constexpr int ValueDigit = 36;
constexpr int ValueDigits = 8;

} // namespace

CriteriaVelqoRT90::CriteriaVelqoRT90()
{
    LinkThread::start(this, comm, thread);
    comm->SetEmitMode(true);
    // Direct: the frames are handled on the link's side, under `mutex`, so a reading does not
    // depend on an event loop in the thread that made the driver (a worker thread has none).
    connect(comm, SIGNAL(Read_signals(QByteArray)), this, SLOT(ReadData_slots(QByteArray)),
        Qt::DirectConnection);
}

CriteriaVelqoRT90::~CriteriaVelqoRT90()
{
    // No frame may reach this object once it is being destroyed.
    disconnect(comm, nullptr, this, nullptr);
    LinkThread::stop(thread);
}

bool CriteriaVelqoRT90::Open(QString name, int baud)
{
    LinkWait::waitCloseFinished(*comm);
    if (comm->opened)
        return false;
    emit Open_signals(BluetoothLink, name, baud);
    LinkWait::waitOpened(*comm);
    this->name = name;
    return comm->opened;
}

bool CriteriaVelqoRT90::Close()
{
    if (!WriteData(GetXOR(QString::fromLatin1(StopCommand))))
        qDebug() << "写入数据失败";
    DriverTiming::pause(StopPause, CommandPauseMs);
    emit Close_signals();
    return LinkWait::waitClosed(*comm);
}

bool CriteriaVelqoRT90::WriteData(QString command)
{
    {
        QMutexLocker lock(&mutex);
        frameBytes.clear();
    }
    if (!comm->opened)
        return false;
    emit Write_signals(QByteArray::fromHex(command.toLatin1()));
    return true;
}

bool CriteriaVelqoRT90::ReadSerialNumber(QString &sn, QString &error)
{
    Q_UNUSED(error)
    sn = name;
    return true;
}

bool CriteriaVelqoRT90::SetProbe(
    QString, QString, double, double, double, double, double, double, double)
{
    DriverTiming::pause(StartPause, CommandPauseMs);
    return WriteData(GetXOR(QString::fromLatin1(StartCommand)));
}

bool CriteriaVelqoRT90::ReadTemp(double &t, QString &error)
{
    double newest = 0.0;
    const bool pushed = LinkWait::waitFor(*comm, DriverTiming::PushedValuePolls, [&]() {
        QMutexLocker lock(&mutex);
        if (values.isEmpty())
            return false;
        newest = values.last();
        values.clear();
        return true;
    });
    // A frame whose value is not a number (a broken probe) is a failed reading, never a value.
    if (!pushed || !std::isfinite(newest)) {
        error = Criteria::tr("RT90通讯失败！");
        return false;
    }
    t = newest;
    return true;
}

QString CriteriaVelqoRT90::GetXOR(const QString &command)
{
    const QString digits = command.left(16);
    quint8 check = 0;
    for (int i = 0; i + 1 < digits.size(); i += 2)
        check ^= quint8(digits.midRef(i, 2).toUInt(nullptr, 16));
    return command + QStringLiteral("%1").arg(check, 2, 16, QLatin1Char('0'));
}

int CriteriaVelqoRT90::ValueCount()
{
    QMutexLocker lock(&mutex);
    return values.size();
}

void CriteriaVelqoRT90::ReadData_slots(QByteArray bytes)
{
    QMutexLocker lock(&mutex);
    frameBytes.append(bytes);
    const QByteArray hex = frameBytes.toHex();
    if (hex.size() < FrameDigits)
        return;
    if (!hex.startsWith(FrameStart)) {
        // Another frame, or a start in the middle of what was collected: dropped as a whole.
        frameBytes.clear();
        return;
    }
    const quint32 bits = hex.mid(ValueDigit, ValueDigits).toUInt(nullptr, 16);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    frameBytes.clear();
    values.append(double(value));
    // Nobody has been reading: rather than keep old values, start over.
    if (values.size() > ValueLimit)
        values.clear();
}
