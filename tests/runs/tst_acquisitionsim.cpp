#include <QtTest>

#include <QProcess>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "AcquisitionLoop.h"
#include "AcquisitionLoopDevices.h"
#include "ChannelList.h"
#include "CollectionFactory.h"
#include "DriverTiming.h"
#include "RealTimeSink.h"
#include "RunFixture.h"
#include "SimFaultOption.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "SimLX31.h"
#include "sim/SimProgram.h"
#include "support/LogLines.h"

namespace {

// The run's clock is the drivers' own time: every poll, sleep and pause a driver makes moves it
// by the time the driver believes has passed, so a wait of minutes costs a few seconds at a
// small scale and the schedule still sees the minutes.
class DriverClock : public AcquisitionLoop::Clock, public AcquisitionLoop::Sleeper
{
public:
    DriverClock()
    {
        DriverTiming::setObserver([this](const char *, int ms) { steady += ms; });
    }
    ~DriverClock() override { DriverTiming::setObserver({}); }

    qint64 steadyMs() override { return steady; }
    QDateTime now() override { return base.addMSecs(steady); }
    void sleepMs(int ms) override { steady += ms; }
    void sleepUntil(qint64 deadline, const std::atomic<bool> &stop) override
    {
        if (!stop && steady < deadline)
            steady = deadline;
    }

    std::atomic<qint64> steady { 0 };
    const QDateTime base = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
};

class Sink : public AcquisitionLoop::RunSink
{
public:
    Sink(DriverClock &clock, std::atomic<bool> &stop)
        : m_clock(clock)
        , m_stop(stop)
    {
    }
    void started(const QDateTime &) override { startedAt = m_clock.steadyMs(); }
    void scan(const QDateTime &time, const QStringList &readings, const QVector<bool> &) override
    {
        times << time;
        scans << readings;
    }
    void filled(const QDateTime &time, const QStringList &readings, const QVector<bool> &,
        const QVector<bool> &) override
    {
        const int at = times.indexOf(time);
        if (at >= 0)
            scans[at] = readings;
    }
    void message(const QString &, const QString &text) override
    {
        messages << text;
        messageAt = m_clock.steadyMs();
        // The user is told: this test ends the run there.
        m_stop = true;
    }
    void audit(const QString &) override { }
    void caption(AcquisitionLoop::Caption) override { }
    void status(const QString &text) override { statuses << text; }

    qint64 startedAt = -1;
    qint64 messageAt = -1;
    QList<QDateTime> times;
    QList<QStringList> scans;
    QStringList messages;
    QStringList statuses;

private:
    DriverClock &m_clock;
    std::atomic<bool> &m_stop;
};

// A run of real drivers against simulated units, set up as the run window sets it up: each
// unit's thermocouples, its device row, its driver opened and given its channels; then the loop
// over them on the test's clock and sink, on the test's thread or on one of its own. The clock and
// the sink must outlive it; it stops and joins its loop and closes the drivers when it ends.
class SimRun
{
public:
    ~SimRun() { finish(); }

    // Unit `model` over `mode` ("网络", "串口") at `address` and `port`, a thermocouple on each
    // of `numbers`; false when its driver does not open or take the channels.
    bool addUnit(const QString &model, const QString &rate, const QString &mode,
        const QString &address, const QString &port, const QStringList &numbers, int interval)
    {
        Tool::Struct_ChannelConfig config;
        for (const QString &number : numbers)
            RunFixture::addThermocouple(config, number);
        Tool::Struct_AcquisitionDevice device;
        device.Number = devices.size() + 1;
        device.Model = model;
        device.ScanInterval = interval;
        device.ScanRate = rate;
        device.SignalMode = mode;
        device.IP_COM = address;
        device.Port_BaudRate = port;
        std::unique_ptr<Collection> driver(newCollection(model));
        const QList<Collection::Channel> list = ChannelList::fromConfig(config);
        if (!driver || !driver->Open(mode, address, port) || !driver->SetChannel(rate, list))
            return false;
        devices << device;
        channels << list;
        m_drivers.push_back(std::move(driver));
        return true;
    }
    // Unit `model` read 快速 over the network from a simulator on this machine at `port`, a
    // thermocouple on 101 and 102.
    bool addLocalUnit(const QString &model, const QString &port, int interval)
    {
        return addUnit(model, QStringLiteral("快速"), QStringLiteral("网络"),
            QStringLiteral("127.0.0.1"), port, { "101", "102" }, interval);
    }
    Collection *driver(int unit) const { return m_drivers.at(std::size_t(unit)).get(); }

