#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <memory>
#include <thread>

#include "BackupHold.h"
#include "BusyBoxInput.h"
#include "DatabaseBackup.h"
#include "MERVO_Temp.h"
#include "MainWindowFixture.h"
#include "ModalResponder.h"
#include "ParametersOnLine.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "ToolDb.h"

using namespace MainWindowFixture;

namespace {

// The captions the acquisition loop gives a run window's button through Caption_signals.
constexpr int StopCaption = 0;
constexpr int ContinueCaption = 1;

QPushButton *button(ParametersOnLine &run)
{
    return run.findChild<QPushButton *>(QStringLiteral("pushButton_OK"));
}

} // namespace

// The backup, idle-lock and clock timers of the main window, driven tick by tick with a clock
// and an idle source of the test's own.
class TestMainWindowTimers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void backupDueAtTheCycleNotASecondEarlier();
    void backupWithoutAValidLastTimeIsDue_data();
    void backupWithoutAValidLastTimeIsDue();
    void noBackupWhenSwitchedOff();
    void missingFolderIsAuditedAtEveryTick_data();
    void missingFolderIsAuditedAtEveryTick();
    void existingTargetFailsAndTheNextMinuteRetries();
    void closingDuringABackupCancelsIt();
    void lockAfterTheWholeIdleLimit_data();
    void lockAfterTheWholeIdleLimit();
    void acceptedUnlockRestartsTheTimer();
    void noticeWaitsUnderTheLock_data();
    void noticeWaitsUnderTheLock();
    void clockShowsTheTime();
    void windowWriteDuringAHoldKeepsTheLoopGoing();
    void keptRowTheDatabaseRefusesIsShown();

private:
    void tick(const char *slot);
    QString storedSetting(const QString &key) const;
    int auditRows(const QString &details) const;

    std::unique_ptr<MainWindowFixture::WorkingFolder> m_folder;
    MERVO_Temp *m_window = nullptr;
    Struct_Context *m_context = nullptr;
    std::shared_ptr<QDateTime> m_now;
    bool m_backupStarted = false;
    FakeIdle m_idle;
    QString m_backups;
};

void TestMainWindowTimers::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestMainWindowTimers::init()
{
    m_folder = std::make_unique<MainWindowFixture::WorkingFolder>();
    QVERIFY(m_folder->ready());
    m_backups = QDir(m_folder->path()).filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(m_backups));
    m_now = std::make_shared<QDateTime>(QDate(2024, 3, 8), QTime(9, 0));
    m_idle = FakeIdle();
    // A test that closed its window stopped them; each window stands for a program of its own.
    DatabaseBackup::allowBackups();

    MERVO_Temp::Environment env;
    env.splashMilliseconds = 0;
    auto now = m_now;
    env.now = [now] { return *now; };
    env.idle = &m_idle;
    ModalResponder responder;
    responder.answer(QStringLiteral("登录"), typePassword(adminPassword()));
    m_window = new MERVO_Temp(env);
    QCOMPARE(responder.pending(), 0);
    m_context = m_window->Context();
    m_context->AutoBackup = true;
    m_context->BackupCycle = 7;
    m_context->BackupPath = m_backups;
    m_context->BackupTime = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
}

void TestMainWindowTimers::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_folder.reset();
}

void TestMainWindowTimers::tick(const char *slot)
{
    QVERIFY(QMetaObject::invokeMethod(m_window, slot, Qt::DirectConnection));
    // A backup runs on a worker after the slot has returned; the tick is over when it has ended.
    m_backupStarted = m_window->BackupRunning();
    QTRY_VERIFY(!m_window->BackupRunning());
}

QString TestMainWindowTimers::storedSetting(const QString &key) const
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT Data FROM SystemSet WHERE Name = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        return QStringLiteral("<none>");
    return q.value(0).toString();
}

int TestMainWindowTimers::auditRows(const QString &details) const
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM AuditLog WHERE Operator = 'Admin' AND "
                             "Type = '系统设置' AND Details = ?"));
    q.addBindValue(details);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

