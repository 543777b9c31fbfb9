#include <QtTest>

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
#include "SimClock.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimProcess.h"

namespace {

constexpr int IntervalSeconds = 2;

} // namespace

class TestThaw : public QObject
{
    Q_OBJECT

private slots:
    // Units of both text families, over a pseudo-terminal and over TCP, with two and three
    // channels, freeze together while a healthy unit records; their simulator processes are
    // stopped, the commands of the run's scan and tries wait unread, and each unit answers all
    // of them at once when it is continued, a second or so after the one before. Nobody presses
    // anything. Each reads again within ten seconds of its thaw; every reading stored for a unit
    // is one it measured for that slot's request, on that channel (never an answer to an earlier
    // command: a late set-up acknowledgement, an error-queue line, a reading asked for before);
    // the healthy unit is read in every slot.
    void frozenUnitsAreBackWithTheirOwnReadings_data()
    {
        QTest::addColumn<int>("frozenSeconds");
        QTest::addColumn<bool>("swapCounts");
        QTest::newRow("frozen 35 s") << 35 << false;
        QTest::newRow("frozen 60 s") << 60 << false;
        QTest::newRow("frozen 90 s, channel counts swapped") << 90 << true;
    }
    void frozenUnitsAreBackWithTheirOwnReadings()
    {
        QFETCH(int, frozenSeconds);
        QFETCH(bool, swapCounts);

        struct Frozen
        {
            QString model;
            QString instrument;
            bool tcp;
            int channels;
            QString baud;
        };
        std::vector<Frozen> frozen {
            { "Fluke 2638A", "fluke2638a", false, 2, "9600" },
            { "Fluke 2638A", "fluke2638a", true, 3, QString() },
            { "LX30-RM", "lx30-rm", false, 3, "115200" },
            { "LX30-RM", "lx30-rm", true, 2, QString() },
        };
        if (swapCounts) {
            for (Frozen &unit : frozen)
                unit.channels = 5 - unit.channels;
        }
        const int count = int(frozen.size());
        std::vector<std::unique_ptr<SimProcess>> processes;
        for (const Frozen &unit : frozen) {
            processes.push_back(std::make_unique<SimProcess>());
            QVERIFY2(
                processes.back()->start(unit.instrument, unit.tcp), qPrintable(unit.instrument));
        }
        sim::Instrument healthy(
            std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A));
        healthy.engineAs<sim::SimFlukeDaq>()->setClockInputs(true);
        QVERIFY(healthy.start(sim::Link::Tcp));

        QList<Tool::Struct_AcquisitionDevice> devices;
        QList<QList<Collection::Channel>> channels;
        QList<int> firstColumn; // each unit's first reading in a scan
        std::vector<std::unique_ptr<Collection>> drivers;
        QList<Collection *> driverList;
        QStringList names;
        int columns = 0;
        for (int i = 0; i <= count; ++i) {
            const bool isHealthy = i == count;
            const Frozen unit = isHealthy ? Frozen { "Fluke 2638A", QString(), true, 2, QString() }
                                          : frozen[std::size_t(i)];
            const bool fluke = unit.model.startsWith(QLatin1String("Fluke"));
            Tool::Struct_ChannelConfig config;
            for (int c = 0; c < unit.channels; ++c)
                RunFixture::addThermocouple(config, QString::number((fluke ? 101 : 1) + c));
            channels << ChannelList::fromConfig(config);
            Tool::Struct_AcquisitionDevice device;
            device.Number = i + 1;
            device.Model = unit.model;
            device.ScanInterval = IntervalSeconds;
            device.ScanRate = fluke ? QStringLiteral("快速") : QStringLiteral("默认");
            device.SignalMode = unit.tcp ? QStringLiteral("网络") : QStringLiteral("串口");
            device.IP_COM
                = unit.tcp ? QStringLiteral("127.0.0.1") : processes[std::size_t(i)]->where;
            device.Port_BaudRate = !unit.tcp ? unit.baud
                : isHealthy                  ? QString::number(healthy.tcpPort())
                                             : processes[std::size_t(i)]->where;
            devices << device;
            names << QStringLiteral("%1_%2").arg(i + 1).arg(unit.model);
            firstColumn << columns;
            columns += unit.channels;
            drivers.emplace_back(newCollection(device.Model));
            QVERIFY(drivers.back());
            driverList << drivers.back().get();
            QVERIFY2(drivers.back()->Open(device.SignalMode, device.IP_COM, device.Port_BaudRate),
                qPrintable(names.last()));
            QVERIFY2(drivers.back()->SetChannel(QStringLiteral("快速"), channels.last()),
                qPrintable(names.last()));
        }

