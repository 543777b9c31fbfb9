#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include "DriverTiming.h"
#include "LinkThread.h"
#include "LinkWait.h"
#include "ToolComm.h"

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
    QByteArray line;
    QDeadlineTimer deadline(10000);
    while (!line.contains('\n') && !deadline.hasExpired()) {
        process.waitForReadyRead(100);
        line += process.readAllStandardOutput();
    }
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

QTEST_GUILESS_MAIN(TestSimProgram)
#include "tst_simprogram.moc"
