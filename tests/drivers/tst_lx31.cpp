/*
 * Drives the LX31 logger driver against a simulated logger on a pty or TCP link and checks the
 * frames it sends, the values it returns and its CSV import. Each test starts a Bench with a
 * SimLX31 at an address, opens a CollectionLX31 through it, and usually clears the recorded frames
 * with forget() so that only the frames of the step under test are compared. Waits run through
 * DriverTiming: init() scales them down, some tests shorten or freeze them further, and the tests
 * read back DriverTiming's counters and events. Faults added to the instrument's rule list,
 * matched on a frame's hex prefix, simulate late, split, garbled or wrongly sized replies.
 */
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <memory>

#include "CollectionLX31.h"
#include "DriverTiming.h"
#include "RegisterLoggerBench.h"
#include "SimCodec.h"
#include "SimLX31.h"
#include "support/GiveUpAfter.h"

namespace {

using Bench = bench::Bench<sim::SimLX31>;
// Every expected frame is sealed with its check value in this byte order.
const sim::CrcOrder Low = sim::CrcOrder::LowFirst;

// Builds a channel through bench::channel and then sets the compensation, which bench::channel
// does not take.
Collection::Channel make(const QString &number, const QString &type, const QString &range,
    const QString &wire, const QString &unit, const QString &compensation = QString())
{
    // Number, type, range, wiring and unit are passed in that order; the test rows rely on it.
    Collection::Channel c = bench::channel(number, type, range, wire, unit);
    c.compensation = compensation;
    return c;
}

// The channel most tests use: a type K, two-wire thermocouple in ℃, with internal compensation
// unless another is given.
Collection::Channel thermocouple(const QString &number, const QString &compensation = "内部补偿")
{
    return make(number, "热电偶", "K", "二线制", "℃", compensation);
}

// Thermocouples on the logger's first `count` inputs, 101 upwards.
QList<Collection::Channel> thermocouples(int count)
{
    // For example, count 3 gives inputs 101, 102 and 103, each with internal compensation.
    QList<Collection::Channel> inputs;
    for (int i = 0; i < count; ++i)
        inputs << thermocouple(QString::number(101 + i));
    return inputs;
}

// A four-wire ITS90 resistance channel with six coefficients set. setChannelFrames expects exactly
// these values in the coefficient write, in this order.
Collection::Channel its90(const QString &number)
{
    // The coefficients are kept as text, as a user would type them; the driver has to parse them.
    Collection::Channel c = make(number, "铂电阻", "ITS90", "四线制", "℃");
    c.R0_C4 = "100.0";
    c.A_C0 = "-0.5";
    c.B_C1 = "0.25";
    c.C_C2 = "2";
    c.A4_C5 = "0.125";
    c.B4_C6 = "-4";
    return c;
}

// Float fields as the logger reads them: least significant byte first.
QString floats(const QList<float> &values)
{
    // Each float becomes eight uppercase hex digits. For example, 25.0f is 0x41C80000 and comes
    // out as "0000C841".
    QString text;
    for (float v : values)
        text += QString::fromLatin1(sim::floatLittleEndian(v).toHex().toUpper());
    return text;
}

// The time of a recording line, `seconds` after a fixed base, in the format the CSV lines use.
// Negative offsets give earlier lines.
QString at(int seconds)
{
    return QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0))
        .addSecs(seconds)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Parsed back from the text at() produces, so a request time and a recording line built from the
