#pragma once

#include <functional>

#include "BleLayer.h"

// What a platform backend provides to the layer (BleHost.cpp). Not for the layer's users.
namespace BleLayer {

// Completion of an operation: the status, and the result when the status is Ok.
template <typename T> using Done = std::function<void(Status, const T &)>;

// What the platform reports by itself. Called by the backend on the layer's thread; the host
// hands each event to the handler registered for it, on the handlers' thread.
class EventSink
{
public:
    virtual ~EventSink() = default;
    virtual void advertisement(Scan scan, const Advertisement &advertisement) = 0;
    virtual void connectionChanged(Device device, ConnectionStatus status) = 0;
    virtual void valueChanged(Characteristic characteristic, const QByteArray &value) = 0;
};

// A platform behind the layer. Created, used and deleted on the layer's thread only. Each
// operation completes by calling `done` once, at once or later from the layer's event loop; an
// operation the platform never answers may drop `done` uncalled (the caller's limit ends the
// wait). Handles are the backend's; 0 is never a valid id.
class Backend
{
public:
    virtual ~Backend() = default;

    virtual void defaultAdapter(Done<Adapter> done) = 0;
    virtual void radioState(Done<RadioState> done) = 0;

    // Advertisements of the scan go to EventSink::advertisement with this handle until stopScan.
    virtual Status startScan(Scan scan, ScanMode mode) = 0;
    virtual void stopScan(Scan scan) = 0;

    virtual void deviceFromAddress(quint64 address, Done<DeviceInfo> done) = 0;
    virtual void deviceFromId(const QString &id, Done<DeviceInfo> done) = 0;
    virtual bool hasDevice(Device device) const = 0;
    virtual bool hasCharacteristic(Characteristic characteristic) const = 0;

    virtual void services(Device device, CacheMode mode, Done<QList<ServiceInfo>> done) = 0;
    virtual void characteristics(Service service, Done<QList<CharacteristicInfo>> done) = 0;

    virtual void writeClientConfiguration(
        Characteristic characteristic, ClientConfiguration value, Done<AsyncState> done)
        = 0;
    virtual void writeValue(
        Characteristic characteristic, const QByteArray &bytes, Done<AsyncState> done)
        = 0;

    // Releases the device at once; no event of it is reported afterwards.
    virtual Status closeDevice(Device device) = 0;
};

// Defined by each backend that runs on the host: makes the backend (on the layer's thread).
Backend *createBackend(EventSink *sink);

// Runs `work` on the layer's thread with the backend and waits for it, within `timeoutMs`.
// False when the layer is not running or the limit ran out. For the backend's own controls (the
// simulated backend's script), never from the layer's thread.
bool runOnLayer(const std::function<void(Backend *)> &work, int timeoutMs);

// Stops the layer's threads and deletes the backend (done by itself when the application object
// is destroyed). Later calls fail.
void shutdown();

} // namespace BleLayer
