#include "Tool.h"

#include <QDateTime>
#include <QSqlQuery>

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

// Keeps the newest `limit` rows of a list already sorted earliest first, where the rows without a
// readable time stand at the end: those go first, as they cannot be placed in time, then the
// earliest ones.
void keepNewest(QList<Tool::Struct_AuditLog> &list, int limit)
{
    int excess = list.size() - limit;
    if (excess <= 0)
        return;
    int firstUnparsed = list.size();
    while (firstUnparsed > 0 && !ToolDb::timeKey(list.at(firstUnparsed - 1).Time))
        --firstUnparsed;
    const int dropUnparsed = qMin(excess, list.size() - firstUnparsed);
    list.erase(list.begin() + firstUnparsed, list.begin() + firstUnparsed + dropUnparsed);
    excess -= dropUnparsed;
    list.erase(list.begin(), list.begin() + excess);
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
    QList<Struct_AuditLog> rows;
    if (!ToolDb::read(rows, statement, {}, readAuditRow))
        return false;
    ToolDb::sortByTime(rows, &Struct_AuditLog::Time);
    keepNewest(rows, AuditLogLimit);
    list = rows;
    return true;
}

bool Tool::queryAuditLogWhere(
    QList<Struct_AuditLog> &list, const QString &where, const QVariantList &values)
{
    QList<Struct_AuditLog> rows;
    if (!ToolDb::read(rows, ToolDb::selectWhere("AuditLog", where), values, readAuditRow))
        return false;
    ToolDb::sortByTime(rows, &Struct_AuditLog::Time);
    keepNewest(rows, AuditLogLimit);
    list = rows;
    return true;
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
