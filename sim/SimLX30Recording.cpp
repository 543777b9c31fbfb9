/*
 * Builds the demo recordings the LX30 loggers hold in memory as ready-to-send text lines: a
 * heading, one row per sample with the time stepped by intervalMs from start, and the caller's
 * value(channel, row) for each channel in the order given. RM rows carry three decimals and end in
 * check characters computed by xorCheckChars over the row so far. HT rows carry two decimals, an
 * alarm field of 0, and three summary rows of maximum, minimum and mean per channel. Neither
 * function keeps state; each returns one QByteArray per line, CR LF included.
 */
#include "SimLX30Recording.h"

#include <algorithm>

#include "SimCodec.h"

namespace sim {

namespace {

// Fixed-point text with exactly `decimals` places and never an exponent, e.g. fixed(21.5, 3) gives
// "21.500".
QByteArray fixed(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}

} // namespace

QList<QByteArray> lx30RmRecording(const QDateTime &start, int rows, int intervalMs,
    const QList<int> &channels, const RecordingValue &value)
{
    QList<QByteArray> lines;
    QByteArray heading = "Record,Time";
    for (int channel : channels)
        heading += ",CH" + QByteArray::number(channel) + (channel == 69 ? "(P)" : "(C)");
    lines.append(heading + ",Check\r\n");
    for (int row = 0; row < rows; ++row) {
        // Rows are numbered from 1; row n is stamped start plus n times intervalMs, multiplied in
        // 64 bits so long recordings do not overflow int, e.g. row 3 (n = 2) at 500 ms is start +
        // 1000 ms.
        QByteArray body = QByteArray::number(row + 1) + ','
            + start.addMSecs(qint64(row) * intervalMs)
                  .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                  .toLatin1();
        for (int channel : channels)
            body += ',' + fixed(value(channel, row), 3);
        // The trailing comma is part of the checked text: the check characters cover everything up
        // to and including it and are placed before CR LF.
        body += ',';
        lines.append(body + xorCheckChars(body, false) + "\r\n");
    }
    return lines;
}

QList<QByteArray> lx30HtRecording(const QDateTime &start, int rows, int intervalMs,
    const QList<int> &channels, const RecordingValue &value)
{
    QList<QByteArray> lines;
    QByteArray heading = "Record,Time";
    for (int channel : channels)
        heading += ",CH" + QByteArray::number(channel) + (channel >= 16 ? "(%RH)" : "(℃)");
    lines.append(heading + ",Alarm\r\n");

    // Running maximum, minimum and sum per channel, indexed by position in `channels`; the ±1e300
    // seeds are replaced by the first value.
    QList<double> maxima;
    QList<double> minima;
    QList<double> sums;
    for (int i = 0; i < channels.size(); ++i) {
        maxima.append(-1e300);
        minima.append(1e300);
        sums.append(0.0);
    }
    for (int row = 0; row < rows; ++row) {
        QByteArray line = QByteArray::number(row + 1) + ','
            + start.addMSecs(qint64(row) * intervalMs)
                  .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                  .toLatin1();
        for (int i = 0; i < channels.size(); ++i) {
            const double v = value(channels.at(i), row);
            maxima[i] = std::max(maxima.at(i), v);
            minima[i] = std::min(minima.at(i), v);
            sums[i] += v;
            line += ',' + fixed(v, 2);
        }
        lines.append(line + ",0\r\n");
    }
    // With no rows there is no summary, so the ±1e300 seeds are never printed and the mean never
    // divides by zero.
    if (rows > 0) {
        const QList<QPair<QByteArray, int>> summaries
            = { { "Max", 0 }, { "Min", 1 }, { "Avg", 2 } };
        for (const auto &summary : summaries) {
            // Summary rows leave the time field empty and end with an empty alarm field, e.g.
            // "Max,,24.00,61.50," for two channels.
            QByteArray line = summary.first + ',';
            for (int i = 0; i < channels.size(); ++i) {
                // Selector 0 takes the maximum, 1 the minimum, anything else the mean; values 20,
                // 22 and 24 give Max 24.00, Min 20.00 and Avg 22.00.
                const double v = summary.second == 0 ? maxima.at(i)
                    : summary.second == 1            ? minima.at(i)
                                                     : sums.at(i) / rows;
                line += ',' + fixed(v, 2);
            }
            lines.append(line + ",\r\n");
        }
    }
    return lines;
}

} // namespace sim
