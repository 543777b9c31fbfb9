#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlcipher/sqlite3.h>
#include <time.h>

#include "RunReserve.h"
#include "SqlCipherDriver.h"
#include "TableTestHelpers.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "support/CorruptPage.h"
#include "support/LogLines.h"

namespace {

Tool::Struct_Parameters project(
    const QString &name, const QString &start = QStringLiteral("2024-03-01 08:00:00"))
{
    Tool::Struct_Parameters p;
    p.Name = name;
    p.Remarks = QStringLiteral("O'Brien's \"run\"; --");
    p.AddName = QStringLiteral("Admin");
    p.AddTime = start;
    p.SterilizationDevice = QStringLiteral("灭菌柜-SN01");
    p.SterilizationType = QStringLiteral("湿热灭菌F0");
    p.SterilizationT0 = QStringLiteral("121.1");
    p.SterilizationZ = QStringLiteral("10");
    p.SterilizationCount = QStringLiteral("最高温度>xx");
    p.SterilizationParameter = QStringLiteral("120");
    p.Start = start;
    p.End = QStringLiteral("2024-03-01 09:00:00");
    p.Layout = QStringLiteral("空");
    p.CollectionNumber = QStringList { QStringLiteral("1"), QStringLiteral("2") };
    p.CollectionModel = QStringList { QStringLiteral("Fluke 2638A"), QStringLiteral("LX30-RM") };
    p.CollectionSN = QStringList { QStringLiteral("A1"), QStringLiteral("") };
    p.CollectionInterval = QStringLiteral("1");
    p.CollectionRate = QStringLiteral("快速");
    p.CollectionSignalMode = QStringList { QStringLiteral("网络"), QStringLiteral("串口") };
    p.CollectionSignal1 = QStringList { QStringLiteral("127.0.0.1"), QStringLiteral("/dev/pts/3") };
    p.CollectionSignal2 = QStringList { QStringLiteral("3490"), QStringLiteral("115200") };
    p.ChannelName = QStringList { QStringLiteral("cfg'1"), QStringLiteral("cfg2") };
    p.ChannelSource = QStringList { QStringLiteral("空"), QStringLiteral("prior-1") };
    p.ChannelNumber = QStringList { QStringLiteral("1-101"), QStringLiteral("2-1") };
    p.ChannelLabel = QStringList { QStringLiteral("T1"), QStringLiteral("T2") };
    p.ChannelUnit = QStringList { QStringLiteral("℃"), QStringLiteral("℃") };
    p.ChannelState = QStringList { QStringLiteral("合格"), QStringLiteral("未校准") };
    p.ChannelA
        = QStringList { QStringLiteral("1.00000000E-01"), QStringLiteral("-2.50000000E-02") };
    p.ChannelB = QStringList { QStringLiteral("0.00000000E+00"), QStringLiteral("1.00000000E-03") };
    p.ChannelC = QStringList { QStringLiteral("0.00000000E+00"), QStringLiteral("0.00000000E+00") };
    return p;
}

// The 30 column texts of a stored project row, for rows that only an older program or the
// upgrade writes.
bool insertRaw(const QStringList &values)
{
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    QVariantList bound;
    for (const QString &v : values)
        bound << v;
    return exec(QStringLiteral("insert into Parameters values (") + marks.join(QLatin1Char(','))
            + QLatin1Char(')'),
        bound);
}

QStringList rawRow(const QString &name, const QString &models, const QString &channels,
    const QString &a, const QString &b, const QString &c)
{
    QStringList values;
    for (int i = 0; i < 30; ++i)
        values << QString(QLatin1String(""));
    values[0] = name;
    values[10] = QStringLiteral("2024-01-01 00:00:00");
    values[14] = models;
    values[23] = channels;
    values[27] = a;
    values[28] = b;
    values[29] = c;
    return values;
}

Tool::Struct_ParametersData scan(const QString &name, const QString &time, const QStringList &data)
{
    Tool::Struct_ParametersData s;
    s.Name = name;
    s.Time = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    s.Data = data;
    return s;
}

// A run of the projects `names` over two units, stored as it left off: three scans a second
// apart from 09:00:00, the second unit silent after the first, End at the last.
void storeRunWithASilentUnit(const QStringList &names)
{
    for (const QString &name : names) {
        QVERIFY(Tool::addParameters(project(name)));
        QVERIFY(Tool::addParametersData(scan(name, "2024-03-01 09:00:00", { "1", "2" })));
        QVERIFY(Tool::addParametersData(scan(name, "2024-03-01 09:00:01", { "1", "" })));
        QVERIFY(Tool::addParametersData(scan(name, "2024-03-01 09:00:02", { "1", "" })));
        QVERIFY(Tool::UpdataParametersEndTime(
            name, QStringLiteral("2024-03-01 08:00:00"), QStringLiteral("2024-03-01 09:00:02")));
    }
}

// The ending of a run stopped by hand at 09:00:05, as a mark keeps it.
Tool::OpenRunMark manualEnd()
{
    Tool::OpenRunMark mark;
    mark.endedAt = QStringLiteral("2024-03-01 09:00:05");
    mark.ending = QStringList { QStringLiteral("在线数据验证手动终止") };
    return mark;
}

// The user's data folder (where endings are kept when nothing beside the database takes them)
// under `folder` while it lives.
class DataHomeAt
{
public:
    explicit DataHomeAt(const QString &folder)
        : m_old(qgetenv("XDG_DATA_HOME"))
        , m_had(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder));
    }
    ~DataHomeAt()
    {
        if (m_had)
            qputenv("XDG_DATA_HOME", m_old);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    DataHomeAt(const DataHomeAt &) = delete;
    DataHomeAt &operator=(const DataHomeAt &) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

// The test database opened again as it is (a damaged page stays damaged).
bool reopen(const QString &file)
{
    TestDatabase::closeDefault();
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    db.setDatabaseName(file);
    db.setPassword(TestDatabase::key());
    return db.open();
}

// Where a crashed run's End stands against its last stored row.
enum EndAt { EndBehind, EndLevel, EndPast };

// The rows of one project in one statement group, in the order given (rowid order): times and
// the two units' cells.
bool insertRows(const QString &name, const QStringList &times, const QList<QStringList> &cells)
{
    if (!exec(QStringLiteral("begin")))
        return false;
    QSqlQuery insert;
    insert.prepare(QStringLiteral("insert into ParametersData values (?, ?, ?)"));
    for (int i = 0; i < times.size(); ++i) {
        insert.addBindValue(name);
        insert.addBindValue(times.at(i));
        insert.addBindValue(cells.at(i).join(QLatin1Char(',')));
        if (!insert.exec())
            return false;
    }
    return exec(QStringLiteral("commit"));
}

} // namespace

