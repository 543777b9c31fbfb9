#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <random>

#include "ReportFixtures.h"
#include "ScanStore.h"
#include "TestDatabase.h"
#include "Tool.h"

namespace {

// Every test uses this seconds format; text in any other format gives an invalid QDateTime.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The data items become the row's comma-separated cells in channel order; the result is the
// success of Tool::addParametersData.
bool addScan(const QString &name, const QString &time, const QStringList &data)
{
    Tool::Struct_ParametersData scan;
    scan.Name = name;
    scan.Time = at(time);
    scan.Data = data;
    return Tool::addParametersData(scan);
}

} // namespace

class TstScanStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsInStoredOrder();
    void quotedName();
    void failedStatement();
    void parsesReadings_data();
    void parsesReadings();
    void readingsHaveTheBitsOfToDouble();
    void holeCountsAsTheStartToldIt();

private:
    // Owned by the test object: created in init and deleted in cleanup, so no database directory
    // outlives one test function.
    QTemporaryDir *m_dir = nullptr;
};

void TstScanStore::init()
{
    // QtTest calls init before each test function, so every test starts on an empty database.
    m_dir = new QTemporaryDir;
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TstScanStore::cleanup()
{
    // The database is closed before its directory is deleted, so its files are released before
    // removal.
    TestDatabase::closeDefault();
    delete m_dir;
    m_dir = nullptr;
}

void TstScanStore::readsInStoredOrder()
{
    // Stored order, not time order; other projects' scans are not handed over.
    QVERIFY(addScan("A", "2024-05-01 10:00:02", { "1", "2" }));
    // A row of project B sits between A's rows, to show that reading A skips it.
    QVERIFY(addScan("B", "2024-05-01 10:00:00", { "9", "9" }));
    QVERIFY(addScan("A", "2024-05-01 10:00:01", { "3", "x" }));
    QVERIFY(addScan("A", "2024-05-01 10:00:03", { "5" }));
    QStringList seen;
    // The callback gets each row's time and its cells joined by commas, e.g. "1,2".
    QVERIFY(Tool::readParametersData("A", [&seen](const QDateTime &time, const QString &data) {
        seen << time.toString("hh:mm:ss") + ' ' + data;
    }));
    QCOMPARE(seen, QStringList({ "10:00:02 1,2", "10:00:01 3,x", "10:00:03 5" }));

    // With two channels, the 10:00:03 row has only one cell, so load is expected to log it as
    // misaligned.
    QTest::ignoreMessage(QtDebugMsg, "数据异常：2024-05-01 10:00:03");
    const std::shared_ptr<ScanStore> store = ScanStore::load("A", 2);
    QVERIFY(store);
    QCOMPARE(store->count(), 3);
    QCOMPARE(store->time(1), at("2024-05-01 10:00:01"));
    QCOMPARE(store->value(0, 1), 2.0);
    // "x" reads as NaN, but the row still has two cells, so it is not misaligned.
    QVERIFY(std::isnan(store->value(1, 1)));
    QVERIFY(!store->isMisaligned(1));
    QVERIFY(store->isMisaligned(2));
}

void TstScanStore::quotedName()
{
    // Quotes and the LIKE wildcards % and _ are in the name. Project "O" also begins the name, so
    // a count of 1 shows the name is matched exactly.
    const QString name = QStringLiteral("O'Brien's \"run\" %_");
    QVERIFY(addScan(name, "2024-05-01 10:00:00", { "1.5" }));
    QVERIFY(addScan("O", "2024-05-01 10:00:00", { "2.5" }));
    const std::shared_ptr<ScanStore> store = ScanStore::load(name, 1);
    QVERIFY(store);
    QCOMPARE(store->count(), 1);
    QCOMPARE(store->value(0, 0), 1.5);
    // A name with no rows gives a non-null, empty store, unlike a failed query.
    const std::shared_ptr<ScanStore> none = ScanStore::load("nobody", 1);
    QVERIFY(none);
    QCOMPARE(none->count(), 0);
}

void TstScanStore::failedStatement()
{
    // Without the table, every select on it fails.
    QVERIFY(QSqlQuery().exec("drop table ParametersData"));
    QTest::ignoreMessage(QtDebugMsg, "查询ParametersData失败！");
    int calls = 0;
    QVERIFY(
        !Tool::readParametersData("A", [&calls](const QDateTime &, const QString &) { ++calls; }));
    QCOMPARE(calls, 0);
    QTest::ignoreMessage(QtDebugMsg, "查询ParametersData失败！");
    // A failed query gives a null store rather than an empty one.
    QVERIFY(!ScanStore::load("A", 1));
}

void TstScanStore::parsesReadings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QList<double>>("values"); // NaN for unreadable
    QTest::addColumn<bool>("misaligned");
    const double nan = std::nan("");
    QTest::newRow("plain") << "1.25,-3,1e2" << 3 << QList<double> { 1.25, -3, 100 } << false;
    QTest::newRow("empty parts") << ",,7" << 3 << QList<double> { nan, nan, 7 } << false;
    QTest::newRow("empty text is one reading") << "" << 1 << QList<double> { nan } << false;
    // A magnitude of 9.9e37 or more is treated as overload and reads NaN; 9.8e37 is kept.
    QTest::newRow("overload") << "9.9E+37,9.8E+37,-9.9e37" << 3
                              << QList<double> { nan, 9.8e37, nan } << false;
    QTest::newRow("inf and nan texts")
        << "inf,nan,1" << 3 << QList<double> { nan, nan, 1 } << false;
    // A comma decimal splits into two cells for one channel, so the row is misaligned.
    QTest::newRow("comma decimal is text") << "1,5" << 1 << QList<double> { nan } << true;
    // A misaligned row reads NaN in every channel, even where its cells are numbers.
    QTest::newRow("one short") << "1,2" << 3 << QList<double> { nan, nan, nan } << true;
    QTest::newRow("one more") << "1,2,3,4" << 3 << QList<double> { nan, nan, nan } << true;
}

