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

int AcquisitionLoop::slotForRequest(
    qint64 requestMs, qint64 anchorMs, int intervalSeconds, int from)
{
    const qint64 intervalMs = qint64(qMax(1, intervalSeconds)) * 1000;
    const qint64 late = requestMs - UnitTime::toleranceMsOf(intervalSeconds) - anchorMs;
    if (late <= qint64(from) * intervalMs)
        return from;
    // The smallest k with k*I >= late.
    const qint64 k = (late + intervalMs - 1) / intervalMs;
    return k > INT_MAX ? INT_MAX : int(k);
}

AcquisitionLoop::Deadlines AcquisitionLoop::jobDeadlines(
    qint64 dueMs, qint64 sentMs, const UnitTime &time, bool lastSlot)
{
    Deadlines d;
    d.storeUntil = time.storeUntil(dueMs);
    d.silentAt = time.silentAt(dueMs, sentMs);
    if (lastSlot) {
        d.cutAt
            = qMax(dueMs + time.intervalMs() + time.toleranceMs(), dueMs + UnitTime::EndingLimitMs);
        d.cutAt = qMax(d.cutAt, d.storeUntil);
    }
    return d;
}

struct AcquisitionLoop::Unit
{
    enum class Phase {
        Idle, // waits for its next slot
        Scanning, // asked for jobSlot
        Overdue, // asked for jobSlot, still measuring past its close: the slot went on
        Reopening, // the automatic reopen after a failed scan
        Failed, // the user is told; tried again at retryAt
        Retrying, // reopened and set up again
        Abandoning, // a job given up for the try the user asked for
        Done,
    };
    // How far the recovery of an outage (a failed scan until the unit answers again) has gone.
    enum class Outage {
        None,
        Automatic, // reopened at once; its next failure tells the user
        Told, // the user is told and the unit is retried
        UserTry, // the try under way was asked for by the user: its failure tells them again
    };
    Phase phase = Phase::Idle;
    Phase abandoned = Phase::Idle; // the phase whose job is being given up
    bool jobRunning = false; // started and its end not taken yet (it may outlive its phase)
    Outage outage = Outage::None;
    bool userContinued = false; // the user pressed 继续 in this outage: its end is theirs
    int next = 0; // the first slot it may still fill
    int jobSlot = -1; // the slot of the scan it was asked for
    qint64 requestMs = 0;
    int outageFrom = -1;
    qint64 failLimit = -1; // the failed reading's limit, kept by the automatic reopen's scan
    qint64 retryAt = -1;
    // Automatic tries scheduled since the user was told, or since a try reached the unit after
    // tries that could not: the index of the next wait in the quick schedule.
    int tries = 0;
    bool lastTryFailed = false; // its last try could not open the link or set the unit up
    bool heardLast = false; // the unit answered the last failed try
    qint64 failedAt = -1; // when its last try failed
    qint64 tryStartedAt = -1; // when its last try began
    // The user pressed 继续 while a scan of it was under way: that scan goes on, and the user's
    // try begins only if it fails.
    bool pressedDuringScan = false;
    // When its last job ended: a slot due after that and not asked of it was the loop's delay.
    qint64 freeAt = -1;
    // How long its recent ordinary replies took from their request (oldest first, at most
    // LearnedReplies).
    QVector<qint64> replies;
    // Slots of the gap the run's end closed while it was failed (for the ending row).
    int endGap = 0;
    QString error;
    // Emission side: the first slot of the run of slots it passed (-1: none) and whether a failure
    // is part of it (otherwise the unit was only slower than the interval).
    int gapFrom = -1;
    GapKind gapKind = GapKind::Slow;
    int slowPassed = 0; // slots passed in the run only for being slow

    // It has passed a slot for being slow before the one it measures (see slowerThanInterval).
    bool behind() const
    {
        return slowPassed > 0 || (gapFrom >= 0 && gapKind == GapKind::Slow && gapFrom < jobSlot);
    }

    bool waitsForUser() const { return outage == Outage::Told || outage == Outage::UserTry; }
};

struct AcquisitionLoop::Slot
{
    QVector<QStringList> values;
    QVector<bool> answered;
    QVector<GapEnd> back; // how a unit that answered this slot came back from an outage
    QVector<bool> late; // handed on while the unit was late for it: its reading may still come
    QVector<bool> missed; // not handed on yet, and the unit's reading of it never comes
    QVector<bool> slow; // not handed on yet, and the unit, slower than the interval, answered late
    QVector<bool> lateReply; // not handed on yet, and the unit's reply came past its store bound

    void size(int n)
    {
        if (values.size() == n)
            return;
        values.resize(n);
        answered.fill(false, n);
        back.fill(GapEnd::Plain, n);
        late.fill(false, n);
        missed.fill(false, n);
        slow.fill(false, n);
        lateReply.fill(false, n);
    }
};

