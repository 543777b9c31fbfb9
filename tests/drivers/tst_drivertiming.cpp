#include <QElapsedTimer>
#include <QTest>

#include <memory>

#include "DriverTiming.h"

// The scale shortens every wait; the waits a test keeps real escape it, except at scale 0.
class TestDriverTiming : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void limits_data();
    void limits();
    void keptWaitsNestAndEnd();
    void keptSleepTakesItsRealTime();
    void keptSleepEndsWhenItsConditionHolds();
    void pollUntilLooksFirstAndWakesEarly();
    void pollUntilKeepsItsLimit_data();
    void pollUntilKeepsItsLimit();
    void eventsKeepTheNewestOfALongRun();
};

void TestDriverTiming::cleanup()
{
    DriverTiming::setObserver({});
    DriverTiming::setScale(1.0);
}

void TestDriverTiming::limits_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("connect");
    QTest::addColumn<int>("drain");

    QTest::newRow("real times") << 1.0 << false << 3000 << 10000;
    QTest::newRow("scaled") << 0.05 << false << 150 << 500;
    QTest::newRow("link waits kept") << 0.05 << true << 3000 << 500;
    QTest::newRow("scale 0 wins over a keep") << 0.0 << true << 1 << 1;
}

void TestDriverTiming::limits()
{
    QFETCH(double, scale);
    QFETCH(bool, keep);
    QFETCH(int, connect);
    QFETCH(int, drain);

    DriverTiming::Scale scaled(scale);
    std::unique_ptr<DriverTiming::KeepReal> linkWaits;
    if (keep)
        linkWaits.reset(new DriverTiming::KeepReal);
    QCOMPARE(DriverTiming::limit(DriverTiming::TcpConnect, DriverTiming::TcpConnectMs), connect);
    QCOMPARE(DriverTiming::limit("some-wait", 10000), drain);
    QCOMPARE(DriverTiming::isKeptReal(DriverTiming::OpenPoll), keep && scale > 0.0);
    QCOMPARE(DriverTiming::isKeptReal(DriverTiming::ClosePoll), keep && scale > 0.0);
    QVERIFY(!DriverTiming::isKeptReal(DriverTiming::ReplyPoll));
}

void TestDriverTiming::keptWaitsNestAndEnd()
{
    DriverTiming::Scale scaled(0.1);
    {
        DriverTiming::KeepReal outer { "device-wait" };
        {
            DriverTiming::KeepReal inner { "device-wait", DriverTiming::ReplyPoll };
            QCOMPARE(DriverTiming::limit("device-wait", 1000), 1000);
            QVERIFY(DriverTiming::isKeptReal(DriverTiming::ReplyPoll));
        }
        // The outer hold still keeps its wait; the inner one's own wait is scaled again.
        QCOMPARE(DriverTiming::limit("device-wait", 1000), 1000);
        QVERIFY(!DriverTiming::isKeptReal(DriverTiming::ReplyPoll));
    }
    QCOMPARE(DriverTiming::limit("device-wait", 1000), 100);
    // The scale the test set is untouched by the holds.
    QCOMPARE(DriverTiming::scale(), 0.1);
}

void TestDriverTiming::keptSleepTakesItsRealTime()
{
    DriverTiming::Scale scaled(0.001);
    DriverTiming::KeepReal linkWaits;
    DriverTiming::resetCounters();
    QElapsedTimer timer;
    timer.start();
    DriverTiming::sleep(DriverTiming::OpenPoll, 50);
    QVERIFY(timer.elapsed() >= 50);
    timer.restart();
    DriverTiming::sleep(DriverTiming::ClosePoll, 50, []() { return false; });
    QVERIFY(timer.elapsed() >= 50);
    QCOMPARE(DriverTiming::count(DriverTiming::OpenPoll), 1);
    QCOMPARE(DriverTiming::count(DriverTiming::ClosePoll), 1);
}

