/*
 * Edits the temperature source's settings on a page: SetData copies the context's field record
 * into m_record and fills the form, and model selections go through cb_Mode_clicked. That handler
 * uses SelectionFor to enable or disable inputs and builds a fresh driver through m_factory.
 * pt_Test_clicked hands the form's values and the current driver to RunTest on the DeviceTest
 * worker. The worker's result returns through MessageBox_slots, which fills in the serial number
 * and shows the source as connected. The destructor waits for any test, writes the form back into
 * the context and the settings keys, and audits what changed, but only after SetData has set
 * Context.
 */
#include "SetField.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>

#include "Field.h"
#include "ui_SetField.h"

namespace {

// The model key for manual entry: it needs no driver, counts as connected, and disables the link
// and number inputs.
const QString Manual = QStringLiteral("手动");
const QStringList BaudRates { "1200", "2400", "4800", "9600", "19200", "38400" };
const QStringList Units { QStringLiteral("℃"), QStringLiteral("℉") };

// Models whose names begin with either prefix judge stability themselves, so both stability fields
// are disabled for them.
bool ownStability(const QString &model)
{
    return model.startsWith(QLatin1String("OBRIX")) || model.startsWith(QLatin1String("FENRA"));
}

} // namespace

SetField::SetField(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SetField)
    , Prompt(tr("提示"))
    , Warning(tr("警告"))
    , m_factory([](const QString &model) { return newField(model); })
{
    ui->setupUi(this);
    // Sources below 0 ℃ (freeze dryers, cold baths) and the two decimals the sources read back.
    // What is typed stays as typed: a text of another form is said as the field is left.
    ui->lineEdit_SetTemp->setValidator(DevicePage::plainNumberValidator(true, 2, this));
    // The band takes up to three decimals, matching what AccuracyText shows and Settings stores;
    // the minutes take only whole numbers, like isMinutes below.
    ui->lineEdit_IndexTemp->setValidator(DevicePage::plainNumberValidator(true, 3, this));
    ui->lineEdit_IndexTime->setValidator(DevicePage::plainNumberValidator(false, 0, this));
    // A half-typed or emptied number ("-", "", ".", "-.") is said as the field is left and the
    // field gets back its number: read as 0 it would drive the source to 0 ℃ or call any
    // temperature stable at once.
    const auto isNumber = [](int decimals) {
        return [decimals](
                   const QString &text) { return DevicePage::isPlainNumber(text, true, decimals); };
    };
    const auto isMinutes
        = [](const QString &text) { return DevicePage::isPlainNumber(text, false, 0); };
    // The refusal message names the field, the text typed and the number restored.
    const auto said = [this](QLineEdit *edit) {
        return [this, edit](const QString &typed, const QString &restored) {
            return tr("%1“%2”不是数字，已恢复为%3。").arg(FieldName(edit), typed, restored);
        };
    };
    // Warning is passed by address, so the title refreshed in changeEvent after a language change
    // is the one the guard shows.
    DevicePage::guardNumber(
        ui->lineEdit_SetTemp, { isNumber(2), said(ui->lineEdit_SetTemp), &Warning });
    DevicePage::guardNumber(
        ui->lineEdit_IndexTemp, { isNumber(3), said(ui->lineEdit_IndexTemp), &Warning });
    DevicePage::guardNumber(
        ui->lineEdit_IndexTime, { isMinutes, said(ui->lineEdit_IndexTime), &Warning });
    connect(ui->pushButton_Test, &QPushButton::clicked, this, &SetField::pt_Test_clicked);
    // cb_Mode_clicked takes the item's text, not its index. Adding items to the empty combo box in
    // SetData makes the first one current, which also reaches here.
    connect(ui->comboBox_Mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](int index) { cb_Mode_clicked(ui->comboBox_Mode->itemText(index)); });
    // A model selection while a test runs would delete the driver under the worker.
    m_test.setControls({ ui->pushButton_Test, ui->comboBox_Mode });
    connect(&m_test, &DeviceTest::MessageBox_signals, this, &SetField::MessageBox_slots);
    // Shown as not connected until SetData reads the stored record.
    ShowState(false);
}

