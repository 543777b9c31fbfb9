/*
 * Collects the run's mode, up to four devices each with a calibration source, up to three project
 * blocks and the planned start and end, then writes them into the context record. SetData fills
 * the device combos and either restores the context's kept draft or clears every project block.
 * Every close goes through done(), which stores the page back into that draft. The OK button ends
 * any time still being typed through TypedTime, runs the RunWizard device and project checks,
 * shows a notice where the run sets a choice aside, then calls GetData and accepts.
 */
#include "ParametersMode.h"

#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "DeviceListText.h"
#include "ParametersSet.h"
#include "RunModeWords.h"
#include "RunWizard.h"
#include "Struct_Context.h"
#include "TestedUnits.h"
#include "Tool.h"
#include "ui_ParametersMode.h"

#include <algorithm>
#include <functional>

namespace {

// The format in which GetData writes the chosen start and end into the context.
const QString TimeFormat = QLatin1String(Tool::TimeFormat);

} // namespace

// A time typed over a selection that spans several parts of a start or end field (a select-all)
// is taken as a whole when the typing ends (Enter, Tab, the focus leaving): in the field's own
// display format or as digits alone. The field would otherwise take it part by part and skip a
// part at each separator typed after a part it had already left. Text that is no complete, valid
// time leaves the field at its old time, and the user is told. Typing into one part, where the
// cursor is, stays the field's own.
class TypedTime : public QObject
{
public:
    // Parented to the dialog, so it is deleted with it; `refuse` gets the exact text that was
    // refused.
    TypedTime(ParametersMode *dialog, std::function<void(const QString &)> refuse)
        : QObject(dialog)
        , m_refuse(std::move(refuse))
    {
    }

    void watch(QDateTimeEdit *edit)
    {
        // Both the field and its inner line edit are watched, because key and focus events can
        // arrive at either one.
        edit->installEventFilter(this);
        if (QLineEdit *line = edit->findChild<QLineEdit *>())
            line->installEventFilter(this);
    }

    // A refusal not yet shown: the dialog takes no time meanwhile.
    bool refusalPending() const { return m_refusalPending; }

    // Takes a time still being typed; false (and the user told) when it is refused.
    bool takeTyped() { return commit(false); }

    // A capture starts only on a single printable key typed while the selection spans parts. From
    // then on this filter eats every key, until Enter, Tab, Escape or the focus leaving ends the
    // capture and hands control back.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The keys reach the field or, as its focus proxy, its line edit.
        auto *edit = qobject_cast<QDateTimeEdit *>(watched);
        // The line edit's parent is its QDateTimeEdit, so an event on the line edit is mapped back
        // to its field.
        if (!edit && watched->parent())
            edit = qobject_cast<QDateTimeEdit *>(watched->parent());
        if (!edit)
            return false;
        QLineEdit *line = edit->findChild<QLineEdit *>();
        if (!line)
            return false;
        if (event->type() == QEvent::FocusOut) {
            // Focus leaving the field being typed commits with a deferred refusal; returning false
            // lets the focus change go on.
            if (m_edit == edit)
                commit(true);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Before a new capture starts, typing left in the other field is committed first, and the
        // current time is saved for Escape or a refusal.
        if (m_edit != edit) {
            const QString typed = key->text();
            // For example, a selection of "2026-12-13 12:35:00" holds '-', ' ' and ':', so it
            // spans parts; a selection of "35" holds only digits, so the field handles the key
            // itself.
            if (typed.size() != 1 || !typed.at(0).isPrint() || !spansParts(line))
                return false;
            commit(true);
            m_edit = edit;
            m_line = line;
            m_old = edit->dateTime();
            m_typed.clear();
        }
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Enter goes on to the dialog's default button only with a time taken.
            return !commit(false) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
        case Qt::Key_Escape:
            // Puts back the saved time and ends the capture.
            restore();
            return true;
        case Qt::Key_Backspace:
            // Chopping an empty text does nothing.
            m_typed.chop(1);
            show();
            return true;
        default:
            break;
        }
        const QString typed = key->text();
        if (typed.size() == 1 && typed.at(0).isPrint()) {
            m_typed += typed;
            show();
        }
        // Every other key (arrows, Delete) waits until the typed time is taken.
        return true;
    }

