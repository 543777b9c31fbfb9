/*
 * Tests the shared database helpers in ToolDb and the grouping of statements in ToolTransaction.
 * One part is pure: it renders statements with their values for the log, checks table names, sorts
 * rows by a time field and turns time text into keys. The other part runs against a temporary
 * database: `read` and `write` log and report failures, and Row reads values inside the bounds of
 * a result row. Other opens a second, independent connection on the same file, so the transaction
 * tests can check what another program sees or is blocked by. Each database test opens the default
 * connection itself and closes it at the end.
 */
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "LogCapture.h"
#include "SqlCipherDriver.h"
#include "TestDatabase.h"
#include "ToolDb.h"
#include "ToolTransaction.h"

namespace {

// A minimal row for `sortByTime`, which is given a pointer to the time member. Declaring it as a
// metatype lets a QList of it be a test data column.
struct Stamped
{
    QString Time;
    QString Tag;
};

// Reduces sorted rows to their tags so that the resulting order can be compared.
QStringList tags(const QList<Stamped> &list)
{
    QStringList out;
    for (const Stamped &s : list)
        out.append(s.Tag);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Stamped)

// The plumbing every table function shares: log rendering, binding, bounded reads, time order.
class TestToolDb : public QObject
{
    Q_OBJECT

private slots:
    void render_data();
    void render();
    void knownTables_data();
    void knownTables();
    void sortByTime_data();
    void sortByTime();
    void timeKey_data();
    void timeKey();
    void readReplacesOnlyOnSuccess();
    void rowReadsInsideTheRow();
    void groupRefusedByAReaderEndsItsTransaction();
    void groupInsideACallersTransaction();
    void groupWhoseTransactionEndedLogsOnce();

private:
    // Shared by all tests of this object, so the database tests reuse one directory.
    QTemporaryDir m_dir;
};

void TestToolDb::render_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QList<int>>("masked");
    QTest::addColumn<QString>("expected");
    // Each "?" is replaced in order by a value: text in single quotes, numbers bare.
    QTest::newRow("texts quoted") << "insert into T values ( ?,?)" << QVariantList { "a", "b" }
                                  << QList<int> {} << "insert into T values ( 'a','b')";
    QTest::newRow("quote doubled")
        << "x = ?" << QVariantList { "It's" } << QList<int> {} << "x = 'It''s'";
    QTest::newRow("numbers bare") << "a = ?, b = ?" << QVariantList { 1, 0 } << QList<int> {}
                                  << "a = 1, b = 0";
    QTest::newRow("null text as empty")
        << "a = ?" << QVariantList { QString() } << QList<int> {} << "a = ''";
    // The masked indexes print as '***' whatever their type, including the number 7.
    QTest::newRow("masked") << "p = ?, q = ?, r = ?" << QVariantList { "secret", "x", 7 }
                            << QList<int> { 0, 2 } << "p = '***', q = 'x', r = '***'";
    // A "?" inside a quoted literal is not a mark and uses up no value.
    QTest::newRow("mark inside a literal stays")
        << "Type like '%' || ? || '%' and a = '?'" << QVariantList { "pdf" } << QList<int> {}
        << "Type like '%' || 'pdf' || '%' and a = '?'";
    // Inserted values are not scanned again, so a value of "?" does not take the next value.
    QTest::newRow("value holding a mark")
        << "a = ?, b = ?" << QVariantList { "?", "z" } << QList<int> {} << "a = '?', b = 'z'";
    // When there are fewer values than marks, the remaining marks stay as "?".
    QTest::newRow("missing values leave marks")
        << "a = ?, b = ?" << QVariantList { "x" } << QList<int> {} << "a = 'x', b = ?";
}

void TestToolDb::render()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QList<int>, masked);
    QFETCH(QString, expected);
    QCOMPARE(ToolDb::render(sql, values, masked), expected);
}

