#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QWaitCondition>

namespace sim {

class Clock;

// Everything a simulated instrument received, with timestamps. Thread-safe: the instrument
// records on its own thread, the test reads on its thread.
class Recorder
{
public:
    struct Entry
    {
        QByteArray bytes; // exactly as received (a command keeps its line end)
        qint64 atMs = 0; // real milliseconds since the recorder started
        qint64 simMs = 0; // simulated clock at that moment (0 without a clock)
    };

    Recorder();

    // Gives the entries a simulated time too.
    void setClock(Clock *clock);

    // Called by the instrument.
    void recordChunk(const QByteArray &bytes);
    void recordCommand(const QByteArray &bytes);
    void recordConnection(bool connected, const QString &peer = QString());

    // Whole commands as the instrument's engine framed them, in arrival order.
    QList<Entry> commands() const;
    // The same as Latin-1 text without line ends (CR and LF removed at the end).
    QStringList texts() const;
    int commandCount() const;
    // Raw chunks as they came off the transport.
    QList<Entry> chunks() const;
    // All received bytes joined.
    QByteArray receivedBytes() const;
    // Connections opened (TCP accepts) and closed so far.
    int connectionsOpened() const;
    int connectionsClosed() const;
    // The peer address of each accepted TCP connection, in order.
    QStringList peers() const;

    // Blocks until at least `count` commands are recorded or `timeoutMs` passed; true when reached.
    bool waitForCommands(int count, int timeoutMs) const;
    // Blocks until at least `count` bytes were received or `timeoutMs` passed.
    bool waitForBytes(int count, int timeoutMs) const;

    void clear();

private:
    Entry stamp(const QByteArray &bytes) const;

    mutable QMutex mutex;
    mutable QWaitCondition changed;
    QElapsedTimer started;
    Clock *clock = nullptr;
    QList<Entry> commandList;
    QList<Entry> chunkList;
    int receivedSize = 0;
    int opened = 0;
    int closed = 0;
    QStringList peerList;
};

} // namespace sim
