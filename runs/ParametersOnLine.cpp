#include "ParametersOnLine.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

#include <cerrno>

#include "AcquisitionLoop.h"
#include "AcquisitionLoopDevices.h"
#include "ChannelList.h"
#include "CollectionFactory.h"
#include "ExitHooks.h"
#include "FolderCheck.h"
#include "LoginUser.h"
#include "ParametersChart.h"
#include "ParametersOnLineTemp.h"
#include "ParametersStatistics.h"
#include "QWaiting.h"
#include "RunProjects.h"
#include "RunWizard.h"
#include "ScreenFit.h"
#include "Tool.h"
#include "ToolDb.h"
#include "ToolTransaction.h"
#include "ui_ParametersOnLine.h"

namespace {

const QString TimeFormat = QLatin1String(Tool::TimeFormat);

enum Caption { CaptionStop = 0, CaptionContinue = 1, CaptionEnd = 2 };

enum SaveAnswer { Keep, Discard, Cancel };

// The database file of the window's connection.
QString databasePath()
{
    return QFileInfo(QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)
                         .databaseName())
        .absoluteFilePath();
}

// The database file's page size (0: not known).
qint64 databasePageSize()
{
    QSqlQuery pragma(ToolDb::database());
    if (pragma.exec(QStringLiteral("PRAGMA page_size")) && pragma.next())
        return pragma.value(0).toLongLong();
    return 0;
}

// The room the run's ending needs, measured on its stored project rows and the file's pages.
qint64 measuredEndingNeed(const QStringList &names)
{
    const qint64 page = databasePageSize();
    QList<qint64> rows;
    for (const QString &name : names) {
        qint64 bytes = 0;
        QSqlQuery row(ToolDb::database());
        if (ToolDb::exec(row, QStringLiteral("select * from Parameters where Name = ?"), { name })
            && row.next()) {
            // Each value with its header bytes.
            for (int i = 0; i < row.record().count(); ++i)
                bytes += row.value(i).toString().toUtf8().size() + 9;
        }
        rows << bytes;
    }
    return RunReserve::endingNeed(page, rows);
}

// The working folder: the database's, where the window's connection writes.
QString databaseFolder()
{
    const QString name
        = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)
              .databaseName();
    return QFileInfo(name).absolutePath();
}

// The acquisition loop's reports, sent to the window as queued signals so that they reach it in
// the order they happened.
class WindowSink : public AcquisitionLoop::RunSink
{
public:
    explicit WindowSink(ParametersOnLine *window)
        : m_window(window)
    {
    }

    void started(const QDateTime &runStart) override { emit m_window->RunStart_signals(runStart); }
    void scan(const QDateTime &time, const QStringList &readings,
        const QVector<bool> &passed) override
    {
        emit m_window->DataHandle_signals(time, readings, passed);
    }
    void message(const QString &title, const QString &text) override
    {
        emit m_window->MessageBox_signals(title, text);
    }
    void audit(const QString &text) override { m_window->postWorkerAudit(text); }
    void caption(AcquisitionLoop::Caption caption) override
    {
        emit m_window->Caption_signals(caption == AcquisitionLoop::Caption::Stop ? CaptionStop
                : caption == AcquisitionLoop::Caption::Continue                  ? CaptionContinue
                                                                                 : CaptionEnd);
    }
    void status(const QString &text) override { emit m_window->Information_signals(text); }
    void ending() override { m_window->beginEnding(); }
    void slowPassed(int device, int total) override { m_window->noteSlowPassed(device, total); }
    void filled(const QDateTime &time, const QStringList &readings, const QVector<bool> &passed,
        const QVector<bool> &fresh) override
    {
        emit m_window->Fill_signals(time, readings, passed, fresh);
    }

private:
    ParametersOnLine *m_window;
};

} // namespace

ParametersOnLine::ParametersOnLine(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ParametersOnLine)
{
    ui->setupUi(this);
    // A window of its own kind, so that the window system lets its title bar maximise it.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    fitScreen();
    ui->lineEdit_Information->setReadOnly(true);
    NoticeTitle = tr("提示");
    WarningTitle = tr("警告");
    StopFlag = false;
    WaitFlag = false;
    qRegisterMetaType<QVector<bool>>("QVector<bool>");
    connect(
        this, &ParametersOnLine::SaveAuditLog_signals, this, &ParametersOnLine::SaveAuditLog_slots);
    connect(this, &ParametersOnLine::SetDialog_signals, this, &ParametersOnLine::SetDialog_slots);
    connect(this, &ParametersOnLine::MessageBox_signals, this, &ParametersOnLine::MessageBox_slots);
    connect(this, &ParametersOnLine::DataHandle_signals, this, &ParametersOnLine::DataHandle_slots);
    connect(this, &ParametersOnLine::Caption_signals, this, &ParametersOnLine::Caption_slots);
    connect(
        this, &ParametersOnLine::Information_signals, this, &ParametersOnLine::Information_slots);
    connect(this, &ParametersOnLine::RunStart_signals, this, &ParametersOnLine::RunStart_slots);
    connect(this, &ParametersOnLine::Fill_signals, this, &ParametersOnLine::Fill_slots);
    connect(ui->pushButton_OK, &QPushButton::clicked, this, &ParametersOnLine::pt_OK_clicked);
}

