/*
 * Tests how Tool stores channel configurations and layouts, and how it turns a picture into text
 * and back. Each test gets a fresh database in its own temporary directory. `config()` builds a
 * configuration whose list entries are distinct per field and per channel. `fieldsOf` flattens a
 * configuration or layout into strings so that two of them compare field by field. `rawRow` reads
 * back the exact text stored in a table, which lets the tests check both what Tool stores and what
 * it reads back.
 */
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "LogCapture.h"
#include "TestDatabase.h"
#include "Tool.h"

using Config = Tool::Struct_ChannelConfig;
using Layout = Tool::Struct_Layout;

namespace {

// The 15 list members of a configuration, in table column order. `config()` numbers its entries by
// position in this list and `fieldsOf` emits them in this order, so both depend on it.
QList<QStringList Config::*> listFields()
{
    return { &Config::ChannelNumber, &Config::ChannelLabel, &Config::ChannelType,
        &Config::ChannelFunction, &Config::ChannelWire, &Config::MX_B_M, &Config::MX_B_B,
        &Config::A_C0, &Config::B_C1, &Config::C_C2, &Config::D_C3, &Config::R0_C4, &Config::A4_C5,
        &Config::B4_C6, &Config::ChannelUnit };
}

// The 22 fields in column order, each list as its entries joined with "|".
QStringList fieldsOf(const Config &c)
{
    QStringList out = { c.Name, c.Time, c.Mode, c.Module, QString::number(c.Number) };
    for (QStringList Config::*field : listFields())
        out.append(QString::number((c.*field).size()) + ":" + (c.*field).join('|'));
    out.append(c.Way);
    out.append(c.Temp);
    return out;
}

// Fills every list field with `channels` entries named "c<position>-<channel>". With 2 channels,
// ChannelLabel (position 1) gets c1-0 and c1-1. ChannelType and ChannelUnit are then overwritten
// with repeated fixed text, so they do not follow that pattern.
Config config(const QString &name, const QString &mode, int channels)
{
    Config c;
    c.Name = name;
    c.Time = "2025-01-02 03:04:05";
    c.Mode = mode;
    c.Module = "1,0,1";
    c.Number = channels;
    // Counts positions in `listFields()`, not columns of the table.
    int column = 0;
    for (QStringList Config::*field : listFields()) {
        for (int ch = 0; ch < channels; ++ch)
            (c.*field).append(QStringLiteral("c%1-%2").arg(column).arg(ch));
        ++column;
    }
    c.ChannelType = QVector<QString>(channels, QStringLiteral("铂电阻")).toList();
    c.ChannelUnit = QVector<QString>(channels, QStringLiteral("\u2103")).toList();
    c.Way = QStringLiteral("外部补偿");
    // Temp is a single string that contains commas; the round trip checks that it comes back whole
    // and is not split.
    c.Temp = QStringLiteral("热电偶,K,二线制,1,2,3,4,5,6,7");
    return c;
}

QStringList fieldsOf(const Layout &l)
{
    return { l.Name, l.Time, l.Number, l.Image };
}

// A 5×3 image with mostly transparent pixels, three coloured pixels and one half-transparent
// pixel. Because it is not square, a swapped width and height fail the size check, and the
// half-transparent pixel checks that alpha survives.
QPixmap picture()
{
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(4, 2, QColor(10, 20, 30, 128));
    image.setPixelColor(2, 1, Qt::blue);
    return QPixmap::fromImage(image);
}

// Returns the first row of `table` as text, with NULL shown as "<null>". It returns an empty list
// when the table has no rows. The table name is pasted into the statement as is.
QStringList rawRow(const QString &table)
{
    QSqlQuery q(QStringLiteral("select * from ") + table);
    QStringList row;
    if (q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
    }
    return row;
}

} // namespace

// Channel configurations, layouts and the stored form of a layout picture.
class TestToolChannels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void configRoundTrip_data();
    void configRoundTrip();
    void emptyListsReadAsOneEmptyEntry();
    void entryWithCommaSplits();
    void shortListColumnsReadSafely();
    void configLookups_data();
    void configLookups();
    void configByModel();
    void configDeleteAndLogLines();
    void pictureRoundTrip();
    void emptyPictureEncoding();
    void badPictureTextGivesNull_data();
    void badPictureTextGivesNull();
    void layoutRoundTripAndDuplicate();
    void layoutLookups_data();
    void layoutLookups();
    void layoutDeleteAndLogLines();

