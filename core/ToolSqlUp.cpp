#include "ToolSqlUp.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "ToolDb.h"
#include "ToolTransaction.h"

namespace {

// Must equal the length of parametersColumns(). The layout before V1.2.0 is this minus
// AddedColumns, so 30 - 2 = 28 columns.
const int ParametersColumns = 30;
// Must equal the length of calibrationColumns(). The old calibration layout is 45 - 2 = 43
// columns.
const int CalibrationColumns = 45;
// The layouts before V1.2.0 lacked the last two columns (ChannelB, ChannelC).
const int AddedColumns = 2;

// Written as the four-letter text into both added columns of every carried row. It is not SQL
// NULL.
const char *const NewColumnMark = "NULL";

// The copy a table's upgrade makes of it, e.g. "Parameters_temp".
const char *const BackupSuffix = "_temp";

// A value read back as SQL NULL must be written as the empty text, not as NULL again: the readers
// take every column as text and the old program stored the empty text there.
QString text(const QVariant &value)
{
    // A QVariant holding SQL NULL converts to a null QString, which Qt binds as SQL NULL again.
    const QString s = value.toString();
    // The literal builds an empty but non-null string, so it binds as ''.
    return s.isNull() ? QString(QLatin1String("")) : s;
}

} // namespace

QStringList ToolSqlUp::parametersColumns()
{
    // Order is the table order. createStatement makes the first name the primary key, and
    // carryRows binds by position, so the old columns keep their places and the two new ones stay
    // last.
    return { QStringLiteral("Name"), QStringLiteral("Remarks"), QStringLiteral("AddName"),
        QStringLiteral("AddTime"), QStringLiteral("SterilizationDevice"),
        QStringLiteral("SterilizationType"), QStringLiteral("SterilizationT0"),
        QStringLiteral("SterilizationZ"), QStringLiteral("SterilizationCount"),
        QStringLiteral("SterilizationParameter"), QStringLiteral("Start"), QStringLiteral("End"),
        QStringLiteral("Layout"), QStringLiteral("CollectionNumber"),
        QStringLiteral("CollectionModel"), QStringLiteral("CollectionSN"),
        QStringLiteral("CollectionInterval"), QStringLiteral("CollectionRate"),
        QStringLiteral("CollectionSignalMode"), QStringLiteral("CollectionSignal1"),
        QStringLiteral("CollectionSignal2"), QStringLiteral("ChannelName"),
        QStringLiteral("ChannelSource"), QStringLiteral("ChannelNumber"),
        QStringLiteral("ChannelLabel"), QStringLiteral("ChannelUnit"),
        QStringLiteral("ChannelState"), QStringLiteral("ChannelA"), QStringLiteral("ChannelB"),
        QStringLiteral("ChannelC") };
}

QStringList ToolSqlUp::calibrationColumns()
{
    // Same positional rules as parametersColumns: Name first, then the 43 old columns in stored
    // order, then ChannelB and ChannelC.
    return { QStringLiteral("Name"), QStringLiteral("AddUser"), QStringLiteral("AddTime"),
        QStringLiteral("CollectionNumber"), QStringLiteral("CollectionModel"),
        QStringLiteral("CollectionSN"), QStringLiteral("CollectionInterval"),
        QStringLiteral("CollectionRate"), QStringLiteral("CollectionSignalMode"),
        QStringLiteral("CollectionSignal1"), QStringLiteral("CollectionSignal2"),
        QStringLiteral("FieldMode"), QStringLiteral("FieldSN"), QStringLiteral("FieldSignal1"),
        QStringLiteral("FieldSignal2"), QStringLiteral("CriteriaType"),
        QStringLiteral("CriteriaSN"), QStringLiteral("CriteriaSignal1"),
        QStringLiteral("CriteriaSignal2"), QStringLiteral("CriteriaRange"),
        QStringLiteral("CriteriaWire"), QStringLiteral("CriteriaA"), QStringLiteral("CriteriaB"),
        QStringLiteral("CriteriaC"), QStringLiteral("CriteriaD"), QStringLiteral("CriteriaR0"),
        QStringLiteral("CriteriaA4"), QStringLiteral("CriteriaB4"), QStringLiteral("BatchChNum"),
        QStringLiteral("CalibrationDot"), QStringLiteral("Delay"),
        QStringLiteral("StabilityIndex_Temp"), QStringLiteral("StabilityIndex_Time"),
        QStringLiteral("CriteriaIndex"), QStringLiteral("DeviationIndex_Front"),
        QStringLiteral("DeviationIndex_Back"), QStringLiteral("CalibrationTime"),
        QStringLiteral("PriorName"), QStringLiteral("ChConfigName"),
        QStringLiteral("ChannelNumber"), QStringLiteral("ChannelLabel"),
        QStringLiteral("ChannelState"), QStringLiteral("ChannelA"), QStringLiteral("ChannelB"),
        QStringLiteral("ChannelC") };
}

