/*
 * Checks and collects the export options of a verification report. The ReportExportChecks
 * functions check the file name, folder, print interval and F-value parameters without any widget.
 * ReportExportTables keeps the last chosen tables as eight flags in the settings table, and the
 * dialog ties both to its widgets. SetData must come first: it points the dialog at the caller's
 * record, fills the widgets from it and offers only the formats the caller is allowed. Ticking an
 * analysis table enables its segment box, a ticked segment box opens a segment dialog on the
 * record's matching segment, and OK runs every check before writing the remaining choices into the
 * record.
 */
#include "VerificationReportExport.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpressionValidator>

#include "FolderCheck.h"
#include "ReportFile.h"
#include "RunWizard.h"
#include "SegmentChecks.h"
#include "Tool.h"
#include "VerificationReportSegment.h"
#include "ui_VerificationReportExport.h"

#include <unistd.h>

namespace {

// The mode key, as Tool::TextToKey gives it, for which the F-value count covers the whole cycle;
// with it the threshold field is disabled.
const QString WholeCycle = QStringLiteral("整个验证周期");

// A room needed, as told: megabytes are told to a tenth, and a need is rounded up there, so that
// freeing what the message names is enough.
qint64 neededAsTold(qint64 bytes)
{
    constexpr qint64 megabyte = 1024 * 1024;
    if (bytes < megabyte)
        return bytes;
    // Example: 1,500,000 bytes is about 14.3 tenths of a megabyte, rounded up to 15 tenths, and
    // returned as (15·1,048,576 + 9) / 10 = 1,572,864 bytes, exactly the 1.5 MB the message names.
    const qint64 tenths = (bytes * 10 + megabyte - 1) / megabyte;
    return (tenths * megabyte + 9) / 10;
}
} // namespace

// Only the exact lower-case extension counts, so "a.PDF" fails here although reportPath accepts
// it.
bool ReportExportChecks::pathFits(const QString &format, const QString &path)
{
    return path.endsWith(
        format == QLatin1String("PDF") ? QLatin1String(".pdf") : QLatin1String(".xlsx"));
}

QString ReportExportChecks::saveFailureText(const ReportFile::Fault &fault)
{
    if (fault.error == 0)
        return QString();
    QString why = FolderCheck::reasonText(fault.error);
    // Free and needed room are added only for a full disk, and only when known: a negative free
    // size or a zero needed size is left out.
    if (fault.isNoRoom() && fault.free >= 0)
        why += tr("，可用%1").arg(FolderCheck::sizeText(fault.free));
    // neededAtLeast picks the lower-bound wording, for a need that is only known to be at least
    // this much.
    if (fault.isNoRoom() && fault.needed > 0)
        why += fault.neededAtLeast
            ? tr("，需要%1以上").arg(FolderCheck::sizeText(neededAsTold(fault.needed)))
            : tr("，需要%1").arg(FolderCheck::sizeText(neededAsTold(fault.needed)));
    return tr("生成报表失败!") + QLatin1Char('\n')
        + tr("报表未能保存到：%1（%2）").arg(QDir::toNativeSeparators(fault.folder), why);
}