// same offset compare equal to the second.
QDateTime when(int seconds)
{
    return QDateTime::fromString(at(seconds), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

// Needed so that QFETCH can hold sim::Link; initTestCase registers it too.
Q_DECLARE_METATYPE(sim::Link)

class TestLX31 : public QObject
{
    Q_OBJECT

private slots:
    // Runs once. It registers the link type for the data rows and checks that the temporary
    // directory for the CSV files exists.
    void initTestCase();
    // Runs before each test, so no scale or counter set by one test carries over into the next.
    void init();

    void openProbesAndReopensAtItsAddress_data();
    void openProbesAndReopensAtItsAddress();
    void configurationWord_data();
    void configurationWord();
    void setChannelFrames();
    void fixedJunction_data();
    void fixedJunction();
    void coefficientThatIsNotANumberFails_data();
    void coefficientThatIsNotANumberFails();
    void standardAcknowledgementsAreRefused_data();
    void standardAcknowledgementsAreRefused();
    void scaling_data();
    void scaling();
    void readValuesInListOrder();
    void readingsThatAreNotNumbers();
    void gainsThatAreNotFinite_data();
    void gainsThatAreNotFinite();
    void gainThatLeavesTheScalingAlone_data();
    void gainThatLeavesTheScalingAlone();
    void scanSlowerThanOneWait();
    void replyStraddlingAWait();
    void readValuesGivesUp();
    void requestThenReceiveOnTwoLoggers();
    void receiveValuesTakesTheFirstReply();
    void scanReplyLongerThanTheInputs();
    void refusedFrameLeavesTheLinkOutOfStep();
    void readingStillMeasuredIsNotTheNextAnswer();
    void answerAfterAnUnansweredTriggerLeavesTheLinkOutOfStep();
    void checkChannel_data();
    void checkChannel();
    void optionLists();
    void csvCursor_data();
    void csvCursor();
    void csvValuesThatAreNotNumbers_data();
    void csvValuesThatAreNotNumbers();
    void csvCellsInSinglePrecision_data();
    void csvCellsInSinglePrecision();
    void csvOpen_data();
    void csvOpen();

private:
    // Opens and closes keep their real bound (they end as soon as the link is ready), so a busy
    // machine cannot make them miss; every other wait stays scaled.
    DriverTiming::KeepReal linkWaits;
    // Holds the CSV files the csv tests write. It is created once per run and removed with the
    // test object.
    QTemporaryDir dir;
};

void TestLX31::initTestCase()
{
    // Registered at run time as well as declared, so that the data rows can carry the link type.
    qRegisterMetaType<sim::Link>();
    QVERIFY(dir.isValid());
}

// Waits are shortened, not removed: the open and close waits must still outlast a busy machine.
constexpr double TestScale = 0.2;

void TestLX31::init()
{
    // Every test starts at this scale. Tests that need other timing set a scoped
    // DriverTiming::Scale on top of it.
    DriverTiming::setScale(TestScale);
    DriverTiming::resetCounters();
}

// Covers two addresses on the pty link and the same address on TCP, so that the address and the
// transport are each varied once.
void TestLX31::openProbesAndReopensAtItsAddress_data()
{
    QTest::addColumn<sim::Link>("link");
    QTest::addColumn<int>("address");
    QTest::newRow("pty, address 01") << sim::Link::Pty << 0x01;
    QTest::newRow("pty, address 05") << sim::Link::Pty << 0x05;
    QTest::newRow("tcp, address 05") << sim::Link::Tcp << 0x05;
}

void TestLX31::openProbesAndReopensAtItsAddress()
{
    QFETCH(sim::Link, link);
    QFETCH(int, address);
    // Keeps the TCP row on the loopback interface.
    bench::LoopbackOnly loopback;
    Bench bench;
    QVERIFY(bench.start(quint8(address), link));
    bench.logger->setSerialNumber("LX31-77");
    CollectionLX31 driver;
    QStringList values;
    // Before any open the driver has no address, so requesting values has to fail without sending
    // anything.
    QVERIFY(!driver.RequestValues()); // no address yet: nothing to send

    // Two rounds check that a reopen after Close() probes again and finds the logger at the same
    // address, rather than keeping anything left over from the first open.
    for (int round = 0; round < 2; ++round) {
        // Clears the recorded frames so that each round's frames are compared on their own.
        bench.forget();
        QVERIFY(bench.open(driver));
        QString sn;
        QVERIFY(driver.ReadSerialNumber(sn));
        QCOMPARE(sn, QString("LX31-77"));
        // The address as two uppercase hex digits. For example, 5 becomes "05", the head of the
        // serial-number read.
        const QString prefix = QString("%1").arg(address, 2, 16, QChar('0')).toUpper();
        // The first frame is the same literal for every address. The second is addressed to the
        // logger's own address, with its check value appended low byte first.
        QCOMPARE(bench.frames(),
            QStringList({ "010300010001D5CA", bench::sealed(prefix + "0310000005", Low) }));
        QVERIFY(driver.Close());
        QVERIFY(!driver.IsOpen());
    }
}

// Each row pairs a channel with the configuration word the driver has to compute. A word of -1
// means the driver has to refuse the channel.
void TestLX31::configurationWord_data()
{
    QTest::addColumn<Collection::Channel>("channel");
    QTest::addColumn<int>("word"); // -1: refused

    QTest::newRow("K, ℃, internal junction") << thermocouple("101") << 0xA700;
    QTest::newRow("K, ℃, fixed junction") << thermocouple("101", "固定冷端") << 0xA740;
    QTest::newRow("K, mV") << make("101", "热电偶", "K", "二线制", "mV", "内部补偿") << 0xA780;
    QTest::newRow("Pt-Pd") << make("101", "热电偶", "Pt-Pd", "二线制", "℃", "内部补偿") << 0xAF00;
    QTest::newRow("ITS90 four-wire") << its90("103") << 0x8B20;
    QTest::newRow("PT100-385 three-wire Ω")
        << make("101", "铂电阻", "PT100-385", "三线制", "Ω") << 0x8290;
    QTest::newRow("R(T) thermistor") << make("101", "热敏电阻", "R(T)", "二线制", "℃") << 0x930F;
    QTest::newRow("10kΩ thermistor four-wire kΩ")
        << make("101", "热敏电阻", "10kΩ", "四线制", "kΩ") << 0x92AF;
    QTest::newRow("current 100mA-24V")
        << make("125", "直流电流", "100mA-24V", "二线制", "mA") << 0x1041;
    QTest::newRow("current 100mA") << make("125", "直流电流", "100mA", "二线制", "mA") << 0x1001;
    QTest::newRow("current Auto") << make("126", "直流电流", "Auto", "二线制", "A") << 0x100F;
    QTest::newRow("voltage 100mV") << make("101", "直流电压", "100mV", "二线制", "mV") << 0x0003;
    QTest::newRow("resistance 1kΩ four-wire")
        << make("101", "电阻", "1kΩ", "四线制", "Ω") << 0x2023;
    QTest::newRow("frequency") << make("101", "频率", "Auto", "二线制", "℃") << 0x300F;
    // Range "L" is refused here even though it is a thermocouple range.
    QTest::newRow("thermocouple type of the other logger")
        << make("101", "热电偶", "L", "二线制", "℃", "内部补偿") << -1;
    // Only internal and fixed junctions give a word, 0xA700 and 0xA740; external compensation is
    // refused.
    QTest::newRow("external junction") << thermocouple("101", "外部补偿") << -1;
    // Thermistors accept two-wire and four-wire wiring only, matching GetWireList in optionLists.
    QTest::newRow("three-wire thermistor") << make("101", "热敏电阻", "5kΩ", "三线制", "℃") << -1;
    QTest::newRow("unknown voltage range") << make("101", "直流电压", "5V", "二线制", "V") << -1;
    QTest::newRow("unknown type") << make("101", "湿度", "Auto", "二线制", "%RH") << -1;
}

void TestLX31::configurationWord()
{
    QFETCH(Collection::Channel, channel);
    QFETCH(int, word);
    int computed = -1;
    // A static call: the word depends only on the channel, so no link is needed.
    const bool ok = CollectionLX31::ConfigurationWord(channel, computed);
    // The return value has to match whether the row expects a word at all.
    QCOMPARE(ok, word >= 0);
    if (ok)
        QCOMPARE(QString::number(computed, 16), QString::number(word, 16));
}

// Sets two inputs, 101 and 103, and checks the whole frame sequence, the state the simulated
// logger ends in, and the set-up wait recorded by DriverTiming.
void TestLX31::setChannelFrames()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX31 driver;
    // Without an open link there is no address, so SetChannel fails before sending anything.
    QVERIFY(!driver.SetChannel("快速", { thermocouple("101") })); // no address: nothing sent
    QVERIFY(bench.open(driver));
    bench.forget();
    // Resets after the open so that the event list checked below holds only the set-up's own
    // events.
    DriverTiming::resetCounters();

    Collection::Channel prt = its90("103");
    // A gain of 2 and an offset of -1 for input 103. Input 101 keeps the values it was made with
    // and goes out as gain 1, offset 0.
    prt.MX_B_M = 2.0f;
    prt.MX_B_B = -1.0f;
    QVERIFY(driver.SetChannel("快速", { thermocouple("101"), prt }));

    // Six floats of four bytes each: 24 bytes, or twelve registers, the size the coefficient write
    // carries.
    const QString its90Data = floats({ 100.0f, -0.5f, 0.25f, 2.0f, 0.125f, -4.0f });
    QCOMPARE(bench.frames(),
        QStringList({ bench::sealed("050610180000", Low), bench::sealed("0506000E0003", Low),
            bench::sealed("05061020A700", Low),
            bench::sealed("05100010000408" + floats({ 1.0f, 0.0f }), Low),
            // The coefficients go out before the word.
            bench::sealed("0510001400"
                          "0C18"
                    + its90Data,
                Low),
            bench::sealed("050610228B20", Low),
            bench::sealed("05100014000408" + floats({ 2.0f, -1.0f }), Low),
            bench::sealed("051010170004080000000000000005", Low) }));
    // A single reset per SetChannel, sent before the inputs are written.
    QCOMPARE(bench.logger->resets(), 1);
    // The fast rate ("快速") leaves rate code 3 in the simulated logger.
    QCOMPARE(bench.logger->rateCode(), 3);
    QCOMPARE(bench.logger->configurationWord(0), 0xA700);
    // Input 103 is index 2, since the index is the channel number minus 101.
    QCOMPARE(bench.logger->configurationWord(2), 0x8B20);
    QCOMPARE(bench.logger->coefficients(2, 12),
        QVector<float>({ 100.0f, -0.5f, 0.25f, 2.0f, 0.125f, -4.0f }));
    // Bits 0 and 2 are set, for inputs 101 and 103: binary 101 is 5.
    QCOMPARE(bench.logger->enableMask(), quint64(5));
    const QList<DriverTiming::Event> events = DriverTiming::events();
    // The driver has to have recorded a 300 ms set-up wait under this event name.
    QVERIFY(std::any_of(events.begin(), events.end(),
        [](const DriverTiming::Event &e) { return e.what == "lx31-setchannel" && e.ms == 300; }));
    QVERIFY(driver.Close());
}

// Valid junction temperatures have to be written. Text that is not a number, or empty text, has to
// make SetChannel fail.
void TestLX31::fixedJunction_data()
{
    QTest::addColumn<QString>("junction");
    QTest::addColumn<bool>("result");
    QTest::newRow("25") << "25" << true;
    QTest::newRow("-3.5") << "-3.5" << true;
    QTest::newRow("not a number") << "25 ℃" << false;
    QTest::newRow("empty") << "" << false;
}

void TestLX31::fixedJunction()
{
    QFETCH(QString, junction);
    QFETCH(bool, result);
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    bench.forget();

    Collection::Channel first = thermocouple("101", "固定冷端");
    first.compensationValue = junction;
    QCOMPARE(driver.SetChannel("慢速", { first }), result);
    const QStringList frames = bench.frames();
    // For a valid row, the fixed junction temperature is written as one float (two registers, four
    // bytes).
    const QString junctionFrame
        = bench::sealed("051001F0000204" + floats({ junction.toFloat() }), Low);
    if (result) {
        // The junction write comes just before the enable-mask write, which enables only input 101
        // (mask 1).
        QCOMPARE(frames.mid(frames.size() - 2),
            QStringList({ junctionFrame, bench::sealed("051010170004080000000000000001", Low) }));
        QCOMPARE(bench.logger->junctionTemperature(), junction.toFloat());
    } else {
        // Never written as 0, and the mask stays as it was.
        QVERIFY(!frames.last().startsWith("051001F0"));
        QVERIFY(!frames.last().startsWith("05101017"));
        // Still at the simulator's starting value, so nothing stands in for the rejected text.
        QCOMPARE(bench.logger->junctionTemperature(), 0.0f);
        QCOMPARE(bench.logger->enableMask(), quint64(0));
    }
    // Checks the byte order of the float on a known value: 25.0f is 0x41C80000, sent low byte
    // first.
    if (junction == QLatin1String("25"))
        QVERIFY(junctionFrame.contains("0000C841"));
    QVERIFY(driver.Close());
}

// Each row has a coefficient the driver cannot parse as a finite number. `registers` is the size
// of the coefficient block the simulator must not have received: 2 for one float, 8 for four, 12
// for six.
void TestLX31::coefficientThatIsNotANumberFails_data()
{
    QTest::addColumn<Collection::Channel>("channel");
    QTest::addColumn<int>("registers"); // the coefficient write that must not go out

    Collection::Channel r0 = make("101", "铂电阻", "PT100-385", "四线制", "℃");
    // R0 spelled with letters O instead of zeros.
    r0.R0_C4 = "1OO";
    QTest::newRow("R0 with letters") << r0 << 2;
    // A two-wire PT1000 channel with R0 never set.
    Collection::Channel empty = make("101", "铂电阻", "Pt1000-385", "二线制", "℃");
    QTest::newRow("R0 empty") << empty << 2;
    Collection::Channel infinite = make("101", "铂电阻", "PT100-385", "四线制", "℃");
    infinite.R0_C4 = "inf";
    QTest::newRow("R0 infinite") << infinite << 2;
    Collection::Channel nan = make("101", "铂电阻", "PT100-385", "四线制", "℃");
    nan.R0_C4 = "nan";
    QTest::newRow("R0 not a number") << nan << 2;
    Collection::Channel rt = make("101", "热敏电阻", "R(T)", "二线制", "℃");
    rt.A_C0 = "1e-3";
    // A decimal comma is not accepted, so the whole R(T) set is refused.
    rt.B_C1 = "2,5e-4";
    rt.C_C2 = "0";
    rt.D_C3 = "0";
    QTest::newRow("R(T) with a decimal comma") << rt << 8;
    Collection::Channel its = its90("101");
    its.B4_C6 = "n/a";
    QTest::newRow("ITS90 with one missing") << its << 12;
}

void TestLX31::coefficientThatIsNotANumberFails()
{
    QFETCH(Collection::Channel, channel);
    QFETCH(int, registers);
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    bench.forget();

    // SetChannel has to fail and leave input 0 without coefficients, word or scaling.
    QVERIFY(!driver.SetChannel("慢速", { channel }));
    for (const QString &frame : bench.frames()) {
        // A coefficient failure also has to keep back the configuration word of the same input.
        QVERIFY2(!frame.startsWith("05061020"), qPrintable(frame)); // no word either
        // No scaling write for input 0 either.
        QVERIFY2(!frame.startsWith("05100010"), qPrintable(frame));
    }
    QVERIFY(bench.logger->coefficients(0, registers).isEmpty());
    // The simulator reports -1 here for input 0, whose word was never written.
    QCOMPARE(bench.logger->configurationWord(0), -1);
    QVERIFY(driver.Close());
}

// Each row picks one write of the set-up. The simulator answers that write with a standard write
// acknowledgement instead of the logger's own reply, and the driver has to reject it every time.
void TestLX31::standardAcknowledgementsAreRefused_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("reg");
    QTest::addColumn<int>("attempts");

    // A standard responder acknowledges every single or multiple write in 8 bytes (16 digits);
    // the logger's own lengths are 12, 14 and 26 digits.
    QTest::newRow("0x1018 (12 digits)") << 0x06 << 0x1018 << 3;
    QTest::newRow("configuration word (14 digits)") << 0x06 << 0x1020 << 3;
    QTest::newRow("mask (26 digits)") << 0x10 << 0x1017 << 3;
}

