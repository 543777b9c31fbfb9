/*
 * Edits and stores the channel table of a new configuration. SetData fills one row per channel
 * with the driver's first choices and must run before exec; it returns false without filling the
 * table when there is no driver or too few channel numbers. Cells are never edited in place: a
 * double-click opens one combo or line editor as a cell widget, and a click on another cell
 * commits it. Batch settings and coefficient files change only the table; pt_Save_clicked turns
 * the table back into a record, checks and stores it, and accepts only once it is stored.
 */
#include "SetChannelRange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "ChannelConfigRules.h"
#include "ChannelList.h"
#include "CoefficientFile.h"
#include "SetChannelBatch.h"
#include "Tool.h"
#include "ui_SetChannelRange.h"

namespace {

const char *const TimeFormat = Tool::TimeFormat;
// Type, range, wiring, M, B, unit and seven coefficients: the number of entries in
// SetChannelBatch::Values.
constexpr int BatchValues = 13;
// Batch value k lands in column ColType + k, so Values must follow the table's column order from
// type onward.
constexpr int BatchFirstColumn = SetChannelRange::ColType;

// Columns edited through a combo box, the rest through a line editor; this decides which close
// routine commits an open editor.
bool isComboColumn(int column)
{
    return column == SetChannelRange::ColNumber || column == SetChannelRange::ColType
        || column == SetChannelRange::ColRange || column == SetChannelRange::ColWire
        || column == SetChannelRange::ColUnit;
}

// Columns whose cells the LX30-TC keeps as the table started: the logger takes nothing else.
bool isFixedOnLx30Tc(int column)
{
    return column == SetChannelRange::ColType || column == SetChannelRange::ColRange
        || column == SetChannelRange::ColWire || column == SetChannelRange::ColUnit;
}

// Cells refuse in-place editing, so every change goes through the editors opened on double-click.
QTableWidgetItem *fixedItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

SetChannelRange::SetChannelRange(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SetChannelRange)
    , Prompt(tr("提示"))
    , Warning(tr("警告"))
{
    ui->setupUi(this);
    QTableWidget *table = ui->tableWidget_List;
    table->setColumnCount(ColumnCount);
    // Labels are assigned by position, so their order must match the column numbers of the Col
    // constants.
    table->setHorizontalHeaderLabels({ tr("选中"), tr("序号"), tr("通道编号"), tr("通道标签"),
        tr("通道类型"), tr("通道功能"), tr("接线线制"), QStringLiteral("Mx+B(M)"),
        QStringLiteral("Mx+B(B)"), tr("单位"), QStringLiteral("A/B0"), QStringLiteral("B/B1"),
        QStringLiteral("C/B2"), QStringLiteral("D/B3"), QStringLiteral("R0/C4"),
        QStringLiteral("A4/C5"), QStringLiteral("B4/C6") });
    table->verticalHeader()->setHidden(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);

    // Above the table, for a logger whose channels share one setting the table starts with.
    auto *hint = new QLabel(ui->groupBox);
    hint->setObjectName(QStringLiteral("label_Hint"));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    hint->hide();
    // Inserted at position 1 of the group's layout; ShowHint finds it again by its object name.
    ui->layout_17->insertWidget(1, hint);

    connect(table, &QTableWidget::cellClicked, this, &SetChannelRange::tw_cellClicked);
    connect(table, &QTableWidget::cellDoubleClicked, this, &SetChannelRange::tw_cellDoubleClicked);
    connect(ui->pushButton_All, &QPushButton::clicked, this, &SetChannelRange::pt_All_clicked);
    connect(ui->pushButton_Batch, &QPushButton::clicked, this, &SetChannelRange::pt_Batch_clicked);
    connect(
        ui->pushButton_Import, &QPushButton::clicked, this, &SetChannelRange::pt_Import_clicked);
    connect(ui->pushButton_Save, &QPushButton::clicked, this, &SetChannelRange::pt_Save_clicked);
    connect(
        ui->pushButton_Cancel, &QPushButton::clicked, this, &SetChannelRange::pt_Cancel_clicked);

    // Kept as a replaceable callable; pt_Import_clicked treats an unset one, or an empty answer,
    // as a cancel.
    AskImportPath = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, SetChannelRange::tr("打开文件"), QString(),
            SetChannelRange::tr("配置文件 (*.ini)"));
    };
}

