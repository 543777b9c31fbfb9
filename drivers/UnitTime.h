#pragma once

#include <QVector>
#include <QtGlobal>

#include <algorithm>

// A unit's time: every bound an acquisition unit is held to, in the online run, at its set-up and
// in its driver's reading waits, comes from this one value, so that a unit the set-up passes is
// one the run reads and no copy of a margin can drift from another.
//
//   figure            what                                   where it counts
//   declared scan     the driver's figure for one scan of     the scan, until replies teach
//                     its channels at the rate set up         more (-1: the unit gives none)
//   learned scan      what its recent replies took from       the scan, once larger (see
//                     their request (learnedFrom)             learnedFrom)
//   scan              the larger of the two                   every bound below
//   measuring         from the request to scan + the plain    line noise in that time is not
//                     reply time                              the answer (the drivers)
//   store bound       slot due + scan + margin                a reply after it is late: its
//                                                             slot stays empty
//   silence bound     request sent + scan + SilenceMarginMs,  the unit failed: reopened, then
//                     never before the store bound            told (set-up: named)
//   reading bound     the silence bound from the request,     a driver's reading wait gives
//                     less keptBackMs (the set-up's           up (set-up: SetUpMarginMs
//                     SetUpMarginMs)                          sooner than the run would)
//
// "Late" means past the store bound, and only that. A unit "fits the interval" when its replies
// have shown that its scan takes no longer than the interval: the slots it passes while a reply
// is late are that reply's, not a unit slower than the interval.
//
// The tries after an outage are timed here too: soon at first, then every RetryMs counted from
// the start of the try before (its connect's own wait included).
struct UnitTime
{
    qint64 declaredScanMs = -1;
    qint64 learnedScanMs = -1;
    int intervalSeconds = 1;
    // How much sooner than the run's silence bound a driver's reading wait gives up (0 in the
    // run). The set-up keeps SetUpMarginMs back, so that a unit it passes is one whose reading
    // the run still takes on a busy machine: one slower is named at the set-up.
    qint64 keptBackMs = 0;

    // How long past its scan a unit may stay silent after its request before it is taken as
    // failed: longer than a lost TCP segment or a busy machine, so that an alive unit's one slow
    // reply costs a slot, not a reopen.
    static constexpr qint64 SilenceMarginMs = 10000;
    // The ordinary reply time of a command that measures nothing, once the unit has measured.
    static constexpr qint64 PlainReplyMs = 1000;
    // The replies learnedFrom keeps in view.
    static constexpr int LearnedReplies = 5;
    // How often a failed unit is tried again once the first quick tries have failed.
    static constexpr qint64 RetryMs = 10000;
    // How long an automatic try (reopen, set-up) may take before it is given up.
    static constexpr qint64 TryLimitMs = 30000;
    // A unit silent through its last try that is heard from is tried again this soon.
    static constexpr qint64 HeardRetryMs = 1000;
    // The part of a reading's limit kept for the automatic reopen's scan.
    static constexpr qint64 ReopenReserveMs = 10000;
    // How long the ending (logging off, closing) may wait for silent units.
    static constexpr qint64 EndingLimitMs = 5000;
    // What the set-up keeps back of the silence bound (see keptBackMs).
    static constexpr qint64 SetUpMarginMs = 500;

    UnitTime() = default;
    UnitTime(qint64 declared, qint64 learned, int interval)
        : declaredScanMs(declared)
        , learnedScanMs(learned)
        , intervalSeconds(qMax(1, interval))
    {
    }

