/*
 * Lists every channel of the run's selected devices in a table, one row each, with a check box,
 * the device, the channel number, its calibration state and a project combo. SetData fills the
 * table from the context and, in the same order, the parallel Row lists of numbers, labels, units
 * and coefficients, so row i of the table and entry i of each list describe the same channel.
 * GetCoefficient supplies each channel's state and coefficients from its device's calibration
 * source. The confirm button rebuilds the context's channel list and trims its channel
 * configurations to the checked rows, and accepts only when every check passes. SetData must run
 * before the buttons are used, because they read the context it stores.
 */
#include "ParametersChannel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "RunWizard.h"
#include "Struct_Context.h"

namespace {

// Order of the table's columns; rowBox and rowProject reach a row's cell widgets through these
// indices.
enum Column {
    EnableColumn,
    DeviceColumn,
    ChannelColumn,
    StateColumn,
    ProjectColumn,
};

QCheckBox *rowBox(const QTableWidget *table, int row)
{
    // The check box sits inside a container widget that centres it, so it is found as a child of
    // that widget; the result is null when the row has no cell widget.
    QWidget *cell = table->cellWidget(row, EnableColumn);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

QComboBox *rowProject(const QTableWidget *table, int row)
{
    return qobject_cast<QComboBox *>(table->cellWidget(row, ProjectColumn));
}

} // namespace

ParametersChannel::ParametersChannel(QWidget *parent)
    : QDialog(parent)
    , m_titleWarning(tr("警告"))
{
    setWindowTitle(tr("通道配置"));
    setWindowIcon(QIcon(QStringLiteral(":/MERVO_Temp/Image/Parameters.png")));
    setStyleSheet(QStringLiteral("font: 16pt \"宋体\";"));
    resize(493, 496);

    tableWidget_List = new QTableWidget(this);
    tableWidget_List->setObjectName(QStringLiteral("tableWidget_List"));
    pushButton_All = new QPushButton(tr("全选"), this);
    pushButton_All->setObjectName(QStringLiteral("pushButton_All"));
    pushButton_Batch = new QPushButton(tr("批量设置"), this);
    pushButton_Batch->setObjectName(QStringLiteral("pushButton_Batch"));
    pushButton_OK = new QPushButton(tr("下一步"), this);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tableWidget_List);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(15);
    buttons->addWidget(pushButton_All);
    buttons->addWidget(pushButton_Batch);
    buttons->addStretch();
    buttons->addWidget(pushButton_OK);
    layout->addLayout(buttons);

    tableWidget_List->setColumnCount(5);
    tableWidget_List->setHorizontalHeaderLabels(
        { tr("是否启用"), tr("设备"), tr("通道"), tr("状态"), tr("项目") });
    tableWidget_List->verticalHeader()->setVisible(false);
    tableWidget_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget_List->horizontalHeader()->setStretchLastSection(true);

    connect(pushButton_All, &QPushButton::clicked, this, &ParametersChannel::pt_All_clicked);
    connect(pushButton_Batch, &QPushButton::clicked, this, &ParametersChannel::pt_Batch_clicked);
    connect(pushButton_OK, &QPushButton::clicked, this, &ParametersChannel::pt_OK_clicked);
}

ParametersChannel::~ParametersChannel() = default;

void ParametersChannel::warn(const QString &text)
{
    QMessageBox::information(this, m_titleWarning, text, QMessageBox::Ok);
}

void ParametersChannel::SetData(Struct_Context *context)
{
    m_context = context;
    RunDevices = context->SelectedDevices;
    RunConfigs = context->ChannelConfigs;
    // Only devices that have both an entry and a configuration get rows, so DeviceCount bounds
    // every per-device loop of the dialog.
    DeviceCount = qMin(RunDevices.size(), RunConfigs.size());
    QList<QStringList> states;
    QList<QList<ChannelCoefficient>> coefficients;
    GetCoefficient(states, coefficients);

    QStringList projects;
    for (const ProjectInfo &project : context->Projects)
        projects.append(project.Name);
    // With exactly one project there is nothing to choose between, so batch setting is turned off;
    // any other count leaves it on.
    pushButton_Batch->setEnabled(projects.size() != 1);

    for (int d = 0; d < DeviceCount; ++d) {
        const Tool::Struct_ChannelConfig &config = RunConfigs.at(d);
        const Tool::Struct_AcquisitionDevice &device = RunDevices.at(d);
        for (int k = 0; k < config.ChannelNumber.size(); ++k) {
            RowNumbers.append(config.ChannelNumber.at(k));
            RowLabels.append(config.ChannelLabel.value(k));
            RowUnits.append(config.ChannelUnit.value(k));
            // GetCoefficient appends one entry per device, so at(d) is in range; value(k) gives a
            // default coefficient when the source lists fewer channels than the configuration.
            RowCoefficients.append(coefficients.at(d).value(k));
            QString state = states.at(d).value(k);
            // A state that starts with the failure prefix is cut to that prefix, so it has a
            // single translation key, and its row's box is disabled so neither a click nor
            // select-all can check it.
            const bool failed = state.startsWith(QStringLiteral("不合格"));
            if (failed)
                state = QStringLiteral("不合格");

            // Rows are appended and never cleared here, so the Row lists and the table grow
            // together and keep the same indices; for example, devices with 3 and 2 channels give
            // rows 0 to 2 and 3 to 4.
            const int row = tableWidget_List->rowCount();
            tableWidget_List->insertRow(row);
            auto *cell = new QWidget(tableWidget_List);
            auto *cellLayout = new QHBoxLayout(cell);
            cellLayout->setContentsMargins(0, 0, 0, 0);
            cellLayout->setAlignment(Qt::AlignCenter);
            auto *box = new QCheckBox(cell);
            box->setEnabled(!failed);
            cellLayout->addWidget(box);
            tableWidget_List->setCellWidget(row, EnableColumn, cell);
            tableWidget_List->setItem(row, DeviceColumn,
                new QTableWidgetItem(
                    QString::number(device.Number) + QLatin1Char('_') + device.Model));
            tableWidget_List->setItem(
                row, ChannelColumn, new QTableWidgetItem(config.ChannelNumber.at(k)));
            tableWidget_List->setItem(
                row, StateColumn, new QTableWidgetItem(Tool::TranslateKey(state)));
            // Every row's combo lists the projects in context order, so the combo's index is the
            // project index that the confirm step stores.
            auto *project = new QComboBox(tableWidget_List);
            project->addItems(projects);
            tableWidget_List->setCellWidget(row, ProjectColumn, project);
        }
    }
    tableWidget_List->resizeColumnsToContents();
    fitToColumns();
}

