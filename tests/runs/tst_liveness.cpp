#include <QtTest>

#include <mutex>

#include "ClockRun.h"

// Alive units are read: units slower than the scan time their drivers declare, or whose one reply
// comes late, against silent ones, each as its own simulator process beside a healthy unit, on
// the real clock. Nobody presses anything.
class TestLiveness : public QObject
{
    Q_OBJECT

private slots:
    // (unit, how it answers, interval) -> stored, late once, failed. A unit steadily slower than
    // its declared scan time is read in at least nine of ten slots once its first replies taught
    // the run its time, and is never reopened nor told; one reply late past the next slot's due
    // time costs at most that one slot; a silent unit is told. Every stored reading was measured
    // within its slot's time, and the healthy unit is read in every slot.
    void aliveUnitsAreRead_data()
    {
        addColumns();
        QTest::newRow("LX31, 3 inputs, replies after 1.1 s, at 5 s")
            << "LX31"
            << "lx31" << true << 3 << QStringList { "--set", "scan=1100" } << 5 << 75 << "stored";
        QTest::newRow("LX30-RM, replies after 2.4 s, at 5 s")
            << "LX30-RM"
            << "lx30-rm" << false << 3 << QStringList { "--fault", "slow=2400,after=5s" } << 5 << 75
            << "stored";
        QTest::newRow("2638A, one reply after 2.6 s, at 2 s")
            << "Fluke 2638A"
            << "fluke2638a" << true << 2 << QStringList { "--fault", "slow=2600,after=12s,times=1" }
            << 2 << 40 << "late once";
        QTest::newRow("2638A, silent, at 2 s")
            << "Fluke 2638A"
            << "fluke2638a" << true << 2 << QStringList { "--fault", "silent,after=10s" } << 2 << 60
            << "failed";
    }
    void aliveUnitsAreRead() { checkAliveUnit(); }

    // An LX30-TC slower than its own figure (16 inputs at the fast rate: 0.16 s, and a second for
    // the reply) is read as the other units are, whether it slows in the run or measures slowly
    // from the start: its reading is waited for up to the run's bound, never asked again. Apart
    // from the rows above, each function's time being bounded.
    void slowLX30TCIsRead_data()
    {
        addColumns();
        QTest::newRow("LX30-TC, replies after 3.6 s, at 5 s")
            << "LX30-TC"
            << "lx30-tc" << true << 3 << QStringList { "--fault", "slow=3600,after=5s" } << 5 << 90
            << "stored";
        QTest::newRow("LX30-TC, measuring 3.6 s from the start, at 5 s")
            << "LX30-TC"
            << "lx30-tc" << true << 3 << QStringList { "--set", "scan=3600" } << 5 << 60
            << "stored";
    }
    void slowLX30TCIsRead() { checkAliveUnit(); }
    void lx30TCSlowerThanHalfTheIntervalIsRead_data()
    {
        addColumns();
        QTest::newRow("LX30-TC, replies after 7.2 s, at 10 s")
            << "LX30-TC"
            << "lx30-tc" << true << 3 << QStringList { "--fault", "slow=7200,after=5s" } << 10
            << 110 << "stored";
    }
    void lx30TCSlowerThanHalfTheIntervalIsRead() { checkAliveUnit(); }

private:
    static void addColumns()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("answers"); // the simulator's options
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("seconds"); // how long the run goes on
        QTest::addColumn<QString>("outcome");
    }

    void checkAliveUnit()
    {
        QFETCH(QString, model);
        QFETCH(QString, instrument);
        QFETCH(bool, tcp);
        QFETCH(int, channels);
        QFETCH(QStringList, answers);
        QFETCH(int, interval);
        QFETCH(int, seconds);
        QFETCH(QString, outcome);
        ClockRun run;
        QVERIFY(run.start({ { model, instrument, tcp, channels, answers } }, interval));
        const qint64 begun = run.clock.steadyMs();
        const QString notice = QStringLiteral("设备1_%1通讯异常，请关闭设备重试！").arg(model);
        if (outcome == "failed") {
            // Silent from 10 s on: its scan time and 10 s, a reopen that is not answered either.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    std::lock_guard<std::mutex> lock(run.sink.mutex);
                    return run.sink.messages.contains(notice);
                }(),
                qint64(seconds) * 1000);
            run.finish();
            QVector<int> stored;
            const QString fault = run.misplaced(stored);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            return;
        }
        QTest::qWait(seconds * 1000);
        run.finish();
        QVector<int> stored;
        const QString fault = run.misplaced(stored);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        std::lock_guard<std::mutex> lock(run.sink.mutex);
        // Its first slotCount teach the run its time (three replies, the set-up's quiet before).
        const qint64 learnt = begun + 5LL * interval * 1000;
        int slotCount = 0;
        int read = 0;
        for (const auto &scan : qAsConst(run.sink.scans)) {
            if (scan.at < learnt)
                continue;
            ++slotCount;
            bool all = true;
            for (int c = 0; c < channels; ++c)
                all = all && !scan.readings.value(c).isEmpty();
            read += all ? 1 : 0;
        }
        const QString summary = QStringLiteral("%1 of %2 slotCount | %3")
                                    .arg(read)
                                    .arg(slotCount)
                                    .arg(run.sink.audits.join('|'));
        QVERIFY2(slotCount >= seconds / interval - 6, qPrintable(summary));
        if (outcome == "stored")
            QVERIFY2(read * 10 >= slotCount * 9, qPrintable(summary));
        else
            QVERIFY2(read >= slotCount - 1, qPrintable(summary));
        // Never taken for failed: no reopen's gap, nobody told.
        QVERIFY2(
            run.sink.audits.filter(QStringLiteral("未采集的扫描")).isEmpty(), qPrintable(summary));
        QVERIFY2(run.sink.messages.isEmpty(), qPrintable(run.sink.messages.join('|')));
    }
};

QTEST_GUILESS_MAIN(TestLiveness)
#include "tst_liveness.moc"
