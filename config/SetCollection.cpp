/*
 * Registers acquisition devices. It lists the stored devices, fills the form from a clicked row,
 * tests a link on a worker and stores, changes or deletes a unit. Choosing a model in
 * cb_Mode_clicked replaces the driver built by m_factory and refills the rate, link and
 * configuration lists. pt_Test_clicked copies the form into Test and runs RunTest through m_test;
 * the result comes back in MessageBox_slots, which sets the lamp and records m_connectedValues and
 * m_connectedSerial. pt_Save_clicked checks the form and calls AddDevice or ModifyDevice, whose
 * FollowStoredDevice compares the stored values with that passed test to keep
 * Context->AcquisitionDeviceList in step. m_filling marks a fill from a row, so the combo signals
 * that fill raises are not taken as user choices.
 */
#include "SetCollection.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpressionValidator>

#include "ChannelList.h"
#include "CollectionFactory.h"
#include "DevicePage.h"
#include "Struct_Context.h"
#include "ui_SetCollection.h"

namespace {

// Configurations the device page shows at least, whatever the screen leaves it.
constexpr int ConfigRowsInView = 4;


// Link keys, compared only with Tool::TextToKey of the link combo's text, never with the shown
// text itself.
const QString SerialLink = QStringLiteral("串口");
const QString NetworkLink = QStringLiteral("网络");
const QString DefaultBaudRate = QStringLiteral("9600");
const QString GreenStyle = QStringLiteral("background-color:rgb(0, 255, 0)");
const QString RedStyle = QStringLiteral("background-color:rgb(255, 0, 0)");

// Device-list column order; it must match the order of the cells list built in UpdateTable and
// read back by the row click.
enum DeviceColumn {
    ColNumber = 0,
    ColState = 1,
    ColModel = 2,
    ColSerial = 3,
    ColInterval = 4,
    ColRate = 5,
    ColConfig = 6,
    ColLink = 7,
    ColAddress = 8,
    ColPort = 9
};

} // namespace

// m_factory builds drivers through newCollection until SetDriverFactory replaces it.
SetCollection::SetCollection(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SetCollection)
    , StateTexts({ tr("已连接"), tr("未连接") })
    , BaudRates({ "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200" })
    , Prompt(tr("提示"))
    , Warning(tr("警告"))
    , Success(tr("设备测试成功！"))
    , m_factory([](const QString &model) { return newCollection(model); })
{
    // GetChannel treats Number 0 as no configuration, so a test run before any configuration is
    // picked pushes no channels.
    Test.config.Number = 0;
    ui->setupUi(this);
    // The int signal, reading the item: an emptied combo reports -1 and so "", which is ignored.
    connect(ui->comboBox_Mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](int index) { cb_Mode_clicked(ui->comboBox_Mode->itemText(index)); });
    // cb_Mode_clicked clears this combo, which emits -1 and so an empty text;
    // cb_Communication_clicked then matches neither link key and keeps the shown device.
    connect(ui->comboBox_Communication, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](
            int index) { cb_Communication_clicked(ui->comboBox_Communication->itemText(index)); });
    connect(ui->pushButton_Save, &QPushButton::clicked, this, &SetCollection::pt_Save_clicked);
    connect(ui->pushButton_Test, &QPushButton::clicked, this, &SetCollection::pt_Test_clicked);
    connect(ui->pushButton_Delete, &QPushButton::clicked, this, &SetCollection::pt_Delete_clicked);
    // The form is filled on a single click, because the slot is wired to cellClicked; it reads the
    // selection rather than the clicked cell.
    connect(ui->tableWidget_AcquisitionList, &QTableWidget::cellClicked, this,
        &SetCollection::tw_Acquisition_doubleClicked);

    ui->tableWidget_ChannelList->verticalHeader()->setHidden(true);
    ui->tableWidget_ChannelList->horizontalHeader()->setStretchLastSection(true);
    // The form keeps one width whichever link is chosen: the boxes of the two links share their
    // cells, each keeping its room while the other link's box shows, and the address box shows a
    // whole IPv4 address.
    if (auto *grid = qobject_cast<QGridLayout *>(ui->groupBox->layout())) {
        // Each pair is the typed box and the listed box of one form row; network links use the
        // typed box, serial links the listed one.
        const struct
        {
            QWidget *typed;
            QWidget *listed;
        } pairs[] = { { ui->lineEdit_Com, ui->comboBox_Com },
            { ui->lineEdit_BaudRate, ui->comboBox_BaudRate } };
        for (const auto &pair : pairs) {
            int row = 0;
            int column = 0;
            int rows = 0;
            int columns = 0;
            // Only the row is taken from the typed box's position; both boxes are then put back
            // into column 1 spanning three columns, so they lie on top of each other.
            grid->getItemPosition(grid->indexOf(pair.typed), &row, &column, &rows, &columns);
            grid->removeWidget(pair.typed);
            grid->removeWidget(pair.listed);
            grid->addWidget(pair.typed, row, 1, 1, 3);
            grid->addWidget(pair.listed, row, 1, 1, 3);
            for (QWidget *box : { pair.typed, pair.listed }) {
                QSizePolicy policy = box->sizePolicy();
                // Without this, hiding one box of a pair would let the grid shrink and the form
                // would change width on each link switch.
                policy.setRetainSizeWhenHidden(true);
                box->setSizePolicy(policy);
            }
            // The listed boxes start hidden; cb_Communication_clicked and the row fill swap them
            // by link.
            pair.listed->hide();
        }
    }
    // Polishing first makes the font metrics reflect any style sheet font before the width is
    // measured.
    ui->lineEdit_Com->ensurePolished();
    const QFontMetrics metrics = ui->lineEdit_Com->fontMetrics();
    // The width of the widest address plus two average characters for frame and padding.
    ui->lineEdit_Com->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("255.255.255.255"))
        + 2 * metrics.averageCharWidth());
    ui->tableWidget_AcquisitionList->verticalHeader()->setHidden(true);

    ui->comboBox_Mode->addItems(Tool::GetAcquisitionModels());
    ui->comboBox_BaudRate->addItems(BaudRates);
    ui->comboBox_BaudRate->setCurrentText(DefaultBaudRate);

    // Digits with no leading zero; the interval and the network port use this pattern.
    const QRegularExpression positive(QStringLiteral("^[1-9][0-9]+$"));
    ui->lineEdit_Interval->setValidator(new QRegularExpressionValidator(positive, this));
    ui->lineEdit_BaudRate->setValidator(new QRegularExpressionValidator(positive, this));
    // Four dot-separated numbers, each 0 to 255.
    ui->lineEdit_Com->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}"
                                          "(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)$")),
        this));

    // A model change or a row click while a test runs would delete the driver under the worker.
    m_test.setControls({ ui->pushButton_Test, ui->comboBox_Mode, ui->tableWidget_AcquisitionList,
        ui->pushButton_Save, ui->pushButton_Delete });
    // The worker's result arrives here on the page's thread, through MessageBox_slots.
    connect(&m_test, &DeviceTest::MessageBox_signals, this, &SetCollection::MessageBox_slots);
    // The first model is the page's, not one the user chose.
    m_modelChosen = false;
}

