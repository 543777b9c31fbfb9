#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <memory>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "DriverTiming.h"
#include "LinkThread.h"
#include "LinkWait.h"
#include "Sim.h"
#include "TcpAddress.h"
#include "ToolComm.h"

namespace {

const QString Serial = QStringLiteral("串口");
const QString Network = QStringLiteral("网络");

// The arrangement every driver makes: the link on a private thread, reached by queued signals.
class LinkUser : public QObject
{
    Q_OBJECT

public:
    explicit LinkUser(bool emitMode = false)
    {
        LinkThread::start(this, comm, thread);
        if (emitMode)
            comm->SetEmitMode(true);
    }

    ~LinkUser() override { LinkThread::stop(thread); }

    bool open(const QString &mode, const QString &address, int param)
    {
        emit Open_signals(mode, address, param);
        return LinkWait::waitOpened(*comm);
    }

    bool openSim(sim::Instrument &inst)
    {
        if (inst.tcpPort() != 0)
            return open(Network, inst.portName(), inst.tcpPort());
        return open(Serial, inst.portName(), 115200);
    }

    bool close()
    {
        emit Close_signals();
        return LinkWait::waitClosed(*comm);
    }

    void write(const QByteArray &bytes) { emit Write_signals(bytes); }

    // The buffer once it holds at least `size` bytes (bounded).
    QByteArray waitData(int size, int timeoutMs = 5000)
    {
        QDeadlineTimer deadline(timeoutMs);
        QByteArray data = comm->GetData();
        while (data.size() < size && !deadline.hasExpired()) {
            QThread::msleep(2);
            data = comm->GetData();
        }
        return data;
    }

    // Runs a call in the link's thread and waits for it.
    template <typename F> void inLinkThread(F f)
    {
        QMetaObject::invokeMethod(comm, f, Qt::BlockingQueuedConnection);
    }

