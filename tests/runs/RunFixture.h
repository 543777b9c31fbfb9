/*
 * Builds test records with fixed field values: channel configurations, acquisition devices,
 * calibrations, projects and an online run context. Helpers also clear the stored tables, read one
 * count and collect audit details, all through Qt's default SQL connection. That connection must
 * already be open when those helpers are called. The configuration builders append one entry per
 * channel to each of the parallel per-channel lists, so every list stays as long as the
 * configuration's Number.
 */
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "Struct_Context.h"
#include "Tool.h"

// Devices, configurations, calibrations and projects for the run-wizard tests.
namespace RunFixture {

// A configuration whose channels are numbered from `first` with the given units.
inline Tool::Struct_ChannelConfig config(
    const QString &name, const QStringList &units, int first = 101)
{
    // Each unit adds exactly one entry to every per-channel list, and Number is units.size(), so
    // all lists match it; e.g. units {"℃","℃"} with first 101 gives channels "101" and "102",
    // labelled "L101" and "L102" with coefficients "a101", "a102" and so on.
    Tool::Struct_ChannelConfig c;
    c.Name = name;
    c.Time = QStringLiteral("2025-01-01 00:00:00");
    c.Mode = QStringLiteral("Fluke 2638A");
    c.Module = QStringLiteral("M");
    c.Number = units.size();
    for (int k = 0; k < units.size(); ++k) {
        const QString n = QString::number(first + k);
        c.ChannelNumber << n;
        c.ChannelLabel << QStringLiteral("L") + n;
        c.ChannelType << QStringLiteral("T");
        c.ChannelFunction << QStringLiteral("TEMP");
        c.ChannelWire << QStringLiteral("2");
        c.MX_B_M << QStringLiteral("1");
        c.MX_B_B << QStringLiteral("0");
        c.A_C0 << QStringLiteral("a") + n;
        c.B_C1 << QStringLiteral("b") + n;
        c.C_C2 << QStringLiteral("c") + n;
        c.D_C3 << QStringLiteral("d") + n;
        c.R0_C4 << QStringLiteral("100");
        c.A4_C5 << QStringLiteral("0");
        c.B4_C6 << QStringLiteral("0");
        c.ChannelUnit << units.at(k);
    }
    c.Way = QStringLiteral("internal");
    c.Temp = QStringLiteral("25");
    return c;
}

// Appends channel `number` to `c`: a K thermocouple in ℃ labelled "T" + number, unit gain, no
// coefficients; the configuration's cold junction is compensated internally.
inline void addThermocouple(Tool::Struct_ChannelConfig &c, const QString &number)
{
    // Number is raised together with the appends, so it keeps matching each list's length when
    // this is called on a configuration that already has channels.
    ++c.Number;
    c.ChannelNumber << number;
    c.ChannelLabel << QStringLiteral("T") + number;
    c.ChannelType << QStringLiteral("热电偶");
    c.ChannelFunction << QStringLiteral("K");
    c.ChannelWire << QStringLiteral("二线制");
    c.ChannelUnit << QStringLiteral("℃");
    c.MX_B_M << "1";
    c.MX_B_B << "0";
    // A thermocouple uses no coefficients, but each of the seven lists still gets an empty entry
    // so they stay parallel to ChannelNumber.
    for (QStringList *list :
        { &c.A_C0, &c.B_C1, &c.C_C2, &c.D_C3, &c.R0_C4, &c.A4_C5, &c.B4_C6 })
        *list << QString();
    c.Way = QStringLiteral("内部补偿");
}

// "cfg": thermocouples (addThermocouple) on the given channel numbers.
inline Tool::Struct_ChannelConfig thermocoupleConfig(const QStringList &numbers)
{
    // Starts from an empty configuration, so Number ends as numbers.size(); an empty list gives a
    // configuration with no channels.
    Tool::Struct_ChannelConfig c;
    c.Name = QStringLiteral("cfg");
    for (const QString &n : numbers)
        addThermocouple(c, n);
    return c;
}

inline Tool::Struct_AcquisitionDevice device(
    int number, const QString &model, const QString &configName)
{
    Tool::Struct_AcquisitionDevice d;
    d.Number = number;
    d.Model = model;
    // The serial number follows the unit number, e.g. 3 gives "SN3".
    d.SerialNumber = QStringLiteral("SN%1").arg(number);
    d.ScanInterval = 2;
    d.ScanRate = QStringLiteral("快速");
    d.ChannelConfig = configName;
    d.SignalMode = QStringLiteral("网络");
    d.IP_COM = QStringLiteral("127.0.0.1");
    d.Port_BaudRate = QStringLiteral("3490");
    return d;
}

inline Tool::Struct_Calibration calibration(const QString &name, const QString &configName,
    const QString &addTime, const QString &states, const QString &a, const QString &b,
    const QString &c, const QString &priorName = {})
{
    Tool::Struct_Calibration r;
    r.Name = name;
    r.AddUser = QStringLiteral("Admin");
    r.AddTime = addTime;
    r.ChConfigName = configName;
    r.PriorName = priorName;
    r.ChannelState = states;
    r.ChannelA = a;
    r.ChannelB = b;
    r.ChannelC = c;
    // One calibration point is stored whatever states and coefficients are passed.
    r.CalibrationDot = QStringList { QStringLiteral("100") };
    return r;
}

inline ProjectInfo project(const QString &name, const QString &device)
{
    ProjectInfo p;
    p.Name = name;
    p.SterilizationDevice = device;
    p.SterilizationType = QStringLiteral("湿热灭菌F0");
    p.SterilizationT0 = QStringLiteral("121");
    p.SterilizationZ = QStringLiteral("10");
    p.SterilizationCount = QStringLiteral("整个验证周期");
    p.SterilizationParameter = QStringLiteral("0");
    p.Layout = QStringLiteral("空");
    return p;
}

// An online run of `projects` projects over `channels` channels of one 2638A at 1 s, channel c in
// project c % projects; a store test fills a window with it and hands it the scans the worker would.
inline Struct_Context onlineStoreContext(int projects, int channels)
{
    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    context.DataAccuracy = 2;
    context.RunMode = QStringLiteral("在线");
    for (int p = 0; p < projects; ++p) {
        // Projects are named P1, P2 and so on, with no device; T0 is set again here, replacing the
        // 121 that project() gives.
        ProjectInfo one = project(QStringLiteral("P%1").arg(p + 1), QString());
        one.SterilizationT0 = QStringLiteral("121.1");
        context.Projects << one;
    }
    Tool::Struct_AcquisitionDevice unit;
    unit.Number = 1;
    unit.Model = QStringLiteral("Fluke 2638A");
    unit.ScanInterval = 1;
    unit.ScanRate = QStringLiteral("快速");
    context.SelectedDevices << unit;
    // One empty configuration matches the single selected unit, so the per-device lists keep the
    // same length.
    context.ChannelConfigs << Tool::Struct_ChannelConfig();
    for (int c = 0; c < channels; ++c) {
        ChannelInfo info;
        info.DeviceIndex = 0;
        // Channels take turns across the projects: with 2 projects and 5 channels, channels 0, 2
        // and 4 go to P1 and channels 1 and 3 go to P2.
        info.ProjectIndex = c % projects;
        // For c = 0 this gives "1-101": unit 1, then the channel number.
        info.Number = QStringLiteral("1-10%1").arg(c + 1);
        info.Label = info.Number;
        info.Unit = QStringLiteral("℃");
        context.Channels << info;
    }
    // A fixed one-day window, independent of the real clock.
    context.StartTime = QStringLiteral("2026-03-01 08:00:00");
    context.EndTime = QStringLiteral("2026-03-02 08:00:00");
    return context;
}

inline void clearTables()
{
    QSqlQuery q;
    // Each delete's result is not checked, so a table that fails to clear does not stop the
    // others.
    for (const char *table :
        { "Parameters", "ParametersData", "PriorCalibration", "PosterioriCalibration",
            "ChannelConfig", "AcquisitionDevice", "VerifyDevice", "Layout", "AuditLog" })
        q.exec(QStringLiteral("delete from ") + QLatin1String(table));
}

// The first column of the first row a query gives (a count), -1 when it gives none.
inline int count(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query;
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    // A prepare that fails makes exec fail too, so that case also gives -1, the same as no row.
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

// The details of every audit row.
inline QStringList audits()
{
    QList<Tool::Struct_AuditLog> list;
    // An empty condition and no bound values ask for every row; the details keep the order the
    // query returns.
    Tool::queryAuditLogWhere(list, QString(), {});
    QStringList details;
    for (const auto &row : qAsConst(list))
        details << row.Details;
    return details;
}

} // namespace RunFixture
