/*
 * Validates segment rows in a fixed order and returns the first failing check's translated
 * message, comparing times in whole seconds.
 */
#include "SegmentChecks.h"

namespace {

qint64 seconds(const QDateTime &t)
{
    return t.toSecsSinceEpoch();
}

} // namespace

QString SegmentChecks::check(const QList<QDateTime> &starts, const QList<QDateTime> &ends,
    const QStringList &remarks, const QDateTime &acquisitionStart, const QDateTime &acquisitionEnd)
{
    QList<QDateTime> times;
    for (int i = 0; i < starts.size(); ++i) {
        // Starts and ends are interleaved into one list, so the ordering check covers each row's
        // end against its start and the next start against the previous end.
        times << starts.at(i) << ends.value(i);
        // Checked inside the loop, so an empty remark is reported before any time check, even for
        // a later row.
        if (remarks.value(i).isEmpty())
            return tr("备注信息不能为空!");
    }
    if (times.isEmpty())
        return QString();
    if (seconds(times.first()) < seconds(acquisitionStart))
        return tr("开始时间小于开始采集时间!");
    if (seconds(times.last()) > seconds(acquisitionEnd))
        return tr("结束时间大于结束采集时间!");
    for (int i = 1; i < times.size(); ++i) {
        if (seconds(times.at(i)) < seconds(times.at(i - 1)))
            return tr("分段时间错误!");
    }
    return QString();
}
