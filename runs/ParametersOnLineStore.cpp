// The online window's store path: every scan goes through a ScanStoreQueue, so a database that
// refuses writes (a full disk, a read-only or locked file) costs no scan while the run goes on.
// The queue and its commits live on the store thread (ScanStoreWorker, a connection of its own):
// the window hands each scan over and shows the state the thread publishes after each step.

#include "ParametersOnLine.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QSqlQuery>
#include <QTimer>

#include <chrono>

#include "BackupHold.h"
#include "ExitHooks.h"
#include "Tool.h"
#include "ToolDb.h"
#include "ToolTransaction.h"
#include "ui_ParametersOnLine.h"

namespace {

const QString TimeFormat = QLatin1String(Tool::TimeFormat);

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The page cache of the store thread's connection, in KiB.
constexpr int StoreCacheKb = 256;

// A row stored without a late unit's readings takes them under its own time; a project that had
// no row for the scan (none of its units had answered then) gets it now.
bool refillRow(const Tool::Struct_ParametersData &row)
{
    QSqlQuery query(ToolDb::database());
    const QString time = row.Time.toString(TimeFormat);
    const QString data = row.Data.join(QLatin1Char(','));
    if (!ToolDb::exec(query,
            QStringLiteral("update ParametersData set Data = ? where Name = ? and Time = ?"),
            { data, row.Name, time }))
        return false;
    if (query.numRowsAffected() > 0)
        return true;
    return Tool::addParametersData(row);
}

// The retry timer looks this often whether the queue's retry is due (the queue keeps the period).
int retryTickMs(qint64 retryMs)
{
    return int(qBound<qint64>(1, retryMs / 10, 1000));
}

// The audit row of an outage: its first scan not stored, or, when only late readings waited,
// the slot of the first of them.
QString outageRow(const QDateTime &firstScan, const QDateTime &firstFill)
{
    return firstScan.isValid()
        ? ParametersOnLine::tr("数据库写入失败，采集数据暂存内存：") + firstScan.toString(TimeFormat)
        : ParametersOnLine::tr("数据库写入失败，迟到读数暂存内存：") + firstFill.toString(TimeFormat);
}

std::function<void(ParametersOnLine::StoreMoment)> &storeMomentHook()
{
    static std::function<void(ParametersOnLine::StoreMoment)> hook;
    return hook;
}

} // namespace

void ParametersOnLine::setStoreMomentHook(std::function<void(StoreMoment)> hook)
{
    storeMomentHook() = std::move(hook);
}

void ParametersOnLine::storeMoment(StoreMoment moment)
{
    if (storeMomentHook())
        storeMomentHook()(moment);
}

void ParametersOnLine::makeStoreQueue(qint64 retryMs)
{
    // The thread goes first: the queue it may still be working on goes after it.
    stopStoreWorker();
    m_storeNames.clear();
    for (int j = 0; j < ProjectCount && j < ProjectRows.size(); ++j)
        m_storeNames << ProjectRows.at(j).Name;
    const int capacity = ScanStoreQueue::capacityForInterval(ScanInterval);
    m_storeQueue = std::make_unique<ScanStoreQueue>(
        [this](const QList<ScanStoreQueue::Scan> &scans) { return storeScans(scans); }, &steadyMs,
        capacity, retryMs);
    m_storeState = ScanStoreState(*m_storeQueue);
    m_lastEndWrite = QDateTime();
    {
        std::lock_guard<std::mutex> lock(m_publishedMutex);
        m_publishedState = m_storeState;
        m_publishedShow = false;
    }
    m_retryPosted = false;
    // The hand-over holds as much as the queue: an hour of scans.
    m_storeWorker = std::make_unique<ScanStoreWorker>(
        ToolConnection::defaultSettings(), std::size_t(capacity));
    if (!m_storeRetryTimer) {
        m_storeRetryTimer = new QTimer(this);
        connect(m_storeRetryTimer, &QTimer::timeout, this, &ParametersOnLine::retryStoreOnTimer);
    }
    m_storeRetryTimer->stop();
    m_storeRetryTimer->setInterval(retryTickMs(retryMs));
    m_storeRetryMs = retryMs;
}

