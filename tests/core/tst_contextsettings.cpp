/*
 * Tests ContextSettings::load, which fills a Struct_Context from the Name/Data rows of SystemSet
 * in a fresh test database that init opens and cleanup closes for each test. The cases check the
 * record's own defaults, the values the supplied database carries, that a deleted key comes back
 * as a row and reads as empty, and how BackupTime text turns into a valid or invalid time. They
 * also check that when re-creating one row is refused, load returns false: fields read before that
 * key take their new values, and later ones keep what the record held. stored reads a row back,
 * and failInsertOf sets up the refusal.
 */
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "ContextSettings.h"
#include "Struct_Context.h"
#include "TableTestHelpers.h"
#include "TestDatabase.h"

// Loading the settings part of the context record from the supplied database.
class TestContextSettings : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets its own folder and database, so a deleted row or the trigger made by
    // failInsertOf never reaches the next test.
    void init();
    void cleanup();
    void freshRecordsHaveTheirDefaults();
    void loadsTheSuppliedSettings();
    void missingKeyIsAddedAndReadsEmpty_data();
    void missingKeyIsAddedAndReadsEmpty();
    void backupTime_data();
    void backupTime();
    void failureHalfWayKeepsWhatWasRead();
    void failureInsideADeviceRecordKeepsTheWholeRecord();
    void reloadForgetsConnectionTestsButNotTestedDevices();

private:
    // Sets `exists` from whether any row matched and returns an empty QString when none did, so
    // callers tell a missing row from an empty value by `exists`, not by the text.
    static QString stored(const QString &key, bool *exists);
    static void failInsertOf(const QString &key);

    // Owned here: made in init and deleted in cleanup only after the database is closed, so the
    // folder is not removed while the connection still holds the file.
    QTemporaryDir *m_dir = nullptr;
};

void TestContextSettings::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestContextSettings::cleanup()
{
    TestDatabase::closeDefault();
    delete m_dir;
    m_dir = nullptr;
}

QString TestContextSettings::stored(const QString &key, bool *exists)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT Data FROM SystemSet WHERE Name = ?"));
    q.addBindValue(key);
    q.exec();
    *exists = q.next();
    return *exists ? q.value(0).toString() : QString();
}

// Makes the read of `key` fail: the row goes, and the insert that would re-create it is refused.
void TestContextSettings::failInsertOf(const QString &key)
{
    QVERIFY(exec(QStringLiteral("DELETE FROM SystemSet WHERE Name = ?"), { key }));
    // The trigger has the fixed name refuse and aborts only inserts whose Name equals `key`, so
    // each test calls this once at most.
    QVERIFY(
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SystemSet WHEN NEW.Name = '%1' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(key)));
}

void TestContextSettings::freshRecordsHaveTheirDefaults()
{
    // A default-constructed record with no database involved: these are the values load starts
    // from on a new record.
    const Struct_Context c;
    QCOMPARE(c.Version, QStringLiteral("V1.2.6"));
    QVERIFY(!c.BackupTime.isValid());
    QVERIFY(c.SaveStart);
    QCOMPARE(c.FieldSet.BaudRate, 9600);
    QCOMPARE(c.FieldSet.TempUnit, QStringLiteral("℃"));
    QCOMPARE(c.FieldSet.StabilityAccuracy, 0.1);
    QCOMPARE(c.FieldSet.StabilityTime, 3);
    QCOMPARE(c.CriteriaSet.COM, QStringLiteral("com1"));
    QCOMPARE(c.CriteriaSet.Range, QStringLiteral("PT385"));
    QCOMPARE(c.CriteriaSet.Wire, QStringLiteral("四线制"));
    for (const ProjectInfo &p : c.ProjectInfos)
        QVERIFY(p.Name.isEmpty() && p.Layout.isEmpty());
}

void TestContextSettings::loadsTheSuppliedSettings()
{
    // Only these three rows are changed before loading; every other expected value is what the
    // test database already holds.
    QVERIFY(exec(QStringLiteral("UPDATE SystemSet SET Data = 'true' WHERE Name = 'AutoBackup'")));
    QVERIFY(exec(QStringLiteral("UPDATE SystemSet SET Data = '2024-03-01 10:00:00' "
                                "WHERE Name = 'BackupTime'")));
    QVERIFY(exec(QStringLiteral("UPDATE SystemSet SET Data = '12.5' WHERE Name = 'Criteria_B'")));
    Struct_Context c;
    QVERIFY(ContextSettings::load(&c));
    QCOMPARE(c.DataAccuracy, 2);
    QCOMPARE(c.LockScreenTime, 10);
    QCOMPARE(c.SystemLanguage, QStringLiteral("中文"));
    QVERIFY(c.AutoBackup);
    QVERIFY(!c.UserVerification);
    QCOMPARE(c.BackupCycle, 7);
    QCOMPARE(c.BackupTime, QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    QCOMPARE(c.FieldSet.Mode, QStringLiteral("OBRIX-B1"));
    QCOMPARE(c.FieldSet.COM, QStringLiteral("COM1"));
    QCOMPARE(c.CriteriaSet.Type, QStringLiteral("VQ RT55A"));
    QCOMPARE(c.CriteriaSet.Range, QStringLiteral("ITS90"));
    QCOMPARE(c.CriteriaSet.B, 12.5);
}

void TestContextSettings::missingKeyIsAddedAndReadsEmpty_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("storedAs");
    // storedAs is the text of the re-added row: empty for each key except the yes/no one, which
    // comes back as false.
    QTest::newRow("number") << "Field_BaudRate"
                            << "";
    QTest::newRow("text") << "Criteria_Range"
                          << "";
    QTest::newRow("yes/no") << "UserVerification"
                            << "false";
    QTest::newRow("decimal") << "Field_StabilityAccuracy"
                             << "";
}

