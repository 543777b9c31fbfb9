#include "DatabaseBackup.h"

#include <QCoreApplication>
#include <QDebug>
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
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include <sqlcipher/sqlite3.h>

#include "BackupHold.h"
#include "FolderCheck.h"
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
// Raised by stopBackups(): every backup under way at that moment stops at its next step.
std::atomic<quint64> g_cancelEpoch { 0 };
std::atomic<bool> g_stopped { false };
thread_local quint64 t_startEpoch = 0;
// The errno of the last write of writeAll that failed on this thread.
thread_local int t_writeErrno = 0;

bool cancelRequested(const BackupOptions &options)
{
    return (options.cancel && options.cancel->load()) || g_cancelEpoch.load() != t_startEpoch;
}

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

// Whether the backup is to give up now: its time is out or it was cancelled.
bool stopped(const QElapsedTimer &clock, const BackupOptions &options, QString *error)
{
    if (cancelRequested(options)) {
        *error = QStringLiteral("cancelled");
        return true;
    }
    if (clock.elapsed() > options.timeLimitMs) {
        *error = QStringLiteral("not done within %1 s").arg(options.timeLimitMs / 1000);
        return true;
    }
    return false;
}

// Writes `amount` bytes in full to `fd`, or fails with the reason (a full disk ends a write
// short first).
bool writeAll(int fd, const char *data, qint64 amount, QString *error)
{
    for (qint64 written = 0; written < amount;) {
        const ssize_t n = ::write(fd, data + written, size_t(amount - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            t_writeErrno = n < 0 ? errno : ENOSPC;
            *error = QString::fromLocal8Bit(std::strerror(t_writeErrno));
            return false;
        }
        written += n;
    }
    return true;
}

// Copies the bytes of the database open on `source` to the open file `out` under one read lock,
// so no other connection can change the file meanwhile and the copy is the database at one
// moment, whatever the pages' encryption. The hold begins before the lock is taken, once no write
// of the program is under way (BackupHold), and ends when the lock is released. The bytes are read
// through SQLite's own file handle: opening and closing the database file here would drop the locks
// of every connection of this process (POSIX record locks belong to the process, not the
// descriptor). Nothing is flushed here: that is the slow part, and it is done without the lock.
bool copyLockedFile(sqlite3 *source, int out, const QElapsedTimer &clock,
    const BackupOptions &options, qint64 *lockHeldMs, QString *error)
{
    auto sqliteError = [source](const char *what) {
        return QStringLiteral("%1: %2").arg(
            QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(source)));
    };
    // A write of the program under way ends first (a window's group commits without meeting the
    // lock); those that begin afterwards wait for the hold's end or are kept.
    BackupHold::Hold hold;
    if (!hold.begin([&] { return stopped(clock, options, error); }))
        return false;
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
    };
    std::unique_ptr<EndRead> endRead(new EndRead { source });
    int rc;
    while (
        (rc = sqlite3_exec(source, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr))
        == SQLITE_BUSY) {
        if (cancelRequested(options)) {
            *error = QStringLiteral("cancelled");
            return false;
        }
        if (clock.elapsed() > options.timeLimitMs) {
            *error = QStringLiteral("the database stayed locked for %1 s")
                         .arg(options.timeLimitMs / 1000);
            return false;
        }
    }
    if (rc != SQLITE_OK) {
        *error = sqliteError("reading the database");
        return false;
    }
    QElapsedTimer held;
    held.start();
    hold.locked();
    // The lock goes first, then the hold: a writer told to go on finds the file free.
    auto release = [&]() {
        endRead.reset();
        hold.end();
        *lockHeldMs = held.elapsed();
    };
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(source, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods) {
        release();
        *error = QStringLiteral("the database file cannot be read");
        return false;
    }
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) {
        release();
        *error = QStringLiteral("the size of the database file cannot be read");
        return false;
    }
    constexpr int Chunk = 1 << 20;
    QByteArray buffer(Chunk, Qt::Uninitialized);
    for (sqlite3_int64 offset = 0; offset < size; offset += Chunk) {
        if (stopped(clock, options, error)) {
            release();
            return false;
        }
        const int amount = int(qMin<sqlite3_int64>(Chunk, size - offset));
        if (file->pMethods->xRead(file, buffer.data(), amount, offset) != SQLITE_OK) {
            release();
            *error = QStringLiteral("reading the database file failed");
            return false;
        }
        if (!writeAll(out, buffer.constData(), amount, error)) {
            release();
            return false;
        }
    }
    release();
    return true;
}

