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

struct AcquisitionLoop::Unit
{
    enum class Phase { Idle, Scanning, Reopening, Failed, Retrying, Done };
    Phase phase = Phase::Idle;
    int next = 0; // the first slot it may still fill
    int jobSlot = -1; // the slot of the scan it was asked for
    qint64 requestMs = 0;
    bool lateShown = false;
    // The outage: from a failed scan until the unit answers again.
    bool down = false;
    int outageFrom = -1;
    qint64 failLimit = -1; // the failed reading's limit, kept by the automatic reopen's scan
    bool reopened = false; // the automatic reopen of this outage is done
    bool told = false; // the user has been told and the unit is retried
    bool userAsked = false; // the retry under way was asked for by the user
    bool userContinued = false;
    // The user continued while an automatic try was under way: it is given up and begun anew.
    bool restart = false;
    qint64 retryAt = -1;
    QString error;
    // Emission side: the first slot of the run of slots it passed (-1: none).
    int gapFrom = -1;
};

struct AcquisitionLoop::Slot
{
    QVector<QStringList> values;
    QVector<bool> answered;
    QVector<GapEnd> back; // how a unit that answered this slot came back from an outage
};

namespace {

// For the waits that only the units' own limits end.
const std::atomic<bool> NeverStops { false };

} // namespace

AcquisitionLoop::~AcquisitionLoop() = default;

QDateTime AcquisitionLoop::slotTime(int slot) const
{
    return m_runStart.addSecs(qint64(slot) * qMax(1, m_settings.intervalSeconds));
}

qint64 AcquisitionLoop::dueMs(int slot) const
{
    return m_anchor + qint64(slot) * m_intervalMs;
}

QString AcquisitionLoop::unitName(int device) const
{
    const QString name = m_settings.unitNames.value(device);
    return name.isEmpty() ? QString::number(device + 1) : name;
}

bool AcquisitionLoop::driverShouldGiveUp(int device)
{
    if (m_stopEndsWaits && m_stop)
        return true;
    if (m_ending)
        return true;
    if (device < 0 || device >= m_unitCount)
        return false;
    const qint64 limit = m_limits[device];
    return limit >= 0 && m_clock.steadyMs() >= limit;
}

bool AcquisitionLoop::busy() const
{
    for (const Unit &unit : m_units) {
        if (unit.phase == Unit::Phase::Scanning || unit.phase == Unit::Phase::Reopening
            || unit.phase == Unit::Phase::Retrying)
            return true;
    }
    return false;
}

void AcquisitionLoop::waitForJobs(qint64 deadline)
{
    if (busy())
        m_port.waitForJobs(deadline, m_stop);
    else
        m_sleeper.sleepUntil(deadline, m_stop);
}

int AcquisitionLoop::frontier(int u, qint64 now) const
{
    const Unit &unit = m_units.at(u);
    switch (unit.phase) {
    case Unit::Phase::Done:
        return INT_MAX;
    case Unit::Phase::Scanning:
        return unit.jobSlot;
    default:
        return slotForRequest(now, m_anchor, m_settings.intervalSeconds, unit.next);
    }
}

void AcquisitionLoop::startJob(int u, const ScanPort::Job &job, qint64 limit)
{
    m_limits[u] = limit;
    m_port.start(u, job);
}

void AcquisitionLoop::runOnEveryUnit(const ScanPort::Job &job, qint64 limit, int pollMs)
{
    const int n = m_port.deviceCount();
    for (int u = 0; u < n; ++u)
        startJob(u, job, limit);
    QVector<bool> pending(n, true);
    while (pending.contains(true)) {
        ScanPort::Result result;
        for (int u = 0; u < n; ++u) {
            if (pending.at(u) && m_port.finished(u, result))
                pending[u] = false;
        }
        if (pending.contains(true))
            m_port.waitForJobs(m_clock.steadyMs() + pollMs, NeverStops);
    }
}