private:
    // Replaced in `init`, so every test opens a database file in a new directory and the previous
    // directory is dropped.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestToolChannels::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestToolChannels::cleanup()
{
    // Closing here lets the next `init` open the default connection again on a new file.
    TestDatabase::closeDefault();
}

void TestToolChannels::configRoundTrip_data()
{
    QTest::addColumn<int>("channels");
    QTest::newRow("one channel") << 1;
    QTest::newRow("sixty channels") << 60;
}

void TestToolChannels::configRoundTrip()
{
    QFETCH(int, channels);
    const Config c = config(QStringLiteral("cfg"), QStringLiteral("Fluke 2638A"), channels);
    QVERIFY(Tool::addChannelConfig(c));
    QList<Config> list;
    QVERIFY(Tool::getChannelConfig(list));
    QCOMPARE(list.size(), 1);
    // Comparing the flattened fields covers all 22 fields, including the size of each list.
    QCOMPARE(fieldsOf(list.first()), fieldsOf(c));
    // Lists are stored joined with ",".
    const QStringList raw = rawRow(QStringLiteral("ChannelConfig"));
    // Columns 0–4 hold Name to Number, 5–19 hold the 15 lists in `listFields()` order, 20 holds
    // Way and 21 holds Temp.
    QCOMPARE(raw.size(), 22);
    QCOMPARE(raw.at(4), QString::number(channels));
    QCOMPARE(raw.at(5), c.ChannelNumber.join(','));
    QCOMPARE(raw.at(19), c.ChannelUnit.join(','));
    QCOMPARE(raw.at(21), c.Temp);
}

void TestToolChannels::emptyListsReadAsOneEmptyEntry()
{
    Config c;
    c.Name = QStringLiteral("empty");
    QVERIFY(Tool::addChannelConfig(c));
    const QStringList raw = rawRow(QStringLiteral("ChannelConfig"));
    // A default configuration is stored as empty text in every column and "0" for Number; no
    // column is NULL.
    QCOMPARE(raw,
        (QStringList { "empty", "", "", "", "0", "", "", "", "", "", "", "", "", "", "", "", "", "",
            "", "", "", "" }));
    const Config read = Tool::getChannelConfigName(QStringLiteral("empty"));
    QCOMPARE(read.Name, QStringLiteral("empty"));
    // Empty stored text splits back into one empty entry, not into an empty list.
    for (QStringList Config::*field : listFields())
        QCOMPARE(read.*field, QStringList { QString() });
}

void TestToolChannels::entryWithCommaSplits()
{
    Config c = config(QStringLiteral("comma"), QStringLiteral("LX31"), 2);
    // Entries are not escaped when joined, so "a,b" comes back as two entries: ChannelLabel reads
    // as 3 entries while the other lists keep 2.
    c.ChannelLabel = QStringList { QStringLiteral("a,b"), QStringLiteral("c") };
    QVERIFY(Tool::addChannelConfig(c));
    const Config read = Tool::getChannelConfigName(QStringLiteral("comma"));
    QCOMPARE(read.ChannelLabel, (QStringList { "a", "b", "c" }));
    QCOMPARE(read.ChannelNumber, c.ChannelNumber);
}

void TestToolChannels::shortListColumnsReadSafely()
{
    // A row written by hand with NULL and empty list columns, read by a statement with fewer
    // columns than the table: no field is read from outside the row.
    QSqlQuery q;
    // Number is given non-numeric text and every other column is left NULL.
    QVERIFY(
        q.exec(QStringLiteral("insert into ChannelConfig (Name, Number) values ('short', 'x')")));
    QList<Config> list;
    // Only 6 columns are selected. Fields past them, such as ChannelUnit and Way, come back as
    // defaults instead of being read from outside the row.
    QVERIFY(Tool::queryChannelConfig(list,
        QStringLiteral("select Name, Time, Mode, Module, Number, "
                       "ChannelNumber from ChannelConfig")));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().Name, QStringLiteral("short"));
    // The text "x" in Number reads as 0.
    QCOMPARE(list.first().Number, 0);
    QCOMPARE(list.first().ChannelNumber, QStringList { QString() });
    QCOMPARE(list.first().ChannelUnit, QStringList { QString() });
    QCOMPARE(list.first().Way, QString());
    // The full read replaces the list, and NULL list columns also read as one empty entry.
    QVERIFY(Tool::getChannelConfig(list));
    QCOMPARE(list.first().B4_C6, QStringList { QString() });
}

