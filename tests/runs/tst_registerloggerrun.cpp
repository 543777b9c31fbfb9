#include <QtTest>

#include <mutex>

#include "ClockRun.h"
#include "SimCodec.h"
#include "support/LogLines.h"

namespace {

// The LX31 and the LX30-TC, over TCP and over a serial line, two thermocouples each.
struct Logger
{
    QString model;
    QString instrument;
    bool tcp;
};
const std::vector<Logger> Loggers {
    { "LX31", "lx31", true },
    { "LX31", "lx31", false },
    { "LX30-TC", "lx30-tc", true },
    { "LX30-TC", "lx30-tc", false },
};
constexpr int Channels = 2;

// A stop of every logger's process `at` seconds into the run, for `seconds`.
struct Hang
{
    int at;
    int seconds;
};

// A run of the loop over the loggers, each with the simulator's `faults`, beside a healthy unit,
// on the real clock for `runSeconds`, every logger hanging as `hangs` say.
struct LoggerRun
{
    ClockRun run;
    qint64 begin = 0; // the steady time the run began

    bool start(int interval, const QStringList &faults)
    {
        QStringList arguments;
        for (const QString &fault : faults)
            arguments << QStringLiteral("--fault") << fault;
        std::vector<ClockRun::Unit> units;
        for (const Logger &logger : Loggers)
            units.push_back({ logger.model, logger.instrument, logger.tcp, Channels, arguments });
        return start(units, interval);
    }
    // The loggers with arguments of their own, one for each of Loggers.
    bool start(const std::vector<ClockRun::Unit> &units, int interval)
    {
        begin = run.clock.steadyMs();
        return run.start(units, interval);
    }

    void go(int runSeconds, const QList<Hang> &hangs = {})
    {
        std::vector<bool> stopped(std::size_t(hangs.size()), false);
        std::vector<bool> continued(std::size_t(hangs.size()), false);
        while (run.clock.steadyMs() - begin < runSeconds * 1000) {
            const qint64 now = run.clock.steadyMs() - begin;
            for (int h = 0; h < hangs.size(); ++h) {
                const std::size_t k = std::size_t(h);
                if (!stopped[k] && now >= hangs.at(h).at * 1000) {
                    stopped[k] = true;
                    for (auto &process : run.processes)
                        process->signal(SIGSTOP);
                }
                if (stopped[k] && !continued[k]
                    && now >= (hangs.at(h).at + hangs.at(h).seconds) * 1000) {
                    continued[k] = true;
                    for (auto &process : run.processes)
                        process->signal(SIGCONT);
                }
            }
            QTest::qWait(20);
        }
        run.finish();
    }

    int slotCount()
    {
        std::lock_guard<std::mutex> lock(run.sink.mutex);
        return run.sink.scans.size();
    }

    // The slots from the `fromSlot`th on in which logger `u` was read.
    int readSlots(int u, int fromSlot)
    {
        std::lock_guard<std::mutex> lock(run.sink.mutex);
        int read = 0;
        for (int s = fromSlot; s < run.sink.scans.size(); ++s)
            read += readIn(run.sink.scans.at(s), u) ? 1 : 0;
        return read;
    }

    // Whether logger `u` was read in a scan delivered between `fromMs` and `toMs` into the run.
    bool readBetween(int u, qint64 fromMs, qint64 toMs)
    {
        std::lock_guard<std::mutex> lock(run.sink.mutex);
        for (const RealTimeSink::Scan &scan : qAsConst(run.sink.scans)) {
            if (scan.at - begin >= fromMs && scan.at - begin <= toMs && readIn(scan, u))
                return true;
        }
        return false;
    }

    // The loggers that left more than `most` of the slots from the third on empty, by name;
    // empty when none did.
    QString missedMoreThan(int most)
    {
        QStringList over;
        const int count = slotCount() - 2;
        for (int u = 0; u < int(Loggers.size()); ++u) {
            const int missed = count - readSlots(u, 2);
            qInfo("%s: %d of %d slots missed", qPrintable(run.names.at(u)), missed, count);
            if (missed > most)
                over << run.names.at(u);
        }
        return over.join(QLatin1Char(','));
    }

