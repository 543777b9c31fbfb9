/*
 * Implements the shared database helpers: it picks the calling thread's connection, binds and
 * executes statements, renders them with their values for logs, and reads rows by position. The
 * thread_local name that ToolConnection sets decides which connection database() returns, and
 * every exec, write and read goes through that connection. write logs a rendered copy first, then
 * runs the statement under a BackupHold::Write. timeKey gives the numeric order that sortByTime
 * uses.
 */
#include "ToolDb.h"

#include <QDate>
#include <QDebug>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QTime>

#include <sqlcipher/sqlite3.h>

#include "BackupHold.h"

namespace ToolDb {

namespace {

// Empty means the thread uses the default connection, and each thread holds its own copy.
thread_local QString t_connection;

QString literal(const QVariant &value)
{
    // A null text falls through to the quoted branch and renders as '', matching how exec binds
    // it.
    if (value.isNull() && value.type() != QVariant::String)
        return QStringLiteral("NULL");
    switch (value.type()) {
    case QVariant::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong:
    case QVariant::Double:
        return value.toString();
    default: {
        QString text = value.toString();
        // Each quote is doubled, so the text it's renders as 'it''s'.
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

} // namespace

QSqlDatabase database()
{
    // Never opened here: a connection the program closed stays closed (as a plain QSqlQuery
    // leaves it).
    return QSqlDatabase::database(
        t_connection.isEmpty() ? QLatin1String(QSqlDatabase::defaultConnection) : t_connection,
        false);
}

QString threadConnection()
{
    return t_connection;
}

void setThreadConnection(const QString &name)
{
    t_connection = name;
}

QString render(const QString &sql, const QVariantList &values, const QList<int> &masked)
{
    QString out;
    out.reserve(sql.size() + 16 * values.size());
    bool inLiteral = false;
    int next = 0;
    for (const QChar c : sql) {
        if (c == QLatin1Char('\'')) {
            // The quote state keeps a ? inside a literal in place: "a = ? and b = 'x?'" with {5}
            // renders as "a = 5 and b = 'x?'". A ? beyond the last value is also left as it is.
            inLiteral = !inLiteral;
            out += c;
        } else if (c == QLatin1Char('?') && !inLiteral && next < values.size()) {
            out += masked.contains(next) ? QStringLiteral("'***'") : literal(values.at(next));
            ++next;
        } else {
            out += c;
        }
    }
    return out;
}

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values) {
        // A null QString would be bound as SQL NULL; the tables hold '' for an empty field.
        if (value.type() == QVariant::String && value.isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(value);
    }
    return query.exec();
}

bool inTransaction()
{
    const QSqlDatabase db = database();
    if (!db.isOpen() || !db.driver())
        return false;
    // The driver handle is the SQLite connection, and autocommit is off only while a transaction
    // is open.
    auto *handle = static_cast<sqlite3 *>(db.driver()->handle().value<void *>());
    return handle && sqlite3_get_autocommit(handle) == 0;
}

bool write(
    const char *prefix, const QString &sql, const QVariantList &values, const QList<int> &masked)
{
    if (prefix)
        qDebug() << prefix << render(sql, values, masked);
    // Held until the function returns, so the whole statement runs under the hold.
    const BackupHold::Write writing;
    QSqlQuery query(database());
    if (exec(query, sql, values))
        return true;
    // The statement without its values (a scan row is long), and why the database refused it.
    qWarning().noquote() << QStringLiteral("数据库写入失败：") + sql + QStringLiteral(" : ")
            + query.lastError().text();
    return false;
}

void logReadError(const QString &sql, const QVariantList &values)
{
    qDebug() << render(sql, values) << " Error";
}

bool failedMidResult(const QSqlQuery &query)
{
    // Once next() stops, a clean end leaves NoError, and any other type means rows were lost.
    return query.lastError().type() != QSqlError::NoError;
}

QString selectWhere(const char *table, const QString &where)
{
    QString sql = QStringLiteral("select * from ") + QLatin1String(table);
    // A blank or whitespace-only condition selects the whole table.
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + where;
    return sql;
}

bool isKnownTable(const QString &name)
{
    static const QStringList tables = { QStringLiteral("SystemSet"), QStringLiteral("AuditLog"),
        QStringLiteral("UesrManagement"), QStringLiteral("AcquisitionDevice"),
        QStringLiteral("VerifyDevice"), QStringLiteral("ChannelConfig"), QStringLiteral("Layout"),
        QStringLiteral("Parameters"), QStringLiteral("ParametersData"),
        QStringLiteral("PriorCalibration"), QStringLiteral("PosterioriCalibration"),
        QStringLiteral("PriorData"), QStringLiteral("PosterioriData") };
    // The match is exact and case-sensitive, against the names exactly as written.
    return tables.contains(name);
}

int columnCount(const QSqlQuery &query)
{
    return query.record().count();
}

Row::Row(const QSqlQuery &query, int columns)
    : m_query(query)
    , m_count(columns)
{
}

QVariant Row::value(int index) const
{
    // An out-of-range column reads as an invalid QVariant, so text gives "" and number gives 0.
    if (index < 0 || index >= m_count)
        return QVariant();
    return m_query.value(index);
}

QString Row::text(int index) const
{
    return value(index).toString();
}

int Row::number(int index) const
{
    return value(index).toInt();
}

bool Row::flag(int index) const
{
    return value(index).toBool();
}

QStringList Row::list(int index, const QString &separator) const
{
    // "a,,b" gives three entries, the middle one empty.
    return text(index).split(separator, Qt::KeepEmptyParts);
}

std::optional<qint64> timeKey(const QString &text)
{
    // Parsed on a plain calendar rather than as a local QDateTime: comparing the same local texts
    // gives the same order, and a time in a daylight-saving gap still has a place.
    if (text.size() != 19 || text.at(10) != QLatin1Char(' '))
        return std::nullopt;
    // Only a 19-character text with a space at index 10 reaches this line, so a time without
    // seconds has already returned nothing.
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("hh:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The key is the Julian day times 86400 plus the seconds of the day: a time of 12:00:30 adds
    // 43230, and milliseconds are dropped.
    return date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
}

} // namespace ToolDb