SetChannelRange::~SetChannelRange()
{
    delete ui;
}

QTableWidget *SetChannelRange::Table() const
{
    return ui->tableWidget_List;
}

bool SetChannelRange::SetData(Collection *driver, const Tool::Struct_ChannelConfig &config)
{
    m_driver = driver;
    m_config = config;
    ui->lineEdit_Name->setText(config.Name);
    ui->lineEdit_Mode->setText(config.Mode);
    ui->lineEdit_Number->setText(QString::number(config.Number));
    m_references = ChannelConfigRules::referenceChannels(config.Way, config.Temp);
    const QStringList numbers = ChannelConfigRules::startNumbers(driver, config);
    // Checked before the table is touched, so a refusal leaves the table as it was.
    if (!driver || numbers.size() < config.Number)
        return false;

    QTableWidget *table = ui->tableWidget_List;
    table->setRowCount(0);
    // On models whose name starts with this prefix the boxes cannot be clicked, yet pt_All_clicked
    // still sets them, so rows there are chosen only all at once.
    const bool rowsCheckable = !config.Mode.startsWith(QLatin1String("LX30"));
    for (int i = 0; i < config.Number; ++i) {
        const QString number = numbers.at(i);
        // The row's type is the first the driver offers for its channel number; range, wiring and
        // unit are then the first offered for that type.
        const QString type = driver->GetTypeList(number.toInt()).value(0);
        table->insertRow(i);

        auto *holder = new QWidget(table);
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setAlignment(Qt::AlignCenter);
        auto *check = new QCheckBox(holder);
        check->setEnabled(rowsCheckable);
        layout->addWidget(check);
        table->setCellWidget(i, ColCheck, holder);

        // Only the editable flag: the sequence number shows disabled and cannot be selected.
        auto *sequence = new QTableWidgetItem(QString::number(i + 1));
        sequence->setFlags(Qt::ItemIsEditable);
        table->setItem(i, ColSequence, sequence);

        // Row defaults: number 101 gives label CH101, gain 1 and offset 0 leave readings
        // unchanged, and all seven coefficients start at 0.
        const QStringList cells { number, QStringLiteral("CH") + number, Tool::TranslateKey(type),
            driver->GetRangeList(type).value(0),
            Tool::TranslateKey(driver->GetWireList(type).value(0)), QStringLiteral("1"),
            QStringLiteral("0"), driver->GetUnitList(type).value(0) };
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(i, ColNumber + c, fixedItem(cells.at(c)));
        for (int c = ColA_C0; c <= ColB4_C6; ++c)
            table->setItem(i, c, fixedItem(QStringLiteral("0")));
    }
    table->resizeColumnsToContents();
    // Run after the rows exist, since it reads the first row's channel number.
    ShowHint();
    return true;
}

void SetChannelRange::ShowHint()
{
    // The LX30-RM measures every thermocouple channel with the first channel's letter, and a new
    // table starts with the first letter the logger offers (B, rare among validation probes): said,
    // so that nobody records with it unawares.
    auto *hint = findChild<QLabel *>(QStringLiteral("label_Hint"));
    // On an empty table the number is empty and toInt gives 0; the row-count test below then keeps
    // the hint hidden.
    const QString type
        = m_driver ? m_driver->GetTypeList(CellText(0, ColNumber).toInt()).value(0) : QString();
    // shared needs the thermocouple key, which only a driver can supply, so the driver is
    // dereferenced below only when it exists.
    const bool shared = m_config.Mode.startsWith(QLatin1String("LX30-RM"))
        && type == QStringLiteral("热电偶") && ui->tableWidget_List->rowCount() > 0;
    hint->setVisible(shared);
    if (shared)
        hint->setText(
            tr("%1的所有热电偶通道按第一通道的分度号测量；新通道默认为%2型（列表第一项）。"
               "请在“通道功能”中选所接热电偶的分度号（可全选后批量设置）。")
                .arg(m_config.Mode, m_driver->GetRangeList(type).value(0)));
}

