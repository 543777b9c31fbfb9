#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "CollectionFactory.h"
#include "ConfigFixture.h"
#include "DriverTiming.h"
#include "FakeCollection.h"
#include "ModalResponder.h"
#include "SetCollection.h"
#include "SimFaults.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "SimRecorder.h"
#include "TestDatabase.h"

using namespace ConfigFixture;

namespace {

template <typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// A configuration of the driver's own first options, as the channel editor would store it.
Tool::Struct_ChannelConfig defaultConfig(const QString &name, const QString &model, int count)
{
    std::unique_ptr<Collection> driver(newCollection(model));
    Tool::Struct_ChannelConfig c;
    c.Name = name;
    c.Time = QStringLiteral("2026-01-02 03:04:05");
    c.Mode = model;
    c.Module = QStringLiteral("1,0,0,0,0,0");
    c.Number = count;
    c.ChannelNumber = driver->GetChannelList(count, c.Module).mid(0, count);
    for (const QString &n : c.ChannelNumber) {
        const QString type = driver->GetTypeList(n.toInt()).value(0);
        c.ChannelLabel << QStringLiteral("CH") + n;
        c.ChannelType << type;
        c.ChannelFunction << driver->GetRangeList(type).value(0);
        c.ChannelWire << driver->GetWireList(type).value(0);
        c.ChannelUnit << driver->GetUnitList(type).value(0);
        c.MX_B_M << QStringLiteral("1");
        for (QStringList *list :
            { &c.MX_B_B, &c.A_C0, &c.B_C1, &c.C_C2, &c.D_C3, &c.R0_C4, &c.A4_C5, &c.B4_C6 })
            *list << QStringLiteral("0");
    }
    c.Way = driver->GetCompensationList().value(0);
    c.Temp = QStringLiteral("0");
    return c;
}

struct PageRig
{
    explicit PageRig(Struct_Context *context, bool fake = true)
    {
        if (fake) {
            page.SetDriverFactory([this](const QString &) {
                last = new FakeCollection;
                return last;
            });
        }
        page.SetData(context);
    }

    void network(const QString &address = QStringLiteral("127.0.0.1"),
        const QString &port = QStringLiteral("5025"))
    {
        child<QComboBox>(&page, "comboBox_Communication")
            ->setCurrentText(Tool::TranslateKey(QStringLiteral("网络")));
        child<QLineEdit>(&page, "lineEdit_Com")->setText(address);
        child<QLineEdit>(&page, "lineEdit_BaudRate")->setText(port);
    }

    void serial(const QString &port, const QString &baud)
    {
        child<QComboBox>(&page, "comboBox_Communication")
            ->setCurrentText(Tool::TranslateKey(QStringLiteral("串口")));
        child<QComboBox>(&page, "comboBox_Com")->setEditText(port);
        child<QComboBox>(&page, "comboBox_BaudRate")->setCurrentText(baud);
    }

    void selectConfig(int row)
    {
        child<QTableWidget>(&page, "tableWidget_ChannelList")->selectRow(row);
    }

    // Runs a test to its report; returns the report's text.
    QString test()
    {
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        page.pt_Test_clicked();
        if (!QTest::qWaitFor(
                [&] { return page.IsTestFinished() && responder.pending() == 0; }, 30000))
            return QStringLiteral("(no report)");
        return responder.seen().value(0).text;
    }

    QString save()
    {
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        page.pt_Save_clicked();
        return responder.seen().value(0).text;
    }

    QString state() const
    {
        return child<QPushButton>(const_cast<SetCollection *>(&page), "pushButton_Connect")->text();
    }
    QTableWidget *devices() { return child<QTableWidget>(&page, "tableWidget_AcquisitionList"); }

    SetCollection page;
    FakeCollection *last = nullptr;
};

// The save's box when the unit is not offered to runs because its link was saved untested.
const QString SavedUntested = QStringLiteral(
    "数据保存成功！\n"
    "该设备的通讯参数或扫描速率已更改，但未经测试通过，现为未连接：须重新测试通过并保存后，"
    "数据验证和校准才能使用该设备。");

// The save's line when the unit saved under `serial` is not the one the lamp stood for.
QString SavedAnotherSerial(const QString &serial, const QString &tested)
{
    return QStringLiteral("保存的序列号%1不是测试通过的设备（序列号%2），现为未连接："
                          "须测试通过并保存后，数据验证和校准才能使用该设备。")
        .arg(serial, tested);
}

// The save's line when a new unit was added on the link of registered ones.
QString AddedBeside(const QString &serial, const QString &others, const QString &link)
{
    return QStringLiteral("%1已作为新设备添加，与已登记的%2使用同一通讯连接（%3），%2仍在设备列表中。")
        .arg(serial, others, link);
}

// The failed test's box when it took `serial` out of the tested list.
QString FailedOnStoredLink(const QString &failure, const QString &serial)
{
    return failure + QStringLiteral("\n") + serial
        + QStringLiteral(
            "现为未连接：在其保存的通讯连接上测试通过后，数据验证和校准才能再使用该设备。");
}

Tool::Struct_AcquisitionDevice stored(int number, const QString &serial)
{
    Tool::Struct_AcquisitionDevice d;
    d.Number = number;
    d.Model = QStringLiteral("LX30-RM");
    d.SerialNumber = serial;
    d.ScanInterval = 30;
    d.ScanRate = QStringLiteral("慢速");
    d.ChannelConfig = QStringLiteral("rm");
    d.SignalMode = QStringLiteral("网络");
    d.IP_COM = QStringLiteral("127.0.0.1");
    d.Port_BaudRate = QStringLiteral("5025");
    return d;
}

} // namespace

class TestSetCollection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void getChannelPageForm_data();
    void getChannelPageForm();
    void numbering();
    void auditRowsOfAddAndModify();
    void contextList_data();
    void contextList();
    void savedChangeAndTheTestedList_data();
    void savedChangeAndTheTestedList();
    void modelSwitchRefillsLists();
    void otherModelOrLinkForgetsTheDevice_data();
    void otherModelOrLinkForgetsTheDevice();
    void savingAnotherRowsSerialAsks_data();
    void savingAnotherRowsSerialAsks();
    void savedSerialIsTheTestedUnit_data();
    void savedSerialIsTheTestedUnit();
    void anotherModelUnderASerialIsRefused_data();
    void anotherModelUnderASerialIsRefused();
    void clickedConnectedRowIsItsOwnUnit_data();
    void clickedConnectedRowIsItsOwnUnit();
    void testOnAStoredLinkSaysWhoIsThere_data();
    void testOnAStoredLinkSaysWhoIsThere();
    void linkKindsShowTheirFields();
    void formKeepsItsWidth();
    void saveChecks_data();
    void saveChecks();
    void storedSerialWithCommaIsModified();
    void fakeCallsAndTexts_data();
    void fakeCallsAndTexts();
    void missingAddressStartsNoTest();
    void blockingTestLocksThePage();
    void fluke2638aOverTcp();
    void lx30RmWithoutConfiguration();
    void simulatorFaults_data();
    void simulatorFaults();

private:
    QTemporaryDir m_dir;
    Struct_Context m_context;
};

void TestSetCollection::initTestCase()
{
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestSetCollection::init()
{
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    clearTable(QStringLiteral("AuditLog"));
    clearTable(QStringLiteral("ChannelConfig"));
    clearTable(QStringLiteral("AcquisitionDevice"));
    QVERIFY(
        Tool::addChannelConfig(defaultConfig(QStringLiteral("rm"), QStringLiteral("LX30-RM"), 2)));
    m_context = contextWithRights();
}

void TestSetCollection::cleanup()
{
    TestDatabase::closeDefault();
}

void TestSetCollection::getChannelPageForm_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("size");
    QTest::newRow("none") << 0 << false << 0;
    QTest::newRow("negative") << -1 << true << 0;
    QTest::newRow("two") << 2 << true << 2;
}

