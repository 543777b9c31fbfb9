// PDF reports of long runs: 24 h at 10 s with 100 channels and 72 h at 1 s with 300 channels,
// every table at a 60 s print interval. Prints pages, pages per second, file size and the peak
// resident memory. Run headless with QT_QPA_PLATFORM=offscreen.
//
//   bench_reportpdf [folder]      folder for the documents (default: a temporary one)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include "Fonts.h"
#include "ReportGeneration.h"
#include "BenchSupport.h"

namespace {

using BenchSupport::resetPeak;
using BenchSupport::statusKb;

QTextStream out(stdout);

ReportInputs run(int hours, int step, int channels, const QString &path)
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
        p.ChannelUnit << (c % 10 == 9 ? QStringLiteral("%RH") : QStringLiteral("℃"));
        p.ChannelA << QStringLiteral("0.1");
        p.ChannelB << QStringLiteral("0");
        p.ChannelC << QStringLiteral("0");
    }
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0, 0));
    const int scans = hours * 3600 / step + 1;
    auto store = std::make_shared<ScanStore>(channels);
    QStringList variants;
    for (int v = 0; v < 16; ++v) {
        QStringList readings;
        for (int c = 0; c < channels; ++c)
            readings << QString::number(121.0 + 0.0137 * c + 0.01 * v, 'f', 3);
        variants << readings.join(QLatin1Char(','));
    }
    for (int s = 0; s < scans; ++s)
        store->append(start.addSecs(qint64(s) * step), variants.at(s % 16));
    in.Job.Scans.Store = store;
    in.Job.Scans.Positions = ReportPreparation::keptScans(scans, "60", QString::number(step));
    for (int c = 0; c < channels; ++c)
        in.Job.Scans.Channels << c;
    for (bool &flag : in.Options.Tables)
        flag = true;
    for (Struct_Segment &s : in.Options.Segments) {
        s.Count = QStringLiteral("1");
        s.StartTime = { start };
        s.EndTime = { start.addSecs(qint64(hours) * 3600) };
        s.Remarks = QStringList { QStringLiteral("全程") };
    }
    in.Options.Format = QStringLiteral("PDF");
    in.Options.Path = path;
    in.Settings.Logo = true;
    in.Settings.Time = true;
    in.Chart = QImage(1000, 450, QImage::Format_RGB32);
    in.Chart.fill(Qt::white);
    return in;
}

void measure(const char *label, int hours, int step, int channels, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("%1.pdf").arg(label));
    const ReportInputs in = run(hours, step, channels, path);
    const int pages = ReportGeneration::pdfPages(in);
    resetPeak();
    const qint64 before = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const bool ok = ReportGeneration::GeneratePDF(in);
    const qint64 ns = timer.nsecsElapsed();
    out << label << ": " << (ok ? "written" : "FAILED") << ", " << pages << " pages in "
        << QString::number(ns / 1e9, 'f', 2) << " s ("
        << QString::number(pages / (ns / 1e9), 'f', 0) << " pages/s), "
        << QString::number(QFileInfo(path).size() / 1e6, 'f', 1) << " MB; peak resident "
        << statusKb("VmHWM") / 1024 << " MB (" << before / 1024 << " MB before)\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Fonts::installSubstitutions();
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    measure("24h-10s-100ch", 24, 10, 100, folder);
    measure("72h-1s-300ch", 72, 1, 300, folder);
    return 0;
}
