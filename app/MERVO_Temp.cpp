#include "MERVO_Temp.h"
#include "ui_MERVO_Temp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSplashScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStatusBar>
#include <QStyle>
#include <QSysInfo>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "AboutUs.h"
#include "BackupHold.h"
#include "BusyWork.h"
#include "CloseRequests.h"
#include "ContextSettings.h"
#include "DatabaseBackup.h"
#include "ExitHooks.h"
#include "FolderCheck.h"
#include "HelpViewer.h"
#include "IdleTime.h"
#include "LocalSettings.h"
#include "LogMessageHandler.h"
#include "Login.h"
#include "LoginUser.h"
#include "Message.h"
#include "RunModeWords.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "TestedUnits.h"
#include "Tool.h"
#include "ToolSqlUp.h"

#include "Calibration.h"
#include "CalibrationChPosteriori.h"
#include "CalibrationChPrior.h"
#include "CalibrationIndex.h"
#include "CalibrationIndexPosteriori.h"
#include "CalibrationReportPosteriori.h"
#include "CalibrationReportPrior.h"
#include "Layout.h"
#include "ParametersChannel.h"
#include "ParametersDisconnection.h"
#include "ParametersImport.h"
#include "ParametersMode.h"
#include "ParametersOnLine.h"
#include "ScreenFit.h"
#include "SetChannel.h"
#include "SetCollection.h"
#include "SetCriteria.h"
#include "SetField.h"
#include "SetVerifyDevice.h"
#include "SystemSet.h"
#include "UserAdd.h"
#include "UserQuery.h"
#include "VerificationReport.h"
#include "ViewLog.h"

namespace {

// An audit row's type is stored in the interface's language and the audit page finds a kind of
// row by that one word: rows the main window writes for the report pages and the settings take
// the words those pages store theirs with, not the ribbon's labels.
QString reportsAuditType()
{
    return QCoreApplication::translate("VerificationReport", "报告管理");
}

QString settingsAuditType()
{
    return QCoreApplication::translate("SystemSet", "系统设置");
}

const int BackupInterval = 300000;
const int LockScreenInterval = 10000;
const int ClockInterval = 1000;

template <typename Dialog> QDialog *bound(Struct_Context *context)
{
    auto *dialog = new Dialog(nullptr);
    dialog->SetData(context);
    // A wizard's window opens inside the room the screen leaves, title bar included.
    ScreenFit::keepOnScreen(dialog);
    return dialog;
}

} // namespace

MERVO_Temp::MERVO_Temp(QWidget *parent)
    : MERVO_Temp(Environment(), parent)
{
}

