/*
 * Tests the Fluke 1586A driver where it differs from the 2638A: the class the factory builds, its
 * channel numbering, which probe coefficients each curve takes, the channel checks, the identity
 * it accepts, and the exact command lines it sends for each probe conversion and for reference
 * input 001. Driver tests run on a FlukeDaqFixture, whose simulated 1586A records every command.
 * Opening the link leaves the recorder empty, so each test can issue a driver call and compare
 * exactly what followed. probe supplies channels with all seven coefficients, and channelBytes
 * builds the expected lines around a channel's own fragments.
 */
#include <QtTest>

#include "Collection1586A.h"
#include "FlukeDaqFixture.h"
#include "SimFaults.h"

namespace {

using Channels = QList<Collection::Channel>;
using Mask = QList<bool>;

// The model text the factory maps to Collection1586A.
const QString Model = QStringLiteral("Fluke 1586A");
constexpr auto SimModel = sim::SimFlukeDaq::Model::Fluke1586A;

// Type and wiring words as the driver stores them in a channel.
const QString TC = QStringLiteral("热电偶");
const QString THERMISTOR = QStringLiteral("热敏电阻");
const QString PRT = QStringLiteral("铂电阻");
const QString W2 = QStringLiteral("二线制");
const QString W3 = QStringLiteral("三线制");
const QString W4 = QStringLiteral("四线制");

// A probe with all seven coefficients given, as a calibration certificate has them.
Collection::Channel probe(
    const QString &number, const QString &type, const QString &range, const QString &wire)
{
    Collection::Channel c = flukeChannel(number, type, range, wire);
    // The coefficients mix notations, such as a leading plus and an upper-case E, so the tests can
    // see they are sent as written and not reformatted.
    c.A_C0 = QStringLiteral("3.9083e-3");
    c.B_C1 = QStringLiteral("-5.775e-7");
    c.C_C2 = QStringLiteral("-4.183e-12");
    c.D_C3 = QStringLiteral("1.5");
    c.R0_C4 = QStringLiteral("100.0123456789");
    c.A4_C5 = QStringLiteral("-2.1e-5");
    c.B4_C6 = QStringLiteral("+7E-6");
    return c;
}

// The lines of one channel with unit ℃, gain 1 and offset 0 around its own fragments.
QByteArray channelBytes(const QByteArray &number, const QList<QByteArray> &own)
{
    // Every line ends in "(@", the channel number, ")" and CRLF. Example: channelBytes("106",
    // {"TEMP:RTD:TYPE A385,"}) gives the unit and channel-on lines, then "TEMP:RTD:TYPE
    // A385,(@106)", then the three scaling lines: six lines in all.
    QByteArray bytes = "UNIT:TEMP C\r\nROUT:CHAN:STAT ON,(@" + number + ")\r\n";
    for (const QByteArray &fragment : own)
        bytes += fragment + "(@" + number + ")\r\n";
    // The three scaling lines always come after the own fragments, in this order.
    for (const char *fragment : { "CALC:SCAL:STAT ON,", "CALC:SCAL:GAIN 1,", "CALC:SCAL:OFFS 0," })
        bytes += QByteArray(fragment) + "(@" + number + ")\r\n";
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(Channels)
Q_DECLARE_METATYPE(Collection::Channel)

// The 1586A driver: what differs from the 2638A, against the simulated 1586A.
class Tst1586A : public QObject
{
    Q_OBJECT

private slots:
    void factoryAndModules();
    void coefficientMask_data();
    void coefficientMask();
    void checkChannelTakesTheProbeCurves();
    void identification_data();
    void identification();
    void probeConversions_data();
    void probeConversions();
    void coefficientsThatAreNoNumbersSendNothing_data();
    void coefficientsThatAreNoNumbersSendNothing();
    void referenceInputKeepsThePrecision();
    void refusedReferenceSetUpFails_data();
    void refusedReferenceSetUpFails();
};

void Tst1586A::factoryAndModules()
{
    std::unique_ptr<Collection> driver(newCollection(Model));
    QVERIFY(qobject_cast<Collection1586A *>(driver.get()));
    // With no module text there are two slots of 22 inputs each: 101 to 122 and 201 to 222. Other
    // first arguments change the inputs per slot (20 gives 10, 21 gives 20), and a module text
    // with three entries gives three slots.
    QCOMPARE(driver->GetChannelList(0, QString()), flukeNumbers({ 1, 2 }, 22));
    QCOMPARE(driver->GetChannelList(20, QString()), flukeNumbers({ 1, 2 }, 10));
    QCOMPARE(driver->GetChannelList(21, QString()), flukeNumbers({ 1, 2 }, 20));
    QCOMPARE(driver->GetChannelList(10, "1,1,1"), flukeNumbers({ 1, 2, 3 }, 10));
    // The maximum follows the same count: 2 × 22 = 44, while "0,1" leaves one slot of 22.
    QCOMPARE(driver->GetChannelMax(QString()), 44);
    QCOMPARE(driver->GetChannelMax("0,1"), 22);
    // The type rule of input 21 and 22 holds for a third slot too.
    QCOMPARE(driver->GetTypeList(321), QStringList({ "直流电压", "交流电压" }));
    // Sixteen thermocouple ranges, with POLY last.
    QCOMPARE(driver->GetRangeList(TC).size(), 16);
    QCOMPARE(driver->GetRangeList(TC).last(), QStringLiteral("POLY"));
    QCOMPARE(driver->GetRangeList(PRT), QStringList({ "ITS90", "PT385", "PT392", "CVD" }));
    QCOMPARE(driver->GetRangeList(THERMISTOR),
        QStringList(
            { "R(T)", QStringLiteral("2.252kΩ"), QStringLiteral("5kΩ"), QStringLiteral("10kΩ") }));
}

void Tst1586A::coefficientMask_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<Mask>("mask");

    // The seven flags follow probe's coefficient fields from A_C0 to B4_C6. The CVD flags match
    // its conversion, which sends the first three coefficients and R0, and PT385's lone R0 flag
    // matches its R0-only line.
    const Mask four { true, true, true, true, false, false, false };
    QTest::newRow("S") << "S" << four;
    QTest::newRow("R") << "R" << four;
    QTest::newRow("R(T)") << "R(T)" << four;
    QTest::newRow("POLY") << "POLY" << Mask { true, true, true, true, true, true, true };
    QTest::newRow("ITS90") << "ITS90" << Mask { true, true, true, true, true, true, true };
    QTest::newRow("CVD") << "CVD" << Mask { true, true, true, false, true, false, false };
    QTest::newRow("PT385") << "PT385" << Mask { false, false, false, false, true, false, false };
    QTest::newRow("PT392") << "PT392" << Mask { false, false, false, false, true, false, false };
    // K and the fixed thermistor curves take no coefficient at all.
    QTest::newRow("K") << "K" << Mask { false, false, false, false, false, false, false };
    QTest::newRow("5kΩ") << QStringLiteral("5kΩ")
                         << Mask { false, false, false, false, false, false, false };
}

void Tst1586A::coefficientMask()
{
    QFETCH(QString, range);
    QFETCH(Mask, mask);
    Collection1586A driver;
    QCOMPARE(driver.GetCoefficientMask(range), mask);
}

void Tst1586A::checkChannelTakesTheProbeCurves()
{
    Collection1586A driver;
    QString error;
    // Every probe curve is accepted with all its coefficients filled, and the error text stays
    // empty.
    QVERIFY(driver.CheckChannel({ probe("101", PRT, "ITS90", W4), probe("102", TC, "POLY", W2),
                                    probe("103", THERMISTOR, "R(T)", W2) },
        error));
    QVERIFY(error.isEmpty());
    // The rules are the 2638A's, with the messages of this class.
    QVERIFY(
        !driver.CheckChannel({ probe("101", PRT, "CVD", W4), probe("111", TC, "K", W2) }, error));
    // A four-wire 101 makes 111 unavailable to another channel, and the message names 111.
    QCOMPARE(error, QStringLiteral("111已被占用！"));
    // Input 113 does not take three-wire wiring.
    QVERIFY(!driver.CheckChannel({ probe("113", PRT, "CVD", W3) }, error));
    QCOMPARE(error, QStringLiteral("113不能被设置为:三线制"));
    // "ABC" is not a range the driver accepts for PRT, even though a CVD channel reaches the unit
    // as type ABC.
    QVERIFY(!driver.CheckChannel({ probe("101", PRT, "ABC", W4) }, error));
    QCOMPARE(error, QStringLiteral("通道101功能错误！"));
}

void Tst1586A::identification_data()
{
    QTest::addColumn<QByteArray>("identity");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("1586A") << QByteArray("FLUKE,1586A,1234567,2.10") << true;
    QTest::newRow("2638A") << QByteArray("FLUKE,2638A,9876543,1.20") << false;
}

void Tst1586A::identification()
{
    QFETCH(QByteArray, identity);
    QFETCH(bool, accepted);
    FlukeDaqFixture fx(Model, SimModel);
    fx.unit->setIdentity(identity);
    QVERIFY(fx.open(sim::Link::Pty));
    QString sn;
    // Only the 1586A identity is accepted, yet in both rows the serial-number text receives the
    // whole identity reply.
    QCOMPARE(fx.driver->ReadSerialNumber(sn), accepted);
    QCOMPARE(sn, QString::fromLatin1(identity));
}

void Tst1586A::probeConversions_data()
{
    QTest::addColumn<Collection::Channel>("channel");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray four = "3.9083e-3,-5.775e-7,-4.183e-12,1.5,";
    const QByteArray r0 = "100.0123456789";
    // A four-wire CVD goes out under FRTD with type ABC: R0 as RZER, then the first three
    // coefficients; D is not sent.
    QTest::newRow("CVD, four wires")
        << probe("103", PRT, "CVD", W4)
        << channelBytes("103",
               { "TEMP:FRTD:TYPE ABC,", "TEMP:FRTD:ABC:RZER " + r0 + ",",
                   "TEMP:FRTD:ABC:COEF 3.9083e-3,-5.775e-7,-4.183e-12," });
    // Three wires select the TRTD prefix. ITS-90 sends R0 as RTPW, A to D as the high-range
    // coefficients and A4, B4 as the low-range ones.
    QTest::newRow("ITS-90, three wires")
        << probe("105", PRT, "ITS90", W3)
        << channelBytes("105",
               { "TEMP:TRTD:TYPE SPRT,", "TEMP:TRTD:SPRT:RTPW " + r0 + ",",
                   "TEMP:TRTD:SPRT:COEF:HIGH " + four, "TEMP:TRTD:SPRT:COEF:LOW -2.1e-5,+7E-6," });
    // PT385 maps to type A385 and sends only R0.
    QTest::newRow("PT385 takes R0 only") << probe("106", PRT, "PT385",
        W2) << channelBytes("106", { "TEMP:RTD:TYPE A385,", "TEMP:RTD:A385:RZER " + r0 + "," });
    // POLY sends all seven coefficients on one line, followed by the reference junction type.
    QTest::newRow("POLY thermocouple")
        << probe("104", TC, "POLY", W2)
        << channelBytes("104",
               { "TEMP:TC:TYPE POLY,", "TEMP:TC:POLY:COEF " + four + r0 + ",-2.1e-5,+7E-6,",
                   "TEMP:TC:RJUN:TYPE INT," });
    // S and R send the first four coefficients, then the junction line.
    QTest::newRow("S thermocouple")
        << probe("107", TC, "S", W2)
        << channelBytes(
               "107", { "TEMP:TC:TYPE S,", "TEMP:TC:S:COEF " + four, "TEMP:TC:RJUN:TYPE INT," });
    QTest::newRow("R thermocouple")
        << probe("108", TC, "R", W2)
        << channelBytes(
               "108", { "TEMP:TC:TYPE R,", "TEMP:TC:R:COEF " + four, "TEMP:TC:RJUN:TYPE INT," });
    QTest::newRow("K thermocouple has no coefficients") << probe(
        "109", TC, "K", W2) << channelBytes("109", { "TEMP:TC:TYPE K,", "TEMP:TC:RJUN:TYPE INT," });
    // R(T) sends the first four coefficients and, unlike the thermocouples, no junction line.
    QTest::newRow("R(T) thermistor, four wires") << probe("110", THERMISTOR, "R(T)",
        W4) << channelBytes("110", { "TEMP:FTH:TYPE RPOL,", "TEMP:FTH:RPOL:COEF " + four });
    // A fixed thermistor curve sends only its type.
    QTest::newRow("fixed thermistor curve") << probe("201", THERMISTOR, QStringLiteral("2.252kΩ"),
        W2) << channelBytes("201", { "TEMP:THER:TYPE R2K2," });
}

void Tst1586A::probeConversions()
{
    QFETCH(Collection::Channel, channel);
    QFETCH(QByteArray, bytes);
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), { channel }));
    // The full stream for one channel: reset, clear, rate, the channel's block and one error
    // query. Example: the PT385 row has 3 + 7 + 1 = 11 lines, and received waits for that many
    // newlines.
    const QByteArray expected = "*RST\r\n*CLS\r\nRATE FAST\r\n" + bytes + "SYST:ERR?\r\n";
    fx.received(expected.count('\n'));
    QCOMPARE(fx.instrument->recorder().receivedBytes(), expected);
    // The simulator logged no error, and its scan list holds only the one channel.
    QVERIFY(fx.unit->errors().isEmpty());
    QCOMPARE(fx.unit->scanList(), QStringList { channel.number });
}

