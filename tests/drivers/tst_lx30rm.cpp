/*
 * Runs the LX30-RM driver against a simulated logger through LX30LoggerRig, which supplies
 * instrument (the link end, with its command recorder and fault rules), logger (the simulated
 * device state) and driver. init builds a fresh rig for every test at TimeScale, and cleanup tears
 * it down. The tests check the exact command bytes the recorder saw, the reply polls and pauses
 * that DriverTiming counts or reports to an observer, and the values or file lines the driver
 * hands back. Fault rules keyed on a command text make the simulator stay silent, garble, split,
 * drop or miscount its reply to it.
 */
#include <QtTest>

#include <cmath>
#include <memory>

#include "Collection.h"
#include "CollectionFactory.h"
#include "DriverTiming.h"
#include "LX30LoggerRig.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "SimLX30Recording.h"

namespace {

using Channels = QList<Collection::Channel>;

// Every channel built here is two-wire. Gain and offset go into MX_B_M and MX_B_B, which the
// driver turns into scaling commands.
Collection::Channel channel(const QString &number, const QString &type, const QString &range,
    const QString &unit, float gain = 1.0f, float offset = 0.0f)
{
    Collection::Channel c;
    c.number = number;
    c.type = type;
    c.range = range;
    c.wire = QStringLiteral("二线制");
    c.unit = unit;
    c.MX_B_M = gain;
    c.MX_B_B = offset;
    return c;
}

// A K-type thermocouple on the given channel; by default it reads in degrees with gain 1 and
// offset 0.
Collection::Channel tc(const QString &number, const QString &unit = QStringLiteral("℃"),
    float gain = 1.0f, float offset = 0.0f)
{
    return channel(number, QStringLiteral("热电偶"), QStringLiteral("K"), unit, gain, offset);
}

// Pressure is always channel 69. As the setChannelCommands rows show, a channel with gain -1000
// gets no scaling commands, so by default pressure is left unscaled.
Collection::Channel pressure(const QString &unit, float gain = -1000.0f)
{
    return channel(
        QStringLiteral("69"), QStringLiteral("压力"), QStringLiteral("Auto"), unit, gain);
}

// Driver waits a fiftieth of the real ones: a 5 s reply wait lasts 0.1 s, but a reply from the
// simulator (on its own thread) still arrives well within it.
constexpr double TimeScale = 0.02;

} // namespace

// Lets QTest columns hold channel lists.
Q_DECLARE_METATYPE(Channels)

// The LX30-RM driver against the simulated logger.
class TstLX30RM : public QObject, private LX30LoggerRig
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openLocksThePanelAndCloseUnlocks();
    void openWithoutAcknowledgementCloses();
    void setChannelExample();
    void setChannelCommands_data();
    void setChannelCommands();
    void storedValuesAreCheckedBeforeAnythingIsSent_data();
    void storedValuesAreCheckedBeforeAnythingIsSent();
    void identificationAndClock();
    void readings_data();
    void readings();
    void readingsThatAreNotNumbers_data();
    void readingsThatAreNotNumbers();
    void receiveValuesWaitsToTheSilenceBound();
    void textReplyWait();
    void fileList_data();
    void fileList();
    void downloadInBursts_data();
    void downloadInBursts();
    void downloadThatDoesNotEndNormally_data();
    void downloadThatDoesNotEndNormally();
    void recordingNamesThatCannotBeQuoted_data();
    void recordingNamesThatCannotBeQuoted();
    void loggingMakesARecording();
};

void TstLX30RM::init()
{
    // Every test starts on a new simulated RM logger and a new driver, with waits scaled by
    // TimeScale.
    setUp(sim::SimLX30Logger::Model::RM, QStringLiteral("LX30-RM"), TimeScale);
}

void TstLX30RM::cleanup()
{
    tearDown();
}

