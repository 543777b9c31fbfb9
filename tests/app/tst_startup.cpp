#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QSplashScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "LogMessageHandler.h"
#include "MERVO_Temp.h"
#include "MainWindowFixture.h"
#include "ModalResponder.h"
#include "PasswordHash.h"
#include "SetField.h"
#include "SqlCipherDriver.h"
#include "TestDatabase.h"
#include "core/DatabaseFiles.h"
#include "support/SmallDisk.h"

using namespace MainWindowFixture;

// The ways the program starts and ends. Each runs in a child process (this test program started
// again with "--child <scenario>" in a working folder of its own), because the start-up ends the
// process itself with exit(0) and the closing ends the event loop.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unopenableDatabaseShowsTheBoxAndEnds_data();
    void unopenableDatabaseShowsTheBoxAndEnds();
    void plainSecretsAreHashedOnOpen();
    void lateEndIsMovedToTheLastScanOnce();
    void failedSettingsReadEndsWithoutAMessage();
    void cancelledLoginEnds();
    void leftoversOfKilledCopiesGoAtStart();
    void secondStartOnOneFolderIsRefused();
    void startOnAFolderThatTakesNoWrites_data();
    void startOnAFolderThatTakesNoWrites();
    void logLinesRefusedAtTheCloseAreToldAndWritten();
    void scanIndexIsBuiltOnceWithItsMessage();
    void splashMessageIsLegible();
    void startLogsAndClosingWithYesEnds();

private:
    struct Run
    {
        int exitCode = -1;
        QProcess::ExitStatus status = QProcess::CrashExit;
        QStringList lines;
    };
    // In `folder` (the test's own when empty).
    Run runChild(const QString &scenario, const QString &folder = QString());
    bool execOnDatabase(const QStringList &statements, const QString &key = TestDatabase::key());
    // Rows of the type (and of the details, when given) written by "Admin".
    int auditRows(const QString &type, const QString &details = QString());

    QTemporaryDir *m_dir = nullptr;
};

void TestStartup::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(prepareFolder(m_dir->path()));
}

void TestStartup::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

TestStartup::Run TestStartup::runChild(const QString &scenario, const QString &folder)
{
    Run run;
    QProcess p;
    p.setWorkingDirectory(folder.isEmpty() ? m_dir->path() : folder);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--child"), scenario });
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.exitCode = p.exitCode();
    run.status = p.exitStatus();
    run.lines
        = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

bool TestStartup::execOnDatabase(const QStringList &statements, const QString &key)
{
    bool ok = true;
    {
        SqlCipherDriver::registerDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("parent"));
        db.setDatabaseName(QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3")));
        db.setPassword(key);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString &s : statements)
            ok = ok && q.exec(s);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("parent"));
    return ok;
}

int TestStartup::auditRows(const QString &type, const QString &details)
{
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("count"));
        db.setDatabaseName(QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3")));
        db.setPassword(TestDatabase::key());
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM AuditLog WHERE Operator = 'Admin' "
                                     "AND Type = ? AND (? = '' OR Details = ?)"));
            q.addBindValue(type);
            q.addBindValue(details);
            q.addBindValue(details);
            if (q.exec() && q.next())
                count = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return count;
}

void TestStartup::unopenableDatabaseShowsTheBoxAndEnds_data()
{
    QTest::addColumn<bool>("missing");
    QTest::newRow("missing file") << true;
    QTest::newRow("wrong key") << false;
}

void TestStartup::unopenableDatabaseShowsTheBoxAndEnds()
{
    QFETCH(bool, missing);
    const QString file = QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3"));
    QByteArray before;
    if (missing) {
        QVERIFY(QFile::remove(file));
    } else {
        QSettings ini(
            QDir(m_dir->path()).filePath(QStringLiteral("MERVO_Temp.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Database/Password"), QStringLiteral("000000"));
        ini.sync();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        before = f.readAll();
    }
    const Run run = runChild(QStringLiteral("refused-start"));
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    // The box's one button in the interface's words: the start has loaded no language yet.
    QCOMPARE(run.lines,
        (QStringList { QStringLiteral("SEEN QMessageBox|警告|打开数据库失败！"),
            QStringLiteral("BUTTONS 确定") }));
    if (missing) {
        QVERIFY(!QFile::exists(file)); // no empty database left behind
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == before); // not a byte written, so no audit row either
        QCOMPARE(auditRows(QStringLiteral("用户登录")), 0);
    }
    // The reason is logged before the box, without the key.
    QFile log(QDir(m_dir->path()).filePath(LogFile::fileName(QDate::currentDate())));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY2(text.contains(QStringLiteral("打开数据库失败：")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("000000")) && !text.contains(TestDatabase::key()));
}

