#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "DevicePage.h"
#include "DeviceTest.h"
#include "Struct_Context.h"

class Field;
class QLineEdit;

namespace Ui {
class SetField;
}

// Page 3: the temperature source, its serial link, set point and stability criterion, with a
// connection test. Works on a copy of the context's record and puts it back, with its settings
// keys, when the main window deletes the page.
class SetField : public QWidget
{
    Q_OBJECT

public:
    using DriverFactory = std::function<Field *(const QString &model)>;

    struct TestParameters
    {
        QString port;
        int baud = 0;
        QString unit;
        bool setPointOn = false;
        double setPoint = 0;
    };

    // What a model selection leaves: the manual choice needs no link and counts as connected;
    // the maker's baths and dry wells judge stability themselves.
    struct Selection
    {
        bool connected = false;
        bool inputs = true;
        bool stability = true;
    };

    explicit SetField(QWidget *parent = nullptr);
    // Applies the form to the context and writes the settings keys.
    ~SetField() override;

    void SetData(Struct_Context *context);
    bool IsTestFinished() const;

    // Replaces newField (tests) and runs the model selection again with it.
    void SetDriverFactory(const DriverFactory &factory);
    Field *Driver() const { return m_driver; }
    bool IsConnectedShown() const { return m_connected; }

    static Selection SelectionFor(const QString &model);
    // The eight "Field_" keys in their order.
    static QList<DevicePage::Setting> Settings(const Struct_FieldSet &record);
    // The stability band as shown: one decimal unless the stored value has more (up to three).
    static QString AccuracyText(double value);
    // Open; unit, serial number and (when ticked) the set point; close always.
    static DeviceTestResult RunTest(Field *driver, const TestParameters &parameters);

public slots:
    void cb_Mode_clicked(const QString &text);
    void pt_Test_clicked();
    void MessageBox_slots(const DeviceTestResult &result);

protected:
    void changeEvent(QEvent *event) override;

private:
    QList<QWidget *> Inputs() const;
    // A number field as its label names it, for the box that refuses what was typed there.
    QString FieldName(const QLineEdit *edit) const;
    void ShowState(bool connected);

    Ui::SetField *ui;
    Struct_Context *Context = nullptr;
    Struct_FieldSet m_record;
    QString Prompt;
    QString Warning;
    DriverFactory m_factory;
    Field *m_driver = nullptr;
    DeviceTest m_test;
    bool m_connected = false;
};
