/*
 * Lets the user choose one recording file per device, then saves the run from them on a
 * ParametersImportWorker so the window stays live. SetData must come first: it binds the
 * ParametersImportRun and enables a choice button only for a device the run has. pt_OK_clicked
 * collects one path per bound device through path(), raises the busy box and starts the worker;
 * saveFinished, reached through the worker's finished signal, removes the box, re-enables OK and
 * turns the outcome into a message box, plus audit entries and acceptance on success. While the
 * worker runs, OK, close and reject are refused.
 */
#include "ParametersImport.h"
#include "RunWizard.h"
#include "Tool.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "QWaiting.h"
#include "ui_ParametersImport.h"

ParametersImport::ParametersImport(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ParametersImport)
{
    ui->setupUi(this);
    NoticeTitle = tr("提示");
    // The default chooser is the real file dialog; setFileChooser replaces it, and choose only
    // ever calls through m_chooser.
    m_chooser
        = [](QWidget *owner, const QString &caption, const QString &dir, const QString &filter) {
              return QFileDialog::getOpenFileName(owner, caption, dir, filter);
          };
    connect(
        ui->pushButton_Choice1, &QPushButton::clicked, this, &ParametersImport::pt_Set1_clicked);
    connect(
        ui->pushButton_Choice2, &QPushButton::clicked, this, &ParametersImport::pt_Set2_clicked);
    connect(
        ui->pushButton_Choice3, &QPushButton::clicked, this, &ParametersImport::pt_Set3_clicked);
    connect(
        ui->pushButton_Choice4, &QPushButton::clicked, this, &ParametersImport::pt_Set4_clicked);
    connect(ui->pushButton_OK, &QPushButton::clicked, this, &ParametersImport::pt_OK_clicked);
    connect(&m_worker, &ParametersImportWorker::finished, this, &ParametersImport::saveFinished);
}

ParametersImport::~ParametersImport()
{
    // The save uses the run and its drivers; they go only after it.
    m_worker.join();
    delete ui;
}

QString ParametersImport::savedText(int flagged)
{
    QString text = tr("数据保存成功！");
    // A zero or negative count leaves only the success line; a count of 3 adds a second line
    // naming 3 readings.
    if (flagged > 0)
        text += QStringLiteral("\n")
            + tr("其中%1个读数为过载或不是数字，已按记录原样保存！").arg(flagged);
    return text;
}

QString ParametersImport::mismatchText(const ParametersImportWorker::Result &result)
{
    const QString format = QLatin1String(Tool::TimeFormat);
    QString text = tr("采集数据不匹配，未能保存数据！") + QStringLiteral("\n")
        + result.failedStep.toString(format);
    const ParametersImportRun::MismatchPlace &place = result.mismatch;
    // The recording's span is added only when a device was recorded and both its first and last
    // times were read; otherwise the text ends at the failed step's time.
    if (place.device >= 0 && place.first.isValid() && place.last.isValid()) {
        text += QStringLiteral("\n")
            + tr("设备%1的记录首行为%2，末行为%3。")
                  .arg(place.device + 1)
                  .arg(place.first.toString(format), place.last.toString(format));
    }
    return text;
}

