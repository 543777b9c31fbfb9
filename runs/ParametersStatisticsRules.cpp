/*
 * Turns one scan's channel values into per-unit group statistics and a running lethality sum per
 * channel. groupByUnit splits the channels into one or two groups, and readableMask marks which
 * values may count. groupStatistics calls findExtremes and uses the mask to give a group's count,
 * extremes, mean and population deviation. FAccumulator takes group 0's statistics each scan to
 * decide when summing starts; setUp must come first, since it sizes the sums to the channel list.
 */
#include "ParametersStatisticsRules.h"

#include <cmath>

#include "ChannelCoefficient.h"
#include "Tool.h"

namespace RunViews {

bool isTemperatureUnit(const QString &unit)
{
    return unit == QStringLiteral("℃") || unit == QStringLiteral("℉");
}

UnitGroups groupByUnit(const QStringList &channelUnits)
{
    UnitGroups groups;
    const QStringList distinct = Tool::DistinctUnits(channelUnits);
    // units always holds at least one entry, so units.first() below is valid even when no channel
    // is given.
    groups.units.append(distinct.value(0));
    if (!distinct.value(1).isEmpty())
        groups.units.append(distinct.at(1));
    groups.members.resize(groups.units.size());
    for (int c = 0; c < channelUnits.size(); ++c) {
        // With a single unit, a channel that does not match it still goes to group 0 but is marked
        // off the first unit.
        const bool first = channelUnits.at(c) == groups.units.first();
        groups.onFirstUnit.append(first);
        // A run has at most two units; anything not on the first unit is group 1.
        groups.members[first || groups.count() < 2 ? 0 : 1].append(c);
    }
    return groups;
}

QVector<bool> readableMask(const QList<double> &values, const QVector<bool> &given)
{
    QVector<bool> readable(values.size());
    for (int i = 0; i < values.size(); ++i)
        readable[i] = (given.isEmpty() || given.value(i)) && Correction::isReadable(values.at(i));
    return readable;
}

Extremes findExtremes(
    const QList<double> &values, const QVector<int> &channels, const QVector<bool> &readable)
{
    Extremes e;
    for (int c : channels) {
        if (!readable.value(c))
            continue;
        const double v = values.at(c);
        // The first readable channel seeds both indices, so each later comparison reads a readable
        // value.
        if (e.maxChannel < 0) {
            e.maxChannel = c;
            e.minChannel = c;
            continue;
        }
        if (v > values.at(e.maxChannel))
            e.maxChannel = c;
        if (v < values.at(e.minChannel))
            e.minChannel = c;
    }
    return e;
}

GroupStatistics groupStatistics(
    const QList<double> &values, const QVector<int> &channels, const QVector<bool> &readable)
{
    GroupStatistics s;
    const Extremes e = findExtremes(values, channels, readable);
    // No readable value: the defaults come back with count 0, which also keeps the divisions by
    // count below from dividing by zero.
    if (e.maxChannel < 0)
        return s;
    QList<double> taken;
    taken.reserve(channels.size());
    for (int c : channels) {
        if (readable.value(c))
            taken.append(values.at(c));
    }
    s.count = taken.size();
    s.maxChannel = e.maxChannel;
    s.minChannel = e.minChannel;
    s.maximum = values.at(e.maxChannel);
    s.minimum = values.at(e.minChannel);
    // Population formulas: values 1 and 3 give mean 2, squares 2, deviation sqrt(2/2) = 1.
    s.mean = Tool::ListSum(taken) / s.count;
    double squares = 0;
    for (double v : qAsConst(taken))
        squares += (v - s.mean) * (v - s.mean);
    s.deviation = std::sqrt(squares / s.count);
    return s;
}

int calculationMode(const QString &word)
{
    if (word == QStringLiteral("最高温度>xx"))
        return 1;
    if (word == QStringLiteral("最低温度>xx"))
        return 2;
    if (word == QStringLiteral("平均温度>xx"))
        return 3;
    return 0;
}

void FAccumulator::setUp(bool allowed, int mode, double threshold, double T0, double z,
    int intervalSeconds, bool temperatureFirst, const QList<bool> &onFirstUnit)
{
    m_allowed = allowed;
    m_mode = mode;
    m_threshold = threshold;
    m_T0 = T0;
    m_z = z;
    // 90 seconds gives 1.5 minutes.
    m_intervalMinutes = intervalSeconds / 60.0;
    m_temperatureFirst = temperatureFirst;
    m_onFirstUnit = onFirstUnit;
    m_sums = QVector<double>(onFirstUnit.size(), 0.0);
    // Mode 0 starts at once; modes 1 to 3 wait for the threshold test in addScan.
    m_running = allowed && mode == 0;
}

void FAccumulator::addScan(
    const GroupStatistics &group0, const QList<double> &values, const QVector<bool> &readable)
{
    // Once running, the test is never repeated; a group 0 with no readable value skips it for that
    // scan.
    if (m_allowed && !m_running && group0.count > 0) {
        const double watched = m_mode == 1 ? group0.maximum
            : m_mode == 2                  ? group0.minimum
                                           : group0.mean;
        if (watched > m_threshold)
            m_running = true;
    }
    // Nothing is summed when the first unit is not a temperature or the scan's channel count
    // differs from setUp's.
    if (!showsValues() || values.size() != m_sums.size())
        return;
    for (int i = 0; i < m_sums.size(); ++i) {
        // An overload or a non-number would make the channel's F meaningless for the rest of the
        // run.
        if (m_onFirstUnit.at(i) && readable.value(i))
            m_sums[i] += std::pow(10.0, (values.at(i) - m_T0) / m_z);
    }
}

double FAccumulator::value(int channel) const
{
    // Interval 60 s with one scan at v = T0 gives sum 1, so F = 1 minute; an index out of range
    // also yields 0.
    return m_onFirstUnit.value(channel) ? m_intervalMinutes * m_sums.at(channel) : 0.0;
}

} // namespace RunViews
