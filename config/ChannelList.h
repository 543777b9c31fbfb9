#pragma once

#include <QList>

#include "Collection.h"
#include "Tool.h"

// The one rule that turns a stored channel configuration into the channel list the drivers take.
// Used by the channel table editor, the acquisition-device page, the run windows and the
// calibration, so every one of them configures an instrument the same way.
namespace ChannelList {

// One record per channel, for i below config.Number, in list order. Gain and offset go through
// QString::toFloat, so a text that is no number ("" or "1,5") gives 0.0; coefficients travel as
// texts; Way and Temp go into every record; labels are not read. A list shorter than Number gives
// "" for its missing entries (and so a gain of 0.0). Number 0 or below gives an empty list.
QList<Collection::Channel> fromConfig(const Tool::Struct_ChannelConfig &config);

} // namespace ChannelList
