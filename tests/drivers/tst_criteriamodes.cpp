#include <QtTest>

#include "Criteria.h"
#include "FlukeDaqFixture.h"
#include "SimFieldObrixDry.h"
#include "tst_fieldrig.h"

namespace {

const QString FourWire = QStringLiteral("四线制");
const QString Thermocouple = QStringLiteral("热电偶");
// The exchanges at a fifth of the real waits, and the opens at full length (they end as soon as
// the link is open): a loaded machine can take a good part of a second to open a port.
constexpr double TimeScale = 0.2;

template <typename Opener> bool openPatiently(Opener &&open)
{
    DriverTiming::Scale patient(1.0);
    return open();
}

} // namespace

// The stand-in reference thermometers against real drivers and their simulated instruments, in
// the order a calibration uses them: the unit or source opened and set up by its owner, then
// Open, SetProbe and a ReadTemp after each of the owner's scans.
class TstCriteriaModes : public QObject
{
    Q_OBJECT

private slots:
    void unitInputIsTheReference();
    void unitReadingsThatAreNoTemperature_data();
    void unitReadingsThatAreNoTemperature();
    void sourceReferenceInput();
};

void TstCriteriaModes::unitInputIsTheReference()
{
    FlukeDaqFixture fx(QStringLiteral("Fluke 1586A"), sim::SimFlukeDaq::Model::Fluke1586A);
    fx.unit->setInput("001", 23.456);
    fx.unit->setInput("101", 30.25);
    DriverTiming::Scale scaled(TimeScale);
    QVERIFY(openPatiently([&fx] { return fx.open(); }));
    QVERIFY(fx.driver->SetChannel(
        QStringLiteral("快速"), { flukeChannel("101", Thermocouple, "K", "二线制") }));

    fx.received(10); // the channel set-up has taken effect before the recorder is emptied
    Criteria reference(fx.driver.get());
    QVERIFY(reference.Open(QString(), 0));
    fx.clear();
    // B, C, D, R0, A, A4, B4 in; the unit's ITS-90 set-up shows where each one went.
    QVERIFY(reference.SetProbe(QStringLiteral("ITS90"), FourWire, 2.3e-5, -4.183e-12, 1.5e-9,
        25.54321, -1.2e-4, -1.1e-4, 3.3e-6));
    fx.received(9);
    const sim::SimFlukeDaq::ChannelSetup input = fx.unit->channel("001");
    QCOMPARE(input.settings.value("TEMP:FRTD:SPRT:RTPW"), QByteArray("25.54321"));
    QCOMPARE(input.settings.value("TEMP:FRTD:SPRT:COEF:HIGH"),
        QByteArray("-0.00012,2.3e-05,-4.183e-12,1.5e-09"));
    QCOMPARE(input.settings.value("TEMP:FRTD:SPRT:COEF:LOW"), QByteArray("-0.00011,3.3e-06"));
    QVERIFY(fx.unit->errors().isEmpty());

    // The reference is the first value of each scan, taken off by the unit's driver.
    QStringList values;
    QVERIFY(fx.driver->ReadValues(values));
    QCOMPARE(values, QStringList { "+3.025000E+01" });
    double t = 0.0;
    QString error;
    QVERIFY(reference.ReadTemp(t, error));
    QCOMPARE(t, 23.456);
    QVERIFY(error.isEmpty());

    QString sn;
    QVERIFY(reference.ReadSerialNumber(sn, error));
    QVERIFY(sn.contains(QStringLiteral("1586A")));
}

void TstCriteriaModes::unitReadingsThatAreNoTemperature_data()
{
    QTest::addColumn<bool>("overload");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("scan");
    QTest::addColumn<QString>("error");

    QTest::newRow("open probe") << true << false << true << QStringLiteral("探头异常！");
    // The earlier scan's value must not come back as this scan's.
    QTest::newRow("failed scan") << false << true << true << QStringLiteral("读数据超时！");
    // One scan's reference serves one reading.
    QTest::newRow("second reading, no new scan")
        << false << false << false << QStringLiteral("读数据超时！");
}

void TstCriteriaModes::unitReadingsThatAreNoTemperature()
{
    QFETCH(bool, overload);
    QFETCH(bool, silent);
    QFETCH(bool, scan);
    QFETCH(QString, error);

    FlukeDaqFixture fx(QStringLiteral("Fluke 2638A"), sim::SimFlukeDaq::Model::Fluke2638A);
    fx.unit->setInput("001", 121.5);
    DriverTiming::Scale scaled(TimeScale);
    QVERIFY(openPatiently([&fx] { return fx.open(); }));
    QVERIFY(fx.driver->SetChannel(
        QStringLiteral("快速"), { flukeChannel("102", Thermocouple, "K", "二线制") }));
    Criteria reference(fx.driver.get());
    QVERIFY(reference.Open(QString(), 0));
    QVERIFY(reference.SetProbe(QStringLiteral("PT385"), FourWire, 0, 0, 0, 100.0, 0, 0, 0));
    QStringList values;
    QVERIFY(fx.driver->ReadValues(values));
    double t = 0.0;
    QString got;
    QVERIFY(reference.ReadTemp(t, got));
    QCOMPARE(t, 121.5);

    fx.unit->setOverload("001", overload);
    std::unique_ptr<DriverTiming::Scale> noWait;
    if (silent) {
        noWait.reset(new DriverTiming::Scale(0.0));
        fx.instrument->faults().add(sim::FaultRule::exact("READ?").then(sim::Fault::silent()));
    }
    if (scan)
        QCOMPARE(fx.driver->ReadValues(values), !silent);
    t = -1.0;
    QVERIFY(!reference.ReadTemp(t, got));
    QCOMPARE(got, error);
    QCOMPARE(t, -1.0);
}

void TstCriteriaModes::sourceReferenceInput()
{
    FieldRig<sim::SimFieldObrixDry> rig(QStringLiteral("FENRA-D2-R"), true);
    DriverTiming::Scale scaled(TimeScale);
    QVERIFY(openPatiently([&rig] { return rig.open(); }));
    rig.thermal.setOutput(true);
    rig.thermal.setSetpoint(150.0);
    rig.clock.advance(3600000);

    Criteria reference(rig.driver.get());
    QVERIFY(reference.Open(QString(), 0));
    // The source's reference input keeps its own probe settings: nothing goes out.
    QVERIFY(reference.SetProbe(QStringLiteral("PT385"), FourWire, 0, 0, 0, 100.0, 0, 0, 0));
    QVERIFY(rig.commands().isEmpty());

    double t = 0.0;
    QString error;
    QVERIFY(reference.ReadTemp(t, error));
    QCOMPARE(t, QString::number(rig.thermal.referenceTemperature(), 'f', 3).toDouble());
    QVERIFY(qAbs(t - 150.0) < 0.001);
    QCOMPARE(rig.commands(), QStringList { "READ?" });

    QString sn;
    QVERIFY(reference.ReadSerialNumber(sn, error));
    QVERIFY(sn.startsWith(QStringLiteral("VELQO-ELEC")));

    // What is no temperature fails with the source's own text.
    rig.source->setGarbledTemperature("ERR");
    error.clear();
    QVERIFY(!reference.ReadTemp(t, error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TstCriteriaModes)
#include "tst_criteriamodes.moc"
