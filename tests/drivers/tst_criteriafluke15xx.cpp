/*
 * Runs the Fluke 1523, 1524, 1551 and 1552 drivers, made by name through newCriteria, against a
 * SimFluke15XX engine that sim::Instrument serves over a pseudo-terminal. init installs the 0.2
 * time scale and zeroes the DriverTiming counters before each test. start then builds the
 * instrument, the driver and the link, and opens the driver. cleanup closes the driver before it
 * drops the instrument and the scale. Each test sets readings or faults on the engine through
 * thermometer, calls the driver, and checks the results, the error texts, the bytes the recorder
 * caught and the poll counters.
 */
#include <QtTest>

#include <memory>
#include <optional>

#include "Criteria.h"
#include "CriteriaFactory.h"
#include "DriverTiming.h"
#include "Sim.h"
#include "SimFluke15XX.h"

namespace {

using Model = sim::SimFluke15XX::Model;

// Used both for the driver's waits and for the simulator's replies, so both sides run at a fifth
// of real time; only openPatiently lifts the driver's side to 1.0, and only around Open.
constexpr double TimeScale = 0.2;
// Compared verbatim with what the driver reports. ProbeFault is for a reply that is no number.
// ReadFailed is for no reply, or a blank one. WriteFailed is for a link that is not open.
const QString ProbeFault = QStringLiteral("探头异常！");
const QString ReadFailed = QStringLiteral("读数据超时！");
const QString WriteFailed = QStringLiteral("写数据失败！");

// Keeps only the bytes of each recorded command, in the order they were sent, so a whole exchange
// is checked with one QCOMPARE; an instrument that received nothing gives an empty list.
QList<QByteArray> commandBytes(sim::Instrument &instrument)
{
    QList<QByteArray> sent;
    for (const sim::Recorder::Entry &entry : instrument.recorder().commands())
        sent.append(entry.bytes);
    return sent;
}

// Opening a pseudo-terminal can take a good part of a second on a loaded machine: the open waits
// run at full length (they end as soon as the link is open), the exchanges scaled.
bool openPatiently(Criteria &driver, const QString &port)
{
    DriverTiming::Scale patient(1.0);
    return driver.Open(port, 9600);
}

} // namespace

// Lets Model be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Model)

// The Fluke reference thermometers against the simulated instruments on a pseudo-terminal.
class TstCriteriaFluke15XX : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setProbeAndReadingByModel_data();
    void setProbeAndReadingByModel();
    void readingReplies_data();
    void readingReplies();
    void silenceIsATimeOut();
    void identification();
    void closedLinkSendsNothing();
    void openTwiceThenCloseAndReopen();
    void readsTheSharedThermalModel();

private:
    bool start(Model model, const QString &criteriaModel);

    std::unique_ptr<DriverTiming::Scale> scale;
    std::unique_ptr<sim::Instrument> instrument;
    // Borrowed from the engine that instrument owns, never deleted here; cleanup nulls it once
    // instrument is gone.
    sim::SimFluke15XX *thermometer = nullptr;
    std::unique_ptr<Criteria> driver;
};

void TstCriteriaFluke15XX::init()
{
    // A fresh scale and zeroed counters for every test, so counts such as ReplyPoll cover only
    // this test's own exchanges.
    scale.reset(new DriverTiming::Scale(TimeScale));
    DriverTiming::resetCounters();
}

void TstCriteriaFluke15XX::cleanup()
{
    // The driver is closed and destroyed before the instrument that serves its port, and the scale
    // goes last, after any wait Close may take.
    if (driver)
        driver->Close();
    driver.reset();
    instrument.reset();
    thermometer = nullptr;
    scale.reset();
}

// Returns false if newCriteria knows no such model (null driver) or if the link fails to start;
// Open is only reached with both in place. The simulator is given the same scale as the driver.
bool TstCriteriaFluke15XX::start(Model model, const QString &criteriaModel)
{
    instrument.reset(new sim::Instrument(std::make_unique<sim::SimFluke15XX>(model)));
    thermometer = instrument->engineAs<sim::SimFluke15XX>();
    instrument->setTimeScale(TimeScale);
    driver.reset(newCriteria(criteriaModel));
    if (!driver || !instrument->start(sim::Link::Pty))
        return false;
    return openPatiently(*driver, instrument->portName());
}

