/*
 * Checks the Fluke 91XX field-source driver against a simulated instrument that is reached through
 * FieldRig. Each test builds a rig for one model string and may script replies or faults before
 * open(). It then calls one driver method and compares the result, the error text and the list of
 * recorded commands. The driver operations covered are identification, the unit, set-point write
 * with read-back, temperature parsing, stability, the reference input and stop. Some tests reset
 * the DriverTiming counters first, so that the number of reply polls shows how long the driver
 * waited.
 */
#include <QTest>

#include "FieldFluke91XX.h"
#include "SimFieldFluke91XX.h"
#include "tst_fieldrig.h"

namespace {

using Rig = FieldRig<sim::SimFieldFluke91XX>;

} // namespace

class TestFieldFluke91XX : public QObject
{
    Q_OBJECT

private slots:
    void identification();
    void unitCommands();
    void setPoint_data();
    void setPoint();
    void temperature_data();
    void temperature();
    void stabilityWrittenOnEveryRead();
    void stabilityKeptWhenTemperatureFails();
    void referenceInput_data();
    void referenceInput();
    void stop();
};

void TestFieldFluke91XX::identification()
{
    Rig rig(QStringLiteral("FLUKE 9190"), false);
    QVERIFY(rig.open());
    QString sn;
    QString error;
    // With no faults the serial number is the simulator's identification string, unchanged.
    QVERIFY(rig.driver->ReadSerialNumber(sn, error));
    QCOMPARE(sn, QString::fromLatin1(sim::SimFieldFluke91XX::Identification));

    // One try: a silent instrument fails after one reply wait.
    rig.instrument->faults().add(sim::FaultRule::exact("*IDN?").then(sim::Fault::silent()));
    // Resetting here makes the poll count below cover only the failing read.
    DriverTiming::resetCounters();
    QVERIFY(!rig.driver->ReadSerialNumber(sn, error));
    QCOMPARE(error, QStringLiteral("读数据超时！"));
    // Exactly one full reply wait of TextReplyPolls polls, so the driver does not ask a second
    // time.
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), DriverTiming::TextReplyPolls);
    // Two queries in all: the one that succeeded and the single one that met silence.
    QCOMPARE(rig.commands(), repeated(2, QStringLiteral("*IDN?")));
}

void TestFieldFluke91XX::unitCommands()
{
    Rig rig(QStringLiteral("FLUKE 914X"), false);
    QVERIFY(rig.open());
    QString error;
    QVERIFY(rig.driver->SetTempUnit(QStringLiteral("F"), error));
    QVERIFY(rig.instrument->recorder().waitForCommands(2, 2000));
    // The unit command is preceded by a serial-line command, so two commands must arrive before
    // the bytes are compared.
    QCOMPARE(rig.instrument->recorder().receivedBytes(),
        QByteArray("SYST:COMM:SER:LIN 1\r\nUNIT:TEMP F\r\n"));
    // QTRY_COMPARE keeps polling, because the simulated source may take up the new unit after
    // SetTempUnit has returned.
    QTRY_COMPARE(rig.source->unit(), QByteArray("F"));
}

void TestFieldFluke91XX::setPoint_data()
{
    QTest::addColumn<double>("setPoint");
    QTest::addColumn<int>("echoDecimals");
    QTest::addColumn<double>("readBackOffset");
    QTest::addColumn<QByteArray>("echo"); // overrides the simulated echo when not empty
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("tries");

    // Rows 71 to 73 pass whether the echo shows 0, 1 or 2 decimals, so the echo is compared as a
    // number and not as text.
    QTest::newRow("150 echoed 150") << 150.0 << 0 << 0.0 << QByteArray() << true << 1;
    QTest::newRow("150 echoed 150.0") << 150.0 << 1 << 0.0 << QByteArray() << true << 1;
    QTest::newRow("150 echoed 150.00") << 150.0 << 2 << 0.0 << QByteArray() << true << 1;
    // The instrument holds what it was sent: 150.13, which confirms 150.126.
    QTest::newRow("150.126 echoed 150.13") << 150.126 << 2 << 0.0 << QByteArray() << true << 1;
    QTest::newRow("unit letter after the echo")
        << 150.0 << 2 << 0.0 << QByteArray("150.00 C") << true << 1;
    // An offset of 0.5 never matches, so all three tries run and the call fails.
    QTest::newRow("wrong read-back") << 150.0 << 2 << 0.5 << QByteArray() << false << 3;
    // "ERR" must not be read as 0 and so confirm a zero set point.
    QTest::newRow("garbled echo of zero") << 0.0 << 2 << 0.0 << QByteArray("ERR") << false << 3;
}

