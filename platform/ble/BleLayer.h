#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>

// The Bluetooth LE layer below the byte link: the few things the link needs of the platform, one
// blocking call each, bounded by the caller's time limit.
//
// The layer keeps its platform objects on a thread of its own that runs an event loop. What the
// platform reports by itself (advertisements, value changes, connection changes) reaches the
// handlers on a second thread of the layer, one event at a time and in the order the events
// happened; never on the thread of a caller. A handler may call the layer again (it is not the
// layer's thread). A handler is dropped with the scan or device it was registered for, and
// stopScan and closeDevice return only after the handler calls already under way have ended, so a
// caller may free what its handler touches once they return.
//
// Each program links exactly one backend: QtBluetooth over BlueZ (mervo_ble_qt), none
// (mervo_ble_null: there is no adapter and every other call fails) or the simulated one of the
// tests (mervo_ble_sim, scripted through BleSim.h).
namespace BleLayer {

// Name of the backend linked into this program: "QtBluetooth", "none" or "simulated".
QString backendName();

// False in the build without Bluetooth LE: the link then makes no call at all.
bool supported();

// The outcome of a call. Failed stands for an error raised by the platform (or a call the layer
// cannot make: an unknown handle, a layer already shut down). TimedOut: the limit ran out; the
// operation may still finish on the layer's thread, and what it then produces is released.
enum class Status { Ok, Failed, TimedOut };

struct Adapter
{
    bool present = false;
    bool lowEnergy = false;
};

enum class RadioState { Unknown, On, Off, Disabled };

enum class ScanMode { Passive, Active };

enum class AdvertisementKind {
    ConnectableUndirected,
    ConnectableDirected,
    ScannableUndirected,
    NonConnectableUndirected,
    ScanResponse,
};

struct Advertisement
{
    AdvertisementKind kind = AdvertisementKind::ConnectableUndirected;
    quint64 address = 0; // the 48-bit Bluetooth address
};

enum class ConnectionStatus { Disconnected, Connected };

enum class CacheMode { Cached, Uncached };

// The property bits a characteristic declares, as GATT defines them.
enum Property : quint32 {
    Broadcast = 0x01,
    Read = 0x02,
    WriteWithoutResponse = 0x04,
    Write = 0x08,
    Notify = 0x10,
    Indicate = 0x20,
    AuthenticatedSignedWrites = 0x40,
    ExtendedProperties = 0x80,
};

// Value of a client characteristic configuration descriptor.
enum class ClientConfiguration { None, Notify, Indicate };

// State of an operation that was started and not awaited, read right after the start.
enum class AsyncState { Started, Completed, Canceled, Error };

// Handles. A null handle (id 0) stands for no object. Services and characteristics belong to
// their device and become invalid when it is closed.
struct Scan
{
    quint64 id = 0;
    bool isNull() const { return id == 0; }
};

struct Device
{
    quint64 id = 0;
    bool isNull() const { return id == 0; }
};

struct Service
{
    quint64 device = 0;
    quint64 id = 0;
    bool isNull() const { return id == 0; }
};

struct Characteristic
{
    quint64 device = 0;
    quint64 id = 0;
    bool isNull() const { return id == 0; }
};

struct DeviceInfo
{
    Device device; // null when no device answers
    QString name;
    QString id; // the platform's id text; deviceFromId finds the device by it
    quint64 address = 0;
};

struct ServiceInfo
{
    Service service;
    QUuid uuid;
};

struct CharacteristicInfo
{
    Characteristic characteristic;
    QUuid uuid;
    quint32 properties = 0; // Property bits
};

using AdvertisementHandler = std::function<void(const Advertisement &)>;
using ConnectionHandler = std::function<void(ConnectionStatus)>;
using ValueHandler = std::function<void(const QByteArray &)>;

// The default adapter; `present` false when the computer has none.
Status defaultAdapter(Adapter *adapter, int timeoutMs);
// State of the default adapter's radio.
Status radioState(RadioState *state, int timeoutMs);

// Starts watching advertisements; `handler` receives each one until stopScan.
Status startScan(ScanMode mode, AdvertisementHandler handler, Scan *scan, int timeoutMs);
Status stopScan(Scan scan, int timeoutMs);

// A device object for an address seen in an advertisement, or for an id; the object does not
// connect by itself. Ok with a null device: no device answers.
Status deviceFromAddress(quint64 address, DeviceInfo *info, int timeoutMs);
Status deviceFromId(const QString &id, DeviceInfo *info, int timeoutMs);

// Registers `handler` for the device's connection changes.
Status watchConnection(Device device, ConnectionHandler handler, int timeoutMs);

// The device's GATT services; connects the device when needed.
Status services(Device device, CacheMode mode, QList<ServiceInfo> *list, int timeoutMs);
Status characteristics(Service service, QList<CharacteristicInfo> *list, int timeoutMs);

// Starts writing the client characteristic configuration descriptor (not awaited).
Status writeClientConfiguration(
    Characteristic characteristic, ClientConfiguration value, AsyncState *state, int timeoutMs);
// Registers `handler` for the characteristic's value changes (notifications).
Status watchValue(Characteristic characteristic, ValueHandler handler, int timeoutMs);
// Starts writing the value with response (not awaited).
Status writeValue(
    Characteristic characteristic, const QByteArray &bytes, AsyncState *state, int timeoutMs);

// Disconnects and releases the device with its services, characteristics and handlers.
Status closeDevice(Device device, int timeoutMs);

// The first 32 bits of a UUID (the 16- or 32-bit id of a standard-based UUID).
inline quint32 shortId(const QUuid &uuid)
{
    return uuid.data1;
}

// A 16-bit id as a full UUID on the Bluetooth base.
inline QUuid uuidFromShortId(quint32 id)
{
    return QUuid(id, 0x0000, 0x1000, 0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB);
}

} // namespace BleLayer
