// The online window's store path: every scan goes through a ScanStoreQueue, so a database that
// refuses writes (a full disk, a read-only or locked file) costs no scan while the run goes on.

#include "ParametersOnLine.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "ToolTransaction.h"
#include "Tool.h"
#include "ui_ParametersOnLine.h"

namespace {

const QString TimeFormat = QLatin1String(Tool::TimeFormat);

qint64 steadyMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// The retry timer looks this often whether the queue's retry is due (the queue keeps the period).
int retryTickMs(qint64 retryMs)
{
    return int(qBound<qint64>(1, retryMs / 10, 1000));
}

} // namespace

void ParametersOnLine::makeStoreQueue(qint64 retryMs)
{
    m_storeQueue = std::make_unique<ScanStoreQueue>(
        [this](const QList<ScanStoreQueue::Scan> &scans) { return storeScans(scans); }, &steadyMs,
        ScanStoreQueue::capacityForInterval(ScanInterval), retryMs);
    if (!m_storeRetryTimer) {
        m_storeRetryTimer = new QTimer(this);
        connect(m_storeRetryTimer, &QTimer::timeout, this, &ParametersOnLine::retryStoreOnTimer);
    }
    m_storeRetryTimer->setInterval(retryTickMs(retryMs));
}

void ParametersOnLine::setStoreRetryMs(qint64 ms)
{
    if (m_storeQueue) {
        m_storeQueue->setRetryMs(ms);
        if (m_storeRetryTimer)
            m_storeRetryTimer->setInterval(retryTickMs(ms));
    } else {
        makeStoreQueue(ms);
    }
}

void ParametersOnLine::retryStoreOnTimer()
{
    if (!m_storeQueue || m_storeFinished || m_discarded || !m_storeQueue->failing()) {
        m_storeRetryTimer->stop();
        return;
    }
    storeReport(m_storeQueue->retryIfDue());
}

bool ParametersOnLine::storeScans(const QList<ScanStoreQueue::Scan> &scans)
{
    // Every project's rows of every scan in one commit: a refused write leaves none of them.
    ToolTransaction transaction;
    if (!transaction.isActive())
        return false;
    for (const ScanStoreQueue::Scan &scan : scans) {
        for (int j = 0; j < ProjectCount && j < scan.projects.size(); ++j) {
            Tool::Struct_ParametersData row;
            row.Name = ProjectRows.at(j).Name;
            row.Time = scan.time;
            row.Data = scan.projects.at(j);
            if (!Tool::addParametersData(row))
                return false;
        }
    }
    return transaction.commit();
}

void ParametersOnLine::storeScan(const QDateTime &time, const QList<ProjectScan> &projects)
{
    if (!m_storeQueue)
        makeStoreQueue(ScanStoreQueue::DefaultRetryMs);
    ScanStoreQueue::Scan scan;
    scan.time = time;
    for (int j = 0; j < ProjectCount && j < projects.size(); ++j)
        scan.projects << projects.at(j).raw;
    storeReport(m_storeQueue->add(scan));
}

void ParametersOnLine::storeReport(const ScanStoreQueue::Report &report)
{
    const ScanStoreQueue &queue = *m_storeQueue;
    if (report.outageStarted) {
        // One line per outage. Its audit row waits for the database to take writes again: a try
        // now would wait out a locked file's busy timeout a second time.
        qWarning() << "数据库写入失败，扫描暂存内存：" << report.outageStart.toString(TimeFormat);
    }
    if (report.droppedNow > 0 && queue.droppedTotal() == report.droppedNow)
        qWarning() << "暂存队列已满，丢弃最早的扫描："
                   << queue.firstDroppedTime().toString(TimeFormat);
    if (report.drained) {
        qDebug() << "数据库恢复写入，补存扫描" << report.drainedCount << "次";
        Tool::saveAuditLog(Context->CurrentUser.Name, tr("数据验证"),
            tr("数据库写入失败，采集数据暂存内存：") + report.outageStart.toString(TimeFormat));
        Tool::saveAuditLog(Context->CurrentUser.Name, tr("数据验证"),
            tr("数据库恢复写入，补存%1次扫描").arg(report.drainedCount));
    }
    // A killed or endless run still finds its stored scans inside the project's Start and End.
    const QDateTime stored = queue.lastStoredTime();
    if (report.stored
        && (!m_lastEndWrite.isValid() || report.drained || m_lastEndWrite.secsTo(stored) >= 60)) {
        rewriteTimes(stored.toString(TimeFormat));
        m_lastEndWrite = stored;
    }
    if (report.outageStarted || report.drained || queue.failing())
        showStoreStatus();
    // While scans wait, the timer retries them even when no new scan comes to do it.
    if (m_storeRetryTimer) {
        if (queue.failing() && !m_storeRetryTimer->isActive())
            m_storeRetryTimer->start();
        else if (!queue.failing())
            m_storeRetryTimer->stop();
    }
}

