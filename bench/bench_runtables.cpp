// The run tables under a 72-hour run at a 1 s scan interval: 400 channels split over 3 projects,
// one scan row per project and scan (259,201 scans, 777,603 rows, about 1.3 GB of reading text).
//
//   bench_runtables [rows]     rows: scan rows to fill the table with (default 777603)
//
// Fills one database with `rows` scan rows, then times 1,000 ordinary scan inserts (each its own
// commit, as the online run stores them) in turns on a second, empty database and on the full
// one, so both see the same machine load and their ratio comes from one run; then reads one
// project back and deletes it as the report page does (on a worker with a connection of its own)
// and prints the figures beside their targets; last, a 72 h x 300-channel project recorded alone in
// a file of its own (rows / 3 scans) is deleted the same way, three times from copies of the file.
// The databases are encrypted files in a temporary folder, removed at the end.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "DatabaseSeed.h"
#include "LocalSettings.h"
#include "SqlCipherDriver.h"
#include "Tool.h"
#include "BusyWork.h"
#include "ToolDb.h"
#include "BenchSupport.h"

namespace {

using BenchSupport::resetPeak;
using BenchSupport::statusKb;

const int Channels = 400;
const int Projects = 3;
const int Calls = 1000;
const int Warmup = 100; // stored first and not timed: the first commits of a file are slower
const int Batch = Warmup + Calls;
const int Variants = 16;
const int DefaultRows = 777603; // (72 * 3600 + 1) scans x 3 projects

QTextStream out(stdout);

QString ms(qint64 ns)
{
    return QString::number(ns / 1e6, 'f', 1) + QStringLiteral(" ms");
}

QString us(double ns)
{
    return QString::number(ns / 1e3, 'f', 1) + QStringLiteral(" us");
}

using BenchSupport::Figures;
using BenchSupport::figures;

void print(const char *label, const Figures &f)
{
    out << label << ": mean " << us(f.mean) << ", median " << us(f.median) << ", p99 " << us(f.p99)
        << ", max " << us(f.max) << " per row\n";
}

class Run
{
public:
    Run()
    {
        const QDateTime start(QDate(2024, 3, 1), QTime(8, 0, 0));
        m_start = start;
        for (int p = 0; p < Projects; ++p) {
            m_names << QStringLiteral("72h-run-%1").arg(p + 1);
            // 134, 133, 133 channels: every channel in exactly one project.
            const int channels = Channels / Projects + (p < Channels % Projects ? 1 : 0);
            QStringList variants;
            for (int v = 0; v < Variants; ++v) {
                QStringList readings;
                for (int c = 0; c < channels; ++c)
                    readings << QString::number(121.0 + 0.0137 * c + 0.0001234 * v, 'f', 7);
                variants << readings.join(QLatin1Char(','));
            }
            m_texts << variants;
        }
    }

