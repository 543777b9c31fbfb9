/*
 * Tests the user query page: its table's columns, which accounts each role sees, name search, the
 * guards and confirmation around deleting checked rows, and passing the selected row to the modify
 * step. init stores five accounts beside Admin, two supervisors and three operators, two of them
 * with signatures, then resets both report settings to "空", clears the audit and makes Admin the
 * current user. openPage replaces the one page kept in m_page, so a page lives until the next open
 * or the end of the run. listed reads column 1 of every row as the name, and rowOf maps a name to
 * its row.
 */
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "ModalResponder.h"
#include "TestDatabase.h"
#include "UserFixture.h"
#include "UserQuery.h"

using namespace UserFixture;

namespace {

QStringList listed(const UserQuery &page)
{
    QStringList out;
    // Rows are read in table order, so comparisons below also check the order the page lists
    // accounts in.
    for (int row = 0; row < page.table()->rowCount(); ++row)
        out << page.table()->item(row, 1)->text();
    return out;
}

int rowOf(const UserQuery &page, const QString &name)
{
    // Gives -1 when the name is not listed.
    return listed(page).indexOf(name);
}

} // namespace

class TestUserQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void columns();
    void visibleByRole_data();
    void visibleByRole();
    void search_data();
    void search();
    void deleteGuards_data();
    void deleteGuards();
    void deleteAnsweredNo();
    void deleteClearsSignatureKeys();
    void modifyTakesFirstSelectedRow();
    void slotsRecheckRights();

private:
    UserQuery *openPage();

    QTemporaryDir m_dir;
    Struct_Context m_context;
    // Owns the open page; reset in init and in cleanupTestCase so no page outlives the database.
    QScopedPointer<UserQuery> m_page;
};

void TestUserQuery::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
}

void TestUserQuery::cleanupTestCase()
{
    // The page goes before the database it reads from closes.
    m_page.reset();
    TestDatabase::closeDefault();
}

void TestUserQuery::init()
{
    m_page.reset();
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("delete from UesrManagement where Name <> 'Admin'")));
    // A quote and a percent sign in two names let the search tests check how such characters are
    // matched.
    const QList<User> users = {
        account(QStringLiteral("boss"), QStringLiteral("主管"), "b", QStringLiteral("sigBoss")),
        account(QStringLiteral("chief"), QStringLiteral("主管")),
        account(QStringLiteral("O'Neil"), QStringLiteral("操作员"), "o", QStringLiteral("sigO")),
        account(QStringLiteral("op2"), QStringLiteral("操作员")),
        account(QStringLiteral("50%off"), QStringLiteral("操作员")),
    };
    for (const User &u : users)
        QVERIFY(Tool::addUesrManagement(u));
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Verifier"), QStringLiteral("空")));
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Reviewer"), QStringLiteral("空")));
    clearAudit();
    m_context = Struct_Context();
    m_context.CurrentUser = read(QStringLiteral("Admin"));
}

UserQuery *TestUserQuery::openPage()
{
    m_page.reset(new UserQuery);
    m_page->SetData(&m_context);
    return m_page.data();
}

void TestUserQuery::columns()
{
    UserQuery *page = openPage();
    QTableWidget *table = page->table();
    // 40 columns; column 0 carries a check box widget instead of an item, and booleans show as
    // "true".
    QCOMPARE(table->columnCount(), 40);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("选中"));
    QCOMPARE(table->horizontalHeaderItem(9)->text(), QStringLiteral("系统语言"));
    QCOMPARE(table->horizontalHeaderItem(39)->text(), QStringLiteral("下载审计日志"));
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    const int row = rowOf(*page, QStringLiteral("O'Neil"));
    QVERIFY(row >= 0);
    QVERIFY(!table->item(row, 0));
    QVERIFY(table->cellWidget(row, 0)->findChild<QCheckBox *>());
    QVERIFY(!page->isRowChecked(row));
    QCOMPARE(table->item(row, 2)->text(), QStringLiteral("操作员"));
    QCOMPARE(table->item(row, 3)->text(), QStringLiteral("正常"));
    QCOMPARE(table->item(row, 6)->text(), QStringLiteral("remark"));
    QCOMPARE(table->item(row, 7)->text(), QStringLiteral("true"));
    // Opening the page writes one view entry to the audit.
    QCOMPARE(TestDatabase::auditDetails(), QStringList { QStringLiteral("查看用户信息") });
}

