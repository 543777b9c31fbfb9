#pragma once

// The online run the live-view benchmarks drive: `projects` sterilisation projects fed by
// `devices` Fluke 2638A units of `perDevice` channels at 1 s, channels dealt to the projects in
// turn, every tenth one a humidity channel, all calibrated.
#include <QString>

#include "Struct_Context.h"

namespace BenchSupport {

// `count` moist-heat projects named prefix-1, prefix-2, ... (F0 at 121.1 ℃, z = 10, no layout).
inline void addProjects(Struct_Context &context, int count, const QString &prefix)
{
    for (int p = 0; p < count; ++p) {
        ProjectInfo info;
        info.Name = QStringLiteral("%1-%2").arg(prefix).arg(p + 1);
        info.SterilizationType = QStringLiteral("湿热灭菌F0");
        info.SterilizationT0 = QStringLiteral("121.1");
        info.SterilizationZ = QStringLiteral("10");
        info.SterilizationCount = QStringLiteral("整个验证周期");
        info.SterilizationParameter = QStringLiteral("0");
        info.Layout = QStringLiteral("空");
        context.Projects << info;
    }
}

inline Struct_Context onlineRunContext(int projects, int devices, int perDevice)
{
    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    context.DataAccuracy = 2;
    addProjects(context, projects, QStringLiteral("B1"));
    for (int d = 0; d < devices; ++d) {
        Tool::Struct_AcquisitionDevice device;
        device.Number = d + 1;
        device.Model = QStringLiteral("Fluke 2638A");
        device.ScanInterval = 1;
        device.ScanRate = QStringLiteral("快速");
        context.SelectedDevices << device;
        context.CalibrationSources << QStringLiteral("空");
        context.ChannelConfigs << Tool::Struct_ChannelConfig();
        for (int c = 0; c < perDevice; ++c) {
            ChannelInfo info;
            info.DeviceIndex = d;
            info.ProjectIndex = (d * perDevice + c) % projects;
            info.Number = QStringLiteral("%1-%2").arg(d + 1).arg(101 + c);
            info.Label = info.Number;
            info.Unit = c % 10 == 9 ? QStringLiteral("%RH") : QStringLiteral("℃");
            info.State = QStringLiteral("已校准");
            info.A = 0.05;
            info.B = 0.001;
            info.C = 0.00001;
            context.Channels << info;
        }
    }
    return context;
}

} // namespace BenchSupport