// The worker may still be using m_driver, so it must finish before the driver is deleted.
SetCollection::~SetCollection()
{
    m_test.wait();
    delete m_driver;
    delete ui;
}

// A null context disables both save and delete; the list is still loaded.
void SetCollection::SetData(Struct_Context *context)
{
    Context = context;
    UpdateTable();
    ui->pushButton_Save->setEnabled(Context && Context->CurrentUser.SaveAcquisition);
    ui->pushButton_Delete->setEnabled(Context && Context->CurrentUser.DeleteAcquisition);
    audit(tr("查看采集设备信息"));
}

bool SetCollection::IsTestFinished() const
{
    return !m_test.isRunning();
}

// cb_Mode_clicked rebuilds the driver for the current model and marks the model as chosen, so the
// earlier flag is put back afterwards. The call also clears the serial and the lamp through
// forgetDevice.
void SetCollection::SetDriverFactory(const DriverFactory &factory)
{
    m_factory = factory;
    const bool chosen = m_modelChosen;
    cb_Mode_clicked(ui->comboBox_Mode->currentText());
    m_modelChosen = chosen;
}

// The state column holds translated text, so the list is rebuilt; its connected flags come from
// Context, not from the old text, so none are lost.
void SetCollection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        StateTexts = QStringList { tr("已连接"), tr("未连接") };
        Prompt = tr("提示");
        Warning = tr("警告");
        Success = tr("设备测试成功！");
        ShowState(m_connected);
        if (Context)
            UpdateTable();
    }
    QWidget::changeEvent(event);
}

// Without a context the entry is logged with an empty user name.
void SetCollection::audit(const QString &details)
{
    Tool::saveAuditLog(Context ? Context->CurrentUser.Name : QString(), tr("采集设备"), details);
}

// StateTexts index 0 is the connected text and index 1 the not-connected text; UpdateTable and the
// row click use the same order.
void SetCollection::ShowState(bool connected)
{
    m_connected = connected;
    ui->pushButton_Connect->setText(StateTexts.at(connected ? 0 : 1));
    ui->pushButton_Connect->setStyleSheet(connected ? GreenStyle : RedStyle);
}

