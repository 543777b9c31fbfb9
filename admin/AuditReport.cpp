#include "AuditReport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace AuditReport {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("AuditReport", text);
}

// Column x and width in units of c = page width / 24: time, operator, type, details.
struct Column
{
    int x;
    int width;
};
const Column Columns[] = { { 0, 6 }, { 6, 3 }, { 9, 6 }, { 15, 9 } };

// Where the text of a cell keeps off its column's edges.
const int CellPadding = 10;
// A row: space above its first line and below its last (one line makes the row 120 high).
const int RowTop = 35;
const int RowBottom = 25;
const int BodyTop = 300;
// The footer: its rule, and the line with the print time and the page number.
const int FooterHeight = 90;

void setupWriter(QPdfWriter &writer)
{
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(30, 30, 30, 30), QPageLayout::Point);
}

QFont bodyFont()
{
    return QFont(QStringLiteral("宋体"), 12, 20);
}

// The text of one cell laid out in lines of the column's width, breaking between words where it
// can and anywhere else where it must.
std::unique_ptr<QTextLayout> layOut(
    const QString &text, int width, Qt::Alignment align, int lineHeight, QPaintDevice *device)
{
    auto layout = std::make_unique<QTextLayout>(text, bodyFont(), device);
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    int y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += lineHeight;
    }
    layout->endLayout();
    return layout;
}

struct RowLayout
{
    std::vector<std::unique_ptr<QTextLayout>> cells;
    int lines = 1;
};

// A part of a row on one page: its lines `first` to `first + count - 1`, from `y` on.
struct Piece
{
    int row;
    int first;
    int count;
    int y;
};

void writeHeader(QPainter &painter, int width, const QString &note)
{
    const int c = width / 24;
    painter.setFont(QFont(QStringLiteral("宋体"), 18, 36));
    painter.setPen(QPen(Qt::black, 8));
    painter.drawText(QRect(0, 10, width, 100), Qt::AlignCenter, tr("审计报告"));
    if (!note.isEmpty()) {
        painter.setFont(QFont(QStringLiteral("宋体"), 10, 20));
        painter.drawText(QRect(0, 110, width, 50), Qt::AlignCenter, note);
    }
    painter.setFont(QFont(QStringLiteral("宋体"), 14, 28));
    const QString heads[] = { tr("操作时间"), tr("用户名"), tr("操作类型"), tr("操作说明") };
    for (int i = 0; i < 4; ++i)
        painter.drawText(
            QRect(Columns[i].x * c, 160, Columns[i].width * c, 80), Qt::AlignCenter, heads[i]);
    painter.setPen(QPen(QColor(144, 166, 188), 8));
    painter.drawLine(0, 260, width, 260);
}

void writeFooter(QPainter &painter, int width, int height, int page, int pages,
    const QString &printTime)
{
    painter.setPen(QPen(QColor(144, 166, 188), 6));
    painter.drawLine(0, height - FooterHeight + 10, width, height - FooterHeight + 10);
    painter.setFont(QFont(QStringLiteral("宋体"), 10, 20));
    painter.setPen(QPen(Qt::black, 1));
    const QRect line(0, height - 60, width, 60);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, tr("打印时间：") + printTime);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
        QString::number(page) + QLatin1Char('/') + QString::number(pages));
}

} // namespace

Geometry geometry()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    setupWriter(writer);
    Geometry g;
    const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
    g.pageWidth = page.width();
    g.pageHeight = page.height();
    const int c = g.pageWidth / 24;
    g.detailsLeft = Columns[3].x * c;
    g.detailsWidth = Columns[3].width * c;
    g.bodyTop = BodyTop;
    g.bodyBottom = g.pageHeight - FooterHeight;
    return g;
}

