#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <thread>

// What a connection test reports: the title and text to show, whether it passed (never judged
// from the translated text) and the serial number the instrument gave.
struct DeviceTestResult
{
    bool passed = false;
    QString title;
    QString text;
    QString serial;
};
Q_DECLARE_METATYPE(DeviceTestResult)

// The connection-test frame of the device pages: runs one test body at a time on a worker
// thread, keeps the page's controls that could replace the driver locked while it runs, and
// brings the result back to the GUI thread. The worker touches no widget and no database.
class DeviceTest : public QObject
{
    Q_OBJECT

public:
    explicit DeviceTest(QObject *parent = nullptr);
    // Waits for a running test: it uses the page's driver.
    ~DeviceTest() override;

    // Controls disabled while a test runs; each gets back the enabled state it had.
    void setControls(const QList<QWidget *> &controls);

    // Starts `body` on the worker; false when a test runs already.
    bool start(std::function<DeviceTestResult()> body);
    bool isRunning() const { return m_running; }
    // Blocks until the worker has ended (its result is then dropped); for destructors.
    void wait();

signals:
    // On the GUI thread, once per test, after the controls were unlocked.
    void MessageBox_signals(const DeviceTestResult &result);

private:
    void finish(const DeviceTestResult &result);

    QList<QPointer<QWidget>> m_controls;
    QList<bool> m_enabled;
    std::thread m_worker;
    bool m_running = false;
};