namespace {

// For the waits that only the units' own limits end.
const std::atomic<bool> NeverStops { false };

const QString LogTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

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

qint64 AcquisitionLoop::closesMs(int slot) const
{
    return dueMs(slot) + m_intervalMs + UnitTime::toleranceMsOf(m_settings.intervalSeconds);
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
    const UnitShared &shared = m_shared[device];
    qint64 limit = shared.limit;
    // A scan's silence counts from its request's send: a link brought into step first has
    // spent part of the time before it.
    const int slot = shared.scanSlot;
    if (slot >= 0) {
        const qint64 sent = m_port.requestSentMs(device);
        const qint64 silent
            = UnitTime(shared.declaredMs, shared.learnedMs, m_settings.intervalSeconds)
                  .silentAt(dueMs(slot), sent);
        if (silent >= 0)
            limit = limit < 0 ? silent : qMin(limit, silent);
    }
    return limit >= 0 && m_clock.steadyMs() >= limit;
}

AcquisitionLoop::Deadlines AcquisitionLoop::deadlinesOf(int u, int slot, qint64 sentMs) const
{
    return jobDeadlines(dueMs(slot), sentMs, timeOf(u), slot == m_scans - 1);
}

UnitTime AcquisitionLoop::timeOf(int u) const
{
    return UnitTime(m_port.expectedScanMs(u), UnitTime::learnedFrom(m_units.at(u).replies),
        m_settings.intervalSeconds);
}

bool AcquisitionLoop::slowerThanInterval(int u) const
{
    return m_units.at(u).behind() && !timeOf(u).fitsInterval();
}

bool AcquisitionLoop::requestWentOutFor(int u, int slot) const
{
    const qint64 sent = m_port.requestSentMs(u);
    return sent >= 0 && slotMeasured(sent, m_units.at(u).jobSlot) == slot;
}

int AcquisitionLoop::slotMeasured(qint64 sentMs, int from) const
{
    const qint64 into = sentMs + UnitTime::toleranceMsOf(m_settings.intervalSeconds) - m_anchor;
    const qint64 slot = into < 0 ? 0 : into / m_intervalMs;
    return slot > INT_MAX ? INT_MAX : qMax(from, int(slot));
}

bool AcquisitionLoop::busy() const
{
    for (const Unit &unit : m_units) {
        switch (unit.phase) {
        case Unit::Phase::Scanning:
        case Unit::Phase::Overdue:
        case Unit::Phase::Reopening:
        case Unit::Phase::Retrying:
        case Unit::Phase::Abandoning:
            return true;
        default:
            break;
        }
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
    case Unit::Phase::Overdue:
        // The slots after the one it measures are due before it can be asked again; but a
        // request still being brought into step goes out for the slot whose time it is then.
        return slotMeasured(now, unit.jobSlot + 1);
    default:
        return slotForRequest(now, m_anchor, m_settings.intervalSeconds, unit.next);
    }
}

void AcquisitionLoop::startJob(int u, const ScanPort::Job &job, qint64 limit, int scanSlot)
{
    m_units[u].jobRunning = true;
    UnitShared &shared = m_shared[u];
    shared.limit = limit;
    shared.declaredMs = m_port.expectedScanMs(u);
    shared.learnedMs = UnitTime::learnedFrom(m_units.at(u).replies);
    shared.scanSlot = scanSlot;
    ScanPort::Job timed = job;
    timed.time = timeOf(u);
    m_port.start(u, timed);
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
            if (pending.at(u) && m_port.finished(u, result)) {
                pending[u] = false;
                m_units[u].jobRunning = false;
            }
        }
        if (pending.contains(true))
            m_port.waitForJobs(m_clock.steadyMs() + pollMs, NeverStops);
    }
}

bool AcquisitionLoop::catchUpSlot(int u, int slot, qint64 now) const
{
    const Unit &unit = m_units.at(u);
    const int before = slot - 1;
    return before >= unit.next && before >= m_emitNext && before < m_scans
        && unit.outage == Unit::Outage::None && m_port.expectedScanMs(u) >= 0
        && unit.freeAt > dueMs(before)
        && now <= dueMs(before) + UnitTime::marginMsOf(m_settings.intervalSeconds)
        // Room for the request to go out still within the slot's time.
        && now <= dueMs(slot) - 2 * UnitTime::toleranceMsOf(m_settings.intervalSeconds);
}

void AcquisitionLoop::startScan(int u, qint64 now, int slot)
{
    Unit &unit = m_units[u];
    const int interval = m_settings.intervalSeconds;
    unit.jobSlot = slot >= 0 ? slot : slotForRequest(now, m_anchor, interval, unit.next);
    unit.next = unit.jobSlot;
    unit.requestMs = now;
    unit.phase = Unit::Phase::Scanning;
    // Once the user is told, a scan has the whole limit; before, the automatic reopen's scan
    // keeps the failed reading's. A unit that gives its scan time is silent at its silence bound.
    const bool told = unit.waitsForUser();
    qint64 limit
        = now + UnitTime::readingLimitMsOf(interval) - (told ? 0 : UnitTime::ReopenReserveMs);
    if (unit.failLimit >= 0 && !told)
        limit = qMin(limit, unit.failLimit);
    ScanPort::Job job;
    job.steps = { ScanPort::Step::Request, ScanPort::Step::Receive };
    startJob(u, job, limit, unit.jobSlot);
    // The run's end waits for the last slot as long as this unit's reply may be stored, by the
    // scan time it has now.
    if (unit.jobSlot == m_scans - 1 && m_endBy >= 0)
        m_endBy = qMax(m_endBy, deadlinesOf(u, unit.jobSlot, -1).cutAt);
}

void AcquisitionLoop::startRetry(int u, qint64 now)
{
    Unit &unit = m_units[u];
    unit.phase = Unit::Phase::Retrying;
    unit.tryStartedAt = now;
    qInfo().noquote() << QStringLiteral("重新连接：设备%1（%2）")
                             .arg(unitName(u),
                                 unit.outage == Unit::Outage::UserTry ? QStringLiteral("用户继续")
                                                                      : QStringLiteral("自动"));
    // The user was told to switch the unit off and on: it comes back without its set-up.
    ScanPort::Job job;
    job.steps = { ScanPort::Step::CloseIfOpen, ScanPort::Step::Open, ScanPort::Step::Configure };
    if (m_settings.saveStart)
        job.steps << ScanPort::Step::LoggingOn;
    // A try the user asked for has the whole limit; an automatic one that hangs (a unit frozen
    // with its link up) is given up sooner, so the next try is not far behind its return.
    const qint64 limit = UnitTime::readingLimitMsOf(m_settings.intervalSeconds);
    startJob(u, job,
        now + (unit.outage == Unit::Outage::UserTry ? limit : qMin(limit, UnitTime::TryLimitMs)));
}

void AcquisitionLoop::tellUser(int u)
{
    Unit &unit = m_units[u];
    const qint64 now = m_clock.steadyMs();
    unit.outage = Unit::Outage::None;
    const bool othersWait = anyoneWaitsForUser();
    unit.outage = Unit::Outage::Told;
    // Each outage has its quick tries.
    unit.tries = 0;
    unit.lastTryFailed = false;
    unit.heardLast = false;
    scheduleTry(unit, now);
    qWarning().noquote() << QStringLiteral("重连失败：设备%1，等待恢复，未采集自%2")
                                .arg(
                                    unitName(u), slotTime(unit.outageFrom).toString(LogTimeFormat));
    // A press that came after this pass looked for one belongs to the units that waited then.
    if (!m_wait.exchange(true) && othersWait)
        m_pressPending = true;
    m_sink.caption(Caption::Continue);
    m_sink.message(m_settings.noticeTitle, tr("设备%1通讯异常，请关闭设备重试！").arg(unitName(u)));
    updateStatus();
}