MERVO_Temp::MERVO_Temp(const Environment &environment, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MERVO_Temp)
    , m_Environment(environment)
{
    ui->setupUi(this);
    connectButtons();
    styleRibbon();

    m_Context = new Struct_Context; // freed by the destructor, after the page
    clearPagePointers();
    qDebug() << "程序启动" << m_Context->Version;
    // Before anything of the working folder is touched: a second program would remove the first
    // one's temporaries and back up, mend and run on the same database.
    if (!TakeStartLock())
        std::exit(0);

    QSplashScreen splash(QPixmap(QStringLiteral(":/MERVO_Temp/Image/Open.png")));
    splash.show();
    m_Splash = &splash;
    // Painted once the window system has put it up, and again whenever it asks to: the start
    // waits in an event loop, never asleep.
    paintSplash();
    if (m_Environment.splashMilliseconds > 0) {
        QEventLoop wait;
        QTimer::singleShot(m_Environment.splashMilliseconds, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }

    ClearLog();
    if (!SQListOpen())
        std::exit(0);
    // What a backup or restore killed half-way left behind (never a finished backup or safety
    // copy).
    for (const QString &folder : { QDir::currentPath(), m_Context->BackupPath }) {
        for (const QString &left : DatabaseBackup::removeLeftovers(folder))
            qDebug() << "删除残留的临时文件：" << QDir(folder).filePath(left);
    }
    LoadLanguage(m_Context->SystemLanguage);
    splash.hide();
    m_Splash = nullptr;

    {
        Login login(nullptr);
        login.SetData(m_Context);
        if (login.exec() != QDialog::Accepted)
            std::exit(0);
    }
    Tool::saveAuditLog(
        m_Context->CurrentUser.Name, tr("用户登录"), tr("用户登录:") + m_Context->CurrentUser.Name);

    InitStatusBar();
    // A row kept aside during a backup that the database then refused is in the log; the status
    // line says so.
    BackupHold::setKeptWriteFailed([this](int count) {
        statusBar()->showMessage(
            tr("备份期间暂存的%1条记录未能写入数据库（内容见日志）").arg(count));
    });

    if (m_Environment.idle)
        m_Idle = m_Environment.idle;
    else
        m_Idle = new InputActivity(this);

    m_BackupTimer = new QTimer(this);
    m_BackupTimer->setObjectName(QStringLiteral("timer_Backup"));
    connect(m_BackupTimer, &QTimer::timeout, this, &MERVO_Temp::BackupTimer_slots);
    m_BackupTimer->start(BackupInterval);
    m_LockScreenTimer = new QTimer(this);
    m_LockScreenTimer->setObjectName(QStringLiteral("timer_LockScreen"));
    connect(m_LockScreenTimer, &QTimer::timeout, this, &MERVO_Temp::LockScreenTimer_slots);
    m_LockScreenTimer->start(LockScreenInterval);

    m_CloseRequests = std::make_unique<CloseRequests>(
        [this](quint32 window) { return window == quint32(internalWinId()) && CloseRequested(); });
}

MERVO_Temp::~MERVO_Temp()
{
    // The page goes first, while the database and the context record it points to still exist.
    if (QWidget *page = currentPageWidget()) {
        clearPagePointers();
        delete page;
    }
    // A backup still holding the file ends first, and what was kept aside meanwhile is written
    // before the last row.
    if (m_BackupJob) {
        m_BackupJob->cancel();
        m_BackupJob.reset();
    }
    BackupHold::writeKept();
    BackupHold::setKeptWriteFailed({});
    Tool::saveAuditLog(m_Context->CurrentUser.Name, tr("用户退出"),
        tr("用户退出软件:") + m_Context->CurrentUser.Name);
    QCoreApplication::removeTranslator(&m_Translator);
    QCoreApplication::removeTranslator(&m_QtTranslator);
    m_Database = QSqlDatabase();
    delete m_Context;
    m_Context = nullptr;
    delete ui;
}

void MERVO_Temp::connectButtons()
{
    const struct
    {
        QToolButton *button;
        void (MERVO_Temp::*slot)();
    } buttons[] = {
        { ui->toolButton_Help, &MERVO_Temp::pt_Help_clicked },
        { ui->toolButton_Layout, &MERVO_Temp::pt_Layout_clicked },
        { ui->toolButton_ViewLog, &MERVO_Temp::pt_ViewLog_clicked },
        { ui->toolButton_Message, &MERVO_Temp::pt_Message_clicked },
        { ui->toolButton_AboutUs, &MERVO_Temp::pt_AboutUs_clicked },
        { ui->toolButton_UserAdd, &MERVO_Temp::pt_UserAdd_clicked },
        { ui->toolButton_UserQuery, &MERVO_Temp::pt_UserQuery_clicked },
        { ui->toolButton_SystemSet, &MERVO_Temp::pt_SystemSet_clicked },
        { ui->toolButton_Parameters, &MERVO_Temp::pt_Parameters_clicked },
        { ui->toolButton_UserModify, &MERVO_Temp::pt_UserModify_clicked },
        { ui->toolButton_UserDelete, &MERVO_Temp::pt_UserDelete_clicked },
        { ui->toolButton_DownloadLog, &MERVO_Temp::pt_DownloadLog_clicked },
        { ui->toolButton_ThermalField, &MERVO_Temp::pt_ThermalField_clicked },
        { ui->toolButton_TempCriteria, &MERVO_Temp::pt_TempCriteria_clicked },
        { ui->toolButton_VerifyDevice, &MERVO_Temp::pt_VerifyDevice_clicked },
        { ui->toolButton_ChannelConfig, &MERVO_Temp::pt_ChannelConfig_clicked },
        { ui->toolButton_PriorCalibration, &MERVO_Temp::pt_PriorCalibration_clicked },
        { ui->toolButton_AcquisitionDevice, &MERVO_Temp::pt_AcquisitionDevice_clicked },
        { ui->toolButton_PosterioriCalibration, &MERVO_Temp::pt_PosterioriCalibration_clicked },
        { ui->toolButton_VerificationReport, &MERVO_Temp::pt_VerificationReport_clicked },
        { ui->toolButton_PriorCalibrationReport, &MERVO_Temp::pt_PriorCalibrationReport_clicked },
        { ui->toolButton_PosterioriCalibrationReport,
            &MERVO_Temp::pt_PosterioriCalibrationReport_clicked },
    };
    for (const auto &b : buttons)
        connect(b.button, &QToolButton::clicked, this, b.slot);
}

// The ribbon's buttons keep their icon and label readable in every state (a transparent
// background alone lets the platform style paint a hovered button solid black), and the button of
// the page shown stays marked.
void MERVO_Temp::styleRibbon()
{
    const QString style = QStringLiteral(
        "QToolButton { background: transparent; color: black; border: 1px solid transparent;"
        " border-radius: 6px; padding: 1px; }"
        "QToolButton:hover { background: #e3eefa; border-color: #8fb3dc; }"
        "QToolButton:pressed { background: #c4daf2; border-color: #4f82bd; }"
        "QToolButton[current=\"true\"] { background: #d3e4f7; border-color: #2f6db5; }"
        "QToolButton[current=\"true\"]:hover { background: #c9def5; }");
    for (QToolButton *button : ui->tabWidget->findChildren<QToolButton *>()) {
        if (button->objectName().startsWith(QLatin1String("toolButton_")))
            button->setStyleSheet(style);
    }
}

QToolButton *MERVO_Temp::pageButton(int index) const
{
    switch (index) {
    case PageSystemSet:
        return ui->toolButton_SystemSet;
    case PageSetChannel:
        return ui->toolButton_ChannelConfig;
    case PageSetCollection:
        return ui->toolButton_AcquisitionDevice;
    case PageSetField:
        return ui->toolButton_ThermalField;
    case PageSetCriteria:
        return ui->toolButton_TempCriteria;
    case PageSetVerifyDevice:
        return ui->toolButton_VerifyDevice;
    case PageUserAdd:
        return ui->toolButton_UserAdd;
    case PageUserQuery:
        return ui->toolButton_UserQuery;
    case PageViewLog:
        return ui->toolButton_ViewLog;
    case PageLayout:
        return ui->toolButton_Layout;
    case PageVerificationReport:
        return ui->toolButton_VerificationReport;
    case PageCalibrationReportPrior:
        return ui->toolButton_PriorCalibrationReport;
    case PageCalibrationReportPosteriori:
        return ui->toolButton_PosterioriCalibrationReport;
    default:
        return nullptr;
    }
}

void MERVO_Temp::markPageButton(int index, bool current)
{
    if (QToolButton *button = pageButton(index)) {
        button->setProperty("current", current);
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
}

QDateTime MERVO_Temp::now() const
{
    return m_Environment.now ? m_Environment.now() : QDateTime::currentDateTime();
}

// --- Start-up and shut-down ---

bool MERVO_Temp::ClearLog()
{
    LogFile::removeOld(QDir::current(), now().date());
    return true;
}

QString MERVO_Temp::startLockName()
{
    return QStringLiteral("MERVO_Temp.lock");
}

bool MERVO_Temp::TakeStartLock()
{
    m_StartLock.reset(new QLockFile(QDir::current().absoluteFilePath(startLockName())));
    // Held for days: never taken for stale by its age, only when its program is gone.
    m_StartLock->setStaleLockTime(0);
    if (m_StartLock->tryLock(0))
        return true;
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    qint64 pid = 0;
    QString host;
    QString application;
    m_StartLock->getLockInfo(&pid, &host, &application);
    // A lock whose program is gone that could not be taken over: the folder takes no writes.
    const bool held = m_StartLock->error() == QLockFile::LockFailedError
        && !(host == QSysInfo::machineHostName() && pid > 0 && ::kill(pid_t(pid), 0) != 0
            && errno == ESRCH);
    if (!held) {
        // The lock could not be made: nothing runs here, the folder takes no writes.
        m_StartLock.reset();
        const int error = FolderCheck::writeError(QDir::currentPath());
        const QString why = error != 0 ? FolderCheck::reasonText(error) : tr("无法创建启动锁文件");
        qWarning() << "工作目录无法写入，不能启动：" << folder << why;
        refuseStart(tr("工作目录无法写入（%1）：%2，程序不能启动！").arg(folder, why));
        return false;
    }
    qWarning() << "程序已在此工作目录中运行，拒绝再次启动：" << QDir::currentPath() << "进程" << pid
               << host << application;
    m_StartLock.reset();
    refuseStart(tr("程序已在此工作目录中运行（%1），不能再次启动！").arg(folder));
    return false;
}

void MERVO_Temp::refuseStart(const QString &text)
{
    // Before the language is loaded Qt's own words are English: the button is the program's.
    QMessageBox box(QMessageBox::Warning, tr("警告"), text, QMessageBox::NoButton, this);
    QPushButton *ok = box.addButton(tr("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool MERVO_Temp::SQListOpen(bool mendRuns)
{
    // The earlier default connection goes first, so re-opening never leaves two handles to one
    // connection name.
    m_Database = QSqlDatabase();
    if (QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)))
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    SqlCipherDriver::registerDriver();
    m_Database = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    m_Database.setDatabaseName(DatabaseBackup::databaseFileName());
    m_Database.setPassword(LocalSettings::databaseKey());
    if (!m_Database.open()) {
        // The driver's text never holds the key.
        qDebug() << "打开数据库失败：" << m_Database.lastError().text();
        refuseStart(tr("打开数据库失败！"));
        return false;
    }
    ToolSqlUp upgrade;
    if (upgrade.IsUpDataV1_2_0())
        upgrade.UpData_V1_2_0(); // a failed upgrade does not stop the start
    if (!Tool::prepareAuditLog())
        qDebug() << "审计日志索引创建失败！";
    // The first start after an update builds the scan index: seconds on a large file, said on the
    // splash meanwhile.
    if (ToolSqlUp::scanIndexMissing()) {
        qDebug() << "正在更新数据库索引…";
        bool indexed = false;
        if (m_Splash) {
            showSplashMessage(m_Splash, tr("正在更新数据库索引…"));
            paintSplash();
            // On a worker, so that the splash keeps painting meanwhile.
            indexed = BusyWork::runUnseen([] { return ToolSqlUp::createScanIndex(); });
        } else {
            indexed = ToolSqlUp::createScanIndex();
        }
        if (!indexed)
            qDebug() << "扫描时间索引创建失败！";
        if (m_Splash) {
            m_Splash->clearMessage();
            paintSplash();
        }
    }
    // A run that did not close (killed, a crash) is told from its stored rows, and its End set
    // to its last stored scan; a report's default range starts from End.
    if (mendRuns && !Tool::mendParametersEndTimes())
        qDebug() << "项目终止时间修正失败！";
    int rehashed = 0;
    if (!Tool::rehashPlainSecrets(&rehashed))
        qDebug() << "密码加密保存失败！";
    else if (rehashed > 0)
        qDebug() << "明文密码已加密保存，用户数：" << rehashed;
    return LoadSystemSet();
}

bool MERVO_Temp::LoadSystemSet()
{
    return ContextSettings::load(m_Context);
}

bool MERVO_Temp::LoadLanguage(QString language)
{
    m_Translator.load(language == QStringLiteral("中文") ? QStringLiteral("mervo_zh.qm")
                                                         : QStringLiteral("mervo_en.qm"));
    QCoreApplication::removeTranslator(&m_Translator);
    QCoreApplication::installTranslator(&m_Translator);
    // Qt's own words (the standard buttons, the file dialogs) follow the interface language.
    QCoreApplication::removeTranslator(&m_QtTranslator);
    const QString qtFile = qtTranslationFile(language);
    if (!qtFile.isEmpty()) {
        if (m_QtTranslator.load(qtFile))
            QCoreApplication::installTranslator(&m_QtTranslator);
        else
            qWarning() << "Qt's translation not found:" << qtFile;
    }
    ui->retranslateUi(this);
    RetranslateStatusBar();
    return true;
}

QString MERVO_Temp::qtTranslationFile(const QString &language)
{
    if (language != QStringLiteral("中文"))
        return QString();
    return QDir(QLibraryInfo::location(QLibraryInfo::TranslationsPath))
        .filePath(QStringLiteral("qt_zh_CN.qm"));
}

void MERVO_Temp::SQListClose_slots()
{
    QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
}

void MERVO_Temp::SQListOpen_slots()
{
    // Opened again after a restore: what the restored file left open is the restore's to tell.
    SQListOpen(false);
}

void MERVO_Temp::closeEvent(QCloseEvent *event)
{
    // The test's worker must not outlive its page, so the window stays while a test runs; the
    // user is told why rather than left with a button that does nothing.
    if (deviceTestRunning()) {
        refuseCloseDuringTest();
        event->ignore();
        return;
    }
    // Work that runs (a calibration, a run that records) is named, and 否 is the default: the
    // program's end would end it. The boxes that wait behind the question go on waiting until
    // the work has ended here: none opens over the exit.
    const LoginUser::QuestionOpen question;
    m_Closing = true;
    const bool leave = ExitHooks::askToLeave(this, tr("退出"), tr("确认退出程序？"));
    m_Closing = false;
    if (!leave) {
        event->ignore();
        return;
    }
    // The page goes first, so a device page stores its settings while everything still exists.
    // A page whose connection test runs refuses, and so does the window: the test's worker must
    // not outlive its page.
    SwitchPage(PageNone);
    if (m_PageIndex != PageNone) {
        refuseCloseDuringTest();
        event->ignore();
        return;
    }
    FinishBeforeExit();
    event->accept();
    // Closed from under a modal window (the calibration's, whose work the exit has just ended):
    // its loop, and those below it, end too, so that the program ends rather than leave that
    // window behind the closed one.
    if (QApplication::activeModalWidget())
        QCoreApplication::exit(0);
}

bool MERVO_Temp::CloseRequested()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == this)
        return false;
    // Answered once the window system's events are through.
    QTimer::singleShot(0, this, [this] {
        if (!m_Closing && !LoginUser::lockShown() && !ExitHooks::runningWorkQuestion().isEmpty()) {
            close();
            return;
        }
        if (QWidget *top = QApplication::activeModalWidget()) {
            top->raise();
            top->activateWindow();
        }
    });
    return true;
}

void MERVO_Temp::FinishBeforeExit()
{
    ExitHooks::finish(this);
    // At the program's end such lines go to its error output only, which a user of the window
    // never sees: said here, while the user can still make room for them.
    int error = 0;
    const int unwritten = LogFile::writeRefused(&error);
    if (unwritten == 0)
        return;
    const QString reason = FolderCheck::reasonText(error);
    const QString text = error == ENOSPC || error == EDQUOT
        ? tr("%1行日志未能写入日志文件（%2）。释放工作目录所在磁盘的存储空间后点击“确定”，"
             "程序退出前将再次写入。")
              .arg(unwritten)
              .arg(reason)
        : tr("%1行日志未能写入日志文件（%2），程序退出后将丢失。").arg(unwritten).arg(reason);
    QMessageBox::warning(this, tr("警告"), text);
}

void MERVO_Temp::refuseCloseDuringTest()
{
    QMessageBox::information(
        this, tr("警告"), tr("设备连接测试中，请等待测试结束后再退出程序！"), QMessageBox::Ok);
}

// --- Status bar ---

bool MERVO_Temp::InitStatusBar()
{
    m_NoticeLabel = new QLabel(this);
    m_NoticeLabel->setObjectName(QStringLiteral("label_Notice"));
    m_NoticeLabel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_NoticeLabel->setTextFormat(Qt::RichText);
    m_NoticeLabel->setOpenExternalLinks(true);
    statusBar()->addPermanentWidget(m_NoticeLabel);

    m_TitleLabel = new QLabel(this);
    m_TitleLabel->setObjectName(QStringLiteral("label_Title"));
    m_TitleLabel->setMinimumSize(100, 20);

    m_TimeLabel = new QLabel(this);
    m_TimeLabel->setObjectName(QStringLiteral("label_Time"));
    m_TimeLabel->setMinimumSize(200, 20);
    m_ClockTimer = new QTimer(this);
    m_ClockTimer->setObjectName(QStringLiteral("timer_Clock"));
    connect(m_ClockTimer, &QTimer::timeout, this, &MERVO_Temp::TimeUpdate_slots);
    m_ClockTimer->start(ClockInterval);

    m_UserLabel = new QLabel(this);
    m_UserLabel->setObjectName(QStringLiteral("label_User"));
    m_UserLabel->setMinimumSize(200, 20);

    statusBar()->addWidget(m_TitleLabel);
    statusBar()->addWidget(m_TimeLabel);
    statusBar()->addWidget(m_UserLabel);
    RetranslateStatusBar();
    return true;
}

void MERVO_Temp::RetranslateStatusBar()
{
    if (!m_NoticeLabel)
        return; // before the status bar is made
    m_NoticeLabel->setText(tr("温度验证与探头校准系统  版本：") + m_Context->Version);
    m_UserLabel->setText(tr("当前用户为：") + m_Context->CurrentUser.Name);
    if (!pageTitle(m_PageIndex).isEmpty())
        m_TitleLabel->setText(pageTitle(m_PageIndex));
    // As wide as the longest name it shows, in this language, so that none is cut by the clock
    // beside it when the bar is short of room.
    QStringList names { tr("验前校准"), tr("验后校准") };
    for (int i = 0; i < 14; ++i)
        names << pageTitle(i);
    int widest = 100;
    for (const QString &name : qAsConst(names))
        widest = qMax(widest,
            m_TitleLabel->fontMetrics().horizontalAdvance(name) + 2 * m_TitleLabel->margin()
                + m_TitleLabel->fontMetrics().averageCharWidth());
    m_TitleLabel->setMinimumSize(widest, 20);
}

QString MERVO_Temp::pageTitle(int index)
{
    const QString titles[] = { tr("系统设置"), tr("通道参数"), tr("采集设备"), tr("温场设备"),
        tr("温度标准"), tr("验证设备"), tr("用户添加"), tr("用户查询"), tr("查看审计日志"),
        tr("布点图"), tr("数据验证"), tr("验证报告"), tr("验前报告"), tr("验后报告") };
    return index >= 0 && index < 14 ? titles[index] : QString();
}

// --- Pages ---

void MERVO_Temp::clearPagePointers()
{
    m_SystemSet = nullptr;
    m_SetChannel = nullptr;
    m_SetCollection = nullptr;
    m_SetField = nullptr;
    m_SetCriteria = nullptr;
    m_SetVerifyDevice = nullptr;
    m_UserAdd = nullptr;
    m_UserQuery = nullptr;
    m_ViewLog = nullptr;
    m_Layout = nullptr;
    m_VerificationReport = nullptr;
    m_CalibrationReportPrior = nullptr;
    m_CalibrationReportPosteriori = nullptr;
}

QWidget *MERVO_Temp::currentPageWidget() const
{
    QWidget *const pages[] = { m_SystemSet, m_SetChannel, m_SetCollection, m_SetField,
        m_SetCriteria, m_SetVerifyDevice, m_UserAdd, m_UserQuery, m_ViewLog, m_Layout,
        m_VerificationReport, m_CalibrationReportPrior, m_CalibrationReportPosteriori };
    for (QWidget *page : pages) {
        if (page)
            return page;
    }
    return nullptr;
}

bool MERVO_Temp::deviceTestRunning() const
{
    if (m_SetField)
        return !m_SetField->IsTestFinished();
    if (m_SetCriteria)
        return !m_SetCriteria->IsTestFinished();
    if (m_SetCollection)
        return !m_SetCollection->IsTestFinished();
    return false;
}

void MERVO_Temp::SwitchPage(int index)
{
    if (index == m_PageIndex)
        return;
    if (deviceTestRunning())
        return;

    if (m_PageIndex != PageNone)
        ui->verticalSpacer->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    if (index >= 0 && index < 14 && m_TitleLabel)
        m_TitleLabel->setText(pageTitle(index));

    if (QWidget *old = currentPageWidget()) {
        ui->verticalLayout_Widget->removeWidget(old);
        clearPagePointers();
        delete old; // the device pages store their settings here
    }

    QWidget *page = nullptr;
    switch (index) {
    case PageSystemSet:
        m_SystemSet = new SystemSet(nullptr);
        connect(m_SystemSet, SIGNAL(SQListOpen_signals()), this, SLOT(SQListOpen_slots()));
        connect(m_SystemSet, SIGNAL(SQListClose_signals()), this, SLOT(SQListClose_slots()));
        connect(
            m_SystemSet, SIGNAL(Language_signals(QString)), this, SLOT(Language_slots(QString)));
        page = m_SystemSet;
        break;
    case PageSetChannel:
        page = m_SetChannel = new SetChannel(nullptr);
        break;
    case PageSetCollection:
        page = m_SetCollection = new SetCollection(nullptr);
        break;
    case PageSetField:
        page = m_SetField = new SetField(nullptr);
        break;
    case PageSetCriteria:
        page = m_SetCriteria = new SetCriteria(nullptr);
        break;
    case PageSetVerifyDevice:
        page = m_SetVerifyDevice = new SetVerifyDevice(nullptr);
        break;
    case PageUserAdd:
        page = m_UserAdd = new UserAdd(nullptr);
        break;
    case PageUserQuery:
        page = m_UserQuery = new UserQuery(nullptr);
        break;
    case PageViewLog:
        page = m_ViewLog = new ViewLog(nullptr);
        break;
    case PageLayout:
        page = m_Layout = new Layout(nullptr);
        break;
    case PageVerificationReport:
        page = m_VerificationReport = new VerificationReport(nullptr);
        break;
    case PageCalibrationReportPrior:
        page = m_CalibrationReportPrior = new CalibrationReportPrior(nullptr);
        break;
    case PageCalibrationReportPosteriori:
        page = m_CalibrationReportPosteriori = new CalibrationReportPosteriori(nullptr);
        break;
    default:
        break;
    }
    if (page) {
        ui->verticalLayout_Widget->addWidget(page);
        switch (index) {
        case PageSystemSet:
            m_SystemSet->SetData(m_Context);
            break;
        case PageSetChannel:
            m_SetChannel->SetData(m_Context);
            break;
        case PageSetCollection:
            m_SetCollection->SetData(m_Context);
            break;
        case PageSetField:
            m_SetField->SetData(m_Context);
            break;
        case PageSetCriteria:
            m_SetCriteria->SetData(m_Context);
            break;
        case PageSetVerifyDevice:
            m_SetVerifyDevice->SetData(m_Context);
            break;
        case PageUserAdd:
            m_UserAdd->SetData(m_Context);
            break;
        case PageUserQuery:
            m_UserQuery->SetData(m_Context);
            break;
        case PageViewLog:
            m_ViewLog->SetData(m_Context);
            break;
        case PageLayout:
            m_Layout->SetData(m_Context);
            break;
        case PageVerificationReport:
            m_VerificationReport->SetData(m_Context);
            break;
        case PageCalibrationReportPrior:
            m_CalibrationReportPrior->SetData(m_Context);
            break;
        case PageCalibrationReportPosteriori:
            m_CalibrationReportPosteriori->SetData(m_Context);
            break;
        default:
            break;
        }
    }

    if (index != PageNone)
        ui->verticalSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    ui->verticalLayout_Widget->invalidate();
    markPageButton(m_PageIndex, false);
    m_PageIndex = index;
    markPageButton(m_PageIndex, true);
}

// --- Guards ---

bool MERVO_Temp::CheckRight(QWidget *parent, bool right)
{
    if (!right)
        QMessageBox::information(
            parent, tr("警告"), tr("当前用户没有权限使用该功能！"), QMessageBox::Ok);
    return right;
}

bool MERVO_Temp::VerifyUser()
{
    if (!m_Context->UserVerification)
        return true;
    LoginUser dialog(nullptr);
    dialog.SetData(m_Context, false);
    dialog.open();
    return dialog.exec() == QDialog::Accepted;
}

bool MERVO_Temp::guarded(bool right)
{
    return CheckRight(this, right) && VerifyUser();
}

// --- Ribbon buttons ---

void MERVO_Temp::pt_SystemSet_clicked()
{
    if (VerifyUser())
        SwitchPage(PageSystemSet);
}

void MERVO_Temp::pt_ChannelConfig_clicked()
{
    if (VerifyUser())
        SwitchPage(PageSetChannel);
}

void MERVO_Temp::pt_AcquisitionDevice_clicked()
{
    if (VerifyUser())
        SwitchPage(PageSetCollection);
}

void MERVO_Temp::pt_ThermalField_clicked()
{
    if (VerifyUser())
        SwitchPage(PageSetField);
}

void MERVO_Temp::pt_TempCriteria_clicked()
{
    if (VerifyUser())
        SwitchPage(PageSetCriteria);
}

void MERVO_Temp::pt_VerifyDevice_clicked()
{
    if (VerifyUser())
        SwitchPage(PageSetVerifyDevice);
}

void MERVO_Temp::pt_Layout_clicked()
{
    if (VerifyUser())
        SwitchPage(PageLayout);
}

void MERVO_Temp::pt_UserAdd_clicked()
{
    if (guarded(m_Context->CurrentUser.AddUser))
        SwitchPage(PageUserAdd);
}

void MERVO_Temp::pt_UserQuery_clicked()
{
    if (guarded(m_Context->CurrentUser.QueryUser))
        SwitchPage(PageUserQuery);
}

void MERVO_Temp::pt_ViewLog_clicked()
{
    if (guarded(m_Context->CurrentUser.ViewLog))
        SwitchPage(PageViewLog);
}

void MERVO_Temp::pt_VerificationReport_clicked()
{
    if (!guarded(m_Context->CurrentUser.VerificationReport))
        return;
    SwitchPage(PageVerificationReport);
    Tool::saveAuditLog(m_Context->CurrentUser.Name, reportsAuditType(), tr("查看验证报告"));
}

void MERVO_Temp::pt_PriorCalibrationReport_clicked()
{
    if (!guarded(m_Context->CurrentUser.PriorReport))
        return;
    SwitchPage(PageCalibrationReportPrior);
    Tool::saveAuditLog(m_Context->CurrentUser.Name, reportsAuditType(), tr("查看验前报告"));
}

void MERVO_Temp::pt_PosterioriCalibrationReport_clicked()
{
    if (!guarded(m_Context->CurrentUser.PosterioriReport))
        return;
    SwitchPage(PageCalibrationReportPosteriori);
    Tool::saveAuditLog(m_Context->CurrentUser.Name, reportsAuditType(), tr("查看验后报告"));
}

void MERVO_Temp::pt_UserModify_clicked()
{
    if (!guarded(m_Context->CurrentUser.ModifyUser))
        return;
    if (m_PageIndex == PageUserQuery && m_UserQuery) {
        m_UserQuery->UserUpdate();
        return;
    }
    QMessageBox::information(this, tr("警告"), tr("请先选择需要修改的用户!"), QMessageBox::Ok);
    SwitchPage(PageUserQuery);
}

void MERVO_Temp::pt_UserDelete_clicked()
{
    if (!guarded(m_Context->CurrentUser.DeleteUser))
        return;
    if (m_PageIndex == PageUserQuery && m_UserQuery) {
        m_UserQuery->UserDelete();
        return;
    }
    QMessageBox::information(this, tr("警告"), tr("请先选择需要删除的用户!"), QMessageBox::Ok);
    SwitchPage(PageUserQuery);
}

void MERVO_Temp::pt_DownloadLog_clicked()
{
    if (!guarded(m_Context->CurrentUser.DownloadLog))
        return;
    if (m_PageIndex == PageViewLog && m_ViewLog) {
        m_ViewLog->SavePDF();
        return;
    }
    QMessageBox::information(this, tr("警告"), tr("请先选择需要下载的日志!"), QMessageBox::Ok);
    SwitchPage(PageViewLog);
}

void MERVO_Temp::pt_Help_clicked()
{
    const QString program = m_Environment.helpProgram.isEmpty() ? HelpViewer::defaultProgram()
                                                                : m_Environment.helpProgram;
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("help.html"));
    HelpViewer::open(this, file, program, [this, file] {
        QMessageBox::information(this, tr("提示"),
            tr("没有可打开帮助文档的程序。帮助文档在：%1，可用浏览器打开。")
                .arg(QDir::toNativeSeparators(file)),
            QMessageBox::Ok);
    });
}