void TestUserQuery::visibleByRole_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("visible");
    // An administrator sees everyone, a supervisor himself and the operators but neither Admin nor
    // the other supervisor, an operator only himself.
    QTest::newRow("administrator")
        << "Admin" << QStringList { "Admin", "boss", "chief", "O'Neil", "op2", "50%off" };
    QTest::newRow("supervisor") << "boss" << QStringList { "boss", "O'Neil", "op2", "50%off" };
    QTest::newRow("operator") << "O'Neil" << QStringList { "O'Neil" };
}

void TestUserQuery::visibleByRole()
{
    QFETCH(QString, current);
    QFETCH(QStringList, visible);
    m_context.CurrentUser = read(current);
    QCOMPARE(listed(*openPage()), visible);
}

void TestUserQuery::search_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    const QStringList all = { "Admin", "boss", "chief", "O'Neil", "op2", "50%off" };
    QTest::newRow("empty text") << "Admin"
                                << "" << all;
    QTest::newRow("quote") << "Admin"
                           << "'" << QStringList { "O'Neil" };
    // A lone "%" lists every account, "50%off" included.
    QTest::newRow("percent matches any") << "Admin"
                                         << "%" << all;
    QTest::newRow("part") << "Admin"
                          << "o" << QStringList { "boss", "O'Neil", "op2", "50%off" };
    QTest::newRow("supervisor") << "boss"
                                << "o" << QStringList { "boss", "O'Neil", "op2", "50%off" };
    QTest::newRow("supervisor, other supervisor") << "boss"
                                                  << "chief" << QStringList();
    QTest::newRow("operator, own name") << "O'Neil"
                                        << "Ne" << QStringList { "O'Neil" };
    QTest::newRow("operator, other name") << "O'Neil"
                                          << "op" << QStringList();
}

void TestUserQuery::search()
{
    QFETCH(QString, current);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    m_context.CurrentUser = read(current);
    UserQuery *page = openPage();
    // Cleared after opening so the only entry left is the search's, its prefix followed by the
    // text as typed, even when empty.
    clearAudit();
    edit(page, "lineEdit_Name")->setText(text);
    child<QPushButton>(page, "pushButton_Search")->click();
    QCOMPARE(listed(*page), found);
    QCOMPARE(TestDatabase::auditDetails(), QStringList { QStringLiteral("用户查询：") + text });
}

void TestUserQuery::deleteGuards_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing checked") << "boss" << QStringList() << "请选中用户!";
    // Rows are checked in table order and the first offending row decides: for Admin, the Admin
    // row is also oneself and gives the self message; for chief, the Admin row comes before his
    // own and gives the default-user message.
    QTest::newRow("oneself among others")
        << "boss" << QStringList { "O'Neil", "boss" } << "不能删除用户本身!";
    QTest::newRow("Admin") << "chief" << QStringList { "Admin", "op2" } << "不能删除默认用户!";
    QTest::newRow("Admin row before oneself")
        << "Admin" << QStringList { "Admin", "op2" } << "不能删除用户本身!";
    QTest::newRow("oneself row before Admin")
        << "chief" << QStringList { "Admin", "chief" } << "不能删除默认用户!";
}

void TestUserQuery::deleteGuards()
{
    QFETCH(QString, current);
    QFETCH(QStringList, checked);
    QFETCH(QString, message);
    User me = read(current);
    // A supervisor who may delete sees Admin only when the test makes him an administrator.
    me.Rights = QStringLiteral("管理员");
    me.DeleteUser = true;
    m_context.CurrentUser = me;
    UserQuery *page = openPage();
    clearAudit();
    for (const QString &name : checked)
        page->setRowChecked(rowOf(*page, name), true);
    const QStringList before = names();

    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    page->UserDelete();
    // Each guard shows one 警告 box and deletes and audits nothing.
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().first().text, message);
    QCOMPARE(responder.seen().first().title, QStringLiteral("警告"));
    QCOMPARE(names(), before);
    QVERIFY(TestDatabase::auditDetails().isEmpty());
}

