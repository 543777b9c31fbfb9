/*
 * Checks how the LX30-RM and LX30-HT drivers read back a recording saved as CSV. Each test writes
 * a file into a fresh temporary directory with write(), opens it with OpenCSV for a list of
 * channel numbers, then asks GetCSVData for the row at a time offset from Ten. RM rows end in
 * check characters built by rmLine, and their times carry milliseconds. HT rows carry whole
 * seconds and end with "Max"/"Min" summary rows. OpenCSV must come before GetCSVData, and a failed
 * open or a closed file gives no data.
 */
#include <QtTest>

#include <memory>

#include "Collection.h"
#include "CollectionFactory.h"
#include "SimCodec.h"

namespace {

using Channels = QList<Collection::Channel>;

// Only the number is set: it is all that the heading is matched against in these tests.
Channels channelsNamed(const QStringList &numbers)
{
    Channels list;
    for (const QString &number : numbers) {
        Collection::Channel c;
        c.number = number;
        list.append(c);
    }
    return list;
}

// The reference time that every row and every lookup is offset from; it carries milliseconds
// because RM rows do.
const QDateTime Ten = QDateTime::fromString(
    QStringLiteral("2024-05-01 10:00:00.000"), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));

// A line of an LX30-RM recording: the fields, a comma, the check characters of everything
// before them, the line end.
QByteArray rmLine(const QByteArray &fields, const QByteArray &eol, bool upperCase = false)
{
    // The comma belongs to the checked body, so the check characters cover every field and the
    // separator before them: fields "1,x" give body "1,x," and the line body + check + eol.
    const QByteArray body = fields + ',';
    return body + sim::xorCheckChars(body, upperCase) + eol;
}

// An RM data row: the record number, the time to the millisecond, the comma-separated channel
// values, then rmLine adds the check characters and the line end.
QByteArray rmRow(
    int record, const QDateTime &time, const QByteArray &values, const QByteArray &eol = "\r\n")
{
    return rmLine(QByteArray::number(record) + ','
            + time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toLatin1() + ',' + values,
        eol);
}

// Six fields: Record and Time, three channel columns, then the check column. The column masks in
// rmOpen_data index exactly these six.
const QByteArray RmHeading = "Record,Time,CH1(C),CH2(C),CH69(P),Check\r\n";

// An invalid time leaves the time field empty, as in the summary rows. The trailing ",0" fills the
// heading's last (Alarm) column.
QByteArray htRow(const QByteArray &record, const QDateTime &time, const QByteArray &values)
{
    const QByteArray when = time.isValid()
        ? time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1()
        : QByteArray();
    return record + ',' + when + ',' + values + ",0\r\n";
}

const QByteArray HtHeading = "Record,Time,CH1(℃),CH2(℃),CH16(%RH),Alarm\r\n";

} // namespace

Q_DECLARE_METATYPE(Channels)

// Reading back the recordings of the two text-command loggers.
class TstLX30Csv : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rmOpen_data();
    void rmOpen();
    void rmRowWithin_data();
    void rmRowWithin();
    void rmSearchGoesForward();
    void rmCheckCharacters_data();
    void rmCheckCharacters();
    void htOpen_data();
    void htOpen();
    void htWholeSecondsAndSummaryRows();
    void closedFileFindsNothing();

private:
    QString write(const QByteArray &contents);

    // Made anew by init for each test function; files numbers the writes, so each write within a
    // test gets a new name (rec1.csv, rec2.csv, …) and never overwrites an earlier file.
    std::unique_ptr<QTemporaryDir> dir;
    int files = 0;
};

void TstLX30Csv::init()
{
    // Resetting drops the previous test's directory, so each test starts with an empty one.
    dir.reset(new QTemporaryDir);
    QVERIFY(dir->isValid());
}

QString TstLX30Csv::write(const QByteArray &contents)
{
    const QString path = dir->filePath(QStringLiteral("rec%1.csv").arg(++files));
    QFile file(path);
    // An empty path comes back when the file cannot be made, and the open that follows then fails.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(contents);
    return path;
}

