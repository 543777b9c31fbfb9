#include "XlsxBook.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include <zlib.h>

#include <xlsxwriter.h>

#include "FolderCheck.h"
#include "ReportFile.h"

namespace {

// A PNG without its resolution chunk: the workbook then sizes the picture at 96 dots per inch,
// its pixel size on screen (an offscreen grab carries 100 dpi and would come out 0.96 times).
QByteArray withoutResolution(const QByteArray &png)
{
    if (png.size() < 8)
        return png;
    QByteArray out = png.left(8);
    int at = 8;
    while (at + 12 <= png.size()) {
        const quint32 length = (quint32(uchar(png.at(at))) << 24)
            | (quint32(uchar(png.at(at + 1))) << 16) | (quint32(uchar(png.at(at + 2))) << 8)
            | quint32(uchar(png.at(at + 3)));
        const qint64 size = 12 + qint64(length);
        if (at + size > png.size())
            return png;
        if (png.mid(at + 4, 4) != "pHYs")
            out += png.mid(at, int(size));
        at += int(size);
    }
    return out;
}

quint32 le32(const QByteArray &b, int at)
{
    return quint32(uchar(b.at(at))) | (quint32(uchar(b.at(at + 1))) << 8)
        | (quint32(uchar(b.at(at + 2))) << 16) | (quint32(uchar(b.at(at + 3))) << 24);
}

quint16 le16(const QByteArray &b, int at)
{
    return quint16(uchar(b.at(at)) | (uchar(b.at(at + 1)) << 8));
}

void put32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

void put16(QByteArray &b, int at, quint16 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}

QByteArray inflateRaw(const QByteArray &in, qint64 size)
{
    QByteArray out(int(size), '\0');
    z_stream z = {};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return QByteArray();
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return r == Z_STREAM_END && z.total_out == uLong(size) ? out : QByteArray();
}

// What rewriteParts read and wrote. For each part of the workbook read, in the order the library
// packed them: the bytes of its file once the part was in, and the part unpacked where the library
// wrote it whole to a scratch file before it packed it (its pictures it packs from memory: 0).
// And the bytes written.
struct RewriteSizes
{
    struct Part
    {
        qint64 packedTo = 0;
        qint64 scratch = 0;
    };
    QVector<Part> parts;
    qint64 written = 0;
};

// Writes the workbook (a zip without zip64 records) at `path` to `out` with the parts that
// `picks` names given `edit` applied to their text; the other parts are copied as they are. The
// edited parts are stored uncompressed. Fails when no part is picked.
bool rewriteParts(const QString &path, QIODevice &out,
    const std::function<bool(const QByteArray &)> &picks,
    const std::function<QByteArray(const QByteArray &, const QByteArray &)> &edit,
    RewriteSizes *sizes = nullptr)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = in.size();
    const qint64 tailSize = qMin<qint64>(fileSize, 22 + 65535);
    in.seek(fileSize - tailSize);
    const QByteArray tail = in.read(tailSize);
    const int end = tail.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > tail.size())
        return false;
    const int entries = le16(tail, end + 10);
    const quint32 directorySize = le32(tail, end + 12);
    const quint32 directoryOffset = le32(tail, end + 16);
    in.seek(directoryOffset);
    const QByteArray directory = in.read(directorySize);
    if (directory.size() != int(directorySize))
        return false;

    if (!out.isWritable())
        return false;
    // Offsets within what this call writes: the device need not start at 0 nor know its place.
    qint64 written = 0;
    auto put = [&out, &written](const QByteArray &bytes) {
        if (out.write(bytes) != bytes.size())
            return false;
        written += bytes.size();
        return true;
    };
    QByteArray newDirectory;
    bool found = false;
    int at = 0;
    for (int e = 0; e < entries; ++e) {
        if (at + 46 > directory.size() || le32(directory, at) != 0x02014b50)
            return false;
        const int nameLength = le16(directory, at + 28);
        const int extraLength = le16(directory, at + 30);
        const int commentLength = le16(directory, at + 32);
        QByteArray header = directory.mid(at, 46 + nameLength + extraLength + commentLength);
        const QByteArray entryName = directory.mid(at + 46, nameLength);
        at += header.size();
        const quint32 localOffset = le32(header, 42);
        quint32 compressed = le32(header, 20);
        in.seek(localOffset);
        const QByteArray local = in.read(30);
        if (local.size() != 30 || le32(local, 0) != 0x04034b50)
            return false;
        in.seek(localOffset + 30 + le16(local, 26) + le16(local, 28));
        QByteArray data = in.read(compressed);
        if (data.size() != int(compressed))
            return false;
        quint16 method = le16(header, 10);
        quint32 crc = le32(header, 16);
        quint32 size = le32(header, 24);
        if (sizes) {
            // The part ends where the next begins, the last where the directory does.
            if (!sizes->parts.isEmpty())
                sizes->parts.last().packedTo = localOffset;
            sizes->parts.append(
                { qint64(directoryOffset), entryName.startsWith("xl/media/") ? 0 : qint64(size) });
        }
        if (picks(entryName)) {
            const QByteArray text
                = method == 8 ? inflateRaw(data, size) : (method == 0 ? data : QByteArray());
            if (text.isEmpty())
                return false;
            data = edit(entryName, text);
            method = 0;
            compressed = quint32(data.size());
            size = compressed;
            crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()),
                uInt(data.size())));
            found = true;
        }
        // The local header is written anew: sizes and checksum in it, no data descriptor.
        QByteArray newLocal(30, '\0');
        put32(newLocal, 0, 0x04034b50);
        put16(newLocal, 4, le16(local, 4));
        put16(newLocal, 6, quint16(le16(header, 8) & ~0x0008));
        put16(newLocal, 8, method);
        put16(newLocal, 10, le16(header, 12));
        put16(newLocal, 12, le16(header, 14));
        put32(newLocal, 14, crc);
        put32(newLocal, 18, compressed);
        put32(newLocal, 22, size);
        put16(newLocal, 26, quint16(nameLength));
        put16(newLocal, 28, 0);
        const qint64 newOffset = written;
        if (!put(newLocal) || !put(entryName) || !put(data))
            return false;
        put16(header, 8, quint16(le16(header, 8) & ~0x0008));
        put16(header, 10, method);
        put32(header, 16, crc);
        put32(header, 20, compressed);
        put32(header, 24, size);
        put32(header, 42, quint32(newOffset));
        newDirectory += header;
    }
    QByteArray endRecord = tail.mid(end, 22);
    put32(endRecord, 12, quint32(newDirectory.size()));
    put32(endRecord, 16, quint32(written));
    put16(endRecord, 20, 0);
    const bool whole = found && put(newDirectory) && put(endRecord);
    if (sizes)
        sizes->written = written;
    return whole;
}