ParametersOnLine::~ParametersOnLine()
{
    ExitHooks::remove(m_exitHook);
    // The workers use the drivers and this window: they end before either goes.
    StopFlag = true;
    joinWorkers();
    writeWorkerAudits();
    closeRun(finishStore(false));
    for (int i = 0; i < DeviceCount && i < 4; ++i) {
        if (Drivers[i] && Drivers[i]->IsOpen())
            Drivers[i]->Close();
    }
    for (Collection *&driver : Drivers) {
        delete driver;
        driver = nullptr;
    }
    delete ui;
}

// On a small screen the tabs scroll rather than push the status line and 停止/继续 off it.
void ParametersOnLine::fitScreen()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea_Tabs"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    delete ui->verticalLayout->replaceWidget(ui->tabWidget, scroll);
    scroll->setWidget(ui->tabWidget);
    ui->verticalLayout->setStretchFactor(scroll, 1);
    ScreenFit::keepOnScreen(this);

    // The status line takes the whole width beside 停止/继续 and shows a text from its start.
    QLineEdit *status = ui->lineEdit_Information;
    connect(status, &QLineEdit::textChanged, status, [status] { status->setCursorPosition(0); });
}

bool ParametersOnLine::workersRunning() const
{
    return m_setupWorker.joinable() || m_collectWorker.joinable();
}

bool ParametersOnLine::endingUnkept() const
{
    return !workersRunning() && !m_endingKept && !m_endingRefusedAt.isEmpty()
        && (m_runState == RunState::Open || m_runState == RunState::Discarded);
}

QString ParametersOnLine::exitQuestion() const
{
    if (endingUnkept())
        return unkeptEndingText(tr("确认退出程序？"));
    // A run that records while the database refuses its scans: the exit tries them once more,
    // and what it cannot store is lost. Read at the asking, as the store last showed it.
    const ScanStoreState *state = storeState();
    if (m_runState != RunState::Open || !m_endingRefusedAt.isEmpty() || m_storeFinished || !state)
        return QString();
    const int scans
        = state->pending() - state->pendingFills() + state->droppedTotal() - state->droppedFills();
    if (scans <= 0)
        return QString();
    const QDateTime first = state->firstDroppedTime().isValid() ? state->firstDroppedTime()
                                                                : state->firstPendingTime();
    return tr("正在采集…，退出将终止采集。数据库拒绝写入，%1次扫描未能保存（首次：%2），退出时仍"
              "无法写入的将丢失。确认退出程序并终止采集？")
        .arg(QString::number(scans), first.toString(TimeFormat));
}

void ParametersOnLine::joinWorkers()
{
    if (m_setupWorker.joinable())
        m_setupWorker.join();
    if (m_collectWorker.joinable())
        m_collectWorker.join();
}

void ParametersOnLine::SetData(Struct_Context *context)
{
    Waiting = new QWaiting(this);
    Waiting->show();
    FillRun(context);
    m_exitHook = ExitHooks::add([this] { endForExit(); },
        [this] { return workersRunning() || endingUnkept(); }, [this] { return exitQuestion(); });
    m_setupWorker = std::thread(&ParametersOnLine::therad_Set, this);
}

void ParametersOnLine::FillRun(Struct_Context *context)
{
    Context = context;
    RunDevices = context->SelectedDevices.mid(0, 4);
    DeviceCount = RunDevices.size();
    ProjectCount = qMin(3, context->Projects.size());
    RunChannels = context->Channels;
    RunConfigs = context->ChannelConfigs;
    Coefficients.clear();
    for (const ChannelInfo &channel : qAsConst(RunChannels))
        Coefficients.append({ channel.A, channel.B, channel.C });

    RunStart = QDateTime::fromString(context->StartTime, TimeFormat);
    RunEnd = QDateTime::fromString(context->EndTime, TimeFormat);
    ScanInterval = RunDevices.isEmpty() ? 1 : qMax(1, RunDevices.first().ScanInterval);
    ProjectRows = RunProjects::buildProjectRows(RunProjects::fromContext(*context));
    makeStoreQueue(ScanStoreQueue::DefaultRetryMs);

    for (int o = 0; o < ProjectCount; ++o) {
        QStringList labels;
        QStringList units;
        for (const ChannelInfo &channel : qAsConst(RunChannels)) {
            if (channel.ProjectIndex == o) {
                labels << channel.Label;
                units << channel.Unit;
            }
        }
        const ProjectInfo &project = context->Projects.at(o);
        ChartViews[o] = new ParametersChart;
        StatisticsViews[o] = new ParametersStatistics;
        ChartViews[o]->SetData(context->DataAccuracy, labels, units);
        ChartViews[o]->setScanInterval(ScanInterval);
        // A late reading comes at most its limit after its slot.
        StatisticsViews[o]->setFillWindow(
            int(UnitTime::readingLimitMsOf(ScanInterval) / 1000) + 2 * ScanInterval);
        ChartViews[o]->ShowRunSpan(RunStart, RunEnd);
        StatisticsViews[o]->SetData(context->DataAccuracy, project.SterilizationType,
            QString::number(ScanInterval), project.SterilizationT0, project.SterilizationZ,
            project.SterilizationCount, project.SterilizationParameter, labels, units);
        ui->tabWidget->insertTab(
            2 * o, ChartViews[o], tr("项目") + QString::number(o + 1) + tr("结果"));
        ui->tabWidget->insertTab(
            2 * o + 1, StatisticsViews[o], tr("项目") + QString::number(o + 1) + tr("统计"));
    }

    for (int i = 0; i < DeviceCount; ++i) {
        Drivers[i] = newCollection(RunDevices.at(i).Model);
        // The log lines about a unit's replies name the unit as the run's messages do.
        if (Drivers[i])
            Drivers[i]->SetUnitName(QStringLiteral("设备") + QString::number(RunDevices.at(i).Number)
                + QLatin1Char('_') + RunDevices.at(i).Model);
    }
}

