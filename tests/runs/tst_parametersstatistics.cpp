/*
 * Qt Test cases that drive a ParametersStatistics view: SetData first, then a series of AddData
 * scans, then a read-back of its two table models. One model holds per-unit-group statistics and
 * the other per-channel F sums. Each case builds a view with setUp, feeds scans time-stamped from
 * Base, and compares display strings, so formatting with the configured decimals is checked too.
 * The F cases trace the term 10^((T − T0)/z) scaled by interval/60, when each start mode begins
 * summing, and how unusable settings are shown. The last case replays a few hundred generated
 * scans against its own running computation.
 */
#include <QtTest>

#include <QGroupBox>
#include <QTableView>

#include <cmath>

#include "ParametersChartModel.h"
#include "ParametersStatistics.h"

namespace {

// Time of the first scan. Later scans add whole minutes, or 10 s in the oracle case, and the time
// column shows it as yyyy-MM-dd HH:mm:ss.
const QDateTime Base = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));

// Display text of one cell. A cell holding no value (an invalid QVariant) reads as an empty
// string.
QString cell(const QAbstractItemModel *model, int row, int column)
{
    return model->data(model->index(row, column)).toString();
}

// Settings strings handed to SetData. The defaults give T0 121.1, z 10, a 60 s interval and the
// whole-cycle mode, so every scan is summed from the first.
struct Project
{
    QString type = QStringLiteral("湿热灭菌F0");
    QString interval = QStringLiteral("60");
    QString T0 = QStringLiteral("121.1");
    QString z = QStringLiteral("10");
    QString mode = QStringLiteral("整个验证周期");
    QString threshold = QStringLiteral("0");
};

// Channel labels are generated as 1-101, 1-102 and so on, one per unit, so a channel can be named
// by its position. Decimals defaults to 2.
void setUp(ParametersStatistics &view, const Project &p, const QStringList &units, int decimals = 2)
{
    QStringList labels;
    for (int i = 0; i < units.size(); ++i)
        labels << QStringLiteral("1-%1").arg(101 + i);
    view.SetData(decimals, p.type, p.interval, p.T0, p.z, p.mode, p.threshold, labels, units);
}

} // namespace

class TestParametersStatistics : public QObject
{
    Q_OBJECT

private slots:
    // Ten columns are the time plus nine statistics for one unit group. A second unit adds nine
    // more: 1 + 2 × 9 = 19.
    void headers_data()
    {
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<int>("columns");
        QTest::newRow("one group") << QStringList { "℃", "℃" } << 10;
        QTest::newRow("two groups") << QStringList { "%RH", "℃" } << 19;
    }
    void headers()
    {
        QFETCH(QStringList, units);
        QFETCH(int, columns);
        ParametersStatistics view;
        setUp(view, Project(), units);
        const QAbstractItemModel *s
            = view.findChild<QTableView *>("tableWidget_Statistics")->model();
        const QAbstractItemModel *f = view.findChild<QTableView *>("tableWidget_F")->model();
        QCOMPARE(s->columnCount(), columns);
        QCOMPARE(s->headerData(0, Qt::Horizontal).toString(), QStringLiteral("采集时间"));
        QCOMPARE(s->headerData(1, Qt::Horizontal).toString(), QStringLiteral("最大值(℃)"));
        QCOMPARE(s->headerData(9, Qt::Horizontal).toString(), QStringLiteral("标准差(℃)"));
        // With %RH listed first, the ℃ group still holds columns 1 to 9, so the %RH group starts
        // at column 10 and its max-channel header sits at 11.
        if (columns == 19)
            QCOMPARE(
                s->headerData(11, Qt::Horizontal).toString(), QStringLiteral("最大值通道(%RH)"));
        QCOMPARE(f->columnCount(), 1 + units.size());
        // F-values are minutes, whatever the channel measures.
        for (int c = 1; c <= units.size(); ++c)
            QCOMPARE(
                f->headerData(c, Qt::Horizontal).toString(), QStringLiteral("1-10%1(分钟)").arg(c));
    }