QString ReportExportChecks::reportPath(
    const QString &format, const QString &typed, QString *problem)
{
    // Any format other than "PDF", an empty one included, is treated as the spreadsheet format.
    const bool pdf = format == QLatin1String("PDF");
    const QString extension = pdf ? QStringLiteral(".pdf") : QStringLiteral(".xlsx");
    QString path = typed.trimmed();
    const QFileInfo info(path);
    // A name ending in "/" or with no file part names a folder, not a report.
    if (path.isEmpty() || info.fileName().isEmpty() || path.endsWith(QLatin1Char('/'))) {
        *problem = tr("请先选择报表的保存位置和文件名!");
        return QString();
    }
    const QString suffix = info.suffix().toLower();
    // Only the other format's extensions are refused; any other suffix is kept and the right
    // extension appended, so with PDF "a.txt" becomes "a.txt.pdf".
    const QStringList other = pdf ? QStringList { QStringLiteral("xlsx"), QStringLiteral("xls") }
                                  : QStringList { QStringLiteral("pdf") };
    if (other.contains(suffix)) {
        *problem = tr("报表格式为%1，文件名须以%2结尾!").arg(format, extension);
        return QString();
    }
    // The suffix was lowered for the test, so "a.XLS" becomes "a.XLSx" and "a.Pdf" is kept as
    // typed.
    if (!pdf && suffix == QLatin1String("xls"))
        path += QLatin1Char('x');
    else if (suffix != extension.mid(1))
        path += extension;
    // Where the name is a link, the report is written in its target's folder.
    const QDir folder = QFileInfo(ReportFile::writtenPath(path)).absoluteDir();
    if (!folder.exists()) {
        *problem = tr("保存位置不存在：%1").arg(QDir::toNativeSeparators(folder.path()));
        return QString();
    }
    // A name longer than the disk takes is the name's fault, not the folder's.
    const QByteArray fileName = QFile::encodeName(QFileInfo(path).fileName());
    // pathconf gives -1 when the limit is unknown or unreadable, and then the length is not
    // checked; the length compared is the encoded bytes, not the characters.
    const long nameMax = ::pathconf(QFile::encodeName(folder.path()).constData(), _PC_NAME_MAX);
    if (nameMax > 0 && fileName.size() > nameMax) {
        *problem = tr("文件名过长（%1字节），此保存位置的文件名最多%2字节!")
                       .arg(fileName.size())
                       .arg(nameMax);
        return QString();
    }
    // The folder must take the report: said now, with the reason, rather than as a failed
    // report after all its work.
    const int error = ReportFile::folderError(path);
    if (error != 0) {
        *problem
            = tr("保存位置无法写入：%1（%2）")
                  .arg(QDir::toNativeSeparators(folder.path()), FolderCheck::reasonText(error));
        return QString();
    }
    // On success the problem text is emptied, so a caller reusing one string never sees a stale
    // problem beside a valid path.
    problem->clear();
    return path;
}

QString ReportExportChecks::suggestedName(
    const QString &format, const QString &project, const QDate &date)
{
    QString name = project.trimmed();
    for (QChar &c : name) {
        // Path separators, the characters Windows refuses in names and control characters become
        // "_". For project "A/B" the name is "A_B_" plus the eight-digit date and the extension,
        // and a blank project gives the date alone.
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    }
    if (!name.isEmpty())
        name += QLatin1Char('_');
    name += date.toString(QStringLiteral("yyyyMMdd"));
    return name
        + (format == QLatin1String("PDF") ? QStringLiteral(".pdf") : QStringLiteral(".xlsx"));
}

QString ReportExportChecks::workbookName(const QString &format, const QString &path)
{
    // The workbook is Office Open XML: an ".xls" name on it makes spreadsheet programs warn.
    if (format != QLatin1String("PDF") && path.endsWith(QLatin1String(".xls")))
        return path + QLatin1Char('x');
    return path;
}

bool ReportExportChecks::intervalFits(const QString &printInterval, const QString &scanInterval)
{
    // toInt gives 0 for empty or non-numeric text, so such a print interval is refused and such a
    // scan interval counts as none. With a scan interval of 10, 60 fits, 5 is too small and 15 is
    // no multiple.
    const int print = printInterval.toInt();
    const int scan = scanInterval.toInt();
    if (print <= 0)
        return false;
    if (scan > 0 && (print < scan || print % scan != 0))
        return false;
    return true;
}

bool ReportExportChecks::sterilisationFits(const QString &type, const QString &t0, const QString &z,
    const QString &mode, const QString &threshold)
{
    return sterilisationProblem(type, t0, z, mode, threshold).isEmpty();
}

QString ReportExportChecks::sterilisationProblem(const QString &type, const QString &t0,
    const QString &z, const QString &mode, const QString &threshold)
{
    // Delegates to RunWizard's F-value check and its wording. The mode is passed again so the text
    // can name the threshold only where it applies.
    return RunWizard::fValueProblemText(
        RunWizard::fValueProblem(type, t0, z, mode, threshold), mode);
}

QPair<QString, QString> ReportExportChecks::presets(const QString &type)
{
    // Any other word gives "0" and "0", which replace whatever the fields held.
    if (type == QStringLiteral("干热灭菌FH"))
        return { QStringLiteral("170"), QStringLiteral("20") };
    if (type == QStringLiteral("湿热灭菌F0"))
        return { QStringLiteral("121"), QStringLiteral("10") };
    if (type == QStringLiteral("巴氏灭菌A0"))
        return { QStringLiteral("80"), QStringLiteral("10") };
    return { QStringLiteral("0"), QStringLiteral("0") };
}