void TestSetCollection::getChannelPageForm()
{
    QFETCH(int, number);
    QFETCH(bool, result);
    QFETCH(int, size);
    Tool::Struct_ChannelConfig c = config(QStringLiteral("x"), 2);
    c.Number = number;
    QList<Collection::Channel> channels { Collection::Channel() };
    QCOMPARE(SetCollection::GetChannel(c, channels), result);
    QCOMPARE(channels.size(), size);
}

void TestSetCollection::numbering()
{
    PageRig rig(&m_context);
    rig.selectConfig(0);
    child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->setText(QStringLiteral("A"));
    QCOMPARE(rig.save(), QStringLiteral("数据保存成功！"));
    QCOMPARE(rig.page.DeviceList.last().Number, 1);

    QVERIFY(Tool::addAcquisitionDevice(stored(2, QStringLiteral("B"))));
    QVERIFY(Tool::addAcquisitionDevice(stored(5, QStringLiteral("C"))));
    PageRig second(&m_context);
    second.selectConfig(0);
    // Each on a link of its own: a unit added on another's link is told so.
    second.network(QStringLiteral("127.0.0.1"), QStringLiteral("5106"));
    child<QLineEdit>(&second.page, "lineEdit_SerialNumber")->setText(QStringLiteral("D 'quoted'"));
    QCOMPARE(second.save(), QStringLiteral("数据保存成功！"));
    QCOMPARE(second.page.DeviceList.last().Number, 6);
    QCOMPARE(second.page.DeviceList.last().SerialNumber, QStringLiteral("D 'quoted'"));

    ModalResponder responder;
    responder.answer(QStringLiteral("Yes"));
    second.page.pt_Delete_clicked();
    QCOMPARE(second.page.DeviceList.size(), 3);
    second.network(QStringLiteral("127.0.0.1"), QStringLiteral("5107"));
    child<QLineEdit>(&second.page, "lineEdit_SerialNumber")->setText(QStringLiteral("E"));
    QCOMPARE(second.save(), QStringLiteral("数据保存成功！"));
    QCOMPARE(second.page.DeviceList.last().Number, 6);
    // One row per serial number.
    QList<Tool::Struct_AcquisitionDevice> all;
    QVERIFY(Tool::getAcquisitionDevice(all));
    QCOMPARE(all.size(), 4);
}

// The trail names the unit and each change with the value it had, and a test by its link and
// outcome; a unit that leaves the tested list is named with the reason.
void TestSetCollection::auditRowsOfAddAndModify()
{
    QVERIFY(Tool::addChannelConfig(defaultConfig(QStringLiteral("rm2"), "LX30-RM", 3)));
    PageRig rig(&m_context);
    rig.network();
    rig.selectConfig(0);
    child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->setText(QStringLiteral("SN1"));
    rig.save();
    // The same serial again: a modify, with only the interval changed.
    child<QLineEdit>(&rig.page, "lineEdit_Interval")->setText(QStringLiteral("60"));
    rig.save();
    // Then only the rate.
    child<QComboBox>(&rig.page, "comboBox_Rate")
        ->setCurrentText(Tool::TranslateKey(QStringLiteral("快速")));
    rig.save();
    // The port and the configuration.
    child<QLineEdit>(&rig.page, "lineEdit_BaudRate")->setText(QStringLiteral("5026"));
    rig.selectConfig(1);
    rig.save();
    // A test that fails, one that passes (reading the fake's own serial), and its save; then a
    // failed test on the link it was saved with.
    rig.last->failing << QStringLiteral("Open");
    rig.test();
    rig.last->failing.clear();
    QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    rig.save();
    rig.last->failing << QStringLiteral("SetDateTime");
    rig.test();
    QCOMPARE(auditTexts(),
        QStringList({ "查看采集设备信息",
            "SN1：通讯连接为:LX30-RM 网络 127.0.0.1:5025 慢速，扫描间隔为:30", "添加SN1通道：rm",
            "SN1：修改扫描间隔为:60（原为:30）", "修改SN1通道：rm",
            "SN1：修改扫描速率为:快速（原为:慢速）", "修改SN1通道：rm",
            "SN1：修改通讯连接为:网络 127.0.0.1:5026（原为:网络 127.0.0.1:5025）",
            "SN1：修改配置文件为:rm2（原为:rm）", "修改SN1通道：rm2",
            "测试采集设备通讯连接：LX30-RM 网络 127.0.0.1:5026 快速，未通过：设备连接失败！",
            "测试采集设备通讯连接：LX30-RM 网络 127.0.0.1:5026 快速，通过，序列号FAKE-0001",
            "FAKE-0001：通讯连接为:LX30-RM 网络 127.0.0.1:5026 快速，扫描间隔为:60",
            "添加FAKE-0001通道：rm2",
            "测试采集设备通讯连接：LX30-RM 网络 127.0.0.1:5026 快速，未通过：同步设备时间失败！",
            "FAKE-0001现为未连接：在其通讯连接上的测试未通过" }));
    QCOMPARE(audit().first().Type, QStringLiteral("采集设备"));
    QList<Tool::Struct_AcquisitionDevice> all;
    QVERIFY(Tool::getAcquisitionDevice(all));
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.first().ScanInterval, 60);
    QCOMPARE(all.first().ScanRate, QStringLiteral("快速"));
    QVERIFY(m_context.AcquisitionDeviceList.isEmpty());
}

void TestSetCollection::contextList_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("interval"); // of the listed entry
    QTest::newRow("passed test, save") << "save" << 1 << 30;
    QTest::newRow("passed test, no save") << "nosave" << 0 << 0;
    // The lamp shows the saved row connected, so a second save with the same link updates it.
    QTest::newRow("second save without a test") << "again" << 1 << 60;
    QTest::newRow("address changed after the pass") << "address" << 0 << 0;
    // A failed test on the stored link takes the unit out until a test passes there again.
    QTest::newRow("failed test after a pass") << "failed" << 0 << 0;
    QTest::newRow("connected row clicked, new interval") << "row" << 1 << 45;
    QTest::newRow("delete") << "delete" << 0 << 0;
}

void TestSetCollection::contextList()
{
    QFETCH(QString, scenario);
    QFETCH(int, listed);
    QFETCH(int, interval);
    PageRig rig(&m_context);
    rig.selectConfig(0);
    rig.network();
    child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->setText(QStringLiteral("typed"));
    QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    QCOMPARE(
        child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->text(), QStringLiteral("FAKE-0001"));
    QVERIFY(rig.page.IsConnectedShown());
    auto *intervalEdit = child<QLineEdit>(&rig.page, "lineEdit_Interval");
    if (scenario == QLatin1String("address"))
        child<QLineEdit>(&rig.page, "lineEdit_Com")->setText(QStringLiteral("127.0.0.2"));
    // A passed test shown for another address than the one saved: the unit is not offered, and
    // the box says so.
    if (scenario != QLatin1String("nosave")) {
        QCOMPARE(rig.save(),
            scenario == QLatin1String("address") ? SavedUntested
                                                 : QStringLiteral("数据保存成功！"));
    }
    // After a save the lamp says what the list says: tested and saved unchanged, connected.
    QCOMPARE(rig.state(),
        scenario == QLatin1String("address") ? QStringLiteral("未连接") : QStringLiteral("已连接"));
    if (scenario != QLatin1String("nosave"))
        QCOMPARE(rig.state(), cell(rig.devices(), 0, 1));
    if (scenario == QLatin1String("again")) {
        intervalEdit->setText(QStringLiteral("60"));
        rig.save();
    } else if (scenario == QLatin1String("failed")) {
        rig.last->failing << QStringLiteral("Open");
        QCOMPARE(rig.test(), FailedOnStoredLink(QStringLiteral("设备连接失败！"), "FAKE-0001"));
        QCOMPARE(rig.state(), QStringLiteral("未连接"));
        QCOMPARE(cell(rig.devices(), 0, 1), QStringLiteral("未连接"));
        intervalEdit->setText(QStringLiteral("60"));
        QCOMPARE(rig.save(), QStringLiteral("数据保存成功！"));
        QCOMPARE(rig.state(), QStringLiteral("未连接"));
    } else if (scenario == QLatin1String("row")) {
        QCOMPARE(cell(rig.devices(), 0, 1), QStringLiteral("已连接"));
        intervalEdit->setText(QStringLiteral("99"));
        rig.devices()->selectRow(0);
        rig.page.tw_Acquisition_doubleClicked(0, 0);
        QCOMPARE(rig.state(), QStringLiteral("已连接"));
        QCOMPARE(intervalEdit->text(), QStringLiteral("30"));
        QCOMPARE(child<QLineEdit>(&rig.page, "lineEdit_Com")->text(), QStringLiteral("127.0.0.1"));
        intervalEdit->setText(QStringLiteral("45"));
        rig.save();
    } else if (scenario == QLatin1String("delete")) {
        ModalResponder responder;
        responder.answer(QStringLiteral("Yes"));
        rig.page.pt_Delete_clicked();
        QCOMPARE(rig.devices()->rowCount(), 0);
    }
    QCOMPARE(m_context.AcquisitionDeviceList.size(), listed);
    if (listed) {
        const Tool::Struct_AcquisitionDevice &entry = m_context.AcquisitionDeviceList.first();
        QCOMPARE(entry.SerialNumber, QStringLiteral("FAKE-0001"));
        QCOMPARE(entry.ScanInterval, interval);
        QCOMPARE(entry.IP_COM, QStringLiteral("127.0.0.1"));
        QCOMPARE(entry.ChannelConfig, QStringLiteral("rm"));
        QCOMPARE(cell(rig.devices(), 0, 1), QStringLiteral("已连接"));
    } else if (rig.devices()->rowCount() > 0) {
        QCOMPARE(cell(rig.devices(), 0, 1), QStringLiteral("未连接"));
    }
}