QList<Collection::Channel> SetChannelRange::GetChannel(const Tool::Struct_ChannelConfig &config)
{
    // Delegates to ChannelList, which builds the channel list from a stored record.
    return ChannelList::fromConfig(config);
}

QString SetChannelRange::CellText(int row, int column) const
{
    const QTableWidgetItem *item = ui->tableWidget_List->item(row, column);
    // A cell without an item reads as empty.
    return item ? item->text() : QString();
}

void SetChannelRange::SetCellText(int row, int column, const QString &text)
{
    QTableWidgetItem *item = ui->tableWidget_List->item(row, column);
    // A missing item is created non-editable, like those SetData makes.
    if (item)
        item->setText(text);
    else
        ui->tableWidget_List->setItem(row, column, fixedItem(text));
}

bool SetChannelRange::IsChecked(int row) const
{
    const QWidget *holder = ui->tableWidget_List->cellWidget(row, ColCheck);
    // The box sits inside a centring holder widget, so it is found as the holder's child; a row
    // without one reads as unchecked.
    const QCheckBox *check = holder ? holder->findChild<QCheckBox *>() : nullptr;
    return check && check->isChecked();
}

void SetChannelRange::SetChecked(int row, bool on)
{
    QWidget *holder = ui->tableWidget_List->cellWidget(row, ColCheck);
    if (QCheckBox *check = holder ? holder->findChild<QCheckBox *>() : nullptr)
        check->setChecked(on);
}

void SetChannelRange::tw_cellDoubleClicked(int row, int column)
{
    // Only one editor may be open: the m_edit members hold a single cell, and a second editor
    // would overwrite the first one's original text.
    if (column == ColCheck || column == ColSequence || !m_driver || m_editorOpen)
        return;
    // On models with this prefix these columns keep the values SetData gave them.
    if (m_config.Mode.startsWith(QLatin1String("LX30-TC")) && isFixedOnLx30Tc(column))
        return;
    // The range, wiring and unit lists depend on the row's current type, converted back to its
    // key.
    const QString type = Tool::TextToKey(CellText(row, ColType));
    switch (column) {
    case ColNumber:
        OpenComboEditor(row, column, ChannelConfigRules::offeredNumbers(m_driver, m_config));
        break;
    case ColLabel:
        OpenLineEditor(row, column, false);
        break;
    case ColType:
        OpenComboEditor(
            row, column, Tool::ListToText(m_driver->GetTypeList(CellText(row, ColNumber).toInt())));
        break;
    case ColRange:
        OpenComboEditor(row, column, m_driver->GetRangeList(type));
        break;
    case ColWire:
        OpenComboEditor(row, column, Tool::ListToText(m_driver->GetWireList(type)));
        break;
    case ColUnit:
        OpenComboEditor(row, column, m_driver->GetUnitList(type));
        break;
    // The remaining columns (gain, offset, coefficients) take numbers only.
    default:
        OpenLineEditor(row, column, true);
        break;
    }
}

void SetChannelRange::OpenComboEditor(int row, int column, const QStringList &items)
{
    // The original text lets the close tell whether the value changed and stands in if the editor
    // is already gone.
    m_editText = CellText(row, column);
    m_editRow = row;
    m_editColumn = column;
    m_editorOpen = true;
    m_combo = new QComboBox(this);
    m_combo->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_combo->addItems(items);
    m_combo->setCurrentText(m_editText);
    // The table takes over the box and deletes it when the cell widget is removed on close.
    ui->tableWidget_List->setCellWidget(row, column, m_combo);
    ui->tableWidget_List->resizeColumnsToContents();
}

