#pragma once

#include <QDebug>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <optional>

#include "Tool.h"
#include <utility>

// Shared plumbing of the Tool functions: bound statements, their log lines, bounds-checked row
// reading and the time order of the sorted readers. Not for use outside Tool's own files.
namespace ToolDb {

// The pattern of every time stored as text.
inline const char *const TimeFormat = Tool::TimeFormat;

// The statement as it would read with its values written in: texts as quoted SQL literals (a
// quote doubled), numbers bare, a null value as NULL. Values at the `masked` positions are written
// as '***', so a secret never reaches a log line.
QString render(const QString &sql, const QVariantList &values, const QList<int> &masked = {});

// The connection of the calling thread: the one a ToolConnection opened on it, else the default.
QSqlDatabase database();
// The name of the calling thread's own connection; empty for the default one.
QString threadConnection();
void setThreadConnection(const QString &name);

// Prepares `sql` on the calling thread's connection, binds `values` in order and executes it. A null text
// is bound as the empty text, so an empty field is stored as '' and never as NULL.
bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values = {});

// An add, modify or delete: when `prefix` is given, logs it and the rendered statement before the
// statement runs. A write of the program (BackupHold::Write): it waits for a backup's hold as the
// calling thread must. True when the statement executed.
bool write(const char *prefix, const QString &sql, const QVariantList &values,
    const QList<int> &masked = {});

// Whether the calling thread's connection is inside a transaction. SQLite ends the whole
// transaction by itself after some failures (a full disk, an I/O error, some busy commits).
bool inTransaction();

// The log line of a reader whose statement failed: the statement, then " Error".
void logReadError(const QString &sql, const QVariantList &values);

// True when stepping an executed query's result stopped on an error rather than at its end.
bool failedMidResult(const QSqlQuery &query);

// "select * from <table>", with " where <where>" when a condition is given.
QString selectWhere(const char *table, const QString &where);

// True for the tables of the system's database.
bool isKnownTable(const QString &name);

// The number of columns of an executed query's result.
int columnCount(const QSqlQuery &query);

// A result row read by position; a column the row does not have reads as empty.
class Row
{
public:
    // `columns`: the column count of the query's result, taken once per statement.
    Row(const QSqlQuery &query, int columns);

    int count() const { return m_count; }
    QVariant value(int index) const;
    QString text(int index) const;
    // The text's integer value; 0 when it is not an integer.
    int number(int index) const;
    // "", "0" and "false" in any case are false.
    bool flag(int index) const;
    // Split at `separator` with empty parts kept: an empty column gives one empty entry.
    QStringList list(int index, const QString &separator = QStringLiteral(",")) const;

private:
    const QSqlQuery &m_query;
    int m_count = 0;
};

// Runs a reader's statement. On success the list is replaced by one record per row, made by
// `readRow(const Row &)`, and the result is true; on failure the list is left as it was and the
// failure is logged: the statement and " Error", or `failureText` alone when one is given. A
// statement that fails part-way through its rows is a failure too (logged with its statement).
template <typename Record, typename ReadRow>
bool read(QList<Record> &list, const QString &sql, const QVariantList &values, ReadRow readRow,
    const char *failureText = nullptr)
{
    QSqlQuery query(database());
    if (!exec(query, sql, values)) {
        if (failureText)
            qDebug() << failureText;
        else
            logReadError(sql, values);
        return false;
    }
    const int columns = columnCount(query);
    QList<Record> rows;
    while (query.next())
        rows.append(readRow(Row(query, columns)));
    // A statement can fail part-way (a damaged page, an I/O error, a busy time-out): the rows read
    // so far are not the result.
    if (failedMidResult(query)) {
        if (failureText)
            qDebug() << failureText;
        logReadError(sql, values);
        return false;
    }
    list = std::move(rows);
    return true;
}

// The record when the list holds exactly one, else a default record.
template <typename Record> Record single(bool ok, const QList<Record> &list)
{
    return ok && list.size() == 1 ? list.first() : Record();
}

// Seconds of a time text "yyyy-MM-dd hh:mm:ss" on a local calendar; nothing for any other text.
std::optional<qint64> timeKey(const QString &text);

// Earliest first by the time text `field`. Each key is parsed once; the sort is stable, so rows of
// the same second keep their read order, and rows whose time does not parse follow the others in
// their read order.
template <typename Record> void sortByTime(QList<Record> &list, QString Record::*field)
{
    QList<std::pair<qint64, int>> keyed;
    QList<int> unparsed;
    keyed.reserve(list.size());
    for (int i = 0; i < list.size(); ++i) {
        const std::optional<qint64> key = timeKey(list.at(i).*field);
        if (key)
            keyed.append({ *key, i });
        else
            unparsed.append(i);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const std::pair<qint64, int> &a, const std::pair<qint64, int> &b) {
            return a.first < b.first;
        });
    QList<Record> sorted;
    sorted.reserve(list.size());
    for (const auto &k : keyed)
        sorted.append(list.at(k.second));
    for (int i : unparsed)
        sorted.append(list.at(i));
    list = std::move(sorted);
}

} // namespace ToolDb
