#include "LinkThread.h"

#include <QObject>
#include <QThread>

#include "ToolComm.h"

namespace LinkThread {

void start(QObject *driver, ToolComm *&comm, QThread *&thread)
{
    comm = new ToolComm();
    thread = new QThread();
    comm->moveToThread(thread);
    QObject::connect(driver, SIGNAL(Open_signals(QString, QString, int)), comm,
        SLOT(Open_slots(QString, QString, int)));
    QObject::connect(
        driver, SIGNAL(Write_signals(QByteArray)), comm, SLOT(Write_slots(QByteArray)));
    QObject::connect(driver, SIGNAL(Close_signals()), comm, SLOT(Close_slots()));
    QObject::connect(thread, &QThread::finished, comm, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}

void stop(QThread *&thread)
{
    if (!thread)
        return;
    thread->quit();
    thread->wait();
    delete thread;
    thread = nullptr;
}

} // namespace LinkThread
