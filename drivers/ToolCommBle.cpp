#include "ToolComm.h"

#include "platform/ble/BleLayer.h"

// The Bluetooth LE branch of the link. Until the Bluetooth layer is wired in, every program
// behaves as the build without Bluetooth: no scan, an empty name list, and a "蓝牙" open that
// leaves the link closed.

void ToolComm::BleResetScanLists() { }

bool ToolComm::BleOpenSearch()
{
    return false;
}

QStringList ToolComm::BleNameList()
{
    if (!BleOpenSearch())
        return QStringList();
    return QStringList();
}

void ToolComm::BleOpen(QString name)
{
    Q_UNUSED(name);
    opened = false;
}

void ToolComm::BleWrite(QByteArray bytes)
{
    Q_UNUSED(bytes);
    opened = false;
}

void ToolComm::BleClose()
{
    opened = false;
}

void ToolComm::BleForget() { }
