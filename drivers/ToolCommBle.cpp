#include "ToolComm.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QtDebug>

#include <atomic>

#include "DriverTiming.h"
#include "platform/ble/BleLayer.h"

// The Bluetooth LE branch of the link: a short advertisement scan that records names and platform
// ids in "BLE.ini", and an open by name onto the serial-like services FFE0 (notifications in) and
// FFE5 (writes out). The state is process-wide: at most one Bluetooth LE link at a time, and the
// link that last started an open receives the notifications.
//
// The layer's events arrive on its own thread. Everything the events touch (the owner link, the
// two scan lists) is guarded by one lock, and that lock is never held across a layer call: a
// layer call may wait for the events' thread, which may be waiting for the lock.

namespace {

using namespace BleLayer;

// Bounds of the layer calls. They only end a platform that stopped answering; the connect and
// service discovery of a real device take a few seconds.
constexpr int AdapterLimitMs = 5000;
constexpr int DeviceLimitMs = 10000;
constexpr int ServicesLimitMs = 20000;
constexpr int CharacteristicsLimitMs = 10000;
constexpr int CallLimitMs = 3000;
constexpr int DeviceCloseLimitMs = 5000;
constexpr int ScanMs = 1500;

constexpr const char *AdapterWait = "ble-adapter";
constexpr const char *DeviceWait = "ble-device";
constexpr const char *ServicesWait = "ble-services";
constexpr const char *CallWait = "ble-call";
constexpr const char *CloseWait = "ble-close";
constexpr const char *ScanSleep = "ble-scan";

// Properties of the two characteristics the link uses: notify only, and write with
// write-without-response.
constexpr quint32 NotifyOnly = Notify;
constexpr quint32 WriteBoth = Write | WriteWithoutResponse;

struct BleState
{
    QMutex mutex; // guards owner, names and ids
    ToolComm *owner = nullptr;
    QStringList names;
    QStringList ids;

