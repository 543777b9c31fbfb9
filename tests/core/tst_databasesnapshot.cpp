#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <sqlcipher/sqlite3.h>

#include "BackupHold.h"
#include "DatabaseBackup.h"
#include "DatabaseFiles.h"
#include "SqlCipherDriver.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "ToolConnection.h"
#include "ToolDb.h"
#include "support/CorruptPage.h"
#include "support/SmallDisk.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using DatabaseBackup::FileCheck;

Q_DECLARE_METATYPE(DatabaseBackup::FileCheck)

namespace {

using DatabaseFiles::digest;
using DatabaseFiles::execOn;

int countIn(const QString &path, const QString &table)
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("count"));
        db.setDatabaseName(path);
        db.setPassword(TestDatabase::key());
        if (db.open()) {
            QSqlQuery q(QStringLiteral("select count(*) from ") + table, db);
            if (q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return n;
}

bool insertScans(int rows)
{
    QSqlDatabase::database().transaction();
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into ParametersData values (?,?,?)"));
    for (int i = 0; i < rows; ++i) {
        q.addBindValue(QStringLiteral("P1"));
        q.addBindValue(QString::number(i));
        q.addBindValue(QString(300, QLatin1Char('5')));
        if (!q.exec())
            return false;
    }
    return QSqlDatabase::database().commit();
}

// A database of ours whose last pages hold scans: one of them damaged, the file still opens and
// reads its AppName, only the integrity check finds the page.
bool makeDamaged(const QString &path)
{
    return TestDatabase::createSupplied(path)
        && execOn(path, TestDatabase::key(),
            { QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                             "where i < 2000) insert into ParametersData select 'P1', i, "
                             "hex(randomblob(150)) from n") },
            false)
        && CorruptPage::flip(path, CorruptPage::pageCount(path) - 2);
}

// The files of a folder, hidden ones too.
QStringList filesIn(const QString &folder)
{
    QStringList names
        = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return names;
}

// A second connection in a thread of its own that commits one row every `periodMs`, as a run's
// store thread does, until stopped.
class Writer
{
public:
    explicit Writer(const QString &file, int periodMs = 50)
    {
        m_thread = std::thread([this, file, periodMs] {
            const QString name = QStringLiteral("writer");
            {
                QSqlDatabase db
                    = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), name);
                db.setDatabaseName(file);
                db.setPassword(TestDatabase::key());
                if (!db.open()) {
                    ++m_failures;
                } else {
                    for (int i = 0; !m_stop; ++i) {
                        QSqlQuery q(db);
                        if (db.transaction()
                            && q.exec(
                                QStringLiteral("insert into ParametersData values ('W', '%1', 'x')")
                                    .arg(i))
                            && db.commit()) {
                            ++m_commits;
                        } else {
                            ++m_failures;
                            db.rollback();
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(periodMs));
                    }
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
            m_ended = true;
        });
    }
    ~Writer() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int commits() const { return m_commits; }
    int failures() const { return m_failures; }
    bool ended() const { return m_ended; }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_ended { false };
    std::atomic<int> m_commits { 0 };
    std::atomic<int> m_failures { 0 };
};

// Writes `bytes` to a new file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A file holding the advisory lock a running backup or restore holds on its temporary.
class HeldFile
{
public:
    explicit HeldFile(const QString &file)
        : m_fd(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC))
    {
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

// The hidden files of `folder` that look like this program's temporaries.
QStringList temporariesIn(const QString &folder)
{
    return QDir(folder).entryList(
        { QStringLiteral(".*.partial") }, QDir::Files | QDir::Hidden | QDir::System);
}

mode_t modeOfFile(const QString &file)
{
    struct stat st;
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// A folder on another file system than the working folder's, as a USB disk or a network share
// is; empty when there is none.
QString otherDiskFolder(QTemporaryDir &dir, const QString &working)
{
    struct stat a, b;
    if (!dir.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &a) != 0
        || ::stat(QFile::encodeName(working).constData(), &b) != 0 || a.st_dev == b.st_dev)
        return QString();
    return dir.path();
}

} // namespace

// The consistent backup of the open database, the check of a database file and the replacement
// of the working file by a restore.
class TestDatabaseSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void backupIsACheckedCopy();
    void backupWhileTheRunWrites();
    void checkFile_data();
    void checkFile();
    void replaceDatabase();
    void noBackupWhileARestoreReplaces();
    void replaceRefusesABadFile();
    void failedCopyLeavesTheWorkingFile_data();
    void failedCopyLeavesTheWorkingFile();
    void backupThatFailsLeavesNoFile_data();
    void backupThatFailsLeavesNoFile();
    void backupIntoAFullFileSystem();
    void backupDiskFilledByAnotherWriter();
    void copyFileToAFullDevice();
    void restoreRefusals_data();
    void restoreRefusals();
    void failedRenameKeepsTheWorkingFile();
    void backupWhileAnotherConnectionCommits();
    void backupGivesUpOnALockedFile();
    void namingTheBackupOverAFileThatAppeared();
    void temporaryNamesAlreadyTaken_data();
    void temporaryNamesAlreadyTaken();
    void removeLeftoversKeepsFinishedFiles_data();
    void removeLeftoversKeepsFinishedFiles();
    void backupIsOfOneMoment();
    void backupWaitsOutAFileHeldForSevenSeconds();
    void backupThatIsNotFlushedOrCancelledLeavesNoFile_data();
    void backupThatIsNotFlushedOrCancelledLeavesNoFile();
    void restoreRefusedWhenTheSafetyCopysNameIsTaken();
    void copiesKeepTheWorkingFilesMode_data();
    void copiesKeepTheWorkingFilesMode();
    void writersOutwaitAHoldLongerThanTheirTimeout();
    void windowWritesAreKeptWhileHeld();
    void backupFromAWorkingDiskWithoutRoomForACopy();
    void workingDiskThatFillsDuringTheBackup();
    void cancelDuringTheCheckOfALargeCopy();

private:
    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDatabaseSnapshot::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestDatabaseSnapshot::cleanup()
{
    TestDatabase::closeDefault();
    m_dir.reset();
}

void TestDatabaseSnapshot::backupIsACheckedCopy()
{
    QVERIFY(insertScans(500));
    const QString target = path(QStringLiteral("copy.db3"));
    QString error;
    QVERIFY2(
        DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error), qPrintable(error));
    QCOMPARE(DatabaseBackup::checkFile(target, TestDatabase::key()), FileCheck::Ok);
    QCOMPARE(countIn(target, QStringLiteral("ParametersData")), 500);
    QVERIFY(!DatabaseBackup::backupRunning());

    // A second backup under the same name (the same minute) fails and leaves the first alone.
    const QByteArray first = digest(target);
    QVERIFY(!DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error));
    QCOMPARE(digest(target), first);

    // Without an open database there is nothing to copy.
    TestDatabase::closeDefault();
    QVERIFY(
        !DatabaseBackup::backupOpenDatabase(path(QStringLiteral("none.db3")), TestDatabase::key()));
    QVERIFY(!QFile::exists(path(QStringLiteral("none.db3"))));
}

