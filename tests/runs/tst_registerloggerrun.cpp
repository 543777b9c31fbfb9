#include <QtTest>

#include <QProcess>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <signal.h>

#include "AcquisitionLoop.h"
#include "AcquisitionLoopDevices.h"
#include "ChannelList.h"
#include "CollectionFactory.h"
#include "RealTimeSink.h"
#include "RunFixture.h"
#include "SimClock.h"
#include "sim/SimProgram.h"

namespace {

// A register logger as its own simulator process, every input reading the wall clock
// (inputs=clock), with the faults given on its command line; stopped and continued by signal, as a
// unit that hangs and comes back.
struct LoggerProcess
{
    QProcess process;
    QString where; // the pseudo-terminal, or the TCP port

    bool start(const QString &instrument, bool tcp, const QStringList &faults)
    {
        QStringList arguments;
        if (tcp)
            arguments << QStringLiteral("--tcp") << QStringLiteral("0");
        arguments << instrument << QStringLiteral("--set") << QStringLiteral("inputs=clock");
        for (const QString &fault : faults)
            arguments << QStringLiteral("--fault") << fault;
        process.start(QStringLiteral(MERVO_SIM_PROGRAM), arguments);
        const QString line = QString::fromLatin1(SimProgram::firstLine(process)).trimmed();
        where = tcp ? line.section(QLatin1Char(':'), -1) : line.section(QLatin1Char(' '), -1);
        return !where.isEmpty() && process.state() == QProcess::Running;
    }
    void signal(int number)
    {
        if (process.state() == QProcess::Running)
            ::kill(pid_t(process.processId()), number);
    }
    ~LoggerProcess()
    {
        signal(SIGCONT);
        process.kill();
        process.waitForFinished(5000);
    }
};

struct Unit
{
    QString model;
    QString instrument;
    bool tcp;
};

// The LX31 and the LX30-TC, over TCP and over a serial line, two thermocouples each.
const std::vector<Unit> Units {
    { "LX31", "lx31", true },
    { "LX31", "lx31", false },
    { "LX30-TC", "lx30-tc", true },
    { "LX30-TC", "lx30-tc", false },
};
constexpr int Channels = 2;
const QString Rate = QStringLiteral("快速");

// A stop of a unit's process `at` seconds into the run, for `seconds`.
struct Hang
{
    int at;
    int seconds;
};

// A run of the loop over the units on the real clock for `runSeconds`, every unit hanging as
// `hangs` say; what it stored.
struct LoggerRun
{
    std::vector<std::unique_ptr<LoggerProcess>> processes;
    std::vector<std::unique_ptr<Collection>> drivers;
    QList<Collection *> driverList;
    QList<Tool::Struct_AcquisitionDevice> devices;
    QList<QList<Collection::Channel>> channels;
    QStringList names;
    QList<double> scanSeconds;
    QList<RealTimeSink::Scan> scans;
    qint64 begin = 0; // the steady time the run began

    bool setUp(const QStringList &faults)
    {
        for (std::size_t i = 0; i < Units.size(); ++i) {
            const Unit &unit = Units[i];
            processes.push_back(std::make_unique<LoggerProcess>());
            if (!processes.back()->start(unit.instrument, unit.tcp, faults))
                return false;
            Tool::Struct_ChannelConfig config;
            for (int c = 0; c < Channels; ++c)
                RunFixture::addThermocouple(config, QString::number(101 + c));
            channels << ChannelList::fromConfig(config);
            Tool::Struct_AcquisitionDevice device;
            device.Number = int(i) + 1;
            device.Model = unit.model;
            device.ScanRate = Rate;
            device.SignalMode = unit.tcp ? QStringLiteral("网络") : QStringLiteral("串口");
            device.IP_COM = unit.tcp ? QStringLiteral("127.0.0.1") : processes.back()->where;
            device.Port_BaudRate
                = unit.tcp ? processes.back()->where : QStringLiteral("115200");
            devices << device;
            names << QStringLiteral("%1_%2").arg(device.Number).arg(unit.model);
            drivers.emplace_back(newCollection(unit.model));
            Collection *driver = drivers.back().get();
            driverList << driver;
            scanSeconds << driver->GetScanTime(Rate, channels.last());
            if (!driver->Open(device.SignalMode, device.IP_COM, device.Port_BaudRate)
                || !driver->SetChannel(Rate, channels.last()))
                return false;
        }
        return true;
    }

