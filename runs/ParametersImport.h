#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

#include "ParametersImportRun.h"
#include "ParametersImportWorker.h"

class QLineEdit;
class QWaiting;
struct Struct_Context;

namespace Ui {
class ParametersImport;
}

// The file-import window of a verification run: one recording file chosen per device, then the
// run is saved from them in one step.
class ParametersImport : public QDialog
{
    Q_OBJECT

public:
    // Asks for an existing file: (parent, caption, start directory, filter) -> path, empty when
    // cancelled. Tests put their own in place of the file dialog.
    using FileChooser
        = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;

    explicit ParametersImport(QWidget *parent = nullptr);
    ~ParametersImport() override;

    void SetData(Struct_Context *context);
    void setFileChooser(const FileChooser &chooser) { m_chooser = chooser; }

    QList<Collection::Channel> GetChannel(int device) const { return m_run.GetChannel(device); }
    void DeleteParameters() { m_run.DeleteParameters(); }
    // The recording of `device` as its 文件名 field names it: the file chosen for it while the
    // field shows that file's name, else the path typed into the field (empty: none).
    QString path(int device) const;
    // True while a save runs on its worker (the busy box is up; closing and saving are refused).
    bool saving() const { return m_worker.running(); }

    // The text of a successful save: "数据保存成功！", and how many readings were no number or
    // an overload.
    static QString savedText(int flagged);
    // The text of a save refused at a step without a recorded row: the step's time and what the
    // device's recording holds, so that a span it covers can be chosen.
    static QString mismatchText(const ParametersImportWorker::Result &result);
    // The refusal of a recording file at fault, naming its device, the file (or, `downloaded`, the
    // recording downloaded from the device) and, for a damaged one, the line.
    static QString faultText(const ParametersImportRun::FileFault &fault, bool downloaded);

public slots:
    void reject() override;

private slots:
    void pt_Set1_clicked();
    void pt_Set2_clicked();
    void pt_Set3_clicked();
    void pt_Set4_clicked();
    void pt_OK_clicked();
    void saveFinished(const ParametersImportWorker::Result &result);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void choose(int device);
    QLineEdit *nameEdit(int device) const;
    bool refuseWhileSaving();

    Ui::ParametersImport *ui;
    QString NoticeTitle;
    ParametersImportRun m_run;
    QStringList m_chosen { QString(), QString(), QString(), QString() };
    FileChooser m_chooser;
    ParametersImportWorker m_worker;
    QWaiting *m_waiting = nullptr;
};
