#include "ReportJob.h"

namespace ReportPreparation {

QVector<int> keptScans(int scanCount, const QString &printInterval, const QString &scanInterval)
{
    const int print = printInterval.toInt();
    const int scan = scanInterval.toInt();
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
    p.CollectionInterval = options.PrintInterval;

    QStringList *const lists[] = { &p.ChannelNumber, &p.ChannelLabel, &p.ChannelUnit,
        &p.ChannelState, &p.ChannelA, &p.ChannelB, &p.ChannelC };
    for (int i = channelChecked.size() - 1; i >= 0; --i) {
        if (channelChecked.at(i))
            continue;
        for (QStringList *list : lists) {
            if (i < list->size())
                list->removeAt(i);
        }
    }
    for (int i = 0; i < channelChecked.size(); ++i) {
        if (channelChecked.at(i))
            job.Scans.Channels.append(i);
    }

    job.Scans.Store = store;
    job.Scans.Interval = qMax(0, opened.CollectionInterval.toInt());
    job.Scans.Positions
        = keptScans(store ? store->count() : 0, options.PrintInterval, opened.CollectionInterval);
    return job;
}

} // namespace ReportPreparation