// The run tables: a project row per run project and a row per project and scan.
class TestToolParameters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void projectRoundTrip();
    void upgradedRowsAreCompleted_data();
    void upgradedRowsAreCompleted();
    void sortedByStart();
    void existence();
    void endTimeRewrite();
    void endFollowsTheLastStoredScan_data();
    void endFollowsTheLastStoredScan();
    void endCorrectionRefusedHalfWayChangesNothing();
    void projectWithoutEndOrScansIsLeftAlone();
    void openGapOfACrashIsToldAtStart_data();
    void openGapOfACrashIsToldAtStart();
    void closedRunIsNotToldAgain();
    void openRunsMarkTellsSlowUnitsAndGoes();
    void openRunMarkReadsEveryStoredForm_data();
    void openRunMarkReadsEveryStoredForm();
    void keptEndingIsWrittenInTheRunsWords_data();
    void keptEndingIsWrittenInTheRunsWords();
    void reservesLeftGoAtStart_data();
    void reservesLeftGoAtStart();
    void unreadableKeptEndingIsToldOnce_data();
    void unreadableKeptEndingIsToldOnce();
    void emptyReserveIsToldOnlyBesideARunWithScans_data();
    void emptyReserveIsToldOnlyBesideARunWithScans();
    void longestOfTwoKeptEndingsIsWritten_data();
    void longestOfTwoKeptEndingsIsWritten();
    void holeAcrossAPageOfRows_data();
    void holeAcrossAPageOfRows();
    void unreadableRowsLeaveEndAndHoleAlone();
    void longHoleIsReadInLinearTime();
    void deleteTakesScansAlong_data();
    void deleteTakesScansAlong();
    void scanRoundTrip();
    void scanTextsAsStored_data();
    void scanTextsAsStored();
    void scanTimeAsTheParserReadsIt_data();
    void scanTimeAsTheParserReadsIt();
    void failedReadsKeepTheList();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestToolParameters::initTestCase()
{
    // A zone with a clock change, so that a skipped local time can be stored and read.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void TestToolParameters::init()
{
    g_previous = qInstallMessageHandler(collect);
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
    g_messages.clear();
}

void TestToolParameters::cleanup()
{
    qInstallMessageHandler(g_previous);
    TestDatabase::closeDefault();
}

void TestToolParameters::projectRoundTrip()
{
    const Tool::Struct_Parameters p = project(QStringLiteral("项目'1"));
    g_messages.clear();
    QVERIFY(Tool::addParameters(p));
    QCOMPARE(g_messages.size(), 1);
    QVERIFY(g_messages.first().startsWith(
        QStringLiteral("添加验证信息： \"insert into Parameters values ( '项目''1','O''Brien''s")));
    // A second project of the same name is refused.
    QVERIFY(!Tool::addParameters(p));

    // Lists are stored joined with ",", coefficients as the caller wrote them.
    QCOMPARE(column(QStringLiteral("select ChannelA from Parameters")),
        QStringList { QStringLiteral("1.00000000E-01,-2.50000000E-02") });
    QCOMPARE(column(QStringLiteral("select CollectionSN from Parameters")),
        QStringList { QStringLiteral("A1,") });

    QList<Tool::Struct_Parameters> list;
    QVERIFY(Tool::queryParametersWhere(list, QStringLiteral("Name = ?"), { p.Name }));
    QCOMPARE(list.size(), 1);
    const Tool::Struct_Parameters &r = list.first();
    QCOMPARE(r.Name, p.Name);
    QCOMPARE(r.Remarks, p.Remarks);
    QCOMPARE(r.SterilizationDevice, p.SterilizationDevice);
    QCOMPARE(r.SterilizationParameter, p.SterilizationParameter);
    QCOMPARE(r.Start, p.Start);
    QCOMPARE(r.End, p.End);
    QCOMPARE(r.Layout, p.Layout);
    QCOMPARE(r.CollectionNumber, p.CollectionNumber);
    QCOMPARE(r.CollectionModel, p.CollectionModel);
    QCOMPARE(r.CollectionSN, p.CollectionSN);
    QCOMPARE(r.CollectionInterval, p.CollectionInterval);
    QCOMPARE(r.CollectionRate, p.CollectionRate);
    QCOMPARE(r.CollectionSignalMode, p.CollectionSignalMode);
    QCOMPARE(r.CollectionSignal1, p.CollectionSignal1);
    QCOMPARE(r.CollectionSignal2, p.CollectionSignal2);
    QCOMPARE(r.ChannelName, p.ChannelName);
    QCOMPARE(r.ChannelSource, p.ChannelSource);
    QCOMPARE(r.ChannelNumber, p.ChannelNumber);
    QCOMPARE(r.ChannelLabel, p.ChannelLabel);
    QCOMPARE(r.ChannelUnit, p.ChannelUnit);
    QCOMPARE(r.ChannelState, p.ChannelState);
    QCOMPARE(r.ChannelA, p.ChannelA);
    QCOMPARE(r.ChannelB, p.ChannelB);
    QCOMPARE(r.ChannelC, p.ChannelC);

    // The statement form of the report page reads the same.
    QList<Tool::Struct_Parameters> all;
    QVERIFY(Tool::queryParameters(
        all, QStringLiteral("select * from Parameters where Name like '%1%'")));
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().ChannelC, p.ChannelC);
}

void TestToolParameters::upgradedRowsAreCompleted_data()
{
    QTest::addColumn<QString>("models");
    QTest::addColumn<QString>("channels");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QStringList>("expectA");
    QTest::addColumn<QStringList>("expectB");
    QTest::addColumn<QStringList>("expectC");
    const QStringList zero3 { "0", "0", "0" };
    const QStringList zero2 { "0", "0" };
    QTest::newRow("logger channels uncorrected")
        << "LX30-RM,Fluke 2638A"
        << "1-1,1-2,2-101"
        << "0.5,0.6,0.7"
        << "NULL"
        << "NULL" << QStringList { "0", "0", "0.7" } << zero3 << zero3;
    QTest::newRow("ordinal past the devices")
        << "LX30-RM"
        << "1-1,3-2"
        << "0.5,0.6"
        << "NULL"
        << "NULL" << QStringList { "0", "0.6" } << zero2 << zero2;
    QTest::newRow("ordinal 0, empty, not a digit")
        << "LX30-RM"
        << "0-1,,x-1"
        << "0.5,0.6,0.7"
        << "NULL"
        << "NULL" << QStringList { "0.5", "0.6", "0.7" } << zero3 << zero3;
    QTest::newRow("fewer channel numbers than coefficients")
        << "LX30-RM"
        << "1-1"
        << "0.5,0.6"
        << "NULL"
        << "NULL" << QStringList { "0", "0.6" } << zero2 << zero2;
    QTest::newRow("more channel numbers than coefficients")
        << "LX30-RM"
        << "1-1,1-2,1-3"
        << "0.5"
        << "NULL"
        << "NULL" << QStringList { "0" } << QStringList { "0" } << QStringList { "0" };
    QTest::newRow("C not marked, B marked")
        << "Fluke 2638A"
        << "1-1"
        << "0.5"
        << "NULL"
        << "3" << QStringList { "0.5" } << QStringList { "0" } << QStringList { "0" };
    QTest::newRow("empty B is read as stored")
        << "LX30-RM"
        << "1-1"
        << "0.5"
        << ""
        << "" << QStringList { "0.5" } << QStringList { "" } << QStringList { "" };
    QTest::newRow("lower-case null is no mark")
        << "LX30-RM"
        << "1-1"
        << "0.5"
        << "null"
        << "NULL" << QStringList { "0.5" } << QStringList { "null" } << QStringList { "NULL" };
}

void TestToolParameters::upgradedRowsAreCompleted()
{
    QFETCH(QString, models);
    QFETCH(QString, channels);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(QStringList, expectA);
    QFETCH(QStringList, expectB);
    QFETCH(QStringList, expectC);
    QVERIFY(insertRaw(rawRow(QStringLiteral("old"), models, channels, a, b, c)));

    QList<Tool::Struct_Parameters> list;
    QVERIFY(Tool::queryParameters(list, QStringLiteral("select * from Parameters")));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().ChannelA, expectA);
    QCOMPARE(list.first().ChannelB, expectB);
    QCOMPARE(list.first().ChannelC, expectC);
    // The completion is for the reader only; the row keeps what it holds.
    QCOMPARE(column(QStringLiteral("select ChannelA || '|' || ChannelB from Parameters")),
        QStringList { a + QLatin1Char('|') + b });
}

void TestToolParameters::sortedByStart()
{
    // Stored out of order; "2024-1-5 ..." is not in the stored pattern.
    const QStringList starts { QStringLiteral("2024-03-02 00:00:00"),
        QStringLiteral("2024-1-5 10:00:00"), QStringLiteral("2023-12-31 23:59:59"),
        QStringLiteral("2024-03-01 23:00:00") };
    for (int i = 0; i < starts.size(); ++i)
        QVERIFY(Tool::addParameters(project(QStringLiteral("p%1").arg(i), starts.at(i))));

    QList<Tool::Struct_Parameters> list;
    QVERIFY(Tool::queryParametersWhere(list, QString(), {}));
    QStringList names;
    for (const Tool::Struct_Parameters &p : list)
        names << p.Name;
    QCOMPARE(names.size(), 4);
    names.removeOne(QStringLiteral("p1"));
    QCOMPARE(names, (QStringList { "p2", "p3", "p0" }));

    QVERIFY(Tool::compareParameters(list.at(0), list.at(1)) || list.at(0).Name == "p1");
    Tool::Struct_Parameters early
        = project(QStringLiteral("e"), QStringLiteral("2024-01-01 00:00:00"));
    Tool::Struct_Parameters late
        = project(QStringLiteral("l"), QStringLiteral("2024-01-01 00:00:01"));
    Tool::Struct_Parameters bad = project(QStringLiteral("b"), QString());
    QVERIFY(Tool::compareParameters(early, late));
    QVERIFY(!Tool::compareParameters(late, early));
    QVERIFY(!Tool::compareParameters(early, early));
    QVERIFY(!Tool::compareParameters(bad, late));
    QVERIFY(!Tool::compareParameters(late, bad));
}

void TestToolParameters::existence()
{
    QVERIFY(!Tool::IsParametersExist(QString()));
    QVERIFY(!Tool::IsParametersExist(QStringLiteral("p'1")));
    QVERIFY(Tool::addParameters(project(QStringLiteral("p'1"))));
    QVERIFY(Tool::IsParametersExist(QString()));
    QVERIFY(Tool::IsParametersExist(QStringLiteral("p'1")));
    QVERIFY(!Tool::IsParametersExist(QStringLiteral("p")));
    QVERIFY(!Tool::IsParametersExist(QStringLiteral("x' or '1'='1")));
}

