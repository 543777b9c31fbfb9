/*
 * Does the number work of a calibration run, with no instruments or widgets. It covers a quadratic
 * least-squares fit of each probe's deviation against the reference, the screening of readings
 * taken before sampling, the check afterwards with the fitted correction, the split of selected
 * channels into batches with their prior coefficients, and the report's page counts. The fit runs
 * PointMean per set point and then FitBatch, which calls LeastSquaresFit, NormalEquation and
 * GaussElimination in turn. Screening feeds FrontStatistics::add once per reading, then runs
 * FrontJudge and ApplyFrontVerdicts. BackJudge later marks channels whose corrected readings miss
 * the limit.
 */
#include "CalibrationMath.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace CalibrationMath {

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// An index out of range gives an empty text (or 0 in numberAt) instead of an out-of-range access.
QString textAt(const QStringList &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

double numberAt(const QStringList &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index).toDouble() : 0.0;
}

// Splits on commas, drops empty parts and trims each part: "1, 2,,3" becomes "1", "2", "3".
QStringList splitNumbers(const QString &joined)
{
    QStringList numbers;
    for (const QString &n : joined.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.append(n.trimmed());
    return numbers;
}

} // namespace

// --- Correction fit ---

QList<double> GaussElimination(Matrix M, int m)
{
    // Solves the m by m system held in rows and columns 1..m of M, with column m+1 as the right
    // side; row and column 0 are unused. It uses forward elimination without pivoting, then back
    // substitution. A zero pivot leaves its column uneliminated, and back substitution then
    // divides by it, so the result holds inf or NaN.
    QList<double> solution;
    // M needs at least m+1 rows; otherwise the result is empty.
    if (m < 1 || M.size() <= m)
        return solution;
    for (int j = 1; j <= m - 1; ++j) {
        for (int r = j + 1; r <= m; ++r) {
            const double f = M[j][j] != 0.0 ? M[r][j] / M[j][j] : 0.0;
            for (int c = j; c <= m + 1; ++c)
                M[r][c] = M[r][c] - f * M[j][c];
        }
    }
    std::vector<double> s(m + 1, 0.0);
    s[m] = M[m][m + 1] / M[m][m];
    for (int r = m - 1; r >= 1; --r) {
        double sum = 0.0;
        for (int c = r + 1; c <= m; ++c)
            sum += M[r][c] * s[c];
        s[r] = (M[r][m + 1] - sum) / M[r][r];
    }
    for (int r = 1; r <= m; ++r)
        solution.append(s[r]);
    return solution;
}

QList<double> NormalEquation(const double *x, const double *y, int n, int m)
{
    // At most MaxFitTerms terms; a negative n gives an empty result.
    if (m < 1 || m > MaxFitTerms || n < 0)
        return {};
    // Entry (r,c) is the sum of x^(r+c-2), and the right side is the sum of y·x^(r-1). These are
    // the normal equations in which term r multiplies x^(r-1), so three terms fit a + b·x + c·x².
    Matrix M(m + 1, QVector<double>(m + 2, 0.0));
    for (int r = 1; r <= m; ++r) {
        for (int c = 1; c <= m; ++c) {
            double sum = 0.0;
            for (int i = 0; i < n; ++i)
                sum += std::pow(x[i], r + c - 2);
            M[r][c] = sum;
        }
        double rhs = 0.0;
        for (int i = 0; i < n; ++i)
            rhs += y[i] * std::pow(x[i], r - 1);
        M[r][m + 1] = rhs;
    }
    // This is the sum of x^0 over the points, which is the point count.
    M[1][1] = n;
    return GaussElimination(M, m);
}

QList<double> LeastSquaresFit(const QList<double> &x, const QList<double> &y, int m)
{
    // Pairs beyond the shorter of the two lists are ignored.
    const int n = qMin(x.size(), y.size());
    std::vector<double> xs(n);
    std::vector<double> ys(n);
    for (int i = 0; i < n; ++i) {
        xs[i] = x.at(i);
        ys[i] = y.at(i);
    }
    return NormalEquation(xs.data(), ys.data(), n, m);
}

