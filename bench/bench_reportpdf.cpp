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
#include "BenchReport.h"
#include "BenchSupport.h"

namespace {

using BenchSupport::resetPeak;
using BenchSupport::statusKb;

QTextStream out(stdout);

void measure(const char *label, int hours, int step, int channels, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("%1.pdf").arg(label));
    ReportInputs in = BenchSupport::longRunReport(hours, step, channels, path);
    in.Options.Format = QStringLiteral("PDF");
    in.Settings.Logo = true;
    in.Settings.Time = true;
    const int pages = ReportGeneration::pdfPageTotal(in);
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