void AcquisitionLoop::startScan(int u, qint64 now)
{
    Unit &unit = m_units[u];
    const int interval = m_settings.intervalSeconds;
    unit.jobSlot = slotForRequest(now, m_anchor, interval, unit.next);
    unit.next = unit.jobSlot;
    unit.requestMs = now;
    unit.lateShown = false;
    unit.phase = Unit::Phase::Scanning;
    // Once the user is told, a scan has the whole limit; before, the automatic reopen's scan
    // keeps the failed reading's.
    qint64 limit = now + readingLimitMs(interval) - (unit.told ? 0 : ReopenReserveMs);
    if (unit.failLimit >= 0 && !unit.told)
        limit = qMin(limit, unit.failLimit);
    ScanPort::Job job;
    job.steps = { ScanPort::Step::Request, ScanPort::Step::Receive };
    startJob(u, job, limit);
}

void AcquisitionLoop::startRetry(int u, qint64 now)
{
    Unit &unit = m_units[u];
    unit.phase = Unit::Phase::Retrying;
    qInfo().noquote() << QStringLiteral("重新连接：设备%1（%2）")
                             .arg(unitName(u),
                                 unit.userAsked ? QStringLiteral("用户继续") : QStringLiteral("自动"));
    // The user was told to switch the unit off and on: it comes back without its set-up.
    ScanPort::Job job;
    job.steps = { ScanPort::Step::CloseIfOpen, ScanPort::Step::Open, ScanPort::Step::Configure };
    if (m_settings.saveStart)
        job.steps << ScanPort::Step::LoggingOn;
    startJob(u, job, now + readingLimitMs(m_settings.intervalSeconds));
}

void AcquisitionLoop::tellUser(int u)
{
    Unit &unit = m_units[u];
    const qint64 now = m_clock.steadyMs();
    unit.phase = Unit::Phase::Failed;
    unit.told = true;
    unit.userAsked = false;
    unit.retryAt = now + RetryMs;
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    qWarning().noquote() << QStringLiteral("重连失败：设备%1，等待恢复，未采集自%2")
                                .arg(unitName(u), slotTime(unit.outageFrom).toString(format));
    m_wait = true;
    m_sink.linkLost(u, slotTime(unit.outageFrom));
    m_sink.caption(Caption::Continue);
    m_sink.message(m_settings.noticeTitle, tr("设备%1通讯异常，请关闭设备重试！").arg(unitName(u)));
    m_sink.status(tr("设备%1通讯异常，等待设备恢复...").arg(unitName(u)));
    m_statusNormal = false;
}

bool AcquisitionLoop::anyoneWaitsForUser() const
{
    for (const Unit &unit : m_units) {
        if (unit.told)
            return true;
    }
    return false;
}

void AcquisitionLoop::scanFailed(int u, const QString &error, qint64 now)
{
    Unit &unit = m_units[u];
    unit.error = error;
    const bool first = !unit.down;
    if (first) {
        unit.down = true;
        unit.outageFrom = unit.jobSlot;
        unit.failLimit = unit.requestMs + readingLimitMs(m_settings.intervalSeconds);
    }
    // The failed slot may still be taken by a reopen quicker than the tolerance.
    unit.next = unit.jobSlot;
    if (m_ending) {
        unit.phase = Unit::Phase::Done;
        return;
    }
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    qWarning().noquote() << QStringLiteral("通讯异常：设备%1，扫描%2，%3")
                                .arg(unitName(u), slotTime(unit.jobSlot).toString(format), error);
    if (unit.told) {
        // A retry's scan: the user hears again only of an attempt they asked for.
        if (unit.userAsked) {
            tellUser(u);
        } else {
            unit.phase = Unit::Phase::Failed;
            unit.retryAt = now + RetryMs;
        }
        return;
    }
    if (unit.reopened) {
        tellUser(u);
        return;
    }
    unit.phase = Unit::Phase::Reopening;
    ScanPort::Job job;
    job.steps = { ScanPort::Step::CloseIfOpen, ScanPort::Step::Pause, ScanPort::Step::Open };
    startJob(u, job, unit.failLimit);
}

