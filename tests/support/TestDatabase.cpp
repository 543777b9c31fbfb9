/*
 * Builds and opens test databases. createSupplied seeds one template per process from the schema
 * file with key() and factoryPassword(), then copies it to each path it is given. openDefault puts
 * such a copy in a folder and opens it as Qt's default connection through the encrypted driver;
 * closeDefault closes and removes that connection, and auditDetails reads audit details through
 * it.
 */
#include "TestDatabase.h"

#include "Tool.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

#include "DatabaseSeed.h"
#include "SqlCipherDriver.h"

namespace TestDatabase {

QString key()
{
    return QStringLiteral("583946");
}

QString factoryPassword()
{
    return QStringLiteral("123456");
}

bool createSupplied(const QString &path)
{
    // The template lives in a folder kept for the whole process; it is seeded only while missing,
    // so later calls just copy it.
    static QTemporaryDir templateDir;
    const QString templ = templateDir.filePath(QStringLiteral("template.db3"));
    if (!QFile::exists(templ)) {
        QString error;
        if (!DatabaseSeed::create(
                QStringLiteral(MERVO_SCHEMA_FILE), templ, key(), factoryPassword(), &error)) {
            qWarning("creating the supplied database failed: %s", qPrintable(error));
            return false;
        }
    }
    // QFile::copy refuses to overwrite, so an old file at the path goes first.
    QFile::remove(path);
    return QFile::copy(templ, path)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

bool openDefault(const QString &dir)
{
    // Registered before addDatabase, so the driver's name is known when the connection is made.
    SqlCipherDriver::registerDriver();
    const QString path = QDir(dir).filePath(QStringLiteral("RM-740KD.db3"));
    if (!createSupplied(path))
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    db.setDatabaseName(path);
    db.setPassword(key());
    if (!db.open()) {
        qWarning("opening the test database failed: %s", qPrintable(db.lastError().text()));
        return false;
    }
    return true;
}

void closeDefault()
{
    {
        // The handle is scoped so it is gone before removeDatabase, which otherwise warns that the
        // connection is still in use.
        QSqlDatabase db
            = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

QStringList auditDetails()
{
    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    QStringList out;
    for (const Tool::Struct_AuditLog &row : rows)
        out << row.Details;
    return out;
}

} // namespace TestDatabase
