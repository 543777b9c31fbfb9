/*
 * Edits one project block of the context record: name, remark, device under validation,
 * sterilisation type with T0 and z, calculation mode with its threshold, and layout. SetData fills
 * the device and layout lists from Tool, then LoadData copies any stored block into the fields.
 * Changing the type rewrites T0 and z from RunWizard's defaults, and changing the mode enables the
 * threshold field only when a threshold applies. pt_OK_clicked runs its checks in order and stops
 * at the first failure with a warning; only after all of them pass does it write the block and
 * accept.
 */
#include "ParametersSet.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExpValidator>

#include "RunWizard.h"
#include "Struct_Context.h"

namespace {

const QStringList TypeWords = { QStringLiteral("干热灭菌FH"), QStringLiteral("湿热灭菌F0"),
    QStringLiteral("巴氏灭菌A0"), QStringLiteral("冻干验证") };
const QStringList ModeWords = { QStringLiteral("整个验证周期"), QStringLiteral("最高温度>xx"),
    QStringLiteral("最低温度>xx"), QStringLiteral("平均温度>xx") };

// Sets the widget's object name and returns the same pointer, so each widget can be created, named
// and stored in one expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

ParametersSet::ParametersSet(QWidget *parent)
    : QDialog(parent)
    , m_titleWarning(tr("警告"))
{
    setWindowTitle(tr("项目参数"));
    setWindowIcon(QIcon(QStringLiteral(":/MERVO_Temp/Image/Parameters.png")));
    setStyleSheet(QStringLiteral("font: 16pt \"宋体\";"));
    resize(435, 395);

    lineEdit_Name = named(new QLineEdit(this), "lineEdit_Name");
    lineEdit_Remarks = named(new QLineEdit(this), "lineEdit_Remarks");
    comboBox_Device = named(new QComboBox(this), "comboBox_Device");
    comboBox_Type = named(new QComboBox(this), "comboBox_Type");
    // These literals are the starting T0 and z. The type box is filled before its signal is
    // connected, so filling it does not overwrite them through cb_Type_clicked.
    lineEdit_Type_T0 = named(new QLineEdit(QStringLiteral("170"), this), "lineEdit_Type_T0");
    lineEdit_Type_Z = named(new QLineEdit(QStringLiteral("20"), this), "lineEdit_Type_Z");
    comboBox_Mode = named(new QComboBox(this), "comboBox_Mode");
    lineEdit_Mode = named(new QLineEdit(QStringLiteral("0"), this), "lineEdit_Mode");
    comboBox_Layout = named(new QComboBox(this), "comboBox_Layout");
    pushButton_Set = named(new QPushButton(tr("确定"), this), "pushButton_Set");
    // A device's name and serial number take up to 121 characters: the box keeps the dialog
    // on a laptop's screen and its list shows them whole.
    comboBox_Device->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comboBox_Device->setMinimumContentsLength(30);
    // The boxes show the texts ListToText gives. Stored keys are recovered with TextToKey when
    // saving and mapped back with TranslateKey when loading.
    comboBox_Type->addItems(Tool::ListToText(TypeWords));
    comboBox_Mode->addItems(Tool::ListToText(ModeWords));
    // The first mode, "整个验证周期", takes no threshold, so the field starts disabled to match
    // cb_Mode_clicked.
    lineEdit_Mode->setEnabled(false);
    lineEdit_Name->setMaxLength(NameLength);
    lineEdit_Remarks->setMaxLength(RemarkLength);
    // The validator only limits the characters to digits, minus and point. Whether the text forms
    // a number is decided by fValueProblem when "确定" is pressed.
    for (QLineEdit *number : { lineEdit_Type_T0, lineEdit_Type_Z, lineEdit_Mode })
        number->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[-0-9.]+$")), number));

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("项目名称："), this), 0, 0);
    grid->addWidget(lineEdit_Name, 0, 1);
    grid->addWidget(new QLabel(tr("项目备注："), this), 1, 0);
    grid->addWidget(lineEdit_Remarks, 1, 1);
    grid->addWidget(new QLabel(tr("验证设备："), this), 2, 0);
    grid->addWidget(comboBox_Device, 2, 1);
    grid->addWidget(new QLabel(tr("灭菌类型："), this), 3, 0);
    grid->addWidget(comboBox_Type, 3, 1);
    auto *values = new QHBoxLayout;
    values->addWidget(new QLabel(tr("T0："), this));
    values->addWidget(lineEdit_Type_T0, 1);
    values->addWidget(new QLabel(QStringLiteral("℃"), this));
    values->addSpacing(15);
    values->addWidget(new QLabel(tr("Z："), this));
    values->addWidget(lineEdit_Type_Z, 1);
    grid->addLayout(values, 4, 0, 1, 2);
    grid->addWidget(new QLabel(tr("计算方式："), this), 5, 0);
    auto *mode = new QHBoxLayout;
    mode->addWidget(comboBox_Mode, 2);
    mode->addWidget(lineEdit_Mode, 1);
    mode->addWidget(new QLabel(QStringLiteral("℃"), this));
    grid->addLayout(mode, 5, 1);
    grid->addWidget(new QLabel(tr("布点图："), this), 6, 0);
    grid->addWidget(comboBox_Layout, 6, 1);
    grid->addWidget(pushButton_Set, 7, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    // The connections come after the boxes are filled, so only user or LoadData changes reach the
    // slots.
    connect(pushButton_Set, &QPushButton::clicked, this, &ParametersSet::pt_OK_clicked);
    connect(comboBox_Type, &QComboBox::currentTextChanged, this, &ParametersSet::cb_Type_clicked);
    connect(comboBox_Mode, &QComboBox::currentTextChanged, this, &ParametersSet::cb_Mode_clicked);
}

