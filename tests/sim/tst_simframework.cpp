/*
 * Exercises the instrument simulator used by the other tests: the check-value and number encoders,
 * the line and register engines answering over TCP, the fault rules that bend their replies, the
 * pseudo-terminal link and the thermal model. Most network cases build a fresh instrument with
 * lineInstrument() or registerInstrument(), connect a blocking Client in the test thread, send
 * bytes and compare what comes back. Faults are added to an instrument's injector before the
 * client connects, and the recorder is read afterwards to check what the instrument took in. The
 * thermal cases drive a sim::Clock by hand, so no real time passes.
 */
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <cmath>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "Sim.h"

namespace {

// A plain TCP client in the test's thread.
class Client
{
public:
    // Blocks up to 3 s for the connection; tests check `connected` rather than relying on a failed
    // write. For a TCP link the instrument's port name serves as the host.
    explicit Client(const sim::Instrument &inst)
    {
        socket.connectToHost(inst.portName(), inst.tcpPort());
        connected = socket.waitForConnected(3000);
    }

    // Waits at most 1 s for the bytes to leave, so a following receive measures the instrument's
    // answer time, not local buffering.
    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.waitForBytesWritten(1000);
    }

    // Everything that arrives within `ms` after the first byte, or nothing after `ms`.
    QByteArray receive(int ms = 300)
    {
        // Each arrival cuts the remaining wait to at most 80 ms, so the call returns about 80 ms
        // after the last chunk of an answer instead of waiting out the full `ms`.
        QByteArray data;
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (socket.bytesAvailable() > 0
                || socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
                data += socket.readAll();
                // Whatever belongs to the same answer follows within a moment.
                deadline = QDeadlineTimer(qMin<qint64>(deadline.remainingTime(), 80));
            }
            // A peer that closes mid-reply ends the wait early; the final readAll still returns
            // any bytes buffered before the close.
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
        }
        return data + socket.readAll();
    }

    // Chunks as they arrive, until `total` bytes or the time is up.
    QList<QByteArray> receiveChunks(int total, int ms = 2000)
    {
        // Chunk boundaries are whatever reads return, so this only shows pieces separately when
        // the sender leaves gaps between them, as the split fault does.
        QList<QByteArray> chunks;
        int size = 0;
        QDeadlineTimer deadline(ms);
        while (size < total && !deadline.hasExpired()) {
            if (socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
                const QByteArray chunk = socket.readAll();
                size += chunk.size();
                chunks.append(chunk);
            }
        }
        return chunks;
    }

    QTcpSocket socket;
    bool connected = false;
};

// Returns null when the instrument cannot start listening, so every caller verifies the pointer
// first. A SET command echoes its argument: "SET A" gives "OK A".
std::unique_ptr<sim::Instrument> lineInstrument()
{
    auto engine = std::make_unique<sim::LineEngine>();
    engine->on("*IDN?", "SIM,LINE,0,1.0");
    engine->on("READ?", "1.5,2.5,3.5");
    engine->onPrefix("SET ", [](const QByteArray &c) -> sim::Reply { return "OK " + c.mid(4); });
    auto inst = std::make_unique<sim::Instrument>(std::move(engine));
    if (!inst->start(sim::Link::Tcp))
        return nullptr;
    return inst;
}

} // namespace

// Needed so sim::Fault can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(sim::Fault)

class TestSimFramework : public QObject
{
    Q_OBJECT

private slots:
    void crcGoldenVectors_data();
    void crcGoldenVectors();
    void numberEncodings();
    void xorCheckCharacters();
    void lineEngineAnswersAndRecords();
    void recorderKeepsTheNewest_data();
    void recorderKeepsTheNewest();
    void lineFaults_data();
    void lineFaults();
    void splitArrivesInPieces();
    void slowReplyIsLate();
    void dropMidReplyDisconnects();
    void refusedOpen();
    void ruleCounting();
    void ptyCarriesRawBytes();
    void registerEngine_data();
    void registerEngine();
    void registerEngineFraming();
    void thermalSettlesAndJudgesStability();
    void thermalFaultsAndProbes();
};

