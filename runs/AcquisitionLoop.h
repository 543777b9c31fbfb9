#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <map>
#include <memory>

#include "UnitTime.h"

// The acquisition of an online run, apart from the window and the instruments so that its schedule
// and its recovery can be checked on a fake clock: wait for the planned start, switch the units'
// logging on, ask every unit for a scan on a fixed grid, recover failed units, and end.
//
// Schedule: slot k carries RunStart + k*I and is due at the steady grid point anchor + k*I, both
// read at the same moment once the units' logging is on. A reading is never stamped before it was
// asked for: a request takes the first slot whose due time is at or after the moment it is sent,
// less a tolerance of a tenth of I for timer jitter. Only a unit still answering the slot before
// when a slot came due may take that slot up to the margin after its due time (catchUpSlot()),
// its reply then held to that slot's store bound.
//
// A reading belongs to the moment it was measured. It is stored under the slot its request went
// out for (one that a link brought into step first sent in a later slot's time is that slot's,
// and the slot it was asked for stays empty) only when its reply came by the slot's store bound;
// a later reply is the unit's reading of a later moment and leaves the slot empty. A unit's scan
// time is the larger of the one its driver declares and the one the run learns from its replies
// (learnedScanMs(): a hang's one slow reply does not count). Each job's bounds (jobDeadlines(),
// from the unit's UnitTime, which the set-up and the drivers' waits share):
//
//   bound        from                         what happens past it
//   store until  slot due + scan + margin     a reply is late: its slot stays empty, the unit
//                                             stays open and is asked for its next slot
//   silent at    request sent + scan + 10 s   the unit failed: closed, reopened, then told
//                (never before store until)   (no scan time: the reading's limit)
//   cut at       last slot: the latest of     the planned end; the last slot keeps the store
//                its close, due + 5 s and     bound of every slot, only the wait for the run's
//                every unit's store until     end runs this long
//
// A unit that gives no scan time has no store bound and the whole limit for its silence, as
// before it was known. Late replies are told once for each run of slots they left empty.
//
// No unit waits on another: each unit is asked on the grid and read with its own waits (the port
// runs every unit's steps beside the others), and fails, reopens and waits for the user on its
// own. A slot's readings go out once every unit has answered it, passed it (failed, reopening,
// waiting, still measuring an earlier slot) or is late for it by more than one interval plus the
// tolerance. A unit slower than the interval has its reading filled into its slot afterwards
// (filled()) when it comes within its scan time and the margin, so the shown and stored run ends
// as if the reply had come on time; a unit that passed a slot leaves its readings of that slot
// empty, and a slot no unit answered gives no scan. Each run of slots a unit passed through a
// failure or a reply too late writes one log line and one audit row (however it ends: the unit
// is back, the run is stopped or over); slots a unit passed only because its previous scan was
// still in time write one row when it first falls behind and their count in the run's ending
// row; slots the loop itself asked too late for a unit that was free (the machine busy) are the
// program's delay, one row for each run of them, never a unit's slowness.
//
// A reading that has not succeeded within its limit counts as failed, whatever retries the driver
// has left: its silence bound (never later than readingLimitMs() of the request). The unit is
// closed, reopened and set up again at once, and when its next scan fails too the user is told and
// the unit is taken back by itself: reopened and set up again after the delays of retryDelayMs()
// (soon at first, for a unit switched off and on, then every RetryMs), and at once when the user
// asks (a press is taken for every unit waiting then; a scan under way is left to end, its reading
// kept, and only when it fails is the user's try begun). Stop ends any wait of the run at once; the
// ending (logging off, close) still reaches every unit within EndingLimitMs.
//
// Every way a unit's attempt at a slot ends (answered, failed, cut by the planned end or a stop)
// goes through scanEnded(), which settles the slot in one place (settleSlot()), whether the slot
// was handed on or not: a reading waits in its slot's row or is filled into a slot handed on
// while the unit was late for it; a slot whose reading never comes becomes part of the unit's gap
// (counted as slow when the unit is known to be slower than the interval and nothing failed). A
// run that reaches its planned end ends as such: its ending row names the units still failed.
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

    // The run's units, in run order. Each unit runs one job at a time, a list of steps, beside the
    // other units' jobs.
    class ScanPort
    {
    public:
        enum class Step {
            Request, // ask for a scan
            Receive, // read its reply
            CloseIfOpen,
            Pause, // half a second before a reopen
            Open,
            Configure, // send the unit its channels again (it may have been switched off and on)
            LoggingOn,
            LoggingOff,
            Close,
        };
        struct Job
        {
            QVector<Step> steps;
            // Every step, also after one failed (the ending); otherwise the first failure ends it.
            bool allSteps = false;
            // The unit's time as the run counts it when the job starts: its driver's reading
            // waits take their bounds from it.
            UnitTime time;
        };
        struct Result
        {
            bool ok = true;
            Step failed = Step::Request; // the first step that failed
            QStringList values; // of the Receive step
            bool heard = false; // the unit sent something while the job ran
            // Steady time its last step ended (-1: unknown, taken as when the loop saw the end).
            qint64 endedMs = -1;
        };

        virtual ~ScanPort() = default;
        virtual int deviceCount() const = 0;
        // Channels configured on the unit: a reply of another length fails the scan.
        virtual int channelCount(int device) const = 0;
        // Starts `job` on unit `device`; never while the unit's last job runs.
        virtual void start(int device, const Job &job) = 0;
        // True once the unit's job has ended (once per job), with its result.
        virtual bool finished(int device, Result &result) = 0;
        // Returns once a job has ended, at steady `deadline`, or soon after `stop` is set.
        virtual void waitForJobs(qint64 deadline, const std::atomic<bool> &stop) = 0;
        // Every wait of a unit's steps ends as a failure as soon as `check(device)` holds (the run
        // stopped, the unit's reading overdue). May be called on the units' own threads.
        virtual void setGiveUp(std::function<bool(int device)> check) = 0;
        // How long one scan of the unit takes from its request to its whole reply, in ms; -1 when
        // unknown (its reading then has the whole limit).
        virtual qint64 expectedScanMs(int device) const
        {
            Q_UNUSED(device)
            return -1;
        }
        // When the request of the unit's running (or last) job went out, in steady ms: the end of
        // its Request step, which first brings a link out of step into step. -1 before then or
        // when unknown (the request is then taken as sent when the job was started). May be
        // called on the units' own threads.
        virtual qint64 requestSentMs(int device) const
        {
            Q_UNUSED(device)
            return -1;
        }
        // Milliseconds since the unit last sent anything (real time, as the run's clock is);
        // -1 when unknown or never.
        virtual qint64 msSinceHeard(int device) const
        {
            Q_UNUSED(device)
            return -1;
        }
    };

    enum class Caption { Stop, Continue, End };

    // Everything the loop reports, in the order it happens.
    class RunSink
    {
    public:
        virtual ~RunSink() = default;
        virtual void started(const QDateTime &runStart) = 0;
        // One slot's readings of every unit in unit order; `passed` (empty when every unit
        // answered) marks the readings of units that passed the slot, left empty.
        virtual void scan(
            const QDateTime &time, const QStringList &readings, const QVector<bool> &passed)
            = 0;
        // A slot handed on while a unit was late for it, once that unit's reading came: the slot's
        // readings as they now stand, `passed` as for scan(), `fresh` marking the readings that
        // just came (the slot's other readings are as handed on before).
        virtual void filled(const QDateTime &time, const QStringList &readings,
            const QVector<bool> &passed, const QVector<bool> &fresh)
            = 0;
        virtual void message(const QString &title, const QString &text) = 0;
        virtual void audit(const QString &text) = 0;
        virtual void caption(Caption caption) = 0;
        virtual void status(const QString &text) = 0;
        // The acquisition is over: every audit row from here on belongs to the run's ending.
        virtual void ending() { }
        // Unit `device` has now passed `total` slots only because its previous scan was still in
        // time (what the ending row counts).
        virtual void slowPassed(int device, int total)
        {
            Q_UNUSED(device)
            Q_UNUSED(total)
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
        // The units as the user knows them ("2_Fluke 2638A"); the unit's ordinal when missing.
        QStringList unitNames;
    };

    AcquisitionLoop(Clock &clock, Sleeper &sleeper, ScanPort &port, RunSink &sink,
        std::atomic<bool> &stopFlag, std::atomic<bool> &waitFlag);
    ~AcquisitionLoop();

    void run(const Settings &settings);

    // Scans to take for a span of S seconds at I: S/I + 1, one more when S is not a multiple of I,
    // so the last scan falls at or after the planned end; no limit for S <= 0.
    static int scanCount(qint64 spanSeconds, int intervalSeconds);

    // A job's bounds (-1: none), as the table above gives them, from the unit's time (UnitTime
    // holds every figure of it). `sentMs` -1: not sent yet (no silence bound); a scan time -1:
    // not known.
    struct Deadlines
    {
        qint64 storeUntil = -1;
        qint64 silentAt = -1;
        qint64 cutAt = -1;
    };
    static Deadlines jobDeadlines(qint64 dueMs, qint64 sentMs, const UnitTime &time, bool lastSlot);
    // The first slot from `from` on that a request sent at steady time `requestMs` may take:
    // its due time anchor + k*I is at or after the request, less the tolerance.
    static int slotForRequest(qint64 requestMs, qint64 anchorMs, int intervalSeconds, int from);

private:
    struct Unit;
    struct Slot;
    enum class GapEnd { Plain, Automatic, User, Ended };
    // How a unit's attempt at its slot ended.
    enum class ScanEnd {
        Answered,
        Late, // answered past its limit of storing: the unit's reading of a later moment
        Failed,
        Cut, // by the planned end or a stop
    };
    struct Closure
    {
        int unit;
        int from;
        int to;
        GapEnd end;
    };

    bool driverShouldGiveUp(int device);
    QDateTime slotTime(int slot) const;
    QString unitName(int device) const;
    qint64 dueMs(int slot) const;
    // Until when a slot waits for a unit's reading before it goes on without it (its due time,
    // one interval and the tolerance). The planned run's last slot waits for its readings until
    // the planned end, which is never before this.
    qint64 closesMs(int slot) const;
    // The first slot unit `u` may still fill.
    int frontier(int u, qint64 now) const;
    // Unit `u`'s bounds for `slot` with its request sent at `sentMs` (-1: not yet).
    Deadlines deadlinesOf(int u, int slot, qint64 sentMs) const;
    // The slot a request that went out at `sentMs` measured, from slot `from` on: the one whose
    // time (from its due time less the tolerance to the next's) it went out in. A request the
    // loop sends is always in its slot's tolerance; one a link brought into step first sent in a
    // later slot's time is that slot's.
    int slotMeasured(qint64 sentMs, int from) const;
    // Unit `u`'s request under way went out in `slot`'s time, after the slot it was asked for.
    bool requestWentOutFor(int u, int slot) const;
    bool busy() const;
    // `scanSlot` (-1: not a scan): the slot a scan asks for, whose silence bound then counts from
    // its request's send.
    void startJob(int u, const ScanPort::Job &job, qint64 limit, int scanSlot = -1);
    // The same job on every unit side by side; returns once each has finished it.
    void runOnEveryUnit(const ScanPort::Job &job, qint64 limit, int pollMs);

    // The run's stages.
    // False when the run was stopped before its planned start.
    bool waitForStart();
    // The units' logging on, then the run's time and grid from the same moment.
    void beginAcquisition();
    // One look at everything: the user's press, the jobs that ended, the planned end, the units'
    // next requests and tries, and the slots that can go on. False once the run's loop is over.
    bool pass(qint64 now);
    // The steady time the loop must look again at the latest.
    qint64 wakeAt(qint64 now) const;
    // The slots due at a stop, the attempts still under way, the gaps; then the units' logging
    // off and close, and the outcome.
    void endRun();
    // At a stop what every unit answered up to the last slot due goes on; every attempt still
    // under way is cut and every gap closed.
    void settleTheEnd();
    // Waits for the jobs still under way, which give up.
    void endJobs();
    // Every unit's logging off and its close.
    void closeUnits();
    // The outcome: the slow units' counts, and unless the user stopped the run, its ending row
    // and a failure's warning.
    void reportTheEnd();

    void takePress(qint64 now);
    void takeJobEnds(qint64 now);
    // Past the planned end no reading is awaited any longer.
    void cutAtThePlannedEnd(qint64 now);
    // Unit `u`'s next request or try, when its time has come.
    void unitTurn(int u, qint64 now);
    // `slot` -1: the slot a request sent now takes.
    void startScan(int u, qint64 now, int slot = -1);
    // A unit that gives its scan time and was still answering when the slot before `slot` came
    // due is asked for that slot while its store bound can still be met (within the margin of
    // its due time, and a tolerance before the next slot's time begins): a reply delayed past
    // the next slot's due time costs one slot, not two.
    bool catchUpSlot(int u, int slot, qint64 now) const;
    void jobEnded(int u, const ScanPort::Result &result, qint64 now);
    // Unit `u`'s request went out in a later slot's time than the one it was asked for (a link
    // brought into step first): the slot asked for stays empty and the reading is the later
    // slot's. Returns the request's send time.
    qint64 reslotLateRequest(int u);
    // The one place an attempt at a slot ends.
    void scanEnded(int u, ScanEnd how, const QStringList &values, const QString &error, qint64 now);
    // How unit `u`'s attempt leaves its slot.
    enum class SlotEnd {
        Reading,
        Missed, // its reading never comes: the slot is part of the unit's gap
        Slow, // cut or answered too late while the unit is known to be slower than the interval
        Late, // answered past its store bound
    };
    // The one place a unit's slot is settled, handed on or not: a reading waits in the slot's row
    // or is filled into a slot handed on while the unit was late for it; a slot whose reading
    // never comes is no longer awaited and joins the unit's gap.
    void settleSlot(
        int u, SlotEnd end, const QStringList &values = QStringList(), GapEnd back = GapEnd::Plain);
    // Unit `u` answered in an outage: the outage is over. Returns how it came back.
    GapEnd outageEnded(int u);
    // What follows a failed scan: the automatic reopen, the user told, or the next try.
    void recover(int u, qint64 now);
    // A unit measuring a slot (or giving that attempt up) when the run ends.
    bool measuring(int u) const;
    // Unit `u`'s time: its declared scan time, the one learned from its replies, the interval.
    UnitTime timeOf(int u) const;
    // Unit `u` has passed slots for being slow and its time does not fit the interval: a late
    // reply of it is one more such slot, not news. Once its replies fit the interval again, a
    // late reply is told as such.
    bool slowerThanInterval(int u) const;
    void tellUser(int u);
    // The next automatic try after a failed one: 2 s, 5 s, then every RetryMs, from the start of
    // the try that failed (`triedAt`; -1: from now).
    void scheduleTry(Unit &unit, qint64 now, qint64 triedAt = -1);
    void startRetry(int u, qint64 now);
    // Hands on every slot before `upTo` (and before the planned count); gaps closed on the way are
    // logged and audited.
    void emitSlots(int upTo);
    // A unit's gap that ended with slot `to`: a failure's is logged and audited (merged with the
    // others that ended alike), a slow unit's is counted.
    void closeGap(int u, int to, GapEnd end, QVector<Closure> &closures);
    // Why a unit left slots empty; a run of them is told as the gravest.
    enum class GapKind { Slow, Late, Failed };
    // Unit `u` left `slot` empty: its gap reaches the slot.
    void joinGap(Unit &unit, int slot, GapKind kind);
    void writeGaps(QVector<Closure> &closures);
    void closeGaps(int lastSlot, bool ending);
    void writeGap(const QList<int> &units, int from, int to, GapEnd end);
    // A slot handed on without any unit's reading (no row is stored for it): a missing scan,
    // told once, in the first gap row that covers it, and never counted as a unit's missing
    // reading.
    void noteEmptySlot(int slot);
    // A late reading gave an empty slot its row after all.
    void forgetEmptySlot(int slot);
    // The empty slots in [from, to]: all of them, and those no row has told yet (now told).
    void takeEmptySlots(int from, int to, int &all, int &untold);
    // Slot `slot` was not asked of a free unit in time: the program's delay, told once a run of
    // such slots ends (`slot` -1: the run of them ends here).
    void noteDelay(int slot);
    bool anyoneWaitsForUser() const;
    // The status line from the units' states: a unit waiting for the user first, then a unit
    // late for its slot, otherwise acquiring.
    void updateStatus();
    void waitForJobs(qint64 deadline);

    Clock &m_clock;
    Sleeper &m_sleeper;
    ScanPort &m_port;
    RunSink &m_sink;
    std::atomic<bool> &m_stop;
    std::atomic<bool> &m_wait;
    Settings m_settings;

    QDateTime m_runStart;
    qint64 m_anchor = 0;
    qint64 m_intervalMs = 1000;
    int m_scans = 0;
    // The planned end: no reading is awaited past it (-1: no planned end).
    qint64 m_endBy = -1;
    int m_emitNext = 0; // the first slot not handed on yet
    QString m_status; // what the status line says
    bool m_statusHeld = false; // a one-off status stays until the next slot is handed on
    bool m_stopped = false; // the run ended by a stop (set once its loop is left)
    QVector<Unit> m_units;
    // Slots not handed on yet, and slots handed on while a unit was late for them.
    std::map<int, Slot> m_slots;
    std::map<int, Slot> m_held;
    // Runs of empty slots still inside a unit's open gap, in slot order.
    struct EmptyRun
    {
        int from;
        int to;
        bool told;
    };
    QVector<EmptyRun> m_empty;
    // What the units' threads read through the give-up check, one per unit, set before each job
    // starts.
    struct UnitShared
    {
        std::atomic<qint64> limit { -1 }; // the job's limit (-1: none)
        std::atomic<int> scanSlot { -1 }; // the slot a scan asks for (-1: not a scan)
        std::atomic<qint64> declaredMs { -1 };
        std::atomic<qint64> learnedMs { -1 };
    };
    int m_unitCount = 0;
    std::unique_ptr<UnitShared[]> m_shared;
    // The run of slots the loop asked too late (-1: none).
    int m_delayFrom = -1;
    int m_delayTo = -1;
    std::atomic<bool> m_stopEndsWaits { false };
    // A press of 继续 seen while a unit was being told: taken in the next pass.
    bool m_pressPending = false;
    std::atomic<bool> m_ending { false };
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