void AcquisitionLoop::jobEnded(int u, const ScanPort::Result &result, qint64 now)
{
    Unit &unit = m_units[u];
    if (unit.restart) {
        unit.restart = false;
        if (!result.ok && !m_ending) {
            startRetry(u, now);
            return;
        }
    }
    switch (unit.phase) {
    case Unit::Phase::Scanning: {
        if (!result.ok) {
            scanFailed(u,
                result.failed == ScanPort::Step::Request ? tr("写通道数据失败!")
                                                         : tr("获取通道数据失败!"),
                now);
            return;
        }
        const int expected = m_port.channelCount(u);
        if (result.values.size() != expected) {
            // A reply of another length would shift every later channel of the scan.
            qWarning() << "设备" << unitName(u) << "返回数据个数" << result.values.size()
                       << "，通道数" << expected;
            m_sink.status(tr("设备%1返回%2个数据，与%3个通道不符！")
                              .arg(unitName(u))
                              .arg(result.values.size())
                              .arg(expected));
            m_statusNormal = false;
            scanFailed(u, tr("获取通道数据失败!"), now);
            return;
        }
        const int slot = unit.jobSlot;
        if (slot >= m_scans || slot < m_emitNext) {
            // Measured after the planned end (or a slot already handed on): not recorded.
            unit.next = slot + 1;
            unit.phase = slot >= m_scans ? Unit::Phase::Done : Unit::Phase::Idle;
            return;
        }
        Slot &row = m_slots[slot];
        if (row.values.isEmpty()) {
            row.values.resize(m_units.size());
            row.answered.fill(false, m_units.size());
            row.back.fill(GapEnd::Plain, m_units.size());
        }
        row.values[u] = result.values;
        row.answered[u] = true;
        if (unit.down) {
            const GapEnd back = unit.userContinued ? GapEnd::User
                : unit.told                        ? GapEnd::Automatic
                                                   : GapEnd::Plain;
            row.back[u] = back;
            qInfo().noquote() << QStringLiteral("设备%1恢复采集：%2")
                                     .arg(unitName(u),
                                         back == GapEnd::User ? QStringLiteral("用户继续后")
                                             : back == GapEnd::Automatic
                                             ? QStringLiteral("自动重连")
                                             : QStringLiteral("自动重新打开"));
            const bool wasTold = unit.told;
            unit.down = false;
            unit.told = false;
            unit.reopened = false;
            unit.userAsked = false;
            unit.userContinued = false;
            unit.failLimit = -1;
            unit.outageFrom = -1;
            unit.error.clear();
            if (wasTold && !anyoneWaitsForUser()) {
                m_wait = false;
                m_sink.caption(Caption::Stop);
            }
        }
        unit.next = slot + 1;
        unit.phase = Unit::Phase::Idle;
        return;
    }
    case Unit::Phase::Reopening:
        if (result.ok && !m_ending) {
            unit.reopened = true;
            unit.phase = Unit::Phase::Idle;
        } else if (m_ending) {
            unit.phase = Unit::Phase::Done;
        } else {
            tellUser(u);
        }
        return;
    case Unit::Phase::Retrying:
        if (m_ending) {
            unit.phase = Unit::Phase::Done;
        } else if (result.ok) {
            unit.phase = Unit::Phase::Idle;
        } else if (unit.userAsked) {
            tellUser(u);
        } else {
            unit.phase = Unit::Phase::Failed;
            unit.retryAt = now + RetryMs;
        }
        return;
    default:
        return;
    }
}