QString ToolSqlUp::createStatement(const QString &table, const QStringList &columns)
{
    // value(0) gives an empty name for an empty list. The first column becomes the key, and each
    // row's Name must be present and distinct.
    QString statement = QStringLiteral("CREATE TABLE ") + table + QLatin1Char('(')
        + columns.value(0) + QStringLiteral(" TEXT PRIMARY KEY UNIQUE NOT NULL, ");
    for (int i = 1; i < columns.size(); ++i) {
        statement += columns.at(i);
        // Only the last column closes the list. For example, ["Name","A"] gives "CREATE TABLE
        // T(Name TEXT PRIMARY KEY UNIQUE NOT NULL, A TEXT);".
        statement += i + 1 < columns.size() ? QStringLiteral(" TEXT, ") : QStringLiteral(" TEXT);");
    }
    return statement;
}

bool ToolSqlUp::columnCount(const QString &table, int &count)
{
    QStringList names;
    // A table that does not exist yields no rows, so count is 0. recoverBackup treats 0 as "table
    // missing".
    if (!columnNames(table, names))
        return false;
    count = names.size();
    return true;
}

bool ToolSqlUp::columnNames(const QString &table, QStringList &names)
{
    QSqlQuery query;
    // The name is spliced into the statement unquoted, so callers pass only the fixed table names.
    if (!query.exec(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')')))
        return false;
    QStringList read;
    while (query.next())
        read << query.value(1).toString();
    if (query.lastError().type() != QSqlError::NoError)
        return false;
    // The out parameter is written only on success and is left untouched on any failure.
    names = read;
    return true;
}

