/*
 * Offline import dialog: for each of up to four devices it lists the logger's files, downloads the
 * chosen file to a temporary CSV and saves the run from those files. SetData must come first,
 * since it binds the run that supplies the devices, drivers and times. Query and Download run on
 * the m_worker thread and report back only through the dialog's own signals. MessageBox_slots
 * joins that thread. OK starts m_save on the downloaded files, and saveFinished reports its
 * outcome. While a worker runs, new operations, closing and rejecting are all refused.
 */
#include "ParametersDisconnection.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidget>

#include "ParametersImport.h"
#include "QWaiting.h"
#include "RunWizard.h"
#include "ui_ParametersDisconnection.h"

ParametersDisconnection::ParametersDisconnection(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ParametersDisconnection)
{
    ui->setupUi(this);
    NoticeTitle = tr("提示");
    // These signals are emitted from the worker thread, so they reach their slots queued in the
    // GUI thread, where the widgets and message boxes are used.
    connect(this, &ParametersDisconnection::SetDialog_signals, this,
        &ParametersDisconnection::SetDialog_slots);
    connect(this, &ParametersDisconnection::MessageBox_signals, this,
        &ParametersDisconnection::MessageBox_slots);
    connect(this, &ParametersDisconnection::TableWidgetRefresh_signals, this,
        &ParametersDisconnection::TableWidgetRefresh_slots);
    connect(this, &ParametersDisconnection::RecordingSpan_signals, this,
        &ParametersDisconnection::RecordingSpan_slots);
    connect(
        &m_save, &ParametersImportWorker::finished, this, &ParametersDisconnection::saveFinished);
    connect(ui->pushButton_Query, &QPushButton::clicked, this,
        &ParametersDisconnection::pt_Query_clicked);
    connect(ui->pushButton_Download, &QPushButton::clicked, this,
        &ParametersDisconnection::pt_Download_clicked);
    connect(
        ui->pushButton_OK, &QPushButton::clicked, this, &ParametersDisconnection::pt_OK_clicked);

    // Device i gets table i and the file WiredData_i.csv in the current directory.
    for (int i = 0; i < 4; ++i) {
        QTableWidget *list = table(i);
        list->setColumnCount(2);
        list->setHorizontalHeaderLabels({ tr("文件名称"), tr("记录时间") });
        list->verticalHeader()->hide();
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_files << QDir::current().filePath(QStringLiteral("WiredData_%1.csv").arg(i));
    }
    // Files left by an earlier dialog are removed, so a download's NewOnly open can succeed.
    removeFiles();
}

ParametersDisconnection::~ParametersDisconnection()
{
    // The workers use the drivers and the files; they go (with the run) only after them.
    if (m_worker.joinable())
        m_worker.join();
    m_save.join();
    // The files are removed only after both joins, so no worker is still using them.
    removeFiles();
    delete ui;
}

QTableWidget *ParametersDisconnection::table(int device) const
{
    QTableWidget *tables[] = { ui->tableWidget_List1, ui->tableWidget_List2, ui->tableWidget_List3,
        ui->tableWidget_List4 };
    // Callers pass a device index from 0 to 3.
    return tables[device];
}

void ParametersDisconnection::removeFiles()
{
    for (const QString &file : qAsConst(m_files)) {
        if (QFile::exists(file))
            QFile::remove(file);
    }
}

void ParametersDisconnection::SetData(Struct_Context *context)
{
    m_run.bind(context);
    // Tables past the run's device count are hidden; two devices hide tables 3 and 4.
    for (int i = m_run.deviceCount(); i < 4; ++i)
        table(i)->hide();
}

bool ParametersDisconnection::refuseWhileBusy()
{
    if (!workerRunning())
        return false;
    QMessageBox::information(this, NoticeTitle, tr("设备操作进行中，请稍候！"), QMessageBox::Ok);
    return true;
}

void ParametersDisconnection::pt_Query_clicked()
{
    if (refuseWhileBusy())
        return;
    // The Query button stays disabled until MessageBox_slots enables it again.
    m_worker = std::thread(&ParametersDisconnection::therad_Query, this);
    ui->pushButton_Query->setEnabled(false);
}

void ParametersDisconnection::pt_Download_clicked()
{
    if (refuseWhileBusy())
        return;
    ui->pushButton_Download->setEnabled(false);
    // SetDialog_slots closes this waiting box when therad_Download signals its end.
    m_waiting = new QWaiting(this);
    m_waiting->SetText(tr("文件下载中，请稍等..."));
    m_waiting->show();
    // Earlier downloads are deleted so that each file can be opened NewOnly.
    removeFiles();
    QStringList names;
    for (int i = 0; i < m_run.deviceCount(); ++i) {
        const QList<QTableWidgetItem *> selected = table(i)->selectedItems();
        // The text of the first selected item is taken as the file name. A device with nothing
        // selected gets an empty name, which therad_Download refuses.
        names << (selected.isEmpty() ? QString() : selected.first()->text());
    }
    // The names are captured for the thread, so the worker never reads the tables.
    m_worker = std::thread(&ParametersDisconnection::therad_Download, this, names);
}

