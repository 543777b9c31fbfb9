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

#include "DatabaseBackup.h"
#include "DatabaseFiles.h"
#include "SqlCipherDriver.h"
#include "TestDatabase.h"
#include "support/CorruptPage.h"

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

// A small tmpfs at `folder` for the life of the object (mounting needs root: skipped without).
class SmallTmpfs
{
public:
    SmallTmpfs(const QString &folder, int kilobytes)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                        { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                            QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"),
                            folder })
            == 0;
    }
    ~SmallTmpfs()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), { m_folder });
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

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
    void replaceRefusesABadFile();
    void failedCopyLeavesTheWorkingFile_data();
    void failedCopyLeavesTheWorkingFile();
    void backupThatFailsLeavesNoFile_data();
    void backupThatFailsLeavesNoFile();
    void backupIntoAFullFileSystem();
    void copyFileToAFullDevice();
    void restoreRefusals_data();
    void restoreRefusals();
    void failedRenameKeepsTheWorkingFile();
    void backupWhileAnotherConnectionCommits();
    void backupGivesUpOnALockedFile();
    void namingTheBackupOverAFileThatAppeared();
    void temporaryNamesAlreadyTaken_data();
    void temporaryNamesAlreadyTaken();
    void removeLeftoversKeepsFinishedFiles();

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
    QTest::newRow("the copy does not check") << "check fails" << "checking the copy";
    QTest::newRow("a page of the copy is damaged") << "damaged copy" << "integrity";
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
    SmallTmpfs tmpfs(folder, 128);
    if (!tmpfs.mounted())
        QSKIP("a small tmpfs cannot be mounted here (needs root)");
    QVERIFY(QFileInfo(path(QStringLiteral("RM-740KD.db3"))).size() > 2 * 128 * 1024);
    const QString target = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
    QString error;
    QVERIFY(!DatabaseBackup::backupOpenDatabase(target, TestDatabase::key(), &error));
    QVERIFY2(error.startsWith(QStringLiteral("copying the file: ")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("space")), qPrintable(error));
    QCOMPARE(filesIn(folder), QStringList());
    // The working database goes on as before.
    QVERIFY(insertScans(10));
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
    SmallTmpfs tmpfs(folder, 128);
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
    QCOMPARE(filesIn(m_dir->path()),
        (QStringList { "RM-740KD.db3", "backup.db3", "safety.db3" }));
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

// What a killed backup or restore leaves goes at the next start; finished backups, safety copies,
// the working file and others' files stay.
void TestDatabaseSnapshot::removeLeftoversKeepsFinishedFiles()
{
    const QString folder = path(QStringLiteral("left"));
    QVERIFY(QDir().mkpath(folder));
    const QStringList leftovers = { QStringLiteral(".2024_03_05_14_20_RM-740KD.db3.partial"),
        QStringLiteral(".2024_03_05_14_20_RM-740KD.db3.partial-0a1b2c3d"),
        QStringLiteral(".2024_03_05_14_20_33_before_restore_RM-740KD.db3.partial"),
        QStringLiteral("RM-740KD.db3.restore"), QStringLiteral("RM-740KD.db3.restore-0a1b2c3d") };
    QStringList kept = { QStringLiteral("2024_03_05_14_20_RM-740KD.db3"),
        QStringLiteral("2024_03_05_14_20_33_before_restore_RM-740KD.db3"),
        QStringLiteral("RM-740KD.db3"), QStringLiteral(".notes"),
        QStringLiteral("other.db3.restore"), QStringLiteral(".other.partial") };
    for (const QString &name : leftovers + kept)
        QVERIFY(writeFile(QDir(folder).filePath(name), "x"));
    QStringList removed = DatabaseBackup::removeLeftovers(folder);
    removed.sort();
    QStringList expectedRemoved = leftovers;
    expectedRemoved.sort();
    QCOMPARE(removed, expectedRemoved);
    kept.sort();
    QCOMPARE(filesIn(folder), kept);
}

QTEST_GUILESS_MAIN(TestDatabaseSnapshot)
#include "tst_databasesnapshot.moc"
