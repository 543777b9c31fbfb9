#include "ParametersImportWorker.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QThread>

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
    QSqlDatabase database
        = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    m_driver = database.isValid() ? database.driver() : nullptr;
    QThread *home = QThread::currentThread();
    QSqlDriver *driver = m_driver;
    m_thread.reset(QThread::create([this, run, recordings, driver, home] {
        Result result;
        result.outcome = run->save(recordings, &result.failedStep, &result.unreadable);
        // Handed back from the thread that holds it, before anyone learns of the result.
        if (driver)
            driver->moveToThread(home);
        m_result = result;
    }));
    connect(m_thread.get(), &QThread::finished, this, &ParametersImportWorker::onThreadFinished,
        Qt::QueuedConnection);
    if (m_driver)
        m_driver->moveToThread(m_thread.get());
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
    m_driver = nullptr;
    emit finished(m_result);
}
