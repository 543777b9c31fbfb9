/*
 * Simulated time is simBase plus the real milliseconds since realBase times the rate, all read
 * under one mutex. setRate folds the time elapsed so far into simBase before changing the rate, so
 * the clock does not jump; advance adds directly to simBase.
 */
#include "SimClock.h"

#include <QTime>

#include <QMutexLocker>

#include <cmath>

namespace sim {

Clock::Clock(double rate)
    : currentRate(rate < 0.0 ? 0.0 : rate)
{
    real.start();
}

qint64 Clock::nowMs() const
{
    QMutexLocker lock(&mutex);
    // Floored, so nowMs never runs ahead of nowSeconds.
    return static_cast<qint64>(std::floor(simBase + (real.elapsed() - realBase) * currentRate));
}

double Clock::nowSeconds() const
{
    QMutexLocker lock(&mutex);
    return (simBase + (real.elapsed() - realBase) * currentRate) / 1000.0;
}

void Clock::setRate(double rate)
{
    QMutexLocker lock(&mutex);
    const qint64 now = real.elapsed();
    simBase += (now - realBase) * currentRate;
    realBase = now;
    currentRate = rate < 0.0 ? 0.0 : rate;
}

double Clock::rate() const
{
    QMutexLocker lock(&mutex);
    return currentRate;
}

void Clock::advance(qint64 ms)
{
    QMutexLocker lock(&mutex);
    if (ms > 0)
        simBase += static_cast<double>(ms);
}

double wallClockInput(int channel)
{
    // Channel 3 read at 10:00:00 gives 300000 + 36000 = 336000.
    return channel * WallClockChannelStep + QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

} // namespace sim
