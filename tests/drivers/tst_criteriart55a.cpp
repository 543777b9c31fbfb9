/*
 * Tests the RT55A driver's register protocol, both through its static double codec and against a
 * SimRT55A engine on a pseudo-terminal. start builds the engine at a given address, makes the
 * driver through newCriteria and casts it to CriteriaRT55A. It then opens the driver patiently and
 * clears the recorder, so only the frames that come later are compared. Tests shape the engine's
 * answers with exceptions, custom handlers and fault rules. They then check the driver's result,
 * the exact frames received, and the ReadTry, WriteTry and ReplyPoll counters, which show how many
 * tries and waits each call took.
 */
#include <QtTest>

#include <cstring>
#include <memory>

#include "CriteriaFactory.h"
#include "CriteriaRT55A.h"
#include "DriverTiming.h"
#include "Sim.h"
#include "SimRT55A.h"

namespace {

// The same scale drives the driver's waits and the simulator's replies; openPatiently raises only
// the driver's side, and only for Open.
constexpr double TimeScale = 0.2;
// The one error text that every failed call in these tests reports, whatever the cause: silence,
// an exception reply, a bad check value, a wrong address, or no open link.
const QString ReadFailed = QStringLiteral("读数据超时！");

// A request as the simulator's own codec frames it: the check value least significant byte
// first.
QByteArray frame(const QByteArray &hexWithoutCheck)
{
    return sim::appendCrc(QByteArray::fromHex(hexWithoutCheck), sim::CrcOrder::LowFirst);
}

// The bytes of each recorded request in the order they were sent; the check value is included, so
// expectations are built with frame.
QList<QByteArray> received(sim::Instrument &instrument)
{
    QList<QByteArray> frames;
    for (const sim::Recorder::Entry &entry : instrument.recorder().commands())
        frames.append(entry.bytes);
    return frames;
}

// Compares the eight bytes of each double instead of using ==, so a round trip must give back the
// exact bits: 0.0 and -0.0 differ here although == calls them equal.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Opening a pseudo-terminal can take a good part of a second on a loaded machine: the open waits
// run at full length (they end as soon as the link is open), the exchanges scaled.
bool openPatiently(Criteria &driver, const QString &port)
{
    DriverTiming::Scale patient(1.0);
    return driver.Open(port, 9600);
}

} // namespace

// The RT55A thermometer against the simulated instrument on a pseudo-terminal.
class TstCriteriaRT55A : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void doubleCoding_data();
    void doubleCoding();
    void openFindsTheAddressAndLaterFramesCarryIt();
    void temperatureIsDecoded_data();
    void temperatureIsDecoded();
    void exceptionReplyEndsTheWaitAtOnce();
    void exceptionReplyThenAGoodOne();
    void badCheckValueIsTriedThreeTimes_data();
    void badCheckValueIsTriedThreeTimes();
    void replyFromAnotherAddressIsRefused();
    void coefficientsAreWrittenAndAcknowledged();
    void shortAcknowledgementIsRefused();
    void nothingIsSentBeforeOpen();
    void probeReplyOfAnotherLengthKeepsTheAddress();
    void unansweredProbeClosesTheLink();
    void reopenAtAnotherAddress();
    void readsTheSharedThermalModel();
    void optionLists();

private:
    bool start(quint8 address);

    std::unique_ptr<DriverTiming::Scale> scale;
    std::unique_ptr<sim::Instrument> instrument;
    sim::SimRT55A *thermometer = nullptr;
    std::unique_ptr<CriteriaRT55A> driver;
};

void TstCriteriaRT55A::init()
{
    scale.reset(new DriverTiming::Scale(TimeScale));
    DriverTiming::resetCounters();
}

void TstCriteriaRT55A::cleanup()
{
    if (driver)
        driver->Close();
    driver.reset();
    instrument.reset();
    thermometer = nullptr;
    scale.reset();
}

bool TstCriteriaRT55A::start(quint8 address)
{
    instrument.reset(new sim::Instrument(std::make_unique<sim::SimRT55A>(address)));
    thermometer = instrument->engineAs<sim::SimRT55A>();
    instrument->setTimeScale(TimeScale);
    // The factory name must yield a CriteriaRT55A; if the cast gives null, start returns false
    // before the link is started.
    std::unique_ptr<Criteria> made(newCriteria(QStringLiteral("VQ RT55A")));
    driver.reset(qobject_cast<CriteriaRT55A *>(made.release()));
    if (!driver || !instrument->start(sim::Link::Pty))
        return false;
    // The recorder is cleared only after a good open, so the address probe that Open sends never
    // shows up in a test's expected frames.
    const bool opened = openPatiently(*driver, instrument->portName());
    if (opened)
        instrument->recorder().clear();
    return opened;
}

