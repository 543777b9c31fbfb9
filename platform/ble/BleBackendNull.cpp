/*
 * Builds the layer with no Bluetooth LE platform behind it. Each call ignores its time limit and
 * answers at once. defaultAdapter succeeds with a default Adapter, and every other operation
 * returns Status::Failed. Output pointers are filled only when they are non-null, and failed
 * writes also set their state to AsyncState::Error.
 */
#include "BleLayer.h"

// The build without Bluetooth LE: no adapter, no thread, and every other call fails. The link does
// not even get this far, since supported() is false.

namespace BleLayer {

QString backendName()
{
    return QStringLiteral("none");
}

bool supported()
{
    return false;
}

// Unlike the other calls, this one succeeds: the caller gets a value-initialized Adapter, so "no
// adapter" is an answer here rather than an error.
Status defaultAdapter(Adapter *adapter, int)
{
    if (adapter)
        *adapter = Adapter {};
    return Status::Ok;
}

Status radioState(RadioState *, int)
{
    return Status::Failed;
}

// The scan handle is cleared, so a caller that ignores the status does not keep a stale handle.
Status startScan(ScanMode, AdvertisementHandler, Scan *scan, int)
{
    if (scan)
        *scan = Scan {};
    return Status::Failed;
}

Status stopScan(Scan, int)
{
    return Status::Failed;
}

Status deviceFromAddress(quint64, DeviceInfo *info, int)
{
    if (info)
        *info = DeviceInfo {};
    return Status::Failed;
}

Status deviceFromId(const QString &, DeviceInfo *info, int)
{
    if (info)
        *info = DeviceInfo {};
    return Status::Failed;
}

Status watchConnection(Device, ConnectionHandler, int)
{
    return Status::Failed;
}

Status services(Device, CacheMode, QList<ServiceInfo> *, int)
{
    return Status::Failed;
}

Status characteristics(Service, QList<CharacteristicInfo> *, int)
{
    return Status::Failed;
}

Status writeClientConfiguration(Characteristic, ClientConfiguration, AsyncState *state, int)
{
    if (state)
        *state = AsyncState::Error;
    return Status::Failed;
}

Status watchValue(Characteristic, ValueHandler, int)
{
    return Status::Failed;
}

Status writeValue(Characteristic, const QByteArray &, AsyncState *state, int)
{
    if (state)
        *state = AsyncState::Error;
    return Status::Failed;
}

Status closeDevice(Device, int)
{
    return Status::Failed;
}

} // namespace BleLayer
