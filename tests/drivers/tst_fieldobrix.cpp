/*
 * Checks two driver families against simulated instruments: dry wells, driven with commands such
 * as "*IDN?", "u", "s", "SOUR1:STAB:TEST?" and "t", and baths, driven with short commands such as
 * "sn", "lf=on", "u=c", "s=", "st", "t" and "r", whose answers carry a prefix like "t:". Each test
 * scripts replies or faults on the rig, opens it and calls one driver method. It then compares the
 * result, the error text and the recorded commands. Many tests also compare pausesTaken(), a list
 * of named waits with their durations, which shows how many waits each step took. Where a reply is
 * wrong, the expected command lists show how many times the driver asks again before it gives up.
 */
#include <QTest>

#include "FieldObrixDry.h"
#include "FieldObrixTank.h"
#include "SimFieldObrixDry.h"
#include "SimFieldObrixTank.h"
#include "tst_fieldrig.h"

namespace {

using DryRig = FieldRig<sim::SimFieldObrixDry>;
using TankRig = FieldRig<sim::SimFieldObrixTank>;

} // namespace

class TestFieldObrix : public QObject
{
    Q_OBJECT

private slots:
    // The maker's dry wells.
    void dryIdentification_data();
    void dryIdentification();
    void dryUnit();
    void drySetPoint_data();
    void drySetPoint();
    void dryStabilityAnswer_data();
    void dryStabilityAnswer();
    void dryTemperature_data();
    void dryTemperature();
    void dryStop();

    // The maker's baths.
    void tankIdentification();
    void tankUnit();
    void tankSetPoint_data();
    void tankSetPoint();
    void tankStabilityPolls_data();
    void tankStabilityPolls();
    void tankTemperature_data();
    void tankTemperature();
    void tankFahrenheit();
};

void TestFieldObrix::dryIdentification_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("asked");
    // The expected result is shorter than the reply: "V1.0" comes back as "V1".
    QTest::newRow("maker's identification")
        << QList<QByteArray> { "VELQO-ELEC,FENRA-D1,D1000001,V1.0" } << true
        << "VELQO-ELEC,FENRA-D1,D1000001,V1" << 1;
    // Two "BUSY" replies are asked again, and the third is accepted with its trailing ";;"
    // removed.
    QTest::newRow("third answer") << QList<QByteArray> { "BUSY", "BUSY", "VELQO-ELEC,X;;" } << true
                                  << "VELQO-ELEC,X" << 3;
    // A reply from another maker is never accepted: three asks, then the identification time-out
    // text.
    QTest::newRow("another maker")
        << QList<QByteArray> { "FLUKE,9142,1,1.0" } << false << "读设备标识超时！" << 3;
}

void TestFieldObrix::dryIdentification()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    QFETCH(int, asked);

    DryRig rig(QStringLiteral("FENRA-D1"), false);
    rig.answers("*IDN?", replies);
    QVERIFY(rig.open());
    QString sn;
    QString error;
    QCOMPARE(rig.driver->ReadSerialNumber(sn, error), ok);
    QCOMPARE(ok ? sn : error, result);
    QCOMPARE(rig.commands(), repeated(asked, QStringLiteral("*IDN?")));
}

void TestFieldObrix::dryUnit()
{
    DryRig rig(QStringLiteral("FENRA-D2"), false);
    QVERIFY(rig.open());
    QString error;
    QVERIFY(rig.driver->SetTempUnit(QStringLiteral("C"), error));
    QVERIFY(rig.instrument->recorder().waitForCommands(1, 2000));
    // The dry well takes the unit as "u C".
    QCOMPARE(rig.instrument->recorder().receivedBytes(), QByteArray("u C\r\n"));

    // Only a unit word goes into the command.
    rig.instrument->recorder().clear();
    // An unknown unit, an empty one, and one with an embedded line end and a second command are
    // all refused.
    for (const QString &unit :
        { QStringLiteral("K"), QString(), QStringLiteral("C\r\nOUTP:STAT 1") }) {
        error.clear();
        QVERIFY(!rig.driver->SetTempUnit(unit, error));
        QCOMPARE(error, QStringLiteral("设置设备温度单位失败！"));
    }
    // Waiting gives any stray write time to reach the recorder before it is counted as empty.
    QTest::qWait(20);
    QCOMPARE(rig.instrument->recorder().commandCount(), 0);

    QVERIFY(rig.driver->Close());
    // On a closed link the dry well reports the unit-failure text, not a write failure.
    QVERIFY(!rig.driver->SetTempUnit(QStringLiteral("C"), error));
    QCOMPARE(error, QStringLiteral("设置设备温度单位失败！"));
}

