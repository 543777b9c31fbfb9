// The calling thread's driver waits given up `ms` (real time) after the object is made, as a
// user's stop or a run's bound gives them up, for as long as it lives.
#pragma once

#include <QElapsedTimer>

#include "DriverTiming.h"

class GiveUpAfter
{
public:
    explicit GiveUpAfter(qint64 ms)
        : m_since(started())
        , m_giveUp([this, ms] { return m_since.elapsed() > ms; })
    {
    }

private:
    static QElapsedTimer started()
    {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }

    QElapsedTimer m_since;
    DriverTiming::GiveUp m_giveUp;
};
