// The run window's view work per scan without the store: the B1 run (4 devices x 100 channels in 3
// projects, 1 s) with full rolling windows (1,200 points per curve), window shown, each scan handed
// to the scan handler and followed by the event-loop work it causes (the replot of the visible
// chart, the tables' repaints). Prints wall-clock median and p95 per scan; wall time moves with the
// machine's load, so the same scans can be counted in instructions instead, which repeat exactly:
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/bench_livechart [scans [picture.png]]
//   xvfb-run -a -s "-screen 0 1600x1000x24" valgrind --tool=callgrind --collect-atstart=no
//       build/bench/bench_livechart 20       (one command)
//   callgrind_annotate callgrind.out.PID | head     # "PROGRAM TOTALS" / scans = per scan
//
// Only the measured scans are collected; the scans that fill the windows run with the window
// hidden and are not counted. The readings and the start time are fixed, so the picture of the
// window after the scans (written when a file is named) is the same from run to run.
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <cmath>
#include <cstdio>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "BenchSupport.h"
#include "ParametersOnLine.h"
#include "QCustomPlotL.h"
#include "OnlineRunContext.h"
#include "Struct_Context.h"

namespace {

constexpr int Devices = 4;
constexpr int PerDevice = 100;
constexpr int Projects = 3;

QStringList scanReadings(int k)
{
    QStringList readings;
    readings.reserve(Devices * PerDevice);
    for (int c = 0; c < Devices * PerDevice; ++c) {
        const double v = c % 10 == 9 ? 40 + 20 * std::sin(k * 0.003 + c)
                                     : 110 + 10 * std::sin(k * 0.002 + c * 0.05);
        readings << QString::number(v, 'E', 6);
    }
    return readings;
}

// Kept out of line so that a profile can name it.
__attribute__((noinline)) void measuredScan(
    QApplication &app, ParametersOnLine &window, const QDateTime &time, const QStringList &readings)
{
    CALLGRIND_TOGGLE_COLLECT;
    window.handleScan(time, readings);
    app.processEvents();
    CALLGRIND_TOGGLE_COLLECT;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int scans = argc > 1 ? QString(argv[1]).toInt() : 1000;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    Struct_Context context = BenchSupport::onlineRunContext(Projects, Devices, PerDevice);
    const int fill = QCustomPlotL::LivePoints + 100;
    const QDateTime start(QDate(2026, 3, 1), QTime(10, 0));
    context.StartTime = start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    context.EndTime = start.addSecs(fill + scans).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));

    // No project rows are stored: the scans go to the views only.
    ParametersOnLine window;
    window.FillRun(&context);
    window.resize(1400, 900);
    for (int k = 0; k < fill; ++k) {
        window.handleScan(start.addSecs(k), scanReadings(k));
        if (k % 100 == 0)
            app.processEvents();
    }
    window.show();
    // Until the window is laid out and drawn, also when a profiler slows the program down.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2000)
        app.processEvents(QEventLoop::AllEvents, 50);

    std::vector<double> views, whole, replot;
    QList<QCustomPlotL *> shownCharts;
    for (QCustomPlotL *chart : window.findChildren<QCustomPlotL *>()) {
        if (chart->isVisible())
            shownCharts << chart;
    }
    int replots = 0;
    for (QCustomPlotL *chart : qAsConst(shownCharts))
        QObject::connect(chart, &QCustomPlot::afterReplot, [&replots] { ++replots; });
    QElapsedTimer timer;
    for (int k = fill; k < fill + scans; ++k) {
        const QStringList readings = scanReadings(k);
        timer.start();
        measuredScan(app, window, start.addSecs(k), readings);
        whole.push_back(timer.nsecsElapsed() / 1e6);
        const ParametersOnLine::ScanCost cost = window.lastScanCost();
        views.push_back((cost.correction + cost.views) / 1000.0);
        double replotMs = 0;
        for (const QCustomPlotL *chart : qAsConst(shownCharts))
            replotMs += chart->replotTime();
        replot.push_back(replotMs);
    }

    if (argc > 2)
        window.grab().save(QString::fromLocal8Bit(argv[2]));

    std::printf("live views: %d scans of %d devices x %d channels in %d projects after %d filling "
                "ones, window shown, one chart tab visible, nothing stored\n",
        scans, Devices, PerDevice, Projects, fill);
    std::printf("replots of the shown chart: %d\n", replots);
    std::printf("%-32s %9s %9s %9s\n", "part (ms per scan)", "median", "p95", "max");
    auto line = [](const char *name, const std::vector<double> &v) {
        std::printf("%-32s %9.3f %9.3f %9.3f\n", name, BenchSupport::percentile(v, 0.5),
            BenchSupport::percentile(v, 0.95), BenchSupport::percentile(v, 1.0));
    };
    line("correction and views", views);
    line("chart replot", replot);
    line("whole scan without the store", whole);
    std::printf("target: the whole scan with the store (bench_onlinescans) p95 <= 20 ms\n");
    return 0;
}
