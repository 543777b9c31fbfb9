#include "DatabaseBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include <sqlcipher/sqlite3.h>

#include "SqlCipherDriver.h"

namespace DatabaseBackup {

QString databaseFileName()
{
    return QStringLiteral("RM-740KD.db3");
}

QString fileName(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy_MM_dd_hh_mm")) + QLatin1Char('_')
        + databaseFileName();
}

QString targetPath(const QString &folder, const QDateTime &time)
{
    return QDir::cleanPath(QDir(folder).filePath(fileName(time)));
}

bool folderExists(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

bool isDue(const QDateTime &lastBackup, int cycleDays, const QDateTime &now)
{
    // Checked first: Qt would turn an invalid time plus days into a valid one thousands of years
    // ago or ahead, and the backup would never (or always) be due.
    if (!lastBackup.isValid())
        return true;
    return lastBackup.addDays(cycleDays).secsTo(now) >= 0;
}

QString appName()
{
    return QStringLiteral("RM-740KD");
}

namespace {

std::atomic<bool> g_running { false };

// A connection of its own name on the calling thread, removed when the object goes.
class OwnConnection
{
public:
    OwnConnection(const QString &file, const QString &key, bool create)
        : m_name(QStringLiteral("backup-") + QUuid::createUuid().toString())
    {
        SqlCipherDriver::registerDriver();
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), m_name);
        db.setDatabaseName(file);
        db.setPassword(key);
        if (create)
            db.setConnectOptions(QLatin1String(SqlCipherDriver::CreateOption));
        m_open = db.open();
        if (!m_open)
            m_error = db.lastError().text();
    }
    ~OwnConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
    QString m_error;
};

sqlite3 *handleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    return static_cast<sqlite3 *>(db.driver()->handle().value<void *>());
}

// Copies `source` into the new file `target` through SQLite's online backup, a few pages at a
// time so the source connection is held only briefly by each step.
bool copyPages(sqlite3 *source, const QString &target, const QString &key, QString *error)
{
    OwnConnection dest(target, key, true);
    sqlite3 *destination = handleOf(dest.database());
    if (!dest.isOpen() || !destination) {
        *error = dest.error();
        return false;
    }
    sqlite3_backup *backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup) {
        *error = QString::fromUtf8(sqlite3_errmsg(destination));
        return false;
    }
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, 256);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

QString checkText(FileCheck check)
{
    switch (check) {
    case FileCheck::Ok:
        return QString();
    case FileCheck::Unreadable:
        return QStringLiteral("the file does not open as this program's database");
    case FileCheck::OtherApplication:
        return QStringLiteral("the file belongs to another program");
    case FileCheck::Damaged:
        return QStringLiteral("the file fails the integrity check");
    }
    return QString();
}

} // namespace

FileCheck checkFile(const QString &file, const QString &key)
{
    if (!QFileInfo(file).isFile())
        return FileCheck::Unreadable;
    OwnConnection connection(file, key, false);
    if (!connection.isOpen())
        return FileCheck::Unreadable;
    QSqlQuery query(connection.database());
    if (!query.exec(QStringLiteral("select *from SystemSet where Name = 'AppName'"))
        || !query.next())
        return FileCheck::Unreadable;
    if (query.value(1).toString() != appName())
        return FileCheck::OtherApplication;
    query.finish();
    QSqlQuery integrity(connection.database());
    if (!integrity.exec(QStringLiteral("PRAGMA integrity_check")) || !integrity.next()
        || integrity.value(0).toString() != QLatin1String("ok"))
        return FileCheck::Damaged;
    return FileCheck::Ok;
}

bool backupRunning()
{
    return g_running.load();
}

