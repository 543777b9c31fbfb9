/*
 * Drives the verify-device page as a user would: it fills the line edits by object name, clicks
 * buttons while a ModalResponder answers each box and records it, then compares the boxes, the
 * rows read back through Tool and the audit rows. Each test runs in a working folder entered in
 * init and left in cleanup. Its context allows everything unless the test lowers a right. Tests
 * that save or delete first hand the page that context through SetData. Boxes are compared as
 * "title:text" strings.
 */
#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

#include "ModalResponder.h"
#include "SetVerifyDevice.h"
#include "Tool.h"
#include "tst_layoutfixture.h"

using namespace LayoutFixture;

namespace {

// Default form values, all filled. The texts carry single and double quotes and non-ASCII
// characters, so round trips through storage show they come back unchanged. The date is already in
// the displayed form and lies in the future.
struct Form
{
    QString name = QStringLiteral("灭菌柜 'A\"");
    QString model = QStringLiteral("XG1-1.2");
    QString serial = QStringLiteral("SN-001");
    QString manufacturer = QStringLiteral("制造厂");
    QString date = QStringLiteral("2031-05-06 07:08:09");
    QString note = QStringLiteral("备注 'x'");
};

// Looks a line edit up by the object name the page gives it. The helpers below use the result
// directly, so the names must match the page's.
QLineEdit *edit(QWidget *page, const char *name)
{
    return page->findChild<QLineEdit *>(QLatin1String(name));
}

QTableWidget *table(QWidget *page)
{
    return page->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
}

// Sets the six edits in form order. It does not check the page's verdict; the Save button does
// that.
void fill(QWidget *page, const Form &f)
{
    edit(page, "lineEdit_Name")->setText(f.name);
    edit(page, "lineEdit_Model")->setText(f.model);
    edit(page, "lineEdit_Number")->setText(f.serial);
    edit(page, "lineEdit_Manufacturer")->setText(f.manufacturer);
    edit(page, "lineEdit_Date")->setText(f.date);
    edit(page, "lineEdit_Note")->setText(f.note);
}

// Presses a button and answers every box it opens with `answers` in turn; returns the texts of
// the boxes seen.
QStringList press(QWidget *page, const char *button, const QStringList &answers = { "OK" })
{
    // Made before the click, so that boxes opened during click() are already answered.
    ModalResponder responder;
    for (const QString &a : answers)
        responder.answer(a);
    page->findChild<QPushButton *>(QLatin1String(button))->click();
    responder.waitDone(2000);
    QStringList texts;
    for (const ModalResponder::Seen &s : responder.seen())
        texts << s.title + ":" + s.text;
    return texts;
}

QList<Tool::Struct_VerifyDevice> stored()
{
    QList<Tool::Struct_VerifyDevice> list;
    // The tests read the result as every stored row, in stored order.
    Tool::getVerifyDevice(list, QString());
    return list;
}

void clickRow(QTableWidget *t, int row)
{
    // visualItemRect is relative to the viewport, so the click goes to the viewport and not to the
    // table. The page must be shown and exposed for the rect to be real.
    const QRect r = t->visualItemRect(t->item(row, 1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

} // namespace

class TestVerifyDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void expiry_data();
    void expiry();
    void expiredCellIsRed();
    void checksInOrder_data();
    void checksInOrder();
    void typedExpiry_data();
    void typedExpiry();
    void saveTwiceAddsThenUpdates();
    void editedSerialAddsRow();
    void takenSerialIsRefused();
    void failingStoreWritesNoAudit_data();
    void failingStoreWritesNoAudit();
    void emptyDeleteAsksNothing();
    void deleteAsksForTheTypedSerial();
    void failingDeleteSaysSo();
    void clickWithoutSelectionChangesNothing();
    void rightsAreCheckedInTheSlots();

private:
    // Entered before and left after every test, so each test starts with the stored rows it adds
    // itself.
    WorkingFolder m_folder;
    // Reset in init, so the rights lowered in rightsAreCheckedInTheSlots do not leak into later
    // tests.
    Struct_Context m_context;
};

void TestVerifyDevice::init()
{
    QVERIFY(m_folder.enter());
    m_context = allowedContext();
}

void TestVerifyDevice::cleanup()
{
    m_folder.leave();
}

void TestVerifyDevice::expiry_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("expired");
    // With now at 2024-03-01 12:00:00, a date equal to now already counts as expired, and only a
    // later one does not. Every text that is not a full date and time counts as expired.
    QTest::newRow("past") << "2024-03-01 11:59:59" << true;
    QTest::newRow("now") << "2024-03-01 12:00:00" << true;
    QTest::newRow("one second ahead") << "2024-03-01 12:00:01" << false;
    QTest::newRow("next year") << "2025-01-01 00:00:00" << false;
    QTest::newRow("empty mask") << "-- ::" << true;
    QTest::newRow("no time") << "2025-01-01" << true;
    QTest::newRow("month 13") << "2025-13-01 00:00:00" << true;
    QTest::newRow("empty") << "" << true;
}

void TestVerifyDevice::expiry()
{
    QFETCH(QString, date);
    QFETCH(bool, expired);
    const QDateTime now(QDate(2024, 3, 1), QTime(12, 0, 0));
    QCOMPARE(SetVerifyDevice::IsExpired(date, now), expired);
}

void TestVerifyDevice::expiredCellIsRed()
{
    Tool::Struct_VerifyDevice d;
    // One date in the past, one far ahead and one that is not a date. Number runs 1..3 and the
    // serials S0..S2 differ, so all three rows are added.
    const QStringList dates = { "2001-01-01 00:00:00", "2999-01-01 00:00:00", "bad" };
    for (int i = 0; i < dates.size(); ++i) {
        d.Number = i + 1;
        d.SerialNumber = "S" + QString::number(i);
        d.Date = dates[i];
        QVERIFY(Tool::addVerifyDevice(d));
    }
    SetVerifyDevice page;
    QTableWidget *t = table(&page);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->columnCount(), 7);
    QCOMPARE(t->horizontalHeaderItem(5)->text(), QStringLiteral("失效日期"));
    // One word for one thing: the field the date is typed into is labelled as its column.
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_Date"))->text(),
        t->horizontalHeaderItem(5)->text() + QStringLiteral("："));
    // Only the expiry column (index 5) is coloured: red for the past date and for the unparsable
    // one, and no brush for the future one. Column 4 of the same row shows that other cells are
    // left alone.
    const QColor red(255, 0, 0);
    QCOMPARE(t->item(0, 5)->foreground().color(), red);
    QCOMPARE(t->item(1, 5)->foreground().style(), Qt::NoBrush);
    QCOMPARE(t->item(2, 5)->foreground().color(), red);
    QCOMPARE(t->item(0, 4)->foreground().style(), Qt::NoBrush);
}

