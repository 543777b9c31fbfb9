#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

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
    void removeOld_data();
    void removeOld();

private:
    QStringList logLines(const QDate &day) const;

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

// A real full disk: the lines logged meanwhile (a run's ending among them) are neither lost nor
// left cut in the file; they are written, whole and in their order, ahead of the first line that
// finds room again.
void TestLogMessageHandler::linesAFullDiskRefusedFollowOnceRoomIsBack()
{
    SmallDisk disk(64);
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("a tmpfs cannot be mounted here: ") + disk.error()));
    QDir::setCurrent(disk.path());
    // Out of the disk whatever happens, so that it unmounts.
    const auto leave = qScopeGuard([this] { QDir::setCurrent(m_oldCwd); });
    s_now = QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0));
    LogFile::setClock(&fixedClock);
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
    QStringList messages;
    for (const QString &line : lines)
        messages << line.section(QStringLiteral(") "), -1);
    QCOMPARE(messages, (QStringList { "启动", long1, long2, "退出" }));
    QCOMPARE(LogFile::refusedLines(), 0);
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

QTEST_GUILESS_MAIN(TestLogMessageHandler)
#include "tst_logmessagehandler.moc"
