/*
 * Tests the calibration arithmetic of CalibrationMath: quadratic least squares, per-point means
 * and per-probe fits, the running screening statistics and their verdicts, post-calibration
 * checks, batch planning with prior coefficients, and counting report pages. Fits are checked
 * against fixed examples and against an independent long double solver run over random set points.
 * Every check of a value against its limit is expected to follow the value as printed with the
 * given number of decimals, not the raw binary difference. Helpers build samples and channel
 * configurations whose per-channel texts carry the channel number, so a test can tell which
 * channel's data ended up where.
 */
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <vector>

#include "CalibrationMath.h"

using namespace CalibrationMath;

namespace {

// Least squares written apart from the product: normal equations in long double over x shifted
// to the middle of the range, solved with partial pivoting, then expanded back to powers of x.
QList<long double> oracleQuadratic(const QList<double> &x, const QList<double> &y)
{
    // Shifting x to its mean keeps u within about ±170 over -40..300 ℃, so the u² sums stay well
    // conditioned; the result is expanded back to powers of x at the end.
    long double mid = 0;
    for (double v : x)
        mid += v;
    mid /= x.size();
    // Augmented 3×4 normal matrix: a[r][c] sums p_r·p_c, and column 3 sums p_r·y.
    long double a[3][4] = {};
    for (int i = 0; i < x.size(); ++i) {
        const long double u = x.at(i) - mid;
        const long double p[3] = { 1, u, u * u };
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                a[r][c] += p[r] * p[c];
            a[r][3] += p[r] * y.at(i);
        }
    }
    // Gauss-Jordan elimination. Each step takes the row with the largest entry in column j among
    // rows j..2 as the pivot, then clears column j from both other rows. This leaves a diagonal
    // matrix, provided there are at least three distinct x, as every caller here ensures.
    for (int j = 0; j < 3; ++j) {
        int best = j;
        for (int r = j + 1; r < 3; ++r) {
            if (std::fabs(a[r][j]) > std::fabs(a[best][j]))
                best = r;
        }
        for (int c = 0; c < 4; ++c)
            std::swap(a[j][c], a[best][c]);
        for (int r = 0; r < 3; ++r) {
            if (r == j)
                continue;
            const long double f = a[r][j] / a[j][j];
            for (int c = j; c < 4; ++c)
                a[r][c] -= f * a[j][c];
        }
    }
    // With the matrix diagonal, each coefficient is its right-hand side divided by its diagonal
    // entry.
    const long double p0 = a[0][3] / a[0][0];
    const long double p1 = a[1][3] / a[1][1];
    const long double p2 = a[2][3] / a[2][2];
    // p0 + p1 (x - mid) + p2 (x - mid)^2
    return { p0 - p1 * mid + p2 * mid * mid, p1 - 2 * p2 * mid, p2 };
}

// Evaluates c0 + c1·t + c2·t²; c must hold at least three values.
double curve(const QList<double> &c, double t)
{
    return c.at(0) + c.at(1) * t + c.at(2) * t * t;
}

// The long double overload keeps the oracle's precision until the two curves are subtracted.
long double curve(const QList<long double> &c, long double t)
{
    return c.at(0) + c.at(1) * t + c.at(2) * t * t;
}

// One sample: the reference temperature and the raw reading texts of the batch's probes.
Tool::Struct_CalibrationData sample(double tref, const QStringList &data)
{
    Tool::Struct_CalibrationData s;
    s.Tref = tref;
    s.Data = data;
    return s;
}

// Channels are numbered 101 upward and labelled T1 upward. A_C0..D_C3 carry the channel number
// (e.g. "a108"), so a copied batch shows which channel it came from.
Tool::Struct_ChannelConfig configOf(int channels)
{
    Tool::Struct_ChannelConfig c;
    c.Name = QStringLiteral("cfg");
    c.Way = QStringLiteral("way");
    c.Temp = QStringLiteral("temp");
    c.Number = channels;
    for (int i = 0; i < channels; ++i) {
        const QString n = QString::number(101 + i);
        c.ChannelNumber << n;
        c.ChannelLabel << QStringLiteral("T") + QString::number(i + 1);
        c.ChannelType << QStringLiteral("热电阻");
        c.ChannelFunction << QStringLiteral("PT100");
        c.ChannelWire << QStringLiteral("四线制");
        c.MX_B_M << QStringLiteral("1");
        c.MX_B_B << QStringLiteral("0");
        c.A_C0 << QStringLiteral("a") + n;
        c.B_C1 << QStringLiteral("b") + n;
        c.C_C2 << QStringLiteral("c") + n;
        c.D_C3 << QStringLiteral("d") + n;
        c.R0_C4 << QStringLiteral("100");
        c.A4_C5 << QStringLiteral("0");
        c.B4_C6 << QStringLiteral("0");
        c.ChannelUnit << QStringLiteral("℃");
    }
    return c;
}

} // namespace