// Scans stored on the GUI's connection while the copy runs wait for it or come before it: the
// copy is the database at one moment, whole and checked, and no scan is lost.
void TestDatabaseSnapshot::backupWhileTheRunWrites()
{
    // The copy runs on a worker with a connection of its own: the library must be serialized.
    QCOMPARE(sqlite3_threadsafe(), 1);
    QVERIFY(insertScans(20000));
    int written = 0;
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, [&written] {
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into ParametersData values ('P2', ?, 'x')"));
        q.addBindValue(QString::number(written));
        if (q.exec())
            ++written;
    });
    writer.start(20);
    const QString target = path(QStringLiteral("live.db3"));
    QString error;
    QVERIFY2(
        DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error), qPrintable(error));
    writer.stop();
    QCOMPARE(DatabaseBackup::checkFile(target, TestDatabase::key()), FileCheck::Ok);
    QVERIFY(written > 0);
    // The copy is the database at one moment: every earlier scan, the later ones not at all
    // (those stored while the copy was being checked).
    const int copied = countIn(target, QStringLiteral("ParametersData")) - 20000;
    QVERIFY2(copied >= 0 && copied <= written, qPrintable(QString::number(copied)));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("copy"));
        db.setDatabaseName(target);
        db.setPassword(TestDatabase::key());
        QVERIFY(db.open());
        QSqlQuery q(QStringLiteral("select count(*), ifnull(max(cast(Time as integer)), -1) from "
                                   "ParametersData where Name = 'P2'"),
            db);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), copied);
        QCOMPARE(q.value(1).toInt(), copied - 1);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
}

void TestDatabaseSnapshot::checkFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<FileCheck>("expected");
    QTest::newRow("good") << "good" << FileCheck::Ok;
    QTest::newRow("another key") << "other key" << FileCheck::Unreadable;
    QTest::newRow("plain SQLite file") << "plain" << FileCheck::Unreadable;
    QTest::newRow("no AppName") << "no appname" << FileCheck::Unreadable;
    QTest::newRow("another AppName") << "other appname" << FileCheck::OtherApplication;
    QTest::newRow("truncated copy") << "truncated" << FileCheck::Unreadable;
    QTest::newRow("missing") << "missing" << FileCheck::Unreadable;
    QTest::newRow("damaged page") << "damaged" << FileCheck::Damaged;
}

void TestDatabaseSnapshot::checkFile()
{
    QFETCH(QString, kind);
    QFETCH(FileCheck, expected);
    const QString file = path(QStringLiteral("chosen.db3"));
    if (kind == QLatin1String("other key")) {
        QVERIFY(execOn(file, QStringLiteral("000000"),
            { QStringLiteral("create table SystemSet(Name TEXT, Data TEXT)"),
                QStringLiteral("insert into SystemSet values ('AppName','RM-740KD')") },
            true));
    } else if (kind == QLatin1String("plain")) {
        QVERIFY(execOn(file, QString(),
            { QStringLiteral("create table SystemSet(Name TEXT, Data TEXT)"),
                QStringLiteral("insert into SystemSet values ('AppName','RM-740KD')") },
            true));
    } else if (kind == QLatin1String("damaged")) {
        QVERIFY(makeDamaged(file));
    } else if (kind != QLatin1String("missing")) {
        QVERIFY(TestDatabase::createSupplied(file));
        if (kind == QLatin1String("no appname"))
            QVERIFY(execOn(file, TestDatabase::key(),
                { QStringLiteral("delete from SystemSet where Name = 'AppName'") }, false));
        if (kind == QLatin1String("other appname"))
            QVERIFY(execOn(file, TestDatabase::key(),
                { QStringLiteral("update SystemSet set Data = 'RM-740' where Name = 'AppName'") },
                false));
        if (kind == QLatin1String("truncated")) {
            QFile f(file);
            QVERIFY(f.resize(f.size() - 4 * 1024));
        }
    }
    QCOMPARE(DatabaseBackup::checkFile(file, TestDatabase::key()), expected);
}

// A backup falling due while a restore replaces the working file does not start on the
// half-written file: the restore holds the backups' turn until it has ended.
void TestDatabaseSnapshot::noBackupWhileARestoreReplaces()
{
    TestDatabase::closeDefault();
    const QString current = path(QStringLiteral("RM-740KD.db3"));
    const QString chosen = path(QStringLiteral("backup.db3"));
    QVERIFY(TestDatabase::createSupplied(chosen));
    bool sawRestore = false;
    QString backupError;
    bool backedUp = true;
    auto copy = [&](const QString &from, const QString &to) {
        sawRestore = DatabaseBackup::backupRunning();
        backedUp = DatabaseBackup::backupFile(
            current, path(QStringLiteral("during.db3")), TestDatabase::key(), &backupError);
        return DatabaseBackup::copyFile(from, to);
    };
    QString error;
    QVERIFY2(DatabaseBackup::replaceDatabase(chosen, current, path(QStringLiteral("safety.db3")),
                 TestDatabase::key(), &error, copy),
        qPrintable(error));
    QVERIFY(sawRestore);
    QVERIFY(!backedUp);
    QVERIFY(!QFile::exists(path(QStringLiteral("during.db3"))));
    // Its turn is given back: a backup after the restore runs.
    QVERIFY(!DatabaseBackup::backupRunning());
    QVERIFY2(DatabaseBackup::backupFile(
                 current, path(QStringLiteral("after.db3")), TestDatabase::key(), &backupError),
        qPrintable(backupError));
}

void TestDatabaseSnapshot::replaceDatabase()
{
    TestDatabase::closeDefault();
    const QString current = path(QStringLiteral("RM-740KD.db3"));
    const QString chosen = path(QStringLiteral("backup.db3"));
    const QString safety = path(QStringLiteral("safety.db3"));
    QVERIFY(TestDatabase::createSupplied(chosen));
    QVERIFY(execOn(chosen, TestDatabase::key(),
        { QStringLiteral(
            "insert into AuditLog values ('2024-01-01 00:00:00','A','t','restored')") },
        false));
    const QByteArray before = digest(current);
    QString error;
    QVERIFY2(DatabaseBackup::replaceDatabase(chosen, current, safety, TestDatabase::key(), &error),
        qPrintable(error));
    QCOMPARE(digest(current), digest(chosen));
    QCOMPARE(digest(safety), before);
    QCOMPARE(DatabaseBackup::checkFile(safety, TestDatabase::key()), FileCheck::Ok);
    QCOMPARE(countIn(current, QStringLiteral("AuditLog")), 1);
    QVERIFY(!QFile::exists(current + QStringLiteral(".restore")));
    // The safety copy is never overwritten by a later restore.
    QVERIFY(!DatabaseBackup::replaceDatabase(chosen, current, safety, TestDatabase::key(), &error));
}

void TestDatabaseSnapshot::replaceRefusesABadFile()
{
    TestDatabase::closeDefault();
    const QString current = path(QStringLiteral("RM-740KD.db3"));
    const QString chosen = path(QStringLiteral("other.db3"));
    QVERIFY(TestDatabase::createSupplied(chosen));
    QVERIFY(execOn(chosen, TestDatabase::key(),
        { QStringLiteral("update SystemSet set Data = 'X' where Name = 'AppName'") }, false));
    const QByteArray before = digest(current);
    QVERIFY(!DatabaseBackup::replaceDatabase(
        chosen, current, path(QStringLiteral("safety.db3")), TestDatabase::key()));
    QCOMPARE(digest(current), before);
    QVERIFY(!QFile::exists(current + QStringLiteral(".restore")));
}

void TestDatabaseSnapshot::failedCopyLeavesTheWorkingFile_data()
{
    QTest::addColumn<int>("failingCopy");
    QTest::newRow("safety copy fails") << 1;
    QTest::newRow("copy of the chosen file fails") << 2;
}

