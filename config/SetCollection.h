#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "Collection.h"
#include "DeviceTest.h"
#include "Tool.h"

struct Struct_Context;

namespace Ui {
class SetCollection;
}

// Page 2: registers the acquisition devices, tests the link of the device in the form on a
// worker and keeps the context's list of devices saved while a passed test was shown.
class SetCollection : public QWidget
{
    Q_OBJECT

public:
    using DriverFactory = std::function<Collection *(const QString &model)>;

    // What a connection test needs, taken from the form when it starts.
    struct TestParameters
    {
        QString signalMode;
        QString address;
        QString port;
        QString rate;
        Tool::Struct_ChannelConfig config;
    };

    explicit SetCollection(QWidget *parent = nullptr);
    // Waits for a running test before the driver goes.
    ~SetCollection() override;

    void SetData(Struct_Context *context);

    // False while the connection test runs.
    bool IsTestFinished() const;

    // Replaces newCollection (tests) and runs the model change again with it.
    void SetDriverFactory(const DriverFactory &factory);
    Collection *Driver() const { return m_driver; }

    // The channel list of the configuration: empty and false for Number 0, empty and true below.
    static bool GetChannel(
        const Tool::Struct_ChannelConfig &config, QList<Collection::Channel> &channels);
    // The test body: open, serial number, clock, channels (unless there are none), close always.
    static DeviceTestResult RunTest(Collection *driver, const TestParameters &parameters);

    // The values a unit is opened and read with: a save compares them with those of the passing
    // test (or of a clicked connected row). The interval and the channel configuration are not
    // among them: a run takes them as stored and pushes the configuration itself.
    struct LinkValues
    {
        QString model;
        QString signalMode;
        QString address;
        QString port;
        QString rate;
        bool operator==(const LinkValues &o) const
        {
            return model == o.model && signalMode == o.signalMode && address == o.address
                && port == o.port && rate == o.rate;
        }
        bool operator!=(const LinkValues &o) const { return !(*this == o); }
    };
    static LinkValues linkOf(const Tool::Struct_AcquisitionDevice &device);
    // Whether two sets of values reach the same place: link kind, address and port (or baud
    // rate). The model and the rate are how a unit is spoken to there, not where it is.
    static bool sameLink(const LinkValues &a, const LinkValues &b);
    // The link as the trail names it: model, link kind, address and port or baud rate, rate.
    static QString linkText(const LinkValues &values);

    // What a test's outcome does to the tested list. A unit is offered only as itself: a failed
    // test on a link (sameLink) takes out every unit stored on it, whatever model or rate it was
    // run with; a passed one takes out the units stored on it under another serial than the one
    // it read, and offers again the registered unit of that serial stored with exactly the
    // values tested (a pass of its stored values, as a save of them would be). `registered` are
    // the stored units. Returns the serials taken out (`removed`) and offered again (`added`).
    static void followTest(QList<Tool::Struct_AcquisitionDevice> &tested,
        const QList<Tool::Struct_AcquisitionDevice> &registered, const LinkValues &link,
        bool passed, const QString &serial, QStringList &removed, QStringList &added);

    bool IsConnectedShown() const { return m_connected; }
    QList<Tool::Struct_AcquisitionDevice> DeviceList;
    TestParameters Test;

public slots:
    void cb_Mode_clicked(const QString &model);
    void cb_Communication_clicked(const QString &text);
    void tw_Acquisition_doubleClicked(int row, int column);
    void pt_Save_clicked();
    void pt_Delete_clicked();
    void pt_Test_clicked();
    void MessageBox_slots(const DeviceTestResult &result);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void UpdateTable();
    void ShowConfigList(const QString &model);
    bool AddDevice();
    bool ModifyDevice(int index);
    void ShowState(bool connected);
    void ShowSavedRow(const QString &serial);
    void FitList();
    LinkValues FormValues() const;
    QString SelectedConfig() const;
    void UpdateContextList(const Tool::Struct_AcquisitionDevice &device);
    // The tested list after `device` was stored: the passed test's unit goes in; an entry of the
    // same unit keeps its place while its link stays as tested and leaves it once its link was
    // changed without a passed test.
    void FollowStoredDevice(const Tool::Struct_AcquisitionDevice &device, bool tested);
    void audit(const QString &text);

    Ui::SetCollection *ui;
    Struct_Context *Context = nullptr;
    QStringList StateTexts;
    QStringList BaudRates;
    QString Prompt;
    QString Warning;
    QString Success;
    DriverFactory m_factory;
    Collection *m_driver = nullptr;
    DeviceTest m_test;

    bool m_connected = false;
    // Set while the indicator shows connected: what it was shown for.
    LinkValues m_connectedValues;
    // The values of the test that runs now.
    LinkValues m_testValues;
    // The serial number the last passed connection test read from the device.
    QString m_testedSerial;
    // Set while the indicator shows connected: the serial it was shown for (the one the passed
    // test read, or the clicked connected row's). A save under another serial is untested.
    QString m_connectedSerial;
    // The serial of the registered row the form shows (a row clicked or saved), empty for a new
    // device; a save under another row's serial asks first.
    QString m_shownSerial;
    // Why a save's unit is not offered to runs although it was (in the tested list, or with a
    // passed test shown): its link or rate was saved untested, or its serial is not the one the
    // lamp stands for.
    enum class Untested { No, Link, Serial };
    Untested m_savedUntested = Untested::No;
    // Set while the model shown is one the user chose, not a row's or the page's first: a save
    // refused for a serial registered under another model then names the model change, else
    // the serial typed.
    bool m_modelChosen = false;
    // Set while a row fills the form: its model and link are not a change by the user.
    bool m_filling = false;
    // A new model or link is another device: its serial and tested state go.
    void forgetDevice();
};
