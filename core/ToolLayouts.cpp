/*
 * Stores layout pictures in the Layout table as rows of name, time, number and Base64 image text,
 * and reads them back through one shared row mapper. PixmapToText and TextToPixmap convert between
 * a QPixmap and that image text.
 */
#include "Tool.h"

#include <QByteArray>
#include <QDataStream>

#include "ToolDb.h"

namespace {

// Maps columns by position, in the order addLayout inserts them: Name, Time, Number, Image.
Tool::Struct_Layout readLayoutRow(const ToolDb::Row &row)
{
    Tool::Struct_Layout layout;
    layout.Name = row.text(0);
    layout.Time = row.text(1);
    layout.Number = row.text(2);
    layout.Image = row.text(3);
    return layout;
}

} // namespace

bool Tool::addLayout(const Struct_Layout &layout)
{
    // A layout picture runs to megabytes of Base64: its add writes no log line.
    return ToolDb::write(nullptr, QStringLiteral("insert into Layout values ( ?,?,?,?)"),
        { layout.Name, layout.Time, layout.Number, layout.Image });
}

bool Tool::deleteLayout(const QString &name)
{
    return ToolDb::write(
        "删除布点图：", QStringLiteral("delete from Layout where Name = ?"), { name });
}

bool Tool::getLayout(QList<Struct_Layout> &list)
{
    return queryLayoutWhere(list, QString(), {});
}

bool Tool::getLayoutNames(QStringList &names)
{
    QStringList read;
    // The key's index covers Name: without the order the names would come back sorted, not in
    // the order the whole rows are read.
    if (!ToolDb::read(read, QStringLiteral("select Name from Layout order by rowid"), {},
            [](const ToolDb::Row &row) { return row.text(0); }))
        return false;
    // The caller's list is replaced only after a successful read; on failure it keeps what it
    // held.
    names = read;
    return true;
}

Tool::Struct_Layout Tool::getLayoutName(const QString &name)
{
    QList<Struct_Layout> list;
    const bool ok = queryLayoutWhere(list, QStringLiteral("Name = ?"), { name });
    return ToolDb::single(ok, list);
}

bool Tool::queryLayout(QList<Struct_Layout> &list, const QString &statement)
{
    // The statement runs as given, with no bound values.
    return ToolDb::read(list, statement, {}, readLayoutRow);
}

bool Tool::queryLayoutWhere(
    QList<Struct_Layout> &list, const QString &where, const QVariantList &values)
{
    return ToolDb::read(list, ToolDb::selectWhere("Layout", where), values, readLayoutRow);
}

QString Tool::PixmapToText(const QPixmap &picture)
{
    QByteArray bytes;
    {
        // The stream lives in its own scope so it has finished writing before the bytes are
        // encoded.
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << picture;
    }
    // Base64 is plain ASCII, so Latin-1 keeps it unchanged.
    return QString::fromLatin1(bytes.toBase64());
}

QPixmap Tool::TextToPixmap(const QString &text)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QDataStream stream(bytes);
    QPixmap picture;
    stream >> picture;
    // Text that is not a whole serialized pixmap, empty text included, leaves a bad status and
    // yields a null pixmap.
    if (stream.status() != QDataStream::Ok)
        return QPixmap();
    return picture;
}
