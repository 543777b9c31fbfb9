/*
 * Runs a TCP server on localhost for a simulated instrument, keeps every accepted socket and
 * routes replies to one of them. listen() creates the server on first use and records the port
 * actually bound, so port 0 ends up with a free one. acceptPending wires each new socket so that
 * reading from it makes it current and its disconnect removes it. target() picks where send and
 * sendAndDisconnect go. close, dropConnection and setRefuseOpen tear connections down to different
 * degrees.
 */
#include "SimTcpTransport.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace sim {

TcpTransport::TcpTransport(quint16 wantedPort, QObject *parent)
    : Transport(parent)
    , port(wantedPort)
{
}

TcpTransport::~TcpTransport()
{
    // Aborts every client before the server and sockets go away with this object.
    close();
}

bool TcpTransport::listen()
{
    if (!server) {
        server = new QTcpServer(this);
        connect(server, &QTcpServer::newConnection, this, &TcpTransport::acceptPending);
    }
    // Calling listen again while already listening changes nothing, so open can be called twice.
    if (server->isListening())
        return true;
    if (!server->listen(QHostAddress::LocalHost, port))
        return false;
    // When port 0 was asked for, the system picks the port. Storing serverPort here makes tcpPort
    // report it, and listening again after refusing reuses the same number.
    port = server->serverPort();
    return true;
}

bool TcpTransport::open()
{
    return listen();
}

void TcpTransport::close()
{
    if (server)
        server->close();
    for (QTcpSocket *client : qAsConst(clients)) {
        // Cut off first, so that aborting runs no disconnected handler, which would edit clients
        // during this loop and emit connectionChanged.
        client->disconnect(this);
        client->abort();
        client->deleteLater();
    }
    clients.clear();
}

QString TcpTransport::portName() const
{
    return QStringLiteral("127.0.0.1");
}

quint16 TcpTransport::tcpPort() const
{
    return port;
}

void TcpTransport::acceptPending()
{
    while (server && server->hasPendingConnections()) {
        QTcpSocket *client = server->nextPendingConnection();
        // While refusing, connections already queued are accepted and dropped at once.
        if (refusing) {
            client->abort();
            client->deleteLater();
            continue;
        }
        clients.append(client);
        // The newest connection becomes the reply target even before it sends anything.
        current = client;
        connect(client, &QTcpSocket::readyRead, this, [this, client]() {
            // Each read makes replies go to the socket that just sent.
            current = client;
            const QByteArray bytes = client->readAll();
            if (!bytes.isEmpty())
                emit received(bytes);
        });
        const QString peer = client->peerAddress().toString();
        connect(client, &QTcpSocket::disconnected, this, [this, client, peer]() {
            clients.removeAll(client);
            client->deleteLater();
            emit connectionChanged(false, peer);
        });
        emit connectionChanged(true, peer);
    }
}

QTcpSocket *TcpTransport::target() const
{
    // current is a QPointer, so it reads null once its socket is deleted; the newest remaining
    // client is then used.
    if (current)
        return current;
    return clients.isEmpty() ? nullptr : clients.last();
}

void TcpTransport::send(const QByteArray &bytes)
{
    QTcpSocket *to = target();
    if (!to)
        return;
    to->write(bytes);
    to->flush();
}

void TcpTransport::sendAndDisconnect(const QByteArray &bytes)
{
    QTcpSocket *to = target();
    if (!to)
        return;
    to->write(bytes);
    to->flush();
    to->disconnectFromHost();
}

void TcpTransport::dropConnection()
{
    // Copied first because a disconnect can run the disconnected handler at once, and that handler
    // removes the socket from clients.
    const QList<QTcpSocket *> all = clients;
    for (QTcpSocket *client : all)
        client->disconnectFromHost();
}

void TcpTransport::setRefuseOpen(bool refuse)
{
    refusing = refuse;
    // Before the first open, only the flag is set. The later listen still opens the port, and
    // acceptPending then drops each connection instead of the system refusing it.
    if (!server)
        return;
    // A closed server makes the kernel refuse the connection at once.
    if (refuse)
        server->close();
    else
        listen();
}

} // namespace sim