    const QString &name(int row) const { return m_names.at(row % Projects); }
    QString time(int row) const
    {
        return m_start.addSecs(row / Projects).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    const QString &text(int row) const
    {
        return m_texts.at(row % Projects).at((row / Projects) % Variants);
    }
    QStringList list(int row) const { return text(row).split(QLatin1Char(',')); }
    const QStringList &names() const { return m_names; }

    Tool::Struct_ParametersData scan(int row) const
    {
        Tool::Struct_ParametersData s;
        s.Name = name(row);
        s.Time = m_start.addSecs(row / Projects);
        s.Data = list(row);
        return s;
    }

private:
    QDateTime m_start;
    QStringList m_names;
    QList<QStringList> m_texts;
};

qint64 threadCpuNs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Wall time and processor time of each timed call. The wall time includes the wait for the disk
// at each commit, which varies a lot on a virtual machine; the processor time is the work the
// program does for a row and shows whether that grows with the table.
struct Timings
{
    std::vector<qint64> wall;
    std::vector<qint64> cpu;
};

const QString EmptyConnection = QStringLiteral("empty");

// One insert of `scan` on `connection` (empty: the default one), timed into `calls`.
bool timeCall(const QString &connection, const Tool::Struct_ParametersData &scan, bool keep,
    Timings &calls)
{
    // The Tool functions run on the thread's connection; the turns switch it between the files.
    ToolDb::setThreadConnection(connection);
    QElapsedTimer timer;
    const qint64 cpu = threadCpuNs();
    timer.start();
    const bool ok = Tool::addParametersData(scan);
    if (keep) {
        calls.wall.push_back(timer.nsecsElapsed());
        calls.cpu.push_back(threadCpuNs() - cpu);
    }
    ToolDb::setThreadConnection(QString());
    return ok;
}

// Inserts in turns: one on the empty file, one on the full one.
bool timeInTurns(const Run &run, int fullFirstRow, Timings &empty, Timings &full)
{
    // The run builds each row from its scan; only the store is timed.
    QList<Tool::Struct_ParametersData> emptyScans;
    QList<Tool::Struct_ParametersData> fullScans;
    for (int i = 0; i < Batch; ++i) {
        emptyScans << run.scan(i);
        fullScans << run.scan(fullFirstRow + i);
    }
    for (int i = 0; i < Batch; ++i) {
        const bool keep = i >= Warmup;
        if (!timeCall(EmptyConnection, emptyScans.at(i), keep, empty)
            || !timeCall(QString(), fullScans.at(i), keep, full)) {
            out << "addParametersData failed\n";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The delete runs as the report page runs it, behind the busy box: a widget application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : DefaultRows;
    if (rows < 0) {
        out << "usage: bench_runtables [rows]\n";
        return 2;
    }
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
    QString error;
    if (!BenchSupport::createDatabase(QStringLiteral(MERVO_SCHEMA_FILE), path, &error)) {
        out << error << "\n";
        return 1;
    }
    // The store's log lines are not what is measured.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    // The second file, empty, for the inserts in turns.
    const QString emptyPath = QDir(dir.path()).filePath(QStringLiteral("empty.db3"));
    if (!DatabaseSeed::create(QStringLiteral(MERVO_SCHEMA_FILE), emptyPath,
            LocalSettings::databaseKey(), LocalSettings::factoryPassword(), &error)) {
        out << "creating the empty database failed: " << error << "\n";
        return 1;
    }
    {
        QSqlDatabase empty
            = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), EmptyConnection);
        empty.setDatabaseName(emptyPath);
        empty.setPassword(LocalSettings::databaseKey());
        if (!empty.open()) {
            out << "opening the empty database failed: " << empty.lastError().text() << "\n";
            return 1;
        }
    }

    const Run run;
    for (const QString &name : run.names()) {
        Tool::Struct_Parameters project;
        project.Name = name;
        project.Start = run.time(0);
        Tool::addParameters(project);
    }

    qint64 textBytes = 0;
    for (int p = 0; p < Projects; ++p)
        textBytes += run.text(p).toUtf8().size();
    out << "scan rows: " << rows << " (" << Channels << " channels over " << Projects
        << " projects), about "
        << QString::number(double(textBytes) / Projects * rows / 1e9, 'f', 2)
        << " GB of reading text\n";

    // 1. Fill to the full size in one transaction.
    QElapsedTimer fillTimer;
    fillTimer.start();
    {
        QSqlDatabase db = QSqlDatabase::database();
        db.transaction();
        QSqlQuery insert;
        insert.prepare(QStringLiteral("insert into ParametersData values (?,?,?)"));
        for (int row = 0; row < rows; ++row) {
            insert.bindValue(0, run.name(row));
            insert.bindValue(1, run.time(row));
            insert.bindValue(2, run.text(row));
            if (!insert.exec()) {
                out << "fill failed at row " << row << ": " << insert.lastError().text() << "\n";
                return 1;
            }
        }
        if (!db.commit()) {
            out << "fill commit failed: " << db.lastError().text() << "\n";
            return 1;
        }
    }
    const qint64 fillNs = fillTimer.nsecsElapsed();
    {
        QSqlQuery pageSize(QStringLiteral("PRAGMA page_size"));
        if (pageSize.next())
            out << "page size: " << pageSize.value(0).toString() << " bytes\n";
    }
    out << "fill: " << ms(fillNs) << " (" << QString::number(rows / (fillNs / 1e9), 'f', 0)
        << " rows/s), file " << QString::number(QFileInfo(path).size() / 1e9, 'f', 2) << " GB\n";
    // A run gathers these rows over three days; the writes of the fill are not left for the
    // timed commits below to wait for.
    QElapsedTimer syncTimer;
    syncTimer.start();
    ::sync();
    out << "flush of the fill to disk: " << ms(syncTimer.nsecsElapsed()) << "\n";

    // 2. The empty and the full table in turns.
    Timings emptyCalls;
    Timings fullCalls;
    if (!timeInTurns(run, rows, emptyCalls, fullCalls))
        return 1;
    const Figures empty = figures(emptyCalls.wall);
    const Figures emptyCpu = figures(emptyCalls.cpu);
    const Figures full = figures(fullCalls.wall);
    const Figures fullCpu = figures(fullCalls.cpu);
    out << "in turns, one insert on each file after the other:\n";
    print("addParametersData, empty table, wall", empty);
    print("addParametersData, empty table, cpu ", emptyCpu);
    print("addParametersData, full table,  wall", full);
    print("addParametersData, full table,  cpu ", fullCpu);
    if (empty.median > 0 && emptyCpu.median > 0)
        out << "full/empty: wall mean " << QString::number(full.mean / empty.mean, 'f', 2)
            << ", wall median " << QString::number(full.median / empty.median, 'f', 2)
            << ", cpu mean " << QString::number(fullCpu.mean / emptyCpu.mean, 'f', 2)
            << ", cpu median " << QString::number(fullCpu.median / emptyCpu.median, 'f', 2) << "\n";

    // 4. One project read back: first the bare texts (the database's share of the read), then the
    // records the reports take.
    {
        QElapsedTimer rawTimer;
        rawTimer.start();
        QSqlQuery raw;
        raw.prepare(QStringLiteral("select * from ParametersData where Name = ?"));
        raw.addBindValue(run.names().first());
        raw.exec();
        qint64 chars = 0;
        qint64 count = 0;
        while (raw.next()) {
            chars += raw.value(2).toString().size();
            ++count;
        }
        out << "bare select of one project: " << count << " rows, "
            << QString::number(chars / 1e6, 'f', 0) << " M characters in "
            << ms(rawTimer.nsecsElapsed()) << "\n";
    }
    // 4. One project read back.
    const qint64 rssBefore = statusKb("VmRSS");
    const bool peakReset = resetPeak();
    QElapsedTimer readTimer;
    readTimer.start();
    qint64 readRows = 0;
    {
        const QList<Tool::Struct_ParametersData> list
            = Tool::getParametersData(run.names().first());
        const qint64 readNs = readTimer.nsecsElapsed();
        readRows = list.size();
        const qint64 peak = statusKb("VmHWM");
        out << "getParametersData: " << readRows << " rows of " << list.value(0).Data.size()
            << " readings in " << ms(readNs) << "\n";
        out << "memory: resident before " << QString::number(rssBefore / 1024.0, 'f', 0)
            << " MB, peak during the read " << QString::number(peak / 1024.0, 'f', 0) << " MB"
            << (peakReset ? "" : " (peak since start: clear_refs unavailable)")
            << ", held by the list "
            << QString::number((statusKb("VmRSS") - rssBefore) / 1024.0, 'f', 0) << " MB ("
            << QString::number(
                   readRows ? (statusKb("VmRSS") - rssBefore) * 1024.0 / readRows : 0.0, 'f', 0)
            << " bytes/row)\n";
    }

    // 5. The project dropped from the report page: its row and its scans in one transaction, on
    // a worker with a connection of its own (the opening of that connection included).
    {
        QSqlQuery secure(QStringLiteral("PRAGMA secure_delete"));
        if (secure.next())
            out << "secure_delete: " << secure.value(0).toString() << "\n";
    }
    const QString name = run.names().first();
    QElapsedTimer deleteTimer;
    deleteTimer.start();
    // As the report page runs it: a worker with its own connection behind the busy box.
    const bool deleted = BusyWork::run(
        nullptr, QStringLiteral("..."), [&name]() { return Tool::deleteParameters(name); });
    out << "deleteParameters on a worker, a project recorded beside two others (project and "
        << readRows << " scans): " << ms(deleteTimer.nsecsElapsed()) << (deleted ? "" : " FAILED")
        << "\n";

    // 6. The baseline in the same run: the next project deleted as before, on this thread with
    // freed pages zeroed (the library's build default).
    {
        QSqlQuery(QStringLiteral("PRAGMA secure_delete = ON"));
        const QString second = run.names().at(1);
        QElapsedTimer secureTimer;
        secureTimer.start();
        const bool secureDeleted = Tool::deleteParameters(second);
        out << "baseline: deleteParameters on this thread with secure_delete on (the next project): "
            << ms(secureTimer.nsecsElapsed()) << (secureDeleted ? "" : " FAILED") << "\n";
    }
    QSqlDatabase::database().close();
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));