void ParametersOnLine::stopStoreWorker()
{
    if (m_storeWorker)
        m_storeWorker->stop();
}

void ParametersOnLine::setStoreRetryMs(qint64 ms)
{
    if (!m_storeQueue) {
        makeStoreQueue(ms);
        return;
    }
    ScanStoreQueue *queue = m_storeQueue.get();
    m_storeWorker->post([queue, ms]() { queue->setRetryMs(ms); });
    m_storeWorker->wait();
    if (m_storeRetryTimer)
        m_storeRetryTimer->setInterval(retryTickMs(ms));
    m_storeRetryMs = ms;
}

void ParametersOnLine::callOnStore(const std::function<void(QSqlDatabase &)> &job)
{
    if (!m_storeQueue)
        makeStoreQueue(ScanStoreQueue::DefaultRetryMs);
    ScanStoreWorker *worker = m_storeWorker.get();
    worker->post([worker, &job]() {
        QSqlDatabase db = worker->connected() ? worker->database() : QSqlDatabase();
        job(db);
    });
    worker->wait();
}

void ParametersOnLine::flushStore()
{
    if (m_storeWorker)
        m_storeWorker->wait();
    applyStoreState();
}

ParametersOnLine::StoreRun ParametersOnLine::storeRun() const
{
    StoreRun run;
    run.user = Context ? Context->CurrentUser.Name : QString();
    run.start = RunStart.toString(TimeFormat);
    return run;
}

void ParametersOnLine::retryStoreOnTimer()
{
    if (!m_storeQueue || m_storeFinished || m_runState == RunState::Discarded
        || !m_storeState.failing()) {
        m_storeRetryTimer->stop();
        return;
    }
    // One retry at a time: while the thread waits out a locked file, ticks hand over no more.
    if (m_retryPosted.exchange(true))
        return;
    ScanStoreQueue *queue = m_storeQueue.get();
    const StoreRun run = storeRun();
    m_storeWorker->post([this, queue, run]() {
        recordStoreStep(queue->retryIfDue(), run);
        m_retryPosted = false;
    });
}

bool ParametersOnLine::storeScans(const QList<ScanStoreQueue::Scan> &scans)
{
    // On the store thread. Every project's rows of every scan in one commit: a refused write
    // leaves none of them.
    if (!m_storeWorker->connected())
        return false;
    // The run's rows are appended: a small page cache holds what the next insert touches, while
    // SQLite's default let the window's memory grow by some 2 MB over the first hours of a run.
    // Set on every call: the thread may have opened its connection again since.
    QSqlQuery(m_storeWorker->database()).exec(QStringLiteral("PRAGMA cache_size = -%1").arg(StoreCacheKb));
    waitForBackup();
    ToolTransaction transaction;
    if (!transaction.isActive())
        return false;
    for (const ScanStoreQueue::Scan &scan : scans) {
        for (int j = 0; j < m_storeNames.size() && j < scan.projects.size(); ++j) {
            // A project none of whose units answered the scan has no row for it.
            if (scan.projects.at(j).isEmpty())
                continue;
            Tool::Struct_ParametersData row;
            row.Name = m_storeNames.at(j);
            row.Time = scan.time;
            row.Data = scan.projects.at(j);
            if (!(scan.fill ? refillRow(row) : Tool::addParametersData(row)))
                return false;
        }
    }
    // The slots a slow unit passed go with the rows that show them, for a start that finds the
    // run open: its ending row would have counted them.
    QList<int> slow;
    int change = 0;
    {
        std::lock_guard<std::mutex> lock(m_slowMutex);
        slow = m_slowPassed;
        change = m_slowChange;
    }
    Tool::OpenRunMark mark;
    mark.slowPassed = slow;
    if (change != m_slowWritten && !Tool::setOpenRunMark(m_storeNames, mark))
        return false;
    if (!transaction.commit())
        return false;
    m_slowWritten = change;
    storeMoment(StoreMoment::ScansCommitted);
    return true;
}

void ParametersOnLine::waitForBackup()
{
    if (!BackupHold::held())
        return;
    publishBackupWait(true);
    BackupHold::block();
    publishBackupWait(false);
}

