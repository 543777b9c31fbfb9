/*
 * Runs CalibrationInstruments and the driver factories against a simulated sim::CalibrationRig
 * made of a temperature source, an acquisition unit and, depending on the options, a separate
 * reference thermometer. RigFixture builds the rig, the drivers and one channel batch. Each test
 * then opens the devices, sends the batch set-up, settles the block with settleAt, and reads the
 * reference and probe values, comparing them with the error curves injected through setProbeError.
 * Fault rules and refused links on the simulated instruments show how the driver layer recovers
 * and what it reports through its message hook. Two tests use no fixture: one opens drivers
 * directly to read identities, the other talks to the simulator started as its own program.
 */
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <memory>

#include "CalibrationInstruments.h"
#include "CollectionFactory.h"
#include "Criteria.h"
#include "DriverTiming.h"
#include "Field.h"
#include "Sim.h"
#include "SimCalibrationRig.h"
#include "SimCatalog.h"
#include "SimFluke15XX.h"
#include "SimFlukeDaq.h"

namespace {

using Options = sim::CalibrationRig::Options;

// The calibration's instrument access with the real drivers on a simulated rig. The rig's clock
// is frozen and moves by the time the drivers believe they waited; the waits run at a twentieth
// of real time, the link's open and close waits and the reply waits keep their real bound (they
// end as soon as the link or the reply is there).
struct RigFixture
{
    // Members are built in declaration order, so the clock and the DriverTiming scalers exist
    // before the rig that uses them. The drivers are created only after the rig has started and
    // its ports are known.
    explicit RigFixture(const Options &options, const QString &range = QStringLiteral("PT385"))
        : clock(0.0)
        , scaled(0.05)
        , rig(options, &clock)
    {
        // The lambda keeps this, so the destructor clears the observer before the fixture's
        // members go.
        DriverTiming::setObserver([this](const char *, int ms) { clock.advance(ms); });
        // A failed start is not checked here; each test asserts started before it uses the rig.
        started = rig.start();
        rig.source().setTimeScale(0.05);
        rig.unit().setTimeScale(0.05);
        // Null when the reference is read through the unit's or the source's input.
        if (rig.thermometer())
            rig.thermometer()->setTimeScale(0.05);

        // The settings name the rig's own models and ports, so the factories in CreateDrivers pick
        // drivers matching the simulated instruments.
        Struct_FieldSet field;
        field.Mode = rig.sourceModel();
        field.COM = rig.source().portName();
        field.BaudRate = 9600;
        Struct_CriteriaSet criteria;
        criteria.Type = rig.referenceType();
        criteria.COM = rig.thermometer() ? rig.thermometer()->portName() : QStringLiteral("com9");
        criteria.BaudRate = 9600;
        criteria.Range = range;
        criteria.Wire = QStringLiteral("四线制");
        criteria.R0 = 100;
        // These are the three coefficients that referenceCoefficientsInTheirPlaces expects to find
        // unchanged on the unit's reference input.
        criteria.A = 3.9083e-3;
        criteria.B = -5.775e-7;
        criteria.C = -4.183e-12;
        Tool::Struct_AcquisitionDevice device;
        device.Model = rig.unitModel();
        device.ScanInterval = 1;
        device.ScanRate = QStringLiteral("快速");
        device.SignalMode = QStringLiteral("网络");
        // In network mode the address is the unit's port name, and the baud-rate field carries its
        // TCP port as text.
        device.IP_COM = rig.unit().portName();
        device.Port_BaudRate = QString::number(rig.unit().tcpPort());

        instruments = std::make_unique<CalibrationInstruments>(field, criteria, device, 1, 0.1);
        instruments->CreateDrivers();
        CalibrationInstruments::Hooks hooks;
        // Tests that call SetHooks again supply their own message hook, which appends to the same
        // messages list.
        hooks.message = [this](const QString &text) { messages << text; };
        hooks.runState = [] { return 1; };
        instruments->SetHooks(hooks);

        // The eight parallel lists belong together by index, so each one gets exactly one entry
        // per channel in options.probeChannels, in the same order.
        Tool::Struct_ChannelConfig batch;
        batch.Number = options.probeChannels.size();
        for (const QString &number : options.probeChannels) {
            batch.ChannelNumber << number;
            batch.ChannelType << QStringLiteral("铂电阻");
            batch.ChannelFunction << QStringLiteral("PT385");
            batch.ChannelWire << QStringLiteral("四线制");
            batch.ChannelUnit << QStringLiteral("℃");
            batch.MX_B_M << QStringLiteral("1");
            batch.MX_B_B << QStringLiteral("0");
            batch.R0_C4 << QStringLiteral("100");
        }
        batch.Way = QStringLiteral("内部补偿");
        batch.Temp = QStringLiteral("0");
        // The only batch has index 0, the index the tests pass to BatchChannelSet.
        instruments->SetBatches({ batch });
    }