QString ParametersImport::faultText(const ParametersImportRun::FileFault &fault, bool downloaded)
{
    const QString device = QString::number(fault.device + 1);
    // The offline window passes true and gets "the recording downloaded for device N"; the import
    // window names the file by its bare name, without its folder.
    const QString file = downloaded
        ? tr("设备%1下载的记录").arg(device)
        : tr("设备%1的记录文件“%2”").arg(device, QFileInfo(fault.path).fileName());
    const Collection::CsvProblem &problem = fault.problem;
    // A download leaves its file only when it was made.
    if (downloaded && problem.kind == Collection::CsvProblem::Unreadable)
        return tr("设备%1没有下载的记录，请先选中该设备的记录并下载数据！").arg(device);
    QString what;
    switch (problem.kind) {
    case Collection::CsvProblem::Unreadable:
        what = tr("无法读取（不是文件、没有读取权限或已不存在）");
        break;
    case Collection::CsvProblem::Empty:
        what = tr("是空的");
        break;
    case Collection::CsvProblem::Encoding:
        what = tr("编码不对：须为单字节编码的文本，不能是双字节编码");
        break;
    case Collection::CsvProblem::TimeFormat:
        if (!downloaded) {
            what = tr("已被其他程序修改：第%1行的时间“%2”不是记录的时间格式“%3”")
                       .arg(QString::number(problem.line), problem.text, problem.format);
            break;
        }
        Q_FALLTHROUGH();
    case Collection::CsvProblem::NumberFormat:
        // TimeFormat reaches this case by falling through, so the kind is checked again before
        // choosing the NumberFormat wording.
        if (problem.kind == Collection::CsvProblem::NumberFormat && !downloaded) {
            what = tr("已被其他程序修改：第%1行的读数“%2”不是记录的数字格式“%3”")
                       .arg(QString::number(problem.line), problem.text, problem.format);
            break;
        }
        Q_FALLTHROUGH();
    case Collection::CsvProblem::Changed:
        // A download was written by this program alone: a row that came over the link altered
        // is damage, not another program's doing.
        if (!downloaded) {
            what = tr("已被其他程序修改：第%1行与它的校验值不符").arg(problem.line);
            break;
        }
        Q_FALLTHROUGH();
    case Collection::CsvProblem::NoRow:
        what = tr("已损坏：第%1行不是数据行").arg(problem.line);
        break;
    case Collection::CsvProblem::ExtraColumns:
        what = tr("已损坏：第%1行比表头多出%2列").arg(problem.line).arg(problem.extra);
        break;
    case Collection::CsvProblem::Binary:
        what = tr("不是文本文件（含有二进制数据）");
        break;
    case Collection::CsvProblem::Heading:
        // With no models recognised the file is said to lack this model's heading; otherwise the
        // models its heading does match are named, joined by "或".
        what = problem.models.isEmpty()
            ? tr("不是%1的记录：第1行不是它的表头").arg(fault.model)
            : tr("是%1的记录，不是%2的记录").arg(problem.models.join(tr("或")), fault.model);
        break;
    case Collection::CsvProblem::Channels:
        what = tr("的表头中没有所选的通道%1").arg(problem.channels.join(tr("、")));
        break;
    case Collection::CsvProblem::Separator: {
        // A cell quoted by mistake can hold a whole line: the box shows its beginning.
        constexpr int Shown = 40;
        // A 100-character cell is cut to its first 39 characters plus the ellipsis, 40 in all; a
        // 40-character cell is shown whole.
        const QString text = problem.text.size() > Shown
            ? problem.text.left(Shown - 1) + QStringLiteral("…")
            : problem.text;
        what
            = tr("第%1行的读数“%2”不是一个数（含有逗号）").arg(QString::number(problem.line), text);
        break;
    }
    // None leaves `what` empty, so the text is the file's description followed only by the
    // refusal.
    case Collection::CsvProblem::None:
        break;
    }
    return file + what + tr("，未能保存数据！");
}

bool ParametersImport::refuseWhileSaving()
{
    // Shared by close, reject and OK so that each refuses with the same box.
    if (!m_worker.running())
        return false;
    QMessageBox::information(this, NoticeTitle, tr("数据保存中，请稍候！"), QMessageBox::Ok);
    return true;
}

void ParametersImport::closeEvent(QCloseEvent *event)
{
    if (refuseWhileSaving()) {
        // Ignoring the event keeps the window open while the worker still uses the run.
        event->ignore();
        return;
    }
    event->accept();
}

void ParametersImport::reject()
{
    // reject is also reached by the Escape key, which does not go through closeEvent.
    if (refuseWhileSaving())
        return;
    QDialog::reject();
}

void ParametersImport::SetData(Struct_Context *context)
{
    // bind rebuilds the drivers, and deviceCount is at most 4; the first button is always left
    // enabled.
    m_run.bind(context);
    const int devices = m_run.deviceCount();
    ui->pushButton_Choice2->setEnabled(devices > 1);
    ui->pushButton_Choice3->setEnabled(devices > 2);
    ui->pushButton_Choice4->setEnabled(devices > 3);
}

void ParametersImport::pt_Set1_clicked()
{
    choose(0);
}