void TestSetCollection::savedChangeAndTheTestedList_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("test"); // after the change: "" none, "fail" or "pass"
    QTest::addColumn<bool>("offered");
    // The test failed on the stored link and took the unit out before the save.
    QTest::addColumn<bool>("outAtTest");
    // The link a run opens the unit with: changed and saved without a passed test, the unit goes.
    QTest::newRow("port, failed test") << "port"
                                       << "5026"
                                       << "fail" << false << false;
    QTest::newRow("address, failed test") << "address"
                                          << "127.0.0.2"
                                          << "fail" << false << false;
    // The rate is not where the unit is reached: the failed test there takes it out.
    QTest::newRow("rate, failed test") << "rate"
                                       << "快速"
                                       << "fail" << false << true;
    QTest::newRow("port, no test") << "port"
                                   << "5026"
                                   << "" << false << false;
    // Tested and saved, the unit is offered on its new link.
    QTest::newRow("port, passed test") << "port"
                                       << "5026"
                                       << "pass" << true << false;
    QTest::newRow("rate, passed test") << "rate"
                                       << "快速"
                                       << "pass" << true << false;
    // Not the link: the entry takes the change without a test, but a test that fails on the
    // stored link says the unit is not there.
    QTest::newRow("interval, failed test") << "interval"
                                           << "60"
                                           << "fail" << false << true;
    QTest::newRow("configuration, failed test") << "config"
                                                << "rm2"
                                                << "fail" << false << true;
    QTest::newRow("interval, no test") << "interval"
                                       << "60"
                                       << "" << true << false;
    QTest::newRow("configuration, no test") << "config"
                                            << "rm2"
                                            << "" << true << false;
    QTest::newRow("port changed and back, failed test") << "port"
                                                        << "5025"
                                                        << "fail" << false << true;
}

// A unit tested and saved, then shown again by a click on its row and saved with one value
// changed: the tested list, the lamp, the row and the box say whether runs and calibrations get
// the unit, and an entry always holds what is stored.
void TestSetCollection::savedChangeAndTheTestedList()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, test);
    QFETCH(bool, offered);
    QFETCH(bool, outAtTest);
    Tool::Struct_ChannelConfig second = defaultConfig(QStringLiteral("rm2"), "LX30-RM", 3);
    QVERIFY(Tool::addChannelConfig(second));
    PageRig rig(&m_context);
    rig.selectConfig(0);
    rig.network();
    QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    QCOMPARE(rig.save(), QStringLiteral("数据保存成功！"));
    QCOMPARE(m_context.AcquisitionDeviceList.size(), 1);
    QCOMPARE(m_context.AcquisitionDeviceList.first().Port_BaudRate, QStringLiteral("5025"));

    rig.devices()->selectRow(0);
    rig.page.tw_Acquisition_doubleClicked(0, 0);
    QCOMPARE(rig.state(), QStringLiteral("已连接"));
    if (field == QLatin1String("port"))
        child<QLineEdit>(&rig.page, "lineEdit_BaudRate")->setText(value);
    else if (field == QLatin1String("address"))
        child<QLineEdit>(&rig.page, "lineEdit_Com")->setText(value);
    else if (field == QLatin1String("rate"))
        child<QComboBox>(&rig.page, "comboBox_Rate")->setCurrentText(Tool::TranslateKey(value));
    else if (field == QLatin1String("interval"))
        child<QLineEdit>(&rig.page, "lineEdit_Interval")->setText(value);
    else
        rig.selectConfig(
            column(child<QTableWidget>(&rig.page, "tableWidget_ChannelList"), 0).indexOf(value));
    if (test == QLatin1String("fail")) {
        rig.last->failing << QStringLiteral("Open");
        QCOMPARE(rig.test(),
            outAtTest ? FailedOnStoredLink(QStringLiteral("设备连接失败！"), "FAKE-0001")
                      : QStringLiteral("设备连接失败！"));
        // Lamp and row agree at once.
        QCOMPARE(rig.state(), QStringLiteral("未连接"));
        QCOMPARE(cell(rig.devices(), 0, 1),
            outAtTest ? QStringLiteral("未连接") : QStringLiteral("已连接"));
    } else if (test == QLatin1String("pass")) {
        QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    }
    // The save's box tells a unit its save takes out; one a failed test took out was told then.
    const bool told = !offered && !outAtTest;
    QCOMPARE(rig.save(), told ? SavedUntested : QStringLiteral("数据保存成功！"));

    // What is stored and shown.
    QList<Tool::Struct_AcquisitionDevice> all;
    QVERIFY(Tool::getAcquisitionDevice(all));
    QCOMPARE(all.size(), 1);
    const Tool::Struct_AcquisitionDevice saved = all.first();
    const QString shown = offered ? QStringLiteral("已连接") : QStringLiteral("未连接");
    QCOMPARE(cell(rig.devices(), 0, 1), shown);
    QCOMPARE(rig.state(), shown);
    // The lamp stays what the list says when the row is clicked again.
    rig.devices()->selectRow(0);
    rig.page.tw_Acquisition_doubleClicked(0, 0);
    QCOMPARE(rig.state(), shown);
    if (!offered) {
        QVERIFY(m_context.AcquisitionDeviceList.isEmpty());
        return;
    }
    // Offered with every value stored: the link a run opens, the interval and configuration it
    // takes.
    QCOMPARE(m_context.AcquisitionDeviceList.size(), 1);
    const Tool::Struct_AcquisitionDevice entry = m_context.AcquisitionDeviceList.first();
    QCOMPARE(entry.Number, saved.Number);
    QCOMPARE(entry.SerialNumber, saved.SerialNumber);
    QCOMPARE(entry.SignalMode, saved.SignalMode);
    QCOMPARE(entry.IP_COM, saved.IP_COM);
    QCOMPARE(entry.Port_BaudRate, saved.Port_BaudRate);
    QCOMPARE(entry.ScanRate, saved.ScanRate);
    QCOMPARE(entry.ScanInterval, saved.ScanInterval);
    QCOMPARE(entry.ChannelConfig, saved.ChannelConfig);
    if (field == QLatin1String("port"))
        QCOMPARE(entry.Port_BaudRate, value);
    else if (field == QLatin1String("rate"))
        QCOMPARE(entry.ScanRate, value);
    else if (field == QLatin1String("interval"))
        QCOMPARE(entry.ScanInterval, value.toInt());
    else if (field == QLatin1String("config"))
        QCOMPARE(entry.ChannelConfig, value);
}

