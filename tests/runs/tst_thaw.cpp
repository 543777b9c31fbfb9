#include <QtTest>

#include "ClockRun.h"

namespace {

constexpr int IntervalSeconds = 2;
// How often at most a failed unit is tried again, however long it has been out: the promise,
// written here and not read from the loop, so that tries further apart fail the test.
constexpr qint64 TriedEveryMs = 10000;
// What a unit switched on again takes after the try that reaches it: its reopen and set-up, and
// the wait for the next slot.
constexpr qint64 SetUpAndSlotMs = 8000;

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
        checkBack(frozen, frozenSeconds, Outage::Freeze);
    }

    // The register loggers, the other logger of the text family and the other Fluke unit, over
    // both links, frozen a minute together: each is read again within ten seconds of its thaw,
    // with its own readings.
    void otherKindsAreBackWithinTenSecondsOfAMinutesFreeze()
    {
        const std::vector<ClockRun::Unit> frozen {
            { "Fluke 1586A", "fluke1586a", true, 2, {} },
            { "LX30-HT", "lx30-ht", false, 2, {}, QStringLiteral("默认") },
            { "LX30-TC", "lx30-tc", true, 2, {} },
            { "LX31", "lx31", false, 2, {} },
        };
        checkBack(frozen, 60, Outage::Freeze);
    }

    // Every kind of unit over TCP switched off for a minute and on again, its connection and its
    // set-up gone: nothing tells the run it is back before its next try, tried every ten seconds,
    // so each is read again within ten seconds of being switched on, its reopen, its set-up and
    // its first slot.
    void everyKindIsBackSoonAfterBeingSwitchedOn()
    {
        const std::vector<ClockRun::Unit> units {
            { "Fluke 2638A", "fluke2638a", true, 2, {} },
            { "Fluke 1586A", "fluke1586a", true, 2, {} },
            { "LX30-RM", "lx30-rm", true, 2, {}, QStringLiteral("默认") },
            { "LX30-HT", "lx30-ht", true, 2, {}, QStringLiteral("默认") },
            { "LX30-TC", "lx30-tc", true, 2, {} },
            { "LX31", "lx31", true, 2, {} },
        };
        checkBack(units, 60, Outage::SwitchedOff);
    }

private:
    enum class Outage { Freeze, SwitchedOff };

    // Runs `frozen` beside a healthy unit, freezes their simulator processes together once the
    // first slots are read (or switches them off), and thaws them (or switches them on)
    // `frozenSeconds` later one after another.
    void checkBack(const std::vector<ClockRun::Unit> &frozen, int frozenSeconds, Outage outage)
    {
        const int count = int(frozen.size());
        // A frozen unit is heard as soon as it thaws, and tried again at once.
        const qint64 backWithinMs
            = outage == Outage::Freeze ? 10000 : TriedEveryMs + SetUpAndSlotMs;
        ClockRun run;
        QVERIFY(run.start(frozen, IntervalSeconds));

        QTRY_VERIFY_WITH_TIMEOUT(run.sink.firstReadAfter(2000, 0, run.columns) >= 0, 20000);
        const qint64 freezeAt = run.clock.steadyMs();
        for (auto &process : run.processes) {
            if (outage == Outage::Freeze)
                process->signal(SIGSTOP);
            else
                process->powerOff();
        }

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
                    if (outage == Outage::Freeze)
                        run.processes[k]->signal(SIGCONT);
                    else
                        QVERIFY(run.processes[k]->powerOn());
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
        }
        for (int i = 0; i < count; ++i) {
            const std::size_t k = std::size_t(i);
            QVERIFY2(
                backAt[k] >= 0, qPrintable(run.names.at(i) + QStringLiteral(" never read again")));
            QVERIFY2(backAt[k] - thawAt[k] <= backWithinMs,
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