void ParametersOnLine::showStoreStatus()
{
    QLineEdit *line = ui->lineEdit_Information;
    if (!m_storeQueue || (!m_storeQueue->failing() && m_storeQueue->droppedTotal() == 0)) {
        line->setStyleSheet(QString());
        line->setToolTip(QString());
        if (line->text() != m_workerStatus && !m_workerStatus.isNull())
            line->setText(m_workerStatus);
        return;
    }
    QString text = tr("数据库写入失败：%1次扫描待保存，首次：%2")
                       .arg(m_storeQueue->pending())
                       .arg(m_storeQueue->firstPendingTime().toString(TimeFormat));
    if (!m_storeQueue->failing())
        text = tr("数据库已恢复写入");
    if (m_storeQueue->droppedTotal() > 0)
        text += tr("；已丢弃%1次扫描").arg(m_storeQueue->droppedTotal());
    // The store's trouble first: the line may be too narrow for both.
    if (!m_workerStatus.isEmpty())
        text += QStringLiteral("  ") + m_workerStatus;
    line->setStyleSheet(QStringLiteral("QLineEdit { color: white; background-color: #c62828; }"));
    line->setText(text);
    line->setCursorPosition(0);
    line->setToolTip(text);
}

void ParametersOnLine::finishStore(bool askUser)
{
    if (!m_storeQueue || m_storeFinished)
        return;
    if (m_discarded || !m_rowsStored) {
        m_storeQueue->clear();
        return;
    }
    // The worker is gone: one last try for what waits, then what is lost is said, once.
    storeReport(m_storeQueue->retryNow());
    const int pending = m_storeQueue->pending();
    const int dropped = m_storeQueue->droppedTotal();
    if (pending == 0 && dropped == 0)
        return;
    m_storeFinished = true;
    QDateTime first = m_storeQueue->firstDroppedTime();
    if (!first.isValid())
        first = m_storeQueue->firstPendingTime();
    const int lost = pending + dropped;
    if (pending > 0)
        Tool::saveAuditLog(Context->CurrentUser.Name, tr("数据验证"),
            tr("数据库写入失败，采集数据暂存内存：")
                + m_storeQueue->outageStart().toString(TimeFormat));
    qWarning() << "采集数据未能保存：" << lost << "次扫描，首次" << first.toString(TimeFormat)
               << "（队列满丢弃" << dropped << "次）";
    if (!askUser)
        return;
    QString text = tr("有%1次扫描未能保存到数据库，首次扫描时间：%2。")
                       .arg(lost)
                       .arg(first.toString(TimeFormat));
    if (dropped > 0)
        text += tr("其中%1次因暂存已满被丢弃。").arg(dropped);
    QMessageBox::warning(this, WarningTitle, text, QMessageBox::Ok);
}

void ParametersOnLine::endForExit()
{
    StopFlag = true;
    WaitFlag = false;
    joinWorkers();
    finishStore(false);
    if (m_rowsStored && !m_discarded) {
        const QDateTime end = m_storeQueue && m_storeQueue->lastStoredTime().isValid()
            ? m_storeQueue->lastStoredTime()
            : LastScanTime;
        if (end.isValid())
            rewriteTimes(end.toString(TimeFormat));
        Tool::saveAuditLog(
            Context->CurrentUser.Name, tr("数据验证"), tr("退出软件，在线数据验证终止"));
    }
}
