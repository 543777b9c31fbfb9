#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <memory>
#include <thread>

#include "ChannelCoefficient.h"
#include "ReportChartData.h"
#include "ReportExportRecord.h"
#include "ReportSettings.h"
#include "ScanStore.h"
#include "qcustomplot.h"
#include "Tool.h"

struct Struct_Context;
class QAction;
class QCustomPlot;
class QCustomPlotL;
class QMenu;
class QTreeWidgetItem;
class QWaiting;

namespace Ui {
class VerificationReport;
}

// Export option presets from an opened project: the units and channel counts of the checked
// channels, as the report groups them.
struct ReportUnitPresets
{
    QString Unit1;
    QString Unit2;
    int UnitCount1 = 0;
    int UnitCount2 = 0;
};
ReportUnitPresets reportUnitPresets(const QStringList &units, const QList<bool> &checked);

// The page of the stored verification runs: the run list, a run's information and trend chart,
// deleting a run, the report settings and the report's export options.
class VerificationReport : public QWidget
{
    Q_OBJECT

public:
    explicit VerificationReport(QWidget *parent = nullptr);
    ~VerificationReport() override;

    void SetData(Struct_Context *context);

    // The chart as a report prints it `inches` large: the plot drawn again at that size, so its
    // texts print at their own point sizes, with ReportChartPpi pixels to the inch; one picture
    // per group of curves when the legend cannot list them all on one.
    static constexpr int ReportChartPpi = 160;
    static QList<QImage> ReportCharts(QCustomPlotL *plot, const QSizeF &inches);

    // The 26 information lines of a project with that many channels reported.
    static QStringList ProjectInfoLines(const Tool::Struct_Parameters &project, int channels);

signals:
    // `failure`: what the box says of a report that did not reach its name, empty for a fault
    // in the data.
    void MessageBox_signals(bool result, const QString &failure);

private slots:
    void pt_Query_clicked();
    void pt_Range_clicked();
    void pt_DisplayRange_clicked();
    void pt_TaggingAdd_clicked();
    void pt_TaggingDelete_clicked();
    void pt_SetRecord_clicked();
    void pt_CalibrationReport_clicked();
    void onGrpMenuTriggered(QAction *action);
    void treeItemChanged(QTreeWidgetItem *item, int column);
    void treeDoubleChanged(QTreeWidgetItem *item, int column);
    void MessageBox_slots(bool result, const QString &failure);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class TstVerificationReport;

    void ProjectQuery(const QString &filter);
    void ProjectView();
    // Opens the project of a clicked item (a project or one of its channels).
    void openItem(QTreeWidgetItem *item);
    void ProjectInfo();
    void ReportOptionLoad();
    void ProjectDelete();
    // The chart of a project's scans as the page shows it: worked out on the loading worker,
    // then given to the chart.
    struct ChartFill
    {
        QStringList Names;
        QStringList Units;
        QList<bool> Left;
        QVector<int> Channels;
        QVector<ChannelCoefficient> Coefficients;
        QVector<double> Keys;
        // Each curve's points, as the chart keeps them.
        QVector<QSharedPointer<QCPGraphDataContainer>> Curves;
    };
    static ChartFill chartFill(
        const Tool::Struct_Parameters &project, const QList<bool> &checked, const ScanStore &store);
    void DataDisplay(const ChartFill &fill);
    int checkedProject() const;
    // Starts the report worker on copies of everything it reads; false when it could not start.
    bool startGeneration();
    // Fills the curves for the shown time range: a long run is drawn from bucket extremes,
    // finer as the range narrows.
    void refillCurves();
    // The step between two scans that breaks a curve (0: none known).
    static double curveGapSeconds(const Tool::Struct_Parameters &project);

    Ui::VerificationReport *ui;
    QString m_notice;
    QString m_warning;
    QMenu *Menu = nullptr;
    QAction *ActionView = nullptr;
    QAction *ActionDelete = nullptr;
    Struct_Context *Context = nullptr;
    QWaiting *Waiting = nullptr;
    QCustomPlotL *Plot = nullptr;
    QList<QImage> ChartPictures;
    QList<bool> ChannelChecked;
    Tool::Struct_Layout LayoutRecord;
    Tool::Struct_Parameters Project;
    Tool::Struct_VerifyDevice DeviceRecord;
    QList<Tool::Struct_Parameters> ProjectList;
    // The opened project's scans as numbers, shared read-only with the report worker.
    std::shared_ptr<const ScanStore> ProjectData;
    Struct_ReportSet *ReportSet = nullptr;
    Struct_ReportExport *ReportExport = nullptr;

    bool m_menuFilled = false;
    QVector<double> m_keys;
    QVector<int> m_curveChannels;
    QVector<ChannelCoefficient> m_curveCoefficients;
    QTimer m_refill;
    // The report worker; the page waits for it before it goes.
    std::thread m_worker;
};
