/*
 * Tests the reference-thermometer settings page (SetCriteria), the temperature-source settings
 * page (SetField) and the DevicePage helpers they share. Each test function row opens the default
 * database in a temporary directory, clears the audit log and builds a context in init. The test
 * then drives the page's widgets, found by object name, and checks the page, the context, the
 * SystemSet rows read through Tool::getSystemSet or ContextSettings::load, and the audit texts
 * once the page's scope has ended. A failed settings write is forced by an SQL trigger that aborts
 * updates of one key, and cleanup drops it. Connection tests run against fake drivers or simulated
 * instruments on a pseudo-terminal, and ModalResponder answers the message boxes these tests
 * raise.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "ConfigFixture.h"
#include "ContextSettings.h"
#include "DevicePage.h"
#include "DriverTiming.h"
#include "FakeSources.h"
#include "ModalResponder.h"
#include "SetCriteria.h"
#include "SetField.h"
#include "SimClock.h"
#include "SimFaults.h"
#include "SimFieldFluke91XX.h"
#include "SimFluke15XX.h"
#include "SimInstrument.h"
#include "SimRT55A.h"
#include "SimRecorder.h"
#include "TestDatabase.h"
#include "ThermalModel.h"

using namespace ConfigFixture;

namespace {

// findChild searches recursively by default, so the widget can sit anywhere below parent. The
// result is null when no child of type T has that object name.
template <typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// The return value of getSystemSet is ignored, so the caller gets value as getSystemSet leaves it.
// Starting from a default QString, that is empty unless the call fills it.
QString setting(const QString &key)
{
    QString value;
    Tool::getSystemSet(key, value);
    return value;
}

// Reads the stored value of each key in the order the list gives it. Comparisons against an
// expected list therefore also check the order that SetCriteria::Settings or SetField::Settings
// returns.
QStringList settings(const QList<DevicePage::Setting> &keys)
{
    QStringList values;
    for (const DevicePage::Setting &s : keys)
        values << setting(s.key);
    return values;
}

// Only Model is set. That is all TypeList and the page need to derive channel items from an
// acquisition device in these tests.
Tool::Struct_AcquisitionDevice device(const QString &model)
{
    Tool::Struct_AcquisitionDevice d;
    d.Model = model;
    return d;
}

// Makes the settings write of one key fail.
void failWritesOf(const QString &key)
{
    // A default-constructed QSqlQuery runs on the default connection that init opens. The trigger
    // aborts any UPDATE of a SystemSet row whose new Name is the key, so only that one key's
    // update fails. Only one trigger named refuse can exist, which is why cleanup drops it. A
    // failing QVERIFY here returns from this helper only, and the calling test keeps running with
    // the failure recorded.
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("create trigger refuse before update on SystemSet when "
                                  "NEW.Name = '%1' begin select raise(abort, 'refused'); end")
                       .arg(key)));
}

void dropTrigger()
{
    // "if exists" lets cleanup run this after tests that never created the trigger. It needs the
    // connection, so it must run before closeDefault.
    QSqlQuery q;
    q.exec(QStringLiteral("drop trigger if exists refuse"));
}

// Runs a page's test to its report and returns the report (title, text).
template <typename Page> QPair<QString, QString> runTest(Page &page)
{
    // The OK answer is registered before the click because the report box is modal and would
    // otherwise block the wait below.
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    page.pt_Test_clicked();
    // Waits up to 30 s for the page to finish its test and for every queued box to be answered. On
    // timeout the title "(no report)" makes the caller's QCOMPARE fail with a readable value.
    if (!QTest::qWaitFor([&] { return page.IsTestFinished() && responder.pending() == 0; }, 30000))
        return { QStringLiteral("(no report)"), QString() };
    // Only the first box seen counts as the report. If none was seen, value(0) yields a default
    // entry with an empty title and text.
    return { responder.seen().value(0).title, responder.seen().value(0).text };
}

// One constant feeds both DriverTiming::Scale and Instrument::setTimeScale in the simulator tests,
// so driver timing and simulator timing use the same factor.
constexpr double SimScale = 0.05;

// The source page's three number fields as each case starts, and the number a field stores.
void setSourceNumbers(Struct_FieldSet &r)
{
    // Every case, and every round of the loops that change these fields, starts from the same
    // three numbers. The set point 121.5 shows as "121.50" in the set-point edit, as
    // fieldSetPointThatIsNoNumberIsNotSent expects.
    r.SetTemp = 121.5;
    r.StabilityAccuracy = 0.1;
    r.StabilityTime = 10;
}

double sourceNumber(const Struct_FieldSet &r, const QString &field)
{
    // Maps an edit's object name to the record member it stores into. Any name other than the
    // first two falls through to StabilityTime, which is widened to double so all three fields
    // compare the same way.
    if (field == QLatin1String("lineEdit_SetTemp"))
        return r.SetTemp;
    return field == QLatin1String("lineEdit_IndexTemp") ? r.StabilityAccuracy
                                                        : double(r.StabilityTime);
}

} // namespace

// Each private slot is a QtTest function, and a slot ending in _data supplies the rows its
// namesake runs once each. init and cleanup wrap every row.
class TestSourcePages : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests.
    void initTestCase();
    // Runs before each row of each test function, so every row starts from a freshly opened
    // database, an empty audit log and a new context.
    void init();
    // Runs after each row, even when the row failed.
    void cleanup();

    // Reference thermometer.
    void criteriaTypeList_data();
    void criteriaTypeList();
    void criteriaConnectedOnOpen_data();
    void criteriaConnectedOnOpen();
    void criteriaSelection_data();
    void criteriaSelection();
    void criteriaSavesTwelveKeys();
    void criteriaUnchangedVisit();
    void criteriaCoefficientsKeepEveryDigit_data();
    void criteriaCoefficientsKeepEveryDigit();
    void criteriaCoefficientThatIsNoNumber_data();
    void criteriaCoefficientThatIsNoNumber();
    void criteriaCoefficientEmptiedKeepsTheLastNumber_data();
    void criteriaCoefficientEmptiedKeepsTheLastNumber();
    void criteriaFailedWriteStops();
    void criteriaRefusedTypeIsNotAudited();
    void criteriaTypeNoLongerOffered();
    void criteriaInstrumentAfterPassIsNotConnected();
    void criteriaBlockingTestLocksSelection();
    void criteriaAgainstSimulators_data();
    void criteriaAgainstSimulators();

    // Temperature source.
    void fieldSelection_data();
    void fieldSelection();
    void fieldSavesEightKeys();
    void fieldUnchangedVisitKeepsValues_data();
    void fieldUnchangedVisitKeepsValues();
    void fieldNumberThatIsNoNumber_data();
    void fieldNumberThatIsNoNumber();
    void numberValueIsAFiniteNumber_data();
    void numberValueIsAFiniteNumber();
    void fieldClosedOnAHalfTypedNumberKeepsTheLastOne_data();
    void fieldClosedOnAHalfTypedNumberKeepsTheLastOne();
    void fieldSetPointThatIsNoNumberIsNotSent();
    void fieldFailedWriteStops();
    void fieldAuditsWhatWasStored_data();
    void fieldAuditsWhatWasStored();
    void fieldManual();
    void fieldOtherModelAfterPass();
    void fieldFakeSteps_data();
    void fieldFakeSteps();
    void fieldBlockingTestLocksModel();
    void fieldAgainstSimulator_data();
    void fieldAgainstSimulator();
    void fieldSilentSimulator();

    // Both pages.
    void portDefault_data();
    void portDefault();
    void portBoxesShowLinuxNames();

private:
    // Held for the whole run. QTemporaryDir removes the directory and its contents when this
    // object is destroyed.
    QTemporaryDir m_dir;
    // Reset by init for every row. Pages get a pointer to it through SetData, and tests read back
    // what the page put into it.
    Struct_Context m_context;
};

void TestSourcePages::initTestCase()
{
    // Makes the temporary directory the working directory, so anything written by a relative path
    // lands there and not in the directory the test was started from.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestSourcePages::init()
{
    // Opened again for each row. AuditLog is emptied so auditTexts returns only what this row's
    // pages log.
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    clearTable(QStringLiteral("AuditLog"));
    m_context = contextWithRights();
    // These baseline types are what the unchanged-visit tests expect to find stored. For example,
    // criteriaUnchangedVisit reads Criteria_Type back as "FLUKE 1551".
    m_context.CriteriaSet.Type = QStringLiteral("FLUKE 1551");
    m_context.FieldSet.Mode = QStringLiteral("FLUKE 9190");
}

void TestSourcePages::cleanup()
{
    // The trigger is dropped first because it needs the still-open connection.
    dropTrigger();
    TestDatabase::closeDefault();
}

void TestSourcePages::criteriaTypeList_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<bool>("sourceConnected");
    QTest::addColumn<QString>("sourceMode");
    QTest::addColumn<bool>("ble");
    QTest::addColumn<QStringList>("front");
    // Row "nothing": no devices, an unconnected source and no bluetooth give exactly the fixed
    // model list minus "VELQO RT90A".
    QTest::newRow("nothing") << QStringList() << false << "FLUKE 9190" << false << QStringList();
    // The 2638A channel comes before the 1586A channel although the devices are listed the other
    // way round. LX31 adds no item, and the connected source's mode follows the channels.
    QTest::newRow("both units and a source")
        << QStringList { "Fluke 1586A", "LX31", "Fluke 2638A" } << true << "FLUKE 9190" << false
        << QStringList { "2638A-CH001", "1586A-CH001", "FLUKE 9190" };
    // Three devices of one model give one channel item, not three.
    QTest::newRow("three 1586A") << QStringList { "Fluke 1586A", "Fluke 1586A", "Fluke 1586A" }
                                 << false << "" << false << QStringList { "1586A-CH001" };
    // A connected manual source adds no item, and neither does an unconnected OBRIX source.
    QTest::newRow("manual source") << QStringList() << true << "手动" << false << QStringList();
    QTest::newRow("source not connected")
        << QStringList() << false << "OBRIX-B1" << true << QStringList();
}

void TestSourcePages::criteriaTypeList()
{
    QFETCH(QStringList, models);
    QFETCH(bool, sourceConnected);
    QFETCH(QString, sourceMode);
    QFETCH(bool, ble);
    QFETCH(QStringList, front);
    Struct_Context context;
    for (const QString &m : models)
        context.AcquisitionDeviceList << device(m);
    context.FieldSet.Connected = sourceConnected;
    context.FieldSet.Mode = sourceMode;
    // Expected is the derived items followed by the fixed model list. Without bluetooth, removeOne
    // drops the first "VELQO RT90A", so TypeList must offer that model only when ble is on.
    QStringList expected = front + Tool::GetCriteriaModels();
    if (!ble)
        expected.removeOne(QStringLiteral("VELQO RT90A"));
    QCOMPARE(SetCriteria::TypeList(context, ble), expected);
}

void TestSourcePages::criteriaConnectedOnOpen_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("sourceConnected");
    QTest::addColumn<bool>("expected");
    // Rows: an instrument keeps the Connected it was saved with. An offered unit channel counts as
    // connected whatever was saved, but one no longer offered does not, even if saved connected.
    // The source model follows the source's Connected, and manual always counts as connected.
    QTest::newRow("instrument, connected before") << "FLUKE 1551" << true << true << false << true;
    QTest::newRow("instrument, not connected") << "FLUKE 1551" << false << true << false << false;
    QTest::newRow("unit input offered") << "2638A-CH001" << false << true << false << true;
    QTest::newRow("unit input gone, was connected")
        << "2638A-CH001" << true << false << false << false;
    QTest::newRow("source model, source connected")
        << "FLUKE 9190" << false << true << true << true;
    QTest::newRow("source model, source not connected")
        << "FLUKE 9190" << false << true << false << false;
    QTest::newRow("manual") << "手动" << false << true << false << true;
}

void TestSourcePages::criteriaConnectedOnOpen()
{
    QFETCH(QString, type);
    QFETCH(bool, connected);
    QFETCH(bool, offered);
    QFETCH(bool, sourceConnected);
    QFETCH(bool, expected);
    Struct_CriteriaSet record;
    record.Type = type;
    record.Connected = connected;
    Struct_FieldSet field;
    field.Connected = sourceConnected;
    field.Mode = QStringLiteral("FLUKE 9190");
    QStringList keys = Tool::GetCriteriaModels();
    // When offered is false, the type is not appended to the keys, which tests a saved type that
    // has vanished from the list.
    if (offered)
        keys << type;
    QCOMPARE(SetCriteria::ConnectedOnOpen(record, keys, field), expected);
}

void TestSourcePages::criteriaSelection_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("probe");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("instrument");
    QTest::addColumn<QStringList>("ranges");
    // Columns: link means the port and Test controls are on, and probe means the coefficient edits
    // are on. Connected means shown connected without a test, instrument means a device to test,
    // and ranges are the offered ranges. The 2638A channel offers only PT385 and PT392, while the
    // 1586A channel also offers ITS90 and CVD.
    QTest::newRow("manual") << "手动" << false << false << true << false << QStringList { "ITS90" };
    QTest::newRow("2638A input") << "2638A-CH001" << false << true << true << false
                                 << QStringList { "PT385", "PT392" };
    QTest::newRow("1586A input") << "1586A-CH001" << false << true << true << false
                                 << QStringList { "ITS90", "PT385", "PT392", "CVD" };
    QTest::newRow("source model") << "FLUKE 9190" << false << false << true << false
                                  << QStringList { "ITS90" };
    QTest::newRow("RT55A") << "VQ RT55A" << true << true << false << true
                           << QStringList { "ITS90" };
    QTest::newRow("1551") << "FLUKE 1551" << true << false << false << true
                          << QStringList { "ITS90" };
}

void TestSourcePages::criteriaSelection()
{
    QFETCH(QString, type);
    QFETCH(bool, link);
    QFETCH(bool, probe);
    QFETCH(bool, connected);
    QFETCH(bool, instrument);
    QFETCH(QStringList, ranges);
    Struct_FieldSet field;
    field.Mode = QStringLiteral("FLUKE 9190");
    // SelectionFor is checked on its own first, then the same row is checked against a live page.
    // That shows the page's enabled states come from the selection.
    const SetCriteria::Selection s = SetCriteria::SelectionFor(type, field);
    QCOMPARE(s.link, link);
    QCOMPARE(s.probe, probe);
    QCOMPARE(s.connected, connected);
    QCOMPARE(s.instrument, instrument);
    QCOMPARE(s.ranges, ranges);
    QCOMPARE(s.bluetooth, false);
    // Bluetooth is false for every row above, and this line shows it is true for VELQO RT90A.
    QCOMPARE(SetCriteria::SelectionFor(QStringLiteral("VELQO RT90A"), field).bluetooth, true);

    // The page follows it.
    m_context.AcquisitionDeviceList << device(QStringLiteral("Fluke 2638A"))
                                    << device(QStringLiteral("Fluke 1586A"));
    m_context.FieldSet.Connected = true;
    SetCriteria page;
    page.SetData(&m_context);
    // The combo shows translated texts, so the key is passed through TranslateKey before it is
    // selected.
    child<QComboBox>(&page, "comboBox_Type")->setCurrentText(Tool::TranslateKey(type));
    QCOMPARE(child<QPushButton>(&page, "pushButton_Test")->isEnabled(), link);
    QCOMPARE(child<QComboBox>(&page, "comboBox_Com")->isEnabled(), link);
    QCOMPARE(child<QLineEdit>(&page, "lineEdit_R0")->isEnabled(), probe);
    QCOMPARE(page.IsConnectedShown(), connected);
    QCOMPARE(child<QPushButton>(&page, "pushButton_Connect")->text(),
        connected ? QStringLiteral("已连接") : QStringLiteral("未连接"));
}

void TestSourcePages::criteriaSavesTwelveKeys()
{
    {
        SetCriteria page;
        page.SetData(&m_context);
        child<QComboBox>(&page, "comboBox_Type")->setCurrentText(QStringLiteral("VQ RT55A"));
        child<QComboBox>(&page, "comboBox_Com")->setEditText(QStringLiteral("/dev/pts/77"));
        child<QComboBox>(&page, "comboBox_BaudRate")->setCurrentText(QStringLiteral("19200"));
        child<QLineEdit>(&page, "lineEdit_R0")->setText(QStringLiteral("12.3456789"));
        child<QLineEdit>(&page, "lineEdit_A")->setText(QStringLiteral("-0.0039"));
        // "1..2" is no number, so B keeps its previous value. Index 9 of the expected list below,
        // which is B, reads "0".
        child<QLineEdit>(&page, "lineEdit_B")->setText(QStringLiteral("1..2"));
        child<QLineEdit>(&page, "lineEdit_SerialNumber")->setText(QStringLiteral("S1"));
    }
    // The order is type, port, baud, range, wire, R0, A4, B4, A, B, C and D. Range and wire were
    // never touched, so they hold the values "ITS90" and "四线制" that the page gave them.
    const QStringList expected { "VQ RT55A", "/dev/pts/77", "19200", "ITS90", "四线制",
        "12.3456789", "0", "0", "-0.0039", "0", "0", "0" };
    QCOMPARE(settings(SetCriteria::Settings(m_context.CriteriaSet)), expected);
    QCOMPARE(m_context.CriteriaSet.Type, QStringLiteral("VQ RT55A"));
    QCOMPARE(m_context.CriteriaSet.SN, QStringLiteral("S1"));
    // Choosing an instrument type without a passing test leaves the record not connected.
    QCOMPARE(m_context.CriteriaSet.Connected, false);
    // The first audit entry comes from opening the page and the second from the type change.
    QCOMPARE(auditTexts(), QStringList({ "查看温度标准信息", "修改温度标准为：VQ RT55A" }));

    Struct_Context loaded;
    QVERIFY(ContextSettings::load(&loaded));
    QCOMPARE(loaded.CriteriaSet.Type, QStringLiteral("VQ RT55A"));
    QCOMPARE(loaded.CriteriaSet.COM, QStringLiteral("/dev/pts/77"));
    QCOMPARE(loaded.CriteriaSet.BaudRate, 19200);
    QCOMPARE(loaded.CriteriaSet.R0, 12.3456789);
    QCOMPARE(loaded.CriteriaSet.A, -0.0039);

    // The typed port stays the selection on the next visit and is saved unchanged.
    m_context = contextWithRights();
    m_context.CriteriaSet = loaded.CriteriaSet;
    {
        SetCriteria page;
        page.SetData(&m_context);
        QCOMPARE(
            child<QComboBox>(&page, "comboBox_Com")->currentText(), QStringLiteral("/dev/pts/77"));
    }
    QCOMPARE(setting(QStringLiteral("Criteria_COM")), QStringLiteral("/dev/pts/77"));
}

void TestSourcePages::criteriaUnchangedVisit()
{
    // A value that differs from any default shows that the close writes the context's record.
    m_context.CriteriaSet.R0 = 99.5;
    {
        SetCriteria page;
        page.SetData(&m_context);
    }
    // A visit with no edits logs only the view entry. Yet the settings below hold the context's
    // values, for example R0 as "99.5" and the untouched D as "0".
    QCOMPARE(auditTexts(), QStringList({ "查看温度标准信息" }));
    QCOMPARE(setting(QStringLiteral("Criteria_Type")), QStringLiteral("FLUKE 1551"));
    QCOMPARE(setting(QStringLiteral("Criteria_R0")), QStringLiteral("99.5"));
    QCOMPARE(setting(QStringLiteral("Criteria_D")), QStringLiteral("0"));
}

void TestSourcePages::criteriaCoefficientsKeepEveryDigit_data()
{
    // Each row's typed text must parse to exactly the value in the second column.
    QTest::addColumn<QString>("typed"); // typed into lineEdit_B
    QTest::addColumn<double>("value");
    QTest::newRow("Callendar-Van Dusen B") << "-5.775E-07" << -5.775E-07;
    QTest::newRow("A") << "3.9083E-03" << 3.9083E-03;
    QTest::newRow("tiny") << "1.0E-12" << 1.0E-12;
    QTest::newRow("17 digits") << "-1.2345678901234567e-123" << -1.2345678901234567e-123;
    // A text stored by an older version (6 decimals) still reads.
    QTest::newRow("six decimals") << "-0.000001" << -0.000001;
}

// A coefficient typed with an exponent survives the page's save, a restart (the settings read
// back into the context) and the next visit of the page bit for bit.
void TestSourcePages::criteriaCoefficientsKeepEveryDigit()
{
    QFETCH(QString, typed);
    QFETCH(double, value);
    m_context.AcquisitionDeviceList << device(QStringLiteral("Fluke 1586A"));
    m_context.CriteriaSet.Type = QStringLiteral("1586A-CH001");
    {
        SetCriteria page;
        page.SetData(&m_context);
        auto *edit = child<QLineEdit>(&page, "lineEdit_B");
        // selectAll and keyClicks replace the text key by key as a user would, so any validator on
        // the edit sees every key. The QCOMPARE below shows that none was dropped.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
        // The whole text shows in the edit.
        QVERIFY(edit->fontMetrics().horizontalAdvance(typed) < edit->minimumWidth());
    }
    // Plain == is used on purpose, because QCOMPARE on doubles compares fuzzily and would pass a
    // value that had lost its last digits.
    QVERIFY(m_context.CriteriaSet.B == value);
    Struct_Context loaded;
    QVERIFY(ContextSettings::load(&loaded));
    // On failure the message shows the text actually stored under Criteria_B.
    QVERIFY2(loaded.CriteriaSet.B == value, qPrintable(setting(QStringLiteral("Criteria_B"))));

    // The second visit starts from the loaded record, as after a restart. The shown text must
    // parse back to the same double.
    m_context = contextWithRights();
    m_context.AcquisitionDeviceList << device(QStringLiteral("Fluke 1586A"));
    m_context.CriteriaSet = loaded.CriteriaSet;
    {
        SetCriteria page;
        page.SetData(&m_context);
        QVERIFY(child<QLineEdit>(&page, "lineEdit_B")->text().toDouble() == value);
    }
    // After the second visit's own save the value is still exact, so the page's formatting of a
    // number it loaded also round-trips.
    Struct_Context again;
    QVERIFY(ContextSettings::load(&again));
    QVERIFY(again.CriteriaSet.B == value);
}

void TestSourcePages::criteriaCoefficientThatIsNoNumber_data()
{
    QTest::addColumn<QString>("typed");
    // Along with malformed texts, "1e999" and "-1e999" convert to infinity and must count as no
    // number, as numberValueIsAFiniteNumber checks.
    for (const char *typed : { "1.2.3", "--5", "e", "1e", "+-1", "3.9E-0-3", ".", "1e999", "-1e999" })
        QTest::newRow(typed) << QString(typed);
}

// A coefficient typed with a slip is said at once and never stored as 0: read as 0 it would make
// the reference thermometer read another temperature.
void TestSourcePages::criteriaCoefficientThatIsNoNumber()
{
    QFETCH(QString, typed);
    m_context.AcquisitionDeviceList << device(QStringLiteral("Fluke 1586A"));
    m_context.CriteriaSet.Type = QStringLiteral("1586A-CH001");
    // A value with an exponent, so a fallback to 0 or to a rounded form would fail the exact
    // checks below.
    m_context.CriteriaSet.B = -5.775e-07;
    // The first round finishes the edit with Return and expects a box. The second closes the page
    // with the slip still in the edit and expects no box.
    for (bool finished : { true, false }) {
        {
            SetCriteria page;
            page.SetData(&m_context);
            auto *edit = child<QLineEdit>(&page, "lineEdit_B");
            // Captured before typing because the message quotes the page's own text for the old
            // number, not the double.
            const QString before = edit->text();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            QCOMPARE(edit->text(), typed);
            if (finished) {
                // Registered before Return because the page raises a modal box while handling the
                // key.
                ModalResponder responder;
                responder.answer(QStringLiteral("OK"));
                QTest::keyClick(edit, Qt::Key_Return);
                QVERIFY(responder.waitDone());
                QCOMPARE(responder.seen().value(0).text,
                    QStringLiteral("系数B“%1”不是数字，已恢复为%2。").arg(typed, before));
                QCOMPARE(edit->text(), before);
            }
        }
        // Left with the slip or put right: the coefficient is the one it was.
        QVERIFY(m_context.CriteriaSet.B == -5.775e-07);
        Struct_Context loaded;
        QVERIFY(ContextSettings::load(&loaded));
        QVERIFY(loaded.CriteriaSet.B == -5.775e-07);
    }
}

void TestSourcePages::criteriaCoefficientEmptiedKeepsTheLastNumber_data()
{
    QTest::addColumn<QString>("field");
    // With false, the page closes while the field is empty and no box is expected. With true, Tab
    // leaves the empty field and one box is expected.
    QTest::addColumn<bool>("leftEmpty"); // the emptied field left by Tab before the page closes
    for (const char *field : { "R0", "A4", "B4", "A", "B", "C", "D" }) {
        QTest::newRow(qPrintable(QStringLiteral("%1, closed").arg(field))) << field << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, left").arg(field))) << field << true;
    }
}

// A coefficient typed and taken (the field left by Tab), then emptied: the page keeps the number
// the field took, not the one it opened with, whether the emptied field is left (said and put
// back) or the page closes on it (put back without a word).
void TestSourcePages::criteriaCoefficientEmptiedKeepsTheLastNumber()
{
    QFETCH(QString, field);
    QFETCH(bool, leftEmpty);
    m_context.AcquisitionDeviceList << device(QStringLiteral("Fluke 1586A"));
    m_context.CriteriaSet.Type = QStringLiteral("1586A-CH001");
    // Maps the row's field name to the record member. QMap::value returns 0.0 for a name that is
    // not listed.
    const auto coefficient = [&field](const Struct_CriteriaSet &r) {
        const QMap<QString, double> values { { "R0", r.R0 }, { "A4", r.A4 }, { "B4", r.B4 },
            { "A", r.A }, { "B", r.B }, { "C", r.C }, { "D", r.D } };
        return values.value(field);
    };
    // The number must differ from what the edit opens with, as checked below. Otherwise keeping
    // the taken number could not be told apart from keeping the original.
    const QString taken = QStringLiteral("-1.25e-07");
    ModalResponder responder;
    // When the page closes on the empty field no box may appear. Without an answer, an unexpected
    // box would be caught by the size check after the page is gone.
    if (leftEmpty)
        responder.answer(QStringLiteral("OK"));
    {
        SetCriteria page;
        page.SetData(&m_context);
        // Shown and activated because focus changes, Tab and hasFocus only work in an active
        // window.
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        auto *edit = child<QLineEdit>(&page, qPrintable(QStringLiteral("lineEdit_") + field));
        // Every coefficient named in the data rows must exist and be editable for the 1586A
        // channel.
        QVERIFY(edit && edit->isEnabled());
        QVERIFY(edit->text().toDouble() != taken.toDouble());
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, taken);
        // Leaving with Tab is what makes the page take the typed number.
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY(!edit->hasFocus());
        // Focus returns to the same edit so that emptying it is a second, separate edit.
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString());
        if (leftEmpty) {
            QTest::keyClick(edit, Qt::Key_Tab);
            QVERIFY(responder.waitDone());
            // The message quotes the empty text between the quotation marks and names the number
            // taken by Tab as the one restored.
            QCOMPARE(responder.seen().value(0).text,
                QStringLiteral("系数%1“”不是数字，已恢复为%2。").arg(field, taken));
            QCOMPARE(edit->text(), taken);
        }
    }
    QCOMPARE(responder.seen().size(), leftEmpty ? 1 : 0);
    // Exact for this value, since "-1.25e-07" converts the same way wherever it is read.
    QCOMPARE(coefficient(m_context.CriteriaSet), taken.toDouble());
    Struct_Context loaded;
    QVERIFY(ContextSettings::load(&loaded));
    QCOMPARE(coefficient(loaded.CriteriaSet), taken.toDouble());
}

void TestSourcePages::criteriaFailedWriteStops()
{
    // Both keys are seeded with "old" so it is visible afterwards whether the page rewrote them.
    QVERIFY(Tool::modifySystemSet(QStringLiteral("Criteria_Wire"), QStringLiteral("old")));
    QVERIFY(Tool::modifySystemSet(QStringLiteral("Criteria_D"), QStringLiteral("old")));
    // Criteria_Range is refused. The checks below show that Criteria_Type, written before it,
    // holds its value, while Criteria_Wire and Criteria_D, written after it, keep "old". Writing
    // therefore stops at the first refused key.
    failWritesOf(QStringLiteral("Criteria_Range"));
    QStringList logged;
    // Installing nullptr restores the default handler and returns the current one, which is put
    // back after the page is gone.
    QtMessageHandler previous = qInstallMessageHandler(nullptr);
    // A lambda without captures is needed to convert to QtMessageHandler, so the list is reached
    // through this static pointer. It points at a local, which is why the handler is removed
    // before the local ends.
    static QStringList *sink = nullptr;
    sink = &logged;
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type == QtWarningMsg)
            sink->append(msg);
    });
    {
        SetCriteria page;
        page.SetData(&m_context);
    }
    // Restored only after the page is destroyed, so warnings written while the page closes are
    // also captured.
    qInstallMessageHandler(previous);
    QCOMPARE(setting(QStringLiteral("Criteria_Type")), QStringLiteral("FLUKE 1551"));
    QCOMPARE(setting(QStringLiteral("Criteria_Wire")), QStringLiteral("old"));
    QCOMPARE(setting(QStringLiteral("Criteria_D")), QStringLiteral("old"));
    bool named = false;
    // Passes only if one warning line names both the refused key and the words "later keys".
    for (const QString &line : logged)
        named = named
            || (line.contains(QStringLiteral("Criteria_Range"))
                && line.contains(QStringLiteral("later keys")));
    QVERIFY2(named, qPrintable(logged.join(QLatin1Char('\n'))));
    // The context holds the record all the same.
    QCOMPARE(m_context.CriteriaSet.Type, QStringLiteral("FLUKE 1551"));
}

void TestSourcePages::criteriaRefusedTypeIsNotAudited()
{
    // The row is written first, so that the page's own write of Criteria_Type is refused by the
    // trigger.
    QVERIFY(Tool::modifySystemSet(QStringLiteral("Criteria_Type"), QStringLiteral("FLUKE 1551")));
    failWritesOf(QStringLiteral("Criteria_Type"));
    {
        SetCriteria page;
        page.SetData(&m_context);
        auto *type = child<QComboBox>(&page, "comboBox_Type");
        type->setCurrentText(QStringLiteral("VQ RT55A"));
        // The combo keeps showing the user's choice even though storing it will be refused.
        QCOMPARE(type->currentText(), QStringLiteral("VQ RT55A"));
    }
    QCOMPARE(setting(QStringLiteral("Criteria_Type")), QStringLiteral("FLUKE 1551"));
    // Only the view entry is logged, so a type change whose write was refused leaves no change
    // entry.
    QCOMPARE(auditTexts(), QStringList({ "查看温度标准信息" }));
}

void TestSourcePages::criteriaTypeNoLongerOffered()
{
    // No 2638A device is listed, so this saved channel is not offered on opening.
    m_context.CriteriaSet.Type = QStringLiteral("2638A-CH001");
    m_context.CriteriaSet.Connected = true;
    {
        SetCriteria page;
        page.SetData(&m_context);
        QCOMPARE(child<QPushButton>(&page, "pushButton_Connect")->text(), QStringLiteral("未连接"));
        // The page falls back to the first offered key and clears Connected, and the context
        // records both.
        QCOMPARE(page.TypeKeys().first(), QStringLiteral("VQ RT55A"));
    }
    QCOMPARE(m_context.CriteriaSet.Type, QStringLiteral("VQ RT55A"));
    QCOMPARE(m_context.CriteriaSet.Connected, false);
}

void TestSourcePages::criteriaInstrumentAfterPassIsNotConnected()
{
    // SilentPort provides a port name for the page to use. FakeCriteria answers instead of a real
    // device and reports the serial "REF-9".
    SilentPort port;
    {
        SetCriteria page;
        page.SetData(&m_context);
        page.SetDriverFactory([](const QString &) { return new FakeCriteria; });
        child<QComboBox>(&page, "comboBox_Com")->setEditText(port.name());
        const auto report = runTest(page);
        QCOMPARE(report.first, QStringLiteral("提示"));
        QCOMPARE(report.second, QStringLiteral("测试成功!"));
        QCOMPARE(child<QLineEdit>(&page, "lineEdit_SerialNumber")->text(), QStringLiteral("REF-9"));
        QVERIFY(page.IsConnectedShown());
        // Switching to another instrument after a passing test drops the connected state, and on
        // close the context records it as not connected.
        child<QComboBox>(&page, "comboBox_Type")->setCurrentText(QStringLiteral("FLUKE 1552"));
        QVERIFY(!page.IsConnectedShown());
    }
    QCOMPARE(m_context.CriteriaSet.Connected, false);
    // Only the first two entries are checked: the view entry, then the connection test.
    QCOMPARE(auditTexts().mid(0, 2), QStringList({ "查看温度标准信息", "测试温度标准连接" }));
}

void TestSourcePages::criteriaBlockingTestLocksSelection()
{
    SilentPort port;
    SetCriteria page;
    page.SetData(&m_context);
    FakeCriteria *fake = nullptr;
    // The factory keeps the created driver so the test can release it later. block holds the test
    // in progress while the locked controls are checked, and serialFails makes the test end with a
    // read timeout.
    page.SetDriverFactory([&fake](const QString &) {
        fake = new FakeCriteria;
        fake->block = true;
        fake->serialFails = true;
        return fake;
    });
    child<QComboBox>(&page, "comboBox_Com")->setEditText(port.name());
    page.pt_Test_clicked();
    QVERIFY(!page.IsTestFinished());
    QVERIFY(!child<QComboBox>(&page, "comboBox_Type")->isEnabled());
    QVERIFY(!child<QPushButton>(&page, "pushButton_Refresh")->isEnabled());
    QVERIFY(!child<QPushButton>(&page, "pushButton_Test")->isEnabled());
    // Registered before release, because the warning box appears once the held test goes on.
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    fake->release();
    QTRY_VERIFY_WITH_TIMEOUT(page.IsTestFinished() && responder.pending() == 0, 10000);
    QCOMPARE(responder.seen().first().title, QStringLiteral("警告"));
    QCOMPARE(responder.seen().first().text, QStringLiteral("读数据超时！"));
    // When the test ends, the type combo is enabled again and a failed test shows not connected.
    QVERIFY(child<QComboBox>(&page, "comboBox_Type")->isEnabled());
    QVERIFY(!page.IsConnectedShown());
}

void TestSourcePages::criteriaAgainstSimulators_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("fluke-15xx") << "FLUKE 1523" << false << "提示"
                                << "测试成功!";
    QTest::newRow("rt55a") << "VQ RT55A" << false << "提示"
                           << "测试成功!";
    // A silent device gives a different report per driver: "读数据超时！" for the 1523 and "连接失败!" for
    // the RT55A.
    QTest::newRow("silent fluke-15xx") << "FLUKE 1523" << true << "警告"
                                       << "读数据超时！";
    QTest::newRow("silent rt55a") << "VQ RT55A" << true << "警告"
                                  << "连接失败!";
}

void TestSourcePages::criteriaAgainstSimulators()
{
    QFETCH(QString, type);
    QFETCH(bool, silent);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Both timing objects live until the test returns, after the page and the instrument have been
    // used. The same SimScale is passed to the instrument below.
    DriverTiming::Scale scale(SimScale);
    DriverTiming::KeepReal linkWaits;
    std::unique_ptr<sim::Engine> engine;
    if (type == QLatin1String("VQ RT55A"))
        engine = std::make_unique<sim::SimRT55A>(1);
    else
        engine = std::make_unique<sim::SimFluke15XX>(sim::SimFluke15XX::Model::F1523);
    sim::Instrument instrument(std::move(engine));
    instrument.setTimeScale(SimScale);
    if (silent)
        instrument.faults().add(sim::FaultRule::any().then(sim::Fault::silent()).times(-1));
    // The simulator serves a pseudo-terminal, whose name goes into the page's port box.
    QVERIFY(instrument.start(sim::Link::Pty));

    SetCriteria page;
    page.SetData(&m_context);
    child<QComboBox>(&page, "comboBox_Type")->setCurrentText(type);
    child<QComboBox>(&page, "comboBox_Com")->setEditText(instrument.portName());
    child<QComboBox>(&page, "comboBox_BaudRate")->setCurrentText(QStringLiteral("9600"));
    // A typed serial number shows whether a test replaced it. A silent device must leave it, and
    // an answering one must replace it with a non-empty serial.
    child<QLineEdit>(&page, "lineEdit_SerialNumber")->setText(QStringLiteral("typed"));
    const auto report = runTest(page);
    QCOMPARE(report.first, title);
    QCOMPARE(report.second, text);
    QCOMPARE(page.IsConnectedShown(), !silent);
    const QString serial = child<QLineEdit>(&page, "lineEdit_SerialNumber")->text();
    if (silent)
        QCOMPARE(serial, QStringLiteral("typed"));
    else
        QVERIFY2(serial != QLatin1String("typed") && !serial.isEmpty(), qPrintable(serial));
}

void TestSourcePages::fieldSelection_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("inputs");
    QTest::addColumn<bool>("stability");
    // Rows: a manual source shows connected and offers no inputs. OBRIX and FENRA sources offer
    // the set-point and test controls but not the two stability fields, and the Fluke source
    // offers all of them.
    QTest::newRow("manual") << "手动" << true << false << false;
    QTest::newRow("OBRIX") << "OBRIX-B2-R" << false << true << false;
    QTest::newRow("FENRA") << "FENRA-D1" << false << true << false;
    QTest::newRow("Fluke") << "FLUKE 917X" << false << true << true;
}

void TestSourcePages::fieldSelection()
{
    QFETCH(QString, model);
    QFETCH(bool, connected);
    QFETCH(bool, inputs);
    QFETCH(bool, stability);
    const SetField::Selection s = SetField::SelectionFor(model);
    QCOMPARE(s.connected, connected);
    QCOMPARE(s.inputs, inputs);
    QCOMPARE(s.stability, stability);

    SetField page;
    page.SetData(&m_context);
    child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(Tool::TranslateKey(model));
    QCOMPARE(page.IsConnectedShown(), connected);
    QCOMPARE(child<QCheckBox>(&page, "checkBox_SetTemp")->isEnabled(), inputs);
    QCOMPARE(child<QPushButton>(&page, "pushButton_Test")->isEnabled(), inputs);
    QCOMPARE(child<QLineEdit>(&page, "lineEdit_IndexTemp")->isEnabled(), stability);
    QCOMPARE(child<QLineEdit>(&page, "lineEdit_IndexTime")->isEnabled(), stability);
    // Every model except manual gets a driver as soon as it is selected.
    QCOMPARE(page.Driver() != nullptr, model != QStringLiteral("手动"));
}

void TestSourcePages::fieldSavesEightKeys()
{
    {
        SetField page;
        page.SetData(&m_context);
        child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(QStringLiteral("FLUKE 917X"));
        child<QComboBox>(&page, "comboBox_Com")->setEditText(QStringLiteral("/dev/pts/66"));
        child<QComboBox>(&page, "comboBox_BaudRate")->setCurrentText(QStringLiteral("2400"));
        child<QCheckBox>(&page, "checkBox_SetTemp")->setChecked(true);
        auto *setPoint = child<QLineEdit>(&page, "lineEdit_SetTemp");
        setPoint->clear();
        // Typed key by key, the third decimal is dropped, so the edit keeps two decimals.
        QTest::keyClicks(setPoint, QStringLiteral("-40.255"));
        QCOMPARE(setPoint->text(), QStringLiteral("-40.25"));
        child<QComboBox>(&page, "comboBox_SetTemp")->setCurrentText(QStringLiteral("℉"));
        auto *band = child<QLineEdit>(&page, "lineEdit_IndexTemp");
        band->clear();
        // The band edit keeps three decimals, so its fourth typed decimal is dropped.
        QTest::keyClicks(band, QStringLiteral("0.0255"));
        QCOMPARE(band->text(), QStringLiteral("0.025"));
        child<QLineEdit>(&page, "lineEdit_IndexTime")->setText(QStringLiteral("7"));
    }
    // Stored numbers use three decimals: the set point shows as "-40.25" but is stored as
    // "-40.250". The checkbox is stored as "true", and the unit as the shown sign "℉".
    const QStringList expected { "FLUKE 917X", "/dev/pts/66", "2400", "true", "-40.250", "℉",
        "0.025", "7" };
    QCOMPARE(settings(SetField::Settings(m_context.FieldSet)), expected);
    // Changing the model and enabling the set point each log one entry after the view entry, and
    // all of them carry the type "温场设备".
    QCOMPARE(auditTexts(),
        QStringList({ "查看温场设备信息", "修改温场设备为：FLUKE 917X", "启用温度设定点功能" }));
    QCOMPARE(audit().last().Type, QStringLiteral("温场设备"));
    Struct_Context loaded;
    QVERIFY(ContextSettings::load(&loaded));
    QCOMPARE(loaded.FieldSet.Mode, QStringLiteral("FLUKE 917X"));
    QCOMPARE(loaded.FieldSet.TempState, true);
    QCOMPARE(loaded.FieldSet.SetTemp, -40.25);
    QCOMPARE(loaded.FieldSet.StabilityAccuracy, 0.025);
    QCOMPARE(loaded.FieldSet.StabilityTime, 7);
    QCOMPARE(loaded.FieldSet.COM, QStringLiteral("/dev/pts/66"));
}

void TestSourcePages::fieldUnchangedVisitKeepsValues_data()
{
    QTest::addColumn<double>("setPoint");
    QTest::addColumn<double>("band");
    QTest::addColumn<QString>("shownSetPoint");
    QTest::addColumn<QString>("shownBand");
    // The set point is always shown with two decimals, for example 0.5 as "0.50". The band is
    // shown with only the decimals it needs, up to three: 0.1, 0.05 and 0.125.
    QTest::newRow("plain") << 121.0 << 0.1 << "121.00"
                           << "0.1";
    QTest::newRow("two decimals") << -25.75 << 0.05 << "-25.75"
                                  << "0.05";
    QTest::newRow("three decimals") << 0.5 << 0.125 << "0.50"
                                    << "0.125";
}

void TestSourcePages::fieldUnchangedVisitKeepsValues()
{
    QFETCH(double, setPoint);
    QFETCH(double, band);
    QFETCH(QString, shownSetPoint);
    QFETCH(QString, shownBand);
    m_context.FieldSet.SetTemp = setPoint;
    m_context.FieldSet.StabilityAccuracy = band;
    const Struct_FieldSet before = m_context.FieldSet;
    {
        SetField page;
        page.SetData(&m_context);
        QCOMPARE(child<QLineEdit>(&page, "lineEdit_SetTemp")->text(), shownSetPoint);
        QCOMPARE(child<QLineEdit>(&page, "lineEdit_IndexTemp")->text(), shownBand);
    }
    QCOMPARE(auditTexts(), QStringList({ "查看温场设备信息" }));
    QCOMPARE(
        settings(SetField::Settings(m_context.FieldSet)), settings(SetField::Settings(before)));
    // Whatever is shown, both numbers are stored with three decimals, for example 0.125 as "0.125"
    // and 121.0 as "121.000".
    QCOMPARE(setting(QStringLiteral("Field_SetTemp")), QString::number(setPoint, 'f', 3));
    QCOMPARE(setting(QStringLiteral("Field_StabilityAccuracy")), QString::number(band, 'f', 3));
    // The set-point switch is stored as "false" when the visit never touched it.
    QCOMPARE(setting(QStringLiteral("Field_TempState")), QStringLiteral("false"));
}

// Typed key by key as a person types: the validator drops the keys that can make no number at
// all; a text that is still no number is said as the field is left and never stored as 0.
void TestSourcePages::fieldNumberThatIsNoNumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // what the field holds once typed
    QTest::addColumn<double>("stored"); // NaN: refused, the old value stays
    // NaN marks a row whose text must be refused. NaN never compares equal, so the test uses
    // qIsNaN to decide taken and does not compare the stored value for those rows.
    const double refused = qQNaN();
    const char *setPoint = "lineEdit_SetTemp";
    const char *band = "lineEdit_IndexTemp";
    const char *minutes = "lineEdit_IndexTime";
    QTest::newRow("set point: a sign") << setPoint << "-"
                                       << "-" << refused;
    QTest::newRow("set point: emptied") << setPoint << ""
                                        << "" << refused;
    // What is typed stays in the field as typed, to be said as it is left: a filter that
    // dropped a character took another number ("1e999" became 1999).
    QTest::newRow("set point: a point") << setPoint << "."
                                        << "." << refused;
    QTest::newRow("set point: sign, point") << setPoint << "-."
                                            << "-." << refused;
    QTest::newRow("set point: two points") << setPoint << "1.2.3"
                                           << "1.2.3" << refused;
    QTest::newRow("set point: exponent") << setPoint << "1e999"
                                         << "1e999" << refused;
    QTest::newRow("set point: inf") << setPoint << "inf"
                                    << "inf" << refused;
    // Typed "37.555" shows and stores as 37.55 because the third decimal key is dropped. A number
    // that is taken never raises a box.
    QTest::newRow("set point: a decimal too many") << setPoint << "37.555"
                                                   << "37.55" << 37.55;
    QTest::newRow("set point: below 0") << setPoint << "-5"
                                        << "-5" << -5.0;
    QTest::newRow("set point: decimals") << setPoint << "37.5"
                                         << "37.5" << 37.5;
    QTest::newRow("band: a sign") << band << "-"
                                  << "-" << refused;
    QTest::newRow("band: emptied") << band << ""
                                   << "" << refused;
    QTest::newRow("band: sign, point") << band << "-."
                                       << "-." << refused;
    // The band refuses exponent notation even where the text would parse, as the minutes row "1e5"
    // shows too.
    QTest::newRow("band: exponent") << band << "1e-3"
                                    << "1e-3" << refused;
    QTest::newRow("band: taken") << band << "0.05"
                                 << "0.05" << 0.05;
    QTest::newRow("minutes: emptied") << minutes << ""
                                      << "" << refused;
    QTest::newRow("minutes: a sign") << minutes << "-"
                                     << "-" << refused;
    QTest::newRow("minutes: exponent") << minutes << "1e5"
                                       << "1e5" << refused;
    QTest::newRow("minutes: taken") << minutes << "15"
                                    << "15" << 15.0;
}

void TestSourcePages::fieldNumberThatIsNoNumber()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    setSourceNumbers(m_context.FieldSet);
    const auto value = [&field](const Struct_FieldSet &r) { return sourceNumber(r, field); };
    // The value before any typing, which must stay when a text is refused.
    const double before = value(m_context.FieldSet);
    const bool taken = !qIsNaN(stored);
    // The labels the message uses for each edit, so the expected text can be built for any row.
    const QMap<QString, QString> names { { "lineEdit_SetTemp", "设定温度点" },
        { "lineEdit_IndexTemp", "稳定指标（℃）" }, { "lineEdit_IndexTime", "稳定指标（分钟）" } };
    // Left with Return or by Tab to the next field (said and restored), or the page closed
    // while the field holds what was typed (nothing said as the page goes, the old value kept).
    enum Leave { Return, Tab, Close };
    for (Leave leave : { Return, Tab, Close }) {
        ModalResponder responder;
        // Only a refused text raises a box. Without an answer for the taken rows, a box appearing
        // by mistake would fail the isEmpty check.
        if (!taken)
            responder.answer(QStringLiteral("OK"));
        {
            SetField page;
            page.SetData(&m_context);
            page.show();
            page.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&page));
            auto *edit = child<QLineEdit>(&page, field.toLatin1().constData());
            // The edit's own text, for example "121.50" and not the double, is what the message
            // names as restored and what the edit must show again.
            const QString old = edit->text();
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            edit->selectAll();
            // Selected and cleared first, so the row "emptied" ends with an empty field and the
            // others with exactly what was typed.
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, typed);
            QCOMPARE(edit->text(), shown);
            if (leave != Close) {
                QTest::keyClick(edit, leave == Return ? Qt::Key_Return : Qt::Key_Tab);
                if (taken) {
                    // A taken number is accepted silently and stays in the edit as typed.
                    QVERIFY(responder.seen().isEmpty());
                    QCOMPARE(edit->text(), shown);
                } else {
                    QVERIFY(responder.waitDone());
                    QCOMPARE(responder.seen().size(), 1);
                    QCOMPARE(responder.seen().value(0).text,
                        QStringLiteral("%1“%2”不是数字，已恢复为%3。")
                            .arg(names.value(field), shown, old));
                    QCOMPARE(edit->text(), old);
                }
            }
        }
        // Closing the page on a refused text never raises a box. The old value is kept without a
        // word.
        if (leave == Close)
            QVERIFY(responder.seen().isEmpty());
        const double expected = taken ? stored : before;
        QCOMPARE(value(m_context.FieldSet), expected);
        Struct_Context loaded;
        QVERIFY(ContextSettings::load(&loaded));
        QCOMPARE(value(loaded.FieldSet), expected);
        // Reset because a taken round changed the context, and each of the three rounds must start
        // from the same values.
        setSourceNumbers(m_context.FieldSet);
    }
}

// The guard every number field of both pages shares: what a text to double conversion reads as
// infinite or as no number is none, however it is written.
void TestSourcePages::numberValueIsAFiniteNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    for (const char *none : { "inf", "-inf", "+inf", "INF", "infinity", "nan", "NaN", "-nan",
             "1e999", "-1e999", "", "-", "." })
        QTest::newRow(none) << QString(none) << false << 0.0;
    QTest::newRow("1e2") << "1e2" << true << 100.0;
    // Blanks around the number are accepted, and " -37.5 " reads as -37.5.
    QTest::newRow("blanks around") << " -37.5 " << true << -37.5;
    // The largest finite double must still count as a number, while "1e999" just beyond it does
    // not.
    QTest::newRow("largest double") << "1.7976931348623157e308" << true << 1.7976931348623157e308;
}

void TestSourcePages::numberValueIsAFiniteNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    // Starts at 42 so a refusal can be seen to leave the output untouched.
    double read = 42;
    QCOMPARE(DevicePage::numberValue(text, &read), number);
    QCOMPARE(read, number ? value : 42.0);
}

void TestSourcePages::fieldClosedOnAHalfTypedNumberKeepsTheLastOne_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("half");
    QTest::addColumn<double>("stored");
    // Each row first takes a number by Tab, then closes the page on a half-typed text. The taken
    // number, for example 120, must be stored, not the 121.5 the page opened with.
    QTest::newRow("set point, then a sign") << "lineEdit_SetTemp"
                                            << "120"
                                            << "-" << 120.0;
    QTest::newRow("set point, then emptied") << "lineEdit_SetTemp"
                                             << "-5.5"
                                             << "" << -5.5;
    QTest::newRow("band, then sign and point") << "lineEdit_IndexTemp"
                                               << "0.05"
                                               << "-." << 0.05;
    QTest::newRow("minutes, then emptied") << "lineEdit_IndexTime"
                                           << "15"
                                           << "" << 15.0;
}

// A number taken (the field left by Tab), then a half-typed one the page is closed on: the page
// keeps the number it took, not the one it opened with, and says nothing as it goes.
void TestSourcePages::fieldClosedOnAHalfTypedNumberKeepsTheLastOne()
{
    QFETCH(QString, field);
    QFETCH(QString, accepted);
    QFETCH(QString, half);
    QFETCH(double, stored);
    setSourceNumbers(m_context.FieldSet);
    const auto value = [&field](const Struct_FieldSet &r) { return sourceNumber(r, field); };
    ModalResponder responder;
    {
        SetField page;
        page.SetData(&m_context);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        auto *edit = child<QLineEdit>(&page, field.toLatin1().constData());
        // Focus, select, clear and type, so each text fully replaces the last. QTRY_VERIFY returns
        // from the lambda only on failure.
        const auto type = [edit](const QString &text) {
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, text);
        };
        type(accepted);
        QTest::keyClick(edit, Qt::Key_Tab);
        // Tab must move focus away before the second text is typed, or the first number would
        // never have been taken.
        QTRY_VERIFY(!edit->hasFocus());
        type(half);
        QCOMPARE(edit->text(), half);
    }
    // The responder has no answer registered, so any box at close would be recorded here.
    QVERIFY(responder.seen().isEmpty());
    QCOMPARE(value(m_context.FieldSet), stored);
    Struct_Context loaded;
    QVERIFY(ContextSettings::load(&loaded));
    QCOMPARE(value(loaded.FieldSet), stored);
}

// A test started with a set point that is no number says so and sends nothing to the source.
void TestSourcePages::fieldSetPointThatIsNoNumberIsNotSent()
{
    // 121.5 is the set point that must come back after the slip, shown as "121.50". TempState
    // makes the test send a set point.
    m_context.FieldSet.SetTemp = 121.5;
    m_context.FieldSet.TempState = true;
    SilentPort port;
    SetField page;
    page.SetData(&m_context);
    FakeField *fake = nullptr;
    // The factory records each driver it creates so its calls can be inspected. The assignment
    // inside the return stores and returns the same pointer.
    page.SetDriverFactory([&fake](const QString &) { return fake = new FakeField; });
    child<QComboBox>(&page, "comboBox_Com")->setEditText(port.name());
    auto *edit = child<QLineEdit>(&page, "lineEdit_SetTemp");
    edit->setFocus();
    edit->selectAll();
    // "-" is left unfinished in the edit, with no Return and no Tab, so the slip is only met when
    // the test starts.
    QTest::keyClicks(edit, QStringLiteral("-"));
    {
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        page.pt_Test_clicked();
        QVERIFY(responder.waitDone());
        QCOMPARE(responder.seen().value(0).text,
            QStringLiteral("设定温度点“-”不是数字，已恢复为121.50。"));
    }
    // The test counts as finished at once and its driver received no call, so nothing reached the
    // source.
    QVERIFY(page.IsTestFinished());
    QVERIFY(fake->calls().isEmpty());
    QCOMPARE(edit->text(), QStringLiteral("121.50"));
    // With the number back the test sends it.
    const auto report = runTest(page);
    QCOMPARE(report.second, QStringLiteral("测试成功!"));
    QVERIFY(fake->calls().contains(QStringLiteral("SetTemp 121.5")));
}

void TestSourcePages::fieldFailedWriteStops()
{
    QVERIFY(Tool::modifySystemSet(QStringLiteral("Field_StabilityTime"), QStringLiteral("old")));
    // Only the set point is refused. Field_TempState, written before it, must read "true", and
    // Field_StabilityTime, written after it, keeps "old".
    failWritesOf(QStringLiteral("Field_SetTemp"));
    {
        SetField page;
        page.SetData(&m_context);
        child<QCheckBox>(&page, "checkBox_SetTemp")->setChecked(true);
    }
    QCOMPARE(setting(QStringLiteral("Field_TempState")), QStringLiteral("true"));
    QCOMPARE(setting(QStringLiteral("Field_StabilityTime")), QStringLiteral("old"));
    QCOMPARE(m_context.FieldSet.TempState, true);
}

void TestSourcePages::fieldAuditsWhatWasStored_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QStringList>("rows");
    // The keys are written in order up to the first refused one.
    QTest::newRow("model refused") << "Field_Mode" << QStringList { "查看温场设备信息" };
    QTest::newRow("set-point switch refused")
        << "Field_TempState" << QStringList { "查看温场设备信息", "修改温场设备为：FLUKE 917X" };
    QTest::newRow("a later key refused")
        << "Field_SetTemp"
        << QStringList { "查看温场设备信息", "修改温场设备为：FLUKE 917X", "启用温度设定点功能" };
}

void TestSourcePages::fieldAuditsWhatWasStored()
{
    QFETCH(QString, refused);
    QFETCH(QStringList, rows);
    failWritesOf(refused);
    {
        SetField page;
        page.SetData(&m_context);
        child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(QStringLiteral("FLUKE 917X"));
        child<QCheckBox>(&page, "checkBox_SetTemp")->setChecked(true);
    }
    QCOMPARE(auditTexts(), rows);
}

void TestSourcePages::fieldManual()
{
    m_context.FieldSet.Mode = QStringLiteral("手动");
    {
        SetField page;
        page.SetData(&m_context);
        QVERIFY(page.IsConnectedShown());
        QVERIFY(!page.Driver());
        // A manual source has no port, baud or unit to choose and no set point to enter.
        for (const char *name : { "comboBox_Com", "comboBox_BaudRate", "comboBox_SetTemp" })
            QVERIFY(!child<QComboBox>(&page, name)->isEnabled());
        QVERIFY(!child<QLineEdit>(&page, "lineEdit_SetTemp")->isEnabled());
        QVERIFY(!child<QPushButton>(&page, "pushButton_Test")->isEnabled());
    }
    // Closing on a manual source records it as connected, with no test needed.
    QCOMPARE(m_context.FieldSet.Connected, true);
    // The reference page now offers no item for a manual source.
    QCOMPARE(SetCriteria::TypeList(m_context, false).first(), QStringLiteral("VQ RT55A"));
}

void TestSourcePages::fieldOtherModelAfterPass()
{
    SilentPort port;
    {
        SetField page;
        page.SetData(&m_context);
        page.SetDriverFactory([](const QString &) { return new FakeField; });
        child<QComboBox>(&page, "comboBox_Com")->setEditText(port.name());
        const auto report = runTest(page);
        QCOMPARE(report.second, QStringLiteral("测试成功!"));
        QCOMPARE(
            child<QLineEdit>(&page, "lineEdit_SerialNumber")->text(), QStringLiteral("FIELD-7"));
        QVERIFY(page.IsConnectedShown());
        child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(QStringLiteral("FLUKE 914X"));
        QVERIFY(!page.IsConnectedShown());
    }
    // The serial read by the passing test stays in the context after the model change, even though
    // Connected is cleared.
    QCOMPARE(m_context.FieldSet.Connected, false);
    QCOMPARE(m_context.FieldSet.SN, QStringLiteral("FIELD-7"));
}

void TestSourcePages::fieldFakeSteps_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("passed");
    // Rows: the unit is always sent first, as C or F, then the serial number is read, and the set
    // point goes last, only when ticked. A failing step ends the test, so "unit fails" makes
    // exactly one call.
    QTest::newRow("℃, no set point")
        << "℃" << false << "" << QStringList { "SetTempUnit C", "ReadSerialNumber" } << true;
    QTest::newRow("℉, set point") << "℉" << true << ""
                                  << QStringList { "SetTempUnit F", "ReadSerialNumber",
                                         "SetTemp 37.5" }
                                  << true;
    QTest::newRow("unit fails") << "℃" << true << "SetTempUnit" << QStringList { "SetTempUnit C" }
                                << false;
    QTest::newRow("set point fails")
        << "℃" << true << "SetTemp"
        << QStringList { "SetTempUnit C", "ReadSerialNumber", "SetTemp 37.5" } << false;
}

void TestSourcePages::fieldFakeSteps()
{
    QFETCH(QString, unit);
    QFETCH(bool, tick);
    QFETCH(QString, failing);
    QFETCH(QStringList, calls);
    QFETCH(bool, passed);
    SilentPort port;
    FakeField fake;
    if (!failing.isEmpty())
        fake.failing << failing;
    // RunTest is called directly with these parameters, with no page involved, so the step order
    // can be checked without any UI.
    SetField::TestParameters p;
    p.port = port.name();
    p.baud = 9600;
    p.unit = unit;
    p.setPointOn = tick;
    p.setPoint = 37.5;
    const DeviceTestResult result = SetField::RunTest(&fake, p);
    QCOMPARE(fake.calls(), calls);
    QCOMPARE(result.passed, passed);
    QCOMPARE(result.title, passed ? QStringLiteral("提示") : QStringLiteral("警告"));
    // A failed test returns no serial, even when ReadSerialNumber ran before the failing step.
    QCOMPARE(result.serial, passed ? QStringLiteral("FIELD-7") : QString());
    // The failure text is the last call made, followed by " failed". For example, "set point
    // fails" gives "SetTemp 37.5 failed".
    if (!passed)
        QCOMPARE(result.text, calls.last() + QStringLiteral(" failed"));
}

void TestSourcePages::fieldBlockingTestLocksModel()
{
    SilentPort port;
    SetField page;
    page.SetData(&m_context);
    FakeField *fake = nullptr;
    page.SetDriverFactory([&fake](const QString &) {
        fake = new FakeField;
        fake->block = true;
        return fake;
    });
    child<QComboBox>(&page, "comboBox_Com")->setEditText(port.name());
    page.pt_Test_clicked();
    QVERIFY(!page.IsTestFinished());
    QVERIFY(!child<QComboBox>(&page, "comboBox_Mode")->isEnabled());
    QVERIFY(!child<QPushButton>(&page, "pushButton_Test")->isEnabled());
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    fake->release();
    // The held test fails nothing once released, so the page ends up showing connected and the
    // model combo is enabled again.
    QTRY_VERIFY_WITH_TIMEOUT(page.IsTestFinished() && responder.pending() == 0, 10000);
    QVERIFY(child<QComboBox>(&page, "comboBox_Mode")->isEnabled());
    QVERIFY(page.IsConnectedShown());
}

void TestSourcePages::fieldAgainstSimulator_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("tick");
    QTest::newRow("℉, no set point") << "℉" << false;
    QTest::newRow("℃, set point") << "℃" << true;
}

void TestSourcePages::fieldAgainstSimulator()
{
    QFETCH(QString, unit);
    QFETCH(bool, tick);
    // The simulated clock starts at 0 and the thermal model at 25.0. Noise is off so the simulated
    // readings do not vary.
    sim::Clock clock(0.0);
    sim::ThermalModel thermal(&clock, 25.0);
    thermal.setNoise(0.0);
    DriverTiming::Scale scale(SimScale);
    DriverTiming::KeepReal linkWaits;
    // The instrument's recorder keeps the command texts the driver sent, and the checks below
    // search them.
    sim::Instrument instrument(std::make_unique<sim::SimFieldFluke91XX>(&thermal, false));
    instrument.setClock(&clock);
    QVERIFY(instrument.start(sim::Link::Pty));

    SetField page;
    page.SetData(&m_context);
    child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(QStringLiteral("FLUKE 9190"));
    child<QComboBox>(&page, "comboBox_Com")->setEditText(instrument.portName());
    child<QComboBox>(&page, "comboBox_BaudRate")->setCurrentText(QStringLiteral("9600"));
    child<QComboBox>(&page, "comboBox_SetTemp")->setCurrentText(unit);
    child<QCheckBox>(&page, "checkBox_SetTemp")->setChecked(tick);
    // Typed as "50.5", the set point must be sent with two decimals as "SOUR:SPO 50.50", and only
    // when the box is ticked.
    child<QLineEdit>(&page, "lineEdit_SetTemp")->setText(QStringLiteral("50.5"));
    const auto report = runTest(page);
    QCOMPARE(report.second, QStringLiteral("测试成功!"));
    QVERIFY(page.IsConnectedShown());
    QVERIFY(!child<QLineEdit>(&page, "lineEdit_SerialNumber")->text().isEmpty());
    const QStringList log = instrument.recorder().texts();
    // The unit sign is sent as the letter C or F after "UNIT:TEMP ".
    QVERIFY2(log.contains(QStringLiteral("UNIT:TEMP ") + (unit == QStringLiteral("℃") ? "C" : "F")),
        qPrintable(log.join(QLatin1Char('|'))));
    bool setPointSent = false;
    for (const QString &line : log)
        setPointSent = setPointSent || line.startsWith(QStringLiteral("SOUR:SPO "));
    QCOMPARE(setPointSent, tick);
    if (tick)
        QVERIFY(log.contains(QStringLiteral("SOUR:SPO 50.50")));
}

void TestSourcePages::fieldSilentSimulator()
{
    sim::Clock clock(0.0);
    sim::ThermalModel thermal(&clock, 25.0);
    DriverTiming::Scale scale(SimScale);
    DriverTiming::KeepReal linkWaits;
    sim::Instrument instrument(std::make_unique<sim::SimFieldFluke91XX>(&thermal, false));
    instrument.setClock(&clock);
    // The same silence rule as criteriaAgainstSimulators, so no command gets an answer.
    instrument.faults().add(sim::FaultRule::any().then(sim::Fault::silent()).times(-1));
    QVERIFY(instrument.start(sim::Link::Pty));
    SetField page;
    page.SetData(&m_context);
    child<QComboBox>(&page, "comboBox_Mode")->setCurrentText(QStringLiteral("FLUKE 9190"));
    child<QComboBox>(&page, "comboBox_Com")->setEditText(instrument.portName());
    child<QLineEdit>(&page, "lineEdit_SerialNumber")->setText(QStringLiteral("typed"));
    const auto report = runTest(page);
    QCOMPARE(report.first, QStringLiteral("警告"));
    // Only the warning title is fixed here. Any non-empty text other than the success text is
    // accepted.
    QVERIFY(report.second != QStringLiteral("测试成功!") && !report.second.isEmpty());
    QVERIFY(!page.IsConnectedShown());
    QCOMPARE(child<QLineEdit>(&page, "lineEdit_SerialNumber")->text(), QStringLiteral("typed"));

    // A port that does not open.
    child<QComboBox>(&page, "comboBox_Com")->setEditText(QStringLiteral("/dev/pts/no-such"));
    const auto closed = runTest(page);
    QCOMPARE(closed.first, QStringLiteral("警告"));
    QCOMPARE(closed.second, QStringLiteral("连接失败!"));
}

void TestSourcePages::portDefault_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const QStringList linux { "ttyS0", "ttyUSB0" };
    // Rows: a stored name that is listed or a typed device path is kept. A Windows name against a
    // Linux list falls back to the first listed port, for example "COM7" to "ttyS0". With an empty
    // list or a Windows list, the stored name is kept even if it is not listed.
    QTest::newRow("listed") << linux << "ttyUSB0"
                            << "ttyUSB0";
    QTest::newRow("shipped default on linux") << linux << "COM1"
                                              << "ttyS0";
    QTest::newRow("other windows name on linux") << linux << "COM7"
                                                 << "ttyS0";
    QTest::newRow("typed pseudo-terminal") << linux << "/dev/pts/10"
                                           << "/dev/pts/10";
    QTest::newRow("nothing listed") << QStringList() << "COM1"
                                    << "COM1";
    QTest::newRow("windows list") << QStringList { "COM3", "COM4" } << "COM1"
                                  << "COM1";
    QTest::newRow("windows listed") << QStringList { "COM1", "COM4" } << "COM4"
                                    << "COM4";
}

void TestSourcePages::portDefault()
{
    QFETCH(QStringList, listed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QComboBox combo;
    // Editable like the pages' port boxes, so a name that is in no list can still be shown.
    combo.setEditable(true);
    combo.addItems(listed);
    DevicePage::selectPort(&combo, stored);
    QCOMPARE(combo.currentText(), shown);
}

// Linux port names show whole in the port boxes of both pages at their own size.
void TestSourcePages::portBoxesShowLinuxNames()
{
    SetField field;
    field.SetData(&m_context);
    SetCriteria criteria;
    criteria.SetData(&m_context);
    for (QWidget *page : { static_cast<QWidget *>(&field), static_cast<QWidget *>(&criteria) }) {
        // Each page is shown at its minimum size hint, the smallest size its layout asks for.
        page->resize(page->minimumSizeHint());
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        auto *combo = child<QComboBox>(page, "comboBox_Com");
        for (const QString &name :
            { QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/pts/10") }) {
            combo->setEditText(name);
            QLineEdit *edit = combo->lineEdit();
            const int needed = edit->fontMetrics().horizontalAdvance(name);
            // Whatever the layout around it, the box never gets narrower than the name.
            const int least = combo->minimumSizeHint().width() - (combo->width() - edit->width());
            // Both the actual edit width and that least width must exceed the name's pixel
            // advance.
            QVERIFY2(edit->width() > needed && least > needed,
                qPrintable(QStringLiteral("%1: %2 px (at least %3) for %4 px of \"%5\"")
                               .arg(page->metaObject()->className())
                               .arg(edit->width())
                               .arg(least)
                               .arg(needed)
                               .arg(name)));
        }
        page->hide();
    }
}

// Generates main, which creates the application object and runs every test slot. The moc include
// builds the meta-object that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(TestSourcePages)
#include "tst_sourcepages.moc"