// The list is reloaded from the store each time. A failed read empties DeviceList, so
// ModifyDevice's index always refers to the rows just shown.
void SetCollection::UpdateTable()
{
    QTableWidget *table = ui->tableWidget_AcquisitionList;
    table->setRowCount(0);
    QList<Tool::Struct_AcquisitionDevice> devices;
    if (Tool::getAcquisitionDevice(devices))
        DeviceList = devices;
    else
        DeviceList.clear();
    for (int i = 0; i < DeviceList.size(); ++i) {
        const Tool::Struct_AcquisitionDevice &d = DeviceList.at(i);
        bool tested = false;
        if (Context) {
            for (const Tool::Struct_AcquisitionDevice &t : Context->AcquisitionDeviceList)
                tested = tested || t.Number == d.Number;
        }
        // Rate and link are shown translated; the row click turns them back into keys with
        // Tool::TextToKey.
        const QStringList cells { QString::number(d.Number), StateTexts.at(tested ? 0 : 1), d.Model,
            d.SerialNumber, QString::number(d.ScanInterval), Tool::TranslateKey(d.ScanRate),
            d.ChannelConfig, Tool::TranslateKey(d.SignalMode), d.IP_COM, d.Port_BaudRate };
        table->insertRow(i);
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
    table->resizeColumnsToContents();
    // The splitter moves only as the page is shown or resized: a saved or deleted row leaves the
    // form where it was (the list scrolls sideways for a longer text).
}

// Sizes mean nothing until the page is shown, so hidden pages are left alone.
void SetCollection::FitList()
{
    if (isVisible())
        DevicePage::fitSplitterToTable(ui->splitter, ui->tableWidget_AcquisitionList);
}

void SetCollection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitList();
}

void SetCollection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Room for a few configurations however short the screen: the page then scrolls inside the
    // main window rather than squeezing the list to a row or none. Measured once shown, in the
    // page's own font.
    QTableWidget *configs = ui->tableWidget_ChannelList;
    // Header height plus four default rows plus both frames; with a 30 px header and 30 px rows
    // that is 30 + 120 + 2 × frame.
    configs->setMinimumHeight(configs->horizontalHeader()->sizeHint().height()
        + ConfigRowsInView * configs->verticalHeader()->defaultSectionSize()
        + 2 * configs->frameWidth());
    FitList();
}

// Column 0 holds the configuration name and column 1 its time. The selection is cleared, so
// SelectedConfig returns "" until a row is picked or a row fill selects one.
void SetCollection::ShowConfigList(const QString &model)
{
    QTableWidget *table = ui->tableWidget_ChannelList;
    table->setRowCount(0);
    const QList<Tool::Struct_ChannelConfig> configs = Tool::getChannelConfigMode(model);
    for (int i = 0; i < configs.size(); ++i) {
        table->insertRow(i);
        table->setItem(i, 0, new QTableWidgetItem(configs.at(i).Name));
        table->setItem(i, 1, new QTableWidgetItem(configs.at(i).Time));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->clearSelection();
}

// During a row fill the model and link combos raise their slots; returning here keeps the serial
// and lamp the row just set. Clearing m_testedSerial makes the comma check in pt_Save_clicked
// apply again.
void SetCollection::forgetDevice()
{
    if (m_filling)
        return;
    ui->lineEdit_SerialNumber->clear();
    m_shownSerial.clear();
    m_testedSerial.clear();
    ShowState(false);
}

// The old driver is deleted before the new one is built; a null driver leaves the rate and link
// combos empty. Clearing the link combo re-enters cb_Communication_clicked with "".
void SetCollection::cb_Mode_clicked(const QString &model)
{
    if (model.isEmpty())
        return;
    if (!m_filling)
        m_modelChosen = true;
    forgetDevice();
    delete m_driver;
    m_driver = nullptr;
    ShowConfigList(model);
    m_driver = m_factory(model);
    ui->comboBox_Rate->clear();
    ui->comboBox_Communication->clear();
    if (!m_driver)
        return;
    ui->comboBox_Rate->addItems(Tool::ListToText(m_driver->GetRateList()));
    // The slow rate is the default whenever the driver lists it.
    const int slow = ui->comboBox_Rate->findText(Tool::TranslateKey(QStringLiteral("慢速")));
    if (slow >= 0)
        ui->comboBox_Rate->setCurrentIndex(slow);
    ui->comboBox_Communication->addItems(Tool::ListToText(m_driver->GetCommunicationList()));
}

void SetCollection::cb_Communication_clicked(const QString &shown)
{
    const QString key = Tool::TextToKey(shown);
    // Only a real link change forgets the device; the empty text from a cleared combo does not.
    if (!shown.isEmpty())
        forgetDevice();
    if (key == SerialLink) {
        ui->label_Com->setText(tr("串口号："));
        ui->label_BaudRate->setText(tr("波特率："));
        ui->lineEdit_Com->hide();
        ui->lineEdit_BaudRate->hide();
        ui->comboBox_Com->show();
        ui->comboBox_BaudRate->show();
        ui->comboBox_Com->clear();
        // Port names are read again on each switch to the serial link, so newly attached ports
        // appear.
        ui->comboBox_Com->addItems(Tool::SerialPortNames());
        ui->comboBox_BaudRate->setCurrentText(DefaultBaudRate);
    } else if (key == NetworkLink) {
        ui->label_Com->setText(tr("IP地址："));
        ui->label_BaudRate->setText(tr("端口号："));
        ui->lineEdit_Com->show();
        ui->lineEdit_BaudRate->show();
        ui->comboBox_Com->hide();
        ui->comboBox_BaudRate->hide();
    }
}

void SetCollection::tw_Acquisition_doubleClicked(int, int)
{
    QTableWidget *table = ui->tableWidget_AcquisitionList;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    auto cell = [table, row](int column) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    };
    m_filling = true;
    // The lamp follows the list's state text for this row.
    const bool connected = cell(ColState) == StateTexts.at(0);
    m_shownSerial = cell(ColSerial);
    ShowState(connected);
    if (connected) {
        // The row's own values become the connected ones, so saving the row unchanged still counts
        // as tested.
        m_connectedValues = LinkValues { cell(ColModel), Tool::TextToKey(cell(ColLink)),
            cell(ColAddress), cell(ColPort), Tool::TextToKey(cell(ColRate)) };
        m_connectedSerial = m_shownSerial;
    }
    // A different model re-enters cb_Mode_clicked, which rebuilds the driver, rate, link and
    // configuration lists. That must happen before those lists are set below; m_filling keeps
    // forgetDevice from clearing the serial and lamp.
    ui->comboBox_Mode->setCurrentText(cell(ColModel));
    ui->lineEdit_SerialNumber->setText(cell(ColSerial));
    ui->lineEdit_SerialNumber->setCursorPosition(0);
    ui->lineEdit_Interval->setText(cell(ColInterval));
    ui->comboBox_Rate->setCurrentText(cell(ColRate));
    // If the link text is already current no signal fires, so the boxes are switched below
    // whatever the combo did.
    ui->comboBox_Communication->setCurrentText(cell(ColLink));
    const QString link = Tool::TextToKey(cell(ColLink));
    if (link == SerialLink) {
        ui->lineEdit_Com->hide();
        ui->lineEdit_BaudRate->hide();
        ui->comboBox_Com->show();
        ui->comboBox_BaudRate->show();
        ui->comboBox_Com->clear();
        ui->comboBox_Com->addItems(Tool::SerialPortNames());
        // A port that is not listed (a pseudo-terminal) is shown as typed.
        const int port = ui->comboBox_Com->findText(cell(ColAddress));
        if (port >= 0)
            ui->comboBox_Com->setCurrentIndex(port);
        else
            ui->comboBox_Com->setEditText(cell(ColAddress));
        // A baud rate not in the list leaves the current one selected.
        const int baud = ui->comboBox_BaudRate->findText(cell(ColPort));
        if (baud >= 0)
            ui->comboBox_BaudRate->setCurrentIndex(baud);
    } else if (link == NetworkLink) {
        ui->lineEdit_Com->show();
        ui->lineEdit_BaudRate->show();
        ui->comboBox_Com->hide();
        ui->comboBox_BaudRate->hide();
        ui->lineEdit_Com->setText(cell(ColAddress));
        ui->lineEdit_BaudRate->setText(cell(ColPort));
    }
    // Only a match in the name column selects a row; with none, SelectedConfig is "" and a save is
    // refused.
    const QList<QTableWidgetItem *> named
        = ui->tableWidget_ChannelList->findItems(cell(ColConfig), Qt::MatchExactly);
    for (const QTableWidgetItem *item : named) {
        if (item->column() == 0) {
            ui->tableWidget_ChannelList->selectRow(item->row());
            break;
        }
    }
    // A model set by a row fill is not a user choice; pt_Save_clicked words its model message by
    // this flag.
    m_modelChosen = false;
    m_filling = false;
}

