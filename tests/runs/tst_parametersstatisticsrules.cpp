/*
 * Checks the run statistics rules: coefficient correction of readings, which values count as
 * readable, grouping of channels by unit, extremes and statistics per group, the calculation mode
 * chosen from a word, and the running sum kept by FAccumulator. Most data flows the same way as in
 * the program: a scan's values go through readableMask, then groupStatistics over one group's
 * channels, then FAccumulator::addScan. FAccumulator::setUp must come before any addScan, and its
 * running state carries from one scan to the next. The oracle test repeats the whole chain against
 * a plain reference computation over many scans.
 */
#include <QtTest>

#include <clocale>
#include <cmath>
#include <limits>

#include "ChannelCoefficient.h"
#include "ParametersStatisticsRules.h"

using namespace RunViews;

// Registers QVector<int> with the meta-type system so it can be a test data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(QVector<int>)

class TestParametersStatisticsRules : public QObject
{
    Q_OBJECT

private:
    // Shared by two data functions so the locale test checks exactly the same rows as the plain
    // one.
    void correctionCases()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("A");
        QTest::addColumn<double>("B");
        QTest::addColumn<double>("C");
        QTest::addColumn<double>("expected");
        QTest::newRow("A only") << "25.0" << 0.5 << 0.0 << 0.0 << 24.5;
        // The rows fit reading minus (A + B·x + C·x²): 100 − (0.1 + 0.01·100 + 0.001·10000) = 100
        // − 11.1 = 88.9.
        QTest::newRow("A, B and C") << "100" << 0.1 << 0.01 << 0.001 << 88.9;
        QTest::newRow("B without A is ignored") << "100" << 0.0 << 0.01 << 0.0 << 100.0;
        // B only counts when A is non-zero, and C only when B is, so each row zeroes one link of
        // that chain.
        QTest::newRow("C without A is ignored") << "100" << 0.0 << 0.0 << 0.5 << 100.0;
        // C is dropped because B is 0, so only A applies: 100 − 0.2 = 99.8.
        QTest::newRow("C without B is ignored") << "100" << 0.2 << 0.0 << 0.5 << 99.8;
        QTest::newRow("non-number is 0, then corrected") << "OPEN" << 0.5 << 0.0 << 0.0 << -0.5;
        QTest::newRow("empty is 0, then corrected") << "" << 0.1 << 0.01 << 0.001 << -0.1;
        QTest::newRow("negative reading") << "-40.5" << -0.25 << 0.0 << 0.0 << -40.25;
        QTest::newRow("exponent text") << "1.2E+02" << 1.0 << 0.0 << 0.0 << 119.0;
    }