bool write(const QString &path, const QList<Tool::Struct_AuditLog> &rows, const QString &note,
    const QDateTime &printTime, const QString &version)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString printed = printTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    bool ended = false;
    {
        QPdfWriter writer(&file);
        setupWriter(writer);
        writer.setTitle(tr("审计报告"));
        writer.setCreator(version.isEmpty() ? QStringLiteral("MERVO Temp")
                                            : QStringLiteral("MERVO Temp ") + version);
        QPainter painter;
        if (painter.begin(&writer)) {
            const int width = painter.viewport().width();
            const int height = painter.viewport().height();
            const int c = width / 24;
            const int lineHeight = QFontMetrics(bodyFont(), &writer).lineSpacing();
            const int bottom = height - FooterHeight;

            // Every cell laid out first: the page plan counts the wrapped lines.
            std::vector<RowLayout> layouts(size_t(rows.size()));
            for (int r = 0; r < rows.size(); ++r) {
                const Tool::Struct_AuditLog &row = rows.at(r);
                const QString cells[] = { row.Time, row.Operator, row.Type, row.Details };
                RowLayout &laid = layouts[size_t(r)];
                for (int i = 0; i < 4; ++i) {
                    const Qt::Alignment align = i < 3 ? Qt::AlignHCenter : Qt::AlignLeft;
                    laid.cells.push_back(layOut(cells[i], Columns[i].width * c - 2 * CellPadding,
                        align, lineHeight, &writer));
                    laid.lines = qMax(laid.lines, laid.cells.back()->lineCount());
                }
            }

            // The page plan: a row goes whole onto the page where it fits, onto the next when it
            // fits there, and over as many pages as it needs when it fits on none.
            const int pageLines = qMax(1, (bottom - BodyTop - RowTop - RowBottom) / lineHeight);
            QList<QList<Piece>> pages { {} };
            int y = BodyTop;
            for (int r = 0; r < rows.size(); ++r) {
                int first = 0;
                int left = layouts[size_t(r)].lines;
                while (left > 0) {
                    int room = (bottom - y - RowTop - RowBottom) / lineHeight;
                    if (room < left && (left <= pageLines || room < 1) && y > BodyTop) {
                        pages.append(QList<Piece>());
                        y = BodyTop;
                        room = pageLines;
                    }
                    const int count = qMin(room, left);
                    pages.last().append({ r, first, count, y });
                    y += RowTop + count * lineHeight + RowBottom;
                    first += count;
                    left -= count;
                }
            }

            for (int p = 0; p < pages.size(); ++p) {
                if (p > 0)
                    writer.newPage();
                writeHeader(painter, width, note);
                writeFooter(painter, width, height, p + 1, int(pages.size()), printed);
                painter.setPen(QPen(Qt::black, 1));
                for (const Piece &piece : pages.at(p)) {
                    const RowLayout &laid = layouts[size_t(piece.row)];
                    for (int i = 0; i < 4; ++i) {
                        const QTextLayout &layout = *laid.cells[size_t(i)];
                        const int x = Columns[i].x * c + CellPadding;
                        // A row continued from the page before names its time and operator
                        // again, so the page's part of it reads on its own.
                        const int from = i < 2 && piece.first > 0 ? 0 : piece.first;
                        for (int k = from; k < from + piece.count && k < layout.lineCount(); ++k) {
                            const QTextLine line = layout.lineAt(k);
                            const qreal top = piece.y + RowTop + (k - from) * lineHeight;
                            line.draw(&painter, QPointF(x, top - line.y()));
                        }
                    }
                    painter.setPen(QPen(QColor(166, 188, 222), 3));
                    const int end = piece.y + RowTop + piece.count * lineHeight + RowBottom;
                    painter.drawLine(0, end, width, end);
                    painter.setPen(QPen(Qt::black, 1));
                }
            }
            ended = painter.end();
        }
    }
    const bool written = ended && file.error() == QFileDevice::NoError && file.size() > 0;
    file.close();
    if (!written)
        file.remove();
    return written;
}

} // namespace AuditReport
