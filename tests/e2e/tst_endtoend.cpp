// A verification run as a new user makes it, from an empty supplied database to the reports:
// channel configurations, two simulated units registered and tested on the device page, the
// run wizard's dialogs, a short online run stopped and saved, then a workbook and a PDF written
// from the report page and read back with the tools a user's office programs would use.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
#include <memory>

#include "BusyBoxInput.h"
#include "Collection.h"
#include "DriverTiming.h"
#include "Fonts.h"
#include "ModalResponder.h"
#include "ParametersChannel.h"
#include "ParametersChart.h"
#include "ParametersChartModel.h"
#include "ParametersMode.h"
#include "ParametersOnLine.h"
#include "ParametersStatistics.h"
#include "QWaiting.h"
#include "RunModeWords.h"
#include "RunProjects.h"
#include "SetCollection.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "VerificationReport.h"
#include "VerificationReportExport.h"
#include "reports/WorkbookReader.h"

namespace {

// Timestamp format for the channel configurations and the calibration source written below.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// The simulators' setTimeScale and the DriverTiming::Scale made in initTestCase take this same
// factor, so the units and the drivers' waits run on one compressed clock.
constexpr double SimScale = 0.05;

// Searches the whole child tree for an object of type T with this object name. A missing or
// renamed widget ends the whole test process through qFatal instead of handing back null.
template <typename T> T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// A thermocouple configuration of type K in ℃, as the channel editor stores one.
Tool::Struct_ChannelConfig thermocouples(
    const QString &name, const QString &model, const QStringList &numbers)
{
    Tool::Struct_ChannelConfig c;
    c.Name = name;
    c.Time = QDateTime::currentDateTime().toString(TimeFormat);
    c.Mode = model;
    // Read into the parallel lists below: each number appends exactly one entry to every
    // per-channel list, so all of them end up with Number entries.
    c.Module = QStringLiteral("1,0,0,0,0,0");
    c.Way = QStringLiteral("内部补偿");
    c.Temp = QStringLiteral("0");
    for (const QString &n : numbers) {
        ++c.Number;
        c.ChannelNumber << n;
        // Channel "101" is labelled "T101". The run later prefixes the device's position, giving
        // "1-T101".
        c.ChannelLabel << QStringLiteral("T") + n;
        c.ChannelType << QStringLiteral("热电偶");
        c.ChannelFunction << QStringLiteral("K");
        c.ChannelWire << QStringLiteral("二线制");
        c.ChannelUnit << QStringLiteral("℃");
        c.MX_B_M << QStringLiteral("1");
        // Every remaining coefficient list gets a "0" for this channel, keeping its length equal
        // to the others.
        for (QStringList *list :
            { &c.MX_B_B, &c.A_C0, &c.B_C1, &c.C_C2, &c.D_C3, &c.R0_C4, &c.A4_C5, &c.B4_C6 })
            *list << QStringLiteral("0");
    }
    return c;
}

// Runs an external program and returns its UTF-8 standard output. Failing to finish within 60 s,
// or a nonzero exit code, yields an empty string, so the checks on the text fail and print it
// empty.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// QtTest calls initTestCase, then runRecordedAndReported, then cleanupTestCase. The one test slot
// relies on the database, folder and timing set up by the first.
class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void runRecordedAndReported();

private:
    // Registers the unit in the device page's form and tests its link; returns the test's text.
    QString registerDevice(const QString &model, const QString &link, const QString &address,
        const QString &port, const QString &config, QString *serial);
    // Opens the run's project on the report page and writes a report through the page's path.
    ModalResponder::Seen generate(
        VerificationReport *page, const QString &format, const QString &path, bool fValues);

    // Holds the database and the two reports, and is the current folder while the test runs.
    QTemporaryDir m_dir;
    QString m_previousFolder;
    // Every page and dialog receives this context's address through SetData and reads or fills its
    // fields in turn: device list, selected devices, calibration sources, channels and projects.
    Struct_Context m_context;
    // Both timing objects live for the whole test case and are released in cleanupTestCase in the
    // reverse order of creation.
    std::unique_ptr<DriverTiming::Scale> m_scale;
    std::unique_ptr<DriverTiming::KeepReal> m_linkWaits;
};

