#pragma once

#include <QDateTime>
#include <QStringList>

#include <memory>

#include "ReportJob.h"
#include "ScanStore.h"
#include "Tool.h"
#include "VerificationReportMain.h"

// Small projects and scan stores for the report data tests.
namespace ReportFixtures {

inline QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A project of the given units, labelled T1, T2, ... with numbers 1-101, 1-102, ... and no
// correction.
inline Tool::Struct_Parameters project(const QStringList &units)
{
    Tool::Struct_Parameters p;
    p.Name = QStringLiteral("run");
    p.SterilizationType = QStringLiteral("湿热灭菌F0");
    p.SterilizationT0 = QStringLiteral("121.1");
    p.SterilizationZ = QStringLiteral("10");
    p.SterilizationCount = QStringLiteral("整个验证周期");
    p.CollectionInterval = QStringLiteral("60");
    for (int i = 0; i < units.size(); ++i) {
        p.ChannelNumber << QStringLiteral("1-%1").arg(101 + i);
        p.ChannelLabel << QStringLiteral("T%1").arg(i + 1);
        p.ChannelUnit << units.at(i);
        p.ChannelState << QStringLiteral("合格");
        p.ChannelA << QStringLiteral("0");
        p.ChannelB << QStringLiteral("0");
        p.ChannelC << QStringLiteral("0");
    }
    return p;
}

// Scans of `channels` readings each, one every `step` seconds from `first`.
inline std::shared_ptr<ScanStore> store(
    int channels, const QDateTime &first, int step, const QList<QStringList> &scans)
{
    auto s = std::make_shared<ScanStore>(channels);
    for (int i = 0; i < scans.size(); ++i)
        s->append(first.addSecs(qint64(i) * step), scans.at(i).join(QLatin1Char(',')));
    return s;
}

// Every scan of the store, every channel in place.
inline ReportScans all(const std::shared_ptr<const ScanStore> &store)
{
    ReportScans scans;
    scans.Store = store;
    for (int i = 0; i < store->count(); ++i)
        scans.Positions.append(i);
    for (int c = 0; c < store->channels(); ++c)
        scans.Channels.append(c);
    return scans;
}

inline Struct_Segment segment(const QList<QPair<QString, QString>> &ranges)
{
    Struct_Segment s;
    s.Count = QString::number(ranges.size());
    for (const auto &r : ranges) {
        s.StartTime << at(r.first);
        s.EndTime << at(r.second);
        s.Remarks << QStringLiteral("seg");
    }
    return s;
}

} // namespace ReportFixtures
