#include <QTemporaryDir>
#include <QtTest>

#include <QElapsedTimer>
#include <QThread>

#include <limits>
#include <memory>

#include "CollectionLX30_TC.h"
#include "DriverTiming.h"
#include "RegisterFrame.h"
#include "RegisterLoggerBench.h"
#include "SimCodec.h"
#include "SimLX30TC.h"
#include "support/GiveUpAfter.h"

namespace {

using Bench = bench::Bench<sim::SimLX30TC>;
const sim::CrcOrder High = sim::CrcOrder::HighFirst;

Collection::Channel thermocouple(const QString &number, const QString &unit = QStringLiteral("℃"),
    const QString &wire = QStringLiteral("二线制"))
{
    return bench::channel(number, QStringLiteral("热电偶"), QStringLiteral("K"), wire, unit);
}

QString at(int seconds)
{
    return QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0))
        .addSecs(seconds)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A recording with a header of "Time" and eight input columns; each line carries its own time
// offset in the columns of inputs 101 and 102, so a test can tell which line it got.
QByteArray recording(const QList<int> &lineTimes)
{
    QByteArray bytes = "Time,CH01,CH02,CH03,CH04,CH05,CH06,CH07,CH08\r\n";
    for (int t : lineTimes) {
        // In the logger's own form: two decimals.
        QStringList fields { at(t), QString::number(t) + ".00", QString::number(t) + ".50" };
        for (int i = 0; i < 6; ++i)
            fields.append(QStringLiteral("0.00"));
        bytes += bench::recordingLine(fields);
    }
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(sim::Link)

class TestLX30TC : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void probeSendsTheFixedFrameAndKeepsTheAddress_data();
    void probeSendsTheFixedFrameAndKeepsTheAddress();
    void openOnAnOpenLinkSendsNothing();
    void closeDoesNotWaitAndReopenWaitsForIt();
    void serialNumberAndClock();
    void setChannelWritesCorrectionsRateAndType();
    void setChannelRefusesAnInputBeyondTheWiring();
    void readValuesInInputOrder_data();
    void readValuesInInputOrder();
    void setChannelRefusedBeforeWriting_data();
    void setChannelRefusedBeforeWriting();
    void clockYearsTheFrameHolds_data();
    void clockYearsTheFrameHolds();
    void readingsThatAreNotNumbers_data();
    void readingsThatAreNotNumbers();
    void readValuesFaults_data();
    void readValuesFaults();
    void replyPieceEndingInAValidCheckValue();
    void readValuesNeedsAConfiguration();
    void noValueOlderThanItsRequest_data();
    void noValueOlderThanItsRequest();
    void readingWaitedForUpToTheRunsBound_data();
    void readingWaitedForUpToTheRunsBound();
    void answerStillOwedNeverAnswersTheNextRequest_data();
    void answerStillOwedNeverAnswersTheNextRequest();
    void requestWhileMeasuringAnsweredWithTheEarlierReading();
    void checkChannel_data();
    void checkChannel();
    void optionLists();
    void csvHeader_data();
    void csvHeader();
    void csvLookAhead_data();
    void csvLookAhead();
    void csvLastLineWithoutLineEnd();
    void csvCheckDigits_data();
    void csvCheckDigits();

private:
    // Opens and closes keep their real bound (they end as soon as the link is ready), so a busy
    // machine cannot make them miss; every other wait stays scaled.
    DriverTiming::KeepReal linkWaits;
    QTemporaryDir dir;
};

void TestLX30TC::initTestCase()
{
    qRegisterMetaType<sim::Link>();
    QVERIFY(dir.isValid());
}

// Waits are shortened, not removed: the open and close waits must still outlast a busy machine.
constexpr double TestScale = 0.2;

void TestLX30TC::init()
{
    DriverTiming::setScale(TestScale);
    DriverTiming::resetCounters();
}

void TestLX30TC::probeSendsTheFixedFrameAndKeepsTheAddress_data()
{
    QTest::addColumn<sim::Link>("link");
    QTest::addColumn<int>("address");
    QTest::newRow("pty, address 01") << sim::Link::Pty << 0x01;
    QTest::newRow("pty, address 05") << sim::Link::Pty << 0x05;
    QTest::newRow("tcp, address 05") << sim::Link::Tcp << 0x05;
}

void TestLX30TC::probeSendsTheFixedFrameAndKeepsTheAddress()
{
    QFETCH(sim::Link, link);
    QFETCH(int, address);
    bench::LoopbackOnly loopback;
    Bench bench;
    QVERIFY(bench.start(quint8(address), link));
    bench.logger->setSerialNumber("TC30-00042");
    CollectionLX30_TC driver;

    // Opened, closed and reopened: the second probe's reply begins with 01 however the logger
    // is addressed, and the address found the first time is kept for the frames after it.
    for (int round = 0; round < 2; ++round) {
        bench.forget();
        QVERIFY(bench.open(driver));
        QString sn;
        QVERIFY(driver.ReadSerialNumber(sn));
        QCOMPARE(sn, QString("TC30-00042"));
        const QString prefix = RegisterFrame::hex2(address).toUpper();
        QCOMPARE(bench.frames(),
            QStringList({ "010300010001CAD5", bench::sealed(prefix + "0310000005", High) }));
        QVERIFY(driver.Close());
    }
}

void TestLX30TC::openOnAnOpenLinkSendsNothing()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX30_TC driver;
    QVERIFY(bench.open(driver));
    bench.forget();
    QVERIFY(!bench.open(driver));
    QVERIFY(driver.IsOpen());
    QVERIFY(!bench.instrument->recorder().waitForCommands(1, 100));
    QVERIFY(driver.Close());
}

