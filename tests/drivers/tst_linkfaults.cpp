#include <QtTest>

#include <memory>
#include <thread>

#include "Collection.h"
#include "CollectionFactory.h"
#include "CollectionFlukeDaq.h"
#include "DriverTiming.h"
#include "FlukeDaqFixture.h"
#include "LX30LoggerRig.h"
#include "LinkWait.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "ToolComm.h"

namespace {

QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_messages << text;
    if (g_previous)
        g_previous(type, context, text);
}

int linesWith(const QString &part)
{
    return g_messages.filter(part).size();
}

// Every captured line is one line: received bytes never split an entry.
bool allSingleLines()
{
    for (const QString &line : qAsConst(g_messages)) {
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            return false;
    }
    return true;
}

const QString TC = QStringLiteral("热电偶");
const QString W2 = QStringLiteral("二线制");

Collection::Channel flukeThermocouple(const QString &number)
{
    return flukeChannel(number, TC, QStringLiteral("K"), W2);
}

Collection::Channel loggerThermocouple(const QString &number)
{
    Collection::Channel c;
    c.number = number;
    c.type = TC;
    c.range = QStringLiteral("K");
    c.wire = W2;
    c.unit = QStringLiteral("℃");
    return c;
}

} // namespace

// The faults a unit's link shows in a long run: each is noticed within one reply wait and the
// unit's next reading is its own.
class TstLinkFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void receivedBytesAreLoggedOnOneLine_data();
    void receivedBytesAreLoggedOnOneLine();
    void closedLinkFailsTheReadingAtOnce_data();
    void closedLinkFailsTheReadingAtOnce();
    void loggerClosedLinkFailsAtOnce();
    void garbledReplyIsAskedAgainAndTheNextReadingCounts();
    void strayBytesAfterTheReplyKeepTheUnitRecording();
    void loggerAddingStrayBytesKeepsRecording();
    void strayCountIsLoggedWithoutALaterDrop();
    void unsolicitedLineIsNotTheNextAnswer_data();
    void unsolicitedLineIsNotTheNextAnswer();
    void staleAnswerIsNotTakenByTheReopen();
    void powerCycledUnitIsSetUpOnTheFirstTry();
};

void TstLinkFaults::init()
{
    g_messages.clear();
    g_previous = qInstallMessageHandler(keepMessage);
}

void TstLinkFaults::cleanup()
{
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
    DriverTiming::setObserver({});
}

void TstLinkFaults::receivedBytesAreLoggedOnOneLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("a reply with stray bytes")
        << QByteArray("SET OK\r\nXYZ") << QByteArray("SET OK\\r\\nXYZ");
    QTest::newRow("control bytes") << QByteArray("\x01\x7f\t", 3) << QByteArray("\\x01\\x7F\\t");
    QTest::newRow("a zero byte") << QByteArray("A\0B", 3) << QByteArray("A\\x00B");
    QTest::newRow("a backslash cannot forge an escape")
        << QByteArray("a\\nb") << QByteArray("a\\\\nb");
    QTest::newRow("a unit's Chinese text") << QByteArray("温度\n") << QByteArray("温度\\n");
    QTest::newRow("bytes that are no text") << QByteArray("\xff\xfe") << QByteArray("\\xFF\\xFE");
}

void TstLinkFaults::receivedBytesAreLoggedOnOneLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, shown);
    QCOMPARE(LinkWait::escaped(bytes), shown);
    QCOMPARE(LinkWait::readFailureText(bytes, false),
        QByteArray("读取失败：") + shown + " (" + QByteArray::number(bytes.size()) + " bytes)");
    QCOMPARE(LinkWait::strayBytesText(bytes),
        QByteArray("丢弃多余的") + QByteArray::number(bytes.size()) + "字节：" + shown);
}

void TstLinkFaults::closedLinkFailsTheReadingAtOnce_data()
{
    QTest::addColumn<int>("bytesBeforeTheDrop");
    QTest::addColumn<bool>("request");

    QTest::newRow("closed before the reply") << 0 << false;
    QTest::newRow("closed within the reply") << 5 << false;
    QTest::newRow("closed before the collected reply") << 0 << true;
}

