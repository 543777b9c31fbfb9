/*
 * Checks Tool's word helpers. Stored words are shown through the loaded English translation and
 * read back to their stored form, units are named by kind, numbers are turned to and from text
 * without the locale, lists are summed in order, and port names and model lists come in a fixed
 * order. Each test that needs English installs the translator through useEnglish and removes it
 * before it returns, so every row starts untranslated. Tests that change the default locale set it
 * back to the C locale. initTestCase must load the translation first, or every English row fails.
 */
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

#include "Tool.h"

// Stored words, unit words and the number, list and port helpers.
class TestToolWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void wordsRoundTrip_data();
    void wordsRoundTrip();
    void englishTexts_data();
    void englishTexts();
    void otherTextsPassThrough_data();
    void otherTextsPassThrough();
    void listToText();
    void unitType_data();
    void unitType();
    void distinctUnits_data();
    void distinctUnits();
    void doubleToString_data();
    void doubleToString();
    void stringToDouble();
    void listSum();
    void portOrder_data();
    void portOrder();
    void modelLists();

private:
    bool useEnglish(bool on);

    // Loaded once in initTestCase, then installed and removed test by test; the test object owns
    // it, so it outlives every installation.
    QTranslator m_english;
    // Whether m_english is installed in the application right now, kept in step with what the
    // install and remove calls report.
    bool m_installed = false;
};

// Switches the English translation on or off and reports whether the wanted state holds
// afterwards. Asking for the state already in effect changes nothing and returns true.
// removeTranslator reports success, hence the negation: a removed translator leaves m_installed
// false. Example: on=true with a failed install leaves m_installed false, so the result is false
// and the caller's QVERIFY stops the test.
bool TestToolWords::useEnglish(bool on)
{
    if (on && !m_installed)
        m_installed = QCoreApplication::installTranslator(&m_english);
    else if (!on && m_installed)
        m_installed = !QCoreApplication::removeTranslator(&m_english);
    return m_installed == on;
}

void TestToolWords::initTestCase()
{
    // The translation file is looked up in the directory this environment variable names.
    const QString dir = qEnvironmentVariable("MERVO_BINARY_DIR");
    QVERIFY2(m_english.load(QDir(dir).filePath(QStringLiteral("mervo_en.qm"))),
        "the English translation is built with the program");
}

void TestToolWords::cleanupTestCase()
{
    // Leaves the application with no translator and the C locale, whatever test ran last.
    useEnglish(false);
    QLocale::setDefault(QLocale::c());
}

void TestToolWords::wordsRoundTrip_data()
{
    // One row per stored word, each row named after its word.
    QTest::addColumn<QString>("word");
    for (const QString &word : Tool::StoredWords())
        QTest::newRow(qPrintable(word)) << word;
}

void TestToolWords::wordsRoundTrip()
{
    QFETCH(QString, word);
    // Untranslated, both directions are the identity.
    QVERIFY(useEnglish(false));
    QCOMPARE(Tool::TranslateKey(word), word);
    QCOMPARE(Tool::TextToKey(word), word);

    QVERIFY(useEnglish(true));
    const QString shown = Tool::TranslateKey(word);
    // On failure the message shows the text actually produced.
    QVERIFY2(shown != word && !shown.isEmpty(), qPrintable(shown));
    QCOMPARE(Tool::TextToKey(shown), word);
    // The Chinese word is not an English display text: it stays as it is.
    QCOMPARE(Tool::TextToKey(word), word);
    QVERIFY(useEnglish(false));
}

void TestToolWords::englishTexts_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("english");
    QTest::newRow("serial port") << QStringLiteral("串口") << QStringLiteral("Serial port");
    QTest::newRow("none") << QStringLiteral("空") << QStringLiteral("None");
    QTest::newRow("locked") << QStringLiteral("锁定") << QStringLiteral("Locked");
    // A display text may hold digits.
    QTest::newRow("four-wire") << QStringLiteral("四线制") << QStringLiteral("4-wire");
    // The whole text, ">xx" tail included, is a single entry of the table.
    QTest::newRow("range") << QStringLiteral("最高温度>xx")
                           << QStringLiteral("Maximum temperature>xx");
}

void TestToolWords::englishTexts()
{
    QFETCH(QString, word);
    QFETCH(QString, english);
    QVERIFY(useEnglish(true));
    QCOMPARE(Tool::TranslateKey(word), english);
    QCOMPARE(Tool::TextToKey(english), word);
    QVERIFY(useEnglish(false));
}

