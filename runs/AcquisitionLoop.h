#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>

// The acquisition of an online run, apart from the window and the instruments so that its schedule
// and its recovery can be checked on a fake clock: wait for the planned start, switch the devices'
// logging on, take one scan of every device per interval on a fixed grid, recover from link
// failures, and end.
//
// Schedule: scan k carries RunStart + k*I and is due at the steady grid point anchor + k*I, both
// anchored at the same moment. A slow scan is followed back to back until the loop is on the grid
// again; no scan is skipped for slowness. An automatic reopen keeps the grid. After a wait for the
// user k advances by the whole intervals the recovery took, and the stamps follow k.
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
        // Returns when the steady clock reaches `deadline` or `stop` is set, looking at least every
        // millisecond.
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

    // One scan of every device: every device is asked before any reply is read.
    bool GetScanData(QStringList &readings, QString &error);
    // Recovery after a failed scan; returns with a scan in `readings`, or when stopped.
    void Reconnect(QStringList &readings, int &scanIndex);

private:
    void closeOpenDevices();
    bool reopenDevices();

    Clock &m_clock;
    Sleeper &m_sleeper;
    ScanPort &m_port;
    RunSink &m_sink;
    std::atomic<bool> &m_stop;
    std::atomic<bool> &m_wait;
    Settings m_settings;
};

// The real clock and sleeper of a run.
class SystemRunClock : public AcquisitionLoop::Clock, public AcquisitionLoop::Sleeper
{
public:
    SystemRunClock();
    qint64 steadyMs() override;
    QDateTime now() override;
    void sleepMs(int ms) override;
    void sleepUntil(qint64 deadline, const std::atomic<bool> &stop) override;

private:
    qint64 m_origin;
};
