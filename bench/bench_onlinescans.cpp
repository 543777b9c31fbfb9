// The GUI side of an online run under load: synthetic scans of 4 devices x 100 channels in 3
// projects handed to the run window's scan handler, window shown, each scan followed by the
// event-loop work it causes (the queued replot of the visible chart, repaints). Prints the cost per
// scan split into correction, views, inserts and event loop, its trend from scan 2,000 to 5,000,
// and the memory at scans 2,000 and 5,000. The benchmark's own figures (six timings a scan) are
// held in vectors made whole and written before the first scan, so the memory figures hold the
// window's growth and not theirs. The commit of each scan runs on the window's store
// thread: "inserts" is what handing the scan over costs the GUI thread; how far the store thread
// is behind at the end is printed after the table.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/bench_onlinescans [scans]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "DatabaseSeed.h"
#include "LocalSettings.h"
#include "ParametersOnLine.h"
#include "QCustomPlotL.h"
#include "SqlCipherDriver.h"
#include "OnlineRunContext.h"
#include "Struct_Context.h"
#include "BenchSupport.h"

namespace {

using BenchSupport::percentile;

// Least-squares slope of y over its index, per 1,000 steps of `scansPerPoint` scans.
double slopeOver(const std::vector<double> &y, int scansPerPoint)
{
    const double n = double(y.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        sx += double(i);
        sy += y[i];
        sxx += double(i) * double(i);
        sxy += double(i) * y[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx) * 1000 / scansPerPoint;
}

// Least-squares slope of y over its index, per 1,000 scans.
double slopePer1000(const std::vector<double> &y)
{
    return slopeOver(y, 1);
}

// The slope through the medians of blocks of 100 scans, per 1,000 scans: a growth in the work
// per scan moves every block's median, a passing load on the machine only a few of them.
double blockSlopePer1000(const std::vector<double> &y)
{
    std::vector<double> medians;
    for (size_t at = 0; at + 100 <= y.size(); at += 100)
        medians.push_back(
            percentile(std::vector<double>(y.begin() + long(at), y.begin() + long(at) + 100), 0.5));
    return slopeOver(medians, 100);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int scans = argc > 1 ? QString(argv[1]).toInt() : 5000;
    const int devices = 4;
    const int perDevice = 100;
    const int projects = 3;

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
    QString error;
    if (!BenchSupport::createDatabase(QStringLiteral(MERVO_SCHEMA_FILE), path, &error)) {
        std::printf("%s\n", qPrintable(error));
        return 1;
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    Struct_Context context = BenchSupport::onlineRunContext(projects, devices, perDevice);
    const QDateTime start = QDateTime::currentDateTime();
    context.StartTime = start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    context.EndTime = start.addSecs(scans).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));

    ParametersOnLine window;
    window.FillRun(&context);
    if (!window.SaveParameters(window.projectRows())) {
        std::printf("storing the project rows failed\n");
        return 1;
    }
    window.resize(1400, 900);
    window.show();
    app.processEvents();

    // The chart the user sees; its replot is the bulk of the event-loop work.
    QList<QCustomPlotL *> shownCharts;
    for (QCustomPlotL *chart : window.findChildren<QCustomPlotL *>()) {
        if (chart->isVisible())
            shownCharts << chart;
    }
    {
        QSqlQuery pragma;
        QStringList settings;
        for (const char *name : { "journal_mode", "synchronous" }) {
            if (pragma.exec(QStringLiteral("PRAGMA ") + QLatin1String(name)) && pragma.next())
                settings << QLatin1String(name) + QLatin1Char('=') + pragma.value(0).toString();
        }
        std::printf("database: %s\n", qPrintable(settings.join(QStringLiteral(", "))));
    }

    // Every figure's place is taken (and its pages touched) now: the RSS read during the run
    // grows with the window, not with the benchmark's own 48 bytes a scan.
    const size_t count = size_t(std::max(0, scans));
    std::vector<double> correction(count), views(count), inserts(count), loop(count), replot(count),
        total(count);
    long rssAt2000 = 0;
    std::vector<long> rssTrail;
    rssTrail.reserve(count / 1000 + 1);
    const long rssBefore = BenchSupport::statusKb("VmRSS");
    QElapsedTimer timer;
    for (int k = 0; k < scans; ++k) {
        QStringList readings;
        readings.reserve(devices * perDevice);
        for (int c = 0; c < devices * perDevice; ++c) {
            const double v = c % 10 == 9 ? 40 + 20 * std::sin(k * 0.003 + c)
                                         : 110 + 10 * std::sin(k * 0.002 + c * 0.05);
            readings << QString::number(v, 'E', 6);
        }
        timer.start();
        window.postScan(start.addSecs(k), readings);
        const qint64 slot = timer.nsecsElapsed();
        app.processEvents();
        const qint64 all = timer.nsecsElapsed();
        const ParametersOnLine::ScanCost cost = window.lastScanCost();
        const size_t at = size_t(k);
        correction[at] = cost.correction / 1000.0;
        views[at] = cost.views / 1000.0;
        inserts[at] = cost.inserts / 1000.0;
        loop[at] = (all - slot) / 1e6;
        double replotMs = 0;
        for (const QCustomPlotL *chart : qAsConst(shownCharts))
            replotMs += chart->replotTime();
        replot[at] = replotMs;
        total[at] = all / 1e6;
        if (k + 1 == 2000)
            rssAt2000 = BenchSupport::statusKb("VmRSS");
        if ((k + 1) % 1000 == 0)
            rssTrail.push_back(BenchSupport::statusKb("VmRSS"));
    }
    const long rssEnd = BenchSupport::statusKb("VmRSS");
    QElapsedTimer drain;
    drain.start();
    window.flushStore();
    const double drainMs = drain.nsecsElapsed() / 1e6;
    int stored = -1;
    {
        QSqlQuery count;
        if (count.exec(QStringLiteral("select count(*) from ParametersData")) && count.next())
            stored = count.value(0).toInt();
    }

    std::printf("B1: %d scans of %d devices x %d channels in %d projects, window shown, one chart "
                "tab visible\n",
        scans, devices, perDevice, projects);
    std::printf("%-28s %9s %9s %9s\n", "part (ms per scan)", "median", "p95", "max");
    auto line = [](const char *name, const std::vector<double> &v) {
        std::printf("%-28s %9.3f %9.3f %9.3f\n", name, percentile(v, 0.5), percentile(v, 0.95),
            percentile(v, 1.0));
    };
    line("correction", correction);
    line("views (tables, statistics)", views);
    line("inserts (hand-over)", inserts);
    line("event loop (chart, repaints)", loop);
    line("  of which the chart replot", replot);
    line("whole scan", total);
    if (scans >= 5000) {
        const std::vector<double> tail(total.begin() + 2000, total.begin() + 5000);
        std::printf("slope of the whole scan from scan 2,000 to 5,000: %+.4f ms per 1,000 scans "
                    "(through the medians of 100-scan blocks; every scan: %+.4f)\n",
            blockSlopePer1000(tail), slopePer1000(tail));
        auto partSlope = [](const std::vector<double> &v) {
            return blockSlopePer1000(std::vector<double>(v.begin() + 2000, v.begin() + 5000));
        };
        std::printf("  correction %+.4f, views %+.4f, inserts %+.4f, event loop %+.4f\n",
            partSlope(correction), partSlope(views), partSlope(inserts), partSlope(loop));
        std::printf("RSS at scan 2,000: %ld KB, at scan 5,000: %ld KB (%+.1f %%)\n", rssAt2000,
            rssEnd, 100.0 * (rssEnd - rssAt2000) / std::max(1L, rssAt2000));
    }
    std::printf("store thread: %d of %d scan rows stored; %.1f ms behind the last scan "
                "(its wait at the end)\n",
        stored, scans * projects, drainMs);
    std::printf("RSS every 1,000 scans (KB; the window's, the benchmark's figures were in place "
                "before the first scan at %ld KB):",
        rssBefore);
    for (long kb : rssTrail)
        std::printf(" %ld", kb);
    std::printf("\ntargets: p95 <= 20 ms per scan; no upward slope; RSS within 5 %%\n");
    return 0;
}
