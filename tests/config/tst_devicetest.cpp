/*
 * Tests DeviceTest, which runs a test body on a worker thread, disables the given controls while
 * it runs and reports the body's DeviceTestResult through MessageBox_signals. Each body blocks on
 * a QSemaphore, so the test decides when the worker ends and can check the running state in
 * between.
 */
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <thread>

#include "DeviceTest.h"

class TestDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void locksAndRestoresControls();
    void oneTestAtATime();
    void destructorWaitsForTheWorker();
};

void TestDeviceTest::locksAndRestoresControls()
{
    QPushButton enabled;
    QPushButton disabled;
    disabled.setEnabled(false);
    DeviceTest test;
    test.setControls({ &enabled, &disabled });
    QSemaphore gate;
    QSignalSpy reports(&test, &DeviceTest::MessageBox_signals);
    // start returns at once with the body still held on the gate, which is what lets the checks
    // below see the controls locked.
    QVERIFY(test.start([&gate] {
        gate.acquire();
        DeviceTestResult r;
        r.passed = true;
        r.serial = QStringLiteral("S");
        return r;
    }));
    QVERIFY(test.isRunning());
    QVERIFY(!enabled.isEnabled());
    QVERIFY(!disabled.isEnabled());
    gate.release();
    // The report arrives through the event loop that QSignalSpy::wait runs; by then the controls
    // have been restored.
    QVERIFY(reports.wait(10000));
    QVERIFY(!test.isRunning());
    QVERIFY(enabled.isEnabled());
    // A control that was off before the test (a missing right) stays off.
    QVERIFY(!disabled.isEnabled());
    // The result travels as the signal's first argument, packed in a QVariant.
    const DeviceTestResult r = reports.first().first().value<DeviceTestResult>();
    QVERIFY(r.passed);
    QCOMPARE(r.serial, QStringLiteral("S"));
}

void TestDeviceTest::oneTestAtATime()
{
    DeviceTest test;
    QSemaphore gate;
    std::atomic<int> runs { 0 };
    auto body = [&] {
        ++runs;
        gate.acquire();
        return DeviceTestResult();
    };
    QVERIFY(test.start(body));
    // A second start while a body runs is refused and its body never runs, so runs stays at 1.
    QVERIFY(!test.start(body));
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(!test.isRunning(), 10000);
    QCOMPARE(runs.load(), 1);
    // And the next one after the report.
    gate.release();
    QVERIFY(test.start(body));
    QTRY_VERIFY_WITH_TIMEOUT(!test.isRunning(), 10000);
    QCOMPARE(runs.load(), 2);
}

void TestDeviceTest::destructorWaitsForTheWorker()
{
    QSemaphore gate;
    std::atomic<bool> done { false };
    auto *test = new DeviceTest;
    QVERIFY(test->start([&] {
        gate.acquire();
        done = true;
        return DeviceTestResult();
    }));
    // The gate is released from another thread because delete blocks this one until the body ends;
    // without it the delete would never return.
    std::thread releaser([&gate] { gate.release(); });
    delete test; // returns only once the body has ended: it may use the page's driver
    QVERIFY(done.load());
    releaser.join();
    // The report of a deleted frame is dropped.
    QCoreApplication::processEvents();
}

QTEST_MAIN(TestDeviceTest)
#include "tst_devicetest.moc"
