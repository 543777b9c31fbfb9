/*
 * Table-driven QtTest checks of FieldText's three text rules for temperature sources: how a set
 * point is written, which reply texts parse as a reading, and when an echoed answer confirms the
 * sent set point. Each _data slot fills a table of named rows, and QtTest runs the matching slot
 * once per row, fetching the columns by name. The rows cover rounding to two decimals, unit marks
 * after a number, texts that must be refused, and answers that differ in digits but not in value.
 */
#include <QTest>

#include "FieldText.h"

// The number texts every temperature source relies on: what is sent, what counts as a reading,
// and when an echoed set point confirms what was sent.
class TestFieldText : public QObject
{
    Q_OBJECT

private slots:
    void setPointText_data();
    void setPointText();
    void toNumber_data();
    void toNumber();
    void confirmsSetPoint_data();
    void confirmsSetPoint();
};

void TestFieldText::setPointText_data()
{
    QTest::addColumn<double>("setPoint");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 25.0 << "25.00";
    QTest::newRow("negative") << -10.5 << "-10.50";
    // 150.126 and 150.124 sit on either side of the half-hundredth, so this pair shows the text is
    // rounded to the nearest hundredth rather than cut off.
    QTest::newRow("rounded up") << 150.126 << "150.13";
    QTest::newRow("rounded down") << 150.124 << "150.12";
    QTest::newRow("zero") << 0.0 << "0.00";
}

void TestFieldText::setPointText()
{
    QFETCH(double, setPoint);
    QFETCH(QString, text);
    QCOMPARE(FieldText::setPointText(setPoint), text);
}

void TestFieldText::toNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "25.03" << true << 25.03;
    QTest::newRow("blanks") << " 25.03 " << true << 25.03;
    QTest::newRow("negative") << "-40.125" << true << -40.125;
    // A trailing C, F, degree sign or ℃ is accepted, with or without a blank before it; K is
    // refused, and so are a second number, a comma decimal, nan and inf.
    QTest::newRow("Celsius letter") << "25.03C" << true << 25.03;
    QTest::newRow("Fahrenheit letter") << "77.05 F" << true << 77.05;
    QTest::newRow("degree sign") << "77.05 °F" << true << 77.05;
    QTest::newRow("unit symbol") << "25.03℃" << true << 25.03;
    QTest::newRow("no number") << "ERR" << false << 0.0;
    QTest::newRow("unit only") << "F" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("comma decimal") << "25,03" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("infinite") << "inf" << false << 0.0;
    QTest::newRow("two numbers") << "25.03 25.04" << false << 0.0;
    QTest::newRow("other letter") << "25.03K" << false << 0.0;
}

void TestFieldText::toNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);

    // No accepted row yields -999.0, so a refused text that still wrote into the value fails the
    // comparison below.
    double parsed = -999.0;
    QCOMPARE(FieldText::toNumber(text, parsed), ok);
    // A refused text leaves the caller's value alone: it never becomes 0 ℃.
    QCOMPARE(parsed, ok ? value : -999.0);
}

void TestFieldText::confirmsSetPoint_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("confirms");
    QTest::newRow("same text") << "150.00"
                               << "150.00" << true;
    // Confirmation compares values, not texts: "150" and "150.130" confirm "150.00" and "150.13",
    // but 150.12 does not confirm 150.13.
    QTest::newRow("fewer digits") << "150"
                                  << "150.00" << true;
    QTest::newRow("one decimal") << "150.0"
                                 << "150.00" << true;
    QTest::newRow("rounded as sent") << "150.13"
                                     << "150.13" << true;
    QTest::newRow("more digits") << "150.130"
                                 << "150.13" << true;
    QTest::newRow("unit letter") << "37.5 C"
                                 << "37.50" << true;
    QTest::newRow("other value") << "150.12"
                                 << "150.13" << false;
    // An answer with no number never confirms, even when "0.00" was sent, so a failed parse cannot
    // pass as a zero set point.
    QTest::newRow("garbled zero") << "ERR"
                                  << "0.00" << false;
    QTest::newRow("empty zero") << ""
                                << "0.00" << false;
}

void TestFieldText::confirmsSetPoint()
{
    QFETCH(QString, answer);
    QFETCH(QString, sent);
    QFETCH(bool, confirms);
    QCOMPARE(FieldText::confirmsSetPoint(answer, sent), confirms);
}

QTEST_GUILESS_MAIN(TestFieldText)
#include "tst_fieldtext.moc"
