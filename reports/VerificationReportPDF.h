#pragma once

#include <QRect>
#include <QSize>

#include <QImage>
#include <QList>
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
    // The total the footers print (the cover's continuation counted from WriteHome on).
    int pageTotal() const { return m_pageTotal; }
    // The lowest a text of the cover may reach on a page: above the footer.
    static int CoverBottom(int pageHeight);

    // The labels in descending order of their means; equal (or unreadable) means keep their order.
    static QStringList SortByAverage(QStringList labels, QList<double> means);
    // The sort lines: 12 labels each, every label followed by ">" but the very last.
    static QStringList SortLines(const QStringList &sorted);

private:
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
    void WriteDataHeader(const QStringList &labels, const QStringList &units, QString rowTime);
    // One line of the data table; its time with the date when `withDate`, the clock time alone
    // otherwise.
    void WriteDataRow(int &line, const QString &timeLabel, const QStringList &texts, bool withDate);
    void WriteDataLine(int y, const QString &timeLabel, const QStringList &texts, bool withDate,
        int timeWidth = 200);
    // The time columns of the F table and of the horizontal tables: wide enough for a marked
    // time at the lines' size.
    static constexpr int FTimeWidth = 260;
    static constexpr int HorizontalTimeWidth = 450;
    // The marked line standing for scans missing between two lines.
    void WriteGapRow(int &line, const QString &gap);
    bool WriteFTable();
    void WriteLabelHeader(const QStringList &labels);
    bool WriteHorizontalTable(bool firstGroup);
    void WriteHorizontalHeader(const QString &word);
    void WriteHorizontalRow(int &line, const QStringList &texts);
    bool WriteVerticalTable(bool firstGroup);
    // `note`: what the block's marked lines mean, on each of its pages; empty when none is.
    void WriteVerticalBlock(const QString &title, const QString &word, const QStringList &labels,
        const ::SegmentIndex &range, const ReportStatistics::Vertical &analysis,
        const QString &note = QString());
    void WriteVerticalSummary(const QString &word, const QStringList &texts);
    void WriteVerticalHeader(const QString &word, bool continued);
    void WriteVerticalRow(int &line, const QStringList &texts);
    bool WriteFHorizontalTable();
    bool WriteFVerticalTable();

    void setFont(int points);
    void text(int x, int y, int w, int h, int flags, const QString &s);
    // As text, in a smaller font when the text is wider than its cell: a channel's label and
    // unit must not run into the next column's.
    void fittedText(int x, int y, int w, int h, int flags, const QString &s);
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