void SetChannelRange::OpenLineEditor(int row, int column, bool numeric)
{
    m_editText = CellText(row, column);
    m_editRow = row;
    m_editColumn = column;
    m_editorOpen = true;
    m_line = new QLineEdit(this);
    m_line->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A label with "," would split into two entries when the stored list is read back.
    const QRegularExpression pattern(
        numeric ? QStringLiteral("[-0-9.]+$") : QStringLiteral("[^,]*"));
    m_line->setValidator(new QRegularExpressionValidator(pattern, m_line));
    m_line->setText(m_editText);
    ui->tableWidget_List->setCellWidget(row, column, m_line);
}

void SetChannelRange::CloseComboEditor()
{
    m_editorOpen = false;
    // Read before removeCellWidget, which deletes the box; the pointer is then cleared so it is
    // not used again.
    const QString text = m_combo ? m_combo->currentText() : m_editText;
    ui->tableWidget_List->removeCellWidget(m_editRow, m_editColumn);
    m_combo = nullptr;
    SetCellText(m_editRow, m_editColumn, text);
    // A new channel number relabels the row, overwriting any label typed before: picking 105 gives
    // CH105.
    if (m_editColumn == ColNumber) {
        SetCellText(m_editRow, ColLabel, QStringLiteral("CH") + text);
    } else if (m_editColumn == ColType && text != m_editText && m_driver) {
        SetCellText(m_editRow, ColRange, m_driver->GetRangeList(Tool::TextToKey(text)).value(0));
    }
}

void SetChannelRange::CloseLineEditor()
{
    m_editorOpen = false;
    const QString text = m_line ? m_line->text() : m_editText;
    ui->tableWidget_List->removeCellWidget(m_editRow, m_editColumn);
    m_line = nullptr;
    SetCellText(m_editRow, m_editColumn, text);
    ui->tableWidget_List->resizeColumnsToContents();
}

void SetChannelRange::tw_cellClicked(int row, int column)
{
    // A click on the cell being edited leaves the editor open; any other click commits it.
    if (!m_editorOpen || (row == m_editRow && column == m_editColumn))
        return;
    if (isComboColumn(m_editColumn))
        CloseComboEditor();
    else
        CloseLineEditor();
}

void SetChannelRange::pt_All_clicked()
{
    // The button's own caption holds the toggle state: 全选 checks every row and switches the
    // caption.
    const bool check = ui->pushButton_All->text() == tr("全选");
    ui->pushButton_All->setText(check ? tr("取消全选") : tr("全选"));
    for (int row = 0; row < ui->tableWidget_List->rowCount(); ++row)
        SetChecked(row, check);
}

void SetChannelRange::pt_Batch_clicked()
{
    // Sequence numbers (1-based) of checked rows; ApplyBatch turns them back into row indexes.
    m_selected.clear();
    for (int row = 0; row < ui->tableWidget_List->rowCount(); ++row) {
        if (IsChecked(row))
            m_selected.append(CellText(row, ColSequence).toInt());
    }
    if (m_selected.isEmpty()) {
        QMessageBox::information(this, Warning, tr("请先选择通道！"));
        return;
    }
    SetChannelBatch batch(nullptr);
    // The batch dialog borrows the same driver, so it offers the same lists as the table.
    batch.SetData(m_driver);
    if (batch.exec() != QDialog::Accepted)
        return;
    ApplyBatch(ui->tableWidget_List, m_selected, batch.Values);
    ui->tableWidget_List->resizeColumnsToContents();
}

