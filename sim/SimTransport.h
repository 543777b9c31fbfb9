#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace sim {

// Where a simulated instrument listens: a pseudo-terminal the driver opens as a serial port, or
// a TCP port on 127.0.0.1. Lives in the instrument's thread.
class Transport : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~Transport() override;

    virtual bool open() = 0;
    virtual void close() = 0;
    // The name a driver opens: "/dev/pts/N", or "127.0.0.1".
    virtual QString portName() const = 0;
    // The TCP port, 0 for a pseudo-terminal.
    virtual quint16 tcpPort() const = 0;
    virtual void send(const QByteArray &bytes) = 0;
    // Cuts the connection: a TCP peer is disconnected; a pseudo-terminal loses what is still
    // queued.
    virtual void dropConnection() = 0;
    // While refusing, opening the serial port fails and TCP connections are refused.
    virtual void setRefuseOpen(bool refuse) = 0;
    // A serial line's far end reads at this fraction of the line's rate (1: keeps up; 0: reads
    // nothing, a stalled peer). Other transports ignore it.
    virtual void setReadFactor(double factor) { Q_UNUSED(factor) }

signals:
    void received(QByteArray bytes);
    void connectionChanged(bool connected, QString peer);
};

} // namespace sim
