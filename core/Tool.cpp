#include "Tool.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>

#include "BackupHold.h"
#include "ToolDb.h"

namespace {

const char *const AppNameKey = "AppName";
const char *const AppNameValue = "RM-740KD";

// Selects the row of a key. True when the statement executed; `found`/`data` tell what it read.
bool selectSetting(const QString &key, bool &found, QString &data)
{
    QSqlQuery query(ToolDb::database());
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

// Times that read like "yyyy-MM-dd hh:mm:ss": for these the text order is the time order. A plain
// range, so the index on Time serves it; the reader's own sort then places the few texts in range
// that are no time at all.
const char *const TimeLow = "0000-00-00 00:00:00";
const char *const TimeHigh = "9999-99-99 99:99:99";

bool inTimeRange(const QString &time)
{
    return time >= QLatin1String(TimeLow) && time <= QLatin1String(TimeHigh);
}

// Hands back at most AuditLogLimit rows earliest first: the newest of those whose time can be
// placed and, when fewer than the limit, the latest stored of the others (those go first when
// there are too many). With `storedOrder` each row's fifth column is its rowid: rows of one
// second, and the undatable ones, keep the order in which they were stored.
bool readAuditLog(QList<Tool::Struct_AuditLog> &list, const QString &sql,
    const QVariantList &values, bool storedOrder)
{
    QList<std::pair<qint64, Tool::Struct_AuditLog>> read;
    int index = 0;
    auto readRow = [storedOrder, &index](const ToolDb::Row &row) {
        return std::make_pair(storedOrder ? row.value(4).toLongLong() : qint64(index++),
            readAuditRow(row));
    };
    if (!ToolDb::read(read, sql, values, readRow))
        return false;
    // Placeable rows first, the newest first, then the others latest stored first; keep the limit.
    std::stable_sort(read.begin(), read.end(), [](const auto &a, const auto &b) {
        const bool ta = inTimeRange(a.second.Time);
        const bool tb = inTimeRange(b.second.Time);
        if (ta != tb)
            return ta;
        if (ta && a.second.Time != b.second.Time)
            return a.second.Time > b.second.Time;
        return a.first > b.first;
    });
    if (read.size() > Tool::AuditLogLimit)
        read.erase(read.begin() + Tool::AuditLogLimit, read.end());
    std::sort(read.begin(), read.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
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
    const QString sql = QStringLiteral("UPDATE SystemSet SET Data = ? WHERE Name = ?");
    return BackupHold::keepOrWrite(sql, { value, key });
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

bool Tool::saveAuditLog(const QString &operatorName, const QString &type, const QString &details)
{
    const QString time = QDateTime::currentDateTime().toString(QLatin1String(ToolDb::TimeFormat));
    const QString sql = QStringLiteral("insert into AuditLog values ( ?,?,?,?)");
    // Kept with the time it happened while a backup holds the file.
    return BackupHold::keepOrWrite(sql, { time, operatorName, type, details });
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
    const QString sql = QStringLiteral("select * from (") + inner
        + QStringLiteral(") order by ifnull(Time between '%1' and '%2', 0) desc, Time desc limit %3")
              .arg(QLatin1String(TimeLow), QLatin1String(TimeHigh))
              .arg(AuditLogLimit);
    return readAuditLog(list, sql, {}, false);
}

bool Tool::queryAuditLogWhere(
    QList<Struct_AuditLog> &list, const QString &where, const QVariantList &values)
{
    // One statement in parts that the index on Time serves without reading the whole log: the
    // newest rows by time, and the rows whose time cannot be placed (normally none), latest first.
    const QString condition
        = where.isEmpty() ? QString() : QStringLiteral("(") + where + QStringLiteral(") and ");
    const QString part = QStringLiteral("select * from (select Time, Operator, Type, Details, "
                                        "rowid from AuditLog where ")
        + condition + QStringLiteral("%1%2 limit ") + QString::number(AuditLogLimit)
        + QLatin1Char(')');
    const QString low = QLatin1Char('\'') + QLatin1String(TimeLow) + QLatin1Char('\'');
    const QString high = QLatin1Char('\'') + QLatin1String(TimeHigh) + QLatin1Char('\'');
    const QStringList parts = {
        part.arg(QStringLiteral("Time between ") + low + QStringLiteral(" and ") + high,
            QStringLiteral(" order by Time desc, rowid desc")),
        // No order: asked for the latest rows, the database would walk the whole table by rowid.
        // Which undatable rows stay when there are more than the limit is not defined.
        part.arg(QStringLiteral("Time is null"), QString()),
        part.arg(QStringLiteral("Time < ") + low, QString()),
        part.arg(QStringLiteral("Time > ") + high, QString()),
    };
    QVariantList bound;
    for (int i = 0; i < parts.size(); ++i)
        bound += values;
    return readAuditLog(list, parts.join(QStringLiteral(" union all ")), bound, true);
}

bool Tool::prepareAuditLog()
{
    // Files made before the index existed get it once; the statement does nothing afterwards.
    return ToolDb::write(nullptr,
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_AuditLog_Time ON AuditLog(Time)"), {});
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
