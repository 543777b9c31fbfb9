/*
 * Shows live readings of a run in three parts: a table model of recent rows, a trend chart and a
 * legend table whose first column shows and hides each curve. SetData must run first, since it
 * creates the chart, sets the table headers and builds the legend. Before that, AddData and
 * FillData only reach the table. AddData appends scans in arrival order and breaks the curves with
 * a NaN point across missed scans. FillData puts a scan at its place in time. Both turn unusable
 * readings into empty cells and curve gaps. m_lastTime tracks the newest scan and stops
 * ShowRunSpan once data arrives.
 */
#include "ParametersChart.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidgetItem>

#include <limits>

#include "ParametersChartModel.h"
#include "QCustomPlotL.h"
#include "RunTableView.h"
#include "ui_ParametersChart.h"

namespace {

// Text colours for the highest and lowest usable reading of each unit group in a table row.
const QColor MaximumColour(255, 0, 0);
const QColor MinimumColour(0, 255, 0);

// The legend's check column uses icons, not a Qt check state, so toggling replaces the whole item.
QTableWidgetItem *checkItem(bool checked)
{
    return new QTableWidgetItem(
        QIcon(checked ? QStringLiteral(":/MERVO_Temp/Image/Checkbox_checked.png")
                      : QStringLiteral(":/MERVO_Temp/Image/Checkbox_unchecked.png")),
        QString());
}

} // namespace

ParametersChart::ParametersChart(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ParametersChart)
{
    ui->setupUi(this);
    m_model = new ParametersChartModel(this);
    ui->tableWidget_Data->setModel(m_model);
    RunTableView::useFastGrid(ui->tableWidget_Data);

    QTableWidget *legend = ui->tableWidget_Chart;
    legend->setColumnCount(3);
    legend->setShowGrid(false);
    legend->horizontalHeader()->hide();
    legend->verticalHeader()->hide();
    legend->setEditTriggers(QAbstractItemView::NoEditTriggers);
    legend->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Columns are the check icon, the colour bar and the channel name; the name column stretches.
    legend->setColumnWidth(0, 13);
    legend->setColumnWidth(1, 13);
    legend->setColumnWidth(2, 60);
    legend->horizontalHeader()->setStretchLastSection(true);
    // Every legend click comes here, but pt_Chart_clicked acts only on column 0.
    connect(legend, &QTableWidget::cellClicked, this, &ParametersChart::pt_Chart_clicked);
}

ParametersChart::~ParametersChart()
{
    delete ui;
}

