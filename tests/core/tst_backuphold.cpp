#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "BackupHold.h"
#include "BusyBoxInput.h"
#include "DatabaseBackup.h"
#include "ExitHooks.h"
#include "SqlCipherDriver.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "ToolDb.h"
#include "ToolTransaction.h"

namespace {

long long steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Rows of the audit log with `type`, read on a connection of its own from what is in the file.
int auditRowsIn(const QString &file, const QString &type)
{
    int n = -1;
    const QString name = QStringLiteral("count");
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), name);
        db.setDatabaseName(file);
        db.setPassword(TestDatabase::key());
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select count(*) from AuditLog where Type = ?"));
            q.addBindValue(type);
            if (q.exec() && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return n;
}

bool insertAudit(const QString &type)
{
    return ToolDb::write(nullptr, QStringLiteral("insert into AuditLog values (?,?,?,?)"),
        { QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("Admin"), type,
            QStringLiteral("x") });
}

QString boxText(QWaiting *box)
{
    for (QLabel *label : box->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            return label->text();
    }
    return QString();
}

} // namespace

// How the window's writes and groups meet a backup's hold.
class TestBackupHold : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void groupBegunDuringAHoldWaitsBehindTheBox();
    void holdAskedForDuringAWindowGroupWaitsForItsEnd();
    void keptRowsGoInBeforeTheWindowsNextGroup();
    void backupDuringAWindowGroupCopiesItsCommit();
    void keptRowsAreInTheFileBeforeARestoreClosesIt();

private:
    QString working() const { return QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestBackupHold::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestBackupHold::cleanup()
{
    QTRY_COMPARE(BackupHold::keptCount(), 0);
    TestDatabase::closeDefault();
    m_dir.reset();
}

// A group the window begins while a backup holds the file waits for the hold before it begins,
// behind the busy box with the event loop running and no transaction open meanwhile; its commit
// then succeeds.
void TestBackupHold::groupBegunDuringAHoldWaitsBehindTheBox()
{
    auto hold = BackupHold::Hold::now();
    std::thread copy([hold] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        hold->end();
    });
    int ticks = 0;
    int ticksInATransaction = 0;
    QString shown;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        ++ticks;
        if (ToolDb::inTransaction())
            ++ticksInATransaction;
        if (QWaiting *box = BusyBoxInput::shownBox())
            shown = boxText(box);
    });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    bool committed = false;
    {
        ToolTransaction group;
        QVERIFY(group.isActive());
        QVERIFY(!BackupHold::held());
        QVERIFY(insertAudit(QStringLiteral("group")));
        Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("group"), QStringLiteral("y"));
        QCOMPARE(BackupHold::keptCount(), 0);
        committed = group.commit();
    }
    const qint64 took = clock.elapsed();
    ticker.stop();
    copy.join();
    QVERIFY(committed);
    QVERIFY2(took >= 500, qPrintable(QString::number(took)));
    QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
    QCOMPARE(ticksInATransaction, 0);
    QCOMPARE(shown, QStringLiteral("正在备份数据库，请稍候…"));
    QVERIFY(!BusyBoxInput::shownBox());
    QCOMPARE(auditRowsIn(working(), QStringLiteral("group")), 2);
}