// Rows with hex give fixed encodings, least significant byte first. 1.0, which is 3FF0000000000000
// in IEEE 754, is written 000000000000f03f. Rows without hex check only agreement with the
// simulator and the round trip.
void TstCriteriaRT55A::doubleCoding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("hex");

    QTest::newRow("one") << 1.0 << "000000000000f03f";
    QTest::newRow("minus two") << -2.0 << "00000000000000c0";
    QTest::newRow("zero") << 0.0 << "0000000000000000";
    QTest::newRow("A") << 3.9083e-3 << QString();
    QTest::newRow("B") << -5.775e-7 << QString();
    QTest::newRow("a third") << 1.0 / 3.0 << QString();
}

void TstCriteriaRT55A::doubleCoding()
{
    QFETCH(double, value);
    QFETCH(QString, hex);

    const QString text = CriteriaRT55A::DoubleToHex(value);
    // The simulator's codec is written apart from the driver's: both must agree.
    QCOMPARE(text, QString::fromLatin1(sim::doubleLittleEndian(value).toHex()));
    if (!hex.isEmpty())
        QCOMPARE(text, hex);
    QVERIFY(sameBits(CriteriaRT55A::HexToDouble(text), value));
    // Upper-case digits must decode to the same bits.
    QVERIFY(sameBits(CriteriaRT55A::HexToDouble(text.toUpper()), value));
    if (value == 1.0)
        QCOMPARE(CriteriaRT55A::HexToDouble(QStringLiteral("00 00 00 00 00 00 F0 3F")), 1.0);
    // Fifteen digits, one short of the sixteen a double needs, decode to 0.0 rather than to a
    // partial value.
    QCOMPARE(CriteriaRT55A::HexToDouble(text.left(15)), 0.0);
}

void TstCriteriaRT55A::openFindsTheAddressAndLaterFramesCarryIt()
{
    // The engine sits at address 05. Open probes at 01 and takes the address from the reply. Until
    // then, Address is empty.
    instrument.reset(new sim::Instrument(std::make_unique<sim::SimRT55A>(0x05)));
    thermometer = instrument->engineAs<sim::SimRT55A>();
    thermometer->setSerialNumber("RT55-0815");
    thermometer->setTemperature(36.6);
    QVERIFY(instrument->start(sim::Link::Pty));
    driver.reset(new CriteriaRT55A());
    QCOMPARE(driver->Address(), QString());

    QVERIFY(openPatiently(*driver, instrument->portName()));
    QCOMPARE(driver->Address(), QStringLiteral("05"));
    QString sn;
    QString error;
    QVERIFY(driver->ReadSerialNumber(sn, error));
    QCOMPARE(sn, QStringLiteral("RT55-0815"));
    double t = 0.0;
    QVERIFY(driver->ReadTemp(t, error));
    QCOMPARE(t, 36.6);
    QVERIFY(error.isEmpty());

    // The probe goes to address 01 (its bytes are 010300010001D5CA); everything after to 05.
    QCOMPARE(received(*instrument),
        QList<QByteArray>({ QByteArray::fromHex("010300010001D5CA"), frame("050300110005"),
            frame("050300190004") }));
}

void TstCriteriaRT55A::temperatureIsDecoded_data()
{
    QTest::addColumn<double>("celsius");

    QTest::newRow("one: 00 00 00 00 00 00 F0 3F") << 1.0;
    QTest::newRow("below zero") << -195.798;
    QTest::newRow("many decimals") << 231.92812345678;
    QTest::newRow("zero") << 0.0;
}

void TstCriteriaRT55A::temperatureIsDecoded()
{
    QFETCH(double, celsius);

    QVERIFY(start(0x05));
    thermometer->setTemperature(celsius);
    double t = -1.0;
    QString error;
    QVERIFY(driver->ReadTemp(t, error));
    // Kept to ten decimals, as many as the thermometer resolves.
    QCOMPARE(t, QString::number(celsius, 'f', 10).toDouble());
    // A clean reply costs exactly one try.
    QCOMPARE(DriverTiming::count(CriteriaRT55A::ReadTry), 1);
}

