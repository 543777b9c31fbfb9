/*
 * Settings page for the temperature standard: it loads the context's criteria record into the
 * type, port, baud rate, range, wire and coefficient controls, and writes the form back into the
 * context and the stored settings when the page is destroyed. A type choice goes through
 * cb_Type_clicked, which asks SelectionFor what that type allows and, for an instrument type,
 * builds a new driver from the factory. A connection test runs RunTest on the DeviceTest worker;
 * MessageBox_slots then fills the serial and lights the indicator on a pass. The destructor waits
 * for that worker before deleting the driver. Until SetData gives a context, a test does nothing
 * and the destructor stores nothing.
 */
#include "SetCriteria.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpressionValidator>

#include "Criteria.h"
#include "CriteriaFactory.h"
#include "ToolComm.h"
#include "platform/ble/BleLayer.h"
#include "ui_SetCriteria.h"

namespace {

const QString Manual = QStringLiteral("手动");
const QString Ch001_2638A = QStringLiteral("2638A-CH001");
const QString Ch001_1586A = QStringLiteral("1586A-CH001");
const QString Rt90a = QStringLiteral("VELQO RT90A");
const QString Rt55a = QStringLiteral("VQ RT55A");
const QString FourWire = QStringLiteral("四线制");
const QStringList BaudRates { "2400", "9600", "19200" };

// Probe coefficients such as a Callendar-Van Dusen B of -5.775E-07 need every digit: shortest
// text that reads back to the same double, with an exponent where it is shorter. Older texts
// with 6 decimals still read.
QString coefficientText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Room for the longest such text: sign, 17 digits, point and a three-digit exponent.
constexpr int CoefficientLength = 24;

// Linear scan with an exact model match; an empty list gives false.
bool hasModel(const QList<Tool::Struct_AcquisitionDevice> &devices, const QString &model)
{
    for (const Tool::Struct_AcquisitionDevice &d : devices) {
        if (d.Model == model)
            return true;
    }
    return false;
}

} // namespace

SetCriteria::SetCriteria(QWidget *parent)
    : QWidget(parent)
    , BleSupported([] { return BleLayer::supported(); })
    , BleNames([] {
        // The scanner has no parent and lives only for this call, so each fill of the Bluetooth
        // port list scans again.
        ToolComm scanner(nullptr);
        return scanner.BleNameList();
    })
    , ui(new Ui::SetCriteria)
    , Prompt(tr("提示"))
    , Warning(tr("警告"))
    , m_factory([](const QString &type) { return newCriteria(type); })
{
    ui->setupUi(this);
    // Only the characters of a decimal or exponent number are accepted, not their order: "1e-e"
    // passes the validator and is caught by the guard below when the field is left. An empty field
    // is allowed while typing.
    const QRegularExpression number(QStringLiteral("[-+0-9.eE]+$"));
    for (QLineEdit *edit : { ui->lineEdit_R0, ui->lineEdit_A4, ui->lineEdit_B4, ui->lineEdit_A,
             ui->lineEdit_B, ui->lineEdit_C, ui->lineEdit_D }) {
        edit->setValidator(new QRegularExpressionValidator(number, edit));
        edit->setMaxLength(CoefficientLength);
        edit->ensurePolished(); // the page's font, for the width below
        // Wide enough for the longest text CoefficientLength allows, plus two average characters
        // of margin.
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QStringLiteral("-5.7750000000000001e-307"))
            + 2 * edit->fontMetrics().averageCharWidth());
        // A coefficient that is no number (an emptied field too) is said as the field is left,
        // and the field gets back the last number it took, as on the source page.
        DevicePage::guardNumber(edit,
            { [](const QString &text) {
                 double value = 0;
                 return DevicePage::numberValue(text, &value);
             },
                [this, edit](const QString &typed, const QString &restored) {
                    // mid(9) drops the "lineEdit_" prefix, so lineEdit_A4 is named A4 in the
                    // message.
                    return tr("系数%1“%2”不是数字，已恢复为%3。")
                        .arg(edit->objectName().mid(9), typed, restored);
                },
                &Warning });
    }
    connect(ui->pushButton_Test, &QPushButton::clicked, this, &SetCriteria::pt_Test_clicked);
    connect(ui->pushButton_Refresh, &QPushButton::clicked, this, &SetCriteria::pt_Refresh_clicked);
    // Clearing the box reports index -1, whose item text is empty, and cb_Type_clicked ignores
    // empty text.
    connect(ui->comboBox_Type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](int index) { cb_Type_clicked(ui->comboBox_Type->itemText(index)); });
    // A type selection while a test runs would delete the driver under the worker.
    m_test.setControls({ ui->pushButton_Test, ui->comboBox_Type, ui->pushButton_Refresh });
    connect(&m_test, &DeviceTest::MessageBox_signals, this, &SetCriteria::MessageBox_slots);
    // Shown as not connected until SetData knows the stored state.
    ShowState(false);
}

