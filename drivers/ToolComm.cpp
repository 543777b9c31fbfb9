#include "ToolComm.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <limits>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include "DriverTiming.h"
#include "TcpAddress.h"

namespace {

// Bytes still in the kernel's output queue of a serial port (0 when it cannot tell).
int kernelOutputQueue(QSerialPort *port)
{
    int pending = 0;
    if (::ioctl(port->handle(), TIOCOUTQ, &pending) != 0)
        return 0;
    return pending;
}

// True when the terminal behind the port has hung up (adapter unplugged, peer of a
// pseudo-terminal gone): reads then return nothing forever while the port stays readable.
bool hungUp(QSerialPort *port)
{
    pollfd p {};
    p.fd = port->handle();
    p.events = POLLIN;
    if (p.fd < 0 || ::poll(&p, 1, 0) < 0)
        return false;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

QMutex beforeWriteMutex;
ToolComm::BeforeWrite beforeWrite; // under beforeWriteMutex
std::atomic<bool> beforeWriteSet { false };

} // namespace

void ToolComm::SetBeforeWrite(BeforeWrite hook)
{
    QMutexLocker lock(&beforeWriteMutex);
    beforeWriteSet = bool(hook);
    beforeWrite = std::move(hook);
}

ToolComm::ToolComm(QObject *parent)
    : QObject(parent)
{
    BleResetScanLists();
}

ToolComm::~ToolComm()
{
    // A TCP connect that completed after the driver gave up, or a link nobody closed, must not
    // keep the port or the connection busy.
    ReleaseSerialPort(false);
    ReleaseSocket(false);
    BleForget();
}

qint64 ToolComm::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 ToolComm::NowMs()
{
    return nowNs() / 1000000;
}

qint64 ToolComm::wireNs(qint64 bytes) const
{
    const int baud = baudRate.load();
    if (baud <= 0 || bytes <= 0)
        return 0;
    return bytes * 10 * 1000000000LL / baud;
}

qint64 ToolComm::PendingWireMs() const
{
    const qint64 onWire = qMax<qint64>(0, wireFreeAtNs.load() - nowNs());
    const qint64 pending = onWire + wireNs(queuedBytes.load());
    return (pending + 999999) / 1000000;
}

qint64 ToolComm::CloseLimitMs() const
{
    return PendingWireMs() + CloseMarginMs;
}

void ToolComm::WaitUntilSent(const std::function<bool()> &ready)
{
    qint64 pending = PendingWireMs();
    if (pending <= 0)
        return;
    // Bounded by the estimate made now (plus a slack for the link's thread to take the bytes),
    // so a link that never takes them cannot hold the wait.
    const qint64 deadline = NowMs() + pending + 100;
    for (;;) {
        const quint64 seen = Changes();
        if (ready && ready())
            return;
        pending = PendingWireMs();
        const qint64 left = qMin(pending, deadline - NowMs());
        if (pending <= 0 || left <= 0)
            return;
        WaitForChange(seen, left * 1000);
    }
}

quint64 ToolComm::Changes()
{
    QMutexLocker lock(&mutex);
    return changes;
}

void ToolComm::SetUnitName(const QString &name)
{
    QMutexLocker lock(&nameMutex);
    unitName = name;
}

QString ToolComm::UnitName() const
{
    QMutexLocker lock(&nameMutex);
    return unitName;
}

void ToolComm::WaitQuiet(int quietMs, int limitMs)
{
    const qint64 deadline = NowMs() + limitMs;
    for (;;) {
        const quint64 seen = Changes();
        const qint64 left = deadline - NowMs();
        if (left <= 0)
            return;
        WaitForChange(seen, qMin<qint64>(quietMs, left) * 1000);
        if (Changes() == seen)
            return;
    }
}

qint64 ToolComm::MsSinceArrival() const
{
    const qint64 last = lastArrivalNs.load();
    if (last == 0)
        return std::numeric_limits<qint64>::max();
    return (nowNs() - last) / 1000000;
}

bool ToolComm::FirstSilentWait()
{
    QMutexLocker lock(&mutex);
    const bool first = !silenceLogged;
    silenceLogged = true;
    return first;
}

void ToolComm::WaitForChange(quint64 seen, qint64 timeoutUs)
{
    QMutexLocker lock(&mutex);
    if (changes != seen || timeoutUs <= 0)
        return;
    QDeadlineTimer deadline(Qt::PreciseTimer);
    deadline.setPreciseRemainingTime(0, timeoutUs * 1000, Qt::PreciseTimer);
    changed.wait(&mutex, deadline);
}

void ToolComm::Wake()
{
    QMutexLocker lock(&mutex);
    ++changes;
    changed.wakeAll();
}

void ToolComm::KeepSilenceAcrossOpens(bool keep)
{
    keepSilence = keep;
}

void ToolComm::SetOpened(bool on)
{
    if (on && !keepSilence) {
        // A link opened afresh (a connection test pressed again) tells its first silent wait.
        QMutexLocker lock(&mutex);
        silenceLogged = false;
    }
    opened = on;
    Wake();
}

void ToolComm::NoteWriteQueued(int bytes)
{
    queuedBytes += bytes;
    ++writesQueued;
}

bool ToolComm::LastReplyStartedAfter(quint64 writes)
{
    QMutexLocker lock(&mutex);
    return bufferStartWrites >= writes;
}

quint64 ToolComm::NoteCloseAsked()
{
    return ++closeAsked;
}

void ToolComm::WriteQueued_slots(QByteArray bytes)
{
    NoteWriteQueued(bytes.size());
}

void ToolComm::CloseAsked_slots()
{
    NoteCloseAsked();
}

void ToolComm::ClearData()
{
    QMutexLocker lock(&mutex);
    buffer.clear();
}

void ToolComm::DropFront(int count)
{
    QMutexLocker lock(&mutex);
    buffer.remove(0, qMax(0, count));
}

QByteArray ToolComm::GetData()
{
    QMutexLocker lock(&mutex);
    return buffer;
}

bool ToolComm::StrayLogDue(int intervalMs, int *unlogged)
{
    QMutexLocker lock(&mutex);
    const qint64 now = NowMs();
    if (lastStrayLogMs >= 0 && now - lastStrayLogMs < intervalMs) {
        if (strayUnlogged++ == 0) {
            // The count is told when the interval is over, whether another drop comes or not
            // (a unit may add bytes to a burst of replies, then never again).
            const qint64 wait = qMax<qint64>(0, lastStrayLogMs + intervalMs - now);
            QMetaObject::invokeMethod(
                this,
                [this, wait] { QTimer::singleShot(int(wait), this, [this] { LogStrayCount(); }); },
                Qt::QueuedConnection);
        }
        return false;
    }
    lastStrayLogMs = now;
    if (unlogged)
        *unlogged = strayUnlogged;
    strayUnlogged = 0;
    return true;
}

void ToolComm::LogStrayCount()
{
    int count = 0;
    {
        QMutexLocker lock(&mutex);
        // Nothing when a later drop's line has told the count already.
        if (strayUnlogged == 0)
            return;
        count = strayUnlogged;
        strayUnlogged = 0;
        lastStrayLogMs = NowMs();
    }
    const QString name = UnitName();
    qDebug().noquote() << (name.isEmpty() ? QString() : name + QStringLiteral("："))
            + QStringLiteral("上次记录后另丢弃多余字节%1次").arg(count);
}

void ToolComm::SetEmitMode(bool on)
{
    emitMode = on;
}

void ToolComm::Deliver(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    lastArrivalNs = nowNs();
    {
        QMutexLocker lock(&mutex);
        silenceLogged = false;
    }
    if (emitMode) {
        emit Read_signals(bytes);
        Wake();
        return;
    }
    qint64 toLog = 0;
    {
        QMutexLocker lock(&mutex);
        if (buffer.isEmpty())
            bufferStartWrites = writesSent.load();
        buffer.append(bytes);
        if (buffer.size() > BufferLimit) {
            const int dropped = buffer.size() - BufferLimit;
            buffer.remove(0, dropped);
            // A peer that keeps talking to a reader that does not read would write a line per
            // chunk: one line a second at most, with what was dropped meanwhile.
            droppedUnlogged += dropped;
            const qint64 now = NowMs();
            if (lastDropLogMs == 0 || now - lastDropLogMs >= 1000) {
                lastDropLogMs = now;
                toLog = droppedUnlogged;
                droppedUnlogged = 0;
            }
        }
        ++changes;
        changed.wakeAll();
    }
    if (toLog > 0)
        qDebug().noquote() << QStringLiteral("接收缓冲区超过上限，丢弃最早的%1字节").arg(toLog);
}

void ToolComm::NetReadData_slots()
{
    if (socket)
        Deliver(socket->readAll());
}

void ToolComm::NetDisconnected_slots()
{
    SetOpened(false);
}

void ToolComm::SerialReadData_slots()
{
    if (serialPort)
        Deliver(serialPort->readAll());
}

void ToolComm::Open_slots(QString signalMode, QString address, int param)
{
    if (opened)
        return;
    if (signalMode == QStringLiteral("串口"))
        SerialOpen(address, param);
    else if (signalMode == QStringLiteral("网络"))
        TcpOpen(address, param);
    else if (signalMode == QStringLiteral("蓝牙"))
        BleOpen(address);
}

void ToolComm::SerialOpen(const QString &portName, int baudRate)
{
    // A port still held from an earlier open (closed without Close_slots) is replaced.
    ReleaseSerialPort(false);
    ReleaseSocket(false);

    auto *port = new QSerialPort;
    port->setPortName(portName);
    if (!port->open(QIODevice::ReadWrite)) {
        delete port;
        return;
    }
    serialPort = port;
    port->setBaudRate(baudRate, QSerialPort::AllDirections);
    port->setDataBits(QSerialPort::Data8);
    port->setFlowControl(QSerialPort::NoFlowControl);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    // What the line delivered while nobody had the port open answers nothing asked on this open.
    port->clear(QSerialPort::Input);
    connect(port, &QSerialPort::readyRead, this, &ToolComm::SerialReadData_slots);
    // A port whose device went away would wake the thread without end; treat it as the TCP link
    // treats a peer that left: closed for the driver, released by Close_slots.
    connect(
        port, &QSerialPort::errorOccurred, this, [this, port](QSerialPort::SerialPortError error) {
            if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)
                return;
            if (port != serialPort || !port->isOpen())
                return;
            if (!hungUp(port)) {
                // Qt stops watching a port for input after a wake-up whose read found nothing
                // (the thread's last error code then reads as a "resource" error): what comes
                // next stays in the terminal, and a reply's tail is lost until the port is
                // opened again. A read through the port watches it again.
                if (error == QSerialPort::ResourceError) {
                    const QPointer<QSerialPort> watched(port);
                    QMetaObject::invokeMethod(
                        this,
                        [this, watched]() {
                            if (watched && watched == serialPort && watched->isOpen())
                                SerialReadData_slots();
                        },
                        Qt::QueuedConnection);
                }
                return;
            }
            qDebug() << "串口已断开";
            port->close();
            SetOpened(false);
        });
    this->baudRate = baudRate > 0 ? baudRate : 0;
    wireFreeAtNs = 0;
    linkKind = 1;
    SetOpened(true);
}

