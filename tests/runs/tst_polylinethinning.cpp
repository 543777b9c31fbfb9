// Thinning a live chart's curves must never move a curve by more than the tolerance: every point
// left out lies within it of the segment drawn in its place, the ends and the gaps stay.
#include <QtTest>

#include <cmath>
#include <random>

#include "PolylineThinning.h"

class TestPolylineThinning : public QObject
{
    Q_OBJECT

private slots:
    void everyLeftOutPointIsNear_data();
    void everyLeftOutPointIsNear();
    void straightRunsShrinkToTheirEnds();
    void shortOrUntouchedInputs();
    void columnEnvelopeKeepsEachColumnsExtremes_data();
    void columnEnvelopeKeepsEachColumnsExtremes();
};

namespace {

bool isGap(const QPointF &p)
{
    return std::isnan(p.x()) || std::isnan(p.y());
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

// Pixel points of a scan every `step` pixels across.
QVector<QPointF> curve(int n, double step, const std::function<double(int)> &y)
{
    QVector<QPointF> points;
    for (int k = 0; k < n; ++k)
        points.append(QPointF(40 + k * step, y(k)));
    return points;
}

} // namespace

void TestPolylineThinning::everyLeftOutPointIsNear_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<double>("tolerance");
    std::mt19937 generator(7);
    std::normal_distribution<double> noise(0, 0.3);
    std::uniform_real_distribution<double> jump(-40, 40);
    const double nan = std::nan("");

    QTest::newRow("slow sine") << curve(1201, 0.82, [](int k) { return 200 + 80 * std::sin(k * 0.002); }) << 0.1;
    QTest::newRow("noisy plateau") << curve(1201, 0.82, [&](int) { return 150 + noise(generator); }) << 0.1;
    QTest::newRow("quantised ramp") << curve(1201, 0.82, [](int k) { return std::round(300 - k * 0.13); }) << 0.25;
    QTest::newRow("random jumps") << curve(600, 1.6, [&](int) { return 200 + jump(generator); }) << 0.5;
    QVector<QPointF> gaps = curve(300, 3, [](int k) { return 100 + 30 * std::sin(k * 0.05); });
    for (int k : { 0, 1, 50, 51, 52, 120, 299 })
        gaps[k].setY(nan);
    QTest::newRow("gaps, also at the ends and in a row") << gaps << 0.2;
    // Several scans in one second share a pixel column: the curve goes up and back down.
    QVector<QPointF> column { { 10, 100 }, { 10, 50 }, { 10, 80 }, { 10, 20 }, { 11, 20.05 },
        { 12, 20.1 }, { 12, 90 }, { 13, 90 } };
    QTest::newRow("up and down in one column") << column << 0.1;
    QVector<QPointF> back { { 0, 0 }, { 10, 0 }, { 5, 0.01 } };
    QTest::newRow("ends turning back along the same line") << back << 0.1;
}

void TestPolylineThinning::everyLeftOutPointIsNear()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(double, tolerance);
    const QVector<QPointF> thinned = PolylineThinning::thin(points, tolerance);

    // The result is the input with points left out, in order, ends and gaps kept.
    QVERIFY(thinned.size() <= points.size());
    QVector<int> kept;
    int i = 0;
    for (const QPointF &q : thinned) {
        while (i < points.size()
            && !(isGap(q) ? isGap(points.at(i)) : !isGap(points.at(i)) && points.at(i) == q))
            ++i;
        QVERIFY2(i < points.size(), "a point that was not in the input");
        kept << i++;
    }
    QCOMPARE(kept.first(), 0);
    QCOMPARE(kept.last(), points.size() - 1);
    for (int k = 0; k < points.size(); ++k) {
        const bool edge = isGap(points.at(k)) || (k > 0 && isGap(points.at(k - 1)))
            || (k + 1 < points.size() && isGap(points.at(k + 1)));
        if (edge)
            QVERIFY2(kept.contains(k), qPrintable(QStringLiteral("gap or its neighbour %1 left out").arg(k)));
    }
    // Each left-out point lies within the tolerance of the segment between the kept points
    // around it, and that segment never spans a gap.
    for (int s = 0; s + 1 < kept.size(); ++s) {
        const QPointF a = points.at(kept.at(s));
        const QPointF b = points.at(kept.at(s + 1));
        for (int k = kept.at(s) + 1; k < kept.at(s + 1); ++k) {
            QVERIFY(!isGap(a) && !isGap(b) && !isGap(points.at(k)));
            const double d = distanceToSegment(points.at(k), a, b);
            QVERIFY2(d <= tolerance + 1e-9,
                qPrintable(QStringLiteral("point %1 is %2 px from its segment").arg(k).arg(d)));
        }
    }
}

void TestPolylineThinning::straightRunsShrinkToTheirEnds()
{
    const QVector<QPointF> line = curve(1201, 0.82, [](int k) { return 300 - k * 0.1; });
    QCOMPARE(PolylineThinning::thin(line, 0.1), (QVector<QPointF> { line.first(), line.last() }));
    // A slow curve across a chart keeps a small share of its points.
    const QVector<QPointF> sine = curve(1201, 0.82, [](int k) { return 200 + 80 * std::sin(k * 0.002); });
    QVERIFY(PolylineThinning::thin(sine, 0.1).size() < sine.size() / 10);
}