void TestFieldFluke91XX::setPoint()
{
    QFETCH(double, setPoint);
    QFETCH(int, echoDecimals);
    QFETCH(double, readBackOffset);
    QFETCH(QByteArray, echo);
    QFETCH(bool, ok);
    QFETCH(int, tries);

    Rig rig(QStringLiteral("FLUKE 917X"), false);
    rig.source->setEchoDecimals(echoDecimals);
    rig.source->setReadBackOffset(readBackOffset);
    if (!echo.isEmpty())
        rig.answer("SOUR:SPO?", echo);
    QVERIFY(rig.open());
    QString error = QStringLiteral("before");
    QCOMPARE(rig.driver->SetTemp(setPoint, error), ok);
    // SetTemp leaves the error text as it was, whether it succeeds or fails.
    QCOMPARE(error, QStringLiteral("before"));

    // The set point is sent with two decimals: 150.126 goes out as "SOUR:SPO 150.13".
    const QString sent = QStringLiteral("SOUR:SPO ") + QString::number(setPoint, 'f', 2);
    QStringList expected;
    // Each try is a write followed by a read-back query.
    for (int i = 0; i < tries; ++i)
        expected << sent << QStringLiteral("SOUR:SPO?");
    if (ok) {
        // After a confirmed read-back, the output is switched on as the last command.
        expected << QStringLiteral("OUTP:STAT 1");
        QVERIFY(rig.instrument->recorder().waitForCommands(expected.size(), 2000));
        QTRY_VERIFY(rig.thermal.output());
    } else {
        // A set point that is never confirmed never turns the output on.
        QVERIFY(!rig.thermal.output());
    }
    QCOMPARE(rig.commands(), expected);
}

void TestFieldFluke91XX::temperature_data()
{
    QTest::addColumn<QByteArray>("reply"); // empty: silence
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("reading") << QByteArray("25.034") << true << 25.034 << QString();
    // A trailing unit letter or blank is dropped before the number is taken.
    QTest::newRow("Fahrenheit letter") << QByteArray("77.061 F") << true << 77.061 << QString();
    QTest::newRow("trailing blank") << QByteArray("25.034 ") << true << 25.034 << QString();
    // A reply with no number gives the same time-out text as silence.
    QTest::newRow("no number") << QByteArray("-----") << false << 0.0 << "读数据超时！";
    QTest::newRow("silence") << QByteArray() << false << 0.0 << "读数据超时！";
}

void TestFieldFluke91XX::temperature()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    QFETCH(double, value);
    QFETCH(QString, error);

    Rig rig(QStringLiteral("FLUKE 914X"), false);
    if (reply.isEmpty())
        rig.instrument->faults().add(sim::FaultRule::any().then(sim::Fault::silent()));
    else
        rig.answer("SOUR:SENS:DAT?", reply);
    QVERIFY(rig.open());
    double temperature = -999.0;
    QString text;
    QCOMPARE(rig.driver->ReadTemp(temperature, text), ok);
    // On failure the -999 sentinel shows that the temperature argument was not written.
    QCOMPARE(temperature, ok ? value : -999.0);
    QCOMPARE(text, error);
}

