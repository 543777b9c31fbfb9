#include <QtTest>

#include <atomic>
#include <memory>

#include "AcquisitionLoop.h"
#include "AcquisitionLoopDevices.h"
#include "ChannelList.h"
#include "CollectionFactory.h"
#include "DriverTiming.h"
#include "RunFixture.h"
#include "SimFaultOption.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"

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
    void audit(const QString &) override {}
    void caption(AcquisitionLoop::Caption) override {}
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

        Tool::Struct_ChannelConfig config;
        for (const QString number : { "101", "102" })
            RunFixture::addThermocouple(config, number);
        Tool::Struct_AcquisitionDevice device;
        device.Number = 1;
        device.Model = QStringLiteral("Fluke 2638A");
        device.ScanInterval = 10;
        device.ScanRate = QStringLiteral("快速");
        device.SignalMode = QStringLiteral("网络");
        device.IP_COM = instrument.portName();
        device.Port_BaudRate = QString::number(instrument.tcpPort());

        std::unique_ptr<Collection> driver(newCollection(device.Model));
        QVERIFY(driver);
        const QList<Collection::Channel> channels = ChannelList::fromConfig(config);
        QVERIFY(driver->Open(device.SignalMode, device.IP_COM, device.Port_BaudRate));
        QVERIFY(driver->SetChannel(device.ScanRate, channels));

        sim::FaultOption option;
        QString error;
        QVERIFY2(sim::FaultOption::parse(fault, option, error), qPrintable(error));
        option.apply(instrument);

        DriverClock clock;
        std::atomic<bool> stop { false };
        std::atomic<bool> wait { false };
        Sink sink(clock, stop);
        AcquisitionLoopDevices devices({ driver.get() }, { device }, { channels }, device.ScanRate);
        devices.setClock(&clock);
        AcquisitionLoop loop(clock, clock, devices, sink, stop, wait);
        AcquisitionLoop::Settings settings;
        settings.plannedStart = clock.now().addSecs(-1);
        // No planned end, or one a minute after the start: seven slots.
        settings.plannedEnd = recording ? settings.plannedStart.addSecs(61) : settings.plannedStart;
        settings.intervalSeconds = 10;
        settings.saveStart = false;
        settings.noticeTitle = QStringLiteral("提示");
        settings.warningTitle = QStringLiteral("警告");
        loop.run(settings);
        if (driver->IsOpen())
            driver->Close();

        QCOMPARE(sink.messages,
            recording ? QStringList()
                      : QStringList { QStringLiteral("设备1通讯异常，请关闭设备重试！") });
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
        QVERIFY2(took <= AcquisitionLoop::readingLimitMs(10) + 1000, qPrintable(QString::number(took)));
        if (waits) {
            // A silent unit is given up at its scan's expected time and a margin, twice (the
            // failed scan and the reopened one), with the wait for the next slot between.
            const qint64 expected = qint64(driver->GetScanTime(device.ScanRate, channels) * 1000);
            QVERIFY(expected > 0);
            QVERIFY2(took <= 2 * (expected + AcquisitionLoop::SilentMarginMs) + 10000 + 1000,
                qPrintable(QString::number(took)));
        }
        // A reply that came and was unusable fails at once, never after a wait for it; a silent
        // unit is given up soon after its scan's expected time (above), waiting or not.
        if (!waits)
            QVERIFY(!sink.statuses.contains(QStringLiteral("等待设备1应答...")));
    }
};

QTEST_GUILESS_MAIN(TestAcquisitionSim)
#include "tst_acquisitionsim.moc"
