/*
 * Keeps two live tables for one project of a run: per unit group the extremes with their channels,
 * mean, spreads and standard deviation, and per channel the accumulated F-value. SetData must come
 * first, since it sets the unit groups, channel count and F settings that the row builders use.
 * AddData appends one scan to both tables. FillData rewrites a scan still inside the recent
 * window. It restores the F accumulator saved before that scan and sums every later kept scan
 * again, so late readings count as if they had come on time.
 */
#include "ParametersStatistics.h"

#include <QHeaderView>

#include "ParametersChartModel.h"
#include "RunTableView.h"
#include "RunWizard.h"
#include "ui_ParametersStatistics.h"

namespace {

// Both tables share this setup: read-only cells, whole-row selection and the fast grid from
// RunTableView.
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
    // units must not be empty, since first() is read from the groups built from them.
    const bool temperatureFirst = RunViews::isTemperatureUnit(m_groups.units.first());
    // A setting that is no number is said so, never read as 0: no F-value is summed from it.
    const RunWizard::FValueProblem problem = RunWizard::fValueProblem(type, T0, Z, mode, threshold);
    m_fInvalid = problem != RunWizard::FValueProblem::None;
    ui->groupBox_2->setTitle(m_fInvalid
            ? tr("F值") + QStringLiteral(" — ") + RunWizard::fValueInvalidText(problem, mode)
            : tr("F值"));
    m_invalidText = m_f->fixedText(tr("无效"));
    // F-values are summed only for types other than "冻干验证" and only when the settings are valid.
    // Invalid settings are never converted to 0 for summing.
    const bool allowed = type != QStringLiteral("冻干验证") && !m_fInvalid;
    m_fValues.setUp(allowed, RunViews::calculationMode(mode), threshold.toDouble(), T0.toDouble(),
        Z.toDouble(), interval.toInt(), temperatureFirst, m_groups.onFirstUnit);

    m_statistics->setDecimals(decimals);
    m_statistics->setLabels(labels);
    m_f->setDecimals(decimals);
    SetStatisticsHeader(m_groups.units);
    SetFHeader(labels);
}