// Lookup by name counts as found only when exactly one row matches; no match and two identical
// rows both give a default Config.
void TestToolChannels::configLookups_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("found");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("stored twice") << 2 << false;
}

void TestToolChannels::configLookups()
{
    QFETCH(int, rows);
    QFETCH(bool, found);
    // An unrelated row is always present, so the lookup must filter by name.
    QVERIFY(Tool::addChannelConfig(config(QStringLiteral("other"), QStringLiteral("LX31"), 2)));
    // The apostrophe in the name checks that quoting survives both storing and lookup.
    const Config c = config(QStringLiteral("It's mine"), QStringLiteral("LX31"), 3);
    for (int i = 0; i < rows; ++i)
        QVERIFY(Tool::addChannelConfig(c));
    const Config read = Tool::getChannelConfigName(c.Name);
    QCOMPARE(fieldsOf(read), fieldsOf(found ? c : Config()));
    // A found config has Number 3, while a default Config has 0.
    QCOMPARE(read.Number > 0, found);
}

void TestToolChannels::configByModel()
{
    QVERIFY(Tool::addChannelConfig(config(QStringLiteral("a"), QStringLiteral("LX31"), 1)));
    QVERIFY(Tool::addChannelConfig(config(QStringLiteral("b"), QStringLiteral("LX30-RM"), 1)));
    QVERIFY(Tool::addChannelConfig(config(QStringLiteral("c"), QStringLiteral("LX31"), 1)));
    QList<Config> list = Tool::getChannelConfigMode(QStringLiteral("LX31"));
    // The rows come back in the order they were added.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).Name, QStringLiteral("a"));
    QCOMPARE(list.at(1).Name, QStringLiteral("c"));
    // The mode must match exactly; "LX3" does not match "LX31".
    QVERIFY(Tool::getChannelConfigMode(QStringLiteral("LX3")).isEmpty());
    // With the database closed, both lookups return empty results instead of failing.
    TestDatabase::closeDefault();
    QVERIFY(Tool::getChannelConfigMode(QStringLiteral("LX31")).isEmpty());
    QCOMPARE(fieldsOf(Tool::getChannelConfigName(QStringLiteral("a"))), fieldsOf(Config()));
}

void TestToolChannels::configDeleteAndLogLines()
{
    Config c = config(QStringLiteral("del"), QStringLiteral("LX31"), 2);
    LogCapture log;
    QVERIFY(Tool::addChannelConfig(c));
    QVERIFY(Tool::deleteChannelConfig(QStringLiteral("del")));
    // Deleting a name that is not stored still succeeds and still logs, so there are three lines:
    // the insert and two deletes.
    QVERIFY(Tool::deleteChannelConfig(QStringLiteral("never")));
    QCOMPARE(log.messages().size(), 3);
    // The log shows the statement with its values inlined as quoted text; Number appears as '2'.
    QVERIFY2(log.messages().at(0).startsWith(QStringLiteral(
                 "添加通道配置： \"insert into ChannelConfig values ( 'del','2025-01-02 03:04:05',"
                 "'LX31','1,0,1','2','c0-0,c0-1','c1-0,c1-1','铂电阻,铂电阻',")),
        qPrintable(log.messages().at(0)));
    QVERIFY(log.messages().at(0).endsWith(
        QStringLiteral("'外部补偿','热电偶,K,二线制,1,2,3,4,5,6,7')\"")));
    QCOMPARE(log.messages().at(1),
        QStringLiteral("删除通道配置： \"delete from ChannelConfig where Name = 'del'\""));
    QList<Config> list;
    QVERIFY(Tool::getChannelConfig(list));
    QVERIFY(list.isEmpty());
}

