/*
 * Tests the ParametersChart view, which takes channel labels and units through SetData and one
 * scan at a time through AddData. Each scan becomes a table row and one point per curve. The table
 * is reached through the QTableView named tableWidget_Data and the legend through the QTableWidget
 * named tableWidget_Chart, so those object names are depended on. The cases cover red and green
 * marking of each unit group's extremes, cell texts and headers, the use of one or two value axes,
 * the 1200-row table cap, gaps for unreadable values and missing scans, the time axis before the
 * first scan, and the legend's show and hide toggle. The first argument of SetData matches the
 * decimals shown: 0 gives "1" and 1 gives "30.0".
 */
#include <QtTest>

#include <QLabel>
#include <QTableView>
#include <QTableWidget>

#include "ParametersChart.h"
#include "ParametersChartModel.h"
#include "QCustomPlotL.h"

namespace {

const QDateTime Base = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0));
// The expected foregrounds: red marks a group's maximum and green its minimum.
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);

// Reads the foreground as a brush; a cell with no foreground set gives an invalid variant, so
// coloured is used to check that none is set.
QColor foreground(const QAbstractItemModel *model, int row, int column)
{
    return model->data(model->index(row, column), Qt::ForegroundRole).value<QBrush>().color();
}

bool coloured(const QAbstractItemModel *model, int row, int column)
{
    return model->data(model->index(row, column), Qt::ForegroundRole).isValid();
}

} // namespace

class TestParametersChart : public QObject
{
    Q_OBJECT

private slots:
    // The expected red and green cells are listed as table columns; column 0 holds the time.
    void extremesColoured_data()
    {
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<int>>("red");
        QTest::addColumn<QList<int>>("green");
        // Channels are columns 1 onwards.
        QTest::newRow("ties: the first maximum and the first minimum")
            << QStringList { "℃", "℃", "℃", "℃" } << QList<double> { 5, 9, 9, 1 }
            << QList<int> { 2 } << QList<int> { 4 };
        // The lone %RH reading, 99, makes a group of one and is green, while the ℃ pair 50 and 10
        // puts red on column 2 and green on column 3.
        QTest::newRow("group's first channel holds the maximum")
            << QStringList { "%RH", "℃", "℃" } << QList<double> { 99, 50, 10 } << QList<int> { 2 }
            << QList<int> { 3, 1 };
        // The ℃ pair puts red on 121 (column 2) and green on 120 (column 1); the lone %RH channel
        // gets green, never red.
        QTest::newRow("one-channel group ends green")
            << QStringList { "℃", "℃", "%RH" } << QList<double> { 120, 121, 40 } << QList<int> { 2 }
            << QList<int> { 1, 3 };
        // Grouping goes by unit, not by position: ℃ takes columns 1 and 3 (red 3, green 1), and
        // %RH takes 2 and 4 (red 4, green 2).
        QTest::newRow("two groups")
            << QStringList { "℃", "%RH", "℃", "%RH" } << QList<double> { 1, 2, 3, 4 }
            << QList<int> { 3, 4 } << QList<int> { 1, 2 };
        // When every value is equal, only column 1 is marked green and nothing is red.
        QTest::newRow("all equal: one green cell")
            << QStringList { "℃", "℃" } << QList<double> { 7, 7 } << QList<int>()
            << QList<int> { 1 };
        // 9.9e37 counts as an overload: it is left out of the extremes, so 20 is red and 10 green,
        // while column 2 stays uncoloured and empty.
        QTest::newRow("overload neither red nor counted")
            << QStringList { "℃", "℃", "℃" } << QList<double> { 20, 9.9e37, 10 } << QList<int> { 1 }
            << QList<int> { 3 };
    }
    // Each channel cell must be red, green, or carry no foreground at all.
    void extremesColoured()
    {
        QFETCH(QStringList, units);
        QFETCH(QList<double>, values);
        QFETCH(QList<int>, red);
        QFETCH(QList<int>, green);
        ParametersChart view;
        QStringList labels;
        for (int i = 0; i < units.size(); ++i)
            labels << QStringLiteral("CH%1").arg(i + 1);
        view.SetData(1, labels, units);
        view.AddData(Base, values);
        const QAbstractItemModel *model = view.findChild<QTableView *>("tableWidget_Data")->model();
        QCOMPARE(model->rowCount(), 1);
        for (int column = 1; column <= values.size(); ++column) {
            if (red.contains(column))
                QCOMPARE(foreground(model, 0, column), Red);
            else if (green.contains(column))
                QCOMPARE(foreground(model, 0, column), Green);
            else
                QVERIFY2(!coloured(model, 0, column), qPrintable(QString::number(column)));
            // Readings centred; an unreadable one is an empty cell.
            if (values.at(column - 1) < 1e37)
                QCOMPARE(model->data(model->index(0, column), Qt::TextAlignmentRole).toInt(),
                    int(Qt::AlignCenter));
            else
                QCOMPARE(model->data(model->index(0, column)).toString(), QString());
        }
        // The time column is never coloured.
        QVERIFY(!coloured(model, 0, 0));
    }