    void run(int interval, int runSeconds, const QList<Hang> &hangs)
    {
        for (auto &device : devices)
            device.ScanInterval = interval;
        SystemRunClock clock;
        std::atomic<bool> stop { false };
        std::atomic<bool> wait { false };
        RealTimeSink sink(clock);
        AcquisitionLoopDevices units(driverList, devices, channels, Rate);
        units.setClock(&clock);
        AcquisitionLoop loop(clock, clock, units, sink, stop, wait);
        AcquisitionLoop::Settings settings;
        settings.plannedStart = clock.now().addSecs(-1);
        settings.plannedEnd = settings.plannedStart;
        settings.intervalSeconds = interval;
        settings.saveStart = false;
        settings.unitNames = names;
        begin = clock.steadyMs();
        std::thread runner([&] { loop.run(settings); });
        std::vector<bool> stopped(hangs.size(), false);
        std::vector<bool> continued(hangs.size(), false);
        while (clock.steadyMs() - begin < runSeconds * 1000) {
            const qint64 now = clock.steadyMs() - begin;
            for (int h = 0; h < hangs.size(); ++h) {
                const std::size_t k = std::size_t(h);
                if (!stopped[k] && now >= hangs.at(h).at * 1000) {
                    stopped[k] = true;
                    for (auto &process : processes)
                        process->signal(SIGSTOP);
                }
                if (stopped[k] && !continued[k]
                    && now >= (hangs.at(h).at + hangs.at(h).seconds) * 1000) {
                    continued[k] = true;
                    for (auto &process : processes)
                        process->signal(SIGCONT);
                }
            }
            QTest::qWait(20);
        }
        stop = true;
        runner.join();
        for (auto &driver : drivers) {
            if (driver->IsOpen())
                driver->Close();
        }
        std::lock_guard<std::mutex> lock(sink.mutex);
        scans = sink.scans;
    }

    // The slots from the `fromSlot`th on in which unit `u` was read.
    int readSlots(int u, int fromSlot = 0) const
    {
        int read = 0;
        for (int s = fromSlot; s < scans.size(); ++s) {
            bool all = true;
            for (int c = 0; c < Channels; ++c)
                all = all && !scans.at(s).readings.value(u * Channels + c).isEmpty();
            read += all ? 1 : 0;
        }
        return read;
    }

    // Whether unit `u` was read in a scan delivered between `fromMs` and `toMs` into the run.
    bool readBetween(int u, qint64 fromMs, qint64 toMs) const
    {
        for (const RealTimeSink::Scan &scan : scans) {
            if (scan.at - begin < fromMs || scan.at - begin > toMs)
                continue;
            bool all = true;
            for (int c = 0; c < Channels; ++c)
                all = all && !scan.readings.value(u * Channels + c).isEmpty();
            if (all)
                return true;
        }
        return false;
    }