// A unit that closes its connection cannot answer any more: the reading fails within the first
// reply wait instead of waiting out forty of them, and says so once.
void TstLinkFaults::closedLinkFailsTheReadingAtOnce()
{
    QFETCH(int, bytesBeforeTheDrop);
    QFETCH(bool, request);
    FlukeDaqFixture fx(QStringLiteral("Fluke 2638A"), sim::SimFlukeDaq::Model::Fluke2638A);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), { flukeThermocouple("101") }));
    fx.instrument->faults().add(
        sim::FaultRule::exact("READ?").then(sim::Fault::drop(bytesBeforeTheDrop)));

    // Real waits: a reading left to its forty tries would take minutes, a closed link ends it in
    // the first.
    DriverTiming::Scale real(1.0);
    DriverTiming::resetCounters();
    g_messages.clear();
    QStringList values;
    if (request) {
        QVERIFY(fx.driver->RequestValues());
        QVERIFY(!fx.driver->ReceiveValues(values));
    } else {
        QVERIFY(!fx.driver->ReadValues(values));
    }
    QVERIFY(values.isEmpty());
    QCOMPARE(DriverTiming::count(CollectionFlukeDaq::ReadTry), 1);
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < DriverTiming::TextReplyPolls);
    QVERIFY(!fx.driver->IsOpen());
    QCOMPARE(linesWith(QStringLiteral("连接已断开")), 1);
    QCOMPARE(linesWith(QStringLiteral("读取失败：")), 2);
    QVERIFY(allSingleLines());
}

void TstLinkFaults::loggerClosedLinkFailsAtOnce()
{
    LX30LoggerRig rig;
    rig.setUp(sim::SimLX30Logger::Model::RM, QStringLiteral("LX30-RM"), 0.02);
    const auto down = qScopeGuard([&rig] { rig.tearDown(); });
    QVERIFY(rig.openDriver());
    QVERIFY(rig.driver->SetChannel(QStringLiteral("默认"), { loggerThermocouple("1") }));
    rig.instrument->faults().add(sim::FaultRule::exact("DATA:OFFS?").then(sim::Fault::drop(0)));

    DriverTiming::Scale real(1.0);
    DriverTiming::resetCounters();
    QStringList values;
    QVERIFY(rig.driver->RequestValues());
    QVERIFY(!rig.driver->ReceiveValues(values));
    // One wait, not three of 5 s each.
    QCOMPARE(DriverTiming::count("lx30-value-reply"), 1);
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < DriverTiming::TextReplyPolls);
}

void TstLinkFaults::garbledReplyIsAskedAgainAndTheNextReadingCounts()
{
    FlukeDaqFixture fx(QStringLiteral("Fluke 2638A"), sim::SimFlukeDaq::Model::Fluke2638A);
    fx.unit->setInput("101", 21.5);
    fx.unit->setInput("102", 22.5);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(
        QStringLiteral("快速"), { flukeThermocouple("101"), flukeThermocouple("102") }));
    fx.instrument->faults().add(
        sim::FaultRule::exact("READ?").then(sim::Fault::garbled("#?!\x01\r\n")));

    DriverTiming::Scale real(1.0);
    DriverTiming::resetCounters();
    QStringList values;
    // The garbled line was the unit's answer: once the unit has measured (its scan and reply
    // time, 2.2 s), the reading is asked again, not waited for to the silence bound.
    QVERIFY(fx.driver->ReadValues(values));
    QCOMPARE(values, QStringList({ "+2.150000E+01", "+2.250000E+01" }));
    QCOMPARE(fx.received(2).count(QStringLiteral("READ?")), 2);
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < 2 * DriverTiming::TextReplyPolls);

    QVERIFY(fx.driver->ReadValues(values));
    QCOMPARE(values, QStringList({ "+2.150000E+01", "+2.250000E+01" }));
    QVERIFY(allSingleLines());
}

// A unit that adds bytes after each reply line: every reply is taken as soon as its line end is
// there, the extra bytes go, and the log says so once a minute rather than once a scan.
void TstLinkFaults::strayBytesAfterTheReplyKeepTheUnitRecording()
{
    FlukeDaqFixture fx(QStringLiteral("Fluke 1586A"), sim::SimFlukeDaq::Model::Fluke1586A);
    fx.unit->setInput("101", 30.0);
    fx.unit->setInput("102", 31.0);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(
        QStringLiteral("快速"), { flukeThermocouple("101"), flukeThermocouple("102") }));
    fx.instrument->faults().add(
        sim::FaultRule::exact("READ?").then(sim::Fault::trailing("XYZ\r")).times(-1));

    DriverTiming::Scale real(1.0);
    g_messages.clear();
    for (int scan = 0; scan < 3; ++scan) {
        DriverTiming::resetCounters();
        QStringList values;
        QVERIFY2(fx.driver->ReadValues(values), qPrintable(g_messages.join('|')));
        QCOMPARE(values, QStringList({ "+3.000000E+01", "+3.100000E+01" }));
        QCOMPARE(DriverTiming::count(CollectionFlukeDaq::ReadTry), 1);
        QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < DriverTiming::TextReplyPolls);
    }
    QCOMPARE(g_messages.filter(QStringLiteral("丢弃多余的")),
        QStringList { QStringLiteral("丢弃多余的4字节：XYZ\\r") });
    QCOMPARE(linesWith(QStringLiteral("读取失败")), 0);
    QVERIFY(allSingleLines());
}

