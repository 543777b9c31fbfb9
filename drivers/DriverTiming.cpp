/*
 * Keeps one process-wide timing state behind every driver wait: a scale, per-name counts, a
 * bounded list of pauses and tries, an optional observer, and the set of waits held real. sleep,
 * pause and limit count under the lock, then scale their time through scaleFor, which answers 1
 * for a kept wait unless the scale is 0. pollUntil and attempt also stop early once the calling
 * thread's GiveUp check holds. Scale and GiveUp restore what they found on destruction, so nested
 * ones must end in reverse order; KeepReal holds are counted and can end in any order.
 */
#include "DriverTiming.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

#include <cmath>
#include <vector>

namespace {

struct TimingState
{
    // Multiplier for every wait not held real. setScale clamps it at 0, and atomic reads let a
    // sleep scale itself without taking the lock.
    std::atomic<double> scale { 1.0 };
    // Sum of the holds, so a sleep with none skips the lock.
    std::atomic<int> keptTotal { 0 };
    QMutex mutex;
    // How many KeepReal objects hold each wait; entries that drop to 0 are removed.
    QHash<QByteArray, int> kept;
    // Calls per wait name; only resetCounters clears them.
    QHash<QByteArray, int> counts;
    // The newest EventLimit pauses and tries, oldest first from `nextEvent` once full.
    std::vector<DriverTiming::Event> events;
    // Slot the next event overwrites once the list is full, which is also where the oldest event
    // sits.
    size_t nextEvent = 0;
    std::function<void(const char *, int)> observer;
};

// Function-local static, so the state is built on first use by whichever thread calls first.
TimingState &state()
{
    static TimingState s;
    return s;
}

// The calling thread's give-up check (GiveUp), empty when none.
thread_local std::function<bool()> giveUpCheck;

// Notes a pause or a try (under the lock): a run of days takes millions of them, so only the
// newest few are kept, in a list that stops growing once full.
void keepEvent(TimingState &s, DriverTiming::Event event)
{
    // Example: with EventLimit 1000, the 1001st event replaces index 0 and nextEvent becomes 1, so
    // index 1 then holds the oldest event.
    if (s.events.size() < size_t(DriverTiming::EventLimit)) {
        s.events.push_back(std::move(event));
        return;
    }
    s.events[s.nextEvent] = std::move(event);
    s.nextEvent = (s.nextEvent + 1) % s.events.size();
}

// Counts one wait of `what` and tells the observer of it, outside the lock.
void noteWait(const char *what, int ms)
{
    TimingState &s = state();
    // The observer is copied under the lock and called after the lock is released, so an observer
    // that itself calls into DriverTiming does not wait on a lock its own thread already holds.
    std::function<void(const char *, int)> observer;
    {
        QMutexLocker lock(&s.mutex);
        ++s.counts[QByteArray(what)];
        observer = s.observer;
    }
    if (observer)
        observer(what, ms);
}

} // namespace

// Shows the unscaled time to the observer, then sleeps the scaled time. It does not count, so each
// caller counts first. Example: 200 ms at scale 0.05 sleeps 10 ms (10000 µs); at scale 0 it only
// yields.
void DriverTiming::sleepScaled(const char *what, int ms)
{
    TimingState &s = state();
    std::function<void(const char *, int)> observer;
    {
        QMutexLocker lock(&s.mutex);
        observer = s.observer;
    }
    if (observer)
        observer(what, ms);
    const double scaled = ms * scaleFor(what);
    if (scaled <= 0.0) {
        QThread::yieldCurrentThread();
        return;
    }
    QThread::usleep(static_cast<unsigned long>(std::llround(scaled * 1000.0)));
}

void DriverTiming::sleep(const char *what, int ms)
{
    TimingState &s = state();
    {
        QMutexLocker lock(&s.mutex);
        ++s.counts[QByteArray(what)];
    }
    sleepScaled(what, ms);
}

void DriverTiming::sleep(const char *what, int ms, const std::function<bool()> &done)
{
    // Without a condition, or for a wait not held real, this is the plain counted sleep.
    if (!done || !isKeptReal(what)) {
        sleep(what, ms);
        return;
    }
    noteWait(what, ms);
    TimingState &s = state();
    // Slices as long as the scaled sleep would be, not shorter than a millisecond.
    const qint64 sliceUs = qMax<qint64>(1000, std::llround(ms * s.scale.load() * 1000.0));
    QElapsedTimer timer;
    timer.start();
    const qint64 limitUs = qint64(ms) * 1000;
    while (!done()) {
        const qint64 leftUs = limitUs - timer.nsecsElapsed() / 1000;
        if (leftUs <= 0)
            break;
        QThread::usleep(static_cast<unsigned long>(qMin(sliceUs, leftUs)));
    }
}

bool DriverTiming::pollUntil(const char *what, int polls, int ms, const std::function<bool()> &look,
    const std::function<void(qint64 us)> &block)
{
    // Looking before the first slice means a condition that already holds costs no count and no
    // sleep.
    if (look())
        return true;
    // Example: 10 ms at scale 0.5 gives 5000000 ns slices, and slice i ends 5 ms × (i+1) after the
    // start.
    const qint64 sliceNs = std::llround(ms * scaleFor(what) * 1000000.0);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < polls; ++i) {
        // Checked before each slice, so a GiveUp ends the wait without counting another poll.
        if (givenUp())
            return false;
        noteWait(what, ms);
        if (sliceNs <= 0) {
            QThread::yieldCurrentThread();
            if (look())
                return true;
            continue;
        }
        // Slices keep a fixed grid from the start, so early wake-ups do not stretch or shrink
        // the whole wait.
        const qint64 sliceEnd = (i + 1) * sliceNs;
        for (;;) {
            const qint64 leftNs = sliceEnd - timer.nsecsElapsed();
            if (leftNs > 0) {
                // The block function gets the time left in µs, at least 1. If it returns early,
                // the loop looks again and, while the slice is not over, blocks for the rest of
                // it.
                if (block)
                    block(qMax<qint64>(1, leftNs / 1000));
                else
                    QThread::usleep(static_cast<unsigned long>(qMax<qint64>(1, leftNs / 1000)));
            }
            if (look())
                return true;
            if (timer.nsecsElapsed() >= sliceEnd || givenUp())
                break;
        }
    }
    return false;
}

