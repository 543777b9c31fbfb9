/*
 * Tests the Tool functions that add, change, read and delete acquisition devices and devices under
 * validation, checking both what Tool reads back and the raw stored rows. Each test slot runs on a
 * fresh default database opened in a new temporary folder by init and closed by cleanup, so no
 * rows carry from one test to the next. The helpers build device structs whose field texts vary
 * with a tag, flatten them with fieldsOf into column texts so that whole records compare in one
 * QCOMPARE, and read tables directly with rawRows or write them with exec. The tests cover the
 * exact log lines, which fields a modify keeps, exact-match lookups by name and serial, and what
 * happens when a query or the database fails.
 */
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "LogCapture.h"
#include "TestDatabase.h"
#include "Tool.h"

using Acquisition = Tool::Struct_AcquisitionDevice;
using Verify = Tool::Struct_VerifyDevice;

namespace {

Acquisition acquisition(int number, const QString &serial, const QString &tag)
{
    Acquisition d;
    d.Number = number;
    d.Model = "LX30-RM-" + tag;
    d.SerialNumber = serial;
    d.ScanInterval = 10 + number;
    d.ScanRate = QStringLiteral("快速") + tag;
    d.ChannelConfig = "config-" + tag;
    d.SignalMode = QStringLiteral("网络") + tag;
    d.IP_COM = "127.0.0." + tag;
    d.Port_BaudRate = "502" + tag;
    return d;
}

// The tag becomes the day of Date, so tag "1" gives "2025-06-01 12:00:00".
Verify verify(int number, const QString &name, const QString &serial, const QString &tag)
{
    Verify d;
    d.Number = number;
    d.Name = name;
    d.Mode = "mode-" + tag;
    d.SerialNumber = serial;
    d.Manufacturer = "maker-" + tag;
    d.Date = "2025-06-0" + tag + " 12:00:00";
    d.Note = "note-" + tag;
    return d;
}

// Lists the fields in the table's column order, so a result can be compared with a rawRows row as
// well as with another struct.
QStringList fieldsOf(const Acquisition &d)
{
    return { QString::number(d.Number), d.Model, d.SerialNumber, QString::number(d.ScanInterval),
        d.ScanRate, d.ChannelConfig, d.SignalMode, d.IP_COM, d.Port_BaudRate };
}

QStringList fieldsOf(const Verify &d)
{
    return { QString::number(d.Number), d.Name, d.Mode, d.SerialNumber, d.Manufacturer, d.Date,
        d.Note };
}

// Each row as its column texts; a NULL column shows as "<null>".
QList<QStringList> rawRows(const QString &table)
{
    // With select *, the columns come back in the table's own order.
    QSqlQuery q(QStringLiteral("select * from ") + table);
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        rows.append(row);
    }
    return rows;
}

void exec(const QString &sql)
{
    QSqlQuery q;
    // On failure, QVERIFY2 marks the test failed, reports the SQL text and returns from this
    // helper only.
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

} // namespace