void PointMean(const QList<Tool::Struct_CalibrationData> &samples, int probes, double &reference,
    QList<double> &deviations)
{
    // The reference mean takes every sample, while a probe's sum takes only rows with exactly
    // probes values; both divide by the total count. For example, 4 samples with one short row
    // give probe means of three rows over 4.
    double referenceSum = 0.0;
    QVector<double> sums(qMax(probes, 0), 0.0);
    for (const Tool::Struct_CalibrationData &s : samples) {
        referenceSum += s.Tref;
        const QList<double> values = Tool::StringToDouble(s.Data);
        if (values.size() == probes) {
            for (int k = 0; k < probes; ++k)
                sums[k] += values.at(k);
        }
    }
    // Without samples 0/0 gives NaN, which the fit carries into its coefficients.
    const double count = samples.size();
    reference = referenceSum / count;
    deviations.clear();
    for (int k = 0; k < sums.size(); ++k)
        deviations.append(sums[k] / count - reference);
}

int DistinctReferences(const QList<double> &references)
{
    std::vector<double> sorted;
    for (double r : references) {
        if (std::isfinite(r))
            sorted.push_back(r);
    }
    std::sort(sorted.begin(), sorted.end());
    int distinct = 0;
    double last = 0.0;
    for (double r : sorted) {
        if (distinct == 0 || r - last > SameReference) {
            ++distinct;
            last = r;
        }
    }
    return distinct;
}

QList<ChannelCoefficient> FitBatch(
    const QList<double> &references, const QList<QList<double>> &deviations, int probes)
{
    constexpr int Terms = 3;
    QList<ChannelCoefficient> result;
    // A quadratic needs three distinct references; with fewer, every probe gets NaN coefficients
    // instead of a fit.
    if (DistinctReferences(references) < Terms) {
        ChannelCoefficient none;
        none.A = none.B = none.C = NaN;
        for (int k = 0; k < probes; ++k)
            result.append(none);
        return result;
    }
    for (int k = 0; k < probes; ++k) {
        QList<double> y;
        for (const QList<double> &point : deviations)
            y.append(k < point.size() ? point.at(k) : NaN);
        const QList<double> abc = LeastSquaresFit(references, y, Terms);
        ChannelCoefficient c;
        // The NaN defaults cover an empty solution when the fit is refused.
        c.A = abc.value(0, NaN);
        c.B = abc.value(1, NaN);
        c.C = abc.value(2, NaN);
        result.append(c);
    }
    return result;
}

// --- Pre-sample screening ---

void FrontStatistics::add(
    bool firstOfPass, double tref, const QList<double> &readings, const QStringList &labels)
{
    // The first reading of a pass resets the extremes to this reading and the deviation maxima to
    // 0, so the list sizes follow this reading's probe count.
    if (firstOfPass) {
        DeviationMax = QList<double>();
        for (int i = 0; i < readings.size(); ++i)
            DeviationMax.append(0.0);
        CriteriaMin = CriteriaMax = tref;
        ChannelMin = ChannelMax = readings;
    }
    CriteriaMin = qMin(CriteriaMin, tref);
    CriteriaMax = qMax(CriteriaMax, tref);

    const int n = qMin(readings.size(), qMin(ChannelMin.size(), ChannelMax.size()));
    // The worst spread and largest deviation are recomputed over all probes on each call; on a tie
    // the first probe's label is kept.
    WorstSpread = 0;
    WorstSpreadLabel.clear();
    for (int i = 0; i < n; ++i) {
        ChannelMin[i] = qMin(ChannelMin[i], readings.at(i));
        ChannelMax[i] = qMax(ChannelMax[i], readings.at(i));
        const double spread = ChannelMax[i] - ChannelMin[i];
        if (spread > WorstSpread) {
            WorstSpread = spread;
            WorstSpreadLabel = textAt(labels, i);
        }
    }

    const int d = qMin(readings.size(), DeviationMax.size());
    for (int i = 0; i < d; ++i) {
        const double deviation = qAbs(readings.at(i) - tref);
        if (deviation > DeviationMax[i])
            DeviationMax[i] = deviation;
    }
    LargestDeviation = 0;
    LargestDeviationLabel.clear();
    for (int i = 0; i < DeviationMax.size(); ++i) {
        if (DeviationMax.at(i) > LargestDeviation) {
            LargestDeviation = DeviationMax.at(i);
            LargestDeviationLabel = textAt(labels, i);
        }
    }
}

