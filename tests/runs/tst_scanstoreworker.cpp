/*
 * Tests ScanStoreWorker, which runs posted jobs on a thread of its own with its own database
 * connection. Each test opens a default database in a temporary directory and closes it
 * afterwards. The tests check three things: that jobs run in the order they were posted and write
 * through the worker's connection, that a connection refused at start is opened again later, and
 * that a post blocks while the worker is full. Gate holds a job back, and ThreadLog collects log
 * lines from every thread.
 */
#include <QtTest>

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ScanStoreWorker.h"
#include "SqlCipherDriver.h"
#include "TestDatabase.h"
#include "Tool.h"

namespace {

// A gate a job waits at until the test opens it.
class Gate
{
public:
    void pass()
    {
        // Waiting on the flag, not only on the notification, covers both orders: if open() came
        // first, pass() returns at once, and spurious wakeups wait again.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this]() { return m_open; });
    }
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The flag is set under the mutex so a waiter cannot check it and miss the notify. The
            // notify itself goes out after the lock is released.
            m_open = true;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

// The debug lines of every thread while it lives.
class ThreadLog
{
public:
    // Installs a handler for the whole process and keeps the previous one, which the destructor
    // puts back. Messages are not passed on to it while this handler is installed.
    ThreadLog() { m_previous = qInstallMessageHandler(&ThreadLog::handler); }
    ~ThreadLog() { qInstallMessageHandler(m_previous); }
    static QString all()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return lines().join(QLatin1Char('\n'));
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static QStringList &lines()
    {
        // The collected lines live in a function-local static, so they outlive each ThreadLog and
        // are shared by all threads under mutex().
        static QStringList collected;
        return collected;
    }
    // Type and context are ignored, so debug lines, warnings and every other message type are all
    // kept.
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        std::lock_guard<std::mutex> lock(mutex());
        lines().append(message);
    }

    QtMessageHandler m_previous = nullptr;
};

} // namespace