// How much of a copy goes to the disk at a time: a slow USB disk or share (10 MB/s) takes well
// under a second for it, so a cancel is seen within about a second.
constexpr qint64 WriteBackStep = 4 << 20;

// Hands the bytes of `fd` between `from` and `to` to the disk and waits for them, one step at a
// time with a look at the cancel flag and the time limit between steps: the final fsync then
// has little left to do, and a slow disk never keeps a cancel waiting for the whole file. A file
// system without the call leaves it all to the fsync.
bool writeBackInSteps(int fd, qint64 from, qint64 to, const QElapsedTimer &clock,
    const BackupOptions &options, QString *error)
{
    for (qint64 at = from; at < to; at += WriteBackStep) {
        if (stopped(clock, options, error))
            return false;
        if (::sync_file_range(fd, at, qMin(WriteBackStep, to - at),
                SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER)
            != 0)
            return true;
    }
    return true;
}

qint64 sizeOfOpenFile(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
}

// Copies the file open on `in` from its start to `out`, without any lock of the database; what is
// written goes to the disk step by step as the copy goes on.
bool copyOpenFile(
    int in, int out, const QElapsedTimer &clock, const BackupOptions &options, QString *error)
{
    if (::lseek(in, 0, SEEK_SET) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    constexpr int Chunk = 1 << 20;
    QByteArray buffer(Chunk, Qt::Uninitialized);
    qint64 written = 0;
    qint64 onDisk = 0;
    for (;;) {
        if (stopped(clock, options, error))
            return false;
        const ssize_t n = ::read(in, buffer.data(), Chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (n == 0)
            return true;
        if (!writeAll(out, buffer.constData(), n, error))
            return false;
        written += n;
        if (written - onDisk >= WriteBackStep) {
            if (!writeBackInSteps(out, onDisk, written, clock, options, error))
                return false;
            onDisk = written;
        }
    }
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
    case FileCheck::Cancelled:
        return QStringLiteral("cancelled");
    }
    return QString();
}

} // namespace

namespace {

// The progress handler of a check's connection: a nonzero answer interrupts the statement.
int interruptWhenCancelled(void *cancelled)
{
    return (*static_cast<const std::function<bool()> *>(cancelled))() ? 1 : 0;
}

// The integrity check is one step of SQLite's machine that reads the whole file, so the progress
// handler is not asked during it. Its reads are: while a check runs on this thread, a read of the
// checked file fails once the check is cancelled, and the check ends within a page or two.
thread_local const std::function<bool()> *t_checkCancelled = nullptr;
thread_local const sqlite3_io_methods *t_checkedFileMethods = nullptr;

int readUnlessCancelled(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    if (t_checkCancelled && (*t_checkCancelled)())
        return SQLITE_IOERR_READ;
    return t_checkedFileMethods->xRead(file, buffer, amount, offset);
}

// Puts readUnlessCancelled in front of the reads of the database file of `handle` for the life of
// the object (which ends before the connection closes).
class CancellableReads
{
public:
    CancellableReads(sqlite3 *handle, const std::function<bool()> &cancelled)
    {
        if (!handle || !cancelled
            || sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &m_file) != SQLITE_OK
            || !m_file || !m_file->pMethods)
            return;
        m_original = m_file->pMethods;
        m_methods = *m_original;
        m_methods.xRead = &readUnlessCancelled;
        m_file->pMethods = &m_methods;
        t_checkCancelled = &cancelled;
        t_checkedFileMethods = m_original;
    }
    ~CancellableReads()
    {
        if (!m_original)
            return;
        m_file->pMethods = m_original;
        t_checkCancelled = nullptr;
        t_checkedFileMethods = nullptr;
    }
    CancellableReads(const CancellableReads &) = delete;
    CancellableReads &operator=(const CancellableReads &) = delete;

private:
    sqlite3_file *m_file = nullptr;
    const sqlite3_io_methods *m_original = nullptr;
    sqlite3_io_methods m_methods {};
};

} // namespace