void ToolComm::TcpOpen(QString ip, int port)
{
    QHostAddress target;
    if (!TcpAddress::parseTarget(ip, &target)) {
        SetOpened(false);
        return;
    }
    ReleaseSerialPort(false);
    ReleaseSocket(false);

    const QList<QHostAddress> candidates
        = TcpAddress::candidates(target, TcpAddress::localAddresses());
    // Once per link and choice of local addresses: a unit tried again every few seconds while
    // it is off does not add these lines at every try.
    QStringList locals;
    for (const QHostAddress &local : candidates)
        locals << (local.isNull() ? QStringLiteral("-") : local.toString());
    const QString choice = QStringLiteral("TCP candidates: %1 (%2)")
                               .arg(candidates.size())
                               .arg(locals.join(QStringLiteral(", ")));
    if (choice != lastCandidates) {
        lastCandidates = choice;
        qDebug().noquote() << choice;
    }
    for (const QHostAddress &local : candidates) {
        auto *s = new QTcpSocket;
        socket = s;
        if (!local.isNull())
            s->bind(local, 0);
        s->connectToHost(target, static_cast<quint16>(port), QIODevice::ReadWrite);
        const int limitMs
            = DriverTiming::limit(DriverTiming::TcpConnect, DriverTiming::TcpConnectMs);
        if (s->waitForConnected(limitMs)) {
            connect(s, &QTcpSocket::readyRead, this, &ToolComm::NetReadData_slots);
            connect(s, &QTcpSocket::disconnected, this, &ToolComm::NetDisconnected_slots);
            baudRate = 0;
            linkKind = 2;
            SetOpened(true);
            return;
        }
        socket = nullptr;
        delete s;
    }
}