void SetChannelRange::ApplyBatch(
    QTableWidget *table, const QList<int> &rows, const QStringList &values)
{
    for (int sequence : rows) {
        const int row = sequence - 1;
        // Sequences without a row are skipped, e.g. 0 or one above the row count.
        if (row < 0 || row >= table->rowCount())
            continue;
        // A short values list fills only the columns it reaches.
        for (int k = 0; k < BatchValues && k < values.size(); ++k) {
            const int column = BatchFirstColumn + k;
            // A coefficient of exactly "0" in the batch keeps the row's coefficient, so a batch
            // can set some coefficients and leave the others; type through unit are written as
            // given.
            if (column >= ColA_C0 && values.at(k) == QLatin1String("0"))
                continue;
            if (QTableWidgetItem *item = table->item(row, column))
                item->setText(values.at(k));
            else
                table->setItem(row, column, fixedItem(values.at(k)));
        }
    }
}

void SetChannelRange::pt_Import_clicked()
{
    const QString path = AskImportPath ? AskImportPath(this) : QString();
    if (path.isEmpty())
        return;
    ImportFile(path);
}

void SetChannelRange::ImportFile(const QString &path)
{
    const QList<CoefficientFile::Column> columns = CoefficientFile::read(path);
    // A file that gives nothing (empty, unreadable, without the group) must not pass for an
    // import that changed nothing.
    const bool any = std::any_of(columns.cbegin(), columns.cend(),
        [](const CoefficientFile::Column &column) { return !column.entries.isEmpty(); });
    if (!any) {
        QMessageBox::information(this, Warning, tr("系数文件中没有可导入的系数！"));
        return;
    }
    CoefficientFile::apply(ui->tableWidget_List, columns);
    ui->tableWidget_List->resizeColumnsToContents();
}

Tool::Struct_ChannelConfig SetChannelRange::TableToConfig(const QString &time) const
{
    // Starts from the record SetData received, so name, count, model, modules, compensation and
    // Temp carry over; its per-channel lists must arrive empty, since rows are appended to them.
    Tool::Struct_ChannelConfig config = m_config;
    config.Time = time;
    for (int row = 0; row < ui->tableWidget_List->rowCount(); ++row) {
        config.ChannelNumber.append(CellText(row, ColNumber));
        config.ChannelLabel.append(CellText(row, ColLabel));
        // Type and wiring go back to keys; range and unit are stored as shown.
        config.ChannelType.append(Tool::TextToKey(CellText(row, ColType)));
        config.ChannelFunction.append(CellText(row, ColRange));
        config.ChannelWire.append(Tool::TextToKey(CellText(row, ColWire)));
        config.MX_B_M.append(CellText(row, ColGain));
        config.MX_B_B.append(CellText(row, ColOffset));
        config.A_C0.append(CellText(row, ColA_C0));
        // The coefficients are read from seven consecutive columns starting at ColA_C0.
        config.B_C1.append(CellText(row, ColA_C0 + 1));
        config.C_C2.append(CellText(row, ColA_C0 + 2));
        config.D_C3.append(CellText(row, ColA_C0 + 3));
        config.R0_C4.append(CellText(row, ColA_C0 + 4));
        config.A4_C5.append(CellText(row, ColA_C0 + 5));
        config.B4_C6.append(CellText(row, ColA_C0 + 6));
        config.ChannelUnit.append(CellText(row, ColUnit));
    }
    return config;
}

void SetChannelRange::pt_Save_clicked()
{
    // The current time, in Tool's format, becomes the record's Time.
    const Tool::Struct_ChannelConfig config
        = TableToConfig(QDateTime::currentDateTime().toString(QLatin1String(TimeFormat)));
    // The table rules run on the finished record; a non-empty message names the problem and
    // nothing is stored.
    const QString error = ChannelConfigRules::checkTable(config, m_driver);
    if (!error.isEmpty()) {
        QMessageBox::information(this, Warning, error);
        return;
    }
    if (!Tool::addChannelConfig(config)) {
        QMessageBox::information(this, Warning, tr("添加数据失败！"));
        return;
    }
    QMessageBox::information(this, Prompt, tr("添加成功！"));
    // Accepting here is what lets SetChannelNew accept and report the stored name.
    accept();
}

void SetChannelRange::pt_Cancel_clicked()
{
    reject();
}
