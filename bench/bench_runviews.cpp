// One scan through the live views of a run: three projects of 134 channels, each with a chart view
// and a statistics view on tabs, one chart tab visible. Prints per-scan figures by part once the
// tables are full (1200 rows), where a scan costs the most.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/bench_runviews [scans]
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ParametersChart.h"
#include "ParametersStatistics.h"
#include "QCustomPlotL.h"

namespace {

struct Figures
{
    std::vector<double> ms;
    void add(qint64 ns) { ms.push_back(ns / 1e6); }
    // Sorts a copy of the samples and takes index min(n - 1, q * n), rounded down; with 300
    // samples, q = 0.95 gives index 285 and q = 1.0 is clamped to index 299, the maximum. No
    // samples gives 0.
    double at(double q)
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[std::min(s.size() - 1, size_t(q * s.size()))];
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // With the default 1500 scans, 300 are measured. With 1200 scans or fewer, nothing is recorded
    // and every figure prints as 0.
    const int scans = argc > 1 ? QString(argv[1]).toInt() : 1500;
    const int channels = 134;
    const int projects = 3;
    const int measuredFrom = 1200;

    QTabWidget tabs;
    tabs.resize(1400, 900);
    QList<ParametersChart *> charts;
    QList<ParametersStatistics *> statistics;
    QStringList labels;
    QStringList units;
    // Every tenth channel (c % 10 == 9) is a humidity channel in %RH, and its values below are
    // lowered by 60.
    for (int c = 0; c < channels; ++c) {
        labels << QStringLiteral("1-%1").arg(101 + c);
        units << (c % 10 == 9 ? QStringLiteral("%RH") : QStringLiteral("℃"));
    }
    // Each project adds its chart tab and then its statistics tab, so the first chart is on tab 0,
    // the visible tab. The replot figure printed at the end reads that chart.
    for (int p = 0; p < projects; ++p) {
        auto *chart = new ParametersChart;
        chart->SetData(2, labels, units);
        auto *stats = new ParametersStatistics;
        stats->SetData(2, QStringLiteral("湿热灭菌F0"), QStringLiteral("1"), QStringLiteral("121.1"),
            QStringLiteral("10"), QStringLiteral("整个验证周期"), QStringLiteral("0"), labels, units);
        tabs.addTab(chart, QStringLiteral("项目%1结果").arg(p + 1));
        tabs.addTab(stats, QStringLiteral("项目%1统计").arg(p + 1));
        charts << chart;
        statistics << stats;
    }
    // The first show and layout happen here, before the loop, so their cost stays out of every
    // scan.
    tabs.show();
    app.processEvents();

    Figures chartViews, statisticsViews, eventLoop, total;
    const QDateTime start = QDateTime::currentDateTime();
    QElapsedTimer timer;
    // Each scan is stamped one second after the one before. Its values follow a sine that drifts
    // with k and with the channel index.
    for (int k = 0; k < scans; ++k) {
        QList<double> values;
        values.reserve(channels);
        for (int c = 0; c < channels; ++c)
            values << 110 + 10 * std::sin(k * 0.01 + c * 0.1) + (c % 10 == 9 ? -60 : 0);
        const QDateTime t = start.addSecs(k);

        // The timer starts once per scan, so a, b and c are running totals. Each part is a
        // difference between them, and c is the whole scan.
        timer.start();
        for (ParametersChart *chart : qAsConst(charts))
            chart->AddData(t, values);
        const qint64 a = timer.nsecsElapsed();
        for (ParametersStatistics *stats : qAsConst(statistics))
            stats->AddData(t, values);
        const qint64 b = timer.nsecsElapsed();
        app.processEvents(); // the queued replot of the visible chart, table repaints
        const qint64 c = timer.nsecsElapsed();
        if (k >= measuredFrom) {
            chartViews.add(a);
            statisticsViews.add(b - a);
            eventLoop.add(c - b);
            total.add(c);
        }
    }

    std::printf("scans %d (figures from scan %d), %d projects x %d channels, one chart tab visible\n", scans,
        measuredFrom, projects, channels);
    std::printf("%-34s %8s %8s %8s\n", "part", "median", "p95", "max");
    auto line = [](const char *name, Figures &f) {
        std::printf("%-34s %8.3f %8.3f %8.3f ms\n", name, f.at(0.5), f.at(0.95), f.at(1.0));
    };
    line("chart views (table rows + curves)", chartViews);
    line("statistics views (two tables)", statisticsViews);
    line("event loop (replot, repaints)", eventLoop);
    line("whole scan", total);
    std::printf("%-34s %8.3f ms (QCustomPlot's own average)\n", "replot of the visible chart",
        charts.first()->chart()->replotTime(true));
    std::printf("target: the whole scan path of a 400-channel run within 20 ms at p95 (online-run issue)\n");
    return 0;
}
