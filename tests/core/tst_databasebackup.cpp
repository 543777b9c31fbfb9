/*
 * Tests the pure helpers that the automatic and the manual backup share: isDue on a last time, a
 * cycle and the current time; fileName and targetPath, which build a backup's name and path from a
 * time; and folderExists, tried on a real temporary folder, an empty path and a missing one.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "DatabaseBackup.h"

// The rules the automatic and the manual backup share.
class TestDatabaseBackup : public QObject
{
    Q_OBJECT

private slots:
    void isDue_data();
    void isDue();
    void fileName();
    void targetPath_data();
    void targetPath();
    void folderExists();
};

void TestDatabaseBackup::isDue_data()
{
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("due");
    // With a cycle of 7, the backup is due at exactly seven days after the last one: one second
    // earlier it is not, so the cycle counts whole days. Cycle 0 is due at once, and a last time
    // in the future is never due.
    const QDateTime last(QDate(2024, 3, 1), QTime(10, 0));
    QTest::newRow("a second early")
        << last << 7 << QDateTime(QDate(2024, 3, 8), QTime(9, 59, 59)) << false;
    QTest::newRow("exactly") << last << 7 << QDateTime(QDate(2024, 3, 8), QTime(10, 0)) << true;
    QTest::newRow("later") << last << 7 << QDateTime(QDate(2024, 4, 1), QTime(0, 0)) << true;
    QTest::newRow("cycle 0") << last << 0 << last << true;
    QTest::newRow("invalid last") << QDateTime() << 7 << last << true;
    // Parsing a day that does not exist gives an invalid QDateTime, so this row reaches the
    // invalid-last case by way of parsing, as a stored text would.
    QTest::newRow("malformed last") << QDateTime::fromString(
        QStringLiteral("2024-02-30 10:00:00"), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                    << 7 << last << true;
    QTest::newRow("last in the future") << last.addDays(30) << 7 << last << false;
}

void TestDatabaseBackup::isDue()
{
    QFETCH(QDateTime, last);
    QFETCH(int, cycle);
    QFETCH(QDateTime, now);
    QFETCH(bool, due);
    QCOMPARE(DatabaseBackup::isDue(last, cycle, now), due);
}

void TestDatabaseBackup::fileName()
{
    // The 59 seconds do not appear, because the name stops at minutes, so two backups in the same
    // minute get the same name.
    QCOMPARE(DatabaseBackup::fileName(QDateTime(QDate(2024, 3, 5), QTime(14, 20, 59))),
        QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
}

void TestDatabaseBackup::targetPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    // A trailing slash gives no doubled separator, and a relative folder stays relative.
    QTest::newRow("plain") << "/srv/backup"
                           << "/srv/backup/2024_03_05_14_20_RM-740KD.db3";
    QTest::newRow("trailing slash") << "/srv/backup/"
                                    << "/srv/backup/2024_03_05_14_20_RM-740KD.db3";
    QTest::newRow("relative") << "backup"
                              << "backup/2024_03_05_14_20_RM-740KD.db3";
}

void TestDatabaseBackup::targetPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(DatabaseBackup::targetPath(folder, QDateTime(QDate(2024, 3, 5), QTime(14, 20))), path);
}

void TestDatabaseBackup::folderExists()
{
    QTemporaryDir dir;
    QVERIFY(DatabaseBackup::folderExists(dir.path()));
    // An empty path counts as a missing folder.
    QVERIFY(!DatabaseBackup::folderExists(QString()));
    QVERIFY(!DatabaseBackup::folderExists(QDir(dir.path()).filePath(QStringLiteral("none"))));
}

QTEST_GUILESS_MAIN(TestDatabaseBackup)
#include "tst_databasebackup.moc"