    static qint64 intervalMsOf(int intervalSeconds)
    {
        return qint64(qMax(1, intervalSeconds)) * 1000;
    }
    qint64 intervalMs() const { return intervalMsOf(intervalSeconds); }
    // The jitter a request may come late and still take its slot: a tenth of the interval.
    static qint64 toleranceMsOf(int intervalSeconds) { return intervalMsOf(intervalSeconds) / 10; }
    qint64 toleranceMs() const { return toleranceMsOf(intervalSeconds); }
    // How long past its scan a reply is still stored: max(1 s, a tenth of the interval). Room
    // for a reply the link or a busy machine delayed, never so much that a reading of a later
    // moment is stored under an earlier slot.
    static qint64 marginMsOf(int intervalSeconds)
    {
        return qMax<qint64>(1000, toleranceMsOf(intervalSeconds));
    }
    qint64 marginMs() const { return marginMsOf(intervalSeconds); }

    // A unit that declares no scan time has never been bounded by one: what it is learned to
    // take would be the only figure, and a hang early in the run would make it.
    qint64 scanMs() const { return declaredScanMs < 0 ? -1 : qMax(declaredScanMs, learnedScanMs); }
    // From its request until its answer can have come: the scan, then the reply (-1: unknown).
    qint64 measuringMs() const { return scanMs() < 0 ? -1 : scanMs() + PlainReplyMs; }
    qint64 storeUntil(qint64 dueMs) const
    {
        return scanMs() < 0 ? -1 : dueMs + scanMs() + marginMs();
    }
    bool isLate(qint64 dueMs, qint64 repliedMs) const
    {
        return scanMs() >= 0 && repliedMs > storeUntil(dueMs);
    }
    // `sentMs` -1: not sent yet (no bound).
    qint64 silentAt(qint64 dueMs, qint64 sentMs) const
    {
        if (scanMs() < 0 || sentMs < 0)
            return -1;
        return qMax(sentMs + scanMs() + SilenceMarginMs, storeUntil(dueMs));
    }
    // The silence bound counted from the request alone (sent on its slot's due time): how long
    // a reading is waited for at the set-up and by the drivers (-1: unknown).
    qint64 silenceAfterRequestMs() const { return silentAt(0, 0); }
    // How long a driver waits for a reading from its request (-1: unknown): the silence bound,
    // less what the set-up keeps back.
    qint64 readingBoundMs() const
    {
        const qint64 silence = silenceAfterRequestMs();
        return silence < 0 ? -1 : qMax<qint64>(0, silence - keptBackMs);
    }
    // The time a set-up holds a unit's reading to: the run's at `intervalSeconds`, SetUpMarginMs
    // sooner.
    static UnitTime forSetUp(int intervalSeconds)
    {
        UnitTime time(-1, -1, intervalSeconds);
        time.keptBackMs = SetUpMarginMs;
        return time;
    }
    bool fitsInterval() const
    {
        return declaredScanMs >= 0 && learnedScanMs >= 0 && scanMs() <= intervalMs();
    }

    // The scan time learned from how long a unit's recent ordinary replies took from their
    // request (oldest first): the second shortest of the last LearnedReplies, once three are
    // known (-1 before). One or two slow replies after a hang do not move it; a unit steadily
    // slower than its figure moves it after its first slow replies.
    static qint64 learnedFrom(const QVector<qint64> &replyMs)
    {
        if (replyMs.size() < 3)
            return -1;
        QVector<qint64> recent = replyMs.mid(qMax(0, replyMs.size() - LearnedReplies));
        std::sort(recent.begin(), recent.end());
        return recent.at(1);
    }

    // The wait before the automatic try number `tries` (0: the first) after the user was told:
    // 2 s, 5 s, then RetryMs, each counted from the start of the try before.
    static qint64 retryDelayMs(int tries)
    {
        static const qint64 quick[] = { 2000, 5000 };
        return tries >= 0 && tries < int(sizeof quick / sizeof quick[0]) ? quick[tries] : RetryMs;
    }
    // The time a reading has from its request when the unit gives no scan time: max(60 s, three
    // intervals).
    static qint64 readingLimitMsOf(int intervalSeconds)
    {
        return qMax<qint64>(60000, 3 * intervalMsOf(intervalSeconds));
    }
};
