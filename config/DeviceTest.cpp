/*
 * Runs one connection test at a time on a std::thread. The test's controls are disabled while it
 * runs, and the result is posted back to this object's thread. finish() joins the ended worker,
 * restores each control's earlier enabled state and emits the result. The destructor and wait()
 * join a worker still running.
 */
#include "DeviceTest.h"

#include <QMetaObject>

DeviceTest::DeviceTest(QObject *parent)
    : QObject(parent)
{
    // Registers DeviceTestResult so the result can travel through queued signal connections.
    qRegisterMetaType<DeviceTestResult>();
}

DeviceTest::~DeviceTest()
{
    if (m_worker.joinable())
        m_worker.join();
}

void DeviceTest::wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void DeviceTest::setControls(const QList<QWidget *> &controls)
{
    m_controls.clear();
    for (QWidget *w : controls)
        m_controls.append(w);
}

bool DeviceTest::start(std::function<DeviceTestResult()> body)
{
    if (m_running)
        return false;
    // The previous worker posted its result and ended; release its thread object.
    if (m_worker.joinable())
        m_worker.join();
    m_running = true;
    // Recorded in the same order as m_controls; a control already gone records false.
    m_enabled.clear();
    for (const QPointer<QWidget> &w : m_controls) {
        m_enabled.append(w && w->isEnabled());
        if (w)
            w->setEnabled(false);
    }
    // The body runs off the GUI thread; only finish(), queued back, touches the controls.
    m_worker = std::thread([this, body]() {
        const DeviceTestResult result = body();
        // Queued to this object's thread; dropped if the object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, result]() { finish(result); }, Qt::QueuedConnection);
    });
    return true;
}

void DeviceTest::finish(const DeviceTestResult &result)
{
    // The worker posted this call as its last step, so the join returns at once.
    if (m_worker.joinable())
        m_worker.join();
    m_running = false;
    for (int i = 0; i < m_controls.size(); ++i) {
        if (m_controls.at(i))
            m_controls.at(i)->setEnabled(m_enabled.value(i));
    }
    emit MessageBox_signals(result);
}
