#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QtGlobal>

// Where the idle lock learns how long the user has left the program alone. Both ticks are
// milliseconds of one running count, kept to 32 bits: the idle time is their unsigned difference,
// so a count that wrapped around still gives the right answer.
class IdleSource
{
public:
    virtual ~IdleSource() = default;
    virtual quint32 tickCount() const = 0;
    virtual quint32 lastInputTick() const = 0;
};

// Watches every key, mouse, wheel, touch and tablet event of the application through an event
// filter and keeps the tick of the last one. The count starts when the watcher is made, which
// also counts as the last input.
class InputActivity : public QObject, public IdleSource
{
    Q_OBJECT

public:
    explicit InputActivity(QObject *parent = nullptr);
    ~InputActivity() override;

    quint32 tickCount() const override;
    quint32 lastInputTick() const override;

    static bool isUserInput(int eventType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer m_clock;
    quint32 m_lastInput = 0;
};

namespace IdleLock {

// Whether the screen locks: the whole seconds since the last input exceed the limit of
// `lockScreenMinutes`. 0 locks after one idle second; a negative limit never locks.
bool isDue(quint32 tickCount, quint32 lastInputTick, int lockScreenMinutes);

} // namespace IdleLock