void AcquisitionLoop::scheduleTry(Unit &unit, qint64 now, qint64 triedAt)
{
    unit.phase = Unit::Phase::Failed;
    unit.failedAt = now;
    // Counted from the start of the try that failed: its connect's own wait is part of the
    // spacing, so a unit back is read within about RetryMs of its return. A try that outlasted
    // the wait is followed soon, not at once.
    const qint64 from = triedAt >= 0 ? triedAt : now;
    unit.retryAt = qMax(from + UnitTime::retryDelayMs(unit.tries++), now + UnitTime::HeardRetryMs);
}

bool AcquisitionLoop::anyoneWaitsForUser() const
{
    for (const Unit &unit : m_units) {
        if (unit.waitsForUser())
            return true;
    }
    return false;
}

void AcquisitionLoop::takePress(qint64 now)
{
    if (m_ending)
        return;
    bool anyTold = false;
    for (const Unit &unit : qAsConst(m_units))
        anyTold = anyTold || unit.outage == Unit::Outage::Told;
    if (!anyTold) {
        // A second press while the user's try runs is the same decision: it is not kept for a
        // unit told later.
        if (anyoneWaitsForUser())
            m_wait = true;
        m_pressPending = false;
        return;
    }
    // The flag goes back up as it is read: a press is taken once, and one made later is seen.
    const bool pressed = !m_wait.exchange(true) || m_pressPending;
    m_pressPending = false;
    if (!pressed)
        return;
    // Every unit waiting for the user at this moment is tried at once.
    for (int u = 0; u < m_units.size(); ++u) {
        Unit &unit = m_units[u];
        if (unit.outage != Unit::Outage::Told)
            continue;
        unit.outage = Unit::Outage::UserTry;
        unit.userContinued = true;
        switch (unit.phase) {
        case Unit::Phase::Failed:
            startRetry(u, now);
            break;
        case Unit::Phase::Retrying:
            // An automatic try under way is given up at once and begun anew for the user.
            unit.abandoned = unit.phase;
            unit.phase = Unit::Phase::Abandoning;
            m_shared[u].limit = 0;
            break;
        case Unit::Phase::Scanning:
        case Unit::Phase::Overdue:
            // The unit was reached and set up again and is measuring (within its scan time): a
            // reading that comes is kept and ends the outage as the user's; the user's try
            // begins only if the scan fails.
            unit.pressedDuringScan = true;
            break;
        default:
            break;
        }
    }
}

bool AcquisitionLoop::measuring(int u) const
{
    const Unit &unit = m_units.at(u);
    Unit::Phase phase = unit.phase;
    if (phase == Unit::Phase::Abandoning)
        phase = unit.abandoned;
    return phase == Unit::Phase::Scanning || phase == Unit::Phase::Overdue;
}

void AcquisitionLoop::scanEnded(
    int u, ScanEnd how, const QStringList &values, const QString &error, qint64 now)
{
    Unit &unit = m_units[u];
    switch (how) {
    case ScanEnd::Answered: {
        const int slot = unit.jobSlot;
        unit.next = slot + 1;
        unit.phase = slot >= m_scans ? Unit::Phase::Done : Unit::Phase::Idle;
        const GapEnd back = unit.outage == Unit::Outage::None ? GapEnd::Plain : outageEnded(u);
        settleSlot(u, SlotEnd::Reading, values, back);
        return;
    }
    case ScanEnd::Late: {
        // The unit is alive, but its reply is its reading of a later moment: the slot stays
        // empty, and the unit is asked for the next one. In an outage the slot is part of it,
        // until the unit answers in time.
        const int slot = unit.jobSlot;
        if (unit.gapFrom < 0)
            qInfo().noquote() << QStringLiteral("设备%1应答晚于扫描%2的时限，读数不计入该扫描")
                                     .arg(unitName(u), slotTime(slot).toString(LogTimeFormat));
        unit.next = slot + 1;
        unit.phase = slot >= m_scans ? Unit::Phase::Done : Unit::Phase::Idle;
        settleSlot(u,
            unit.outage != Unit::Outage::None ? SlotEnd::Missed
                : slowerThanInterval(u)       ? SlotEnd::Slow
                                              : SlotEnd::Late);
        return;
    }
    case ScanEnd::Failed:
        unit.error = error;
        if (unit.outage == Unit::Outage::None) {
            unit.outageFrom = unit.jobSlot;
            unit.failLimit
                = unit.requestMs + UnitTime::readingLimitMsOf(m_settings.intervalSeconds);
        }
        settleSlot(u, SlotEnd::Missed);
        // The failed slot may still be taken by a reopen quicker than the tolerance.
        unit.next = unit.jobSlot;
        recover(u, now);
        return;
    case ScanEnd::Cut:
        // A unit known to be slower than the interval lost one more slot for being slow; any
        // other unit's reading that never came is a gap.
        settleSlot(u,
            unit.outage == Unit::Outage::None && slowerThanInterval(u) ? SlotEnd::Slow
                                                                       : SlotEnd::Missed);
        unit.phase = Unit::Phase::Done;
        return;
    }
}