void TstLX30RM::openLocksThePanelAndCloseUnlocks()
{
    // Pty gives the driver a serial-port name, which Open takes as "串口".
    QVERIFY(instrument->start(sim::Link::Pty));
    QVERIFY(driver->Open(QStringLiteral("串口"), instrument->portName(), QStringLiteral("9600")));
    QVERIFY(driver->IsOpen());
    QCOMPARE(instrument->recorder().texts(), QStringList { "SYST:KLOC 1" });
    // Each command goes out ending in CR LF.
    QCOMPARE(instrument->recorder().commands().first().bytes, QByteArray("SYST:KLOC 1\r\n"));
    QVERIFY(logger->keyLocked());
    QVERIFY(driver->Close());
    QVERIFY(!driver->IsOpen());
    QCOMPARE(instrument->recorder().texts(), QStringList({ "SYST:KLOC 1", "SYST:KLOC 0" }));
    QVERIFY(!logger->keyLocked());
    // Closing a closed driver: the unlock cannot be sent, the close still succeeds.
    QVERIFY(driver->Close());
}

void TstLX30RM::openWithoutAcknowledgementCloses()
{
    // The logger stays silent on the lock command only, so Open waits out its whole reply wait.
    instrument->faults().add(sim::FaultRule::exact("SYST:KLOC 1").then(sim::Fault::silent()));
    QVERIFY(instrument->start(sim::Link::Tcp));
    QVERIFY(!driver->Open(
        QStringLiteral("网络"), instrument->portName(), QString::number(instrument->tcpPort())));
    // The failed open spent exactly one text reply wait, TextReplyPolls polls, before giving up.
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), DriverTiming::TextReplyPolls);
    // The link is closed without waiting; it goes shortly after.
    QTRY_VERIFY(!driver->IsOpen());
    QCOMPARE(instrument->recorder().texts(), QStringList { "SYST:KLOC 1" });
}

void TstLX30RM::setChannelExample()
{
    QVERIFY(openDriver());
    QList<int> commandsAtPause;
    QList<int> pauses;
    // Records the recorder's command count and the pause length at every timing event labelled
    // "lx30-…"; other labels, such as reply polls, are ignored.
    DriverTiming::setObserver([&](const char *what, int ms) {
        if (QByteArray(what).startsWith("lx30-")) {
            commandsAtPause.append(instrument->recorder().commandCount());
            pauses.append(ms);
        }
    });
    const bool ok = driver->SetChannel(
        QStringLiteral("默认"), { tc(QStringLiteral("1")), pressure(QStringLiteral("KPa")) });
    // Cleared before any check, so later driver calls do not reach locals captured by reference.
    DriverTiming::setObserver({});
    QVERIFY(ok);

    QList<QByteArray> sent;
    for (const sim::Recorder::Entry &entry : instrument->recorder().commands())
        sent.append(entry.bytes);
    // Order: reset, thermocouple letter, then gain and offset for scaled channels only (pressure
    // here has gain -1000), the voltage flags for every channel, and the enable. The channel list
    // is (@1,69).
    QCOMPARE(sent,
        QList<QByteArray>({ "*RST\r\n", "TEMP:TC:TYPE K\r\n", "CALC:SCAL:GAIN 1,(@1)\r\n",
            "CALC:SCAL:OFFS 0,(@1)\r\n", "TEMP:TC:VOLT 0,0,(@1,69)\r\n",
            "ROUT:CHAN:STAT 1,1,(@1,69)\r\n" }));
    // 500 ms between the gain and the offset, 1500 ms after the channels are switched on.
    QCOMPARE(pauses, QList<int>({ 500, 1500 }));
    // The pauses fall after the third command (the gain) and after the sixth (the enable).
    QCOMPARE(commandsAtPause, QList<int>({ 3, 6 }));
    QCOMPARE(logger->enabledChannels(), QList<int>({ 1, 69 }));
    QCOMPARE(logger->thermocoupleType(), QByteArray("K"));
}

