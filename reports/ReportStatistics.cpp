/*
 * Turns readings into the texts both report writers print. fmt is the single number formatter and
 * rounded reads its text back. horizontalRow summarises one time's values across channels.
 * vertical summarises each channel over a segment's rows in two passes, sums and extremes first
 * and squared deviations second, then builds the ten summary texts whose captions summaryCaptions
 * gives in the same order. Values that Correction::isReadable rejects are skipped everywhere and
 * left out of every divisor.
 */
#include "ReportStatistics.h"

#include <cfloat>
#include <cmath>

#include "ChannelCoefficient.h"
#include "NumberText.h"

QString ReportStatistics::fmt(double x, int decimals)
{
    char text[NumberText::BufferSize];
    fmt(x, decimals, text);
    return QString::fromLatin1(text);
}

void ReportStatistics::fmt(double x, int decimals, char *out)
{
    if (std::isnan(x))
        out[0] = '\0';
    else
        NumberText::fixed(x, decimals, out);
}

double ReportStatistics::rounded(double x, int decimals)
{
    // A round trip through the printed text: rounded(1.26, 1) formats "1.3" and returns 1.3.
    return QString::number(x, 'f', decimals).toDouble();
}

QStringList ReportStatistics::dataRow(
    const QString &time, const QVector<double> &values, int decimals)
{
    QStringList texts;
    texts.reserve(values.size() + 1);
    texts.append(time);
    for (double v : values)
        texts.append(fmt(v, decimals));
    return texts;
}

bool ReportStatistics::hasReadable(const QVector<double> &values)
{
    for (double v : values) {
        if (Correction::isReadable(v))
            return true;
    }
    return false;
}

QStringList ReportStatistics::horizontalRow(
    const QString &time, const QVector<double> &values, const QStringList &labels, int decimals)
{
    QStringList texts { time };
    int n = 0;
    double max = 0;
    double min = 0;
    double sum = 0;
    QString maxLabel;
    QString minLabel;
    for (int i = 0; i < values.size(); ++i) {
        const double v = values.at(i);
        if (!Correction::isReadable(v))
            continue;
        // n == 0 seeds max and min from the first readable value. The strict comparisons keep the
        // earlier label on a tie.
        if (n == 0 || v > max) {
            max = v;
            maxLabel = labels.value(i);
        }
        if (n == 0 || v < min) {
            min = v;
            minLabel = labels.value(i);
        }
        sum += v;
        ++n;
    }
    if (n == 0) {
        // Nine empty texts keep the row ten columns wide.
        for (int i = 0; i < 9; ++i)
            texts.append(QString());
        return texts;
    }
    const double mean = sum / n;
    double squares = 0;
    for (double v : values) {
        if (Correction::isReadable(v))
            squares += (v - mean) * (v - mean);
    }
    // Population deviation: values 1 and 3 give mean 2, squares 2, sd 1.
    const double sd = std::sqrt(squares / n);
    const double rMax = rounded(max, decimals);
    const double rMin = rounded(min, decimals);
    const double rMean = rounded(mean, decimals);
    // The differences use the rounded values so the printed columns agree. Max 2.46 and mean 2.44
    // at one decimal print 2.5, 2.4 and 0.1, not 0.0.
    texts << fmt(rMax, decimals) << maxLabel << fmt(rMin, decimals) << minLabel
          << fmt(rMean, decimals) << fmt(rMax - rMean, decimals) << fmt(rMean - rMin, decimals)
          << fmt(rMax - rMin, decimals) << fmt(sd, decimals);
    return texts;
}