// Name of the first selected configuration row, or "" when none is selected or the cell is empty.
QString SetCollection::SelectedConfig() const
{
    const QModelIndexList rows = ui->tableWidget_ChannelList->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return QString();
    const QTableWidgetItem *item = ui->tableWidget_ChannelList->item(rows.first().row(), 0);
    return item ? item->text() : QString();
}

// Any link other than the network reads the combo boxes.
SetCollection::LinkValues SetCollection::FormValues() const
{
    LinkValues values;
    values.model = ui->comboBox_Mode->currentText();
    values.signalMode = Tool::TextToKey(ui->comboBox_Communication->currentText());
    if (values.signalMode == NetworkLink) {
        values.address = ui->lineEdit_Com->text();
        values.port = ui->lineEdit_BaudRate->text();
    } else {
        values.address = ui->comboBox_Com->currentText();
        values.port = ui->comboBox_BaudRate->currentText();
    }
    values.rate = Tool::TextToKey(ui->comboBox_Rate->currentText());
    return values;
}

SetCollection::LinkValues SetCollection::linkOf(const Tool::Struct_AcquisitionDevice &device)
{
    return LinkValues { device.Model, device.SignalMode, device.IP_COM, device.Port_BaudRate,
        device.ScanRate };
}

// Model and rate are ignored: two entries on one address and port share a link even at different
// rates.
bool SetCollection::sameLink(const LinkValues &a, const LinkValues &b)
{
    return a.signalMode == b.signalMode && a.address == b.address && a.port == b.port;
}

QString SetCollection::linkText(const LinkValues &values)
{
    return QStringLiteral("%1 %2 %3:%4 %5")
        .arg(values.model, Tool::TranslateKey(values.signalMode), values.address, values.port,
            Tool::TranslateKey(values.rate));
}

