/*
 * Tests the channel configuration workflow against a fresh database in a temporary directory: the
 * new-config rules and their capacities per model, the new-config dialog, the per-channel range
 * editor (SetChannelRange), the main page (SetChannel) and its chooser. Every test starts from
 * empty AuditLog and ChannelConfig tables and a context with rights. Modal dialogs are answered in
 * advance through ModalResponder, which takes one queued answer per modal in order and records
 * what each modal showed. The EditorRig helper builds an editor filled by the real driver, so the
 * expected numbers come from the drivers themselves.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "ChannelConfigRules.h"
#include "Collection.h"
#include "CollectionFactory.h"
#include "ConfigFixture.h"
#include "ModalResponder.h"
#include "SetChannel.h"
#include "SetChannelNew.h"
#include "SetChannelRange.h"
#include "TestDatabase.h"

using namespace ConfigFixture;

// Lets QTest data columns carry a whole config record, so checkNewConfig rows can pass complete
// records.
Q_DECLARE_METATYPE(Tool::Struct_ChannelConfig)

namespace {

// A name with quotes, a parenthesis, a semicolon and a comment marker; tests that store it and
// read it back by name show that such text reaches the database and returns unchanged.
const QString QuotedName = QStringLiteral("bay 'A'); delete from ChannelConfig;--");

// Builds a candidate record named "new" with internal compensation and a temperature of "0" by
// default; fields not set here keep the struct's defaults, so the channel lists start empty.
Tool::Struct_ChannelConfig newRecord(const QString &model, const QString &module, int count,
    const QString &way = QStringLiteral("内部补偿"), const QString &temp = QStringLiteral("0"))
{
    Tool::Struct_ChannelConfig c;
    c.Name = QStringLiteral("new");
    c.Mode = model;
    c.Module = module;
    c.Number = count;
    c.Way = way;
    c.Temp = temp;
    return c;
}

// Builds the ten comma-separated external-compensation value for a platinum PT385 probe with the
// given wiring; the "external, short value" row uses only five fields and is refused for it.
QString externalProbe(const QString &wire)
{
    return QStringLiteral("铂电阻,PT385,") + wire + QStringLiteral(",0,0,0,0,100,0,0");
}

// Looks a widget up by object name; tests dereference the result directly, so a renamed widget
// fails the test with a crash rather than a message.
template <typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace

class TestSetChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkNewConfig_data();
    void checkNewConfig();
    void modulesAndCapacity();
    void modelChangeResetsTheForm();
    void newConfigurationStoredAndShown();
    void startNumbersSkipReferenceChannels_data();
    void startNumbersSkipReferenceChannels();
    void shortChannelListOpensNoTable();
    void numberChangeResetsLabel();
    void saveRefusals_data();
    void saveRefusals();
    void coefficientsTheRangeUsesAreNumbers_data();
    void coefficientsTheRangeUsesAreNumbers();
    void typeChangeResetsRangeOnly();
    void lx30TcCellsStayClosed();
    void sharedThermocoupleLetterIsTold_data();
    void sharedThermocoupleLetterIsTold();
    void openEditorIsNotSaved();
    void labelEditorTakesNoComma();
    void allTogglesDisabledChecks();
    void pageShowsModulesAndRows();
    void deleteTwiceAuditsTwice();
    void configurationInUseIsNotDeleted();
    void slotsWithoutRightRefuse();
    void cancelledDialogsWriteNoAudit();
    void chooserListsEveryModel();

private:
    // Made the working directory in initTestCase, so files opened by relative path land here and
    // are removed with the object.
    QTemporaryDir m_dir;
    // Rebuilt with full rights before each test; slotsWithoutRightRefuse replaces it with one that
    // has no rights.
    Struct_Context m_context;
};

void TestSetChannel::initTestCase()
{
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

// Empty audit and config tables mean each audit comparison counts only the entries written by the
// current test.
void TestSetChannel::init()
{
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    clearTable(QStringLiteral("AuditLog"));
    clearTable(QStringLiteral("ChannelConfig"));
    m_context = contextWithRights();
}

// Closing the default connection lets the next init reopen it cleanly.
void TestSetChannel::cleanup()
{
    TestDatabase::closeDefault();
}

// An empty expected error means the rules accept the record. Some rows break two rules at once to
// show which check runs first: the comma in the name is reported although the count is 0.
void TestSetChannel::checkNewConfig_data()
{
    QTest::addColumn<Tool::Struct_ChannelConfig>("config");
    QTest::addColumn<QString>("error");
    const QString one = QStringLiteral("1,0,0,0,0,0");
    Tool::Struct_ChannelConfig noName = newRecord(QStringLiteral("LX30-RM"), one, 3);
    noName.Name.clear();
    noName.Number = 0; // the name is checked first
    QTest::newRow("empty name") << noName << "请先输入文件名称!";
    Tool::Struct_ChannelConfig taken = newRecord(QStringLiteral("LX30-RM"), one, 3);
    taken.Name = QStringLiteral("stored");
    // Matches the record that checkNewConfig stores before running each row, so this row hits the
    // duplicate-name check.
    QTest::newRow("existing name") << taken << "通道名称已存在!";
    Tool::Struct_ChannelConfig comma = newRecord(QStringLiteral("LX30-RM"), one, 0);
    comma.Name = QStringLiteral("bay,2"); // before the count
    QTest::newRow("comma in the name") << comma << "文件名称不能含有逗号!";
    QTest::newRow("count 0") << newRecord(QStringLiteral("LX30-RM"), one, 0) << "通道数不能为0!";
    // A module string of all zeros selects no module at all.
    QTest::newRow("no module") << newRecord(QStringLiteral("LX30-RM"), "0,0,0,0,0,0", 3)
                               << "模块配置不能为空!";
    QTest::newRow("external, short value") << newRecord(QStringLiteral("Fluke 2638A"), one, 3,
        QStringLiteral("外部补偿"), QStringLiteral("铂电阻,PT385,四线制,0,0"))
                                           << "补偿方式设置错误!";
    // LX30-TC with module 1 holds exactly 16 channels: 16 passes and 17 is refused.
    QTest::newRow("LX30-TC 16") << newRecord(QStringLiteral("LX30-TC"), one, 16) << "";
    QTest::newRow("LX30-TC 17") << newRecord(QStringLiteral("LX30-TC"), one, 17)
                                << "超过最大通道数!";
    // With external compensation on the 2638A, four-wire probes at 21 channels exceed the capacity
    // while two-wire probes at 21 still fit.
    QTest::newRow("2638A external four-wire 21") << newRecord(QStringLiteral("Fluke 2638A"), one,
        21, QStringLiteral("外部补偿"), externalProbe(QStringLiteral("四线制")))
                                                 << "超过最大通道数!";
    QTest::newRow("2638A external two-wire 21") << newRecord(QStringLiteral("Fluke 2638A"), one, 21,
        QStringLiteral("外部补偿"), externalProbe(QStringLiteral("二线制")))
                                                << "";
    // Modules 1 and 3 on the 2638A give 44 channels, matching modulesAndCapacity: 44 passes and 45
    // is refused.
    QTest::newRow("2638A modules 1+3, 44")
        << newRecord(QStringLiteral("Fluke 2638A"), "1,0,1,0,0,0", 44) << "";
    QTest::newRow("2638A modules 1+3, 45")
        << newRecord(QStringLiteral("Fluke 2638A"), "1,0,1,0,0,0", 45) << "超过最大通道数!";
}

// Each row first stores a 2-channel record named "stored" for the duplicate check. It then builds
// the driver for the row's model and compares the rules' message string with the expected one.
void TestSetChannel::checkNewConfig()
{
    QFETCH(Tool::Struct_ChannelConfig, config);
    QFETCH(QString, error);
    QVERIFY(Tool::addChannelConfig(ConfigFixture::config(QStringLiteral("stored"), 2)));
    std::unique_ptr<Collection> driver(newCollection(config.Mode));
    // Stops the row if no driver was made for the model, rather than handing a null driver to the
    // rules.
    QVERIFY(driver);
    QCOMPARE(ChannelConfigRules::checkNewConfig(config, driver.get()), error);
}

// Checking module 3 alone leaves module 1 set, so the built module string has positions 1 and 3.
// The driver's capacity for that string is the 44 used by the rule rows.
void TestSetChannel::modulesAndCapacity()
{
    SetChannelNew dialog;
    child<QComboBox>(&dialog, "comboBox_Mode")->setCurrentText(QStringLiteral("Fluke 2638A"));
    child<QCheckBox>(&dialog, "checkBox_Module3")->setChecked(true);
    const Tool::Struct_ChannelConfig config = dialog.BuildConfig();
    QCOMPARE(config.Module, QStringLiteral("1,0,1,0,0,0"));
    QCOMPARE(dialog.Driver()->GetChannelMax(config.Module), 44);
}

// The dialog opens on LX30-RM with module 2 disabled. On the 2638A, modules 2 and 3 are enabled
// but 4 is not. Switching to LX31 disables and unchecks modules 2 and 3, keeps module 1 checked,
// and refills the compensation and range combos from the new driver.
void TestSetChannel::modelChangeResetsTheForm()
{
    SetChannelNew dialog;
    auto *mode = child<QComboBox>(&dialog, "comboBox_Mode");
    QCOMPARE(mode->currentText(), QStringLiteral("LX30-RM"));
    QVERIFY(dialog.Driver());
    QVERIFY(!child<QCheckBox>(&dialog, "checkBox_Module2")->isEnabled());

    mode->setCurrentText(QStringLiteral("Fluke 2638A"));
    QVERIFY(child<QCheckBox>(&dialog, "checkBox_Module2")->isEnabled());
    QVERIFY(child<QCheckBox>(&dialog, "checkBox_Module3")->isEnabled());
    QVERIFY(!child<QCheckBox>(&dialog, "checkBox_Module4")->isEnabled());
    child<QCheckBox>(&dialog, "checkBox_Module2")->setChecked(true);
    child<QCheckBox>(&dialog, "checkBox_Module3")->setChecked(true);

    mode->setCurrentText(QStringLiteral("LX31"));
    for (const char *name : { "checkBox_Module2", "checkBox_Module3" }) {
        QVERIFY(!child<QCheckBox>(&dialog, name)->isEnabled());
        QVERIFY(!child<QCheckBox>(&dialog, name)->isChecked());
    }
    QVERIFY(child<QCheckBox>(&dialog, "checkBox_Module1")->isChecked());
    auto *way = child<QComboBox>(&dialog, "comboBox_Way");
    QStringList shown;
    for (int i = 0; i < way->count(); ++i)
        shown << way->itemText(i);
    // The compensation combo shows the driver's keys through the translation helper, so the
    // comparison uses the same translation.
    QCOMPARE(shown, Tool::ListToText(dialog.Driver()->GetCompensationList()));
    auto *range = child<QComboBox>(&dialog, "comboBox_Range");
    QStringList ranges;
    for (int i = 0; i < range->count(); ++i)
        ranges << range->itemText(i);
    // The range combo must hold the driver's list for the type now shown; the shown type is turned
    // back into a key before asking the driver.
    QCOMPARE(ranges,
        dialog.Driver()->GetRangeList(
            Tool::TextToKey(child<QComboBox>(&dialog, "comboBox_Type")->currentText())));
}

// Three modals are answered in order. First the new-config dialog is filled through its widgets
// and Next is clicked. The second modal is answered with the button of that text, and OK
// acknowledges the success message. A pending count of 0 proves all three appeared.
void TestSetChannel::newConfigurationStoredAndShown()
{
    SetChannel page;
    page.SetData(&m_context);
    ModalResponder responder;
    responder.answer(QString(), [](QWidget *w) {
        child<QLineEdit>(w, "lineEdit_Name")->setText(QuotedName);
        child<QLineEdit>(w, "lineEdit_Number")->setText(QStringLiteral("3"));
        child<QComboBox>(w, "comboBox_Mode")->setCurrentText(QStringLiteral("Fluke 2638A"));
        child<QPushButton>(w, "pushButton_Next")->click();
    });
    responder.answer(QStringLiteral("新建文件"));
    responder.answer(QStringLiteral("OK"));
    page.pt_New_clicked();
    QCOMPARE(responder.pending(), 0);
    // The third modal seen is the success message, with the prompt title.
    QCOMPARE(responder.seen().at(2).text, QStringLiteral("添加成功！"));
    QCOMPARE(responder.seen().at(2).title, QStringLiteral("提示"));

    const Tool::Struct_ChannelConfig stored = Tool::getChannelConfigName(QuotedName);
    QCOMPARE(stored.Name, QuotedName);
    QCOMPARE(stored.Mode, QStringLiteral("Fluke 2638A"));
    QCOMPARE(stored.Module, QStringLiteral("1,0,0,0,0,0"));
    QCOMPARE(stored.Number, 3);
    // With the driver's first compensation mode (internal here), numbering starts at 101. The
    // external-compensation tests instead show 101 skipped.
    QCOMPARE(stored.ChannelNumber, QStringList({ "101", "102", "103" }));
    QCOMPARE(stored.ChannelLabel, QStringList({ "CH101", "CH102", "CH103" }));
    QCOMPARE(stored.MX_B_M, QStringList({ "1", "1", "1" }));
    for (const QStringList &zeros : { stored.MX_B_B, stored.A_C0, stored.B_C1, stored.C_C2,
             stored.D_C3, stored.R0_C4, stored.A4_C5, stored.B4_C6 })
        QCOMPARE(zeros, QStringList({ "0", "0", "0" }));
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("Fluke 2638A")));
    // Channel 101's type is the first one the driver lists for that channel, and its unit is the
    // first unit for that type.
    const QString type = driver->GetTypeList(101).first();
    QCOMPARE(stored.ChannelType.first(), type);
    QCOMPARE(stored.ChannelUnit.first(), driver->GetUnitList(type).first());
    QCOMPARE(stored.Way, driver->GetCompensationList().first());

    // The unit list is stored last: the row read back must keep it apart from the coefficients.
    QCOMPARE(auditTexts(), QStringList({ QStringLiteral("新建通道文件：") + QuotedName }));
    QCOMPARE(audit().first().Type, QStringLiteral("通道配置"));
    auto *table = child<QTableWidget>(&page, "tableWidget_List");
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(cell(table, 0, 6), QStringLiteral("1_0"));
    QCOMPARE(cell(table, 2, 1), QStringLiteral("103"));
    // After saving, the page shows the new record: three rows and the quoted name in the name
    // field.
    QCOMPARE(child<QLineEdit>(&page, "lineEdit_Name")->text(), QuotedName);
}

// Worked cases with module 1 and external compensation. Two-wire with 3 channels gives 102..104.
// Two-wire with 10 gives 102..111, so 111 is used. Four-wire with 10 gives 102..112 without 111,
// and four-wire with 20 runs to 122, again without 111.
void TestSetChannel::startNumbersSkipReferenceChannels_data()
{
    QTest::addColumn<QString>("wire");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("has111");
    QTest::newRow("two-wire, 3") << "二线制" << 3 << "102"
                                 << "104" << false;
    QTest::newRow("two-wire, 10") << "二线制" << 10 << "102"
                                  << "111" << true;
    QTest::newRow("four-wire, 10") << "四线制" << 10 << "102"
                                   << "112" << false;
    QTest::newRow("four-wire, 20") << "四线制" << 20 << "102"
                                   << "122" << false;
}

// 101 must never appear in the number column with external compensation; whether 111 appears
// depends only on the wiring.
void TestSetChannel::startNumbersSkipReferenceChannels()
{
    QFETCH(QString, wire);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, has111);
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("Fluke 2638A")));
    SetChannelRange editor;
    QVERIFY(editor.SetData(driver.get(),
        newRecord(QStringLiteral("Fluke 2638A"), QStringLiteral("1,0,0,0,0,0"), count,
            QStringLiteral("外部补偿"), externalProbe(wire))));
    const QStringList numbers = column(editor.Table(), SetChannelRange::ColNumber);
    QCOMPARE(numbers.size(), count);
    QCOMPARE(numbers.first(), first);
    QCOMPARE(numbers.last(), last);
    QVERIFY(!numbers.contains(QStringLiteral("101")));
    QCOMPARE(numbers.contains(QStringLiteral("111")), has111);
}

void TestSetChannel::shortChannelListOpensNoTable()
{
    // More channels than the module holds: the dialog's checks stop this before, the editor
    // still refuses to read past the driver's list.
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("Fluke 2638A")));
    SetChannelRange editor;
    // Asking for 22 two-wire channels on module 1 makes SetData return false and leaves the table
    // with no rows.
    QVERIFY(!editor.SetData(driver.get(),
        newRecord(QStringLiteral("Fluke 2638A"), QStringLiteral("1,0,0,0,0,0"), 22,
            QStringLiteral("外部补偿"), externalProbe(QStringLiteral("二线制")))));
    QCOMPARE(editor.Table()->rowCount(), 0);
}

namespace {

// An editor of `count` channels of the model, filled by the real driver.
struct EditorRig
{
    // Uses the driver's first compensation mode instead of newRecord's default, so channel numbers
    // start at 101 as in the stored-record test. ok holds SetData's result, and each test checks
    // it before touching the table.
    explicit EditorRig(const QString &model, int count = 3)
        : driver(newCollection(model))
    {
        Tool::Struct_ChannelConfig c = newRecord(model, QStringLiteral("1,0,0,0,0,0"), count);
        c.Name = QStringLiteral("edited");
        c.Way = driver->GetCompensationList().first();
        ok = editor.SetData(driver.get(), c);
    }

    // Opens the combo editor of a cell, picks `text` and commits with a click elsewhere.
    void pickCombo(int row, int column, const QString &text)
    {
        // A double-click puts a combo box into the cell; clicking the sequence column afterwards
        // commits the choice and closes the editor.
        editor.tw_cellDoubleClicked(row, column);
        auto *combo = qobject_cast<QComboBox *>(editor.Table()->cellWidget(row, column));
        QVERIFY(combo);
        combo->setCurrentText(text);
        // setCurrentText keeps the old entry when the text is not in the list, so this comparison
        // catches an option the combo lacks.
        QCOMPARE(combo->currentText(), text);
        editor.tw_cellClicked(row, SetChannelRange::ColSequence);
        QVERIFY(!editor.EditorOpen());
    }

    // Queues one OK for the message the save shows and returns every modal seen during the save.
    QList<ModalResponder::Seen> save()
    {
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        editor.pt_Save_clicked();
        return responder.seen();
    }

    // Declared before editor, so it is built first (the constructor body reads it) and destroyed
    // after the editor that holds its pointer.
    std::unique_ptr<Collection> driver;
    SetChannelRange editor;
    bool ok = false;
};

} // namespace

// A label typed by hand is replaced by "CH" plus the number chosen in the combo, here CH105.
void TestSetChannel::numberChangeResetsLabel()
{
    EditorRig rig(QStringLiteral("Fluke 2638A"));
    QVERIFY(rig.ok);
    rig.editor.Table()->item(1, SetChannelRange::ColLabel)->setText(QStringLiteral("typed"));
    rig.pickCombo(1, SetChannelRange::ColNumber, QStringLiteral("105"));
    QCOMPARE(cell(rig.editor.Table(), 1, SetChannelRange::ColNumber), QStringLiteral("105"));
    QCOMPARE(cell(rig.editor.Table(), 1, SetChannelRange::ColLabel), QStringLiteral("CH105"));
}

// The editor starts with numbers 101, 102 and 103. Row 1 set to 101 duplicates row 0, and row 0
// set to 105 exceeds row 1's 102. Messages count rows from 1, so table row 1 is reported as row 2.
// The last row puts a type into channel 101 that the driver refuses.
void TestSetChannel::saveRefusals_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("duplicate number") << 1 << int(SetChannelRange::ColNumber) << "101"
                                      << "通道编号不能重复！";
    QTest::newRow("decreasing number") << 0 << int(SetChannelRange::ColNumber) << "105"
                                       << "通道编号需要递增！";
    QTest::newRow("comma in a label") << 1 << int(SetChannelRange::ColLabel) << "a,b"
                                      << "第2行含有逗号，请删除！";
    QTest::newRow("gain not a number") << 2 << int(SetChannelRange::ColGain) << "-"
                                       << "第3行的Mx+B不是数字！";
    QTest::newRow("empty offset") << 0 << int(SetChannelRange::ColOffset) << ""
                                  << "第1行的Mx+B不是数字！";
    QTest::newRow("driver's check") << 0 << int(SetChannelRange::ColType) << "湿度"
                                    << "通道101类型错误！";
}

// Numbers can only be changed through the combo editor; other cells are edited as item text. Each
// refusal must show exactly one warning, reject the dialog and store nothing.
void TestSetChannel::saveRefusals()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    EditorRig rig(QStringLiteral("Fluke 2638A"));
    QVERIFY(rig.ok);
    if (column == SetChannelRange::ColNumber)
        rig.pickCombo(row, column, text);
    else
        rig.editor.Table()->item(row, column)->setText(text);
    const QList<ModalResponder::Seen> seen = rig.save();
    QCOMPARE(messageTexts(seen), QStringList({ message }));
    QCOMPARE(seen.first().title, QStringLiteral("警告"));
    QCOMPARE(rig.editor.result(), int(QDialog::Rejected));
    QList<Tool::Struct_ChannelConfig> all;
    QVERIFY(Tool::getChannelConfig(all));
    QVERIFY(all.isEmpty());
}

void TestSetChannel::coefficientsTheRangeUsesAreNumbers_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Row 2 is a PT385 probe: the 2638A takes its R0 and nothing else.
    const int r0 = SetChannelRange::ColA_C0 + 4;
    QTest::newRow("letters") << r0 << "abc"
                             << "第2行的R0/C4不是数字！";
    // "1e999" is outside the range of a double and is refused like letters and an empty cell.
    QTest::newRow("beyond a double") << r0 << "1e999"
                                     << "第2行的R0/C4不是数字！";
    QTest::newRow("empty") << r0 << ""
                           << "第2行的R0/C4不是数字！";
    QTest::newRow("number") << r0 << "100.25"
                            << "添加成功！";
    // A/C0 is not in the PT385 mask, so text there is not checked and the save succeeds.
    QTest::newRow("unused coefficient") << int(SetChannelRange::ColA_C0) << "abc"
                                        << "添加成功！";
}

// Row 1 is set to platinum PT385 with four wires and a valid R0 of 100 before the tested cell is
// written. The loop proves that rows 0 and 2 use no coefficient, so only row 1 can produce a
// message. A refused save stores nothing, and reading the name back then gives Number 0.
void TestSetChannel::coefficientsTheRangeUsesAreNumbers()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    EditorRig rig(QStringLiteral("Fluke 2638A"));
    QVERIFY(rig.ok);
    rig.pickCombo(1, SetChannelRange::ColType, Tool::TranslateKey(QStringLiteral("铂电阻")));
    rig.pickCombo(1, SetChannelRange::ColRange, QStringLiteral("PT385"));
    rig.pickCombo(1, SetChannelRange::ColWire, Tool::TranslateKey(QStringLiteral("四线制")));
    QTableWidget *table = rig.editor.Table();
    table->item(1, SetChannelRange::ColA_C0 + 4)->setText(QStringLiteral("100"));
    table->item(1, column)->setText(text);
    // Every other row keeps the driver's first range, which takes no coefficient.
    for (int row : { 0, 2 })
        QVERIFY(
            rig.driver->GetCoefficientMask(cell(table, row, SetChannelRange::ColRange)).count(true)
            == 0);
    QCOMPARE(messageTexts(rig.save()), QStringList({ message }));
    const Tool::Struct_ChannelConfig stored = Tool::getChannelConfigName(QStringLiteral("edited"));
    QCOMPARE(stored.Number, message == QStringLiteral("添加成功！") ? 3 : 0);
}

// Choosing the same type leaves a hand-written range in place. Choosing the other type replaces
// the range with the first range the driver lists for it (empty if the list is empty), while wire
// and unit stay as they were.
void TestSetChannel::typeChangeResetsRangeOnly()
{
    EditorRig rig(QStringLiteral("Fluke 2638A"));
    QVERIFY(rig.ok);
    QTableWidget *table = rig.editor.Table();
    const QString wire = cell(table, 0, SetChannelRange::ColWire);
    const QString unit = cell(table, 0, SetChannelRange::ColUnit);
    const QString before = Tool::TextToKey(cell(table, 0, SetChannelRange::ColType));
    const QString other
        = before == QStringLiteral("铂电阻") ? QStringLiteral("热电偶") : QStringLiteral("铂电阻");
    table->item(0, SetChannelRange::ColRange)->setText(QStringLiteral("kept?"));
    // Picking the same type again changes nothing.
    rig.pickCombo(0, SetChannelRange::ColType, Tool::TranslateKey(before));
    QCOMPARE(cell(table, 0, SetChannelRange::ColRange), QStringLiteral("kept?"));
    rig.pickCombo(0, SetChannelRange::ColType, Tool::TranslateKey(other));
    QCOMPARE(cell(table, 0, SetChannelRange::ColRange), rig.driver->GetRangeList(other).value(0));
    QCOMPARE(cell(table, 0, SetChannelRange::ColWire), wire);
    QCOMPARE(cell(table, 0, SetChannelRange::ColUnit), unit);
}

// On LX30-TC, double-clicking columns 4, 5, 6 or 9 opens no editor and adds no cell widget, while
// the gain column still opens one.
void TestSetChannel::lx30TcCellsStayClosed()
{
    EditorRig rig(QStringLiteral("LX30-TC"));
    QVERIFY(rig.ok);
    for (int column : { 4, 5, 6, 9 }) {
        rig.editor.tw_cellDoubleClicked(0, column);
        QVERIFY(!rig.editor.EditorOpen());
        QVERIFY(!rig.editor.Table()->cellWidget(0, column));
    }
    rig.editor.tw_cellDoubleClicked(0, SetChannelRange::ColGain);
    QVERIFY(rig.editor.EditorOpen());
}

void TestSetChannel::sharedThermocoupleLetterIsTold_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("told");
    QTest::newRow("LX30-RM") << "LX30-RM" << true;
    // Only LX30-RM shows the hint; the other models keep it hidden.
    QTest::newRow("LX30-HT") << "LX30-HT" << false;
    QTest::newRow("LX30-TC") << "LX30-TC" << false;
    QTest::newRow("Fluke 2638A") << "Fluke 2638A" << false;
}

// A new LX30-RM table starts with the logger's first thermocouple letter in every row, and the
// logger measures all of them with the first row's: the editor says so above the table, naming
// the letter the rows start with, so nobody records type B unawares.
void TestSetChannel::sharedThermocoupleLetterIsTold()
{
    QFETCH(QString, model);
    QFETCH(bool, told);
    EditorRig rig(model);
    QVERIFY(rig.ok);
    // The dialog must be shown and exposed before visibility and geometry reflect the real layout.
    rig.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.editor));
    auto *hint = child<QLabel>(&rig.editor, "label_Hint");
    QCOMPARE(hint->isVisible(), told);
    if (!told)
        return;
    const QString letter = cell(rig.editor.Table(), 0, SetChannelRange::ColRange);
    QCOMPARE(letter, QStringLiteral("B"));
    QVERIFY2(hint->text().contains(letter + QStringLiteral("型")), qPrintable(hint->text()));
    QVERIFY(hint->text().contains(QStringLiteral("第一通道")));
    // Above the table, whole within the dialog's width.
    QVERIFY(hint->geometry().bottom() < rig.editor.Table()->geometry().top());
    // A label whose needed height at its width does not exceed its actual height shows its wrapped
    // text without clipping.
    QVERIFY(hint->heightForWidth(hint->width()) <= hint->height());
}

// Text typed into a line edit that is still open is not committed, so the save succeeds and keeps
// 0 for A/C0.
void TestSetChannel::openEditorIsNotSaved()
{
    EditorRig rig(QStringLiteral("Fluke 2638A"));
    QVERIFY(rig.ok);
    rig.editor.tw_cellDoubleClicked(0, SetChannelRange::ColA_C0);
    auto *line
        = qobject_cast<QLineEdit *>(rig.editor.Table()->cellWidget(0, SetChannelRange::ColA_C0));
    QVERIFY(line);
    line->setText(QStringLiteral("5"));
    // Only one editor at a time: a double-click elsewhere opens nothing.
    rig.editor.tw_cellDoubleClicked(1, SetChannelRange::ColA_C0);
    QVERIFY(!rig.editor.Table()->cellWidget(1, SetChannelRange::ColA_C0));
    const QList<ModalResponder::Seen> seen = rig.save();
    QCOMPARE(messageTexts(seen), QStringList({ QStringLiteral("添加成功！") }));
    QCOMPARE(rig.editor.result(), int(QDialog::Accepted));
    QCOMPARE(
        Tool::getChannelConfigName(QStringLiteral("edited")).A_C0.first(), QStringLiteral("0"));
}

void TestSetChannel::labelEditorTakesNoComma()
{
    EditorRig rig(QStringLiteral("Fluke 2638A"));
    QVERIFY(rig.ok);
    rig.editor.tw_cellDoubleClicked(0, SetChannelRange::ColLabel);
    auto *line
        = qobject_cast<QLineEdit *>(rig.editor.Table()->cellWidget(0, SetChannelRange::ColLabel));
    QVERIFY(line);
    line->clear();
    // keyClicks types one character at a time, so the editor's input filter drops the comma while
    // the quotes and the space pass through; clicking another cell commits the text.
    QTest::keyClicks(line, QStringLiteral("in,let 'x'"));
    rig.editor.tw_cellClicked(1, 1);
    QCOMPARE(cell(rig.editor.Table(), 0, SetChannelRange::ColLabel), QStringLiteral("inlet 'x'"));
}

// On LX30-HT each row's checkbox sits in a widget in column 0 and starts disabled. pt_All_clicked
// checks all rows and changes the button to its cancel text; a second call unchecks them and
// restores the text.
void TestSetChannel::allTogglesDisabledChecks()
{
    EditorRig rig(QStringLiteral("LX30-HT"));
    QVERIFY(rig.ok);
    auto checkOf
        = [&](int row) { return rig.editor.Table()->cellWidget(row, 0)->findChild<QCheckBox *>(); };
    QVERIFY(!checkOf(0)->isEnabled());
    // The sequence number carries only the editable flag.
    QCOMPARE(rig.editor.Table()->item(0, 1)->flags(), Qt::ItemFlags(Qt::ItemIsEditable));
    auto *all = child<QPushButton>(&rig.editor, "pushButton_All");
    rig.editor.pt_All_clicked();
    QCOMPARE(all->text(), QStringLiteral("取消全选"));
    for (int row = 0; row < 3; ++row)
        QVERIFY(checkOf(row)->isChecked());
    rig.editor.pt_All_clicked();
    QCOMPARE(all->text(), QStringLiteral("全选"));
    QVERIFY(!checkOf(2)->isChecked());
}

// The fixture's 16-channel record shows modules 1 and 2 checked and its own first-row values, with
// the wiring changed to two-wire. The short record has a one-field module string and Number 3 but
// two-entry lists: three rows are shown, the third with empty cells, and only module 1 is checked.
void TestSetChannel::pageShowsModulesAndRows()
{
    Tool::Struct_ChannelConfig c = config(QStringLiteral("shown"), 16);
    c.ChannelWire[0] = QStringLiteral("二线制");
    QVERIFY(Tool::addChannelConfig(c));
    Tool::Struct_ChannelConfig shortOne = config(QStringLiteral("short"), 2);
    shortOne.Module = QStringLiteral("1");
    shortOne.Number = 3; // lists of two: the third row shows empty cells
    QVERIFY(Tool::addChannelConfig(shortOne));

    SetChannel page;
    page.SetData(&m_context);
    page.ShowConfig(QStringLiteral("shown"));
    const QList<bool> expected { true, true, false, false, false, false };
    for (int k = 0; k < 6; ++k)
        QCOMPARE(page.findChild<QCheckBox *>(QStringLiteral("checkBox_Module%1").arg(k + 1))
                     ->isChecked(),
            expected.at(k));
    auto *table = child<QTableWidget>(&page, "tableWidget_List");
    QCOMPARE(table->rowCount(), 16);
    QCOMPARE(column(table, 0).last(), QStringLiteral("16"));
    QCOMPARE(cell(table, 0, 3), Tool::TranslateKey(QStringLiteral("铂电阻")));
    QCOMPARE(cell(table, 0, 4), QStringLiteral("PT385"));
    QCOMPARE(cell(table, 0, 5), Tool::TranslateKey(QStringLiteral("二线制")));
    QCOMPARE(cell(table, 0, 12), QStringLiteral("100"));

    page.ShowConfig(QStringLiteral("short"));
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(cell(table, 2, 1), QString());
    QVERIFY(page.findChild<QCheckBox *>(QStringLiteral("checkBox_Module1"))->isChecked());
    QVERIFY(!page.findChild<QCheckBox *>(QStringLiteral("checkBox_Module2"))->isChecked());
}

// The first delete asks, empties the table and keeps the name shown. A second delete of the same
// name asks again and writes a second audit entry, although the record is already gone, which
// reads back as Number 0.
void TestSetChannel::deleteTwiceAuditsTwice()
{
    QVERIFY(Tool::addChannelConfig(config(QuotedName, 2)));
    SetChannel page;
    page.SetData(&m_context);
    page.ShowConfig(QuotedName);
    ModalResponder responder;
    responder.answer(QStringLiteral("Yes"));
    responder.answer(QStringLiteral("Yes"));
    page.pt_Delete_clicked();
    QCOMPARE(child<QTableWidget>(&page, "tableWidget_List")->rowCount(), 0);
    QCOMPARE(child<QLineEdit>(&page, "lineEdit_Name")->text(), QuotedName);
    page.pt_Delete_clicked();
    QCOMPARE(responder.pending(), 0);
    QCOMPARE(responder.seen().first().text, QuotedName + QStringLiteral(":是否删除?"));
    const QString row = QStringLiteral("删除通道文件：") + QuotedName;
    QCOMPARE(auditTexts(), QStringList({ row, row }));
    QCOMPARE(Tool::getChannelConfigName(QuotedName).Number, 0);

    // Nothing shown: warn.
    SetChannel empty;
    empty.SetData(&m_context);
    responder.clearSeen();
    responder.answer(QStringLiteral("OK"));
    empty.pt_Delete_clicked();
    QCOMPARE(
        messageTexts(responder.seen()), QStringList({ QStringLiteral("请先选择需要删除的文件!") }));
}

// A config named by acquisition devices is refused before the delete question, with the devices'
// serial numbers joined by commas, and nothing is deleted or audited. After both devices are
// removed, one Yes deletes it and writes one audit entry.
void TestSetChannel::configurationInUseIsNotDeleted()
{
    QVERIFY(Tool::addChannelConfig(config(QStringLiteral("used"), 2)));
    for (const char *serial : { "SN-1", "SN-2" }) {
        Tool::Struct_AcquisitionDevice device;
        // The device number is the serial's last character, so "SN-1" gives 1.
        device.Number = QString::fromLatin1(serial).right(1).toInt();
        device.Model = QStringLiteral("Fluke 2638A");
        device.SerialNumber = QString::fromLatin1(serial);
        device.ChannelConfig = QStringLiteral("used");
        QVERIFY(Tool::addAcquisitionDevice(device));
    }
    SetChannel page;
    page.SetData(&m_context);
    page.ShowConfig(QStringLiteral("used"));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    page.pt_Delete_clicked();
    QCOMPARE(responder.pending(), 0);
    // Refused before the question, naming the devices.
    QCOMPARE(messageTexts(responder.seen()),
        QStringList({ QStringLiteral("采集设备SN-1,SN-2正在使用该配置文件，不能删除!") }));
    QCOMPARE(responder.seen().first().title, QStringLiteral("警告"));
    QCOMPARE(Tool::getChannelConfigName(QStringLiteral("used")).Number, 2);
    QVERIFY(audit().isEmpty());

    // Once no device uses it, it goes.
    QVERIFY(Tool::deleteAcquisitionDevice(QStringLiteral("SN-1")));
    QVERIFY(Tool::deleteAcquisitionDevice(QStringLiteral("SN-2")));
    responder.clearSeen();
    responder.answer(QStringLiteral("Yes"));
    page.pt_Delete_clicked();
    QCOMPARE(Tool::getChannelConfigName(QStringLiteral("used")).Number, 0);
    QCOMPARE(auditTexts(), QStringList({ QStringLiteral("删除通道文件：used") }));
}

// Without rights, New and Delete are disabled and Open stays enabled. Calling the slots directly
// shows no modal and leaves the record and the audit untouched.
void TestSetChannel::slotsWithoutRightRefuse()
{
    QVERIFY(Tool::addChannelConfig(config(QStringLiteral("kept"), 2)));
    m_context = contextWithRights(false);
    SetChannel page;
    page.SetData(&m_context);
    QVERIFY(!child<QPushButton>(&page, "pushButton_New")->isEnabled());
    QVERIFY(!child<QPushButton>(&page, "pushButton_Delete")->isEnabled());
    QVERIFY(child<QPushButton>(&page, "pushButton_Open")->isEnabled());
    page.ShowConfig(QStringLiteral("kept"));
    ModalResponder responder;
    page.pt_Delete_clicked();
    page.pt_New_clicked();
    QVERIFY(responder.seen().isEmpty());
    QCOMPARE(Tool::getChannelConfigName(QStringLiteral("kept")).Number, 2);
    QVERIFY(audit().isEmpty());
}

// Closing the new-config dialog and the chooser and answering No to the delete question must leave
// the audit empty and the record intact; a pending count of 0 proves each modal appeared.
void TestSetChannel::cancelledDialogsWriteNoAudit()
{
    QVERIFY(Tool::addChannelConfig(config(QStringLiteral("one"), 2)));
    SetChannel page;
    page.SetData(&m_context);
    ModalResponder responder;
    responder.close();
    page.pt_New_clicked();
    responder.close();
    page.pt_Open_clicked();
    responder.answer(QStringLiteral("No"));
    page.ShowConfig(QStringLiteral("one"));
    page.pt_Delete_clicked();
    QCOMPARE(responder.pending(), 0);
    QVERIFY(audit().isEmpty());
    QCOMPARE(Tool::getChannelConfigName(QStringLiteral("one")).Number, 2);
}

// The chooser lists records of every model by name. A double-click with no selected row leaves the
// name empty and the dialog rejected; after row 1 is selected it returns "b" and accepts. Opening
// through the page writes one view audit entry.
void TestSetChannel::chooserListsEveryModel()
{
    Tool::Struct_ChannelConfig a = config(QStringLiteral("a"), 1);
    Tool::Struct_ChannelConfig b = config(QStringLiteral("b"), 1);
    b.Mode = QStringLiteral("LX30-RM");
    QVERIFY(Tool::addChannelConfig(a));
    QVERIFY(Tool::addChannelConfig(b));
    SetChannelDisplay chooser;
    auto *table = child<QTableWidget>(&chooser, "tableWidget_List");
    QCOMPARE(column(table, 0), QStringList({ "a", "b" }));
    // No row selected: a double-click chooses nothing.
    chooser.pt_TableWidget_clicked(0, 0);
    QVERIFY(chooser.SelectedName.isEmpty());
    QCOMPARE(chooser.result(), int(QDialog::Rejected));
    table->selectRow(1);
    chooser.pt_TableWidget_clicked(1, 0);
    QCOMPARE(chooser.SelectedName, QStringLiteral("b"));
    QCOMPARE(chooser.result(), int(QDialog::Accepted));

    SetChannel page;
    page.SetData(&m_context);
    ModalResponder responder;
    responder.answer(QString(), [](QWidget *w) {
        auto *t = child<QTableWidget>(w, "tableWidget_List");
        t->selectRow(0);
        // The signal is emitted by hand inside the modal's handler, as a user's double-click
        // would, so the chooser closes with row 0 chosen.
        emit t->cellDoubleClicked(0, 0);
    });
    page.pt_Open_clicked();
    QCOMPARE(child<QLineEdit>(&page, "lineEdit_Name")->text(), QStringLiteral("a"));
    QCOMPARE(auditTexts(), QStringList({ QStringLiteral("查看通道文件：a") }));
}

// Builds the test runner's main, and the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestSetChannel)
#include "tst_setchannel.moc"