// The acquisition-device and device-under-validation tables.
class TestToolDevices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void acquisitionRoundTrip();
    void acquisitionModifyKeepsNumberAndModel();
    void acquisitionDelete();
    void acquisitionLogLines();
    void numbersThatAreNotIntegersReadAsZero();
    void emptyFieldsAreStoredAsEmptyTexts();
    void verifyByName();
    void verifyModifyKeepsNumber();
    void verifyLookupNeedsExactlyOneRow_data();
    void verifyLookupNeedsExactlyOneRow();
    void verifyDeleteRemovesEveryMatch();
    void failedReadsKeepTheList();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestToolDevices::init()
{
    // reset deletes the previous QTemporaryDir, which removes its folder, so each slot starts with
    // a new database file.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestToolDevices::cleanup()
{
    TestDatabase::closeDefault();
}

void TestToolDevices::acquisitionRoundTrip()
{
    // A non-empty list shows that a successful read replaces the contents: an empty table gives
    // true and an empty list.
    QList<Acquisition> list = { acquisition(9, "old", "9") };
    QVERIFY(Tool::getAcquisitionDevice(list));
    QVERIFY(list.isEmpty());

    const Acquisition a = acquisition(1, QStringLiteral("SN-1"), "1");
    const Acquisition b = acquisition(2, QStringLiteral("SN-2"), "2");
    QVERIFY(Tool::addAcquisitionDevice(a));
    QVERIFY(Tool::addAcquisitionDevice(b));
    QVERIFY(Tool::getAcquisitionDevice(list));
    QCOMPARE(list.size(), 2);
    QCOMPARE(fieldsOf(list.at(0)), fieldsOf(a));
    QCOMPARE(fieldsOf(list.at(1)), fieldsOf(b));
    // The stored texts match fieldsOf(a), so the numbers are stored in a form that reads back as
    // the same decimal text.
    QCOMPARE(rawRows("AcquisitionDevice").first(), fieldsOf(a));
}

void TestToolDevices::acquisitionModifyKeepsNumberAndModel()
{
    const Acquisition stored = acquisition(1, QStringLiteral("SN-1"), "1");
    const Acquisition other = acquisition(2, QStringLiteral("SN-2"), "2");
    QVERIFY(Tool::addAcquisitionDevice(stored));
    QVERIFY(Tool::addAcquisitionDevice(other));
    // Only the serial matches the stored row; the number 7 and the tag-7 fields show which values
    // a modify takes.
    const Acquisition changed = acquisition(7, QStringLiteral("SN-1"), "7");
    QVERIFY(Tool::modifyAcquisitionDevice(changed));

    Acquisition expected = changed;
    // Number and Model keep their stored values; every other field comes from changed.
    expected.Number = stored.Number;
    expected.Model = stored.Model;
    QList<Acquisition> list;
    QVERIFY(Tool::getAcquisitionDevice(list));
    QCOMPARE(list.size(), 2);
    QCOMPARE(fieldsOf(list.at(0)), fieldsOf(expected));
    QCOMPARE(fieldsOf(list.at(1)), fieldsOf(other));
    // A serial without a row: nothing changes, and that is no failure.
    QVERIFY(Tool::modifyAcquisitionDevice(acquisition(3, QStringLiteral("SN-3"), "3")));
    // Still two rows: a modify for an unknown serial inserts nothing.
    QCOMPARE(rawRows("AcquisitionDevice").size(), 2);
}

void TestToolDevices::acquisitionDelete()
{
    QVERIFY(Tool::addAcquisitionDevice(acquisition(1, QStringLiteral("SN-1"), "1")));
    QVERIFY(Tool::addAcquisitionDevice(acquisition(2, QStringLiteral("SN-2"), "2")));
    QVERIFY(Tool::deleteAcquisitionDevice(QStringLiteral("SN-1")));
    // Deleting a serial that has no row still returns true.
    QVERIFY(Tool::deleteAcquisitionDevice(QStringLiteral("SN-9")));
    QList<Acquisition> list;
    QVERIFY(Tool::getAcquisitionDevice(list));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().SerialNumber, QStringLiteral("SN-2"));
}