class TestCalibrationMath : public QObject
{
    Q_OBJECT

private slots:
    void fitOfThePartExamples_data();
    void fitOfThePartExamples();
    void fitAgainstOracle();
    void singularFitIsNotFinite();
    void pointMeanCountsOddSamplesInTheDivisor();
    void fitBatchPerProbe();
    void fitBatchNeedsThreeDistinctReferences_data();
    void fitBatchNeedsThreeDistinctReferences();
    void frontStatisticsRunning();
    void frontStatisticsFirstOfEqualStays();
    void frontVerdictBoundaries_data();
    void frontVerdictBoundaries();
    void frontVerdictsMismatch();
    void stateTransitions_data();
    void stateTransitions();
    void backVerdictBoundaries_data();
    void backVerdictBoundaries();
    void backJudgeOnlyChangesPassedStates();
    void limitChecksFollowThePrintedValue_data();
    void limitChecksFollowThePrintedValue();
    void batchesOfSelectedChannels();
    void batchesOfAPosterioriSource_data();
    void batchesOfAPosterioriSource();
    void posterioriCoefficientsFollowChannelNumbers_data();
    void posterioriCoefficientsFollowChannelNumbers();
    void batchSizeBelowOne();
    void pointLetters_data();
    void pointLetters();
    void largestDeviationKeepsTheFirst();
    void sampleStandardDeviation();
    void pagePlans_data();
    void pagePlans();
    void summaryBlocksForFewPoints_data();
    void summaryBlocksForFewPoints();
};

void TestCalibrationMath::fitOfThePartExamples_data()
{
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<double>>("y");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("through three points")
        << QList<double> { 0, 50, 100 } << QList<double> { 0.1, 0.2, 0.4 }
        << QList<double> { 0.1, 0.001, 2e-5 };
    QTest::newRow("constant") << QList<double> { 0, 50, 100 } << QList<double> { 0.2, 0.2, 0.2 }
                              << QList<double> { 0.2, 0, 0 };
    QTest::newRow("least squares of four")
        << QList<double> { 0, 50, 100, 150 } << QList<double> { 0.1, 0.2, 0.4, 0.65 }
        << QList<double> { 0.0975, 0.00145, 1.5e-5 };
}

void TestCalibrationMath::fitOfThePartExamples()
{
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, y);
    QFETCH(QList<double>, expected);
    // The tolerances shrink with each power of x, because the set points reach 100. For the first
    // row: 0.1 + 0.001·50 + 2e-5·2500 = 0.2 and 0.1 + 0.1 + 0.2 = 0.4.
    const QList<double> c = LeastSquaresFit(x, y, 3);
    QCOMPARE(c.size(), 3);
    QVERIFY2(std::fabs(c.at(0) - expected.at(0)) < 1e-9, qPrintable(QString::number(c.at(0))));
    QVERIFY2(std::fabs(c.at(1) - expected.at(1)) < 1e-11, qPrintable(QString::number(c.at(1))));
    QVERIFY2(std::fabs(c.at(2) - expected.at(2)) < 1e-13, qPrintable(QString::number(c.at(2))));
}

// Random quadratics (exact and with scatter) over 3 to 9 set points in -40..300 ℃.
void TestCalibrationMath::fitAgainstOracle()
{
    // A fixed seed makes any failure repeatable. n cycles through 3..9 points.
    QRandomGenerator rng(20240601);
    double worst = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 3 + trial % 7;
        QList<double> x;
        while (x.size() < n) {
            // Whole and half degrees at least 5 ℃ apart, as set points are typed.
            const double t = -40 + rng.bounded(681) * 0.5;
            bool apart = true;
            for (double v : x)
                apart = apart && std::fabs(v - t) >= 5;
            if (apart)
                x.append(t);
        }
        // a lies in ±1, b in ±0.01 and c in ±2e-5. Odd trials add up to ±1 of scatter, and every
        // value is clamped to ±2.
        const double a = rng.generateDouble() * 2 - 1;
        const double b = (rng.generateDouble() * 2 - 1) * 0.01;
        const double c = (rng.generateDouble() * 2 - 1) * 2e-5;
        const bool scatter = trial % 2;
        QList<double> y;
        for (double t : x) {
            double v = a + b * t + c * t * t;
            if (scatter)
                v += rng.generateDouble() * 2 - 1;
            y.append(qBound(-2.0, v, 2.0));
        }
        const QList<double> fit = LeastSquaresFit(x, y, 3);
        const QList<long double> oracle = oracleQuadratic(x, y);
        const double lo = *std::min_element(x.begin(), x.end());
        const double hi = *std::max_element(x.begin(), x.end());
        // Compares the curves at 51 evenly spaced points between the outer set points, not the
        // coefficients themselves, so differences that cancel over the range do not count. The
        // worst gap over all 400 trials must stay under 1e-6.
        for (int k = 0; k <= 50; ++k) {
            const double t = lo + (hi - lo) * k / 50;
            const double diff = std::fabs(double(curve(fit, t) - curve(oracle, t)));
            worst = qMax(worst, diff);
        }
    }
    QVERIFY2(worst < 1e-6, qPrintable(QString::number(worst)));
}

void TestCalibrationMath::singularFitIsNotFinite()
{
    // Repeated set points or none leave the normal equations singular. The fit must still return
    // three values, with at least one of them not finite.
    for (const QList<double> &x :
        { QList<double> { 50, 50 }, QList<double> { 50, 50, 50 }, QList<double> {} }) {
        QList<double> y;
        for (int i = 0; i < x.size(); ++i)
            y.append(0.1);
        const QList<double> c = LeastSquaresFit(x, y, 3);
        QCOMPARE(c.size(), 3);
        QVERIFY(!std::isfinite(c.at(0)) || !std::isfinite(c.at(1)) || !std::isfinite(c.at(2)));
    }
    // A requested term count of 0 gives an empty list.
    QVERIFY(LeastSquaresFit({ 1, 2, 3 }, { 1, 2, 3 }, 0).isEmpty());
}