void TestEndToEnd::initTestCase()
{
    // Many dialogs open and close during the run; without this, closing the last visible one could
    // quit the application.
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::installSubstitutions();
    QVERIFY(m_dir.isValid());
    // The program works in the folder it was started from.
    m_previousFolder = QDir::currentPath();
    // Done before the database is opened, because the program works in the folder it was started
    // from.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    QList<Tool::Struct_UesrManagement> users;
    // The supplied database must hold exactly one Admin user; that user becomes the current user
    // of every page.
    QVERIFY(Tool::getUesrManagement(users, QStringLiteral("Admin")));
    QCOMPARE(users.size(), 1);
    m_context.CurrentUser = users.first();
    m_context.DataAccuracy = 2;
    m_scale.reset(new DriverTiming::Scale(SimScale));
    m_linkWaits.reset(new DriverTiming::KeepReal);
}

void TestEndToEnd::cleanupTestCase()
{
    m_linkWaits.reset();
    // Released in the reverse order of initTestCase, before the database is closed.
    m_scale.reset();
    TestDatabase::closeDefault();
    // Restored before the copy, so a relative MERVO_E2E_KEEP path is taken against the folder the
    // test was started from.
    QDir::setCurrent(m_previousFolder);
    // To look at the run in the program afterwards: MERVO_E2E_KEEP=FOLDER keeps the database.
    const QString keep = qEnvironmentVariable("MERVO_E2E_KEEP");
    // The copy is made only after closeDefault, so the whole file is there. QFile::copy does not
    // overwrite a database already in the keep folder.
    if (!keep.isEmpty())
        QFile::copy(m_dir.filePath(QStringLiteral("RM-740KD.db3")),
            QDir(keep).filePath(QStringLiteral("RM-740KD.db3")));
}

QString TestEndToEnd::registerDevice(const QString &model, const QString &link,
    const QString &address, const QString &port, const QString &config, QString *serial)
{
    // A fresh device page is built for each unit; whatever it saves goes into m_context and the
    // database.
    SetCollection page;
    page.SetData(&m_context);
    child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(model);
    // The link box shows translated words, so the key has to pass through Tool::TranslateKey
    // before it can be matched.
    child<QComboBox>(&page, "comboBox_Communication")->setCurrentText(Tool::TranslateKey(link));
    // For a network link, the address and the TCP port go into the line edits named Com and
    // BaudRate; a serial link uses the combo boxes of those names.
    if (link == QStringLiteral("网络")) {
        child<QLineEdit>(&page, "lineEdit_Com")->setText(address);
        child<QLineEdit>(&page, "lineEdit_BaudRate")->setText(port);
    } else {
        child<QComboBox>(&page, "comboBox_Com")->setEditText(address);
        child<QComboBox>(&page, "comboBox_BaudRate")->setCurrentText(port);
    }
    child<QLineEdit>(&page, "lineEdit_Interval")->setText(QStringLiteral("1"));
    auto *configs = child<QTableWidget>(&page, "tableWidget_ChannelList");
    // Every row whose first cell equals the configuration's name gets selected. If no row matches,
    // nothing is selected.
    for (int row = 0; row < configs->rowCount(); ++row) {
        if (configs->item(row, 0)->text() == config)
            configs->selectRow(row);
    }
    // Answers the box that the link test shows with OK.
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    child<QPushButton>(&page, "pushButton_Test")->click();
    // Waits up to 30 s until the page reports the test finished and no box is still waiting. On
    // timeout the sentinel text makes the caller's QCOMPARE print what went wrong.
    if (!QTest::qWaitFor([&] { return page.IsTestFinished() && responder.pending() == 0; }, 30000))
        return QStringLiteral("(no report)");
    // The first box seen is the link test's result. value(0) gives an empty entry if none was
    // shown.
    const QString tested = responder.seen().value(0).text;
    *serial = child<QLineEdit>(&page, "lineEdit_SerialNumber")->text();
    // Save is clicked with its boxes answered, and their texts are collected. The result reads,
    // for example, "设备测试成功！|数据保存成功！".
    const QStringList saved
        = ModalResponder::clickAnswering(child<QPushButton>(&page, "pushButton_Save"));
    return tested + QLatin1Char('|') + saved.join(QLatin1Char('|'));
}

