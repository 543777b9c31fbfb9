#include "Tool.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>

#include "ToolDb.h"

namespace {

const char *const AppNameKey = "AppName";
const char *const AppNameValue = "RM-740KD";

// Selects the row of a key. True when the statement executed; `found`/`data` tell what it read.
bool selectSetting(const QString &key, bool &found, QString &data)
{
    QSqlQuery query;
    if (!ToolDb::exec(query, QStringLiteral("select *from SystemSet where Name = ?"), { key }))
        return false;
    found = query.next();
    if (!found && ToolDb::failedMidResult(query)) {
        // Not "no row": the key may well be stored, and a default must not be written over it.
        ToolDb::logReadError(QStringLiteral("select *from SystemSet where Name = ?"), { key });
        return false;
    }
    if (found)
        data = ToolDb::Row(query, ToolDb::columnCount(query)).text(1);
    return true;
}

bool insertSetting(const QString &key, const QString &data)
{
    return ToolDb::write(
        nullptr, QStringLiteral("insert into SystemSet values (?,?)"), { key, data });
}

Tool::Struct_AuditLog readAuditRow(const ToolDb::Row &row)
{
    Tool::Struct_AuditLog log;
    log.Time = row.text(0);
    log.Operator = row.text(1);
    log.Type = row.text(2);
    log.Details = row.text(3);
    return log;
}

// The newest rows first, so that a LIMIT keeps them: rows whose time is a valid
// "yyyy-MM-dd hh:mm:ss" (SQLite writes it back unchanged) by time, then the rows whose time cannot
// be placed, which are the first to go when there are too many. `tieBreak` orders rows of the same
// time (and the undatable ones) latest stored first.
QString newestFirst(const QString &tieBreak)
{
    QString order = QStringLiteral(" order by ifnull(datetime(Time) = Time, 0) desc,"
                                   " case when datetime(Time) = Time then Time end desc");
    if (!tieBreak.isEmpty())
        order += QStringLiteral(", ") + tieBreak + QStringLiteral(" desc");
    return order + QStringLiteral(" limit ") + QString::number(Tool::AuditLogLimit);
}

// Reads at most AuditLogLimit rows, newest first as the statement gives them, and hands them back
// earliest first. With `storedOrder` the statement's fifth column is the rowid: rows of one second,
// and the rows without a readable time, then keep the order in which they were stored.
bool readAuditLog(QList<Tool::Struct_AuditLog> &list, const QString &sql,
    const QVariantList &values, bool storedOrder)
{
    QList<std::pair<qint64, Tool::Struct_AuditLog>> read;
    auto readRow = [storedOrder](const ToolDb::Row &row) {
        return std::make_pair(
            storedOrder ? row.value(4).toLongLong() : qint64(0), readAuditRow(row));
    };
    if (!ToolDb::read(read, sql, values, readRow))
        return false;
    if (storedOrder) {
        std::stable_sort(read.begin(), read.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
    } else {
        std::reverse(read.begin(), read.end());
    }
    QList<Tool::Struct_AuditLog> rows;
    rows.reserve(read.size());
    for (const auto &r : qAsConst(read))
        rows.append(r.second);
    ToolDb::sortByTime(rows, &Tool::Struct_AuditLog::Time);
    list = std::move(rows);
    return true;
}

} // namespace

// --- Settings store ---

bool Tool::getSystemSet(const QString &key, QString &value)
{
    bool found = false;
    QString data;
    if (!selectSetting(key, found, data))
        return false;
    if (!found) {
        if (!insertSetting(key, QString()))
            return false;
        data.clear();
    }
    value = data;
    return true;
}

bool Tool::getSystemSetBool(const QString &key, bool &value)
{
    bool found = false;
    QString data;
    if (!selectSetting(key, found, data))
        return false;
    if (!found) {
        if (!insertSetting(key, QStringLiteral("false")))
            return false;
        value = false;
        return true;
    }
    value = QVariant(data).toBool();
    return true;
}

bool Tool::modifySystemSet(const QString &key, const QString &value)
{
    return ToolDb::write(
        nullptr, QStringLiteral("UPDATE SystemSet SET Data = ? WHERE Name = ?"), { value, key });
}

bool Tool::modifySystemSetBool(const QString &key, bool value)
{
    return modifySystemSet(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

bool Tool::AppNameCheck()
{
    bool found = false;
    QString data;
    if (!selectSetting(QLatin1String(AppNameKey), found, data))
        return false;
    if (found)
        return true;
    return insertSetting(QLatin1String(AppNameKey), QLatin1String(AppNameValue));
}

// --- Audit log ---

void Tool::saveAuditLog(const QString &operatorName, const QString &type, const QString &details)
{
    const QString time = QDateTime::currentDateTime().toString(QLatin1String(ToolDb::TimeFormat));
    ToolDb::write(nullptr, QStringLiteral("insert into AuditLog values ( ?,?,?,?)"),
        { time, operatorName, type, details });
}

bool Tool::getAuditLog(QList<Struct_AuditLog> &list, const QString &from, const QString &to,
    const QString &operatorName, const QString &type)
{
    if (from.isEmpty())
        return queryAuditLogWhere(list, QString(), {});
    return queryAuditLogWhere(list,
        QStringLiteral("(Time Between ? and ?) and Operator = ? and Type like '%' || ? || '%'"),
        { from, to, operatorName, type });
}

bool Tool::queryAuditLog(QList<Struct_AuditLog> &list, const QString &statement)
{
    // A caller's statement is read through a sub-select, so the database sorts and limits it and
    // the whole log never passes through memory.
    QString inner = statement.trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner.chop(1);
    return readAuditLog(list,
        QStringLiteral("select * from (") + inner + QStringLiteral(")") + newestFirst({}), {},
        false);
}

bool Tool::queryAuditLogWhere(
    QList<Struct_AuditLog> &list, const QString &where, const QVariantList &values)
{
    QString sql = QStringLiteral("select Time, Operator, Type, Details, rowid from AuditLog");
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    return readAuditLog(list, sql + newestFirst(QStringLiteral("rowid")), values, true);
}

// --- Time order ---

bool Tool::compareTimeTexts(const QString &a, const QString &b)
{
    const std::optional<qint64> ka = ToolDb::timeKey(a);
    const std::optional<qint64> kb = ToolDb::timeKey(b);
    return ka && kb && *ka < *kb;
}

bool Tool::compareAuditLog(const Struct_AuditLog &a, const Struct_AuditLog &b)
{
    return compareTimeTexts(a.Time, b.Time);
}
