#pragma once

#include <QList>
#include <QVector>

#include <memory>

#include "ReportExportRecord.h"
#include "ScanStore.h"
#include "Tool.h"

// What a report is written from: the opened project's scans (shared, read-only), which of them
// the report keeps, and which stored channel each reported channel reads.
struct ReportScans
{
    std::shared_ptr<const ScanStore> Store;
    // Positions in the store, ascending.
    QVector<int> Positions;
    // For each channel of the report's project, its position among the stored channels.
    QVector<int> Channels;
    // The run's scan interval in seconds: a longer gap between stored scans is scans missing
    // (0: not known, nothing counted as missing).
    int Interval = 0;
};

// The project and scans a report is written from.
struct ReportJob
{
    Tool::Struct_Parameters Project;
    ReportScans Scans;
};

namespace ReportPreparation {

// Positions 0, k, 2k, ... of `scanCount` scans with k = print / scan interval (integer texts);
// k = 1 when the scan interval is 0 or not a number, or when the print interval is smaller.
QVector<int> keptScans(int scanCount, const QString &printInterval, const QString &scanInterval);

// The report's copy of the opened project: the sterilisation fields of the options, the print
// interval as its CollectionInterval (the F-value time step from here on), and only the checked
// channels, each keeping its own number, label, unit, state and coefficients. The kept scans are
// thinned by the opened project's scan interval. A scan whose reading count is wrong stays out
// of the report's rows (the report data drops it), whatever channels are checked.
ReportJob prepare(const Tool::Struct_Parameters &opened, const QList<bool> &channelChecked,
    const std::shared_ptr<const ScanStore> &store, const Struct_ReportExport &options);

} // namespace ReportPreparation