void TstLX30RM::setChannelCommands_data()
{
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<QStringList>("commands");

    // With every gain at -1000 no CALC:SCAL command is sent. The voltage flag is 0 for ℃ and 1 for
    // mV.
    QTest::newRow("no channel scaled")
        << Channels { tc("1", "℃", -1000.0f), tc("2", "mV", -1000.0f) }
        << QStringList({ "*RST", "TEMP:TC:TYPE K", "TEMP:TC:VOLT 0,1,(@1,2)",
               "ROUT:CHAN:STAT 1,1,(@1,2)" });
    // With no thermocouple there is no TEMP:TC:TYPE command, and Pa gets voltage flag 0.
    QTest::newRow("pressure only")
        << Channels { pressure("Pa") }
        << QStringList({ "*RST", "TEMP:TC:VOLT 0,(@69)", "ROUT:CHAN:STAT 1,(@69)" });
    // Numbers are written as %g writes them: 1234567 becomes 1.23457e+06 at six significant
    // digits. Pressure's default offset 0 is sent as "0". V and mV both set flag 1.
    QTest::newRow("voltage flags and %g scaling")
        << Channels { tc("3", "V", 0.25f, -1.5e-05f), tc("4", "mV", 1234567.0f, 100.5f),
               pressure("V", 2.0f) }
        << QStringList({ "*RST", "TEMP:TC:TYPE K", "CALC:SCAL:GAIN 0.25,1.23457e+06,2,(@3,4,69)",
               "CALC:SCAL:OFFS -1.5e-05,100.5,0,(@3,4,69)", "TEMP:TC:VOLT 1,1,1,(@3,4,69)",
               "ROUT:CHAN:STAT 1,1,1,(@3,4,69)" });
    // Only the first thermocouple's letter (T) is sent; channel 6's J is ignored.
    QTest::newRow("only the first thermocouple letter counts")
        << Channels { channel("5", "热电偶", "T", "℃", -1000.0f),
               channel("6", "热电偶", "J", "℃", -1000.0f) }
        << QStringList({ "*RST", "TEMP:TC:TYPE T", "TEMP:TC:VOLT 0,0,(@5,6)",
               "ROUT:CHAN:STAT 1,1,(@5,6)" });
}

void TstLX30RM::setChannelCommands()
{
    QFETCH(Channels, channels);
    QFETCH(QStringList, commands);
    QVERIFY(openDriver());
    // An empty rate text is accepted.
    QVERIFY(driver->SetChannel(QString(), channels));
    QCOMPARE(instrument->recorder().texts(), commands);
}

void TstLX30RM::storedValuesAreCheckedBeforeAnythingIsSent_data()
{
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<int>("commandsSent");

    // Each row holds one value that the driver must refuse before it sends the reset.
    Collection::Channel injected = tc("1");
    // A range holding a line end followed by a second command.
    injected.range = QStringLiteral("K\r\n*RST");
    Collection::Channel badNumber = tc("1,(@2");
    Collection::Channel outOfRange = tc("70");
    // "01" is refused even though it reads as channel 1.
    Collection::Channel padded = tc("01");
    Collection::Channel notANumber = tc("2", "℃", std::nanf(""), 0.0f);
    Collection::Channel infinite = tc("2", "℃", 1.0f, INFINITY);

    QTest::newRow("thermocouple letter not in the list") << Channels { injected } << 0;
    QTest::newRow("channel text not a channel") << Channels { badNumber } << 0;
    QTest::newRow("channel 70") << Channels { tc("1"), outOfRange } << 0;
    QTest::newRow("channel with a leading zero") << Channels { padded } << 0;
    QTest::newRow("gain not a number") << Channels { tc("1"), notANumber } << 0;
    QTest::newRow("offset infinite") << Channels { infinite } << 0;
    // Nothing to set up: refused before the reset, which would clear the logger's channels.
    QTest::newRow("empty list") << Channels {} << 0;
}