void TestDatabaseSnapshot::failedCopyLeavesTheWorkingFile()
{
    QFETCH(int, failingCopy);
    TestDatabase::closeDefault();
    const QString current = path(QStringLiteral("RM-740KD.db3"));
    const QString chosen = path(QStringLiteral("backup.db3"));
    QVERIFY(TestDatabase::createSupplied(chosen));
    const QByteArray before = digest(current);
    int copies = 0;
    // The failing copy writes half a file first, as a full disk would.
    auto copy = [&copies, failingCopy](const QString &from, const QString &to) {
        if (++copies != failingCopy)
            return DatabaseBackup::copyFile(from, to);
        return DatabaseFiles::copyHalf(from, to);
    };
    QVERIFY(!DatabaseBackup::replaceDatabase(
        chosen, current, path(QStringLiteral("safety.db3")), TestDatabase::key(), nullptr, copy));
    QCOMPARE(digest(current), before);
    QVERIFY(!QFile::exists(current + QStringLiteral(".restore")));
    // A safety copy cut short is no undo copy: nothing under its name, no temporary beside it.
    QStringList expected = { QStringLiteral("RM-740KD.db3"), QStringLiteral("backup.db3") };
    if (failingCopy == 2)
        expected << QStringLiteral("safety.db3"); // whole, of the unchanged file
    expected.sort();
    QCOMPARE(filesIn(m_dir->path()), expected);
    if (failingCopy == 2)
        QCOMPARE(digest(path(QStringLiteral("safety.db3"))), before);
    QCOMPARE(DatabaseBackup::checkFile(current, TestDatabase::key()), FileCheck::Ok);
}

void TestDatabaseSnapshot::backupThatFailsLeavesNoFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("the copy does not check") << "check fails"
                                             << "checking the copy";
    QTest::newRow("a page of the copy is damaged") << "damaged copy"
                                                   << "integrity";
}

// A copy that does not check is removed: nothing under the backup's name, no temporary file, and
// the error says which step failed.
void TestDatabaseSnapshot::backupThatFailsLeavesNoFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, errorPart);
    QVERIFY(insertScans(2000));
    const QString folder = path(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
    QString checked;
    auto check = [&](const QString &file, const QString &key) {
        checked = file;
        if (fault == QLatin1String("check fails"))
            return FileCheck::Damaged;
        // The copy is whole; a page of it goes bad before the real check reads it.
        if (!CorruptPage::flip(file, CorruptPage::pageCount(file) - 2))
            return FileCheck::Ok;
        return DatabaseBackup::checkFile(file, key);
    };
    QString error;
    QVERIFY(!DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error, check));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    // The check saw a temporary file beside the target, never the target itself.
    QCOMPARE(QFileInfo(checked).absolutePath(), QFileInfo(target).absolutePath());
    QVERIFY(checked != target);
    QCOMPARE(filesIn(folder), QStringList());
    QVERIFY(!DatabaseBackup::backupRunning());
    // The next backup under the same name succeeds.
    QVERIFY2(
        DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error), qPrintable(error));
    QCOMPARE(filesIn(folder), QStringList { QFileInfo(target).fileName() });
}

void TestDatabaseSnapshot::backupIntoAFullFileSystem()
{
    QVERIFY(insertScans(2000));
    const QString folder = path(QStringLiteral("small"));
    SmallDisk tmpfs(folder, 128);
    if (!tmpfs.mounted())
        QSKIP("a small tmpfs cannot be mounted here (needs root)");
    QVERIFY(QFileInfo(path(QStringLiteral("RM-740KD.db3"))).size() > 2 * 128 * 1024);
    const QString target = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
    QString error;
    QVERIFY(!DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error));
    // The backup folder is another disk: it fills up after the copy under the lock. The error
    // names that folder, its disk and the room a copy needs, not the working disk.
    DatabaseBackup::NoRoom noRoom;
    QVERIFY2(DatabaseBackup::parseNoRoom(error, &noRoom), qPrintable(error));
    QCOMPARE(noRoom.folder, folder);
    QCOMPARE(noRoom.disk, folder);
    QVERIFY2(noRoom.neededMegabytes.toDouble() * 1024 * 1024
            >= QFileInfo(path(QStringLiteral("RM-740KD.db3"))).size(),
        qPrintable(error));
    QVERIFY2(noRoom.freeMegabytes.toDouble() < 0.2, qPrintable(error));
    QCOMPARE(filesIn(folder), QStringList());
    QCOMPARE(temporariesIn(m_dir->path()), QStringList());
    // The working database goes on as before.
    QVERIFY(insertScans(10));
}

// Another program takes room on the backup disk once the backup has begun: the room the message
// tells is the room there is once the backup's copy is gone, not the room the disk had before.
void TestDatabaseSnapshot::backupDiskFilledByAnotherWriter()
{
    QVERIFY(insertScans(10000));
    const QString folder = path(QStringLiteral("small"));
    SmallDisk tmpfs(folder, 2048);
    if (!tmpfs.mounted())
        QSKIP("a small tmpfs cannot be mounted here (needs root)");
    QVERIFY(QFileInfo(path(QStringLiteral("RM-740KD.db3"))).size() > 2 * 1024 * 1024);
    // The other program starts when the backup's copy under the lock appears beside the working
    // file, and takes three quarters of the backup disk at once.
    const int events = ::inotify_init1(IN_CLOEXEC);
    QVERIFY(events >= 0);
    QVERIFY(
        ::inotify_add_watch(events, QFile::encodeName(m_dir->path()).constData(), IN_CREATE) >= 0);
    std::atomic<bool> before { false };
    std::thread other([&] {
        bool begun = false;
        alignas(struct inotify_event) char buffer[4096];
        while (!begun) {
            struct pollfd wait = { events, POLLIN, 0 };
            if (::poll(&wait, 1, 120000) != 1)
                return;
            const ssize_t n = ::read(events, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
                if (event->len > 0 && QByteArray(event->name).endsWith(".partial"))
                    begun = true;
                at += ssize_t(sizeof(struct inotify_event)) + event->len;
            }
        }
        const QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("other")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray bytes(1536 * 1024, 'x');
        const bool written = fd >= 0
            && ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
        ::close(fd);
        // Whether it had its room before the backup began to write on that disk.
        before = written && temporariesIn(folder).isEmpty();
    });
    const QString target = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
    QString error;
    const bool backedUp = DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error);
    other.join();
    ::close(events);
    QVERIFY(!backedUp);
    if (!before)
        QSKIP("the other program began after the backup wrote on the busy machine");
    DatabaseBackup::NoRoom noRoom;
    QVERIFY2(DatabaseBackup::parseNoRoom(error, &noRoom), qPrintable(error));
    struct statvfs st;
    QCOMPARE(::statvfs(QFile::encodeName(folder).constData(), &st), 0);
    const double free = double(st.f_bavail) * double(st.f_frsize) / (1 << 20);
    QVERIFY2(noRoom.freeMegabytes.toDouble() <= 0.6, qPrintable(error));
    QVERIFY2(qAbs(noRoom.freeMegabytes.toDouble() - free) <= 0.1, qPrintable(error));
    QCOMPARE(filesIn(folder), QStringList { QStringLiteral("other") });
    QCOMPARE(temporariesIn(m_dir->path()), QStringList());
}