ModalResponder::Seen TestEndToEnd::generate(
    VerificationReport *page, const QString &format, const QString &path, bool fValues)
{
    // Through the export dialog's own "browse" button, its file dialog replaced.
    const auto previous = VerificationReportExport::saveFileName;
    // The static hook is swapped so that the dialog's route button receives path without a file
    // dialog. It is put back as soon as the click returns.
    VerificationReportExport::saveFileName
        = [path](QWidget *, const QString &, const QString &, const QString &) { return path; };
    ModalResponder responder;
    // Called with the export dialog, before 确定 is pressed. It picks the format by its shown text,
    // sets the path, an interval of 1, data on, and the F-value option as asked.
    responder.answer(QStringLiteral("确定"), [format, fValues](QWidget *w) {
        auto *formats = w->findChild<QComboBox *>(QStringLiteral("comboBox_Format"));
        formats->setCurrentIndex(formats->findText(format));
        w->findChild<QPushButton *>(QStringLiteral("pushButton_Route"))->click();
        w->findChild<QLineEdit *>(QStringLiteral("lineEdit_Interval"))
            ->setText(QStringLiteral("1"));
        w->findChild<QCheckBox *>(QStringLiteral("checkBox_Data"))->setChecked(true);
        w->findChild<QCheckBox *>(QStringLiteral("checkBox_F"))->setChecked(fValues);
    });
    QTest::mouseClick(child<QPushButton>(page, "pushButton_CalibrationReport"), Qt::LeftButton);
    VerificationReportExport::saveFileName = previous;
    // Taken right after the click, while the report is being written.
    QWaiting *busy = BusyBoxInput::shownBox();
    // Both failures return a Seen whose text names the missing step and whose other members are
    // empty.
    if (!responder.waitDone() || !busy)
        return { QStringLiteral("(no busy box)"), {}, {}, {} };
    // The busy box is modal: out of the way, so the result box is the next one answered.
    busy->hide();
    // Re-armed after the export dialog's answer, this time for the result box. Writing may take up
    // to 60 s.
    responder.answer(QStringLiteral("OK"));
    if (!responder.waitDone(60000))
        return { QStringLiteral("(no result)"), {}, {}, {} };
    // The last box seen is the one that reports the outcome.
    return responder.seen().last();
}

