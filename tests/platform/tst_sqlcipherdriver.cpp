/*
 * Tests the SQLCipher Qt driver end to end against real files. Before each test, init makes a new
 * encrypted file in a temporary directory, holding table T with one column per storage class and
 * open on the connection "main". cleanup closes and removes that connection. Tests that close
 * "main" to inspect or damage the file open it again before returning. openConnection and
 * dropConnection are the only ways the tests add and remove named connections. The tests cover
 * refused opens, encryption on disk, binding, results, transactions, tracing, mid-result failures
 * and locking between connections.
 */
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <thread>

#include "SqlCipherDriver.h"
#include "support/CorruptPage.h"

namespace {

// Key used by every connection to the per-test file; the wrong-key case swaps it for a different
// string.
const QString Key = QStringLiteral("583946");

// Adds a connection under `name` through the cipher driver, sets path and key, and opens it. The
// driver's CreateOption is set only when `create` is true; the "missing" case of refusesToOpen
// relies on an open without it failing rather than making a file. The handle is returned even when
// open fails, so callers can read isOpenError and lastError.
QSqlDatabase openConnection(const QString &name, const QString &path, const QString &key,
                            bool create)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), name);
    db.setDatabaseName(path);
    db.setPassword(key);
    if (create)
        db.setConnectOptions(QLatin1String(SqlCipherDriver::CreateOption));
    db.open();
    return db;
}

void dropConnection(const QString &name)
{
    {
        // database(name, false) fetches the connection without opening it. The inner block ends
        // this copy before removeDatabase runs, which expects no live handles to the connection.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

// Each slot runs between init and cleanup, so every test starts with a fresh encrypted file
// holding an empty table T on "main".
class TestSqlCipherDriver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusesToOpen_data();
    void refusesToOpen();
    void plainSqliteCannotReadEncryptedFile();
    void boundTextsRoundTrip_data();
    void boundTextsRoundTrip();
    void bindingKindsAndTypes();
    void rowsAffectedAndInsertId();
    void transactions();
    void scriptsPragmasAndCreateAsSelect();
    void navigationBackAndForth();
    void closeAndReaddAsDefault();
    void plainFileWithEmptyKey();
    void selectRunsOncePerPass();
    void failureMidResultIsReported();
    void opensWhileAnotherConnectionWrites();

private:
    // Lives for the whole test object and holds every file the tests make.
    QTemporaryDir m_dir;
    // Path of the current test's database, renamed at random in each init so no test sees
    // another's rows.
    QString m_path;
};

void TestSqlCipherDriver::initTestCase()
{
    // Registration has to come before any addDatabase that uses the driver name. The check uses
    // the literal "SQLITECIPHER", which closeAndReaddAsDefault also passes directly.
    SqlCipherDriver::registerDriver();
    SqlCipherDriver::registerDriver(); // a second call is harmless
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("SQLITECIPHER")));
}

void TestSqlCipherDriver::init()
{
    // A random number in the name gives each test its own file inside the shared directory.
    m_path = m_dir.filePath(QStringLiteral("t%1.db3").arg(QRandomGenerator::global()->generate()));
    // Only this open passes CreateOption, so only init makes new files.
    QSqlDatabase db = openConnection(QStringLiteral("main"), m_path, Key, true);
    QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE T (Name TEXT, Value TEXT, N INTEGER, R REAL, B BLOB)")));
}

void TestSqlCipherDriver::cleanup()
{
    // Closes and removes "main", so the next init can add a connection under the same name.
    dropConnection(QStringLiteral("main"));
}

void TestSqlCipherDriver::refusesToOpen_data()
{
    // Four ways an open must fail: a wrong key, an unencrypted file, a file that does not exist,
    // and a file that is not a database.
    QTest::addColumn<QString>("kind");
    QTest::newRow("wrong key") << "wrongkey";
    QTest::newRow("plain sqlite file") << "plain";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("not a database") << "text";
}