void ParametersOnLine::publishBackupWait(bool waiting)
{
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_publishedMutex);
        m_publishedBackupWait = waiting;
        m_publishedShow = true;
        post = !m_publishPosted;
        m_publishPosted = true;
    }
    if (post)
        QMetaObject::invokeMethod(this, [this]() { applyStoreState(); }, Qt::QueuedConnection);
}

void ParametersOnLine::storeScan(const QDateTime &time, const QList<ProjectScan> &projects)
{
    if (!m_storeQueue)
        makeStoreQueue(ScanStoreQueue::DefaultRetryMs);
    ScanStoreQueue::Scan scan;
    scan.time = time;
    for (int j = 0; j < ProjectCount && j < projects.size(); ++j)
        scan.projects << (projects.at(j).answered ? projects.at(j).raw : QStringList());
    // The commit goes to the store thread; what it did comes back through applyStoreState.
    ScanStoreQueue *queue = m_storeQueue.get();
    const StoreRun run = storeRun();
    m_storeWorker->post([this, queue, scan, run]() { recordStoreStep(queue->add(scan), run); });
}

void ParametersOnLine::storeFill(
    const QDateTime &time, const QList<ProjectScan> &projects, const QList<int> &which)
{
    if (!m_storeQueue)
        makeStoreQueue(ScanStoreQueue::DefaultRetryMs);
    ScanStoreQueue::Scan scan;
    scan.time = time;
    scan.fill = true;
    for (int j = 0; j < ProjectCount && j < projects.size(); ++j)
        scan.projects << (which.contains(j) ? projects.at(j).raw : QStringList());
    // Behind the scan's first rows on the same thread and queue: never before them.
    ScanStoreQueue *queue = m_storeQueue.get();
    const StoreRun run = storeRun();
    m_storeWorker->post([this, queue, scan, run]() { recordStoreStep(queue->add(scan), run); });
}

void ParametersOnLine::recordStoreStep(const ScanStoreQueue::Report &report, const StoreRun &run)
{
    const ScanStoreQueue &queue = *m_storeQueue;
    if (report.outageStarted) {
        // One line per outage. Its audit row waits for the database to take writes again: a try
        // now would wait out a locked file's busy timeout a second time.
        if (report.outageStart.isValid())
            qWarning() << "数据库写入失败，扫描暂存内存：" << report.outageStart.toString(TimeFormat);
        else
            qWarning() << "数据库写入失败，迟到读数暂存内存："
                       << report.outageFirstFill.toString(TimeFormat);
    }
    if (report.droppedNow > 0 && queue.droppedTotal() == report.droppedNow)
        qWarning() << "暂存队列已满，丢弃最早的扫描："
                   << queue.firstDroppedTime().toString(TimeFormat);
    if (report.drained) {
        // A late reading filled into a scan stored before is no scan of its own.
        qDebug() << "数据库恢复写入，补存扫描" << report.drainedCount << "次，迟到读数"
                 << report.drainedFills << "次";
        Tool::saveAuditLog(
            run.user, tr("数据验证"), outageRow(report.outageStart, report.outageFirstFill));
        // An outage of late readings alone stored no scan again.
        QString text = report.drainedCount > 0 || report.drainedFills == 0
            ? tr("数据库恢复写入，补存%1次扫描").arg(report.drainedCount)
            : tr("数据库恢复写入");
        if (report.drainedFills > 0)
            text += tr("，补填%1次迟到读数").arg(report.drainedFills);
        Tool::saveAuditLog(run.user, tr("数据验证"), text);
    }
    // A killed or endless run still finds its stored scans inside the project's Start and End.
    const QDateTime stored = queue.lastStoredTime();
    if (report.stored
        && (!m_lastEndWrite.isValid() || report.drained || m_lastEndWrite.secsTo(stored) >= 60)) {
        const QString end = stored.toString(TimeFormat);
        for (const QString &name : m_storeNames)
            Tool::UpdataParametersEndTime(name, run.start, end);
        m_lastEndWrite = stored;
        storeMoment(StoreMoment::EndWritten);
    }
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_publishedMutex);
        m_publishedState = ScanStoreState(queue);
        m_publishedShow = m_publishedShow || report.outageStarted || report.drained || queue.failing();
        post = !m_publishPosted;
        m_publishPosted = true;
    }
    // One queued call carries any number of steps: the window shows the latest state.
    if (post)
        QMetaObject::invokeMethod(this, [this]() { applyStoreState(); }, Qt::QueuedConnection);
}