void TstCriteriaRT55A::exceptionReplyEndsTheWaitAtOnce()
{
    QVERIFY(start(0x05));
    // The last argument sets how many requests get the exception: -1 answers every temperature
    // read with it, and 1, as further down, only the next one.
    thermometer->failWithException(0x03, sim::SimRT55A::TemperatureRegister, 0x04, -1);
    // Zeroed after start, so the probe that Open sent does not count.
    DriverTiming::resetCounters();
    double t = -1.0;
    QString error;
    QVERIFY(!driver->ReadTemp(t, error));
    QCOMPARE(error, ReadFailed);
    QCOMPARE(t, -1.0);
    // Three tries, none of which waited out its 300 polls.
    QCOMPARE(DriverTiming::count(CriteriaRT55A::ReadTry), CriteriaRT55A::Attempts);
    // The last request is still on its way over the line when the driver gives up.
    QTRY_COMPARE(received(*instrument).size(), CriteriaRT55A::Attempts);
    // All three tries together polled less than a single full wait would.
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < DriverTiming::RegisterReplyPolls);

    // One wait on its own: the exception frame 0583 ends it.
    thermometer->failWithException(0x03, sim::SimRT55A::TemperatureRegister, 0x04, 1);
    DriverTiming::resetCounters();
    // WriteData takes the frame as hex text and sends one request; ReadData then waits on its own.
    QVERIFY(driver->WriteData(QString::fromLatin1(frame("050300190004").toHex())));
    QString reply = QStringLiteral("kept");
    // A failed read leaves reply as it was.
    QVERIFY(!driver->ReadData(reply));
    QCOMPARE(reply, QStringLiteral("kept"));
    // Ended early by the exception frame: fewer than a third of a full wait's polls.
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < DriverTiming::RegisterReplyPolls / 3);
}

// Over a line at its rate the rest of a refused frame is still arriving when its first bytes
// have ended the wait: it must not spoil the next try.
void TstCriteriaRT55A::exceptionReplyThenAGoodOne()
{
    QVERIFY(start(0x05));
    thermometer->setTemperature(36.75);
    thermometer->failWithException(0x03, sim::SimRT55A::TemperatureRegister, 0x04, 1);
    DriverTiming::resetCounters();
    double t = -1.0;
    QString error;
    QVERIFY(driver->ReadTemp(t, error));
    QCOMPARE(t, 36.75);
    // The first try meets the exception, the second gets the reading.
    QCOMPARE(DriverTiming::count(CriteriaRT55A::ReadTry), 2);
}

void TstCriteriaRT55A::badCheckValueIsTriedThreeTimes_data()
{
    QTest::addColumn<int>("badReplies");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("requests");

    // With n bad replies the read takes n + 1 requests, as long as a try is left. Three bad
    // replies use up every try, so the read fails after three requests.
    QTest::newRow("one bad") << 1 << true << 2;
    QTest::newRow("two bad") << 2 << true << 3;
    QTest::newRow("three bad") << 3 << false << 3;
}

void TstCriteriaRT55A::badCheckValueIsTriedThreeTimes()
{
    QFETCH(int, badReplies);
    QFETCH(bool, ok);
    QFETCH(int, requests);

    QVERIFY(start(0x05));
    thermometer->setTemperature(99.5);
    // Corrupts the check value of the reply to the first badReplies requests that begin with these
    // bytes.
    instrument->faults().add(
        sim::FaultRule::hexPrefix("0503").then(sim::Fault::badCrc()).times(badReplies));
    DriverTiming::resetCounters();
    double t = -1.0;
    QString error;
    QCOMPARE(driver->ReadTemp(t, error), ok);
    QCOMPARE(t, ok ? 99.5 : -1.0);
    QCOMPARE(error, ok ? QString() : ReadFailed);
    // QTRY because the last request may still be on the line when ReadTemp returns.
    QTRY_COMPARE(received(*instrument).size(), requests);
    QCOMPARE(DriverTiming::count(CriteriaRT55A::ReadTry), requests);
    // A whole frame with a wrong check value fails its wait at once.
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < DriverTiming::RegisterReplyPolls);
}

void TstCriteriaRT55A::replyFromAnotherAddressIsRefused()
{
    QVERIFY(start(0x05));
    // With -1, every reply claims address 06. The driver rejects it at once instead of waiting,
    // and sn stays empty.
    instrument->faults().add(
        sim::FaultRule::hexPrefix("0503").then(sim::Fault::fromAddress(0x06)).times(-1));
    DriverTiming::resetCounters();
    QString sn;
    QString error;
    QVERIFY(!driver->ReadSerialNumber(sn, error));
    QCOMPARE(error, ReadFailed);
    QVERIFY(sn.isEmpty());
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < DriverTiming::RegisterReplyPolls);
}

