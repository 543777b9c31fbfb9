/*
 * Runs the page of stored verification runs: the project tree, opening one project's scans, its
 * information text and trend chart, deleting a project, and producing the PDF or Excel report.
 * ProjectQuery fills ProjectList and the tree so that their indexes match, and only one project is
 * checked at a time. ProjectView loads that project's scans into a ScanStore on a worker, then
 * sets Project, ChannelChecked and ProjectData together before it shows the information, the chart
 * and the export presets. The chart's curves are built once with ReportChartData::MaxPoints, and
 * each x-range change starts a zero-delay timer that refills them for the visible span. A report
 * copies everything into ReportInputs, is prepared and sized on a worker, and is then written on
 * m_worker, whose result comes back through MessageBox_signals.
 */
#include "VerificationReport.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QTreeWidget>

#include <algorithm>
#include <system_error>

#include "BusyWork.h"
#include "NumberText.h"
#include "PasswordHash.h"
#include "QCustomPlotL.h"
#include "QWaiting.h"
#include "ReportChartData.h"
#include "ReportGeneration.h"
#include "ReportPassword.h"
#include "RunWizard.h"
#include "Struct_Context.h"
#include "VerificationReportExcel.h"
#include "VerificationReportExport.h"
#include "VerificationReportPDF.h"
#include "VerificationReportSet.h"
#include "ui_VerificationReport.h"

namespace {

// Project start and end times are stored as text in this form; QDateTime::fromString returns an
// invalid date-time for text that does not match it exactly.
const char *const TimeFormat = "yyyy-MM-dd hh:mm:ss";

QString joined(const QStringList &list)
{
    return list.join(QLatin1Char(','));
}

// Keeps each text once, in the order it first appears: units [℃, kPa, ℃] give [℃, kPa]. The first
// unit seen therefore stays at index 0, which chartFill uses to pick the left axis.
QStringList firstSeen(const QStringList &texts)
{
    QStringList distinct;
    for (const QString &t : texts) {
        if (!distinct.contains(t))
            distinct << t;
    }
    return distinct;
}

} // namespace

// Only entries whose checked flag is true count, and a checked list shorter than units treats the
// missing entries as unchecked. Unit1 and Unit2 are the first two entries of Tool::DistinctUnits
// over the checked units, empty when it gives fewer. Every checked channel whose unit is not Unit1
// counts toward UnitCount2: used units [℃, ℃, kPa] with Unit1 ℃ give counts 2 and 1.
ReportUnitPresets reportUnitPresets(const QStringList &units, const QList<bool> &checked)
{
    QStringList used;
    for (int i = 0; i < units.size(); ++i) {
        if (checked.value(i, false))
            used << units.at(i);
    }
    const QStringList distinct = Tool::DistinctUnits(used);
    ReportUnitPresets p;
    p.Unit1 = distinct.value(0);
    p.Unit2 = distinct.value(1);
    for (const QString &unit : used) {
        if (unit == p.Unit1)
            ++p.UnitCount1;
        else
            ++p.UnitCount2;
    }
    // A count is forced to zero whenever its unit is empty, so with a single unit UnitCount2 stays
    // 0 even if a channel fell to the else branch above.
    if (p.Unit1.isEmpty())
        p.UnitCount1 = 0;
    if (p.Unit2.isEmpty())
        p.UnitCount2 = 0;
    return p;
}