void AcquisitionLoop::settleSlot(int u, SlotEnd end, const QStringList &values, GapEnd back)
{
    Unit &unit = m_units[u];
    const int slot = unit.jobSlot;
    // Measured after the planned end: not recorded.
    if (slot < 0 || slot >= m_scans)
        return;
    if (slot >= m_emitNext) {
        // Not handed on yet: it goes on with the reading, or as part of the unit's gap, when its
        // turn comes.
        Slot &row = m_slots[slot];
        row.size(m_units.size());
        if (end == SlotEnd::Reading) {
            row.values[u] = values;
            row.answered[u] = true;
            row.back[u] = back;
        } else if (end == SlotEnd::Missed) {
            row.missed[u] = true;
            // A gap it is in already is a failure's from here on.
            if (unit.gapFrom >= 0)
                unit.gapKind = GapKind::Failed;
        } else if (end == SlotEnd::Late) {
            row.lateReply[u] = true;
        } else {
            row.slow[u] = true;
        }
        return;
    }
    // Handed on while the unit was late for it: its reading is filled in, or no longer awaited.
    const auto held = m_held.find(slot);
    const bool awaited = held != m_held.end() && held->second.late.value(u);
    if (end != SlotEnd::Reading) {
        if (awaited) {
            held->second.late[u] = false;
            if (!held->second.late.contains(true))
                m_held.erase(held);
        }
        joinGap(unit, slot,
            end == SlotEnd::Missed     ? GapKind::Failed
                : end == SlotEnd::Late ? GapKind::Late
                                       : GapKind::Slow);
        return;
    }
    if (!awaited)
        return;
    Slot &row = held->second;
    // The first reading of a slot handed on without any: it gets its row now.
    if (!row.answered.contains(true))
        forgetEmptySlot(slot);
    row.values[u] = values;
    row.answered[u] = true;
    row.late[u] = false;
    QStringList readings;
    QVector<bool> passed;
    QVector<bool> fresh;
    for (int d = 0; d < m_units.size(); ++d) {
        const int channels = m_port.channelCount(d);
        for (int c = 0; c < channels; ++c) {
            readings << (row.answered.at(d) ? row.values.at(d).value(c) : QString());
            passed << !row.answered.at(d);
            fresh << (d == u);
        }
    }
    m_sink.filled(
        slotTime(slot), readings, passed.contains(true) ? passed : QVector<bool>(), fresh);
    if (!row.late.contains(true))
        m_held.erase(held);
    // A gap before the slot ends with it; the slots handed on since, passed while it measured,
    // begin the next one.
    QVector<Closure> closures;
    if (unit.gapFrom >= 0 && unit.gapFrom < slot)
        closeGap(u, slot - 1, back, closures);
    if (unit.gapFrom < 0 && m_emitNext > slot + 1) {
        unit.gapFrom = slot + 1;
        unit.gapKind = GapKind::Slow;
    }
    writeGaps(closures);
}

void AcquisitionLoop::joinGap(Unit &unit, int slot, GapKind kind)
{
    if (unit.gapFrom < 0) {
        unit.gapFrom = slot;
        unit.gapKind = kind;
    } else {
        unit.gapFrom = qMin(unit.gapFrom, slot);
        unit.gapKind = qMax(unit.gapKind, kind);
    }
}

AcquisitionLoop::GapEnd AcquisitionLoop::outageEnded(int u)
{
    Unit &unit = m_units[u];
    const bool wasTold = unit.waitsForUser();
    const GapEnd back = unit.userContinued ? GapEnd::User
        : wasTold                          ? GapEnd::Automatic
                                           : GapEnd::Plain;
    qInfo().noquote() << QStringLiteral("设备%1恢复采集：%2")
                             .arg(unitName(u),
                                 back == GapEnd::User            ? QStringLiteral("用户继续后")
                                     : back == GapEnd::Automatic ? QStringLiteral("自动重连")
                                                                 : QStringLiteral("自动重新打开"));
    unit.outage = Unit::Outage::None;
    unit.userContinued = false;
    unit.pressedDuringScan = false;
    unit.failLimit = -1;
    unit.outageFrom = -1;
    unit.error.clear();
    if (wasTold && !anyoneWaitsForUser()) {
        m_wait = false;
        m_pressPending = false;
        m_sink.caption(Caption::Stop);
    }
    return back;
}

void AcquisitionLoop::recover(int u, qint64 now)
{
    Unit &unit = m_units[u];
    const Unit::Outage before = unit.outage;
    if (before == Unit::Outage::None)
        unit.outage = Unit::Outage::Automatic;
    if (m_ending) {
        unit.phase = Unit::Phase::Done;
        return;
    }
    qWarning().noquote() << QStringLiteral("通讯异常：设备%1，扫描%2，%3")
                                .arg(unitName(u), slotTime(unit.jobSlot).toString(LogTimeFormat),
                                    unit.error);
    switch (before) {
    case Unit::Outage::UserTry:
        // A scan under way when the user pressed 继续 failed: the user's try begins now.
        if (unit.pressedDuringScan) {
            unit.pressedDuringScan = false;
            startRetry(u, now);
            return;
        }
        // The user hears again only of an attempt they asked for.
        tellUser(u);
        return;
    case Unit::Outage::Told:
        scheduleTry(unit, now);
        return;
    case Unit::Outage::Automatic:
        tellUser(u);
        return;
    case Unit::Outage::None:
        break;
    }
    unit.phase = Unit::Phase::Reopening;
    // A unit switched off and on meanwhile has lost its set-up: it is set up as at the start.
    ScanPort::Job job;
    job.steps = { ScanPort::Step::CloseIfOpen, ScanPort::Step::Pause, ScanPort::Step::Open,
        ScanPort::Step::Configure };
    if (m_settings.saveStart)
        job.steps << ScanPort::Step::LoggingOn;
    startJob(u, job, unit.failLimit);
}

qint64 AcquisitionLoop::reslotLateRequest(int u)
{
    Unit &unit = m_units[u];
    const qint64 reported = m_port.requestSentMs(u);
    const qint64 sent = reported >= 0 ? reported : unit.requestMs;
    const int measured = slotMeasured(sent, unit.jobSlot);
    if (measured == unit.jobSlot)
        return sent;
    qInfo().noquote() << QStringLiteral("设备%1的请求晚于扫描%2%3毫秒发出，读数属于扫描%4")
                             .arg(unitName(u), slotTime(unit.jobSlot).toString(LogTimeFormat),
                                 QString::number(sent - dueMs(unit.jobSlot)),
                                 slotTime(measured).toString(LogTimeFormat));
    // The slot it was asked for stays empty: one more passed by a unit known to be slower than
    // the interval, otherwise part of a gap.
    settleSlot(u,
        unit.outage == Unit::Outage::None && slowerThanInterval(u) ? SlotEnd::Slow
                                                                   : SlotEnd::Missed);
    unit.jobSlot = measured;
    return sent;
}