void TstLX30RM::storedValuesAreCheckedBeforeAnythingIsSent()
{
    QFETCH(Channels, channels);
    QFETCH(int, commandsSent);
    QVERIFY(openDriver());
    QVERIFY(!driver->SetChannel(QString(), channels));
    // A short wait, so that any command sent despite the refusal would reach the recorder before
    // it is counted.
    QTest::qWait(20);
    QCOMPARE(instrument->recorder().commandCount(), commandsSent);
}

void TstLX30RM::identificationAndClock()
{
    QVERIFY(openDriver());
    QString sn;
    QVERIFY(driver->ReadSerialNumber(sn));
    QCOMPARE(sn, QStringLiteral("LX30-RM,SN20240501,V2.10"));
    QVERIFY(driver->SetDateTime(QDateTime(QDate(2024, 12, 3), QTime(7, 4, 5))));
    QCOMPARE(
        instrument->recorder().texts().last(), QStringLiteral("SYST:DATE 2024,12,03,07,04,05"));
    QCOMPARE(logger->clockSetTo(), QDateTime(QDate(2024, 12, 3), QTime(7, 4, 5)));
    // A logger answering something other than "SET OK" fails the setting.
    instrument->faults().add(
        sim::FaultRule::prefix("DATA:LOG:AUTO").then(sim::Fault::garbled("SET OKX\r\n")));
    QVERIFY(!driver->SetLogging(true));
    // The second call passes, so the garbled reply was not given to this command.
    QVERIFY(driver->SetLogging(false));
}

void TstLX30RM::readings_data()
{
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<QList<double>>("inputs");
    QTest::addColumn<int>("countDelta");
    QTest::addColumn<QStringList>("values");

    // Values come back with six decimals.
    QTest::newRow("degrees") << Channels { tc("1"), tc("2") } << QList<double>({ 21.5, -3.25 }) << 0
                             << QStringList({ "21.500000", "-3.250000" });
    // Readings arrive in millivolts: 1.5 mV becomes 0.0015 V ("0.001500"), while the mV channel
    // passes 1.5 through.
    QTest::newRow("V from millivolts")
        << Channels { tc("1", "V"), tc("2", "mV") } << QList<double>({ 1.5, 1.5 }) << 0
        << QStringList({ "0.001500", "1.500000" });
    // Pressure arrives in kPa: 0.25 kPa × 1000 gives "250.000000" Pa.
    QTest::newRow("Pa from kPa") << Channels { tc("1"), pressure("Pa") }
                                 << QList<double>({ 20.0, 0.25 }) << 0
                                 << QStringList({ "20.000000", "250.000000" });
    QTest::newRow("KPa as sent") << Channels { pressure("KPa") } << QList<double>({ 101.325 }) << 0
                                 << QStringList({ "101.325000" });
    // A countDelta of -1 makes the logger send one value fewer than there are channels, and +1 one
    // more. Either way both read paths fail and leave the list empty.
    QTest::newRow("one value missing") << Channels { tc("1"), tc("2"), tc("3"), tc("4") }
                                       << QList<double>({ 1, 2, 3, 4 }) << -1 << QStringList();
    QTest::newRow("one value too many")
        << Channels { tc("1"), tc("2") } << QList<double>({ 1, 2 }) << 1 << QStringList();
}