void Tst1586A::coefficientsThatAreNoNumbersSendNothing_data()
{
    QTest::addColumn<Collection::Channel>("channel");

    // Rows whose coefficients must not be sent: a text, an empty or missing value, a comma, a
    // blank, a line break followed by a further command, and a curve the driver does not know.
    QTest::newRow("CVD with a text for B") << [] {
        auto c = probe("103", PRT, "CVD", W4);
        c.B_C1 = "B";
        return c;
    }();
    QTest::newRow("CVD with an empty C") << [] {
        auto c = probe("103", PRT, "CVD", W4);
        c.C_C2.clear();
        return c;
    }();
    QTest::newRow("POLY without B4") << [] {
        auto c = probe("104", TC, "POLY", W2);
        c.B4_C6.clear();
        return c;
    }();
    QTest::newRow("ITS-90 A4 with a comma") << [] {
        auto c = probe("105", PRT, "ITS90", W4);
        c.A4_C5 = "1,2";
        return c;
    }();
    QTest::newRow("R(T) with a command in D") << [] {
        auto c = probe("110", THERMISTOR, "R(T)", W2);
        c.D_C3 = "1\r\n*RST";
        return c;
    }();
    QTest::newRow("S with a blank inside A") << [] {
        auto c = probe("107", TC, "S", W2);
        c.A_C0 = "1 2";
        return c;
    }();
    QTest::newRow("unknown curve") << probe("103", PRT, "PT100", W4);
}