void TestToolChannels::pictureRoundTrip()
{
    const QPixmap original = picture();
    const QString text = Tool::PixmapToText(original);
    // Base64 of a 32-bit big-endian 1 followed by a PNG file.
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QCOMPARE(bytes.left(4), QByteArray("\x00\x00\x00\x01", 4));
    QCOMPARE(bytes.mid(4, 8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // Decoding and re-encoding give the same text, so the text is plain padded Base64 with no line
    // breaks.
    QCOMPARE(QString::fromLatin1(QByteArray::fromBase64(text.toLatin1()).toBase64()), text);

    const QPixmap back = Tool::TextToPixmap(text);
    QCOMPARE(back.size(), original.size());
    // Both sides are converted to one pixel format before comparing, so the check is on pixels,
    // not on how each pixmap stores them.
    QCOMPARE(back.toImage().convertToFormat(QImage::Format_ARGB32),
        original.toImage().convertToFormat(QImage::Format_ARGB32));
}

void TestToolChannels::emptyPictureEncoding()
{
    // An empty pixmap still encodes to a short fixed text, and that text decodes to a null pixmap.
    // The layout tests below use it as the picture of an empty layout.
    QCOMPARE(Tool::PixmapToText(QPixmap()), QStringLiteral("AAAAAA=="));
    QVERIFY(Tool::TextToPixmap(QStringLiteral("AAAAAA==")).isNull());
}

void TestToolChannels::badPictureTextGivesNull_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("not base64") << QStringLiteral("%%%");
    // The first 12 characters of a valid encoding must give a null pixmap, not part of an image.
    QTest::newRow("cut short") << Tool::PixmapToText(picture()).left(12);
}

void TestToolChannels::badPictureTextGivesNull()
{
    QFETCH(QString, text);
    QVERIFY(Tool::TextToPixmap(text).isNull());
}

void TestToolChannels::layoutRoundTripAndDuplicate()
{
    Layout l;
    l.Name = QStringLiteral("布点图1");
    l.Time = "2025-01-02 03:04:05";
    l.Number = "12";
    l.Image = Tool::PixmapToText(picture());
    LogCapture log;
    QVERIFY(Tool::addLayout(l));
    // Unlike adding a channel configuration, adding a layout logs nothing when it succeeds.
    QVERIFY(log.messages().isEmpty());
    QList<Layout> list;
    QVERIFY(Tool::getLayout(list));
    QCOMPARE(list.size(), 1);
    QCOMPARE(fieldsOf(list.first()), fieldsOf(l));
    QCOMPARE(
        Tool::TextToPixmap(list.first().Image).toImage().convertToFormat(QImage::Format_ARGB32),
        picture().toImage().convertToFormat(QImage::Format_ARGB32));

    Layout again = l;
    again.Number = "0";
    again.Image = Tool::PixmapToText(QPixmap());
    // A second layout with an existing name is refused, and the stored layout keeps its first
    // values.
    QVERIFY(!Tool::addLayout(again));
    QCOMPARE(fieldsOf(Tool::getLayoutName(l.Name)), fieldsOf(l));
}

void TestToolChannels::layoutLookups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    // "Plan" is part of "O'Plan" but must not match it, and an empty name finds nothing; both give
    // a default Layout.
    QTest::newRow("stored") << QStringLiteral("O'Plan") << true;
    QTest::newRow("missing") << QStringLiteral("Plan") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestToolChannels::layoutLookups()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    // The values are given in the order Name, Time, Number, Image.
    const Layout l = { QStringLiteral("O'Plan"), "2025-01-01 00:00:00", "0", "AAAAAA==" };
    QVERIFY(Tool::addLayout(l));
    QCOMPARE(fieldsOf(Tool::getLayoutName(name)), fieldsOf(found ? l : Layout()));
}

void TestToolChannels::layoutDeleteAndLogLines()
{
    QVERIFY(Tool::addLayout({ QStringLiteral("a"), "t", "0", "AAAAAA==" }));
    QVERIFY(Tool::addLayout({ QStringLiteral("b"), "t", "0", "AAAAAA==" }));
    LogCapture log;
    QVERIFY(Tool::deleteLayout(QStringLiteral("a")));
    QVERIFY(Tool::deleteLayout(QStringLiteral("never")));
    // Every delete is logged with its statement, including the one for a name that is not stored.
    QCOMPARE(log.messages(),
        (QStringList { QStringLiteral("删除布点图： \"delete from Layout where Name = 'a'\""),
            QStringLiteral("删除布点图： \"delete from Layout where Name = 'never'\"") }));
    // The list is filled beforehand, so a size of 1 shows that `getLayout` replaces its contents
    // instead of appending to them.
    QList<Layout> list = { Layout() };
    QVERIFY(Tool::getLayout(list));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().Name, QStringLiteral("b"));
    // A query on a table that does not exist fails and leaves the list as it was.
    QVERIFY(!Tool::queryLayout(list, QStringLiteral("select * from Layouts")));
    QCOMPARE(list.size(), 1);
}

QTEST_MAIN(TestToolChannels)
#include "tst_toolchannels.moc"
