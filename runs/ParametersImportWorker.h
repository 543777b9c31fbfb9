#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <memory>

#include "ParametersImportRun.h"

class QSqlDriver;
class QThread;

// The save of an import run (ParametersImportRun::save) on a joinable thread of its own, so the
// window keeps painting while hundreds of thousands of rows are read and stored.
//
// The database connection belongs to one thread at a time: it goes to the worker for the save
// and comes back before the result is reported, so while the save runs the GUI thread must not
// use the database (its calls fail and the save's transaction stays whole).
class ParametersImportWorker : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        ParametersImportRun::Outcome outcome = ParametersImportRun::Outcome::DataFailed;
        QDateTime failedStep;
        int unreadable = 0;
    };

    explicit ParametersImportWorker(QObject *parent = nullptr);
    // Waits for a save still running.
    ~ParametersImportWorker() override;

    // Starts the save; false when one is running already. `run` must outlive the save.
    bool start(ParametersImportRun *run, const QStringList &recordings);
    bool running() const;
    // Waits until the save has ended (its result is still reported through finished()).
    void join();

signals:
    // On the starting thread, once the connection is back there.
    void finished(const ParametersImportWorker::Result &result);

private:
    void onThreadFinished();

    std::unique_ptr<QThread> m_thread;
    QSqlDriver *m_driver = nullptr;
    Result m_result;
};