void TestCalibrationMath::pointMeanCountsOddSamplesInTheDivisor()
{
    double reference = 0;
    QList<double> deviations;
    const QList<Tool::Struct_CalibrationData> samples {
        sample(100.0, { "100.5", "99.0" }), sample(102.0, { "101.5", "101.0" }),
        sample(104.0, { "1" }), // another value count: reference only, but counted
    };
    // The reference is averaged over all three samples: (100 + 102 + 104)/3 = 102. A probe's
    // readings are summed only over samples with the full value count but divided by all 3, so
    // probe 1 gives (100.5 + 101.5)/3 − 102.
    PointMean(samples, 2, reference, deviations);
    QCOMPARE(reference, 102.0);
    QCOMPARE(deviations.size(), 2);
    QCOMPARE(deviations.at(0), 202.0 / 3 - 102.0);
    QCOMPARE(deviations.at(1), 200.0 / 3 - 102.0);

    // With no samples the reference is NaN, and there is still one deviation per probe.
    PointMean({}, 2, reference, deviations);
    QVERIFY(std::isnan(reference));
    QCOMPARE(deviations.size(), 2);
}

void TestCalibrationMath::fitBatchPerProbe()
{
    const QList<double> x { 0, 50, 100 };
    const QList<QList<double>> deviations { { 0.1, 0.2 }, { 0.2, 0.2 }, { 0.4, 0.2 } };
    // Each column of deviations is one probe. Probe 1 repeats the three-point example (A 0.1, C
    // 2e-5), and probe 2 is a constant 0.2, so its B is near zero.
    const QList<ChannelCoefficient> c = FitBatch(x, deviations, 2);
    QCOMPARE(c.size(), 2);
    QVERIFY(std::fabs(c.at(0).A - 0.1) < 1e-9 && std::fabs(c.at(0).C - 2e-5) < 1e-13);
    QVERIFY(std::fabs(c.at(1).A - 0.2) < 1e-9 && std::fabs(c.at(1).B) < 1e-11);
}

void TestCalibrationMath::fitBatchNeedsThreeDistinctReferences_data()
{
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<bool>("fitted");
    QTest::newRow("apart") << QList<double> { 50, 100, 150 } << true;
    // References closer than SameReference, or exactly that far apart, count as one point, while
    // 0.02 apart counts as two. Four points with one close pair still leave three distinct ones,
    // and a NaN reference from a point without samples does not count.
    QTest::newRow("two within 0.01") << QList<double> { 50, 50.004, 150 } << false;
    QTest::newRow("two exactly 0.01 apart")
        << QList<double> { 50.0, 50.0 + SameReference, 150 } << false;
    QTest::newRow("two 0.02 apart") << QList<double> { 50, 50.02, 150 } << true;
    QTest::newRow("four, two of them close") << QList<double> { 50, 50.004, 100, 150 } << true;
    QTest::newRow("a point without samples") << QList<double> { 50, qQNaN(), 150 } << false;
}

// Near-equal reference means make the normal equations nearly singular: the arithmetic gives
// large finite coefficients that would pass for a correction. The probe gets no number instead,
// which the save turns into a failed channel.
void TestCalibrationMath::fitBatchNeedsThreeDistinctReferences()
{
    QFETCH(QList<double>, x);
    QFETCH(bool, fitted);
    QList<QList<double>> deviations;
    // Probe 1 varies a little per point and probe 2 is constant; both must agree on whether they
    // were fitted, since the check depends only on the references.
    for (int i = 0; i < x.size(); ++i)
        deviations.append({ 0.1 + 0.001 * i, 0.2 });
    const QList<ChannelCoefficient> c = FitBatch(x, deviations, 2);
    QCOMPARE(c.size(), 2);
    for (const ChannelCoefficient &k : c) {
        const bool finite = std::isfinite(k.A) && std::isfinite(k.B) && std::isfinite(k.C);
        QCOMPARE(finite, fitted);
    }
}

void TestCalibrationMath::frontStatisticsRunning()
{
    FrontStatistics s;
    const QStringList labels { "T1", "T2" };
    // true starts a pass. T1 reads 100.10, 100.30, 100.20, a spread of 0.2. Its deviations are
    // 0.10, 0.28 and 0.21, so the largest is 0.28. T2's largest deviation is |99.80 − 100.00| =
    // 0.20, and its spread is only 0.1.
    s.add(true, 100.00, { 100.10, 99.80 }, labels);
    s.add(false, 100.02, { 100.30, 99.85 }, labels);
    s.add(false, 99.99, { 100.20, 99.90 }, labels);
    QCOMPARE(s.CriteriaMin, 99.99);
    QCOMPARE(s.CriteriaMax, 100.02);
    QVERIFY(std::fabs(s.WorstSpread - 0.2) < 1e-9);
    QCOMPARE(s.WorstSpreadLabel, QStringLiteral("T1"));
    QVERIFY(std::fabs(s.DeviationMax.at(0) - 0.28) < 1e-9);
    QVERIFY(std::fabs(s.DeviationMax.at(1) - 0.2) < 1e-9);
    QCOMPARE(s.LargestDeviationLabel, QStringLiteral("T1"));
    // matches tells whether the statistics were sized for that probe count.
    QVERIFY(s.matches(2));
    QVERIFY(!s.matches(3));

    // The first sample of the next pass starts afresh.
    s.add(true, 50.0, { 50.0, 50.0 }, labels);
    QCOMPARE(s.criteriaSpread(), 0.0);
    QCOMPARE(s.WorstSpread, 0.0);
    QVERIFY(s.WorstSpreadLabel.isEmpty());
    QCOMPARE(s.DeviationMax, (QList<double> { 0.0, 0.0 }));
}

