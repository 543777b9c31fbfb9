#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "ReportSettings.h"
#include "Tool.h"

struct Struct_Context;

namespace Ui {
class VerificationReportSet;
}

// Edits a report page's signature and print settings in place; every change is in the record at
// once. The verification report page offers the device flag, the calibration report pages do not.
class VerificationReportSet : public QDialog
{
    Q_OBJECT

public:
    explicit VerificationReportSet(QWidget *parent = nullptr);
    ~VerificationReportSet() override;

    void SetData(Struct_Context *context, Struct_ReportSet *record, bool deviceOption);

private slots:
    void pt_Time_clicked(int state);
    void pt_Logo_clicked(int state);
    void pt_Device_clicked(int state);
    void pt_Autograph_clicked(int state);
    void pt_Mode_clicked(const QString &text);
    void pt_Verifier_clicked(const QString &text);
    void pt_Reviewer_clicked(const QString &text);

private:
    // The chosen signature after the chosen user's password; false leaves `field` as it was.
    bool confirmSignature(const QString &text, QString &field, const QString &auditLabel,
        bool (*store)(const QString &signature));
    void refuseStore();
    void audit(const QString &details);

    Ui::VerificationReportSet *ui;
    bool DeviceOption = false;
    Struct_ReportSet *ReportSet = nullptr;
    Struct_Context *Context = nullptr;
    QList<Tool::Struct_UesrManagement> Users;
    QStringList Modes;
};
