#pragma once

#include <QDateTime>
#include <QStringList>

#include <memory>

#include "ReportGeneration.h"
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

// A report over `scans` scans every 60 s from `first` of a project of these units, one segment over
// the whole run in every table, every flag given; the readings climb 0.1 a scan, 1 a channel.
inline ReportInputs reportInputs(const QStringList &units, int scans, const QList<int> &flags,
    const QString &path, const QDateTime &first)
{
    ReportInputs in;
    Tool::Struct_Parameters p = project(units);
    p.AddName = QStringLiteral("Admin");
    p.CollectionModel = QStringList { QStringLiteral("Fluke 2638A") };
    p.CollectionSN = QStringList { QStringLiteral("SN-A") };
    p.ChannelName = QStringList { QStringLiteral("cfg") };
    p.ChannelSource = QStringList { QStringLiteral("空") };
    p.SterilizationCount = QStringLiteral("最高温度>xx");
    p.SterilizationParameter = QStringLiteral("121");
    QList<QStringList> readings;
    for (int s = 0; s < scans; ++s) {
        QStringList scan;
        for (int c = 0; c < units.size(); ++c)
            scan << QString::number(120 + s * 0.1 + c, 'f', 2);
        readings << scan;
    }
    in.Job.Project = p;
    in.Job.Scans = all(store(units.size(), first, 60, readings));
    in.Job.Scans.Interval = 60;
    for (int f : flags)
        in.Options.Tables[f] = true;
    for (Struct_Segment &s : in.Options.Segments) {
        s.Count = QStringLiteral("1");
        s.StartTime = { first };
        s.EndTime = { first.addSecs(qint64(scans - 1) * 60) };
        s.Remarks = QStringList { QStringLiteral("全程") };
    }
    in.Options.Path = path;
    in.Decimals = 2;
    in.Version = QStringLiteral("V1.2.6");
    in.CorporateName = QStringLiteral("某某制药");
    in.Settings.Time = true;
    in.Settings.Logo = true;
    return in;
}

// The report's scans with `missing` of them left out after the first `before`: a hole in the
// run, as a unit that stopped answering leaves it.
inline void leaveOut(ReportInputs &in, int before, int missing)
{
    const ScanStore &old = *in.Job.Scans.Store;
    auto kept = std::make_shared<ScanStore>(old.channels());
    for (int i = 0; i < old.count(); ++i) {
        if (i >= before && i < before + missing)
            continue;
        QStringList readings;
        for (int c = 0; c < old.channels(); ++c)
            readings << QString::number(old.value(i, c), 'f', 2);
        kept->append(old.time(i), readings.join(QLatin1Char(',')));
    }
    const int interval = in.Job.Scans.Interval;
    in.Job.Scans = all(kept);
    in.Job.Scans.Interval = interval;
}

// The report's project as two units, the first half of its channels on unit 1 ("Fluke 1586A"),
// the rest on unit 2 ("Fluke 2638A"), and unit 2 frozen for `count` scans from scan `from`: its
// cells are stored empty there, as a run stores a unit that stopped answering.
inline void freezeSecondUnit(ReportInputs &in, int from, int count)
{
    Tool::Struct_Parameters &p = in.Job.Project;
    const int channels = p.ChannelNumber.size();
    const int first = (channels + 1) / 2;
    for (int c = first; c < channels; ++c)
        p.ChannelNumber[c] = QStringLiteral("2-%1").arg(101 + c - first);
    p.CollectionModel
        = QStringList { QStringLiteral("Fluke 1586A"), QStringLiteral("Fluke 2638A") };
    p.CollectionSN = QStringList { QStringLiteral("SN-A"), QStringLiteral("SN-B") };
    p.ChannelName = QStringList { QStringLiteral("cfg"), QStringLiteral("cfg2") };
    const ScanStore &old = *in.Job.Scans.Store;
    auto kept = std::make_shared<ScanStore>(old.channels());
    for (int i = 0; i < old.count(); ++i) {
        QStringList readings;
        for (int c = 0; c < old.channels(); ++c)
            readings << (c >= first && i >= from && i < from + count
                    ? QString()
                    : QString::number(old.value(i, c), 'f', 2));
        kept->append(old.time(i), readings.join(QLatin1Char(',')));
    }
    const int interval = in.Job.Scans.Interval;
    in.Job.Scans = all(kept);
    in.Job.Scans.Interval = interval;
}

