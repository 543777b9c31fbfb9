/*
 * Tests the RT90 thermometer driver against a simulated Bluetooth link: Rig seeds the simulator
 * with one device and an ini entry for its id, then builds the driver through the factory. Frames
 * are pushed into the simulator, and each test waits on the driver's value count before calling
 * ReadTemp, which takes the newest pushed value and empties the list. SetProbe sends the start
 * command and Close sends the stop command, each ending in a check byte from GetXOR. DriverTiming
 * scales every wait and counts polls, so failing reads can run without sleeping and still be
 * checked for how many polls they made.
 */
#include <QAtomicInt>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <limits>
#include <memory>

#include "BleSim.h"
#include "CriteriaFactory.h"
#include "CriteriaVelqoRT90.h"
#include "DriverTiming.h"
#include "SimCodec.h"
#include "tst_blesupport.h"

using namespace bletest;

namespace {

constexpr quint64 Address = 0xC0FFEE000090;
const QString Name = QStringLiteral("RT90-0090");
// The error text the driver is expected to report when a reading fails.
const QString Failed = QStringLiteral("RT90通讯失败！");

// A measurement frame as the thermometer pushes it, built with the simulator's own float code.
QByteArray frame(float celsius)
{
    // The frame is 24 bytes: a 2-byte start, 16 filler bytes, the 4-byte float and a 2-byte tail;
    // the "other start" row changes the start's second byte.
    QByteArray f = QByteArray::fromHex("1705");
    f += QByteArray::fromHex("0102030405060708090A0B0C0D0E0F10");
    f += sim::floatBigEndian(celsius);
    f += QByteArray::fromHex("EEFF");
    return f;
}

// The thermometer, known from an earlier scan, with the driver opened on it.
struct Rig
{
    Rig()
    {
        BleSim::reset();
        BleSim::addDevice(BleSim::serialDevice(Address, Name));
        // The ID entry under the device's name lets Open reach the device without a new scan.
        wd.setIni(QStringLiteral("/") + Name + QStringLiteral("/ID"), BleSim::idFor(Address));
        // newCriteria returns the base type; the cast depends on the factory building an RT90 for
        // this name, which calibrationOrder checks with qobject_cast.
        rt90.reset(static_cast<CriteriaVelqoRT90 *>(newCriteria(QStringLiteral("VELQO RT90A"))));
    }

    bool open() { return rt90->Open(Name, 0); }

    // Pushes the chunks and waits until the driver holds `count` values.
    bool pushUntil(const QList<QByteArray> &chunks, int count)
    {
        for (const QByteArray &chunk : chunks) {
            if (!BleSim::push(Address, chunk))
                return false;
        }
        // Equality, not "at least", so the same wait also covers the list dropping to 0; it gives
        // up after 5000 ms.
        return QTest::qWaitFor([&]() { return rt90->ValueCount() == count; }, 5000);
    }

    WorkingDirectory wd;
    std::unique_ptr<CriteriaVelqoRT90> rt90;
};

} // namespace

class TestRT90 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkByte_data();
    void checkByte();
    void calibrationOrder();
    void pushedFrames_data();
    void pushedFrames();
    void elevenUnreadFramesEmptyTheList();
    void nonFiniteValueFails_data();
    void nonFiniteValueFails();
    void readTempWithoutEventLoop_data();
    void readTempWithoutEventLoop();
    void openTwiceAndNameOfAFailedOpen();
    void closeAfterTheLinkWasLost();
};

void TestRT90::init()
{
    // Open and close waits stay long enough for a loaded machine; they end as soon as the link
    // answers.
    DriverTiming::setScale(0.25);
    // calibrationOrder compares the whole event list, so every test starts from an empty one.
    DriverTiming::resetCounters();
}

void TestRT90::cleanup()
{
    // The scale is global and outlives the test, so it is put back here.
    DriverTiming::setScale(1.0);
}