// A drawing's pictures anchored to their top-left cell and sized by their own extent.
QByteArray oneCellAnchors(const QByteArray &drawing)
{
    static const QRegularExpression anchor(
        QStringLiteral("<xdr:twoCellAnchor[^>]*>(<xdr:from>.*?</xdr:from>)<xdr:to>.*?</xdr:to>"
                       "(<xdr:pic>.*?<a:ext cx=\"(\\d+)\" cy=\"(\\d+)\"/>.*?</xdr:pic>)"
                       "<xdr:clientData/></xdr:twoCellAnchor>"),
        QRegularExpression::DotMatchesEverythingOption);
    QString text = QString::fromUtf8(drawing);
    text.replace(anchor,
        QStringLiteral("<xdr:oneCellAnchor>\\1<xdr:ext cx=\"\\3\" cy=\"\\4\"/>\\2"
                       "<xdr:clientData/></xdr:oneCellAnchor>"));
    return text.toUtf8();
}

} // namespace

XlsxBook::XlsxBook(const QString &path)
    : m_path(path)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_FALSE;
    // The library's scratch files of its parts go beside its file, whose disk the report's
    // checks look at, not to the system's temporary folder (which may be small or full).
    m_scratchFolder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (!path.isEmpty()) {
        options.tmpdir = m_scratchFolder.data();
        m_roomAtStart = FolderCheck::freeBytes(QFileInfo(path).absolutePath());
    }
    m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!m_book)
        m_failed = true;
}

