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
    const ChannelCoefficient &coefficient, int from, int to, int maxPoints)
{
    Points p;
    from = qMax(0, from);
    to = qMin(to, store.count());
    const int count = to - from;
    if (count <= 0)
        return p;
    if (count <= maxPoints) {
        p.Keys.reserve(count);
        p.Values.reserve(count);
        for (int i = from; i < to; ++i) {
            p.Keys.append(keys.at(i));
            p.Values.append(corrected(store, i, channel, coefficient));
        }
        return p;
    }
    const int buckets = qMax(1, maxPoints / 2);
    const qint64 size = (qint64(count) + buckets - 1) / buckets;
    p.Keys.reserve(maxPoints);
    p.Values.reserve(maxPoints);
    for (qint64 start = from; start < to; start += size) {
        const int end = int(qMin<qint64>(to, start + size));
        int low = -1;
        int high = -1;
        double lowValue = 0;
        double highValue = 0;
        for (int i = int(start); i < end; ++i) {
            const double v = corrected(store, i, channel, coefficient);
            if (std::isnan(v))
                continue;
            if (low < 0 || v < lowValue) {
                low = i;
                lowValue = v;
            }
            if (high < 0 || v > highValue) {
                high = i;
                highValue = v;
            }
        }
        if (low < 0) {
            p.Keys.append(keys.at(int(start)));
            p.Values.append(std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        const int first = qMin(low, high);
        const int second = qMax(low, high);
        p.Keys.append(keys.at(first));
        p.Values.append(first == low ? lowValue : highValue);
        if (second != first) {
            p.Keys.append(keys.at(second));
            p.Values.append(second == high ? highValue : lowValue);
        }
    }
    return p;
}

} // namespace ReportChartData
