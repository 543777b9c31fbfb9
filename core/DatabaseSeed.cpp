#include "DatabaseSeed.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QUuid>

#include "PasswordHash.h"
#include "SqlCipherDriver.h"

namespace DatabaseSeed {

namespace {

const char FactoryMarker[] = "@FACTORY_PASSWORD_HASH@";

bool run(QSqlDatabase &db, const QString &script, const QString &factoryPassword, QString *error)
{
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(script)) {
        *error = q.lastError().text();
        db.rollback();
        return false;
    }
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE UesrManagement SET Password = ? WHERE Password = ?"));
    update.addBindValue(PasswordHash::hash(factoryPassword));
    update.addBindValue(QString::fromLatin1(FactoryMarker));
    if (!update.exec()) {
        *error = update.lastError().text();
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool create(const QString &scriptPath, const QString &target, const QString &key,
            const QString &factoryPassword, QString *error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    if (QFile::exists(target)) {
        *error = QStringLiteral("%1 exists already").arg(target);
        return false;
    }
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(scriptPath);
        return false;
    }
    const QString script = QString::fromUtf8(file.readAll());

    SqlCipherDriver::registerDriver();
    const QString connection = QStringLiteral("seed-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName),
                                                    connection);
        db.setDatabaseName(target);
        db.setPassword(key);
        db.setConnectOptions(QLatin1String(SqlCipherDriver::CreateOption));
        if (!db.open())
            *error = db.lastError().text();
        else
            ok = run(db, script, factoryPassword, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok)
        QFile::remove(target);
    return ok;
}

} // namespace DatabaseSeed