XlsxBook::~XlsxBook()
{
    if (m_book && !m_closed)
        lxw_workbook_free(m_book);
}

void XlsxBook::check(int error)
{
    if (error != LXW_NO_ERROR)
        m_failed = true;
}

QString XlsxBook::sheetNameProblem(const QString &name) const
{
    if (name.isEmpty())
        return QStringLiteral("empty");
    if (name.size() > 31)
        return QStringLiteral("longer than 31 characters");
    for (QChar c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c))
            return QStringLiteral("forbidden character");
    }
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return QStringLiteral("apostrophe at an end");
    for (const QString &other : m_names) {
        if (other.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("duplicate");
    }
    return QString();
}

bool XlsxBook::addSheet(const QString &name)
{
    if (!m_book || !sheetNameProblem(name).isEmpty())
        return false;
    const QByteArray utf8 = name.toUtf8();
    if (workbook_validate_sheet_name(m_book, utf8.constData()) != LXW_NO_ERROR)
        return false;
    // The sheet before is done: its widths are set now, once per column.
    applyColumnWidths();
    lxw_worksheet *sheet = workbook_add_worksheet(m_book, utf8.constData());
    if (!sheet)
        return false;
    if (m_journal) {
        Op op;
        op.kind = Op::Sheet;
        op.text = utf8;
        m_journal->append(op);
    }
    // The paper of the countries the reports are made in, whatever the printer's default.
    worksheet_set_paper(sheet, 9);
    m_sheet = sheet;
    m_sheets << sheet;
    m_names << name;
    return true;
}

int XlsxBook::numberDecimals(const char *utf8)
{
    const char *p = utf8;
    if (*p == '-')
        ++p;
    if (*p < '0' || *p > '9')
        return -1;
    // "0", "0.5" but never "007": a leading zero is a label's.
    if (*p == '0' && p[1] >= '0' && p[1] <= '9')
        return -1;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        ++p;
        ++digits;
    }
    int decimals = 0;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') {
            ++p;
            ++decimals;
        }
        if (decimals == 0)
            return -1;
    }
    if (*p != '\0' || digits + decimals > 15)
        return -1;
    return decimals;
}

bool XlsxBook::writeNumber(int row, int column, const char *utf8, const Style &style)
{
    if (!style.numbers)
        return false;
    const int decimals = numberDecimals(utf8);
    if (decimals < 0)
        return false;
    double value = std::strtod(utf8, nullptr);
    if (value == 0)
        value = 0; // never a negative zero
    check(worksheet_write_number(
        m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), value, format(style, decimals)));
    return true;
}

lxw_format *XlsxBook::format(const Style &style, int decimals)
{
    // The last format asked for is asked for again by most cells of a row.
    if (m_lastFormat && m_lastStyle == style && m_lastDecimals == decimals)
        return m_lastFormat;
    for (const Format &f : m_formats) {
        if (f.style == style && f.decimals == decimals) {
            m_lastStyle = style;
            m_lastDecimals = decimals;
            m_lastFormat = f.format;
            return f.format;
        }
    }
    lxw_format *f = workbook_add_format(m_book);
    if (!f) {
        m_failed = true;
        return nullptr;
    }
    format_set_font_name(f, "宋体");
    format_set_font_size(f, style.size);
    format_set_align(f, style.centred ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(f, style.border ? LXW_BORDER_THIN : LXW_BORDER_NONE);
    if (style.shrink)
        format_set_shrink(f);
    if (style.wrap)
        format_set_text_wrap(f);
    if (style.banded) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, 0xCDCDC1);
    }
    if (decimals >= 0) {
        const QByteArray pattern = decimals == 0
            ? QByteArray("0")
            : QByteArray("0.") + QByteArray(decimals, '0');
        format_set_num_format(f, pattern.constData());
    }
    m_formats.append({ style, decimals, f });
    return f;
}