void TestSqlCipherDriver::refusesToOpen()
{
    QFETCH(QString, kind);
    // "main" is dropped so that only the "bad" connection touches the file under test.
    dropConnection(QStringLiteral("main"));
    QString path = m_path;
    QString key = Key;
    if (kind == QLatin1String("wrongkey")) {
        key = QStringLiteral("000000");
    } else if (kind == QLatin1String("plain")) {
        path = m_dir.filePath(QStringLiteral("plain.db"));
        QFile::remove(path);
        QProcess sqlite;
        // Uses the sqlite3 command-line tool on PATH to make an unencrypted database; the row
        // fails if the tool cannot run or exits non-zero.
        sqlite.start(QStringLiteral("sqlite3"), {path, QStringLiteral("CREATE TABLE X(a);")});
        QVERIFY(sqlite.waitForFinished());
        QCOMPARE(sqlite.exitCode(), 0);
    } else if (kind == QLatin1String("missing")) {
        path = m_dir.filePath(QStringLiteral("missing.db3"));
    } else {
        path = m_dir.filePath(QStringLiteral("text.db3"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x', a file with no database header.
        f.write(QByteArray(4096, 'x'));
    }
    // Takes a snapshot of the file's bytes so the test can prove a refused open writes nothing. It
    // stays empty for the missing file.
    const QByteArray before = QFile::exists(path) ? [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }() : QByteArray();

    {
        // Passing false leaves out CreateOption, so a missing file must fail instead of being
        // created.
        QSqlDatabase db = openConnection(QStringLiteral("bad"), path, key, false);
        QVERIFY(!db.isOpen());
        QVERIFY(db.isOpenError());
        QCOMPARE(db.lastError().type(), QSqlError::ConnectionError);
        QVERIFY(!db.lastError().text().isEmpty());
        QVERIFY(!db.lastError().text().contains(key)); // the key never shows in an error
    }
    dropConnection(QStringLiteral("bad"));

    if (kind == QLatin1String("missing")) {
        // The failed open must not have created the file.
        QVERIFY(!QFile::exists(path));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before); // untouched
    }
}

// Writes a marker row, then closes "main" so the pages reach the file. The raw bytes must hold
// neither the plain SQLite header, the marker nor the schema text. The sqlite3 tool must then
// refuse the file as "not a database".
void TestSqlCipherDriver::plainSqliteCannotReadEncryptedFile()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("main")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('secret-marker')")));
    dropConnection(QStringLiteral("main"));

    QFile f(m_path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    QVERIFY(!raw.startsWith("SQLite format 3"));
    QVERIFY(!raw.contains("secret-marker"));
    QVERIFY(!raw.contains("CREATE TABLE"));

    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
                 {m_path, QStringLiteral("SELECT count(*) FROM sqlite_master;")});
    QVERIFY(sqlite.waitForFinished());
    QVERIFY(sqlite.exitCode() != 0);
    QVERIFY(sqlite.readAllStandardError().contains("not a database"));
    // Opens "main" again so cleanup finds the connection it removes.
    openConnection(QStringLiteral("main"), m_path, Key, false);
}

void TestSqlCipherDriver::boundTextsRoundTrip_data()
{
    // Texts that would break or change the SQL if they were pasted into it: quotes, an injection,
    // a statement separator, non-ASCII text, the empty string, line breaks, format markers and
    // placeholder-like text.
    QTest::addColumn<QString>("text");
    QTest::newRow("quote") << "O'Brien";
    QTest::newRow("injection") << "x' OR '1'='1";
    QTest::newRow("double quote and semicolon") << "a\"b; DROP TABLE T; --";
    QTest::newRow("chinese and degree") << QStringLiteral("温度 121.1℃ 探头");
    QTest::newRow("empty") << "";
    QTest::newRow("newlines and percent") << "line1\r\nline2 %1 %";
    QTest::newRow("colon name-like") << ":name ?";
}

// The text is bound positionally and then looked up by the same bound value. One match, T still
// listed, and exactly one row in T together show the text was stored as data and never run as SQL.
void TestSqlCipherDriver::boundTextsRoundTrip()
{
    QFETCH(QString, text);
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("main"));
    QSqlQuery ins(db);
    QVERIFY(ins.prepare(QStringLiteral("INSERT INTO T (Name, Value) VALUES (?, ?)")));
    ins.addBindValue(text);
    ins.addBindValue(QStringLiteral("other"));
    QVERIFY2(ins.exec(), qPrintable(ins.lastError().text()));

    QSqlQuery sel(db);
    QVERIFY(sel.prepare(QStringLiteral("SELECT Name, count(*) FROM T WHERE Name = ?")));
    sel.addBindValue(text);
    QVERIFY(sel.exec());
    QVERIFY(sel.next());
    QCOMPARE(sel.value(0).toString(), text);
    QCOMPARE(sel.value(1).toInt(), 1);
    QVERIFY(db.tables().contains(QStringLiteral("T"))); // nothing dropped
    QSqlQuery all(QStringLiteral("SELECT count(*) FROM T"), db);
    QVERIFY(all.next());
    QCOMPARE(all.value(0).toInt(), 1);
}

