/*
 * Lists the stored calibration projects of one kind (prior or posteriori, fixed at construction),
 * shows the chosen one as text, deletes it, and exports it as a PDF through CalibrationReportPDF.
 * SetData must come first: it stores the context, builds the table columns and fills the table
 * with every project, and delete and export return early without a context. Projects holds the
 * query result in table-row order, and Current holds the project picked by double-click or the
 * menu; detail, delete and export all work on Current. Report settings are loaded into ReportSet
 * when the page is built and stored back when it is destroyed.
 */
#include "CalibrationReportPage.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTableWidgetItem>

#include "BusyWork.h"
#include "CalibrationReportPDF.h"
#include "PasswordHash.h"
#include "Struct_Context.h"
#include "VerificationReportExport.h"
#include "VerificationReportSet.h"
#include "ui_CalibrationReportPage.h"

namespace {

// One function-local static shared by every page. It is empty until setFileChooser sets it, and
// while empty, export asks with QFileDialog.
CalibrationReportPage::FileChooser &chooser()
{
    static CalibrationReportPage::FileChooser c;
    return c;
}

} // namespace

// Because the chooser is a single static, this changes it for every page, including pages already
// built.
void CalibrationReportPage::setFileChooser(const FileChooser &c)
{
    chooser() = c;
}

CalibrationReportPage::CalibrationReportPage(
    bool posteriori, const QString &className, const QSize &size, QWidget *parent)
    : QWidget(parent)
    , Posteriori(posteriori)
    , ui(new Ui::CalibrationReportPage)
{
    TitleNotice = tr("提示");
    TitleWarning = tr("警告");
    ui->setupUi(this);
    setObjectName(className);
    setWindowTitle(className);
    resize(size);
    // Only prior pages make the detail text read-only; posteriori pages leave it editable.
    if (!Posteriori)
        ui->plainTextEdit_Data->setReadOnly(true);
    // The menu starts with no actions; contextMenuEvent adds them the first time it opens.
    Menu = new QMenu(this);
    connect(Menu, &QMenu::triggered, this, &CalibrationReportPage::onGrpMenuTriggered);
    ViewAction = new QAction(tr("查看项目"), this);
    DeleteAction = new QAction(tr("删除项目"), this);
    connect(ui->tableWidget_Data, &QTableWidget::cellDoubleClicked, this,
        &CalibrationReportPage::tw_cellDoubleClicked);
    connect(ui->pushButton_SetReport, &QPushButton::clicked, this,
        &CalibrationReportPage::pt_SetRecord_clicked);
    connect(ui->pushButton_Export, &QPushButton::clicked, this,
        &CalibrationReportPage::pt_Export_clicked);
    connect(ui->pushButton_Query, &QPushButton::clicked, this,
        &CalibrationReportPage::pt_Query_clicked);
    // The settings object must exist before LoadReportSet fills it. The settings dialog edits it
    // in place, and the destructor writes it back.
    ReportSet = std::make_unique<Struct_ReportSet>();
    LoadReportSet();
}

CalibrationReportPage::~CalibrationReportPage()
{
    // Stored before ui is deleted, so settings changed in the dialog during this page's life are
    // kept.
    ReportSettings::store(*ReportSet);
    delete ui;
}

void CalibrationReportPage::LoadReportSet()
{
    ReportSettings::load(*ReportSet);
}

QString CalibrationReportPage::kindWord() const
{
    // This word is the key under which sample data are fetched for export and deleted with a
    // project.
    return Posteriori ? QStringLiteral("Posteriori") : QStringLiteral("Prior");
}

void CalibrationReportPage::audit(const QString &details)
{
    // Before SetData there is no context, so nothing is logged.
    if (Context)
        Tool::saveAuditLog(Context->CurrentUser.Name, tr("报告管理"), details);
}

void CalibrationReportPage::SetData(Struct_Context *context)
{
    Context = context;
    InitTable();
    ProjectQuery(QString());
}

void CalibrationReportPage::InitTable()
{
    QTableWidget *t = ui->tableWidget_Data;
    const QStringList headers { tr("项目名称"), tr("创建用户"), tr("创建时间"), tr("采集设备型号"),
        tr("采集设备序列号"), tr("扫描间隔"), tr("温场设备型号"), tr("温场设备序列号"),
        tr("温度标准类型"), tr("温度标准序列号"), tr("通道文件名称") };
    t->setColumnCount(headers.size());
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
}

