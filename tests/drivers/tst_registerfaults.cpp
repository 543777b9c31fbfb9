#include <QtTest>

#include <QElapsedTimer>

#include <functional>
#include <memory>

#include "Collection.h"
#include "CollectionLX30_TC.h"
#include "CollectionLX31.h"
#include "DriverTiming.h"
#include "LinkWait.h"
#include "RegisterLoggerBench.h"
#include "SimFaults.h"
#include "SimInstrument.h"
#include "SimLX30TC.h"
#include "SimLX31.h"
#include "support/EarlyAnswer.h"
#include "support/GiveUpAfter.h"
#include "support/LogLines.h"

namespace {

enum class Model { LX31, LX30TC };

// A register logger on its simulator, set up for two thermocouples reading 21.5 and 22.5, read as
// a run reads it (RequestValues, then ReceiveValues).
class Logger
{
public:
    Logger(Model model, sim::Link link)
        : m_model(model)
    {
        std::unique_ptr<sim::Engine> engine;
        if (model == Model::LX31) {
            auto logger = std::make_unique<sim::SimLX31>(0x05);
            logger->setReading(0, 21.5f);
            logger->setReading(1, 22.5f);
            sim::SimLX31 *raw = logger.get();
            setFirstInput = [raw](float value) { raw->setReading(0, value); };
            setScanMs = [raw](int ms) { raw->setScanMs(ms); };
            engine = std::move(logger);
            m_driver = std::make_unique<CollectionLX31>();
        } else {
            auto logger = std::make_unique<sim::SimLX30TC>(0x05);
            logger->setTemperature(0, 21.5f);
            logger->setTemperature(1, 22.5f);
            sim::SimLX30TC *raw = logger.get();
            setFirstInput = [raw](float value) { raw->setTemperature(0, value); };
            setScanMs = [raw](int ms) { raw->setScanMs(ms); };
            engine = std::move(logger);
            m_driver = std::make_unique<CollectionLX30_TC>();
        }
        instrument = std::make_unique<sim::Instrument>(std::move(engine));
        m_started = instrument->start(link);
    }
    ~Logger()
    {
        if (m_driver)
            m_driver->Close();
    }

    // Opens the driver and sets the two channels up.
    bool setUp()
    {
        if (!m_started)
            return false;
        const bool opened = instrument->tcpPort() != 0
            ? m_driver->Open(QStringLiteral("网络"), instrument->portName(),
                QString::number(instrument->tcpPort()))
            : m_driver->Open(
                QStringLiteral("串口"), instrument->portName(), QStringLiteral("115200"));
        if (!opened)
            return false;
        QList<Collection::Channel> channels;
        for (const QString &number : { QStringLiteral("101"), QStringLiteral("102") }) {
            Collection::Channel c = bench::channel(number, QStringLiteral("热电偶"),
                QStringLiteral("K"), QStringLiteral("二线制"), QStringLiteral("℃"));
            c.compensation = QStringLiteral("内部补偿");
            channels << c;
        }
        return m_driver->SetChannel(QStringLiteral("快速"), channels);
    }
    bool read(QStringList &values)
    {
        values.clear();
        return m_driver->RequestValues() && m_driver->ReceiveValues(values);
    }
    static QStringList own() { return { QStringLiteral("21.500000"), QStringLiteral("22.500000") }; }
    // The hexadecimal head of the request a reading is asked with.
    QByteArray readingRequest() const
    {
        return m_model == Model::LX31 ? QByteArray("0506101A") : QByteArray("05030100");
    }
    Collection &driver() { return *m_driver; }

