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

QTEST_APPLESS_MAIN(TestPolylineThinning)
#include "tst_polylinethinning.moc"