void TestToolWords::otherTextsPassThrough_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("port") << QStringLiteral("COM3");
    QTest::newRow("empty") << QString();
    QTest::newRow("model") << QStringLiteral("Fluke 2638A");
    // Matching is exact. A trailing blank, a lower-case variant of an English display text and the
    // empty text are not found, and they come back unchanged in both directions and in both
    // languages.
    QTest::newRow("word with blank") << QStringLiteral("串口 ");
    QTest::newRow("english case") << QStringLiteral("serial port");
    QTest::newRow("number") << QStringLiteral("12.5");
}

void TestToolWords::otherTextsPassThrough()
{
    QFETCH(QString, text);
    // The same expectation holds untranslated and in English.
    for (bool english : { false, true }) {
        QVERIFY(useEnglish(english));
        QCOMPARE(Tool::TranslateKey(text), text);
        QCOMPARE(Tool::TextToKey(text), text);
    }
    QVERIFY(useEnglish(false));
}

void TestToolWords::listToText()
{
    QVERIFY(useEnglish(true));
    const QStringList keys
        = { QStringLiteral("串口"), QStringLiteral("COM3"), QString(), QStringLiteral("蓝牙") };
    // Translated element by element: order and count are kept, and texts outside the table and
    // empty entries pass through as they are.
    QCOMPARE(Tool::ListToText(keys),
        (QStringList { QStringLiteral("Serial port"), QStringLiteral("COM3"), QString(),
            QStringLiteral("Bluetooth") }));
    QVERIFY(Tool::ListToText({}).isEmpty());
    QVERIFY(useEnglish(false));
}

void TestToolWords::unitType_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("english");
    // The kinds are stored words, returned translated in the same way as TranslateKey.
    const QString temp = QStringLiteral("温度");
    const QString pressure = QStringLiteral("压力");
    const QString other = QStringLiteral("其他");
    // Only the characters U+2103 and U+2109 count as temperature; the degree sign followed by C
    // falls to the other kind.
    QTest::newRow("celsius U+2103") << QStringLiteral("\u2103") << temp << "Temperature";
    QTest::newRow("fahrenheit U+2109") << QStringLiteral("\u2109") << temp << "Temperature";
    QTest::newRow("degree sign C") << QStringLiteral("\u00B0C") << other << "Other";
    QTest::newRow("%RH") << QStringLiteral("%RH") << QStringLiteral("湿度") << "Humidity";
    // Unit matching is case-sensitive: "KPa" is pressure, "kPa" is not.
    QTest::newRow("KPa") << QStringLiteral("KPa") << pressure << "Pressure";
    QTest::newRow("kPa") << QStringLiteral("kPa") << other << "Other";
    QTest::newRow("psi") << QStringLiteral("psi") << pressure << "Pressure";
    QTest::newRow("mbar") << QStringLiteral("mbar") << pressure << "Pressure";
    QTest::newRow("bar") << QStringLiteral("bar") << pressure << "Pressure";
    QTest::newRow("Pa") << QStringLiteral("Pa") << pressure << "Pressure";
    QTest::newRow("MPa") << QStringLiteral("MPa") << pressure << "Pressure";
    QTest::newRow("mV") << QStringLiteral("mV") << QStringLiteral("电压") << "Voltage";
    QTest::newRow("V") << QStringLiteral("V") << QStringLiteral("电压") << "Voltage";
    // The Greek capital omega means resistance, but the look-alike ohm sign U+2126 does not;
    // likewise the Greek mu before A means current, while the micro sign U+00B5 does not.
    QTest::newRow("ohm U+03A9") << QStringLiteral("\u03A9") << QStringLiteral("电阻")
                                << "Resistance";
    QTest::newRow("kohm") << QStringLiteral("k\u03A9") << QStringLiteral("电阻") << "Resistance";
    QTest::newRow("Mohm") << QStringLiteral("M\u03A9") << QStringLiteral("电阻") << "Resistance";
    QTest::newRow("ohm sign U+2126") << QStringLiteral("\u2126") << other << "Other";
    QTest::newRow("uA U+03BC") << QStringLiteral("\u03BCA") << QStringLiteral("电流") << "Current";
    QTest::newRow("uA micro sign") << QStringLiteral("\u00B5A") << other << "Other";
    QTest::newRow("mA") << QStringLiteral("mA") << QStringLiteral("电流") << "Current";
    QTest::newRow("A") << QStringLiteral("A") << QStringLiteral("电流") << "Current";
    QTest::newRow("Hz") << QStringLiteral("Hz") << other << "Other";
    QTest::newRow("empty") << QString() << other << "Other";
}