// The walk goes backwards so removeAt skips nothing, and prepend keeps the removed serials in list
// order. A failed test drops every entry on the link; a passed one drops only those with another
// serial. Afterwards, registered units with the read serial and exactly the tested link values are
// added unless their Number is already listed. Example: A and B listed on link L, test passes
// reading A, so B is removed.
void SetCollection::followTest(QList<Tool::Struct_AcquisitionDevice> &tested,
    const QList<Tool::Struct_AcquisitionDevice> &registered, const LinkValues &link, bool passed,
    const QString &serial, QStringList &removed, QStringList &added)
{
    removed.clear();
    added.clear();
    for (int i = tested.size() - 1; i >= 0; --i) {
        const Tool::Struct_AcquisitionDevice &entry = tested.at(i);
        if (sameLink(linkOf(entry), link) && (!passed || entry.SerialNumber != serial)) {
            removed.prepend(entry.SerialNumber);
            tested.removeAt(i);
        }
    }
    if (!passed)
        return;
    for (const Tool::Struct_AcquisitionDevice &device : registered) {
        if (device.SerialNumber != serial || linkOf(device) != link)
            continue;
        bool listed = false;
        for (const Tool::Struct_AcquisitionDevice &entry : qAsConst(tested))
            listed = listed || entry.Number == device.Number;
        if (!listed) {
            tested.append(device);
            added.append(device.SerialNumber);
        }
    }
}

// Every entry with the device's Number is replaced; the device is appended only when none matched.
void SetCollection::UpdateContextList(const Tool::Struct_AcquisitionDevice &device)
{
    if (!Context)
        return;
    bool found = false;
    for (Tool::Struct_AcquisitionDevice &entry : Context->AcquisitionDeviceList) {
        if (entry.Number == device.Number) {
            entry = device;
            found = true;
        }
    }
    if (!found)
        Context->AcquisitionDeviceList.append(device);
}

// A tested save replaces or appends the entry. An untested one keeps an entry only where the
// stored link values did not change, and m_savedUntested records why the unit went unconnected.
void SetCollection::FollowStoredDevice(const Tool::Struct_AcquisitionDevice &device, bool tested)
{
    m_savedUntested = Untested::No;
    if (!Context)
        return;
    if (tested) {
        UpdateContextList(device);
        return;
    }
    // A run must read the unit on the link it is shown with: an entry on another link than the
    // one stored goes, and a change of the interval or the configuration alone reaches the entry.
    QList<Tool::Struct_AcquisitionDevice> &list = Context->AcquisitionDeviceList;
    bool kept = false;
    bool removed = false;
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).Number != device.Number)
            continue;
        if (linkOf(list.at(i)) == linkOf(device)) {
            list[i] = device;
            kept = true;
        } else {
            list.removeAt(i);
            removed = true;
        }
    }
    // A passed test shown for other link values, or for another unit, than those stored does
    // not offer the unit either: the user is told so as when it leaves the list, in the words of
    // what differs. A serial that is not the lamp's says the most: the unit saved is not the one
    // tested at all.
    if (m_connected && !kept && device.SerialNumber != m_connectedSerial)
        m_savedUntested = Untested::Serial;
    else if (removed || (m_connected && !kept))
        m_savedUntested = Untested::Link;
}

// The new Number is the last row's number plus one, or 1 on an empty list; a last row of 7 gives
// 8. This relies on the list ending with the highest number.
bool SetCollection::AddDevice()
{
    const LinkValues values = FormValues();
    Tool::Struct_AcquisitionDevice device;
    device.Model = values.model;
    device.SerialNumber = ui->lineEdit_SerialNumber->text();
    device.ScanInterval = ui->lineEdit_Interval->text().toInt();
    device.ScanRate = values.rate;
    device.SignalMode = values.signalMode;
    device.IP_COM = values.address;
    device.Port_BaudRate = values.port;
    QTableWidget *table = ui->tableWidget_AcquisitionList;
    const int rows = table->rowCount();
    const QTableWidgetItem *last = rows > 0 ? table->item(rows - 1, ColNumber) : nullptr;
    device.Number = last ? last->text().toInt() + 1 : 1;
    device.ChannelConfig = SelectedConfig();
    if (device.ChannelConfig.isEmpty())
        return false;
    // Tested only when the lamp is on and the form's values and serial equal those of the last
    // passed test or connected row.
    const bool tested
        = m_connected && values == m_connectedValues && device.SerialNumber == m_connectedSerial;
    // The audit and the context update happen only after the store accepts the device.
    if (!Tool::addAcquisitionDevice(device))
        return false;
    audit(tr("%1：通讯连接为:%2，扫描间隔为:%3")
              .arg(device.SerialNumber, linkText(linkOf(device)),
                  QString::number(device.ScanInterval)));
    FollowStoredDevice(device, tested);
    return true;
}