void TestSetCollection::modelSwitchRefillsLists()
{
    QVERIFY(Tool::addChannelConfig(
        defaultConfig(QStringLiteral("daq"), QStringLiteral("Fluke 2638A"), 3)));
    PageRig rig(&m_context, false);
    auto *mode = child<QComboBox>(&rig.page, "comboBox_Mode");
    auto *rate = child<QComboBox>(&rig.page, "comboBox_Rate");
    auto *link = child<QComboBox>(&rig.page, "comboBox_Communication");
    auto *configs = child<QTableWidget>(&rig.page, "tableWidget_ChannelList");
    QCOMPARE(mode->currentText(), QStringLiteral("LX30-RM"));
    QCOMPARE(column(configs, 0), QStringList({ "rm" }));
    rig.selectConfig(0);
    const Collection *before = rig.page.Driver();
    mode->setCurrentText(QStringLiteral("Fluke 2638A"));
    QVERIFY(rig.page.Driver() != before || rig.page.Driver());
    QCOMPARE(items(rate), Tool::ListToText(rig.page.Driver()->GetRateList()));
    QCOMPARE(rate->currentText(), Tool::TranslateKey(QStringLiteral("慢速")));
    QCOMPARE(items(link), Tool::ListToText(rig.page.Driver()->GetCommunicationList()));
    QCOMPARE(column(configs, 0), QStringList({ "daq" }));
    QVERIFY(configs->selectionModel()->selectedRows().isEmpty());
}

void TestSetCollection::otherModelOrLinkForgetsTheDevice_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("model") << "model";
    QTest::newRow("link") << "link";
    QTest::newRow("row clicked") << "row";
}

// The serial and the passed test belong to the device tested: another model or link is another
// device. Clicking a row shows that row's serial and state.
void TestSetCollection::otherModelOrLinkForgetsTheDevice()
{
    QFETCH(QString, change);
    QVERIFY(Tool::addAcquisitionDevice(stored(1, QStringLiteral("SN-ROW"))));
    PageRig rig(&m_context);
    rig.selectConfig(0);
    rig.network();
    QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    auto *serial = child<QLineEdit>(&rig.page, "lineEdit_SerialNumber");
    QCOMPARE(serial->text(), QStringLiteral("FAKE-0001"));
    QVERIFY(rig.page.IsConnectedShown());
    if (change == QLatin1String("model")) {
        child<QComboBox>(&rig.page, "comboBox_Mode")->setCurrentText(QStringLiteral("LX31"));
    } else if (change == QLatin1String("link")) {
        child<QComboBox>(&rig.page, "comboBox_Communication")
            ->setCurrentText(Tool::TranslateKey(QStringLiteral("串口")));
    } else {
        rig.devices()->selectRow(0);
        rig.page.tw_Acquisition_doubleClicked(0, 0);
        QCOMPARE(serial->text(), QStringLiteral("SN-ROW"));
        QCOMPARE(rig.state(), QStringLiteral("未连接"));
        return;
    }
    QCOMPARE(serial->text(), QString());
    QVERIFY(!rig.page.IsConnectedShown());
    QCOMPARE(rig.state(), QStringLiteral("未连接"));
}

void TestSetCollection::savingAnotherRowsSerialAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("audits");
    QTest::newRow("no") << "No"
                        << "127.0.0.1" << QStringList { "查看采集设备信息" };
    QTest::newRow("yes")
        << "Yes"
        << "127.0.0.9"
        << QStringList { "查看采集设备信息",
               "SN-X：修改通讯连接为:网络 127.0.0.9:5025（原为:网络 127.0.0.1:5025）",
               "修改SN-X通道：rm" };
}

// A new device that reports the serial of a registered row replaces it only when the user says
// so; the row shown by a click saves without a question.
void TestSetCollection::savingAnotherRowsSerialAsks()
{
    QFETCH(QString, answer);
    QFETCH(QString, address);
    QFETCH(QStringList, audits);
    QVERIFY(Tool::addAcquisitionDevice(stored(1, QStringLiteral("SN-X"))));
    PageRig rig(&m_context);
    rig.selectConfig(0);
    rig.network(QStringLiteral("127.0.0.9"));
    child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->setText(QStringLiteral("SN-X"));
    ModalResponder responder;
    responder.answer(answer);
    if (answer == QLatin1String("Yes"))
        responder.answer(QStringLiteral("OK"));
    rig.page.pt_Save_clicked();
    QCOMPARE(responder.pending(), 0);
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("SN-X:该序列号已登记，是否替换已登记的设备?"));
    QList<Tool::Struct_AcquisitionDevice> all;
    QVERIFY(Tool::getAcquisitionDevice(all));
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().IP_COM, address);
    QCOMPARE(auditTexts(), audits);

    // The row on show saves without a question.
    rig.devices()->selectRow(0);
    rig.page.tw_Acquisition_doubleClicked(0, 0);
    child<QLineEdit>(&rig.page, "lineEdit_Interval")->setText(QStringLiteral("45"));
    QCOMPARE(rig.save(), QStringLiteral("数据保存成功！"));
    QVERIFY(Tool::getAcquisitionDevice(all));
    QCOMPARE(all.first().ScanInterval, 45);
}

void TestSetCollection::savedSerialIsTheTestedUnit_data()
{
    QTest::addColumn<QString>("typed"); // the serial typed over the one the lamp stands for
    QTest::addColumn<bool>("fromRow"); // the lamp from a click on the connected row, else a test
    QTest::addColumn<bool>("offered");
    // The unit on the link answers with its own serial: only that serial is tested there.
    QTest::newRow("row clicked, another registered unit's serial") << "SN-B" << true << false;
    QTest::newRow("row clicked, a new serial") << "NEW-1" << true << false;
    QTest::newRow("row clicked, its own serial typed again") << "FAKE-0001" << true << true;
    QTest::newRow("passed test, another registered unit's serial") << "SN-B" << false << false;
    QTest::newRow("passed test, a new serial") << "NEW-1" << false << false;
    QTest::newRow("passed test, the serial it read") << "FAKE-0001" << false << true;
}

// A unit tested and saved (FAKE-0001 on port 5025) and a second one registered on port 5030:
// a save counts as tested only under the serial the lamp stands for, whichever row it stores.
void TestSetCollection::savedSerialIsTheTestedUnit()
{
    QFETCH(QString, typed);
    QFETCH(bool, fromRow);
    QFETCH(bool, offered);
    Tool::Struct_AcquisitionDevice second = stored(1, QStringLiteral("SN-B"));
    second.Port_BaudRate = QStringLiteral("5030");
    QVERIFY(Tool::addAcquisitionDevice(second));
    PageRig rig(&m_context);
    rig.selectConfig(0);
    rig.network();
    QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    QCOMPARE(rig.save(), QStringLiteral("数据保存成功！"));
    QCOMPARE(m_context.AcquisitionDeviceList.size(), 1);
    if (fromRow) {
        rig.devices()->selectRow(1);
        rig.page.tw_Acquisition_doubleClicked(1, 0);
        QCOMPARE(rig.state(), QStringLiteral("已连接"));
    } else {
        QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    }
    child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->setText(typed);
    child<QLineEdit>(&rig.page, "lineEdit_Interval")->setText(QStringLiteral("45"));
    ModalResponder responder;
    if (typed == QLatin1String("SN-B"))
        responder.answer(QStringLiteral("Yes")); // "…是否替换已登记的设备?"
    responder.answer(QStringLiteral("OK"));
    rig.page.pt_Save_clicked();
    QCOMPARE(responder.pending(), 0);
    // The box names what was done: a serial typed, and a second row on the tested link.
    QString box = QStringLiteral("数据保存成功！");
    if (typed == QLatin1String("NEW-1")) {
        box += QStringLiteral("\n")
            + AddedBeside(typed, QStringLiteral("FAKE-0001"), QStringLiteral("网络 127.0.0.1:5025"));
    }
    if (!offered)
        box += QStringLiteral("\n") + SavedAnotherSerial(typed, QStringLiteral("FAKE-0001"));
    QCOMPARE(responder.seen().last().text, box);

    QList<Tool::Struct_AcquisitionDevice> all;
    QVERIFY(Tool::getAcquisitionDevice(all));
    const QStringList serials = column(rig.devices(), 3);
    const int row = serials.indexOf(typed);
    QVERIFY(row >= 0);
    // Stored as asked, on the link the form shows.
    QCOMPARE(cell(rig.devices(), row, 9), QStringLiteral("5025"));
    QCOMPARE(cell(rig.devices(), row, 4), QStringLiteral("45"));
    const QString shown = offered ? QStringLiteral("已连接") : QStringLiteral("未连接");
    QCOMPARE(cell(rig.devices(), row, 1), shown);
    QCOMPARE(rig.state(), shown);
    QStringList listed;
    for (const Tool::Struct_AcquisitionDevice &entry : qAsConst(m_context.AcquisitionDeviceList)) {
        listed << entry.SerialNumber;
        // Every entry holds what is stored for it.
        for (const Tool::Struct_AcquisitionDevice &d : qAsConst(all)) {
            if (d.Number == entry.Number) {
                QCOMPARE(entry.SerialNumber, d.SerialNumber);
                QCOMPARE(entry.Port_BaudRate, d.Port_BaudRate);
                QCOMPARE(entry.ScanInterval, d.ScanInterval);
            }
        }
    }
    // The tested unit stays offered on its link; the typed one only when it is that unit.
    QCOMPARE(listed, QStringList { QStringLiteral("FAKE-0001") });
    QCOMPARE(cell(rig.devices(), serials.indexOf("FAKE-0001"), 1), QStringLiteral("已连接"));
}