void TestCalibrationMath::frontStatisticsFirstOfEqualStays()
{
    FrontStatistics s;
    const QStringList labels { "T1", "T2", "T3" };
    // T2 and T3 tie with a spread of 0.5, and the first of them keeps the label.
    s.add(true, 10.0, { 10.0, 10.0, 10.0 }, labels);
    s.add(false, 10.0, { 10.0, 10.5, 10.5 }, labels);
    QCOMPARE(s.WorstSpreadLabel, QStringLiteral("T2"));
    QCOMPARE(s.LargestDeviationLabel, QStringLiteral("T2"));
    // A value equal to its limit is not over it; 0.50001 at five decimals is.
    QVERIFY(!overLimit(0.5, 0.5, 5));
    QVERIFY(overLimit(0.50001, 0.5, 5));
}

void TestCalibrationMath::frontVerdictBoundaries_data()
{
    QTest::addColumn<double>("second");
    QTest::addColumn<bool>("stable");
    QTest::addColumn<bool>("deviationOk");
    // Reference 10.0 throughout; first reading 10.0; limits: spread 0.25, deviation 0.25.
    QTest::newRow("inside") << 10.125 << true << true;
    QTest::newRow("equal passes") << 10.25 << true << true;
    QTest::newRow("over both") << 10.375 << false << false;
    QTest::newRow("below, over both") << 9.625 << false << false;
}

void TestCalibrationMath::frontVerdictBoundaries()
{
    QFETCH(double, second);
    QFETCH(bool, stable);
    QFETCH(bool, deviationOk);
    FrontStatistics s;
    s.add(true, 10.0, { 10.0 }, { "T1" });
    s.add(false, 10.0, { second }, { "T1" });
    // One probe, both limits 0.25, three decimals.
    const FrontVerdicts v = FrontJudge(s, 1, 0.25, 0.25, 3);
    QCOMPARE(v.stability, QList<bool> { stable });
    QCOMPARE(v.deviation, QList<bool> { deviationOk });
    QCOMPARE(v.anyFailed(), !(stable && deviationOk));
}

void TestCalibrationMath::frontVerdictsMismatch()
{
    FrontStatistics s;
    s.add(true, 10.0, { 10.0, 20.0 }, { "T1", "T2" });
    // Statistics for two probes judged as three: the verdict lists still have three entries, all
    // passing, so the mismatch fails no probe.
    const FrontVerdicts v = FrontJudge(s, 3, 0.0, 0.0, 2);
    QCOMPARE(v.stability, (QList<bool> { true, true, true }));
    QVERIFY(!v.anyFailed());
}

void TestCalibrationMath::stateTransitions_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("stable");
    QTest::addColumn<bool>("deviation");
    QTest::addColumn<QString>("after");
    // A failure text replaces an earlier failure text, while passing verdicts leave an earlier
    // failure in place.
    QTest::newRow("passed stays") << "合格" << true << true << "合格";
    QTest::newRow("stability") << "合格" << false << true << "不合格:稳定";
    QTest::newRow("deviation") << "合格" << true << false << "不合格:前偏差";
    QTest::newRow("both") << "合格" << false << false << "不合格:稳定:前偏差";
    QTest::newRow("later failure replaces") << "不合格:稳定" << true << false << "不合格:前偏差";
    QTest::newRow("earlier failure stays") << "不合格:稳定" << true << true << "不合格:稳定";
}

void TestCalibrationMath::stateTransitions()
{
    QFETCH(QString, before);
    QFETCH(bool, stable);
    QFETCH(bool, deviation);
    QFETCH(QString, after);
    QStringList states { "无效", before, "合格" };
    FrontVerdicts v;
    v.stability = { stable };
    v.deviation = { deviation };
    // Only the batch's channel "102" is touched, found by its number in the configuration list;
    // the states before and after it stay as they are.
    ApplyFrontVerdicts(states, { "101", "102", "103" }, { "102" }, v);
    QCOMPARE(states, (QStringList { "无效", after, "合格" }));
}

void TestCalibrationMath::backVerdictBoundaries_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("passes");
    // Reference 100, limit 0.5, deviations printed with 2 decimals.
    QTest::newRow("inside") << "100.25" << 0.0 << 0.0 << true;
    QTest::newRow("equal passes") << "100.5" << 0.0 << 0.0 << true;
    QTest::newRow("below, equal passes") << "99.5" << 0.0 << 0.0 << true;
    QTest::newRow("printed equal passes") << "100.504" << 0.0 << 0.0 << true;
    QTest::newRow("printed above fails") << "100.506" << 0.0 << 0.0 << false;
    QTest::newRow("corrected by A") << "100.75" << 0.5 << 0.0 << true;
    QTest::newRow("corrected by A and B") << "101.0" << 0.5 << 0.005 << true;
    QTest::newRow("not a number") << "OL" << 0.0 << 0.0 << false;
    QTest::newRow("nan") << "nan" << 0.0 << 0.0 << false;
    QTest::newRow("missing") << "" << 0.0 << 0.0 << false;
}