    // A header reads label(unit) and the time column has a fixed title; values are formatted with
    // the decimals given to SetData, here 2.
    void textsAndHeaders()
    {
        ParametersChart view;
        view.SetData(2, { "1-T1", "1-H1" }, { "℃", "%RH" });
        view.AddData(Base, { 121.005, -0.004 });
        const QAbstractItemModel *model = view.findChild<QTableView *>("tableWidget_Data")->model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("采集时间"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("1-T1(℃)"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("1-H1(%RH)"));
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("2026-03-01 10:00:00"));
        QCOMPARE(model->data(model->index(0, 1)).toString(), QString::number(121.005, 'f', 2));
        // A value that rounds to zero shows no sign.
        QCOMPARE(model->data(model->index(0, 2)).toString(), QStringLiteral("0.00"));
        // Two units: the curves go to the two axes.
        QCustomPlotL *chart = view.chart();
        // One curve per channel; the second unit's curve goes on yAxis2, which is shown, while the
        // left axis is labelled with the first unit.
        QCOMPARE(chart->graphCount(), 2);
        QCOMPARE(chart->graph(0)->name(), QStringLiteral("1-T1"));
        QCOMPARE(chart->graph(1)->valueAxis(), chart->yAxis2);
        QVERIFY(chart->yAxis2->visible());
        QCOMPARE(chart->yAxis->label(), QStringLiteral("℃"));
    }

    // With a single unit, both curves use the left axis and the right one stays hidden.
    void oneUnitHasNoRightAxis()
    {
        ParametersChart view;
        view.SetData(1, { "a", "b" }, { "℃", "℃" });
        QVERIFY(!view.chart()->yAxis2->visible());
        QCOMPARE(view.chart()->graph(1)->valueAxis(), view.chart()->yAxis);
    }