// A copy onto a device that takes no byte, and into a file system that fills up half-way, fails.
void TestDatabaseSnapshot::copyFileToAFullDevice()
{
    QVERIFY(insertScans(2000));
    TestDatabase::closeDefault();
    const QString working = path(QStringLiteral("RM-740KD.db3"));
    QVERIFY(QFileInfo::exists(QStringLiteral("/dev/full")));
    QVERIFY(!DatabaseBackup::copyFile(working, QStringLiteral("/dev/full")));
    // A file smaller than Qt's write buffer fails at the flush, not at the write.
    const QString small = path(QStringLiteral("small.txt"));
    {
        QFile f(small);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a few bytes");
    }
    QVERIFY(!DatabaseBackup::copyFile(small, QStringLiteral("/dev/full")));
    // A device that takes the bytes and the flush but refuses the fsync: not durable, so false.
    QVERIFY(!DatabaseBackup::copyFile(small, QStringLiteral("/dev/null")));
    QVERIFY(!DatabaseBackup::copyFile(path(QStringLiteral("missing.db3")), path("x.db3")));

    const QString folder = path(QStringLiteral("small"));
    SmallDisk tmpfs(folder, 128);
    if (!tmpfs.mounted())
        QSKIP("a small tmpfs cannot be mounted here (needs root)");
    QVERIFY(QFileInfo(working).size() > 128 * 1024);
    QVERIFY(DatabaseBackup::copyFile(small, QDir(folder).filePath(QStringLiteral("fits.txt"))));
    QVERIFY(!DatabaseBackup::copyFile(working, QDir(folder).filePath(QStringLiteral("copy.db3"))));
}

void TestDatabaseSnapshot::restoreRefusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("damaged page in the chosen file") << "damaged";
    QTest::newRow("the working file itself") << "itself";
    QTest::newRow("the working file by another path") << "itself by link";
    QTest::newRow("a file already under the safety copy's name") << "safety taken";
    QTest::newRow("the chosen file is missing") << "missing";
}

// A refused restore changes no file: the working database, the chosen one and anything under the
// safety copy's name are as they were, and no temporary file is left.
void TestDatabaseSnapshot::restoreRefusals()
{
    QFETCH(QString, kind);
    TestDatabase::closeDefault();
    const QString current = path(QStringLiteral("RM-740KD.db3"));
    const QString safety = path(QStringLiteral("safety.db3"));
    QString chosen = path(QStringLiteral("chosen.db3"));
    if (kind == QLatin1String("damaged")) {
        QVERIFY(makeDamaged(chosen));
        QCOMPARE(DatabaseBackup::checkFile(chosen, TestDatabase::key()), FileCheck::Damaged);
    } else if (kind == QLatin1String("itself")) {
        chosen = current;
    } else if (kind == QLatin1String("itself by link")) {
        QVERIFY(QFile::link(current, chosen));
    } else if (kind == QLatin1String("missing")) {
        chosen = path(QStringLiteral("gone.db3"));
    } else {
        QVERIFY(TestDatabase::createSupplied(chosen));
        QFile other(safety);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("someone else's file");
    }
    const QStringList before = filesIn(m_dir->path());
    const QByteArray working = digest(current);
    const QByteArray safetyBytes = digest(safety);
    QString error;
    int copies = 0;
    auto copy = [&copies](const QString &from, const QString &to) {
        ++copies;
        return DatabaseBackup::copyFile(from, to);
    };
    QVERIFY(!DatabaseBackup::replaceDatabase(
        chosen, current, safety, TestDatabase::key(), &error, copy));
    QVERIFY(!error.isEmpty());
    if (kind == QLatin1String("missing")) {
        // Refused before any copy: no safety copy of a restore that cannot happen.
        QVERIFY2(error.contains(QStringLiteral("is missing")), qPrintable(error));
        QCOMPARE(copies, 0);
    }
    QCOMPARE(digest(current), working);
    if (kind == QLatin1String("safety taken"))
        QCOMPARE(digest(safety), safetyBytes);
    QStringList after = filesIn(m_dir->path());
    after.removeAll(QStringLiteral("safety.db3")); // a safety copy of the unchanged file may stay
    QStringList expected = before;
    expected.removeAll(QStringLiteral("safety.db3"));
    QCOMPARE(after, expected);
    if (kind != QLatin1String("safety taken") && kind != QLatin1String("damaged"))
        QVERIFY(!QFile::exists(safety));
}

void TestDatabaseSnapshot::failedRenameKeepsTheWorkingFile()
{
    TestDatabase::closeDefault();
    const QString current = path(QStringLiteral("RM-740KD.db3"));
    const QString chosen = path(QStringLiteral("backup.db3"));
    QVERIFY(TestDatabase::createSupplied(chosen));
    QVERIFY(execOn(chosen, TestDatabase::key(),
        { QStringLiteral("insert into AuditLog values ('2024-01-01 00:00:00','A','t','x')") },
        false));
    const QByteArray before = digest(current);
    QString renamedFrom;
    auto failingRename = [&renamedFrom](const QString &from, const QString &) {
        renamedFrom = from;
        return false;
    };
    QString error;
    QVERIFY(!DatabaseBackup::replaceDatabase(chosen, current, path(QStringLiteral("safety.db3")),
        TestDatabase::key(), &error, DatabaseBackup::CopyFunction(), failingRename));
    QVERIFY2(error.contains(QStringLiteral("replaced")), qPrintable(error));
    QVERIFY(!renamedFrom.isEmpty());
    QVERIFY(!QFile::exists(renamedFrom));
    QCOMPARE(digest(current), before);
    QCOMPARE(DatabaseBackup::checkFile(current, TestDatabase::key()), FileCheck::Ok);
    QCOMPARE(filesIn(m_dir->path()), (QStringList { "RM-740KD.db3", "backup.db3", "safety.db3" }));
}

// The run's store thread commits on its own connection every 50 ms while a database whose copy
// takes longer than that is backed up: the backup ends (whole, checked) while the writer still
// runs, and the writer loses no commit.
void TestDatabaseSnapshot::backupWhileAnotherConnectionCommits()
{
    QVERIFY(QSqlQuery().exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40000) "
        "insert into ParametersData select 'K', i, hex(randomblob(500)) from n")));
    const QString working = path(QStringLiteral("RM-740KD.db3"));
    QVERIFY(QFileInfo(working).size() > 40 * 1024 * 1024);
    const QString target = path(QStringLiteral("live.db3"));
    Writer writer(working);
    QTRY_VERIFY(writer.commits() >= 3);
    const int before = writer.commits();
    QElapsedTimer clock;
    clock.start();
    QString error;
    QVERIFY2(
        DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error), qPrintable(error));
    const qint64 took = clock.elapsed();
    const int atEnd = writer.commits();
    QVERIFY(!writer.ended());
    // The writer goes on after the copy, its waiting commits first.
    QTRY_VERIFY(writer.commits() >= atEnd + 3);
    writer.stop();
    QCOMPARE(writer.failures(), 0);
    qInfo("backup of %lld MB with a commit every 50 ms: %lld ms, %d commits meanwhile",
        QFileInfo(working).size() >> 20, took, atEnd - before);
    QCOMPARE(DatabaseBackup::checkFile(target, TestDatabase::key()), FileCheck::Ok);
    const int copied = countIn(target, QStringLiteral("ParametersData")) - 40000;
    QVERIFY2(copied >= before && copied <= atEnd, qPrintable(QString::number(copied)));
    QVERIFY(!DatabaseBackup::backupRunning());
}

