#include "ToolComm.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QHostAddress>
#include <QMutexLocker>
#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>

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

} // namespace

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

void ToolComm::ClearData()
{
    QMutexLocker lock(&mutex);
    buffer.clear();
}

QByteArray ToolComm::GetData()
{
    QMutexLocker lock(&mutex);
    return buffer;
}

void ToolComm::SetEmitMode(bool on)
{
    emitMode = on;
}

void ToolComm::Deliver(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (emitMode) {
        emit Read_signals(bytes);
        return;
    }
    int dropped = 0;
    {
        QMutexLocker lock(&mutex);
        buffer.append(bytes);
        if (buffer.size() > BufferLimit) {
            dropped = buffer.size() - BufferLimit;
            buffer.remove(0, dropped);
        }
    }
    if (dropped > 0)
        qDebug().noquote() << QStringLiteral("接收缓冲区超过上限，丢弃最早的%1字节").arg(dropped);
}

void ToolComm::NetReadData_slots()
{
    if (socket)
        Deliver(socket->readAll());
}

void ToolComm::NetDisconnected_slots()
{
    opened = false;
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
    connect(port, &QSerialPort::readyRead, this, &ToolComm::SerialReadData_slots);
    // A port whose device went away would wake the thread without end; treat it as the TCP link
    // treats a peer that left: closed for the driver, released by Close_slots.
    connect(
        port, &QSerialPort::errorOccurred, this, [this, port](QSerialPort::SerialPortError error) {
            if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)
                return;
            if (port != serialPort || !port->isOpen() || !hungUp(port))
                return;
            qDebug() << "串口已断开";
            port->close();
            opened = false;
        });
    opened = true;
    linkKind = 1;
}

void ToolComm::TcpOpen(QString ip, int port)
{
    QHostAddress target;
    if (!TcpAddress::parseTarget(ip, &target)) {
        opened = false;
        return;
    }
    ReleaseSerialPort(false);
    ReleaseSocket(false);

    const QList<QHostAddress> candidates
        = TcpAddress::candidates(target, TcpAddress::localAddresses());
    qDebug() << "TCP candidates:" << candidates.size();
    for (const QHostAddress &local : candidates) {
        auto *s = new QTcpSocket;
        socket = s;
        if (!local.isNull()) {
            qDebug().noquote() << local.toString();
            s->bind(local, 0);
        }
        s->connectToHost(target, static_cast<quint16>(port), QIODevice::ReadWrite);
        const int limitMs
            = DriverTiming::limit(DriverTiming::TcpConnect, DriverTiming::TcpConnectMs);
        if (s->waitForConnected(limitMs)) {
            connect(s, &QTcpSocket::readyRead, this, &ToolComm::NetReadData_slots);
            connect(s, &QTcpSocket::disconnected, this, &ToolComm::NetDisconnected_slots);
            opened = true;
            linkKind = 2;
            return;
        }
        socket = nullptr;
        delete s;
    }
}

void ToolComm::Write_slots(QByteArray bytes)
{
    if (!opened)
        return;
    switch (linkKind.load()) {
    case 1:
        if (serialPort) {
            serialPort->write(bytes);
            serialPort->flush();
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
}

void ToolComm::Close_slots()
{
    switch (linkKind.load()) {
    case 3:
        BleClose();
        break;
    default:
        break;
    }
    ReleaseSerialPort(true);
    ReleaseSocket(true);
    opened = false;
    linkKind = 0;
}

void ToolComm::ReleaseSerialPort(bool drain)
{
    if (!serialPort)
        return;
    QSerialPort *port = serialPort;
    serialPort = nullptr;
    port->disconnect(this);
    if (drain && port->isOpen()) {
        // A command written just before the close (a "logging off" at the end of a run) must
        // reach the instrument: let Qt's and the kernel's output drain, within a bound.
        QDeadlineTimer deadline(DriverTiming::DrainLimitMs);
        while (port->bytesToWrite() > 0 && !deadline.hasExpired())
            port->waitForBytesWritten(qMax(1, int(qMin<qint64>(100, deadline.remainingTime()))));
        while (kernelOutputQueue(port) > 0 && !deadline.hasExpired())
            QThread::msleep(1);
        port->clear(QSerialPort::Input);
    }
    port->close();
    delete port;
}

void ToolComm::ReleaseSocket(bool drain)
{
    if (!socket)
        return;
    QTcpSocket *s = socket;
    socket = nullptr;
    s->disconnect(this);
    if (drain && s->state() == QAbstractSocket::ConnectedState) {
        QDeadlineTimer deadline(DriverTiming::DrainLimitMs);
        while (s->bytesToWrite() > 0 && !deadline.hasExpired()) {
            if (!s->waitForBytesWritten(qMax(1, int(qMin<qint64>(100, deadline.remainingTime()))))
                && s->state() != QAbstractSocket::ConnectedState)
                break;
        }
        s->disconnectFromHost();
        s->close();
    } else {
        s->abort();
    }
    delete s;
}