void TestLX31::standardAcknowledgementsAreRefused()
{
    QFETCH(int, function);
    QFETCH(int, reg);
    QFETCH(int, attempts);
    Bench bench;
    QVERIFY(bench.start(0x05));
    // Replaces the simulator's handler for this function and register, so that only this write
    // gets the standard acknowledgement.
    bench.logger->on(quint8(function), quint16(reg), [](const sim::RegisterFrame &request) {
        return sim::Reply(sim::RegisterEngine::writeAcknowledge(request));
    });
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    bench.forget();

    // Three rejected acknowledgements in a row make the whole SetChannel fail.
    QVERIFY(!driver.SetChannel("慢速", { thermocouple("101") }));
    const QString head
        = QString("05%1%2").arg(function, 2, 16, QChar('0')).arg(reg, 4, 16, QChar('0')).toUpper();
    // Counts the frames sent to this register: one per attempt, with no extra send after the last
    // rejection.
    QCOMPARE(bench.frames().filter(QRegularExpression("^" + head)).size(), attempts);
    QVERIFY(driver.Close());
}

// Raw logger readings in base units and the text the driver shows after scaling for the channel's
// unit and type.
void TestLX31::scaling_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("type");
    QTest::addColumn<float>("raw");
    QTest::addColumn<QString>("shown");

    // 0.0123 V shown in mV is 0.0123 × 1000 = 12.3.
    QTest::newRow("mV") << "mV"
                        << "直流电压" << 0.0123f << "12.300000";
    QTest::newRow("V") << "V"
                       << "直流电压" << 1.5f << "1.500000";
    // 1500 Ω shown in kΩ is 1500 / 1000 = 1.5.
    QTest::newRow("kΩ") << "kΩ"
                        << "电阻" << 1500.0f << "1.500000";
    QTest::newRow("MΩ") << "MΩ"
                        << "电阻" << 2500000.0f << "2.500000";
    // 0.0000125 A shown in μA is 12.5.
    QTest::newRow("μA") << "μA"
                        << "直流电流" << 0.0000125f << "12.500000";
    QTest::newRow("mA") << "mA"
                        << "直流电流" << 0.004f << "4.000000";
    // A current input shown in a non-electrical unit, such as ℃ or MPa, is still scaled from A to
    // mA: 0.004 A becomes 4.
    QTest::newRow("current loop as ℃") << "℃"
                                       << "直流电流" << 0.004f << "4.000000";
    QTest::newRow("current loop as MPa") << "MPa"
                                         << "直流电流" << 0.0125f << "12.500000";
    // The same non-electrical unit on a voltage input leaves the reading as it is.
    QTest::newRow("voltage as ℃ is not scaled") << "℃"
                                                << "直流电压" << 0.5f << "0.500000";
    QTest::newRow("℃ thermocouple") << "℃"
                                    << "热电偶" << -23.25f << "-23.250000";
    QTest::newRow("Ω") << "Ω"
                       << "铂电阻" << 100.5f << "100.500000";
}