// A file another connection keeps locked: the backup gives up after its time limit with the
// reason, leaves nothing behind, and the next one succeeds.
void TestDatabaseSnapshot::backupGivesUpOnALockedFile()
{
    QVERIFY(insertScans(200));
    const QString working = path(QStringLiteral("RM-740KD.db3"));
    const QString folder = path(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
    const QString holder = QStringLiteral("holder");
    {
        QSqlDatabase other
            = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), holder);
        other.setDatabaseName(working);
        other.setPassword(TestDatabase::key());
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    QString error;
    QVERIFY(!DatabaseBackup::backupFile(
        working, target, TestDatabase::key(), &error, DatabaseBackup::CheckFunction(), 1000));
    QVERIFY2(error.contains(QStringLiteral("locked")), qPrintable(error));
    QCOMPARE(filesIn(folder), QStringList());
    QVERIFY(!DatabaseBackup::backupRunning());
    QVERIFY(QSqlQuery(QSqlDatabase::database(holder)).exec(QStringLiteral("ROLLBACK")));
    QSqlDatabase::database(holder).close();
    QSqlDatabase::removeDatabase(holder);
    QVERIFY2(DatabaseBackup::backupFile(working, target, TestDatabase::key(), &error),
        qPrintable(error));
    QCOMPARE(DatabaseBackup::checkFile(target, TestDatabase::key()), FileCheck::Ok);
}

// A file that appears under the backup's name while the copy is checked is not replaced: the
// backup fails at its naming, that file keeps its bytes and no temporary is left.
void TestDatabaseSnapshot::namingTheBackupOverAFileThatAppeared()
{
    QVERIFY(insertScans(200));
    const QString folder = path(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    const QString name = QStringLiteral("2024_03_05_14_20_RM-740KD.db3");
    const QString target = QDir(folder).filePath(name);
    auto check = [&target](const QString &file, const QString &key) {
        writeFile(target, "appeared meanwhile");
        return DatabaseBackup::checkFile(file, key);
    };
    QString error;
    QVERIFY(!DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error, check));
    QVERIFY2(error.startsWith(QStringLiteral("naming the backup: ")), qPrintable(error));
    QCOMPARE(readFile(target), QByteArray("appeared meanwhile"));
    QCOMPARE(filesIn(folder), QStringList { name });
    QVERIFY(!DatabaseBackup::backupRunning());
}

void TestDatabaseSnapshot::temporaryNamesAlreadyTaken_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("backup") << "backup";
    QTest::newRow("restore") << "restore";
}

// Files already under the temporary names a backup or restore would use are someone else's: the
// work takes other names, succeeds, and those files keep their bytes.
void TestDatabaseSnapshot::temporaryNamesAlreadyTaken()
{
    QFETCH(QString, work);
    const QByteArray bytes("someone else's file");
    QString error;
    QStringList taken;
    if (work == QLatin1String("backup")) {
        QVERIFY(insertScans(200));
        const QString folder = path(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(folder));
        const QString target
            = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
        taken << QDir(folder).filePath(QStringLiteral(".2024_03_05_14_20_RM-740KD.db3.partial"));
        QVERIFY(writeFile(taken.first(), bytes));
        QVERIFY2(DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error),
            qPrintable(error));
        QCOMPARE(DatabaseBackup::checkFile(target, TestDatabase::key()), FileCheck::Ok);
        QCOMPARE(filesIn(folder).size(), 2);
    } else {
        TestDatabase::closeDefault();
        const QString current = path(QStringLiteral("RM-740KD.db3"));
        const QString chosen = path(QStringLiteral("chosen.db3"));
        const QString safety = path(QStringLiteral("safety.db3"));
        QVERIFY(TestDatabase::createSupplied(chosen));
        const QByteArray before = digest(current);
        taken << current + QStringLiteral(".restore")
              << path(QStringLiteral(".safety.db3.partial"));
        for (const QString &file : taken)
            QVERIFY(writeFile(file, bytes));
        QVERIFY2(
            DatabaseBackup::replaceDatabase(chosen, current, safety, TestDatabase::key(), &error),
            qPrintable(error));
        QCOMPARE(digest(current), digest(chosen));
        QCOMPARE(digest(safety), before);
        QCOMPARE(filesIn(m_dir->path()).size(), 5);
    }
    for (const QString &file : taken)
        QCOMPARE(readFile(file), bytes);
}

void TestDatabaseSnapshot::removeLeftoversKeepsFinishedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("removed");
    const bool free = false;
    // Temporaries of this program whose writer is gone.
    QTest::newRow("dead backup temporary")
        << ".2024_03_05_14_20_RM-740KD.db3.0123456789abcdef.partial" << free << true;
    QTest::newRow("dead safety copy temporary")
        << ".2024_03_05_14_20_33_before_restore_RM-740KD.db3.fedcba9876543210.partial" << free
        << true;
    QTest::newRow("dead restore temporary")
        << ".RM-740KD.db3.00112233aabbccdd.partial" << free << true;
    // One another program writes now (a shared backup folder, a second program).
    QTest::newRow("held backup temporary")
        << ".2024_03_05_14_20_RM-740KD.db3.0123456789abcdef.partial" << true << false;
    QTest::newRow("held restore temporary")
        << ".RM-740KD.db3.00112233aabbccdd.partial" << true << false;
    // Names a user or an older program may have chosen: never ours.
    for (const char *name :
        { "RM-740KD.db3.restore", "RM-740KD.db3.restore-journal", ".old_RM-740KD.db3.partial",
            ".my_RM-740KD.db3.partial", ".2024_03_05_14_20_RM-740KD.db3.partial",
            ".2024_03_05_14_20_RM-740KD.db3.partial-0a1b2c3d", "RM-740KD.db3.restore-0a1b2c3d",
            ".RM-740KD.db3.0123456789ABCDEF.partial", ".RM-740KD.db3.0123456789abcdef.partial.txt",
            ".notes.db3.0123456789abcdef.partial", "2024_03_05_14_20_RM-740KD.db3",
            "2024_03_05_14_20_33_before_restore_RM-740KD.db3", "RM-740KD.db3", "other.db3.restore",
            ".other.partial" })
        QTest::newRow(name) << QString::fromLatin1(name) << false << false;
}