void ParametersDisconnection::closeOpenDevices()
{
    // This runs after every query and download, including those that stopped early, so no driver
    // stays open.
    for (int i = 0; i < m_run.deviceCount(); ++i) {
        Collection *driver = m_run.driver(i);
        if (driver && driver->IsOpen())
            driver->Close();
    }
}

void ParametersDisconnection::therad_Query()
{
    // The result starts as success. The first failure overwrites it and stops the loop, so later
    // devices are skipped.
    QString result = tr("获取成功！");
    for (int i = 0; i < m_run.deviceCount(); ++i) {
        const Tool::Struct_AcquisitionDevice &device = m_run.devices().at(i);
        Collection *driver = m_run.driver(i);
        // A model without a driver is refused, never called.
        if (!driver || !driver->Open(device.SignalMode, device.IP_COM, device.Port_BaudRate)) {
            result = tr("设备连接失败,请重试！");
            break;
        }
        QStringList names;
        if (!driver->ReadFileList(names)) {
            result = tr("获取文件名失败,请重试！");
            break;
        }
        // The names reach the table through the queued slot; the worker never touches a widget.
        emit TableWidgetRefresh_signals(i, names);
    }
    closeOpenDevices();
    emit MessageBox_signals(NoticeTitle, result);
}

void ParametersDisconnection::therad_Download(QStringList names)
{
    QString result = tr("设备下载完成！");
    // The last step is read once, before any device.
    const QDateTime lastStep = m_run.lastStep();
    for (int i = 0; i < m_run.deviceCount(); ++i) {
        const Tool::Struct_AcquisitionDevice &device = m_run.devices().at(i);
        Collection *driver = m_run.driver(i);
        // A device without a selection stops the whole download, even after earlier devices have
        // finished.
        if (names.value(i).isEmpty()) {
            result = tr("请先选中文件！");
            break;
        }
        if (!driver || !driver->Open(device.SignalMode, device.IP_COM, device.Port_BaudRate)) {
            result = tr("设备连接失败,请重试！");
            break;
        }
        if (!driver->ReadFile(names.at(i))) {
            result = tr("下载失败，请重试！");
            break;
        }
        QFile file(m_files.at(i));
        // NewOnly makes the open fail if the file already exists.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            result = tr("写文件失败，请重试！");
            break;
        }
        QString line;
        bool written = true;
        while (driver->ReadData(line)) {
            // The logger's text as UTF-8 bytes, whatever the locale: the drivers read UTF-8.
            const QByteArray bytes = line.toUtf8() + '\n';
            // After one failed write, short-circuiting skips later writes, but the loop still
            // reads the driver's remaining lines.
            written = written && file.write(bytes) == bytes.size();
        }
        file.close();
        if (!written) {
            result = tr("写文件失败，请重试！");
            break;
        }
        // A download cut off (a broken line, a closed link) is incomplete. One that ended
        // cleanly but whose rows do not reach over the run says what the recording holds:
        // silence alone cannot tell a pause of the logger from the end of its recording.
        bool complete = driver->DownloadSucceeded();
        QDateTime first;
        QDateTime last;
        // The span is read only from a download that ended cleanly.
        const bool spanKnown = complete && driver->GetCSVSpan(m_files.at(i), first, last);
        if (spanKnown) {
            // The recording column shows the span as "first ~ last".
            emit RecordingSpan_signals(i, names.at(i),
                first.toString(QLatin1String(Tool::TimeFormat)) + QStringLiteral(" ~ ")
                    + last.toString(QLatin1String(Tool::TimeFormat)));
        }
        if (complete && lastStep.isValid()) {
            // The families match a row within a second of its step.
            if (spanKnown
                && (first > m_run.plannedStart().addSecs(1) || last < lastStep.addSecs(-1))) {
                result = notCoveredText(i, first, last, m_run.plannedStart(), m_run.plannedEnd());
                break;
            }
            // Without a span, a clean download counts as complete only if its CSV opens with this
            // device's channels and yields a row for the last step.
            if (!spanKnown) {
                QStringList values;
                complete = driver->OpenCSV(m_files.at(i), GetChannel(i))
                    && driver->GetCSVData(lastStep, values);
                // CloseCSV runs even when OpenCSV failed.
                driver->CloseCSV();
            }
        }
        if (!complete) {
            result = tr("设备下载不完整，请重试！");
            break;
        }
    }
    closeOpenDevices();
    // The waiting box closes before the report appears.
    emit SetDialog_signals();
    emit MessageBox_signals(NoticeTitle, result);
}