void ParametersChart::SetData(int decimals, const QStringList &labels, const QStringList &units)
{
    m_decimals = decimals;
    m_labels = labels;
    m_channelCount = labels.size();
    // m_groups feeds both the chart's unit axes and the per-group extremes that makeRow colours.
    m_groups = RunViews::groupByUnit(units);

    // Column 0 is the time. Each channel header is its label with the unit in brackets, e.g.
    // "T1(℃)". units.value gives empty brackets when units is shorter than labels.
    QStringList headers { tr("采集时间") };
    for (int c = 0; c < m_channelCount; ++c)
        headers << labels.at(c) + QStringLiteral("(") + units.value(c) + QStringLiteral(")");

    // The chart exists only from here on, and the methods that need it check for null before using
    // it.
    m_chart = new QCustomPlotL;
    ui->horizontalLayout_Chart->addWidget(m_chart);
    m_chart->SetPrecision(decimals);
    m_chart->SetGraph(labels, m_groups.units, m_groups.onFirstUnit, false);

    // SetLegend reads the curve colours from the chart, so it must follow SetGraph.
    SetLegend();

    m_model->setDecimals(decimals);
    m_model->setHeaders(headers);
    QTableView *table = ui->tableWidget_Data;
    table->verticalHeader()->hide();
    table->resizeColumnsToContents();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void ParametersChart::ShowRunSpan(const QDateTime &start, const QDateTime &end)
{
    // Once a scan has set m_lastTime, the axis follows the data, so the span applies only before
    // the first scan. An end that is invalid or not after the start falls back to one hour: a
    // start of 08:00 with an end of 07:00 shows 08:00–09:00.
    if (!m_chart || m_lastTime.isValid() || !start.isValid())
        return;
    m_chart->SetXRange(start, end.isValid() && end > start ? end : start.addSecs(3600));
}

void ParametersChart::SetLegend()
{
    QTableWidget *legend = ui->tableWidget_Chart;
    legend->setRowCount(m_channelCount);
    // All curves start visible, matching the checked icons set below.
    m_curveVisible.clear();
    for (int i = 0; i < m_channelCount; ++i) {
        m_curveVisible.append(true);
        QColor colour;
        // The bar takes its colour from the chart so that it matches the curve it names.
        m_chart->GetGraphColor(i, colour);
        auto *bar = new QLabel;
        bar->setStyleSheet(QStringLiteral("QLabel{background-color:rgb(%1,%2,%3);}")
                               .arg(colour.red())
                               .arg(colour.green())
                               .arg(colour.blue()));
        bar->setMaximumSize(13, 3);
        auto *container = new QWidget;
        auto *layout = new QHBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar, 0, Qt::AlignCenter);

        legend->setItem(i, 0, checkItem(true));
        legend->setCellWidget(i, 1, container);
        auto *name = new QTableWidgetItem(m_labels.at(i));
        // Clearing these flags keeps the name cell from being selected.
        name->setFlags(name->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        legend->setItem(i, 2, name);
    }
    legend->resizeColumnsToContents();
}

void ParametersChart::AddData(
    const QDateTime &time, const QList<double> &values, const QVector<bool> &readable)
{
    // The resulting mask drives both the empty table cells and the curve gaps.
    const QVector<bool> usable = RunViews::readableMask(values, readable);
    AddRow(time, values, usable);
    if (!m_chart)
        return;
    const double gap = std::numeric_limits<double>::quiet_NaN();
    // Scans missing since the last one (a link outage): a point without values breaks every
    // curve, so no line is drawn across the hole.
    if (m_intervalSeconds > 0 && m_lastTime.isValid()
        && m_lastTime.msecsTo(time) > qint64(m_intervalSeconds) * 1500) {
        QList<double> hole;
        for (int i = 0; i < values.size(); ++i)
            hole << gap;
        m_chart->AddData(m_lastTime.addSecs(m_intervalSeconds), hole);
    }
    // AddData always sets this scan as the latest; FillData only ever moves it forward.
    m_lastTime = time;
    QList<double> points = values;
    for (int i = 0; i < points.size(); ++i) {
        // An overload would stretch the axis to 1E+37; the curve shows a gap instead.
        if (!usable.at(i))
            points[i] = gap;
    }
    m_chart->AddData(time, points);
}

void ParametersChart::FillData(
    const QDateTime &time, const QList<double> &values, const QVector<bool> &readable)
{
    const QVector<bool> usable = RunViews::readableMask(values, readable);
    // putRow replaces the row with the same time text or inserts it in order. Its false result,
    // for a scan older than every row of a full table, is ignored, so such a scan reaches only the
    // chart.
    m_model->putRow(makeRow(time, values, usable));
    if (!m_chart)
        return;
    const double gap = std::numeric_limits<double>::quiet_NaN();
    QList<double> points = values;
    for (int i = 0; i < points.size(); ++i) {
        if (!usable.at(i))
            points[i] = gap;
    }
    m_chart->SetData(time, points);
    // The hole that followed the missing scan stays a hole after it.
    const QDateTime next = m_chart->NextTime(time);
    // If the chart's next point after this scan lies more than 1.5 intervals later, a NaN point
    // goes one interval after this scan. For example, with a 10 s interval, a filled scan at
    // 12:00:00 and a next point at 12:00:30 give a gap at 12:00:10.
    if (m_intervalSeconds > 0 && next.isValid()
        && time.msecsTo(next) > qint64(m_intervalSeconds) * 1500) {
        QList<double> hole;
        for (int i = 0; i < values.size(); ++i)
            hole << gap;
        m_chart->SetData(time.addSecs(m_intervalSeconds), hole);
    }
    // A late scan filled in here never moves the reference for AddData's gap check backwards.
    if (!m_lastTime.isValid() || time > m_lastTime)
        m_lastTime = time;
}

void ParametersChart::AddRow(
    const QDateTime &time, const QList<double> &values, const QVector<bool> &readable)
{
    const bool wasEmpty = m_model->rowCount() == 0;
    m_model->appendRow(makeRow(time, values, readable));
    RunTableView::scrollToBottom(ui->tableWidget_Data);
    // Columns are sized to the first row's content once, not on every scan.
    if (wasEmpty)
        ui->tableWidget_Data->resizeColumnsToContents();
}

ParametersChartModel::Row ParametersChart::makeRow(
    const QDateTime &time, const QList<double> &values, const QVector<bool> &readable) const
{
    ParametersChartModel::Row row;
    row.time = time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    row.cells.reserve(values.size());
    // An overload or a text that is not a number shows as an empty cell, never as a number.
    for (int i = 0; i < values.size(); ++i)
        row.cells.append(readable.value(i, true) ? ParametersChartModel::number(values.at(i))
                                                 : ParametersChartModel::Cell());
    // Extremes are coloured only when there is a value for every channel, because the group
    // members are channel positions.
    if (values.size() == m_channelCount) {
        for (const QVector<int> &members : qAsConst(m_groups.members)) {
            const RunViews::Extremes e = RunViews::findExtremes(values, members, readable);
            // A negative index means the group had no usable reading, so nothing is coloured for
            // it.
            if (e.maxChannel < 0)
                continue;
            // Maximum first, then minimum: a one-channel group ends green.
            row.colours.append({ e.maxChannel + 1, MaximumColour });
            row.colours.append({ e.minChannel + 1, MinimumColour });
        }
    }
    return row;
}

void ParametersChart::pt_Chart_clicked(int row, int column)
{
    // Besides the column check, the row bound also covers clicks made before SetLegend has filled
    // m_curveVisible.
    if (column != 0 || row < 0 || row >= m_curveVisible.size())
        return;
    m_curveVisible[row] = !m_curveVisible.at(row);
    m_chart->SetGraphVisible(row, m_curveVisible.at(row));
    // The new item replaces the old one, which swaps the icon.
    ui->tableWidget_Chart->setItem(row, 0, checkItem(m_curveVisible.at(row)));
}
