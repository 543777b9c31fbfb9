#include "ScanStoreWorker.h"

#include <system_error>
#include <utility>

namespace {

// The worker whose loop runs on the calling thread, if any.
thread_local const ScanStoreWorker *t_worker = nullptr;

} // namespace

ScanStoreWorker::ScanStoreWorker(const ToolConnection::Settings &settings, std::size_t capacity)
    : m_settings(settings)
    , m_capacity(capacity > 0 ? capacity : 1)
{
    try {
        m_thread = std::thread([this]() { loop(); });
    } catch (const std::system_error &) {
        // No thread: the jobs run on the caller's thread, as before there was one.
    }
}

ScanStoreWorker::~ScanStoreWorker()
{
    stop();
}

void ScanStoreWorker::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ScanStoreWorker::post(std::function<void()> job)
{
    if (!running()) {
        job();
        return;
    }
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_room.wait(lock, [this]() { return m_jobs.size() < m_capacity; });
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void ScanStoreWorker::wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this]() { return m_jobs.empty() && !m_busy; });
}

bool ScanStoreWorker::onWorkerThread() const
{
    return t_worker == this;
}

bool ScanStoreWorker::connected()
{
    if (!onWorkerThread())
        return true;
    // A connection that never opened (a file held locked past the busy timeout) is opened again
    // when the next store is tried: the queue's retry period paces it. A connection that opened
    // stays as it is.
    if (!m_connection || !m_connection->isOpen()) {
        m_connection.reset();
        m_connection = std::make_unique<ToolConnection>(m_settings);
    }
    return m_connection->isOpen();
}

QSqlDatabase ScanStoreWorker::database() const
{
    if (!onWorkerThread())
        return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    return m_connection ? QSqlDatabase::database(m_connection->name(), false) : QSqlDatabase();
}

void ScanStoreWorker::loop()
{
    t_worker = this;
    m_connection = std::make_unique<ToolConnection>(m_settings);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this]() { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty())
            break; // stopping, and nothing is left to run
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        m_room.notify_one();
        job();
        job = nullptr;
        lock.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
    lock.unlock();
    m_connection.reset();
    t_worker = nullptr;
}
