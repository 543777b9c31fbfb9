/*
 * Tests the calibration start dialog, the dialog for per-set-point limits and the two
 * channel-choice dialogs by driving their widgets by object name, each test against a fresh
 * temporary database. init stores two channel configurations and lists two acquisition devices in
 * m_context. Each dialog gets that context through SetData, and a test reads back what an accepted
 * click wrote into it; a refusal is read as the one message box ModalResponder answers plus a
 * Rejected result. markContext and contextMarked preload the context with -77 values, so a refused
 * start can be shown to have written nothing. Tests that type first show and activate the dialog,
 * because focus changes drive the count field's fix-up.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "CalibrationChPosteriori.h"
#include "CalibrationChPrior.h"
#include "CalibrationFixture.h"
#include "CalibrationIndex.h"
#include "CalibrationIndexPosteriori.h"
#include "Fonts.h"
#include "ModalResponder.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"

using namespace CalibrationFixture;

namespace {

// Looks the widget up by objectName. A missing one is logged by name and returned as null, so the
// warning shows which name no longer matches the form.
template <typename T> T *child(QWidget *w, const char *name)
{
    // findChild searches all descendants, not only direct children, so widgets inside layouts and
    // group boxes are found too.
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qWarning("missing %s", name);
    return c;
}

// Writes into row 0 from firstColumn onward and expects an item already in each cell. With
// firstColumn 1, column 0 keeps its text, which the limit table uses as a label column.
void setCells(QTableWidget *table, const QStringList &texts, int firstColumn = 0)
{
    for (int i = 0; i < texts.size(); ++i)
        table->item(0, firstColumn + i)->setText(texts.at(i));
}

// Clicks the button and answers one box with OK when there is one; returns its text.
QString clickAnswering(QWidget *dialog, const char *button, bool expectBox)
{
    // The responder is set up before the click because the box opens modally inside click() and
    // would otherwise block it.
    ModalResponder responder;
    if (expectBox)
        responder.answer(QStringLiteral("OK"));
    child<QPushButton>(dialog, button)->click();
    if (!expectBox)
        return QString();
    // A box was expected but none came: the marker text makes the caller's comparison fail and
    // show that.
    if (responder.seen().isEmpty())
        return QStringLiteral("<no box>");
    // Only the first box is reported, as "title|text", which the tests compare with a title such
    // as "警告" joined to the message.
    return responder.seen().first().title + QLatin1Char('|') + responder.seen().first().text;
}

QString systemSet(const QString &key)
{
    // getSystemSet's success flag is ignored, so a key that is not stored shows up as the empty
    // value.
    QString value;
    Tool::getSystemSet(key, value);
    return value;
}

// Shows the start dialog active with the focus in its set-point count, as a user about to type
// one; null when the window or the field cannot get there.
QLineEdit *focusedCount(QWidget *dialog)
{
    // Keyboard focus only arrives once the window is active, so the dialog is shown and activated
    // before the field is focused.
    dialog->show();
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog))
        return nullptr;
    auto *count = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_CalibrationNumber"));
    if (!count)
        return nullptr;
    count->setFocus();
    // Focus comes through window-system events, so it is polled every 10 ms for at most 5 s rather
    // than checked once.
    QDeadlineTimer deadline(5000);
    while (!count->hasFocus() && !deadline.hasExpired())
        QTest::qWait(10);
    return count->hasFocus() ? count : nullptr;
}

} // namespace

class TestCalibrationWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void duplicateNamesInOrder_data();
    void duplicateNamesInOrder();
    void setPointsAndOrder_data();
    void setPointsAndOrder();
    void contextFieldsWritten();
    void countFieldFixesUpAndKeepsTheSetPoints_data();
    void countFieldFixesUpAndKeepsTheSetPoints();
    void countRetypedKeepsTheSetPoints_data();
    void countRetypedKeepsTheSetPoints();
    void refusals_data();
    void refusals();
    void typedFieldWithoutANumber_data();
    void typedFieldWithoutANumber();
    void numberFieldRanges_data();
    void numberFieldRanges();
    void integerFieldsRefuseAFraction_data();
    void integerFieldsRefuseAFraction();
    void storedFractionRefused();
    void keysWrittenAlsoWhenRejected();
    void typedCountChangesTheTableAtOnce();
    void nineSetPointsShowWhole();
    void nameWithOrphanSamplesRefused_data();
    void nameWithOrphanSamplesRefused();
    void posterioriNeedsAPriorSource();

    void limitTableAndRefusal();
    void limitsInSetPointOrder();
    void newestPriorFirst();
    void unknownPriorProject();

    void priorChannelsNumberedByBatch();
    void posterioriChannelsTickable();
    void posterioriNothingSelected();
    void posterioriShortStateList();
    void posterioriStatesFollowChannelNumbers();

private:
    // Builds a start dialog that would be accepted as it stands, so each test changes only the
    // field it checks.
    std::unique_ptr<CalibrationIndex> indexDialog(bool posteriori = false);

    // Created fresh in init and deleted in cleanup only after the database in it is closed.
    QTemporaryDir *m_dir = nullptr;
    // Reset in each init. The dialogs keep a pointer to it through SetData, so it must outlive
    // every dialog built on it.
    Struct_Context m_context;
};

void TestCalibrationWizard::initTestCase()
{
    // The forms' Song face as the program maps it: the sizes below are those users see.
    Fonts::installSubstitutions();
}

void TestCalibrationWizard::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
    // Clears whatever the previous test's dialog wrote, so a value seen here was written in this
    // test.
    m_context = Struct_Context();
    m_context.CurrentUser.Name = QStringLiteral("Admin");
    // cfgA has four channel units and cfgB two. The devices are numbered 1 and 2, so combo index 1
    // picks device 2 on cfgB.
    QVERIFY(
        Tool::addChannelConfig(channelConfig(QStringLiteral("cfgA"), { "℃", "%RH", "℃", "℃" })));
    QVERIFY(Tool::addChannelConfig(channelConfig(QStringLiteral("cfgB"), { "℃", "℃" })));
    m_context.AcquisitionDeviceList << device(QStringLiteral("cfgA"), 1)
                                    << device(QStringLiteral("cfgB"), 2);
}

void TestCalibrationWizard::cleanup()
{
    // The database is closed before the directory holding its files is removed.
    TestDatabase::closeDefault();
    delete m_dir;
    m_dir = nullptr;
}

std::unique_ptr<CalibrationIndex> TestCalibrationWizard::indexDialog(bool posteriori)
{
    // Set before SetData so the dialog built from the context sees the kind of project. The count
    // fix-up shows it: the lowest count is 3 for prior and 1 for posteriori.
    m_context.PosterioriFlag = posteriori;
    std::unique_ptr<CalibrationIndex> d(new CalibrationIndex(nullptr));
    d->SetData(&m_context);
    child<QLineEdit>(d.get(), "lineEdit_Name")->setText(QStringLiteral("P1"));
    // Three distinct set points, matching the count field's starting value, so the start passes.
    setCells(child<QTableWidget>(d.get(), "tableWidget_CalibrationTemp"), { "50", "80", "100" });
    return d;
}

// When several tables hold the name, only one message appears, and it follows a fixed order:
// verification, then prior, then posteriori. The tables are filled in the reverse order, so the
// expected message does not come from insertion order.
void TestCalibrationWizard::duplicateNamesInOrder_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("message");
    QTest::newRow("verification") << QStringList { "Parameters" } << "项目名称与验证项目名称重复！";
    QTest::newRow("prior") << QStringList { "Prior" } << "项目名称与验前项目名称重复！";
    QTest::newRow("posteriori") << QStringList { "Posteriori" } << "项目名称与验后项目名称重复！";
    QTest::newRow("all three") << QStringList { "Posteriori", "Prior", "Parameters" }
                               << "项目名称与验证项目名称重复！";
    QTest::newRow("prior and posteriori")
        << QStringList { "Posteriori", "Prior" } << "项目名称与验前项目名称重复！";
}

void TestCalibrationWizard::duplicateNamesInOrder()
{
    QFETCH(QStringList, tables);
    QFETCH(QString, message);
    // The single quote checks that the duplicate is still found for a name containing a quote
    // character.
    const QString name = QStringLiteral("Dup'1");
    for (const QString &t : tables) {
        // Verification projects go into their own table with a start time; the other kinds go
        // through addCalibration under the table name.
        if (t == QLatin1String("Parameters")) {
            Tool::Struct_Parameters p;
            p.Name = name;
            p.Start = QStringLiteral("2024-01-01 00:00:00");
            QVERIFY(Tool::addParameters(p));
        } else {
            QVERIFY(Tool::addCalibration(t,
                priorProject(name, QStringLiteral("cfgA"), QStringLiteral("2024-01-01 00:00:00"),
                    QStringLiteral("合格"))));
        }
    }
    auto d = indexDialog();
    child<QLineEdit>(d.get(), "lineEdit_Name")->setText(name);
    // The duplicate is caught on the start click with a warning, and the dialog stays open as
    // Rejected.
    QCOMPARE(clickAnswering(d.get(), "pushButton_Start", true), QStringLiteral("警告|") + message);
    QCOMPARE(d->result(), int(QDialog::Rejected));
}

// Order 0 sorts the set points ascending and order 1 descending. Values are compared after
// rounding to two decimals. For example, 50.001 and 50.004 both become 50.00 and are refused as
// equal, while 50.126 becomes 50.13 and sorts after -20. A refused cell is named by its 1-based
// position and its text.
void TestCalibrationWizard::setPointsAndOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<double>>("dots");
    QTest::newRow("ascending") << 0 << QStringList { "100", "50", "80" } << ""
                               << QList<double> { 50, 80, 100 };
    QTest::newRow("descending") << 1 << QStringList { "100", "50", "80" } << ""
                                << QList<double> { 100, 80, 50 };
    QTest::newRow("form's zeros") << 0 << QStringList { "0", "0", "0" } << "校准温度不能相同!"
                                  << QList<double> {};
    QTest::newRow("50 and 50.0") << 0 << QStringList { "50", "50.0", "80" } << "校准温度不能相同!"
                                 << QList<double> {};
    QTest::newRow("equal after rounding")
        << 0 << QStringList { "50.001", "50.004", "80" } << "校准温度不能相同!" << QList<double> {};
    QTest::newRow("rounded to 2 decimals")
        << 0 << QStringList { "50.126", "-20", "80" } << "" << QList<double> { -20, 50.13, 80 };
    // A refused cell is named with what it holds.
    QTest::newRow("empty cell") << 0 << QStringList { "50", "", "80" } << "温度点2“”不是数字！"
                                << QList<double> {};
    QTest::newRow("not a number") << 0 << QStringList { "50", "80", "abc" }
                                  << "温度点3“abc”不是数字！" << QList<double> {};
    // A 1 followed by 400 zeros lies beyond the largest double, so it reads as no number, like
    // inf, nan and 1e999 below.
    const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    QTest::newRow("too large for a double")
        << 0 << QStringList { "50", "80", huge }
        << QStringLiteral("温度点3“%1”不是数字！").arg(huge) << QList<double> {};
    for (const char *none : { "inf", "-inf", "nan", "1e999" })
        QTest::newRow(none) << 0 << QStringList { none, "50", "80" }
                            << QStringLiteral("温度点1“%1”不是数字！").arg(none)
                            << QList<double> {};
}

void TestCalibrationWizard::setPointsAndOrder()
{
    QFETCH(int, order);
    QFETCH(QStringList, cells);
    QFETCH(QString, message);
    QFETCH(QList<double>, dots);
    auto d = indexDialog();
    child<QComboBox>(d.get(), "comboBox_Order")->setCurrentIndex(order);
    setCells(child<QTableWidget>(d.get(), "tableWidget_CalibrationTemp"), cells);
    // The responder is armed only when a box is expected, so an accepted row also proves that no
    // box came up.
    const QString seen = clickAnswering(d.get(), "pushButton_Start", !message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // CalibrationDot holds the set points sorted in the chosen order, not in table order.
        QCOMPARE(m_context.CalibrationDot, dots);
    } else {
        QCOMPARE(seen, QStringLiteral("警告|") + message);
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }
}

void TestCalibrationWizard::contextFieldsWritten()
{
    auto d = indexDialog();
    // Index 1 is the second listed device, number 2 on cfgB, which the context then checks.
    child<QComboBox>(d.get(), "comboBox_AcquisitionDevice")->setCurrentIndex(1);
    child<QLineEdit>(d.get(), "lineEdit_ChannelNumber")->setText(QStringLiteral("8"));
    child<QLineEdit>(d.get(), "lineEdit_Delay")->setText(QStringLiteral("0"));
    child<QCheckBox>(d.get(), "checkBox_Cooling")->setChecked(true);
    child<QLineEdit>(d.get(), "lineEdit_Cooling")->setText(QStringLiteral("30.5"));
    child<QLineEdit>(d.get(), "lineEdit_StabilityTemp")->setText(QStringLiteral("0.1"));
    child<QLineEdit>(d.get(), "lineEdit_StabilityTime")->setText(QStringLiteral("4"));
    child<QLineEdit>(d.get(), "lineEdit_Criteria")->setText(QStringLiteral("0.03"));
    child<QLineEdit>(d.get(), "lineEdit_Offset")->setText(QStringLiteral("1.2"));
    child<QLineEdit>(d.get(), "lineEdit_PosterioriOffset")->setText(QStringLiteral("0.4"));
    child<QLineEdit>(d.get(), "lineEdit_CalibrationTime")->setText(QStringLiteral("2"));
    // No box is expected: every field holds an in-range value.
    clickAnswering(d.get(), "pushButton_Start", false);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(m_context.CalibrationName, QStringLiteral("P1"));
    QCOMPARE(m_context.AcquisitionDevice.Number, 2);
    QCOMPARE(m_context.AcquisitionDevice.ChannelConfig, QStringLiteral("cfgB"));
    // The order combo is left at index 0, which gives the ascending order's text.
    QCOMPARE(m_context.CalibrationOrder, QStringLiteral("升温"));
    QCOMPARE(m_context.BatchChNum, 8);
    QCOMPARE(m_context.CalibrationDot, (QList<double> { 50, 80, 100 }));
    // A delay of 0 is the lowest the delay field takes.
    QCOMPARE(m_context.Delay, 0);
    QCOMPARE(m_context.CoolingEnable, true);
    QCOMPARE(m_context.CoolingTemp, 30.5);
    QCOMPARE(m_context.StabilityIndex_Temp, 0.1);
    QCOMPARE(m_context.StabilityIndex_Time, 4);
    QCOMPARE(m_context.CriteriaIndex, 0.03);
    QCOMPARE(m_context.DeviationIndex_Front, 1.2);
    QCOMPARE(m_context.DeviationIndex_Back, 0.4);
    QCOMPARE(m_context.CalibrationTime, 2);
    auto *devices = child<QComboBox>(d.get(), "comboBox_AcquisitionDevice");
    // The serial number tells two units of one model apart.
    QCOMPARE(devices->itemText(0), QStringLiteral("1_Fluke 2638A (SN1)"));
    // The title is checked so the start dialog keeps its own title whatever the form file sets.
    QCOMPARE(d->windowTitle(), QStringLiteral("校准指标"));
}

void TestCalibrationWizard::countFieldFixesUpAndKeepsTheSetPoints_data()
{
    QTest::addColumn<bool>("posteriori");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("said"); // the box as the field is left, empty for none
    // On leaving the field, a count below the lowest or an empty one is replaced by the lowest
    // with one warning. Counts in range stay without a box.
    const QString prior = "警告|校准点数须为3至9之间的整数，已改为3。";
    QTest::newRow("prior, 1 becomes 3") << false << "1" << 3 << prior;
    QTest::newRow("prior, 2 becomes 3") << false << "2" << 3 << prior;
    QTest::newRow("prior, empty becomes 3") << false << "" << 3 << prior;
    QTest::newRow("prior, 5") << false << "5" << 5 << "";
    QTest::newRow("posteriori, 1") << true << "1" << 1 << "";
    QTest::newRow("posteriori, 2") << true << "2" << 2 << "";
    QTest::newRow("posteriori, 0 becomes 1")
        << true << "0" << 1 << "警告|校准点数须为1至9之间的整数，已改为1。";
}

// The count fixed up as the field is left: the set point typed before stays, the points added
// read 0.
void TestCalibrationWizard::countFieldFixesUpAndKeepsTheSetPoints()
{
    QFETCH(bool, posteriori);
    QFETCH(QString, typed);
    QFETCH(int, columns);
    QFETCH(QString, said);
    auto d = indexDialog(posteriori);
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    auto *count = child<QLineEdit>(d.get(), "lineEdit_CalibrationNumber");
    auto *table = child<QTableWidget>(d.get(), "tableWidget_CalibrationTemp");
    // A set point typed before the count changes, to show that existing cells survive the table
    // resize.
    table->item(0, 0)->setText(QStringLiteral("55"));
    count->setFocus();
    QTRY_VERIFY(count->hasFocus());
    count->selectAll();
    // After selectAll, Delete empties the field, so the empty row leaves nothing typed.
    QTest::keyClick(count, Qt::Key_Delete);
    if (!typed.isEmpty())
        QTest::keyClicks(count, typed);
    // Editing finishes when the focus leaves the field.
    ModalResponder responder;
    if (!said.isEmpty())
        responder.answer(QStringLiteral("OK"));
    // Moving focus away ends the edit. That triggers the fix-up and its box, so the responder is
    // armed before this.
    child<QLineEdit>(d.get(), "lineEdit_Name")->setFocus();
    QTRY_VERIFY(!count->hasFocus());
    // Waits until the responder has finished with any box, so the list of boxes seen is complete.
    QVERIFY(responder.waitDone());
    QStringList seen;
    for (const ModalResponder::Seen &box : responder.seen())
        seen << box.title + "|" + box.text;
    QCOMPARE(seen, said.isEmpty() ? QStringList() : QStringList { said });
    QCOMPARE(count->text(), QString::number(columns));
    QCOMPARE(table->columnCount(), columns);
    // Column 0 reads 55 as typed, and columns 1 and 2 keep 80 and 100 from indexDialog. Columns
    // added beyond them read 0. For example, prior "5" gives 55, 80, 100, 0, 0, and posteriori "1"
    // leaves only 55.
    const QStringList typedPoints { "55", "80", "100" };
    QCOMPARE(table->rowCount(), 1);
    for (int i = 0; i < columns; ++i) {
        QCOMPARE(table->item(0, i)->text(), typedPoints.value(i, QStringLiteral("0")));
        // Headers are renumbered from 1 for each column after the resize.
        QCOMPARE(table->horizontalHeaderItem(i)->text(),
            QStringLiteral("温度点") + QString::number(i + 1));
    }
}

void TestCalibrationWizard::countRetypedKeepsTheSetPoints_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("cells"); // the row as it stands after the field is left
    // Growing the count adds cells reading 0; shrinking it drops cells from the end.
    QTest::newRow("the same count") << "4" << QStringList { "50", "80", "100", "120" };
    QTest::newRow("one more") << "5" << QStringList { "50", "80", "100", "120", "0" };
    QTest::newRow("one fewer") << "3" << QStringList { "50", "80", "100" };
}

// Four set points typed, then the count typed again as a user does (select, type, leave the
// field): the points typed stay, only those the new count drops go, and 确定 takes them.
void TestCalibrationWizard::countRetypedKeepsTheSetPoints()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, cells);
    auto d = indexDialog();
    QLineEdit *count = focusedCount(d.get());
    QVERIFY(count);
    auto *table = child<QTableWidget>(d.get(), "tableWidget_CalibrationTemp");
    count->selectAll();
    // The count is raised from 3 to 4 first, so the retyped count starts from a four-column table.
    QTest::keyClicks(count, QStringLiteral("4"));
    child<QLineEdit>(d.get(), "lineEdit_Name")->setFocus();
    QTRY_VERIFY(!count->hasFocus());
    QCOMPARE(table->columnCount(), 4);
    setCells(table, { "50", "80", "100", "120" });

    count->setFocus();
    QTRY_VERIFY(count->hasFocus());
    count->selectAll();
    QTest::keyClicks(count, typed);
    child<QLineEdit>(d.get(), "lineEdit_Name")->setFocus();
    QTRY_VERIFY(!count->hasFocus());
    QStringList seen;
    for (int i = 0; i < table->columnCount(); ++i)
        seen << table->item(0, i)->text();
    QCOMPARE(seen, cells);

    // A new column reading 0 would sort first in ascending order. Writing 150 there keeps 50 as
    // the first set point that the last check expects.
    if (cells.last() == QLatin1String("0"))
        table->item(0, cells.size() - 1)->setText(QStringLiteral("150"));
    QCOMPARE(clickAnswering(d.get(), "pushButton_Start", false), QString());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // The accepted start takes exactly the columns left after the retyped count.
    QCOMPARE(m_context.CalibrationDot.size(), cells.size());
    QCOMPARE(m_context.CalibrationDot.first(), 50.0);
}

void TestCalibrationWizard::refusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // An empty project name is refused before anything else is checked.
    QTest::newRow("no name") << "lineEdit_Name"
                             << ""
                             << "请先输入项目名称!";
    QTest::newRow("scan interval 0") << "scan"
                                     << "0"
                                     << "采集设备参数错误！";
    QTest::newRow("model without driver") << "model"
                                          << "Fluke 9999"
                                          << "采集设备参数错误！";
}

void TestCalibrationWizard::refusals()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // The scan and model rows change device 0 before the dialog is built, so its device list and
    // default choice use the altered entry.
    if (field == QLatin1String("scan"))
        m_context.AcquisitionDeviceList[0].ScanInterval = text.toInt();
    if (field == QLatin1String("model"))
        m_context.AcquisitionDeviceList[0].Model = text;
    auto d = indexDialog();
    // Only rows naming a line edit change a widget; the device rows leave the form as indexDialog
    // set it.
    if (field.startsWith(QLatin1String("lineEdit")))
        child<QLineEdit>(d.get(), field.toLatin1().constData())->setText(text);
    QCOMPARE(clickAnswering(d.get(), "pushButton_Start", true), QStringLiteral("警告|") + message);
    QCOMPARE(d->result(), int(QDialog::Rejected));
}

namespace {

// Values no field of the start dialog gives: a refused start leaves them in the context.
void markContext(Struct_Context &c)
{
    // -77 lies outside every field's range (for example, cooling runs from -40 to 120, and every
    // other range stays between -5 and 999). A one-value set-point list is also below any count
    // the start takes.
    c.BatchChNum = -77;
    c.CalibrationDot = { -77 };
    c.Delay = -77;
    c.CoolingTemp = -77;
    c.StabilityIndex_Temp = -77;
    c.StabilityIndex_Time = -77;
    c.CriteriaIndex = -77;
    c.DeviationIndex_Front = -77;
    c.DeviationIndex_Back = -77;
    c.CalibrationTime = -77;
}

// True only when none of the fields markContext set has been overwritten.
bool contextMarked(const Struct_Context &c)
{
    return c.BatchChNum == -77 && c.CalibrationDot == QList<double> { -77 } && c.Delay == -77
        && c.CoolingTemp == -77 && c.StabilityIndex_Temp == -77 && c.StabilityIndex_Time == -77
        && c.CriteriaIndex == -77 && c.DeviationIndex_Front == -77 && c.DeviationIndex_Back == -77
        && c.CalibrationTime == -77;
}

// What a start takes from each number field.
double contextValue(const Struct_Context &c, const QString &field)
{
    // The count field maps to the number of set points taken, not to a stored count.
    const QMap<QString, double> values { { "lineEdit_ChannelNumber", c.BatchChNum },
        { "lineEdit_CalibrationNumber", c.CalibrationDot.size() }, { "lineEdit_Delay", c.Delay },
        { "lineEdit_Cooling", c.CoolingTemp }, { "lineEdit_StabilityTemp", c.StabilityIndex_Temp },
        { "lineEdit_StabilityTime", c.StabilityIndex_Time },
        { "lineEdit_Criteria", c.CriteriaIndex }, { "lineEdit_Offset", c.DeviationIndex_Front },
        { "lineEdit_PosterioriOffset", c.DeviationIndex_Back },
        { "lineEdit_CalibrationTime", c.CalibrationTime } };
    // An unknown field name gives NaN, which matches no number parsed from a row's text, so a
    // misspelt name fails the comparison.
    return values.value(field, qQNaN());
}

// Each number field with the refusal naming it.
const QList<QPair<const char *, const char *>> NumberFields {
    { "lineEdit_ChannelNumber", "单次探头个数须为1至99之间的整数！" },
    { "lineEdit_Delay", "采样延迟须为0至999之间的整数（分钟）！" },
    { "lineEdit_Cooling", "启动降温点须为-40至120之间的数字（℃）！" },
    { "lineEdit_StabilityTemp", "探头稳定性指标须为-5至5之间的数字（℃）！" },
    { "lineEdit_StabilityTime", "探头稳定性指标须为1至99之间的整数（分钟）！" },
    { "lineEdit_Criteria", "标准探头稳定性须为-5至5之间的数字（℃）！" },
    { "lineEdit_Offset", "探头偏差指标须为-5至5之间的数字（℃）！" },
    { "lineEdit_PosterioriOffset", "校准后偏差指标须为-5至5之间的数字（℃）！" },
    { "lineEdit_CalibrationTime", "校准时间须为1至99之间的整数（分钟）！" },
};

} // namespace

void TestCalibrationWizard::typedFieldWithoutANumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    for (const auto &f : NumberFields) {
        // Each text has no finite number in it: empty, a lone sign, a sign with a point, inf, nan,
        // and an exponent that overflows.
        for (const char *typed : { "", "-", "-.", "inf", "nan", "1e999" })
            QTest::newRow(qPrintable(QStringLiteral("%1 \"%2\"").arg(f.first, typed)))
                << QString(f.first) << QString(typed) << QString(f.second);
    }
}

// A field emptied or typed with no number, then the button clicked as a user does (the focus
// leaves the field): the start is refused naming the field, the cursor goes back into it and
// nothing is taken. Nothing typed is dropped on the way ("1e999" never becomes 1999 or 1), and an
// emptied field is not filled in with its lowest.
void TestCalibrationWizard::typedFieldWithoutANumber()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    auto d = indexDialog();
    // Marked after the dialog is built, so anything different at the end was written by the start
    // click.
    markContext(m_context);
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    auto *edit = child<QLineEdit>(d.get(), field.toLatin1().constData());
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    // After selectAll, Backspace empties the field, so only the typed text remains.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    // The field's maxLength can cut the typed text, so the expectation is cut the same way.
    QCOMPARE(edit->text(), typed.left(edit->maxLength()));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    // A real mouse click moves focus to the button, so the field's editing finishes before the
    // button acts, as for a user.
    QTest::mouseClick(child<QPushButton>(d.get(), "pushButton_Start"), Qt::LeftButton);
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().first().text, message);
    // The refused text is left as typed, not replaced by a number or by the field's lowest.
    QCOMPARE(edit->text(), typed.left(edit->maxLength()));
    // The dialog's focus (what has it once the dialog is active again) is in the field.
    QCOMPARE(d->focusWidget(), edit);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(d->isVisible());
    QVERIFY(contextMarked(m_context));
}

void TestCalibrationWizard::numberFieldRanges_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: taken
    // Returns the field's refusal text from NumberFields, or an empty string for a field not
    // listed there.
    const auto refused = [](const char *field) {
        for (const auto &f : NumberFields) {
            if (QLatin1String(f.first) == QLatin1String(field))
                return QString(f.second);
        }
        return QString();
    };
    const struct
    {
        const char *field;
        const char *text;
        bool taken;
    } rows[] = {
        { "lineEdit_ChannelNumber", "1", true },
        { "lineEdit_ChannelNumber", "99", true },
        { "lineEdit_ChannelNumber", "0", false },
        { "lineEdit_ChannelNumber", "-1", false },
        { "lineEdit_Delay", "0", true },
        { "lineEdit_Delay", "999", true },
        { "lineEdit_Delay", "-1", false },
        { "lineEdit_Cooling", "-40", true },
        { "lineEdit_Cooling", "120", true },
        { "lineEdit_Cooling", "-40.01", false },
        { "lineEdit_Cooling", "120.5", false },
        { "lineEdit_Cooling", " 50", false },
        { "lineEdit_StabilityTemp", "5", true },
        { "lineEdit_StabilityTemp", "5.01", false },
        { "lineEdit_StabilityTime", "0", false },
        { "lineEdit_Criteria", "-5", true },
        { "lineEdit_Criteria", "0.02", true },
        { "lineEdit_Criteria", "-5.1", false },
        { "lineEdit_Offset", "6", false },
        { "lineEdit_PosterioriOffset", "0.5", true },
        { "lineEdit_PosterioriOffset", "9", false },
        { "lineEdit_CalibrationTime", "99", true },
        { "lineEdit_CalibrationTime", "0", false },
    };
    for (const auto &r : rows) {
        QTest::newRow(qPrintable(QStringLiteral("%1 \"%2\"").arg(r.field, r.text)))
            << QString(r.field) << QString(r.text) << (r.taken ? QString() : refused(r.field));
    }
    // The count's lowest is the kind of project's; written there without typing (a stored text).
    const QString count = QStringLiteral("校准点数须为3至9之间的整数！");
    // The count is refused at start outside 3 to 9 for a prior project. It is set without typing,
    // so the fix-up on leaving the field never runs.
    QTest::newRow("count empty") << "lineEdit_CalibrationNumber"
                                 << "" << count;
    QTest::newRow("count 2") << "lineEdit_CalibrationNumber"
                             << "2" << count;
    QTest::newRow("count 10") << "lineEdit_CalibrationNumber"
                              << "10" << count;
}

// Each field's range, at its edges, as the text stands when the calibration starts (a remembered
// setting is put there unchecked).
void TestCalibrationWizard::numberFieldRanges()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    auto d = indexDialog();
    markContext(m_context);
    // setText puts the value in without focus or key events, as a remembered setting is loaded.
    child<QLineEdit>(d.get(), field.toLatin1().constData())->setText(text);
    const QString seen = clickAnswering(d.get(), "pushButton_Start", !message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // The taken value equals the text read as a double; for example, "99" in the
        // calibration-time field gives 99.
        QCOMPARE(contextValue(m_context, field), text.toDouble());
    } else {
        QCOMPARE(seen, QStringLiteral("警告|") + message);
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(contextMarked(m_context));
    }
}

void TestCalibrationWizard::integerFieldsRefuseAFraction_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed"); // typed key by key; otherwise put there as a stored text is
    QTest::addColumn<QString>("message"); // empty: taken
    const QString count = QStringLiteral("校准点数须为3至9之间的整数！");
    for (const auto &f : NumberFields) {
        // Only fields whose message speaks of whole numbers get these rows.
        if (!QString::fromUtf8(f.second).contains(QStringLiteral("整数")))
            continue;
        const QString field = QString::fromLatin1(f.first);
        const QString refused = QString::fromUtf8(f.second);
        QTest::newRow(qPrintable(field + " stored \"2.5\"")) << field << "2.5" << false << refused;
        QTest::newRow(qPrintable(field + " typed \"2.\"")) << field << "2." << true << refused;
        // "2.0" is refused although its value is whole: the text itself must be an integer.
        QTest::newRow(qPrintable(field + " stored \"2.0\"")) << field << "2.0" << false << refused;
        QTest::newRow(qPrintable(field + " typed \"2\"")) << field << "2" << true << QString();
    }
    // The table holds three set points.
    QTest::newRow("count \"3.5\"") << "lineEdit_CalibrationNumber"
                                   << "3.5" << false << count;
    QTest::newRow("count \"3\"") << "lineEdit_CalibrationNumber"
                                 << "3" << false << QString();
}

// An integer field never reads a fraction as the whole number before it: "2.5" left by a stored
// setting and "2." typed (the field lets the point through, as a number half typed) are refused
// naming the field; "2" is taken as 2.
void TestCalibrationWizard::integerFieldsRefuseAFraction()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QFETCH(QString, message);
    auto d = indexDialog();
    markContext(m_context);
    auto *edit = child<QLineEdit>(d.get(), field.toLatin1().constData());
    // Typed rows need the dialog shown, active and focused, or the key clicks go nowhere.
    if (typed) {
        d->show();
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    } else {
        edit->setText(text);
    }
    // A field of two characters holds "2." of a stored "2.5": no whole number either.
    QCOMPARE(edit->text(), text.left(edit->maxLength()));
    const QString seen = clickAnswering(d.get(), "pushButton_Start", !message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // For accepted rows the context holds the number, such as 2 for a typed "2".
        QCOMPARE(contextValue(m_context, field), text.toDouble());
        return;
    }
    QCOMPARE(seen, QStringLiteral("警告|") + message);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(contextMarked(m_context));
}

// A stored setting that is no whole number reaches its field as it was stored, and the start is
// refused naming the field instead of taking the number before its point.
void TestCalibrationWizard::storedFractionRefused()
{
    // Stored before the dialog is built, so the dialog loads "2.5" into the delay field.
    QVERIFY(Tool::modifySystemSet(QStringLiteral("Prior_Delay"), QStringLiteral("2.5")));
    auto d = indexDialog();
    markContext(m_context);
    QCOMPARE(child<QLineEdit>(d.get(), "lineEdit_Delay")->text(), QStringLiteral("2.5"));
    QCOMPARE(clickAnswering(d.get(), "pushButton_Start", true),
        QStringLiteral("警告|采样延迟须为0至999之间的整数（分钟）！"));
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(contextMarked(m_context));
}

void TestCalibrationWizard::keysWrittenAlsoWhenRejected()
{
    {
        // The dialog is destroyed at the end of this block, so the checks below hold whether its
        // settings are written on reject or on destruction.
        auto d = indexDialog();
        child<QLineEdit>(d.get(), "lineEdit_Delay")->setText(QStringLiteral("7"));
        child<QLineEdit>(d.get(), "lineEdit_CalibrationTime")->setText(QStringLiteral("12"));
        d->reject();
    }
    QCOMPARE(systemSet(QStringLiteral("Prior_Delay")), QStringLiteral("7"));
    QCOMPARE(systemSet(QStringLiteral("Prior_CalibrationTime")), QStringLiteral("12"));
    // The offset field was never edited here, yet its value is stored as well, so rejecting writes
    // every field's setting.
    QCOMPARE(systemSet(QStringLiteral("Prior_Offset")), QStringLiteral("1.5"));
    // A new dialog without SetData still shows the stored values, so fields are filled from the
    // settings when the dialog is built.
    CalibrationIndex again(nullptr);
    QCOMPARE(child<QLineEdit>(&again, "lineEdit_Delay")->text(), QStringLiteral("7"));
    QCOMPARE(child<QLineEdit>(&again, "lineEdit_CalibrationTime")->text(), QStringLiteral("12"));
}

void TestCalibrationWizard::posterioriNeedsAPriorSource()
{
    // Device 0 uses cfgA, and no prior project on cfgA exists yet, so the start is refused.
    auto d = indexDialog(true);
    QCOMPARE(
        clickAnswering(d.get(), "pushButton_Start", true), QStringLiteral("警告|未找到前校准源!"));
    // Four verdicts for cfgA's four channel units. The same dialog then accepts, so the source is
    // looked up on each click.
    QVERIFY(Tool::addCalibration(QStringLiteral("Prior"),
        priorProject(QStringLiteral("Src"), QStringLiteral("cfgA"),
            QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("合格,无效,合格,合格"))));
    clickAnswering(d.get(), "pushButton_Start", false);
    QCOMPARE(d->result(), int(QDialog::Accepted));
}

void TestCalibrationWizard::limitTableAndRefusal()
{
    m_context.AcquisitionDevice = device(QStringLiteral("cfgA"));
    m_context.CalibrationDot = { 50, 80, 100 };
    QVERIFY(Tool::addCalibration(QStringLiteral("Prior"),
        priorProject(QStringLiteral("Src"), QStringLiteral("cfgA"),
            QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("合格"))));
    CalibrationIndexPosteriori d(nullptr);
    d.SetData(&m_context);
    auto *table = child<QTableWidget>(&d, "tableWidget_CalibrationTemp");
    QStringList headers;
    QStringList cells;
    for (int i = 0; i < table->columnCount(); ++i) {
        headers << table->horizontalHeaderItem(i)->text();
        cells << table->item(0, i)->text();
    }
    // Column 0 is a label column. The other headers are the context's set points with two decimals
    // and ℃, and every limit starts at 0.0.
    QCOMPARE(headers, (QStringList { "温度点", "50.00℃", "80.00℃", "100.00℃" }));
    QCOMPARE(cells, (QStringList { "探头偏差指标", "0.0", "0.0", "0.0" }));
    // Each limit must be above zero. All zeros, one negative value and one non-number are each
    // refused with the same box.
    QCOMPARE(
        clickAnswering(&d, "pushButton_Start", true), QStringLiteral("提示|设置参数必须大于0!"));
    setCells(table, { "0.5", "-0.1", "0.4" }, 1);
    QCOMPARE(
        clickAnswering(&d, "pushButton_Start", true), QStringLiteral("提示|设置参数必须大于0!"));
    setCells(table, { "0.5", "x", "0.4" }, 1);
    QCOMPARE(
        clickAnswering(&d, "pushButton_Start", true), QStringLiteral("提示|设置参数必须大于0!"));
    QCOMPARE(d.result(), int(QDialog::Rejected));
}

void TestCalibrationWizard::limitsInSetPointOrder()
{
    m_context.AcquisitionDevice = device(QStringLiteral("cfgA"));
    // Descending set points, so header 1 is 100.00℃: columns follow the context's order, not a
    // sorted one.
    m_context.CalibrationDot = { 100, 80, 50 };
    QVERIFY(Tool::addCalibration(QStringLiteral("Prior"),
        priorProject(QStringLiteral("Src"), QStringLiteral("cfgA"),
            QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("合格"))));
    CalibrationIndexPosteriori d(nullptr);
    d.SetData(&m_context);
    auto *table = child<QTableWidget>(&d, "tableWidget_CalibrationTemp");
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("100.00℃"));
    // The label column is not read as a limit, so any text there does not matter.
    table->item(0, 0)->setText(QStringLiteral("anything"));
    setCells(table, { "0.5", "0.3", "0.4" }, 1);
    clickAnswering(&d, "pushButton_Start", false);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The limits are taken in column order, matching CalibrationDot's order.
    QCOMPARE(m_context.DeviationIndex_Points, (QList<double> { 0.5, 0.3, 0.4 }));
    // The accepted start records the project chosen in the name combo as the prior source.
    QCOMPARE(m_context.PriorCalibration.Name, QStringLiteral("Src"));
}

void TestCalibrationWizard::newestPriorFirst()
{
    m_context.AcquisitionDevice = device(QStringLiteral("cfgA"));
    m_context.CalibrationDot = { 50 };
    // Inserted out of time order, so the listing shows sorting by time rather than insertion.
    const QList<QPair<QString, QString>> projects {
        { "middle", "2024-02-02 08:00:00" },
        { "newest", "2024-02-03 08:00:00" },
        { "oldest", "2024-02-01 08:00:00" },
    };
    for (const auto &p : projects) {
        QVERIFY(Tool::addCalibration(QStringLiteral("Prior"),
            priorProject(p.first, QStringLiteral("cfgA"), p.second, QStringLiteral("合格"))));
    }
    // Newer than all the others, but on cfgB: it must not be listed, because only projects on the
    // device's configuration appear.
    QVERIFY(Tool::addCalibration(QStringLiteral("Prior"),
        priorProject(QStringLiteral("other"), QStringLiteral("cfgB"),
            QStringLiteral("2024-02-04 08:00:00"), QStringLiteral("合格"))));
    CalibrationIndexPosteriori d(nullptr);
    d.SetData(&m_context);
    auto *names = child<QComboBox>(&d, "comboBox_Name");
    QStringList listed;
    for (int i = 0; i < names->count(); ++i)
        listed << names->itemText(i);
    QCOMPARE(listed, (QStringList { "newest", "middle", "oldest" }));
    QCOMPARE(names->currentText(), QStringLiteral("newest"));
}

void TestCalibrationWizard::unknownPriorProject()
{
    m_context.AcquisitionDevice = device(QStringLiteral("cfgA"));
    m_context.CalibrationDot = { 50 };
    CalibrationIndexPosteriori d(nullptr);
    d.SetData(&m_context);
    // With no prior project on the device's configuration the combo is empty, and the start shows
    // the retrieval box.
    QCOMPARE(clickAnswering(&d, "pushButton_Start", true), QStringLiteral("提示|检索数据失败!"));
}

void TestCalibrationWizard::priorChannelsNumberedByBatch()
{
    QVERIFY(Tool::addChannelConfig(
        channelConfig(QStringLiteral("cfgC"), { "℃", "%RH", "℃", "℃", "", "°C", "℃" })));
    m_context.AcquisitionDevice = device(QStringLiteral("cfgC"));
    // With two channels a batch, the usable channels 0 and 2 form batch 1 and channels 3 and 6
    // form batch 2, as the expected list shows.
    m_context.BatchChNum = 2;
    CalibrationChPrior d(nullptr);
    d.SetData(&m_context);
    auto *table = child<QTableWidget>(&d, "tableWidget_List");
    QStringList batches;
    QStringList states;
    for (int i = 0; i < table->rowCount(); ++i) {
        batches << table->item(i, 2)->text();
        states << table->item(i, 3)->text();
    }
    QCOMPARE(batches, (QStringList { "批次1", "无效", "批次1", "批次2", "无效", "无效", "批次2" }));
    QCOMPARE(states.first(), QStringLiteral("可校准"));
    QCOMPARE(states.at(1), QStringLiteral("不可校准"));
    // Channel numbers start at 101, from the fixture's configuration.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("101"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("批次"));
    clickAnswering(&d, "pushButton_OK", false);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Accepting selects each usable channel and none of the invalid ones.
    QCOMPARE(
        m_context.ChannelSelect, (QList<bool> { true, false, true, true, false, false, true }));
}

void TestCalibrationWizard::posterioriChannelsTickable()
{
    QVERIFY(Tool::addChannelConfig(channelConfig(QStringLiteral("cfgD"), { "℃", "℃", "℃" })));
    // The verdicts are per channel; the failing verdict carries a reason after a colon, shown as
    // stored.
    m_context.PriorCalibration = priorProject(QStringLiteral("Src"), QStringLiteral("cfgD"),
        QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("合格,不合格:后偏差,合格"));
    CalibrationChPosteriori d(nullptr);
    d.SetData(&m_context);
    auto *table = child<QTableWidget>(&d, "tableWidget_List");
    auto box = [table](int row) { return table->cellWidget(row, 0)->findChild<QCheckBox *>(); };
    // Only channels whose prior verdict is "合格" get an enabled check box.
    QVERIFY(box(0)->isEnabled() && !box(1)->isEnabled() && box(2)->isEnabled());
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("不合格:后偏差"));

    auto *all = child<QPushButton>(&d, "pushButton_All");
    // Select-all ticks only enabled boxes and flips its text; a second click clears all of them.
    all->click();
    QCOMPARE(all->text(), QStringLiteral("取消全选"));
    QVERIFY(box(0)->isChecked() && !box(1)->isChecked() && box(2)->isChecked());
    all->click();
    QCOMPARE(all->text(), QStringLiteral("全选"));
    QVERIFY(!box(0)->isChecked() && !box(1)->isChecked() && !box(2)->isChecked());

    box(0)->setChecked(true);
    clickAnswering(&d, "pushButton_OK", false);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // ChannelSelect follows the ticks, with one entry per channel.
    QCOMPARE(m_context.ChannelSelect, (QList<bool> { true, false, false }));
}

void TestCalibrationWizard::posterioriNothingSelected()
{
    QVERIFY(Tool::addChannelConfig(channelConfig(QStringLiteral("cfgD"), { "℃", "℃" })));
    m_context.PriorCalibration = priorProject(QStringLiteral("Src"), QStringLiteral("cfgD"),
        QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("合格,合格"));
    CalibrationChPosteriori d(nullptr);
    d.SetData(&m_context);
    QCOMPARE(clickAnswering(&d, "pushButton_OK", true), QStringLiteral("提示|未选择通道！"));
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // Even when refused, ChannelSelect is filled with one false per channel.
    QCOMPARE(m_context.ChannelSelect, (QList<bool> { false, false }));
}

// A prior project with fewer states than its configuration: the rest count as not calibrated.
void TestCalibrationWizard::posterioriShortStateList()
{
    QVERIFY(Tool::addChannelConfig(channelConfig(QStringLiteral("cfgD"), { "℃", "℃", "℃" })));
    m_context.PriorCalibration = priorProject(QStringLiteral("Src"), QStringLiteral("cfgD"),
        QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("合格"));
    CalibrationChPosteriori d(nullptr);
    d.SetData(&m_context);
    auto *table = child<QTableWidget>(&d, "tableWidget_List");
    // Rows follow the configuration's three channels, not the one stored verdict.
    QCOMPARE(table->rowCount(), 3);
    QVERIFY(!table->cellWidget(2, 0)->findChild<QCheckBox *>()->isEnabled());
    QVERIFY(table->item(2, 3)->text().isEmpty());
    child<QPushButton>(&d, "pushButton_All")->click();
    clickAnswering(&d, "pushButton_OK", false);
    // Select-all skips the two channels without a verdict, so only channel 0 is selected.
    QCOMPARE(m_context.ChannelSelect, (QList<bool> { true, false, false }));
}

// A count typed into the field changes the table while the field still has the focus.
void TestCalibrationWizard::typedCountChangesTheTableAtOnce()
{
    auto d = indexDialog();
    QLineEdit *count = focusedCount(d.get());
    QVERIFY(count);
    auto *table = child<QTableWidget>(d.get(), "tableWidget_CalibrationTemp");
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("7"));
    // The field keeps the focus, so the table changes on each key and not when editing finishes.
    QVERIFY(count->hasFocus());
    QCOMPARE(table->columnCount(), 7);
    QCOMPARE(table->horizontalHeaderItem(6)->text(), QStringLiteral("温度点7"));
    // Below the lowest count nothing changes until the field fixes it up.
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("1"));
    // The count 1 is below the prior lowest of 3, so the table keeps its seven columns.
    QCOMPARE(table->columnCount(), 7);
}

// The most set points the dialog takes show whole on a 1600 x 1000 screen, and the stability
// limit shows its whole value.
void TestCalibrationWizard::nineSetPointsShowWhole()
{
    auto d = indexDialog();
    // Limits the area the dialog may size itself to, in place of the screen's.
    d->SetAvailableArea(QRect(0, 0, 1600, 960));
    QLineEdit *count = focusedCount(d.get());
    QVERIFY(count);
    auto *table = child<QTableWidget>(d.get(), "tableWidget_CalibrationTemp");
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("9"));
    QCOMPARE(table->columnCount(), 9);
    setCells(table, { "-40.5", "0", "50", "80", "100", "121.1", "134", "150", "250.25" });
    // A short wait lets the resize and layout that follow the count change settle before sizes are
    // read.
    QTest::qWait(50);
    QVERIFY2(d->width() <= 1600 && d->height() <= 1000,
        qPrintable(QStringLiteral("%1 x %2").arg(d->width()).arg(d->height())));
    QHeaderView *header = table->horizontalHeader();
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    QVERIFY(!table->verticalScrollBar()->isVisible());
    // The last column's right edge lies inside the viewport, so all nine set points show without
    // scrolling.
    QVERIFY2(header->sectionViewportPosition(8) + header->sectionSize(8)
            <= table->viewport()->width(),
        qPrintable(QString::number(table->viewport()->width())));
    for (int i = 0; i < 9; ++i)
        QVERIFY(header->sectionSize(i) >= header->sectionSizeHint(i));

    for (const char *name : { "lineEdit_StabilityTemp", "lineEdit_Criteria", "lineEdit_Offset",
             "lineEdit_PosterioriOffset", "lineEdit_StabilityTime", "lineEdit_CalibrationTime" }) {
        auto *edit = child<QLineEdit>(d.get(), name);
        // Eights are used as wide digits, repeated to the field's maxLength, to stand for the
        // longest value the field takes.
        const QString widest(edit->maxLength(), QLatin1Char('8'));
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // The text, the frame and the edit's own margin of 2 pixels a side.
        QVERIFY2(edit->fontMetrics().horizontalAdvance(widest) + 2 * frame + 4 <= edit->width(),
            name);
    }
}

void TestCalibrationWizard::nameWithOrphanSamplesRefused_data()
{
    QTest::addColumn<QString>("kind");
    // Each kind stores its samples in its own table, and each is checked against the project name.
    QTest::newRow("prior samples") << "Prior";
    QTest::newRow("posteriori samples") << "Posteriori";
}

// Samples stored under a name without a project (a run whose project was never stored) would
// join a new project of that name: the name is refused until they are gone.
void TestCalibrationWizard::nameWithOrphanSamplesRefused()
{
    QFETCH(QString, kind);
    Tool::Struct_CalibrationData sample;
    sample.Name = QStringLiteral("P1");
    sample.Number = QStringLiteral("0");
    sample.Batch = QStringLiteral("0");
    sample.State = QStringLiteral("校准后指标");
    sample.Time = QStringLiteral("2024-01-01 00:00:00");
    sample.Tref = 50;
    sample.Data = QStringList { "50.1" };
    // A sample under P1 without any project named P1, which is the name indexDialog types.
    QVERIFY(Tool::addCalibrationData(kind, sample));
    auto d = indexDialog();
    QCOMPARE(clickAnswering(d.get(), "pushButton_Start", true),
        QStringLiteral("警告|项目名称与残留校准数据重复！"));
    QCOMPARE(d->result(), int(QDialog::Rejected));

    // Once the samples are deleted, the same dialog accepts, so the check runs on each click.
    QVERIFY(Tool::deleteCalibrationData(kind, QStringLiteral("P1")));
    clickAnswering(d.get(), "pushButton_Start", false);
    QCOMPARE(d->result(), int(QDialog::Accepted));
}

// The prior's verdicts belong to its channel numbers, not to rows: a configuration edited since
// then shows each channel with its own verdict.
void TestCalibrationWizard::posterioriStatesFollowChannelNumbers()
{
    Tool::Struct_ChannelConfig config = channelConfig(QStringLiteral("cfgE"), { "℃", "℃", "℃" });
    // Channel numbers are out of order in the configuration, so row order and channel order
    // differ.
    config.ChannelNumber = QStringList { "103", "101", "102" };
    QVERIFY(Tool::addChannelConfig(config));
    m_context.PriorCalibration = priorProject(QStringLiteral("Src"), QStringLiteral("cfgE"),
        QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("合格,合格,不合格:后偏差"));
    // The prior project stores its channel numbers sorted, with verdicts in that order: 101 and
    // 102 pass, 103 fails.
    QCOMPARE(m_context.PriorCalibration.ChannelNumber, QStringLiteral("101,102,103"));
    CalibrationChPosteriori d(nullptr);
    d.SetData(&m_context);
    auto *table = child<QTableWidget>(&d, "tableWidget_List");
    // Row 0 is channel 103 and shows 103's failing verdict, not the first verdict in the list.
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("103"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("不合格:后偏差"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("合格"));
    QCOMPARE(table->item(2, 3)->text(), QStringLiteral("合格"));
    QVERIFY(!table->cellWidget(0, 0)->findChild<QCheckBox *>()->isEnabled());
    child<QPushButton>(&d, "pushButton_All")->click();
    clickAnswering(&d, "pushButton_OK", false);
    // Select-all skips channel 103 in row 0, so only rows 1 and 2 are selected.
    QCOMPARE(m_context.ChannelSelect, (QList<bool> { false, true, true }));
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestCalibrationWizard)
#include "tst_calibrationwizard.moc"