void TestToolDb::knownTables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    // Known names must match exactly, with the spellings used here.
    for (const char *t : { "SystemSet", "AuditLog", "UesrManagement", "AcquisitionDevice",
             "VerifyDevice", "ChannelConfig", "Layout", "Parameters", "ParametersData",
             "PriorCalibration", "PosterioriCalibration", "PriorData", "PosterioriData" })
        QTest::newRow(t) << QString::fromLatin1(t) << true;
    // Matching is case-sensitive and covers the whole string, so a name followed by more statement
    // text is refused.
    QTest::newRow("other case") << "priordata" << false;
    QTest::newRow("unknown kind") << "OtherCalibration" << false;
    QTest::newRow("statement") << "PriorData where 1=1; --" << false;
    QTest::newRow("empty") << QString() << false;
}

void TestToolDb::knownTables()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    QCOMPARE(ToolDb::isKnownTable(name), known);
}

void TestToolDb::sortByTime_data()
{
    QTest::addColumn<QList<Stamped>>("rows");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("earliest first") << QList<Stamped> { { "2024-03-01 00:00:00", "c" },
        { "2024-01-01 00:00:00", "a" }, { "2024-02-01 00:00:00", "b" } }
                                    << QStringList { "a", "b", "c" };
    // Rows with equal times keep the order in which they were read.
    QTest::newRow("same second keeps read order")
        << QList<Stamped> { { "2024-01-01 00:00:01", "x" }, { "2024-01-01 00:00:00", "p" },
               { "2024-01-01 00:00:00", "q" }, { "2024-01-01 00:00:00", "r" } }
        << QStringList { "p", "q", "r", "x" };
    // Rows whose time does not parse (bad text, empty text or month 13) go after all parsed rows,
    // in their read order.
    QTest::newRow("unparsable after, in read order") << QList<Stamped> { { "bad", "1" },
        { "2024-01-02 00:00:00", "b" }, { "", "2" }, { "2024-01-01 00:00:00", "a" },
        { "2024-13-01 00:00:00", "3" } } << QStringList { "a", "b", "1", "2", "3" };
    QTest::newRow("all unparsable")
        << QList<Stamped> { { "z", "1" }, { "y", "2" } } << QStringList { "1", "2" };
    QTest::newRow("empty") << QList<Stamped> {} << QStringList {};
}

void TestToolDb::sortByTime()
{
    QFETCH(QList<Stamped>, rows);
    QFETCH(QStringList, expected);
    ToolDb::sortByTime(rows, &Stamped::Time);
    QCOMPARE(tags(rows), expected);
}

void TestToolDb::timeKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "2024-05-01 10:20:30" << true;
    QTest::newRow("leap day") << "2024-02-29 23:59:59" << true;
    // Dates are checked against the calendar: 29 February is valid only in a leap year.
    QTest::newRow("no leap day") << "2023-02-29 00:00:00" << false;
    QTest::newRow("T separator") << "2024-05-01T10:20:30" << false;
    QTest::newRow("no seconds") << "2024-05-01 10:20" << false;
    QTest::newRow("hour 24") << "2024-05-01 24:00:00" << false;
    QTest::newRow("empty") << "" << false;
}

void TestToolDb::timeKey()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(ToolDb::timeKey(text).has_value(), valid);
    // Keys count seconds. For example, 2024-02-29 23:59:59 plus one second is 2024-03-01 00:00:00,
    // and its key is one higher, even across the change of day and month.
    if (valid) {
        const QDateTime t = QDateTime::fromString(text, QLatin1String(ToolDb::TimeFormat));
        const QDateTime next = t.addSecs(1);
        QCOMPARE(*ToolDb::timeKey(next.toString(QLatin1String(ToolDb::TimeFormat))),
            *ToolDb::timeKey(text) + 1);
    }
}