private:
    // An empty selection holds no non-digit, so it never starts a capture.
    static bool spansParts(const QLineEdit *line)
    {
        const QString selected = line->selectedText();
        return std::any_of(selected.begin(), selected.end(), [](QChar c) { return !c.isDigit(); });
    }

    // The typed text in the field, apart from the field's own reading of it.
    void show()
    {
        // The line edit's signals are blocked while the partial text is set, so nothing connected
        // to it reacts to text that is not yet a time.
        const QSignalBlocker quiet(m_line);
        m_line->setText(m_typed);
        m_line->setCursorPosition(m_typed.size());
    }

    void restore()
    {
        // The capture ends before the time is set back, so events raised by setDateTime find no
        // typing in progress. A deleted field reads as null through the QPointer and is skipped.
        QDateTimeEdit *edit = m_edit;
        m_edit = nullptr;
        if (edit)
            edit->setDateTime(m_old);
    }

    // Takes the typed time; false when it was refused.
    bool commit(bool later)
    {
        // With no typing in progress there is nothing to refuse.
        if (!m_edit)
            return true;
        QDateTimeEdit *edit = m_edit;
        const QString typed = m_typed;
        const QDateTime time = RunWizard::typedTime(typed);
        // A time is taken only when it is valid and lies within the field's own minimum and
        // maximum.
        if (time.isValid() && time >= edit->minimumDateTime() && time <= edit->maximumDateTime()) {
            m_edit = nullptr;
            edit->setDateTime(time);
            return true;
        }
        restore();
        // `later` is true when the focus leaves or another field starts a capture; a box shown at
        // that moment would land in the middle of the focus change.
        if (!later) {
            m_refuse(typed);
            return false;
        }
        // The focus is changing: the box waits until it has changed.
        m_refusalPending = true;
        // The box is posted to the event loop. Until it has been shown, refusalPending() makes
        // pt_OK_clicked ignore a click, such as the OK click that took the focus away.
        QTimer::singleShot(0, this, [this, typed] {
            m_refuse(typed);
            m_refusalPending = false;
        });
        return false;
    }

    std::function<void(const QString &)> m_refuse;
    // Non-null only while a capture runs.
    QPointer<QDateTimeEdit> m_edit;
    QLineEdit *m_line = nullptr;
    QDateTime m_old;
    QString m_typed;
    bool m_refusalPending = false;
};

ParametersMode::ParametersMode(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ParametersMode)
    , m_titleWarning(tr("警告"))
{
    ui->setupUi(this);
    // The words the main window compares the chosen mode with.
    ui->comboBox_Mode->addItems(
        { RunModeWords::online(), RunModeWords::offline(), RunModeWords::import() });
    // Both fields start at the same moment, so an offline or import run refuses OK until the end
    // lies at least one second after the start.
    const QDateTime now = QDateTime::currentDateTime();
    ui->dateTimeEdit_Start->setDateTime(now);
    ui->dateTimeEdit_End->setDateTime(now);
    m_typing = new TypedTime(this, [this](const QString &typed) { refuseTime(typed); });
    m_typing->watch(ui->dateTimeEdit_Start);
    m_typing->watch(ui->dateTimeEdit_End);

    connect(ui->pushButton_Project1, &QPushButton::clicked, this, &ParametersMode::pt_Set1_clicked);
    connect(ui->pushButton_Project2, &QPushButton::clicked, this, &ParametersMode::pt_Set2_clicked);
    connect(ui->pushButton_Project3, &QPushButton::clicked, this, &ParametersMode::pt_Set3_clicked);
    connect(ui->pushButton_OK, &QPushButton::clicked, this, &ParametersMode::pt_OK_clicked);
    connect(
        ui->comboBox_Mode, &QComboBox::currentTextChanged, this, &ParametersMode::cb_Mode_clicked);
    connect(ui->comboBox_Device, &QComboBox::currentTextChanged, this,
        &ParametersMode::cb_Device_clicked);
    connect(ui->comboBox_Project, &QComboBox::currentTextChanged, this,
        &ParametersMode::cb_Project_clicked);
    // Picks the int overload of the overloaded currentIndexChanged signal.
    const auto index = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(ui->comboBox_Device1, index, this, &ParametersMode::cb_Device1_clicked);
    connect(ui->comboBox_Device2, index, this, &ParametersMode::cb_Device2_clicked);
    connect(ui->comboBox_Device3, index, this, &ParametersMode::cb_Device3_clicked);
    connect(ui->comboBox_Device4, index, this, &ParametersMode::cb_Device4_clicked);
}