    // The three ℃ channels read 120, 122 and 122. That gives max 122 first at 1-103, min 120 at
    // 1-101, mean 121.33, range 2.00, max−mean 0.67, mean−min 1.33 and population deviation
    // sqrt(2.667/3) = 0.94. The lone %RH channel gives 55 everywhere with zero spread.
    void statisticsRow()
    {
        ParametersStatistics view;
        setUp(view, Project(), { "℃", "%RH", "℃", "℃" });
        view.AddData(Base, { 120, 55, 122, 122 });
        const QAbstractItemModel *s = view.statisticsModel();
        const QStringList expected { "2026-03-01 10:00:00", "122.00", "1-103", "120.00", "1-101",
            "121.33", "2.00", "0.67", "1.33", "0.94", "55.00", "1-102", "55.00", "1-102", "55.00",
            "0.00", "0.00", "0.00", "0.00" };
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(cell(s, 0, c), expected.at(c));
        QCOMPARE(s->data(s->index(0, 3), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        // Numeric cells are centred, while the time column keeps the default alignment.
        QVERIFY(!s->data(s->index(0, 0), Qt::TextAlignmentRole).isValid());
    }

    // Each row lists per-scan maxima and the index of the first scan whose term enters the sum, or
    // -1 when none does.
    void fStart_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QList<double>>("maxima");
        QTest::addColumn<int>("firstSummed");
        // Threshold 121: equal does not start, the first scan above does and is summed.
        QTest::newRow("maximum, equal then above")
            << "最高温度>xx" << QList<double> { 120, 121, 121.5, 110, 100 } << 2;
        QTest::newRow("never above") << "最高温度>xx" << QList<double> { 120, 121, 121 } << -1;
        // The whole-cycle mode ignores the threshold and sums from scan 0, even at 50 ℃.
        QTest::newRow("whole cycle") << "整个验证周期" << QList<double> { 50, 60 } << 0;
    }
    void fStart()
    {
        QFETCH(QString, mode);
        QFETCH(QList<double>, maxima);
        QFETCH(int, firstSummed);
        Project p;
        p.mode = mode;
        p.threshold = "121";
        p.T0 = "121";
        ParametersStatistics view;
        // Four decimals tell the running sum's format apart from the fixed 0.00 shown before the
        // start.
        setUp(view, p, { "℃", "℃" }, 4);
        double sum = 0;
        for (int k = 0; k < maxima.size(); ++k) {
            // Channel 2 carries the maximum and channel 1 sits 1 ℃ below, so the maximum-based
            // start depends on channel 2 alone.
            view.AddData(Base.addSecs(60 * k), { maxima[k] - 1, maxima[k] });
            const QAbstractItemModel *f = view.fModel();
            // Until the start, every channel shows 0.00 whatever the configured decimals.
            if (firstSummed < 0 || k < firstSummed) {
                QCOMPARE(cell(f, k, 1), QStringLiteral("0.00"));
                QCOMPARE(cell(f, k, 2), QStringLiteral("0.00"));
                continue;
            }
            // Below the threshold later: the sum goes on.
            sum += std::pow(10.0, (maxima[k] - 121) / 10);
            QCOMPARE(cell(f, k, 2), QString::number(sum, 'f', 4));
        }
    }

    // A stored threshold that is no number is said on the F table and sums nothing: read as
    // 0 ℃ it would start the sum at the first scan.
    void thresholdThatIsNoNumber_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("T0");
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<bool>("invalid");
        // Malformed, empty and exponent strings, and 600, are all expected to be refused in the
        // maximum mode.
        for (const char *typed : { "1.2.3", "", "-", "--5", "abc", "1e2", "600" })
            QTest::newRow(qPrintable(QStringLiteral("threshold \"%1\"").arg(typed)))
                << "湿热灭菌F0"
                << "最高温度>xx"
                << "121" << QString(typed) << true;
        // T0 "12l" is no number and is refused even in the whole-cycle mode, which never reads the
        // threshold.
        QTest::newRow("T0 no number") << "湿热灭菌F0"
                                      << "整个验证周期"
                                      << "12l"
                                      << "0" << true;
        QTest::newRow("threshold 121") << "湿热灭菌F0"
                                       << "最高温度>xx"
                                       << "121"
                                       << "121" << false;
        // Neither mode reads a threshold: nothing to refuse.
        QTest::newRow("whole cycle") << "湿热灭菌F0"
                                     << "整个验证周期"
                                     << "121"
                                     << "abc" << false;
        QTest::newRow("freeze drying") << "冻干验证"
                                       << "最高温度>xx"
                                       << "0"
                                       << "abc" << false;
    }
    void thresholdThatIsNoNumber()
    {
        QFETCH(QString, type);
        QFETCH(QString, mode);
        QFETCH(QString, T0);
        QFETCH(QString, threshold);
        QFETCH(bool, invalid);
        Project p;
        p.type = type;
        p.mode = mode;
        p.T0 = T0;
        p.threshold = threshold;
        ParametersStatistics view;
        setUp(view, p, { "℃", "℃" });
        // 20 scans rising from 100 to 125.7 ℃: only those above 121 may start the sum.
        for (int k = 0; k < 20; ++k)
            view.AddData(Base.addSecs(60 * k), { 100 + 1.35 * k, 100 + 1.35 * k });
        QCOMPARE(view.fValuesInvalid(), invalid);
        QCOMPARE(view.findChild<QGroupBox *>("groupBox_2")->title().contains("F值计算条件无效"),
            invalid);
        // A refused setting marks the group box title, leaves the sum stopped and writes the
        // invalid text into every channel cell of all 20 rows.
        if (invalid) {
            QVERIFY(!view.fValues().running());
            for (int k = 0; k < 20; ++k)
                QCOMPARE(cell(view.fModel(), k, 1), QStringLiteral("无效"));
            return;
        }
        // Only the whole-cycle row sums the 100 ℃ first scan: 10^((100 − 121.1)/10) ≈ 0.0078,
        // which rounds to 0.01 at two decimals. The other valid rows show 0.00.
        QCOMPARE(cell(view.fModel(), 0, 1) == QStringLiteral("0.00"),
            mode != QStringLiteral("整个验证周期") || type == QStringLiteral("冻干验证"));
    }

