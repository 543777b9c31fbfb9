#include "AcquisitionLoop.h"

#include <QDebug>
#include <QThread>

#include <chrono>
#include <climits>
#include <thread>

AcquisitionLoop::AcquisitionLoop(Clock &clock, Sleeper &sleeper, ScanPort &port, RunSink &sink,
    std::atomic<bool> &stopFlag, std::atomic<bool> &waitFlag)
    : m_clock(clock)
    , m_sleeper(sleeper)
    , m_port(port)
    , m_sink(sink)
    , m_stop(stopFlag)
    , m_wait(waitFlag)
{
}

int AcquisitionLoop::scanCount(qint64 spanSeconds, int intervalSeconds)
{
    if (spanSeconds <= 0 || intervalSeconds <= 0)
        return INT_MAX;
    qint64 n = spanSeconds / intervalSeconds + 1;
    if (spanSeconds % intervalSeconds != 0)
        ++n;
    return n > INT_MAX ? INT_MAX : int(n);
}

qint64 AcquisitionLoop::readingLimitMs(int intervalSeconds)
{
    return qMax<qint64>(60000, 3 * qint64(qMax(1, intervalSeconds)) * 1000);
}

qint64 AcquisitionLoop::toleranceMs(int intervalSeconds)
{
    return qint64(qMax(1, intervalSeconds)) * 100;
}

int AcquisitionLoop::slotForRequest(qint64 requestMs, qint64 anchorMs, int intervalSeconds, int from)
{
    const qint64 intervalMs = qint64(qMax(1, intervalSeconds)) * 1000;
    const qint64 late = requestMs - toleranceMs(intervalSeconds) - anchorMs;
    if (late <= qint64(from) * intervalMs)
        return from;
    // The smallest k with k*I >= late.
    const qint64 k = (late + intervalMs - 1) / intervalMs;
    return k > INT_MAX ? INT_MAX : int(k);
}

QDateTime AcquisitionLoop::slotTime(int slot) const
{
    return m_runStart.addSecs(qint64(slot) * qMax(1, m_settings.intervalSeconds));
}

void AcquisitionLoop::logSkippedSlots(int from, int to)
{
    if (to < from)
        return;
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    qWarning().noquote() << QStringLiteral("未采集的扫描：%1 至 %2，共%3次")
                                .arg(slotTime(from).toString(format), slotTime(to).toString(format))
                                .arg(to - from + 1);
}

bool AcquisitionLoop::driverShouldGiveUp()
{
    if (m_stopEndsWaits && m_stop)
        return true;
    const qint64 now = m_clock.steadyMs();
    if (m_waitLimit >= 0 && now >= m_waitLimit)
        return true;
    // A reply later than one interval: the status line names the device the run waits for.
    if (m_waitingDevice >= 0 && !m_lateShown
        && now - m_requestMs > qint64(qMax(1, m_settings.intervalSeconds)) * 1000) {
        m_lateShown = true;
        m_sink.status(tr("等待设备%1应答...").arg(m_waitingDevice + 1));
    }
    return false;
}

