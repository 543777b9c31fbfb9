#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
struct Struct_Context;

namespace Ui {
class CalibrationChPosteriori;
}

// Last wizard step before a posteriori run: the channels of the source prior project with its
// verdicts; only channels that passed can be ticked for the check.
class CalibrationChPosteriori : public QDialog
{
    Q_OBJECT

public:
    explicit CalibrationChPosteriori(QWidget *parent = nullptr);
    ~CalibrationChPosteriori() override;

    void SetData(Struct_Context *context);

private slots:
    void pt_OK_clicked();
    void pt_All_clicked();
    void pt_Quit_clicked();

private:
    QCheckBox *rowBox(int row) const;

    QStringList ChannelState;
    Ui::CalibrationChPosteriori *ui;
    Struct_Context *m_context = nullptr;
};