void TestMainWindowTimers::backupDueAtTheCycleNotASecondEarlier()
{
    *m_now = QDateTime(QDate(2024, 3, 8), QTime(9, 59, 59));
    tick("BackupTimer_slots");
    QVERIFY(QDir(m_backups).entryList(QDir::Files).isEmpty());

    *m_now = QDateTime(QDate(2024, 3, 8), QTime(10, 0, 0));
    tick("BackupTimer_slots");
    // The slot only started the copy: the window went on with its events while a worker made it.
    QVERIFY(m_backupStarted);
    QCOMPARE(QDir(m_backups).entryList(QDir::Files),
        QStringList { QStringLiteral("2024_03_08_10_00_RM-740KD.db3") });
    // The copy is a database of this system as it was before the new time was stored.
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(
            QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("copy"));
        copy.setDatabaseName(
            QDir(m_backups).filePath(QStringLiteral("2024_03_08_10_00_RM-740KD.db3")));
        copy.setPassword(TestDatabase::key());
        QVERIFY(copy.open());
        QSqlQuery q(copy);
        QVERIFY(q.exec(QStringLiteral("SELECT Name, Data FROM SystemSet WHERE Name IN "
                                      "('AppName', 'BackupTime') ORDER BY Name")));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("RM-740KD"));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QString());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    QCOMPARE(DatabaseBackup::checkFile(QDir(m_backups).filePath(
                                           QStringLiteral("2024_03_08_10_00_RM-740KD.db3")),
                 TestDatabase::key()),
        DatabaseBackup::FileCheck::Ok);
    QCOMPARE(m_context->BackupTime, *m_now);
    QCOMPARE(storedSetting(QStringLiteral("BackupTime")), QStringLiteral("2024-03-08 10:00:00"));

    // The next one falls due a cycle after this one.
    *m_now = QDateTime(QDate(2024, 3, 15), QTime(9, 59, 59));
    tick("BackupTimer_slots");
    QCOMPARE(QDir(m_backups).entryList(QDir::Files).size(), 1);
}

void TestMainWindowTimers::backupWithoutAValidLastTimeIsDue_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << "";
    QTest::newRow("malformed") << "08.03.2024 10:00";
}

void TestMainWindowTimers::backupWithoutAValidLastTimeIsDue()
{
    QFETCH(QString, stored);
    QVERIFY(Tool::modifySystemSet(QStringLiteral("BackupTime"), stored));
    QVERIFY(m_window->LoadSystemSet());
    QVERIFY(!m_context->BackupTime.isValid());
    m_context->AutoBackup = true;
    m_context->BackupCycle = 7;
    m_context->BackupPath = m_backups;
    tick("BackupTimer_slots");
    QCOMPARE(QDir(m_backups).entryList(QDir::Files),
        QStringList { QStringLiteral("2024_03_08_09_00_RM-740KD.db3") });
    QCOMPARE(storedSetting(QStringLiteral("BackupTime")), QStringLiteral("2024-03-08 09:00:00"));
}

void TestMainWindowTimers::noBackupWhenSwitchedOff()
{
    m_context->AutoBackup = false;
    m_context->BackupTime = QDateTime();
    tick("BackupTimer_slots");
    QVERIFY(QDir(m_backups).entryList(QDir::Files).isEmpty());
    QCOMPARE(auditRows(QStringLiteral("数据库备份失败：路径不存在")), 0);
}

void TestMainWindowTimers::missingFolderIsAuditedAtEveryTick_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing") << "missing/folder";
    QTest::newRow("empty") << "";
    QTest::newRow("a file") << "RM-740KD.db3";
}