void AcquisitionLoop::run(const Settings &settings)
{
    m_settings = settings;
    const int interval = qMax(1, settings.intervalSeconds);
    const qint64 intervalMs = qint64(interval) * 1000;

    m_sink.status(tr("开始等待中..."));
    m_sleeper.sleepMs(10);
    while (!m_stop && m_clock.now().msecsTo(settings.plannedStart) >= 0)
        m_sleeper.sleepMs(10);
    if (m_stop) {
        // The devices stay open with their logging untouched; the window closes them.
        m_sink.caption(Caption::End);
        return;
    }

    m_port.setGiveUp([this] { return driverShouldGiveUp(); });
    m_stopEndsWaits = true;
    m_runStart = m_clock.now();
    m_sink.started(m_runStart);
    const int scans = scanCount(m_runStart.secsTo(settings.plannedEnd), interval);
    if (settings.saveStart) {
        for (int i = 0; i < m_port.deviceCount() && !m_stop; ++i)
            m_port.setLogging(i, true);
    }

    m_anchor = m_clock.steadyMs();
    m_sink.status(tr("采集中..."));
    bool outcome = true;
    QString error;
    QStringList readings;
    int k = 0;
    while (k < scans && !m_stop) {
        // A loop that comes late (a slow scan before) asks in the first slot still ahead.
        const int due = slotForRequest(m_clock.steadyMs(), m_anchor, interval, k);
        logSkippedSlots(k, qMin(due, scans) - 1);
        k = due;
        if (k >= scans)
            break;
        m_sleeper.sleepUntil(m_anchor + qint64(k) * intervalMs, m_stop);
        if (m_stop)
            break;
        m_requestMs = m_clock.steadyMs();
        m_currentSlot = k;
        const qint64 limit = m_requestMs + readingLimitMs(interval);
        outcome = GetScanData(readings, error, limit - ReopenReserveMs);
        if (!outcome)
            Reconnect(readings, limit);
        if (m_stop)
            break;
        // The scan delivered was asked for at m_requestMs (after a recovery: its last request).
        const int slot = slotForRequest(m_requestMs, m_anchor, interval, k);
        logSkippedSlots(k, qMin(slot, scans) - 1);
        if (slot >= scans) {
            // Measured after the planned end: the run is covered.
            k = slot;
            break;
        }
        m_sink.scan(slotTime(slot), readings);
        k = slot + 1;
    }

    // Ending: a stop no longer cuts the waits short, but a silent unit keeps the run no longer
    // than a few seconds.
    m_stopEndsWaits = false;
    m_waitLimit = m_clock.steadyMs() + EndingLimitMs;
    for (int i = 0; i < m_port.deviceCount(); ++i) {
        if (settings.saveStart)
            m_port.setLogging(i, false);
        m_port.close(i);
    }
    m_waitLimit = -1;
    m_port.setGiveUp({});
    m_sink.caption(Caption::End);
    if (m_stop)
        return;
    if (!outcome)
        m_sink.message(settings.warningTitle, error);
    m_sink.audit(outcome ? tr("采集结束") : tr("通讯异常，采集终止"));
    m_sink.status(tr("采集结束。"));
}

bool AcquisitionLoop::GetScanData(QStringList &readings, QString &error, qint64 deadline)
{
    readings.clear();
    m_requestMs = m_clock.steadyMs();
    m_waitLimit = deadline;
    m_lateShown = false;
    struct EndOfScan
    {
        AcquisitionLoop &loop;
        ~EndOfScan()
        {
            loop.m_waitLimit = -1;
            loop.m_waitingDevice = -1;
        }
    } endOfScan { *this };
    const bool scanned = [&] {
        const int devices = m_port.deviceCount();
        for (int i = 0; i < devices; ++i) {
            m_waitingDevice = i;
            if (!m_port.request(i)) {
                m_failedDevice = i;
                error = tr("写通道数据失败!");
                return false;
            }
            if (m_stop) {
                // The caller drops a stopped scan; it never sees part of one.
                readings.clear();
                return true;
            }
        }
        for (int i = 0; i < devices; ++i) {
            m_waitingDevice = i;
            QStringList values;
            if (!m_port.receive(i, values)) {
                m_failedDevice = i;
                error = tr("获取通道数据失败!");
                return false;
            }
            if (values.size() != m_port.channelCount(i)) {
                // A reply of another length would shift every later channel of the scan.
                qWarning() << "设备" << i + 1 << "返回数据个数" << values.size() << "，通道数"
                           << m_port.channelCount(i);
                m_sink.status(tr("设备%1返回%2个数据，与%3个通道不符！")
                                  .arg(i + 1)
                                  .arg(values.size())
                                  .arg(m_port.channelCount(i)));
                m_failedDevice = i;
                error = tr("获取通道数据失败!");
                return false;
            }
            readings += values;
            if (m_stop) {
                readings.clear();
                return true;
            }
        }
        return true;
    }();
    if (m_lateShown && scanned && !m_stop)
        m_sink.status(tr("采集中..."));
    return scanned;
}

