#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "AcquisitionLoop.h"
#include "ChannelCoefficient.h"
#include "Collection.h"
#include "RunReserve.h"
#include "ScanStoreQueue.h"
#include "ScanStoreWorker.h"
#include "Struct_Context.h"
#include "Tool.h"

class ParametersChart;
class ParametersStatistics;
class QTimer;
class QWaiting;

namespace Ui {
class ParametersOnLine;
}

// The window of an online verification run: sets the devices up on a worker, lets the user confirm
// the first reading, stores the project rows, runs the acquisition worker and shows, corrects and
// stores every scan. The caption of pushButton_OK is the run state ("停止", "继续", "结束"), and
// the window closes only at "结束".
class ParametersOnLine : public QDialog
{
    Q_OBJECT

public:
    explicit ParametersOnLine(QWidget *parent = nullptr);
    ~ParametersOnLine() override;

    void SetData(Struct_Context *context);
    // SetData without the busy box and without starting the set-up: the window's run data, views
    // and drivers only (benchmarks and tests drive the scans themselves).
    void FillRun(Struct_Context *context);

    // The driver channel list of run device `device`.
    QList<Collection::Channel> GetChannel(int device) const;
    bool SaveParameters(const QList<Tool::Struct_Parameters> &rows);
    void DeleteParameters();

    // Splits one scan by project: raw texts, corrected values and whether each value may enter
    // the statistics. False when the count does not match the run's channels.
    struct ProjectScan
    {
        QStringList raw;
        QList<double> values;
        QVector<bool> readable;
        // Some channel of the project was measured: a project whose units all passed the scan
        // gets no row.
        bool answered = true;
    };
    // `passed` (empty: none) marks the readings of units that passed the scan; they count as
    // unreadable.
    static bool splitScan(const QStringList &readings, const QList<ChannelInfo> &channels,
        const QList<ChannelCoefficient> &coefficients, int projectCount,
        QList<ProjectScan> &projects, const QVector<bool> &passed = QVector<bool>());

    // For tests: the views of a project, the stored rows, the drivers.
    ParametersChart *chartView(int project) const { return ChartViews[project]; }
    ParametersStatistics *statisticsView(int project) const { return StatisticsViews[project]; }
    const QList<Tool::Struct_Parameters> &projectRows() const { return ProjectRows; }
    const RunReserve &reserve() const { return m_reserve; }
    // What the window said when the run opened without the room its ending and its first scans
    // need (empty: it had the room).
    QString reserveWarning() const { return m_reserveWarning; }
    // The ending is kept for the next start while the database refuses it: in the reserve or
    // with the open mark beside the database, or in the user's own folder (`keptElsewhere`).
    bool endingKept() const { return m_endingKept; }
    QString keptElsewhere() const { return m_elsewherePath; }
    // The run's ending is written and its mark gone.
    bool runClosed() const { return m_runState == RunState::Closed; }
    Collection *driver(int device) const { return Drivers[device]; }
    bool workersRunning() const;
    // The run has ended but its ending is neither written nor kept anywhere: leaving the
    // program now loses it.
    bool endingUnkept() const;
    // What the program's exit asks while this window would lose something: the loss of an
    // unkept ending, or of the scans the database refuses while the run records; empty while
    // the run records and stores (the exit's own question names the run).
    QString exitQuestion() const;

    // Where the last scan's time went on the GUI thread, in microseconds.
    struct ScanCost
    {
        qint64 correction = 0;
        qint64 views = 0;
        qint64 inserts = 0;
    };
    ScanCost lastScanCost() const { return m_lastCost; }
    // A scan as the worker hands it over, then a wait until the store thread has taken it and the
    // window shows what it did (tests).
    void handleScan(const QDateTime &time, const QStringList &readings,
        const QVector<bool> &passed = QVector<bool>())
    {
        DataHandle_slots(time, readings, passed);
        flushStore();
    }
    // A late unit's readings filled into a scan handed over before, as the worker hands them
    // over, then a wait for the store thread (tests).
    void handleFill(const QDateTime &time, const QStringList &readings, const QVector<bool> &passed,
        const QVector<bool> &fresh)
    {
        Fill_slots(time, readings, passed, fresh);
        flushStore();
    }
    // A scan as the worker hands it over: its store goes on meanwhile on the store thread.
    void postScan(const QDateTime &time, const QStringList &readings,
        const QVector<bool> &passed = QVector<bool>())
    {
        DataHandle_slots(time, readings, passed);
    }
    // Waits for the store thread to run what it was handed, then shows what it did.
    void flushStore();