class TestScanStoreWorker : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(TestDatabase::openDefault(m_dir.path()));
    }
    void cleanup() { TestDatabase::closeDefault(); }

    // The jobs run in the order they were handed over, on a thread of their own whose Tool
    // functions write through the worker's connection; stop runs what waits before it ends.
    void jobsRunInOrderOnTheirOwnConnection()
    {
        QStringList ran;
        std::thread::id thread;
        QString connection;
        bool connected = false;
        {
            ScanStoreWorker worker(ToolConnection::defaultSettings(), 100);
            QVERIFY(worker.running());
            // Runs first, so it records the worker thread's id, connection state and connection
            // name before the numbered jobs.
            worker.post([&]() {
                thread = std::this_thread::get_id();
                connected = worker.connected();
                connection = worker.database().connectionName();
            });
            for (int k = 0; k < 50; ++k)
                worker.post([&ran, &worker, k]() {
                    ran << QString::number(k);
                    // Only k = 0, 10, 20, 30 and 40 write. That gives five audit rows, each tagged
                    // with the connection name seen inside that job.
                    if (k % 10 == 0)
                        Tool::saveAuditLog(QStringLiteral("store"), QStringLiteral("t"),
                            QString::number(k) + QLatin1Char('@')
                                + worker.database().connectionName());
                });
            // After stop() returns, every posted job has run, so the main thread can read ran and
            // the captured values without a lock.
            worker.stop();
            QVERIFY(!worker.running());
        }
        QStringList expected;
        for (int k = 0; k < 50; ++k)
            expected << QString::number(k);
        QCOMPARE(ran, expected);
        QVERIFY(thread != std::this_thread::get_id());
        QVERIFY(connected);
        QVERIFY(!connection.isEmpty());
        // The rows are read back through the default connection, so the worker's committed writes
        // must be visible to another connection.
        QVERIFY(connection != QLatin1String(QSqlDatabase::defaultConnection));
        QSqlQuery query;
        QVERIFY(query.exec(QStringLiteral("select Details from AuditLog where Operator = 'store' "
                                          "order by rowid")));
        QStringList stored;
        while (query.next())
            stored << query.value(0).toString();
        QCOMPARE(stored,
            (QStringList { "0@" + connection, "10@" + connection, "20@" + connection,
                "30@" + connection, "40@" + connection }));
    }

    // Another process held the file locked past the busy timeout while the thread opened its
    // connection: once the lock is gone, the next store opens the connection and commits.
    void connectionRefusedAtStartIsOpenedAgain()
    {
        const QString locker = QStringLiteral("locker");
        {
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), locker);
            db.setDatabaseName(QDir(m_dir.path()).filePath(QStringLiteral("RM-740KD.db3")));
            db.setPassword(TestDatabase::key());
            QVERIFY(db.open());
            // An exclusive transaction on the same file blocks the worker's connection while it
            // opens. The QSqlDatabase handle leaves scope, but the named connection stays
            // registered.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        ThreadLog log;
        bool stored = false;
        QString connection;
        {
            ScanStoreWorker worker(ToolConnection::defaultSettings(), 10);
            // The open gives up after the driver's busy timeout.
            QTRY_VERIFY_WITH_TIMEOUT(
                ThreadLog::all().contains(QStringLiteral("打开数据库失败")), 30000);
            {
                QSqlDatabase db = QSqlDatabase::database(locker);
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                db.close();
            }
            // removeDatabase is called only after the inner scope has destroyed its handle, so no
            // QSqlDatabase copy of "locker" is still alive.
            QSqlDatabase::removeDatabase(locker);
            worker.post([&]() {
                // If the worker did not reconnect, stored stays false and the test fails on it.
                if (!worker.connected())
                    return;
                connection = worker.database().connectionName();
                Tool::Struct_ParametersData scan;
                scan.Name = QStringLiteral("P1");
                scan.Time = QDateTime(QDate(2024, 3, 1), QTime(8, 0, 0));
                scan.Data = QStringList { QStringLiteral("121.00") };
                stored = Tool::addParametersData(scan);
            });
            worker.stop();
        }
        QVERIFY(stored);
        QVERIFY(!connection.isEmpty());
        QVERIFY(connection != QLatin1String(QSqlDatabase::defaultConnection));
        QSqlQuery query;
        QVERIFY(query.exec(QStringLiteral("select Name, Time from ParametersData")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("P1"));
        QCOMPARE(query.value(1).toString(), QStringLiteral("2024-03-01 08:00:00"));
    }

    // A thread `capacity` jobs behind makes the next hand-over wait for room, and loses nothing.
    void handOverWaitsWhenFull()
    {
        ScanStoreWorker worker(ToolConnection::Settings(), 3);
        Gate gate;
        QList<int> ran;
        // This job keeps the worker thread blocked at the gate, so the next three posts fill the
        // worker to its capacity of 3.
        worker.post([&]() { gate.pass(); });
        for (int k = 0; k < 3; ++k)
            worker.post([&ran, k]() { ran << k; });
        // This flag is atomic because the poster thread writes it while the main thread reads it.
        std::atomic<bool> handed { false };
        std::thread poster([&]() {
            worker.post([&ran]() { ran << 3; });
            handed = true;
        });
        // After 200 ms the fourth post must still be waiting. Opening the gate lets the jobs run
        // and frees room for it.
        QTest::qWait(200);
        const bool handedWhileFull = handed;
        gate.open();
        poster.join();
        QVERIFY(!handedWhileFull);
        QVERIFY(handed);
        worker.wait();
        // The order 0, 1, 2, 3 shows that the blocked post was queued after the others and that no
        // job was lost.
        QCOMPARE(ran, (QList<int> { 0, 1, 2, 3 }));
    }
};

QTEST_GUILESS_MAIN(TestScanStoreWorker)
#include "tst_scanstoreworker.moc"
