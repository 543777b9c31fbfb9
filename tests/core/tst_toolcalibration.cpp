/*
 * Tests Tool's storage of calibration projects and their samples for the two kinds, Prior and
 * Posteriori, each kept in a project table named kind plus "Calibration" and a sample table named
 * kind plus "Data". Each test gets a new temporary database and, during the test, a message
 * handler, so it can check both the rows stored and the lines Tool logs through g_messages. The
 * project and sample builders fill every field, with quotes and non-Latin text in several of them,
 * so every write exercises quoting. The tests cover round trips, ordering by AddTime, single
 * lookups, name filters, rejection of any other kind text, deletes that take samples along, the
 * Tref text format, and reads that fail without touching the caller's list.
 */
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "TableTestHelpers.h"
#include "TestDatabase.h"
#include "Tool.h"

namespace {

// Builds a project whose fields are all set: CollectionSN and ChConfigName hold a quote, PriorName
// is left empty, and ChannelB and ChannelC hold the literal text "NULL". Only the name and AddTime
// vary, and AddTime defaults to a fixed valid time.
Tool::Struct_Calibration project(
    const QString &name, const QString &addTime = QStringLiteral("2024-03-01 08:00:00"))
{
    Tool::Struct_Calibration p;
    p.Name = name;
    p.AddUser = QStringLiteral("Admin");
    p.AddTime = addTime;
    p.CollectionNumber = QStringLiteral("1");
    p.CollectionModel = QStringLiteral("Fluke 2638A");
    p.CollectionSN = QStringLiteral("SN'1");
    p.CollectionInterval = QStringLiteral("1");
    p.CollectionRate = QStringLiteral("快速");
    p.CollectionSignalMode = QStringLiteral("网络");
    p.CollectionSignal1 = QStringLiteral("127.0.0.1");
    p.CollectionSignal2 = QStringLiteral("3490");
    p.FieldMode = QStringLiteral("Fluke 9190");
    p.FieldSN = QStringLiteral("F1");
    p.FieldSignal1 = QStringLiteral("/dev/pts/4");
    p.FieldSignal2 = QStringLiteral("9600");
    p.CriteriaType = QStringLiteral("Fluke 1523");
    p.CriteriaSN = QStringLiteral("C1");
    p.CriteriaSignal1 = QStringLiteral("/dev/pts/5");
    p.CriteriaSignal2 = QStringLiteral("9600");
    p.CriteriaRange = QStringLiteral("PT385");
    p.CriteriaWire = QStringLiteral("四线");
    p.CriteriaA = QStringLiteral("0.003908");
    p.CriteriaB = QStringLiteral("-0.000001");
    p.CriteriaC = QStringLiteral("0.000000");
    p.CriteriaD = QStringLiteral("0.000000");
    p.CriteriaR0 = QStringLiteral("100.000000");
    p.CriteriaA4 = QStringLiteral("0.000000");
    p.CriteriaB4 = QStringLiteral("0.000000");
    p.BatchChNum = QStringLiteral("8");
    p.CalibrationDot = QStringList { "100.00", "121.00", "134.00" };
    p.Delay = QStringLiteral("5");
    p.StabilityIndex_Temp = QStringLiteral("0.05");
    p.StabilityIndex_Time = QStringLiteral("10");
    p.CriteriaIndex = QStringLiteral("0.02");
    p.DeviationIndex_Front = QStringLiteral("0.50");
    p.DeviationIndex_Back = QStringLiteral("0.10,0.10,0.20");
    p.CalibrationTime = QStringLiteral("3");
    p.PriorName = QString();
    p.ChConfigName = QStringLiteral("cfg'A");
    p.ChannelNumber = QStringLiteral("101,102");
    p.ChannelLabel = QStringLiteral("T1,T2");
    p.ChannelState = QStringLiteral("合格,不合格");
    p.ChannelA = QStringLiteral("1.00000000E-01,2.00000000E-01");
    p.ChannelB = QStringLiteral("NULL");
    p.ChannelC = QStringLiteral("NULL");
    return p;
}

// Number and Batch are stored as decimal text, so sample("p", 1, 0, ...) gives Number "1" and
// Batch "0".
Tool::Struct_CalibrationData sample(
    const QString &name, int number, int batch, const QString &state, double tref = 121.0)
{
    Tool::Struct_CalibrationData s;
    s.Name = name;
    s.Number = QString::number(number);
    s.Batch = QString::number(batch);
    s.State = state;
    s.Time = QStringLiteral("2024-03-01 08:00:00");
    s.Tref = tref;
    // The empty middle entry checks that an empty reading keeps its place in the round trip.
    s.Data = QStringList { "121.01", "", "120.99" };
    return s;
}

QStringList names(const QList<Tool::Struct_Calibration> &list)
{
    QStringList out;
    for (const Tool::Struct_Calibration &p : list)
        out << p.Name;
    return out;
}

// The two State texts used for samples; the lookups match State exactly, so these constants must
// equal what the tests compare with.
const QString Checked = QStringLiteral("校准后指标");
const QString Screening = QStringLiteral("校准前指标");

} // namespace