    // The scans the database has refused so far, once the store thread has run what it was handed
    // (tests; the period for the next try).
    const ScanStoreState *storeQueue()
    {
        flushStore();
        return storeState();
    }
    // The same as the window last showed it, without waiting for the store thread.
    const ScanStoreState *storeState() const { return m_storeQueue ? &m_storeState : nullptr; }
    void setStoreRetryMs(qint64 ms);
    // Runs `job` on the store thread with the connection the scans are committed through, and
    // waits for it (tests: a fault on that connection).
    void callOnStore(const std::function<void(QSqlDatabase &)> &job);
    // The run's schedule on another clock (a benchmark runs it faster than the wall clock); set
    // before the run starts, kept alive by the caller. Null: the system's.
    void setRunClock(AcquisitionLoop::Clock *clock, AcquisitionLoop::Sleeper *sleeper)
    {
        m_runClock = clock;
        m_runSleeper = sleeper;
    }
    // Ends a running run as "保存" would before the program exits: the worker stops and is joined,
    // queued scans are stored or counted, End is written.
    void endForExit();

    // The moments of the store path at which a killed program may die (tests kill it there): a
    // commit of scans, End written after it, the run's closing transaction before and after its
    // commit.
    enum class StoreMoment { ScansCommitted, EndWritten, Closing, Closed };
    // Called at each of them, on the thread that is there (null: none).
    static void setStoreMomentHook(std::function<void(StoreMoment)> hook);

signals:
    void SaveAuditLog_signals(QString text);
    void SetDialog_signals(QStringList readings);
    void MessageBox_signals(QString title, QString text);
    // `passed` (empty: none): the readings of units that passed the scan, left empty.
    void DataHandle_signals(
        QDateTime time, QStringList readings, QVector<bool> passed = QVector<bool>());
    // The run state and the status line, from the workers, in the order they happen.
    void Caption_signals(int caption);
    void Information_signals(QString text);
    void RunStart_signals(QDateTime start);
    // A scan handed on while a unit was late for it, with that unit's readings (`fresh`) now.
    void Fill_signals(
        QDateTime time, QStringList readings, QVector<bool> passed, QVector<bool> fresh);

public slots:
    void reject() override;

private slots:
    void SaveAuditLog_slots(QString text);
    void SetDialog_slots(QStringList readings);
    void MessageBox_slots(QString title, QString text);
    void DataHandle_slots(
        QDateTime time, QStringList readings, QVector<bool> passed = QVector<bool>());
    void Caption_slots(int caption);
    void Information_slots(QString text);
    void RunStart_slots(QDateTime start);
    void Fill_slots(QDateTime time, QStringList readings, QVector<bool> passed, QVector<bool> fresh);
    void pt_OK_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void therad_Set();
    void therad_Collect();
    bool captionIs(const char *word) const;
    // "保存", "不保存" or "取消".
    int askSave();
    void stopByUser();
    void joinWorkers();
    void fitScreen();
    void rewriteTimes(const QString &end);
    // The run's ending in one transaction: Start and End, the ending's audit rows (those the
    // worker wrote from its ending on, then `rows`) and the removal of the run's open mark. A
    // start that finds the mark knows the run never closed. Once.
    void closeRun(const QStringList &rows);
    // The closing transaction itself; true when it committed.
    bool writeEnding(const QStringList &names, const QString &user, const QStringList &texts);
    // The open mark of a run whose ending was refused: when it first was, by whom, the rows.
    Tool::OpenRunMark endingMark(const QStringList &texts, const QString &user);
    // The ending the database refused, kept with the run's open mark: a start that finds it
    // writes it in the run's words rather than telling a crash. False when the mark was refused
    // (logged when `say`).
    bool keepEnding(
        const QStringList &names, const QStringList &texts, const QString &user, bool say);
    // At the stop, an ending the database refused: the window says what is not stored and why,
    // and tries again while it is open.
    void tellEndingRefused();
    // The run opened without the room its ending needs: said on the screen, above an idle lock.
    void tellReserveShortfall();
    // At "结束", with the ending neither written nor kept: one more try, then the user is asked
    // whether to close all the same. True when the window may close.
    bool mayClose();
    // The ending rows neither written nor kept, with why, and what becomes of the run without
    // them; `ask` ends the text.
    QString unkeptEndingText(const QString &ask) const;
    // Whether the database's last refusal was for room: only then does the reserve give its room.
    bool refusedForRoom(int error) const;
    void retryEnding();
    QString closingEnd() const;
    static void storeMoment(StoreMoment moment);
    // The durable store path (ParametersOnLineStore.cpp).
    void makeStoreQueue(qint64 retryMs);
    bool storeScans(const QList<ScanStoreQueue::Scan> &scans);
    void storeScan(const QDateTime &time, const QList<ProjectScan> &projects);
    // The rows of projects `which` of a scan stored before without a late unit's readings (or
    // not stored, when none of the project's units had answered): written again whole.
    void storeFill(const QDateTime &time, const QList<ProjectScan> &projects, const QList<int> &which);
    // What the store thread's jobs need of the run, taken on the GUI thread when they are posted.
    struct StoreRun
    {
        QString user;
        QString start;
    };
    StoreRun storeRun() const;
    // On the store thread: the log, audit rows and End of what one step of the queue did, then
    // the queue's state for the window.
    void recordStoreStep(const ScanStoreQueue::Report &report, const StoreRun &run);
    // On the GUI thread: shows the state the store thread last published.
    void applyStoreState();
    void showStoreStatus();
    // On the store thread: the scans wait in the hand-over while a backup holds the database (no
    // outage: nothing failed), and the window says so meanwhile.
    void waitForBackup();
    void publishBackupWait(bool waiting);
    // Ends the store: one last try for what waits, the store thread joined, what is lost said
    // (in a box when `askUser`). Returns the audit rows of the loss, for the run's ending.
    QStringList finishStore(bool askUser);
    // The scans a run's store did not keep: all of them, the dropped among them, the late
    // readings not filled in, and the first and last scan lost.
    struct ScanLoss
    {
        int scans = 0;
        int dropped = 0;
        int fills = 0;
        QDateTime first;
        QDateTime last;
    };
    static ScanLoss scanLoss(const ScanStoreQueue &queue);
    static QString lossRow(const ScanLoss &loss);
    void stopStoreWorker();
    // Has the store thread try the queued scans again when a retry is due: the timer's tick while
    // the database refuses writes, so the queue drains also while no scans arrive.
    void retryStoreOnTimer();