private slots:
    void correction_data() { correctionCases(); }
    void correction()
    {
        QFETCH(QString, text);
        QFETCH(double, A);
        QFETCH(double, B);
        QFETCH(double, C);
        QFETCH(double, expected);
        const ChannelCoefficient c { A, B, C };
        // A tolerance absorbs rounding in the expected literals; the next check demands exact
        // equality between the two entry points.
        QVERIFY(std::fabs(Correction::correctedText(text, c) - expected) < 1e-12);
        // One function for every reader: the text path and the number path agree to the bit.
        QCOMPARE(Correction::correctedText(text, c), Correction::apply(text.toDouble(), c));
    }

    void correctionIgnoresTheLocale_data() { correctionCases(); }
    void correctionIgnoresTheLocale()
    {
        QFETCH(QString, text);
        QFETCH(double, A);
        QFETCH(double, B);
        QFETCH(double, C);
        QFETCH(double, expected);
        // Both the Qt default locale and the C numeric locale are saved, because a parser could
        // depend on either one.
        const QLocale before;
        const QByteArray numeric = std::setlocale(LC_NUMERIC, nullptr);
        // German uses a decimal comma, so a locale-aware parse of "25.0" or "1.2E+02" would give a
        // different value.
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const double got = Correction::correctedText(text, { A, B, C });
        const QString shown = QString::number(got, 'f', 2);
        // Both locales are restored before any check, because a failing QVERIFY returns at once
        // and would leave German active for later tests.
        QLocale::setDefault(before);
        std::setlocale(LC_NUMERIC, numeric.constData());
        QVERIFY(std::fabs(got - expected) < 1e-12);
        // QString::number ignores the locale, so the shown text must use a decimal point just like
        // the expected value.
        QCOMPARE(shown, QString::number(expected, 'f', 2));
    }

    void readable_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("ordinary") << 121.1 << true;
        QTest::newRow("just below the marker") << 9.8e37 << true;
        // Values with a magnitude of 9.9e37 and above count as overloads and are unreadable;
        // 9.8e37 still counts.
        QTest::newRow("the marker") << 9.9e37 << false;
        QTest::newRow("negative marker") << -9.9e37 << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
    }
    void readable()
    {
        QFETCH(double, value);
        QFETCH(bool, readable);
        // Index 0 holds a filler so the tested value sits at index 1. The second call shows that a
        // false flag in the optional mask marks a value unreadable whatever the value is.
        QCOMPARE(readableMask({ 1.0, value })[1], readable);
        QCOMPARE(readableMask({ 1.0, value }, { true, false })[1], false);
    }

    void unitGroups_data()
    {
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QVector<int>>("group0");
        QTest::addColumn<QVector<int>>("group1");
        QTest::newRow("one unit") << QStringList { "℃", "℃", "℃" } << QStringList { "℃" }
                                  << QVector<int> { 0, 1, 2 } << QVector<int>();
        // The temperature unit's group comes first even when that unit first appears later in the
        // run; members hold channel indices in run order.
        QTest::newRow("temperature second in the run, first in the groups")
            << QStringList { "%RH", "℃", "%RH", "℃" } << QStringList { "℃", "%RH" }
            << QVector<int> { 1, 3 } << QVector<int> { 0, 2 };
        // Without a temperature the core's order still swaps the two.
        QTest::newRow("no temperature")
            << QStringList { "Pa", "%RH" } << QStringList { "%RH", "Pa" } << QVector<int> { 1 }
            << QVector<int> { 0 };
        QTest::newRow("fahrenheit") << QStringList { "V", "℉" } << QStringList { "℉", "V" }
                                    << QVector<int> { 1 } << QVector<int> { 0 };
        // An empty unit is no second unit: one group, and nothing indexed past it.
        QTest::newRow("a unit and an empty one")
            << QStringList { "℃", "" } << QStringList { "℃" } << QVector<int> { 0, 1 }
            << QVector<int>();
        QTest::newRow("an empty unit first")
            << QStringList { "", "℃", "" } << QStringList { "℃" } << QVector<int> { 0, 1, 2 }
            << QVector<int>();
    }
    void unitGroups()
    {
        QFETCH(QStringList, units);
        QFETCH(QStringList, kept);
        QFETCH(QVector<int>, group0);
        QFETCH(QVector<int>, group1);
        const UnitGroups g = groupByUnit(units);
        QCOMPARE(g.units, kept);
        QCOMPARE(g.count(), kept.size());
        // QVector::value returns an empty vector past the end, so a row with one group leaves
        // group1 empty.
        QCOMPARE(g.members.value(0), group0);
        QCOMPARE(g.members.value(1), group1);
        QCOMPARE(g.members.size(), kept.size());
        QCOMPARE(g.onFirstUnit.size(), units.size());
        for (int c = 0; c < units.size(); ++c)
            QCOMPARE(g.onFirstUnit.at(c), units.at(c) == kept.first());
    }

    void extremes_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QVector<int>>("channels");
        QTest::addColumn<QVector<bool>>("readable");
        QTest::addColumn<int>("maxChannel");
        QTest::addColumn<int>("minChannel");
        // On ties the first channel in the group's order wins: the maximum 9 goes to channel 1,
        // not channel 2.
        QTest::newRow("first of equal maxima")
            << QList<double> { 5, 9, 9, 1 } << QVector<int> { 0, 1, 2, 3 } << QVector<bool>() << 1
            << 3;
        QTest::newRow("first of equal minima")
            << QList<double> { 1, 9, 1 } << QVector<int> { 0, 1, 2 } << QVector<bool>() << 1 << 0;
        // Channel 0 (99) is outside the group, so it never competes; the maximum is 50 at channel
        // 1.
        QTest::newRow("group's own first channel")
            << QList<double> { 99, 50, 10 } << QVector<int> { 1, 2 } << QVector<bool>() << 1 << 2;
        QTest::newRow("one channel")
            << QList<double> { 3, 4 } << QVector<int> { 1 } << QVector<bool>() << 1 << 1;
        QTest::newRow("all equal")
            << QList<double> { 7, 7, 7 } << QVector<int> { 0, 1, 2 } << QVector<bool>() << 0 << 0;
        QTest::newRow("overload passed over")
            << QList<double> { 20, 9.9e37, 10 } << QVector<int> { 0, 1, 2 } << QVector<bool>() << 0
            << 2;
        // The explicit mask removes −0.5 from the comparison, leaving 20 at channel 0 as the
        // minimum and 30 at channel 2 as the maximum.
        QTest::newRow("non-number passed over")
            << QList<double> { 20, -0.5, 30 } << QVector<int> { 0, 1, 2 }
            << QVector<bool> { true, false, true } << 2 << 0;
        // Both indices are −1 when no channel in the group is readable.
        QTest::newRow("nothing readable")
            << QList<double> { 9.9e37 } << QVector<int> { 0 } << QVector<bool>() << -1 << -1;
    }
    void extremes()
    {
        QFETCH(QList<double>, values);
        QFETCH(QVector<int>, channels);
        QFETCH(QVector<bool>, readable);
        QFETCH(int, maxChannel);
        QFETCH(int, minChannel);
        const Extremes e = findExtremes(values, channels, readableMask(values, readable));
        QCOMPARE(e.maxChannel, maxChannel);
        QCOMPARE(e.minChannel, minChannel);
    }

    void groupStatisticsOfOneChannel()
    {
        const GroupStatistics s = groupStatistics({ 1, 42.5 }, { 1 }, readableMask({ 1, 42.5 }));
        QCOMPARE(s.count, 1);
        QCOMPARE(s.maximum, 42.5);
        QCOMPARE(s.minimum, 42.5);
        QCOMPARE(s.mean, 42.5);
        QCOMPARE(s.deviation, 0.0);
        QCOMPARE(s.maxChannel, 1);
        QCOMPARE(s.minChannel, 1);
    }

    void groupStatisticsLeaveOverloadsOut()
    {
        // Without the overload the values are 2,4,4,4,5,5,7,9: sum 40, mean 5, squared deviations
        // total 32, and 32/8 = 4 gives a deviation of 2.
        const QList<double> values { 2, 9.9e37, 4, 4, 4, 5, 5, 7, 9 };
        const GroupStatistics s
            = groupStatistics(values, { 0, 1, 2, 3, 4, 5, 6, 7, 8 }, readableMask(values));
        QCOMPARE(s.count, 8);
        QCOMPARE(s.mean, 5.0);
        QCOMPARE(s.deviation, 2.0); // population form
        QCOMPARE(s.maximum, 9.0);
    }

    void calculationModes_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("mode");
        QTest::newRow("whole") << "整个验证周期" << 0;
        QTest::newRow("maximum") << "最高温度>xx" << 1;
        QTest::newRow("minimum") << "最低温度>xx" << 2;
        QTest::newRow("mean") << "平均温度>xx" << 3;
        // A word the parser does not recognise falls back to mode 0, the same as the whole-cycle
        // word.
        QTest::newRow("other") << "Max" << 0;
    }
    void calculationModes()
    {
        QFETCH(QString, word);
        QFETCH(int, mode);
        QCOMPARE(calculationMode(word), mode);
    }

    void fStartRules_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<double>>("scan1");
        QTest::addColumn<QList<double>>("scan2");
        QTest::addColumn<bool>("runningAfter1");
        QTest::addColumn<bool>("runningAfter2");
        // Threshold 121: equal does not start, above does; later scans below keep summing.
        QTest::newRow("maximum equal")
            << 1 << QList<double> { 121, 100 } << QList<double> { 120, 100 } << false << false;
        QTest::newRow("maximum above")
            << 1 << QList<double> { 121.01, 100 } << QList<double> { 80, 80 } << true << true;
        QTest::newRow("minimum equal")
            << 2 << QList<double> { 130, 121 } << QList<double> { 130, 121 } << false << false;
        QTest::newRow("minimum above on the second")
            << 2 << QList<double> { 130, 120 } << QList<double> { 122, 125 } << false << true;
        // The mean of 120 and 122 is exactly 121, which does not start; 122.1 gives a mean of
        // 121.05, which does.
        QTest::newRow("mean equal")
            << 3 << QList<double> { 120, 122 } << QList<double> { 0, 0 } << false << false;
        QTest::newRow("mean above")
            << 3 << QList<double> { 120, 122.1 } << QList<double> { 0, 0 } << true << true;
        QTest::newRow("whole cycle")
            << 0 << QList<double> { 0, 0 } << QList<double> { 0, 0 } << true << true;
    }
    void fStartRules()
    {
        QFETCH(int, mode);
        QFETCH(QList<double>, scan1);
        QFETCH(QList<double>, scan2);
        QFETCH(bool, runningAfter1);
        QFETCH(bool, runningAfter2);
        FAccumulator f;
        // Arguments as used here: enabled, mode, threshold 121, reference temperature 121, z 10,
        // interval 60 s, then one flag per channel for whether it is on the first unit.
        f.setUp(true, mode, 121, 121, 10, 60, true, { true, true });
        QCOMPARE(f.running(), mode == 0);
        const QVector<int> all { 0, 1 };
        f.addScan(groupStatistics(scan1, all, readableMask(scan1)), scan1, readableMask(scan1));
        QCOMPARE(f.running(), runningAfter1);
        // The scan that starts the sum is summed itself.
        QCOMPARE(f.sum(0), runningAfter1 ? std::pow(10.0, (scan1[0] - 121) / 10) : 0.0);
        f.addScan(groupStatistics(scan2, all, readableMask(scan2)), scan2, readableMask(scan2));
        QCOMPARE(f.running(), runningAfter2);
        if (runningAfter2) {
            const double expected = (runningAfter1 ? std::pow(10.0, (scan1[0] - 121) / 10) : 0.0)
                + std::pow(10.0, (scan2[0] - 121) / 10);
            QVERIFY(std::fabs(f.sum(0) - expected) < 1e-12);
        }
    }

    void fNeverRunsForFreezeDrying()
    {
        FAccumulator f;
        // With the first argument false, nothing is ever summed and no values are shown, even at
        // 200 above the reference.
        f.setUp(false, 0, 0, 121, 10, 60, true, { true });
        f.addScan(
            groupStatistics({ 200 }, { 0 }, readableMask({ 200 })), { 200 }, readableMask({ 200 }));
        QVERIFY(!f.running());
        QVERIFY(!f.showsValues());
        QCOMPARE(f.sum(0), 0.0);
    }

    void fSkipsUnreadableAndSecondUnit()
    {
        FAccumulator f;
        f.setUp(true, 0, 0, 121, 10, 30, true, { true, true, false });
        const QList<double> scan { 121, 9.9e37, 50 };
        f.addScan(groupStatistics(scan, { 0, 1 }, readableMask(scan)), scan, readableMask(scan));
        // Channel 0 sits exactly at the reference, so it adds 10^0 = 1. Channel 1 is an overload
        // and channel 2 is not on the first unit, so both stay 0.
        QCOMPARE(f.sum(0), 1.0);
        QCOMPARE(f.sum(1), 0.0);
        QCOMPARE(f.sum(2), 0.0);
        // The value is the sum times the interval over 60: 1 · 30/60.
        QCOMPARE(f.value(0), 0.5); // 30 s is half a minute
        QCOMPARE(f.value(2), 0.0);
    }

    // A plain reference over a few hundred scans of two units, with the start in the middle.
    void oracle()
    {
        const QStringList units { "℃", "℃", "%RH", "℃", "%RH" };
        const UnitGroups groups = groupByUnit(units);
        FAccumulator f;
        const double T0 = 121.1, z = 10, threshold = 108;
        // Mode 3 with threshold 108 and a 10 s interval; groups.onFirstUnit marks channels 0, 1
        // and 3 (℃) as summed.
        f.setUp(true, 3, threshold, T0, z, 10, true, groups.onFirstUnit);
        double refSums[5] = {};
        bool refRunning = false;
        for (int k = 0; k < 400; ++k) {
            QList<double> scan;
            for (int c = 0; c < 5; ++c)
                scan << 100 + 25 * std::sin(k * 0.02 + c) + c * 0.37;
            // Scans 5, 102, 199, 296 and 393 overload channel 1, so both the statistics and the
            // sums must skip it there.
            if (k % 97 == 5)
                scan[1] = 9.9e37;
            const QVector<bool> readable = readableMask(scan);

            // Reference: temperatures only, overloads out.
            QList<double> temps;
            for (int c : { 0, 1, 3 })
                if (std::fabs(scan[c]) < 9.9e37)
                    temps << scan[c];
            // Channel 1 is the only one ever overloaded, so temps always has at least two values
            // and temps[0] exists.
            double sum = 0, mx = temps[0], mn = temps[0];
            for (double v : temps) {
                sum += v;
                mx = std::max(mx, v);
                mn = std::min(mn, v);
            }
            const double mean = sum / temps.size();
            double sq = 0;
            for (double v : temps)
                sq += (v - mean) * (v - mean);
            const GroupStatistics s = groupStatistics(scan, groups.members[0], readable);
            QVERIFY(std::fabs(s.mean - mean) < 1e-9);
            QVERIFY(std::fabs(s.deviation - std::sqrt(sq / temps.size())) < 1e-9);
            QCOMPARE(s.maximum, mx);
            QCOMPARE(s.minimum, mn);

            // The reference stays running once started, matching the accumulator's rule that later
            // scans below the threshold keep summing.
            if (!refRunning && mean > threshold)
                refRunning = true;
            if (refRunning)
                for (int c : { 0, 1, 3 })
                    if (std::fabs(scan[c]) < 9.9e37)
                        refSums[c] += std::pow(10.0, (scan[c] - T0) / z);
            f.addScan(s, scan, readable);
            QCOMPARE(f.running(), refRunning);
        }
        // Proves the mean actually crossed the threshold, so the sums below are not trivially
        // zero.
        QVERIFY(refRunning);
        for (int c = 0; c < 5; ++c) {
            // Expected value is sum · 10/60; channels 2 and 4 (%RH) must stay 0. The tolerance
            // grows with the sum, to allow for relative rounding.
            QVERIFY2(
                std::fabs(f.value(c) - refSums[c] * 10 / 60.0) <= 1e-9 * std::max(1.0, refSums[c]),
                qPrintable(QString::number(c)));
        }
    }
};

// Runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestParametersStatisticsRules)
#include "tst_parametersstatisticsrules.moc"
