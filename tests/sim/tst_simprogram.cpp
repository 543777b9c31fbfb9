/*
 * Runs the simulator program built at MERVO_SIM_PROGRAM as a child process and checks what it
 * prints, the exit codes it gives, how it answers a link and the recordings it serves or writes.
 * Tests that talk to it read the first line it prints with SimProgram::firstLine to learn its pty
 * path or TCP port. They then drive a ToolComm through LinkUser's signals, wait on it with
 * LinkWait, close the link and terminate the process. Refused input is expected to end the program
 * with exit code 2. Fault option parsing is also tested directly through sim::FaultOption::parse,
 * without the program.
 */
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include "Collection.h"
#include "CollectionFactory.h"
#include "DriverTiming.h"
#include "LinkThread.h"
#include "LinkWait.h"
#include "SimFaultOption.h"
#include "ToolComm.h"
#include "SimProgram.h"

#include <memory>

namespace {

// Gives each channel number the unit ℃, in the same order as `numbers`; the recording test passes
// the result to OpenCSV so the driver knows which columns to read.
QList<Collection::Channel> channels(const QStringList &numbers)
{
    QList<Collection::Channel> list;
    for (const QString &number : numbers) {
        Collection::Channel channel;
        channel.number = number;
        channel.unit = QStringLiteral("℃");
        list.append(channel);
    }
    return list;
}

// Gives the tests a link living on its own thread: the constructor hands this object, comm and
// thread to LinkThread::start, and the tests then work the link only by emitting the signals
// below. Both pointers start as nullptr before the constructor body runs, and the tests
// dereference comm right after construction, so they rely on LinkThread::start to set it.
class LinkUser : public QObject
{
    Q_OBJECT

public:
    LinkUser() { LinkThread::start(this, comm, thread); }
    ~LinkUser() override { LinkThread::stop(thread); }

    ToolComm *comm = nullptr;
    QThread *thread = nullptr;

signals:
    // The int is a baud rate for a pty path (9600 below) and the port number for a network
    // address.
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
    void loggerRecordingsEndAtStart_data();
    void loggerRecordingsEndAtStart();
    void recordingCommandWritesImportableFiles_data();
    void recordingCommandWritesImportableFiles();
    void recordingCommandKeepsTheLx30TcWhole();
};

// `--list` is expected to print one line per instrument, made of name, a middle field and
// identity, separated by tabs; "-" is the identity echo reports.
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
    // SkipEmptyParts keeps the trailing newline from producing an empty line, which would fail the
    // three-field check.
    for (const QString &line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A QCOMPARE failure inside the loop ends the test at the first malformed line.
        QCOMPARE(fields.size(), 3);
        identities.insert(fields.first(), fields.last());
    }
    QCOMPARE(identities.value("echo"), QStringLiteral("-"));
    QCOMPARE(identities.value("fluke2638a"), QStringLiteral("FLUKE,2638A,9876543,1.20"));
    QCOMPARE(identities.value("lx30-rm"), QStringLiteral("LX30-RM,SN20240501,V2.10"));
    // Two register loggers started alone are two units.
    QVERIFY(!identities.value("lx30-tc").isEmpty());
    QVERIFY(!identities.value("lx31").isEmpty());
    QVERIFY(identities.value("lx30-tc") != identities.value("lx31"));
    QVERIFY(identities.value("fluke-91xx").startsWith(QStringLiteral("FLUKE,9142,")));
    const QString rig = identities.value("rig");
    // The rig reports the identities of the units inside it, and they must differ from those of
    // the same models listed alone.
    QVERIFY2(rig.contains(QStringLiteral("91xx FLUKE,9190,")), qPrintable(rig));
    QVERIFY2(rig.contains(QStringLiteral("2638a FLUKE,2638A,")), qPrintable(rig));
    QVERIFY2(!rig.contains(identities.value("fluke2638a")), qPrintable(rig));
    QVERIFY2(!rig.contains(identities.value("fluke1586a")), qPrintable(rig));
}

void TestSimProgram::refusesUnknownInstrument()
{
    QProcess process;
    // An unknown name must fail with exit code 2 and name the problem on standard error, not on
    // standard output.
    process.start(QStringLiteral(MERVO_SIM_PROGRAM), { QStringLiteral("no-such-instrument") });
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("no instrument named"));
}

