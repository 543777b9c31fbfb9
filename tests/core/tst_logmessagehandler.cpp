#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QThread>
#include <QtTest>

#include <cstdlib>

#include <sys/statvfs.h>

#include "LogMessageHandler.h"
#include "support/SmallDisk.h"

// The log handler writes into the working folder, so every test runs in a temporary one.
class TestLogMessageHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lineOfEachLevel_data();
    void lineOfEachLevel();
    void placeMarkersInsideTheTextStay();
    void handlerWritesTheCallersPosition();
    void qtsOwnMessagesHaveNoPosition();
    void midnightStartsTheNextFile();
    void linesOfThreadsNeverMix();
    void linesAFullDiskRefusedFollowOnceRoomIsBack();
    void roomComingBackInStepsTakesWholeLinesInOrder_data();
    void roomComingBackInStepsTakesWholeLinesInOrder();
    void keptLinesAreBoundedInBytes_data();
    void keptLinesAreBoundedInBytes();
    void aKeptLineGoesToItsOwnDay();
    void programEndWritesOrTellsKeptLines_data();
    void programEndWritesOrTellsKeptLines();
    void removeOld_data();
    void removeOld();

private:
    QStringList logLines(const QDate &day) const;
    bool enterFullDisk(const SmallDisk &disk);
    auto logOn(const SmallDisk &disk, const QDateTime &now);

    QString m_filler;

    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
    QtMessageHandler m_previous = nullptr;
};

static QDateTime s_now;
static QDateTime fixedClock()
{
    return s_now;
}

static QString dayName(const QDate &d)
{
    return QLocale::system().dayName(d.dayOfWeek(), QLocale::ShortFormat);
}

void TestLogMessageHandler::init()
{
    m_dir = new QTemporaryDir;
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    LogFile::setClock(nullptr);
}

void TestLogMessageHandler::cleanup()
{
    // Lines a failed test left kept go here, not into the next test's files.
    LogFile::writeRefused();
    if (m_previous) {
        qInstallMessageHandler(m_previous);
        m_previous = nullptr;
    }
    LogFile::setClock(nullptr);
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
    m_dir = nullptr;
}

QStringList TestLogMessageHandler::logLines(const QDate &day) const
{
    QFile f(QDir::current().filePath(LogFile::fileName(day)));
    if (!f.open(QIODevice::ReadOnly))
        return QStringList();
    QString all = QString::fromUtf8(f.readAll());
    if (!all.endsWith(QLatin1Char('\n')))
        return QStringList { QStringLiteral("<no line end>") };
    all.chop(1);
    return all.split(QLatin1Char('\n'));
}

// The messages of log lines, their heading left off.
static QStringList messagesOf(const QStringList &lines)
{
    QStringList messages;
    for (const QString &line : lines)
        messages << line.section(QStringLiteral(") "), -1);
    return messages;
}

void TestLogMessageHandler::lineOfEachLevel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("debug") << int(QtDebugMsg) << "Debug: ";
    QTest::newRow("warning") << int(QtWarningMsg) << "Warning: ";
    QTest::newRow("critical") << int(QtCriticalMsg) << "Critical: ";
    QTest::newRow("fatal") << int(QtFatalMsg) << "Fatal: ";
    // An info message has no level word: the line starts with the blank.
    QTest::newRow("info") << int(QtInfoMsg) << " ";
}

void TestLogMessageHandler::lineOfEachLevel()
{
    QFETCH(int, type);
    QFETCH(QString, prefix);
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 20, 7));
    const QMessageLogContext context("dir/Page.cpp", 123, "void f()", "default");
    const QString line
        = LogFile::formatLine(QtMsgType(type), context, QStringLiteral("路径为：x"), t);
    QCOMPARE(line,
        prefix + QStringLiteral("(2024-03-05 14:20:07 ") + dayName(t.date())
            + QStringLiteral(")   File:(dir/Page.cpp) Line:(123) 路径为：x"));
}

