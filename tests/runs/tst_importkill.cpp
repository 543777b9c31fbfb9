/*
 * Tests that killing a save of imported recordings partway through leaves the database sound and
 * without any of the save's rows, and that the same save then succeeds. The test binary doubles as
 * its own child: main looks for an environment variable and, when it is set, runs childMain
 * instead of the tests. The parent writes two recordings and a database into a temporary
 * directory, starts the child, and waits for it to print SAVING and for the database journal to
 * appear. It then waits a seeded random delay and kills the child. Finally it reopens the file,
 * checks its integrity and that no rows were kept, and repeats the save in its own process.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

#include "ParametersImportRun.h"
#include "RunFixture.h"
#include "SimRecordingFiles.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QDateTime Start(QDate(2026, 3, 1), QTime(10, 0, 0));
// Name of the environment variable that switches main to the child; its value is the temporary
// directory both processes use.
const char ChildDir[] = "MERVO_IMPORT_KILL_DIR";
// Enough steps that the save takes a good while: the kill lands inside it.
const int Steps = 40000;
// Channel numbers given to each of the two devices, so each device has three channels.
const QStringList Numbers = { "101", "102", "103" };

// Synthetic value for a channel at a row: for channel 101 at row 2 it gives 20 + 1 + 0.002 =
// 21.002.
double reading(int channel, int row)
{
    return 20 + channel % 100 + row * 0.001;
}

// Two Fluke 2638A recordings of Steps rows into two projects.
Struct_Context importContext(const QString &dir)
{
    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    for (int p = 0; p < 2; ++p) {
        ProjectInfo info;
        info.Name = QStringLiteral("I%1").arg(p + 1);
        info.SterilizationType = QStringLiteral("湿热灭菌F0");
        info.Layout = QStringLiteral("空");
        context.Projects << info;
    }
    // Each device's channels alternate between the projects through (d + i) % 2: device 1 sends
    // them to projects 0, 1, 0 and device 2 to 1, 0, 1, so each project takes channels from both
    // devices.
    for (int d = 0; d < 2; ++d) {
        Tool::Struct_AcquisitionDevice device;
        device.Number = d + 1;
        device.Model = QStringLiteral("Fluke 2638A");
        device.ScanInterval = 1;
        device.ScanRate = QStringLiteral("慢速");
        context.SelectedDevices << device;
        context.ChannelConfigs << RunFixture::thermocoupleConfig(Numbers);
        context.CalibrationSources << QStringLiteral("空");
        for (int i = 0; i < Numbers.size(); ++i) {
            ChannelInfo info;
            info.DeviceIndex = d;
            info.ProjectIndex = (d + i) % 2;
            info.Number = QStringLiteral("%1-%2").arg(d + 1).arg(Numbers[i]);
            info.Label = info.Number;
            info.Unit = QStringLiteral("℃");
            info.State = QStringLiteral("未校准");
            context.Channels << info;
        }
    }
    context.StartTime = Start.toString(TimeFormat);
    // The end lies Steps - 1 seconds after the start, so the span holds exactly Steps one-second
    // rows, numbered 0 to Steps - 1.
    context.EndTime = Start.addSecs(Steps - 1).toString(TimeFormat);
    Q_UNUSED(dir);
    return context;
}

QStringList recordings(const QString &dir)
{
    return { QDir(dir).filePath("a.csv"), QDir(dir).filePath("b.csv") };
}

// Reads the first column of the first row on the default connection; -1 means the query failed or
// returned nothing, which keeps it apart from a real count of zero.
int count(const QString &sql)
{
    QSqlQuery query;
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// The child: the save, announced before it starts.
int childMain(const QString &dir)
{
    // Exit code 3 with SAVING never printed makes the parent give up at its 60 s deadline.
    if (!TestDatabase::openDefault(dir))
        return 3;
    Struct_Context context = importContext(dir);
    ParametersImportRun run;
    run.bind(&context);
    // Flushed at once: with stdout going to a pipe, the text could otherwise sit in the buffer
    // until the save had ended.
    std::printf("SAVING\n");
    std::fflush(stdout);
    QDateTime failed;
    const ParametersImportRun::Outcome outcome = run.save(recordings(dir), &failed);
    // Printed only once save returns; the parent takes its presence as a kill that came too late.
    std::printf("SAVED %d\n", int(outcome));
    std::fflush(stdout);
    return 0;
}

} // namespace

class TestImportKill : public QObject
{
    Q_OBJECT

private slots:
    void killedMidSaveLeavesNothingAndTheSaveThenSucceeds_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : { 3u, 17u, 29u })
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void killedMidSaveLeavesNothingAndTheSaveThenSucceeds()
    {
        QFETCH(quint32, seed);
        // A seeded generator, so each data row kills at the same delay on every run.
        QRandomGenerator random(seed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString &path : recordings(dir.path()))
            QVERIFY(sim::writeRecording(
                path, sim::flukeDaqRecording(Start, Steps, 1000, Numbers, reading), false));
        QVERIFY(TestDatabase::createSupplied(QDir(dir.path()).filePath("RM-740KD.db3")));

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(ChildDir), dir.path());
        child.setProcessEnvironment(env);
        child.setStandardErrorFile(QProcess::nullDevice());
        // Starts this same executable with no arguments; the environment variable set above makes
        // main take the child branch.
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted(30000));
        QByteArray out;
        QDeadlineTimer deadline(60000);
        // Output may arrive in pieces, so it is gathered in 100 ms waits until SAVING shows or 60
        // s pass.
        while (!out.contains("SAVING") && !deadline.hasExpired()) {
            child.waitForReadyRead(100);
            out += child.readAllStandardOutput();
        }
        QVERIFY(out.contains("SAVING"));
        // The transaction has begun writing once its journal exists; the kill comes a little
        // after, at a moment the seed picks.
        const QString journal = QDir(dir.path()).filePath("RM-740KD.db3-journal");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(journal), 30000);
        // bounded(300) gives a delay from 0 to 299 ms.
        QTest::qWait(int(random.bounded(300)));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        out += child.readAllStandardOutput();
        // Checked on all the output, including whatever arrived after the kill.
        QVERIFY2(!out.contains("SAVED"), "the save ended before the kill: more steps are needed");

        // After a restart: a sound file without a row of the run, and the same save succeeds.
        SqlCipherDriver::registerDriver();
        {
            // The scope only ends the local handle; the connection stays open as the default one,
            // which the queries below and count use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
            db.setDatabaseName(QDir(dir.path()).filePath("RM-740KD.db3"));
            db.setPassword(TestDatabase::key());
            QVERIFY(db.open());
        }
        QSqlQuery integrity;
        // A sound file answers with a single row reading "ok".
        QVERIFY(integrity.exec("PRAGMA integrity_check") && integrity.next());
        QCOMPARE(integrity.value(0).toString(), QStringLiteral("ok"));
        // Both projects are named I1 and I2, so this pattern counts every row the killed save
        // could have written.
        QCOMPARE(count("select count(*) from Parameters where Name like 'I%'"), 0);
        QCOMPARE(count("select count(*) from ParametersData where Name like 'I%'"), 0);

        // The same context, so this save repeats the killed one exactly.
        Struct_Context context = importContext(dir.path());
        {
            ParametersImportRun run;
            run.bind(&context);
            QDateTime failed;
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(
                run.save(recordings(dir.path()), &failed), ParametersImportRun::Outcome::Saved);
            qInfo("the whole save took %lld ms", timer.elapsed());
        }
        QCOMPARE(count("select count(*) from Parameters where Name like 'I%'"), 2);
        // Each project receives one data row per step.
        QCOMPARE(count("select count(*) from ParametersData where Name = 'I1'"), Steps);
        QCOMPARE(count("select count(*) from ParametersData where Name = 'I2'"), Steps);
        TestDatabase::closeDefault();
    }
};

// A hand-written main instead of the test macro, so that the same binary can also run as the
// child.
int main(int argc, char **argv)
{
    const QByteArray dir = qgetenv(ChildDir);
    if (!dir.isEmpty()) {
        QCoreApplication app(argc, argv);
        return childMain(QString::fromLocal8Bit(dir));
    }
    QCoreApplication app(argc, argv);
    TestImportKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_importkill.moc"