void TestLX30TC::closeDoesNotWaitAndReopenWaitsForIt()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX30_TC driver;
    QVERIFY(!driver.Close());
    QVERIFY(bench.open(driver));

    DriverTiming::resetCounters();
    QVERIFY(driver.Close());
    QCOMPARE(DriverTiming::count(DriverTiming::ClosePoll), 0);
    // An immediate reopen used to find the link still open and fail.
    QVERIFY(bench.open(driver));
    QVERIFY(driver.IsOpen());
    QVERIFY(driver.Close());
}

void TestLX30TC::serialNumberAndClock()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX30_TC driver;
    // Before any probe the serial number goes out without an address; the length decides.
    QString sn = "kept";
    QVERIFY(!driver.ReadSerialNumber(sn));
    QCOMPARE(sn, QString("kept"));
    QVERIFY(!driver.SetDateTime(QDateTime::currentDateTime()));

    QVERIFY(bench.open(driver));
    bench.forget();
    QVERIFY(driver.SetDateTime(QDateTime(QDate(2024, 12, 31), QTime(9, 5, 7))));
    QCOMPARE(bench.logger->clockBytes(), QByteArray::fromHex("180c1f090507"));
    QCOMPARE(bench.frames(), QStringList(bench::sealed("05101010000306180C1F090507", High)));
    QVERIFY(driver.Close());
}

void TestLX30TC::setChannelWritesCorrectionsRateAndType()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX30_TC driver;
    QVERIFY(bench.open(driver));
    bench.forget();

    QList<Collection::Channel> channels { thermocouple("101"), thermocouple("103"),
        thermocouple("104") };
    channels[0].MX_B_M = 2.0f;
    channels[0].MX_B_B = 0.5f;
    channels[1].MX_B_M = -1000.0f; // left as it is in the logger
    channels[2].MX_B_M = 1.5f;
    QVERIFY(driver.SetChannel(QStringLiteral("慢速"), channels));

    QCOMPARE(bench.frames(),
        QStringList({ bench::sealed("0510001000040800000040"
                                    "0000003F",
                          High),
            bench::sealed("051000160004080000C03F00000000", High),
            bench::sealed("0506000E0001", High), bench::sealed("0506000D0008", High) }));
    QCOMPARE(bench.logger->gain(0), 2.0f);
    QCOMPARE(bench.logger->offset(0), 0.5f);
    QCOMPARE(bench.logger->gain(2), 1.0f);
    QCOMPARE(bench.logger->gain(3), 1.5f);
    QCOMPARE(bench.logger->rateCode(), 1);
    QCOMPARE(bench.logger->thermocoupleType(), 8);
    QVERIFY(driver.Close());
}

void TestLX30TC::setChannelRefusesAnInputBeyondTheWiring()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX30_TC driver;
    QVERIFY(bench.open(driver));
    bench.forget();

    QVERIFY(
        !driver.SetChannel(QStringLiteral("慢速"), { thermocouple("101"), thermocouple("117") }));
    // Refused before anything was written: the driver keeps no half configuration either.
    QCOMPARE(bench.frames().size(), 0);
    QStringList values;
    QVERIFY(!driver.ReadValues(values));
    QCOMPARE(bench.frames().size(), 0);
    QVERIFY(driver.Close());
}

void TestLX30TC::readValuesInInputOrder_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("wire");
    QTest::addColumn<QString>("request");
    QTest::newRow("℃, two-wire") << "℃"
                                 << "二线制"
                                 << "050301000020";
    QTest::newRow("mV, two-wire") << "mV"
                                  << "二线制"
                                  << "050302000020";
    QTest::newRow("℃, four-wire") << "℃"
                                  << "四线制"
                                  << "050301000010";
}

void TestLX30TC::readValuesInInputOrder()
{
    QFETCH(QString, unit);
    QFETCH(QString, wire);
    QFETCH(QString, request);
    Bench bench;
    QVERIFY(bench.start(0x05));
    for (int i = 0; i < sim::SimLX30TC::Inputs; ++i) {
        bench.logger->setTemperature(i, 100.0f + i);
        bench.logger->setMillivolts(i, -1.0f - i);
    }
    bench.logger->setTemperature(0, 23.5f);
    bench.logger->setTemperature(2, -5.25f);
    bench.logger->setMillivolts(0, 1.25f);
    bench.logger->setMillivolts(2, 0.004f);
    CollectionLX30_TC driver;
    QVERIFY(bench.open(driver));
    QVERIFY(driver.SetChannel(QStringLiteral("慢速"),
        { thermocouple("101", unit, wire), thermocouple("103", unit, wire) }));
    bench.forget();
    DriverTiming::resetCounters();

    QStringList values;
    QVERIFY(driver.RequestValues());
    QVERIFY(driver.ReceiveValues(values));
    QCOMPARE(bench.frames(), QStringList(bench::sealed(request, High)));
    QCOMPARE(DriverTiming::count("register-try"), 1);
    if (unit == QStringLiteral("℃"))
        QCOMPARE(values, QStringList({ "23.500000", "-5.250000" }));
    else
        QCOMPARE(values, QStringList({ "1.250000", "0.004000" }));
    QVERIFY(driver.Close());
}