void TestLX31::scaling()
{
    QFETCH(QString, unit);
    QFETCH(QString, type);
    QFETCH(float, raw);
    QFETCH(QString, shown);
    // Compared with six decimals, the same format ReadValues returns.
    QCOMPARE(QString::number(CollectionLX31::ScaleReading(raw, unit, type), 'f', 6), shown);
}

// Four inputs of mixed types. The readings have to come back in the order of the channel list,
// each scaled for its channel.
void TestLX31::readValuesInListOrder()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    // The simulator's reading index is the channel number minus 101: 101→0, 102→1, 125→24, 126→25.
    bench.logger->setReading(0, 0.0123f);
    bench.logger->setReading(1, 23.5f);
    bench.logger->setReading(24, 0.004f);
    bench.logger->setReading(25, 0.004f);
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    QVERIFY(driver.SetChannel("快速",
        { make("101", "直流电压", "Auto", "二线制", "mV"), thermocouple("102"),
            make("125", "直流电流", "Auto", "二线制", "mA"),
            make("126", "直流电流", "Auto", "二线制", "℃") }));
    bench.forget();
    DriverTiming::resetCounters();

    // Prefilled so that the test shows ReadValues replaces the list instead of appending to it.
    QStringList values { "stale" };
    QVERIFY(driver.ReadValues(values));
    QCOMPARE(values, QStringList({ "12.300000", "23.500000", "4.000000", "4.000000" }));
    // One reading trigger and nothing else. The set-up frames were cleared by forget() above.
    QCOMPARE(bench.frames(), QStringList(bench::sealed("0506101A0001", Low)));
    // Exactly one reading, so the first reply was accepted without a retry.
    QCOMPARE(DriverTiming::count("lx31-reading"), 1);
    QVERIFY(driver.Close());
}

// A NaN and a negative infinity from the logger both come back as Collection::NotANumberText,
// while the finite reading between them is kept.
void TestLX31::readingsThatAreNotNumbers()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    bench.logger->setReading(0, std::numeric_limits<float>::quiet_NaN());
    bench.logger->setReading(1, 23.5f);
    bench.logger->setReading(2, -std::numeric_limits<float>::infinity());
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    QVERIFY(driver.SetChannel(
        "快速", { thermocouple("101"), thermocouple("102"), thermocouple("103") }));
    QStringList values;
    QVERIFY(driver.ReadValues(values));
    QCOMPARE(values,
        QStringList({ Collection::NotANumberText, "23.500000", Collection::NotANumberText }));
    QVERIFY(driver.Close());
}

// Each row makes the gain or the offset of input 102 not finite. SetChannel has to reject the
// whole list before anything is sent.
void TestLX31::gainsThatAreNotFinite_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("offset");
    QTest::newRow("gain NaN") << std::numeric_limits<float>::quiet_NaN() << 0.0f;
    QTest::newRow("gain infinite") << std::numeric_limits<float>::infinity() << 0.0f;
    QTest::newRow("offset infinite") << 2.0f << -std::numeric_limits<float>::infinity();
}

void TestLX31::gainsThatAreNotFinite()
{
    QFETCH(float, gain);
    QFETCH(float, offset);
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    bench.forget();
    Collection::Channel scaled = thermocouple("102");
    scaled.MX_B_M = gain;
    scaled.MX_B_B = offset;
    QVERIFY(!driver.SetChannel("快速", { thermocouple("101"), scaled }));
    // Refused before the reset: the logger keeps its set-up.
    QTest::qWait(20);
    QCOMPARE(bench.frames(), QStringList());
    QVERIFY(driver.Close());
}

void TestLX31::gainThatLeavesTheScalingAlone_data()
{
    QTest::addColumn<int>("left");
    QTest::newRow("first input") << 0;
    QTest::newRow("middle input") << 1;
    QTest::newRow("last input") << 2;
}

// A gain of -1000 means "leave the logger's scaling as it is": that input gets no scaling frame
// (written, its readings would come back multiplied by -1000), the others get theirs.
void TestLX31::gainThatLeavesTheScalingAlone()
{
    QFETCH(int, left);
    // `left` picks which of the three inputs carries the -1000 gain: the first, middle or last.
    // This checks that skipping one scaling write does not shift the other inputs' writes.
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    bench.forget();
    QList<Collection::Channel> channels;
    for (int i = 0; i < 3; ++i) {
        Collection::Channel c = thermocouple(QString::number(101 + i));
        // The other inputs get distinct values, so a write to the wrong input would show. For
        // example, i = 2 gives gain 4 and offset -1.
        c.MX_B_M = i == left ? -1000.0f : 2.0f + i;
        c.MX_B_B = -0.5f * i;
        channels << c;
    }
    QVERIFY(driver.SetChannel("快速", channels));

    const QStringList frames = bench.frames();
    // For example, i = 1 gives the prefix "05100012000408": register 0x0012, four registers, eight
    // bytes.
    for (int i = 0; i < 3; ++i) {
        // Gain and offset of input i: 4 registers from 0x0010 + 2i.
        const QString scaling = QStringLiteral("0510")
            + QStringLiteral("%1").arg(0x10 + 2 * i, 4, 16, QLatin1Char('0')).toUpper()
            + QStringLiteral("000408");
        const auto matches = std::count_if(frames.begin(), frames.end(),
            [&](const QString &frame) { return frame.startsWith(scaling); });
        if (i == left) {
            QCOMPARE(int(matches), 0);
            // The simulator holds no scaling for the skipped input, not even a default.
            QCOMPARE(bench.logger->coefficients(i, 4), QVector<float>());
        } else {
            // Exactly one scaling write for each other input, with its own gain and offset.
            QVERIFY2(matches == 1, qPrintable(scaling + " in " + frames.join(" ")));
            QVERIFY(frames.contains(bench::sealed(scaling + floats({ 2.0f + i, -0.5f * i }), Low)));
            QCOMPARE(bench.logger->coefficients(i, 4), QVector<float>({ 2.0f + i, -0.5f * i }));
        }
        // The skipped scaling does not affect the configuration word, which is still written for
        // every input.
        QCOMPARE(bench.logger->configurationWord(i), 0xA700);
    }
    // All three inputs are enabled (binary 111).
    QCOMPARE(bench.logger->enableMask(), quint64(7));
    QVERIFY(driver.Close());
}

