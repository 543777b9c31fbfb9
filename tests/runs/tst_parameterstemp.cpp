#include <QtTest>

#include "ParametersOnLineTemp.h"

// The first reading of a run as the user confirms it: what the unit sent, never a made-up 0.00
// for an input that reads no number.
class TestParametersTemp : public QObject
{
    Q_OBJECT

private slots:
    void readingCell_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("cell");
        QTest::newRow("number") << "+2.35E+01" << "23.50℃";
        QTest::newRow("negative number") << "-0.004" << "0.00℃";
        QTest::newRow("open input") << "OL" << "OL";
        QTest::newRow("the unit's own word") << "OPEN" << "OPEN";
        QTest::newRow("dashes") << "-.--" << "-.--";
        QTest::newRow("number with the unit's own unit") << " 23.45 C" << "23.45 C";
        QTest::newRow("not finite") << "nan" << "nan";
        QTest::newRow("nothing") << "" << "";
    }
    void readingCell()
    {
        QFETCH(QString, reading);
        QFETCH(QString, cell);
        QCOMPARE(ParametersTemp::ReadingCell(reading, QStringLiteral("℃")), cell);
    }
};

QTEST_GUILESS_MAIN(TestParametersTemp)
#include "tst_parameterstemp.moc"
