/*
 * Tracks the user's last input for the idle lock: InputActivity filters every event of the
 * application and stamps each user input with its own millisecond clock, and IdleLock::isDue
 * compares that gap with the lock limit.
 */
#include "IdleTime.h"

#include <QCoreApplication>
#include <QEvent>

InputActivity::InputActivity(QObject *parent)
    : QObject(parent)
{
    m_clock.start();
    // Without an application instance no filter is installed, so the last input stays at the
    // moment of creation.
    m_lastInput = tickCount();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

InputActivity::~InputActivity()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

quint32 InputActivity::tickCount() const
{
    return quint32(m_clock.elapsed());
}

quint32 InputActivity::lastInputTick() const
{
    return m_lastInput;
}

bool InputActivity::isUserInput(int eventType)
{
    switch (eventType) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

bool InputActivity::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserInput(event->type()))
        m_lastInput = tickCount();
    // The filter only observes: the base filter returns false, so the event still reaches its
    // receiver.
    return QObject::eventFilter(watched, event);
}

namespace IdleLock {

bool isDue(quint32 tickCount, quint32 lastInputTick, int lockScreenMinutes)
{
    const quint32 idleSeconds = (tickCount - lastInputTick) / 1000;
    // Taken as unsigned, a negative limit is larger than any idle time.
    const auto limit = qint32(qint64(lockScreenMinutes) * 60);
    // Due only when the idle seconds exceed the limit: with 5 minutes the limit is 300, so 300999
    // ms idle (300 s) does not lock and 301000 ms does.
    return !(quint32(limit) >= idleSeconds);
}

} // namespace IdleLock
