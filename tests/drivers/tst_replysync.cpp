#include <QtTest>

#include <chrono>
#include <memory>
#include <thread>

#include "Collection.h"
#include "CollectionFactory.h"
#include "CollectionLX31.h"
#include "DriverTiming.h"
#include "FlukeDaqFixture.h"
#include "LX30LoggerRig.h"
#include "LinkWait.h"
#include "RegisterLoggerBench.h"
#include "SimFaults.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "SimLX31.h"
#include "support/EarlyAnswer.h"
#include "support/GiveUpAfter.h"
#include "support/LogLines.h"

namespace {

enum class Family { Fluke, LX30 };

Collection::Channel thermocouple(const QString &number)
{
    Collection::Channel c;
    c.number = number;
    c.type = QStringLiteral("热电偶");
    c.range = QStringLiteral("K");
    c.wire = QStringLiteral("二线制");
    c.unit = QStringLiteral("℃");
    c.compensation = QStringLiteral("内部补偿");
    return c;
}

// A driver set up for `channels` thermocouples on its simulated unit, the unit's inputs reading
// 20, 21, 22... A reading command's reply is scripted through the unit's faults.
class Unit
{
public:
    Unit(Family family, int channels, sim::Link link, double scale)
        : m_family(family)
    {
        if (family == Family::Fluke) {
            m_fluke.reset(
                new FlukeDaqFixture(QStringLiteral("Fluke 2638A"), sim::SimFlukeDaq::Model::Fluke2638A));
            // The fixture's scale gives way to this test's.
            m_scale.reset(new DriverTiming::Scale(scale));
            m_fluke->instrument->setTimeScale(scale);
            m_opened = m_fluke->open(link);
            for (int c = 0; c < channels; ++c) {
                const QString number = QString::number(101 + c);
                m_channels << thermocouple(number);
                m_fluke->unit->setInput(number, 20 + c);
            }
            m_configured = m_opened && m_fluke->driver->SetChannel(QStringLiteral("快速"), m_channels);
        } else {
            m_lx30.setUp(sim::SimLX30Logger::Model::RM, QStringLiteral("LX30-RM"), scale);
            m_opened = m_lx30.openDriver(link);
            for (int c = 0; c < channels; ++c) {
                m_channels << thermocouple(QString::number(1 + c));
                m_lx30.logger->setInput(1 + c, 20 + c);
            }
            m_configured = m_opened && m_lx30.driver->SetChannel(QStringLiteral("默认"), m_channels);
        }
    }
    ~Unit()
    {
        if (m_fluke) {
            m_fluke.reset();
            m_scale.reset();
        } else {
            m_lx30.tearDown();
        }
    }

    bool ready() const { return m_opened && m_configured; }
    Collection &driver() { return m_fluke ? *m_fluke->driver : *m_lx30.driver; }
    sim::Instrument &instrument() { return m_fluke ? *m_fluke->instrument : *m_lx30.instrument; }
    QByteArray readingCommand() const
    {
        return m_family == Family::Fluke ? QByteArray("READ?") : QByteArray("DATA:OFFS?");
    }
    // The unit's own reading of its inputs, as the driver hands it on.
    QStringList ownReading() const
    {
        QStringList values;
        for (int c = 0; c < m_channels.size(); ++c) {
            values << (m_family == Family::Fluke
                    ? QStringLiteral("+%1E+01").arg(QString::number((20 + c) / 10.0, 'f', 6))
                    : QString::number(20 + c, 'f', 6));
        }
        return values;
    }
    bool read(QStringList &values)
    {
        values.clear();
        return driver().RequestValues() && driver().ReceiveValues(values);
    }
    // What the unit's first input measures from now on.
    void setFirstInput(double value)
    {
        if (m_fluke)
            m_fluke->unit->setInput(QStringLiteral("101"), value);
        else
            m_lx30.logger->setInput(1, value);
    }
    // The unit's set-up once more, as a run's recovery asks for it.
    bool setUpAgain()
    {
        return driver().SetChannel(
            m_fluke ? QStringLiteral("快速") : QStringLiteral("默认"), m_channels);
    }
    // The command whose answer tells whether a set-up was taken: the error-queue query of the
    // Fluke units, the reset that begins every set-up of the LX30 loggers.
    QByteArray setUpCheckCommand() const
    {
        return m_family == Family::Fluke ? QByteArray("SYST:ERR?") : QByteArray("*RST");
    }

private:
    Family m_family;
    std::unique_ptr<FlukeDaqFixture> m_fluke;
    std::unique_ptr<DriverTiming::Scale> m_scale;
    LX30LoggerRig m_lx30;
    QList<Collection::Channel> m_channels;
    bool m_opened = false;
    bool m_configured = false;
};

} // namespace

