#include <QtTest>

#include <memory>

#include "Collection.h"
#include "CollectionFactory.h"
#include "DriverTiming.h"
#include "LinkWait.h"
#include "RegisterLoggerBench.h"
#include "SimFaults.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "SimLX30TC.h"
#include "SimLX31.h"
#include "support/LogLines.h"

// Line noise on a unit's line at any moment of a reading, on every unit kind, over TCP and a
// serial line: what the driver hands on as the reading is the unit's own reading, read within
// the reading's own wait (no failed reading, so no reopen and no box in a run), and the reading is
// asked again at most once (never for a register logger's reply that came whole behind noise).
namespace {

enum class Kind { Fluke2638A, Fluke1586A, LX30RM, LX30HT, LX30TC, LX31 };
enum class Moment { Measuring, BeforeReply, InsideReply };
enum class Noise { Letter, ThreeLetters, Address, Burst, BadFrame };

// Every wait and every delay of the unit at a tenth of the real one.
constexpr double Scale = 0.1;
// How long a register logger takes to answer a reading, in its own (unscaled) time: its scan, as
// it declares it.
constexpr int ReplyMs = 1000;
// How long a text unit is slowed to answer a reading: well inside the time its driver allows it
// for measuring (its scan and the plain reply time, at least 1.2 s), so that a busy machine
// delaying the reply by tens of milliseconds of real time still brings it inside that time.
constexpr int TextReplyMs = 200;
constexpr quint8 Address = 0x05;

Collection::Channel channel(Kind kind, int i)
{
    Collection::Channel c;
    c.type = QStringLiteral("热电偶");
    c.range = QStringLiteral("K");
    c.wire = QStringLiteral("二线制");
    c.unit = QStringLiteral("℃");
    c.compensation = QStringLiteral("内部补偿");
    switch (kind) {
    case Kind::Fluke2638A:
    case Kind::Fluke1586A:
    case Kind::LX30TC:
    case Kind::LX31:
        c.number = QString::number(101 + i);
        break;
    case Kind::LX30RM:
        c.number = QString::number(1 + i);
        break;
    case Kind::LX30HT:
        c.number = QString::number(1 + i);
        c.type = QStringLiteral("铂电阻");
        c.range = QStringLiteral("Auto");
        c.wire = QStringLiteral("四线制");
        break;
    }
    return c;
}

// One unit of a kind on its simulator, its driver opened and set up for two channels reading 21.5
// and 22.5, read as a run reads it (RequestValues, then ReceiveValues).
class Unit
{
public:
    Unit(Kind kind, sim::Link link, double timeScale = Scale)
        : m_kind(kind)
    {
        std::unique_ptr<sim::Engine> engine;
        switch (kind) {
        case Kind::Fluke2638A:
        case Kind::Fluke1586A: {
            auto unit = std::make_unique<sim::SimFlukeDaq>(kind == Kind::Fluke2638A
                    ? sim::SimFlukeDaq::Model::Fluke2638A
                    : sim::SimFlukeDaq::Model::Fluke1586A);
            unit->setInput(QStringLiteral("101"), 21.5);
            unit->setInput(QStringLiteral("102"), 22.5);
            m_reading = "READ?";
            engine = std::move(unit);
            m_own
                = QStringList { QStringLiteral("+2.150000E+01"), QStringLiteral("+2.250000E+01") };
            break;
        }
        case Kind::LX30RM:
        case Kind::LX30HT: {
            auto unit = std::make_unique<sim::SimLX30Logger>(kind == Kind::LX30RM
                    ? sim::SimLX30Logger::Model::RM
                    : sim::SimLX30Logger::Model::HT);
            unit->setInput(1, 21.5);
            unit->setInput(2, 22.5);
            m_reading = "DATA:OFFS?";
            engine = std::move(unit);
            m_own = QStringList { QStringLiteral("21.500000"), QStringLiteral("22.500000") };
            break;
        }
        case Kind::LX30TC: {
            auto unit = std::make_unique<sim::SimLX30TC>(Address);
            unit->setTemperature(0, 21.5f);
            unit->setTemperature(1, 22.5f);
            unit->setScanMs(ReplyMs);
            m_reading = "05030100";
            engine = std::move(unit);
            m_own = QStringList { QStringLiteral("21.500000"), QStringLiteral("22.500000") };
            break;
        }
        case Kind::LX31: {
            auto unit = std::make_unique<sim::SimLX31>(Address);
            unit->setReading(0, 21.5f);
            unit->setReading(1, 22.5f);
            unit->setScanMs(ReplyMs);
            m_reading = "0506101A";
            engine = std::move(unit);
            m_own = QStringList { QStringLiteral("21.500000"), QStringLiteral("22.500000") };
            break;
        }
        }
        instrument = std::make_unique<sim::Instrument>(std::move(engine));
        instrument->setTimeScale(timeScale);
        m_driver.reset(newCollection(modelText()));
        m_started = instrument->start(link);
    }
    ~Unit()
    {
        if (m_driver && m_driver->IsOpen())
            m_driver->Close();
    }

