/*
 * Turns a scan store into chart curves: keys() gives one time key per scan, and curves() pairs
 * keys.at(i) with scan i to produce corrected readings per channel. Short ranges give every scan;
 * long ranges are reduced per bucket to its lowest and highest reading. Hole points keep a line
 * from crossing a time gap.
 */
#include "ReportChartData.h"

#include <cmath>
#include <limits>

namespace ReportChartData {

QVector<double> keys(const ScanStore &store)
{
    QVector<double> k;
    k.reserve(store.count());
    for (int i = 0; i < store.count(); ++i)
        k.append(double(store.time(i).toSecsSinceEpoch()));
    return k;
}

namespace {

// NaN for a channel outside the store, a misaligned scan, or a raw or corrected reading that is
// not readable, so such a scan draws as a gap.
double corrected(const ScanStore &store, int scan, int channel, const ChannelCoefficient &c)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (channel < 0 || channel >= store.channels() || store.isMisaligned(scan))
        return nan;
    const double raw = store.value(scan, channel);
    if (!Correction::isReadable(raw))
        return nan;
    const double v = Correction::apply(raw, c);
    return Correction::isReadable(v) ? v : nan;
}

} // namespace

Points curve(const ScanStore &store, const QVector<double> &keys, int channel,
    const ChannelCoefficient &coefficient, int from, int to, int maxPoints, double gapSeconds)
{
    // curves() sizes its result by the channel list, so entry 0 is always there.
    return curves(store, keys, { channel }, { coefficient }, from, to, maxPoints, gapSeconds)
        .value(0);
}

QVector<Points> curves(const ScanStore &store, const QVector<double> &keys,
    const QVector<int> &channels, const QVector<ChannelCoefficient> &coefficients, int from, int to,
    int maxPoints, double gapSeconds)
{
    const int n = channels.size();
    QVector<Points> out(n);
    // Clamping keeps every index inside both the store and keys; an empty or inverted range
    // returns one empty Points per channel.
    from = qMax(0, from);
    to = qMin(to, store.count());
    const int count = to - from;
    if (count <= 0 || n == 0)
        return out;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // True when scans i - 1 and i lie further apart than a gap.
    const auto holeBefore
        = [&](int i) { return gapSeconds > 0 && keys.at(i) - keys.at(i - 1) > gapSeconds; };
    // The gap point sits midway between the two scans and goes into every curve at once.
    const auto addHole = [&](int i) {
        const double key = (keys.at(i - 1) + keys.at(i)) / 2;
        for (Points &p : out) {
            p.Keys.append(key);
            p.Values.append(nan);
        }
    };
    // Few enough scans: one point per scan and channel, so all curves share the same keys.
    if (count <= maxPoints) {
        for (Points &p : out) {
            p.Keys.reserve(count);
            p.Values.reserve(count);
        }
        for (int i = from; i < to; ++i) {
            if (i > from && holeBefore(i))
                addHole(i);
            for (int k = 0; k < n; ++k) {
                out[k].Keys.append(keys.at(i));
                out[k].Values.append(corrected(store, i, channels.at(k), coefficients.at(k)));
            }
        }
        return out;
    }
    // Each bucket yields up to two points. For example, 25000 scans with maxPoints 10000 give 5000
    // buckets of 5 scans; a hole can end a bucket early and add more.
    const int buckets = qMax(1, maxPoints / 2);
    const qint64 size = (qint64(count) + buckets - 1) / buckets;
    for (Points &p : out) {
        p.Keys.reserve(maxPoints);
        p.Values.reserve(maxPoints);
    }
    QVector<int> low(n);
    QVector<int> high(n);
    QVector<double> lowValue(n);
    QVector<double> highValue(n);
    // This loop reads each scan's row once for all channels, repeating the checks of corrected()
    // inline.
    for (qint64 start = from, end = from; start < to; start = end) {
        end = qMin<qint64>(to, start + size);
        // A bucket ends at a hole; the next one starts behind it.
        for (qint64 i = start + 1; i < end; ++i) {
            if (holeBefore(int(i))) {
                end = i;
                break;
            }
        }
        // A -1 index means the channel has no readable reading in this bucket yet.
        low.fill(-1);
        high.fill(-1);
        for (int i = int(start); i < int(end); ++i) {
            if (store.isMisaligned(i))
                continue;
            const double *row = store.row(i);
            for (int k = 0; k < n; ++k) {
                const int channel = channels.at(k);
                if (channel < 0 || channel >= store.channels())
                    continue;
                const double raw = row[channel];
                if (!Correction::isReadable(raw))
                    continue;
                const double v = Correction::apply(raw, coefficients.at(k));
                if (!Correction::isReadable(v))
                    continue;
                // Strict comparisons keep the earliest scan on ties, so a flat bucket gives a
                // single point.
                if (low[k] < 0 || v < lowValue[k]) {
                    low[k] = i;
                    lowValue[k] = v;
                }
                if (high[k] < 0 || v > highValue[k]) {
                    high[k] = i;
                    highValue[k] = v;
                }
            }
        }
        for (int k = 0; k < n; ++k) {
            Points &p = out[k];
            // A bucket with no readable reading becomes one NaN at its first scan's key.
            if (low[k] < 0) {
                p.Keys.append(keys.at(int(start)));
                p.Values.append(nan);
                continue;
            }
            // The two extremes are emitted in scan order, so keys stay ascending.
            const int first = qMin(low[k], high[k]);
            const int second = qMax(low[k], high[k]);
            p.Keys.append(keys.at(first));
            p.Values.append(first == low[k] ? lowValue[k] : highValue[k]);
            if (second != first) {
                p.Keys.append(keys.at(second));
                p.Values.append(second == high[k] ? highValue[k] : lowValue[k]);
            }
        }
        // A hole in front of the next bucket's first scan is added here, since the inner search
        // only looks past a bucket's start.
        if (end < to && holeBefore(int(end)))
            addHole(int(end));
    }
    return out;
}

} // namespace ReportChartData
