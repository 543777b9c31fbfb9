#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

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
    explicit Client(const sim::Instrument &inst)
    {
        socket.connectToHost(inst.portName(), inst.tcpPort());
        connected = socket.waitForConnected(3000);
    }

    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.waitForBytesWritten(1000);
    }

    // Everything that arrives within `ms` after the first byte, or nothing after `ms`.
    QByteArray receive(int ms = 300)
    {
        QByteArray data;
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
                data += socket.readAll();
                // Whatever belongs to the same answer follows within a moment.
                deadline = QDeadlineTimer(qMin<qint64>(deadline.remainingTime(), 80));
            }
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
        }
        return data + socket.readAll();
    }

    // Chunks as they arrive, until `total` bytes or the time is up.
    QList<QByteArray> receiveChunks(int total, int ms = 2000)
    {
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
    void lineFaults_data();
    void lineFaults();
    void splitArrivesInPieces();
    void slowReplyIsLate();
    void dropMidReplyDisconnects();
    void refusedOpen();
    void ruleCounting();
    void ptyCarriesRawBytes();
};

void TestSimFramework::crcGoldenVectors_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("crc");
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
    const QByteArray high = sim::appendCrc(bytes, sim::CrcOrder::HighFirst);
    const QByteArray low = sim::appendCrc(bytes, sim::CrcOrder::LowFirst);
    QCOMPARE(high.right(2), QByteArray::fromHex(QByteArray::number(crc, 16).rightJustified(4, '0')));
    QCOMPARE(low.right(1), high.right(2).left(1));
    QVERIFY(sim::crcValid(high, sim::CrcOrder::HighFirst));
    QVERIFY(sim::crcValid(low, sim::CrcOrder::LowFirst));
    QVERIFY(!sim::crcValid(high, sim::CrcOrder::LowFirst));
}

void TestSimFramework::numberEncodings()
{
    QCOMPARE(sim::floatLittleEndian(1.0f).toHex(), QByteArray("0000803f"));
    QCOMPARE(sim::floatLittleEndian(-2.0f).toHex(), QByteArray("000000c0"));
    QCOMPARE(sim::floatBigEndian(1.0f).toHex(), QByteArray("3f800000"));
    QCOMPARE(sim::doubleLittleEndian(1.0).toHex(), QByteArray("000000000000f03f"));
    QCOMPARE(sim::floatFromLittleEndian(QByteArray::fromHex("0000803f")), 1.0f);
    QCOMPARE(sim::floatFromBigEndian(QByteArray::fromHex("41bc0000")), 23.5f);
    QCOMPARE(sim::doubleFromLittleEndian(sim::doubleLittleEndian(-123.456)), -123.456);
}

void TestSimFramework::xorCheckCharacters()
{
    QCOMPARE(int(sim::xorOf(QByteArray::fromHex("04050200"))), 0x03);
    QCOMPARE(int(sim::xorOf(QByteArray::fromHex("04050101"))), 0x01);
    QCOMPARE(sim::xorCheckChars("Z", true), QByteArray("5A"));
    QCOMPARE(sim::xorCheckChars("Z", false), QByteArray("5a"));
    QCOMPARE(sim::xorCheckChars("1,2024-01-01 00:00:00.000,20.5,", false),
             QByteArray::number(sim::xorOf("1,2024-01-01 00:00:00.000,20.5,"), 16).rightJustified(2, '0'));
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
    client.send("UNKNOWN\n");
    QCOMPARE(client.receive(200), QByteArray());

    QVERIFY(inst->recorder().waitForCommands(5, 1000));
    QCOMPARE(inst->recorder().texts(), (QStringList{"*IDN?", "SET A", "SET B", "READ?", "UNKNOWN"}));
    const QList<sim::Recorder::Entry> commands = inst->recorder().commands();
    QCOMPARE(commands.first().bytes, QByteArray("*IDN?\r\n"));
    for (int i = 1; i < commands.size(); ++i)
        QVERIFY(commands.at(i).atMs >= commands.at(i - 1).atMs);
    QCOMPARE(inst->recorder().connectionsOpened(), 1);
}

void TestSimFramework::lineFaults_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<sim::Fault>("fault");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("silence") << QByteArray("READ?") << sim::Fault::silent() << QByteArray();
    QTest::newRow("two replies in one chunk") << QByteArray("*IDN?") << sim::Fault::twoInOne()
                                              << QByteArray("SIM,LINE,0,1.0\r\nSIM,LINE,0,1.0\r\n");
    QTest::newRow("trailing bytes") << QByteArray("*IDN?") << sim::Fault::trailing("1.0\r\n")
                                    << QByteArray("SIM,LINE,0,1.0\r\n1.0\r\n");
    QTest::newRow("one value short") << QByteArray("READ?") << sim::Fault::wrongCount(-1) << QByteArray("1.5,2.5\r\n");
    QTest::newRow("one value more") << QByteArray("READ?") << sim::Fault::wrongCount(1)
                                    << QByteArray("1.5,2.5,3.5,3.5\r\n");
    QTest::newRow("bad check character") << QByteArray("*IDN?") << sim::Fault::badCrc()
                                         << QByteArray("SIM,LINE,0,1.1\r\n");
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
    inst->faults().add(sim::FaultRule::exact("*IDN?").then(sim::Fault::split({4, 9}, 60)));
    Client client(*inst);
    QVERIFY(client.connected);
    client.send("*IDN?\n");
    const QList<QByteArray> chunks = client.receiveChunks(16);
    QCOMPARE(chunks, (QList<QByteArray>{"SIM,", "LINE,", "0,1.0\r\n"}));
}

void TestSimFramework::slowReplyIsLate()
{
    auto inst = lineInstrument();
    QVERIFY(inst);
    inst->setTimeScale(0.1);
    inst->faults().add(sim::FaultRule::exact("*IDN?").then(sim::Fault::slow(2000)));
    Client client(*inst);
    QVERIFY(client.connected);
    QElapsedTimer timer;
    timer.start();
    client.send("*IDN?\n");
    // A quick command behind the slow one does not overtake it.
    client.send("SET X\n");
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
    injector.add(sim::FaultRule::prefix("READ").then(sim::Fault::silent()).skip(1).times(2));
    injector.add(sim::FaultRule::nth(2).then(sim::Fault::slow(5)));
    // Rules are tried in the order added; a command taken by one rule is not seen by the later ones.
    QVERIFY(injector.take("READ?").isNone());
    QVERIFY(injector.take("READ?").silence);
    QCOMPARE(injector.take("*IDN?").delayMs, 5);
    QVERIFY(injector.take("READ?").silence);
    QVERIFY(injector.take("READ?").isNone());
    QCOMPARE(injector.fired(), 3);
    QCOMPARE(injector.pending(), 0);
    const sim::Fault both = sim::Fault::slow(10) + sim::Fault::split({2}, 5);
    QCOMPARE(both.delayMs, 10);
    QCOMPARE(both.splitAt, QList<int>{2});
}

void TestSimFramework::ptyCarriesRawBytes()
{
    sim::Instrument inst(std::make_unique<sim::EchoEngine>());
    QVERIFY(inst.start(sim::Link::Pty));
    QVERIFY(inst.portName().startsWith("/dev/pts/"));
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
    QCOMPARE(inst.recorder().receivedBytes(), bytes);
}

QTEST_GUILESS_MAIN(TestSimFramework)
#include "tst_simframework.moc"
