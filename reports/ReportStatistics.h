#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The numbers both report writers print, as the texts they print them in. Every number is in
// fixed notation with the report's decimals (QString::number rounds halves away from zero). A
// reading that could not be read is NaN: an empty cell in data rows, and left out of every
// statistic (the divisors count the readable values).
class ReportStatistics
{
    Q_DECLARE_TR_FUNCTIONS(ReportStatistics)

public:
    // The number text of x; empty for NaN.
    static QString fmt(double x, int decimals);
    // The same text written into `out` (NumberText::BufferSize bytes, NUL-terminated).
    static void fmt(double x, int decimals, char *out);
    // x as its number text reads back: rounded to the decimals.
    static double rounded(double x, int decimals);

    // The row's time followed by the number text of each value.
    static QStringList dataRow(const QString &time, const QVector<double> &values, int decimals);

    // Whether the values hold one that statistics can use.
    static bool hasReadable(const QVector<double> &values);

    // The ten columns of a horizontal analysis line: time, max, its label, min, its label, mean,
    // max - mean, mean - min, max - min, sd. Max, min and mean are rounded before the differences;
    // sd is the population deviation from the unrounded mean; the first channel wins a tie.
    // Without a readable value: the time and nine empty texts.
    static QStringList horizontalRow(const QString &time, const QVector<double> &values,
        const QStringList &labels, int decimals);

    // One segment of one group, channel by channel over its rows. Nothing is rounded before the
    // differences.
    struct Vertical
    {
        // Per channel: label, max, min, mean, max - mean, mean - min, max - min, sd. A channel
        // without a readable value has empty number texts and stays out of the summary.
        QList<QStringList> Lines;
        // The ten summary texts (see summaryCaptions); all empty without a readable channel.
        QStringList Summary;
        // The channel means (NaN for a channel without readable values), in label order.
        QVector<double> Means;
    };
    // `row(i)` gives the group's values at the segment's i-th row, i from 0 to rowCount - 1.
    static Vertical vertical(const QStringList &labels, int rowCount,
        const std::function<const QVector<double> &(int)> &row, int decimals);

    // The captions of the ten summary texts for the group's quantity word.
    static QStringList summaryCaptions(const QString &word);
};
