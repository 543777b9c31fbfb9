/*
 * Exercises ToolSqlUp's upgrade of the Parameters, PriorCalibration and PosterioriCalibration
 * tables to the V1.2.0 layout, in which each table gains two columns. The anonymous-namespace
 * helpers rebuild a table with an older column count, fill it with quoted, comma-laden and
 * non-ASCII texts plus an SQL NULL, and inspect columns, row counts, leftover "_temp" tables and
 * the schema version. IsUpDataV1_2_0 decides whether an upgrade is due, and UpData_V1_2_0 performs
 * it. The per-table steps copy the table to "_temp", drop it, create the new one and carry the
 * rows back. Log lines are gathered through the message handler installed in init.
 */
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "TableTestHelpers.h"
#include "TestDatabase.h"
#include "ToolSqlUp.h"

namespace {

int columnCount(const QString &table)
{
    // A missing table gives an empty record and so 0 columns, which missingRunTable relies on.
    return QSqlDatabase::database().record(table).count();
}

QStringList columnNames(const QString &table)
{
    QStringList names;
    const QSqlRecord record = QSqlDatabase::database().record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

int rowCount(const QString &table)
{
    // Table names cannot be bound, so the name is concatenated. A result of -1 means the query
    // failed, as for a table that does not exist.
    QSqlQuery query(QStringLiteral("select count(*) from ") + table);
    return query.next() ? query.value(0).toInt() : -1;
}

// Lists the names from sqlite_master that match a LIKE pattern, sorted. In "%_temp" the underscore
// matches any single character, so the pattern finds every name ending in a character followed by
// temp.
QStringList tablesLike(const QString &pattern)
{
    QStringList names;
    QSqlQuery query;
    query.prepare(QStringLiteral("select name from sqlite_master where type = 'table' and name "
                                 "like ? order by name"));
    query.addBindValue(pattern);
    query.exec();
    while (query.next())
        names << query.value(0).toString();
    return names;
}

int schemaVersion()
{
    // SQLite changes schema_version on every schema change, so an unchanged value shows no table
    // was dropped or created.
    QSqlQuery query(QStringLiteral("PRAGMA schema_version"));
    return query.next() ? query.value(0).toInt() : -1;
}

QStringList newColumns(const QString &table)
{
    // Parameters has its own column list; any other name is taken as a calibration table.
    return table == QLatin1String("Parameters") ? ToolSqlUp::parametersColumns()
                                                : ToolSqlUp::calibrationColumns();
}

// Replaces `table` with one of `count` columns, named as the first ones of the new layout (the
// extra ones of a wider table get made-up names). With `keyed` the name column is the primary key
// as in every released layout; without it duplicate names can be stored, which the new table then
// refuses, so the carry step fails half-way.
bool makeTable(const QString &table, int count, bool keyed = true)
{
    const QStringList names = newColumns(table);
    QStringList definitions;
    for (int i = 0; i < count; ++i) {
        // Columns past the end of the new layout are named Extra plus their index, e.g. Extra30
        // for index 30, which widerTableIsLeftAlone reads back.
        const QString name = i < names.size() ? names.at(i) : QStringLiteral("Extra%1").arg(i);
        definitions << name
                + (i == 0 && keyed ? QStringLiteral(" TEXT PRIMARY KEY UNIQUE NOT NULL")
                                   : QStringLiteral(" TEXT"));
    }
    // Dropping first lets a table be rebuilt in place on the supplied database.
    return exec(QStringLiteral("DROP TABLE IF EXISTS ") + table)
        && exec(QStringLiteral("CREATE TABLE ") + table + QLatin1Char('(')
            + definitions.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

// The value the fixture stores in row `row`, column `column`: texts with quotes, commas and
// non-ASCII letters, and an SQL NULL in column 2.
QVariant fixtureValue(int row, int column)
{
    // Column 0 holds the key and differs per row; row 2, for example, gives 项目'2". Any other
    // column but 2, such as row 1 column 3, gives r1c3 it's,a "test".
    if (column == 0)
        return QStringLiteral("项目'%1\"").arg(row);
    if (column == 2)
        return QVariant(QVariant::String);
    return QStringLiteral("r%1c%2 it's,a \"test\"").arg(row).arg(column);
}

// Inserts rows firstRow to firstRow+rows-1 through one prepared statement and stops with false at
// the first failed insert. A second call with a lower firstRow repeats earlier keys, which only an
// unkeyed table accepts.
bool fillTable(const QString &table, int rows, int count, int firstRow = 0)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    QSqlQuery query;
    if (!query.prepare(QStringLiteral("insert into ") + table + QStringLiteral(" values (")
            + marks.join(QLatin1Char(',')) + QLatin1Char(')')))
        return false;
    for (int r = firstRow; r < firstRow + rows; ++r) {
        for (int c = 0; c < count; ++c)
            query.bindValue(c, fixtureValue(r, c));
        if (!query.exec())
            return false;
    }
    return true;
}

// An old file: the run table with 28 columns, both calibration tables with 43, each with rows.
bool makeOldLayout(int rows)
{
    // Every table is rebuilt with its pre-upgrade column count, which is its new count minus two:
    // 28 for Parameters, 43 for each calibration table.
    return makeTable(QStringLiteral("Parameters"), 28)
        && fillTable(QStringLiteral("Parameters"), rows, 28)
        && makeTable(QStringLiteral("PriorCalibration"), 43)
        && fillTable(QStringLiteral("PriorCalibration"), rows, 43)
        && makeTable(QStringLiteral("PosterioriCalibration"), 43)
        && fillTable(QStringLiteral("PosterioriCalibration"), rows, 43);
}

} // namespace

class TestToolSqlUp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void upgradesOldLayout_data();
    void upgradesOldLayout();
    void newLayoutRunsOnlyTheCheck();
    void failureLeavesTableIntact_data();
    void failureLeavesTableIntact();
    void failedTableIsRetriedLater();
    void missingRunTable();
    void resumesInterruptedUpgrade_data();
    void resumesInterruptedUpgrade();
    void widerTableIsLeftAlone();
    void emptyOldTables();
    void createStatementText();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestToolSqlUp::init()
{
    // The previous handler is kept so cleanup can restore it. The message list is cleared after
    // opening, so each case starts with no captured lines.
    g_previous = qInstallMessageHandler(collect);
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
    g_messages.clear();
}

void TestToolSqlUp::cleanup()
{
    qInstallMessageHandler(g_previous);
    TestDatabase::closeDefault();
    // Resetting the directory removes the database files, and it comes after the connection is
    // closed.
    m_dir.reset();
}

void TestToolSqlUp::upgradesOldLayout_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("oldCount");
    QTest::newRow("Parameters") << "Parameters" << 28;
    QTest::newRow("PriorCalibration") << "PriorCalibration" << 43;
    QTest::newRow("PosterioriCalibration") << "PosterioriCalibration" << 43;
}

void TestToolSqlUp::upgradesOldLayout()
{
    QFETCH(QString, table);
    QFETCH(int, oldCount);
    // The supplied database already has the new layout. Its column names are recorded first so the
    // rebuilt table can be compared name by name.
    const QStringList supplied = columnNames(table);
    QCOMPARE(supplied, newColumns(table));
    QVERIFY(makeOldLayout(3));
    QCOMPARE(columnCount(table), oldCount);

    g_messages.clear();
    ToolSqlUp up;
    // When an upgrade is due, the check logs exactly one fixed line; a successful upgrade adds no
    // further line.
    QVERIFY(up.IsUpDataV1_2_0());
    QCOMPARE(g_messages, QStringList { QStringLiteral("更新数据库到V1.2.0") });
    QVERIFY(up.UpData_V1_2_0());
    QCOMPARE(g_messages.size(), 1);

    QCOMPARE(columnNames(table), supplied);
    QCOMPARE(rowCount(table), 3);
    QCOMPARE(tablesLike(QStringLiteral("%_temp")), QStringList());

    // The typeof of the third column comes after all star columns, at index oldCount+2, and the
    // two new columns sit at oldCount and oldCount+1. For Parameters that is 30, 28 and 29.
    QSqlQuery query(QStringLiteral("select *, typeof(") + supplied.at(2) + QStringLiteral(") from ")
        + table + QStringLiteral(" order by rowid"));
    int row = 0;
    while (query.next()) {
        for (int c = 0; c < oldCount; ++c) {
            const QString expected = c == 2 ? QString() : fixtureValue(row, c).toString();
            QCOMPARE(query.value(c).toString(), expected);
        }
        // A NULL arrives as the empty text, not as NULL.
        QCOMPARE(query.value(oldCount + 2).toString(), QStringLiteral("text"));
        // Carried rows get the text NULL in both new columns, not SQL NULL.
        QCOMPARE(query.value(oldCount).toString(), QStringLiteral("NULL"));
        QCOMPARE(query.value(oldCount + 1).toString(), QStringLiteral("NULL"));
        ++row;
    }
    QCOMPARE(row, 3);

    // The rebuilt table keeps its key: a second row with a stored name is refused.
    QSqlQuery duplicate;
    duplicate.prepare(
        QStringLiteral("insert into ") + table + QStringLiteral(" (Name) values (?)"));
    duplicate.addBindValue(fixtureValue(0, 0));
    // The duplicate insert binds the key of row 0, which the rebuilt table already holds.
    QVERIFY(!duplicate.exec());

    // Once upgraded, the check no longer asks for an upgrade.
    QVERIFY(!up.IsUpDataV1_2_0());
}

void TestToolSqlUp::newLayoutRunsOnlyTheCheck()
{
    // On the supplied, already new database the check is false and the upgrade returns true
    // without logging. schema_version stays unchanged, so nothing was rebuilt.
    const int before = schemaVersion();
    g_messages.clear();
    ToolSqlUp up;
    QVERIFY(!up.IsUpDataV1_2_0());
    QVERIFY(up.UpData_V1_2_0());
    QCOMPARE(g_messages, QStringList());
    QCOMPARE(schemaVersion(), before);
}

void TestToolSqlUp::failureLeavesTableIntact_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("run table") << "Parameters";
    QTest::newRow("prior") << "PriorCalibration";
    QTest::newRow("posteriori") << "PosterioriCalibration";
}