void TestSimFramework::crcGoldenVectors_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("crc");
    // The empty row checks that no bytes leave the register at its CRC-16/Modbus starting value
    // 0xFFFF.
    QTest::newRow("probe frame") << QByteArray("010300010001") << 0xCAD5;
    QTest::newRow("check string") << QByteArray("313233343536373839") << 0x4B37;
    QTest::newRow("read five registers") << QByteArray("010310000005") << 0x0981;
    QTest::newRow("empty") << QByteArray("") << 0xFFFF;
}

void TestSimFramework::crcGoldenVectors()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, crc);
    const QByteArray bytes = QByteArray::fromHex(hex);
    QCOMPARE(int(sim::crc16Modbus(bytes)), crc);
    if (bytes.isEmpty())
        return;
    // For crc 0x0981, number(crc, 16) gives "981", padded to "0981", so high-first appends the
    // bytes 09 then 81; low-first ends with 09, the high byte, which is what the next comparison
    // checks.
    const QByteArray high = sim::appendCrc(bytes, sim::CrcOrder::HighFirst);
    const QByteArray low = sim::appendCrc(bytes, sim::CrcOrder::LowFirst);
    QCOMPARE(
        high.right(2), QByteArray::fromHex(QByteArray::number(crc, 16).rightJustified(4, '0')));
    QCOMPARE(low.right(1), high.right(2).left(1));
    QVERIFY(sim::crcValid(high, sim::CrcOrder::HighFirst));
    QVERIFY(sim::crcValid(low, sim::CrcOrder::LowFirst));
    // A valid frame read in the other byte order fails, so the order must match on both ends.
    QVERIFY(!sim::crcValid(high, sim::CrcOrder::LowFirst));
}

void TestSimFramework::numberEncodings()
{
    // IEEE 754 single 1.0 is 3f800000; little-endian puts those bytes reversed.
    QCOMPARE(sim::floatLittleEndian(1.0f).toHex(), QByteArray("0000803f"));
    QCOMPARE(sim::floatLittleEndian(-2.0f).toHex(), QByteArray("000000c0"));
    QCOMPARE(sim::floatBigEndian(1.0f).toHex(), QByteArray("3f800000"));
    QCOMPARE(sim::doubleLittleEndian(1.0).toHex(), QByteArray("000000000000f03f"));
    QCOMPARE(sim::floatFromLittleEndian(QByteArray::fromHex("0000803f")), 1.0f);
    QCOMPARE(sim::floatFromBigEndian(QByteArray::fromHex("41bc0000")), 23.5f);
    // An exact comparison holds because the round trip only moves the eight bytes and never
    // rounds.
    QCOMPARE(sim::doubleFromLittleEndian(sim::doubleLittleEndian(-123.456)), -123.456);
}

void TestSimFramework::xorCheckCharacters()
{
    QCOMPARE(int(sim::xorOf(QByteArray::fromHex("04050200"))), 0x03);
    QCOMPARE(int(sim::xorOf(QByteArray::fromHex("04050101"))), 0x01);
    // The flag picks upper- or lower-case hex digits.
    QCOMPARE(sim::xorCheckChars("Z", true), QByteArray("5A"));
    QCOMPARE(sim::xorCheckChars("Z", false), QByteArray("5a"));
    // The expectation is built from xorOf with lower-case digits, padded on the left to two
    // characters so a check value below 0x10 still takes two.
    QCOMPARE(sim::xorCheckChars("1,2024-01-01 00:00:00.000,20.5,", false),
        QByteArray::number(sim::xorOf("1,2024-01-01 00:00:00.000,20.5,"), 16)
            .rightJustified(2, '0'));
}