FileCheck checkFile(const QString &file, const QString &key)
{
    return checkFile(file, key, std::function<bool()>());
}

FileCheck checkFile(const QString &file, const QString &key, const std::function<bool()> &cancelled)
{
    if (!QFileInfo(file).isFile())
        return FileCheck::Unreadable;
    OwnConnection connection(file, key, false);
    if (!connection.isOpen())
        return FileCheck::Unreadable;
    // The integrity check reads the whole file (about a second per 100 MB): a cancel stops it
    // within a moment, the statements through the progress handler, the check itself through
    // its reads.
    sqlite3 *handle = handleOf(connection.database());
    if (cancelled && handle)
        sqlite3_progress_handler(
            handle, 1000, &interruptWhenCancelled, const_cast<std::function<bool()> *>(&cancelled));
    struct NoHandler
    {
        sqlite3 *db;
        ~NoHandler()
        {
            if (db)
                sqlite3_progress_handler(db, 0, nullptr, nullptr);
        }
    } noHandler { cancelled ? handle : nullptr };
    const CancellableReads reads(handle, cancelled);
    QSqlQuery query(connection.database());
    if (!query.exec(QStringLiteral("select *from SystemSet where Name = 'AppName'"))
        || !query.next())
        return cancelled && cancelled() ? FileCheck::Cancelled : FileCheck::Unreadable;
    if (query.value(1).toString() != appName())
        return FileCheck::OtherApplication;
    query.finish();
    QSqlQuery integrity(connection.database());
    const bool checked = integrity.exec(QStringLiteral("PRAGMA integrity_check"))
        && integrity.next() && integrity.value(0).toString() == QLatin1String("ok");
    if (cancelled && cancelled())
        return FileCheck::Cancelled;
    return checked ? FileCheck::Ok : FileCheck::Damaged;
}

void stopBackups()
{
    // Stopped before the epoch moves: a backup that took the old epoch is cancelled by the move,
    // one that took the new one sees the stop.
    g_stopped = true;
    ++g_cancelEpoch;
}

void allowBackups()
{
    g_stopped = false;
}

bool backupsStopped()
{
    return g_stopped.load();
}

QString stoppedText()
{
    return QStringLiteral("backups are stopped: the program ends or its database is replaced");
}

bool backupRunning()
{
    return g_running.load();
}

QString underWayText()
{
    return QStringLiteral("a backup is under way");
}

namespace {

QString randomPart()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(16);
}

// The mode of `file` (its permission bits); 0600 when it cannot be read.
mode_t modeOf(const QString &file)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return S_IRUSR | S_IWUSR;
    return st.st_mode & 07777;
}

// A hidden temporary of this program beside the final file `finalPath`: a name with a random part
// that no file had (created here, never opened over another's), the given mode whatever the
// umask, and an advisory lock held while the object lives, so the start of a program never takes
// it for a dead one's. Removed when the object goes unless it was named.
class Temporary
{
public:
    Temporary(const QString &finalPath, mode_t mode, QString *error)
    {
        const QFileInfo info(finalPath);
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            const QString name = info.dir().filePath(temporaryName(info.fileName(), randomPart()));
            const int fd = ::open(
                QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                *error = QStringLiteral("%1 cannot be created: %2")
                             .arg(name, QString::fromLocal8Bit(std::strerror(errno)));
                return;
            }
            m_fd = fd;
            m_path = name;
        }
        if (m_fd < 0) {
            *error = QStringLiteral("no free temporary name beside %1").arg(finalPath);
            return;
        }
        ::fchmod(m_fd, mode);
        // A file system without advisory locks still gets its copy; such a temporary, left by
        // a killed program, then stays for the administrator rather than be taken for dead.
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
            qDebug() << "临时文件无法加锁：" << m_path << std::strerror(errno);
    }
    ~Temporary()
    {
        if (m_fd < 0)
            return;
        // Removed while still held: a start meanwhile never sees it free and half gone.
        if (!m_named)
            ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
    }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    bool isValid() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    QString path() const { return m_path; }
    // The file now has its final name: it stays when the object goes.
    void named() { m_named = true; }

