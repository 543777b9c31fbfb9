#pragma once

#include <QString>
#include <QTest>

#include <memory>

#include "DriverTiming.h"
#include "Field.h"
#include "Sim.h"
#include "SimField.h"

// One driver talking to one simulated source over a pseudo-terminal. The simulated clock is
// frozen and moves only by the time the driver believes it waited (its sleeps and pauses), so a
// settling of many minutes runs in a fraction of a second of real time.
template <typename Source> class FieldRig
{
public:
    template <typename... Args>
    explicit FieldRig(const QString &model, Args &&...sourceArgs)
        : clock(0.0)
        , thermal(&clock, 25.0)
        , scaled(Scale)
    {
        thermal.setNoise(0.0);
        auto engine = std::make_unique<Source>(&thermal, std::forward<Args>(sourceArgs)...);
        source = engine.get();
        instrument = std::make_unique<sim::Instrument>(std::move(engine));
        instrument->setClock(&clock);
        driver.reset(newField(model));
        DriverTiming::setObserver([this](const char *, int ms) { clock.advance(ms); });
        DriverTiming::resetCounters();
    }

    ~FieldRig()
    {
        DriverTiming::setObserver({});
        if (driver)
            driver->Close();
        driver.reset();
        instrument->stop();
    }

    // Starts the instrument and opens the driver on it; false when either fails. The simulated
    // line carries bytes at `baud`: a test of hundreds of exchanges takes a faster line.
    bool open(int baud = 9600)
    {
        if (!driver || !instrument->start(sim::Link::Pty))
            return false;
        const bool opened = driver->Open(instrument->portName(), baud);
        DriverTiming::resetCounters();
        return opened;
    }

    // The commands the instrument received, line ends removed.
    QStringList commands() const { return instrument->recorder().texts(); }

    // Scripts one answer of the instrument.
    void answer(const QByteArray &command, const QByteArray &reply) { source->on(command, reply); }

    // Scripts a series of answers to one command; the last one repeats.
    void answers(const QByteArray &command, const QList<QByteArray> &replies)
    {
        auto queue = std::make_shared<QList<QByteArray>>(replies);
        auto mutex = std::make_shared<QMutex>();
        source->on(command, [queue, mutex](const QByteArray &) -> sim::Reply {
            QMutexLocker lock(mutex.get());
            if (queue->size() > 1)
                return queue->takeFirst();
            return queue->first();
        });
    }

    // The drivers' waits run at this fraction of real time: a reply time-out takes a quarter of a
    // second, a pause of 500 ms takes 25 ms.
    static constexpr double Scale = 0.05;

    sim::Clock clock;
    sim::ThermalModel thermal;
    DriverTiming::Scale scaled;
    // The port opens and closes within the real bounds (the waits end once it has).
    DriverTiming::KeepReal linkWaits;
    Source *source = nullptr;
    std::unique_ptr<sim::Instrument> instrument;
    std::unique_ptr<Field> driver;
};

// The pauses (not the polls) the driver took, in order, as "name:ms".
inline QStringList pausesTaken()
{
    QStringList out;
    for (const DriverTiming::Event &event : DriverTiming::events()) {
        if (!event.isTry)
            out << QString::fromLatin1(event.what) + QLatin1Char(':') + QString::number(event.ms);
    }
    return out;
}

inline QStringList repeated(int count, const QString &text)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << text;
    return out;
}