void TstCriteriaRT55A::coefficientsAreWrittenAndAcknowledged()
{
    QVERIFY(start(0x05));
    const double A = 3.9083e-3;
    const double B = -5.775e-7;
    const double C = -4.183e-12;
    const double D = 1.5e-15;
    const double A4 = -2.1e-4;
    const double B4 = 1.0 / 3.0;
    // Range, wiring and R0 are not the thermometer's concern.
    QVERIFY(driver->SetProbe(
        QStringLiteral("100Ω"), QStringLiteral("四线制"), B, C, D, 100.0, A, A4, B4));
    // SetProbe takes B, C, D, R0, A, A4, B4. The engine must hold six values, bit for bit, in the
    // order A, B, C, D, A4, B4, with R0 left out.
    const QVector<double> written = thermometer->coefficients();
    QCOMPARE(written.size(), 6);
    const QVector<double> expected { A, B, C, D, A4, B4 };
    for (int i = 0; i < 6; ++i)
        QVERIFY2(sameBits(written.at(i), expected.at(i)), qPrintable(QString::number(i)));

    QByteArray data;
    for (const double value : expected)
        data += sim::doubleLittleEndian(value);
    // One write request: the header, the six little-endian doubles (48 bytes) in the engine's
    // order, then the check value. A single WriteTry shows the acknowledgement was accepted the
    // first time.
    QCOMPARE(received(*instrument), QList<QByteArray> { frame("05100099001830" + data.toHex()) });
    QCOMPARE(DriverTiming::count(CriteriaRT55A::WriteTry), 1);
}

void TstCriteriaRT55A::shortAcknowledgementIsRefused()
{
    QVERIFY(start(0x05));
    // A standard Modbus acknowledgement (function, register, count): 16 digits, not the 106 of
    // the 48 echoed bytes.
    thermometer->on(0x10, sim::SimRT55A::CoefficientRegister,
        [](const sim::RegisterFrame &request) -> sim::Reply {
            return sim::RegisterEngine::writeAcknowledge(request);
        });
    // Every try is refused, so SetProbe fails after all the write attempts.
    QVERIFY(!driver->SetProbe(QString(), QString(), 0, 0, 0, 100, 1, 0, 0));
    QCOMPARE(DriverTiming::count(CriteriaRT55A::WriteTry), CriteriaRT55A::Attempts);
    // The last request is still on its way over the line when the driver gives up.
    QTRY_COMPARE(received(*instrument).size(), CriteriaRT55A::Attempts);
}

void TstCriteriaRT55A::nothingIsSentBeforeOpen()
{
    // Never opened: every call below must fail before it writes anything or waits.
    instrument.reset(new sim::Instrument(std::make_unique<sim::SimRT55A>(0x05)));
    QVERIFY(instrument->start(sim::Link::Pty));
    driver.reset(new CriteriaRT55A());
    QVERIFY(!driver->SetProbe(QString(), QString(), 0, 0, 0, 100, 1, 0, 0));
    double t = -1.0;
    QString error;
    QVERIFY(!driver->ReadTemp(t, error));
    // Without an open link, reads report ReadFailed; no write was tried and no poll was made.
    QCOMPARE(error, ReadFailed);
    QString sn;
    error.clear();
    QVERIFY(!driver->ReadSerialNumber(sn, error));
    QCOMPARE(error, ReadFailed);
    QCOMPARE(DriverTiming::count(CriteriaRT55A::WriteTry), 0);
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), 0);
    // Leaves time for any stray byte to reach the recorder before the check that it received none.
    QTest::qWait(20);
    QCOMPARE(instrument->recorder().receivedBytes(), QByteArray());
}

void TstCriteriaRT55A::probeReplyOfAnotherLengthKeepsTheAddress()
{
    instrument.reset(new sim::Instrument(std::make_unique<sim::SimRT55A>(0x05)));
    // The reply to the probe carries one data byte instead of two. Open still succeeds but learns
    // no address, and without one, ReadTemp fails without sending anything.
    thermometer = instrument->engineAs<sim::SimRT55A>();
    // One data byte instead of two: a valid frame of 12 digits.
    thermometer->on(
        0x03, sim::SimRT55A::AddressRegister, [](const sim::RegisterFrame &) -> sim::Reply {
            return sim::RegisterEngine::readReply(0x03, QByteArray(1, '\x05'));
        });
    QVERIFY(instrument->start(sim::Link::Pty));
    driver.reset(new CriteriaRT55A());
    QVERIFY(openPatiently(*driver, instrument->portName()));
    QCOMPARE(driver->Address(), QString());
    instrument->recorder().clear();
    double t = -1.0;
    QString error;
    QVERIFY(!driver->ReadTemp(t, error));
    QCOMPARE(error, ReadFailed);
    QTest::qWait(20);
    QCOMPARE(instrument->recorder().receivedBytes(), QByteArray());
}