void TestCalibrationMath::backVerdictBoundaries()
{
    QFETCH(QString, reading);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, passes);
    ChannelCoefficient c;
    c.A = a;
    c.B = b;
    QCOMPARE(BackPasses(reading, 100.0, c, 0.5, 2), passes);
}

void TestCalibrationMath::backJudgeOnlyChangesPassedStates()
{
    // Batch positions map to channels by number. 101 reads 51.0 in the second sample, 1.0 off, and
    // fails. 102 is just as far off but keeps its earlier failure, because only states of the
    // passed kind change. 104 reads 50.0 and passes, and 103 is not in the batch.
    QStringList states { "合格", "不合格:稳定", "无效", "合格", "合格" };
    const QStringList config { "101", "102", "103", "104", "105" };
    // Batch 102, 101, 104 (another order than the configuration); one sample misses for all,
    // the other only for 101.
    const QList<Tool::Struct_CalibrationData> samples {
        sample(50.0, { "50.1", "50.1", "50.1" }),
        sample(50.0, { "51.0", "51.0", "50.0" }),
    };
    BackJudge(states, config, 0.5, 2, { "102", "101", "104" }, samples, {});
    QCOMPARE(states, (QStringList { "不合格:后偏差", "不合格:稳定", "无效", "合格", "合格" }));

    // A sample with fewer readings fails the probes it lacks.
    BackJudge(states, config, 0.5, 2, { "105", "104" }, { sample(50.0, { "50.0" }) }, {});
    QCOMPARE(states.at(3), QStringLiteral("不合格:后偏差"));
    QCOMPARE(states.at(4), QStringLiteral("合格"));
}

