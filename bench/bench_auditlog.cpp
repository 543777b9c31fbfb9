// The audit-log page's read of a long log: 500,000 rows (years of use), newest 10,001 kept.
//
//   bench_auditlog [rows]     rows: audit rows to fill the log with (default 500000)
//
// Times `Tool::getAuditLog` over the whole log and over a one-day filter, with the peak memory
// each adds, beside a baseline in the same process: reading every row into memory and sorting
// there, as a reader without the database's sort and limit would. Target: the whole log under
// 1 s on this machine class. The database is an encrypted file in a temporary folder.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include "DatabaseSeed.h"
#include "SqlCipherDriver.h"
#include "Tool.h"
#include "BenchSupport.h"

namespace {

using BenchSupport::resetPeak;
using BenchSupport::statusKb;

const int DefaultRows = 500000;
const QString Key = QStringLiteral("583946");
QTextStream out(stdout);

struct Figure
{
    qint64 ms = 0;
    qint64 peakMb = 0;
    int rows = 0;
};

template <typename F> Figure measure(F read)
{
    resetPeak();
    const qint64 before = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    Figure f;
    f.rows = read();
    f.ms = timer.elapsed();
    f.peakMb = (statusKb("VmHWM") - before) / 1024;
    return f;
}

// Every row into memory, sorted there by time, the newest 10,001 kept.
int baseline()
{
    QList<Tool::Struct_AuditLog> all;
    QSqlQuery q;
    q.exec(QStringLiteral("select * from AuditLog"));
    while (q.next())
        all.append({ q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString() });
    std::stable_sort(all.begin(), all.end(), Tool::compareAuditLog);
    if (all.size() > Tool::AuditLogLimit)
        all.erase(all.begin(), all.end() - Tool::AuditLogLimit);
    return all.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : DefaultRows;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
    QString error;
    if (!BenchSupport::createDatabase(
            QStringLiteral(MERVO_SCHEMA_FILE), path, &error, Key, QStringLiteral("123456"))) {
        out << error << "\n";
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database();
    // A few years of events, a few hundred a day, written in time order as the program writes.
    {
        QElapsedTimer fill;
        fill.start();
        db.transaction();
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into AuditLog values (?,?,?,?)"));
        const QDateTime start(QDate(2021, 1, 1), QTime(8, 0));
        const QStringList types = { QStringLiteral("用户登录"), QStringLiteral("系统设置"),
            QStringLiteral("数据验证"), QStringLiteral("报告管理"), QStringLiteral("日志管理") };
        for (int i = 0; i < rows; ++i) {
            q.addBindValue(
                start.addSecs(qint64(i) * 197).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            q.addBindValue(i % 7 ? QStringLiteral("Admin") : QStringLiteral("Operator1"));
            q.addBindValue(types.at(i % types.size()));
            q.addBindValue(QStringLiteral("用户登录:Admin 查看验证报告 项目%1").arg(i));
            q.exec();
        }
        db.commit();
        out << "filled " << rows << " audit rows in " << fill.elapsed() << " ms, file "
            << QFile(path).size() / (1024 * 1024) << " MB\n";
    }

    // A file made before the index existed gets it once, at its next open.
    QSqlQuery(QStringLiteral("DROP INDEX idx_AuditLog_Time"));
    const Figure index = measure([] { return Tool::prepareAuditLog() ? 1 : 0; });
    out << "index on Time built once for an older file: " << index.ms << " ms\n";

    QList<Tool::Struct_AuditLog> list;
    const Figure whole = measure([&] {
        Tool::getAuditLog(list, QString(), QString(), QString(), QString());
        return int(list.size());
    });
    const Figure day = measure([&] {
        Tool::getAuditLog(list, QStringLiteral("2022-06-01 00:00:00"),
            QStringLiteral("2022-06-01 23:59:59"), QStringLiteral("Admin"), QString());
        return int(list.size());
    });
    list.clear();
    const Figure base = argc > 2 ? measure(baseline) : Figure();

    out << "whole log (getAuditLog):  " << whole.ms << " ms, +" << whole.peakMb << " MB peak, "
        << whole.rows << " rows   (target < 1000 ms)\n";
    out << "one day, one operator:    " << day.ms << " ms, +" << day.peakMb << " MB peak, "
        << day.rows << " rows\n";
    out << "baseline read-all + sort: " << base.ms << " ms, +" << base.peakMb << " MB peak, "
        << base.rows << " rows\n";
    if (whole.ms > 0)
        out << "ratio baseline / getAuditLog: "
            << QString::number(double(base.ms) / whole.ms, 'f', 1) << "\n";
    db.close();
    return 0;
}