void TstLX30RM::readings()
{
    QFETCH(Channels, channels);
    QFETCH(QList<double>, inputs);
    QFETCH(int, countDelta);
    QFETCH(QStringList, values);
    QVERIFY(openDriver());
    // A logger still set up from earlier, a driver with no configuration yet: its values cannot
    // be matched to channels.
    QString answer;
    // A raw command enables channel 1 on the logger without the driver's own channel setup knowing
    // of it.
    QVERIFY(driver->WriteData(QStringLiteral("ROUT:CHAN:STAT 1,(@1)\r\n")));
    QVERIFY(driver->ReadData(answer));
    QStringList read = { "stale" };
    // The call fails and also clears the "stale" entry.
    QVERIFY(!driver->ReadValues(read));
    QVERIFY(read.isEmpty());

    QVERIFY(driver->SetChannel(QString(), channels));
    // Inputs are set by channel number, in the same order as the channel list.
    for (int i = 0; i < channels.size(); ++i)
        logger->setInput(channels.at(i).number.toInt(), inputs.at(i));
    // The same miscount is attached to both DATA? and DATA:OFFS?, so both read paths meet it.
    if (countDelta != 0)
        instrument->faults().add(
            sim::FaultRule::exact("DATA?").then(sim::Fault::wrongCount(countDelta)));
    read = QStringList { "stale" };
    QCOMPARE(driver->ReadValues(read), !values.isEmpty());
    QCOMPARE(read, values);

    if (countDelta != 0)
        instrument->faults().add(
            sim::FaultRule::exact("DATA:OFFS?").then(sim::Fault::wrongCount(countDelta)));
    // RequestValues sends DATA:OFFS?; ReceiveValues then waits for the reply and parses it.
    QVERIFY(driver->RequestValues());
    QCOMPARE(driver->ReceiveValues(read), !values.isEmpty());
    QCOMPARE(read, values);
    QCOMPARE(instrument->recorder().texts().last(), QStringLiteral("DATA:OFFS?"));
}

void TstLX30RM::readingsThatAreNotNumbers_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("passed");

    // An open thermocouple is never a reading of 0.
    QTest::newRow("OL") << QByteArray("OL") << QStringLiteral("OL");
    QTest::newRow("dashes") << QByteArray("----") << QStringLiteral("----");
    // Blanks around a non-numeric marker are trimmed before it is passed on.
    QTest::newRow("blanks around OL") << QByteArray(" OL ") << QStringLiteral("OL");
    // Texts that parse to NaN or infinity, and an empty field, are all replaced by NotANumberText.
    QTest::newRow("nan") << QByteArray("nan") << Collection::NotANumberText;
    QTest::newRow("infinity") << QByteArray("-inf") << Collection::NotANumberText;
    QTest::newRow("empty field") << QByteArray(" ") << Collection::NotANumberText;
}

void TstLX30RM::readingsThatAreNotNumbers()
{
    QFETCH(QByteArray, sent);
    QFETCH(QString, passed);
    QVERIFY(openDriver());
    QVERIFY(driver->SetChannel(QString(), { tc("1"), tc("2", "V") }));
    logger->setInput(1, 21.5);
    logger->setInputText(2, sent);
    const QStringList expected { QStringLiteral("21.500000"), passed };
    QStringList read;
    QVERIFY(driver->ReadValues(read));
    QCOMPARE(read, expected);
    QVERIFY(driver->RequestValues());
    QVERIFY(driver->ReceiveValues(read));
    QCOMPARE(read, expected);
    bool isNumber = true;
    // Whatever is passed on for a non-number must not itself parse as one.
    read.last().toDouble(&isNumber);
    QVERIFY(!isNumber);
}