    Ui::ParametersOnLine *ui;
    Struct_Context *Context = nullptr;
    QString NoticeTitle;
    QString WarningTitle;
    QWaiting *Waiting = nullptr;
    ParametersChart *ChartViews[3] = {};
    ParametersStatistics *StatisticsViews[3] = {};
    std::atomic<bool> StopFlag { false };
    std::atomic<bool> WaitFlag { false };
    int ScanInterval = 1;
    int DeviceCount = 0;
    int ProjectCount = 0;
    QDateTime RunStart;
    QDateTime RunEnd;
    QDateTime LastScanTime;
    Collection *Drivers[4] = {};
    QList<ChannelInfo> RunChannels;
    QList<Tool::Struct_Parameters> ProjectRows;
    QList<Tool::Struct_ChannelConfig> RunConfigs;
    QList<ChannelCoefficient> Coefficients;
    QList<Tool::Struct_AcquisitionDevice> RunDevices;

    std::thread m_setupWorker;
    std::thread m_collectWorker;
    // Where the run's rows stand.
    enum class RunState {
        // Nothing stored: the run's audit rows are written as they come.
        Unstored,
        // The project rows and their open mark are stored, the ending not yet: scans are stored
        // and the times rewritten.
        Open,
        // "不保存": the rows are deleted, later scans dropped and the rows deleted again once the
        // worker is done; the ending's audit rows are still to be written.
        Discarded,
        // The ending is written and the mark gone.
        Closed,
    };
    RunState m_runState = RunState::Unstored;
    // When the database first refused the run's ending (empty: it has not).
    QString m_endingRefusedAt;
    // Room on the working disk for the run's ending, from its first stored rows to its close.
    RunReserve m_reserve;
    // Why the working folder took no writes when the ending was first refused (errno; 0: it took
    // them, the database refused; -1: not looked at yet).
    int m_endingError = -1;
    // The refused ending, as its rows are now, is kept for the next start (in the reserve, with
    // the mark or in the user's own folder).
    bool m_endingKept = false;
    // The log has said that the reserve keeps the ending.
    bool m_reserveSaid = false;
    // The room the ending needs, measured when the run opened.
    qint64 m_reserveNeed = 0;
    QString m_reserveWarning;
    // The file in the user's own folder that keeps the ending (empty: none).
    QString m_elsewherePath;
    QTimer *m_endingRetryTimer = nullptr;
    qint64 m_storeRetryMs = ScanStoreQueue::DefaultRetryMs;
    bool m_saveStart = true;
    ScanCost m_lastCost;
    AcquisitionLoop::Clock *m_runClock = nullptr;
    AcquisitionLoop::Sleeper *m_runSleeper = nullptr;
    // The queue lives on the store thread: only the worker's jobs touch it while the thread runs.
    std::unique_ptr<ScanStoreQueue> m_storeQueue;
    std::unique_ptr<ScanStoreWorker> m_storeWorker;
    QDateTime m_lastEndWrite; // the store thread's
    // The projects the store writes, fixed while its thread runs.
    QStringList m_storeNames;
    // The queue's state as the window shows it (GUI thread).
    ScanStoreState m_storeState;
    // What the store thread publishes for the window, under m_publishedMutex.
    std::mutex m_publishedMutex;
    ScanStoreState m_publishedState;
    bool m_publishedShow = false; // the status line is to be redrawn
    bool m_publishPosted = false; // an applyStoreState is on its way
    bool m_publishedBackupWait = false; // the store thread waits for a backup's end
    // The window's copy of it (GUI thread), and whether the status line says so now.
    bool m_backupWait = false;
    bool m_backupWaitShown = false;
    // A retry handed to the store thread and not run yet: the timer hands over no second one.
    std::atomic<bool> m_retryPosted { false };
    QTimer *m_storeRetryTimer = nullptr;
    bool m_storeFinished = false;
    QString m_workerStatus;
    int m_exitHook = 0;
    // The user asked for a reopen that has not come back yet: a second 继续 is ignored.
    bool m_reopenAsked = false;
    // The idle lock's exit is ending the run: the worker's last queued reports are taken in
    // without boxes or questions.
    bool m_exiting = false;
    // The link notices shown: they close once the units are back.
    QList<QPointer<QMessageBox>> m_notices;
    // Counts the times the units came back: a notice kept under the idle lock from before is
    // answered.
    int m_unitsBack = 0;
    // The worker's audit rows not written yet (they travel queued; an exit writes them itself).
    mutable std::mutex m_auditMutex;
    QStringList m_workerAudits;

    // From the worker's ending on, its audit rows wait for the run's closing transaction.
    bool m_endingAudits = false;
    QStringList m_endingRows;
    // The slots each unit passed for slowness (from the worker), and the change the store thread
    // last wrote to the open mark.
    std::mutex m_slowMutex;
    QList<int> m_slowPassed;
    int m_slowChange = 0;
    int m_slowWritten = 0; // the store thread's

public:
    // From the worker: an audit row to be written on the GUI thread.
    void postWorkerAudit(const QString &text);
    // From the worker: it is ending; its audit rows from now on belong to the run's ending.
    void beginEnding();
    // From the worker: unit `device` has passed `total` slots for slowness so far.
    void noteSlowPassed(int device, int total);

private:
    void writeWorkerAudits();
};