// The report `in` (eight channels: four units of two each) with its cover at the limits of its
// inputs: every unit missed readings in three runs of two scans, the validated device's row is
// shown, the texts are as long as their fields take, with four calibration sources and both
// signers' names printed.
inline ReportInputs coverAtTheLimits(ReportInputs in)
{
    const QChar wide(0x4E2D);
    Tool::Struct_Parameters &p = in.Job.Project;
    for (int c = 0; c < p.ChannelNumber.size(); ++c)
        p.ChannelNumber[c] = QStringLiteral("%1-%2").arg(c / 2 + 1).arg(101 + c % 2);
    p.CollectionModel = QStringList { QStringLiteral("Fluke 2638A"), QStringLiteral("Fluke 1586A"),
        QStringLiteral("Fluke 2680A"), QStringLiteral("LX30-RM") };
    p.CollectionSN.clear();
    p.ChannelName.clear();
    p.ChannelSource.clear();
    for (int d = 0; d < 4; ++d) {
        p.CollectionSN << QString(60, QLatin1Char('W'));
        p.ChannelName << QString(20, wide);
        p.ChannelSource << QStringLiteral("校准源%1").arg(d + 1) + QString(16, wide);
    }
    p.Name = QString(30, wide);
    p.Remarks = QString(80, wide);
    in.CorporateName = QString(60, wide);
    in.Settings.Device = true;
    in.Device.Name = QString(60, wide);
    in.Device.Mode = QString(50, wide);
    in.Device.SerialNumber = QString(60, QLatin1Char('W'));
    in.Settings.AutographMode = QStringLiteral("电子签名");
    in.Settings.Verifier = QString(40, wide);
    in.Settings.Reviewer = QString(40, wide);
    in.Settings.Logo = true;
    in.Settings.Time = true;
    const ScanStore &old = *in.Job.Scans.Store;
    auto kept = std::make_shared<ScanStore>(old.channels());
    for (int i = 0; i < old.count(); ++i) {
        QStringList readings;
        for (int c = 0; c < old.channels(); ++c) {
            const int d = c / 2;
            const bool empty = c % 2 == 0
                && (i == 5 + 2 * d || i == 6 + 2 * d || i == 20 + 2 * d || i == 21 + 2 * d
                    || i == 35 + 2 * d || i == 36 + 2 * d);
            readings << (empty ? QString() : QString::number(old.value(i, c), 'f', 2));
        }
        kept->append(old.time(i), readings.join(QLatin1Char(',')));
    }
    const int interval = in.Job.Scans.Interval;
    in.Job.Scans = all(kept);
    in.Job.Scans.Interval = interval;
    return in;
}

// A run of 300 scans a second apart from 10:00:00 (its last at 10:04:59) on two units of two
// channels, reported every `print` seconds: unit 1 has no readings at 10:04:53 to 10:04:57 and
// the scan of 10:04:58 is missing. Printed every 10 or 60 s, both lie after the last printed row.
inline ReportInputs missedInTheLastSeconds(const QString &path, int print)
{
    const QDateTime first = at(QStringLiteral("2024-05-01 10:00:00"));
    ReportInputs in = reportInputs({ "℃", "℃", "℃", "℃" }, 1, { 0, 1 }, path, first);
    Tool::Struct_Parameters opened = in.Job.Project;
    opened.ChannelNumber = QStringList { "1-101", "1-102", "2-101", "2-102" };
    opened.CollectionModel = QStringList { "Fluke 1586A", "Fluke 2638A" };
    opened.CollectionSN = QStringList { "SN-A", "SN-B" };
    opened.ChannelName = QStringList { "cfg", "cfg2" };
    opened.ChannelSource = QStringList { "空", "空" };
    opened.CollectionInterval = QStringLiteral("1");
    auto scans = std::make_shared<ScanStore>(4);
    for (int i = 0; i < 300; ++i) {
        if (i == 298)
            continue;
        const bool empty = i >= 293 && i <= 297;
        scans->append(first.addSecs(i),
            (empty ? QStringLiteral(",,") : QStringLiteral("120.1,120.2,"))
                + QStringLiteral("120.3,120.4"));
    }
    in.Options.PrintInterval = QString::number(print);
    for (Struct_Segment &s : in.Options.Segments)
        s.EndTime = { first.addSecs(299) };
    in.Job = ReportPreparation::prepare(opened, { true, true, true, true }, scans, in.Options);
    return in;
}

} // namespace ReportFixtures
