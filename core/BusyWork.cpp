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

// With `boxed`, behind the busy box; else with no user input let through until the work ends.
bool runOnWorker(
    QWidget *parent, const QString &text, const std::function<bool()> &work, bool boxed = true)
{
    // Owned here, not deleted on close: whatever happens in the loop below, it is gone only when
    // the work has ended. A parent deleted meanwhile takes it along, hence the guard.
    QPointer<QWaiting> waiting;
    if (boxed) {
        waiting = new QWaiting(parent);
        waiting->SetText(text);
        waiting->show();
    }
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
    loop.exec(boxed ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    worker.join();
    delete waiting.data();
    return result;
}

} // namespace

namespace {

std::function<bool()> withConnection(
    const ToolConnection::Settings &settings, const std::function<bool()> &work)
{
    return [&settings, &work]() {
        ToolConnection connection(settings);
        return connection.isOpen() && work();
    };
}

} // namespace

bool run(QWidget *parent, const QString &text, const std::function<bool()> &work)
{
    const ToolConnection::Settings settings = ToolConnection::defaultSettings();
    return runOnWorker(parent, text, withConnection(settings, work));
}

bool runUnseen(const std::function<bool()> &work)
{
    const ToolConnection::Settings settings = ToolConnection::defaultSettings();
    return runOnWorker(nullptr, QString(), withConnection(settings, work), false);
}

bool runWithoutDatabase(QWidget *parent, const QString &text, const std::function<bool()> &work)
{
    return runOnWorker(parent, text, work);
}

} // namespace BusyWork