    // The drivers close and are destroyed while the simulated ports still answer. Next the
    // observer holding this is cleared, and only then is the rig stopped.
    ~RigFixture()
    {
        instruments->CloseAll();
        instruments.reset();
        DriverTiming::setObserver({});
        rig.stop();
    }

    // Gives access to the unit's engine, through which tests read its scan list and channel set-up
    // or set overloads.
    sim::SimFlukeDaq *unit() { return rig.unit().engineAs<sim::SimFlukeDaq>(); }

    // Sends the set point and lets the block settle for an hour.
    bool settleAt(double setPoint)
    {
        QString error;
        // Returns false at once if the set point cannot be sent; otherwise the stability query
        // below decides.
        if (!instruments->FieldSetTemp(setPoint, error))
            return false;
        // The source takes its set-up commands on its own thread: the block heats once it has.
        QDeadlineTimer deadline(10000);
        // Waits up to 10 s of real time. If the source never takes the set point, the loop just
        // ends and the stability query answers.
        while (
            !(rig.model().output() && rig.model().setpoint() == setPoint) && !deadline.hasExpired())
            QThread::msleep(5);
        // The clock moves only through driver waits and calls like this one. An hour of simulated
        // time (3,600,000 ms) lets the block reach the set point before stability is asked.
        clock.advance(3600 * 1000);
        return instruments->FieldGetStability(error);
    }

    sim::Clock clock;
    DriverTiming::Scale scaled;
    DriverTiming::KeepReal linkWaits;
    // Held by pointer so that a test can reset it and let reply waits run scaled too, as
    // unitFaultsAreRecovered does.
    std::unique_ptr<DriverTiming::KeepReal> replyWaits { new DriverTiming::KeepReal {
        DriverTiming::ReplyPoll } };
    sim::CalibrationRig rig;
    bool started = false;
    std::unique_ptr<CalibrationInstruments> instruments;
    // Texts passed to the message hook, in order; an empty list means no fault was reported.
    QStringList messages;
};

// The reading of a probe at true temperature t is t plus its error polynomial. For e0 = {0.1,
// 0.001, 2e-5} at t = 50 this gives 50 + 0.1 + 0.05 + 0.05 = 50.2. The fifth field of ProbeError
// is not used.
double expected(const sim::ThermalModel::ProbeError &e, double t)
{
    return t + e.a + e.b * t + e.c * t * t + e.d * t * t * t;
}

} // namespace

class TestCalibrationRig : public QObject
{
    Q_OBJECT

private slots:
    void probesReadTheirErrorsAtTwoSetPoints();
    void unitReferenceComesFirst();
    void referenceCoefficientsInTheirPlaces();
    void unitFaultsAreRecovered_data();
    void unitFaultsAreRecovered();
    void referenceThatIsNoNumberIsRetried();
    void overloadedProbePassesThrough();
    void bathJudgedByTheSoftwareWindow();
    void referenceReadThroughTheSource();
    void commandLineRigFollowsItsSetPoint();
    void rigIdentifiesAsItsModels_data();
    void rigIdentifiesAsItsModels();
};