    ToolComm *comm;
    QThread *thread;

signals:
    void Open_signals(QString signalMode, QString address, int param);
    void Write_signals(QByteArray bytes);
    void Close_signals();
};

std::unique_ptr<sim::Instrument> startEcho(sim::Link link)
{
    auto inst = std::make_unique<sim::Instrument>(std::make_unique<sim::EchoEngine>());
    if (!inst->start(link))
        return nullptr;
    return inst;
}

QByteArray everyByteValue()
{
    QByteArray bytes;
    // The values a terminal would eat first: NUL, CR, LF, XON, XOFF, 0xFF.
    bytes.append(QByteArray::fromHex("000D0A1113FF"));
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

struct LocalAddressScope
{
    explicit LocalAddressScope(QList<QHostAddress> addresses)
    {
        TcpAddress::setLocalAddressSource([addresses]() { return addresses; });
    }
    ~LocalAddressScope() { TcpAddress::setLocalAddressSource({}); }
};

QStringList &stuckLog()
{
    static QStringList lines;
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(sim::Link)

class TestToolComm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void binaryRoundTrip_data();
    void binaryRoundTrip();
    void openWhileOpenDoesNothing();
    void closeOfNeverOpenedLinkResetsFlags();
    void peerCloseKeepsBuffer();
    void serialHangUpClosesLink();
    void wakeUpWithNothingToReadKeepsThePortRead();
    void tcpCandidates_data();
    void tcpCandidates();
    void tcpBindsCandidatesInOrder();
    void tcpConnectsToRebuiltAddress();
    void tcpRefusesWhatIsNotFourDecimalOctets_data();
    void tcpRefusesWhatIsNotFourDecimalOctets();
    void writeThenCloseDeliversEveryByte_data();
    void writeThenCloseDeliversEveryByte();
    void closeWaitsForTheLine();
    void stopGivesUpOnAStuckLink();
    void stalledPeerFailsTheClose();
    void emitModeNeverFillsBuffer();
    void bufferIsCapped();
    void replyBegunBeforeItsWriteIsNotItsAnswer();
    void serialOpenFailures();
    void destructorReleasesPort_data();
    void destructorReleasesPort();
    void waitsGiveUpAfterTheirPollCount();
    void replyWaitTakesCompleteReply();
    void failedWaitLogIsBounded();

private:
    // Links that should open get the real open, close and connect bounds; the tests that count
    // a time-out's polls run at scale 0, where nothing sleeps.
    DriverTiming::KeepReal linkWaits;
};

void TestToolComm::initTestCase()
{
    qRegisterMetaType<sim::Link>();
    DriverTiming::setScale(0.05);
}

void TestToolComm::cleanup()
{
    TcpAddress::setLocalAddressSource({});
}

void TestToolComm::binaryRoundTrip_data()
{
    QTest::addColumn<sim::Link>("link");
    QTest::newRow("pty") << sim::Link::Pty;
    QTest::newRow("tcp") << sim::Link::Tcp;
}

void TestToolComm::binaryRoundTrip()
{
    QFETCH(sim::Link, link);
    LocalAddressScope local({ QHostAddress(QStringLiteral("127.0.0.1")) });
    auto inst = startEcho(link);
    QVERIFY(inst);
    LinkUser user;
    QVERIFY(user.openSim(*inst));

    const QByteArray bytes = everyByteValue();
    user.write(bytes);
    QVERIFY(inst->recorder().waitForBytes(bytes.size(), 5000));
    QCOMPARE(inst->recorder().receivedBytes(), bytes);
    QCOMPARE(user.waitData(bytes.size()), bytes);

    QVERIFY(user.close());
    user.write("after close");
    QThread::msleep(50);
    QCOMPARE(inst->recorder().receivedBytes(), bytes);
}

void TestToolComm::openWhileOpenDoesNothing()
{
    auto first = startEcho(sim::Link::Pty);
    auto second = startEcho(sim::Link::Tcp);
    QVERIFY(first && second);
    LinkUser user;
    QVERIFY(user.openSim(*first));
    QVERIFY(user.open(Network, second->portName(), second->tcpPort()));
    user.write("still serial");
    QVERIFY(first->recorder().waitForBytes(12, 5000));
    QCOMPARE(first->recorder().receivedBytes(), QByteArray("still serial"));
    QCOMPARE(second->recorder().connectionsOpened(), 0);
    QVERIFY(user.close());
}

void TestToolComm::closeOfNeverOpenedLinkResetsFlags()
{
    ToolComm comm;
    comm.Close_slots();
    QVERIFY(!comm.opened);
    comm.opened = true;
    comm.Close_slots();
    QVERIFY(!comm.opened);
    QVERIFY(comm.socket == nullptr);
    QVERIFY(comm.serialPort == nullptr);
}

void TestToolComm::peerCloseKeepsBuffer()
{
    auto inst = startEcho(sim::Link::Tcp);
    QVERIFY(inst);
    LinkUser user;
    QVERIFY(user.openSim(*inst));
    user.write("last words");
    QCOMPARE(user.waitData(10), QByteArray("last words"));
    inst->dropConnection();
    QTRY_VERIFY_WITH_TIMEOUT(!user.comm->opened, 5000);
    QCOMPARE(user.comm->GetData(), QByteArray("last words"));
    // The socket is still held until the driver closes; a new open replaces it.
    QVERIFY(user.openSim(*inst));
    // The simulator takes the connection on its own thread, maybe after the link is up.
    QTRY_COMPARE_WITH_TIMEOUT(inst->recorder().connectionsOpened(), 2, 5000);
    QVERIFY(user.close());
}

void TestToolComm::serialHangUpClosesLink()
{
    auto inst = startEcho(sim::Link::Pty);
    QVERIFY(inst);
    LinkUser user;
    QVERIFY(user.openSim(*inst));
    user.write("before");
    QCOMPARE(user.waitData(6), QByteArray("before"));
    // The instrument's side of the terminal goes away, as when an adapter is unplugged.
    inst->stop();
    QTRY_VERIFY_WITH_TIMEOUT(!user.comm->opened, 5000);
    QCOMPARE(user.comm->GetData(), QByteArray("before"));
    user.write("dropped");
    QVERIFY(user.close());
    bool released = false;
    user.inLinkThread([&user, &released]() { released = user.comm->serialPort == nullptr; });
    QVERIFY(released);
}

// The link's thread is woken for input that is gone when the port reads it (another reader of the
// terminal took it first), with "try again" as the thread's last error code: Qt then takes the
// empty read for a lost resource and stops watching the port. The rest of the reply must still
// come in, not stay in the terminal until the port is opened again.
void TestToolComm::wakeUpWithNothingToReadKeepsThePortRead()
{
    auto inst = startEcho(sim::Link::Pty);
    QVERIFY(inst);
    // Opened before the driver's port, which refuses further opens once it has the terminal.
    struct Descriptors
    {
        int other = -1;
        int wake[2] = { -1, -1 };
        ~Descriptors()
        {
            for (int fd : { other, wake[0], wake[1] }) {
                if (fd >= 0)
                    ::close(fd);
            }
        }
    } fds;
    fds.other
        = ::open(QFile::encodeName(inst->portName()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(fds.other >= 0);
    QVERIFY(::pipe2(fds.wake, O_NONBLOCK | O_CLOEXEC) == 0);

    LinkUser user;
    QSemaphore taken;
    QSocketNotifier *thief = nullptr;
    struct ThiefRemoval
    {
        LinkUser &user;
        QSocketNotifier *&thief;
        ~ThiefRemoval()
        {
            user.inLinkThread([this]() {
                delete thief;
                thief = nullptr;
            });
        }
    } removal { user, thief };
    // Watched before the port is: when both are ready at once, the thief runs first.
    user.inLinkThread([&]() {
        thief = new QSocketNotifier(fds.wake[0], QSocketNotifier::Read);
        QObject::connect(thief, &QSocketNotifier::activated, [&]() {
            char c = 0;
            if (::read(fds.other, &c, 1) == 1)
                taken.release();
            // Emptied until the pipe answers "try again".
            while (::read(fds.wake[0], &c, 1) > 0) { }
        });
    });
    QVERIFY(user.open(Serial, inst->portName(), 115200));

    inst->send("1");
    QCOMPARE(user.waitData(1), QByteArray("1"));
    // The thread held while the next byte reaches the terminal and the thief is woken, so that
    // one wake-up finds both ready.
    QSemaphore held;
    QSemaphore hold;
    QMetaObject::invokeMethod(
        user.comm,
        [&]() {
            held.release();
            hold.acquire();
        },
        Qt::QueuedConnection);
    QVERIFY(held.tryAcquire(1, 5000));
    inst->send("\r");
    int waiting = 0;
    QDeadlineTimer deadline(5000);
    while ((::ioctl(fds.other, FIONREAD, &waiting) != 0 || waiting < 1) && !deadline.hasExpired())
        QThread::msleep(1);
    QCOMPARE(waiting, 1);
    QCOMPARE(::write(fds.wake[1], "x", 1), ssize_t(1));
    hold.release();
    QVERIFY(taken.tryAcquire(1, 5000));

    inst->send("\n");
    QCOMPARE(user.waitData(2), QByteArray("1\n"));
    QVERIFY(user.comm->opened);
    QVERIFY(user.close());
}

void TestToolComm::tcpCandidates_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("locals");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("rebuilt");
    QTest::addColumn<QStringList>("binds");

    const QStringList locals
        = { "192.168.1.7", "10.0.0.9", "fe80::1", "192.168.2.7", "192.168.1.8", "127.0.0.1" };
    QTest::newRow("same subnet, system order") << "192.168.1.50" << locals << true << "192.168.1.50"
                                               << QStringList { "192.168.1.7", "192.168.1.8", "" };
    QTest::newRow("leading zeros are decimal")
        << "010.0.0.5" << locals << true << "10.0.0.5" << QStringList { "10.0.0.9", "" };
    QTest::newRow("no match: unbound only")
        << "172.16.0.1" << locals << true << "172.16.0.1" << QStringList { "" };
    QTest::newRow("no local addresses")
        << "10.0.0.5" << QStringList() << true << "10.0.0.5" << QStringList { "" };
}

void TestToolComm::tcpCandidates()
{
    QFETCH(QString, target);
    QFETCH(QStringList, locals);
    QFETCH(bool, valid);
    QFETCH(QString, rebuilt);
    QFETCH(QStringList, binds);

    QHostAddress address;
    QCOMPARE(TcpAddress::parseTarget(target, &address), valid);
    QCOMPARE(address.toString(), rebuilt);
    QList<QHostAddress> localAddresses;
    for (const QString &text : locals)
        localAddresses.append(QHostAddress(text));
    QStringList got;
    for (const QHostAddress &candidate : TcpAddress::candidates(address, localAddresses))
        got.append(candidate.isNull() ? QString() : candidate.toString());
    QCOMPARE(got, binds);
}

void TestToolComm::tcpBindsCandidatesInOrder()
{
    // Every 127/8 address is local on Linux, so binding to 127.0.0.2 shows in the peer address.
    LocalAddressScope local({ QHostAddress(QStringLiteral("10.0.0.9")),
        QHostAddress(QStringLiteral("127.0.0.2")), QHostAddress(QStringLiteral("127.0.0.3")) });
    auto inst = startEcho(sim::Link::Tcp);
    QVERIFY(inst);
    LinkUser user;
    QVERIFY(user.openSim(*inst));
    QTRY_COMPARE_WITH_TIMEOUT(
        inst->recorder().peers(), QStringList { QStringLiteral("127.0.0.2") }, 5000);
    QVERIFY(user.close());
}

void TestToolComm::tcpConnectsToRebuiltAddress()
{
    // Read as octal "0177" would be 127 too; "0127" is 87 in octal and 127 in decimal.
    LocalAddressScope local({ QHostAddress(QStringLiteral("127.0.0.1")) });
    auto inst = startEcho(sim::Link::Tcp);
    QVERIFY(inst);
    LinkUser user;
    QVERIFY(user.open(Network, QStringLiteral("0127.000.000.001"), inst->tcpPort()));
    QTRY_COMPARE_WITH_TIMEOUT(inst->recorder().connectionsOpened(), 1, 5000);
    QVERIFY(user.close());
}

void TestToolComm::tcpRefusesWhatIsNotFourDecimalOctets_data()
{
    // Each of these would reach the simulator if it were handed to the resolver.
    QTest::addColumn<QString>("address");
    QTest::newRow("host name") << "localhost";
    QTest::newRow("two parts") << "127.1";
    QTest::newRow("hexadecimal part") << "0x7f.0.0.1";
    QTest::newRow("trailing blank") << "127.0.0.1 ";
    QTest::newRow("signed part") << "+127.0.0.1";
    QTest::newRow("octet over 255") << "127.0.0.257";
    QTest::newRow("five parts") << "127.0.0.1.1";
    QTest::newRow("empty part") << "127..0.1";
}

void TestToolComm::tcpRefusesWhatIsNotFourDecimalOctets()
{
    QFETCH(QString, address);
    DriverTiming::Scale fast(0.0);
    auto inst = startEcho(sim::Link::Tcp);
    QVERIFY(inst);
    LinkUser user;
    QVERIFY(!user.open(Network, address, inst->tcpPort()));
    bool noSocket = false;
    user.inLinkThread([&user, &noSocket]() { noSocket = user.comm->socket == nullptr; });
    QVERIFY(noSocket);
    QThread::msleep(20);
    QCOMPARE(inst->recorder().connectionsOpened(), 0);
}

void TestToolComm::writeThenCloseDeliversEveryByte_data()
{
    binaryRoundTrip_data();
}

void TestToolComm::writeThenCloseDeliversEveryByte()
{
    QFETCH(sim::Link, link);
    LocalAddressScope local({});
    auto inst = std::make_unique<sim::Instrument>(std::make_unique<sim::LineEngine>());
    QVERIFY(inst->start(link));
    LinkUser user;
    // A fast serial rate: the simulated line takes the bytes at the rate the port is set to.
    if (link == sim::Link::Tcp)
        QVERIFY(user.openSim(*inst));
    else
        QVERIFY(user.open(Serial, inst->portName(), 460800));

    // More than a terminal's or a socket's buffer holds at once, then the close right behind it.
    QByteArray bytes;
    int lines = 0;
    for (; bytes.size() < 64 * 1024; ++lines)
        bytes += "SENS:FUNC TEMP,(@" + QByteArray::number(lines) + ")\r\n";
    bytes += "LOG OFF\r\n";
    ++lines;
    user.write(bytes);
    emit user.Close_signals();
    QVERIFY(inst->recorder().waitForCommands(lines, 15000));
    QCOMPARE(inst->recorder().receivedBytes().size(), bytes.size());
    QCOMPARE(inst->recorder().receivedBytes(), bytes);
    QCOMPARE(inst->recorder().texts().last(), QStringLiteral("LOG OFF"));
    QVERIFY(LinkWait::waitClosed(*user.comm));
}

// A link thread stuck in a transfer does not hold its driver's destruction for good: the wait
// gives up at its bound and says so; the thread still ends (and is freed) on its own.
void TestToolComm::stopGivesUpOnAStuckLink()
{
    LinkUser user;
    QSemaphore release;
    QSemaphore entered;
    QMetaObject::invokeMethod(
        user.comm,
        [&]() {
            entered.release();
            release.acquire();
        },
        Qt::QueuedConnection);
    QVERIFY(entered.tryAcquire(1, 5000));
    QStringList logged;
    {
        QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) {
                if (message.contains(QStringLiteral("通讯线程")))
                    stuckLog().append(message);
            });
        stuckLog().clear();
        QElapsedTimer timer;
        timer.start();
        QThread *stuck = user.thread;
        QPointer<QThread> watch(stuck);
        LinkThread::stop(user.thread, 200);
        QVERIFY(timer.elapsed() < 2000);
        QVERIFY(user.thread == nullptr);
        qInstallMessageHandler(previous);
        logged = stuckLog();
        release.release();
        // Once the transfer ends the thread finishes and is deleted by the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(watch.isNull(), 5000);
    }
    QCOMPARE(logged.size(), 1);
    QVERIFY(logged.first().contains(QStringLiteral("200")));
}

// A set-up of a few kilobytes at 9600 baud is seconds on the wire. Close drains it whole, and an
// open asked for while the close runs waits for it.
void TestToolComm::closeWaitsForTheLine()
{
    auto inst = std::make_unique<sim::Instrument>(std::make_unique<sim::LineEngine>());
    QVERIFY(inst->start(sim::Link::Pty));
    LinkUser user;
    QVERIFY(user.open(Serial, inst->portName(), 9600));
    QByteArray bytes;
    int lines = 0;
    for (; bytes.size() < 2400; ++lines)
        bytes += "TEMP:TC:TYPE K,(@" + QByteArray::number(101 + lines) + ")\r\n";
    const qint64 wireMs = bytes.size() * 10 * 1000 / 9600;

    QElapsedTimer timer;
    timer.start();
    user.write(bytes);
    QVERIFY(user.close());
    // Not before the line could carry it, and the far end has read every byte.
    QVERIFY2(timer.elapsed() >= wireMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(inst->recorder().receivedBytes(), bytes);

    QVERIFY(user.open(Serial, inst->portName(), 9600));
    inst->recorder().clear();
    timer.restart();
    user.write(bytes);
    emit user.Close_signals();
    // Asked for during the close: served after it, on a link opened anew.
    QVERIFY(user.open(Serial, inst->portName(), 9600));
    QVERIFY2(timer.elapsed() >= wireMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(user.comm->CloseDone(), user.comm->CloseAsked());
    QVERIFY(user.comm->LastCloseDrained());
    QCOMPARE(inst->recorder().receivedBytes(), bytes);
    user.write("LOG OFF\r\n");
    QVERIFY(user.close());
    QCOMPARE(inst->recorder().texts().last(), QStringLiteral("LOG OFF"));
}

// A peer that stops reading: the close gives up at its limit and says so; the next open waits
// for that close to end and never reports the closing link as open.
void TestToolComm::stalledPeerFailsTheClose()
{
    auto inst = std::make_unique<sim::Instrument>(std::make_unique<sim::LineEngine>());
    QVERIFY(inst->start(sim::Link::Pty));
    LinkUser user;
    QVERIFY(user.open(Serial, inst->portName(), 460800));
    inst->setReadFactor(0.0);
    // More than the terminal holds, so the rest stays in the port.
    const QByteArray bytes(48 * 1024, 'x');
    user.write(bytes);
    // The wire time of what is still queued (counting down from the write) plus the margin.
    const qint64 wireMs = bytes.size() * 10 * 1000 / 460800;
    const qint64 limit = user.comm->CloseLimitMs();
    QVERIFY(limit >= ToolComm::CloseMarginMs);
    QVERIFY(limit <= ToolComm::CloseMarginMs + wireMs + 1);

    QElapsedTimer timer;
    timer.start();
    QVERIFY(!user.close());
    QVERIFY(timer.elapsed() >= ToolComm::CloseMarginMs);
    QVERIFY(timer.elapsed() < ToolComm::CloseMarginMs + wireMs + 3000);

    inst->setReadFactor(1.0);
    QVERIFY(user.open(Serial, inst->portName(), 460800));
    QCOMPARE(user.comm->CloseDone(), user.comm->CloseAsked());
    QVERIFY(!user.comm->LastCloseDrained());
    QVERIFY(user.close());
}

void TestToolComm::emitModeNeverFillsBuffer()
{
    auto inst = startEcho(sim::Link::Pty);
    QVERIFY(inst);
    LinkUser user(true);
    // The link emits on its own thread: collect through a queued connection into this thread,
    // never into a container the link's thread would fill while the test reads it.
    QByteArray got;
    QObject receiver;
    connect(
        user.comm, &ToolComm::Read_signals, &receiver,
        [&got](const QByteArray &bytes) { got += bytes; }, Qt::QueuedConnection);
    QVERIFY(user.openSim(*inst));
    user.write(QByteArray::fromHex("1705AABB"));
    QTRY_COMPARE_WITH_TIMEOUT(got, QByteArray::fromHex("1705AABB"), 5000);
    QVERIFY(user.comm->GetData().isEmpty());
    QVERIFY(user.close());
}

void TestToolComm::bufferIsCapped()
{
    ToolComm comm;
    const QByteArray block(1024 * 1024, 'a');
    for (int i = 0; i < 4; ++i)
        comm.Deliver(block);
    QCOMPARE(comm.GetData().size(), ToolComm::BufferLimit);
    comm.Deliver("newest");
    const QByteArray data = comm.GetData();
    QCOMPARE(data.size(), ToolComm::BufferLimit);
    QVERIFY(data.endsWith("newest"));
    comm.ClearData();
    QVERIFY(comm.GetData().isEmpty());
}

// Bytes that reached the buffer before a write had gone out cannot answer it, however many
// follow once it has: the mark is the buffer's first byte. Bytes that reach an empty buffer after
// the write can.
void TestToolComm::replyBegunBeforeItsWriteIsNotItsAnswer()
{
    ToolComm comm;
    comm.NoteWriteQueued(8);
    const quint64 request = comm.WritesQueued();
    QCOMPARE(request, quint64(1));
    comm.Deliver("late answer of before");
    QVERIFY(!comm.LastReplyStartedAfter(request));
    comm.Write_slots(QByteArray(8, 'q')); // the link is closed: nothing leaves, the write is done
    comm.Deliver(" and more after the write");
    QVERIFY(!comm.LastReplyStartedAfter(request));
    comm.ClearData();
    QVERIFY(!comm.LastReplyStartedAfter(request)); // still the last reply taken
    comm.Deliver("its own answer");
    QVERIFY(comm.LastReplyStartedAfter(request));
    // The next request is queued and not yet gone out: what comes now is no answer to it.
    comm.ClearData();
    comm.NoteWriteQueued(8);
    comm.Deliver("too soon");
    QVERIFY(!comm.LastReplyStartedAfter(comm.WritesQueued()));
}

void TestToolComm::serialOpenFailures()
{
    DriverTiming::Scale fast(0.0);
    DriverTiming::resetCounters();
    LinkUser user;
    QVERIFY(!user.open(Serial, QStringLiteral("/dev/pts/no-such-terminal"), 9600));
    QCOMPARE(DriverTiming::count(DriverTiming::OpenPoll), DriverTiming::OpenPolls);

    auto inst = startEcho(sim::Link::Pty);
    QVERIFY(inst);
    inst->setRefuseOpen(true);
    QVERIFY(!user.open(Serial, inst->portName(), 9600));
    inst->setRefuseOpen(false);
    {
        DriverTiming::Scale real(1.0);
        QVERIFY(user.openSim(*inst));
        QVERIFY(user.close());
    }
    QVERIFY(!user.open(QStringLiteral("蓝牙"), QStringLiteral("RT90"), 0));
    QVERIFY(!user.open(QStringLiteral("USB"), inst->portName(), 9600));
}

void TestToolComm::destructorReleasesPort_data()
{
    binaryRoundTrip_data();
}

void TestToolComm::destructorReleasesPort()
{
    QFETCH(sim::Link, link);
    LocalAddressScope local({});
    auto inst = startEcho(link);
    QVERIFY(inst);
    {
        LinkUser forgotten;
        QVERIFY(forgotten.openSim(*inst));
    }
    if (link == sim::Link::Tcp)
        QTRY_COMPARE_WITH_TIMEOUT(inst->recorder().connectionsClosed(), 1, 5000);
    // A port still held would refuse the next open.
    LinkUser next;
    QVERIFY(next.openSim(*inst));
    next.write("x");
    QCOMPARE(next.waitData(1), QByteArray("x"));
    QVERIFY(next.close());
}

void TestToolComm::waitsGiveUpAfterTheirPollCount()
{
    DriverTiming::Scale fast(0.0);
    ToolComm comm;

    DriverTiming::resetCounters();
    QVERIFY(!LinkWait::waitOpened(comm));
    QCOMPARE(DriverTiming::count(DriverTiming::OpenPoll), DriverTiming::OpenPolls);

    comm.opened = true;
    DriverTiming::resetCounters();
    QVERIFY(!LinkWait::waitClosed(comm));
    QCOMPARE(DriverTiming::count(DriverTiming::ClosePoll), DriverTiming::ClosePolls);
    QVERIFY(LinkWait::waitOpened(comm));

    // An open link that sends half a line: the wait runs its whole count.
    DriverTiming::resetCounters();
    comm.Deliver("no line end");
    QByteArray reply = "kept";
    QVERIFY(!LinkWait::waitReply(
        comm, DriverTiming::TextReplyPolls,
        [](const QByteArray &b) {
            return b.endsWith('\n') ? LinkWait::Verdict::Done : LinkWait::Verdict::More;
        },
        &reply));
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), DriverTiming::TextReplyPolls);
    QCOMPARE(reply, QByteArray("kept"));
    QVERIFY(comm.GetData().isEmpty());

    // A closed link brings no more: the half line fails before the first poll.
    comm.opened = false;
    DriverTiming::resetCounters();
    comm.Deliver("no line end");
    QVERIFY(!LinkWait::waitReply(
        comm, DriverTiming::TextReplyPolls,
        [](const QByteArray &b) {
            return b.endsWith('\n') ? LinkWait::Verdict::Done : LinkWait::Verdict::More;
        },
        &reply));
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), 0);
    QVERIFY(comm.GetData().isEmpty());
    // A whole reply that came before the close is still a reply.
    comm.Deliver("last words\n");
    QVERIFY(LinkWait::waitReply(
        comm, DriverTiming::TextReplyPolls,
        [](const QByteArray &b) {
            return b.endsWith('\n') ? LinkWait::Verdict::Done : LinkWait::Verdict::More;
        },
        &reply));
    QCOMPARE(reply, QByteArray("last words\n"));

    DriverTiming::resetCounters();
    comm.Deliver("\x02\x03");
    QVERIFY(!LinkWait::waitReply(
        comm, DriverTiming::RegisterReplyPolls,
        [](const QByteArray &) { return LinkWait::Verdict::Fail; }, &reply, true));
    // Judged before the first poll.
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), 0);
    QVERIFY(comm.GetData().isEmpty());
}

