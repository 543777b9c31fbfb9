#pragma once

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

// What every write of the program does while a backup holds the database.
//
// A backup copies the database file under one read lock (DatabaseBackup). While it holds that
// lock nothing can be committed, and a writer that met it would keep the file's pending lock while
// it waits, and with it every reader out. So the backup takes its lock only when no write of the
// program is under way: neither a statement nor a group between its start and its commit or undo
// (a Write). It then holds the database until it has released the lock, and the writes that begin
// meanwhile keep these rules:
//
// 1. The window keeps its audit rows and settings aside, in order and with their time, and writes
//    them once the hold has ended, before any other write of its own and never into a group:
//    keepOrWrite, writeKept.
// 2. Any other write of the window waits for the hold's end behind the busy box
// "正在备份数据库，请稍候…"
//    with its event loop running, the window painted; and only outside a group. Inside a group
//    nothing waits: the hold does not begin while a group is open, so neither the group's
//    statements nor its commit meet the lock, and no event loop runs inside a transaction:
//    waitBehindBusyBox.
// 3. Any other thread blocks until the hold has ended: block.
//
// Write applies 2 or 3, whichever holds for the calling thread; the window is the GUI thread on
// the default connection. Statements of connections that keep none of these (another program's)
// wait the lock out in the driver's busy handler (DatabaseHold).
namespace BackupHold {

// Whether a hold is on: a backup holds the database or is about to take its lock.
bool held();

// One write of the program, for the life of the object: made before the write takes any lock.
// The outermost on a thread waits as rule 2 or 3 says, and on the window's thread writes what
// rule 1 kept first, so the order of the window's rows stays; one inside a write of the same
// thread (a statement of a group) passes at once.
class Write
{
public:
    Write();
    ~Write();
    Write(const Write &) = delete;
    Write &operator=(const Write &) = delete;

private:
    friend bool keepOrWrite(const QString &sql, const QVariantList &values);
    enum class Keep { No, IfHeld };
    explicit Write(Keep keep, const QString &sql = QString(), const QVariantList &values = {});
    bool m_entered = false;
    bool m_kept = false;
};

// Rule 1: an audit row or a setting of the window, kept while a hold is on (outside a group),
// otherwise written now. True when kept or written.
bool keepOrWrite(const QString &sql, const QVariantList &values);
// Writes what rule 1 kept, in order, on the window's thread; nothing while a hold is on or a
// transaction is open on the window's connection, nor while that connection is closed (a restore
// replaces the file): they wait for the next chance. Runs by itself after each hold; every way out
// of the program calls it.
void writeKept();
// How many rows are kept.
int keptCount();
// Told, on the window's thread, how many kept rows the database refused (each is logged with its
// values); the window shows it on its status line. An empty function removes it.
void setKeptWriteFailed(std::function<void(int count)> failed);

// Rule 2: on the window's thread outside a group, returns once no hold is on, the event loop
// running behind the busy box meanwhile. Returns at once when none is, or inside a group.
void waitBehindBusyBox();
// Rule 3: blocks the calling thread until no hold is on.
void block();

// The backup's side of a hold.
class Hold
{
public:
    Hold();
    ~Hold();
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;

    // Waits until no write of the program is under way, then holds the database (writes that
    // begin wait or are kept) until end(). False, and nothing held, when `stop` said so first (it
    // is asked every few milliseconds) or when the calling thread is inside a write itself.
    bool begin(const std::function<bool()> &stop = {});
    // The backup has taken its read lock: the driver's busy handler waits it out.
    void locked();
    // Ends the hold (idempotent); the window's event loop then writes what was kept.
    void end();

    // A hold begun and locked at once, as a backup's copy is: for what stands in for a backup.
    static std::shared_ptr<Hold> now();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace BackupHold
