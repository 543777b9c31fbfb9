#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "ChannelCoefficient.h"
#include "Tool.h"

// The arithmetic of a calibration, apart from any window or database: the correction fit, the
// screening statistics and verdicts, the division of the probes into batches and the page plan of
// the report. The run window, the report writer and the tests all call these.
namespace CalibrationMath {

// --- Correction fit ---

// The largest number of coefficients the fit takes (the calibration uses 3).
constexpr int MaxFitTerms = 10;

// Augmented matrix of the normal equations, rows and columns counted from 1 (index 0 unused):
// m rows of m + 1 columns.
using Matrix = QVector<QVector<double>>;

// Forward elimination without pivot search (a zero pivot gives the factor 0), then back
// substitution. Returns s[1..m] as a list of m values, the constant term first.
QList<double> GaussElimination(Matrix M, int m);

// Builds the normal equations of a polynomial of m terms over n points and solves them.
QList<double> NormalEquation(const double *x, const double *y, int n, int m);

// The m least-squares coefficients of y over x, lowest power first. Pairs beyond the shorter
// list are ignored; m outside 1..MaxFitTerms gives an empty list. Without points or with fewer
// distinct x than terms the arithmetic gives infinite or NaN coefficients.
QList<double> LeastSquaresFit(const QList<double> &x, const QList<double> &y, int m);

// Means of one set point's post-samples: the reference mean, and per probe the mean reading
// minus the reference mean. A sample whose reading count is not `probes` adds to the reference
// only, yet counts in the divisor. Without samples every mean is NaN.
void PointMean(const QList<Tool::Struct_CalibrationData> &samples, int probes, double &reference,
    QList<double> &deviations);

// Two mean reference temperatures this close (℃) count as one point of the fit.
constexpr double SameReference = 0.01;

// The mean reference temperatures that count as distinct points: sorted, a value more than
// SameReference above the last one counted starts a new point. A value that is no number counts
// for nothing.
int DistinctReferences(const QList<double> &references);

// One quadratic per probe: the k-th entries of `deviations` (one list per set point) over
// `references`. A missing entry counts as NaN. With fewer than three distinct references the
// normal equations are singular or nearly so: every coefficient is NaN, never a finite guess.
QList<ChannelCoefficient> FitBatch(
    const QList<double> &references, const QList<QList<double>> &deviations, int probes);

// --- Pre-sample screening ---

// The running statistics of one pre-sampling pass.
struct FrontStatistics
{
    double CriteriaMin = 0;
    double CriteriaMax = 0;
    QList<double> ChannelMin;
    QList<double> ChannelMax;
    QList<double> DeviationMax;

    // Worst spread and largest deviation so far, with the label of their probe (the first of
    // equal values stays; empty label while every value is 0).
    double WorstSpread = 0;
    QString WorstSpreadLabel;
    double LargestDeviation = 0;
    QString LargestDeviationLabel;

    // `firstOfPass` resets everything to this sample first.
    void add(
        bool firstOfPass, double tref, const QList<double> &readings, const QStringList &labels);