class TestReplySync : public QObject
{
    Q_OBJECT

private slots:
    // A reading is taken only from a reply that can be one: an error-queue line, a set-up's
    // acknowledgement, an identification answered late or a reading garbled by noise is refused,
    // counted and logged, never handed on as values, whatever its count of fields, and the
    // reading is asked again. The unit's own non-numbers (overloads, an open input's "OL" or
    // dashes) still pass as it sent them.
    void noReadingIsRefused_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("values"); // empty: refused
        QTest::addColumn<bool>("garbled"); // refused as noise, and asked again

        const int fluke = int(Family::Fluke);
        const int lx30 = int(Family::LX30);
        QTest::newRow("Fluke: no error, two channels")
            << fluke << 2 << QByteArray("0,\"No error\"") << QStringList() << false;
        QTest::newRow("Fluke: signed no error")
            << fluke << 2 << QByteArray("+0,\"No error\"") << QStringList() << false;
        QTest::newRow("Fluke: a refused command's error")
            << fluke << 2 << QByteArray("-113,\"Undefined header\"") << QStringList() << false;
        QTest::newRow("Fluke: no error, three channels")
            << fluke << 3 << QByteArray("0,\"No error\"") << QStringList() << false;
        QTest::newRow("Fluke: identification")
            << fluke << 4 << QByteArray("FLUKE,2638A,9876543,1.20") << QStringList() << false;
        QTest::newRow("Fluke: overloads pass") << fluke << 2 << QByteArray("+9.9E+37,-9.9E+37")
                                               << QStringList { "+9.9E+37", "-9.9E+37" } << false;
        QTest::newRow("Fluke: open inputs pass")
            << fluke << 3 << QByteArray("OL,----,+2.0E+01")
            << QStringList { "OL", "----", "+2.0E+01" } << false;
        QTest::newRow("Fluke: the units' own words pass as they came")
            << fluke << 3 << QByteArray("OPEN,-.--,O.L") << QStringList { "OPEN", "-.--", "O.L" }
            << false;
        // A letter, a second exponent or a byte of noise in a number makes no reading of it.
        QTest::newRow("Fluke: a letter after a number")
            << fluke << 2 << QByteArray("23.45 C,+2.0E+01") << QStringList() << true;
        QTest::newRow("Fluke: letters ahead of a number")
            << fluke << 2 << QByteArray("XYZ+1.441459E+05,+2.0E+01") << QStringList() << true;
        QTest::newRow("Fluke: a letter inside the exponent")
            << fluke << 2 << QByteArray("+1.441459EX+05,+2.0E+01") << QStringList() << true;
        QTest::newRow("Fluke: a replacement character in a number")
            << fluke << 2
            << QByteArray("+1.44\xEF\xBF\xBD"
                          "1459E+05,+2.0E+01")
            << QStringList() << true;
        QTest::newRow("Fluke: an acknowledgement")
            << fluke << 1 << QByteArray("OK") << QStringList() << false;
        QTest::newRow("Fluke: a lower-case acknowledgement")
            << fluke << 1 << QByteArray("ok") << QStringList() << false;
        QTest::newRow("Fluke: a set-up acknowledged in lower case")
            << fluke << 1 << QByteArray("set ok") << QStringList() << false;
        // An open or over-range input reads the overload value, in every spelling a unit uses:
        // the other channels of the scan are kept.
        QTest::newRow("Fluke: overloads unsigned and in long form pass")
            << fluke << 3 << QByteArray("9.9E+37,+9.90000000E+37,+2.0E+01")
            << QStringList { "9.9E+37", "+9.90000000E+37", "+2.0E+01" } << false;
        QTest::newRow("LX30: set-up acknowledged late, one channel")
            << lx30 << 1 << QByteArray("SET OK") << QStringList() << false;
        QTest::newRow("LX30: set-up acknowledged late, in lower case")
            << lx30 << 1 << QByteArray("set ok") << QStringList() << false;
        QTest::newRow("LX30: a lower-case acknowledgement")
            << lx30 << 1 << QByteArray("ok") << QStringList() << false;
        QTest::newRow("LX30: an overload among readings passes")
            << lx30 << 3 << QByteArray("9.9E+37,-9.9E+37,23.5")
            << QStringList { QString::number(9.9e37, 'f', 6), QString::number(-9.9e37, 'f', 6),
                   "23.500000" }
            << false;
        QTest::newRow("LX30: identification")
            << lx30 << 2 << QByteArray("LX30-RM,V1.0") << QStringList() << false;
        QTest::newRow("LX30: open inputs pass")
            << lx30 << 3 << QByteArray("OL,----,23.5") << QStringList { "OL", "----", "23.500000" }
            << false;
        QTest::newRow("LX30: the units' own words pass as they came")
            << lx30 << 3 << QByteArray("OPEN,-.--,23.5")
            << QStringList { "OPEN", "-.--", "23.500000" } << false;
        QTest::newRow("LX30: a letter after a number")
            << lx30 << 2 << QByteArray("144151.798X,23.5") << QStringList() << true;
        QTest::newRow("LX30: a control byte in a number") << lx30 << 2
                                                          << QByteArray("1441\x01"
                                                                        "51.798,23.5")
                                                          << QStringList() << true;
        QTest::newRow("LX30: a second sign")
            << lx30 << 2 << QByteArray("+-23.5,23.5") << QStringList() << true;
        QTest::newRow("LX30: an error-queue answer")
            << lx30 << 2 << QByteArray("-113,\"Undefined header\"") << QStringList() << false;
    }
    void noReadingIsRefused()
    {
        QFETCH(int, family);
        QFETCH(int, channels);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, values);
        QFETCH(bool, garbled);
        LogLines log;
        Unit unit(Family(family), channels, sim::Link::Tcp, FlukeDaqFixture::TimeScale);
        QVERIFY(unit.ready());
        const int refusedBefore = unit.driver().RefusedReplies();
        unit.instrument().faults().add(sim::FaultRule::exact(unit.readingCommand())
                                           .then(sim::Fault::garbled(reply + "\r\n")));
        unit.instrument().recorder().clear();
        QStringList got;
        // A garbled reply was the unit's answer to the request, garbled: the reading is asked
        // again within the same reading, and read. An answer of another command fails it.
        QCOMPARE(unit.read(got), !values.isEmpty() || garbled);
        QCOMPARE(got, garbled ? unit.ownReading() : values);
        QCOMPARE(unit.driver().RefusedReplies() - refusedBefore, values.isEmpty() ? 1 : 0);
        QCOMPARE(LogLines::with(QStringLiteral("拒绝的应答")), values.isEmpty() ? 1 : 0);
        QCOMPARE(
            unit.instrument().recorder().texts().count(QString::fromLatin1(unit.readingCommand())),
            garbled ? 2 : 1);
        // The unit is read again as soon as it answers its own request.
        QVERIFY(unit.read(got));
        QCOMPARE(got, unit.ownReading());
    }

    // A reply refused because it answered an earlier command leaves the rest of the unit's late
    // answers still coming: the next request waits until the line has been quiet for one reply
    // time, dropping what comes meanwhile, so that the reading it is answered with is its own,
    // over a pseudo-terminal and over TCP.
    void lateAnswersAreNotTheNextReading_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("link");
        QTest::addColumn<QByteArray>("refused");
        QTest::addColumn<QByteArray>("late");
        const int pty = int(sim::Link::Pty);
        const int tcp = int(sim::Link::Tcp);
        const QByteArray noError("0,\"No error\"\r\n");
        QTest::newRow("Fluke, two channels, serial")
            << int(Family::Fluke) << 2 << pty << noError << QByteArray("+1.0E+01,+1.0E+01\r\n");
        QTest::newRow("Fluke, three channels, TCP") << int(Family::Fluke) << 3 << tcp << noError
                                                    << QByteArray("+1.0E+01,+1.0E+01,+1.0E+01\r\n");
        QTest::newRow("LX30, two channels, serial") << int(Family::LX30) << 2 << pty
                                                    << QByteArray("SET OK\r\n")
                                                    << QByteArray("10.0,10.0\r\n");
        QTest::newRow("LX30, three channels, TCP") << int(Family::LX30) << 3 << tcp
                                                   << QByteArray("SET OK\r\n")
                                                   << QByteArray("10.0,10.0,10.0\r\n");
    }
    void lateAnswersAreNotTheNextReading()
    {
        QFETCH(int, family);
        QFETCH(int, channels);
        QFETCH(int, link);
        QFETCH(QByteArray, refused);
        QFETCH(QByteArray, late);
        // Real time: the late line comes a tenth of a second after the refused one, well inside
        // the unit's reply time.
        Unit unit(Family(family), channels, sim::Link(link), 1.0);
        QVERIFY(unit.ready());
        unit.instrument().faults().add(sim::FaultRule::exact(unit.readingCommand())
                                           .then(sim::Fault::garbled(refused + late)
                                               + sim::Fault::split({ int(refused.size()) }, 100)));
        QStringList got;
        QVERIFY(!unit.read(got));
        QVERIFY(unit.read(got));
        QCOMPARE(got, unit.ownReading());
    }

    // Two whole lines in one read: the first is the reply, the second is dropped, and one of
    // them answered an earlier command, so more may follow. The next command waits for the line
    // to fall quiet: a third line, coming a tenth of a second later, is dropped too and never
    // answers it.
    void twoLinesInOneRead_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QByteArray>("third");
        QTest::newRow("Fluke") << int(Family::Fluke)
                               << QByteArray("+1.0E+01,+1.0E+01\r\n+1.1E+01,+1.1E+01\r\n")
                               << QByteArray("+1.2E+01,+1.2E+01\r\n");
        QTest::newRow("LX30") << int(Family::LX30) << QByteArray("10.0,10.0\r\n11.0,11.0\r\n")
                              << QByteArray("12.0,12.0\r\n");
    }
    void twoLinesInOneRead()
    {
        QFETCH(int, family);
        QFETCH(QByteArray, lines);
        QFETCH(QByteArray, third);
        LogLines log;
        Unit unit(Family(family), 2, sim::Link::Tcp, 1.0);
        QVERIFY(unit.ready());
        unit.instrument().faults().add(sim::FaultRule::exact(unit.readingCommand())
                                           .then(sim::Fault::garbled(lines + third)
                                               + sim::Fault::split({ int(lines.size()) }, 100)));
        // The unit's own readings come later than the third line would.
        unit.instrument().faults().add(
            sim::FaultRule::exact(unit.readingCommand()).then(sim::Fault::slow(400)).times(-1));
        QStringList got;
        QVERIFY(unit.read(got));
        QCOMPARE(got.size(), 2);
        QVERIFY(!unit.driver().InStep());
        QVERIFY(unit.read(got));
        QCOMPARE(got, unit.ownReading());
        QCOMPARE(LogLines::with(QStringLiteral("与设备重新同步")), 1);
    }

    // A set-up whose check is answered by another line (a reading the unit sends late) is no
    // refusal by the unit: the line is refused and logged, the set-up fails, and the link is out
    // of step, so the next command waits for what may still come. Asked again, it is taken.
    void setUpAnsweredByAnotherLine_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("Fluke: error-queue query answered by a reading")
            << int(Family::Fluke) << QByteArray("+2.0E+01,+2.1E+01");
        QTest::newRow("LX30: reset answered by a reading")
            << int(Family::LX30) << QByteArray("20.0,21.0");
    }
    void setUpAnsweredByAnotherLine()
    {
        QFETCH(int, family);
        QFETCH(QByteArray, line);
        LogLines log;
        // Real time: the answer is waited for as long as in life, whatever the machine's load.
        Unit unit(Family(family), 2, sim::Link::Tcp, 1.0);
        QVERIFY(unit.ready());
        const int refusedBefore = unit.driver().RefusedReplies();
        unit.instrument().faults().add(sim::FaultRule::exact(unit.setUpCheckCommand())
                                           .then(sim::Fault::garbled(line + "\r\n")));
        QVERIFY(!unit.setUpAgain());
        QCOMPARE(unit.driver().RefusedReplies() - refusedBefore, 1);
        QVERIFY(!unit.driver().InStep());
        const QStringList refused = LogLines::since(0).filter(QStringLiteral("拒绝的应答"));
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(QString::fromLatin1(line)), qPrintable(refused.first()));
        QCOMPARE(LogLines::with(QStringLiteral("通道设置被拒绝")), 0);
        QVERIFY(unit.setUpAgain());
        QStringList got;
        QVERIFY(unit.read(got));
        QCOMPARE(got, unit.ownReading());
    }

    // Bytes nobody asked for put the link out of step: the next request waits for the line to
    // be quiet for the unit's longest reply, the scan of the channels at the rate set up and the
    // reply time (and a margin for the link), so that a reading still being measured comes and
    // goes before it. Neither the rate nor the scan of the slowest is assumed.
    void quietBeforeARequestIsTheLongestReplyOfTheSetUp_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("quietMs");
        // 2638A: a second and 0.1 s (fast) or 0.5 s (slow) a channel.
        QTest::newRow("2638A, fast, 2 channels") << "Fluke 2638A"
                                                 << "快速" << 2 << 1200;
        QTest::newRow("2638A, slow, 2 channels") << "Fluke 2638A"
                                                 << "慢速" << 2 << 2000;
        // LX31: the reply's second and 10 ms (fast) or 150 ms (slow) an input.
        QTest::newRow("LX31, fast, 10 inputs") << "LX31"
                                               << "快速" << 10 << 1100;
        QTest::newRow("LX31, slow, 10 inputs") << "LX31"
                                               << "慢速" << 10 << 2500;
        QTest::newRow("LX31, slow, 24 inputs") << "LX31"
                                               << "慢速" << 24 << 4600;
    }
    void quietBeforeARequestIsTheLongestReplyOfTheSetUp()
    {
        QFETCH(QString, model);
        QFETCH(QString, rate);
        QFETCH(int, channels);
        QFETCH(int, quietMs);
        DriverTiming::KeepReal linkWaits;
        QList<Collection::Channel> list;
        for (int c = 0; c < channels; ++c)
            list << thermocouple(QString::number(101 + c));
        std::unique_ptr<FlukeDaqFixture> fluke;
        bench::LoopbackOnly loopback;
        bench::Bench<sim::SimLX31> lx31;
        std::unique_ptr<Collection> owned;
        Collection *driver = nullptr;
        sim::Instrument *instrument = nullptr;
        if (model == QLatin1String("LX31")) {
            QVERIFY(lx31.start(0x05, sim::Link::Tcp));
            owned.reset(new CollectionLX31);
            driver = owned.get();
            instrument = lx31.instrument.get();
            QVERIFY(lx31.open(*driver));
        } else {
            fluke.reset(new FlukeDaqFixture(model, sim::SimFlukeDaq::Model::Fluke2638A));
            QVERIFY(fluke->open(sim::Link::Tcp));
            driver = fluke->driver.get();
            instrument = fluke->instrument.get();
        }
        QVERIFY(driver->SetChannel(rate, list));
        QCOMPARE(driver->LongestReplyMs(), quietMs);
        // An answer nobody waits for: a whole frame, a whole line of values.
        instrument->send(model == QLatin1String("LX31")
                ? sim::appendCrc(QByteArray::fromHex("0506101A0001"), sim::CrcOrder::LowFirst)
                : QByteArray("+1.0E+01\r\n"));
        QTRY_VERIFY(!driver->GetBuffer().isEmpty());
        {
            DriverTiming::Scale frozen(0.0);
            DriverTiming::resetCounters();
            QVERIFY(driver->RequestValues());
        }
        // One look a slice of 10 ms until the quiet is longer than asked for.
        const int slices = (quietMs + 300) / DriverTiming::ReplyPollMs;
        const int polls = DriverTiming::count(LinkWait::SyncPoll);
        QVERIFY2(polls >= slices && polls <= slices + 2, qPrintable(QString::number(polls)));
        QVERIFY(driver->Close());
    }

    // Lines nobody asked for, found before a command, mean the unit may still be answering
    // commands nobody waits for any more (a burst of missed ones answered with pauses): the
    // command goes out only once the line has been quiet for one reply time, so that the second
    // unasked line, 200 ms after the first, is dropped and not taken for the new request's.
    void unaskedLinesBringTheLinkIntoStep()
    {
        LogLines log;
        Unit unit(Family::Fluke, 2, sim::Link::Tcp, 1.0);
        QVERIFY(unit.ready());
        // The unit's own reading takes longer than the pause between its unasked lines.
        unit.instrument().faults().add(
            sim::FaultRule::exact(unit.readingCommand()).then(sim::Fault::slow(400)).times(-1));
        const QByteArray unasked("+1.0E+01,+1.0E+01\r\n");
        QTest::qWait(300);
        unit.instrument().send(unasked);
        QTRY_VERIFY(unit.driver().MsSinceHeard() < 250);
        std::thread later([&unit, unasked] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            unit.instrument().send(unasked);
        });
        QStringList got;
        const bool read = unit.read(got);
        later.join();
        QVERIFY(read);
        QCOMPARE(got, unit.ownReading());
        QCOMPARE(LogLines::with(QStringLiteral("与设备重新同步")), 1);
    }

    // A reply wait that runs out leaves the answer still owed: the next reading on the device
    // page lets the line fall quiet before it asks, and is answered with its own reading, not
    // with the late line of the reading before.
    void replyWaitThatRanOutLeavesTheLinkOutOfStep()
    {
        Unit unit(Family::Fluke, 2, sim::Link::Tcp, 1.0);
        QVERIFY(unit.ready());
        unit.instrument().faults().add(sim::FaultRule::exact(unit.readingCommand())
                                           .then(sim::Fault::garbled("+1.0E+01,+1.0E+01\r\n")
                                               + sim::Fault::slow(1300)));
        unit.instrument().faults().add(
            sim::FaultRule::exact(unit.readingCommand()).then(sim::Fault::slow(400)).times(-1));
        QStringList got;
        {
            // The wait is cut as a user's stop cuts it, a second after the request.
            GiveUpAfter stop(1000);
            QVERIFY(!unit.driver().ReadValues(got));
        }
        QVERIFY(unit.driver().ReadValues(got));
        QCOMPARE(got, unit.ownReading());
    }

    // A drain before a request cut short by a stop while answers are still owed proves nothing:
    // the link stays out of step and nothing is told of a unit that keeps sending, so the next
    // request drains again and is answered with its own reading, not with a late line.
    void drainCutShortLeavesTheLinkOutOfStep_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QByteArray>("late");
        QTest::newRow("Fluke") << int(Family::Fluke) << QByteArray("+1.0E+01,+1.0E+01\r\n");
        QTest::newRow("LX30") << int(Family::LX30) << QByteArray("10.0,10.0\r\n");
    }
    void drainCutShortLeavesTheLinkOutOfStep()
    {
        QFETCH(int, family);
        QFETCH(QByteArray, late);
        LogLines log;
        // Real time: the late lines come 0.3 s after their requests, well inside the quiet a
        // request on a link out of step keeps.
        Unit unit(Family(family), 2, sim::Link::Tcp, 1.0);
        QVERIFY(unit.ready());
        unit.instrument().faults().add(sim::FaultRule::exact(unit.readingCommand())
                                           .then(sim::Fault::garbled(late) + sim::Fault::slow(300))
                                           .times(2));
        QStringList got;
        QVERIFY(unit.driver().RequestValues());
        {
            GiveUpAfter stop(30);
            QVERIFY(!unit.driver().ReceiveValues(got));
        }
        QVERIFY(!unit.driver().InStep());
        {
            GiveUpAfter stop(30);
            unit.driver().RequestValues();
        }
        QVERIFY(!unit.driver().InStep());
        QVERIFY(unit.read(got));
        QCOMPARE(got, unit.ownReading());
        QCOMPARE(LogLines::with(QStringLiteral("设备持续发送，未能同步")), 0);
    }

    // A reply whose first bytes came before its request went out answers an earlier request (a
    // late answer met in the moment between the driver's last look at the link and the request
    // leaving): it is refused and told, never taken, and the link is out of step, so that the
    // request's own answer, still on its way, comes and goes before the next request, which is
    // answered with its own reading. Over a pseudo-terminal and over TCP.
    void replyBegunBeforeItsRequestIsRefused_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("link");
        // Both families read on past a refused line and take the request's own answer.
        QTest::newRow("Fluke, serial") << int(Family::Fluke) << int(sim::Link::Pty);
        QTest::newRow("Fluke, TCP") << int(Family::Fluke) << int(sim::Link::Tcp);
        QTest::newRow("LX30, serial") << int(Family::LX30) << int(sim::Link::Pty);
        QTest::newRow("LX30, TCP") << int(Family::LX30) << int(sim::Link::Tcp);
    }
    void replyBegunBeforeItsRequestIsRefused()
    {
        QFETCH(int, family);
        QFETCH(int, link);
        LogLines log;
        // Real time: the request's own answer comes 0.3 s after it, well inside the quiet a
        // request on a link out of step keeps.
        Unit unit(Family(family), 2, sim::Link(link), 1.0);
        QVERIFY(unit.ready());
        const int refusedBefore = unit.driver().RefusedReplies();
        unit.setFirstInput(1.0);
        EarlyAnswer early(unit.readingCommand(), [&unit] {
            unit.setFirstInput(2.0);
            unit.instrument().faults().add(
                sim::FaultRule::exact(unit.readingCommand()).then(sim::Fault::slow(300)));
        });
        QStringList got;
        const bool read = unit.read(got);
        QTRY_VERIFY(early.done());
        QVERIFY(early.heard());
        // Never the earlier request's reading: its own.
        QVERIFY(read);
        QCOMPARE(got.value(0).toDouble(), 2.0);
        QCOMPARE(unit.driver().RefusedReplies() - refusedBefore, 1);
        QCOMPARE(LogLines::with(QStringLiteral("拒绝的应答（应答早于请求")), 1);
        unit.setFirstInput(3.0);
        QVERIFY(unit.read(got));
        QCOMPARE(got.value(0).toDouble(), 3.0);
    }

    // A slow scan answered after waits that ran out owes nothing more: the next request goes
    // out at once, not after a quiet of one reply time (a scan of many slow channels would
    // otherwise hold every next one by as long).
    void slowScanLeavesTheLinkInStep_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("Fluke") << int(Family::Fluke);
        QTest::newRow("LX30") << int(Family::LX30);
    }
    void slowScanLeavesTheLinkInStep()
    {
        QFETCH(int, family);
        Unit unit(Family(family), 2, sim::Link::Tcp, FlukeDaqFixture::TimeScale);
        QVERIFY(unit.ready());
        // 1.5 reply waits late (a reply wait is 5 s).
        unit.instrument().faults().add(
            sim::FaultRule::exact(unit.readingCommand()).then(sim::Fault::slow(7500)));
        QStringList got;
        QVERIFY(unit.read(got));
        QCOMPARE(got, unit.ownReading());
        DriverTiming::resetCounters();
        QVERIFY(unit.read(got));
        QCOMPARE(got, unit.ownReading());
        QCOMPARE(DriverTiming::count(LinkWait::SyncPoll), 0);
    }

    // A failed handshake of a unit tried by a run leaves its link open, over TCP as over a serial
    // line: the answer it sends late (a unit back from a freeze) is heard. Anyone else's open
    // closes the link, as a failed open always did.
    void failedHandshakeKeepsTheLinkForUnattendedTries_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<bool>("unattended");
        QTest::newRow("TCP, run") << int(sim::Link::Tcp) << true;
        QTest::newRow("serial, run") << int(sim::Link::Pty) << true;
        QTest::newRow("TCP, device page") << int(sim::Link::Tcp) << false;
    }
    void failedHandshakeKeepsTheLinkForUnattendedTries()
    {
        QFETCH(int, link);
        QFETCH(bool, unattended);
        LX30LoggerRig rig;
        rig.setUp(sim::SimLX30Logger::Model::RM, QStringLiteral("LX30-RM"), 0.05);
        QVERIFY(rig.openDriver(sim::Link(link)));
        QVERIFY(rig.driver->Close());
        rig.driver->SetUnattendedTries(unattended);
        // Its answer to the key lock comes after the driver gave up (5 s scaled: 0.25 s).
        rig.instrument->faults().add(
            sim::FaultRule::prefix("SYST:KLOC").then(sim::Fault::slow(8000)));
        const QString port = sim::Link(link) == sim::Link::Tcp
            ? QString::number(rig.instrument->tcpPort())
            : QStringLiteral("115200");
        QVERIFY(!rig.driver->Open(sim::Link(link) == sim::Link::Tcp ? QStringLiteral("网络")
                                                                    : QStringLiteral("串口"),
            rig.instrument->portName(), port));
        if (!unattended) {
            QTRY_VERIFY(!rig.driver->IsOpen());
            rig.tearDown();
            return;
        }
        QVERIFY(rig.driver->IsOpen());
        QTRY_VERIFY_WITH_TIMEOUT(rig.driver->MsSinceHeard() < 1000, 5000);
        QVERIFY(rig.driver->StopListening());
        rig.driver->SetUnattendedTries(false);
        rig.tearDown();
    }

    // Each failed connection test of a silent unit tells its silent wait; a run's tries of the
    // same unit tell it once.
    void silentWaitToldAtEachOpenButNotAtEachTry()
    {
        LogLines log;
        LX30LoggerRig rig;
        rig.setUp(sim::SimLX30Logger::Model::RM, QStringLiteral("LX30-RM"), 0.02);
        QVERIFY(rig.instrument->start(sim::Link::Tcp));
        rig.instrument->faults().add(
            sim::FaultRule::prefix("SYST:KLOC").then(sim::Fault::silent()).times(-1));
        const QString port = QString::number(rig.instrument->tcpPort());
        const QString failed = QStringLiteral("读取失败：");
        for (int test = 1; test <= 2; ++test) {
            QVERIFY(!rig.driver->Open(QStringLiteral("网络"), rig.instrument->portName(), port));
            QTRY_VERIFY(!rig.driver->IsOpen());
            QCOMPARE(LogLines::with(failed), test);
        }
        rig.driver->SetUnattendedTries(true);
        for (int attempt = 0; attempt < 2; ++attempt) {
            QVERIFY(!rig.driver->Open(QStringLiteral("网络"), rig.instrument->portName(), port));
            QVERIFY(rig.driver->StopListening());
        }
        QCOMPARE(LogLines::with(failed), 2);
        rig.driver->SetUnattendedTries(false);
        rig.tearDown();
    }
};

QTEST_GUILESS_MAIN(TestReplySync)
#include "tst_replysync.moc"