void TstCriteriaRT55A::unansweredProbeClosesTheLink()
{
    instrument.reset(new sim::Instrument(std::make_unique<sim::SimRT55A>(0x05)));
    instrument->faults().add(sim::FaultRule::hexPrefix("0103").then(sim::Fault::silent()));
    QVERIFY(instrument->start(sim::Link::Pty));
    driver.reset(new CriteriaRT55A());
    // Called without openPatiently, so the silent probe's one full wait of RegisterReplyPolls runs
    // at the test's 0.2 scale before Open fails with no address.
    QVERIFY(!driver->Open(instrument->portName(), 9600));
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), DriverTiming::RegisterReplyPolls);
    QCOMPARE(driver->Address(), QString());
    // The link was told to close; the next open probes afresh.
    QVERIFY(driver->Close());
    QVERIFY(openPatiently(*driver, instrument->portName()));
    QCOMPARE(driver->Address(), QStringLiteral("05"));
}

void TstCriteriaRT55A::reopenAtAnotherAddress()
{
    QVERIFY(start(0x05));
    QVERIFY(driver->Close());
    // The probe's reply comes from 01, not from the kept 05: the reopen must still succeed.
    QVERIFY(openPatiently(*driver, instrument->portName()));
    // The address is again 05, not the 01 the probe went to.
    QCOMPARE(driver->Address(), QStringLiteral("05"));
    double t = 0.0;
    QString error;
    QVERIFY(driver->ReadTemp(t, error));

    // Readdressed while closed: the next open takes the new address.
    QVERIFY(driver->Close());
    // Readdressed while the link is closed: the next open must probe afresh and not reuse 05.
    thermometer->setAddress(0x07);
    QVERIFY(openPatiently(*driver, instrument->portName()));
    QCOMPARE(driver->Address(), QStringLiteral("07"));
    instrument->recorder().clear();
    QVERIFY(driver->ReadTemp(t, error));
    // Only the read request goes out, and it now begins with 07.
    QCOMPARE(received(*instrument), QList<QByteArray> { frame("070300190004") });
}

void TstCriteriaRT55A::readsTheSharedThermalModel()
{
    sim::Clock clock(0.0);
    sim::ThermalModel block(&clock, 25.0);
    block.setNoise(0.0);
    QVERIFY(start(0x01));
    // The engine reads the shared block on a manual clock. After 120000 ms, the block is on its
    // way from 25 toward -40.
    thermometer->setThermalModel(&block);
    block.setSetpoint(-40.0);
    clock.advance(120000);
    double t = 0.0;
    QString error;
    QVERIFY(driver->ReadTemp(t, error));
    QCOMPARE(t, QString::number(block.trueTemperature(), 'f', 10).toDouble());
    // Below zero but not yet at the set point; the reading equals the model's true temperature to
    // ten decimals.
    QVERIFY(t > -40.0 && t < 0.0);
}

void TstCriteriaRT55A::optionLists()
{
    // No link is needed for these lists.
    CriteriaRT55A rt55a;
    const QStringList all { "℃", "Ω", "kΩ", "MΩ" };
    // Resistance gives only the three ohm units. Every other kind tried, including All and an
    // empty string, gives all four units, with ℃ first.
    QCOMPARE(rt55a.GetUnitList(QStringLiteral("电阻")), QStringList({ "Ω", "kΩ", "MΩ" }));
    for (const QString &kind :
        { QStringLiteral("All"), QString(), QStringLiteral("热敏电阻"), QStringLiteral("铂电阻") })
        QCOMPARE(rt55a.GetUnitList(kind), all);
    QCOMPARE(rt55a.GetTypeList(), QStringList({ "铂电阻", "热敏电阻", "电阻" }));
    QCOMPARE(rt55a.GetRangeList(QStringLiteral("热敏电阻")), QStringList { "R(T)" });
    QCOMPARE(rt55a.GetRangeList(QStringLiteral("铂电阻")), QStringList { "自动" });
}

// Runs the slots in the order they are declared, each between init and cleanup, under a
// QCoreApplication.
QTEST_GUILESS_MAIN(TstCriteriaRT55A)
#include "tst_criteriart55a.moc"
