#include <QtTest>

#include "ScanStoreQueue.h"

namespace {

// A database that takes or refuses whole batches, and a clock the test moves.
struct FakeStore
{
    bool refuses = false;
    int calls = 0;
    QList<QDateTime> stored;
    QList<int> batchSizes;
    qint64 now = 0;

    ScanStoreQueue make(int capacity, qint64 retryMs = 30000)
    {
        return ScanStoreQueue(
            [this](const QList<ScanStoreQueue::Scan> &scans) {
                ++calls;
                batchSizes << scans.size();
                if (refuses)
                    return false;
                for (const ScanStoreQueue::Scan &scan : scans)
                    stored << scan.time;
                return true;
            },
            [this] { return now; }, capacity, retryMs);
    }
};

const QDateTime Origin(QDate(2026, 3, 1), QTime(8, 0, 0));

ScanStoreQueue::Scan scan(int k)
{
    ScanStoreQueue::Scan s;
    s.time = Origin.addSecs(k);
    s.projects << QStringList { QString::number(k) };
    return s;
}

QList<QDateTime> times(int from, int to)
{
    QList<QDateTime> list;
    for (int k = from; k <= to; ++k)
        list << Origin.addSecs(k);
    return list;
}

} // namespace

class TestScanStoreQueue : public QObject
{
    Q_OBJECT

private slots:
    void storesAtOnceWhileTheDatabaseTakesWrites()
    {
        FakeStore db;
        ScanStoreQueue queue = db.make(10);
        for (int k = 0; k < 5; ++k) {
            const ScanStoreQueue::Report report = queue.add(scan(k));
            QVERIFY(report.stored);
            QVERIFY(!report.outageStarted);
        }
        QCOMPARE(db.stored, times(0, 4));
        QCOMPARE(db.calls, 5);
        QVERIFY(!queue.failing());
        QCOMPARE(queue.lastStoredTime(), Origin.addSecs(4));
    }

    // Scans 0-1 stored, 2-… refused: one try per retry period for the whole queue, never one per
    // scan, and the queue drains oldest first once the database takes writes again.
    void outageRetriesTheWholeQueueNowAndThen()
    {
        FakeStore db;
        ScanStoreQueue queue = db.make(100, 30000);
        queue.add(scan(0));
        queue.add(scan(1));
        db.refuses = true;
        int outages = 0;
        int k = 2;
        for (; k < 40; ++k, db.now += 1000) {
            const ScanStoreQueue::Report report = queue.add(scan(k));
            outages += report.outageStarted;
            QVERIFY(!report.stored);
        }
        QCOMPARE(outages, 1);
        // The refused scan itself, then one try when 30 s had passed.
        QCOMPARE(db.calls, 2 + 2);
        QCOMPARE(db.batchSizes.last(), 31);
        QCOMPARE(queue.pending(), 38);
        QCOMPARE(queue.firstPendingTime(), Origin.addSecs(2));
        QCOMPARE(queue.outageStart(), Origin.addSecs(2));
        QCOMPARE(queue.lastStoredTime(), Origin.addSecs(1));

        db.refuses = false;
        int drained = 0;
        ScanStoreQueue::Report lastReport;
        for (; k < 70 && !drained; ++k, db.now += 1000) {
            lastReport = queue.add(scan(k));
            drained = lastReport.drainedCount;
        }
        // Nothing tried before the retry came due, then everything in one batch.
        QCOMPARE(db.calls, 5);
        QCOMPARE(lastReport.outageStart, Origin.addSecs(2));
        QCOMPARE(drained, k - 2);
        QCOMPARE(db.stored, times(0, k - 1));
        QVERIFY(!queue.failing());
        QVERIFY(!queue.outageStart().isValid());
        // Back to one store per scan.
        QVERIFY(queue.add(scan(k)).stored);
        QCOMPARE(db.calls, 6);
        QCOMPARE(db.stored.last(), Origin.addSecs(k));
    }

    void fullQueueDropsTheOldestAndCountsThem()
    {
        FakeStore db;
        ScanStoreQueue queue = db.make(3, 1000000);
        db.refuses = true;
        int droppedNow = 0;
        for (int k = 0; k < 7; ++k)
            droppedNow += queue.add(scan(k)).droppedNow;
        QCOMPARE(droppedNow, 4);
        QCOMPARE(queue.droppedTotal(), 4);
        QCOMPARE(queue.firstDroppedTime(), Origin.addSecs(0));
        QCOMPARE(queue.pending(), 3);
        QCOMPARE(queue.firstPendingTime(), Origin.addSecs(4));
        // The outage began with scan 0, whatever left the queue since.
        QCOMPARE(queue.outageStart(), Origin.addSecs(0));

        db.refuses = false;
        const ScanStoreQueue::Report report = queue.retryNow();
        QVERIFY(report.drained);
        QCOMPARE(report.drainedCount, 3);
        QCOMPARE(db.stored, times(4, 6));
        QCOMPARE(queue.droppedTotal(), 4);
    }

