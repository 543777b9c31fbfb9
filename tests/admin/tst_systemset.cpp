/*
 * Drives the system-settings page through its widgets against a real encrypted database in a fresh
 * temporary directory per test. Each test checks what the page stores, what it writes to the audit
 * log, which message boxes it shows and which signals it emits. ModalResponder answers the message
 * boxes, and the file dialogs, the file copy and the program exit are replaced through SystemSet's
 * static hooks, which init resets. A restore ends the program, so restoreReplacesAndEnds runs this
 * binary again as a child with --restore-child, and main sends that call to restoreChild instead
 * of the test runner. The backup tests start a slow automatic backup on a worker to see how a
 * manual backup waits for it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "BackupHold.h"
#include "BusyBoxInput.h"
#include "ContextSettings.h"
#include "DatabaseBackup.h"
#include "ExitHooks.h"
#include "ModalResponder.h"
#include "QWaiting.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "SystemSet.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "core/DatabaseFiles.h"

namespace {

using DatabaseFiles::digest;
using DatabaseFiles::execOn;

// Only the five rights this page checks are set; every other field keeps its default.
Tool::Struct_UesrManagement allRights()
{
    Tool::Struct_UesrManagement user;
    user.Name = QStringLiteral("Admin");
    user.SQLBackups = user.CompanyName = user.Language = user.Accuracy = user.LockScreen = true;
    return user;
}

// Reads every audit row and keeps the details of one type. The default type is the page's own, so
// the page-entry row is among them.
QStringList auditDetails(const QString &type = QStringLiteral("系统设置"))
{
    QStringList out;
    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    for (const Tool::Struct_AuditLog &row : rows)
        if (row.Type == type)
            out << row.Details;
    return out;
}

QString stored(const QString &key)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select Data from SystemSet where Name = ?"));
    q.addBindValue(key);
    return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// What the main window does for the page's two database signals.
void reopenDefault(const QString &dir)
{
    // Closed first so that the default connection can be added again under the same name.
    TestDatabase::closeDefault();
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    db.setDatabaseName(QDir(dir).filePath(QStringLiteral("RM-740KD.db3")));
    db.setPassword(TestDatabase::key());
    db.open();
}

// The automatic backup of the working database in `dir` into `folder`, on its worker, its check
// taking `checkMs`: a manual backup asked for meanwhile waits for it.
struct SlowAutomaticBackup
{
    DatabaseBackup::BackupJob job;
    bool ok = false;
    bool ended = false;
    bool start(const QString &dir, const QString &folder, int checkMs)
    {
        // The backup job goes from the working database file to automatic.db3 in the folder. The
        // first callback records the result, and the second is the file check run on the worker.
        // Sleeping checkMs there keeps the backup running long enough for the test to ask for a
        // manual one.
        return job.start(
            QDir(dir).filePath(QStringLiteral("RM-740KD.db3")),
            QDir(folder).filePath(QStringLiteral("automatic.db3")), TestDatabase::key(),
            [this](bool done, const QString &) {
                // Set when the job ends; tests wait on ended with QTRY_VERIFY before reading ok.
                ok = done;
                ended = true;
            },
            [checkMs](const QString &file, const QString &key) {
                QThread::msleep(checkMs);
                return DatabaseBackup::checkFile(file, key);
            });
    }
};

} // namespace

class TestSystemSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rightsDisableTheirControls_data();
    void rightsDisableTheirControls();
    void unchangedSetWritesFiveKeysAndNoRow();
    void changesAreStoredThenAudited();
    void failedWriteChangesNothing();
    void englishRetranslatesThePage();
    void lockTimeZeroRefused();
    void autoBackupCycleZeroGoesBack_data();
    void autoBackupCycleZeroGoesBack();
    void autoBackupMissingPathGoesBack();
    void autoBackupSwitchedOn();
    void selectedFolderStored();
    void manualBackup();
    void restoreRefusals_data();
    void restoreRefusals();
    void restoreCopyFailure();
    void backupAndRestoreKeepTheWindowGoing();
    void restoreReplacesAndEnds_data();
    void restoreReplacesAndEnds();
    void restoreAsksFirst_data();
    void restoreAsksFirst();
    void manualBackupWaitsForTheAutomaticOne();
    void exitWhileAManualBackupWaitsForTheAutomaticOne();
    void restoreStartsInTheBackupFolder_data();
    void restoreStartsInTheBackupFolder();

private:
    std::unique_ptr<SystemSet> page(const Tool::Struct_UesrManagement &user = allRights());
    QPushButton *button(SystemSet *p, const char *name)
    {
        // Null when the page has no button of that name.
        return p->findChild<QPushButton *>(QLatin1String(name));
    }
    QString dir() const { return m_dir->path(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    Struct_Context m_context;
};

void TestSystemSet::init()
{
    // Remembered so cleanup can go back. Each test runs with the temporary directory as the
    // current one, which restoreStartsInTheBackupFolder and the restore child rely on.
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir::setCurrent(dir()));
    QVERIFY(TestDatabase::openDefault(dir()));
    m_context = Struct_Context();
    QVERIFY(ContextSettings::load(&m_context));
    m_context.CurrentUser = allRights();
    m_context.LockScreenTime = 10;
    // Set in both the context and the database, so the page starts from a lock time of 10, the
    // value lockTimeZeroRefused expects to remain.
    QVERIFY(Tool::modifySystemSet(QStringLiteral("LockScreenTime"), QStringLiteral("10")));
    // Any attempt to end the program fails the test; only the restore child is allowed to exit.
    SystemSet::setExit([](int) { QFAIL("the program must not end here"); });
    // Clears any copy hook a previous test left behind.
    SystemSet::setFileCopy({});
    // A test that ran an exit stopped them; each test stands for a program of its own.
    DatabaseBackup::allowBackups();
}

void TestSystemSet::cleanup()
{
    TestDatabase::closeDefault();
    QDir::setCurrent(m_oldCwd);
    // The temporary directory is removed only after the database is closed and the current
    // directory has moved off it.
    m_dir.reset();
}

std::unique_ptr<SystemSet> TestSystemSet::page(const Tool::Struct_UesrManagement &user)
{
    // The page gets the context by pointer, so the changes it makes show up in m_context for the
    // checks.
    m_context.CurrentUser = user;
    auto p = std::make_unique<SystemSet>();
    p->SetData(&m_context);
    p->show();
    return p;
}

void TestSystemSet::rightsDisableTheirControls_data()
{
    QTest::addColumn<QString>("right");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("SQLBackups") << "SQLBackups" << QStringList { "groupBox_Backups" };
    QTest::newRow("CompanyName") << "CompanyName" << QStringList { "lineEdit_CompanyName" };
    QTest::newRow("Language") << "Language" << QStringList { "comboBox_Language" };
    QTest::newRow("Accuracy") << "Accuracy" << QStringList { "comboBox_DataNumber" };
    QTest::newRow("LockScreen") << "LockScreen"
                                << QStringList { "checkBox_Password", "lineEdit_LockScreenTime" };
}

void TestSystemSet::rightsDisableTheirControls()
{
    QFETCH(QString, right);
    QFETCH(QStringList, disabled);
    Tool::Struct_UesrManagement user = allRights();
    // Clears only the right under test; the final branch covers LockScreen.
    if (right == "SQLBackups")
        user.SQLBackups = false;
    else if (right == "CompanyName")
        user.CompanyName = false;
    else if (right == "Language")
        user.Language = false;
    else if (right == "Accuracy")
        user.Accuracy = false;
    else
        user.LockScreen = false;
    auto p = page(user);
    const QStringList all = { "groupBox_Backups", "lineEdit_CompanyName", "comboBox_Language",
        "comboBox_DataNumber", "checkBox_Password", "lineEdit_LockScreenTime" };
    for (const QString &name : all) {
        QWidget *w = p->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        // Each listed widget must be disabled and every other one enabled, so one missing right
        // never disables another right's control.
        QCOMPARE(w->isEnabled(), !disabled.contains(name));
    }
    // The slot checks the right too: without SQLBackups a click on 备份 does nothing.
    if (right == "SQLBackups") {
        ModalResponder responder;
        // Invoked by name to get past the disabled group box and reach the slot's own check of the
        // right.
        QMetaObject::invokeMethod(p.get(), "pt_Backups_clicked");
        QCOMPARE(responder.seen().size(), 0);
    }
}

void TestSystemSet::unchangedSetWritesFiveKeysAndNoRow()
{
    auto p = page();
    // A temporary table and trigger log each SystemSet update in order, counting the page's writes
    // without changing them.
    QVERIFY(QSqlQuery().exec(QStringLiteral("CREATE TEMP TABLE writes(name TEXT)")));
    QVERIFY(QSqlQuery().exec(QStringLiteral("CREATE TEMP TRIGGER counted AFTER UPDATE ON "
                                            "SystemSet BEGIN INSERT INTO writes VALUES "
                                            "(new.Name); END")));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    button(p.get(), "pushButton_Set")->click();
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("设置成功！"));
    QCOMPARE(responder.seen().value(0).title, QStringLiteral("提示"));
    QSqlQuery q(QStringLiteral("select name from writes order by rowid"));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    // Even with nothing changed, exactly these five keys are updated, in this order.
    QCOMPARE(names,
        (QStringList { "DataAccuracy", "LockScreenTime", "SystemLanguage", "CorporateName",
            "UserVerification" }));
    // Only the page-entry row: a set with no changes adds no audit entry.
    QCOMPARE(auditDetails(), QStringList { QStringLiteral("进入系统设置界面") });
}

void TestSystemSet::changesAreStoredThenAudited()
{
    auto p = page();
    QSignalSpy language(p.get(), &SystemSet::Language_signals);
    QString storedAtSignal;
    // Reads the stored language at the moment the signal fires.
    connect(p.get(), &SystemSet::Language_signals, this,
        [&storedAtSignal] { storedAtSignal = stored(QStringLiteral("SystemLanguage")); });
    // The apostrophe and the non-ASCII text check that the name is stored and audited exactly as
    // typed.
    p->findChild<QLineEdit *>("lineEdit_CompanyName")->setText(QStringLiteral("O'Brien 公司"));
    p->findChild<QComboBox *>("comboBox_Language")->setCurrentText(QStringLiteral("English"));
    p->findChild<QComboBox *>("comboBox_DataNumber")->setCurrentIndex(3);
    p->findChild<QLineEdit *>("lineEdit_LockScreenTime")->setText(QStringLiteral("15"));
    // The verification box is flipped from its current value, so the test works whichever state
    // was loaded.
    p->findChild<QCheckBox *>("checkBox_Password")->setChecked(!m_context.UserVerification);
    const bool verification = !m_context.UserVerification;
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    button(p.get(), "pushButton_Set")->click();
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("设置成功！"));
    QCOMPARE(language.count(), 1);
    QCOMPARE(language.at(0).at(0).toString(), QStringLiteral("English"));
    QCOMPARE(storedAtSignal, QStringLiteral("English")); // stored before the switch
    // One audit row per changed setting, in this order, after the entry row.
    QCOMPARE(auditDetails(),
        (QStringList { "进入系统设置界面", "修改公司名称为：O'Brien 公司", "修改语言为：English",
            "修改精度为：3", "修改锁屏时间为：15",
            verification ? "修改用户验证是否启用为:启用" : "修改用户验证是否启用为:不启用" }));
    QCOMPARE(m_context.CorporateName, QStringLiteral("O'Brien 公司"));
    QCOMPARE(m_context.DataAccuracy, 3);
    QCOMPARE(m_context.LockScreenTime, 15);
    QCOMPARE(stored(QStringLiteral("CorporateName")), QStringLiteral("O'Brien 公司"));
    QCOMPARE(stored(QStringLiteral("DataAccuracy")), QStringLiteral("3"));
}

void TestSystemSet::failedWriteChangesNothing()
{
    auto p = page();
    const Struct_Context before = m_context;
    const QString storedAccuracy = stored(QStringLiteral("DataAccuracy"));
    // Aborts only the language update, partway through the set; the accuracy update comes before
    // it.
    QVERIFY(QSqlQuery().exec(QStringLiteral(
        "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON SystemSet WHEN new.Name = 'SystemLanguage' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QSignalSpy language(p.get(), &SystemSet::Language_signals);
    p->findChild<QComboBox *>("comboBox_Language")->setCurrentText(QStringLiteral("English"));
    p->findChild<QComboBox *>("comboBox_DataNumber")->setCurrentIndex(4);
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    button(p.get(), "pushButton_Set")->click();
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("设置失败！"));
    QCOMPARE(language.count(), 0);
    // The failure is audited with the key that failed.
    QCOMPARE(auditDetails(), (QStringList { "进入系统设置界面", "设置失败：SystemLanguage" }));
    QCOMPARE(m_context.SystemLanguage, before.SystemLanguage);
    QCOMPARE(m_context.DataAccuracy, before.DataAccuracy);
    // The accuracy written before the failed language update is not kept either, so the set is all
    // or nothing.
    QCOMPARE(stored(QStringLiteral("DataAccuracy")), storedAccuracy);
}

void TestSystemSet::englishRetranslatesThePage()
{
    auto p = page();
    m_context.BackupCycle = 7;
    QTranslator translator;
    // The compiled English translation is loaded from the directory named by MERVO_BINARY_DIR.
    QVERIFY(translator.load(
        QDir(qEnvironmentVariable("MERVO_BINARY_DIR")).filePath(QStringLiteral("mervo_en.qm"))));
    // Does what the main window does on the language signal: installs the translator and
    // retranslates the page.
    connect(p.get(), &SystemSet::Language_signals, this, [&](const QString &) {
        QCoreApplication::installTranslator(&translator);
        p->RetranslateUi();
    });
    // Screenshots are saved only when MERVO_SHOT_DIR is set.
    const QString shots = qEnvironmentVariable("MERVO_SHOT_DIR");
    p->resize(834, 614);
    if (!shots.isEmpty())
        p->grab().save(QDir(shots).filePath(QStringLiteral("systemset_zh.png")));
    p->findChild<QComboBox *>("comboBox_Language")->setCurrentText(QStringLiteral("English"));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    button(p.get(), "pushButton_Set")->click();
    if (!shots.isEmpty())
        p->grab().save(QDir(shots).filePath(QStringLiteral("systemset_en.png")));
    QCoreApplication::removeTranslator(&translator);
    // The box that says so speaks the new language, its title too.
    const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    QCOMPARE(responder.seen().size(), 1);
    QVERIFY2(
        !responder.seen().at(0).title.contains(chinese), qPrintable(responder.seen().at(0).title));
    QVERIFY2(
        !responder.seen().at(0).text.contains(chinese), qPrintable(responder.seen().at(0).text));
    const QString title = p->findChild<QGroupBox *>("groupBox_Backups")->title();
    QVERIFY2(title != QStringLiteral("备份设置") && !title.isEmpty(), qPrintable(title));
    QCOMPARE(button(p.get(), "pushButton_Set")->text().contains(QStringLiteral("设置")), false);
    // The fields still show the settings.
    QCOMPARE(p->findChild<QLineEdit *>("lineEdit_BackupsCycle")->text(), QStringLiteral("7"));
}

void TestSystemSet::lockTimeZeroRefused()
{
    auto p = page();
    // An empty field counts as a lock time of 0.
    p->findChild<QLineEdit *>("lineEdit_LockScreenTime")->clear();
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    button(p.get(), "pushButton_Set")->click();
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("锁屏时间不能为0！"));
    // The refused set leaves the lock time at the 10 set in init.
    QCOMPARE(m_context.LockScreenTime, 10);
}

void TestSystemSet::autoBackupCycleZeroGoesBack_data()
{
    QTest::addColumn<bool>("wasOn");
    QTest::newRow("switching on") << false;
    QTest::newRow("switching off") << true;
}

void TestSystemSet::autoBackupCycleZeroGoesBack()
{
    QFETCH(bool, wasOn);
    // In both rows the cycle is cleared and the box clicked; either direction must be refused and
    // the box put back.
    m_context.AutoBackup = wasOn;
    auto p = page();
    p->findChild<QLineEdit *>("lineEdit_BackupsCycle")->clear();
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    p->findChild<QCheckBox *>("checkBox_AutoBackup")->click();
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("备份周期不能为0！"));
    QCOMPARE(p->findChild<QCheckBox *>("checkBox_AutoBackup")->isChecked(), wasOn);
    QCOMPARE(m_context.AutoBackup, wasOn);
    QCOMPARE(auditDetails(), QStringList { QStringLiteral("进入系统设置界面") });
}

void TestSystemSet::autoBackupMissingPathGoesBack()
{
    // A path inside the temporary directory that is never created.
    m_context.BackupPath = QDir(dir()).filePath(QStringLiteral("no-such-folder"));
    auto p = page();
    p->findChild<QLineEdit *>("lineEdit_BackupsCycle")->setText(QStringLiteral("7"));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    p->findChild<QCheckBox *>("checkBox_AutoBackup")->click();
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("备份路径不存在！"));
    QCOMPARE(responder.seen().value(0).title, QStringLiteral("提示"));
    QVERIFY(!p->findChild<QCheckBox *>("checkBox_AutoBackup")->isChecked());
    QVERIFY(!m_context.AutoBackup);
}

void TestSystemSet::autoBackupSwitchedOn()
{
    m_context.BackupPath = dir();
    auto p = page();
    p->findChild<QLineEdit *>("lineEdit_BackupsCycle")->setText(QStringLiteral("3"));
    p->findChild<QCheckBox *>("checkBox_AutoBackup")->click();
    QVERIFY(m_context.AutoBackup);
    QCOMPARE(m_context.BackupCycle, 3);
    QCOMPARE(stored(QStringLiteral("AutoBackup")), QStringLiteral("true"));
    QCOMPARE(stored(QStringLiteral("BackupCycle")), QStringLiteral("3"));
    QVERIFY(p->findChild<QLineEdit *>("lineEdit_BackupPath")->isEnabled());
    QCOMPARE(auditDetails().last(), QStringLiteral("自动数据备份开"));
}

void TestSystemSet::selectedFolderStored()
{
    auto p = page();
    // The directory dialog returns the temporary directory without showing anything.
    SystemSet::setDirectoryDialog([this](QWidget *, const QString &) { return dir(); });
    button(p.get(), "pushButton_Select1")->click();
    QCOMPARE(m_context.BackupPath, dir());
    QCOMPARE(stored(QStringLiteral("BackupPath")), dir());
    QCOMPARE(auditDetails().last(), QStringLiteral("修改备份路径：") + dir());

    // A refused write puts the field back and writes no row.
    QVERIFY(QSqlQuery().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON SystemSet "
                                            "BEGIN SELECT RAISE(ABORT, 'x'); END")));
    SystemSet::setDirectoryDialog(
        [](QWidget *, const QString &) { return QStringLiteral("/tmp"); });
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    button(p.get(), "pushButton_Select1")->click();
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("设置失败！"));
    QCOMPARE(p->findChild<QLineEdit *>("lineEdit_BackupPath")->text(), dir());
    QCOMPARE(m_context.BackupPath, dir());
    // Two rows: the page entry and the first path change. The refused change added none.
    QCOMPARE(auditDetails().size(), 2);
    // Leaves the hook returning an empty path for later tests in this process.
    SystemSet::setDirectoryDialog([](QWidget *, const QString &) { return QString(); });
}

void TestSystemSet::manualBackup()
{
    const QString folder = QDir(dir()).filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    m_context.AutoBackup = true;
    auto p = page();
    p->findChild<QLineEdit *>("lineEdit_BackupPath")->setText(folder);
    // One second back; at the check below, its milliseconds are cut off, because the stored backup
    // time has second resolution.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    {
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        button(p.get(), "pushButton_Backups")->click();
        QCOMPARE(responder.seen().value(0).text, QStringLiteral("备份成功！"));
    }
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(
        QRegularExpression(QStringLiteral("^\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_RM-740KD\\.db3$"))
            .match(files.first())
            .hasMatch());
    QCOMPARE(DatabaseBackup::checkFile(QDir(folder).filePath(files.first()), TestDatabase::key()),
        DatabaseBackup::FileCheck::Ok);
    QVERIFY(m_context.BackupTime >= before.addMSecs(-before.time().msec()));
    QCOMPARE(stored(QStringLiteral("BackupTime")),
        m_context.BackupTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(auditDetails().last(), QStringLiteral("手动备份数据库"));

    // A second backup within the minute finds its name taken (the next minute's too, in case the
    // clock moved on meanwhile).
    const QDateTime next = QDateTime::currentDateTime().addSecs(60);
    // Opening for append creates empty files under this minute's and the next minute's names, so
    // the second backup finds its target taken.
    QFile(DatabaseBackup::targetPath(folder, QDateTime::currentDateTime())).open(QIODevice::Append);
    QFile(DatabaseBackup::targetPath(folder, next)).open(QIODevice::Append);
    const QDateTime backupTime = m_context.BackupTime;
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    button(p.get(), "pushButton_Backups")->click();
    // Said plainly: not a failure of the disk or the database.
    QVERIFY2(responder.seen().value(0).text.startsWith(QStringLiteral("本分钟的备份文件已存在：")),
        qPrintable(responder.seen().value(0).text));
    // The refused backup leaves the last backup time and the first file as they were.
    QCOMPARE(m_context.BackupTime, backupTime);
    QCOMPARE(DatabaseBackup::checkFile(QDir(folder).filePath(files.first()), TestDatabase::key()),
        DatabaseBackup::FileCheck::Ok);
}

void TestSystemSet::restoreRefusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // Each kind is one way a chosen file fails to be this program's database; only a readable file
    // with a different AppName gets its own message.
    QTest::newRow("another key") << "other key"
                                 << "数据库识别失败！";
    QTest::newRow("plain SQLite file") << "plain"
                                       << "数据库识别失败！";
    QTest::newRow("no AppName") << "no appname"
                                << "数据库识别失败！";
    QTest::newRow("another AppName") << "other appname"
                                     << "不是当前软件数据库！";
    QTest::newRow("truncated copy") << "truncated"
                                    << "数据库识别失败！";
}

void TestSystemSet::restoreRefusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString chosen = QDir(dir()).filePath(QStringLiteral("chosen.db3"));
    const QStringList appName = { QStringLiteral("create table SystemSet(Name TEXT, Data TEXT)"),
        QStringLiteral("insert into SystemSet values ('AppName','RM-740KD')") };
    if (kind == "other key") {
        // A database with the right table and AppName, but encrypted with another key.
        QVERIFY(execOn(chosen, QStringLiteral("000000"), appName, true));
    } else if (kind == "plain") {
        // An empty key gives an unencrypted SQLite file.
        QVERIFY(execOn(chosen, QString(), appName, true));
    } else {
        QVERIFY(TestDatabase::createSupplied(chosen));
        if (kind == "no appname")
            QVERIFY(execOn(chosen, TestDatabase::key(),
                { QStringLiteral("delete from SystemSet where Name = 'AppName'") }, false));
        if (kind == "other appname")
            QVERIFY(execOn(chosen, TestDatabase::key(),
                { QStringLiteral("update SystemSet set Data = 'X' where Name = 'AppName'") },
                false));
        if (kind == "truncated") {
            QFile f(chosen);
            // Cuts away the second half of the file's bytes.
            QVERIFY(f.resize(f.size() / 2));
        }
    }
    auto p = page();
    QSignalSpy closes(p.get(), &SystemSet::SQListClose_signals);
    SystemSet::setOpenFileDialog(
        [chosen](QWidget *, const QString &, const QString &) { return chosen; });
    ModalResponder responder;
    // Yes to the confirmation, then OK to the warning, so the warning is the second box seen.
    responder.answer(QStringLiteral("Yes"));
    responder.answer(QStringLiteral("OK"));
    button(p.get(), "pushButton_Recovery")->click();
    QCOMPARE(responder.seen().value(1).text, message);
    QCOMPARE(responder.seen().value(1).title, QStringLiteral("警告"));
    // The working database was never closed and is as it was.
    QCOMPARE(closes.count(), 0);
    QCOMPARE(stored(QStringLiteral("AppName")), QStringLiteral("RM-740KD"));
    QCOMPARE(auditDetails(), QStringList { QStringLiteral("进入系统设置界面") });
    // No safety copy was made, because the refusal comes before one is taken.
    QVERIFY(QDir(dir()).entryList({ QStringLiteral("*before_restore*") }).isEmpty());
}

void TestSystemSet::restoreCopyFailure()
{
    const QString chosen = QDir(dir()).filePath(QStringLiteral("chosen.db3"));
    QVERIFY(TestDatabase::createSupplied(chosen));
    auto p = page();
    // Mirrors the main window: the default connection is closed and reopened on the page's two
    // signals.
    connect(p.get(), &SystemSet::SQListClose_signals, this, [] { TestDatabase::closeDefault(); });
    connect(p.get(), &SystemSet::SQListOpen_signals, this, [this] { reopenDefault(dir()); });
    SystemSet::setOpenFileDialog(
        [chosen](QWidget *, const QString &, const QString &) { return chosen; });
    int copies = 0;
    // The copy of the chosen file fails half-way, as on a full disk.
    SystemSet::setFileCopy([&copies](const QString &from, const QString &to) {
        // The first copy goes through; every later one writes half the file and reports failure.
        if (++copies == 1)
            return DatabaseBackup::copyFile(from, to);
        return DatabaseFiles::copyHalf(from, to);
    });
    // A marker row only in the working database, so it can be told apart from the chosen one
    // afterwards.
    Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("mark"), QStringLiteral("own"));
    const QString working = QDir(dir()).filePath(QStringLiteral("RM-740KD.db3"));
    ModalResponder responder;
    responder.answer(QStringLiteral("Yes"));
    responder.answer(QStringLiteral("OK"));
    button(p.get(), "pushButton_Recovery")->click();
    QCOMPARE(responder.seen().value(1).text, QStringLiteral("恢复失败！"));
    QCOMPARE(responder.seen().value(1).title, QStringLiteral("提示"));
    // Open again, and still the own database.
    QCOMPARE(auditDetails(QStringLiteral("mark")), QStringList { QStringLiteral("own") });
    // No .restore file and no hidden .partial file is left after the failure.
    QVERIFY(!QFile::exists(working + QStringLiteral(".restore")));
    QCOMPARE(QDir(dir()).entryList({ QStringLiteral(".*.partial") }, QDir::Files | QDir::Hidden),
        QStringList());
    SystemSet::setFileCopy({});
}

// A backup and a restore that take a while run behind the busy box: the window's timers go on
// (it stays painted) while the copy runs on a worker.
void TestSystemSet::backupAndRestoreKeepTheWindowGoing()
{
    // Thirty thousand rows, each with 1000 hex characters from 500 random bytes, so the backup and
    // restore copies take long enough to be seen.
    QVERIFY(QSqlQuery().exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
        "insert into ParametersData select 'K', i, hex(randomblob(500)) from n")));
    const QString folder = QDir(dir()).filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    auto p = page();
    p->findChild<QLineEdit *>("lineEdit_BackupPath")->setText(folder);
    int ticks = 0;
    int busyTicks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&]() {
        ++ticks;
        if (BusyBoxInput::shownBox())
            ++busyTicks;
    });
    // Ticks every 5 ms. Ticks counted while the busy box shows prove the event loop kept running
    // during the copy.
    ticker.start(5);
    {
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        button(p.get(), "pushButton_Backups")->click();
        QCOMPARE(responder.seen().value(0).text, QStringLiteral("备份成功！"));
    }
    QVERIFY2(busyTicks > 0, qPrintable(QString::number(ticks)));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);

    // The restore's copy takes a while and then fails (the working file stays).
    const QString chosen = QDir(dir()).filePath(QStringLiteral("chosen.db3"));
    QVERIFY(TestDatabase::createSupplied(chosen));
    connect(p.get(), &SystemSet::SQListClose_signals, this, [] { TestDatabase::closeDefault(); });
    connect(p.get(), &SystemSet::SQListOpen_signals, this, [this] { reopenDefault(dir()); });
    SystemSet::setOpenFileDialog(
        [chosen](QWidget *, const QString &, const QString &) { return chosen; });
    // The restore's copy sleeps 300 ms on the worker and then reports failure.
    SystemSet::setFileCopy([](const QString &, const QString &) {
        QThread::msleep(300);
        return false;
    });
    busyTicks = 0;
    {
        ModalResponder responder;
        responder.answer(QStringLiteral("Yes"));
        responder.answer(QStringLiteral("OK"));
        button(p.get(), "pushButton_Recovery")->click();
        QCOMPARE(responder.seen().value(1).text, QStringLiteral("恢复失败！"));
    }
    QVERIFY(busyTicks > 0);
    SystemSet::setFileCopy({});
    // The working database is still the program's own after the failed restore.
    QCOMPARE(stored(QStringLiteral("AppName")), QStringLiteral("RM-740KD"));
}

void TestSystemSet::restoreReplacesAndEnds_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("plain") << false;
    // Rows kept aside while a backup held the file go into the database they belong to (the one
    // kept as the safety copy) before it is closed and replaced.
    QTest::newRow("during a backup's hold") << true;
}

// The whole restore in a child process, since it ends the program.
void TestSystemSet::restoreReplacesAndEnds()
{
    QFETCH(bool, held);
    const QString chosen = QDir(dir()).filePath(QStringLiteral("chosen.db3"));
    QVERIFY(TestDatabase::createSupplied(chosen));
    // The backup was taken during a run whose second unit was silent then: the run is open in it.
    QVERIFY(execOn(chosen, TestDatabase::key(),
        { QStringLiteral(
              "insert into AuditLog values ('2024-01-01 00:00:00','A','t','from the backup')"),
            QStringLiteral("insert into Parameters values ('R','','Admin','2024-01-01 08:00:00',"
                           "'','','','','','','2024-01-01 08:00:00','2024-01-01 08:00:01','',"
                           "'1,2','Fluke 2638A,LX30-RM','','1','','','','','','','1-101,2-1',"
                           "'','','','','','')"),
            QStringLiteral("insert into ParametersData values ('R','2024-01-01 08:00:00','1,2')"),
            QStringLiteral("insert into ParametersData values ('R','2024-01-01 08:00:01','1,')"),
            QStringLiteral("insert into SystemSet values ('OpenRun:R','')") },
        false));
    // A marker row only in the working database, used to identify the safety copy later.
    Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("mark"), QStringLiteral("own"));
    // Closed so the child can open the file and the digest is taken of the file as written.
    TestDatabase::closeDefault();
    const QString working = QDir(dir()).filePath(QStringLiteral("RM-740KD.db3"));
    const QByteArray own = digest(working);

    QProcess child;
    child.setWorkingDirectory(dir());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--restore-child"), chosen, held ? QStringLiteral("held") : QString() });
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    // The child prints every box it answered to stdout, and the success box must be among them.
    QVERIFY2(out.contains(QStringLiteral("SEEN 提示|恢复成功！程序将关闭，请重新启动。")),
        qPrintable(out));

    const QStringList safety
        = QDir(dir()).entryList({ QStringLiteral("*_before_restore_RM-740KD.db3") });
    QCOMPARE(safety.size(), 1);
    QCOMPARE(DatabaseBackup::checkFile(QDir(dir()).filePath(safety.first()), TestDatabase::key()),
        DatabaseBackup::FileCheck::Ok);
    // The working file was replaced.
    QVERIFY(digest(working) != own);
    // The safety copy is the database that was in use (with the page's own row of the child).
    QVERIFY(QFile::copy(QDir(dir()).filePath(safety.first()), working + QStringLiteral(".old")));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("old"));
        db.setDatabaseName(working + QStringLiteral(".old"));
        db.setPassword(TestDatabase::key());
        QVERIFY(db.open());
        QSqlQuery q(QStringLiteral("select Details from AuditLog where Type = 'mark'"), db);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("own"));
        QSqlQuery kept(QStringLiteral("select count(*) from AuditLog where Type = 'kept'"), db);
        QVERIFY(kept.next());
        // The row saved during the hold is in the safety copy only in the held case.
        QCOMPARE(kept.value(0).toInt(), held ? 1 : 0);
        db.close();
    }
    // Removed only after db has gone out of scope, so the connection is no longer in use.
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    reopenDefault(dir());
    QCOMPARE(auditDetails(QStringLiteral("t")), QStringList { QStringLiteral("from the backup") });
    // The marker row went with the replaced database.
    QCOMPARE(auditDetails(QStringLiteral("mark")), QStringList());
    // Only the restore row, naming the chosen file.
    QCOMPARE(auditDetails(), QStringList { QStringLiteral("恢复数据库：") + chosen });
    // What the run left open in the backup is told as a restore's, once, not as a crash: its
    // scans not stored, and that its ending is in no file.
    QCOMPARE(auditDetails(QStringLiteral("数据验证")),
        (QStringList { QStringLiteral("恢复的数据库中采集未结束，无采集结束记录：R，最后保存的扫描："
                                      "2024-01-01 08:00:01"),
            QStringLiteral("恢复的数据库中采集未结束：设备2_LX30-RM，未采集2024-01-01 "
                           "08:00:01至2024-01-01 08:00:01，共1次") }));
    // After the restore's check, run R is no longer open.
    QVERIFY(!Tool::isRunOpen(QStringLiteral("R")));
}

void TestSystemSet::restoreAsksFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("time");
    // Backup names carry the time to the minute and safety copies to the second; any other name
    // falls back to the file time set below.
    QTest::newRow("a backup") << "2024_03_05_14_20_RM-740KD.db3"
                              << "2024-03-05 14:20";
    QTest::newRow("a safety copy") << "2024_03_05_14_21_07_before_restore_RM-740KD.db3"
                                   << "2024-03-05 14:21:07";
    // No time in the name: the time the file was last written.
    QTest::newRow("another name") << "copy.db3"
                                  << "2024-02-01 08:30:00";
}

// The working database is replaced only after 是: the question names the backup's time and says
// that everything recorded after it goes; 否 is the default (a stray Enter or a double-click in
// the file list), and 否 leaves everything as it was.
void TestSystemSet::restoreAsksFirst()
{
    QFETCH(QString, name);
    QFETCH(QString, time);
    const QString chosen = QDir(dir()).filePath(name);
    QVERIFY(TestDatabase::createSupplied(chosen));
    auto p = page();
    QSignalSpy closes(p.get(), &SystemSet::SQListClose_signals);
    SystemSet::setOpenFileDialog(
        [chosen](QWidget *, const QString &, const QString &) { return chosen; });
    {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Sets the modification time that the name without a time falls back to.
        QVERIFY(file.setFileTime(
            QDateTime(QDate(2024, 2, 1), QTime(8, 30)), QFileDevice::FileModificationTime));
    }
    const QString working = QDir(dir()).filePath(QStringLiteral("RM-740KD.db3"));
    const QByteArray before = digest(working);
    bool noIsDefault = false;
    ModalResponder responder;
    // Answers No, and records whether No was the box's default button.
    responder.answer(QStringLiteral("No"), [&noIsDefault](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        noIsDefault
            = box && box->defaultButton() && box->defaultButton() == box->button(QMessageBox::No);
    });
    button(p.get(), "pushButton_Recovery")->click();
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).text,
        QStringLiteral(
            "用备份%1恢复数据库？\n备份时间：%2。恢复后，%2之后记录的全部内容（验证数据、"
            "校准、用户、设置和审计日志）都将被替换，不再在数据库中。当前数据库会先保存为"
            "安全副本。")
            .arg(name, time));
    QVERIFY(noIsDefault);
    QCOMPARE(closes.count(), 0);
    QCOMPARE(digest(working), before);
    // Only a chosen file that is itself a safety copy can match the pattern; no new safety copy
    // was made.
    QVERIFY(QDir(dir()).entryList({ QStringLiteral("*before_restore*") }).size()
        == (name.contains(QStringLiteral("before_restore")) ? 1 : 0));
    QCOMPARE(auditDetails(), QStringList { QStringLiteral("进入系统设置界面") });
}

// A manual backup asked for while the automatic one runs waits for it behind the busy box and
// then makes its own: never "备份失败！".
void TestSystemSet::manualBackupWaitsForTheAutomaticOne()
{
    const QString folder = QDir(dir()).filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    auto p = page();
    p->findChild<QLineEdit *>("lineEdit_BackupPath")->setText(folder);
    SlowAutomaticBackup automatic;
    // The automatic backup's check takes a while: the manual one is asked for meanwhile.
    QVERIFY(automatic.start(dir(), folder, 1500));
    // Waits until the worker reports the backup as running, then asks for the manual one.
    QTRY_VERIFY(DatabaseBackup::backupRunning());
    int busyTicks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&]() {
        if (BusyBoxInput::shownBox())
            ++busyTicks;
    });
    ticker.start(5);
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    button(p.get(), "pushButton_Backups")->click();
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("备份成功！"));
    // The busy box showed while the manual backup waited.
    QVERIFY(busyTicks > 0);
    QTRY_VERIFY(automatic.ended);
    QVERIFY(automatic.ok);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Two files, the automatic backup and the manual one, and both pass the check.
    QCOMPARE(files.size(), 2);
    for (const QString &file : files)
        QCOMPARE(DatabaseBackup::checkFile(QDir(folder).filePath(file), TestDatabase::key()),
            DatabaseBackup::FileCheck::Ok);
}

// The program ends (the idle lock's exit, say, whose dialog runs in the busy box's event loop)
// while a manual backup waits for the automatic one: the automatic one is cancelled and the
// manual one never begins, so the exit waits for no backup of its own and none is made.
void TestSystemSet::exitWhileAManualBackupWaitsForTheAutomaticOne()
{
    const QString folder = QDir(dir()).filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    auto p = page();
    p->findChild<QLineEdit *>("lineEdit_BackupPath")->setText(folder);
    SlowAutomaticBackup automatic;
    // A one-second check keeps the automatic backup running while the manual one waits.
    QVERIFY(automatic.start(dir(), folder, 1000));
    QTRY_VERIFY(DatabaseBackup::backupRunning());
    bool exited = false;
    bool runningAfterTheExit = true;
    // Once the manual backup's busy box shows, the exit begins in its event loop.
    QTimer exitTimer;
    // Polls every 20 ms. The first tick with the busy box shown runs the exit hook once, from
    // inside that box's event loop.
    connect(&exitTimer, &QTimer::timeout, this, [&]() {
        if (!BusyBoxInput::shownBox() || exited)
            return;
        exitTimer.stop();
        ExitHooks::endDatabaseHold(p.get());
        // Read right after the exit hook: no backup may still be running at that point.
        runningAfterTheExit = DatabaseBackup::backupRunning();
        exited = true;
    });
    exitTimer.start(20);
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    button(p.get(), "pushButton_Backups")->click();
    QVERIFY(exited);
    QVERIFY(!runningAfterTheExit);
    // The manual backup that never began reports failure.
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("备份失败！"));
    QTRY_VERIFY(automatic.ended);
    // The cancelled automatic backup reports not ok.
    QVERIFY(!automatic.ok);
    // Waits a little longer, so a manual backup that started late would show as running.
    QTest::qWait(200);
    QVERIFY(!DatabaseBackup::backupRunning());
    // Not even hidden or system files are left in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

void TestSystemSet::restoreStartsInTheBackupFolder_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("backup folder") << true;
    QTest::newRow("backup folder gone") << false;
}

void TestSystemSet::restoreStartsInTheBackupFolder()
{
    QFETCH(bool, exists);
    const QString backups = QDir(dir()).filePath(QStringLiteral("backups"));
    if (exists)
        QVERIFY(QDir().mkpath(backups));
    m_context.BackupPath = backups;
    auto p = page();
    QString started;
    // Records the folder the dialog would open in.
    SystemSet::setOpenFileDialog([&started](QWidget *, const QString &, const QString &folder) {
        started = folder;
        return QString(); // cancelled
    });
    button(p.get(), "pushButton_Recovery")->click();
    // An existing backup folder is passed as an absolute path; a missing one falls back to the
    // current directory, the temporary one.
    QCOMPARE(started, exists ? QDir(backups).absolutePath() : QDir::currentPath());
}

// Runs in the child process. It registers the cipher driver, opens the working database in the
// current directory, builds the page with all rights, and clicks restore with Yes and OK ready. A
// successful restore ends the process on its own, so reaching the return gives exit code 3, which
// the parent's check for 0 rejects.
static int restoreChild(const QString &chosen, bool held)
{
    SqlCipherDriver::registerDriver();
    reopenDefault(QDir::currentPath());
    Struct_Context context;
    ContextSettings::load(&context);
    context.CurrentUser = allRights();
    SystemSet page;
    page.SetData(&context);
    QObject::connect(&page, &SystemSet::SQListClose_signals, [] { TestDatabase::closeDefault(); });
    QObject::connect(
        &page, &SystemSet::SQListOpen_signals, [] { reopenDefault(QDir::currentPath()); });
    SystemSet::setOpenFileDialog(
        [chosen](QWidget *, const QString &, const QString &) { return chosen; });
    ModalResponder responder;
    QObject::connect(&responder, &ModalResponder::answered, [](const ModalResponder::Seen &s) {
        // Each answered box goes to stdout as "SEEN title|text", flushed at once so it is not lost
        // when the restore ends the process.
        std::fputs(qPrintable(QStringLiteral("SEEN %1|%2\n").arg(s.title, s.text)), stdout);
        std::fflush(stdout);
    });
    responder.answer(QStringLiteral("Yes"));
    responder.answer(QStringLiteral("OK"));
    if (held) {
        // A backup holds the file until it is told to stop, as a long copy would: a row of the
        // window is kept aside meanwhile.
        auto hold = BackupHold::Hold::now();
        Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("kept"), QStringLiteral("row"));
        // A detached thread ends the hold once backups are stopped, or after at most 3000 × 10 ms
        // = 30 s.
        std::thread([hold] {
            for (int i = 0; i < 3000 && !DatabaseBackup::backupsStopped(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            hold->end();
        }).detach();
    }
    page.findChild<QPushButton *>(QStringLiteral("pushButton_Recovery"))->click();
    return 3; // the restore ends the program itself
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Exactly four arguments with this flag select the child mode; any other command line runs the
    // tests.
    if (argc == 4 && QByteArray(argv[1]) == "--restore-child")
        return restoreChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]) == "held");
    TestSystemSet test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_systemset.moc"