void TestFieldFluke91XX::stabilityWrittenOnEveryRead()
{
    Rig rig(QStringLiteral("FLUKE 914X"), false);
    // The stability replies are used in order, and "1 " with a trailing blank counts as not stable
    // (the third expected value below).
    rig.answers("SOUR:STAB:TEST?", { "1", "0", "1 ", "1" });
    QVERIFY(rig.open());

    // Window and band play no part: the instrument's answer is the verdict, every time.
    const QList<bool> expected { true, false, false, true };
    bool stable = false;
    for (int i = 0; i < expected.size(); ++i) {
        double temperature = 0.0;
        QString error;
        // A window of 0 and a band of -1.0 would make no sense as limits, yet every call succeeds.
        QVERIFY(rig.driver->ReadStability(stable, temperature, 0, -1.0, error));
        QCOMPARE(stable, expected.at(i));
        QCOMPARE(temperature, 25.0);
    }
    // Each call asks for stability first and for the temperature second.
    QCOMPARE(rig.commands().mid(0, 2),
        (QStringList { QStringLiteral("SOUR:STAB:TEST?"), QStringLiteral("SOUR:SENS:DAT?") }));
}

void TestFieldFluke91XX::stabilityKeptWhenTemperatureFails()
{
    Rig rig(QStringLiteral("FLUKE 914X"), false);
    rig.answer("SOUR:STAB:TEST?", "1");
    rig.instrument->faults().add(
        sim::FaultRule::exact("SOUR:SENS:DAT?").then(sim::Fault::silent()));
    QVERIFY(rig.open());
    bool stable = false;
    double temperature = -999.0;
    QString error;
    // The call fails, yet the stability flag from the first reply has already been written. The
    // temperature keeps its sentinel.
    QVERIFY(!rig.driver->ReadStability(stable, temperature, 60, 0.1, error));
    QVERIFY(stable);
    QCOMPARE(temperature, -999.0);
    QCOMPARE(error, QStringLiteral("读数据超时！"));
    // The temperature wait ran out whole; the stability answer may already have been there at
    // the first look, which takes no poll.
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) >= DriverTiming::TextReplyPolls);
}

void TestFieldFluke91XX::referenceInput_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("query");
    QTest::addColumn<double>("value");
    // Plain models read the control sensor, while -P models read the reference input with READ?.
    QTest::newRow("control sensor") << "FLUKE 914X"
                                    << "SOUR:SENS:DAT?" << 120.5;
    QTest::newRow("-P reference input") << "FLUKE 914X-P"
                                        << "READ?" << 121.25;
    QTest::newRow("-P 917X") << "FLUKE 917X-P"
                             << "READ?" << 121.25;
}

void TestFieldFluke91XX::referenceInput()
{
    QFETCH(QString, model);
    QFETCH(QString, query);
    QFETCH(double, value);

    Rig rig(model, true);
    rig.answer("SOUR:SENS:DAT?", "120.500");
    rig.answer("READ?", "121.250");
    rig.answer("SOUR:STAB:TEST?", "1");
    QVERIFY(rig.open());
    double temperature = 0.0;
    QString error;
    QVERIFY(rig.driver->ReadTemp(temperature, error));
    QCOMPARE(temperature, value);
    bool stable = false;
    temperature = 0.0;
    QVERIFY(rig.driver->ReadStability(stable, temperature, 60, 0.1, error));
    QVERIFY(stable);
    QCOMPARE(temperature, value);
    // ReadTemp makes one query, and ReadStability then sends the stability query followed by the
    // same temperature query.
    QCOMPARE(rig.commands(), (QStringList { query, QStringLiteral("SOUR:STAB:TEST?"), query }));
}

void TestFieldFluke91XX::stop()
{
    Rig rig(QStringLiteral("FLUKE 9190"), false);
    QVERIFY(rig.open());
    QString error;
    QVERIFY(rig.driver->SetTemp(50.0, error));
    QVERIFY(rig.driver->Stop(error));
    // Four commands: set-point write, read-back, output on, output off.
    QVERIFY(rig.instrument->recorder().waitForCommands(4, 2000));
    QCOMPARE(rig.commands().last(), QStringLiteral("OUTP:STAT 0"));
    QTRY_VERIFY(!rig.thermal.output());

    QVERIFY(rig.driver->Close());
    // Once the link is closed, Stop fails with the write-failure text.
    QVERIFY(!rig.driver->Stop(error));
    QCOMPARE(error, QStringLiteral("写数据失败！"));
}

QTEST_GUILESS_MAIN(TestFieldFluke91XX)
#include "tst_fieldfluke91xx.moc"