void TstLinkFaults::loggerAddingStrayBytesKeepsRecording()
{
    LX30LoggerRig rig;
    rig.setUp(sim::SimLX30Logger::Model::RM, QStringLiteral("LX30-RM"), 0.02);
    const auto down = qScopeGuard([&rig] { rig.tearDown(); });
    // Every answer, the set-up's "SET OK" included, carries three stray bytes.
    rig.instrument->faults().add(sim::FaultRule::any().then(sim::Fault::trailing("XYZ")).times(-1));
    rig.logger->setInput(1, 25.0);
    DriverTiming::Scale real(1.0);
    QVERIFY(rig.openDriver(sim::Link::Pty));
    DriverTiming::resetCounters();
    QVERIFY(rig.driver->SetChannel(QStringLiteral("默认"), { loggerThermocouple("1") }));
    QVERIFY(DriverTiming::count(DriverTiming::ReplyPoll) < DriverTiming::TextReplyPolls);
    for (int scan = 0; scan < 3; ++scan) {
        QStringList values;
        QVERIFY(rig.driver->RequestValues());
        QVERIFY(rig.driver->ReceiveValues(values));
        QCOMPARE(values, QStringList { "25.000000" });
    }
    QCOMPARE(linesWith(QStringLiteral("读取失败")), 0);
}

// Drops the rate limit passed over are told by the end of the interval, as a count, also when no
// later drop comes to carry them; once, and the count starts again after.
void TstLinkFaults::strayCountIsLoggedWithoutALaterDrop()
{
    ToolComm comm; // on this thread, whose events the waits below run
    const int intervalMs = 300;
    int unlogged = -1;
    QVERIFY(comm.StrayLogDue(intervalMs, &unlogged));
    QCOMPARE(unlogged, 0);
    QElapsedTimer since;
    since.start();
    // A burst: the rest of 60 replies with stray bytes.
    for (int i = 0; i < 59; ++i)
        QVERIFY(!comm.StrayLogDue(intervalMs, &unlogged));
    QTRY_COMPARE_WITH_TIMEOUT(linesWith(QStringLiteral("另丢弃多余字节")), 1, 5000);
    QVERIFY2(since.elapsed() >= intervalMs - 50, qPrintable(QString::number(since.elapsed())));
    QCOMPARE(linesWith(QStringLiteral("上次记录后另丢弃多余字节59次")), 1);
    QTest::qWait(intervalMs + 100);
    QCOMPARE(linesWith(QStringLiteral("另丢弃多余字节")), 1);
    // One more drop within the next interval: told at its end, counted from 0.
    QVERIFY(!comm.StrayLogDue(intervalMs, &unlogged) || unlogged == 0);
    QTest::qWait(10);
    QVERIFY(!comm.StrayLogDue(intervalMs, &unlogged));
    QTRY_COMPARE_WITH_TIMEOUT(linesWith(QStringLiteral("另丢弃多余字节")), 2, 5000);
    QVERIFY(allSingleLines());
}

// A line the unit sends on its own (a late answer to an earlier request) before the next
// request, whole or still coming in when the request goes out, is never taken for that
// request's answer: the next reading is the unit's own.
void TstLinkFaults::unsolicitedLineIsNotTheNextAnswer_data()
{
    QTest::addColumn<bool>("arriving");
    QTest::newRow("in the input before the request") << false;
    QTest::newRow("still arriving at the request") << true;
}