void TestLogMessageHandler::placeMarkersInsideTheTextStay()
{
    const QDateTime t(QDate(2024, 3, 5), QTime(1, 2, 3));
    const QMessageLogContext context("a%2b.cpp", 7, "f", "default");
    const QString line = LogFile::formatLine(QtDebugMsg, context, QStringLiteral("50%1 %2 %3"), t);
    QVERIFY2(
        line.endsWith(QStringLiteral("File:(a%2b.cpp) Line:(7) 50%1 %2 %3")), qPrintable(line));
}

void TestLogMessageHandler::handlerWritesTheCallersPosition()
{
    s_now = QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0));
    LogFile::setClock(&fixedClock);
    m_previous = qInstallMessageHandler(LogMessageHandler);
    const int line = __LINE__ + 1;
    qDebug("备份失败！");
    qInfo("info");
    qInstallMessageHandler(m_previous);
    m_previous = nullptr;
    const QString time
        = QStringLiteral("(2024-03-05 09:00:00 ") + dayName(s_now.date()) + QStringLiteral(")");
    const QStringList lines = logLines(s_now.date());
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0),
        QStringLiteral("Debug: %1   File:(%2) Line:(%3) 备份失败！")
            .arg(time, QString::fromUtf8(__FILE__), QString::number(line)));
    QVERIFY2(lines.at(1).startsWith(QLatin1Char(' ') + time), qPrintable(lines.at(1)));
}

void TestLogMessageHandler::qtsOwnMessagesHaveNoPosition()
{
    m_previous = qInstallMessageHandler(LogMessageHandler);
    // Qt's own library reports this; it is built without message context.
    QObject::connect(nullptr, SIGNAL(destroyed()), this, SLOT(deleteLater()));
    qInstallMessageHandler(m_previous);
    m_previous = nullptr;
    const QStringList lines = logLines(QDate::currentDate());
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("Warning: (")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(0).contains(QStringLiteral(")   File:() Line:(0) QObject::connect")),
        qPrintable(lines.at(0)));
}

void TestLogMessageHandler::midnightStartsTheNextFile()
{
    LogFile::setClock(&fixedClock);
    m_previous = qInstallMessageHandler(LogMessageHandler);
    s_now = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999));
    qDebug("before");
    s_now = QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0, 0));
    qDebug("after");
    qInstallMessageHandler(m_previous);
    m_previous = nullptr;
    const QStringList before = logLines(QDate(2024, 2, 29));
    const QStringList after = logLines(QDate(2024, 3, 1));
    QCOMPARE(before.size(), 1);
    QCOMPARE(after.size(), 1);
    QVERIFY(before.at(0).endsWith(QStringLiteral(" before")));
    QVERIFY(before.at(0).contains(QStringLiteral("(2024-02-29 23:59:59 ")));
    QVERIFY(after.at(0).endsWith(QStringLiteral(" after")));
    QVERIFY(QFile::exists(QStringLiteral("log_2024-02-29.log")));
    QVERIFY(QFile::exists(QStringLiteral("log_2024-03-01.log")));
}

void TestLogMessageHandler::linesOfThreadsNeverMix()
{
    s_now = QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0));
    LogFile::setClock(&fixedClock);
    m_previous = qInstallMessageHandler(LogMessageHandler);
    const int threads = 4;
    const int perThread = 200;
    QList<QThread *> workers;
    for (int t = 0; t < threads; ++t) {
        workers.append(QThread::create([t] {
            for (int i = 0; i < perThread; ++i)
                qDebug("thread %d message %d %s", t, i, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
        }));
        workers.last()->start();
    }
    for (QThread *w : workers) {
        QVERIFY(w->wait(30000));
        delete w;
    }
    qInstallMessageHandler(m_previous);
    m_previous = nullptr;
    const QStringList lines = logLines(s_now.date());
    QCOMPARE(lines.size(), threads * perThread);
    const QRegularExpression whole(
        QStringLiteral("^Debug: \\(2024-03-05 12:00:00 [^)]*\\)   File:\\(.*\\) Line:\\(\\d+\\) "
                       "thread \\d message \\d+ x{40}$"));
    for (const QString &l : lines)
        QVERIFY2(whole.match(l).hasMatch(), qPrintable(l));
}