void TestSetCollection::anotherModelUnderASerialIsRefused_data()
{
    // What the user changed on the tested LX30-RM's row: "model", LX31 chosen and its serial
    // typed again; "serial", the serial of a registered LX31 typed over it.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("told");
    QTest::newRow("model chosen") << "model"
                                  << "FAKE-0001:该序列号已登记为LX30-RM设备，不能保存为LX31设备！"
                                     "如需更换型号，请先删除该设备。";
    QTest::newRow("serial typed") << "serial"
                                  << "SN-L31:该序列号已登记为LX31设备，与所选型号LX30-RM不符，"
                                     "不能保存！请核对序列号，或选择LX31型号。";
    // Another model looked at, then the row clicked again: the model shown is the row's.
    QTest::newRow("serial typed after another model was looked at")
        << "looked"
        << "SN-L31:该序列号已登记为LX31设备，与所选型号LX30-RM不符，"
           "不能保存！请核对序列号，或选择LX31型号。";
    // On a page just opened, the model shown is the page's first, not one the user chose.
    QTest::newRow("serial typed on a new page")
        << "fresh"
        << "SN-L31:该序列号已登记为LX31设备，与所选型号LX30-RM不符，"
           "不能保存！请核对序列号，或选择LX31型号。";
}

// A save under a registered serial with another model is refused in the words of what the user
// changed: the stored units keep their models and their own model's configurations, and the
// tested one stays offered.
void TestSetCollection::anotherModelUnderASerialIsRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, told);
    QVERIFY(Tool::addChannelConfig(defaultConfig(QStringLiteral("lx31"), "LX31", 2)));
    Tool::Struct_AcquisitionDevice lx31 = stored(1, QStringLiteral("SN-L31"));
    lx31.Model = QStringLiteral("LX31");
    lx31.ChannelConfig = QStringLiteral("lx31");
    lx31.Port_BaudRate = QStringLiteral("5030");
    QVERIFY(Tool::addAcquisitionDevice(lx31));
    PageRig rig(&m_context);
    rig.selectConfig(0);
    rig.network();
    QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    QCOMPARE(rig.save(), QStringLiteral("数据保存成功！"));
    QCOMPARE(cell(rig.devices(), 1, 3), QStringLiteral("FAKE-0001"));
    rig.devices()->selectRow(1);
    rig.page.tw_Acquisition_doubleClicked(1, 0);
    std::unique_ptr<PageRig> fresh;
    PageRig *on = &rig;
    if (change == QLatin1String("fresh")) {
        fresh.reset(new PageRig(&m_context));
        on = fresh.get();
        on->selectConfig(0);
        on->network();
    }
    if (change == QLatin1String("looked")) {
        child<QComboBox>(&rig.page, "comboBox_Mode")->setCurrentText(QStringLiteral("LX31"));
        rig.devices()->selectRow(1);
        rig.page.tw_Acquisition_doubleClicked(1, 0);
        QCOMPARE(child<QComboBox>(&rig.page, "comboBox_Mode")->currentText(),
            QStringLiteral("LX30-RM"));
    }
    auto *serial = child<QLineEdit>(&on->page, "lineEdit_SerialNumber");
    if (change == QLatin1String("model")) {
        child<QComboBox>(&rig.page, "comboBox_Mode")->setCurrentText(QStringLiteral("LX31"));
        rig.network();
        rig.selectConfig(0);
        serial->setText(QStringLiteral("FAKE-0001"));
    } else {
        serial->setText(QStringLiteral("SN-L31"));
    }
    ModalResponder responder;
    // Whichever box comes (a question would be the fault), it is closed.
    responder.close();
    on->page.pt_Save_clicked();
    QCOMPARE(responder.pending(), 0);
    QCOMPARE(messageTexts(responder.seen()), QStringList { told });
    QCOMPARE(responder.seen().first().title, QStringLiteral("警告"));
    QList<Tool::Struct_AcquisitionDevice> all;
    QVERIFY(Tool::getAcquisitionDevice(all));
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.at(0).Model, QStringLiteral("LX31"));
    QCOMPARE(all.at(0).ChannelConfig, QStringLiteral("lx31"));
    QCOMPARE(all.at(0).Port_BaudRate, QStringLiteral("5030"));
    QCOMPARE(all.at(1).Model, QStringLiteral("LX30-RM"));
    QCOMPARE(all.at(1).ChannelConfig, QStringLiteral("rm"));
    QCOMPARE(m_context.AcquisitionDeviceList.size(), 1);
    QCOMPARE(m_context.AcquisitionDeviceList.first().ChannelConfig, QStringLiteral("rm"));
    QCOMPARE(cell(rig.devices(), 1, 1), QStringLiteral("已连接"));
}

void TestSetCollection::clickedConnectedRowIsItsOwnUnit_data()
{
    QTest::addColumn<QString>("field"); // changed on SN-B's row before its save
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("offered"); // SN-B, after the save
    QTest::addColumn<QString>("box");
    QTest::newRow("interval") << "interval"
                              << "45" << true << "数据保存成功！";
    QTest::newRow("configuration") << "config"
                                   << "rm2" << true << "数据保存成功！";
    QTest::newRow("port") << "port"
                          << "5031" << false << SavedUntested;
    QTest::newRow("serial")
        << "serial"
        << "NEW-2" << true
        << QStringLiteral("数据保存成功！\n")
            + AddedBeside(QStringLiteral("NEW-2"), QStringLiteral("SN-B"),
                QStringLiteral("网络 127.0.0.1:5030"))
            + QStringLiteral("\n") + SavedAnotherSerial("NEW-2", "SN-B");
}

