#include "AcquisitionLoopDevices.h"

#include "DriverTiming.h"

AcquisitionLoopDevices::AcquisitionLoopDevices(const QList<Collection *> &drivers,
    const QList<Tool::Struct_AcquisitionDevice> &devices,
    const QList<QList<Collection::Channel>> &channels, const QString &rate)
    : m_drivers(drivers)
    , m_devices(devices)
    , m_channels(channels)
    , m_rate(rate)
{
}

int AcquisitionLoopDevices::deviceCount() const
{
    return m_drivers.size();
}

int AcquisitionLoopDevices::channelCount(int device) const
{
    return m_channels.value(device).size();
}

bool AcquisitionLoopDevices::request(int device)
{
    Collection *driver = m_drivers.value(device);
    DriverTiming::GiveUp scope(m_giveUp);
    return driver && driver->RequestValues();
}

bool AcquisitionLoopDevices::receive(int device, QStringList &values)
{
    Collection *driver = m_drivers.value(device);
    DriverTiming::GiveUp scope(m_giveUp);
    return driver && driver->ReceiveValues(values);
}

bool AcquisitionLoopDevices::isOpen(int device)
{
    Collection *driver = m_drivers.value(device);
    return driver && driver->IsOpen();
}

bool AcquisitionLoopDevices::open(int device)
{
    Collection *driver = m_drivers.value(device);
    if (!driver)
        return false;
    const Tool::Struct_AcquisitionDevice &d = m_devices.at(device);
    DriverTiming::GiveUp scope(m_giveUp);
    return driver->Open(d.SignalMode, d.IP_COM, d.Port_BaudRate);
}

void AcquisitionLoopDevices::close(int device)
{
    DriverTiming::GiveUp scope(m_giveUp);
    if (Collection *driver = m_drivers.value(device))
        driver->Close();
}

bool AcquisitionLoopDevices::configure(int device)
{
    Collection *driver = m_drivers.value(device);
    DriverTiming::GiveUp scope(m_giveUp);
    return driver && driver->SetChannel(m_rate, m_channels.value(device));
}

void AcquisitionLoopDevices::setLogging(int device, bool on)
{
    DriverTiming::GiveUp scope(m_giveUp);
    if (Collection *driver = m_drivers.value(device))
        driver->SetLogging(on);
}

void AcquisitionLoopDevices::setGiveUp(std::function<bool()> check)
{
    m_giveUp = std::move(check);
}
