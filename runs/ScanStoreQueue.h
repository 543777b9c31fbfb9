#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>

// The store path of an online run's scans while the database may refuse writes (a full disk, a
// read-only file, a file another process holds locked).
//
// Scans that could not be stored wait here in arrival order, at most `capacity` of them; while the
// database fails, new scans join behind the older ones and the whole queue is offered to the
// store again, oldest first, at most once per retry period. A store attempt on a locked file waits
// out the driver's busy timeout, so trying again with every scan would freeze the window. When
// the queue is full the oldest scan goes and is counted. The stored scans of a run thus stay a
// prefix of its scans in time order, whatever the outage.
class ScanStoreQueue
{
public:
    struct Scan
    {
        QDateTime time;
        // The raw texts of each project, in project order.
        QList<QStringList> projects;
        // Rows stored before without a late unit's readings: written again whole under the same
        // time (a project with no row yet gets it).
        bool fill = false;
    };

    // Stores `scans` in one transaction, all of them or none; true when they are committed.
    using StoreFunction = std::function<bool(const QList<Scan> &scans)>;
    // Steady milliseconds.
    using Clock = std::function<qint64()>;

    // What one call changed, for the window's status line, log and audit.
    struct Report
    {
        bool stored = false; // the offered scans (and any queued before) are in the database
        bool outageStarted = false; // the first refusal after a time without one
        bool drained = false; // the queue of an outage has just been stored
        int drainedCount = 0; // scans among what was stored
        int drainedFills = 0; // late readings filled into scans stored before
        int droppedNow = 0; // oldest scans that left a full queue
        // Of the outage that started or drained: its first scan not stored, and its first late
        // reading's slot (a slot whose scan was stored before). A fill is no scan: an outage that
        // begins with one has no first scan until a scan is refused, and may have none at all.
        QDateTime outageStart;
        QDateTime outageFirstFill;
    };

    static constexpr qint64 DefaultRetryMs = 30000;

    ScanStoreQueue(StoreFunction store, Clock clock, int capacity, qint64 retryMs = DefaultRetryMs);

    // One hour of scans at `intervalSeconds`.
    static int capacityForInterval(int intervalSeconds);

    // A new scan: stored at once while the database takes writes; otherwise queued, and the
    // queue is tried again when a retry is due.
    Report add(const Scan &scan);
    // Tries the queue now when a retry is due (for a timer while no scans arrive).
    Report retryIfDue();
    // Tries the queue now, due or not (at the end of a run).
    Report retryNow();
    // Forgets the queued scans (a run the user chose not to keep).
    void clear();

    bool failing() const { return !m_queue.isEmpty(); }
    // Entries waiting: scans and late readings' fills alike.
    int pending() const { return m_queue.size(); }
    // The fills among them: a fill is no scan of its own.
    int pendingFills() const { return m_pendingFills; }
    // The first waiting scan, fills aside (none while only fills wait).
    QDateTime firstPendingTime() const;
    // The last waiting scan, fills aside.
    QDateTime lastPendingTime() const;
    QDateTime lastStoredTime() const { return m_lastStored; }
    int droppedTotal() const { return m_dropped; }
    int droppedFills() const { return m_droppedFills; }
    // The first and the last scan dropped, fills aside.
    QDateTime firstDroppedTime() const { return m_firstDropped; }
    QDateTime lastDroppedTime() const { return m_lastDropped; }
    // As in Report, of the outage under way.
    QDateTime outageStart() const { return m_outageStart; }
    QDateTime outageFirstFill() const { return m_outageFirstFill; }
    int capacity() const { return m_capacity; }
    void setRetryMs(qint64 ms) { m_retryMs = qMax<qint64>(0, ms); }

private:
    Report tryQueue();
    void noteStored(const QDateTime &time);
    void noteRefused(const Scan &scan);
    void endOutage();

    StoreFunction m_store;
    Clock m_clock;
    int m_capacity;
    qint64 m_retryMs;
    QList<Scan> m_queue;
    int m_pendingFills = 0;
    qint64 m_nextRetry = 0;
    QDateTime m_lastStored;
    int m_dropped = 0;
    int m_droppedFills = 0;
    QDateTime m_firstDropped;
    QDateTime m_lastDropped;
    QDateTime m_outageStart;
    QDateTime m_outageFirstFill;
};

// A copy of a queue's state, taken on the thread that owns the queue, for another thread to show.
class ScanStoreState
{
public:
    ScanStoreState() = default;
    explicit ScanStoreState(const ScanStoreQueue &queue)
        : m_failing(queue.failing())
        , m_pending(queue.pending())
        , m_pendingFills(queue.pendingFills())
        , m_firstPending(queue.firstPendingTime())
        , m_lastStored(queue.lastStoredTime())
        , m_dropped(queue.droppedTotal())
        , m_droppedFills(queue.droppedFills())
        , m_firstDropped(queue.firstDroppedTime())
        , m_outageStart(queue.outageStart())
        , m_capacity(queue.capacity())
    {
    }

    bool failing() const { return m_failing; }
    int pending() const { return m_pending; }
    int pendingFills() const { return m_pendingFills; }
    QDateTime firstPendingTime() const { return m_firstPending; }
    QDateTime lastStoredTime() const { return m_lastStored; }
    int droppedTotal() const { return m_dropped; }
    int droppedFills() const { return m_droppedFills; }
    QDateTime firstDroppedTime() const { return m_firstDropped; }
    QDateTime outageStart() const { return m_outageStart; }
    int capacity() const { return m_capacity; }

private:
    bool m_failing = false;
    int m_pending = 0;
    int m_pendingFills = 0;
    QDateTime m_firstPending;
    QDateTime m_lastStored;
    int m_dropped = 0;
    int m_droppedFills = 0;
    QDateTime m_firstDropped;
    QDateTime m_outageStart;
    int m_capacity = 0;
};
