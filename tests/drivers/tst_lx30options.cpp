/*
 * Checks the option lists and the channel check that the two logger models expose through
 * factory-made Collection drivers. Each test builds its own driver with newCollection, so no state
 * carries between tests. The driver is used at once without a null check, so the factory must
 * return a driver for both "LX30-RM" and "LX30-HT". The data functions feed row tables into
 * channelList and checkChannel. checkChannel expects the error text to be written only when the
 * check fails.
 */
#include <QtTest>

#include <memory>

#include "Collection.h"
#include "CollectionFactory.h"

namespace {

// Builds a Channel from five texts; every other field keeps Channel's own default.
Collection::Channel channel(const QString &number, const QString &type, const QString &range,
    const QString &wire, const QString &unit)
{
    Collection::Channel c;
    c.number = number;
    c.type = type;
    c.range = range;
    c.wire = wire;
    c.unit = unit;
    return c;
}

// Returns the inclusive range as decimal texts: numbers(1, 3) gives "1", "2", "3", and from > to
// gives an empty list.
QStringList numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list.append(QString::number(n));
    return list;
}

using Channels = QList<Collection::Channel>;

} // namespace

// Registers the alias so that a QTest column can hold a list of channels.
Q_DECLARE_METATYPE(Channels)

// The option lists and the configuration check of the two text-command loggers.
class TstLX30Options : public QObject
{
    Q_OBJECT

private slots:
    void channelList_data();
    void channelList();
    void typeAndUnitLists();
    void checkChannel_data();
    void checkChannel();
};

void TstLX30Options::channelList_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");
    // A count of 0, or one above the model's maximum (70 for RM, 20 for HT), gives the full list,
    // as does a count equal to the maximum. A smaller count cuts the list at that number, so RM's
    // 68 drops channel 69.
    QTest::newRow("RM count 0") << "LX30-RM" << 0 << numbers(1, 69);
    QTest::newRow("RM count 70") << "LX30-RM" << 70 << numbers(1, 69);
    QTest::newRow("RM count 68 leaves out pressure") << "LX30-RM" << 68 << numbers(1, 68);
    QTest::newRow("RM count 69") << "LX30-RM" << 69 << numbers(1, 69);
    QTest::newRow("RM count 3") << "LX30-RM" << 3 << numbers(1, 3);
    QTest::newRow("HT count 0") << "LX30-HT" << 0 << numbers(1, 19);
    QTest::newRow("HT count 20") << "LX30-HT" << 20 << numbers(1, 19);
    QTest::newRow("HT count 19") << "LX30-HT" << 19 << numbers(1, 19);
    QTest::newRow("HT count 5") << "LX30-HT" << 5 << numbers(1, 5);
}

void TstLX30Options::channelList()
{
    QFETCH(QString, model);
    QFETCH(int, count);
    QFETCH(QStringList, expected);
    // The unique_ptr owns and deletes the driver at the end of each row.
    std::unique_ptr<Collection> driver(newCollection(model));
    // The same second argument is passed in every row, so the expected list depends only on the
    // model and the count.
    QCOMPARE(driver->GetChannelList(count, QStringLiteral("1,0,1")), expected);
}

void TstLX30Options::typeAndUnitLists()
{
    std::unique_ptr<Collection> rm(newCollection(QStringLiteral("LX30-RM")));
    // On RM, channel 68 offers only the thermocouple type and channel 69 only pressure.
    QCOMPARE(rm->GetTypeList(68), QStringList { QStringLiteral("热电偶") });
    QCOMPARE(rm->GetTypeList(69), QStringList { QStringLiteral("压力") });
    QCOMPARE(rm->GetRangeList(QStringLiteral("热电偶")),
        QStringList({ "B", "E", "J", "K", "N", "R", "S", "T" }));
    QCOMPARE(rm->GetRangeList(QStringLiteral("压力")), QStringList { QStringLiteral("Auto") });
    // A type that RM does not offer gets an empty range list, not a fallback.
    QVERIFY(rm->GetRangeList(QStringLiteral("铂电阻")).isEmpty());
    QCOMPARE(rm->GetUnitList(QStringLiteral("热电偶")), QStringList({ "℃", "mV", "V" }));
    QCOMPARE(rm->GetUnitList(QStringLiteral("压力")), QStringList({ "Pa", "KPa", "mV", "V" }));
    // An empty type gives the union of the per-type unit lists in the order shown: 3 thermocouple
    // units and 4 pressure units share "mV" and "V", which leaves 5.
    QCOMPARE(rm->GetUnitList(QString()), QStringList({ "℃", "Pa", "KPa", "mV", "V" }));
    QCOMPARE(rm->GetChannelMax(QString()), 69);
    // The K letter yields seven flags, all false.
    QCOMPARE(rm->GetCoefficientMask(QStringLiteral("K")),
        QList<bool>() << false << false << false << false << false << false << false);
    QCOMPARE(rm->GetRateList(), QStringList { QStringLiteral("默认") });
    QCOMPARE(rm->GetCommunicationList(), QStringList({ "串口", "网络" }));

    std::unique_ptr<Collection> ht(newCollection(QStringLiteral("LX30-HT")));
    QCOMPARE(ht->GetTypeList(15), QStringList { QStringLiteral("铂电阻") });
    QCOMPARE(ht->GetTypeList(16), QStringList { QStringLiteral("湿度") });
    // HT answers "Auto" for any type text, even one it does not know.
    QCOMPARE(ht->GetRangeList(QStringLiteral("whatever")), QStringList { QStringLiteral("Auto") });
    QCOMPARE(ht->GetUnitList(QStringLiteral("铂电阻")), QStringList { QStringLiteral("℃") });
    QCOMPARE(ht->GetUnitList(QStringLiteral("湿度")), QStringList { QStringLiteral("%RH") });
    QCOMPARE(ht->GetUnitList(QString()), QStringList({ "℃", "%RH" }));
    QCOMPARE(ht->GetWireList(QStringLiteral("湿度")), QStringList { QStringLiteral("四线制") });
    QCOMPARE(ht->GetChannelMax(QString()), 19);
    // HT has no reference setting: both calls fail, and GetReference leaves its argument as it
    // was.
    QVERIFY(!ht->SetReference());
    QString value = QStringLiteral("untouched");
    QVERIFY(!ht->GetReference(value));
    QCOMPARE(value, QStringLiteral("untouched"));
}

