#pragma once

#include <QSqlDatabase>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "ToolConnection.h"

// The thread that stores an online run's scans on a database connection of its own, so that a
// commit (or a locked file's busy wait) takes no time from the window. Jobs run one after another
// in the order they were handed over; the Tool functions they call run on the thread's connection.
// At most `capacity` jobs wait: a thread that far behind makes the next hand-over wait for room.
class ScanStoreWorker
{
public:
    ScanStoreWorker(const ToolConnection::Settings &settings, std::size_t capacity);
    // Runs what was handed over, then ends the thread and closes its connection.
    ~ScanStoreWorker();

    ScanStoreWorker(const ScanStoreWorker &) = delete;
    ScanStoreWorker &operator=(const ScanStoreWorker &) = delete;

    // Hands `job` over and returns; without a thread (it could not start, or has ended) the job
    // runs at once on the caller's thread and connection.
    void post(std::function<void()> job);
    // Waits until every job handed over so far has run.
    void wait();
    // Runs what was handed over and ends the thread.
    void stop();
    bool running() const { return m_thread.joinable(); }

    // For a job: whether the connection its Tool functions use is open. On the worker's thread a
    // connection that could not be opened is tried again first; a job run on the caller's thread
    // uses the caller's connection.
    bool connected();
    // For a job: that connection (tests set per-connection limits on it).
    QSqlDatabase database() const;

private:
    void loop();
    bool onWorkerThread() const;

    const ToolConnection::Settings m_settings;
    const std::size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::condition_variable m_room;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    // The worker thread's own: only its jobs touch it.
    std::unique_ptr<ToolConnection> m_connection;
    std::thread m_thread;
};