void TestFieldObrix::drySetPoint_data()
{
    QTest::addColumn<double>("setPoint");
    QTest::addColumn<QList<QByteArray>>("echoes"); // empty: the simulated dry well's own echo
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("tries");
    QTest::newRow("37.5 echoed 37.5") << 37.5 << QList<QByteArray> {} << true << 1;
    // Blanks around the echo are ignored, and "37.50" matches 37.5 as a number.
    QTest::newRow("echo with blanks") << 37.5 << QList<QByteArray> { " 37.50 " } << true << 1;
    // 150.126 is sent as "s 150.13", so an echo of "150.13" confirms it.
    QTest::newRow("rounded as sent") << 150.126 << QList<QByteArray> { "150.13" } << true << 1;
    QTest::newRow("third echo matches")
        << 37.5 << QList<QByteArray> { "25", "25", "37.5" } << true << 3;
    // A wrong echo makes all three tries run, and the call then fails.
    QTest::newRow("never matches") << 37.5 << QList<QByteArray> { "25" } << false << 3;
    // "E" must not read as 0 and so confirm a zero set point.
    QTest::newRow("garbled echo of zero") << 0.0 << QList<QByteArray> { "E" } << false << 3;
}

void TestFieldObrix::drySetPoint()
{
    QFETCH(double, setPoint);
    QFETCH(QList<QByteArray>, echoes);
    QFETCH(bool, ok);
    QFETCH(int, tries);

    DryRig rig(QStringLiteral("FENRA-D3"), false);
    if (!echoes.isEmpty())
        rig.answers("s", echoes);
    QVERIFY(rig.open());
    QString error;
    QCOMPARE(rig.driver->SetTemp(setPoint, error), ok);

    const QString sent = QStringLiteral("s ") + QString::number(setPoint, 'f', 2);
    QStringList expected;
    QStringList pauses;
    for (int i = 0; i < tries; ++i) {
        expected << sent << QStringLiteral("s");
        // Each try takes one read-back pause.
        pauses << QStringLiteral("field-set-point-read-back:500");
    }
    if (ok) {
        expected << QStringLiteral("OUTP:STAT 1");
        // Switching the output on takes its own pause after the last read-back.
        pauses << QStringLiteral("field-output-on:500");
        QVERIFY(rig.instrument->recorder().waitForCommands(expected.size(), 2000));
        QTRY_VERIFY(rig.thermal.output());
    } else {
        // A set point that is never confirmed reports the set-point read time-out and leaves the
        // output off.
        QCOMPARE(error, QStringLiteral("读恒温温度超时！"));
        QVERIFY(!rig.thermal.output());
    }
    QCOMPARE(rig.commands(), expected);
    QCOMPARE(pausesTaken(), pauses);
}

void TestFieldObrix::dryStabilityAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("stable");
    QTest::newRow("1") << QByteArray("1") << true << true;
    QTest::newRow("1 between blanks") << QByteArray(" 1 ") << true << true;
    // Any readable nonzero number counts as stable, and "0.0" does not.
    QTest::newRow("2") << QByteArray("2") << true << true;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("0 between blanks") << QByteArray(" 0 ") << true << false;
    QTest::newRow("0.0") << QByteArray("0.0") << true << false;
    // Says nothing about the block: never taken for "stable".
    QTest::newRow("blanks only") << QByteArray("   ") << false << false;
    QTest::newRow("a word") << QByteArray("STABLE") << false << false;
    QTest::newRow("garbled number") << QByteArray("1x") << false << false;
    QTest::newRow("nan") << QByteArray("nan") << false << false;
}

void TestFieldObrix::dryStabilityAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, readable);
    QFETCH(bool, stable);

    DryRig rig(QStringLiteral("FENRA-D1"), false);
    rig.answer("SOUR1:STAB:TEST?", answer);
    rig.answer("t", "121.04");
    QVERIFY(rig.open());
    // Starting the flag at the opposite value shows whether the call wrote it.
    bool flag = !stable;
    double temperature = 0.0;
    QString error;
    if (!readable) {
        QVERIFY(!rig.driver->ReadStability(flag, temperature, 0, -1.0, error));
        QCOMPARE(flag, !stable);
        QCOMPARE(error, QStringLiteral("获取稳定状态失败！"));
        // An unreadable stability answer ends the call before the temperature is asked for.
        QCOMPARE(rig.commands(), QStringList { QStringLiteral("SOUR1:STAB:TEST?") });
        return;
    }
    QVERIFY(rig.driver->ReadStability(flag, temperature, 0, -1.0, error));
    QCOMPARE(flag, stable);
    QCOMPARE(temperature, 121.04);
    QCOMPARE(
        rig.commands(), (QStringList { QStringLiteral("SOUR1:STAB:TEST?"), QStringLiteral("t") }));

    // No answer to the stability query: the flag stays, the temperature is not asked for.
    rig.instrument->faults().add(
        sim::FaultRule::exact("SOUR1:STAB:TEST?").then(sim::Fault::silent()));
    flag = !stable;
    QVERIFY(!rig.driver->ReadStability(flag, temperature, 0, -1.0, error));
    QCOMPARE(flag, !stable);
    QCOMPARE(error, QStringLiteral("获取稳定状态失败！"));
    // Three commands: the two from the first call and one stability query with no temperature read
    // after it.
    QCOMPARE(rig.commands().size(), 3);
}