// What a killed backup or restore left goes at the next start; a temporary another program still
// writes, finished backups, safety copies, the working file and users' files stay.
void TestDatabaseSnapshot::removeLeftoversKeepsFinishedFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, held);
    QFETCH(bool, removed);
    const QString folder = path(QStringLiteral("left"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(name);
    QVERIFY(writeFile(file, "x"));
    std::unique_ptr<HeldFile> holder;
    if (held) {
        holder.reset(new HeldFile(file));
        QVERIFY(holder->held());
    }
    const QStringList gone = DatabaseBackup::removeLeftovers(folder);
    QCOMPARE(gone, removed ? QStringList { name } : QStringList());
    QCOMPARE(QFile::exists(file), !removed);

    // A link under a temporary's name is not followed: its target stays.
    const QString target = path(QStringLiteral("target.db3"));
    QVERIFY(writeFile(target, "keep"));
    const QString link
        = QDir(folder).filePath(QStringLiteral(".RM-740KD.db3.aaaaaaaaaaaaaaaa.partial"));
    QVERIFY(QFile::link(target, link));
    QVERIFY(DatabaseBackup::removeLeftovers(folder).isEmpty());
    QCOMPARE(readFile(target), QByteArray("keep"));
}

// A writer of another program moves an amount between a row early in the file and a row ~40 MB
// later, in one transaction every few milliseconds, while the backup copies: the copy holds the
// sum as every committed state does.
void TestDatabaseSnapshot::backupIsOfOneMoment()
{
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("insert into SystemSet values ('A', '1000')")));
    QVERIFY(q.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40000) "
        "insert into ParametersData select 'K', i, hex(randomblob(500)) from n")));
    QVERIFY(q.exec(QStringLiteral("insert into ParametersData values ('B', '0', '0')")));
    const QString working = path(QStringLiteral("RM-740KD.db3"));
    QVERIFY(QFileInfo(working).size() > 40 * 1024 * 1024);
    std::atomic<bool> stop { false };
    std::atomic<int> moves { 0 };
    std::thread mover([&] {
        const QString name = QStringLiteral("mover");
        {
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), name);
            db.setDatabaseName(working);
            db.setPassword(TestDatabase::key());
            if (db.open()) {
                // Raw statements on a connection of its own: a program the backup cannot ask to
                // wait, only its lock holds it back.
                sqlite3 *h = static_cast<sqlite3 *>(db.driver()->handle().value<void *>());
                while (!stop) {
                    if (sqlite3_exec(h,
                            "BEGIN IMMEDIATE; update SystemSet set Data = Data - 1 where Name = "
                            "'A'; update ParametersData set Data = Data + 1 where Name = 'B'; "
                            "COMMIT",
                            nullptr, nullptr, nullptr)
                        == SQLITE_OK)
                        ++moves;
                    else
                        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
                    std::this_thread::sleep_for(std::chrono::milliseconds(3));
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    QTRY_VERIFY(moves >= 5);
    const QString target = path(QStringLiteral("moment.db3"));
    QString error;
    const bool made = DatabaseBackup::backupFile(working, target, TestDatabase::key(), &error);
    const int during = moves;
    QTRY_VERIFY(moves > during + 3);
    stop = true;
    mover.join();
    QVERIFY2(made, qPrintable(error));
    int a = -1;
    int b = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("copy"));
        db.setDatabaseName(target);
        db.setPassword(TestDatabase::key());
        QVERIFY(db.open());
        QSqlQuery r(db);
        QVERIFY(r.exec(QStringLiteral("select Data from SystemSet where Name = 'A'")) && r.next());
        a = r.value(0).toInt();
        QVERIFY(
            r.exec(QStringLiteral("select Data from ParametersData where Name = 'B'")) && r.next());
        b = r.value(0).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    QCOMPARE(a + b, 1000);
    qInfo("%d moves before the copy, %d in all", b, int(moves));
}

// Another connection holds the file exclusively for 7 s when the backup opens it: with a limit of
// 20 s the backup waits it out and succeeds.
void TestDatabaseSnapshot::backupWaitsOutAFileHeldForSevenSeconds()
{
    QVERIFY(insertScans(200));
    const QString working = path(QStringLiteral("RM-740KD.db3"));
    const QString target = path(QStringLiteral("held.db3"));
    std::atomic<bool> holding { false };
    std::thread holder([&] {
        const QString name = QStringLiteral("holder");
        {
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), name);
            db.setDatabaseName(working);
            db.setPassword(TestDatabase::key());
            if (db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
                holding = true;
                std::this_thread::sleep_for(std::chrono::seconds(7));
                QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            }
            holding = true;
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    QTRY_VERIFY(holding);
    QString error;
    const bool made = DatabaseBackup::backupFile(
        working, target, TestDatabase::key(), &error, DatabaseBackup::CheckFunction(), 20000);
    holder.join();
    QVERIFY2(made, qPrintable(error));
    QCOMPARE(DatabaseBackup::checkFile(target, TestDatabase::key()), FileCheck::Ok);
}

void TestDatabaseSnapshot::backupThatIsNotFlushedOrCancelledLeavesNoFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("otherDisk");
    QTest::addColumn<QString>("reason");
    QTest::newRow("flush fails") << "sync" << false << "flushing the copy to the disk: ";
    QTest::newRow("flush fails, other disk") << "sync" << true << "flushing the copy to the disk: ";
    QTest::newRow("cancelled while flushing") << "cancel" << false << "cancelled";
    QTest::newRow("cancelled, other disk") << "cancel" << true << "cancelled";
}

// A copy that does not reach the disk is no backup, and one cancelled (the program closes) leaves
// nothing under a backup's name; neither leaves a temporary in either folder.
void TestDatabaseSnapshot::backupThatIsNotFlushedOrCancelledLeavesNoFile()
{
    QFETCH(QString, fault);
    QFETCH(bool, otherDisk);
    QFETCH(QString, reason);
    QVERIFY(insertScans(200));
    const QString working = path(QStringLiteral("RM-740KD.db3"));
    QTemporaryDir shm(QStringLiteral("/dev/shm/mervo-backup-XXXXXX"));
    QString folder = path(QStringLiteral("backups"));
    if (otherDisk) {
        folder = otherDiskFolder(shm, m_dir->path());
        if (folder.isEmpty())
            QSKIP("no second file system");
    }
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
    std::atomic<bool> cancel { false };
    DatabaseBackup::BackupOptions options;
    options.cancel = &cancel;
    options.sync = [&](int fd) {
        if (fault == QLatin1String("cancel")) {
            cancel = true;
            return ::fsync(fd) == 0;
        }
        errno = EIO;
        return false;
    };
    QString error;
    QVERIFY(!DatabaseBackup::backupFile(working, target, TestDatabase::key(), &error, options));
    QVERIFY2(error.startsWith(reason), qPrintable(error));
    QCOMPARE(filesIn(folder), QStringList());
    QCOMPARE(temporariesIn(m_dir->path()), QStringList());
    QVERIFY(!DatabaseBackup::backupRunning());
}

// The copy function names the safety copy's file itself (someone made it meanwhile): the restore
// refuses, the working file is unchanged and the other file keeps its bytes.
void TestDatabaseSnapshot::restoreRefusedWhenTheSafetyCopysNameIsTaken()
{
    TestDatabase::closeDefault();
    const QString current = path(QStringLiteral("RM-740KD.db3"));
    const QString chosen = path(QStringLiteral("chosen.db3"));
    const QString safety = path(QStringLiteral("safety.db3"));
    QVERIFY(TestDatabase::createSupplied(chosen));
    QVERIFY(execOn(chosen, TestDatabase::key(),
        { QStringLiteral("insert into AuditLog values ('2024-01-01 00:00:00','A','t','x')") },
        false));
    const QByteArray before = digest(current);
    auto copy = [&](const QString &from, const QString &to) {
        if (from == current)
            writeFile(safety, "someone else's");
        return DatabaseBackup::copyFile(from, to);
    };
    QString error;
    QVERIFY(!DatabaseBackup::replaceDatabase(
        chosen, current, safety, TestDatabase::key(), &error, copy));
    QVERIFY2(error.startsWith(QStringLiteral("naming the safety copy: ")), qPrintable(error));
    QCOMPARE(digest(current), before);
    QCOMPARE(readFile(safety), QByteArray("someone else's"));
    QCOMPARE(filesIn(m_dir->path()), (QStringList { "RM-740KD.db3", "chosen.db3", "safety.db3" }));
}

void TestDatabaseSnapshot::copiesKeepTheWorkingFilesMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherDisk");
    QTest::newRow("0600") << 0600 << false;
    QTest::newRow("0600, other disk") << 0600 << true;
    QTest::newRow("0640") << 0640 << false;
    // Group-writable: a umask of 022 would strip the group's write from a copy made without the
    // explicit mode.
    QTest::newRow("0660") << 0660 << false;
    QTest::newRow("0660, other disk") << 0660 << true;
}