void TestCalibrationRig::probesReadTheirErrorsAtTwoSetPoints()
{
    Options o;
    o.probeChannels = QStringList { "101", "103" };
    RigFixture f(o);
    QVERIFY(f.started);
    // e0 has a quadratic error curve, and e1 a constant offset of -0.2.
    const sim::ThermalModel::ProbeError e0 { 0.1, 0.001, 2e-5, 0, 0 };
    const sim::ThermalModel::ProbeError e1 { -0.2, 0, 0, 0, 0 };
    f.rig.setProbeError(0, e0);
    f.rig.setProbeError(1, e1);
    QString shownSetPoint;
    QString shownSource;
    CalibrationInstruments::Hooks hooks;
    hooks.message = [&f](const QString &text) { f.messages << text; };
    // Besides recording messages, these hooks capture the last set point and source temperature
    // the instruments show.
    hooks.setPointShown = [&](const QString &t) { shownSetPoint = t; };
    hooks.sourceTemperatureShown = [&](const QString &t) { shownSource = t; };
    f.instruments->SetHooks(hooks);

    QString error;
    QVERIFY2(f.instruments->DeviceOpen(error), qPrintable(error));
    QVERIFY2(f.instruments->BatchChannelSet(0, error), qPrintable(error));
    // The set-up reaches the unit asynchronously, so the scan list is polled until it holds
    // exactly the two probe channels.
    QTRY_COMPARE(f.unit()->scanList(), (QStringList { "101", "103" }));
    for (double setPoint : { 50.0, 121.5 }) {
        QVERIFY(f.settleAt(setPoint));
        // Shown values have two decimals, so 121.5 shows as "121.50".
        QCOMPARE(shownSetPoint, QString::number(setPoint, 'f', 2));
        QCOMPARE(shownSource, QString::number(setPoint, 'f', 2));
        QVERIFY(f.instruments->StabilityFlag.load());
        double tref = 0;
        QVERIFY2(f.instruments->CriteriaGetData(tref, error), qPrintable(error));
        QVERIFY(std::fabs(tref - setPoint) < 1e-3);
        QStringList values;
        QVERIFY2(f.instruments->CollectionGetData(values, error), qPrintable(error));
        QCOMPARE(values.size(), 2);
        // Noise-free block: the probes read their error curve, to the unit's last digit.
        QVERIFY2(std::fabs(values.at(0).toDouble() - expected(e0, tref)) < 1e-5,
            qPrintable(values.at(0)));
        QVERIFY2(std::fabs(values.at(1).toDouble() - expected(e1, tref)) < 1e-5,
            qPrintable(values.at(1)));
        // The unit's reading text carries twelve digits after the point, followed by the exponent.
        QVERIFY(values.at(0).contains(QRegularExpression(QStringLiteral("\\.\\d{12}E"))));
    }
    QVERIFY(f.messages.isEmpty());
}

// With the unit's input as reference there is no thermometer. Channel 001 joins the scan list
// ahead of the probe, yet CollectionGetData returns only the probe's value.
void TestCalibrationRig::unitReferenceComesFirst()
{
    Options o;
    o.reference = sim::CalibrationRig::Reference::UnitInput;
    o.probeChannels = QStringList { "102" };
    RigFixture f(o);
    QVERIFY(f.started);
    QVERIFY(!f.rig.thermometer());
    QCOMPARE(f.instruments->CriteriaDevice()->mode, int(Criteria::DeviceReference));
    QString error;
    QVERIFY2(f.instruments->DeviceOpen(error), qPrintable(error));
    QVERIFY2(f.instruments->BatchChannelSet(0, error), qPrintable(error));
    QTRY_COMPARE(f.unit()->scanList(), (QStringList { "001", "102" }));
    QVERIFY(f.settleAt(80.0));
    // The error is set after settling and still shows in the next reading, 0.5 above the
    // reference.
    f.rig.setProbeError(0, { 0.5, 0, 0, 0, 0 });
    QStringList values;
    QVERIFY2(f.instruments->CollectionGetData(values, error), qPrintable(error));
    double tref = 0;
    QVERIFY2(f.instruments->CriteriaGetData(tref, error), qPrintable(error));
    QCOMPARE(values.size(), 1);
    QVERIFY(std::fabs(tref - 80.0) < 1e-3);
    QVERIFY(std::fabs(values.at(0).toDouble() - tref - 0.5) < 1e-5);
}