void TestLX30TC::setChannelRefusedBeforeWriting_data()
{
    QTest::addColumn<QList<Collection::Channel>>("channels");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Collection::Channel nanGain = thermocouple("102");
    nanGain.MX_B_M = nan;
    Collection::Channel infOffset = thermocouple("102");
    infOffset.MX_B_M = 2.0f;
    infOffset.MX_B_B = -inf;
    QTest::newRow("gain not a number")
        << QList<Collection::Channel> { thermocouple("101"), nanGain };
    QTest::newRow("offset infinite")
        << QList<Collection::Channel> { thermocouple("101"), infOffset };
    // As CheckChannel refuses it: values would land on the wrong channels.
    QTest::newRow("not ascending")
        << QList<Collection::Channel> { thermocouple("103"), thermocouple("101") };
    QTest::newRow("twice the same")
        << QList<Collection::Channel> { thermocouple("101"), thermocouple("101") };
}

void TestLX30TC::setChannelRefusedBeforeWriting()
{
    QFETCH(QList<Collection::Channel>, channels);
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX30_TC driver;
    QVERIFY(bench.open(driver));
    bench.forget();
    QVERIFY(!driver.SetChannel(QStringLiteral("慢速"), channels));
    QTest::qWait(20);
    QCOMPARE(bench.frames(), QStringList());
    QVERIFY(driver.Close());
}

void TestLX30TC::clockYearsTheFrameHolds_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("sent");
    QTest::newRow("1999") << 1999 << false;
    QTest::newRow("2000") << 2000 << true;
    QTest::newRow("2255") << 2255 << true;
    QTest::newRow("2256") << 2256 << false;
}

void TestLX30TC::clockYearsTheFrameHolds()
{
    QFETCH(int, year);
    QFETCH(bool, sent);
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX30_TC driver;
    QVERIFY(bench.open(driver));
    bench.forget();
    QCOMPARE(driver.SetDateTime(QDateTime(QDate(year, 6, 1), QTime(12, 0, 0))), sent);
    if (!sent) {
        QTest::qWait(20);
        QCOMPARE(bench.frames(), QStringList());
    }
    QVERIFY(driver.Close());
}

void TestLX30TC::readingsThatAreNotNumbers_data()
{
    QTest::addColumn<float>("input");
    QTest::addColumn<QString>("passed");
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << Collection::NotANumberText;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity()
                              << Collection::NotANumberText;
    QTest::newRow("minus infinity")
        << -std::numeric_limits<float>::infinity() << Collection::NotANumberText;
    QTest::newRow("largest float")
        << std::numeric_limits<float>::max()
        << QString::number(double(std::numeric_limits<float>::max()), 'f', 6);
}

void TestLX30TC::readingsThatAreNotNumbers()
{
    QFETCH(float, input);
    QFETCH(QString, passed);
    Bench bench;
    QVERIFY(bench.start(0x05));
    bench.logger->setTemperature(0, 21.0f);
    bench.logger->setTemperature(2, input);
    CollectionLX30_TC driver;
    QVERIFY(bench.open(driver));
    QVERIFY(
        driver.SetChannel(QStringLiteral("慢速"), { thermocouple("101"), thermocouple("103") }));
    QStringList values;
    QVERIFY(driver.ReadValues(values));
    QCOMPARE(values, QStringList({ QStringLiteral("21.000000"), passed }));
    QVERIFY(driver.Close());
}

void TestLX30TC::readValuesFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("maxPolls");

    // A frame is judged at the length its header gives: a wrong check value that comes once the
    // logger can have answered (its scan and reply, 3.4 s, 0.68 s in real time) fails once the
    // line has been quiet for the real 300 ms that tell a garbled answer (150 polls at this
    // scale), then the reading is asked again; bytes after a good frame are no part of it.
    QTest::newRow("bad check value fails at once, then good") << "badCrc" << true << 2 << 850;
    QTest::newRow("reply from another address fails at once") << "fromAddress" << true << 2 << 850;
    QTest::newRow("trailing bytes are dropped, the frame taken") << "trailing" << true << 1 << 100;
    QTest::newRow("exception reply, then good") << "exception" << true << 2 << 100;
    QTest::newRow("split reply is joined") << "split" << true << 1 << 300;
    // The count byte asks for two bytes more than came, the check value holds: once nothing more
    // comes the frame is refused by its length, not waited for to the end of the reply wait.
    QTest::newRow("count byte lies, then good") << "lyingCount" << true << 2 << 100;
    // Asked once and waited for the scan of all sixteen inputs at the slow rate and the silence
    // margin (2.4 s + 10 s), the run's own bound: asked again while the logger may still
    // measure, the request would be answered with the reading of the one before.
    QTest::newRow("silent, asked once, waited for past its longest reply")
        << "silent" << false << 1 << 1240;
}