void TestRT90::checkByte_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("sent");

    // Each command gets one more byte, the XOR of its bytes: 04^05^02^00 = 03.
    QTest::newRow("start") << "04050200"
                           << "0405020003";
    QTest::newRow("stop") << "04050101"
                          << "0405010101";
    // 0A^0B = 01 still takes two hex digits.
    QTest::newRow("zero-filled, lower case") << "0A0B"
                                             << "0A0B01";
    // FF^A0 = 5F comes out as lower case "5f".
    QTest::newRow("letters") << "FFA0"
                             << "FFA05f";
    // 01^02^…^08 = 08; the ninth byte, FF, is left out of the XOR.
    QTest::newRow("first eight bytes only") << "0102030405060708FF"
                                            << "0102030405060708FF08";
}

void TestRT90::checkByte()
{
    QFETCH(QString, command);
    QFETCH(QString, sent);
    QCOMPARE(CriteriaVelqoRT90::GetXOR(command), sent);
}

void TestRT90::calibrationOrder()
{
    Rig rig;
    QVERIFY(qobject_cast<CriteriaVelqoRT90 *>(rig.rt90.get()));
    // A freshly made driver reports NoDevice until it is opened.
    QCOMPARE(rig.rt90->mode, int(Criteria::NoDevice));
    QVERIFY(rig.open());
    QString sn;
    QString error = QStringLiteral("untouched");
    QVERIFY(rig.rt90->ReadSerialNumber(sn, error));
    QCOMPARE(sn, Name);
    // Whatever numbers are passed, the only thing written is the start command.
    QVERIFY(rig.rt90->SetProbe(QString(), QString(), 1, 2, 3, 4, 5, 6, 7));
    // The write happens on the link's thread, so it is polled for rather than checked at once.
    QTRY_COMPARE(BleSim::written(Address), QList<QByteArray> { QByteArray::fromHex("0405020003") });

    QVERIFY(rig.pushUntil({ frame(23.5f) }, 1));
    double t = 0;
    QVERIFY(rig.rt90->ReadTemp(t, error));
    QCOMPARE(t, 23.5);
    // A successful read leaves the error string untouched.
    QCOMPARE(error, QStringLiteral("untouched"));
    // The read takes the value away, so the list is empty again.
    QCOMPARE(rig.rt90->ValueCount(), 0);

    QVERIFY(rig.rt90->Close());
    QCOMPARE(BleSim::written(Address),
        (QList<QByteArray> {
            QByteArray::fromHex("0405020003"), QByteArray::fromHex("0405010101") }));
    // Close frees every simulator object the open made.
    QCOMPARE(BleSim::openObjects(), 0);
    QStringList pauses;
    for (const DriverTiming::Event &e : DriverTiming::events())
        pauses << QString::fromLatin1(e.what) + QLatin1Char(' ') + QString::number(e.ms);
    // Exactly two pauses are logged, one for start and one for stop, each with a logged length of
    // 200.
    QCOMPARE(pauses,
        (QStringList { QStringLiteral("rt90-start 200"), QStringLiteral("rt90-stop 200") }));
    // The name outlives the link.
    QVERIFY(rig.rt90->ReadSerialNumber(sn, error));
    QCOMPARE(sn, Name);
}

void TestRT90::pushedFrames_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("newest");

    const QByteArray f = frame(23.5f);
    QTest::newRow("one frame") << QList<QByteArray> { f } << 1 << 23.5;
    // A frame split across two notifications is put back together.
    QTest::newRow("split 20+4") << QList<QByteArray> { f.left(20), f.mid(20) } << 1 << 23.5;
    QTest::newRow("three frames, newest wins")
        << QList<QByteArray> { frame(1.0f), frame(2.0f), frame(121.25f) } << 3 << 121.25;
    QTest::newRow("below zero") << QList<QByteArray> { frame(-40.125f) } << 1 << -40.125;
    // Bytes after a complete frame in the same notification add no value.
    QTest::newRow("longer notification")
        << QList<QByteArray> { f + QByteArray::fromHex("170500") } << 1 << 23.5;
    // Dropped once 24 bytes have gathered; the frame after them counts.
    QByteArray other = f;
    other[1] = '\x06';
    // A frame whose start does not match yields nothing; only the following frame is counted.
    QTest::newRow("other start") << QList<QByteArray> { other, frame(5.0f) } << 1 << 5.0;
    QTest::newRow("start in the middle")
        << QList<QByteArray> { QByteArray::fromHex("00112233") + f, frame(6.0f) } << 1 << 6.0;
}

