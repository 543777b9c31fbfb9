/*
 * Shows one stored channel configuration read-only in a fifteen-column table and runs the open,
 * new and delete actions on it, each recorded in the audit log under the current user. SetData
 * must come first: it sets the context whose user rights enable the new and delete buttons and are
 * checked again in those slots. Opening and creating both end in ShowConfig with the name returned
 * by the chooser or the creation dialog, and delete acts on the name ShowConfig put in the name
 * field. SetChannelDisplay, the chooser, lists the stored configurations with their times and
 * returns the double-clicked one.
 */
#include "SetChannel.h"

#include <QDebug>
#include <QEvent>
#include <QHeaderView>
#include <QMessageBox>

#include <algorithm>

#include "SetChannelNew.h"
#include "Struct_Context.h"
#include "Tool.h"
#include "ui_SetChannel.h"
#include "ui_SetChannelDisplay.h"

namespace {

// The number of module check boxes; the stored Module text is read as comma-separated flags, one
// per box, where 1 checks it.
constexpr int ModuleCount = 6;

} // namespace

SetChannel::SetChannel(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SetChannel)
    , Prompt(tr("提示"))
    , Warning(tr("警告"))
{
    ui->setupUi(this);
    // Row numbers come from the first column of each row, so the built-in row header is hidden.
    ui->tableWidget_List->verticalHeader()->setHidden(true);
    ui->tableWidget_List->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(ui->pushButton_Open, &QPushButton::clicked, this, &SetChannel::pt_Open_clicked);
    connect(ui->pushButton_New, &QPushButton::clicked, this, &SetChannel::pt_New_clicked);
    connect(ui->pushButton_Delete, &QPushButton::clicked, this, &SetChannel::pt_Delete_clicked);
}

SetChannel::~SetChannel()
{
    delete ui;
}

void SetChannel::SetData(Struct_Context *context)
{
    Context = context;
    // With no context both buttons stay disabled.
    ui->pushButton_New->setEnabled(Context && Context->CurrentUser.AddChannel);
    ui->pushButton_Delete->setEnabled(Context && Context->CurrentUser.DeleteChannel);
}

void SetChannel::changeEvent(QEvent *event)
{
    // The captions are cached in members, so they must be translated again here along with the
    // form.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        Prompt = tr("提示");
        Warning = tr("警告");
    }
    QWidget::changeEvent(event);
}

void SetChannel::audit(const QString &text)
{
    // Without a context the entry is written with an empty user name.
    Tool::saveAuditLog(Context ? Context->CurrentUser.Name : QString(), tr("通道配置"), text);
}