void TestLX30TC::readValuesFaults()
{
    QFETCH(QString, fault);
    QFETCH(bool, result);
    QFETCH(int, attempts);
    QFETCH(int, maxPolls);
    // Over TCP a faulty reply arrives as one chunk, as the faults describe it; a serial line at
    // its real rate hands it over byte by byte.
    bench::LoopbackOnly loopback;
    Bench bench;
    QVERIFY(bench.start(0x05, sim::Link::Tcp));
    bench.logger->setTemperature(0, 21.0f);
    CollectionLX30_TC driver;
    QVERIFY(bench.open(driver));
    QVERIFY(driver.SetChannel(QStringLiteral("慢速"), { thermocouple("101") }));

    const auto reading = sim::FaultRule::hexPrefix("050301000020");
    // After the logger's scan and reply time (0.68 s in real time).
    const sim::Fault answered = sim::Fault::slow(1200);
    if (fault == QLatin1String("badCrc"))
        bench.instrument->faults().add(
            sim::FaultRule(reading).then(sim::Fault::badCrc() + answered));
    else if (fault == QLatin1String("fromAddress"))
        bench.instrument->faults().add(
            sim::FaultRule(reading).then(sim::Fault::fromAddress(1) + answered));
    else if (fault == QLatin1String("trailing"))
        bench.instrument->faults().add(
            sim::FaultRule(reading).then(sim::Fault::trailing(QByteArray::fromHex("A5"))));
    else if (fault == QLatin1String("exception"))
        bench.logger->failWithException(0x03, 0x0100, 0x02);
    else if (fault == QLatin1String("split"))
        bench.instrument->faults().add(
            sim::FaultRule(reading).then(sim::Fault::split({ 3, 40 }, 5)));
    else if (fault == QLatin1String("silent"))
        bench.instrument->faults().add(sim::FaultRule(reading).then(sim::Fault::silent()));
    else if (fault == QLatin1String("lyingCount"))
        bench.instrument->faults().add(
            sim::FaultRule(reading)
                .then(sim::Fault::garbled(
                    sim::appendCrc(QByteArray::fromHex("050340") + QByteArray(62, 0), High)))
                .times(1));
    if (fault == QLatin1String("silent"))
        DriverTiming::setScale(0.0);
    DriverTiming::resetCounters();

    QStringList values { "stale" };
    QCOMPARE(driver.ReadValues(values), result);
    QCOMPARE(DriverTiming::count("register-try"), attempts);
    QVERIFY2(DriverTiming::count(DriverTiming::ReplyPoll) <= maxPolls,
        qPrintable(QString::number(DriverTiming::count(DriverTiming::ReplyPoll))));
    if (!result)
        QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), maxPolls);
    QCOMPARE(values, result ? QStringList("21.000000") : QStringList());
    DriverTiming::setScale(TestScale);
    QVERIFY(driver.Close());
}

// A logger over TCP whose inputs read the wall clock, and the driver opened on it with input 101
// read slowly.
static bool openOnClockInputs(Bench &bench, CollectionLX30_TC &driver)
{
    if (!bench.start(0x05, sim::Link::Tcp))
        return false;
    bench.logger->setClockInputs(true);
    return bench.open(driver) && driver.SetChannel(QStringLiteral("慢速"), { thermocouple("101") });
}

// A logger slow to answer, read slot after slot as a run reads it (each slot's wait cut at the
// run's bound, the next slot asked for at its time or as soon as the unit is free): every value
// handed on was measured after its own slot's request, never the answer to an earlier one. The
// inputs read the wall clock when the logger answers a request. Logger and driver at half time.
void TestLX30TC::noValueOlderThanItsRequest_data()
{
    QTest::addColumn<int>("replyMs"); // the logger's reply time, its own clock
    QTest::addColumn<int>("hangMs"); // one reply that takes this long (0: none)
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<int>("slotCount");
    // A request that comes while the logger measures is answered at once with the reading
    // under way (a logger whose frames carry no request identity).
    QTest::addColumn<bool>("earlierReading");
    QTest::newRow("2.0 s replies, one 4 s hang, 2 s interval")
        << 2000 << 4000 << 2000 << 6 << false;
    QTest::newRow("2.0 s replies, one 4 s hang, 1 s interval")
        << 2000 << 4000 << 1000 << 6 << false;
    QTest::newRow("3.0 s replies, 2 s interval") << 3000 << 0 << 2000 << 6 << false;
    QTest::newRow("3.0 s replies, 1 s interval") << 3000 << 0 << 1000 << 6 << false;
    QTest::newRow("3.0 s replies, 2 s interval, asked while measuring: the earlier reading")
        << 3000 << 0 << 2000 << 6 << true;
    QTest::newRow("3.0 s replies, 1 s interval, asked while measuring: the earlier reading")
        << 3000 << 0 << 1000 << 6 << true;
}

// The seconds since midnight on the wall clock, as the logger's clock inputs read them.
static double wallSeconds()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

// Input 1 of a logger on clock inputs reads 100000 plus the seconds since midnight at which it
// measured (when it was asked).
static double measuredAt(const QStringList &values)
{
    return values.value(0).toDouble() - 100000.0;
}

// Seconds from `asked` (a wallSeconds()) to when input 1 measured `values`, across midnight too.
static double measuredAfter(const QStringList &values, double asked)
{
    double seconds = measuredAt(values) - asked;
    if (seconds < -43200.0)
        seconds += 86400.0;
    else if (seconds > 43200.0)
        seconds -= 86400.0;
    return seconds;
}