void TestToolSqlUp::failureLeavesTableIntact()
{
    QFETCH(QString, failing);
    QVERIFY(makeOldLayout(4));
    // Rows 0-3, then rows 1-2 again: the carry fails on the fifth insert, after four succeeded.
    const int oldCount = newColumns(failing).size() - 2;
    // keyed=false is what lets the old table hold the duplicate names of rows 1 and 2.
    QVERIFY(makeTable(failing, oldCount, false));
    QVERIFY(fillTable(failing, 4, oldCount));
    QVERIFY(fillTable(failing, 2, oldCount, 1));

    g_messages.clear();
    ToolSqlUp up;
    QVERIFY(up.IsUpDataV1_2_0());
    QVERIFY(!up.UpData_V1_2_0());
    // A failed insert logs nothing of its own; the failed table is named at the end.
    QCOMPARE(g_messages.size(), 2);
    QCOMPARE(g_messages.first(), QStringLiteral("更新数据库到V1.2.0"));
    QVERIFY(g_messages.last().startsWith(QStringLiteral("数据库升级失败：")));
    QVERIFY(g_messages.last().contains(failing));

    // The failing table keeps its old column count, all six rows, the NULL in column 2 and no
    // _temp copy; it is as it was before the upgrade.
    QCOMPARE(columnCount(failing), oldCount);
    QCOMPARE(rowCount(failing), 6);
    QSqlQuery query(QStringLiteral("select * from ") + failing + QStringLiteral(" order by rowid"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), fixtureValue(0, 0).toString());
    QVERIFY(query.value(2).isNull());
    QCOMPARE(query.value(oldCount - 1).toString(), fixtureValue(0, oldCount - 1).toString());
    QCOMPARE(tablesLike(QStringLiteral("%_temp")), QStringList());

    // The tables after (and before) the failing one are upgraded all the same.
    for (const QString &table : { QStringLiteral("Parameters"), QStringLiteral("PriorCalibration"),
             QStringLiteral("PosterioriCalibration") }) {
        if (table == failing)
            continue;
        QCOMPARE(columnCount(table), newColumns(table).size());
        QCOMPARE(rowCount(table), 4);
    }
}