void TestToolComm::replyWaitTakesCompleteReply()
{
    auto engine = std::make_unique<sim::LineEngine>();
    engine->on("*IDN?", "SIM,LINE,0,1.0");
    sim::Instrument inst(std::move(engine));
    inst.faults().add(sim::FaultRule::exact("*IDN?").then(sim::Fault::split({ 3, 8 }, 30)));
    QVERIFY(inst.start(sim::Link::Pty));
    LinkUser user;
    QVERIFY(user.openSim(inst));
    DriverTiming::Scale scaled(0.2);
    user.comm->ClearData();
    user.write("*IDN?\n");
    QByteArray reply;
    QVERIFY(LinkWait::waitReply(
        *user.comm, DriverTiming::TextReplyPolls,
        [](const QByteArray &b) {
            return b.endsWith('\n') ? LinkWait::Verdict::Done : LinkWait::Verdict::More;
        },
        &reply));
    QCOMPARE(reply, QByteArray("SIM,LINE,0,1.0\r\n"));
    QVERIFY(user.comm->GetData().isEmpty());
    QCOMPARE(inst.recorder().texts(), QStringList { "*IDN?" });
    QVERIFY(user.close());
}

void TestToolComm::failedWaitLogIsBounded()
{
    const QByteArray big(300, 'z');
    const QByteArray text = LinkWait::readFailureText(big, false);
    QVERIFY(text.contains(QByteArray(256, 'z')));
    QVERIFY(!text.contains(QByteArray(257, 'z')));
    QVERIFY(text.endsWith("(300 bytes)"));
    QCOMPARE(LinkWait::readFailureText(QByteArray::fromHex("01AB"), true),
        QByteArray("读取失败：01AB (2 bytes)"));
}

QTEST_GUILESS_MAIN(TestToolComm)
#include "tst_toolcomm.moc"