SetField::~SetField()
{
    // Runs before the fields are read below.
    DevicePage::releaseNumbers(this);
    // A running test still uses m_driver on the worker; it must end before the driver is deleted
    // at the bottom.
    m_test.wait();
    // Without SetData, Context is null and nothing is written back or audited.
    if (Context) {
        const QString key = Tool::TextToKey(ui->comboBox_Mode->currentText());
        const QString user = Context->CurrentUser.Name;
        const bool modelChanged = key != m_record.Mode;
        m_record.Mode = key;
        m_record.SN = ui->lineEdit_SerialNumber->text();
        m_record.Connected = m_connected;
        m_record.COM = ui->comboBox_Com->currentText();
        m_record.BaudRate = ui->comboBox_BaudRate->currentText().toInt();
        const bool on = ui->checkBox_SetTemp->isChecked();
        const bool setPointChanged = on != m_record.TempState;
        m_record.TempState = on;
        // Each field holds the last number it took: releaseNumbers gave it back.
        DevicePage::numberValue(ui->lineEdit_SetTemp->text(), &m_record.SetTemp);
        m_record.TempUnit = ui->comboBox_SetTemp->currentText();
        DevicePage::numberValue(ui->lineEdit_IndexTemp->text(), &m_record.StabilityAccuracy);
        bool minutes = false;
        // A text that is not a whole number, or is negative, leaves the stored minutes as they
        // were.
        const int time = ui->lineEdit_IndexTime->text().trimmed().toInt(&minutes);
        if (minutes && time >= 0)
            m_record.StabilityTime = time;
        // The context gets the whole record even if writing the keys fails below.
        Context->FieldSet = m_record;
        // Audited once stored: writing stops at the first failed key (the model is the first,
        // the set-point switch the fourth).
        const int failed = DevicePage::writeSettings(Settings(m_record));
        // writeSettings returns 0 when every key was written, otherwise the position of the failed
        // key. For example, failed = 3 (the baud rate) stores the model but not the switch, so
        // only a model change is audited.
        const auto stored = [failed](int position) { return failed == 0 || failed > position; };
        if (modelChanged && stored(1))
            Tool::saveAuditLog(
                user, tr("温场设备"), tr("修改温场设备为：") + ui->comboBox_Mode->currentText());
        if (setPointChanged && stored(4))
            Tool::saveAuditLog(
                user, tr("温场设备"), on ? tr("启用温度设定点功能") : tr("取消温度设定点功能"));
    }
    delete m_driver;
    delete ui;
}

// Any edit other than the two named ones gets the minutes label.
QString SetField::FieldName(const QLineEdit *edit) const
{
    if (edit == ui->lineEdit_SetTemp)
        return tr("设定温度点");
    if (edit == ui->lineEdit_IndexTemp)
        return tr("稳定指标（℃）");
    return tr("稳定指标（分钟）");
}

// The model combo box and the serial number are not in this list, so a manual selection can still
// be changed to a model.
QList<QWidget *> SetField::Inputs() const
{
    return { ui->comboBox_Com, ui->comboBox_BaudRate, ui->checkBox_SetTemp, ui->lineEdit_SetTemp,
        ui->comboBox_SetTemp, ui->lineEdit_IndexTemp, ui->lineEdit_IndexTime, ui->pushButton_Test };
}

void SetField::ShowState(bool connected)
{
    m_connected = connected;
    DevicePage::showState(ui->pushButton_Connect, connected);
}

// Manual gives connected with inputs and stability off. A prefixed model turns off only stability.
// Any other model keeps the defaults: not connected, inputs on, stability on.
SetField::Selection SetField::SelectionFor(const QString &model)
{
    Selection s;
    if (model == Manual) {
        s.connected = true;
        s.inputs = false;
        s.stability = false;
    } else if (ownStability(model)) {
        s.stability = false;
    }
    return s;
}