void TestToolDb::readReplacesOnlyOnSuccess()
{
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    auto readRow = [](const ToolDb::Row &row) { return row.text(0); };
    QList<QString> list = { "kept" };
    {
        LogCapture log;
        QVERIFY(
            !ToolDb::read(list, "select Name from Nowhere where Name = ?", { "It's" }, readRow));
        QCOMPARE(log.messages(),
            QStringList { "\"select Name from Nowhere where Name = 'It''s'\"  Error" });
    }
    {
        LogCapture log;
        // When a message is given, a failed read logs only that message.
        QVERIFY(!ToolDb::read(list, "select Name from Nowhere", {}, readRow, "读取失败！"));
        QCOMPARE(log.messages(), QStringList { QStringLiteral("读取失败！") });
    }
    // Neither failed read touched the list.
    QCOMPARE(list, QList<QString> { "kept" });
    QVERIFY(
        ToolDb::read(list, "select Name from SystemSet where Name = ?", { "AppName" }, readRow));
    QCOMPARE(list, QList<QString> { "AppName" });
    // A read that succeeds with no rows empties the list.
    QVERIFY(ToolDb::read(list, "select Name from SystemSet where Name = ?", { "none" }, readRow));
    QVERIFY(list.isEmpty());
    // A write logs before it runs, also when it fails; a refused one then logs the statement
    // (without its values) and the database's own reason.
    LogCapture log;
    // The statement is logged after the prefix before it runs; when it fails, a second line
    // follows.
    QVERIFY(!ToolDb::write("前缀：", "insert into Nowhere values (?)", { "v" }));
    QCOMPARE(log.messages().size(), 2);
    QCOMPARE(log.messages().first(), QStringLiteral("前缀： \"insert into Nowhere values ('v')\""));
    QVERIFY2(log.messages().last().startsWith(
                 QStringLiteral("数据库写入失败：insert into Nowhere values (?) : "))
            && log.messages().last().contains(QStringLiteral("no such table")),
        qPrintable(log.messages().last()));
    // With no prefix, a successful write adds no log line.
    QVERIFY(ToolDb::write(nullptr, "delete from AuditLog", {}));
    QCOMPARE(log.messages().size(), 2);
    TestDatabase::closeDefault();
}

void TestToolDb::rowReadsInsideTheRow()
{
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    {
        QSqlQuery q;
        // The values are bound to the marks, and each comes back as one result column.
        QVERIFY(ToolDb::exec(q, "select ?, ?, ?", { "12", "a,,b", "FALSE" }));
        QVERIFY(q.next());
        const ToolDb::Row row(q, ToolDb::columnCount(q));
        QCOMPARE(row.count(), 3);
        QCOMPARE(row.number(0), 12);
        // Splitting keeps the empty entry between two commas.
        QCOMPARE(row.list(1), (QStringList { "a", "", "b" }));
        QCOMPARE(row.flag(2), false);
        // Indexes outside the row give defaults: null text, a list of one empty entry, 0, or an
        // invalid value.
        QCOMPARE(row.text(3), QString());
        QCOMPARE(row.text(-1), QString());
        QCOMPARE(row.list(7), QStringList { QString() });
        QCOMPARE(row.number(9), 0);
        QVERIFY(!row.value(3).isValid());
    }
    TestDatabase::closeDefault();
}

namespace {

// A second connection on the test's file, as another program would open it.
class Other
{
public:
    // Opens a named connection with the SqlCipher driver and the test key on the file that the
    // test database uses. `opened` records whether opening worked. The destructor closes the
    // connection and removes it by name, so each live instance needs its own name.
    explicit Other(const QString &dir, const QString &name)
        : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), name);
        db.setDatabaseName(QDir(dir).filePath(QStringLiteral("RM-740KD.db3")));
        db.setPassword(TestDatabase::key());
        opened = db.open();
    }
    ~Other()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool exec(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(sql);
    }
    // The audit rows of that operator, or -1 when the file cannot be read.
    int rows(const QString &op) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        query.prepare(QStringLiteral("select count(*) from AuditLog where Operator = ?"));
        query.addBindValue(op);
        if (!query.exec() || !query.next())
            return -1;
        return query.value(0).toInt();
    }

    bool opened = false;

private:
    QString m_name;
};

// Writes one audit row with fixed values for the given operator, without a log prefix.
bool insertAudit(const QString &op)
{
    return ToolDb::write(nullptr,
        "insert into AuditLog values ('2026-03-01 07:00:00', ?, 'x', 'group')", { op });
}

} // namespace

