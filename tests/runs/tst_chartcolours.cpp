#include <QtTest>

#include "QCustomPlotL.h"

// Alone in its process: nothing else may draw from rand() before the first SetGraph.
class TestChartColours : public QObject
{
    Q_OBJECT

private slots:
    void sameColoursAfterEveryStart()
    {
        QCustomPlotL plot;
        QVERIFY(plot.SetGraph({ "a", "b", "c" }, { "℃" }, {}, false));
        // Lightness, saturation and hue are drawn in this order from the unseeded sequence.
        const QList<QColor> expected = { QColor::fromHsl(297, 198, 183),
            QColor::fromHsl(295, 81, 115), QColor::fromHsl(249, 236, 186) };
        for (int i = 0; i < expected.size(); ++i) {
            QColor colour;
            QVERIFY(plot.GetGraphColor(i, colour));
            QCOMPARE(colour, expected.at(i));
            QCOMPARE(plot.graph(i)->pen().color(), expected.at(i));
        }
        // A second SetGraph draws on from where the first stopped.
        QVERIFY(plot.SetGraph({ "d" }, { "℃" }, {}, false));
        QColor colour;
        QVERIFY(plot.GetGraphColor(0, colour));
        QCOMPARE(colour, QColor::fromHsl(67, 186, 21));
        QVERIFY(!plot.GetGraphColor(1, colour));
        QVERIFY(!plot.GetGraphColor(-1, colour));
    }
};

QTEST_MAIN(TestChartColours)
#include "tst_chartcolours.moc"
