#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Tool.h"

class Collection;

// The checks and list building of the two dialogs that create a channel configuration, kept apart
// from the widgets. Texts come back translated and empty when a check passes.
namespace ChannelConfigRules {

// The flags of the six module boxes as stored: "1" or "0" each, joined with ",".
QString moduleText(const QList<bool> &checked);

// Channels taken by the reference probe of an external compensation: 1 for a two-wire probe,
// else 2; 0 for every other compensation. `temp` is the stored compensation value.
int referenceChannels(const QString &way, const QString &temp);

// The input checks of the new-configuration dialog, first failure wins: name (given, without ","),
// stored name, count, modules, compensation value, capacity of the chosen modules.
QString checkNewConfig(const Tool::Struct_ChannelConfig &config, Collection *driver);

// The channel numbers a new table starts with: the driver's list for the count and modules less
// the reference channels. When that leaves fewer than `Number` (a reference probe on a full
// module), the driver is asked again for the count plus the reference channels. The result may
// still be short: the caller refuses to open a table then.
QStringList startNumbers(Collection *driver, const Tool::Struct_ChannelConfig &config);

// Every channel number of the used modules, less the reference channels (the number editor's
// list).
QStringList offeredNumbers(Collection *driver, const Tool::Struct_ChannelConfig &config);

// The checks of "新建文件" on a record whose lists were taken from the table: unique and
// ascending numbers, no "," in any entry (it would split the entry when read back), gains and
// offsets that are numbers, the coefficients the range of each row uses (the driver's mask) that
// are numbers, then the driver's own channel check (its text unchanged).
QString checkTable(const Tool::Struct_ChannelConfig &config, Collection *driver);

} // namespace ChannelConfigRules
