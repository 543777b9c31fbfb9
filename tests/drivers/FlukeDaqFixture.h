#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>

#include "Collection.h"
#include "CollectionFactory.h"
#include "DriverTiming.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"

// A Fluke data-acquisition driver talking to its simulated unit, with the driver's waits and the
// unit's delays at a fiftieth of the real ones. The waits that end as soon as what they wait for
// comes keep their real bound: the link's open and close, and the reply waits, which a reply on
// a busy machine could otherwise miss (scaled, a 5 s reply wait lasts 0.1 s). A test that waits
// through a unit's silence scales the reply waits first (scaleReplyWaits).
struct FlukeDaqFixture
{
    static constexpr double TimeScale = 0.02;

    std::unique_ptr<DriverTiming::Scale> scale;
    DriverTiming::KeepReal linkWaits;
    std::unique_ptr<DriverTiming::KeepReal> realReplies {
        new DriverTiming::KeepReal { DriverTiming::ReplyPoll }
    };
    std::unique_ptr<sim::Instrument> instrument;
    sim::SimFlukeDaq *unit = nullptr;
    std::unique_ptr<Collection> driver;

    FlukeDaqFixture(const QString &model, sim::SimFlukeDaq::Model simModel)
        : scale(new DriverTiming::Scale(TimeScale))
        , instrument(new sim::Instrument(std::make_unique<sim::SimFlukeDaq>(simModel)))
        , driver(newCollection(model))
    {
        DriverTiming::resetCounters();
        unit = instrument->engineAs<sim::SimFlukeDaq>();
        instrument->setTimeScale(TimeScale);
    }

    ~FlukeDaqFixture()
    {
        if (driver && driver->IsOpen())
            close();
        driver.reset();
        instrument.reset();
    }

    // Starts the unit and opens the driver on it; the recorder starts empty.
    bool open(sim::Link link = sim::Link::Tcp, const QString &baud = QStringLiteral("115200"))
    {
        if (!driver || !instrument->start(link))
            return false;
        const bool opened = link == sim::Link::Tcp
            ? driver->Open(QStringLiteral("网络"), instrument->portName(),
                QString::number(instrument->tcpPort()))
            : driver->Open(QStringLiteral("串口"), instrument->portName(), baud);
        clear();
        return opened;
    }

    bool close() { return driver->Close(); }

    // From here on the reply waits last a fiftieth of their real bound: a silence that is meant
    // to run them out costs that much, not the real bound.
    void scaleReplyWaits() { realReplies.reset(); }

    // The commands the unit received once `count` of them have arrived and taken effect
    // (bounded wait).
    QStringList received(int count)
    {
        instrument->recorder().waitForCommands(count, 5000);
        settle();
        return instrument->recorder().texts();
    }

    // Empties the recorder once what it holds has taken effect.
    void clear()
    {
        settle();
        handledBefore = unit->handledCount();
        instrument->recorder().clear();
    }

    void settle()
    {
        QDeadlineTimer deadline(5000);
        while (unit->handledCount() - handledBefore < instrument->recorder().commandCount()
            && !deadline.hasExpired())
            QThread::msleep(1);
    }

    int handledBefore = 0;
};

inline Collection::Channel flukeChannel(const QString &number, const QString &type,
    const QString &range, const QString &wire, const QString &unit = QStringLiteral("℃"),
    const QString &compensation = QStringLiteral("内部补偿"),
    const QString &compensationValue = QString())
{
    Collection::Channel c;
    c.number = number;
    c.type = type;
    c.range = range;
    c.wire = wire;
    c.unit = unit;
    c.compensation = compensation;
    c.compensationValue = compensationValue;
    return c;
}

// The numbers S01 to S`inputs` of each slot.
inline QStringList flukeNumbers(const QList<int> &slotNumbers, int inputs)
{
    QStringList numbers;
    for (int slot : slotNumbers) {
        for (int input = 1; input <= inputs; ++input)
            numbers.append(QString::number(slot * 100 + input));
    }
    return numbers;
}