void TestRT90::pushedFrames()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, count);
    QFETCH(double, newest);

    Rig rig;
    QVERIFY(rig.open());
    QVERIFY(rig.rt90->SetProbe(QString(), QString(), 0, 0, 0, 0, 0, 0, 0));
    QVERIFY(rig.pushUntil(chunks, count));
    double t = 0;
    QString error;
    QVERIFY(rig.rt90->ReadTemp(t, error));
    QCOMPARE(t, newest);
    QVERIFY(rig.rt90->Close());
}

void TestRT90::elevenUnreadFramesEmptyTheList()
{
    Rig rig;
    QVERIFY(rig.open());
    QList<QByteArray> ten;
    for (int i = 0; i < 10; ++i)
        ten << frame(float(i));
    // Ten unread values are held.
    QVERIFY(rig.pushUntil(ten, 10));
    // The eleventh does not make eleven; it clears the list to 0.
    QVERIFY(rig.pushUntil({ frame(10.0f) }, 0));

    // The next reading waits for a new frame, and none comes.
    DriverTiming::Scale fast(0.0);
    DriverTiming::resetCounters();
    double t = -1;
    QString error;
    QVERIFY(!rig.rt90->ReadTemp(t, error));
    QCOMPARE(error, Failed);
    QCOMPARE(t, -1.0);
    // The failed read made exactly PushedValuePolls polls and left t unchanged.
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), DriverTiming::PushedValuePolls);

    QVERIFY(rig.pushUntil({ frame(11.0f) }, 1));
    QVERIFY(rig.rt90->ReadTemp(t, error));
    QCOMPARE(t, 11.0);
}

void TestRT90::nonFiniteValueFails_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("count");

    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("NaN") << QList<QByteArray> { frame(std::nanf("")) } << 1;
    QTest::newRow("plus infinity") << QList<QByteArray> { frame(inf) } << 1;
    QTest::newRow("minus infinity") << QList<QByteArray> { frame(-inf) } << 1;
    // An earlier finite value does not rescue the read; the newest value decides.
    QTest::newRow("NaN newest after a number")
        << QList<QByteArray> { frame(20.0f), frame(std::nanf("")) } << 2;
}

void TestRT90::nonFiniteValueFails()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, count);

    Rig rig;
    QVERIFY(rig.open());
    QVERIFY(rig.rt90->SetProbe(QString(), QString(), 0, 0, 0, 0, 0, 0, 0));
    QVERIFY(rig.pushUntil(chunks, count));
    double t = -1;
    QString error;
    QVERIFY(!rig.rt90->ReadTemp(t, error));
    QCOMPARE(error, Failed);
    QCOMPARE(t, -1.0);
    // The bad value is used up: the next frame is read normally.
    QVERIFY(rig.pushUntil({ frame(21.5f) }, 1));
    QVERIFY(rig.rt90->ReadTemp(t, error));
    QCOMPARE(t, 21.5);
    QVERIFY(rig.rt90->Close());
}

void TestRT90::readTempWithoutEventLoop_data()
{
    QTest::addColumn<bool>("madeOnWorker");
    // A worker thread makes, opens and reads the driver: it has no event loop of its own.
    QTest::newRow("driver made on a worker") << true;
    // The thread that made the driver blocks in the reading.
    QTest::newRow("driver's own thread") << false;
}