// index points into DeviceList, which has the same order as the table rows.
bool SetCollection::ModifyDevice(int index)
{
    if (index < 0 || index >= DeviceList.size())
        return false;
    Tool::Struct_AcquisitionDevice device = DeviceList.at(index);
    const Tool::Struct_AcquisitionDevice before = device;
    // Audited once the device is stored: a refused or failed save changed nothing. Each row
    // names the unit and what it had.
    QStringList changes;
    const QString serial = device.SerialNumber;
    // An unparsable interval reads as 0; pt_Save_clicked refuses one that is not positive before
    // this.
    const int interval = ui->lineEdit_Interval->text().toInt();
    if (interval != device.ScanInterval) {
        changes << tr("%1：修改扫描间隔为:%2（原为:%3）")
                       .arg(
                           serial, QString::number(interval), QString::number(device.ScanInterval));
    }
    device.ScanInterval = interval;
    LinkValues values = FormValues();
    if (values.rate != device.ScanRate) {
        changes << tr("%1：修改扫描速率为:%2（原为:%3）")
                       .arg(serial, Tool::TranslateKey(values.rate),
                           Tool::TranslateKey(device.ScanRate));
    }
    device.ScanRate = values.rate;
    device.SignalMode = values.signalMode;
    device.IP_COM = values.address;
    device.Port_BaudRate = values.port;
    device.ChannelConfig = SelectedConfig();
    if (device.ChannelConfig.isEmpty())
        return false;
    // The stored model stays: the device is what the test was run against (a save of another
    // model under its serial is refused before this).
    values.model = device.Model;
    // Link changes are audited as one entry with the old and new link.
    if (device.SignalMode != before.SignalMode || device.IP_COM != before.IP_COM
        || device.Port_BaudRate != before.Port_BaudRate) {
        const auto connection = [](const Tool::Struct_AcquisitionDevice &d) {
            return QStringLiteral("%1 %2:%3")
                .arg(Tool::TranslateKey(d.SignalMode), d.IP_COM, d.Port_BaudRate);
        };
        changes << tr("%1：修改通讯连接为:%2（原为:%3）")
                       .arg(serial, connection(device), connection(before));
    }
    if (device.ChannelConfig != before.ChannelConfig) {
        changes << tr("%1：修改配置文件为:%2（原为:%3）")
                       .arg(serial, device.ChannelConfig, before.ChannelConfig);
    }
    // values.model now holds the stored model, so the combo's model is checked separately; a
    // different model chosen in the form breaks the match.
    const bool tested = m_connected && values == m_connectedValues
        && ui->comboBox_Mode->currentText() == device.Model && serial == m_connectedSerial;
    if (!Tool::modifyAcquisitionDevice(device))
        return false;
    for (const QString &change : qAsConst(changes))
        audit(change);
    FollowStoredDevice(device, tested);
    return true;
}