bool FrontStatistics::matches(int probes) const
{
    // If a pass began with a different probe count, this fails and FrontJudge then passes every
    // probe.
    return ChannelMax.size() == probes && ChannelMin.size() == probes
        && DeviationMax.size() == probes;
}

bool FrontVerdicts::anyFailed() const
{
    return stability.contains(false) || deviation.contains(false);
}

// NaN never passes, and decimals is clamped to 0..15. With limit 0.10, a value of 0.1049 at 2
// decimals shows 0.10 and passes, but at 3 decimals it shows 0.105 and fails.
bool WithinLimit(double value, double limit, int decimals)
{
    if (std::isnan(value))
        return false;
    // The printed text read back: the double nearest to what the user sees.
    const double shown = QString::number(value, 'f', qBound(0, decimals, 15)).toDouble();
    return shown <= limit;
}

FrontVerdicts FrontJudge(const FrontStatistics &stats, int probes, double stabilityLimit,
    double deviationLimit, int decimals)
{
    FrontVerdicts v;
    // Both lists start all true with length probes, so callers can index them even when the
    // statistics do not match.
    for (int i = 0; i < probes; ++i) {
        v.stability.append(true);
        v.deviation.append(true);
    }
    if (!stats.matches(probes))
        return v;
    for (int i = 0; i < probes; ++i) {
        if (!WithinLimit(stats.ChannelMax.at(i) - stats.ChannelMin.at(i), stabilityLimit, decimals))
            v.stability[i] = false;
    }
    for (int i = 0; i < probes; ++i) {
        if (!WithinLimit(stats.DeviationMax.at(i), deviationLimit, decimals))
            v.deviation[i] = false;
    }
    return v;
}

QString FailedState(bool stabilityPassed, bool deviationPassed)
{
    // Empty when both checks pass; otherwise the label gets one suffix per failed check.
    if (stabilityPassed && deviationPassed)
        return QString();
    QString state = QStringLiteral("不合格");
    if (!stabilityPassed)
        state += QStringLiteral(":稳定");
    if (!deviationPassed)
        state += QStringLiteral(":前偏差");
    return state;
}

void ApplyFrontVerdicts(QStringList &states, const QStringList &configNumbers,
    const QStringList &batchNumbers, const FrontVerdicts &verdicts)
{
    // Batch positions are mapped to the full configuration by channel number. A number not found
    // there is skipped, and a missing verdict counts as passed.
    for (int i = 0; i < batchNumbers.size(); ++i) {
        const QString failed
            = FailedState(verdicts.stability.value(i, true), verdicts.deviation.value(i, true));
        if (failed.isEmpty())
            continue;
        const int position = configNumbers.indexOf(batchNumbers.at(i));
        if (position >= 0 && position < states.size())
            states[position] = failed;
    }
}

// --- Post-deviation check ---

bool BackPasses(const QString &reading, double tref, const ChannelCoefficient &c, double limit,
    int decimals)
{
    bool ok = false;
    const double v = reading.toDouble(&ok);
    if (!ok)
        return false;
    return WithinLimit(std::fabs(Correction::apply(v, c) - tref), limit, decimals);
}

void BackJudge(QStringList &states, const QStringList &configNumbers, double limit,
    int decimals, const QStringList &batchNumbers,
    const QList<Tool::Struct_CalibrationData> &samples,
    const QList<ChannelCoefficient> &coefficients)
{
    for (const Tool::Struct_CalibrationData &sample : samples) {
        for (int j = 0; j < batchNumbers.size(); ++j) {
            const ChannelCoefficient c = coefficients.value(j);
            // A reading that is not a number fails; a missing coefficient entry is a default
            // ChannelCoefficient.
            if (BackPasses(textAt(sample.Data, j), sample.Tref, c, limit, decimals))
                continue;
            const int position = configNumbers.indexOf(batchNumbers.at(j));
            // Only a state starting with 合格 is replaced, so a front failure keeps its label and
            // later samples change nothing more.
            if (position >= 0 && position < states.size()
                && states.at(position).startsWith(QStringLiteral("合格")))
                states[position] = QStringLiteral("不合格:后偏差");
        }
    }
}

// --- Batches ---