// Like sleep, but the pause is also logged as an event with its unscaled time.
void DriverTiming::pause(const char *what, int ms)
{
    TimingState &s = state();
    {
        QMutexLocker lock(&s.mutex);
        ++s.counts[QByteArray(what)];
        keepEvent(s, Event { QByteArray(what), ms, false });
    }
    sleepScaled(what, ms);
}

// A thread that has given up gets false before anything is counted or logged.
bool DriverTiming::attempt(const char *what)
{
    if (givenUp())
        return false;
    TimingState &s = state();
    QMutexLocker lock(&s.mutex);
    ++s.counts[QByteArray(what)];
    keepEvent(s, Event { QByteArray(what), 0, true });
    return true;
}

bool DriverTiming::givenUp()
{
    return giveUpCheck && giveUpCheck();
}

// The check is thread_local, so a GiveUp affects only the thread that created it.
DriverTiming::GiveUp::GiveUp(std::function<bool()> check)
    : previous(std::move(giveUpCheck))
{
    giveUpCheck = std::move(check);
}

DriverTiming::GiveUp::~GiveUp()
{
    giveUpCheck = std::move(previous);
}

int DriverTiming::limit(const char *what, int ms)
{
    TimingState &s = state();
    {
        QMutexLocker lock(&s.mutex);
        ++s.counts[QByteArray(what)];
    }
    // Example: 3000 ms at scale 0.05 gives 150; at scale 0 the rounded 0 becomes 1.
    const long long scaled = std::llround(ms * scaleFor(what));
    return scaled < 1 ? 1 : static_cast<int>(scaled);
}

double DriverTiming::scaleFor(const char *what)
{
    const double scale = state().scale.load();
    // A scale of 0 is returned as is even for a kept wait, so a zero scale still removes all
    // sleeping.
    if (scale > 0.0 && isKeptReal(what))
        return 1.0;
    return scale;
}

bool DriverTiming::isKeptReal(const char *what)
{
    TimingState &s = state();
    // keptTotal lets the usual case with no holds skip the lock.
    if (s.keptTotal.load() == 0 || s.scale.load() <= 0.0)
        return false;
    QMutexLocker lock(&s.mutex);
    return s.kept.contains(QByteArray(what));
}

void DriverTiming::setScale(double scale)
{
    state().scale.store(scale < 0.0 ? 0.0 : scale);
}

double DriverTiming::scale()
{
    return state().scale.load();
}

int DriverTiming::count(const char *what)
{
    TimingState &s = state();
    QMutexLocker lock(&s.mutex);
    return s.counts.value(QByteArray(what));
}

void DriverTiming::resetCounters()
{
    TimingState &s = state();
    QMutexLocker lock(&s.mutex);
    s.counts.clear();
    s.events.clear();
    s.nextEvent = 0;
}

// Walks from nextEvent and wraps, so events come out oldest first. Before the list fills,
// nextEvent is 0 and this is plain order.
QList<DriverTiming::Event> DriverTiming::events()
{
    TimingState &s = state();
    QMutexLocker lock(&s.mutex);
    QList<Event> inOrder;
    inOrder.reserve(int(s.events.size()));
    for (size_t i = 0; i < s.events.size(); ++i)
        inOrder.append(s.events[(s.nextEvent + i) % s.events.size()]);
    return inOrder;
}

void DriverTiming::setObserver(std::function<void(const char *, int)> observer)
{
    TimingState &s = state();
    QMutexLocker lock(&s.mutex);
    s.observer = std::move(observer);
}

DriverTiming::Scale::Scale(double scale)
    : previous(DriverTiming::scale())
{
    DriverTiming::setScale(scale);
}

DriverTiming::Scale::~Scale()
{
    DriverTiming::setScale(previous);
}

// The default hold covers the link's open and close polls and the TCP connect.
DriverTiming::KeepReal::KeepReal()
    : KeepReal({ DriverTiming::OpenPoll, DriverTiming::ClosePoll, DriverTiming::TcpConnect })
{
}

// A name given twice in one hold adds 2 to its count, and both are taken off on destruction.
DriverTiming::KeepReal::KeepReal(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        waits.append(QByteArray(name));
    TimingState &s = state();
    QMutexLocker lock(&s.mutex);
    for (const QByteArray &wait : qAsConst(waits))
        ++s.kept[wait];
    s.keptTotal += waits.size();
}

DriverTiming::KeepReal::~KeepReal()
{
    TimingState &s = state();
    QMutexLocker lock(&s.mutex);
    for (const QByteArray &wait : qAsConst(waits)) {
        auto it = s.kept.find(wait);
        // A name leaves the hash when its last hold ends, so contains() in isKeptReal means at
        // least one hold is alive.
        if (it != s.kept.end() && --it.value() <= 0)
            s.kept.erase(it);
    }
    s.keptTotal -= waits.size();
}
