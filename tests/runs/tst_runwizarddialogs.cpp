/*
 * Drives the run wizard's three dialogs through widgets found by object name: the run mode page
 * (ParametersMode), the project settings (ParametersSet) and the channel selection
 * (ParametersChannel). They run against a database in a temporary directory, opened once for the
 * whole test case. Before each test, init clears the tables, resets the shared Struct_Context and
 * stores two channel configurations and two verify devices; cleanup removes the English translator
 * that useEnglish may have installed. ModalResponder answers the message boxes a click raises and
 * hands back their texts, so the tests compare the exact words the user sees. Each dialog writes
 * its outcome into the context, which the tests then read.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <tuple>
#include <utility>

#include "ModalResponder.h"
#include "ParametersChannel.h"
#include "ParametersMode.h"
#include "ParametersSet.h"
#include "RunFixture.h"
#include "RunModeWords.h"
#include "RunProjects.h"
#include "RunWizard.h"
#include "TestDatabase.h"

using namespace RunFixture;

namespace {

// Finds a child widget by its object name. The assert stops a debug run at a renamed widget.
template <typename T> T *child(QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Gives one "number/project" string per channel; for example, channel "1-103" in project 0 gives
// "1-103/0".
QStringList numbers(const QList<ChannelInfo> &channels)
{
    QStringList out;
    for (const ChannelInfo &ch : channels)
        out << ch.Number + QLatin1Char('/') + QString::number(ch.ProjectIndex);
    return out;
}

// Builds a verify device with the fixed mode "M". The project dialog lists it as its name and
// serial.
Tool::Struct_VerifyDevice verifyDevice(int number, const QString &name, const QString &serial)
{
    Tool::Struct_VerifyDevice d;
    d.Number = number;
    d.Name = name;
    d.Mode = QStringLiteral("M");
    d.SerialNumber = serial;
    return d;
}

} // namespace

class TestRunWizardDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void confirmOrder_data();
    void confirmOrder();
    void importListsEveryRegisteredDevice();
    void sourcesNewestFirst_data();
    void sourcesNewestFirst();
    void sourcesOfThisUnitOnly();
    void enablingByCounts();
    void unitsToldApartAndPresetApart();
    void typedTimes_data();
    void typedTimes();
    void wrongTimeStopsNext();
    void keptWhenClosed();
    void noticeListsUnitsInEnglish();

    void lengths_data();
    void lengths();
    void nameTablesInOrder_data();
    void nameTablesInOrder();
    void typeDefaultsAndStoredValues();
    void fValueParametersRefused();
    void noVerifyDevice();
    void storedWordsUnderEnglish();
    void englishWordsAsEnglishWritesThem();

    void failedChannelStaysOff();
    void unitsAndSecondConfirmation();
    void noChannelChecked();
    void deviceWithoutChannel();
    void batchSetting();
    void shortSourceWarnsOnce();

private:
    void useEnglish();

    // Holds the database for the whole test case; initTestCase opens it once.
    QTemporaryDir m_dir;
    // Handed to each dialog through SetData and reset by init, so each test sees only what its own
    // dialogs wrote.
    Struct_Context m_context;
    // Loaded and installed only by useEnglish, and removed after each test.
    QTranslator m_english;
};

void TestRunWizardDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
}

void TestRunWizardDialogs::cleanupTestCase()
{
    TestDatabase::closeDefault();
}

void TestRunWizardDialogs::init()
{
    // Tables are cleared and the context reset first. Then cfgA (℃, ℃, %RH), cfgB (bar, ℃) and the
    // verify devices VD1 and VD2 are stored, which is the base every test builds on.
    clearTables();
    m_context = Struct_Context();
    m_context.CurrentUser.Name = QStringLiteral("tester");
    QVERIFY(Tool::addChannelConfig(config(QStringLiteral("cfgA"), { "℃", "℃", "%RH" })));
    QVERIFY(Tool::addChannelConfig(config(QStringLiteral("cfgB"), { "bar", "℃" })));
    QVERIFY(Tool::addVerifyDevice(verifyDevice(1, QStringLiteral("柜1"), QStringLiteral("VD1"))));
    QVERIFY(Tool::addVerifyDevice(verifyDevice(2, QStringLiteral("柜2"), QStringLiteral("VD2"))));
}

void TestRunWizardDialogs::cleanup()
{
    // removeTranslator returns false without effect when the translator was never installed, so
    // this can run after every test.
    QCoreApplication::removeTranslator(&m_english);
}

void TestRunWizardDialogs::useEnglish()
{
    // The translation file comes from the directory named in MERVO_BINARY_DIR, and the test fails
    // if it will not load. Tests call this before building the dialogs whose texts they check.
    QVERIFY(m_english.load(
        QDir(qEnvironmentVariable("MERVO_BINARY_DIR")).filePath(QStringLiteral("mervo_en.qm"))));
    QCoreApplication::installTranslator(&m_english);
}

// --- Run mode page ---

void TestRunWizardDialogs::confirmOrder_data()
{
    QTest::addColumn<int>("mode"); // 0 online, 1 offline, 2 import
    QTest::addColumn<int>("devices");
    QTest::addColumn<int>("endAfterStart"); // seconds
    QTest::addColumn<QString>("model2");
    QTest::addColumn<bool>("projectSet");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("accepted");
    // One notice for what the run does with the choice: the devices read without correction
    // named; both devices scan alike here, so nothing is said of their scan settings.
    const auto noSource = [](const QString &devices) {
        return devices
            + "未选择校准源：这些采集器的读数不经校准修正，按原始读数保存，统计值和F值也按原始读数"
              "计算。";
    };
    // The notice for one device without a source. With two devices, both are named in one notice,
    // joined by 、.
    const QString one = noSource("1_Fluke 2638A (SN1)");
    const QString times = "开始采集时间大于结束采集时间！";
    // Online the times are not compared: equal times and an end an hour before the start both
    // pass.
    QTest::newRow("online, equal times")
        << 0 << 1 << 0 << "LX31" << true << QStringList { one } << true;
    QTest::newRow("online, end before start")
        << 0 << 1 << -3600 << "LX31" << true << QStringList { one } << true;
    // Offline and import need the end strictly after the start; one second later already passes.
    QTest::newRow("offline, equal times")
        << 1 << 1 << 0 << "LX31" << true << QStringList { times } << false;
    QTest::newRow("import, equal times")
        << 2 << 1 << 0 << "LX31" << true << QStringList { times } << false;
    QTest::newRow("offline, one second")
        << 1 << 2 << 1 << "LX31" << true
        << QStringList { noSource("1_Fluke 2638A (SN1)、2_LX31 (SN2)") } << true;
    QTest::newRow("import, two devices")
        << 2 << 2 << 60 << "LX31" << true
        << QStringList { noSource("1_Fluke 2638A (SN1)、2_LX31 (SN2)") } << true;
    // Offline refuses a second device whose model cannot record offline, while online the same
    // pair passes.
    QTest::newRow("offline, LX30-TC second")
        << 1 << 2 << 60 << "LX30-TC" << true << QStringList { "当前设备不支持脱机采集！" } << false;
    QTest::newRow("online, LX30-TC second")
        << 0 << 2 << 60 << "LX30-TC" << true
        << QStringList { noSource("1_Fluke 2638A (SN1)、2_LX30-TC (SN2)") } << true;
    // Without a project set, the page refuses before anything else is said.
    QTest::newRow("project not set")
        << 0 << 1 << 60 << "LX31" << false << QStringList { "项目信息未设置！" } << false;
}

void TestRunWizardDialogs::confirmOrder()
{
    QFETCH(int, mode);
    QFETCH(int, devices);
    QFETCH(int, endAfterStart);
    QFETCH(QString, model2);
    QFETCH(bool, projectSet);
    QFETCH(QStringList, messages);
    QFETCH(bool, accepted);
    // Both devices are registered in the database and listed in the context, which is the list
    // offered online.
    const QList<Tool::Struct_AcquisitionDevice> list
        = { device(1, QStringLiteral("Fluke 2638A"), QStringLiteral("cfgA")),
              device(2, model2, QStringLiteral("cfgB")) };
    for (const Tool::Struct_AcquisitionDevice &d : list)
        QVERIFY(Tool::addAcquisitionDevice(d));
    m_context.AcquisitionDeviceList = list;
    // A stale block 2, which SetData must clear, as the next check shows.
    m_context.ProjectInfos[1].Name = QStringLiteral("left over");

    ParametersMode page;
    page.SetData(&m_context);
    QVERIFY(m_context.ProjectInfos[1].Name.isEmpty());
    // The project is set after SetData has cleared the blocks, and before OK reads them.
    if (projectSet)
        m_context.ProjectInfos[0] = project(QStringLiteral("P'1"), QStringLiteral("VD1"));
    // The mode word comes from RunModeWords, so the rows work whichever language is installed.
    const QString modeWord
        = QStringList { RunModeWords::online(), RunModeWords::offline(), RunModeWords::import() }
              .at(mode);
    child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(modeWord);
    child<QComboBox>(&page, "comboBox_Device")->setCurrentText(QString::number(devices));
    // The second device combo points at the second unit; with one device it plays no part.
    child<QComboBox>(&page, "comboBox_Device2")->setCurrentIndex(1);
    const QDateTime start = QDateTime::fromString("2025-03-01 08:00:00", "yyyy-MM-dd hh:mm:ss");
    child<QDateTimeEdit>(&page, "dateTimeEdit_Start")->setDateTime(start);
    child<QDateTimeEdit>(&page, "dateTimeEdit_End")->setDateTime(start.addSecs(endAfterStart));

    // clickAnswering clicks OK, answers every message box the click raises and returns their texts
    // in order.
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&page, "pushButton_OK")), messages);
    QCOMPARE(page.result() == QDialog::Accepted, accepted);
    if (!accepted) {
        // A refusal leaves the run's mode and devices unset.
        QVERIFY(m_context.RunMode.isEmpty());
        QVERIFY(m_context.SelectedDevices.isEmpty());
        return;
    }
    QCOMPARE(m_context.RunMode, modeWord);
    QCOMPARE(m_context.StartTime, QStringLiteral("2025-03-01 08:00:00"));
    QCOMPARE(m_context.Projects.size(), 1);
    QCOMPARE(m_context.Projects.first().Name, QStringLiteral("P'1"));
    QCOMPARE(m_context.SelectedDevices.size(), devices);
    // Each selected device gets the source 空 here; for example, two devices give {"空", "空"}.
    QCOMPARE(m_context.CalibrationSources, QStringList(QVector<QString>(devices, "空").toList()));
    QCOMPARE(m_context.ChannelConfigs.size(), devices);
    QCOMPARE(m_context.ChannelConfigs.first().Name, QStringLiteral("cfgA"));
    // cfgA's three channels come with the first device.
    QCOMPARE(m_context.ChannelConfigs.first().ChannelNumber.size(), 3);
    QVERIFY(m_context.SaveStart);
}

void TestRunWizardDialogs::importListsEveryRegisteredDevice()
{
    // Units 4, 2 and 9 are registered in the database but are not in the context's list.
    for (int n : { 4, 2, 9 })
        QVERIFY(
            Tool::addAcquisitionDevice(device(n, QStringLiteral("LX31"), QStringLiteral("cfgA"))));
    ParametersMode page;
    page.SetData(&m_context);
    m_context.ProjectInfos[0] = project(QStringLiteral("P1"), QStringLiteral("VD1"));
    QComboBox *device1 = child<QComboBox>(&page, "comboBox_Device1");
    // Online, the page lists only the context's units, and there are none here.
    QCOMPARE(device1->count(), 0);
    // Online, after a restart no unit is tested yet: the message says how a unit is offered.
    const QString offeredOnce
        = QStringLiteral("未选择采集器！\n每次启动程序后，采集设备须在“设备管理 → "
                         "采集设备”页面测试通过并保存，才会供数据验证和校准选用。");
    QPushButton *ok = child<QPushButton>(&page, "pushButton_OK");
    QCOMPARE(ModalResponder::clickAnswering(ok), QStringList { offeredOnce });

    child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(RunModeWords::import());
    // Import lists every registered unit from the database, and all four device combos offer the
    // same list.
    QCOMPARE(items(device1).size(), 3);
    QVERIFY(items(device1).contains(QStringLiteral("9_LX31 (SN9)")));
    QCOMPARE(items(child<QComboBox>(&page, "comboBox_Device4")), items(device1));
    // With no calibration stored, the source combo offers only 空.
    QCOMPARE(child<QComboBox>(&page, "comboBox_Source1")->currentText(), QStringLiteral("空"));

    child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(RunModeWords::offline());
    // Offline lists the context's units again, so the combo is empty.
    QCOMPARE(device1->count(), 0);
    auto *start = child<QDateTimeEdit>(&page, "dateTimeEdit_Start");
    // The end is set an hour after the start, so the time check passes and the unit message is the
    // one raised.
    child<QDateTimeEdit>(&page, "dateTimeEdit_End")->setDateTime(start->dateTime().addSecs(3600));
    QCOMPARE(ModalResponder::clickAnswering(ok), QStringList { offeredOnce });

    // An import offers every registered unit, tested or not: with none registered the message
    // says nothing of a test.
    QVERIFY(QSqlQuery().exec(QStringLiteral("delete from AcquisitionDevice")));
    child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(RunModeWords::import());
    QCOMPARE(device1->count(), 0);
    QCOMPARE(ModalResponder::clickAnswering(ok), QStringList { "未选择采集器！" });
}

// Two units of one model are told apart by their serial numbers, and each device combo starts on
// a unit of its own.
void TestRunWizardDialogs::unitsToldApartAndPresetApart()
{
    m_context.AcquisitionDeviceList
        = { device(1, QStringLiteral("LX30-RM"), QStringLiteral("cfgA")),
              device(2, QStringLiteral("LX30-RM"), QStringLiteral("cfgA")),
              device(3, QStringLiteral("Fluke 2638A"), QStringLiteral("cfgB")) };
    // Without a serial number, the third unit's entry has no bracket.
    m_context.AcquisitionDeviceList[2].SerialNumber.clear();
    ParametersMode page;
    page.SetData(&m_context);
    m_context.ProjectInfos[0] = project(QStringLiteral("P1"), QStringLiteral("VD1"));
    QComboBox *device1 = child<QComboBox>(&page, "comboBox_Device1");
    QCOMPARE(
        items(device1), QStringList({ "1_LX30-RM (SN1)", "2_LX30-RM (SN2)", "3_Fluke 2638A" }));
    // Each combo starts on its own unit, at indexes 0, 1 and 2.
    QCOMPARE(device1->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(&page, "comboBox_Device2")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(&page, "comboBox_Device3")->currentIndex(), 2);
    // Two devices as preset pass the check that refuses one unit twice.
    child<QComboBox>(&page, "comboBox_Device")->setCurrentText("2");
    const QStringList seen
        = ModalResponder::clickAnswering(child<QPushButton>(&page, "pushButton_OK"));
    // The two preset units differ, so the refusal for a repeated unit must not appear.
    QVERIFY2(!seen.contains(QStringLiteral("采集器不能相同！")), qPrintable(seen.join('|')));
    QCOMPARE(page.result(), int(QDialog::Accepted));
    QCOMPARE(m_context.SelectedDevices.size(), 2);
    // The second selected unit is the second one preset, told apart from the first only by serial
    // SN2.
    QCOMPARE(m_context.SelectedDevices.at(1).SerialNumber, QStringLiteral("SN2"));
}

// The page must be closed to register a second device under validation: what was typed is there
// when it opens again, and the refusal says what to do. The notice says what the run does.
void TestRunWizardDialogs::keptWhenClosed()
{
    // Only device 2's interval is changed. Chosen in the first combo, its 5 s then applies to the
    // whole run.
    Tool::Struct_AcquisitionDevice slow = device(2, QStringLiteral("LX31"), QStringLiteral("cfgB"));
    slow.ScanInterval = 5;
    m_context.AcquisitionDeviceList
        = { device(1, QStringLiteral("LX31"), QStringLiteral("cfgA")), slow };
    const QDateTime start = QDateTime::fromString("2026-12-13 12:35:00", "yyyy-MM-dd hh:mm:ss");
    {
        ParametersMode page;
        page.SetData(&m_context);
        child<QComboBox>(&page, "comboBox_Project")->setCurrentText("2");
        child<QComboBox>(&page, "comboBox_Device")->setCurrentText("2");
        child<QComboBox>(&page, "comboBox_Device1")->setCurrentIndex(1);
        child<QComboBox>(&page, "comboBox_Device2")->setCurrentIndex(0);
        child<QDateTimeEdit>(&page, "dateTimeEdit_Start")->setDateTime(start);
        child<QDateTimeEdit>(&page, "dateTimeEdit_End")->setDateTime(start.addSecs(3600));
        child<QCheckBox>(&page, "checkBox_SaveStart")->setChecked(false);
        // Both projects use VD1, which triggers the refusal below.
        m_context.ProjectInfos[0] = project(QStringLiteral("P1"), QStringLiteral("VD1"));
        m_context.ProjectInfos[1] = project(QStringLiteral("P2"), QStringLiteral("VD1"));
        QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&page, "pushButton_OK")),
            QStringList {
                "验证设备相同！\n每个项目须验证各自的设备：请点“项目信息2”的“设置”，"
                "为它选择另一台验证设备。尚未登记的设备可在“设备管理 → 验证设备”页面添加；"
                "关闭本窗口后再打开，已填写的内容仍在。" });
        // Even after a reject, the entries stay in the context.
        page.reject();
    }
    // Opened again: everything as it was left.
    ParametersMode page;
    page.SetData(&m_context);
    QCOMPARE(child<QComboBox>(&page, "comboBox_Project")->currentText(), QStringLiteral("2"));
    QCOMPARE(child<QComboBox>(&page, "comboBox_Device")->currentText(), QStringLiteral("2"));
    QCOMPARE(child<QComboBox>(&page, "comboBox_Device1")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(&page, "comboBox_Device2")->currentIndex(), 0);
    // Device 2's combo is enabled again because the device count of 2 was kept.
    QVERIFY(child<QComboBox>(&page, "comboBox_Device2")->isEnabled());
    QCOMPARE(child<QDateTimeEdit>(&page, "dateTimeEdit_Start")->dateTime(), start);
    QCOMPARE(child<QDateTimeEdit>(&page, "dateTimeEdit_End")->dateTime(), start.addSecs(3600));
    QVERIFY(!child<QCheckBox>(&page, "checkBox_SaveStart")->isChecked());
    QCOMPARE(m_context.ProjectInfos[0].Name, QStringLiteral("P1"));
    QCOMPARE(m_context.ProjectInfos[1].Name, QStringLiteral("P2"));

    // The second project on a device of its own passes. The first device scans at 5 s, the
    // second at 2 s: the notice says which settings the run takes.
    m_context.ProjectInfos[1].SterilizationDevice = QStringLiteral("VD2");
    // Device 2 is named first because it sits in the first combo, and its 5 s interval and fast
    // rate apply. Device 1's own scan settings are named as not applying.
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&page, "pushButton_OK")),
        QStringList { "2_LX31 (SN2)、1_LX31 (SN1)未选择校准源：这些采集器的读数不经校准修正，"
                      "按原始读数保存，统计值和F值也按原始读数计算。\n"
                      "各采集器统一按第一台采集器2_LX31 (SN2)的扫描间隔5秒和扫描速率“快速”采集，"
                      "1_LX31 (SN1)自己的扫描设置在本次验证中不起作用。" });
    QCOMPARE(page.result(), int(QDialog::Accepted));
    QCOMPARE(m_context.SelectedDevices.first().SerialNumber, QStringLiteral("SN2"));
    // SaveStart follows the box that was unchecked before the page was closed.
    QVERIFY(!m_context.SaveStart);

    // A project stored meanwhile under a kept name is not offered again.
    Tool::Struct_Parameters stored;
    stored.Name = QStringLiteral("P1");
    // Stored under the kept name P1, that project name is now taken.
    QVERIFY(Tool::addParameters(stored));
    ParametersMode again;
    again.SetData(&m_context);
    // SetData clears block 1, whose name is now stored, and keeps block 2.
    QVERIFY(m_context.ProjectInfos[0].Name.isEmpty());
    QCOMPARE(m_context.ProjectInfos[1].Name, QStringLiteral("P2"));
}

// The notice names several units as English lists them: no full-width joiner between them.
void TestRunWizardDialogs::noticeListsUnitsInEnglish()
{
    // The translator is installed before the page is built, so its texts and notices come out in
    // English.
    useEnglish();
    Tool::Struct_AcquisitionDevice first
        = device(1, QStringLiteral("LX31"), QStringLiteral("cfgA"));
    first.ScanInterval = 5;
    m_context.AcquisitionDeviceList
        = { first, device(2, QStringLiteral("LX31"), QStringLiteral("cfgB")),
              device(3, QStringLiteral("LX31"), QStringLiteral("cfgA")) };
    ParametersMode page;
    page.SetData(&m_context);
    child<QComboBox>(&page, "comboBox_Device")->setCurrentText("3");
    // Combos 1 to 3 are set to units 1 to 3 in order.
    for (int i = 0; i < 3; ++i)
        child<QComboBox>(&page, qPrintable(QStringLiteral("comboBox_Device%1").arg(i + 1)))
            ->setCurrentIndex(i);
    const QDateTime start = QDateTime::fromString("2026-12-13 12:35:00", "yyyy-MM-dd hh:mm:ss");
    child<QDateTimeEdit>(&page, "dateTimeEdit_Start")->setDateTime(start);
    child<QDateTimeEdit>(&page, "dateTimeEdit_End")->setDateTime(start.addSecs(3600));
    m_context.ProjectInfos[0] = project(QStringLiteral("P1"), QStringLiteral("VD1"));
    // Units are joined with ", " in both sentences, and unit 1, being first, supplies the 5 s
    // interval.
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&page, "pushButton_OK")),
        QStringList { "1_LX31 (SN1), 2_LX31 (SN2), 3_LX31 (SN3) without calibration source: the "
                      "readings of these units are not corrected; they are saved as read, and the "
                      "statistics and F-values are computed from them as read.\n"
                      "Every unit scans at the interval of 5 s and the rate \"Fast\" of the first "
                      "unit 1_LX31 (SN1); the scan settings of 2_LX31 (SN2), 3_LX31 (SN3) do not "
                      "apply to this validation." });
    QCOMPARE(page.result(), int(QDialog::Accepted));
}

void TestRunWizardDialogs::typedTimes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("endKey");
    QTest::addColumn<QString>("expected"); // empty: refused, the field keeps its old time
    for (const char *field : { "dateTimeEdit_Start", "dateTimeEdit_End" }) {
        // addRow puts the field's object name into the row name, so each case runs for both
        // fields.
        QTest::addRow("%s, as shown, over a select-all", field)
            << field << true << "2026-12-13 12:35:00" << int(Qt::Key_Tab) << "2026-12-13 12:35:00";
        // Fourteen digits fill year, month, day, hour, minute and second in turn.
        QTest::addRow("%s, digits, over a select-all", field)
            << field << true << "20270102030405" << int(Qt::Key_Tab) << "2027-01-02 03:04:05";
        QTest::addRow("%s, digits, end of a year", field)
            << field << true << "20261231235958" << int(Qt::Key_Tab) << "2026-12-31 23:59:58";
        // "\b" is a Backspace press: the typed 4 is taken back and replaced by 3.
        QTest::addRow("%s, corrected with backspace", field)
            << field << true << "2026-12-14\b3 12:35:00" << int(Qt::Key_Tab)
            << "2026-12-13 12:35:00";
        // From the hour on, part by part: the date stays.
        QTest::addRow("%s, from the hour", field)
            << field << false << "174500" << int(Qt::Key_Tab) << "2025-03-01 17:45:00";
        // A month 13 cannot be read, so the text is refused and the old time kept.
        QTest::addRow("%s, no such month", field)
            << field << true << "2026-13-13 12:35:00" << int(Qt::Key_Tab) << "";
        // Return commits just as Tab does; day 30 of February is refused.
        QTest::addRow("%s, no such day", field)
            << field << true << "20260230120000" << int(Qt::Key_Return) << "";
        QTest::addRow("%s, seconds missing", field)
            << field << true << "2026-12-13 12:35" << int(Qt::Key_Tab) << "";
        // Twelve digits lack the seconds and are refused rather than padded.
        QTest::addRow("%s, digits short", field)
            << field << true << "202612131235" << int(Qt::Key_Return) << "";
        // A time before the field's earliest time is refused, not clamped to the earliest.
        QTest::addRow("%s, before the earliest time", field)
            << field << true << "2019-12-31 23:59:59" << int(Qt::Key_Tab) << "";
        // Texts Qt's own reading takes (a sign, a blank in a part, one digit), but that are not
        // spelled as the field shows a time.
        QTest::addRow("%s, a sign in the seconds", field)
            << field << true << "2026-12-13 12:35:+5" << int(Qt::Key_Tab) << "";
        QTest::addRow("%s, a blank in the seconds", field)
            << field << true << "2026-12-13 12:35: 5" << int(Qt::Key_Return) << "";
        QTest::addRow("%s, a sign in the month", field)
            << field << true << "2026-+1-13 12:35:00" << int(Qt::Key_Tab) << "";
    }
}

// A time is typed over a selection of the whole field in the field's own format or as digits,
// or part by part from where the cursor is; any other text is refused with a word and never
// turned into another time.
void TestRunWizardDialogs::typedTimes()
{
    QFETCH(QString, field);
    QFETCH(bool, selectAll);
    QFETCH(QString, typed);
    QFETCH(int, endKey);
    QFETCH(QString, expected);
    ParametersMode page;
    page.SetData(&m_context);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *edit = child<QDateTimeEdit>(&page, field.toLatin1().constData());
    // A known old time lets a refusal be checked by comparing with it.
    const QString old = QStringLiteral("2025-03-01 08:00:00");
    edit->setDateTime(QDateTime::fromString(old, "yyyy-MM-dd hh:mm:ss"));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Either the whole text is selected, or only the hour section, from which typing goes part by
    // part while the date stays.
    if (selectAll) {
        edit->selectAll();
    } else {
        edit->setCurrentSection(QDateTimeEdit::HourSection);
        edit->setSelectedSection(QDateTimeEdit::HourSection);
    }
    // The responder is set up before typing. An "OK" answer is queued only for cases that expect a
    // refusal box.
    ModalResponder responder;
    if (expected.isEmpty())
        responder.answer(QStringLiteral("OK"));
    // "\b" stands for a press of Backspace.
    for (const QChar c : typed) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, QString(c));
    }
    // The end key commits the typed text.
    QTest::keyClick(edit, Qt::Key(endKey));
    // A refused text leaves the old time, never a corrected one.
    QCOMPARE(edit->dateTime().toString("yyyy-MM-dd hh:mm:ss"), expected.isEmpty() ? old : expected);
    if (expected.isEmpty()) {
        QVERIFY(responder.waitDone());
        QCOMPARE(responder.seen().size(), 1);
        // The refusal quotes the typed text, inside full-width quotes, at its start.
        QVERIFY2(responder.seen().first().text.startsWith("“" + typed + "”不是完整有效的时间"),
            qPrintable(responder.seen().first().text));
        // The shown text returns to the old time as well.
        QCOMPARE(edit->text(), old);
    } else {
        QCOMPARE(responder.seen().size(), 0);
    }
    // Typing alone never closes the page.
    QCOMPARE(page.result(), int(QDialog::Rejected));
}

// A wrong time left in a field as 下一步 is clicked: the field keeps its old time, the user is
// told, and the step does not end with the old time taken for the typed one.
void TestRunWizardDialogs::wrongTimeStopsNext()
{
    ParametersMode page;
    page.SetData(&m_context);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *edit = child<QDateTimeEdit>(&page, "dateTimeEdit_End");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    const QDateTime before = edit->dateTime();
    edit->selectAll();
    // Day 32 is typed without a commit key, so the click on OK has to read it.
    QTest::keyClicks(edit, QStringLiteral("2026-12-32 12:00:00"));
    ModalResponder responder;
    // The answer is queued before the click, because the refusal box blocks the click until it is
    // answered.
    responder.answer(QStringLiteral("OK"));
    QTest::mouseClick(child<QPushButton>(&page, "pushButton_OK"), Qt::LeftButton);
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().size(), 1);
    QVERIFY(responder.seen().first().text.startsWith("“2026-12-32 12:00:00”"));
    // The field keeps its old time and the page stays open.
    QCOMPARE(edit->dateTime(), before);
    QCOMPARE(page.result(), int(QDialog::Rejected));
}

void TestRunWizardDialogs::sourcesNewestFirst_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

void TestRunWizardDialogs::sourcesNewestFirst()
{
    QFETCH(bool, english);
    if (english)
        useEnglish();
    // Three calibrations for cfgA and unit SN1, stored out of time order.
    for (const auto &made : { std::make_pair("old", "2024-05-01 00:00:00"),
             std::make_pair("new", "2025-05-01 00:00:00"),
             std::make_pair("mid", "2024-12-01 00:00:00") }) {
        Tool::Struct_Calibration record
            = calibration(made.first, "cfgA", made.second, "", "", "", "");
        record.CollectionSN = QStringLiteral("SN1");
        QVERIFY(Tool::addCalibration("Prior", record));
    }
    // One calibration for cfgB and SN2, offered only once device 2 is chosen.
    Tool::Struct_Calibration other
        = calibration("otherCfg", "cfgB", "2025-06-01 00:00:00", "", "", "", "");
    other.CollectionSN = QStringLiteral("SN2");
    QVERIFY(Tool::addCalibration("Prior", other));
    m_context.AcquisitionDeviceList
        = { device(1, QStringLiteral("Fluke 2638A"), QStringLiteral("cfgA")),
              device(2, QStringLiteral("LX31"), QStringLiteral("cfgB")) };
    // The none entry follows the language, while the stored source stays 空 either way.
    const QString none = english ? QStringLiteral("None") : QStringLiteral("空");

    ParametersMode page;
    page.SetData(&m_context);
    m_context.ProjectInfos[0] = project(QStringLiteral("P1"), QStringLiteral("VD1"));
    QComboBox *source1 = child<QComboBox>(&page, "comboBox_Source1");
    // Sources are sorted newest first, with none last and the newest preselected.
    QCOMPARE(items(source1), QStringList({ "new", "mid", "old", none }));
    QCOMPARE(source1->currentText(), QStringLiteral("new"));
    // Switching device 1's combo to unit 2 refills its source list.
    child<QComboBox>(&page, "comboBox_Device1")->setCurrentIndex(1);
    QCOMPARE(items(source1), QStringList({ "otherCfg", none }));

    child<QComboBox>(&page, "comboBox_Device")->setCurrentText("2");
    child<QComboBox>(&page, "comboBox_Device1")->setCurrentIndex(0);
    child<QComboBox>(&page, "comboBox_Device2")->setCurrentIndex(1);
    child<QComboBox>(&page, "comboBox_Source2")->setCurrentText(none);
    const QStringList seen
        = ModalResponder::clickAnswering(child<QPushButton>(&page, "pushButton_OK"));
    // One notice, naming the device read without correction.
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen.first().startsWith(QStringLiteral("2_LX31 (SN2)")), qPrintable(seen.first()));
    QCOMPARE(page.result(), int(QDialog::Accepted));
    // Device 2's source is stored as 空 even in English.
    QCOMPARE(m_context.CalibrationSources, QStringList({ "new", "空" }));
    QCOMPARE(m_context.RunMode, RunModeWords::online());
    // RunModeWords follows the translation, so the stored mode equals 在线 only when Chinese is in
    // use.
    QCOMPARE(m_context.RunMode == QStringLiteral("在线"), !english);
    QCOMPARE(child<QCheckBox>(&page, "checkBox_SaveStart")->text(),
        english ? QStringLiteral("Record") : QStringLiteral("记录"));
}

// Two identical units sharing one configuration: each is offered only the calibrations made on it
// (its serial number), newest first.
void TestRunWizardDialogs::sourcesOfThisUnitOnly()
{
    // Four records for one configuration, two per serial number, stored out of order.
    const QList<std::tuple<const char *, const char *, const char *>> made = {
        { "unit1-old", "SN1", "2024-05-01 00:00:00" },
        { "unit2-newest", "SN2", "2025-09-01 00:00:00" },
        { "unit1", "SN1", "2025-05-01 00:00:00" },
        { "unit2", "SN2", "2025-01-01 00:00:00" },
    };
    for (const auto &m : made) {
        Tool::Struct_Calibration record
            = calibration(std::get<0>(m), "cfgA", std::get<2>(m), "", "", "", "");
        record.CollectionSN = QString::fromLatin1(std::get<1>(m));
        QVERIFY(Tool::addCalibration("Prior", record));
    }
    m_context.AcquisitionDeviceList
        = { device(1, QStringLiteral("LX30-RM"), QStringLiteral("cfgA")),
              device(2, QStringLiteral("LX30-RM"), QStringLiteral("cfgA")) };
    ParametersMode page;
    page.SetData(&m_context);
    QComboBox *source1 = child<QComboBox>(&page, "comboBox_Source1");
    // Unit 1 gets only the SN1 calibrations, newest first, then 空.
    QCOMPARE(items(source1), QStringList({ "unit1", "unit1-old", "空" }));
    QCOMPARE(source1->currentText(), QStringLiteral("unit1"));
    child<QComboBox>(&page, "comboBox_Device1")->setCurrentIndex(1);
    QCOMPARE(items(source1), QStringList({ "unit2-newest", "unit2", "空" }));
    // Device 2's combo set to unit 1 gets unit 1's list: the list follows the unit, not the combo.
    child<QComboBox>(&page, "comboBox_Device2")->setCurrentIndex(0);
    QCOMPARE(items(child<QComboBox>(&page, "comboBox_Source2")),
        QStringList({ "unit1", "unit1-old", "空" }));
}

void TestRunWizardDialogs::enablingByCounts()
{
    ParametersMode page;
    page.SetData(&m_context);
    auto enabled = [&](const char *name) { return child<QWidget>(&page, name)->isEnabled(); };
    // At the initial counts of one device and one project, combos 2 to 4 and project buttons 2 and
    // 3 are off.
    QVERIFY(!enabled("comboBox_Device2") && !enabled("comboBox_Source4"));
    QVERIFY(!enabled("pushButton_Project2"));
    child<QComboBox>(&page, "comboBox_Device")->setCurrentText("3");
    // A count of 3 enables device and source combos 1 to 3 and leaves 4 off.
    QVERIFY(enabled("comboBox_Device2") && enabled("comboBox_Source3"));
    QVERIFY(!enabled("comboBox_Device4") && !enabled("comboBox_Source4"));
    child<QComboBox>(&page, "comboBox_Project")->setCurrentText("2");
    QVERIFY(enabled("pushButton_Project2") && !enabled("pushButton_Project3"));
    child<QComboBox>(&page, "comboBox_Project")->setCurrentText("3");
    QVERIFY(enabled("pushButton_Project3"));
    child<QComboBox>(&page, "comboBox_Device")->setCurrentText("1");
    // Lowering the count disables the combos again.
    QVERIFY(!enabled("comboBox_Device2") && enabled("comboBox_Device1"));
}

// --- Project settings ---

void TestRunWizardDialogs::lengths_data()
{
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("remarkLength");
    QTest::newRow("30 and 80") << 30 << 80;
    QTest::newRow("31") << 31 << 80;
    QTest::newRow("81") << 30 << 81;
    QTest::newRow("both far too long") << 300 << 1500;
}

// The name takes 30 characters and the remark 80, what their boxes on the report's cover print
// in a readable size: the fields hold no more, and the project is stored with what they hold.
void TestRunWizardDialogs::lengths()
{
    QFETCH(int, nameLength);
    QFETCH(int, remarkLength);
    ParametersSet dialog;
    dialog.SetData(&m_context, 2);
    const QString name(nameLength, QChar(0x9879)); // 项
    const QString remark(remarkLength, QLatin1Char('r'));
    child<QLineEdit>(&dialog, "lineEdit_Name")->setText(name);
    child<QLineEdit>(&dialog, "lineEdit_Remarks")->setText(remark);
    // QLineEdit::setText cuts text to the field's maximum length, so 31 characters become 30.
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_Name")->text(), name.left(30));
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_Remarks")->text(), remark.left(80));
    // Even 300 and 1500 characters raise no message: the project is set with what the fields hold.
    const QStringList seen
        = ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_Set"));
    QCOMPARE(seen, QStringList());
    // Block 2 is the index that was given to SetData.
    QCOMPARE(m_context.ProjectInfos[2].Name, name.left(30));
    QCOMPARE(m_context.ProjectInfos[2].Remarks, remark.left(80));
}

void TestRunWizardDialogs::nameTablesInOrder_data()
{
    QTest::addColumn<QString>("tables");
    QTest::addColumn<QString>("message");
    // With the name in the run, prior and posteriori tables, the run message wins, then prior,
    // then posteriori.
    QTest::newRow("all three") << "run prior posteriori"
                               << "项目名称已存在！";
    QTest::newRow("prior and posteriori") << "prior posteriori"
                                          << "项目名称与验前项目名称重复！";
    QTest::newRow("posteriori") << "posteriori"
                                << "项目名称与验后项目名称重复！";
}

void TestRunWizardDialogs::nameTablesInOrder()
{
    QFETCH(QString, tables);
    QFETCH(QString, message);
    // The name holds an apostrophe and double quotes, and each table's lookup must find it all the
    // same.
    const QString name = QStringLiteral("O'Brien \"7\"");
    if (tables.contains("run")) {
        RunProjects::RunRecord run;
        run.Projects = { project(name, QStringLiteral("VD1")) };
        run.SelectedDevices = { device(1, QStringLiteral("LX31"), QStringLiteral("cfgA")) };
        run.CalibrationSources = QStringList { QStringLiteral("空") };
        // buildProjectRows turns the run into parameter rows, and the first row is stored as the
        // existing project.
        QVERIFY(Tool::addParameters(RunProjects::buildProjectRows(run).first()));
    }
    if (tables.contains("prior"))
        QVERIFY(Tool::addCalibration(
            "Prior", calibration(name, "cfgA", "2025-01-01 00:00:00", "", "", "", "")));
    if (tables.contains("posteriori"))
        QVERIFY(Tool::addCalibration(
            "Posteriori", calibration(name, "cfgA", "2025-01-01 00:00:00", "", "", "", "")));
    ParametersSet dialog;
    dialog.SetData(&m_context, 0);
    child<QLineEdit>(&dialog, "lineEdit_Name")->setText(name);
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_Set")),
        QStringList { message });
    // A refused name leaves the block empty.
    QVERIFY(m_context.ProjectInfos[0].Name.isEmpty());
}

void TestRunWizardDialogs::typeDefaultsAndStoredValues()
{
    // A stored block with T0 115, the highest-temperature mode and threshold 110.
    ProjectInfo stored = project(QStringLiteral("P'1"), QStringLiteral("VD2"));
    stored.SterilizationT0 = QStringLiteral("115");
    stored.SterilizationCount = QStringLiteral("最高温度>xx");
    stored.SterilizationParameter = QStringLiteral("110");
    stored.Remarks = QStringLiteral("r");
    m_context.ProjectInfos[1] = stored;

    ParametersSet dialog;
    dialog.SetData(&m_context, 1);
    QLineEdit *t0 = child<QLineEdit>(&dialog, "lineEdit_Type_T0");
    QLineEdit *z = child<QLineEdit>(&dialog, "lineEdit_Type_Z");
    QComboBox *type = child<QComboBox>(&dialog, "comboBox_Type");
    QCOMPARE(type->currentText(), QStringLiteral("湿热灭菌F0"));
    // The stored T0 is shown in place of the default 121, while z shows 10.
    QCOMPARE(t0->text(), QStringLiteral("115"));
    QCOMPARE(z->text(), QStringLiteral("10"));
    QCOMPARE(
        child<QComboBox>(&dialog, "comboBox_Device")->currentText(), QStringLiteral("柜2-VD2"));
    QVERIFY(child<QLineEdit>(&dialog, "lineEdit_Mode")->isEnabled());
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_Mode")->text(), QStringLiteral("110"));

    // Each change of type overwrites T0 and z with that type's defaults. The loop ends on 湿热灭菌F0,
    // so the stored T0 becomes 121 rather than 115.
    const QList<QStringList> defaults = { { "干热灭菌FH", "170", "20" },
        { "巴氏灭菌A0", "80", "10" }, { "冻干验证", "0", "0" }, { "湿热灭菌F0", "121", "10" } };
    for (const QStringList &d : defaults) {
        type->setCurrentText(d.at(0));
        QCOMPARE(t0->text(), d.at(1));
        QCOMPARE(z->text(), d.at(2));
    }
    // The whole-cycle mode disables the threshold field but keeps its text, which is still stored
    // as 110.
    child<QComboBox>(&dialog, "comboBox_Mode")->setCurrentText(QStringLiteral("整个验证周期"));
    QVERIFY(!child<QLineEdit>(&dialog, "lineEdit_Mode")->isEnabled());
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_Set")),
        QStringList());
    QCOMPARE(m_context.ProjectInfos[1].SterilizationT0, QStringLiteral("121"));
    QCOMPARE(m_context.ProjectInfos[1].SterilizationParameter, QStringLiteral("110"));
    QCOMPARE(m_context.ProjectInfos[1].SterilizationCount, QStringLiteral("整个验证周期"));
    // The verify device taken from the stored block is kept.
    QCOMPARE(m_context.ProjectInfos[1].SterilizationDevice, QStringLiteral("VD2"));
}

void TestRunWizardDialogs::fValueParametersRefused()
{
    ParametersSet dialog;
    dialog.SetData(&m_context, 0);
    child<QLineEdit>(&dialog, "lineEdit_Name")->setText(QStringLiteral("P1"));
    child<QComboBox>(&dialog, "comboBox_Type")->setCurrentText(QStringLiteral("湿热灭菌F0"));
    // Each z that is not a number above zero is refused with the same words, and nothing is
    // stored.
    for (const char *bad : { "0", "", "-", "1.2.3" }) {
        child<QLineEdit>(&dialog, "lineEdit_Type_Z")->setText(QString::fromLatin1(bad));
        QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_Set")),
            QStringList { "Z值须为大于0的数字！" });
        QVERIFY(m_context.ProjectInfos[0].Name.isEmpty());
    }
    child<QLineEdit>(&dialog, "lineEdit_Type_Z")->setText(QStringLiteral("10"));
    // T0 must be a number from -100 to 500, so 1210 is refused.
    for (const char *bad : { "", "1.2.3", "1210" }) {
        child<QLineEdit>(&dialog, "lineEdit_Type_T0")->setText(QString::fromLatin1(bad));
        QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_Set")),
            QStringList { "T0须为-100至500之间的数字（℃）！" });
    }
    child<QLineEdit>(&dialog, "lineEdit_Type_T0")->setText(QStringLiteral("121"));
    // The threshold of a calculation mode, as typed: the form's validator lets signs, digits and
    // points through, so only the check keeps out what is no number.
    child<QComboBox>(&dialog, "comboBox_Mode")->setCurrentText(QStringLiteral("最高温度>xx"));
    QLineEdit *threshold = child<QLineEdit>(&dialog, "lineEdit_Mode");
    // Each bad text is typed key by key; 501 is refused for being above 500.
    for (const char *bad : { "1.2.3", "", "-", "--5", "-.", "501" }) {
        threshold->clear();
        QTest::keyClicks(threshold, QString::fromLatin1(bad));
        // The validator lets each of these texts in exactly as typed.
        QCOMPARE(threshold->text(), QString::fromLatin1(bad));
        QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_Set")),
            QStringList { "计算方式“最高温度>xx”的温度须为-100至500之间的数字（℃）！" });
        QVERIFY(m_context.ProjectInfos[0].Name.isEmpty());
        // After a refusal, focus returns to the threshold field, unless the dialog is not the
        // active window and cannot take focus.
        QVERIFY(threshold->hasFocus() || !dialog.isActiveWindow());
    }
    // Letters do not even get into the field.
    threshold->clear();
    // The validator blocks letters at the keyboard.
    QTest::keyClicks(threshold, QStringLiteral("abc"));
    QCOMPARE(threshold->text(), QString());
    threshold->setText(QStringLiteral("121.5"));
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_Set")),
        QStringList());
    QCOMPARE(m_context.ProjectInfos[0].SterilizationParameter, QStringLiteral("121.5"));
    QCOMPARE(m_context.ProjectInfos[0].SterilizationCount, QStringLiteral("最高温度>xx"));

    // The block is cleared so the next store can be seen.
    m_context.ProjectInfos[0] = ProjectInfo();
    // Freeze drying sets T0 and z to its defaults of 0 and computes no F values, so no check
    // refuses it.
    child<QComboBox>(&dialog, "comboBox_Type")->setCurrentText(QStringLiteral("冻干验证"));
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_Set")),
        QStringList());
    QCOMPARE(m_context.ProjectInfos[0].SterilizationType, QStringLiteral("冻干验证"));
    QCOMPARE(m_context.ProjectInfos[0].SterilizationZ, QStringLiteral("0"));
}

void TestRunWizardDialogs::noVerifyDevice()
{
    // Both verify devices from init are deleted, so no verify device is left to choose.
    QVERIFY(Tool::deleteVerifyDevice(QStringLiteral("VD1")));
    QVERIFY(Tool::deleteVerifyDevice(QStringLiteral("VD2")));
    ParametersSet dialog;
    dialog.SetData(&m_context, 0);
    child<QLineEdit>(&dialog, "lineEdit_Name")->setText(QStringLiteral("P1"));
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_Set")),
        QStringList { "未设置验证设备信息！" });
}

void TestRunWizardDialogs::storedWordsUnderEnglish()
{
    useEnglish();
    Tool::Struct_Layout layout;
    layout.Name = QStringLiteral("Plan 'A'");
    layout.Time = QStringLiteral("2025-01-01 00:00:00");
    QVERIFY(Tool::addLayout(layout));
    const QString name = QStringLiteral("O'Brien \"run\"");
    // The dialog is built twice: once choosing no layout and once the stored one.
    for (bool chooseNone : { true, false }) {
        ParametersSet dialog;
        dialog.SetData(&m_context, 0);
        QComboBox *layouts = child<QComboBox>(&dialog, "comboBox_Layout");
        // Stored layouts come first, then the translated none entry.
        QCOMPARE(items(layouts), QStringList({ "Plan 'A'", "None" }));
        layouts->setCurrentIndex(chooseNone ? 1 : 0);
        child<QLineEdit>(&dialog, "lineEdit_Name")->setText(name);
        QComboBox *type = child<QComboBox>(&dialog, "comboBox_Type");
        // Type and mode are chosen by index, so the English texts need not be known; what gets
        // stored are still the Chinese words.
        type->setCurrentIndex(2);
        QVERIFY(type->currentText() != QStringLiteral("巴氏灭菌A0"));
        child<QComboBox>(&dialog, "comboBox_Mode")->setCurrentIndex(3);
        QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_Set")),
            QStringList());
        const ProjectInfo &block = m_context.ProjectInfos[0];
        // Choosing None stores 空.
        QCOMPARE(block.Layout, chooseNone ? QStringLiteral("空") : QStringLiteral("Plan 'A'"));
        QCOMPARE(block.SterilizationType, QStringLiteral("巴氏灭菌A0"));
        QCOMPARE(block.SterilizationCount, QStringLiteral("平均温度>xx"));
        // 80 is the default T0 of the type chosen.
        QCOMPARE(block.SterilizationT0, QStringLiteral("80"));
    }

    // The name round-trips through the run table: the next project may not take it.
    RunProjects::RunRecord run;
    // The block goes through a run record and buildProjectRows into the parameter table.
    run.Projects = { m_context.ProjectInfos[0] };
    run.SelectedDevices = { device(1, QStringLiteral("LX31"), QStringLiteral("cfgA")) };
    QVERIFY(Tool::addParameters(RunProjects::buildProjectRows(run).first()));
    QList<Tool::Struct_Parameters> rows;
    // The name is bound as a parameter, and exactly one row must come back, with its layout kept.
    QVERIFY(Tool::queryParametersWhere(rows, QStringLiteral("Name = ?"), { name }));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().Layout, QStringLiteral("Plan 'A'"));
    ParametersSet again;
    again.SetData(&m_context, 1);
    child<QLineEdit>(&again, "lineEdit_Name")->setText(name);
    // Block 1 with the same name is refused, in English.
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&again, "pushButton_Set")),
        QStringList { "Project name already exists!" });
}

// The run mode page and the project settings in English: no Chinese word, no full-width
// punctuation, no label in capitals only (a model or unit name aside).
void TestRunWizardDialogs::englishWordsAsEnglishWritesThem()
{
    useEnglish();
    ParametersMode page;
    page.SetData(&m_context);
    ParametersSet dialog;
    dialog.SetData(&m_context, 0);
    // Matches CJK punctuation, the CJK ideograph block and full-width forms.
    const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    // Three or more capitals forming a whole word; two-letter words such as SN pass.
    const QRegularExpression capitals(QStringLiteral("\\b[A-Z]{3,}\\b"));
    QStringList wrong;
    // Both forms are scanned: their labels, buttons and group titles.
    for (QWidget *form : { static_cast<QWidget *>(&page), static_cast<QWidget *>(&dialog) }) {
        QStringList texts;
        for (const QLabel *label : form->findChildren<QLabel *>())
            texts << label->text();
        for (const QAbstractButton *button : form->findChildren<QAbstractButton *>())
            texts << button->text();
        for (const QGroupBox *group : form->findChildren<QGroupBox *>())
            texts << group->title();
        for (const QString &text : qAsConst(texts)) {
            if (text.contains(chinese) || text.contains(capitals))
                wrong << text;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(" | "))));
    // The labels the English reader was given wrong.
    QCOMPARE(child<QCheckBox>(&page, "checkBox_SaveStart")->text(), QStringLiteral("Record"));
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    // The labels read "T0:" and "Z:" with ASCII colons.
    QVERIFY2(labels.contains(QStringLiteral("T0:")) && labels.contains(QStringLiteral("Z:")),
        qPrintable(labels.join(QStringLiteral(" | "))));
}

// --- Channel selection ---

namespace {

// Device 1: cfgA (101 ℃, 102 ℃, 103 %RH) from source "P1"; device 2: cfgB (101 bar, 102 ℃)
// without source.
void runOfTwoDevices(Struct_Context &context, int projects)
{
    // In the channel dialog, rows 0 to 2 are device 1's channels and rows 3 and 4 are device 2's.
    context.SelectedDevices = { device(1, QStringLiteral("Fluke 2638A"), QStringLiteral("cfgA")),
        device(2, QStringLiteral("LX31"), QStringLiteral("cfgB")) };
    context.ChannelConfigs = { Tool::getChannelConfigName(QStringLiteral("cfgA")),
        Tool::getChannelConfigName(QStringLiteral("cfgB")) };
    // Source P1 for device 1 and 空 for device 2.
    context.CalibrationSources = QStringList { QStringLiteral("P1"), QStringLiteral("空") };
    context.Projects = { project(QStringLiteral("P'one"), QStringLiteral("VD1")) };
    // A second project, on VD2, is added only when asked for.
    if (projects > 1)
        context.Projects.append(project(QStringLiteral("two"), QStringLiteral("VD2")));
    // The last project is dry heat; with one project, that is P'one itself.
    context.Projects.last().SterilizationType = QStringLiteral("干热灭菌FH");
}

void addSourceP1()
{
    // Channel 102's state is 不合格:后偏差, so its row is disabled in the dialog.
    QVERIFY(Tool::addCalibration("Prior",
        calibration("P1", "cfgA", "2025-01-01 00:00:00", "合格,不合格:后偏差,合格",
            "5.0E-02,1,-1.5E-01", "1.0E-03,0,0", "0,0,2.0E-06")));
}

} // namespace

void TestRunWizardDialogs::failedChannelStaysOff()
{
    addSourceP1();
    runOfTwoDevices(m_context, 1);
    ParametersChannel dialog;
    dialog.SetData(&m_context);
    QTableWidget *table = dialog.table();
    // Three rows for cfgA and two for cfgB.
    QCOMPARE(table->rowCount(), 5);
    // The state column drops the text after the colon.
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("不合格"));
    QCOMPARE(table->item(3, 3)->text(), QStringLiteral("未校准"));
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("2_LX31"));
    QVERIFY(!dialog.isRowEnabled(1));
    // With one project there is nothing to assign, so the batch button is off.
    QVERIFY(!child<QPushButton>(&dialog, "pushButton_Batch")->isEnabled());

    // Select all skips the disabled row and changes its own label; a second click clears every
    // row.
    QPushButton *all = child<QPushButton>(&dialog, "pushButton_All");
    all->click();
    QCOMPARE(all->text(), QStringLiteral("取消全选"));
    for (int row = 0; row < 5; ++row)
        QCOMPARE(dialog.isRowChecked(row), row != 1);
    all->click();
    QCOMPARE(all->text(), QStringLiteral("全选"));
    for (int row = 0; row < 5; ++row)
        QVERIFY(!dialog.isRowChecked(row));

    // Forced on anyway, the failed channel stays out of the run and its configuration.
    all->click();
    // Even when forced on, row 1 does not reach the run.
    dialog.setRowChecked(1, true);
    dialog.setRowChecked(3, false); // a third unit
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_OK")),
        QStringList());
    // Row 3 (device 2, channel 101) was unchecked, which leaves 2-102.
    QCOMPARE(numbers(m_context.Channels), QStringList({ "1-101/0", "1-103/0", "2-102/0" }));
    // Each configuration keeps only the channels chosen from it.
    QCOMPARE(m_context.ChannelConfigs.at(1).ChannelNumber, QStringList({ "102" }));
    QCOMPARE(m_context.ChannelConfigs.at(0).ChannelNumber, QStringList({ "101", "103" }));
}

void TestRunWizardDialogs::unitsAndSecondConfirmation()
{
    addSourceP1();
    runOfTwoDevices(m_context, 2);
    ParametersChannel dialog;
    dialog.SetData(&m_context);
    QPushButton *ok = child<QPushButton>(&dialog, "pushButton_OK");
    // Column 4 holds each row's project combo.
    auto projectOf
        = [&](int row) { return qobject_cast<QComboBox *>(dialog.table()->cellWidget(row, 4)); };
    QCOMPARE(items(projectOf(0)), QStringList({ "P'one", "two" }));

    // ℃, %RH and bar in project 1.
    for (int row : { 0, 2, 3 })
        dialog.setRowChecked(row, true);
    // Rows 0, 2 and 3 bring ℃, %RH and bar into project 1.
    QCOMPARE(ModalResponder::clickAnswering(ok), QStringList { "项目1:通道单位最多为两类！" });
    // Project 2 without channel; device 2's channel 102 left unchecked.
    dialog.setRowChecked(3, false);
    // Project 2 must have a channel too.
    QCOMPARE(ModalResponder::clickAnswering(ok), QStringList { "项目2:未选择通道！" });
    // Refusals write no audit rows.
    QVERIFY(TestDatabase::auditDetails().isEmpty());

    dialog.setRowChecked(3, true);
    dialog.setRowChecked(4, true);
    // Rows 3 and 4 go to project 2.
    projectOf(3)->setCurrentIndex(1);
    projectOf(4)->setCurrentIndex(1);
    QCOMPARE(ModalResponder::clickAnswering(ok), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(
        numbers(m_context.Channels), QStringList({ "1-101/0", "1-103/0", "2-101/1", "2-102/1" }));
    QCOMPARE(m_context.ChannelConfigs.at(0).ChannelNumber, QStringList({ "101", "103" }));
    QCOMPARE(m_context.ChannelConfigs.at(0).ChannelUnit, QStringList({ "℃", "%RH" }));
    // Number follows the trimmed channel list.
    QCOMPARE(m_context.ChannelConfigs.at(0).Number, 2);
    QCOMPARE(m_context.ChannelConfigs.at(1).ChannelNumber, QStringList({ "101", "102" }));
    const ChannelInfo &first = m_context.Channels.at(0);
    QCOMPARE(first.Label, QStringLiteral("1-L101"));
    QCOMPARE(first.State, QStringLiteral("合格"));
    // Channel 101's coefficients come from source P1.
    QCOMPARE(first.A, 0.05);
    QCOMPARE(first.B, 0.001);
    // Channel 103 gets C from the third entry of P1's lists.
    QCOMPARE(m_context.Channels.at(1).C, 2e-6);
    // Device 2 has no source, so its channels are uncalibrated, with zero coefficients.
    QCOMPARE(m_context.Channels.at(2).State, QStringLiteral("未校准"));
    QCOMPARE(m_context.Channels.at(2).A, 0.0);
    // Nothing is stored yet: the run page audits the projects once it has stored them.
    QVERIFY(TestDatabase::auditDetails().isEmpty());
    // Each project gives two audit rows: its creation and its type.
    RunWizard::auditNewProjects(m_context);
    QCOMPARE(TestDatabase::auditDetails(),
        QStringList({ "新建数据验证项目：P'one", "选择灭菌方式为：湿热灭菌F0",
            "新建数据验证项目：two", "选择灭菌方式为：干热灭菌FH" }));
    // Written in English, the row names the stored sterilisation type in English too.
    useEnglish();
    RunWizard::auditNewProjects(m_context);
    // mid(4) skips the four Chinese rows written just before.
    QCOMPARE(TestDatabase::auditDetails().mid(4),
        QStringList({ "New validation project: P'one",
            "Sterilisation type chosen: Moist heat sterilisation F0", "New validation project: two",
            "Sterilisation type chosen: Dry heat sterilisation FH" }));
}

void TestRunWizardDialogs::noChannelChecked()
{
    runOfTwoDevices(m_context, 1);
    ParametersChannel dialog;
    dialog.SetData(&m_context);
    // With nothing checked, the general refusal is raised.
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_OK")),
        QStringList { "未选择通道！" });
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// A device of the run left without channels is refused by name before anything goes further.
void TestRunWizardDialogs::deviceWithoutChannel()
{
    runOfTwoDevices(m_context, 1);
    ParametersChannel dialog;
    dialog.SetData(&m_context);
    // Rows 0 to 2 are device 1's, rows 3 and 4 device 2's.
    dialog.setRowChecked(0, true);
    // P1 is not stored in this test, so row 1 is not a failed channel and can be checked.
    dialog.setRowChecked(1, true);
    // Device 2 is named by its number and model.
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_OK")),
        QStringList { "设备2_LX31:未选择通道！" });
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(TestDatabase::auditDetails().isEmpty());
    // Row 4 is device 2's channel 102.
    dialog.setRowChecked(4, true);
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_OK")),
        QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_context.Channels.size(), 3);
}

void TestRunWizardDialogs::batchSetting()
{
    runOfTwoDevices(m_context, 2);
    ParametersChannel dialog;
    dialog.SetData(&m_context);
    QPushButton *batch = child<QPushButton>(&dialog, "pushButton_Batch");
    // With two projects, batch assignment is enabled.
    QVERIFY(batch->isEnabled());
    // Without selected rows, it asks for a selection first.
    QCOMPARE(ModalResponder::clickAnswering(batch), QStringList { "请先选择通道！" });

    QTableWidget *table = dialog.table();
    // Multi selection keeps rows 1 and 3 selected together.
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->selectRow(1);
    table->selectRow(3);
    for (bool confirm : { false, true }) {
        ModalResponder responder;
        // The callback checks that the input dialog lists both projects and picks "two". The
        // answer then closes the dialog, with Cancel on the first pass and OK on the second.
        responder.answer(
            confirm ? QStringLiteral("OK") : QStringLiteral("Cancel"), [](QWidget *modal) {
                auto *input = qobject_cast<QInputDialog *>(modal);
                QVERIFY(input);
                QCOMPARE(input->comboBoxItems(), QStringList({ "P'one", "two" }));
                input->setTextValue(QStringLiteral("two"));
            });
        batch->click();
        QCOMPARE(responder.seen().size(), 1);
        QCOMPARE(responder.seen().first().title, QStringLiteral("项目"));
        for (int row = 0; row < table->rowCount(); ++row) {
            // Only the confirmed pass moves rows 1 and 3 to project index 1; after Cancel every
            // row stays at 0.
            const int want = confirm && (row == 1 || row == 3) ? 1 : 0;
            QCOMPARE(qobject_cast<QComboBox *>(table->cellWidget(row, 4))->currentIndex(), want);
        }
    }
}

void TestRunWizardDialogs::shortSourceWarnsOnce()
{
    // P1 holds values for one channel only, fewer than cfgA's three.
    QVERIFY(Tool::addCalibration(
        "Prior", calibration("P1", "cfgA", "2025-01-01 00:00:00", "合格", "0.5", "0", "0")));
    runOfTwoDevices(m_context, 1);
    // Both devices use P1, which is short for both.
    m_context.CalibrationSources = QStringList { QStringLiteral("P1"), QStringLiteral("P1") };
    ParametersChannel dialog;
    // Two answers are queued, yet SetData raises only one box, and that box names both sources.
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    responder.answer(QStringLiteral("OK"));
    dialog.SetData(&m_context);
    QCOMPARE(responder.seen().size(), 1);
    QVERIFY(responder.seen().first().text.endsWith(QStringLiteral("P1,P1")));
    QCOMPARE(dialog.table()->item(0, 3)->text(), QStringLiteral("合格"));
    // Channels beyond P1's single entry show 未校准.
    for (int row : { 1, 2, 4 })
        QCOMPARE(dialog.table()->item(row, 3)->text(), QStringLiteral("未校准"));
    // A channel of each device: a device without one is refused.
    dialog.setRowChecked(0, true);
    // One channel from each device, since a device without a chosen channel is refused.
    dialog.setRowChecked(2, true);
    dialog.setRowChecked(4, true);
    QCOMPARE(ModalResponder::clickAnswering(child<QPushButton>(&dialog, "pushButton_OK")),
        QStringList());
    // The channel from P1 gets its A of 0.5; channel 103 gets 0 and 未校准.
    QCOMPARE(m_context.Channels.at(0).A, 0.5);
    QCOMPARE(m_context.Channels.at(1).A, 0.0);
    QCOMPARE(m_context.Channels.at(1).State, QStringLiteral("未校准"));
}

QTEST_MAIN(TestRunWizardDialogs)
#include "tst_runwizarddialogs.moc"
