/*
 * Drives FieldFluke73XX against a simulated bath through FieldRig. The rig scripts replies per
 * command with answer and answers, injects faults through the instrument, and reports the commands
 * the bath received. The tests check serial number parsing, the unit commands, the set point's
 * echo check and retries, temperature parsing, the rolling stability window on scripted and
 * simulated readings, and that Stop sends nothing.
 */
#include <QTest>

#include <algorithm>

#include "FieldFluke73XX.h"
#include "SimFieldFluke73XX.h"
#include "tst_fieldrig.h"

namespace {

using Rig = FieldRig<sim::SimFieldFluke73XX>;

// One of the model strings the factory maps to FieldFluke73XX.
const QString Model = QStringLiteral("FLUKE 7340");

} // namespace

class TestFieldFluke73XX : public QObject
{
    Q_OBJECT

private slots:
    void serialNumber_data();
    void serialNumber();
    void unitCommands();
    void setPoint_data();
    void setPoint();
    void temperature_data();
    void temperature();
    void stabilityWindow_data();
    void stabilityWindow();
    void stabilityFollowsTheBath();
    void stopSendsNothing();
};

void TestFieldFluke73XX::serialNumber_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("asked");
    // Only a reply starting with "sn:" counts, and any other reply makes the driver ask again.
    // "t:25.00" therefore costs a second ask. The match is case-sensitive, so "SN:1" is never
    // taken: after three asks the call fails with the same text a silent bath gives in the
    // temperature test.
    QTest::newRow("answer") << QList<QByteArray> { "sn:12345" } << true << "12345" << 1;
    QTest::newRow("second answer") << QList<QByteArray> { "t:25.00", "sn:A1" } << true << "A1" << 2;
    QTest::newRow("never prefixed") << QList<QByteArray> { "SN:1" } << false << "读数据超时！" << 3;
}

void TestFieldFluke73XX::serialNumber()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    QFETCH(int, asked);

    Rig rig(Model);
    rig.answers("sn", replies);
    QVERIFY(rig.open());
    QString sn = QStringLiteral("untouched");
    QString error;
    QCOMPARE(rig.driver->ReadSerialNumber(sn, error), ok);
    QCOMPARE(ok ? sn : error, result);
    // The bath must have received exactly `asked` copies of "sn" and no other command.
    QCOMPARE(rig.commands(), repeated(asked, QStringLiteral("sn")));
}

void TestFieldFluke73XX::unitCommands()
{
    Rig rig(Model);
    QVERIFY(rig.open());
    QString error;
    QVERIFY(rig.driver->SetTempUnit(QStringLiteral("C"), error));
    // Each SetTempUnit sends two CRLF-ended commands, "lf=on" then the unit. Waiting for both
    // before reading the raw bytes keeps the comparison from seeing half the traffic.
    QVERIFY(rig.instrument->recorder().waitForCommands(2, 2000));
    QCOMPARE(rig.instrument->recorder().receivedBytes(), QByteArray("lf=on\r\nu=c\r\n"));

    QVERIFY(rig.driver->SetTempUnit(QStringLiteral("F"), error));
    QVERIFY(rig.instrument->recorder().waitForCommands(4, 2000));
    QCOMPARE(rig.commands().last(), QStringLiteral("u=f"));
    // QTRY_COMPARE retries until its timeout, so the check does not depend on when the simulator
    // applies the unit.
    QTRY_COMPARE(rig.source->unit(), QByteArray("F"));

    // A closed link: the first write fails and nothing is sent.
    QVERIFY(rig.driver->Close());
    QVERIFY(!rig.driver->SetTempUnit(QStringLiteral("C"), error));
    QCOMPARE(error, QStringLiteral("写数据失败！"));
}

void TestFieldFluke73XX::setPoint_data()
{
    QTest::addColumn<double>("setPoint");
    QTest::addColumn<QByteArray>("echo"); // empty: the simulated bath's own echo
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("tries");
    // The echo must be "set:" followed by the value with exactly two decimals. A blank, fewer
    // digits or a trailing unit each fail, and each failure repeats the set-and-query pair until
    // three tries are spent. 150.126 is sent, and expected back, as 150.13.
    QTest::newRow("exact echo") << 25.0 << QByteArray() << true << 1;
    QTest::newRow("negative") << -10.5 << QByteArray() << true << 1;
    QTest::newRow("rounded as sent") << 150.126 << QByteArray() << true << 1;
    QTest::newRow("blank after colon") << 25.0 << QByteArray("set: 25.00") << false << 3;
    QTest::newRow("fewer digits") << 25.0 << QByteArray("set:25.0") << false << 3;
    QTest::newRow("unit letter") << 25.0 << QByteArray("set:25.00 C") << false << 3;
}