// The logger's scan outlasts one reply wait. The driver has to keep waiting across waits instead
// of triggering again.
void TestLX31::scanSlowerThanOneWait()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    bench.logger->setReading(0, 21.0f);
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    QVERIFY(driver.SetChannel("慢速", { thermocouple("101") }));

    // A scan of 5 s against waits of 3 s, within the unit's silence bound (its scan and 10 s):
    // the first wait runs out before the reading comes, and the reading is taken.
    constexpr double Scale = 0.05;
    // The simulator runs at the same scale as the driver, so its 5000 ms scan matches 5 s of
    // driver time.
    bench.instrument->setTimeScale(Scale);
    bench.logger->setScanMs(5000);
    QStringList values;
    {
        // Scoped: the faster driver scale ends at the closing brace, before the link is closed.
        DriverTiming::Scale fast(Scale);
        DriverTiming::resetCounters();
        QVERIFY(driver.ReadValues(values));
    }
    QCOMPARE(values, QStringList("21.000000"));
    QCOMPARE(DriverTiming::count("lx31-reading"), 1);
    // More than 300 reply polls show the driver went on polling past the first wait.
    QVERIFY2(DriverTiming::count(DriverTiming::ReplyPoll) > 300,
        qPrintable(QString::number(DriverTiming::count(DriverTiming::ReplyPoll))));
    // One scan shows the trigger was not sent again when the first wait ran out.
    QCOMPARE(bench.logger->scans(), 1);
    QVERIFY(driver.Close());
}

// The reply is split across waits. The driver has to join the head and the rest of the reply
// instead of rejecting the head.
void TestLX31::replyStraddlingAWait()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    bench.logger->setReading(0, 21.0f);
    bench.logger->setReading(1, -2.5f);
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    QVERIFY(driver.SetChannel("慢速", { thermocouple("101"), thermocouple("102") }));

    // The head of the readings arrives, then the rest long after the wait holding it ran out
    // (5 s: within the unit's silence bound).
    bench.instrument->faults().add(
        sim::FaultRule::hexPrefix("0506101A").then(sim::Fault::split({ 5 }, 250)));
    QStringList values;
    {
        DriverTiming::Scale fast(0.05);
        DriverTiming::resetCounters();
        QVERIFY(driver.ReadValues(values));
    }
    QCOMPARE(values, QStringList({ "21.000000", "-2.500000" }));
    QVERIFY2(DriverTiming::count(DriverTiming::ReplyPoll) > 300,
        qPrintable(QString::number(DriverTiming::count(DriverTiming::ReplyPoll))));
    // One scan: the trigger was not sent again while the rest of the reply was pending.
    QCOMPARE(bench.logger->scans(), 1);
    QVERIFY(driver.Close());
}

// The simulator never answers the reading trigger. ReadValues and ReceiveValues have to fail, each
// after the bounded wait.
void TestLX31::readValuesGivesUp()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    QVERIFY(driver.SetChannel("慢速", { thermocouple("101") }));
    bench.instrument->faults().add(
        sim::FaultRule::hexPrefix("0506101A").then(sim::Fault::silent()).times(-1));

    {
        // At scale 0 no wait sleeps, so the polls can be counted against the nominal bound.
        DriverTiming::Scale frozen(0.0);
        DriverTiming::resetCounters();
        QStringList values { "stale" };
        QVERIFY(!driver.ReadValues(values));
        // On failure the list is emptied instead of keeping the stale value.
        QVERIFY(values.isEmpty());
        // The trigger waited for up to the unit's silence bound, the run's own (its scan and the
        // margin), and not sent again: the run could not read a unit silent so long.
        const qint64 bound = UnitTime(150, -1, 1).silenceAfterRequestMs();
        QCOMPARE(DriverTiming::count("lx31-reading"), 1);
        // The poll count comes out as the bound divided by ten, so the driver waited for the whole
        // bound and stopped there.
        QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), bound / 10);

        DriverTiming::resetCounters();
        // ReceiveValues on its own, with no new request, gives up after the same bound.
        QVERIFY(!driver.ReceiveValues(values));
        QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), bound / 10);
    }
    // The simulator still counts the single scan started by the trigger.
    QTRY_COMPARE(bench.logger->scans(), 1);
    QVERIFY(driver.Close());
}

// Two drivers on two loggers. Both triggers are sent before either reply is collected, so each
// driver has to keep its own pending reply.
void TestLX31::requestThenReceiveOnTwoLoggers()
{
    Bench first;
    Bench second;
    QVERIFY(first.start(0x05));
    QVERIFY(second.start(0x06));
    first.logger->setReading(0, 1.5f);
    second.logger->setReading(0, 2.5f);
    CollectionLX31 a;
    CollectionLX31 b;
    QVERIFY(first.open(a));
    QVERIFY(second.open(b));
    QVERIFY(a.SetChannel("慢速", { thermocouple("101") }));
    QVERIFY(b.SetChannel("慢速", { thermocouple("101") }));

    // Both requests go out first, so the logger at 06 is scanning while the driver for 05
    // receives.
    QVERIFY(a.RequestValues());
    QVERIFY(b.RequestValues());
    QStringList values;
    QVERIFY(a.ReceiveValues(values));
    QCOMPARE(values, QStringList("1.500000"));
    QVERIFY(b.ReceiveValues(values));
    QCOMPARE(values, QStringList("2.500000"));
    // The second driver's last frame is the trigger addressed to 06, so receiving did not send
    // anything more to that logger.
    QCOMPARE(second.frames().last(), bench::sealed("0606101A0001", Low));
    QVERIFY(a.Close());
    QVERIFY(b.Close());
}

void TestLX31::receiveValuesTakesTheFirstReply()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    QVERIFY(driver.SetChannel("慢速", { thermocouple("101"), thermocouple("102") }));
    // One value short: the reply is whole but of the wrong size, refused at once (no later one
    // is awaited) and the scan triggered again.
    bench.logger->setReading(0, 21.0f);
    bench.logger->setReading(1, 22.0f);
    bench.instrument->faults().add(
        sim::FaultRule::hexPrefix("0506101A").then(sim::Fault::wrongCount(-2)));
    DriverTiming::resetCounters();
    bench.forget();
    QVERIFY(driver.RequestValues());
    QStringList values { "stale" };
    QVERIFY(driver.ReceiveValues(values));
    QCOMPARE(values, QStringList({ "21.000000", "22.000000" }));
    // RefusedReplies counts the rejected short reply.
    QCOMPARE(driver.RefusedReplies(), 1);
    // Two triggers: the original and the single retry.
    QCOMPARE(bench.frames().filter(QRegularExpression("^0506101A")).size(), 2);
    // Fewer than 300 polls: the short reply was rejected as soon as it arrived, with no wait for a
    // further reply.
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < 300);
    QVERIFY(driver.Close());
}