// The unit's reference channel gets each coefficient of the settings in its own place.
void TestCalibrationRig::referenceCoefficientsInTheirPlaces()
{
    Options o;
    o.reference = sim::CalibrationRig::Reference::UnitInput;
    o.unit = sim::CalibrationRig::Unit::Fluke1586A;
    o.probeChannels = QStringList { "101" };
    // Range "CVD" and a 1586A make the unit's input 001 the reference, set up from the fixture's
    // R0 and three coefficients.
    RigFixture f(o, QStringLiteral("CVD"));
    QVERIFY(f.started);
    QCOMPARE(f.rig.referenceType(), QStringLiteral("1586A-CH001"));
    QString error;
    QVERIFY2(f.instruments->DeviceOpen(error), qPrintable(error));
    QVERIFY2(f.instruments->BatchChannelSet(0, error), qPrintable(error));
    // Polled, because the reference channel's settings arrive asynchronously; three entries means
    // the set-up is complete.
    QTRY_COMPARE(f.unit()->channel(QStringLiteral("001")).settings.size(), 3);
    const sim::SimFlukeDaq::ChannelSetup reference = f.unit()->channel(QStringLiteral("001"));
    QCOMPARE(reference.function, QByteArray("FRTD"));
    QCOMPARE(reference.settings.value("TEMP:FRTD:ABC:RZER").toDouble(), 100.0);
    // The coefficients arrive as one comma-separated value in the order A, B, C.
    const QList<QByteArray> abc = reference.settings.value("TEMP:FRTD:ABC:COEF").split(',');
    QVERIFY(abc.size() >= 3);
    QCOMPARE(abc.at(0).toDouble(), 3.9083e-3);
    QCOMPARE(abc.at(1).toDouble(), -5.775e-7);
    QCOMPARE(abc.at(2).toDouble(), -4.183e-12);
}

void TestCalibrationRig::unitFaultsAreRecovered_data()
{
    QTest::addColumn<int>("fault"); // 0 silence, 1 wrong value count, 2 link dropped
    QTest::newRow("silence") << 0;
    QTest::newRow("wrong value count") << 1;
    QTest::newRow("port closed for a while") << 2;
}

void TestCalibrationRig::unitFaultsAreRecovered()
{
    QFETCH(int, fault);
    Options o;
    o.probeChannels = QStringList { "101", "102" };
    RigFixture f(o);
    QVERIFY(f.started);
    QString error;
    QVERIFY2(f.instruments->DeviceOpen(error), qPrintable(error));
    QVERIFY2(f.instruments->BatchChannelSet(0, error), qPrintable(error));
    QVERIFY(f.settleAt(60.0));

    CalibrationInstruments::Hooks hooks;
    // For the dropped link, the message is the moment the unit accepts opens again, so only a
    // reopen after the message can succeed.
    hooks.message = [&f, fault](const QString &text) {
        f.messages << text;
        // The user plugs the cable back in before he acknowledges.
        if (fault == 2)
            f.rig.unit().setRefuseOpen(false);
    };
    hooks.runState = [] { return 1; };
    f.instruments->SetHooks(hooks);
    // A silent or gone unit is waited for as long as a scan may take: scaled, or the test takes
    // minutes.
    f.replyWaits.reset();
    // Three cases: no reply to commands starting with READ?, a reply altered by wrongCount(-1), or
    // a dropped link that stays refused until the message is shown.
    switch (fault) {
    case 0:
        f.rig.unit().faults().add(sim::FaultRule::prefix("READ?").then(sim::Fault::silent()));
        break;
    case 1:
        f.rig.unit().faults().add(sim::FaultRule::prefix("READ?").then(sim::Fault::wrongCount(-1)));
        break;
    case 2:
        f.rig.unit().setRefuseOpen(true);
        f.rig.unit().dropConnection();
        break;
    }
    QStringList values;
    // Recovery is invisible to the caller: the read still succeeds with both values, and its only
    // trace is one message.
    QVERIFY2(f.instruments->CollectionGetData(values, error), qPrintable(error));
    QCOMPARE(values.size(), 2);
    QCOMPARE(f.messages, QStringList { "获取采集数据失败，请检查采集设备！" });
    // The set-up went out again after the reopen.
    QTRY_COMPARE(f.unit()->scanList(), (QStringList { "101", "102" }));
}

