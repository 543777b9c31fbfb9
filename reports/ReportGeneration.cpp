#include "ReportGeneration.h"

#include <QDir>
#include <QFile>

#include <sys/statvfs.h>

#include "RunWizard.h"
#include "VerificationReportExcel.h"
#include "VerificationReportPDF.h"

namespace {

// F-value tables are never computed from settings that are no numbers (they would read as 0).
bool fValuesComputable(const ReportInputs &in)
{
    const bool fTables = in.Options.Tables[5] || in.Options.Tables[6] || in.Options.Tables[7];
    const Tool::Struct_Parameters &p = in.Job.Project;
    return !fTables
        || RunWizard::fValueProblem(p.SterilizationType, p.SterilizationT0, p.SterilizationZ,
               p.SterilizationCount, p.SterilizationParameter)
        == RunWizard::FValueProblem::None;
}

// Writes the spreadsheet of `in` to `path`. `fault` (when given) says why it is not there;
// `used` (when given) is set, for a workbook written, to the most room its files took at once
// on a disk of `block`-byte blocks.
bool writeExcel(const ReportInputs &in, const QString &path, ReportFile::Fault *fault,
    qint64 block = 0, qint64 *used = nullptr)
{
    VerificationReportExcel writer(path);
    const Struct_Segment *s = in.Options.Segments;
    writer.SetData(in.Decimals, ReportGeneration::TableFlags(in.Options), in.Job.Project,
        in.Job.Scans, s[0], s[1], s[2], s[3], s[4], s[5], in.Version);
    // Nothing to report: no file is written.
    if (writer.Rows.isEmpty())
        return false;
    writer.CorporateName = in.CorporateName;
    writer.Logo = in.Settings.Logo;
    writer.Time = in.Settings.Time;
    ReportGeneration::SetAutograph(
        &writer, in.Settings.AutographMode, in.Settings.Verifier, in.Settings.Reviewer);
    bool written = writer.WriteHome(in.Settings.Device, in.Device)
        && writer.WriteLayout(in.Layout.Name, in.Layout.Image) && writer.WriteChart(in.Chart);
    for (const QImage &chart : in.MoreCharts)
        written = written && writer.WriteChart(chart);
    if (written && writer.WriteTables() && writer.Save()) {
        if (used)
            *used = writer.roomUsed(block);
        return true;
    }
    writer.Discard();
    if (fault)
        *fault = writer.fault();
    return false;
}

// The room the workbook of `in` takes on the disk of `folder`, measured by writing it once more
// where there is room: the library stops where a full disk refuses it, so what it would have
// written is not known there. Written in a private folder of ours in the system's temporary
// folder and removed with it at once; -1 where that fails too.
qint64 measuredExcelRoom(const ReportInputs &in, const QString &folder)
{
    struct statvfs disk;
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return -1;
    const qint64 block = qint64(disk.f_frsize);
    const QString temporary = QDir::tempPath();
    ReportFile::removeLeftovers(temporary);
    ReportFile::ScratchFolder place(temporary);
    if (!place.isValid())
        return -1;
    qint64 used = -1;
    if (!writeExcel(in, QDir(place.path()).filePath(QStringLiteral("report.xlsx")), nullptr,
            block, &used)
        || used < 0)
        return -1;
    // And the export's scratch folder, where the library's files are.
    return used + block;
}

} // namespace

QList<bool> ReportGeneration::TableFlags(const Struct_ReportExport &options)
{
    QList<bool> flags;
    for (bool flag : options.Tables)
        flags << flag;
    return flags;
}

void ReportGeneration::SetAutograph(VerificationReportMain *writer, const QString &mode,
    const QString &verifier, const QString &reviewer)
{
    if (mode == QStringLiteral("首尾手签"))
        writer->AutographIndex = 1;
    else if (mode == QStringLiteral("电子签名"))
        writer->AutographIndex = 2;
    else
        writer->AutographIndex = 0;
    const QString nobody = QStringLiteral("空");
    writer->Verifier = verifier == nobody ? QString() : verifier;
    writer->Reviewer = reviewer == nobody ? QString() : reviewer;
}

bool ReportGeneration::GenerateExcel(const ReportInputs &in, ReportFile::Fault *fault)
{
    if (!fValuesComputable(in))
        return false;
    ReportFile::Fault failed;
    if (writeExcel(in, in.Options.Path, &failed))
        return true;
    // A disk without room for it is told the room the whole export takes there, with its
    // pictures: freeing that much is enough.
    if (fault && failed.isNoRoom() && !failed.folder.isEmpty()) {
        const qint64 needed = measuredExcelRoom(in, failed.folder);
        if (needed > 0) {
            failed.needed = needed;
            failed.neededAtLeast = false;
        }
    }
    if (fault)
        *fault = failed;
    return false;
}

