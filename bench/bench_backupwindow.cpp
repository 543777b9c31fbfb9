// The window during an automatic backup of a large database: a run's store thread commits a scan
// every second on its own connection, and the window writes every 200 ms on its thread (an audit
// row, kept aside while the backup holds the file, and a plain write, which waits for the hold
// behind the busy box). A probe timer of the window's thread measures the longest gap of its event
// loop while the backup runs. Target: the longest gap <= 0.5 s, with no write failed.
//   bench_backupwindow [megabytes = 1600]
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "BackupHold.h"
#include "BenchSupport.h"
#include "DatabaseBackup.h"
#include "LocalSettings.h"
#include "Tool.h"
#include "ToolDb.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1600;
    QTemporaryDir dir;
    const QString working = QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
    QString error;
    if (!BenchSupport::createDatabase(QStringLiteral(MERVO_SCHEMA_FILE), working, &error)
        || !BenchSupport::fillDatabase(working, megabytes, 1500, &error)) {
        std::printf("%s\n", qPrintable(error));
        return 1;
    }
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("backups"));
    QDir().mkpath(folder);

    // The run's store thread.
    std::atomic<bool> stop { false };
    std::atomic<int> commits { 0 };
    std::atomic<int> commitFailures { 0 };
    std::thread store([&] {
        const QString name = QStringLiteral("store");
        {
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), name);
            db.setDatabaseName(working);
            db.setPassword(LocalSettings::databaseKey());
            if (db.open()) {
                for (int i = 0; !stop; ++i) {
                    {
                        // One write of the program, as the run's store thread makes it.
                        const BackupHold::Write write;
                        QSqlQuery q(db);
                        if (db.transaction()
                            && q.exec(QStringLiteral("insert into ParametersData values ('W', "
                                                     "'%1', 'x')")
                                          .arg(i))
                            && db.commit()) {
                            ++commits;
                        } else {
                            ++commitFailures;
                            db.rollback();
                        }
                    }
                    for (int t = 0; t < 20 && !stop; ++t)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            } else {
                ++commitFailures;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });

    // The window's writes, every 200 ms.
    int windowWrites = 0;
    int windowFailures = 0;
    int kept = 0;
    QTimer writes;
    QObject::connect(&writes, &QTimer::timeout, [&] {
        ++windowWrites;
        if (windowWrites % 2 == 0) {
            if (BackupHold::held())
                ++kept;
            Tool::saveAuditLog(
                QStringLiteral("bench"), QStringLiteral("bench"), QString::number(windowWrites));
        } else if (!ToolDb::write(nullptr, QStringLiteral("insert into AuditLog values (?,?,?,?)"),
                       { QDateTime::currentDateTime().toString(
                             QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                           QStringLiteral("bench"), QStringLiteral("bench-write"),
                           QString::number(windowWrites) })) {
            ++windowFailures;
        }
    });
    writes.start(200);

    // The probe: how long the window's event loop was away.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestGap = 0;
    bool backingUp = false;
    QTimer probe;
    // Where the longest gap fell: while the file was held, or while the backup went on without
    // the lock (writes of the window then meet only the disk's own pace).
    qint64 longestGapHeld = 0;
    qint64 heldSince = -1;
    qint64 heldMs = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const bool held = BackupHold::held();
        if (backingUp) {
            longestGap = std::max(longestGap, now - last);
            if (held || heldSince >= 0)
                longestGapHeld = std::max(longestGapHeld, now - last);
        }
        if (held && heldSince < 0)
            heldSince = now;
        if (!held && heldSince >= 0) {
            heldMs += now - heldSince;
            heldSince = -1;
        }
        last = now;
    });
    probe.start(5);

    // Settled first, then the backup.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();

    DatabaseBackup::BackupJob job;
    bool ended = false;
    bool ok = false;
    QEventLoop loop;
    QElapsedTimer took;
    took.start();
    backingUp = true;
    last = clock.elapsed();
    const QString target = QDir(folder).filePath(QStringLiteral("2024_03_05_14_20_RM-740KD.db3"));
    if (!job.start(
            working, target, LocalSettings::databaseKey(), [&](bool done, const QString &why) {
                ok = done;
                error = why;
                ended = true;
                loop.quit();
            })) {
        std::printf("the backup did not start\n");
        return 1;
    }
    if (!ended)
        loop.exec();
    backingUp = false;
    const qint64 backupMs = took.elapsed();
    writes.stop();
    probe.stop();
    stop = true;
    store.join();
    BackupHold::writeKept();

    std::printf("database: %lld MB, backup %lld ms (%s)\n", qint64(QFileInfo(working).size() >> 20),
        backupMs, ok ? "done" : qPrintable(error));
    std::printf("longest gap of the window's event loop during the backup: %lld ms   "
                "target <= 500 ms\n",
        longestGap);
    std::printf(
        "  of which while the file was held (about %lld ms): %lld ms\n", heldMs, longestGapHeld);
    std::printf("window writes: %d every 200 ms (%d audit rows kept aside), %d failed (target 0)\n",
        windowWrites, kept, windowFailures);
    std::printf("run's store thread: %d commits, %d failed (target 0)\n", int(commits),
        int(commitFailures));
    return ok && windowFailures == 0 && commitFailures == 0 ? 0 : 1;
}