void ToolComm::Write_slots(QByteArray bytes)
{
    const qint64 taken = bytes.size();
    qint64 queued = queuedBytes.load();
    while (!queuedBytes.compare_exchange_weak(queued, qMax<qint64>(0, queued - taken))) { }
    if (!opened) {
        ++writesSent;
        return;
    }
    if (beforeWriteSet) {
        BeforeWrite hook;
        {
            QMutexLocker lock(&beforeWriteMutex);
            hook = beforeWrite;
        }
        if (hook)
            hook(*this, bytes);
    }
    switch (linkKind.load()) {
    case 1:
        if (serialPort) {
            serialPort->write(bytes);
            serialPort->flush();
            // The earliest moment the last of these bytes can have left the wire; a
            // pseudo-terminal or an adapter with a deep buffer takes them long before that.
            wireFreeAtNs = qMax(nowNs(), wireFreeAtNs.load()) + wireNs(taken);
        }
        break;
    case 2:
        if (socket) {
            socket->write(bytes);
            socket->flush();
        }
        break;
    case 3:
        BleWrite(bytes);
        break;
    default:
        break;
    }
    ++writesSent;
}

void ToolComm::Close_slots()
{
    // Every close asked for until now is served by this one; the driver's wait ends with it.
    const quint64 serving = closeAsked.load();
    // The wire estimate counts from each write; bytes a full buffer still holds (a peer that
    // stopped reading, flow held back) have not started yet, so they count in full.
    qint64 limit = CloseLimitMs();
    if (serialPort && serialPort->isOpen()) {
        const qint64 held = serialPort->bytesToWrite() + kernelOutputQueue(serialPort);
        limit = qMax(limit, (wireNs(held) + 999999) / 1000000 + CloseMarginMs);
    }
    const qint64 deadline = NowMs() + limit;
    drainDeadlineMs = deadline;
    closeStarted = serving;
    Wake();

    bool drained = true;
    switch (linkKind.load()) {
    case 3:
        BleClose();
        break;
    default:
        break;
    }
    drained = ReleaseSerialPort(true, deadline) && drained;
    drained = ReleaseSocket(true, deadline) && drained;
    linkKind = 0;
    lastCloseDrained = drained;
    opened = false;
    closeDone = serving;
    Wake();
}