void TestCalibrationMath::limitChecksFollowThePrintedValue_data()
{
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("limit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("passes");
    // Both differences print 0.30; in binary the first is a little over 0.3, the second under.
    QTest::newRow("121.4 - 121.1") << 121.4 << 121.1 << 0.3 << 2 << true;
    QTest::newRow("121.3 - 121.0") << 121.3 << 121.0 << 0.3 << 2 << true;
    // 0.1 + 0.2 is 0.30000000000000004.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 0.0 << 0.3 << 2 << true;
    QTest::newRow("just below") << 100.29 << 100.0 << 0.3 << 2 << true;
    QTest::newRow("just above") << 100.31 << 100.0 << 0.3 << 2 << false;
    // 0.3049 prints 0.30 and passes, while 0.3051 prints 0.31 and fails.
    QTest::newRow("prints equal from above") << 100.3049 << 100.0 << 0.3 << 2 << true;
    QTest::newRow("prints above") << 100.3051 << 100.0 << 0.3 << 2 << false;
    // The reference spread is printed with one decimal more.
    QTest::newRow("reference 0.020") << 25.06 << 25.04 << 0.02 << 3 << true;
    QTest::newRow("reference 0.021") << 25.061 << 25.04 << 0.02 << 3 << false;
    // At zero decimals 0.4 prints 0, which equals the limit 0 and passes.
    QTest::newRow("no decimals") << 121.4 << 121.0 << 0.0 << 0 << true;
}

// Every check of a value against its limit gives the verdict of the printed value: the raw
// helper, the probe spread and deviation of the screening, the reference spread and the
// post-calibration check.
void TestCalibrationMath::limitChecksFollowThePrintedValue()
{
    QFETCH(double, high);
    QFETCH(double, low);
    QFETCH(double, limit);
    QFETCH(int, decimals);
    QFETCH(bool, passes);
    // WithinLimit and overLimit must give opposite answers for every row.
    QCOMPARE(WithinLimit(high - low, limit, decimals), passes);
    QCOMPARE(overLimit(high - low, limit, decimals), !passes);

    // A probe reading `low` then `high` against a steady reference `low`: spread and deviation.
    FrontStatistics s;
    s.add(true, low, { low }, { "T1" });
    s.add(false, low, { high }, { "T1" });
    const FrontVerdicts v = FrontJudge(s, 1, limit, limit, decimals);
    QCOMPARE(v.stability, QList<bool> { passes });
    QCOMPARE(v.deviation, QList<bool> { passes });

    // The reference itself moving from `low` to `high`.
    FrontStatistics reference;
    reference.add(true, low, { low }, { "T1" });
    reference.add(false, high, { low }, { "T1" });
    QCOMPARE(overLimit(reference.criteriaSpread(), limit, decimals), !passes);

    // A post-sample reading `high` (no correction) against the reference `low`.
    const QString reading = QString::number(high, 'g', 17);
    QCOMPARE(BackPasses(reading, low, ChannelCoefficient(), limit, decimals), passes);
    QStringList states { "合格" };
    BackJudge(states, { "101" }, limit, decimals, { "101" }, { sample(low, { reading }) }, {});
    QCOMPARE(states.first(), passes ? QStringLiteral("合格") : QStringLiteral("不合格:后偏差"));
}

void TestCalibrationMath::batchesOfSelectedChannels()
{
    // Fourteen channels with four left out and batches of 4 give ceil(10/4) = 3 batches. The
    // selected channels fill the batches in configuration order, skipping the rest: 102–105,
    // 108–111, 112–113.
    const Tool::Struct_ChannelConfig config = configOf(14);
    QList<bool> select;
    for (int i = 0; i < 14; ++i)
        select << !(i == 0 || i == 5 || i == 6 || i == 13); // 10 selected
    const BatchPlan plan = SetBatch(config, select, 4, false, Tool::Struct_Calibration());
    QCOMPARE(plan.BatchNum, 3);
    QCOMPARE(plan.BatchChannelConfig.size(), 3);
    QCOMPARE(
        plan.BatchChannelConfig.at(0).ChannelNumber, (QStringList { "102", "103", "104", "105" }));
    QCOMPARE(
        plan.BatchChannelConfig.at(1).ChannelNumber, (QStringList { "108", "109", "110", "111" }));
    QCOMPARE(plan.BatchChannelConfig.at(2).ChannelNumber, (QStringList { "112", "113" }));
    QCOMPARE(plan.BatchChannelConfig.at(2).Number, 2);
    QCOMPARE(
        plan.BatchChannelConfig.at(1).ChannelLabel, (QStringList { "T8", "T9", "T10", "T11" }));
    // The per-channel lists travel with their channels, and the shared Way is copied, but the Name
    // is not.
    QCOMPARE(plan.BatchChannelConfig.at(1).A_C0.first(), QStringLiteral("a108"));
    QCOMPARE(plan.BatchChannelConfig.at(1).ChannelUnit.size(), 4);
    QCOMPARE(plan.BatchChannelConfig.at(0).Way, QStringLiteral("way"));
    QVERIFY(plan.BatchChannelConfig.at(0).Name.isEmpty());
    // States and coefficients are kept per configured channel (14 each), while batch coefficients
    // are sized per batch and start at zero when there is no prior.
    QCOMPARE(plan.ChannelState.size(), 14);
    QCOMPARE(plan.ChannelState.at(0), QStringLiteral("无效"));
    QCOMPARE(plan.ChannelState.at(1), QStringLiteral("合格"));
    QCOMPARE(plan.ChannelState.at(5), QStringLiteral("无效"));
    QCOMPARE(plan.ChannelState.at(6), QStringLiteral("无效"));
    QCOMPARE(plan.ChannelState.at(13), QStringLiteral("无效"));
    QCOMPARE(plan.ChannelState.count(QStringLiteral("合格")), 10);
    QCOMPARE(plan.Coefficient.size(), 14);
    QCOMPARE(plan.BatchCoefficient.size(), 3);
    QCOMPARE(plan.BatchCoefficient.at(2).size(), 2);
    QCOMPARE(plan.BatchCoefficient.at(2).at(0).A, 0.0);

    // A selection shorter than the configuration: the rest is not selected.
    const BatchPlan shortPlan = SetBatch(config, { true, true }, 4, false, {});
    // Only 101 and 102 are selected, which fits in one batch and leaves 12 channels invalid.
    QCOMPARE(shortPlan.BatchNum, 1);
    QCOMPARE(shortPlan.ChannelState.count(QStringLiteral("无效")), 12);
}

void TestCalibrationMath::batchesOfAPosterioriSource_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QList<double>>("expected"); // A, B, C of channels 1..3
    // The prior is stored as comma-separated texts. "NULL" B and C read as zero, as do entries
    // missing from short lists and empty texts.
    QTest::newRow("with B and C") << "1.0E-01,2.0E-01,3.0E-01"
                                  << "1.0E-03,2.0E-03,3.0E-03"
                                  << "1.0E-05,2.0E-05,3.0E-05"
                                  << QList<double> { 0.1, 0.001, 1e-5, 0.2, 0.002, 2e-5, 0.3, 0.003,
                                         3e-5 };
    QTest::newRow("NULL source") << "1.0E-01,2.0E-01,3.0E-01"
                                 << "NULL"
                                 << "NULL" << QList<double> { 0.1, 0, 0, 0.2, 0, 0, 0.3, 0, 0 };
    QTest::newRow("short lists") << "1.0E-01"
                                 << "1.0E-03"
                                 << "1.0E-05"
                                 << QList<double> { 0.1, 0.001, 1e-5, 0, 0, 0, 0, 0, 0 };
    QTest::newRow("empty") << ""
                           << ""
                           << "" << QList<double> { 0, 0, 0, 0, 0, 0, 0, 0, 0 };
}

void TestCalibrationMath::batchesOfAPosterioriSource()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QList<double>, expected);
    Tool::Struct_Calibration prior;
    prior.ChannelNumber = QStringLiteral("101,102,103");
    prior.ChannelA = a;
    prior.ChannelB = b;
    prior.ChannelC = c;
    // The prior is read for every configured channel, the deselected 102 included. Batches of 1
    // over 101 and 103 give two batches, and the second holds 103, which is why expected.at(6)
    // applies.
    const BatchPlan plan = SetBatch(configOf(3), { true, false, true }, 1, true, prior);
    QCOMPARE(plan.Coefficient.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(plan.Coefficient.at(i).A, expected.at(3 * i));
        QCOMPARE(plan.Coefficient.at(i).B, expected.at(3 * i + 1));
        QCOMPARE(plan.Coefficient.at(i).C, expected.at(3 * i + 2));
    }
    QCOMPARE(plan.BatchNum, 2);
    QCOMPARE(plan.BatchCoefficient.at(1).at(0).A, expected.at(6));
}

