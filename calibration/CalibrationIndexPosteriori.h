#pragma once

#include <QDialog>

struct Struct_Context;

namespace Ui {
class CalibrationIndexPosteriori;
}

// Second dialog of the posteriori wizard: the prior project whose corrections are checked again
// and one deviation limit per set point.
class CalibrationIndexPosteriori : public QDialog
{
    Q_OBJECT

public:
    explicit CalibrationIndexPosteriori(QWidget *parent = nullptr);
    ~CalibrationIndexPosteriori() override;

    void SetData(Struct_Context *context);

private slots:
    void pt_Start_clicked();

private:
    void SetCalibrationTemp();

    Ui::CalibrationIndexPosteriori *ui;
    Struct_Context *m_context = nullptr;
};