void TestStartup::plainSecretsAreHashedOnOpen()
{
    QVERIFY(execOnDatabase({ QStringLiteral("UPDATE UesrManagement SET Password = '123456', "
                                            "Answer = '蓝色' WHERE Name = 'Admin'"),
        QStringLiteral("INSERT INTO UesrManagement (Name, Password, Answer) VALUES "
                       "('Op', 'op-pass', '')") }));
    const Run run = runChild(QStringLiteral("cancel-login"));
    QCOMPARE(run.exitCode, 0);
    QMap<QString, QStringList> stored;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("read"));
        db.setDatabaseName(QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3")));
        db.setPassword(TestDatabase::key());
        QVERIFY(db.open());
        QSqlQuery q(QStringLiteral("SELECT Name, Password, Answer FROM UesrManagement"), db);
        while (q.next())
            stored[q.value(0).toString()] = QStringList { q.value(1).toString(), q.value(2).toString() };
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("read"));
    QCOMPARE(stored.size(), 2);
    QVERIFY(PasswordHash::isHashed(stored[QStringLiteral("Admin")].at(0)));
    QVERIFY(PasswordHash::verify(QStringLiteral("123456"), stored[QStringLiteral("Admin")].at(0)));
    QVERIFY(PasswordHash::isHashed(stored[QStringLiteral("Admin")].at(1)));
    QVERIFY(PasswordHash::verify(QStringLiteral("蓝色"), stored[QStringLiteral("Admin")].at(1)));
    QVERIFY(PasswordHash::verify(QStringLiteral("op-pass"), stored[QStringLiteral("Op")].at(0)));
    QCOMPARE(stored[QStringLiteral("Op")].at(1), QString()); // nothing to hide in an empty answer
}

// A run killed with its window open left End behind its stored scans: the start moves End to the
// last stored scan and logs it; the start after that finds nothing to move.
void TestStartup::lateEndIsMovedToTheLastScanOnce()
{
    QVERIFY(execOnDatabase({ QStringLiteral("INSERT INTO Parameters (Name, Start, End) VALUES "
                                            "('P1', '2024-03-01 08:00:00', '2024-03-01 08:01:00')"),
        QStringLiteral("INSERT INTO ParametersData VALUES ('P1', '2024-03-01 08:01:00', '1'), "
                       "('P1', '2024-03-01 08:01:36', '1')") }));
    for (int start = 0; start < 2; ++start)
        QCOMPARE(runChild(QStringLiteral("cancel-login")).exitCode, 0);
    QString end;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("read"));
        db.setDatabaseName(QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3")));
        db.setPassword(TestDatabase::key());
        QVERIFY(db.open());
        QSqlQuery q(QStringLiteral("SELECT End FROM Parameters WHERE Name = 'P1'"), db);
        QVERIFY(q.next());
        end = q.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("read"));
    QCOMPARE(end, QStringLiteral("2024-03-01 08:01:36"));
    QFile log(QDir(m_dir->path()).filePath(LogFile::fileName(QDate::currentDate())));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    const QString line
        = QStringLiteral("修正项目终止时间：P1，2024-03-01 08:01:00 → 2024-03-01 08:01:36");
    QCOMPARE(text.count(line), 1);
}