// Guards run in order: rights, serial, interval, configuration, model clash, replace prompt,
// comma. Each stops the save with a message except the rights check, which only logs.
void SetCollection::pt_Save_clicked()
{
    // A disabled button is no guard on its own.
    if (!Context || !Context->CurrentUser.SaveAcquisition) {
        qWarning() << "Saving an acquisition device refused: no right";
        return;
    }
    const QString serial = ui->lineEdit_SerialNumber->text();
    if (serial.isEmpty()) {
        QMessageBox::information(this, Warning, tr("请先输入序列号！"));
        return;
    }
    if (ui->lineEdit_Interval->text().toInt() <= 0) {
        QMessageBox::information(this, Warning, tr("采集间隔必须大于0！"));
        return;
    }
    const QString config = SelectedConfig();
    if (config.isEmpty()) {
        QMessageBox::information(this, Warning, tr("请先选择配置文件！"));
        return;
    }
    // When several rows share the serial, the last one is taken.
    int index = -1;
    for (int i = 0; i < DeviceList.size(); ++i) {
        if (DeviceList.at(i).SerialNumber == serial)
            index = i;
    }
    // A serial names one unit of one model: stored under another model's serial, a unit would
    // carry a configuration its driver cannot push and a run would open it as the other model.
    // The words name what the user changed: the model chosen for a registered serial, or a
    // serial typed that belongs to a unit of another model than the one the form shows.
    const QString model = ui->comboBox_Mode->currentText();
    if (index >= 0 && DeviceList.at(index).Model != model) {
        QMessageBox::information(this, Warning,
            m_modelChosen
                ? tr("%1:该序列号已登记为%2设备，不能保存为%3设备！如需更换型号，请先删除该设备。")
                      .arg(serial, DeviceList.at(index).Model, model)
                : tr("%1:该序列号已登记为%2设备，与所选型号%3不符，不能保存！请核对序列号，"
                     "或选择%2型号。")
                      .arg(serial, DeviceList.at(index).Model, model));
        return;
    }
    // Two units answering with one serial would otherwise share one row without a word.
    if (index >= 0 && serial != m_shownSerial
        && QMessageBox::question(this, Prompt,
               serial + tr(":该序列号已登记，是否替换已登记的设备?"),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    // An unknown serial adds a device; a known one modifies that row.
    const bool added = index < 0;
    // A run keeps its devices' serial numbers as one list: a typed "," would split the entry. The
    // identity line a connection test read (commas and all) and a stored serial are kept as they
    // are; the run's list turns their commas into blanks.
    if (added && serial.contains(QLatin1Char(',')) && serial != m_testedSerial) {
        QMessageBox::information(this, Warning, tr("序列号不能含有逗号！"));
        return;
    }
    // Reset before saving, so a failed save reports nothing untested.
    m_savedUntested = Untested::No;
    // Copied now because ShowSavedRow refills the connected serial from the saved row.
    const QString lampSerial = m_connectedSerial;
    const bool ok = added ? AddDevice() : ModifyDevice(index);
    // The lamp goes off after every attempt; ShowSavedRow lights it again from the list's state.
    ShowState(false);
    if (!ok) {
        QMessageBox::information(this, Warning, tr("数据保存失败！"));
        return;
    }
    audit((added ? tr("添加") : tr("修改")) + serial + tr("通道：") + config);
    if (m_savedUntested != Untested::No)
        audit(tr("%1现为未连接：保存的通讯参数或序列号未经测试通过").arg(serial));
    UpdateTable();
    // A serial typed over a row's adds a unit beside that row's: said, with the units it shares
    // its link with.
    QStringList sharing;
    QString sharedLink;
    // Only a new device is checked; the serials of the other units on its link are collected, and
    // the link text is taken from the new row.
    for (const Tool::Struct_AcquisitionDevice &row : qAsConst(DeviceList)) {
        if (!added || row.SerialNumber != serial)
            continue;
        for (const Tool::Struct_AcquisitionDevice &d : qAsConst(DeviceList)) {
            if (d.SerialNumber != serial && sameLink(linkOf(d), linkOf(row)))
                sharing << d.SerialNumber;
        }
        sharedLink = QStringLiteral("%1 %2:%3")
                         .arg(Tool::TranslateKey(row.SignalMode), row.IP_COM, row.Port_BaudRate);
    }
    // Selects the saved row and fills the form from it, lamp included.
    ShowSavedRow(serial);
    QString saved = tr("数据保存成功！");
    if (!sharing.isEmpty()) {
        saved += QLatin1Char('\n')
            + tr("%1已作为新设备添加，与已登记的%2使用同一通讯连接（%3），%2仍在设备列表中。")
                  .arg(serial, sharing.join(tr("、")), sharedLink);
    }
    if (m_savedUntested == Untested::Serial) {
        saved += QLatin1Char('\n')
            + tr("保存的序列号%1不是测试通过的设备（序列号%2），现为未连接："
                 "须测试通过并保存后，数据验证和校准才能使用该设备。")
                  .arg(serial, lampSerial);
    } else if (m_savedUntested == Untested::Link) {
        saved += QLatin1Char('\n')
            + tr("该设备的通讯参数或扫描速率已更改，但未经测试通过，现为未连接："
                 "须重新测试通过并保存后，数据验证和校准才能使用该设备。");
    }
    QMessageBox::information(this, Prompt, saved);
}

void SetCollection::ShowSavedRow(const QString &serial)
{
    // The form shows the row as saved, its lamp as the list's state.
    QTableWidget *table = ui->tableWidget_AcquisitionList;
    // The first row with the serial is used; with none the form is left unchanged.
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, ColSerial);
        if (item && item->text() == serial) {
            table->selectRow(row);
            tw_Acquisition_doubleClicked(row, ColSerial);
            return;
        }
    }
}