    // Every reading stored is the unit's own reading of that input, measured no earlier than
    // its slot's request can go out and at most the unit's scan time plus the margin (or
    // `lateSeconds`, when given) after the slot's close.
    QString firstMisplaced(int interval, double lateSeconds = 0) const
    {
        const double tolerance = AcquisitionLoop::toleranceMs(interval) / 1000.0;
        const double margin = qMax(1.0, interval / 10.0);
        for (const RealTimeSink::Scan &scan : scans) {
            const double slot = scan.time.time().msecsSinceStartOfDay() / 1000.0;
            for (int u = 0; u < int(Units.size()); ++u) {
                const double earliest = -interval + tolerance - 0.3;
                const double latest = tolerance
                    + (lateSeconds > 0 ? lateSeconds : scanSeconds.at(u) + margin + 0.3);
                for (int c = 0; c < Channels; ++c) {
                    const QString reading = scan.readings.value(u * Channels + c);
                    if (reading.isEmpty())
                        continue;
                    bool number = false;
                    const double measured
                        = reading.toDouble(&number) - (c + 1) * sim::WallClockChannelStep;
                    double offset = measured - slot;
                    if (offset < -43200)
                        offset += 86400;
                    if (offset > 43200)
                        offset -= 86400;
                    if (!number || offset < earliest || offset > latest)
                        return QStringLiteral("%1 channel %2 at %3: %4 (measured %5 s from its slot)")
                            .arg(names.at(u))
                            .arg(c + 1)
                            .arg(scan.time.toString(QStringLiteral("hh:mm:ss")), reading)
                            .arg(offset);
                }
            }
        }
        return QString();
    }
};

} // namespace

class TestRegisterLoggerRun : public QObject
{
    Q_OBJECT

private slots:
    // Loggers that add bytes to every frame are read in nearly every slot of a run, each reading
    // stored under its own slot.
    void strayBytesAfterEveryFrame()
    {
        LoggerRun run;
        QVERIFY(run.setUp({ QStringLiteral("garbage=\r\n#OK#,times=all") }));
        run.run(1, 25, {});
        QVERIFY(run.scans.size() >= 20);
        const QString misplaced = run.firstMisplaced(1);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        for (int u = 0; u < int(Units.size()); ++u) {
            // The first slots go to the run's own start.
            const int slotCount = run.scans.size() - 2;
            const int read = run.readSlots(u, 2);
            qInfo("%s: %d of %d slots read", qPrintable(run.names.at(u)), read, slotCount);
            QVERIFY2(read * 100 >= slotCount * 95, qPrintable(run.names.at(u)));
        }
    }

    // A bad frame (a wrong check value, another address, the reply twice) costs a logger a slot
    // or two, not a minute.
    void badFramesCostAFewSlots()
    {
        LoggerRun run;
        QVERIFY(run.setUp({ QStringLiteral("bad-crc,after=6s,times=1"),
            QStringLiteral("wrong-address=9,after=12s,times=1"),
            QStringLiteral("twice,after=18s,times=1") }));
        run.run(1, 26, {});
        QVERIFY(run.scans.size() >= 20);
        const QString misplaced = run.firstMisplaced(1);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        for (int u = 0; u < int(Units.size()); ++u) {
            const int slotCount = run.scans.size() - 2;
            const int read = run.readSlots(u, 2);
            qInfo("%s: %d of %d slots read", qPrintable(run.names.at(u)), read, slotCount);
            QVERIFY2(slotCount - read <= 6, qPrintable(run.names.at(u)));
        }
    }

    // Hangs of 3 and 6 seconds and a freeze of 35 s: each logger is read again soon after it
    // is back, and every reading stored is its own, measured for that slot's request.
    void hangsAndAFreeze_data()
    {
        QTest::addColumn<int>("interval");
        QTest::newRow("1 s") << 1;
        QTest::newRow("2 s") << 2;
    }
    void hangsAndAFreeze()
    {
        QFETCH(int, interval);
        LoggerRun run;
        QVERIFY(run.setUp({}));
        run.run(interval, 71, { { 5, 3 }, { 12, 6 }, { 22, 35 } });
        // The bound the run keeps for a reading that comes after a hang: a unit's late reply is
        // stored under the slot its request was for while it comes within the run's reading
        // limit.
        const QString misplaced = run.firstMisplaced(interval, 8.0);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        // Read again within ten seconds of the freeze's end, 57 s into the run.
        for (int u = 0; u < int(Units.size()); ++u)
            QVERIFY2(run.readBetween(u, 57000, 67000), qPrintable(run.names.at(u)));
    }
};

QTEST_GUILESS_MAIN(TestRegisterLoggerRun)
#include "tst_registerloggerrun.moc"
