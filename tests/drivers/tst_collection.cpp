/*
 * Tests the acquisition driver base and its factory. It checks the float-to-hex conversions
 * against fixed bytes and against the simulators' encoder. It checks which model names the factory
 * accepts and which class each one yields. It checks the scan time each model reports for a rate
 * and a channel list. Finally it checks that a new driver, or one whose open failed, refuses to
 * send; DriverTiming's scale and counters let that test count the polls of the failed open.
 */
#include <QtTest>

#include <memory>

#include "Collection.h"
#include "CollectionFactory.h"
#include "DriverTiming.h"
#include "SimCodec.h"

class TstCollection : public QObject
{
    Q_OBJECT

private slots:
    void floatToHex_data();
    void floatToHex();
    void hexToFloat_data();
    void hexToFloat();
    void floatRoundTripAgainstSimulatorEncoding();
    void factory_data();
    void factory();
    void newDriverIsClosed();
    void everyFamilyGivesItsScanTime_data();
    void everyFamilyGivesItsScanTime();
    void openThatNeverSucceedsSendsNothing();
};

void TstCollection::floatToHex_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("hex");
    // The hex is little-endian and lower case: 1.0f is 0x3F800000, and its bytes written low first
    // give 0000803f.
    QTest::newRow("one") << 1.0f << "0000803f";
    QTest::newRow("zero") << 0.0f << "00000000";
    QTest::newRow("minus two") << -2.0f << "000000c0";
    // The smallest denormal has only the byte 01, which comes first. Each byte keeps both of its
    // digits, so the text is 01000000 and not 1000000.
    QTest::newRow("small bytes keep their zeros") << 1.401298e-45f << "01000000";
}

void TstCollection::floatToHex()
{
    QFETCH(float, value);
    QFETCH(QString, hex);
    QCOMPARE(Collection::FloatToHex(value), hex);
}

void TstCollection::hexToFloat_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<float>("value");
    QTest::newRow("upper case") << "0000803F" << 1.0f;
    QTest::newRow("blanks between pairs") << "00 00 80 3F" << 1.0f;
    // Seven digits are too few and give 0.0. Letters may be in either case, and blanks between
    // pairs are skipped.
    QTest::newRow("seven digits") << "0000803" << 0.0f;
    // Digits past the first eight are ignored.
    QTest::newRow("only the first eight count") << "0000803F0000" << 1.0f;
    QTest::newRow("minus two, lower case") << "000000c0" << -2.0f;
    // A non-hexadecimal digit gives 0.0 as well, the same result as a short input.
    QTest::newRow("not hexadecimal") << "zz00803f" << 0.0f;
}

void TstCollection::hexToFloat()
{
    QFETCH(QString, hex);
    QFETCH(float, value);
    QCOMPARE(Collection::HexToFloat(hex), value);
}

// The simulators encode floats with their own code; both must agree byte for byte.
void TstCollection::floatRoundTripAgainstSimulatorEncoding()
{
    // The values cover a fraction, a small negative, a number near the float maximum and a tiny
    // negative. Each must encode to the simulator's lower-case hex and decode back from its
    // upper-case form.
    const QList<float> values = { 25.5f, -0.001f, 1234.5678f, 3.4e38f, -1.0e-30f };
    for (float value : values) {
        const QString expected = QString::fromLatin1(sim::floatLittleEndian(value).toHex());
        QCOMPARE(Collection::FloatToHex(value), expected);
        QCOMPARE(Collection::HexToFloat(expected.toUpper()), value);
    }
}

void TstCollection::factory_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("className");
    QTest::newRow("Fluke 1586A") << "Fluke 1586A"
                                 << "Collection1586A";
    QTest::newRow("Fluke 2638A") << "Fluke 2638A"
                                 << "Collection2638A";
    QTest::newRow("LX30-TC") << "LX30-TC"
                             << "CollectionLX30_TC";
    QTest::newRow("LX31") << "LX31"
                          << "CollectionLX31";
    QTest::newRow("LX30-RM") << "LX30-RM"
                             << "CollectionLX30_RM";
    QTest::newRow("LX30-HT") << "LX30-HT"
                             << "CollectionLX30_HT";
    // Names must match exactly: another letter case, a blank at either end, or the family name
    // alone gives no driver.
    QTest::newRow("other letter case") << "lx30-rm" << QString();
    QTest::newRow("trailing blank") << "LX30-HT " << QString();
    QTest::newRow("leading blank") << " LX31" << QString();
    QTest::newRow("family name only") << "LX30" << QString();
    QTest::newRow("empty") << "" << QString();
}