void TestSimFramework::lineEngineAnswersAndRecords()
{
    auto inst = lineInstrument();
    QVERIFY(inst);
    Client client(*inst);
    QVERIFY(client.connected);
    client.send("*IDN?\r\n");
    QCOMPARE(client.receive(), QByteArray("SIM,LINE,0,1.0\r\n"));
    // Two commands in one chunk, a third cut in two: three answers, in order.
    client.send("SET A\nSET B\nREA");
    client.send("D?\n");
    QCOMPARE(client.receive(), QByteArray("OK A\r\nOK B\r\n1.5,2.5,3.5\r\n"));
    // An unknown command gets no reply but is still recorded, which is why five commands are
    // awaited below.
    client.send("UNKNOWN\n");
    QCOMPARE(client.receive(200), QByteArray());

    QVERIFY(inst->recorder().waitForCommands(5, 5000));
    // texts() holds the commands without their line endings, while Entry::bytes keeps them as
    // sent.
    QCOMPARE(
        inst->recorder().texts(), (QStringList { "*IDN?", "SET A", "SET B", "READ?", "UNKNOWN" }));
    const QList<sim::Recorder::Entry> commands = inst->recorder().commands();
    QCOMPARE(commands.first().bytes, QByteArray("*IDN?\r\n"));
    for (int i = 1; i < commands.size(); ++i)
        QVERIFY(commands.at(i).atMs >= commands.at(i - 1).atMs);
    QCOMPARE(inst->recorder().connectionsOpened(), 1);
}

void TestSimFramework::recorderKeepsTheNewest_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("received");
    QTest::newRow("the default, over a long run") << -1 << sim::Recorder::DefaultLimit + 250;
    QTest::newRow("three") << 3 << 8;
    QTest::newRow("none") << 0 << 5;
    QTest::newRow("room to spare") << 10 << 4;
}

// An instrument that runs for days stays the same size: only the newest commands and chunks are
// kept, while the counts go on over all of them.
void TestSimFramework::recorderKeepsTheNewest()
{
    QFETCH(int, limit);
    QFETCH(int, received);
    sim::Recorder recorder;
    if (limit >= 0)
        recorder.setLimit(limit);
    // A negative limit in the data means the recorder was left at its default.
    const int kept = limit < 0 ? sim::Recorder::DefaultLimit : limit;
    QCOMPARE(recorder.limit(), kept);
    for (int i = 0; i < received; ++i) {
        const QByteArray command = "C" + QByteArray::number(i) + "\n";
        recorder.recordChunk(command);
        recorder.recordCommand(command);
    }
    // With limit 3 and 8 commands, held is 3: C5 to C7 are kept while commandCount() says 8.
    const int held = qMin(kept, received);
    const QList<sim::Recorder::Entry> commands = recorder.commands();
    QCOMPARE(commands.size(), held);
    QCOMPARE(recorder.chunks().size(), held);
    QCOMPARE(recorder.commandCount(), received);
    // A zero timeout checks the count at once without waiting.
    QVERIFY(recorder.waitForCommands(received, 0));
    QVERIFY(!recorder.waitForCommands(received + 1, 0));
    if (held > 0) {
        QCOMPARE(commands.first().bytes, "C" + QByteArray::number(received - held) + "\n");
        QCOMPARE(commands.last().bytes, "C" + QByteArray::number(received - 1) + "\n");
    }
    // Read on from an arrival index: what is still kept of it, and where to go on from.
    int next = -1;
    // From arrival index 7 of 8, one entry is still kept and reading goes on from 8; with limit 0
    // nothing is returned but `next` still moves to the count.
    QCOMPARE(recorder.commandsFrom(received - 1, &next).size(), held > 0 ? 1 : 0);
    QCOMPARE(next, received);
    QCOMPARE(recorder.commandsFrom(0, &next).size(), held);
    QCOMPARE(recorder.commandsFrom(received, &next).size(), 0);
    // A smaller limit applies at once.
    recorder.setLimit(1);
    QCOMPARE(recorder.commands().size(), qMin(held, 1));
    QCOMPARE(recorder.commandCount(), received);
    // Unlike setLimit, clear() resets the count as well.
    recorder.clear();
    QCOMPARE(recorder.commandCount(), 0);
    QCOMPARE(recorder.commands().size(), 0);
}