void AcquisitionLoop::closeOpenDevices()
{
    for (int i = 0; i < m_port.deviceCount(); ++i) {
        if (m_port.isOpen(i))
            m_port.close(i);
    }
}

bool AcquisitionLoop::reopenDevices()
{
    for (int i = 0; i < m_port.deviceCount(); ++i) {
        if (m_stop)
            return false;
        if (!m_port.open(i))
            return false;
    }
    return true;
}

void AcquisitionLoop::Reconnect(QStringList &readings, qint64 deadline)
{
    readings.clear();
    if (m_stop)
        return;
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const int failed = m_failedDevice;
    const QDateTime firstMissing = slotTime(m_currentSlot);
    qWarning().noquote() << QStringLiteral("通讯异常：设备%1，扫描%2，重新连接")
                                .arg(failed + 1)
                                .arg(firstMissing.toString(format));
    closeOpenDevices();
    if (m_stop)
        return;
    m_sleeper.sleepMs(500);
    QString error;
    m_waitLimit = deadline;
    const bool reopened = reopenDevices();
    m_waitLimit = -1;
    if (reopened && GetScanData(readings, error, deadline)) {
        qInfo().noquote() << QStringLiteral("自动重连成功：设备%1").arg(failed + 1);
        return;
    }
    if (m_stop)
        return;

    const int interval = qMax(1, m_settings.intervalSeconds);
    for (;;) {
        closeOpenDevices();
        m_wait = true;
        qWarning().noquote() << QStringLiteral("自动重连失败：设备%1，等待用户处理，未采集自%2")
                                    .arg(failed + 1)
                                    .arg(firstMissing.toString(format));
        m_sink.linkLost(failed, firstMissing);
        m_sink.caption(Caption::Continue);
        m_sink.message(m_settings.noticeTitle, tr("通讯异常，请关闭设备重试！"));
        while (m_wait) {
            if (m_stop)
                return;
            m_sleeper.sleepMs(100);
        }
        if (m_stop)
            return;
        bool ready = reopenDevices();
        if (ready) {
            m_sink.caption(Caption::Stop);
            // The user was told to switch the devices off: they come back without their set-up.
            for (int i = 0; ready && i < m_port.deviceCount(); ++i) {
                ready = m_port.configure(i);
                if (ready && m_settings.saveStart)
                    m_port.setLogging(i, true);
            }
        }
        // A device that did not come back fails the scan as it would fail the request.
        if (ready
            && GetScanData(readings, error, m_clock.steadyMs() + readingLimitMs(interval))) {
            if (m_stop)
                return;
            qInfo().noquote() << QStringLiteral("重连成功：设备%1").arg(failed + 1);
            return;
        }
        if (m_stop)
            return;
    }
}
namespace {

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void sleepUntilMonotonicNs(qint64 ns)
{
    std::this_thread::sleep_until(
        std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns)));
}

} // namespace

SystemRunClock::SystemRunClock()
    : m_originNs(monotonicNs())
{
}

qint64 SystemRunClock::steadyMs()
{
    return (monotonicNs() - m_originNs) / 1000000;
}

QDateTime SystemRunClock::now()
{
    return QDateTime::currentDateTime();
}

void SystemRunClock::sleepMs(int ms)
{
    QThread::msleep(ulong(ms));
}

void SystemRunClock::sleepUntil(qint64 deadline, const std::atomic<bool> &stop)
{
    waitUntil(m_originNs + deadline * 1000000, stop, monotonicNs, sleepUntilMonotonicNs);
}

void SystemRunClock::waitUntil(qint64 dueNs, const std::atomic<bool> &stop,
    const std::function<qint64()> &nowNs, const std::function<void(qint64)> &sleepUntilNs)
{
    const qint64 sliceNs = StopLookMs * 1000000;
    for (;;) {
        if (stop)
            return;
        const qint64 now = nowNs();
        if (now >= dueNs)
            return;
        sleepUntilNs(dueNs - now > sliceNs ? now + sliceNs : dueNs);
    }
}
