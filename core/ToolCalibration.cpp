/*
 * Stores and reads the two kinds of calibration project, "Prior" and "Posteriori", each in its own
 * project table and sample table whose names are built from the kind word. Every entry point that
 * builds a table name checks the kind with isKind before any statement runs. Rows map to records
 * by column position, so the insert order in addCalibration and the index order in
 * readCalibrationRow must stay the same. Set points are stored joined with blanks and sample
 * readings with commas. Project reads come back sorted by AddTime. Deleting a project removes its
 * samples in the same transaction.
 */
#include "Tool.h"
#include "ToolDb.h"
#include "ToolTransaction.h"

namespace {

// The state word of a sample used for fitting or checking (the other one is a screening sample).
const char *const CheckedState = "校准后指标";

// The kind word builds the table names, so only the two kinds may reach a statement.
bool isKind(const QString &kind)
{
    return kind == QLatin1String("Prior") || kind == QLatin1String("Posteriori");
}

// Only call this after isKind has passed: any other text would become part of the SQL as a table
// name.
QString projectTable(const QString &kind)
{
    return kind + QStringLiteral("Calibration");
}

QString sampleTable(const QString &kind)
{
    return kind + QStringLiteral("Data");
}

// A blank or whitespace-only condition leaves out the where clause, so the statement reads the
// whole table.
QString selectFrom(const QString &table, const QString &where)
{
    QString sql = QStringLiteral("select * from ") + table;
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + where;
    return sql;
}

// The set points are joined with single blanks; a trailing blank adds no entry and an empty text
// is no set point at all.
QStringList readSetPoints(const QString &text)
{
    QStringList points = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (!points.isEmpty() && points.last().isEmpty())
        points.removeLast();
    return points;
}

// The 45 columns (indices 0 to 44) are read by position through "select *". They must match the
// table's column order and the 45 values bound in addCalibration.
Tool::Struct_Calibration readCalibrationRow(const ToolDb::Row &row)
{
    Tool::Struct_Calibration project;
    project.Name = row.text(0);
    project.AddUser = row.text(1);
    project.AddTime = row.text(2);
    project.CollectionNumber = row.text(3);
    project.CollectionModel = row.text(4);
    project.CollectionSN = row.text(5);
    project.CollectionInterval = row.text(6);
    project.CollectionRate = row.text(7);
    project.CollectionSignalMode = row.text(8);
    project.CollectionSignal1 = row.text(9);
    project.CollectionSignal2 = row.text(10);
    project.FieldMode = row.text(11);
    project.FieldSN = row.text(12);
    project.FieldSignal1 = row.text(13);
    project.FieldSignal2 = row.text(14);
    project.CriteriaType = row.text(15);
    project.CriteriaSN = row.text(16);
    project.CriteriaSignal1 = row.text(17);
    project.CriteriaSignal2 = row.text(18);
    project.CriteriaRange = row.text(19);
    project.CriteriaWire = row.text(20);
    project.CriteriaA = row.text(21);
    project.CriteriaB = row.text(22);
    project.CriteriaC = row.text(23);
    project.CriteriaD = row.text(24);
    project.CriteriaR0 = row.text(25);
    project.CriteriaA4 = row.text(26);
    project.CriteriaB4 = row.text(27);
    project.BatchChNum = row.text(28);
    project.CalibrationDot = readSetPoints(row.text(29));
    project.Delay = row.text(30);
    project.StabilityIndex_Temp = row.text(31);
    project.StabilityIndex_Time = row.text(32);
    project.CriteriaIndex = row.text(33);
    project.DeviationIndex_Front = row.text(34);
    project.DeviationIndex_Back = row.text(35);
    project.CalibrationTime = row.text(36);
    project.PriorName = row.text(37);
    project.ChConfigName = row.text(38);
    project.ChannelNumber = row.text(39);
    project.ChannelLabel = row.text(40);
    project.ChannelState = row.text(41);
    project.ChannelA = row.text(42);
    project.ChannelB = row.text(43);
    project.ChannelC = row.text(44);
    return project;
}

Tool::Struct_CalibrationData readCalibrationDataRow(const ToolDb::Row &row)
{
    Tool::Struct_CalibrationData sample;
    sample.Name = row.text(0);
    sample.Number = row.text(1);
    sample.Batch = row.text(2);
    sample.State = row.text(3);
    sample.Time = row.text(4);
    // A Tref text that is not a number reads as 0.0.
    sample.Tref = row.text(5).toDouble();
    // Column 6 holds the readings that addCalibrationData joined with ",".
    sample.Data = row.list(6);
    return sample;
}

// Deletes a project and its samples together, so that samples can never outlive their project and
// join a later one of the same name.
bool deleteProject(const QString &kind, const char *projectPrefix, const QString &name)
{
    // Both deletes run inside one transaction. An early return skips commit, so a project is never
    // committed as deleted while its samples remain.
    ToolTransaction transaction;
    if (!transaction.isActive())
        return false;
    if (!ToolDb::write(projectPrefix,
            QStringLiteral("delete from ") + projectTable(kind) + QStringLiteral(" where Name = ?"),
            { name }))
        return false;
    if (!ToolDb::write("删除校准数据：",
            QStringLiteral("delete from ") + sampleTable(kind) + QStringLiteral(" where Name = ?"),
            { name }))
        return false;
    return transaction.commit();
}

} // namespace

