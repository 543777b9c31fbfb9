#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The arithmetic behind the live views of a run, apart from the widgets so it can be checked alone.
namespace RunViews {

// The channels of one project split by unit: group 0 holds the channels of the first distinct unit
// (a temperature unit when there is one), group 1 all others.
struct UnitGroups
{
    QStringList units; // the units kept: one or two
    QList<bool> onFirstUnit; // per channel
    QVector<QVector<int>> members; // per group, its channel indices in channel order

    int count() const { return units.size(); }
};

UnitGroups groupByUnit(const QStringList &channelUnits);

bool isTemperatureUnit(const QString &unit);

// Per channel: whether its value may enter statistics and F-values. An empty mask means every value
// is judged by itself (a number below the instruments' overload marker).
QVector<bool> readableMask(const QList<double> &values, const QVector<bool> &given = {});

// The extremes of one group: the first of equal extremes wins (strict comparisons in channel
// order). Unreadable values are passed over; -1 when the group holds no readable value.
struct Extremes
{
    int maxChannel = -1;
    int minChannel = -1;
};

Extremes findExtremes(
    const QList<double> &values, const QVector<int> &channels, const QVector<bool> &readable);

struct GroupStatistics
{
    int count = 0; // readable values taken in
    int maxChannel = -1;
    int minChannel = -1;
    double maximum = 0;
    double minimum = 0;
    double mean = 0;
    double deviation = 0; // population standard deviation
};

GroupStatistics groupStatistics(
    const QList<double> &values, const QVector<int> &channels, const QVector<bool> &readable);

// The calculation range word of a project as a mode: 0 whole cycle, 1 maximum, 2 minimum, 3 mean
// above the threshold; any other word is 0.
int calculationMode(const QString &word);

// Lethality per channel: F = I/60 * sum of 10^((v - T0)/z), summed from the scan that starts it
// (mode 0 from the first scan; modes 1 to 3 from the first scan whose group-0 maximum, minimum or
// mean lies strictly above the threshold) and never stopped.
class FAccumulator
{
public:
    void setUp(bool allowed, int mode, double threshold, double T0, double z, int intervalSeconds,
        bool temperatureFirst, const QList<bool> &onFirstUnit);

    // Applies the start test to group 0's statistics, then sums the scan when running.
    void addScan(
        const GroupStatistics &group0, const QList<double> &values, const QVector<bool> &readable);

    bool running() const { return m_running; }
    // Channel values are shown only while running with a temperature as the first unit.
    bool showsValues() const { return m_running && m_temperatureFirst; }
    int channelCount() const { return m_sums.size(); }
    double sum(int channel) const { return m_sums.at(channel); }
    // The F value of a channel in minutes; 0 for a channel of the second unit.
    double value(int channel) const;

private:
    bool m_allowed = false;
    bool m_running = false;
    bool m_temperatureFirst = false;
    int m_mode = 0;
    double m_threshold = 0;
    double m_T0 = 0;
    double m_z = 0;
    double m_intervalMinutes = 0;
    QList<bool> m_onFirstUnit;
    QVector<double> m_sums;
};

} // namespace RunViews
