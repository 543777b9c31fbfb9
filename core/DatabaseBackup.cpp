#include "DatabaseBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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
#include <system_error>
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
        if (!m_open) {
            m_error = db.lastError().text();
            m_busy = db.lastError().nativeErrorCode() == QString::number(SQLITE_BUSY);
        }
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
    // Whether the open failed only because another connection held the file.
    bool wasBusy() const { return m_busy; }
    QString error() const { return m_error; }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
    bool m_busy = false;
    QString m_error;
};

sqlite3 *handleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    return static_cast<sqlite3 *>(db.driver()->handle().value<void *>());
}

// Copies the bytes of the database open on `source` into the file `target` while `source` holds
// a read lock, so no other connection can change the file meanwhile and the copy is the database
// at one moment, whatever the pages' encryption. The bytes are read through SQLite's own file
// handle: opening and closing the database file here would drop the locks of every connection
// of this process (POSIX record locks belong to the process, not the descriptor).
bool copyLockedFile(sqlite3 *source, const QString &target, const QElapsedTimer &clock,
    int timeLimitMs, QString *error)
{
    auto sqliteError = [source](const char *what) {
        return QStringLiteral("%1: %2").arg(
            QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(source)));
    };
    // The read lock: a read transaction that has read a page, until the rollback below. A writer
    // of another connection holding the file makes this wait (the busy timeout), and then again
    // until the time limit.
    if (sqlite3_exec(source, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        *error = sqliteError("BEGIN");
        return false;
    }
    struct EndRead
    {
        sqlite3 *db;
        ~EndRead() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }
    } endRead { source };
    int rc;
    while (
        (rc = sqlite3_exec(source, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr))
        == SQLITE_BUSY) {
        if (clock.elapsed() > timeLimitMs) {
            *error = QStringLiteral("the database stayed locked for %1 s").arg(timeLimitMs / 1000);
            return false;
        }
    }
    if (rc != SQLITE_OK) {
        *error = sqliteError("reading the database");
        return false;
    }
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(source, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods) {
        *error = QStringLiteral("the database file cannot be read");
        return false;
    }
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) {
        *error = QStringLiteral("the size of the database file cannot be read");
        return false;
    }
    QFile out(target);
    // Unbuffered: a write the disk refuses fails here, with its reason.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        *error = out.errorString();
        return false;
    }
    constexpr int Chunk = 1 << 20;
    QByteArray buffer(Chunk, Qt::Uninitialized);
    for (sqlite3_int64 offset = 0; offset < size; offset += Chunk) {
        if (clock.elapsed() > timeLimitMs) {
            *error = QStringLiteral("not done within %1 s").arg(timeLimitMs / 1000);
            return false;
        }
        const int amount = int(qMin<sqlite3_int64>(Chunk, size - offset));
        if (file->pMethods->xRead(file, buffer.data(), amount, offset) != SQLITE_OK) {
            *error = QStringLiteral("reading the database file failed");
            return false;
        }
        // Written in full or failed with the reason (a full disk ends a write short first).
        for (int written = 0; written < amount;) {
            const ssize_t n
                = ::write(out.handle(), buffer.constData() + written, size_t(amount - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                *error = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
                return false;
            }
            written += int(n);
        }
    }
    if (::fsync(out.handle()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    out.close();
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

bool backupFile(const QString &source, const QString &target, const QString &key, QString *error,
    const CheckFunction &check, int timeLimitMs)
{
    QString dummy;
    if (!error)
        error = &dummy;
    QElapsedTimer clock;
    clock.start();
    bool expected = false;
    if (!g_running.compare_exchange_strong(expected, true)) {
        *error = QStringLiteral("a backup is under way");
        return false;
    }
    struct Running
    {
        ~Running() { g_running = false; }
    } running;
    if (!QFileInfo(source).isFile()) {
        *error = QStringLiteral("the database file %1 is missing").arg(source);
        return false;
    }
    // Never over an existing file (a second backup in the same minute).
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        *error = QStringLiteral("%1 exists already").arg(target);
        return false;
    }
    // Hidden, and not named as a backup: a copy killed half-way is never taken for one.
    const QFileInfo targetInfo(target);
    const QString temporary = reserveFreshName(targetInfo.dir().filePath(QLatin1Char('.')
                                                   + targetInfo.fileName()
                                                   + QStringLiteral(".partial")),
        error);
    if (temporary.isEmpty())
        return false;
    const CheckFunction checkWith = check ? check : CheckFunction(checkFile);

    QString failure;
    bool ok = false;
    {
        // Opening reads the first page: a file that writers keep busy is tried again.
        std::unique_ptr<OwnConnection> opened;
        do {
            opened.reset(new OwnConnection(source, key, false));
        } while (!opened->isOpen() && opened->wasBusy() && clock.elapsed() <= timeLimitMs);
        const OwnConnection &connection = *opened;
        sqlite3 *handle = handleOf(connection.database());
        if (!connection.isOpen() && connection.wasBusy())
            failure = QStringLiteral("opening the database: the database stayed locked for %1 s")
                          .arg(timeLimitMs / 1000);
        else if (!connection.isOpen() || !handle)
            failure = QStringLiteral("opening the database: ") + connection.error();
        else if (!copyLockedFile(handle, temporary, clock, timeLimitMs, &failure))
            failure = QStringLiteral("copying the file: ") + failure;
        else
            ok = true;
    }
    if (ok) {
        const FileCheck result = checkWith(temporary, key);
        if (result != FileCheck::Ok) {
            ok = false;
            failure = QStringLiteral("checking the copy: ") + checkText(result);
        }
    }
    if (ok && !renameNoReplace(temporary, target, &failure)) {
        ok = false;
        failure = QStringLiteral("naming the backup: ") + failure;
    }
    if (ok) {
        syncFolderOf(target);
    } else {
        QFile::remove(temporary);
        *error = failure;
    }
    return ok;
}

namespace {

// Runs `work` on a worker while the calling thread handles its events.
bool waitFor(const std::function<bool()> &work)
{
    std::atomic<bool> done { false };
    bool ok = false;
    std::thread worker([&] {
        ok = work();
        done = true;
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start(10);
    if (!done)
        loop.exec();
    worker.join();
    return ok;
}

} // namespace

bool backupOpenDatabase(
    const QString &target, const QString &key, QString *error, const CheckFunction &check)
{
    QString dummy;
    if (!error)
        error = &dummy;
    const QSqlDatabase db
        = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!db.isOpen()) {
        *error = QStringLiteral("the database is not open");
        return false;
    }
    const QString source = QFileInfo(db.databaseName()).absoluteFilePath();
    return waitFor([&] { return backupFile(source, target, key, error, check); });
}

struct BackupJob::State
{
    std::thread worker;
    std::atomic<bool> done { false };
    bool ok = false;
    QString error;
    Done finished;
    QTimer *poll = new QTimer;
    ~State() { delete poll; }
};

BackupJob::BackupJob() = default;

BackupJob::~BackupJob()
{
    if (m_state && m_state->worker.joinable())
        m_state->worker.join();
}

bool BackupJob::isRunning() const
{
    return m_state != nullptr;
}

bool BackupJob::start(const QString &source, const QString &target, const QString &key, Done done,
    const CheckFunction &check, int timeLimitMs)
{
    if (m_state || backupRunning())
        return false;
    m_state.reset(new State);
    State *state = m_state.get();
    state->finished = std::move(done);
    try {
        state->worker = std::thread([state, source, target, key, check, timeLimitMs] {
            state->ok = backupFile(source, target, key, &state->error, check, timeLimitMs);
            state->done = true;
        });
    } catch (const std::system_error &) {
        m_state.reset();
        return false;
    }
    QObject::connect(state->poll, &QTimer::timeout, [this, state] {
        if (!state->done)
            return;
        state->poll->stop();
        state->worker.join();
        // Taken out first: `finished` may start the next backup or delete this object. The timer
        // whose signal runs this goes when its event loop is back.
        std::unique_ptr<State> ended = std::move(m_state);
        ended->poll->deleteLater();
        ended->poll = nullptr;
        if (ended->finished)
            ended->finished(ended->ok, ended->error);
    });
    state->poll->start(50);
    return true;
}

QStringList removeLeftovers(const QString &folder)
{
    QStringList removed;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return removed;
    const QString db = QRegularExpression::escape(databaseFileName());
    const QString fresh = QStringLiteral("(-[0-9a-f]{8})?");
    // The temporaries this program makes: ".<backup or safety copy>.partial", "<working>.restore",
    // each possibly with the suffix of a name that was taken, and a journal beside them.
    const QRegularExpression ours(
        QStringLiteral("^(\\..*_%1\\.partial%2|%1\\.restore%2)(-journal)?$").arg(db, fresh));
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (ours.match(name).hasMatch() && dir.remove(name))
            removed << name;
    }
    return removed;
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
    // Made under a hidden name and named only when whole: a copy cut short (a full disk, a kill)
    // never lies under the name a later restore offers to undo this one.
    const QFileInfo safetyInfo(safetyCopy);
    const QString safetyTemporary
        = reserveFreshName(safetyInfo.dir().filePath(QLatin1Char('.') + safetyInfo.fileName()
                               + QStringLiteral(".partial")),
            error);
    if (safetyTemporary.isEmpty())
        return false;
    if (!copyWith(current, safetyTemporary)) {
        QFile::remove(safetyTemporary);
        *error = QStringLiteral("the safety copy %1 could not be made").arg(safetyCopy);
        return false;
    }
    if (!renameNoReplace(safetyTemporary, safetyCopy, error)) {
        QFile::remove(safetyTemporary);
        *error = QStringLiteral("naming the safety copy: ") + *error;
        return false;
    }
    syncFolderOf(safetyCopy);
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
