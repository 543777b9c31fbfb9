#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class QSerialPort;
class QTcpSocket;

// The one byte link between a driver and its instrument: a serial port, a TCP connection or a
// Bluetooth LE connection. The driver moves it to a private thread and drives it only through
// queued signals to the three slots Open_slots, Write_slots and Close_slots; received bytes go
// into `buffer` (polled by the driver under `mutex`) or, in emit mode, out through Read_signals.
//
// The flags are read by the driver's threads without a lock, hence atomic. The link speaks no
// protocol: it moves bytes.
class ToolComm : public QObject
{
    Q_OBJECT

public:
    explicit ToolComm(QObject *parent = nullptr);
    ~ToolComm() override;

    std::atomic<bool> opened { false };
    std::atomic<bool> emitMode { false };

private:
    // 0 none, 1 serial port, 2 TCP socket, 3 Bluetooth LE.
    std::atomic<int> linkKind { 0 };

public:
    QMutex mutex;
    QByteArray buffer;
    QTcpSocket *socket = nullptr;
    QSerialPort *serialPort = nullptr;

    // Oldest bytes are dropped beyond this, so a peer that never stops talking cannot exhaust
    // memory while nobody reads.
    static constexpr int BufferLimit = 4 * 1024 * 1024;

    void ClearData();
    QByteArray GetData();
    void SetEmitMode(bool on);
    void TcpOpen(QString ip, int port);

    // The Bluetooth LE branch (process-wide state: at most one Bluetooth link at a time).
    static bool BleOpenSearch();
    QStringList BleNameList();

    // The receiving path shared by every transport: emitted in emit mode, buffered otherwise.
    // Safe to call from any thread (the Bluetooth callbacks run on platform threads).
    void Deliver(const QByteArray &bytes);

signals:
    void Read_signals(QByteArray bytes);

public slots:
    void NetReadData_slots();
    void NetDisconnected_slots();
    void SerialReadData_slots();
    void Open_slots(QString signalMode, QString address, int param);
    void Write_slots(QByteArray bytes);
    void Close_slots();

private:
    void SerialOpen(const QString &portName, int baudRate);
    void ReleaseSerialPort(bool drain);
    void ReleaseSocket(bool drain);

    void BleOpen(QString name);
    void BleWrite(QByteArray bytes);
    void BleClose();
    // Called by the constructor: empties the scan lists of the process-wide Bluetooth state.
    static void BleResetScanLists();
    // Called by the destructor: the Bluetooth callbacks must never reach a destroyed link.
    void BleForget();
};