void AcquisitionLoop::jobEnded(int u, const ScanPort::Result &result, qint64 now)
{
    Unit &unit = m_units[u];
    if (unit.phase == Unit::Phase::Abandoning) {
        if (result.ok || m_ending) {
            // It ended before it was given up: taken as it came.
            unit.phase = unit.abandoned;
        } else {
            startRetry(u, now);
            return;
        }
    }
    switch (unit.phase) {
    case Unit::Phase::Scanning:
    case Unit::Phase::Overdue: {
        const qint64 replied = result.endedMs >= 0 ? result.endedMs : now;
        const qint64 sent = reslotLateRequest(u);
        if (!result.ok) {
            scanEnded(u, ScanEnd::Failed, QStringList(),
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
            m_status = tr("设备%1返回%2个数据，与%3个通道不符！")
                           .arg(unitName(u), QString::number(result.values.size()),
                               QString::number(expected));
            m_sink.status(m_status);
            m_statusHeld = true;
            scanEnded(u, ScanEnd::Failed, QStringList(), tr("获取通道数据失败!"), now);
            return;
        }
        // Judged by the scan time known before this reply; then the reply teaches it.
        const bool late = timeOf(u).isLate(dueMs(unit.jobSlot), replied);
        unit.replies << replied - sent;
        if (unit.replies.size() > UnitTime::LearnedReplies)
            unit.replies.removeFirst();
        scanEnded(u, late ? ScanEnd::Late : ScanEnd::Answered, result.values, QString(), now);
        return;
    }
    case Unit::Phase::Reopening:
        if (result.ok && !m_ending) {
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
            // The unit is back after tries that could not reach it: should its first scan fail
            // (an answer left over from its outage), it has the quick tries again, not the
            // next turn of RetryMs.
            if (unit.lastTryFailed)
                unit.tries = 0;
            unit.lastTryFailed = false;
        } else if (unit.outage == Unit::Outage::UserTry) {
            tellUser(u);
        } else {
            unit.lastTryFailed = true;
            // A try the unit answered, wrongly, after tries it was silent through: a unit back
            // from a freeze first answers the commands it missed. The next try, soon, reopens
            // the link and drops those answers.
            const bool back = result.heard && !unit.heardLast;
            unit.heardLast = result.heard;
            if (back) {
                unit.phase = Unit::Phase::Failed;
                unit.failedAt = now;
                unit.retryAt = now + UnitTime::retryDelayMs(0);
            } else {
                scheduleTry(unit, now, unit.tryStartedAt);
            }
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
    const QString who = names.join(tr("、"));
    const QString first = slotTime(from).toString(LogTimeFormat);
    const QString last = slotTime(to).toString(LogTimeFormat);
    // The slots with a stored row are the units' missing readings; those without one are missing
    // scans, told once: in this row, when no row before told them. A row of missing scans alone
    // counts them.
    int empty = 0;
    int untold = 0;
    takeEmptySlots(from, to, empty, untold);
    const int readings = to - from + 1 - empty;
    // A row of slots all told before (the same slots, ended another way) still names its unit
    // and counts them.
    const int count = readings > 0 ? readings : untold > 0 ? untold : empty;
    const int more = readings > 0 ? untold : 0;
    QString line = QStringLiteral("未采集的扫描：设备%1，%2 至 %3，共%4次")
                       .arg(who, first, last, QString::number(count));
    if (more > 0)
        line += QStringLiteral("，另缺失扫描%1次").arg(more);
    qWarning().noquote() << line;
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
    row = row.arg(who, first, last, QString::number(count));
    if (more > 0)
        row += tr("，另缺失扫描%1次").arg(more);
    if (end == GapEnd::Automatic)
        qInfo().noquote() << row;
    m_sink.audit(row);
}

void AcquisitionLoop::closeGap(int u, int to, GapEnd end, QVector<Closure> &closures)
{
    Unit &unit = m_units[u];
    const int from = unit.gapFrom;
    const GapKind kind = unit.gapKind;
    unit.gapFrom = -1;
    unit.gapKind = GapKind::Slow;
    if (from < 0 || to < from)
        return;
    if (kind == GapKind::Failed) {
        closures.append({ u, from, to, end });
        return;
    }
    if (kind == GapKind::Late) {
        // Alive but slower than its scan time for a while: its own run of slots, one row.
        const QString first = slotTime(from).toString(LogTimeFormat);
        const QString last = slotTime(to).toString(LogTimeFormat);
        const int count = to - from + 1;
        qWarning().noquote() << QStringLiteral("应答晚于扫描时限的扫描：设备%1，%2 至 %3，共%4次")
                                    .arg(unitName(u), first, last, QString::number(count));
        m_sink.audit(tr("设备应答晚于扫描时限，读数未计入：设备%1，%2至%3，共%4次")
                         .arg(unitName(u), first, last, QString::number(count)));
        return;
    }
    // Passed only because its previous scan was still in time: told once, counted at the end.
    if (unit.slowPassed == 0) {
        const QString row = tr("设备%1扫描慢于采集间隔，未及时应答的扫描留空").arg(unitName(u));
        qWarning().noquote() << row << slotTime(from).toString(LogTimeFormat);
        m_sink.audit(row);
    }
    unit.slowPassed += to - from + 1;
    m_sink.slowPassed(u, unit.slowPassed);
}

void AcquisitionLoop::noteEmptySlot(int slot)
{
    if (!m_empty.isEmpty() && !m_empty.last().told && m_empty.last().to == slot - 1)
        m_empty.last().to = slot;
    else
        m_empty.append({ slot, slot, false });
}

void AcquisitionLoop::forgetEmptySlot(int slot)
{
    for (int i = 0; i < m_empty.size(); ++i) {
        const EmptyRun run = m_empty.at(i);
        if (slot < run.from || slot > run.to || run.told)
            continue;
        m_empty.remove(i);
        if (slot < run.to)
            m_empty.insert(i, { slot + 1, run.to, false });
        if (run.from < slot)
            m_empty.insert(i, { run.from, slot - 1, false });
        return;
    }
}

void AcquisitionLoop::takeEmptySlots(int from, int to, int &all, int &untold)
{
    all = 0;
    untold = 0;
    QVector<EmptyRun> runs;
    for (const EmptyRun &run : qAsConst(m_empty)) {
        const int a = qMax(run.from, from);
        const int b = qMin(run.to, to);
        if (a > b) {
            runs.append(run);
            continue;
        }
        all += b - a + 1;
        if (run.told) {
            runs.append(run);
            continue;
        }
        untold += b - a + 1;
        // The part inside [from, to] is told now; the rest stays as it was.
        if (run.from < a)
            runs.append({ run.from, a - 1, false });
        runs.append({ a, b, true });
        if (b < run.to)
            runs.append({ b + 1, run.to, false });
    }
    m_empty = runs;
}

void AcquisitionLoop::writeGaps(QVector<Closure> &closures)
{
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
        writeGap(units, c.from, c.to, c.end);
    }
    // Empty slots before every gap still open were told (or belong to no gap: the program's own
    // delay has its own row): no later row covers them.
    int open = m_emitNext;
    for (const Unit &unit : qAsConst(m_units)) {
        if (unit.gapFrom >= 0)
            open = qMin(open, unit.gapFrom);
    }
    while (!m_empty.isEmpty() && m_empty.first().to < open)
        m_empty.removeFirst();
}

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
        row.size(n);
        QStringList readings;
        QVector<bool> passed;
        bool any = false;
        bool all = true;
        bool delayed = false;
        closures.clear();
        for (int u = 0; u < n; ++u) {
            Unit &unit = m_units[u];
            const bool answered = row.answered.at(u);
            // Free only when its previous job had ended by the slot's due time: a unit still
            // answering the slot before then missed this one for its own slowness.
            const bool free = (unit.phase == Unit::Phase::Idle
                                  || (unit.phase == Unit::Phase::Scanning && unit.jobSlot > s))
                && unit.freeAt <= dueMs(s);
            if (answered) {
                any = true;
                closeGap(u, s - 1, row.back.at(u), closures);
            } else if (unit.phase == Unit::Phase::Overdue
                && (unit.jobSlot == s || requestWentOutFor(u, s))) {
                row.late[u] = true;
            } else if (unit.outage != Unit::Outage::None || row.missed.at(u)) {
                joinGap(unit, s, GapKind::Failed);
            } else if (row.lateReply.at(u)) {
                joinGap(unit, s, GapKind::Late);
            } else if (free && !row.slow.at(u)) {
                // Free to be asked while the slot could be taken, and not asked: the loop's own
                // delay, not the unit's.
                delayed = true;
            } else if (unit.phase == Unit::Phase::Overdue && timeOf(u).fitsInterval()) {
                // Still answering an earlier slot past its time, though its replies have shown
                // it answers within the interval: one reply late (a hang), not a slow unit.
                joinGap(unit, s, GapKind::Late);
            } else {
                joinGap(unit, s, GapKind::Slow);
            }
            all = all && answered;
            const int channels = m_port.channelCount(u);
            for (int c = 0; c < channels; ++c) {
                readings << (answered ? row.values.at(u).value(c) : QString());
                passed << !answered;
            }
        }
        m_emitNext = s + 1;
        // Without a row unless a late unit fills it yet.
        if (!any)
            noteEmptySlot(s);
        writeGaps(closures);
        noteDelay(delayed ? s : -1);
        if (any)
            m_sink.scan(slotTime(s), readings, all ? QVector<bool>() : passed);
        if (row.late.contains(true))
            m_held[s] = std::move(row);
        m_statusHeld = false;
    }
}

