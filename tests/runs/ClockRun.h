// A run of the acquisition loop on the real clock over simulator processes, for tests.
#pragma once

#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "AcquisitionLoop.h"
#include "AcquisitionLoopDevices.h"
#include "ChannelList.h"
#include "CollectionFactory.h"
#include "RealTimeSink.h"
#include "RunFixture.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimProcess.h"

// A run on the real clock over simulator processes whose channels read the wall clock, beside a
// healthy unit of the test's own: each stored reading tells when it was measured.
class ClockRun
{
public:
    struct Unit
    {
        QString model;
        QString instrument; // the simulator's name for it
        bool tcp;
        int channels;
        QStringList fault; // more of the simulator's arguments (--fault ...)
        QString rate = QStringLiteral("快速"); // the unit's scan rate as configured
    };

    // The units' worker goes before the drivers it reads through.
    ~ClockRun()
    {
        finish();
        m_loop.reset();
        units.reset();
    }

    // The units, then the healthy one last; false when one does not start or take its channels.
    bool start(const std::vector<Unit> &hung, int interval)
    {
        m_healthy.engineAs<sim::SimFlukeDaq>()->setClockInputs(true);
        if (!m_healthy.start(sim::Link::Tcp))
            return false;
        std::vector<Unit> all = hung;
        all.push_back({ "Fluke 2638A", QString(), true, 2, {} });
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Unit &unit = all[i];
            const bool isHealthy = i + 1 == all.size();
            QString where = QString::number(m_healthy.tcpPort());
            if (!isHealthy) {
                processes.push_back(std::make_unique<SimProcess>());
                if (!processes.back()->start(unit.instrument, unit.tcp, unit.fault))
                    return false;
                where = processes.back()->where;
            }
            const bool fluke = unit.model.startsWith(QLatin1String("Fluke"));
            // The text loggers number their channels from 1, the others from 101; the LX30-HT
            // measures platinum resistance thermometers, four-wire, only.
            const bool prt = unit.model == QLatin1String("LX30-HT");
            const bool fromOne = prt || unit.model == QLatin1String("LX30-RM");
            Tool::Struct_ChannelConfig config;
            for (int c = 0; c < unit.channels; ++c) {
                RunFixture::addThermocouple(config, QString::number((fromOne ? 1 : 101) + c));
                if (prt) {
                    config.ChannelType.last() = QStringLiteral("铂电阻");
                    config.ChannelFunction.last() = QStringLiteral("Auto");
                    config.ChannelWire.last() = QStringLiteral("四线制");
                }
            }
            channels << ChannelList::fromConfig(config);
            Tool::Struct_AcquisitionDevice device;
            device.Number = int(i) + 1;
            device.Model = unit.model;
            device.ScanInterval = interval;
            device.ScanRate = unit.rate;
            device.SignalMode = unit.tcp ? QStringLiteral("网络") : QStringLiteral("串口");
            device.IP_COM = unit.tcp ? QStringLiteral("127.0.0.1") : where;
            device.Port_BaudRate = unit.tcp ? where
                : fluke                     ? QStringLiteral("9600")
                                            : QStringLiteral("115200");
            m_devices << device;
            names << QStringLiteral("%1_%2").arg(i + 1).arg(unit.model);
            firstColumn << columns;
            columns += unit.channels;
            m_drivers.emplace_back(newCollection(device.Model));
            Collection *driver = m_drivers.back().get();
            if (!driver || !driver->Open(device.SignalMode, device.IP_COM, device.Port_BaudRate)
                || !driver->SetChannel(device.ScanRate, channels.last()))
                return false;
        }
        QList<Collection *> drivers;
        for (const auto &driver : m_drivers)
            drivers << driver.get();
        units = std::make_unique<AcquisitionLoopDevices>(
            drivers, m_devices, channels, QStringLiteral("快速"));
        units->setClock(&clock);
        m_loop = std::make_unique<AcquisitionLoop>(clock, clock, *units, sink, m_stop, m_wait);
        AcquisitionLoop::Settings settings;
        settings.plannedStart = clock.now().addSecs(-1);
        settings.plannedEnd = settings.plannedStart;
        settings.intervalSeconds = interval;
        settings.saveStart = false;
        settings.unitNames = names;
        m_interval = interval;
        m_runner = std::thread([this, settings] { m_loop->run(settings); });
        return true;
    }
    void finish()
    {
        m_stop = true;
        if (m_runner.joinable())
            m_runner.join();
        for (auto &driver : m_drivers) {
            if (driver->IsOpen())
                driver->Close();
        }
    }
    // Unit `i`'s driver.
    Collection *driver(int i) const { return m_drivers.at(std::size_t(i)).get(); }
    // Unit `i` read in a scan that came after steady `from`: when, or -1.
    qint64 readAfter(qint64 from, int i)
    {
        return sink.firstReadAfter(from, firstColumn.at(i), channels.at(i).size());
    }

    // Every stored reading against its slot: measured no earlier than the slot's tolerance
    // before it (a request is never sent before its slot is due, and one sent late belongs to
    // the slot whose tolerance it went out in) and no later than the unit's scan time and the
    // margin after it. Each slot on the grid, the healthy unit in every one, but for a slot the
    // loop told it asked too late for (a machine too busy to send a request within a tenth of an
    // interval). What fails, or empty; `stored` counts each unit's stored readings.
    QString misplaced(QVector<int> &stored)
    {
        stored.fill(0, names.size());
        const double earliest = -UnitTime::toleranceMsOf(m_interval) / 1000.0 - 0.3;
        const QList<qint64> delayed = sink.delayedSlots(m_interval);
        std::lock_guard<std::mutex> lock(sink.mutex);
        QDateTime previous;
        for (const RealTimeSink::Scan &scan : qAsConst(sink.scans)) {
            const QString at = scan.time.toString(QStringLiteral("hh:mm:ss"));
            if (previous.isValid()) {
                for (qint64 slot = previous.toSecsSinceEpoch() + m_interval;
                     slot < scan.time.toSecsSinceEpoch(); slot += m_interval) {
                    if (!delayed.contains(slot))
                        return QStringLiteral("no slot between %1 and %2")
                            .arg(previous.toString(QStringLiteral("hh:mm:ss")), at);
                }
                const qint64 step = previous.secsTo(scan.time);
                if (step <= 0 || step % m_interval != 0)
                    return QStringLiteral("%1 off the grid after %2")
                        .arg(at, previous.toString(QStringLiteral("hh:mm:ss")));
            }
            previous = scan.time;
            for (int i = 0; i < names.size(); ++i) {
                const double latest = RealTimeSink::latestMeasuredS(*units, i, m_interval);
                const bool healthy = i + 1 == names.size();
                if (!scan.readings.value(firstColumn.at(i)).isEmpty())
                    ++stored[i];
                for (int c = 0; c < channels.at(i).size(); ++c) {
                    const QString reading = scan.readings.value(firstColumn.at(i) + c);
                    if (reading.isEmpty()) {
                        if (healthy)
                            return QStringLiteral("healthy unit missing at %1").arg(at);
                        continue;
                    }
                    bool number = false;
                    const double offset
                        = RealTimeSink::measuredFromSlot(reading, c, scan.time, &number);
                    if (!number || offset < earliest || offset > latest)
                        return QStringLiteral("%1 channel %2 at %3: %4, measured %5 s from its "
                                              "slot (at most %6 s)")
                            .arg(names.at(i))
                            .arg(c + 1)
                            .arg(at, reading)
                            .arg(offset)
                            .arg(latest);
                }
            }
        }
        return QString();
    }

    SystemRunClock clock;
    RealTimeSink sink { clock };
    std::vector<std::unique_ptr<SimProcess>> processes;
    std::unique_ptr<AcquisitionLoopDevices> units;
    QList<QList<Collection::Channel>> channels;
    QStringList names;
    QList<int> firstColumn; // each unit's first reading in a scan
    int columns = 0;

private:
    sim::Instrument m_healthy { std::make_unique<sim::SimFlukeDaq>(
        sim::SimFlukeDaq::Model::Fluke2638A) };
    QList<Tool::Struct_AcquisitionDevice> m_devices;
    std::vector<std::unique_ptr<Collection>> m_drivers;
    std::unique_ptr<AcquisitionLoop> m_loop;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_wait { false };
    std::thread m_runner;
    int m_interval = 1;
};
