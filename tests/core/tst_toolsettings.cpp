/*
 * Checks the key/value settings store in the SystemSet table through Tool's readers and writers.
 * Each case runs on a fresh copy of the supplied database, opened by init and closed by cleanup.
 * The helpers rowsOf, dataOf and exec read and write the table directly with bound values. Every
 * Tool result is therefore checked against what is really stored, not against Tool's own readers.
 * The cases cover creation of missing keys, the yes/no reading rule, writes limited to existing
 * keys, whole-character round trips, the AppName marker row, and behaviour with no open database.
 */
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "TestDatabase.h"
#include "Tool.h"

// The settings store and the marker row, on a copy of the supplied database.
class TestToolSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void missingKeyIsCreatedOnce_data();
    void missingKeyIsCreatedOnce();
    void yesNoRule_data();
    void yesNoRule();
    void modifyWritesOnlyExistingKeys();
    void modifyBoolWritesTrueOrFalse();
    void valuesKeepEveryCharacter_data();
    void valuesKeepEveryCharacter();
    void appNameCheck_data();
    void appNameCheck();
    void closedDatabaseLeavesValuesAlone();

private:
    static int rowsOf(const QString &key);
    static QString dataOf(const QString &key);
    static void exec(const QString &sql, const QVariantList &values = {});

    QScopedPointer<QTemporaryDir> m_dir;
};

// Counts the rows holding key. It returns -1 when the query cannot run or yields no row, so a
// failed query is told apart from a missing key, which gives 0.
int TestToolSettings::rowsOf(const QString &key)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select count(*) from SystemSet where Name = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Returns Data of the first matching row. With no row it returns the text "<no row>", which no
// case stores, so a missing row never compares equal to an empty stored value.
QString TestToolSettings::dataOf(const QString &key)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select Data from SystemSet where Name = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        return QStringLiteral("<no row>");
    return q.value(0).toString();
}

// Runs one statement with positional bound values. A QVERIFY inside a helper only returns from the
// helper: the case is marked failed, but the caller keeps going.
void TestToolSettings::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q;
    QVERIFY(q.prepare(sql));
    for (const QVariant &v : values)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(sql));
}

// Each case gets a new temporary directory and so its own database copy, so rows added by one case
// never reach the next.
void TestToolSettings::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestToolSettings::cleanup()
{
    TestDatabase::closeDefault();
}

void TestToolSettings::missingKeyIsCreatedOnce_data()
{
    QTest::addColumn<bool>("yesNo");
    QTest::newRow("text key") << false;
    QTest::newRow("yes/no key") << true;
}

// Reads a never-stored key twice. The first read must insert the row with a default, and the
// second must find it without adding another, so the count is 1 after both rounds. The out value
// is preset to true or "old" to prove the reader overwrote it. A yes/no key is stored as the text
// false; a text key is stored empty.
void TestToolSettings::missingKeyIsCreatedOnce()
{
    QFETCH(bool, yesNo);
    const QString key = QStringLiteral("NeverStoredKey");
    QCOMPARE(rowsOf(key), 0);
    for (int round = 0; round < 2; ++round) {
        if (yesNo) {
            bool value = true;
            QVERIFY(Tool::getSystemSetBool(key, value));
            QCOMPARE(value, false);
        } else {
            QString value = QStringLiteral("old");
            QVERIFY(Tool::getSystemSet(key, value));
            QCOMPARE(value, QString());
        }
        QCOMPARE(rowsOf(key), 1);
        QCOMPARE(dataOf(key), yesNo ? QStringLiteral("false") : QString());
    }
}

void TestToolSettings::yesNoRule_data()
{
    // Only the empty text, "0" and "false" in any letter case read as false. Anything else reads
    // as true, even "00", "no" or a single blank.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("expected");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("false") << QStringLiteral("false") << false;
    QTest::newRow("FALSE") << QStringLiteral("FALSE") << false;
    QTest::newRow("FaLsE") << QStringLiteral("FaLsE") << false;
    QTest::newRow("true") << QStringLiteral("true") << true;
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("no") << QStringLiteral("no") << true;
    QTest::newRow("00") << QStringLiteral("00") << true;
    QTest::newRow("blank") << QStringLiteral(" ") << true;
}

void TestToolSettings::yesNoRule()
{
    QFETCH(QString, stored);
    QFETCH(bool, expected);
    // A null QString is swapped for an empty literal so the row holds the empty text rather than
    // SQL NULL.
    exec(QStringLiteral("insert into SystemSet values ('YesNo', ?)"),
        { stored.isNull() ? QStringLiteral("") : stored });
    // Starting from the opposite of the expected result makes a reader that leaves the value
    // untouched fail the comparison.
    bool value = !expected;
    QVERIFY(Tool::getSystemSetBool(QStringLiteral("YesNo"), value));
    QCOMPARE(value, expected);
    // Reading a key that already exists must not insert it a second time.
    QCOMPARE(rowsOf(QStringLiteral("YesNo")), 1);
}