void Tst1586A::coefficientsThatAreNoNumbersSendNothing()
{
    QFETCH(Collection::Channel, channel);
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open());
    // The first channel is valid, yet the whole set is refused.
    QVERIFY(!fx.driver->SetChannel(QStringLiteral("快速"), { probe("101", TC, "K", W2), channel }));
    QVERIFY(fx.driver->SetLogging(true));
    // SetLogging's single line is the only one recorded since opening, so the refused SetChannel
    // sent nothing, not even for channel 101.
    QCOMPARE(fx.received(1), QStringList { "DATA:LOG:AUTO ON" });
}

// The calibration hands the reference probe's coefficients as texts; they reach the unit as
// given, with every digit.
void Tst1586A::referenceInputKeepsThePrecision()
{
    FlukeDaqFixture fx(Model, SimModel);
    // The simulated reading of input 001, read back below as the reference.
    fx.unit->setInput("001", 0.0101);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), { probe("101", TC, "K", W2) }));
    QVERIFY(fx.driver->SetReference());
    // The coefficients come with two-digit exponents, and empty texts stand for D, A4 and B4,
    // which CVD does not use.
    QVERIFY(fx.driver->SetReferenceChannel(
        "CVD", W4, "3.9083e-03", "-5.775e-07", "-4.183e-12", "", "100.0123456789", "", ""));
    // The last 8 + 1 lines are the reference input's block and its error query.
    fx.received(10 + 8 + 1);
    const QByteArray sent = fx.instrument->recorder().receivedBytes();
    // The exponents arrive as "e-03" and "e-07", exactly as handed in.
    QVERIFY(sent.endsWith(channelBytes("001",
        { "TEMP:FRTD:TYPE ABC,", "TEMP:FRTD:ABC:RZER 100.0123456789,",
            "TEMP:FRTD:ABC:COEF 3.9083e-03,-5.775e-07,-4.183e-12," })
        + "SYST:ERR?\r\n"));
    // The simulator stored the coefficient text unchanged for input 001.
    QCOMPARE(fx.unit->channel("001").settings.value("TEMP:FRTD:ABC:COEF"),
        QByteArray("3.9083e-03,-5.775e-07,-4.183e-12"));

    QStringList values;
    QVERIFY(fx.driver->ReadValues(values));
    QCOMPARE(values.size(), 1);
    QString reference;
    QVERIFY(fx.driver->GetReference(reference));
    // For the reading 0.0101 the reference comes back as the text "+1.010000E-02".
    QCOMPARE(reference, QStringLiteral("+1.010000E-02"));

    // ITS-90 on the reference input: R0 goes out as the triple-point resistance.
    fx.clear();
    QVERIFY(fx.driver->SetReferenceChannel(
        "ITS90", W4, "-1.2e-4", "2.3e-5", "0", "0", "25.54321", "-1.1e-4", "3.3e-6"));
    // Entries 3 to 6 of nine, counted after the clear above. After the unit, channel-on and type
    // lines come R0, then A to D, then A4 and B4, then the first scaling line. Four wires on 001
    // use the FRTD prefix.
    QCOMPARE(fx.received(9).mid(3, 4),
        QStringList({ "TEMP:FRTD:SPRT:RTPW 25.54321,(@001)",
            "TEMP:FRTD:SPRT:COEF:HIGH -1.2e-4,2.3e-5,0,0,(@001)",
            "TEMP:FRTD:SPRT:COEF:LOW -1.1e-4,3.3e-6,(@001)", "CALC:SCAL:STAT ON,(@001)" }));
    QVERIFY(fx.unit->errors().isEmpty());
}