void MERVO_Temp::paintSplash()
{
    if (!m_Splash)
        return;
    // Quit once a paint has gone through (queued, so the paint reaches the screen first); a
    // window system that never exposes the splash holds the start a moment at most.
    class PaintSeen : public QObject
    {
    public:
        explicit PaintSeen(QEventLoop *loop)
            : m_loop(loop)
        {
        }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                QMetaObject::invokeMethod(m_loop, "quit", Qt::QueuedConnection);
            return QObject::eventFilter(watched, event);
        }

    private:
        QEventLoop *m_loop;
    };
    QEventLoop loop;
    PaintSeen seen(&loop);
    m_Splash->installEventFilter(&seen);
    m_Splash->update();
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_Splash->removeEventFilter(&seen);
    if (m_Environment.splashPainted)
        m_Environment.splashPainted(m_Splash);
}

void MERVO_Temp::showOnScreen()
{
    ScreenFit::keepOnScreen(this);
    show();
}

void MERVO_Temp::showSplashMessage(QSplashScreen *splash, const QString &text)
{
    // The picture is dark blue: the default small black text can hardly be read on it.
    QFont font = splash->font();
    font.setPixelSize(22);
    font.setBold(true);
    splash->setFont(font);
    splash->showMessage(text + QLatin1Char('\n'), Qt::AlignHCenter | Qt::AlignBottom, Qt::white);
}