void TstLX30Csv::rmOpen_data()
{
    QTest::addColumn<QByteArray>("heading");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<bool>>("columns");

    // One entry per heading field; true marks a channel column whose value is expected, in heading
    // order. Here fields 2 to 4 are CH1, CH2 and CH69, whatever the order of the numbers asked
    // for.
    const QList<bool> all = { false, false, true, true, true, false };
    QTest::newRow("all found") << RmHeading << QStringList({ "69", "1", "2" }) << true << all;
    QTest::newRow("LF line end") << QByteArray("Record,Time,CH1(C),CH2(C),CH69(P),Check\n")
                                 << QStringList({ "1", "2", "69" }) << true << all;
    QTest::newRow("subset") << RmHeading << QStringList({ "2" }) << true
                            << QList<bool>({ false, false, false, true, false, false });
    QTest::newRow("channel not recorded")
        << RmHeading << QStringList({ "1", "3" }) << false
        << QList<bool>({ false, false, true, false, false, false });
    // Channels 1 and 2 are both present, yet the open fails with "Chk" as the last field.
    QTest::newRow("five-character field after every channel")
        << QByteArray("Record,Time,CH1(C),CH2(C),CH3(C),Chk\r\n") << QStringList({ "1", "2" })
        << false << QList<bool>({ false, false, true, true, false });
    // "record" in lower case fails where "Record" opens.
    QTest::newRow("heading names are case-sensitive")
        << QByteArray("record,Time,CH1(C),CH2(C),Check\r\n") << QStringList({ "1" }) << false
        << QList<bool>();
    QTest::newRow("time column missing") << QByteArray("Record,Date,CH1(C),CH2(C),Check\r\n")
                                         << QStringList({ "1" }) << false << QList<bool>();
    QTest::newRow("four fields") << QByteArray("Record,Time,CH1(C),Check\r\n")
                                 << QStringList({ "1" }) << false << QList<bool>();
    // An empty file has no heading, so the open fails.
    QTest::newRow("empty file") << QByteArray() << QStringList({ "1" }) << false << QList<bool>();
}

void TstLX30Csv::rmOpen()
{
    QFETCH(QByteArray, heading);
    QFETCH(QStringList, numbers);
    QFETCH(bool, ok);
    QFETCH(QList<bool>, columns);
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("LX30-RM")));
    QCOMPARE(driver->OpenCSV(write(heading), channelsNamed(numbers)), ok);

    // The mask is checked only when the open succeeded; the second write gets a file of its own.
    if (ok) {
        // The columns are taken in the recording's order, whatever the order of the channels.
        const QString path = write(heading + rmRow(1, Ten, "21.500,22.500,101.300"));
        QVERIFY(driver->OpenCSV(path, channelsNamed(numbers)));
        QStringList values;
        QVERIFY(driver->GetCSVData(Ten, values));
        QStringList expected;
        const QStringList row = { "21.500", "22.500", "101.300" };
        // Value i sits in heading field i + 2, after Record and Time. For "subset" only i = 1
        // passes, so the expected list is { "22.500" }.
        for (int i = 0; i < row.size(); ++i) {
            if (columns.at(i + 2))
                expected.append(row.at(i));
        }
        QCOMPARE(values, expected);
    }
    driver->CloseCSV();
}

void TstLX30Csv::rmRowWithin_data()
{
    QTest::addColumn<int>("offsetMs");
    QTest::addColumn<bool>("found");
    // A row is taken only when it lies strictly within 1 s of the wanted time: 999 ms is found,
    // and exactly 1000 ms either way is not.
    QTest::newRow("0.9 s late") << 900 << true;
    QTest::newRow("0.9 s early") << -900 << true;
    QTest::newRow("0.999 s late") << 999 << true;
    QTest::newRow("exactly 1 s late") << 1000 << false;
    QTest::newRow("exactly 1 s early") << -1000 << false;
    QTest::newRow("2.999 s late") << 2999 << false;
    QTest::newRow("3 s late") << 3000 << false;
}