void TestUserQuery::deleteAnsweredNo()
{
    UserQuery *page = openPage();
    clearAudit();
    page->setRowChecked(rowOf(*page, QStringLiteral("op2")), true);
    const QStringList before = names();
    ModalResponder responder;
    // Answering No to the confirmation leaves rows and audit untouched.
    responder.answer(QStringLiteral("No"));
    page->UserDelete();
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().first().text, QStringLiteral("是否删除选中的用户?"));
    QCOMPARE(names(), before);
    QVERIFY(TestDatabase::auditDetails().isEmpty());
}

void TestUserQuery::deleteClearsSignatureKeys()
{
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Verifier"), QStringLiteral("sigO")));
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Reviewer"), QStringLiteral("sigBoss")));
    UserQuery *page = openPage();
    clearAudit();
    page->setRowChecked(rowOf(*page, QStringLiteral("O'Neil")), true);
    page->setRowChecked(rowOf(*page, QStringLiteral("op2")), true);
    ModalResponder responder;
    responder.answer(QStringLiteral("Yes"));
    page->UserDelete();
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(names(), QStringList({ "Admin", "boss", "chief", "50%off" }));
    QCOMPARE(listed(*page), names());
    // The verifier held O'Neil's signature and falls back to "空"; the reviewer held boss's, who
    // stays, so it keeps it; the audit names the deleted users comma-joined.
    QCOMPARE(setting(QStringLiteral("ReportSet_Verifier")), QStringLiteral("空"));
    QCOMPARE(setting(QStringLiteral("ReportSet_Reviewer")), QStringLiteral("sigBoss"));
    QCOMPARE(TestDatabase::auditDetails(), QStringList { QStringLiteral("删除用户：O'Neil,op2") });
}

void TestUserQuery::modifyTakesFirstSelectedRow()
{
    UserQuery *page = openPage();
    QStringList opened;
    bool accept = false;
    // Stands in for the modify dialog: records which user it got and returns accept as the
    // dialog's outcome.
    page->setModifyRunner([&](Struct_Context *context, const User &user) {
        Q_ASSERT(context == &m_context);
        opened << user.Name;
        return accept;
    });
    clearAudit();

    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    page->UserUpdate();
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().first().text, QStringLiteral("请选中用户!"));
    QVERIFY(opened.isEmpty());

    QTableWidget *table = page->table();
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->selectRow(rowOf(*page, QStringLiteral("op2")));
    table->selectRow(rowOf(*page, QStringLiteral("chief")));
    page->UserUpdate();
    // op2 is opened although chief's row comes earlier in the table, so the pick follows the order
    // of selection.
    QCOMPARE(opened, QStringList { QStringLiteral("op2") });
    QVERIFY(TestDatabase::auditDetails().isEmpty()); // rejected: nothing written

    accept = true;
    page->UserUpdate();
    QCOMPARE(opened.last(), QStringLiteral("op2"));
    QCOMPARE(TestDatabase::auditDetails(), QStringList { QStringLiteral("修改用户：op2") });
    // An accepted modify reloads the table, which drops the selection.
    QVERIFY(table->selectedItems().isEmpty()); // reloaded
}

void TestUserQuery::slotsRecheckRights()
{
    // With both rights off, each slot must stop at the no-right message although a row is checked
    // and selected.
    m_context.CurrentUser.DeleteUser = false;
    m_context.CurrentUser.ModifyUser = false;
    UserQuery *page = openPage();
    page->setRowChecked(rowOf(*page, QStringLiteral("op2")), true);
    page->table()->selectRow(rowOf(*page, QStringLiteral("op2")));
    bool opened = false;
    page->setModifyRunner([&](Struct_Context *, const User &) { return opened = true; });
    const QStringList before = names();
    // Pointers to both slots let the same checks run for each.
    for (auto call : { &UserQuery::UserDelete, &UserQuery::UserUpdate }) {
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        (page->*call)();
        QCOMPARE(responder.seen().size(), 1);
        QCOMPARE(responder.seen().first().text, QStringLiteral("当前用户没有权限使用该功能！"));
    }
    QVERIFY(!opened);
    QCOMPARE(names(), before);
}

// Creates the application object and runs every test slot; the moc include supplies the Q_OBJECT
// code for the class declared here.
QTEST_MAIN(TestUserQuery)
#include "tst_userquery.moc"