SetCriteria::~SetCriteria()
{
    DevicePage::releaseNumbers(this);
    // The worker may still be using m_driver, which is deleted below.
    m_test.wait();
    if (Context) {
        const QString key = Tool::TextToKey(ui->comboBox_Type->currentText());
        // Compared before m_record.Type is overwritten, so only a real type change is audited.
        const bool typeChanged = key != m_record.Type;
        m_record.Type = key;
        m_record.SN = ui->lineEdit_SerialNumber->text();
        m_record.Connected = m_connected;
        m_record.COM = ui->comboBox_Com->currentText();
        m_record.BaudRate = ui->comboBox_BaudRate->currentText().toInt();
        m_record.Range = Tool::TextToKey(ui->comboBox_Range->currentText());
        m_record.Wire = Tool::TextToKey(ui->comboBox_Wire->currentText());
        // Each field holds the last number it took (releaseNumbers), emptied or half typed as it
        // may have been when the page closed.
        DevicePage::numberValue(ui->lineEdit_R0->text(), &m_record.R0);
        DevicePage::numberValue(ui->lineEdit_A4->text(), &m_record.A4);
        DevicePage::numberValue(ui->lineEdit_B4->text(), &m_record.B4);
        DevicePage::numberValue(ui->lineEdit_A->text(), &m_record.A);
        DevicePage::numberValue(ui->lineEdit_B->text(), &m_record.B);
        DevicePage::numberValue(ui->lineEdit_C->text(), &m_record.C);
        DevicePage::numberValue(ui->lineEdit_D->text(), &m_record.D);
        Context->CriteriaSet = m_record;
        // Audited once stored: the type is the first key written.
        if (DevicePage::writeSettings(Settings(m_record)) != 1 && typeChanged)
            Tool::saveAuditLog(Context->CurrentUser.Name, tr("温度标准"),
                tr("修改温度标准为：") + ui->comboBox_Type->currentText());
    }
    delete m_driver;
    delete ui;
}

QList<QWidget *> SetCriteria::ProbeInputs() const
{
    // The probe controls that cb_Type_clicked enables only for types that take a probe.
    return { ui->comboBox_Range, ui->comboBox_Wire, ui->lineEdit_R0, ui->lineEdit_A4,
        ui->lineEdit_B4, ui->lineEdit_A, ui->lineEdit_B, ui->lineEdit_C, ui->lineEdit_D };
}

void SetCriteria::ShowState(bool connected)
{
    m_connected = connected;
    DevicePage::showState(ui->pushButton_Connect, connected);
}

QStringList SetCriteria::TypeList(const Struct_Context &context, bool bleSupported)
{
    QStringList keys = Tool::GetCriteriaModels();
    // The CH001 entries are prepended after the field mode, so the order is 2638A-CH001,
    // 1586A-CH001, field mode, then the criteria models.
    if (context.FieldSet.Connected && context.FieldSet.Mode != Manual)
        keys.prepend(context.FieldSet.Mode);
    if (hasModel(context.AcquisitionDeviceList, QStringLiteral("Fluke 1586A")))
        keys.prepend(Ch001_1586A);
    if (hasModel(context.AcquisitionDeviceList, QStringLiteral("Fluke 2638A")))
        keys.prepend(Ch001_2638A);
    // removeOne removes only the first occurrence of RT90A.
    if (!bleSupported)
        keys.removeOne(Rt90a);
    return keys;
}

bool SetCriteria::ConnectedOnOpen(
    const Struct_CriteriaSet &record, const QStringList &offered, const Struct_FieldSet &field)
{
    // A stored type that is no longer offered is not what the page shows: never connected.
    if (!offered.contains(record.Type))
        return false;
    // A stored connected flag wins. Channel types are always connected, field models only while
    // the field is connected, and otherwise only the manual type.
    if (record.Connected)
        return true;
    if (record.Type == Ch001_1586A || record.Type == Ch001_2638A)
        return true;
    if (Tool::GetFieldModels().contains(record.Type) && field.Connected)
        return true;
    return record.Type == Manual;
}