void TstLX30Csv::rmRowWithin()
{
    QFETCH(int, offsetMs);
    QFETCH(bool, found);
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("LX30-RM")));
    const QString path = write(RmHeading + rmRow(7, Ten.addMSecs(offsetMs), "1.000,2.000,3.000"));
    QVERIFY(driver->OpenCSV(path, channelsNamed({ "1", "2" })));
    // Seeded with "stale" to show that a miss empties the list instead of leaving the old
    // contents.
    QStringList values = { "stale" };
    QCOMPARE(driver->GetCSVData(Ten, values), found);
    QCOMPARE(values, found ? QStringList({ "1.000", "2.000" }) : QStringList());
}

void TstLX30Csv::rmSearchGoesForward()
{
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("LX30-RM")));
    // Rows lie at −1, 0.9, 1.9, 6 and 7 s from Ten.
    const QString path = write(RmHeading + rmRow(1, Ten.addSecs(-1), "1.000,1.000,1.000")
        + rmRow(2, Ten.addMSecs(900), "2.000,2.000,2.000")
        + rmRow(3, Ten.addMSecs(1900), "3.000,3.000,3.000")
        + rmRow(4, Ten.addMSecs(6000), "4.000,4.000,4.000")
        + rmRow(5, Ten.addMSecs(7000), "5.000,5.000,5.000"));
    QVERIFY(driver->OpenCSV(path, channelsNamed({ "1" })));
    QStringList values;
    // The row one second early is passed over on the way to the 0.9 s late one.
    QVERIFY(driver->GetCSVData(Ten, values));
    QCOMPARE(values, QStringList { "2.000" });
    // Ten + 2 s: row 3, at 1.9 s, is 0.1 s early.
    QVERIFY(driver->GetCSVData(Ten.addSecs(2), values));
    QCOMPARE(values, QStringList { "3.000" });
    // Row 4 lies 3 s after the wanted time: the search stops there, and row 4 lies too far from
    // the next one asked for.
    QVERIFY(!driver->GetCSVData(Ten.addSecs(3), values));
    QVERIFY(values.isEmpty());
    // Row 5 lies exactly at Ten + 7 s.
    QVERIFY(driver->GetCSVData(Ten.addSecs(7), values));
    QCOMPARE(values, QStringList { "5.000" });
    // Past the last row: row 5 is a whole second early, which is not within the window.
    QVERIFY(!driver->GetCSVData(Ten.addSecs(8), values));
    QVERIFY(driver->CloseCSV());
}

void TstLX30Csv::rmCheckCharacters_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("ok");

    // Values chosen so that the check characters hold a letter.
    QByteArray lower;
    QByteArray upper;
    // Searches for the first value v whose lower-case check characters change under toUpper, so
    // that a case mismatch can be told apart.
    for (int v = 0; v < 200; ++v) {
        const QByteArray fields
            = "1,2024-05-01 10:00:00.000,2" + QByteArray::number(v) + ".000,1.000,1.000";
        const QByteArray check = sim::xorCheckChars(fields + ',', false);
        if (check.toUpper() != check) {
            lower = rmLine(fields, "\r\n", false);
            upper = rmLine(fields, "\r\n", true);
            break;
        }
    }
    QVERIFY(!lower.isEmpty());
    QByteArray damaged = lower;
    // Byte 5 lies inside the time field; it is set to '0' or '1', whichever differs, so the check
    // characters no longer match.
    damaged[5] = damaged.at(5) == '0' ? '1' : '0';
    QByteArray lf = lower;
    lf.replace("\r\n", "\n");

    QTest::newRow("lower case, CR LF") << lower << true;
    QTest::newRow("lower case, LF") << lf << true;
    QByteArray noEnd = lower;
    // Chopping two bytes removes the "\r\n".
    noEnd.chop(2);
    QTest::newRow("last line without line end") << noEnd << true;
    QByteArray damagedNoEnd = damaged;
    damagedNoEnd.chop(2);
    QTest::newRow("last line without line end, changed byte") << damagedNoEnd << false;
    // The same row with upper-case check letters is refused: the comparison is case-sensitive.
    QTest::newRow("upper case") << upper << false;
    QTest::newRow("a changed byte") << damaged << false;
    QTest::newRow("no check characters")
        << QByteArray("1,2024-05-01 10:00:00.000,1,1,1\r\n") << false;
}