void TestToolSettings::modifyWritesOnlyExistingKeys()
{
    // Modifying an unknown key still reports success but creates no row; only rows already present
    // are updated.
    QVERIFY(Tool::modifySystemSet(QStringLiteral("NeverRead"), QStringLiteral("x")));
    QCOMPARE(rowsOf(QStringLiteral("NeverRead")), 0);

    QVERIFY(Tool::modifySystemSet(QStringLiteral("BackupCycle"), QStringLiteral("30")));
    QString value;
    QVERIFY(Tool::getSystemSet(QStringLiteral("BackupCycle"), value));
    QCOMPARE(value, QStringLiteral("30"));
    // Only the named key changed.
    QCOMPARE(dataOf(QStringLiteral("LockScreenTime")), QStringLiteral("10"));
}

void TestToolSettings::modifyBoolWritesTrueOrFalse()
{
    const QString key = QStringLiteral("AutoBackup");
    // Booleans are written as the words true and false, which the yes/no rule reads back as the
    // same values.
    QVERIFY(Tool::modifySystemSetBool(key, true));
    QCOMPARE(dataOf(key), QStringLiteral("true"));
    QVERIFY(Tool::modifySystemSetBool(key, false));
    QCOMPARE(dataOf(key), QStringLiteral("false"));
}

void TestToolSettings::valuesKeepEveryCharacter_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("quote") << QStringLiteral("O'Brien's lab");
    QTest::newRow("statement") << QStringLiteral("x' WHERE 1=1; --");
    QTest::newRow("percent") << QStringLiteral("50% _ \\ \"");
    QTest::newRow("chinese") << QStringLiteral("公司名称℃");
}

void TestToolSettings::valuesKeepEveryCharacter()
{
    QFETCH(QString, value);
    QString dummy;
    // This first read creates the Quoted row; modify would not, since it writes only keys that
    // already exist.
    QVERIFY(Tool::getSystemSet(QStringLiteral("Quoted"), dummy));
    QVERIFY(Tool::modifySystemSet(QStringLiteral("Quoted"), value));
    QString read;
    QVERIFY(Tool::getSystemSet(QStringLiteral("Quoted"), read));
    QCOMPARE(read, value);
    // A quote in a key addresses that key only.
    QCOMPARE(dataOf(QStringLiteral("LockScreenTime")), QStringLiteral("10"));
    // The value is then used as a key. It must come back empty and exist as exactly one new row,
    // so names with quotes, semicolons or percent signs are matched literally.
    QVERIFY(Tool::getSystemSet(value, read));
    QCOMPARE(read, QString());
    QCOMPARE(rowsOf(value), 1);
}

void TestToolSettings::appNameCheck_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("marker present") << QStringLiteral("RM-740KD") << QStringLiteral("RM-740KD");
    QTest::newRow("other value kept") << QStringLiteral("Other") << QStringLiteral("Other");
    QTest::newRow("missing") << QString() << QStringLiteral("RM-740KD");
}

// The AppName row is removed and, unless before is null, stored again with the given value. The
// check adds the marker only when the row is missing and keeps any other stored value as it is.
// Either way exactly one row remains.
void TestToolSettings::appNameCheck()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    exec(QStringLiteral("delete from SystemSet where Name = 'AppName'"));
    if (!before.isNull())
        exec(QStringLiteral("insert into SystemSet values ('AppName', ?)"), { before });
    QVERIFY(Tool::AppNameCheck());
    QCOMPARE(rowsOf(QStringLiteral("AppName")), 1);
    QCOMPARE(dataOf(QStringLiteral("AppName")), after);
}

// With the default connection closed, every call returns false and the out parameters keep their
// preset values.
void TestToolSettings::closedDatabaseLeavesValuesAlone()
{
    TestDatabase::closeDefault();
    QString text = QStringLiteral("kept");
    bool flag = true;
    QVERIFY(!Tool::getSystemSet(QStringLiteral("DataAccuracy"), text));
    QVERIFY(!Tool::getSystemSetBool(QStringLiteral("AutoBackup"), flag));
    QVERIFY(!Tool::modifySystemSet(QStringLiteral("DataAccuracy"), QStringLiteral("3")));
    QVERIFY(!Tool::AppNameCheck());
    QCOMPARE(text, QStringLiteral("kept"));
    QCOMPARE(flag, true);
}

QTEST_GUILESS_MAIN(TestToolSettings)
#include "tst_toolsettings.moc"
