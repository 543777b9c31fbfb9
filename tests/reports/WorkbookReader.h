#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// A workbook as read_workbook.py (openpyxl under the system python3) reports it.
namespace WorkbookReader {

inline QJsonObject read(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { qEnvironmentVariable("MERVO_SOURCE_DIR")
                + QStringLiteral("/tests/reports/read_workbook.py"),
            path });
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning("read_workbook.py: %s", python.readAllStandardError().constData());
        return QJsonObject();
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

inline QJsonObject sheet(const QJsonObject &book, const QString &name)
{
    for (const QJsonValue &s : book.value("sheets").toArray()) {
        if (s.toObject().value("name").toString() == name)
            return s.toObject();
    }
    return QJsonObject();
}

// The text the cell shows (a number through its number format).
inline QString cell(const QJsonObject &sheet, const QString &coordinate)
{
    return sheet.value("cells").toObject().value(coordinate).toArray().at(3).toString();
}

// The stored value: a string, or a number for a number cell.
inline QJsonValue value(const QJsonObject &sheet, const QString &coordinate)
{
    return sheet.value("cells").toObject().value(coordinate).toArray().at(0);
}

// openpyxl's data type: "s" for a text, "n" for a number.
inline QString type(const QJsonObject &sheet, const QString &coordinate)
{
    return sheet.value("cells").toObject().value(coordinate).toArray().at(1).toString();
}

inline QString numberFormat(const QJsonObject &sheet, const QString &coordinate)
{
    return sheet.value("cells").toObject().value(coordinate).toArray().at(4).toString();
}

inline QString fill(const QJsonObject &sheet, const QString &coordinate)
{
    return sheet.value("cells").toObject().value(coordinate).toArray().at(2).toString();
}

inline bool merged(const QJsonObject &sheet, const QString &range)
{
    return sheet.value("merges").toArray().contains(range);
}

// The 1-based row holding `text` in column A, or 0.
inline int rowOf(const QJsonObject &sheet, const QString &text, const QString &column = "A")
{
    const QJsonObject cells = sheet.value("cells").toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        if (it.key().startsWith(column) && it.key().mid(column.size()).toInt() > 0
            && it.value().toArray().at(3).toString() == text)
            return it.key().mid(column.size()).toInt();
    }
    return 0;
}

} // namespace WorkbookReader
