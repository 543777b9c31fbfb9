/*
 * Builds what a report is written from. prepare copies the opened project, applies the export
 * options' sterilisation fields and print interval, drops unchecked channels, and records the
 * stored channel index and kept scan positions for the report. keptScans thins the positions by
 * the ratio of print interval to scan interval. rowMarks then walks the kept positions once
 * against the stored times to find the rows, the holes of missing scans before them, and the total
 * missing. gapBefore and gapsWithin binary-search the ascending GapRows, which Gaps parallels
 * index for index.
 */
#include "ReportJob.h"

#include <algorithm>
#include <limits>

const ScanGap *ReportRowMarks::gapBefore(int row) const
{
    // A hit only when the found element equals row. With GapRows {3, 7}, row 7 gives Gaps[1] and
    // row 5 gives null.
    const auto it = std::lower_bound(GapRows.begin(), GapRows.end(), row);
    return it != GapRows.end() && *it == row ? &Gaps.at(int(it - GapRows.begin())) : nullptr;
}

int ReportRowMarks::gapsWithin(int first, int last) const
{
    // An empty or reversed range has no rows after first.
    if (last <= first)
        return 0;
    // upper_bound from first leaves out a hole before first itself, so rows first + 1 to last are
    // counted. With GapRows {3, 7}, first 3 and last 7 give 1.
    const auto from = std::upper_bound(GapRows.begin(), GapRows.end(), first);
    const auto to = std::upper_bound(GapRows.begin(), GapRows.end(), last);
    return int(to - from);
}

namespace ReportPreparation {

std::shared_ptr<const ReportRowMarks> rowMarks(const ReportScans &scans)
{
    // Marks already found are returned as they are, so a job's marks are computed once.
    if (scans.Marks)
        return scans.Marks;
    auto marks = std::make_shared<ReportRowMarks>();
    const ScanStore *store = scans.Store.get();
    // Without a store, empty marks with LastScan -1.
    if (!store)
        return marks;
    marks->Positions.reserve(scans.Positions.size());
    marks->Seconds.reserve(scans.Positions.size());
    const int interval = scans.Interval;
    // Every stored scan between two positions, kept or not: a longer step than the run's
    // interval between neighbours is scans missing, round(step / interval) - 1 of them.
    auto holeBetween = [store, interval](int from, int to) {
        ScanGap gap;
        if (interval <= 0)
            return gap;
        for (int i = from; i < to; ++i) {
            // A stored time that does not read as one measures no step.
            if (!store->time(i).isValid() || !store->time(i + 1).isValid())
                continue;
            const qint64 step = store->seconds(i + 1) - store->seconds(i);
            // Rounds step / interval to the nearest whole slot. At interval 10, step 26 gives (26
            // + 5) / 10 - 1 = 2 missing, while step 14 gives 0, so jitter under half an interval
            // is no hole.
            const qint64 missing = (step + interval / 2) / interval - 1;
            if (missing <= 0)
                continue;
            // First comes from the earliest hole only, while Last is overwritten by each later
            // one: all holes between two rows merge into one gap.
            if (gap.Missing == 0)
                gap.First = store->time(i).addSecs(interval);
            gap.Last = store->time(i + 1).addSecs(-interval);
            // The sum stops at the int maximum instead of overflowing.
            gap.Missing
                += int(qMin<qint64>(missing, std::numeric_limits<int>::max() - gap.Missing));
        }
        return gap;
    };
    int previous = -1;
    for (int position : scans.Positions) {
        // Out-of-range and misaligned scans make no row. previous stays on the last row, so the
        // next hole search spans the skipped scans' times too.
        if (position < 0 || position >= store->count() || store->isMisaligned(position))
            continue;
        if (previous >= 0) {
            const ScanGap gap = holeBetween(previous, position);
            if (gap.Missing > 0) {
                // Positions.size() before the append is the index of the row about to be added, so
                // the hole is filed under the row it precedes.
                marks->GapRows.append(marks->Positions.size());
                marks->Gaps.append(gap);
                marks->MissingScans += gap.Missing;
            }
        }
        previous = position;
        marks->Positions.append(position);
        marks->Seconds.append(store->seconds(position));
    }
    // The run goes on past the last row when the print interval leaves its last scans out: what
    // was missed there is the report's too.
    if (previous >= 0) {
        // The store's last scan, whether or not the print interval kept it.
        marks->LastScan = store->count() - 1;
        // Only this trailing hole's count is added; no row follows it, so it gets no GapRows
        // entry.
        marks->MissingScans += holeBetween(previous, marks->LastScan).Missing;
    }
    return marks;
}

QVector<int> keptScans(int scanCount, const QString &printInterval, const QString &scanInterval)
{
    const int print = printInterval.toInt();
    const int scan = scanInterval.toInt();
    // Integer division: print "60" and scan "10" give step 6, so positions 0, 6, 12 and so on.
    // Text that toInt cannot read gives 0, and a scan interval of 0 gives step 1.
    int step = scan > 0 ? print / scan : 1;
    // The export options refuse such intervals; a step below 1 would keep nothing or loop.
    if (step < 1)
        step = 1;
    QVector<int> kept;
    kept.reserve(scanCount / step + 1);
    for (int i = 0; i < scanCount; i += step)
        kept.append(i);
    return kept;
}

ReportJob prepare(const Tool::Struct_Parameters &opened, const QList<bool> &channelChecked,
    const std::shared_ptr<const ScanStore> &store, const Struct_ReportExport &options)
{
    ReportJob job;
    Tool::Struct_Parameters &p = job.Project;
    p = opened;
    p.SterilizationType = options.SterilizationType;
    p.SterilizationT0 = options.SterilizationT0;
    p.SterilizationZ = options.SterilizationZ;
    p.SterilizationCount = options.SterilizationCount;
    p.SterilizationParameter = options.SterilizationParameter;
    // From here p's CollectionInterval is the print interval, so the scan interval below is read
    // from `opened`.
    p.CollectionInterval = options.PrintInterval;

    QStringList *const lists[] = { &p.ChannelNumber, &p.ChannelLabel, &p.ChannelUnit,
        &p.ChannelState, &p.ChannelA, &p.ChannelB, &p.ChannelC };
    // Removing from the back keeps the indices of lower channels valid. A list too short for the
    // index is left as it is.
    for (int i = channelChecked.size() - 1; i >= 0; --i) {
        if (channelChecked.at(i))
            continue;
        for (QStringList *list : lists) {
            if (i < list->size())
                list->removeAt(i);
        }
    }
    // Ascending stored indices of the checked channels, the same order the trimmed lists keep.
    for (int i = 0; i < channelChecked.size(); ++i) {
        if (channelChecked.at(i))
            job.Scans.Channels.append(i);
    }

    job.Scans.Store = store;
    // A negative interval becomes 0, which holeBetween treats as unknown.
    job.Scans.Interval = qMax(0, opened.CollectionInterval.toInt());
    job.Scans.Positions
        = keptScans(store ? store->count() : 0, options.PrintInterval, opened.CollectionInterval);
    job.Scans.Marks = rowMarks(job.Scans);
    return job;
}

} // namespace ReportPreparation