void TestSimFramework::lineFaults_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<sim::Fault>("fault");
    QTest::addColumn<QByteArray>("expected");
    // An empty expectation stands for no reply at all.
    QTest::newRow("silence") << QByteArray("READ?") << sim::Fault::silent() << QByteArray();
    QTest::newRow("two replies in one chunk") << QByteArray("*IDN?") << sim::Fault::twoInOne()
                                              << QByteArray("SIM,LINE,0,1.0\r\nSIM,LINE,0,1.0\r\n");
    QTest::newRow("trailing bytes") << QByteArray("*IDN?") << sim::Fault::trailing("1.0\r\n")
                                    << QByteArray("SIM,LINE,0,1.0\r\n1.0\r\n");
    QTest::newRow("one value short")
        << QByteArray("READ?") << sim::Fault::wrongCount(-1) << QByteArray("1.5,2.5\r\n");
    // One value more repeats the last value, as the expected reply shows.
    QTest::newRow("one value more")
        << QByteArray("READ?") << sim::Fault::wrongCount(1) << QByteArray("1.5,2.5,3.5,3.5\r\n");
    QTest::newRow("bad check character")
        << QByteArray("*IDN?") << sim::Fault::badCrc() << QByteArray("SIM,LINE,0,1.1\r\n");
}

void TestSimFramework::lineFaults()
{
    QFETCH(QByteArray, command);
    QFETCH(sim::Fault, fault);
    QFETCH(QByteArray, expected);
    auto inst = lineInstrument();
    QVERIFY(inst);
    inst->faults().add(sim::FaultRule::exact(command).then(fault));
    Client client(*inst);
    QVERIFY(client.connected);
    client.send(command + "\n");
    // Silence can only be shown by waiting the whole timeout, so that case waits a shorter 200 ms.
    QCOMPARE(client.receive(expected.isEmpty() ? 200 : 300), expected);
    // Once only: the next one is clean.
    client.send(command + "\n");
    QVERIFY(!client.receive().isEmpty());
    QCOMPARE(inst->faults().fired(), 1);
}

void TestSimFramework::splitArrivesInPieces()
{
    auto inst = lineInstrument();
    QVERIFY(inst);
    // Split points are byte offsets into the reply, with 60 ms between pieces so each arrives as
    // its own chunk.
    inst->faults().add(sim::FaultRule::exact("*IDN?").then(sim::Fault::split({ 4, 9 }, 60)));
    Client client(*inst);
    QVERIFY(client.connected);
    client.send("*IDN?\n");
    const QList<QByteArray> chunks = client.receiveChunks(16);
    // Offsets 4 and 9 cut the 16-byte reply into 4, 5 and 7 bytes.
    QCOMPARE(chunks, (QList<QByteArray> { "SIM,", "LINE,", "0,1.0\r\n" }));
}

void TestSimFramework::slowReplyIsLate()
{
    auto inst = lineInstrument();
    QVERIFY(inst);
    // A time scale of 0.1 makes the 2000 ms slow fault take about 200 ms; the check allows 190 for
    // timer granularity.
    inst->setTimeScale(0.1);
    inst->faults().add(sim::FaultRule::exact("*IDN?").then(sim::Fault::slow(2000)));
    Client client(*inst);
    QVERIFY(client.connected);
    QElapsedTimer timer;
    timer.start();
    client.send("*IDN?\n");
    // A quick command behind the slow one does not overtake it.
    client.send("SET X\n");
    // 22 bytes is the 16-byte identity reply plus "OK X\r\n"; their order shows the engine answers
    // commands in turn.
    const QList<QByteArray> chunks = client.receiveChunks(22, 3000);
    QVERIFY(timer.elapsed() >= 190);
    QCOMPARE(chunks.join(), QByteArray("SIM,LINE,0,1.0\r\nOK X\r\n"));
}

void TestSimFramework::dropMidReplyDisconnects()
{
    auto inst = lineInstrument();
    QVERIFY(inst);
    inst->faults().add(sim::FaultRule::exact("READ?").then(sim::Fault::drop(4)));
    Client client(*inst);
    QVERIFY(client.connected);
    client.send("READ?\n");
    // drop(4) lets four bytes out and then closes the connection.
    QCOMPARE(client.receive(1000), QByteArray("1.5,"));
    QTRY_COMPARE_WITH_TIMEOUT(client.socket.state(), QAbstractSocket::UnconnectedState, 2000);
}