void TestLX30TC::noValueOlderThanItsRequest()
{
    QFETCH(int, replyMs);
    QFETCH(int, hangMs);
    QFETCH(int, intervalMs);
    QFETCH(int, slotCount);
    QFETCH(bool, earlierReading);
    constexpr double Half = 0.5;
    bench::LoopbackOnly loopback;
    Bench bench;
    CollectionLX30_TC driver;
    QVERIFY(openOnClockInputs(bench, driver));
    bench.logger->setResentAnsweredWithEarlier(earlierReading);
    DriverTiming::Scale half(Half);
    bench.instrument->setTimeScale(Half);
    const auto reading = sim::FaultRule::hexPrefix("050301000020");
    if (hangMs > 0) {
        bench.instrument->faults().add(
            sim::FaultRule(reading).then(sim::Fault::slow(hangMs)).skip(1).times(1));
        bench.instrument->faults().add(
            sim::FaultRule(reading).then(sim::Fault::slow(replyMs)).times(-1));
    } else {
        // A logger steadily that slow: its scan.
        bench.logger->setScanMs(replyMs);
    }

    // The run's store bound of this logger: its scan and a margin of a second.
    const double scanMs
        = 1000.0 * driver.GetScanTime(QStringLiteral("慢速"), { thermocouple("101") });
    const qint64 boundMs = qint64((scanMs + 1000.0) * Half);
    const qint64 slotMs = qint64(intervalMs * Half);
    QElapsedTimer run;
    run.start();
    int read = 0;
    for (int slot = 0; slot < slotCount; ++slot) {
        const qint64 due = slot * slotMs;
        if (run.elapsed() < due)
            QThread::msleep(quint64(due - run.elapsed()));
        const double requestSeconds = wallSeconds();
        QElapsedTimer since;
        since.start();
        QStringList values;
        bool ok = false;
        {
            DriverTiming::GiveUp cut([&since, boundMs] { return since.elapsed() > boundMs; });
            ok = driver.ReadValues(values);
        }
        if (!ok)
            continue;
        ++read;
        QCOMPARE(values.size(), 1);
        // Input 1 reads 100000 plus the seconds since midnight, to a 64th of a second.
        const double measured = measuredAt(values);
        QVERIFY2(measuredAfter(values, requestSeconds) >= -0.05,
            qPrintable(QStringLiteral("slot %1 asked at %2 s got a value measured at %3 s")
                           .arg(slot)
                           .arg(requestSeconds, 0, 'f', 3)
                           .arg(measured, 0, 'f', 3)));
    }
    // A logger answering within its bound is read.
    QVERIFY2(read > 0, "no slot read");
    QVERIFY(driver.Close());
}

// A logger slower than its figure (the scan of its inputs and a second for the reply) is waited
// for as a run waits for it: up to the run's silence bound (its request's send, the scan and the
// larger of 10 s and the interval's margin; the set-up's reading the same), asked once, never again
// while its answer can still come, and read with a value measured after its request. A reply past
// the bound is not read, and the next reading is the logger's own, measured after the next request.
void TestLX30TC::readingWaitedForUpToTheRunsBound_data()
{
    QTest::addColumn<int>("replyMs"); // every reading's reply time
    QTest::addColumn<QString>("wire");
    QTest::addColumn<bool>("setUp"); // read as the set-up reads (ReadValues), not as a run
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("interval"); // the run's, in seconds
    // The scan of sixteen inputs at the slow rate is 2.4 s, of eight 1.2 s.
    QTest::newRow("scan + 0.5 s") << 2900 << "二线制" << false << true << 1;
    QTest::newRow("scan + 1.5 s") << 3900 << "二线制" << false << true << 1;
    QTest::newRow("scan + 5 s") << 7400 << "二线制" << false << true << 1;
    QTest::newRow("eight inputs, past the register reply's 2.2 s")
        << 2900 << "四线制" << false << true << 1;
    QTest::newRow("set-up, 3.6 s") << 3600 << "二线制" << true << true << 1;
    QTest::newRow("set-up, 7.2 s") << 7200 << "二线制" << true << true << 1;
    // The set-up and the run hold a reading to one bound, the scan and 10 s (12.4 s): a unit the
    // set-up passes is one the run reads. 13.3 s is within what a bound with the reply's second
    // added (13.4 s) would pass.
    for (const bool setUp : { false, true }) {
        const QByteArray name = setUp ? "set-up, " : "run, ";
        QTest::newRow(name + "just inside the silence bound")
            << 11500 << "二线制" << setUp << true << 1;
        QTest::newRow(name + "just past the silence bound")
            << 13300 << "二线制" << setUp << false << 1;
    }
    // At an interval over 100 s the margin is a tenth of it (here 20 s), longer than 10 s: the
    // driver waits as long as the run, not 10 s past the scan.
    QTest::newRow("run at 200 s, 15 s past the scan") << 17400 << "二线制" << false << true << 200;
}

void TestLX30TC::readingWaitedForUpToTheRunsBound()
{
    QFETCH(int, replyMs);
    QFETCH(QString, wire);
    QFETCH(bool, setUp);
    QFETCH(bool, read);
    QFETCH(int, interval);
    bench::LoopbackOnly loopback;
    Bench bench;
    QVERIFY(bench.start(0x05, sim::Link::Tcp));
    bench.logger->setClockInputs(true);
    CollectionLX30_TC driver;
    QVERIFY(bench.open(driver));
    const QList<Collection::Channel> channels { thermocouple("101", "℃", wire) };
    QVERIFY(driver.SetChannel(QStringLiteral("慢速"), channels));
    // Half time: the rows just inside and past a bound keep over half a second from it on a
    // busy machine.
    constexpr double Half = 0.5;
    DriverTiming::Scale half(Half);
    bench.instrument->setTimeScale(Half);
    bench.logger->setScanMs(replyMs);
    bench.forget();
    DriverTiming::resetCounters();

    const qint64 scanMs = qint64(1000.0 * driver.GetScanTime(QStringLiteral("慢速"), channels));
    driver.SetUnitTime(UnitTime(-1, -1, interval));
    // The run's silence bound: the scan and 10 s, or a tenth of the interval when longer.
    const qint64 boundMs = qint64(double(scanMs + qMax<qint64>(10000, interval * 100)) * Half);
    const double asked = wallSeconds();
    QStringList values;
    bool ok = false;
    if (setUp) {
        ok = driver.ReadValues(values);
    } else {
        QVERIFY(driver.RequestValues());
        GiveUpAfter silence(boundMs);
        ok = driver.ReceiveValues(values);
    }
    QCOMPARE(ok, read);
    QCOMPARE(DriverTiming::count("register-try"), 1);
    QCOMPARE(bench.frames().size(), 1);
    if (read) {
        QCOMPARE(values.size(), 1);
        QVERIFY2(measuredAfter(values, asked) >= -0.05,
            qPrintable(QStringLiteral("asked at %1 s, measured at %2 s")
                           .arg(asked, 0, 'f', 3)
                           .arg(measuredAt(values), 0, 'f', 3)));
    }

    // The next reading, the logger answering at once again: its own, whatever was still owed.
    bench.logger->setScanMs(0);
    const double next = wallSeconds();
    QVERIFY(driver.ReadValues(values));
    QVERIFY2(measuredAfter(values, next) >= -0.05,
        qPrintable(QStringLiteral("asked at %1 s, measured at %2 s")
                       .arg(next, 0, 'f', 3)
                       .arg(measuredAt(values), 0, 'f', 3)));
    QVERIFY(driver.Close());
}