VerificationReport::VerificationReport(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::VerificationReport)
{
    m_notice = tr("提示");
    m_warning = tr("警告");
    ui->setupUi(this);
    ui->plainTextEdit_Data->setReadOnly(true);
    connect(
        ui->pushButton_Query, &QPushButton::clicked, this, &VerificationReport::pt_Query_clicked);
    connect(ui->treeWidget_Device, &QTreeWidget::itemClicked, this,
        &VerificationReport::treeItemChanged);
    connect(ui->treeWidget_Device, &QTreeWidget::itemDoubleClicked, this,
        &VerificationReport::treeDoubleChanged);
    connect(ui->pushButton_SetReport, &QPushButton::clicked, this,
        &VerificationReport::pt_SetRecord_clicked);
    connect(ui->pushButton_CalibrationReport, &QPushButton::clicked, this,
        &VerificationReport::pt_CalibrationReport_clicked);
    connect(ui->pushButton_DisplayRange, &QPushButton::clicked, this,
        &VerificationReport::pt_DisplayRange_clicked);
    connect(
        ui->pushButton_Range, &QPushButton::clicked, this, &VerificationReport::pt_Range_clicked);
    connect(ui->pushButton_TimeAdd, &QPushButton::clicked, this,
        &VerificationReport::pt_TaggingAdd_clicked);
    connect(ui->pushButton_TimeDelete, &QPushButton::clicked, this,
        &VerificationReport::pt_TaggingDelete_clicked);

    // Both records are owned here and deleted in the destructor; dialogs get the raw pointers and
    // edit the records in place.
    ReportSet = new Struct_ReportSet;
    ReportExport = new Struct_ReportExport;
    connect(
        this, &VerificationReport::MessageBox_signals, this, &VerificationReport::MessageBox_slots);

    // The menu gets its two actions only on first use, in contextMenuEvent.
    Menu = new QMenu(this);
    connect(Menu, &QMenu::triggered, this, &VerificationReport::onGrpMenuTriggered);
    ActionView = new QAction(tr("查看项目"), this);
    ActionDelete = new QAction(tr("删除项目"), this);

    // How a project is opened, said where the user looks for it.
    auto *hint
        = new QLabel(tr("双击项目（或右键“查看项目”）打开该项目；打开前可勾选要显示和导出的通道。"),
            ui->groupBox);
    hint->setObjectName(QStringLiteral("label_OpenHint"));
    hint->setWordWrap(true);
    // The hint goes in row 2 of the group box's grid, across both columns, and the same text is
    // also the tree's tooltip.
    ui->gridLayout->addWidget(hint, 2, 0, 1, 2);
    ui->treeWidget_Device->setToolTip(hint->text());

    // Single-shot with zero delay: many x-range changes during one drag or zoom restart the same
    // timer, so the curves are refilled once, after pending events are handled.
    m_refill.setSingleShot(true);
    m_refill.setInterval(0);
    connect(&m_refill, &QTimer::timeout, this, &VerificationReport::refillCurves);

    // Settings are loaded before the first query and stored back in the destructor.
    ReportSettings::load(*ReportSet);
    ReportExportTables::load(ReportExport->Tables);
    // An empty filter matches every name, so the page opens with the full list.
    ProjectQuery(QString());
}

VerificationReport::~VerificationReport()
{
    // Destroying a joinable std::thread ends the program, and the worker still uses this object to
    // emit its result, so it is joined before anything is deleted.
    if (m_worker.joinable())
        m_worker.join();
    ReportSettings::store(*ReportSet);
    delete ui;
    delete ReportSet;
    delete ReportExport;
    // The plot became a child of this page when it was added to the layout; deleting it here also
    // takes it out of the page's children, so it is not deleted twice.
    delete Plot;
}

void VerificationReport::SetData(Struct_Context *context)
{
    Context = context;
    // The context is taken on every call, but the plot is made only on the first; without a
    // context its precision falls back to 2 decimals.
    if (Plot)
        return;
    Plot = new QCustomPlotL(nullptr);
    Plot->SetPrecision(context ? context->DataAccuracy : 2);
    ui->verticalLayout_Chart->addWidget(Plot);
    // Each x-range change only restarts the refill timer; refillCurves does the work.
    connect(Plot->xAxis, QOverload<const QCPRange &>::of(&QCPAxis::rangeChanged), this,
        [this](const QCPRange &) { m_refill.start(); });
}

// --- The project list ---

void VerificationReport::ProjectQuery(const QString &filter)
{
    // The list is emptied first, so a failed query leaves an empty tree rather than stale
    // projects.
    ProjectList.clear();
    QTreeWidget *tree = ui->treeWidget_Device;
    tree->clear();
    tree->setColumnCount(1);
    tree->setHeaderLabels({ tr("项目列表") });
    QList<Tool::Struct_Parameters> rows;
    // The filter is bound: a quote or any other character is matched, never run.
    if (Tool::queryParametersWhere(rows, QStringLiteral("Name like '%' || ? || '%'"), { filter })) {
        // Rows are kept in the reverse of the query's order. ProjectList's index must stay equal
        // to the tree's top-level index, because checkedProject's row number is used directly on
        // ProjectList.
        std::reverse(rows.begin(), rows.end());
        ProjectList = rows;
    }
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    for (const Tool::Struct_Parameters &p : ProjectList) {
        auto *item = new QTreeWidgetItem(tree, { p.Start + QStringLiteral("  ") + p.Name });
        item->setFlags(flags);
        item->setCheckState(0, Qt::Unchecked);
        // There is one child per channel, in ChannelNumber order, so child c stands for channel c
        // in ChannelChecked and in chartFill.
        for (const QString &number : p.ChannelNumber) {
            auto *child = new QTreeWidgetItem(item, { number });
            child->setFlags(flags);
            child->setCheckState(0, Qt::Unchecked);
        }
    }
}

