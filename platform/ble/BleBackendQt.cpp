/*
 * Runs the layer on QtBluetooth. A discovery agent per scan turns each Low Energy device it
 * discovers or updates into an advertisement event. Each device handle owns a lazily created
 * controller. A services request connects it if needed, discovers services and hands out fresh
 * ids. A characteristics request creates the service object and discovers its details. Device,
 * service and characteristic ids all come from one counter. Pending completions wait in the
 * device's entry until a Qt signal or closeDevice finishes them. Signal handlers look the device
 * up again by id, so a closed device is never touched.
 */
#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothHostInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothUuid>
#include <QHash>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyController>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QPointer>
#include <QtDebug>

#include "BleBackend.h"

// The layer over QtBluetooth (BlueZ on Linux). BlueZ does not hand out the advertisement itself:
// every Bluetooth LE device the discovery reports counts as a connectable undirected
// advertisement, and its scan is BlueZ's own (active). A device's id text is its address.

namespace {

using namespace BleLayer;

// Ties a characteristic id to the id of its service, so usable() can find the service object
// through DeviceEntry::serviceObjects.
struct CharacteristicEntry
{
    quint64 service = 0;
    QLowEnergyCharacteristic characteristic;
};

// Holds everything behind one device handle. It is deleted only by closeDevice, which also fails
// whatever is still pending in it.
struct DeviceEntry
{
    QBluetoothDeviceInfo info;
    QLowEnergyController *controller = nullptr;
    // At most one services request waits here; a new request fails the previous one first.
    Done<QList<ServiceInfo>> servicesDone; // while connecting and discovering
    QHash<quint64, QBluetoothUuid> serviceUuids;
    QHash<quint64, QLowEnergyService *> serviceObjects;
    // Keyed by service id, one pending characteristics request per service.
    QHash<quint64, Done<QList<CharacteristicInfo>>> characteristicsDone;
    QHash<quint64, CharacteristicEntry> characteristics;
};

class QtBackend : public Backend
{
public:
    explicit QtBackend(EventSink *sink)
        : sink(sink)
    {
    }

    // Closes devices before stopping scans. Both loops walk copies of the keys because closeDevice
    // and stopScan take entries out of the hashes being walked.
    ~QtBackend() override
    {
        const QList<quint64> ids = devices.keys();
        for (quint64 id : ids)
            closeDevice(Device { id });
        const QList<quint64> running = agents.keys();
        for (quint64 id : running)
            stopScan(Scan { id });
    }

    // Takes the first host Qt lists and remembers its address, which radioState and startScan use
    // later.
    void defaultAdapter(Done<Adapter> done) override
    {
        const QList<QBluetoothHostInfo> hosts = QBluetoothLocalDevice::allDevices();
        Adapter a;
        a.present = !hosts.isEmpty();
        // BlueZ adapters of the last decade all speak Bluetooth LE; Qt cannot ask.
        a.lowEnergy = a.present;
        if (a.present)
            adapterAddress = hosts.first().address();
        done(Status::Ok, a);
    }

    // Finds the adapter itself if defaultAdapter was never called. Any host mode other than
    // powered off counts as On.
    void radioState(Done<RadioState> done) override
    {
        if (adapterAddress.isNull()) {
            const QList<QBluetoothHostInfo> hosts = QBluetoothLocalDevice::allDevices();
            if (!hosts.isEmpty())
                adapterAddress = hosts.first().address();
        }
        QBluetoothLocalDevice local(adapterAddress);
        if (adapterAddress.isNull() || !local.isValid()) {
            done(Status::Failed, RadioState::Unknown);
            return;
        }
        done(Status::Ok,
            local.hostMode() == QBluetoothLocalDevice::HostPoweredOff ? RadioState::Off
                                                                      : RadioState::On);
    }