void SetChannel::ShowConfig(const QString &name)
{
    QTableWidget *table = ui->tableWidget_List;
    // Emptied first so rows of the previous configuration do not remain when the new one has fewer
    // channels.
    table->setRowCount(0);
    const Tool::Struct_ChannelConfig config = Tool::getChannelConfigName(name);
    ui->lineEdit_Name->setText(config.Name);
    ui->lineEdit_Number->setText(QString::number(config.Number));
    ui->lineEdit_Mode->setText(config.Mode);

    const QStringList flags = config.Module.split(QLatin1Char(','));
    const QList<QCheckBox *> boxes { ui->checkBox_Module1, ui->checkBox_Module2,
        ui->checkBox_Module3, ui->checkBox_Module4, ui->checkBox_Module5, ui->checkBox_Module6 };
    // A missing flag reads as an empty string, converts to 0 and leaves the box unchecked; for
    // example Module "1,0,1" checks boxes 1 and 3 only.
    for (int k = 0; k < ModuleCount; ++k)
        boxes.at(k)->setChecked(flags.value(k).toInt() == 1);

    // One row per configured channel; a per-channel list shorter than Number yields empty cells
    // rather than an error, because value() gives an empty string out of range. Type and wiring
    // are stored as keys and shown through TranslateKey; the Mx+B cell joins M and B with an
    // underscore, so 1 and 0 show as "1_0".
    for (int i = 0; i < config.Number; ++i) {
        const QStringList cells { QString::number(i + 1), config.ChannelNumber.value(i),
            config.ChannelLabel.value(i), Tool::TranslateKey(config.ChannelType.value(i)),
            config.ChannelFunction.value(i), Tool::TranslateKey(config.ChannelWire.value(i)),
            config.MX_B_M.value(i) + QLatin1Char('_') + config.MX_B_B.value(i),
            config.ChannelUnit.value(i), config.A_C0.value(i), config.B_C1.value(i),
            config.C_C2.value(i), config.D_C3.value(i), config.R0_C4.value(i),
            config.A4_C5.value(i), config.B4_C6.value(i) };
        table->insertRow(i);
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
    table->resizeColumnsToContents();
}

void SetChannel::pt_Open_clicked()
{
    SetChannelDisplay chooser(nullptr);
    // Nothing changes unless the chooser accepted, which it does only on a double-click with a
    // selected row.
    if (chooser.exec() != QDialog::Accepted)
        return;
    audit(tr("查看通道文件：") + chooser.SelectedName);
    ShowConfig(chooser.SelectedName);
}

void SetChannel::pt_New_clicked()
{
    // A disabled button is no guard on its own: the slot can be reached in other ways.
    if (!Context || !Context->CurrentUser.AddChannel) {
        qWarning() << "Creating a channel configuration refused: no right";
        return;
    }
    SetChannelNew dialog(nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    audit(tr("新建通道文件：") + dialog.ConfigName);
    ShowConfig(dialog.ConfigName);
}

void SetChannel::pt_Delete_clicked()
{
    if (!Context || !Context->CurrentUser.DeleteChannel) {
        qWarning() << "Deleting a channel configuration refused: no right";
        return;
    }
    const QString name = ui->lineEdit_Name->text();
    // The name field holds the configuration last shown; empty means none has been opened or
    // created yet.
    if (name.isEmpty()) {
        QMessageBox::information(this, Warning, tr("请先选择需要删除的文件!"));
        return;
    }
    // A registered device keeps its configuration by name: without it the device would enter a
    // run with no channels.
    QList<Tool::Struct_AcquisitionDevice> users;
    // A failed query also stops the deletion: without its answer a device still using the name
    // cannot be ruled out.
    if (!Tool::queryAcquisitionDeviceWhere(users, QStringLiteral("ChannelConfig = ?"), { name })) {
        QMessageBox::information(this, Warning, tr("删除文件失败!"));
        return;
    }
    if (!users.isEmpty()) {
        // Each blocking device is named by its serial number, joined with commas.
        QStringList serials;
        for (const Tool::Struct_AcquisitionDevice &device : qAsConst(users))
            serials << device.SerialNumber;
        QMessageBox::information(this, Warning,
            tr("采集设备%1正在使用该配置文件，不能删除!").arg(serials.join(QLatin1Char(','))));
        return;
    }
    // Anything but Yes keeps the configuration.
    if (QMessageBox::information(
            this, Prompt, name + tr(":是否删除?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!Tool::deleteChannelConfig(name)) {
        QMessageBox::information(this, Warning, tr("删除文件失败!"));
        return;
    }
    // Reached only after a successful delete: the table is emptied and the action audited; a
    // failed delete leaves both untouched.
    ui->tableWidget_List->setRowCount(0);
    audit(tr("删除通道文件：") + name);
}

SetChannelDisplay::SetChannelDisplay(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SetChannelDisplay)
{
    ui->setupUi(this);
    QTableWidget *table = ui->tableWidget_List;
    table->verticalHeader()->setHidden(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    // Lists each stored configuration by name and stored time, in the order getChannelConfig
    // returns them.
    QList<Tool::Struct_ChannelConfig> configs;
    Tool::getChannelConfig(configs);
    for (int i = 0; i < configs.size(); ++i) {
        table->insertRow(i);
        table->setItem(i, 0, new QTableWidgetItem(configs.at(i).Name));
        table->setItem(i, 1, new QTableWidgetItem(configs.at(i).Time));
    }
    connect(
        table, &QTableWidget::cellDoubleClicked, this, &SetChannelDisplay::pt_TableWidget_clicked);
}

SetChannelDisplay::~SetChannelDisplay()
{
    delete ui;
}

void SetChannelDisplay::pt_TableWidget_clicked(int, int)
{
    // The double-clicked cell is not used: the name comes from the selection. Sorting makes the
    // topmost selected row win when several are selected; with no fully selected row nothing is
    // chosen.
    QModelIndexList rows = ui->tableWidget_List->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    const QTableWidgetItem *name = ui->tableWidget_List->item(rows.first().row(), 0);
    // A row without a name item cannot be returned, so the dialog stays open.
    if (!name)
        return;
    SelectedName = name->text();
    accept();
}