    // Used by the opening, writing and closing link in its own thread.
    std::atomic<int> steps { 0 };
    QMutex deviceMutex; // guards the handles below
    Device device;
    QList<ServiceInfo> servicesResult;
    Service notifyService;
    Characteristic notifyCharacteristic;
    Service writeService;
    Characteristic writeCharacteristic;
};

BleState &ble()
{
    static BleState state;
    return state;
}

const QString IniFile = QStringLiteral("BLE.ini");

QString readIni(const QString &key)
{
    QSettings settings(IniFile, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(key).toString();
}

void writeIni(const QString &key, const QString &value)
{
    QSettings settings(IniFile, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.setValue(key, value);
}

// The first 32 bits of a UUID as upper-case hexadecimal, at least 4 digits.
QString shortText(const QUuid &uuid)
{
    return QStringLiteral("%1").arg(shortId(uuid), 4, 16, QLatin1Char('0')).toUpper();
}

// An advertisement, on the layer's events thread, while a scan sleeps.
void BleReceived(const Advertisement &advertisement)
{
    if (advertisement.kind != AdvertisementKind::ConnectableUndirected)
        return;
    DeviceInfo info;
    if (deviceFromAddress(
            advertisement.address, &info, DriverTiming::limit(DeviceWait, DeviceLimitMs))
            != Status::Ok
        || info.device.isNull())
        return;
    closeDevice(info.device, DriverTiming::limit(CloseWait, DeviceCloseLimitMs));

    // A device without a name could not be told apart in the list, nor found again by name.
    if (info.name.isEmpty() || info.name.startsWith(QStringLiteral("Bluetooth")))
        return;
    {
        BleState &s = ble();
        QMutexLocker lock(&s.mutex);
        if (s.names.contains(info.name))
            return;
        s.names << info.name;
        s.ids << info.id;
    }
    writeIni(QStringLiteral("/") + info.name + QStringLiteral("/ID"), info.id);
}

// A notification of the open device, on the layer's events thread.
void BleValueChanged(const QByteArray &value)
{
    BleState &s = ble();
    QMutexLocker lock(&s.mutex);
    if (s.owner)
        s.owner->Deliver(value);
}

// A connection change of the open device, on the layer's events thread. A connect reported while
// the open is still examining the services does not open the link: only an open that counted its
// three steps may be reopened by the platform.
void ConnectionStatusChanged(ConnectionStatus status)
{
    const bool connected = status == ConnectionStatus::Connected;
    qDebug() << "ConnectionStatus:" << connected;
    {
        BleState &s = ble();
        QMutexLocker lock(&s.mutex);
        if (s.owner) {
            if (!connected)
                s.owner->SetOpened(false);
            else if (s.steps == 3)
                s.owner->SetOpened(true);
        }
    }
}

} // namespace

void ToolComm::BleResetScanLists()
{
    BleState &s = ble();
    QMutexLocker lock(&s.mutex);
    s.names.clear();
    s.ids.clear();
}

bool ToolComm::BleOpenSearch()
{
    if (!BleLayer::supported())
        return false;

    Adapter adapter;
    if (defaultAdapter(&adapter, DriverTiming::limit(AdapterWait, AdapterLimitMs)) != Status::Ok
        || !adapter.present || !adapter.lowEnergy) {
        qDebug() << "windows电脑不支持ble";
        return false;
    }
    RadioState radio = RadioState::Unknown;
    if (radioState(&radio, DriverTiming::limit(AdapterWait, AdapterLimitMs)) == Status::Ok) {
        if (radio != RadioState::On) {
            qDebug() << "电脑蓝牙状态" << false;
            return false;
        }
    } else {
        qDebug() << "蓝牙异常" << false;
    }

    BleResetScanLists();
    Scan scan;
    if (startScan(ScanMode::Passive, BleReceived, &scan, DriverTiming::limit(CallWait, CallLimitMs))
        != Status::Ok)
        return false;
    DriverTiming::sleep(ScanSleep, ScanMs);
    stopScan(scan, DriverTiming::limit(CallWait, CallLimitMs));
    return true;
}

QStringList ToolComm::BleNameList()
{
    if (!BleOpenSearch())
        return QStringList();
    QStringList names;
    {
        BleState &s = ble();
        QMutexLocker lock(&s.mutex);
        names = s.names;
    }
    const QString last = readIni(QStringLiteral("/Config/Name"));
    if (!last.isEmpty() && !names.contains(last))
        names << last;
    return names;
}

void ToolComm::BleOpen(QString name)
{
    if (!BleLayer::supported()) {
        SetOpened(false);
        return;
    }
    BleState &s = ble();
    {
        QMutexLocker lock(&s.mutex);
        s.owner = this;
    }
    s.steps = 0;
    writeIni(QStringLiteral("/Config/Name"), name);
    const QString id = readIni(QStringLiteral("/") + name + QStringLiteral("/ID"));
    if (id.isEmpty())
        return;

    // From here a platform error leaves the link closed and says nothing.
    DeviceInfo info;
    if (deviceFromId(id, &info, DriverTiming::limit(DeviceWait, DeviceLimitMs)) != Status::Ok
        || info.device.isNull()) {
        SetOpened(false);
        return;
    }
    Device previous;
    {
        QMutexLocker lock(&s.deviceMutex);
        previous = s.device;
        s.device = info.device;
        // What was found on the previous device goes with it.
        s.servicesResult.clear();
        s.notifyService = Service {};
        s.notifyCharacteristic = Characteristic {};
        s.writeService = Service {};
        s.writeCharacteristic = Characteristic {};
    }
    if (!previous.isNull())
        closeDevice(previous, DriverTiming::limit(CloseWait, DeviceCloseLimitMs));

    if (watchConnection(
            info.device, ConnectionStatusChanged, DriverTiming::limit(CallWait, CallLimitMs))
        != Status::Ok) {
        SetOpened(false);
        return;
    }
    QList<ServiceInfo> found;
    if (services(info.device, CacheMode::Uncached, &found,
            DriverTiming::limit(ServicesWait, ServicesLimitMs))
        != Status::Ok) {
        SetOpened(false);
        return;
    }
    {
        QMutexLocker lock(&s.deviceMutex);
        s.servicesResult = found;
    }
    qDebug() << "Services:" << found.size();

    for (const ServiceInfo &service : qAsConst(found)) {
        const QString serviceText = shortText(service.uuid);
        if (serviceText != QStringLiteral("FFE5") && serviceText != QStringLiteral("FFE0"))
            continue;
        qDebug() << "Service:" << serviceText;
        QList<CharacteristicInfo> characteristicList;
        if (characteristics(service.service, &characteristicList,
                DriverTiming::limit(ServicesWait, CharacteristicsLimitMs))
            != Status::Ok) {
            SetOpened(false);
            return;
        }
        for (const CharacteristicInfo &ch : qAsConst(characteristicList)) {
            qDebug() << "Charact:" << shortText(ch.uuid);
            if (ch.properties == NotifyOnly) {
                qDebug() << "具有通知权限；";
                {
                    QMutexLocker lock(&s.deviceMutex);
                    s.notifyService = service.service;
                    s.notifyCharacteristic = ch.characteristic;
                }
                AsyncState state = AsyncState::Error;
                if (writeClientConfiguration(ch.characteristic, ClientConfiguration::Notify, &state,
                        DriverTiming::limit(CallWait, CallLimitMs))
                    != Status::Ok) {
                    SetOpened(false);
                    return;
                }
                if (state == AsyncState::Error) {
                    qDebug() << "statuss.Status；";
                    break;
                }
                if (watchValue(ch.characteristic, BleValueChanged,
                        DriverTiming::limit(CallWait, CallLimitMs))
                    != Status::Ok) {
                    SetOpened(false);
                    return;
                }
                ++s.steps;
            } else if (ch.properties == WriteBoth) {
                qDebug() << "具有写入权限；";
                {
                    QMutexLocker lock(&s.deviceMutex);
                    s.writeService = service.service;
                    s.writeCharacteristic = ch.characteristic;
                }
                ++s.steps;
            }
        }
    }
    ++s.steps; // the device itself

    if (s.steps == 3) {
        // Logged before the flag changes: whoever sees the link open finds the line written.
        qDebug() << "蓝牙连接成功";
        linkKind = 3;
        SetOpened(true);
    } else {
        BleClose();
    }
}

void ToolComm::BleWrite(QByteArray bytes)
{
    BleState &s = ble();
    Characteristic target;
    {
        QMutexLocker lock(&s.deviceMutex);
        target = s.writeCharacteristic;
    }
    if (s.steps != 3 || target.isNull()) {
        SetOpened(false);
        return;
    }
    AsyncState state = AsyncState::Error;
    if (writeValue(target, bytes, &state, DriverTiming::limit(CallWait, CallLimitMs))
        != Status::Ok) {
        SetOpened(false);
        qDebug() << "写入异常";
        return;
    }
    if (state != AsyncState::Started)
        SetOpened(false);
}

void ToolComm::BleClose()
{
    BleState &s = ble();
    Device device;
    {
        QMutexLocker lock(&s.deviceMutex);
        device = s.device;
        if (device.isNull())
            return;
        s.device = Device {};
        s.notifyCharacteristic = Characteristic {};
        s.writeCharacteristic = Characteristic {};
        s.notifyService = Service {};
        s.writeService = Service {};
    }
    {
        // Nothing of the closed device may reach this link any more.
        QMutexLocker lock(&s.mutex);
        if (s.owner == this)
            s.owner = nullptr;
    }
    if (closeDevice(device, DriverTiming::limit(CloseWait, DeviceCloseLimitMs)) != Status::Ok) {
        qDebug() << "关闭异常；";
        SetOpened(false);
        return;
    }
    qDebug() << "关闭设备；";
    SetOpened(false);
}

void ToolComm::BleForget()
{
    if (!BleLayer::supported())
        return;
    BleState &s = ble();
    bool owner = false;
    {
        QMutexLocker lock(&s.mutex);
        owner = s.owner == this;
    }
    // A link destroyed without Close_slots must not keep the device connected, nor be reached by
    // its notifications.
    if (owner)
        BleClose();
    QMutexLocker lock(&s.mutex);
    if (s.owner == this)
        s.owner = nullptr;
}
