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
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimProcess.h"

namespace {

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
        QStringList fault; // the simulator's --fault arguments
    };

    ~ClockRun() { finish(); }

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
            Tool::Struct_ChannelConfig config;
            for (int c = 0; c < unit.channels; ++c)
                RunFixture::addThermocouple(config, QString::number((fluke ? 101 : 1) + c));
            channels << ChannelList::fromConfig(config);
            Tool::Struct_AcquisitionDevice device;
            device.Number = int(i) + 1;
            device.Model = unit.model;
            device.ScanInterval = interval;
            device.ScanRate = QStringLiteral("快速");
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
    // Unit `i` read in a scan that came after steady `from`: when, or -1.
    qint64 readAfter(qint64 from, int i)
    {
        return sink.firstReadAfter(from, firstColumn.at(i), channels.at(i).size());
    }

    // Every stored reading against its slot: measured no earlier than the slot's tolerance
    // before it (a request is never sent before its slot is due, and one sent late belongs to
    // the slot whose tolerance it went out in) and no later than the unit's scan time and the
    // margin after it. Each slot on the grid, the healthy unit in every one. What fails, or
    // empty; `stored` counts each unit's stored readings.
    QString misplaced(QVector<int> &stored)
    {
        stored.fill(0, names.size());
        const double earliest = -AcquisitionLoop::toleranceMs(m_interval) / 1000.0 - 0.3;
        std::lock_guard<std::mutex> lock(sink.mutex);
        QDateTime previous;
        for (const RealTimeSink::Scan &scan : qAsConst(sink.scans)) {
            const QString at = scan.time.toString(QStringLiteral("hh:mm:ss"));
            if (previous.isValid() && previous.secsTo(scan.time) != m_interval)
                return QStringLiteral("no slot between %1 and %2")
                    .arg(previous.toString(QStringLiteral("hh:mm:ss")), at);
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

} // namespace

class TestHangs : public QObject
{
    Q_OBJECT

private slots:
    // Units of both text families, over a pseudo-terminal and over TCP, hang together (their
    // simulator processes stopped) for a few seconds or half a minute while a healthy unit
    // records, and answer what they were sent once they are continued. Nobody presses anything.
    // Each reads again within ten seconds; no reading any unit measured after the hang is stored
    // under a slot before it, nor any reading later after its slot than the unit's scan time and
    // the margin; the healthy unit is read in every slot.
    void hungUnitsStoreOnlyReadingsOfTheirSlots_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<int>>("hangs"); // ms, one after another
        QTest::newRow("1 s, hung 3 s and 6 s") << 1 << QList<int> { 3000, 6000 };
        QTest::newRow("2 s, hung 4.5 s and 6 s") << 2 << QList<int> { 4500, 6000 };
        QTest::newRow("1 s, frozen 35 s") << 1 << QList<int> { 35000 };
    }
    void hungUnitsStoreOnlyReadingsOfTheirSlots()
    {
        QFETCH(int, interval);
        QFETCH(QList<int>, hangs);
        ClockRun run;
        QVERIFY(run.start(
            { { "Fluke 2638A", "fluke2638a", false, 2, {} },
                { "Fluke 2638A", "fluke2638a", true, 3, {} },
                { "LX30-RM", "lx30-rm", false, 3, {} }, { "LX30-RM", "lx30-rm", true, 2, {} } },
            interval));
        const int hung = int(run.processes.size());
        QTRY_VERIFY_WITH_TIMEOUT(run.sink.firstReadAfter(2000, 0, run.columns) >= 0, 20000);
        for (int hang : qAsConst(hangs)) {
            for (auto &process : run.processes)
                process->signal(SIGSTOP);
            QTest::qWait(hang);
            for (auto &process : run.processes)
                process->signal(SIGCONT);
            const qint64 thawAt = run.clock.steadyMs();
            for (int i = 0; i < hung; ++i) {
                QTRY_VERIFY_WITH_TIMEOUT(run.readAfter(thawAt, i) >= 0, 20000);
                const qint64 back = run.readAfter(thawAt, i) - thawAt;
                qInfo("%s: back %lld ms after a hang of %d ms", qPrintable(run.names.at(i)), back,
                    hang);
                QVERIFY2(back <= 10000, qPrintable(run.names.at(i)));
            }
            // Late answers still on their way would come now.
            QTest::qWait(3000);
        }
        run.finish();
        QVector<int> stored;
        const QString fault = run.misplaced(stored);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A unit slower than the interval (each reply 1.8 s after its request at 1 s, within its
    // 1.2 s scan time and the margin) stores every reading it takes, each under the slot it was
    // asked for: about every other slot, none of them measured later than its time allows; the
    // slots it passed are told as a slow unit's, never as a gap.
    void slowUnitStoresEveryReadingItTakes()
    {
        ClockRun run;
        // Slow from 5 s on, once its set-up is done.
        QVERIFY(
            run.start({ { "Fluke 2638A", "fluke2638a", true, 2,
                          { QStringLiteral("--fault"), QStringLiteral("slow=1800,after=5s") } } },
                1));
        QTest::qWait(5000);
        const qint64 from = run.clock.steadyMs();
        QTest::qWait(20000);
        run.finish();
        QVector<int> stored;
        const QString fault = run.misplaced(stored);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Asked every other slot from when it became slow: about ten readings in 20 s.
        int slowScans = 0;
        {
            std::lock_guard<std::mutex> lock(run.sink.mutex);
            for (const auto &scan : qAsConst(run.sink.scans)) {
                if (scan.at >= from + 2000 && !scan.readings.value(0).isEmpty())
                    ++slowScans;
            }
            QVERIFY2(run.sink.audits.filter(QStringLiteral("未采集的扫描")).isEmpty(),
                qPrintable(run.sink.audits.join('|')));
            QVERIFY2(run.sink.audits.contains(
                         QStringLiteral("设备1_Fluke 2638A扫描慢于采集间隔，未及时应答的扫描留空")),
                qPrintable(run.sink.audits.join('|')));
            QVERIFY(run.sink.messages.isEmpty());
        }
        QVERIFY2(slowScans >= 8, qPrintable(QString::number(slowScans)));
    }
};

QTEST_GUILESS_MAIN(TestHangs)
#include "tst_hangs.moc"