void MERVO_Temp::pt_Message_clicked()
{
    Message dialog(nullptr);
    dialog.exec();
}

void MERVO_Temp::pt_AboutUs_clicked()
{
    AboutUs dialog(nullptr);
    dialog.open();
    dialog.SetVersion(m_Context->Version);
    dialog.exec();
}

// --- Wizards ---

QDialog *MERVO_Temp::createWizardDialog(WizardStep step, Struct_Context *context)
{
    switch (step) {
    case WizardStep::ParametersMode:
        return bound<ParametersMode>(context);
    case WizardStep::ParametersChannel:
        return bound<ParametersChannel>(context);
    case WizardStep::ParametersImport:
        return bound<ParametersImport>(context);
    case WizardStep::ParametersDisconnection:
        return bound<ParametersDisconnection>(context);
    case WizardStep::ParametersOnLine:
        return bound<ParametersOnLine>(context);
    case WizardStep::CalibrationIndex:
        return bound<CalibrationIndex>(context);
    case WizardStep::CalibrationIndexPosteriori:
        return bound<CalibrationIndexPosteriori>(context);
    case WizardStep::CalibrationChPrior:
        return bound<CalibrationChPrior>(context);
    case WizardStep::CalibrationChPosteriori:
        return bound<CalibrationChPosteriori>(context);
    case WizardStep::Calibration:
        return bound<Calibration>(context);
    }
    return nullptr;
}