namespace ReportExportTables {

const QString Key = QStringLiteral("ReportExport_Tables");

void load(bool (&tables)[8])
{
    // Every flag is checked before any is written, so a malformed value never leaves the array
    // half changed; a failed read leaves it untouched too.
    QString text;
    if (!Tool::getSystemSet(Key, text))
        return;
    const QStringList flags = text.split(QLatin1Char(','));
    if (flags.size() != 8)
        return;
    for (const QString &f : flags) {
        if (f != QLatin1String("0") && f != QLatin1String("1"))
            return;
    }
    for (int i = 0; i < 8; ++i)
        tables[i] = flags.at(i) == QLatin1String("1");
}

bool store(const bool (&tables)[8])
{
    // The flags are written in array order, "1" for true, the form load accepts.
    QStringList flags;
    for (bool t : tables)
        flags << QLatin1String(t ? "1" : "0");
    // Reading the key creates it when it is missing; the update needs the row.
    QString old;
    // A failed read returns false without trying the update.
    if (!Tool::getSystemSet(Key, old))
        return false;
    return Tool::modifySystemSet(Key, flags.join(QLatin1Char(',')));
}

} // namespace ReportExportTables

VerificationReportExport::SaveFileName VerificationReportExport::saveFileName
    = [](QWidget *parent, const QString &caption, const QString &suggested, const QString &filter) {
          return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
      };

VerificationReportExport::VerificationReportExport(QWidget *parent)
    : SegmentRowsDialog(parent)
    , ui(new Ui::VerificationReportExport)
{
    ui->setupUi(this);
    setModal(true);
    // The type's box as wide as its longest type, so "Moist heat sterilisation F0" shows whole;
    // measured in the font the style sheet gives it.
    ensurePolished();
    ui->comboBox_Type->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ui->comboBox_Type->setMinimumWidth(ui->comboBox_Type->sizeHint().width());
    // The six start, end and remark widgets go to SegmentRowsDialog in row order; LoadSegment and
    // usedRows index them by that order.
    setRows(
        { ui->dateTimeEdit_StartTime1, ui->dateTimeEdit_StartTime2, ui->dateTimeEdit_StartTime3,
            ui->dateTimeEdit_StartTime4, ui->dateTimeEdit_StartTime5, ui->dateTimeEdit_StartTime6 },
        { ui->dateTimeEdit_EndTime1, ui->dateTimeEdit_EndTime2, ui->dateTimeEdit_EndTime3,
            ui->dateTimeEdit_EndTime4, ui->dateTimeEdit_EndTime5, ui->dateTimeEdit_EndTime6 },
        { ui->lineEdit_TimeRemarks1, ui->lineEdit_TimeRemarks2, ui->lineEdit_TimeRemarks3,
            ui->lineEdit_TimeRemarks4, ui->lineEdit_TimeRemarks5, ui->lineEdit_TimeRemarks6 });
    // QRegularExpressionValidator matches the whole text, so the interval takes only digits. The
    // F-value fields take digits, "-" and "." in any order, leaving their values to
    // sterilisationProblem.
    ui->lineEdit_Interval->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), this));
    const QRegularExpression number(QStringLiteral("[-0-9.]+$"));
    ui->lineEdit_T0->setValidator(new QRegularExpressionValidator(number, this));
    ui->lineEdit_Z->setValidator(new QRegularExpressionValidator(number, this));
    ui->lineEdit_Mode->setValidator(new QRegularExpressionValidator(number, this));

    connect(
        ui->pushButton_OK, &QPushButton::clicked, this, &VerificationReportExport::pt_OK_clicked);
    connect(ui->pushButton_Route, &QPushButton::clicked, this,
        &VerificationReportExport::pt_Route_clicked);
    connect(ui->comboBox_Segment, QOverload<int>::of(&QComboBox::activated), this,
        &VerificationReportExport::pt_Segment_clicked);
    // The type reacts to activated, which only a user's choice fires, so setting the type from the
    // record in LoadOption keeps the record's T0 and Z instead of the presets.
    connect(ui->comboBox_Type, QOverload<const QString &>::of(&QComboBox::activated), this,
        &VerificationReportExport::pt_Type_clicked);
    // The mode reacts to currentIndexChanged, so setting it from the record also enables or
    // disables the threshold field.
    connect(ui->comboBox_Mode, QOverload<const QString &>::of(&QComboBox::currentIndexChanged),
        this, &VerificationReportExport::pt_Mode_clicked);
    // The table boxes use stateChanged, which programmatic ticks fire too, so TickTables enables
    // their dependent boxes as a click would.
    connect(
        ui->checkBox_F, &QCheckBox::stateChanged, this, &VerificationReportExport::pt_F_clicked);
    connect(ui->checkBox_Vertically1, &QCheckBox::stateChanged, this,
        &VerificationReportExport::pt_Vertically1_clicked);
    connect(ui->checkBox_Horizontally1, &QCheckBox::stateChanged, this,
        &VerificationReportExport::pt_Horizontally1_clicked);
    connect(ui->checkBox_Vertically2, &QCheckBox::stateChanged, this,
        &VerificationReportExport::pt_Vertically2_clicked);
    connect(ui->checkBox_Horizontally2, &QCheckBox::stateChanged, this,
        &VerificationReportExport::pt_Horizontally2_clicked);
    // The segment boxes use clicked, which setChecked does not fire, so unticking them in
    // analysisBox or pt_F_clicked opens no segment dialog.
    connect(ui->checkBox_Vertically1State, &QCheckBox::clicked, this,
        &VerificationReportExport::pt_Vertically1State_clicked);
    connect(ui->checkBox_Horizontally1State, &QCheckBox::clicked, this,
        &VerificationReportExport::pt_Horizontally1State_clicked);
    connect(ui->checkBox_Vertically2State, &QCheckBox::clicked, this,
        &VerificationReportExport::pt_Vertically2State_clicked);
    connect(ui->checkBox_Horizontally2State, &QCheckBox::clicked, this,
        &VerificationReportExport::pt_Horizontally2State_clicked);
    connect(ui->checkBox_FState, &QCheckBox::clicked, this,
        &VerificationReportExport::pt_FState_clicked);
}

