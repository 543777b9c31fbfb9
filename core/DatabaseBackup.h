#pragma once

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

#include <QStringList>

// The automatic and manual database backups share these rules.
namespace DatabaseBackup {

// The database file of the working folder that a backup copies.
QString databaseFileName(); // "RM-740KD.db3"

// "yyyy_MM_dd_hh_mm_RM-740KD.db3" for the time of the copy.
QString fileName(const QDateTime &time);

// The backup file in `folder`, joined with Qt's path rules.
QString targetPath(const QString &folder, const QDateTime &time);

// Whether `folder` names an existing directory; the empty text names none.
bool folderExists(const QString &folder);

// A backup is due `cycleDays` after the last one, to the second. Without a valid time of the last
// backup (an empty or malformed setting) one is due at once.
bool isDue(const QDateTime &lastBackup, int cycleDays, const QDateTime &now);

// The AppName value that marks a file as this system's database.
QString appName(); // "RM-740KD"

// What checking a database file found.
enum class FileCheck {
    Ok, // opens with the key, holds AppName "RM-740KD" and passes the integrity check
    Unreadable, // does not open with the key, or its AppName row cannot be read or is missing
    OtherApplication, // opens, but its AppName is another value
    Damaged, // ours, but the integrity check fails
    Cancelled, // the check was cancelled before it had read the whole file
};

// Opens `file` on a connection of its own (never the default one) with `key` and checks it. Safe
// on any thread; the connection is gone when it returns.
FileCheck checkFile(const QString &file, const QString &key);
// The same, stopped within a moment once `cancelled` says so (asked from the checking thread every
// few thousand steps of the integrity check): Cancelled.
FileCheck checkFile(
    const QString &file, const QString &key, const std::function<bool()> &cancelled);

// How a finished copy is checked before it takes a backup's name (a seam: tests make it fail).
using CheckFunction = std::function<FileCheck(const QString &file, const QString &key)>;

// How long a backup may take before it gives up (it is tried again at the next due time).
constexpr int DefaultTimeLimitMs = 10 * 60 * 1000;

// How a finished copy reaches the disk (a seam: tests make it slow or fail); by default fsync(2)
// of the open file. False is an error (errno says why).
using SyncFunction = std::function<bool(int fd)>;

// What a backup may be given beyond its files.
struct BackupOptions
{
    CheckFunction check; // by default checkFile
    SyncFunction sync; // by default fsync(2)
    int timeLimitMs = DefaultTimeLimitMs;
    // Set from any thread: the backup stops at its next step and leaves no file behind.
    const std::atomic<bool> *cancel = nullptr;
    // Out: how long the database's read lock was held, in milliseconds.
    qint64 *lockHeldMs = nullptr;
};

// A consistent copy of the database file `source`, written to `target` (which must not exist yet:
// a backup never overwrites). The copy is taken through a connection of its own that holds one
// read lock while the bytes are copied to a hidden temporary on the working folder's own disk
// (the backup folder itself when it is on that disk), so the copy is the database at one moment;
// writers of this process wait for that lock's end (BackupHold) rather than fail. Only then,
// without the lock, the copy is written into the backup folder (a slow USB disk or network share
// holds nobody up), flushed, opened and checked there (key, AppName, integrity) and renamed to
// `target`, so a copy that fails, does not check, is cancelled or is killed never leaves a file
// under a backup's name. Every temporary carries a random part and is held under an advisory
// lock while it is written (removeLeftovers leaves it alone meanwhile); the backup keeps the
// working file's mode. When the working folder's disk has no room for a whole copy, the copy
// under the lock goes straight into the backup folder instead. A copy not done after the time
// limit gives up; a cancel stops the copy, its flush and its check within about a second. `error`
// names the step that failed. One backup at a time. Blocks; safe on any thread (a worker's, so the
// window goes on).
bool backupFile(const QString &source, const QString &target, const QString &key, QString *error,
    const BackupOptions &options);
bool backupFile(const QString &source, const QString &target, const QString &key,
    QString *error = nullptr, const CheckFunction &check = CheckFunction(),
    int timeLimitMs = DefaultTimeLimitMs);

// backupFile of the database open on the default connection, on a worker while the calling
// thread goes on handling its events. Call on the thread that opened the database.
bool backupOpenDatabase(const QString &target, const QString &key, QString *error = nullptr,
    const CheckFunction &check = CheckFunction());

// A backup on a worker of its own while the calling thread's event loop goes on; `done` runs on
// the calling thread when it has ended. The object waits for its worker when it goes.
class BackupJob
{
public:
    using Done = std::function<void(bool ok, const QString &error)>;
    BackupJob();
    ~BackupJob();
    BackupJob(const BackupJob &) = delete;
    BackupJob &operator=(const BackupJob &) = delete;

