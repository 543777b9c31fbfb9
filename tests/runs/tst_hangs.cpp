#include <QtTest>

#include <mutex>

#include "ClockRun.h"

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