void TestToolParameters::endTimeRewrite()
{
    QVERIFY(Tool::addParameters(project(QStringLiteral("a"))));
    QVERIFY(Tool::addParameters(project(QStringLiteral("b"))));
    g_messages.clear();
    QVERIFY(Tool::UpdataParametersEndTime(QStringLiteral("a"),
        QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("2024-05-01 11:00:00")));
    QCOMPARE(g_messages,
        QStringList {
            QStringLiteral("修改采集信息： \"UPDATE Parameters SET Start = '2024-05-01 "
                           "10:00:00', End = '2024-05-01 11:00:00' WHERE Name = 'a'\"") });
    QVERIFY(Tool::UpdataParametersEndTime(QStringLiteral("missing"), QString(), QString()));
    QCOMPARE(column(QStringLiteral("select Start || '/' || End from Parameters order by Name")),
        (QStringList { "2024-05-01 10:00:00/2024-05-01 11:00:00",
            "2024-03-01 08:00:00/2024-03-01 09:00:00" }));
}

void TestToolParameters::endFollowsTheLastStoredScan_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("scans");
    QTest::addColumn<QString>("mended");
    const QString t0 = QStringLiteral("2024-03-01 09:00:00");
    const QString t36 = QStringLiteral("2024-03-01 09:00:36");
    QTest::newRow("End a minute behind")
        << t0 << QStringList { t0, "2024-03-01 09:00:30", t36 } << t36;
    QTest::newRow("latest scan stored first")
        << t0 << QStringList { t36, "2024-03-01 09:00:10" } << t36;
    QTest::newRow("empty End") << QString() << QStringList { t0, t36 } << t36;
    QTest::newRow("over midnight")
        << QStringLiteral("2024-03-01 23:59:59") << QStringList { "2024-03-02 00:00:01" }
        << QStringLiteral("2024-03-02 00:00:01");
    QTest::newRow("End at the last scan") << t36 << QStringList { t0, t36 } << QString();
    QTest::newRow("End after the last scan")
        << QStringLiteral("2024-03-01 09:30:00") << QStringList { t0, t36 } << QString();
    QTest::newRow("no scans") << t0 << QStringList() << QString();
}

// A run that ended without closing its window (killed, a crash) left End behind its stored scans:
// the next open moves End to the last stored scan, says so once, and leaves every other End.
void TestToolParameters::endFollowsTheLastStoredScan()
{
    QFETCH(QString, end);
    QFETCH(QStringList, scans);
    QFETCH(QString, mended);
    Tool::Struct_Parameters a = project(QStringLiteral("a'1"));
    a.End = end;
    QVERIFY(Tool::addParameters(a));
    // A later project whose scans are no business of the first one's End.
    Tool::Struct_Parameters b = project(QStringLiteral("b"));
    b.End = QStringLiteral("2024-03-01 10:00:00");
    QVERIFY(Tool::addParameters(b));
    QVERIFY(Tool::addParametersData(scan(b.Name, b.End, { QStringLiteral("1") })));
    for (const QString &time : scans)
        QVERIFY(Tool::addParametersData(scan(a.Name, time, { QStringLiteral("1") })));
    g_messages.clear();

    int count = -1;
    QVERIFY(Tool::mendParametersEndTimes(&count));
    QCOMPARE(count, mended.isEmpty() ? 0 : 1);
    QCOMPARE(g_messages,
        mended.isEmpty()
            ? QStringList()
            : QStringList { QStringLiteral("修正项目终止时间：a'1，%1 → %2").arg(end, mended) });
    QCOMPARE(column(QStringLiteral("select Name || '/' || Start || '/' || End from Parameters "
                                   "order by Name")),
        (QStringList {
            QStringLiteral("a'1/2024-03-01 08:00:00/") + (mended.isEmpty() ? end : mended),
            "b/2024-03-01 08:00:00/2024-03-01 10:00:00" }));

    // The correction is in the audit trail too, under the user who ran the project.
    QCOMPARE(column(QStringLiteral("select Operator || '/' || Details from AuditLog")),
        mended.isEmpty()
            ? QStringList()
            : QStringList {
                QStringLiteral("Admin/修正项目终止时间：a'1，%1 → %2").arg(end, mended) });

    // Once: the next open finds nothing to mend.
    g_messages.clear();
    QVERIFY(Tool::mendParametersEndTimes(&count));
    QCOMPARE(count, 0);
    QCOMPARE(g_messages, QStringList());
    QCOMPARE(column(QStringLiteral("select count(*) from AuditLog")),
        QStringList { QString::number(mended.isEmpty() ? 0 : 1) });
    // The last scan of a project is one look-up in an index on project and time.
    QStringList plan;
    QSqlQuery explain;
    QVERIFY(explain.exec(QStringLiteral(
        "explain query plan select max(Time) from ParametersData where Name = 'a'")));
    while (explain.next())
        plan << explain.value(3).toString();
    QVERIFY2(plan.size() == 1 && plan.at(0).contains(QLatin1String("COVERING INDEX")),
        qPrintable(plan.join(QLatin1Char('|'))));
}

// Two Ends to mend, the second UPDATE refused: neither End moves, nothing is said or audited,
// and the next start mends both.
void TestToolParameters::endCorrectionRefusedHalfWayChangesNothing()
{
    const QString end = QStringLiteral("2024-03-01 09:00:00");
    const QString last = QStringLiteral("2024-03-01 09:00:40");
    for (const QString &name : { QStringLiteral("a"), QStringLiteral("b") }) {
        Tool::Struct_Parameters p = project(name);
        p.End = end;
        QVERIFY(Tool::addParameters(p));
        QVERIFY(Tool::addParametersData(scan(name, last, { "1", "2" })));
    }
    QVERIFY(exec(QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON Parameters "
                                "WHEN NEW.Name = 'b' BEGIN SELECT RAISE(ABORT, 'injected'); END")));
    g_messages.clear();
    int count = -1;
    QVERIFY(!Tool::mendParametersEndTimes(&count));
    QCOMPARE(count, 0);
    QCOMPARE(column(QStringLiteral("select End from Parameters order by Name")),
        (QStringList { end, end }));
    QVERIFY(g_messages.filter(QStringLiteral("修正项目终止时间")).isEmpty());
    QCOMPARE(column(QStringLiteral("select count(*) from AuditLog")), QStringList { "0" });

    QVERIFY(exec(QStringLiteral("DROP TRIGGER fail")));
    QVERIFY(Tool::mendParametersEndTimes(&count));
    QCOMPARE(count, 2);
    QCOMPARE(column(QStringLiteral("select End from Parameters order by Name")),
        (QStringList { last, last }));
}

void TestToolParameters::projectWithoutEndOrScansIsLeftAlone()
{
    Tool::Struct_Parameters p = project(QStringLiteral("never ran"));
    p.End.clear();
    QVERIFY(Tool::addParameters(p));
    const QStringList stored = column(QStringLiteral("select quote(End) from Parameters"));
    g_messages.clear();
    int count = -1;
    QVERIFY(Tool::mendParametersEndTimes(&count));
    QCOMPARE(count, 0);
    QCOMPARE(g_messages, QStringList());
    QCOMPARE(column(QStringLiteral("select quote(End) from Parameters")), stored);
    QCOMPARE(column(QStringLiteral("select count(*) from AuditLog")), QStringList { "0" });
}