std::unique_ptr<QDialog> MERVO_Temp::wizardDialog(WizardStep step)
{
    const WizardFactory &make = m_Environment.wizard;
    return std::unique_ptr<QDialog>(
        make ? make(step, m_Context) : createWizardDialog(step, m_Context));
}

bool MERVO_Temp::runWizardDialog(QDialog *dialog)
{
    dialog->open();
    return dialog->exec() == QDialog::Accepted;
}

// While a wizard runs the status bar names it. When it ends no page is shown, and the name stays:
// the window is still where the user left it, not blank and not on the page before the wizard.
MERVO_Temp::WizardTitle::WizardTitle(MERVO_Temp *window, const QString &title)
    : m_window(window)
{
    if (m_window->m_TitleLabel)
        m_window->m_TitleLabel->setText(title);
}

// The dialogs of a wizard live on this stack frame, so they go in reverse order when it ends.
void MERVO_Temp::pt_Parameters_clicked()
{
    if (!guarded(m_Context->CurrentUser.Parameters))
        return;
    SwitchPage(PageNone);
    const WizardTitle title(this, pageTitle(PageDataVerification));

    const std::unique_ptr<QDialog> mode = wizardDialog(WizardStep::ParametersMode);
    if (!runWizardDialog(mode.get()))
        return;
    const std::unique_ptr<QDialog> channel = wizardDialog(WizardStep::ParametersChannel);
    if (!runWizardDialog(channel.get()))
        return;

    const QString runMode = m_Context->RunMode;
    WizardStep step;
    if (runMode == RunModeWords::import())
        step = WizardStep::ParametersImport;
    else if (runMode == RunModeWords::offline())
        step = WizardStep::ParametersDisconnection;
    else if (runMode == RunModeWords::online())
        step = WizardStep::ParametersOnLine;
    else
        return;
    const std::unique_ptr<QDialog> run = wizardDialog(step);
    runWizardDialog(run.get());
    // Once the run's projects are stored the wizard starts afresh; until then it keeps what was
    // typed for the next try.
    for (const ProjectInfo &project : qAsConst(m_Context->Projects)) {
        if (Tool::IsParametersExist(project.Name)) {
            m_Context->WizardDraft = RunWizardDraft();
            break;
        }
    }
}