void TestToolWords::unitType()
{
    QFETCH(QString, unit);
    QFETCH(QString, word);
    QFETCH(QString, english);
    QVERIFY(useEnglish(false));
    QCOMPARE(Tool::GetUnitType(unit), word);
    QVERIFY(useEnglish(true));
    QCOMPARE(Tool::GetUnitType(unit), english);
    QVERIFY(useEnglish(false));
}

void TestToolWords::distinctUnits_data()
{
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("expected");
    const QString c = QStringLiteral("\u2103");
    const QString f = QStringLiteral("\u2109");
    const QString rh = QStringLiteral("%RH");
    // In every row the result has exactly two entries: the temperature unit first when one is
    // present, then the other distinct unit, with empty strings filling unused places. Example:
    // {%RH, ℃, %RH} gives {℃, %RH}, and {℃, ℃, ℃} gives {℃, ""}.
    QTest::newRow("empty") << QStringList() << QStringList { QString(), QString() };
    QTest::newRow("one unit thrice") << QStringList { c, c, c } << QStringList { c, QString() };
    QTest::newRow("temperature goes first") << QStringList { rh, c, rh } << QStringList { c, rh };
    QTest::newRow("temperature already first") << QStringList { f, rh } << QStringList { f, rh };
    QTest::newRow("fahrenheit goes first") << QStringList { rh, rh, f } << QStringList { f, rh };
}

void TestToolWords::distinctUnits()
{
    QFETCH(QStringList, units);
    QFETCH(QStringList, expected);
    QCOMPARE(Tool::DistinctUnits(units), expected);
}

void TestToolWords::doubleToString_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("three zeros") << 3 << QList<double> { 1.0 } << QStringList { "1.000" };
    // With no decimals, 99.5 carries into a third digit and prints as "100".
    QTest::newRow("whole numbers")
        << 0 << QList<double> { 2.4, 2.6, 99.5 } << QStringList { "2", "3", "100" };
    // Halves go away from zero, not to the even neighbour: 2.5 gives "3" and -2.5 gives "-3".
    QTest::newRow("halves away from zero") << 0 << QList<double> { 0.5, 1.5, 2.5, -0.5, -2.5 }
                                           << QStringList { "1", "2", "3", "-1", "-3" };
    // 0.125 and 0.375 are exact in binary, so these are true ties, and they still round away from
    // zero.
    QTest::newRow("exact binary halves")
        << 2 << QList<double> { 0.125, -0.125, 0.375 } << QStringList { "0.13", "-0.13", "0.38" };
    QTest::newRow("padding") << 2 << QList<double> { 2.5 } << QStringList { "2.50" };
    // No thousands separators are inserted.
    QTest::newRow("no group separators")
        << 1 << QList<double> { 1234567.891 } << QStringList { "1234567.9" };
    QTest::newRow("order and count kept") << 4 << QList<double> { 3.0, -1.23456, 0.0 }
                                          << QStringList { "3.0000", "-1.2346", "0.0000" };
    // A negative value that rounds to zero at the given decimals prints without a minus sign, and
    // so does negative zero; -0.005 rounds away from zero to "-0.01" and keeps its sign.
    QTest::newRow("rounds to zero: no sign") << 2 << QList<double> { -0.004, -0.0, -0.005 }
                                             << QStringList { "0.00", "0.00", "-0.01" };
    QTest::newRow("empty") << 2 << QList<double> {} << QStringList {};
}

void TestToolWords::doubleToString()
{
    QFETCH(int, decimals);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, expected);
    QCOMPARE(Tool::DoubleToString(decimals, values), expected);
    // The point stays "." whatever the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(Tool::DoubleToString(decimals, values), expected);
    QLocale::setDefault(QLocale::c());
}

