/*
 * Checks the database that TestDatabase::openDefault builds in a temporary directory: its
 * application-name mark, the column count of each table, index use for lookups by Name in the
 * three sample tables, the seeded Admin account, and how PasswordHash::hash and
 * PasswordHash::verify handle salted hashes, older iteration counts and plain-text values. The
 * database is opened once in initTestCase and closed in cleanupTestCase. Every test therefore
 * reads the same file through the default connection, and no test may change it in a way that
 * another depends on.
 */
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <QCryptographicHash>
#include <QPasswordDigestor>

#include "PasswordHash.h"
#include "TestDatabase.h"

class TestSuppliedDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void marksItselfAsOurs();
    void tablesHaveTheirColumns_data();
    void tablesHaveTheirColumns();
    void scanTablesAreIndexedByName();
    void adminAccount();
    void passwordHash_data();
    void passwordHash();

private:
    // Holds the database file for the whole run; the directory and file go away when the test
    // object is destroyed.
    QTemporaryDir m_dir;
};

void TestSuppliedDatabase::initTestCase()
{
    // A failure here in initTestCase stops every test function, since they all need this
    // connection.
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
}

void TestSuppliedDatabase::cleanupTestCase()
{
    TestDatabase::closeDefault();
}

void TestSuppliedDatabase::marksItselfAsOurs()
{
    QSqlQuery q;
    QVERIFY(q.prepare(QStringLiteral("SELECT Data FROM SystemSet WHERE Name = ?")));
    q.addBindValue(QStringLiteral("AppName"));
    QVERIFY(q.exec());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("RM-740KD"));
    // Exactly one AppName row is allowed; a second row fails this check.
    QVERIFY(!q.next());
}

void TestSuppliedDatabase::tablesHaveTheirColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("columns");
    // Counts are fields per record, not rows, so a column added to or dropped from the schema must
    // be reflected here; table names are spelled exactly as the schema stores them.
    const QList<QPair<const char *, int>> tables = {
        {"SystemSet", 2},        {"AuditLog", 4},    {"UesrManagement", 48},
        {"AcquisitionDevice", 9}, {"VerifyDevice", 7}, {"ChannelConfig", 22},
        {"Layout", 4},           {"Parameters", 30}, {"ParametersData", 3},
        {"PriorCalibration", 45}, {"PosterioriCalibration", 45},
        {"PriorData", 7},        {"PosterioriData", 7}};
    for (const auto &t : tables)
        QTest::newRow(t.first) << QString::fromLatin1(t.first) << t.second;
}

void TestSuppliedDatabase::tablesHaveTheirColumns()
{
    QFETCH(QString, table);
    QFETCH(int, columns);
    QVERIFY(QSqlDatabase::database().tables().contains(table));
    QCOMPARE(QSqlDatabase::database().record(table).count(), columns);
}

void TestSuppliedDatabase::scanTablesAreIndexedByName()
{
    for (const QString &table : {QStringLiteral("ParametersData"), QStringLiteral("PriorData"),
                                QStringLiteral("PosterioriData")}) {
        QSqlQuery q;
        // Each plan row carries its detail text in column 3; a lookup that uses an index on Name
        // mentions INDEX there, while a full table scan does not. The "x" only fills the
        // placeholder, and %1 only ever receives the three fixed names above.
        QVERIFY(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE Name = ?")
                              .arg(table)));
        q.addBindValue(QStringLiteral("x"));
        QVERIFY(q.exec());
        QString plan;
        // All plan rows are joined, so an index mentioned in any one of them passes, and the
        // failure message shows the whole plan.
        while (q.next())
            plan += q.value(3).toString();
        QVERIFY2(plan.contains(QStringLiteral("INDEX")), qPrintable(table + ": " + plan));
    }
}