void TestToolDevices::acquisitionLogLines()
{
    LogCapture log;
    // The quote in the serial appears doubled ('S''N') in every logged statement.
    QVERIFY(Tool::addAcquisitionDevice(acquisition(1, QStringLiteral("S'N"), "1")));
    // The number stays 1, so ScanInterval is still 11 while the fields derived from the tag change
    // to 2; the logged UPDATE sets neither Number nor Model.
    QVERIFY(Tool::modifyAcquisitionDevice(acquisition(1, QStringLiteral("S'N"), "2")));
    QVERIFY(Tool::deleteAcquisitionDevice(QStringLiteral("S'N")));
    QVERIFY(Tool::addVerifyDevice(verify(1, "n", "v", "1")));
    QVERIFY(Tool::modifyVerifyDevice(verify(1, "n", "v", "2")));
    QVERIFY(Tool::deleteVerifyDevice("v"));
    const QStringList expected = {
        QStringLiteral(
            "添加采集设备： \"insert into AcquisitionDevice values ( '1','LX30-RM-1','S''N',"
            "'11','快速1','config-1','网络1','127.0.0.1','5021')\""),
        QStringLiteral(
            "修改采集设备： \"UPDATE AcquisitionDevice SET ScanInterval = '11', ScanRate = "
            "'快速2', ChannelConfig = 'config-2', SignalMode = '网络2', IP_COM = "
            "'127.0.0.2', Port_BaudRate = '5022' WHERE SerialNumber = 'S''N'\""),
        QStringLiteral(
            "删除采集设备： \"delete from AcquisitionDevice where SerialNumber = 'S''N'\""),
        QStringLiteral("添加验证设备： \"insert into VerifyDevice values ( '1','n','mode-1','v',"
                       "'maker-1','2025-06-01 12:00:00','note-1')\""),
        QStringLiteral("修改验证设备： \"UPDATE VerifyDevice SET Name = 'n', Mode = 'mode-2', "
                       "Manufacturer = 'maker-2', Date = '2025-06-02 12:00:00', Note = 'note-2' "
                       "WHERE SerialNumber = 'v'\""),
        QStringLiteral("删除验证设备： \"delete from VerifyDevice where SerialNumber = 'v'\""),
    };
    QCOMPARE(log.messages(), expected);
}

void TestToolDevices::numbersThatAreNotIntegersReadAsZero()
{
    // 'abc' and '1.5' are not integers, so Number and ScanInterval both read back as 0.
    exec(QStringLiteral(
        "insert into AcquisitionDevice values ('abc','M','S','1.5','','','','','')"));
    // An empty Number text also reads back as 0.
    exec(QStringLiteral("insert into VerifyDevice values ('','N','M','S','','','')"));
    QList<Acquisition> devices;
    QVERIFY(Tool::getAcquisitionDevice(devices));
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.first().Number, 0);
    QCOMPARE(devices.first().ScanInterval, 0);
    QList<Verify> verifies;
    QVERIFY(Tool::getVerifyDevice(verifies, QString()));
    QCOMPARE(verifies.size(), 1);
    QCOMPARE(verifies.first().Number, 0);
}

void TestToolDevices::emptyFieldsAreStoredAsEmptyTexts()
{
    // Default structs store their numbers as "0" and their texts as empty strings, never as NULL.
    QVERIFY(Tool::addAcquisitionDevice(Acquisition()));
    QVERIFY(Tool::addVerifyDevice(Verify()));
    QCOMPARE(rawRows("AcquisitionDevice"),
        (QList<QStringList> { { "0", "", "", "0", "", "", "", "", "" } }));
    QCOMPARE(rawRows("VerifyDevice"), (QList<QStringList> { { "0", "", "", "", "", "", "" } }));
}

void TestToolDevices::verifyByName()
{
    QVERIFY(Tool::addVerifyDevice(verify(1, QStringLiteral("灭菌柜"), "A", "1")));
    // The middle name is the first one plus "2", to show that the name filter is no prefix match.
    QVERIFY(Tool::addVerifyDevice(verify(2, QStringLiteral("灭菌柜2"), "B", "2")));
    QVERIFY(Tool::addVerifyDevice(verify(3, QStringLiteral("灭菌柜"), "C", "3")));
    QList<Verify> list;
    // A null name returns every row, in insertion order.
    QVERIFY(Tool::getVerifyDevice(list, QString()));
    QCOMPARE(list.size(), 3);
    QCOMPARE(fieldsOf(list.at(1)), fieldsOf(verify(2, QStringLiteral("灭菌柜2"), "B", "2")));
    QVERIFY(Tool::getVerifyDevice(list, QStringLiteral("灭菌柜")));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).SerialNumber, QStringLiteral("A"));
    QCOMPARE(list.at(1).SerialNumber, QStringLiteral("C"));
    // "灭菌" is a prefix of both names yet matches neither: the lookup needs the whole name.
    QVERIFY(Tool::getVerifyDevice(list, QStringLiteral("灭菌")));
    QVERIFY(list.isEmpty());
}