void TestLX31::scanReplyLongerThanTheInputs()
{
    Bench bench;
    QVERIFY(bench.start(0x05));
    bench.logger->setReading(0, 21.0f);
    bench.logger->setReading(1, 22.0f);
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    QVERIFY(driver.SetChannel("慢速", { thermocouple("101"), thermocouple("102") }));
    // One input more than configured answers: its values cannot be told apart by position. It
    // is refused and the scan triggered again; a logger that keeps answering so is never read.
    bench.instrument->faults().add(
        sim::FaultRule::hexPrefix("0506101A").then(sim::Fault::wrongCount(1)));
    QVERIFY(driver.RequestValues());
    QStringList values { "stale" };
    // The retry gets a reply of the right length and is read.
    QVERIFY(driver.ReceiveValues(values));
    QCOMPARE(values, QStringList({ "21.000000", "22.000000" }));
    QCOMPARE(driver.RefusedReplies(), 1);
    // With times(-1) every reply is too long, so no retry can succeed.
    bench.instrument->faults().add(
        sim::FaultRule::hexPrefix("0506101A").then(sim::Fault::wrongCount(1)).times(-1));
    QVERIFY(driver.RequestValues());
    QVERIFY(!driver.ReceiveValues(values));
    // The failed receive also empties the list.
    QVERIFY(values.isEmpty());
    QVERIFY(driver.Close());
}

// A frame refused in the reading waits once the logger can have answered (a wrong check value
// after its scan and reply time) may have company: the scan's real reading, a little later. It is
// waited for while bytes still come, and read: the refused frame was noise ahead of it. Nothing
// of it is left to be taken for the head of the next reply.
void TestLX31::refusedFrameLeavesTheLinkOutOfStep()
{
    bench::LoopbackOnly loopback;
    Bench bench;
    QVERIFY(bench.start(0x05, sim::Link::Tcp));
    bench.logger->setReading(0, 1.0f);
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    QVERIFY(driver.SetChannel("慢速", { thermocouple("101") }));
    // Real time for the driver, against the simulator's 150 ms split and 1500 ms delay.
    DriverTiming::Scale real(1.0);
    // A correct one-value reply for 1.0 with its check value.
    const QByteArray late
        = sim::appendCrc(QByteArray::fromHex("050304") + sim::floatLittleEndian(1.0f), Low);
    // A copy whose last check byte is inverted by XOR with 0xFF, so its check value fails.
    QByteArray refused = late;
    refused[refused.size() - 1] = char(refused.at(refused.size() - 1) ^ 0xFF);
    // The rejected frame and the correct one are sent together, split after the rejected frame
    // with a 150 ms gap, and the whole reply is delayed by 1500 ms.
    bench.instrument->faults().add(
        sim::FaultRule::hexPrefix("0506101A")
            .then(sim::Fault::garbled(refused + late)
                + sim::Fault::split({ int(refused.size()) }, 150) + sim::Fault::slow(1500)));
    QVERIFY(driver.RequestValues());
    QStringList values;
    QVERIFY(driver.ReceiveValues(values));
    QCOMPARE(values, QStringList("1.000000"));
    // A new value followed by a full read: reading 2.0 shows that no byte of the earlier pair was
    // taken for the head of this reply.
    bench.logger->setReading(0, 2.0f);
    QVERIFY(driver.ReadValues(values));
    QCOMPARE(values, QStringList("2.000000"));
    QVERIFY(driver.Close());
}

// A scan of 24 inputs at the slow rate takes 3.6 s: a reading whose wait was cut (a run's bound)
// is still being measured when the next request is due. That request waits for the line to be
// quiet for the whole scan and the reply, so the reading of before comes and goes first, and the
// next request is answered with its own. Driver at half time, logger at a quarter.
void TestLX31::readingStillMeasuredIsNotTheNextAnswer()
{
    bench::LoopbackOnly loopback;
    Bench bench;
    QVERIFY(bench.start(0x05, sim::Link::Tcp));
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    // All 24 inputs read 1.0 for the first scan, which is cut short.
    for (int i = 0; i < 24; ++i)
        bench.logger->setReading(i, 1.0f);
    QVERIFY(driver.SetChannel("慢速", thermocouples(24)));
    // The driver runs at half time and the simulator at a quarter, so the 3600 ms scan takes 900
    // ms of real time.
    DriverTiming::Scale half(0.5);
    bench.instrument->setTimeScale(0.25);
    bench.logger->setScanMs(3600);
    QStringList values;
    QVERIFY(driver.RequestValues());
    {
        // Scoped: the cut applies only to this receive, which ends before the reading arrives.
        GiveUpAfter cut(100);
        QVERIFY(!driver.ReceiveValues(values));
    }
    // A different value for the second scan, so the values that come back show which scan
    // answered.
    for (int i = 0; i < 24; ++i)
        bench.logger->setReading(i, 2.0f);
    QVERIFY(driver.RequestValues());
    QVERIFY(driver.ReceiveValues(values));
    QCOMPARE(values.size(), 24);
    // 2.0 and not 1.0: the late reading of the first scan was not taken as the answer to the
    // second request.
    QCOMPARE(values.first(), QStringLiteral("2.000000"));
    // Both triggers were sent and scanned, one each.
    QCOMPARE(bench.logger->scans(), 2);
    QVERIFY(driver.Close());
}

// A trigger unanswered to the unit's silence bound fails the set-up's reading and is not sent
// again: a unit so slow is one the run could not read, and a trigger sent again would be answered
// with the reading still owed. That reading, when it comes, leaves the link out of step, so the
// next trigger waits for the line to fall quiet and reads the logger's own. Driver at 0.07 time
// (the bound of 13.9 s is about a second), the late reading 1.2 s after its trigger.
void TestLX31::answerAfterAnUnansweredTriggerLeavesTheLinkOutOfStep()
{
    bench::LoopbackOnly loopback;
    Bench bench;
    QVERIFY(bench.start(0x05, sim::Link::Tcp));
    CollectionLX31 driver;
    QVERIFY(bench.open(driver));
    // All of the simulator's inputs are thermocouples, so a scan takes as long as the test's
    // timing needs.
    QVERIFY(driver.SetChannel("慢速", thermocouples(sim::SimLX31::Inputs)));
    for (int i = 0; i < sim::SimLX31::Inputs; ++i)
        bench.logger->setReading(i, 1.0f);
    bench.instrument->faults().add(
        sim::FaultRule::hexPrefix("0506101A").then(sim::Fault::slow(1200)).times(1));
    DriverTiming::Scale fast(0.07);
    DriverTiming::resetCounters();
    QStringList values;
    // The set-up reading fails after a single trigger.
    QVERIFY(!driver.ReadValues(values));
    QCOMPARE(DriverTiming::count("lx31-reading"), 1);
    // InStep() turns false once a trigger is left unanswered, which is the state that makes the
    // next trigger wait for a quiet line.
    QVERIFY(!driver.InStep());

    for (int i = 0; i < sim::SimLX31::Inputs; ++i)
        bench.logger->setReading(i, 3.0f);
    // This read succeeds with the new value 3.0, after the late 1.0 reply has passed.
    QVERIFY(driver.ReadValues(values));
    QCOMPARE(values.size(), sim::SimLX31::Inputs);
    QCOMPARE(values.first(), QStringLiteral("3.000000"));
    QCOMPARE(bench.logger->scans(), 2);
    QVERIFY(driver.Close());
}