void TstScanStore::parsesReadings()
{
    QFETCH(QString, text);
    QFETCH(int, channels);
    QFETCH(QList<double>, values);
    QFETCH(bool, misaligned);
    ScanStore store(channels);
    if (misaligned)
        QTest::ignoreMessage(QtDebugMsg, "数据异常：2024-05-01 10:00:00");
    // Many scans: a row past the first block is read back the same.
    QStringList zeros;
    for (int c = 0; c < channels; ++c)
        zeros << QStringLiteral("0");
    // Every row except 4321 holds zeros of the right width, so only row 4321 can log a message.
    // The 5000 rows reach past the first block.
    for (int i = 0; i < 5000; ++i)
        store.append(at("2024-05-01 10:00:00"), i == 4321 ? text : zeros.join(','));
    QCOMPARE(store.isMisaligned(4321), misaligned);
    for (int c = 0; c < values.size(); ++c) {
        const double got = store.value(4321, c);
        if (std::isnan(values.at(c)))
            QVERIFY2(std::isnan(got), qPrintable(QString::number(c)));
        else
            QCOMPARE(got, values.at(c));
        // The text QString::toDouble reads, to the last bit.
        if (!misaligned && !std::isnan(got))
            QCOMPARE(got, text.split(',').at(c).toDouble());
    }
}

void TstScanStore::readingsHaveTheBitsOfToDouble()
{
    // Random decimal texts of every length the fast reading takes, and some it leaves to Qt.
    std::mt19937_64 rng(7);
    // Fixed edge cases: signs, leading zeros, 15 and 16 digits, and forms such as "1.", ".5",
    // "+5", "1e3" and " 7".
    QStringList texts { "-0", "-0.0", "0", "007.50", "123456789012345", "1234567890123456",
        "0.000000000000001", "-99999.9999999999", "1.", ".5", "+5", "1e3", " 7", "9.9E+37" };
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + int(rng() % 16);
        QString t;
        if (rng() % 2)
            t += '-';
        for (int d = 0; d < digits; ++d)
            t += QChar('0' + int(rng() % 10));
        // dot is the count of digits after the point, and it is inserted only strictly inside the
        // number. For example, "1234" with dot=1 becomes "123.4".
        const int dot = int(rng() % (digits + 1));
        if (dot > 0 && dot < digits)
            t.insert(t.size() - dot, '.');
        texts << t;
    }
    const int width = 1000;
    // Pads the list so every row is full, e.g. 200014 texts become 201000.
    while (texts.size() % width)
        texts << QStringLiteral("1");
    ScanStore store(width);
    for (int i = 0; i < texts.size(); i += width)
        store.append(at("2024-05-01 10:00:00"), texts.mid(i, width).join(','));
    for (int i = 0; i < texts.size(); ++i) {
        bool ok = false;
        const double expected = texts.at(i).toDouble(&ok);
        // Text i is at row i/width, column i%width; for example, i=2345 is row 2, column 345.
        const double got = store.value(i / width, i % width);
        if (!ok || std::fabs(expected) >= 9.9e37) {
            QVERIFY2(std::isnan(got), qPrintable(texts.at(i)));
            continue;
        }
        // memcmp also catches -0 against 0 and last-bit differences, which a fuzzy double compare
        // would let through.
        QVERIFY2(std::memcmp(&got, &expected, sizeof got) == 0, qPrintable(texts.at(i)));
    }
}