VerificationReportExport::~VerificationReportExport()
{
    delete ui;
}

// The record is kept as a pointer and edited in place, so it must outlive the dialog.
void VerificationReportExport::SetData(Struct_ReportExport *record, bool pdfRight, bool excelRight)
{
    ReportExport = record;
    LoadSegment();
    LoadOption();
    if (pdfRight)
        ui->comboBox_Format->addItem(QStringLiteral("PDF"));
    if (excelRight)
        ui->comboBox_Format->addItem(QStringLiteral("Excel"));
}

void VerificationReportExport::LoadSegment()
{
    const Struct_ReportExport &r = *ReportExport;
    const Struct_Segment &first = r.Segments[0];
    // The print interval of the last report, while it fits the opened run's scan interval: an
    // engineer exporting one run after another keeps the step his reports use.
    const bool kept = !r.PrintInterval.isEmpty()
        && ReportExportChecks::intervalFits(r.PrintInterval, r.CollectionInterval);
    ui->lineEdit_Interval->setText(kept ? r.PrintInterval : r.CollectionInterval);
    ui->comboBox_Segment->setCurrentText(first.Count);
    // toInt gives 0 for an empty or unreadable count, and then every row shows the run's start and
    // end.
    const int n = first.Count.toInt();
    for (int j = 0; j < 6; ++j) {
        // A single segment always spans the whole run, whatever times were stored; rows past the
        // count also show the run's times, so raising the count later starts from a valid range.
        if (n == 1 && j == 0) {
            StartEdits.at(j)->setDateTime(r.Start);
            EndEdits.at(j)->setDateTime(r.End);
        } else if (j < n) {
            // value(j, default) falls back to the run's start or end when fewer times are stored
            // than the count.
            StartEdits.at(j)->setDateTime(first.StartTime.value(j, r.Start));
            EndEdits.at(j)->setDateTime(first.EndTime.value(j, r.End));
            if (j < first.Remarks.size())
                RemarkEdits.at(j)->setText(first.Remarks.at(j));
        } else {
            StartEdits.at(j)->setDateTime(r.Start);
            EndEdits.at(j)->setDateTime(r.End);
        }
    }
    enableRows(n);
    Loaded = true;
}

