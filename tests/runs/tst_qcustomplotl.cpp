#include <QDir>
#include <QtTest>

#include <QRubberBand>
#include <QToolTip>

#include <cmath>
#include <limits>
#include <memory>

#include "QCustomPlotL.h"
#include "support/ChartLayout.h"

namespace {

const QDateTime Base = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));

// A chart at a fixed size, shown and laid out, so pixel and plot coordinates are settled.
std::unique_ptr<QCustomPlotL> shownChart(int curves, bool twoAxes = false)
{
    auto plot = std::make_unique<QCustomPlotL>();
    QStringList names;
    QList<bool> left;
    for (int i = 0; i < curves; ++i) {
        names << QStringLiteral("T%1").arg(i + 1);
        left << (!twoAxes || i % 2 == 0);
    }
    plot->SetGraph(names, twoAxes ? QStringList { "℃", "%RH" } : QStringList { "℃" },
        twoAxes ? left : QList<bool>(), false);
    plot->resize(800, 600);
    plot->show();
    if (!QTest::qWaitForWindowExposed(plot.get()))
        return nullptr;
    plot->replot();
    return plot;
}

// A report page's chart: title, curves named as channels on both value axes (every tenth on the
// right) or on one, an hour of points (time labels every few minutes, the last at the end) and a
// marker.
void fillReportChart(QCustomPlotL &plot, int curves, bool twoAxes = true)
{
    QStringList names;
    QList<bool> left;
    for (int i = 0; i < curves; ++i) {
        names << QStringLiteral("通道%1").arg(i + 1);
        left << (!twoAxes || i % 10 != 9);
    }
    plot.SetTitle(QStringLiteral("灭菌柜验证 2026-03-01"));
    plot.SetGraph(names, twoAxes ? QStringList { "℃", "%RH" } : QStringList { "℃" }, left, true);
    QList<QDateTime> times;
    for (int k = 0; k <= 24; ++k)
        times << Base.addSecs(150 * k);
    for (int i = 0; i < curves; ++i) {
        QList<double> values;
        for (int k = 0; k <= 24; ++k)
            values << (left.at(i) ? 20 + 100 * std::sin(k / 8.0) + i * 0.1 : 40 + k);
        plot.SetGraphData(i, times, values);
    }
    plot.AddMarker(Base.addSecs(900), QStringLiteral("升温"));
}

void send(
    QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

void wheel(QWidget *w, QPoint pos, int delta)
{
    QWheelEvent event(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &event);
}

// The title's font as the chart sets it.
QFontMetrics titleMetrics()
{
    return QFontMetrics(QFont(QStringLiteral("宋体"), 12, QFont::Bold));
}

int advance(const QString &text)
{
    return titleMetrics().horizontalAdvance(text);
}

// Ten points one minute apart rising from 10 to 19, as the report page loads a curve.
void loadCurve(QCustomPlotL &plot, int index, double offset = 0)
{
    QList<QDateTime> times;
    QList<double> values;
    for (int k = 0; k < 10; ++k) {
        times << Base.addSecs(60 * k);
        values << 10 + k + offset;
    }
    QVERIFY(plot.SetGraphData(index, times, values));
}

// Epoch seconds near 1.8e9 leave about 1e-7 s of resolution: compare spans within that.
bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-5;
}

} // namespace

