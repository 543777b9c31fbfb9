/*
 * Checks one data-acquisition driver with Qt Test. Option lists, channel validation and CSV import
 * run on a bare driver. Exchanges run through FlukeDaqFixture, which opens the driver against a
 * simulated unit whose recorder keeps the bytes and command texts it receives. Each slot with a
 * _data twin runs once per row of that table, taking the columns with QFETCH. Fault rules added to
 * the fixture's instrument make the unit stay silent, garble a reply, drop part of a transfer or
 * send a wrong number of values. DriverTiming scales or counts the driver's reply polls, so long
 * waits are checked by count instead of by the clock.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <limits>

#include "Collection2638A.h"
#include "FlukeDaqFixture.h"
#include "SimClock.h"
#include "SimFaults.h"
#include "sim/SimProgram.h"

namespace {

using Channels = QList<Collection::Channel>;

// Both newCollection and the fixture take this text to pick the driver under test.
const QString Model = QStringLiteral("Fluke 2638A");
// Tells the fixture which unit the simulator plays, so replies and accepted commands match this
// model.
constexpr auto SimModel = sim::SimFlukeDaq::Model::Fluke2638A;

// The option words the driver offers for a channel's type; the tests compare the driver's lists
// with these exact texts, so any change of wording in the driver must be made here too.
const QString TC = QStringLiteral("热电偶");
const QString THERMISTOR = QStringLiteral("热敏电阻");
const QString PRT = QStringLiteral("铂电阻");
const QString DCV = QStringLiteral("直流电压");
const QString ACV = QStringLiteral("交流电压");
const QString RES = QStringLiteral("电阻");
const QString FREQ = QStringLiteral("频率");
const QString DCI = QStringLiteral("直流电流");
const QString ACI = QStringLiteral("交流电流");
// Wiring words: GetWireList offers W3 only for PRT, and CheckChannel refuses W3 on inputs 11 to 20
// of a slot.
const QString W2 = QStringLiteral("二线制");
const QString W3 = QStringLiteral("三线制");
const QString W4 = QStringLiteral("四线制");
// Unit symbols; a set-up may not mix C and F, and it may carry at most two distinct units.
const QString C = QStringLiteral("℃");
const QString F = QStringLiteral("℉");
// Junction modes: FIXED carries a temperature text sent as the fixed junction value, EXTERNAL a
// ten-field probe description such as JunctionProbe.
const QString FIXED = QStringLiteral("固定冷端");
const QString EXTERNAL = QStringLiteral("外部补偿");

// A two-wire thermocouple channel with letter K unless one is given; most tests use it as the
// channel that is known to pass.
Collection::Channel thermocouple(const QString &number, const QString &letter = QStringLiteral("K"))
{
    return flukeChannel(number, TC, letter, W2);
}

// A platinum channel whose R0 goes in R0_C4; setChannelCommands shows that text sent as the RZER
// value.
Collection::Channel prt(
    const QString &number, const QString &range, const QString &wire, const QString &r0)
{
    Collection::Channel c = flukeChannel(number, PRT, range, wire);
    c.R0_C4 = r0;
    return c;
}

// The description of a junction probe on "101": a two-wire PT385 with R0 100.
const QString JunctionProbe = QStringLiteral("铂电阻,PT385,二线制,,,,,100,,");

} // namespace

// Without this registration QTest::addColumn<Channels> does not compile.
Q_DECLARE_METATYPE(Channels)

// The 2638A driver: option lists and validation, and every exchange against the simulated unit.
class Tst2638A : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in declaration order, each with a fresh fixture or driver made inside
    // it.
    void factoryMakesThisDriver();
    void channelList_data();
    void channelList();
    void optionLists();
    void checkChannel_data();
    void checkChannel();
    void identification_data();
    void identification();
    void clockAndLogging();
    void singleChannelExample();
    void refusedSetUpFails_data();
    void refusedSetUpFails();
    void setChannelCommands_data();
    void setChannelCommands();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void referenceInput();
    void readings_data();
    void readings();
    void failedReadingClearsTheReference();
    void junctionFollowsTheLatestSetUp();
    void readingWaitsToTheSilenceBound_data();
    void readingWaitsToTheSilenceBound();
    void lateReplyIsTaken();
    void requestThenReceive();
    void fullSetUpArrivesWhenCloseFollows();
    void loggingDownloadAndImport();
    void droppedDownloadIsNotWhole();
    void csvHeading_data();
    void csvHeading();
    void csvMatching_data();
    void csvMatching();
    void csvStepOffTheGrid_data();
    void csvStepOffTheGrid();
    void commandLineUnit();
};

// newCollection picks the class by model text; a new driver starts with no open link.
void Tst2638A::factoryMakesThisDriver()
{
    std::unique_ptr<Collection> driver(newCollection(Model));
    QVERIFY(qobject_cast<Collection2638A *>(driver.get()));
    QVERIFY(!driver->IsOpen());
}

// Per-slot count is the smallest of 10, 20 and 22 whose total over the fitted slots reaches the
// asked count, else 22. With three slots, 31 needs more than 3 × 10 = 30 and so gets 20; 61 needs
// more than 60 and gets 22. Modules is a comma list of fitted flags per slot: "1,0,1" fits slots 1
// and 3, and ",1" leaves slot 1 unfitted and slot 2 fitted. Max is 22 per fitted slot.
void Tst2638A::channelList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("modules");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<int>("max");

    QTest::newRow("no count, no modules: all three slots")
        << 0 << QString() << flukeNumbers({ 1, 2, 3 }, 22) << 66;
    QTest::newRow("10 on three slots") << 10 << QString() << flukeNumbers({ 1, 2, 3 }, 10) << 66;
    QTest::newRow("31 on three slots") << 31 << QString() << flukeNumbers({ 1, 2, 3 }, 20) << 66;
    QTest::newRow("61 on three slots") << 61 << QString() << flukeNumbers({ 1, 2, 3 }, 22) << 66;
    QTest::newRow("67 is more than fits") << 67 << QString() << flukeNumbers({ 1, 2, 3 }, 22) << 66;
    QTest::newRow("20 on slots 1 and 3") << 20 << "1,0,1" << flukeNumbers({ 1, 3 }, 10) << 44;
    QTest::newRow("21 on slots 1 and 3") << 21 << "1,0,1" << flukeNumbers({ 1, 3 }, 20) << 44;
    QTest::newRow("41 on slots 1 and 3") << 41 << "1,0,1" << flukeNumbers({ 1, 3 }, 22) << 44;
    QTest::newRow("slots 2 and 3") << 5 << "0,1,1" << flukeNumbers({ 2, 3 }, 10) << 44;
    QTest::newRow("empty parts are kept") << 1 << ",1" << flukeNumbers({ 2 }, 10) << 22;
    QTest::newRow("no module fitted") << 5 << "0,0,0" << QStringList() << 0;
}

// Both queries read the same module text, so a fitted-slot rule change shows in both columns.
void Tst2638A::channelList()
{
    QFETCH(int, count);
    QFETCH(QString, modules);
    QFETCH(QStringList, numbers);
    QFETCH(int, max);
    Collection2638A driver;
    QCOMPARE(driver.GetChannelList(count, modules), numbers);
    QCOMPARE(driver.GetChannelMax(modules), max);
}

// Inputs ending in 21 or 22 of any slot offer only the two voltage types; every other number,
// including 1 and 120, gets all nine types in this order.
void Tst2638A::optionLists()
{
    Collection2638A driver;
    const QStringList nine { TC, THERMISTOR, PRT, DCV, ACV, RES, FREQ, DCI, ACI };
    for (int number : { 121, 122, 221, 222, 321, 322 })
        QCOMPARE(driver.GetTypeList(number), QStringList({ DCV, ACV }));
    for (int number : { 1, 101, 120, 123, 301 })
        QCOMPARE(driver.GetTypeList(number), nine);

    QCOMPARE(driver.GetWireList(PRT), QStringList({ W2, W3, W4 }));
    QCOMPARE(driver.GetWireList(THERMISTOR), QStringList({ W2, W4 }));
    QCOMPARE(driver.GetWireList(RES), QStringList({ W2, W4 }));
    for (const QString &type : { TC, DCV, ACV })
        QCOMPARE(driver.GetWireList(type), QStringList({ W2 }));
    for (const QString &type : { FREQ, DCI, ACI, QStringLiteral("other") })
        QVERIFY(driver.GetWireList(type).isEmpty());

    // Only the size of the thermocouple letter and unit lists is fixed here, not their words.
    QCOMPARE(driver.GetRangeList(TC).size(), 15);
    QCOMPARE(driver.GetRangeList(PRT), QStringList({ "PT385", "PT392" }));
    QCOMPARE(driver.GetRangeList(THERMISTOR),
        QStringList({ QStringLiteral("2.252kΩ"), QStringLiteral("5kΩ"), QStringLiteral("10kΩ") }));
    QCOMPARE(driver.GetRangeList(DCI), driver.GetRangeList(ACI));
    QVERIFY(driver.GetRangeList(DCI).contains(QStringLiteral("100μA")));
    for (const QString &type : { ACV, FREQ, QStringLiteral("other") })
        QVERIFY(driver.GetRangeList(type).isEmpty());

    // Seven coefficient flags; the two platinum curves use only the fifth (R0), and any other
    // range text, even an empty one, uses none.
    const QList<bool> r0Only { false, false, false, false, true, false, false };
    const QList<bool> none { false, false, false, false, false, false, false };
    QCOMPARE(driver.GetCoefficientMask("PT385"), r0Only);
    QCOMPARE(driver.GetCoefficientMask("PT392"), r0Only);
    for (const char *range : { "CVD", "ITS90", "S", "K", "" })
        QCOMPARE(driver.GetCoefficientMask(range), none);

    QCOMPARE(driver.GetUnitList(TC).size(), 14);
    QCOMPARE(driver.GetRateList(), QStringList({ "快速", "中速", "慢速" }));
    QCOMPARE(driver.GetCompensationList(), QStringList({ "内部补偿", "外部补偿", "固定冷端" }));
    QCOMPARE(driver.GetCommunicationList(), QStringList({ "串口", "网络" }));
}

// Each row's message is the first rule the list breaks, word for word. Four wires on input NN hold
// NN+10 too, so 101 on four wires blocks 111 but leaves 112 free; three wires on 110 block 120.
void Tst2638A::checkChannel_data()
{
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<QString>("error");

    const Collection::Channel ok101 = prt("101", "PT385", W2, "100");
    QTest::newRow("valid") << Channels { ok101, thermocouple("102"),
        flukeChannel("121", DCV, "Auto", W2, C) }
                           << QString();
    QTest::newRow("empty") << Channels {} << "通道未设置！";
    QTest::newRow("type not on input 22")
        << Channels { ok101, prt("122", "PT385", W2, "100") } << "通道122类型错误！";
    QTest::newRow("range not in the list")
        << Channels { thermocouple("103", "X") } << "通道103功能错误！";
    QTest::newRow("other model's curve")
        << Channels { prt("104", "ITS90", W4, "25.5") } << "通道104功能错误！";
    QTest::newRow("other model's letter")
        << Channels { thermocouple("104", "POLY") } << "通道104功能错误！";
    QTest::newRow("AC voltage has no range")
        << Channels { flukeChannel("105", ACV, "Auto", W2) } << "通道105功能错误！";
    QTest::newRow("frequency has no range")
        << Channels { flukeChannel("105", FREQ, "", W2) } << "通道105功能错误！";
    QTest::newRow("current has no wiring")
        << Channels { flukeChannel("106", DCI, "Auto", W2) } << "通道106接线线制错误！";
    QTest::newRow("wiring not offered")
        << Channels { prt("107", "PT385", "五线制", "100") } << "通道107接线线制错误！";
    QTest::newRow("four wires occupy NN+10")
        << Channels { prt("101", "PT385", W4, "100"), thermocouple("111") } << "111已被占用！";
    QTest::newRow("three wires on 110 occupy 120") << Channels { prt("110", "PT385", W3, "100"),
        flukeChannel("120", DCV, "1V", W2, "V") } << "120已被占用！";
    QTest::newRow("four wires alone are fine")
        << Channels { prt("101", "PT385", W4, "100"), thermocouple("112") } << QString();
    QTest::newRow("inputs 11 to 20 take two wires only")
        << Channels { prt("112", "PT392", W3, "100") } << "112不能被设置为:三线制";
    QTest::newRow("three units") << Channels { thermocouple("101"),
        flukeChannel("102", DCV, "Auto", W2, "%RH"), flukeChannel("103", DCV, "Auto", W2, "V") }
                                 << "通道单位不许超过2个！";
    QTest::newRow("two temperature units")
        << Channels { thermocouple("101"), flukeChannel("102", TC, "T", W2, F) }
        << "不能同时设置两个温度单位！";
}

// On success the driver leaves message as it was, so the untouched marker must survive; on failure
// it must equal the expected text.
void Tst2638A::checkChannel()
{
    QFETCH(Channels, channels);
    QFETCH(QString, error);
    Collection2638A driver;
    QString message = QStringLiteral("untouched");
    QCOMPARE(driver.CheckChannel(channels, message), error.isEmpty());
    QCOMPARE(message, error.isEmpty() ? QStringLiteral("untouched") : error);
}

// Identity must name this model in upper case; the other model, a lower-case reply and another
// maker are refused.
void Tst2638A::identification_data()
{
    QTest::addColumn<QByteArray>("identity");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("2638A") << QByteArray("FLUKE,2638A,9876543,1.20") << true;
    QTest::newRow("1586A") << QByteArray("FLUKE,1586A,1234567,2.10") << false;
    QTest::newRow("lower case") << QByteArray("fluke,2638a,9876543,1.20") << false;
    QTest::newRow("other maker") << QByteArray("KEYSIGHT,34970A,1,1") << false;
}

// The driver sends the identity query alone, with a CR LF end, and nothing else before answering.
void Tst2638A::identification()
{
    QFETCH(QByteArray, identity);
    QFETCH(bool, accepted);
    FlukeDaqFixture fx(Model, SimModel);
    fx.unit->setIdentity(identity);
    QVERIFY(fx.open());
    QString sn;
    QCOMPARE(fx.driver->ReadSerialNumber(sn), accepted);
    // The whole line, also when refused: the connection test shows it.
    QCOMPARE(sn, QString::fromLatin1(identity));
    QCOMPARE(fx.instrument->recorder().receivedBytes(), QByteArray("*IDN?\r\n"));
}

// Date and time go as two lines with two-digit fields: 14:05:09 becomes "SYST:TIME 14,05,09". The
// Pty link carries them over a pseudo-terminal.
void Tst2638A::clockAndLogging()
{
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open(sim::Link::Pty));
    QVERIFY(fx.driver->SetDateTime(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9))));
    QVERIFY(fx.driver->SetLogging(true));
    QVERIFY(fx.driver->SetLogging(false));
    QCOMPARE(fx.received(4),
        QStringList({ "SYST:DATE 2025,03,07", "SYST:TIME 14,05,09", "DATA:LOG:AUTO ON",
            "DATA:LOG:AUTO OFF" }));
    QCOMPARE(fx.instrument->recorder().receivedBytes(),
        QByteArray("SYST:DATE 2025,03,07\r\nSYST:TIME 14,05,09\r\n"
                   "DATA:LOG:AUTO ON\r\nDATA:LOG:AUTO OFF\r\n"));
    QCOMPARE(fx.unit->unitTime().date(), QDate(2025, 3, 7));
    QVERIFY(fx.unit->errors().isEmpty());

    // A closed link sends nothing and says so.
    QVERIFY(fx.close());
    // After close both calls return false instead of queuing anything.
    QVERIFY(!fx.driver->SetDateTime(QDateTime::currentDateTime()));
    QVERIFY(!fx.driver->SetLogging(true));
}

// The full byte stream of a one-channel set-up: reset, clear, rate, the temperature unit, six
// lines for channel 101 and one error query, eleven lines in all. fx.received(11) is called for
// its effect here; only the recorder's bytes are compared.
void Tst2638A::singleChannelExample()
{
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open(sim::Link::Pty));
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), { thermocouple("101") }));
    fx.received(11);
    QCOMPARE(fx.instrument->recorder().receivedBytes(),
        QByteArray("*RST\r\n"
                   "*CLS\r\n"
                   "RATE FAST\r\n"
                   "UNIT:TEMP C\r\n"
                   "ROUT:CHAN:STAT ON,(@101)\r\n"
                   "TEMP:TC:TYPE K,(@101)\r\n"
                   "TEMP:TC:RJUN:TYPE INT,(@101)\r\n"
                   "CALC:SCAL:STAT ON,(@101)\r\n"
                   "CALC:SCAL:GAIN 1,(@101)\r\n"
                   "CALC:SCAL:OFFS 0,(@101)\r\n"
                   "SYST:ERR?\r\n"));
    QVERIFY(fx.unit->errors().isEmpty());
    // The simulated unit's own state confirms the lines were taken, not just written.
    QCOMPARE(fx.unit->scanList(), QStringList { "101" });
    QCOMPARE(fx.unit->channel("101").settings.value("TEMP:TC:TYPE"), QByteArray("K"));
}

// Each row gives the expected texts without the trailing error query, which the test adds.
void Tst2638A::setChannelCommands_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<QStringList>("lines");

    const QStringList scale { "CALC:SCAL:STAT ON,", "CALC:SCAL:GAIN 1,", "CALC:SCAL:OFFS 0," };
    // Builds one channel's lines: an optional unit line, the enable line, the channel's own lines,
    // then the three scale lines, each ended by "(@" plus the number. Voltage, current, resistance
    // and frequency rows pass an empty unit line.
    const auto expect
        = [&scale](const QString &number, const QString &unitLine, const QStringList &own) {
              QStringList lines;
              if (!unitLine.isEmpty())
                  lines << unitLine;
              for (const QString &fragment : QStringList { "ROUT:CHAN:STAT ON," } + own + scale)
                  lines << fragment + "(@" + number + ")";
              return lines;
          };

    // "中速" maps to RATE MED; a fixed junction adds the FIX type and the value, here 25.
    QTest::newRow("fixed junction")
        << "中速" << Channels { flukeChannel("103", TC, "J", W2, C, FIXED, "25") }
        << QStringList { "*RST", "*CLS", "RATE MED" }
            + expect("103", "UNIT:TEMP C",
                { "TEMP:TC:TYPE J,", "TEMP:TC:RJUN:TYPE FIX,", "TEMP:TC:RJUN 25," });
    // On 001 the thermocouple gets no junction lines at all, even with a fixed junction given;
    // "慢速" maps to RATE SLOW and F to UNIT:TEMP F.
    QTest::newRow("thermocouple on the reference input has no junction")
        << "慢速" << Channels { flukeChannel("001", TC, "T", W2, F, FIXED, "25") }
        << QStringList { "*RST", "*CLS", "RATE SLOW" }
            + expect("001", "UNIT:TEMP F", { "TEMP:TC:TYPE T," });
    // Three wires send TRTD and PT392 sends A392; the R0 text passes through unchanged as 100.02.
    QTest::newRow("platinum, three wires, Fahrenheit")
        << "快速" << Channels { [] {
               auto c = prt("102", "PT392", W3, "100.02");
               c.unit = F;
               return c;
           }() }
        << QStringList { "*RST", "*CLS", "RATE FAST" }
            + expect(
                "102", "UNIT:TEMP F", { "TEMP:TRTD:TYPE A392,", "TEMP:TRTD:A392:RZER 100.02," });
    // Two wires send RTD and four send FRTD, with R0 texts kept as given, 99.5 and 1000.
    QTest::newRow("platinum, two and four wires")
        << "快速" << Channels { prt("102", "PT385", W2, "99.5"), prt("103", "PT385", W4, "1000") }
        << QStringList { "*RST", "*CLS", "RATE FAST" }
            + expect("102", "UNIT:TEMP C", { "TEMP:RTD:TYPE A385,", "TEMP:RTD:A385:RZER 99.5," })
            + expect("103", "UNIT:TEMP C", { "TEMP:FRTD:TYPE A385,", "TEMP:FRTD:A385:RZER 1000," });
    // Thermistor command head follows the wiring (THER for two, FTH for four); 2.252kΩ maps to
    // R2K2, 5kΩ to R5K, 10kΩ to R10K.
    QTest::newRow("thermistors")
        << "快速"
        << Channels { flukeChannel("104", THERMISTOR, QStringLiteral("2.252kΩ"), W2),
               flukeChannel("105", THERMISTOR, QStringLiteral("5kΩ"), W4),
               flukeChannel("106", THERMISTOR, QStringLiteral("10kΩ"), W2) }
        << QStringList { "*RST", "*CLS", "RATE FAST" }
            + expect("104", "UNIT:TEMP C", { "TEMP:THER:TYPE R2K2," })
            + expect("105", "UNIT:TEMP C", { "TEMP:FTH:TYPE R5K," })
            + expect("106", "UNIT:TEMP C", { "TEMP:THER:TYPE R10K," });
    // Ranges are sent in volts: 100mV becomes 0.1; Auto sends RANG:AUTO ON; AC on input 21 uses
    // VOLT:AC.
    QTest::newRow("voltages") << "快速"
                              << Channels { flukeChannel("107", DCV, "100mV", W2, "mV"),
                                     flukeChannel("108", DCV, "Auto", W2, "V"),
                                     flukeChannel("121", ACV, "10V", W2, "V"),
                                     flukeChannel("222", DCV, "150V", W2, "V") }
                              << QStringList { "*RST", "*CLS", "RATE FAST" }
            + expect("107", {}, { "VOLT:RANG 0.1," }) + expect("108", {}, { "VOLT:RANG:AUTO ON," })
            + expect("121", {}, { "VOLT:AC:RANG 10," }) + expect("222", {}, { "VOLT:RANG 150," });
    // Current ranges are sent in amps with two-digit exponents: 100μA becomes 1e-04 and 100mA
    // 1e-01.
    QTest::newRow("currents") << "快速"
                              << Channels { flukeChannel(
                                                "109", DCI, QStringLiteral("100μA"), W2, "V"),
                                     flukeChannel("110", ACI, "Auto", W2, "V"),
                                     flukeChannel("111", DCI, "100mA", W2, "V") }
                              << QStringList { "*RST", "*CLS", "RATE FAST" }
            + expect("109", {}, { "CURR:RANG 1e-04," })
            + expect("110", {}, { "CURR:AC:RANG:AUTO ON," })
            + expect("111", {}, { "CURR:RANG 1e-01," });
    // Two wires send RES, four send FRES; 100Ω becomes 1e+02 and 1MΩ 1e+06.
    QTest::newRow("resistance")
        << "快速"
        << Channels { flukeChannel("112", RES, QStringLiteral("100Ω"), W2, QStringLiteral("Ω")),
               flukeChannel("201", RES, QStringLiteral("1MΩ"), W4, QStringLiteral("kΩ")),
               flukeChannel("202", RES, "Auto", W4, QStringLiteral("kΩ")) }
        << QStringList { "*RST", "*CLS", "RATE FAST" } + expect("112", {}, { "RES:RANG 1e+02," })
            + expect("201", {}, { "FRES:RANG 1e+06," })
            + expect("202", {}, { "FRES:RANG:AUTO ON," });
    // The frequency line has no value, so the list follows CONF:FREQ directly with no blank or
    // comma.
    QTest::newRow("frequency joins its list without a blank")
        << "快速" << Channels { flukeChannel("301", FREQ, "", W2, "V") }
        << QStringList { "*RST", "*CLS", "RATE FAST" } + expect("301", {}, { "CONF:FREQ" });
    // Gain and offset are written with six significant digits: -0.0001234567 becomes -0.000123457.
    // The list is spelt out because expect only writes gain 1 and offset 0.
    QTest::newRow("scaling with six digits")
        << "慢速" << Channels { [] {
               auto c = flukeChannel("302", DCV, "1V", W2, "V");
               c.MX_B_M = 2.5f;
               c.MX_B_B = -0.0001234567f;
               return c;
           }() }
        << QStringList { "*RST", "*CLS", "RATE SLOW", "ROUT:CHAN:STAT ON,(@302)",
               "VOLT:RANG 1,(@302)", "CALC:SCAL:STAT ON,(@302)", "CALC:SCAL:GAIN 2.5,(@302)",
               "CALC:SCAL:OFFS -0.000123457,(@302)" };
    // An external junction configures the probe on 101 first, from the description's curve, wiring
    // and R0 field; the probe is set up once even though two channels name it.
    QTest::newRow("external junction probe first")
        << "快速"
        << Channels { flukeChannel("102", TC, "K", W2, C, EXTERNAL, JunctionProbe),
               flukeChannel("103", TC, "E", W2, C, EXTERNAL, JunctionProbe) }
        << QStringList { "*RST", "*CLS", "RATE FAST" }
            + expect("101", "UNIT:TEMP C", { "TEMP:RTD:TYPE A385,", "TEMP:RTD:A385:RZER 100," })
            + expect("102", "UNIT:TEMP C", { "TEMP:TC:TYPE K,", "TEMP:TC:RJUN:TYPE EXT," })
            + expect("103", "UNIT:TEMP C", { "TEMP:TC:TYPE E,", "TEMP:TC:RJUN:TYPE EXT," });
}

// The same table drives a unit that accepts or records each line, so the recorder and the unit's
// error list are both checked.
void Tst2638A::setChannelCommands()
{
    QFETCH(QString, rate);
    QFETCH(Channels, channels);
    QFETCH(QStringList, lines);
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(rate, channels));
    // The set-up ends with one look at the error queue.
    lines.append(QStringLiteral("SYST:ERR?"));
    QCOMPARE(fx.received(lines.size()), lines);
    // Every line that names a channel list must end with its closing bracket and CR LF.
    for (const sim::Recorder::Entry &entry : fx.instrument->recorder().commands())
        QVERIFY(entry.bytes.endsWith(")\r\n") || !entry.bytes.contains("(@"));
    // The unit took every line but an unknown rate word.
    for (const QByteArray &refused : fx.unit->errors())
        QCOMPARE(refused, QByteArray("RATE "));
}

// Each row holds a text that would otherwise be written inside a command, or a value the unit
// cannot take: commas, lists, a line break, a non-number or non-finite R0, a curve, range or
// wiring this model lacks. Most rows put a good channel first, so a refusal must come before any
// line of it is sent.
void Tst2638A::refusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<Channels>("channels");

    const Collection::Channel good = thermocouple("101");
    QTest::newRow("empty list") << Channels {};
    QTest::newRow("letter that is no list word")
        << Channels { good, thermocouple("102", "K,(@101)") };
    QTest::newRow("other model's letter") << Channels { good, thermocouple("102", "POLY") };
    QTest::newRow("R0 not a number") << Channels { good, prt("102", "PT385", W4, "abc") };
    QTest::newRow("R0 with a list in it")
        << Channels { good, prt("102", "PT385", W4, "100,(@101)") };
    QTest::newRow("R0 empty") << Channels { good, prt("102", "PT385", W4, "") };
    QTest::newRow("R0 not finite") << Channels { good, prt("102", "PT385", W4, "inf") };
    QTest::newRow("junction value not a number")
        << Channels { good, flukeChannel("102", TC, "K", W2, C, FIXED, "25\r\n*RST") };
    QTest::newRow("unknown junction mode")
        << Channels { good, flukeChannel("102", TC, "K", W2, C, "其他", "") };
    // A junction description needs ten fields; nine are refused, as is a probe with an empty R0
    // field.
    QTest::newRow("junction description of nine parts") << Channels { flukeChannel(
        "102", TC, "K", W2, C, EXTERNAL, "铂电阻,PT385,二线制,,,,,100,") };
    QTest::newRow("junction probe without R0")
        << Channels { flukeChannel("102", TC, "K", W2, C, EXTERNAL, "铂电阻,PT385,二线制,,,,,,,") };
    QTest::newRow("unknown channel number") << Channels { good, thermocouple("1O2") };
    QTest::newRow("channel number with a list") << Channels { good, thermocouple("102,103") };
    QTest::newRow("thermistor on three wires")
        << Channels { good, flukeChannel("102", THERMISTOR, "5kΩ", W3) };
    QTest::newRow("other model's thermistor curve")
        << Channels { good, flukeChannel("102", THERMISTOR, "R(T)", W2) };
    QTest::newRow("platinum CVD on this model") << Channels { good, prt("102", "CVD", W4, "100") };
    QTest::newRow("voltage range not in the table")
        << Channels { good, flukeChannel("102", DCV, "7V", W2) };
    QTest::newRow("resistance on three wires")
        << Channels { good, flukeChannel("102", RES, "Auto", W3) };
    QTest::newRow("gain not finite")
        << Channels { good, [] {
                         auto c = thermocouple("102");
                         c.MX_B_M = std::numeric_limits<float>::quiet_NaN();
                         return c;
                     }() };
}

// Because the marker is the first line to arrive, not even the reset went out for a refused list.
void Tst2638A::refusedBeforeAnythingIsSent()
{
    QFETCH(Channels, channels);
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open());
    QVERIFY(!fx.driver->SetChannel(QStringLiteral("快速"), channels));
    // A marker command: everything written before it has arrived.
    QVERIFY(fx.driver->SetLogging(false));
    QCOMPARE(fx.received(1), QStringList { "DATA:LOG:AUTO OFF" });
}

// The channel set-up is eleven lines; the reference adds seven and one error query, 19 in all.
// Four wires send FRTD and the seventh argument, 100.0123, is the R0; the PT385 coefficients given
// are not sent.
void Tst2638A::referenceInput()
{
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), { thermocouple("102") }));
    QVERIFY(fx.driver->SetReferenceChannel(
        "PT385", W4, "0.0039083", "-5.775e-07", "", "", "100.0123", "", ""));
    const QStringList reference { "UNIT:TEMP C", "ROUT:CHAN:STAT ON,(@001)",
        "TEMP:FRTD:TYPE A385,(@001)", "TEMP:FRTD:A385:RZER 100.0123,(@001)",
        "CALC:SCAL:STAT ON,(@001)", "CALC:SCAL:GAIN 1,(@001)", "CALC:SCAL:OFFS 0,(@001)" };
    // The unit's error queue, asked after the reference lines, tells they were all taken.
    QCOMPARE(fx.received(11 + 7 + 1).mid(11), reference + QStringList { "SYST:ERR?" });
    // The unit scans 001 ahead of 102 once the reference channel is on.
    QCOMPARE(fx.unit->scanList(), QStringList({ "001", "102" }));
    QVERIFY(fx.unit->errors().isEmpty());

    // A curve this model has not got, or an R0 that is no number, sends nothing.
    fx.clear();
    // Each of these refusals is checked by the marker below: it must be the only line that
    // arrives.
    QVERIFY(!fx.driver->SetReferenceChannel("ITS90", W4, "1", "1", "1", "1", "25.5", "1", "1"));
    QVERIFY(!fx.driver->SetReferenceChannel("PT385", W4, "", "", "", "", "100 OHM", "", ""));
    QVERIFY(!fx.driver->SetReferenceChannel("PT385", "五线制", "", "", "", "", "100", "", ""));
    QVERIFY(fx.driver->SetLogging(false));
    QCOMPARE(fx.received(1), QStringList { "DATA:LOG:AUTO OFF" });

    // The reference values come off the readings once the mode is on.
    fx.unit->setInput("001", 23.456);
    fx.unit->setInput("102", 30.25);
    QString reference001 = QStringLiteral("stale");
    QStringList values;
    QVERIFY(!fx.driver->ReadValues(values)); // two values where one is configured
    // Once SetReference is on, the first value, from 001, goes to GetReference and only 102's
    // value stays in values, with the unit's text format kept.
    QVERIFY(fx.driver->SetReference());
    QVERIFY(fx.driver->ReadValues(values));
    QCOMPARE(values, QStringList { "+3.025000E+01" });
    QVERIFY(fx.driver->GetReference(reference001));
    QCOMPARE(reference001, QStringLiteral("+2.345600E+01"));
}

// countDelta makes the unit's READ? reply carry that many values more or fewer; overload puts the
// unit's overload text on 103; listedDownwards lists 103 before 102 in the set-up.
void Tst2638A::readings_data()
{
    QTest::addColumn<bool>("reference");
    QTest::addColumn<bool>("junction");
    QTest::addColumn<int>("countDelta");
    QTest::addColumn<bool>("overload");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("referenceValue");
    QTest::addColumn<bool>("listedDownwards");

    // The simulated readings of 102 and 103 below, in the unit's exponent format.
    const QStringList both { "+3.025000E+01", "+3.175000E+01" };
    const QString a = QStringLiteral("+2.345600E+01");
    QTest::newRow("channels only")
        << false << false << 0 << false << true << both << QString() << false;
    QTest::newRow("reference taken off")
        << true << false << 0 << false << true << both << a << false;
    QTest::newRow("junction taken off")
        << false << true << 0 << false << true << both << QString() << false;
    QTest::newRow("reference and junction")
        << true << true << 0 << false << true << both << a << false;
    // Any count mismatch fails the reading, leaves values empty and leaves no reference, with or
    // without the reference and junction.
    QTest::newRow("one value short")
        << true << true << -1 << false << false << QStringList() << QString() << false;
    QTest::newRow("one value too many")
        << true << true << 1 << false << false << QStringList() << QString() << false;
    QTest::newRow("short without reference or junction")
        << false << false << -1 << false << false << QStringList() << QString() << false;
    // The overload text +9.9E+37 is handed on like any value, not refused.
    QTest::newRow("overload passes as a value")
        << true << true << 0 << true << true << QStringList { "+3.025000E+01", "+9.9E+37" } << a
        << false;
    // The configuration lists 103 before 102; the unit still scans 102 first.
    QTest::newRow("channels listed out of scan order")
        << true << true << 0 << false << true
        << QStringList { "+3.175000E+01", "+3.025000E+01" } << a << true;
}

void Tst2638A::readings()
{
    QFETCH(bool, reference);
    QFETCH(bool, junction);
    QFETCH(int, countDelta);
    QFETCH(bool, overload);
    QFETCH(bool, ok);
    QFETCH(QStringList, values);
    QFETCH(QString, referenceValue);
    QFETCH(bool, listedDownwards);

    FlukeDaqFixture fx(Model, SimModel);
    // The unit answers every command here: its replies are waited for at their real bound, which
    // ends as soon as they come. Scaled, the bound is a tenth of a second, which a set-up's reply
    // misses now and then on a busy machine.
    DriverTiming::KeepReal replies { DriverTiming::ReplyPoll };
    // 001 feeds the reference and 101 is where the junction probe is set up; with an external
    // junction, 101's value is taken off like the reference's.
    fx.unit->setInput("001", 23.456);
    fx.unit->setInput("101", 21.5);
    fx.unit->setInput("102", 30.25);
    fx.unit->setInput("103", 31.75);
    fx.unit->setOverload("103", overload);
    QVERIFY(fx.open());
    const QString mode = junction ? EXTERNAL : QStringLiteral("内部补偿");
    QList<Collection::Channel> channels {
        flukeChannel("102", TC, "K", W2, C, mode, JunctionProbe),
        flukeChannel("103", TC, "K", W2, C, mode, JunctionProbe),
    };
    if (listedDownwards)
        std::reverse(channels.begin(), channels.end());
    // SetReference may come before SetReferenceChannel; both orders leave the reference mode on.
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), channels));
    if (reference) {
        QVERIFY(fx.driver->SetReference());
        QVERIFY(fx.driver->SetReferenceChannel("PT385", W4, "", "", "", "", "100", "", ""));
    }
    // The fault is added after the set-up, so only the reading gets a wrong count.
    if (countDelta != 0)
        fx.instrument->faults().add(
            sim::FaultRule::exact("READ?").then(sim::Fault::wrongCount(countDelta)));

    // The "left over" texts show ReadValues and GetReference replace old contents, also on
    // failure; GetReference returns true even when it has no value.
    QStringList got { "left over" };
    QCOMPARE(fx.driver->ReadValues(got), ok);
    QCOMPARE(got, values);
    QString taken = QStringLiteral("left over");
    QVERIFY(fx.driver->GetReference(taken));
    QCOMPARE(taken, referenceValue);
    QVERIFY(fx.unit->errors().isEmpty());
}

// With no input set, the simulated reference channel reads 25, so a first good scan leaves
// +2.500000E+01 to hand out.
void Tst2638A::failedReadingClearsTheReference()
{
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), { thermocouple("102") }));
    QVERIFY(fx.driver->SetReference());
    QVERIFY(fx.driver->SetReferenceChannel("PT392", W3, "", "", "", "", "100", "", ""));
    QStringList values;
    QVERIFY(fx.driver->ReadValues(values));
    QString reference;
    QVERIFY(fx.driver->GetReference(reference));
    QCOMPARE(reference, QStringLiteral("+2.500000E+01"));

    // An earlier scan's reference is never handed out for a scan that failed.
    DriverTiming::Scale fast(0.0);
    fx.instrument->faults().add(sim::FaultRule::exact("READ?").then(sim::Fault::silent()));
    QVERIFY(!fx.driver->ReadValues(values));
    QVERIFY(values.isEmpty());
    QVERIFY(fx.driver->GetReference(reference));
    QVERIFY(reference.isEmpty());
}

// The unit's set-up after a reset is the latest configuration's: a junction probe of an
// earlier one is no longer scanned, and no channel's value is taken for it.
void Tst2638A::junctionFollowsTheLatestSetUp()
{
    FlukeDaqFixture fx(Model, SimModel);
    fx.unit->setInput("102", 30.25);
    fx.unit->setInput("103", 31.75);
    QVERIFY(fx.open());
    const Channels external { flukeChannel("102", TC, "K", W2, C, EXTERNAL, JunctionProbe),
        flukeChannel("103", TC, "K", W2, C, EXTERNAL, JunctionProbe) };
    const QStringList both { "+3.025000E+01", "+3.175000E+01" };
    QStringList values;
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), external));
    QVERIFY(fx.driver->ReadValues(values));
    QCOMPARE(values, both);
    // Internal junctions need no probe, so 101 leaves the unit's scan list and both values are
    // still the channels' own.
    QVERIFY(fx.driver->SetChannel(
        QStringLiteral("快速"), { thermocouple("102"), thermocouple("103") }));
    QVERIFY(fx.driver->ReadValues(values));
    QCOMPARE(values, both);
    QCOMPARE(fx.unit->scanList(), QStringList({ "102", "103" }));
}

// A silent unit's reading is waited for to its silence bound from the request, as the run counts
// it (its scan and 10 s, never before the slot's store bound), the set-up a little sooner, in
// reply waits of at most 5 s.
void Tst2638A::readingWaitsToTheSilenceBound_data()
{
    // beyondScanMs is how far past the scan the driver waits: the run's bound is 10 s, or a tenth
    // of the interval when that is longer (200 s gives 20 s); the set-up's is 500 ms less.
    QTest::addColumn<int>("given"); // 0: no time given, 1: the set-up's, 2: the run's
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("beyondScanMs");
    QTest::newRow("no time given") << 0 << 1 << 10000;
    QTest::newRow("set-up, 10 s") << 1 << 10 << 9500;
    QTest::newRow("run, 10 s") << 2 << 10 << 10000;
    // The store bound (a tenth of the interval past the scan) lies beyond the silence margin.
    QTest::newRow("run, 200 s") << 2 << 200 << 20000;
    QTest::newRow("set-up, 200 s") << 1 << 200 << 19500;
}

// With a zero scale the polls are counted, not slept, so the bound is measured as a number of
// polls.
void Tst2638A::readingWaitsToTheSilenceBound()
{
    QFETCH(int, given);
    QFETCH(int, interval);
    QFETCH(int, beyondScanMs);
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), { thermocouple("101") }));
    const qint64 scanMs = fx.driver->OwnScanMs();
    QVERIFY(scanMs > 0);
    // given 1 passes the set-up's timing and given 2 a run's timing built from the driver's own
    // scan time.
    if (given == 1)
        fx.driver->SetUnitTime(UnitTime::forSetUp(interval));
    else if (given == 2)
        fx.driver->SetUnitTime(UnitTime(scanMs, -1, interval));
    // The silence rule is kept for both reads below.
    fx.instrument->faults().add(
        sim::FaultRule::exact("READ?").then(sim::Fault::silent()).times(-1));
    DriverTiming::Scale fast(0.0);
    // Each reply poll stands for 10 ms, rounded up: with a 1234 ms scan and 10000 ms beyond it,
    // (1234 + 10000 + 9) / 10 gives 1124 polls.
    const int polls = int((scanMs + beyondScanMs + 9) / 10);
    // Polls come in reply waits of TextReplyPolls each, rounded up, and each wait counts one
    // ReadTry.
    const int waits = (polls + DriverTiming::TextReplyPolls - 1) / DriverTiming::TextReplyPolls;
    DriverTiming::resetCounters();
    QStringList values;
    QVERIFY(!fx.driver->ReadValues(values));
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), polls);
    QCOMPARE(DriverTiming::count(Collection2638A::ReadTry), waits);

    DriverTiming::resetCounters();
    // ReceiveValues without a new request waits to the same bound as a full reading.
    QVERIFY(!fx.driver->ReceiveValues(values));
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), polls);
    QCOMPARE(DriverTiming::count(Collection2638A::ReadTry), waits);
}

void Tst2638A::lateReplyIsTaken()
{
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), { thermocouple("101") }));
    // The unit stays silent; its reading leaves once a whole reply wait has passed, well inside
    // the reading's bound (its scan and 10 s).
    fx.scaleReplyWaits();
    fx.instrument->faults().add(sim::FaultRule::exact("READ?").then(sim::Fault::silent()));
    int polls = 0;
    // The reply is sent on the first poll of the second wait, so the driver must keep the first
    // wait's expiry from ending the reading.
    DriverTiming::setObserver([&fx, &polls](const char *what, int) {
        if (qstrcmp(what, DriverTiming::ReplyPoll) == 0
            && ++polls == DriverTiming::TextReplyPolls + 1)
            fx.instrument->send("+2.000000E+01\r\n");
    });
    // The guard removes the observer on any exit, so later tests poll without it.
    const auto removeObserver = qScopeGuard([] { DriverTiming::setObserver({}); });
    DriverTiming::resetCounters();
    QStringList values;
    QVERIFY(fx.driver->ReadValues(values));
    QCOMPARE(values, QStringList { "+2.000000E+01" });
    // Two tries: the first wait ran out and the second took the reply.
    QCOMPARE(DriverTiming::count(Collection2638A::ReadTry), 2);
}

void Tst2638A::requestThenReceive()
{
    FlukeDaqFixture fx(Model, SimModel);
    fx.unit->setInput("101", -5.5);
    QVERIFY(fx.open());
    auto scaled = thermocouple("101");
    scaled.MX_B_M = 2.0f;
    scaled.MX_B_B = 1.0f;
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), { scaled, thermocouple("102") }));
    // RequestValues sends READ? and returns; ReceiveValues then only collects, since READ? stays
    // the last line the unit got.
    QVERIFY(fx.driver->RequestValues());
    QStringList values;
    QVERIFY(fx.driver->ReceiveValues(values));
    // The unit scales: 2 * -5.5 + 1.
    QCOMPARE(values, QStringList({ "-1.000000E+01", "+2.020000E+01" }));
    QCOMPARE(fx.instrument->recorder().texts().last(), QStringLiteral("READ?"));
}

// A full three-module set-up over a line at 9600 baud: seconds on the wire. The set-up ends with
// the unit's error queue, so it returns once the unit has read every line; a last command and
// the close right behind it still reach the unit before the close reports success.
void Tst2638A::fullSetUpArrivesWhenCloseFollows()
{
    // At 9600 baud the whole set-up takes seconds on the wire, which makes the timing check below
    // meaningful.
    FlukeDaqFixture fx(Model, SimModel);
    QVERIFY(fx.open(sim::Link::Pty, QStringLiteral("9600")));
    // The reply wait after the set-up keeps a good part of its real bound on a loaded machine.
    DriverTiming::Scale patient(0.5);
    Channels channels;
    // Inputs 21 and 22 of each slot take only voltages, so six channels get DCV and sixty get a
    // thermocouple.
    for (const QString &number : fx.driver->GetChannelList(66, QString()))
        channels.append(number.endsWith("21") || number.endsWith("22")
                ? flukeChannel(number, DCV, "Auto", W2, "V")
                : thermocouple(number));
    QCOMPARE(channels.size(), 66);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(fx.driver->SetChannel(QStringLiteral("慢速"), channels));
    // Three opening lines, seven per thermocouple (unit, enable, type, junction and three scale
    // lines), five per voltage (enable, range, three scale) and the error query: 3 + 420 + 30 + 1
    // = 454.
    const int setUp = 3 + 60 * 7 + 6 * 5 + 1;
    QCOMPARE(fx.instrument->recorder().commandCount(), setUp);
    // A serial byte takes ten bits on the line, so bytes times 10 000 over 9600 is the least time
    // the set-up could take; 50 ms is slack for timer grain.
    const qint64 wireMs = fx.instrument->recorder().receivedBytes().size() * 10 * 1000 / 9600;
    QVERIFY2(timer.elapsed() >= wireMs - 50, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(fx.unit->scanList().size(), 66);
    QVERIFY(fx.unit->errors().isEmpty());

    QVERIFY(fx.driver->SetLogging(false));
    // One more command than the set-up shows the logging line arrived before Close returned.
    QVERIFY(fx.close());
    // Read by the unit before Close said so.
    QCOMPARE(fx.instrument->recorder().commandCount(), setUp + 1);
    QCOMPARE(fx.instrument->recorder().texts().last(), QStringLiteral("DATA:LOG:AUTO OFF"));
}

void Tst2638A::refusedSetUpFails_data()
{
    QTest::addColumn<QString>("rate");
    // A non-empty queued text replaces the unit's answer to SYST:ERR? through a garbled-reply
    // fault.
    QTest::addColumn<QByteArray>("queued"); // the unit's answer to the set-up's error query
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("ok");

    QTest::newRow("accepted") << QStringLiteral("快速") << QByteArray() << true << true;
    // A rate text the unit does not know (a logger's, in a mixed run) sends no rate line: the
    // unit keeps its rate and the set-up stands.
    QTest::newRow("rate text of a logger") << QStringLiteral("默认") << QByteArray() << true << true;
    // An unknown rate word sends no RATE line and the set-up still succeeds.
    QTest::newRow("unknown rate text") << QStringLiteral("极速") << QByteArray() << true << true;
    QTest::newRow("another error code")
        << QStringLiteral("快速") << QByteArray("-113,\"Undefined header\"") << true << false;
    // Success follows the error code 0, not the wording; -113 fails the set-up and no answer fails
    // it too.
    QTest::newRow("no error in other words")
        << QStringLiteral("快速") << QByteArray("+0,\"NO ERROR\"") << true << true;
    QTest::newRow("no answer") << QStringLiteral("快速") << QByteArray() << false << false;
}

void Tst2638A::refusedSetUpFails()
{
    QFETCH(QString, rate);
    QFETCH(QByteArray, queued);
    QFETCH(bool, answers);
    QFETCH(bool, ok);
    FlukeDaqFixture fx(Model, SimModel);
    // Both fault rules act only on the error query, so the rest of the set-up goes out as usual.
    if (!queued.isEmpty())
        fx.instrument->faults().add(
            sim::FaultRule::exact("SYST:ERR?").then(sim::Fault::garbled(queued + "\r\n")));
    if (!answers) {
        fx.scaleReplyWaits();
        fx.instrument->faults().add(sim::FaultRule::exact("SYST:ERR?").then(sim::Fault::silent()));
    }
    QVERIFY(fx.open());
    QCOMPARE(fx.driver->SetChannel(rate, { thermocouple("101"), thermocouple("102") }), ok);
    // The error query is the last line in every case, also when the set-up fails.
    QCOMPARE(fx.instrument->recorder().texts().last(), QStringLiteral("SYST:ERR?"));
    const bool knownRate = rate == QStringLiteral("快速");
    // Only "快速" sends RATE FAST, and no RATE line of any kind goes out for the other words.
    QCOMPARE(fx.instrument->recorder().texts().contains(QStringLiteral("RATE FAST")), knownRate);
    for (const QString &text : fx.instrument->recorder().texts())
        QVERIFY2(knownRate || !text.startsWith(QLatin1String("RATE")), qPrintable(text));
}

void Tst2638A::loggingDownloadAndImport()
{
    FlukeDaqFixture fx(Model, SimModel);
    // The simulated unit's clock moves only when the test advances it, so logging rows are spaced
    // exactly.
    sim::Clock clock(0.0);
    fx.instrument->setClock(&clock);
    QVERIFY(fx.open());
    const Channels channels { thermocouple("101"), thermocouple("102"), thermocouple("103") };
    const QDateTime start(QDate(2025, 3, 7), QTime(14, 5, 9));
    QVERIFY(fx.driver->SetDateTime(start));
    QVERIFY(fx.driver->SetChannel(QStringLiteral("中速"), channels));
    QVERIFY(fx.driver->SetLogging(true));
    // Date and time, three opening lines, 3 × 7 channel lines, the error query and the logging
    // line: 28; the second call adds the logging-off line.
    fx.received(2 + 3 + 3 * 7 + 1 + 1);
    clock.advance(10000);
    QVERIFY(fx.driver->SetLogging(false));
    fx.received(2 + 3 + 3 * 7 + 1 + 2);

    QStringList names;
    QVERIFY(fx.driver->ReadFileList(names));
    // The recording is named after the start time set on the unit.
    QCOMPARE(names, QStringList { "LOG_20250307_140509" });
    QVERIFY(fx.driver->ReadFile(names.first()));
    QTemporaryDir dir;
    QFile file(dir.filePath("recording.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QString line;
    int lines = 0;
    while (fx.driver->ReadData(line)) {
        file.write(line.toUtf8() + "\n");
        ++lines;
    }
    file.close();
    // The medium rate logs every 2 s, so 0, 2, 4, 6, 8 and 10 s give six rows under the heading.
    QCOMPARE(lines, 1 + 6); // the heading and a row every 2 s over 10 s
    QVERIFY(fx.driver->DownloadSucceeded());

    // The CSV import takes its columns by channel number, so the list may name them in another
    // order than the file.
    QVERIFY(fx.driver->OpenCSV(file.fileName(), { thermocouple("103"), thermocouple("101") }));
    QStringList values;
    // 4.3 s after the start matches the 4 s row, 300 ms off and within the match window.
    QVERIFY(fx.driver->GetCSVData(start.addMSecs(4300), values));
    // Columns in the recording's order, row 3 (two scans after the first).
    QCOMPARE(values, QStringList({ "+2.012000E+01", "+2.032000E+01" }));
    QVERIFY(fx.driver->GetCSVData(start.addSecs(10), values));
    // 12 s is past the last row at 10 s by more than the window, so no row is found.
    QVERIFY(!fx.driver->GetCSVData(start.addSecs(12), values));
    QVERIFY(fx.driver->CloseCSV());
}

void Tst2638A::droppedDownloadIsNotWhole()
{
    FlukeDaqFixture fx(Model, SimModel);
    // A heading and 200 rows for a recording named LOG_A, loaded straight into the simulated unit.
    QList<QByteArray> rows { "Record,Time,CH 101 (C),CH 102 (C),CH 103 (C)" };
    for (int i = 0; i < 200; ++i)
        rows.append(
            QByteArray::number(i + 1) + ",2025-03-07 14:05:09.000,+1.0E+01,+1.0E+01,+1.0E+01");
    fx.unit->addRecording("LOG_A", rows);
    fx.unit->setBurst(1000, 0);
    QVERIFY(fx.open());
    // The fault on the memory-read command cuts the transfer short, so only part of the rows
    // arrive.
    fx.instrument->faults().add(
        sim::FaultRule::prefix("MEM:LOG:READ?").then(sim::Fault::drop(3000)));
    // ReadFile still succeeds; only DownloadSucceeded tells the download was not whole.
    QVERIFY(fx.driver->ReadFile(QStringLiteral("LOG_A")));
    QString line;
    int lines = 0;
    while (fx.driver->ReadData(line))
        ++lines;
    QVERIFY(lines > 0);
    QVERIFY(lines < rows.size());
    QVERIFY(!fx.driver->DownloadSucceeded());
}

void Tst2638A::csvHeading_data()
{
    QTest::addColumn<QByteArray>("heading");
    QTest::addColumn<bool>("ok");

    // A heading needs at least five fields, the first naming Record and the second Time, and a
    // column for each wanted channel; columns of other channels are passed over.
    QTest::newRow("all three found")
        << QByteArray("Record,Time,CH 101 (C),CH 102 (C),CH 103 (C)\n") << true;
    QTest::newRow("other columns are passed over")
        << QByteArray("Record No,Time Stamp,CH 101 (C),CH 104 (V),CH 102 (C),CH 103 (C)\n") << true;
    QTest::newRow("a channel missing")
        << QByteArray("Record,Time,CH 101 (C),CH 102 (C),CH 104 (C)\n") << false;
    // A field under ten characters, here "CH 1", refuses the heading even when every wanted
    // channel is present.
    QTest::newRow("a heading under ten characters")
        << QByteArray("Record,Time,CH 101 (C),CH 102 (C),CH 103 (C),CH 1\n") << false;
    QTest::newRow("fewer than five fields")
        << QByteArray("Record,Time,CH 101 (C),CH 102 (C)\n") << false;
    QTest::newRow("no record field")
        << QByteArray("Row,Time,CH 101 (C),CH 102 (C),CH 103 (C)\n") << false;
    QTest::newRow("no time field")
        << QByteArray("Record,Date,CH 101 (C),CH 102 (C),CH 103 (C)\n") << false;
    QTest::newRow("empty file") << QByteArray() << false;
}

// The heading is written without a line break only in the empty row; every other row ends with a
// newline.
void Tst2638A::csvHeading()
{
    QFETCH(QByteArray, heading);
    QFETCH(bool, ok);
    QTemporaryDir dir;
    QFile file(dir.filePath("r.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(heading);
    file.close();
    Collection2638A driver;
    QCOMPARE(driver.OpenCSV(file.fileName(),
                 { thermocouple("101"), thermocouple("102"), thermocouple("103") }),
        ok);
    // CloseCSV returns true even after a refused open, and a missing file refuses the open.
    QVERIFY(driver.CloseCSV());
    QVERIFY(!driver.OpenCSV(dir.filePath("missing.csv"), { thermocouple("101") }));
}

void Tst2638A::csvMatching_data()
{
    QTest::addColumn<int>("offsetMs");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("values");
    // When rowLater is set, asking for the row's own time next still finds the row.
    QTest::addColumn<bool>("rowLater"); // the row's own time asked for next finds it

    // Rows at 10:00:00.000, 10:00:05.000 and 10:00:10.000; the wanted time is this far off the
    // second one.
    const QStringList second { "+2.150000E+01", "+2.250000E+01" };
    // The window is 1000 ms either side, both ends included.
    QTest::newRow("exact") << 0 << true << second << false;
    QTest::newRow("1000 ms before the row") << -1000 << true << second << false;
    QTest::newRow("1000 ms after the row") << 1000 << true << second << false;
    // A row passed is not seen again.
    QTest::newRow("1001 ms before the row") << -1001 << false << QStringList() << false;
    // A row later than the window waits for a later time.
    QTest::newRow("1001 ms after the row") << 1001 << false << QStringList() << true;
}

void Tst2638A::csvMatching()
{
    QFETCH(int, offsetMs);
    QFETCH(bool, ok);
    QFETCH(QStringList, values);
    QFETCH(bool, rowLater);
    QTemporaryDir dir;
    QFile file(dir.filePath("r.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A voltage column between the two wanted channels shows the import picks columns by number,
    // not position.
    file.write("Record,Time,CH 101 (C),CH 104 (V),CH 102 (C)\r\n"
               "1,2025-03-07 10:00:00.000,+2.050000E+01,+1.000000E+00,+2.050000E+01\r\n"
               "2,2025-03-07 10:00:05.000,+2.150000E+01,+1.000000E+00,+2.250000E+01\r\n"
               "3,2025-03-07 10:00:10.000,+2.350000E+01,+1.000000E+00,+2.450000E+01\r\n");
    file.close();
    Collection2638A driver;
    QVERIFY(driver.OpenCSV(file.fileName(), { thermocouple("101"), thermocouple("102") }));
    const QDateTime row(QDate(2025, 3, 7), QTime(10, 0, 5));
    QStringList got { "left over" };
    // offsetMs is how far the row lies after the wanted time, so the asked time is the row moved
    // back by it.
    QCOMPARE(driver.GetCSVData(row.addMSecs(-offsetMs), got), ok);
    QCOMPARE(got, values);
    // The search only goes forward: a matched row or the rows passed over are not seen again.
    QCOMPARE(driver.GetCSVData(row, got), rowLater);
    QVERIFY(driver.CloseCSV());
}

// The unit as a person without hardware starts it: `mervo_sim --tcp 0 fluke2638a`.
void Tst2638A::commandLineUnit()
{
    // Port 0 lets the system pick a free port, which the program reports on its first output line.
    QProcess process;
    // The --set options put 23.5 on input 101 and the overload reply on 102.
    process.start(QStringLiteral(MERVO_SIM_PROGRAM),
        { "--tcp", "0", "fluke2638a", "--set", "101=23.5", "--set", "overload=102" });
    QVERIFY(process.waitForStarted(10000));
    const QByteArray line = SimProgram::firstLine(process);
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"))
              .match(QString::fromUtf8(line));
    QVERIFY2(match.hasMatch(), line.constData());

    std::unique_ptr<Collection> driver(newCollection(Model));
    // Real waits: a process started beside other tests may answer slowly, and every wait ends
    // at its reply.
    DriverTiming::Scale real(1.0);
    // The network link takes a host and the port read from the program's output.
    QVERIFY(driver->Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), match.captured(1)));
    QString sn;
    QVERIFY(driver->ReadSerialNumber(sn));
    QVERIFY(
        driver->SetChannel(QStringLiteral("快速"), { thermocouple("101"), thermocouple("102") }));
    QStringList values;
    QVERIFY(driver->ReadValues(values));
    // 101 reads its set value; 102 gives the overload text, which passes as a value.
    QCOMPARE(values, QStringList({ "+2.350000E+01", "+9.9E+37" }));
    QVERIFY(driver->Close());
    // terminate asks the simulator to stop; the wait checks it ended within 10 s.
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
}

void Tst2638A::csvStepOffTheGrid_data()
{
    QTest::addColumn<int>("offsetMs");
    QTest::addColumn<bool>("ok");
    QTest::newRow("on the grid") << 0 << true;
    QTest::newRow("1 s late") << 1000 << true;
    QTest::newRow("1 s early") << -1000 << true;
    // Within half the 10 s interval, so nearest its own step, but no clock drifts that far.
    QTest::newRow("3 s late") << 3000 << false;
    QTest::newRow("3 s early") << -3000 << false;
}

// With the import's 10 s interval given, the middle step's own row lies this far off its time:
// taken within the clocks' drift, refused beyond it; the steps around it keep their rows.
void Tst2638A::csvStepOffTheGrid()
{
    QFETCH(int, offsetMs);
    QFETCH(bool, ok);
    QTemporaryDir dir;
    QFile file(dir.filePath("r.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QDateTime start(QDate(2025, 3, 7), QTime(10, 0, 0));
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
    file.write("Record,Time,CH 101 (C),CH 104 (V),CH 102 (C)\r\n");
    // Rows at 0, 10 s plus the offset and 20 s after the start; the value texts come from the row
    // number followed by 50000, so row 2 reads +2.250000E+01 and +3.250000E+01.
    const qint64 rows[] = { 0, 10000 + offsetMs, 20000 };
    for (int i = 0; i < 3; ++i)
        file.write(QStringLiteral("%1,%2,+2.%3E+01,+1.000000E+00,+3.%3E+01\r\n")
                       .arg(QString::number(i + 1), start.addMSecs(rows[i]).toString(format),
                           QString::number(i + 1) + QStringLiteral("50000"))
                       .toUtf8());
    file.close();
    Collection2638A driver;
    QVERIFY(driver.OpenCSV(file.fileName(), { thermocouple("101"), thermocouple("102") }));
    // The step is given in seconds, here the 10 s interval of the import.
    driver.SetCSVStep(10);
    QStringList got;
    // The first step's row is taken even when the middle row sits 3 s early.
    QVERIFY(driver.GetCSVData(start, got));
    QCOMPARE(got, QStringList({ "+2.150000E+01", "+3.150000E+01" }));
    QCOMPARE(driver.GetCSVData(start.addSecs(10), got), ok);
    if (ok)
        QCOMPARE(got, QStringList({ "+2.250000E+01", "+3.250000E+01" }));
    // The last step's row is still found after the middle step was refused.
    QVERIFY(driver.GetCSVData(start.addSecs(20), got));
    QCOMPARE(got, QStringList({ "+2.350000E+01", "+3.350000E+01" }));
    QVERIFY(driver.CloseCSV());
}

// Builds a QCoreApplication without a GUI and runs every slot of Tst2638A. The moc file included
// below is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(Tst2638A)
#include "tst_2638a.moc"