    // The scan mode is ignored. The agent runs on the remembered adapter, or on Qt's default one
    // when none is known yet.
    Status startScan(Scan scan, ScanMode) override
    {
        auto *agent = adapterAddress.isNull() ? new QBluetoothDeviceDiscoveryAgent
                                              : new QBluetoothDeviceDiscoveryAgent(adapterAddress);
        // A timeout of 0 keeps Low Energy discovery running until stopScan.
        agent->setLowEnergyDiscoveryTimeout(0); // until stopped
        // Non-LE devices are skipped. The info is kept in `seen`, so a later deviceFromAddress can
        // build a controller from the real device info. Every discovery and every update reports
        // again, so one device can yield many advertisements per scan.
        auto seenDevice = [this, scan](const QBluetoothDeviceInfo &info) {
            if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
                return;
            const quint64 address = info.address().toUInt64();
            seen.insert(address, info);
            sink->advertisement(
                scan, Advertisement { AdvertisementKind::ConnectableUndirected, address });
        };
        // The agent is the connection context, so these handlers go away with the agent.
        QObject::connect(
            agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, agent, seenDevice);
        QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, agent,
            [seenDevice](const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields) {
                seenDevice(info);
            });
        QObject::connect(agent,
            QOverload<QBluetoothDeviceDiscoveryAgent::Error>::of(
                &QBluetoothDeviceDiscoveryAgent::error),
            agent, [agent](QBluetoothDeviceDiscoveryAgent::Error) {
                // Errors after a successful start are only logged; the scan stays registered until
                // stopScan.
                qDebug().noquote() << "BLE discovery:" << agent->errorString();
            });
        agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
        // Only an error raised synchronously by start() fails the scan, and then the agent is
        // never stored.
        if (agent->error() != QBluetoothDeviceDiscoveryAgent::NoError) {
            delete agent;
            return Status::Failed;
        }
        agents.insert(scan.id, agent);
        return Status::Ok;
    }

    // An unknown scan handle is ignored. Signals are cut before stopping, so no advertisement
    // arrives after this call. deleteLater covers being called from inside one of the agent's own
    // signals.
    void stopScan(Scan scan) override
    {
        QBluetoothDeviceDiscoveryAgent *agent = agents.take(scan.id);
        if (!agent)
            return;
        agent->disconnect();
        agent->stop();
        agent->deleteLater();
    }

    // Each call makes a new handle, even for an address that already has one, and each handle
    // later gets its own controller. Ids start at 1 and are shared with services and
    // characteristics: the first device is 1, and its first two services become 2 and 3.
    DeviceInfo newEntry(const QBluetoothDeviceInfo &info)
    {
        auto *entry = new DeviceEntry;
        entry->info = info;
        const quint64 id = ++lastId;
        devices.insert(id, entry);
        DeviceInfo result;
        result.device = Device { id };
        result.name = info.name();
        result.id = info.address().toString();
        result.address = info.address().toUInt64();
        return result;
    }

    // A device never seen by a scan still gets usable info: the bare address, an empty name, class
    // 0, and the LE flag that controller creation needs.
    QBluetoothDeviceInfo known(const QBluetoothAddress &address) const
    {
        const auto it = seen.constFind(address.toUInt64());
        if (it != seen.constEnd())
            return *it;
        QBluetoothDeviceInfo info(address, QString(), 0);
        info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
        return info;
    }

    // Address 0 is answered as "not found": a successful call with a default DeviceInfo.
    void deviceFromAddress(quint64 address, Done<DeviceInfo> done) override
    {
        if (address == 0) {
            done(Status::Ok, DeviceInfo {});
            return;
        }
        done(Status::Ok, newEntry(known(QBluetoothAddress(address))));
    }

    // The id text is parsed as an address; text that does not parse counts as not found.
    void deviceFromId(const QString &id, Done<DeviceInfo> done) override
    {
        const QBluetoothAddress address(id);
        if (address.isNull()) {
            done(Status::Ok, DeviceInfo {});
            return;
        }
        done(Status::Ok, newEntry(known(address)));
    }