// Runs on a user click, after Qt has already toggled the check box. Only one project may be
// checked: checking any item clears every other project and its channels. setCheckState raises no
// itemClicked, so the changes made here do not call back into this slot.
void VerificationReport::treeItemChanged(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    QTreeWidget *tree = ui->treeWidget_Device;
    QTreeWidgetItem *project = item->parent() ? item->parent() : item;
    if (item->checkState(0) == Qt::Checked) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *other = tree->topLevelItem(i);
            if (other == project || other->checkState(0) == Qt::Unchecked)
                continue;
            other->setCheckState(0, Qt::Unchecked);
            for (int c = 0; c < other->childCount(); ++c)
                other->child(c)->setCheckState(0, Qt::Unchecked);
        }
    }
    // A channel click sets its project's tri-state from the children. With 3 channels and 2
    // checked the project becomes PartiallyChecked; with 0 checked it is Unchecked, and with 3 it
    // is Checked.
    if (item->parent()) {
        int checked = 0;
        for (int c = 0; c < project->childCount(); ++c) {
            if (project->child(c)->checkState(0) == Qt::Checked)
                ++checked;
        }
        project->setCheckState(0,
            checked == 0                           ? Qt::Unchecked
                : checked == project->childCount() ? Qt::Checked
                                                   : Qt::PartiallyChecked);
        return;
    }
    const Qt::CheckState state = item->checkState(0);
    // A project click spreads the project's state to all its channels; a partial state is left as
    // it is.
    if (state == Qt::PartiallyChecked)
        return;
    for (int c = 0; c < item->childCount(); ++c)
        item->child(c)->setCheckState(0, state);
}

// Returns the first project that is not Unchecked, so a partially checked one counts as chosen; -1
// when none is.
int VerificationReport::checkedProject() const
{
    const QTreeWidget *tree = ui->treeWidget_Device;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->checkState(0) != Qt::Unchecked)
            return i;
    }
    return -1;
}

void VerificationReport::treeDoubleChanged(QTreeWidgetItem *item, int)
{
    openItem(item);
}

void VerificationReport::openItem(QTreeWidgetItem *item)
{
    // The project opened is the one clicked. Not checked yet, it becomes the checked one with all
    // its channels; already checked, it opens with the channels ticked in it.
    QTreeWidgetItem *project = item ? (item->parent() ? item->parent() : item) : nullptr;
    // Setting the check in code raises no itemClicked, so treeItemChanged is called by hand to
    // clear the other projects and tick every channel. A null item opens whatever project is
    // checked.
    if (project && project->checkState(0) == Qt::Unchecked) {
        project->setCheckState(0, Qt::Checked);
        treeItemChanged(project, 0);
    }
    ProjectView();
}

void VerificationReport::contextMenuEvent(QContextMenuEvent *event)
{
    QTreeWidget *tree = ui->treeWidget_Device;
    const QPoint inTree = tree->mapFromGlobal(event->globalPos());
    // The menu shows only when the click lands inside the tree, the tree has rows and one of them
    // is current.
    if (tree->topLevelItemCount() == 0 || !tree->rect().contains(inTree) || !tree->currentItem())
        return;
    if (!m_menuFilled) {
        Menu->addAction(ActionView);
        Menu->addAction(ActionDelete);
        m_menuFilled = true;
    }
    Menu->exec(event->globalPos());
    event->accept();
}

void VerificationReport::onGrpMenuTriggered(QAction *action)
{
    // View opens the current item's project, while Delete acts on the checked project, since
    // ProjectDelete reads checkedProject.
    if (action == ActionView)
        openItem(ui->treeWidget_Device->currentItem());
    else if (action == ActionDelete)
        ProjectDelete();
}

void VerificationReport::pt_Query_clicked()
{
    ProjectQuery(ui->lineEdit_Query->text());
    // The audit entry is written even when the query finds nothing; without a context the user
    // name is empty.
    Tool::saveAuditLog(
        Context ? Context->CurrentUser.Name : QString(), tr("报告管理"), tr("查询验证报告"));
}

// --- Opening a project ---