// A run killed while unit 2 was silent, with one slot no unit answered (no row at all): the
// start's row and the report count the hole the same way, the slot without a row as a missing
// scan and not as one of the unit's missing readings.
void TstScanStore::holeCountsAsTheStartToldIt()
{
    // Two channels, each on its own unit (1 and 2).
    Tool::Struct_Parameters p
        = ReportFixtures::project({ QStringLiteral("℃"), QStringLiteral("℃") });
    p.ChannelNumber = QStringList { QStringLiteral("1-101"), QStringLiteral("2-101") };
    p.CollectionNumber = QStringList { QStringLiteral("1"), QStringLiteral("2") };
    p.CollectionModel = QStringList { QStringLiteral("Fluke 2638A"), QStringLiteral("LX30-RM") };
    // With a one-second interval a row is expected every second, so the missing 10:00:04 row is a
    // missing scan.
    p.CollectionInterval = QStringLiteral("1");
    p.AddName = QStringLiteral("Admin");
    p.Start = QStringLiteral("2024-05-01 10:00:00");
    p.End = QStringLiteral("2024-05-01 10:00:00");
    QVERIFY(Tool::addParameters(p));
    // 10:00:04 has no row; unit 2 is silent from 10:00:02 to the last row.
    const QList<QPair<QString, QStringList>> rows { { "10:00:00", { "1", "2" } },
        { "10:00:01", { "1", "2" } }, { "10:00:02", { "1", "" } }, { "10:00:03", { "1", "" } },
        { "10:00:05", { "1", "" } } };
    for (const auto &row : rows)
        QVERIFY(addScan(p.Name, QStringLiteral("2024-05-01 ") + row.first, row.second));
    // The rows must exist before the run is marked open; mending is then expected to write the
    // audit entry checked below.
    QVERIFY(Tool::markRunOpen({ p.Name }));
    QVERIFY(Tool::mendParametersEndTimes());
    QSqlQuery told;
    QVERIFY(told.exec(QStringLiteral(
        "select Details from AuditLog where Details like '程序异常退出前未恢复采集%'")));
    QVERIFY(told.next());
    // Unit 2 is empty in the rows at 10:00:02, 10:00:03 and 10:00:05 (3 readings); the slot
    // without a row adds one missing scan.
    QCOMPARE(told.value(0).toString(),
        QStringLiteral(
            "程序异常退出前未恢复采集：设备2_LX30-RM，未采集2024-05-01 10:00:02至2024-05-01 "
            "10:00:05，共3次，另缺失扫描1次"));

    ReportScans scans = ReportFixtures::all(ScanStore::load(p.Name, 2));
    scans.Interval = 1;
    VerificationReportMain report;
    report.Decimals = 2;
    report.Project = p;
    report.DataPrepare(scans);
    // The single missing scan is 10:00:04, the slot with no row.
    QCOMPARE(report.MissingScans, qint64(1));
    // The report counts the same 3 missing readings as the audit entry, leaving out the slot
    // without a row.
    QCOMPARE(report.missingReadingsText(),
        QStringLiteral("缺失读数：设备2_LX30-RM 3次（05-01 10:00:02至05-01 10:00:05）"));
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstScanStore)
#include "tst_scanstore.moc"
