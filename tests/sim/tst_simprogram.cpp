#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include "DriverTiming.h"
#include "LinkThread.h"
#include "LinkWait.h"
#include "SimFaultOption.h"
#include "ToolComm.h"
#include "SimProgram.h"

namespace {

class LinkUser : public QObject
{
    Q_OBJECT

public:
    LinkUser() { LinkThread::start(this, comm, thread); }
    ~LinkUser() override { LinkThread::stop(thread); }

    ToolComm *comm = nullptr;
    QThread *thread = nullptr;

signals:
    void Open_signals(QString signalMode, QString address, int param);
    void Write_signals(QByteArray bytes);
    void Close_signals();
};

} // namespace

class TestSimProgram : public QObject
{
    Q_OBJECT

private slots:
    void listsInstruments();
    void refusesUnknownInstrument();
    void linkTalksToProgram_data();
    void linkTalksToProgram();
    void faultOptions_data();
    void faultOptions();
    void helpListsFaults();
    void faultFromTheCommandLine();
};

void TestSimProgram::listsInstruments()
{
    QProcess process;
    process.start(QStringLiteral(MERVO_SIM_PROGRAM), { QStringLiteral("--list") });
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    const QString listing = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY(listing.contains(
        QRegularExpression(QStringLiteral("^echo\\t"), QRegularExpression::MultilineOption)));
    QVERIFY(listing.contains(
        QRegularExpression(QStringLiteral("^line\\t"), QRegularExpression::MultilineOption)));
    // Each line ends with who the instrument says it is; the rig's unit is not the unit alone.
    QMap<QString, QString> identities;
    for (const QString &line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 3);
        identities.insert(fields.first(), fields.last());
    }
    QCOMPARE(identities.value("echo"), QStringLiteral("-"));
    QCOMPARE(identities.value("fluke2638a"), QStringLiteral("FLUKE,2638A,9876543,1.20"));
    QCOMPARE(identities.value("lx30-rm"), QStringLiteral("LX30-RM,SN20240501,V2.10"));
    QVERIFY(identities.value("fluke-91xx").startsWith(QStringLiteral("FLUKE,9142,")));
    const QString rig = identities.value("rig");
    QVERIFY2(rig.contains(QStringLiteral("91xx FLUKE,9190,")), qPrintable(rig));
    QVERIFY2(rig.contains(QStringLiteral("2638a FLUKE,2638A,")), qPrintable(rig));
    QVERIFY2(!rig.contains(identities.value("fluke2638a")), qPrintable(rig));
    QVERIFY2(!rig.contains(identities.value("fluke1586a")), qPrintable(rig));
}

void TestSimProgram::refusesUnknownInstrument()
{
    QProcess process;
    process.start(QStringLiteral(MERVO_SIM_PROGRAM), { QStringLiteral("no-such-instrument") });
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("no instrument named"));
}

void TestSimProgram::linkTalksToProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mode");
    QTest::newRow("pty") << QStringList { "line", "--set", "idn=SIM,PTY,1,2.0" }
                         << QStringLiteral("串口");
    QTest::newRow("tcp") << QStringList { "--tcp", "0", "line", "--set", "idn=SIM,PTY,1,2.0" }
                         << QStringLiteral("网络");
}