bool ToolSqlUp::tableExists(const QString &table, bool &exists)
{
    QSqlQuery query;
    if (!query.prepare(
            QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?")))
        return false;
    query.addBindValue(table);
    if (!query.exec() || !query.next())
        return false;
    // count(*) always returns one row, so next() fails only when the query itself fails.
    exists = query.value(0).toInt() > 0;
    return true;
}

namespace {

const char *const ScanIndex = "idx_ParametersData_NameTime";

} // namespace

bool ToolSqlUp::scanIndexMissing()
{
    // Runs on ToolDb's connection through its exec helper with a bound name, unlike the helpers
    // above, which use a default QSqlQuery.
    QSqlQuery query(ToolDb::database());
    // A file whose schema cannot be read is not said to need it: the build would fail as well.
    if (!ToolDb::exec(query,
            QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = ?"),
            { QLatin1String(ScanIndex) })
        || !query.next())
        return false;
    // The count is 0 exactly when no index of that name exists in the schema.
    return query.value(0).toInt() == 0;
}

bool ToolSqlUp::createScanIndex()
{
    // IF NOT EXISTS makes a second call harmless when the index is already there.
    return ToolDb::write(nullptr,
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON ParametersData(Name, Time)")
            .arg(QLatin1String(ScanIndex)),
        {});
}

bool ToolSqlUp::IsUpDataV1_2_0()
{
    // Each pair is a table name and the column count of its V1.2.0 layout.
    const QList<QPair<QString, int>> tables = { { QStringLiteral("Parameters"), ParametersColumns },
        { QStringLiteral("PriorCalibration"), CalibrationColumns },
        { QStringLiteral("PosterioriCalibration"), CalibrationColumns } };
    // All three tables are looked at, not only the run table: an upgrade that failed on a
    // calibration table leaves the run table already rebuilt, and the next start must still see
    // the calibration table that is left to do.
    bool needed = false;
    for (const auto &table : tables) {
        int count = 0;
        bool backupLeft = false;
        // A failed query makes the whole check answer false, so no upgrade is tried at this start.
        if (!columnCount(table.first, count)
            || !tableExists(table.first + QLatin1String(BackupSuffix), backupLeft)) {
            qDebug() << "查询数据失败!";
            return false;
        }
        // A backup table left by an interrupted upgrade holds rows that must be carried back.
        if (count < table.second || backupLeft)
            needed = true;
        else if (count > table.second)
            qDebug() << "数据表列数多于V1.2.0，不予升级：" << table.first;
    }
    if (needed)
        qDebug() << "更新数据库到V1.2.0";
    return needed;
}

bool ToolSqlUp::UpData_V1_2_0()
{
    // The steps depend on their order. The copy must exist before the drop, and carryRows reads
    // the copy, which the last step drops. The arrays hold exactly five entries because
    // upgradeTable takes a reference to a five-element array.
    static const Step parameters[5] = { &ToolSqlUp::copyParameters_V1_2_0,
        &ToolSqlUp::deleteParameters_V1_2_0, &ToolSqlUp::newParameters_V1_2_0,
        &ToolSqlUp::addParameters_V1_2_0, &ToolSqlUp::deleteParametersBackups_V1_2_0 };
    static const Step prior[5] = { &ToolSqlUp::copyPriorCalibration_V1_2_0,
        &ToolSqlUp::deletePriorCalibration_V1_2_0, &ToolSqlUp::newPriorCalibration_V1_2_0,
        &ToolSqlUp::addPriorCalibration_V1_2_0, &ToolSqlUp::deletePriorCalibrationBackups_V1_2_0 };
    static const Step posteriori[5] = { &ToolSqlUp::copyPosterioriCalibration_V1_2_0,
        &ToolSqlUp::deletePosterioriCalibration_V1_2_0, &ToolSqlUp::newPosterioriCalibration_V1_2_0,
        &ToolSqlUp::addPosterioriCalibration_V1_2_0,
        &ToolSqlUp::deletePosterioriCalibrationBackups_V1_2_0 };
    // Each table on its own: one that fails does not keep the others in their old layout.
    QStringList failed;
    // Each call runs even after an earlier one failed, so all three tables are tried.
    if (!upgradeTable(QStringLiteral("Parameters"), ParametersColumns, parameters))
        failed << QStringLiteral("Parameters");
    if (!upgradeTable(QStringLiteral("PriorCalibration"), CalibrationColumns, prior))
        failed << QStringLiteral("PriorCalibration");
    if (!upgradeTable(QStringLiteral("PosterioriCalibration"), CalibrationColumns, posteriori))
        failed << QStringLiteral("PosterioriCalibration");
    if (!failed.isEmpty())
        qDebug() << "数据库升级失败：" << failed.join(QStringLiteral(", "));
    return failed.isEmpty();
}

bool ToolSqlUp::upgradeTable(const QString &table, int newColumns, const Step (&steps)[5])
{
    const QString backup = table + QLatin1String(BackupSuffix);
    int count = 0;
    bool backupLeft = false;
    // The check is repeated here instead of trusting IsUpDataV1_2_0, because an earlier table's
    // work in this run could have changed nothing here, and the method may be called on its own.
    if (!columnCount(table, count) || !tableExists(backup, backupLeft)) {
        qDebug() << "查询数据失败!";
        return false;
    }
    // Already at the new width with no copy left, so the table needs no work.
    if (count == newColumns && !backupLeft)
        return true;
    if (count > newColumns) {
        // A newer program wrote this file; cutting its table down would lose its columns.
        qDebug() << "数据表列数多于V1.2.0，不予升级：" << table;
        // Returns true so a wider table is not reported as a failure.
        return true;
    }
    // Opened before any change. Its destructor rolls back whatever is not committed, so every
    // early return below undoes this table's partial work.
    ToolTransaction transaction;
    if (!transaction.isActive()) {
        qDebug() << "数据库事务开启失败!";
        return false;
    }
    if (backupLeft) {
        // The recount matters. A missing table (count 0) is created by recoverBackup at the full
        // width, which makes the check below skip the rebuild. A table that stayed narrow keeps
        // its old count and is rebuilt.
        if (!recoverBackup(table, backup, count, newColumns) || !columnCount(table, count)) {
            qDebug() << "恢复备份数据失败!" << backup;
            return false;
        }
    }
    // Example: Parameters at 28 columns, with or without a merged copy, runs all five steps. At 30
    // columns after recovery, it only commits.
    if (count < newColumns) {
        for (const Step step : steps) {
            if (!(this->*step)())
                return false; // the transaction rolls the table back as it goes out of scope
        }
    }
    if (!transaction.commit()) {
        qDebug() << "数据库事务提交失败!";
        return false;
    }
    return true;
}

bool ToolSqlUp::execStep(const QString &statement, const char *failText)
{
    // Uses the default connection. failText is logged only when the statement fails.
    QSqlQuery query;
    if (query.exec(statement))
        return true;
    qDebug() << failText;
    return false;
}

bool ToolSqlUp::carryRows(
    const QString &backup, const QString &target, int oldColumns, const char *failText)
{
    // Every row is read into memory first. The read query is closed at the end of this block,
    // before any insert runs.
    QList<QStringList> rows;
    {
        QSqlQuery read;
        if (!read.exec(QStringLiteral("select * from ") + backup)) {
            qDebug() << failText;
            return false;
        }
        // Columns the backup does not have read as empty; columns beyond the old layout are not
        // carried.
        const int available = read.record().count();
        while (read.next()) {
            QStringList row;
            row.reserve(oldColumns);
            for (int i = 0; i < oldColumns; ++i)
                row << (i < available ? text(read.value(i)) : QString(QLatin1String("")));
            rows << row;
        }
        if (read.lastError().type() != QSqlError::NoError) {
            qDebug() << failText;
            return false;
        }
    }

    QStringList marks;
    // oldColumns + 2 placeholders, which is 30 for the run table and 45 for calibration, matching
    // the new table's width.
    for (int i = 0; i < oldColumns + AddedColumns; ++i)
        marks << QStringLiteral("?");
    QSqlQuery insert;
    if (!insert.prepare(QStringLiteral("insert into ") + target + QStringLiteral(" values (")
            + marks.join(QLatin1Char(',')) + QLatin1Char(')')))
        return false;
    for (const QStringList &row : qAsConst(rows)) {
        for (int i = 0; i < oldColumns; ++i)
            insert.bindValue(i, row.at(i));
        for (int i = 0; i < AddedColumns; ++i)
            insert.bindValue(oldColumns + i, QLatin1String(NewColumnMark));
        // A row the new table refuses, such as a duplicate Name under its key, stops the carry.
        // The caller's transaction then undoes the rows already inserted.
        if (!insert.exec())
            return false;
    }
    return true;
}

bool ToolSqlUp::recoverBackup(
    const QString &table, const QString &backup, int tableColumns, int newColumns)
{
    // What an interrupted upgrade can leave: the table untouched beside its copy, the copy alone,
    // or the new table holding none, some or all of the copy's rows. Every row of the copy whose
    // name the table lacks goes back into the table, in the table's current layout, before the
    // table is upgraded (again).
    qDebug() << "恢复备份数据：" << backup;
    // 0 columns means the table is gone and only its copy is left. It is recreated at the full
    // layout: "Parameters" gets the run columns, and any other name gets the calibration ones.
    if (tableColumns == 0) {
        if (!execStep(createStatement(table,
                          table == QLatin1String("Parameters") ? parametersColumns()
                                                                : calibrationColumns()),
                "数据库新建失败!"))
            return false;
        tableColumns = newColumns;
    }
    QStringList backupColumns;
    QStringList targetColumns;
    // Both lists must be non-empty, because their first columns are used as the key of the merge
    // below.
    if (!columnNames(backup, backupColumns) || !columnNames(table, targetColumns)
        || backupColumns.isEmpty() || targetColumns.isEmpty())
        return false;
    // Wraps a name in double quotes and doubles any embedded quote, so a"b becomes "a""b".
    auto quoted = [](const QString &name) {
        return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""))
            + QLatin1Char('"');
    };
    QStringList values;
    // Example: a 28-column copy into a 30-column table carries 28 values and fills the last two
    // with 'NULL'. The same copy into a 28-column table carries 28 and fills none.
    const int carried = qMin(backupColumns.size(), tableColumns);
    for (int i = 0; i < carried; ++i)
        values << QStringLiteral("ifnull(") + quoted(backupColumns.at(i)) + QStringLiteral(", '')");
    // The columns the copy does not have: the new coefficient columns get their mark, as the
    // upgrade gives them; any other is empty.
    const QString fill = tableColumns == newColumns ? QStringLiteral("'") + QLatin1String(NewColumnMark)
            + QLatin1Char('\'')
                                                    : QStringLiteral("''");
    for (int i = carried; i < tableColumns; ++i)
        values << fill;
    QSqlQuery query;
    // ifnull turns SQL NULL into '' as text() does. Rows whose key the table already holds, such
    // as ones carried before the interruption, are skipped, so the merge never duplicates a key.
    // "is not null" keeps NOT IN from matching nothing when the table holds a NULL key.
    if (!query.exec(QStringLiteral("insert into ") + table + QStringLiteral(" select ")
            + values.join(QStringLiteral(", ")) + QStringLiteral(" from ") + backup
            + QStringLiteral(" where ") + quoted(backupColumns.first())
            + QStringLiteral(" not in (select ") + quoted(targetColumns.first())
            + QStringLiteral(" from ") + table + QStringLiteral(" where ")
            + quoted(targetColumns.first()) + QStringLiteral(" is not null)")))
        return false;
    // The copy must be gone: the copy step creates "_temp" with a plain CREATE TABLE, which fails
    // when that name exists.
    return execStep(QStringLiteral("DROP TABLE ") + backup + QLatin1Char(';'), "删除备份数据失败!");
}