    bool hasDevice(Device device) const override { return devices.contains(device.id); }

    bool hasCharacteristic(Characteristic c) const override
    {
        const DeviceEntry *entry = devices.value(c.device);
        return entry && entry->characteristics.contains(c.id);
    }

    // The pending completion is cleared before it is called, so a callback that starts a new
    // request is neither overwritten nor called twice.
    static void finish(
        Done<QList<ServiceInfo>> &pending, Status status, const QList<ServiceInfo> &list = {})
    {
        if (!pending)
            return;
        Done<QList<ServiceInfo>> done = pending;
        pending = nullptr;
        done(status, list);
    }

    // Runs on every discoveryFinished, but does nothing unless a request waits. Each run hands out
    // new service ids; the old ids stay in serviceUuids.
    void finishServices(Device device)
    {
        DeviceEntry *entry = devices.value(device.id);
        if (!entry || !entry->servicesDone)
            return;
        QList<ServiceInfo> list;
        const QList<QBluetoothUuid> uuids = entry->controller->services();
        for (const QBluetoothUuid &uuid : uuids) {
            const quint64 id = ++lastId;
            entry->serviceUuids.insert(id, uuid);
            list << ServiceInfo { Service { device.id, id }, uuid };
        }
        finish(entry->servicesDone, Status::Ok, list);
    }

    // The handlers capture only the device id and look the entry up again, since closeDevice may
    // already have deleted it. Connecting goes on to discovery only while a services request
    // waits. A disconnect or an error fails that request.
    QLowEnergyController *controllerFor(Device device, DeviceEntry *entry)
    {
        if (entry->controller)
            return entry->controller;
        QLowEnergyController *c = QLowEnergyController::createCentral(entry->info);
        entry->controller = c;
        QObject::connect(c, &QLowEnergyController::connected, c, [this, device, c]() {
            sink->connectionChanged(device, ConnectionStatus::Connected);
            DeviceEntry *e = devices.value(device.id);
            if (e && e->servicesDone)
                c->discoverServices();
        });
        QObject::connect(c, &QLowEnergyController::disconnected, c, [this, device]() {
            sink->connectionChanged(device, ConnectionStatus::Disconnected);
            if (DeviceEntry *e = devices.value(device.id))
                finish(e->servicesDone, Status::Failed);
        });
        QObject::connect(c, &QLowEnergyController::discoveryFinished, c,
            [this, device]() { finishServices(device); });
        QObject::connect(c,
            QOverload<QLowEnergyController::Error>::of(&QLowEnergyController::error), c,
            [this, device, c](QLowEnergyController::Error) {
                qDebug().noquote() << "BLE controller:" << c->errorString();
                if (DeviceEntry *e = devices.value(device.id))
                    finish(e->servicesDone, Status::Failed);
            });
        return c;
    }

    // The cache mode is ignored. The controller's current state decides whether to answer now,
    // discover, or connect first.
    void services(Device device, CacheMode, Done<QList<ServiceInfo>> done) override
    {
        DeviceEntry *entry = devices.value(device.id);
        finish(entry->servicesDone, Status::Failed);
        entry->servicesDone = done;
        QLowEnergyController *c = controllerFor(device, entry);
        switch (c->state()) {
        case QLowEnergyController::DiscoveredState:
            // BlueZ keeps what it discovered for the connection; Qt cannot discover again.
            finishServices(device);
            break;
        case QLowEnergyController::ConnectedState:
            c->discoverServices();
            break;
        case QLowEnergyController::UnconnectedState:
            c->connectToDevice();
            break;
        default:
            break; // connecting or discovering: the signals finish it
        }
    }

    // take() removes the completion before it runs, so it is called at most once.
    static void finishCharacteristics(DeviceEntry *entry, quint64 service, Status status,
        const QList<CharacteristicInfo> &list = {})
    {
        Done<QList<CharacteristicInfo>> done = entry->characteristicsDone.take(service);
        if (done)
            done(status, list);
    }

