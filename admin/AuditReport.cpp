#include "AuditReport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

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

void writeHeader(QPdfWriter &writer, QPainter &painter, int rowIndex, int width)
{
    if (rowIndex != 0)
        writer.newPage();
    const int c = width / 24;
    painter.setFont(QFont(QStringLiteral("宋体"), 18, 36));
    painter.setPen(QPen(Qt::black, 8));
    painter.drawText(QRect(0, 10, width, 100), Qt::AlignCenter, tr("审计报告"));
    painter.setFont(QFont(QStringLiteral("宋体"), 14, 28));
    const QString heads[] = { tr("操作时间"), tr("用户名"), tr("操作类型"), tr("操作说明") };
    for (int i = 0; i < 4; ++i)
        painter.drawText(
            QRect(Columns[i].x * c, 160, Columns[i].width * c, 80), Qt::AlignCenter, heads[i]);
    painter.setPen(QPen(QColor(144, 166, 188), 8));
    painter.drawLine(0, 260, width, 260);
}

} // namespace

bool write(const QString &path, const QList<Tool::Struct_AuditLog> &rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool ended = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(30, 30, 30, 30), QPageLayout::Point);
        QPainter painter;
        if (painter.begin(&writer)) {
            const int width = painter.viewport().width();
            const int height = painter.viewport().height();
            const int c = width / 24;
            writeHeader(writer, painter, 0, width);
            int y = 300;
            for (int r = 0; r < rows.size(); ++r) {
                if (y + 120 >= height) {
                    writeHeader(writer, painter, r, width);
                    y = 300;
                }
                painter.setFont(QFont(QStringLiteral("宋体"), 12, 20));
                painter.setPen(QPen(Qt::black, 1));
                const Tool::Struct_AuditLog &row = rows.at(r);
                const QString cells[] = { row.Time, row.Operator, row.Type, row.Details };
                for (int i = 0; i < 4; ++i) {
                    const Qt::Alignment align = i < 3 ? Qt::AlignHCenter | Qt::AlignVCenter
                                                      : Qt::AlignLeft | Qt::AlignVCenter;
                    painter.drawText(
                        QRect(Columns[i].x * c, y + 50, Columns[i].width * c, 50), align, cells[i]);
                }
                painter.setPen(QPen(QColor(166, 188, 222), 3));
                y += 120;
                painter.drawLine(0, y, width, y);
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
