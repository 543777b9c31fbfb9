#pragma once

#include <QRect>
#include <QSize>

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "ReportFile.h"
#include "VerificationReportMain.h"

class QPainter;
class QPdfWriter;

// The verification report as a PDF document: landscape A4 at 300 dpi, every page with its header
// and footer (signature cells and "n/N"), the home page, the layout, the tables and the chart.
// Written to a temporary file beside the target and renamed over it by End only when every step
// succeeded and the whole file is on the disk.
class VerificationReportPDF : public VerificationReportMain
{
    Q_OBJECT

public:
    explicit VerificationReportPDF(const QString &path, QObject *parent = nullptr);
    ~VerificationReportPDF() override;

    void SetData(int decimals, bool hasLayout, const QList<bool> &tableFlags,
        const Tool::Struct_Parameters &project, const ReportScans &scans,
        const Struct_Segment &seg0, const Struct_Segment &seg1, const Struct_Segment &seg2,
        const Struct_Segment &seg3, const Struct_Segment &seg4, const Struct_Segment &seg5,
        const QString &version);

    bool WriteHome(bool showDevice, const Tool::Struct_VerifyDevice &device);
    bool WriteLayout(const QString &layoutName, const QString &layoutImage);
    bool WriteTables();
    // One page of the chart: a chart split into groups of curves takes a page per group.
    bool WriteChart(const QImage &chart);
    // The chart's pages (set before SetData, which counts the pages).
    int ChartPages = 1;
    // The chart's box on its page, in inches: a chart drawn at this size prints its texts at
    // their own point sizes.
    static QSizeF ChartInches();
    // Finishes the document; it replaces the target only when every step succeeded and the
    // whole file is on the disk. The result is whether it did.
    bool End();
    // Why the document did not reach its name, where the disk said so.
    const ReportFile::Fault &fault() const { return m_output.fault(); }

    // The lines of a table that its taller rows take, where a label needs more than one line's
    // height even in the smallest print: the heading and every row holding a label grow by
    // whole lines, and a page holds fewer of them. Indices 0, 1 and 2 are group 1, group 2 and
    // the F-values (group 1's labels).
    struct Grown
    {
        // The data table's heading on each block of channels (lines of DataLine).
        QList<int> DataHead;
        // The F table's heading on each block of channels (lines of TableLine).
        QList<int> FHead;
        int HorizontalHead[3] = { 1, 1, 1 };
        int HorizontalRow[3] = { 1, 1, 1 };
        // The height of each of the five lines of a vertical analysis' summary.
        int SummaryRow[3] = { SummaryLine, SummaryLine, SummaryLine };
        int VerticalHead[3] = { 1, 1, 1 };
        // One for each channel of the group.
        QList<int> VerticalRow[3];
        int SortLine[3] = { 1, 1, 1 };
        // The lines the summary takes above the heading of a vertical analysis.
        int summaryLines(int k) const;
    };
    // The heights of a data table's lines, of the other tables' lines and of a summary's lines.
    static constexpr int DataLine = 58;
    static constexpr int TableLine = 70;
    static constexpr int SummaryLine = 83;
    // Channels on a page of the data and F tables.
    static constexpr int PageChannels = 16;
    // The pages of a vertical analysis with these lines.
    static int verticalPages(const Grown &grown, int k, int channels);

    // What a report's pages follow, from counts alone (no rows need to be prepared).
    struct PageCounts
    {
        int Channels = 0;
        int Group1 = 0;
        int Group2 = 0;
        bool HasLayout = false;
        int ChartPages = 1;
        QList<bool> Flags;
        // Rows (E - S + 1) of each range of the six segment lists.
        QList<int> Ranges[6];
        // The cover's pages after its first (coverContinuationPages).
        int CoverContinuation = 0;
        // The labels' lines (measure).
        Grown Lines;
    };
    // All the pages of a report: the total its footers print.
    static int pageTotal(const PageCounts &counts);

    // The page's dots per inch, and the fewest pixels per inch a layout picture or chart is
    // printed with.
    static constexpr int Resolution = 300;
    static constexpr int MinimumPpi = 150;
    // Where a picture of `pixels` is drawn in `box`: its own aspect ratio, centred; a `sharp`
    // picture no larger than MinimumPpi allows at `resolution`, the logo at the box's corner.
    static QRect PictureRect(const QRect &box, const QSize &pixels, int resolution, bool sharp);
    // The counts of this writer's report; its CoverContinuation is left 0, as WriteHome lays
    // the cover out.
    PageCounts pageCounts() const;
    // The cover's pages after its first, for a report of this project, scans, tables and device
    // row, found without preparing the report's rows or writing a file.
    static int coverContinuationPages(const Tool::Struct_Parameters &project,
        const ReportScans &scans, const QList<bool> &tableFlags, bool showDevice,
        const Tool::Struct_VerifyDevice &device);
    // The cover's pages after its first and the lines the labels take, as above.
    static QPair<int, Grown> measure(const Tool::Struct_Parameters &project,
        const ReportScans &scans, const QList<bool> &tableFlags, bool showDevice,
        const Tool::Struct_VerifyDevice &device);
    // The total the footers print (the cover's continuation counted from WriteHome on).
    int pageTotal() const { return m_pageTotal; }
    // The lowest a text of the cover may reach on a page: above the footer.
    static int CoverBottom(int pageHeight);