    // Each listing inserts new ids for the same Qt characteristics; earlier ids stay valid. The Qt
    // property flags are passed through as their integer value.
    void listCharacteristics(Device device, quint64 service)
    {
        DeviceEntry *entry = devices.value(device.id);
        if (!entry)
            return;
        QLowEnergyService *object = entry->serviceObjects.value(service);
        QList<CharacteristicInfo> list;
        const QList<QLowEnergyCharacteristic> found = object->characteristics();
        for (const QLowEnergyCharacteristic &ch : found) {
            const quint64 id = ++lastId;
            entry->characteristics.insert(id, CharacteristicEntry { service, ch });
            list << CharacteristicInfo { Characteristic { device.id, id }, ch.uuid(),
                quint32(ch.properties()) };
        }
        finishCharacteristics(entry, service, Status::Ok, list);
    }

    // Reuses the service object made earlier. A new one needs a controller and a service id that
    // this device's listing handed out. Its details arrive through stateChanged, which then
    // completes the waiting characteristics request.
    QLowEnergyService *serviceObject(Device device, DeviceEntry *entry, quint64 service)
    {
        if (QLowEnergyService *object = entry->serviceObjects.value(service))
            return object;
        if (!entry->controller || !entry->serviceUuids.contains(service))
            return nullptr;
        QLowEnergyService *object
            = entry->controller->createServiceObject(entry->serviceUuids.value(service));
        if (!object)
            return nullptr;
        entry->serviceObjects.insert(service, object);
        QObject::connect(object, &QLowEnergyService::stateChanged, object,
            [this, device, service](QLowEnergyService::ServiceState state) {
                if (state == QLowEnergyService::ServiceDiscovered)
                    listCharacteristics(device, service);
            });
        QObject::connect(object,
            QOverload<QLowEnergyService::ServiceError>::of(&QLowEnergyService::error), object,
            [this, device, service](QLowEnergyService::ServiceError error) {
                qDebug() << "BLE service error:" << error;
                if (DeviceEntry *e = devices.value(device.id))
                    finishCharacteristics(e, service, Status::Failed);
            });
        // Values are matched by attribute handle. The event goes to a single id, the first the
        // hash iteration meets, even when a repeated listing gave that handle several ids.
        QObject::connect(object, &QLowEnergyService::characteristicChanged, object,
            [this, device](const QLowEnergyCharacteristic &ch, const QByteArray &value) {
                DeviceEntry *e = devices.value(device.id);
                if (!e)
                    return;
                for (auto it = e->characteristics.constBegin(); it != e->characteristics.constEnd();
                     ++it) {
                    if (it->characteristic.handle() == ch.handle()) {
                        sink->valueChanged(Characteristic { device.id, it.key() }, value);
                        return;
                    }
                }
            });
        return object;
    }

    // A service without an object fails at once. An older request for the same service is failed
    // before this one is stored. In any state other than discovered or discovery-required, details
    // are already being discovered, and stateChanged finishes the request.
    void characteristics(Service service, Done<QList<CharacteristicInfo>> done) override
    {
        const Device device { service.device };
        DeviceEntry *entry = devices.value(device.id);
        QLowEnergyService *object = serviceObject(device, entry, service.id);
        if (!object) {
            done(Status::Failed, {});
            return;
        }
        finishCharacteristics(entry, service.id, Status::Failed);
        entry->characteristicsDone.insert(service.id, done);
        if (object->state() == QLowEnergyService::ServiceDiscovered)
            listCharacteristics(device, service.id);
        else if (object->state() == QLowEnergyService::DiscoveryRequired)
            object->discoverDetails();
    }

