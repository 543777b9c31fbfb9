#pragma once

#include <QByteArray>
#include <QScopedPointer>

#include "SimTransport.h"

class QLockFile;
class QSocketNotifier;

namespace sim {

// A pseudo-terminal in raw mode. The driver opens the slave side ("/dev/pts/N") with its serial
// port; the simulator reads and writes the master side. The simulator keeps the slave open too,
// so the master never sees a hang-up between two opens of the driver.
class PtyTransport : public Transport
{
    Q_OBJECT

public:
    explicit PtyTransport(QObject *parent = nullptr);
    ~PtyTransport() override;

    bool open() override;
    void close() override;
    QString portName() const override;
    quint16 tcpPort() const override;
    void send(const QByteArray &bytes) override;
    void dropConnection() override;
    void setRefuseOpen(bool refuse) override;

    // The lock file Qt's serial port takes for this terminal (holding it refuses the open).
    static QString serialLockFilePath(const QString &portName);

private:
    void readMaster();
    void writeMaster();

    int master = -1;
    int slave = -1;
    QString path;
    QSocketNotifier *readNotifier = nullptr;
    QSocketNotifier *writeNotifier = nullptr;
    QByteArray outgoing;
    QScopedPointer<QLockFile> refuseLock;
};

} // namespace sim