void AcquisitionLoop::closeGaps(int lastSlot, bool ending)
{
    QVector<Closure> closures;
    for (int u = 0; u < m_units.size(); ++u) {
        Unit &unit = m_units[u];
        const GapEnd end = ending && unit.waitsForUser() ? GapEnd::Ended : GapEnd::Plain;
        if (unit.gapFrom >= 0 && unit.gapFrom <= lastSlot) {
            if (unit.outage != Unit::Outage::None)
                unit.endGap = lastSlot - unit.gapFrom + 1;
            closeGap(u, lastSlot, end, closures);
        }
        unit.gapFrom = -1;
    }
    writeGaps(closures);
    noteDelay(-1);
}

void AcquisitionLoop::noteDelay(int slot)
{
    if (slot >= 0) {
        if (m_delayFrom < 0)
            m_delayFrom = slot;
        m_delayTo = slot;
        return;
    }
    if (m_delayFrom < 0)
        return;
    const QString first = slotTime(m_delayFrom).toString(LogTimeFormat);
    const QString last = slotTime(m_delayTo).toString(LogTimeFormat);
    const int count = m_delayTo - m_delayFrom + 1;
    m_delayFrom = m_delayTo = -1;
    qWarning().noquote() << QStringLiteral("程序延迟，未按时请求的扫描：%1 至 %2，共%3次")
                                .arg(first, last)
                                .arg(count);
    m_sink.audit(tr("程序延迟，未按时采集：%1至%2，共%3次").arg(first, last).arg(count));
}

void AcquisitionLoop::updateStatus()
{
    if (m_statusHeld)
        return;
    QString text;
    for (int u = 0; u < m_units.size() && text.isEmpty(); ++u) {
        if (m_units.at(u).waitsForUser())
            text = tr("设备%1通讯异常，等待设备恢复...").arg(unitName(u));
    }
    // A unit that failed is named from its failure on, while it is reopened.
    for (int u = 0; u < m_units.size() && text.isEmpty(); ++u) {
        if (m_units.at(u).outage == Unit::Outage::Automatic)
            text = tr("设备%1通讯异常，正在重新连接...").arg(unitName(u));
    }
    // A unit known to be slower than the interval is late every other slot: not news.
    for (int u = 0; u < m_units.size() && text.isEmpty(); ++u) {
        const Unit &unit = m_units.at(u);
        if (unit.phase == Unit::Phase::Overdue && !slowerThanInterval(u))
            text = tr("等待设备%1应答...").arg(unitName(u));
    }
    if (text.isEmpty())
        text = tr("采集中...");
    if (text == m_status)
        return;
    m_status = text;
    m_sink.status(text);
}

