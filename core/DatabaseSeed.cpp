/*
 * Builds a new encrypted database from a SQL script, and unlocks an account in an existing one.
 * Each job opens its own SqlCipherDriver connection under a unique name and removes that
 * connection afterwards. create checks the password and the target, then creates the target file
 * with owner-only mode before the driver opens it. run then executes the script and swaps the
 * factory marker for a password hash in one transaction, and any failure deletes the file.
 * unlockAccount opens an existing file with the key, and unlockIn checks the AppName row and the
 * account before updating the account and writing an audit row in one transaction.
 */
#include "DatabaseSeed.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PasswordHash.h"
#include "SqlCipherDriver.h"

namespace DatabaseSeed {

namespace {

// The placeholder the seed script stores as a Password value; run gives every row still holding it
// the same hash.
const char FactoryMarker[] = "@FACTORY_PASSWORD_HASH@";

// Passes the whole script to one exec and then runs the marker update, both inside one
// transaction, so a failure in either commits nothing. error must point somewhere, which create
// ensures.
bool run(QSqlDatabase &db, const QString &script, const QString &factoryPassword, QString *error)
{
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(script)) {
        *error = q.lastError().text();
        // The rollback undoes whatever part of the script had run before the failure, so a failed
        // seed leaves no rows behind.
        db.rollback();
        return false;
    }
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE UesrManagement SET Password = ? WHERE Password = ?"));
    // The hash is computed once and bound as the new value; the marker is bound as the value to
    // match.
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

// For example, " abc" fails because trimmed() differs from it, and an 11-character password fails
// because it exceeds MaxPasswordLength.
bool isUsablePassword(const QString &password)
{
    return !password.isEmpty() && password.size() <= MaxPasswordLength
        && password.trimmed() == password;
}

bool create(const QString &scriptPath, const QString &target, const QString &key,
            const QString &factoryPassword, QString *error)
{
    // A null error pointer is redirected to a local string so every later assignment to *error
    // stays valid; such a caller only loses the text.
    QString dummy;
    if (!error)
        error = &dummy;
    if (!isUsablePassword(factoryPassword)) {
        // A password the login field cannot take would lock everyone out of the new file.
        *error = QStringLiteral("the factory password must be 1 to %1 characters without leading "
                                "or trailing blanks")
                     .arg(MaxPasswordLength);
        return false;
    }
    // An existing target is refused before anything is read or created, so create never overwrites
    // a database.
    if (QFile::exists(target)) {
        *error = QStringLiteral("%1 exists already").arg(target);
        return false;
    }
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(scriptPath);
        return false;
    }
    // The database holds every user's records and its key is often the supplied one: the file is
    // its owner's alone, whatever the umask (backups and safety copies take its mode).
    {
        // O_EXCL makes creation fail if a file appeared after the check above, and mode 0600 is
        // already requested here.
        const int fd = ::open(QFile::encodeName(target).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            *error = QStringLiteral("%1 cannot be created: %2")
                         .arg(target, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        // The umask can strip bits from the requested mode, so fchmod sets 0600 exactly. The file
        // is then closed empty, and the driver reopens it by name below.
        const bool owned = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
        ::close(fd);
        if (!owned) {
            *error = QStringLiteral("%1 cannot be made private").arg(target);
            // Removing the empty file lets a later create try the same target again.
            QFile::remove(target);
            return false;
        }
    }
    const QString script = QString::fromUtf8(file.readAll());

    SqlCipherDriver::registerDriver();
    // The UUID suffix keeps this name apart from every other connection, since addDatabase with a
    // name already in use replaces that connection.
    const QString connection = QStringLiteral("seed-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        // db lives only inside this block, so no handle to the connection remains when
        // removeDatabase runs below.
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
    // Covers a failed open as well as a failed script or update, so a partly seeded or empty file
    // never remains.
    if (!ok)
        QFile::remove(target);
    return ok;
}

namespace {

// Makes no change unless the file has a SystemSet row whose AppName value matches exactly and the
// named account exists. error must be non-null.
bool unlockIn(QSqlDatabase &db, const QString &name, const QString &newPassword, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Data FROM SystemSet WHERE Name = 'AppName'"));
    if (!q.exec() || !q.next() || q.value(0).toString() != QLatin1String("RM-740KD")) {
        *error = QStringLiteral("not a database of this program");
        return false;
    }
    q.prepare(QStringLiteral("SELECT ExpirationDate FROM UesrManagement WHERE Name = ?"));
    q.addBindValue(name);
    // A query that ran but found no row reports the missing account; only a real SQL error reports
    // the driver's text.
    if (!q.exec() || !q.next()) {
        *error = q.lastError().isValid() && q.lastError().type() != QSqlError::NoError
            ? q.lastError().text()
            : QStringLiteral("no account named %1").arg(name);
        return false;
    }
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime now = QDateTime::currentDateTime();
    // An expiry that is already past, or text that does not parse in this format, is replaced by
    // the time 365 days from now. A future expiry is kept as its original text.
    const QDateTime expiry = QDateTime::fromString(q.value(0).toString(), format);
    const QString expiration = expiry.isValid() && expiry > now ? q.value(0).toString()
                                                                : now.addDays(365).toString(format);
    // Releases the select's result before the transaction begins and the update touches the same
    // table.
    q.finish();

    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE UesrManagement SET Password = ?, PasswordTime = ?, "
                                  "ErrorsNumber = '0', State = ?, ExpirationDate = ? WHERE Name = ?"));
    update.addBindValue(PasswordHash::hash(newPassword));
    update.addBindValue(now.toString(format));
    update.addBindValue(QStringLiteral("正常"));
    update.addBindValue(expiration);
    update.addBindValue(name);
    QSqlQuery audit(db);
    // The four values are bound by position: the time, the fixed actor "mervo_mkdb", the module
    // text, and the unlock message with the account name appended.
    audit.prepare(QStringLiteral("insert into AuditLog values ( ?,?,?,?)"));
    audit.addBindValue(now.toString(format));
    audit.addBindValue(QStringLiteral("mervo_mkdb"));
    audit.addBindValue(QStringLiteral("用户管理"));
    audit.addBindValue(QStringLiteral("解锁用户：") + name);
    // The update runs first, and if it fails the audit never executes, so the error text comes
    // from the update. If only the audit fails, the rollback also undoes the account change.
    if (!update.exec() || !audit.exec()) {
        *error = update.lastError().isValid() && update.lastError().type() != QSqlError::NoError
            ? update.lastError().text()
            : audit.lastError().text();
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

// Applies the same null-error and password checks as create, but opens an existing file without
// the create option and deletes nothing on failure.
bool unlockAccount(const QString &target, const QString &key, const QString &name,
                   const QString &newPassword, QString *error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    if (!isUsablePassword(newPassword)) {
        *error = QStringLiteral("the new password must be 1 to %1 characters without leading or "
                                "trailing blanks")
                     .arg(MaxPasswordLength);
        return false;
    }
    SqlCipherDriver::registerDriver();
    const QString connection = QStringLiteral("unlock-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName),
                                                    connection);
        db.setDatabaseName(target);
        db.setPassword(key); // checked by the open: a wrong key changes nothing
        if (!db.open())
            *error = db.lastError().text();
        else
            ok = unlockIn(db, name, newPassword, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace DatabaseSeed
