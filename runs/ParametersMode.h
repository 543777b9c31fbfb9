#pragma once

#include <QDialog>
#include <QList>

#include "Tool.h"

struct Struct_Context;
class QComboBox;
class TypedTime;

namespace Ui {
class ParametersMode;
}

// First dialog of the verification-run wizard: run mode, devices with their calibration
// sources, projects and the planned times. Writes the run part of the context record only when
// "下一步" passes its checks.
class ParametersMode : public QDialog
{
    Q_OBJECT

public:
    explicit ParametersMode(QWidget *parent = nullptr);
    ~ParametersMode() override;

    void SetData(Struct_Context *context);

    int CheckDevice(int deviceCount);
    void GetData(int deviceCount, int projectCount);

    const QList<Tool::Struct_AcquisitionDevice> &devices() const { return DeviceList; }

    // However it closes, the page keeps what it holds in the context's draft for the next pass.
    void done(int result) override;

public slots:
    void pt_Set1_clicked();
    void pt_Set2_clicked();
    void pt_Set3_clicked();
    void pt_OK_clicked();
    void cb_Mode_clicked(const QString &mode);
    void cb_Device_clicked(const QString &count);
    void cb_Project_clicked(const QString &count);
    void cb_Device1_clicked(int index);
    void cb_Device2_clicked(int index);
    void cb_Device3_clicked(int index);
    void cb_Device4_clicked(int index);

private:
    void fillDeviceCombos();
    void fillSources(int device, int index);
    void editProject(int block);
    bool sourceIsNone(int device) const;
    void warn(const QString &text);
    void refuseTime(const QString &typed);
    void keepDraft();
    void restoreDraft();
    QList<QComboBox *> deviceCombos() const;
    QList<QComboBox *> sourceCombos() const;
    // What the run does with the choice that passed: devices without calibration source, devices
    // scanned at the first device's settings. Empty when nothing needs saying.
    QString runNotice(int deviceCount) const;

    Ui::ParametersMode *ui;
    Struct_Context *m_context = nullptr;
    QList<Tool::Struct_AcquisitionDevice> DeviceList;
    QString m_titleWarning;
    TypedTime *m_typing = nullptr;
};