void TestVerifyDevice::checksInOrder_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // Each row empties one field of a form whose later fields are empty too, so only the first
    // failing check can answer.
    QTest::newRow("name") << "name"
                          << ""
                          << "警告:请先输入设备名称!";
    QTest::newRow("model") << "model"
                           << ""
                           << "警告:请先输入设备型号!";
    QTest::newRow("serial") << "serial"
                            << ""
                            << "警告:请先输入序列号!";
    QTest::newRow("manufacturer") << "manufacturer"
                                  << ""
                                  << "警告:请先输入制造单位!";
    // The refusals name the field as the form labels it.
    QTest::newRow("date empty") << "date"
                                << ""
                                << "警告:请先输入失效日期!";
    // A date without a time is refused by the format check, and the message quotes the text as
    // typed.
    QTest::newRow("date half") << "date"
                               << "2030-01-01"
                               << "警告:失效日期“2030-01-01”无效，请按“2027-12-31 "
                                  "00:00:00”或“20271231000000”的样式输入!";
    // The note alone is emptied and nothing else. A save that succeeds proves the note is
    // optional.
    QTest::newRow("all set") << "note"
                             << ""
                             << "提示:数据保存成功！";
}

// The expiry typed key by key, as a person types it: its displayed form and its digits are
// taken and stored in the displayed form; anything else is refused naming the field.
void TestVerifyDevice::typedExpiry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("displayed form") << "2027-12-31 00:00:00"
                                    << "2027-12-31 00:00:00";
    QTest::newRow("digits alone") << "20271231235959"
                                  << "2027-12-31 23:59:59";
    QTest::newRow("blanks around") << " 2027-12-31 08:30:00 "
                                   << "2027-12-31 08:30:00";
    QTest::newRow("the garbled form") << "2027-12-31  0:0 :00"
                                      << "";
    QTest::newRow("a sign in a part") << "2027-12-31 12:35:+5"
                                      << "";
    QTest::newRow("single-digit parts") << "2027-12-31 0:0:0"
                                        << "";
    QTest::newRow("no such day") << "2027-02-30 00:00:00"
                                 << "";
    QTest::newRow("hour 24") << "2027-12-31 24:00:00"
                             << "";
    QTest::newRow("seconds missing") << "2027-12-31 00:00"
                                     << "";
    QTest::newRow("letters") << "next year"
                             << "";
}