// A silent logger's reading is waited for to its silence bound (its scan and 10 s), in reply
// waits of at most 5 s, at the set-up as in the run.
void TstLX30RM::receiveValuesWaitsToTheSilenceBound()
{
    QVERIFY(openDriver());
    QVERIFY(driver->SetChannel(QString(), { tc("1") }));
    const qint64 scanMs = driver->OwnScanMs();
    QVERIFY(scanMs > 0);
    QStringList values;
    {
        // A scale of 0 makes every wait take no real time while it is still counted.
        DriverTiming::Scale none(0.0);
        // Polls of 10 ms up to the scan plus the silence margin, rounded up: a total of 11005 ms
        // gives 1101 polls.
        const int polls = int((scanMs + UnitTime::SilenceMarginMs + 9) / 10);
        // The number of reply waits, rounded up: polls divided by the polls in one wait.
        const int waits
            = (polls + DriverTiming::TextReplyPolls - 1) / DriverTiming::TextReplyPolls;
        instrument->faults().add(sim::FaultRule::exact("DATA:OFFS?").then(sim::Fault::silent()));
        DriverTiming::resetCounters();
        QVERIFY(driver->RequestValues());
        QVERIFY(!driver->ReceiveValues(values));
        QCOMPARE(DriverTiming::count("lx30-value-reply"), waits);
        QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), polls);

        // The set-up's own reading, and its bound a little sooner.
        driver->SetUnitTime(UnitTime::forSetUp(1));
        instrument->faults().add(sim::FaultRule::exact("DATA?").then(sim::Fault::silent()));
        DriverTiming::resetCounters();
        QVERIFY(!driver->ReadValues(values));
        QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll),
            int((scanMs + UnitTime::SilenceMarginMs - UnitTime::SetUpMarginMs + 9) / 10));
        // Restores the run's default bound for the rest of the test.
        driver->SetUnitTime(UnitTime());
    }

    // A reply that only arrives during the second wait is still taken.
    instrument->faults().add(sim::FaultRule::exact("DATA:OFFS?").then(sim::Fault::silent()));
    DriverTiming::resetCounters();
    bool sent = false;
    // Sends the reply once, as soon as the second value-reply wait has begun.
    DriverTiming::setObserver([&](const char *, int) {
        if (!sent && DriverTiming::count("lx30-value-reply") == 2) {
            sent = true;
            instrument->send("20.010\r\n");
        }
    });
    QVERIFY(driver->RequestValues());
    const bool received = driver->ReceiveValues(values);
    DriverTiming::setObserver({});
    QVERIFY(received);
    QCOMPARE(values, QStringList { "20.010000" });
    // The reply ends the second wait, so no third wait begins.
    QCOMPARE(DriverTiming::count("lx30-value-reply"), 2);
    // Closed link: nothing can be requested.
    QVERIFY(driver->Close());
    QVERIFY(!driver->RequestValues());
}

void TstLX30RM::textReplyWait()
{
    QVERIFY(openDriver());
    // A bare line end ends the wait at once, with a failure.
    DriverTiming::resetCounters();
    QString reply = QStringLiteral("untouched");
    // The logger sends a line end with no text before any command is sent.
    instrument->send("\r\n");
    QVERIFY(!driver->ReadData(reply));
    QCOMPARE(reply, QStringLiteral("untouched"));
    // The failure came before one full reply wait had passed.
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < DriverTiming::TextReplyPolls);

    // A reply in two pieces, the second ending the line, is one reply.
    instrument->faults().add(sim::FaultRule::exact("*IDN?").then(sim::Fault::split({ 6 }, 300)));
    QVERIFY(driver->ReadSerialNumber(reply));
    QCOMPARE(reply, QStringLiteral("LX30-RM,SN20240501,V2.10"));
}

void TstLX30RM::fileList_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("reported");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("commands");

    // A reported value of -1 leaves the logger's real count. The commands are one count query plus
    // one name query per name: three recordings give 1 + 3 = 4.
    QTest::newRow("empty memory") << 0 << -1 << true << 0 << 1;
    QTest::newRow("three recordings") << 3 << -1 << true << 3 << 4;
    // A count of 3 with only 2 names stored: the third name query gets silence, the list keeps 2
    // names, and the read fails after 4 commands.
    QTest::newRow("a name that does not come") << 2 << 3 << false << 2 << 4;
    // An absurd count is refused before any name is asked for, so only the count query is sent.
    QTest::newRow("an absurd count") << 2 << 1000000 << false << 0 << 1;
    QTest::newRow("a negative count") << 2 << -5 << true << 2 << 3;
}

