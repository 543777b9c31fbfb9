// What the benchmarks share: the process's memory figures, a fresh encrypted database (filled to
// a size where asked), and (BenchFigures.h) the spread of timed calls.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <algorithm>
#include <vector>

#include "BenchFigures.h"
#include "DatabaseSeed.h"
#include "LocalSettings.h"
#include "SqlCipherDriver.h"

namespace BenchSupport {

// Kilobytes of the process's resident set ("VmRSS") or of its peak ("VmHWM"); -1 where unreadable.
inline qint64 statusKb(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a new peak from the current resident set (Linux 4.0 and later).
inline bool resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

// Creates the supplied database from `schema` at `path` and opens the default connection on it.
// On failure, `error` says which step failed and why.
inline bool createDatabase(const QString &schema, const QString &path, QString *error,
    const QString &key = LocalSettings::databaseKey(),
    const QString &password = LocalSettings::factoryPassword())
{
    SqlCipherDriver::registerDriver();
    QString reason;
    if (!DatabaseSeed::create(schema, path, key, password, &reason)) {
        *error = QStringLiteral("creating the database failed: ") + reason;
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    db.setDatabaseName(path);
    db.setPassword(key);
    if (!db.open()) {
        *error = QStringLiteral("opening the database failed: ") + db.lastError().text();
        return false;
    }
    return true;
}

// Grows the database of the default connection at `path` to at least `megabytes` with rows of
// `rowBytes` random bytes (stored as hex), 5000 rows a statement.
inline bool fillDatabase(const QString &path, qint64 megabytes, int rowBytes, QString *error)
{
    QSqlQuery fill;
    const QString sql = QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
        "insert into ParametersData select 'K', i, hex(randomblob(%1)) from n")
                            .arg(rowBytes);
    while (QFileInfo(path).size() < megabytes * 1024 * 1024) {
        if (!fill.exec(sql)) {
            *error = QStringLiteral("filling the database failed");
            return false;
        }
    }
    return true;
}

} // namespace BenchSupport