void TestRT90::readTempWithoutEventLoop()
{
    QFETCH(bool, madeOnWorker);
    double t = 0;
    QString error;
    bool ok = false;
    if (madeOnWorker) {
        // Rig is not used on this path, because the driver has to be made on the worker thread
        // itself.
        WorkingDirectory wd;
        BleSim::reset();
        BleSim::addDevice(BleSim::serialDevice(Address, Name));
        wd.setIni(QStringLiteral("/") + Name + QStringLiteral("/ID"), BleSim::idFor(Address));
        // Set with release semantics just before ReadTemp, so the main thread pushes only after
        // the worker has begun the reading.
        QAtomicInt reading;
        bool closed = false;
        std::unique_ptr<QThread> worker(QThread::create([&]() {
            std::unique_ptr<Criteria> rt90(newCriteria(QStringLiteral("VELQO RT90A")));
            if (!rt90->Open(Name, 0) || !rt90->SetProbe(QString(), QString(), 0, 0, 0, 0, 0, 0, 0))
                return;
            reading.storeRelease(1);
            ok = rt90->ReadTemp(t, error);
            closed = rt90->Close();
        }));
        worker->start();
        // Also stops waiting if the worker returned early on a failed open or SetProbe; ok then
        // stays false.
        QTRY_VERIFY_WITH_TIMEOUT(reading.loadAcquire() == 1 || worker->isFinished(), 10000);
        QVERIFY(BleSim::push(Address, frame(37.5f)));
        QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 10000);
        // ok, t and error are written by the worker and read only after it has finished.
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(t, 37.5);
        QVERIFY(closed);
        return;
    }
    Rig rig;
    QVERIFY(rig.open());
    QVERIFY(rig.rt90->SetProbe(QString(), QString(), 0, 0, 0, 0, 0, 0, 0));
    // Pushed from another thread while this one is blocked in ReadTemp.
    std::unique_ptr<QThread> pusher(QThread::create([]() {
        // Gives the main thread time to get into ReadTemp before the frame arrives.
        QThread::msleep(50);
        BleSim::push(Address, frame(37.5f));
    }));
    pusher->start();
    ok = rig.rt90->ReadTemp(t, error);
    // Joined before the QThread is destroyed.
    pusher->wait();
    QVERIFY2(ok, qPrintable(error));
    QCOMPARE(t, 37.5);
    QVERIFY(rig.rt90->Close());
}

void TestRT90::openTwiceAndNameOfAFailedOpen()
{
    Rig rig;
    {
        // Scoped so that only this failing open skips its waits.
        DriverTiming::Scale fast(0.0);
        QVERIFY(!rig.rt90->Open(QStringLiteral("Unknown"), 9600));
    }
    QString sn;
    QString error = QStringLiteral("untouched");
    // A failed open still stores the name it was given, and ReadSerialNumber succeeds without
    // setting an error.
    QVERIFY(rig.rt90->ReadSerialNumber(sn, error));
    QCOMPARE(sn, QStringLiteral("Unknown"));
    QCOMPARE(error, QStringLiteral("untouched"));

    QVERIFY(rig.open());
    // A second Open on an open driver fails and keeps the first name.
    QVERIFY(!rig.rt90->Open(QStringLiteral("Other"), 0));
    QVERIFY(rig.rt90->ReadSerialNumber(sn, error));
    QCOMPARE(sn, Name);
    // A successful open writes the name to the ini file.
    QCOMPARE(rig.wd.ini(QStringLiteral("/Config/Name")), Name);
    QVERIFY(rig.rt90->SetProbe(QString(), QString(), 0, 0, 0, 0, 0, 0, 0));
    // The start command goes to the device that was opened first.
    QTRY_COMPARE(BleSim::written(Address).size(), 1);
    QVERIFY(rig.rt90->Close());
}

void TestRT90::closeAfterTheLinkWasLost()
{
    Rig rig;
    QVERIFY(rig.open());
    BleSim::disconnect(Address);
    // Retried until the driver notices the lost link and SetProbe fails.
    QTRY_VERIFY(!rig.rt90->SetProbe(QString(), QString(), 0, 0, 0, 0, 0, 0, 0));

    ThreadLogCapture log;
    // Close still reports success even though writing the stop command fails, which the log check
    // shows.
    QVERIFY(rig.rt90->Close());
    QVERIFY(log.has(QStringLiteral("写入数据失败")));
    // The device is released all the same (the close wait ended at once: the link was already
    // marked closed).
    QTRY_COMPARE(BleSim::openObjects(), 0);
    // Neither the start command nor the stop command reached the device.
    QVERIFY(BleSim::written(Address).isEmpty());
}

QTEST_MAIN(TestRT90)
#include "tst_rt90.moc"