void TstLX30RM::fileList()
{
    QFETCH(int, stored);
    QFETCH(int, reported);
    QFETCH(bool, ok);
    QFETCH(int, names);
    QFETCH(int, commands);
    for (int i = 1; i <= stored; ++i)
        logger->addRecording("REC" + QByteArray::number(i), { "Record,Time\r\n" });
    if (reported != -1)
        logger->setReportedCount(reported);
    // Silence applies only to the third name query, and only when the reported count exceeds the
    // stored one.
    if (reported > stored)
        instrument->faults().add(
            sim::FaultRule::exact("MEM:LOG:NAME? 3").then(sim::Fault::silent()));
    QVERIFY(openDriver());
    QStringList list;
    QCOMPARE(driver->ReadFileList(list), ok);
    QCOMPARE(list.size(), names);
    if (names > 0)
        QCOMPARE(list.first(), QStringLiteral("REC1"));
    QCOMPARE(instrument->recorder().commandCount(), commands);
    if (commands > 1)
        QCOMPARE(instrument->recorder().texts().at(1), QStringLiteral("MEM:LOG:NAME? 1"));
}

void TstLX30RM::downloadInBursts_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("burstLines");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<int>("rows");
    // 10000 rows in bursts of 37 lines with 20 ms gaps, then the same rows sent all in one go.
    QTest::newRow("TCP, bursts of 37 lines") << int(sim::Link::Tcp) << 37 << 20 << 10000;
    QTest::newRow("TCP, all at once") << int(sim::Link::Tcp) << 20000 << 0 << 10000;
    // A serial line takes its time: 1000 rows are about 4 s at 115200 baud.
    QTest::newRow("pty, bursts of 250 lines") << int(sim::Link::Pty) << 250 << 50 << 1000;
}

// Every line of a recording arrives as its own line, however the transport groups them, and the
// file written from them reads back.
void TstLX30RM::downloadInBursts()
{
    QFETCH(int, link);
    QFETCH(int, burstLines);
    QFETCH(int, gapMs);
    QFETCH(int, rows);
    const QDateTime start(QDate(2024, 5, 1), QTime(10, 0));
    // The value for each channel on row r is the channel number plus r × 0.001.
    const QList<QByteArray> lines = sim::lx30RmRecording(start, rows, 1000, { 1, 2, 69 },
        [](int channel, int row) { return channel + row * 0.001; });
    logger->addRecording("RUN 7", lines);
    logger->setBurst(burstLines, gapMs);
    QVERIFY(openDriver(sim::Link(link)));
    // The stream ends after a reply wait without a line. Over a serial line, paced to its rate, a
    // loaded machine can hold the simulator up for longer than a fiftieth of that wait.
    std::unique_ptr<DriverTiming::Scale> patient;
    // Over pty the waits are scaled by 0.2, ten times longer than TimeScale.
    if (sim::Link(link) == sim::Link::Pty)
        patient.reset(new DriverTiming::Scale(0.2));

    QVERIFY(driver->ReadFile(QStringLiteral("RUN 7")));
    // Waits up to 5000 for the read command to be recorded.
    QVERIFY(instrument->recorder().waitForCommands(1, 5000));
    const QList<sim::Recorder::Entry> request = instrument->recorder().commands();
    QCOMPARE(request.first().bytes, QByteArray("MEM:LOG:READ? \"RUN 7\"\r\n"));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("download.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::NewOnly));
    QString line;
    int count = 0;
    bool same = true;
    // ReadData yields one line at a time, without its CR LF, until a reply wait passes with no
    // line. Each line is compared with the matching sent line.
    while (driver->ReadData(line)) {
        if (count < lines.size() && line.toLatin1() + "\r\n" != lines.at(count))
            same = false;
        ++count;
        file.write(line.toUtf8() + '\n');
    }
    file.close();
    QCOMPARE(count, lines.size());
    QVERIFY(same);
    QVERIFY(driver->DownloadSucceeded());

    Collection::Channel c69;
    c69.number = QStringLiteral("69");
    Collection::Channel c2;
    c2.number = QStringLiteral("2");
    QVERIFY(driver->OpenCSV(file.fileName(), { c69, c2 }));
    QStringList values;
    // The last row is read: with 10000 rows, last is 9.999, giving "11.999" and "78.999". Values
    // follow channel order 2 then 69, not the order the channels were passed in.
    QVERIFY(driver->GetCSVData(start.addSecs(rows - 1), values));
    const double last = (rows - 1) * 0.001;
    QCOMPARE(values,
        QStringList({ QString::number(2 + last, 'f', 3), QString::number(69 + last, 'f', 3) }));
    driver->CloseCSV();

    // A command after the download is answered as usual.
    QString sn;
    // The driver answers ordinary commands once the download is over.
    QVERIFY(driver->ReadSerialNumber(sn));
}

void TstLX30RM::downloadThatDoesNotEndNormally_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("connection dropped mid-way") << "drop";
    QTest::newRow("last line cut off") << "cut";
    QTest::newRow("nothing sent") << "silent";
}