void TestFieldFluke73XX::setPoint()
{
    QFETCH(double, setPoint);
    QFETCH(QByteArray, echo);
    QFETCH(bool, ok);
    QFETCH(int, tries);

    Rig rig(Model);
    if (!echo.isEmpty())
        rig.answer("s", echo);
    QVERIFY(rig.open());
    QString error = QStringLiteral("before");
    QCOMPARE(rig.driver->SetTemp(setPoint, error), ok);
    // Three mismatching echoes leave the error text as it was.
    QCOMPARE(error, QStringLiteral("before"));
    // Each try is the set command followed by the "s" query, e.g. -10.5 gives "s=-10.50" then "s".
    const QString sent = QStringLiteral("s=") + QString::number(setPoint, 'f', 2);
    QStringList expected;
    for (int i = 0; i < tries; ++i)
        expected << sent << QStringLiteral("s");
    QCOMPARE(rig.commands(), expected);
    // DriverTiming counts each set-point try under "field-set-point", so the count equals the
    // number of tries.
    QCOMPARE(DriverTiming::count("field-set-point"), tries);
    if (ok)
        QCOMPARE(rig.source->setpointCelsius(), QString::number(setPoint, 'f', 2).toDouble());
}

void TestFieldFluke73XX::temperature_data()
{
    QTest::addColumn<QByteArray>("reply"); // empty: silence
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("error");
    // The number after "t:" may have leading blanks and a trailing unit letter. Missing digits or
    // another prefix give the bad-answer text, while silence gives the read-failure text instead.
    QTest::newRow("reading") << QByteArray("t:25.03") << true << 25.03 << QString();
    QTest::newRow("blank") << QByteArray("t: 25.03") << true << 25.03 << QString();
    QTest::newRow("Fahrenheit letter") << QByteArray("t:77.05 F") << true << 77.05 << QString();
    QTest::newRow("no number") << QByteArray("t:----") << false << 0.0 << "返回值错误！";
    QTest::newRow("empty number") << QByteArray("t:") << false << 0.0 << "返回值错误！";
    QTest::newRow("other prefix") << QByteArray("set:25.00") << false << 0.0 << "返回值错误！";
    QTest::newRow("silence") << QByteArray() << false << 0.0 << "读数据超时！";
}

void TestFieldFluke73XX::temperature()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    QFETCH(double, value);
    QFETCH(QString, error);

    Rig rig(Model);
    if (reply.isEmpty())
        rig.instrument->faults().add(sim::FaultRule::exact("t").then(sim::Fault::silent()));
    else
        rig.answer("t", reply);
    QVERIFY(rig.open());
    double temperature = -999.0;
    QString text;
    QCOMPARE(rig.driver->ReadTemp(temperature, text), ok);
    // A failed read leaves the caller's value untouched.
    QCOMPARE(temperature, ok ? value : -999.0);
    QCOMPARE(text, error);
    // Exactly one "t" goes out even on failure: ReadTemp does not retry.
    QCOMPARE(rig.commands(), QStringList { QStringLiteral("t") });
}

// Each step of a series: '-' the call succeeds and leaves the caller's flag alone, 'S' stable,
// 'N' not stable, 'F' the read fails (flag untouched). "x" in the readings is an answer that is
// not a number.
void TestFieldFluke73XX::stabilityWindow_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<double>("band");
    QTest::addColumn<bool>("initialFlag");
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("historyAfter");

    // The first `window` readings only fill the history. Every later reading gets a verdict on the
    // newest `window` readings, which must spread strictly less than the band. A stable verdict
    // empties the history, and an unstable one keeps `window` readings. In "wide spread then
    // settles" the verdicts fall on {25.20, 25.00, 25.20} and the windows after it, until {25.05,
    // 25.02, 25.04} spreads 0.03 and settles.
    QTest::newRow("settles once the window is full")
        << 3 << 0.1 << false << QStringList { "25.00", "25.05", "25.02", "25.04" } << "---S" << 0;
    QTest::newRow("caller's flag kept while filling")
        << 3 << 0.1 << true << QStringList { "25.00", "25.50", "25.00", "25.50" } << "---N" << 3;
    QTest::newRow("wide spread then settles")
        << 3 << 0.1 << false
        << QStringList { "25.00", "25.20", "25.00", "25.20", "25.05", "25.02", "25.04" }
        << "---NNNS" << 0;
    QTest::newRow("flapping never stable")
        << 3 << 0.1 << false
        << QStringList { "25.0", "25.3", "25.0", "25.3", "25.0", "25.3", "25.0", "25.3" }
        << "---NNNNN" << 3;
    // 25.25 minus 25.00 equals the band, which is not enough to count as stable.
    QTest::newRow("spread equal to the band")
        << 2 << 0.25 << false << QStringList { "25.00", "25.00", "25.25" } << "--N" << 2;
    QTest::newRow("a failed read adds nothing")
        << 3 << 0.1 << false << QStringList { "25.00", "x", "25.05", "25.02", "25.04" } << "-F--S"
        << 0;
    QTest::newRow("fresh readings after a verdict")
        << 2 << 0.1 << false << QStringList { "25.00", "25.01", "25.02", "25.03", "25.04", "25.05" }
        << "--S--S" << 0;
    // A window of 0 acts as 1: one reading fills the history, and the next one is judged alone, so
    // it is always stable.
    QTest::newRow("window below one judged as one")
        << 0 << 0.1 << false << QStringList { "25.00", "25.00", "25.50", "25.50" } << "-S-S" << 0;
}