void TestSimProgram::linkTalksToProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mode");
    // 串口 (serial port) and 网络 (network) are the mode strings passed to Open_signals; "--tcp 0"
    // leaves the choice of port to the program, and the test reads that port back from its first
    // line.
    QTest::newRow("pty") << QStringList { "line", "--set", "idn=SIM,PTY,1,2.0" }
                         << QStringLiteral("串口");
    QTest::newRow("tcp") << QStringList { "--tcp", "0", "line", "--set", "idn=SIM,PTY,1,2.0" }
                         << QStringLiteral("网络");
}

void TestSimProgram::linkTalksToProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mode);
    // Driver waits are scaled to a tenth, except the four listed, which keep their real length.
    DriverTiming::Scale scaled(0.1);
    // Every wait here ends as soon as the program has answered: none is meant to run out.
    DriverTiming::KeepReal realWaits { DriverTiming::OpenPoll, DriverTiming::ClosePoll,
        DriverTiming::TcpConnect, DriverTiming::ReplyPoll };

    QProcess process;
    process.start(QStringLiteral(MERVO_SIM_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(10000));
    const QByteArray line = SimProgram::firstLine(process);
    // The whole first line must match, newline included: group 1 holds the pty path or the address
    // with its port, and group 2 holds the port alone, or stays empty for a pty.
    const QRegularExpressionMatch match = QRegularExpression(
        QStringLiteral("^line listening on (/dev/pts/\\d+|127\\.0\\.0\\.1:(\\d+))\\n$"))
                                              .match(QString::fromUtf8(line));
    QVERIFY2(match.hasMatch(), line.constData());

    LinkUser user;
    // An empty port group means a pty, so the device path is opened at 9600 baud.
    if (match.captured(2).isEmpty())
        emit user.Open_signals(mode, match.captured(1), 9600);
    else
        emit user.Open_signals(mode, QStringLiteral("127.0.0.1"), match.captured(2).toInt());
    // Writing before the link has reported itself open could lose the command, so the test waits
    // first.
    QVERIFY(LinkWait::waitOpened(*user.comm));

    QByteArray reply;
    // Tells waitReply that an answer is whole once it ends in '\n'; anything shorter asks for more
    // bytes.
    const auto lineEnd = [](const QByteArray &b) {
        return b.endsWith('\n') ? LinkWait::Verdict::Done : LinkWait::Verdict::More;
    };
    // Clears anything already buffered, so the reply holds only the answer to *IDN?.
    user.comm->ClearData();
    emit user.Write_signals("*IDN?\r\n");
    QVERIFY(LinkWait::waitReply(*user.comm, DriverTiming::TextReplyPolls, lineEnd, &reply));
    // The identity comes from the "--set idn=..." argument, ended with \r\n.
    QCOMPARE(reply, QByteArray("SIM,PTY,1,2.0\r\n"));
    emit user.Write_signals("HELLO\n");
    QVERIFY(LinkWait::waitReply(*user.comm, DriverTiming::TextReplyPolls, lineEnd, &reply));
    // The line instrument echoes the command and ends it with \r\n even though it was sent with \n
    // alone.
    QCOMPARE(reply, QByteArray("HELLO\r\n"));

    emit user.Close_signals();
    QVERIFY(LinkWait::waitClosed(*user.comm));
    // terminate() must lead to a normal exit with code 0, so the program has to catch the
    // termination request and shut down cleanly.
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

// For a valid row, afterCommands is 0 when no command count is given, and afterSeconds and times
// are -1 when unset; "times=all" also gives -1. A bare "after=20" counts commands and "after=60s"
// counts seconds, so "drop=5,after=60s,times=1" gives 0, 60 and 1. Rows that must fail carry zeros
// that are never read.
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
    QTest::newRow("noise") << "noise=#?!,times=1" << true << reply << 0 << -1 << 1;
    QTest::newRow("noise without text") << "noise" << false << 0 << 0 << 0 << 0;
    // Stall takes only a delay in seconds; "stall,after=4" below, which counts commands, must
    // fail.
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
    // An error text must be set exactly when parsing fails, and an option that failed to parse is
    // not inspected.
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
    // Each fault kind, and the after=Ns form, must appear in the help text.
    for (const QString &kind :
        { "silent", "slow=MS", "drop=BYTES", "garbage=TEXT", "stall", "refuse-open", "after=Ns" })
        QVERIFY2(help.contains(kind), qPrintable(kind));

    // The same QProcess is reused once the first run has finished; an unknown fault kind is
    // refused with exit code 2 before any instrument starts.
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
    // Without clearing, the first answer still in the buffer would end the second wait at once.
    user.comm->ClearData();
    emit user.Write_signals("*IDN?\r\n");
    // This wait is meant to run out: its failing is the proof that the fault took effect.
    QVERIFY(!LinkWait::waitReply(*user.comm, DriverTiming::TextReplyPolls, lineEnd, &reply));

    emit user.Close_signals();
    QVERIFY(LinkWait::waitClosed(*user.comm));
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
}

