#include "DriverTiming.h"

#include <QMutexLocker>
#include <QThread>

#include <cmath>

namespace {

struct TimingState
{
    std::atomic<double> scale { 1.0 };
    QMutex mutex;
    QHash<QByteArray, int> counts;
    QList<DriverTiming::Event> events;
    std::function<void(const char *, int)> observer;
};

TimingState &state()
{
    static TimingState s;
    return s;
}

// The event list is for tests; keep it from growing without end in a long-running product.
constexpr int MaxEvents = 100000;

} // namespace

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
    const double scaled = ms * s.scale.load();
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

void DriverTiming::pause(const char *what, int ms)
{
    TimingState &s = state();
    {
        QMutexLocker lock(&s.mutex);
        ++s.counts[QByteArray(what)];
        if (s.events.size() < MaxEvents)
            s.events.append(Event { QByteArray(what), ms, false });
    }
    sleepScaled(what, ms);
}

void DriverTiming::attempt(const char *what)
{
    TimingState &s = state();
    QMutexLocker lock(&s.mutex);
    ++s.counts[QByteArray(what)];
    if (s.events.size() < MaxEvents)
        s.events.append(Event { QByteArray(what), 0, true });
}

int DriverTiming::limit(const char *what, int ms)
{
    TimingState &s = state();
    {
        QMutexLocker lock(&s.mutex);
        ++s.counts[QByteArray(what)];
    }
    const long long scaled = std::llround(ms * s.scale.load());
    return scaled < 1 ? 1 : static_cast<int>(scaled);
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
}

QList<DriverTiming::Event> DriverTiming::events()
{
    TimingState &s = state();
    QMutexLocker lock(&s.mutex);
    return s.events;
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
