#pragma once

#include <QFontMetrics>
#include <QPair>
#include <QRect>
#include <QStringList>

#include <cmath>

#include "QCustomPlotL.h"

// What overlaps in the chart as last laid out: title, plot with its axes, legend and legend
// entries against each other; a title line wider than the chart; an empty legend in the layout;
// value labels closer than a line; time labels closer than their width, cut by the chart's edge or
// under the legend. Also the plot's share of the chart's height and width.
struct ChartLayout
{
    QStringList overlaps;
    double plotShare = 0;
    double plotWidthShare = 0;
    int entries = 0; // legend entries naming a curve
    int others = 0; // further legend entries (the count of curves left out)
};

inline ChartLayout chartLayout(QCustomPlotL &plot)
{
    ChartLayout result;
    const QRect view = plot.viewport();
    result.plotShare = double(plot.axisRect()->rect().height()) / view.height();
    result.plotWidthShare = double(plot.axisRect()->rect().width()) / view.width();
    if (QCPTextElement *title = plot.titleElement()) {
        const QFontMetrics metrics(title->font());
        for (const QString &line : title->text().split(QLatin1Char('\n'))) {
            if (metrics.horizontalAdvance(line) > title->rect().width())
                result.overlaps << QStringLiteral("title line wider than the chart: ") + line;
        }
    }
    // (A chart that never showed its legend keeps it, hidden, inside the plot.)
    const bool legendInLayout
        = plot.legend->layout() && plot.legend->layout() != plot.axisRect()->insetLayout();
    if (legendInLayout && !plot.legend->visible())
        result.overlaps << QStringLiteral("hidden legend in the layout");
    if (legendInLayout && plot.legend->itemCount() == 0)
        result.overlaps << QStringLiteral("empty legend in the layout");
    QList<QPair<QString, QRect>> boxes;
    if (plot.titleElement())
        boxes << qMakePair(QStringLiteral("title"), plot.titleElement()->outerRect());
    boxes << qMakePair(QStringLiteral("plot"), plot.axisRect()->outerRect());
    if (plot.legend->visible())
        boxes << qMakePair(QStringLiteral("legend"), plot.legend->outerRect());
    for (int i = 0; i < boxes.size(); ++i) {
        if (!view.contains(boxes.at(i).second))
            result.overlaps << boxes.at(i).first + QStringLiteral(" outside the chart");
        for (int j = i + 1; j < boxes.size(); ++j) {
            if (boxes.at(i).second.intersects(boxes.at(j).second))
                result.overlaps << boxes.at(i).first + QStringLiteral(" over ") + boxes.at(j).first;
        }
    }
    QList<QRect> entries;
    for (int k = 0; k < plot.legend->itemCount(); ++k) {
        QCPAbstractLegendItem *item = plot.legend->item(k);
        if (!item) // an empty cell of the last row
            continue;
        if (qobject_cast<QCPPlottableLegendItem *>(item))
            ++result.entries;
        else
            ++result.others;
        const QRect r = item->outerRect();
        if (!plot.legend->outerRect().contains(r))
            result.overlaps << QStringLiteral("legend entry %1 outside the legend").arg(k);
        // The entry's own contents need their width and height.
        if (r.width() < item->minimumOuterSizeHint().width()
            || r.height() < item->minimumOuterSizeHint().height())
            result.overlaps << QStringLiteral("legend entry %1 squeezed").arg(k);
        for (const QRect &other : qAsConst(entries)) {
            if (other.intersects(r))
                result.overlaps << QStringLiteral("legend entry %1 over another").arg(k);
        }
        entries << r;
    }
    for (QCPAxis *axis : { plot.yAxis, plot.yAxis2 }) {
        if (!axis->visible())
            continue;
        const int line = QFontMetrics(axis->tickLabelFont()).height();
        const QVector<double> ticks = axis->tickVector();
        for (int k = 1; k < ticks.size(); ++k) {
            if (std::fabs(axis->coordToPixel(ticks.at(k)) - axis->coordToPixel(ticks.at(k - 1)))
                < line)
                result.overlaps << axis->label() + QStringLiteral(" labels over each other");
        }
    }
    const QFontMetrics time(plot.xAxis->tickLabelFont());
    const QVector<double> ticks = plot.xAxis->tickVector();
    const QVector<QString> labels = plot.xAxis->tickVectorLabels();
    // Each time label, centred below its tick, whole inside the chart and clear of the legend.
    for (int k = 0; k < ticks.size(); ++k) {
        const QStringList lines = labels.at(k).split('\n');
        int width = 0;
        for (const QString &line : lines)
            width = qMax(width, time.horizontalAdvance(line));
        const int centre = int(std::lround(plot.xAxis->coordToPixel(ticks.at(k))));
        const QRect label(centre - (width + 1) / 2,
            plot.axisRect()->rect().bottom() + plot.xAxis->tickLabelPadding(), width,
            time.height() * lines.size());
        if (!view.contains(label))
            result.overlaps << QStringLiteral("time label %1 cut by the chart's edge").arg(k);
        if (plot.legend->visible() && plot.legend->outerRect().intersects(label))
            result.overlaps << QStringLiteral("time label %1 under the legend").arg(k);
    }
    for (int k = 1; k < ticks.size(); ++k) {
        int width = 0;
        for (const QString &part : labels.at(k).split('\n') + labels.at(k - 1).split('\n'))
            width = qMax(width, time.horizontalAdvance(part));
        if (plot.xAxis->coordToPixel(ticks.at(k)) - plot.xAxis->coordToPixel(ticks.at(k - 1))
            < width + 4)
            result.overlaps << QStringLiteral("time labels over each other");
    }
    result.overlaps.removeDuplicates();
    return result;
}