// Rounds to the stored three decimals, then tries one and two decimals and returns the first that
// reads back equal. For example, 0.5 gives "0.5", 0.05 gives "0.05" and 0.125 gives "0.125".
QString SetField::AccuracyText(double value)
{
    const double stored = QString::number(value, 'f', 3).toDouble();
    for (int decimals = 1; decimals < 3; ++decimals) {
        const QString shown = QString::number(value, 'f', decimals);
        if (shown.toDouble() == stored)
            return shown;
    }
    return QString::number(value, 'f', 3);
}

// The order fixes the positions writeSettings reports, which the destructor's audit checks rely
// on.
QList<DevicePage::Setting> SetField::Settings(const Struct_FieldSet &r)
{
    return {
        { QStringLiteral("Field_Mode"), r.Mode },
        { QStringLiteral("Field_COM"), r.COM },
        { QStringLiteral("Field_BaudRate"), QString::number(r.BaudRate) },
        { QStringLiteral("Field_TempState"),
            r.TempState ? QStringLiteral("true") : QStringLiteral("false"), true },
        { QStringLiteral("Field_SetTemp"), QString::number(r.SetTemp, 'f', 3) },
        { QStringLiteral("Field_TempUnit"), r.TempUnit },
        { QStringLiteral("Field_StabilityAccuracy"), QString::number(r.StabilityAccuracy, 'f', 3) },
        { QStringLiteral("Field_StabilityTime"), QString::number(r.StabilityTime) },
    };
}

void SetField::SetData(Struct_Context *context)
{
    Context = context;
    m_record = context->FieldSet;
    // Models are shown as text; TextToKey turns the text back into the stored key.
    ui->comboBox_Mode->addItems(Tool::ListToText(Tool::GetFieldModels()));
    ui->comboBox_BaudRate->addItems(BaudRates);
    // Ports are listed as found now; selectPort below picks the stored one among them.
    ui->comboBox_Com->clear();
    ui->comboBox_Com->addItems(Tool::SerialPortNames());
    DevicePage::selectText(ui->comboBox_Mode, Tool::TranslateKey(m_record.Mode));
    ui->lineEdit_SerialNumber->setText(m_record.SN);
    // Comes after the model selection, whose handler has already set a state, so the stored record
    // decides what is finally shown.
    if (m_record.Connected) {
        ShowState(true);
    } else if (m_record.Mode == Manual) {
        for (QWidget *w : Inputs())
            w->setEnabled(false);
        ShowState(true);
    } else {
        ShowState(false);
    }
    // The handler ran for the selected text, but the stored key decides this here too.
    if (ownStability(m_record.Mode)) {
        ui->lineEdit_IndexTemp->setEnabled(false);
        ui->lineEdit_IndexTime->setEnabled(false);
    }
    ui->comboBox_SetTemp->addItems(Units);
    DevicePage::selectPort(ui->comboBox_Com, m_record.COM);
    DevicePage::selectText(ui->comboBox_BaudRate, QString::number(m_record.BaudRate));
    ui->checkBox_SetTemp->setChecked(m_record.TempState);
    // Two decimals, the validator's limit, although the record holds three.
    ui->lineEdit_SetTemp->setText(QString::number(m_record.SetTemp, 'f', 2));
    DevicePage::selectText(ui->comboBox_SetTemp, m_record.TempUnit);
    ui->lineEdit_IndexTemp->setText(AccuracyText(m_record.StabilityAccuracy));
    ui->lineEdit_IndexTime->setText(QString::number(m_record.StabilityTime));
    // Runs after the texts above are set, so what each field keeps is the loaded value.
    for (QLineEdit *edit : { ui->lineEdit_SetTemp, ui->lineEdit_IndexTemp, ui->lineEdit_IndexTime })
        DevicePage::keepNumber(edit);
    Tool::saveAuditLog(Context->CurrentUser.Name, tr("温场设备"), tr("查看温场设备信息"));
}

bool SetField::IsTestFinished() const
{
    return !m_test.isRunning();
}

