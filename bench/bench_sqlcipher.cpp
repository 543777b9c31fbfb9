// Cost of the encryption on the scan path, through the same driver on an encrypted and on a plain
// file:
//  - per scan, as an online run stores it: one commit per scan holding one row per project
//    (3 projects, 400 values split over them), the two files in turns so both see the same
//    machine load; each commit timed;
//  - in batches: the same 400-value rows, one transaction per 1,000 rows (bulk imports).
//
//   bench_sqlcipher [scans] [rows]     defaults: 3000 scans, 100000 batch rows
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include "BenchFigures.h"

#include "SqlCipherDriver.h"

namespace {

// Password for the encrypted file; the plain file is opened through the same driver with an empty
// password.
const QString Key = QStringLiteral("583946");
const int Projects = 3;
const int Channels = 400;
const int Warmup = 50; // the first commits of a file are slower

QTextStream out(stdout);

// Opens a new connection under name and creates the table and its index on Name. A file that
// already holds the table fails here, which the fresh temporary directory avoids.
bool open(const QString &name, const QString &path, const QString &key)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("SQLITECIPHER"), name);
    db.setDatabaseName(path);
    db.setPassword(key);
    db.setConnectOptions(QLatin1String(SqlCipherDriver::CreateOption));
    if (!db.open()) {
        QTextStream(stderr) << db.lastError().text() << "\n";
        return false;
    }
    QSqlQuery q(db);
    return q.exec(QStringLiteral("CREATE TABLE ParametersData (Name TEXT, Time TEXT, Data TEXT)"))
        && q.exec(QStringLiteral("CREATE INDEX ParametersData_Name ON ParametersData (Name)"));
}