// The calibration project and sample tables of both kinds.
class TestToolCalibration : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void projectRoundTrip_data();
    void projectRoundTrip();
    void setPointsAsRead_data();
    void setPointsAsRead();
    void sortedByAddTime();
    void singleLookups();
    void nameFilters();
    void otherKindsTouchNothing();
    void deleteTakesSamplesAlong_data();
    void deleteTakesSamplesAlong();
    void referenceTemperatureText_data();
    void referenceTemperatureText();
    void samplesOfOneStep();
    void sampleListStopsAtFirstFailure();
    void failedReadsKeepTheList();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestToolCalibration::init()
{
    // The handler is installed before the open but the collected lines are cleared after it, so
    // g_messages holds only what the test body causes to be logged.
    g_previous = qInstallMessageHandler(collect);
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
    g_messages.clear();
}

void TestToolCalibration::cleanup()
{
    // Restores the earlier handler before closing, so messages logged outside a test are not
    // collected.
    qInstallMessageHandler(g_previous);
    TestDatabase::closeDefault();
}

void TestToolCalibration::projectRoundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Prior") << "Prior";
    QTest::newRow("Posteriori") << "Posteriori";
}

void TestToolCalibration::projectRoundTrip()
{
    QFETCH(QString, kind);
    const QString table = kind + QStringLiteral("Calibration");
    Tool::Struct_Calibration p = project(QStringLiteral("校准'1"));
    QVERIFY(Tool::addCalibration(kind, p));
    QCOMPARE(g_messages.size(), 1);
    // The logged statement shows the quote in the name doubled ('校准''1'), so the name is quoted
    // inside the SQL text that addCalibration builds and logs.
    QVERIFY(g_messages.first().startsWith(QStringLiteral("添加校准信息： \"insert into ") + table
        + QStringLiteral(" values ( '校准''1','Admin',")));
    QVERIFY(!Tool::addCalibration(kind, p)); // the name is the key

    // Set points are stored as one text joined by single spaces.
    QCOMPARE(column(QStringLiteral("select CalibrationDot from ") + table),
        QStringList { QStringLiteral("100.00 121.00 134.00") });
    // An empty field is stored as the empty text, never as NULL.
    QCOMPARE(column(QStringLiteral("select typeof(PriorName) from ") + table),
        QStringList { QStringLiteral("text") });

    QList<Tool::Struct_Calibration> list;
    QVERIFY(Tool::queryCalibration(list, QStringLiteral("select * from ") + table));
    QCOMPARE(list.size(), 1);
    const Tool::Struct_Calibration &r = list.first();
    QCOMPARE(r.Name, p.Name);
    QCOMPARE(r.CollectionSN, p.CollectionSN);
    QCOMPARE(r.CriteriaWire, p.CriteriaWire);
    QCOMPARE(r.CriteriaB4, p.CriteriaB4);
    QCOMPARE(r.BatchChNum, p.BatchChNum);
    QCOMPARE(r.CalibrationDot, p.CalibrationDot);
    QCOMPARE(r.Delay, p.Delay);
    QCOMPARE(r.DeviationIndex_Back, p.DeviationIndex_Back);
    QCOMPARE(r.CalibrationTime, p.CalibrationTime);
    QCOMPARE(r.PriorName, QString(""));
    QCOMPARE(r.ChConfigName, p.ChConfigName);
    QCOMPARE(r.ChannelState, p.ChannelState);
    QCOMPARE(r.ChannelA, p.ChannelA);
    // The upgrade's mark is passed through unchanged.
    QCOMPARE(r.ChannelB, QStringLiteral("NULL"));
    QCOMPARE(r.ChannelC, QStringLiteral("NULL"));

    // No set points: stored as the empty text, read back as no entry.
    p.Name = QStringLiteral("empty");
    p.CalibrationDot.clear();
    QVERIFY(Tool::addCalibration(kind, p));
    // An empty list is stored as "" and read back as a list with no entries, not as one empty
    // entry.
    QCOMPARE(column(QStringLiteral("select CalibrationDot from ") + table
                 + QStringLiteral(" where Name = 'empty'")),
        QStringList { QString("") });
    // Each kind has its own lookup function; the kind text itself picks which one is used here.
    const Tool::Struct_Calibration e = kind == QLatin1String("Prior")
        ? Tool::getPriorCalibrationName(QStringLiteral("empty"))
        : Tool::getPosterioriCalibrationName(QStringLiteral("empty"));
    QCOMPARE(e.Name, QStringLiteral("empty"));
    QCOMPARE(e.CalibrationDot, QStringList());
}