void ParametersImport::pt_Set2_clicked()
{
    choose(1);
}

void ParametersImport::pt_Set3_clicked()
{
    choose(2);
}

void ParametersImport::pt_Set4_clicked()
{
    choose(3);
}

void ParametersImport::choose(int device)
{
    const QString file = m_chooser(this, tr("选择文件"), QStringLiteral("./"), tr("所有文件 (*)"));
    // Cancelled: the earlier choice stays.
    if (file.isEmpty())
        return;
    // Indexes 0 to 3 only, the four slots m_chosen is built with.
    m_chosen[device] = file;
    nameEdit(device)->setText(QFileInfo(file).fileName());
}

QLineEdit *ParametersImport::nameEdit(int device) const
{
    QLineEdit *edits[]
        = { ui->lineEdit_Name1, ui->lineEdit_Name2, ui->lineEdit_Name3, ui->lineEdit_Name4 };
    // An index outside 0 to 3 gives null, which path() reads as an empty field.
    return device >= 0 && device < 4 ? edits[device] : nullptr;
}

QString ParametersImport::path(int device) const
{
    const QLineEdit *edit = nameEdit(device);
    const QString shown = edit ? edit->text().trimmed() : QString();
    const QString chosen = m_chosen.value(device);
    // The field shows only the chosen file's name; anything else in it was typed, and is read as
    // typed, so that its refusal names it as it names a chosen file.
    if (!chosen.isEmpty() && shown == QFileInfo(chosen).fileName())
        return chosen;
    return shown;
}

void ParametersImport::pt_OK_clicked()
{
    if (refuseWhileSaving())
        return;
    // Stays disabled until saveFinished, so a second click cannot start a second save.
    ui->pushButton_OK->setEnabled(false);
    // Owned by this window; saveFinished deletes it and clears the pointer.
    m_waiting = new QWaiting(this);
    m_waiting->SetText(tr("数据保存中，请稍等..."));
    m_waiting->show();
    QStringList paths;
    // One path per bound device, empty when neither chosen nor typed.
    for (int d = 0; d < m_run.deviceCount(); ++d)
        paths << path(d);
    // The worker keeps a pointer to m_run, so the destructor joins it before the run goes.
    m_worker.start(&m_run, paths);
}

void ParametersImport::saveFinished(const ParametersImportWorker::Result &result)
{
    // Guarded so a result without a busy box does not touch a null pointer.
    if (m_waiting) {
        m_waiting->close();
        delete m_waiting;
        m_waiting = nullptr;
    }
    ui->pushButton_OK->setEnabled(true);
    switch (result.outcome) {
    // Audit entries are written only after the transaction committed; accept then closes the
    // window as accepted.
    case ParametersImportRun::Outcome::Saved:
        RunWizard::auditNewProjects(*m_run.context());
        Tool::saveAuditLog(m_run.context()->CurrentUser.Name, tr("数据验证"),
            tr("文件导入验证数据：") + m_run.projectNames().join(QStringLiteral(",")));
        QMessageBox::information(this, NoticeTitle, savedText(result.flagged), QMessageBox::Ok);
        accept();
        return;
    case ParametersImportRun::Outcome::NoChannels:
        QMessageBox::information(this, NoticeTitle, tr("未检测到通道！"), QMessageBox::Ok);
        return;
    case ParametersImportRun::Outcome::Mismatch:
        QMessageBox::information(this, NoticeTitle, mismatchText(result), QMessageBox::Ok);
        break;
    case ParametersImportRun::Outcome::DataFailed:
        QMessageBox::information(this, NoticeTitle, tr("采集数据保存失败！"), QMessageBox::Ok);
        break;
    case ParametersImportRun::Outcome::ProjectFailed:
        QMessageBox::information(this, NoticeTitle, tr("数据保存失败！"), QMessageBox::Ok);
        break;
    case ParametersImportRun::Outcome::FileFault:
        // False: these are files the user chose or typed, so the refusal names the file.
        QMessageBox::information(
            this, NoticeTitle, faultText(result.fault, false), QMessageBox::Ok);
        break;
    }
    // The attempt's rows went with its transaction. No delete by name here: a project row that
    // failed because its name was taken meanwhile would take the other run's rows with it.
}
