#include "SqlCipherDriver.h"
#include "SqlCipherResult.h"

#include "DatabaseHold.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <sqlcipher/sqlite3.h>

const char *const SqlCipherDriver::DriverName = "SQLITECIPHER";
const char *const SqlCipherDriver::CreateOption = "MERVO_CREATE";

namespace {

QString sqliteMessage(sqlite3 *db, int code)
{
    if (db)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(code));
}

} // namespace

SqlCipherDriver::SqlCipherDriver(QObject *parent)
    : QSqlDriver(parent)
{
}

SqlCipherDriver::~SqlCipherDriver()
{
    close();
}

void SqlCipherDriver::registerDriver()
{
    if (!QSqlDatabase::isDriverAvailable(QLatin1String(DriverName)))
        QSqlDatabase::registerSqlDriver(QLatin1String(DriverName),
                                        new QSqlDriverCreator<SqlCipherDriver>());
}

bool SqlCipherDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LastInsertId:
    case LowPrecisionNumbers:
    case SimpleLocking:
        return true;
    case QuerySize:
    case NamedPlaceholders: // Qt rewrites ":name" into "?" for us
    case BatchOperations:
    case EventNotifications:
    case FinishQuery:
    case MultipleResultSets:
    case CancelQuery:
        return false;
    }
    return false;
}

void SqlCipherDriver::failOpen(const QString &text, int code)
{
    setLastError(QSqlError(QStringLiteral("Error opening database"), text, QSqlError::ConnectionError,
                           QString::number(code)));
    setOpenError(true);
}

bool SqlCipherDriver::open(const QString &db, const QString &, const QString &password,
                           const QString &, int, const QString &connOpts)
{
    if (isOpen())
        close();

    const bool mayCreate = connOpts.split(QLatin1Char(';')).contains(QLatin1String(CreateOption));
    const bool inMemory = db == QLatin1String(":memory:");
    if (!mayCreate && !inMemory && !QFileInfo(db).isFile()) {
        failOpen(QStringLiteral("The database file does not exist: %1").arg(db), SQLITE_CANTOPEN);
        return false;
    }

    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (mayCreate)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *handle = nullptr;
    const QByteArray path = db.toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = sqliteMessage(handle, rc);
        sqlite3_close(handle);
        failOpen(text, rc);
        return false;
    }

    if (!password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        rc = sqlite3_key(handle, key.constData(), key.size());
        if (rc != SQLITE_OK) {
            sqlite3_close(handle);
            failOpen(QStringLiteral("The key could not be set"), rc);
            return false;
        }
    }

    // Set before the first read: a second connection opened while another one writes waits for
    // it, as its statements do, instead of failing to open.
    // A backup of this process holding the file is waited for to its end; anything else holding
    // it, five seconds.
    sqlite3_busy_handler(handle, &DatabaseHold::busyHandler, nullptr);
    // The key is only checked when the first page is read: read it now, so that a wrong key or a
    // file that is not a database of ours fails here.
    rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = rc == SQLITE_NOTADB
                                 ? QStringLiteral("The file is not a database or the password is wrong")
                                 : sqliteMessage(handle, rc);
        sqlite3_close(handle);
        failOpen(text, rc);
        return false;
    }

    // Freed pages are not overwritten with zeros: they stay encrypted with the file's key, so the
    // zeros would only hide them from someone who holds the key, and writing them is what made a
    // large delete take many times as long as the delete itself.
    sqlite3_exec(handle, "PRAGMA secure_delete = OFF", nullptr, nullptr, nullptr);
    sqlite3_extended_result_codes(handle, 0);
    m_db = handle;
    setOpen(true);
    setOpenError(false);
    setLastError(QSqlError());
    return true;
}

void SqlCipherDriver::close()
{
    if (!m_db)
        return;
    // Statements still prepared by live QSqlQuery objects would keep the file open; release them
    // so the file is really closed (those queries become inactive).
    const auto results = m_results;
    for (SqlCipherResult *result : results)
        result->release();
    sqlite3_close(m_db);
    m_db = nullptr;
    setOpen(false);
    setOpenError(false);
}

QSqlResult *SqlCipherDriver::createResult() const
{
    return new SqlCipherResult(this);
}

void SqlCipherDriver::attach(SqlCipherResult *result) const
{
    m_results.append(result);
}

void SqlCipherDriver::detach(SqlCipherResult *result) const
{
    m_results.removeOne(result);
}

bool SqlCipherDriver::execSimple(const QString &sql, QSqlError::ErrorType errorType,
                                 const QString &what)
{
    if (!m_db)
        return false;
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        setLastError(QSqlError(what, QString::fromUtf8(message ? message : sqlite3_errstr(rc)),
                               errorType, QString::number(rc)));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqlCipherDriver::beginTransaction()
{
    return execSimple(QStringLiteral("BEGIN"), QSqlError::TransactionError,
                      QStringLiteral("Unable to begin transaction"));
}

bool SqlCipherDriver::commitTransaction()
{
    return execSimple(QStringLiteral("COMMIT"), QSqlError::TransactionError,
                      QStringLiteral("Unable to commit transaction"));
}

bool SqlCipherDriver::rollbackTransaction()
{
    return execSimple(QStringLiteral("ROLLBACK"), QSqlError::TransactionError,
                      QStringLiteral("Unable to roll back transaction"));
}

QStringList SqlCipherDriver::tables(QSql::TableType type) const
{
    QStringList names;
    if (!isOpen())
        return names;
    QString sql;
    switch (type) {
    case QSql::Tables:
        sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                             "AND name NOT LIKE 'sqlite_%' ORDER BY name");
        break;
    case QSql::Views:
        sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type='view' ORDER BY name");
        break;
    case QSql::SystemTables:
        return QStringList{QStringLiteral("sqlite_master")};
    case QSql::AllTables:
        sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                             "ORDER BY name");
        break;
    }
    QSqlQuery q(createResult());
    q.setForwardOnly(true);
    if (q.exec(sql)) {
        while (q.next())
            names << q.value(0).toString();
    }
    return names;
}

QSqlRecord SqlCipherDriver::record(const QString &tableName) const
{
    QSqlRecord rec;
    if (!isOpen())
        return rec;
    QSqlQuery q(createResult());
    q.setForwardOnly(true);
    // PRAGMA takes no bound values; the name is quoted as an identifier.
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)")
                    .arg(escapeIdentifier(tableName, QSqlDriver::TableName))))
        return rec;
    while (q.next()) {
        const QString type = q.value(2).toString().toUpper();
        QVariant::Type vt = QVariant::String;
        if (type.contains(QLatin1String("INT")))
            vt = QVariant::LongLong;
        else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
                 || type.contains(QLatin1String("DOUB")))
            vt = QVariant::Double;
        else if (type.contains(QLatin1String("BLOB")))
            vt = QVariant::ByteArray;
        QSqlField field(q.value(1).toString(), vt, tableName);
        field.setRequiredStatus(q.value(3).toInt() ? QSqlField::Required : QSqlField::Optional);
        rec.append(field);
    }
    return rec;
}

QString SqlCipherDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    if (identifier.size() > 1 && identifier.startsWith(QLatin1Char('"'))
        && identifier.endsWith(QLatin1Char('"')))
        return identifier;
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QVariant SqlCipherDriver::handle() const
{
    return QVariant::fromValue(static_cast<void *>(m_db));
}