QList<Collection::Channel> ParametersOnLine::GetChannel(int device) const
{
    if (device < 0 || device >= RunConfigs.size())
        return {};
    return ChannelList::fromConfig(RunConfigs.at(device));
}

void ParametersOnLine::therad_Set()
{
    QStringList readings;
    const QString rate = RunDevices.isEmpty() ? QString() : RunDevices.first().ScanRate;
    for (int i = 0; i < DeviceCount; ++i) {
        const Tool::Struct_AcquisitionDevice &device = RunDevices.at(i);
        Collection *driver = Drivers[i];
        QString error;
        QStringList values;
        // Its reading held to the run's own bound, a little sooner: a unit the set-up passes is
        // one the run reads, also on a busy machine.
        if (driver)
            driver->SetUnitTime(UnitTime::forSetUp(ScanInterval));
        // A model without a driver cannot be opened.
        if (!driver || !driver->Open(device.SignalMode, device.IP_COM, device.Port_BaudRate))
            error = tr("设备连接失败,请退出重试！");
        else if (!driver->SetChannel(rate, GetChannel(i)))
            error = tr("通道设置失败,请退出重试!");
        else if (!driver->ReadValues(values))
            error = tr("获取通道数据失败,请退出重试!");
        if (!error.isEmpty()) {
            // The unit that failed, as the run's other messages name it.
            emit MessageBox_signals(
                NoticeTitle, tr("设备%1_%2：%3").arg(device.Number).arg(device.Model, error));
            emit Caption_signals(CaptionEnd);
            break;
        }
        readings += values;
    }
    qDebug() << readings;
    emit SetDialog_signals(readings);
}

void ParametersOnLine::SetDialog_slots(QStringList readings)
{
    if (m_exiting)
        return;
    if (m_setupWorker.joinable())
        m_setupWorker.join();
    if (Waiting) {
        Waiting->close();
        delete Waiting;
        Waiting = nullptr;
    }
    if (captionIs("结束"))
        return;
    if (StopFlag) {
        // Stopped during set-up: nothing is stored and nothing is asked.
        Caption_slots(CaptionEnd);
        return;
    }

    ParametersTemp confirmation(this);
    confirmation.SetData(Context, readings);
    confirmation.show();
    if (confirmation.exec() != QDialog::Accepted) {
        Caption_slots(CaptionEnd);
        QMessageBox::information(this, NoticeTitle, tr("通道验证失败，请退出！"), QMessageBox::Ok);
        return;
    }
    if (!SaveParameters(ProjectRows)) {
        Caption_slots(CaptionEnd);
        QMessageBox::information(this, NoticeTitle, tr("数据保存失败！"), QMessageBox::Ok);
        return;
    }
    m_saveStart = Context->SaveStart;
    m_collectWorker = std::thread(&ParametersOnLine::therad_Collect, this);
}

void ParametersOnLine::therad_Collect()
{
    SystemRunClock clock;
    QList<Collection *> drivers;
    QList<QList<Collection::Channel>> channels;
    for (int i = 0; i < DeviceCount; ++i) {
        drivers << Drivers[i];
        channels << GetChannel(i);
    }
    AcquisitionLoop::Clock &runClock = m_runClock ? *m_runClock : clock;
    AcquisitionLoop::Sleeper &runSleeper = m_runSleeper ? *m_runSleeper : clock;
    AcquisitionLoopDevices devices(drivers, RunDevices, channels, RunDevices.first().ScanRate);
    devices.setClock(&runClock);
    WindowSink sink(this);
    AcquisitionLoop loop(runClock, runSleeper, devices, sink, StopFlag, WaitFlag);
    AcquisitionLoop::Settings settings;
    settings.plannedStart = RunStart;
    settings.plannedEnd = RunEnd;
    settings.intervalSeconds = ScanInterval;
    settings.saveStart = m_saveStart;
    settings.noticeTitle = NoticeTitle;
    settings.warningTitle = WarningTitle;
    for (const Tool::Struct_AcquisitionDevice &device : qAsConst(RunDevices))
        settings.unitNames << QString::number(device.Number) + QLatin1Char('_') + device.Model;
    loop.run(settings);
}