    std::unique_ptr<sim::Instrument> instrument;
    // What input 101 measures from now on.
    std::function<void(float)> setFirstInput;
    // How long the logger measures before it answers a reading.
    std::function<void(int)> setScanMs;
    sim::CrcOrder order() const
    {
        return m_model == Model::LX31 ? sim::CrcOrder::LowFirst : sim::CrcOrder::HighFirst;
    }
    // The reading requests the logger received.
    int readingRequests() const
    {
        int count = 0;
        const auto commands = instrument->recorder().commands();
        for (const sim::Recorder::Entry &entry : commands)
            count += entry.bytes.toHex().toUpper().startsWith(readingRequest()) ? 1 : 0;
        return count;
    }

private:
    Model m_model;
    std::unique_ptr<Collection> m_driver;
    bool m_started = false;
};

void addUnits()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("link");
    QTest::newRow("LX31, serial") << int(Model::LX31) << int(sim::Link::Pty);
    QTest::newRow("LX31, TCP") << int(Model::LX31) << int(sim::Link::Tcp);
    QTest::newRow("LX30-TC, serial") << int(Model::LX30TC) << int(sim::Link::Pty);
    QTest::newRow("LX30-TC, TCP") << int(Model::LX30TC) << int(sim::Link::Tcp);
}

} // namespace