ParametersMode::~ParametersMode()
{
    delete ui;
}

// The device combos are filled once, on the combos left empty by the constructor. Restoring a
// draft then changes the mode, which refills them from the list that mode uses.
void ParametersMode::SetData(Struct_Context *context)
{
    m_context = context;
    DeviceList = context->AcquisitionDeviceList;
    fillDeviceCombos();
    if (context->WizardDraft.Kept) {
        restoreDraft();
        return;
    }
    // On a fresh pass, every project block starts empty.
    for (ProjectInfo &block : context->ProjectInfos)
        block = ProjectInfo();
}

QList<QComboBox *> ParametersMode::deviceCombos() const
{
    return { ui->comboBox_Device1, ui->comboBox_Device2, ui->comboBox_Device3,
        ui->comboBox_Device4 };
}

QList<QComboBox *> ParametersMode::sourceCombos() const
{
    return { ui->comboBox_Source1, ui->comboBox_Source2, ui->comboBox_Source3,
        ui->comboBox_Source4 };
}

// Accept, reject and Escape all pass through here, so every way of closing keeps a draft.
void ParametersMode::done(int result)
{
    keepDraft();
    QDialog::done(result);
}

void ParametersMode::keepDraft()
{
    // Before SetData there is no context and so nowhere to keep a draft.
    if (!m_context)
        return;
    RunWizardDraft &draft = m_context->WizardDraft;
    draft.Kept = true;
    draft.Mode = ui->comboBox_Mode->currentText();
    draft.ProjectCount = ui->comboBox_Project->currentText();
    draft.DeviceCount = ui->comboBox_Device->currentText();
    // Both lists are rebuilt, so the draft holds one entry per combo: four devices and four
    // sources.
    draft.Devices.clear();
    draft.Sources.clear();
    for (QComboBox *combo : deviceCombos())
        draft.Devices << combo->currentText();
    for (QComboBox *combo : sourceCombos())
        draft.Sources << combo->currentText();
    draft.Start = ui->dateTimeEdit_Start->dateTime();
    draft.End = ui->dateTimeEdit_End->dateTime();
    draft.Record = ui->checkBox_SaveStart->isChecked();
}

void ParametersMode::restoreDraft()
{
    // Setting the combos below fires their change slots, which refill device and source combos in
    // turn.
    const RunWizardDraft draft = m_context->WizardDraft;
    // The mode first: it decides which devices are offered.
    ui->comboBox_Mode->setCurrentText(draft.Mode);
    // Setting the counts fires cb_Project_clicked and cb_Device_clicked, which enable the matching
    // buttons and combos; a text that matches no item changes nothing.
    ui->comboBox_Project->setCurrentText(draft.ProjectCount);
    ui->comboBox_Device->setCurrentText(draft.DeviceCount);
    const QList<QComboBox *> devices = deviceCombos();
    const QList<QComboBox *> sources = sourceCombos();
    for (int k = 0; k < devices.size(); ++k) {
        // A device no longer offered (not tested in this session) leaves its combo as filled.
        const int at = devices[k]->findText(draft.Devices.value(k));
        if (at >= 0)
            devices[k]->setCurrentIndex(at);
        const int source = sources[k]->findText(draft.Sources.value(k));
        if (source >= 0)
            sources[k]->setCurrentIndex(source);
    }
    // An invalid kept time leaves the field at the current time set in the constructor.
    if (draft.Start.isValid())
        ui->dateTimeEdit_Start->setDateTime(draft.Start);
    if (draft.End.isValid())
        ui->dateTimeEdit_End->setDateTime(draft.End);
    ui->checkBox_SaveStart->setChecked(draft.Record);
    // A project stored meanwhile under a kept name cannot be stored again.
    for (ProjectInfo &block : m_context->ProjectInfos) {
        if (!block.Name.isEmpty() && Tool::IsParametersExist(block.Name))
            block = ProjectInfo();
    }
}