void TestToolDevices::verifyModifyKeepsNumber()
{
    QVERIFY(Tool::addVerifyDevice(verify(4, "old", "SN", "1")));
    // The modify carries number 9, but the stored Number 4 stays.
    QVERIFY(Tool::modifyVerifyDevice(verify(9, "new", "SN", "2")));
    Verify expected = verify(9, "new", "SN", "2");
    expected.Number = 4;
    QCOMPARE(fieldsOf(Tool::getVerifyDeviceSerialNumber("SN")), fieldsOf(expected));
}

void TestToolDevices::verifyLookupNeedsExactlyOneRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("found");
    // The lookup succeeds only when exactly one row has the serial: 0 rows and 2 rows both give a
    // default Verify.
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("two") << 2 << false;
}

void TestToolDevices::verifyLookupNeedsExactlyOneRow()
{
    QFETCH(int, rows);
    QFETCH(bool, found);
    // A row under another serial, so that a lookup which ignored the serial would still show up.
    QVERIFY(Tool::addVerifyDevice(verify(1, "other", "X", "1")));
    for (int i = 0; i < rows; ++i)
        QVERIFY(Tool::addVerifyDevice(verify(2 + i, "dev", "SN'1", QString::number(2 + i))));
    const Verify result = Tool::getVerifyDeviceSerialNumber(QStringLiteral("SN'1"));
    if (found)
        QCOMPARE(fieldsOf(result), fieldsOf(verify(2, "dev", "SN'1", "2")));
    else
        QCOMPARE(fieldsOf(result), fieldsOf(Verify()));
}

void TestToolDevices::verifyDeleteRemovesEveryMatch()
{
    QVERIFY(Tool::addVerifyDevice(verify(1, "a", "SN", "1")));
    QVERIFY(Tool::addVerifyDevice(verify(2, "b", "SN", "2")));
    QVERIFY(Tool::addVerifyDevice(verify(3, "c", "SN2", "3")));
    // Both rows with serial "SN" go and "SN2" stays, so delete matches the whole serial and every
    // row that has it.
    QVERIFY(Tool::deleteVerifyDevice("SN"));
    QList<Verify> list;
    QVERIFY(Tool::getVerifyDevice(list, QString()));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().SerialNumber, QStringLiteral("SN2"));
}

void TestToolDevices::failedReadsKeepTheList()
{
    QList<Acquisition> devices = { acquisition(5, "kept", "5") };
    QList<Verify> verifies = { verify(5, "kept", "kept", "5") };
    // A statement against a missing table returns false and leaves each list as it was passed.
    QVERIFY(!Tool::queryAcquisitionDevice(devices, QStringLiteral("select * from Missing")));
    QVERIFY(!Tool::queryVerifyDevice(verifies, QStringLiteral("select * from Missing")));
    QCOMPARE(devices.size(), 1);
    QCOMPARE(verifies.size(), 1);
    // A statement with fewer columns leaves the others empty rather than reading past the row.
    QVERIFY(Tool::addAcquisitionDevice(acquisition(1, "SN", "1")));
    // Only Number and Model are selected; the expected struct keeps its other fields at their
    // defaults.
    QVERIFY(Tool::queryAcquisitionDevice(
        devices, QStringLiteral("select Number, Model from AcquisitionDevice")));
    QCOMPARE(devices.size(), 1);
    Acquisition expected;
    expected.Number = 1;
    expected.Model = "LX30-RM-1";
    QCOMPARE(fieldsOf(devices.first()), fieldsOf(expected));

    // With the database closed, the serial lookup returns a default Verify, the read fails and
    // keeps the list, and the add fails.
    TestDatabase::closeDefault();
    QCOMPARE(fieldsOf(Tool::getVerifyDeviceSerialNumber("kept")), fieldsOf(Verify()));
    QVERIFY(!Tool::getVerifyDevice(verifies, QString()));
    QCOMPARE(verifies.size(), 1);
    QVERIFY(!Tool::addVerifyDevice(verify(1, "a", "b", "1")));
}

QTEST_GUILESS_MAIN(TestToolDevices)
#include "tst_tooldevices.moc"