void TestToolParameters::openGapOfACrashIsToldAtStart_data()
{
    // Rows of two units' cells ("" where the unit missed the slot), a second apart from 09:00:00;
    // End where the run last wrote it (behind the last row; level with it, as a run whose End
    // write came with its last stored scan leaves it; past it, the planned end a run writes when
    // it starts); why the run was left open.
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("endAt");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<QStringList>("told");
    const QString name = QStringLiteral("2_LX30-RM");
    const QList<QStringList> silent { { "1", "2" }, { "1", "2" }, { "1", "" }, { "1", "" },
        { "1", "" } };
    const QStringList silentTold {
        QStringLiteral("设备%1，2024-03-01 09:00:02 至 2024-03-01 09:00:04，共3次").arg(name)
    };
    QTest::newRow("unit 2 silent to the end") << silent << int(EndBehind) << false << silentTold;
    QTest::newRow("End level with the last row") << silent << int(EndLevel) << false << silentTold;
    QTest::newRow("End past the last row") << silent << int(EndPast) << false << silentTold;
    QTest::newRow("a backup taken meanwhile restored")
        << silent << int(EndLevel) << true << silentTold;
    // The slot without a row is a missing scan, as a report counts it, not a reading of the
    // unit: a report of these rows says 2 readings and 1 scan missing.
    QTest::newRow("a slot no unit answered has no row")
        << QList<QStringList> { { "1", "2" }, { "1", "" }, {}, { "1", "" } } << int(EndBehind)
        << false
        << QStringList { QStringLiteral(
               "设备%1，2024-03-01 09:00:01 至 2024-03-01 09:00:03，共2次，"
               "另缺失扫描1次")
                             .arg(name) };
    QTest::newRow("both units, one since the start")
        << QList<QStringList> { { "", "2" }, { "", "2" }, { "", "" } } << int(EndLevel) << false
        << QStringList {
               QStringLiteral(
                   "设备1_Fluke 2638A，2024-03-01 09:00:00 至 2024-03-01 09:00:02，共3次"),
               QStringLiteral("设备%1，2024-03-01 09:00:02 至 2024-03-01 09:00:02，共1次").arg(name)
           };
    QTest::newRow("a hole that closed before the crash") << QList<QStringList> { { "1", "" },
        { "1", "" }, { "1", "2" } } << int(EndBehind) << false << QStringList();
    QTest::newRow("rows shorter than the channel list")
        << QList<QStringList> { { "1", "2" }, { "1" }, { "1" } } << int(EndLevel) << false
        << QStringList();
}

// The program died (or a backup taken meanwhile was restored) while a unit was not answering:
// the next start tells the hole it left (its log line and audit row, from the empty cells of the
// stored rows) once for the run's projects, whatever End the run had written, and the run's open
// mark goes with it.
void TestToolParameters::openGapOfACrashIsToldAtStart()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, endAt);
    const bool endLevel = endAt == EndLevel;
    QFETCH(bool, restored);
    QFETCH(QStringList, told);
    const QDateTime t0 = QDateTime::fromString(
        QStringLiteral("2024-03-01 09:00:00"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString last
        = t0.addSecs(rows.size() - 1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Two projects of one run, each with a channel of both units.
    for (const QString &name : { QStringLiteral("p1"), QStringLiteral("p2") }) {
        Tool::Struct_Parameters p = project(name);
        p.End = endLevel ? last
                         : t0.addSecs(endAt == EndPast ? 3600 : 0)
                               .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY(Tool::addParameters(p));
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).isEmpty())
                continue;
            QVERIFY(Tool::addParametersData(scan(
                name, t0.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), rows.at(i))));
        }
    }
    QVERIFY(Tool::markRunOpen({ QStringLiteral("p1"), QStringLiteral("p2") }));
    // The hole's line is a warning, as the run writes it.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler collecting = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (type == QtWarningMsg)
                warnings << message;
            else
                collect(type, context, message);
        });
    g_messages.clear();
    int count = -1;
    const bool ok = Tool::mendParametersEndTimes(
        &count, restored ? Tool::OpenRunCause::Restore : Tool::OpenRunCause::Crash);
    qInstallMessageHandler(collecting);
    QVERIFY(ok);
    QCOMPARE(count, endLevel ? 0 : 2);
    // The run kept no ending: said first, once for its projects.
    const QString lost = (restored ? QStringLiteral("恢复的数据库中采集未结束，无采集结束记录：")
                                   : QStringLiteral("采集未正常结束，采集结束记录丢失："))
        + QStringLiteral("p1,p2，最后保存的扫描：") + last;
    QStringList lines { lost };
    QStringList audits { QStringLiteral("Admin/数据验证/") + lost };
    for (const QString &gap : told) {
        lines << QStringLiteral("未采集的扫描：") + gap;
        QString row = gap;
        row.replace(QStringLiteral("，20"), QStringLiteral("，未采集20"))
            .replace(QStringLiteral(" 至 "), QStringLiteral("至"));
        audits << QStringLiteral("Admin/数据验证/")
                + (restored ? QStringLiteral("恢复的数据库中采集未结束：")
                            : QStringLiteral("程序异常退出前未恢复采集："))
                + row;
    }
    QCOMPARE(warnings, lines);
    QCOMPARE(column(QStringLiteral("select Operator || '/' || Type || '/' || Details from AuditLog "
                                   "where Details not like '修正%' order by rowid")),
        audits);
    QCOMPARE(column(QStringLiteral("select count(*) from AuditLog where Details like '修正%'")),
        QStringList { endLevel ? "0" : "2" });
    QCOMPARE(column(QStringLiteral("select End from Parameters")), (QStringList { last, last }));
    QVERIFY(!Tool::isRunOpen(QStringLiteral("p1")));
    QVERIFY(!Tool::isRunOpen(QStringLiteral("p2")));

    // Told once: the next start finds the run closed.
    g_messages.clear();
    warnings.clear();
    QVERIFY(Tool::mendParametersEndTimes(&count));
    QCOMPARE(count, 0);
    QCOMPARE(g_messages, QStringList());
    QCOMPARE(column(QStringLiteral("select count(*) from AuditLog")),
        QStringList { QString::number(audits.size() + (endLevel ? 0 : 2)) });
}

// A run that closed audited its own ending (holes, slow units) with its End: a start after it
// tells nothing again, even when End lags its rows (a late row after the close, an older
// program) and a unit's cells are empty up to the last row. The End alone is moved.
void TestToolParameters::closedRunIsNotToldAgain()
{
    for (const QString &name : { QStringLiteral("p1"), QStringLiteral("p2") }) {
        Tool::Struct_Parameters p = project(name);
        p.End = QStringLiteral("2024-03-01 09:00:00");
        QVERIFY(Tool::addParameters(p));
        QVERIFY(Tool::addParametersData(scan(name, "2024-03-01 09:00:00", { "1", "2" })));
        QVERIFY(Tool::addParametersData(scan(name, "2024-03-01 09:00:01", { "1", "" })));
    }
    int count = -1;
    QVERIFY(Tool::mendParametersEndTimes(&count));
    QCOMPARE(count, 2);
    QCOMPARE(column(QStringLiteral("select Details from AuditLog order by rowid")),
        (QStringList {
            QStringLiteral("修正项目终止时间：p1，2024-03-01 09:00:00 → 2024-03-01 09:00:01"),
            QStringLiteral("修正项目终止时间：p2，2024-03-01 09:00:00 → 2024-03-01 09:00:01") }));
}

// The slots a slow unit passed before the crash, kept with the run's open mark (here in the form
// older programs wrote), are told with it once for the run (its ending row would have counted them); a mark whose project is gone
// goes without a word; a run open without any stored scan loses its mark and keeps its End. Each
// run that kept no ending is said to have lost it.
void TestToolParameters::openRunsMarkTellsSlowUnitsAndGoes()
{
    for (const QString &name : { QStringLiteral("p1"), QStringLiteral("p2") }) {
        Tool::Struct_Parameters p = project(name);
        p.End = QStringLiteral("2024-03-01 09:00:01");
        QVERIFY(Tool::addParameters(p));
        QVERIFY(Tool::addParametersData(scan(name, "2024-03-01 09:00:00", { "1", "2" })));
        QVERIFY(Tool::addParametersData(scan(name, "2024-03-01 09:00:01", { "1", "2" })));
    }
    QVERIFY(Tool::markRunOpen({ QStringLiteral("p1"), QStringLiteral("p2") }));
    // As a program before the mark kept endings wrote the counts: comma-joined.
    QVERIFY(exec(QStringLiteral("update SystemSet set Data = '0,27' where Name like 'OpenRun:%'")));
    // A run of its own, begun a day later.
    Tool::Struct_Parameters empty
        = project(QStringLiteral("never scanned"), QStringLiteral("2024-03-02 08:00:00"));
    QVERIFY(Tool::addParameters(empty));
    QVERIFY(Tool::markRunOpen({ empty.Name, QStringLiteral("deleted since") }));
    int count = -1;
    QVERIFY(Tool::mendParametersEndTimes(&count));
    QCOMPARE(count, 0);
    // Each run kept no ending: said once for its projects.
    QCOMPARE(column(QStringLiteral("select Details from AuditLog order by rowid")),
        (QStringList {
            QStringLiteral(
                "采集未正常结束，采集结束记录丢失：p1,p2，最后保存的扫描：2024-03-01 09:00:01"),
            QStringLiteral("程序异常退出前设备2_LX30-RM扫描慢于采集间隔，未采集27次"),
            QStringLiteral("采集未正常结束，采集结束记录丢失：never scanned，最后保存的扫描：无") }));
    QCOMPARE(column(QStringLiteral("select count(*) from SystemSet where Name like 'OpenRun:%'")),
        QStringList { "0" });
    QCOMPARE(column(QStringLiteral("select End from Parameters where Name = ?"), { empty.Name }),
        QStringList { empty.End });
    // A deleted project takes its mark along.
    QVERIFY(Tool::markRunOpen({ QStringLiteral("p1") }));
    QVERIFY(Tool::deleteParameters(QStringLiteral("p1")));
    QVERIFY(!Tool::isRunOpen(QStringLiteral("p1")));
}