// The log goes to `disk` at `now` on the test's clock. Out of the disk when the guard goes,
// whatever happens, so that it unmounts.
auto TestLogMessageHandler::logOn(const SmallDisk &disk, const QDateTime &now)
{
    QDir::setCurrent(disk.path());
    s_now = now;
    LogFile::setClock(&fixedClock);
    return qScopeGuard([this] { QDir::setCurrent(m_dir->path()); });
}

// A real full disk: the lines logged meanwhile (a run's ending among them) are neither lost nor
// left cut in the file; they are written, whole and in their order, ahead of the first line that
// finds room again.
void TestLogMessageHandler::linesAFullDiskRefusedFollowOnceRoomIsBack()
{
    SmallDisk disk(64);
    SKIP_UNLESS_MOUNTED(disk);
    const auto leave = logOn(disk, QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0)));
    m_previous = qInstallMessageHandler(LogMessageHandler);
    qDebug("启动");
    // All the room goes to a filler; the log file's one page has some bytes left.
    const QString filler = QDir(disk.path()).filePath(QStringLiteral("filler"));
    {
        QFile f(filler);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (f.write(block) == block.size()) { }
    }
    // Longer than a page: the log's last page cannot take them whole.
    const QString long1
        = QStringLiteral("采集结束记录写入失败：") + QString(5000, QLatin1Char('a'));
    const QString long2 = QStringLiteral("在线数据验证手动终止") + QString(5000, QLatin1Char('b'));
    qWarning().noquote() << long1;
    qWarning().noquote() << long2;
    const int refused = LogFile::refusedLines();
    const QStringList during = logLines(s_now.date());
    QVERIFY(QFile::remove(filler));
    qDebug("退出");
    qInstallMessageHandler(m_previous);
    m_previous = nullptr;
    const QStringList lines = logLines(s_now.date());
    QDir::setCurrent(m_oldCwd);
    QCOMPARE(refused, 2);
    // Nothing of them in the file while the disk was full: no cut line.
    QCOMPARE(during.size(), 1);
    QVERIFY2(during.first().endsWith(QStringLiteral(" 启动")), qPrintable(during.first().left(80)));
    QCOMPARE(messagesOf(lines), (QStringList { "启动", long1, long2, "退出" }));
    QCOMPARE(LogFile::refusedLines(), 0);
}

// The context of the lines the tests below log through the handler itself: their size is known.
static const QMessageLogContext s_context("runs/Stop.cpp", 42, "void stop()", "default");

static QString lineOf(const QString &message)
{
    return LogFile::formatLine(QtWarningMsg, s_context, message, s_now);
}

// The bytes of its line in the file, line end included.
static qint64 bytesOf(const QString &message)
{
    return QTextCodec::codecForLocale()->fromUnicode(lineOf(message)).size() + 1;
}

// A message whose line fills one page of the disk: the file then has no room left in its last
// page that would take a few lines more on a full disk.
static QString pageMessage(const QString &text)
{
    return text + QString(int(4096 - bytesOf(text)), QLatin1Char('.'));
}

static void logLine(const QString &message)
{
    LogMessageHandler(QtWarningMsg, s_context, message);
}

static qint64 freeBytes(const QString &path)
{
    struct statvfs fs;
    return ::statvfs(QFile::encodeName(path).constData(), &fs) == 0
        ? qint64(fs.f_bavail) * qint64(fs.f_frsize)
        : -1;
}

// All the room of the disk goes to a filler file.
bool TestLogMessageHandler::enterFullDisk(const SmallDisk &disk)
{
    m_filler = QDir(disk.path()).filePath(QStringLiteral("filler"));
    QFile f(m_filler);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (f.write(block) == block.size()) { }
    return freeBytes(disk.path()) == 0;
}