void TestToolCalibration::setPointsAsRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("points");
    // Stored text is split on single spaces: an inner or leading blank keeps an empty entry, a
    // single trailing blank adds none, and a comma does not split.
    QTest::newRow("three") << "100.00 121.00 134.00"
                           << QStringList { "100.00", "121.00", "134.00" };
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("trailing blank") << "100.00 " << QStringList { "100.00" };
    QTest::newRow("double blank") << "100.00  121.00" << QStringList { "100.00", "", "121.00" };
    QTest::newRow("leading blank") << " 100.00" << QStringList { "", "100.00" };
    QTest::newRow("comma is no separator") << "100.00,121.00" << QStringList { "100.00,121.00" };
}

void TestToolCalibration::setPointsAsRead()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, points);
    QVERIFY(Tool::addCalibration(QStringLiteral("Prior"), project(QStringLiteral("p"))));
    // Overwrites the stored text directly, so the reader sees forms that addCalibration itself
    // does not write.
    QVERIFY(exec(QStringLiteral("update PriorCalibration set CalibrationDot = ?"), { stored }));
    QCOMPARE(Tool::getPriorCalibrationName(QStringLiteral("p")).CalibrationDot, points);
}

void TestToolCalibration::sortedByAddTime()
{
    const QStringList times { "2024-03-02 00:00:00", "2023-12-31 23:59:59", "2024-03-01 23:00:00" };
    for (int i = 0; i < times.size(); ++i)
        QVERIFY(Tool::addCalibration(
            QStringLiteral("Prior"), project(QStringLiteral("p%1").arg(i), times.at(i))));
    QList<Tool::Struct_Calibration> list;
    // Although the statement orders by Name descending, the result comes back earliest AddTime
    // first: p1 (2023-12-31), p2 (2024-03-01), p0 (2024-03-02).
    QVERIFY(Tool::queryCalibration(list,
        QStringLiteral("select * from PriorCalibration order by "
                       "Name desc")));
    QCOMPARE(names(list), (QStringList { "p1", "p2", "p0" }));
    // An empty filter text returns every Prior project, in the same AddTime order.
    QCOMPARE(names(Tool::likePriorCalibration(QString())), (QStringList { "p1", "p2", "p0" }));

    const Tool::Struct_Calibration a
        = project(QStringLiteral("a"), QStringLiteral("2024-01-01 00:00:00"));
    const Tool::Struct_Calibration b
        = project(QStringLiteral("b"), QStringLiteral("2024-01-01 00:00:01"));
    // An AddTime without a time part does not parse, so it compares false against a valid time in
    // both directions, just as equal times do.
    const Tool::Struct_Calibration bad = project(QStringLiteral("x"), QStringLiteral("2024-01-01"));
    QVERIFY(Tool::compareCalibration(a, b));
    QVERIFY(!Tool::compareCalibration(b, a));
    QVERIFY(!Tool::compareCalibration(a, a));
    QVERIFY(!Tool::compareCalibration(a, bad));
    QVERIFY(!Tool::compareCalibration(bad, a));
}