void TestToolSqlUp::failedTableIsRetriedLater()
{
    // The run table goes through; a calibration table fails. The next start must still see it.
    QVERIFY(makeOldLayout(2));
    // An unkeyed PriorCalibration gets rows 0 and 1, then row 0 again, so the duplicate key sits
    // at rowid 3.
    QVERIFY(makeTable(QStringLiteral("PriorCalibration"), 43, false));
    QVERIFY(fillTable(QStringLiteral("PriorCalibration"), 2, 43));
    QVERIFY(fillTable(QStringLiteral("PriorCalibration"), 1, 43));
    ToolSqlUp up;
    QVERIFY(up.IsUpDataV1_2_0());
    QVERIFY(!up.UpData_V1_2_0());
    // Parameters was upgraded despite the later failure, from 28 columns to 30.
    QCOMPARE(columnCount(QStringLiteral("Parameters")), 30);

    // Removing the duplicate lets the second run succeed. The check still asks for an upgrade
    // because PriorCalibration kept its 43 columns.
    QVERIFY(exec(QStringLiteral("delete from PriorCalibration where rowid = 3")));
    QVERIFY(up.IsUpDataV1_2_0());
    QVERIFY(up.UpData_V1_2_0());
    for (const QString &table : { QStringLiteral("Parameters"), QStringLiteral("PriorCalibration"),
             QStringLiteral("PosterioriCalibration") }) {
        QCOMPARE(columnCount(table), newColumns(table).size());
        QCOMPARE(rowCount(table), 2);
    }
    QVERIFY(!up.IsUpDataV1_2_0());
}