void XlsxBook::write(int row, int column, const QString &text, const Style &style)
{
    write(row, column, text.toUtf8().constData(), style);
}

void XlsxBook::write(int row, int column, const char *utf8, const Style &style)
{
    if (!m_sheet || row < 1 || column < 1) {
        m_failed = true;
        return;
    }
    m_lastColumn = qMax(m_lastColumn, column);
    if (m_journal) {
        Op op;
        op.row = row;
        op.column = column;
        op.style = style;
        op.text = QByteArray(utf8);
        m_journal->append(op);
    }
    if (writeNumber(row, column, utf8, style))
        return;
    check(worksheet_write_string(
        m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), utf8, format(style)));
}

void XlsxBook::merge(
    int row, int column, int lastRow, int lastColumn, const QString &text, const Style &style)
{
    if (!m_sheet || row < 1 || column < 1 || lastRow < row || lastColumn < column) {
        m_failed = true;
        return;
    }
    if (lastRow == row && lastColumn == column) {
        write(row, column, text, style);
        return;
    }
    m_lastColumn = qMax(m_lastColumn, lastColumn);
    if (m_journal) {
        Op op;
        op.kind = Op::Merge;
        op.row = row;
        op.column = column;
        op.lastRow = lastRow;
        op.lastColumn = lastColumn;
        op.style = style;
        op.text = text.toUtf8();
        m_journal->append(op);
    }
    const QByteArray utf8 = text.toUtf8();
    const int decimals = style.numbers ? numberDecimals(utf8.constData()) : -1;
    // The library's merge drops a text it refuses (one too long for a cell) without a word: the
    // value goes into the range's first cell by a write of its own (a number with the range's
    // format), whose refusal counts.
    lxw_format *f = format(style, decimals);
    check(worksheet_merge_range(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1),
        lxw_row_t(lastRow - 1), lxw_col_t(lastColumn - 1), "", f));
    if (decimals >= 0)
        writeNumber(row, column, utf8.constData(), style);
    else
        check(worksheet_write_string(
            m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), utf8.constData(), f));
}

void XlsxBook::setColumnWidth(int column, double width)
{
    if (column < 1) {
        m_failed = true;
        return;
    }
    m_widths[column] = width;
}

void XlsxBook::applyColumnWidths()
{
    if (!m_sheet)
        return;
    if (!m_breaks.isEmpty()) {
        // Rows before which a new page begins, ended by a 0.
        QVector<lxw_row_t> breaks;
        for (int row : m_breaks)
            breaks << lxw_row_t(row - 1);
        breaks << 0;
        check(worksheet_set_h_pagebreaks(m_sheet, breaks.data()));
        m_breaks.clear();
    }
    if (m_tableSheet) {
        const int scale = tableScale(m_widths, m_lastColumn);
        if (scale >= MinimumTableScale)
            worksheet_fit_to_pages(m_sheet, 1, 0);
        else
            worksheet_set_print_scale(m_sheet, uint16_t(MinimumTableScale));
    }
    m_tableSheet = false;
    m_lastColumn = 0;
    // One call per run of neighbouring columns of the same width; ranges never overlap.
    auto it = m_widths.constBegin();
    while (it != m_widths.constEnd()) {
        const int first = it.key();
        const double width = it.value();
        int last = first;
        auto next = it + 1;
        while (next != m_widths.constEnd() && next.key() == last + 1 && next.value() == width) {
            last = next.key();
            ++next;
        }
        if (m_journal) {
            Op op;
            op.kind = Op::Width;
            op.column = first;
            op.lastColumn = last;
            op.size = width;
            m_journal->append(op);
        }
        check(worksheet_set_column(
            m_sheet, lxw_col_t(first - 1), lxw_col_t(last - 1), width, nullptr));
        it = next;
    }
    m_widths.clear();
}