void TestSimFramework::refusedOpen()
{
    auto inst = lineInstrument();
    QVERIFY(inst);
    inst->setRefuseOpen(true);
    {
        Client refused(*inst);
        QVERIFY(!refused.connected);
    }
    inst->setRefuseOpen(false);
    Client client(*inst);
    QVERIFY(client.connected);
    client.send("*IDN?\n");
    QCOMPARE(client.receive(), QByteArray("SIM,LINE,0,1.0\r\n"));
}

void TestSimFramework::ruleCounting()
{
    sim::FaultInjector injector;
    // The first rule lets one READ command through, then silences the next two it matches.
    injector.add(sim::FaultRule::prefix("READ").then(sim::Fault::silent()).skip(1).times(2));
    injector.add(sim::FaultRule::nth(2).then(sim::Fault::slow(5)));
    // Rules are tried in the order added; a command taken by one rule is not seen by the later
    // ones.
    QVERIFY(injector.take("READ?").isNone());
    QVERIFY(injector.take("READ?").silence);
    QCOMPARE(injector.take("*IDN?").delayMs, 5);
    QVERIFY(injector.take("READ?").silence);
    QVERIFY(injector.take("READ?").isNone());
    QCOMPARE(injector.fired(), 3);
    QCOMPARE(injector.pending(), 0);
    // Adding faults combines them: the delay of one and the split points of the other.
    const sim::Fault both = sim::Fault::slow(10) + sim::Fault::split({ 2 }, 5);
    QCOMPARE(both.delayMs, 10);
    QCOMPARE(both.splitAt, QList<int> { 2 });
}

void TestSimFramework::ptyCarriesRawBytes()
{
    sim::Instrument inst(std::make_unique<sim::EchoEngine>());
    QVERIFY(inst.start(sim::Link::Pty));
    QVERIFY(inst.portName().startsWith("/dev/pts/"));
    // O_NOCTTY keeps the test process from taking the terminal as its controlling terminal.
    const int fd = ::open(inst.portName().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    const QByteArray bytes = QByteArray::fromHex("000D0A1113FF7F03");
    QCOMPARE(int(::write(fd, bytes.constData(), size_t(bytes.size()))), bytes.size());
    QByteArray got;
    QDeadlineTimer deadline(2000);
    char buffer[64];
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    while (got.size() < bytes.size() && !deadline.hasExpired()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, int(n));
        else
            QThread::msleep(2);
    }
    ::close(fd);
    QCOMPARE(got, bytes);
    // The recorder holds the raw bytes exactly as written, with nothing translated on the way.
    QCOMPARE(inst.recorder().receivedBytes(), bytes);
}

namespace {

// A logger at address 05 with the check value high byte first: register 0x0001 holds its address,
// 0x1000 its serial number; writes of 0x000E are acknowledged; 0x0100 answers an exception.
std::unique_ptr<sim::Instrument> registerInstrument()
{
    auto engine = std::make_unique<sim::RegisterEngine>(0x05, sim::CrcOrder::HighFirst);
    engine->on(0x03, 0x0001, [](const sim::RegisterFrame &) -> sim::Reply {
        return sim::RegisterEngine::readReply(0x03, QByteArray(1, '\x05'));
    });
    engine->on(0x03, 0x1000, [](const sim::RegisterFrame &request) -> sim::Reply {
        return sim::RegisterEngine::readReply(
            0x03, QByteArray("SN12345678").left(2 * request.registerCount()));
    });
    engine->on(0x06, 0x000E, [](const sim::RegisterFrame &request) -> sim::Reply {
        return sim::RegisterEngine::writeAcknowledge(request);
    });
    engine->on(0x10, 0x1000, [](const sim::RegisterFrame &request) -> sim::Reply {
        // A multi-register write is acknowledged only with six data bytes; any other amount gets
        // exception code 0x03.
        return request.data().size() == 6 ? sim::RegisterEngine::writeAcknowledge(request)
                                          : sim::RegisterEngine::exceptionReply(0x10, 0x03);
    });
    engine->on(0x03, 0x0100, [](const sim::RegisterFrame &) -> sim::Reply {
        return sim::RegisterEngine::exceptionReply(0x03, 0x02);
    });
    auto inst = std::make_unique<sim::Instrument>(std::move(engine));
    if (!inst->start(sim::Link::Tcp))
        return nullptr;
    return inst;
}

// Appends the check value in the given order; the default matches the logger's high-first order.
QByteArray frame(const QByteArray &hex, sim::CrcOrder order = sim::CrcOrder::HighFirst)
{
    return sim::appendCrc(QByteArray::fromHex(hex), order);
}

} // namespace