    // A run that began a second ago at `interval`, its planned end `spanSeconds` after that (0:
    // none, it runs until it is stopped), with the saving on the units left off.
    AcquisitionLoop::Settings settings(
        AcquisitionLoop::Clock &clock, int interval, qint64 spanSeconds = 0) const
    {
        AcquisitionLoop::Settings s;
        s.plannedStart = clock.now().addSecs(-1);
        s.plannedEnd = s.plannedStart.addSecs(spanSeconds);
        s.intervalSeconds = interval;
        s.saveStart = false;
        s.noticeTitle = QStringLiteral("提示");
        s.warningTitle = QStringLiteral("警告");
        for (const auto &device : devices)
            s.unitNames << QStringLiteral("%1_%2").arg(device.Number).arg(device.Model);
        return s;
    }

    // The loop to the run's end, on this thread.
    void run(AcquisitionLoop::Clock &clock, AcquisitionLoop::Sleeper &sleeper,
        AcquisitionLoop::RunSink &sink, const AcquisitionLoop::Settings &settings)
    {
        prepare(clock, sleeper, sink);
        m_loop->run(settings);
        finish();
    }
    // The loop on a thread of its own, until finish().
    void start(AcquisitionLoop::Clock &clock, AcquisitionLoop::Sleeper &sleeper,
        AcquisitionLoop::RunSink &sink, const AcquisitionLoop::Settings &settings)
    {
        prepare(clock, sleeper, sink);
        m_runner = std::thread([this, settings] { m_loop->run(settings); });
    }
    // Stops the run, waits for its loop to end and closes the drivers.
    void finish()
    {
        stop = true;
        if (m_runner.joinable())
            m_runner.join();
        m_loop.reset();
        m_units.reset();
        for (auto &driver : m_drivers) {
            if (driver->IsOpen())
                driver->Close();
        }
    }

    QList<Tool::Struct_AcquisitionDevice> devices;
    QList<QList<Collection::Channel>> channels;
    // The run's scan rate, for the units' expected scan times.
    QString rate = QStringLiteral("快速");
    std::atomic<bool> stop { false };
    std::atomic<bool> wait { false };

private:
    void prepare(AcquisitionLoop::Clock &clock, AcquisitionLoop::Sleeper &sleeper,
        AcquisitionLoop::RunSink &sink)
    {
        QList<Collection *> drivers;
        for (const auto &driver : m_drivers)
            drivers << driver.get();
        m_units = std::make_unique<AcquisitionLoopDevices>(drivers, devices, channels, rate);
        m_units->setClock(&clock);
        m_loop = std::make_unique<AcquisitionLoop>(clock, sleeper, *m_units, sink, stop, wait);
    }

    std::vector<std::unique_ptr<Collection>> m_drivers;
    std::unique_ptr<AcquisitionLoopDevices> m_units;
    std::unique_ptr<AcquisitionLoop> m_loop;
    std::thread m_runner;
};

} // namespace