void XlsxBook::setRowHeight(int row, double points)
{
    if (!m_sheet || row < 1) {
        m_failed = true;
        return;
    }
    if (m_journal) {
        Op op;
        op.kind = Op::Height;
        op.row = row;
        op.size = points;
        m_journal->append(op);
    }
    check(worksheet_set_row(m_sheet, lxw_row_t(row - 1), points, nullptr));
}

void XlsxBook::insertImage(int row0, int column0, const QImage &image, double scale)
{
    if (!m_sheet || row0 < 0 || column0 < 0 || !(scale > 0)) {
        m_failed = true;
        return;
    }
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        m_failed = true;
        return;
    }
    m_pictures << withoutResolution(png);
    m_pictureBytes += m_pictures.last().size();
    lxw_image_options options = {};
    options.x_scale = scale;
    options.y_scale = scale;
    options.description = const_cast<char *>("");
    const qint64 roomBefore = FolderCheck::freeBytes(QFileInfo(m_path).absolutePath());
    errno = 0;
    const lxw_error error = worksheet_insert_image_buffer_opt(m_sheet, lxw_row_t(row0),
        lxw_col_t(column0), reinterpret_cast<const unsigned char *>(m_pictures.last().constData()),
        size_t(m_pictures.last().size()), &options);
    // The library writes each picture to a scratch file beside its own: a disk without room for
    // it is told as such, with the least the workbook needs. The library's file and the finished
    // copy are on the disk at once, each with every picture: twice the pictures, which is more
    // than the room the export began with (the pictures' scratch alone took it all).
    if (error != LXW_NO_ERROR && (errno == ENOSPC || errno == EDQUOT)) {
        m_diskError = errno;
        m_roomNeededAtLeast = qMax(2 * m_pictureBytes, qMax(m_roomAtStart, roomBefore) + 1);
    }
    check(error);
}

void XlsxBook::setTableLayout(int headerRows)
{
    if (!m_sheet || headerRows < 1) {
        m_failed = true;
        return;
    }
    worksheet_set_landscape(m_sheet);
    worksheet_set_margins(m_sheet, TableSideMargin, TableSideMargin, 0.75, 0.75);
    // The scale is chosen when the sheet's widths are known (applyColumnWidths); a sheet wider
    // than a page continues on the next with its first column again.
    m_tableSheet = true;
    check(worksheet_repeat_rows(m_sheet, 0, lxw_row_t(headerRows - 1)));
    check(worksheet_repeat_columns(m_sheet, 0, 0));
    worksheet_freeze_panes(m_sheet, lxw_row_t(headerRows), 0);
}

int XlsxBook::tableScale(const QMap<int, double> &widths, int lastColumn)
{
    // Pixels as the sheet counts them: seven a character and five of padding.
    double pixels = 0;
    for (int c = 1; c <= lastColumn; ++c)
        pixels += widths.value(c, DefaultColumnWidth) * 7 + 5;
    if (pixels <= 0)
        return 100;
    const double page = (LandscapeWidth - 2 * TableSideMargin) * 96 * PageWidthShare;
    return int(qMin(100.0, 100.0 * page / pixels));
}

void XlsxBook::pageBreakBefore(int row)
{
    if (row > 1)
        m_breaks << row;
}

void XlsxBook::setPageTitle(const QString &title)
{
    if (!m_sheet) {
        m_failed = true;
        return;
    }
    // Centred, in the client's own header face and size: a font or size code (&"face", &14)
    // prints as text in some clients. "&" is the header's own escape.
    QString header = QStringLiteral("&C");
    header += QString(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
    check(worksheet_set_header(m_sheet, header.toUtf8().constData()));
}

void XlsxBook::setCoverLayout()
{
    if (!m_sheet) {
        m_failed = true;
        return;
    }
    worksheet_set_portrait(m_sheet);
    worksheet_fit_to_pages(m_sheet, 1, 0);
    worksheet_center_horizontally(m_sheet);
}

namespace {

// A character's width in the widths' digits, as wide as an office suite's substitute for the
// Song face draws it, or wider: a wide character two, Latin capitals and the widest letters up
// to a wide character's width, other characters a third wider than a digit of the default font.
double characterWidth(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 0x2E80)
        return 2.0;
    if (u == 'M' || u == 'W' || u == 'm' || u == 'w' || u == '@' || u == '%')
        return 2.0;
    if (u >= 'A' && u <= 'Z')
        return 1.6;
    return 1.3;
}

} // namespace