// Each row pairs a driver name with an engine model, the exact commands that one SetProbe plus one
// ReadTemp must send, and the reading expected back. The 1551 and 1552 fetch instead of READ?, and
// for the 23.4567 set they report three decimals: 23.457.
void TstCriteriaFluke15XX::setProbeAndReadingByModel_data()
{
    QTest::addColumn<QString>("criteriaModel");
    QTest::addColumn<Model>("model");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<double>("t");

    // Channel 1 reads 23.4567 ℃, channel 2 (of a 1524) 37.1234 ℃.
    const QList<QByteArray> channel1 { "CAL:DEV:AUTO OFF\r\n", "UNIT:TEMP C\r\n", "READ? 1\r\n" };
    QTest::newRow("1523") << "FLUKE 1523" << Model::F1523 << channel1 << 23.4567;
    QTest::newRow("1524 channel 1") << "FLUKE 1524-1" << Model::F1524 << channel1 << 23.4567;
    QTest::newRow("1524 channel 2")
        << "FLUKE 1524-2" << Model::F1524 << QList<QByteArray> { "UNIT:TEMP C\r\n", "READ? 2\r\n" }
        << 37.1234;
    const QList<QByteArray> fetch { "UNIT:TEMP C\r\n", "FETC?\r\n" };
    QTest::newRow("1551") << "FLUKE 1551" << Model::F1551 << fetch << 23.457;
    QTest::newRow("1552") << "FLUKE 1552" << Model::F1552 << fetch << 23.457;
}

void TstCriteriaFluke15XX::setProbeAndReadingByModel()
{
    QFETCH(QString, criteriaModel);
    QFETCH(Model, model);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(double, t);

    QVERIFY(start(model, criteriaModel));
    // Both channels are set even for one-channel models; only the channel named in the row's
    // commands is read.
    thermometer->setTemperature(1, 23.4567);
    thermometer->setTemperature(2, 37.1234);
    // Opening exchanges nothing.
    QCOMPARE(instrument->recorder().commandCount(), 0);

    // Only the commands that go out are checked; none of these coefficient values appears in an
    // expected command.
    QVERIFY(driver->SetProbe(QStringLiteral("100Ω"), QStringLiteral("四线制"), -5.775e-7, 0.0, 0.0,
        100.0, 3.9083e-3, 0.0, 0.0));
    double got = 0.0;
    QString error;
    QVERIFY(driver->ReadTemp(got, error));
    QCOMPARE(got, t);
    QVERIFY(error.isEmpty());
    QCOMPARE(commandBytes(*instrument), commands);
    QCOMPARE(thermometer->unit(), 'C');
    // The engine keeps automatic calibration on exactly for the rows whose first command is not
    // CAL:DEV:AUTO OFF: the 1524 channel 2, the 1551 and the 1552.
    QCOMPARE(thermometer->autoCalibration(), !commands.first().startsWith("CAL:DEV:AUTO OFF"));
}

// Raw reply texts, with what ReadTemp must give for each. A signed number, or one with blanks
// around it, parses. Any text that is not a number gives ProbeFault. A blank or empty reply gives
// ReadFailed, like a time-out. On a failure, t keeps the -1.0 the test put in it.
void TstCriteriaFluke15XX::readingReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("t");
    QTest::addColumn<QString>("error");

    QTest::newRow("number") << QByteArray("23.4567") << true << 23.4567 << QString();
    QTest::newRow("below zero") << QByteArray("-38.8344") << true << -38.8344 << QString();
    QTest::newRow("blanks around") << QByteArray("  121.0345 ") << true << 121.0345 << QString();
    // Open or overloaded probe, in any spelling: never 0 ℃.
    QTest::newRow("OL") << QByteArray("OL") << false << -1.0 << ProbeFault;
    QTest::newRow("dashes and OL") << QByteArray("-----OL") << false << -1.0 << ProbeFault;
    QTest::newRow("ol") << QByteArray("ol") << false << -1.0 << ProbeFault;
    QTest::newRow("Ol after a number") << QByteArray("23.4 Ol") << false << -1.0 << ProbeFault;
    QTest::newRow("garbage") << QByteArray("\x7f#?") << false << -1.0 << ProbeFault;
    QTest::newRow("blank line") << QByteArray("   ") << false << -1.0 << ReadFailed;
    QTest::newRow("empty line") << QByteArray("") << false << -1.0 << ReadFailed;
}

void TstCriteriaFluke15XX::readingReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    QFETCH(double, t);
    QFETCH(QString, error);

    QVERIFY(start(Model::F1524, QStringLiteral("FLUKE 1524-1")));
    thermometer->setReadingText(1, reply);
    double got = -1.0;
    QString gotError;
    QCOMPARE(driver->ReadTemp(got, gotError), ok);
    QCOMPARE(got, t);
    QCOMPARE(gotError, error);
    // The reading after it is not disturbed by what was left over.
    thermometer->setReadingText(1, std::nullopt);
    thermometer->setTemperature(1, 25.5);
    QVERIFY(driver->ReadTemp(got, gotError));
    QCOMPARE(got, 25.5);
}

void TstCriteriaFluke15XX::silenceIsATimeOut()
{
    QVERIFY(start(Model::F1551, QStringLiteral("FLUKE 1551")));
    instrument->faults().add(sim::FaultRule::exact("FETC?").then(sim::Fault::silent()));
    // With the scale at zero the wait takes no time, yet the driver must still make its full
    // TextReplyPolls polls before giving up; the counters are reset after start so the opening
    // does not count.
    DriverTiming::Scale counted(0.0);
    DriverTiming::resetCounters();
    double t = -1.0;
    QString error;
    QVERIFY(!driver->ReadTemp(t, error));
    QCOMPARE(error, ReadFailed);
    QCOMPARE(t, -1.0);
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), DriverTiming::TextReplyPolls);
}

