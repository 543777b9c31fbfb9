// The database backup while a run stores its scans: the copy of a large database alone, and with
// a second connection committing one scan every period (as the run's store thread does), and how
// long those commits wait meanwhile. Targets: the database's read lock is held at most 0.5 s per
// 100 MB (the copy to the working folder's own disk; the flush into the backup folder comes after
// it); with the writer, a backup takes at most a few times (3 x) its time alone and ends; no
// commit fails, and the longest commit waits no longer than the lock was held.
//   bench_backup [megabytes = 105] [commit period ms = 1000]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "DatabaseBackup.h"
#include "LocalSettings.h"

namespace {

// The longest time the read lock was held by any backup so far.
qint64 g_longestLock = 0;

qint64 backupOnce(const QString &working, const QString &folder, int n, QString *error)
{
    const QString target = QDir(folder).filePath(QStringLiteral("%1_RM-740KD.db3").arg(n));
    QElapsedTimer t;
    t.start();
    qint64 lockHeld = 0;
    DatabaseBackup::BackupOptions options;
    options.lockHeldMs = &lockHeld;
    const bool ok
        = DatabaseBackup::backupFile(working, target, LocalSettings::databaseKey(), error, options);
    g_longestLock = std::max(g_longestLock, lockHeld);
    if (!ok)
        return -1;
    const qint64 ms = t.elapsed();
    QFile::remove(target);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 105;
    const int period = argc > 2 ? QByteArray(argv[2]).toInt() : 1000;
    QTemporaryDir dir;
    const QString working = QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
    QString error;
    if (!BenchSupport::createDatabase(QStringLiteral(MERVO_SCHEMA_FILE), working, &error)
        || !BenchSupport::fillDatabase(working, megabytes, 500, &error)) {
        std::printf("%s\n", qPrintable(error));
        return 1;
    }
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("backups"));
    QDir().mkpath(folder);

    std::vector<qint64> alone;
    for (int i = 0; i < 3; ++i)
        alone.push_back(backupOnce(working, folder, i, &error));

    std::atomic<bool> stop { false };
    std::atomic<int> commits { 0 };
    std::atomic<int> failures { 0 };
    std::atomic<qint64> longestWait { 0 };
    std::thread writer([&] {
        const QString name = QStringLiteral("writer");
        {
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), name);
            db.setDatabaseName(working);
            db.setPassword(LocalSettings::databaseKey());
            if (db.open()) {
                for (int i = 0; !stop; ++i) {
                    QElapsedTimer t;
                    t.start();
                    QSqlQuery q(db);
                    if (db.transaction()
                        && q.exec(QStringLiteral("insert into ParametersData values ('W', '%1', "
                                                 "'x')")
                                      .arg(i))
                        && db.commit()) {
                        ++commits;
                    } else {
                        ++failures;
                        db.rollback();
                    }
                    longestWait = std::max<qint64>(longestWait, t.elapsed());
                    std::this_thread::sleep_for(std::chrono::milliseconds(period));
                }
            } else {
                ++failures;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    std::vector<qint64> withWriter;
    for (int i = 0; i < 3; ++i)
        withWriter.push_back(backupOnce(working, folder, 10 + i, &error));
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * period));
    stop = true;
    writer.join();

    const bool allDone = std::none_of(alone.begin(), alone.end(), [](qint64 v) { return v < 0; })
        && std::none_of(withWriter.begin(), withWriter.end(), [](qint64 v) { return v < 0; });
    const double a = BenchSupport::figures(alone).median;
    const double w = BenchSupport::figures(withWriter).median;
    std::printf("database: %lld MB\n", qint64(QFileInfo(working).size() >> 20));
    std::printf("backup alone (median of 3):                 %8.0f ms\n", a);
    std::printf(
        "backup with a commit every %4d ms (median): %8.0f ms   target <= %.0f ms (3 x alone)\n",
        period, w, 3 * a);
    const double fileMegabytes = double(QFileInfo(working).size()) / (1024.0 * 1024.0);
    const double lockPer100 = fileMegabytes > 0 ? double(g_longestLock) / fileMegabytes * 100.0 : 0;
    std::printf("read lock held (longest of 6): %lld ms = %6.0f ms per 100 MB   target <= 500 ms "
                "per 100 MB\n",
        qint64(g_longestLock), lockPer100);
    std::printf("writer: %d commits, %d failed (target 0), longest wait of a commit %lld ms "
                "(target <= the lock, %lld ms, and the 5000 ms busy timeout)\n",
        int(commits), int(failures), qint64(longestWait), qint64(g_longestLock));
    if (!allDone)
        std::printf("a backup failed: %s\n", qPrintable(error));
    return allDone ? 0 : 1;
}