void TestToolSqlUp::missingRunTable()
{
    // Without the run table, the second logged line is the fixed failure message and the upgrade
    // returns false. The calibration tables are still rebuilt: PriorCalibration reaches 45 columns
    // and keeps its 2 rows.
    QVERIFY(makeOldLayout(2));
    QVERIFY(exec(QStringLiteral("DROP TABLE Parameters")));

    g_messages.clear();
    ToolSqlUp up;
    QVERIFY(up.IsUpDataV1_2_0());
    QVERIFY(!up.UpData_V1_2_0());
    QCOMPARE(g_messages.mid(0, 2),
        (QStringList { QStringLiteral("更新数据库到V1.2.0"), QStringLiteral("数据库备份失败!") }));
    QCOMPARE(columnCount(QStringLiteral("Parameters")), 0);
    QCOMPARE(columnCount(QStringLiteral("PriorCalibration")), 45);
    QCOMPARE(rowCount(QStringLiteral("PriorCalibration")), 2);
}

void TestToolSqlUp::resumesInterruptedUpgrade_data()
{
    // stepsDone counts how many of the four steps (copy, drop, create, carry) had run. rowsCarried
    // mimics a carry cut off after that many rows. Only Parameters and PriorCalibration are driven
    // step by step.
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("stepsDone");
    QTest::addColumn<int>("rowsCarried");
    for (const char *table : { "Parameters", "PriorCalibration" }) {
        QTest::addRow("%s: copy made", table) << table << 1 << 0;
        QTest::addRow("%s: old table dropped", table) << table << 2 << 0;
        QTest::addRow("%s: new table empty", table) << table << 3 << 0;
        QTest::addRow("%s: rows half carried", table) << table << 3 << 2;
        QTest::addRow("%s: rows carried, copy left", table) << table << 4 << 0;
    }
}