void TestSimFramework::registerEngine_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<sim::Fault>("fault");
    QTest::addColumn<QByteArray>("reply");

    const sim::Fault none;
    QTest::newRow("address register") << frame("050300010001") << none << frame("05030105");
    QTest::newRow("serial number")
        << frame("050310000005") << none << frame("05030A534E3132333435363738");
    QTest::newRow("write one register") << frame("0506000E0003") << none << frame("0506000E0003");
    QTest::newRow("write several")
        << frame("051010000003061812310905FF") << none << frame("051010000003");
    QTest::newRow("exception") << frame("050301000001") << none << frame("058302");
    // A wrong address, the other check-value order and an unknown register all leave the logger
    // silent, as on a shared bus.
    QTest::newRow("other address: silence") << frame("010300010001") << none << QByteArray();
    QTest::newRow("other check order: silence")
        << frame("050300010001", sim::CrcOrder::LowFirst) << none << QByteArray();
    QTest::newRow("unknown register: silence") << frame("050300990001") << none << QByteArray();
    QByteArray badCrc = frame("05030105");
    // The expected bad-CRC reply is the good reply with its last byte inverted.
    badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0xFF);
    QTest::newRow("bad crc") << frame("050300010001") << sim::Fault::badCrc() << badCrc;
    QTest::newRow("wrong address")
        << frame("050300010001") << sim::Fault::fromAddress(1) << frame("01030105");
    QTest::newRow("one register short")
        << frame("050310000005") << sim::Fault::wrongCount(-1) << frame("050308534E313233343536");
    QTest::newRow("trailing bytes")
        << frame("050300010001") << sim::Fault::trailing(QByteArray(1, '\0'))
        << frame("05030105") + QByteArray(1, '\0');
}

void TestSimFramework::registerEngine()
{
    QFETCH(QByteArray, request);
    QFETCH(sim::Fault, fault);
    QFETCH(QByteArray, reply);
    auto inst = registerInstrument();
    QVERIFY(inst);
    // any() applies the row's fault to the first request; the rows with a default-constructed
    // Fault expect the plain reply.
    inst->faults().add(sim::FaultRule::any().then(fault));
    Client client(*inst);
    QVERIFY(client.connected);
    client.send(request);
    // Comparing hex gives readable failure output for binary frames.
    QCOMPARE(client.receive(reply.isEmpty() ? 200 : 1000).toHex(), reply.toHex());
    QVERIFY(inst->recorder().waitForCommands(1, 5000));
    // The recorder holds the whole request frame, check value included.
    QCOMPARE(inst->recorder().commands().first().bytes, request);
}

void TestSimFramework::registerEngineFraming()
{
    auto inst = registerInstrument();
    QVERIFY(inst);
    auto *engine = inst->engineAs<sim::RegisterEngine>();
    QVERIFY(engine);
    Client client(*inst);
    QVERIFY(client.connected);

    // Two requests in one chunk, then one cut in three pieces.
    client.send(frame("050300010001") + frame("0506000E0002"));
    QCOMPARE(client.receive().toHex(), (frame("05030105") + frame("0506000E0002")).toHex());
    const QByteArray write = frame("051010000003061812310905FF");
    client.send(write.left(3));
    client.send(write.mid(3, 5));
    client.send(write.mid(8));
    QCOMPARE(client.receive().toHex(), frame("051010000003").toHex());
    // A stale half frame is dropped once the bus has been quiet.
    client.send(frame("050300010001").left(5));
    // After a quiet gap longer than FrameGapMs the half frame is discarded, so the next complete
    // frame is parsed from its start.
    QThread::msleep(sim::RegisterEngine::FrameGapMs + 50);
    client.send(frame("050300010001"));
    QCOMPARE(client.receive().toHex(), frame("05030105").toHex());

    // The probe at address 01 answered by a logger at 05 when its filter lets it through.
    engine->setAddressFilter([](quint8 address) { return address == 0x01 || address == 0x05; });
    client.send(frame("010300010001"));
    // The reply still carries address 05: the filter only widens which requests are accepted.
    QCOMPARE(client.receive().toHex(), frame("05030105").toHex());
    // Five commands: the two in one chunk, the write in three pieces counted once, the full frame
    // after the gap and the probe; the discarded half frame is not counted.
    QCOMPARE(inst->recorder().commandCount(), 5);
}