void TestSqlCipherDriver::bindingKindsAndTypes()
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("main"));
    QSqlQuery ins(db);
    // Named placeholders are bound below in a different order from the SQL, so values must be
    // matched by name and not by position.
    QVERIFY(ins.prepare(QStringLiteral("INSERT INTO T VALUES (:name, :value, :n, :r, :b)")));
    ins.bindValue(QStringLiteral(":b"), QByteArray("\x00\x01\xff", 3));
    ins.bindValue(QStringLiteral(":r"), 1.25);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. The exact round trip shows
    // the integer never passes through a double.
    ins.bindValue(QStringLiteral(":n"), qlonglong(9007199254740993LL));
    // A null QVariant of type String must be stored as SQL NULL. typeof(Value) reading "null"
    // tells it apart from empty text.
    ins.bindValue(QStringLiteral(":value"), QVariant(QVariant::String)); // NULL
    ins.bindValue(QStringLiteral(":name"), QStringLiteral("named"));
    QVERIFY2(ins.exec(), qPrintable(ins.lastError().text()));

    QSqlQuery sel(QStringLiteral("SELECT Name, Value, N, R, B, typeof(Value) FROM T"), db);
    QVERIFY(sel.next());
    QCOMPARE(sel.value(0).toString(), QStringLiteral("named"));
    QVERIFY(sel.isNull(1));
    QVERIFY(sel.value(1).isNull());
    QCOMPARE(sel.value(2).toLongLong(), 9007199254740993LL);
    QCOMPARE(sel.value(3).toDouble(), 1.25);
    QCOMPARE(sel.value(4).toByteArray(), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(sel.value(5).toString(), QStringLiteral("null"));
    // Six fields: the five columns plus the typeof expression.
    QCOMPARE(sel.record().count(), 6);
    QCOMPARE(sel.record().fieldName(0), QStringLiteral("Name"));
    QVERIFY(!sel.next());

    // A bool bound as 1 lands as the integer 1 and reads back true.
    QSqlQuery b(db);
    QVERIFY(b.prepare(QStringLiteral("SELECT ? = 1, ?")));
    b.addBindValue(true);
    b.addBindValue(false);
    QVERIFY(b.exec() && b.next());
    QVERIFY(b.value(0).toBool());
    QVERIFY(!b.value(1).toBool());

    // A parameter count mismatch is an error, not a silent NULL.
    QSqlQuery bad(db);
    QVERIFY(bad.prepare(QStringLiteral("INSERT INTO T (Name, Value) VALUES (?, ?)")));
    bad.addBindValue(QStringLiteral("only one"));
    // Only one of the two placeholders is bound, so exec must fail.
    QVERIFY(!bad.exec());

    // A syntax error fails at prepare/exec with the SQLite text.
    QSqlQuery broken(db);
    QVERIFY(!broken.exec(QStringLiteral("SELEC nothing")));
    QVERIFY(broken.lastError().text().contains(QStringLiteral("syntax")));
}

// T starts empty and declares no key, so each insert's id is its rowid: 1, 2 and 3. The UPDATE
// skips "n0" and matches "n1" and "n2", giving 2. The DELETE matches no row, giving 0.
void TestSqlCipherDriver::rowsAffectedAndInsertId()
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("main"));
    QSqlQuery q(db);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO T (Name) VALUES (?)")));
        q.addBindValue(QStringLiteral("n%1").arg(i));
        QVERIFY(q.exec());
        QCOMPARE(q.numRowsAffected(), 1);
        QCOMPARE(q.lastInsertId().toLongLong(), qlonglong(i + 1));
    }
    QVERIFY(q.exec(QStringLiteral("UPDATE T SET Value = 'v' WHERE Name <> 'n0'")));
    QCOMPARE(q.numRowsAffected(), 2);
    QVERIFY(q.exec(QStringLiteral("DELETE FROM T WHERE Name = 'none'")));
    QCOMPARE(q.numRowsAffected(), 0);
}

// The rollback must undo both the insert and the CREATE TABLE. The committed row is then checked
// through a new connection, which shows it reached the file.
void TestSqlCipherDriver::transactions()
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("main"));
    QVERIFY(db.driver()->hasFeature(QSqlDriver::Transactions));
    QVERIFY(db.transaction());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('rolled back')")));
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE Gone (a TEXT)")));
    QVERIFY(db.rollback());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM T")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QVERIFY(!db.tables().contains(QStringLiteral("Gone")));

    QVERIFY(db.transaction());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('kept')")));
    QVERIFY(db.commit());
    dropConnection(QStringLiteral("main"));
    // Uses the name "main" again so cleanup removes this connection.
    QSqlDatabase again = openConnection(QStringLiteral("main"), m_path, Key, false);
    QSqlQuery r(QStringLiteral("SELECT Name FROM T"), again);
    QVERIFY(r.next());
    QCOMPARE(r.value(0).toString(), QStringLiteral("kept"));
}

