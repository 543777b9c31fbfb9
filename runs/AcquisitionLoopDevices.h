#pragma once

#include <QList>
#include <QString>

#include <atomic>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "AcquisitionLoop.h"
#include "Collection.h"
#include "Tool.h"

// The run's acquisition drivers as the acquisition loop sees them: each unit runs its jobs on a
// thread of its own, so a unit that waits for a reply keeps no other unit waiting. The drivers stay
// owned by the window; only these threads use them while the loop runs.
class AcquisitionLoopDevices : public AcquisitionLoop::ScanPort
{
public:
    AcquisitionLoopDevices(const QList<Collection *> &drivers,
        const QList<Tool::Struct_AcquisitionDevice> &devices,
        const QList<QList<Collection::Channel>> &channels, const QString &rate);
    ~AcquisitionLoopDevices() override;

    // The clock the loop's deadlines are read on (waitForJobs).
    void setClock(AcquisitionLoop::Clock *clock) { m_clock = clock; }

    int deviceCount() const override;
    int channelCount(int device) const override;
    void start(int device, const Job &job) override;
    bool finished(int device, Result &result) override;
    void waitForJobs(qint64 deadline, const std::atomic<bool> &stop) override;
    void setGiveUp(std::function<bool(int device)> check) override;
    // From the driver's scan time for the run's rate and channels, when it gives one.
    qint64 expectedScanMs(int device) const override;
    qint64 msSinceHeard(int device) const override;
    qint64 requestSentMs(int device) const override;

private:
    struct UnitThread
    {
        std::thread thread;
        bool hasJob = false;
        bool done = false;
        Job job;
        Result result;
        // The link is open only to hear the unit (its handshake failed): the unit's thread only.
        bool listening = false;
        // When the running job's request went out, on the loop's clock (-1: not yet).
        std::atomic<qint64> sentMs { -1 };
    };
    void unitMain(int device);
    bool runStep(int device, Step step, QStringList &values);

    QList<Collection *> m_drivers;
    QList<Tool::Struct_AcquisitionDevice> m_devices;
    QList<QList<Collection::Channel>> m_channels;
    QString m_rate;
    QList<qint64> m_expectedMs;
    AcquisitionLoop::Clock *m_clock = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_jobReady; // a job for a unit, or the end
    std::condition_variable m_jobDone;
    bool m_quit = false;
    std::vector<std::unique_ptr<UnitThread>> m_units;
    std::mutex m_giveUpMutex;
    std::function<bool(int)> m_giveUp;
};