    // The gap rows of slots other than the one under way at the stop, which keeps what came
    // of it (a stop just after a request finds some loggers still measuring); empty when none.
    QString gapsBeforeTheStop()
    {
        std::lock_guard<std::mutex> lock(run.sink.mutex);
        if (run.sink.scans.isEmpty())
            return QStringLiteral("no scan");
        const QString underWay
            = run.sink.scans.last().time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        for (const QString &gap : run.sink.audits.filter(QStringLiteral("未采集的扫描"))) {
            if (!gap.endsWith(QStringLiteral("，%1至%1，共1次").arg(underWay)))
                return run.sink.audits.join(QLatin1Char('|'));
        }
        return QString();
    }

private:
    bool readIn(const RealTimeSink::Scan &scan, int u) const
    {
        bool all = true;
        for (int c = 0; c < Channels; ++c)
            all = all && !scan.readings.value(run.firstColumn.at(u) + c).isEmpty();
        return all;
    }
};

} // namespace

class TestRegisterLoggerRun : public QObject
{
    Q_OBJECT

private slots:
    // Loggers that add bytes to every frame are read in at least 95 % of their slots; a bad
    // frame costs a logger a few slots (its reply wait and a reopen: three, four on a busy
    // machine), not a minute; the reply twice costs nothing. Every reading stored under its own
    // slot.
    void readInNearlyEverySlot_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("runSeconds");
        QTest::addColumn<int>("mostMissedPercent");
        QTest::addColumn<int>("mostMissed");
        QTest::newRow("stray bytes after every frame")
            << QStringList { QStringLiteral("garbage=\r\n#OK#,times=all") } << 25 << 5 << 25;
        QTest::newRow("bad frames") << QStringList { QStringLiteral("bad-crc,after=6s,times=1"),
            QStringLiteral("wrong-address=9,after=12s,times=1"),
            QStringLiteral("twice,after=18s,times=1") }
                                    << 26 << 100 << 10;
    }
    void readInNearlyEverySlot()
    {
        QFETCH(QStringList, faults);
        QFETCH(int, runSeconds);
        QFETCH(int, mostMissedPercent);
        QFETCH(int, mostMissed);
        LoggerRun run;
        QVERIFY(run.start(1, faults));
        run.go(runSeconds);
        QVERIFY(run.slotCount() >= 20);
        QVector<int> stored;
        const QString misplaced = run.run.misplaced(stored);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        for (int u = 0; u < int(Loggers.size()); ++u) {
            // Held to its own scan time, not to the bound of a unit that gives none.
            QVERIFY2(run.run.units->expectedScanMs(u) >= 0, qPrintable(run.run.names.at(u)));
            // The first slots go to the run's own start.
            const int slotCount = run.slotCount() - 2;
            const int missed = slotCount - run.readSlots(u, 2);
            qInfo("%s: %d of %d slots missed", qPrintable(run.run.names.at(u)), missed, slotCount);
            QVERIFY2(missed * 100 <= slotCount * mostMissedPercent && missed <= mostMissed,
                qPrintable(run.run.names.at(u)));
        }
    }

    // Line noise while each logger measures (0.7 s, answering 0.2 s into its scan): stray bytes,
    // a frame with a wrong check value, another address's frame. The genuine reading is stored
    // in its own slot, nothing is reopened, no box is shown: the noise costs no slot, only a
    // line of the log.
    void noiseWhileMeasuringCostsNothing_data()
    {
        QTest::addColumn<int>("noise");
        QTest::newRow("stray bytes") << 0;
        QTest::newRow("a frame with a wrong check value") << 1;
        QTest::newRow("another address's frame") << 2;
    }
    void noiseWhileMeasuringCostsNothing()
    {
        QFETCH(int, noise);
        LogLines log;
        // Two readings as the loggers at address 1 send them, in each family's check order.
        const QByteArray reading = QByteArray::fromHex("010308000000000000803F");
        QByteArray other = reading;
        other[0] = char(0x09);
        std::vector<ClockRun::Unit> units;
        for (const Logger &logger : Loggers) {
            const sim::CrcOrder order = logger.model == QLatin1String("LX31")
                ? sim::CrcOrder::LowFirst
                : sim::CrcOrder::HighFirst;
            QByteArray badCheck = sim::appendCrc(reading, order);
            badCheck[badCheck.size() - 1] = char(badCheck.at(badCheck.size() - 1) ^ 0x5A);
            const QByteArray bytes[]
                = { QByteArray::fromHex("A55AFF"), badCheck, sim::appendCrc(other, order) };
            units.push_back({ logger.model, logger.instrument, logger.tcp, Channels,
                { QStringLiteral("--set"), QStringLiteral("scan=700"), QStringLiteral("--fault"),
                    QStringLiteral("ahead=200:%1,after=8s,times=1")
                        .arg(QString::fromLatin1(bytes[noise].toHex())) } });
        }
        LoggerRun run;
        QVERIFY(run.start(units, 2));
        run.go(20);
        QVERIFY(LogLines::with(QStringLiteral("测量中收到不属于应答的")) >= int(Loggers.size()));
        QVector<int> stored;
        const QString misplaced = run.run.misplaced(stored);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        QVERIFY(run.slotCount() - 2 >= 6);
        // The slot under way at the stop may find a logger still measuring.
        const QString missed = run.missedMoreThan(1);
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
        const QString gaps = run.gapsBeforeTheStop();
        QVERIFY2(gaps.isEmpty(), qPrintable(gaps));
        QCOMPARE(LogLines::with(QStringLiteral("通讯异常：设备")), 0);
        std::lock_guard<std::mutex> lock(run.run.sink.mutex);
        QVERIFY2(run.run.sink.messages.isEmpty(), qPrintable(run.run.sink.messages.join('|')));
    }

    // At 2 s, one reply 4 s late or a hang of 4 s costs each logger its own slot and the slots
    // it covered, three at most, whether it asks once and waits (LX31) or reads on its own
    // request (LX30-TC); the slots are told as a late reply, not as a unit slower than the
    // interval, and never as a failure.
    void aLateReplyOrAHangCostsWhatItLasts_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("hangAt"); // -1: none
        QTest::newRow("one reply 4 s late")
            << QStringList { QStringLiteral("slow=4000,after=8s,times=1") } << -1;
        QTest::newRow("a 4 s hang") << QStringList() << 8;
    }
    void aLateReplyOrAHangCostsWhatItLasts()
    {
        QFETCH(QStringList, faults);
        QFETCH(int, hangAt);
        LoggerRun run;
        QVERIFY(run.start(2, faults));
        QList<Hang> hangs;
        if (hangAt >= 0)
            hangs << Hang { hangAt, 4 };
        run.go(26, hangs);
        QVector<int> stored;
        const QString misplaced = run.run.misplaced(stored);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        QVERIFY(run.slotCount() - 2 >= 8);
        const QString missed = run.missedMoreThan(3);
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
        const QString gaps = run.gapsBeforeTheStop();
        QVERIFY2(gaps.isEmpty(), qPrintable(gaps));
        std::lock_guard<std::mutex> lock(run.run.sink.mutex);
        const QString audits = run.run.sink.audits.join('|');
        QVERIFY2(run.run.sink.audits.filter(QStringLiteral("扫描慢于采集间隔")).isEmpty(),
            qPrintable(audits));
        QVERIFY2(run.run.sink.messages.isEmpty(), qPrintable(run.run.sink.messages.join('|')));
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
        QVERIFY(run.start(interval, {}));
        run.go(71, { { 5, 3 }, { 12, 6 }, { 22, 35 } });
        // Every reading stored measured within the logger's scan time and the margin of its
        // slot, the hangs' included.
        QVector<int> stored;
        const QString misplaced = run.run.misplaced(stored);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        // Read again within ten seconds of the freeze's end, 57 s into the run.
        for (int u = 0; u < int(Loggers.size()); ++u)
            QVERIFY2(run.readBetween(u, 57000, 67000), qPrintable(run.run.names.at(u)));
    }
};

QTEST_GUILESS_MAIN(TestRegisterLoggerRun)
#include "tst_registerloggerrun.moc"