void TestPolylineThinning::shortOrUntouchedInputs()
{
    const QVector<QPointF> two { { 0, 0 }, { 1, 5 } };
    QCOMPARE(PolylineThinning::thin(two, 0.1), two);
    QCOMPARE(PolylineThinning::thin({}, 0.1), QVector<QPointF>());
    const QVector<QPointF> three { { 0, 0 }, { 1, 0 }, { 2, 0 } };
    QCOMPARE(PolylineThinning::thin(three, 0), three);
}

// A live chart's curve holds up to 1,201 scans however narrow the chart: each pixel column keeps
// at most four of them, and still the line reaches the lowest and the highest of them there.
void TestPolylineThinning::columnEnvelopeKeepsEachColumnsExtremes_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<int>("columns");
    std::mt19937 generator(11);
    std::normal_distribution<double> noise(0, 4);
    const double nan = std::nan("");

    QTest::newRow("noisy, 6 scans a column")
        << curve(1201, 1 / 6.0, [&](int k) { return 100 + 30 * std::sin(k * 0.01) + noise(generator); })
        << 201;
    QVector<QPointF> spike = curve(1201, 0.2, [](int) { return 50.0; });
    spike[600].setY(5); // a single scan far off, up on the screen
    spike[601].setY(95);
    QTest::newRow("one-scan spikes") << spike << 241;
    QVector<QPointF> gaps = curve(1201, 0.25, [&](int k) { return 80 + noise(generator); });
    for (int k = 400; k < 420; ++k)
        gaps[k].setY(nan);
    gaps[0].setY(nan);
    gaps[1201 - 1].setY(nan);
    QTest::newRow("gaps, also at the ends") << gaps << 301;
    QTest::newRow("sparser than the pixels")
        << curve(300, 1.7, [&](int k) { return 20 + noise(generator) * k; }) << 509;
    QVector<QPointF> oneColumn { { 10.2, 3 }, { 10.4, 9 }, { 10.5, 1 }, { 10.6, 4 }, { 10.9, 5 } };
    QTest::newRow("all in one column") << oneColumn << 1;
}

void TestPolylineThinning::columnEnvelopeKeepsEachColumnsExtremes()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(int, columns);
    const QVector<QPointF> drawn = PolylineThinning::columnEnvelope(points);

    // Input points in their order, gaps where the input has them (one for several in a row).
    QVector<int> kept;
    int i = 0;
    for (const QPointF &q : drawn) {
        while (i < points.size()
            && !(isGap(q) ? isGap(points.at(i)) : !isGap(points.at(i)) && points.at(i) == q))
            ++i;
        QVERIFY2(i < points.size(), "a point that was not in the input");
        kept << i++;
    }
    for (int k = 0; k + 1 < drawn.size(); ++k)
        QVERIFY2(!(isGap(drawn.at(k)) && isGap(drawn.at(k + 1))), "two gaps in a row");

    // Per column (between gaps): at most four points, the first, last, lowest and highest among
    // them.
    QMap<std::pair<int, int>, QVector<int>> runs; // (gaps before, column) -> input indices
    int gapsBefore = 0;
    for (int k = 0; k < points.size(); ++k) {
        if (isGap(points.at(k))) {
            QVERIFY2(kept.contains(k) || (k > 0 && isGap(points.at(k - 1))),
                qPrintable(QStringLiteral("gap %1 left out").arg(k)));
            if (k == 0 || !isGap(points.at(k - 1)))
                ++gapsBefore;
            continue;
        }
        runs[{ gapsBefore, int(std::floor(points.at(k).x())) }] << k;
    }
    int drawnPoints = 0;
    for (auto run = runs.cbegin(); run != runs.cend(); ++run) {
        const QVector<int> &members = run.value();
        int inColumn = 0;
        for (int k : members)
            inColumn += kept.contains(k);
        QVERIFY(inColumn <= 4);
        drawnPoints += inColumn;
        QVERIFY(kept.contains(members.first()));
        QVERIFY(kept.contains(members.last()));
        double lowest = points.at(members.first()).y(), highest = lowest;
        for (int k : members) {
            lowest = std::min(lowest, points.at(k).y());
            highest = std::max(highest, points.at(k).y());
        }
        bool lowKept = false, highKept = false;
        for (int k : members) {
            lowKept |= kept.contains(k) && points.at(k).y() == lowest;
            highKept |= kept.contains(k) && points.at(k).y() == highest;
        }
        QVERIFY2(lowKept && highKept,
            qPrintable(QStringLiteral("column %1 lost an extreme").arg(run.key().second)));
    }
    QVERIFY(drawnPoints <= 4 * columns);
}

QTEST_APPLESS_MAIN(TestPolylineThinning)
#include "tst_polylinethinning.moc"
