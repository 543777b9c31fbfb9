#pragma once

#include <QDialog>

struct Struct_Context;

namespace Ui {
class CalibrationChPrior;
}

// Last wizard step before a prior run: every channel of the device's configuration, the
// temperature channels numbered into batches and selected.
class CalibrationChPrior : public QDialog
{
    Q_OBJECT

public:
    explicit CalibrationChPrior(QWidget *parent = nullptr);
    ~CalibrationChPrior() override;

    void SetData(Struct_Context *context);

private slots:
    void pt_OK_clicked();
    void pt_Quit_clicked();

private:
    Ui::CalibrationChPrior *ui;
    Struct_Context *m_context = nullptr;
};