// The inner scope destroys the QSqlDatabase handle before removeDatabase; otherwise Qt reports the
// connection as still in use.
void close(const QString &name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Turns a scan number into a time of day, one second a scan, wrapping after 24 hours: scan 3725
// gives 01:02:05.
QString time(int i)
{
    return QStringLiteral("2026-12-12 %1:%2:%3")
        .arg(i / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}

// One scan: a row per project in one commit. Nanoseconds, -1 on failure.
qint64 storeScan(QSqlDatabase &db, QSqlQuery &insert, int scan, const QStringList &texts)
{
    // Timed from the transaction's start through the commit, so the figure holds both the inserts
    // and the commit's write.
    QElapsedTimer timer;
    timer.start();
    if (!db.transaction())
        return -1;
    for (int p = 0; p < texts.size(); ++p) {
        insert.addBindValue(QStringLiteral("Project-%1").arg(p));
        insert.addBindValue(time(scan));
        insert.addBindValue(texts.at(p));
        if (!insert.exec())
            return -1;
    }
    if (!db.commit())
        return -1;
    return timer.nsecsElapsed();
}

using BenchSupport::Figures;
using BenchSupport::figures;

void print(const char *label, const Figures &f)
{
    out << label << ": median " << QString::number(f.median / 1e6, 'f', 2) << " ms, p95 "
        << QString::number(f.p95 / 1e6, 'f', 2) << " ms, p99 " << QString::number(f.p99 / 1e6, 'f', 2)
        << " ms, max " << QString::number(f.max / 1e6, 'f', 2) << " ms per scan commit\n";
}

// Batches of 1,000 rows of all 400 values; milliseconds, -1 on failure.
qint64 batches(const QString &path, const QString &key, int rows, const QString &values)
{
    // One connection name serves both calls; close removes it before the second call opens it
    // again.
    const QString name = QStringLiteral("batch");
    if (!open(name, path, key))
        return -1;
    qint64 ms = -1;
    {
        QSqlDatabase db = QSqlDatabase::database(name);
        QSqlQuery q(db);
        QElapsedTimer timer;
        // The timer covers prepare and the inserts, but not opening the file or creating the
        // table.
        timer.start();
        q.prepare(QStringLiteral("INSERT INTO ParametersData VALUES (?, ?, ?)"));
        for (int i = 0; i < rows; ++i) {
            // A transaction opens at rows 0, 1000, 2000… and commits at 999, 1999… or at the last
            // row. With 2500 rows the commits fall at 999, 1999 and 2499.
            if (i % 1000 == 0)
                db.transaction();
            q.addBindValue(QStringLiteral("Project-%1").arg(i % 3));
            q.addBindValue(time(i));
            q.addBindValue(values);
            q.exec();
            if (i % 1000 == 999 || i == rows - 1)
                db.commit();
        }
        ms = timer.elapsed();
    }
    close(name);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SqlCipherDriver::registerDriver();
    // Both counts are read with toInt, so an argument that is not a number gives 0.
    const int scans = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3000;
    const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
    // The directory and every file in it are removed when dir goes out of scope.
    QTemporaryDir dir;

    // 1. One commit per scan, the two files in turns.
    QStringList texts;
    // The 400 channels are dealt out in turns: project 0 gets channels 0, 3, 6… (134 values), and
    // projects 1 and 2 get 133 each. Channel 5 reads "20.05".
    for (int p = 0; p < Projects; ++p) {
        QStringList list;
        for (int c = p; c < Channels; c += Projects)
            list << QString::number(20.0 + c * 0.01, 'f', 2);
        texts << list.join(QLatin1Char(','));
    }
    if (!open(QStringLiteral("plain"), dir.filePath(QStringLiteral("plain.db3")), QString())
        || !open(QStringLiteral("cipher"), dir.filePath(QStringLiteral("cipher.db3")), Key))
        return 1;
    std::vector<qint64> plainNs;
    std::vector<qint64> cipherNs;
    {
        QSqlDatabase plain = QSqlDatabase::database(QStringLiteral("plain"));
        QSqlDatabase cipher = QSqlDatabase::database(QStringLiteral("cipher"));
        QSqlQuery plainInsert(plain);
        QSqlQuery cipherInsert(cipher);
        plainInsert.prepare(QStringLiteral("INSERT INTO ParametersData VALUES (?, ?, ?)"));
        cipherInsert.prepare(QStringLiteral("INSERT INTO ParametersData VALUES (?, ?, ?)"));
        // The warm-up commits run on both files but are not recorded. Each scan writes to the
        // plain file first, then to the encrypted one.
        for (int i = 0; i < Warmup + scans; ++i) {
            const qint64 p = storeScan(plain, plainInsert, i, texts);
            const qint64 c = storeScan(cipher, cipherInsert, i, texts);
            if (p < 0 || c < 0) {
                out << "a scan commit failed at scan " << i << "\n";
                return 1;
            }
            if (i >= Warmup) {
                plainNs.push_back(p);
                cipherNs.push_back(c);
            }
        }
    }
    // Closed only after the block above has destroyed the handles and queries.
    close(QStringLiteral("plain"));
    close(QStringLiteral("cipher"));
    const Figures plain = figures(plainNs);
    const Figures cipher = figures(cipherNs);
    out << "per scan: " << scans << " scans, one commit each of " << Projects << " rows ("
        << Channels << " values), the two files in turns\n";
    print("plain SQLite", plain);
    print("SQLCipher   ", cipher);
    // The ratios are printed only when the plain figures are positive, since they are the
    // divisors.
    if (plain.median > 0 && plain.p95 > 0)
        out << "ratio cipher/plain: median " << QString::number(cipher.median / plain.median, 'f', 2)
            << ", p95 " << QString::number(cipher.p95 / plain.p95, 'f', 2) << ", total "
            << QString::number(cipher.total / plain.total, 'f', 2) << "\n";

    // 2. Batches of 1,000 rows.
    QStringList list;
    // Each batch row carries all 400 values in one text, unlike the per-project split above.
    for (int i = 0; i < Channels; ++i)
        list << QString::number(20.0 + i * 0.01, 'f', 2);
    const QString values = list.join(QLatin1Char(','));
    // New files, so the batch timings do not include the rows the per-scan part wrote.
    const qint64 plainBatch = batches(dir.filePath(QStringLiteral("plain2.db3")), QString(), rows, values);
    const qint64 cipherBatch = batches(dir.filePath(QStringLiteral("cipher2.db3")), Key, rows, values);
    out << "in batches: " << rows << " rows x " << Channels << " values, one commit per 1,000 rows\n";
    out << "plain SQLite:  " << plainBatch << " ms\n";
    out << "SQLCipher:     " << cipherBatch << " ms\n";
    if (plainBatch > 0)
        out << "ratio cipher/plain: " << QString::number(double(cipherBatch) / plainBatch, 'f', 2)
            << "\n";
    return 0;
}
