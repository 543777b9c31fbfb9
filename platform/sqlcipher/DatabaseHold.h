#pragma once

#include <functional>

// While a backup of this process holds the database's read lock, a writer of this process would
// wait out the driver's busy timeout and fail, and a writer waiting for the file keeps new
// readers out meanwhile. So the backup announces its hold here: writers wait for its end before
// they take a lock of their own, and a writer already waiting for the file keeps waiting until the
// hold ends instead of giving up.
namespace DatabaseHold {

// Whether a backup of this process holds the database's read lock now.
bool held();

// Blocks the calling thread until no hold is announced. Returns at once when none is.
void waitUntilFree();

// Runs `released` (on the thread that ends a hold) each time a hold ends; for a thread that keeps
// writes aside while the file is held. Replaces the previous one; an empty function removes it.
void setReleased(std::function<void()> released);

// Announces a hold for the life of the object. Only a reader that already holds the file's read
// lock may announce one: a writer that waits for it then never waits for a lock the announcer
// still has to take.
class Announce
{
public:
    Announce();
    ~Announce();
    Announce(const Announce &) = delete;
    Announce &operator=(const Announce &) = delete;
    // Ends the hold before the object goes (idempotent).
    void end();

private:
    bool m_active = true;
};

// The driver's busy handler: while a hold is announced a waiting statement keeps waiting (its own
// time-out starts again after the hold); otherwise it gives up after five seconds, as SQLite's
// busy_timeout would. A thread waits for one statement at a time, so the wait's start is the
// thread's own.
constexpr int BusyTimeoutMs = 5000;
int busyHandler(void *unused, int count);

} // namespace DatabaseHold