void SetCollection::pt_Delete_clicked()
{
    if (!Context || !Context->CurrentUser.DeleteAcquisition) {
        qWarning() << "Deleting an acquisition device refused: no right";
        return;
    }
    const QString serial = ui->lineEdit_SerialNumber->text();
    if (serial.isEmpty()) {
        QMessageBox::information(this, Warning, tr("请先选择需要删除的文件！"));
        return;
    }
    // The prompt offers Yes and No, and anything but Yes cancels.
    if (QMessageBox::information(
            this, Prompt, serial + tr(":是否删除?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!Tool::deleteAcquisitionDevice(serial)) {
        QMessageBox::information(this, Warning, tr("删除数据失败！"));
        return;
    }
    // Only the first context entry with the serial is dropped.
    QList<Tool::Struct_AcquisitionDevice> &tested = Context->AcquisitionDeviceList;
    for (int i = 0; i < tested.size(); ++i) {
        if (tested.at(i).SerialNumber == serial) {
            tested.removeAt(i);
            break;
        }
    }
    UpdateTable();
    audit(tr("删除采集设备：") + serial);
}

// Number 0 means no configuration: false with an empty list, and RunTest then skips the channel
// step.
bool SetCollection::GetChannel(
    const Tool::Struct_ChannelConfig &config, QList<Collection::Channel> &channels)
{
    channels.clear();
    if (config.Number == 0)
        return false;
    channels = ChannelList::fromConfig(config);
    return true;
}

// Runs on the worker, so it uses QCoreApplication::translate and reads only its arguments. Steps
// go open, read serial, set clock, push channels; the first failure skips the rest. Close is
// called after any open attempt, and the serial is returned only on a pass.
DeviceTestResult SetCollection::RunTest(Collection *driver, const TestParameters &parameters)
{
    DeviceTestResult result;
    result.title = QCoreApplication::translate("SetCollection", "提示");
    if (!driver) {
        result.text = QCoreApplication::translate("SetCollection", "设备连接失败！");
        return result;
    }
    QString failure;
    QString serial;
    if (!driver->Open(parameters.signalMode, parameters.address, parameters.port)) {
        failure = QCoreApplication::translate("SetCollection", "设备连接失败！");
    } else if (!driver->ReadSerialNumber(serial)) {
        failure = QCoreApplication::translate("SetCollection", "获取序列号失败！");
    } else if (!driver->SetDateTime(QDateTime::currentDateTime())) {
        failure = QCoreApplication::translate("SetCollection", "同步设备时间失败！");
    } else {
        QList<Collection::Channel> channels;
        if (GetChannel(parameters.config, channels)
            && !driver->SetChannel(parameters.rate, channels))
            failure = QCoreApplication::translate("SetCollection", "通道设置失败,请退出重试!");
    }
    driver->Close();
    result.passed = failure.isEmpty();
    result.text
        = result.passed ? QCoreApplication::translate("SetCollection", "设备测试成功！") : failure;
    if (result.passed)
        result.serial = serial;
    return result;
}

void SetCollection::pt_Test_clicked()
{
    // A second click while a test runs is ignored.
    if (m_test.isRunning())
        return;
    // With no configuration picked, the test only checks the link, serial and clock.
    const QString config = SelectedConfig();
    if (!config.isEmpty()) {
        Test.config = Tool::getChannelConfigName(config);
    } else {
        Test.config = Tool::Struct_ChannelConfig();
        Test.config.Number = 0;
    }
    // The lamp goes off as a test starts; only a passed result lights it again.
    ShowState(false);
    Test.rate = Tool::TextToKey(ui->comboBox_Rate->currentText());
    Test.signalMode = Tool::TextToKey(ui->comboBox_Communication->currentText());
    if (Test.signalMode == SerialLink) {
        Test.address = ui->comboBox_Com->currentText();
        Test.port = ui->comboBox_BaudRate->currentText();
    } else if (Test.signalMode == NetworkLink) {
        Test.address = ui->lineEdit_Com->text();
        Test.port = ui->lineEdit_BaudRate->text();
    }
    // An empty address or port is refused before the worker starts.
    if (Test.address.isEmpty() || Test.port.isEmpty()) {
        QMessageBox::information(this, Warning, tr("连接信息错误！"));
        return;
    }
    // Kept for MessageBox_slots, which records these values as connected on a pass and audits them
    // either way.
    m_testValues = LinkValues { ui->comboBox_Mode->currentText(), Test.signalMode, Test.address,
        Test.port, Test.rate };
    // The worker gets the driver pointer and a copy of the parameters, never the form; m_test
    // disables the model combo and the list while it runs, so m_driver is not replaced under it.
    Collection *driver = m_driver;
    const TestParameters parameters = Test;
    m_test.start([driver, parameters]() { return RunTest(driver, parameters); });
}

void SetCollection::MessageBox_slots(const DeviceTestResult &result)
{
    // A pass puts the read serial into the form and marks it tested, so a serial containing commas
    // may still be saved as it was read.
    if (result.passed) {
        ui->lineEdit_SerialNumber->setText(result.serial);
        ui->lineEdit_SerialNumber->setCursorPosition(0);
        m_testedSerial = result.serial;
        m_connectedValues = m_testValues;
        m_connectedSerial = result.serial;
        ShowState(true);
        audit(tr("测试采集设备通讯连接：%1，通过，序列号%2")
                  .arg(linkText(m_testValues), result.serial));
    } else {
        audit(tr("测试采集设备通讯连接：%1，未通过：%2").arg(linkText(m_testValues), result.text));
    }
    // The lamp and the rows say what is offered: a unit stored on the tested link is what the
    // test found there.
    QStringList removed;
    QStringList added;
    // Without a context the tested list is not touched and nothing is removed or added.
    if (Context) {
        followTest(Context->AcquisitionDeviceList, DeviceList, m_testValues, result.passed,
            result.serial, removed, added);
    }
    for (const QString &serial : qAsConst(removed)) {
        audit(result.passed
                ? tr("%1现为未连接：其通讯连接上的设备序列号为%2").arg(serial, result.serial)
                : tr("%1现为未连接：在其通讯连接上的测试未通过").arg(serial));
    }
    for (const QString &serial : qAsConst(added))
        audit(tr("%1现为已连接：在其保存的通讯连接上测试通过").arg(serial));
    // The list is rebuilt only when the state of some row changed.
    if (!removed.isEmpty() || !added.isEmpty())
        UpdateTable();
    QString text = result.text;
    if (!removed.isEmpty()) {
        text += QLatin1Char('\n')
            + tr("%1现为未连接：在其保存的通讯连接上测试通过后，数据验证和校准才能再使用该设备。")
                  .arg(removed.join(tr("、")));
    }
    QMessageBox::information(this, result.title, text);
}