    // An outage that a late reading's fill begins: the fill's slot was stored before, so the
    // outage's first scan is the first scan refused after it (none while only fills wait), and a
    // fill that leaves a full queue is no first dropped scan either.
    void outageThatBeginsWithAFill_data()
    {
        QTest::addColumn<int>("scansAfter");
        QTest::addColumn<int>("firstScan"); // seconds after Origin, -1: none
        QTest::addColumn<int>("firstPending");
        QTest::addColumn<int>("firstDropped");
        QTest::newRow("the fill alone") << 0 << -1 << -1 << -1;
        QTest::newRow("scans refused after it") << 2 << 2 << 2 << -1;
        QTest::newRow("the fill and a scan dropped") << 4 << 2 << 3 << 2;
    }
    void outageThatBeginsWithAFill()
    {
        QFETCH(int, scansAfter);
        QFETCH(int, firstScan);
        QFETCH(int, firstPending);
        QFETCH(int, firstDropped);
        const auto at = [](int k) { return k < 0 ? QDateTime() : Origin.addSecs(k); };
        FakeStore db;
        ScanStoreQueue queue = db.make(3, 30000);
        queue.add(scan(0));
        queue.add(scan(1));
        db.refuses = true;
        ScanStoreQueue::Scan fill = scan(0);
        fill.fill = true;
        const ScanStoreQueue::Report began = queue.add(fill);
        QVERIFY(began.outageStarted);
        QVERIFY(!began.outageStart.isValid());
        QCOMPARE(began.outageFirstFill, Origin);
        for (int k = 2; k < 2 + scansAfter; ++k)
            queue.add(scan(k));
        QCOMPARE(queue.outageStart(), at(firstScan));
        QCOMPARE(queue.firstPendingTime(), at(firstPending));
        QCOMPARE(queue.firstDroppedTime(), at(firstDropped));

        db.refuses = false;
        const ScanStoreQueue::Report drained = queue.retryNow();
        QVERIFY(drained.drained);
        QCOMPARE(drained.outageStart, at(firstScan));
        QCOMPARE(drained.outageFirstFill, Origin);
        QVERIFY(!queue.outageStart().isValid());
        QVERIFY(!queue.outageFirstFill().isValid());
    }

    void retryIfDueWaitsForThePeriodAndRetryNowDoesNot()
    {
        FakeStore db;
        ScanStoreQueue queue = db.make(10, 5000);
        QVERIFY(!queue.retryNow().stored); // nothing waits: no call
        QCOMPARE(db.calls, 0);
        db.refuses = true;
        queue.add(scan(0));
        QCOMPARE(db.calls, 1);
        db.now = 4999;
        queue.retryIfDue();
        QCOMPARE(db.calls, 1);
        db.now = 5000;
        queue.retryIfDue();
        QCOMPARE(db.calls, 2);
        queue.retryNow();
        QCOMPARE(db.calls, 3);
        db.refuses = false;
        QVERIFY(queue.retryNow().drained);
        QCOMPARE(db.stored, times(0, 0));
    }

    // A late reading filled into an older scan after later scans were stored, at once or as part
    // of an outage's queue: the last stored time (the run's End) stays at the latest scan, and
    // the fills are counted apart from the scans.
    void lateFillKeepsTheLastStoredTimeAndIsNoScan_data()
    {
        QTest::addColumn<bool>("outage");
        QTest::newRow("stored at once") << false;
        QTest::newRow("drained after an outage") << true;
    }
    void lateFillKeepsTheLastStoredTimeAndIsNoScan()
    {
        QFETCH(bool, outage);
        FakeStore db;
        ScanStoreQueue queue = db.make(100, 30000);
        queue.add(scan(0));
        db.refuses = outage;
        queue.add(scan(1));
        queue.add(scan(2));
        ScanStoreQueue::Scan fill = scan(1);
        fill.fill = true;
        ScanStoreQueue::Report report = queue.add(fill);
        if (outage) {
            QCOMPARE(queue.pending(), 3);
            QCOMPARE(queue.pendingFills(), 1);
            QCOMPARE(queue.lastStoredTime(), Origin);
            db.refuses = false;
            db.now += 30000;
            report = queue.retryIfDue();
            QVERIFY(report.drained);
            QCOMPARE(report.drainedCount, 2);
            QCOMPARE(report.drainedFills, 1);
            QCOMPARE(queue.pendingFills(), 0);
        }
        QVERIFY(report.stored);
        QCOMPARE(db.stored.last(), Origin.addSecs(1));
        QCOMPARE(queue.lastStoredTime(), Origin.addSecs(2));
    }

    // A full queue that drops a fill counts it as a fill.
    void droppedFillsAreCountedApart()
    {
        FakeStore db;
        ScanStoreQueue queue = db.make(2);
        db.refuses = true;
        ScanStoreQueue::Scan fill = scan(0);
        fill.fill = true;
        queue.add(scan(0));
        queue.add(fill);
        queue.add(scan(1));
        queue.add(scan(2));
        QCOMPARE(queue.droppedTotal(), 2);
        QCOMPARE(queue.droppedFills(), 1);
        QCOMPARE(queue.pending(), 2);
        QCOMPARE(queue.pendingFills(), 0);
    }

    void clearForgetsTheQueue()
    {
        FakeStore db;
        ScanStoreQueue queue = db.make(10);
        db.refuses = true;
        queue.add(scan(0));
        queue.add(scan(1));
        queue.clear();
        QVERIFY(!queue.failing());
        db.refuses = false;
        QVERIFY(queue.add(scan(2)).stored);
        QCOMPARE(db.stored, times(2, 2));
    }

    void capacityIsOneHourOfScans_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("capacity");
        QTest::newRow("1 s") << 1 << 3600;
        QTest::newRow("7 s") << 7 << 514;
        QTest::newRow("3600 s") << 3600 << 1;
        QTest::newRow("no interval") << 0 << 3600;
    }
    void capacityIsOneHourOfScans()
    {
        QFETCH(int, interval);
        QFETCH(int, capacity);
        QCOMPARE(ScanStoreQueue::capacityForInterval(interval), capacity);
        FakeStore db;
        QCOMPARE(db.make(ScanStoreQueue::capacityForInterval(interval)).capacity(), capacity);
    }
};

QTEST_GUILESS_MAIN(TestScanStoreQueue)
#include "tst_scanstorequeue.moc"