void ParametersStatistics::SetStatisticsHeader(const QStringList &units)
{
    // QT_TR_NOOP only marks the words for translation, and tr translates them at run time. Each
    // group gets these nine columns in the order statisticsRow writes its cells. For example,
    // units {"℃", "%"} give 1 + 9 × 2 = 19 columns.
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

void ParametersStatistics::SetFHeader(const QStringList &labels)
{
    // F-values are minutes at the reference temperature, whatever the channel measures.
    QStringList headers { tr("采集时间") };
    const QString minutes = tr("分钟");
    // One column per channel after the time column, matching the cells fRow writes.
    for (int c = 0; c < labels.size(); ++c)
        headers << labels.at(c) + QStringLiteral("(") + minutes + QStringLiteral(")");
    m_f->setHeaders(headers);
    ui->tableWidget_F->resizeColumnsToContents();
}

void ParametersStatistics::AddData(
    const QDateTime &time, const QList<double> &values, const QVector<bool> &readable)
{
    // Emptiness is recorded before appending, so columns are sized to real content only on each
    // table's first row.
    const bool statisticsWasEmpty = m_statistics->rowCount() == 0;
    const bool fWasEmpty = m_f->rowCount() == 0;
    const QString text = time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QVector<bool> usable = RunViews::readableMask(values, readable);
    // The scan is kept before addScan, so its stored snapshot holds the F sums from before this
    // scan, which FillData restarts from.
    keepRecent(time, values, usable);
    // Statistics first: the scan that starts the accumulation is itself summed.
    RunViews::GroupStatistics group0;
    m_statistics->appendRow(statisticsRow(text, values, usable, group0));
    RunTableView::scrollToBottom(ui->tableWidget_Statistics);
    m_fValues.addScan(group0, values, usable);
    m_f->appendRow(fRow(text, values));
    RunTableView::scrollToBottom(ui->tableWidget_F);
    if (statisticsWasEmpty)
        ui->tableWidget_Statistics->resizeColumnsToContents();
    if (fWasEmpty)
        ui->tableWidget_F->resizeColumnsToContents();
}

void ParametersStatistics::keepRecent(
    const QDateTime &time, const QList<double> &values, const QVector<bool> &usable)
{
    m_recent.push_back({ time, values, usable, m_fValues });
    // With the default 90 s and the newest scan at 12:01:40, a kept scan from 12:00:05 (95 s) is
    // dropped and one from 12:00:10 (90 s) stays.
    while (!m_recent.empty() && m_recent.front().time.secsTo(time) > m_fillWindowSeconds)
        m_recent.pop_front();
}

void ParametersStatistics::FillData(
    const QDateTime &time, const QList<double> &values, const QVector<bool> &readable)
{
    const QVector<bool> usable = RunViews::readableMask(values, readable);
    const QString text = time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Its place among the kept scans: the same time, or before the first later one.
    std::size_t at = m_recent.size();
    // With kept times 10, 20 and 30, filling 20 stops at 2, and because entry 1 has the same time
    // it is replaced at index 1. Filling 25 stops at 2 and inserts there. Filling 35 stays at 3,
    // the end.
    while (at > 0 && time < m_recent[at - 1].time)
        --at;
    const bool replaces = at > 0 && m_recent[at - 1].time == time;
    if (replaces) {
        --at;
        m_recent[at].values = values;
        m_recent[at].usable = usable;
    } else if (at == 0 && !m_recent.empty()) {
        // Older than what is kept: it can no longer be summed in its place.
        return;
    } else {
        // An inserted scan starts from the sums saved before the scan it precedes, or from the
        // current sums when it is the newest.
        const RunViews::FAccumulator before
            = at < m_recent.size() ? m_recent[at].before : m_fValues;
        m_recent.insert(m_recent.begin() + std::ptrdiff_t(at), { time, values, usable, before });
    }
    RunViews::GroupStatistics group0;
    m_statistics->putRow(statisticsRow(text, values, usable, group0));
    // The F-values from this scan on, summed again in order.
    m_fValues = m_recent[at].before;
    for (std::size_t i = at; i < m_recent.size(); ++i) {
        Recent &scan = m_recent[i];
        scan.before = m_fValues;
        const RunViews::GroupStatistics first
            = m_groups.count() > 0 && scan.values.size() == m_channelCount
            ? RunViews::groupStatistics(scan.values, m_groups.members.at(0), scan.usable)
            : RunViews::GroupStatistics();
        m_fValues.addScan(first, scan.values, scan.usable);
        m_f->putRow(fRow(scan.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), scan.values));
    }
}

ParametersChartModel::Row ParametersStatistics::statisticsRow(const QString &time,
    const QList<double> &values, const QVector<bool> &readable,
    RunViews::GroupStatistics &first) const
{
    ParametersChartModel::Row row;
    row.time = time;
    // first is reset so a caller gets empty statistics when there are no groups.
    first = RunViews::GroupStatistics();
    for (int g = 0; g < m_groups.count(); ++g) {
        // A scan whose value count differs from the channel count gives empty statistics, so all
        // its groups get empty cells.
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
    return row;
}

ParametersChartModel::Row ParametersStatistics::fRow(
    const QString &time, const QList<double> &values) const
{
    ParametersChartModel::Row row;
    row.time = time;
    // A row whose value count differs from the accumulator's channel count gets no cells. While no
    // F-values are shown, each cell holds "无效" for invalid settings or "0.00" otherwise.
    if (values.size() == m_fValues.channelCount()) {
        row.cells.reserve(values.size());
        for (int i = 0; i < values.size(); ++i) {
            if (m_fValues.showsValues()) {
                row.cells.append(ParametersChartModel::number(m_fValues.value(i)));
            } else {
                ParametersChartModel::Cell zero;
                zero.kind = ParametersChartModel::Cell::FixedText;
                zero.index = m_fInvalid ? m_invalidText : m_zeroText;
                row.cells.append(zero);
            }
        }
    }
    return row;
}