// Room given back a little at a time while a backlog of nearly the whole bound waits: each step
// takes as many whole lines as fit, in the order they were logged, and the rest stays kept for
// the next step. None waits for all of them to fit.
void TestLogMessageHandler::roomComingBackInStepsTakesWholeLinesInOrder_data()
{
    QTest::addColumn<int>("stepKb");
    QTest::newRow("steps of three batches") << 192;
    // Room for some lines but not for a whole batch of them: they are written one by one.
    QTest::newRow("steps smaller than a batch") << 24;
}

void TestLogMessageHandler::roomComingBackInStepsTakesWholeLinesInOrder()
{
    QFETCH(int, stepKb);
    SmallDisk disk(2048);
    SKIP_UNLESS_MOUNTED(disk);
    const auto leave = logOn(disk, QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0)));
    const QString log = LogFile::fileName(s_now.date());
    const QString start = pageMessage(QStringLiteral("启动"));
    QCOMPARE(bytesOf(start), qint64(4096));
    QStringList expected { lineOf(start) };
    logLine(start);
    QVERIFY(enterFullDisk(disk));
    qint64 backlog = 0;
    qint64 longest = 0;
    for (int i = 0;; ++i) {
        const QString message
            = QStringLiteral("第%1行：").arg(i) + QString(50 + (i * 97) % 1500, QChar(0x6E29));
        if (backlog + bytesOf(message) > LogFile::KeptBytes)
            break;
        backlog += bytesOf(message);
        longest = qMax(longest, bytesOf(message));
        logLine(message);
        expected << lineOf(message);
    }
    QCOMPARE(LogFile::refusedLines(), expected.size() - 1);
    QCOMPARE(LogFile::refusedBytes(), backlog);
    QCOMPARE(logLines(s_now.date()), expected.mid(0, 1));

    const qint64 step = qint64(stepKb) * 1024;
    int partSteps = 0;
    qint64 fileBefore = QFileInfo(log).size();
    for (int k = 1; LogFile::refusedLines() > 0; ++k) {
        const qint64 fillerSize = QFileInfo(m_filler).size();
        QVERIFY2(fillerSize > 0, "all the room is back and lines are still kept");
        const qint64 freed = qMin(step, fillerSize);
        QVERIFY(QFile::resize(m_filler, fillerSize - freed));
        const QString marker = QStringLiteral("第%1步").arg(k);
        logLine(marker);
        expected << lineOf(marker);
        const QStringList lines = logLines(s_now.date());
        // Whole lines, in the order logged.
        QVERIFY2(lines.size() > 1 && lines.size() <= expected.size(), qPrintable(marker));
        QCOMPARE(lines, expected.mid(0, lines.size()));
        const qint64 fileNow = QFileInfo(log).size();
        // Within the room given back (and the slack of the file's last page).
        QVERIFY2(fileNow - fileBefore <= freed + 4096, qPrintable(marker));
        if (LogFile::refusedLines() > 0) {
            ++partSteps;
            QCOMPARE(LogFile::refusedLines(), expected.size() - lines.size());
            // As much as fits: what stays unused is less than the next line needs.
            QVERIFY2(fileNow - fileBefore >= freed - longest - 4096,
                qPrintable(QStringLiteral("%1: %2 of %3 bytes written")
                               .arg(marker)
                               .arg(fileNow - fileBefore)
                               .arg(freed)));
        } else {
            QCOMPARE(lines.size(), expected.size());
        }
        fileBefore = fileNow;
    }
    // The backlog came back in several steps, not at once.
    QVERIFY2(partSteps >= 3, qPrintable(QString::number(partSteps)));
    QCOMPARE(LogFile::refusedBytes(), qint64(0));
}

void TestLogMessageHandler::keptLinesAreBoundedInBytes_data()
{
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("lastExtra");
    QTest::addColumn<int>("dropped");
    // Lines of 4096 bytes each: the bound holds 256 of them. A Chinese letter takes three bytes
    // as written, so the Chinese rows are far under the bound in characters.
    const QChar chinese(0x6E29);
    QTest::newRow("Chinese at the bound") << chinese << 256 << 0 << 0;
    QTest::newRow("Chinese a byte over") << chinese << 256 << 1 << 1;
    QTest::newRow("Latin at the bound") << QChar('a') << 256 << 0 << 0;
    QTest::newRow("Latin a byte over") << QChar('a') << 256 << 1 << 1;
    QTest::newRow("Chinese twice the bound") << chinese << 512 << 0 << 256;
}

