#pragma once

#include <QDialog>
#include <QList>

#include "Tool.h"

struct Struct_Context;
class QComboBox;
class QLineEdit;
class QPushButton;

// One project of a verification run: name, remark, device under validation, sterilisation type
// with T0 and z, calculation mode with its threshold, and layout. "确定" writes the project block
// of the context record after its checks; nothing else does.
class ParametersSet : public QDialog
{
    Q_OBJECT

public:
    // The longest name and remark a project takes: both print on the report's cover, never below
    // the smallest print.
    static constexpr int NameLength = 30;
    static constexpr int RemarkLength = 80;

    explicit ParametersSet(QWidget *parent = nullptr);
    ~ParametersSet() override;

    void SetData(Struct_Context *context, int index);
    void LoadData();

public slots:
    void pt_OK_clicked();
    void cb_Type_clicked(const QString &type);
    void cb_Mode_clicked(const QString &mode);

private:
    void warn(const QString &text);

    Struct_Context *m_context = nullptr;
    int m_index = 0;
    QList<Tool::Struct_VerifyDevice> VerifyDevices;
    QString m_titleWarning;

    QLineEdit *lineEdit_Name;
    QLineEdit *lineEdit_Remarks;
    QComboBox *comboBox_Device;
    QComboBox *comboBox_Type;
    QLineEdit *lineEdit_Type_T0;
    QLineEdit *lineEdit_Type_Z;
    QComboBox *comboBox_Mode;
    QLineEdit *lineEdit_Mode;
    QComboBox *comboBox_Layout;
    QPushButton *pushButton_Set;
};
