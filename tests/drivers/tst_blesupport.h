#pragma once

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include "ToolComm.h"

// Helpers of the Bluetooth LE tests: a working directory of their own (the link keeps "BLE.ini"
// there), a log capture that the layer's threads may write to, and a link on its own thread
// driven by queued calls, as a driver drives it.
namespace bletest {

// Makes a fresh temporary directory the working directory while it lives.
class WorkingDirectory
{
public:
    WorkingDirectory()
        : previous(QDir::currentPath())
    {
        QDir::setCurrent(dir.path());
    }
    ~WorkingDirectory() { QDir::setCurrent(previous); }

    bool iniExists() const { return QFile::exists(dir.filePath(QStringLiteral("BLE.ini"))); }

    QString ini(const QString &key) const
    {
        QSettings settings(dir.filePath(QStringLiteral("BLE.ini")), QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        return settings.value(key).toString();
    }

    void setIni(const QString &key, const QString &value) const
    {
        QSettings settings(dir.filePath(QStringLiteral("BLE.ini")), QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        settings.setValue(key, value);
    }

    QTemporaryDir dir;

private:
    QString previous;
};

// Collects the log lines of every thread while it lives.
class ThreadLogCapture
{
public:
    ThreadLogCapture()
    {
        QMutexLocker lock(&mutex());
        lines().clear();
        previous = qInstallMessageHandler(&ThreadLogCapture::handler);
    }
    ~ThreadLogCapture() { qInstallMessageHandler(previous); }

    QStringList messages() const
    {
        QMutexLocker lock(&mutex());
        return lines();
    }

    bool has(const QString &line) const { return messages().contains(line); }

private:
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        QMutexLocker lock(&mutex());
        lines().append(message);
    }

    QtMessageHandler previous = nullptr;
};

// A link on its own thread. Queued calls reach it in order, like a driver's queued signals.
class Link
{
public:
    explicit Link(bool emitMode = false)
        : comm(new ToolComm)
        , thread(new QThread)
    {
        comm->moveToThread(thread);
        comm->SetEmitMode(emitMode);
        QObject::connect(thread, &QThread::finished, comm, &QObject::deleteLater);
        thread->start();
    }

    ~Link()
    {
        thread->quit();
        thread->wait();
        delete thread;
    }

    void open(const QString &name)
    {
        QMetaObject::invokeMethod(comm, "Open_slots", Qt::QueuedConnection,
            Q_ARG(QString, QStringLiteral("蓝牙")), Q_ARG(QString, name), Q_ARG(int, 0));
    }

    void write(const QByteArray &bytes)
    {
        QMetaObject::invokeMethod(
            comm, "Write_slots", Qt::QueuedConnection, Q_ARG(QByteArray, bytes));
    }

    void close() { QMetaObject::invokeMethod(comm, "Close_slots", Qt::QueuedConnection); }

    // Returns once the link's thread has done everything asked of it so far.
    void settle()
    {
        QMetaObject::invokeMethod(
            comm, []() {}, Qt::BlockingQueuedConnection);
    }

    bool openNow(const QString &name)
    {
        open(name);
        settle();
        return comm->opened;
    }

    ToolComm *comm;
    QThread *thread;
};

} // namespace bletest
