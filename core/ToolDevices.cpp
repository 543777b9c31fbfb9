/*
 * Adds, modifies, deletes and reads rows of the AcquisitionDevice and VerifyDevice tables. Every
 * write is a bound statement sent through ToolDb::write with a log prefix. Every read goes through
 * ToolDb::read with a row reader that maps columns by position, so the insert value order, the
 * reader's column indices and the table's column order must all agree. Modifications and deletions
 * find rows by SerialNumber, and integer fields are written as their decimal text.
 */
#include "Tool.h"

#include "ToolDb.h"

namespace {

// Reads nine columns in the order addAcquisitionDevice inserts them. Number and ScanInterval read
// as 0 when they are not integers.
Tool::Struct_AcquisitionDevice readAcquisitionRow(const ToolDb::Row &row)
{
    Tool::Struct_AcquisitionDevice device;
    device.Number = row.number(0);
    device.Model = row.text(1);
    device.SerialNumber = row.text(2);
    device.ScanInterval = row.number(3);
    device.ScanRate = row.text(4);
    device.ChannelConfig = row.text(5);
    device.SignalMode = row.text(6);
    device.IP_COM = row.text(7);
    device.Port_BaudRate = row.text(8);
    return device;
}

// Reads seven columns in the order addVerifyDevice inserts them.
Tool::Struct_VerifyDevice readVerifyRow(const ToolDb::Row &row)
{
    Tool::Struct_VerifyDevice device;
    device.Number = row.number(0);
    device.Name = row.text(1);
    device.Mode = row.text(2);
    device.SerialNumber = row.text(3);
    device.Manufacturer = row.text(4);
    device.Date = row.text(5);
    device.Note = row.text(6);
    return device;
}

} // namespace

// --- Acquisition devices ---

bool Tool::addAcquisitionDevice(const Struct_AcquisitionDevice &device)
{
    return ToolDb::write("添加采集设备：",
        QStringLiteral("insert into AcquisitionDevice values ( ?,?,?,?,?,?,?,?,?)"),
        { QString::number(device.Number), device.Model, device.SerialNumber,
            QString::number(device.ScanInterval), device.ScanRate, device.ChannelConfig,
            device.SignalMode, device.IP_COM, device.Port_BaudRate });
}

// Number, Model and SerialNumber keep their stored values. Every row with the given serial number
// is updated; a serial number that matches nothing updates no row and still returns true.
bool Tool::modifyAcquisitionDevice(const Struct_AcquisitionDevice &device)
{
    return ToolDb::write("修改采集设备：",
        QStringLiteral("UPDATE AcquisitionDevice SET ScanInterval = ?, ScanRate = ?, "
                       "ChannelConfig = ?, SignalMode = ?, IP_COM = ?, "
                       "Port_BaudRate = ? WHERE SerialNumber = ?"),
        { QString::number(device.ScanInterval), device.ScanRate, device.ChannelConfig,
            device.SignalMode, device.IP_COM, device.Port_BaudRate, device.SerialNumber });
}

bool Tool::deleteAcquisitionDevice(const QString &serialNumber)
{
    // Removes every row with that serial number.
    return ToolDb::write("删除采集设备：",
        QStringLiteral("delete from AcquisitionDevice where SerialNumber = ?"), { serialNumber });
}

bool Tool::getAcquisitionDevice(QList<Struct_AcquisitionDevice> &list)
{
    return queryAcquisitionDeviceWhere(list, QString(), {});
}

// Runs a statement the caller built, with no bound values. Its result columns must follow the
// table's order for the reader.
bool Tool::queryAcquisitionDevice(QList<Struct_AcquisitionDevice> &list, const QString &statement)
{
    return ToolDb::read(list, statement, {}, readAcquisitionRow);
}

// An empty where reads the whole table, and values bind to the ? marks of where in order.
bool Tool::queryAcquisitionDeviceWhere(
    QList<Struct_AcquisitionDevice> &list, const QString &where, const QVariantList &values)
{
    return ToolDb::read(
        list, ToolDb::selectWhere("AcquisitionDevice", where), values, readAcquisitionRow);
}

// --- Devices under validation ---

bool Tool::addVerifyDevice(const Struct_VerifyDevice &device)
{
    return ToolDb::write("添加验证设备：",
        QStringLiteral("insert into VerifyDevice values ( ?,?,?,?,?,?,?)"),
        { QString::number(device.Number), device.Name, device.Mode, device.SerialNumber,
            device.Manufacturer, device.Date, device.Note });
}

// Number and SerialNumber keep their stored values.
bool Tool::modifyVerifyDevice(const Struct_VerifyDevice &device)
{
    return ToolDb::write("修改验证设备：",
        QStringLiteral("UPDATE VerifyDevice SET Name = ?, Mode = ?, "
                       "Manufacturer = ?, Date = ?, Note = ? WHERE SerialNumber = ?"),
        { device.Name, device.Mode, device.Manufacturer, device.Date, device.Note,
            device.SerialNumber });
}

bool Tool::deleteVerifyDevice(const QString &serialNumber)
{
    return ToolDb::write("删除验证设备：",
        QStringLiteral("delete from VerifyDevice where SerialNumber = ?"), { serialNumber });
}

// An empty name reads every device; otherwise only devices with exactly that name are read.
bool Tool::getVerifyDevice(QList<Struct_VerifyDevice> &list, const QString &name)
{
    if (name.isEmpty())
        return queryVerifyDeviceWhere(list, QString(), {});
    return queryVerifyDeviceWhere(list, QStringLiteral("Name = ?"), { name });
}

Tool::Struct_VerifyDevice Tool::getVerifyDeviceSerialNumber(const QString &serialNumber)
{
    QList<Struct_VerifyDevice> list;
    const bool ok
        = queryVerifyDeviceWhere(list, QStringLiteral("SerialNumber = ?"), { serialNumber });
    // Returns a default record when the read fails, when nothing matches, or when more than one
    // device shares the serial number.
    return ToolDb::single(ok, list);
}

bool Tool::queryVerifyDevice(QList<Struct_VerifyDevice> &list, const QString &statement)
{
    return ToolDb::read(list, statement, {}, readVerifyRow);
}

bool Tool::queryVerifyDeviceWhere(
    QList<Struct_VerifyDevice> &list, const QString &where, const QVariantList &values)
{
    return ToolDb::read(list, ToolDb::selectWhere("VerifyDevice", where), values, readVerifyRow);
}
