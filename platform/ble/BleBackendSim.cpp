/*
 * Simulates the platform from a script that tests drive through the BleSim functions. Each script
 * function runs as a step on the layer's thread through runOnLayer and waits for it. Scripted
 * devices are keyed by address. Every deviceFromAddress or deviceFromId hands out a separate
 * object with its own connection flag and id maps, and ids come from one counter. Operations
 * answer synchronously, shaped by script flags such as answers, servicesFail, servicesHang,
 * writeFails and writeState. Written bytes and a log of calls stay until reset, so tests can check
 * them.
 */
#include <QHash>
#include <QMap>
#include <QSet>
#include <QtDebug>

#include "BleBackend.h"
#include "BleSim.h"

// The simulated platform: devices, their services and characteristics as the test scripts them,
// answering at once on the layer's thread.

namespace {

using namespace BleLayer;

// How long a script call waits for the layer to run its step.
constexpr int ScriptLimitMs = 10000;

class SimBackend : public Backend
{
public:
    explicit SimBackend(EventSink *sink)
        : sink(sink)
    {
    }

    // Points into the scripted device by service and characteristic index; subscribed is set only
    // by writeClientConfiguration.
    struct CharacteristicRef
    {
        int service = 0;
        int index = 0;
        bool subscribed = false;
    };

    // One device object handed out by deviceFromAddress or deviceFromId.
    struct Object
    {
        quint64 address = 0;
        bool connected = false;
        // setConnected only touches objects that services() has connected at least once.
        bool everConnected = false;
        QHash<quint64, int> services; // id -> index in the device's services
        QHash<quint64, CharacteristicRef> characteristics;
    };

    // Restores every script setting and drops all devices, objects, written bytes and the call
    // log.
    void resetScript()
    {
        adapterPresent = true;
        adapterLowEnergy = true;
        radio = RadioState::On;
        radioFails = false;
        writeState = AsyncState::Started;
        writeFails = false;
        devices.clear();
        // Objects a former test left open answer no more.
        objects.clear();
        scans.clear();
        written.clear();
        callLog.clear();
    }

    void defaultAdapter(Done<Adapter> done) override
    {
        callLog << QStringLiteral("defaultAdapter");
        Adapter a;
        a.present = adapterPresent;
        // Low energy is reported only when an adapter is present.
        a.lowEnergy = adapterPresent && adapterLowEnergy;
        done(Status::Ok, a);
    }

    void radioState(Done<RadioState> done) override
    {
        callLog << QStringLiteral("radioState");
        if (radioFails)
            done(Status::Failed, RadioState::Unknown);
        else
            done(Status::Ok, radio);
    }

    // Every advertisement is sent before this call returns: devices with counts 3 and 1 give 4
    // events. Devices added later are never advertised to this scan.
    Status startScan(Scan scan, ScanMode) override
    {
        callLog << QStringLiteral("startScan");
        scans.insert(scan.id);
        for (const BleSim::Device &d : qAsConst(devices)) {
            if (!d.advertises)
                continue;
            for (int i = 0; i < d.advertisements; ++i)
                sink->advertisement(scan, Advertisement { d.kind, d.address });
        }
        return Status::Ok;
    }

    void stopScan(Scan scan) override
    {
        callLog << QStringLiteral("stopScan");
        scans.remove(scan.id);
    }

    // Each call makes a new object, even for a device that already has one. The id text is the
    // scripted one, or idFor(address) when that is empty.
    DeviceInfo newObject(const BleSim::Device &d)
    {
        Object o;
        o.address = d.address;
        const quint64 id = ++lastId;
        objects.insert(id, o);
        DeviceInfo info;
        info.device = Device { id };
        info.name = d.name;
        info.id = d.id.isEmpty() ? BleSim::idFor(d.address) : d.id;
        info.address = d.address;
        return info;
    }

    // Unknown or non-answering addresses come back as a successful call with a default DeviceInfo.
    void deviceFromAddress(quint64 address, Done<DeviceInfo> done) override
    {
        callLog << QStringLiteral("deviceFromAddress");
        const auto it = devices.constFind(address);
        if (it == devices.constEnd() || !it->answers) {
            done(Status::Ok, DeviceInfo {});
            return;
        }
        done(Status::Ok, newObject(*it));
    }

    void deviceFromId(const QString &id, Done<DeviceInfo> done) override
    {
        callLog << QStringLiteral("deviceFromId");
        // Devices are searched in address order, and the first answering match wins.
        for (const BleSim::Device &d : qAsConst(devices)) {
            const QString deviceId = d.id.isEmpty() ? BleSim::idFor(d.address) : d.id;
            if (deviceId == id && d.answers) {
                done(Status::Ok, newObject(d));
                return;
            }
        }
        done(Status::Ok, DeviceInfo {});
    }

    bool hasDevice(Device device) const override { return objects.contains(device.id); }