void TstLX30RM::downloadThatDoesNotEndNormally()
{
    QFETCH(QString, how);
    QList<QByteArray> lines = sim::lx30RmRecording(QDateTime(QDate(2024, 5, 1), QTime(10, 0)), 200,
        1000, { 1 }, [](int, int row) { return row; });
    // Chopping five bytes also removes the last line's CR LF, so that line never ends.
    if (how == QLatin1String("cut"))
        lines.last().chop(5);
    if (how == QLatin1String("silent"))
        lines.clear();
    logger->addRecording("A", lines);
    if (how == QLatin1String("drop"))
        instrument->faults().add(
            sim::FaultRule::prefix("MEM:LOG:READ?").then(sim::Fault::drop(3000)));
    // The end of a download is a silence as long as the reply wait. Scaled, that silence is short
    // enough for a busy machine to open one between two bursts of the recording, which would end
    // the download before its cut-off last line arrives: the wait keeps its real length here.
    DriverTiming::KeepReal patientEnd({ DriverTiming::ReplyPoll });
    QVERIFY(openDriver());
    QVERIFY(driver->ReadFile(QStringLiteral("A")));
    QString line;
    int count = 0;
    while (driver->ReadData(line))
        ++count;
    // Fewer lines come through than were stored. In the silent case, qMax(1, 0) is 1, so no line
    // at all may come.
    QVERIFY(count < qMax(1, lines.size()));
    QVERIFY(!driver->DownloadSucceeded());
}

void TstLX30RM::recordingNamesThatCannotBeQuoted_data()
{
    QTest::addColumn<QString>("name");
    // Each name holds a double quote or a line end, which the driver refuses before sending
    // anything.
    QTest::newRow("double quote") << "A\" ; *RST \"";
    QTest::newRow("carriage return") << "A\r*RST";
    QTest::newRow("line feed") << "A\n*RST";
}

void TstLX30RM::recordingNamesThatCannotBeQuoted()
{
    QFETCH(QString, name);
    QVERIFY(openDriver());
    QVERIFY(!driver->ReadFile(name));
    QVERIFY(!driver->DownloadSucceeded());
    QTest::qWait(20);
    QCOMPARE(instrument->recorder().commandCount(), 0);
}

void TstLX30RM::loggingMakesARecording()
{
    QVERIFY(openDriver());
    QVERIFY(driver->SetChannel(QString(), { tc("1"), tc("2") }));
    QVERIFY(driver->SetLogging(true));
    // The simulated logger is recording after logging is switched on.
    QVERIFY(logger->logging());
    QVERIFY(driver->SetLogging(false));
    QStringList names;
    QVERIFY(driver->ReadFileList(names));
    // The simulator stores the run as one recording named LOG001.
    QCOMPARE(names, QStringList { "LOG001" });
    QVERIFY(driver->ReadFile(names.first()));
    QStringList lines;
    QString line;
    while (driver->ReadData(line))
        lines.append(line);
    QVERIFY(driver->DownloadSucceeded());
    QVERIFY(lines.size() >= 2);
    // The header has one column per enabled channel, with its unit, between the Time and Check
    // columns.
    QCOMPARE(lines.first(), QStringLiteral("Record,Time,CH1(C),CH2(C),Check"));
}

QTEST_GUILESS_MAIN(TstLX30RM)
#include "tst_lx30rm.moc"