void ParametersChannel::fitToColumns()
{
    // The dialog grows to show every column, the project combos last, within the screen.
    QTableWidget *table = tableWidget_List;
    const QMargins margins = layout()->contentsMargins();
    // Width needed for all columns: header length, the frame on both sides, room for a vertical
    // scroll bar and the layout's side margins.
    const int needed = table->horizontalHeader()->length() + 2 * table->frameWidth()
        + table->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    int room = needed;
    if (const QScreen *screen = this->screen())
        room = screen->availableGeometry().width();
    // The dialog never shrinks and grows at most to the screen's available width; for example, a
    // need of 900 on a 1920-pixel screen gives 900, and a need of 2500 gives 1920. Without a
    // screen, the full need is used.
    resize(qMax(width(), qMin(needed, room)), height());
}

void ParametersChannel::GetCoefficient(
    QList<QStringList> &states, QList<QList<ChannelCoefficient>> &coefficients)
{
    states.clear();
    coefficients.clear();
    QStringList shortSources;
    for (int i = 0; i < DeviceCount; ++i) {
        const QStringList numbers = RunConfigs.at(i).ChannelNumber;
        const Tool::Struct_Calibration record
            = RunWizard::calibrationFor(m_context->CalibrationSources.value(i));
        // A source whose calibration record has an empty name counts as uncalibrated, with one
        // state and one coefficient per configured channel.
        const RunWizard::SourceChannels source = record.Name.isEmpty()
            ? RunWizard::uncalibrated(numbers.size())
            : RunWizard::sourceChannels(record, numbers);
        // Each source with fewer channels than its configuration is gathered so that a single
        // warning names them all, joined by commas.
        if (source.shortSource)
            shortSources.append(m_context->CalibrationSources.value(i));
        states.append(source.states);
        coefficients.append(source.coefficients);
    }
    // The configuration gained channels after the calibration: those are used uncorrected.
    if (!shortSources.isEmpty())
        warn(tr("校准源的通道少于通道配置，缺少的通道按未校准处理：")
            + shortSources.join(QLatin1Char(',')));
}

bool ParametersChannel::isRowChecked(int row) const
{
    const QCheckBox *box = rowBox(tableWidget_List, row);
    // A row without a box counts as unchecked, and in isRowEnabled as disabled, so the confirm
    // step leaves it out.
    return box && box->isChecked();
}

bool ParametersChannel::isRowEnabled(int row) const
{
    const QCheckBox *box = rowBox(tableWidget_List, row);
    return box && box->isEnabled();
}

void ParametersChannel::setRowChecked(int row, bool checked)
{
    if (QCheckBox *box = rowBox(tableWidget_List, row))
        box->setChecked(checked);
}

void ParametersChannel::pt_All_clicked()
{
    // The button's caption decides the direction, and the caption is flipped afterwards; boxes
    // checked one by one do not change the caption.
    const bool check = pushButton_All->text() == tr("全选");
    for (int row = 0; row < tableWidget_List->rowCount(); ++row) {
        QCheckBox *box = rowBox(tableWidget_List, row);
        if (box && box->isEnabled())
            box->setChecked(check);
    }
    pushButton_All->setText(check ? tr("取消全选") : tr("全选"));
}