    bool hasCharacteristic(Characteristic c) const override
    {
        const auto it = objects.constFind(c.device);
        return it != objects.constEnd() && it->characteristics.contains(c.id);
    }

    void services(Device device, CacheMode, Done<QList<ServiceInfo>> done) override
    {
        callLog << QStringLiteral("services");
        Object &o = objects[device.id];
        const BleSim::Device d = devices.value(o.address);
        // Fails when the script says so, or when the device has been removed by a reset since the
        // object was made.
        if (d.servicesFail || !devices.contains(o.address)) {
            done(Status::Failed, {});
            return;
        }
        // The Connected event comes before the services answer, and only on the first request
        // while unconnected.
        if (!o.connected) {
            // Reading the services connects the device, and the platform reports it before the
            // services come.
            o.connected = true;
            o.everConnected = true;
            sink->connectionChanged(device, ConnectionStatus::Connected);
        }
        // A hanging device leaves `done` uncalled, so the caller's limit ends the wait.
        if (d.servicesHang)
            return;
        QList<ServiceInfo> list;
        // Each request hands out new service ids, mapped to indices in the scripted service list.
        for (int i = 0; i < d.services.size(); ++i) {
            const quint64 id = ++lastId;
            o.services.insert(id, i);
            list << ServiceInfo { Service { device.id, id }, d.services.at(i).uuid };
        }
        done(Status::Ok, list);
    }

    void characteristics(Service service, Done<QList<CharacteristicInfo>> done) override
    {
        callLog << QStringLiteral("characteristics");
        Object &o = objects[service.device];
        const BleSim::Device d = devices.value(o.address);
        const auto it = o.services.constFind(service.id);
        // Fails for a service id this object never handed out, or one whose index is past the
        // device's current services.
        if (it == o.services.constEnd() || *it >= d.services.size()) {
            done(Status::Failed, {});
            return;
        }
        const BleSim::Service &s = d.services.at(*it);
        QList<CharacteristicInfo> list;
        for (int i = 0; i < s.characteristics.size(); ++i) {
            const quint64 id = ++lastId;
            o.characteristics.insert(id, CharacteristicRef { *it, i, false });
            list << CharacteristicInfo { Characteristic { service.device, id },
                s.characteristics.at(i).uuid, s.characteristics.at(i).properties };
        }
        done(Status::Ok, list);
    }

    // Null when the scripted device, service or characteristic no longer exists at the stored
    // indices.
    const BleSim::Characteristic *described(const Object &o, const CharacteristicRef &ref) const
    {
        const auto it = devices.constFind(o.address);
        if (it == devices.constEnd() || ref.service >= it->services.size())
            return nullptr;
        const BleSim::Service &s = it->services.at(ref.service);
        return ref.index < s.characteristics.size() ? &s.characteristics.at(ref.index) : nullptr;
    }

    void writeClientConfiguration(
        Characteristic c, ClientConfiguration value, Done<AsyncState> done) override
    {
        callLog << QStringLiteral("writeClientConfiguration");
        Object &o = objects[c.device];
        CharacteristicRef &ref = o.characteristics[c.id];
        const BleSim::Characteristic *described = this->described(o, ref);
        if (!described || described->subscribeFails || !o.connected) {
            done(Status::Ok, AsyncState::Error);
            return;
        }
        // Only Notify counts as subscribed; Indicate or any other value clears it.
        ref.subscribed = value == ClientConfiguration::Notify;
        done(Status::Ok, AsyncState::Started);
    }

    void writeValue(Characteristic c, const QByteArray &bytes, Done<AsyncState> done) override
    {
        callLog << QStringLiteral("writeValue");
        const Object &o = objects[c.device];
        // writeFails is checked first, and fails the whole call rather than the write.
        if (writeFails) {
            done(Status::Failed, AsyncState::Error);
            return;
        }
        if (!o.connected) {
            done(Status::Ok, AsyncState::Error);
            return;
        }
        // Bytes are recorded only when the scripted state says the write went out, so an Error
        // state records nothing.
        if (writeState == AsyncState::Started || writeState == AsyncState::Completed)
            written[o.address] << bytes;
        done(Status::Ok, writeState);
    }

    // Succeeds even for an unknown handle.
    Status closeDevice(Device device) override
    {
        callLog << QStringLiteral("closeDevice");
        objects.remove(device.id);
        return Status::Ok;
    }

    // Delivers to every subscribed characteristic of every connected object at the address. Two
    // objects with one subscription each give two events and true.
    bool push(quint64 address, const QByteArray &bytes)
    {
        bool delivered = false;
        for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
            if (it->address != address || !it->connected)
                continue;
            for (auto c = it->characteristics.constBegin(); c != it->characteristics.constEnd();
                 ++c) {
                if (!c->subscribed)
                    continue;
                sink->valueChanged(Characteristic { it.key(), c.key() }, bytes);
                delivered = true;
            }
        }
        return delivered;
    }

