/*
 * Builds the first part of a new channel configuration from the form and hands it to the channel
 * table editor. Choosing a model replaces the owned driver, which then supplies the compensation,
 * wiring and range lists; the type and compensation handlers react only to user choices because
 * they are wired to activated. BuildConfig turns the form into a record, CheckConfig runs the
 * shared rules on it, and pt_Next_clicked runs the editor with the same driver, which stays owned
 * here and is deleted with the dialog.
 */
#include "SetChannelNew.h"

#include <QMessageBox>
#include <QRegularExpressionValidator>

#include "ChannelConfigRules.h"
#include "Collection.h"
#include "CollectionFactory.h"
#include "SetChannelRange.h"
#include "ui_SetChannelNew.h"

namespace {

// Compensation keys compared after TextToKey: the external one asks for a reference probe's type,
// range, wiring and coefficients, the fixed one for a temperature.
const QString ExternalJunction = QStringLiteral("外部补偿");
const QString FixedJunction = QStringLiteral("固定冷端");

} // namespace

SetChannelNew::SetChannelNew(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SetChannelNew)
    , Warning(tr("警告"))
{
    ui->setupUi(this);
    m_modules = { ui->checkBox_Module1, ui->checkBox_Module2, ui->checkBox_Module3,
        ui->checkBox_Module4, ui->checkBox_Module5, ui->checkBox_Module6 };

    // Digits only, so the count converts with toInt; an empty field gives 0.
    ui->lineEdit_Number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), this));
    const QRegularExpression numberPattern(QStringLiteral("[-0-9.]+$"));
    for (QLineEdit *edit :
        { ui->lineEdit_Temp, ui->lineEdit_A_C0, ui->lineEdit_B_C1, ui->lineEdit_C_C2,
            ui->lineEdit_D_C3, ui->lineEdit_R0_C4, ui->lineEdit_A4_C5, ui->lineEdit_B4_C6 })
        edit->setValidator(new QRegularExpressionValidator(numberPattern, this));

    connect(
        ui->comboBox_Mode, &QComboBox::currentTextChanged, this, &SetChannelNew::cb_Mode_clicked);
    // activated fires only on a user choice, so refilling the box from code does not clear wiring
    // and range.
    connect(ui->comboBox_Type, QOverload<int>::of(&QComboBox::activated), this,
        [this](int index) { cb_Type_clicked(ui->comboBox_Type->itemText(index)); });
    connect(ui->comboBox_Way, QOverload<int>::of(&QComboBox::activated), this,
        [this](int index) { cb_Way_clicked(ui->comboBox_Way->itemText(index)); });
    connect(ui->pushButton_Next, &QPushButton::clicked, this, &SetChannelNew::pt_Next_clicked);
    connect(ui->pushButton_Cancel, &QPushButton::clicked, this, &SetChannelNew::pt_Cancel_clicked);

    ui->comboBox_Type->addItems(
        Tool::ListToText({ QStringLiteral("热敏电阻"), QStringLiteral("铂电阻") }));
    // Filling the model box runs the model change for the first model, which makes the driver.
    ui->comboBox_Mode->addItems(Tool::GetAcquisitionModels());
}

SetChannelNew::~SetChannelNew()
{
    delete m_driver;
    delete ui;
}

void SetChannelNew::cb_Mode_clicked(const QString &model)
{
    // The old driver is deleted before a new one is made, so two never exist at once; a null
    // result from newCollection is handled below.
    delete m_driver;
    m_driver = nullptr;
    // Every module box but the first is unchecked and disabled; then only the two models named
    // below enable the second box, or the second and third.
    for (int k = 1; k < m_modules.size(); ++k) {
        m_modules.at(k)->setChecked(false);
        m_modules.at(k)->setEnabled(false);
    }
    m_driver = newCollection(model);
    if (model == QLatin1String("Fluke 1586A")) {
        m_modules.at(1)->setEnabled(true);
    } else if (model == QLatin1String("Fluke 2638A")) {
        m_modules.at(1)->setEnabled(true);
        m_modules.at(2)->setEnabled(true);
    }
    // The three driver-dependent boxes are emptied even when no driver exists, so none keeps
    // entries of the previous model.
    ui->comboBox_Way->clear();
    ui->comboBox_Wire->clear();
    ui->comboBox_Range->clear();
    if (!m_driver)
        return;
    ui->comboBox_Way->addItems(Tool::ListToText(m_driver->GetCompensationList()));
    // Wiring and range follow whichever type is shown, not only one the user picked.
    const QString type = Tool::TextToKey(ui->comboBox_Type->currentText());
    ui->comboBox_Wire->addItems(Tool::ListToText(m_driver->GetWireList(type)));
    ui->comboBox_Range->addItems(m_driver->GetRangeList(type));
}

