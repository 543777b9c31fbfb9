/*
 * Keeps, under one mutex, bounded lists of the commands and raw chunks an instrument received,
 * each stamped with real and, with a clock, simulated time, plus running counts. The record
 * methods append, trim to the limit and wake the wait condition; the wait methods block on it
 * until a count is reached or the deadline passes. commandsDropped plus the list size gives a
 * command index that keeps growing as old entries are trimmed, which commandsFrom uses to hand a
 * reader only the commands it has not yet seen.
 */
#include "SimRecorder.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

#include "SimClock.h"

namespace sim {

Recorder::Recorder()
{
    started.start();
}

void Recorder::setClock(Clock *newClock)
{
    QMutexLocker lock(&mutex);
    clock = newClock;
}

void Recorder::setLimit(int entries)
{
    QMutexLocker lock(&mutex);
    keep = qMax(0, entries);
    trim();
}

int Recorder::limit() const
{
    QMutexLocker lock(&mutex);
    return keep;
}

void Recorder::trim()
{
    // Dropped commands are counted so indexes stay stable; dropped chunks are not, as receivedSize
    // already holds the byte total.
    while (commandList.size() > keep) {
        commandList.removeFirst();
        ++commandsDropped;
    }
    while (chunkList.size() > keep)
        chunkList.removeFirst();
}

Recorder::Entry Recorder::stamp(const QByteArray &bytes) const
{
    Entry entry;
    // A copy of its own: a chunk may share a transport's read buffer, many times its size.
    entry.bytes = QByteArray(bytes.constData(), bytes.size());
    entry.atMs = started.elapsed();
    // Called under the caller's lock; without a clock simMs is 0.
    entry.simMs = clock ? clock->nowMs() : 0;
    return entry;
}

void Recorder::recordChunk(const QByteArray &bytes)
{
    QMutexLocker lock(&mutex);
    chunkList.append(stamp(bytes));
    trim();
    receivedSize += bytes.size();
    changed.wakeAll();
}

void Recorder::recordCommand(const QByteArray &bytes)
{
    QMutexLocker lock(&mutex);
    commandList.append(stamp(bytes));
    trim();
    changed.wakeAll();
}

void Recorder::recordConnection(bool connected, const QString &peer)
{
    QMutexLocker lock(&mutex);
    if (connected) {
        ++opened;
        peerList.append(peer);
    } else {
        ++closed;
    }
    changed.wakeAll();
}

QList<Recorder::Entry> Recorder::commands() const
{
    QMutexLocker lock(&mutex);
    return commandList;
}

QList<Recorder::Entry> Recorder::commandsFrom(int index, int *next) const
{
    QMutexLocker lock(&mutex);
    // Index 0 is the first command since clear(): with 3 dropped and 5 kept, next is 8 and index 5
    // gives the last 3 kept; an index already dropped gives every kept one.
    if (next)
        *next = commandsDropped + commandList.size();
    return commandList.mid(qMax(0, index - commandsDropped));
}

QStringList Recorder::texts() const
{
    QStringList out;
    // Works on the copy commands() returns, so the lock is not held while the text is built.
    for (const Entry &entry : commands()) {
        QByteArray text = entry.bytes;
        // Strips any run of CR and LF at the end, so "SET 1\r\n" gives "SET 1".
        while (text.endsWith('\n') || text.endsWith('\r'))
            text.chop(1);
        out.append(QString::fromLatin1(text));
    }
    return out;
}

int Recorder::commandCount() const
{
    QMutexLocker lock(&mutex);
    return commandsDropped + commandList.size();
}

QList<Recorder::Entry> Recorder::chunks() const
{
    QMutexLocker lock(&mutex);
    return chunkList;
}

QByteArray Recorder::receivedBytes() const
{
    QMutexLocker lock(&mutex);
    QByteArray out;
    for (const Entry &entry : chunkList)
        out += entry.bytes;
    return out;
}

int Recorder::connectionsOpened() const
{
    QMutexLocker lock(&mutex);
    return opened;
}

int Recorder::connectionsClosed() const
{
    QMutexLocker lock(&mutex);
    return closed;
}

QStringList Recorder::peers() const
{
    QMutexLocker lock(&mutex);
    return peerList;
}

bool Recorder::waitForCommands(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    // The deadline is fixed before the lock is taken, so time spent waiting for the mutex counts
    // against timeoutMs.
    QMutexLocker lock(&mutex);
    while (commandsDropped + commandList.size() < count) {
        // Any record call wakes the waiters, so the count is tested again in the loop; on timeout
        // the last test still catches a count reached at the final moment.
        if (!changed.wait(&mutex, deadline))
            return commandsDropped + commandList.size() >= count;
    }
    return true;
}

bool Recorder::waitForBytes(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&mutex);
    while (receivedSize < count) {
        if (!changed.wait(&mutex, deadline))
            return receivedSize >= count;
    }
    return true;
}

void Recorder::clear()
{
    QMutexLocker lock(&mutex);
    commandList.clear();
    chunkList.clear();
    commandsDropped = 0;
    receivedSize = 0;
    opened = 0;
    closed = 0;
    peerList.clear();
    // The limit and clock are kept, and atMs counts from zero again.
    started.restart();
}

} // namespace sim