void AcquisitionLoop::writeGap(const QList<int> &units, int from, int to, GapEnd end)
{
    QStringList names;
    for (int u : units)
        names << unitName(u);
    const QString who = names.join(QStringLiteral("、"));
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QString first = slotTime(from).toString(format);
    const QString last = slotTime(to).toString(format);
    const int count = to - from + 1;
    qWarning().noquote() << QStringLiteral("未采集的扫描：设备%1，%2 至 %3，共%4次")
                                .arg(who, first, last)
                                .arg(count);
    QString row;
    switch (end) {
    case GapEnd::Automatic:
        row = tr("自动恢复采集：设备%1，未采集%2至%3，共%4次");
        break;
    case GapEnd::User:
        row = tr("通讯异常后继续采集：设备%1，未采集%2至%3，共%4次");
        break;
    case GapEnd::Ended:
        row = tr("通讯异常后终止采集：设备%1，未采集%2至%3，共%4次");
        break;
    case GapEnd::Plain:
        row = tr("未采集的扫描：设备%1，%2至%3，共%4次");
        break;
    }
    row = row.arg(who, first, last).arg(count);
    if (end == GapEnd::Automatic)
        qInfo().noquote() << row;
    m_sink.audit(row);
}

namespace {

struct Closure
{
    int unit;
    int from;
    int to;
    int end;
};

} // namespace

void AcquisitionLoop::emitSlots(int upTo)
{
    upTo = qMin(upTo, m_scans);
    const int n = m_units.size();
    QVector<Closure> closures;
    for (int s = m_emitNext; s < upTo; ++s) {
        Slot row;
        const auto found = m_slots.find(s);
        if (found != m_slots.end()) {
            row = std::move(found->second);
            m_slots.erase(found);
        }
        QStringList readings;
        QVector<bool> passed;
        bool any = false;
        bool all = true;
        closures.clear();
        for (int u = 0; u < n; ++u) {
            Unit &unit = m_units[u];
            const bool answered = !row.answered.isEmpty() && row.answered.at(u);
            const int channels = m_port.channelCount(u);
            if (answered) {
                any = true;
                readings += row.values.at(u);
                for (int c = 0; c < channels; ++c)
                    passed << false;
                if (unit.gapFrom >= 0)
                    closures.append({ u, unit.gapFrom, s - 1, int(row.back.at(u)) });
                unit.gapFrom = -1;
            } else {
                all = false;
                for (int c = 0; c < channels; ++c) {
                    readings << QString();
                    passed << true;
                }
                if (unit.gapFrom < 0)
                    unit.gapFrom = s;
            }
        }
        m_emitNext = s + 1;
        // Gaps that ended together in the same way: one line, one row.
        while (!closures.isEmpty()) {
            const Closure c = closures.takeFirst();
            QList<int> units { c.unit };
            for (int i = closures.size() - 1; i >= 0; --i) {
                const Closure &o = closures.at(i);
                if (o.from == c.from && o.to == c.to && o.end == c.end) {
                    units.insert(1, o.unit);
                    closures.removeAt(i);
                }
            }
            std::sort(units.begin(), units.end());
            writeGap(units, c.from, c.to, GapEnd(c.end));
        }
        if (any)
            m_sink.scan(slotTime(s), readings, all ? QVector<bool>() : passed);
        if (all && !m_statusNormal) {
            m_statusNormal = true;
            m_sink.status(tr("采集中..."));
        }
    }
}

void AcquisitionLoop::closeGaps(int lastSlot, bool ending)
{
    QVector<Closure> closures;
    for (int u = 0; u < m_units.size(); ++u) {
        Unit &unit = m_units[u];
        if (unit.gapFrom >= 0 && unit.gapFrom <= lastSlot) {
            const GapEnd end = ending && unit.told ? GapEnd::Ended : GapEnd::Plain;
            closures.append({ u, unit.gapFrom, lastSlot, int(end) });
        }
        unit.gapFrom = -1;
    }
    while (!closures.isEmpty()) {
        const Closure c = closures.takeFirst();
        QList<int> units { c.unit };
        for (int i = closures.size() - 1; i >= 0; --i) {
            if (closures.at(i).from == c.from && closures.at(i).end == c.end) {
                units.insert(1, closures.at(i).unit);
                closures.removeAt(i);
            }
        }
        std::sort(units.begin(), units.end());
        writeGap(units, c.from, c.to, GapEnd(c.end));
    }
}

