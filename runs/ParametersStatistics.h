#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "ParametersStatisticsRules.h"

class ParametersChartModel;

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

    ParametersChartModel *statisticsModel() const { return m_statistics; }
    ParametersChartModel *fModel() const { return m_f; }
    const RunViews::FAccumulator &fValues() const { return m_fValues; }

private:
    void SetStatisticsHeader(const QStringList &units);
    void SetFHeader(const QStringList &labels, const QStringList &units);
    RunViews::GroupStatistics AddStatistics(
        const QString &time, const QList<double> &values, const QVector<bool> &readable);
    void AddFValue(const QString &time, const QList<double> &values);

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
};