void TestVerifyDevice::typedExpiry()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    SetVerifyDevice page;
    page.SetData(&m_context);
    Form f;
    // Emptied first, so keyClicks types into a blank field and the text equals exactly what was
    // typed.
    f.date.clear();
    fill(&page, f);
    QLineEdit *date = edit(&page, "lineEdit_Date");
    date->setFocus();
    QTest::keyClicks(date, typed);
    // Confirms each key landed in the field before Save judges it.
    QCOMPARE(date->text(), typed);
    const QStringList seen = press(&page, "pushButton_Save");
    if (stored.isEmpty()) {
        // The refusal quotes the trimmed text. For " 2027-12-31 08:30:00 " the quoted value would
        // have no blanks, although that row is in fact accepted.
        QCOMPARE(seen,
            QStringList { QStringLiteral("警告:失效日期“%1”无效，请按“2027-12-31 "
                                         "00:00:00”或“20271231000000”的样式输入!")
                              .arg(typed.trimmed()) });
        QVERIFY(::stored().isEmpty());
        return;
    }
    QCOMPARE(seen, QStringList { "提示:数据保存成功！" });
    QCOMPARE(::stored().size(), 1);
    QCOMPARE(::stored().first().Date, stored);
}

void TestVerifyDevice::checksInOrder()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    // The order of the checks. It must match the order of fields, so each index picks the same
    // field in both lists.
    const QStringList order = { "name", "model", "serial", "manufacturer", "date", "note" };
    Form f;
    QString *fields[] = { &f.name, &f.model, &f.serial, &f.manufacturer, &f.date, &f.note };
    const int at = order.indexOf(field);
    *fields[at] = value;
    // Clears every field after the chosen one up to the date (index 4). For "model", at is 1, so
    // serial, manufacturer and date are emptied and the name stays set; only the model check can
    // fire.
    for (int i = at + 1; i < 5; ++i)
        fields[i]->clear();

    SetVerifyDevice page;
    page.SetData(&m_context);
    fill(&page, f);
    QCOMPARE(press(&page, "pushButton_Save"), QStringList { message });
    // A box titled 提示 reports success and leaves exactly one stored row; any warning leaves none.
    QCOMPARE(stored().size(), message.startsWith("提示") ? 1 : 0);
}

void TestVerifyDevice::saveTwiceAddsThenUpdates()
{
    SetVerifyDevice page;
    page.SetData(&m_context);
    Form f;
    fill(&page, f);
    QCOMPARE(press(&page, "pushButton_Save"), QStringList { "提示:数据保存成功！" });
    // After the first save the page holds the serial as its current record, so the second save
    // with the same serial updates instead of adding.
    QCOMPARE(page.CurrentSerialNumber(), f.serial);
    edit(&page, "lineEdit_Name")->setText(QStringLiteral("改名 '后'"));
    QCOMPARE(press(&page, "pushButton_Save"), QStringList { "提示:数据保存成功！" });

    const QList<Tool::Struct_VerifyDevice> rows = stored();
    QCOMPARE(rows.size(), 1);
    // The update keeps the number given by the add (1 on an empty store) and changes only what was
    // edited, so the note survives.
    QCOMPARE(rows[0].Number, 1);
    QCOMPARE(rows[0].Name, QStringLiteral("改名 '后'"));
    QCOMPARE(rows[0].Note, f.note);
    QCOMPARE(table(&page)->item(0, 1)->text(), QStringLiteral("改名 '后'"));
    // Three entries in order: the view, the add and the update, each naming the serial.
    QCOMPARE(auditRows(),
        QStringList({ "Tester|验证设备|查看验证设备信息", "Tester|验证设备|添加验证设备：SN-001",
            "Tester|验证设备|更新验证设备：SN-001" }));
}