void AcquisitionLoop::run(const Settings &settings)
{
    m_settings = settings;
    m_settings.intervalSeconds = qMax(1, settings.intervalSeconds);
    m_intervalMs = qint64(m_settings.intervalSeconds) * 1000;
    if (!waitForStart()) {
        // The units stay open with their logging untouched; the window closes them.
        m_sink.caption(Caption::End);
        return;
    }
    beginAcquisition();
    while (!m_stop) {
        const qint64 now = m_clock.steadyMs();
        if (!pass(now))
            break;
        waitForJobs(qMax(wakeAt(now), now + 1));
    }
    // The run has one ending, whichever came first: a stop, or the planned end, which raises the
    // flag itself so that a press from now on finds the run over.
    m_stopped = m_stop.exchange(true);
    endRun();
}

bool AcquisitionLoop::waitForStart()
{
    m_sink.status(tr("开始等待中..."));
    m_sleeper.sleepMs(10);
    while (!m_stop && m_clock.now().msecsTo(m_settings.plannedStart) >= 0)
        m_sleeper.sleepMs(10);
    return !m_stop;
}

void AcquisitionLoop::beginAcquisition()
{
    const int n = m_port.deviceCount();
    m_units = QVector<Unit>(n);
    m_unitCount = n;
    m_shared.reset(new UnitShared[std::size_t(qMax(1, n))]);
    m_delayFrom = m_delayTo = -1;
    m_empty.clear();
    m_port.setGiveUp([this](int device) { return driverShouldGiveUp(device); });
    m_stopEndsWaits = true;
    m_ending = false;
    m_stopped = false;

    if (m_settings.saveStart) {
        // Every unit's logging at once; the run's time starts once they are all on.
        ScanPort::Job job;
        job.steps = { ScanPort::Step::LoggingOn };
        // A stop ends these waits itself.
        runOnEveryUnit(
            job, m_clock.steadyMs() + UnitTime::readingLimitMsOf(m_settings.intervalSeconds), 1000);
    }

    // The stamps and the grid from the same moment.
    m_runStart = m_clock.now();
    m_anchor = m_clock.steadyMs();
    m_sink.started(m_runStart);
    m_scans = scanCount(m_runStart.secsTo(m_settings.plannedEnd), m_settings.intervalSeconds);
    m_emitNext = 0;
    m_statusHeld = false;
    m_status = tr("采集中...");
    m_sink.status(m_status);
    // A planned run ends at its end: its last slot waits for a reading until its close, no less
    // than the ending limit and as long as each unit's reply may be stored.
    m_endBy = -1;
    if (m_scans != INT_MAX) {
        const int last = m_scans - 1;
        m_endBy = jobDeadlines(dueMs(last), -1, UnitTime(-1, -1, m_settings.intervalSeconds), true)
                      .cutAt;
        for (int u = 0; u < n; ++u)
            m_endBy = qMax(m_endBy, deadlinesOf(u, last, -1).cutAt);
    }
}

bool AcquisitionLoop::pass(qint64 now)
{
    // The user's 继续 first: a unit told in this pass waits for a press of its own.
    takePress(now);
    takeJobEnds(now);
    if (m_stop)
        return false;
    cutAtThePlannedEnd(now);
    for (int u = 0; u < m_units.size(); ++u)
        unitTurn(u, now);
    int upTo = INT_MAX;
    for (int u = 0; u < m_units.size(); ++u)
        upTo = qMin(upTo, frontier(u, now));
    if (m_units.isEmpty())
        upTo = slotForRequest(now, m_anchor, m_settings.intervalSeconds, m_emitNext);
    emitSlots(upTo);
    updateStatus();
    // Past the last slot the run waits only for late readings, until its end.
    return m_emitNext < m_scans || (!m_held.empty() && !m_ending);
}

void AcquisitionLoop::takeJobEnds(qint64 now)
{
    for (int u = 0; u < m_units.size(); ++u) {
        ScanPort::Result result;
        if (m_units.at(u).jobRunning && m_port.finished(u, result)) {
            m_units[u].jobRunning = false;
            m_units[u].freeAt = result.endedMs >= 0 ? result.endedMs : now;
            jobEnded(u, result, now);
        }
    }
}

void AcquisitionLoop::cutAtThePlannedEnd(qint64 now)
{
    if (m_endBy < 0 || now < m_endBy || m_ending)
        return;
    // A reading still awaited is not waited for any longer, whenever the unit's driver sees that
    // it was given up.
    m_ending = true;
    for (int u = 0; u < m_units.size(); ++u) {
        if (measuring(u))
            scanEnded(u, ScanEnd::Cut, QStringList(), QString(), now);
    }
}

void AcquisitionLoop::unitTurn(int u, qint64 now)
{
    Unit &unit = m_units[u];
    switch (unit.phase) {
    case Unit::Phase::Idle: {
        const int slot = slotForRequest(now, m_anchor, m_settings.intervalSeconds, unit.next);
        if (catchUpSlot(u, slot, now)) {
            startScan(u, now, slot - 1);
            return;
        }
        if (slot >= m_scans)
            unit.phase = Unit::Phase::Done;
        else if (now >= dueMs(slot))
            startScan(u, now);
        return;
    }
    case Unit::Phase::Failed:
        if (m_ending)
            return;
        if (now >= unit.retryAt) {
            startRetry(u, now);
        } else if (!unit.heardLast && unit.retryAt > now + UnitTime::HeardRetryMs) {
            // A unit back from a freeze answers the commands of the tries it missed: it is
            // alive, and tried again soon rather than at its next turn.
            const qint64 heard = m_port.msSinceHeard(u);
            if (heard >= 0 && heard < now - unit.failedAt) {
                qInfo().noquote() << QStringLiteral("设备%1有应答，提前重新连接").arg(unitName(u));
                unit.heardLast = true;
                unit.retryAt = now + UnitTime::HeardRetryMs;
            }
        }
        return;
    case Unit::Phase::Scanning:
        // The planned run's last slot has no slot after it to hand on: it waits for its
        // readings until the planned end cuts them, and goes on once, whole.
        if (now > closesMs(unit.jobSlot) && unit.jobSlot != m_scans - 1)
            unit.phase = Unit::Phase::Overdue;
        return;
    default:
        return;
    }
}