void VerificationReport::ProjectView()
{
    // The project comes from the checked row, and the channels shown are the ones ticked under it,
    // one flag per channel item.
    const int index = checkedProject();
    if (index < 0 || index >= ProjectList.size())
        return;
    const QTreeWidgetItem *item = ui->treeWidget_Device->topLevelItem(index);
    QList<bool> checked;
    for (int c = 0; c < item->childCount(); ++c)
        checked << (item->child(c)->checkState(0) == Qt::Checked);
    const Tool::Struct_Parameters project = ProjectList.at(index);
    // A long run takes seconds to read: on a worker with its own connection, under the busy box,
    // while the window goes on painting. The opened run's scans and curves are let go once the
    // new run's first scan is read, so two long runs are never held at once; a project without
    // scans leaves the opened one as it was. The chart's curves are worked out there too, so
    // the window is not held up once the box closes.
    std::shared_ptr<const ScanStore> opened = std::move(ProjectData);
    // Moving ProjectData out leaves it null during the load, so DataDisplay and refillCurves do
    // nothing meanwhile. released records whether the load callback let the opened store go.
    bool released = false;
    // (Curves removed, not emptied: an emptied curve keeps its memory.)
    if (Plot)
        Plot->clearGraphs();
    m_keys = QVector<double>();
    std::shared_ptr<ScanStore> store;
    ChartFill fill;
    const QString name = project.Name;
    const int channels = project.ChannelNumber.size();
    // The locals are captured by reference and read right after the call, which relies on
    // BusyWork::run returning only once the task has finished.
    BusyWork::run(this, tr("数据加载中，请稍等..."), [&]() {
        store = ScanStore::load(name, channels, [&]() {
            opened.reset();
            released = true;
        });
        // The chart is worked out only for a store with scans; an empty or failed load leaves fill
        // empty.
        if (store && store->count() > 0)
            fill = chartFill(project, checked, *store);
        return store != nullptr;
    });
    // With no store or no scans the new project is not opened, and Project, ChannelChecked and
    // ProjectData go on describing the earlier one.
    if (!store || store->count() == 0) {
        if (!released) {
            // The opened run stays, its curves drawn again.
            ProjectData = std::move(opened);
            if (ProjectData)
                DataDisplay(chartFill(Project, ChannelChecked, *ProjectData));
        } else if (Plot) {
            // Its scans were let go for a read that then failed: nothing stays opened.
            Plot->clearGraphs();
            Plot->replot();
            ui->pushButton_CalibrationReport->setEnabled(false);
        }
        QMessageBox::information(this, m_notice, tr("当前项目没有采集的数据!"));
        return;
    }
    // On success the three members are set together, because the info text, the chart and the
    // report read them as one project.
    Project = project;
    ChannelChecked = checked;
    ProjectData = std::move(store);
    ProjectInfo();
    DataDisplay(fill);
    // The export options are preset only after the chart is shown, from the newly set Project and
    // ChannelChecked.
    ReportOptionLoad();
    Tool::saveAuditLog(Context ? Context->CurrentUser.Name : QString(), tr("报告管理"),
        tr("查看验证报告：") + Project.Name);
}

QStringList VerificationReport::ProjectInfoLines(const Tool::Struct_Parameters &p, int channels)
{
    // A mode text ending in the two letters xx gets the sterilisation parameter and a degree sign
    // in their place: with parameter 121, Axx becomes A121℃.
    QString mode = Tool::TranslateKey(p.SterilizationCount);
    if (mode.endsWith(QStringLiteral("xx")))
        mode = mode.left(mode.size() - 2) + p.SterilizationParameter + QStringLiteral("℃");
    QStringList sources;
    for (const QString &source : p.ChannelSource)
        sources << VerificationReportMain::SourceText(source);
    // Gives 26 lines in a fixed order, with blank strings as empty separator lines; the
    // channel-count line shows the channels argument.
    QStringList lines = { tr("项目名称:") + p.Name, tr("创建人:") + p.AddName,
        tr("创建时间:") + p.AddTime, QString(), tr("使用的采集设备"),
        tr("型号：") + joined(p.CollectionModel), tr("序列号：") + joined(p.CollectionSN),
        tr("通讯方式：") + joined(Tool::ListToText(p.CollectionSignalMode)),
        tr("IP地址/串口号：") + joined(p.CollectionSignal1),
        tr("端口号/波特率：") + joined(p.CollectionSignal2),
        tr("扫描间隔：") + p.CollectionInterval + tr("秒"),
        tr("扫描速率：") + Tool::TranslateKey(p.CollectionRate),
        tr("通道文件名：") + joined(p.ChannelName), tr("通道数量：") + QString::number(channels),
        QString(), tr("相关参数"), tr("校准数据源：") + joined(sources),
        tr("项目备注：") + p.Remarks, tr("灭菌类型：") + Tool::TranslateKey(p.SterilizationType),
        tr("标准灭菌温度T0：") + p.SterilizationT0, tr("Z值：") + p.SterilizationZ,
        tr("灭菌计算方式：") + mode, tr("数据采集开始时间：") + p.Start,
        tr("数据采集终止时间：") + p.End, tr("通道编号：") + joined(p.ChannelNumber),
        tr("通道单位：") + joined(p.ChannelUnit) };
    // Settings no F-value can be computed from are said, under the settings themselves.
    const RunWizard::FValueProblem problem = RunWizard::fValueProblem(p.SterilizationType,
        p.SterilizationT0, p.SterilizationZ, p.SterilizationCount, p.SterilizationParameter);
    // The F-value note is inserted right after the calculation-mode line, giving 27 lines; indexOf
    // finds the first line equal to that text.
    if (problem != RunWizard::FValueProblem::None)
        lines.insert(lines.indexOf(tr("灭菌计算方式：") + mode) + 1,
            RunWizard::fValueInvalidText(problem, p.SterilizationCount));
    return lines;
}