void TestVerifyDevice::editedSerialAddsRow()
{
    Tool::Struct_VerifyDevice d;
    // Number 7 on the only row, so the number given to a new row can be checked as 7 + 1.
    d.Number = 7;
    d.Name = QStringLiteral("旧");
    d.SerialNumber = QStringLiteral("OLD");
    d.Date = QStringLiteral("2030-01-01 00:00:00");
    QVERIFY(Tool::addVerifyDevice(d));

    SetVerifyDevice page;
    page.SetData(&m_context);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    clickRow(table(&page), 0);
    QCOMPARE(page.CurrentSerialNumber(), QStringLiteral("OLD"));
    QCOMPARE(edit(&page, "lineEdit_Date")->text(), d.Date);
    // The clicked row has no model or manufacturer, and the checks would refuse the save without
    // them.
    edit(&page, "lineEdit_Model")->setText(QStringLiteral("M"));
    edit(&page, "lineEdit_Manufacturer")->setText(QStringLiteral("F"));
    edit(&page, "lineEdit_Number")->setText(QStringLiteral("NEW"));
    QCOMPARE(press(&page, "pushButton_Save"), QStringList { "提示:数据保存成功！" });

    const QList<Tool::Struct_VerifyDevice> rows = stored();
    QCOMPARE(rows.size(), 2);
    // Changing the serial adds a row and leaves the clicked one as it was: its Mode stays empty,
    // although the form now holds "M".
    QCOMPARE(rows[0].SerialNumber, QStringLiteral("OLD"));
    QCOMPARE(rows[0].Mode, QString());
    QCOMPARE(rows[1].SerialNumber, QStringLiteral("NEW"));
    QCOMPARE(rows[1].Number, 8); // the last shown number plus one
    QCOMPARE(page.CurrentSerialNumber(), QStringLiteral("NEW"));
}

void TestVerifyDevice::takenSerialIsRefused()
{
    SetVerifyDevice first;
    first.SetData(&m_context);
    fill(&first, Form());
    QCOMPARE(press(&first, "pushButton_Save"), QStringList { "提示:数据保存成功！" });

    // A fresh page has no current serial: the same serial would be a second row.
    SetVerifyDevice page;
    page.SetData(&m_context);
    Form other;
    other.name = QStringLiteral("另一台");
    fill(&page, other);
    QCOMPARE(press(&page, "pushButton_Save"), QStringList { "警告:序列号已存在!" });
    QCOMPARE(stored().size(), 1);
    // The refused save wrote nothing: the name is still the first page's, and only one add is in
    // the audit.
    QCOMPARE(stored()[0].Name, Form().name);
    QCOMPARE(auditRows().filter("添加验证设备").size(), 1);
}

void TestVerifyDevice::failingStoreWritesNoAudit_data()
{
    QTest::addColumn<bool>("update");
    QTest::newRow("add") << false;
    QTest::newRow("update") << true;
}

void TestVerifyDevice::failingStoreWritesNoAudit()
{
    QFETCH(bool, update);
    SetVerifyDevice page;
    page.SetData(&m_context);
    fill(&page, Form());
    // For the update case a first save makes the serial current, so the failing save is an update
    // rather than an insert.
    if (update)
        QCOMPARE(press(&page, "pushButton_Save"), QStringList { "提示:数据保存成功！" });
    // Arms a failure for that statement kind on the VerifyDevice table.
    QVERIFY(failOn("VerifyDevice", update ? "update" : "insert"));
    const int auditBefore = auditRows().size();
    edit(&page, "lineEdit_Name")->setText(QStringLiteral("changed"));
    QCOMPARE(press(&page, "pushButton_Save"), QStringList { "警告:数据保存失败！" });
    // The failed store adds no audit row, and the stored count stays at what it was before: 0
    // after a failed insert, 1 after a failed update.
    QCOMPARE(auditRows().size(), auditBefore);
    QCOMPARE(stored().size(), update ? 1 : 0);
}

void TestVerifyDevice::emptyDeleteAsksNothing()
{
    SetVerifyDevice page;
    page.SetData(&m_context);
    // "&Yes" is queued in case a confirmation appeared. Seeing only the warning shows an empty
    // serial is refused before any question is asked.
    QCOMPARE(press(&page, "pushButton_Delete", { "OK", "&Yes" }),
        QStringList { "警告:请先选择需要删除的文件!" });
}

