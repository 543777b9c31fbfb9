/*
 * Tests Tool's audit log functions against a fresh database for each test: init makes a new
 * temporary directory and opens the default database there, and cleanup closes it, so rows never
 * carry over between tests or data rows. Rows are written straight into AuditLog with insert, or
 * through Tool::saveAuditLog. They are read back through Tool::getAuditLog with its four filters,
 * or through Tool::queryAuditLog with a given statement, and compared by their Details texts via
 * details. Further tests cover the row bound Tool::AuditLogLimit, the ordering of
 * Tool::compareAuditLog and Tool::compareTimeTexts, and Tool::prepareAuditLog rebuilding the index
 * on Time.
 */
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "TestDatabase.h"
#include "Tool.h"

// The audit log's writer, its filtered reader, its bound and its time order.
class TestToolAuditLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveStampsNow();
    void filter_data();
    void filter();
    void textsKeepEveryCharacter();
    void keepsTheNewestRows();
    void sortsEarliestFirst();
    void unparsableTimesFollowInReadOrder();
    void compare_data();
    void compare();
    void failedReadKeepsTheList();
    void olderFileGetsTheIndex();

private:
    // Binds each row's texts in AuditLog's column order (time, operator, type, details) to one
    // reused statement, and writes all rows in one transaction so that the 10,003-row case commits
    // once. A QVERIFY failure here leaves insert only; the calling test keeps running but is
    // already marked failed.
    static void insert(const QList<QStringList> &rows);
    static QStringList details(const QList<Tool::Struct_AuditLog> &list);

    // Held by pointer so that init can replace the directory for each test; reset deletes the
    // previous directory along with its database file.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestToolAuditLog::insert(const QList<QStringList> &rows)
{
    QSqlDatabase::database().transaction();
    QSqlQuery q;
    QVERIFY(q.prepare(QStringLiteral("insert into AuditLog values (?,?,?,?)")));
    for (const QStringList &row : rows) {
        for (const QString &v : row)
            q.addBindValue(v);
        QVERIFY(q.exec());
    }
    QSqlDatabase::database().commit();
}

QStringList TestToolAuditLog::details(const QList<Tool::Struct_AuditLog> &list)
{
    QStringList out;
    for (const Tool::Struct_AuditLog &row : list)
        out.append(row.Details);
    return out;
}

void TestToolAuditLog::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestToolAuditLog::cleanup()
{
    TestDatabase::closeDefault();
}

void TestToolAuditLog::saveStampsNow()
{
    // The stored time has whole-second precision, so both bounds are widened by a second and the
    // lower one is cut to whole seconds. For example, now 10:00:05.700 gives before 10:00:04.700,
    // compared as 10:00:04, so a stamp of 10:00:05 passes.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Tool::saveAuditLog(
        QStringLiteral("Admin"), QStringLiteral("用户登录"), QStringLiteral("登录成功"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QList<Tool::Struct_AuditLog> list;
    // Empty texts for all four filters read every row.
    QVERIFY(Tool::getAuditLog(list, QString(), QString(), QString(), QString()));
    QCOMPARE(list.size(), 1);
    const QDateTime stamp
        = QDateTime::fromString(list.first().Time, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY(stamp.isValid());
    QVERIFY(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after);
    QCOMPARE(list.first().Operator, QStringLiteral("Admin"));
    QCOMPARE(list.first().Type, QStringLiteral("用户登录"));
    QCOMPARE(list.first().Details, QStringLiteral("登录成功"));
}

void TestToolAuditLog::filter_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("expected");

    // The six rows inserted by filter have Details "a" to "f", so an expected list names the rows
    // that pass, in time order.
    const QStringList all = { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
        QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f") };
    // An empty start time turns every filter off, even though the end time, operator and type
    // given here would each exclude all rows.
    QTest::newRow("empty from reads all")
        << QString() << QStringLiteral("2000-01-01 00:00:00") << QStringLiteral("Nobody")
        << QStringLiteral("zzz") << all;
    // 08:00:00 and 09:00:00 are both included, while "d" at 09:00:01 falls just past the end; the
    // empty type matches every type.
    QTest::newRow("both ends inclusive")
        << QStringLiteral("2024-05-01 08:00:00") << QStringLiteral("2024-05-01 09:00:00")
        << QStringLiteral("Admin") << QString()
        << QStringList { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
    // The operator is matched exactly, so the empty operator selects only row "e" instead of
    // acting as a wildcard.
    QTest::newRow("empty operator matches only empty")
        << QStringLiteral("2024-01-01 00:00:00") << QStringLiteral("2024-12-31 23:59:59")
        << QString() << QString() << QStringList { QStringLiteral("e") };
    // The type filter is a substring match: "pdf" finds both "PDF" and " pdf ", so Latin letters
    // are compared without case.
    QTest::newRow("type is a part, latin case ignored")
        << QStringLiteral("2024-01-01 00:00:00") << QStringLiteral("2024-12-31 23:59:59")
        << QStringLiteral("Admin") << QStringLiteral("pdf")
        << QStringList { QStringLiteral("c"), QStringLiteral("d") };
    QTest::newRow("quote in type")
        << QStringLiteral("2024-01-01 00:00:00") << QStringLiteral("2024-12-31 23:59:59")
        << QStringLiteral("Admin") << QStringLiteral("'") << QStringList { QStringLiteral("d") };
    QTest::newRow("operator with quote")
        << QStringLiteral("2024-01-01 00:00:00") << QStringLiteral("2024-12-31 23:59:59")
        << QStringLiteral("O'Neil") << QString() << QStringList { QStringLiteral("f") };
}

void TestToolAuditLog::filter()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, op);
    QFETCH(QString, type);
    QFETCH(QStringList, expected);
    // Row "d" lies one second past 09:00:00, and rows "e" and "f" carry an empty and a quoted
    // operator.
    insert({ { "2024-05-01 08:00:00", "Admin", "用户登录", "a" },
        { "2024-05-01 08:30:00", "Admin", "系统设置", "b" },
        { "2024-05-01 09:00:00", "Admin", "报告管理PDF", "c" },
        { "2024-05-01 09:00:01", "Admin", "日志 pdf 'x'", "d" },
        { "2024-05-02 10:00:00", "", "用户登录", "e" },
        { "2024-05-03 10:00:00", "O'Neil", "用户登录", "f" } });
    QList<Tool::Struct_AuditLog> list;
    QVERIFY(Tool::getAuditLog(list, from, to, op, type));
    QCOMPARE(details(list), expected);
}

void TestToolAuditLog::textsKeepEveryCharacter()
{
    // Quotes, a closing parenthesis and an SQL comment must come back verbatim in all three
    // fields, and the table must still be there for the read.
    const QString text = QStringLiteral("It's \"quoted\"'); drop table AuditLog; --");
    Tool::saveAuditLog(text, text, text);
    QList<Tool::Struct_AuditLog> list;
    QVERIFY(Tool::getAuditLog(list, QString(), QString(), QString(), QString()));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().Operator, text);
    QCOMPARE(list.first().Type, text);
    QCOMPARE(list.first().Details, text);
}