void TestSimFramework::thermalSettlesAndJudgesStability()
{
    sim::Clock clock(0.0);
    sim::ThermalModel block(&clock, 25.0);
    block.setTimeConstant(60.0);
    block.setStabilityCriterion(0.1, 60.0);
    block.setSetpoint(121.0);
    QCOMPARE(block.trueTemperature(), 25.0);
    clock.advance(60 * 1000);
    // One time constant: 1 - 1/e of the way.
    QVERIFY(qAbs(block.trueTemperature() - (121.0 - 96.0 * std::exp(-1.0))) < 0.01);
    // Within 0.1 after 60 ln 960 = 411.9 s; stable 60 s later.
    clock.advance(340 * 1000);
    // At 400 s the block is still short of the 411.9 s band entry, so no time in band has been
    // counted.
    QVERIFY(!block.isStable());
    QCOMPARE(block.secondsInBand(), 0.0);
    // At 470 s it has been in band about 58 s, over 50 but under the 60 s criterion.
    clock.advance(70 * 1000);
    QVERIFY(!block.isStable());
    QVERIFY(block.secondsInBand() > 50.0);
    // At 480 s about 68 s in band meets the 60 s criterion.
    clock.advance(10 * 1000);
    QVERIFY(block.isStable());
    // A new set point starts the judgement again.
    block.setSetpoint(100.0);
    QVERIFY(!block.isStable());
    // Output off: back to ambient, never stable.
    block.setOutput(false);
    clock.advance(3600 * 1000);
    QVERIFY(qAbs(block.trueTemperature() - 25.0) < 0.01);
    QVERIFY(!block.isStable());
}

void TestSimFramework::thermalFaultsAndProbes()
{
    sim::Clock clock(0.0);
    sim::ThermalModel block(&clock, 25.0);
    block.setTimeConstant(10.0);
    block.setMaxRate(10.0);
    block.setStabilityCriterion(0.1, 30.0);
    block.setSetpoint(121.0);
    clock.advance(60 * 1000);
    // The rate limit wins over the 10 s time constant: 25 plus 10 per minute gives 35 after one
    // minute.
    QVERIFY(qAbs(block.trueTemperature() - 35.0) < 0.01);
    clock.advance(3600 * 1000);
    QVERIFY(block.isStable());

    block.setProbeError(3, { 0.5, 0.001, 0.0 });
    // The expected reading is the true 121 plus 0.5 plus 0.001 times 121, so 121.621.
    QVERIFY(qAbs(block.probeTemperature(3) - (121.0 + 0.5 + 0.121)) < 1e-9);
    // A probe without an error set reads the true temperature.
    QCOMPARE(block.probeTemperature(4), 121.0);
    QCOMPARE(block.referenceTemperature(), 121.0);

    block.setNoise(0.05);
    block.setSeed(7);
    const double first = block.temperature();
    // Reseeding with the same value repeats the noisy reading exactly.
    block.setSeed(7);
    QCOMPARE(block.temperature(), first);
    QVERIFY(qAbs(first - 121.0) < 0.3);

    block.setNoise(0.0);
    block.setFlapping(0.5, 10.0);
    // While flapping the block never counts as stable, and after 60 s it sits 0.5 from the set
    // point.
    for (int i = 0; i < 60; ++i) {
        clock.advance(1000);
        QVERIFY(!block.isStable());
    }
    QVERIFY(qAbs(qAbs(block.trueTemperature() - 121.0) - 0.5) < 0.01);
}

QTEST_GUILESS_MAIN(TestSimFramework)
#include "tst_simframework.moc"