void VerificationReport::ProjectInfo()
{
    ui->plainTextEdit_Data->clear();
    // The count passed is ChannelChecked.size(), the number of channel items under the project,
    // checked or not.
    for (const QString &line : ProjectInfoLines(Project, ChannelChecked.size()))
        ui->plainTextEdit_Data->appendPlainText(line);
}

void VerificationReport::ReportOptionLoad()
{
    // Options are written into the shared export record, which the export dialog then edits and
    // startGeneration copies.
    Struct_ReportExport &r = *ReportExport;
    r.SterilizationType = Project.SterilizationType;
    r.SterilizationT0 = Project.SterilizationT0;
    r.SterilizationZ = Project.SterilizationZ;
    r.SterilizationCount = Project.SterilizationCount;
    r.SterilizationParameter = Project.SterilizationParameter;
    r.CollectionInterval = Project.CollectionInterval;
    r.ProjectName = Project.Name;
    const ReportUnitPresets units = reportUnitPresets(Project.ChannelUnit, ChannelChecked);
    r.Unit1 = units.Unit1;
    r.Unit2 = units.Unit2;
    r.UnitCount1 = units.UnitCount1;
    r.UnitCount2 = units.UnitCount2;
    r.Start = QDateTime::fromString(Project.Start, QLatin1String(TimeFormat));
    r.End = QDateTime::fromString(Project.End, QLatin1String(TimeFormat));
    // Every segment's count goes back to 1 for each newly opened project.
    for (Struct_Segment &s : r.Segments)
        s.Count = QStringLiteral("1");
    // The report button is enabled once a project with scans is open; ProjectView disables it when
    // a failed load has let the opened project go.
    ui->pushButton_CalibrationReport->setEnabled(true);
}

void VerificationReport::ProjectDelete()
{
    // The checks run in order: delete right, password typed, password matching the stored hash, a
    // project checked. Each failure stops with a message and deletes nothing.
    if (!Context || !Context->CurrentUser.DeleteVerification) {
        QMessageBox::information(this, m_warning, tr("此用户无权限删除数据!"));
        return;
    }
    QString typed;
    if (!ReportPassword::ask(this, typed))
        return;
    if (!PasswordHash::verify(typed, Context->CurrentUser.Password)) {
        QMessageBox::information(this, m_warning, tr("密码错误!"));
        return;
    }
    const int index = checkedProject();
    if (index < 0 || index >= ProjectList.size()) {
        QMessageBox::information(this, m_notice, tr("请先选择需要删除的项目!"));
        return;
    }
    const QString name = ProjectList.at(index).Name;
    // The project and its scans go together, or neither; a long run's scans take seconds, so
    // the delete runs on a worker under the busy box.
    if (!BusyWork::run(
            this, tr("数据删除中，请稍等..."), [name]() { return Tool::deleteParameters(name); })) {
        QMessageBox::information(this, m_warning, tr("删除数据失败!"));
        return;
    }
    Tool::saveAuditLog(Context->CurrentUser.Name, tr("报告管理"), tr("删除验证报告：") + name);
    // The list is queried again without a filter, whatever the query box holds.
    ProjectQuery(QString());
}

void VerificationReport::pt_SetRecord_clicked()
{
    // Modal; the dialog edits the shared ReportSet through its pointer, and the page stores it
    // back in its destructor.
    VerificationReportSet dialog(nullptr);
    dialog.SetData(Context, ReportSet, true);
    dialog.exec();
}

// --- The chart ---

