#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QMap>
#include <QString>
#include <QVector>

class QIODevice;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// A spreadsheet workbook over libxlsxwriter, counted as the report writers count: rows and
// columns from 1. Any refused call marks the book failed; a failed book is freed, never written.
class XlsxBook
{
public:
    // A cell format: the report's Song face, left and vertically centred, thin borders, with the
    // changes asked for.
    struct Style
    {
        double size = 12;
        bool border = true;
        bool centred = false;
        bool banded = false; // background RGB 205, 205, 193
        // A text that is a plain decimal number ("-12.50", "7") is written as that number with
        // a number format of its decimals, so it shows the same text and sums and charts.
        bool numbers = false;
        bool shrink = false; // a text wider than its cell shrinks into it, never cut off
        bool wrap = false; // a text wider than its cell wraps onto more lines of it
        bool operator==(const Style &o) const
        {
            return size == o.size && border == o.border && centred == o.centred
                && banded == o.banded && numbers == o.numbers && shrink == o.shrink
                && wrap == o.wrap;
        }
    };

    // The decimals of a plain decimal number text ("-12.50": 2, "7": 0), or -1 for any other
    // text (empty, a time, a label, a leading zero, an exponent, more than 15 digits).
    static int numberDecimals(const char *utf8);

    // The library writes the workbook to `path` at close(), its scratch files in the same folder.
    explicit XlsxBook(const QString &path);
    ~XlsxBook();
    XlsxBook(const XlsxBook &) = delete;
    XlsxBook &operator=(const XlsxBook &) = delete;

    // Why a sheet name is refused, or empty: empty, longer than 31 characters, a character of
    // []:*?/\ , a leading or trailing apostrophe, or the name of a sheet already there (in any
    // case).
    QString sheetNameProblem(const QString &name) const;
    // Adds a sheet and makes it the current one; false (and nothing added) for a refused name.
    // Every sheet prints on A4.
    bool addSheet(const QString &name);
    int sheetCount() const { return m_sheets.size(); }

    void write(int row, int column, const QString &text, const Style &style);
    // The same for a text already in UTF-8 (NUL-terminated), as the long tables write their numbers.
    void write(int row, int column, const char *utf8, const Style &style);
    // Merges the range and writes the text into it in one call, with the range's format.
    void merge(
        int row, int column, int lastRow, int lastColumn, const QString &text, const Style &style);
    // Collected per column and set once when the sheet is done (the last width given wins).
    void setColumnWidth(int column, double width);
    void setRowHeight(int row, double points);
    // A picture at its pixel size times `scale` with its top-left corner at the 0-based row and
    // column; all its pixels are kept, so a scaled picture stays sharp when zoomed.
    // The picture keeps its size and shape whatever the rows and columns become in the client
    // (another font makes them wider or taller).
    void insertImage(int row0, int column0, const QImage &image, double scale = 1);
    // The first sheet is shown when the workbook is opened.
    void activateFirst();
    // The current sheet prints landscape, its first `headerRows` rows repeated on every page and
    // frozen on screen, its first column repeated on every page. It prints one page wide when
    // that keeps at least MinimumTableScale, and at that scale over as many pages wide as it
    // needs otherwise: its cells stay legible on paper.
    void setTableLayout(int headerRows);
    static constexpr int MinimumTableScale = 75;
    // The scale (percent, at most 100) at which columns of these widths (characters; the default
    // for a column not given) up to `lastColumn` fill the width of a table sheet's page.
    static int tableScale(const QMap<int, double> &widths, int lastColumn);
    static constexpr double DefaultColumnWidth = 8.43;
    // A4 landscape's width and a table sheet's side margins, in inches; the share of the page's
    // width counted on, for a client whose characters are a little wider.
    static constexpr double LandscapeWidth = 11.69;
    static constexpr double TableSideMargin = 0.4;
    static constexpr double PageWidthShare = 0.95;
    // The current sheet prints `title` at the top of every page (its page header): a sheet
    // wider than a page shows it over each page column, not only where a merged title falls.
    void setPageTitle(const QString &title);
    // The current sheet prints upright, one page wide.
    void setCoverLayout();
    // The current sheet's printed page ends before `row`.
    void pageBreakBefore(int row);
    // The lines a text of `size` points takes in a cell `width` characters wide, when wrapped
    // (at least 1): wide characters count as two, Latin ones as wide as an office suite may draw
    // them, so a row set to these lines holds them.
    static int wrappedLines(const QString &text, double width, double size);

    // Every cell, merge, size and picture call in order, for the benchmark that replays them on
    // the library alone.
    struct Op
    {
        enum Kind { Sheet, Write, Merge, Width, Height, Picture };
        Kind kind = Write;
        int row = 0;
        int column = 0;
        int lastRow = 0;
        int lastColumn = 0;
        double size = 0;
        Style style;
        QByteArray text;
    };
    void setJournal(QVector<Op> *journal) { m_journal = journal; }

    bool failed() const { return m_failed; }
    // The application docProps/app.xml names.
    static constexpr const char *ApplicationName = "MERVO Temp";

    // Writes the file in place (through a temporary renamed over it when whole); false when any
    // call was refused or the file could not be written.
    bool close();
    // Has the library write the workbook to `path`, then writes the finished workbook (this
    // program's name in it, its pictures anchored at their top-left cell) to `out`; `path` is
    // left for the caller to remove. False when any call was refused or a file could not be
    // read or written.
    bool close(QIODevice &out);
    // Why the library could not write its file or a scratch file of it, where that was a full
    // disk (0 otherwise).
    int diskError() const { return m_diskError; }
    // Then the least room the workbook needs on that disk; -1 where not known.
    qint64 roomNeededAtLeast() const { return m_roomNeededAtLeast; }
    // After a close(out) that wrote the workbook, the most room its files took at once on a disk
    // that gives files whole blocks of `block` bytes, its pictures in them: the scratch of the
    // part the library packs and the library's file so far while it writes that file, then
    // that file and the finished copy. -1 before.
    qint64 roomUsed(qint64 block) const;

private:
    // `decimals` >= 0: the style with a number format of that many decimals.
    lxw_format *format(const Style &style, int decimals = -1);
    // Writes a number cell when the style asks for numbers and the text is one; false otherwise.
    bool writeNumber(int row, int column, const char *utf8, const Style &style);
    void check(int error);
    void applyColumnWidths();

    QString m_path;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QList<lxw_worksheet *> m_sheets;
    QStringList m_names;
    QMap<int, double> m_widths;
    int m_lastColumn = 0;
    bool m_tableSheet = false;
    QList<int> m_breaks;
    struct Format
    {
        Style style;
        int decimals = -1;
        lxw_format *format = nullptr;
    };
    QList<Format> m_formats;
    Style m_lastStyle;
    int m_lastDecimals = -1;
    lxw_format *m_lastFormat = nullptr;
    QList<QByteArray> m_pictures;
    bool m_failed = false;
    bool m_closed = false;
    int m_diskError = 0;
    qint64 m_roomNeededAtLeast = -1;
    qint64 m_pictureBytes = 0;
    // What close(out) wrote: the library's file; for each part, the bytes of that file once the
    // part was packed and the scratch the library wrote it to first; the copy.
    qint64 m_libraryBytes = -1;
    QList<QPair<qint64, qint64>> m_parts;
    qint64 m_copyBytes = 0;
    // The room free on the book's disk when it was made: the room a failed export is told
    // against, once its files are gone again (-1: not known).
    qint64 m_roomAtStart = -1;
    QByteArray m_scratchFolder;
    QVector<Op> *m_journal = nullptr;
};