void TestMainWindowTimers::missingFolderIsAuditedAtEveryTick()
{
    QFETCH(QString, folder);
    m_context->BackupPath = folder.isEmpty() ? folder : QDir::current().filePath(folder);
    *m_now = QDateTime(QDate(2024, 3, 9), QTime(12, 0));
    tick("BackupTimer_slots");
    *m_now = m_now->addSecs(300);
    tick("BackupTimer_slots");
    QCOMPARE(auditRows(QStringLiteral("数据库备份失败：路径不存在")), 2);
    QCOMPARE(m_context->BackupTime, QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    QCOMPARE(
        QDir::current().entryList({ QStringLiteral("*_RM-740KD.db3") }, QDir::Files).size(), 0);
    // The tick makes sure the database carries its marker before any copy.
    QCOMPARE(storedSetting(QStringLiteral("AppName")), QStringLiteral("RM-740KD"));
}

void TestMainWindowTimers::existingTargetFailsAndTheNextMinuteRetries()
{
    *m_now = QDateTime(QDate(2024, 3, 9), QTime(12, 0, 10));
    QFile blocker(QDir(m_backups).filePath(QStringLiteral("2024_03_09_12_00_RM-740KD.db3")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("earlier");
    blocker.close();
    tick("BackupTimer_slots");
    QCOMPARE(blocker.size(), qint64(7)); // not overwritten
    QCOMPARE(m_context->BackupTime, QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    QCOMPARE(storedSetting(QStringLiteral("BackupTime")), QString());

    *m_now = QDateTime(QDate(2024, 3, 9), QTime(12, 5, 10));
    tick("BackupTimer_slots");
    QVERIFY(
        QFile::exists(QDir(m_backups).filePath(QStringLiteral("2024_03_09_12_05_RM-740KD.db3"))));
    QCOMPARE(m_context->BackupTime, *m_now);
}

// Closing the program while the automatic backup runs shows the busy box until the backup has
// been cancelled: nothing is left under a backup's name (nor hidden), and the time of the last
// backup stays, so the next start makes it.
void TestMainWindowTimers::closingDuringABackupCancelsIt()
{
    *m_now = QDateTime(QDate(2024, 3, 8), QTime(10, 0, 0));
    // Another program holds the file: the backup waits for it.
    const QString holder = QStringLiteral("holder");
    {
        QSqlDatabase other
            = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), holder);
        other.setDatabaseName(QDir(m_folder->path()).filePath(QStringLiteral("RM-740KD.db3")));
        other.setPassword(TestDatabase::key());
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    QVERIFY(QMetaObject::invokeMethod(m_window, "BackupTimer_slots", Qt::DirectConnection));
    QVERIFY(m_window->BackupRunning());
    int busyTicks = 0;
    // The backup timer goes on firing in the exit's busy box, the backup still due: none of its
    // ticks begins another one (it would wait for the file another program holds).
    int begun = 0;
    bool wasRunning = true;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&]() {
        if (!BusyBoxInput::shownBox())
            return;
        ++busyTicks;
        QMetaObject::invokeMethod(m_window, "BackupTimer_slots", Qt::DirectConnection);
        const bool running = m_window->BackupRunning();
        if (running && !wasRunning && ++begun == 1)
            QSqlQuery(QSqlDatabase::database(holder)).exec(QStringLiteral("ROLLBACK"));
        wasRunning = running;
    });
    ticker.start(5);
    ModalResponder responder;
    responder.answer(QStringLiteral("Yes"));
    const bool closed = m_window->close();
    ticker.stop();
    QCOMPARE(begun, 0);
    QVERIFY(QSqlQuery(QSqlDatabase::database(holder)).exec(QStringLiteral("ROLLBACK")));
    QSqlDatabase::database(holder).close();
    QSqlDatabase::removeDatabase(holder);
    QVERIFY(closed);
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("确认退出程序？"));
    QVERIFY(busyTicks > 0);
    QVERIFY(!DatabaseBackup::backupRunning());
    QCOMPARE(QDir(m_backups).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    QCOMPARE(
        QDir(m_folder->path())
            .entryList({ QStringLiteral(".*.partial") }, QDir::Files | QDir::Hidden | QDir::System),
        QStringList());
    QCOMPARE(m_context->BackupTime, QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
}

void TestMainWindowTimers::lockAfterTheWholeIdleLimit_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<quint32>("lastInput");
    QTest::addColumn<quint32>("tick");
    QTest::addColumn<bool>("locks");
    QTest::newRow("10 min, 600.9 s") << 10 << 0u << 600900u << false;
    QTest::newRow("10 min, 601 s") << 10 << 0u << 601000u << true;
    QTest::newRow("0 min, 0.9 s") << 0 << 5000u << 5900u << false;
    QTest::newRow("0 min, 1 s") << 0 << 5000u << 6000u << true;
    QTest::newRow("negative never") << -1 << 0u << 4000000000u << false;
    // The count wrapped around between the last input and now: still 601 s.
    QTest::newRow("wrapped, 601 s") << 10 << 4294967000u << 600704u << true;
    QTest::newRow("wrapped, 600 s") << 10 << 4294967000u << 599704u << false;
}

void TestMainWindowTimers::lockAfterTheWholeIdleLimit()
{
    QFETCH(int, minutes);
    QFETCH(quint32, lastInput);
    QFETCH(quint32, tick);
    QFETCH(bool, locks);
    m_context->LockScreenTime = minutes;
    m_idle.lastInput = lastInput;
    m_idle.tick = tick;
    auto *timer = m_window->findChild<QTimer *>(QStringLiteral("timer_LockScreen"));
    QVERIFY(timer && timer->isActive());
    bool activeWhileShown = true;
    ModalResponder responder;
    if (locks) {
        responder.answer(QStringLiteral("确定"), [&](QWidget *dialog) {
            activeWhileShown = timer->isActive();
            typePassword(adminPassword())(dialog);
        });
    }
    this->tick("LockScreenTimer_slots");
    QCOMPARE(responder.seen().size(), locks ? 1 : 0);
    if (locks)
        QVERIFY(!activeWhileShown);
    QVERIFY(timer->isActive());
}

void TestMainWindowTimers::acceptedUnlockRestartsTheTimer()
{
    m_context->LockScreenTime = 1;
    m_idle.lastInput = 0;
    m_idle.tick = 61000;
    auto *timer = m_window->findChild<QTimer *>(QStringLiteral("timer_LockScreen"));
    ModalResponder responder;
    // A wrong password first: the dialog stays, the timer stays stopped.
    bool stoppedAfterWrong = false;
    responder.answer(QStringLiteral("确定"), typePassword(QStringLiteral("nope")));
    responder.answer(
        QStringLiteral("OK"), [&](QWidget *) { stoppedAfterWrong = !timer->isActive(); });
    responder.answer(QStringLiteral("确定"), typePassword(adminPassword()));
    tick("LockScreenTimer_slots");
    QCOMPARE(responder.pending(), 0);
    QVERIFY(stoppedAfterWrong);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 10000);
}

