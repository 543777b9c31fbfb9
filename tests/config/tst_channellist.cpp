/*
 * Tests ChannelList::fromConfig, which turns a stored configuration of parallel per-channel string
 * lists into a list of Collection::Channel. threeChannels gives each list different values per
 * index, so a field taken from the wrong list or the wrong index shows up. The slots check the
 * field mapping and the parsing of the gain and offset texts. They also check that labels are
 * never read, and what a Number of zero, below zero or above the list lengths yields.
 */
#include <QtTest>

#include "ChannelList.h"

namespace {

// The third channel's gain is empty, its offset uses a comma and its first coefficient is a word,
// so one fixture carries texts that do not parse as numbers; Way and Temp are single values for
// the whole configuration.
Tool::Struct_ChannelConfig threeChannels()
{
    Tool::Struct_ChannelConfig c;
    c.Name = QStringLiteral("c");
    c.Mode = QStringLiteral("Fluke 2638A");
    c.Module = QStringLiteral("1,0,0,0,0,0");
    c.Number = 3;
    c.ChannelNumber = QStringList { "101", "102", "103" };
    c.ChannelLabel = QStringList { "CH101", "CH102", "CH103" };
    c.ChannelType = QStringList { "热电偶", "铂电阻", "直流电压" };
    c.ChannelFunction = QStringList { "K", "PT385", "100mV" };
    c.ChannelWire = QStringList { "二线制", "四线制", "二线制" };
    c.MX_B_M = QStringList { "1", "2.5", "" };
    c.MX_B_B = QStringList { "0", "-0.5", "1,5" };
    c.A_C0 = QStringList { "0", "1.2E-05", "abc" };
    c.B_C1 = QStringList { "1", "2", "3" };
    c.C_C2 = QStringList { "4", "5", "6" };
    c.D_C3 = QStringList { "7", "8", "9" };
    c.R0_C4 = QStringList { "100", "100.0", "" };
    c.A4_C5 = QStringList { "a", "b", "c" };
    c.B4_C6 = QStringList { "x", "y", "z" };
    c.ChannelUnit = QStringList { "℃", "℃", "mV" };
    c.Way = QStringLiteral("外部补偿");
    c.Temp = QStringLiteral("铂电阻,PT385,四线制,0,0,0,0,100,0,0");
    return c;
}

} // namespace

class TestChannelList : public QObject
{
    Q_OBJECT

private slots:
    void fields();
    void gainsAndOffsets_data();
    void gainsAndOffsets();
    void labelsNotRead();
    void emptyForNoChannels_data();
    void emptyForNoChannels();
    void shortListsGiveEmptyEntries();
};

void TestChannelList::fields()
{
    const Tool::Struct_ChannelConfig c = threeChannels();
    // Text fields are copied per index, the range comes from ChannelFunction, and both
    // compensation fields repeat the configuration-wide Way and Temp on every channel.
    const QList<Collection::Channel> list = ChannelList::fromConfig(c);
    QCOMPARE(list.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Collection::Channel &ch = list.at(i);
        QCOMPARE(ch.number, c.ChannelNumber.at(i));
        QCOMPARE(ch.type, c.ChannelType.at(i));
        QCOMPARE(ch.range, c.ChannelFunction.at(i));
        QCOMPARE(ch.wire, c.ChannelWire.at(i));
        QCOMPARE(ch.unit, c.ChannelUnit.at(i));
        QCOMPARE(ch.A_C0, c.A_C0.at(i));
        QCOMPARE(ch.B_C1, c.B_C1.at(i));
        QCOMPARE(ch.C_C2, c.C_C2.at(i));
        QCOMPARE(ch.D_C3, c.D_C3.at(i));
        QCOMPARE(ch.R0_C4, c.R0_C4.at(i));
        QCOMPARE(ch.A4_C5, c.A4_C5.at(i));
        QCOMPARE(ch.B4_C6, c.B4_C6.at(i));
        QCOMPARE(ch.compensation, c.Way);
        QCOMPARE(ch.compensationValue, c.Temp);
    }
}

