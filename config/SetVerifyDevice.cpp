/*
 * Keeps the register of devices under validation in a table read from the database. A row click
 * copies that row into the form and remembers its serial number in m_SerialNumber. Saving then
 * updates the device with that serial number, or adds a new one when the typed serial number
 * differs and is not yet taken. Deleting uses the typed serial number. Each stored change rereads
 * the list. SetData supplies the user whose rights enable the buttons and whose name goes into the
 * audit log.
 */
#include "SetVerifyDevice.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QTableWidgetItem>

#include "DevicePage.h"
#include "Struct_Context.h"
#include "TimeText.h"
#include "Tool.h"
#include "ui_SetVerifyDevice.h"

namespace {

// The one form dates are stored in and that IsExpired parses.
const QString DateFormat = QLatin1String(Tool::TimeFormat);

// The order of the header labels and of every row's texts.
enum Column { ColNumber, ColName, ColMode, ColSerialNumber, ColManufacturer, ColDate, ColNote };
constexpr int ColumnCount = 7;

// Shows a stored text whole, even one longer than the field takes when typed: cutting it would
// store it cut, and a cut serial number would add another device.
void showStored(QLineEdit *edit, const QString &text, int length)
{
    // For example, a stored 75-character name with a limit of 60 raises the limit to 75.
    edit->setMaxLength(qMax(length, text.size()));
    edit->setText(text);
}

} // namespace

SetVerifyDevice::SetVerifyDevice(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SetVerifyDevice)
{
    ui->setupUi(this);
    m_Notice = tr("提示");
    m_Warning = tr("警告");
    connect(ui->pushButton_Save, &QPushButton::clicked, this, &SetVerifyDevice::pt_Save_clicked);
    connect(
        ui->pushButton_Delete, &QPushButton::clicked, this, &SetVerifyDevice::pt_Delete_clicked);
    // A single click on a cell loads its row into the form.
    connect(ui->tableWidget, &QTableWidget::cellClicked, this, &SetVerifyDevice::tw_doubleClicked);
    InitTable();
    // Read before SetData; listing needs no user.
    ShowDevices();
}

SetVerifyDevice::~SetVerifyDevice()
{
    delete ui;
}

void SetVerifyDevice::SetData(Struct_Context *context)
{
    m_context = context;
    // Without a context, or without the right, both buttons stay disabled.
    ui->pushButton_Save->setEnabled(Allowed(&Tool::Struct_UesrManagement::SaveVerify));
    ui->pushButton_Delete->setEnabled(Allowed(&Tool::Struct_UesrManagement::DeleteVerify));
    Tool::saveAuditLog(Operator(), tr("验证设备"), tr("查看验证设备信息"));
}

bool SetVerifyDevice::IsExpired(const QString &date, const QDateTime &now)
{
    // For example, a date one second ahead is not expired. One exactly at now gives secsTo 0 and
    // counts as expired. A text that does not parse counts as expired too and is shown red.
    const QDateTime expiry = QDateTime::fromString(date, DateFormat);
    if (!expiry.isValid())
        return true;
    return now.secsTo(expiry) <= 0;
}

QString SetVerifyDevice::CheckForm(const QString &name, const QString &model,
    const QString &serialNumber, const QString &manufacturer, const QString &date)
{
    // The first four are tested as typed, so only an empty text fails them; the date alone is
    // trimmed.
    if (name.isEmpty())
        return tr("请先输入设备名称!");
    if (model.isEmpty())
        return tr("请先输入设备型号!");
    if (serialNumber.isEmpty())
        return tr("请先输入序列号!");
    if (manufacturer.isEmpty())
        return tr("请先输入制造单位!");
    // Named as the form labels the field and the list heads its column.
    if (date.trimmed().isEmpty())
        return tr("请先输入失效日期!");
    if (!TimeText::typed(date).isValid())
        return tr("失效日期“%1”无效，请按“%2”或“%3”的样式输入!")
            .arg(date.trimmed(), QStringLiteral("2027-12-31 00:00:00"),
                QStringLiteral("20271231000000"));
    return QString();
}