// A backup asks for its hold while a window group is open, and the group is then undone: the
// hold begins only after the group has ended, so no statement of the group waits and no event
// loop runs inside it. A row a slot of the window saves meanwhile (a timer's) is kept during the
// hold and reaches the file, whatever the group did.
void TestBackupHold::holdAskedForDuringAWindowGroupWaitsForItsEnd()
{
    bool slotRan = false;
    QTimer::singleShot(20, this, [&] {
        slotRan = true;
        Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("slot"), QStringLiteral("z"));
    });
    std::atomic<long long> heldAt { 0 };
    std::atomic<bool> ended { false };
    std::thread backup;
    long long groupEndedAt = 0;
    {
        ToolTransaction group;
        QVERIFY(group.isActive());
        QVERIFY(insertAudit(QStringLiteral("undone")));
        backup = std::thread([&] {
            const long long asked = steadyMs();
            BackupHold::Hold hold;
            if (hold.begin([asked] { return steadyMs() - asked > 5000; })) {
                heldAt = steadyMs();
                hold.locked();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            hold.end();
            ended = true;
        });
        // The backup's thread has had its chance; the group goes on as if it were alone.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QVERIFY(!BackupHold::held());
        QVERIFY(insertAudit(QStringLiteral("undone")));
        QVERIFY(!slotRan);
        groupEndedAt = steadyMs();
        // Undone as a later failed statement would undo it.
    }
    // The hold begins now, before the window's event loop runs again: the slot meets it.
    while (heldAt == 0 && !ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    QTRY_VERIFY(ended);
    backup.join();
    QVERIFY(slotRan);
    QTRY_COMPARE(BackupHold::keptCount(), 0);
    QVERIFY(heldAt >= groupEndedAt);
    QCOMPARE(auditRowsIn(working(), QStringLiteral("undone")), 0);
    QCOMPARE(auditRowsIn(working(), QStringLiteral("slot")), 1);
}

// Rows kept during a hold that has just ended (its notice not yet handled) are written before
// the next write of the window begins, outside its group: undoing the group leaves them.
void TestBackupHold::keptRowsGoInBeforeTheWindowsNextGroup()
{
    {
        const auto hold = BackupHold::Hold::now();
        Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("kept"), QStringLiteral("1"));
        QVERIFY(Tool::modifySystemSet(QStringLiteral("CorporateName"), QStringLiteral("kept")));
        QCOMPARE(BackupHold::keptCount(), 2);
    }
    {
        ToolTransaction group;
        QVERIFY(group.isActive());
        QCOMPARE(BackupHold::keptCount(), 0);
        QVERIFY(insertAudit(QStringLiteral("undone")));
    }
    QCOMPARE(auditRowsIn(working(), QStringLiteral("kept")), 1);
    QCOMPARE(auditRowsIn(working(), QStringLiteral("undone")), 0);
    QString company;
    QVERIFY(Tool::getSystemSet(QStringLiteral("CorporateName"), company));
    QCOMPARE(company, QStringLiteral("kept"));
}

// A real backup started while a window group is open takes its lock after the group's commit:
// the commit neither fails nor waits, and the backup holds the group's rows.
void TestBackupHold::backupDuringAWindowGroupCopiesItsCommit()
{
    const QString target = QDir(m_dir->path()).filePath(QStringLiteral("backup.db3"));
    std::atomic<bool> done { false };
    bool made = false;
    QString error;
    std::thread backup;
    qint64 commitTook = -1;
    bool committed = false;
    {
        ToolTransaction group;
        QVERIFY(group.isActive());
        QVERIFY(insertAudit(QStringLiteral("committed")));
        backup = std::thread([&] {
            made = DatabaseBackup::backupFile(working(), target, TestDatabase::key(), &error);
            done = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QVERIFY(!done);
        QVERIFY(insertAudit(QStringLiteral("committed")));
        QElapsedTimer clock;
        clock.start();
        committed = group.commit();
        commitTook = clock.elapsed();
    }
    backup.join();
    QVERIFY(committed);
    QVERIFY2(commitTook < 1000, qPrintable(QString::number(commitTook)));
    QVERIFY2(made, qPrintable(error));
    QCOMPARE(auditRowsIn(target, QStringLiteral("committed")), 2);
}

QTEST_MAIN(TestBackupHold)
// A restore closes the working file and puts the chosen one in its place: the rows the window
// kept aside while a backup held the file belong to the file that goes (kept as the safety
// copy), so they are written into it before it is closed. The hold's end only asked the event
// loop to write them; the restore goes on without handling an event, and the rows are in the
// file all the same.
void TestBackupHold::keptRowsAreInTheFileBeforeARestoreClosesIt()
{
    {
        auto hold = BackupHold::Hold::now();
        Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("kept"), QStringLiteral("1"));
        Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("kept"), QStringLiteral("2"));
        QCOMPARE(BackupHold::keptCount(), 2);
        hold->end();
    }
    ExitHooks::endDatabaseHold(nullptr);
    // No backup begins from here on; this test stands for a program that goes on.
    DatabaseBackup::allowBackups();
    QCOMPARE(BackupHold::keptCount(), 0);
    // Closed as the restore closes it before the copy.
    TestDatabase::closeDefault();
    QCOMPARE(auditRowsIn(working(), QStringLiteral("kept")), 2);
}

#include "tst_backuphold.moc"
