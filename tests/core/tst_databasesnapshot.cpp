#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <sqlcipher/sqlite3.h>

#include "DatabaseBackup.h"
#include "DatabaseFiles.h"
#include "SqlCipherDriver.h"
#include "TestDatabase.h"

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

// Scans stored on the same connection while the copy runs reach the copy as well; the copy is
// whole and checks.
void TestDatabaseSnapshot::backupWhileTheRunWrites()
{
    // The copy runs on a worker over the GUI's own connection: the library must be serialized.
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
    writer.start(1);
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
        QFile in(from);
        QFile out(to);
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(in.read(in.size() / 2));
        return false;
    };
    QVERIFY(!DatabaseBackup::replaceDatabase(
        chosen, current, path(QStringLiteral("safety.db3")), TestDatabase::key(), nullptr, copy));
    QCOMPARE(digest(current), before);
    QVERIFY(!QFile::exists(current + QStringLiteral(".restore")));
    QCOMPARE(DatabaseBackup::checkFile(current, TestDatabase::key()), FileCheck::Ok);
}

QTEST_GUILESS_MAIN(TestDatabaseSnapshot)
#include "tst_databasesnapshot.moc"
