#include "AcquisitionLoopDevices.h"

#include <QElapsedTimer>

#include <limits>

#include "DriverTiming.h"

AcquisitionLoopDevices::AcquisitionLoopDevices(const QList<Collection *> &drivers,
    const QList<Tool::Struct_AcquisitionDevice> &devices,
    const QList<QList<Collection::Channel>> &channels, const QString &rate)
    : m_drivers(drivers)
    , m_devices(devices)
    , m_channels(channels)
    , m_rate(rate)
{
    for (int i = 0; i < m_drivers.size(); ++i) {
        m_units.push_back(std::make_unique<UnitThread>());
        const double seconds
            = m_drivers.at(i) ? m_drivers.at(i)->GetScanTime(m_rate, m_channels.value(i)) : 0.0;
        m_expectedMs << (seconds > 0 ? qint64(seconds * 1000 + 0.5) : -1);
    }
    for (int i = 0; i < m_drivers.size(); ++i) {
        // Every open of the loop is a try of its own, nobody watching.
        if (m_drivers.at(i))
            m_drivers.at(i)->SetUnattendedTries(true);
        m_units[std::size_t(i)]->thread = std::thread(&AcquisitionLoopDevices::unitMain, this, i);
    }
}

AcquisitionLoopDevices::~AcquisitionLoopDevices()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_jobReady.notify_all();
    for (auto &unit : m_units) {
        if (unit->thread.joinable())
            unit->thread.join();
    }
    for (Collection *driver : qAsConst(m_drivers)) {
        if (driver)
            driver->SetUnattendedTries(false);
    }
}

int AcquisitionLoopDevices::deviceCount() const
{
    return m_drivers.size();
}

int AcquisitionLoopDevices::channelCount(int device) const
{
    return m_channels.value(device).size();
}

void AcquisitionLoopDevices::start(int device, const Job &job)
{
    if (device < 0 || device >= int(m_units.size()))
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        UnitThread &unit = *m_units[std::size_t(device)];
        unit.job = job;
        unit.hasJob = true;
        unit.done = false;
        unit.sentMs = -1;
    }
    m_jobReady.notify_all();
}

bool AcquisitionLoopDevices::finished(int device, Result &result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (device < 0 || device >= int(m_units.size()))
        return false;
    UnitThread &unit = *m_units[std::size_t(device)];
    if (!unit.done)
        return false;
    unit.done = false;
    result = unit.result;
    return true;
}

void AcquisitionLoopDevices::waitForJobs(qint64 deadline, const std::atomic<bool> &stop)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto anyDone = [this] {
        for (const auto &unit : m_units) {
            if (unit->done)
                return true;
        }
        return false;
    };
    while (!stop && !anyDone()) {
        // Slices: the stop flag is nobody's to notify, and the clock may be another's.
        qint64 left = 50;
        if (m_clock) {
            left = deadline - m_clock->steadyMs();
            if (left <= 0)
                return;
        }
        m_jobDone.wait_for(lock, std::chrono::milliseconds(qBound<qint64>(1, left, 50)));
        if (!m_clock)
            return;
    }
}

qint64 AcquisitionLoopDevices::expectedScanMs(int device) const
{
    return m_expectedMs.value(device, -1);
}

qint64 AcquisitionLoopDevices::requestSentMs(int device) const
{
    if (device < 0 || device >= int(m_units.size()))
        return -1;
    return m_units[std::size_t(device)]->sentMs;
}

qint64 AcquisitionLoopDevices::msSinceHeard(int device) const
{
    Collection *driver = m_drivers.value(device);
    const qint64 ms = driver ? driver->MsSinceHeard() : -1;
    return ms == std::numeric_limits<qint64>::max() ? -1 : ms;
}

void AcquisitionLoopDevices::setGiveUp(std::function<bool(int device)> check)
{
    std::lock_guard<std::mutex> lock(m_giveUpMutex);
    m_giveUp = std::move(check);
}

void AcquisitionLoopDevices::unitMain(int device)
{
    UnitThread &unit = *m_units[std::size_t(device)];
    // The driver's waits of this thread end when the run gives this unit up.
    DriverTiming::GiveUp scope([this, device] {
        std::lock_guard<std::mutex> lock(m_giveUpMutex);
        return m_giveUp && m_giveUp(device);
    });
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_jobReady.wait(lock, [&] { return m_quit || unit.hasJob; });
            if (m_quit)
                return;
            job = unit.job;
            unit.hasJob = false;
        }
        if (Collection *driver = m_drivers.value(device))
            driver->SetUnitTime(job.time);
        Result result;
        QElapsedTimer took;
        took.start();
        for (Step step : qAsConst(job.steps)) {
            const bool worked = runStep(device, step, result.values);
            // A link brought into step first sends its request late: the slot it is for is
            // decided by when it went out.
            if (worked && step == Step::Request && m_clock)
                unit.sentMs = m_clock->steadyMs();
            if (!worked && result.ok) {
                result.ok = false;
                result.failed = step;
                if (!job.allSteps)
                    break;
            }
        }
        if (m_clock)
            result.endedMs = m_clock->steadyMs();
        Collection *driver = m_drivers.value(device);
        result.heard = driver && driver->MsSinceHeard() <= took.elapsed();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            unit.result = result;
            unit.done = true;
        }
        m_jobDone.notify_all();
    }
}

bool AcquisitionLoopDevices::runStep(int device, Step step, QStringList &values)
{
    Collection *driver = m_drivers.value(device);
    if (!driver)
        return false;
    UnitThread &unit = *m_units[std::size_t(device)];
    // A link open only to hear the unit is closed without a word to it.
    const auto closeListening = [&] {
        unit.listening = false;
        driver->StopListening();
    };
    switch (step) {
    case Step::Request:
        return driver->RequestValues();
    case Step::Receive:
        values.clear();
        return driver->ReceiveValues(values);
    case Step::CloseIfOpen:
        if (unit.listening)
            closeListening();
        else if (driver->IsOpen())
            driver->Close();
        return true;
    case Step::Pause:
        DriverTiming::sleep("reopen-pause", 500);
        return true;
    case Step::Open: {
        const Tool::Struct_AcquisitionDevice &d = m_devices.at(device);
        if (driver->Open(d.SignalMode, d.IP_COM, d.Port_BaudRate))
            return true;
        // A unit that did not answer its handshake may be frozen, the commands of its tries
        // waiting in the line or the connection, and answer them all at once when it thaws. Its
        // link stays open to hear that (SetUnattendedTries), over a serial line and over TCP, so
        // that the run tries it again soon; closed, the answers would be lost with the
        // connection or wait in the line for the next open to drop, and the unit for its next
        // turn.
        unit.listening = driver->IsOpen();
        return false;
    }
    case Step::Configure:
        return driver->SetChannel(m_rate, m_channels.value(device));
    case Step::LoggingOn:
        driver->SetLogging(true);
        return true;
    case Step::LoggingOff:
        // A unit only listened to was not set up again: nothing is asked of it.
        if (!unit.listening)
            driver->SetLogging(false);
        return true;
    case Step::Close:
        if (unit.listening)
            closeListening();
        else
            driver->Close();
        return true;
    }
    return false;
}