class TestQCustomPlotL : public QObject
{
    Q_OBJECT

private slots:
    // Labels show whole seconds: a span of a few seconds gets one tick a second at most, never
    // the same label twice.
    void ticksOfAShortSpanAreWholeSeconds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::newRow("4 s") << 4;
        QTest::newRow("1 s") << 1;
        QTest::newRow("1 h") << 3600;
    }
    void ticksOfAShortSpanAreWholeSeconds()
    {
        QFETCH(int, seconds);
        auto plot = shownChart(1);
        QVERIFY(plot);
        const double start = double(Base.toSecsSinceEpoch());
        plot->xAxis->setRange(start, start + seconds);
        plot->replot();
        const QVector<QString> labels = plot->xAxis->tickVectorLabels();
        QVERIFY(labels.size() >= 2);
        for (int i = 1; i < labels.size(); ++i)
            QVERIFY2(labels.at(i) != labels.at(i - 1), qPrintable(labels.at(i)));
        for (double tick : plot->xAxis->tickVector())
            QCOMPARE(tick, std::floor(tick));
    }

    void addDataRefusesAnotherCount_data()
    {
        QTest::addColumn<int>("values");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("three for four") << 3 << false;
        QTest::newRow("five for four") << 5 << false;
        QTest::newRow("none for four") << 0 << false;
        QTest::newRow("four for four") << 4 << true;
    }
    void addDataRefusesAnotherCount()
    {
        QFETCH(int, values);
        QFETCH(bool, accepted);
        QCustomPlotL plot;
        QVERIFY(plot.SetGraph({ "a", "b", "c", "d" }, { "℃" }, {}, false));
        QCOMPARE(
            plot.AddData(Base, QList<double>(QVector<double>(values, 1.0).toList())), accepted);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(plot.graph(i)->data()->size(), accepted ? 1 : 0);
    }

    void liveWindowKeeps1201Points_data()
    {
        QTest::addColumn<int>("scans");
        QTest::addColumn<int>("stepSeconds");
        QTest::addColumn<int>("expected");
        QTest::addColumn<double>("firstKeyOffset");
        QTest::newRow("1200 scans") << 1200 << 1 << 1200 << 0.0;
        QTest::newRow("1201 scans") << 1201 << 1 << 1201 << 0.0;
        QTest::newRow("1202 scans drop the oldest") << 1202 << 1 << 1201 << 1.0;
        QTest::newRow("1500 scans") << 1500 << 10 << 1201 << 2990.0;
        // Scans in the same second are only dropped together once a later second is second-oldest.
        QTest::newRow("same second, nothing earlier than the second-oldest")
            << 1300 << 0 << 1300 << 0.0;
    }
    void liveWindowKeeps1201Points()
    {
        QFETCH(int, scans);
        QFETCH(int, stepSeconds);
        QFETCH(int, expected);
        QFETCH(double, firstKeyOffset);
        QCustomPlotL plot;
        QVERIFY(plot.SetGraph({ "a", "b" }, { "℃" }, {}, false));
        for (int k = 0; k < scans; ++k)
            QVERIFY(plot.AddData(Base.addSecs(qint64(k) * stepSeconds), { double(k), -double(k) }));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(plot.graph(i)->data()->size(), expected);
            QCOMPARE(plot.graph(i)->data()->constBegin()->key,
                double(Base.toSecsSinceEpoch()) + firstKeyOffset);
        }
        // The axes follow the data, hidden curves included, with the margin that keeps the
        // highest curve off the frame.
        QCOMPARE(plot.yAxis->range().upper,
            QCustomPlotL::withMargin(QCPRange(-(scans - 1.0), scans - 1.0)).upper);
        QVERIFY(plot.yAxis->range().upper > scans - 1);
    }

    // The live chart keeps its curves' ranges scan by scan; the axes must still be what a full
    // rescale over every point gives: extremes leaving the window, gaps at either end of a curve,
    // constant data (the span is kept and centred), a curve with no value at all.
    void liveAxesMatchAFullRescale()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QCustomPlotL plot;
        QVERIFY(plot.SetGraph({ "sine", "falling", "gaps", "constant", "empty" }, { "℃", "%RH" },
            { true, true, true, false, false }, false));
        for (int k = 0; k < 1700; ++k) {
            const double gaps = (k < 50 || k % 7 == 0 || (k / 100) % 5 == 4) ? nan : 30 + k % 13;
            QVERIFY(plot.AddData(
                Base.addSecs(k), { 100 + 20 * std::sin(k * 0.01), -0.5 * k, gaps, 5.0, nan }));
            const QCPRange x = plot.xAxis->range();
            const QCPRange y = plot.yAxis->range();
            const QCPRange y2 = plot.yAxis2->range();
            plot.rescaleAxes(false);
            QCOMPARE(x, plot.xAxis->range());
            // The value axis with its margin; the constant curve's axis keeps its span.
            QCOMPARE(y, QCustomPlotL::withMargin(plot.yAxis->range()));
            QCOMPARE(y2, plot.yAxis2->range());
        }
    }

    void setGraphRefusals_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<bool>>("left");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("rightAxis");
        QTest::newRow("no names") << QStringList() << QStringList { "℃" } << QList<bool>() << false
                                  << false;
        QTest::newRow("no label") << QStringList { "a" } << QStringList() << QList<bool>() << false
                                  << false;
        QTest::newRow("three labels") << QStringList { "a" } << QStringList { "℃", "%RH", "V" }
                                      << QList<bool>() << false << false;
        QTest::newRow("flags too short") << QStringList { "a", "b" } << QStringList { "℃", "%RH" }
                                         << QList<bool> { true } << false << false;
        QTest::newRow("one axis") << QStringList { "a", "b" } << QStringList { "℃" }
                                  << QList<bool>() << true << false;
        QTest::newRow("two axes") << QStringList { "a", "b" } << QStringList { "℃", "%RH" }
                                  << QList<bool> { true, false } << true << true;
    }
    void setGraphRefusals()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, labels);
        QFETCH(QList<bool>, left);
        QFETCH(bool, accepted);
        QFETCH(bool, rightAxis);
        QCustomPlotL plot;
        QVERIFY(plot.SetGraph({ "old1", "old2", "old3" }, { "Pa" }, {}, false));
        QCOMPARE(plot.SetGraph(names, labels, left, false), accepted);
        if (!accepted) {
            QCOMPARE(plot.graphCount(), 3);
            QCOMPARE(plot.graph(0)->name(), QStringLiteral("old1"));
            QCOMPARE(plot.yAxis->label(), QStringLiteral("Pa"));
            return;
        }
        QCOMPARE(plot.graphCount(), names.size());
        QCOMPARE(plot.yAxis->label(), labels.at(0));
        QCOMPARE(plot.yAxis2->visible(), rightAxis);
        if (rightAxis) {
            QCOMPARE(plot.yAxis2->label(), labels.at(1));
            QCOMPARE(plot.graph(1)->valueAxis(), plot.yAxis2);
        }
        QCOMPARE(plot.graph(0)->valueAxis(), plot.yAxis);
        QCOMPARE(plot.graph(0)->lineStyle(), QCPGraph::lsLine);
    }

    void markers()
    {
        QCustomPlotL plot;
        QVERIFY(plot.SetGraph({ "a" }, { "℃" }, {}, false));
        plot.SetYRange(0, 100, 0, 1);
        for (int i = 0; i < QCustomPlotL::MaxMarkers; ++i)
            QVERIFY(plot.AddMarker(Base.addSecs(i), QStringLiteral("AB")));
        QVERIFY(!plot.AddMarker(Base, QStringLiteral("x")));
        QCOMPARE(plot.markerCount(), 6);
        QCOMPARE(plot.markerLabel(0), QStringLiteral("\n A\n B"));
        QCOMPARE(plot.markerLabel(0).size(), 6);
        QCOMPARE(plot.markerLine(0)->pen().color(), QColor(Qt::red));
        QCOMPARE(plot.markerLine(0)->pen().width(), 2);

        // Every change of the left range stretches each marker over it.
        plot.SetYRange(-20, 250, 0, 1);
        for (int i = 0; i < 6; ++i) {
            const QCPItemLine *line = plot.markerLine(i);
            QCOMPARE(std::min(line->start->coords().y(), line->end->coords().y()), -20.0);
            QCOMPARE(std::max(line->start->coords().y(), line->end->coords().y()), 250.0);
            QCOMPARE(line->start->coords().x(), double(Base.addSecs(i).toSecsSinceEpoch()));
        }
        plot.AddData(Base, { 1000 });
        QCOMPARE(std::max(plot.markerLine(0)->start->coords().y(),
                     plot.markerLine(0)->end->coords().y()),
            plot.yAxis->range().upper);

        const int items = plot.itemCount();
        plot.ClearMarkers();
        QCOMPARE(plot.markerCount(), 0);
        QCOMPARE(plot.itemCount(), items - 12);
        for (int i = 0; i < 6; ++i)
            QVERIFY(plot.AddMarker(Base, QString()));
        QCOMPARE(plot.markerLabel(5), QString());
    }

    void markerTextOneCharacterALine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("two letters") << "AB"
                                     << "\n A\n B";
        QTest::newRow("chinese") << "灭菌"
                                 << "\n 灭\n 菌";
    }
    void markerTextOneCharacterALine()
    {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QCOMPARE(QCustomPlotL::markerText(text), label);
    }

    void rubberBandZoomsFromSixPixels_data()
    {
        QTest::addColumn<QSize>("band");
        QTest::addColumn<bool>("zooms");
        QTest::newRow("5 x 5") << QSize(5, 5) << false;
        QTest::newRow("5 wide") << QSize(5, 80) << false;
        QTest::newRow("5 high") << QSize(80, 5) << false;
        QTest::newRow("6 x 6") << QSize(6, 6) << true;
        QTest::newRow("100 x 80") << QSize(100, 80) << true;
    }
    void rubberBandZoomsFromSixPixels()
    {
        QFETCH(QSize, band);
        QFETCH(bool, zooms);
        auto plot = shownChart(2, true);
        QVERIFY(plot);
        loadCurve(*plot, 0);
        loadCurve(*plot, 1, 50);
        plot->replot();
        const QCPRange x = plot->xAxis->range();
        const QCPRange y = plot->yAxis->range();
        const QCPRange y2 = plot->yAxis2->range();
        const QPoint origin(300, 200);
        // QRect's right edge is one less than left + width: press and release span band pixels.
        const QPoint end = origin + QPoint(band.width() - 1, band.height() - 1);
        const double left = plot->xAxis->pixelToCoord(origin.x());
        const double right = plot->xAxis->pixelToCoord(end.x());
        const double top = plot->yAxis->pixelToCoord(origin.y());
        const double bottom = plot->yAxis->pixelToCoord(end.y());
        const double top2 = plot->yAxis2->pixelToCoord(origin.y());
        send(plot.get(), QEvent::MouseButtonPress, origin, Qt::RightButton, Qt::RightButton);
        QRubberBand *rubber = plot->findChild<QRubberBand *>();
        QVERIFY(rubber && rubber->isVisible());
        send(plot.get(), QEvent::MouseMove, end, Qt::NoButton, Qt::RightButton);
        QCOMPARE(rubber->geometry().size(), band);
        send(plot.get(), QEvent::MouseButtonRelease, end, Qt::RightButton, Qt::NoButton);
        QVERIFY(!rubber->isVisible());
        if (!zooms) {
            QCOMPARE(plot->xAxis->range(), x);
            QCOMPARE(plot->yAxis->range(), y);
            QCOMPARE(plot->yAxis2->range(), y2);
            return;
        }
        QCOMPARE(plot->xAxis->range().lower, left);
        QCOMPARE(plot->xAxis->range().upper, right);
        QCOMPARE(plot->yAxis->range().lower, bottom);
        QCOMPARE(plot->yAxis->range().upper, top);
        QCOMPARE(plot->yAxis2->range().upper, top2);
    }

    void wheelZoomsAboutTheCursor_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("factor");
        QTest::newRow("in") << 120 << 1.0 / 1.1;
        QTest::newRow("out") << -120 << 1.1;
        QTest::newRow("none") << 0 << 1.0;
    }
    void wheelZoomsAboutTheCursor()
    {
        QFETCH(int, delta);
        QFETCH(double, factor);
        auto plot = shownChart(1);
        QVERIFY(plot);
        loadCurve(*plot, 0);
        plot->replot();
        const QPoint at(250, 300);
        const QCPRange x = plot->xAxis->range();
        const QCPRange y = plot->yAxis->range();
        const double cx = plot->xAxis->pixelToCoord(at.x());
        const double cy = plot->yAxis->pixelToCoord(at.y());
        wheel(plot.get(), at, delta);
        QVERIFY(near(plot->xAxis->range().size(), x.size() * factor));
        QVERIFY(near(plot->yAxis->range().size(), y.size() * factor));
        // The coordinate under the cursor stays where it was.
        QVERIFY(near(plot->xAxis->range().lower - cx, (x.lower - cx) * factor));
        QVERIFY(near(plot->yAxis->range().upper - cy, (y.upper - cy) * factor));
    }

    void panMovesByTheWidgetsSize()
    {
        auto plot = shownChart(1);
        QVERIFY(plot);
        loadCurve(*plot, 0);
        plot->replot();
        const QCPRange x = plot->xAxis->range();
        const QCPRange y = plot->yAxis->range();
        send(
            plot.get(), QEvent::MouseButtonPress, QPoint(400, 300), Qt::LeftButton, Qt::LeftButton);
        send(plot.get(), QEvent::MouseMove, QPoint(480, 360), Qt::NoButton, Qt::LeftButton);
        send(
            plot.get(), QEvent::MouseButtonRelease, QPoint(480, 360), Qt::LeftButton, Qt::NoButton);
        QVERIFY(near(plot->xAxis->range().lower, x.lower - 80 * x.size() / 800));
        QVERIFY(near(plot->yAxis->range().lower, y.lower + 60 * y.size() / 600));
        // Released: further moves do not pan.
        const QCPRange after = plot->xAxis->range();
        send(plot.get(), QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
        QCOMPARE(plot->xAxis->range(), after);
    }

    void liveChartIgnoresTheMouse()
    {
        QToolTip::hideText();
        QTRY_VERIFY(QToolTip::text().isEmpty());
        auto plot = shownChart(1);
        QVERIFY(plot);
        for (int k = 0; k < 10; ++k)
            plot->AddData(Base.addSecs(60 * k), { 10.0 + k });
        plot->replot();
        QVERIFY(!plot->isInteractive());
        const QCPRange x = plot->xAxis->range();
        const QCPRange y = plot->yAxis->range();
        send(
            plot.get(), QEvent::MouseButtonPress, QPoint(400, 300), Qt::LeftButton, Qt::LeftButton);
        send(plot.get(), QEvent::MouseMove, QPoint(480, 360), Qt::NoButton, Qt::LeftButton);
        send(
            plot.get(), QEvent::MouseButtonRelease, QPoint(480, 360), Qt::LeftButton, Qt::NoButton);
        send(plot.get(), QEvent::MouseButtonPress, QPoint(100, 100), Qt::RightButton,
            Qt::RightButton);
        QVERIFY(!plot->findChild<QRubberBand *>()->isVisible());
        send(plot.get(), QEvent::MouseButtonRelease, QPoint(300, 300), Qt::RightButton,
            Qt::NoButton);
        wheel(plot.get(), QPoint(300, 300), 120);
        QCOMPARE(plot->xAxis->range(), x);
        QCOMPARE(plot->yAxis->range(), y);
        // Hovering right on a point shows nothing either.
        const QPoint onPoint(
            int(plot->xAxis->coordToPixel(Base.addSecs(60 * 3).toSecsSinceEpoch())) + 2,
            int(plot->yAxis->coordToPixel(13)));
        send(plot.get(), QEvent::MouseMove, onPoint, Qt::NoButton, Qt::NoButton);
        QVERIFY(QToolTip::text().isEmpty());

        // A double-click rescales in every mode.
        plot->xAxis->setRange(0, 1);
        send(plot.get(), QEvent::MouseButtonDblClick, QPoint(300, 300), Qt::LeftButton,
            Qt::LeftButton);
        QCOMPARE(plot->xAxis->range().lower, double(Base.toSecsSinceEpoch()));
        QCOMPARE(plot->xAxis->range().upper, double(Base.addSecs(540).toSecsSinceEpoch()));
    }

    void tooltip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("pixelsOff");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("text");
        const QString time = Base.addSecs(180).toString("yyyy-MM-dd HH:mm:ss");
        QTest::newRow("named") << "T1" << 0.0 << 10 << "T1\nTime:" + time + "\nData:13.000";
        QTest::newRow("nameless") << "" << 2.0 << 10 << "CH 1\nTime:" + time + "\nData:13.000";
        QTest::newRow("3 px away") << "T1" << 3.0 << 10 << QString();
        QTest::newRow("10000 points")
            << "T1" << 0.0 << 10000 << "T1\nTime:" + time + "\nData:13.000";
        QTest::newRow("10001 points") << "T1" << 0.0 << 10001 << QString();
    }
    void tooltip()
    {
        QFETCH(QString, name);
        QFETCH(double, pixelsOff);
        QFETCH(int, points);
        QFETCH(QString, text);
        QCustomPlotL plot;
        QVERIFY(plot.SetGraph({ name }, { "℃" }, {}, false));
        plot.SetPrecision(3);
        QList<QDateTime> times;
        QList<double> values;
        for (int k = 0; k < points; ++k) {
            times << Base.addSecs(60 * k);
            values << 10 + k;
        }
        QVERIFY(plot.SetGraphData(0, times, values));
        plot.resize(800, 600);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        plot.xAxis->setRange(Base.toSecsSinceEpoch(), Base.addSecs(600).toSecsSinceEpoch());
        plot.yAxis->setRange(0, 30);
        plot.replot();
        QToolTip::hideText();
        QTRY_VERIFY(QToolTip::text().isEmpty());
        // Half a minute after the point at 180 s: the point before the cursor's time is chosen.
        // Whole pixels on the far side, so "3 px away" is never less than 3.
        const double y = plot.yAxis->coordToPixel(13) + pixelsOff;
        const QPoint at(int(plot.xAxis->coordToPixel(Base.addSecs(210).toSecsSinceEpoch())),
            int(pixelsOff >= 3 ? std::ceil(y) : std::floor(y)));
        send(&plot, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        if (text.isEmpty())
            QVERIFY(QToolTip::text().isEmpty());
        else
            QTRY_COMPARE(QToolTip::text(), text);
        QToolTip::hideText();
    }

    void tooltipBeforeTheFirstPointUsesIt()
    {
        QCustomPlotL plot;
        QVERIFY(plot.SetGraph({ "", "T2" }, { "℃" }, {}, false));
        QVERIFY(plot.SetGraphData(0, {}, {}));
        loadCurve(plot, 1);
        plot.resize(800, 600);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        plot.xAxis->setRange(
            Base.addSecs(-600).toSecsSinceEpoch(), Base.addSecs(600).toSecsSinceEpoch());
        plot.replot();
        const QPoint at(int(plot.xAxis->coordToPixel(Base.addSecs(-300).toSecsSinceEpoch())),
            int(plot.yAxis->coordToPixel(10)));
        send(&plot, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        QTRY_VERIFY(QToolTip::text().startsWith(QStringLiteral("T2\nTime:")));
        QToolTip::hideText();
    }

    void titleAndLegendRows_data()
    {
        QTest::addColumn<bool>("titleFirst");
        QTest::newRow("title then legend") << true;
        QTest::newRow("legend then title") << false;
    }
    void titleAndLegendRows()
    {
        QFETCH(bool, titleFirst);
        QCustomPlotL plot;
        if (titleFirst)
            plot.SetTitle(QStringLiteral("项目一"));
        QVERIFY(plot.SetGraph({ "a", "b" }, { "℃" }, {}, true));
        if (!titleFirst)
            plot.SetTitle(QStringLiteral("项目一"));
        QCPLayoutGrid *grid = plot.plotLayout();
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->element(0, 0), plot.titleElement());
        // The plot in the row between them.
        auto *body = qobject_cast<QCPLayoutGrid *>(grid->element(1, 0));
        QVERIFY(body);
        QCOMPARE(body->element(0, 0), plot.axisRect());
        QCOMPARE(grid->element(2, 0), plot.legend);
        QCOMPARE(grid->rowStretchFactors().at(2), 0.1);
        QCOMPARE(grid->rowStretchFactors().at(1), 1.0);
        QVERIFY(plot.legend->visible());
        QCOMPARE(plot.titleElement()->font().pointSize(), 12);
        QVERIFY(plot.titleElement()->font().bold());

        // A second title and a second legend change nothing in the layout.
        plot.SetTitle(QStringLiteral("项目二"));
        QVERIFY(plot.SetGraph({ "c" }, { "℃" }, {}, true));
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(plot.titleElement()->text(), QStringLiteral("项目二"));
        QCOMPARE(grid->element(2, 0), plot.legend);
    }

    void legendWithoutTitleInRowOne()
    {
        QCustomPlotL plot;
        QVERIFY(plot.SetGraph({ "a" }, { "℃" }, {}, false));
        QVERIFY(!plot.legend->visible());
        QCOMPARE(plot.legend->itemCount(), 0);
        QCOMPARE(plot.plotLayout()->rowCount(), 1);
        QVERIFY(plot.SetGraph({ "a", "b" }, { "℃" }, {}, true));
        QCOMPARE(plot.plotLayout()->rowCount(), 2);
        QCOMPARE(plot.plotLayout()->element(1, 0), plot.legend);
        // The shown legend has a row per curve.
        QCOMPARE(plot.legend->itemCount(), 2);
    }

    void legendLeavesThePlotItsShare_data()
    {
        QTest::addColumn<int>("curves");
        QTest::addColumn<QSize>("size");
        for (int curves : { 40, 160, 300 }) {
            // The page's chart on a small and on a large screen.
            QTest::addRow("%d curves, 900 x 420", curves) << curves << QSize(900, 420);
            QTest::addRow("%d curves, 1500 x 700", curves) << curves << QSize(1500, 700);
        }
        // The page's chart on laptops' screens (1366 x 768 with a panel, 1280 x 720).
        for (int curves : { 8, 40, 300 }) {
            QTest::addRow("%d curves, 646 x 346", curves) << curves << QSize(646, 346);
            QTest::addRow("%d curves, 645 x 334", curves) << curves << QSize(645, 334);
        }
    }
    // Whatever the number of curves, the plot keeps its share of the chart's height and nothing
    // is drawn over anything else; the legend lists what it has room for and counts the rest.
    void legendLeavesThePlotItsShare()
    {
        QFETCH(int, curves);
        QFETCH(QSize, size);
        QCustomPlotL plot;
        fillReportChart(plot, curves);
        plot.resize(size);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        plot.replot();
        const ChartLayout layout = chartLayout(plot);
        QVERIFY2(layout.plotShare >= QCustomPlotL::MinimumPlotShare,
            qPrintable(QString::number(layout.plotShare)));
        QVERIFY2(layout.plotWidthShare >= QCustomPlotL::MinimumPlotShare,
            qPrintable(QString::number(layout.plotWidthShare)));
        QVERIFY2(layout.overlaps.isEmpty(), qPrintable(layout.overlaps.join("; ")));
        const int capacity = plot.legendCapacity(size);
        QVERIFY(capacity > 0);
        if (curves <= capacity) {
            QCOMPARE(layout.entries, curves);
            QCOMPARE(layout.others, 0);
        } else {
            // The first curves, and one entry that counts the others.
            QVERIFY(layout.entries > 0 && layout.entries < capacity);
            QCOMPARE(layout.others, 1);
        }
    }

    // Resized through every height a window gives it, the chart always lists curves in a legend
    // below or beside a plot that keeps its share of the width, and of the height wherever the
    // same chart without a legend has it.
    void legendKeepsItsPlaceAtEveryHeight()
    {
        QCustomPlotL plot;
        fillReportChart(plot, 40);
        QCustomPlotL bare;
        fillReportChart(bare, 40);
        bare.legend->setVisible(false);
        bare.clearGraphs();
        for (QCustomPlotL *chart : { &plot, &bare }) {
            chart->resize(646, 800);
            chart->show();
            QVERIFY(QTest::qWaitForWindowExposed(chart));
        }
        bool beside = false;
        bool below = false;
        // (Down to below what the page's chart has on a 1280 x 720 screen.)
        for (int height = 800; height >= 280; height -= 7) {
            plot.resize(646, height);
            plot.replot();
            bare.resize(646, height);
            bare.replot();
            const ChartLayout layout = chartLayout(plot);
            const double bareShare = chartLayout(bare).plotShare;
            const QString at = QStringLiteral("at %1 px: ").arg(height);
            QVERIFY2(layout.overlaps.isEmpty(), qPrintable(at + layout.overlaps.join("; ")));
            QVERIFY2(layout.plotWidthShare >= QCustomPlotL::MinimumPlotShare,
                qPrintable(at + QString::number(layout.plotWidthShare)));
            QVERIFY2(layout.others == 0 ? layout.entries == 40
                                        : layout.entries > 0 && layout.others == 1,
                qPrintable(at));
            QVERIFY2(layout.plotShare >= qMin(QCustomPlotL::MinimumPlotShare, bareShare),
                qPrintable(at + QString::number(layout.plotShare)));
            if (plot.legend->outerRect().left() > plot.axisRect()->rect().right())
                beside = true;
            else
                below = true;
        }
        QVERIFY(beside && below);
    }

    void legendFitsTheLoadedCurves_data()
    {
        QTest::addColumn<bool>("twoAxes");
        QTest::newRow("one value axis") << false;
        QTest::newRow("two value axes") << true;
    }
    // The report page's chart is on the screen at its size before a run's curves are loaded into
    // it. At the heights a laptop leaves it, its legend beside the plot is fitted to the value
    // labels of the loaded curves, not to those of the empty chart: the plot keeps its share of
    // the width, and the last time label, at the plot's right edge, stands whole beside it.
    void legendFitsTheLoadedCurves()
    {
        QFETCH(bool, twoAxes);
        for (int height = 325; height <= 333; ++height) {
            const QString at = QStringLiteral("at %1 px: ").arg(height);
            QCustomPlotL plot;
            plot.resize(646, height);
            plot.show();
            QVERIFY(QTest::qWaitForWindowExposed(&plot));
            plot.replot();
            fillReportChart(plot, 40, twoAxes);
            plot.replot();
            const ChartLayout layout = chartLayout(plot);
            QVERIFY2(plot.legend->outerRect().left() > plot.axisRect()->rect().right(),
                qPrintable(at + QStringLiteral("legend not beside the plot")));
            QVERIFY2(layout.plotWidthShare >= QCustomPlotL::MinimumPlotShare,
                qPrintable(at + QString::number(layout.plotWidthShare)));
            QVERIFY2(layout.overlaps.isEmpty(), qPrintable(at + layout.overlaps.join("; ")));
            QVERIFY2(layout.entries > 0 && layout.others == 1, qPrintable(at));
            // The curves end on a tick: the last label stands at the plot's right edge.
            QCOMPARE(plot.xAxis->tickVector().last(), plot.xAxis->range().upper);
            // With MERVO_SHOTS naming a folder, the chart is saved there as it is.
            const QString folder = qEnvironmentVariable("MERVO_SHOTS");
            if (!folder.isEmpty() && height == 329) {
                QDir().mkpath(folder);
                plot.toPixmap().save(QDir(folder).filePath(
                    QStringLiteral("chart_legend_beside_%1.png").arg(twoAxes ? 2 : 1)));
            }
        }
    }

    // A legend with nothing to list leaves the layout: the plot takes the chart's width; it is
    // back with the next curves.
    void emptyLegendLeavesTheLayout()
    {
        QCustomPlotL plot;
        fillReportChart(plot, 8);
        plot.resize(646, 346);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        plot.replot();
        QCOMPARE(chartLayout(plot).entries, 8);
        // The report page clears the chart before a run with three units, which gets none.
        plot.clearGraphs();
        plot.replot();
        ChartLayout layout = chartLayout(plot);
        QVERIFY2(layout.overlaps.isEmpty(), qPrintable(layout.overlaps.join("; ")));
        QVERIFY(!plot.legend->visible());
        QVERIFY(!plot.legend->layout());
        // Title and plot only, the plot as wide as its axes leave it.
        QCOMPARE(plot.plotLayout()->rowCount(), 2);
        QCOMPARE(plot.axisRect()->outerRect().width(), 646);
        QVERIFY(plot.SetGraph({ "T1", "T2" }, { "℃" }, {}, true));
        plot.replot();
        layout = chartLayout(plot);
        QVERIFY2(layout.overlaps.isEmpty(), qPrintable(layout.overlaps.join("; ")));
        QCOMPARE(layout.entries, 2);
        QVERIFY(plot.legend->visible());
        QVERIFY(plot.legend->layout());
    }

    void titleLines_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("names");
        const QString group = QStringLiteral("（第7组，共7组：T253至T300）");
        const QString name = QStringLiteral("灭菌柜验证 2026-03-01");
        QTest::newRow("fits") << name << 1000 << QStringList { name } << QStringList();
        // A group's part of the title keeps to a line of its own.
        QTest::newRow("group on its own line") << name + group << advance(name + group) - 10
                                               << QStringList { name, group } << QStringList();
        // A name and a number are not cut; Chinese text ends a line anywhere.
        QTest::newRow("inside a group's part")
            << group << advance(QStringLiteral("（第7组，共7组：T253至T30"))
            << QStringList { QStringLiteral("（第7组，共7组："), QStringLiteral("T253至T300）") }
            << QStringList();
        QTest::newRow("Chinese text")
            << QStringLiteral("灭菌柜验证灭菌柜验证") << advance(QStringLiteral("灭菌柜验证灭")) + 1
            << QStringList { QStringLiteral("灭菌柜验证灭"), QStringLiteral("菌柜验证") }
            << QStringList();
        // With no space, comma or bracket near, a line still ends before a name, not in it.
        QTest::newRow("name after Chinese text")
            << QStringLiteral("灭菌柜验证T300") << advance(QStringLiteral("灭菌柜验证T30"))
            << QStringList { QStringLiteral("灭菌柜验证"), QStringLiteral("T300") }
            << QStringList();
        QTest::newRow("between two names")
            << QStringLiteral("T253至T300") << advance(QStringLiteral("T253至T30"))
            << QStringList { QStringLiteral("T253至"), QStringLiteral("T300") } << QStringList();
        QTest::newRow("name before Chinese text")
            << QStringLiteral("灭菌T300柜") << advance(QStringLiteral("灭菌T30"))
            << QStringList { QStringLiteral("灭菌"), QStringLiteral("T300柜") } << QStringList();
        // A group's names are kept whole even where they hold marks or Chinese text: an
        // imported run's channels are named "1-T300".
        QTest::newRow("named curves with a mark")
            << QStringLiteral("验证1-T151至1-T300") << advance(QStringLiteral("验证1-T151至1-"))
            << QStringList { QStringLiteral("验证1-T151至"), QStringLiteral("1-T300") }
            << QStringList { QStringLiteral("1-T151"), QStringLiteral("1-T300") };
        QTest::newRow("named curves in Chinese")
            << QStringLiteral("验证上层前左至下层后右")
            << advance(QStringLiteral("验证上层前左至下层后"))
            << QStringList { QStringLiteral("验证上层前左至"), QStringLiteral("下层后右") }
            << QStringList { QStringLiteral("上层前左"), QStringLiteral("下层后右") };
        // A word wider than the line is cut where it must be.
        QTest::newRow("one long word") << QStringLiteral("ABCDEFGH") << advance("ABCDE") + 1
                                       << QStringList { "ABCDE", "FGH" } << QStringList();
    }
    void titleLines()
    {
        QFETCH(QString, title);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, names);
        const QStringList wrapped = QCustomPlotL::wrapTitle(title, titleMetrics(), width, names);
        QCOMPARE(wrapped, lines);
        QCOMPARE(wrapped.join(QString()), title);
        for (const QString &line : wrapped)
            QVERIFY(titleMetrics().horizontalAdvance(line) <= width);
    }

    void printedChartSplitsIntoGroups_data()
    {
        QTest::addColumn<int>("curves");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("title");
        // A landscape page's chart and a narrower upright one (in the pixels its fonts keep
        // their point sizes in).
        const QString title = QStringLiteral("灭菌柜验证 2026-03-01");
        for (int curves : { 40, 160, 300 }) {
            QTest::addRow("%d curves on a landscape page", curves)
                << curves << QSize(1050, 630) << title;
            QTest::addRow("%d curves upright", curves) << curves << QSize(620, 420) << title;
        }
        // A run's name as long as it may be, on a workbook's chart.
        const QString longest
            = QStringLiteral("湿热灭菌柜年度再验证满载热分布与热穿透试验第三次重复");
        QTest::addRow("300 curves, the longest name, 557 x 634")
            << 300 << QSize(557, 634) << longest + QStringLiteral("2026");
    }
    // A chart whose legend cannot list every curve prints as groups of neighbouring curves, each
    // drawn alone with its whole legend, the plot at its share and nothing over anything else;
    // the chart on screen is as it was after.
    void printedChartSplitsIntoGroups()
    {
        QFETCH(int, curves);
        QFETCH(QSize, size);
        QFETCH(QString, title);
        QCustomPlotL plot;
        fillReportChart(plot, curves);
        plot.SetTitle(title);
        plot.resize(900, 420);
        plot.replot();
        const int capacity = plot.legendCapacity(size);
        // A landscape page's legend lists forty curves.
        QVERIFY(capacity >= (size.width() > 1000 ? 40 : 10));
        // A group's longer title may take a line from the legend: a group more then.
        const int fewest = (curves + capacity - 1) / capacity;
        const QCPRange shown = plot.xAxis->range();
        QList<ChartLayout> drawn;
        QList<QStringList> listed;
        QStringList titles;
        connect(&plot, &QCustomPlot::afterLayout, [&]() {
            drawn << chartLayout(plot);
            QStringList names;
            for (int k = 0; k < plot.legend->itemCount(); ++k) {
                if (auto *item = qobject_cast<QCPPlottableLegendItem *>(plot.legend->item(k)))
                    names << item->plottable()->name();
            }
            listed << names;
            titles << plot.titleElement()->text().remove(QLatin1Char('\n'));
        });
        const QList<QImage> images = plot.printPictures(size, 2);
        QObject::disconnect(&plot, &QCustomPlot::afterLayout, nullptr, nullptr);
        const int pictures = images.size();
        QVERIFY(pictures == fewest || (pictures > fewest && title.size() > 20));
        // (The chart on screen is laid out again after the last picture.)
        QVERIFY(drawn.size() >= pictures);
        QStringList all;
        for (int k = 0; k < pictures; ++k) {
            QCOMPARE(images.at(k).size(), size * 2);
            QVERIFY2(drawn.at(k).plotShare >= QCustomPlotL::MinimumPlotShare,
                qPrintable(QString::number(drawn.at(k).plotShare)));
            QVERIFY2(drawn.at(k).overlaps.isEmpty(), qPrintable(drawn.at(k).overlaps.join("; ")));
            QCOMPARE(drawn.at(k).others, 0);
            // Groups differ by one curve at most.
            QVERIFY(qAbs(listed.at(k).size() - curves / pictures) <= 1);
            all += listed.at(k);
            if (pictures > 1)
                QVERIFY2(titles.at(k).contains(QStringLiteral("第%1组，共%2组：%3至%4")
                                                   .arg(k + 1)
                                                   .arg(pictures)
                                                   .arg(listed.at(k).first(), listed.at(k).last())),
                    qPrintable(titles.at(k)));
        }
        // Every curve once, in order.
        QStringList names;
        for (int i = 0; i < curves; ++i)
            names << QStringLiteral("通道%1").arg(i + 1);
        QCOMPARE(all, names);
        // Only its group's curves are drawn on a group's picture: the others' colour is absent.
        if (pictures > 1) {
            QColor last;
            QVERIFY(plot.GetGraphColor(curves - 1, last));
            bool found = false;
            for (int y = 0; y < images.first().height() && !found; ++y) {
                for (int x = 0; x < images.first().width() && !found; ++x)
                    found = images.first().pixelColor(x, y) == last;
            }
            QVERIFY(!found);
        }
        // The chart as it was: every curve shown, its title and ranges.
        for (int i = 0; i < curves; ++i)
            QVERIFY(plot.graph(i)->visible());
        QCOMPARE(plot.titleElement()->text(), title);
        QCOMPARE(plot.xAxis->range(), shown);
    }

    void indexRefusals()
    {
        QCustomPlotL plot;
        QVERIFY(plot.SetGraph({ "a", "b" }, { "℃" }, {}, false));
        QVERIFY(!plot.SetGraphData(2, { Base }, { 1 }));
        QVERIFY(!plot.SetGraphData(-1, { Base }, { 1 }));
        QVERIFY(!plot.isInteractive());
        QVERIFY(!plot.SetGraphVisible(2, false));
        QVERIFY(plot.SetGraphVisible(1, false));
        QVERIFY(!plot.graph(1)->visible());
        // Loaded points are sorted by time.
        QVERIFY(plot.SetGraphData(0, { Base.addSecs(60), Base }, { 2, 1 }));
        QVERIFY(plot.isInteractive());
        QCOMPARE(plot.graph(0)->data()->constBegin()->value, 1.0);
    }

    void axesAndRanges()
    {
        QCustomPlotL plot;
        // Axis titles in the program's language; no title on a chart without curves.
        QCOMPARE(plot.xAxis->label(), QStringLiteral("时间"));
        QCOMPARE(plot.yAxis->label(), QString());
        auto ticker = plot.xAxis->ticker().dynamicCast<QCPAxisTickerDateTime>();
        QVERIFY(ticker);
        QCOMPARE(ticker->dateTimeFormat(), QStringLiteral("MM-dd\nHH:mm:ss"));
        QCOMPARE(ticker->tickCount(), 8);
        QCOMPARE(plot.xAxis->range().size(), 3600.0);
        plot.SetXRange(Base, Base.addSecs(90));
        QCOMPARE(plot.xAxis->range().lower, double(Base.toSecsSinceEpoch()));
        QCOMPARE(plot.xAxis->range().upper, double(Base.toSecsSinceEpoch() + 90));
        // The right range is set even while its axis is hidden.
        plot.SetYRange(1, 2, 3, 4);
        QCOMPARE(plot.yAxis->range(), QCPRange(1, 2));
        QCOMPARE(plot.yAxis2->range(), QCPRange(3, 4));
        QVERIFY(!plot.yAxis2->visible());
    }

    // Loaded curves lie inside the frame: the lowest and the highest stay off its edges, after a
    // refit by double-click too, and the first time label starts below the lowest value label.
    void loadedCurvesKeepOffTheFrame()
    {
        auto plot = shownChart(2, true);
        QVERIFY(plot);
        QList<QDateTime> times;
        QList<double> low;
        QList<double> high;
        for (int k = 0; k < 60; ++k) {
            times << Base.addSecs(k * 60);
            low << 20 + k * 0.5;
            high << 121.1;
        }
        high[30] = 121.3;
        QVERIFY(plot->SetGraphData(0, times, low));
        QVERIFY(plot->SetGraphData(1, times, high));
        for (int refit = 0; refit < 2; ++refit) {
            plot->replot();
            const QCPRange y = plot->yAxis->range();
            QVERIFY2(y.lower < 20 && y.upper > 49.5,
                qPrintable(QStringLiteral("%1..%2").arg(y.lower).arg(y.upper)));
            const QCPRange y2 = plot->yAxis2->range();
            QVERIFY2(y2.lower < 121.1 && y2.upper > 121.3,
                qPrintable(QStringLiteral("%1..%2").arg(y2.lower).arg(y2.upper)));
            // In pixels: a few away from the frame.
            QVERIFY(plot->yAxis->coordToPixel(20) < plot->axisRect()->bottom() - 3);
            QVERIFY(plot->yAxis->coordToPixel(49.5) > plot->axisRect()->top() + 3);
            plot->xAxis->setRange(0, 1);
            plot->yAxis->setRange(0, 1);
            send(plot.get(), QEvent::MouseButtonDblClick, QPoint(300, 300), Qt::LeftButton,
                Qt::LeftButton);
        }
        const int valueHalf = QFontMetrics(plot->yAxis->tickLabelFont()).height() / 2;
        QVERIFY(plot->xAxis->tickLabelPadding() > valueHalf);
        const QString shots = qEnvironmentVariable("MERVO_SHOT_DIR");
        if (!shots.isEmpty())
            plot->toPixmap().save(QDir(shots).filePath(QStringLiteral("chart_margins.png")));
    }

    // A live chart draws its curves itself, through a few points a pixel column: what it shows
    // must still be what every point gives, a one-scan spike reaching its value and no line
    // across missing scans, also when many scans share a column.
    void liveCurveShowsSpikesAndBreaksAtGaps()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        auto plot = shownChart(1);
        QVERIFY(plot);
        plot->resize(260, 200);
        QTRY_COMPARE(plot->size(), QSize(260, 200));
        plot->graph(0)->setPen(QPen(Qt::black));
        for (int k = 0; k < 1201; ++k) {
            const double value = k == 0 ? 0 : k == 300 ? 100 : k >= 700 && k < 800 ? nan : 50;
            QVERIFY(plot->AddData(Base.addSecs(k), { value }));
        }
        plot->replot();
        const QImage image = plot->toPixmap().toImage();
        const QRect inside = plot->axisRect()->rect().adjusted(2, 6, -2, -6);
        QVERIFY(inside.width() * 3 < 1201); // several scans a pixel column
        auto dark = [&](int x, int fromY, int toY) {
            for (int y = fromY; y <= toY; ++y) {
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
            return false;
        };
        auto column = [&](int k) {
            return int(std::floor(plot->xAxis->coordToPixel(Base.addSecs(k).toSecsSinceEpoch())));
        };
        const int top = int(plot->yAxis->coordToPixel(100));
        QVERIFY(dark(column(300), top, top + 2) || dark(column(300) + 1, top, top + 2));
        const int level = int(plot->yAxis->coordToPixel(50));
        QVERIFY(dark(column(500), level - 1, level + 1));
        for (int x = column(700) + 2; x < column(800) - 1; ++x)
            QVERIFY2(!dark(x, inside.top(), inside.bottom()), qPrintable(QString::number(x)));
    }

    void hiddenLiveChartReplotsOnceShown()
    {
        auto plot = shownChart(1);
        QVERIFY(plot);
        plot->hide();
        int replots = 0;
        connect(plot.get(), &QCustomPlot::afterReplot, this, [&] { ++replots; });
        for (int k = 0; k < 5; ++k)
            plot->AddData(Base.addSecs(k), { double(k) });
        QCoreApplication::processEvents();
        QCOMPARE(replots, 0);
        plot->show();
        QTRY_COMPARE(replots, 1);
        // Shown: the scans of one event-loop pass are drawn once.
        for (int k = 5; k < 10; ++k)
            plot->AddData(Base.addSecs(k), { double(k) });
        QTRY_COMPARE(replots, 2);
        QCoreApplication::processEvents();
        QCOMPARE(replots, 2);
    }
};

QTEST_MAIN(TestQCustomPlotL)
#include "tst_qcustomplotl.moc"