bool ParametersOnLine::SaveParameters(const QList<Tool::Struct_Parameters> &rows)
{
    // All project rows or none: a half-stored run would be reported as a run.
    ToolTransaction transaction;
    if (!transaction.isActive())
        return false;
    QStringList names;
    for (int i = 0; i < ProjectCount && i < rows.size(); ++i) {
        if (!Tool::addParameters(rows.at(i)))
            return false;
        names << rows.at(i).Name;
    }
    // The run is open until its ending closes it: a start that finds the mark knows it did not.
    if (!Tool::markRunOpen(names))
        return false;
    if (!transaction.commit())
        return false;
    m_runState = RunState::Open;
    // Room for the ending, should the disk fill during the run: made again for every run, as
    // large as the disk gives now.
    const QString folder = databaseFolder();
    m_reserveNeed = measuredEndingNeed(names);
    m_reserveWarning.clear();
    // The ending's room never takes the room of the run's first scans: with less than both, the
    // scans get the disk and the user is told as when the ending's room alone is short.
    const qint64 scansNeed = RunReserve::firstScansNeed(databasePageSize(), names.size());
    if (!m_reserve.make(
            folder, names, m_reserveNeed, RunReserve::DefaultBytes, scansNeed, databasePath())) {
        const int error = m_reserve.error();
        const qint64 free = FolderCheck::freeBytes(folder);
        qWarning().noquote() << QStringLiteral("未能预留采集结束记录的存储空间：") << folder
                             << FolderCheck::reasonText(error) << QStringLiteral("可用") << free
                             << QStringLiteral("需要") << m_reserveNeed
                             << QStringLiteral("另需扫描数据") << scansNeed;
        m_reserveWarning = error == ENOSPC || error == EDQUOT
            ? tr("工作目录的可用空间不足以保存本次采集的结束记录（可用%1，需要%2）：磁盘写满时，"
                 "本次采集可能无法正常结束。请释放存储空间，或确保采集期间磁盘不会写满。")
                  .arg(FolderCheck::sizeText(qMax<qint64>(0, free)),
                      FolderCheck::sizeText(m_reserveNeed + scansNeed))
            : tr("未能为本次采集的结束记录预留存储空间（%1）：磁盘写满时，本次采集可能无法正常"
                 "结束。")
                  .arg(FolderCheck::reasonText(error));
        // Said once the run is under way: the user is at the screen, the scans are not held.
        QMetaObject::invokeMethod(
            this, [this]() { tellReserveShortfall(); }, Qt::QueuedConnection);
    }
    RunWizard::auditNewProjects(*Context);
    Tool::saveAuditLog(Context->CurrentUser.Name, tr("数据验证"),
        tr("在线数据验证开始：") + names.join(QStringLiteral(",")));
    return true;
}

void ParametersOnLine::DeleteParameters()
{
    QStringList names;
    for (const Tool::Struct_Parameters &row : qAsConst(ProjectRows)) {
        Tool::deleteParameters(row.Name);
        Tool::deleteParametersData(row.Name);
        names << row.Name;
    }
    if (m_runState != RunState::Closed)
        m_runState = RunState::Discarded;
    Tool::saveAuditLog(Context->CurrentUser.Name, tr("数据验证"),
        tr("在线验证数据获取失败：") + names.join(QStringLiteral(",")));
}

bool ParametersOnLine::splitScan(const QStringList &readings, const QList<ChannelInfo> &channels,
    const QList<ChannelCoefficient> &coefficients, int projectCount, QList<ProjectScan> &projects,
    const QVector<bool> &passed)
{
    projects = QList<ProjectScan>();
    for (int j = 0; j < projectCount; ++j)
        projects.append(ProjectScan());
    if (readings.size() != channels.size() || readings.size() != coefficients.size()
        || (!passed.isEmpty() && passed.size() != readings.size()))
        return false;
    if (!passed.isEmpty()) {
        for (ProjectScan &scan : projects)
            scan.answered = false;
    }
    for (int i = 0; i < readings.size(); ++i) {
        const int p = channels.at(i).ProjectIndex;
        if (p < 0 || p >= projectCount)
            continue;
        // A unit that passed the scan leaves its readings empty, as unreadable ones are stored.
        const bool missing = !passed.isEmpty() && passed.at(i);
        const QString text = missing ? QString() : readings.at(i);
        bool number = false;
        const double raw = text.toDouble(&number);
        ProjectScan &scan = projects[p];
        scan.raw << text;
        scan.values << Correction::apply(raw, coefficients.at(i));
        scan.readable << (number && Correction::isReadable(raw));
        scan.answered = scan.answered || !missing;
    }
    return true;
}

void ParametersOnLine::DataHandle_slots(QDateTime time, QStringList readings, QVector<bool> passed)
{
    LastScanTime = time;
    if (m_runState == RunState::Discarded)
        return;
    QElapsedTimer timer;
    timer.start();
    QList<ProjectScan> projects;
    const bool matches
        = splitScan(readings, RunChannels, Coefficients, ProjectCount, projects, passed);
    m_lastCost.correction = timer.nsecsElapsed() / 1000;
    if (!matches) {
        // A shifted scan would put readings under the wrong channels.
        qWarning() << "扫描数据个数" << readings.size() << "与通道数" << RunChannels.size()
                   << "不符：" << time.toString(TimeFormat);
        ui->lineEdit_Information->setText(
            tr("数据个数与通道数不符，已丢弃：") + time.toString(TimeFormat));
        return;
    }
    for (int j = 0; j < ProjectCount; ++j) {
        if (!projects.at(j).answered)
            continue;
        ChartViews[j]->AddData(time, projects.at(j).values, projects.at(j).readable);
        StatisticsViews[j]->AddData(time, projects.at(j).values, projects.at(j).readable);
    }
    m_lastCost.views = timer.nsecsElapsed() / 1000 - m_lastCost.correction;
    m_lastCost.inserts = 0;
    if (m_runState != RunState::Open)
        return;
    storeScan(time, projects);
    m_lastCost.inserts = timer.nsecsElapsed() / 1000 - m_lastCost.correction - m_lastCost.views;
}