// A reading given up while the logger still measures (a stop, the run's bound): its answer, still
// owed, never answers the next request, which the logger would answer only after it; the next
// reading is measured after its own request. Also for a logger slower than its figure, once its
// readings have shown it: the quiet before the next request outlasts the answer still owed.
void TestLX30TC::answerStillOwedNeverAnswersTheNextRequest_data()
{
    QTest::addColumn<int>("replyMs");
    QTest::addColumn<int>("earlier"); // readings taken before, which show the logger's time
    // A request that comes while the logger measures is answered at once with the reading
    // under way (a logger whose frames carry no request identity).
    QTest::addColumn<bool>("earlierReading");
    QTest::newRow("within its figure") << 3000 << 0 << false;
    QTest::newRow("twice its figure, shown by three readings") << 7000 << 3 << false;
    QTest::newRow("within its figure, asked while measuring: the earlier reading")
        << 3000 << 0 << true;
    QTest::newRow("twice its figure, asked while measuring: the earlier reading")
        << 7000 << 3 << true;
}

void TestLX30TC::answerStillOwedNeverAnswersTheNextRequest()
{
    QFETCH(int, replyMs);
    QFETCH(int, earlier);
    QFETCH(bool, earlierReading);
    bench::LoopbackOnly loopback;
    Bench bench;
    CollectionLX30_TC driver;
    QVERIFY(openOnClockInputs(bench, driver));
    bench.instrument->setTimeScale(TestScale);
    bench.logger->setScanMs(replyMs);
    bench.logger->setResentAnsweredWithEarlier(earlierReading);
    QStringList values;
    for (int i = 0; i < earlier; ++i)
        QVERIFY(driver.ReadValues(values));

    // Given up a second into the logger's scan, then read; twice in a row.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(driver.RequestValues());
        {
            const qint64 cut = qint64(1000 * TestScale);
            GiveUpAfter stop(cut);
            QVERIFY(!driver.ReceiveValues(values));
        }
        const double asked = wallSeconds();
        QVERIFY(driver.ReadValues(values));
        QVERIFY2(measuredAfter(values, asked) >= -0.05,
            qPrintable(QStringLiteral("round %1 asked at %2 s, got a value measured at %3 s")
                           .arg(round)
                           .arg(asked, 0, 'f', 3)
                           .arg(measuredAt(values), 0, 'f', 3)));
    }
    QVERIFY(driver.Close());
}

// What the tests above guard against, shown on the simulated logger: a request sent while the
// logger still measures for the one before is answered at once with that earlier reading, which
// then passes for the later request's answer. The driver must never ask so.
void TestLX30TC::requestWhileMeasuringAnsweredWithTheEarlierReading()
{
    bench::LoopbackOnly loopback;
    Bench bench;
    CollectionLX30_TC driver;
    QVERIFY(openOnClockInputs(bench, driver));
    bench.instrument->setTimeScale(TestScale);
    // A long scan, so that the second request surely comes while the first is measured.
    bench.logger->setScanMs(20000);
    bench.logger->setResentAnsweredWithEarlier(true);

    // Taken before the request: the logger measures as the request arrives.
    const double first = wallSeconds();
    QVERIFY(driver.RequestValues());
    QThread::msleep(300);
    const double second = wallSeconds();
    QVERIFY(driver.RequestValues());
    QStringList values;
    const qint64 cut = qint64(10000 * TestScale);
    GiveUpAfter stop(cut);
    QVERIFY(driver.ReceiveValues(values));
    QVERIFY2(measuredAfter(values, second) < -0.1 && measuredAfter(values, first) >= -0.1,
        qPrintable(QStringLiteral("asked at %1 s and %2 s, got a value measured at %3 s")
                       .arg(first, 0, 'f', 3)
                       .arg(second, 0, 'f', 3)
                       .arg(measuredAt(values), 0, 'f', 3)));
    QVERIFY(driver.Close());
}

// A reply cut on the serial line right after a piece whose last two bytes happen to be the check
// value of the bytes before it (input 2's low bytes are made so): the rest of the frame is still
// coming, and the whole frame is read, not the piece refused as a frame whose count byte lies.
void TestLX30TC::replyPieceEndingInAValidCheckValue()
{
    Bench bench;
    QVERIFY(bench.start(0x05, sim::Link::Pty));
    const float first = 21.0f;
    const QByteArray head = QByteArray::fromHex("050340") + sim::floatLittleEndian(first);
    QByteArray secondBytes = sim::floatLittleEndian(22.0f);
    secondBytes.replace(0, 2, sim::appendCrc(head, High).right(2));
    const float second = sim::floatFromLittleEndian(secondBytes);
    bench.logger->setTemperature(0, first);
    bench.logger->setTemperature(1, second);
    CollectionLX30_TC driver;
    QVERIFY(bench.open(driver));
    QVERIFY(
        driver.SetChannel(QStringLiteral("慢速"), { thermocouple("101"), thermocouple("102") }));
    // Every reading is cut after its first nine bytes, the rest following a little later, well
    // within the line's quiet time.
    bench.instrument->faults().add(sim::FaultRule(sim::FaultRule::hexPrefix("050301000020"))
                                       .then(sim::Fault::split({ int(head.size()) + 2 }, 5))
                                       .times(-1));
    DriverTiming::resetCounters();

    QStringList values;
    QVERIFY(driver.ReadValues(values));
    QCOMPARE(values,
        QStringList({ QStringLiteral("21.000000"), QString::number(double(second), 'f', 6) }));
    QVERIFY(driver.Close());
}