void TestToolParameters::openRunMarkReadsEveryStoredForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("slow");
    QTest::addColumn<QString>("endedAt");
    QTest::addColumn<QStringList>("ending");
    QTest::newRow("written with the project rows") << QString() << QList<int>() << QString()
                                                   << QStringList();
    QTest::newRow("counts as first stored") << QStringLiteral("0,27") << QList<int> { 0, 27 }
                                            << QString() << QStringList();
    QTest::newRow("one unit, first stored") << QStringLiteral("4") << QList<int> { 4 } << QString()
                                            << QStringList();
    Tool::OpenRunMark kept;
    kept.slowPassed = { 3, 0 };
    kept.endedAt = QStringLiteral("2024-03-01 09:00:05");
    kept.user = QStringLiteral("O'Brien");
    kept.ending = QStringList { QStringLiteral("在线数据验证手动终止"),
        QStringLiteral("未采集的扫描：设备2_LX30-RM，2024-03-01 09:00:01至2024-03-01 09:00:02，共2次"),
        QStringLiteral("a \"quoted\", comma-split; row\nover two lines") };
    QTest::newRow("an ending kept") << kept.toText() << kept.slowPassed << kept.endedAt
                                    << kept.ending;
    Tool::OpenRunMark counts;
    counts.slowPassed = { 0, 27 };
    QTest::newRow("counts as stored now") << counts.toText() << counts.slowPassed << QString()
                                          << QStringList();
}

// The mark's data as the store thread and a refused ending write it, and as older programs
// wrote the counts alone, reads back whole; what is read is written again the same.
void TestToolParameters::openRunMarkReadsEveryStoredForm()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, slow);
    QFETCH(QString, endedAt);
    QFETCH(QStringList, ending);
    const Tool::OpenRunMark mark = Tool::OpenRunMark::fromText(text);
    QCOMPARE(mark.slowPassed, slow);
    QCOMPARE(mark.endedAt, endedAt);
    QCOMPARE(mark.ended(), !endedAt.isEmpty());
    QCOMPARE(mark.ending, ending);
    QCOMPARE(mark.user, endedAt.isEmpty() ? QString() : QStringLiteral("O'Brien"));

    // Through the table: the stored text is what the next start reads.
    QVERIFY(Tool::setOpenRunMark({ QStringLiteral("p1") }, mark));
    const Tool::OpenRunMark stored = Tool::openRunMark(QStringLiteral("p1"));
    QCOMPARE(stored.slowPassed, slow);
    QCOMPARE(stored.endedAt, endedAt);
    QCOMPARE(stored.ending, ending);
    QCOMPARE(stored.toText(), mark.toText());
}

void TestToolParameters::keptEndingIsWrittenInTheRunsWords_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("restored");
    // The mark's update refused too (no room at all): the run's reserve keeps the ending.
    QTest::addColumn<bool>("inReserve");
    QTest::newRow("projects kept") << false << false << false;
    QTest::newRow("projects not kept (不保存)") << true << false << false;
    QTest::newRow("a backup taken after it restored") << false << true << false;
    QTest::newRow("kept in the reserve") << false << false << true;
    QTest::newRow("kept in the reserve, projects not kept") << true << false << true;
}

// The run ended but the database refused its ending, twice, and the program closed with the run
// marked open; the mark keeps the ending. The next start writes the ending's rows in the run's
// own words under its user, saying when they could not be written, once for the run's projects;
// it tells no crash and no hole or slow count of its own (the ending holds them), moves End to
// the last stored row, and the mark goes. A start after it writes nothing.
void TestToolParameters::keptEndingIsWrittenInTheRunsWords()
{
    QFETCH(bool, deleted);
    QFETCH(bool, restored);
    QFETCH(bool, inReserve);
    const QStringList names { QStringLiteral("p1"), QStringLiteral("p2") };
    for (const QString &name : names) {
        Tool::Struct_Parameters p = project(name);
        QVERIFY(Tool::addParameters(p));
        QVERIFY(Tool::addParametersData(scan(name, "2024-03-01 09:00:00", { "1", "2" })));
        QVERIFY(Tool::addParametersData(scan(name, "2024-03-01 09:00:01", { "1", "" })));
        QVERIFY(Tool::addParametersData(scan(name, "2024-03-01 09:00:02", { "1", "" })));
    }
    QVERIFY(Tool::markRunOpen(names));
    if (deleted) {
        for (const QString &name : names)
            QVERIFY(Tool::deleteParameters(name));
    }
    Tool::OpenRunMark mark;
    mark.slowPassed = { 0, 3 };
    mark.endedAt = QStringLiteral("2024-03-01 09:00:05");
    mark.user = QStringLiteral("Operator'1");
    mark.ending = QStringList { QStringLiteral("在线数据验证手动终止"),
        QStringLiteral("通讯异常后终止采集：设备2_LX30-RM，未采集2024-03-01 09:00:01至2024-03-01 "
                       "09:00:02，共2次"),
        QStringLiteral("设备2_LX30-RM扫描慢于采集间隔，未采集3次") };
    RunReserve reserve;
    if (inReserve) {
        QVERIFY(reserve.make(m_dir->path(), names, 64 * 1024, 64 * 1024));
        QVERIFY(reserve.keep(mark));
        QVERIFY(reserve.giveBack());
        // The slow counts the store thread wrote last: the mark itself keeps no ending.
        Tool::OpenRunMark counts;
        counts.slowPassed = { 0, 2 };
        QVERIFY(Tool::setOpenRunMark(names, counts));
    } else {
        QVERIFY(Tool::setOpenRunMark(names, mark));
    }

    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtWarningMsg)
                warnings << message;
        });
    int count = -1;
    const bool ok = Tool::mendParametersEndTimes(
        &count, restored ? Tool::OpenRunCause::Restore : Tool::OpenRunCause::Crash);
    qInstallMessageHandler(previous);
    QVERIFY(ok);

    QStringList told;
    for (const QString &row : mark.ending)
        told << QStringLiteral("采集结束时未能写入（2024-03-01 09:00:05）：") + row;
    QCOMPARE(warnings, told);
    QStringList audits;
    for (const QString &row : told)
        audits << QStringLiteral("Operator'1/数据验证/") + row;
    if (!deleted) {
        for (const QString &name : names)
            audits << QStringLiteral("Admin/数据验证/修正项目终止时间：%1，2024-03-01 09:00:00 → "
                                     "2024-03-01 09:00:02")
                          .arg(name);
    }
    QCOMPARE(column(QStringLiteral("select Operator || '/' || Type || '/' || Details from AuditLog "
                                   "order by rowid")),
        audits);
    QCOMPARE(count, deleted ? 0 : 2);
    QCOMPARE(column(QStringLiteral("select End from Parameters")),
        (deleted ? QStringList() : QStringList { "2024-03-01 09:00:02", "2024-03-01 09:00:02" }));
    QCOMPARE(column(QStringLiteral("select count(*) from SystemSet where Name like 'OpenRun:%'")),
        QStringList { "0" });

    QVERIFY(!QFile::exists(reserve.path()));

    QVERIFY(Tool::mendParametersEndTimes(&count));
    QCOMPARE(count, 0);
    QCOMPARE(column(QStringLiteral("select count(*) from AuditLog")),
        QStringList { QString::number(audits.size()) });
}

void TestToolParameters::reservesLeftGoAtStart_data()
{
    QTest::addColumn<bool>("runClosed");
    QTest::addColumn<bool>("endingKept");
    QTest::addColumn<QStringList>("told");
    const QString crash
        = QStringLiteral("程序异常退出前未恢复采集：设备2_LX30-RM，未采集2024-03-01 "
                         "09:00:01至2024-03-01 09:00:02，共2次");
    // Killed after its ending committed, before its file went.
    QTest::newRow("closed run, its ending kept") << true << true << QStringList();
    QTest::newRow("closed run, nothing kept") << true << false << QStringList();
    // Killed during the run: the file kept no ending; the start tells what the rows show.
    QTest::newRow("open run, nothing kept")
        << false << false
        << QStringList { QStringLiteral(
               "采集未正常结束，采集结束记录丢失：p1,p2，最后保存的扫描：2024-03-01 09:00:02"),
               crash };
}