VerificationReport::ChartFill VerificationReport::chartFill(
    const Tool::Struct_Parameters &project, const QList<bool> &checked, const ScanStore &store)
{
    ChartFill fill;
    // Runs on the loading worker and reads only its arguments. Units come from every channel of
    // the project, checked or not, in first-seen order.
    fill.Units = firstSeen(project.ChannelUnit);
    for (int i = 0; i < project.ChannelUnit.size(); ++i) {
        if (!checked.value(i, false))
            continue;
        fill.Names << project.ChannelLabel.value(i);
        // A channel goes on the left axis when its unit is the project's first unit: units [℃, ℃,
        // kPa], all checked, give Left [true, true, false].
        fill.Left << (project.ChannelUnit.at(i) == fill.Units.value(0));
        fill.Channels << i;
        ChannelCoefficient c;
        // Coefficient texts that are not numbers give 0.
        c.A = project.ChannelA.value(i).toDouble();
        c.B = project.ChannelB.value(i).toDouble();
        c.C = project.ChannelC.value(i).toDouble();
        fill.Coefficients << c;
    }
    fill.Keys = ReportChartData::keys(store);
    // The chart takes no curves for more than two units.
    if (fill.Units.size() <= 2) {
        QVector<ReportChartData::Points> curves = ReportChartData::curves(store, fill.Keys,
            fill.Channels, fill.Coefficients, 0, store.count(), ReportChartData::MaxPoints,
            curveGapSeconds(project));
        // The curves in the chart's own containers, which the chart then takes as they are:
        // hundreds of curves copied on the GUI thread would hold the window up.
        for (ReportChartData::Points &p : curves) {
            QVector<QCPGraphData> points(p.Keys.size());
            for (int i = 0; i < p.Keys.size(); ++i)
                points[i] = QCPGraphData(p.Keys.at(i), p.Values.at(i));
            auto data = QSharedPointer<QCPGraphDataContainer>::create();
            // The true argument tells the container the keys are already sorted, so it does not
            // sort them again.
            data->set(points, true);
            fill.Curves << data;
            // Each source curve is emptied once it is converted, so its points and the converted
            // copy are not both held for long.
            p = ReportChartData::Points();
        }
    }
    return fill;
}

void VerificationReport::DataDisplay(const ChartFill &fill)
{
    // Without a plot or opened scans nothing is drawn; ProjectView nulls ProjectData while it
    // loads.
    if (!Plot || !ProjectData)
        return;
    Plot->clearGraphs();
    // The right-axis range fields show only when there are at least two units.
    const bool twoAxes = fill.Units.size() >= 2;
    ui->label_RightRange->setVisible(twoAxes);
    ui->lineEdit_RightRange1->setVisible(twoAxes);
    ui->label_RightRange1->setVisible(twoAxes);
    ui->lineEdit_RightRange2->setVisible(twoAxes);

    m_curveChannels = fill.Channels;
    m_curveCoefficients = fill.Coefficients;
    Plot->SetTitle(Project.Name);
    m_keys = fill.Keys;
    // If the chart refuses the graphs, or the curve count does not match the checked channels, the
    // channel lists are cleared: no curves are set and refillCurves returns at once.
    if (!Plot->SetGraph(fill.Names, fill.Units, fill.Left, true)
        || fill.Curves.size() != m_curveChannels.size()) {
        m_curveChannels.clear();
        m_curveCoefficients.clear();
    }
    const int curves = m_curveChannels.size();
    for (int k = 0; k < curves; ++k) {
        // The last curve through the chart's own call: it fits the axes once for all curves
        // and turns the mouse handling on.
        if (k + 1 < curves)
            Plot->graph(k)->setData(fill.Curves.at(k));
        else
            Plot->SetGraphData(k, fill.Curves.at(k));
    }
    // Any refill queued by an axis change in the calls above is dropped, since the curves just set
    // already span the whole run.
    m_refill.stop();

    // The display-range and tagging editors start at the project's stored start and end, and the
    // range fields show the axes' current ranges to 2 decimals.
    const QDateTime start = QDateTime::fromString(Project.Start, QLatin1String(TimeFormat));
    const QDateTime end = QDateTime::fromString(Project.End, QLatin1String(TimeFormat));
    ui->dateTimeEdit_DisplayRange1->setDateTime(start);
    ui->dateTimeEdit_TimeTagging->setDateTime(start);
    ui->dateTimeEdit_DisplayRange2->setDateTime(end);
    ui->lineEdit_LeftRange1->setText(NumberText::fixed(Plot->yAxis->range().lower, 2));
    ui->lineEdit_LeftRange2->setText(NumberText::fixed(Plot->yAxis->range().upper, 2));
    ui->lineEdit_RightRange1->setText(NumberText::fixed(Plot->yAxis2->range().lower, 2));
    ui->lineEdit_RightRange2->setText(NumberText::fixed(Plot->yAxis2->range().upper, 2));
    ui->pushButton_TimeAdd->setEnabled(true);
    ui->pushButton_TimeDelete->setEnabled(true);
}

double VerificationReport::curveGapSeconds(const Tool::Struct_Parameters &project)
{
    // Scans further apart than 1.5 intervals were not measured between: the curve breaks.
    const double interval = project.CollectionInterval.toDouble();
    // An interval of 2 s gives a gap of 3 s; a zero, negative or unreadable interval gives 0,
    // which means no break.
    return interval > 0 ? 1.5 * interval : 0.0;
}

