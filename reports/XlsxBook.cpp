#include "XlsxBook.h"

#include <QBuffer>
#include <QFile>

#include <xlsxwriter.h>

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

} // namespace

XlsxBook::XlsxBook(const QString &path)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_FALSE;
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
    m_sheet = sheet;
    m_sheets << sheet;
    m_names << name;
    return true;
}

lxw_format *XlsxBook::format(const Style &style)
{
    // The last format asked for is asked for again by most cells of a row.
    if (m_lastFormat && m_lastStyle == style)
        return m_lastFormat;
    for (const auto &f : m_formats) {
        if (f.first == style) {
            m_lastStyle = style;
            m_lastFormat = f.second;
            return f.second;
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
    if (style.banded) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, 0xCDCDC1);
    }
    m_formats.append({ style, f });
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
    if (m_journal) {
        Op op;
        op.row = row;
        op.column = column;
        op.style = style;
        op.text = QByteArray(utf8);
        m_journal->append(op);
    }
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
    // The library's merge drops a text it refuses (one too long for a cell) without a word: the
    // text goes into the range's first cell by a write of its own, whose refusal counts.
    lxw_format *f = format(style);
    check(worksheet_merge_range(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1),
        lxw_row_t(lastRow - 1), lxw_col_t(lastColumn - 1), "", f));
    check(worksheet_write_string(
        m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), text.toUtf8().constData(), f));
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

void XlsxBook::insertImage(int row0, int column0, const QImage &image)
{
    if (!m_sheet || row0 < 0 || column0 < 0) {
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
    lxw_image_options options = {};
    options.x_scale = 1;
    options.y_scale = 1;
    options.description = const_cast<char *>("");
    check(worksheet_insert_image_buffer_opt(m_sheet, lxw_row_t(row0), lxw_col_t(column0),
        reinterpret_cast<const unsigned char *>(m_pictures.last().constData()),
        size_t(m_pictures.last().size()), &options));
}

void XlsxBook::activateFirst()
{
    if (!m_sheets.isEmpty())
        worksheet_activate(m_sheets.first());
}

bool XlsxBook::close()
{
    if (!m_book || m_closed)
        return false;
    applyColumnWidths();
    if (m_failed)
        return false; // freed by the destructor, never written
    m_closed = true;
    return workbook_close(m_book) == LXW_NO_ERROR;
}