// Each row is a channel list and the message CheckChannel has to give. The message is checked only
// when the list is refused.
void TestLX31::checkChannel_data()
{
    QTest::addColumn<QList<Collection::Channel>>("channels");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("error");

    const auto prt4 = make("105", "铂电阻", "PT100-385", "四线制", "℃");
    QTest::newRow("empty") << QList<Collection::Channel>() << false << "通道未设置！";
    QTest::newRow("thermocouple on a current input")
        << QList<Collection::Channel> { thermocouple("125") } << false << "通道125类型错误！";
    QTest::newRow("range of another type")
        << QList<Collection::Channel> { make("101", "热电偶", "PT100-385", "二线制", "℃") } << false
        << "通道101功能错误！";
    QTest::newRow("wiring") << QList<Collection::Channel> { make("101", "热电偶", "K", "四线制",
        "℃") } << false << "通道101接线线制错误！";
    QTest::newRow("unit") << QList<Collection::Channel> { make("101", "电阻", "Auto", "二线制",
        "℃") } << false << "通道101单位错误！";
    // A four-wire input also takes the input twelve above it: 105 takes 117.
    QTest::newRow("four-wire input takes the one twelve above")
        << QList<Collection::Channel> { prt4, thermocouple("117") } << false << "117已被占用！";
    // Three-wire and four-wire inputs both claim that second input: 112 takes 124.
    QTest::newRow("112 three-wire takes 124")
        << QList<Collection::Channel> { make("112", "铂电阻", "PT100-385", "三线制", "℃"),
               thermocouple("124") }
        << false << "124已被占用！";
    QTest::newRow("112 four-wire takes 124")
        << QList<Collection::Channel> { make("112", "铂电阻", "PT100-385", "四线制", "℃"),
               thermocouple("124") }
        << false << "124已被占用！";
    // Input 115 lies in the upper range, where only two-wire wiring is allowed.
    QTest::newRow("upper inputs are two-wire only")
        << QList<Collection::Channel> { make("115", "电阻", "Auto", "三线制", "Ω") } << false
        << "115不能被设置为:三线制";
    // Three units (℃, mV and V) exceed the limit of two. The next row, with two, passes.
    QTest::newRow("three units") << QList<Collection::Channel> { thermocouple("101"),
        make("102", "直流电压", "Auto", "二线制", "mV"),
        make("103", "直流电压", "Auto", "二线制", "V") }
                                 << false << "通道单位不许超过2个！";
    QTest::newRow("two units") << QList<Collection::Channel> { thermocouple("101"),
        make("102", "直流电压", "Auto", "二线制", "mV") }
                               << true << "";
    // The numbers have to be in ascending order; this list is otherwise valid.
    QTest::newRow("not ascending")
        << QList<Collection::Channel> { thermocouple("102"), thermocouple("101") } << false
        << "通道编号须按升序排列！";
    // The four-wire input is valid when the input it takes is not in the list.
    QTest::newRow("four-wire input alone") << QList<Collection::Channel> { prt4 } << true << "";
}

void TestLX31::checkChannel()
{
    QFETCH(QList<Collection::Channel>, channels);
    QFETCH(bool, result);
    QFETCH(QString, error);
    CollectionLX31 driver;
    // A marker that shows the error text is left untouched when the check passes.
    QString text = "unchanged";
    QCOMPARE(driver.CheckChannel(channels, text), result);
    QCOMPARE(text, result ? QString("unchanged") : error);
}

// Checks the fixed option lists the driver offers, the limits on channel numbers, and two stub
// calls.
void TestLX31::optionLists()
{
    CollectionLX31 driver;
    QCOMPARE(driver.GetTypeList(125), QStringList("直流电流"));
    QCOMPARE(driver.GetTypeList(124).size(), 6);
    // A request for 25 channels gives 101 to 125.
    QStringList upTo125 = driver.GetChannelList(25, QString());
    QCOMPARE(upTo125.size(), 25);
    QCOMPARE(upTo125.mid(23), QStringList({ "124", "125" }));
    // 0 gives all 26 inputs, and 27, one more than exist, still ends at 126.
    QCOMPARE(driver.GetChannelList(0, QString()).size(), 26);
    QCOMPARE(driver.GetChannelList(27, QString()).last(), QString("126"));
    QCOMPARE(driver.GetChannelMax(QString()), 26);
    // Frequency gives the same 14 units as "All".
    QCOMPARE(driver.GetUnitList("All").size(), 14);
    QCOMPARE(driver.GetUnitList("频率").size(), 14);
    QCOMPARE(driver.GetUnitList("电阻"), QStringList({ "Ω", "kΩ", "MΩ" }));
    // The seven flags follow the digit after C in the coefficient field names: index 4 is R0_C4, 0
    // to 3 are A_C0 to D_C3, and 5 and 6 are A4_C5 and B4_C6.
    QCOMPARE(driver.GetCoefficientMask("Cu50-428"),
        QList<bool>({ false, false, false, false, true, false, false }));
    QCOMPARE(driver.GetCoefficientMask("ITS90"),
        QList<bool>({ true, true, true, false, true, true, true }));
    QCOMPARE(driver.GetCoefficientMask("R(T)"),
        QList<bool>({ true, true, true, true, false, false, false }));
    QCOMPARE(driver.GetRangeList("频率"), QStringList("Auto"));
    QCOMPARE(driver.GetWireList("热敏电阻"), QStringList({ "二线制", "四线制" }));
    // ReadFile always fails and SetLogging always succeeds, whatever their argument.
    QVERIFY(!driver.ReadFile("any"));
    QVERIFY(driver.SetLogging(true));
}

// Each row is a CSV recording with lines at the given second offsets and a series of requests.
// `results` gives, for each request, the line that has to answer it, or "-" for none.
void TestLX31::csvCursor_data()
{
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QList<int>>("requests");
    QTest::addColumn<QStringList>("results"); // the line's time offset, or "-" for false
    QTest::addColumn<int>("step"); // the steps' interval as the import gives it; 0: not given

    const QList<int> tenSeconds { 0, 10, 20 };
    QTest::newRow("earlier lines passed over, then one line a request")
        << tenSeconds << QList<int> { 10, 20, 30 } << QStringList { "10", "20", "-" } << 0;
    QTest::newRow("a step shorter than the recording's: gap")
        << tenSeconds << QList<int> { 10, 15 } << QStringList { "10", "-" } << 0;
    // The next line lies 10 s before its step: it belongs to an earlier time, never to this one.
    QTest::newRow("a longer step refuses the next line lying before it")
        << tenSeconds << QList<int> { 10, 30 } << QStringList { "10", "-" } << 0;
    QTest::newRow("no line near the first request")
        << tenSeconds << QList<int> { -60 } << QStringList { "-" } << 0;
    QTest::newRow("first request within a second")
        << QList<int> { 1, 11 } << QList<int> { 0, 10 } << QStringList { "1", "11" } << 0;
    // A line is never taken for a step when it lies nearer another one: one a second after the
    // first step is the second step's, and that step's line the third's.
    QTest::newRow("without its interval, the first request takes a line a second late")
        << QList<int> { 1, 2 } << QList<int> { 0, 1 } << QStringList { "1", "-" } << 0;
    QTest::newRow("a line of the next step is not the first's")
        << QList<int> { 1, 2 } << QList<int> { 0, 1, 2 } << QStringList { "-", "1", "2" } << 1;
    QTest::newRow("a missing line is not filled by the next one")
        << QList<int> { 0, 1, 3, 4 } << QList<int> { 0, 1, 2 } << QStringList { "0", "1", "-" }
        << 1;
    QTest::newRow("the same line twice is read once")
        << QList<int> { 0, 1, 1, 2 } << QList<int> { 0, 1, 2 } << QStringList { "0", "1", "2" }
        << 1;
    // A first request 1 s after the nearest line still takes it; 2 s after, in the next row, it
    // does not.
    QTest::newRow("first request a second after the nearest line")
        << tenSeconds << QList<int> { 11, 21 } << QStringList { "10", "20" } << 0;
    QTest::newRow("first request two seconds after the nearest line")
        << tenSeconds << QList<int> { 12 } << QStringList { "-" } << 0;
    QTest::newRow("next line within a second before its step")
        << QList<int> { 0, 9 } << QList<int> { 0, 10 } << QStringList { "0", "9" } << 0;
    // Another recording run in after the second line: its clock goes back.
    QTest::newRow("a line earlier than the line before")
        << QList<int> { 0, 1, -1, 0 } << QList<int> { 0, 1, 2 } << QStringList { "0", "1", "-" }
        << 0;
    QTest::newRow("a step of one second")
        << QList<int> { 0, 1, 2 } << QList<int> { 0, 1, 2 } << QStringList { "0", "1", "2" } << 0;
    // On a 10 s grid a line 3 s off is nearest its own step (within half the interval), but
    // further off than the clocks drift: the step has no line, the next steps keep theirs.
    QTest::newRow("a step's own line 3 s late on a 10 s grid")
        << QList<int> { 0, 13, 20 } << QList<int> { 0, 10, 20 } << QStringList { "0", "-", "20" }
        << 10;
    QTest::newRow("a step's own line 3 s early on a 10 s grid")
        << QList<int> { 0, 7, 20 } << QList<int> { 0, 10, 20 } << QStringList { "0", "-", "20" }
        << 10;
}