void VerificationReport::refillCurves()
{
    // Only a run with more scans than MaxPoints is refilled, since a shorter one already shows
    // every scan. The graph count must also still match the stored channel list.
    if (!Plot || !ProjectData || ProjectData->count() <= ReportChartData::MaxPoints
        || Plot->graphCount() != m_curveChannels.size())
        return;
    const QCPRange range = Plot->xAxis->range();
    // m_keys is expected sorted ascending. For keys [0, 10, 20, 30, 40] and a range of 12 to 31,
    // from is 2 and to is 4; widened by one scan each way they become 1 and 5, so scans 1 to 4 are
    // drawn.
    int from = int(std::lower_bound(m_keys.begin(), m_keys.end(), range.lower) - m_keys.begin());
    int to = int(std::upper_bound(m_keys.begin(), m_keys.end(), range.upper) - m_keys.begin());
    // One scan beyond each edge, so the lines run to the border.
    from = qMax(0, from - 1);
    to = qMin(m_keys.size(), to + 1);
    const QVector<ReportChartData::Points> points
        = ReportChartData::curves(*ProjectData, m_keys, m_curveChannels, m_curveCoefficients, from,
            to, ReportChartData::MaxPoints, curveGapSeconds(Project));
    for (int k = 0; k < m_curveChannels.size(); ++k)
        Plot->graph(k)->setData(points.at(k).Keys, points.at(k).Values, true);
    // A queued replot is merged with other pending replots.
    Plot->replot(QCustomPlot::rpQueuedReplot);
}

void VerificationReport::pt_DisplayRange_clicked()
{
    // The chosen display range also becomes the report's start and end.
    ReportExport->Start = ui->dateTimeEdit_DisplayRange1->dateTime();
    ReportExport->End = ui->dateTimeEdit_DisplayRange2->dateTime();
    if (Plot)
        Plot->SetXRange(ReportExport->Start, ReportExport->End);
}

void VerificationReport::pt_Range_clicked()
{
    if (!Plot)
        return;
    Plot->SetYRange(ui->lineEdit_LeftRange1->text().toDouble(),
        ui->lineEdit_LeftRange2->text().toDouble(), ui->lineEdit_RightRange1->text().toDouble(),
        ui->lineEdit_RightRange2->text().toDouble());
}

void VerificationReport::pt_TaggingAdd_clicked()
{
    const QString remark = ui->lineEdit_TimeRemarks->text();
    if (remark.isEmpty()) {
        QMessageBox::information(this, m_warning, tr("备注信息不能为空!"));
        return;
    }
    // A remark must have 1 to 6 characters. A missing plot and a refused marker both show the
    // too-many-markers message.
    if (remark.size() > 6) {
        QMessageBox::information(this, m_warning, tr("备注信息数超限!"));
        return;
    }
    if (!Plot || !Plot->AddMarker(ui->dateTimeEdit_TimeTagging->dateTime(), remark))
        QMessageBox::information(this, m_warning, tr("添加标注线超量!"));
}

void VerificationReport::pt_TaggingDelete_clicked()
{
    if (Plot)
        Plot->ClearMarkers();
}

// --- The report ---

QList<QImage> VerificationReport::ReportCharts(QCustomPlotL *plot, const QSizeF &inches)
{
    // Drawn again, not grabbed from the screen: laid out at its printed size in the pixels its
    // fonts are measured in, then drawn with the pixels a page needs.
    const double dpi = QPixmap(1, 1).logicalDpiY();
    const QSize size(qRound(inches.width() * dpi), qRound(inches.height() * dpi));
    // A zero width or height gives no pictures.
    if (size.isEmpty())
        return {};
    return plot->printPictures(size, ReportChartPpi / dpi);
}