qint64 AcquisitionLoop::wakeAt(qint64 now) const
{
    const qint64 tolerance = UnitTime::toleranceMsOf(m_settings.intervalSeconds);
    qint64 wake = now + 1000;
    for (int u = 0; u < m_units.size(); ++u) {
        const Unit &unit = m_units.at(u);
        switch (unit.phase) {
        case Unit::Phase::Idle:
            wake = qMin(
                wake, dueMs(slotForRequest(now, m_anchor, m_settings.intervalSeconds, unit.next)));
            break;
        case Unit::Phase::Done:
            break;
        case Unit::Phase::Scanning:
            if (unit.jobSlot != m_scans - 1)
                wake = qMin(wake, closesMs(unit.jobSlot) + 1);
            break;
        case Unit::Phase::Overdue: {
            // The slot whose time it is now is handed on once that time is over.
            const int slot = frontier(u, now);
            if (slot < m_scans)
                wake = qMin(wake, dueMs(slot + 1) - tolerance);
            break;
        }
        default: {
            if (unit.phase == Unit::Phase::Failed && !m_ending)
                wake = qMin(wake, unit.retryAt);
            // The slots it passes are handed on once they are past taking (their due time and
            // the tolerance), not before: no wake-up before then.
            const int slot = frontier(u, now);
            if (slot < m_scans)
                wake = qMin(wake, dueMs(slot) + tolerance + 1);
            break;
        }
        }
    }
    if (anyoneWaitsForUser())
        wake = qMin(wake, now + 100);
    if (m_endBy >= 0 && !m_ending)
        wake = qMin(wake, m_endBy);
    return wake;
}

void AcquisitionLoop::endRun()
{
    m_sink.ending();
    settleTheEnd();
    endJobs();
    closeUnits();
    m_port.setGiveUp({});
    m_sink.caption(Caption::End);
    reportTheEnd();
}

void AcquisitionLoop::settleTheEnd()
{
    const int n = m_units.size();
    // Stopped: what every unit answered up to the last slot due is handed on; a slot a unit is
    // still measuring in time is dropped as unfinished, a slot it passed is its gap. The slot
    // under way at the stop (the last one due, the planned run's last one included) has no later
    // slot to take its place: once a unit answered it, it goes on with what was answered, and a
    // unit still measuring it leaves its cell empty, told.
    const qint64 stoppedAt = m_clock.steadyMs();
    if (m_stopped) {
        qint64 lastDue = (stoppedAt - m_anchor) / m_intervalMs;
        int last = int(qMin<qint64>(lastDue, qint64(m_scans) - 1));
        const int underWay = last;
        const auto underWayRow = m_slots.find(underWay);
        const bool underWayAnswered
            = underWayRow != m_slots.end() && underWayRow->second.answered.contains(true);
        for (int u = 0; u < n; ++u) {
            const Unit &unit = m_units.at(u);
            if (underWayAnswered && measuring(u) && unit.jobSlot == underWay) {
                scanEnded(u, ScanEnd::Cut, QStringList(), QString(), stoppedAt);
                continue;
            }
            const bool late = unit.phase == Unit::Phase::Overdue
                || (unit.phase == Unit::Phase::Scanning
                    && stoppedAt - unit.requestMs > m_intervalMs);
            if (unit.outage == Unit::Outage::None && !late)
                last = int(qMin<qint64>(last, qint64(frontier(u, stoppedAt)) - 1));
        }
        emitSlots(last + 1);
    }
    // A reading still awaited never comes: the stop or the planned end cut it.
    for (int u = 0; u < n; ++u) {
        if (measuring(u))
            scanEnded(u, ScanEnd::Cut, QStringList(), QString(), stoppedAt);
    }
    m_held.clear();
    closeGaps(m_emitNext - 1, m_stopped);
}

void AcquisitionLoop::endJobs()
{
    const int n = m_units.size();
    // Jobs still under way give up (the stop or the planned end ends their waits).
    m_ending = true;
    for (;;) {
        bool running = false;
        for (int u = 0; u < n; ++u) {
            ScanPort::Result result;
            Unit &unit = m_units[u];
            if (!unit.jobRunning)
                continue;
            if (m_port.finished(u, result)) {
                unit.jobRunning = false;
                unit.phase = Unit::Phase::Done;
            } else {
                running = true;
            }
        }
        if (!running)
            break;
        m_port.waitForJobs(m_clock.steadyMs() + 100, NeverStops);
    }
}

void AcquisitionLoop::closeUnits()
{
    // A stop no longer cuts the waits short, but a silent unit keeps the run no longer than a
    // few seconds; every unit gets its logging off and its close, side by side.
    m_stopEndsWaits = false;
    m_ending = false;
    const qint64 limit = m_clock.steadyMs() + UnitTime::EndingLimitMs;
    ScanPort::Job job;
    job.allSteps = true;
    if (m_settings.saveStart)
        job.steps << ScanPort::Step::LoggingOff;
    job.steps << ScanPort::Step::Close;
    runOnEveryUnit(job, limit, 100);
}

void AcquisitionLoop::reportTheEnd()
{
    const int n = m_units.size();
    // The slots slow units passed, counted once at the end.
    QStringList slow;
    for (int u = 0; u < n; ++u) {
        if (m_units.at(u).slowPassed > 0)
            slow << tr("设备%1扫描慢于采集间隔，未采集%2次")
                        .arg(unitName(u), QString::number(m_units.at(u).slowPassed));
    }
    if (m_stopped) {
        if (!slow.isEmpty())
            m_sink.audit(slow.join(tr("；")));
        return;
    }
    // The run reached its planned end: it ended as planned, whatever units were failed then;
    // its ending row names them (their gap rows tell the slots).
    QString error;
    QStringList failed;
    for (int u = 0; u < n; ++u) {
        const Unit &unit = m_units.at(u);
        if (unit.outage == Unit::Outage::None)
            continue;
        if (error.isEmpty())
            error = unit.error;
        failed << (unit.endGap > 0
                ? tr("设备%1通讯异常，未采集%2次").arg(unitName(u), QString::number(unit.endGap))
                : tr("设备%1通讯异常").arg(unitName(u)));
    }
    if (!error.isEmpty())
        m_sink.message(m_settings.warningTitle, error);
    m_sink.audit((QStringList { tr("采集结束") } + failed + slow).join(tr("；")));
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
