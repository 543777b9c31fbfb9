#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "DevicePage.h"
#include "DeviceTest.h"
#include "Struct_Context.h"

class Criteria;

namespace Ui {
class SetCriteria;
}

// Page 4: the reference thermometer, an instrument of its own, input 001 of a tested acquisition
// unit, the connected source's reference input or manual entry; its probe and a connection test.
// Works on a copy of the context's record and puts it back, with its settings keys, when the main
// window deletes the page.
class SetCriteria : public QWidget
{
    Q_OBJECT

public:
    using DriverFactory = std::function<Criteria *(const QString &type)>;

    // What a type selection leaves.
    struct Selection
    {
        bool link = true; // port, baud rate and test button
        bool probe = false; // range, wiring and the seven coefficients
        bool connected = false; // shown without a test
        bool instrument = true; // the driver is replaced
        bool bluetooth = false; // the port is a Bluetooth LE name
        QStringList ranges;
        QStringList wires; // stored words
    };

    explicit SetCriteria(QWidget *parent = nullptr);
    // Applies the form to the context and writes the settings keys.
    ~SetCriteria() override;

    void SetData(Struct_Context *context);
    bool IsTestFinished() const;

    // Seams, set before SetData: whether Bluetooth LE is built in, how its names are listed.
    std::function<bool()> BleSupported;
    std::function<QStringList()> BleNames;
    // Replaces newCriteria (tests) and runs the type selection again with it.
    void SetDriverFactory(const DriverFactory &factory);
    Criteria *Driver() const { return m_driver; }
    bool IsConnectedShown() const { return m_connected; }
    QStringList TypeKeys() const { return m_keys; }

    static QStringList TypeList(const Struct_Context &context, bool bleSupported);
    static bool ConnectedOnOpen(
        const Struct_CriteriaSet &record, const QStringList &offered, const Struct_FieldSet &field);
    static Selection SelectionFor(const QString &type, const Struct_FieldSet &field);
    // The twelve "Criteria_" keys in their order.
    static QList<DevicePage::Setting> Settings(const Struct_CriteriaSet &record);
    // Open, serial number, close.
    static DeviceTestResult RunTest(Criteria *driver, const QString &port, int baud);

public slots:
    void cb_Type_clicked(const QString &text);
    void pt_Refresh_clicked();
    void pt_Test_clicked();
    void MessageBox_slots(const DeviceTestResult &result);

protected:
    void changeEvent(QEvent *event) override;

private:
    void FillPorts(const QString &type);
    QList<QWidget *> ProbeInputs() const;
    void ShowState(bool connected);

    Ui::SetCriteria *ui;
    Struct_Context *Context = nullptr;
    Struct_CriteriaSet m_record;
    QStringList m_keys;
    QString Prompt;
    QString Warning;
    DriverFactory m_factory;
    Criteria *m_driver = nullptr;
    DeviceTest m_test;
    bool m_connected = false;
};
