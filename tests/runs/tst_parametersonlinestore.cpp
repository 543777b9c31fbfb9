#include <QtTest>

#include <QDirIterator>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <unistd.h>

#include <sqlcipher/sqlite3.h>

#include "BackupHold.h"
#include "DatabaseBackup.h"
#include "ExitHooks.h"
#include "FolderCheck.h"
#include "LoginUser.h"
#include "ModalResponder.h"
#include "ParametersChart.h"
#include "ParametersChartModel.h"
#include "ParametersOnLine.h"
#include "ParametersStatistics.h"
#include "PasswordHash.h"
#include "RunFixture.h"
#include "RunReserve.h"
#include "SmallDisk.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "ToolConnection.h"
#include "ToolDb.h"

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Two projects over three channels of one unit; the window is filled but never started, and the
// test hands it the scans the worker would.
Struct_Context storeContext()
{
    return RunFixture::onlineStoreContext(2, 3);
}

const QDateTime Origin(QDate(2026, 3, 1), QTime(8, 0, 0));

QStringList readings(int k)
{
    // Long texts fill the pages of a capped file quickly.
    const QString pad = QString(200, QLatin1Char('0'));
    return { QStringLiteral("1%1.5").arg(k) + pad, QStringLiteral("2%1.5").arg(k) + pad,
        QStringLiteral("3%1.5").arg(k) + pad };
}

bool exec(const QString &sql, const QString &connection = QString())
{
    QSqlQuery query(
        connection.isEmpty() ? QSqlDatabase::database() : QSqlDatabase::database(connection));
    if (!query.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

// A pragma on the connection the window's scans are committed through, the store thread's own:
// query_only and max_page_count hold for one connection only.
int pragma(ParametersOnLine &w, const QString &name)
{
    int value = -1;
    w.callOnStore([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("PRAGMA ") + name) && query.next())
            value = query.value(0).toInt();
    });
    return value;
}

bool storeExec(ParametersOnLine &w, const QString &sql)
{
    bool ok = false;
    w.callOnStore([&](QSqlDatabase &db) {
        QSqlQuery query(db);
        ok = query.exec(sql);
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    });
    return ok;
}

QList<QDateTime> storedTimes(const QString &name)
{
    QList<QDateTime> list;
    for (const Tool::Struct_ParametersData &row : Tool::getParametersData(name))
        list << QDateTime::fromString(row.Time.toString(TimeFormat), TimeFormat);
    return list;
}

// The stamps of the first `count` scans sent, a second apart from Origin.
QList<QDateTime> sentTimes(int count)
{
    QList<QDateTime> times;
    for (int k = 0; k < count; ++k)
        times << Origin.addSecs(k);
    return times;
}

// A second connection to the window's file, named "other", as another program would hold one.
bool openOther(const QString &dir)
{
    QSqlDatabase other
        = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), QStringLiteral("other"));
    other.setDatabaseName(QDir(dir).filePath(QStringLiteral("RM-740KD.db3")));
    other.setPassword(TestDatabase::key());
    return other.open();
}

// What another program reading the file finds: committed rows only, whatever state the window's
// own connection is in.
class Reader
{
public:
    explicit Reader(const QString &dir)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), Name);
        db.setDatabaseName(QDir(dir).filePath(QStringLiteral("RM-740KD.db3")));
        db.setPassword(TestDatabase::key());
        opened = db.open();
        if (!opened)
            qWarning("%s", qPrintable(db.lastError().text()));
    }
    ~Reader()
    {
        QSqlDatabase::database(Name, false).close();
        QSqlDatabase::removeDatabase(Name);
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    QStringList column(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(Name, false));
        query.prepare(sql);
        for (const QVariant &v : values)
            query.addBindValue(v);
        if (!query.exec())
            return { QStringLiteral("<failed: %1>").arg(query.lastError().text()) };
        QStringList list;
        while (query.next())
            list << query.value(0).toString();
        return list;
    }

    QList<QDateTime> times(const QString &name) const
    {
        QList<QDateTime> list;
        for (const QString &text : column(
                 QStringLiteral("select Time from ParametersData where Name = ? order by rowid"),
                 { name }))
            list << QDateTime::fromString(text, TimeFormat);
        return list;
    }

    bool opened = false;

private:
    const QString Name = QStringLiteral("reader");
};

using RunFixture::audits;

// How the database meets a run's ending in a test.
enum Refusal { NoRefusal, ClosingRefused, AuditRefused };

// Counts the log lines that open an outage.
int outageLines = 0;
QtMessageHandler previousHandler = nullptr;
void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QStringLiteral("数据库写入失败，扫描暂存内存")))
        ++outageLines;
    previousHandler(type, context, text);
}

// Leaves `kilobytes` of room on the disk of `folder`: a file `name` takes the rest (all of it
// when `kilobytes` is 0).
bool leaveRoom(const QString &folder, qint64 kilobytes, const QString &name)
{
    QFile filler(QDir(folder).filePath(name));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (FolderCheck::freeBytes(folder) > kilobytes * 1024) {
        if (filler.write(block) != block.size())
            return kilobytes == 0;
    }
    return true;
}

// The folder made read-only for every file opened from now on (a read-only mount of it over
// itself); files open before still take writes, as on a disk remounted under a running program.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder)
        : m_folder(folder)
    {
        m_bound = QProcess::execute(
                      QStringLiteral("mount"), { QStringLiteral("--bind"), folder, folder })
            == 0;
        m_made = m_bound
            && QProcess::execute(QStringLiteral("mount"),
                   { QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), folder })
                == 0;
    }
    ~ReadOnlyFolder() { lift(); }
    bool made() const { return m_made; }
    void lift()
    {
        if (m_bound)
            QProcess::execute(QStringLiteral("umount"), { m_folder });
        m_bound = false;
    }

private:
    QString m_folder;
    bool m_bound = false;
    bool m_made = false;
};

// The test's database closed before the disk it lies on goes, whatever ends the test.
struct ClosesDatabase
{
    ~ClosesDatabase() { TestDatabase::closeDefault(); }
};

// The user's own folders (where an ending is kept when nothing beside the database takes it)
// under `home` while it lives.
class HomeAt
{
public:
    explicit HomeAt(const QString &home)
        : m_home(qgetenv("HOME"))
        , m_data(qgetenv("XDG_DATA_HOME"))
        , m_hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(home).filePath(".local/share")));
    }
    ~HomeAt()
    {
        qputenv("HOME", m_home);
        if (m_hadData)
            qputenv("XDG_DATA_HOME", m_data);
        else
            qunsetenv("XDG_DATA_HOME");
    }

private:
    QByteArray m_home;
    QByteArray m_data;
    bool m_hadData;
};

// A run's disk: the test's database on a small tmpfs of its own, closed before the disk goes,
// and a fresh folder that can stand for the user's home. Whatever database was open before is
// closed first. The test skips with SKIP_UNLESS_MOUNTED(disk), then opens the database.
class DiskWithDatabase
{
public:
    explicit DiskWithDatabase(int kilobytes)
        : m_disk(kilobytes)
    {
    }
    DiskWithDatabase(const DiskWithDatabase &) = delete;
    DiskWithDatabase &operator=(const DiskWithDatabase &) = delete;

    bool mounted() const { return m_disk.mounted(); }
    QString error() const { return m_disk.error(); }
    QString path() const { return m_disk.path(); }
    QString home() const { return m_home.path(); }

    // The database opened on the disk; the user's own folders under `userHome` until the test
    // ends, where one is given.
    bool open(const QString &userHome = QString())
    {
        if (!userHome.isEmpty())
            m_user = std::make_unique<HomeAt>(userHome);
        return TestDatabase::openDefault(m_disk.path());
    }

private:
    struct ClosedBefore
    {
        ClosedBefore() { TestDatabase::closeDefault(); }
    };
    ClosedBefore m_closedBefore;
    QTemporaryDir m_home;
    SmallDisk m_disk;
    ClosesDatabase m_closes;
    std::unique_ptr<HomeAt> m_user;
};
} // namespace

class TestParametersOnLineStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    Struct_Context m_context;
    int m_next = 0;

    static QLineEdit *statusLine(ParametersOnLine &w)
    {
        return w.findChild<QLineEdit *>("lineEdit_Information");
    }
    static bool statusIsRed(ParametersOnLine &w)
    {
        return statusLine(w)->styleSheet().contains(QStringLiteral("#c62828"));
    }
    void scan(ParametersOnLine &w)
    {
        w.handleScan(Origin.addSecs(m_next), readings(m_next)), ++m_next;
    }
    // Scans as the acquisition worker sends them, from a thread of its own: they reach the window
    // queued, and nothing waits for the store.
    void sendScans(ParametersOnLine &w, int count)
    {
        std::thread sender([&w, first = m_next, count]() {
            for (int k = first; k < first + count; ++k)
                emit w.DataHandle_signals(Origin.addSecs(k), readings(k));
        });
        sender.join();
        m_next += count;
    }

    // Where a refused ending is kept: in the user's own folder, or nowhere.
    static void userFolderRows()
    {
        QTest::addColumn<bool>("userFolderWritable");
        QTest::newRow("kept in the user's folder") << true;
        QTest::newRow("kept nowhere") << false;
    }

    // Opens a run on `folder` with 24 KB left, less than its ending needs: the window opens
    // without its reserve and warns (answered OK).
    void openShortOfRoom(ParametersOnLine &w, const QString &folder)
    {
        w.FillRun(&m_context);
        w.setStoreRetryMs(100);
        QVERIFY(leaveRoom(folder, 24, QStringLiteral("ballast")));
        ModalResponder opened;
        opened.answer(QStringLiteral("OK"));
        QVERIFY(w.SaveParameters(w.projectRows()));
        QTRY_COMPARE_WITH_TIMEOUT(opened.pending(), 0, 10000);
        QVERIFY(!w.reserve().isMade());
    }

    // The run's first three scans, each stored at once for every project of `names` beside its
    // reserve on the disk of `folder`.
    void storesThreeScans(ParametersOnLine &w, const QString &folder, const QStringList &names)
    {
        for (int k = 0; k < 3; ++k)
            scan(w);
        QVERIFY2(!w.storeQueue()->failing(),
            qPrintable(QStringLiteral("reserve %1 bytes, %2 bytes free")
                           .arg(w.reserve().size())
                           .arg(FolderCheck::freeBytes(folder))));
        for (const QString &name : names)
            QCOMPARE(storedTimes(name), sentTimes(3));
    }

    // Starts a window whose project rows are stored.
    void start(ParametersOnLine &w, qint64 retryMs)
    {
        w.FillRun(&m_context);
        w.setStoreRetryMs(retryMs);
        QVERIFY(w.SaveParameters(w.projectRows()));
    }

    // 结束 pressed and 保存 answered; `endingRefused`: the box that says the ending was not
    // written follows, answered OK. True when every answer was taken.
    static bool endSaving(ParametersOnLine &w, ModalResponder &responder, bool endingRefused)
    {
        responder.answer(QStringLiteral("保存"));
        if (endingRefused)
            responder.answer(QStringLiteral("OK"));
        w.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
        return responder.pending() == 0;
    }

    // The next start mends the endings; none of them is called a crash. `after`: the audit rows
    // then.
    static void nextStart(QStringList &after)
    {
        QVERIFY(Tool::mendParametersEndTimes());
        after = audits();
        QVERIFY2(
            after.filter(QStringLiteral("程序异常退出")).isEmpty(), qPrintable(after.join('|')));
    }

    enum Fault { DiskFull, ReadOnly, Locked, LockedByProcess, ReadHeld, Closed };
    std::unique_ptr<QProcess> m_holder;

    // Makes the next write fail; returns the scans handled meanwhile (a full disk takes a few).
    void applyFault(Fault fault, ParametersOnLine &w)
    {
        switch (fault) {
        case DiskFull: {
            const int pages = pragma(w, QStringLiteral("page_count"));
            QVERIFY(pages > 0);
            QCOMPARE(pragma(w, QStringLiteral("max_page_count = %1").arg(pages)), pages);
            // The free room left in the last pages goes first.
            for (int i = 0; i < 2000 && !w.storeQueue()->failing(); ++i)
                scan(w);
            break;
        }
        case ReadOnly:
            QVERIFY(storeExec(w, QStringLiteral("PRAGMA query_only = 1")));
            scan(w);
            break;
        case LockedByProcess: {
            // Another program holds the file in an open write transaction until told to stop.
            m_holder = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("MERVO_HOLD_DATABASE"),
                m_dir.filePath(QStringLiteral("RM-740KD.db3")));
            m_holder->setProcessEnvironment(env);
            m_holder->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            m_holder->start(QCoreApplication::applicationFilePath(), QStringList());
            QVERIFY(m_holder->waitForStarted(30000));
            QByteArray out;
            QDeadlineTimer deadline(30000);
            while (!out.contains("HELD") && !deadline.hasExpired()) {
                m_holder->waitForReadyRead(100);
                out += m_holder->readAllStandardOutput();
            }
            QVERIFY(out.contains("HELD"));
            scan(w);
            break;
        }
        case ReadHeld: {
            // A reader in the middle of a transaction: the inserts go in, the commit cannot.
            QVERIFY(openOther(m_dir.path()));
            QVERIFY(exec(QStringLiteral("BEGIN"), QStringLiteral("other")));
            QVERIFY(exec(QStringLiteral("select count(*) from ParametersData"),
                QStringLiteral("other")));
            scan(w);
            break;
        }
        case Closed: {
            // The store's connection is gone and cannot be opened again behind its back: no
            // savepoint can start.
            w.callOnStore([](QSqlDatabase &db) {
                db.close();
                db.setPassword(QStringLiteral("not the key"));
            });
            scan(w);
            break;
        }
        case Locked: {
            QVERIFY(openOther(m_dir.path()));
            QVERIFY(exec(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("other")));
            QVERIFY(exec(QStringLiteral("insert into AuditLog values ('2026-03-01 07:00:00', "
                                        "'other', 'x', 'held')"),
                QStringLiteral("other")));
            // The first try waits out the busy timeout of the driver.
            scan(w);
            break;
        }
        }
        QVERIFY(w.storeQueue()->failing());
    }

    void clearFault(Fault fault, ParametersOnLine &w)
    {
        switch (fault) {
        case DiskFull:
            pragma(w, QStringLiteral("max_page_count = 1073741823"));
            break;
        case ReadOnly:
            QVERIFY(storeExec(w, QStringLiteral("PRAGMA query_only = 0")));
            break;
        case LockedByProcess:
            // Closing its input ends the holder's transaction and the holder.
            m_holder->closeWriteChannel();
            QVERIFY(m_holder->waitForFinished(30000));
            QCOMPARE(m_holder->exitCode(), 0);
            m_holder.reset();
            break;
        case Closed: {
            bool opened = false;
            w.callOnStore([&opened](QSqlDatabase &db) {
                db.setPassword(TestDatabase::key());
                opened = db.open();
            });
            QVERIFY(opened);
            break;
        }
        case ReadHeld:
        case Locked:
            QVERIFY(exec(QStringLiteral("ROLLBACK"), QStringLiteral("other")));
            QSqlDatabase::database(QStringLiteral("other")).close();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
            break;
        }
    }