// The page's last test was of another unit (FAKE-0001 on port 5025): a click on SN-B's
// connected row (port 5030) makes the lamp stand for SN-B as stored, so a save of that row that
// changes neither its link nor its serial keeps it offered.
void TestSetCollection::clickedConnectedRowIsItsOwnUnit()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, offered);
    QFETCH(QString, box);
    QVERIFY(Tool::addChannelConfig(defaultConfig(QStringLiteral("rm2"), "LX30-RM", 3)));
    Tool::Struct_AcquisitionDevice b = stored(1, QStringLiteral("SN-B"));
    b.Port_BaudRate = QStringLiteral("5030");
    QVERIFY(Tool::addAcquisitionDevice(b));
    m_context.AcquisitionDeviceList << b;
    PageRig rig(&m_context);
    rig.selectConfig(0);
    rig.network();
    QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    QCOMPARE(rig.save(), QStringLiteral("数据保存成功！"));
    QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    QCOMPARE(m_context.AcquisitionDeviceList.size(), 2);

    QCOMPARE(cell(rig.devices(), 0, 3), QStringLiteral("SN-B"));
    rig.devices()->selectRow(0);
    rig.page.tw_Acquisition_doubleClicked(0, 0);
    QCOMPARE(rig.state(), QStringLiteral("已连接"));
    if (field == QLatin1String("interval"))
        child<QLineEdit>(&rig.page, "lineEdit_Interval")->setText(value);
    else if (field == QLatin1String("config"))
        rig.selectConfig(
            column(child<QTableWidget>(&rig.page, "tableWidget_ChannelList"), 0).indexOf(value));
    else if (field == QLatin1String("port"))
        child<QLineEdit>(&rig.page, "lineEdit_BaudRate")->setText(value);
    else
        child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->setText(value);
    QCOMPARE(rig.save(), box);

    QStringList listed;
    for (const Tool::Struct_AcquisitionDevice &entry : qAsConst(m_context.AcquisitionDeviceList))
        listed << entry.SerialNumber;
    listed.sort();
    QCOMPARE(listed,
        offered ? QStringList({ "FAKE-0001", "SN-B" }) : QStringList { "FAKE-0001" });
    const QStringList serials = column(rig.devices(), 3);
    QCOMPARE(cell(rig.devices(), serials.indexOf("SN-B"), 1),
        offered ? QStringLiteral("已连接") : QStringLiteral("未连接"));
    QCOMPARE(cell(rig.devices(), serials.indexOf("FAKE-0001"), 1), QStringLiteral("已连接"));
    if (!offered)
        return;
    // The entry holds what is stored for SN-B.
    QList<Tool::Struct_AcquisitionDevice> all;
    QVERIFY(Tool::getAcquisitionDevice(all));
    for (const Tool::Struct_AcquisitionDevice &entry : qAsConst(m_context.AcquisitionDeviceList)) {
        for (const Tool::Struct_AcquisitionDevice &d : qAsConst(all)) {
            if (d.Number == entry.Number) {
                QCOMPARE(entry.SerialNumber, d.SerialNumber);
                QCOMPARE(entry.Port_BaudRate, d.Port_BaudRate);
                QCOMPARE(entry.ScanInterval, d.ScanInterval);
                QCOMPARE(entry.ChannelConfig, d.ChannelConfig);
            }
        }
    }
    if (field == QLatin1String("serial"))
        QCOMPARE(cell(rig.devices(), serials.indexOf(value), 1), QStringLiteral("未连接"));
}

void TestSetCollection::testOnAStoredLinkSaysWhoIsThere_data()
{
    QTest::addColumn<QString>("answer"); // the serial the unit on the link gives; "" fails
    QTest::addColumn<bool>("listedBefore"); // in the tested list (else a fresh start)
    // What the form shows other than the stored row (127.0.0.1:5025, 慢速, LX30-RM) when the
    // test runs: "" nothing, "rate", "model", "port" or "address".
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("offered");
    QTest::newRow("fresh start, the stored unit answers") << "SN1" << false << "" << true;
    QTest::newRow("fresh start, another unit answers") << "SN9" << false << "" << false;
    QTest::newRow("fresh start, the test fails") << "" << false << "" << false;
    QTest::newRow("offered, the stored unit answers") << "SN1" << true << "" << true;
    QTest::newRow("offered, another unit answers") << "SN9" << true << "" << false;
    QTest::newRow("offered, the test fails") << "" << true << "" << false;
    // The link is where the unit is reached; the model and the rate are not part of it.
    QTest::newRow("offered, the test fails at another rate") << "" << true << "rate" << false;
    QTest::newRow("offered, the test fails as another model") << "" << true << "model" << false;
    QTest::newRow("offered, another unit answers at another rate")
        << "SN9" << true << "rate" << false;
    QTest::newRow("offered, it answers at another rate") << "SN1" << true << "rate" << true;
    // Another place: the stored unit's link was not tested.
    QTest::newRow("offered, the test fails at another port") << "" << true << "port" << true;
    QTest::newRow("offered, the test fails at another address")
        << "" << true << "address" << true;
    // Found elsewhere, or with other values than stored: a save of those values would offer it,
    // the test alone does not.
    QTest::newRow("fresh start, it answers at another port") << "SN1" << false << "port" << false;
    QTest::newRow("fresh start, it answers at another address")
        << "SN1" << false << "address" << false;
    QTest::newRow("fresh start, it answers at another rate") << "SN1" << false << "rate" << false;
}

// A test of a stored unit's row, as stored or with one value changed in the form: lamp, row and
// the tested list agree afterwards, also after a restart (an empty tested list), whatever the
// unit on the link answers.
void TestSetCollection::testOnAStoredLinkSaysWhoIsThere()
{
    QFETCH(QString, answer);
    QFETCH(bool, listedBefore);
    QFETCH(QString, change);
    QFETCH(bool, offered);
    QVERIFY(Tool::addAcquisitionDevice(stored(1, QStringLiteral("SN1"))));
    if (listedBefore)
        m_context.AcquisitionDeviceList << stored(1, QStringLiteral("SN1"));
    PageRig rig(&m_context);
    rig.devices()->selectRow(0);
    rig.page.tw_Acquisition_doubleClicked(0, 0);
    QCOMPARE(rig.state(), listedBefore ? QStringLiteral("已连接") : QStringLiteral("未连接"));
    if (change == QLatin1String("rate")) {
        child<QComboBox>(&rig.page, "comboBox_Rate")
            ->setCurrentText(Tool::TranslateKey(QStringLiteral("快速")));
    } else if (change == QLatin1String("model")) {
        child<QComboBox>(&rig.page, "comboBox_Mode")->setCurrentText(QStringLiteral("LX31"));
        rig.network();
    } else if (change == QLatin1String("port")) {
        rig.network(QStringLiteral("127.0.0.1"), QStringLiteral("5026"));
    } else if (change == QLatin1String("address")) {
        rig.network(QStringLiteral("127.0.0.2"));
    }
    if (answer.isEmpty())
        rig.last->failing << QStringLiteral("Open");
    else
        rig.last->serial = answer;
    const QString told = rig.test();
    QCOMPARE(rig.state(), answer.isEmpty() ? QStringLiteral("未连接") : QStringLiteral("已连接"));
    QCOMPARE(
        cell(rig.devices(), 0, 1), offered ? QStringLiteral("已连接") : QStringLiteral("未连接"));
    QCOMPARE(m_context.AcquisitionDeviceList.size(), offered ? 1 : 0);
    if (answer.isEmpty()) {
        QCOMPARE(told,
            listedBefore && !offered
                ? FailedOnStoredLink(QStringLiteral("设备连接失败！"), "SN1")
                : QStringLiteral("设备连接失败！"));
    } else if (listedBefore && !offered) {
        QCOMPARE(
            auditTexts().last(), QStringLiteral("SN1现为未连接：其通讯连接上的设备序列号为SN9"));
    } else if (offered && !listedBefore) {
        QCOMPARE(
            auditTexts().last(), QStringLiteral("SN1现为已连接：在其保存的通讯连接上测试通过"));
    }
    if (offered) {
        // Offered as stored, whatever the form showed at the test.
        const Tool::Struct_AcquisitionDevice entry = m_context.AcquisitionDeviceList.first();
        QCOMPARE(entry.IP_COM, QStringLiteral("127.0.0.1"));
        QCOMPARE(entry.Port_BaudRate, QStringLiteral("5025"));
        QCOMPARE(entry.ScanRate, QStringLiteral("慢速"));
    }
    if (!offered)
        QVERIFY(!auditTexts().join('\n').contains(QStringLiteral("现为已连接")));
    if (offered && !answer.isEmpty()) {
        // Saving it as shown (and tested) keeps it offered; the lamp stays with the row.
        QCOMPARE(rig.save(), QStringLiteral("数据保存成功！"));
        QCOMPARE(rig.state(), QStringLiteral("已连接"));
        QCOMPARE(cell(rig.devices(), 0, 1), QStringLiteral("已连接"));
    }
}