void VerificationReport::pt_CalibrationReport_clicked()
{
    // Context must be set before this button is used, because it is read here without a check.
    const Tool::Struct_UesrManagement &user = Context->CurrentUser;
    if (!user.DownloadVerification || (!user.ExportPDF && !user.ExportExcel)) {
        QMessageBox::information(this, tr("警告"), tr("当前用户没有权限使用该功能!"));
        return;
    }
    {
        VerificationReportExport dialog(nullptr);
        dialog.SetData(ReportExport, user.ExportPDF, user.ExportExcel);
        dialog.show();
        // The dialog edits ReportExport in place; any result other than Accepted cancels the
        // report.
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // The chart as shown, drawn at the size the chosen format prints it.
    ChartPictures.clear();
    // Pictures are drawn on the GUI thread, at the chart size of the chosen format.
    if (Plot)
        ChartPictures = ReportCharts(Plot,
            ReportExport->Format == QLatin1String("PDF") ? VerificationReportPDF::ChartInches()
                                                         : VerificationReportExcel::ChartInches());
    startGeneration();
}

bool VerificationReport::startGeneration()
{
    // Everything the worker reads is copied into in, so the page may change its members while the
    // report is written.
    ReportInputs in;
    in.Options = *ReportExport;
    in.Settings = *ReportSet;
    in.Decimals = Context->DataAccuracy;
    in.Version = Context->Version;
    in.CorporateName = Context->CorporateName;

    const bool pdf = ReportExport->Format == QLatin1String("PDF");
    // The layout decides the PDF's page count, so it is read before the size check.
    Tool::Struct_Layout layout = LayoutRecord;
    // A run without a layout stores "空", whatever the language.
    if (Project.Layout == QStringLiteral("空"))
        layout.Image.clear();
    else
        layout = Tool::getLayoutName(Project.Layout);
    in.Layout = layout;
    // So do the validated device's row on the cover and the chart's pages.
    DeviceRecord = Tool::getVerifyDeviceSerialNumber(Project.SterilizationDevice);
    in.Device = DeviceRecord;
    // Pictures cross to the worker as images: a pixmap belongs to the GUI thread.
    in.Chart = ChartPictures.value(0);
    in.MoreCharts = ChartPictures.mid(1);
    ChartPictures.clear();

    // The report's rows and holes, and its size: a long run takes a while, so they are found on a
    // worker behind the busy box with the window painted. The worker reads copies only.
    const Tool::Struct_Parameters opened = Project;
    const QList<bool> checked = ChannelChecked;
    // The shared pointer keeps this run's scans alive for the worker even if another project is
    // opened meanwhile.
    const std::shared_ptr<const ScanStore> scans = ProjectData;
    int pages = 0;
    ReportGeneration::Size size;
    // The task always returns true, so prepared is false only when BusyWork::runWithoutDatabase
    // itself reports a failure; pages or size is filled according to the format.
    const bool prepared = BusyWork::runWithoutDatabase(this, tr("数据导出中，请稍等..."), [&]() {
        in.Job = ReportPreparation::prepare(opened, checked, scans, in.Options);
        if (pdf)
            pages = ReportGeneration::pdfPageTotal(in);
        else
            size = ReportGeneration::excelSize(in);
        return true;
    });
    if (!prepared) {
        QMessageBox::information(this, m_notice, tr("数据异常，生成报表失败!"));
        return false;
    }

    // A report past the sheet size cannot be written at all, and a very large one only on the
    // user's word.
    bool large = false;
    if (pdf) {
        large = pages > ReportGeneration::AskAbovePages;
    } else {
        // Excel is refused outright when any sheet passes SheetRowLimit rows; PDF has no such
        // limit, only the question.
        if (size.LongestSheet > ReportGeneration::SheetRowLimit) {
            QMessageBox::information(
                this, m_notice, tr("报表数据超出表格行数上限，请增大打印间隔!"));
            return false;
        }
        large = size.Cells > ReportGeneration::AskAboveCells;
    }
    if (large
        && QMessageBox::question(this, m_notice, tr("报表数据量过大，生成需要较长时间，是否继续？"),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return false;

    // A new box is made for each report, parented to the page.
    Waiting = new QWaiting(this);
    Waiting->SetText(tr("数据导出中，请稍等..."));
    Waiting->show();
    // The layout is remembered only once the user has agreed to go on.
    LayoutRecord = layout;

    // Assigning to a joinable std::thread ends the program, so an earlier worker is joined first.
    if (m_worker.joinable())
        m_worker.join();
    try {
        // in is captured by value, so the worker holds its own copy. The signal, emitted on the
        // worker thread, is queued to MessageBox_slots on the page's thread.
        m_worker = std::thread([this, in]() {
            ReportFile::Fault fault;
            const bool result = in.Options.Format == QLatin1String("PDF")
                ? ReportGeneration::GeneratePDF(in, &fault)
                : ReportGeneration::GenerateExcel(in, &fault);
            emit MessageBox_signals(result, ReportExportChecks::saveFailureText(fault));
        });
    } catch (const std::system_error &) {
        Waiting->hide();
        QMessageBox::information(this, m_notice, tr("数据异常，生成报表失败!"));
        return false;
    }
    return true;
}

void VerificationReport::MessageBox_slots(bool result, const QString &failure)
{
    // Runs on the GUI thread after the worker has emitted; the join only waits for the thread to
    // finish returning.
    if (Waiting)
        Waiting->hide();
    if (m_worker.joinable())
        m_worker.join();
    if (result) {
        Tool::saveAuditLog(Context ? Context->CurrentUser.Name : QString(), tr("报告管理"),
            tr("导出验证报告：") + Project.Name);
        QMessageBox::information(this, tr("提示"), tr("报表生成成功!"));
    } else {
        // An empty failure text means a fault in the data and shows the generic message.
        QMessageBox::information(
            this, tr("提示"), failure.isEmpty() ? tr("数据异常，生成报表失败!") : failure);
    }
}
