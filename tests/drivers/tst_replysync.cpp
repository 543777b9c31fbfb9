#include <QtTest>

#include <chrono>
#include <memory>
#include <thread>

#include "Collection.h"
#include "CollectionFactory.h"
#include "DriverTiming.h"
#include "FlukeDaqFixture.h"
#include "LX30LoggerRig.h"
#include "LinkWait.h"
#include "SimFaults.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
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
        return driver().RequestValues() && driver().ReceiveValues(values);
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
    // acknowledgement or an identification answered late is refused, counted and logged, never
    // handed on as values, whatever its count of fields. The unit's own non-numbers (overloads,
    // an open input's "OL" or dashes) still pass as it sent them.
    void noReadingIsRefused_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("values"); // empty: refused

        const int fluke = int(Family::Fluke);
        const int lx30 = int(Family::LX30);
        QTest::newRow("Fluke: no error, two channels")
            << fluke << 2 << QByteArray("0,\"No error\"") << QStringList();
        QTest::newRow("Fluke: signed no error")
            << fluke << 2 << QByteArray("+0,\"No error\"") << QStringList();
        QTest::newRow("Fluke: a refused command's error")
            << fluke << 2 << QByteArray("-113,\"Undefined header\"") << QStringList();
        QTest::newRow("Fluke: no error, three channels")
            << fluke << 3 << QByteArray("0,\"No error\"") << QStringList();
        QTest::newRow("Fluke: identification")
            << fluke << 4 << QByteArray("FLUKE,2638A,9876543,1.20") << QStringList();
        QTest::newRow("Fluke: overloads pass")
            << fluke << 2 << QByteArray("+9.9E+37,-9.9E+37") << QStringList { "+9.9E+37", "-9.9E+37" };
        QTest::newRow("Fluke: open inputs pass")
            << fluke << 3 << QByteArray("OL,----,+2.0E+01") << QStringList { "OL", "----", "+2.0E+01" };
        QTest::newRow("Fluke: any text of a reading passes as it came")
            << fluke << 4 << QByteArray("OPEN,-.--,O.L,23.45 C")
            << QStringList { "OPEN", "-.--", "O.L", "23.45 C" };
        QTest::newRow("Fluke: an acknowledgement")
            << fluke << 1 << QByteArray("OK") << QStringList();
        QTest::newRow("LX30: set-up acknowledged late, one channel")
            << lx30 << 1 << QByteArray("SET OK") << QStringList();
        QTest::newRow("LX30: identification")
            << lx30 << 2 << QByteArray("LX30-RM,V1.0") << QStringList();
        QTest::newRow("LX30: open inputs pass")
            << lx30 << 3 << QByteArray("OL,----,23.5") << QStringList { "OL", "----", "23.500000" };
        QTest::newRow("LX30: any text of a reading passes as it came")
            << lx30 << 3 << QByteArray("OPEN,-.--,23.45 C")
            << QStringList { "OPEN", "-.--", "23.45 C" };
        QTest::newRow("LX30: an error-queue answer")
            << lx30 << 2 << QByteArray("-113,\"Undefined header\"") << QStringList();
    }
    void noReadingIsRefused()
    {
        QFETCH(int, family);
        QFETCH(int, channels);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, values);
        LogLines log;
        Unit unit(Family(family), channels, sim::Link::Tcp, FlukeDaqFixture::TimeScale);
        QVERIFY(unit.ready());
        const int refusedBefore = unit.driver().RefusedReplies();
        unit.instrument().faults().add(sim::FaultRule::exact(unit.readingCommand())
                                           .then(sim::Fault::garbled(reply + "\r\n")));
        QStringList got;
        const bool read = unit.read(got);
        QCOMPARE(read, !values.isEmpty());
        QCOMPARE(got, values);
        QCOMPARE(unit.driver().RefusedReplies() - refusedBefore, values.isEmpty() ? 1 : 0);
        QCOMPARE(LogLines::with(QStringLiteral("拒绝的应答")), values.isEmpty() ? 1 : 0);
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
            QElapsedTimer since;
            since.start();
            DriverTiming::GiveUp stop([&since] { return since.elapsed() > 1000; });
            QVERIFY(!unit.driver().ReadValues(got));
        }
        QVERIFY(unit.driver().ReadValues(got));
        QCOMPARE(got, unit.ownReading());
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