void MERVO_Temp::calibrationWizard(bool posteriori)
{
    SwitchPage(PageNone);
    const WizardTitle title(this, posteriori ? tr("验后校准") : tr("验前校准"));
    if (m_Context->AcquisitionDeviceList.isEmpty()) {
        QMessageBox::information(this, tr("警告"),
            tr("请选择采集设备！") + QLatin1Char('\n') + testedUnitsHint(), QMessageBox::Ok);
        return;
    }
    if (!m_Context->FieldSet.Connected) {
        QMessageBox::information(this, tr("警告"), tr("请选择温场设备！"), QMessageBox::Ok);
        return;
    }
    if (!m_Context->CriteriaSet.Connected) {
        QMessageBox::information(this, tr("警告"), tr("请选择温度标准！"), QMessageBox::Ok);
        return;
    }
    m_Context->PosterioriFlag = posteriori;

    const std::unique_ptr<QDialog> index = wizardDialog(WizardStep::CalibrationIndex);
    if (!runWizardDialog(index.get()))
        return;
    std::unique_ptr<QDialog> indexPosteriori;
    if (posteriori) {
        indexPosteriori = wizardDialog(WizardStep::CalibrationIndexPosteriori);
        if (!runWizardDialog(indexPosteriori.get()))
            return;
    }
    const std::unique_ptr<QDialog> channels = wizardDialog(
        posteriori ? WizardStep::CalibrationChPosteriori : WizardStep::CalibrationChPrior);
    if (!runWizardDialog(channels.get()))
        return;
    const std::unique_ptr<QDialog> run = wizardDialog(WizardStep::Calibration);
    runWizardDialog(run.get());
}

