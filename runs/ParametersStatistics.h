#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "ParametersChartModel.h"
#include "ParametersStatisticsRules.h"

#include <deque>

namespace Ui {
class ParametersStatistics;
}

// The live statistics of one project of an online run: per unit group the extremes with their
// channels, mean, spreads and standard deviation, and per channel the accumulated F-value.
class ParametersStatistics : public QWidget
{
    Q_OBJECT

public:
    explicit ParametersStatistics(QWidget *parent = nullptr);
    ~ParametersStatistics() override;

    void SetData(int decimals, const QString &type, const QString &interval, const QString &T0,
        const QString &Z, const QString &mode, const QString &threshold, const QStringList &labels,
        const QStringList &units);
    // One scan, one corrected value per channel; `readable` as for the chart view.
    void AddData(
        const QDateTime &time, const QList<double> &values, const QVector<bool> &readable = {});

    // A scan shown before without some unit's readings, now with them (or a scan not shown yet,
    // put in its place in time): its statistics row is written again, and the F-values from it on
    // are summed again as if it had come on time.
    void FillData(
        const QDateTime &time, const QList<double> &values, const QVector<bool> &readable = {});
    // How far back (seconds before the newest scan) a scan may still be filled in.
    void setFillWindow(int seconds) { m_fillWindowSeconds = seconds; }

    ParametersChartModel *statisticsModel() const { return m_statistics; }
    ParametersChartModel *fModel() const { return m_f; }
    const RunViews::FAccumulator &fValues() const { return m_fValues; }
    // The F-value settings are no numbers to compute from (the F table says so).
    bool fValuesInvalid() const { return m_fInvalid; }

private:
    void SetStatisticsHeader(const QStringList &units);
    void SetFHeader(const QStringList &labels);
    ParametersChartModel::Row statisticsRow(const QString &time, const QList<double> &values,
        const QVector<bool> &readable, RunViews::GroupStatistics &first) const;
    ParametersChartModel::Row fRow(const QString &time, const QList<double> &values) const;

    // The latest scans as they were summed, with the F sums before each: a late reading sums
    // again from its scan on.
    struct Recent
    {
        QDateTime time;
        QList<double> values;
        QVector<bool> usable;
        RunViews::FAccumulator before;
    };
    void keepRecent(
        const QDateTime &time, const QList<double> &values, const QVector<bool> &usable);

    Ui::ParametersStatistics *ui;
    ParametersChartModel *m_statistics = nullptr;
    ParametersChartModel *m_f = nullptr;
    int m_decimals = 0;
    int m_channelCount = 0;
    QString m_type;
    QStringList m_labels;
    RunViews::UnitGroups m_groups;
    RunViews::FAccumulator m_fValues;
    int m_zeroText = 0;
    // The project's F-value settings cannot be computed from: every F cell says so.
    bool m_fInvalid = false;
    int m_invalidText = 0;
    int m_fillWindowSeconds = 90;
    std::deque<Recent> m_recent;
};