void TestVerifyDevice::deleteAsksForTheTypedSerial()
{
    SetVerifyDevice page;
    page.SetData(&m_context);
    fill(&page, Form());
    QCOMPARE(press(&page, "pushButton_Save"), QStringList { "提示:数据保存成功！" });

    // Answering No deletes nothing. The question names the serial typed in the form.
    QCOMPARE(press(&page, "pushButton_Delete", { "No" }), QStringList { "提示:是否删除SN-001?" });
    QCOMPARE(stored().size(), 1);

    QCOMPARE(press(&page, "pushButton_Delete", { "Yes" }), QStringList { "提示:是否删除SN-001?" });
    QCOMPARE(stored().size(), 0);
    QCOMPARE(table(&page)->rowCount(), 0);
    // After the delete the page has no current record, but the form keeps its text.
    QCOMPARE(page.CurrentSerialNumber(), QString());
    QCOMPARE(edit(&page, "lineEdit_Number")->text(), QStringLiteral("SN-001"));
    QCOMPARE(auditRows().last(), QStringLiteral("Tester|验证设备|删除验证设备：SN-001"));
}

void TestVerifyDevice::failingDeleteSaysSo()
{
    SetVerifyDevice page;
    page.SetData(&m_context);
    fill(&page, Form());
    QCOMPARE(press(&page, "pushButton_Save"), QStringList { "提示:数据保存成功！" });
    // A statement that cannot even be prepared fails the delete.
    QSqlQuery().exec(QStringLiteral("drop table VerifyDevice"));
    const int auditBefore = auditRows().size();
    // Yes confirms the delete, and OK closes the failure warning that follows it.
    QCOMPARE(press(&page, "pushButton_Delete", { "Yes", "OK" }),
        QStringList({ "提示:是否删除SN-001?", "警告:删除数据失败!" }));
    QCOMPARE(auditRows().size(), auditBefore);
    // A failed delete keeps the current record and writes no audit row.
    QCOMPARE(page.CurrentSerialNumber(), QStringLiteral("SN-001"));
}

void TestVerifyDevice::clickWithoutSelectionChangesNothing()
{
    Tool::Struct_VerifyDevice d;
    d.Number = 1;
    d.Name = QStringLiteral("N");
    d.SerialNumber = QStringLiteral("S");
    QVERIFY(Tool::addVerifyDevice(d));
    SetVerifyDevice page;
    page.SetData(&m_context);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTableWidget *t = table(&page);
    clickRow(t, 0);
    QCOMPARE(page.CurrentSerialNumber(), QStringLiteral("S"));
    // Typed after the row was loaded. If deselecting reloaded or cleared the form, this text would
    // be lost.
    edit(&page, "lineEdit_Name")->setText(QStringLiteral("typed"));
    // Ctrl+click on the selected row deselects it.
    const QRect r = t->visualItemRect(t->item(0, 1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    QVERIFY(t->selectionModel()->selectedRows().isEmpty());
    // A selection change that leaves no selected row neither clears the form nor drops the current
    // serial.
    QCOMPARE(edit(&page, "lineEdit_Name")->text(), QStringLiteral("typed"));
    QCOMPARE(page.CurrentSerialNumber(), QStringLiteral("S"));
}

void TestVerifyDevice::rightsAreCheckedInTheSlots()
{
    m_context.CurrentUser.SaveVerify = false;
    m_context.CurrentUser.DeleteVerify = false;
    SetVerifyDevice page;
    page.SetData(&m_context);
    auto *save = page.findChild<QPushButton *>(QStringLiteral("pushButton_Save"));
    auto *del = page.findChild<QPushButton *>(QStringLiteral("pushButton_Delete"));
    // Without the rights, SetData leaves both buttons disabled.
    QVERIFY(!save->isEnabled());
    QVERIFY(!del->isEnabled());
    fill(&page, Form());
    ModalResponder responder;
    // invokeMethod calls the slots directly, going around the disabled buttons. Seeing no box and
    // no stored row proves the slots check the rights themselves.
    QVERIFY(QMetaObject::invokeMethod(&page, "pt_Save_clicked"));
    QVERIFY(QMetaObject::invokeMethod(&page, "pt_Delete_clicked"));
    QVERIFY(responder.seen().isEmpty());
    QCOMPARE(stored().size(), 0);
}

QTEST_MAIN(TestVerifyDevice)
#include "tst_verifydevice.moc"