void TestToolWords::stringToDouble()
{
    const QStringList texts = { QStringLiteral("1.5"), QStringLiteral("abc"), QString(),
        QStringLiteral("-2e3"), QStringLiteral("1,5"), QStringLiteral(" 7 ") };
    // Texts that are not a number with a point become 0.0 in their place; this covers "1,5" even
    // under the German locale, and the empty text. An exponent and blanks around the number are
    // accepted.
    const QList<double> expected = { 1.5, 0.0, 0.0, -2000.0, 0.0, 7.0 };
    QCOMPARE(Tool::StringToDouble(texts), expected);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(Tool::StringToDouble(texts), expected);
    QLocale::setDefault(QLocale::c());
}

void TestToolWords::listSum()
{
    // An empty list sums to zero.
    QCOMPARE(Tool::ListSum({}), 0.0);
    // Added first to last: the result is bit for bit that order's.
    const double expected = ((0.0 + 0.1) + 0.2) + 0.3;
    // Uses == rather than QCOMPARE, which compares doubles fuzzily and would also accept the
    // result of another order.
    QVERIFY(Tool::ListSum({ 0.1, 0.2, 0.3 }) == expected);
    // At 1e16 neighbouring doubles are 2 apart, so adding 1.0 leaves 1e16 and the expected sum is
    // 0.0; a method that kept the 1.0 would give 1.0.
    QCOMPARE(Tool::ListSum({ 1e16, 1.0, -1e16 }), ((0.0 + 1e16) + 1.0) - 1e16);
}

void TestToolWords::portOrder_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QStringList>("expected");
    // Plain character order, not numeric: "COM10" sorts before "COM2".
    QTest::newRow("plain text order")
        << QStringList { "COM2", "COM10", "COM1" } << QStringList { "COM1", "COM10", "COM2" };
    // Upper-case letters sort before lower-case ones, so "COM1" precedes "com1", and both precede
    // "ttyUSB0".
    QTest::newRow("case is significant")
        << QStringList { "ttyUSB0", "COM1", "com1" } << QStringList { "COM1", "com1", "ttyUSB0" };
    QTest::newRow("none") << QStringList() << QStringList();
}

void TestToolWords::portOrder()
{
    QFETCH(QStringList, ports);
    QFETCH(QStringList, expected);
    QCOMPARE(Tool::SortPortNames(ports), expected);
    // The names the system reports, possibly none, already come in this order.
    const QStringList system = Tool::SerialPortNames();
    QCOMPARE(Tool::SortPortNames(system), system);
}

void TestToolWords::modelLists()
{
    QCOMPARE(Tool::GetAcquisitionModels(),
        (QStringList { "LX30-RM", "LX30-TC", "LX31", "LX30-HT", "Fluke 1586A", "Fluke 2638A" }));
    QCOMPARE(Tool::GetCriteriaModels(),
        (QStringList { "VQ RT55A", "FLUKE 1551", "FLUKE 1552", "FLUKE 1523", "FLUKE 1524-1",
            "FLUKE 1524-2", "VELQO RT90A", QStringLiteral("手动") }));
    QCOMPARE(Tool::GetFieldModels(),
        (QStringList { "OBRIX-B1", "OBRIX-B2", "OBRIX-B3", "OBRIX-B4", "OBRIX-B5", "OBRIX-B1-R",
            "OBRIX-B2-R", "OBRIX-B3-R", "OBRIX-B4-R", "OBRIX-B5-R", "FENRA-D1", "FENRA-D2",
            "FENRA-D3", "FENRA-D1-R", "FENRA-D2-R", "FENRA-D3-R", "FLUKE 914X", "FLUKE 914X-P",
            "FLUKE 917X", "FLUKE 917X-P", "FLUKE 9190", QStringLiteral("手动") }));
    // The words of the stored-word table in their fixed order, the manual choice among them.
    QStringList words = Tool::StoredWords();
    // Fifty-two entries, each present once.
    QCOMPARE(words.size(), 52);
    QCOMPARE(words.removeDuplicates(), 0);
    // The first stored word is the one shown as "None" in englishTexts.
    QCOMPARE(words.first(), QStringLiteral("空"));
    // The manual choice sits at index 15; it also ends both the criteria and the field model
    // lists.
    QCOMPARE(words.indexOf(QStringLiteral("手动")), 15);
    QCOMPARE(words.last(), QStringLiteral("四线制"));
}

QTEST_GUILESS_MAIN(TestToolWords)
#include "tst_toolwords.moc"
