/*
 * Tests RunProjects, which turns a run record (projects, selected devices, channels, calibration
 * sources, times and user) into one Tool::Struct_Parameters row per project. The helpers below
 * build a fixed record of three devices and three projects, and every test except coefficientText
 * starts from it. The tests check how coefficients are written, the device and channel lists in
 * each project's row, and that a record taken from a Struct_Context gives the same rows. They also
 * check that rows written with Tool::addParameters into a temporary default database come back
 * unchanged through Tool::queryParameters.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "RunProjects.h"
#include "TestDatabase.h"
#include "Tool.h"

namespace {

Tool::Struct_AcquisitionDevice device(
    int number, const QString &model, int interval, const QString &rate, const QString &config)
{
    Tool::Struct_AcquisitionDevice d;
    d.Number = number;
    d.Model = model;
    d.SerialNumber = QStringLiteral("SN-%1").arg(number);
    d.ScanInterval = interval;
    d.ScanRate = rate;
    d.ChannelConfig = config;
    // Odd numbers give the network mode and even ones the serial mode; the fixture's devices 7, 3
    // and 9 are all odd, so every row expects the network mode three times.
    d.SignalMode = number % 2 ? QStringLiteral("网络") : QStringLiteral("串口");
    d.IP_COM = QStringLiteral("127.0.0.%1").arg(number);
    d.Port_BaudRate = QString::number(3490 + number);
    return d;
}

// Builds a channel of the device at deviceIndex, assigned to the project at projectIndex, with
// calibration coefficients a, b and c; b and c default to zero.
ChannelInfo channel(int deviceIndex, int projectIndex, const QString &channelNumber,
    const QString &unit, double a, double b = 0, double c = 0)
{
    ChannelInfo ch;
    ch.DeviceIndex = deviceIndex;
    ch.ProjectIndex = projectIndex;
    // Number and label carry the one-based device position, so device index 0 with channel "101"
    // gives "1-101" and "1-T101", as the expected lists in channelListsPerProject show.
    ch.Number = QString::number(deviceIndex + 1) + QLatin1Char('-') + channelNumber;
    ch.Label = QString::number(deviceIndex + 1) + QStringLiteral("-T") + channelNumber;
    ch.Unit = unit;
    // Every channel gets the same state, which channelListsPerProject checks entry by entry.
    ch.State = QStringLiteral("合格");
    ch.A = a;
    ch.B = b;
    ch.C = c;
    return ch;
}

// Builds a project whose remarks and sterilization device come from its name, with the other
// sterilization fields fixed.
ProjectInfo project(const QString &name)
{
    ProjectInfo p;
    p.Name = name;
    p.Remarks = QStringLiteral("remark of ") + name;
    p.SterilizationDevice = QStringLiteral("VD-") + name;
    p.SterilizationType = QStringLiteral("湿热灭菌F0");
    p.SterilizationT0 = QStringLiteral("121");
    p.SterilizationZ = QStringLiteral("10");
    p.SterilizationCount = QStringLiteral("整个验证周期");
    p.SterilizationParameter = QStringLiteral("0");
    p.Layout = QStringLiteral("空");
    return p;
}

// Three devices of different intervals, three projects: the second has no channel, the third
// only channels of devices 2 and 3.
RunProjects::RunRecord threeProjectRun()
{
    RunProjects::RunRecord run;
    // The third name holds a single and a double quote, and roundTrip writes it to the database
    // and reads it back.
    run.Projects = { project(QStringLiteral("P1")), project(QStringLiteral("P2")),
        project(QStringLiteral("O'Brien \"P3\"")) };
    run.SelectedDevices = { device(7, QStringLiteral("Fluke 2638A"), 2, QStringLiteral("快速"),
                                QStringLiteral("cfgA")),
        device(3, QStringLiteral("LX30-RM"), 10, QStringLiteral("慢速"), QStringLiteral("cfgB")),
        device(9, QStringLiteral("LX31"), 5, QStringLiteral("默认"), QStringLiteral("cfgC")) };
    // Project 2's channels are listed as device 2, device 3, device 2, so its row shows whether
    // channels keep list order rather than being grouped by device.
    run.Channels = { channel(0, 0, QStringLiteral("101"), QStringLiteral("℃"), 0.05),
        channel(0, 0, QStringLiteral("102"), QStringLiteral("℃"), 0, 0, 0),
        channel(1, 2, QStringLiteral("1"), QStringLiteral("℃"), -0.15, 1e-3, -2e-6),
        channel(2, 2, QStringLiteral("101"), QStringLiteral("%RH"), 1.25),
        channel(1, 2, QStringLiteral("2"), QStringLiteral("℃"), 0) };
    // One calibration source per selected device, in device order; each row copies the whole list.
    run.CalibrationSources = QStringList { QStringLiteral("prior-1"), QStringLiteral("空"),
        QStringLiteral("prior-3") };
    run.StartTime = QStringLiteral("2025-05-01 08:00:00");
    run.EndTime = QStringLiteral("2025-05-01 10:30:00");
    run.UserName = QStringLiteral("operator1");
    return run;
}

} // namespace

class TestRunProjects : public QObject
{
    Q_OBJECT

private slots:
    void coefficientText_data();
    void coefficientText();
    void rowsPerProject();
    void channelListsPerProject_data();
    void channelListsPerProject();
    void fromContext();
    void roundTrip();
};

// Each coefficient is written with one digit before the point, eight after it, and a signed
// two-digit exponent.
void TestRunProjects::coefficientText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.05") << 0.05 << "5.00000000E-02";
    QTest::newRow("zero") << 0.0 << "0.00000000E+00";
    QTest::newRow("negative") << -0.15 << "-1.50000000E-01";
    QTest::newRow("small") << -2e-6 << "-2.00000000E-06";
    // Only nine significant digits are kept: 12345.678901234 becomes 1.23456789 times ten to the
    // fourth.
    QTest::newRow("large") << 12345.678901234 << "1.23456789E+04";
}

void TestRunProjects::coefficientText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(RunProjects::coefficientText(value), text);
}

void TestRunProjects::rowsPerProject()
{
    const RunProjects::RunRecord run = threeProjectRun();
    // Projects 0, 1 and 2 map to rows 0, 1 and 2; each row also holds the run's user as AddName
    // and its start time as both AddTime and Start.
    const QList<Tool::Struct_Parameters> rows = RunProjects::buildProjectRows(run);
    QCOMPARE(rows.size(), 3);
    for (int j = 0; j < rows.size(); ++j) {
        const Tool::Struct_Parameters &row = rows.at(j);
        const ProjectInfo &p = run.Projects.at(j);
        QCOMPARE(row.Name, p.Name);
        QCOMPARE(row.Remarks, p.Remarks);
        QCOMPARE(row.SterilizationDevice, p.SterilizationDevice);
        QCOMPARE(row.SterilizationType, p.SterilizationType);
        QCOMPARE(row.Layout, p.Layout);
        QCOMPARE(row.AddName, QStringLiteral("operator1"));
        QCOMPARE(row.AddTime, run.StartTime);
        QCOMPARE(row.Start, run.StartTime);
        QCOMPARE(row.End, run.EndTime);
        // Every device in run order, the same in every row.
        QCOMPARE(row.CollectionNumber, QStringList({ "7", "3", "9" }));
        QCOMPARE(row.CollectionModel, QStringList({ "Fluke 2638A", "LX30-RM", "LX31" }));
        QCOMPARE(row.CollectionSN, QStringList({ "SN-7", "SN-3", "SN-9" }));
        QCOMPARE(row.CollectionSignalMode, QStringList({ "网络", "网络", "网络" }));
        QCOMPARE(row.CollectionSignal1, QStringList({ "127.0.0.7", "127.0.0.3", "127.0.0.9" }));
        QCOMPARE(row.CollectionSignal2, QStringList({ "3497", "3493", "3499" }));
        QCOMPARE(row.ChannelName, QStringList({ "cfgA", "cfgB", "cfgC" }));
        QCOMPARE(row.ChannelSource, run.CalibrationSources);
        // Device 1's interval and rate, though the others scan differently.
        QCOMPARE(row.CollectionInterval, QStringLiteral("2"));
        QCOMPARE(row.CollectionRate, QStringLiteral("快速"));
    }
}

void TestRunProjects::channelListsPerProject_data()
{
    QTest::addColumn<int>("projectIndex");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<QStringList>("c");

    QTest::newRow("device 1 only")
        << 0 << QStringList { "1-101", "1-102" } << QStringList { "1-T101", "1-T102" }
        << QStringList { "℃", "℃" } << QStringList { "5.00000000E-02", "0.00000000E+00" }
        << QStringList { "0.00000000E+00", "0.00000000E+00" }
        << QStringList { "0.00000000E+00", "0.00000000E+00" };
    // Project 1 owns no channel, so all six lists in its row are empty.
    QTest::newRow("no channel") << 1 << QStringList() << QStringList() << QStringList()
                                << QStringList() << QStringList() << QStringList();
    QTest::newRow("devices 2 and 3 in channel order")
        << 2 << QStringList { "2-1", "3-101", "2-2" } << QStringList { "2-T1", "3-T101", "2-T2" }
        << QStringList { "℃", "%RH", "℃" }
        << QStringList { "-1.50000000E-01", "1.25000000E+00", "0.00000000E+00" }
        << QStringList { "1.00000000E-03", "0.00000000E+00", "0.00000000E+00" }
        << QStringList { "-2.00000000E-06", "0.00000000E+00", "0.00000000E+00" };
}

void TestRunProjects::channelListsPerProject()
{
    QFETCH(int, projectIndex);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, units);
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(QStringList, c);

    // A fresh record is built for each data row, so no data row sees another's rows.
    const Tool::Struct_Parameters row
        = RunProjects::buildProjectRows(threeProjectRun()).at(projectIndex);
    QCOMPARE(row.ChannelNumber, numbers);
    QCOMPARE(row.ChannelLabel, labels);
    QCOMPARE(row.ChannelUnit, units);
    // States are compared by count and then by value rather than as a list, since every channel
    // has the same state.
    QCOMPARE(row.ChannelState.size(), numbers.size());
    for (const QString &state : row.ChannelState)
        QCOMPARE(state, QStringLiteral("合格"));
    QCOMPARE(row.ChannelA, a);
    QCOMPARE(row.ChannelB, b);
    QCOMPARE(row.ChannelC, c);
}

void TestRunProjects::fromContext()
{
    const RunProjects::RunRecord run = threeProjectRun();
    // The context is filled field by field from the record, with the user name going into
    // CurrentUser.Name; fromContext must give back a record whose rows match on name, user,
    // channel numbers, first coefficients and sources.
    Struct_Context context;
    context.Projects = run.Projects;
    context.SelectedDevices = run.SelectedDevices;
    context.Channels = run.Channels;
    context.CalibrationSources = run.CalibrationSources;
    context.StartTime = run.StartTime;
    context.EndTime = run.EndTime;
    context.CurrentUser.Name = run.UserName;

    const RunProjects::RunRecord taken = RunProjects::fromContext(context);
    const QList<Tool::Struct_Parameters> fromRun = RunProjects::buildProjectRows(run);
    const QList<Tool::Struct_Parameters> fromTaken = RunProjects::buildProjectRows(taken);
    QCOMPARE(fromTaken.size(), fromRun.size());
    for (int j = 0; j < fromRun.size(); ++j) {
        QCOMPARE(fromTaken.at(j).Name, fromRun.at(j).Name);
        QCOMPARE(fromTaken.at(j).AddName, fromRun.at(j).AddName);
        QCOMPARE(fromTaken.at(j).ChannelNumber, fromRun.at(j).ChannelNumber);
        QCOMPARE(fromTaken.at(j).ChannelA, fromRun.at(j).ChannelA);
        QCOMPARE(fromTaken.at(j).ChannelSource, fromRun.at(j).ChannelSource);
    }
}

void TestRunProjects::roundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The default connection is opened on a database inside the temporary directory, which is
    // removed when dir goes out of scope.
    QVERIFY(TestDatabase::openDefault(dir.path()));

    RunProjects::RunRecord run = threeProjectRun();
    // Identity lines as the units give them for serial numbers.
    run.SelectedDevices[0].SerialNumber = QStringLiteral("FLUKE,2638A,9876543,1.20");
    run.SelectedDevices[1].SerialNumber = QStringLiteral("LX30-RM,SN20240501,V2.10");
    // Names typed with a comma.
    run.SelectedDevices[2].ChannelConfig = QStringLiteral("oven,left");
    run.CalibrationSources[0] = QStringLiteral("May,2025");
    // Rows are built after the edits above, so the expected lists below show what buildProjectRows
    // makes of commas: each comma becomes a space.
    const QList<Tool::Struct_Parameters> rows = RunProjects::buildProjectRows(run);
    QCOMPARE(rows.first().CollectionSN,
        QStringList({ "FLUKE 2638A 9876543 1.20", "LX30-RM SN20240501 V2.10", "SN-9" }));
    QCOMPARE(rows.first().ChannelName, QStringList({ "cfgA", "cfgB", "oven left" }));
    QCOMPARE(rows.first().ChannelSource, QStringList({ "May 2025", "空", "prior-3" }));
    // The project without channels is left out: its empty lists come back as one empty entry.
    const QList<int> stored = { 0, 2 };
    for (int j : stored)
        QVERIFY(Tool::addParameters(rows.at(j)));

    QList<Tool::Struct_Parameters> read;
    // Every stored row is read back, and result i is compared with the i-th stored row, so the
    // comparison relies on the query returning rows in the order they were added.
    QVERIFY(Tool::queryParameters(read, QStringLiteral("select * from Parameters")));
    QCOMPARE(read.size(), stored.size());
    for (int i = 0; i < stored.size(); ++i) {
        const Tool::Struct_Parameters &want = rows.at(stored.at(i));
        const Tool::Struct_Parameters &got = read.at(i);
        QCOMPARE(got.Name, want.Name);
        QCOMPARE(got.Remarks, want.Remarks);
        QCOMPARE(got.AddName, want.AddName);
        QCOMPARE(got.Start, want.Start);
        QCOMPARE(got.End, want.End);
        QCOMPARE(got.CollectionNumber, want.CollectionNumber);
        QCOMPARE(got.CollectionModel, want.CollectionModel);
        QCOMPARE(got.CollectionSN, want.CollectionSN);
        QCOMPARE(got.CollectionInterval, want.CollectionInterval);
        QCOMPARE(got.CollectionRate, want.CollectionRate);
        QCOMPARE(got.ChannelName, want.ChannelName);
        QCOMPARE(got.ChannelSource, want.ChannelSource);
        QCOMPARE(got.ChannelNumber, want.ChannelNumber);
        QCOMPARE(got.ChannelLabel, want.ChannelLabel);
        QCOMPARE(got.ChannelUnit, want.ChannelUnit);
        QCOMPARE(got.ChannelState, want.ChannelState);
        QCOMPARE(got.ChannelA, want.ChannelA);
        QCOMPARE(got.ChannelB, want.ChannelB);
        QCOMPARE(got.ChannelC, want.ChannelC);
    }
    // Closes the default connection before dir and its database are removed at the end of the
    // function.
    TestDatabase::closeDefault();
}

QTEST_GUILESS_MAIN(TestRunProjects)
#include "tst_runprojects.moc"