void ParametersOnLine::applyStoreState()
{
    bool show = false;
    {
        std::lock_guard<std::mutex> lock(m_publishedMutex);
        m_storeState = m_publishedState;
        m_backupWait = m_publishedBackupWait;
        show = m_publishedShow;
        m_publishedShow = false;
        m_publishPosted = false;
    }
    if (show)
        showStoreStatus();
    // An exit question open now says what 是 would lose as it stands now.
    ExitHooks::questionChanged();
    // While scans wait, the timer has them retried even when no new scan comes to do it.
    if (m_storeRetryTimer) {
        const bool retry
            = m_storeState.failing() && !m_storeFinished && m_runState != RunState::Discarded;
        if (retry && !m_storeRetryTimer->isActive())
            m_storeRetryTimer->start();
        else if (!retry)
            m_storeRetryTimer->stop();
    }
}

void ParametersOnLine::showStoreStatus()
{
    QLineEdit *line = ui->lineEdit_Information;
    const ScanStoreState &state = m_storeState;
    if (m_backupWait && !state.failing()) {
        // Not a failure: the scans are stored as soon as the backup lets go of the file.
        QString text = tr("正在备份数据库，扫描数据在备份后保存");
        if (!m_workerStatus.isEmpty())
            text += QStringLiteral("  ") + m_workerStatus;
        line->setStyleSheet(QString());
        line->setText(text);
        line->setCursorPosition(0);
        line->setToolTip(text);
        m_backupWaitShown = true;
        return;
    }
    if (!m_storeQueue || (!state.failing() && state.droppedTotal() == 0)) {
        line->setStyleSheet(QString());
        line->setToolTip(QString());
        if (line->text() != m_workerStatus && (!m_workerStatus.isNull() || m_backupWaitShown))
            line->setText(m_workerStatus);
        m_backupWaitShown = false;
        return;
    }
    // A late reading is no scan: while only fills wait, no scan is named.
    const int scans = state.pending() - state.pendingFills();
    QString text = scans > 0 || state.pendingFills() == 0
        ? tr("数据库写入失败：%1次扫描待保存，首次：%2")
              .arg(scans)
              .arg(state.firstPendingTime().toString(TimeFormat))
        : tr("数据库写入失败");
    if (state.failing() && state.pendingFills() > 0)
        text += tr("，%1次迟到读数待补填").arg(state.pendingFills());
    if (!state.failing())
        text = tr("数据库已恢复写入");
    if (state.droppedTotal() > 0)
        text += tr("；已丢弃%1次扫描").arg(state.droppedTotal() - state.droppedFills());
    if (state.droppedFills() > 0)
        text += tr("，%1次迟到读数").arg(state.droppedFills());
    // The store's trouble first: the line may be too narrow for both.
    if (!m_workerStatus.isEmpty())
        text += QStringLiteral("  ") + m_workerStatus;
    line->setStyleSheet(QStringLiteral("QLineEdit { color: white; background-color: #c62828; }"));
    line->setText(text);
    line->setCursorPosition(0);
    line->setToolTip(text);
}