void TestLX30TC::readValuesNeedsAConfiguration()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX30_TC driver;
    QVERIFY(bench.open(driver));
    bench.forget();
    QStringList values { "untouched" };
    QVERIFY(!driver.ReadValues(values));
    QCOMPARE(values, QStringList("untouched"));
    QVERIFY(bench.frames().isEmpty());
    QVERIFY(driver.Close());
}

void TestLX30TC::checkChannel_data()
{
    QTest::addColumn<QList<Collection::Channel>>("channels");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("error");

    QList<Collection::Channel> all;
    for (int n = 101; n <= 116; ++n)
        all.append(thermocouple(QString::number(n)));
    QTest::newRow("all sixteen, two-wire, ℃") << all << true << "";
    QTest::newRow("empty") << QList<Collection::Channel>() << false << "通道未设置！";
    QTest::newRow("four-wire beyond 108")
        << QList<Collection::Channel> { thermocouple("101", "℃", "四线制"), thermocouple("109") }
        << false << "四线制下通道编号超限！";
    QTest::newRow("units mixed") << QList<Collection::Channel> { thermocouple("101"),
        thermocouple("102", "mV") }
                                 << false << "单位不许超过1个！";
    QTest::newRow("not ascending")
        << QList<Collection::Channel> { thermocouple("103"), thermocouple("101") } << false
        << "通道编号须按升序排列！";
    QTest::newRow("twice the same input") << QList<Collection::Channel> { thermocouple("101"),
        thermocouple("101") } << false << "通道编号须按升序排列！";
}

void TestLX30TC::checkChannel()
{
    QFETCH(QList<Collection::Channel>, channels);
    QFETCH(bool, result);
    QFETCH(QString, error);
    CollectionLX30_TC driver;
    QString text = "unchanged";
    QCOMPARE(driver.CheckChannel(channels, text), result);
    QCOMPARE(text, result ? QString("unchanged") : error);
}

void TestLX30TC::optionLists()
{
    CollectionLX30_TC driver;
    QCOMPARE(driver.GetChannelList(3, QString()), QStringList({ "101", "102", "103" }));
    QCOMPARE(driver.GetChannelList(20, QString()).size(), 16);
    QCOMPARE(driver.GetChannelList(0, QString()).last(), QString("116"));
    QCOMPARE(driver.GetRangeList(QString()).size(), 20);
    QCOMPARE(driver.GetRangeList(QString()).at(7), QString("K"));
    QCOMPARE(driver.GetRateList(), QStringList("慢速"));
    QCOMPARE(driver.GetCoefficientMask("ITS90"),
        QList<bool>({ true, true, true, false, true, true, true }));
    QCOMPARE(driver.GetScanTime(QStringLiteral("快速"), {}), 0.16);
    QCOMPARE(
        driver.GetScanTime(QStringLiteral("慢速"), { thermocouple("101", "℃", "四线制") }), 1.2);
}

void TestLX30TC::csvHeader_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("result");

    QTest::newRow("eight input columns")
        << QByteArray("Time,CH01,CH02,CH03,CH04,CH05,CH06,CH07,CH08") << true;
    QTest::newRow("eight fields in all")
        << QByteArray("Time,CH01,CH02,CH03,CH04,CH05,CH06,CH07") << false;
    QTest::newRow("lower-case time")
        << QByteArray("time,CH01,CH02,CH03,CH04,CH05,CH06,CH07,CH08") << false;
    QTest::newRow("a channel missing")
        << QByteArray("Time,CH03,CH04,CH05,CH06,CH07,CH08,CH09,CH10") << false;
    QTest::newRow("a short field ends the header")
        << QByteArray("Time,CH01,CS,CH02,CH04,CH05,CH06,CH07,CH08") << false;
}

void TestLX30TC::csvHeader()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, result);
    const QString path = bench::writeFile(
        dir, "header.csv", header + "\r\n" + recording({ 0 }).mid(recording({}).size()));
    CollectionLX30_TC driver;
    QCOMPARE(driver.OpenCSV(path, { thermocouple("101"), thermocouple("102") }), result);
    QStringList values;
    if (result) {
        QVERIFY(driver.GetCSVData(QDateTime::fromString(at(0), "yyyy-MM-dd hh:mm:ss"), values));
        QCOMPARE(values, QStringList({ "0.00", "0.50" }));
    }
    QVERIFY(driver.CloseCSV());
}