// Empty text, a decimal comma and a word are all expected to give 0, while exponent notation
// parses; QCOMPARE on floats uses a fuzzy comparison, so 1.25e-4 need not match bit for bit.
void TestChannelList::gainsAndOffsets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::newRow("one") << "1" << 1.0f;
    QTest::newRow("decimal") << "2.5" << 2.5f;
    QTest::newRow("negative") << "-0.5" << -0.5f;
    QTest::newRow("empty") << "" << 0.0f;
    QTest::newRow("decimal comma") << "1,5" << 0.0f;
    QTest::newRow("exponent") << "1.25E-4" << 1.25e-4f;
    QTest::newRow("word") << "abc" << 0.0f;
}

void TestChannelList::gainsAndOffsets()
{
    QFETCH(QString, text);
    QFETCH(float, value);
    Tool::Struct_ChannelConfig c = threeChannels();
    // Channel 1 takes the text as gain and channel 2 as offset, so each row checks both numeric
    // fields on channels whose other values differ.
    c.MX_B_M[1] = text;
    c.MX_B_B[2] = text;
    const QList<Collection::Channel> list = ChannelList::fromConfig(c);
    QCOMPARE(list.at(1).MX_B_M, value);
    QCOMPARE(list.at(2).MX_B_B, value);
}

// Two configurations that differ only in their labels must give channels equal in every field.
void TestChannelList::labelsNotRead()
{
    Tool::Struct_ChannelConfig a = threeChannels();
    Tool::Struct_ChannelConfig b = a;
    b.ChannelLabel = QStringList { "x", "y", "z" };
    const QList<Collection::Channel> la = ChannelList::fromConfig(a);
    const QList<Collection::Channel> lb = ChannelList::fromConfig(b);
    QCOMPARE(la.size(), lb.size());
    // Every field: a label taken into any of them would show here.
    for (int i = 0; i < la.size(); ++i) {
        const Collection::Channel &x = la.at(i);
        const Collection::Channel &y = lb.at(i);
        const QStringList tx { x.number, x.type, x.range, x.wire, x.unit, x.A_C0, x.B_C1, x.C_C2,
            x.D_C3, x.R0_C4, x.A4_C5, x.B4_C6, x.compensation, x.compensationValue };
        const QStringList ty { y.number, y.type, y.range, y.wire, y.unit, y.A_C0, y.B_C1, y.C_C2,
            y.D_C3, y.R0_C4, y.A4_C5, y.B4_C6, y.compensation, y.compensationValue };
        QCOMPARE(tx, ty);
        QCOMPARE(x.MX_B_M, y.MX_B_M);
        QCOMPARE(x.MX_B_B, y.MX_B_B);
    }
}

void TestChannelList::emptyForNoChannels_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -1;
}

// Number, not the list lengths, decides how many channels come out: zero or a negative value gives
// none even though every list holds three entries.
void TestChannelList::emptyForNoChannels()
{
    QFETCH(int, number);
    Tool::Struct_ChannelConfig c = threeChannels();
    c.Number = number;
    QVERIFY(ChannelList::fromConfig(c).isEmpty());
}

void TestChannelList::shortListsGiveEmptyEntries()
{
    Tool::Struct_ChannelConfig c = threeChannels();
    // One above the list lengths: the extra channel gets empty strings for list-backed fields, 0
    // for the gain, and still the shared compensation text.
    c.Number = 4;
    const QList<Collection::Channel> list = ChannelList::fromConfig(c);
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(3).number, QString());
    QCOMPARE(list.at(3).A_C0, QString());
    QCOMPARE(list.at(3).MX_B_M, 0.0f);
    QCOMPARE(list.at(3).compensation, c.Way);
}

// No widgets are used, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestChannelList)
#include "tst_channellist.moc"