void TstCollection::factory()
{
    QFETCH(QString, model);
    QFETCH(QString, className);
    std::unique_ptr<Collection> driver(newCollection(model));
    // A row with an empty class name expects null. Otherwise the class name is read through the
    // meta-object, so each driver class must declare Q_OBJECT to report its own name.
    QCOMPARE(driver != nullptr, !className.isEmpty());
    if (driver)
        QCOMPARE(QString::fromLatin1(driver->metaObject()->className()), className);
}

// A run sees a unit's silence within the unit's scan time plus a margin: a family without a
// figure would be given a minute.
void TstCollection::everyFamilyGivesItsScanTime_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("seconds");
    // The Fluke units' figures are their own drivers' to test; here: that there is one.
    QTest::newRow("Fluke 1586A") << "Fluke 1586A" << "快速" << 2 << -1.0;
    QTest::newRow("Fluke 2638A") << "Fluke 2638A" << "慢速" << 3 << -1.0;
    // Two channels are listed, yet the row expects the figure for all inputs: 0.16 s.
    QTest::newRow("LX30-TC, all inputs") << "LX30-TC" << "快速" << 2 << 0.16;
    // The text loggers scan at their one fixed rate, 0.15 s an input and never under a second,
    // whatever rate the run hands every unit (the first unit's).
    QTest::newRow("LX30-RM, two inputs: a second") << "LX30-RM"
                                                   << "默认" << 2 << 1.0;
    // Two inputs give 2 × 0.15 = 0.3 s, raised to the one-second floor. This holds for both text
    // loggers.
    QTest::newRow("LX30-HT, two inputs: a second") << "LX30-HT"
                                                   << "默认" << 2 << 1.0;
    // Twenty inputs give 20 × 0.15 = 3.0 s, above the floor. The fast rate handed in by the run
    // changes nothing.
    QTest::newRow("LX30-RM, 20 inputs, run fast: its own rate") << "LX30-RM"
                                                                << "快速" << 20 << 3.0;
    QTest::newRow("LX30-HT, 20 inputs, run medium: its own rate") << "LX30-HT"
                                                                  << "中速" << 20 << 3.0;
    // Per input, the LX31 rows come to 0.02/2 = 0.01 s fast, 0.3/4 = 0.075 s medium and 3.9/26 =
    // 0.15 s slow. An empty list is counted as all 26 inputs.
    QTest::newRow("LX31, fast, two inputs") << "LX31" << "快速" << 2 << 0.02;
    QTest::newRow("LX31, medium, four inputs") << "LX31" << "中速" << 4 << 0.3;
    QTest::newRow("LX31, slow, no list: all 26") << "LX31" << "慢速" << 0 << 3.9;
}

void TstCollection::everyFamilyGivesItsScanTime()
{
    QFETCH(QString, model);
    QFETCH(QString, rate);
    QFETCH(int, channels);
    QFETCH(double, seconds);
    std::unique_ptr<Collection> driver(newCollection(model));
    QVERIFY(driver);
    QList<Collection::Channel> list;
    // Channels are numbered from 101 upward, all K thermocouples, two-wire, in ℃. Only the count
    // varies between rows.
    for (int i = 0; i < channels; ++i) {
        Collection::Channel c;
        c.number = QString::number(101 + i);
        c.type = QStringLiteral("热电偶");
        c.range = QStringLiteral("K");
        c.wire = QStringLiteral("二线制");
        c.unit = QStringLiteral("℃");
        list << c;
    }
    const double scan = driver->GetScanTime(rate, list);
    QVERIFY2(scan > 0, qPrintable(QString::number(scan)));
    // The figure is compared within 1e-9 rather than exactly, because these figures come from
    // double arithmetic on decimal fractions.
    if (seconds > 0)
        QVERIFY2(qAbs(scan - seconds) < 1e-9, qPrintable(QString::number(scan)));
}

void TstCollection::newDriverIsClosed()
{
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("LX30-RM")));
    QVERIFY(driver);
    QVERIFY(!driver->IsOpen());
    // An unopened driver refuses the write and reports failure.
    QVERIFY(!driver->WriteData(QStringLiteral("*IDN?\r\n")));
}

void TstCollection::openThatNeverSucceedsSendsNothing()
{
    DriverTiming::Scale fast(0.0);
    DriverTiming::resetCounters();
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("LX30-RM")));
    QVERIFY(!driver->Open(
        QStringLiteral("串口"), QStringLiteral("/dev/no-such-port"), QStringLiteral("9600")));
    // The failed open uses up the full poll budget before it gives up.
    QCOMPARE(DriverTiming::count(DriverTiming::OpenPoll), DriverTiming::OpenPolls);
    // No command was waited for: the key lock is never sent on a port that did not open.
    QCOMPARE(DriverTiming::count(DriverTiming::ReplyPoll), 0);
    QVERIFY(!driver->IsOpen());
}

QTEST_GUILESS_MAIN(TstCollection)
#include "tst_collection.moc"