// --- Projects ---

bool Tool::addCalibration(const QString &kind, const Struct_Calibration &project)
{
    // The kind is checked before the statement is built, so a wrong kind fails without touching
    // the database or the log.
    if (!isKind(kind))
        return false;
    // There are 45 placeholders: 29 on the first literal line and 16 on the second, bound in the
    // same order as readCalibrationRow reads them.
    return ToolDb::write("添加校准信息：",
        QStringLiteral("insert into ") + projectTable(kind)
            + QStringLiteral(" values ( ?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                             "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        { project.Name, project.AddUser, project.AddTime, project.CollectionNumber,
            project.CollectionModel, project.CollectionSN, project.CollectionInterval,
            project.CollectionRate, project.CollectionSignalMode, project.CollectionSignal1,
            project.CollectionSignal2, project.FieldMode, project.FieldSN, project.FieldSignal1,
            project.FieldSignal2, project.CriteriaType, project.CriteriaSN, project.CriteriaSignal1,
            project.CriteriaSignal2, project.CriteriaRange, project.CriteriaWire, project.CriteriaA,
            project.CriteriaB, project.CriteriaC, project.CriteriaD, project.CriteriaR0,
            project.CriteriaA4, project.CriteriaB4, project.BatchChNum,
            project.CalibrationDot.join(QLatin1Char(' ')), project.Delay,
            project.StabilityIndex_Temp, project.StabilityIndex_Time, project.CriteriaIndex,
            project.DeviationIndex_Front, project.DeviationIndex_Back, project.CalibrationTime,
            project.PriorName, project.ChConfigName, project.ChannelNumber, project.ChannelLabel,
            project.ChannelState, project.ChannelA, project.ChannelB, project.ChannelC });
}

bool Tool::deletePriorCalibration(const QString &name)
{
    return deleteProject(QStringLiteral("Prior"), "删除验前信息：", name);
}

bool Tool::deletePosterioriCalibration(const QString &name)
{
    return deleteProject(QStringLiteral("Posteriori"), "删除验后信息：", name);
}

Tool::Struct_Calibration Tool::getPriorCalibrationName(const QString &name)
{
    QList<Struct_Calibration> list;
    const bool ok = queryCalibrationWhere(
        list, QStringLiteral("Prior"), QStringLiteral("Name = ?"), { name });
    // ToolDb::single gets the read result as well, so a failed read is treated like no match.
    return ToolDb::single(ok, list);
}

Tool::Struct_Calibration Tool::getPosterioriCalibrationName(const QString &name)
{
    QList<Struct_Calibration> list;
    const bool ok = queryCalibrationWhere(
        list, QStringLiteral("Posteriori"), QStringLiteral("Name = ?"), { name });
    return ToolDb::single(ok, list);
}

// A Posteriori project is found through the Prior project it names in PriorName, not through its
// own Name.
Tool::Struct_Calibration Tool::getPosterioriCalibrationPriorName(const QString &name)
{
    QList<Struct_Calibration> list;
    const bool ok = queryCalibrationWhere(
        list, QStringLiteral("Posteriori"), QStringLiteral("PriorName = ?"), { name });
    return ToolDb::single(ok, list);
}

QList<Tool::Struct_Calibration> Tool::getPriorCalibrationChConfigName(const QString &name)
{
    QList<Struct_Calibration> list;
    // The result of the read is ignored. The list starts empty and only a successful read fills
    // it, so a failure returns an empty list.
    queryCalibrationWhere(
        list, QStringLiteral("Prior"), QStringLiteral("ChConfigName = ?"), { name });
    return list;
}

QList<Tool::Struct_Calibration> Tool::likePriorCalibration(const QString &text)
{
    // The text stays a pattern: "%" and "_" in it are wildcards, as users of the filter expect.
    QList<Struct_Calibration> list;
    // The text is still bound as a value and only joined to the "%" marks inside SQL. An empty
    // text becomes "%%" and matches every name.
    queryCalibrationWhere(
        list, QStringLiteral("Prior"), QStringLiteral("Name like '%' || ? || '%'"), { text });
    return list;
}

QList<Tool::Struct_Calibration> Tool::likePosterioriCalibration(const QString &text)
{
    QList<Struct_Calibration> list;
    queryCalibrationWhere(
        list, QStringLiteral("Posteriori"), QStringLiteral("Name like '%' || ? || '%'"), { text });
    return list;
}

bool Tool::queryCalibration(QList<Struct_Calibration> &list, const QString &statement)
{
    // The statement runs unchecked and without bound values. Callers must give a complete SELECT
    // over a project table.
    if (!ToolDb::read(list, statement, {}, readCalibrationRow))
        return false;
    ToolDb::sortByTime(list, &Struct_Calibration::AddTime);
    return true;
}

bool Tool::queryCalibrationWhere(QList<Struct_Calibration> &list, const QString &kind,
    const QString &where, const QVariantList &values)
{
    // The statement is built before the kind check so that a rejected kind still gets its
    // attempted statement logged.
    const QString sql = selectFrom(projectTable(kind), where);
    if (!isKind(kind)) {
        ToolDb::logReadError(sql, values);
        return false;
    }
    if (!ToolDb::read(list, sql, values, readCalibrationRow))
        return false;
    ToolDb::sortByTime(list, &Struct_Calibration::AddTime);
    return true;
}

bool Tool::compareCalibration(const Struct_Calibration &a, const Struct_Calibration &b)
{
    // compareTimeTexts is true only when both texts are valid times and a is earlier. When either
    // AddTime is malformed, neither project counts as earlier.
    return compareTimeTexts(a.AddTime, b.AddTime);
}

// --- Samples ---

bool Tool::addCalibrationData(const QString &kind, const Struct_CalibrationData &sample)
{
    if (!isKind(kind))
        return false;
    // A null log prefix keeps each sample write out of the log, since a run writes one per scan.
    return ToolDb::write(nullptr,
        QStringLiteral("insert into ") + sampleTable(kind)
            + QStringLiteral(" values ( ?,?,?,?,?,?,?)"),
        { sample.Name, sample.Number, sample.Batch, sample.State, sample.Time,
            QString::number(sample.Tref, 'f', 6), sample.Data.join(QLatin1Char(',')) });
}

// There is no transaction here: each sample is a separate write. A failure at, say, the third of
// five samples leaves the first two stored and the rest unwritten.
bool Tool::addCalibrationDataList(const QString &kind, const QList<Struct_CalibrationData> &samples)
{
    for (const Struct_CalibrationData &sample : samples) {
        if (!addCalibrationData(kind, sample))
            return false;
    }
    return true;
}

// This removes only the samples. The project row stays, unlike deletePriorCalibration and
// deletePosterioriCalibration.
bool Tool::deleteCalibrationData(const QString &kind, const QString &name)
{
    if (!isKind(kind))
        return false;
    return ToolDb::write("删除校准数据：",
        QStringLiteral("delete from ") + sampleTable(kind) + QStringLiteral(" where Name = ?"),
        { name });
}

bool Tool::getCalibrationData(
    QList<Struct_CalibrationData> &list, const QString &kind, const QString &name)
{
    return queryCalibrationDataWhere(list, kind, QStringLiteral("Name = ?"), { name });
}

QList<Tool::Struct_CalibrationData> Tool::getCalibrationDataPost(
    const QString &kind, const QString &name, int index, int batch)
{
    QList<Struct_CalibrationData> list;
    // Number and Batch are bound as texts, so index 3 and batch 1 match stored values "3" and "1".
    // The state is bound as the CheckedState word, which excludes screening samples.
    queryCalibrationDataWhere(list, kind,
        QStringLiteral("Name = ? AND Number = ? AND Batch = ? AND State = ?"),
        { name, QString::number(index), QString::number(batch), QString::fromUtf8(CheckedState) });
    return list;
}

bool Tool::queryCalibrationData(QList<Struct_CalibrationData> &list, const QString &statement)
{
    // Unlike queryCalibration, sample rows come back in the order the database returns them and
    // are not sorted.
    return ToolDb::read(list, statement, {}, readCalibrationDataRow);
}

bool Tool::queryCalibrationDataWhere(QList<Struct_CalibrationData> &list, const QString &kind,
    const QString &where, const QVariantList &values)
{
    // As with projects, the statement is built first so a bad kind can be logged with it before
    // returning false.
    const QString sql = selectFrom(sampleTable(kind), where);
    if (!isKind(kind)) {
        ToolDb::logReadError(sql, values);
        return false;
    }
    return ToolDb::read(list, sql, values, readCalibrationDataRow);
}