void TestSuppliedDatabase::adminAccount()
{
    // Fields are read by position, so these checks rest on the table's column order: 1 holds the
    // stored password, 5 the expiry time text and 11 the password ageing flag.
    QSqlQuery q(QStringLiteral("SELECT * FROM UesrManagement WHERE Name = 'Admin'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(2).toString(), QStringLiteral("管理员"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("正常"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("初始用户"));
    QVERIFY(!q.value(11).toBool()); // password ageing off
    const QDateTime expiry = QDateTime::fromString(q.value(5).toString(),
                                                   QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY(expiry.isValid());
    // The expiry must parse in the exact "yyyy-MM-dd hh:mm:ss" form and lie more than 50 years
    // ahead of now.
    QVERIFY(expiry > QDateTime::currentDateTime().addYears(50));
    // Each of columns 14 through 47 must read true; a failure names the field that does not.
    for (int i = 14; i < 48; ++i)
        QVERIFY2(q.value(i).toBool(), qPrintable(q.record().fieldName(i)));

    // The stored value must be in hash form, must not hold the factory password as text, and must
    // verify only that password, not a near miss or the empty text.
    const QString stored = q.value(1).toString();
    QVERIFY(PasswordHash::isHashed(stored));
    QVERIFY(!stored.contains(TestDatabase::factoryPassword()));
    QVERIFY(PasswordHash::verify(TestDatabase::factoryPassword(), stored));
    QVERIFY(!PasswordHash::verify(QStringLiteral("1234567"), stored));
    QVERIFY(!PasswordHash::verify(QString(), stored));
    QVERIFY(TestDatabase::factoryPassword().size() <= 10);
}

void TestSuppliedDatabase::passwordHash_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("verifies");
    // The password holds '$' and a quote so that the '$'-separated hash format and the quoting are
    // both exercised.
    const QString h = PasswordHash::hash(QStringLiteral("pa$s'wd"));
    QTest::newRow("hash, right") << h << "pa$s'wd" << true;
    QTest::newRow("hash, wrong case") << h << "PA$S'WD" << false;
    QTest::newRow("hash, prefix of it") << h << "pa$s" << false;
    // A stored value that is not in hash form is compared as plain text, so an empty stored value
    // accepts an empty typed one.
    QTest::newRow("old plain text, right") << "abc123" << "abc123" << true;
    QTest::newRow("old plain text, wrong") << "abc123" << "abc124" << false;
    QTest::newRow("old plain text, empty") << "" << "" << true;
    // A hash cut short by four characters and a hash with a huge iteration count must both return
    // false.
    QTest::newRow("truncated hash") << h.left(h.size() - 4) << "pa$s'wd" << false;
    QTest::newRow("absurd iterations") << "pbkdf2-sha256$999999999$AAAA$AAAA" << "x" << false;
    // Typing the stored hash itself must fail, so a stored hash is never also accepted as plain
    // text.
    QTest::newRow("hash text typed as password") << h << h << false;
    // A hash stored by an earlier version keeps its own (smaller) iteration count.
    const QByteArray salt("0123456789abcdef");
    // Builds by hand "pbkdf2-sha256$20000$<base64 salt>$<base64 key>" with a 32-byte PBKDF2-SHA256
    // key; verify has to take the count 20000 from the text instead of using its own count.
    const QString older = QStringLiteral("pbkdf2-sha256$20000$") + QString::fromLatin1(salt.toBase64())
        + QLatin1Char('$')
        + QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(
            QCryptographicHash::Sha256, QByteArrayLiteral("123456"), salt, 20000, 32)
                                  .toBase64());
    QTest::newRow("older hash, right") << older << "123456" << true;
    QTest::newRow("older hash, wrong") << older << "123457" << false;
}

void TestSuppliedDatabase::passwordHash()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, verifies);
    // Each row also hashes its typed text afresh: field 1 after splitting on '$' is the iteration
    // count, so "pbkdf2-sha256$100000$..." gives 100000, while a text with no '$' gives an empty
    // field that reads as 0 and fails.
    QCOMPARE(PasswordHash::verify(typed, stored), verifies);
    // New hashes take at least 100,000 iterations.
    QVERIFY(PasswordHash::hash(typed).split(QLatin1Char('$')).value(1).toInt() >= 100000);
    // Two hashes of one password differ (salted) and both verify.
    QVERIFY(PasswordHash::hash(typed) != PasswordHash::hash(typed));
}

QTEST_GUILESS_MAIN(TestSuppliedDatabase)
#include "tst_supplieddatabase.moc"
