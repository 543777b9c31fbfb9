#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "ParametersChartModel.h"
#include "ParametersStatisticsRules.h"

class QCustomPlotL;

namespace Ui {
class ParametersChart;
}

// The live view of one project of an online run: the latest readings (extremes of each unit group
// coloured) above a trend chart with a legend whose check marks show and hide the curves.
class ParametersChart : public QWidget
{
    Q_OBJECT

public:
    explicit ParametersChart(QWidget *parent = nullptr);
    ~ParametersChart() override;

    void SetData(int decimals, const QStringList &labels, const QStringList &units);
    // One scan, one corrected value per channel. `readable` marks the readings that came as numbers
    // below the overload marker (empty: judged from the values); the others are shown but never
    // coloured as extremes and are left out of the curve.
    void AddData(
        const QDateTime &time, const QList<double> &values, const QVector<bool> &readable = {});

    // A scan shown before without some unit's readings, now with them (or a scan not shown yet,
    // put in its place in time).
    void FillData(
        const QDateTime &time, const QList<double> &values, const QVector<bool> &readable = {});

    // The run's scan interval: scans further apart than 1.5 intervals break the curve.
    void setScanInterval(int seconds) { m_intervalSeconds = seconds; }
    // Before the first scan the time axis spans the run, from its start to its planned end (an
    // hour when no later end is planned); once scans come it follows them.
    void ShowRunSpan(const QDateTime &start, const QDateTime &end);

    QCustomPlotL *chart() const { return m_chart; }
    ParametersChartModel *dataModel() const { return m_model; }

private slots:
    void pt_Chart_clicked(int row, int column);

private:
    void AddRow(const QDateTime &time, const QList<double> &values, const QVector<bool> &readable);
    ParametersChartModel::Row makeRow(
        const QDateTime &time, const QList<double> &values, const QVector<bool> &readable) const;
    void SetLegend();

    Ui::ParametersChart *ui;
    ParametersChartModel *m_model = nullptr;
    QCustomPlotL *m_chart = nullptr;
    int m_decimals = 0;
    int m_channelCount = 0;
    QStringList m_labels;
    RunViews::UnitGroups m_groups;
    QList<bool> m_curveVisible;
    int m_intervalSeconds = 0;
    QDateTime m_lastTime;
};