void TestStartup::failedSettingsReadEndsWithoutAMessage()
{
    QVERIFY(execOnDatabase({ QStringLiteral("DELETE FROM SystemSet WHERE Name = 'BackupPath'"),
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SystemSet "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    const Run run = runChild(QStringLiteral("answer-box"));
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.lines.isEmpty(), qPrintable(run.lines.join(QLatin1Char('\n'))));
    QCOMPARE(auditRows(QStringLiteral("用户登录")), 0);
}

void TestStartup::cancelledLoginEnds()
{
    const Run run = runChild(QStringLiteral("cancel-login"));
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.size(), 1);
    QVERIFY2(run.lines.at(0).startsWith(QStringLiteral("SEEN ")), qPrintable(run.lines.at(0)));
    QCOMPARE(auditRows(QStringLiteral("用户登录")), 0);
    QCOMPARE(auditRows(QStringLiteral("用户退出")), 0);
}

// A restore or backup killed half-way left its temporaries in the working and the backup folder:
// the next start removes them and logs each; a temporary another program still writes, finished
// copies and users' files that look alike stay.
void TestStartup::leftoversOfKilledCopiesGoAtStart()
{
    const QDir working(m_dir->path());
    const QString backups = working.filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(backups));
    QVERIFY(execOnDatabase({ QStringLiteral("UPDATE SystemSet SET Data = '%1' WHERE Name = "
                                            "'BackupPath'")
                                 .arg(backups) }));
    const QStringList left
        = { working.filePath(QStringLiteral(".RM-740KD.db3.0123456789abcdef.partial")),
              working.filePath(QStringLiteral(
                  ".2026_01_01_10_00_00_before_restore_RM-740KD.db3.00112233aabbccdd.partial")),
              QDir(backups).filePath(
                  QStringLiteral(".2026_01_01_10_00_RM-740KD.db3.fedcba9876543210.partial")) };
    const QString held = QDir(backups).filePath(
        QStringLiteral(".2026_01_01_11_00_RM-740KD.db3.1111222233334444.partial"));
    const QStringList kept
        = { working.filePath(QStringLiteral("2026_01_01_10_00_00_before_restore_RM-740KD.db3")),
              QDir(backups).filePath(QStringLiteral("2026_01_01_10_00_RM-740KD.db3")),
              working.filePath(QStringLiteral("RM-740KD.db3.restore")),
              working.filePath(QStringLiteral("RM-740KD.db3.restore-journal")),
              working.filePath(QStringLiteral(".old_RM-740KD.db3.partial")),
              QDir(backups).filePath(QStringLiteral(".2026_01_01_10_00_RM-740KD.db3.partial")),
              held };
    for (const QString &file : left + kept) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Another program writes this one now: it holds the temporary's lock.
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0);
    const Run run = runChild(QStringLiteral("cancel-login"));
    ::close(fd);
    QCOMPARE(run.exitCode, 0);
    for (const QString &file : left)
        QVERIFY2(!QFile::exists(file), qPrintable(file));
    for (const QString &file : kept)
        QVERIFY2(QFile::exists(file), qPrintable(file));
    QFile log(working.filePath(LogFile::fileName(QDate::currentDate())));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    for (const QString &file : left)
        QVERIFY2(text.contains(QFileInfo(file).fileName()), qPrintable(file));
}

// A second start on a working folder where the program runs says so and ends without touching
// the database or the first one's files; a lock a program left when it ended without letting go
// does not stop the next start.
void TestStartup::secondStartOnOneFolderIsRefused()
{
    const QString database = QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3"));
    const QString temporary
        = QDir(m_dir->path()).filePath(QStringLiteral(".RM-740KD.db3.0123456789abcdef.partial"));
    {
        QFile f(temporary);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QByteArray before = DatabaseFiles::digest(database);
    {
        QLockFile running(QDir(m_dir->path()).filePath(MERVO_Temp::startLockName()));
        QVERIFY(running.tryLock(0));
        const Run run = runChild(QStringLiteral("refused-start"));
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        // The box's one button in the interface's words: the start has loaded no language yet.
        QCOMPARE(run.lines,
            (QStringList {
                QStringLiteral(
                    "SEEN QMessageBox|警告|程序已在此工作目录中运行（%1），不能再次启动！")
                    .arg(QDir::toNativeSeparators(m_dir->path())),
                QStringLiteral("BUTTONS 确定") }));
        QCOMPARE(DatabaseFiles::digest(database), before);
        QVERIFY(QFile::exists(temporary));
    }
    // The first start ends at its login without letting go of its lock (exit() runs no
    // destructor of the window): the next one finds the lock's program gone and starts.
    QCOMPARE(runChild(QStringLiteral("cancel-login")).exitCode, 0);
    QVERIFY(QFile::exists(QDir(m_dir->path()).filePath(MERVO_Temp::startLockName())));
    const Run again = runChild(QStringLiteral("cancel-login"));
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.lines.size(), 1);
    QVERIFY2(
        !again.lines.at(0).contains(QStringLiteral("不能再次启动")), qPrintable(again.lines.at(0)));
}

void TestStartup::startOnAFolderThatTakesNoWrites_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("why");
    QTest::newRow("a full disk") << false << "存储空间已满";
    QTest::newRow("a read-only disk") << true << "存储位置只读";
}