// Running the selection again deletes the current driver and, unless the model is Manual, builds
// one with the new factory.
void SetField::SetDriverFactory(const DriverFactory &factory)
{
    m_factory = factory;
    cb_Mode_clicked(ui->comboBox_Mode->currentText());
}

void SetField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets the designer texts; showing the state again restores the indicator.
        ui->retranslateUi(this);
        Prompt = tr("提示");
        Warning = tr("警告");
        ShowState(m_connected);
    }
    QWidget::changeEvent(event);
}

void SetField::cb_Mode_clicked(const QString &text)
{
    // An empty text, as when the combo box has no item, keeps the current driver.
    if (text.isEmpty())
        return;
    const QString model = Tool::TextToKey(text);
    delete m_driver;
    m_driver = nullptr;
    const Selection s = SelectionFor(model);
    for (QWidget *w : Inputs())
        w->setEnabled(s.inputs);
    ShowState(s.connected);
    // Manual leaves m_driver null; a test with it reports a connection failure.
    if (model != Manual)
        m_driver = m_factory(model);
    ui->lineEdit_IndexTemp->setEnabled(s.stability);
    ui->lineEdit_IndexTime->setEnabled(s.stability);
}

// Runs on the worker thread. The steps go in order and stop at the first failure, whose error
// becomes the message. Close follows any successful Open. ℃ is sent as "C" and anything else as
// "F".
DeviceTestResult SetField::RunTest(Field *driver, const TestParameters &p)
{
    DeviceTestResult result;
    result.title = QCoreApplication::translate("SetField", "警告");
    if (!driver || !driver->Open(p.port, p.baud)) {
        result.text = QCoreApplication::translate("SetField", "连接失败!");
        return result;
    }
    QString error;
    QString serial;
    const QString unit = p.unit == QStringLiteral("℃") ? QStringLiteral("C") : QStringLiteral("F");
    bool ok = driver->SetTempUnit(unit, error);
    if (ok)
        ok = driver->ReadSerialNumber(serial, error);
    if (ok && p.setPointOn)
        ok = driver->SetTemp(p.setPoint, error);
    driver->Close();
    if (ok) {
        result.passed = true;
        result.title = QCoreApplication::translate("SetField", "提示");
        result.text = QCoreApplication::translate("SetField", "测试成功!");
        result.serial = serial;
    } else {
        result.text = error;
    }
    return result;
}

void SetField::pt_Test_clicked()
{
    // Ignored while a test runs or before SetData.
    if (m_test.isRunning() || !Context)
        return;
    // Never a set point that is no number sent as 0: said, and the test waits for a number.
    double setPoint = 0;
    // The set point is checked only when ticked; otherwise 0 goes in the parameters but is never
    // sent.
    if (ui->checkBox_SetTemp->isChecked()
        && (!DevicePage::checkNumber(ui->lineEdit_SetTemp)
            || !DevicePage::numberValue(ui->lineEdit_SetTemp->text(), &setPoint)))
        return;
    // Not connected until a passing result comes back.
    ShowState(false);
    TestParameters p;
    p.port = ui->comboBox_Com->currentText();
    p.baud = ui->comboBox_BaudRate->currentText().toInt();
    p.unit = ui->comboBox_SetTemp->currentText();
    p.setPointOn = ui->checkBox_SetTemp->isChecked();
    p.setPoint = setPoint;
    // The lambda captures the pointer and a copy of the parameters, so the worker reads no widget.
    Field *driver = m_driver;
    m_test.start([driver, p]() { return RunTest(driver, p); });
    Tool::saveAuditLog(Context->CurrentUser.Name, tr("温场设备"), tr("测试温场设备连接"));
}

void SetField::MessageBox_slots(const DeviceTestResult &result)
{
    // A failed test leaves the page not connected, as set when it started.
    if (result.passed) {
        ui->lineEdit_SerialNumber->setText(result.serial);
        ShowState(true);
    }
    QMessageBox::information(this, result.title, result.text);
}
