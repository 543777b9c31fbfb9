/*
 * Builds the text lines of exported recording files row by row and writes them to disk. Both
 * checked formats share one builder and differ only in the number of decimals. Each row's time is
 * start plus row times intervalMs, and each value comes from the caller's RecordingValue callback,
 * given the channel number and the row index. The builders return lines ending in CR LF, and
 * writeRecording is the only step that touches the file, turning those endings into LF when asked.
 */
#include "SimRecordingFiles.h"

#include <QFile>

#include "SimCodec.h"

namespace sim {

namespace {

// Pads to at least two digits and never cuts: 3 gives "03", 12 stays "12", 105 stays "105".
QByteArray twoDigits(int channel)
{
    return QByteArray::number(channel).rightJustified(2, '0');
}

QList<QByteArray> checkedRecording(const QDateTime &start, int rows, int intervalMs,
    const QList<int> &channels, const RecordingValue &value, int decimals)
{
    QList<QByteArray> lines;
    QByteArray heading = "Time";
    for (int channel : channels)
        heading += ",CH" + twoDigits(channel) + "(C)";
    lines.append(heading + ",Check\r\n");
    for (int row = 0; row < rows; ++row) {
        // The row is widened to qint64 before multiplying, so row * intervalMs cannot overflow int
        // on long recordings; row 3 at 1000 ms is start plus 3 s.
        QByteArray body = start.addMSecs(qint64(row) * intervalMs)
                              .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                              .toLatin1();
        for (int channel : channels)
            body += ',' + QByteArray::number(value(channel, row), 'f', decimals);
        // The trailing comma is part of the checked text, so xorCheckChars covers it too, and the
        // two check characters follow it directly.
        body += ',';
        lines.append(body + xorCheckChars(body, true) + "\r\n");
    }
    return lines;
}

} // namespace

QList<QByteArray> flukeDaqRecording(const QDateTime &start, int rows, int intervalMs,
    const QStringList &channels, const RecordingValue &value)
{
    QList<QByteArray> lines;
    QByteArray heading = "Record,Time";
    for (const QString &channel : channels)
        heading += ",CH " + channel.toLatin1() + " (C)";
    lines.append(heading + "\r\n");
    for (int row = 0; row < rows; ++row) {
        // Records are numbered from 1, so row 0 is written as record 1.
        QByteArray line = QByteArray::number(row + 1) + ','
            + start.addMSecs(qint64(row) * intervalMs)
                  .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                  .toLatin1();
        for (const QString &channel : channels) {
            // The channel text is read as a number for the callback, so "101" asks for channel
            // 101; text that is not a number gives 0.
            const double v = value(channel.toInt(), row);
            // With format 'E' and precision 6, 23.456 becomes "2.345600E+01". A non-negative value
            // gets a '+' in front, giving "+2.345600E+01". A negative value keeps its own minus
            // sign.
            QByteArray text = QByteArray::number(v, 'E', 6);
            if (v >= 0)
                text.prepend('+');
            line += ',' + text;
        }
        lines.append(line + "\r\n");
    }
    return lines;
}

QList<QByteArray> lx30TcRecording(const QDateTime &start, int rows, int intervalMs,
    const QList<int> &channels, const RecordingValue &value)
{
    return checkedRecording(start, rows, intervalMs, channels, value, 2);
}

QList<QByteArray> lx31Recording(const QDateTime &start, int rows, int intervalMs,
    const QList<int> &channels, const RecordingValue &value)
{
    return checkedRecording(start, rows, intervalMs, channels, value, 3);
}

bool writeRecording(const QString &path, const QList<QByteArray> &lines, bool lf)
{
    QFile file(path);
    // Truncate replaces any existing file instead of appending to it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Each line is a copy, so its ending can be rewritten without touching the caller's list.
    for (QByteArray line : lines) {
        // Only a CR LF at the very end is shortened to LF; a CR LF inside a line stays.
        if (lf && line.endsWith("\r\n"))
            line.replace(line.size() - 2, 2, "\n");
        // A short write returns false at once, and the lines written so far stay in the file.
        if (file.write(line) != line.size())
            return false;
    }
    return true;
}

} // namespace sim