void ParametersOnLine::Fill_slots(
    QDateTime time, QStringList readings, QVector<bool> passed, QVector<bool> fresh)
{
    if (m_runState == RunState::Discarded)
        return;
    QList<ProjectScan> projects;
    if (!splitScan(readings, RunChannels, Coefficients, ProjectCount, projects, passed)
        || fresh.size() != readings.size())
        return;
    // Only the projects with a channel of the unit that answered late change.
    QVector<bool> touched(ProjectCount, false);
    for (int i = 0; i < RunChannels.size(); ++i) {
        const int p = RunChannels.at(i).ProjectIndex;
        if (p >= 0 && p < ProjectCount && fresh.at(i))
            touched[p] = true;
    }
    QList<int> stored;
    for (int j = 0; j < ProjectCount; ++j) {
        if (!touched.at(j) || !projects.at(j).answered)
            continue;
        ChartViews[j]->FillData(time, projects.at(j).values, projects.at(j).readable);
        StatisticsViews[j]->FillData(time, projects.at(j).values, projects.at(j).readable);
        stored << j;
    }
    if (m_runState == RunState::Open && !stored.isEmpty())
        storeFill(time, projects, stored);
}

void ParametersOnLine::rewriteTimes(const QString &end)
{
    const QString start = RunStart.toString(TimeFormat);
    for (int j = 0; j < ProjectCount && j < ProjectRows.size(); ++j)
        Tool::UpdataParametersEndTime(ProjectRows.at(j).Name, start, end);
}

void ParametersOnLine::RunStart_slots(QDateTime start)
{
    RunStart = start;
    for (int o = 0; o < ProjectCount; ++o) {
        if (ChartViews[o])
            ChartViews[o]->ShowRunSpan(RunStart, RunEnd);
    }
    if (m_runState == RunState::Open)
        rewriteTimes(RunEnd.toString(TimeFormat));
}

void ParametersOnLine::postWorkerAudit(const QString &text)
{
    {
        std::lock_guard<std::mutex> lock(m_auditMutex);
        if (m_endingAudits) {
            m_endingRows << text;
            return;
        }
        m_workerAudits << text;
    }
    QMetaObject::invokeMethod(this, [this]() { writeWorkerAudits(); }, Qt::QueuedConnection);
}

void ParametersOnLine::beginEnding()
{
    std::lock_guard<std::mutex> lock(m_auditMutex);
    m_endingAudits = true;
}

void ParametersOnLine::noteSlowPassed(int device, int total)
{
    if (device < 0)
        return;
    std::lock_guard<std::mutex> lock(m_slowMutex);
    while (m_slowPassed.size() < qMax(DeviceCount, device + 1))
        m_slowPassed << 0;
    m_slowPassed[device] = total;
    ++m_slowChange;
}

QString ParametersOnLine::closingEnd() const
{
    const QDateTime end = m_storeQueue && m_storeQueue->lastStoredTime().isValid()
        ? m_storeQueue->lastStoredTime()
        : LastScanTime;
    return end.isValid() ? end.toString(TimeFormat) : QString();
}

