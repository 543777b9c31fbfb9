#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

#include "ReportFile.h"
#include "VerificationReportMain.h"
#include "XlsxBook.h"

// The verification report as a spreadsheet workbook: the cover sheet with head, project, devices,
// overview, sterilisation parameters, calibration sources, signature line, layout and chart,
// then one sheet per selected table. Numbers are number cells showing the report's text. The
// workbook is written beside the target under a temporary name and renamed over it by Save, only
// when the whole file is on the disk.
class VerificationReportExcel : public VerificationReportMain
{
    Q_OBJECT

public:
    // `target`: the file Save will write; its folder holds the temporary file meanwhile.
    explicit VerificationReportExcel(const QString &target, QObject *parent = nullptr);
    ~VerificationReportExcel() override;

    XlsxBook::Style BaseFormat;
    int Row = 1;

    bool WriteHome(bool showDevice, const Tool::Struct_VerifyDevice &device);
    bool WriteLayout(const QString &layoutName, const QString &layoutImage);
    // One page of the chart on the cover sheet: a chart split into groups of curves takes a page
    // per group.
    bool WriteChart(const QImage &chart);
    // The size the chart is laid out at, in inches. Its picture is placed PictureWidth pixels
    // wide on the cover, which prints at about 55 % in LibreOffice (its columns come out wider
    // than the sheet's own count): 4.6 inches. Laid out 5.8 inches wide, the chart's smallest
    // labels (8 points) print at 6.3 points there, and at 8.4 in a client that prints the cover
    // at 74 %. It is laid out taller than wide: the page is upright, and its legend gets rows.
    static QSizeF ChartInches();
    // Rows the chart may take on its page, and its largest height in pixels there.
    static constexpr int ChartRows = 46;
    static constexpr int ChartHeight = ChartRows * 20;
    bool WriteTables();
    // Puts the workbook under the target's name; false, the target as it was, unless it is
    // whole there.
    bool Save();
    // Ends a workbook that will not be saved: its files removed, and a disk that refused the
    // library told in fault() with the room there is then.
    void Discard();
    // Why Save did not, where the disk said so.
    const ReportFile::Fault &fault() const { return m_fault; }
    // After a Save, the most room the workbook's files took at once on a disk that gives files
    // whole blocks of `block` bytes (XlsxBook::roomUsed); -1 before.
    qint64 roomUsed(qint64 block) const { return Xlsx ? Xlsx->roomUsed(block) : -1; }

    // Records every workbook call (for the benchmark).
    void setJournal(QVector<XlsxBook::Op> *journal) { Xlsx->setJournal(journal); }

    // The sheet names of the tables, in flag order.
    QString sheetName(int flag) const;
    // Rows a picture may take on the cover sheet, and its largest height in pixels there.
    static constexpr int PictureRows = 23;
    static constexpr int PictureHeight = PictureRows * 20;
    // The points of a picture's row: 20 pixels.
    static constexpr double PictureRowHeight = 15;
    // Its largest width in pixels: within the cover's ten columns, whatever font sizes them.
    static constexpr int PictureWidth = 800;
    // The widest a table sheet's remark line is, in characters: within one printed page.
    static constexpr double RemarkWidth = 140;
    // The logo's largest height in pixels: inside the 28-point title row.
    static constexpr double LogoHeight = 36;
    // The pixels per inch a picture keeps at the size it is shown.
    static constexpr int PicturePpi = 150;
    // The cover's column width, and the points of one wrapped line of its 12-point texts and of
    // the tallest row a sheet allows.
    static constexpr double CoverColumnWidth = 12;
    static constexpr double LineHeight = 15.75;
    static constexpr double MaximumRowHeight = 409;
    // A line of a 14-point heading.
    static constexpr double HeadLineHeight = 18.75;

private:
    void WriteHeader();
    void WriteSection(const QString &title);
    void WriteDeviceList(bool showDevice, const Tool::Struct_VerifyDevice &device);
    void WriteSignature();
    // A picture on a page of its own, within `rows` rows and the cover's columns.
    void WritePicture(const QImage &picture, int rows);
    static XlsxBook::Style wrapped(XlsxBook::Style s);
    // Makes the cover's row as high as the wrapped lines of its texts need, each text with the
    // number of cover columns its cell spans.
    void fitRow(int row, const QList<QPair<QString, int>> &cells);

    bool WriteDataTable();
    bool WriteHorizontalTable(int group);
    bool WriteVerticalTable(int group);
    bool WriteFTable();
    bool WriteFHorizontalTable();
    bool WriteFVerticalTable();
    // Under an F table's heads, once, when a segment's line is marked: what the mark means.
    void WriteFMarkNote();

    bool startSheet(int flag);
    void WriteSheetTitle(const QString &title, int columns);
    void WriteCell(
        const QString &text, const XlsxBook::Style &format, int row, int column, int extraColumns);
    void WriteDataHeader(const QStringList &labels, const QStringList &units);
    void WriteLabelHeader(const QStringList &labels);
    // A row of column headings from column 1 on.
    void WriteHeads(const QStringList &heads);
    void WriteTexts(const QStringList &texts);
    // One row of readings, its numbers written straight from the values.
    void WriteDataRow(int row);
    void WriteHorizontalHeader(const QString &word);
    bool WriteHorizontalRow(const QStringList &texts, bool hasValues);
    void WriteVerticalHeader(const QString &word);
    void WriteVerticalSummary(const QString &word, const QStringList &texts);
    void WriteVerticalBlock(const ::SegmentIndex &segment, const QString &word,
        const ReportStatistics::Vertical &analysis);
    void SegmentStart(const ::SegmentIndex &segment);
    void SegmentEnd(const ::SegmentIndex &segment);
    // A segment's remark line: over the sheet's width, wrapped, its row as high as its lines.
    void WriteRemark(const QString &text);
    void setWidth(int column, double width);

    XlsxBook::Style style(double size, bool border, bool centred) const;
    XlsxBook::Style dataStyle() const;

    // The library writes its workbook into the scratch folder; the finished one goes to the
    // output.
    QString libraryFile() const;
    ReportFile::Output m_output;
    std::unique_ptr<ReportFile::ScratchFolder> m_scratch;
    ReportFile::Fault m_fault;
    std::unique_ptr<XlsxBook> Xlsx;
    // The current table sheet's columns and the widths given them.
    int m_sheetColumns = 0;
    QMap<int, double> m_columnWidths;
};