void TestFieldObrix::dryTemperature_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("tReply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("query");
    QTest::newRow("block") << "FENRA-D1" << QByteArray("120.50") << true << 120.5 << "t";
    // The -R model reads READ? (121.25) and ignores the block's "t" answer of 120.50.
    QTest::newRow("-R reference input")
        << "FENRA-D2-R" << QByteArray("120.50") << true << 121.25 << "READ?";
    QTest::newRow("Fahrenheit letter")
        << "FENRA-D1" << QByteArray(" 248.90 F") << true << 248.9 << "t";
    QTest::newRow("no number") << "FENRA-D1" << QByteArray("--.--") << false << 0.0 << "t";
}

void TestFieldObrix::dryTemperature()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, tReply);
    QFETCH(bool, ok);
    QFETCH(double, value);
    QFETCH(QString, query);

    DryRig rig(model, true);
    rig.answer("t", tReply);
    rig.answer("READ?", "121.250");
    rig.answer("SOUR1:STAB:TEST?", "1");
    QVERIFY(rig.open());
    double temperature = -999.0;
    QString error;
    QCOMPARE(rig.driver->ReadTemp(temperature, error), ok);
    QCOMPARE(temperature, ok ? value : -999.0);
    if (!ok) {
        QCOMPARE(error, QStringLiteral("读实时温度超时！"));
        return;
    }
    // The stability call reports the object's own reading.
    bool stable = false;
    temperature = -999.0;
    QVERIFY(rig.driver->ReadStability(stable, temperature, 60, 0.1, error));
    QCOMPARE(temperature, value);
    // ReadTemp sends its query, then ReadStability sends the stability query and the same
    // temperature query.
    QCOMPARE(rig.commands(), (QStringList { query, QStringLiteral("SOUR1:STAB:TEST?"), query }));
}

void TestFieldObrix::dryStop()
{
    DryRig rig(QStringLiteral("FENRA-D1"), false);
    QVERIFY(rig.open());
    QString error;
    QVERIFY(rig.driver->Stop(error));
    QVERIFY(rig.instrument->recorder().waitForCommands(1, 2000));
    // Stop sends only the output-off command, with a single pause.
    QCOMPARE(rig.commands(), QStringList { QStringLiteral("OUTP:STAT 0") });
    QCOMPARE(pausesTaken(), QStringList { QStringLiteral("field-output-off:500") });

    QVERIFY(rig.driver->Close());
    QVERIFY(!rig.driver->Stop(error));
    // On a closed link Stop fails with the dry well's own text, not the write-failure text.
    QCOMPARE(error, QStringLiteral("设置稳定失败！"));
}

void TestFieldObrix::tankIdentification()
{
    TankRig rig(QStringLiteral("OBRIX-B1"), false);
    // The first reply answers some other query and is asked again. The "sn:" prefix is then
    // removed, so "sn:B1:0042" gives "B1:0042".
    rig.answers("sn", { "t: 25.00 C", "sn:B1:0042" });
    QVERIFY(rig.open());
    QString sn;
    QString error;
    QVERIFY(rig.driver->ReadSerialNumber(sn, error));
    QCOMPARE(sn, QStringLiteral("B1:0042"));
    QCOMPARE(rig.commands(), repeated(2, QStringLiteral("sn")));

    // Three silent answers use up the tries: five commands in all, two from before plus three.
    rig.instrument->faults().add(sim::FaultRule::exact("sn").then(sim::Fault::silent()).times(3));
    QVERIFY(!rig.driver->ReadSerialNumber(sn, error));
    QCOMPARE(error, QStringLiteral("读设备标识超时！"));
    QCOMPARE(rig.commands().size(), 5);
}