void TestLX30TC::csvLookAhead_data()
{
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QList<int>>("requests");
    QTest::addColumn<QStringList>("results"); // the line's time offset, or "-" for false
    QTest::addColumn<int>("step"); // the steps' interval as the import gives it; 0: not given

    QTest::newRow("a later line waits; used 1 s after the request")
        << QList<int> { 0, 5, 10 } << QList<int> { 2, 4 } << QStringList { "0", "5" } << 0;
    QTest::newRow("a later line is its own step's")
        << QList<int> { 0, 5, 10 } << QList<int> { 2, 5 } << QStringList { "0", "5" } << 0;
    QTest::newRow("first line more than 10 s later")
        << QList<int> { 11 } << QList<int> { 0 } << QStringList { "-" } << 0;
    QTest::newRow("first line 1 s later")
        << QList<int> { 1 } << QList<int> { 0 } << QStringList { "1" } << 0;
    QTest::newRow("first line 10 s later")
        << QList<int> { 10 } << QList<int> { 0 } << QStringList { "10" } << 0;
    QTest::newRow("lines as requested")
        << QList<int> { 0, 1, 2 } << QList<int> { 0, 1, 2 } << QStringList { "0", "1", "2" } << 0;
    QTest::newRow("end of the file")
        << QList<int> { 0 } << QList<int> { 0, 1 } << QStringList { "0", "-" } << 0;
    // The line 5 s on lies nearer the step after (3 s on) than this one.
    QTest::newRow("a line nearer the next step")
        << QList<int> { 0, 5 } << QList<int> { 0, 3 } << QStringList { "0", "-" } << 0;
    QTest::newRow("earlier lines are read through")
        << QList<int> { 0, 1, 2, 3 } << QList<int> { 3 } << QStringList { "3" } << 0;
    QTest::newRow("a line more than 10 s earlier stands in for nothing; one 3 s later answers")
        << QList<int> { 0, 15 } << QList<int> { 12 } << QStringList { "15" } << 0;
    QTest::newRow("a line before 10 s earlier stands in")
        << QList<int> { 0, 15 } << QList<int> { 10 } << QStringList { "0" } << 0;
    // Another recording run in after the second line: its clock goes back.
    QTest::newRow("a line earlier than the line before")
        << QList<int> { 0, 1, 0, 2 } << QList<int> { 0, 1, 2 } << QStringList { "0", "1", "-" }
        << 0;
    // With the import's interval: a step's own line lies at its second or the next; without one
    // the last line before it stands in, never a line of a later step.
    QTest::newRow("the line before fills a short gap")
        << QList<int> { 0, 9, 21 } << QList<int> { 0, 10, 20 } << QStringList { "0", "9", "21" }
        << 10;
    QTest::newRow("a missing line is not filled by the next step's")
        << QList<int> { 0, 2, 3 } << QList<int> { 0, 1, 2 } << QStringList { "0", "-" } << 1;
    QTest::newRow("a line stands in for one step only")
        << QList<int> { 0, 3 } << QList<int> { 0, 1, 2, 3 } << QStringList { "0", "-" } << 1;
}

void TestLX30TC::csvLookAhead()
{
    QFETCH(QList<int>, lines);
    QFETCH(QList<int>, requests);
    QFETCH(QStringList, results);
    QFETCH(int, step);
    const QString path = bench::writeFile(dir, "lookahead.csv", recording(lines));
    CollectionLX30_TC driver;
    QVERIFY(driver.OpenCSV(path, { thermocouple("101"), thermocouple("102") }));
    driver.SetCSVStep(step);
    for (int i = 0; i < results.size(); ++i) {
        QStringList values { "stale" };
        const bool ok = driver.GetCSVData(
            QDateTime::fromString(at(requests.at(i)), "yyyy-MM-dd hh:mm:ss"), values);
        if (results.at(i) == QLatin1String("-")) {
            QVERIFY(!ok);
            QVERIFY(values.isEmpty());
        } else {
            QVERIFY(ok);
            QCOMPARE(values, QStringList({ results.at(i) + ".00", results.at(i) + ".50" }));
        }
    }
    QVERIFY(driver.CloseCSV());
}

void TestLX30TC::csvLastLineWithoutLineEnd()
{
    QByteArray bytes = recording({ 0, 1 });
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    const QString path = bench::writeFile(dir, "noend.csv", bytes);
    CollectionLX30_TC driver;
    QVERIFY(driver.OpenCSV(path, { thermocouple("101"), thermocouple("102") }));
    QStringList values;
    QVERIFY(driver.GetCSVData(QDateTime::fromString(at(0), "yyyy-MM-dd hh:mm:ss"), values));
    QCOMPARE(values, QStringList({ "0.00", "0.50" }));
    // The last scan of the run, with no line end after it, is not lost.
    QVERIFY(driver.GetCSVData(QDateTime::fromString(at(1), "yyyy-MM-dd hh:mm:ss"), values));
    QCOMPARE(values, QStringList({ "1.00", "1.50" }));
    QVERIFY(driver.CloseCSV());
}

void TestLX30TC::csvCheckDigits_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("accepted");

    // A line whose check digits are 5A, so that their case matters: one filler character makes
    // the XOR come out so.
    const QByteArray head = at(0).toLatin1() + ",1,2,";
    const char filler = char(sim::xorOf(head + ",") ^ 0x5A);
    const QByteArray body = head + filler + ",";
    QCOMPARE(sim::xorOf(body), quint8(0x5A));
    QTest::newRow("upper-case check digits") << body + "5A\n" << true;
    QTest::newRow("lower-case check digits") << body + "5a\n" << false;
    QTest::newRow("a changed byte") << QByteArray(body).replace(",1,", ",7,") + "5A\n" << false;
    QTest::newRow("too short") << QByteArray("\n") << false;
}

void TestLX30TC::csvCheckDigits()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, accepted);
    QCOMPARE(CollectionLX30::CSV_signJudge(line), accepted);
}

QTEST_GUILESS_MAIN(TestLX30TC)
#include "tst_lx30tc.moc"
