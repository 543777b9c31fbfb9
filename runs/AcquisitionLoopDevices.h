#pragma once

#include <QList>
#include <QString>

#include "AcquisitionLoop.h"
#include "Collection.h"
#include "Tool.h"

// The run's acquisition drivers as the acquisition loop sees them. The drivers stay owned by the
// window; only the worker uses them while it runs.
class AcquisitionLoopDevices : public AcquisitionLoop::ScanPort
{
public:
    AcquisitionLoopDevices(const QList<Collection *> &drivers,
        const QList<Tool::Struct_AcquisitionDevice> &devices,
        const QList<QList<Collection::Channel>> &channels, const QString &rate);

    int deviceCount() const override;
    int channelCount(int device) const override;
    bool request(int device) override;
    bool receive(int device, QStringList &values) override;
    bool isOpen(int device) override;
    bool open(int device) override;
    void close(int device) override;
    bool configure(int device) override;
    void setLogging(int device, bool on) override;
    void setGiveUp(std::function<bool()> check) override;

private:
    QList<Collection *> m_drivers;
    QList<Tool::Struct_AcquisitionDevice> m_devices;
    QList<QList<Collection::Channel>> m_channels;
    QString m_rate;
    std::function<bool()> m_giveUp;
};