// The serial number is the whole *IDN? reply line. A silenced *IDN? gives ReadFailed and leaves
// the string passed in untouched. After Close nothing can be written, so the error becomes
// WriteFailed.
void TstCriteriaFluke15XX::identification()
{
    QVERIFY(start(Model::F1524, QStringLiteral("FLUKE 1524-2")));
    thermometer->setSerialNumber("B7654321");
    QString sn;
    QString error;
    QVERIFY(driver->ReadSerialNumber(sn, error));
    QCOMPARE(sn, QStringLiteral("FLUKE,1524,B7654321,1.00"));
    QCOMPARE(commandBytes(*instrument), QList<QByteArray> { "*IDN?\r\n" });

    instrument->faults().add(sim::FaultRule::exact("*IDN?").then(sim::Fault::silent()));
    QString kept = sn;
    QVERIFY(!driver->ReadSerialNumber(kept, error));
    QCOMPARE(error, ReadFailed);
    QCOMPARE(kept, sn);

    QVERIFY(driver->Close());
    QVERIFY(!driver->ReadSerialNumber(kept, error));
    QCOMPARE(error, WriteFailed);
}

void TstCriteriaFluke15XX::closedLinkSendsNothing()
{
    // No start here: the instrument listens, but the driver is never opened.
    instrument.reset(new sim::Instrument(std::make_unique<sim::SimFluke15XX>(Model::F1523)));
    QVERIFY(instrument->start(sim::Link::Pty));
    driver.reset(newCriteria(QStringLiteral("FLUKE 1523")));
    // Never opened: the probe set-up stops at its first command.
    QVERIFY(!driver->SetProbe(QString(), QString(), 0, 0, 0, 100, 0, 0, 0));
    double t = -1.0;
    QString error;
    QVERIFY(!driver->ReadTemp(t, error));
    QCOMPARE(error, WriteFailed);
    // WriteData on a link that was never opened also returns false.
    QVERIFY(!driver->WriteData(QStringLiteral("UNIT:TEMP C\r\n")));
    // Leaves time for any stray write to reach the recorder before the check that it received no
    // bytes at all.
    QTest::qWait(20);
    QCOMPARE(instrument->recorder().receivedBytes(), QByteArray());
}

// The second Open fails, and the ReadTemp after it proves the link is still open. Close returns
// true even when the link is already closed, and then makes no close polls. A fresh Open
// afterwards works again.
void TstCriteriaFluke15XX::openTwiceThenCloseAndReopen()
{
    QVERIFY(start(Model::F1552, QStringLiteral("FLUKE 1552")));
    // A second open fails and leaves the link as it was: open.
    QVERIFY(!openPatiently(*driver, instrument->portName()));
    double t = 0.0;
    QString error;
    QVERIFY(driver->ReadTemp(t, error));

    DriverTiming::resetCounters();
    QVERIFY(driver->Close());
    QVERIFY(!driver->ReadTemp(t, error));
    QCOMPARE(error, WriteFailed);
    // Already closed: no wait at all.
    DriverTiming::resetCounters();
    QVERIFY(driver->Close());
    QCOMPARE(DriverTiming::count(DriverTiming::ClosePoll), 0);

    QVERIFY(openPatiently(*driver, instrument->portName()));
    thermometer->setTemperature(1, -80.125);
    QVERIFY(driver->ReadTemp(t, error));
    QCOMPARE(t, -80.125);
}

// Noise is off, the time constant is 60 s, and the clock jumps 600000 ms: ten time constants
// toward 121 from 25. For an exponential approach that leaves it about 96 × e^-10 ≈ 0.0044 short,
// hence below 121 and within 0.005.
void TstCriteriaFluke15XX::readsTheSharedThermalModel()
{
    sim::Clock clock(0.0);
    sim::ThermalModel bath(&clock, 25.0);
    bath.setNoise(0.0);
    bath.setTimeConstant(60.0);
    QVERIFY(start(Model::F1524, QStringLiteral("FLUKE 1524-1")));
    thermometer->setThermalModel(&bath);

    double t = 0.0;
    QString error;
    QVERIFY(driver->ReadTemp(t, error));
    QCOMPARE(t, 25.0);
    bath.setSetpoint(121.0);
    clock.advance(600000);
    QVERIFY(driver->ReadTemp(t, error));
    // Ten time constants: within 0.005 ℃ of the set point, as the thermometer shows it.
    QCOMPARE(t, QString::number(bath.trueTemperature(), 'f', 4).toDouble());
    QVERIFY(qAbs(t - 121.0) < 0.005);
    QVERIFY(t < 121.0);
}

// Runs the slots in the order they are declared, each between init and cleanup, under a
// QCoreApplication.
QTEST_GUILESS_MAIN(TstCriteriaFluke15XX)
#include "tst_criteriafluke15xx.moc"