// A unit's notice that comes while the idle lock is up (the run left alone) waits under it: the
// lock stays the top window, and the notice is there to read once the password is given, unless
// the unit came back meanwhile (the caption back to 停止): nobody is told to switch off a unit
// that records again.
void TestMainWindowTimers::noticeWaitsUnderTheLock_data()
{
    QTest::addColumn<bool>("unitBack");
    QTest::newRow("unit still silent") << false;
    QTest::newRow("unit back before the password") << true;
}

void TestMainWindowTimers::noticeWaitsUnderTheLock()
{
    QFETCH(bool, unitBack);
    m_context->LockScreenTime = 1;
    m_idle.lastInput = 0;
    m_idle.tick = 61000;
    ParametersOnLine run;
    run.show();
    const QString notice = QStringLiteral("设备1_Fluke 2638A通讯异常，请关闭设备重试！");
    QPointer<QWidget> lock;
    bool lockOnTop = false;
    QStringList boxesOverTheLock;
    ModalResponder responder;
    connect(&responder, &ModalResponder::answered, this, [&](const ModalResponder::Seen &seen) {
        if (lock && lock->isVisible() && seen.text == notice)
            boxesOverTheLock << seen.text;
    });
    responder.answer(QStringLiteral("确定"), [&](QWidget *dialog) {
        lock = dialog;
        // From the acquisition worker's thread, queued as in a run: the notice with the caption
        // 继续, then, when the unit answers again, the caption 停止.
        std::thread([&run, &notice] {
            emit run.MessageBox_signals(QStringLiteral("提示"), notice);
            emit run.Caption_signals(ContinueCaption);
        }).join();
        QTRY_COMPARE(button(run)->text(), QStringLiteral("继续"));
        if (unitBack) {
            std::thread([&run] { emit run.Caption_signals(StopCaption); }).join();
            QTRY_COMPARE(button(run)->text(), QStringLiteral("停止"));
        }
        QTest::qWait(300);
        lockOnTop = QApplication::activeModalWidget() == dialog;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox *>(w) && w->isVisible())
                boxesOverTheLock << ModalResponder::messageText(w);
        }
        typePassword(adminPassword())(dialog);
    });
    // The notice (answered also where it must not come, so that the test ends).
    responder.answer(QStringLiteral("OK"));
    tick("LockScreenTimer_slots");
    if (unitBack) {
        // The lock is gone; the held notice would follow it within a turn or two of the loop.
        QTRY_VERIFY(!responder.seen().isEmpty());
        QTest::qWait(500);
    } else {
        QVERIFY(responder.waitDone());
    }
    QVERIFY(lockOnTop);
    QVERIFY2(boxesOverTheLock.isEmpty(), qPrintable(boxesOverTheLock.join(" | ")));
    if (unitBack) {
        QStringList texts;
        for (const ModalResponder::Seen &seen : responder.seen())
            texts << seen.className + ": " + seen.text;
        QVERIFY2(responder.seen().size() == 1, qPrintable(texts.join(" | ")));
        QVERIFY(!QApplication::activeModalWidget());
        return;
    }
    QCOMPARE(responder.seen().size(), 2);
    QCOMPARE(responder.seen().at(1).text, notice);
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestMainWindowTimers::clockShowsTheTime()
{
    *m_now = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58));
    tick("TimeUpdate_slots");
    auto *label = m_window->findChild<QLabel *>(QStringLiteral("label_Time"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("2024-12-31 23:59:58"));
}