void TestToolAuditLog::keepsTheNewestRows()
{
    // 10002 rows, oldest first in the table: the oldest one is dropped.
    QList<QStringList> rows;
    // Rows are one second apart, so time order equals insert order and Details equals the offset
    // in seconds.
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 0));
    for (int i = 0; i < 10002; ++i)
        rows.append({ start.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
            QStringLiteral("Admin"), QStringLiteral("t"), QString::number(i) });
    // A row with a time that does not parse goes before any dated row.
    rows.append({ QStringLiteral("garbage"), QStringLiteral("Admin"), QStringLiteral("t"),
        QStringLiteral("bad") });
    // The list holds 10,003 rows; the result keeps "1" through "10001" and leaves out "0" and
    // "bad", so these checks expect AuditLogLimit to be 10,001.
    insert(rows);
    QList<Tool::Struct_AuditLog> list;
    QVERIFY(Tool::queryAuditLog(list, QStringLiteral("select * from AuditLog")));
    QCOMPARE(list.size(), Tool::AuditLogLimit);
    QCOMPARE(list.first().Details, QStringLiteral("1"));
    QCOMPARE(list.last().Details, QStringLiteral("10001"));

    // Today's event still shows when it is stored before older ones.
    insert({ { QStringLiteral("2030-01-01 00:00:00"), QStringLiteral("Admin"), QStringLiteral("t"),
        QStringLiteral("today") } });
    // The 2030 row is the newest by time, so the bound keeps it and now drops "1", which moves the
    // first entry to "2"; the rows kept depend on time, not on where a row is stored.
    QVERIFY(Tool::getAuditLog(list, QString(), QString(), QString(), QString()));
    QCOMPARE(list.size(), Tool::AuditLogLimit);
    QCOMPARE(list.last().Details, QStringLiteral("today"));
    QCOMPARE(list.first().Details, QStringLiteral("2"));
}

void TestToolAuditLog::sortsEarliestFirst()
{
    // Rows are inserted out of time order; "2a" and "2b" share one time and must keep their insert
    // order, so the ordering is stable.
    insert({ { "2024-05-03 10:00:00", "A", "t", "3" }, { "2024-05-01 10:00:00", "A", "t", "1" },
        { "2024-05-02 10:00:00", "A", "t", "2a" }, { "2024-05-02 10:00:00", "A", "t", "2b" },
        { "2023-12-31 23:59:59", "A", "t", "0" } });
    QList<Tool::Struct_AuditLog> list;
    QVERIFY(Tool::getAuditLog(list, QString(), QString(), QString(), QString()));
    QCOMPARE(details(list), (QStringList { "0", "1", "2a", "2b", "3" }));
}

