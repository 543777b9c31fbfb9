#include "ParametersStatistics.h"

#include <QHeaderView>

#include "ParametersChartModel.h"
#include "RunTableView.h"
#include "ui_ParametersStatistics.h"

namespace {

void setUpTable(QTableView *table, ParametersChartModel *model)
{
    table->setModel(model);
    RunTableView::useFastGrid(table);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
}

} // namespace

ParametersStatistics::ParametersStatistics(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ParametersStatistics)
{
    ui->setupUi(this);
    m_statistics = new ParametersChartModel(this);
    m_f = new ParametersChartModel(this);
    setUpTable(ui->tableWidget_Statistics, m_statistics);
    setUpTable(ui->tableWidget_F, m_f);
    // Before the accumulation starts every F cell reads this, whatever the decimals.
    m_zeroText = m_f->fixedText(QStringLiteral("0.00"));
}

ParametersStatistics::~ParametersStatistics()
{
    delete ui;
}

void ParametersStatistics::SetData(int decimals, const QString &type, const QString &interval,
    const QString &T0, const QString &Z, const QString &mode, const QString &threshold,
    const QStringList &labels, const QStringList &units)
{
    m_decimals = decimals;
    m_type = type;
    m_labels = labels;
    m_channelCount = labels.size();
    m_groups = RunViews::groupByUnit(units);
    const bool temperatureFirst = RunViews::isTemperatureUnit(m_groups.units.first());
    const bool allowed = type != QStringLiteral("冻干验证");
    m_fValues.setUp(allowed, RunViews::calculationMode(mode), threshold.toDouble(), T0.toDouble(),
        Z.toDouble(), interval.toInt(), temperatureFirst, m_groups.onFirstUnit);

    m_statistics->setDecimals(decimals);
    m_statistics->setLabels(labels);
    m_f->setDecimals(decimals);
    SetStatisticsHeader(m_groups.units);
    SetFHeader(labels, units);
}

void ParametersStatistics::SetStatisticsHeader(const QStringList &units)
{
    static const char *const words[]
        = { QT_TR_NOOP("最大值"), QT_TR_NOOP("最大值通道"), QT_TR_NOOP("最小值"),
              QT_TR_NOOP("最小值通道"), QT_TR_NOOP("平均值"), QT_TR_NOOP("最大-最小"),
              QT_TR_NOOP("最大-平均"), QT_TR_NOOP("平均-最小"), QT_TR_NOOP("标准差") };
    QStringList headers { tr("采集时间") };
    for (const QString &unit : units) {
        for (const char *word : words)
            headers << tr(word) + QStringLiteral("(") + unit + QStringLiteral(")");
    }
    m_statistics->setHeaders(headers);
    ui->tableWidget_Statistics->resizeColumnsToContents();
}

void ParametersStatistics::SetFHeader(const QStringList &labels, const QStringList &units)
{
    QStringList headers { tr("采集时间") };
    for (int c = 0; c < labels.size(); ++c)
        headers << labels.at(c) + QStringLiteral("(") + units.value(c) + QStringLiteral(")");
    m_f->setHeaders(headers);
    ui->tableWidget_F->resizeColumnsToContents();
}

void ParametersStatistics::AddData(
    const QDateTime &time, const QList<double> &values, const QVector<bool> &readable)
{
    const bool statisticsWasEmpty = m_statistics->rowCount() == 0;
    const bool fWasEmpty = m_f->rowCount() == 0;
    const QString text = time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QVector<bool> usable = RunViews::readableMask(values, readable);
    // Statistics first: the scan that starts the accumulation is itself summed.
    const RunViews::GroupStatistics group0 = AddStatistics(text, values, usable);
    m_fValues.addScan(group0, values, usable);
    AddFValue(text, values);
    if (statisticsWasEmpty)
        ui->tableWidget_Statistics->resizeColumnsToContents();
    if (fWasEmpty)
        ui->tableWidget_F->resizeColumnsToContents();
}

RunViews::GroupStatistics ParametersStatistics::AddStatistics(
    const QString &time, const QList<double> &values, const QVector<bool> &readable)
{
    ParametersChartModel::Row row;
    row.time = time;
    RunViews::GroupStatistics first;
    for (int g = 0; g < m_groups.count(); ++g) {
        const RunViews::GroupStatistics s = values.size() == m_channelCount
            ? RunViews::groupStatistics(values, m_groups.members.at(g), readable)
            : RunViews::GroupStatistics();
        if (g == 0)
            first = s;
        if (s.count == 0) {
            // No readable value in the group: its nine cells stay empty.
            row.cells.resize(row.cells.size() + 9);
            continue;
        }
        row.cells << ParametersChartModel::number(s.maximum)
                  << ParametersChartModel::label(s.maxChannel)
                  << ParametersChartModel::number(s.minimum)
                  << ParametersChartModel::label(s.minChannel)
                  << ParametersChartModel::number(s.mean)
                  << ParametersChartModel::number(s.maximum - s.minimum)
                  << ParametersChartModel::number(s.maximum - s.mean)
                  << ParametersChartModel::number(s.mean - s.minimum)
                  << ParametersChartModel::number(s.deviation);
    }
    m_statistics->appendRow(std::move(row));
    RunTableView::scrollToBottom(ui->tableWidget_Statistics);
    return first;
}

void ParametersStatistics::AddFValue(const QString &time, const QList<double> &values)
{
    ParametersChartModel::Row row;
    row.time = time;
    if (values.size() == m_fValues.channelCount()) {
        row.cells.reserve(values.size());
        for (int i = 0; i < values.size(); ++i) {
            if (m_fValues.showsValues()) {
                row.cells.append(ParametersChartModel::number(m_fValues.value(i)));
            } else {
                ParametersChartModel::Cell zero;
                zero.kind = ParametersChartModel::Cell::FixedText;
                zero.index = m_zeroText;
                row.cells.append(zero);
            }
        }
    }
    m_f->appendRow(std::move(row));
    RunTableView::scrollToBottom(ui->tableWidget_F);
}