void TestLX31::csvCursor()
{
    QFETCH(QList<int>, lines);
    QFETCH(QList<int>, requests);
    QFETCH(QStringList, results);
    QFETCH(int, step);

    // Two channel columns and an extra CS column. The header is the one csvOpen accepts.
    QByteArray bytes = "Time,CH01,CH02,CS\r\n";
    for (int t : lines)
        bytes += bench::recordingLine({ at(t), QString::number(t), "0.0015" });
    const QString path = bench::writeFile(dir, "cursor.csv", bytes);

    CollectionLX31 driver;
    QVERIFY(driver.OpenCSV(
        path, { thermocouple("101"), make("102", "直流电压", "Auto", "二线制", "mV") }));
    // A step of 0 means the import gives no interval.
    driver.SetCSVStep(step);
    for (int i = 0; i < requests.size(); ++i) {
        // Prefilled so that a successful read shows its values replaced the list.
        QStringList values { "stale" };
        const bool ok = driver.GetCSVData(when(requests.at(i)), values);
        if (results.at(i) == QLatin1String("-")) {
            // The row index in the message shows which request failed.
            QVERIFY2(!ok, qPrintable(QString::number(i)));
        } else {
            QVERIFY2(ok, qPrintable(QString::number(i)));
            // Volts recorded, shown in the channel's millivolts.
            QCOMPARE(values, QStringList({ results.at(i), "1.5" }));
        }
    }
    QVERIFY(driver.CloseCSV());
}

// Cells that are not numbers are passed on as the recording has them and are not turned into 0.
// Only "21.5" parses as a reading.
void TestLX31::csvValuesThatAreNotNumbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("passed");
    QTest::newRow("number") << "21.5"
                            << "21.5";
    // An open thermocouple is never imported as 0.
    QTest::newRow("OL") << "OL"
                        << "OL";
    QTest::newRow("dashes") << "----"
                            << "----";
    // Passed on as the recording has it; the import counts them for the user.
    QTest::newRow("nan") << "nan"
                         << "nan";
    QTest::newRow("empty") << ""
                           << "";
    // 1e999 overflows a double but is still passed on unchanged.
    QTest::newRow("overflow") << "1e999"
                              << "1e999";
}

void TestLX31::csvValuesThatAreNotNumbers()
{
    QFETCH(QString, field);
    QFETCH(QString, passed);
    QByteArray bytes = "Time,CH01,CH02,CS\r\n";
    bytes += bench::recordingLine({ at(0), field, "0.0015" });
    const QString path = bench::writeFile(dir, "texts.csv", bytes);
    CollectionLX31 driver;
    QVERIFY(driver.OpenCSV(
        path, { thermocouple("101"), make("102", "直流电压", "Auto", "二线制", "mV") }));
    QStringList values;
    QVERIFY(driver.GetCSVData(when(0), values));
    QCOMPARE(values, QStringList({ passed, "1.5" }));
    double number = 0.0;
    QString text;
    // Collection::ParseReading accepts only the numeric cell. Every other cell fails there.
    QCOMPARE(Collection::ParseReading(values.first(), number, text), passed == QLatin1String("21.5"));
    QVERIFY(driver.CloseCSV());
}

// Recorded cells are rounded through a single-precision float and shown with six significant
// digits, as the logger's own readings are.
void TestLX31::csvCellsInSinglePrecision_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("read");
    // The logger keeps single-precision floats: six digits of the float, not of the text.
    QTest::newRow("100.0005") << "100.0005"
                              << "100.001";
    // 100.0015 is 100.001499... as a double but 100.001503 as a float.
    QTest::newRow("100.0015") << "100.0015"
                              << "100.002";
    // 20.00005 rounds to 20.0000 at six significant digits, shown as "20".
    QTest::newRow("20.00005") << "20.00005"
                              << "20";
}

void TestLX31::csvCellsInSinglePrecision()
{
    QFETCH(QString, field);
    QFETCH(QString, read);
    // One channel, so this file has a single channel column.
    QByteArray bytes = "Time,CH01,CS\r\n";
    bytes += bench::recordingLine({ at(0), field });
    const QString path = bench::writeFile(dir, "single.csv", bytes);
    CollectionLX31 driver;
    QVERIFY(driver.OpenCSV(path, { thermocouple("101") }));
    QStringList values;
    QVERIFY(driver.GetCSVData(when(0), values));
    QCOMPARE(values, QStringList(read));
    QVERIFY(driver.CloseCSV());
}

// Each header is checked for a time column and a column for each of the two channels. Columns
// beyond the channels are allowed.
void TestLX31::csvOpen_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("result");
    QTest::newRow("both channels") << QByteArray("Time,CH01,CH02") << true;
    QTest::newRow("more columns than channels") << QByteArray("Time,CH01,CH02,CH03,CH04") << true;
    QTest::newRow("fewer fields than channels") << QByteArray("Time") << false;
    QTest::newRow("no time column") << QByteArray("Date,CH01,CH02") << false;
    // CH03 is not CH02, so the second channel has no column.
    QTest::newRow("a channel missing") << QByteArray("Time,CH01,CH03") << false;
}

void TestLX31::csvOpen()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, result);
    // A file with only the header line, so only the header decides whether OpenCSV succeeds.
    const QString path = bench::writeFile(dir, "open.csv", header + "\r\n");
    CollectionLX31 driver;
    QCOMPARE(driver.OpenCSV(path, { thermocouple("101"), thermocouple("102") }), result);
    // A path that does not exist has to fail as well, on the same driver.
    QVERIFY(!driver.OpenCSV(dir.filePath("missing.csv"), { thermocouple("101") }));
    // CloseCSV succeeds even after a failed open.
    QVERIFY(driver.CloseCSV());
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestLX31)
#include "tst_lx31.moc"