void AcquisitionLoop::run(const Settings &settings)
{
    m_settings = settings;
    m_settings.intervalSeconds = qMax(1, settings.intervalSeconds);
    const int interval = m_settings.intervalSeconds;
    m_intervalMs = qint64(interval) * 1000;

    m_sink.status(tr("开始等待中..."));
    m_sleeper.sleepMs(10);
    while (!m_stop && m_clock.now().msecsTo(settings.plannedStart) >= 0)
        m_sleeper.sleepMs(10);
    if (m_stop) {
        // The units stay open with their logging untouched; the window closes them.
        m_sink.caption(Caption::End);
        return;
    }

    const int n = m_port.deviceCount();
    m_units = QVector<Unit>(n);
    m_unitCount = n;
    m_limits.reset(new std::atomic<qint64>[std::size_t(qMax(1, n))]);
    for (int u = 0; u < n; ++u)
        m_limits[u] = -1;
    m_port.setGiveUp([this](int device) { return driverShouldGiveUp(device); });
    m_stopEndsWaits = true;
    m_ending = false;

    if (settings.saveStart) {
        // Every unit's logging at once; the run's time starts once they are all on.
        ScanPort::Job job;
        job.steps = { ScanPort::Step::LoggingOn };
        // A stop ends these waits itself.
        runOnEveryUnit(job, m_clock.steadyMs() + readingLimitMs(interval), 1000);
    }

    // The stamps and the grid from the same moment.
    m_runStart = m_clock.now();
    m_anchor = m_clock.steadyMs();
    m_sink.started(m_runStart);
    m_scans = scanCount(m_runStart.secsTo(settings.plannedEnd), interval);
    m_emitNext = 0;
    m_statusNormal = true;
    m_sink.status(tr("采集中..."));

    // A planned run ends at its end: no reply is waited for longer than this past its last slot.
    const qint64 endBy = m_scans == INT_MAX
        ? -1
        : dueMs(m_scans - 1) + qMax(m_intervalMs, EndingLimitMs);
    while (!m_stop) {
        qint64 now = m_clock.steadyMs();
        for (int u = 0; u < n; ++u) {
            ScanPort::Result result;
            const Unit::Phase phase = m_units.at(u).phase;
            if ((phase == Unit::Phase::Scanning || phase == Unit::Phase::Reopening
                    || phase == Unit::Phase::Retrying)
                && m_port.finished(u, result))
                jobEnded(u, result, now);
        }
        if (m_stop)
            break;
        // The user pressed 继续: every unit waiting for them is tried at once.
        if (!m_wait) {
            for (int u = 0; u < n; ++u) {
                Unit &unit = m_units[u];
                if (unit.told && !unit.userAsked && !m_ending) {
                    unit.userAsked = true;
                    unit.userContinued = true;
                    if (unit.phase == Unit::Phase::Failed) {
                        startRetry(u, now);
                    } else if (unit.phase != Unit::Phase::Idle) {
                        unit.restart = true;
                        m_limits[u] = 0;
                    }
                }
            }
        }
        for (int u = 0; u < n; ++u) {
            Unit &unit = m_units[u];
            if (unit.phase == Unit::Phase::Idle) {
                const int slot = slotForRequest(now, m_anchor, interval, unit.next);
                if (slot >= m_scans)
                    unit.phase = Unit::Phase::Done;
                else if (now >= dueMs(slot))
                    startScan(u, now);
            } else if (unit.phase == Unit::Phase::Failed && !m_ending && now >= unit.retryAt) {
                startRetry(u, now);
            } else if (unit.phase == Unit::Phase::Scanning && !unit.lateShown
                && now - unit.requestMs > m_intervalMs) {
                // A reply later than one interval: the status line names the unit waited for.
                unit.lateShown = true;
                m_statusNormal = false;
                m_sink.status(tr("等待设备%1应答...").arg(unitName(u)));
            }
        }
        int upTo = INT_MAX;
        for (int u = 0; u < n; ++u)
            upTo = qMin(upTo, frontier(u, now));
        if (n == 0)
            upTo = slotForRequest(now, m_anchor, interval, m_emitNext);
        emitSlots(upTo);
        if (m_emitNext >= m_scans)
            break;
        if (endBy >= 0 && now >= endBy)
            m_ending = true;

        qint64 wake = now + 1000;
        for (const Unit &unit : qAsConst(m_units)) {
            if (unit.phase == Unit::Phase::Idle)
                wake = qMin(wake,
                    dueMs(slotForRequest(now, m_anchor, interval, unit.next)));
            else if (unit.phase == Unit::Phase::Failed && !m_ending)
                wake = qMin(wake, unit.retryAt);
            else if (unit.phase == Unit::Phase::Scanning && !unit.lateShown)
                wake = qMin(wake, unit.requestMs + m_intervalMs + 1);
        }
        if (anyoneWaitsForUser())
            wake = qMin(wake, now + 100);
        if (endBy >= 0 && !m_ending)
            wake = qMin(wake, endBy);
        waitForJobs(qMax(wake, now + 1));
    }

    // Stopped: what every unit answered up to the last slot due is handed on; a slot a unit is
    // still measuring in time is dropped as unfinished, a slot it passed is its gap.
    const qint64 stoppedAt = m_clock.steadyMs();
    if (m_stop) {
        qint64 lastDue = (stoppedAt - m_anchor) / m_intervalMs;
        int last = int(qMin<qint64>(lastDue, qint64(m_scans) - 1));
        for (int u = 0; u < n; ++u) {
            const Unit &unit = m_units.at(u);
            const bool late = unit.phase == Unit::Phase::Scanning
                && stoppedAt - unit.requestMs > m_intervalMs;
            if (!unit.down && !late)
                last = int(qMin<qint64>(last, qint64(frontier(u, stoppedAt)) - 1));
        }
        emitSlots(last + 1);
        closeGaps(m_emitNext - 1, true);
    } else {
        closeGaps(m_emitNext - 1, false);
    }
    // Jobs still under way give up (the stop or the planned end ends their waits).
    m_ending = true;
    for (;;) {
        bool running = false;
        for (int u = 0; u < n; ++u) {
            ScanPort::Result result;
            Unit &unit = m_units[u];
            if (unit.phase == Unit::Phase::Scanning || unit.phase == Unit::Phase::Reopening
                || unit.phase == Unit::Phase::Retrying) {
                if (m_port.finished(u, result)) {
                    if (unit.phase == Unit::Phase::Scanning && !result.ok && !unit.down)
                        unit.error = result.failed == ScanPort::Step::Request
                            ? tr("写通道数据失败!")
                            : tr("获取通道数据失败!");
                    unit.phase = Unit::Phase::Done;
                } else {
                    running = true;
                }
            }
        }
        if (!running)
            break;
        m_port.waitForJobs(m_clock.steadyMs() + 100, NeverStops);
    }

    // Ending: a stop no longer cuts the waits short, but a silent unit keeps the run no longer
    // than a few seconds; every unit gets its logging off and its close, side by side.
    m_stopEndsWaits = false;
    m_ending = false;
    {
        const qint64 limit = m_clock.steadyMs() + EndingLimitMs;
        ScanPort::Job job;
        job.allSteps = true;
        if (settings.saveStart)
            job.steps << ScanPort::Step::LoggingOff;
        job.steps << ScanPort::Step::Close;
        runOnEveryUnit(job, limit, 100);
    }
    m_port.setGiveUp({});
    m_sink.caption(Caption::End);
    if (m_stop)
        return;
    QString error;
    for (const Unit &unit : qAsConst(m_units)) {
        if (unit.down && error.isEmpty())
            error = unit.error;
    }
    if (!error.isEmpty())
        m_sink.message(settings.warningTitle, error);
    m_sink.audit(error.isEmpty() ? tr("采集结束") : tr("通讯异常，采集终止"));
    m_sink.status(tr("采集结束。"));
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