private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(TestDatabase::openDefault(m_dir.path()));
        m_context = storeContext();
        m_next = 0;
        outageLines = 0;
        previousHandler = qInstallMessageHandler(countingHandler);
    }

    void cleanup()
    {
        if (m_holder) {
            m_holder->kill();
            m_holder->waitForFinished(10000);
            m_holder.reset();
        }
        qInstallMessageHandler(previousHandler);
        if (QSqlDatabase::contains(QStringLiteral("other"))) {
            QSqlDatabase::database(QStringLiteral("other")).close();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        }
        TestDatabase::closeDefault();
    }

    void faults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("disk full") << int(DiskFull);
        QTest::newRow("read-only") << int(ReadOnly);
        QTest::newRow("locked by another connection") << int(Locked);
        QTest::newRow("locked by another process") << int(LockedByProcess);
        QTest::newRow("commit refused: another connection reads") << int(ReadHeld);
        QTest::newRow("savepoint refused: connection closed") << int(Closed);
    }

    // While writes are refused the window goes on showing scans under a red status; once they are
    // taken again the queue drains in order and no scan is missing.
    void faults()
    {
        QFETCH(int, fault);
        ParametersOnLine window;
        start(window, 300);
        for (int i = 0; i < 3; ++i)
            scan(window);
        QVERIFY(!statusIsRed(window));
        applyFault(Fault(fault), window);
        const int firstRefused = m_next - 1;
        for (int i = 0; i < 5; ++i)
            scan(window);
        QVERIFY(statusIsRed(window));
        QVERIFY2(
            statusLine(window)->text().contains(Origin.addSecs(firstRefused).toString(TimeFormat)),
            qPrintable(statusLine(window)->text()));
        QCOMPARE(outageLines, 1);
        QCOMPARE(window.chartView(0)->dataModel()->rowCount(), m_next);
        QCOMPARE(window.chartView(1)->dataModel()->rowCount(), m_next);
        QCOMPARE(window.storeQueue()->pending(), m_next - firstRefused);
        // Another program can read the file meanwhile, and finds the scans stored before.
        const Reader reader(m_dir.path());
        QVERIFY(reader.opened);
        QCOMPARE(reader.times("P1").size(), firstRefused);

        clearFault(Fault(fault), window);
        QDeadlineTimer deadline(20000);
        // The queue drains on a new scan or on the window's retry timer, whichever comes first.
        while (window.storeQueue()->failing() && !deadline.hasExpired()) {
            scan(window);
            QTest::qWait(50);
        }
        QVERIFY(!window.storeQueue()->failing());
        QVERIFY(!statusIsRed(window));
        const QList<QDateTime> all = sentTimes(m_next);
        QCOMPARE(reader.times("P1"), all);
        QCOMPARE(reader.times("P2"), all);
        QCOMPARE(outageLines, 1);
        // The outage's audit rows, once the database took writes again.
        const QStringList audit = audits();
        QVERIFY2(audit.contains(QStringLiteral("数据库写入失败，采集数据暂存内存：")
                     + Origin.addSecs(firstRefused).toString(TimeFormat)),
            qPrintable(audit.join('|')));
        bool recovered = false;
        for (const QString &text : audit)
            recovered = recovered || text.startsWith(QStringLiteral("数据库恢复写入，补存"));
        QVERIFY(recovered);
        // End follows the last stored scan, the queue's last.
        QList<Tool::Struct_Parameters> rows;
        QVERIFY(Tool::queryParametersWhere(rows, QStringLiteral("Name = ?"), { "P1" }));
        QCOMPARE(rows.first().End, Origin.addSecs(m_next - 1).toString(TimeFormat));
    }

    // A real full disk: the database on a small tmpfs filled up by another file, freed again.
    void fullTmpfs()
    {
        TestDatabase::closeDefault();
        SmallDisk disk(512);
        SKIP_UNLESS_MOUNTED(disk);
        QVERIFY(TestDatabase::openDefault(disk.path()));
        // The window goes before the file is closed, and the file before the disk.
        {
            ParametersOnLine window;
            start(window, 300);
            scan(window);
            // All the room but a few pages goes to a filler file.
            const QString fillerPath = QDir(disk.path()).filePath(QStringLiteral("filler"));
            {
                QFile filler(fillerPath);
                QVERIFY(filler.open(QIODevice::WriteOnly));
                const QByteArray block(4096, 'x');
                while (filler.write(block) == block.size() && filler.flush()) { }
            }
            for (int i = 0; i < 200 && !window.storeQueue()->failing(); ++i)
                scan(window);
            QVERIFY(window.storeQueue()->failing());
            const int firstRefused = m_next - 1;
            scan(window);
            QVERIFY(statusIsRed(window));
            QCOMPARE(outageLines, 1);
            QCOMPARE(storedTimes("P1").size(), firstRefused);

            QVERIFY(QFile::remove(fillerPath));
            QDeadlineTimer deadline(20000);
            while (window.storeQueue()->failing() && !deadline.hasExpired()) {
                QTest::qWait(50);
                scan(window);
            }
            QVERIFY(!window.storeQueue()->failing());
            QVERIFY(!statusIsRed(window));
            const QList<QDateTime> all = sentTimes(m_next);
            QCOMPARE(storedTimes("P1"), all);
            QCOMPARE(storedTimes("P2"), all);
            QSqlQuery integrity;
            QVERIFY(integrity.exec(QStringLiteral("PRAGMA integrity_check")) && integrity.next());
            QCOMPARE(integrity.value(0).toString(), QStringLiteral("ok"));
        }
        TestDatabase::closeDefault();
    }

    // The commit runs on the store thread. Another connection of the GUI thread holds the file's
    // write lock while scans arrive through the window's event loop as the acquisition worker
    // sends them: the window shows them all meanwhile, and lets the lock go while the store
    // thread still waits for it. Nothing is refused and the scans are stored in their order. A
    // commit on the GUI thread would wait out the busy timeout with the lock still held and start
    // an outage.
    void commitLeavesTheGuiThread()
    {
        ParametersOnLine window;
        start(window, 300);
        scan(window);
        QVERIFY(openOther(m_dir.path()));
        QVERIFY(exec(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("other")));
        sendScans(window, 20);
        QTRY_COMPARE(window.chartView(0)->dataModel()->rowCount(), m_next);
        QCOMPARE(window.chartView(1)->dataModel()->rowCount(), m_next);
        {
            // Readers still get in; they find the scan stored before the lock only.
            const Reader reader(m_dir.path());
            QVERIFY(reader.opened);
            QCOMPARE(reader.times("P1").size(), 1);
        }
        QVERIFY(exec(QStringLiteral("ROLLBACK"), QStringLiteral("other")));
        window.flushStore();
        QVERIFY(!window.storeQueue()->failing());
        QCOMPARE(outageLines, 0);
        QVERIFY(!statusIsRed(window));
        const QList<QDateTime> all = sentTimes(m_next);
        QCOMPARE(storedTimes("P1"), all);
        QCOMPARE(storedTimes("P2"), all);
        QCOMPARE(window.storeQueue()->lastStoredTime(), all.last());
    }

    // What the store thread does reaches the window by itself while scans keep arriving: the red
    // status with the count of waiting scans, and its end once the retry timer has had the queue
    // stored.
    void storeStateReachesTheWindow()
    {
        ParametersOnLine window;
        start(window, 200);
        sendScans(window, 1);
        QTRY_COMPARE(window.chartView(0)->dataModel()->rowCount(), 1);
        QVERIFY(storeExec(window, QStringLiteral("PRAGMA query_only = 1")));
        sendScans(window, 3);
        QTRY_VERIFY(statusLine(window)->text().startsWith(
            QStringLiteral("数据库写入失败：3次扫描待保存，首次：%1")
                .arg(Origin.addSecs(1).toString(TimeFormat))));
        QVERIFY(statusIsRed(window));
        QVERIFY(storeExec(window, QStringLiteral("PRAGMA query_only = 0")));
        QTRY_VERIFY(!statusIsRed(window));
        QCOMPARE(storedTimes("P1"),
            (QList<QDateTime> { Origin, Origin.addSecs(1), Origin.addSecs(2), Origin.addSecs(3) }));
    }

    // A disk that never frees up: at the end the user is told how many scans were not kept and
    // from when.
    void endWarnsOfUnsavedScans()
    {
        ParametersOnLine window;
        start(window, 3600000);
        scan(window);
        applyFault(DiskFull, window);
        const QDateTime first = window.storeQueue()->firstPendingTime();
        for (int i = 0; i < 4; ++i)
            scan(window);
        const int pending = window.storeQueue()->pending();
        QCOMPARE(pending, 5);
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        emit window.Caption_signals(2);
        QVERIFY(responder.waitDone(10000));
        QCOMPARE(responder.seen().size(), 1);
        QCOMPARE(responder.seen().first().text,
            QStringLiteral("有%1次扫描未能保存到数据库，首次扫描时间：%2。")
                .arg(pending)
                .arg(first.toString(TimeFormat)));
        QVERIFY(statusIsRed(window));
        clearFault(DiskFull, window);
    }

    // Scans refused to the run's end, which comes by 停止, by the planned end (the worker's row)
    // or by the program's exit while it records: the trail has the loss (its count and its first
    // and last scan) after the next start. On a full disk the reserve's room takes the ending
    // and the loss with it; with every write refused the reserve keeps them, and the next start
    // writes them in the run's words. The exit's question says the loss beforehand.
    void scansLostAtTheEndAreInTheTrail_data()
    {
        QTest::addColumn<QString>("end"); // "stop", "planned" or "exit"
        QTest::addColumn<bool>("fullDisk");
        for (const char *end : { "stop", "planned", "exit" }) {
            QTest::newRow(qPrintable(QStringLiteral("%1, full disk").arg(end))) << end << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, every write refused").arg(end)))
                << end << false;
        }
    }
    void scansLostAtTheEndAreInTheTrail()
    {
        QFETCH(QString, end);
        QFETCH(bool, fullDisk);
        DiskWithDatabase disk(4096);
        SKIP_UNLESS_MOUNTED(disk);
        QVERIFY(disk.open(disk.home()));
        const QString filler = QDir(disk.path()).filePath(QStringLiteral("filler"));
        const QStringList endRows { end == QLatin1String("stop")
                ? QStringLiteral("在线数据验证手动终止")
                : end == QLatin1String("planned") ? QStringLiteral("采集结束")
                                                  : QStringLiteral("退出软件，在线数据验证终止") };
        QString lossRow;
        QDateTime first;
        {
            ParametersOnLine w;
            start(w, 3600000);
            scan(w);
            scan(w);
            QVERIFY(w.reserve().isMade());
            if (fullDisk) {
                QVERIFY(leaveRoom(disk.path(), 0, QStringLiteral("filler")));
                for (int i = 0; i < 200 && !w.storeQueue()->failing(); ++i)
                    scan(w);
            } else {
                QVERIFY(storeExec(w, QStringLiteral("PRAGMA query_only = 1")));
                QVERIFY(exec(QStringLiteral("PRAGMA query_only = 1")));
                scan(w);
            }
            QVERIFY(w.storeQueue()->failing());
            for (int i = 0; i < 3; ++i)
                scan(w);
            int lost = w.storeQueue()->pending();
            QVERIFY(lost >= 4);
            first = w.storeQueue()->firstPendingTime();
            QCOMPARE(first, Origin.addSecs(m_next - lost));
            ModalResponder responder;
            const auto exitQuestion = [&](int scans) {
                return QStringLiteral("正在采集…，退出将终止采集。数据库拒绝写入，%1次扫描未能保存（首次"
                                      "：%2），退出时仍无法写入的将丢失。确认退出程序并终止采集？")
                    .arg(QString::number(scans), first.toString(TimeFormat));
            };
            if (end == QLatin1String("exit")) {
                // The open question follows the scans that keep failing while it waits: 是
                // loses what it says. The scans here come from the test, not a worker, so the
                // run is said to be recording by a hook of the test's that asks its question.
                const int recording = ExitHooks::add([] {}, [] { return true; },
                    [&w] { return w.exitQuestion(); });
                QString asked;
                QString answered;
                responder.answer(QString(), [&](QWidget *modal) {
                    auto *box = qobject_cast<QMessageBox *>(modal);
                    QVERIFY(box);
                    asked = box->text();
                    scan(w);
                    scan(w);
                    (void)QTest::qWaitFor(
                        [&] { return box->text() == exitQuestion(lost + 2); }, 10000);
                    answered = box->text();
                    box->button(QMessageBox::No)->click();
                });
                const bool left = ExitHooks::askToLeave(
                    nullptr, QStringLiteral("退出"), QStringLiteral("确认退出程序？"));
                ExitHooks::remove(recording);
                QVERIFY(!left);
                QCOMPARE(asked, exitQuestion(lost));
                QCOMPARE(w.storeQueue()->pending(), lost + 2);
                lost += 2;
                QCOMPARE(answered, exitQuestion(lost));
                QCOMPARE(w.exitQuestion(), exitQuestion(lost));
            }
            lossRow = QStringLiteral("采集数据未能保存到数据库：%1次扫描，%2 至 %3")
                          .arg(QString::number(lost), first.toString(TimeFormat),
                              Origin.addSecs(m_next - 1).toString(TimeFormat));
            if (end == QLatin1String("exit")) {
                w.endForExit();
            } else {
                if (end == QLatin1String("stop")) {
                    responder.answer(QStringLiteral("保存"));
                } else {
                    w.beginEnding();
                    w.postWorkerAudit(endRows.first());
                }
                // The loss said, then (every write refused) the ending not written.
                responder.answer(QStringLiteral("OK"));
                if (!fullDisk)
                    responder.answer(QStringLiteral("OK"));
                if (end == QLatin1String("stop"))
                    w.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
                else
                    emit w.Caption_signals(2);
                QCOMPARE(responder.pending(), 0);
                const QString said
                    = responder.seen().at(end == QLatin1String("stop") ? 1 : 0).text;
                QVERIFY2(said.startsWith(QStringLiteral("有%1次扫描未能保存到数据库").arg(lost)),
                    qPrintable(said));
            }
            QCOMPARE(w.runClosed(), fullDisk);
            if (!fullDisk) {
                const QList<RunReserve::Left> left = RunReserve::leftIn(disk.path());
                QCOMPARE(left.size(), 1);
                QCOMPARE(left.first().mark.ending.filter(lossRow).size(), 1);
            }
        }
        if (fullDisk)
            QVERIFY(QFile::remove(filler));
        else
            QVERIFY(exec(QStringLiteral("PRAGMA query_only = 0")));
        QStringList after;
        nextStart(after);
        const QStringList lossRows = after.filter(QStringLiteral("次扫描，"));
        QCOMPARE(lossRows.size(), 1);
        // The outage's first scan goes before the loss; both after the run's own ending row.
        QStringList ending = endRows;
        ending << QStringLiteral("数据库写入失败，采集数据暂存内存：") + first.toString(TimeFormat)
               << lossRow;
        QStringList told;
        const QStringList inOrder
            = Reader(disk.path())
                  .column(QStringLiteral("select Details from AuditLog order by rowid"));
        for (const QString &row : inOrder) {
            for (const QString &text : qAsConst(ending)) {
                if (row.endsWith(text))
                    told << text;
            }
        }
        QCOMPARE(told, ending);
        if (!fullDisk)
            QVERIFY2(lossRows.first().startsWith(QStringLiteral("采集结束时未能写入（")),
                qPrintable(lossRows.first()));
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P1")));
        QVERIFY(RunReserve::leftIn(disk.path()).isEmpty());
        TestDatabase::closeDefault();
    }

    // Over an hour of scans refused: the oldest go, counted, and the warning says so.
    void overflowDropsTheOldest()
    {
        m_context.SelectedDevices.first().ScanInterval = 600; // six scans make an hour
        ParametersOnLine window;
        start(window, 3600000);
        QCOMPARE(window.storeQueue()->capacity(), 6);
        QVERIFY(storeExec(window, QStringLiteral("PRAGMA query_only = 1")));
        for (int i = 0; i < 9; ++i)
            scan(window);
        QCOMPARE(window.storeQueue()->pending(), 6);
        QCOMPARE(window.storeQueue()->droppedTotal(), 3);
        QVERIFY(statusLine(window)->text().contains(QStringLiteral("已丢弃3次扫描")));
        QVERIFY(storeExec(window, QStringLiteral("PRAGMA query_only = 0")));
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        emit window.Caption_signals(2);
        QVERIFY(responder.waitDone(10000));
        // The queue went in at the end; the three dropped are reported.
        QCOMPARE(responder.seen().first().text,
            QStringLiteral("有3次扫描未能保存到数据库，首次扫描时间：%1。其中3次因暂存已满被丢弃。")
                .arg(Origin.toString(TimeFormat)));
        QList<QDateTime> kept;
        for (int k = 3; k < 9; ++k)
            kept << Origin.addSecs(k);
        QCOMPARE(storedTimes("P1"), kept);
        // And the trail has them, from the first dropped to the last.
        QVERIFY2(audits().contains(
                     QStringLiteral(
                         "采集数据未能保存到数据库：3次扫描，%1 至 %2（其中3次因暂存已满被丢弃）")
                         .arg(Origin.toString(TimeFormat), Origin.addSecs(2).toString(TimeFormat))),
            qPrintable(audits().join('|')));
    }

    // Late readings filled into scans stored before are no scans: the loss counts the scans that
    // are missing (all that were refused, less the fills), from the first dropped to the last
    // scan still waiting (a fill waiting behind it is older), and the fills apart; the exit's
    // question names only missing scans, and none while only fills wait. The interval makes six
    // entries an hour, the queue's bound.
    void lossCountsScansApartFromLateFills_data()
    {
        QTest::addColumn<QString>("entries"); // S: a scan, F: a fill of the scan before
        QTest::addColumn<QString>("question"); // the exit's, %1 the first scan lost; empty: none
        QTest::addColumn<QString>("loss"); // the trail's row, %1 first and %2 last scan lost
        QTest::addColumn<int>("first"); // the slots of the first and last scan lost
        QTest::addColumn<int>("last");
        QTest::newRow("only a fill waits: every scan stored")
            << "F" << QString() << QStringLiteral("1次迟到读数未能补填到数据库") << -1 << -1;
        // F S S S S S S F: the first fill and the first scan dropped; five scans and a fill wait.
        QTest::newRow("dropped and waiting scans, dropped and waiting fills")
            << "FSSSSSSF"
            << QStringLiteral("正在采集…，退出将终止采集。数据库拒绝写入，6次扫描未能保存（首次"
                              "：%1），退出时仍无法写入的将丢失。确认退出程序并终止采集？")
            << QStringLiteral("采集数据未能保存到数据库：6次扫描，%1 至 %2（其中1次因暂存已满被丢弃）"
                              "；2次迟到读数未能补填到数据库")
            << 2 << 7;
    }
    void lossCountsScansApartFromLateFills()
    {
        QFETCH(QString, entries);
        QFETCH(QString, question);
        QFETCH(QString, loss);
        QFETCH(int, first);
        QFETCH(int, last);
        m_context.SelectedDevices.first().ScanInterval = 600;
        if (first >= 0) {
            question = question.arg(Origin.addSecs(first).toString(TimeFormat));
            loss = loss.arg(Origin.addSecs(first).toString(TimeFormat),
                Origin.addSecs(last).toString(TimeFormat));
        }
        {
            ParametersOnLine w;
            start(w, 3600000);
            QCOMPARE(w.storeQueue()->capacity(), 6);
            scan(w);
            scan(w);
            QVERIFY(w.reserve().isMade());
            QVERIFY(storeExec(w, QStringLiteral("PRAGMA query_only = 1")));
            QVERIFY(exec(QStringLiteral("PRAGMA query_only = 1")));
            const QVector<bool> fresh { true, true, true };
            for (const QChar entry : entries) {
                if (entry == QLatin1Char('S'))
                    scan(w);
                else
                    w.handleFill(Origin.addSecs(m_next - 1), readings(m_next - 1), QVector<bool>(),
                        fresh);
            }
            QVERIFY(w.storeQueue()->failing());
            QCOMPARE(w.exitQuestion(), question);
            w.endForExit();
            QVERIFY(!w.runClosed());
            QVERIFY(w.endingKept());
        }
        QVERIFY(exec(QStringLiteral("PRAGMA query_only = 0")));
        QStringList after;
        nextStart(after);
        const QStringList told = after.filter(QStringLiteral("未能"));
        QCOMPARE(told.filter(loss).size(), 1);
        QVERIFY2(told.filter(QStringLiteral("未能保存到数据库")).size() == (first >= 0 ? 1 : 0),
            qPrintable(told.join('|')));
        QCOMPARE(after.filter(QStringLiteral("退出软件，在线数据验证终止")).size(), 1);
    }

    // Once the queue has drained the status line turns back, but the scans that were dropped stay
    // said, also when the acquisition writes its own status next.
    void droppedScansStaySaidAfterRecovery()
    {
        m_context.SelectedDevices.first().ScanInterval = 600;
        ParametersOnLine window;
        start(window, 0);
        QVERIFY(storeExec(window, QStringLiteral("PRAGMA query_only = 1")));
        for (int i = 0; i < 8; ++i)
            scan(window);
        QCOMPARE(window.storeQueue()->droppedTotal(), 2);
        QVERIFY(storeExec(window, QStringLiteral("PRAGMA query_only = 0")));
        // A scan first: the window's retry timer would otherwise drain the queue before it.
        QDeadlineTimer deadline(20000);
        while (window.storeQueue()->failing() && !deadline.hasExpired()) {
            scan(window);
            QTest::qWait(50);
        }
        QVERIFY(!window.storeQueue()->failing());
        // The scan that found the file writable again joined the full queue first.
        QCOMPARE(window.storeQueue()->droppedTotal(), 3);
        QVERIFY2(statusLine(window)->text().contains(QStringLiteral("已丢弃3次扫描")),
            qPrintable(statusLine(window)->text()));
        scan(window);
        emit window.Information_signals(QStringLiteral("采集中"));
        const QString text = statusLine(window)->text();
        QVERIFY2(text.contains(QStringLiteral("已丢弃3次扫描")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("采集中")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("待保存")), qPrintable(text));
    }

    // A run that goes on for minutes: at any moment the file's End lies within a minute of the
    // last scan stored, so a run killed then still shows its scans between Start and End.
    // Unit B (channels 1 and 2) late for slot 3: the slot was handed on with unit A's reading,
    // then B's came after slots 4 and 5. Project P1 (channels 0 and 1) has its row from the start
    // and gets B's reading in it; P2 (channel 2, unit B alone) gets its row when B answers. The
    // stored rows, the live tables, statistics and F-values end as those of the same run with B
    // on time.
    void lateReadingsFilledIn()
    {
        m_context.Channels[0].ProjectIndex = 0;
        m_context.Channels[1].ProjectIndex = 0;
        m_context.Channels[2].ProjectIndex = 1;
        const auto values = [](int k) {
            return QStringList { QStringLiteral("%1.25").arg(118 + k), QStringLiteral("%1.5").arg(119 + k),
                QStringLiteral("%1.75").arg(117 + 2 * k) };
        };
        const QVector<bool> bPassed { false, true, true };
        const QVector<bool> bFresh { false, true, true };
        struct Seen
        {
            QStringList rows[2];
            QStringList views[2];
            QList<double> sums[2];
        };
        const auto look = [this](ParametersOnLine &w) {
            Seen seen;
            const Reader reader(m_dir.path());
            for (int j = 0; j < 2; ++j) {
                seen.rows[j] = reader.column(
                    QStringLiteral("select Time || ' ' || Data from ParametersData where Name = ? "
                                   "order by Time"),
                    { QStringLiteral("P%1").arg(j + 1) });
                const QAbstractItemModel *models[] = { w.chartView(j)->dataModel(),
                    w.statisticsView(j)->statisticsModel(), w.statisticsView(j)->fModel() };
                for (const QAbstractItemModel *model : models) {
                    for (int r = 0; r < model->rowCount(); ++r) {
                        QStringList cells;
                        for (int c = 0; c < model->columnCount(); ++c)
                            cells << model->data(model->index(r, c)).toString();
                        seen.views[j] << cells.join(QLatin1Char('|'));
                    }
                }
                const RunViews::FAccumulator &f = w.statisticsView(j)->fValues();
                for (int c = 0; c < f.channelCount(); ++c)
                    seen.sums[j] << f.sum(c);
            }
            return seen;
        };
        Seen late;
        {
            ParametersOnLine w;
            start(w, 300);
            for (int k = 0; k < 8; ++k) {
                if (k == 3) {
                    QStringList early = values(k);
                    early[1].clear();
                    early[2].clear();
                    w.handleScan(Origin.addSecs(k), early, bPassed);
                } else {
                    w.handleScan(Origin.addSecs(k), values(k));
                }
                if (k == 5)
                    w.handleFill(Origin.addSecs(3), values(3), QVector<bool>(), bFresh);
            }
            late = look(w);
        }
        RunFixture::clearTables();
        Seen onTime;
        {
            ParametersOnLine w;
            start(w, 300);
            for (int k = 0; k < 8; ++k)
                w.handleScan(Origin.addSecs(k), values(k));
            onTime = look(w);
        }
        for (int j = 0; j < 2; ++j) {
            QCOMPARE(late.rows[j].size(), 8);
            QCOMPARE(late.rows[j], onTime.rows[j]);
            QCOMPARE(late.views[j], onTime.views[j]);
            QCOMPARE(late.sums[j], onTime.sums[j]);
        }
        // The F sums were running: a fill that left them alone would not have matched.
        QVERIFY(onTime.sums[1].first() > 0);
    }

    // The run's ending (the rows the worker wrote from its ending on), its End and the removal of
    // its open mark go in one transaction: refused, none of them is written, the mark stays for
    // the next start, which sets End; the slots a slow unit passed go with the stored rows.
    // How the database meets the run's ending: it takes it; it refuses the closing transaction
    // (the mark's removal) when the worker ends and again when the window goes; or, on the
    // window's connection alone, it refuses every audit row from the user's stop on, the manual
    // end's among them.
    void runClosesInOneTransaction_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::newRow("closes") << int(NoRefusal);
        QTest::newRow("closing refused twice") << int(ClosingRefused);
        QTest::newRow("audit rows refused from the stop on") << int(AuditRefused);
    }
    // A refused ending leaves the run open and is kept with its mark; the program closes with it
    // so, and the next start writes the ending in the run's words, saying it could not be
    // written when the run ended, and calls nothing a crash.
    void runClosesInOneTransaction()
    {
        QFETCH(int, refusal);
        const bool refused = refusal != NoRefusal;
        const QString gap = QStringLiteral("未采集的扫描：设备1_Fluke 2638A，2026-03-01 "
                                           "08:00:03至2026-03-01 08:00:04，共2次");
        const QString manualEnd = QStringLiteral("在线数据验证手动终止");
        const Reader reader(m_dir.path());
        QStringList ending { gap };
        {
            ParametersOnLine w;
            start(w, 300);
            QVERIFY(Tool::isRunOpen(QStringLiteral("P1")));
            scan(w);
            w.noteSlowPassed(0, 4);
            scan(w);
            scan(w);
            QCOMPARE(Tool::OpenRunMark::fromText(
                         reader
                             .column(QStringLiteral("select Data from SystemSet where Name = ?"),
                                 { QStringLiteral("OpenRun:P2") })
                             .value(0))
                         .slowPassed,
                QList<int> { 4 });
            // The worker's ending: its rows wait for the close.
            w.beginEnding();
            w.postWorkerAudit(gap);
            QCoreApplication::processEvents();
            QVERIFY(!audits().contains(gap));
            if (refusal == ClosingRefused)
                QVERIFY(exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON SystemSet "
                                            "BEGIN SELECT RAISE(ABORT, 'injected'); END")));
            if (refusal == AuditRefused) {
                QVERIFY(exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON "
                                            "main.AuditLog BEGIN SELECT RAISE(ABORT, 'injected'); "
                                            "END")));
                // 停止, 保存: without a worker the run ends at once, and says its ending was
                // not written.
                ModalResponder responder;
                QVERIFY(endSaving(w, responder, true));
                ending << manualEnd;
            } else {
                ModalResponder responder;
                if (refused)
                    responder.answer(QStringLiteral("OK"));
                emit w.Caption_signals(2);
                QCOMPARE(responder.pending(), 0);
            }
            QCOMPARE(audits().contains(gap), !refused);
            QCOMPARE(Tool::isRunOpen(QStringLiteral("P1")), refused);
            const QString end = Origin.addSecs(refused ? 0 : 2).toString(TimeFormat);
            QCOMPARE(reader.column(QStringLiteral("select End from Parameters order by Name")),
                (QStringList { end, end }));
            if (refused) {
                const Tool::OpenRunMark mark = Tool::openRunMark(QStringLiteral("P2"));
                QVERIFY(mark.ended());
                QCOMPARE(mark.ending, ending);
                QCOMPARE(mark.user, QStringLiteral("Admin"));
                QCOMPARE(mark.slowPassed, QList<int> { 4 });
            }
        }
        // Closed once, the window's end writes nothing more; refused, the window's end tried
        // again and was refused again.
        QCOMPARE(audits().count(gap), refused ? 0 : 1);
        QCOMPARE(Tool::isRunOpen(QStringLiteral("P1")), refused);
        if (!refused)
            return;
        const Tool::OpenRunMark mark = Tool::openRunMark(QStringLiteral("P1"));
        QCOMPARE(mark.ending, ending);
        QVERIFY(exec(refusal == ClosingRefused ? QStringLiteral("DROP TRIGGER keep")
                                               : QStringLiteral("DROP TRIGGER temp.refuse")));
        int moved = -1;
        QVERIFY(Tool::mendParametersEndTimes(&moved));
        QCOMPARE(moved, 2);
        QStringList told;
        for (const QString &row : ending)
            told << QStringLiteral("采集结束时未能写入（%1）：").arg(mark.endedAt) + row;
        const QStringList after = audits();
        QCOMPARE(after.filter(QStringLiteral("采集结束时未能写入")), told);
        QVERIFY2(after.filter(QStringLiteral("程序异常退出")).isEmpty(), qPrintable(after.join('|')));
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P1")));
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P2")));
    }

    // The user's stop meets a database that refuses it, and the worker, seeing the stop, ends
    // and writes its gap row while the stop's row is still being refused. The stop's row still
    // leads the rows written because of it: in the ending kept with the mark, and in the audit
    // trail once the window writes the ending.
    void stopRowLeadsTheEndingItCauses()
    {
        const QString gap = QStringLiteral("通讯异常后终止采集：设备1_Fluke 2638A，未采集"
                                           "2026-03-01 08:00:03至2026-03-01 08:00:04，共2次");
        const QString manualEnd = QStringLiteral("在线数据验证手动终止");
        struct Worker
        {
            ParametersOnLine *window;
            QString row;
            bool ended = false;
        };
        {
            ParametersOnLine w;
            start(w, 300);
            scan(w);
            scan(w);
            Worker worker { &w, gap };
            auto *db = static_cast<sqlite3 *>(
                QSqlDatabase::database().driver()->handle().value<void *>());
            QVERIFY(db);
            // Runs inside the window's refused write of the stop's row: the worker ends then.
            const auto workerEnds = [](sqlite3_context *context, int, sqlite3_value **) {
                auto *worker = static_cast<Worker *>(sqlite3_user_data(context));
                if (!worker->ended) {
                    worker->ended = true;
                    worker->window->beginEnding();
                    worker->window->postWorkerAudit(worker->row);
                }
                sqlite3_result_null(context);
            };
            QCOMPARE(sqlite3_create_function(
                         db, "worker_ends", 0, SQLITE_UTF8, &worker, workerEnds, nullptr, nullptr),
                SQLITE_OK);
            QVERIFY(exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON "
                                        "main.AuditLog BEGIN SELECT worker_ends(); "
                                        "SELECT RAISE(ABORT, 'injected'); END")));
            ModalResponder responder;
            QVERIFY(endSaving(w, responder, true));
            QVERIFY(worker.ended);
            QCOMPARE(
                Tool::openRunMark(QStringLiteral("P2")).ending, (QStringList { manualEnd, gap }));
            QVERIFY(exec(QStringLiteral("DROP TRIGGER temp.refuse")));
        }
        // The window's end wrote the ending, in that order.
        const QStringList after
            = Reader(m_dir.path())
                  .column(QStringLiteral("select Details from AuditLog order by rowid"));
        const int manualAt = after.indexOf(
            QRegularExpression(QStringLiteral(".*") + QRegularExpression::escape(manualEnd)));
        const int gapAt = after.indexOf(
            QRegularExpression(QStringLiteral(".*") + QRegularExpression::escape(gap)));
        QVERIFY2(manualAt >= 0 && gapAt > manualAt, qPrintable(after.join('|')));
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P1")));
    }

    // The user stops a run ("保存") while the database cannot take its ending: every write of the
    // window's connection refused (the open mark's update among them), or a real full working
    // disk, filled by another program after the run began.
    void endingRefusedAtTheStop_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("every write of the window refused") << false;
        QTest::newRow("a full working disk") << true;
    }
    // On the full disk the run's reserve gives the ending its room: it is written at once and
    // nothing needs saying. With every write refused the window says at the stop what is not
    // stored and why, its reserve keeps the ending for a start, and the window writes the ending
    // itself once the database takes writes again, while it is open. Either way the reserve goes
    // with the run's close.
    void endingRefusedAtTheStop()
    {
        QFETCH(bool, fullDisk);
        std::unique_ptr<SmallDisk> disk;
        QString folder = m_dir.path();
        if (fullDisk) {
            TestDatabase::closeDefault();
            disk.reset(new SmallDisk(4096));
            SKIP_UNLESS_MOUNTED(*disk);
            QVERIFY(TestDatabase::openDefault(disk->path()));
            folder = disk->path();
        }
        const QString manualEnd = QStringLiteral("在线数据验证手动终止");
        {
            ParametersOnLine w;
            start(w, 100);
            scan(w);
            scan(w);
            QVERIFY(w.reserve().isMade());
            const QString reserve = w.reserve().path();
            QCOMPARE(QFileInfo(reserve).dir(), QDir(folder));
            const QString filler = QDir(folder).filePath(QStringLiteral("filler"));
            if (fullDisk) {
                QFile file(filler);
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
                const QByteArray block(4096, 'x');
                while (file.write(block) == block.size()) { }
            } else {
                QVERIFY(exec(QStringLiteral("PRAGMA query_only = 1")));
            }
            ModalResponder responder;
            // Without a worker the run ends at once.
            QVERIFY(endSaving(w, responder, !fullDisk));
            if (fullDisk) {
                QCOMPARE(responder.seen().size(), 1);
                QVERIFY(w.runClosed());
                QVERIFY(QFile::remove(filler));
            } else {
                QCOMPARE(responder.seen().last().text,
                    QStringLiteral(
                        "采集结束记录未能写入数据库（数据库拒绝写入）：在线数据验证手动终止。\n"
                        "这些记录已另存于工作目录，下次启动时写入数据库；窗口打开期间每1秒重试"
                        "一次。"));
                QCOMPARE(statusLine(w)->text(),
                    QStringLiteral("采集结束记录未能写入数据库（数据库拒绝写入）"));
                QVERIFY(!w.runClosed());
                QVERIFY(!audits().contains(manualEnd));
                RunReserve::Left kept;
                for (const RunReserve::Left &left : RunReserve::leftIn(folder)) {
                    if (left.path == reserve)
                        kept = left;
                }
                QCOMPARE(kept.projects, (QStringList { "P1", "P2" }));
                QCOMPARE(kept.mark.ending, QStringList { manualEnd });
                QCOMPARE(kept.mark.user, QStringLiteral("Admin"));
                QVERIFY(exec(QStringLiteral("PRAGMA query_only = 0")));
                QTRY_VERIFY_WITH_TIMEOUT(w.runClosed(), 10000);
                QCOMPARE(statusLine(w)->text(), QStringLiteral("采集结束记录已写入数据库"));
            }
            QCOMPARE(audits().count(manualEnd), 1);
            QVERIFY(!Tool::isRunOpen(QStringLiteral("P1")));
            QVERIFY(!Tool::isRunOpen(QStringLiteral("P2")));
            QVERIFY(!QFile::exists(reserve));
        }
        // The window's end has nothing more to write.
        QCOMPARE(audits().count(manualEnd), 1);
        TestDatabase::closeDefault();
    }

    // The program's exit (the main window's close, the idle lock's 退出) ends a run still
    // recording with its own row. A run whose ending the database refused (the user's stop, or
    // the planned end its worker reached) is ended already: the exit writes that ending where the
    // database takes it again, or keeps it for the next start, and adds no ending of its own.
    void exitAfterARefusedEnding_data()
    {
        QTest::addColumn<QString>("ending"); // "stop", "planned" or "" (still recording)
        QTest::addColumn<bool>("writableAtTheExit");
        QTest::newRow("stopped, refused to the end") << "stop" << false;
        QTest::newRow("stopped, written at the exit") << "stop" << true;
        QTest::newRow("planned end, refused to the end") << "planned" << false;
        QTest::newRow("planned end, written at the exit") << "planned" << true;
        QTest::newRow("recording, refused to the end") << "" << false;
        QTest::newRow("recording, written at the exit") << "" << true;
    }
    void exitAfterARefusedEnding()
    {
        QFETCH(QString, ending);
        QFETCH(bool, writableAtTheExit);
        const QString exitRow = QStringLiteral("退出软件，在线数据验证终止");
        QStringList rows;
        if (ending == QLatin1String("stop"))
            rows << QStringLiteral("在线数据验证手动终止");
        else if (ending == QLatin1String("planned"))
            rows << QStringLiteral("采集结束");
        else
            rows << exitRow;
        {
            ParametersOnLine w;
            start(w, 100);
            scan(w);
            scan(w);
            QVERIFY(w.reserve().isMade());
            const QString reserve = w.reserve().path();
            // Every write of the window's connection refused, its open mark's update among them.
            QVERIFY(exec(QStringLiteral("PRAGMA query_only = 1")));
            if (ending == QLatin1String("stop")) {
                ModalResponder responder;
                QVERIFY(endSaving(w, responder, true));
            } else if (ending == QLatin1String("planned")) {
                w.beginEnding();
                w.postWorkerAudit(rows.first());
                ModalResponder responder;
                responder.answer(QStringLiteral("OK"));
                emit w.Caption_signals(2);
                QCOMPARE(responder.pending(), 0);
            }
            if (!ending.isEmpty()) {
                QVERIFY(!w.runClosed());
                QVERIFY(w.endingKept());
            }
            if (writableAtTheExit)
                QVERIFY(exec(QStringLiteral("PRAGMA query_only = 0")));
            w.endForExit();
            QCOMPARE(w.runClosed(), writableAtTheExit);
            if (!writableAtTheExit) {
                // What the reserve keeps for the next start: the ending as it was, no more.
                QCOMPARE(RunReserve::leftIn(m_dir.path()).size(), 1);
                QCOMPARE(RunReserve::leftIn(m_dir.path()).first().path, reserve);
                QCOMPARE(RunReserve::leftIn(m_dir.path()).first().mark.ending, rows);
            }
        }
        if (!writableAtTheExit) {
            QVERIFY(exec(QStringLiteral("PRAGMA query_only = 0")));
            QStringList after;
            nextStart(after);
        }
        const QStringList after = audits();
        for (const QString &row : qAsConst(rows))
            QVERIFY2(after.filter(row).size() == 1, qPrintable(after.join('|')));
        QCOMPARE(after.filter(exitRow).size(), ending.isEmpty() ? 1 : 0);
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P1")));
        QVERIFY(RunReserve::leftIn(m_dir.path()).isEmpty());
    }

    // The ending refused on a full disk for a reason besides room (every write refused): the
    // reserve keeps it and gives its room back, and another program takes that room. A row of the
    // ending that comes after (a row of the worker's ending late) makes it longer than the reserve
    // holds: the reserve keeps what it kept, and the longer ending goes to the user's own folder,
    // which the next start writes whole; where that folder takes nothing either, the ending is
    // kept nowhere and the exit asks before it is lost.
    void longerEndingAfterTheRoomWentBack_data() { userFolderRows(); }
    void longerEndingAfterTheRoomWentBack()
    {
        QFETCH(bool, userFolderWritable);
        DiskWithDatabase disk(2048);
        SKIP_UNLESS_MOUNTED(disk);
        // Nowhere to keep it: a file stands where the user's folders would be made.
        if (!userFolderWritable) {
            QFile blocker(QDir(disk.home()).filePath(QStringLiteral(".local")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        QVERIFY(disk.open(disk.home()));
        const QString manualEnd = QStringLiteral("在线数据验证手动终止");
        const QString late = QStringLiteral("采集结束后的记录");
        {
            ParametersOnLine w;
            start(w, 100);
            scan(w);
            QVERIFY(w.reserve().isMade());
            const qint64 size = w.reserve().size();
            QVERIFY(exec(QStringLiteral("PRAGMA query_only = 1")));
            QVERIFY(leaveRoom(disk.path(), 0, QStringLiteral("filler")));
            ModalResponder responder;
            QVERIFY(endSaving(w, responder, true));
            QVERIFY(!w.runClosed());
            QVERIFY(w.endingKept());
            QVERIFY(w.keptElsewhere().isEmpty());
            QVERIFY2(w.reserve().size() < size, qPrintable(QString::number(w.reserve().size())));
            QCOMPARE(
                RunReserve::leftIn(disk.path()).value(0).mark.ending, QStringList { manualEnd });
            QVERIFY(leaveRoom(disk.path(), 0, QStringLiteral("filler2")));

            w.beginEnding();
            w.postWorkerAudit(late);
            const QStringList ending { manualEnd, late };
            // The window's next try.
            QTRY_VERIFY_WITH_TIMEOUT(
                userFolderWritable ? !w.keptElsewhere().isEmpty() : w.endingUnkept(), 10000);
            QCOMPARE(
                RunReserve::leftIn(disk.path()).value(0).mark.ending, QStringList { manualEnd });
            if (userFolderWritable) {
                QVERIFY(w.endingKept());
                QCOMPARE(RunReserve::keptElsewhere(
                             QDir(disk.path()).filePath(QStringLiteral("RM-740KD.db3")))
                             .value(0)
                             .mark.ending,
                    ending);
                QCOMPARE(w.exitQuestion(), QString());
                ModalResponder closing;
                w.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
                QVERIFY(closing.seen().isEmpty());
                QCOMPARE(w.result(), int(QDialog::Accepted));
            } else {
                QVERIFY(!w.endingKept());
                QVERIFY2(w.exitQuestion().contains(late)
                        && w.exitQuestion().contains(QStringLiteral("这些记录将丢失")),
                    qPrintable(w.exitQuestion()));
                ModalResponder closing;
                closing.answer(QStringLiteral("关闭"));
                w.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
                QCOMPARE(closing.pending(), 0);
                QCOMPARE(w.result(), int(QDialog::Accepted));
            }
        }
        if (!userFolderWritable)
            return;
        QVERIFY(QFile::remove(QDir(disk.path()).filePath(QStringLiteral("filler"))));
        QVERIFY(QFile::remove(QDir(disk.path()).filePath(QStringLiteral("filler2"))));
        QVERIFY(exec(QStringLiteral("PRAGMA query_only = 0")));
        QStringList after;
        nextStart(after);
        QCOMPARE(after.filter(QStringLiteral("采集结束时未能写入")).size(), 2);
        QCOMPARE(after.filter(manualEnd).size(), 1);
        QCOMPARE(after.filter(late).size(), 1);
        QVERIFY(
            RunReserve::keptElsewhere(QDir(disk.path()).filePath(QStringLiteral("RM-740KD.db3")))
                .isEmpty());
        QVERIFY(RunReserve::leftIn(disk.path()).isEmpty());
    }

    // The ending refused on a full disk, kept in the user's own folder (no reserve: the run
    // opened with too little room); room comes back while the window is open: its next try writes
    // the ending, and the kept file goes with it.
    void keptFileGoesOnceTheWindowWritesTheEnding()
    {
        DiskWithDatabase disk(2048);
        SKIP_UNLESS_MOUNTED(disk);
        QVERIFY(disk.open(disk.home()));
        const QString manualEnd = QStringLiteral("在线数据验证手动终止");
        {
            ParametersOnLine w;
            openShortOfRoom(w, disk.path());
            if (QTest::currentTestFailed())
                return;
            scan(w);
            QVERIFY(leaveRoom(disk.path(), 0, QStringLiteral("filler")));
            ModalResponder responder;
            QVERIFY(endSaving(w, responder, true));
            const QString kept = w.keptElsewhere();
            QVERIFY(!kept.isEmpty());
            QVERIFY(QFile::exists(kept));
            QVERIFY(QFile::remove(QDir(disk.path()).filePath(QStringLiteral("filler"))));
            QTRY_VERIFY_WITH_TIMEOUT(w.runClosed(), 10000);
            QVERIFY(!QFile::exists(kept));
            QVERIFY(w.keptElsewhere().isEmpty());
            QCOMPARE(audits().count(manualEnd), 1);
        }
        QStringList after;
        nextStart(after);
        QCOMPARE(after.count(manualEnd), 1);
        QVERIFY(after.filter(QStringLiteral("采集结束时未能写入")).isEmpty());
    }

    // The user's own folder on the same full disk (no reserve: the run opened short of room): the
    // ending is kept nowhere, and nothing says it is. The stop's box says it is not kept, the
    // exit's question that it will be lost, no empty file is left to be read as a kept ending,
    // and the next start says that the run's ending is lost.
    void endingKeptNowhereIsNeverCalledKept()
    {
        DiskWithDatabase disk(2048);
        SKIP_UNLESS_MOUNTED(disk);
        const QString home = QDir(disk.path()).filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        QVERIFY(disk.open(home));
        {
            ParametersOnLine w;
            openShortOfRoom(w, disk.path());
            if (QTest::currentTestFailed())
                return;
            scan(w);
            QVERIFY(leaveRoom(disk.path(), 0, QStringLiteral("filler")));
            ModalResponder responder;
            QVERIFY(endSaving(w, responder, true));
            const QString said = responder.seen().last().text;
            QVERIFY2(said.contains(QStringLiteral("这些记录未能另存")), qPrintable(said));
            QVERIFY2(!said.contains(QStringLiteral("已另存")), qPrintable(said));
            QVERIFY(!w.endingKept());
            QVERIFY(w.keptElsewhere().isEmpty());
            QVERIFY2(w.exitQuestion().contains(QStringLiteral("这些记录将丢失")),
                qPrintable(w.exitQuestion()));
            QDirIterator files(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            QVERIFY2(!files.hasNext(), qPrintable(files.hasNext() ? files.next() : QString()));
            ModalResponder closing;
            closing.answer(QStringLiteral("关闭"));
            w.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
            QCOMPARE(closing.pending(), 0);
        }
        QVERIFY(QFile::remove(QDir(disk.path()).filePath(QStringLiteral("filler"))));
        QStringList after;
        nextStart(after);
        QVERIFY2(after.filter(QStringLiteral("无法读取")).isEmpty(), qPrintable(after.join('|')));
        const QStringList lost = after.filter(QStringLiteral("采集结束记录丢失"));
        QVERIFY2(lost.size() == 1
                && lost.first().startsWith(QStringLiteral("采集未正常结束，采集结束记录丢失：P1,P2，")),
            qPrintable(after.join('|')));
    }

    // The warning that the run opened without room for its ending never comes over the idle
    // lock: it waits for the password, as every box of a run does.
    void noRoomWarningWaitsForThePassword()
    {
        DiskWithDatabase disk(2048);
        SKIP_UNLESS_MOUNTED(disk);
        QVERIFY(disk.open(disk.home()));
        m_context.CurrentUser.Password = PasswordHash::hash(QStringLiteral("right1"));
        ParametersOnLine w;
        w.FillRun(&m_context);
        w.setStoreRetryMs(100);
        w.show();
        LoginUser lock;
        lock.SetData(&m_context, LoginUser::Lock);
        lock.show();
        QVERIFY(LoginUser::lockShown());
        QVERIFY(leaveRoom(disk.path(), 24, QStringLiteral("ballast")));
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        QVERIFY(w.SaveParameters(w.projectRows()));
        QVERIFY(!w.reserveWarning().isEmpty());
        QTest::qWait(300);
        QCOMPARE(responder.pending(), 1);
        lock.findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))
            ->setText(QStringLiteral("right1"));
        lock.findChild<QPushButton *>(QStringLiteral("btn_Login"))->click();
        QVERIFY(!LoginUser::lockShown());
        QTRY_COMPARE_WITH_TIMEOUT(responder.pending(), 0, 10000);
        QCOMPARE(responder.seen().first().text, w.reserveWarning());
    }

    // A run opened on a disk with little room, filled by another program during the run, stopped
    // ("保存"), then a start with room. With 500 KB free the reserve takes half and the ending is
    // written at once; with less than the ending needs the window says so when the run opens,
    // and at the stop keeps the ending in the user's own folder. Either way the next start
    // calls nothing a crash and the manual end is written once.
    void endingOnANearlyFullDisk_data()
    {
        QTest::addColumn<int>("freeKb");
        QTest::addColumn<bool>("roomForTheEnding");
        QTest::newRow("opened with 500 KB free") << 500 << true;
        // Half of it is less than the ending needs: the reserve is the need itself, no more.
        QTest::newRow("opened with 60 KB free") << 60 << true;
        // The ending of this run needs some 40 KB (two small project rows in 1 KB pages).
        QTest::newRow("opened with less room than the ending needs") << 24 << false;
    }
    void endingOnANearlyFullDisk()
    {
        QFETCH(int, freeKb);
        QFETCH(bool, roomForTheEnding);
        DiskWithDatabase disk(2048);
        SKIP_UNLESS_MOUNTED(disk);
        QVERIFY(disk.open(disk.home()));
        const QString manualEnd = QStringLiteral("在线数据验证手动终止");
        const QString ballast = QStringLiteral("ballast");
        QString kept;
        {
            ParametersOnLine w;
            w.FillRun(&m_context);
            w.setStoreRetryMs(100);
            QVERIFY(leaveRoom(disk.path(), freeKb, ballast));
            ModalResponder opened;
            if (!roomForTheEnding)
                opened.answer(QStringLiteral("OK"));
            QVERIFY(w.SaveParameters(w.projectRows()));
            QCOMPARE(w.reserve().isMade(), roomForTheEnding);
            if (roomForTheEnding) {
                // Half the room, or the ending's need where that is more.
                QVERIFY2(freeKb >= 400 ? w.reserve().size() >= 200 * 1024
                                       : w.reserve().size() > freeKb / 2 * 1024,
                    qPrintable(QString::number(w.reserve().size())));
                QVERIFY(w.reserveWarning().isEmpty());
                QTest::qWait(50);
                QVERIFY(opened.seen().isEmpty());
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(opened.pending(), 0, 10000);
                QCOMPARE(opened.seen().size(), 1);
                const QString text = opened.seen().first().text;
                QCOMPARE(text, w.reserveWarning());
                QVERIFY2(text.startsWith(QStringLiteral("工作目录的可用空间不足以保存本次采集的结束"
                                                        "记录（可用"))
                        && text.contains(QStringLiteral("释放存储空间")),
                    qPrintable(text));
            }
            scan(w);
            scan(w);
            QVERIFY(leaveRoom(disk.path(), 0, QStringLiteral("filler")));
            ModalResponder responder;
            QVERIFY(endSaving(w, responder, !roomForTheEnding));
            QCOMPARE(w.runClosed(), roomForTheEnding);
            if (!roomForTheEnding) {
                kept = w.keptElsewhere();
                QVERIFY(!kept.isEmpty());
                QVERIFY(QFile::exists(kept));
                QVERIFY(!kept.startsWith(disk.path()));
                const QString text = responder.seen().last().text;
                QVERIFY2(text.startsWith(QStringLiteral(
                             "采集结束记录未能写入数据库（存储空间已满）：在线数据验证手动终止。"))
                        && text.contains(QFileInfo(kept).absolutePath()),
                    qPrintable(text));
                // Kept: 结束 closes without a question.
                ModalResponder closing;
                w.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
                QVERIFY(closing.seen().isEmpty());
                QCOMPARE(w.result(), int(QDialog::Accepted));
            }
        }
        // The next start, with room.
        QVERIFY(QFile::remove(QDir(disk.path()).filePath(QStringLiteral("filler"))));
        QStringList after;
        nextStart(after);
        QCOMPARE(after.filter(manualEnd).size(), 1);
        QCOMPARE(after.contains(manualEnd), roomForTheEnding);
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P1")));
        QVERIFY(!Tool::isRunOpen(QStringLiteral("P2")));
        if (!kept.isEmpty())
            QVERIFY(!QFile::exists(kept));
        QVERIFY(RunReserve::leftIn(disk.path()).isEmpty());
        TestDatabase::closeDefault();
    }

    // Runs opened with a little more room than their ending needs, the rest of the disk taken by
    // another program: either the window says at the opening that the ending has no room (the
    // words of any run opened short of room), or the run's first scans are stored beside the
    // reserve. Never a run that stores nothing without a word.
    void nearlyFullDiskStoresScansOrWarns_data()
    {
        QTest::addColumn<int>("freeKb");
        QTest::addColumn<int>("warned"); // 1: said, 0: not said, -1: either, as the need falls
        QTest::newRow("24 KB") << 24 << 1;
        for (int kb : { 36, 40, 44, 46, 48, 52, 56, 60, 64, 72 })
            QTest::newRow(qPrintable(QStringLiteral("%1 KB").arg(kb))) << kb << -1;
        QTest::newRow("120 KB") << 120 << 0;
        QTest::newRow("500 KB") << 500 << 0;
    }
    void nearlyFullDiskStoresScansOrWarns()
    {
        QFETCH(int, freeKb);
        QFETCH(int, warned);
        DiskWithDatabase disk(2048);
        SKIP_UNLESS_MOUNTED(disk);
        QVERIFY(disk.open(disk.home()));
        ParametersOnLine w;
        w.FillRun(&m_context);
        w.setStoreRetryMs(100);
        QVERIFY(leaveRoom(disk.path(), freeKb, QStringLiteral("ballast")));
        ModalResponder opened;
        opened.answer(QStringLiteral("OK"));
        QVERIFY(w.SaveParameters(w.projectRows()));
        // The warning is queued behind the opening: it has come once the queue has run.
        QCoreApplication::processEvents();
        const bool said = opened.pending() == 0;
        if (warned >= 0)
            QCOMPARE(said, warned == 1);
        QCOMPARE(said, !w.reserveWarning().isEmpty());
        QCOMPARE(said, !w.reserve().isMade());
        if (said) {
            QCOMPARE(opened.seen().first().text, w.reserveWarning());
            QVERIFY2(w.reserveWarning().startsWith(
                         QStringLiteral("工作目录的可用空间不足以保存本次采集的结束记录（可用")),
                qPrintable(w.reserveWarning()));
            return;
        }
        storesThreeScans(w, disk.path(), { QStringLiteral("P1") });
    }

    void freeingWhatTheWarningNamesSuffices_data()
    {
        QTest::addColumn<int>("projects");
        QTest::newRow("one project") << 1;
        QTest::newRow("three projects") << 3;
    }
    // A run opened short of room names the room it asked for: its ending's need and its first
    // scans' room, of every project it has. A user who frees that much opens the next run of
    // those projects without a warning, with its reserve, and its first scans of every project
    // are stored beside it.
    void freeingWhatTheWarningNamesSuffices()
    {
        QFETCH(int, projects);
        m_context = RunFixture::onlineStoreContext(projects, 3);
        DiskWithDatabase disk(2048);
        SKIP_UNLESS_MOUNTED(disk);
        QVERIFY(disk.open(disk.home()));
        QString needed;
        {
            ParametersOnLine w;
            openShortOfRoom(w, disk.path());
            const QString text = w.reserveWarning();
            const QRegularExpressionMatch figures
                = QRegularExpression(QStringLiteral("（可用(\\d+)千字节，需要(\\d+)千字节）"))
                      .match(text);
            QVERIFY2(figures.hasMatch(), qPrintable(text));
            needed = figures.captured(2);
            QVERIFY2(figures.captured(1).toInt() < needed.toInt(), qPrintable(text));
        }
        for (int p = 0; p < projects; ++p)
            m_context.Projects[p].Name = QStringLiteral("Q%1").arg(p + 1);
        // The ballast gives back what the warning named, and no more (the disk's blocks are
        // 4 KB: the room left is at least the figure).
        QVERIFY(QFile::remove(QDir(disk.path()).filePath(QStringLiteral("ballast"))));
        QVERIFY(leaveRoom(disk.path(), needed.toInt() + 4, QStringLiteral("ballast")));
        QVERIFY(FolderCheck::freeBytes(disk.path()) >= needed.toLongLong() * 1024);
        QVERIFY(FolderCheck::freeBytes(disk.path()) < (needed.toLongLong() + 8) * 1024);
        ParametersOnLine w;
        w.FillRun(&m_context);
        w.setStoreRetryMs(100);
        QVERIFY(w.SaveParameters(w.projectRows()));
        QVERIFY2(w.reserveWarning().isEmpty(), qPrintable(w.reserveWarning()));
        QVERIFY(w.reserve().isMade());
        // Beside the reserve, the room the first scans of every project may take.
        QSqlQuery pageSize;
        QVERIFY(pageSize.exec(QStringLiteral("PRAGMA page_size")) && pageSize.next());
        // A commit of the first scans writes, per project, its data page, index page and their
        // parent, with the file's first page, the journal's header and the index's parent: each
        // page twice (the journal's copy).
        const qint64 firstScans = 2 * (3 + 3 * projects) * pageSize.value(0).toLongLong();
        QVERIFY2(FolderCheck::freeBytes(disk.path()) >= firstScans,
            qPrintable(QString::number(FolderCheck::freeBytes(disk.path()))));
        QStringList names;
        for (int p = 1; p <= projects; ++p)
            names << QStringLiteral("Q%1").arg(p);
        storesThreeScans(w, disk.path(), names);
    }

    // Two runs in a row on a disk the first leaves nearly full (the filler stays): the second
    // still gets a reserve sized to what is left, without a warning, and both endings are
    // written when the disk fills.
    void twoRunsOnANearlyFullDisk()
    {
        DiskWithDatabase disk(2048);
        SKIP_UNLESS_MOUNTED(disk);
        QVERIFY(disk.open());
        const QString manualEnd = QStringLiteral("在线数据验证手动终止");
        QVERIFY(leaveRoom(disk.path(), 600, QStringLiteral("ballast")));
        for (int run = 0; run < 2; ++run) {
            if (run == 1) {
                for (int p = 0; p < m_context.Projects.size(); ++p)
                    m_context.Projects[p].Name = QStringLiteral("Q%1").arg(p + 1);
            }
            ParametersOnLine w;
            w.FillRun(&m_context);
            w.setStoreRetryMs(100);
            QVERIFY(w.SaveParameters(w.projectRows()));
            QVERIFY2(w.reserve().isMade(), qPrintable(QString::number(run)));
            QVERIFY(w.reserveWarning().isEmpty());
            scan(w);
            QVERIFY(leaveRoom(disk.path(), 0, QStringLiteral("filler%1").arg(run)));
            ModalResponder responder;
            QVERIFY(endSaving(w, responder, false));
            QCOMPARE(responder.seen().size(), 1);
            QVERIFY(w.runClosed());
        }
        QStringList after;
        nextStart(after);
        QCOMPARE(after.count(manualEnd), 2);
        TestDatabase::closeDefault();
    }

    // A run opened without its reserve (too little room), whose working folder then takes no
    // new file until the window closes (read-only). The ending goes to the user's own folder and
    // the next start writes it; where that folder takes nothing either, the box advises by the
    // reason (no word of freeing room) and 结束 asks before the window closes and the ending
    // is lost.
    void notWritableUntilTheWindowCloses_data() { userFolderRows(); }
    void notWritableUntilTheWindowCloses()
    {
        QFETCH(bool, userFolderWritable);
        DiskWithDatabase disk(2048);
        SKIP_UNLESS_MOUNTED(disk);
        // Nowhere to keep it: the user's folders lie on the read-only disk too.
        QVERIFY(disk.open(userFolderWritable ? disk.home() : disk.path()));
        const QString manualEnd = QStringLiteral("在线数据验证手动终止");
        std::unique_ptr<ReadOnlyFolder> readOnly;
        {
            ParametersOnLine w;
            openShortOfRoom(w, disk.path());
            if (QTest::currentTestFailed())
                return;
            scan(w);
            readOnly = std::make_unique<ReadOnlyFolder>(disk.path());
            if (!readOnly->made())
                QSKIP("the folder cannot be mounted read-only here");
            ModalResponder responder;
            QVERIFY(endSaving(w, responder, true));
            QVERIFY(!w.runClosed());
            const QString text = responder.seen().last().text;
            QVERIFY2(text.startsWith(QStringLiteral(
                         "采集结束记录未能写入数据库（存储位置只读）：在线数据验证手动终止。")),
                qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("释放存储空间")), qPrintable(text));
            QCOMPARE(w.endingKept(), userFolderWritable);
            // The program's exit (the idle lock's 退出 among them) asks too while the ending
            // would be lost, and says what becomes of the run.
            QCOMPARE(w.endingUnkept(), !userFolderWritable);
            if (userFolderWritable)
                QCOMPARE(w.exitQuestion(), QString());
            else
                QVERIFY2(w.exitQuestion().contains(QStringLiteral(
                             "这些记录将丢失，本次采集的终止时间为最后保存的扫描时间。确认退出程序？")),
                    qPrintable(w.exitQuestion()));
            QPushButton *ok = w.findChild<QPushButton *>(QStringLiteral("pushButton_OK"));
            if (userFolderWritable) {
                QVERIFY(QFile::exists(w.keptElsewhere()));
                ModalResponder closing;
                ok->click();
                QVERIFY(closing.seen().isEmpty());
                QCOMPARE(w.result(), int(QDialog::Accepted));
            } else {
                QVERIFY2(text.contains(QStringLiteral("请在关闭窗口前使存储位置恢复为可写入")),
                    qPrintable(text));
                // Asked first: Enter, 取消 keep the window (and its tries) open; 关闭 closes it.
                ModalResponder closing;
                closing.answer(
                    QString(), [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
                ok->click();
                QCOMPARE(closing.pending(), 0);
                QCOMPARE(w.result(), int(QDialog::Rejected));
                closing.clearSeen();
                closing.answer(QStringLiteral("取消"));
                ok->click();
                QCOMPARE(closing.pending(), 0);
                QVERIFY2(closing.seen().first().text.contains(
                             QStringLiteral("这些记录将丢失，本次采集的终止时间为最后保存的"
                                            "扫描时间。是否仍要关闭窗口？")),
                    qPrintable(closing.seen().first().text));
                QCOMPARE(w.result(), int(QDialog::Rejected));
                closing.answer(QStringLiteral("关闭"));
                ok->click();
                QCOMPARE(closing.pending(), 0);
                QCOMPARE(w.result(), int(QDialog::Accepted));
            }
        }
        // The next start, the folder writable again.
        readOnly->lift();
        QStringList after;
        nextStart(after);
        QCOMPARE(
            after.filter(QStringLiteral("采集结束时未能写入")).size(), userFolderWritable ? 1 : 0);
        // As the question said: the lost ending's run ends with its last stored scan, and no
        // crash is told.
        QVERIFY2(after.filter(QStringLiteral("异常退出")).isEmpty(), qPrintable(after.join(" | ")));
        QList<Tool::Struct_Parameters> rows;
        QVERIFY(Tool::queryParametersWhere(rows, QStringLiteral("Name = ?"), { "P1" }));
        QCOMPARE(rows.first().End, Origin.addSecs(m_next - 1).toString(TimeFormat));
        QVERIFY(
            RunReserve::keptElsewhere(QDir(disk.path()).filePath(QStringLiteral("RM-740KD.db3")))
                .isEmpty());
        TestDatabase::closeDefault();
    }

    // Refused for a locked database, the ending goes into the reserve's bytes but the reserve
    // keeps its room (the disk is not full: giving it back would leave a disk that fills later
    // without it); the ending is written once the lock goes. Refused on a full disk, the room
    // goes to the database.
    // A disk left with a few kilobytes takes the trial write of the folder check but not the
    // ending's pages: that refusal is for room too.
    void reserveGivenBackOnlyForRoom_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<int>("leftKb");
        QTest::newRow("locked database") << false << 0;
        QTest::newRow("full disk") << true << 0;
        QTest::newRow("a few KB left on the disk") << true << 4;
    }
    void reserveGivenBackOnlyForRoom()
    {
        QFETCH(bool, fullDisk);
        QFETCH(int, leftKb);
        DiskWithDatabase disk(4096);
        SKIP_UNLESS_MOUNTED(disk);
        QVERIFY(disk.open());
        {
            ParametersOnLine w;
            start(w, 100);
            scan(w);
            QVERIFY(w.reserve().isMade());
            const qint64 size = w.reserve().size();
            const QString reserve = w.reserve().path();
            if (fullDisk) {
                QVERIFY(leaveRoom(disk.path(), leftKb, QStringLiteral("filler")));
                QCOMPARE(FolderCheck::freeBytes(disk.path()), qint64(leftKb) * 1024);
                if (leftKb > 0)
                    QCOMPARE(FolderCheck::writeError(disk.path()), 0);
            } else {
                QVERIFY(openOther(disk.path()));
                QVERIFY(exec(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("other")));
                QVERIFY(exec(QStringLiteral("insert into AuditLog values ('2026-03-01 07:00:00', "
                                            "'other', 'x', 'held')"),
                    QStringLiteral("other")));
            }
            // The box of a refused ending is answered whether it comes or not: on a full disk
            // it must not come.
            ModalResponder responder;
            endSaving(w, responder, true);
            QCOMPARE(responder.pending(), fullDisk ? 1 : 0);
            QCOMPARE(w.runClosed(), fullDisk);
            if (!fullDisk) {
                // Kept in the reserve: nothing for the user to do before closing.
                QVERIFY2(!responder.seen().last().text.contains(QStringLiteral("请在关闭窗口前")),
                    qPrintable(responder.seen().last().text));
                QCOMPARE(w.reserve().size(), size);
                QCOMPARE(QFileInfo(reserve).size(), size);
                QCOMPARE(RunReserve::leftIn(disk.path()).value(0).mark.ending,
                    QStringList { QStringLiteral("在线数据验证手动终止") });
                QVERIFY(exec(QStringLiteral("ROLLBACK"), QStringLiteral("other")));
                QSqlDatabase::database(QStringLiteral("other")).close();
                QSqlDatabase::removeDatabase(QStringLiteral("other"));
                QTRY_VERIFY_WITH_TIMEOUT(w.runClosed(), 20000);
            }
            QVERIFY(!QFile::exists(reserve));
        }
        QCOMPARE(audits().count(QStringLiteral("在线数据验证手动终止")), 1);
        TestDatabase::closeDefault();
    }

    // An outage that a late reading's fill begins (its slot's scan was stored before) names as
    // its first scan the first scan refused after it, on the status line and in the audit row of
    // its drain; with only the fill waiting, it names no scan.
    void outageThatBeginsWithAFill_data()
    {
        QTest::addColumn<bool>("scanRefused");
        QTest::newRow("a scan refused after the fill") << true;
        QTest::newRow("the fill alone") << false;
    }
    void outageThatBeginsWithAFill()
    {
        QFETCH(bool, scanRefused);
        ParametersOnLine window;
        start(window, 300);
        scan(window);
        scan(window);
        QVERIFY(storeExec(window, QStringLiteral("PRAGMA query_only = 1")));
        window.handleFill(Origin, readings(0), QVector<bool>(), { true, false, false });
        QVERIFY(window.storeQueue()->failing());
        if (scanRefused)
            scan(window);
        const QString second = Origin.addSecs(2).toString(TimeFormat);
        QCOMPARE(statusLine(window)->text(),
            scanRefused
                ? QStringLiteral("数据库写入失败：1次扫描待保存，首次：%1，1次迟到读数待补填").arg(second)
                : QStringLiteral("数据库写入失败，1次迟到读数待补填"));
        clearFault(ReadOnly, window);
        QTRY_VERIFY_WITH_TIMEOUT(!window.storeQueue()->failing(), 20000);
        const QStringList rows = audits().filter(QStringLiteral("数据库写入失败"));
        QCOMPARE(rows,
            QStringList { scanRefused
                    ? QStringLiteral("数据库写入失败，采集数据暂存内存：") + second
                    : QStringLiteral("数据库写入失败，迟到读数暂存内存：")
                        + Origin.toString(TimeFormat) });
        QVERIFY2(audits().contains(scanRefused
                     ? QStringLiteral("数据库恢复写入，补存1次扫描，补填1次迟到读数")
                     : QStringLiteral("数据库恢复写入，补填1次迟到读数")),
            qPrintable(audits().join('|')));
    }

    // A late reading filled in during an outage is counted apart from the scans in what the store
    // says: the status line and the audit row of the drain.
    void fillsAreNoScansInTheStoresWords()
    {
        ParametersOnLine window;
        start(window, 300);
        scan(window);
        scan(window);
        applyFault(ReadOnly, window);
        window.handleFill(Origin, readings(0), QVector<bool>(), { true, false, false });
        QVERIFY2(statusLine(window)->text().startsWith(
                     QStringLiteral("数据库写入失败：1次扫描待保存，首次：%1，1次迟到读数待补填")
                         .arg(Origin.addSecs(2).toString(TimeFormat))),
            qPrintable(statusLine(window)->text()));
        clearFault(ReadOnly, window);
        // The retry timer drains the queue: the refused scan and the fill.
        QTRY_VERIFY_WITH_TIMEOUT(!window.storeQueue()->failing(), 20000);
        QVERIFY2(audits().contains(QStringLiteral("数据库恢复写入，补存1次扫描，补填1次迟到读数")),
            qPrintable(audits().join('|')));
    }

    void endFollowsALongRun()
    {
        ParametersOnLine window;
        start(window, 300);
        const Reader reader(m_dir.path());
        QVERIFY(reader.opened);
        for (int k = 0; k < 150; ++k) {
            scan(window);
            const QList<QDateTime> stored = reader.times("P2");
            QCOMPARE(stored.size(), m_next);
            for (const QString &name : { QStringLiteral("P1"), QStringLiteral("P2") }) {
                const QStringList end = reader.column(
                    QStringLiteral("select End from Parameters where Name = ?"), { name });
                QCOMPARE(end.size(), 1);
                const qint64 behind
                    = QDateTime::fromString(end.first(), TimeFormat).secsTo(stored.last());
                QVERIFY2(behind >= 0 && behind <= 60,
                    qPrintable(QStringLiteral("%1: End %2, last stored %3")
                                   .arg(name, end.first(), stored.last().toString(TimeFormat))));
            }
        }
    }

    // While a backup holds the file's read lock the scans wait for it on the store thread: the
    // status line says so, not in red, and nothing is an outage; they are stored when it ends.
    void scansWaitForABackupWithoutAnOutage()
    {
        ParametersOnLine window;
        start(window, 300);
        scan(window);
        const Reader copier(m_dir.path());
        QVERIFY(copier.opened);
        QVERIFY(exec(QStringLiteral("BEGIN"), QStringLiteral("reader")));
        QCOMPARE(copier.column(QStringLiteral("select count(*) from AuditLog")).size(), 1);
        auto hold = BackupHold::Hold::now();
        for (int i = 0; i < 3; ++i)
            window.postScan(Origin.addSecs(m_next), readings(m_next)), ++m_next;
        QTRY_VERIFY(statusLine(window)->text().contains(QStringLiteral("正在备份数据库")));
        QVERIFY(!statusIsRed(window));
        hold.reset();
        QVERIFY(exec(QStringLiteral("ROLLBACK"), QStringLiteral("reader")));
        window.flushStore();
        QTRY_VERIFY(!statusLine(window)->text().contains(QStringLiteral("正在备份数据库")));
        QCOMPARE(copier.times("P1").size(), m_next);
        QVERIFY(!window.storeQueue()->failing());
        QCOMPARE(outageLines, 0);
        for (const QString &row : audits())
            QVERIFY2(!row.contains(QStringLiteral("数据库写入失败")), qPrintable(row));
    }

    // A backup into a folder whose flush takes longer than the busy timeout (a USB disk, a
    // network share), while another connection writes audit rows, the window writes its own and
    // the run stores a scan every few milliseconds: every row is stored, the run never fails.
    void backupWithASlowFlushWhileTheRunStores()
    {
        ParametersOnLine window;
        start(window, 300);
        QVERIFY(exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
            "insert into ParametersData select 'K', i, hex(randomblob(500)) from n")));
        const QString working = m_dir.filePath(QStringLiteral("RM-740KD.db3"));
        const QString target = m_dir.filePath(QStringLiteral("2026_03_01_08_00_RM-740KD.db3"));
        std::atomic<bool> flushing { false };
        std::atomic<bool> done { false };
        std::atomic<int> rowsAtFlush { -1 };
        std::atomic<int> rowsAfterFlush { -1 };
        std::atomic<int> otherRows { 0 };
        bool made = false;
        QString error;
        std::thread backup([&] {
            DatabaseBackup::BackupOptions options;
            options.sync = [&](int fd) {
                rowsAtFlush = int(otherRows);
                flushing = true;
                std::this_thread::sleep_for(std::chrono::seconds(6));
                rowsAfterFlush = int(otherRows);
                return ::fsync(fd) == 0;
            };
            made
                = DatabaseBackup::backupFile(working, target, TestDatabase::key(), &error, options);
            done = true;
        });
        std::atomic<bool> stop { false };
        const ToolConnection::Settings settings = ToolConnection::defaultSettings();
        std::thread other([&] {
            ToolConnection connection(settings);
            while (!stop) {
                Tool::saveAuditLog(QStringLiteral("other"), QStringLiteral("backup-test"),
                    QString::number(otherRows));
                ++otherRows;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        int windowRows = 0;
        bool sawFlush = false;
        while (!done) {
            window.postScan(Origin.addSecs(m_next), readings(m_next)), ++m_next;
            Tool::saveAuditLog(QStringLiteral("Admin"), QStringLiteral("backup-test"),
                QStringLiteral("window %1").arg(windowRows++));
            sawFlush = sawFlush || flushing;
            QTest::qWait(20);
            QVERIFY(!statusIsRed(window));
        }
        stop = true;
        other.join();
        backup.join();
        window.flushStore();
        QTRY_COMPARE(BackupHold::keptCount(), 0);
        QVERIFY2(made, qPrintable(error));
        QVERIFY(sawFlush);
        // The other connection went on writing while the copy was flushed: the flush holds
        // nobody up.
        QVERIFY2(rowsAfterFlush > rowsAtFlush + 10,
            qPrintable(QStringLiteral("%1 -> %2").arg(int(rowsAtFlush)).arg(int(rowsAfterFlush))));
        QCOMPARE(
            DatabaseBackup::checkFile(target, TestDatabase::key()), DatabaseBackup::FileCheck::Ok);
        const Reader reader(m_dir.path());
        QCOMPARE(reader.times("P1").size(), m_next);
        QCOMPARE(reader.times("P2").size(), m_next);
        QCOMPARE(reader.column(QStringLiteral("select count(*) from AuditLog where Type = "
                                              "'backup-test' and Operator = 'other'")),
            QStringList { QString::number(otherRows) });
        QCOMPARE(reader.column(QStringLiteral("select count(*) from AuditLog where Type = "
                                              "'backup-test' and Operator = 'Admin'")),
            QStringList { QString::number(windowRows) });
        QVERIFY(!window.storeQueue()->failing());
        QVERIFY(!statusIsRed(window));
        QCOMPARE(outageLines, 0);
        for (const QString &row : audits())
            QVERIFY2(!row.contains(QStringLiteral("数据库写入失败")), qPrintable(row));
        qInfo("%d scans, %d rows of the other connection, %d of the window during the backup",
            m_next, int(otherRows), windowRows);
    }
};

namespace {

// The other process: opens the file, begins a write transaction, says so and holds it until its
// input closes.
int holdDatabase(const QString &path)
{
    SqlCipherDriver::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    db.setDatabaseName(path);
    db.setPassword(TestDatabase::key());
    if (!db.open() || !exec(QStringLiteral("BEGIN IMMEDIATE"))
        || !exec(QStringLiteral("insert into AuditLog values ('2026-03-01 07:00:00', 'other', "
                                "'x', 'held')")))
        return 3;
    std::printf("HELD\n");
    std::fflush(stdout);
    char buffer[64];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) { }
    return exec(QStringLiteral("ROLLBACK")) ? 0 : 4;
}

} // namespace

int main(int argc, char **argv)
{
    const QString hold = qEnvironmentVariable("MERVO_HOLD_DATABASE");
    if (!hold.isEmpty()) {
        QCoreApplication app(argc, argv);
        return holdDatabase(hold);
    }
    QApplication app(argc, argv);
    TestParametersOnLineStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_parametersonlinestore.moc"