void TestToolCalibration::singleLookups()
{
    // A missing name gives a default struct, recognisable by its empty Name.
    QCOMPARE(Tool::getPriorCalibrationName(QStringLiteral("p")).Name, QString());
    Tool::Struct_Calibration prior = project(QStringLiteral("p"));
    prior.ChConfigName = QStringLiteral("cfg");
    QVERIFY(Tool::addCalibration(QStringLiteral("Prior"), prior));
    QCOMPARE(Tool::getPriorCalibrationName(QStringLiteral("p")).Name, QStringLiteral("p"));
    // The kinds keep their own tables.
    QCOMPARE(Tool::getPosterioriCalibrationName(QStringLiteral("p")).Name, QString());

    Tool::Struct_Calibration post = project(QStringLiteral("q1"));
    post.PriorName = QStringLiteral("p");
    QVERIFY(Tool::addCalibration(QStringLiteral("Posteriori"), post));
    // Finds the Posteriori project whose PriorName is "p"; a match only counts when it is the
    // single one.
    QCOMPARE(
        Tool::getPosterioriCalibrationPriorName(QStringLiteral("p")).Name, QStringLiteral("q1"));
    post.Name = QStringLiteral("q2");
    QVERIFY(Tool::addCalibration(QStringLiteral("Posteriori"), post));
    // Two checks of the same prior project: neither is the one.
    QCOMPARE(Tool::getPosterioriCalibrationPriorName(QStringLiteral("p")).Name, QString());

    QCOMPARE(
        names(Tool::getPriorCalibrationChConfigName(QStringLiteral("cfg"))), QStringList { "p" });
    // Quoted text that would widen the condition if it were spliced into SQL as it stands matches
    // nothing, so it is compared as one literal value.
    QCOMPARE(names(Tool::getPriorCalibrationChConfigName(QStringLiteral("cfg' or '1'='1"))),
        QStringList());
}

void TestToolCalibration::nameFilters()
{
    for (const QString &name : { QStringLiteral("Alpha-1"), QStringLiteral("beta_2"),
             QStringLiteral("it's"), QStringLiteral("灭菌100%") })
        QVERIFY(Tool::addCalibration(QStringLiteral("Posteriori"), project(name)));
    // The filter is a substring match and ignores Latin case: "ALPHA" finds "Alpha-1".
    QCOMPARE(
        names(Tool::likePosterioriCalibration(QStringLiteral("ALPHA"))), QStringList { "Alpha-1" });
    QCOMPARE(names(Tool::likePosterioriCalibration(QStringLiteral("'s"))), QStringList { "it's" });
    QCOMPARE(
        names(Tool::likePosterioriCalibration(QStringLiteral("100%"))), QStringList { "灭菌100%" });
    // "_" stands for any one character.
    QCOMPARE(
        names(Tool::likePosterioriCalibration(QStringLiteral("a_2"))), QStringList { "beta_2" });
    // The quote neither ends the pattern nor adds a condition, so nothing matches.
    QCOMPARE(Tool::likePosterioriCalibration(QStringLiteral("x%' or '1'='1")).size(), 0);
    // The names were added as Posteriori, so the Prior filter finds none of them.
    QCOMPARE(Tool::likePriorCalibration(QStringLiteral("a")).size(), 0);
}

void TestToolCalibration::otherKindsTouchNothing()
{
    // The kind builds a table name: only the two kinds may reach a statement.
    const QStringList kinds { "Parameters", "prior", "Prior; DROP TABLE PriorData; --", "" };
    for (const QString &kind : kinds) {
        QVERIFY(!Tool::addCalibration(kind, project(QStringLiteral("x"))));
        QVERIFY(!Tool::addCalibrationData(kind, sample(QStringLiteral("x"), 0, 0, Checked)));
        QVERIFY(!Tool::deleteCalibrationData(kind, QStringLiteral("x")));
        QList<Tool::Struct_CalibrationData> samples;
        QVERIFY(!Tool::getCalibrationData(samples, kind, QStringLiteral("x")));
        QVERIFY(Tool::getCalibrationDataPost(kind, QStringLiteral("x"), 0, 0).isEmpty());
    }
    // PriorData still existing and ParametersData staying empty show that no rejected kind reached
    // a statement.
    QVERIFY(QSqlDatabase::database().tables().contains(QStringLiteral("PriorData")));
    QCOMPARE(column(QStringLiteral("select count(*) from ParametersData")), QStringList { "0" });
}

void TestToolCalibration::deleteTakesSamplesAlong_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("prefix");
    // failing names the table whose deletes a trigger makes fail, with empty meaning none; prefix
    // is the expected start of the logged project delete.
    QTest::newRow("prior") << "Prior"
                           << ""
                           << "删除验前信息：";
    QTest::newRow("prior, sample delete fails") << "Prior"
                                                << "PriorData"
                                                << "删除验前信息：";
    QTest::newRow("posteriori") << "Posteriori"
                                << ""
                                << "删除验后信息：";
    QTest::newRow("posteriori, sample delete fails") << "Posteriori"
                                                     << "PosterioriData"
                                                     << "删除验后信息：";
    QTest::newRow("posteriori, project delete fails") << "Posteriori"
                                                      << "PosterioriCalibration"
                                                      << "删除验后信息：";
}