    // False (and `done` never runs) when a backup is under way already or backups are stopped.
    bool start(const QString &source, const QString &target, const QString &key, Done done,
        const CheckFunction &check = CheckFunction(), int timeLimitMs = DefaultTimeLimitMs);
    bool isRunning() const;
    // Has a running backup stop at its next step (it ends as failed, leaving no file); `done`
    // still runs.
    void cancel();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The hidden temporary every backup and restore writes before it names the file:
// ".<final name>.<16 hex digits>.partial" beside the final file.
QString temporaryName(const QString &finalName, const QString &random);

// Files an earlier backup or restore of this program left when it was killed, in `folder`: hidden
// temporaries of this program's own form (a random part, a backup's, a safety copy's or the
// working file's name) whose advisory lock is free, so their writer is gone. A temporary another
// program still writes (in a backup folder two installations share, or a second program), any
// name without the random part and every other file stays. Returns the names removed.
QStringList removeLeftovers(const QString &folder);

// Whether a backup is under way (a second one is refused meanwhile).
bool backupRunning();
// The program ends or the working file is replaced: every backup under way stops at its next
// step, as its own cancel would, and none begins from now on (backupFile and BackupJob::start
// refuse at once, backupFile with stoppedText) until allowBackups.
void stopBackups();
// Backups may begin again (a restore that left the working file as it was).
void allowBackups();
bool backupsStopped();
// The error of a backup refused because backups are stopped.
QString stoppedText();

// The error of a backup that found no room for its copy on the disk of `folder`: names the
// folder, the disk's mount point, the room that was free there and the room needed.
QString noRoomText(const QString &folder, qint64 free, qint64 needed);
struct NoRoom
{
    QString folder;
    QString disk; // the mount point
    QString freeMegabytes;
    QString neededMegabytes;
};
// Whether `error` is a noRoomText; its parts in `noRoom`.
bool parseNoRoom(const QString &error, NoRoom *noRoom);
// The error of a backup refused because another one was under way.
QString underWayText();

// Replaces the working database file `current` with a copy of `chosen`: `current` is first kept
// as `safetyCopy` (a name that must be free: an existing file is never touched; the copy is made
// under a hidden temporary name and takes that name only when whole), then `chosen` is
// copied to a temporary file beside `current`; both keep the working file's mode, that copy is
// checked with `key`, and it is renamed over `current` in one step. On any failure the temporary
// file is removed and `current` is as it was. A missing `chosen` is refused before anything is
// copied. Restoring `current` onto itself is refused. The database must be closed meanwhile. `copy`
// copies one file to another (a seam: tests make it fail); by default copyFile. `rename` moves the
// checked copy over `current` (a seam as well); by default rename(2), which replaces the target in
// one step.
using CopyFunction = std::function<bool(const QString &from, const QString &to)>;
using RenameFunction = std::function<bool(const QString &from, const QString &to)>;
// A plain copy that has reached the disk when it returns true: every read, write, the flush and
// the fsync are checked.
bool copyFile(const QString &from, const QString &to);
bool replaceDatabase(const QString &chosen, const QString &current, const QString &safetyCopy,
    const QString &key, QString *error = nullptr, const CopyFunction &copy = CopyFunction(),
    const RenameFunction &rename = RenameFunction());

} // namespace DatabaseBackup
