#include "BusyWork.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>

#include <system_error>
#include <thread>

#include "QWaiting.h"
#include "ToolConnection.h"

namespace BusyWork {

namespace {

bool runOnWorker(QWidget *parent, const QString &text, const std::function<bool()> &work)
{
    // Owned here, not deleted on close: whatever happens in the loop below, it is gone only when
    // the work has ended. A parent deleted meanwhile takes it along, hence the guard.
    QPointer<QWaiting> waiting = new QWaiting(parent);
    waiting->SetText(text);
    waiting->show();
    QEventLoop loop;
    bool result = false;
    std::thread worker;
    try {
        worker = std::thread([&work, &result, &loop]() {
            result = work();
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
    } catch (const std::system_error &) {
        delete waiting.data();
        return false;
    }
    // Input goes nowhere but the modal busy box meanwhile; timers and painting go on.
    loop.exec();
    worker.join();
    delete waiting.data();
    return result;
}

} // namespace

bool run(QWidget *parent, const QString &text, const std::function<bool()> &work)
{
    const ToolConnection::Settings settings = ToolConnection::defaultSettings();
    return runOnWorker(parent, text, [&settings, &work]() {
        ToolConnection connection(settings);
        return connection.isOpen() && work();
    });
}

bool runWithoutDatabase(QWidget *parent, const QString &text, const std::function<bool()> &work)
{
    return runOnWorker(parent, text, work);
}

} // namespace BusyWork