bool ToolSqlUp::copyParameters_V1_2_0()
{
    // CREATE TABLE AS SELECT keeps the old column order, which carryRows relies on when it reads
    // values by position.
    return execStep(QStringLiteral("CREATE TABLE Parameters_temp AS SELECT * FROM Parameters;"),
        "数据库备份失败!");
}

bool ToolSqlUp::deleteParameters_V1_2_0()
{
    // Dropping is reversible here only because it runs inside upgradeTable's transaction.
    return execStep(QStringLiteral("DROP TABLE Parameters;"), "数据库删除失败!");
}

bool ToolSqlUp::newParameters_V1_2_0()
{
    return execStep(
        createStatement(QStringLiteral("Parameters"), parametersColumns()), "数据库新建失败!");
}

bool ToolSqlUp::addParameters_V1_2_0()
{
    // Carries 30 - 2 = 28 old columns and fills ChannelB and ChannelC.
    return carryRows(QStringLiteral("Parameters_temp"), QStringLiteral("Parameters"),
        ParametersColumns - AddedColumns, "查询Parameters_temp失败！");
}

bool ToolSqlUp::deleteParametersBackups_V1_2_0()
{
    // Runs only after every row has been carried, so the copy is never the only holder of data at
    // commit.
    return execStep(QStringLiteral("DROP TABLE Parameters_temp;"), "删除备份数据失败!");
}