void TestToolCalibration::deleteTakesSamplesAlong()
{
    QFETCH(QString, kind);
    QFETCH(QString, failing);
    QFETCH(QString, prefix);
    const QString name = QStringLiteral("c'1");
    const QString projects = kind + QStringLiteral("Calibration");
    const QString samples = kind + QStringLiteral("Data");
    QVERIFY(Tool::addCalibration(kind, project(name)));
    // The "other" sample must survive every case, so deletes are limited to the project's own
    // name.
    QVERIFY(Tool::addCalibrationDataList(kind,
        { sample(name, 0, 0, Checked), sample(name, 0, 0, Screening),
            sample(QStringLiteral("other"), 0, 0, Checked) }));
    // A BEFORE DELETE trigger that raises ABORT makes every delete on that table fail.
    if (!failing.isEmpty())
        QVERIFY(exec(QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON ") + failing
            + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'injected'); END")));

    g_messages.clear();
    const bool deleted = kind == QLatin1String("Prior") ? Tool::deletePriorCalibration(name)
                                                        : Tool::deletePosterioriCalibration(name);
    // The delete succeeds only with no trigger; when either step fails, the project and both of
    // its samples remain, so the two deletes take effect together or not at all.
    QCOMPARE(deleted, failing.isEmpty());
    const int left = deleted ? 0 : 1;
    QCOMPARE(count(projects, name), left);
    QCOMPARE(count(samples, name), 2 * left);
    QCOMPARE(count(samples, QStringLiteral("other")), 1);
    // The project delete is logged first, with the quote doubled, even in cases where it is later
    // undone; the sample delete's line is checked only when everything succeeded.
    QVERIFY(g_messages.value(0).startsWith(prefix + QStringLiteral(" \"delete from ") + projects
        + QStringLiteral(" where Name = 'c''1'\"")));
    if (deleted)
        QCOMPARE(g_messages.value(1),
            QStringLiteral("删除校准数据： \"delete from ") + samples
                + QStringLiteral(" where Name = 'c''1'\""));

    // The trigger is dropped so that deleteCalibrationData can then remove the samples left by a
    // failed delete.
    if (!failing.isEmpty())
        QVERIFY(exec(QStringLiteral("DROP TRIGGER fail")));
    QVERIFY(Tool::deleteCalibrationData(kind, name));
    QCOMPARE(count(samples, name), 0);
}

void TestToolCalibration::referenceTemperatureText_data()
{
    QTest::addColumn<double>("tref");
    QTest::addColumn<QString>("stored");
    // Tref is stored as text with six decimals: 0.1234565001 rounds to "0.123457", and -0.0000001
    // keeps its sign as "-0.000000".
    QTest::newRow("121") << 121.0 << "121.000000";
    QTest::newRow("-0.5") << -0.5 << "-0.500000";
    QTest::newRow("rounded") << 0.1234565001 << "0.123457";
    QTest::newRow("small negative") << -0.0000001 << "-0.000000";
}

void TestToolCalibration::referenceTemperatureText()
{
    QFETCH(double, tref);
    QFETCH(QString, stored);
    QVERIFY(Tool::addCalibrationData(
        QStringLiteral("Prior"), sample(QStringLiteral("p"), 0, 0, Checked, tref)));
    QCOMPARE(column(QStringLiteral("select Tref from PriorData")), QStringList { stored });
    QList<Tool::Struct_CalibrationData> list;
    QVERIFY(Tool::getCalibrationData(list, QStringLiteral("Prior"), QStringLiteral("p")));
    QCOMPARE(list.size(), 1);
    // The value read back is the stored text's number, not the original double.
    QCOMPARE(list.first().Tref, stored.toDouble());
    QCOMPARE(list.first().Data, (QStringList { "121.01", "", "120.99" }));
}

void TestToolCalibration::samplesOfOneStep()
{
    const QString kind = QStringLiteral("Posteriori");
    // Five samples belong to "p", and the repeated (p, 0, 0, Checked) sample is kept as a second
    // row rather than merged.
    QVERIFY(Tool::addCalibrationDataList(kind,
        { sample("p", 0, 0, Checked), sample("p", 0, 0, Screening), sample("p", 1, 0, Checked),
            sample("p", 0, 1, Checked), sample("q", 0, 0, Checked), sample("p", 0, 0, Checked) }));
    // Raw rows in PosterioriData column order: Number "00" differs from "0" as text, and the
    // second row has a shorter State text and a Tref of "x".
    QVERIFY(exec(QStringLiteral("insert into PosterioriData values ('p','00','0',?,'','1','')"),
        { Checked }));
    QVERIFY(
        exec(QStringLiteral("insert into PosterioriData values ('p','0','0','校准后','','x','')")));
    QCOMPARE(g_messages, QStringList()); // samples are not logged

    const QList<Tool::Struct_CalibrationData> post
        = Tool::getCalibrationDataPost(kind, QStringLiteral("p"), 0, 0);
    // Only the two list samples with Number 0, Batch 0 and State Checked match, which shows that
    // Number and State are compared as exact text.
    QCOMPARE(post.size(), 2);
    for (const Tool::Struct_CalibrationData &s : post) {
        QCOMPARE(s.Name, QStringLiteral("p"));
        QCOMPARE(s.Number, QStringLiteral("0"));
        QCOMPARE(s.Batch, QStringLiteral("0"));
        QCOMPARE(s.State, Checked);
    }
    // Number 1 finds its one sample, and the Prior kind reads the other table, which holds none of
    // these samples.
    QCOMPARE(Tool::getCalibrationDataPost(kind, QStringLiteral("p"), 1, 0).size(), 1);
    QCOMPARE(
        Tool::getCalibrationDataPost(QStringLiteral("Prior"), QStringLiteral("p"), 0, 0).size(), 0);

    // Every sample of the project, in stored order; a reference text that is no number reads as 0.
    QList<Tool::Struct_CalibrationData> all;
    QVERIFY(Tool::getCalibrationData(all, kind, QStringLiteral("p")));
    // Seven rows: the five "p" samples from the list plus the two raw ones, while the "q" sample
    // is left out.
    QCOMPARE(all.size(), 7);
    QCOMPARE(all.at(1).State, Screening);
    QCOMPARE(all.last().Tref, 0.0);
}

void TestToolCalibration::sampleListStopsAtFirstFailure()
{
    // An empty list writes nothing and still returns true.
    QVERIFY(Tool::addCalibrationDataList(QStringLiteral("Prior"), {}));
    QVERIFY(
        exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON PriorData WHEN NEW.Number = '1' "
                            "BEGIN SELECT RAISE(ABORT, 'injected'); END")));
    // The trigger rejects the sample with Number 1; the call returns false and stops there, so the
    // third sample is never written.
    QVERIFY(!Tool::addCalibrationDataList(QStringLiteral("Prior"),
        { sample("p", 0, 0, Checked), sample("p", 1, 0, Checked), sample("p", 2, 0, Checked) }));
    // The sample written before the failure stays, so earlier inserts of the list are not undone.
    QCOMPARE(column(QStringLiteral("select Number from PriorData")), QStringList { "0" });
}

