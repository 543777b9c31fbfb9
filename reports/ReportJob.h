#pragma once

#include <QDateTime>
#include <QList>
#include <QVector>

#include <memory>

#include "ReportExportRecord.h"
#include "ScanStore.h"
#include "Tool.h"

// Slots of the run's interval with no stored scan between two stored scans.
struct ScanGap
{
    int Missing = 0;
    QDateTime First;
    QDateTime Last;
};

// The rows a report's kept scans make, and the holes of missing scans before them: found in one
// pass over the stored times, once per export, and read by the page count and by the writers
// alike.
struct ReportRowMarks
{
    // Each row's store position and time (seconds since 1970).
    QVector<int> Positions;
    QVector<qint64> Seconds;
    // The rows that follow a hole, ascending, and each one's hole.
    QVector<int> GapRows;
    QVector<ScanGap> Gaps;
    // The scans missing from the first row to the run's last stored scan: the holes before
    // rows, and one after the last row when the print interval left that scan out.
    qint64 MissingScans = 0;
    // The run's last stored scan (store position), where the cover's span ends whatever the
    // print interval; -1 without rows.
    int LastScan = -1;

    // The hole before `row`, or null.
    const ScanGap *gapBefore(int row) const;
    // The holes before the rows first + 1 to last: the ones a table marks within a range.
    int gapsWithin(int first, int last) const;
};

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
    // The rows and holes of these scans when already found (ReportPreparation::prepare finds
    // them); null otherwise.
    std::shared_ptr<const ReportRowMarks> Marks;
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
// The rows and holes of `scans`: their Marks when found, found now otherwise. A scan whose
// reading count is wrong makes no row; the times between two rows are read once.
std::shared_ptr<const ReportRowMarks> rowMarks(const ReportScans &scans);

ReportJob prepare(const Tool::Struct_Parameters &opened, const QList<bool> &channelChecked,
    const std::shared_ptr<const ScanStore> &store, const Struct_ReportExport &options);

} // namespace ReportPreparation