void TestContextSettings::missingKeyIsAddedAndReadsEmpty()
{
    QFETCH(QString, key);
    QFETCH(QString, storedAs);
    QVERIFY(exec(QStringLiteral("DELETE FROM SystemSet WHERE Name = ?"), { key }));
    Struct_Context c;
    // Set to true first, so that reading false proves load wrote the field whichever key was
    // removed.
    c.UserVerification = true;
    QVERIFY(ContextSettings::load(&c));
    // Not the record's default: the empty text reads as 0.
    QCOMPARE(c.FieldSet.BaudRate, key == QLatin1String("Field_BaudRate") ? 0 : 9600);
    // An empty text reads as 0.0 here, not the record's 0.1.
    QCOMPARE(
        c.FieldSet.StabilityAccuracy, key == QLatin1String("Field_StabilityAccuracy") ? 0.0 : 0.1);
    QCOMPARE(c.CriteriaSet.Range,
        key == QLatin1String("Criteria_Range") ? QString() : QStringLiteral("ITS90"));
    QCOMPARE(c.UserVerification, false);
    bool exists = false;
    // After load the row exists again and holds storedAs, so the next load finds the key.
    QCOMPARE(stored(key, &exists), storedAs);
    QVERIFY(exists);
}

void TestContextSettings::backupTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // A date with no time part and a day the month lacks both give an invalid time; a leap day at
    // its last second is valid.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("malformed") << "2024-03-01" << false;
    QTest::newRow("impossible") << "2024-02-30 10:00:00" << false;
    QTest::newRow("good") << "2024-02-29 23:59:59" << true;
}

void TestContextSettings::backupTime()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QVERIFY(
        exec(QStringLiteral("UPDATE SystemSet SET Data = ? WHERE Name = 'BackupTime'"), { text }));
    Struct_Context c;
    // Starts as the current time, so an invalid result shows that load overwrote the field rather
    // than leaving it alone.
    c.BackupTime = QDateTime::currentDateTime();
    QVERIFY(ContextSettings::load(&c));
    QCOMPARE(c.BackupTime.isValid(), valid);
}

void TestContextSettings::failureHalfWayKeepsWhatWasRead()
{
    // Refusing AutoBackup splits the fields in load's order: the ones compared below as new are
    // read before it, the ones compared as old come after it.
    failInsertOf(QStringLiteral("AutoBackup"));
    Struct_Context c;
    c.DataAccuracy = 4;
    c.LockScreenTime = 99;
    c.SystemLanguage = QStringLiteral("old");
    c.CorporateName = QStringLiteral("old");
    c.UserVerification = true;
    c.AutoBackup = true;
    c.BackupCycle = 99;
    c.BackupPath = QStringLiteral("old");
    c.FieldSet.Mode = QStringLiteral("old");
    // The new name differs from both the old value and the database's original, so the comparison
    // shows this row was really read.
    QVERIFY(
        exec(QStringLiteral("UPDATE SystemSet SET Data = 'ACME' WHERE Name = 'CorporateName'")));
    QVERIFY(!ContextSettings::load(&c));
    // Read before the failure: the new values.
    QCOMPARE(c.DataAccuracy, 2);
    QCOMPARE(c.LockScreenTime, 10);
    QCOMPARE(c.SystemLanguage, QStringLiteral("中文"));
    QCOMPARE(c.CorporateName, QStringLiteral("ACME"));
    QCOMPARE(c.UserVerification, false);
    // From the failure on: the old ones.
    QCOMPARE(c.AutoBackup, true);
    QCOMPARE(c.BackupCycle, 99);
    QCOMPARE(c.BackupPath, QStringLiteral("old"));
    QCOMPARE(c.FieldSet.Mode, QStringLiteral("old"));
}

void TestContextSettings::failureInsideADeviceRecordKeepsTheWholeRecord()
{
    // The refusal falls inside the field device's keys: BackupCycle, read before, is new, but
    // FieldSet stays entirely old, Connected included, and CriteriaSet is not touched either.
    failInsertOf(QStringLiteral("Field_StabilityTime"));
    Struct_Context c;
    c.FieldSet.Mode = QStringLiteral("old");
    c.FieldSet.Connected = true;
    c.CriteriaSet.Type = QStringLiteral("old");
    QVERIFY(!ContextSettings::load(&c));
    QCOMPARE(c.BackupCycle, 7);
    QCOMPARE(c.FieldSet.Mode, QStringLiteral("old"));
    QVERIFY(c.FieldSet.Connected);
    QCOMPARE(c.CriteriaSet.Type, QStringLiteral("old"));
}

void TestContextSettings::reloadForgetsConnectionTestsButNotTestedDevices()
{
    Struct_Context c;
    QVERIFY(ContextSettings::load(&c));
    // Connection state and serial numbers are set between two loads; the second load clears them,
    // but the acquisition device list keeps its single entry.
    c.FieldSet.Connected = true;
    c.FieldSet.SN = QStringLiteral("F1");
    c.CriteriaSet.Connected = true;
    c.CriteriaSet.SN = QStringLiteral("C1");
    Tool::Struct_AcquisitionDevice d;
    d.SerialNumber = QStringLiteral("A1");
    c.AcquisitionDeviceList.append(d);
    QVERIFY(ContextSettings::load(&c));
    QVERIFY(!c.FieldSet.Connected);
    QVERIFY(c.FieldSet.SN.isEmpty());
    QVERIFY(!c.CriteriaSet.Connected);
    QVERIFY(c.CriteriaSet.SN.isEmpty());
    QCOMPARE(c.AcquisitionDeviceList.size(), 1);
}

QTEST_GUILESS_MAIN(TestContextSettings)
#include "tst_contextsettings.moc"
