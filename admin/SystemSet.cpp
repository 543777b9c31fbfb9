#include "SystemSet.h"
#include "ui_SystemSet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegExpValidator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QThread>

#include <cstdlib>

#include "BusyWork.h"
#include "DatabaseBackup.h"
#include "ExitHooks.h"
#include "LocalSettings.h"
#include "Struct_Context.h"
#include "Tool.h"
#include "ToolDb.h"
#include "ToolTransaction.h"

namespace {

SystemSet::DirectoryDialog &directoryDialog()
{
    static SystemSet::DirectoryDialog dialog = [](QWidget *parent, const QString &caption) {
        return QFileDialog::getExistingDirectory(
            parent, caption, QStringLiteral("./"), QFileDialog::ShowDirsOnly);
    };
    return dialog;
}

SystemSet::OpenFileDialog &openFileDialog()
{
    static SystemSet::OpenFileDialog dialog
        = [](QWidget *parent, const QString &caption, const QString &folder) {
              return QFileDialog::getOpenFileName(
                  parent, caption, folder, SystemSet::tr("数据库文件 (*.db3)"));
          };
    return dialog;
}

SystemSet::Exit &exitProgram()
{
    static SystemSet::Exit exit = [](int code) { std::exit(code); };
    return exit;
}

DatabaseBackup::CopyFunction &fileCopy()
{
    static DatabaseBackup::CopyFunction copy;
    return copy;
}

const char *const TimeFormat = Tool::TimeFormat;

// The time a backup file holds the database of: the time in its name (a backup's
// "yyyy_MM_dd_hh_mm_", a safety copy's "yyyy_MM_dd_hh_mm_ss_before_restore_"), else the time the
// file was last written.
QString backupTimeText(const QString &file)
{
    const QString name = QFileInfo(file).fileName();
    static const QRegularExpression safety(QStringLiteral("^(\\d{4}(_\\d{2}){5})_before_restore_"));
    static const QRegularExpression backup(QStringLiteral("^(\\d{4}(_\\d{2}){4})_"));
    QRegularExpressionMatch match = safety.match(name);
    if (match.hasMatch()) {
        const QDateTime time
            = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
        if (time.isValid())
            return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    match = backup.match(name);
    if (match.hasMatch()) {
        const QDateTime time
            = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy_MM_dd_hh_mm"));
        if (time.isValid())
            return time.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    }
    return QFileInfo(file).lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The working database file, as the main window opens it.
QString workingDatabase()
{
    return QDir::current().absoluteFilePath(DatabaseBackup::databaseFileName());
}

} // namespace

void SystemSet::setDirectoryDialog(DirectoryDialog dialog)
{
    directoryDialog() = std::move(dialog);
}

QString SystemSet::restoreFolder(const QString &backupPath)
{
    if (!backupPath.isEmpty() && DatabaseBackup::folderExists(backupPath))
        return QDir(backupPath).absolutePath();
    return QDir::currentPath();
}

void SystemSet::setOpenFileDialog(OpenFileDialog dialog)
{
    openFileDialog() = std::move(dialog);
}

void SystemSet::setExit(Exit exit)
{
    exitProgram() = std::move(exit);
}

void SystemSet::setFileCopy(std::function<bool(const QString &from, const QString &to)> copy)
{
    fileCopy() = std::move(copy);
}

SystemSet::SystemSet(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SystemSet)
    , m_titleNotice(tr("提示"))
    , m_titleWarning(tr("警告"))
    , m_languages { QStringLiteral("中文"), QStringLiteral("English") }
    , m_decimals { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("3"), QStringLiteral("4") }
{
    ui->setupUi(this);
    // The company name prints in every report page's head, never below the smallest print.
    ui->lineEdit_CompanyName->setMaxLength(CompanyNameLength);
    ui->comboBox_Language->clear();
    ui->comboBox_Language->addItems(m_languages);
    ui->comboBox_DataNumber->clear();
    ui->comboBox_DataNumber->addItems(m_decimals);
    const QRegExp digits(QStringLiteral("[0-9]+$"));
    ui->lineEdit_BackupsCycle->setValidator(new QRegExpValidator(digits, this));
    ui->lineEdit_LockScreenTime->setValidator(new QRegExpValidator(digits, this));

    connect(ui->pushButton_Backups, &QPushButton::clicked, this, &SystemSet::pt_Backups_clicked);
    connect(ui->pushButton_Recovery, &QPushButton::clicked, this, &SystemSet::pt_Recovery_clicked);
    connect(ui->pushButton_Set, &QPushButton::clicked, this, &SystemSet::pt_Set_clicked);
    connect(ui->checkBox_AutoBackup, &QCheckBox::clicked, this, &SystemSet::pt_AutoBackup_clicked);
    connect(ui->pushButton_Select1, &QPushButton::clicked, this, &SystemSet::pt_Select1_clicked);
}

SystemSet::~SystemSet()
{
    delete ui;
}

void SystemSet::SetData(Struct_Context *context)
{
    m_context = context;
    showSettings();
    applyRights();
    audit(tr("进入系统设置界面"));
}

void SystemSet::showSettings()
{
    if (!m_context)
        return;
    ui->checkBox_AutoBackup->setChecked(m_context->AutoBackup);
    ui->lineEdit_BackupsCycle->setText(QString::number(m_context->BackupCycle));
    ui->lineEdit_BackupPath->setText(m_context->BackupPath);
    ui->lineEdit_CompanyName->setText(m_context->CorporateName);
    ui->lineEdit_LockScreenTime->setText(QString::number(m_context->LockScreenTime));
    ui->comboBox_Language->setCurrentIndex(m_languages.indexOf(m_context->SystemLanguage));
    ui->comboBox_DataNumber->setCurrentIndex(m_context->DataAccuracy);
    ui->checkBox_Password->setChecked(m_context->UserVerification);
    ui->lineEdit_BackupPath->setEnabled(m_context->AutoBackup);
}

void SystemSet::applyRights()
{
    const Tool::Struct_UesrManagement &user = m_context->CurrentUser;
    ui->groupBox_Backups->setEnabled(user.SQLBackups);
    ui->lineEdit_CompanyName->setEnabled(user.CompanyName);
    ui->comboBox_Language->setEnabled(user.Language);
    ui->comboBox_DataNumber->setEnabled(user.Accuracy);
    ui->checkBox_Password->setEnabled(user.LockScreen);
    ui->lineEdit_LockScreenTime->setEnabled(user.LockScreen);
}

void SystemSet::RetranslateUi()
{
    ui->retranslateUi(this);
    // The boxes' titles follow the language too (the page itself may have switched it).
    m_titleNotice = tr("提示");
    m_titleWarning = tr("警告");
    // The form's texts also reach the fields it fills; they show the settings again.
    showSettings();
}

void SystemSet::audit(const QString &details)
{
    if (m_context)
        Tool::saveAuditLog(m_context->CurrentUser.Name, tr("系统设置"), details);
}

void SystemSet::inform(const QString &title, const QString &text)
{
    QMessageBox::information(this, title, text, QMessageBox::Ok);
}

int SystemSet::SetSystemData(int decimals, int lockTime, bool verification, const QString &language,
    const QString &companyName)
{
    // All five or none: a failure part-way must not leave some keys written that the context
    // record does not show.
    ToolTransaction transaction;
    if (!transaction.isActive())
        return 1;
    if (!Tool::modifySystemSet(QStringLiteral("DataAccuracy"), QString::number(decimals)))
        return 1;
    if (!Tool::modifySystemSet(QStringLiteral("LockScreenTime"), QString::number(lockTime)))
        return 2;
    if (!Tool::modifySystemSet(QStringLiteral("SystemLanguage"), language))
        return 3;
    if (!Tool::modifySystemSet(QStringLiteral("CorporateName"), companyName))
        return 4;
    if (!Tool::modifySystemSetBool(QStringLiteral("UserVerification"), verification))
        return 5;
    if (!transaction.commit())
        return 5;
    m_context->CorporateName = companyName;
    m_context->SystemLanguage = language;
    m_context->UserVerification = verification;
    m_context->DataAccuracy = decimals;
    m_context->LockScreenTime = lockTime;
    return 0;
}

void SystemSet::pt_Set_clicked()
{
    if (!m_context)
        return;
    const Tool::Struct_UesrManagement &user = m_context->CurrentUser;
    // A value whose right the user lacks keeps its stored value, whatever the control shows.
    const QString company
        = user.CompanyName ? ui->lineEdit_CompanyName->text() : m_context->CorporateName;
    const QString language
        = user.Language ? ui->comboBox_Language->currentText() : m_context->SystemLanguage;
    const int decimals
        = user.Accuracy ? ui->comboBox_DataNumber->currentText().toInt() : m_context->DataAccuracy;
    const int lockTime
        = user.LockScreen ? ui->lineEdit_LockScreenTime->text().toInt() : m_context->LockScreenTime;
    const bool verification
        = user.LockScreen ? ui->checkBox_Password->isChecked() : m_context->UserVerification;
    if (lockTime == 0) {
        inform(m_titleWarning, tr("锁屏时间不能为0！"));
        return;
    }

    const bool companyChanged = company != m_context->CorporateName;
    const bool languageChanged = language != m_context->SystemLanguage;
    const bool decimalsChanged = decimals != m_context->DataAccuracy;
    const bool lockChanged = lockTime != m_context->LockScreenTime;
    const bool verificationChanged = verification != m_context->UserVerification;

    // Stored first: the audit rows and the language switch tell what is now in force.
    const int failed = SetSystemData(decimals, lockTime, verification, language, company);
    if (failed != 0) {
        static const char *const keys[] = { "DataAccuracy", "LockScreenTime", "SystemLanguage",
            "CorporateName", "UserVerification" };
        audit(tr("设置失败：") + QLatin1String(keys[qBound(1, failed, 5) - 1]));
        inform(m_titleWarning, tr("设置失败！"));
        return;
    }
    if (companyChanged)
        audit(tr("修改公司名称为：") + company);
    if (languageChanged) {
        audit(tr("修改语言为：") + language);
        emit Language_signals(language);
    }
    if (decimalsChanged)
        audit(tr("修改精度为：") + QString::number(decimals));
    if (lockChanged)
        audit(tr("修改锁屏时间为：") + QString::number(lockTime));
    if (verificationChanged)
        audit(
            verification ? tr("修改用户验证是否启用为:启用") : tr("修改用户验证是否启用为:不启用"));
    inform(m_titleNotice, tr("设置成功！"));
}

void SystemSet::pt_AutoBackup_clicked()
{
    if (!m_context)
        return;
    const bool on = ui->checkBox_AutoBackup->isChecked();
    auto goBack = [this, on] {
        ui->checkBox_AutoBackup->setChecked(!on);
        ui->lineEdit_BackupPath->setEnabled(!on);
    };
    if (!m_context->CurrentUser.SQLBackups) {
        goBack();
        return;
    }
    const int cycle = ui->lineEdit_BackupsCycle->text().toInt();
    if (cycle == 0) {
        goBack();
        inform(m_titleWarning, tr("备份周期不能为0！"));
        return;
    }
    if (on && !DatabaseBackup::folderExists(m_context->BackupPath)) {
        goBack();
        inform(m_titleNotice, tr("备份路径不存在！"));
        return;
    }
    ui->lineEdit_BackupPath->setEnabled(on);
    bool stored = false;
    {
        ToolTransaction transaction;
        stored = transaction.isActive()
            && Tool::modifySystemSetBool(QStringLiteral("AutoBackup"), on)
            && Tool::modifySystemSet(QStringLiteral("BackupCycle"), QString::number(cycle))
            && transaction.commit();
    }
    if (!stored) {
        goBack();
        inform(m_titleWarning, tr("设置失败！"));
        return;
    }
    m_context->AutoBackup = on;
    m_context->BackupCycle = cycle;
    audit(on ? tr("自动数据备份开") : tr("自动数据备份关"));
}

void SystemSet::pt_Select1_clicked()
{
    if (!m_context || !m_context->CurrentUser.SQLBackups)
        return;
    const QString folder = directoryDialog()(this, tr("选择目录"));
    if (folder.isEmpty())
        return;
    if (!Tool::modifySystemSet(QStringLiteral("BackupPath"), folder)) {
        ui->lineEdit_BackupPath->setText(m_context->BackupPath);
        inform(m_titleWarning, tr("设置失败！"));
        return;
    }
    ui->lineEdit_BackupPath->setText(folder);
    m_context->BackupPath = folder;
    audit(tr("修改备份路径：") + folder);
}

bool SystemSet::mayBackUp()
{
    return m_context && m_context->CurrentUser.SQLBackups;
}

void SystemSet::pt_Backups_clicked()
{
    if (!mayBackUp())
        return;
    const QString folder = ui->lineEdit_BackupPath->text();
    if (folder.isEmpty()) {
        inform(m_titleWarning, tr("请选择备份路径！"));
        return;
    }
    Tool::AppNameCheck();
    if (!DatabaseBackup::folderExists(folder)) {
        inform(m_titleNotice, tr("备份失败：路径不存在！"));
        return;
    }
    const QString source = QFileInfo(QSqlDatabase::database().databaseName()).absoluteFilePath();
    const QString key = LocalSettings::databaseKey();
    QString target;
    QString error;
    // A large file takes a while: copied and checked on a worker behind the busy box. An automatic
    // backup under way is waited for first (one backup at a time); the name is the time this
    // one starts.
    const bool made = BusyWork::runWithoutDatabase(this, tr("数据备份中，请稍等..."), [&]() {
        for (;;) {
            while (DatabaseBackup::backupRunning())
                QThread::msleep(50);
            target = DatabaseBackup::targetPath(folder, QDateTime::currentDateTime());
            if (DatabaseBackup::backupFile(source, target, key, &error))
                return true;
            // Another one began between the look and this start: wait for that one too.
            if (error != DatabaseBackup::underWayText())
                return false;
        }
    });
    if (!made) {
        qDebug() << "备份失败！" << error;
        DatabaseBackup::NoRoom noRoom;
        // The automatic backup just made this minute's file: said plainly.
        if (DatabaseBackup::parseNoRoom(error, &noRoom))
            inform(m_titleNotice,
                tr("备份失败：%1所在的磁盘（%2）空间不足，可用%3兆字节，需要%4兆字节。")
                    .arg(noRoom.folder, noRoom.disk, noRoom.freeMegabytes, noRoom.neededMegabytes));
        else if (QFileInfo::exists(target))
            inform(m_titleNotice,
                tr("本分钟的备份文件已存在：%1，请一分钟后再备份。")
                    .arg(QFileInfo(target).fileName()));
        else
            inform(m_titleNotice, tr("备份失败！"));
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    if (Tool::modifySystemSet(
            QStringLiteral("BackupTime"), now.toString(QLatin1String(TimeFormat))))
        m_context->BackupTime = now;
    qDebug() << "路径为：" << target;
    audit(tr("手动备份数据库"));
    inform(m_titleNotice, tr("备份成功！"));
}

void SystemSet::pt_Recovery_clicked()
{
    if (!mayBackUp())
        return;
    const QString chosen = openFileDialog()(
        this, tr("选择文件"), restoreFolder(m_context ? m_context->BackupPath : QString()));
    if (chosen.isEmpty())
        return;
    // The working database is replaced: asked first, and a stray Enter (or a double-click in the
    // file list) answers no.
    // What goes with the current database is said: everything recorded after the backup.
    if (QMessageBox::question(this, m_titleNotice,
            tr("用备份%1恢复数据库？\n备份时间：%2。恢复后，%2之后记录的全部内容（验证数据、校准、"
               "用户、设置和审计日志）都将被替换，不再在数据库中。当前数据库会先保存为安全副本。")
                .arg(QFileInfo(chosen).fileName(), backupTimeText(chosen)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QString key = LocalSettings::databaseKey();
    // Checked on a connection of its own while the working database stays open; a large file
    // takes a while, so on a worker behind the busy box.
    DatabaseBackup::FileCheck check = DatabaseBackup::FileCheck::Unreadable;
    BusyWork::runWithoutDatabase(this, tr("正在检查备份文件，请稍等..."), [&]() {
        check = DatabaseBackup::checkFile(chosen, key);
        return true;
    });
    switch (check) {
    case DatabaseBackup::FileCheck::Ok:
        break;
    case DatabaseBackup::FileCheck::OtherApplication:
        inform(m_titleWarning, tr("不是当前软件数据库！"));
        return;
    default:
        inform(m_titleWarning, tr("数据库识别失败！"));
        return;
    }
    const QString userName = m_context->CurrentUser.Name;
    // A backup under way ends first and none begins while the file is replaced; what was kept
    // aside while it held the file is written into the database it belongs to, before that one
    // is closed and replaced.
    ExitHooks::endDatabaseHold(this);
    emit SQListClose_signals();
    // The file in use is kept beside it under a name the restore can pick to undo this one.
    const QString safetyCopy = QDir::current().absoluteFilePath(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"))
        + QStringLiteral("_before_restore_") + DatabaseBackup::databaseFileName());
    const QString working = workingDatabase();
    const DatabaseBackup::CopyFunction copy = fileCopy();
    QString error;
    // Two copies of the whole file: on a worker behind the busy box, the window painted.
    const bool replaced = BusyWork::runWithoutDatabase(this, tr("数据恢复中，请稍等..."), [&]() {
        return DatabaseBackup::replaceDatabase(chosen, working, safetyCopy, key, &error, copy);
    });
    if (!replaced)
        qDebug() << "恢复失败！" << error;
    emit SQListOpen_signals();
    if (!replaced) {
        // The working file is as it was and the program goes on: so do its backups.
        DatabaseBackup::allowBackups();
        inform(m_titleNotice, tr("恢复失败！"));
        return;
    }
    qDebug() << "恢复数据库：" << chosen << "原数据库保存为：" << safetyCopy;
    Tool::saveAuditLog(userName, tr("系统设置"), tr("恢复数据库：") + chosen);
    // A backup taken during a run holds that run still open: told as what it is, a restored
    // file, not as a crash (which the next start would take it for).
    if (!Tool::mendParametersEndTimes(nullptr, Tool::OpenRunCause::Restore))
        qDebug() << "项目终止时间修正失败！";
    // The program ends next: said before it does.
    inform(m_titleNotice, tr("恢复成功！程序将关闭，请重新启动。"));
    // The way out every exit shares: rows kept aside while a backup held the file are written
    // before the program ends.
    ExitHooks::finish(this);
    exitProgram()(0);
}