    // Which cells fall back to a zero text: freeze drying and a run whose first unit is no
    // temperature show 0.00, while a running sum shows zero in the configured four decimals.
    void fZeroTexts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("freeze drying")
            << "冻干验证" << QStringList { "℃", "℃" } << QStringList { "0.00", "0.00" };
        QTest::newRow("first unit not a temperature")
            << "湿热灭菌F0" << QStringList { "%RH", "Pa" } << QStringList { "0.00", "0.00" };
        // Running: a channel of the second unit shows zero with the configured decimals.
        QTest::newRow("second unit while running")
            << "湿热灭菌F0" << QStringList { "℃", "%RH" } << QStringList { "1.0000", "0.0000" };
        // A run in ℉ is a temperature run: its channels show their F values.
        QTest::newRow("fahrenheit while running")
            << "湿热灭菌F0" << QStringList { "℉", "℉" } << QStringList { "1.0000", "1.0000" };
    }
    void fZeroTexts()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, units);
        QFETCH(QStringList, row);
        Project p;
        p.type = type;
        ParametersStatistics view;
        setUp(view, p, units, 4);
        // 121.1 equals the default T0, so each summed channel adds 10^0 = 1 over one 60 s scan and
        // shows 1.0000.
        view.AddData(Base, { 121.1, 121.1 });
        QCOMPARE(cell(view.fModel(), 0, 1), row.at(0));
        QCOMPARE(cell(view.fModel(), 0, 2), row.at(1));
    }

    // Two scans at 131.1 each add 10^((131.1 − 121.1)/10) = 10, and the total is multiplied by
    // interval/60: 20 × 60/60 = 20 and 20 × 30/60 = 10.
    void intervalScalesTheSum_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("afterTwo");
        QTest::newRow("60 s") << "60"
                              << "20.0000"; // 10^1 per scan
        QTest::newRow("30 s") << "30"
                              << "10.0000";
    }
    void intervalScalesTheSum()
    {
        QFETCH(QString, interval);
        QFETCH(QString, afterTwo);
        Project p;
        p.interval = interval;
        ParametersStatistics view;
        setUp(view, p, { "℃" }, 4);
        view.AddData(Base, { 131.1 });
        // Scans stay 60 s apart in both rows, so only the configured interval changes the result.
        view.AddData(Base.addSecs(60), { 131.1 });
        QCOMPARE(cell(view.fModel(), 1, 1), afterTwo);
    }

    // 1250 scans at T0 each add one minute. The tables keep the newest 1200 rows and drop the
    // first 50, yet the last sum still counts all 1250.
    void sumsOutliveTheRowCap()
    {
        Project p;
        p.T0 = "100";
        ParametersStatistics view;
        setUp(view, p, { "℃" }, 1);
        for (int k = 0; k < 1250; ++k)
            view.AddData(Base.addSecs(60 * k), { 100 });
        QCOMPARE(view.statisticsModel()->rowCount(), 1200);
        QCOMPARE(view.fModel()->rowCount(), 1200);
        QCOMPARE(cell(view.fModel(), 0, 0), Base.addSecs(60 * 50).toString("yyyy-MM-dd HH:mm:ss"));
        // One decimal was configured, hence 1250.0.
        QCOMPARE(cell(view.fModel(), 1199, 1), QStringLiteral("1250.0"));
    }

    // A scan with fewer values than channels still adds a row with its time, but leaves the
    // channel cells without data.
    void countMismatchKeepsOnlyTheTime()
    {
        ParametersStatistics view;
        setUp(view, Project(), { "℃", "℃" });
        view.AddData(Base, { 121.1 });
        QCOMPARE(cell(view.fModel(), 0, 0), QStringLiteral("2026-03-01 10:00:00"));
        QVERIFY(!view.fModel()->data(view.fModel()->index(0, 1)).isValid());
    }

    // Displayed statistics and F-values over a few hundred scans against a plain computation.
    void oracle()
    {
        // The mean-threshold mode starts once the mean over the temperature channels passes 113 ℃.
        // The %RH channel at index 2 is left out of the mean, the deviation and the sums.
        Project p;
        p.mode = "平均温度>xx";
        p.threshold = "113";
        p.interval = "10";
        ParametersStatistics view;
        const QStringList units { "℃", "℃", "%RH", "℃" };
        setUp(view, p, units, 4);
        double sums[4] = {};
        bool running = false;
        for (int k = 0; k < 300; ++k) {
            QList<double> scan;
            for (int c = 0; c < 4; ++c)
                scan << 110 + 12 * std::sin(k / 40.0 + c) + 0.1 * c;
            view.AddData(Base.addSecs(10 * k), scan);
            const double t[3] = { scan[0], scan[1], scan[3] };
            const double mean = (t[0] + t[1] + t[2]) / 3;
            double sq = 0;
            for (double v : t)
                sq += (v - mean) * (v - mean);
            // Once started, the sum never stops, even when the mean later falls back under 113.
            running = running || mean > 113;
            if (running)
                for (int c : { 0, 1, 3 })
                    sums[c] += std::pow(10.0, (scan[c] - 121.1) / 10);
            // There are fewer than 1200 scans, so the newest row index equals k.
            const int row = view.statisticsModel()->rowCount() - 1;
            QVERIFY(std::fabs(cell(view.statisticsModel(), row, 5).toDouble() - mean)
                <= 0.00005 + 1e-9);
            // Population deviation: squared distances divided by 3, not 2.
            QVERIFY(std::fabs(cell(view.statisticsModel(), row, 9).toDouble() - std::sqrt(sq / 3))
                <= 0.00005 + 1e-9);
            for (int c = 0; c < 4; ++c) {
                const QString shown = cell(view.fModel(), row, c + 1);
                if (!running) {
                    QCOMPARE(shown, QStringLiteral("0.00"));
                    continue;
                }
                // The sum of terms is converted to minutes by the 10 s interval: × 10/60.
                const double expected = sums[c] * 10 / 60;
                // The tolerance is half of the fourth decimal plus a small relative slack for
                // rounding of large sums.
                QVERIFY2(std::fabs(shown.toDouble() - expected) <= 0.00005 + 1e-9 * expected,
                    qPrintable(QStringLiteral("scan %1 channel %2: %3 vs %4")
                                   .arg(k)
                                   .arg(c)
                                   .arg(shown)
                                   .arg(expected)));
            }
        }
        // Guards against the F checks passing only through the 0.00 branch.
        QVERIFY(running);
    }
};

// QTEST_MAIN supplies main with an application object. The moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestParametersStatistics)
#include "tst_parametersstatistics.moc"