ParametersSet::~ParametersSet() = default;

// Both lists must load before LoadData runs. If either Tool call fails, the method returns early,
// leaving the boxes partly filled and no stored block loaded. "空" is appended last in the layout
// list as the choice of no layout.
void ParametersSet::SetData(Struct_Context *context, int index)
{
    m_context = context;
    m_index = index;
    QStringList layouts;
    if (!Tool::getLayoutNames(layouts))
        return;
    comboBox_Layout->addItems(layouts);
    comboBox_Layout->addItem(tr("空"));
    if (!Tool::getVerifyDevice(VerifyDevices, QString()))
        return;
    for (const Tool::Struct_VerifyDevice &device : VerifyDevices) {
        // Entries are added in VerifyDevices order, so a combo index is also the device's index in
        // that list, and pt_OK_clicked relies on this.
        const QString shown = device.Name + QLatin1Char('-') + device.SerialNumber;
        comboBox_Device->addItem(shown);
        comboBox_Device->setItemData(comboBox_Device->count() - 1, shown, Qt::ToolTipRole);
    }
    // The popup list is widened to the longest entry, so the full "name-serial" text shows even
    // though the closed box is narrower.
    comboBox_Device->view()->setMinimumWidth(comboBox_Device->view()->sizeHintForColumn(0));
    LoadData();
}

void ParametersSet::LoadData()
{
    // Only blocks 0 to 2 are loaded. A block with an empty name counts as unset, and the fields
    // keep their defaults.
    if (!m_context || m_index < 0 || m_index > 2)
        return;
    const ProjectInfo block = m_context->ProjectInfos[m_index];
    if (block.Name.isEmpty())
        return;
    lineEdit_Name->setText(block.Name);
    lineEdit_Remarks->setText(block.Remarks);
    // A changed type writes its defaults; the stored T0 and z replace them right after.
    comboBox_Type->setCurrentText(Tool::TranslateKey(block.SterilizationType));
    lineEdit_Type_T0->setText(block.SterilizationT0);
    lineEdit_Type_Z->setText(block.SterilizationZ);
    comboBox_Mode->setCurrentText(Tool::TranslateKey(block.SterilizationCount));
    lineEdit_Mode->setText(block.SterilizationParameter);
    // A stored layout is saved as the literal "空" and shown as its translation, so the stored
    // value does not depend on the language.
    comboBox_Layout->setCurrentText(block.Layout == QStringLiteral("空") ? tr("空") : block.Layout);
    // The device is matched by serial number. If none matches, the box keeps its first entry.
    for (const Tool::Struct_VerifyDevice &device : VerifyDevices)
        if (device.SerialNumber == block.SterilizationDevice)
            comboBox_Device->setCurrentText(device.Name + QLatin1Char('-') + device.SerialNumber);
}