void TstLX30Csv::rmCheckCharacters()
{
    QFETCH(QByteArray, row);
    QFETCH(bool, ok);
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("LX30-RM")));
    // Every row here is dated Ten, so whether GetCSVData finds it shows only whether its check
    // passed.
    QVERIFY(driver->OpenCSV(write(RmHeading + row), channelsNamed({ "1" })));
    QStringList values;
    QCOMPARE(driver->GetCSVData(Ten, values), ok);
}

void TstLX30Csv::htOpen_data()
{
    QTest::addColumn<QByteArray>("heading");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<bool>("ok");
    QTest::newRow("all found") << HtHeading << QStringList({ "16", "1", "2" }) << true;
    QTest::newRow("the last column is never a channel")
        << QByteArray("Record,Time,CH1(℃),CH2(℃),CH16(%RH)\r\n") << QStringList({ "1", "16" })
        << false;
    // With no bracket the whole rest of the field, "1abc", is the channel number, and it is found.
    QTest::newRow("number without bracket")
        << QByteArray("Record,Time,CH1abc,CH2(℃),Alarm\r\n") << QStringList({ "1abc" }) << true;
    // A single short field fails the whole open, even though only CH1 was asked for.
    QTest::newRow("short field") << QByteArray("Record,Time,CH1(℃),CH2,Alarm\r\n")
                                 << QStringList({ "1" }) << false;
    // "Rec" instead of "Record" fails the open.
    QTest::newRow("no heading names")
        << QByteArray("Rec,Time,CH1(℃),CH2(℃),Alarm\r\n") << QStringList({ "1" }) << false;
}

void TstLX30Csv::htOpen()
{
    QFETCH(QByteArray, heading);
    QFETCH(QStringList, numbers);
    QFETCH(bool, ok);
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("LX30-HT")));
    QCOMPARE(driver->OpenCSV(write(heading), channelsNamed(numbers)), ok);
}

void TstLX30Csv::htWholeSecondsAndSummaryRows()
{
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("LX30-HT")));
    const QString path = write(HtHeading + htRow("1", Ten, "20.10,20.20,45.00")
        + htRow("2", Ten.addSecs(10), "20.30,20.40,46.00")
        + htRow("Max", QDateTime(), "20.30,20.40,46.00")
        + htRow("Min", QDateTime(), "20.10,20.20,45.00"));
    // Values come back in heading order, CH2 then CH16, whatever the order of the channels passed.
    QVERIFY(driver->OpenCSV(path, channelsNamed({ "16", "2" })));
    QStringList values;
    QVERIFY(driver->GetCSVData(Ten, values));
    QCOMPARE(values, QStringList({ "20.20", "45.00" }));
    QVERIFY(driver->GetCSVData(Ten.addSecs(10), values));
    QCOMPARE(values, QStringList({ "20.40", "46.00" }));
    // The summary rows end the data, even though the wanted time lies before them.
    QVERIFY(!driver->GetCSVData(Ten.addSecs(20), values));
    QVERIFY(values.isEmpty());
    driver->CloseCSV();

    // "Max" ends the search even when the wanted time has not been reached.
    QVERIFY(driver->OpenCSV(path, channelsNamed({ "1" })));
    // Ten + 15 s lies between row 2 and the summary rows, yet "Max" comes first and ends the
    // search.
    QVERIFY(!driver->GetCSVData(Ten.addSecs(15), values));
    QVERIFY(values.isEmpty());
}

void TstLX30Csv::closedFileFindsNothing()
{
    // A driver that has never opened a file finds nothing and empties the list.
    for (const QString &model : { QStringLiteral("LX30-RM"), QStringLiteral("LX30-HT") }) {
        std::unique_ptr<Collection> driver(newCollection(model));
        QStringList values = { "stale" };
        QVERIFY(!driver->GetCSVData(Ten, values));
        QVERIFY(values.isEmpty());
        // A failed open leaves no column map behind that a later read could index past.
        QVERIFY(!driver->OpenCSV(write("Record\r\nx\r\n"), channelsNamed({ "1" })));
        QVERIFY(!driver->GetCSVData(Ten, values));
        // CloseCSV still reports true after a failed open.
        QVERIFY(driver->CloseCSV());
    }
}

QTEST_GUILESS_MAIN(TstLX30Csv)
#include "tst_lx30csv.moc"