bool ToolComm::ReleaseSerialPort(bool drain, qint64 deadlineMs)
{
    if (!serialPort)
        return true;
    QSerialPort *port = serialPort;
    serialPort = nullptr;
    port->disconnect(this);
    bool drained = true;
    if (drain && port->isOpen()) {
        // A command written just before the close (a "logging off" at the end of a run, a
        // channel set-up) must reach the instrument: Qt's buffer, the kernel's queue and the
        // wire time at the port's rate, within the close's limit.
        const auto left = [deadlineMs]() { return deadlineMs - NowMs(); };
        while (port->bytesToWrite() > 0 && left() > 0) {
            if (!port->waitForBytesWritten(int(qBound<qint64>(1, left(), 100))) && !port->isOpen())
                break;
        }
        while (kernelOutputQueue(port) > 0 && left() > 0)
            QThread::msleep(1);
        // A short tail after the estimate: a UART's own FIFO, a peer that reads in chunks.
        const qint64 wireDoneNs = wireFreeAtNs.load() + DrainTailMs * 1000000LL;
        while (port->bytesToWrite() == 0 && nowNs() < wireDoneNs && left() > 0)
            QThread::usleep(static_cast<unsigned long>(
                qBound<qint64>(1, (wireDoneNs - nowNs()) / 1000, 10000)));
        const qint64 unsent = port->bytesToWrite() + kernelOutputQueue(port);
        drained = unsent == 0 && nowNs() >= wireFreeAtNs.load();
        if (!drained)
            qDebug().noquote() << QStringLiteral("串口关闭超时，丢弃未发送的%1字节").arg(unsent);
        port->clear(QSerialPort::Input);
    }
    port->close();
    delete port;
    wireFreeAtNs = 0;
    return drained;
}

bool ToolComm::ReleaseSocket(bool drain, qint64 deadlineMs)
{
    if (!socket)
        return true;
    QTcpSocket *s = socket;
    socket = nullptr;
    s->disconnect(this);
    bool drained = true;
    if (drain && s->state() == QAbstractSocket::ConnectedState) {
        const auto left = [deadlineMs]() { return deadlineMs - NowMs(); };
        while (s->bytesToWrite() > 0 && left() > 0) {
            if (!s->waitForBytesWritten(int(qBound<qint64>(1, left(), 100)))
                && s->state() != QAbstractSocket::ConnectedState)
                break;
        }
        drained = s->bytesToWrite() == 0;
        if (!drained)
            qDebug().noquote()
                << QStringLiteral("网络关闭超时，丢弃未发送的%1字节").arg(s->bytesToWrite());
        s->disconnectFromHost();
        s->close();
    } else {
        s->abort();
    }
    delete s;
    return drained;
}
