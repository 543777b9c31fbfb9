#pragma once

#include <QDialog>
#include <QStringList>

#include <thread>

#include "ParametersImportRun.h"
#include "ParametersImportWorker.h"

class QTableWidget;
class QWaiting;
struct Struct_Context;

namespace Ui {
class ParametersDisconnection;
}

// The offline window of a verification run: lists the recordings each logger keeps, downloads the
// chosen ones into temporary files "WiredData_<device>.csv" in the working folder, and saves the
// run from them. Listing and download run on a worker; while one runs the window refuses to
// close, to save and to start another.
class ParametersDisconnection : public QDialog
{
    Q_OBJECT

public:
    explicit ParametersDisconnection(QWidget *parent = nullptr);
    ~ParametersDisconnection() override;

    void SetData(Struct_Context *context);

    QList<Collection::Channel> GetChannel(int device) const { return m_run.GetChannel(device); }
    void DeleteParameters() { m_run.DeleteParameters(); }
    // The temporary file of device `device` (0 to 3).
    QString recordingPath(int device) const { return m_files.value(device); }
    bool workerRunning() const { return m_worker.joinable() || m_save.running(); }
    // The text that a download whose recording does not reach over the run's span reports.
    static QString notCoveredText(int device, const QDateTime &first, const QDateTime &last,
        const QDateTime &start, const QDateTime &end);

signals:
    void MessageBox_signals(QString title, QString text);
    void SetDialog_signals();
    void TableWidgetRefresh_signals(int device, QStringList names);
    // The first and last row times of the recording `name` downloaded for `device`.
    void RecordingSpan_signals(int device, QString name, QString span);

public slots:
    void reject() override;

private slots:
    void MessageBox_slots(QString title, QString text);
    void SetDialog_slots();
    void TableWidgetRefresh_slots(int device, QStringList names);
    void RecordingSpan_slots(int device, QString name, QString span);
    void saveFinished(const ParametersImportWorker::Result &result);
    void pt_Query_clicked();
    void pt_Download_clicked();
    void pt_OK_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void therad_Query();
    void therad_Download(QStringList names);
    bool refuseWhileBusy();
    void removeFiles();
    void closeOpenDevices();
    QTableWidget *table(int device) const;

    Ui::ParametersDisconnection *ui;
    QString NoticeTitle;
    ParametersImportRun m_run;
    QStringList m_files;
    QWaiting *m_waiting = nullptr;
    std::thread m_worker;
    ParametersImportWorker m_save;
};