// A reserve whose run is closed, or that keeps no ending, tells nothing of its own; each goes,
// with no other file of the folder.
void TestToolParameters::reservesLeftGoAtStart()
{
    QFETCH(bool, runClosed);
    QFETCH(bool, endingKept);
    QFETCH(QStringList, told);
    const QStringList names { QStringLiteral("p1"), QStringLiteral("p2") };
    storeRunWithASilentUnit(names);
    if (QTest::currentTestFailed())
        return;
    if (!runClosed)
        QVERIFY(Tool::markRunOpen(names));
    // Files that only look alike stay.
    const QStringList others { QStringLiteral(".MERVO_Temp.0123.reserve"),
        QStringLiteral("MERVO_Temp.0123456789abcdef.reserve") };
    for (const QString &other : others) {
        QFile file(QDir(m_dir->path()).filePath(other));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    RunReserve reserve;
    QVERIFY(reserve.make(m_dir->path(), names, 16 * 1024, 16 * 1024));
    QVERIFY(RunReserve::isReserveName(QFileInfo(reserve.path()).fileName()));
    if (endingKept) {
        QVERIFY(reserve.keep(manualEnd()));
    }
    QVERIFY(Tool::mendParametersEndTimes());
    QCOMPARE(column(QStringLiteral("select Details from AuditLog where Details not like "
                                   "'修正项目终止时间%' order by rowid")),
        told);
    QVERIFY(!QFile::exists(reserve.path()));
    for (const QString &other : others)
        QVERIFY2(QFile::exists(QDir(m_dir->path()).filePath(other)), qPrintable(other));
}

void TestToolParameters::unreadableKeptEndingIsToldOnce_data()
{
    // Bytes left of the file; -1: garbled near its end instead, -2: inside its database's name.
    QTest::addColumn<int>("cutTo");
    QTest::addColumn<bool>("auditRefusedFirst"); // a start before, whose audit rows are refused
    // The damaged file is the run's reserve beside the database, not the user's folder's; and
    // the user's folder keeps the same ending whole.
    QTest::addColumn<bool>("reserve");
    QTest::addColumn<bool>("wholeElsewhere");
    QTest::newRow("cut short") << 60 << false << false << false;
    QTest::newRow("empty") << 0 << false << false << false;
    QTest::newRow("garbled") << -1 << false << false << false;
    QTest::newRow("garbled, told by the start after one that could not tell it")
        << -1 << true << false << false;
    QTest::newRow("garbled inside its database's name") << -2 << false << false << false;
    QTest::newRow("reserve cut short") << 60 << false << true << false;
    // Emptied after it kept the ending of a run that had stored scans.
    QTest::newRow("reserve emptied") << 0 << false << true << false;
    QTest::newRow("reserve garbled") << -1 << false << true << false;
    QTest::newRow("reserve garbled, told by the start after one that could not tell it")
        << -1 << true << true << false;
    QTest::newRow("reserve garbled, the ending whole in the user's folder")
        << -1 << false << true << true;
}

// A run left open whose ending kept in the user's folder cannot be read (cut short, garbled):
// the start tells the file once, in the log and the audit trail, naming it and why, ahead of
// what the run's stored rows show (its crash rows, as for a run that kept nothing), and sets it
// aside under a name no start reads. A start after it tells nothing more. A start whose audit
// rows are refused tells nothing and leaves the file for the next one.
void TestToolParameters::unreadableKeptEndingIsToldOnce()
{
    QFETCH(int, cutTo);
    QFETCH(bool, auditRefusedFirst);
    QFETCH(bool, reserve);
    QFETCH(bool, wholeElsewhere);
    QTemporaryDir home;
    const DataHomeAt dataHome(home.path());
    const QStringList names { QStringLiteral("p1"), QStringLiteral("p2") };
    storeRunWithASilentUnit(names);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(Tool::markRunOpen(names));
    QString kept;
    QString whole;
    if (reserve) {
        // The run's reserve kept the ending (the mark's update refused), then was damaged.
        RunReserve made;
        QVERIFY(made.make(m_dir->path(), names, 16 * 1024, 16 * 1024));
        QVERIFY(made.keep(manualEnd()));
        kept = made.path();
        if (wholeElsewhere) {
            QVERIFY(RunReserve::keepElsewhere(
                QSqlDatabase::database().databaseName(), names, manualEnd(), whole));
        }
    } else {
        QVERIFY(RunReserve::keepElsewhere(
            QSqlDatabase::database().databaseName(), names, manualEnd(), kept));
        QVERIFY(kept.startsWith(home.path()));
    }
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // What follows a reserve's head is room (zero bytes): the head is what is garbled.
    const int head = bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0');
    if (cutTo >= 0)
        bytes.truncate(cutTo);
    else if (cutTo == -2)
        bytes.replace(bytes.indexOf("\"database\"") + 14, 4, QByteArray(4, '\x01'));
    else
        bytes.replace(head - 20, 10, QByteArray(10, '\x01'));
    QVERIFY(file.resize(0));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();

    LogLines log;
    const QString told = QStringLiteral("采集结束记录文件无法读取");
    const QString aside = kept + QStringLiteral(".unreadable");
    if (auditRefusedFirst) {
        QVERIFY(exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON AuditLog "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        const bool refused = !Tool::mendParametersEndTimes();
        QVERIFY(exec(QStringLiteral("DROP TRIGGER fail")));
        QVERIFY(refused);
        QVERIFY(QFile::exists(kept));
        QVERIFY(!QFile::exists(aside));
        QCOMPARE(LogLines::with(told), 0);
    }
    QVERIFY(Tool::mendParametersEndTimes());
    const QStringList rows = column(QStringLiteral(
        "select Details from AuditLog where Details not like '修正项目终止时间%' order by rowid"));
    QVERIFY2(rows.first().startsWith(told + QStringLiteral("（"))
            && rows.first().endsWith(QStringLiteral("）：%1，已改名为%2").arg(kept, aside)),
        qPrintable(rows.first()));
    // The run gets the rows a run that kept nothing gets (its ending said lost, its hole), or
    // the ending kept whole elsewhere, and no crash then.
    const QStringList runRows = wholeElsewhere
        ? QStringList { QStringLiteral(
            "采集结束时未能写入（2024-03-01 09:00:05）：在线数据验证手动终止") }
        : QStringList { QStringLiteral("采集未正常结束，采集结束记录丢失：p1,p2，最后保存的扫描："
                                       "2024-03-01 09:00:02"),
              QStringLiteral(
                  "程序异常退出前未恢复采集：设备2_LX30-RM，未采集2024-03-01 09:00:01至2024-03-01 "
                  "09:00:02，共2次") };
    QCOMPARE(rows.mid(1), runRows);
    if (wholeElsewhere)
        QVERIFY(!QFile::exists(whole));
    const QStringList logged = LogLines::since(0).filter(told);
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().contains(kept), qPrintable(logged.first()));
    QVERIFY(!QFile::exists(kept));
    QVERIFY(QFile::exists(aside));
    QVERIFY(!Tool::isRunOpen(QStringLiteral("p1")));

    QVERIFY(Tool::mendParametersEndTimes());
    QCOMPARE(column(QStringLiteral("select count(*) from AuditLog where Details like ?"),
                 { QStringLiteral("采集结束记录文件无法读取%") }),
        QStringList { "1" });
    QVERIFY(QFile::exists(aside));
}

void TestToolParameters::emptyReserveIsToldOnlyBesideARunWithScans_data()
{
    QTest::addColumn<bool>("scans");
    QTest::newRow("a start killed before its first scan") << false;
    QTest::newRow("a run with stored scans") << true;
}

// An empty reserve beside the database: a start killed before it wrote the reserve's head left
// it, and it held nothing: it goes without a word. Beside a run left open with stored scans it
// may have held that run's ending: it is told and set aside.
void TestToolParameters::emptyReserveIsToldOnlyBesideARunWithScans()
{
    QFETCH(bool, scans);
    const QStringList names { QStringLiteral("p1") };
    if (scans) {
        storeRunWithASilentUnit(names);
    } else {
        QVERIFY(Tool::addParameters(project(names.first())));
    }
    QVERIFY(Tool::markRunOpen(names));
    const QString path
        = QDir(m_dir->path()).filePath(QStringLiteral(".MERVO_Temp.0123456789abcdef.reserve"));
    QFile empty(path);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    LogLines log;
    QVERIFY(Tool::mendParametersEndTimes());
    const QStringList told = column(QStringLiteral(
        "select Details from AuditLog where Details like '采集结束记录文件无法读取%'"));
    QCOMPARE(told.size(), scans ? 1 : 0);
    QCOMPARE(LogLines::with(QStringLiteral("采集结束记录文件无法读取")), scans ? 1 : 0);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QFile::exists(path + QStringLiteral(".unreadable")), scans);
    // Either way the run is said to have ended without its ending.
    QCOMPARE(column(QStringLiteral("select count(*) from AuditLog where Details like ?"),
                 { QStringLiteral("采集未正常结束，采集结束记录丢失：p1，%") }),
        QStringList { "1" });
}