    // Only objects that have connected once and whose state actually changes report an event.
    void setConnected(quint64 address, bool connected)
    {
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            if (it->address != address || !it->everConnected || it->connected == connected)
                continue;
            it->connected = connected;
            sink->connectionChanged(Device { it.key() },
                connected ? ConnectionStatus::Connected : ConnectionStatus::Disconnected);
        }
    }

    EventSink *sink;
    quint64 lastId = 0;
    bool adapterPresent = true;
    bool adapterLowEnergy = true;
    RadioState radio = RadioState::On;
    bool radioFails = false;
    AsyncState writeState = AsyncState::Started;
    bool writeFails = false;
    QMap<quint64, BleSim::Device> devices;
    QHash<quint64, Object> objects;
    QSet<quint64> scans;
    // Bytes written per device address since the last reset, in order.
    QHash<quint64, QList<QByteArray>> written;
    QStringList callLog;
};

// Runs a script step on the layer's thread.
template <typename R> R onSim(const std::function<R(SimBackend *)> &step)
{
    // The result starts value-initialized, so a step the layer never ran returns false, 0 or an
    // empty list.
    R result {};
    const bool ran = BleLayer::runOnLayer(
        [&result, &step](Backend *b) { result = step(static_cast<SimBackend *>(b)); },
        ScriptLimitMs);
    if (!ran)
        qWarning() << "BleSim: the layer did not take the script step";
    return result;
}

void onSim(const std::function<void(SimBackend *)> &step)
{
    // The void form runs the step through the bool form and drops its result.
    onSim<bool>([&step](SimBackend *b) {
        step(b);
        return true;
    });
}

} // namespace

namespace BleLayer {

QString backendName()
{
    return QStringLiteral("simulated");
}

bool supported()
{
    return true;
}

Backend *createBackend(EventSink *sink)
{
    return new SimBackend(sink);
}

} // namespace BleLayer

namespace BleSim {

// Builds a scripted device with two services, one holding a Notify characteristic and the other a
// characteristic with both write properties. Neither characteristic's third field is set.
Device serialDevice(quint64 address, const QString &name)
{
    Device d;
    d.address = address;
    d.name = name;
    d.services << Service { BleLayer::uuidFromShortId(NotifyServiceId),
        { Characteristic {
            BleLayer::uuidFromShortId(NotifyCharacteristicId), BleLayer::Notify, false } } };
    d.services << Service { BleLayer::uuidFromShortId(WriteServiceId),
        { Characteristic { BleLayer::uuidFromShortId(WriteCharacteristicId),
            BleLayer::Write | BleLayer::WriteWithoutResponse, false } } };
    return d;
}

QString idFor(quint64 address)
{
    // The address is written as 12 zero-padded lowercase hex digits: 0x1A gives
    // "BluetoothLE#sim-00000000001a".
    return QStringLiteral("BluetoothLE#sim-%1").arg(address, 12, 16, QLatin1Char('0'));
}

void reset()
{
    onSim([](SimBackend *b) { b->resetScript(); });
}

void setAdapter(bool present, bool lowEnergy)
{
    onSim([=](SimBackend *b) {
        b->adapterPresent = present;
        b->adapterLowEnergy = lowEnergy;
    });
}

void setRadio(BleLayer::RadioState state)
{
    onSim([=](SimBackend *b) { b->radio = state; });
}

void setRadioFails(bool fails)
{
    onSim([=](SimBackend *b) { b->radioFails = fails; });
}

void addDevice(const Device &device)
{
    // A device with the same address replaces the earlier one.
    onSim([=](SimBackend *b) { b->devices.insert(device.address, device); });
}

void setWriteState(BleLayer::AsyncState state)
{
    onSim([=](SimBackend *b) { b->writeState = state; });
}

void setWriteFails(bool fails)
{
    onSim([=](SimBackend *b) { b->writeFails = fails; });
}

bool push(quint64 address, const QByteArray &bytes)
{
    return onSim<bool>([=](SimBackend *b) { return b->push(address, bytes); });
}

void disconnect(quint64 address)
{
    // Only objects that have connected at least once see the change.
    onSim([=](SimBackend *b) { b->setConnected(address, false); });
}

void reconnect(quint64 address)
{
    onSim([=](SimBackend *b) { b->setConnected(address, true); });
}

QList<QByteArray> written(quint64 address)
{
    return onSim<QList<QByteArray>>([=](SimBackend *b) { return b->written.value(address); });
}

int openObjects()
{
    // Counts objects handed out and not yet closed since the last reset.
    return onSim<int>([](SimBackend *b) { return b->objects.size(); });
}

QStringList calls()
{
    return onSim<QStringList>([](SimBackend *b) { return b->callLog; });
}

} // namespace BleSim