    // The labels in descending order of their means; equal (or unreadable) means keep their order.
    static QStringList SortByAverage(QStringList labels, QList<double> means);
    // The sort lines: 12 labels each, every label followed by ">" but the very last.
    static QStringList SortLines(const QStringList &sorted);

private:
    // The lines the labels of this report take, measured with the painter.
    Grown grownLines();
    // As grownLines, with a painter of its own on a page never written when none paints yet.
    void measureLines();
    Grown m_lines;
    // The lines of the data table's heading on the page being written.
    int m_dataHead = 1;
    // A column of the data or F table with `count` channels on the page.
    int dataColumn(int timeWidth, int count) const
    {
        return (m_pageWidth - timeWidth) / qMax(1, count);
    }
    // The data table's heading of channel k: its label and unit.
    QString dataHeading(int k) const;
    static QStringList horizontalTitles(const QString &word);
    static QStringList verticalTitles(const QString &word);
    struct CoverLayout;
    CoverLayout layCover(bool showRow, const Tool::Struct_VerifyDevice &device);
    // The height of the heading that tells a continuation page of the cover.
    static constexpr int ContinuedHeading = 110;
    static void setUpPage(QPdfWriter &writer);
    void beginPainting();
    void NewPage();
    void WriteHeader();
    void WriteFooter();
    // The device list from its heading at y 0 (painted only when `paint`); the result is its
    // height, rows grown by long texts included.
    int WriteDeviceList(bool showRow, const Tool::Struct_VerifyDevice &device, bool paint);
    void WriteSegmentTitle(const QString &title, const ::SegmentIndex &range);
    // What a marked line of the page means, under its title band.
    void WriteMarkNote(const QString &note);

    bool WriteDataTable();
    void WriteDataHeader(
        const QStringList &labels, const QStringList &units, QString rowTime, int lines);
    // One line of the data table; its time with the date when `withDate`, the clock time alone
    // otherwise.
    void WriteDataRow(int &line, const QString &timeLabel, const QStringList &texts, bool withDate);
    void WriteDataLine(int y, const QString &timeLabel, const QStringList &texts, bool withDate,
        int timeWidth = DataTimeWidth, int height = DataLine);
    // The time columns of the F table and of the horizontal tables: wide enough for a marked
    // time at the lines' size.
    static constexpr int FTimeWidth = 260;
    // The data table's: a line of another day prints its date whole at the lines' size.
    static constexpr int DataTimeWidth = 300;
    static constexpr int HorizontalTimeWidth = 450;
    // The marked line standing for scans missing between two lines.
    void WriteGapRow(int &line, const QString &gap);
    bool WriteFTable();
    void WriteLabelHeader(const QStringList &labels, int lines);
    bool WriteHorizontalTable(bool firstGroup);
    void WriteHorizontalHeader(const QString &word, int lines);
    // A row of `lines` lines at line `line` (counted below the heading's).
    void WriteHorizontalRow(int line, int lines, const QStringList &texts);
    bool WriteVerticalTable(bool firstGroup);
    // `note`: what the block's marked lines mean, on each of its pages; empty when none is.
    // `k`: the group (0, 1) or the F-values (2), whose lines it takes.
    void WriteVerticalBlock(int k, const QString &title, const QString &word,
        const QStringList &labels, const ::SegmentIndex &range,
        const ReportStatistics::Vertical &analysis, const QString &note = QString());
    void WriteVerticalSummary(const QString &word, const QStringList &texts, int rowHeight);
    void WriteVerticalHeader(const QString &word, int top, int lines);
    void WriteVerticalRow(int line, int lines, const QStringList &texts);
    bool WriteFHorizontalTable();
    bool WriteFVerticalTable();

    void setFont(int points);
    void text(int x, int y, int w, int h, int flags, const QString &s);
    // As text, drawn smaller or wrapped within its box when it is wider: nothing is clipped.
    void wholeText(int x, int y, int w, int h, int flags, const QString &s);
    void band(int y, int h);

    ReportFile::Output m_output;
    QPainter *m_painter = nullptr;
    QPdfWriter *m_writer = nullptr;
    bool m_open = false;
    bool m_failed = false;
    int m_bodyTop = 200;
    int m_tableTop = 400;
    int m_bodyWidth = 0;
    int m_bodyHeight = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_pageTotal = 0;
    int m_pageNumber = 0;
    bool m_hasLayout = false;
};