    double criteriaSpread() const { return CriteriaMax - CriteriaMin; }
    // The statistics hold one entry per probe of a batch of that size.
    bool matches(int probes) const;
};

// Every check of a value against its limit (spreads, deviations, the post-calibration check):
// the value is taken as the run window and the report print it, rounded to `decimals`, and
// passes when that is not above the limit. A spread printed 0.30 thus passes a limit of 0.3
// whichever way binary rounding left the difference; a value that is no number never passes.
bool WithinLimit(double value, double limit, int decimals);

// A value shown red: it fails its limit.
inline bool overLimit(double value, double limit, int decimals)
{
    return !WithinLimit(value, limit, decimals);
}

// The verdicts of a finished pass, one per probe (true = passed). Only meaningful when the
// statistics match the batch.
struct FrontVerdicts
{
    QList<bool> stability;
    QList<bool> deviation;
    bool anyFailed() const;
};

// Spreads and deviations are judged as printed with `decimals`.
FrontVerdicts FrontJudge(const FrontStatistics &stats, int probes, double stabilityLimit,
    double deviationLimit, int decimals);

// "不合格" followed by ":稳定" and/or ":前偏差"; empty when both passed.
QString FailedState(bool stabilityPassed, bool deviationPassed);

// Writes the failure texts of a batch into the per-channel states, found by channel number.
void ApplyFrontVerdicts(QStringList &states, const QStringList &configNumbers,
    const QStringList &batchNumbers, const FrontVerdicts &verdicts);

// --- Post-deviation check ---

// A corrected reading passes when |corrected - tref|, printed with `decimals`, is within the
// limit (NaN and a reading that is no number fail).
bool BackPasses(const QString &reading, double tref, const ChannelCoefficient &c, double limit,
    int decimals);

// Marks "不合格:后偏差" on every probe of the batch whose post-samples miss the limit; only a
// state beginning with "合格" changes.
void BackJudge(QStringList &states, const QStringList &configNumbers, double limit,
    int decimals, const QStringList &batchNumbers,
    const QList<Tool::Struct_CalibrationData> &samples,
    const QList<ChannelCoefficient> &coefficients);

// --- Batches ---

struct BatchPlan
{
    int BatchNum = 0;
    QStringList ChannelState; // one per configuration channel
    QList<ChannelCoefficient> Coefficient; // one per configuration channel
    QList<Tool::Struct_ChannelConfig> BatchChannelConfig;
    QList<QList<ChannelCoefficient>> BatchCoefficient;
    // Posteriori: selected channels the source prior project has no coefficients for.
    QStringList MissingPrior;
};

// Cuts the selected channels of `config` into batches of `batchChNum` probes (below 1 counts as
// 1). A posteriori project takes its coefficients from `prior` (B and C only when its whole
// ChannelB text is not "NULL"), each channel those stored under its own channel number in the
// prior's ChannelNumber list, wherever the configuration has it now; a channel the prior has no
// coefficients for gets 0 and, when selected, is listed in MissingPrior. A select list shorter
// than the configuration counts as not selected.
BatchPlan SetBatch(const Tool::Struct_ChannelConfig &config, const QList<bool> &select,
    int batchChNum, bool posteriori, const Tool::Struct_Calibration &prior);

// The prior's coefficient texts in the order of `configNumbers` (matched by channel number), as
// the posteriori project stores them: unchanged when the channels are the prior's in its order,
// "0.00000000E+00" for a channel without an entry, "NULL" B and C kept.
void AlignedCoefficientTexts(const Tool::Struct_Calibration &prior,
    const QStringList &configNumbers, QString &a, QString &b, QString &c);

// --- Report helpers ---

// The 1-based set-point number in bijective base 26 (A..Z, AA, ...); empty below 1.
QString PointLetter(int number);

// Keeps `kept` unless `candidate` is strictly larger in magnitude.
inline double KeepLargest(double kept, double candidate)
{
    return qAbs(candidate) > qAbs(kept) ? candidate : kept;
}

// Index of the value of largest magnitude (the first of equal magnitudes); -1 when all are 0
// or the list is empty.
int LargestIndex(const QList<double> &values);

// The sample standard deviation (divisor N - 1): NaN for fewer than two values.
double SampleStdDev(const QList<double> &values);

// Page plan of a calibration report.
struct PlanBatch
{
    int labels = 0;
    int backSamples = 0;
};

// Summary blocks (of 10 probes) on one page: 26 / (set points + 3), at least 1.
int SummaryBlocksPerPage(int setPoints);
// Pages of one block of probes: 8 samples on the first page, 13 on every further one.
int BlockPages(int backSamples);
// First page + data pages + summary pages (at least one).
int CountPages(const QList<QList<PlanBatch>> &perPoint, int summaryProbes);

} // namespace CalibrationMath
