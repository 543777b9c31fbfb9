#include <QtTest>

#include "ClockRun.h"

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

        std::vector<ClockRun::Unit> frozen {
            { "Fluke 2638A", "fluke2638a", false, 2, {} },
            { "Fluke 2638A", "fluke2638a", true, 3, {} },
            { "LX30-RM", "lx30-rm", false, 3, {}, QStringLiteral("默认") },
            { "LX30-RM", "lx30-rm", true, 2, {}, QStringLiteral("默认") },
        };
        if (swapCounts) {
            for (ClockRun::Unit &unit : frozen)
                unit.channels = 5 - unit.channels;
        }
        const int count = int(frozen.size());
        ClockRun run;
        QVERIFY(run.start(frozen, IntervalSeconds));

        QTRY_VERIFY_WITH_TIMEOUT(run.sink.firstReadAfter(2000, 0, run.columns) >= 0, 20000);
        const qint64 freezeAt = run.clock.steadyMs();
        for (auto &process : run.processes)
            process->signal(SIGSTOP);

        // Thawed one after another, a second and a bit apart, so that the thaws fall at
        // different moments of the units' tries.
        std::vector<qint64> thawAt(std::size_t(count), -1);
        std::vector<qint64> backAt(std::size_t(count), -1);
        QElapsedTimer waited;
        waited.start();
        const qint64 limit = qint64(frozenSeconds) * 1000 + 60000;
        for (;;) {
            const qint64 now = run.clock.steadyMs();
            bool allBack = true;
            for (int i = 0; i < count; ++i) {
                const std::size_t k = std::size_t(i);
                if (thawAt[k] < 0 && now >= freezeAt + frozenSeconds * 1000 + i * 1300) {
                    run.processes[k]->signal(SIGCONT);
                    thawAt[k] = run.clock.steadyMs();
                }
                if (thawAt[k] >= 0 && backAt[k] < 0)
                    backAt[k] = run.readAfter(thawAt[k], i);
                allBack = allBack && backAt[k] >= 0;
            }
            if (allBack || waited.elapsed() > limit)
                break;
            QTest::qWait(20);
        }
        // A little more: late answers still on their way would come now.
        QTest::qWait(3000);
        run.finish();

        for (int i = 0; i < count; ++i) {
            const std::size_t k = std::size_t(i);
            qInfo("%s, %d channels: back %lld ms after its thaw, %d replies refused",
                qPrintable(run.names.at(i)), int(run.channels.at(i).size()),
                backAt[k] < 0 ? -1 : backAt[k] - thawAt[k], run.driver(i)->RefusedReplies());
            QVERIFY2(
                backAt[k] >= 0, qPrintable(run.names.at(i) + QStringLiteral(" never read again")));
            QVERIFY2(backAt[k] - thawAt[k] <= 10000,
                qPrintable(
                    QStringLiteral("%1: %2 ms").arg(run.names.at(i)).arg(backAt[k] - thawAt[k])));
        }

        // A request for slot T goes out between T and T + I/10 (one a link brought into step
        // first sent later is stored for a later slot or not at all); the unit measures it when
        // it takes it: never before, and its reply came within its scan time and the margin.
        // Each slot on the grid, the healthy unit in every one.
        QVector<int> stored;
        const QString fault = run.misplaced(stored);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_GUILESS_MAIN(TestThaw)
#include "tst_thaw.moc"