void TestCalibrationRig::referenceThatIsNoNumberIsRetried()
{
    RigFixture f(Options {});
    QVERIFY(f.started);
    QString error;
    QVERIFY2(f.instruments->DeviceOpen(error), qPrintable(error));
    double tref = 0;
    // A first read succeeds before the reading is spoiled.
    QVERIFY2(f.instruments->CriteriaGetData(tref, error), qPrintable(error));
    // An open probe reads "OL" until the user has seen the message.
    auto *thermometer = f.rig.thermometer()->engineAs<sim::SimFluke15XX>();
    // The hook sets std::nullopt when the message comes, restoring the normal reading, so the
    // retry after the message gets a number.
    thermometer->setReadingText(1, QByteArray("OL"));
    CalibrationInstruments::Hooks hooks;
    hooks.message = [&f, thermometer](const QString &text) {
        f.messages << text;
        thermometer->setReadingText(1, std::nullopt);
    };
    f.instruments->SetHooks(hooks);
    // Reset to -1 so that the result must come from the retried read.
    tref = -1;
    QVERIFY2(f.instruments->CriteriaGetData(tref, error), qPrintable(error));
    // No set point was sent, and the test expects the reference at 25 ℃.
    QVERIFY(std::fabs(tref - 25.0) < 1e-3);
    QCOMPARE(f.messages, QStringList { "获取标准温度失败，请检查设备！" });
    // With a source driver the source was closed and reopened too.
    QVERIFY(f.instruments->FieldDevice());
}

void TestCalibrationRig::overloadedProbePassesThrough()
{
    Options o;
    o.probeChannels = QStringList { "101", "102" };
    RigFixture f(o);
    QVERIFY(f.started);
    QString error;
    QVERIFY2(f.instruments->DeviceOpen(error), qPrintable(error));
    QVERIFY2(f.instruments->BatchChannelSet(0, error), qPrintable(error));
    // An overloaded channel reads 9.9e37, and CollectionGetData returns it as a value instead of
    // failing.
    f.unit()->setOverload(QStringLiteral("102"), true);
    QStringList values;
    QVERIFY2(f.instruments->CollectionGetData(values, error), qPrintable(error));
    QCOMPARE(values.size(), 2);
    QCOMPARE(values.at(1).toDouble(), 9.9e37);
}

// A bath keeps its readings and judges the window itself: StabilityIndex_Time 1 min is 60
// readings, so the first verdict comes with the 61st query.
void TestCalibrationRig::bathJudgedByTheSoftwareWindow()
{
    Options o;
    o.source = sim::CalibrationRig::Source::Bath73XX;
    RigFixture f(o);
    QVERIFY(f.started);
    QCOMPARE(f.rig.sourceModel(), QStringLiteral("FLUKE 7340"));
    QString error;
    QVERIFY2(f.instruments->DeviceOpen(error), qPrintable(error));
    QVERIFY2(f.instruments->FieldSetTemp(70.0, error), qPrintable(error));
    QTRY_VERIFY(f.rig.model().output() && f.rig.model().setpoint() == 70.0);
    f.clock.advance(3600 * 1000);
    int queries = 0;
    // Capped at 100 queries, so a flag that never rises fails the count below instead of hanging.
    while (!f.instruments->StabilityFlag.load() && queries < 100) {
        QVERIFY2(f.instruments->FieldGetStability(error), qPrintable(error));
        ++queries;
    }
    QCOMPARE(queries, 61);
    QVERIFY(f.messages.isEmpty());
}

void TestCalibrationRig::referenceReadThroughTheSource()
{
    Options o;
    // The dry-well's own input is the reference. The test accepts 0.01 here, against 1e-3 where a
    // thermometer reads it.
    o.source = sim::CalibrationRig::Source::DryWell91XXP;
    o.reference = sim::CalibrationRig::Reference::SourceInput;
    RigFixture f(o);
    QVERIFY(f.started);
    QVERIFY(!f.rig.thermometer());
    QCOMPARE(f.instruments->CriteriaDevice()->mode, int(Criteria::SourceReference));
    QString error;
    QVERIFY2(f.instruments->DeviceOpen(error), qPrintable(error));
    QVERIFY(f.settleAt(110.0));
    double tref = 0;
    QVERIFY2(f.instruments->CriteriaGetData(tref, error), qPrintable(error));
    QVERIFY2(std::fabs(tref - 110.0) < 0.01, qPrintable(QString::number(tref)));
}