void ParametersOnLine::closeRun(const QStringList &rows)
{
    if (m_runState == RunState::Closed)
        return;
    QStringList texts;
    {
        std::lock_guard<std::mutex> lock(m_auditMutex);
        texts.swap(m_endingRows);
        // Rows of a worker that never reached its ending (the window going first) are its last.
        texts = m_workerAudits + texts;
        m_workerAudits.clear();
    }
    texts += rows;
    if (m_runState == RunState::Unstored) {
        // Nothing of the run is stored: its rows are written as they come.
        for (const QString &text : qAsConst(texts))
            SaveAuditLog_slots(text);
        m_runState = RunState::Closed;
        return;
    }
    const QString user = Context ? Context->CurrentUser.Name : QString();
    QStringList names;
    for (int j = 0; j < ProjectCount && j < ProjectRows.size(); ++j)
        names << ProjectRows.at(j).Name;
    // Said once: the window tries again every half minute while it is open.
    const bool firstRefusal = m_endingRefusedAt.isEmpty();
    bool closed = writeEnding(names, user, texts);
    const int error = closed ? 0 : FolderCheck::writeError(databaseFolder());
    if (!closed && m_endingError < 0)
        m_endingError = error;
    // What was kept before kept the rows of then: these rows are kept only where they are
    // written now.
    m_endingKept = false;
    bool inReserve = false;
    if (!closed && m_reserve.isMade()) {
        // The ending goes into the reserve's own bytes first, which needs no new room. On a
        // full disk the reserve's room then goes to the database for one more try; refused for
        // any other reason (a locked file), the room stays for a disk that fills later. A longer
        // ending than the reserve still holds (its room given back) leaves what it kept.
        inReserve = m_reserve.keep(endingMark(texts, user));
        if (refusedForRoom(error) && m_reserve.giveBack())
            closed = writeEnding(names, user, texts);
    }
    if (!closed) {
        // Left open: tried again while the window is open and when it goes. Meanwhile the mark
        // keeps the ending too, so that a start after a last refusal writes it rather than
        // telling a crash.
        if (firstRefusal)
            qWarning().noquote() << QStringLiteral("采集结束记录写入失败：")
                                 << texts.join(QStringLiteral("；"));
        {
            std::lock_guard<std::mutex> lock(m_auditMutex);
            m_endingRows = texts + m_endingRows;
        }
        if (keepEnding(names, texts, user, firstRefusal))
            m_endingKept = true;
        else if (inReserve && !m_reserveSaid) {
            qWarning().noquote() << QStringLiteral("采集结束记录已另存于预留文件：")
                                 << m_reserve.path();
            m_reserveSaid = true;
        }
        m_endingKept = m_endingKept || inReserve;
        // Nothing beside the database took these rows: the user's own folder keeps them for the
        // next start, kept up to date while the window tries again.
        if (!m_endingKept || !m_elsewherePath.isEmpty()) {
            const bool first = m_elsewherePath.isEmpty();
            if (RunReserve::keepElsewhere(
                    databasePath(), names, endingMark(texts, user), m_elsewherePath)) {
                m_endingKept = true;
                if (first)
                    qWarning().noquote()
                        << QStringLiteral("采集结束记录已另存于：") << m_elsewherePath;
            } else if (first) {
                qWarning().noquote()
                    << QStringLiteral("采集结束记录未能另存：") << RunReserve::elsewhereFolder();
            }
        }
        return;
    }
    m_runState = RunState::Closed;
    m_reserve.remove();
    if (!m_elsewherePath.isEmpty() && QFile::remove(m_elsewherePath))
        m_elsewherePath.clear();
    if (m_endingRetryTimer)
        m_endingRetryTimer->stop();
    storeMoment(StoreMoment::Closed);
}

bool ParametersOnLine::writeEnding(
    const QStringList &names, const QString &user, const QStringList &texts)
{
    const QString start = RunStart.toString(TimeFormat);
    const QString end = closingEnd();
    ToolTransaction transaction;
    bool closed = transaction.isActive();
    for (int j = 0; closed && j < names.size(); ++j)
        closed = m_runState == RunState::Discarded
            || Tool::UpdataParametersEndTime(names.at(j), start, end);
    const QString time = QDateTime::currentDateTime().toString(TimeFormat);
    for (int i = 0; closed && i < texts.size(); ++i)
        closed = ToolDb::write(nullptr, QStringLiteral("insert into AuditLog values ( ?,?,?,?)"),
            { time, user, tr("数据验证"), texts.at(i) });
    closed = closed && Tool::unmarkRunOpen(names);
    if (closed)
        storeMoment(StoreMoment::Closing);
    return closed && transaction.commit();
}

Tool::OpenRunMark ParametersOnLine::endingMark(const QStringList &texts, const QString &user)
{
    if (m_endingRefusedAt.isEmpty())
        m_endingRefusedAt = QDateTime::currentDateTime().toString(TimeFormat);
    Tool::OpenRunMark mark;
    {
        std::lock_guard<std::mutex> lock(m_slowMutex);
        mark.slowPassed = m_slowPassed;
    }
    mark.endedAt = m_endingRefusedAt;
    mark.user = user;
    mark.ending = texts;
    return mark;
}

bool ParametersOnLine::keepEnding(
    const QStringList &names, const QStringList &texts, const QString &user, bool say)
{
    if (Tool::setOpenRunMark(names, endingMark(texts, user)))
        return true;
    if (say)
        qWarning().noquote() << QStringLiteral("采集结束记录也未能随未结束标记保存");
    return false;
}

void ParametersOnLine::tellEndingRefused()
{
    if (m_runState == RunState::Closed || m_runState == RunState::Unstored)
        return;
    if (!m_endingRetryTimer) {
        m_endingRetryTimer = new QTimer(this);
        connect(m_endingRetryTimer, &QTimer::timeout, this, &ParametersOnLine::retryEnding);
    }
    m_endingRetryTimer->start(int(qMax<qint64>(1, m_storeRetryMs)));
    QStringList rows;
    {
        std::lock_guard<std::mutex> lock(m_auditMutex);
        rows = m_endingRows;
    }
    const QString why
        = m_endingError > 0 ? FolderCheck::reasonText(m_endingError) : tr("数据库拒绝写入");
    ui->lineEdit_Information->setText(tr("采集结束记录未能写入数据库（%1）").arg(why));
    const int seconds = int(qMax<qint64>(1, m_storeRetryMs / 1000));
    QString text = tr("采集结束记录未能写入数据库（%1）：%2。\n").arg(why, rows.join(tr("；")));
    if (m_endingKept && !m_elsewherePath.isEmpty())
        text += tr("这些记录已另存于%1，下次启动时写入数据库；窗口打开期间每%2秒重试一次。")
                    .arg(QDir::toNativeSeparators(QFileInfo(m_elsewherePath).absolutePath()),
                        QString::number(seconds));
    else if (m_endingKept)
        text += tr("这些记录已另存于工作目录，下次启动时写入数据库；窗口打开期间每%1秒重试一次。")
                    .arg(seconds);
    else if (m_endingError == ENOSPC || m_endingError == EDQUOT)
        text += tr("这些记录未能另存：请在关闭窗口前释放存储空间；窗口打开期间每%1秒重试一次。")
                    .arg(seconds);
    else if (m_endingError == EROFS)
        text += tr("这些记录未能另存：请在关闭窗口前使存储位置恢复为可写入；窗口打开期间每%1秒重试"
                   "一次。")
                    .arg(seconds);
    else if (m_endingError == EACCES || m_endingError == EPERM)
        text += tr("这些记录未能另存：请在关闭窗口前恢复工作目录的写入权限；窗口打开期间每%1秒重试"
                   "一次。")
                    .arg(seconds);
    else
        text += tr("这些记录未能另存：请在关闭窗口前排除上述故障；窗口打开期间每%1秒重试一次。")
                    .arg(seconds);
    QMessageBox::warning(this, WarningTitle, text, QMessageBox::Ok);
}