void TestSqlCipherDriver::scriptsPragmasAndCreateAsSelect()
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("main"));
    QSqlQuery q(db);
    // A leading comment and two statements in one exec. The second value holds a semicolon inside
    // quotes, so splitting the script must respect string literals; T2 then gets both rows.
    QVERIFY(q.exec(QStringLiteral("-- a script\nINSERT INTO T (Name) VALUES ('a');\n"
                                  "INSERT INTO T (Name) VALUES ('b; c');\n")));
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE T2 AS SELECT Name FROM T")));
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM T2")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    // table_info returns one row per column of T, five in all.
    QVERIFY(q.exec(QStringLiteral("PRAGMA table_info(T)")));
    int columns = 0;
    while (q.next())
        ++columns;
    QCOMPARE(columns, 5);
    QCOMPARE(db.record(QStringLiteral("T")).count(), 5);
    // Column 2 is N, declared INTEGER, which the driver reports as LongLong.
    QCOMPARE(db.record(QStringLiteral("T")).field(2).type(), QVariant::LongLong);
    QVERIFY(db.tables().contains(QStringLiteral("T2")));
    // A prepared query takes exactly one statement.
    QVERIFY(!q.prepare(QStringLiteral("SELECT 1; SELECT 2")));
    // Freed pages are left as they are (the library's build default would zero each one).
    QVERIFY(q.exec(QStringLiteral("PRAGMA secure_delete")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

// last, previous, first and seek all need backward moves over a result that has already been
// stepped. seek(2) is the third and final row, so next fails after it and seek(3) is past the end.
// An empty result fails both next and first.
void TestSqlCipherDriver::navigationBackAndForth()
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("main"));
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('0');INSERT INTO T (Name) VALUES ('1');"
                                  "INSERT INTO T (Name) VALUES ('2');")));
    QVERIFY(q.exec(QStringLiteral("SELECT Name FROM T ORDER BY Name")));
    QVERIFY(q.last());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2"));
    QVERIFY(q.previous());
    QCOMPARE(q.value(0).toString(), QStringLiteral("1"));
    QVERIFY(q.first());
    QCOMPARE(q.value(0).toString(), QStringLiteral("0"));
    QVERIFY(q.seek(2));
    QCOMPARE(q.value(0).toString(), QStringLiteral("2"));
    QVERIFY(!q.next());
    QVERIFY(!q.seek(3));

    QVERIFY(q.exec(QStringLiteral("SELECT Name FROM T WHERE 0")));
    QVERIFY(!q.next());
    QVERIFY(!q.first());
}