void TstLX30Options::checkChannel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<Channels>("channels");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");

    // Both are valid RM channels, reused in several rows as the correct part of a list.
    const Collection::Channel k1 = channel("1", "热电偶", "K", "二线制", "℃");
    const Collection::Channel p69 = channel("69", "压力", "Auto", "二线制", "KPa");
    // An empty list is refused outright, with its own message.
    QTest::newRow("RM empty") << "LX30-RM" << Channels {} << false << "通道未设置！";
    QTest::newRow("RM valid") << "LX30-RM" << Channels { k1, p69 } << true << "";
    QTest::newRow("RM 69 as thermocouple")
        << "LX30-RM" << Channels { k1, channel("69", "热电偶", "K", "二线制", "℃") } << false
        << "通道69类型错误！";
    QTest::newRow("RM unknown letter")
        << "LX30-RM" << Channels { channel("2", "热电偶", "X", "二线制", "℃") } << false
        << "通道2功能错误！";
    QTest::newRow("RM four-wire") << "LX30-RM"
                                  << Channels { channel("3", "热电偶", "K", "四线制", "℃") }
                                  << false << "通道3接线线制错误！";
    QTest::newRow("RM Pa on a thermocouple")
        << "LX30-RM" << Channels { channel("4", "热电偶", "K", "二线制", "Pa") } << false
        << "通道4单位错误！";
    // Each of the three channels is valid on its own; the failure comes only from the three
    // distinct units across them, one over the limit of two.
    QTest::newRow("RM three units") << "LX30-RM"
                                    << Channels { k1, channel("2", "热电偶", "K", "二线制", "mV"),
                                           channel("3", "热电偶", "K", "二线制", "V") }
                                    << false << "单位不许超过2个！";
    // Only the first fault in list order is reported: channel 5's unit comes before channel 69's
    // type.
    QTest::newRow("RM first fault wins") << "LX30-RM"
                                         << Channels { channel("5", "热电偶", "K", "二线制", "Pa"),
                                                channel("69", "热电偶", "K", "二线制", "℃") }
                                         << false << "通道5单位错误！";

    const Collection::Channel t1 = channel("1", "铂电阻", "Auto", "四线制", "℃");
    QTest::newRow("HT valid with two units")
        << "LX30-HT" << Channels { t1, channel("16", "湿度", "Auto", "四线制", "%RH") } << true
        << "";
    QTest::newRow("HT 16 as PRT") << "LX30-HT"
                                  << Channels { channel("16", "铂电阻", "Auto", "四线制", "℃") }
                                  << false << "通道16类型错误！";
    QTest::newRow("HT humidity in degrees")
        << "LX30-HT" << Channels { t1, channel("17", "湿度", "Auto", "四线制", "℃") } << false
        << "通道17单位错误！";
    QTest::newRow("HT two-wire") << "LX30-HT"
                                 << Channels { channel("2", "铂电阻", "Auto", "二线制", "℃") }
                                 << false << "通道2接线线制错误！";
}

void TstLX30Options::checkChannel()
{
    QFETCH(QString, model);
    QFETCH(Channels, channels);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    std::unique_ptr<Collection> driver(newCollection(model));
    // Seeded so that a successful check that still wrote to the text would fail the comparison on
    // the next lines.
    QString text = QStringLiteral("untouched");
    QCOMPARE(driver->CheckChannel(channels, text), ok);
    QCOMPARE(text, ok ? QStringLiteral("untouched") : error);
}

QTEST_GUILESS_MAIN(TstLX30Options)
#include "tst_lx30options.moc"