bool ReportGeneration::GeneratePDF(const ReportInputs &in, ReportFile::Fault *fault)
{
    if (!fValuesComputable(in))
        return false;
    const bool hasLayout = !in.Layout.Image.isEmpty();
    VerificationReportPDF writer(in.Options.Path);
    writer.ChartPages = 1 + in.MoreCharts.size();
    const Struct_Segment *s = in.Options.Segments;
    writer.SetData(in.Decimals, hasLayout, TableFlags(in.Options), in.Job.Project, in.Job.Scans,
        s[0], s[1], s[2], s[3], s[4], s[5], in.Version);
    writer.CorporateName = in.CorporateName;
    writer.Logo = in.Settings.Logo;
    writer.Time = in.Settings.Time;
    SetAutograph(&writer, in.Settings.AutographMode, in.Settings.Verifier, in.Settings.Reviewer);
    bool written = writer.WriteHome(in.Settings.Device, in.Device)
        && writer.WriteLayout(in.Layout.Name, in.Layout.Image) && writer.WriteTables()
        && writer.WriteChart(in.Chart);
    for (const QImage &chart : in.MoreCharts)
        written = written && writer.WriteChart(chart);
    const bool ended = writer.End();
    if (written && ended)
        return true;
    if (fault)
        *fault = writer.fault();
    return false;
}

int ReportGeneration::pdfPageTotal(const ReportInputs &in)
{
    const std::shared_ptr<const ReportRowMarks> marks = ReportPreparation::rowMarks(in.Job.Scans);
    const QVector<qint64> &seconds = marks->Seconds;
    VerificationReportPDF::PageCounts c;
    const Tool::Struct_Parameters &p = in.Job.Project;
    c.Channels = p.ChannelNumber.size();
    const QString u1 = Tool::DistinctUnits(p.ChannelUnit).value(0);
    for (const QString &unit : p.ChannelUnit)
        (unit == u1 ? c.Group1 : c.Group2) += 1;
    c.HasLayout = !in.Layout.Image.isEmpty();
    c.ChartPages = 1 + in.MoreCharts.size();
    c.Flags = TableFlags(in.Options);
    for (int k = 0; k < 6; ++k) {
        for (const ::SegmentIndex &s :
            VerificationReportMain::resolveSegments(seconds, in.Options.Segments[k])) {
            int lines = s.EndIndex - s.StartIndex + 1;
            // The data table marks each hole of missing scans on a line of its own.
            if (k == 0)
                lines += marks->gapsWithin(s.StartIndex, s.EndIndex);
            c.Ranges[k] << lines;
        }
    }
    // The cover goes on over a page of its own when its texts need it, and long labels take
    // more than a line of their tables.
    const auto measured = VerificationReportPDF::measure(
        p, in.Job.Scans, c.Flags, in.Settings.Device, in.Device);
    c.CoverContinuation = measured.first;
    c.Lines = measured.second;
    return VerificationReportPDF::pageTotal(c);
}

ReportGeneration::Size ReportGeneration::excelSize(const ReportInputs &in)
{
    Size size;
    if (!in.Job.Scans.Store)
        return size;
    const std::shared_ptr<const ReportRowMarks> marks = ReportPreparation::rowMarks(in.Job.Scans);
    const QVector<qint64> &seconds = marks->Seconds;
    const Tool::Struct_Parameters &p = in.Job.Project;
    const QString u1 = Tool::DistinctUnits(p.ChannelUnit).value(0);
    const qint64 channels = p.ChannelUnit.size();
    qint64 group1 = 0;
    for (const QString &unit : p.ChannelUnit) {
        if (unit == u1)
            ++group1;
    }
    const qint64 group2 = channels - group1;
    const qint64 widths[8] = { channels + 1, 10, 8, 10, 8, group1 + 1, 10, 8 };
    for (int flag = 0; flag < 8; ++flag) {
        if (!in.Options.Tables[flag])
            continue;
        const int list = flag <= 5 ? flag : 5;
        const QList<::SegmentIndex> segments
            = VerificationReportMain::resolveSegments(seconds, in.Options.Segments[list]);
        // Title and heads, and on a horizontal or F sheet the line that explains its mark.
        qint64 sheetRows = flag == 1 || flag == 3 || flag >= 5 ? 3 : 2;
        qint64 cells = 0;
        for (const ::SegmentIndex &segment : segments) {
            qint64 rows = segment.EndIndex - segment.StartIndex + 1;
            if (flag == 2 || flag == 4 || flag == 7) // summary, head and one line per channel
                rows = 7 + (flag == 2 ? group1 : flag == 4 ? group2 : group1);
            else if (flag == 5 || flag == 6)
                rows = 1;
            else if (flag == 0) // and a line for each hole of missing scans
                rows += marks->gapsWithin(segment.StartIndex, segment.EndIndex);
            // The remark, the times, the rows, the end remark and a blank line.
            sheetRows += rows + 4;
            cells += rows * widths[flag];
        }
        size.Cells += cells;
        size.LongestSheet = qMax(size.LongestSheet, sheetRows);
    }
    return size;
}