private:
    int m_fd = -1;
    QString m_path;
    bool m_named = false;
};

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

// The room a copy of a file of `size` bytes takes, with a margin for the file system's own.
qint64 roomNeeded(qint64 size)
{
    return size + size / 50 + (1 << 20);
}

// The bytes an unprivileged writer may still put on the disk of `folder`; unknown is plenty.
qint64 freeRoom(const QString &folder)
{
    const qint64 free = FolderCheck::freeBytes(folder);
    return free < 0 ? std::numeric_limits<qint64>::max() : free;
}

// Where the disk holding `folder` is mounted: the highest folder above it on the same device.
QString mountPointOf(const QString &folder)
{
    QString at = QFileInfo(folder).absoluteFilePath();
    struct stat here;
    if (::stat(QFile::encodeName(at).constData(), &here) != 0)
        return at;
    for (;;) {
        const QString up = QFileInfo(at).absolutePath();
        struct stat above;
        if (up == at || ::stat(QFile::encodeName(up).constData(), &above) != 0
            || above.st_dev != here.st_dev)
            return at;
        at = up;
    }
}

bool isNoRoom(int code)
{
    return code == ENOSPC || code == EDQUOT;
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1 << 20), 'f', 1);
}

} // namespace

QString noRoomText(const QString &folder, qint64 free, qint64 needed)
{
    return QStringLiteral("no room on the disk of %1 (mounted at %2): %3 MB free, %4 MB needed")
        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(mountPointOf(folder)),
            megabytes(qMax<qint64>(0, free)), megabytes(needed));
}

bool parseNoRoom(const QString &error, NoRoom *noRoom)
{
    static const QRegularExpression pattern(
        QStringLiteral("no room on the disk of (.*) \\(mounted at (.*)\\): ([0-9.]+) MB free, "
                       "([0-9.]+) MB needed"));
    const QRegularExpressionMatch match = pattern.match(error);
    if (!match.hasMatch())
        return false;
    if (noRoom) {
        noRoom->folder = match.captured(1);
        noRoom->disk = match.captured(2);
        noRoom->freeMegabytes = match.captured(3);
        noRoom->neededMegabytes = match.captured(4);
    }
    return true;
}

bool backupFile(const QString &source, const QString &target, const QString &key, QString *error,
    const CheckFunction &check, int timeLimitMs)
{
    BackupOptions options;
    options.check = check;
    options.timeLimitMs = timeLimitMs;
    return backupFile(source, target, key, error, options);
}