void ParametersSet::cb_Type_clicked(const QString &type)
{
    // Triggered for every type change, including the one LoadData makes, which is why LoadData
    // writes the stored T0 and z only after it.
    const RunWizard::TypeDefaults defaults = RunWizard::typeDefaults(Tool::TextToKey(type));
    lineEdit_Type_T0->setText(defaults.T0);
    lineEdit_Type_Z->setText(defaults.Z);
}

void ParametersSet::cb_Mode_clicked(const QString &mode)
{
    // The threshold field keeps its text while disabled. Only the enabled state follows the mode.
    lineEdit_Mode->setEnabled(Tool::TextToKey(mode) != QStringLiteral("整个验证周期"));
}

void ParametersSet::warn(const QString &text)
{
    QMessageBox::information(this, m_titleWarning, text, QMessageBox::Ok);
}

void ParametersSet::pt_OK_clicked()
{
    // Each check below warns and returns before anything is written, so a rejected click leaves
    // the block unchanged.
    if (!m_context || m_index < 0 || m_index > 2)
        return;
    const QString name = lineEdit_Name->text();
    // toUcs4 counts code points, so a character outside the basic plane counts once against the
    // 30.
    if (name.toUcs4().size() > NameLength) {
        warn(tr("项目名称超长！"));
        return;
    }
    if (comboBox_Device->currentText().isEmpty()) {
        warn(tr("未设置验证设备信息！"));
        return;
    }
    // Uniqueness is checked against existing projects and also against the before-validation and
    // after-validation project names.
    if (Tool::IsParametersExist(name)) {
        warn(tr("项目名称已存在！"));
        return;
    }
    if (!Tool::getPriorCalibrationName(name).Name.isEmpty()) {
        warn(tr("项目名称与验前项目名称重复！"));
        return;
    }
    if (!Tool::getPosterioriCalibrationName(name).Name.isEmpty()) {
        warn(tr("项目名称与验后项目名称重复！"));
        return;
    }
    if (lineEdit_Remarks->text().toUcs4().size() > RemarkLength) {
        warn(tr("备注数据超长！"));
        return;
    }
    const QString type = Tool::TextToKey(comboBox_Type->currentText());
    const QString mode = Tool::TextToKey(comboBox_Mode->currentText());
    // A setting that is no number would be read as 0 by the live views and the report.
    const RunWizard::FValueProblem problem = RunWizard::fValueProblem(
        type, lineEdit_Type_T0->text(), lineEdit_Type_Z->text(), mode, lineEdit_Mode->text());
    if (problem != RunWizard::FValueProblem::None) {
        warn(RunWizard::fValueProblemText(problem, mode));
        // T0 and z problems focus their own field. Any other problem focuses the threshold field,
        // and its text is selected so it can be retyped.
        QLineEdit *field = problem == RunWizard::FValueProblem::T0 ? lineEdit_Type_T0
            : problem == RunWizard::FValueProblem::Z               ? lineEdit_Type_Z
                                                                   : lineEdit_Mode;
        field->setFocus();
        field->selectAll();
        return;
    }

    ProjectInfo &block = m_context->ProjectInfos[m_index];
    block.Name = name;
    block.Remarks = lineEdit_Remarks->text();
    // QList::value gives a default entry for index -1, so an empty selection would store an empty
    // serial. The empty-text check above stops that case first.
    block.SterilizationDevice = VerifyDevices.value(comboBox_Device->currentIndex()).SerialNumber;
    block.SterilizationType = type;
    block.SterilizationT0 = lineEdit_Type_T0->text();
    block.SterilizationZ = lineEdit_Type_Z->text();
    block.SterilizationCount = mode;
    block.SterilizationParameter = lineEdit_Mode->text();
    // The translated "空" is stored as the literal, matching the mapping in LoadData.
    block.Layout = comboBox_Layout->currentText() == tr("空") ? QStringLiteral("空")
                                                              : comboBox_Layout->currentText();
    accept();
}