void TestCalibrationRig::rigIdentifiesAsItsModels_data()
{
    // The enums travel as int and are cast back in the test. unitAlone is the catalog name of a
    // standalone unit.
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("sourceIdentity");
    QTest::addColumn<QString>("unitAlone");
    using Source = sim::CalibrationRig::Source;
    using Unit = sim::CalibrationRig::Unit;
    QTest::newRow("9190 and 2638A") << int(Source::DryWell91XX) << int(Unit::Fluke2638A)
                                    << "FLUKE,9190,B91900,1.10"
                                    << "fluke2638a";
    QTest::newRow("914X-P and 1586A") << int(Source::DryWell91XXP) << int(Unit::Fluke1586A)
                                      << "FLUKE,9142,B91420,1.10"
                                      << "fluke1586a";
}

// The rig's source answers with the model the rig names it by, and its unit has a serial number
// of its own: registered beside a unit started alone, the two never share one identity.
void TestCalibrationRig::rigIdentifiesAsItsModels()
{
    QFETCH(int, source);
    QFETCH(int, unit);
    QFETCH(QString, sourceIdentity);
    QFETCH(QString, unitAlone);
    Options o;
    o.source = sim::CalibrationRig::Source(source);
    o.unit = sim::CalibrationRig::Unit(unit);
    if (o.source == sim::CalibrationRig::Source::DryWell91XXP)
        o.reference = sim::CalibrationRig::Reference::SourceInput;
    // No fixture and no observer here: the clock moves only if something advances it. The scalers
    // are set up after the rig starts.
    sim::Clock clock(0.0);
    sim::CalibrationRig rig(o, &clock);
    QVERIFY(rig.start());
    DriverTiming::Scale scaled(0.05);
    DriverTiming::KeepReal linkWaits;
    DriverTiming::KeepReal replyWaits { DriverTiming::ReplyPoll };

    std::unique_ptr<Field> field(newField(rig.sourceModel()));
    QVERIFY(field);
    QVERIFY(field->Open(rig.source().portName(), 9600));
    QString sn;
    QString error;
    QVERIFY2(field->ReadSerialNumber(sn, error), qPrintable(error));
    QCOMPARE(sn, sourceIdentity);
    // From "FLUKE,9142,B91420,1.10" the test takes the second field's first three characters,
    // "914", and looks for them in the rig's source model name.
    QVERIFY(rig.sourceModel().contains(sn.section(QLatin1Char(','), 1, 1).left(3)));
    QVERIFY(field->Close());

    const sim::CatalogEntry *alone = sim::findInstrument(unitAlone);
    QVERIFY(alone);
    QString unitSerials[2];
    // Pass 0 asks the rig's unit. Pass 1 asks a standalone unit of the catalog model, built on the
    // same clock and served over TCP. Both go through a driver of the same model.
    for (int k = 0; k < 2; ++k) {
        std::unique_ptr<sim::Instrument> standalone;
        sim::Instrument *instrument = &rig.unit();
        if (k == 1) {
            sim::CatalogOptions options;
            options.clock = &clock;
            standalone = std::make_unique<sim::Instrument>(alone->make(options));
            QVERIFY(standalone->start(sim::Link::Tcp));
            instrument = standalone.get();
        }
        std::unique_ptr<Collection> driver(newCollection(rig.unitModel()));
        QVERIFY(driver);
        QVERIFY(driver->Open(QStringLiteral("网络"), instrument->portName(),
            QString::number(instrument->tcpPort())));
        QVERIFY(driver->ReadSerialNumber(unitSerials[k]));
        QVERIFY(driver->Close());
    }
    // The standalone unit answers with its catalog identity. The rig's unit answers differently
    // but shares the first two comma fields.
    QCOMPARE(unitSerials[1], alone->identity);
    QVERIFY2(unitSerials[0] != unitSerials[1], qPrintable(unitSerials[0]));
    QVERIFY(unitSerials[0].startsWith(unitSerials[1].section(QLatin1Char(','), 0, 1)));
    // Stopped by hand, since no fixture does it here.
    rig.stop();
}

