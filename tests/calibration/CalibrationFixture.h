#pragma once

#include <QString>
#include <QStringList>

#include "Tool.h"

// Records the calibration tests put into a temporary database.
namespace CalibrationFixture {

// A configuration of channels 101, 102, ... with the given units (labels T1, T2, ...).
Tool::Struct_ChannelConfig channelConfig(const QString &name, const QStringList &units);

// A stored prior project of configuration `config` with per-channel states and coefficients.
Tool::Struct_Calibration priorProject(
    const QString &name, const QString &config, const QString &addTime, const QString &states);

// A device that the calibration accepts.
Tool::Struct_AcquisitionDevice device(const QString &config, int number = 1);

} // namespace CalibrationFixture