    bool text() const { return m_kind <= Kind::LX30HT; }
    bool setUp()
    {
        if (!m_started || !m_driver)
            return false;
        const bool opened = instrument->tcpPort() != 0
            ? m_driver->Open(QStringLiteral("网络"), instrument->portName(),
                QString::number(instrument->tcpPort()))
            : m_driver->Open(
                QStringLiteral("串口"), instrument->portName(), QStringLiteral("115200"));
        return opened
            && m_driver->SetChannel(m_kind == Kind::LX30RM || m_kind == Kind::LX30HT
                    ? QStringLiteral("默认")
                    : QStringLiteral("快速"),
                { channel(m_kind, 0), channel(m_kind, 1) });
    }
    bool read(QStringList &values)
    {
        values.clear();
        return m_driver->RequestValues() && m_driver->ReceiveValues(values);
    }
    QStringList own() const { return m_own; }
    // The rule a reading's request is told by: its command, or its frame's hexadecimal head.
    sim::FaultRule readingRule() const
    {
        return text() ? sim::FaultRule::exact(m_reading) : sim::FaultRule::hexPrefix(m_reading);
    }
    int readingRequests() const
    {
        int count = 0;
        const auto commands = instrument->recorder().commands();
        for (const sim::Recorder::Entry &entry : commands) {
            const QByteArray seen = text() ? entry.bytes.trimmed() : entry.bytes.toHex().toUpper();
            count += (text() ? seen == m_reading : seen.startsWith(m_reading)) ? 1 : 0;
        }
        return count;
    }
    // A frame answering this unit's reading whose check value is wrong.
    QByteArray badFrame() const
    {
        QByteArray frame = sim::appendCrc(
            QByteArray::fromHex("0503080000AC410000B441"), sim::CrcOrder::LowFirst);
        frame[frame.size() - 1] = char(frame.at(frame.size() - 1) ^ 0x5A);
        return frame;
    }
    Collection &driver() { return *m_driver; }
    // How long a register logger measures before it answers a reading.
    void setScanMs(int ms)
    {
        if (m_kind == Kind::LX30TC)
            instrument->engineAs<sim::SimLX30TC>()->setScanMs(ms);
        else if (m_kind == Kind::LX31)
            instrument->engineAs<sim::SimLX31>()->setScanMs(ms);
    }