void CalibrationReportPage::ProjectQuery(const QString &filter)
{
    QTableWidget *t = ui->tableWidget_Data;
    // Old rows are dropped before the refill, so a narrower filter leaves no stale rows behind.
    t->setRowCount(0);
    const QList<Tool::Struct_Calibration> found
        = Posteriori ? Tool::likePosterioriCalibration(filter) : Tool::likePriorCalibration(filter);
    Projects.clear();
    // The result is reversed, so the last project returned shows first. For example, found [A,B,C]
    // gives Projects [C,B,A], and row 0 is C. Row i of the table is always Projects[i], which the
    // double-click and menu handlers rely on.
    for (int i = found.size() - 1; i >= 0; --i)
        Projects << found.at(i);
    for (int i = 0; i < Projects.size(); ++i) {
        const Tool::Struct_Calibration &p = Projects.at(i);
        t->insertRow(i);
        const QStringList cells { p.Name, p.AddUser, p.AddTime, p.CollectionModel, p.CollectionSN,
            p.CollectionInterval, p.FieldMode, p.FieldSN, p.CriteriaType, p.CriteriaSN,
            p.ChConfigName };
        for (int c = 0; c < cells.size(); ++c)
            t->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    t->resizeColumnsToContents();
}

QStringList CalibrationReportPage::DetailLines(const Tool::Struct_Calibration &p, bool posteriori)
{
    // key translates one stored word. list splits a comma-joined value, translates each part and
    // joins them again with commas.
    auto key = [](const QString &word) { return Tool::TranslateKey(word); };
    auto list = [](const QString &joined) {
        return Tool::ListToText(joined.split(QLatin1Char(','))).join(QLatin1Char(','));
    };
    // Any channel verdict that begins with 不合格 is cut down to that word alone before translation,
    // so whatever follows it is not shown.
    QStringList verdicts = p.ChannelState.split(QLatin1Char(','));
    for (QString &v : verdicts) {
        if (v.startsWith(QStringLiteral("不合格")))
            v = QStringLiteral("不合格");
    }
    QStringList lines {
        tr("项目名称:") + p.Name,
        tr("创建人:") + p.AddUser,
        tr("创建时间:") + p.AddTime,
        QString(),
        tr("使用的采集设备"),
        tr("型号：") + p.CollectionModel,
        tr("序列号：") + p.CollectionSN,
        tr("通讯方式：")
            + (posteriori ? list(p.CollectionSignalMode) : key(p.CollectionSignalMode)),
        tr("IP地址/串口号：") + p.CollectionSignal1,
        tr("端口号/波特率：") + p.CollectionSignal2,
        tr("扫描间隔：") + p.CollectionInterval + tr("秒"),
        tr("扫描速率：") + (posteriori ? p.CollectionRate : key(p.CollectionRate)),
        QString(),
        tr("使用的温场设备"),
        tr("型号：") + key(p.FieldMode),
        tr("序列号：") + p.FieldSN,
        tr("串口号：") + p.FieldSignal1,
        tr("波特率：") + p.FieldSignal2,
        QString(),
        tr("使用的温度标准"),
        tr("类型：") + key(p.CriteriaType),
        tr("序列号：") + p.CriteriaSN,
        tr("串口号：") + p.CriteriaSignal1,
        tr("波特率：") + p.CriteriaSignal2,
        QString(),
        tr("相关参数"),
        tr("校准点温度：") + p.CalibrationDot.join(QLatin1Char(' ')),
        tr("采样延迟：") + p.Delay + tr("分钟"),
        tr("探头稳定指标：") + p.StabilityIndex_Temp + QStringLiteral("℃/") + p.StabilityIndex_Time
            + tr("分钟"),
        tr("标准探头稳定：") + p.CriteriaIndex,
        tr("探头偏差指标：") + p.DeviationIndex_Front,
        tr("校后偏差指标：")
            + (posteriori ? p.DeviationIndex_Back.split(QLatin1Char(',')).join(QLatin1Char(' '))
                          : p.DeviationIndex_Back),
        tr("校准时长：") + p.CalibrationTime + tr("分钟"),
    };
    // The prior project's name appears only for posteriori projects, just before the channel
    // lines.
    if (posteriori)
        lines << tr("验前校准名称：") + p.PriorName;
    lines << tr("通道文件名称：") + p.ChConfigName << tr("通道名称：") + p.ChannelNumber
          << tr("通道校准状态：") + Tool::ListToText(verdicts).join(QLatin1Char(','));
    return lines;
}

void CalibrationReportPage::ProjectDetail()
{
    ui->plainTextEdit_Data->clear();
    for (const QString &line : DetailLines(Current, Posteriori))
        ui->plainTextEdit_Data->appendPlainText(line);
}

void CalibrationReportPage::pt_Query_clicked()
{
    ProjectQuery(ui->lineEdit_Query->text());
    audit(Posteriori ? tr("查询验后报告") : tr("查询验前报告"));
}

void CalibrationReportPage::tw_cellDoubleClicked(int row, int column)
{
    Q_UNUSED(column)
    if (row < 0 || row >= Projects.size())
        return;
    // Only a double-click enables export; choosing a project through the menu sets Current but
    // leaves the button as it was.
    ui->pushButton_Export->setEnabled(true);
    Current = Projects.at(row);
    ProjectDetail();
    audit((Posteriori ? tr("查看验后校准项目：") : tr("查看验前校准项目：")) + Current.Name);
}

void CalibrationReportPage::contextMenuEvent(QContextMenuEvent *event)
{
    QTableWidget *t = ui->tableWidget_Data;
    const QPoint local = t->mapFromGlobal(event->globalPos());
    // The menu opens only over the table and only when it has a current item.
    if (!t->rect().contains(local) || !t->currentItem())
        return;
    // Adds the two actions once; later openings reuse them.
    if (Menu->actions().isEmpty()) {
        Menu->addAction(ViewAction);
        Menu->addAction(DeleteAction);
    }
    Menu->exec(event->globalPos());
    event->accept();
}

void CalibrationReportPage::onGrpMenuTriggered(QAction *action)
{
    if (action == ViewAction) {
        const QTableWidgetItem *item = ui->tableWidget_Data->currentItem();
        // Rejects an item whose row is past the end of Projects.
        if (item && item->row() < Projects.size()) {
            Current = Projects.at(item->row());
            ProjectDetail();
        }
    } else if (action == DeleteAction) {
        ProjectDelete();
    }
}

void CalibrationReportPage::ProjectDelete()
{
    if (!Context)
        return;
    const Tool::Struct_UesrManagement &user = Context->CurrentUser;
    // Each kind has its own delete right.
    if (!(Posteriori ? user.DeletePosteriori : user.DeletePrior)) {
        QMessageBox::information(this, TitleWarning, tr("此用户无权限删除数据!"), QMessageBox::Ok);
        return;
    }
    bool ok = false;
    const QString typed = QInputDialog::getText(this, tr("密码"),
        tr("删除 ") + Current.Name + tr(" 请输入用户密码："), QLineEdit::Password, QString(), &ok);
    if (!ok)
        return;
    // The typed password is checked against the user's stored hash, not compared as plain text.
    if (!PasswordHash::verify(typed, user.Password)) {
        QMessageBox::information(this, TitleWarning, tr("密码错误!"), QMessageBox::Ok);
        return;
    }
    // A page with no chosen project stops here, after the permission and password checks.
    if (Current.Name.isEmpty()) {
        QMessageBox::information(this, TitleNotice, tr("请先选择需要删除的项目!"), QMessageBox::Ok);
        return;
    }
    // Both deletes on a worker under the busy box: a long run's samples take seconds.
    const QString name = Current.Name;
    const QString kind = kindWord();
    const bool posteriori = Posteriori;
    bool deleted = false;
    const bool samplesDeleted = BusyWork::run(this, tr("数据删除中，请稍等..."), [&]() {
        deleted = posteriori ? Tool::deletePosterioriCalibration(name)
                             : Tool::deletePriorCalibration(name);
        // Because && short-circuits, the samples are deleted only when the project delete
        // succeeded. The returned value is true only when both succeeded.
        return deleted && Tool::deleteCalibrationData(kind, name);
    });
    // A failed delete rolled back and kept the samples: they stay with their project, and the
    // audit log does not record a deletion that did not happen.
    if (!deleted) {
        QMessageBox::information(this, TitleWarning, tr("删除数据失败!"), QMessageBox::Ok);
        return;
    }
    // Here the project is gone but its samples may remain: the user is warned, yet the deletion is
    // still logged and the list refreshed.
    if (!samplesDeleted)
        QMessageBox::information(this, TitleWarning, tr("删除数据失败!"), QMessageBox::Ok);
    audit((Posteriori ? tr("删除验后校准项目：") : tr("删除验前校准项目：")) + Current.Name);
    ProjectQuery(QString());
    ui->plainTextEdit_Data->clear();
    // With the name cleared, a later delete stops at the empty-name check and an export writes
    // nothing.
    Current.Name.clear();
}

void CalibrationReportPage::pt_Export_clicked()
{
    if (!Context)
        return;
    const Tool::Struct_UesrManagement &user = Context->CurrentUser;
    // Export needs both the download right for this kind and the PDF right.
    if (!(Posteriori ? user.DownloadPosteriori : user.DownloadPrior) || !user.ExportPDF) {
        QMessageBox::information(
            this, TitleWarning, tr("当前用户没有权限使用该功能!"), QMessageBox::Ok);
        return;
    }
    // Suggested in the home folder under the project's name and today.
    const QString suggested = QDir(QDir::homePath())
                                  .filePath(ReportExportChecks::suggestedName(
                                      QStringLiteral("PDF"), Current.Name, QDate::currentDate()));
    // A chooser set through setFileChooser takes the place of the dialog. An empty answer means
    // the save was cancelled.
    const QString chosen = chooser()
        ? chooser()(this, suggested)
        : QFileDialog::getSaveFileName(this, tr("保存文件"), suggested, tr("PDF文件 (*.pdf)"));
    if (chosen.isEmpty())
        return;
    // A name typed without ".pdf" gets it: the report is written under the name it is said to be.
    QString problem;
    const QString path = ReportExportChecks::reportPath(QStringLiteral("PDF"), chosen, &problem);
    if (path.isEmpty()) {
        QMessageBox::information(
            this, TitleWarning, tr("路径设置错误!") + QLatin1Char('\n') + problem, QMessageBox::Ok);
        return;
    }
    QList<Tool::Struct_CalibrationData> samples;
    // Samples are fetched under this page's kind and the project's name, and are passed whole to
    // the report.
    Tool::getCalibrationData(samples, kindWord(), Current.Name);

    // A project deleted meanwhile keeps only its columns, not its name nor its samples: there
    // is nothing left to report.
    bool written = false;
    ReportFile::Fault fault;
    if (!Current.Name.isEmpty()) {
        // The report object lives only in this block, so it is destroyed right after End and the
        // file checks.
        CalibrationReportPDF pdf(path);
        pdf.SetData(Posteriori, Context->DataAccuracy, Context->Version, Current, samples);
        pdf.SetOption(ReportSet->Time, ReportSet->Logo, Context->CorporateName);
        pdf.SetAutograph(
            ReportSet->Autograph ? ReportSet->AutographMode : QStringLiteral("全部手签"),
            ReportSet->Verifier, ReportSet->Reviewer);
        const bool generated = pdf.Generate();
        // Ended whatever Generate gave; the report is in place only when both held.
        const bool ended = pdf.End();
        // Success only for a report that is in place under that name.
        const QFileInfo file(path);
        // The file must also exist at the path and be non-empty. A report that claims success but
        // left nothing there counts as failed.
        written = generated && ended && file.isFile() && file.size() > 0;
        if (!written)
            fault = pdf.fault();
    }
    if (written) {
        audit((Posteriori ? tr("导出验后校准项目：") : tr("导出验前校准项目：")) + Current.Name);
        QMessageBox::information(this, TitleNotice,
            tr("报表生成成功!") + QLatin1Char('\n')
                + tr("报表已保存为：%1").arg(QDir::toNativeSeparators(path)),
            QMessageBox::Ok);
    } else {
        // A disk that refused the report says so, with the folder; anything else is the data's.
        const QString failure = ReportExportChecks::saveFailureText(fault);
        // With no disk message, the failure is reported as bad data.
        QMessageBox::information(this, TitleNotice,
            failure.isEmpty() ? tr("数据异常，生成报表失败!") : failure, QMessageBox::Ok);
    }
}

void CalibrationReportPage::pt_SetRecord_clicked()
{
    // Modal and without a parent. The dialog edits ReportSet through the pointer, so the changes
    // reach the next export and are stored when the page is destroyed.
    VerificationReportSet dialog(nullptr);
    dialog.SetData(Context, ReportSet.get(), false);
    dialog.exec();
}
