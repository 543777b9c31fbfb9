/*
 * Collects one set of channel settings to apply to several table rows at once. SetData must run
 * before exec: it borrows the driver and fills the type and unit boxes, and that filling cascades
 * through the index-change handlers into the range, wiring and coefficient fields. On OK the form
 * is flattened into Values in a fixed order that the table editor applies column by column.
 */
#include "SetChannelBatch.h"

#include <QRegularExpressionValidator>

#include "Collection.h"
#include "Tool.h"
#include "ui_SetChannelBatch.h"

namespace {

// The coefficient fields A_C0 to B4_C6; a driver mask is applied only when it covers all seven.
constexpr int CoefficientSlots = 7;
// The type list is taken from this channel number, whatever rows the batch is later applied to.
constexpr int BatchChannel = 101;

} // namespace

SetChannelBatch::SetChannelBatch(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SetChannelBatch)
{
    ui->setupUi(this);
    // Every change of the current entry counts, also those made by filling and clearing.
    connect(ui->comboBox_Type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](int index) { cb_Type_clicked(ui->comboBox_Type->itemText(index)); });
    connect(ui->comboBox_Range, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](int index) { cb_Range_clicked(ui->comboBox_Range->itemText(index)); });
    connect(ui->pushButton_OK, &QPushButton::clicked, this, &SetChannelBatch::pt_OK_clicked);
    connect(
        ui->pushButton_Cancel, &QPushButton::clicked, this, &SetChannelBatch::pt_Cancel_clicked);
}

SetChannelBatch::~SetChannelBatch()
{
    delete ui;
}

QList<QLineEdit *> SetChannelBatch::CoefficientEdits() const
{
    return { ui->lineEdit_A_C0, ui->lineEdit_B_C1, ui->lineEdit_C_C2, ui->lineEdit_D_C3,
        ui->lineEdit_R0_C4, ui->lineEdit_A4_C5, ui->lineEdit_B4_C6 };
}

void SetChannelBatch::SetData(Collection *driver)
{
    // Set before the boxes are filled, since filling fires the handlers and they return early
    // without a driver.
    m_driver = driver;
    if (m_driver) {
        ui->comboBox_Type->addItems(Tool::ListToText(m_driver->GetTypeList(BatchChannel)));
        ui->comboBox_Unit->addItems(m_driver->GetUnitList(QStringLiteral("All")));
    }
    const QRegularExpression pattern(QStringLiteral("[-0-9.]+$"));
    QList<QLineEdit *> edits = CoefficientEdits();
    edits << ui->lineEdit_MX_B_M << ui->lineEdit_MX_B_B;
    for (QLineEdit *edit : edits)
        edit->setValidator(new QRegularExpressionValidator(pattern, edit));
    // The Mx+B defaults M 1 and B 0 leave a reading unchanged, e.g. 20.5 × 1 + 0 = 20.5.
    ui->lineEdit_MX_B_M->setText(QStringLiteral("1"));
    ui->lineEdit_MX_B_B->setText(QStringLiteral("0"));
}

void SetChannelBatch::cb_Type_clicked(const QString &text)
{
    // An emptied box reports "" once: there is no type to fill from.
    if (text.isEmpty() || !m_driver)
        return;
    const QString type = Tool::TextToKey(text);
    // Clearing fires the range handler with an empty text, which it ignores; refilling then
    // selects the first range and sets the coefficient fields from its mask.
    ui->comboBox_Range->clear();
    ui->comboBox_Wire->clear();
    ui->comboBox_Range->addItems(m_driver->GetRangeList(type));
    ui->comboBox_Wire->addItems(Tool::ListToText(m_driver->GetWireList(type)));
}

void SetChannelBatch::cb_Range_clicked(const QString &text)
{
    if (text.isEmpty() || !m_driver)
        return;
    const QList<bool> mask = m_driver->GetCoefficientMask(Tool::TextToKey(text));
    // A mask shorter than seven leaves every coefficient field as it was.
    if (mask.size() < CoefficientSlots)
        return;
    const QList<QLineEdit *> edits = CoefficientEdits();
    for (int k = 0; k < CoefficientSlots; ++k)
        edits.at(k)->setEnabled(mask.at(k));
}

void SetChannelBatch::pt_OK_clicked()
{
    Values = QStringList { ui->comboBox_Type->currentText(), ui->comboBox_Range->currentText(),
        ui->comboBox_Wire->currentText(), ui->lineEdit_MX_B_M->text(), ui->lineEdit_MX_B_B->text(),
        ui->comboBox_Unit->currentText() };
    // CoefficientEdits' order fixes the last seven entries: A_C0 first, B4_C6 last.
    for (const QLineEdit *edit : CoefficientEdits())
        Values.append(edit->text());
    accept();
}

void SetChannelBatch::pt_Cancel_clicked()
{
    reject();
}