// A write of the window (not one kept aside) while a backup holds the file for 0.8 s waits for the
// hold behind the busy box with the event loop running: the window's timers go on, and the write
// is done once the hold has ended.
void TestMainWindowTimers::windowWriteDuringAHoldKeepsTheLoopGoing()
{
    auto hold = BackupHold::Hold::now();
    std::thread copy([hold] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        hold->end();
    });
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestGap = 0;
    int ticks = 0;
    QString boxText;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&]() {
        ++ticks;
        longestGap = qMax(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
        if (QWaiting *box = BusyBoxInput::shownBox()) {
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (!label->text().isEmpty())
                    boxText = label->text();
            }
        }
    });
    ticker.start(10);
    const bool written = Tool::deleteParametersData(QStringLiteral("no such project"));
    const qint64 took = clock.elapsed();
    ticker.stop();
    copy.join();
    QVERIFY(written);
    QVERIFY2(took >= 700, qPrintable(QString::number(took)));
    QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
    QVERIFY2(longestGap < 300, qPrintable(QString::number(longestGap)));
    QCOMPARE(boxText, QStringLiteral("正在备份数据库，请稍候…"));
    QVERIFY(!BusyBoxInput::shownBox());
}

// A row kept aside during a hold that the database then refuses is not dropped without a word:
// the status line says so (and the log holds the row).
void TestMainWindowTimers::keptRowTheDatabaseRefusesIsShown()
{
    QVERIFY(QSqlQuery().exec(
        QStringLiteral("create trigger refuse before insert on AuditLog when new.Type = 'refused' "
                       "begin select raise(abort, 'refused'); end")));
    {
        const auto hold = BackupHold::Hold::now();
        Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("refused"), QStringLiteral("x"));
        QCOMPARE(BackupHold::keptCount(), 1);
    }
    QTRY_COMPARE(BackupHold::keptCount(), 0);
    QCOMPARE(m_window->statusBar()->currentMessage(),
        QStringLiteral("备份期间暂存的1条记录未能写入数据库（内容见日志）"));
}

QTEST_MAIN(TestMainWindowTimers)
#include "tst_mainwindowtimers.moc"