        SystemRunClock clock;
        std::atomic<bool> stop { false };
        std::atomic<bool> wait { false };
        RealTimeSink sink(clock);
        AcquisitionLoopDevices units(driverList, devices, channels, QStringLiteral("快速"));
        units.setClock(&clock);
        AcquisitionLoop loop(clock, clock, units, sink, stop, wait);
        AcquisitionLoop::Settings settings;
        settings.plannedStart = clock.now().addSecs(-1);
        settings.plannedEnd = settings.plannedStart;
        settings.intervalSeconds = IntervalSeconds;
        settings.saveStart = false;
        settings.unitNames = names;
        std::thread runner([&] { loop.run(settings); });
        struct Join
        {
            std::thread &thread;
            std::atomic<bool> &stop;
            ~Join()
            {
                stop = true;
                if (thread.joinable())
                    thread.join();
            }
        } join { runner, stop };

        QTRY_VERIFY_WITH_TIMEOUT(sink.firstReadAfter(2000, 0, columns) >= 0, 20000);
        const qint64 freezeAt = clock.steadyMs();
        for (auto &process : processes)
            process->signal(SIGSTOP);

        // Thawed one after another, a second and a bit apart, so that the thaws fall at
        // different moments of the units' tries.
        std::vector<qint64> thawAt(std::size_t(count), -1);
        std::vector<qint64> backAt(std::size_t(count), -1);
        QElapsedTimer waited;
        waited.start();
        const qint64 limit = qint64(frozenSeconds) * 1000 + 60000;
        for (;;) {
            const qint64 now = clock.steadyMs();
            bool allBack = true;
            for (int i = 0; i < count; ++i) {
                const std::size_t k = std::size_t(i);
                if (thawAt[k] < 0 && now >= freezeAt + frozenSeconds * 1000 + i * 1300) {
                    processes[k]->signal(SIGCONT);
                    thawAt[k] = clock.steadyMs();
                }
                if (thawAt[k] >= 0 && backAt[k] < 0)
                    backAt[k]
                        = sink.firstReadAfter(thawAt[k], firstColumn.at(i), channels.at(i).size());
                allBack = allBack && backAt[k] >= 0;
            }
            if (allBack || waited.elapsed() > limit)
                break;
            QTest::qWait(20);
        }
        // A little more: late answers still on their way would come now.
        QTest::qWait(3000);
        stop = true;
        runner.join();
        for (auto &driver : drivers) {
            if (driver->IsOpen())
                driver->Close();
        }

        for (int i = 0; i < count; ++i) {
            const std::size_t k = std::size_t(i);
            qInfo("%s, %d channels: back %lld ms after its thaw, %d replies refused",
                qPrintable(names.at(i)), int(channels.at(i).size()),
                backAt[k] < 0 ? -1 : backAt[k] - thawAt[k], drivers[k]->RefusedReplies());
            QVERIFY2(backAt[k] >= 0, qPrintable(names.at(i) + QStringLiteral(" never read again")));
            QVERIFY2(backAt[k] - thawAt[k] <= 10000,
                qPrintable(
                    QStringLiteral("%1: %2 ms").arg(names.at(i)).arg(backAt[k] - thawAt[k])));
        }

        // A request for slot T goes out between T and T + I/10 (one a link brought into step
        // first sent later is stored for a later slot or not at all); the unit measures it when
        // it takes it: never before, and its reply came within its scan time and the margin.
        const double earliest = -AcquisitionLoop::toleranceMs(IntervalSeconds) / 1000.0 - 0.3;
        std::lock_guard<std::mutex> lock(sink.mutex);
        QDateTime previous;
        for (const RealTimeSink::Scan &scan : qAsConst(sink.scans)) {
            if (previous.isValid()) {
                QVERIFY2(previous.secsTo(scan.time) == IntervalSeconds,
                    qPrintable(QStringLiteral("no slot between %1 and %2")
                                   .arg(previous.toString(QStringLiteral("hh:mm:ss")),
                                       scan.time.toString(QStringLiteral("hh:mm:ss")))));
            }
            previous = scan.time;
            for (int i = 0; i <= count; ++i) {
                const double latest = RealTimeSink::latestMeasuredS(units, i, IntervalSeconds);
                for (int c = 0; c < channels.at(i).size(); ++c) {
                    const QString reading = scan.readings.value(firstColumn.at(i) + c);
                    // The healthy unit in every slot.
                    QVERIFY2(i < count || !reading.isEmpty(),
                        qPrintable(QStringLiteral("healthy unit missing at %1")
                                       .arg(scan.time.toString(QStringLiteral("hh:mm:ss")))));
                    if (reading.isEmpty())
                        continue;
                    bool number = false;
                    const double offset
                        = RealTimeSink::measuredFromSlot(reading, c, scan.time, &number);
                    QVERIFY2(number && offset >= earliest && offset <= latest,
                        qPrintable(
                            QStringLiteral("%1 channel %2 at %3: %4 (measured %5 s from "
                                           "its slot)")
                                .arg(names.at(i))
                                .arg(c + 1)
                                .arg(scan.time.toString(QStringLiteral("hh:mm:ss.zzz")), reading)
                                .arg(offset)));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestThaw)
#include "tst_thaw.moc"
