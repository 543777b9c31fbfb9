#include "LinkThread.h"

#include <QCoreApplication>
#include <QDebug>
#include <QObject>
#include <QThread>

#include "ToolComm.h"

namespace LinkThread {

void start(QObject *driver, ToolComm *&comm, QThread *&thread)
{
    comm = new ToolComm();
    thread = new QThread();
    comm->moveToThread(thread);
    // Direct, in the driver's thread and before the queued calls are posted: the link knows what
    // is queued for it and which close the driver waits for (see ToolComm::CloseLimitMs).
    QObject::connect(driver, SIGNAL(Write_signals(QByteArray)), comm,
        SLOT(WriteQueued_slots(QByteArray)), Qt::DirectConnection);
    QObject::connect(
        driver, SIGNAL(Close_signals()), comm, SLOT(CloseAsked_slots()), Qt::DirectConnection);
    QObject::connect(driver, SIGNAL(Open_signals(QString, QString, int)), comm,
        SLOT(Open_slots(QString, QString, int)));
    QObject::connect(
        driver, SIGNAL(Write_signals(QByteArray)), comm, SLOT(Write_slots(QByteArray)));
    QObject::connect(driver, SIGNAL(Close_signals()), comm, SLOT(Close_slots()));
    QObject::connect(thread, &QThread::finished, comm, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}

void stop(QThread *&thread, int limitMs)
{
    if (!thread)
        return;
    thread->quit();
    if (!thread->wait(static_cast<unsigned long>(qMax(1, limitMs)))) {
        // The link is stuck in a transfer (a drain, a connect): leave the thread to end on its
        // own rather than block the caller for good; it deletes itself and the link when done.
        qDebug().noquote() << QStringLiteral("通讯线程未在%1毫秒内结束，不再等待").arg(limitMs);
        if (QCoreApplication::instance()) {
            thread->moveToThread(QCoreApplication::instance()->thread());
            QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        }
        thread = nullptr;
        return;
    }
    delete thread;
    thread = nullptr;
}

} // namespace LinkThread