// Backups, safety copies and restored working files have the working file's mode, whatever the
// umask: the database is its owner's alone when the program made it so.
void TestDatabaseSnapshot::copiesKeepTheWorkingFilesMode()
{
    QFETCH(int, mode);
    QFETCH(bool, otherDisk);
    const mode_t oldMask = ::umask(022);
    const QString working = path(QStringLiteral("RM-740KD.db3"));
    QVERIFY(::chmod(QFile::encodeName(working).constData(), mode_t(mode)) == 0);
    QTemporaryDir shm(QStringLiteral("/dev/shm/mervo-backup-XXXXXX"));
    QString folder = path(QStringLiteral("backups"));
    if (otherDisk) {
        folder = otherDiskFolder(shm, m_dir->path());
        if (folder.isEmpty()) {
            ::umask(oldMask);
            QSKIP("no second file system");
        }
    }
    QVERIFY(QDir().mkpath(folder));
    const QString backup = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
    QString error;
    const bool made = DatabaseBackup::backupOpenDatabase(backup, TestDatabase::key(), &error);
    TestDatabase::closeDefault();
    const QString chosen = path(QStringLiteral("chosen.db3"));
    const QString safety = path(QStringLiteral("2024_03_05_14_21_00_before_restore_RM-740KD.db3"));
    const bool created = TestDatabase::createSupplied(chosen)
        && ::chmod(QFile::encodeName(chosen).constData(), 0644) == 0;
    const bool restored = created
        && DatabaseBackup::replaceDatabase(chosen, working, safety, TestDatabase::key(), &error);
    ::umask(oldMask);
    QVERIFY2(made && restored, qPrintable(error));
    QCOMPARE(int(modeOfFile(backup)), mode);
    QCOMPARE(int(modeOfFile(safety)), mode);
    QCOMPARE(int(modeOfFile(working)), mode);
}

