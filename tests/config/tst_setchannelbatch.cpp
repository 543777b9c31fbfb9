/*
 * Tests for the batch dialog (SetChannelBatch) and the channel range editor (SetChannelRange),
 * driven through widgets found by object name, with modal boxes answered by ModalResponder.
 * initTestCase moves the working directory into a temporary directory. Before each test, init
 * opens a fresh default database there and empties ChannelConfig, so the only stored configuration
 * is the one a test saves; cleanup closes it. Editor tests build an EditorRig, whose SetData must
 * succeed before anything else is checked. Batch values flow from the dialog's 13-entry Values
 * list into table columns 4 and up, and coefficient files import into the same columns.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

#include "CoefficientFile.h"
#include "Collection.h"
#include "CollectionFactory.h"
#include "ConfigFixture.h"
#include "ModalResponder.h"
#include "SetChannelBatch.h"
#include "SetChannelRange.h"
#include "TestDatabase.h"

using namespace ConfigFixture;

namespace {

// Looks the widget up by object name and returns null when no child of that type has the name, so
// a renamed widget fails at the first dereference.
template <typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Gives n copies of text; n of zero or less gives an empty list.
QStringList repeat(int n, const QString &text)
{
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts << text;
    return texts;
}

// Item texts in combo order, so a whole list can be compared with what the driver returns.
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// One flag per edit, in the order CoefficientEdits() returns them; the tests expect seven.
QList<bool> enabledStates(const SetChannelBatch &dialog)
{
    QList<bool> states;
    for (const QLineEdit *edit : dialog.CoefficientEdits())
        states << edit->isEnabled();
    return states;
}

// A table of three rows whose every cell names its place ("r1c10").
std::unique_ptr<QTableWidget> namedTable()
{
    // Uses the editor's full ColumnCount, so ApplyBatch sees the same width as a real table, and
    // every cell is distinct, which shows exactly which cell was overwritten.
    auto table = std::make_unique<QTableWidget>(3, SetChannelRange::ColumnCount);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < SetChannelRange::ColumnCount; ++c)
            table->setItem(r, c, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    }
    return table;
}

// An editor over a real driver with `count` rows of the 2638A's module 1.
struct EditorRig
{
    // `ok` keeps SetData's result; every test that builds a rig verifies it before touching the
    // table.
    explicit EditorRig(int count = 5, const QString &model = QStringLiteral("Fluke 2638A"))
        : driver(newCollection(model))
    {
        Tool::Struct_ChannelConfig c;
        c.Name = QStringLiteral("batched");
        c.Mode = model;
        c.Module = QStringLiteral("1,0,0,0,0,0");
        c.Number = count;
        c.Way = QStringLiteral("内部补偿");
        c.Temp = QStringLiteral("0");
        ok = editor.SetData(driver.get(), c);
    }

    // Ticks the first QCheckBox inside the column-0 cell widget; the ticked rows are the ones
    // pt_Batch_clicked works on.
    void check(int row)
    {
        editor.Table()->cellWidget(row, 0)->findChild<QCheckBox *>()->setChecked(true);
    }

    // Declared before `editor`, so it is destroyed after it and outlives the pointer the editor
    // got from driver.get().
    std::unique_ptr<Collection> driver;
    SetChannelRange editor;
    bool ok = false;
};

// Fills the batch dialog: platinum type, "PT385", unit "℃", R0 100.
void platinumBatch(QWidget *w)
{
    // Each key goes through TranslateKey, so the matching item is found whether or not a
    // translator is installed.
    child<QComboBox>(w, "comboBox_Type")
        ->setCurrentText(Tool::TranslateKey(QStringLiteral("铂电阻")));
    child<QComboBox>(w, "comboBox_Range")->setCurrentText(QStringLiteral("PT385"));
    child<QComboBox>(w, "comboBox_Wire")
        ->setCurrentText(Tool::TranslateKey(QStringLiteral("四线制")));
    child<QComboBox>(w, "comboBox_Unit")->setCurrentText(QStringLiteral("℃"));
    child<QLineEdit>(w, "lineEdit_R0_C4")->setText(QStringLiteral("100"));
}

} // namespace

class TestSetChannelBatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void applyBatch_data();
    void applyBatch();
    void rangeSetsCoefficientFields_data();
    void rangeSetsCoefficientFields();
    void everyLx30RmRangeDisablesAll();
    void untouchedOkGivesEmptyCoefficients();
    void typeChangeRefillsRangeAndWire();
    void batchNeedsCheckedRows();
    void cancelLeavesTable();
    void import_data();
    void import();
    void importThroughTheButton();
    void openEditorWinsOverImport();
    void batchImportSave_data();
    void batchImportSave();

private:
    // Returns an empty string when the file cannot be opened; import verifies this,
    // importThroughTheButton does not.
    QString writeIni(const QString &name, const QByteArray &content);

    // One directory for the whole run, holding the working directory, the database and the written
    // files.
    QTemporaryDir m_dir;
};

void TestSetChannelBatch::initTestCase()
{
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestSetChannelBatch::init()
{
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    clearTable(QStringLiteral("ChannelConfig"));
}

void TestSetChannelBatch::cleanup()
{
    TestDatabase::closeDefault();
}

QString TestSetChannelBatch::writeIni(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(content);
    return path;
}

void TestSetChannelBatch::applyBatch_data()
{
    // Index into the 13 batch values; slot k lands in table column k + 4.
    QTest::addColumn<int>("slot"); // 0..12
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("type") << 0 << "铂电阻" << true;
    // The offset (slot 4) and gain (slot 3) replace their cells even with "0" or empty text.
    QTest::newRow("offset 0 replaces") << 4 << "0" << true;
    QTest::newRow("gain empty replaces") << 3 << "" << true;
    // In the coefficient slots 6 to 12, a value of exactly "0" leaves each cell as it was, while
    // an empty value clears it.
    QTest::newRow("A_C0 0 keeps") << 6 << "0" << false;
    QTest::newRow("B4_C6 0 keeps") << 12 << "0" << false;
    QTest::newRow("R0_C4 empty clears") << 10 << "" << true;
    QTest::newRow("R0_C4 100 replaces") << 10 << "100" << true;
    // The test is on the literal text, so "0.0" counts as a value and replaces.
    QTest::newRow("0.0 is not 0") << 7 << "0.0" << true;
}

void TestSetChannelBatch::applyBatch()
{
    QFETCH(int, slot);
    QFETCH(QString, value);
    QFETCH(bool, replaced);
    auto table = namedTable();
    QStringList values;
    // Values "v0" to "v12" are all distinct, so any cell written from the wrong slot shows.
    for (int k = 0; k < 13; ++k)
        values << QStringLiteral("v%1").arg(k);
    values[slot] = value;
    // Row numbers are 1-based: {1, 3} selects table rows 0 and 2, the same numbers SelectedRows()
    // gives after ticking rows 0 and 2.
    SetChannelRange::ApplyBatch(table.get(), { 1, 3 }, values);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < SetChannelRange::ColumnCount; ++c) {
            const QString own = QStringLiteral("r%1c%2").arg(r).arg(c);
            QString expected = own;
            // Columns 0–3 and all of row 1 never change. Example: slot 6 with "0" and replaced
            // false leaves r0c10 as "r0c10", while r0c11 becomes "v7".
            if (r != 1 && c >= 4) {
                const int k = c - 4;
                expected = k == slot ? (replaced ? value : own) : values.at(k);
            }
            QCOMPARE(cell(table.get(), r, c), expected);
        }
    }
}

void TestSetChannelBatch::rangeSetsCoefficientFields_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::newRow("PT385") << "铂电阻"
                           << "PT385"
                           << QList<bool> { false, false, false, false, true, false, false };
    QTest::newRow("thermocouple") << "热电偶"
                                  << "K"
                                  << QList<bool> { false, false, false, false, false, false,
                                         false };
}

void TestSetChannelBatch::rangeSetsCoefficientFields()
{
    QFETCH(QString, type);
    QFETCH(QString, range);
    QFETCH(QList<bool>, enabled);
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("Fluke 2638A")));
    SetChannelBatch dialog;
    dialog.SetData(driver.get());
    child<QLineEdit>(&dialog, "lineEdit_A_C0")->setText(QStringLiteral("3"));
    child<QComboBox>(&dialog, "comboBox_Type")->setCurrentText(Tool::TranslateKey(type));
    auto *ranges = child<QComboBox>(&dialog, "comboBox_Range");
    // Without this check, setCurrentText on a range that is not offered would leave the old range
    // selected, and the test would check the wrong case.
    QVERIFY(items(ranges).contains(range));
    ranges->setCurrentText(range);
    QCOMPARE(enabledStates(dialog), enabled);
    // A disabled field keeps its text.
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_A_C0")->text(), QStringLiteral("3"));
}

void TestSetChannelBatch::everyLx30RmRangeDisablesAll()
{
    // For LX30-RM every type and range disables all seven edits. The type count must be above zero
    // so the loop is not empty.
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("LX30-RM")));
    SetChannelBatch dialog;
    dialog.SetData(driver.get());
    auto *types = child<QComboBox>(&dialog, "comboBox_Type");
    auto *ranges = child<QComboBox>(&dialog, "comboBox_Range");
    QVERIFY(types->count() > 0);
    for (int t = 0; t < types->count(); ++t) {
        types->setCurrentIndex(t);
        for (int r = 0; r < ranges->count(); ++r) {
            ranges->setCurrentIndex(r);
            QCOMPARE(enabledStates(dialog),
                QList<bool>({ false, false, false, false, false, false, false }));
        }
    }
}

void TestSetChannelBatch::untouchedOkGivesEmptyCoefficients()
{
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("Fluke 2638A")));
    SetChannelBatch dialog;
    dialog.SetData(driver.get());
    // The slot is called directly, without exec(), and still accepts the dialog and fills Values
    // from the untouched defaults.
    dialog.pt_OK_clicked();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Values.size(), 13);
    // The first type offered for channel 101 is what the dialog starts with, shown as translated
    // text.
    const QString type = driver->GetTypeList(101).first();
    QCOMPARE(dialog.Values.at(0), Tool::TranslateKey(type));
    QCOMPARE(dialog.Values.at(1), driver->GetRangeList(type).first());
    QCOMPARE(dialog.Values.at(3), QStringLiteral("1"));
    QCOMPARE(dialog.Values.at(4), QStringLiteral("0"));
    QCOMPARE(dialog.Values.at(5), driver->GetUnitList(QStringLiteral("All")).first());
    // All seven coefficient slots come back empty; an empty slot clears its cells when applied
    // (see applyBatch).
    QCOMPARE(dialog.Values.mid(6), repeat(7, QString()));
}

void TestSetChannelBatch::typeChangeRefillsRangeAndWire()
{
    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("Fluke 2638A")));
    SetChannelBatch dialog;
    dialog.SetData(driver.get());
    auto *units = child<QComboBox>(&dialog, "comboBox_Unit");
    const QStringList unitsBefore = items(units);
    QCOMPARE(unitsBefore, driver->GetUnitList(QStringLiteral("All")));
    // Index 2 is chosen before the type changes. The unit list and that selection must survive
    // each type change, which refills only range and wire.
    units->setCurrentIndex(2);
    for (const QString &type : { QStringLiteral("直流电压"), QStringLiteral("铂电阻") }) {
        child<QComboBox>(&dialog, "comboBox_Type")->setCurrentText(Tool::TranslateKey(type));
        QCOMPARE(items(child<QComboBox>(&dialog, "comboBox_Range")), driver->GetRangeList(type));
        QCOMPARE(items(child<QComboBox>(&dialog, "comboBox_Wire")),
            Tool::ListToText(driver->GetWireList(type)));
        QCOMPARE(items(units), unitsBefore);
        QCOMPARE(units->currentIndex(), 2);
    }
}

void TestSetChannelBatch::batchNeedsCheckedRows()
{
    EditorRig rig;
    QVERIFY(rig.ok);
    ModalResponder responder;
    // No rows are ticked, so the batch is refused with a warning that this answer closes.
    responder.answer(QStringLiteral("OK"));
    rig.editor.pt_Batch_clicked();
    QCOMPARE(messageTexts(responder.seen()), QStringList({ QStringLiteral("请先选择通道！") }));
    QCOMPARE(responder.seen().first().title, QStringLiteral("警告"));
}

void TestSetChannelBatch::cancelLeavesTable()
{
    EditorRig rig;
    QVERIFY(rig.ok);
    rig.check(0);
    rig.check(2);
    QList<QStringList> before;
    for (int c = 0; c < SetChannelRange::ColumnCount; ++c)
        before << column(rig.editor.Table(), c);
    ModalResponder responder;
    // The dialog is filled first, so a cancel that leaves the table unchanged shows the filled
    // values were thrown away.
    responder.answer(QStringLiteral("取消"), platinumBatch);
    rig.editor.pt_Batch_clicked();
    // Zero pending answers shows the dialog actually appeared and was closed.
    QCOMPARE(responder.pending(), 0);
    QCOMPARE(responder.seen().first().objectName, QStringLiteral("SetChannelBatch"));
    QCOMPARE(rig.editor.SelectedRows(), QList<int>({ 1, 3 }));
    for (int c = 0; c < SetChannelRange::ColumnCount; ++c)
        QCOMPARE(column(rig.editor.Table(), c), before.at(c));
}

void TestSetChannelBatch::import_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("imported");
    // The rig's five rows start at "0" in the coefficient columns, which a file without entries
    // must leave as they are.
    const QStringList zeros = repeat(5, QStringLiteral("0"));
    // Values go to rows in order and are trimmed, and unfilled rows keep "0"; a list longer than
    // the row count, as in B3 with six values, is cut to five.
    QTest::newRow("three A_C0 into five rows")
        << QByteArray("[Standardizer]\nA_C0=0.1, 0.2 ,0.3\n") << 10
        << QStringList { "0.1", "0.2", "0.3", "0", "0" } << true;
    QTest::newRow("B0 as fallback") << QByteArray("[Standardizer]\nB0=1,2\n") << 10
                                    << QStringList { "1", "2", "0", "0", "0" } << true;
    // When both keys are present, A_C0 is used and B0 is ignored, giving {7, 0, 0, 0, 0} in column
    // 10.
    QTest::newRow("A_C0 wins over B0") << QByteArray("[Standardizer]\nB0=1,2\nA_C0=7\n") << 10
                                       << QStringList { "7", "0", "0", "0", "0" } << true;
    QTest::newRow("D_C3 from B3") << QByteArray("[Standardizer]\nB3=4,5,6,7,8,9\n") << 13
                                  << QStringList { "4", "5", "6", "7", "8" } << true;
    QTest::newRow("single value") << QByteArray("[Standardizer]\nR0_C4=100.5\n") << 14
                                  << QStringList { "100.5", "0", "0", "0", "0" } << true;
    // Text is copied as written, with no number check, so "abc" is imported.
    QTest::newRow("exponent as written") << QByteArray("[Standardizer]\nB4_C6=1.25E-4,abc\n") << 16
                                         << QStringList { "1.25E-4", "abc", "0", "0", "0" } << true;
    QTest::newRow("gains") << QByteArray("[Standardizer]\nMX_B_M=2,3,4,5,6\nMX_B_B=-1\n") << 7
                           << QStringList { "2", "3", "4", "5", "6" } << true;
    QTest::newRow("offsets") << QByteArray("[Standardizer]\nMX_B_M=2,3,4,5,6\nMX_B_B=-1\n") << 8
                             << QStringList { "-1", "0", "0", "0", "0" } << true;
    // A file that gives no entry says so and changes nothing.
    QTest::newRow("other group") << QByteArray("[Other]\nA_C0=1,2,3\n") << 10 << zeros << false;
    // Key lookup is case-sensitive, and only the Standardizer group is read.
    QTest::newRow("lower-case key")
        << QByteArray("[Standardizer]\na_c0=1,2,3\n") << 10 << zeros << false;
    QTest::newRow("group without keys") << QByteArray("[Standardizer]\n") << 10 << zeros << false;
    QTest::newRow("empty file") << QByteArray("\n") << 10 << zeros << false;
    // Empty content stands for a file never written: the path points at absent.ini.
    QTest::newRow("missing file") << QByteArray() << 10 << zeros << false;
}

void TestSetChannelBatch::import()
{
    QFETCH(QByteArray, content);
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    QFETCH(bool, imported);
    EditorRig rig;
    QVERIFY(rig.ok);
    const QString path = content.isEmpty() ? m_dir.filePath(QStringLiteral("absent.ini"))
                                           : writeIni(QStringLiteral("c.ini"), content);
    QVERIFY(!path.isEmpty());
    const QStringList labels = ConfigFixture::column(rig.editor.Table(), SetChannelRange::ColLabel);
    ModalResponder responder;
    // A message box comes only when nothing is imported, so only then is an answer queued.
    if (!imported)
        responder.answer(QStringLiteral("OK"));
    rig.editor.ImportFile(path);
    // Lets a queued box be shown and answered before the texts are checked.
    QCoreApplication::processEvents();
    // Entries are imported silently; no entry at all is said.
    QCOMPARE(messageTexts(responder.seen()),
        imported ? QStringList() : QStringList { QStringLiteral("系数文件中没有可导入的系数！") });
    QCOMPARE(ConfigFixture::column(rig.editor.Table(), column), expected);
    // The label column must come through any import unchanged.
    QCOMPARE(ConfigFixture::column(rig.editor.Table(), SetChannelRange::ColLabel), labels);
}

void TestSetChannelBatch::importThroughTheButton()
{
    EditorRig rig(2);
    QVERIFY(rig.ok);
    const QString path = writeIni(QStringLiteral("b.ini"), "[Standardizer]\nC_C2=9,8,7\n");
    QWidget *askedParent = nullptr;
    // Replaces the path prompt, so no file dialog opens, and records the parent it was given.
    rig.editor.AskImportPath = [&](QWidget *parent) {
        askedParent = parent;
        return path;
    };
    rig.editor.pt_Import_clicked();
    QCOMPARE(askedParent, &rig.editor);
    // With two rows, only the first two of the three C_C2 values are used.
    QCOMPARE(column(rig.editor.Table(), 12), QStringList({ "9", "8" }));
    // An empty path means the prompt was cancelled; the "x" placed next must survive the import.
    rig.editor.AskImportPath = [](QWidget *) { return QString(); };
    rig.editor.Table()->item(0, 12)->setText(QStringLiteral("x"));
    rig.editor.pt_Import_clicked();
    QCOMPARE(cell(rig.editor.Table(), 0, 12), QStringLiteral("x"));
}

void TestSetChannelBatch::openEditorWinsOverImport()
{
    EditorRig rig(2);
    QVERIFY(rig.ok);
    // A double click opens a QLineEdit over row 0, column 10. Import leaves that cell to the open
    // editor, and a click elsewhere commits "7", while row 1 takes 2 from the file.
    rig.editor.tw_cellDoubleClicked(0, 10);
    auto *line = qobject_cast<QLineEdit *>(rig.editor.Table()->cellWidget(0, 10));
    QVERIFY(line);
    line->setText(QStringLiteral("7"));
    rig.editor.ImportFile(writeIni(QStringLiteral("o.ini"), "[Standardizer]\nA_C0=1,2\n"));
    QCOMPARE(line->text(), QStringLiteral("7"));
    rig.editor.tw_cellClicked(1, 1);
    QCOMPARE(column(rig.editor.Table(), 10), QStringList({ "7", "2" }));
}

void TestSetChannelBatch::batchImportSave_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

void TestSetChannelBatch::batchImportSave()
{
    QFETCH(bool, english);
    QTranslator translator;
    if (english) {
        // The compiled English translation is read from MERVO_BINARY_DIR. The check below makes
        // sure the English row really runs translated.
        QVERIFY(translator.load(QDir(qEnvironmentVariable("MERVO_BINARY_DIR"))
                                    .filePath(QStringLiteral("mervo_en.qm"))));
        QCoreApplication::installTranslator(&translator);
        QVERIFY(Tool::TranslateKey(QStringLiteral("铂电阻")) != QStringLiteral("铂电阻"));
    }
    EditorRig rig;
    QVERIFY(rig.ok);
    // Rows 0–2 are ticked, which makes channels 101–103 platinum.
    for (int row = 0; row < 3; ++row)
        rig.check(row);
    // Row 4 is never touched, so its type, turned back from shown text into a key, is what the
    // last two stored rows must keep.
    const QString firstType
        = Tool::TextToKey(cell(rig.editor.Table(), 4, SetChannelRange::ColType));
    ModalResponder responder;
    // The dialog's accept button reads "OK" in English and "确定" in Chinese.
    responder.answer(english ? QStringLiteral("OK") : QStringLiteral("确定"), platinumBatch);
    rig.editor.pt_Batch_clicked();
    QCOMPARE(responder.pending(), 0);
    // The import comes after the batch, so its gains replace the batch's in all five rows.
    rig.editor.ImportFile(
        writeIni(QStringLiteral("g.ini"), "[Standardizer]\nMX_B_M=1.5,2,2.5,3,3.5\n"));
    responder.answer(QStringLiteral("OK"));
    rig.editor.pt_Save_clicked();
    QCOMPARE(messageTexts(responder.seen()).last(),
        english ? QStringLiteral("Added successfully!") : QStringLiteral("添加成功！"));
    // Stored lists are compared as keys, so the same expectations hold for both languages.
    QCoreApplication::removeTranslator(&translator);

    const Tool::Struct_ChannelConfig stored = Tool::getChannelConfigName(QStringLiteral("batched"));
    QCOMPARE(stored.Number, 5);
    QCOMPARE(stored.ChannelNumber, QStringList({ "101", "102", "103", "104", "105" }));
    QCOMPARE(stored.ChannelLabel, QStringList({ "CH101", "CH102", "CH103", "CH104", "CH105" }));
    const QString platinum = QStringLiteral("铂电阻");
    QCOMPARE(
        stored.ChannelType, QStringList({ platinum, platinum, platinum, firstType, firstType }));
    QCOMPARE(stored.ChannelFunction.mid(0, 3), repeat(3, QStringLiteral("PT385")));
    QCOMPARE(stored.ChannelWire.mid(0, 3), repeat(3, QStringLiteral("四线制")));
    QCOMPARE(stored.ChannelUnit.mid(0, 3), repeat(3, QStringLiteral("℃")));
    QCOMPARE(stored.MX_B_M, QStringList({ "1.5", "2", "2.5", "3", "3.5" }));
    // The batch left the offset at its default "0", so it matches the rows it did not touch.
    QCOMPARE(stored.MX_B_B, repeat(5, QStringLiteral("0")));
    // R0_C4 from the batch reaches only the three ticked rows.
    QCOMPARE(stored.R0_C4, QStringList({ "100", "100", "100", "0", "0" }));
    // Empty coefficient fields of the batch cleared the first three rows.
    QCOMPARE(stored.A_C0, QStringList({ "", "", "", "0", "0" }));
}

QTEST_MAIN(TestSetChannelBatch)
#include "tst_setchannelbatch.moc"