class TestAcquisitionSim : public QObject
{
    Q_OBJECT

private slots:
    // A 2638A that stops giving usable readings after three scans (as mervo_sim --fault would
    // make it): the user is told within max(60 s, 3 I) of the first reading that failed, not
    // after the driver's 40 tries of 5 s each; nothing but numbers is ever delivered. A unit
    // that only adds stray bytes after each reply keeps recording to the planned end.
    void unusableUnitReportedWithinAMinute_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("waits");
        QTest::addColumn<bool>("recording");
        QTest::newRow("garbled replies") << "noise=XYZ,after=3" << false << false;
        QTest::newRow("silent") << "silent,after=3" << true << false;
        QTest::newRow("wrong value count") << "wrong-count=-1,after=3" << false << false;
        QTest::newRow("stray bytes after each reply") << "garbage=XYZ,after=3" << false << true;
    }
    void unusableUnitReportedWithinAMinute()
    {
        QFETCH(QString, fault);
        QFETCH(bool, waits);
        QFETCH(bool, recording);
        DriverTiming::Scale scale(0.05);
        DriverTiming::KeepReal linkWaits;

        sim::Instrument instrument(
            std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A));
        instrument.setTimeScale(0.05);
        QVERIFY(instrument.start(sim::Link::Tcp));
        instrument.engineAs<sim::SimFlukeDaq>()->setInput(QStringLiteral("101"), 120.5);
        instrument.engineAs<sim::SimFlukeDaq>()->setInput(QStringLiteral("102"), 121.5);

        DriverClock clock;
        SimRun run;
        QVERIFY(run.addUnit(QStringLiteral("Fluke 2638A"), QStringLiteral("快速"),
            QStringLiteral("网络"), instrument.portName(), QString::number(instrument.tcpPort()),
            { "101", "102" }, 10));

        sim::FaultOption option;
        QString error;
        QVERIFY2(sim::FaultOption::parse(fault, option, error), qPrintable(error));
        option.apply(instrument);

        // The notice ends the run; it has no planned end, or one a minute after the start:
        // seven slots.
        Sink sink(clock, run.stop);
        run.run(clock, clock, sink, run.settings(clock, 10, recording ? 61 : 0));

        QCOMPARE(sink.messages,
            recording ? QStringList()
                      : QStringList { QStringLiteral("设备1_Fluke 2638A通讯异常，请关闭设备重试！") });
        QCOMPARE(sink.scans.size(), recording ? 7 : 3);
        for (const QStringList &readings : qAsConst(sink.scans)) {
            QCOMPARE(readings.size(), 2);
            for (const QString &reading : readings) {
                bool number = false;
                reading.toDouble(&number);
                QVERIFY2(number, qPrintable(reading));
            }
        }
        if (recording)
            return;
        // The first failing reading was asked for at the fourth slot.
        const qint64 failing = sink.startedAt + 3 * 10000;
        const qint64 took = sink.messageAt - failing;
        QVERIFY2(took <= UnitTime::readingLimitMsOf(10) + 1000, qPrintable(QString::number(took)));
        if (waits) {
            // A silent unit is given up once its scan's expected time and 10 s have passed,
            // not before, and at most twice so (the failed scan and the reopened one), with the
            // wait for the next slot between.
            const qint64 expected = qint64(
                run.driver(0)->GetScanTime(run.devices.first().ScanRate, run.channels.first())
                * 1000);
            QVERIFY(expected > 0);
            QVERIFY2(
                took >= expected + UnitTime::SilenceMarginMs, qPrintable(QString::number(took)));
            QVERIFY2(took <= 2 * (expected + UnitTime::SilenceMarginMs) + 10000 + 1000,
                qPrintable(QString::number(took)));
        }
        // A reply that came and was unusable fails at once, never after a wait for it; a silent
        // unit is given up soon after its scan's expected time (above), waiting or not.
        if (!waits)
            QVERIFY(!sink.statuses.contains(QStringLiteral("等待设备1应答...")));
    }

    // The time a unit's scan takes reaches the run in milliseconds, from the driver's own
    // figure: the Fluke units' 1 s and 0.1, 0.2 or 0.5 s a channel for 快速, 中速 or 慢速 (the
    // slowest for a rate word the unit was not given), an external junction's reference probe
    // counted as one more channel. A unit of many slow channels takes well over 10 s.
    void scanTimeReachesTheRunInMs_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("junction");
        QTest::addColumn<qint64>("ms");
        QTest::newRow("2638A 快速") << "Fluke 2638A"
                                    << "快速" << 2 << false << qint64(1200);
        QTest::newRow("2638A 中速") << "Fluke 2638A"
                                    << "中速" << 3 << false << qint64(1600);
        QTest::newRow("1586A 慢速") << "Fluke 1586A"
                                    << "慢速" << 2 << false << qint64(2000);
        QTest::newRow("unknown rate: the slowest") << "Fluke 2638A"
                                                   << "默认" << 4 << false << qint64(3000);
        QTest::newRow("external junction") << "Fluke 2638A"
                                           << "快速" << 2 << true << qint64(1300);
        QTest::newRow("40 channels 慢速") << "Fluke 1586A"
                                          << "慢速" << 40 << false << qint64(21000);
    }
    void scanTimeReachesTheRunInMs()
    {
        QFETCH(QString, model);
        QFETCH(QString, rate);
        QFETCH(int, channels);
        QFETCH(bool, junction);
        QFETCH(qint64, ms);
        std::unique_ptr<Collection> driver(newCollection(model));
        QVERIFY(driver);
        QList<Collection::Channel> list;
        for (int c = 0; c < channels; ++c) {
            Collection::Channel channel;
            channel.number = QString::number(101 + c);
            channel.type = QStringLiteral("热电偶");
            channel.range = QStringLiteral("K");
            channel.wire = QStringLiteral("二线制");
            channel.unit = QStringLiteral("℃");
            channel.compensation
                = junction ? QStringLiteral("外部补偿") : QStringLiteral("内部补偿");
            list << channel;
        }
        Tool::Struct_AcquisitionDevice device;
        device.Model = model;
        AcquisitionLoopDevices units({ driver.get() }, { device }, { list }, rate);
        QCOMPARE(units.expectedScanMs(0), ms);
    }

    // 停止 pressed while an LX31 still measures the planned run's last slot (that scan takes 5 s)
    // and the 2638A has answered it: the last slot is stored with the 2638A's readings, and the
    // LX31's empty cell is told once.
    void stopDuringTheLastSlotKeepsTheOthers()
    {
        sim::Instrument lx31(std::make_unique<sim::SimLX31>());
        QVERIFY(lx31.start(sim::Link::Tcp));
        sim::Instrument fluke(
            std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A));
        QVERIFY(fluke.start(sim::Link::Tcp));

        SystemRunClock clock;
        RealTimeSink sink(clock);
        SimRun run;
        QVERIFY(run.addLocalUnit(QStringLiteral("LX31"), QString::number(lx31.tcpPort()), 10));
        QVERIFY(
            run.addLocalUnit(QStringLiteral("Fluke 2638A"), QString::number(fluke.tcpPort()), 10));
        // Slots at 0, 10 and 20 s; 停止 3 s into the last one.
        const qint64 begun = clock.steadyMs();
        run.start(clock, clock, sink, run.settings(clock, 10, 20));
        QTest::qWait(int(begun + 15000 - clock.steadyMs()));
        lx31.engineAs<sim::SimLX31>()->setScanMs(5000);
        QTest::qWait(int(begun + 23000 - clock.steadyMs()));
        run.finish();

        std::lock_guard<std::mutex> lock(sink.mutex);
        QCOMPARE(sink.scans.size(), 3);
        const QStringList last = sink.scans.last().readings;
        QVERIFY2(last.value(0).isEmpty() && last.value(1).isEmpty(), qPrintable(last.join('|')));
        QVERIFY2(!last.value(2).isEmpty() && !last.value(3).isEmpty(), qPrintable(last.join('|')));
        const QString at = sink.scans.last().time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QCOMPARE(
            sink.audits.filter(QStringLiteral("未采集的扫描：设备1_LX31，%1至%1，共1次").arg(at))
                .size(),
            1);
        QVERIFY(sink.messages.isEmpty());
    }

    // A unit switched off for three seconds (its simulator process killed and started again on
    // the same port) while another unit records: nobody presses anything, and the unit reads
    // again within ten seconds of its return; the other unit is read in every slot meanwhile,
    // and the outage leaves a few log lines for each try, not a line per poll.
    void powerCycledUnitIsBackWithinSeconds()
    {
        LogLines log;
        const auto startSim = [](QProcess &process, const QString &port) {
            process.start(QStringLiteral(MERVO_SIM_PROGRAM),
                { QStringLiteral("--tcp"), port, QStringLiteral("fluke2638a") });
            const QByteArray line = SimProgram::firstLine(process);
            return QString::fromLatin1(line).trimmed().section(':', -1);
        };
        QProcess first;
        const QString port = startSim(first, QStringLiteral("0"));
        QVERIFY2(port.toInt() > 0, qPrintable(port));

        sim::Instrument other(
            std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A));
        QVERIFY(other.start(sim::Link::Tcp));

        SystemRunClock clock;
        RealTimeSink sink(clock);
        SimRun run;
        for (const QString &unitPort : { port, QString::number(other.tcpPort()) })
            QVERIFY(run.addLocalUnit(QStringLiteral("Fluke 2638A"), unitPort, 1));
        run.start(clock, clock, sink, run.settings(clock, 1));

        QTRY_VERIFY_WITH_TIMEOUT(sink.firstReadAfter(3000, 0, 4) >= 0, 15000);
        const int logBefore = LogLines::count();
        const qint64 offAt = clock.steadyMs();
        first.kill();
        QVERIFY(first.waitForFinished(5000));
        QTest::qWait(3000);
        QProcess second;
        QCOMPARE(startSim(second, port), port);
        const qint64 backAt = clock.steadyMs();
        QTRY_VERIFY_WITH_TIMEOUT(sink.firstReadAfter(backAt, 0, 2) >= 0, 15000);
        const qint64 readAt = sink.firstReadAfter(backAt, 0, 2);
        const QStringList outageLog = LogLines::since(logBefore);
        run.finish();
        second.kill();
        second.waitForFinished(5000);

        QVERIFY2(readAt - backAt <= 10000, qPrintable(QString::number(readAt - backAt)));
        QCOMPARE(sink.messages, QStringList { "设备1_Fluke 2638A通讯异常，请关闭设备重试！" });
        // The other unit: every slot from the outage to the return was read.
        {
            std::lock_guard<std::mutex> lock(sink.mutex);
            int read = 0;
            for (const auto &scan : qAsConst(sink.scans)) {
                if (scan.at < offAt || scan.at > readAt)
                    continue;
                ++read;
                QVERIFY(!scan.readings.value(2).isEmpty() && !scan.readings.value(3).isEmpty());
            }
            QVERIFY2(read >= int((readAt - offAt) / 1000) - 1, qPrintable(QString::number(read)));
        }
        // One line for each try, and the failure (told by the driver too when the switch-off
        // fell inside its reply wait, as it does more often on a busy machine), the notice, the
        // return and its gap. Lines the run writes of the other unit (a reply a busy machine
        // made late) are none of the outage's.
        QStringList ownLog;
        for (const QString &line : outageLog) {
            if (!line.contains(QStringLiteral("设备2_")))
                ownLog << line;
        }
        const int tries = ownLog.filter(QStringLiteral("重新连接：")).size();
        QVERIFY2(ownLog.size() <= tries + 6, qPrintable(outageLog.join('\n')));
    }
    // Two serial units freeze while a third records: their far end stops reading, so the commands
    // of the run's scan and tries wait in the line, and each answers every one of them at once
    // when it thaws: unit 1 while a try waits for its answer, unit 2 between two tries, its port
    // closed. Nobody presses anything. Each reads again within ten seconds of its thaw; nothing
    // it answered late (values set only while it was frozen) is stored, nor any reading in the
    // slots it was frozen through; the healthy unit is read in every slot; the outage leaves a
    // line for each try and a few for the failure, the notice and the return of each unit.
    void frozenSerialUnitsAreBackSoonAfterTheyThaw()
    {
        LogLines log;
        constexpr int Frozen = 2;
        std::vector<std::unique_ptr<sim::Instrument>> loggers;
        for (int i = 0; i < Frozen; ++i) {
            loggers.push_back(std::make_unique<sim::Instrument>(
                std::make_unique<sim::SimLX30Logger>(sim::SimLX30Logger::Model::RM)));
            QVERIFY(loggers.back()->start(sim::Link::Pty));
        }
        // Before the freeze, while frozen (what a late answer carries), after the thaw.
        const auto setInputs = [&](int i, double value) {
            auto *engine = loggers[std::size_t(i)]->engineAs<sim::SimLX30Logger>();
            engine->setInput(1, value + 10 * i);
            engine->setInput(2, value + 10 * i + 1);
        };
        const double before = 50, stale = 70, fresh = 90;
        for (int i = 0; i < Frozen; ++i)
            setInputs(i, before);
        sim::Instrument healthy(
            std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A));
        QVERIFY(healthy.start(sim::Link::Tcp));

        SystemRunClock clock;
        RealTimeSink sink(clock);
        SimRun run;
        for (int i = 0; i < Frozen; ++i)
            QVERIFY(run.addUnit(QStringLiteral("LX30-RM"), QStringLiteral("默认"),
                QStringLiteral("串口"), loggers[std::size_t(i)]->portName(),
                QStringLiteral("115200"), { "1", "2" }, 1));
        QVERIFY(
            run.addLocalUnit(QStringLiteral("Fluke 2638A"), QString::number(healthy.tcpPort()), 1));
        const AcquisitionLoop::Settings settings = run.settings(clock, 1);
        run.start(clock, clock, sink, settings);

        QTRY_VERIFY_WITH_TIMEOUT(sink.firstReadAfter(2000, 0, 6) >= 0, 15000);
        const int logBefore = LogLines::count();
        // Frozen: a command already taken is answered first (the freeze returns once the
        // simulator's thread has taken it up); whatever is answered from now on is late.
        for (int i = 0; i < Frozen; ++i) {
            loggers[std::size_t(i)]->setReadFactor(0.0);
            setInputs(i, stale);
        }
        const QDateTime frozenAt = QDateTime::currentDateTime();
        const qint64 freezeAt = clock.steadyMs();

        // Each unit is thawed once its second automatic try has begun: unit 1 while that try's
        // port is open (its handshake waits for an answer), unit 2 once the try has failed and
        // closed its port.
        const auto tries = [&](int i) {
            return LogLines::since(logBefore)
                .filter(QStringLiteral("重新连接：设备%1（自动）").arg(settings.unitNames.at(i)))
                .size();
        };
        qint64 thawAt[Frozen] = { -1, -1 };
        QDateTime thawedAt[Frozen];
        qint64 triedAt[Frozen] = { -1, -1 };
        const qint64 handshakeMs = qint64(DriverTiming::TextReplyPolls) * DriverTiming::ReplyPollMs;
        int logAtThaw = -1;
        const auto thaw = [&](int i) {
            if (logAtThaw < 0)
                logAtThaw = LogLines::count();
            loggers[std::size_t(i)]->setReadFactor(1.0);
            thawAt[i] = clock.steadyMs();
            thawedAt[i] = QDateTime::currentDateTime();
        };
        qint64 freshAt[Frozen] = { -1, -1 };
        QElapsedTimer waited;
        waited.start();
        while (thawAt[0] < 0 || thawAt[1] < 0 || freshAt[0] < 0 || freshAt[1] < 0) {
            QVERIFY2(waited.elapsed() < 90000, "the units were never thawed");
            for (int i = 0; i < Frozen; ++i) {
                if (thawAt[i] >= 0) {
                    // The late answers have left by now: later ones carry other values.
                    if (freshAt[i] < 0 && clock.steadyMs() >= thawAt[i] + 500) {
                        setInputs(i, fresh);
                        freshAt[i] = clock.steadyMs();
                    }
                    continue;
                }
                if (tries(i) < 2)
                    continue;
                if (triedAt[i] < 0)
                    triedAt[i] = clock.steadyMs();
                // Half a second into the try its handshake has been written and waits; once
                // the handshake's reply wait is over, the try has failed and the next is 10 s
                // away.
                const qint64 into = clock.steadyMs() - triedAt[i];
                if (i == 0 ? into >= 500 : into >= handshakeMs + 2000) {
                    QCOMPARE(tries(i), 2);
                    thaw(i);
                }
            }
            QTest::qWait(5);
        }
        qint64 readAt[Frozen];
        for (int i = 0; i < Frozen; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(sink.firstReadAfter(thawAt[i], 2 * i, 2) >= 0, 40000);
            readAt[i] = sink.firstReadAfter(thawAt[i], 2 * i, 2);
        }
        const QStringList outageLog = LogLines::since(logBefore);
        run.finish();

        for (int i = 0; i < Frozen; ++i) {
            qInfo("unit %d: frozen %lld ms, back %lld ms after its thaw", i + 1,
                thawAt[i] - freezeAt, readAt[i] - thawAt[i]);
            QVERIFY2(readAt[i] - thawAt[i] <= 10000,
                qPrintable(QStringLiteral("unit %1: %2 ms").arg(i + 1).arg(readAt[i] - thawAt[i])));
        }
        // Both units are told in the same pass, in either order.
        std::sort(sink.messages.begin(), sink.messages.end());
        QCOMPARE(sink.messages,
            QStringList({ "设备1_LX30-RM通讯异常，请关闭设备重试！",
                "设备2_LX30-RM通讯异常，请关闭设备重试！" }));
        // A slot the loop itself asked too late for is the machine's delay, not the frozen
        // units': it is told in the audit as the program's delay, and only such a slot may lack
        // the healthy unit.
        const QList<qint64> delayed = sink.delayedSlots(1);
        if (!delayed.isEmpty())
            qInfo("%d slots asked too late by the loop itself (the machine busy)", delayed.size());
        {
            std::lock_guard<std::mutex> lock(sink.mutex);
            QDateTime previous;
            for (const auto &scan : qAsConst(sink.scans)) {
                // The healthy unit in every slot, and no slot without it.
                QVERIFY2(!scan.readings.value(4).isEmpty() && !scan.readings.value(5).isEmpty(),
                    qPrintable(scan.time.toString()));
                for (qint64 k = 1; previous.isValid() && k < previous.secsTo(scan.time); ++k) {
                    const QDateTime missing = previous.addSecs(k);
                    QVERIFY2(delayed.contains(missing.toSecsSinceEpoch()),
                        qPrintable(QStringLiteral("no scan at %1, and no delay of the loop told")
                                       .arg(missing.toString(QStringLiteral("hh:mm:ss")))));
                }
                QVERIFY(!previous.isValid() || previous < scan.time);
                previous = scan.time;
                for (int i = 0; i < Frozen; ++i) {
                    for (int c = 0; c < 2; ++c) {
                        const QString reading = scan.readings.value(2 * i + c);
                        if (reading.isEmpty())
                            continue;
                        // Asked for after the freeze began and before the thaw: never answered.
                        QVERIFY2(scan.time <= frozenAt.addMSecs(100) || scan.time >= thawedAt[i],
                            qPrintable(scan.time.toString(QStringLiteral("hh:mm:ss.zzz"))));
                        const double value = reading.toDouble();
                        const double expected = 10 * i + c;
                        QVERIFY2(qAbs(value - (stale + expected)) > 0.5,
                            qPrintable(QStringLiteral("unit %1 stored a late answer at %2")
                                           .arg(i + 1)
                                           .arg(scan.time.toString(QStringLiteral("hh:mm:ss")))));
                    }
                }
            }
        }
        // While both were down after their notices, nothing but a line for each try.
        const QStringList down = LogLines::since(logBefore).mid(0, logAtThaw - logBefore);
        int told = -1;
        for (int line = 0; line < down.size(); ++line) {
            if (down.at(line).startsWith(QStringLiteral("重连失败：")))
                told = line;
        }
        QVERIFY(told > 0);
        const QStringList downLines = down.mid(told + 1);
        QVERIFY2(downLines.size() >= 4
                && downLines.filter(QStringLiteral("重新连接：设备")) == downLines,
            qPrintable(downLines.join('\n')));
        // The whole outage: the tries, and for each unit its failure with its first silent
        // wait, the notice, the early try, the answers dropped, the return and its gap.
        int tryLines = 0;
        for (int i = 0; i < Frozen; ++i)
            tryLines
                += outageLog
                       .filter(QStringLiteral("重新连接：设备%1").arg(settings.unitNames.at(i)))
                       .size();
        QVERIFY2(outageLog.size() <= tryLines + 8 * Frozen, qPrintable(outageLog.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestAcquisitionSim)
#include "tst_acquisitionsim.moc"
