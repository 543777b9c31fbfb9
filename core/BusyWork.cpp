#include "BusyWork.h"

#include <QEventLoop>
#include <QMetaObject>

#include <system_error>
#include <thread>

#include "QWaiting.h"
#include "ToolConnection.h"

bool BusyWork::run(QWidget *parent, const QString &text, const std::function<bool()> &work)
{
    const ToolConnection::Settings settings = ToolConnection::defaultSettings();
    QWaiting *waiting = new QWaiting(parent);
    waiting->setAttribute(Qt::WA_DeleteOnClose);
    waiting->SetText(text);
    waiting->show();
    QEventLoop loop;
    bool result = false;
    std::thread worker;
    try {
        worker = std::thread([&settings, &work, &result, &loop]() {
            {
                ToolConnection connection(settings);
                result = connection.isOpen() && work();
            }
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
    } catch (const std::system_error &) {
        waiting->close();
        return false;
    }
    // Input goes nowhere but the modal busy box meanwhile; timers and painting go on.
    loop.exec();
    worker.join();
    waiting->close();
    return result;
}