void TestFieldObrix::tankUnit()
{
    TankRig rig(QStringLiteral("OBRIX-B2"), false);
    QVERIFY(rig.open());
    QString error;
    QVERIFY(rig.driver->SetTempUnit(QStringLiteral("C"), error));
    QVERIFY(rig.instrument->recorder().waitForCommands(6, 2000));
    // The bath sends each of its two commands three times, with one unit pause per send: six in
    // all.
    QCOMPARE(rig.instrument->recorder().receivedBytes(),
        QByteArray("lf=on\r\nlf=on\r\nlf=on\r\nu=c\r\nu=c\r\nu=c\r\n"));
    QCOMPARE(pausesTaken(), repeated(6, QStringLiteral("field-unit:500")));

    rig.instrument->recorder().clear();
    // An unknown unit fails with the write-failure text and sends nothing.
    QVERIFY(!rig.driver->SetTempUnit(QStringLiteral("K"), error));
    QCOMPARE(error, QStringLiteral("写数据失败！"));
    QTest::qWait(20);
    QCOMPARE(rig.instrument->recorder().commandCount(), 0);
}

void TestFieldObrix::tankSetPoint_data()
{
    QTest::addColumn<double>("setPoint");
    QTest::addColumn<QList<QByteArray>>("echoes"); // empty: the simulated bath's own echo
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("sequence"); // "w" a write of the set point, "r" a read-back

    // The "set:" prefix, the blanks and the "C" are dropped before the echo is compared.
    QTest::newRow("echo with blanks and unit")
        << 25.0 << QList<QByteArray> { "set: 25.00 C" } << true << QStringList { "w", "r" };
    QTest::newRow("simulated echo")
        << 25.0 << QList<QByteArray> {} << true << QStringList { "w", "r" };
    // 25.004 is sent as "s=25.00", so an echo of 25.00 confirms it.
    QTest::newRow("rounded as sent")
        << 25.004 << QList<QByteArray> { "set: 25.00 C" } << true << QStringList { "w", "r" };
    // A pass is one write followed by up to three reads: "st:1" is a stray answer, 24.00 is wrong,
    // and the third read matches.
    QTest::newRow("third read-back")
        << 25.0 << QList<QByteArray> { "st:1", "set: 24.00 C", "set: 25.00 C" } << true
        << QStringList { "w", "r", "r", "r" };
    // "set:1" reads as 1, not 25, so three reads fail and a second pass writes again. The fourth
    // reply then matches.
    QTest::newRow("second pass") << 25.0
                                 << QList<QByteArray> { "set:1", "set:1", "set:1", "set: 25.00 C" }
                                 << true << QStringList { "w", "r", "r", "r", "w", "r" };
    // Three passes of one write and three reads each, twelve commands, before the call fails.
    QTest::newRow("never") << 25.0 << QList<QByteArray> { "set: 24.00 C" } << false
                           << QStringList { "w", "r", "r", "r", "w", "r", "r", "r", "w", "r", "r",
                                  "r" };
}

void TestFieldObrix::tankSetPoint()
{
    QFETCH(double, setPoint);
    QFETCH(QList<QByteArray>, echoes);
    QFETCH(bool, ok);
    QFETCH(QStringList, sequence);

    TankRig rig(QStringLiteral("OBRIX-B3"), false);
    if (!echoes.isEmpty())
        rig.answers("s", echoes);
    QVERIFY(rig.open());
    QString error;
    QCOMPARE(rig.driver->SetTemp(setPoint, error), ok);
    if (!ok)
        QCOMPARE(error, QStringLiteral("读恒温温度超时！"));

    const QString sent = QStringLiteral("s=") + QString::number(setPoint, 'f', 2);
    QStringList expected;
    QStringList pauses;
    for (const QString &step : sequence) {
        expected << (step == QLatin1String("w") ? sent : QStringLiteral("s"));
        // Only read-backs take a pause, and a longer one than the dry well's.
        if (step == QLatin1String("r"))
            pauses << QStringLiteral("field-set-point-read-back:1000");
    }
    QCOMPARE(rig.commands(), expected);
    QCOMPARE(pausesTaken(), pauses);
}

void TestFieldObrix::tankStabilityPolls_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("stable");
    QTest::addColumn<int>("asked");
    // Three "st:1" answers in a row give stable after three asks.
    QTest::newRow("three yes") << QList<QByteArray> { "st:1", "st:1", "st:1" } << true << true << 3;
    // A single "st:0" among the three makes the result not stable.
    QTest::newRow("one no among three")
        << QList<QByteArray> { "st:1", "st:0", "st:1" } << true << false << 3;
    // "st:1 " with a trailing blank does not count as a yes, so the result is not stable.
    QTest::newRow("trailing blank")
        << QList<QByteArray> { "st:1 ", "st:1", "st:1" } << true << false << 3;
    // Replies that are not stability answers are asked again without counting: five asks for three
    // yes answers.
    QTest::newRow("stray answers retried")
        << QList<QByteArray> { "t: 25.00 C", "st:1", "sn:1", "st:1", "st:1" } << true << true << 5;
    // The call fails with the stability time-out text after four asks.
    QTest::newRow("never answered") << QList<QByteArray> { "st:1", "busy" } << false << true << 4;
}

