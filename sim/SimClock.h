#pragma once

#include <QElapsedTimer>
#include <QMutex>

namespace sim {

// The simulated time shared by the instruments of one test: the thermal model, the sources and
// the thermometers all read it. It runs with real time at a chosen rate (1 = real time, 0 =
// frozen) and can be advanced by hand, for example by DriverTiming's observer with the time the
// driver believes it slept. Thread-safe.
class Clock
{
public:
    explicit Clock(double rate = 1.0);

    // Simulated milliseconds since the clock was made.
    qint64 nowMs() const;
    double nowSeconds() const;

    // Simulated milliseconds per real millisecond from now on.
    void setRate(double rate);
    double rate() const;

    void advance(qint64 ms);

private:
    mutable QMutex mutex;
    QElapsedTimer real;
    qint64 realBase = 0;
    double simBase = 0.0;
    double currentRate = 1.0;
};

// An input that reads the wall clock when the instrument answers: `channel` × 100000 plus the
// seconds since midnight. A test that finds such a reading under a scan can tell when the unit
// measured it, and for which channel.
double wallClockInput(int channel);
constexpr double WallClockChannelStep = 100000.0;

} // namespace sim
