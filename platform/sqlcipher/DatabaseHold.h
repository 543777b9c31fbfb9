#pragma once

// The driver's part of a backup's hold. The rules every write of the program keeps while a
// backup holds the database are BackupHold's (core); none of the program's own writes reaches the
// backup's read lock. What is left for the driver: a statement of a connection that does not
// keep those rules (another program's, a tool's raw one) that meets the lock waits it out instead
// of giving up after its time-out.
namespace DatabaseHold {

// Whether a backup of this process holds the database's read lock now.
bool held();

// Announces the read lock for the life of the object. Only a reader that already holds the lock
// may announce it: a statement that waits for it then never waits for a lock the announcer still
// has to take.
class Announce
{
public:
    Announce();
    ~Announce();
    Announce(const Announce &) = delete;
    Announce &operator=(const Announce &) = delete;
    // Ends the announcement before the object goes (idempotent).
    void end();

private:
    bool m_active = true;
};

// The driver's busy handler: while the lock is announced a waiting statement keeps waiting (its
// own time-out starts again after the hold); otherwise it gives up after five seconds, as SQLite's
// busy_timeout would. A thread waits for one statement at a time, so the wait's start is the
// thread's own.
constexpr int BusyTimeoutMs = 5000;
int busyHandler(void *unused, int count);

} // namespace DatabaseHold