bool ToolSqlUp::copyPriorCalibration_V1_2_0()
{
    return execStep(
        QStringLiteral("CREATE TABLE PriorCalibration_temp AS SELECT * FROM PriorCalibration;"),
        "数据库备份失败!");
}

bool ToolSqlUp::deletePriorCalibration_V1_2_0()
{
    return execStep(QStringLiteral("DROP TABLE PriorCalibration;"), "数据库删除失败!");
}

bool ToolSqlUp::newPriorCalibration_V1_2_0()
{
    return execStep(createStatement(QStringLiteral("PriorCalibration"), calibrationColumns()),
        "数据库新建失败!");
}

bool ToolSqlUp::addPriorCalibration_V1_2_0()
{
    // Carries 45 - 2 = 43 old columns into the new prior calibration table.
    return carryRows(QStringLiteral("PriorCalibration_temp"), QStringLiteral("PriorCalibration"),
        CalibrationColumns - AddedColumns, "查询PriorCalibration_temp失败！");
}

bool ToolSqlUp::deletePriorCalibrationBackups_V1_2_0()
{
    return execStep(QStringLiteral("DROP TABLE PriorCalibration_temp;"), "删除备份数据失败!");
}

bool ToolSqlUp::copyPosterioriCalibration_V1_2_0()
{
    return execStep(QStringLiteral("CREATE TABLE PosterioriCalibration_temp AS SELECT * FROM "
                                   "PosterioriCalibration;"),
        "数据库备份失败!");
}

bool ToolSqlUp::deletePosterioriCalibration_V1_2_0()
{
    return execStep(QStringLiteral("DROP TABLE PosterioriCalibration;"), "数据库删除失败!");
}

bool ToolSqlUp::newPosterioriCalibration_V1_2_0()
{
    // Built from the same calibrationColumns list as the prior table, so both calibration tables
    // share one layout.
    return execStep(createStatement(QStringLiteral("PosterioriCalibration"), calibrationColumns()),
        "数据库新建失败!");
}

bool ToolSqlUp::addPosterioriCalibration_V1_2_0()
{
    // Carries 43 old columns, as the prior table does.
    return carryRows(QStringLiteral("PosterioriCalibration_temp"),
        QStringLiteral("PosterioriCalibration"), CalibrationColumns - AddedColumns,
        "查询PosterioriCalibration_temp失败！");
}

bool ToolSqlUp::deletePosterioriCalibrationBackups_V1_2_0()
{
    return execStep(QStringLiteral("DROP TABLE PosterioriCalibration_temp;"), "删除备份数据失败!");
}