void TestCalibrationMath::posterioriCoefficientsFollowChannelNumbers_data()
{
    QTest::addColumn<QStringList>("numbers"); // the configuration now
    QTest::addColumn<QList<double>>("expectedA"); // per channel of the configuration
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QString>("storedA");
    // The prior project: 101 -> 0.1, 102 -> 0.2, 103 -> 0.3.
    QTest::newRow("same order") << QStringList { "101", "102", "103" }
                                << QList<double> { 0.1, 0.2, 0.3 } << QStringList()
                                << "1.0E-01,2.0E-01,3.0E-01";
    QTest::newRow("shuffled") << QStringList { "103", "101", "102" }
                              << QList<double> { 0.3, 0.1, 0.2 } << QStringList()
                              << "3.0E-01,1.0E-01,2.0E-01";
    QTest::newRow("shortened") << QStringList { "103", "101" } << QList<double> { 0.3, 0.1 }
                               << QStringList() << "3.0E-01,1.0E-01";
    QTest::newRow("channel added since")
        << QStringList { "101", "104", "103" } << QList<double> { 0.1, 0, 0.3 }
        << QStringList { "104" } << "1.0E-01,0.00000000E+00,3.0E-01";
}

void TestCalibrationMath::posterioriCoefficientsFollowChannelNumbers()
{
    QFETCH(QStringList, numbers);
    QFETCH(QList<double>, expectedA);
    QFETCH(QStringList, missing);
    QFETCH(QString, storedA);
    Tool::Struct_Calibration prior;
    prior.ChannelNumber = QStringLiteral("101,102,103");
    prior.ChannelA = QStringLiteral("1.0E-01,2.0E-01,3.0E-01");
    prior.ChannelB = QStringLiteral("1.0E-03,2.0E-03,3.0E-03");
    prior.ChannelC = QStringLiteral("1.0E-05,2.0E-05,3.0E-05");
    Tool::Struct_ChannelConfig config = configOf(numbers.size());
    config.ChannelNumber = numbers;
    QList<bool> select;
    for (int i = 0; i < numbers.size(); ++i)
        select << true;
    // With batches of 2, the first batch holds the first two configured channels.
    const BatchPlan plan = SetBatch(config, select, 2, true, prior);
    QCOMPARE(plan.Coefficient.size(), numbers.size());
    for (int i = 0; i < numbers.size(); ++i) {
        QCOMPARE(plan.Coefficient.at(i).A, expectedA.at(i));
        // The prior's B and C are A/100 and A/10000, checked within a tolerance.
        QVERIFY(std::fabs(plan.Coefficient.at(i).B - expectedA.at(i) / 100) < 1e-15);
        QVERIFY(std::fabs(plan.Coefficient.at(i).C - expectedA.at(i) / 10000) < 1e-17);
    }
    // The batches carry them too: the first batch holds the first two channels.
    QCOMPARE(plan.BatchCoefficient.at(0).at(1).A, expectedA.at(1));
    QCOMPARE(plan.MissingPrior, missing);

    QString a;
    QString b;
    QString c;
    // Rewrites the prior texts in the current channel order, writing "0.00000000E+00" for a
    // channel the prior lacks.
    AlignedCoefficientTexts(prior, numbers, a, b, c);
    QCOMPARE(a, storedA);
    QCOMPARE(b.split(QLatin1Char(',')).size(), numbers.size());
    // "NULL" B and C of an old source stay "NULL".
    prior.ChannelB = prior.ChannelC = QStringLiteral("NULL");
    AlignedCoefficientTexts(prior, numbers, a, b, c);
    QCOMPARE(a, storedA);
    QCOMPARE(b, QStringLiteral("NULL"));
    QCOMPARE(c, QStringLiteral("NULL"));
}

void TestCalibrationMath::batchSizeBelowOne()
{
    // A batch size of 0 acts as 1, so three channels give three batches. An empty configuration
    // gives none.
    const BatchPlan plan = SetBatch(configOf(3), { true, true, true }, 0, false, {});
    QCOMPARE(plan.BatchNum, 3);
    QCOMPARE(plan.BatchChannelConfig.size(), 3);
    const BatchPlan none = SetBatch(Tool::Struct_ChannelConfig(), {}, 4, false, {});
    QCOMPARE(none.BatchNum, 0);
    QVERIFY(none.BatchChannelConfig.isEmpty());
}

void TestCalibrationMath::pointLetters_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("letters");
    // Letters count like spreadsheet columns, in bijective base 26: 27 = 1·26 + 1 gives AA, 52 =
    // 1·26 + 26 gives AZ, 53 = 2·26 + 1 gives BA, and 0 gives nothing.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "A";
    QTest::newRow("10") << 10 << "J";
    QTest::newRow("26") << 26 << "Z";
    QTest::newRow("27") << 27 << "AA";
    QTest::newRow("52") << 52 << "AZ";
    QTest::newRow("53") << 53 << "BA";
    QTest::newRow("702") << 702 << "ZZ";
    QTest::newRow("703") << 703 << "AAA";
}

void TestCalibrationMath::pointLetters()
{
    QFETCH(int, number);
    QFETCH(QString, letters);
    QCOMPARE(PointLetter(number), letters);
}