void TestSimProgram::linkTalksToProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mode);
    DriverTiming::Scale scaled(0.1);
    // Every wait here ends as soon as the program has answered: none is meant to run out.
    DriverTiming::KeepReal realWaits { DriverTiming::OpenPoll, DriverTiming::ClosePoll,
        DriverTiming::TcpConnect, DriverTiming::ReplyPoll };

    QProcess process;
    process.start(QStringLiteral(MERVO_SIM_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(10000));
    const QByteArray line = SimProgram::firstLine(process);
    const QRegularExpressionMatch match = QRegularExpression(
        QStringLiteral("^line listening on (/dev/pts/\\d+|127\\.0\\.0\\.1:(\\d+))\\n$"))
                                              .match(QString::fromUtf8(line));
    QVERIFY2(match.hasMatch(), line.constData());

    LinkUser user;
    if (match.captured(2).isEmpty())
        emit user.Open_signals(mode, match.captured(1), 9600);
    else
        emit user.Open_signals(mode, QStringLiteral("127.0.0.1"), match.captured(2).toInt());
    QVERIFY(LinkWait::waitOpened(*user.comm));

    QByteArray reply;
    const auto lineEnd = [](const QByteArray &b) {
        return b.endsWith('\n') ? LinkWait::Verdict::Done : LinkWait::Verdict::More;
    };
    user.comm->ClearData();
    emit user.Write_signals("*IDN?\r\n");
    QVERIFY(LinkWait::waitReply(*user.comm, DriverTiming::TextReplyPolls, lineEnd, &reply));
    QCOMPARE(reply, QByteArray("SIM,PTY,1,2.0\r\n"));
    emit user.Write_signals("HELLO\n");
    QVERIFY(LinkWait::waitReply(*user.comm, DriverTiming::TextReplyPolls, lineEnd, &reply));
    QCOMPARE(reply, QByteArray("HELLO\r\n"));

    emit user.Close_signals();
    QVERIFY(LinkWait::waitClosed(*user.comm));
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void TestSimProgram::faultOptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("afterCommands");
    QTest::addColumn<int>("afterSeconds");
    QTest::addColumn<int>("times");

    const int reply = int(sim::FaultOption::Kind::Reply);
    QTest::newRow("silent") << "silent" << true << reply << 0 << -1 << -1;
    QTest::newRow("silent after 20 commands")
        << "silent,after=20" << true << reply << 20 << -1 << -1;
    QTest::newRow("drop after a minute, once")
        << "drop=5,after=60s,times=1" << true << reply << 0 << 60 << 1;
    QTest::newRow("garbage") << "garbage=XYZ,times=all" << true << reply << 0 << -1 << -1;
    QTest::newRow("stall after seconds")
        << "stall,after=3s" << true << int(sim::FaultOption::Kind::Stall) << 0 << 3 << -1;
    QTest::newRow("refuse-open") << "refuse-open" << true << int(sim::FaultOption::Kind::RefuseOpen)
                                 << 0 << -1 << -1;
    QTest::newRow("unknown kind") << "explode" << false << 0 << 0 << 0 << 0;
    QTest::newRow("value missing") << "slow" << false << 0 << 0 << 0 << 0;
    QTest::newRow("value not wanted") << "silent=3" << false << 0 << 0 << 0 << 0;
    QTest::newRow("negative delay") << "slow=-5" << false << 0 << 0 << 0 << 0;
    QTest::newRow("bad after") << "silent,after=soon" << false << 0 << 0 << 0 << 0;
    QTest::newRow("zero times") << "silent,times=0" << false << 0 << 0 << 0 << 0;
    QTest::newRow("stall after commands") << "stall,after=4" << false << 0 << 0 << 0 << 0;
    QTest::newRow("unknown part") << "silent,sometimes" << false << 0 << 0 << 0 << 0;
}

void TestSimProgram::faultOptions()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, kind);
    QFETCH(int, afterCommands);
    QFETCH(int, afterSeconds);
    QFETCH(int, times);
    sim::FaultOption option;
    QString error;
    QCOMPARE(sim::FaultOption::parse(text, option, error), ok);
    QCOMPARE(error.isEmpty(), ok);
    if (!ok)
        return;
    QCOMPARE(int(option.kind), kind);
    QCOMPARE(option.afterCommands, afterCommands);
    QCOMPARE(option.afterSeconds, afterSeconds);
    QCOMPARE(option.times, times);
}

void TestSimProgram::helpListsFaults()
{
    QProcess process;
    process.start(QStringLiteral(MERVO_SIM_PROGRAM), { QStringLiteral("--help") });
    QVERIFY(process.waitForFinished(10000));
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY(help.contains(QStringLiteral("--fault <fault>")));
    for (const QString &kind :
        { "silent", "slow=MS", "drop=BYTES", "garbage=TEXT", "stall", "refuse-open", "after=Ns" })
        QVERIFY2(help.contains(kind), qPrintable(kind));

    process.start(
        QStringLiteral(MERVO_SIM_PROGRAM), { QStringLiteral("--fault"), "explode", "line" });
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("no fault named explode"));
}

// A user rehearses a silent instrument: the first command is answered, the next ones are not.
void TestSimProgram::faultFromTheCommandLine()
{
    DriverTiming::Scale scaled(0.1);
    DriverTiming::KeepReal realWaits;
    QProcess process;
    process.start(QStringLiteral(MERVO_SIM_PROGRAM),
        { "--tcp", "0", "--fault", "silent,after=1", "line", "--set", "idn=SIM,F,1,1" });
    QVERIFY(process.waitForStarted(10000));
    const QByteArray line = SimProgram::firstLine(process);
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)"))
              .match(QString::fromUtf8(line));
    QVERIFY2(match.hasMatch(), line.constData());

    LinkUser user;
    emit user.Open_signals(
        QStringLiteral("网络"), QStringLiteral("127.0.0.1"), match.captured(1).toInt());
    QVERIFY(LinkWait::waitOpened(*user.comm));
    const auto lineEnd = [](const QByteArray &b) {
        return b.endsWith('\n') ? LinkWait::Verdict::Done : LinkWait::Verdict::More;
    };
    QByteArray reply;
    emit user.Write_signals("*IDN?\r\n");
    QVERIFY(LinkWait::waitReply(*user.comm, DriverTiming::TextReplyPolls, lineEnd, &reply));
    QCOMPARE(reply, QByteArray("SIM,F,1,1\r\n"));
    user.comm->ClearData();
    emit user.Write_signals("*IDN?\r\n");
    QVERIFY(!LinkWait::waitReply(*user.comm, DriverTiming::TextReplyPolls, lineEnd, &reply));

    emit user.Close_signals();
    QVERIFY(LinkWait::waitClosed(*user.comm));
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestSimProgram)
#include "tst_simprogram.moc"
