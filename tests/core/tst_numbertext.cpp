// The number texts must read exactly as QString::number(x, 'f', decimals), which the reports
// printed before, except that a value rounding to zero prints without a sign.
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "NumberText.h"

namespace {

// What Qt prints, without the sign of a value that rounds to zero.
QString expectedText(double x, int decimals)
{
    // Qt keeps the sign of a negative that rounds to zero: -0.0001 with 2 decimals prints -0.00,
    // which the pattern matches and trims to 0.00, while with 4 decimals it prints -0.0001 and
    // stays.
    QString text = QString::number(x, 'f', decimals);
    if (QRegularExpression(QStringLiteral("^-0(\\.0*)?$")).match(text).hasMatch())
        text.remove(0, 1);
    return text;
}

} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void sameAsQString_data();
    void sameAsQString();
    void sameAsQStringOverSeededValues();
};

void TestNumberText::sameAsQString_data()
{
    QTest::addColumn<double>("x");
    const double inf = std::numeric_limits<double>::infinity();
    // 2.675 is stored just below the half, so with 2 decimals it gives 2.67; the channel case
    // leaves a tiny negative remainder that must print as an unsigned zero.
    const struct
    {
        const char *name;
        double x;
    } cases[] = {
        { "zero", 0.0 },
        { "negative zero (no sign)", -0.0 },
        { "negative, rounds to zero (no sign)", -0.0001 },
        { "negative, just under a half of the last decimal", -0.0049999 },
        { "negative, rounds away to the last decimal", -0.005 },
        { "max minus mean of a constant channel", 100.1 - (100.1 + 100.1 + 100.1) / 3 - 1e-14 },
        { "exact halves round away from zero", 0.125 },
        { "negative exact half", -2.5 },
        { "half at the units", 0.5 },
        { "not quite a half", 2.675 },
        { "carry into a new digit", 999.9999 },
        { "carry at a negative", -99.995 },
        { "smallest subnormal", 5e-324 },
        { "below 1e21", 9.99e20 },
        { "1e21 (slow path)", 1e21 },
        { "overload reading", 9.9e37 },
        { "huge", -1e300 },
        { "infinite", inf },
        { "negative infinite", -inf },
        { "not a number", std::nan("") },
        { "a reading", 121.0000000001 },
    };
    for (const auto &c : cases)
        QTest::newRow(c.name) << c.x;
}

void TestNumberText::sameAsQString()
{
    QFETCH(double, x);
    for (int decimals = 0; decimals <= 8; ++decimals) {
        // The buffer must hold the longest case here, -1e300 written out in full with 8 decimals.
        char text[NumberText::BufferSize];
        const int n = NumberText::fixed(x, decimals, text);
        const QString expected = expectedText(x, decimals);
        QCOMPARE(QString::fromLatin1(text, n), expected);
        // The text must also end in a terminator right after the n characters reported.
        QCOMPARE(int(std::strlen(text)), n);
        QCOMPARE(NumberText::fixed(x, decimals), expected);
    }
}

void TestNumberText::sameAsQStringOverSeededValues()
{
    // Readings, values on a decimal half and short binary fractions (exact ties), small and
    // negative ones.
    std::mt19937_64 generator(20261212);
    // The fixed seed draws the same values on every run, so a failure repeats.
    std::uniform_real_distribution<double> uniform(-1000, 1000);
    for (int i = 0; i < 300000; ++i) {
        double x = uniform(generator);
        // Every third value moves half a thousandth off a multiple of 0.001, onto the tie for 3
        // decimals; every fifth becomes a multiple of 1/16, which can be an exact tie such as
        // 0.0625 with 3 decimals; every seventh shrinks to a small value.
        if (i % 3 == 0)
            x = std::round(x * 1000) / 1000 + (i % 2 ? 0.0005 : -0.0005);
        if (i % 5 == 0)
            x = std::ldexp(std::round(std::ldexp(x, 4)), -4);
        if (i % 7 == 0)
            x *= 1e-6;
        const int decimals = i % 9;
        char text[NumberText::BufferSize];
        const int n = NumberText::fixed(x, decimals, text);
        const QString expected = expectedText(x, decimals);
        // Seventeen significant digits are enough to rebuild the exact failing double.
        if (QString::fromLatin1(text, n) != expected)
            QFAIL(qPrintable(QStringLiteral("%1 with %2 decimals: %3, expected %4")
                                 .arg(x, 0, 'g', 17)
                                 .arg(decimals)
                                 .arg(QString::fromLatin1(text, n), expected)));
    }
}

// No application object is made, since only QString and the standard library are used.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