    // After 1201 scans the table keeps 1200 rows starting at the value 1, so the oldest row was
    // dropped, while the curve holds all 1201 points; one more scan leaves both counts unchanged.
    void cappedAt1200Rows()
    {
        ParametersChart view;
        view.SetData(0, { "a" }, { "℃" });
        for (int k = 0; k < 1201; ++k)
            view.AddData(Base.addSecs(k), { double(k) });
        const QAbstractItemModel *model = view.findChild<QTableView *>("tableWidget_Data")->model();
        QCOMPARE(model->rowCount(), 1200);
        QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("1"));
        QCOMPARE(model->data(model->index(1199, 1)).toString(), QStringLiteral("1200"));
        QCOMPARE(view.chart()->graph(0)->data()->size(), 1201);
        view.AddData(Base.addSecs(1201), { 1201 });
        QCOMPARE(model->rowCount(), 1200);
        QCOMPARE(view.chart()->graph(0)->data()->size(), 1201);
    }

    // The overload 9.9e37, and a value whose flag in the third AddData argument is false, both
    // become NaN points, which leave a gap.
    void unreadableValuesLeaveAGap()
    {
        ParametersChart view;
        view.SetData(1, { "a", "b" }, { "℃", "℃" });
        view.AddData(Base, { 20, 9.9e37 });
        view.AddData(Base.addSecs(1), { 30, -0.5 }, { true, false });
        QVERIFY(std::isnan((view.chart()->graph(1)->data()->constBegin())->value));
        QVERIFY(std::isnan((view.chart()->graph(1)->data()->constBegin() + 1)->value));
        // The readable values alone set the axis (20 to 30, and the margin off the frame).
        QCOMPARE(view.chart()->yAxis->range().upper,
            QCustomPlotL::withMargin(QCPRange(20, 30)).upper);
        // The table leaves them empty: an overload or a text is no reading.
        const QAbstractItemModel *model = view.dataModel();
        QCOMPARE(model->data(model->index(0, 2)).toString(), QString());
        QCOMPARE(model->data(model->index(1, 2)).toString(), QString());
        // 30 is shown with the one decimal that SetData asked for.
        QCOMPARE(model->data(model->index(1, 1)).toString(), QStringLiteral("30.0"));
        QVERIFY(!coloured(model, 1, 2));
    }

    // Before the first scan the time axis spans the run from its start to its planned end (an
    // hour when none is planned later); the first scan takes over.
    void axisSpansTheRunBeforeTheFirstScan_data()
    {
        // The test turns -1 into an invalid QDateTime before calling ShowRunSpan.
        QTest::addColumn<int>("plannedEnd"); // seconds after the start, -1 for none
        QTest::addColumn<int>("span");
        QTest::newRow("a 72-hour run") << 72 * 3600 << 72 * 3600;
        QTest::newRow("no end planned") << -1 << 3600;
        // An end before the start falls back to the one-hour span, as when no end is given.
        QTest::newRow("end before the start") << -60 << 3600;
    }
    void axisSpansTheRunBeforeTheFirstScan()
    {
        QFETCH(int, plannedEnd);
        QFETCH(int, span);
        ParametersChart view;
        view.SetData(1, { "a" }, { "℃" });
        view.ShowRunSpan(Base, plannedEnd == -1 ? QDateTime() : Base.addSecs(plannedEnd));
        const QCPRange range = view.chart()->xAxis->range();
        QCOMPARE(range.lower, QCPAxisTickerDateTime::dateTimeToKey(Base));
        QCOMPARE(range.upper, QCPAxisTickerDateTime::dateTimeToKey(Base.addSecs(span)));
        // Once a scan has arrived, a later ShowRunSpan with an end a week away no longer stretches
        // the axis to it.
        view.AddData(Base.addSecs(5), { 20 });
        view.ShowRunSpan(Base, Base.addSecs(7 * 24 * 3600));
        QVERIFY(view.chart()->xAxis->range().upper
            < QCPAxisTickerDateTime::dateTimeToKey(Base.addSecs(7 * 24 * 3600)));
    }

    // Scans missing (a link outage) break the curve: no straight line across the hole.
    void missingScansBreakTheCurve_data()
    {
        // The interval is 10 s: a gap of 15 s keeps the line, while 20 s or more breaks it.
        QTest::addColumn<int>("step"); // seconds from the second scan to the third, at I = 10 s
        QTest::addColumn<bool>("broken");
        QTest::newRow("on the grid") << 10 << false;
        QTest::newRow("one interval and a half") << 15 << false;
        QTest::newRow("one scan missing") << 20 << true;
        QTest::newRow("an outage") << 600 << true;
    }
    void missingScansBreakTheCurve()
    {
        QFETCH(int, step);
        QFETCH(bool, broken);
        ParametersChart view;
        view.SetData(1, { "a", "b" }, { "℃", "℃" });
        view.setScanInterval(10);
        view.AddData(Base, { 20, 21 });
        view.AddData(Base.addSecs(10), { 22, 23 });
        view.AddData(Base.addSecs(10 + step), { 24, 25 });
        for (int curve = 0; curve < 2; ++curve) {
            const auto data = view.chart()->graph(curve)->data();
            // A broken curve gains one NaN point whose key lies between the second and third
            // scans, so it holds 4 points instead of 3.
            QCOMPARE(data->size(), broken ? 4 : 3);
            if (broken) {
                const auto hole = data->constBegin() + 2;
                QVERIFY(std::isnan(hole->value));
                QVERIFY(hole->key > (data->constBegin() + 1)->key);
                QVERIFY(hole->key < (data->constBegin() + 3)->key);
            }
        }
        // The table has one row per scan, no row for the hole.
        QCOMPARE(view.dataModel()->rowCount(), 3);
    }

    // Each legend row has a check icon with no text in column 0, a 13×3 bar in the curve's colour
    // in column 1, and the disabled name in column 2.
    void legend()
    {
        ParametersChart view;
        view.SetData(1, { "a", "b", "c" }, { "℃", "℃", "%RH" });
        auto *legend = view.findChild<QTableWidget *>("tableWidget_Chart");
        QCOMPARE(legend->rowCount(), 3);
        QCOMPARE(legend->columnCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!legend->item(i, 0)->icon().isNull());
            QVERIFY(legend->item(i, 0)->text().isEmpty());
            QCOMPARE(legend->item(i, 2)->text(), QStringList({ "a", "b", "c" }).at(i));
            QVERIFY(!(legend->item(i, 2)->flags() & Qt::ItemIsEnabled));
            QColor colour;
            QVERIFY(view.chart()->GetGraphColor(i, colour));
            auto *bar = legend->cellWidget(i, 1)->findChild<QLabel *>();
            QVERIFY(bar);
            QCOMPARE(bar->styleSheet(),
                QStringLiteral("QLabel{background-color:rgb(%1,%2,%3);}")
                    .arg(colour.red())
                    .arg(colour.green())
                    .arg(colour.blue()));
            QCOMPARE(bar->maximumSize(), QSize(13, 3));
        }

        // The icon as shown while checked; two clicks on column 0 must bring back this same image.
        const QImage checked = legend->item(1, 0)->icon().pixmap(16).toImage();
        // Columns 1 and 2 change nothing.
        emit legend->cellClicked(1, 1);
        emit legend->cellClicked(1, 2);
        QVERIFY(view.chart()->graph(1)->visible());
        emit legend->cellClicked(1, 0);
        QVERIFY(!view.chart()->graph(1)->visible());
        QVERIFY(legend->item(1, 0)->icon().pixmap(16).toImage() != checked);
        QVERIFY(view.chart()->graph(0)->visible());
        emit legend->cellClicked(1, 0);
        QVERIFY(view.chart()->graph(1)->visible());
        QCOMPARE(legend->item(1, 0)->icon().pixmap(16).toImage(), checked);
    }
};

// QTEST_MAIN, since the view's widgets need a full application object.
QTEST_MAIN(TestParametersChart)
#include "tst_parameterschart.moc"