void VerificationReportExport::LoadOption()
{
    const Struct_ReportExport &r = *ReportExport;
    // A unit group exists only when the record names its unit; otherwise its four boxes are
    // hidden.
    const bool group1 = !r.Unit1.isEmpty();
    const bool group2 = !r.Unit2.isEmpty();
    ui->checkBox_Vertically1->setVisible(group1);
    ui->checkBox_Horizontally1->setVisible(group1);
    ui->checkBox_Vertically1State->setVisible(group1);
    ui->checkBox_Horizontally1State->setVisible(group1);
    ui->checkBox_Vertically2->setVisible(group2);
    ui->checkBox_Horizontally2->setVisible(group2);
    ui->checkBox_Vertically2State->setVisible(group2);
    ui->checkBox_Horizontally2State->setVisible(group2);
    // The vertical analysis of a group is disabled when the group's unit count is one or less.
    if (r.UnitCount1 <= 1)
        ui->checkBox_Vertically1->setEnabled(false);
    if (r.UnitCount2 <= 1)
        ui->checkBox_Vertically2->setEnabled(false);
    // The F-value table is only offered when group 1 is a temperature in ℃ or ℉.
    if (r.Unit1 != QStringLiteral("℃") && r.Unit1 != QStringLiteral("℉"))
        ui->checkBox_F->setEnabled(false);
    const QString q1 = Tool::GetUnitType(r.Unit1);
    const QString q2 = Tool::GetUnitType(r.Unit2);
    ui->checkBox_Vertically1->setText(q1 + tr("横向分析表"));
    ui->checkBox_Horizontally1->setText(q1 + tr("竖向分析表"));
    ui->checkBox_Vertically2->setText(q2 + tr("横向分析表"));
    ui->checkBox_Horizontally2->setText(q2 + tr("竖向分析表"));
    ui->checkBox_Vertically1State->setText(q1 + tr("横向多段统计"));
    ui->checkBox_Horizontally1State->setText(q1 + tr("竖向多段统计"));
    ui->checkBox_Vertically2State->setText(q2 + tr("横向多段统计"));
    ui->checkBox_Horizontally2State->setText(q2 + tr("竖向多段统计"));
    ui->comboBox_Type->setCurrentText(Tool::TranslateKey(r.SterilizationType));
    ui->lineEdit_T0->setText(r.SterilizationT0);
    ui->lineEdit_Z->setText(r.SterilizationZ);
    ui->comboBox_Mode->setCurrentText(Tool::TranslateKey(r.SterilizationCount));
    ui->lineEdit_Mode->setText(r.SterilizationParameter);
    // Ticking comes after visibility and enabling are set, because TickTables skips boxes that are
    // hidden or disabled.
    TickTables();
}

void VerificationReportExport::TickTables()
{
    // In dependency order: the F-value box first, as it enables its two analysis boxes. A box
    // this project cannot have (hidden or disabled) stays clear.
    const Struct_ReportExport &r = *ReportExport;
    QCheckBox *const boxes[] = { ui->checkBox_F, ui->checkBox_Vertically1,
        ui->checkBox_Horizontally1, ui->checkBox_Vertically2, ui->checkBox_Horizontally2,
        ui->checkBox_FVertically, ui->checkBox_FHorizontally };
    // Indices into the record's Tables, in the order pt_OK_clicked stores them: 5 is the F table,
    // 1 to 4 the group analyses, 6 and 7 the F analyses. Index 0, the data table, is not set here.
    const int flags[] = { 5, 1, 2, 3, 4, 6, 7 };
    for (int k = 0; k < 7; ++k) {
        QCheckBox *box = boxes[k];
        if (r.Tables[flags[k]] && box->isEnabled() && !box->isHidden())
            box->setChecked(true);
    }
}

void VerificationReportExport::pt_Type_clicked(const QString &text)
{
    // The shown text is turned back into its key first, so presets compares untranslated words.
    const QPair<QString, QString> values = ReportExportChecks::presets(Tool::TextToKey(text));
    ui->lineEdit_T0->setText(values.first);
    ui->lineEdit_Z->setText(values.second);
}

void VerificationReportExport::pt_Mode_clicked(const QString &text)
{
    ui->lineEdit_Mode->setEnabled(Tool::TextToKey(text) != WholeCycle);
}