// A working folder on a disk that takes no writes (full, or read-only): no program runs there, and
// the start says so with the folder and the reason, not that another program runs, and ends
// without touching the database or leaving a lock or an empty log file.
void TestStartup::startOnAFolderThatTakesNoWrites()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, why);
    SmallDisk disk(QDir(m_dir->path()).filePath(QStringLiteral("disk")), 1024);
    SKIP_UNLESS_MOUNTED(disk);
    QVERIFY(prepareFolder(disk.path()));
    const QString database = QDir(disk.path()).filePath(QStringLiteral("RM-740KD.db3"));
    if (readOnly) {
        QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                     { QStringLiteral("-o"), QStringLiteral("remount,ro"), disk.path() }),
            0);
    } else {
        QFile filler(QDir(disk.path()).filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) { }
    }
    const QByteArray before = DatabaseFiles::digest(database);
    const Run run = runChild(QStringLiteral("refused-start"), disk.path());
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines,
        (QStringList {
            QStringLiteral("SEEN QMessageBox|警告|工作目录无法写入（%1）：%2，程序不能启动！")
                .arg(QDir::toNativeSeparators(disk.path()), why),
            QStringLiteral("BUTTONS 确定") }));
    QCOMPARE(DatabaseFiles::digest(database), before);
    QVERIFY(!QFile::exists(QDir(disk.path()).filePath(MERVO_Temp::startLockName())));
    // Nor a log file: the lines of the refused start had nowhere to go.
    QCOMPARE(
        QDir(disk.path()).entryList({ QStringLiteral("log_*.log") }, QDir::Files), QStringList());
}

// Log lines the disk refuses when the window closes are told then, while room can be made, and
// are written before the program ends once it is.
void TestStartup::logLinesRefusedAtTheCloseAreToldAndWritten()
{
    SmallDisk disk(QDir(m_dir->path()).filePath(QStringLiteral("disk")), 4096);
    SKIP_UNLESS_MOUNTED(disk);
    QVERIFY(prepareFolder(disk.path()));
    const Run run = runChild(QStringLiteral("close-full-disk"), disk.path());
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.lines.contains(QStringLiteral("KEPT 1")), qPrintable(run.lines.join('\n')));
    const QString told = QStringLiteral("SEEN QMessageBox|警告|");
    QStringList boxes;
    for (const QString &line : run.lines) {
        if (line.startsWith(told))
            boxes << line.mid(told.size());
    }
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(QStringLiteral("行日志未能写入日志文件（存储空间已满）。释放")),
        qPrintable(boxes.first()));
    QVERIFY(run.lines.contains(QStringLiteral("EXEC 0")));
    QFile log(QDir(disk.path()).filePath(LogFile::fileName(QDate::currentDate())));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY2(
        text.contains(QStringLiteral(" 关闭前的日志行") + QString(5000, QLatin1Char('x')) + '\n'),
        qPrintable(text.right(2000)));
}

// The first start after an update builds the scan index and says so on the splash; the starts
// after that find it and say nothing.
void TestStartup::scanIndexIsBuiltOnceWithItsMessage()
{
    QVERIFY(execOnDatabase({ QStringLiteral("DROP INDEX IF EXISTS idx_ParametersData_NameTime") }));
    for (int start = 0; start < 2; ++start)
        QCOMPARE(runChild(QStringLiteral("cancel-login")).exitCode, 0);
    QFile log(QDir(m_dir->path()).filePath(LogFile::fileName(QDate::currentDate())));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()).count(QStringLiteral("正在更新数据库索引…")), 1);
    bool exists = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("read"));
        db.setDatabaseName(QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3")));
        db.setPassword(TestDatabase::key());
        QVERIFY(db.open());
        QSqlQuery q(QStringLiteral("select count(*) from sqlite_master where type = 'index' and "
                                   "name = 'idx_ParametersData_NameTime'"),
            db);
        exists = q.next() && q.value(0).toInt() == 1;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("read"));
    QVERIFY(exists);
}

void TestStartup::startLogsAndClosingWithYesEnds()
{
    const Run run = runChild(QStringLiteral("login-close-yes"));
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    // The device page goes (and stores its settings) before the window and its log-out row.
    QCOMPARE(run.lines.mid(1),
        (QStringList { QStringLiteral("SEEN QMessageBox|退出|确认退出程序？"),
            QStringLiteral("PAGE DESTROYED"), QStringLiteral("EXEC 0") }));
    QVERIFY(run.lines.value(0).startsWith(QStringLiteral("SEEN ")));
    QCOMPARE(auditRows(QStringLiteral("用户登录"), QStringLiteral("用户登录:Admin")), 1);
    QCOMPARE(auditRows(QStringLiteral("用户退出"), QStringLiteral("用户退出软件:Admin")), 1);

    QFile log(QDir(m_dir->path()).filePath(LogFile::fileName(QDate::currentDate())));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY2(text.contains(QStringLiteral("程序启动")), qPrintable(text));
}