BatchPlan SetBatch(const Tool::Struct_ChannelConfig &config, const QList<bool> &select,
    int batchChNum, bool posteriori, const Tool::Struct_Calibration &prior)
{
    BatchPlan plan;
    // Batch size is at least 1. For example, 10 selected channels with size 4 give BatchNum 3,
    // split 4, 4 and 2.
    const int size = qMax(batchChNum, 1);
    const int channels = config.ChannelNumber.size();

    int selected = 0;
    for (int i = 0; i < channels; ++i) {
        const bool on = select.value(i, false);
        if (on)
            ++selected;
        // One state per configured channel, whether selected or not.
        plan.ChannelState.append(on ? QStringLiteral("合格") : QStringLiteral("无效"));
    }
    plan.BatchNum = selected / size + (selected % size ? 1 : 0);

    if (posteriori) {
        const QStringList a = prior.ChannelA.split(QLatin1Char(','));
        const QStringList b = prior.ChannelB.split(QLatin1Char(','));
        const QStringList c = prior.ChannelC.split(QLatin1Char(','));
        // If the prior's B text is NULL, it holds A only, and B and C stay as default-constructed.
        const bool withBC = prior.ChannelB != QLatin1String("NULL");
        // An empty A text splits into one empty entry; counting it as 0 entries makes every
        // channel unmatched.
        const int entries = prior.ChannelA.isEmpty() ? 0 : a.size();
        const QStringList numbers = splitNumbers(prior.ChannelNumber);
        for (int i = 0; i < channels; ++i) {
            ChannelCoefficient k;
            const int at = numbers.indexOf(textAt(config.ChannelNumber, i));
            // Channels are matched by number, not by position. A selected channel with no prior
            // entry is listed in MissingPrior and keeps default coefficients.
            if (at >= 0 && at < entries) {
                k.A = numberAt(a, at);
                if (withBC) {
                    k.B = numberAt(b, at);
                    k.C = numberAt(c, at);
                }
            } else if (select.value(i, false)) {
                plan.MissingPrior.append(textAt(config.ChannelNumber, i));
            }
            plan.Coefficient.append(k);
        }
    } else {
        for (int i = 0; i < channels; ++i)
            plan.Coefficient.append(ChannelCoefficient());
    }

    Tool::Struct_ChannelConfig batch;
    QList<ChannelCoefficient> coefficients;
    auto startBatch = [&]() {
        batch = Tool::Struct_ChannelConfig();
        batch.Way = config.Way;
        batch.Temp = config.Temp;
        coefficients.clear();
    };
    auto closeBatch = [&]() {
        batch.Number = batch.ChannelNumber.size();
        plan.BatchChannelConfig.append(batch);
        plan.BatchCoefficient.append(coefficients);
    };
    startBatch();
    for (int i = 0; i < channels; ++i) {
        if (!select.value(i, false))
            continue;
        // A full batch is closed before the next channel is added, so only the last batch can be
        // short; the final check skips closing when nothing was selected.
        if (batch.ChannelNumber.size() == size) {
            closeBatch();
            startBatch();
        }
        coefficients.append(plan.Coefficient.at(i));
        batch.ChannelNumber.append(textAt(config.ChannelNumber, i));
        batch.ChannelLabel.append(textAt(config.ChannelLabel, i));
        batch.ChannelType.append(textAt(config.ChannelType, i));
        batch.ChannelFunction.append(textAt(config.ChannelFunction, i));
        batch.ChannelWire.append(textAt(config.ChannelWire, i));
        batch.MX_B_M.append(textAt(config.MX_B_M, i));
        batch.MX_B_B.append(textAt(config.MX_B_B, i));
        batch.A_C0.append(textAt(config.A_C0, i));
        batch.B_C1.append(textAt(config.B_C1, i));
        batch.C_C2.append(textAt(config.C_C2, i));
        batch.D_C3.append(textAt(config.D_C3, i));
        batch.R0_C4.append(textAt(config.R0_C4, i));
        batch.A4_C5.append(textAt(config.A4_C5, i));
        batch.B4_C6.append(textAt(config.B4_C6, i));
        batch.ChannelUnit.append(textAt(config.ChannelUnit, i));
    }
    if (!batch.ChannelNumber.isEmpty())
        closeBatch();
    return plan;
}

