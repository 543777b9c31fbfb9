#pragma once

#include <QVector>

#include "ChannelCoefficient.h"
#include "ScanStore.h"

// The points of one channel's curve on the report page's chart.
namespace ReportChartData {

// Points a curve gets at most: the chart's tooltip limit.
constexpr int MaxPoints = 10000;

struct Points
{
    QVector<double> Keys; // seconds since 1970
    QVector<double> Values; // corrected; NaN leaves a gap
};

// The scan times of the store as chart keys.
QVector<double> keys(const ScanStore &store);

// The corrected readings of stored channel `channel` for scans `from` to `to` (excluded). Up to
// `maxPoints` scans give one point each; more give, per bucket of neighbouring scans, its lowest
// and highest reading in time order (a bucket without a readable reading gives one gap point),
// so every peak stays drawn. A misaligned scan is a gap. With `gapSeconds` above 0, scans
// further apart than that (missing scans: a link outage) get a gap point between them, so no
// line is drawn across the hole; buckets never span such a hole.
Points curve(const ScanStore &store, const QVector<double> &keys, int channel,
    const ChannelCoefficient &coefficient, int from, int to, int maxPoints = MaxPoints,
    double gapSeconds = 0);

// The same for several channels in one pass over the scans (the readings of a scan lie side by
// side, so one pass reads the store once instead of once per channel).
QVector<Points> curves(const ScanStore &store, const QVector<double> &keys,
    const QVector<int> &channels, const QVector<ChannelCoefficient> &coefficients, int from, int to,
    int maxPoints = MaxPoints, double gapSeconds = 0);

} // namespace ReportChartData