    // The service object and characteristic behind a handle, when the link can still use them.
    bool usable(Characteristic c, QLowEnergyService **object, QLowEnergyCharacteristic *ch) const
    {
        const DeviceEntry *entry = devices.value(c.device);
        if (!entry || !entry->controller)
            return false;
        const QLowEnergyController::ControllerState state = entry->controller->state();
        if (state != QLowEnergyController::ConnectedState
            && state != QLowEnergyController::DiscoveredState)
            return false;
        const CharacteristicEntry found = entry->characteristics.value(c.id);
        *object = entry->serviceObjects.value(found.service);
        *ch = found.characteristic;
        return *object && (*object)->state() == QLowEnergyService::ServiceDiscovered
            && ch->isValid();
    }

    // Failures come back as Status::Ok with AsyncState::Error. Started only means the descriptor
    // write was handed to Qt.
    void writeClientConfiguration(
        Characteristic c, ClientConfiguration value, Done<AsyncState> done) override
    {
        QLowEnergyService *object = nullptr;
        QLowEnergyCharacteristic ch;
        if (!usable(c, &object, &ch)) {
            done(Status::Ok, AsyncState::Error);
            return;
        }
        const QLowEnergyDescriptor descriptor
            = ch.descriptor(QBluetoothUuid::ClientCharacteristicConfiguration);
        if (!descriptor.isValid()) {
            done(Status::Ok, AsyncState::Error);
            return;
        }
        QByteArray bits = QByteArray::fromHex("0000");
        if (value == ClientConfiguration::Notify)
            bits = QByteArray::fromHex("0100");
        else if (value == ClientConfiguration::Indicate)
            bits = QByteArray::fromHex("0200");
        object->writeDescriptor(descriptor, bits);
        done(Status::Ok, AsyncState::Started);
    }

    // Always writes with response, and Started means the same as for writeClientConfiguration.
    void writeValue(Characteristic c, const QByteArray &bytes, Done<AsyncState> done) override
    {
        QLowEnergyService *object = nullptr;
        QLowEnergyCharacteristic ch;
        if (!usable(c, &object, &ch)) {
            done(Status::Ok, AsyncState::Error);
            return;
        }
        object->writeCharacteristic(ch, bytes, QLowEnergyService::WriteWithResponse);
        done(Status::Ok, AsyncState::Started);
    }

    // The entry leaves `devices` first, so a signal that still runs finds nothing. Signals are cut
    // before disconnectFromDevice, so no Disconnected event follows. Qt objects go through
    // deleteLater, since this may run inside one of their signals.
    Status closeDevice(Device device) override
    {
        DeviceEntry *entry = devices.take(device.id);
        if (!entry)
            return Status::Failed;
        finish(entry->servicesDone, Status::Failed);
        const QList<quint64> waiting = entry->characteristicsDone.keys();
        for (quint64 service : waiting)
            finishCharacteristics(entry, service, Status::Failed);
        for (QLowEnergyService *object : qAsConst(entry->serviceObjects)) {
            object->disconnect();
            object->deleteLater();
        }
        if (QLowEnergyController *c = entry->controller) {
            c->disconnect();
            if (c->state() != QLowEnergyController::UnconnectedState)
                c->disconnectFromDevice();
            c->deleteLater();
        }
        delete entry;
        return Status::Ok;
    }

    EventSink *sink;
    quint64 lastId = 0;
    QBluetoothAddress adapterAddress;
    // Device info from scans, keyed by the 64-bit address.
    QHash<quint64, QBluetoothDeviceInfo> seen;
    QHash<quint64, QBluetoothDeviceDiscoveryAgent *> agents;
    // Owns its DeviceEntry pointers; only closeDevice and the destructor through it delete them.
    QHash<quint64, DeviceEntry *> devices;
};

} // namespace

namespace BleLayer {

QString backendName()
{
    return QStringLiteral("QtBluetooth");
}

bool supported()
{
    return true;
}

Backend *createBackend(EventSink *sink)
{
    return new QtBackend(sink);
}

} // namespace BleLayer