void SetVerifyDevice::InitTable()
{
    QTableWidget *table = ui->tableWidget;
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({ tr("序号"), tr("设备名称"), tr("设备型号"), tr("出厂编号"),
        tr("制造单位"), tr("失效日期"), tr("备注") });
    table->verticalHeader()->setVisible(false);
    // Read-only rows, one selected at a time, which the click handler reads.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typed as it is shown: an input mask would take the separators typed as characters.
    ui->lineEdit_Date->setPlaceholderText(QStringLiteral("2027-12-31 00:00:00"));
    ui->lineEdit_Date->setMaxLength(40);
    ui->lineEdit_Name->setMaxLength(NameLength);
    ui->lineEdit_Model->setMaxLength(ModelLength);
    ui->lineEdit_Number->setMaxLength(SerialNumberLength);
}

void SetVerifyDevice::ShowDevices()
{
    QTableWidget *table = ui->tableWidget;
    // Cleared first, so a failed read leaves the table empty.
    table->setRowCount(0);
    QList<Tool::Struct_VerifyDevice> devices;
    if (!Tool::getVerifyDevice(devices, QString()))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    for (const Tool::Struct_VerifyDevice &d : devices) {
        const int row = table->rowCount();
        table->insertRow(row);
        const QString texts[ColumnCount] = { QString::number(d.Number), d.Name, d.Mode,
            d.SerialNumber, d.Manufacturer, d.Date, d.Note };
        for (int c = 0; c < ColumnCount; ++c)
            table->setItem(row, c, new QTableWidgetItem(texts[c]));
        if (IsExpired(d.Date, now))
            table->item(row, ColDate)->setForeground(QBrush(QColor(255, 0, 0)));
    }
    table->resizeColumnsToContents();
    // When hidden, showEvent fits the splitter instead.
    if (isVisible())
        DevicePage::fitSplitterToTable(ui->splitter, table);
}

void SetVerifyDevice::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    DevicePage::fitSplitterToTable(ui->splitter, ui->tableWidget);
}

void SetVerifyDevice::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    DevicePage::fitSplitterToTable(ui->splitter, ui->tableWidget);
}

void SetVerifyDevice::tw_doubleClicked(int, int)
{
    // The selected row is read rather than the clicked cell's arguments. A missing item leaves the
    // form unchanged.
    const QModelIndexList rows = ui->tableWidget->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    QString texts[ColumnCount];
    for (int c = 0; c < ColumnCount; ++c) {
        const QTableWidgetItem *item = ui->tableWidget->item(row, c);
        if (!item)
            return;
        texts[c] = item->text();
    }
    // From now on, Save updates this device unless the serial number is edited.
    m_SerialNumber = texts[ColSerialNumber];
    showStored(ui->lineEdit_Name, texts[ColName], NameLength);
    showStored(ui->lineEdit_Model, texts[ColMode], ModelLength);
    showStored(ui->lineEdit_Number, texts[ColSerialNumber], SerialNumberLength);
    ui->lineEdit_Manufacturer->setText(texts[ColManufacturer]);
    ui->lineEdit_Date->setText(texts[ColDate]);
    ui->lineEdit_Note->setText(texts[ColNote]);
}

Tool::Struct_VerifyDevice SetVerifyDevice::FormRecord() const
{
    Tool::Struct_VerifyDevice d;
    d.Name = ui->lineEdit_Name->text();
    d.Mode = ui->lineEdit_Model->text();
    d.SerialNumber = ui->lineEdit_Number->text();
    d.Manufacturer = ui->lineEdit_Manufacturer->text();
    // Stored in the one form every reader parses, however it was typed.
    const QDateTime date = TimeText::typed(ui->lineEdit_Date->text());
    // A text that does not parse is kept as typed; CheckForm refuses it before any save.
    d.Date = date.isValid() ? date.toString(DateFormat) : ui->lineEdit_Date->text();
    d.Note = ui->lineEdit_Note->text();
    return d;
}

