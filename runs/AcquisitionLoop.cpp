#include "AcquisitionLoop.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

#include <climits>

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

    const QDateTime runStart = m_clock.now();
    m_sink.started(runStart);
    const int scans = scanCount(runStart.secsTo(settings.plannedEnd), interval);
    if (settings.saveStart) {
        for (int i = 0; i < m_port.deviceCount(); ++i)
            m_port.setLogging(i, true);
    }

    const qint64 anchor = m_clock.steadyMs();
    m_sink.status(tr("采集中..."));
    bool outcome = true;
    QString error;
    QStringList readings;
    int k = 0;
    while (k < scans) {
        outcome = GetScanData(readings, error);
        if (!outcome)
            Reconnect(readings, k);
        if (m_stop)
            break;
        m_sink.scan(runStart.addSecs(qint64(k) * interval), readings);
        // Due time of the next scan on the grid; a late loop finds it passed and goes on at once.
        m_sleeper.sleepUntil(anchor + (qint64(k) + 1) * intervalMs, m_stop);
        ++k;
    }

    for (int i = 0; i < m_port.deviceCount(); ++i) {
        if (settings.saveStart)
            m_port.setLogging(i, false);
        m_port.close(i);
    }
    m_sink.caption(Caption::End);
    if (m_stop)
        return;
    if (!outcome)
        m_sink.message(settings.warningTitle, error);
    m_sink.audit(outcome ? tr("采集结束") : tr("通讯异常，采集终止"));
    m_sink.status(tr("采集结束。"));
}

bool AcquisitionLoop::GetScanData(QStringList &readings, QString &error)
{
    readings.clear();
    const int devices = m_port.deviceCount();
    for (int i = 0; i < devices; ++i) {
        if (!m_port.request(i)) {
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
        QStringList values;
        if (!m_port.receive(i, values)) {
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

void AcquisitionLoop::Reconnect(QStringList &readings, int &scanIndex)
{
    readings.clear();
    if (m_stop)
        return;
    const qint64 recoveryStart = m_clock.steadyMs();
    closeOpenDevices();
    if (m_stop)
        return;
    m_sleeper.sleepMs(500);
    QString error;
    if (reopenDevices() && GetScanData(readings, error))
        return;
    if (m_stop)
        return;

    const int interval = qMax(1, m_settings.intervalSeconds);
    for (;;) {
        closeOpenDevices();
        m_wait = true;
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
        if (ready && GetScanData(readings, error)) {
            if (m_stop)
                return;
            const qint64 elapsed = m_clock.steadyMs() - recoveryStart;
            scanIndex += int(elapsed / 1000 / interval);
            return;
        }
        if (m_stop)
            return;
    }
}

SystemRunClock::SystemRunClock()
{
    QElapsedTimer timer;
    timer.start();
    m_origin = timer.msecsSinceReference();
}

qint64 SystemRunClock::steadyMs()
{
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference() - m_origin;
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
    while (!stop && steadyMs() < deadline)
        QThread::msleep(1);
}
