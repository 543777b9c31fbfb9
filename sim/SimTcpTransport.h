#pragma once

#include <QList>
#include <QPointer>

#include "SimTransport.h"

class QTcpServer;
class QTcpSocket;

namespace sim {

// A TCP server on 127.0.0.1. Replies go to the connection that sent the last bytes (or the
// newest one); several drivers may be connected at once, as with a real instrument on a LAN.
class TcpTransport : public Transport
{
    Q_OBJECT

public:
    explicit TcpTransport(quint16 port = 0, QObject *parent = nullptr);
    ~TcpTransport() override;

    bool open() override;
    void close() override;
    QString portName() const override;
    quint16 tcpPort() const override;
    void send(const QByteArray &bytes) override;
    void dropConnection() override;
    void setRefuseOpen(bool refuse) override;

    // Sends what is given, then closes the connection gracefully (the bytes still arrive).
    void sendAndDisconnect(const QByteArray &bytes);

private:
    void acceptPending();
    bool listen();
    // The connection replies go to; null when there is none.
    QTcpSocket *target() const;

    QTcpServer *server = nullptr;
    quint16 port = 0;
    bool refusing = false;
    QList<QTcpSocket *> clients;
    QPointer<QTcpSocket> current;
};

} // namespace sim