void VerificationReportExport::pt_F_clicked(int state)
{
    if (state == Qt::Checked) {
        ui->checkBox_FVertically->setEnabled(true);
        ui->checkBox_FState->setEnabled(true);
        ui->comboBox_Type->setEnabled(true);
        ui->lineEdit_T0->setEnabled(true);
        ui->lineEdit_Z->setEnabled(true);
        ui->comboBox_Mode->setEnabled(true);
        // Like checkBox_Vertically1, this F analysis is only enabled with more than one group-1
        // unit; without a record it stays disabled.
        ui->checkBox_FHorizontally->setEnabled(ReportExport && ReportExport->UnitCount1 > 1);
        ui->lineEdit_Mode->setEnabled(
            Tool::TextToKey(ui->comboBox_Mode->currentText()) != WholeCycle);
        return;
    }
    // Unticking the F table also unticks and disables its analyses and segment box, so none of
    // them is stored while the F table is off.
    for (QCheckBox *box :
        { ui->checkBox_FVertically, ui->checkBox_FHorizontally, ui->checkBox_FState }) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    ui->comboBox_Type->setEnabled(false);
    ui->lineEdit_T0->setEnabled(false);
    ui->lineEdit_Z->setEnabled(false);
    ui->comboBox_Mode->setEnabled(false);
    ui->lineEdit_Mode->setEnabled(false);
}

void VerificationReportExport::analysisBox(int state, QCheckBox *segmentBox)
{
    // An unticked analysis unticks and disables its segment box, so no segment choice is kept for
    // a table that is not printed; re-ticking only enables it.
    if (state == Qt::Checked) {
        segmentBox->setEnabled(true);
    } else {
        segmentBox->setChecked(false);
        segmentBox->setEnabled(false);
    }
}

void VerificationReportExport::pt_Vertically1_clicked(int state)
{
    analysisBox(state, ui->checkBox_Vertically1State);
}

void VerificationReportExport::pt_Horizontally1_clicked(int state)
{
    analysisBox(state, ui->checkBox_Horizontally1State);
}

void VerificationReportExport::pt_Vertically2_clicked(int state)
{
    analysisBox(state, ui->checkBox_Vertically2State);
}

void VerificationReportExport::pt_Horizontally2_clicked(int state)
{
    analysisBox(state, ui->checkBox_Horizontally2State);
}

void VerificationReportExport::segmentBox(bool checked, QCheckBox *box, int record)
{
    // Unticking does nothing here: pt_OK_clicked replaces the segment of every unticked box with
    // segment 0.
    if (!checked || !ReportExport)
        return;
    // The segment dialog gets the record's own segment and the run's bounds, not a copy.
    VerificationReportSegment dialog(nullptr);
    dialog.SetData(ReportExport->Start, ReportExport->End, &ReportExport->Segments[record]);
    // A cancelled segment dialog leaves the box unticked.
    if (dialog.exec() != QDialog::Accepted)
        box->setChecked(false);
}

void VerificationReportExport::pt_Vertically1State_clicked(bool checked)
{
    // Segment records 1 to 5 belong to the four analysis segment boxes and the F segment box, in
    // the order pt_OK_clicked uses.
    segmentBox(checked, ui->checkBox_Vertically1State, 1);
}

void VerificationReportExport::pt_Horizontally1State_clicked(bool checked)
{
    segmentBox(checked, ui->checkBox_Horizontally1State, 2);
}

void VerificationReportExport::pt_Vertically2State_clicked(bool checked)
{
    segmentBox(checked, ui->checkBox_Vertically2State, 3);
}

void VerificationReportExport::pt_Horizontally2State_clicked(bool checked)
{
    segmentBox(checked, ui->checkBox_Horizontally2State, 4);
}

void VerificationReportExport::pt_FState_clicked(bool checked)
{
    segmentBox(checked, ui->checkBox_FState, 5);
}

void VerificationReportExport::pt_Route_clicked()
{
    const QString filter = ui->comboBox_Format->currentText() == QLatin1String("PDF")
        ? tr("PDF文件 (*.pdf)")
        : tr("Excel文件 (*.xlsx)");
    const QString format = ui->comboBox_Format->currentText();
    // In the folder of the name shown, or the home folder, under the project's name and today.
    const QString shown = ui->lineEdit_Route->text().trimmed();
    // The home folder is used when nothing is shown or the folder of the shown name does not
    // exist.
    const QString folder = shown.isEmpty() || !QFileInfo(shown).absoluteDir().exists()
        ? QDir::homePath()
        : QFileInfo(shown).absolutePath();
    const QString suggested = QDir(folder).filePath(ReportExportChecks::suggestedName(
        format, ReportExport ? ReportExport->ProjectName : QString(), QDate::currentDate()));
    const QString chosen = saveFileName(this, tr("保存文件"), suggested, filter);
    if (chosen.isEmpty())
        return;
    QString problem;
    // The chosen name is completed by reportPath; if it fails a check the raw choice is shown and
    // its problem is dropped here, to be reported when OK checks it again.
    const QString path = ReportExportChecks::reportPath(format, chosen, &problem);
    ui->lineEdit_Route->setText(path.isEmpty() ? chosen : path);
}