void TestEndToEnd::runRecordedAndReported()
{
    // --- Two simulated units near 121 ℃ ---
    sim::Instrument fluke(std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A));
    sim::Instrument logger(std::make_unique<sim::SimLX30Logger>(sim::SimLX30Logger::Model::RM));
    fluke.setTimeScale(SimScale);
    logger.setTimeScale(SimScale);
    // The DAQ is reached over TCP and the logger over a pseudo-terminal; their names and port are
    // passed to the device page below.
    QVERIFY(fluke.start(sim::Link::Tcp));
    QVERIFY(logger.start(sim::Link::Pty));
    // A QMap iterates by key, so the inputs go to channels 101, 102 and 103 in that order.
    const QMap<QString, double> flukeInputs { { "101", 121.5 }, { "102", 122.0 },
        { "103", 122.5 } };
    for (auto it = flukeInputs.begin(); it != flukeInputs.end(); ++it)
        fluke.engineAs<sim::SimFlukeDaq>()->setInput(it.key(), it.value());
    logger.engineAs<sim::SimLX30Logger>()->setInput(1, 121.0);
    logger.engineAs<sim::SimLX30Logger>()->setInput(2, 121.25);

    // --- Channel configurations and a verified device ---
    QVERIFY(Tool::addChannelConfig(
        thermocouples("daq", QStringLiteral("Fluke 2638A"), { "101", "102", "103" })));
    QVERIFY(Tool::addChannelConfig(thermocouples("rm", QStringLiteral("LX30-RM"), { "1", "2" })));
    Tool::Struct_VerifyDevice autoclave;
    autoclave.Number = 1;
    autoclave.Name = QStringLiteral("灭菌柜");
    autoclave.Mode = QStringLiteral("AC-1");
    autoclave.SerialNumber = QStringLiteral("AC-0001");
    // This unit's SerialNumber is later given to the project as its SterilizationDevice.
    QVERIFY(Tool::addVerifyDevice(autoclave));

    // --- The device page: each unit tested, then saved ---
    QString flukeSerial;
    QString loggerSerial;
    QCOMPARE(registerDevice(QStringLiteral("Fluke 2638A"), QStringLiteral("网络"), fluke.portName(),
                 QString::number(fluke.tcpPort()), "daq", &flukeSerial),
        QStringLiteral("设备测试成功！|数据保存成功！"));
    QCOMPARE(registerDevice(QStringLiteral("LX30-RM"), QStringLiteral("串口"), logger.portName(),
                 QStringLiteral("115200"), "rm", &loggerSerial),
        QStringLiteral("设备测试成功！|数据保存成功！"));
    // Each successful save adds the unit to m_context, and the wizard's device boxes list these
    // two.
    QCOMPARE(m_context.AcquisitionDeviceList.size(), 2);
    QVERIFY(!flukeSerial.isEmpty() && !loggerSerial.isEmpty());
    // A calibration source for the DAQ.
    Tool::Struct_Calibration source;
    source.Name = QStringLiteral("src1");
    source.AddUser = QStringLiteral("Admin");
    source.AddTime = QDateTime::currentDateTime().addDays(-1).toString(TimeFormat);
    source.ChConfigName = QStringLiteral("daq");
    // Made on this very unit, channel by channel.
    source.CollectionSN = flukeSerial;
    source.ChannelNumber = QStringLiteral("101,102,103");
    source.ChannelState = QStringLiteral("合格,合格,合格");
    // Per-channel A values of 0.5, -0.25 and 0. The report below expects 121.5 - 0.5 = 121.00,
    // 122.0 + 0.25 = 122.25, and 122.5 left as 122.50.
    source.ChannelA = QStringLiteral("5.0E-01,-2.5E-01,0");
    source.ChannelB = QStringLiteral("0,0,0");
    source.ChannelC = QStringLiteral("0,0,0");
    source.CalibrationDot = QStringList { QStringLiteral("121") };
    QVERIFY(Tool::addCalibration(QStringLiteral("Prior"), source));
    // Each audit row adds 1 when it is a link test that passed; bools count as 0 or 1. Exactly one
    // such row per unit is expected.
    int tests = 0;
    for (const QString &row : TestDatabase::auditDetails())
        tests += row.startsWith(QStringLiteral("测试采集设备通讯连接："))
            && row.contains(QStringLiteral("，通过，"));
    QCOMPARE(tests, 2);
    QVERIFY(TestDatabase::auditDetails().contains(
        QStringLiteral("添加") + flukeSerial + QStringLiteral("通道：daq")));
    QVERIFY(TestDatabase::auditDetails().contains(
        QStringLiteral("添加") + loggerSerial + QStringLiteral("通道：rm")));

    // --- The run wizard: mode, devices, sources and project, then the channels ---
    {
        ParametersMode mode;
        mode.SetData(&m_context);
        // The project's fields are set in the context rather than through widgets, before OK reads
        // them. T0 121.1 and Z 10 return in the F-value formula checked on the report.
        m_context.ProjectInfos[0].Name = QStringLiteral("E2E-灭菌");
        m_context.ProjectInfos[0].Remarks = QStringLiteral("端到端");
        m_context.ProjectInfos[0].SterilizationDevice = autoclave.SerialNumber;
        m_context.ProjectInfos[0].SterilizationType = QStringLiteral("湿热灭菌F0");
        m_context.ProjectInfos[0].SterilizationT0 = QStringLiteral("121.1");
        m_context.ProjectInfos[0].SterilizationZ = QStringLiteral("10");
        m_context.ProjectInfos[0].SterilizationCount = QStringLiteral("整个验证周期");
        m_context.ProjectInfos[0].SterilizationParameter = QStringLiteral("0");
        m_context.ProjectInfos[0].Layout = QStringLiteral("空");
        child<QComboBox>(&mode, "comboBox_Mode")->setCurrentText(RunModeWords::online());
        child<QComboBox>(&mode, "comboBox_Device")->setCurrentText(QStringLiteral("2"));
        // The first device box takes the first unit and the second box the second, which decides
        // the 1- and 2- label prefixes.
        child<QComboBox>(&mode, "comboBox_Device1")->setCurrentIndex(0);
        child<QComboBox>(&mode, "comboBox_Device2")->setCurrentIndex(1);
        // Only the first device gets a source. The second ends up as "空" in CalibrationSources,
        // and that causes the single notice checked below.
        child<QComboBox>(&mode, "comboBox_Source1")->setCurrentText(QStringLiteral("src1"));
        // Started a while ago with no planned end: acquisition begins at once, ended by 停止.
        const QDateTime now = QDateTime::currentDateTime();
        child<QDateTimeEdit>(&mode, "dateTimeEdit_Start")->setDateTime(now.addSecs(-60));
        // Start and end are the same moment, one minute in the past.
        child<QDateTimeEdit>(&mode, "dateTimeEdit_End")->setDateTime(now.addSecs(-60));
        // One notice: the second unit's readings go uncorrected.
        const QStringList notices
            = ModalResponder::clickAnswering(child<QPushButton>(&mode, "pushButton_OK"));
        QCOMPARE(notices.size(), 1);
        QVERIFY2(
            notices.first().startsWith(child<QComboBox>(&mode, "comboBox_Device2")->currentText()
                + QStringLiteral("未选择校准源：这些采集器的读数不经校准修正")),
            qPrintable(notices.first()));
        QCOMPARE(mode.result(), int(QDialog::Accepted));
        QCOMPARE(m_context.SelectedDevices.size(), 2);
        QCOMPARE(m_context.CalibrationSources, QStringList({ "src1", "空" }));
    }
    {
        ParametersChannel channels;
        channels.SetData(&m_context);
        // Five rows: three DAQ channels followed by two logger channels.
        QCOMPARE(channels.table()->rowCount(), 5);
        child<QPushButton>(&channels, "pushButton_All")->click();
        QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&channels, "pushButton_OK")),
            QStringList());
        QCOMPARE(channels.result(), int(QDialog::Accepted));
        QCOMPARE(m_context.Channels.size(), 5);
        // The channels carry their source's A values: 0.5 for 101 and -0.25 for 102.
        QCOMPARE(m_context.Channels.at(0).A, 0.5);
        QCOMPARE(m_context.Channels.at(1).A, -0.25);
    }

    // --- The online run: a few scans, stopped and saved ---
    const QString projectName = m_context.Projects.first().Name;
    // What the run window showed at its end: its scans and the F-values it summed live.
    int liveScans = 0;
    QStringList liveF;
    {
        ModalResponder responder;
        // The first box the run window shows is answered 正常.
        responder.answer(QStringLiteral("正常"));
        ParametersOnLine window;
        window.SetData(&m_context);
        window.show();
        auto *button = child<QPushButton>(&window, "pushButton_OK");
        // The button reads 停止 once acquisition runs. The test then waits until at least five scans
        // are stored.
        QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("停止"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(Tool::getParametersData(projectName).size() >= 5, 30000);
        // Armed before the stop click, so the box that follows it is answered 保存 and the run is
        // kept.
        responder.answer(QStringLiteral("保存"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("结束"), 30000);
        QVERIFY(responder.waitDone(10000));
        // Read while the window still exists; the values are formatted to two decimals so they can
        // be compared with the workbook's strings.
        liveScans = window.chartView(0)->dataModel()->rowCount();
        const RunViews::FAccumulator &f = window.statisticsView(0)->fValues();
        for (int c = 0; c < f.channelCount(); ++c)
            liveF << QString::number(f.value(c), 'f', 2);
        // The second click, on 结束, closes the window as accepted.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }
    const QList<Tool::Struct_ParametersData> scans = Tool::getParametersData(projectName);
    QVERIFY(scans.size() >= 5);
    // Every scan the window showed was stored.
    QCOMPARE(scans.size(), liveScans);
    // Stored raw, as the units sent them.
    const QList<double> inputs { 121.5, 122.0, 122.5, 121.0, 121.25 };
    for (const Tool::Struct_ParametersData &scan : scans) {
        QCOMPARE(scan.Data.size(), inputs.size());
        for (int c = 0; c < inputs.size(); ++c)
            QCOMPARE(scan.Data.at(c).toDouble(), inputs.at(c));
    }
    QList<Tool::Struct_Parameters> stored;
    // The project name is passed as a bound value, not pasted into the condition. Exactly one
    // project row must match.
    QVERIFY(Tool::queryParametersWhere(stored, QStringLiteral("Name = ?"), { projectName }));
    QCOMPARE(stored.size(), 1);
    const Tool::Struct_Parameters &project = stored.first();
    QCOMPARE(project.CollectionModel, QStringList({ "Fluke 2638A", "LX30-RM" }));
    // The units' serial numbers are their identity lines, commas and all: still one per device.
    QVERIFY2(flukeSerial.contains(QLatin1Char(',')), qPrintable(flukeSerial));
    QCOMPARE(project.CollectionSN,
        QStringList({ RunProjects::listEntry(flukeSerial), RunProjects::listEntry(loggerSerial) }));
    QCOMPARE(project.ChannelLabel, QStringList({ "1-T101", "1-T102", "1-T103", "2-T1", "2-T2" }));
    QVERIFY(
        TestDatabase::auditDetails().contains(QStringLiteral("在线数据验证开始：") + projectName));

    // --- The report page: a workbook, then a PDF ---
    VerificationReport page(nullptr);
    page.SetData(&m_context);
    page.resize(1400, 900);
    page.show();
    auto *tree = child<QTreeWidget>(&page, "treeWidget_Device");
    // QTRY_COMPARE retries until the tree lists the one project or its default timeout passes.
    QTRY_COMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *item = tree->topLevelItem(0);
    QVERIFY2(item->text(0).endsWith(QStringLiteral("  ") + projectName), qPrintable(item->text(0)));
    // The item is checked, then the click and double-click signals are emitted directly to open
    // the project on the page.
    item->setCheckState(0, Qt::Checked);
    emit tree->itemClicked(item, 0);
    emit tree->itemDoubleClicked(item, 0);

    const QString workbook = m_dir.filePath(QStringLiteral("报告.xlsx"));
    ModalResponder::Seen result = generate(&page, QStringLiteral("Excel"), workbook, true);
    QCOMPARE(result.text, QStringLiteral("报表生成成功!"));
    QVERIFY(QFile::exists(workbook));
    const QJsonObject book = WorkbookReader::read(workbook);
    QVERIFY(!book.isEmpty());
    const QJsonObject home = WorkbookReader::sheet(book, QStringLiteral("首页"));
    // Device rows start on the row after the "序号" header. Column B holds the model, D the serial,
    // and J the channel count: 3 for the DAQ and 2 for the logger.
    const int devices = WorkbookReader::rowOf(home, QStringLiteral("序号"));
    QVERIFY(devices > 0);
    for (int d = 0; d < 2; ++d) {
        const QString row = QString::number(devices + 1 + d);
        QCOMPARE(WorkbookReader::cell(home, "B" + row), project.CollectionModel.at(d));
        QCOMPARE(WorkbookReader::cell(home, "D" + row), project.CollectionSN.at(d));
        QCOMPARE(WorkbookReader::cell(home, "J" + row), QString::number(d == 0 ? 3 : 2));
    }
    const QJsonObject data = WorkbookReader::sheet(book, QStringLiteral("工作数据表"));
    const QStringList labels { "1-T101(℃)", "1-T102(℃)", "1-T103(℃)", "2-T1(℃)", "2-T2(℃)" };
    // Row 2 of the data sheet holds the labels with their unit in columns B to F, as 'B' + c
    // gives.
    for (int c = 0; c < labels.size(); ++c)
        QCOMPARE(
            WorkbookReader::cell(data, QString("%1%2").arg(QChar('B' + c)).arg(2)), labels.at(c));
    // Every stored scan at print interval 1 s, corrected by its source: A = 0.5 and -0.25.
    const QStringList corrected { "121.00", "122.25", "122.50", "121.00", "121.25" };
    for (int s = 0; s < scans.size(); ++s) {
        // Scan rows begin at row 5, one per stored scan at an interval of 1 s, with the time in
        // column A.
        const QString row = QString::number(5 + s);
        QCOMPARE(WorkbookReader::cell(data, "A" + row),
            scans.at(s).Time.toString(QStringLiteral("MM-dd hh:mm:ss")));
        for (int c = 0; c < corrected.size(); ++c)
            QCOMPARE(WorkbookReader::cell(data, QString("%1%2").arg(QChar('B' + c)).arg(row)),
                corrected.at(c));
    }
    // F-values of the whole run, one row: each scan adds its lethal rate for one interval.
    const QJsonObject fSheet = WorkbookReader::sheet(book, QStringLiteral("F值表"));
    QCOMPARE(WorkbookReader::cell(fSheet, "A1"), QStringLiteral("F值表"));
    QCOMPARE(WorkbookReader::cell(fSheet, "A5"),
        scans.last().Time.toString(QStringLiteral("MM-dd hh:mm:ss")));
    QStringList fValues;
    for (int c = 0; c < corrected.size(); ++c) {
        const QString column = QChar('B' + c);
        // chopped(3) removes "(℃)", so "1-T101(℃)" is expected as "1-T101".
        QCOMPARE(WorkbookReader::cell(fSheet, column + "2"), labels.at(c).chopped(3));
        // Lethal rate per minute, counted as 1/60 minute per one-second scan. For 121.00:
        // 10^((121.00 - 121.1) / 10) = 0.9772, over 60 is 0.01629; five scans give F ≈ 0.081. The
        // tolerance is half of the last decimal shown.
        const double rate = std::pow(10.0, (corrected.at(c).toDouble() - 121.1) / 10.0) / 60.0;
        const double f = WorkbookReader::cell(fSheet, column + "5").toDouble();
        QVERIFY2(qAbs(f - scans.size() * rate) <= 0.005 + 1e-9,
            qPrintable(QStringLiteral("%1: F %2 for %3 scans")
                           .arg(labels.at(c))
                           .arg(f)
                           .arg(scans.size())));
        // Kept as the workbook's text, so the same strings can be compared with the live values
        // and looked for on the PDF's F-value page.
        fValues << WorkbookReader::cell(fSheet, column + "5");
    }
    // The report sums the stored scans as the run window summed them live.
    QCOMPARE(fValues, liveF);
    // The export is audited exactly once; after the PDF there are two entries.
    QCOMPARE(TestDatabase::auditDetails().count(QStringLiteral("导出验证报告：") + projectName), 1);

    const QString pdf = m_dir.filePath(QStringLiteral("报告.pdf"));
    result = generate(&page, QStringLiteral("PDF"), pdf, true);
    QCOMPARE(result.text, QStringLiteral("报表生成成功!"));
    const QString info = run(QStringLiteral("pdfinfo"), { pdf });
    // Four pages, and either the word landscape or the A4 landscape size in points.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))), qPrintable(info));
    QVERIFY(
        info.contains(QStringLiteral("landscape")) || info.contains(QStringLiteral("842 x 595")));
    // Page by page: home (devices), data table, F-values, trend chart.
    QStringList pages = run(QStringLiteral("pdftotext"), { "-layout", pdf, "-" })
                            .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Pieces holding only a newline are not pages.
    pages.removeAll(QStringLiteral("\n"));
    QCOMPARE(pages.size(), 4);
    for (int n = 0; n < pages.size(); ++n) {
        QVERIFY(pages.at(n).contains(QStringLiteral("验证报告")));
        // Every page carries its own "n/4" page count.
        QVERIFY2(pages.at(n).contains(QStringLiteral("%1/4").arg(n + 1)), qPrintable(pages.at(n)));
    }
    QVERIFY(pages.at(0).contains(QStringLiteral("项目名称:") + projectName));
    QVERIFY(pages.at(0).contains(project.CollectionSN.at(0)));
    QVERIFY(pages.at(0).contains(project.CollectionSN.at(1)));
    QVERIFY(pages.at(0).contains(QStringLiteral("1.src1")));
    QVERIFY(pages.at(1).contains(QStringLiteral("工作数据表")));
    for (const QString &label : labels)
        QVERIFY2(pages.at(1).contains(label), qPrintable(label));
    for (const Tool::Struct_ParametersData &scan : scans) {
        const QString line = scan.Time.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ')
            + corrected.join(QLatin1Char(' '));
        // simplified() collapses the layout's runs of spaces, so a scan reads as its time followed
        // by the five corrected values, each separated by one space.
        QVERIFY2(pages.at(1).simplified().contains(line), qPrintable(line));
    }
    QVERIFY(pages.at(2).contains(QStringLiteral("F值表")));
    // The F-value page shows the last scan's time followed by the same strings that were read from
    // the workbook.
    QVERIFY2(
        pages.at(2).simplified().contains(scans.last().Time.toString(QStringLiteral("hh:mm:ss"))
            + QLatin1Char(' ') + fValues.join(QLatin1Char(' '))),
        qPrintable(fValues.join(QLatin1Char(' '))));
    QCOMPARE(TestDatabase::auditDetails().count(QStringLiteral("导出验证报告：") + projectName), 2);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
