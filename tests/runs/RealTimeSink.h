// A run's sink for tests on the real clock.
#pragma once

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <mutex>

#include "AcquisitionLoop.h"
#include "SimClock.h"

// What a run on the real clock shows, from the loop's thread: each scan's readings with the
// steady time it came, and the notices; nothing stops the run (nobody answers).
class RealTimeSink : public AcquisitionLoop::RunSink
{
public:
    explicit RealTimeSink(SystemRunClock &clock)
        : m_clock(clock)
    {
    }
    void started(const QDateTime &) override { }
    void scan(const QDateTime &time, const QStringList &readings, const QVector<bool> &) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        scans.append({ m_clock.steadyMs(), readings, time });
    }
    void filled(const QDateTime &time, const QStringList &readings, const QVector<bool> &,
        const QVector<bool> &) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (Scan &scan : scans) {
            if (scan.time == time)
                scan.readings = readings;
        }
    }
    void message(const QString &, const QString &text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        messages << text;
    }
    void audit(const QString &text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        audits << text;
    }
    void caption(AcquisitionLoop::Caption) override { }
    void status(const QString &) override { }

    struct Scan
    {
        qint64 at;
        QStringList readings;
        QDateTime time; // the slot's
    };
    std::mutex mutex;
    QList<Scan> scans;
    QStringList messages;
    QStringList audits;

    // The first scan after steady `from` in which the channels from `first` on (`count` of them)
    // were read; -1 if none yet.
    qint64 firstReadAfter(qint64 from, int first, int count)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const Scan &scan : qAsConst(scans)) {
            if (scan.at < from)
                continue;
            bool read = true;
            for (int c = first; c < first + count; ++c)
                read = read && !scan.readings.value(c).isEmpty();
            if (read)
                return scan.at;
        }
        return -1;
    }

    // The slots the loop itself asked too late for, from its audit rows of the program's delay
    // (a machine too busy to send a request within a tenth of an interval of its slot), in
    // seconds since the epoch.
    QList<qint64> delayedSlots(int intervalSeconds)
    {
        static const QRegularExpression row(
            QStringLiteral("^程序延迟，未按时采集：(.+)至(.+)，共(\\d+)次$"));
        std::lock_guard<std::mutex> lock(mutex);
        QList<qint64> delayed;
        for (const QString &text : qAsConst(audits)) {
            const QRegularExpressionMatch m = row.match(text);
            if (!m.hasMatch())
                continue;
            const qint64 first
                = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                      .toSecsSinceEpoch();
            for (int i = 0; i < m.captured(3).toInt(); ++i)
                delayed << first + qint64(i) * intervalSeconds;
        }
        return delayed;
    }

    // Seconds from `slot` to when a unit whose inputs read the wall clock (inputs=clock) measured
    // `reading` of its channel `index` (from 0), across midnight too.
    static double measuredFromSlot(
        const QString &reading, int index, const QDateTime &slot, bool *number)
    {
        double offset = reading.toDouble(number) - (index + 1) * sim::WallClockChannelStep
            - slot.time().msecsSinceStartOfDay() / 1000.0;
        if (offset < -43200)
            offset += 86400;
        if (offset > 43200)
            offset -= 86400;
        return offset;
    }
    // The latest a stored reading of unit `device` may have been measured after its slot, in
    // seconds: its scan time and the margin (the last slot of a planned run aside), with a
    // little room for the two clocks read. Without a scan time: eight seconds.
    static double latestMeasuredS(
        const AcquisitionLoop::ScanPort &units, int device, int intervalSeconds)
    {
        const qint64 scanMs = units.expectedScanMs(device);
        if (scanMs < 0)
            return 8.0;
        return (scanMs + UnitTime::marginMsOf(intervalSeconds)) / 1000.0 + 0.1;
    }

private:
    SystemRunClock &m_clock;
};
