#include "DatabaseHold.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace DatabaseHold {

namespace {

std::mutex g_mutex;
std::condition_variable g_free;
int g_holds = 0;

long long steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

bool held()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_holds > 0;
}

Announce::Announce()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_holds;
}

Announce::~Announce()
{
    end();
}

void Announce::end()
{
    if (!m_active)
        return;
    m_active = false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        --g_holds;
    }
    g_free.notify_all();
}

int busyHandler(void *, int count)
{
    thread_local long long startedMs = 0;
    const long long now = steadyMs();
    if (count == 0)
        startedMs = now;
    {
        std::unique_lock<std::mutex> lock(g_mutex);
        if (g_holds > 0) {
            // The hold ends by itself (the backup's copy needs nobody else): wait for it, then
            // the statement gets its whole time-out against any other holder.
            g_free.wait(lock, [] { return g_holds == 0; });
            startedMs = steadyMs();
            return 1;
        }
    }
    if (now - startedMs >= BusyTimeoutMs)
        return 0;
    // SQLite's own steps: short at first, then 100 ms.
    static const int delays[] = { 1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100 };
    const int step = count < int(sizeof delays / sizeof delays[0]) ? delays[count] : 100;
    const long long left = BusyTimeoutMs - (now - startedMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(step < left ? step : left));
    return 1;
}

} // namespace DatabaseHold
