#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QScopedPointer>

#include "SimTransport.h"

class QLockFile;
class QSocketNotifier;
class QTimer;

namespace sim {

// A pseudo-terminal in raw mode. The driver opens the slave side ("/dev/pts/N") with its serial
// port; the simulator reads and writes the master side. The simulator keeps the slave open too,
// so the master never sees a hang-up between two opens of the driver.
//
// A bare pseudo-terminal ignores the baud rate and takes tens of kilobytes at once; this one is
// a line at the rate the driver set on its port (10 bits a byte), both ways: bytes the driver
// writes are read only as fast as they would arrive, so the rest waits in the terminal's queue
// and then in the driver's port, and replies leave at that rate too. The far end can be told to
// read slower than the line (setReadFactor), down to not at all.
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
    void setReadFactor(double factor) override;

    // The lock file Qt's serial port takes for this terminal (holding it refuses the open).
    static QString serialLockFilePath(const QString &portName);

private:
    void readMaster();
    void writeMaster();
    void pumpIn();
    void pumpOut();
    // Nanoseconds one byte takes on the line at the rate set on the terminal now.
    qint64 byteNs() const;
    qint64 nowNs() const;

    int master = -1;
    int slave = -1;
    QString path;
    QSocketNotifier *readNotifier = nullptr;
    QSocketNotifier *writeNotifier = nullptr;
    QByteArray outgoing; // due, not yet taken by the terminal
    QByteArray scheduled; // waiting for its time on the line
    QScopedPointer<QLockFile> refuseLock;
    QElapsedTimer clock;
    QTimer *inTimer = nullptr;
    QTimer *outTimer = nullptr;
    double readFactor = 1.0;
    bool inIdle = true;
    qint64 inFreeAtNs = 0; // when the last byte read had finished arriving
    qint64 outFreeAtNs = 0; // when the last byte sent will have left
};

} // namespace sim
