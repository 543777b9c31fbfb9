/*
 * Runs each acquisition model's channel check against channel lists it must refuse, and compares
 * the error text under two translators loaded from the build directory. Each data row pairs a
 * model and a channel list with the expected Chinese and English message. The test installs one
 * translator at a time around CheckChannel, so the message is translated when it is built. Every
 * row also checks that the English text holds no CJK ideograph.
 */
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

#include <memory>

#include "Collection.h"
#include "CollectionFactory.h"
#include "FlukeDaqFixture.h"

namespace {

// Builds a channel of type 热电偶, range K and wiring 二线制 through flukeChannel. Only the number and
// the unit vary, and the unit defaults to ℃.
Collection::Channel thermocouple(const QString &number, const QString &unit = QStringLiteral("℃"))
{
    return flukeChannel(
        number, QStringLiteral("热电偶"), QStringLiteral("K"), QStringLiteral("二线制"), unit);
}

using Channels = QList<Collection::Channel>;

} // namespace

// Registers the list type as a metatype so that QTest can use it as a data column.
Q_DECLARE_METATYPE(Channels)

// Every model's channel-check refusals as the set-up page shows them: Chinese under the Chinese
// translation, English, with no Chinese left in it, under the English one (the released files).
class TstChannelRefusals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusal_data();
    void refusal();

private:
    QTranslator m_chinese;
    QTranslator m_english;
};

void TstChannelRefusals::initTestCase()
{
    // The directory comes from the environment variable MERVO_BINARY_DIR. If either file fails to
    // load, the QVERIFY in initTestCase stops the whole test case before any row runs.
    const QDir dir(qEnvironmentVariable("MERVO_BINARY_DIR"));
    QVERIFY(m_chinese.load(dir.filePath(QStringLiteral("mervo_zh.qm"))));
    QVERIFY(m_english.load(dir.filePath(QStringLiteral("mervo_en.qm"))));
}

void TstChannelRefusals::refusal_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");

    const QString prt = QStringLiteral("铂电阻");
    const QString w3 = QStringLiteral("三线制");
    const QString w4 = QStringLiteral("四线制");
    // The checks every model shares.
    QTest::newRow("no channel") << "LX31" << Channels {} << "通道未设置！"
                                << "No channel is set!";
    // The refusal names the channel by its number, here 125, in both languages.
    QTest::newRow("type") << "LX31" << Channels { thermocouple("125") } << "通道125类型错误！"
                          << "Channel 125: wrong type!";
    // The range "X" is unknown for a thermocouple, so the 2638A refuses it.
    QTest::newRow("range") << "Fluke 2638A"
                           << Channels { flukeChannel("103", "热电偶", "X", "二线制") }
                           << "通道103功能错误！"
                           << "Channel 103: wrong range!";
    QTest::newRow("wiring") << "LX31" << Channels { flukeChannel("101", "热电偶", "K", w4) }
                            << "通道101接线线制错误！"
                            << "Channel 101: wrong wiring!";
    // No unit argument is given to flukeChannel here, and the LX31 refuses the resulting unit for
    // a 电阻 channel.
    QTest::newRow("unit") << "LX31" << Channels { flukeChannel("101", "电阻", "Auto", "二线制") }
                          << "通道101单位错误！"
                          << "Channel 101: wrong unit!";
    QTest::newRow("text logger type")
        << "LX30-RM" << Channels { thermocouple("1"), thermocouple("69") } << "通道69类型错误！"
        << "Channel 69: wrong type!";
    // ℃, mV and V make three distinct units, one more than the text logger allows.
    QTest::newRow("text logger three units")
        << "LX30-RM"
        << Channels { thermocouple("1"), thermocouple("2", "mV"), thermocouple("3", "V") }
        << "单位不许超过2个！"
        << "No more than 2 units are allowed!";
    // The register logger's own.
    QTest::newRow("register logger no channel") << "LX30-TC" << Channels {} << "通道未设置！"
                                                << "No channel is set!";
    // With a four-wire input on 101, the register logger refuses the channel numbering; the second
    // channel, 109, is a plain thermocouple.
    QTest::newRow("register logger four-wire")
        << "LX30-TC" << Channels { flukeChannel("101", "热电偶", "K", w4), thermocouple("109") }
        << "四线制下通道编号超限！"
        << "Channel number out of range for 4-wire!";
    // ℃ and mV are two units, already one more than the register logger allows.
    QTest::newRow("register logger two units")
        << "LX30-TC" << Channels { thermocouple("101"), thermocouple("102", "mV") }
        << "单位不许超过1个！"
        << "Only 1 unit is allowed!";
    // The wiring word is said in the interface's language too.
    QTest::newRow("upper input two-wire only")
        << "LX31" << Channels { flukeChannel("115", "电阻", "Auto", w3, "Ω") }
        << "115不能被设置为:三线制"
        << "115 cannot be set to: 3-wire";
    QTest::newRow("Fluke input two-wire only")
        << "Fluke 2638A" << Channels { flukeChannel("112", prt, "PT392", w3) }
        << "112不能被设置为:三线制"
        << "112 cannot be set to: 3-wire";
    // A four-wire PT385 on 101 leaves 111 taken, so the thermocouple on 111 is refused as
    // occupied.
    QTest::newRow("occupied") << "Fluke 1586A"
                              << Channels { flukeChannel("101", prt, "PT385", w4),
                                     thermocouple("111") }
                              << "111已被占用！"
                              << "111 is already in use!";
    // Both channels are thermocouples, one in ℃ and one in ℉; the mix alone causes the refusal.
    QTest::newRow("two temperature units")
        << "Fluke 2638A" << Channels { thermocouple("101"), thermocouple("102", "℉") }
        << "不能同时设置两个温度单位！"
        << "Two temperature units cannot be set at the same time!";
    // 102 listed before 101 is refused even though both channels are valid on their own.
    QTest::newRow("not ascending")
        << "LX31" << Channels { thermocouple("102"), thermocouple("101") }
        << "通道编号须按升序排列！"
        << "Channel numbers must be in ascending order!";
}

void TstChannelRefusals::refusal()
{
    QFETCH(QString, model);
    QFETCH(Channels, channels);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    // Each row gets a fresh driver. An unknown model name would give null, and QVERIFY would stop
    // the row.
    std::unique_ptr<Collection> driver(newCollection(model));
    QVERIFY(driver);
    const struct
    {
        QTranslator *translator;
        QString expected;
    } languages[] = { { &m_chinese, chinese }, { &m_english, english } };
    // The same driver is checked once per language, so its check must give the same refusal on
    // repeated calls.
    for (const auto &language : languages) {
        QVERIFY(QCoreApplication::installTranslator(language.translator));
        QString error;
        const bool accepted = driver->CheckChannel(channels, error);
        // The translator is removed before the asserts. A failing QVERIFY or QCOMPARE returns
        // early, and removing it first keeps it from leaking into later rows.
        QCoreApplication::removeTranslator(language.translator);
        QVERIFY(!accepted);
        QCOMPARE(error, language.expected);
    }
    // \x{4e00}-\x{9fff} is the CJK Unified Ideographs block. Any Chinese character left in the
    // English text fails here, and the message shows that text.
    QVERIFY2(!english.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))),
        qPrintable(english));
}

QTEST_GUILESS_MAIN(TstChannelRefusals)
#include "tst_channelrefusals.moc"