// The command line's rig: a set point sent to its source moves its reference and its probes.
void TestCalibrationRig::commandLineRigFollowsItsSetPoint()
{
    // The simulator runs as its own process. The --error argument gives probe 0 the offset of 0.25
    // that the last check expects (90.25 at 90).
    QProcess rig;
    rig.start(QStringLiteral(MERVO_SIM_PROGRAM),
        { "rig", "--rate", "600", "--time-constant", "30", "--probes", "101", "--error",
            "0=0.25,0,0" });
    QVERIFY(rig.waitForStarted(5000));
    QStringList lines;
    // Each retry appends whatever new output has arrived, split into lines, until at least three
    // lines exist or 10 s pass. The comma expression's value is its last comparison.
    QTRY_VERIFY_WITH_TIMEOUT((lines += QString::fromLocal8Bit(rig.readAllStandardOutput())
                                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                                 lines.size() >= 3),
        10000);
    // The lines are taken in the order source, reference, unit, and the last word of each is its
    // address. Only the source's and the unit's labels are checked.
    const QStringList source = lines.at(0).split(QLatin1Char(' '));
    const QStringList reference = lines.at(1).split(QLatin1Char(' '));
    const QStringList unit = lines.at(2).split(QLatin1Char(' '));
    QCOMPARE(source.first(), QStringLiteral("source"));
    QCOMPARE(unit.first(), QStringLiteral("unit"));

    // Only link waits are kept real; no scale or observer is installed, because the separate
    // process runs on its own clock.
    DriverTiming::KeepReal linkWaits;
    Struct_FieldSet field;
    field.Mode = QStringLiteral("FLUKE 9190");
    field.COM = source.constLast();
    field.BaudRate = 9600;
    Struct_CriteriaSet criteria;
    criteria.Type = QStringLiteral("FLUKE 1524-1");
    criteria.COM = reference.constLast();
    criteria.BaudRate = 9600;
    criteria.Range = QStringLiteral("PT385");
    criteria.Wire = QStringLiteral("四线制");
    criteria.R0 = 100;
    Tool::Struct_AcquisitionDevice device;
    device.Model = QStringLiteral("Fluke 2638A");
    device.ScanRate = QStringLiteral("快速");
    device.SignalMode = QStringLiteral("网络");
    // The unit prints "host:port", which is split into the two device fields.
    const QStringList hostPort = unit.constLast().split(QLatin1Char(':'));
    device.IP_COM = hostPort.at(0);
    device.Port_BaudRate = hostPort.at(1);
    CalibrationInstruments inst(field, criteria, device, 1, 0.1);
    inst.CreateDrivers();
    Tool::Struct_ChannelConfig batch;
    batch.Number = 1;
    batch.ChannelNumber << "101";
    batch.ChannelType << QStringLiteral("铂电阻");
    batch.ChannelFunction << "PT385";
    batch.ChannelWire << QStringLiteral("四线制");
    batch.ChannelUnit << QStringLiteral("℃");
    batch.MX_B_M << "1";
    batch.MX_B_B << "0";
    batch.R0_C4 << "100";
    batch.Way = QStringLiteral("内部补偿");
    inst.SetBatches({ batch });
    QString error;
    QVERIFY2(inst.DeviceOpen(error), qPrintable(error));
    QVERIFY2(inst.BatchChannelSet(0, error), qPrintable(error));
    QVERIFY2(inst.FieldSetTemp(90.0, error), qPrintable(error));
    // 600 simulated seconds a second: the block settles within a few real seconds.
    double tref = 0;
    // The reference is read again and again for up to 20 s, until it is within 0.01 of 90.
    QTRY_VERIFY_WITH_TIMEOUT(
        inst.CriteriaGetData(tref, error) && std::fabs(tref - 90.0) < 0.01, 20000);
    QStringList values;
    QVERIFY2(inst.CollectionGetData(values, error), qPrintable(error));
    // 90 plus the 0.25 offset from the command line, within 0.02.
    QVERIFY(std::fabs(values.at(0).toDouble() - 90.25) < 0.02);
    inst.CloseAll();
    // terminate asks the process to end, and waitForFinished checks that it does within 5 s.
    rig.terminate();
    QVERIFY(rig.waitForFinished(5000));
}

QTEST_GUILESS_MAIN(TestCalibrationRig)
#include "tst_calibrationrig.moc"