void VerificationReportExport::notice(const QString &text)
{
    QMessageBox::information(this, tr("提示"), text);
}

void VerificationReportExport::pt_OK_clicked()
{
    // Without SetData there is no record and OK does nothing.
    if (!ReportExport)
        return;
    Struct_ReportExport &r = *ReportExport;
    const QString format = ui->comboBox_Format->currentText();
    QString pathProblem;
    // Checks run in a fixed order and stop at the first failure with its own message: path,
    // segment times, print interval, then the F-values when the F table is ticked. The record is
    // written only after all of them pass.
    const QString path
        = ReportExportChecks::reportPath(format, ui->lineEdit_Route->text(), &pathProblem);
    if (path.isEmpty()) {
        notice(tr("路径设置错误!") + QLatin1Char('\n') + pathProblem);
        return;
    }
    // The name as it will be written, extension added.
    ui->lineEdit_Route->setText(path);
    // The segment count is the box's index plus one, while Count stores the box's text.
    const int n = ui->comboBox_Segment->currentIndex() + 1;
    const Rows rows = usedRows(n);
    const QString problem
        = SegmentChecks::check(rows.starts, rows.ends, rows.remarks, r.Start, r.End);
    if (!problem.isEmpty()) {
        notice(problem);
        return;
    }
    if (!ReportExportChecks::intervalFits(ui->lineEdit_Interval->text(), r.CollectionInterval)) {
        notice(tr("采集间隔设置错误!"));
        return;
    }
    const QString type = Tool::TextToKey(ui->comboBox_Type->currentText());
    const QString mode = Tool::TextToKey(ui->comboBox_Mode->currentText());
    // The F-value fields are only checked when the F table is ticked; otherwise whatever they hold
    // is stored unchecked.
    const QString sterilisation = ui->checkBox_F->isChecked()
        ? ReportExportChecks::sterilisationProblem(
            type, ui->lineEdit_T0->text(), ui->lineEdit_Z->text(), mode, ui->lineEdit_Mode->text())
        : QString();
    if (!sterilisation.isEmpty()) {
        notice(tr("灭菌参数设置错误：") + sterilisation);
        return;
    }

    Struct_Segment &first = r.Segments[0];
    first.Count = ui->comboBox_Segment->currentText();
    first.StartTime = rows.starts;
    first.EndTime = rows.ends;
    first.Remarks = rows.remarks;
    r.PrintInterval = ui->lineEdit_Interval->text();
    QCheckBox *const segmentBoxes[]
        = { ui->checkBox_Vertically1State, ui->checkBox_Horizontally1State,
              ui->checkBox_Vertically2State, ui->checkBox_Horizontally2State, ui->checkBox_FState };
    // Segment k follows segment 0 unless its box is ticked, in which case the segment dialog's
    // edit stays.
    for (int k = 1; k <= 5; ++k) {
        if (!segmentBoxes[k - 1]->isChecked())
            r.Segments[k] = first;
    }
    // Table order: data, the four group analyses, F, F vertical, F horizontal, matching the
    // indices TickTables reads.
    QCheckBox *const tableBoxes[] = { ui->checkBox_Data, ui->checkBox_Vertically1,
        ui->checkBox_Horizontally1, ui->checkBox_Vertically2, ui->checkBox_Horizontally2,
        ui->checkBox_F, ui->checkBox_FVertically, ui->checkBox_FHorizontally };
    for (int i = 0; i < 8; ++i)
        r.Tables[i] = tableBoxes[i]->isChecked();
    ReportExportTables::store(r.Tables);
    r.SterilizationType = type;
    r.SterilizationT0 = ui->lineEdit_T0->text();
    r.SterilizationZ = ui->lineEdit_Z->text();
    r.SterilizationCount = mode;
    r.SterilizationParameter = ui->lineEdit_Mode->text();
    r.Format = format;
    // Read back from the box, which now holds the completed path set above.
    r.Path = ui->lineEdit_Route->text();
    accept();
}