void ParametersChannel::pt_Batch_clicked()
{
    QSet<int> rows;
    // With whole-row selection each row yields one index per column, so the set keeps each row
    // once.
    for (const QModelIndex &index : tableWidget_List->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    if (rows.isEmpty()) {
        warn(tr("请先选择通道！"));
        return;
    }
    QStringList projects;
    for (const ProjectInfo &project : m_context->Projects)
        projects.append(project.Name);
    bool ok = false;
    // The list is not editable and starts at the first project; cancelling returns before any
    // combo is touched.
    const QString chosen
        = QInputDialog::getItem(this, tr("项目"), tr("请选择项目："), projects, 0, false, &ok);
    if (!ok)
        return;
    for (int row : rows)
        if (QComboBox *project = rowProject(tableWidget_List, row))
            project->setCurrentText(chosen);
}

void ParametersChannel::AddChannel(int row, int deviceIndex, int projectIndex, const QString &state)
{
    ChannelInfo channel;
    channel.DeviceIndex = deviceIndex;
    channel.ProjectIndex = projectIndex;
    // The device's one-based position prefixes the number and the label, so device index 1 with
    // channel "CH3" becomes "2-CH3", which keeps channels of different devices apart.
    const QString ordinal = QString::number(deviceIndex + 1) + QLatin1Char('-');
    channel.Number = ordinal + RowNumbers.value(row);
    channel.Label = ordinal + RowLabels.value(row);
    channel.Unit = RowUnits.value(row);
    channel.State = state;
    const ChannelCoefficient coefficient = RowCoefficients.value(row);
    channel.A = coefficient.A;
    channel.B = coefficient.B;
    channel.C = coefficient.C;
    m_context->Channels.append(channel);
}

void ParametersChannel::DeleteChannel(int row, int deviceIndex)
{
    if (deviceIndex < 0 || deviceIndex >= m_context->ChannelConfigs.size())
        return;
    // The device's configuration is copied, trimmed of this row's channel number and written back;
    // an index outside the configurations is ignored.
    Tool::Struct_ChannelConfig config = m_context->ChannelConfigs.at(deviceIndex);
    RunWizard::removeChannel(config, RowNumbers.value(row));
    m_context->ChannelConfigs[deviceIndex] = config;
}

void ParametersChannel::pt_OK_clicked()
{
    if (!m_context)
        return;
    // Rebuilds the row-to-device map in the order SetData added rows, so each row finds the device
    // its channel came from.
    QList<int> deviceOfRow;
    for (int d = 0; d < DeviceCount; ++d)
        for (int k = 0; k < RunConfigs.at(d).ChannelNumber.size(); ++k)
            deviceOfRow.append(d);
    // The context is changed before the checks below, so a refused confirmation leaves these new
    // lists in place while the dialog stays open.
    m_context->Channels.clear();
    // Every confirmation starts from the untrimmed configurations, so the channels and the
    // configurations always match one to one, however often a check refused before.
    m_context->ChannelConfigs = RunConfigs;

    // The loop stops at the shorter of the table and the map, so a row without a device entry is
    // skipped.
    for (int row = 0; row < tableWidget_List->rowCount() && row < deviceOfRow.size(); ++row) {
        // Turns the translated state shown in the table back into its key, and the key is what the
        // channel stores.
        const QString state = Tool::TextToKey(tableWidget_List->item(row, StateColumn)->text());
        // A failed channel stays out even when its box was checked some other way.
        if (isRowChecked(row) && isRowEnabled(row)) {
            const QComboBox *project = rowProject(tableWidget_List, row);
            // A row without a combo is assigned to the first project.
            AddChannel(row, deviceOfRow.at(row), project ? project->currentIndex() : 0, state);
        } else {
            DeleteChannel(row, deviceOfRow.at(row));
        }
    }
    if (m_context->Channels.isEmpty()) {
        warn(tr("未选择通道！"));
        return;
    }
    // Checks run in a fixed order: any channel at all, then a project with no channel, then too
    // many unit kinds in one project, then a device with no channel. The first failure warns and
    // returns.
    const RunWizard::ChannelCheck check
        = RunWizard::checkChannels(m_context->Channels, m_context->Projects.size());
    if (check.result == RunWizard::ChannelCheck::ProjectWithoutChannel) {
        // Projects are numbered from one in the warning, while check.project counts from zero.
        warn(tr("项目") + QString::number(check.project + 1) + tr(":未选择通道！"));
        return;
    }
    if (check.result == RunWizard::ChannelCheck::TooManyUnits) {
        warn(tr("项目") + QString::number(check.project + 1) + tr(":通道单位最多为两类！"));
        return;
    }
    // Every device of the run needs a channel: a device without one cannot be set up.
    for (int d = 0; d < DeviceCount; ++d) {
        bool used = false;
        // Goes on scanning after a match, which changes nothing; used only reports whether any
        // channel has this device.
        for (const ChannelInfo &channel : qAsConst(m_context->Channels))
            used = used || channel.DeviceIndex == d;
        // The device is named in the warning as number and model, just as in its table rows.
        if (!used) {
            const Tool::Struct_AcquisitionDevice &device = RunDevices.at(d);
            warn(tr("设备") + QString::number(device.Number) + QLatin1Char('_') + device.Model
                + tr(":未选择通道！"));
            return;
        }
    }
    // The projects are audited by the run page that stores them (RunWizard::auditNewProjects).
    accept();
}