void TestCalibrationMath::largestDeviationKeepsTheFirst()
{
    // The index of the largest magnitude, keeping the first on a tie (|−0.3| = |0.3| gives 0). All
    // zeros or an empty list give -1.
    QCOMPARE(LargestIndex({ -0.3, 0.3 }), 0);
    QCOMPARE(LargestIndex({ 0.1, -0.31, 0.3 }), 1);
    QCOMPARE(LargestIndex({ 0.0, 0.0 }), -1);
    QCOMPARE(LargestIndex({}), -1);
    double kept = 0;
    // KeepLargest keeps the signed value of larger magnitude, and on a tie it keeps the value it
    // already holds, so −0.3 survives 0.3.
    for (double d : { -0.3, 0.3, 0.2 })
        kept = KeepLargest(kept, d);
    QCOMPARE(kept, -0.3);
}

void TestCalibrationMath::sampleStandardDeviation()
{
    const QList<double> v { 100.01, 99.98, 100.03, 100.00, 99.97 };
    long double mean = 0;
    for (double x : v)
        mean += x;
    mean /= v.size();
    long double sq = 0;
    for (double x : v)
        sq += (x - mean) * (x - mean);
    // Reference value with an n − 1 divisor in long double; fewer than two values give NaN.
    const double oracle = double(std::sqrt(sq / (v.size() - 1)));
    QVERIFY(std::fabs(SampleStdDev(v) - oracle) < 1e-12);
    QVERIFY(std::isnan(SampleStdDev({ 1.0 })));
    QVERIFY(std::isnan(SampleStdDev({})));
}

void TestCalibrationMath::pagePlans_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QList<int>>("batchLabels");
    QTest::addColumn<int>("backSamples");
    QTest::addColumn<int>("pages");
    // The expected counts are one leading page, a fixed number of pages per set point, and the
    // summary pages. Up to 20 post samples keep a batch's pages unchanged, while 21 add one. A
    // summary block covers 10 probes, so 20 probes make one page at 2 blocks a page, and 21 make
    // two.
    QTest::newRow("9 points, one batch of 5, 10 samples")
        << 9 << QList<int> { 5 } << 10 << 1 + 9 * 2 + 1;
    QTest::newRow("20 probes at 9 points: one summary page")
        << 9 << QList<int> { 8, 8, 4 } << 5 << 1 + 9 * 3 + 1;
    QTest::newRow("21 probes at 9 points: two summary pages")
        << 9 << QList<int> { 8, 8, 5 } << 5 << 1 + 9 * 3 + 2;
    QTest::newRow("12 probes a batch, 7 samples") << 1 << QList<int> { 12 } << 7 << 1 + 2 + 1;
    QTest::newRow("8 samples") << 1 << QList<int> { 5 } << 8 << 1 + 2 + 1;
    QTest::newRow("20 samples") << 1 << QList<int> { 5 } << 20 << 1 + 2 + 1;
    QTest::newRow("21 samples") << 1 << QList<int> { 5 } << 21 << 1 + 3 + 1;
    // At 24 set points a block fills a page alone, and 24 probes need three blocks, hence three
    // pages.
    QTest::newRow("24 points: one block a page")
        << 24 << QList<int> { 8, 8, 8 } << 1 << 1 + 24 * 3 + 3;
    QTest::newRow("no probes") << 3 << QList<int> {} << 0 << 2;
    QTest::newRow("no points") << 0 << QList<int> { 5 } << 3 << 2;
}

void TestCalibrationMath::pagePlans()
{
    QFETCH(int, points);
    QFETCH(QList<int>, batchLabels);
    QFETCH(int, backSamples);
    QFETCH(int, pages);
    QList<QList<PlanBatch>> plan;
    int probes = 0;
    for (int b : batchLabels)
        probes += b;
    for (int p = 0; p < points; ++p) {
        QList<PlanBatch> batches;
        for (int labels : batchLabels)
            batches.append({ labels, backSamples });
        plan.append(batches);
    }
    // Probes are passed only when there are points, so both empty rows come to two pages.
    QCOMPARE(CountPages(plan, points ? probes : 0), pages);
    QCOMPARE(SummaryBlocksPerPage(24), 1);
    QCOMPARE(SummaryBlocksPerPage(9), 2);
}

void TestCalibrationMath::summaryBlocksForFewPoints_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("blocksPerPage");
    // 26 lines a page; a block of 10 probes takes a line per set point and three more.
    const int blocks[] = { 6, 5, 4, 3, 3, 2, 2, 2 };
    for (int points = 1; points <= 8; ++points)
        QTest::newRow(qPrintable(QStringLiteral("%1 set points").arg(points)))
            << points << blocks[points - 1];
}

void TestCalibrationMath::summaryBlocksForFewPoints()
{
    QFETCH(int, points);
    QFETCH(int, blocksPerPage);
    QCOMPARE(SummaryBlocksPerPage(points), blocksPerPage);
    // 60 probes: six summary blocks, spread over as many pages as the plan says.
    QList<QList<PlanBatch>> plan;
    for (int p = 0; p < points; ++p)
        plan.append({ { 8, 1 }, { 8, 1 }, { 8, 1 }, { 8, 1 }, { 8, 1 }, { 8, 1 }, { 8, 1 },
            { 4, 1 } });
    // 60 probes make six blocks, so the summary needs ceil(6/blocks) pages. At 4 points, for
    // instance, that is 3 blocks a page and two pages, and each point adds 8 pages for its eight
    // batches.
    const int summaryPages = (6 + blocksPerPage - 1) / blocksPerPage;
    QCOMPARE(CountPages(plan, 60), 1 + 8 * points + summaryPages);
}

QTEST_GUILESS_MAIN(TestCalibrationMath)
#include "tst_calibrationmath.moc"