void TestToolAuditLog::unparsableTimesFollowInReadOrder()
{
    // Empty, slash-separated, impossible-date and trailing-blank times all fail the exact
    // "yyyy-MM-dd hh:mm:ss" parse and follow the dated rows in the order they were read.
    insert({ { "", "A", "t", "empty" }, { "2024-05-02 10:00:00", "A", "t", "2" },
        { "2024/05/01 10:00:00", "A", "t", "slashes" }, { "2024-05-01 10:00:00", "A", "t", "1" },
        { "2024-02-30 10:00:00", "A", "t", "no such day" },
        { "2024-05-01 10:00:00 ", "A", "t", "trailing blank" } });
    QList<Tool::Struct_AuditLog> list;
    QVERIFY(Tool::getAuditLog(list, QString(), QString(), QString(), QString()));
    QCOMPARE(details(list),
        (QStringList { "1", "2", "empty", "slashes", "no such day", "trailing blank" }));
}

void TestToolAuditLog::compare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("aBeforeB");
    QTest::addColumn<bool>("bBeforeA");
    // The ordering is strict: equal times are false both ways, and if either text fails to parse,
    // both directions are false.
    QTest::newRow("earlier") << "2024-05-01 10:00:00"
                             << "2024-05-01 10:00:01" << true << false;
    QTest::newRow("across years") << "2023-12-31 23:59:59"
                                  << "2024-01-01 00:00:00" << true << false;
    QTest::newRow("equal") << "2024-05-01 10:00:00"
                           << "2024-05-01 10:00:00" << false << false;
    QTest::newRow("empty") << ""
                           << "2024-05-01 10:00:00" << false << false;
    QTest::newRow("other format") << "01.05.2024 10:00"
                                  << "2024-05-01 10:00:00" << false << false;
    QTest::newRow("both bad") << "x"
                              << "y" << false << false;
}

void TestToolAuditLog::compare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, aBeforeB);
    QFETCH(bool, bBeforeA);
    Tool::Struct_AuditLog ra;
    Tool::Struct_AuditLog rb;
    ra.Time = a;
    rb.Time = b;
    QCOMPARE(Tool::compareAuditLog(ra, rb), aBeforeB);
    QCOMPARE(Tool::compareAuditLog(rb, ra), bBeforeA);
    // compareTimeTexts must give the same answer on the raw texts as compareAuditLog gives on the
    // rows.
    QCOMPARE(Tool::compareTimeTexts(a, b), aBeforeB);
}

void TestToolAuditLog::failedReadKeepsTheList()
{
    // The brace list fills the struct members in declaration order, with Details fourth; a read
    // that fails leaves this entry in place, while a good read of an empty table clears the list.
    QList<Tool::Struct_AuditLog> list = { { "t", "o", "y", "kept" } };
    QVERIFY(!Tool::queryAuditLog(list, QStringLiteral("select * from NoSuchTable")));
    QCOMPARE(details(list), QStringList { "kept" });
    QVERIFY(Tool::queryAuditLog(list, QStringLiteral("select * from AuditLog")));
    QVERIFY(list.isEmpty());
}

// A file made before the index on Time reads the same, and gets the index at its next open.
void TestToolAuditLog::olderFileGetsTheIndex()
{
    // Counts sqlite_master entries with the index's name, so the lambda is true only while that
    // index exists.
    auto hasIndex = [] {
        QSqlQuery q(QStringLiteral(
            "select count(*) from sqlite_master where name = 'idx_AuditLog_Time'"));
        return q.next() && q.value(0).toInt() == 1;
    };
    QVERIFY(hasIndex());
    // Dropping the index makes the file look like one made before it; the read order must not
    // depend on the index.
    QVERIFY(QSqlQuery().exec(QStringLiteral("DROP INDEX idx_AuditLog_Time")));
    insert({ { "2024-05-02 10:00:00", "A", "t", "2" }, { "", "A", "t", "empty" },
        { "2024-05-01 10:00:00", "A", "t", "1" } });
    QList<Tool::Struct_AuditLog> list;
    QVERIFY(Tool::getAuditLog(list, QString(), QString(), QString(), QString()));
    QCOMPARE(details(list), (QStringList { "1", "2", "empty" }));
    // Tool::prepareAuditLog must recreate the missing index and return true, and a second call on
    // a file that already has it must also return true.
    QVERIFY(Tool::prepareAuditLog());
    QVERIFY(hasIndex());
    QVERIFY(Tool::prepareAuditLog());
    QVERIFY(Tool::getAuditLog(list, QString(), QString(), QString(), QString()));
    QCOMPARE(details(list), (QStringList { "1", "2", "empty" }));
}

QTEST_GUILESS_MAIN(TestToolAuditLog)
#include "tst_toolauditlog.moc"
