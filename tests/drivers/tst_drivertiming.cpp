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
    QCOMPARE(DriverTiming::limit(DriverTiming::Drain, DriverTiming::DrainLimitMs), drain);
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

QTEST_GUILESS_MAIN(TestDriverTiming)
#include "tst_drivertiming.moc"
