#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Struct_Context.h"
#include "Tool.h"

// The project rows of a verification run. The online, offline and import windows each store one
// row per project, built here from what the run wizard left in the context record, so the three
// run modes cannot write the same run differently.
namespace RunProjects {

// What a project row is made of: the run part of the context record and the user's name.
struct RunRecord
{
    QList<ProjectInfo> Projects;
    // In run order: a channel's device ordinal is its position here plus one.
    QList<Tool::Struct_AcquisitionDevice> SelectedDevices;
    QList<ChannelInfo> Channels;
    // One name per device, "空" for none.
    QStringList CalibrationSources;
    QString StartTime;
    QString EndTime;
    QString UserName;
};

// The run as the wizard left it in the context record.
RunRecord fromContext(const Struct_Context &context);

// A text as one entry of a stored list, whose entries are joined with ",": each comma becomes a
// space. The units' serial numbers are their whole identity lines ("FLUKE,2638A,9876543,1.20"),
// and configuration and calibration names are typed freely: each would otherwise read back as
// several devices. The stored device lists are only shown, never looked up.
QString listEntry(const QString &text);

// A coefficient as stored in a project row: 0.05 gives "5.00000000E-02".
QString coefficientText(double value);

// One row per project, in project order. A project without channels still gets its row (with
// empty channel lists). The device lists are those of every device; interval and rate are the
// first device's, which every device of the run scans at. Nothing is stored.
QList<Tool::Struct_Parameters> buildProjectRows(const RunRecord &run);

} // namespace RunProjects
