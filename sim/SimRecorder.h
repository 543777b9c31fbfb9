#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QWaitCondition>

namespace sim {

class Clock;

// What a simulated instrument received, with timestamps. Thread-safe: the instrument records on
// its own thread, the test reads on its thread.
//
// Only the newest entries are kept (DefaultLimit commands and as many chunks unless set
// otherwise), so an instrument that runs for days stays the same size; the counts of commands and
// bytes go on over everything received.
class Recorder
{
public:
    static constexpr int DefaultLimit = 10000;

    struct Entry
    {
        QByteArray bytes; // exactly as received (a command keeps its line end)
        qint64 atMs = 0; // real milliseconds since the recorder started
        qint64 simMs = 0; // simulated clock at that moment (0 without a clock)
    };

    Recorder();

    // Gives the entries a simulated time too.
    void setClock(Clock *clock);

    // Keeps at most `entries` of the newest commands and of the newest chunks; 0 keeps none (the
    // counts still go on). Older entries beyond a smaller limit go at once.
    void setLimit(int entries);
    int limit() const;

    // Called by the instrument.
    void recordChunk(const QByteArray &bytes);
    void recordCommand(const QByteArray &bytes);
    void recordConnection(bool connected, const QString &peer = QString());

    // Whole commands as the instrument's engine framed them, in arrival order (the kept ones).
    QList<Entry> commands() const;
    // The kept commands from the one that arrived `index`-th on (0: the first since clear());
    // `next` gets the index after the last of them.
    QList<Entry> commandsFrom(int index, int *next = nullptr) const;
    // The same as Latin-1 text without line ends (CR and LF removed at the end).
    QStringList texts() const;
    // Every command since clear(), kept or not.
    int commandCount() const;
    // Raw chunks as they came off the transport (the kept ones).
    QList<Entry> chunks() const;
    // The bytes of the kept chunks joined.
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
    void trim();

    mutable QMutex mutex;
    mutable QWaitCondition changed;
    QElapsedTimer started;
    Clock *clock = nullptr;
    QList<Entry> commandList;
    QList<Entry> chunkList;
    int keep = DefaultLimit;
    int commandsDropped = 0; // commands recorded before the first kept one
    int receivedSize = 0;
    int opened = 0;
    int closed = 0;
    QStringList peerList;
};

} // namespace sim