// Appends items without clearing first, so a caller that refills the combos must clear them
// beforehand, as cb_Mode_clicked does. Each change of the current index refills that device's
// source combo through its cb_DeviceN_clicked slot.
void ParametersMode::fillDeviceCombos()
{
    const QList<QComboBox *> combos = { ui->comboBox_Device1, ui->comboBox_Device2,
        ui->comboBox_Device3, ui->comboBox_Device4 };
    for (int k = 0; k < combos.size(); ++k) {
        for (const Tool::Struct_AcquisitionDevice &device : DeviceList)
            combos[k]->addItem(deviceListText(device));
        // Device k starts on the k-th unit of the list: a second device is never preset to the
        // unit already chosen for the first.
        if (k < DeviceList.size())
            combos[k]->setCurrentIndex(k);
    }
}

// The current texts are read before the combos are cleared, because clearing and refilling resets
// every selection.
void ParametersMode::cb_Mode_clicked(const QString &mode)
{
    // The units chosen stay chosen where the new mode offers them too.
    QStringList chosen;
    QStringList chosenSources;
    for (QComboBox *combo : deviceCombos())
        chosen << combo->currentText();
    for (QComboBox *combo : sourceCombos())
        chosenSources << combo->currentText();
    for (QComboBox *combo : deviceCombos())
        combo->clear();
    DeviceList.clear();
    if (mode == RunModeWords::import()) {
        // In import mode a failure here leaves DeviceList and every device combo empty.
        if (!Tool::getAcquisitionDevice(DeviceList))
            return;
    } else if (m_context) {
        DeviceList = m_context->AcquisitionDeviceList;
    }
    fillDeviceCombos();
    const QList<QComboBox *> devices = deviceCombos();
    const QList<QComboBox *> sources = sourceCombos();
    // A source is put back only where its device was found again, because choosing the device has
    // just refilled that source combo.
    for (int k = 0; k < devices.size(); ++k) {
        const int at = devices[k]->findText(chosen.value(k));
        if (at < 0)
            continue;
        devices[k]->setCurrentIndex(at);
        const int source = sources[k]->findText(chosenSources.value(k));
        if (source >= 0)
            sources[k]->setCurrentIndex(source);
    }
}

// For example, a count of "2" enables device and source 2 and disables 3 and 4; text that is not a
// number reads as 0 and disables all three. Device 1 is never disabled here.
void ParametersMode::cb_Device_clicked(const QString &count)
{
    const int n = count.toInt();
    const QList<QComboBox *> devices
        = { ui->comboBox_Device2, ui->comboBox_Device3, ui->comboBox_Device4 };
    const QList<QComboBox *> sources
        = { ui->comboBox_Source2, ui->comboBox_Source3, ui->comboBox_Source4 };
    for (int k = 2; k <= 4; ++k) {
        devices[k - 2]->setEnabled(k <= n);
        sources[k - 2]->setEnabled(k <= n);
    }
}

// Project 1's button stays enabled whatever the count.
void ParametersMode::cb_Project_clicked(const QString &count)
{
    const int n = count.toInt();
    ui->pushButton_Project2->setEnabled(n >= 2);
    ui->pushButton_Project3->setEnabled(n >= 3);
}

void ParametersMode::cb_Device1_clicked(int index)
{
    fillSources(0, index);
}

void ParametersMode::cb_Device2_clicked(int index)
{
    fillSources(1, index);
}

void ParametersMode::cb_Device3_clicked(int index)
{
    fillSources(2, index);
}

void ParametersMode::cb_Device4_clicked(int index)
{
    fillSources(3, index);
}

void ParametersMode::fillSources(int device, int index)
{
    // Clearing a combo reports index -1; the source combo is then left as it was until a real unit
    // is chosen.
    if (index < 0 || index >= DeviceList.size())
        return;
    QComboBox *source = QList<QComboBox *> { ui->comboBox_Source1, ui->comboBox_Source2,
        ui->comboBox_Source3, ui->comboBox_Source4 }[device];
    source->clear();
    // Only this unit's calibrations: another unit's coefficients do not fit its channels.
    // Stored oldest first: the newest calibration becomes the current item.
    const Tool::Struct_AcquisitionDevice &unit = DeviceList.at(index);
    const QList<Tool::Struct_Calibration> calibrations
        = RunWizard::calibrationsOfUnit(unit.ChannelConfig, unit.SerialNumber);
    for (int i = calibrations.size() - 1; i >= 0; --i)
        source->addItem(calibrations.at(i).Name);
    // "空" is the last item and means no calibration source; sourceIsNone compares against this
    // same translated text.
    source->addItem(tr("空"));
}