class TestRegisterFaults : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        DriverTiming::setScale(0.2);
        DriverTiming::resetCounters();
    }

    // A logger that sends bytes after every frame it answers (the open's probe, the set-up's
    // acknowledgements and every reading included) is read at every request: each frame is
    // taken by its own length and check value, the bytes after it dropped and told, never taken
    // for a failed read nor for the head of the next reply.
    void strayBytesAfterEveryFrame_data() { addUnits(); }
    void strayBytesAfterEveryFrame()
    {
        QFETCH(int, model);
        QFETCH(int, link);
        LogLines log;
        Logger logger(static_cast<Model>(model), static_cast<sim::Link>(link));
        logger.instrument->faults().add(
            sim::FaultRule::any().then(sim::Fault::trailing("\r\nOK\x01\xFF")).times(-1));
        QVERIFY(logger.setUp());
        constexpr int Reads = 20;
        int read = 0;
        for (int i = 0; i < Reads; ++i) {
            QStringList values;
            if (logger.read(values)) {
                QCOMPARE(values, Logger::own());
                ++read;
            }
        }
        QCOMPARE(read, Reads);
        QVERIFY(LogLines::with(QStringLiteral("丢弃多余的")) >= 1);
        QCOMPARE(LogLines::with(QStringLiteral("读取失败")), 0);
        QCOMPARE(logger.driver().RefusedReplies(), 0);
    }

    // One bad frame answering a reading (a wrong check value, another address, the reply twice)
    // is told once and not waited on to the silence bound: the reading is asked again at once
    // and read, and the next reading is the logger's own. One that comes once the logger can have
    // answered (after its scan and reply time) is refused there and then; one that comes while
    // it measures, with nothing after it, is taken for its answer, garbled, once that time is
    // over.
    void badFrameCostsOneReadingAtMost_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("told"); // the one line the bad frame is told by
        QTest::addColumn<int>("delayMs"); // after the request, in real time
        const QList<QPair<QString, int>> units = {
            { QStringLiteral("LX31, serial"), int(sim::Link::Pty) },
            { QStringLiteral("LX31, TCP"), int(sim::Link::Tcp) },
            { QStringLiteral("LX30-TC, serial"), int(sim::Link::Pty) },
            { QStringLiteral("LX30-TC, TCP"), int(sim::Link::Tcp) },
        };
        for (int u = 0; u < units.size(); ++u) {
            const int model = u < 2 ? int(Model::LX31) : int(Model::LX30TC);
            const QByteArray name = units.at(u).first.toUtf8();
            // The logger's scan and reply time is 1.02 s (LX31) or 1.16 s (LX30-TC) in the
            // driver's time, a fifth of it in real time.
            for (const int delay : { 0, 500 }) {
                const QByteArray when = delay > 0 ? ", after the logger's time" : ", at once";
                QTest::newRow(name + ": wrong check value" + when)
                    << model << units.at(u).second << 0 << QStringLiteral("Crc失败") << delay;
                QTest::newRow(name + ": another address" + when)
                    << model << units.at(u).second << 1 << QStringLiteral("读取失败") << delay;
                QTest::newRow(name + ": reply twice" + when)
                    << model << units.at(u).second << 2 << QStringLiteral("丢弃多余的") << delay;
            }
        }
    }
    void badFrameCostsOneReadingAtMost()
    {
        QFETCH(int, model);
        QFETCH(int, link);
        QFETCH(int, fault);
        QFETCH(QString, told);
        QFETCH(int, delayMs);
        LogLines log;
        Logger logger(static_cast<Model>(model), static_cast<sim::Link>(link));
        QVERIFY(logger.setUp());
        const sim::Fault faults[]
            = { sim::Fault::badCrc(), sim::Fault::fromAddress(9), sim::Fault::twoInOne() };
        logger.instrument->faults().add(sim::FaultRule::hexPrefix(logger.readingRequest())
                                            .then(faults[fault] + sim::Fault::slow(delayMs)));

        DriverTiming::resetCounters();
        QStringList values;
        const bool first = logger.read(values);
        // Ended by the frame, not by the wait running out at the silence bound (its scan and
        // 10 s).
        QVERIFY2(DriverTiming::count(DriverTiming::ReplyPoll) < 10000 / DriverTiming::ReplyPollMs,
            qPrintable(QString::number(DriverTiming::count(DriverTiming::ReplyPoll))));
        // The frame refused was the logger's answer, garbled: asked again at once, both
        // families read the reading it stood for.
        QVERIFY(first);
        QCOMPARE(values, Logger::own());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(logger.read(values));
            QCOMPARE(values, Logger::own());
        }
        QCOMPARE(LogLines::with(told), 1);
        QCOMPARE(LogLines::with(QStringLiteral("测量中收到不属于应答的")), 0);
        QCOMPARE(logger.driver().RefusedReplies(), 0);
    }

    // Line noise while the logger measures (stray bytes, a frame with a wrong check value,
    // another address's frame, bytes that begin like its reply but announce more than comes) is
    // dropped by itself and told once: the request is not sent again, and the genuine reply that
    // follows is read, as the next reading is.
    void noiseWhileMeasuringIsDropped_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("noise");
        const QList<QPair<QByteArray, int>> links
            = { { "serial", int(sim::Link::Pty) }, { "TCP", int(sim::Link::Tcp) } };
        const QList<QPair<QByteArray, int>> models
            = { { "LX31", int(Model::LX31) }, { "LX30-TC", int(Model::LX30TC) } };
        const QByteArray kinds[]
            = { "stray bytes", "bad check value", "another address", "a head asking for more" };
        for (const auto &model : models) {
            for (const auto &link : links) {
                for (int k = 0; k < 4; ++k)
                    QTest::newRow(model.first + ", " + link.first + ": " + kinds[k])
                        << model.second << link.second << k;
            }
        }
    }
    void noiseWhileMeasuringIsDropped()
    {
        QFETCH(int, model);
        QFETCH(int, link);
        QFETCH(int, noise);
        LogLines log;
        Logger logger(static_cast<Model>(model), static_cast<sim::Link>(link));
        QVERIFY(logger.setUp());
        // The logger measures 2 s and says so; the noise comes half a second into its scan. The
        // logger keeps the driver's time (a fifth of the real).
        logger.instrument->setTimeScale(0.2);
        logger.setScanMs(2000);
        logger.driver().SetUnitTime(UnitTime(2000, -1, 1));
        const QByteArray reading = QByteArray::fromHex("0503080000AC410000B441");
        QByteArray badCheck = sim::appendCrc(reading, logger.order());
        badCheck[badCheck.size() - 1] = char(badCheck.at(badCheck.size() - 1) ^ 0x5A);
        QByteArray other = reading;
        other[0] = char(0x09);
        const QByteArray noises[] = { QByteArray::fromHex("A55AFF"), badCheck,
            sim::appendCrc(other, logger.order()), QByteArray::fromHex("0503FF") };
        logger.instrument->faults().add(sim::FaultRule::hexPrefix(logger.readingRequest())
                                            .then(sim::Fault::noiseAhead(noises[noise], 500)));
        logger.instrument->recorder().clear();

        QStringList values;
        QVERIFY(logger.read(values));
        QCOMPARE(values, Logger::own());
        QCOMPARE(logger.readingRequests(), 1);
        QCOMPARE(LogLines::with(QStringLiteral("测量中收到不属于应答的")), 1);
        logger.setFirstInput(3.0f);
        QVERIFY(logger.read(values));
        QCOMPARE(values.value(0), QStringLiteral("3.000000"));
        QCOMPARE(logger.readingRequests(), 2);
        QCOMPARE(LogLines::with(QStringLiteral("读取失败")), 0);
        QCOMPARE(LogLines::with(QStringLiteral("Crc失败")), 0);
        QCOMPARE(logger.driver().RefusedReplies(), 0);
    }

    // A logger switched off and on over TCP while it measured a reading the run gave up: the
    // reopen is a new connection, which carries nothing the old one owed, so its probe goes out
    // without waiting for the old connection's quiet, and the next reading is the logger's own.
    void reopenOnANewConnectionDoesNotWaitForTheOldQuiet_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("LX31") << int(Model::LX31);
        QTest::newRow("LX30-TC") << int(Model::LX30TC);
    }
    void reopenOnANewConnectionDoesNotWaitForTheOldQuiet()
    {
        QFETCH(int, model);
        Logger logger(static_cast<Model>(model), sim::Link::Tcp);
        QVERIFY(logger.setUp());
        logger.instrument->setTimeScale(0.2);
        logger.setScanMs(5000);
        QStringList values;
        QVERIFY(logger.driver().RequestValues());
        {
            GiveUpAfter cut(100);
            QVERIFY(!logger.driver().ReceiveValues(values));
        }
        QVERIFY(!logger.driver().InStep());
        logger.driver().Close();
        const quint16 port = logger.instrument->tcpPort();
        logger.instrument->stop();
        QVERIFY(logger.instrument->start(sim::Link::Tcp, port));
        logger.setScanMs(0);
        logger.setFirstInput(3.0f);
        DriverTiming::resetCounters();
        QVERIFY(logger.setUp());
        QCOMPARE(DriverTiming::count(LinkWait::SyncPoll), 0);
        QVERIFY(logger.read(values));
        QCOMPARE(values.value(0), QStringLiteral("3.000000"));
    }

    // A drain before a request cut short by a stop (or the run's silence bound) while an answer
    // is still owed proves nothing: the link stays out of step and nothing is told of a unit that
    // keeps sending. The next request drains again, so neither the answer owed to the request
    // given up nor that of the request sent as the drain was cut answers it.
    void drainCutShortLeavesTheLinkOutOfStep_data() { addUnits(); }
    void drainCutShortLeavesTheLinkOutOfStep()
    {
        QFETCH(int, model);
        QFETCH(int, link);
        LogLines log;
        Logger logger(static_cast<Model>(model), static_cast<sim::Link>(link));
        QVERIFY(logger.setUp());
        // Real driver time: the quiet before a request on a link out of step (the logger's
        // longest reply and a margin, over 1.3 s) far outlasts the answers owed, 0.3 s late.
        DriverTiming::Scale real(1.0);
        logger.instrument->faults().add(sim::FaultRule::hexPrefix(logger.readingRequest())
                                            .then(sim::Fault::slow(300))
                                            .times(2));
        logger.setFirstInput(1.0f);
        QStringList values;
        QVERIFY(logger.driver().RequestValues());
        {
            GiveUpAfter stop(30);
            QVERIFY(!logger.driver().ReceiveValues(values));
        }
        QVERIFY(!logger.driver().InStep());
        const int asked = logger.instrument->recorder().commands().size();
        {
            GiveUpAfter stop(30);
            logger.driver().RequestValues();
        }
        QVERIFY(!logger.driver().InStep());
        // The request sent as the drain was cut is measured with the earlier value too.
        QTRY_COMPARE(logger.instrument->recorder().commands().size(), asked + 1);
        QCOMPARE(LogLines::with(QStringLiteral("设备持续发送，未能同步")), 0);

        logger.setFirstInput(2.0f);
        QVERIFY(logger.read(values));
        QCOMPARE(values.value(0), QStringLiteral("2.000000"));
        QCOMPARE(LogLines::with(QStringLiteral("设备持续发送，未能同步")), 0);
    }

    // A frame whose first bytes came before its request went out answers an earlier request (a
    // late answer met in the moment between the driver's last look at the link and the request
    // leaving): it is refused and told, never taken, and the link is out of step, so that the
    // request's own answer, still on its way, comes and goes before the next request, which is
    // answered with the logger's own reading. Both families wait on for the request's own
    // answer, and read it.
    void frameBegunBeforeItsRequestIsRefused_data() { addUnits(); }
    void frameBegunBeforeItsRequestIsRefused()
    {
        QFETCH(int, model);
        QFETCH(int, link);
        LogLines log;
        Logger logger(static_cast<Model>(model), static_cast<sim::Link>(link));
        QVERIFY(logger.setUp());
        // Real driver time: the request's own answer comes 0.3 s after it, well inside the quiet
        // a request on a link out of step keeps.
        DriverTiming::Scale real(1.0);
        const int refusedBefore = logger.driver().RefusedReplies();
        logger.setFirstInput(1.0f);
        EarlyAnswer early(QByteArray::fromHex(logger.readingRequest()), [&logger] {
            logger.setFirstInput(2.0f);
            logger.instrument->faults().add(
                sim::FaultRule::hexPrefix(logger.readingRequest()).then(sim::Fault::slow(300)));
        });
        QStringList values;
        const bool read = logger.read(values);
        QTRY_VERIFY(early.done());
        QVERIFY(early.heard());
        // Never the earlier request's reading: its own, still to come, is waited for.
        QVERIFY(read);
        QCOMPARE(values.value(0), QStringLiteral("2.000000"));
        QCOMPARE(logger.driver().RefusedReplies() - refusedBefore, 1);
        QCOMPARE(LogLines::with(QStringLiteral("拒绝的应答（应答早于请求")), 1);
        logger.setFirstInput(3.0f);
        QVERIFY(logger.read(values));
        QCOMPARE(values.value(0), QStringLiteral("3.000000"));
    }

    // The lines about a unit's replies name the unit the run gave the driver.
    void linesAboutRepliesNameTheUnit()
    {
        LogLines log;
        Logger logger(Model::LX31, sim::Link::Tcp);
        QVERIFY(logger.setUp());
        logger.driver().SetUnitName(QStringLiteral("设备3_LX31"));
        logger.instrument->faults().add(sim::FaultRule::hexPrefix(logger.readingRequest())
                                            .then(sim::Fault::badCrc() + sim::Fault::slow(500)));
        logger.instrument->faults().add(sim::FaultRule::hexPrefix(logger.readingRequest())
                                            .then(sim::Fault::trailing("!")));
        // The bad frame is refused and the scan triggered again, its reply taken with the byte
        // after it dropped.
        QStringList values;
        QVERIFY(logger.read(values));
        QVERIFY(logger.read(values));
        const QStringList lines = LogLines::since(0);
        QCOMPARE(lines.filter(QStringLiteral("设备3_LX31：Crc失败")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("设备3_LX31：丢弃多余的1字节")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRegisterFaults)
#include "tst_registerfaults.moc"