// An older program ran the steps without a transaction; a crash between them left a "_temp" copy.
// The next open finishes the job and loses no row.
void TestToolSqlUp::resumesInterruptedUpgrade()
{
    QFETCH(QString, table);
    QFETCH(int, stepsDone);
    QFETCH(int, rowsCarried);
    QVERIFY(makeOldLayout(4));
    const int oldCount = newColumns(table).size() - 2;
    ToolSqlUp up;
    using Step = bool (ToolSqlUp::*)();
    const QList<Step> steps = table == QLatin1String("Parameters")
        ? QList<Step> { &ToolSqlUp::copyParameters_V1_2_0, &ToolSqlUp::deleteParameters_V1_2_0,
              &ToolSqlUp::newParameters_V1_2_0, &ToolSqlUp::addParameters_V1_2_0 }
        : QList<Step> { &ToolSqlUp::copyPriorCalibration_V1_2_0,
              &ToolSqlUp::deletePriorCalibration_V1_2_0, &ToolSqlUp::newPriorCalibration_V1_2_0,
              &ToolSqlUp::addPriorCalibration_V1_2_0 };
    for (int i = 0; i < stepsDone; ++i)
        QVERIFY((up.*steps.at(i))());
    if (rowsCarried > 0)
        QVERIFY(exec(QStringLiteral("insert into %1 select *, 'NULL', 'NULL' from %1_temp "
                                    "where rowid <= %2")
                         .arg(table)
                         .arg(rowsCarried)));
    // Every scenario leaves exactly this table's _temp copy, from which the next upgrade resumes.
    QCOMPARE(tablesLike(table + QStringLiteral("_temp")), QStringList { table + "_temp" });

    QVERIFY(up.IsUpDataV1_2_0());
    QVERIFY(up.UpData_V1_2_0());
    QCOMPARE(tablesLike(QStringLiteral("%_temp")), QStringList());
    for (const QString &t : { QStringLiteral("Parameters"), QStringLiteral("PriorCalibration"),
             QStringLiteral("PosterioriCalibration") }) {
        QCOMPARE(columnNames(t), newColumns(t));
        QCOMPARE(rowCount(t), 4);
    }
    // Ordered by Name, the keys of rows 0 to 3 sort in row order, so the row counter lines up with
    // fixtureValue.
    QSqlQuery query(QStringLiteral("select * from ") + table + QStringLiteral(" order by Name"));
    int row = 0;
    while (query.next()) {
        for (int c = 0; c < oldCount; ++c) {
            const QString expected = c == 2 ? QString() : fixtureValue(row, c).toString();
            QCOMPARE(query.value(c).toString(), expected);
        }
        QCOMPARE(query.value(oldCount).toString(), QStringLiteral("NULL"));
        QCOMPARE(query.value(oldCount + 1).toString(), QStringLiteral("NULL"));
        ++row;
    }
    QCOMPARE(row, 4);
    QVERIFY(!up.IsUpDataV1_2_0());
}

void TestToolSqlUp::widerTableIsLeftAlone()
{
    // A 31-column Parameters is wider than the new 30. The check logs one line naming the table
    // and reports no upgrade, and the upgrade then leaves the table and its Extra30 column as they
    // are.
    QVERIFY(makeTable(QStringLiteral("Parameters"), 31));
    QVERIFY(fillTable(QStringLiteral("Parameters"), 2, 31));

    g_messages.clear();
    ToolSqlUp up;
    QVERIFY(!up.IsUpDataV1_2_0());
    QCOMPARE(g_messages.size(), 1);
    QVERIFY(g_messages.first().contains(QStringLiteral("Parameters")));
    QVERIFY(up.UpData_V1_2_0());
    QCOMPARE(columnCount(QStringLiteral("Parameters")), 31);
    QSqlQuery query(QStringLiteral("select Extra30 from Parameters order by rowid"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), fixtureValue(0, 30).toString());
}

void TestToolSqlUp::emptyOldTables()
{
    // Tables with no rows still get the new layout, and zero rows are carried.
    QVERIFY(makeOldLayout(0));
    ToolSqlUp up;
    QVERIFY(up.IsUpDataV1_2_0());
    QVERIFY(up.UpData_V1_2_0());
    for (const QString &table : { QStringLiteral("Parameters"), QStringLiteral("PriorCalibration"),
             QStringLiteral("PosterioriCalibration") }) {
        QCOMPARE(columnNames(table), newColumns(table));
        QCOMPARE(rowCount(table), 0);
    }
}

void TestToolSqlUp::createStatementText()
{
    // createStatement makes the first column the key and every column TEXT, ending with a
    // semicolon. The calibration layout has 45 columns.
    const QString statement
        = ToolSqlUp::createStatement(QStringLiteral("Parameters"), ToolSqlUp::parametersColumns());
    QVERIFY(statement.startsWith(QStringLiteral(
        "CREATE TABLE Parameters(Name TEXT PRIMARY KEY UNIQUE NOT NULL, Remarks TEXT, ")));
    QVERIFY(statement.endsWith(QStringLiteral("ChannelA TEXT, ChannelB TEXT, ChannelC TEXT);")));
    QCOMPARE(ToolSqlUp::calibrationColumns().size(), 45);
}

QTEST_GUILESS_MAIN(TestToolSqlUp)
#include "tst_toolsqlup.moc"