ReportStatistics::Vertical ReportStatistics::vertical(const QStringList &labels, int rowCount,
    const std::function<const QVector<double> &(int)> &row, int decimals)
{
    const int k = labels.size();
    // The ±DBL_MAX starts are replaced by the first readable value.
    QVector<double> max(k, -DBL_MAX);
    QVector<double> min(k, DBL_MAX);
    QVector<double> sum(k, 0.0);
    QVector<int> count(k, 0);
    for (int r = 0; r < rowCount; ++r) {
        const QVector<double> &values = row(r);
        // Columns beyond the labels or beyond a short row are ignored.
        for (int c = 0; c < k && c < values.size(); ++c) {
            const double v = values.at(c);
            if (!Correction::isReadable(v))
                continue;
            sum[c] += v;
            if (v > max[c])
                max[c] = v;
            if (v < min[c])
                min[c] = v;
            ++count[c];
        }
    }
    Vertical result;
    // fill sizes Means to k and leaves NaN for channels with no readable value.
    result.Means.fill(std::nan(""), k);
    QVector<double> squares(k, 0.0);
    for (int c = 0; c < k; ++c) {
        if (count[c] > 0)
            result.Means[c] = sum[c] / count[c];
    }
    // The second pass calls row(r) again, so it must give the same values both times.
    for (int r = 0; r < rowCount; ++r) {
        const QVector<double> &values = row(r);
        for (int c = 0; c < k && c < values.size(); ++c) {
            const double v = values.at(c);
            if (Correction::isReadable(v))
                squares[c] += (v - result.Means[c]) * (v - result.Means[c]);
        }
    }

    // Only channels with readable values reach these extremes. The strict comparisons keep the
    // first label on a tie.
    double largestMean = -DBL_MAX;
    double smallestMean = DBL_MAX;
    double largestMax = -DBL_MAX;
    double smallestMin = DBL_MAX;
    QString largestMeanLabel;
    QString smallestMeanLabel;
    QString largestMaxLabel;
    QString smallestMinLabel;
    double meanSum = 0;
    int readable = 0;
    for (int c = 0; c < k; ++c) {
        QStringList line { labels.at(c) };
        if (count[c] == 0) {
            // Seven empty texts keep the line eight columns wide.
            for (int i = 0; i < 7; ++i)
                line.append(QString());
            result.Lines.append(line);
            continue;
        }
        const double mean = result.Means.at(c);
        const double sd = std::sqrt(squares[c] / count[c]);
        line << fmt(max[c], decimals) << fmt(min[c], decimals) << fmt(mean, decimals)
             << fmt(max[c] - mean, decimals) << fmt(mean - min[c], decimals)
             << fmt(max[c] - min[c], decimals) << fmt(sd, decimals);
        result.Lines.append(line);

        if (mean > largestMean) {
            largestMean = mean;
            largestMeanLabel = labels.at(c);
        }
        if (mean < smallestMean) {
            smallestMean = mean;
            smallestMeanLabel = labels.at(c);
        }
        if (max[c] > largestMax) {
            largestMax = max[c];
            largestMaxLabel = labels.at(c);
        }
        if (min[c] < smallestMin) {
            smallestMin = min[c];
            smallestMinLabel = labels.at(c);
        }
        meanSum += mean;
        ++readable;
    }
    if (readable == 0) {
        // Ten empty texts, matching the ten captions.
        for (int i = 0; i < 10; ++i)
            result.Summary.append(QString());
        return result;
    }
    // The mean of channel means, not of all readings: means 1 over ten rows and 3 over one row
    // give 2.
    const double overall = meanSum / readable;
    const QString slash = QStringLiteral("/");
    // The first four texts pair a channel label and its value. The tenth is empty, like the tenth
    // caption.
    result.Summary << smallestMeanLabel + slash + fmt(smallestMean, decimals)
                   << largestMeanLabel + slash + fmt(largestMean, decimals)
                   << largestMaxLabel + slash + fmt(largestMax, decimals)
                   << smallestMinLabel + slash + fmt(smallestMin, decimals)
                   << fmt(overall, decimals) << fmt(largestMax - overall, decimals)
                   << fmt(largestMean - overall, decimals) << fmt(overall - smallestMin, decimals)
                   << fmt(overall - smallestMean, decimals) << QString();
    return result;
}

QStringList ReportStatistics::summaryCaptions(const QString &word)
{
    return { tr("最小平均") + word + tr("及通道"), tr("最大平均") + word + tr("及通道"),
        tr("最大的最大值及通道"), tr("最小的最小值及通道"), tr("全均值"),
        tr("最大的最大值与全均值之差"), tr("最大平均值与全均值之差"),
        tr("全均值与最小的最小值之差"), tr("全均值与最小平均值之差"), QString() };
}