QString ParametersDisconnection::notCoveredText(int device, const QDateTime &first,
    const QDateTime &last, const QDateTime &start, const QDateTime &end)
{
    const QString format = QLatin1String(Tool::TimeFormat);
    // Devices are numbered from 1 in the message.
    return tr("设备%1的记录为%2至%3，未覆盖所选时间%4至%5！\n请选择其他记录、修改时间或重新下载。")
        .arg(device + 1)
        .arg(first.toString(format), last.toString(format), start.toString(format),
            end.toString(format));
}

void ParametersDisconnection::RecordingSpan_slots(int device, QString name, QString span)
{
    QTableWidget *list = table(device);
    for (int r = 0; r < list->rowCount(); ++r) {
        // The span goes on every row whose column 0 holds the downloaded file name.
        if (list->item(r, 0) && list->item(r, 0)->text() == name)
            list->setItem(r, 1, new QTableWidgetItem(span));
    }
    // Turning off stretch lets both columns fit their content; turning it back on fills the
    // remaining width.
    list->horizontalHeader()->setStretchLastSection(false);
    list->resizeColumnsToContents();
    list->horizontalHeader()->setStretchLastSection(true);
}

void ParametersDisconnection::SetDialog_slots()
{
    if (m_waiting) {
        m_waiting->close();
        // The pointer is nulled, so saveFinished's call after a close does nothing.
        delete m_waiting;
        m_waiting = nullptr;
    }
}

void ParametersDisconnection::MessageBox_slots(QString title, QString text)
{
    // The worker's report is its last act.
    if (m_worker.joinable())
        m_worker.join();
    QMessageBox::information(this, title, text, QMessageBox::Ok);
    // Both buttons are enabled again whatever the result.
    ui->pushButton_Query->setEnabled(true);
    ui->pushButton_Download->setEnabled(true);
}

void ParametersDisconnection::TableWidgetRefresh_slots(int device, QStringList names)
{
    QTableWidget *list = table(device);
    // The device's old list is cleared before the new names go in.
    list->setRowCount(0);
    for (int r = 0; r < names.size(); ++r) {
        list->insertRow(r);
        list->setItem(r, 0, new QTableWidgetItem(names.at(r)));
    }
    list->horizontalHeader()->setStretchLastSection(false);
    list->resizeColumnsToContents();
    list->horizontalHeader()->setStretchLastSection(true);
}

void ParametersDisconnection::pt_OK_clicked()
{
    if (refuseWhileBusy())
        return;
    ui->pushButton_OK->setEnabled(false);
    m_waiting = new QWaiting(this);
    m_waiting->SetText(tr("数据保存中，请稍等..."));
    m_waiting->show();
    // Only the files of the run's devices are passed, e.g. the first two of four.
    m_save.start(&m_run, m_files.mid(0, m_run.deviceCount()));
}

void ParametersDisconnection::saveFinished(const ParametersImportWorker::Result &result)
{
    SetDialog_slots();
    ui->pushButton_OK->setEnabled(true);
    switch (result.outcome) {
    // Only a saved run is audited and logged and closes the dialog; every other outcome leaves it
    // open for another try.
    case ParametersImportRun::Outcome::Saved:
        RunWizard::auditNewProjects(*m_run.context());
        Tool::saveAuditLog(m_run.context()->CurrentUser.Name, tr("数据验证"),
            tr("脱机导入验证数据：") + m_run.projectNames().join(QStringLiteral(",")));
        QMessageBox::information(
            this, NoticeTitle, ParametersImport::savedText(result.flagged), QMessageBox::Ok);
        accept();
        return;
    case ParametersImportRun::Outcome::NoChannels:
        QMessageBox::information(this, NoticeTitle, tr("未检测到通道！"), QMessageBox::Ok);
        return;
    case ParametersImportRun::Outcome::Mismatch:
        QMessageBox::information(
            this, NoticeTitle, ParametersImport::mismatchText(result), QMessageBox::Ok);
        return;
    case ParametersImportRun::Outcome::DataFailed:
        QMessageBox::information(this, NoticeTitle, tr("采集数据保存失败！"), QMessageBox::Ok);
        return;
    case ParametersImportRun::Outcome::ProjectFailed:
        QMessageBox::information(this, NoticeTitle, tr("数据保存失败！"), QMessageBox::Ok);
        return;
    case ParametersImportRun::Outcome::FileFault:
        QMessageBox::information(
            this, NoticeTitle, ParametersImport::faultText(result.fault, true), QMessageBox::Ok);
        return;
    }
}

void ParametersDisconnection::closeEvent(QCloseEvent *event)
{
    // The window cannot be closed while a device operation runs; reject applies the same rule for
    // Esc and Cancel.
    if (workerRunning()) {
        QMessageBox::information(
            this, NoticeTitle, tr("设备操作进行中，请稍候！"), QMessageBox::Ok);
        event->ignore();
        return;
    }
    event->accept();
}

void ParametersDisconnection::reject()
{
    if (refuseWhileBusy())
        return;
    QDialog::reject();
}
