#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <memory>

#include "ParametersImportRun.h"

class QThread;

// The save of an import run (ParametersImportRun::save) on a joinable thread of its own, so the
// window keeps painting while hundreds of thousands of rows are read and stored.
// The save has a database connection of its own for as long as it runs.
class ParametersImportWorker : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        ParametersImportRun::Outcome outcome = ParametersImportRun::Outcome::DataFailed;
        QDateTime failedStep;
        // Readings stored that were no number or an overload.
        int flagged = 0;
        ParametersImportRun::MismatchPlace mismatch;
        ParametersImportRun::FileFault fault;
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
    // On the starting thread, once the save has ended.
    void finished(const ParametersImportWorker::Result &result);

private:
    void onThreadFinished();

    std::unique_ptr<QThread> m_thread;
    Result m_result;
};