void SetVerifyDevice::pt_Save_clicked()
{
    // The button is disabled without the right; the slot checks again.
    if (!Allowed(&Tool::Struct_UesrManagement::SaveVerify))
        return;
    const QString problem = CheckForm(ui->lineEdit_Name->text(), ui->lineEdit_Model->text(),
        ui->lineEdit_Number->text(), ui->lineEdit_Manufacturer->text(), ui->lineEdit_Date->text());
    if (!problem.isEmpty()) {
        QMessageBox::information(this, m_Warning, problem, QMessageBox::Ok);
        return;
    }

    const QString serialNumber = ui->lineEdit_Number->text();
    bool stored = false;
    // For example, after loading serial A, saving with A updates it, while editing it to B adds B
    // and leaves A as it is.
    if (serialNumber == m_SerialNumber) {
        stored = ModifyDevice();
        if (stored)
            Tool::saveAuditLog(Operator(), tr("验证设备"), tr("更新验证设备：") + serialNumber);
    } else {
        // Updates and deletes match by serial number: a second row with the same serial would
        // be changed and deleted along with the first.
        bool taken = false;
        // Only a query that succeeds and finds a row stops the add.
        if (SerialNumberTaken(serialNumber, taken) && taken) {
            QMessageBox::information(this, m_Warning, tr("序列号已存在!"), QMessageBox::Ok);
            return;
        }
        stored = AddDevice(serialNumber);
        if (stored)
            Tool::saveAuditLog(Operator(), tr("验证设备"), tr("添加验证设备：") + serialNumber);
    }

    if (stored) {
        // Rereading shows the new row with its number and the date colour.
        ShowDevices();
        QMessageBox::information(this, m_Notice, tr("数据保存成功！"), QMessageBox::Ok);
    } else {
        QMessageBox::information(this, m_Warning, tr("数据保存失败！"), QMessageBox::Ok);
    }
}

bool SetVerifyDevice::SerialNumberTaken(const QString &serialNumber, bool &taken) const
{
    QList<Tool::Struct_VerifyDevice> rows;
    if (!Tool::queryVerifyDeviceWhere(rows, QStringLiteral("SerialNumber = ?"), { serialNumber }))
        return false;
    taken = !rows.isEmpty();
    return true;
}

bool SetVerifyDevice::AddDevice(const QString &serialNumber)
{
    Tool::Struct_VerifyDevice d = FormRecord();
    // Numbered one past the last row's number, or 1 for an empty table; a last row numbered 7
    // gives 8.
    const int last = ui->tableWidget->rowCount() - 1;
    const QTableWidgetItem *lastNumber
        = last >= 0 ? ui->tableWidget->item(last, ColNumber) : nullptr;
    d.Number = lastNumber ? lastNumber->text().toInt() + 1 : 1;
    if (!Tool::addVerifyDevice(d))
        return false;
    // A second save of the same form now updates rather than adds.
    m_SerialNumber = serialNumber;
    return true;
}

bool SetVerifyDevice::ModifyDevice()
{
    Tool::Struct_VerifyDevice d = FormRecord();
    // The remembered serial number selects the row to update.
    d.SerialNumber = m_SerialNumber;
    return Tool::modifyVerifyDevice(d);
}

void SetVerifyDevice::pt_Delete_clicked()
{
    if (!Allowed(&Tool::Struct_UesrManagement::DeleteVerify))
        return;
    // The typed serial number is deleted, not the selected row's.
    const QString serialNumber = ui->lineEdit_Number->text();
    if (serialNumber.isEmpty()) {
        QMessageBox::information(this, m_Warning, tr("请先选择需要删除的文件!"), QMessageBox::Ok);
        return;
    }
    const int answer = QMessageBox::information(this, m_Notice,
        tr("是否删除") + serialNumber + QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    if (!Tool::deleteVerifyDevice(serialNumber)) {
        QMessageBox::information(this, m_Warning, tr("删除数据失败!"), QMessageBox::Ok);
        return;
    }
    // Cleared so the next save adds.
    m_SerialNumber.clear();
    ShowDevices();
    Tool::saveAuditLog(Operator(), tr("验证设备"), tr("删除验证设备：") + serialNumber);
}

// A pointer to the user's flag for one right; false without a context.
bool SetVerifyDevice::Allowed(bool Tool::Struct_UesrManagement::*right) const
{
    return m_context && m_context->CurrentUser.*right;
}

QString SetVerifyDevice::Operator() const
{
    return m_context ? m_context->CurrentUser.Name : QString();
}
