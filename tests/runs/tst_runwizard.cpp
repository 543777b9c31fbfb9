/*
 * Tests RunWizard's static checks and helpers without a GUI. It covers device and project checks
 * that return codes, each sterilisation type's defaults, the checks of T0, z and threshold text,
 * reading channel states and coefficients from a calibration record, choosing the calibration a
 * source name stands for, removing one channel from a configuration, and counting units per
 * project. Every check but one has a _data slot listing rows, which its paired slot fetches and
 * compares with the call's return value. RunFixture's calibration() and config() build the
 * records, and only calibrationForPrefersPosteriori opens a database, a temporary one it closes
 * again.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "RunFixture.h"
#include "RunWizard.h"
#include "TestDatabase.h"

using namespace RunFixture;

class TestRunWizard : public QObject
{
    Q_OBJECT

private slots:
    void checkDevice_data();
    void checkDevice();
    void checkProjects_data();
    void checkProjects();
    void typeDefaults_data();
    void typeDefaults();
    void fValueParameters_data();
    void fValueParameters();
    void fValueProblem_data();
    void fValueProblem();
    void sourceChannels_data();
    void sourceChannels();
    void calibrationForPrefersPosteriori();
    void removeChannel_data();
    void removeChannel();
    void checkChannels_data();
    void checkChannels();
};

void TestRunWizard::checkDevice_data()
{
    // The rows read 0 for a valid set, 1 for a count outside 1 to 4 or an empty device within the
    // count, 2 for a repeated device, 3 for a model refused offline, and 100 for a source of 空
    // within the count.
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("none"); // "1" at a position whose source is 空
    QTest::addColumn<bool>("offline");
    QTest::addColumn<int>("result");
    // Four slots with the fourth left empty: count 4 reaches the empty slot and fails, while count
    // 3 stops short of it and passes.
    const QStringList three = { "1_Fluke 2638A", "2_LX31", "3_LX30-RM", "" };
    QTest::newRow("all set") << 3 << three << "0000" << false << 0;
    QTest::newRow("no device") << 1 << QStringList { "", "", "", "" } << "0000" << false << 1;
    QTest::newRow("count 0") << 0 << three << "0000" << false << 1;
    QTest::newRow("count 5") << 5 << three << "0000" << false << 1;
    QTest::newRow("device 4 empty") << 4 << three << "0000" << false << 1;
    QTest::newRow("device 3 = device 1")
        << 3 << QStringList { "1_A", "2_B", "1_A", "" } << "0000" << false << 2;
    // Only the first count slots are compared, so with count 2 the repeat in slot 3 is never seen.
    QTest::newRow("duplicate beyond count")
        << 2 << QStringList { "1_A", "2_B", "1_A", "" } << "0000" << false << 0;
    // Slot 1's source is 空, yet the result is 3 and not 100, so the offline model check is made
    // before the source check.
    QTest::newRow("LX30-TC offline at 1")
        << 2 << QStringList { "1_LX30-TC", "2_B", "", "" } << "1000" << true << 3;
    // A model name that only begins with the refused one, with more characters after it, is
    // refused offline as well.
    QTest::newRow("LX30-TC offline at 3")
        << 3 << QStringList { "1_A", "2_B", "3_LX30-TC16", "" } << "0000" << true << 3;
    // The same model passes online. Two slots holding that model under different numbers are not a
    // repeat, because whole entries are compared.
    QTest::newRow("LX30-TC online")
        << 3 << QStringList { "1_LX30-TC", "2_B", "3_LX30-TC", "" } << "0000" << false << 0;
    QTest::newRow("LX30-TC beyond count")
        << 2 << QStringList { "1_A", "2_B", "3_LX30-TC", "" } << "0000" << true << 0;
    QTest::newRow("source 1 none") << 3 << three << "1000" << false << 100;
    QTest::newRow("source 3 none") << 3 << three << "0010" << false << 100;
    // The sources marked 空 in slots 3 and 4 lie beyond count 2 and are ignored.
    QTest::newRow("source beyond count none") << 2 << three << "0011" << false << 0;
    // A repeated device outranks a source of 空 in slot 1, so the repeat check comes before the
    // source check.
    QTest::newRow("none, then duplicate")
        << 3 << QStringList { "1_A", "2_B", "2_B", "" } << "1000" << false << 2;
    // Only the text before the first underscore is the number. The rest, with its own underscore,
    // is the model, and it is still refused offline.
    QTest::newRow("model after first underscore")
        << 1 << QStringList { "7_LX30-TC_x", "", "", "" } << "0000" << true << 3;
}

void TestRunWizard::checkDevice()
{
    QFETCH(int, count);
    QFETCH(QStringList, devices);
    QFETCH(QString, none);
    QFETCH(bool, offline);
    QFETCH(int, result);
    QList<bool> sourceNone;
    // One flag per character, in order: "0010" gives false, false, true, false.
    for (const QChar c : none)
        sourceNone << (c == QLatin1Char('1'));
    QCOMPARE(RunWizard::checkDevice(count, devices, sourceNone, offline), result);
}

void TestRunWizard::checkProjects_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<int>("result");
    // Each name must be set and unique, and each block needs a verify device of its own.
    QTest::newRow("three set") << 3 << QStringList { "a", "b", "c" }
                               << QStringList { "1", "2", "3" } << int(RunWizard::ProjectsOk);
    QTest::newRow("third empty") << 3 << QStringList { "a", "b", "" }
                                 << QStringList { "1", "2", "3" } << int(RunWizard::ProjectNotSet);
    // Block 3 lies beyond count 2, so neither its empty name nor the device it shares with block 1
    // is looked at.
    QTest::newRow("third unused") << 2 << QStringList { "a", "b", "" }
                                  << QStringList { "1", "2", "1" } << int(RunWizard::ProjectsOk);
    QTest::newRow("same name as 1")
        << 3 << QStringList { "a", "b", "a" } << QStringList { "1", "2", "3" }
        << int(RunWizard::SameProjectName);
    QTest::newRow("same device as 2")
        << 3 << QStringList { "a", "b", "c" } << QStringList { "1", "2", "2" }
        << int(RunWizard::SameVerifyDevice);
    // Block 2 is checked completely before block 3.
    QTest::newRow("block 2 device before block 3 name")
        << 3 << QStringList { "a", "b", "a" } << QStringList { "1", "1", "3" }
        << int(RunWizard::SameVerifyDevice);
    // An empty first block fails even at count 1.
    QTest::newRow("first empty") << 1 << QStringList { "", "", "" } << QStringList { "", "", "" }
                                 << int(RunWizard::ProjectNotSet);
}

void TestRunWizard::checkProjects()
{
    QFETCH(int, count);
    QFETCH(QStringList, names);
    QFETCH(QStringList, devices);
    QFETCH(int, result);
    // The rows vary only the name and the verify device of the three blocks.
    ProjectInfo blocks[3];
    for (int i = 0; i < 3; ++i) {
        blocks[i].Name = names.at(i);
        blocks[i].SterilizationDevice = devices.at(i);
    }
    QCOMPARE(int(RunWizard::checkProjects(blocks, count)), result);
}

void TestRunWizard::typeDefaults_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("t0");
    QTest::addColumn<QString>("z");
    QTest::addColumn<bool>("fValues");
    // Each F-value type brings its own T0 and z. Freeze drying and any unknown type, such as "x",
    // both get "0" and "0" and compute no F values.
    QTest::newRow("FH") << "干热灭菌FH"
                        << "170"
                        << "20" << true;
    QTest::newRow("F0") << "湿热灭菌F0"
                        << "121"
                        << "10" << true;
    QTest::newRow("A0") << "巴氏灭菌A0"
                        << "80"
                        << "10" << true;
    QTest::newRow("freeze drying") << "冻干验证"
                                   << "0"
                                   << "0" << false;
    QTest::newRow("other") << "x"
                           << "0"
                           << "0" << false;
}

void TestRunWizard::typeDefaults()
{
    QFETCH(QString, type);
    QFETCH(QString, t0);
    QFETCH(QString, z);
    QFETCH(bool, fValues);
    QCOMPARE(RunWizard::typeDefaults(type).T0, t0);
    QCOMPARE(RunWizard::typeDefaults(type).Z, z);
    QCOMPARE(RunWizard::computesFValues(type), fValues);
}

void TestRunWizard::fValueParameters_data()
{
    QTest::addColumn<QString>("t0");
    QTest::addColumn<QString>("z");
    QTest::addColumn<bool>("valid");
    // T0 may be any number, negative ones included, while z must be a number above zero. A lone
    // "-" or "." is no number.
    QTest::newRow("defaults") << "121"
                              << "10" << true;
    QTest::newRow("decimals") << "121.1"
                              << "10.5" << true;
    QTest::newRow("negative T0") << "-5"
                                 << "10" << true;
    QTest::newRow("empty T0") << ""
                              << "10" << false;
    QTest::newRow("minus only") << "-"
                                << "10" << false;
    QTest::newRow("two points") << "1.2.3"
                                << "10" << false;
    QTest::newRow("empty z") << "121"
                             << "" << false;
    QTest::newRow("z zero") << "121"
                            << "0" << false;
    QTest::newRow("z negative") << "121"
                                << "-10" << false;
    QTest::newRow("z point") << "121"
                             << "." << false;
}

void TestRunWizard::fValueParameters()
{
    QFETCH(QString, t0);
    QFETCH(QString, z);
    QFETCH(bool, valid);
    QCOMPARE(RunWizard::validFValueParameters(t0, z), valid);
}

// Each setting as typed into the project form, T0, z and threshold in turn.
void TestRunWizard::fValueProblem_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("t0");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<int>("problem");
    // Results are compared as ints, so each row stores one of these four values.
    const int none = int(RunWizard::FValueProblem::None);
    const int t0 = int(RunWizard::FValueProblem::T0);
    const int z = int(RunWizard::FValueProblem::Z);
    const int threshold = int(RunWizard::FValueProblem::Threshold);
    const QString highest = QStringLiteral("最高温度>xx");
    struct Typed
    {
        const char *text;
        bool temperature;
    };
    // Each entry is used twice, once as a threshold and once as a T0, and the flag says whether it
    // reads as a temperature. The list shows what is accepted: an optional sign, digits with at
    // most one point, from -100 to 500 inclusive ("500" yes, "500.01" no). No blank, exponent, inf
    // or nan is accepted.
    const Typed typed[] = { { "121", true }, { "121.5", true }, { "121.", true }, { ".5", true },
        { "-100", true }, { "500", true }, { "+80", true }, { "1.2.3", false }, { "", false },
        { "-", false }, { "--5", false }, { "abc", false }, { "1e2", false }, { "inf", false },
        { "nan", false }, { "-inf", false }, { "1e999", false }, { " 121", false }, { "12 1", false }, { "-100.5", false },
        { "500.01", false }, { "1210", false } };
    for (const Typed &t : typed) {
        const QString text = QString::fromLatin1(t.text);
        // As a threshold, the text comes with valid F0 settings and a mode that reads a threshold,
        // so only the threshold can fail.
        QTest::newRow(qPrintable(QStringLiteral("threshold \"%1\"").arg(text)))
            << "湿热灭菌F0"
            << "121"
            << "10" << highest << text << (t.temperature ? none : threshold);
        // As a T0, the mode is 整个验证周期 with threshold "0", so only T0 can fail.
        QTest::newRow(qPrintable(QStringLiteral("T0 \"%1\"").arg(text)))
            << "干热灭菌FH" << text << "20"
            << "整个验证周期"
            << "0" << (t.temperature ? none : t0);
    }
    // The lowest-temperature and mean-temperature modes read the threshold too, so "--5" is
    // refused under both.
    for (const char *mode : { "最低温度>xx", "平均温度>xx" })
        QTest::newRow(mode) << "巴氏灭菌A0"
                            << "80"
                            << "10" << QString(mode) << "--5" << threshold;
    // Here z "0" and threshold "abc" are both bad. z is the one reported, so z is checked before
    // the threshold.
    QTest::newRow("z first of z and threshold") << "湿热灭菌F0"
                                                << "121"
                                                << "0" << highest << "abc" << z;
    // No z is infinite: a number too long for a double is none either.
    for (const QString &none : { QStringLiteral("inf"), QStringLiteral("-inf"),
             QStringLiteral("nan"), QStringLiteral("1e999"), QStringLiteral("1") + QString(400, '0') })
        QTest::newRow(qPrintable(QStringLiteral("z \"%1\"").arg(none.left(12))))
            << "湿热灭菌F0"
            << "121" << none << highest << "121" << z;
    // z has no upper bound: 600 passes where a temperature above 500 would not.
    QTest::newRow("z above 500 is a z") << "湿热灭菌F0"
                                        << "121"
                                        << "600" << highest << "121" << none;
    // Under 整个验证周期 the threshold text is not read, so "abc" passes.
    QTest::newRow("whole cycle reads no threshold") << "湿热灭菌F0"
                                                    << "121"
                                                    << "10"
                                                    << "整个验证周期"
                                                    << "abc" << none;
    // Freeze drying computes no F values, so neither T0 "abc" nor z "0" is checked.
    QTest::newRow("freeze drying computes nothing") << "冻干验证"
                                                    << "abc"
                                                    << "0" << highest << "abc" << none;
}

void TestRunWizard::fValueProblem()
{
    QFETCH(QString, type);
    QFETCH(QString, t0);
    QFETCH(QString, z);
    QFETCH(QString, mode);
    QFETCH(QString, threshold);
    QFETCH(int, problem);
    const RunWizard::FValueProblem found = RunWizard::fValueProblem(type, t0, z, mode, threshold);
    QCOMPARE(int(found), problem);
    // Every refusal names its field.
    const QString text = RunWizard::fValueProblemText(found, mode);
    // The text must be empty exactly for None: a refusal without words fails, and so do words
    // without a refusal.
    QCOMPARE(text.isEmpty(), found == RunWizard::FValueProblem::None);
    if (found == RunWizard::FValueProblem::Threshold)
        QVERIFY2(text.contains(mode), qPrintable(text));
    if (found == RunWizard::FValueProblem::T0)
        QVERIFY(text.startsWith(QStringLiteral("T0")));
}

void TestRunWizard::sourceChannels_data()
{
    QTest::addColumn<QString>("states");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("wantStates");
    QTest::addColumn<QString>("wantCoefficients"); // "A B C;A B C;..."
    QTest::addColumn<bool>("shortSource");
    QTest::addColumn<QString>("recordNumbers"); // the record's ChannelNumber; empty: by position
    QTest::addColumn<QStringList>("configNumbers"); // empty: 101 onwards, `channels` of them
    // E notation is read: "5.0E-02" becomes 0.05 and "2E-6" becomes 2e-06.
    QTest::newRow("full") << "合格,不合格:前偏差"
                          << "5.0E-02,-1.5E-01"
                          << "1E-3,0"
                          << "2E-6,1" << 2 << QStringList { "合格", "不合格:前偏差" }
                          << "0.05 0.001 2e-06;-0.15 0 1" << false << QString() << QStringList();
    // "NULL" in b and c reads as 0 for every channel.
    QTest::newRow("old layout NULL") << "合格,合格"
                                     << "0.1,0.2"
                                     << "NULL"
                                     << "NULL" << 2 << QStringList { "合格", "合格" }
                                     << "0.1 0 0;0.2 0 0" << false << QString() << QStringList();
    // Three channels but only one entry in each list: channels 2 and 3 get 未校准 with zero
    // coefficients, and shortSource is set.
    QTest::newRow("short lists") << "合格"
                                 << "0.1"
                                 << "0.01"
                                 << "0.001" << 3 << QStringList { "合格", "未校准", "未校准" }
                                 << "0.1 0.01 0.001;0 0 0;0 0 0" << true << QString()
                                 << QStringList();
    // There are two states but only one coefficient. The second channel counts as missing and
    // becomes 未校准, even though its state reads 合格.
    QTest::newRow("coefficients shorter than states")
        << "合格,合格"
        << "0.1"
        << "0"
        << "0" << 2 << QStringList { "合格", "未校准" } << "0.1 0 0;0 0 0" << true << QString()
        << QStringList();
    // A record longer than the configuration is cut to the configuration's two channels and is not
    // called short.
    QTest::newRow("longer than configuration")
        << "合格,合格,合格"
        << "1,2,3"
        << "0,0,0"
        << "0,0,0" << 2 << QStringList { "合格", "合格" } << "1 0 0;2 0 0" << false << QString()
        << QStringList();
    // Text that is no number reads as 0. An empty entry still counts as present, so the source is
    // not short.
    QTest::newRow("not numbers") << "合格"
                                 << "x"
                                 << ""
                                 << "y" << 1 << QStringList { "合格" } << "0 0 0" << false
                                 << QString() << QStringList();
    // Matched by channel number, whatever the order the calibration stored them in.
    QTest::newRow("shuffled numbers")
        << "合格,不合格:前偏差,合格"
        << "3,1,2"
        << "0.3,0.1,0.2"
        << "0,0,0" << 3 << QStringList { "不合格:前偏差", "合格", "合格" }
        << "1 0.1 0;2 0.2 0;3 0.3 0" << false << "103,101,102" << QStringList();
    // Channels 101 and 103 are recorded against a configuration of 101 to 103. Channel 102 finds
    // nothing and becomes 未校准, which marks the source as short.
    QTest::newRow("a number missing")
        << "合格,合格"
        << "1,3"
        << "0.01,0.03"
        << "0,0" << 3 << QStringList { "合格", "未校准", "合格" } << "1 0.01 0;0 0 0;3 0.03 0"
        << true << "101,103" << QStringList();
    // The configuration holds 103 and then 101. Results follow its order, so the first result gets
    // A = 3 from record 103 and the second gets A = 1.
    QTest::newRow("trimmed configuration")
        << "合格,合格,合格"
        << "1,2,3"
        << "0,0,0"
        << "0,0,0" << 2 << QStringList { "合格", "合格" } << "3 0 0;1 0 0" << false << "101,102,103"
        << QStringList { "103", "101" };
    // No recorded number matches the configuration, so both channels are 未校准 and the source is
    // short.
    QTest::newRow("numbers of another configuration")
        << "合格,合格"
        << "1,2"
        << "0,0"
        << "0,0" << 2 << QStringList { "未校准", "未校准" } << "0 0 0;0 0 0" << true << "201,202"
        << QStringList();
}

void TestRunWizard::sourceChannels()
{
    QFETCH(QString, states);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(int, channels);
    QFETCH(QStringList, wantStates);
    QFETCH(QString, wantCoefficients);
    QFETCH(bool, shortSource);
    QFETCH(QString, recordNumbers);
    QFETCH(QStringList, configNumbers);
    // Without listed numbers the configuration counts up from 101; for example, 3 channels give
    // 101, 102, 103.
    if (configNumbers.isEmpty()) {
        for (int k = 0; k < channels; ++k)
            configNumbers << QString::number(101 + k);
    }
    // The fixture builds the record, and its ChannelNumber is then overwritten. An empty value
    // makes matching go by position.
    Tool::Struct_Calibration record
        = calibration("P", "cfg", "2025-01-01 00:00:00", states, a, b, c);
    record.ChannelNumber = recordNumbers;
    const RunWizard::SourceChannels got = RunWizard::sourceChannels(record, configNumbers);
    QCOMPARE(got.states, wantStates);
    QCOMPARE(got.shortSource, shortSource);
    // Each ";"-separated group is one channel's "A B C"; for example, "0.1 0 0;0 0 0" is two
    // channels.
    const QStringList want = wantCoefficients.split(QLatin1Char(';'));
    QCOMPARE(got.coefficients.size(), want.size());
    for (int k = 0; k < want.size(); ++k) {
        const QStringList abc = want.at(k).split(QLatin1Char(' '));
        QCOMPARE(got.coefficients.at(k).A, abc.at(0).toDouble());
        QCOMPARE(got.coefficients.at(k).B, abc.at(1).toDouble());
        QCOMPARE(got.coefficients.at(k).C, abc.at(2).toDouble());
    }
    // uncalibrated is checked with every row: it must give two 未校准 states and zero coefficients.
    const RunWizard::SourceChannels none = RunWizard::uncalibrated(2);
    QCOMPARE(none.states, QStringList({ "未校准", "未校准" }));
    QCOMPARE(none.coefficients.at(1).A, 0.0);
}

void TestRunWizard::calibrationForPrefersPosteriori()
{
    // The test gets its own temporary directory and database, and closes the database at the end.
    QTemporaryDir dir;
    QVERIFY(TestDatabase::openDefault(dir.path()));
    // Two prior calibrations are stored. The posteriori one names P'1 as its source through its
    // last argument.
    QVERIFY(Tool::addCalibration(
        "Prior", calibration("P'1", "cfg", "2025-01-01 00:00:00", "合格", "1", "0", "0")));
    QVERIFY(Tool::addCalibration(
        "Prior", calibration("P2", "cfg", "2025-01-02 00:00:00", "合格", "2", "0", "0")));
    QVERIFY(Tool::addCalibration("Posteriori",
        calibration("Q1", "cfg", "2025-01-03 00:00:00", "不合格", "3", "0", "0", "P'1")));
    // P'1 has a posteriori calibration, which wins over the prior one. P2 has none, so it comes
    // back as itself.
    QCOMPARE(RunWizard::calibrationFor("P'1").Name, QStringLiteral("Q1"));
    QCOMPARE(RunWizard::calibrationFor("P2").Name, QStringLiteral("P2"));
    // Both 空 and a name found only among posteriori calibrations give an empty record.
    QVERIFY(RunWizard::calibrationFor("空").Name.isEmpty());
    QVERIFY(RunWizard::calibrationFor("Q1").Name.isEmpty()); // a source is a prior calibration
    TestDatabase::closeDefault();
}

void TestRunWizard::removeChannel_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("middle") << "102" << QStringList { "101", "103" };
    QTest::newRow("first") << "101" << QStringList { "102", "103" };
    QTest::newRow("absent") << "104" << QStringList { "101", "102", "103" };
}

void TestRunWizard::removeChannel()
{
    QFETCH(QString, number);
    QFETCH(QStringList, left);
    // As the checks below rely on, each channel's label is "L" plus its number and its D_C3 entry
    // is "d" plus its number.
    Tool::Struct_ChannelConfig c = config("cfg", { "℃", "%RH", "℃" });
    RunWizard::removeChannel(c, number);
    QCOMPARE(c.ChannelNumber, left);
    QCOMPARE(c.Number, left.size());
    // Every parallel list must lose the same entry as ChannelNumber, so that index k still
    // describes one channel across all of them.
    const QList<QStringList> lists
        = { c.ChannelLabel, c.ChannelType, c.ChannelFunction, c.ChannelWire, c.MX_B_M, c.MX_B_B,
              c.A_C0, c.B_C1, c.C_C2, c.D_C3, c.R0_C4, c.A4_C5, c.B4_C6, c.ChannelUnit };
    for (const QStringList &list : lists)
        QCOMPARE(list.size(), left.size());
    for (int k = 0; k < left.size(); ++k) {
        QCOMPARE(c.ChannelLabel.at(k), QStringLiteral("L") + left.at(k));
        QCOMPARE(c.D_C3.at(k), QStringLiteral("d") + left.at(k));
    }
    QCOMPARE(c.ChannelUnit, number == "102" ? QStringList({ "℃", "℃" }) : c.ChannelUnit);
    // Fields that are not per channel keep their values.
    QCOMPARE(c.Way, QStringLiteral("internal"));
    QCOMPARE(c.Temp, QStringLiteral("25"));
}

void TestRunWizard::checkChannels_data()
{
    // The rows read 0 when every project has channels and at most two units, 1 for a project
    // without a channel, and 2 for more than two units. project names the failing project index,
    // or -1 when nothing fails.
    QTest::addColumn<int>("projects");
    QTest::addColumn<QString>("channels"); // "project:unit" per channel
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("project");
    QTest::newRow("two units") << 1 << "0:℃ 0:%RH 0:℃" << 0 << -1;
    QTest::newRow("three units") << 2 << "0:℃ 0:%RH 0:bar 1:℃" << 2 << 0;
    // Project index 1 has no channel, so the result is 1 at project 1.
    QTest::newRow("second without channel") << 2 << "0:℃ 0:℃" << 1 << 1;
    QTest::newRow("second three units") << 2 << "0:℃ 1:℃ 1:V 1:mV" << 2 << 1;
    // An empty unit is a unit of its own, which makes three.
    QTest::newRow("empty unit counts") << 1 << "0:℃ 0: 0:V" << 2 << 0;
}

void TestRunWizard::checkChannels()
{
    QFETCH(int, projects);
    QFETCH(QString, channels);
    QFETCH(int, result);
    QFETCH(int, project);
    QList<ChannelInfo> list;
    for (const QString &entry : channels.split(QLatin1Char(' '))) {
        ChannelInfo ch;
        // section(':', 1) keeps everything after the first colon, so "0:" yields project 0 with an
        // empty unit.
        ch.ProjectIndex = entry.section(QLatin1Char(':'), 0, 0).toInt();
        ch.Unit = entry.section(QLatin1Char(':'), 1);
        list << ch;
    }
    const RunWizard::ChannelCheck check = RunWizard::checkChannels(list, projects);
    QCOMPARE(int(check.result), result);
    QCOMPARE(check.project, project);
}

QTEST_GUILESS_MAIN(TestRunWizard)
#include "tst_runwizard.moc"
