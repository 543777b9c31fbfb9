/*
 * Tests the offline download dialog against simulated loggers reached over loopback TCP. Each test
 * starts a simulated logger, builds a run context that names it, and binds a dialog to that
 * context. It then presses Query, selects a row, presses Download and finally OK, in that order,
 * through report(), which answers each box and waits for the dialog's worker to end. The bench
 * database is reopened for every test in a temporary directory that is also the current directory.
 * That is where the dialog writes its recording files. The tests check those files, the recording
 * lists, the stored rows and the audit log.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

#include "DriverTiming.h"
#include "ModalResponder.h"
#include "ParametersDisconnection.h"
#include "RunFixture.h"
#include "SimFaults.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "SimLX30Recording.h"
#include "SimLX31.h"
#include "SimOnLineRun.h"
#include "SimRecordingFiles.h"
#include "Struct_Context.h"
#include "Tool.h"

namespace {

// The form of the context's start and end times, and of the times the expected messages name.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// The first row of every simulated recording; each span and expected time is counted in seconds
// from it.
const QDateTime Start(QDate(2026, 3, 1), QTime(10, 0, 0));
const QList<int> Inputs { 1, 2, 3 };

// The value depends only on channel % 100, so LX30 input 1 and Fluke channel 101 read alike:
// channel 102 at row 4 gives 20 + 2 + 2 = 24.
double reading(int channel, int row)
{
    return 20 + channel % 100 + row * 0.5;
}

// Holds a running simulated instrument together with the device entry and channel numbers a
// context needs to reach it; the instrument lives as long as the Logger.
struct Logger
{
    std::unique_ptr<sim::Instrument> instrument;
    Tool::Struct_AcquisitionDevice device;
    // Channel numbers as the device's configuration names them: 1 to 3 on the LX30-RM, 101 to 103
    // on the others.
    QStringList numbers;
};

// A simulated logger on loopback TCP holding the recording "REC1" of 12 rows a second apart from
// Start (LX31: a register logger without a memory to list).
std::unique_ptr<Logger> logger(const QString &model, double timeScale = 0.05)
{
    auto l = std::make_unique<Logger>();
    if (model == "LX30-RM") {
        l->instrument = std::make_unique<sim::Instrument>(
            std::make_unique<sim::SimLX30Logger>(sim::SimLX30Logger::Model::RM));
        auto *engine = l->instrument->engineAs<sim::SimLX30Logger>();
        engine->clearRecordings();
        // REC1 covers 10:00:00 to 10:00:11; REC2's three rows end at 10:00:02, which the
        // replacement-download test relies on.
        engine->addRecording("REC1", sim::lx30RmRecording(Start, 12, 1000, Inputs, reading));
        engine->addRecording("REC2", sim::lx30RmRecording(Start, 3, 1000, Inputs, reading));
        l->numbers = QStringList { "1", "2", "3" };
    } else if (model == "Fluke 2638A") {
        l->instrument = std::make_unique<sim::Instrument>(
            std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A));
        // The unit's memory holds the lines without their ends.
        QList<QByteArray> lines
            = sim::flukeDaqRecording(Start, 12, 1000, { "101", "102", "103" }, reading);
        // Removes the two-byte line end each generated line carries.
        for (QByteArray &line : lines)
            line.chop(2);
        l->instrument->engineAs<sim::SimFlukeDaq>()->addRecording("REC1", lines);
        l->numbers = QStringList { "101", "102", "103" };
    } else {
        l->instrument = std::make_unique<sim::Instrument>(std::make_unique<sim::SimLX31>());
        l->numbers = QStringList { "101", "102", "103" };
    }
    // Scales the simulator's delays; the default 0.05 keeps pauses short, and tests that measure a
    // pause against the driver's wait pass 1.0.
    l->instrument->setTimeScale(timeScale);
    // A logger whose TCP link fails to start yields null, which each test checks with QVERIFY.
    if (!l->instrument->start(sim::Link::Tcp))
        return nullptr;
    l->device.Number = 1;
    l->device.Model = model;
    l->device.ScanInterval = 1;
    l->device.ScanRate = QStringLiteral("默认");
    l->device.SignalMode = QStringLiteral("网络");
    // The device's address and port point at the simulator's loopback listener, so the dialog's
    // driver talks to it as a network device.
    l->device.IP_COM = l->instrument->portName();
    l->device.Port_BaudRate = QString::number(l->instrument->tcpPort());
    return l;
}

// One project O1, every logger as a selected device, channels named "device-number" such as
// "1-101"; the default span of 10 gives steps 10:00:00 to 10:00:10, eleven rows out of REC1's
// twelve.
Struct_Context offlineContext(const QList<Logger *> &loggers, qint64 span = 10)
{
    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    ProjectInfo info;
    info.Name = QStringLiteral("O1");
    info.SterilizationType = QStringLiteral("湿热灭菌F0");
    info.Layout = QStringLiteral("空");
    context.Projects << info;
    for (int d = 0; d < loggers.size(); ++d) {
        context.SelectedDevices << loggers[d]->device;
        context.ChannelConfigs << RunFixture::thermocoupleConfig(loggers[d]->numbers);
        context.CalibrationSources << QStringLiteral("空");
        for (const QString &n : loggers[d]->numbers) {
            ChannelInfo c;
            // Ties the channel to the logger at the same place in SelectedDevices.
            c.DeviceIndex = d;
            c.Number = QStringLiteral("%1-%2").arg(d + 1).arg(n);
            c.Label = c.Number;
            c.Unit = QStringLiteral("℃");
            context.Channels << c;
        }
    }
    context.StartTime = Start.toString(TimeFormat);
    context.EndTime = Start.addSecs(span).toString(TimeFormat);
    return context;
}

using RunFixture::count;

} // namespace

class TestParametersDisconnection : public QObject
{
    Q_OBJECT

private:
    // Holds the bench database and, as the current directory, every recording file the dialog
    // writes.
    QTemporaryDir m_dir;
    QString m_oldCurrent;
    // Opened in init and closed in cleanup, so counts in one test never see rows from another.
    SimOnLineRun::Bench m_bench;

    static QTableWidget *list(ParametersDisconnection &d, int i)
    {
        // Tables are named with a 1-based suffix; i is the 0-based device index.
        return d.findChild<QTableWidget *>(QStringLiteral("tableWidget_List%1").arg(i + 1));
    }
    static void press(ParametersDisconnection &d, const char *name)
    {
        d.findChild<QPushButton *>(name)->click();
    }

    // Presses a button and returns the text of the box its worker (or the save) shows.
    QString report(ParametersDisconnection &d, const char *button)
    {
        // Armed before the press so that a box shown during the click itself is still answered.
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        press(d, button);
        // Waits up to a minute for the worker's box; a text such as "(no box)" makes the caller's
        // QCOMPARE fail readably instead of hanging.
        if (!responder.waitDone(60000) || responder.seen().isEmpty())
            return QStringLiteral("(no box)");
        QDeadlineTimer deadline(10000);
        // The answer lands after it was planned; the window acts on it only then.
        while ((d.workerRunning() || QApplication::activeModalWidget()) && !deadline.hasExpired())
            QTest::qWait(10);
        if (d.workerRunning())
            return QStringLiteral("(worker still running)");
        // Only the first box's text is returned.
        return responder.seen().first().text;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Saved so cleanupTestCase can restore the process's directory.
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_oldCurrent); }
    void init() { QVERIFY(m_bench.open(m_dir.path())); }
    void cleanup() { m_bench.close(); }

    void queryDownloadAndSave_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("LX30-RM") << "LX30-RM";
        QTest::newRow("Fluke 2638A") << "Fluke 2638A";
    }
    // Runs once per family; each row must download REC1 whole and store eleven steps.
    void queryDownloadAndSave()
    {
        QFETCH(QString, model);
        auto a = logger(model);
        QVERIFY(a);
        // Many lines reach the driver in one segment: each is written as a line of its own.
        if (model == "LX30-RM")
            a->instrument->engineAs<sim::SimLX30Logger>()->setBurst(20, 0);
        Struct_Context context = offlineContext({ a.get() });
        ParametersDisconnection d;
        d.SetData(&context);
        QVERIFY(list(d, 0)->isVisibleTo(&d));
        // With a single device only the first list is shown.
        QVERIFY(!list(d, 1)->isVisibleTo(&d));
        QCOMPARE(report(d, "pushButton_Query"), QStringLiteral("获取成功！"));
        QVERIFY(list(d, 0)->rowCount() >= 1);
        QCOMPARE(list(d, 0)->item(0, 0)->text(), QStringLiteral("REC1"));
        list(d, 0)->selectRow(0);
        QCOMPARE(report(d, "pushButton_Download"), QStringLiteral("设备下载完成！"));
        QFile file(d.recordingPath(0));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Split on '\n': one heading, twelve rows, and an empty last part, 14 in all.
        QCOMPARE(lines.size(), 1 + 12 + 1); // heading, rows, and the empty rest after the last "\n"
        QVERIFY(lines.at(1).startsWith(
            model == "LX30-RM" ? "1,2026-03-01 10:00:00.000" : "1,2026-03-01 10:00:00"));
        QVERIFY(!lines.at(1).contains('\r'));
        file.close();

        // The list shows the downloaded recording's first and last row beside its name.
        QCOMPARE(list(d, 0)->item(0, 1)->text(),
            QStringLiteral("2026-03-01 10:00:00 ~ 2026-03-01 10:00:11"));
        QCOMPARE(report(d, "pushButton_OK"), QStringLiteral("数据保存成功！"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(count("select count(*) from ParametersData where Name = 'O1'"), 11);
        QList<Tool::Struct_AuditLog> audit;
        Tool::queryAuditLogWhere(audit, QString(), {});
        QCOMPARE(audit.last().Details, QStringLiteral("脱机导入验证数据：O1"));
    }

    // A downloaded recording with a row missing: the save is refused at that row's step, naming
    // what the recording holds, and nothing is stored.
    void rowMissingInTheDownloadIsRefused()
    {
        auto a = logger("LX30-RM");
        QVERIFY(a);
        auto *engine = a->instrument->engineAs<sim::SimLX30Logger>();
        engine->clearRecordings();
        QList<QByteArray> lines = sim::lx30RmRecording(Start, 12, 1000, Inputs, reading);
        lines.removeAt(1 + 5);
        engine->addRecording("REC1", lines);
        Struct_Context context = offlineContext({ a.get() });
        ParametersDisconnection d;
        d.SetData(&context);
        QCOMPARE(report(d, "pushButton_Query"), QStringLiteral("获取成功！"));
        list(d, 0)->selectRow(0);
        QCOMPARE(report(d, "pushButton_Download"), QStringLiteral("设备下载完成！"));
        QCOMPARE(report(d, "pushButton_OK"),
            QStringLiteral("采集数据不匹配，未能保存数据！\n2026-03-01 10:00:05\n"
                           "设备1的记录首行为2026-03-01 10:00:00，末行为2026-03-01 10:00:11。"));
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(count("select count(*) from ParametersData"), 0);
        QCOMPARE(count("select count(*) from Parameters"), 0);
    }

    void emptyMemory()
    {
        auto a = logger("LX30-RM");
        QVERIFY(a);
        a->instrument->engineAs<sim::SimLX30Logger>()->clearRecordings();
        Struct_Context context = offlineContext({ a.get() });
        ParametersDisconnection d;
        d.SetData(&context);
        // Stale rows placed beforehand show that an empty memory clears the list rather than
        // leaving it as it was.
        list(d, 0)->setRowCount(2);
        QCOMPARE(report(d, "pushButton_Query"), QStringLiteral("获取成功！"));
        QCOMPARE(list(d, 0)->rowCount(), 0);
    }

    void pauseLongerThanTheWaitEndsTheDownload()
    {
        // The logger pauses 2 s between bursts; the driver waits 0.25 s for a line. The rows that
        // arrived (the first burst: the heading and four rows) end cleanly, so the message says
        // what they hold against the run's span.
        auto a = logger("LX30-RM", 1.0);
        QVERIFY(a);
        // With a time scale of 1.0 the pause is a real two seconds; the first burst is the heading
        // and rows 10:00:00 to 10:00:03, hence Start + 3 against the span Start to Start + 10.
        a->instrument->engineAs<sim::SimLX30Logger>()->setBurst(5, 2000);
        Struct_Context context = offlineContext({ a.get() });
        ParametersDisconnection d;
        d.SetData(&context);
        QCOMPARE(report(d, "pushButton_Query"), QStringLiteral("获取成功！"));
        list(d, 0)->selectRow(0);
        QCOMPARE(report(d, "pushButton_Download"),
            ParametersDisconnection::notCoveredText(
                0, Start, Start.addSecs(3), Start, Start.addSecs(10)));
    }

    void downloadCutOffIsIncomplete()
    {
        auto a = logger("LX30-RM");
        QVERIFY(a);
        // The link drops in the middle of a row of the recording.
        a->instrument->faults().add(
            sim::FaultRule::prefix("MEM:LOG:READ?").then(sim::Fault::drop(300)));
        Struct_Context context = offlineContext({ a.get() });
        ParametersDisconnection d;
        d.SetData(&context);
        QCOMPARE(report(d, "pushButton_Query"), QStringLiteral("获取成功！"));
        list(d, 0)->selectRow(0);
        QCOMPARE(report(d, "pushButton_Download"), QStringLiteral("设备下载不完整，请重试！"));
    }

    // The run's span lies after the recording: the download says what the recording holds; a
    // span inside it downloads and saves.
    void spanOutsideTheRecording()
    {
        auto a = logger("LX30-RM");
        QVERIFY(a);
        Struct_Context outside = offlineContext({ a.get() }, 10);
        // The span 10:01:00 to 10:01:10 lies wholly after REC1's last row at 10:00:11.
        outside.StartTime = Start.addSecs(60).toString(TimeFormat);
        outside.EndTime = Start.addSecs(70).toString(TimeFormat);
        {
            ParametersDisconnection d;
            d.SetData(&outside);
            QCOMPARE(report(d, "pushButton_Query"), QStringLiteral("获取成功！"));
            list(d, 0)->selectRow(0);
            const QString text = report(d, "pushButton_Download");
            QCOMPARE(text,
                QStringLiteral("设备1的记录为2026-03-01 10:00:00至2026-03-01 10:00:11，"
                               "未覆盖所选时间2026-03-01 10:01:00至2026-03-01 10:01:10！\n"
                               "请选择其他记录、修改时间或重新下载。"));
            QCOMPARE(list(d, 0)->item(0, 1)->text(),
                QStringLiteral("2026-03-01 10:00:00 ~ 2026-03-01 10:00:11"));
        }
        Struct_Context inside = offlineContext({ a.get() }, 10);
        // The span 10:00:01 to 10:00:09 has nine steps, hence nine stored rows.
        inside.StartTime = Start.addSecs(1).toString(TimeFormat);
        inside.EndTime = Start.addSecs(9).toString(TimeFormat);
        ParametersDisconnection d;
        d.SetData(&inside);
        QCOMPARE(report(d, "pushButton_Query"), QStringLiteral("获取成功！"));
        list(d, 0)->selectRow(0);
        QCOMPARE(report(d, "pushButton_Download"), QStringLiteral("设备下载完成！"));
        QCOMPARE(report(d, "pushButton_OK"), QStringLiteral("数据保存成功！"));
        QCOMPARE(count("select count(*) from ParametersData where Name = 'O1'"), 9);
    }

    void secondDeviceWithoutSelection()
    {
        auto a = logger("LX30-RM");
        auto b = logger("LX30-RM");
        QVERIFY(a && b);
        Struct_Context context = offlineContext({ a.get(), b.get() });
        ParametersDisconnection d;
        d.SetData(&context);
        QCOMPARE(report(d, "pushButton_Query"), QStringLiteral("获取成功！"));
        // Only device 1's recording is selected; device 2 is left without one.
        list(d, 0)->selectRow(0);
        QCOMPARE(report(d, "pushButton_Download"), QStringLiteral("请先选中文件！"));
        // Device 1's file is written even though the download as a whole is refused.
        QVERIFY(QFile::exists(d.recordingPath(0)));
        QVERIFY(!QFile::exists(d.recordingPath(1)));
        QCOMPARE(report(d, "pushButton_OK"),
            QStringLiteral("设备2没有下载的记录，请先选中该设备的记录并下载数据！"));
        QCOMPARE(count("select count(*) from Parameters"), 0);
    }

    void temporaryFilesGoAtThreePoints()
    {
        // A stale file from an earlier session, which constructing the dialog must remove (checked
        // before SetData).
        const QString leftover = QDir::current().filePath(QStringLiteral("WiredData_2.csv"));
        QFile stale(leftover);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        auto a = logger("LX30-RM");
        QVERIFY(a);
        Struct_Context context = offlineContext({ a.get() });
        {
            ParametersDisconnection d;
            QVERIFY(!QFile::exists(leftover));
            d.SetData(&context);
            QCOMPARE(report(d, "pushButton_Query"), QStringLiteral("获取成功！"));
            list(d, 0)->selectRow(0);
            QCOMPARE(report(d, "pushButton_Download"), QStringLiteral("设备下载完成！"));
            QVERIFY(QFile::exists(d.recordingPath(0)));
            // A second download starts from no file: the shorter recording replaces the first.
            list(d, 0)->clearSelection();
            // REC2 ends at 10:00:02, short of the span, yet its file replaces REC1's: heading plus
            // three rows gives four newlines.
            list(d, 0)->selectRow(1);
            QCOMPARE(report(d, "pushButton_Download"),
                ParametersDisconnection::notCoveredText(
                    0, Start, Start.addSecs(2), Start, Start.addSecs(10)));
            QFile file(d.recordingPath(0));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll().count('\n'), 1 + 3);
        }
        // Destroying the dialog removes device 1's recording file, the third point.
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("WiredData_0.csv"))));
    }

    void closeRefusedWhileAWorkerRuns()
    {
        // The logger takes 1.5 s to say how many recordings it holds; the driver waits up to 5 s.
        DriverTiming::Scale real(1.0);
        auto a = logger("LX30-RM", 1.0);
        QVERIFY(a);
        a->instrument->faults().add(
            sim::FaultRule::prefix("MEM:LOG:NFIL?").then(sim::Fault::slow(1500)));
        Struct_Context context = offlineContext({ a.get() });
        ParametersDisconnection d;
        d.SetData(&context);
        d.show();
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        // Two answers: the refusal to close, then Query's own result.
        responder.answer(QStringLiteral("OK"));
        press(d, "pushButton_Query");
        QVERIFY(d.workerRunning());
        d.close();
        // The dialog stays open because close was refused while the worker ran.
        QVERIFY(d.isVisible());
        QVERIFY(responder.waitDone(60000));
        QCOMPARE(responder.seen().first().text, QStringLiteral("设备操作进行中，请稍候！"));
        QCOMPARE(responder.seen().last().text, QStringLiteral("获取成功！"));
        // The worker may still be ending after its box is answered, so this waits for it up to
        // twenty seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!d.workerRunning(), 20000);
    }

    void lx31CannotList()
    {
        auto a = logger("LX31");
        QVERIFY(a);
        Struct_Context context = offlineContext({ a.get() });
        ParametersDisconnection d;
        d.SetData(&context);
        // The LX31 holds no memory list, so Query reports failure.
        QCOMPARE(report(d, "pushButton_Query"), QStringLiteral("获取文件名失败,请重试！"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets and modal boxes need.
QTEST_MAIN(TestParametersDisconnection)
#include "tst_parametersdisconnection.moc"