bool backupFile(const QString &source, const QString &target, const QString &key, QString *error,
    const BackupOptions &options)
{
    QString dummy;
    if (!error)
        error = &dummy;
    qint64 lockHeld = 0;
    if (options.lockHeldMs)
        *options.lockHeldMs = 0;
    QElapsedTimer clock;
    clock.start();
    // A stop of every backup under way counts from here on.
    t_startEpoch = g_cancelEpoch.load();
    if (g_stopped) {
        *error = stoppedText();
        return false;
    }
    bool expected = false;
    if (!g_running.compare_exchange_strong(expected, true)) {
        *error = underWayText();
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
    const mode_t mode = modeOf(source);
    const QFileInfo targetInfo(target);
    const QString sourceFolder = QFileInfo(source).absolutePath();
    const QString targetFolder = targetInfo.absolutePath();
    // The copy under the lock goes to the working folder's own disk, where it is quick: into the
    // backup folder itself when that is on the same disk, otherwise beside the working file. A
    // working disk without room for a whole copy (a small system disk) gets none: the copy under
    // the lock then goes straight into the backup folder, slower but just as whole-or-absent.
    struct stat sourceDir, targetDir;
    const bool sameDisk = ::stat(QFile::encodeName(sourceFolder).constData(), &sourceDir) == 0
        && ::stat(QFile::encodeName(targetFolder).constData(), &targetDir) == 0
        && sourceDir.st_dev == targetDir.st_dev;
    const qint64 needed = roomNeeded(QFileInfo(source).size());
    bool direct = sameDisk || freeRoom(sourceFolder) < needed;
    if (!sameDisk && direct)
        qDebug() << "工作目录所在磁盘空间不足，备份直接写入备份目录：" << sourceFolder << "可用"
                 << freeRoom(sourceFolder) << "字节，需要" << needed << "字节";
    const CheckFunction checkWith = options.check
        ? options.check
        : CheckFunction([&options](const QString &file, const QString &key) {
              return checkFile(file, key, [&options] { return cancelRequested(options); });
          });
    const SyncFunction syncWith
        = options.sync ? options.sync : SyncFunction([](int fd) { return ::fsync(fd) == 0; });

    QString failure;
    bool ok = false;
    // A backup folder that filled up: told once this backup's copies are gone, with the room
    // there is then (another writer may have taken some meanwhile).
    bool noRoom = false;
    std::unique_ptr<Temporary> stage;
    for (;;) {
        const QString stagePath
            = direct ? target : QDir(sourceFolder).filePath(targetInfo.fileName());
        stage.reset(new Temporary(stagePath, mode, error));
        if (!stage->isValid())
            return false;
        t_writeErrno = 0;
        {
            // Opening reads the first page: a file that writers keep busy is tried again.
            std::unique_ptr<OwnConnection> opened;
            do {
                opened.reset(new OwnConnection(source, key, false));
            } while (!opened->isOpen() && opened->wasBusy()
                && clock.elapsed() <= options.timeLimitMs && !cancelRequested(options));
            const OwnConnection &connection = *opened;
            sqlite3 *handle = handleOf(connection.database());
            if (!connection.isOpen() && cancelRequested(options))
                failure = QStringLiteral("cancelled");
            else if (!connection.isOpen() && connection.wasBusy())
                failure
                    = QStringLiteral("opening the database: the database stayed locked for %1 s")
                          .arg(options.timeLimitMs / 1000);
            else if (!connection.isOpen() || !handle)
                failure = QStringLiteral("opening the database: ") + connection.error();
            else if (!copyLockedFile(handle, stage->fd(), clock, options, &lockHeld, &failure))
                failure = QStringLiteral("copying the file: ") + failure;
            else
                ok = true;
        }
        if (ok || !isNoRoom(t_writeErrno))
            break;
        if (direct) {
            noRoom = true;
            break;
        }
        // The working disk filled up meanwhile: the copy goes straight to the backup folder.
        qDebug() << "工作目录所在磁盘已满，备份改为直接写入备份目录：" << sourceFolder;
        direct = true;
    }
    if (options.lockHeldMs)
        *options.lockHeldMs = lockHeld;
    // From here on the database is free: the slow part.
    std::unique_ptr<Temporary> copied;
    const Temporary *finalCopy = stage.get();
    if (ok && !direct) {
        copied.reset(new Temporary(target, mode, &failure));
        if (!copied->isValid()) {
            ok = false;
        } else if (!copyOpenFile(stage->fd(), copied->fd(), clock, options, &failure)) {
            ok = false;
            if (isNoRoom(t_writeErrno))
                noRoom = true;
            else
                failure = QStringLiteral("writing the backup folder: ") + failure;
        }
        finalCopy = copied.get();
        // The staged copy beside the working file goes as soon as it has been read.
        stage.reset();
    }
    if (ok
        && !writeBackInSteps(
            finalCopy->fd(), 0, sizeOfOpenFile(finalCopy->fd()), clock, options, &failure))
        ok = false;
    if (ok && !syncWith(finalCopy->fd())) {
        ok = false;
        failure = QStringLiteral("flushing the copy to the disk: ")
            + QString::fromLocal8Bit(std::strerror(errno));
    }
    if (ok && stopped(clock, options, &failure))
        ok = false;
    if (ok) {
        const FileCheck result = checkWith(finalCopy->path(), key);
        if (result != FileCheck::Ok) {
            ok = false;
            failure = QStringLiteral("checking the copy: ") + checkText(result);
        }
    }
    if (ok && stopped(clock, options, &failure))
        ok = false;
    if (ok && !renameNoReplace(finalCopy->path(), target, &failure)) {
        ok = false;
        failure = QStringLiteral("naming the backup: ") + failure;
    }
    if (ok) {
        const_cast<Temporary *>(finalCopy)->named();
        syncFolderOf(target);
    } else {
        if (noRoom) {
            copied.reset();
            stage.reset();
            failure = noRoomText(targetFolder, freeRoom(targetFolder), needed);
        }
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
    std::atomic<bool> cancel { false };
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

void BackupJob::cancel()
{
    if (m_state)
        m_state->cancel = true;
}

bool BackupJob::start(const QString &source, const QString &target, const QString &key, Done done,
    const CheckFunction &check, int timeLimitMs)
{
    if (m_state || backupRunning() || backupsStopped())
        return false;
    m_state.reset(new State);
    State *state = m_state.get();
    state->finished = std::move(done);
    try {
        state->worker = std::thread([state, source, target, key, check, timeLimitMs] {
            BackupOptions options;
            options.check = check;
            options.timeLimitMs = timeLimitMs;
            options.cancel = &state->cancel;
            state->ok = backupFile(source, target, key, &state->error, options);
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

QString temporaryName(const QString &finalName, const QString &random)
{
    return QLatin1Char('.') + finalName + QLatin1Char('.') + random + QStringLiteral(".partial");
}

QStringList removeLeftovers(const QString &folder)
{
    QStringList removed;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return removed;
    const QString db = QRegularExpression::escape(databaseFileName());
    // The final names whose temporaries this program writes: a backup, a safety copy, the
    // working file; then the random part.
    const QRegularExpression ours(QStringLiteral("^\\.(%1|\\d{4}(_\\d{2}){4}_%1|\\d{4}(_\\d{2}){5}"
                                                 "_before_restore_%1)\\.[0-9a-f]{16}\\.partial$")
                                      .arg(db));
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!ours.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // Never through a link: only a file of its own is a temporary of ours.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        // Free means its writer is gone; held, another program writes it now. Removed while
        // held here, so no other start removes it meanwhile.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0)
            removed << name;
        ::close(fd);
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
    // One at a time with the backups: a backup under way ends first (within its time limit), and
    // one falling due while the working file is replaced does not start on a half-written file.
    bool expected = false;
    while (!g_running.compare_exchange_weak(expected, true)) {
        expected = false;
        QThread::msleep(50);
    }
    struct Running
    {
        ~Running() { g_running = false; }
    } running;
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
    // never lies under the name a later restore offers to undo this one. Both copies keep the
    // working file's mode: the database's key is in the file, the file is the user's alone.
    const mode_t mode = modeOf(current);
    {
        Temporary safetyTemporary(safetyCopy, mode, error);
        if (!safetyTemporary.isValid())
            return false;
        if (!copyWith(current, safetyTemporary.path())) {
            *error = QStringLiteral("the safety copy %1 could not be made").arg(safetyCopy);
            return false;
        }
        if (!renameNoReplace(safetyTemporary.path(), safetyCopy, error)) {
            *error = QStringLiteral("naming the safety copy: ") + *error;
            return false;
        }
        safetyTemporary.named();
    }
    syncFolderOf(safetyCopy);
    Temporary temporary(current, mode, error);
    if (!temporary.isValid())
        return false;
    if (!copyWith(chosen, temporary.path())) {
        *error = QStringLiteral("the chosen file could not be copied");
        return false;
    }
    const FileCheck check = checkFile(temporary.path(), key);
    if (check != FileCheck::Ok) {
        *error = checkText(check);
        return false;
    }
    if (!renameWith(temporary.path(), current)) {
        *error = QStringLiteral("the working file could not be replaced");
        return false;
    }
    temporary.named();
    syncFolderOf(current);
    return true;
}

} // namespace DatabaseBackup
