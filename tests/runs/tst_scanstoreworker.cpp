#include <QtTest>

#include <QSqlQuery>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ScanStoreWorker.h"
#include "TestDatabase.h"
#include "Tool.h"

namespace {

// A gate a job waits at until the test opens it.
class Gate
{
public:
    void pass()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this]() { return m_open; });
    }
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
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
            worker.post([&]() {
                thread = std::this_thread::get_id();
                connected = worker.connected();
                connection = worker.database().connectionName();
            });
            for (int k = 0; k < 50; ++k)
                worker.post([&ran, &worker, k]() {
                    ran << QString::number(k);
                    if (k % 10 == 0)
                        Tool::saveAuditLog(QStringLiteral("store"), QStringLiteral("t"),
                            QString::number(k) + QLatin1Char('@')
                                + worker.database().connectionName());
                });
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

    // A thread `capacity` jobs behind makes the next hand-over wait for room, and loses nothing.
    void handOverWaitsWhenFull()
    {
        ScanStoreWorker worker(ToolConnection::Settings(), 3);
        Gate gate;
        QList<int> ran;
        worker.post([&]() { gate.pass(); });
        for (int k = 0; k < 3; ++k)
            worker.post([&ran, k]() { ran << k; });
        std::atomic<bool> handed { false };
        std::thread poster([&]() {
            worker.post([&ran]() { ran << 3; });
            handed = true;
        });
        QTest::qWait(200);
        const bool handedWhileFull = handed;
        gate.open();
        poster.join();
        QVERIFY(!handedWhileFull);
        QVERIFY(handed);
        worker.wait();
        QCOMPARE(ran, (QList<int> { 0, 1, 2, 3 }));
    }
};

QTEST_GUILESS_MAIN(TestScanStoreWorker)
#include "tst_scanstoreworker.moc"