namespace {

// `base` when no file (nor dangling link) has that name, otherwise `base` with a random suffix
// that none has; reserved by creating it empty, so two callers never share it. Empty when no
// name can be created in the folder.
QString reserveFreshName(const QString &base, QString *error)
{
    QString name = base;
    for (int attempt = 0; attempt < 16; ++attempt) {
        if (attempt > 0)
            name = base + QLatin1Char('-')
                + QUuid::createUuid().toString(QUuid::Id128).left(8);
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
            continue;
        *error = QStringLiteral("%1 cannot be created: %2").arg(name, file.errorString());
        return QString();
    }
    *error = QStringLiteral("no free temporary name beside %1").arg(base);
    return QString();
}

// Renames `from` to `to` in one step unless `to` exists (then nothing changes).
bool renameNoReplace(const QString &from, const QString &to, QString *error)
{
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return true;
    int code = errno;
    // File systems without the flag: a hard link fails just as safely on an existing name.
    if (code == EINVAL || code == ENOSYS || code == ENOTSUP) {
        if (::link(f.constData(), t.constData()) == 0) {
            ::unlink(f.constData());
            return true;
        }
        code = errno;
    }
    *error = QStringLiteral("%1 cannot be renamed to %2: %3")
                 .arg(from, to, QString::fromLocal8Bit(std::strerror(code)));
    return false;
}

// The new name reaches the disk with the folder's entry.
void syncFolderOf(const QString &file)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool backupOpenDatabase(
    const QString &target, const QString &key, QString *error, const CheckFunction &check)
{
    QString dummy;
    if (!error)
        error = &dummy;
    sqlite3 *source
        = handleOf(QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false));
    if (!source) {
        *error = QStringLiteral("the database is not open");
        return false;
    }
    bool expected = false;
    if (!g_running.compare_exchange_strong(expected, true)) {
        *error = QStringLiteral("a backup is under way");
        return false;
    }
    // Never over an existing file (a second backup in the same minute).
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        *error = QStringLiteral("%1 exists already").arg(target);
        g_running = false;
        return false;
    }
    // Hidden, and not named as a backup: a copy killed half-way is never taken for one.
    const QFileInfo targetInfo(target);
    const QString temporary = reserveFreshName(targetInfo.dir().filePath(QLatin1Char('.')
                                                   + targetInfo.fileName()
                                                   + QStringLiteral(".partial")),
        error);
    if (temporary.isEmpty()) {
        g_running = false;
        return false;
    }
    const CheckFunction checkWith = check ? check : CheckFunction(checkFile);

    bool ok = false;
    QString workerError;
    auto copyAndCheck = [&] {
        if (!copyPages(source, temporary, key, &workerError)) {
            workerError = QStringLiteral("copying the pages: ") + workerError;
            return false;
        }
        const FileCheck result = checkWith(temporary, key);
        if (result != FileCheck::Ok) {
            workerError = QStringLiteral("checking the copy: ") + checkText(result);
            return false;
        }
        return true;
    };
    // The worker shares the GUI's connection, which SQLite allows only when built serialized.
    if (sqlite3_threadsafe() != 1) {
        ok = copyAndCheck();
    } else {
        std::atomic<bool> done { false };
        std::thread worker([&] {
            ok = copyAndCheck();
            done = true;
        });
        // The window stays painted and its timers run; user input waits, so nothing can close
        // the database under the copy.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done)
                loop.quit();
        });
        poll.start(10);
        if (!done)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        worker.join();
    }
    if (ok && !renameNoReplace(temporary, target, &workerError)) {
        ok = false;
        workerError = QStringLiteral("naming the backup: ") + workerError;
    }
    if (ok) {
        syncFolderOf(target);
    } else {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal")); // left by a copy cut short
        *error = workerError;
    }
    g_running = false;
    return ok;
}

bool copyFile(const QString &from, const QString &to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly)
        || !target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 size = source.size();
    qint64 copied = 0;
    while (copied < size) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            return false;
        copied += chunk.size();
    }
    if (source.error() != QFileDevice::NoError || !target.flush()
        || ::fsync(target.handle()) != 0)
        return false;
    target.close();
    return target.error() == QFileDevice::NoError;
}

bool replaceDatabase(const QString &chosen, const QString &current, const QString &safetyCopy,
    const QString &key, QString *error, const CopyFunction &copy, const RenameFunction &rename)
{
    QString dummy;
    if (!error)
        error = &dummy;
    const CopyFunction copyWith = copy ? copy : CopyFunction(copyFile);
    const RenameFunction renameWith = rename ? rename : RenameFunction([](const QString &from,
                                                                           const QString &to) {
        // rename() replaces the working file in one step (QFile::rename never replaces a file).
        return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData())
            == 0;
    });
    if (!QFileInfo(chosen).isFile()) {
        *error = QStringLiteral("the chosen file %1 is missing").arg(chosen);
        return false;
    }
    if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(current).canonicalFilePath()) {
        *error = QStringLiteral("the chosen file is the working database");
        return false;
    }
    // A file already under the safety copy's name is someone else's: it is left alone.
    if (QFileInfo::exists(safetyCopy) || QFileInfo(safetyCopy).isSymLink()) {
        *error = QStringLiteral("the safety copy %1 exists already").arg(safetyCopy);
        return false;
    }
    if (!copyWith(current, safetyCopy)) {
        QFile::remove(safetyCopy);
        *error = QStringLiteral("the safety copy %1 could not be made").arg(safetyCopy);
        return false;
    }
    const QString temporary = reserveFreshName(current + QStringLiteral(".restore"), error);
    if (temporary.isEmpty())
        return false;
    if (!copyWith(chosen, temporary)) {
        QFile::remove(temporary);
        *error = QStringLiteral("the chosen file could not be copied");
        return false;
    }
    const FileCheck check = checkFile(temporary, key);
    if (check != FileCheck::Ok) {
        QFile::remove(temporary);
        *error = checkText(check);
        return false;
    }
    if (!renameWith(temporary, current)) {
        QFile::remove(temporary);
        *error = QStringLiteral("the working file could not be replaced");
        return false;
    }
    syncFolderOf(current);
    return true;
}

} // namespace DatabaseBackup