    std::unique_ptr<sim::Instrument> instrument;

private:
    QString modelText() const
    {
        static const char *const models[]
            = { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" };
        return QString::fromLatin1(models[int(m_kind)]);
    }

    Kind m_kind;
    std::unique_ptr<Collection> m_driver;
    QByteArray m_reading;
    QStringList m_own;
    bool m_started = false;
};

QByteArray noiseBytes(Noise noise, const Unit &unit)
{
    switch (noise) {
    case Noise::Letter:
        return "X";
    case Noise::ThreeLetters:
        return "XYZ";
    case Noise::Address:
        return QByteArray(1, char(Address));
    case Noise::Burst: {
        // Letters, binary bytes, the address (also followed by a read's function code) and a
        // line end: 20 bytes.
        const QByteArray burst = QByteArray("NO") + QByteArray::fromHex("00FF8005") + "\r\n" + "ISE"
            + QByteArray::fromHex("0503A55A1B7F") + "zq\x80";
        Q_ASSERT(burst.size() == 20);
        return burst;
    }
    case Noise::BadFrame:
        return unit.badFrame();
    }
    return QByteArray();
}

sim::Fault noiseAt(Moment moment, const QByteArray &bytes, bool text)
{
    // The register loggers answer once their scan is done; the text units are slowed to answer
    // well inside their measuring time.
    const int replyMs = text ? TextReplyMs : ReplyMs;
    const sim::Fault late = text ? sim::Fault::slow(replyMs) : sim::Fault::none();
    switch (moment) {
    case Moment::Measuring:
        return late + sim::Fault::noiseAhead(bytes, replyMs / 3);
    case Moment::BeforeReply:
        return late + sim::Fault::noiseAhead(bytes, replyMs - 20);
    case Moment::InsideReply:
        return late + sim::Fault::noiseInside(bytes, 3);
    }
    return late;
}

} // namespace

class TestLineNoise : public QObject
{
    Q_OBJECT

private slots:
    void init() { DriverTiming::resetCounters(); }

    // Every unit kind, over TCP and a serial line, read with each noise at each moment: the
    // reading handed on is the unit's own, read within its own wait (so it costs at most the
    // slot it falls in, with no reopen), asked again at most once; the next reading is read with
    // no noise at once, and the link stays in step (no wait for quiet before it).
    void noiseAtAnyMomentIsNeverAReading_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("link");
        const char *const kinds[]
            = { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT", "LX30-TC", "LX31" };
        for (int k = 0; k < 6; ++k) {
            QTest::newRow(QByteArray(kinds[k]) + ", TCP") << k << int(sim::Link::Tcp);
            QTest::newRow(QByteArray(kinds[k]) + ", serial") << k << int(sim::Link::Pty);
        }
    }
    void noiseAtAnyMomentIsNeverAReading()
    {
        QFETCH(int, kind);
        QFETCH(int, link);
        bench::LoopbackOnly loopback;
        DriverTiming::Scale scale(Scale);
        DriverTiming::KeepReal linkWaits;
        Unit unit { Kind(kind), sim::Link(link) };
        // A text unit's replies are waited for at their real bound, which ends as soon as they
        // come: scaled, a busy machine could run a reading past its silence bound.
        std::unique_ptr<DriverTiming::KeepReal> replies;
        if (unit.text())
            replies.reset(new DriverTiming::KeepReal { DriverTiming::ReplyPoll });
        QVERIFY(unit.setUp());
        const char *const moments[] = { "while measuring", "just before the reply", "inside it" };
        const char *const noises[]
            = { "one letter", "three letters", "the address", "a 20-byte burst", "a bad frame" };
        for (int m = 0; m < 3; ++m) {
            for (int n = 0; n < 5; ++n) {
                const QByteArray what = QByteArray(noises[n]) + " " + moments[m];
                LogLines log;
                unit.instrument->recorder().clear();
                unit.instrument->faults().add(unit.readingRule().then(
                    noiseAt(Moment(m), noiseBytes(Noise(n), unit), unit.text())));
                QStringList values;
                QVERIFY2(unit.read(values), what.constData());
                QVERIFY2(values == unit.own(), qPrintable(what + ": " + values.join(',')));
                // A register logger's genuine reply behind noise is always judged: asked once.
                // Noise inside a reply, or on a text unit's line (which joins its reply's line),
                // garbles it: asked again once.
                const int asked = unit.readingRequests();
                if (!unit.text() && Moment(m) != Moment::InsideReply)
                    QVERIFY2(asked == 1, what.constData());
                else
                    QVERIFY2(asked <= 2, what.constData());
                // Whatever was refused is told.
                QVERIFY2(unit.readingRequests() == 1
                        || LogLines::with(QStringLiteral("拒绝的应答"))
                                + LogLines::with(QStringLiteral("Crc失败"))
                                + LogLines::with(QStringLiteral("读取失败"))
                                + LogLines::with(QStringLiteral("丢弃多余的"))
                            >= 1,
                    what.constData());
                DriverTiming::resetCounters();
                QVERIFY2(unit.read(values), what.constData());
                QVERIFY2(values == unit.own(), what.constData());
                QVERIFY2(DriverTiming::count(LinkWait::SyncPoll) == 0, what.constData());
            }
        }
    }