void SetChannelNew::cb_Type_clicked(const QString &text)
{
    const QString type = Tool::TextToKey(text);
    ui->comboBox_Wire->clear();
    ui->comboBox_Range->clear();
    if (!m_driver)
        return;
    ui->comboBox_Range->addItems(m_driver->GetRangeList(type));
    ui->comboBox_Wire->addItems(Tool::ListToText(m_driver->GetWireList(type)));
}

void SetChannelNew::cb_Way_clicked(const QString &text)
{
    const QString way = Tool::TextToKey(text);
    // Any other compensation disables both the reference-probe fields and the temperature field.
    const bool external = way == ExternalJunction;
    for (QWidget *w : QList<QWidget *> { ui->comboBox_Type, ui->comboBox_Range, ui->comboBox_Wire,
             ui->lineEdit_A_C0, ui->lineEdit_B_C1, ui->lineEdit_C_C2, ui->lineEdit_D_C3,
             ui->lineEdit_R0_C4, ui->lineEdit_A4_C5, ui->lineEdit_B4_C6 })
        w->setEnabled(external);
    ui->lineEdit_Temp->setEnabled(way == FixedJunction);
}

Tool::Struct_ChannelConfig SetChannelNew::BuildConfig() const
{
    Tool::Struct_ChannelConfig config;
    config.Name = ui->lineEdit_Name->text();
    config.Number = ui->lineEdit_Number->text().toInt();
    config.Mode = ui->comboBox_Mode->currentText();
    QList<bool> flags;
    for (const QCheckBox *box : m_modules)
        flags.append(box->isChecked());
    config.Module = ChannelConfigRules::moduleText(flags);
    // Way is stored as a key. A way other than external keeps Temp as the temperature text, empty
    // if the field was never filled; the external way packs ten comma-joined fields instead: type
    // key, range, wiring key and the seven coefficients A_C0 to B4_C6.
    config.Way = Tool::TextToKey(ui->comboBox_Way->currentText());
    if (config.Way != ExternalJunction) {
        config.Temp = ui->lineEdit_Temp->text();
    } else {
        const QStringList parts { Tool::TextToKey(ui->comboBox_Type->currentText()),
            ui->comboBox_Range->currentText(), Tool::TextToKey(ui->comboBox_Wire->currentText()),
            ui->lineEdit_A_C0->text(), ui->lineEdit_B_C1->text(), ui->lineEdit_C_C2->text(),
            ui->lineEdit_D_C3->text(), ui->lineEdit_R0_C4->text(), ui->lineEdit_A4_C5->text(),
            ui->lineEdit_B4_C6->text() };
        config.Temp = parts.join(QLatin1Char(','));
    }
    return config;
}

bool SetChannelNew::CheckConfig(const Tool::Struct_ChannelConfig &config)
{
    // An empty message means every rule passed.
    const QString error = ChannelConfigRules::checkNewConfig(config, m_driver);
    if (error.isEmpty())
        return true;
    QMessageBox::information(this, Warning, error);
    return false;
}

void SetChannelNew::pt_Next_clicked()
{
    const Tool::Struct_ChannelConfig config = BuildConfig();
    if (!CheckConfig(config))
        return;
    SetChannelRange editor(nullptr);
    // SetData refuses when there is no driver or the driver offers fewer starting channel numbers
    // than the count asked for; the form stays open to be changed.
    if (!editor.SetData(m_driver, config)) {
        QMessageBox::information(this, Warning, tr("可用的通道编号少于通道个数!"));
        return;
    }
    // If the editor is cancelled this dialog stays open, so the form can be changed and the editor
    // run again.
    if (editor.exec() == QDialog::Accepted) {
        ConfigName = config.Name;
        accept();
    }
}

void SetChannelNew::pt_Cancel_clicked()
{
    reject();
}