    // 7. A project recorded alone: 72 h x 300 channels at 1 s in a file of its own, deleted as the
    // page deletes it. Its scans fill whole pages of their own; the projects above were recorded
    // side by side, so their rows share pages and removing one rewrites the pages of the others.
    const QString alonePath = QDir(dir.path()).filePath(QStringLiteral("alone.db3"));
    if (!BenchSupport::createDatabase(QStringLiteral(MERVO_SCHEMA_FILE), alonePath, &error)) {
        out << error << "\n";
        return 1;
    }
    const int aloneRows = rows / Projects;
    const QString aloneName = QStringLiteral("72h-300ch");
    {
        QStringList readings;
        for (int c = 0; c < 300; ++c)
            readings << QString::number(121.0 + 0.0137 * c, 'f', 7);
        const QString text = readings.join(QLatin1Char(','));
        Tool::Struct_Parameters project;
        project.Name = aloneName;
        project.Start = run.time(0);
        Tool::addParameters(project);
        QSqlDatabase db = QSqlDatabase::database();
        db.transaction();
        QSqlQuery insert;
        insert.prepare(QStringLiteral("insert into ParametersData values (?,?,?)"));
        for (int row = 0; row < aloneRows; ++row) {
            insert.bindValue(0, aloneName);
            insert.bindValue(1, run.time(row * Projects));
            insert.bindValue(2, text);
            if (!insert.exec()) {
                out << "fill of the project alone failed at row " << row << "\n";
                return 1;
            }
        }
        if (!db.commit()) {
            out << "fill commit of the project alone failed\n";
            return 1;
        }
    }
    QSqlDatabase::database().close();
    ::sync();
    // Three turns, each on a fresh copy of the filled file: the figure is their median.
    const QString turnPath = QDir(dir.path()).filePath(QStringLiteral("turn.db3"));
    std::vector<qint64> turns;
    bool aloneDeleted = true;
    for (int turn = 0; turn < 3; ++turn) {
        QFile::remove(turnPath);
        if (!QFile::copy(alonePath, turnPath)) {
            out << "copying the project alone failed\n";
            return 1;
        }
        ::sync();
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        db.setDatabaseName(turnPath);
        if (!db.open()) {
            out << "opening the copy failed: " << db.lastError().text() << "\n";
            return 1;
        }
        QElapsedTimer aloneTimer;
        aloneTimer.start();
        aloneDeleted = BusyWork::run(nullptr, QStringLiteral("..."),
                           [&aloneName]() { return Tool::deleteParameters(aloneName); })
            && aloneDeleted;
        turns.push_back(aloneTimer.nsecsElapsed());
        db.close();
    }
    std::vector<qint64> sorted = turns;
    std::sort(sorted.begin(), sorted.end());
    out << "deleteParameters on a worker, a project recorded alone (" << aloneRows
        << " scans x 300 channels): median " << ms(sorted[1]) << " of " << ms(turns[0]) << ", "
        << ms(turns[1]) << ", " << ms(turns[2]) << (aloneDeleted ? "" : " FAILED")
        << " (target <= 5000 ms for 72 h x 300 channels)\n";
    return 0;
}
