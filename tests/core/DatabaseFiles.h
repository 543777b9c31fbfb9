#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include "SqlCipherDriver.h"

// Database files looked at from outside the program's connection: their bytes and statements run
// on a connection of their own.
namespace DatabaseFiles {

// The SHA-256 of the file, empty when it cannot be read.
inline QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Runs the statements in order on the file opened with `key` (created when `create`), stopping at
// the first that fails; true when it opened and all of them ran.
inline bool execOn(
    const QString &path, const QString &key, const QStringList &statements, bool create)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        db.setPassword(key);
        if (create)
            db.setConnectOptions(QLatin1String(SqlCipherDriver::CreateOption));
        ok = db.open();
        QSqlQuery q(db);
        for (const QString &s : statements)
            ok = ok && q.exec(s);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

} // namespace DatabaseFiles
