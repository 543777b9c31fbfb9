// The report benchmarks' input: one long run whose every table is asked for at a 60 s print
// interval, over 16 repeating rows of readings.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QStringList>

#include <memory>

#include "ReportGeneration.h"

namespace BenchSupport {

// Builds a run of `hours` hours with a scan every `step` seconds over `channels` channels, with
// the report tables written to `path`.
inline ReportInputs longRunReport(int hours, int step, int channels, const QString &path)
{
    ReportInputs in;
    Tool::Struct_Parameters &p = in.Job.Project;
    p.Name = QStringLiteral("bench");
    p.SterilizationType = QStringLiteral("湿热灭菌F0");
    p.SterilizationT0 = QStringLiteral("121.1");
    p.SterilizationZ = QStringLiteral("10");
    p.SterilizationCount = QStringLiteral("整个验证周期");
    p.CollectionInterval = QStringLiteral("60");
    p.CollectionModel = QStringList { QStringLiteral("Fluke 2638A") };
    for (int c = 0; c < channels; ++c) {
        p.ChannelNumber << QStringLiteral("1-%1").arg(101 + c);
        p.ChannelLabel << QStringLiteral("T%1").arg(c + 1);
        // Every tenth channel (c = 9, 19, ...) is a humidity channel; the rest are temperature
        // channels.
        p.ChannelUnit << (c % 10 == 9 ? QStringLiteral("%RH") : QStringLiteral("℃"));
        p.ChannelA << QStringLiteral("0.1");
        p.ChannelB << QStringLiteral("0");
        p.ChannelC << QStringLiteral("0");
    }
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0, 0));
    // Both ends of the run are scanned: 72 hours at a step of 1 gives 72 × 3600 + 1 = 259,201
    // scans.
    const int scans = hours * 3600 / step + 1;
    auto store = std::make_shared<ScanStore>(channels);
    QStringList variants;
    // Sixteen reading rows, each a comma-joined list with one value per channel, rising 0.01 per
    // row and 0.0137 per channel; the scans cycle through them.
    for (int v = 0; v < 16; ++v) {
        QStringList readings;
        for (int c = 0; c < channels; ++c)
            readings << QString::number(121.0 + 0.0137 * c + 0.01 * v, 'f', 3);
        variants << readings.join(QLatin1Char(','));
    }
    for (int s = 0; s < scans; ++s)
        store->append(start.addSecs(qint64(s) * step), variants.at(s % 16));
    in.Job.Scans.Store = store;
    // Picks the scans that the 60 s print interval keeps, given the scan step.
    in.Job.Scans.Positions = ReportPreparation::keptScans(scans, "60", QString::number(step));
    for (int c = 0; c < channels; ++c)
        in.Job.Scans.Channels << c;
    // Every table is asked for, and every segment spans the whole run.
    for (bool &flag : in.Options.Tables)
        flag = true;
    for (Struct_Segment &s : in.Options.Segments) {
        s.Count = QStringLiteral("1");
        s.StartTime = { start };
        s.EndTime = { start.addSecs(qint64(hours) * 3600) };
        s.Remarks = QStringList { QStringLiteral("全程") };
    }
    in.Options.Path = path;
    // The chart is a blank white 1000 × 450 picture.
    in.Chart = QImage(1000, 450, QImage::Format_RGB32);
    in.Chart.fill(Qt::white);
    return in;
}

} // namespace BenchSupport