void TestToolParameters::longestOfTwoKeptEndingsIsWritten_data()
{
    QTest::addColumn<bool>("reserveLonger");
    QTest::newRow("the user's folder keeps the longer") << false;
    QTest::newRow("the reserve keeps the longer") << true;
}

// Two files keep the ending of one run (the reserve, then the user's folder once the ending grew
// past the reserve's room): the start writes the longer whole, whichever is listed last, and
// only it.
void TestToolParameters::longestOfTwoKeptEndingsIsWritten()
{
    QFETCH(bool, reserveLonger);
    QTemporaryDir home;
    const DataHomeAt dataHome(home.path());
    const QStringList names { QStringLiteral("p1"), QStringLiteral("p2") };
    storeRunWithASilentUnit(names);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(Tool::markRunOpen(names));
    const Tool::OpenRunMark shorter = manualEnd();
    Tool::OpenRunMark longer = shorter;
    longer.ending << QStringLiteral("通讯异常后终止采集：设备2_LX30-RM，未采集2024-03-01 "
                                    "09:00:01至2024-03-01 09:00:02，共2次");
    RunReserve reserve;
    QVERIFY(reserve.make(m_dir->path(), names, 16 * 1024, 16 * 1024));
    QVERIFY(reserve.keep(reserveLonger ? longer : shorter));
    QString kept;
    QVERIFY(RunReserve::keepElsewhere(
        QSqlDatabase::database().databaseName(), names, reserveLonger ? shorter : longer, kept));
    QVERIFY(Tool::mendParametersEndTimes());
    QStringList told;
    for (const QString &row : longer.ending)
        told << QStringLiteral("采集结束时未能写入（2024-03-01 09:00:05）：") + row;
    QCOMPARE(column(QStringLiteral("select Details from AuditLog where Details not like "
                                   "'修正项目终止时间%' order by rowid")),
        told);
    QVERIFY(!QFile::exists(reserve.path()));
    QVERIFY(!QFile::exists(kept));
}

void TestToolParameters::holeAcrossAPageOfRows_data()
{
    // 520 rows a second apart from 09:00:00, but the clock repeated second 19: rows 19 and 20
    // share it. The start reads 500 rows a page from the last one back, so the second page
    // begins with row 19, the repeated second's other row.
    QTest::addColumn<int>("silentFrom");
    QTest::addColumn<int>("answeredAlso");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("count");
    // The hole goes on across the page boundary: each of its 510 rows is a slot, the repeated
    // second twice.
    QTest::newRow("silent across the boundary") << 10 << -1 << "2024-03-01 09:00:10" << 510;
    // The unit answered in the repeated second's first row, at the top of the second page, after
    // an earlier hole: the open hole is the first page, from the second row of that second.
    QTest::newRow("answered in the repeated second") << 0 << 19 << "2024-03-01 09:00:19" << 500;
}

// A unit silent when the program died, its hole read page by page from where the last page
// ended: the rows of one time on both sides of a page's end are each read once, so the told
// first slot and count are right.
void TestToolParameters::holeAcrossAPageOfRows()
{
    QFETCH(int, silentFrom);
    QFETCH(int, answeredAlso);
    QFETCH(QString, from);
    QFETCH(int, count);
    const QDateTime t0 = QDateTime::fromString(
        QStringLiteral("2024-03-01 09:00:00"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QStringList times;
    QList<QStringList> cells;
    for (int row = 0; row < 520; ++row) {
        times << t0.addSecs(row <= 19 ? row : row - 1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const bool silent = row >= silentFrom && row != answeredAlso;
        cells << QStringList { QStringLiteral("1"), silent ? QString() : QStringLiteral("2") };
    }
    Tool::Struct_Parameters p = project(QStringLiteral("p1"));
    QVERIFY(Tool::addParameters(p));
    QVERIFY(insertRows(p.Name, times, cells));
    QVERIFY(Tool::markRunOpen({ p.Name }));
    QVERIFY(Tool::mendParametersEndTimes());
    QCOMPARE(column(QStringLiteral("select Details from AuditLog where Details like '程序%'")),
        QStringList { QStringLiteral("程序异常退出前未恢复采集：设备2_LX30-RM，未采集%1至%2，共%3次")
                          .arg(from, times.last())
                          .arg(count) });
}

// The crashed run's rows cannot be read (a damaged page under its scans, while the index that
// gives its last scan is whole): End, the hole and the mark stay as they are, nothing is told,
// and the start after a repair tells it once.
void TestToolParameters::unreadableRowsLeaveEndAndHoleAlone()
{
    const QString end = QStringLiteral("2024-03-01 09:00:00");
    Tool::Struct_Parameters p = project(QStringLiteral("p1"));
    p.End = end;
    QVERIFY(Tool::addParameters(p));
    QVERIFY(Tool::addParametersData(scan(p.Name, "2024-03-01 09:00:00", { "1", "2" })));
    QVERIFY(Tool::addParametersData(scan(p.Name, "2024-03-01 09:00:01", { "1", "" })));
    QVERIFY(Tool::markRunOpen({ p.Name }));
    // The last scan comes from the index on project and time alone; the rows' page is damaged.
    QVERIFY(exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_ParametersData_NameTime "
                                "ON ParametersData(Name, Time)")));
    QVERIFY(exec(QStringLiteral("DROP INDEX idx_ParametersData_Name")));
    const qint64 page
        = column(QStringLiteral("select rootpage from sqlite_master where name = 'ParametersData'"))
              .value(0)
              .toLongLong();
    const QString file = QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3"));
    TestDatabase::closeDefault();
    QVERIFY(CorruptPage::flip(file, page));
    QVERIFY(reopen(file));
    QCOMPARE(column(QStringLiteral("select max(Time) from ParametersData where Name = 'p1'")),
        QStringList { "2024-03-01 09:00:01" });

    int count = -1;
    QVERIFY(!Tool::mendParametersEndTimes(&count));
    QCOMPARE(count, 0);
    QCOMPARE(column(QStringLiteral("select End from Parameters")), QStringList { end });
    QCOMPARE(column(QStringLiteral("select count(*) from AuditLog")), QStringList { "0" });
    QVERIFY(Tool::isRunOpen(p.Name));

    TestDatabase::closeDefault();
    QVERIFY(CorruptPage::flip(file, page)); // flipped back: the page is whole again
    QVERIFY(reopen(file));
    QVERIFY(Tool::mendParametersEndTimes(&count));
    QCOMPARE(count, 1);
    QCOMPARE(column(QStringLiteral("select Details from AuditLog where Details like '程序%'")),
        QStringList { QStringLiteral("程序异常退出前未恢复采集：设备2_LX30-RM，未采集2024-03-01 "
                                     "09:00:01至2024-03-01 09:00:01，共1次") });
}

namespace {

// SQLite's own count of the steps of every statement the connection finishes.
int profiled(unsigned, void *steps, void *statement, void *)
{
    *static_cast<qint64 *>(steps) += sqlite3_stmt_status(
        static_cast<sqlite3_stmt *>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
    return 0;
}

// The steps the start takes to tell a hole of `rows` rows (unit 2 silent in all of them but
// the first).
qint64 stepsForHole(int rows)
{
    const QString name = QStringLiteral("p%1").arg(rows);
    Tool::Struct_Parameters p = project(name);
    if (!Tool::addParameters(p) || !exec(QStringLiteral("begin")))
        return -1;
    const QDateTime t0 = QDateTime::fromString(
        QStringLiteral("2024-03-01 09:00:00"), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QSqlQuery insert;
    insert.prepare(QStringLiteral("insert into ParametersData values (?, ?, ?)"));
    for (int i = 0; i < rows; ++i) {
        insert.addBindValue(name);
        insert.addBindValue(t0.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        insert.addBindValue(i == 0 ? QStringLiteral("1,2") : QStringLiteral("1,"));
        if (!insert.exec())
            return -1;
    }
    if (!exec(QStringLiteral("commit")) || !Tool::markRunOpen({ name }))
        return -1;
    auto *handle
        = static_cast<sqlite3 *>(QSqlDatabase::database().driver()->handle().value<void *>());
    qint64 steps = 0;
    sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, profiled, &steps);
    const bool ok = Tool::mendParametersEndTimes();
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    const QString told = column(QStringLiteral("select Details from AuditLog where Details like "
                                               "'程序%' order by rowid desc limit 1"))
                             .value(0);
    if (!ok || !told.endsWith(QStringLiteral("共%1次").arg(rows - 1)))
        return -1;
    return steps;
}

} // namespace

// A unit silent through a long run leaves a hole of days: the start reads it back page by page,
// each page taking up where the last one ended, so four times the hole costs about four times
// the work (paging by offset made it sixteen).
void TestToolParameters::longHoleIsReadInLinearTime()
{
    const qint64 small = stepsForHole(6000);
    const qint64 large = stepsForHole(24000);
    QVERIFY(small > 0);
    QVERIFY(large > 0);
    const double ratio = double(large) / double(small);
    qInfo("steps: %lld for 6000 rows, %lld for 24000 (x%.2f)", small, large, ratio);
    QVERIFY2(ratio < 5.0, qPrintable(QString::number(ratio)));
}

void TestToolParameters::deleteTakesScansAlong_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("both go") << "";
    QTest::newRow("scan delete fails") << "ParametersData";
    QTest::newRow("project delete fails") << "Parameters";
}

void TestToolParameters::deleteTakesScansAlong()
{
    QFETCH(QString, failing);
    const QString name = QStringLiteral("run'1");
    QVERIFY(Tool::addParameters(project(name)));
    QVERIFY(Tool::addParameters(project(QStringLiteral("other"))));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(Tool::addParametersData(scan(name, QStringLiteral("2024-03-01 08:00:0%1").arg(i),
            { QStringLiteral("1"), QStringLiteral("2") })));
        QVERIFY(Tool::addParametersData(scan(QStringLiteral("other"),
            QStringLiteral("2024-03-01 08:00:0%1").arg(i), { QStringLiteral("3") })));
    }
    if (!failing.isEmpty())
        QVERIFY(exec(QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON ") + failing
            + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'injected'); END")));

    g_messages.clear();
    const bool deleted = Tool::deleteParameters(name);
    QCOMPARE(deleted, failing.isEmpty());
    const int left = deleted ? 0 : 1;
    QCOMPARE(count(QStringLiteral("Parameters"), name), left);
    QCOMPARE(count(QStringLiteral("ParametersData"), name), 3 * left);
    QCOMPARE(count(QStringLiteral("Parameters"), QStringLiteral("other")), 1);
    QCOMPARE(count(QStringLiteral("ParametersData"), QStringLiteral("other")), 3);
    QVERIFY(g_messages.value(0).startsWith(
        QStringLiteral("删除验证信息： \"delete from Parameters where Name = 'run''1'\"")));

    // The callers' second call still succeeds and the database takes statements again.
    if (!failing.isEmpty())
        QVERIFY(exec(QStringLiteral("DROP TRIGGER fail")));
    QVERIFY(Tool::deleteParametersData(name));
    QCOMPARE(count(QStringLiteral("ParametersData"), name), 0);
    QVERIFY(Tool::deleteParameters(QStringLiteral("missing")));
}

void TestToolParameters::scanRoundTrip()
{
    QVERIFY(Tool::getParametersData(QStringLiteral("p")).isEmpty());
    g_messages.clear();
    QVERIFY(Tool::addParametersData(scan(QStringLiteral("p"), QStringLiteral("2024-03-01 08:00:02"),
        { QStringLiteral("121.05"), QString(), QStringLiteral("-0.5") })));
    QVERIFY(Tool::addParametersData(scan(
        QStringLiteral("p"), QStringLiteral("2024-03-01 08:00:01"), { QStringLiteral("121.00") })));
    QVERIFY(Tool::addParametersData(
        scan(QStringLiteral("q"), QStringLiteral("2024-03-01 08:00:00"), { QStringLiteral("9") })));
    QCOMPARE(g_messages, QStringList()); // scans are not logged

    QCOMPARE(
        column(QStringLiteral("select Time || '|' || Data from ParametersData where Name = 'p'")),
        (QStringList { "2024-03-01 08:00:02|121.05,,-0.5", "2024-03-01 08:00:01|121.00" }));
    // Stored order, not time order.
    const QList<Tool::Struct_ParametersData> list = Tool::getParametersData(QStringLiteral("p"));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).Time, QDateTime(QDate(2024, 3, 1), QTime(8, 0, 2)));
    QCOMPARE(list.at(0).Data, (QStringList { "121.05", "", "-0.5" }));
    QCOMPARE(list.at(1).Data, QStringList { "121.00" });
}

