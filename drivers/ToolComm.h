#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <functional>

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
    // Removes the first `count` bytes received, keeping what came after them.
    void DropFront(int count);

    // Waiting without sleeping through an arrival. Every delivery, open and close moves a change
    // count on (under `mutex`); a waiter notes Changes() before it looks and WaitForChange
    // returns as soon as the count has moved past it, or after `timeoutUs`.
    quint64 Changes();
    void WaitForChange(quint64 seen, qint64 timeoutUs);
    // Sets the open flag and wakes the waiters.
    void SetOpened(bool on);

    // Closing agrees with the driver's wait. The driver side notes each write it queues and each
    // close it asks for (LinkThread connects these directly, in the driver's thread); the link
    // marks when it takes a close up, the deadline of its drain and how the close ended.
    void NoteWriteQueued(int bytes);
    // Writes are counted as the driver queues them and as the link hands them to the port; the
    // bytes that reach an empty receive buffer note how many writes had gone out by then. A
    // reply can answer a write only when its first bytes came after that write had gone out:
    // LastReplyStartedAfter (write count) tells it of the bytes last taken from the buffer (or
    // of later ones, once more came). Any thread.
    quint64 WritesQueued() const { return writesQueued.load(); }
    bool LastReplyStartedAfter(quint64 writes);
    quint64 NoteCloseAsked();
    quint64 CloseAsked() const { return closeAsked.load(); }
    quint64 CloseStarted() const { return closeStarted.load(); }
    quint64 CloseDone() const { return closeDone.load(); }
    bool LastCloseDrained() const { return lastCloseDrained.load(); }
    // Milliseconds of the monotonic clock at which the drain of the close in progress gives up.
    qint64 DrainDeadlineMs() const { return drainDeadlineMs.load(); }
    // The one limit of a close: the wire time of every byte still queued at the port's baud rate
    // (10 bits a byte) plus CloseMarginMs. Callable from any thread.
    qint64 CloseLimitMs() const;
    // The wire time of the bytes still queued or on their way (0 off a serial port): a reply
    // cannot begin before its command has left.
    qint64 PendingWireMs() const;
    // Waits (real time, not scaled: the bytes have to leave) until PendingWireMs is 0 or `ready`
    // holds, looking whenever something arrives.
    void WaitUntilSent(const std::function<bool()> &ready);
    // Returns once no byte has arrived for `quietMs`, or after `limitMs` (real time): the rest of
    // a frame that was refused on its first bytes is let pass before the buffer is cleared.
    void WaitQuiet(int quietMs, int limitMs);
    // Milliseconds since bytes last arrived (a large number when none ever did).
    qint64 MsSinceArrival() const;
    // A wait that received nothing is logged once until bytes arrive again: a unit silent
    // through tries every few seconds does not add a line at each. True for the first such wait
    // since bytes last came or since the link was last opened; with KeepSilenceAcrossOpens set
    // (a run that reopens a silent unit on its own) an open does not count, only bytes do.
    bool FirstSilentWait();
    void KeepSilenceAcrossOpens(bool keep);

    // Whether the unit may still send answers to commands whose answers were not read: a reply
    // wait ran out, a reply was refused, or a whole line came that nobody asked for. Until the
    // link is brought into step again (LinkWait::bringInStep), a line that arrives may answer an
    // earlier command.
    void MarkOutOfStep() { outOfStep = true; }
    void MarkInStep() { outOfStep = false; }
    bool OutOfStep() const { return outOfStep.load(); }
    // The unit the link belongs to, as the log lines about its replies name it ("设备3_LX31");
    // empty (the device pages) names none. Any thread.
    void SetUnitName(const QString &name);
    QString UnitName() const;
    static qint64 NowMs();
    static constexpr int CloseMarginMs = 4000;
    // Kept after the wire-time estimate of the last byte before a serial port closes.
    static constexpr int DrainTailMs = 50;
    void SetEmitMode(bool on);
    // Test control: called on the link's thread with each write of an open link just before its
    // bytes go out (an empty function removes it). A test stages there what otherwise happens
    // only by chance: bytes that arrive between a driver's last look at the buffer and its
    // request leaving.
    using BeforeWrite = std::function<void(ToolComm &link, const QByteArray &bytes)>;
    static void SetBeforeWrite(BeforeWrite hook);
    // The rate limit of the stray-bytes log line: true when a line is due now (the first drop
    // of the link, or `intervalMs` after the last line), with the drops passed over since the
    // last line in `unlogged`; false counts this drop as passed over. Drops passed over and not
    // told by a later line by the end of the interval are logged then, as a count, on the
    // link's thread.
    bool StrayLogDue(int intervalMs, int *unlogged);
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
    // Direct-connected to the driver's signals (see LinkThread): run in the driver's thread.
    void WriteQueued_slots(QByteArray bytes);
    void CloseAsked_slots();

    void NetReadData_slots();
    void NetDisconnected_slots();
    void SerialReadData_slots();
    void Open_slots(QString signalMode, QString address, int param);
    void Write_slots(QByteArray bytes);
    void Close_slots();

private:
    QWaitCondition changed;
    quint64 changes = 0; // under `mutex`
    std::atomic<int> baudRate { 0 };
    // Bytes the driver queued that the link has not taken yet, and when the bytes taken will
    // have left the wire (monotonic nanoseconds; link thread writes, any thread reads).
    std::atomic<qint64> queuedBytes { 0 };
    std::atomic<qint64> wireFreeAtNs { 0 };
    std::atomic<quint64> closeAsked { 0 };
    std::atomic<quint64> closeStarted { 0 };
    std::atomic<quint64> closeDone { 0 };
    std::atomic<bool> lastCloseDrained { true };
    std::atomic<qint64> drainDeadlineMs { 0 };
    std::atomic<qint64> lastArrivalNs { 0 };
    std::atomic<quint64> writesQueued { 0 };
    std::atomic<quint64> writesSent { 0 };
    quint64 bufferStartWrites = 0; // under `mutex`
    // Rate limit of the overflow log line (under `mutex`).
    qint64 lastDropLogMs = 0;
    qint64 droppedUnlogged = 0;
    qint64 lastStrayLogMs = -1;
    bool silenceLogged = false; // a wait that received nothing was logged since bytes last came
    std::atomic<bool> keepSilence { false };
    std::atomic<bool> outOfStep { false };
    QString lastCandidates; // the last logged choice of local addresses (link thread)
    int strayUnlogged = 0;
    mutable QMutex nameMutex;
    QString unitName; // under nameMutex

    static qint64 nowNs();
    qint64 wireNs(qint64 bytes) const;
    void LogStrayCount();
    void Wake();
    void SerialOpen(const QString &portName, int baudRate);
    // True when everything queued left within the deadline (or nothing was to be drained).
    bool ReleaseSerialPort(bool drain, qint64 deadlineMs = 0);
    bool ReleaseSocket(bool drain, qint64 deadlineMs = 0);

    void BleOpen(QString name);
    void BleWrite(QByteArray bytes);
    void BleClose();
    // Called by the constructor: empties the scan lists of the process-wide Bluetooth state.
    static void BleResetScanLists();
    // Called by the destructor: the Bluetooth callbacks must never reach a destroyed link.
    void BleForget();
};