void AlignedCoefficientTexts(const Tool::Struct_Calibration &prior,
    const QStringList &configNumbers, QString &a, QString &b, QString &c)
{
    const QStringList numbers = splitNumbers(prior.ChannelNumber);
    const bool withBC = prior.ChannelB != QLatin1String("NULL");
    // When the numbers match in the same order, the prior texts pass through unchanged.
    if (numbers == configNumbers) {
        a = prior.ChannelA;
        b = prior.ChannelB;
        c = prior.ChannelC;
        return;
    }
    // Channels absent from the prior get a zero written in the prior's text form.
    const QString zero = QStringLiteral("0.00000000E+00");
    const QStringList as = prior.ChannelA.split(QLatin1Char(','));
    const QStringList bs = prior.ChannelB.split(QLatin1Char(','));
    const QStringList cs = prior.ChannelC.split(QLatin1Char(','));
    const int entries = prior.ChannelA.isEmpty() ? 0 : as.size();
    QStringList outA;
    QStringList outB;
    QStringList outC;
    for (const QString &number : configNumbers) {
        const int at = numbers.indexOf(number);
        const bool found = at >= 0 && at < entries;
        outA << (found ? as.at(at) : zero);
        outB << (found && at < bs.size() ? bs.at(at) : zero);
        outC << (found && at < cs.size() ? cs.at(at) : zero);
    }
    a = outA.join(QLatin1Char(','));
    // A prior without B and C keeps its B and C texts as they are.
    b = withBC ? outB.join(QLatin1Char(',')) : prior.ChannelB;
    c = withBC ? outC.join(QLatin1Char(',')) : prior.ChannelC;
}

// --- Report helpers ---

QString PointLetter(int number)
{
    // Bijective base 26: 1 gives A, 26 gives Z, 27 gives AA, 28 gives AB; 0 or less gives an empty
    // string.
    QString letters;
    while (number > 0) {
        --number;
        letters.prepend(QChar(QLatin1Char('A').unicode() + number % 26));
        number /= 26;
    }
    return letters;
}

int LargestIndex(const QList<double> &values)
{
    // Returns the index of the largest magnitude, keeping the first on ties; -1 when empty or all
    // zero. For example, [0.2, -0.5, 0.5] gives 1.
    int index = -1;
    double kept = 0.0;
    for (int i = 0; i < values.size(); ++i) {
        if (qAbs(values.at(i)) > qAbs(kept)) {
            kept = values.at(i);
            index = i;
        }
    }
    return index;
}

double SampleStdDev(const QList<double> &values)
{
    // Sample standard deviation with n-1 in the divisor; NaN for fewer than two values.
    if (values.size() < 2)
        return NaN;
    double sum = 0.0;
    for (double v : values)
        sum += v;
    const double mean = sum / values.size();
    double squares = 0.0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    return std::sqrt(squares / (values.size() - 1));
}

int SummaryBlocksPerPage(int setPoints)
{
    // Five set points give 26/8 = 3 blocks per page; never fewer than 1.
    return qMax(1, 26 / qMax(setPoints + 3, 1));
}

int BlockPages(int backSamples)
{
    // The first page holds 7 back samples and each later page 13: 20 samples give 1 + 25/13 = 2
    // pages, and 21 give 3.
    if (backSamples <= 7)
        return 1;
    return 1 + (backSamples - 7 + 12) / 13;
}

int CountPages(const QList<QList<PlanBatch>> &perPoint, int summaryProbes)
{
    // Starts at one page. Each batch adds one block per 8 labels, times that batch's BlockPages;
    // then come summary blocks of 10 probes. For example, one point with one batch of 10 labels
    // and 5 back samples gives 1 + 2 + 1 = 4.
    int pages = 1;
    for (const QList<PlanBatch> &point : perPoint) {
        for (const PlanBatch &b : point) {
            const int blocks = (qMax(b.labels, 0) + 7) / 8;
            pages += blocks * BlockPages(b.backSamples);
        }
    }
    const int blocks = (qMax(summaryProbes, 0) + 9) / 10;
    const int perPage = SummaryBlocksPerPage(perPoint.size());
    pages += qMax(1, (blocks + perPage - 1) / perPage);
    return pages;
}

} // namespace CalibrationMath
