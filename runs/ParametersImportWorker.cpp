#include "ParametersImportWorker.h"

#include <QThread>

#include "ToolConnection.h"

ParametersImportWorker::ParametersImportWorker(QObject *parent)
    : QObject(parent)
{
}

ParametersImportWorker::~ParametersImportWorker()
{
    join();
}

bool ParametersImportWorker::running() const
{
    return m_thread != nullptr;
}

bool ParametersImportWorker::start(ParametersImportRun *run, const QStringList &recordings)
{
    if (m_thread)
        return false;
    // The save runs on a connection of its own, so the window's connection stays usable (the
    // main window's timers) while SQLite keeps the two writers apart.
    const ToolConnection::Settings settings = ToolConnection::defaultSettings();
    m_thread.reset(QThread::create([this, run, recordings, settings] {
        Result result;
        ToolConnection connection(settings);
        if (connection.isOpen())
            result.outcome = run->save(
                recordings, &result.failedStep, &result.flagged, &result.mismatch, &result.fault);
        m_result = result;
    }));
    connect(m_thread.get(), &QThread::finished, this, &ParametersImportWorker::onThreadFinished,
        Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void ParametersImportWorker::join()
{
    if (m_thread)
        m_thread->wait();
}

void ParametersImportWorker::onThreadFinished()
{
    if (!m_thread)
        return;
    m_thread->wait();
    m_thread.reset();
    emit finished(m_result);
}
