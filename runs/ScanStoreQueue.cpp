/*
 * Hands each scan to a store function and, while storing fails, keeps scans in a bounded queue
 * that is retried as a whole. The first refused scan starts an outage; later scans join the queue
 * without a store attempt of their own. The queue is retried once the clock reaches m_nextRetry,
 * or at once through retryNow. Past capacity the oldest scan is dropped and counted, and a
 * successful retry stores the whole queue, reports it and ends the outage.
 */
#include "ScanStoreQueue.h"

#include <utility>

ScanStoreQueue::ScanStoreQueue(StoreFunction store, Clock clock, int capacity, qint64 retryMs)
    : m_store(std::move(store))
    , m_clock(std::move(clock))
    , m_capacity(qMax(1, capacity))
    , m_retryMs(qMax<qint64>(0, retryMs))
{
}

int ScanStoreQueue::capacityForInterval(int intervalSeconds)
{
    // An hour of scans: a 5 s interval gives 720. Intervals below 1 count as 1, and intervals over
    // 3600 give 0, which the constructor raises to 1.
    return 3600 / qMax(1, intervalSeconds);
}

QDateTime ScanStoreQueue::firstPendingTime() const
{
    for (const Scan &scan : m_queue) {
        if (!scan.fill)
            return scan.time;
    }
    return QDateTime();
}

QDateTime ScanStoreQueue::lastPendingTime() const
{
    for (auto scan = m_queue.crbegin(); scan != m_queue.crend(); ++scan) {
        if (!scan->fill)
            return scan->time;
    }
    return QDateTime();
}

void ScanStoreQueue::noteRefused(const Scan &scan)
{
    QDateTime &first = scan.fill ? m_outageFirstFill : m_outageStart;
    if (!first.isValid())
        first = scan.time;
}

void ScanStoreQueue::endOutage()
{
    // Drop counters and m_lastStored survive this reset, so they cover the whole run.
    m_queue.clear();
    m_pendingFills = 0;
    m_outageStart = QDateTime();
    m_outageFirstFill = QDateTime();
}

ScanStoreQueue::Report ScanStoreQueue::add(const Scan &scan)
{
    Report report;
    if (m_queue.isEmpty()) {
        if (m_store({ scan })) {
            noteStored(scan.time);
            report.stored = true;
            return report;
        }
        m_queue.append(scan);
        m_pendingFills = scan.fill ? 1 : 0;
        noteRefused(scan);
        m_nextRetry = m_clock() + m_retryMs;
        report.outageStarted = true;
        report.outageStart = m_outageStart;
        report.outageFirstFill = m_outageFirstFill;
        return report;
    }
    // During an outage a scan is not offered alone; it is queued behind the earlier ones.
    m_queue.append(scan);
    noteRefused(scan);
    if (scan.fill)
        ++m_pendingFills;
    if (m_queue.size() > m_capacity) {
        // The oldest scan goes: the stored rows stay a prefix only up to the first loss, but the
        // newest hour of the run survives a long outage.
        if (!m_queue.first().fill) {
            if (!m_firstDropped.isValid())
                m_firstDropped = m_queue.first().time;
            m_lastDropped = m_queue.first().time;
        }
        if (m_queue.first().fill) {
            --m_pendingFills;
            ++m_droppedFills;
        }
        m_queue.removeFirst();
        ++m_dropped;
        report.droppedNow = 1;
    }
    // droppedNow stays this call's own; the other fields come from the retry and stay empty when
    // no retry is due or the retry fails.
    const Report retried = retryIfDue();
    report.stored = retried.stored;
    report.drained = retried.drained;
    report.drainedCount = retried.drainedCount;
    report.drainedFills = retried.drainedFills;
    report.outageStart = retried.outageStart;
    report.outageFirstFill = retried.outageFirstFill;
    return report;
}

ScanStoreQueue::Report ScanStoreQueue::retryIfDue()
{
    if (m_queue.isEmpty() || m_clock() < m_nextRetry)
        return {};
    return tryQueue();
}

ScanStoreQueue::Report ScanStoreQueue::retryNow()
{
    if (m_queue.isEmpty())
        return {};
    return tryQueue();
}

ScanStoreQueue::Report ScanStoreQueue::tryQueue()
{
    Report report;
    // On refusal, only the next retry time changes.
    if (!m_store(m_queue)) {
        m_nextRetry = m_clock() + m_retryMs;
        return report;
    }
    // A late reading's row is older than the scans stored after it.
    for (const Scan &scan : qAsConst(m_queue))
        noteStored(scan.time);
    report.stored = true;
    report.drained = true;
    // These counts are taken before endOutage clears them: 10 queued scans with 3 fills report 3
    // fills and 7 others.
    report.drainedFills = m_pendingFills;
    report.drainedCount = m_queue.size() - m_pendingFills;
    report.outageStart = m_outageStart;
    report.outageFirstFill = m_outageFirstFill;
    endOutage();
    return report;
}

void ScanStoreQueue::noteStored(const QDateTime &time)
{
    if (!m_lastStored.isValid() || time > m_lastStored)
        m_lastStored = time;
}

void ScanStoreQueue::clear()
{
    endOutage();
}