void Tst1586A::refusedReferenceSetUpFails_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QByteArray>("refused"); // header the unit refuses; empty: none
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("ok");

    // An empty refused header means the unit accepts every line; answers false makes the error
    // query go unanswered.
    QTest::newRow("accepted") << "ITS90" << QByteArray() << true << true;
    QTest::newRow("high-range coefficients refused")
        << "ITS90" << QByteArray("TEMP:FRTD:SPRT:COEF:HIGH") << true << false;
    QTest::newRow("low-range coefficients refused")
        << "ITS90" << QByteArray("TEMP:FRTD:SPRT:COEF:LOW") << true << false;
    QTest::newRow("CVD coefficients refused")
        << "CVD" << QByteArray("TEMP:FRTD:ABC:COEF") << true << false;
    QTest::newRow("error queue not answered") << "ITS90" << QByteArray() << false << false;
}

// The unit answers none of the reference lines: its error queue, asked once after them, tells
// whether input 001 took the probe's coefficients.
void Tst1586A::refusedReferenceSetUpFails()
{
    QFETCH(QString, range);
    QFETCH(QByteArray, refused);
    QFETCH(bool, answers);
    QFETCH(bool, ok);
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), { probe("101", TC, "K", W2) }));
    // The simulator refuses lines with this header, which leaves an error in its queue.
    if (!refused.isEmpty())
        fx.unit->refuseHeader(refused);
    if (!answers) {
        // The reply waits are scaled before the silence, so the unanswered query costs a fiftieth
        // of the real bound.
        fx.scaleReplyWaits();
        fx.instrument->faults().add(sim::FaultRule::exact("SYST:ERR?").then(sim::Fault::silent()));
    }
    // Starts the recording at the reference lines, after the channel set-up has taken effect.
    fx.clear();
    QCOMPARE(fx.driver->SetReferenceChannel(
                 range, W4, "-1.2e-4", "2.3e-5", "0", "0", "25.54321", "-1.1e-4", "3.3e-6"),
        ok);
    const QStringList sent = fx.instrument->recorder().texts();
    // Exactly one error query, sent after all reference lines, whether the set-up succeeds or
    // fails.
    QCOMPARE(sent.count(QStringLiteral("SYST:ERR?")), 1);
    QCOMPARE(sent.last(), QStringLiteral("SYST:ERR?"));
    // The simulator holds errors only in the rows with a refused header.
    QCOMPARE(fx.unit->errors().isEmpty(), refused.isEmpty());
}

QTEST_GUILESS_MAIN(Tst1586A)
#include "tst_1586a.moc"