void TestToolCalibration::failedReadsKeepTheList()
{
    QList<Tool::Struct_Calibration> projects { project(QStringLiteral("kept")) };
    QList<Tool::Struct_CalibrationData> samples { sample(QStringLiteral("kept"), 0, 0, Checked) };
    QVERIFY(!Tool::queryCalibration(projects, QStringLiteral("select * from NoSuchTable")));
    QVERIFY(!Tool::queryCalibrationData(samples, QStringLiteral("select * from NoSuchTable")));
    // Each failed read logs one line made of the quoted statement followed by "Error".
    QCOMPARE(g_messages,
        (QStringList { QStringLiteral("\"select * from NoSuchTable\"  Error"),
            QStringLiteral("\"select * from NoSuchTable\"  Error") }));
    QCOMPARE(projects.size(), 1);
    QCOMPARE(samples.size(), 1);

    // With the default database closed, the lookups return empty results instead of failing the
    // test.
    TestDatabase::closeDefault();
    QCOMPARE(Tool::getPriorCalibrationName(QStringLiteral("kept")).Name, QString());
    QVERIFY(Tool::likePriorCalibration(QString()).isEmpty());
    QVERIFY(Tool::getCalibrationDataPost(QStringLiteral("Prior"), QStringLiteral("kept"), 0, 0)
                .isEmpty());
}

QTEST_GUILESS_MAIN(TestToolCalibration)
#include "tst_toolcalibration.moc"