void TestFieldObrix::tankStabilityPolls()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(bool, ok);
    QFETCH(bool, stable);
    QFETCH(int, asked);

    TankRig rig(QStringLiteral("OBRIX-B4"), false);
    rig.answers("st", answers);
    rig.answer("t", "t: 60.02 C");
    QVERIFY(rig.open());
    bool flag = true;
    double temperature = 0.0;
    QString error;
    QCOMPARE(rig.driver->ReadStability(flag, temperature, 0, -1.0, error), ok);
    QCOMPARE(flag, stable);
    QStringList expected = repeated(asked, QStringLiteral("st"));
    if (ok) {
        expected << QStringLiteral("t");
        QCOMPARE(temperature, 60.02);
    } else {
        QCOMPARE(error, QStringLiteral("读稳定状态数据超时！"));
    }
    QCOMPARE(rig.commands(), expected);
    // One pause per command, the final temperature read included.
    QCOMPARE(pausesTaken().size(), expected.size());
}

void TestFieldObrix::tankTemperature_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("asked");
    QTest::newRow("block") << "OBRIX-B1" << QList<QByteArray> { "t: 25.03 C" } << true << 25.03
                           << "t" << 1;
    QTest::newRow("-R reference input")
        << "OBRIX-B3-R" << QList<QByteArray> { "r: 25.11 C" } << true << 25.11 << "r" << 1;
    // The -R model asks "r" and refuses a "t:" answer: three asks, then the time-out.
    QTest::newRow("-R refuses the block's answer")
        << "OBRIX-B3-R" << QList<QByteArray> { "t: 25.03 C" } << false << 0.0 << "r" << 3;
    // A reply with no number is asked again, and the second reply is accepted.
    QTest::newRow("garbled number asked again")
        << "OBRIX-B1" << QList<QByteArray> { "t: --.-- C", "t: 25.03 C" } << true << 25.03 << "t"
        << 2;
    QTest::newRow("never a number")
        << "OBRIX-B1" << QList<QByteArray> { "t: ERR" } << false << 0.0 << "t" << 3;
}

void TestFieldObrix::tankTemperature()
{
    QFETCH(QString, model);
    QFETCH(QList<QByteArray>, replies);
    QFETCH(bool, ok);
    QFETCH(double, value);
    QFETCH(QString, query);
    QFETCH(int, asked);

    TankRig rig(model, true);
    rig.answers(query.toLatin1(), replies);
    QVERIFY(rig.open());
    double temperature = -999.0;
    QString error;
    QCOMPARE(rig.driver->ReadTemp(temperature, error), ok);
    QCOMPARE(temperature, ok ? value : -999.0);
    if (!ok)
        QCOMPARE(error, QStringLiteral("读实时温度超时！"));
    QCOMPARE(rig.commands(), repeated(asked, query));
    // Every ask takes one temperature pause.
    QCOMPARE(pausesTaken(), repeated(asked, QStringLiteral("field-temperature:500")));
}

// A bath switched to Fahrenheit answers with an "F" the bath's parsing does not drop.
void TestFieldObrix::tankFahrenheit()
{
    TankRig rig(QStringLiteral("OBRIX-B5-R"), true);
    // The clock is advanced far beyond the time constant, so the reading has settled at the
    // thermal set point of 100.
    rig.thermal.setSetpoint(100.0);
    rig.thermal.setTimeConstant(1.0);
    rig.clock.advance(600000);
    QVERIFY(rig.open());
    QString error;
    QVERIFY(rig.driver->SetTempUnit(QStringLiteral("F"), error));
    QVERIFY(rig.driver->SetTemp(212.0, error));
    double temperature = 0.0;
    QVERIFY(rig.driver->ReadTemp(temperature, error));
    // 100 degrees Celsius is 212 in Fahrenheit, so the "F" in the reply has not broken the parse.
    QCOMPARE(temperature, 212.0);
    // The -R bath takes its reading from the reference input "r".
    QVERIFY(rig.commands().contains(QStringLiteral("r")));
}

QTEST_GUILESS_MAIN(TestFieldObrix)
#include "tst_fieldobrix.moc"