    // Noise with a line end inside a text unit's reply cuts it into lines. The line after the
    // noise's line end can only be garbled (it holds the rest of the noise), but the driver drops
    // what followed the garbled line as it was when it read it: the rest of that line, coming
    // later, reads whole ("000,22.500000" of "...zq\x80" "500000,22.500000"). It is no reading.
    void restOfACutLineIsNoReading_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("link");
        const char *const kinds[] = { "Fluke 2638A", "Fluke 1586A", "LX30-RM", "LX30-HT" };
        for (int k = 0; k < 4; ++k) {
            QTest::newRow(QByteArray(kinds[k]) + ", TCP") << k << int(sim::Link::Tcp);
            QTest::newRow(QByteArray(kinds[k]) + ", serial") << k << int(sim::Link::Pty);
        }
    }
    void restOfACutLineIsNoReading()
    {
        QFETCH(int, kind);
        QFETCH(int, link);
        bench::LoopbackOnly loopback;
        DriverTiming::Scale scale(Scale);
        DriverTiming::KeepReal linkWaits;
        DriverTiming::KeepReal replies { DriverTiming::ReplyPoll };
        Unit unit { Kind(kind), sim::Link(link) };
        QVERIFY(unit.setUp());
        const QByteArray burst = noiseBytes(Noise::Burst, unit);
        // The reply's first 3 bytes, the burst, 3 more bytes of the reply; its rest 2 s later
        // (0.2 s of real time), well after the driver has dropped what came before it.
        const int cut = 3 + burst.size() + 3;
        LogLines log;
        unit.instrument->recorder().clear();
        unit.instrument->faults().add(unit.readingRule().then(sim::Fault::slow(TextReplyMs)
            + sim::Fault::noiseInside(burst, 3) + sim::Fault::split({ cut }, 2000)));
        QStringList values;
        QVERIFY(unit.read(values));
        QCOMPARE(values, unit.own());
        QCOMPARE(unit.readingRequests(), 2);
        QCOMPARE(LogLines::with(QStringLiteral("乱码行的其余部分")), 1);
    }

