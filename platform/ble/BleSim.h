#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "BleLayer.h"

// Script of the simulated Bluetooth LE backend (mervo_ble_sim), for tests. The simulated radio
// and devices live on the layer's thread like a real platform's; every function here is
// thread-safe and returns once the layer has taken the change.
//
//     BleSim::reset();                                     // adapter present, radio on, no device
//     BleSim::addDevice(BleSim::serialDevice(0xC0FFEE000001, "RT90-0001"));
//     ... a scan lists "RT90-0001"; BLE.ini gets its id; opening it subscribes to its FFE4 ...
//     BleSim::push(0xC0FFEE000001, frame.left(20));         // one notification
//     BleSim::push(0xC0FFEE000001, frame.mid(20));
//     BleSim::written(0xC0FFEE000001);                      // what the link wrote, in order
//
// The layer's bounds are the link's, scaled with DriverTiming like every driver wait: keep the
// scale at 0.1 or more while the link talks to the simulated layer (at 0 each call would get
// 1 ms), and scale down to 0 only to count the polls of a wait that needs no layer call.
//
// Faults: setRadio(Off), setRadioFails, a device without one of its services, servicesFail,
// servicesHang, subscribeFails, setWriteState(Error), setWriteFails (an error raised by the
// write), disconnect(address).
namespace BleSim {

struct Characteristic
{
    QUuid uuid;
    quint32 properties = 0; // BleLayer::Property bits
    bool subscribeFails = false; // writing its configuration descriptor ends in the error state
};

struct Service
{
    QUuid uuid;
    QList<Characteristic> characteristics;
};

struct Device
{
    quint64 address = 0;
    QString name;
    QString id; // empty: made from the address
    BleLayer::AdvertisementKind kind = BleLayer::AdvertisementKind::ConnectableUndirected;
    int advertisements = 1; // how often it advertises during one scan
    bool advertises = true; // within reach of a scan
    bool answers = true; // a device object can be had for it, by address and by id
    QList<Service> services;
    bool servicesFail = false; // reading its services raises an error
    bool servicesHang = false; // it connects, but its services never come
};

// The 16-bit ids of the serial-like services and their characteristics.
constexpr quint32 NotifyServiceId = 0xFFE0;
constexpr quint32 NotifyCharacteristicId = 0xFFE4;
constexpr quint32 WriteServiceId = 0xFFE5;
constexpr quint32 WriteCharacteristicId = 0xFFE9;

// A device with FFE0 holding a notify-only characteristic and FFE5 holding a characteristic with
// write and write-without-response, as the thermometer offers them.
Device serialDevice(quint64 address, const QString &name);
// The id text the simulated platform gives a device with an empty id.
QString idFor(quint64 address);

void reset();
void setAdapter(bool present, bool lowEnergy);
void setRadio(BleLayer::RadioState state);
// Reading the radio raises an error.
void setRadioFails(bool fails);
// Adds the device, or replaces the one with the same address.
void addDevice(const Device &device);
// State a started write reports (Started: no fault).
void setWriteState(BleLayer::AsyncState state);
// Writes raise an error.
void setWriteFails(bool fails);

// A notification of `bytes` on every subscribed characteristic of the device's connected
// objects; false when nothing was subscribed.
bool push(quint64 address, const QByteArray &bytes);
// The device drops its connections (reported as disconnected).
void disconnect(quint64 address);
// The device comes back (reported as connected to every object that had connected before).
void reconnect(quint64 address);

// Values written to the device, in order.
QList<QByteArray> written(quint64 address);
// Device objects handed out and not yet closed.
int openObjects();
// The platform operations made since reset, in order: "defaultAdapter", "radioState",
// "startScan", "stopScan", "deviceFromAddress", "deviceFromId", "services", "characteristics",
// "writeClientConfiguration", "writeValue", "closeDevice".
QStringList calls();

} // namespace BleSim