// While the disk stays full the kept lines take no more than the bound, counted in the bytes they
// take in the file; the oldest go, and their number reaches the file once room is back, ahead of
// the lines kept.
void TestLogMessageHandler::keptLinesAreBoundedInBytes()
{
    QFETCH(QChar, letter);
    QFETCH(int, lines);
    QFETCH(int, lastExtra);
    QFETCH(int, dropped);
    if (QTextCodec::codecForLocale()->mibEnum() != 106)
        QSKIP("the byte counts here are those of UTF-8, the locale's encoding is another");
    SmallDisk disk(3072);
    SKIP_UNLESS_MOUNTED(disk);
    const auto leave = logOn(disk, QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0)));
    QVERIFY(enterFullDisk(disk));
    const qint64 frame = bytesOf(QString());
    const int letterBytes = QString(letter).toUtf8().size();
    QStringList logged;
    for (int i = 0; i < lines; ++i) {
        const QString number = QString::number(i) + QLatin1Char(':');
        const qint64 size = 4096 + (i == lines - 1 ? lastExtra : 0) - frame - number.size();
        const QString message = number + QString(int(size / letterBytes), letter)
            + QString(int(size % letterBytes), QLatin1Char('x'));
        QCOMPARE(bytesOf(message), 4096 + (i == lines - 1 ? lastExtra : 0));
        logLine(message);
        logged << lineOf(message);
    }
    QVERIFY2(LogFile::refusedBytes() <= LogFile::KeptBytes,
        qPrintable(QString::number(LogFile::refusedBytes())));
    QCOMPARE(LogFile::refusedLines(), lines - dropped);
    QVERIFY(!QFile::exists(LogFile::fileName(s_now.date())));

    QVERIFY(QFile::remove(m_filler));
    logLine(QStringLiteral("恢复"));
    QCOMPARE(LogFile::refusedLines(), 0);
    QStringList expected;
    if (dropped > 0)
        expected << QStringLiteral("（日志写入失败，%1行未能保存）").arg(dropped);
    expected << logged.mid(dropped) << lineOf(QStringLiteral("恢复"));
    QCOMPARE(logLines(s_now.date()), expected);
}

// A line kept before midnight and written after it goes to the file of its own day; the lines of
// the next day go to theirs.
void TestLogMessageHandler::aKeptLineGoesToItsOwnDay()
{
    SmallDisk disk(256);
    SKIP_UNLESS_MOUNTED(disk);
    const QDate day(2024, 2, 29);
    const auto leave = logOn(disk, QDateTime(day, QTime(23, 59, 58)));
    const QString first = pageMessage(QStringLiteral("当天第一行"));
    LogMessageHandler(QtDebugMsg, s_context, first);
    QVERIFY(enterFullDisk(disk));
    s_now = QDateTime(day, QTime(23, 59, 59, 999));
    LogMessageHandler(QtDebugMsg, s_context, QStringLiteral("当天最后一行"));
    s_now = QDateTime(day.addDays(1), QTime(0, 0, 1));
    LogMessageHandler(QtDebugMsg, s_context, QStringLiteral("次日第一行"));
    QCOMPARE(LogFile::refusedLines(), 2);
    QVERIFY(QFile::remove(m_filler));
    s_now = QDateTime(day.addDays(1), QTime(0, 0, 2));
    LogMessageHandler(QtDebugMsg, s_context, QStringLiteral("次日第二行"));
    QCOMPARE(messagesOf(logLines(day)), (QStringList { first, "当天最后一行" }));
    QCOMPARE(messagesOf(logLines(day.addDays(1))), (QStringList { "次日第一行", "次日第二行" }));
    QVERIFY(logLines(day).last().contains(QStringLiteral("(2024-02-29 23:59:59 ")));
}

