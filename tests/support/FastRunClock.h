// A run clock and sleeper that go `speed` times as fast as the wall clock, for long runs played
// in a short time (the headless run and the long-run memory benchmarks).
#pragma once

#include <QDateTime>

#include <atomic>
#include <chrono>
#include <thread>

#include "AcquisitionLoop.h"

// The run's schedule at `speed` times the wall clock; the stamps start at `base`.
class FastRunClock : public AcquisitionLoop::Clock, public AcquisitionLoop::Sleeper
{
public:
    explicit FastRunClock(double speed, const QDateTime &base = QDateTime::currentDateTime())
        : m_speed(speed)
        , m_origin(std::chrono::steady_clock::now())
        , m_base(base)
    {
    }

    qint64 steadyMs() override
    {
        const auto real = std::chrono::steady_clock::now() - m_origin;
        return qint64(std::chrono::duration<double, std::milli>(real).count() * m_speed);
    }
    QDateTime now() override { return m_base.addMSecs(steadyMs()); }
    void sleepMs(int ms) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(qint64(ms * 1000.0 / m_speed)));
    }
    void sleepUntil(qint64 deadline, const std::atomic<bool> &stop) override
    {
        const auto due
            = m_origin + std::chrono::microseconds(qint64(double(deadline) * 1000.0 / m_speed));
        while (!stop && std::chrono::steady_clock::now() < due) {
            const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
            std::this_thread::sleep_until(slice < due ? slice : due);
        }
    }

private:
    const double m_speed;
    const std::chrono::steady_clock::time_point m_origin;
    const QDateTime m_base;
};