    // A text unit's reply whose head comes just before its measuring time ends, after a noise
    // line, and whose rest comes after it: the wait for it ends at the measuring's end and drops
    // the head, and the rest ("00000,22.500000" of "21.5" "00000,22.500000") is no reading. In
    // the unit's real time, so that the moments fall where they are meant to on a busy machine.
    void restOfALineCutByTheWaitIsNoReading_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("Fluke 2638A") << int(Kind::Fluke2638A);
        QTest::newRow("LX30-RM") << int(Kind::LX30RM);
    }
    void restOfALineCutByTheWaitIsNoReading()
    {
        QFETCH(int, kind);
        bench::LoopbackOnly loopback;
        DriverTiming::Scale scale(1.0);
        Unit unit { Kind(kind), sim::Link::Tcp, 1.0 };
        QVERIFY(unit.setUp());
        const int measuringMs = int(unit.driver().ReadingTime().measuringMs());
        QVERIFY(measuringMs > 600);
        LogLines log;
        unit.instrument->recorder().clear();
        unit.instrument->faults().add(unit.readingRule().then(
            sim::Fault::noiseAhead("NOISE\r\n", 50) + sim::Fault::slow(measuringMs - 300)
            + sim::Fault::split({ 4 }, 700)));
        QStringList values;
        QVERIFY(unit.read(values));
        QCOMPARE(values, unit.own());
        QCOMPARE(LogLines::with(QStringLiteral("乱码行的其余部分")), 1);
    }

    // The set-up reads a unit once (ReadValues): one bad frame once the logger has measured (a
    // wrong check value, another address) or noise while it measures costs that reading nothing:
    // the trigger or request is sent again, and the set-up passes with the logger's own reading.
    void setUpReadsThroughOneBadFrame_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fault");
        const char *const faults[] = { "a wrong check value after measuring",
            "another address after measuring", "noise while measuring" };
        for (const int kind : { int(Kind::LX31), int(Kind::LX30TC) }) {
            for (int f = 0; f < 3; ++f)
                QTest::newRow(QByteArray(kind == int(Kind::LX31) ? "LX31: " : "LX30-TC: ")
                    + faults[f])
                    << kind << f;
        }
    }
    void setUpReadsThroughOneBadFrame()
    {
        QFETCH(int, kind);
        QFETCH(int, fault);
        bench::LoopbackOnly loopback;
        DriverTiming::Scale scale(Scale);
        DriverTiming::KeepReal linkWaits;
        Unit unit { Kind(kind), sim::Link::Pty };
        QVERIFY(unit.setUp());
        LogLines log;
        // The logger answers at once, or (past its measuring time, 1.16 s or more) 3 s late.
        const sim::Fault faults[] = { sim::Fault::badCrc() + sim::Fault::slow(3000),
            sim::Fault::fromAddress(9) + sim::Fault::slow(3000),
            sim::Fault::noiseAhead(unit.badFrame(), 300) };
        // A reply the logger sends at once carries the scripted faults.
        if (fault < 2)
            unit.setScanMs(0);
        unit.instrument->recorder().clear();
        unit.instrument->faults().add(unit.readingRule().then(faults[fault]));
        QStringList values;
        QVERIFY(unit.driver().ReadValues(values));
        QCOMPARE(values, unit.own());
        QCOMPARE(unit.readingRequests(), fault == 2 ? 1 : 2);
    }

    // After noise while the logger measures, its reply begins to arrive just before its
    // measuring time ends and comes whole just after: it is read, not refused as noise that
    // answered.
    void replyStraddlingTheEndOfMeasuringIsRead_data()
    {
        QTest::addColumn<int>("link");
        QTest::newRow("TCP") << int(sim::Link::Tcp);
        QTest::newRow("serial") << int(sim::Link::Pty);
    }
    void replyStraddlingTheEndOfMeasuringIsRead()
    {
        QFETCH(int, link);
        bench::LoopbackOnly loopback;
        DriverTiming::Scale scale(Scale);
        DriverTiming::KeepReal linkWaits;
        Unit unit { Kind::LX30TC, sim::Link(link) };
        QVERIFY(unit.setUp());
        unit.setScanMs(0);
        // The logger's measuring time is 1.16 s (its scan of sixteen inputs at the fast rate and
        // the plain reply time): the reply's head comes at 1.1 s, its rest 0.5 s later.
        unit.instrument->recorder().clear();
        unit.instrument->faults().add(unit.readingRule().then(
            sim::Fault::noiseAhead(QByteArray::fromHex("A55A"), 300) + sim::Fault::slow(1100)
            + sim::Fault::split({ 3 }, 500)));
        QStringList values;
        QVERIFY(unit.read(values));
        QCOMPARE(values, unit.own());
        QCOMPARE(unit.readingRequests(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLineNoise)
#include "tst_linenoise.moc"