void ParametersMode::pt_Set1_clicked()
{
    editProject(0);
}

void ParametersMode::pt_Set2_clicked()
{
    editProject(1);
}

void ParametersMode::pt_Set3_clicked()
{
    editProject(2);
}

// Edits the block in place within the context, modally.
void ParametersMode::editProject(int block)
{
    ParametersSet dialog(nullptr);
    dialog.SetData(m_context, block);
    dialog.exec();
}

bool ParametersMode::sourceIsNone(int device) const
{
    const QList<QComboBox *> sources = { ui->comboBox_Source1, ui->comboBox_Source2,
        ui->comboBox_Source3, ui->comboBox_Source4 };
    // A source combo with no items reads as an empty text, so it does not count as none.
    return sources.at(device)->currentText() == tr("空");
}

int ParametersMode::CheckDevice(int deviceCount)
{
    const QStringList devices
        = { ui->comboBox_Device1->currentText(), ui->comboBox_Device2->currentText(),
              ui->comboBox_Device3->currentText(), ui->comboBox_Device4->currentText() };
    const QList<bool> none = { sourceIsNone(0), sourceIsNone(1), sourceIsNone(2), sourceIsNone(3) };
    // Offline mode is passed on so the check can refuse units that cannot record offline.
    return RunWizard::checkDevice(
        deviceCount, devices, none, ui->comboBox_Mode->currentText() == RunModeWords::offline());
}

void ParametersMode::warn(const QString &text)
{
    QMessageBox::information(this, m_titleWarning, text, QMessageBox::Ok);
}

void ParametersMode::refuseTime(const QString &typed)
{
    warn(tr("“%1”不是完整有效的时间，时间未改。请按“%2”或“%3”的样式输入。")
             .arg(typed, QStringLiteral("2026-12-13 12:35:00"), QStringLiteral("20261213123500")));
}

void ParametersMode::pt_OK_clicked()
{
    // OK does nothing while a refusal box is still waiting to be shown, or when the time being
    // typed is refused at this point.
    if (!m_context || m_typing->refusalPending() || !m_typing->takeTyped())
        return;
    const int projectCount = ui->comboBox_Project->currentText().toInt();
    const int deviceCount = ui->comboBox_Device->currentText().toInt();
    const QDateTime start = ui->dateTimeEdit_Start->dateTime();
    const QDateTime end = ui->dateTimeEdit_End->dateTime();
    const QString mode = ui->comboBox_Mode->currentText();

    // Online runs skip this check. Offline and import runs need at least one second between start
    // and end; equal times give secsTo 0 and are refused.
    if ((mode == RunModeWords::offline() || mode == RunModeWords::import())
        && start.secsTo(end) < 1) {
        warn(tr("开始采集时间大于结束采集时间！"));
        return;
    }
    const int devices = CheckDevice(deviceCount);
    switch (devices) {
    case RunWizard::NoDevice:
        // The units offered are those tested and saved since the program started: after a
        // restart there are none until they are tested and saved again.
        warn(DeviceList.isEmpty() && mode != RunModeWords::import()
                ? tr("未选择采集器！") + QLatin1Char('\n') + testedUnitsHint()
                : tr("未选择采集器！"));
        return;
    case RunWizard::SameDevice:
        warn(tr("采集器不能相同！"));
        return;
    case RunWizard::NoOfflineRecording:
        warn(tr("当前设备不支持脱机采集！"));
        return;
    default:
        break;
    }
    int block = -1;
    // On SameVerifyDevice, checkProjects sets `block` to the 0-based project to change; the
    // message shows it 1-based.
    switch (RunWizard::checkProjects(m_context->ProjectInfos, projectCount, &block)) {
    case RunWizard::ProjectNotSet:
        warn(tr("项目信息未设置！"));
        return;
    case RunWizard::SameProjectName:
        warn(tr("项目名称相同！"));
        return;
    case RunWizard::SameVerifyDevice:
        warn(tr("验证设备相同！") + QLatin1Char('\n')
            + tr("每个项目须验证各自的设备：请点“项目信息%1”的“设置”，为它选择另一台验证设备。"
                 "尚未登记的设备可在“设备管理 → 验证设备”页面添加；关闭本窗口后再打开，"
                 "已填写的内容仍在。")
                  .arg(block + 1));
        return;
    case RunWizard::ProjectsOk:
        break;
    }
    // The notice only informs: the run goes ahead once it is closed.
    const QString notice = runNotice(deviceCount);
    if (!notice.isEmpty())
        QMessageBox::information(this, tr("提示"), notice, QMessageBox::Ok);
    GetData(deviceCount, projectCount);
    accept();
}