QStringList ParametersOnLine::finishStore(bool askUser)
{
    if (!m_storeQueue)
        return {};
    // The store thread keeps the scans while a backup holds the file: the run's ending waits for
    // the hold behind the busy box, the window painted, rather than frozen in the join below.
    BackupHold::waitBehindBusyBox();
    if (m_storeFinished) {
        stopStoreWorker();
        return {};
    }
    if (m_storeRetryTimer)
        m_storeRetryTimer->stop();
    ScanStoreQueue *queue = m_storeQueue.get();
    if (m_runState != RunState::Open) {
        m_storeWorker->post([queue]() { queue->clear(); });
        stopStoreWorker();
        applyStoreState();
        return {};
    }
    // The acquisition is over: the store thread stores what it was handed, has one last try for
    // what waits, and ends. Then the queue is the GUI thread's, and what is lost is said, once.
    const StoreRun run = storeRun();
    m_storeWorker->post([this, queue, run]() { recordStoreStep(queue->retryNow(), run); });
    stopStoreWorker();
    applyStoreState();
    const int pending = queue->pending();
    const int dropped = queue->droppedTotal();
    if (pending == 0 && dropped == 0)
        return {};
    m_storeFinished = true;
    const ScanLoss loss = scanLoss(*queue);
    // The loss goes into the trail with the run's ending, in its closing transaction: a database
    // that refuses the ending has it kept with the ending, for the next start to write.
    QStringList rows;
    if (pending > 0)
        rows << outageRow(queue->outageStart(), queue->outageFirstFill());
    rows << lossRow(loss);
    qWarning() << "采集数据未能保存：" << loss.scans << "次扫描，首次"
               << loss.first.toString(TimeFormat) << "末次" << loss.last.toString(TimeFormat)
               << "（队列满丢弃" << loss.dropped << "次）；迟到读数" << loss.fills << "次";
    if (!askUser)
        return rows;
    QString text;
    if (loss.scans > 0) {
        text = tr("有%1次扫描未能保存到数据库，首次扫描时间：%2。")
                   .arg(QString::number(loss.scans), loss.first.toString(TimeFormat));
        if (loss.dropped > 0)
            text += tr("其中%1次因暂存已满被丢弃。").arg(loss.dropped);
    }
    if (loss.fills > 0)
        text += tr("有%1次迟到读数未能补填到数据库。").arg(loss.fills);
    QMessageBox::warning(this, WarningTitle, text, QMessageBox::Ok);
    return rows;
}

ParametersOnLine::ScanLoss ParametersOnLine::scanLoss(const ScanStoreQueue &queue)
{
    // Late readings filled into scans stored before are counted apart: no scan is missing for
    // them, only readings of one unit. The dropped scans are older than those still waiting.
    ScanLoss loss;
    loss.dropped = queue.droppedTotal() - queue.droppedFills();
    loss.fills = queue.pendingFills() + queue.droppedFills();
    loss.scans = queue.pending() + queue.droppedTotal() - loss.fills;
    loss.first
        = queue.firstDroppedTime().isValid() ? queue.firstDroppedTime() : queue.firstPendingTime();
    loss.last
        = queue.lastPendingTime().isValid() ? queue.lastPendingTime() : queue.lastDroppedTime();
    return loss;
}

QString ParametersOnLine::lossRow(const ScanLoss &loss)
{
    QString text;
    if (loss.scans > 0)
        text = tr("采集数据未能保存到数据库：%1次扫描，%2 至 %3")
                   .arg(QString::number(loss.scans), loss.first.toString(TimeFormat),
                       loss.last.toString(TimeFormat));
    if (loss.dropped > 0)
        text += tr("（其中%1次因暂存已满被丢弃）").arg(loss.dropped);
    if (loss.fills > 0)
        text += (text.isEmpty() ? QString() : tr("；"))
            + tr("%1次迟到读数未能补填到数据库").arg(loss.fills);
    return text;
}

void ParametersOnLine::endForExit()
{
    // Only a run still recording is ended by the exit: one the user stopped, or that reached its
    // planned end, has its ending, written or refused and kept, and gets nothing more.
    const bool recording = !StopFlag.exchange(true) && m_endingRefusedAt.isEmpty();
    WaitFlag = false;
    joinWorkers();
    // The worker's last scans (the rows it held for a silent unit among them) and its last
    // audit rows are still queued for an event loop that never comes: take them in now.
    m_exiting = true;
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    writeWorkerAudits();
    // The store thread is joined here too: std::exit follows. The scans it could not store are
    // the exit's loss: told after the exit's row.
    const QStringList lost = finishStore(false);
    // The way out's own row, when the database refused it, goes first: it came first.
    QStringList rows = ExitHooks::takeKeptForEnding();
    if (recording && m_runState == RunState::Open)
        rows << tr("退出软件，在线数据验证终止");
    closeRun(rows + lost);
}