void TestLogMessageHandler::programEndWritesOrTellsKeptLines_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("crashes");
    QTest::addColumn<QStringList>("inFile");
    QTest::addColumn<QStringList>("onStderr");
    const QStringList both { "采集结束记录A", "采集结束记录B" };
    // Room back before the end: the end writes them, and nothing is told.
    QTest::newRow("room back, main returns") << "return" << false << both << QStringList();
    QTest::newRow("room back, std::exit") << "exit" << false << both << QStringList();
    // The disk still full at the end: no log file at all (not an empty one), the lines told.
    QTest::newRow("still full at the end") << "full" << false << QStringList() << both;
    // Qt ends the program itself after a fatal message.
    QTest::newRow("fatal message on a full disk")
        << "fatal" << true << QStringList() << (both + QStringList { "致命错误C" });
}

// A real program on a full disk: the lines it kept are written at its end when room came back, and
// told on its error output when it did not, rather than lost with it.
void TestLogMessageHandler::programEndWritesOrTellsKeptLines()
{
    QFETCH(QString, scenario);
    QFETCH(bool, crashes);
    QFETCH(QStringList, inFile);
    QFETCH(QStringList, onStderr);
    SmallDisk disk(256);
    SKIP_UNLESS_MOUNTED(disk);
    QVERIFY(enterFullDisk(disk));
    QProcess child;
    child.setWorkingDirectory(disk.path());
    child.start(
        QCoreApplication::applicationFilePath(), { QStringLiteral("--child"), scenario, m_filler });
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus() == QProcess::CrashExit, crashes);
    if (!crashes)
        QCOMPARE(child.exitCode(), 0);
    const QString stderrText = QString::fromUtf8(child.readAllStandardError());
    for (const QString &message : onStderr)
        QVERIFY2(stderrText.contains(message), qPrintable(stderrText));
    if (onStderr.isEmpty())
        QVERIFY2(!stderrText.contains(QStringLiteral("采集结束记录")), qPrintable(stderrText));
    const QStringList logs
        = QDir(disk.path()).entryList({ QStringLiteral("log_*.log") }, QDir::Files);
    if (inFile.isEmpty()) {
        QCOMPARE(logs, QStringList());
        return;
    }
    QCOMPARE(logs.size(), 1);
    QFile f(QDir(disk.path()).filePath(logs.first()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(
        messagesOf(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)),
        inFile);
}

void TestLogMessageHandler::removeOld_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stays");
    // Today is 2024-03-05 in this table.
    QTest::newRow("today") << "log_2024-03-05.log" << true;
    QTest::newRow("31 days") << "log_2024-02-03.log" << true;
    QTest::newRow("32 days") << "log_2024-02-02.log" << false;
    QTest::newRow("a year") << "log_2023-03-05.log" << false;
    QTest::newRow("future") << "log_2030-01-01.log" << true;
    QTest::newRow("no date") << "log_x.log" << true;
    QTest::newRow("month 13") << "log_2024-13-01.log" << true;
    QTest::newRow("other case") << "Log_2020-01-01.log" << true;
    QTest::newRow("other stem") << "run_2020-01-01.log" << true;
    QTest::newRow("not a log") << "log_2020-01-01.txt" << true;
    QTest::newRow("double suffix") << "log_2020-01-01.log.log" << true;
}

void TestLogMessageHandler::removeOld()
{
    QFETCH(QString, name);
    QFETCH(bool, stays);
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    LogFile::removeOld(QDir::current(), QDate(2024, 3, 5));
    QCOMPARE(QFile::exists(name), stays);
}

// --- The child side: a program that logs on the full disk it runs in ---

static int runChild(const QString &scenario, const QString &filler)
{
    qInstallMessageHandler(LogMessageHandler);
    qWarning("采集结束记录A");
    qWarning("采集结束记录B");
    if (LogFile::refusedLines() != 2)
        return 3;
    if (scenario == QLatin1String("fatal"))
        qFatal("致命错误C");
    if (scenario != QLatin1String("full"))
        QFile::remove(filler);
    if (scenario == QLatin1String("exit"))
        std::exit(0);
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestLogMessageHandler test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_logmessagehandler.moc"