// Only the first deviceCount combos count. DeviceList.value gives a default-built unit for an
// index outside the list, for example -1 from an empty combo.
QString ParametersMode::runNotice(int deviceCount) const
{
    const QList<QComboBox *> devices = deviceCombos();
    QStringList raw;
    QList<Tool::Struct_AcquisitionDevice> chosen;
    for (int i = 0; i < deviceCount && i < devices.size(); ++i) {
        if (sourceIsNone(i))
            raw << devices[i]->currentText();
        chosen << DeviceList.value(devices[i]->currentIndex());
    }
    QStringList lines;
    if (!raw.isEmpty())
        lines << tr("%1未选择校准源：这些采集器的读数不经校准修正，按原始读数保存，"
                    "统计值和F值也按原始读数计算。")
                     .arg(raw.join(tr("、")));
    // Said only where a device's own settings are set aside.
    const QList<int> otherwise = RunWizard::devicesScanningOtherwise(chosen);
    if (!otherwise.isEmpty()) {
        QStringList names;
        // The indices from devicesScanningOtherwise point into `chosen`, which is built in combo
        // order, so they also pick the right combos.
        for (int i : otherwise)
            names << devices[i]->currentText();
        lines << tr("各采集器统一按第一台采集器%1的扫描间隔%2秒和扫描速率“%3”采集，"
                    "%4自己的扫描设置在本次验证中不起作用。")
                     .arg(devices[0]->currentText(), QString::number(chosen.first().ScanInterval),
                         Tool::TranslateKey(chosen.first().ScanRate), names.join(tr("、")));
    }
    return lines.join(QLatin1Char('\n'));
}

// Every run list is cleared and then rebuilt, with projects capped at three and devices at four,
// whatever counts are passed in.
void ParametersMode::GetData(int deviceCount, int projectCount)
{
    m_context->SaveStart = ui->checkBox_SaveStart->isChecked();
    m_context->RunMode = ui->comboBox_Mode->currentText();
    m_context->StartTime = ui->dateTimeEdit_Start->dateTime().toString(TimeFormat);
    m_context->EndTime = ui->dateTimeEdit_End->dateTime().toString(TimeFormat);
    m_context->Projects.clear();
    m_context->SelectedDevices.clear();
    m_context->ChannelConfigs.clear();
    m_context->CalibrationSources.clear();
    for (int n = 0; n < projectCount && n < 3; ++n)
        m_context->Projects.append(m_context->ProjectInfos[n]);
    const QList<QComboBox *> deviceCombos = { ui->comboBox_Device1, ui->comboBox_Device2,
        ui->comboBox_Device3, ui->comboBox_Device4 };
    const QList<QComboBox *> sourceCombos = { ui->comboBox_Source1, ui->comboBox_Source2,
        ui->comboBox_Source3, ui->comboBox_Source4 };
    for (int i = 0; i < deviceCount && i < 4; ++i) {
        const Tool::Struct_AcquisitionDevice device
            = DeviceList.value(deviceCombos[i]->currentIndex());
        m_context->SelectedDevices.append(device);
        // A device without a source is stored as the untranslated word, whatever the combo shows.
        m_context->CalibrationSources.append(
            sourceIsNone(i) ? QStringLiteral("空") : sourceCombos[i]->currentText());
        m_context->ChannelConfigs.append(Tool::getChannelConfigName(device.ChannelConfig));
    }
}