bool ParametersOnLine::refusedForRoom(int error) const
{
    if (error == ENOSPC || error == EDQUOT)
        return true;
    // A disk with a few free bytes takes the trial write but not the ending's pages.
    const qint64 free = FolderCheck::freeBytes(databaseFolder());
    return error == 0 && free >= 0 && free < m_reserveNeed;
}

void ParametersOnLine::tellReserveShortfall()
{
    if (m_reserveWarning.isEmpty() || m_exiting || m_runState != RunState::Open)
        return;
    if (LoginUser::laterIfLocked(this, [this] { tellReserveShortfall(); }))
        return;
    QMessageBox::warning(this, WarningTitle, m_reserveWarning, QMessageBox::Ok);
}

bool ParametersOnLine::mayClose()
{
    if (m_runState == RunState::Closed || m_runState == RunState::Unstored || m_endingKept)
        return true;
    closeRun({});
    if (m_runState == RunState::Closed || m_endingKept)
        return true;
    QMessageBox box(QMessageBox::Warning, WarningTitle,
        unkeptEndingText(tr("是否仍要关闭窗口？")), QMessageBox::NoButton, this);
    QPushButton *close = box.addButton(tr("关闭"), QMessageBox::DestructiveRole);
    QPushButton *wait = box.addButton(tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(wait);
    box.setEscapeButton(wait);
    box.exec();
    if (box.clickedButton() != close)
        return false;
    std::lock_guard<std::mutex> lock(m_auditMutex);
    qWarning().noquote() << QStringLiteral("采集结束记录未能保存，窗口已关闭：")
                         << m_endingRows.join(QStringLiteral("；"));
    return true;
}

QString ParametersOnLine::unkeptEndingText(const QString &ask) const
{
    QStringList rows;
    {
        std::lock_guard<std::mutex> lock(m_auditMutex);
        rows = m_endingRows;
    }
    const QString why
        = m_endingError > 0 ? FolderCheck::reasonText(m_endingError) : tr("数据库拒绝写入");
    // The run's end stays its last stored scan (rewritten with every scan); the next start
    // never sees these rows, and tells no crash either.
    return tr("采集结束记录未能写入数据库，也未能另存（%1）：%2。\n这些记录将丢失，本次采集的终止时间"
              "为最后保存的扫描时间。")
               .arg(why, rows.join(tr("；")))
        + ask;
}

void ParametersOnLine::retryEnding()
{
    if (m_runState == RunState::Closed || m_runState == RunState::Unstored || m_exiting) {
        m_endingRetryTimer->stop();
        return;
    }
    closeRun({});
    if (m_runState != RunState::Closed)
        return;
    qDebug() << "采集结束记录已写入数据库";
    ui->lineEdit_Information->setText(tr("采集结束记录已写入数据库"));
}

void ParametersOnLine::writeWorkerAudits()
{
    QStringList texts;
    {
        std::lock_guard<std::mutex> lock(m_auditMutex);
        texts.swap(m_workerAudits);
    }
    for (const QString &text : qAsConst(texts))
        SaveAuditLog_slots(text);
}

void ParametersOnLine::Caption_slots(int caption)
{
    if (m_exiting)
        return;
    const bool end = caption == CaptionEnd;
    ui->pushButton_OK->setText(end       ? tr("结束")
            : caption == CaptionContinue ? tr("继续")
                                         : tr("停止"));
    // Once the user has chosen to stop, the button waits for the end.
    ui->pushButton_OK->setEnabled(end || !StopFlag);
    m_reopenAsked = false;
    if (caption == CaptionStop) {
        // The units are back: their notices are answered.
        ++m_unitsBack;
        for (const QPointer<QMessageBox> &notice : qAsConst(m_notices)) {
            if (notice)
                notice->done(QMessageBox::Ok);
        }
    }
    if (!end)
        return;
    if (m_collectWorker.joinable())
        m_collectWorker.join();
    const QStringList lost = finishStore(true);
    if (m_runState == RunState::Discarded) {
        // Scans stored while the worker was still ending go with the rest.
        for (const Tool::Struct_Parameters &row : qAsConst(ProjectRows)) {
            Tool::deleteParameters(row.Name);
            Tool::deleteParametersData(row.Name);
        }
    }
    closeRun(lost);
    tellEndingRefused();
}

void ParametersOnLine::Information_slots(QString text)
{
    m_workerStatus = text;
    ui->lineEdit_Information->setText(text);
    // The store's trouble stays in view until the database has taken the queue.
    showStoreStatus();
}

void ParametersOnLine::MessageBox_slots(QString title, QString text)
{
    if (m_exiting)
        return;
    // Never over the idle lock: the notice waits for the password.
    const int unitsBack = m_unitsBack;
    if (LoginUser::laterIfLocked(this, [this, title, text, unitsBack] {
            if (unitsBack == m_unitsBack)
                MessageBox_slots(title, text);
        }))
        return;
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    m_notices << QPointer<QMessageBox>(&box);
    box.exec();
    m_notices.removeAll(QPointer<QMessageBox>(&box));
    m_notices.removeAll(QPointer<QMessageBox>());
}

void ParametersOnLine::SaveAuditLog_slots(QString text)
{
    Tool::saveAuditLog(Context->CurrentUser.Name, tr("数据验证"), text);
}

bool ParametersOnLine::captionIs(const char *word) const
{
    return ui->pushButton_OK->text() == tr(word);
}

int ParametersOnLine::askSave()
{
    QMessageBox box(
        QMessageBox::Warning, NoticeTitle, tr("是否保存采集数据？"), QMessageBox::NoButton, this);
    // No reject role: the box has no escape button and is left only through one of its buttons.
    QPushButton *keep = box.addButton(tr("保存"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(tr("不保存"), QMessageBox::DestructiveRole);
    box.addButton(tr("取消"), QMessageBox::ActionRole);
    box.setDefaultButton(keep);
    box.exec();
    if (box.clickedButton() == keep)
        return Keep;
    if (box.clickedButton() == discard)
        return Discard;
    return Cancel;
}

void ParametersOnLine::stopByUser()
{
    // The stop's row goes after the ending rows the worker wrote before the stop and ahead of
    // those it writes because of it, however soon it ends: its place is taken with the flag.
    int place = 0;
    {
        std::lock_guard<std::mutex> lock(m_auditMutex);
        // The run reached its planned end first (its loop raised the flag): its ending is
        // written.
        if (StopFlag.exchange(true))
            return;
        place = m_endingRows.size();
    }
    ui->pushButton_OK->setEnabled(false);
    ui->lineEdit_Information->setText(tr("提前终止采集。"));
    const QString text = tr("在线数据验证手动终止");
    if (Tool::saveAuditLog(Context->CurrentUser.Name, tr("数据验证"), text)
        || m_runState == RunState::Unstored)
        return;
    // Refused: it goes with the run's ending, written with it or kept with its mark.
    std::lock_guard<std::mutex> lock(m_auditMutex);
    m_endingRows.insert(qMin(place, m_endingRows.size()), text);
}

void ParametersOnLine::pt_OK_clicked()
{
    if (captionIs("停止")) {
        const int answer = askSave();
        if (answer == Cancel)
            return;
        if (answer == Discard)
            DeleteParameters();
        stopByUser();
        // A run stopped before it stored anything has no worker that would end it.
        if (!m_setupWorker.joinable() && !m_collectWorker.joinable() && !Waiting)
            Caption_slots(CaptionEnd);
        return;
    }
    if (captionIs("继续")) {
        QMessageBox box(
            QMessageBox::Warning, NoticeTitle, tr("是否终止项目？"), QMessageBox::NoButton, this);
        QPushButton *end = box.addButton(tr("终止"), QMessageBox::AcceptRole);
        QPushButton *goOn = box.addButton(tr("继续"), QMessageBox::ActionRole);
        box.addButton(tr("取消"), QMessageBox::ActionRole);
        box.setDefaultButton(end);
        box.exec();
        // The unit may have come back while the question was open: nothing is left to continue.
        if (box.clickedButton() == goOn && (m_reopenAsked || !captionIs("继续")))
            return;
        if (box.clickedButton() == end) {
            const int answer = askSave();
            if (answer == Cancel)
                return;
            if (answer == Discard)
                DeleteParameters();
            stopByUser();
        } else if (box.clickedButton() == goOn) {
            m_reopenAsked = true;
            WaitFlag = false;
        }
        return;
    }
    if (captionIs("结束") && mayClose())
        accept();
}

void ParametersOnLine::closeEvent(QCloseEvent *event)
{
    if (captionIs("结束")) {
        if (mayClose())
            event->accept();
        else
            event->ignore();
        return;
    }
    QMessageBox::information(this, NoticeTitle, tr("正在采集中，请先结束！"), QMessageBox::Ok);
    event->ignore();
}

void ParametersOnLine::reject()
{
    // Escape ends the modal loop without a close event: the same rule applies.
    if (!captionIs("结束")) {
        QMessageBox::information(this, NoticeTitle, tr("正在采集中，请先结束！"), QMessageBox::Ok);
        return;
    }
    if (!mayClose())
        return;
    QDialog::reject();
}