void TestFieldFluke73XX::stabilityWindow()
{
    QFETCH(int, window);
    QFETCH(double, band);
    QFETCH(bool, initialFlag);
    QFETCH(QStringList, readings);
    QFETCH(QString, steps);
    QFETCH(int, historyAfter);

    QList<QByteArray> replies;
    for (const QString &reading : readings)
        replies << (reading == QLatin1String("x") ? QByteArray("t:x") : "t:" + reading.toLatin1());
    // This reply is never reached when each step sends one query. A step that received it would
    // fail the temperature check.
    replies << "t:99.99";

    Rig rig(Model);
    rig.answers("t", replies);
    QVERIFY(rig.open());
    // History() is reached through the concrete class, and the cast relies on the rig building the
    // 73XX driver for Model.
    auto *bath = static_cast<FieldFluke73XX *>(rig.driver.get());

    bool stable = initialFlag;
    for (int i = 0; i < steps.size(); ++i) {
        const QChar step = steps.at(i);
        const bool before = stable;
        double temperature = -1.0;
        QString error;
        const bool ok = bath->ReadStability(stable, temperature, window, band, error);
        const QByteArray where = "step " + QByteArray::number(i + 1);
        QVERIFY2(ok == (step != QLatin1Char('F')), where);
        if (step == QLatin1Char('F')) {
            QVERIFY2(error == QStringLiteral("返回值错误！"), where);
            // A failed read leaves the caller's temperature at its sentinel.
            QVERIFY2(temperature == -1.0, where);
        } else {
            QVERIFY2(temperature == readings.at(i).toDouble(), where);
        }
        if (step == QLatin1Char('-') || step == QLatin1Char('F'))
            QVERIFY2(stable == before, where);
        else
            QVERIFY2(stable == (step == QLatin1Char('S')), where);
    }
    // The history left after the last step: empty after a stable verdict, `window` readings after
    // an unstable one.
    QCOMPARE(bath->History().size(), historyAfter);
}

// The window against the simulated bath: a bath that approaches its set point settles in the
// driver's verdict only once its last readings lie within the band.
void TestFieldFluke73XX::stabilityFollowsTheBath()
{
    Rig rig(Model);
    // A slow approach, so the readings drift for many calls before the last `window` of them fit
    // in the band.
    rig.thermal.setTimeConstant(60.0);
    QVERIFY(rig.open());
    QString error;
    QVERIFY(rig.driver->SetTemp(60.0, error));

    const int window = 30;
    const double band = 0.05;
    bool stable = false;
    int calls = 0;
    QList<double> seen;
    // The cap ends the loop if the bath never settles, and the QVERIFY below then fails.
    while (!stable && calls < 2000) {
        double temperature = 0.0;
        QVERIFY(rig.driver->ReadStability(stable, temperature, window, band, error));
        seen << temperature;
        ++calls;
        // Moves the simulated clock on between reads, so each reading finds the bath closer to 60.
        rig.clock.advance(2000);
    }
    QVERIFY(stable);
    // The first `window` calls only fill the history, so no verdict can come sooner.
    QVERIFY(calls > window);
    // The verdict covers exactly the last `window` readings: they lie within the band, and
    // the window one call earlier did not.
    const QList<double> last = seen.mid(seen.size() - window);
    QVERIFY(
        *std::max_element(last.begin(), last.end()) - *std::min_element(last.begin(), last.end())
        < band);
    const QList<double> before = seen.mid(seen.size() - window - 1, window);
    QVERIFY(*std::max_element(before.begin(), before.end())
            - *std::min_element(before.begin(), before.end())
        >= band);
    // By the time of the verdict the bath sits within 0.1 of its set point.
    QVERIFY(qAbs(seen.last() - 60.0) < 0.1);
}

void TestFieldFluke73XX::stopSendsNothing()
{
    Rig rig(Model);
    QVERIFY(rig.open());
    QString error;
    QVERIFY(rig.driver->Stop(error));
    // Gives any stray bytes time to reach the recorder before the test asserts that none arrived.
    QTest::qWait(50);
    QVERIFY(rig.commands().isEmpty());
}

QTEST_GUILESS_MAIN(TestFieldFluke73XX)
#include "tst_fieldfluke73xx.moc"
