#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// The acquisition of an online run, apart from the window and the instruments so that its schedule
// and its recovery can be checked on a fake clock: wait for the planned start, switch the devices'
// logging on, take one scan of every device per interval on a fixed grid, recover from link
// failures, and end.
//
// Schedule: slot k carries RunStart + k*I and is due at the steady grid point anchor + k*I, both
// anchored at the same moment. A scan is never stamped before it was asked for: a request takes
// the first slot whose due time is at or after the moment it is sent, less a tolerance of a tenth
// of I for timer jitter. Slots that passed unmeasured (a slow scan, a recovery, a wait for the
// user) stay empty and count towards the planned number of scans; each such gap writes one log
// line.
//
// A reading that has not succeeded within readingLimitMs() of its request counts as failed,
// whatever retries the driver has left, and starts the recovery; the automatic reopen's scan
// stays within that same limit, so a unit that stops answering is reported within it. Stop ends
// any driver wait of the run at once (see ScanPort::setGiveUp).
class AcquisitionLoop
{
    Q_DECLARE_TR_FUNCTIONS(AcquisitionLoop)

public:
    // Steady milliseconds for the schedule, wall time for the stamps.
    class Clock
    {
    public:
        virtual ~Clock() = default;
        virtual qint64 steadyMs() = 0;
        virtual QDateTime now() = 0;
    };

    class Sleeper
    {
    public:
        virtual ~Sleeper() = default;
        virtual void sleepMs(int ms) = 0;
        // Returns when the steady clock reaches `deadline` (not before) or soon after `stop` is
        // set.
        virtual void sleepUntil(qint64 deadline, const std::atomic<bool> &stop) = 0;
    };

    // The run's devices, in run order.
    class ScanPort
    {
    public:
        virtual ~ScanPort() = default;
        virtual int deviceCount() const = 0;
        // Channels configured on the device: a reply of another length fails the scan.
        virtual int channelCount(int device) const = 0;
        virtual bool request(int device) = 0;
        virtual bool receive(int device, QStringList &values) = 0;
        virtual bool isOpen(int device) = 0;
        virtual bool open(int device) = 0;
        virtual void close(int device) = 0;
        // Sends the device its channels again (after the user has switched it off and on).
        virtual bool configure(int device) = 0;
        virtual void setLogging(int device, bool on) = 0;
        // Every wait of the calls above ends as a failure as soon as `check` holds (the run
        // stopped, a reading overdue). Ports whose calls do not wait may ignore it.
        virtual void setGiveUp(std::function<bool()> check) { Q_UNUSED(check) }
    };

    enum class Caption { Stop, Continue, End };

    // Everything the loop reports, in the order it happens.
    class RunSink
    {
    public:
        virtual ~RunSink() = default;
        virtual void started(const QDateTime &runStart) = 0;
        virtual void scan(const QDateTime &time, const QStringList &readings) = 0;
        virtual void message(const QString &title, const QString &text) = 0;
        virtual void audit(const QString &text) = 0;
        virtual void caption(Caption caption) = 0;
        virtual void status(const QString &text) = 0;
        // The recovery of a failed scan needs the user: `device` (from 0) failed, and nothing
        // has been measured since `firstMissing`.
        virtual void linkLost(int device, const QDateTime &firstMissing)
        {
            Q_UNUSED(device)
            Q_UNUSED(firstMissing)
        }
    };

    struct Settings
    {
        QDateTime plannedStart;
        QDateTime plannedEnd;
        int intervalSeconds = 1;
        bool saveStart = true;
        QString noticeTitle;
        QString warningTitle;
    };

    AcquisitionLoop(Clock &clock, Sleeper &sleeper, ScanPort &port, RunSink &sink,
        std::atomic<bool> &stopFlag, std::atomic<bool> &waitFlag);

    void run(const Settings &settings);

    // Scans to take for a span of S seconds at I: S/I + 1, one more when S is not a multiple of I,
    // so the last scan falls at or after the planned end; no limit for S <= 0.
    static int scanCount(qint64 spanSeconds, int intervalSeconds);

    // The time a reading has from its request: max(60 s, three intervals).
    static qint64 readingLimitMs(int intervalSeconds);
    // The part of that limit kept for the automatic reopen's scan.
    static constexpr qint64 ReopenReserveMs = 10000;
    // How long the ending (logging off, closing) may wait for silent devices.
    static constexpr qint64 EndingLimitMs = 5000;
    // The jitter a request may come late and still take its slot: a tenth of the interval.
    static qint64 toleranceMs(int intervalSeconds);
    // The first slot from `from` on that a request sent at steady time `requestMs` may take:
    // its due time anchor + k*I is at or after the request, less the tolerance.
    static int slotForRequest(qint64 requestMs, qint64 anchorMs, int intervalSeconds, int from);

    // One scan of every device: every device is asked before any reply is read. The reading
    // fails once the steady clock reaches `deadline` (no limit when negative).
    bool GetScanData(QStringList &readings, QString &error, qint64 deadline = -1);
    // Recovery after a failed scan; returns with a scan in `readings`, or when stopped. The
    // automatic reopen's scan keeps `deadline`, the failed reading's limit.
    void Reconnect(QStringList &readings, qint64 deadline);

private:
    void closeOpenDevices();
    bool reopenDevices();
    // Called by the drivers' waits: true when the run stopped (while stopping ends waits) or the
    // current wait limit has passed. Names the device a reading waits for once it is late.
    bool driverShouldGiveUp();
    // Leaves slots `from` to `to` (included) empty and says so in the log.
    void logSkippedSlots(int from, int to);
    QDateTime slotTime(int slot) const;

    QDateTime m_runStart;
    qint64 m_anchor = 0;
    // The steady time the last scan's first request was sent.
    qint64 m_requestMs = 0;
    // Driver waits end at this steady time (none when negative) and, while set, when stopped.
    qint64 m_waitLimit = -1;
    bool m_stopEndsWaits = false;
    // The device whose request or reply the scan waits for (-1: none) and whether the status
    // line names it.
    int m_waitingDevice = -1;
    bool m_lateShown = false;
    int m_failedDevice = -1;
    int m_currentSlot = 0;

    Clock &m_clock;
    Sleeper &m_sleeper;
    ScanPort &m_port;
    RunSink &m_sink;
    std::atomic<bool> &m_stop;
    std::atomic<bool> &m_wait;
    Settings m_settings;
};

// The real clock and sleeper of a run.
//
// sleepUntil sleeps to the grid point itself: a wait polled in short sleeps comes out up to a
// poll after the point, and each of its wake-ups is one more chance for the thread to be
// scheduled late. While the point is further than StopLookMs away it sleeps in slices of that
// length and looks at the stop flag between them.
class SystemRunClock : public AcquisitionLoop::Clock, public AcquisitionLoop::Sleeper
{
public:
    static constexpr qint64 StopLookMs = 50;

    SystemRunClock();
    qint64 steadyMs() override;
    QDateTime now() override;
    void sleepMs(int ms) override;
    void sleepUntil(qint64 deadline, const std::atomic<bool> &stop) override;

    // The wait of sleepUntil on any monotonic clock in nanoseconds: `sleepUntilNs` sleeps until a
    // time of `nowNs` (it may wake early). Returns at `dueNs` or later, or once `stop` is set.
    static void waitUntil(qint64 dueNs, const std::atomic<bool> &stop,
        const std::function<qint64()> &nowNs, const std::function<void(qint64)> &sleepUntilNs);

private:
    qint64 m_originNs;
};