SetCriteria::Selection SetCriteria::SelectionFor(const QString &type, const Struct_FieldSet &field)
{
    Selection s;
    // Defaults for every type: ITS90 and four-wire. Fields not set here keep Selection's own
    // defaults.
    s.ranges = QStringList { QStringLiteral("ITS90") };
    s.wires = QStringList { FourWire };
    const QStringList allWires { QStringLiteral("二线制"), QStringLiteral("三线制"), FourWire };
    if (type == Ch001_1586A || type == Ch001_2638A) {
        s.probe = true;
        s.link = false;
        s.connected = true;
        s.instrument = false;
        // The 2638A channel offers only PT385 and PT392. The 1586A channel adds ITS90 and CVD.
        s.ranges = type == Ch001_2638A
            ? QStringList { QStringLiteral("PT385"), QStringLiteral("PT392") }
            : QStringList { QStringLiteral("ITS90"), QStringLiteral("PT385"),
                  QStringLiteral("PT392"), QStringLiteral("CVD") };
        s.wires = allWires;
    } else if (type == field.Mode || type == Manual) {
        s.link = false;
        s.connected = true;
        s.instrument = false;
    } else {
        // Of the other types, only RT55A takes a probe and only RT90A is reached over Bluetooth.
        s.probe = type == Rt55a;
        s.bluetooth = type == Rt90a;
    }
    return s;
}

QList<DevicePage::Setting> SetCriteria::Settings(const Struct_CriteriaSet &r)
{
    // Type is written first. Coefficients go through coefficientText, so they read back as the
    // same double.
    return {
        { QStringLiteral("Criteria_Type"), r.Type },
        { QStringLiteral("Criteria_COM"), r.COM },
        { QStringLiteral("Criteria_BaudRate"), QString::number(r.BaudRate) },
        { QStringLiteral("Criteria_Range"), r.Range },
        { QStringLiteral("Criteria_Wire"), r.Wire },
        { QStringLiteral("Criteria_R0"), coefficientText(r.R0) },
        { QStringLiteral("Criteria_A4"), coefficientText(r.A4) },
        { QStringLiteral("Criteria_B4"), coefficientText(r.B4) },
        { QStringLiteral("Criteria_A"), coefficientText(r.A) },
        { QStringLiteral("Criteria_B"), coefficientText(r.B) },
        { QStringLiteral("Criteria_C"), coefficientText(r.C) },
        { QStringLiteral("Criteria_D"), coefficientText(r.D) },
    };
}

void SetCriteria::SetData(Struct_Context *context)
{
    // Set first, because the addItems and selectText calls below fire cb_Type_clicked, which reads
    // the field settings.
    Context = context;
    m_record = context->CriteriaSet;
    ui->comboBox_BaudRate->clear();
    ui->comboBox_BaudRate->addItems(BaudRates);
    // BleSupported is checked for emptiness before it is called.
    m_keys = TypeList(*context, BleSupported && BleSupported());
    ui->comboBox_Type->addItems(Tool::ListToText(m_keys));
    DevicePage::selectText(ui->comboBox_Type, Tool::TranslateKey(m_record.Type));
    // Recomputed after the type selection, overriding the state that cb_Type_clicked showed.
    m_record.Connected = ConnectedOnOpen(m_record, m_keys, context->FieldSet);
    ShowState(m_record.Connected);
    ui->lineEdit_SerialNumber->setText(m_record.SN);
    DevicePage::selectPort(ui->comboBox_Com, m_record.COM);
    DevicePage::selectText(ui->comboBox_BaudRate, QString::number(m_record.BaudRate));
    DevicePage::selectText(ui->comboBox_Range, m_record.Range);
    DevicePage::selectText(ui->comboBox_Wire, Tool::TranslateKey(m_record.Wire));
    ui->lineEdit_R0->setText(coefficientText(m_record.R0));
    ui->lineEdit_A4->setText(coefficientText(m_record.A4));
    ui->lineEdit_B4->setText(coefficientText(m_record.B4));
    ui->lineEdit_A->setText(coefficientText(m_record.A));
    ui->lineEdit_B->setText(coefficientText(m_record.B));
    ui->lineEdit_C->setText(coefficientText(m_record.C));
    ui->lineEdit_D->setText(coefficientText(m_record.D));
    for (QLineEdit *edit : { ui->lineEdit_R0, ui->lineEdit_A4, ui->lineEdit_B4, ui->lineEdit_A,
             ui->lineEdit_B, ui->lineEdit_C, ui->lineEdit_D })
        DevicePage::keepNumber(edit);
    Tool::saveAuditLog(Context->CurrentUser.Name, tr("温度标准"), tr("查看温度标准信息"));
}

