// Spreadsheet reports of long runs: 24 h at 10 s with 100 channels and 72 h at 1 s with 300
// channels, every table at a 60 s print interval. Prints the report's time, its cells and size and
// the peak resident memory, and the time libxlsxwriter alone takes to write the same cells,
// merges, formats and sizes (replayed from a journal of the report's calls), both timed in turns
// and compared by their medians. Target: the report within 1.5 times the library alone.
//
//   bench_reportexcel [folder]      folder for the workbooks (default: a temporary one)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include <xlsxwriter.h>

#include "ReportGeneration.h"
#include "VerificationReportExcel.h"
#include "BenchReport.h"
#include "BenchSupport.h"

namespace {

using BenchSupport::resetPeak;
using BenchSupport::statusKb;

QTextStream out(stdout);

// The report's calls on libxlsxwriter alone.
qint64 replay(const QVector<XlsxBook::Op> &ops, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = nullptr;
    QList<QPair<XlsxBook::Style, lxw_format *>> formats;
    auto format = [&](const XlsxBook::Style &style) {
        for (const auto &f : formats) {
            if (f.first == style)
                return f.second;
        }
        lxw_format *f = workbook_add_format(book);
        format_set_font_name(f, "宋体");
        format_set_font_size(f, style.size);
        format_set_align(f, style.centred ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border(f, style.border ? LXW_BORDER_THIN : LXW_BORDER_NONE);
        if (style.banded) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, 0xCDCDC1);
        }
        formats.append({ style, f });
        return f;
    };
    for (const XlsxBook::Op &op : ops) {
        switch (op.kind) {
        case XlsxBook::Op::Sheet:
            sheet = workbook_add_worksheet(book, op.text.constData());
            break;
        case XlsxBook::Op::Write:
            worksheet_write_string(
                sheet, op.row - 1, op.column - 1, op.text.constData(), format(op.style));
            break;
        case XlsxBook::Op::Merge:
            worksheet_merge_range(sheet, op.row - 1, op.column - 1, op.lastRow - 1,
                op.lastColumn - 1, op.text.constData(), format(op.style));
            break;
        case XlsxBook::Op::Width:
            worksheet_set_column(sheet, op.column - 1, op.lastColumn - 1, op.size, nullptr);
            break;
        case XlsxBook::Op::Height:
            worksheet_set_row(sheet, op.row - 1, op.size, nullptr);
            break;
        case XlsxBook::Op::Picture:
            break;
        }
    }
    workbook_close(book);
    return timer.nsecsElapsed();
}

// One report written to `path`; its calls on the library go to `journal` when one is given.
bool writeReport(const ReportInputs &in, const QString &path, QVector<XlsxBook::Op> *journal)
{
    VerificationReportExcel writer(path);
    if (journal)
        writer.setJournal(journal);
    const Struct_Segment *s = in.Options.Segments;
    writer.SetData(2, ReportGeneration::TableFlags(in.Options), in.Job.Project, in.Job.Scans, s[0],
        s[1], s[2], s[3], s[4], s[5], QStringLiteral("V1"));
    return writer.WriteHome(false, Tool::Struct_VerifyDevice())
        && writer.WriteLayout(QString(), QString()) && writer.WriteChart(in.Chart)
        && writer.WriteTables() && writer.Save();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The report and the library alone are timed in turns, `rounds` times each, so that a passing
// load on the machine weighs on both; the report is timed without its journal.
void measure(const char *label, int hours, int step, int channels, const QString &folder,
    int rounds)
{
    const QString path = QDir(folder).filePath(QStringLiteral("%1.xlsx").arg(label));
    const QString alone = QDir(folder).filePath(QStringLiteral("%1-alone.xlsx").arg(label));
    const ReportInputs in = BenchSupport::longRunReport(hours, step, channels, path);
    QVector<XlsxBook::Op> journal;
    resetPeak();
    const qint64 before = statusKb("VmRSS");
    bool ok = writeReport(in, path, &journal);
    const qint64 peak = statusKb("VmHWM");
    qint64 cells = 0;
    for (const XlsxBook::Op &op : journal) {
        if (op.kind == XlsxBook::Op::Write || op.kind == XlsxBook::Op::Merge)
            ++cells;
    }
    std::vector<double> report, library;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        ok = writeReport(in, path, nullptr) && ok;
        report.push_back(timer.nsecsElapsed() / 1e9);
        library.push_back(replay(journal, alone) / 1e9);
    }
    const double r = median(report), l = median(library);
    out << label << ": " << (ok ? "written" : "FAILED") << " in " << QString::number(r, 'f', 2)
        << " s; the library alone " << QString::number(l, 'f', 2) << " s; ratio "
        << QString::number(r / l, 'f', 2) << " (target 1.5; medians of " << rounds
        << " turns); " << cells << " cells, "
        << QString::number(QFileInfo(path).size() / 1e6, 'f', 1) << " MB; peak resident "
        << peak / 1024 << " MB (" << before / 1024 << " MB before)\n";
    out.flush();
    QFile::remove(alone);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    measure("24h-10s-100ch", 24, 10, 100, folder, 7);
    measure("72h-1s-300ch", 72, 1, 300, folder, 5);
    return 0;
}