void TestToolParameters::scanTextsAsStored_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("validTime");
    QTest::addColumn<QStringList>("readings");
    QTest::newRow("empty data") << "2024-03-01 08:00:00"
                                << "" << true << QStringList { "" };
    QTest::newRow("two commas") << "2024-03-01 08:00:00"
                                << "1,,2" << true << QStringList { "1", "", "2" };
    QTest::newRow("other time pattern") << "2024/03/01 08:00:00"
                                        << "1" << false << QStringList { "1" };
    QTest::newRow("empty time") << ""
                                << "1" << false << QStringList { "1" };
}

void TestToolParameters::scanTextsAsStored()
{
    QFETCH(QString, time);
    QFETCH(QString, data);
    QFETCH(bool, validTime);
    QFETCH(QStringList, readings);
    QVERIFY(exec(QStringLiteral("insert into ParametersData values (?,?,?)"),
        { QStringLiteral("p"), time, data }));
    const QList<Tool::Struct_ParametersData> list = Tool::getParametersData(QStringLiteral("p"));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().Time.isValid(), validTime);
    QCOMPARE(list.first().Data, readings);
}

void TestToolParameters::scanTimeAsTheParserReadsIt_data()
{
    QTest::addColumn<QString>("time");
    QTest::newRow("plain") << "2024-03-01 08:00:02";
    QTest::newRow("leap day") << "2024-02-29 23:59:59";
    QTest::newRow("no such day") << "2023-02-29 08:00:00";
    QTest::newRow("hour 24") << "2024-03-01 24:00:00";
    QTest::newRow("second 60") << "2024-03-01 08:00:60";
    QTest::newRow("letters for the year") << "abcd-03-01 08:00:00";
    QTest::newRow("sign in the month") << "2024-+3-01 08:00:00";
    QTest::newRow("year 0") << "0000-03-01 08:00:00";
    QTest::newRow("skipped by the clock change") << "2024-03-31 02:30:00";
    QTest::newRow("repeated by the clock change") << "2024-10-27 02:30:00";
    QTest::newRow("T separator") << "2024-03-01T08:00:00";
    QTest::newRow("full-width digit") << "2024-03-0１ 08:00:00";
}

void TestToolParameters::scanTimeAsTheParserReadsIt()
{
    QFETCH(QString, time);
    QVERIFY(exec(QStringLiteral("insert into ParametersData values ('p',?,'1')"), { time }));
    const QList<Tool::Struct_ParametersData> list = Tool::getParametersData(QStringLiteral("p"));
    QCOMPARE(list.size(), 1);
    const QDateTime expected = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(list.first().Time.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(list.first().Time, expected);
        QCOMPARE(list.first().Time.toString(Qt::ISODate), expected.toString(Qt::ISODate));
    }
}

void TestToolParameters::failedReadsKeepTheList()
{
    QList<Tool::Struct_Parameters> projects { project(QStringLiteral("kept")) };
    QList<Tool::Struct_ParametersData> scans { scan(QStringLiteral("kept"), QString(), {}) };
    g_messages.clear();
    QVERIFY(!Tool::queryParameters(projects, QStringLiteral("select * from NoSuchTable")));
    QVERIFY(!Tool::queryParametersData(scans, QStringLiteral("select * from NoSuchTable")));
    QCOMPARE(g_messages,
        (QStringList { QStringLiteral("\"select * from NoSuchTable\"  Error"),
            QStringLiteral("查询ParametersData失败！") }));
    QCOMPARE(projects.size(), 1);
    QCOMPARE(projects.first().Name, QStringLiteral("kept"));
    QCOMPARE(scans.size(), 1);

    TestDatabase::closeDefault();
    QVERIFY(Tool::getParametersData(QStringLiteral("kept")).isEmpty());
    QVERIFY(!Tool::IsParametersExist(QString()));
    QVERIFY(!Tool::addParametersData(scan(QStringLiteral("kept"), QString(), {})));
}

QTEST_GUILESS_MAIN(TestToolParameters)
#include "tst_toolparameters.moc"