void TestSetCollection::linkKindsShowTheirFields()
{
    PageRig rig(&m_context);
    auto *link = child<QComboBox>(&rig.page, "comboBox_Communication");
    link->setCurrentText(Tool::TranslateKey(QStringLiteral("网络")));
    QVERIFY(!child<QLineEdit>(&rig.page, "lineEdit_Com")->isHidden());
    QVERIFY(child<QComboBox>(&rig.page, "comboBox_Com")->isHidden());
    QCOMPARE(child<QLabel>(&rig.page, "label_Com")->text(), QStringLiteral("IP地址："));
    QCOMPARE(child<QLabel>(&rig.page, "label_BaudRate")->text(), QStringLiteral("端口号："));
    link->setCurrentText(Tool::TranslateKey(QStringLiteral("串口")));
    QVERIFY(child<QLineEdit>(&rig.page, "lineEdit_Com")->isHidden());
    QVERIFY(!child<QComboBox>(&rig.page, "comboBox_Com")->isHidden());
    QVERIFY(!child<QComboBox>(&rig.page, "comboBox_BaudRate")->isHidden());
    QCOMPARE(
        child<QComboBox>(&rig.page, "comboBox_BaudRate")->currentText(), QStringLiteral("9600"));
    QCOMPARE(child<QLabel>(&rig.page, "label_Com")->text(), QStringLiteral("串口号："));
    QCOMPARE(items(child<QComboBox>(&rig.page, "comboBox_Com")), Tool::SerialPortNames());
}

// Neither the link chosen nor a saved row with longer texts moves the form, and its address box
// shows a whole address.
void TestSetCollection::formKeepsItsWidth()
{
    PageRig rig(&m_context);
    rig.page.resize(1300, 700);
    rig.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.page));
    auto *form = child<QGroupBox>(&rig.page, "groupBox");
    auto *address = child<QLineEdit>(&rig.page, "lineEdit_Com");
    rig.network(QStringLiteral("192.168.100.200"));
    QCoreApplication::processEvents();
    const int width = form->width();
    QVERIFY2(address->width() - 8 > address->fontMetrics().horizontalAdvance(address->text()),
        qPrintable(QString::number(address->width())));
    rig.serial(QStringLiteral("/dev/ttyS0"), QStringLiteral("9600"));
    QCoreApplication::processEvents();
    QCOMPARE(form->width(), width);
    rig.network(QStringLiteral("127.0.0.1"));
    rig.selectConfig(0);
    child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")
        ->setText(QStringLiteral("SN-").append(QString(40, QLatin1Char('7'))));
    QCOMPARE(rig.save(), QStringLiteral("数据保存成功！"));
    QCoreApplication::processEvents();
    QCOMPARE(rig.devices()->rowCount(), 1);
    QCOMPARE(form->width(), width);
    QCOMPARE(address->text(), QStringLiteral("127.0.0.1"));
}

void TestSetCollection::saveChecks_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("message");
    QTest::newRow("no serial") << ""
                               << "30" << true << "请先输入序列号！";
    QTest::newRow("empty interval") << "S"
                                    << "" << true << "采集间隔必须大于0！";
    QTest::newRow("no configuration") << "S"
                                      << "30" << false << "请先选择配置文件！";
    QTest::newRow("one-digit interval") << "S"
                                        << "5" << true << "数据保存成功！";
    // A run keeps the serial numbers joined with ",".
    QTest::newRow("comma in the serial") << "SN,2"
                                         << "30" << true << "序列号不能含有逗号！";
}

void TestSetCollection::saveChecks()
{
    QFETCH(QString, serial);
    QFETCH(QString, interval);
    QFETCH(bool, select);
    QFETCH(QString, message);
    PageRig rig(&m_context);
    if (select)
        rig.selectConfig(0);
    child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->setText(serial);
    auto *edit = child<QLineEdit>(&rig.page, "lineEdit_Interval");
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("0") + interval);
    QCOMPARE(edit->text(), interval);
    QCOMPARE(rig.save(), message);
    QList<Tool::Struct_AcquisitionDevice> all;
    QVERIFY(Tool::getAcquisitionDevice(all));
    QCOMPARE(all.size(), message == QStringLiteral("数据保存成功！") ? 1 : 0);
}

void TestSetCollection::storedSerialWithCommaIsModified()
{
    // Stored before serial numbers were checked, or read from the unit's identity line.
    QVERIFY(Tool::addAcquisitionDevice(stored(1, QStringLiteral("FLUKE,2638A,1,2"))));
    PageRig rig(&m_context);
    rig.selectConfig(0);
    // The stored row on show, as the user picks it to modify it.
    rig.devices()->selectRow(0);
    rig.page.tw_Acquisition_doubleClicked(0, 0);
    QCOMPARE(child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->text(),
        QStringLiteral("FLUKE,2638A,1,2"));
    child<QLineEdit>(&rig.page, "lineEdit_Interval")->setText(QStringLiteral("45"));
    QCOMPARE(rig.save(), QStringLiteral("数据保存成功！"));
    QList<Tool::Struct_AcquisitionDevice> all;
    QVERIFY(Tool::getAcquisitionDevice(all));
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().ScanInterval, 45);
}

void TestSetCollection::fakeCallsAndTexts_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passed");
    const QStringList all { "Open", "ReadSerialNumber", "SetDateTime", "SetChannel", "Close" };
    QTest::newRow("passes") << "" << 2 << all << "设备测试成功！" << true;
    QTest::newRow("no configuration")
        << "" << 0 << QStringList { "Open", "ReadSerialNumber", "SetDateTime", "Close" }
        << "设备测试成功！" << true;
    QTest::newRow("open") << "Open" << 2 << QStringList { "Open", "Close" } << "设备连接失败！"
                          << false;
    QTest::newRow("serial") << "ReadSerialNumber" << 2
                            << QStringList { "Open", "ReadSerialNumber", "Close" }
                            << "获取序列号失败！" << false;
    QTest::newRow("clock") << "SetDateTime" << 2
                           << QStringList { "Open", "ReadSerialNumber", "SetDateTime", "Close" }
                           << "同步设备时间失败！" << false;
    QTest::newRow("channels") << "SetChannel" << 2 << all << "通道设置失败,请退出重试!" << false;
    QTest::newRow("close is not looked at") << "Close" << 2 << all << "设备测试成功！" << true;
}

void TestSetCollection::fakeCallsAndTexts()
{
    QFETCH(QString, failing);
    QFETCH(int, channels);
    QFETCH(QStringList, calls);
    QFETCH(QString, text);
    QFETCH(bool, passed);
    FakeCollection fake;
    if (!failing.isEmpty())
        fake.failing << failing;
    SetCollection::TestParameters parameters;
    parameters.config = config(QStringLiteral("c"), channels);
    parameters.rate = QStringLiteral("慢速");
    const DeviceTestResult result = SetCollection::RunTest(&fake, parameters);
    QCOMPARE(fake.calls(), calls);
    QCOMPARE(result.title, QStringLiteral("提示"));
    QCOMPARE(result.text, text);
    QCOMPARE(result.passed, passed);
    QCOMPARE(result.serial, passed ? fake.serial : QString());
    QCOMPARE(
        fake.channelsSet().size(), calls.contains(QStringLiteral("SetChannel")) ? channels : 0);
}

void TestSetCollection::missingAddressStartsNoTest()
{
    PageRig rig(&m_context);
    rig.network(QString(), QStringLiteral("5025"));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    rig.page.pt_Test_clicked();
    QCOMPARE(messageTexts(responder.seen()), QStringList({ QStringLiteral("连接信息错误！") }));
    QCOMPARE(responder.seen().first().title, QStringLiteral("警告"));
    QVERIFY(rig.page.IsTestFinished());
    QVERIFY(child<QPushButton>(&rig.page, "pushButton_Test")->isEnabled());
    QVERIFY(rig.last->calls().isEmpty());
    QCOMPARE(auditTexts(), QStringList({ QStringLiteral("查看采集设备信息") }));
}

