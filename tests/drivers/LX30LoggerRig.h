#pragma once

#include <QtTest>

#include <memory>

#include "Collection.h"
#include "CollectionFactory.h"
#include "DriverTiming.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"

// A text-command logger driver against its simulated logger, for the LX30-RM and LX30-HT tests:
// time scaled (the link's open and close keep their real bound), a fresh simulator and driver
// for every test function.
struct LX30LoggerRig
{
    std::unique_ptr<DriverTiming::Scale> scale;
    std::unique_ptr<DriverTiming::KeepReal> linkWaits;
    std::unique_ptr<sim::Instrument> instrument;
    sim::SimLX30Logger *logger = nullptr;
    std::unique_ptr<Collection> driver;

    void setUp(sim::SimLX30Logger::Model model, const QString &modelText, double timeScale)
    {
        scale.reset(new DriverTiming::Scale(timeScale));
        linkWaits.reset(new DriverTiming::KeepReal);
        DriverTiming::resetCounters();
        instrument.reset(new sim::Instrument(std::make_unique<sim::SimLX30Logger>(model)));
        logger = instrument->engineAs<sim::SimLX30Logger>();
        instrument->setTimeScale(timeScale);
        driver.reset(newCollection(modelText));
        QVERIFY(driver);
    }

    void tearDown()
    {
        if (driver && driver->IsOpen())
            driver->Close();
        driver.reset();
        instrument.reset();
        linkWaits.reset();
        scale.reset();
    }

    // Starts the simulator and opens the driver on it; the recorder then starts empty.
    bool openDriver(sim::Link link = sim::Link::Tcp)
    {
        if (!instrument->start(link))
            return false;
        const bool opened = link == sim::Link::Tcp
            ? driver->Open(QStringLiteral("网络"), instrument->portName(),
                QString::number(instrument->tcpPort()))
            : driver->Open(QStringLiteral("串口"), instrument->portName(), QStringLiteral("115200"));
        if (opened)
            instrument->recorder().clear();
        return opened;
    }
};