int XlsxBook::wrappedLines(const QString &text, double width, double size)
{
    // Column widths count the default 11-point font's digits; a wide character takes two.
    const double scale = size / 11.0;
    double line = 0;
    int lines = 1;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            line = 0;
            ++lines;
            continue;
        }
        const double wide = characterWidth(c) * scale;
        if (line + wide > width && line > 0) {
            ++lines;
            line = 0;
        }
        line += wide;
    }
    return lines;
}

void XlsxBook::activateFirst()
{
    if (!m_sheets.isEmpty())
        worksheet_activate(m_sheets.first());
}

bool XlsxBook::close()
{
    ReportFile::Output out(m_path);
    return close(out) && out.commit();
}

bool XlsxBook::close(QIODevice &out)
{
    if (!m_book || m_closed)
        return false;
    applyColumnWidths();
    if (m_failed)
        return false; // freed by the destructor, never written
    m_closed = true;
    const QString folder = QFileInfo(m_path).absolutePath();
    const qint64 roomBefore = FolderCheck::freeBytes(folder);
    errno = 0;
    if (workbook_close(m_book) != LXW_NO_ERROR) {
        // The library says only that its file failed; the system's reason is told where it is
        // a full disk, with the least the report needs, against the room the export began with
        // (what the user is told is free once its files are gone): more than all of that room,
        // which its scratch and its file took, and its finished copy at least as much as the
        // library's file had reached, and every picture.
        if (errno == ENOSPC || errno == EDQUOT) {
            m_diskError = errno;
            if (roomBefore >= 0)
                m_roomNeededAtLeast = qMax(m_roomAtStart, roomBefore)
                    + qMax(m_pictureBytes, qMax<qint64>(0, QFileInfo(m_path).size()));
        }
        return false;
    }
    // The library names another program as the workbook's author; the workbook names this one.
    // Its pictures are anchored at their top-left cell with their own size: a client whose font
    // makes the columns wider or the rows taller keeps their shape (an anchor to two cells is
    // stretched with them).
    const QByteArray app = QByteArrayLiteral("docProps/app.xml");
    m_libraryBytes = QFileInfo(m_path).size();
    RewriteSizes sizes;
    const bool rewritten = rewriteParts(
        m_path, out,
        [&app](const QByteArray &name) {
            return name == app || (name.startsWith("xl/drawings/drawing") && name.endsWith(".xml"));
        },
        [&app](const QByteArray &name, const QByteArray &text) {
            if (name != app)
                return oneCellAnchors(text);
            QByteArray edited = text;
            return edited.replace(QByteArrayLiteral("<Application>Microsoft Excel</Application>"),
                QByteArrayLiteral("<Application>") + ApplicationName
                    + QByteArrayLiteral("</Application>"));
        },
        &sizes);
    m_parts.clear();
    for (const RewriteSizes::Part &part : qAsConst(sizes.parts))
        m_parts.append({ part.packedTo, part.scratch });
    m_copyBytes = sizes.written;
    return rewritten;
}

qint64 XlsxBook::roomUsed(qint64 block) const
{
    if (m_libraryBytes < 0)
        return -1;
    const auto taken = [block](qint64 bytes) {
        return block > 0 ? (bytes + block - 1) / block * block : bytes;
    };
    // The library's file so far and the scratch of the part it packs, while it writes that
    // file; then its file and the finished copy. Its pictures are in both files; their scratch
    // copies go as each is inserted (the library reads each back and holds it in memory).
    qint64 largest = 0;
    for (const QPair<qint64, qint64> &part : qAsConst(m_parts))
        largest = qMax(largest, taken(part.first) + taken(part.second));
    return qMax(largest, taken(m_libraryBytes) + taken(m_copyBytes));
}