void TstLinkFaults::unsolicitedLineIsNotTheNextAnswer()
{
    QFETCH(bool, arriving);
    FlukeDaqFixture fx(QStringLiteral("Fluke 2638A"), sim::SimFlukeDaq::Model::Fluke2638A);
    fx.unit->setInput("101", 50.0);
    fx.unit->setInput("102", 51.0);
    QVERIFY(fx.open());
    QVERIFY(fx.driver->SetChannel(
        QStringLiteral("快速"), { flukeThermocouple("101"), flukeThermocouple("102") }));
    // The reply takes a while (50 ms), as a scan does: the stale line has every chance to be
    // read first.
    fx.instrument->faults().add(
        sim::FaultRule::exact("READ?").then(sim::Fault::slow(2500)).times(-1));
    DriverTiming::Scale real(1.0);
    const QByteArray stale("+9.900000E+37,+9.900000E+37\r\n");
    QStringList values;
    bool read = false;
    if (arriving) {
        // The line comes in two parts 12 ms apart; the request goes out between them.
        std::thread unit([&fx, &stale] {
            fx.instrument->send(stale.left(14));
            QThread::msleep(12);
            fx.instrument->send(stale.mid(14));
        });
        QThread::msleep(4);
        read = fx.driver->ReadValues(values);
        unit.join();
    } else {
        fx.instrument->send(stale);
        QTest::qWait(100);
        read = fx.driver->ReadValues(values);
    }
    QVERIFY2(read, qPrintable(g_messages.join('|')));
    QCOMPARE(values, QStringList({ "+5.000000E+01", "+5.100000E+01" }));
    // And the one after it.
    QVERIFY(fx.driver->ReadValues(values));
    QCOMPARE(values, QStringList({ "+5.000000E+01", "+5.100000E+01" }));
    QVERIFY(allSingleLines());
}

// Bytes the line delivered while the port was closed (the unit answering commands of an earlier
// try late) are gone when the port opens again: the first answer after the reopen is the unit's
// answer to the reopen's own command.
void TstLinkFaults::staleAnswerIsNotTakenByTheReopen()
{
    FlukeDaqFixture fx(QStringLiteral("Fluke 2638A"), sim::SimFlukeDaq::Model::Fluke2638A);
    QVERIFY(fx.open(sim::Link::Pty));
    QVERIFY(fx.close());
    // Whether the line's old bytes would reach the link before or after the first command's
    // write is up to the scheduler: several reopens give a stale answer every chance.
    const QList<QByteArray> stale { "+9.900000E+37\r\n", "STALE\r\n",
        "-221,\"Settings conflict\"\r\n", "SET OK\r\n", "+2.500000E+01,+2.600000E+01\r\n",
        "X\r\n" };
    for (const QByteArray &answer : stale) {
        fx.instrument->send(answer);
        // Let the simulator's thread write it to the line while the port is closed.
        QTest::qWait(100);
        QVERIFY(fx.driver->Open(
            QStringLiteral("串口"), fx.instrument->portName(), QStringLiteral("115200")));
        QString identity;
        QVERIFY2(fx.driver->ReadSerialNumber(identity), answer.constData());
        QCOMPARE(identity, QString::fromLatin1(sim::SimFlukeDaq::Identification2638A));
        QVERIFY(fx.close());
    }
    QVERIFY(allSingleLines());
}

// Switched off and on, a unit has lost its channels; a reading asked of it before its set-up
// leaves "-221" in its error queue. The set-up that follows is taken at once.
void TstLinkFaults::powerCycledUnitIsSetUpOnTheFirstTry()
{
    FlukeDaqFixture fx(QStringLiteral("Fluke 2638A"), sim::SimFlukeDaq::Model::Fluke2638A);
    fx.unit->setInput("101", 40.0);
    QVERIFY(fx.open());
    const QList<Collection::Channel> channels { flukeThermocouple("101") };
    QVERIFY(fx.driver->SetChannel(QStringLiteral("快速"), channels));
    QStringList values;
    QVERIFY(fx.driver->ReadValues(values));

    fx.unit->powerCycle();
    fx.instrument->dropConnection();
    QVERIFY(!fx.driver->ReadValues(values));
    QVERIFY(fx.close());
    QVERIFY(fx.driver->Open(QStringLiteral("网络"), fx.instrument->portName(),
        QString::number(fx.instrument->tcpPort())));
    {
        // Asked before its set-up: no answer, an error queued.
        DriverTiming::Scale none(0.0);
        QVERIFY(!fx.driver->ReadValues(values));
    }
    QCOMPARE(fx.unit->errors().size(), 1);
    QVERIFY(fx.close());

    QVERIFY(fx.driver->Open(QStringLiteral("网络"), fx.instrument->portName(),
        QString::number(fx.instrument->tcpPort())));
    g_messages.clear();
    QVERIFY2(
        fx.driver->SetChannel(QStringLiteral("快速"), channels), qPrintable(g_messages.join('|')));
    QVERIFY(fx.driver->ReadValues(values));
    QCOMPARE(values, QStringList { "+4.000000E+01" });

    // A refusal of the set-up itself still fails it.
    fx.unit->refuseHeader("TEMP:TC:TYPE");
    QVERIFY(!fx.driver->SetChannel(QStringLiteral("快速"), channels));
}

QTEST_GUILESS_MAIN(TstLinkFaults)
#include "tst_linkfaults.moc"