bool SetCriteria::IsTestFinished() const
{
    return !m_test.isRunning();
}

void SetCriteria::SetDriverFactory(const DriverFactory &factory)
{
    m_factory = factory;
    // Runs the type handling again so that the new factory builds the driver.
    cb_Type_clicked(ui->comboBox_Type->currentText());
}

void SetCriteria::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        Prompt = tr("提示");
        Warning = tr("警告");
        // Shows the indicator again in the new language with the same state.
        ShowState(m_connected);
    }
    QWidget::changeEvent(event);
}

void SetCriteria::cb_Type_clicked(const QString &text)
{
    if (text.isEmpty())
        return;
    const QString type = Tool::TextToKey(text);
    // Without a context, a default field set is used, so only the CH001 and manual branches can
    // match by type.
    const Selection s = SelectionFor(type, Context ? Context->FieldSet : Struct_FieldSet());
    ui->comboBox_Range->clear();
    ui->comboBox_Range->addItems(s.ranges);
    ui->comboBox_Wire->clear();
    ui->comboBox_Wire->addItems(Tool::ListToText(s.wires));
    for (QWidget *w : ProbeInputs())
        w->setEnabled(s.probe);
    ui->label_Com->setText(s.bluetooth ? tr("蓝牙名：") : tr("端口号："));
    ui->comboBox_Com->setEnabled(s.link);
    ui->comboBox_BaudRate->setEnabled(s.link);
    ui->pushButton_Test->setEnabled(s.link);
    // Switching type drops a pass shown for the previous type.
    ShowState(s.connected);
    // Non-instrument types keep the old driver and the old port list.
    if (!s.instrument)
        return;
    delete m_driver;
    m_driver = m_factory(type);
    // Falls back to a plain Criteria, so m_driver is never null after an instrument type.
    if (!m_driver)
        m_driver = new Criteria();
    FillPorts(type);
}

void SetCriteria::FillPorts(const QString &type)
{
    ui->comboBox_Com->clear();
    // RT90A lists Bluetooth names, or nothing when no scanner is set; other types list serial
    // ports.
    ui->comboBox_Com->addItems(
        type == Rt90a ? (BleNames ? BleNames() : QStringList()) : Tool::SerialPortNames());
}

void SetCriteria::pt_Refresh_clicked()
{
    FillPorts(Tool::TextToKey(ui->comboBox_Type->currentText()));
}

DeviceTestResult SetCriteria::RunTest(Criteria *driver, const QString &port, int baud)
{
    DeviceTestResult result;
    result.title = QCoreApplication::translate("SetCriteria", "警告");
    // A missing driver or a failed open gives the failure text under the warning title.
    if (!driver || !driver->Open(port, baud)) {
        result.text = QCoreApplication::translate("SetCriteria", "连接失败!");
        return result;
    }
    QString serial;
    QString error;
    const bool ok = driver->ReadSerialNumber(serial, error);
    // Closed before the outcome is judged, so the port is released in both cases.
    driver->Close();
    if (ok) {
        result.passed = true;
        result.title = QCoreApplication::translate("SetCriteria", "提示");
        result.text = QCoreApplication::translate("SetCriteria", "测试成功!");
        result.serial = serial;
    } else {
        // The driver's own error text is shown as it is.
        result.text = error;
    }
    return result;
}

void SetCriteria::pt_Test_clicked()
{
    // Only one test at a time, and only with a context and a driver.
    if (m_test.isRunning() || !Context || !m_driver)
        return;
    // The indicator stays off for the whole test; only a pass lights it again.
    ShowState(false);
    const QString port = ui->comboBox_Com->currentText();
    const int baud = ui->comboBox_BaudRate->currentText().toInt();
    // Port and baud rate are copied now, so the worker never reads widgets. The driver stays alive
    // because setControls disables the type box during the test and the destructor waits for the
    // worker.
    Criteria *driver = m_driver;
    m_test.start([driver, port, baud]() { return RunTest(driver, port, baud); });
    Tool::saveAuditLog(Context->CurrentUser.Name, tr("温度标准"), tr("测试温度标准连接"));
}

void SetCriteria::MessageBox_slots(const DeviceTestResult &result)
{
    if (result.passed) {
        // A failed test leaves the old serial number in place and the indicator off.
        ui->lineEdit_SerialNumber->setText(result.serial);
        ShowState(true);
    }
    QMessageBox::information(this, result.title, result.text);
}