void MERVO_Temp::pt_PriorCalibration_clicked()
{
    if (guarded(m_Context->CurrentUser.PriorCalibration))
        calibrationWizard(false);
}

void MERVO_Temp::pt_PosterioriCalibration_clicked()
{
    if (guarded(m_Context->CurrentUser.PosterioriCalibration))
        calibrationWizard(true);
}

// --- Language ---

void MERVO_Temp::Language_slots(QString language)
{
    LoadLanguage(language);
    if (m_SystemSet)
        m_SystemSet->RetranslateUi();
}

// --- Timers ---

void MERVO_Temp::TimeUpdate_slots()
{
    m_TimeLabel->setText(now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

bool MERVO_Temp::BackupRunning() const
{
    return m_BackupJob && m_BackupJob->isRunning();
}

void MERVO_Temp::BackupTimer_slots()
{
    // Once the exit has begun none begins (this runs in its busy box's event loop too).
    if (!m_Context->AutoBackup || DatabaseBackup::backupsStopped())
        return;
    if (!DatabaseBackup::isDue(m_Context->BackupTime, m_Context->BackupCycle, now()))
        return;
    // A backup still under way (a large file) is not started again.
    if (BackupRunning())
        return;
    Tool::AppNameCheck();
    if (!DatabaseBackup::folderExists(m_Context->BackupPath)) {
        Tool::saveAuditLog(
            m_Context->CurrentUser.Name, settingsAuditType(), tr("数据库备份失败：路径不存在"));
        return;
    }
    const QString target = DatabaseBackup::targetPath(m_Context->BackupPath, now());
    const QString source = QFileInfo(m_Database.databaseName()).absoluteFilePath();
    // A consistent, checked copy taken on a worker of its own: the window, and a run window open
    // over it, go on taking input meanwhile.
    if (!m_BackupJob)
        m_BackupJob.reset(new DatabaseBackup::BackupJob);
    const bool started = m_BackupJob->start(source, target, LocalSettings::databaseKey(),
        [this, target](bool ok, const QString &error) {
            // What the window kept aside while the file was held goes in first.
            BackupHold::writeKept();
            if (!ok) {
                // Tried again at the next tick: the time of the last backup did not move.
                qDebug() << "备份失败！" << error;
                DatabaseBackup::NoRoom noRoom;
                if (DatabaseBackup::parseNoRoom(error, &noRoom))
                    statusBar()->showMessage(tr("自动备份失败：%1所在的磁盘（%2）空间不足，可用%"
                                                "3兆字节，需要%4兆字节；将在下次检查时重试")
                                                 .arg(noRoom.folder, noRoom.disk,
                                                     noRoom.freeMegabytes, noRoom.neededMegabytes));
                else
                    statusBar()->showMessage(tr("自动备份失败（原因见日志），将在下次检查时重试"));
                return;
            }
            qDebug() << "路径为：" << target;
            statusBar()->clearMessage();
            m_Context->BackupTime = now();
            if (!Tool::modifySystemSet(QStringLiteral("BackupTime"),
                    m_Context->BackupTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))))
                qDebug() << "写入失败！";
        });
    if (!started)
        qDebug() << "备份失败！"
                 << "a backup is under way";
    else
        statusBar()->showMessage(tr("正在备份数据库…"));
}

void MERVO_Temp::LockScreenTimer_slots()
{
    if (!IdleLock::isDue(m_Idle->tickCount(), m_Idle->lastInputTick(), m_Context->LockScreenTime))
        return;
    m_LockScreenTimer->stop();
    LoginUser dialog(nullptr);
    dialog.SetData(m_Context, true);
    dialog.open();
    if (dialog.exec() == QDialog::Accepted && !m_LockScreenTimer->isActive())
        m_LockScreenTimer->start(LockScreenInterval);
}