void TestDriverTiming::keptSleepEndsWhenItsConditionHolds()
{
    DriverTiming::Scale scaled(0.001);
    DriverTiming::KeepReal linkWaits;
    DriverTiming::resetCounters();
    QList<int> observed;
    DriverTiming::setObserver([&observed](const char *, int ms) { observed.append(ms); });
    QElapsedTimer timer;
    timer.start();
    // A minute, real: only the condition can end it in time.
    int checks = 0;
    DriverTiming::sleep(DriverTiming::OpenPoll, 60000, [&checks]() { return ++checks >= 3; });
    DriverTiming::setObserver({});
    QVERIFY(timer.elapsed() < 30000);
    QCOMPARE(checks, 3);
    QCOMPARE(DriverTiming::count(DriverTiming::OpenPoll), 1);
    // The observer still hears the whole time the driver believes it waited.
    QCOMPARE(observed, QList<int> { 60000 });
}

void TestDriverTiming::pollUntilLooksFirstAndWakesEarly()
{
    DriverTiming::resetCounters();
    int blocks = 0;
    // Already there: no poll at all.
    QVERIFY(DriverTiming::pollUntil(
        DriverTiming::ReplyPoll, 500, 10, [] { return true; }, [&](qint64) { ++blocks; }));
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), 0);
    QCOMPARE(blocks, 0);

    // Woken twice within the first poll, ready at the second wake: one poll, and no block after
    // the look that found it (the rest of the slice is not waited out). The blocks are counted,
    // not timed: a loaded machine may stall the thread longer than the slice.
    int looks = 0;
    QVERIFY(DriverTiming::pollUntil(
        DriverTiming::ReplyPoll, 500, 10, [&] { return ++looks == 3; },
        [&](qint64 us) {
            QVERIFY(us > 0 && us <= 10000);
            ++blocks;
        }));
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), 1);
    QCOMPARE(blocks, 2);
    QCOMPARE(looks, 3);
}

void TestDriverTiming::pollUntilKeepsItsLimit_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("minimumMs");
    QTest::newRow("real") << 1.0 << 50;
    QTest::newRow("no time") << 0.0 << 0;
}

void TestDriverTiming::pollUntilKeepsItsLimit()
{
    QFETCH(double, scale);
    QFETCH(int, minimumMs);
    DriverTiming::Scale scaled(scale);
    DriverTiming::resetCounters();
    // Spurious wake-ups neither end the wait early nor add polls.
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!DriverTiming::pollUntil(
        DriverTiming::ReplyPoll, 5, 10, [] { return false; }, [](qint64) {}));
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), 5);
    QVERIFY(timer.elapsed() >= minimumMs);
    QVERIFY(timer.elapsed() < 5000);
}

// A run of days makes millions of pauses and tries: the list keeps the newest, in order, and
// stops growing; the counts still count every one.
void TestDriverTiming::eventsKeepTheNewestOfALongRun()
{
    DriverTiming::Scale frozen(0.0);
    DriverTiming::resetCounters();
    const int total = 3 * DriverTiming::EventLimit + 7;
    for (int i = 0; i < total; ++i)
        DriverTiming::pause("a-pause", i);
    QVERIFY(DriverTiming::attempt("a-try"));

    const QList<DriverTiming::Event> events = DriverTiming::events();
    QCOMPARE(events.size(), DriverTiming::EventLimit);
    for (int k = 0; k + 1 < events.size(); ++k) {
        QCOMPARE(events.at(k).what, QByteArray("a-pause"));
        QCOMPARE(events.at(k).ms, total - DriverTiming::EventLimit + 1 + k);
    }
    QVERIFY(events.last().isTry);
    QCOMPARE(events.last().what, QByteArray("a-try"));
    QCOMPARE(DriverTiming::count("a-pause"), total);

    // A reset starts an empty list, filled from its start again.
    DriverTiming::resetCounters();
    DriverTiming::pause("after-reset", 5);
    QCOMPARE(DriverTiming::events().size(), 1);
    QCOMPARE(DriverTiming::events().first().ms, 5);
}

QTEST_GUILESS_MAIN(TestDriverTiming)
#include "tst_drivertiming.moc"