// Another connection in the middle of a read: the group's statements go in, its commit cannot.
// The group is undone and its transaction ended, so that nothing holds the file locked and the
// next group commits on its own.
void TestToolDb::groupRefusedByAReaderEndsItsTransaction()
{
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    // Limits waiting for a lock to 200 ms, so the refused commit fails quickly.
    QVERIFY(ToolDb::write(nullptr, "PRAGMA busy_timeout = 200", {}));
    {
        const Other reader(m_dir.path(), QStringLiteral("reader"));
        QVERIFY(reader.opened);
        // The reader's open transaction plus its count keep a read in progress on the file. While
        // that read lasts, the group cannot commit.
        QVERIFY(reader.exec(QStringLiteral("BEGIN")));
        QCOMPARE(reader.rows(QStringLiteral("refused")), 0);
        {
            ToolTransaction group;
            QVERIFY(group.isActive());
            QVERIFY(insertAudit(QStringLiteral("refused")));
            // The commit fails; leaving the scope must then undo the group and end its
            // transaction.
            QVERIFY(!group.commit());
        }
        // The reader ends its read before the third connection opens.
        QVERIFY(reader.exec(QStringLiteral("ROLLBACK")));
    }
    // A program that opens the file now is not kept out by what the group left behind.
    const Other third(m_dir.path(), QStringLiteral("third"));
    QVERIFY(third.opened);
    // The refused row never reached the file.
    QCOMPARE(third.rows(QStringLiteral("refused")), 0);
    {
        ToolTransaction group;
        QVERIFY(group.isActive());
        QVERIFY(insertAudit(QStringLiteral("next")));
        QVERIFY(group.commit());
    }
    // Committed: another program sees it.
    QCOMPARE(third.rows(QStringLiteral("next")), 1);
    QCOMPARE(third.rows(QStringLiteral("refused")), 0);
    TestDatabase::closeDefault();
}

// SQLite ends the whole transaction by itself after some failures inside it (a full disk, a
// busy cache spill); the group's undo then finds nothing to undo and logs nothing more.
void TestToolDb::groupWhoseTransactionEndedLogsOnce()
{
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    {
        LogCapture log;
        {
            ToolTransaction group;
            QVERIFY(group.isActive());
            QVERIFY(insertAudit(QStringLiteral("undone")));
            // What SQLite does on such a failure.
            QVERIFY(QSqlQuery().exec(QStringLiteral("ROLLBACK")));
        }
        // `log.all()` is printed if any message was written.
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.all()));
    }
    // Nothing was left open: the next group commits.
    {
        ToolTransaction group;
        QVERIFY(insertAudit(QStringLiteral("next")));
        QVERIFY(group.commit());
    }
    const Other other(m_dir.path(), QStringLiteral("other"));
    QCOMPARE(other.rows(QStringLiteral("undone")), 0);
    QCOMPARE(other.rows(QStringLiteral("next")), 1);
    TestDatabase::closeDefault();
}

// Inside a transaction the caller began, a group commits into it and the caller decides.
void TestToolDb::groupInsideACallersTransaction()
{
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    // The caller's own transaction is open, yet the group still reports itself active.
    QVERIFY(ToolDb::write(nullptr, "BEGIN", {}));
    {
        ToolTransaction group;
        QVERIFY(group.isActive());
        QVERIFY(insertAudit(QStringLiteral("inner")));
        // This commit succeeds, but the rows stay inside the caller's transaction until the caller
        // ends it.
        QVERIFY(group.commit());
    }
    {
        ToolTransaction group;
        QVERIFY(insertAudit(QStringLiteral("undone")));
        // Undoes only this group's row; the caller's transaction stays open.
        group.rollback();
    }
    QVERIFY(ToolDb::write(nullptr, "ROLLBACK", {}));
    const Other other(m_dir.path(), QStringLiteral("other"));
    // The caller's rollback also removed the row that the group had committed.
    QCOMPARE(other.rows(QStringLiteral("inner")), 0);
    QVERIFY(ToolDb::write(nullptr, "BEGIN", {}));
    {
        ToolTransaction group;
        QVERIFY(insertAudit(QStringLiteral("inner")));
        QVERIFY(group.commit());
    }
    QVERIFY(ToolDb::write(nullptr, "COMMIT", {}));
    // After the caller commits, the inner row is visible to the other connection, and the undone
    // row is still absent.
    QCOMPARE(other.rows(QStringLiteral("inner")), 1);
    QCOMPARE(other.rows(QStringLiteral("undone")), 0);
    TestDatabase::closeDefault();
}

QTEST_GUILESS_MAIN(TestToolDb)
#include "tst_tooldb.moc"