void TestSimProgram::loggerRecordingsEndAtStart_data()
{
    QTest::addColumn<QStringList>("options");
    // A null DEMO1 start means no start was given, and DEMO2 is expected to end when the simulator
    // starts.
    QTest::addColumn<QDateTime>("demo1"); // DEMO1's first row; null: DEMO2 ends at start-up
    QTest::newRow("by default") << QStringList() << QDateTime();
    QTest::newRow("start set") << QStringList { "--set", "start=2026-03-01T09:00:00" }
                               << QDateTime(QDate(2026, 3, 1), QTime(9, 0));
}

// The recordings a simulated logger holds, downloaded as the offline window does.
void TestSimProgram::loggerRecordingsEndAtStart()
{
    QFETCH(QStringList, options);
    QFETCH(QDateTime, demo1);
    DriverTiming::KeepReal realWaits;
    QProcess listing;
    listing.start(QStringLiteral(MERVO_SIM_PROGRAM), { QStringLiteral("--list") });
    QVERIFY(listing.waitForFinished(10000));
    // The listing is expected to describe the recordings as ending when the simulator starts.
    QVERIFY(listing.readAllStandardOutput().contains("the last ending when the simulator starts"));

    QDateTime started = QDateTime::currentDateTime();
    // Drops the milliseconds, so the clock read here compares with recording stamps that have
    // whole seconds.
    started.setTime(QTime(started.time().hour(), started.time().minute(), started.time().second()));
    QProcess process;
    process.start(QStringLiteral(MERVO_SIM_PROGRAM),
        QStringList { "--tcp", "0", "lx30-rm", "--set", "rows=20" } + options);
    QVERIFY(process.waitForStarted(10000));
    const QByteArray line = SimProgram::firstLine(process);
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(QString::fromUtf8(line));
    QVERIFY2(match.hasMatch(), line.constData());

    QTemporaryDir dir;
    std::unique_ptr<Collection> logger(newCollection(QStringLiteral("LX30-RM")));
    QVERIFY(logger->Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), match.captured(1)));
    QStringList names;
    QVERIFY(logger->ReadFileList(names));
    QCOMPARE(names, QStringList({ "DEMO1", "DEMO2" }));
    QList<QPair<QDateTime, QDateTime>> spans;
    // Each recording goes through the same steps: select it with ReadFile, write every line
    // ReadData yields to a temporary file, confirm the download with DownloadSucceeded, then read
    // its first and last stamps back with GetCSVSpan.
    for (const QString &name : qAsConst(names)) {
        QVERIFY(logger->ReadFile(name));
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QString text;
        while (logger->ReadData(text))
            file.write(text.toUtf8() + '\n');
        file.close();
        QVERIFY(logger->DownloadSucceeded());
        QDateTime first;
        QDateTime last;
        QVERIFY(logger->GetCSVSpan(file.fileName(), first, last));
        QCOMPARE(first.secsTo(last), qint64(19));
        spans.append({ first, last });
    }
    QVERIFY(logger->Close());
    process.terminate();
    QVERIFY(process.waitForFinished(10000));

    // A minute between the two; DEMO2 ends at start-up unless the start is set.
    QCOMPARE(spans.at(0).second.secsTo(spans.at(1).first), qint64(61));
    if (demo1.isValid()) {
        QCOMPARE(spans.at(0).first, demo1);
    } else {
        // Allows 0 to 3 seconds between reading the clock here and the program setting its
        // start-up time.
        const qint64 off = started.secsTo(spans.at(1).second);
        QVERIFY2(off >= 0 && off <= 3, qPrintable(QString::number(off)));
    }
}