// The splash's message (the index can take many seconds) stands out from the dark picture: its
// letters against what lies under them reach a contrast of 7:1 and are at least 16 pixels tall.
void TestStartup::splashMessageIsLegible()
{
    QSplashScreen splash(QPixmap(QStringLiteral(":/MERVO_Temp/Image/Open.png")));
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const QImage plain = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    MERVO_Temp::showSplashMessage(&splash, QStringLiteral("正在更新数据库索引…"));
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), plain.size());
    // Relative luminance and contrast ratio as the web's accessibility guidelines define them.
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    double best = 1;
    QRect letters;
    // Drawn on the plain background, clear of the picture's own writing.
    const QRgb background = plain.pixel(0, 0);
    int overWriting = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = plain.pixel(x, y);
            if (a == b)
                continue;
            letters |= QRect(x, y, 1, 1);
            if (qAbs(qGray(b) - qGray(background)) > 8)
                ++overWriting;
            const double la = luminance(a);
            const double lb = luminance(b);
            best = qMax(best, (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05));
        }
    }
    QVERIFY2(!letters.isEmpty(), "no message drawn");
    QVERIFY2(best >= 7, qPrintable(QStringLiteral("contrast %1:1").arg(best)));
    QVERIFY2(
        letters.height() >= 16, qPrintable(QStringLiteral("%1 px tall").arg(letters.height())));
    QCOMPARE(overWriting, 0);
}

// --- The child side ---

static void print(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

static int runChildScenario(const QString &scenario)
{
    qInstallMessageHandler(LogMessageHandler);
    ModalResponder responder;
    QObject::connect(&responder, &ModalResponder::answered, [](const ModalResponder::Seen &s) {
        print(QStringLiteral("SEEN %1|%2|%3").arg(s.className, s.title, s.text));
    });
    MERVO_Temp::Environment env;
    env.splashMilliseconds = 0;
    if (scenario == QLatin1String("answer-box")) {
        responder.answer(QStringLiteral("OK"));
    } else if (scenario == QLatin1String("refused-start")) {
        // As the program starts: Qt's own words are not loaded yet.
        QCoreApplication::removeTranslator(ModalResponder::qtChinese());
        // The buttons are printed and the first one is pressed, whatever it reads.
        responder.answer(QString(), [](QWidget *modal) {
            QStringList texts;
            QAbstractButton *first = nullptr;
            for (QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
                if (!button->isVisible())
                    continue;
                texts << button->text();
                if (!first)
                    first = button;
            }
            print(QStringLiteral("BUTTONS ") + texts.join(QLatin1Char('|')));
            if (first)
                QTimer::singleShot(0, first, &QAbstractButton::click);
        });
    } else if (scenario == QLatin1String("cancel-login")) {
        responder.answer(QStringLiteral("取消"));
    } else {
        responder.answer(QStringLiteral("登录"), typePassword(adminPassword()));
    }
    MERVO_Temp window(env);
    window.show();
    window.SwitchPage(MERVO_Temp::PageSetField);
    QObject::connect(window.findChild<SetField *>(), &QObject::destroyed,
        [] { print(QStringLiteral("PAGE DESTROYED")); });
    responder.answer(QStringLiteral("Yes"));
    if (scenario == QLatin1String("close-full-disk")) {
        // The disk fills while the window is open: a line logged then waits for room.
        QFile filler(QStringLiteral("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return 4;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) { }
        filler.close();
        // Longer than a page: the slack of the log file's last page cannot take it.
        qWarning().noquote() << QStringLiteral("关闭前的日志行") + QString(5000, QLatin1Char('x'));
        print(QStringLiteral("KEPT %1").arg(LogFile::refusedLines()));
        // The user makes room as the box at the close asks.
        responder.answer(
            QStringLiteral("OK"), [](QWidget *) { QFile::remove(QStringLiteral("filler")); });
    }
    QTimer::singleShot(0, &window, &QWidget::close);
    const int code = QApplication::exec();
    print(QStringLiteral("EXEC %1").arg(code));
    return code;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return runChildScenario(QString::fromLocal8Bit(argv[2]));
    TestStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