void TestSetCollection::blockingTestLocksThePage()
{
    PageRig rig(&m_context);
    rig.network();
    rig.last->blockOpen = true;
    rig.page.pt_Test_clicked();
    QVERIFY(!rig.page.IsTestFinished());
    for (const char *name : { "pushButton_Test", "pushButton_Save", "pushButton_Delete" })
        QVERIFY(!child<QPushButton>(&rig.page, name)->isEnabled());
    QVERIFY(!child<QComboBox>(&rig.page, "comboBox_Mode")->isEnabled());
    QVERIFY(!rig.devices()->isEnabled());
    // The trail tells a test by its outcome, once it has one.
    QVERIFY(!auditTexts().last().startsWith(QStringLiteral("测试采集设备通讯连接")));
    // A second press while it runs starts nothing.
    rig.page.pt_Test_clicked();
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    rig.last->release();
    QTRY_VERIFY_WITH_TIMEOUT(rig.page.IsTestFinished() && responder.pending() == 0, 10000);
    QCOMPARE(rig.last->calls().count(QStringLiteral("Open")), 1);
    QCOMPARE(auditTexts().last(),
        QStringLiteral(
            "测试采集设备通讯连接：LX30-RM 网络 127.0.0.1:5025 慢速，通过，序列号FAKE-0001"));
    for (const char *name : { "pushButton_Test", "pushButton_Save", "pushButton_Delete" })
        QVERIFY(child<QPushButton>(&rig.page, name)->isEnabled());
    QVERIFY(child<QComboBox>(&rig.page, "comboBox_Mode")->isEnabled());
    QVERIFY(rig.devices()->isEnabled());

    // Without the rights, the buttons stay disabled after a test.
    m_context = contextWithRights(false);
    PageRig limited(&m_context);
    limited.network();
    QCOMPARE(limited.test(), QStringLiteral("设备测试成功！"));
    QVERIFY(!child<QPushButton>(&limited.page, "pushButton_Save")->isEnabled());
    QVERIFY(!child<QPushButton>(&limited.page, "pushButton_Delete")->isEnabled());
    // And the slots refuse on their own.
    child<QLineEdit>(&limited.page, "lineEdit_SerialNumber")->setText(QStringLiteral("X"));
    limited.selectConfig(0);
    ModalResponder silent;
    limited.page.pt_Save_clicked();
    limited.page.pt_Delete_clicked();
    QVERIFY(silent.seen().isEmpty());
    QVERIFY(limited.page.DeviceList.isEmpty());
}

namespace {

constexpr double SimScale = 0.02;

} // namespace

void TestSetCollection::fluke2638aOverTcp()
{
    QVERIFY(Tool::addChannelConfig(
        defaultConfig(QStringLiteral("daq3"), QStringLiteral("Fluke 2638A"), 3)));
    DriverTiming::Scale scale(SimScale);
    DriverTiming::KeepReal linkWaits;
    sim::Instrument instrument(
        std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A));
    instrument.setTimeScale(SimScale);
    QVERIFY(instrument.start(sim::Link::Tcp));

    PageRig rig(&m_context, false);
    child<QComboBox>(&rig.page, "comboBox_Mode")->setCurrentText(QStringLiteral("Fluke 2638A"));
    rig.selectConfig(0);
    rig.network(instrument.portName(), QString::number(instrument.tcpPort()));
    QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    QCOMPARE(rig.state(), QStringLiteral("已连接"));
    const QString serial = child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->text();
    QVERIFY2(serial.contains(QStringLiteral("2638A")), qPrintable(serial));
    const QStringList log = instrument.recorder().texts();
    auto has = [&log](const QString &prefix) {
        for (const QString &line : log) {
            if (line.startsWith(prefix))
                return true;
        }
        return false;
    };
    QVERIFY(has(QStringLiteral("SYST:DATE ")));
    QVERIFY(has(QStringLiteral("SYST:TIME ")));
    QVERIFY(has(QStringLiteral("*RST")));
    QVERIFY(has(QStringLiteral("RATE SLOW")));
    QVERIFY(has(QStringLiteral("ROUT:CHAN:STAT ON,")));
    QCOMPARE(rig.save(), QStringLiteral("数据保存成功！"));
    QCOMPARE(m_context.AcquisitionDeviceList.size(), 1);
    QCOMPARE(m_context.AcquisitionDeviceList.first().SerialNumber, serial);
    QCOMPARE(m_context.AcquisitionDeviceList.first().Port_BaudRate,
        QString::number(instrument.tcpPort()));
}

void TestSetCollection::lx30RmWithoutConfiguration()
{
    DriverTiming::Scale scale(SimScale);
    DriverTiming::KeepReal linkWaits;
    sim::Instrument instrument(std::make_unique<sim::SimLX30Logger>(sim::SimLX30Logger::Model::RM));
    instrument.setTimeScale(SimScale);
    QVERIFY(instrument.start(sim::Link::Pty));

    PageRig rig(&m_context, false);
    rig.serial(instrument.portName(), QStringLiteral("115200"));
    QCOMPARE(rig.test(), QStringLiteral("设备测试成功！"));
    QCOMPARE(rig.state(), QStringLiteral("已连接"));
    QVERIFY(!child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->text().isEmpty());
    const QStringList log = instrument.recorder().texts();
    bool clock = false;
    for (const QString &line : log) {
        clock = clock || line.startsWith(QStringLiteral("SYST:DATE "));
        QVERIFY2(
            !line.startsWith(QStringLiteral("ROUT:")) && !line.startsWith(QStringLiteral("CALC:")),
            qPrintable(line));
    }
    QVERIFY(clock);
}

void TestSetCollection::simulatorFaults_data()
{
    QTest::addColumn<bool>("daq");
    QTest::addColumn<QString>("text");
    QTest::newRow("silent identity") << true << "获取序列号失败！";
    QTest::newRow("channel set-up") << false << "通道设置失败,请退出重试!";
}

void TestSetCollection::simulatorFaults()
{
    QFETCH(bool, daq);
    QFETCH(QString, text);
    const QString model = daq ? QStringLiteral("Fluke 2638A") : QStringLiteral("LX30-RM");
    if (daq)
        QVERIFY(Tool::addChannelConfig(defaultConfig(QStringLiteral("daq3"), model, 3)));
    DriverTiming::Scale scale(SimScale);
    DriverTiming::KeepReal linkWaits;
    std::unique_ptr<sim::Engine> engine;
    if (daq)
        engine = std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A);
    else
        engine = std::make_unique<sim::SimLX30Logger>(sim::SimLX30Logger::Model::RM);
    sim::Instrument instrument(std::move(engine));
    instrument.setTimeScale(SimScale);
    if (daq)
        instrument.faults().add(sim::FaultRule::exact("*IDN?").then(sim::Fault::silent()));
    else
        instrument.faults().add(
            sim::FaultRule::prefix("ROUT:CHAN:STAT").then(sim::Fault::silent()));
    QVERIFY(instrument.start(sim::Link::Tcp));

    PageRig rig(&m_context, false);
    child<QComboBox>(&rig.page, "comboBox_Mode")->setCurrentText(model);
    rig.selectConfig(0);
    rig.network(instrument.portName(), QString::number(instrument.tcpPort()));
    child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->setText(QStringLiteral("typed"));
    QCOMPARE(rig.test(), text);
    QCOMPARE(rig.state(), QStringLiteral("未连接"));
    QCOMPARE(child<QLineEdit>(&rig.page, "lineEdit_SerialNumber")->text(), QStringLiteral("typed"));
    rig.save();
    QVERIFY(m_context.AcquisitionDeviceList.isEmpty());
}

QTEST_MAIN(TestSetCollection)
#include "tst_setcollection.moc"
