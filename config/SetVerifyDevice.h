#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include "Tool.h"

struct Struct_Context;

namespace Ui {
class SetVerifyDevice;
}

// Page 5: the register of the devices under validation. A row click picks the device whose
// serial number "保存" then updates; any other serial number typed in the form is added.
class SetVerifyDevice : public QWidget
{
    Q_OBJECT

public:
    // The longest name, model and serial number the form takes: the model prints in its cell of
    // the report's device list, the name and serial number share the next one, never below the
    // smallest print.
    static constexpr int NameLength = 60;
    static constexpr int ModelLength = 50;
    static constexpr int SerialNumberLength = 60;

    explicit SetVerifyDevice(QWidget *parent = nullptr);
    ~SetVerifyDevice() override;

    void SetData(Struct_Context *context);

    // The serial number "保存" updates; empty when it adds.
    QString CurrentSerialNumber() const { return m_SerialNumber; }

    // An expiry date counts as passed when it is now or earlier, or when it does not parse.
    static bool IsExpired(const QString &date, const QDateTime &now);

    // The message of the first check the form fails, in the order the page checks them; empty
    // when the form can be stored. `date` is the text of the masked date field.
    static QString CheckForm(const QString &name, const QString &model, const QString &serialNumber,
        const QString &manufacturer, const QString &date);

private slots:
    void pt_Save_clicked();
    void pt_Delete_clicked();
    void tw_doubleClicked(int row, int column);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void InitTable();
    void ShowDevices();
    Tool::Struct_VerifyDevice FormRecord() const;
    bool AddDevice(const QString &serialNumber);
    bool ModifyDevice();
    bool SerialNumberTaken(const QString &serialNumber, bool &taken) const;
    bool Allowed(bool Tool::Struct_UesrManagement::*right) const;
    QString Operator() const;

    Ui::SetVerifyDevice *ui;
    Struct_Context *m_context = nullptr;
    QString m_SerialNumber;
    QString m_Notice;
    QString m_Warning;
};