// Each round adds the default connection under the same default name, writes one row, and closes
// while a query still holds rows. That query must then be inactive.
void TestSqlCipherDriver::closeAndReaddAsDefault()
{
    dropConnection(QStringLiteral("main"));
    for (int round = 0; round < 3; ++round) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("SQLITECIPHER"));
        db.setDatabaseName(m_path);
        db.setPassword(Key);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q; // the default connection
        QVERIFY(q.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('r')")));
        QSqlQuery open(QStringLiteral("SELECT Name FROM T"));
        QVERIFY(open.next());
        db.close(); // with a query still holding rows
        QVERIFY(!open.isActive());
        QVERIFY(!db.isOpen());
    }
    // database() returns the last default connection, closed at the end of the loop. Its count of
    // 3 is one row per round.
    QSqlDatabase db = QSqlDatabase::database();
    QVERIFY(db.open());
    QSqlQuery q(QStringLiteral("SELECT count(*) FROM T"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
    db.close();
    // Removes the default connection before "main" is opened again for cleanup.
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    openConnection(QStringLiteral("main"), m_path, Key, false);
}

void TestSqlCipherDriver::plainFileWithEmptyKey()
{
    const QString path = m_dir.filePath(QStringLiteral("plain-created.db"));
    {
        // An empty key with CreateOption makes an ordinary unencrypted database.
        QSqlDatabase db = openConnection(QStringLiteral("plain"), path, QString(), true);
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE P (a TEXT)")));
    }
    dropConnection(QStringLiteral("plain"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The first 15 bytes of a plain SQLite file are its header text.
    QVERIFY(f.read(15) == "SQLite format 3");
}

namespace {

// A trace callback that counts each SQLITE_TRACE_STMT event into the int that `context` points to.
int traceStatement(unsigned type, void *context, void *, void *)
{
    if (type == SQLITE_TRACE_STMT)
        ++*static_cast<int *>(context);
    return 0;
}

} // namespace

// Each pass over a result runs its statement once: an empty result is not run a second time when
// the caller asks for its first row.
void TestSqlCipherDriver::selectRunsOncePerPass()
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("main"));
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('a');INSERT INTO T (Name) VALUES ('b');")));
    // The driver exposes its sqlite3 connection as a void pointer inside the handle variant.
    auto *handle = static_cast<sqlite3 *>(db.driver()->handle().value<void *>());
    QVERIFY(handle);
    int runs = 0;
    // The trace is installed after the setup inserts, so only the SELECTs below are counted.
    QCOMPARE(sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traceStatement, &runs), SQLITE_OK);

    QVERIFY(q.prepare(QStringLiteral("SELECT Name FROM T WHERE Name = ?")));
    q.addBindValue(QStringLiteral("none"));
    QVERIFY(q.exec());
    QVERIFY(!q.next());
    QVERIFY(!q.next());
    // next was called twice on the empty result, yet the statement ran once.
    QCOMPARE(runs, 1);

    runs = 0;
    QVERIFY(q.exec(QStringLiteral("SELECT Name FROM T ORDER BY Name")));
    QVERIFY(q.next());
    QVERIFY(q.next());
    QVERIFY(!q.next());
    QCOMPARE(runs, 1);
    // Removes the trace before the local `runs` goes out of scope, so the callback's pointer is
    // never used after return.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
}

// A page that cannot be read part-way through a result ends the stepping with an error the caller
// can see, and asking again neither restarts the statement nor clears the error.
void TestSqlCipherDriver::failureMidResultIsReported()
{
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("main"));
        QSqlQuery q(db);
        // 2000 rows of 200-character values in one transaction spread the data over many pages.
        QVERIFY(db.transaction());
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO T (Name, Value) VALUES (?, ?)")));
        for (int i = 0; i < 2000; ++i) {
            q.addBindValue(QString::number(i));
            q.addBindValue(QString(200, QLatin1Char('x')));
            QVERIFY(q.exec());
        }
        QVERIFY(db.commit());
    }
    dropConnection(QStringLiteral("main"));
    // Damages the page second from last by page count while no connection is open, so the rows
    // stored earlier in the file still read back.
    QVERIFY(CorruptPage::flip(m_path, CorruptPage::pageCount(m_path) - 2));
    QSqlDatabase db = openConnection(QStringLiteral("main"), m_path, Key, false);
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT Name, Value FROM T")));
    int rows = 0;
    while (q.next())
        ++rows;
    // Stepping must stop early on the damaged page, but only after most rows have been read.
    QVERIFY2(rows > 1000 && rows < 2000, qPrintable(QString::number(rows)));
    QCOMPARE(q.lastError().type(), QSqlError::StatementError);
    // Another next after the failure must neither restart the statement nor clear the error.
    QVERIFY(!q.next());
    QVERIFY(q.lastError().isValid());
}

// A worker's own connection opened while the program's connection holds the file in a write: the
// open waits for the write (the busy timeout) instead of failing.
void TestSqlCipherDriver::opensWhileAnotherConnectionWrites()
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("main"));
    QSqlQuery q(db);
    // BEGIN EXCLUSIVE holds the write lock until the COMMIT below.
    QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO T (Name) VALUES ('held')")));
    std::atomic<bool> started { false };
    bool opened = false;
    QString error;
    // The worker uses its own connection name, as a Qt connection is used only from the thread
    // that made it. `opened` and `error` are written there and read only after join.
    std::thread worker([&]() {
        started = true;
        {
            QSqlDatabase other = openConnection(QStringLiteral("worker"), m_path, Key, false);
            opened = other.isOpen();
            error = other.lastError().text();
        }
        dropConnection(QStringLiteral("worker"));
    });
    while (!started)
        QThread::msleep(1);
    // Holds the lock for 300 ms after the worker starts, so the worker's open succeeds only if it
    // waits at least that long.
    QThread::msleep(300);
    QVERIFY(q.exec(QStringLiteral("COMMIT")));
    worker.join();
    QVERIFY2(opened, qPrintable(error));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestSqlCipherDriver)
#include "tst_sqlcipherdriver.moc"
