/*
 * Turns the run state left in the context record into the rows stored for a verification run, one
 * per project. fromContext copies that state into a RunRecord; buildProjectRows fills the device
 * fields shared by all rows once, then copies them into each project's row along with that
 * project's settings and channels.
 */
#include "RunProjects.h"

namespace RunProjects {

RunRecord fromContext(const Struct_Context &context)
{
    RunRecord run;
    run.Projects = context.Projects;
    run.SelectedDevices = context.SelectedDevices;
    run.Channels = context.Channels;
    run.CalibrationSources = context.CalibrationSources;
    run.StartTime = context.StartTime;
    run.EndTime = context.EndTime;
    run.UserName = context.CurrentUser.Name;
    return run;
}

QString listEntry(const QString &text)
{
    // The copy is needed because replace works in place and the argument is const; "A,B" gives "A
    // B".
    QString entry = text;
    return entry.replace(QLatin1Char(','), QLatin1Char(' '));
}

QString coefficientText(double value)
{
    // Scientific notation with eight digits after the point: 1.5 gives "1.50000000E+00".
    return QString::number(value, 'E', 8);
}

QList<Tool::Struct_Parameters> buildProjectRows(const RunRecord &run)
{
    // Built once from the devices in run order. Each row starts as a copy of it, so every row
    // carries the same device lists.
    Tool::Struct_Parameters devices;
    for (const Tool::Struct_AcquisitionDevice &device : run.SelectedDevices) {
        devices.CollectionNumber.append(QString::number(device.Number));
        devices.CollectionModel.append(device.Model);
        devices.CollectionSN.append(listEntry(device.SerialNumber));
        devices.CollectionSignalMode.append(device.SignalMode);
        devices.CollectionSignal1.append(device.IP_COM);
        devices.CollectionSignal2.append(device.Port_BaudRate);
        devices.ChannelName.append(listEntry(device.ChannelConfig));
    }
    // With no devices, interval and rate keep the structure's defaults.
    if (!run.SelectedDevices.isEmpty()) {
        devices.CollectionInterval = QString::number(run.SelectedDevices.first().ScanInterval);
        devices.CollectionRate = run.SelectedDevices.first().ScanRate;
    }
    for (const QString &source : run.CalibrationSources)
        devices.ChannelSource.append(listEntry(source));
    devices.AddName = run.UserName;
    devices.AddTime = run.StartTime;
    devices.Start = run.StartTime;
    devices.End = run.EndTime;

    QList<Tool::Struct_Parameters> rows;
    for (int j = 0; j < run.Projects.size(); ++j) {
        const ProjectInfo &project = run.Projects.at(j);
        Tool::Struct_Parameters row = devices;
        row.Name = project.Name;
        row.Remarks = project.Remarks;
        row.SterilizationDevice = project.SterilizationDevice;
        row.SterilizationType = project.SterilizationType;
        row.SterilizationT0 = project.SterilizationT0;
        row.SterilizationZ = project.SterilizationZ;
        row.SterilizationCount = project.SterilizationCount;
        row.SterilizationParameter = project.SterilizationParameter;
        row.Layout = project.Layout;
        for (const ChannelInfo &channel : run.Channels) {
            // A channel goes to the row whose position in Projects equals its ProjectIndex, so a
            // channel whose index lies outside the projects lands in no row. Its seven values are
            // appended together, which keeps the channel lists aligned by position.
            if (channel.ProjectIndex != j)
                continue;
            row.ChannelNumber.append(channel.Number);
            row.ChannelLabel.append(channel.Label);
            row.ChannelUnit.append(channel.Unit);
            row.ChannelState.append(channel.State);
            row.ChannelA.append(coefficientText(channel.A));
            row.ChannelB.append(coefficientText(channel.B));
            row.ChannelC.append(coefficientText(channel.C));
        }
        rows.append(row);
    }
    return rows;
}

} // namespace RunProjects