void TestSimProgram::recordingCommandWritesImportableFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("numbers");
    // Channels 1 to 3 for the LX30-RM and LX30-HT, and 101 to 103 for the other models.
    const QStringList low { "1", "2", "3" };
    const QStringList high { "101", "102", "103" };
    QTest::newRow("lx30-rm") << "lx30-rm"
                             << "LX30-RM" << QStringList() << low;
    QTest::newRow("lx30-ht") << "lx30-ht"
                             << "LX30-HT" << QStringList() << low;
    QTest::newRow("lx30-tc") << "lx30-tc"
                             << "LX30-TC" << QStringList() << high;
    QTest::newRow("lx31") << "lx31"
                          << "LX31" << QStringList() << high;
    QTest::newRow("fluke2638a") << "fluke2638a"
                                << "Fluke 2638A" << QStringList() << high;
    QTest::newRow("fluke1586a") << "fluke1586a"
                                << "Fluke 1586A" << QStringList() << high;
    // The forms the README gives, read by the configurations it names.
    QTest::newRow("lx31, two channels")
        << "lx31"
        << "LX31" << QStringList { "--channels", "1,2" } << QStringList { "101", "102" };
    QTest::newRow("lx30-rm, channels 2 and 69")
        << "lx30-rm"
        << "LX30-RM" << QStringList { "--channels", "2,69" } << QStringList { "2", "69" };
    QTest::newRow("fluke1586a, channels 101, 103, 105")
        << "fluke1586a"
        << "Fluke 1586A" << QStringList { "--channels", "101,103,105" }
        << QStringList { "101", "103", "105" };
}

// `mervo_sim recording` writes what the model's driver reads back as its recording, every row
// of it in the model's own form.
void TestSimProgram::recordingCommandWritesImportableFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, model);
    QFETCH(QStringList, options);
    QFETCH(QStringList, numbers);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rec.csv"));
    QProcess process;
    // Five rows from 10:00:00, one per second, end at 10:00:04, as the expected output line
    // states.
    process.start(QStringLiteral(MERVO_SIM_PROGRAM),
        QStringList { "recording", name, path, "--start", "2026-03-01T10:00:00", "--rows", "5" }
            + options);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(),
        ("wrote 5 rows, 2026-03-01 10:00:00 to 2026-03-01 10:00:04, to " + path + "\n").toUtf8());

    const QDateTime start(QDate(2026, 3, 1), QTime(10, 0));
    std::unique_ptr<Collection> driver(newCollection(model));
    QVERIFY(driver->OpenCSV(path, channels(numbers)));
    QStringList values;
    for (int row = 0; row < 5; ++row) {
        QVERIFY(driver->GetCSVData(start.addSecs(row), values));
        QCOMPARE(values.size(), numbers.size());
        for (int c = 0; c < numbers.size(); ++c) {
            // The input is the channel number modulo 100, and the value is 20 + input×0.1 +
            // row×0.01; channel 102 at row 3, for example, gives 20 + 0.2 + 0.03 = 20.23.
            const int input = numbers.at(c).toInt() % 100;
            QVERIFY2(qAbs(values.at(c).toDouble() - (20 + input * 0.1 + row * 0.01)) < 1e-4,
                qPrintable(values.join(QLatin1Char(' '))));
        }
    }
    // After the five rows, the rest of the file must also pass, with no CSV problem recorded.
    QVERIFY(driver->CheckCSVRest());
    QCOMPARE(driver->GetCSVProblem().kind, Collection::CsvProblem::None);
    driver->CloseCSV();
    QDateTime first;
    QDateTime last;
    // The span is read from the file itself, after CloseCSV, and must run from the first row's
    // stamp to the fifth.
    QVERIFY(driver->GetCSVSpan(path, first, last));
    QCOMPARE(first, start);
    QCOMPARE(last, start.addSecs(4));

    QProcess refused;
    // An unknown model is refused with exit code 2.
    refused.start(QStringLiteral(MERVO_SIM_PROGRAM), { "recording", "no-model", path });
    QVERIFY(refused.waitForFinished(10000));
    QCOMPARE(refused.exitCode(), 2);
}

// The LX30-TC exports every input: a recording of a few of them is one no LX30-TC writes, and
// the command says so instead of writing it.
void TestSimProgram::recordingCommandKeepsTheLx30TcWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rec.csv"));
    QProcess process;
    process.start(
        QStringLiteral(MERVO_SIM_PROGRAM), { "recording", "lx30-tc", path, "--channels", "1,2,3" });
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("all 16 of its inputs"));
    // A refused recording must leave no file behind.
    QVERIFY(!QFile::exists(path));
}

// Builds main() without a GUI application; the .moc include below supplies the meta-object code
// for the two Q_OBJECT classes in this file, LinkUser's signals included.
QTEST_GUILESS_MAIN(TestSimProgram)
#include "tst_simprogram.moc"