// A program of its own holding the file's read lock with a hold announced for longer than the
// busy timeout: a writer of this process waits it out and commits, none gives up.
void TestDatabaseSnapshot::writersOutwaitAHoldLongerThanTheirTimeout()
{
    const QString working = path(QStringLiteral("RM-740KD.db3"));
    const QString reader = QStringLiteral("reader");
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), reader);
    db.setDatabaseName(working);
    db.setPassword(TestDatabase::key());
    QVERIFY(db.open());
    sqlite3 *h = static_cast<sqlite3 *>(db.driver()->handle().value<void *>());
    QCOMPARE(sqlite3_exec(h, "BEGIN; SELECT count(*) FROM AuditLog", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::shared_ptr<BackupHold::Hold> hold = BackupHold::Hold::now();
    std::atomic<int> raw { -1 };
    std::atomic<int> tool { -1 };
    // One writes raw statements (waits in the busy handler), the other through the program's
    // functions (waits before it takes a lock).
    std::thread rawWriter([&] {
        const QString name = QStringLiteral("raw");
        {
            QSqlDatabase w
                = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), name);
            w.setDatabaseName(working);
            w.setPassword(TestDatabase::key());
            raw = w.open()
                    && QSqlQuery(w).exec(QStringLiteral(
                        "insert into AuditLog values ('2024-01-01 00:00:00','W','t','raw')"))
                ? 1
                : 0;
            w.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    const ToolConnection::Settings settings = ToolConnection::defaultSettings();
    std::thread toolWriter([&] {
        ToolConnection connection(settings);
        Tool::saveAuditLog(QStringLiteral("W"), QStringLiteral("t"), QStringLiteral("tool"));
        tool = 1;
    });
    QTest::qWait(6000);
    const bool waited = raw == -1;
    hold.reset();
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    rawWriter.join();
    toolWriter.join();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(reader);
    QVERIFY(waited);
    QCOMPARE(int(raw), 1);
    QCOMPARE(countIn(working, QStringLiteral("AuditLog where Operator = 'W'")), 2);
}

// Rows the window writes while a backup holds the file are kept, in order and with their time,
// and written when the hold ends: the call returns at once and nothing is lost.
void TestDatabaseSnapshot::windowWritesAreKeptWhileHeld()
{
    const QString working = path(QStringLiteral("RM-740KD.db3"));
    QVERIFY(Tool::modifySystemSet(QStringLiteral("BackupTime"), QStringLiteral("before")));
    std::atomic<bool> watchdogFired { false };
    std::atomic<bool> released { false };
    {
        auto hold = BackupHold::Hold::now();
        // Were a call to wait for the hold, it would wait forever: the watchdog ends it and says
        // so.
        std::thread watchdog([&, hold] {
            for (int i = 0; i < 200 && !released; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!released) {
                watchdogFired = true;
                hold->end();
            }
        });
        Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("kept"), QStringLiteral("1"));
        QVERIFY(Tool::modifySystemSet(QStringLiteral("BackupTime"), QStringLiteral("during")));
        Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("kept"), QStringLiteral("2"));
        const bool stillHeld = !watchdogFired;
        released = true;
        watchdog.join();
        QVERIFY(stillHeld);
        QCOMPARE(BackupHold::keptCount(), 3);
        // Not yet in the file.
        QCOMPARE(countIn(working, QStringLiteral("AuditLog where Type = 'kept'")), 0);
        hold->end();
    }
    // Written by the event loop once the hold has ended.
    QTRY_COMPARE(BackupHold::keptCount(), 0);
    QList<Tool::Struct_AuditLog> rows;
    QVERIFY(Tool::queryAuditLogWhere(rows, QStringLiteral("Type = 'kept'"), {}));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).Details, QStringLiteral("1"));
    QCOMPARE(rows.at(1).Details, QStringLiteral("2"));
    QSqlQuery q(QStringLiteral("select Data from SystemSet where Name = 'BackupTime'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("during"));
}

namespace {

// Closes the default connection when it goes (before the disk it is on is unmounted).
struct DefaultClosed
{
    ~DefaultClosed() { TestDatabase::closeDefault(); }
};

qint64 freeBytes(const QString &folder)
{
    struct statvfs st;
    return ::statvfs(QFile::encodeName(folder).constData(), &st) == 0
        ? qint64(st.f_bavail) * qint64(st.f_frsize)
        : -1;
}

} // namespace

// A 42 MB database on a small working disk with 21 MB free, backed up to another disk while a
// second connection commits: there is no room for a copy beside the working file, so the copy
// under the lock goes straight into the backup folder; the backup is whole and checked, no commit
// fails, and the working disk is left as it was.
void TestDatabaseSnapshot::backupFromAWorkingDiskWithoutRoomForACopy()
{
    TestDatabase::closeDefault();
    const QString working = path(QStringLiteral("work"));
    SmallDisk tmpfs(working, 64 * 1024);
    if (!tmpfs.mounted())
        QSKIP("a small tmpfs cannot be mounted here (mount(8) needs root)");
    DefaultClosed closed;
    QVERIFY(TestDatabase::openDefault(working));
    QVERIFY(QSqlQuery().exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 40000) "
        "insert into ParametersData select 'K', i, hex(randomblob(500)) from n")));
    const QString database = QDir(working).filePath(QStringLiteral("RM-740KD.db3"));
    const qint64 size = QFileInfo(database).size();
    QVERIFY2(size > 40 * 1024 * 1024 && size < 48 * 1024 * 1024, qPrintable(QString::number(size)));
    // Whatever else is on the disk: 21 MB are left free.
    const qint64 ballast = freeBytes(working) - 21 * 1024 * 1024;
    if (ballast > 0)
        QVERIFY(writeFile(
            QDir(working).filePath(QStringLiteral("ballast")), QByteArray(int(ballast), '\0')));
    const qint64 freeBefore = freeBytes(working);
    QVERIFY2(freeBefore < size / 2 + 1024 * 1024, qPrintable(QString::number(freeBefore)));
    const QString folder = path(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));

    Writer writer(database);
    QTRY_VERIFY(writer.commits() >= 3);
    // The working disk's room is watched while the backup runs: a copy begun there and moved
    // once the disk is full would leave it as it was at the end, yet have filled it meanwhile.
    std::atomic<bool> sampling { true };
    std::atomic<qint64> leastFree { freeBefore };
    std::thread sampler([&] {
        while (sampling) {
            const qint64 now = freeBytes(working);
            if (now >= 0 && now < leastFree)
                leastFree = now;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    QString error;
    const bool made = DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error);
    sampling = false;
    sampler.join();
    QVERIFY2(made, qPrintable(error));
    QVERIFY2(leastFree > freeBefore - 4 * 1024 * 1024,
        qPrintable(QStringLiteral("%1 of %2 bytes free").arg(qint64(leastFree)).arg(freeBefore)));
    const int atEnd = writer.commits();
    QTRY_VERIFY(writer.commits() >= atEnd + 3);
    writer.stop();
    QCOMPARE(writer.failures(), 0);
    QCOMPARE(DatabaseBackup::checkFile(target, TestDatabase::key()), FileCheck::Ok);
    QVERIFY(countIn(target, QStringLiteral("ParametersData")) >= 40000);
    QCOMPARE(filesIn(folder), QStringList { QFileInfo(target).fileName() });
    QCOMPARE(temporariesIn(working), QStringList());
    // Only the writer's rows took room on the working disk.
    QVERIFY2(freeBytes(working) > freeBefore - 4 * 1024 * 1024,
        qPrintable(QString::number(freeBytes(working))));
    QVERIFY(insertScans(10));
}

// A working disk with room for a copy when the backup begins, filled by another writer before the
// copy under the lock is written there: the copy goes on straight into the backup folder, whole
// and checked, and leaves nothing on the working disk. The backup is held before its lock by a
// write of the program under way, until the disk has been filled.
void TestDatabaseSnapshot::workingDiskThatFillsDuringTheBackup()
{
    TestDatabase::closeDefault();
    const QString working = path(QStringLiteral("work"));
    SmallDisk tmpfs(working, 16 * 1024);
    if (!tmpfs.mounted())
        QSKIP("a small tmpfs cannot be mounted here (mount(8) needs root)");
    DefaultClosed closed;
    QVERIFY(TestDatabase::openDefault(working));
    QVERIFY(QSqlQuery().exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000) "
        "insert into ParametersData select 'K', i, hex(randomblob(500)) from n")));
    const QString database = QDir(working).filePath(QStringLiteral("RM-740KD.db3"));
    const qint64 size = QFileInfo(database).size();
    QVERIFY2(size > 3 * 1024 * 1024, qPrintable(QString::number(size)));
    // Room for a copy and its margin: the backup stages its copy beside the working file.
    QVERIFY2(freeBytes(working) > size + size / 50 + 2 * 1024 * 1024,
        qPrintable(QString::number(freeBytes(working))));
    const QString folder = path(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
    QTest::ignoreMessage(QtDebugMsg,
        QRegularExpression(QStringLiteral("^工作目录所在磁盘已满，备份改为直接写入备份目录")));

    auto underWay = std::make_unique<BackupHold::Write>();
    std::atomic<bool> done { false };
    bool made = false;
    QString error;
    std::thread backup([&] {
        made = DatabaseBackup::backupFile(database, target, TestDatabase::key(), &error);
        done = true;
    });
    // The staged copy's temporary is made before the backup waits for the write.
    QTRY_VERIFY_WITH_TIMEOUT(!temporariesIn(working).isEmpty() || done, 10000);
    QVERIFY(!done);
    const qint64 ballast = freeBytes(working) - size / 2;
    QVERIFY(ballast > 0);
    QVERIFY(writeFile(
        QDir(working).filePath(QStringLiteral("ballast")), QByteArray(int(ballast), '\0')));
    const qint64 freeBefore = freeBytes(working);
    underWay.reset();
    QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
    backup.join();

    QVERIFY2(made, qPrintable(error));
    QCOMPARE(DatabaseBackup::checkFile(target, TestDatabase::key()), FileCheck::Ok);
    QVERIFY(countIn(target, QStringLiteral("ParametersData")) >= 4000);
    QCOMPARE(filesIn(folder), QStringList { QFileInfo(target).fileName() });
    QCOMPARE(temporariesIn(working), QStringList());
    QVERIFY2(freeBytes(working) >= freeBefore, qPrintable(QString::number(freeBytes(working))));
    QVERIFY(insertScans(10));
}

// Closing the program during the integrity check of a large copy: the check stops within about a
// second of the cancel, and the backup leaves nothing behind.
void TestDatabaseSnapshot::cancelDuringTheCheckOfALargeCopy()
{
    QVERIFY(QSqlQuery().exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 38000) "
        "insert into ParametersData select 'K', i, zeroblob(8000) from n")));
    const QString working = path(QStringLiteral("RM-740KD.db3"));
    QVERIFY(QFileInfo(working).size() > 300 * 1024 * 1024);
    const QString folder = path(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
    std::atomic<bool> cancel { false };
    std::atomic<bool> checking { false };
    FileCheck checked = FileCheck::Ok;
    DatabaseBackup::BackupOptions options;
    options.cancel = &cancel;
    options.check = [&](const QString &file, const QString &key) {
        checking = true;
        checked = DatabaseBackup::checkFile(file, key, [&cancel] { return cancel.load(); });
        return checked;
    };
    auto steadyMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    std::atomic<long long> cancelledAt { 0 };
    std::thread closer([&] {
        while (!checking)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancelledAt = steadyMs();
        cancel = true;
    });
    QString error;
    const bool made
        = DatabaseBackup::backupFile(working, target, TestDatabase::key(), &error, options);
    const long long returnedAt = steadyMs();
    closer.join();
    const long long took = returnedAt - cancelledAt;
    qInfo("the backup ended %lld ms after the cancel", took);
    QVERIFY(!made);
    QCOMPARE(checked, FileCheck::Cancelled);
    QVERIFY2(error.contains(QStringLiteral("cancelled")), qPrintable(error));
    QVERIFY2(cancelledAt > 0 && took < 2000, qPrintable(QString::number(took)));
    QCOMPARE(filesIn(folder), QStringList());
    QCOMPARE(temporariesIn(m_dir->path()), QStringList());
    QVERIFY(!DatabaseBackup::backupRunning());
}

QTEST_GUILESS_MAIN(TestDatabaseSnapshot)
#include "tst_databasesnapshot.moc"
