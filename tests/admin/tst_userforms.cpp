/*
 * Exercises the user-adding page and the user-modifying dialog against a test database in a
 * temporary directory. Each test drives the widgets as a user would, then checks what a save
 * stores, shows and audits. init removes every account but Admin, resets both report signature
 * settings to "空", clears the audit and starts a fresh context whose current user is an
 * administrator named boss. The helper save clicks the save button while a ModalResponder answers
 * the box that follows, and onlyMessage turns the boxes seen into one comparable text. Rows of
 * UserRecord::rightBoxes pair each right's check box with its User member, so tests can loop over
 * every right.
 */
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "LogMessageHandler.h"
#include "LoginUser.h"
#include "ModalResponder.h"
#include "TestDatabase.h"
#include "UserAdd.h"
#include "UserFixture.h"
#include "UserModify.h"

using namespace UserFixture;

namespace {

// Presses "确定" and answers the one box that follows with OK.
QList<ModalResponder::Seen> save(QWidget *form)
{
    // Built before the click so it is already in place when the save opens its modal box; made
    // after, it would miss that box.
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    child<QPushButton>(form, "pushButton_Save")->click();
    return responder.seen();
}

QString onlyMessage(const QList<ModalResponder::Seen> &seen)
{
    // With exactly one box its text is returned; otherwise a text such as "<0 boxes>" or "<2
    // boxes>" that no expected message equals, so the QCOMPARE fails and prints the count.
    return seen.size() == 1 ? seen.first().text : QStringLiteral("<%1 boxes>").arg(seen.size());
}

// Typed values are fixed so later checks can verify the stored hashes against the same strings;
// image defaults to an empty signature.
void fillNewUser(QWidget *page, const QString &name, const QString &image = QString())
{
    edit(page, "lineEdit_Name")->setText(name);
    edit(page, "lineEdit_Password")->setText(QStringLiteral("Typed#Pass1"));
    edit(page, "lineEdit_Answer")->setText(QStringLiteral("Typed#Answer1"));
    edit(page, "lineEdit_Remarks")->setText(QStringLiteral("it's new"));
    edit(page, "lineEdit_Autograph")->setText(image);
}

} // namespace

// Each private slot is a Qt Test function, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestUserForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void presetOnForms_data();
    void presetOnForms();
    void roleChoicesOnForms_data();
    void roleChoicesOnForms();
    void rightsNotHeldCannotBeGranted();
    void selfEditKeepsRoleStateExpiryAndRights();
    void supervisorCannotDemoteAdministrator();

    void addStoresHashedUser();
    void addRefusals_data();
    void addRefusals();

    void modifyWithoutChanges();
    void unlockingResetsCount_data();
    void unlockingResetsCount();
    void ownNewPasswordAppliesAtOnce();
    void signatureKeys_data();
    void signatureKeys();
    void failedUpdateChangesNothing();
    void formsFitALaptopScreen();

private:
    // Holds the test database for the whole run and is also made the current directory, so
    // relative paths resolve inside it.
    QTemporaryDir m_dir;
    // Handed to every form by pointer and replaced in init, so a change a form makes to
    // CurrentUser does not carry into the next test.
    Struct_Context m_context;
};

void TestUserForms::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
}

void TestUserForms::cleanupTestCase()
{
    TestDatabase::closeDefault();
}

void TestUserForms::init()
{
    QSqlQuery q;
    // Only Admin survives between tests, because several tests read and change that stored
    // account.
    QVERIFY(q.exec(QStringLiteral("delete from UesrManagement where Name <> 'Admin'")));
    // Both report keys start as "空", so no signature test begins with a key already holding a
    // signature.
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Verifier"), QStringLiteral("空")));
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Reviewer"), QStringLiteral("空")));
    clearAudit();
    m_context = Struct_Context();
    // An administrator is offered all three roles, which is the default the tests rely on unless
    // they set Rights themselves.
    m_context.CurrentUser = account(QStringLiteral("boss"), QStringLiteral("管理员"));
}

void TestUserForms::presetOnForms_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("role");
    // Six rows: each of the three roles on both forms, tagged like "add 主管" or "modify 操作员".
    for (bool adding : { true, false })
        for (const char *role : { "管理员", "主管", "操作员" })
            QTest::addRow("%s %s", adding ? "add" : "modify", role)
                << adding << QString::fromUtf8(role);
}

void TestUserForms::presetOnForms()
{
    QFETCH(bool, adding);
    QFETCH(QString, role);
    QScopedPointer<QWidget> form;
    if (adding) {
        auto *page = new UserAdd;
        form.reset(page);
        page->SetData(&m_context);
    } else {
        // Stored with every right off, so any checked box afterwards comes from the role preset,
        // not the record.
        User other = account(QStringLiteral("other"), QStringLiteral("操作员"));
        setAllRights(other, false);
        QVERIFY(Tool::addUesrManagement(other));
        auto *dialog = new UserModify;
        form.reset(dialog);
        dialog->SetData(&m_context, other);
    }
    // Through another role first, so the preset really runs for `role`.
    QComboBox *roles = combo(form.data(), "comboBox_Rights");
    // For 主管 the detour goes through 操作员, for every other role through 主管, so the combo changes
    // twice and the last change is to role.
    chooseText(roles, role == QStringLiteral("主管") ? "操作员" : "主管");
    chooseText(roles, role);
    QCOMPARE(roles->currentText(), role);
    for (const UserRecord::RightBox &right : UserRecord::rightBoxes()) {
        const UserRecord::BoxState want = UserRecord::preset(role, right.presetClass);
        QCheckBox *b = box(form.data(), right);
        QVERIFY2(b, right.boxName);
        QVERIFY2(b->isChecked() == want.checked, right.boxName);
        // On the modify dialog a box marked presetKeepsEnabled must stay enabled even when the
        // preset would disable it; on the add page, and for other boxes, the preset's enabled
        // state must hold.
        const bool enabled = !adding && right.presetKeepsEnabled ? true : want.enabled;
        QVERIFY2(b->isEnabled() == enabled, right.boxName);
    }
}

void TestUserForms::roleChoicesOnForms_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("choices");
    // The first choice is the combo's default text; an operator can hand out no role at all.
    QTest::newRow("administrator") << "管理员" << QStringList { "管理员", "主管", "操作员" };
    QTest::newRow("supervisor") << "主管" << QStringList { "主管", "操作员" };
    QTest::newRow("operator") << "操作员" << QStringList();
}

void TestUserForms::roleChoicesOnForms()
{
    QFETCH(QString, current);
    QFETCH(QStringList, choices);
    m_context.CurrentUser.Rights = current;

    UserAdd page;
    page.SetData(&m_context);
    QCOMPARE(items(combo(&page, "comboBox_Rights")), choices);
    // value(0) gives an empty string for the operator row, so the combo must then show no text.
    QCOMPARE(combo(&page, "comboBox_Rights")->currentText(), choices.value(0));

    User other = account(QStringLiteral("other"), QStringLiteral("操作员"));
    UserModify dialog;
    dialog.SetData(&m_context, other);
    QCOMPARE(items(combo(&dialog, "comboBox_Rights")), choices);
    // With no role to offer, the modify dialog disables both the role combo and the expiry field.
    QCOMPARE(combo(&dialog, "comboBox_Rights")->isEnabled(), !choices.isEmpty());
    QCOMPARE(edit(&dialog, "lineEdit_ExpirationDate")->isEnabled(), !choices.isEmpty());

    if (choices.isEmpty()) {
        // Nobody to hand out: the adding page refuses before it looks at the expiry.
        fillNewUser(&page, QStringLiteral("newcomer"));
        edit(&page, "lineEdit_ExpirationDate")->setText(QStringLiteral("2000-01-01 00:00:00"));
        // A past expiry alone gives the expiry warning seen in addRefusals, so getting the
        // parameter message proves the empty role is caught first.
        QCOMPARE(onlyMessage(save(&page)), QStringLiteral("请输入正确的参数！"));
        QVERIFY(!names().contains(QStringLiteral("newcomer")));
    }
}

void TestUserForms::rightsNotHeldCannotBeGranted()
{
    m_context.CurrentUser.Rights = QStringLiteral("主管");
    m_context.CurrentUser.ExportExcel = false;
    // Index 26 is taken as the Excel export box; comparing its flag with &User::ExportExcel makes
    // a reordered rightBoxes fail here instead of testing the wrong box.
    const UserRecord::RightBox excel = UserRecord::rightBoxes().at(26);
    QCOMPARE(excel.flag, &User::ExportExcel);

    UserAdd page;
    page.SetData(&m_context);
    for (const char *role : { "操作员", "主管" }) {
        chooseText(combo(&page, "comboBox_Rights"), QString::fromUtf8(role));
        // A supervisor without ExportExcel can neither see it checked nor change it for either
        // role he may assign, while a right he holds stays enabled.
        QVERIFY(!box(&page, excel)->isChecked());
        QVERIFY(!box(&page, excel)->isEnabled());
        QVERIFY(box(&page, UserRecord::rightBoxes().at(25))->isEnabled()); // ExportPDF
    }
    // The box is enabled and checked by hand, yet the stored value comes out false, so the save
    // itself refuses a right the current user lacks.
    box(&page, excel)->setEnabled(true);
    box(&page, excel)->setChecked(true);
    fillNewUser(&page, QStringLiteral("newcomer"));
    QCOMPARE(onlyMessage(save(&page)), QStringLiteral("添加数据成功!"));
    QCOMPARE(read(QStringLiteral("newcomer")).ExportExcel, false);
    QCOMPARE(read(QStringLiteral("newcomer")).ExportPDF, true);

    // Modifying: the stored value stays, whichever way it was.
    for (bool stored : { true, false }) {
        User other = account(QStringLiteral("other"), QStringLiteral("操作员"));
        other.ExportExcel = stored;
        // Removed first so the second pass can add the account again under the same name.
        Tool::deleteUesrManagement(other.Name);
        QVERIFY(Tool::addUesrManagement(other));
        UserModify dialog;
        dialog.SetData(&m_context, other);
        QCOMPARE(box(&dialog, excel)->isChecked(), stored);
        QVERIFY(!box(&dialog, excel)->isEnabled());
        chooseText(combo(&dialog, "comboBox_Rights"), QStringLiteral("主管"));
        QCOMPARE(box(&dialog, excel)->isChecked(), stored);
        box(&dialog, excel)->setEnabled(true);
        box(&dialog, excel)->setChecked(!stored);
        QCOMPARE(onlyMessage(save(&dialog)), QStringLiteral("数据修改成功!"));
        // The role did change to 主管 while ExportExcel kept its stored value, so the save writes
        // what may change and keeps the right it may not grant.
        QCOMPARE(read(other.Name).ExportExcel, stored);
        QCOMPARE(read(other.Name).Rights, QStringLiteral("主管"));
    }
}

void TestUserForms::selfEditKeepsRoleStateExpiryAndRights()
{
    // Two delete rights are off so the right boxes hold a mix of true and false values to compare
    // against.
    User me = account(QStringLiteral("boss"), QStringLiteral("主管"));
    me.DeleteUser = false;
    me.DeletePrior = false;
    QVERIFY(Tool::addUesrManagement(me));
    m_context.CurrentUser = me;

    UserModify dialog;
    dialog.SetData(&m_context, me);
    QComboBox *roles = combo(&dialog, "comboBox_Rights");
    QComboBox *states = combo(&dialog, "comboBox_State");
    QLineEdit *expiry = edit(&dialog, "lineEdit_ExpirationDate");
    QVERIFY(!roles->isEnabled());
    QVERIFY(!states->isEnabled());
    QVERIFY(!expiry->isEnabled());
    for (const UserRecord::RightBox &right : UserRecord::rightBoxes()) {
        QVERIFY2(!box(&dialog, right)->isEnabled(), right.boxName);
        // me.*right.flag reads the User member named by the row's pointer-to-member.
        QVERIFY2(box(&dialog, right)->isChecked() == me.*right.flag, right.boxName);
    }

    // Forced widgets change nothing of what oneself may not change.
    roles->setEnabled(true);
    chooseText(roles, QStringLiteral("操作员"));
    states->setEnabled(true);
    chooseText(states, QStringLiteral("锁定"));
    expiry->setEnabled(true);
    expiry->setText(QStringLiteral("2099-01-01 00:00:00"));
    for (const UserRecord::RightBox &right : UserRecord::rightBoxes()) {
        box(&dialog, right)->setEnabled(true);
        // Every box is flipped to the opposite of the stored value, so any right the save took
        // from the widgets would show as a difference below.
        box(&dialog, right)->setChecked(!(me.*right.flag));
    }
    edit(&dialog, "lineEdit_Remarks")->setText(QStringLiteral("mine"));
    QCOMPARE(onlyMessage(save(&dialog)), QStringLiteral("数据修改成功!"));

    const User stored = read(me.Name);
    QCOMPARE(stored.Rights, me.Rights);
    QCOMPARE(stored.State, me.State);
    QCOMPARE(stored.ExpirationDate, me.ExpirationDate);
    QCOMPARE(stored.Remarks, QStringLiteral("mine"));
    for (const UserRecord::RightBox &right : UserRecord::rightBoxes())
        QVERIFY2(stored.*right.flag == me.*right.flag, right.boxName);
    // Only the remarks changed, and the audit stays empty, so remarks alone write no audit line.
    QVERIFY(TestDatabase::auditDetails().isEmpty());
    // Editing oneself also updates the context's current user with the saved remarks.
    QCOMPARE(m_context.CurrentUser.Remarks, QStringLiteral("mine"));
}

void TestUserForms::supervisorCannotDemoteAdministrator()
{
    m_context.CurrentUser.Rights = QStringLiteral("主管");
    const User admin = account(QStringLiteral("root2"), QStringLiteral("管理员"));
    QVERIFY(Tool::addUesrManagement(admin));
    UserModify dialog;
    dialog.SetData(&m_context, admin);
    // A supervisor cannot offer 管理员, so the combo falls back to its first choice 主管; saving anyway
    // keeps 管理员 stored and audits nothing.
    QCOMPARE(combo(&dialog, "comboBox_Rights")->currentText(), QStringLiteral("主管"));
    QCOMPARE(onlyMessage(save(&dialog)), QStringLiteral("数据修改成功!"));
    QCOMPARE(read(admin.Name).Rights, QStringLiteral("管理员"));
    QVERIFY(TestDatabase::auditDetails().isEmpty());
}

void TestUserForms::addStoresHashedUser()
{
    // The day's log is removed first so the checks below only see what this test writes.
    const QString logFile = LogFile::fileName(QDate::currentDate());
    QFile::remove(logFile);
    // LogMessageHandler receives Qt's messages until the previous handler is put back after the
    // page is destroyed.
    const QtMessageHandler previous = qInstallMessageHandler(LogMessageHandler);
    {
        UserAdd page;
        page.SetData(&m_context);
        chooseText(combo(&page, "comboBox_Rights"), QStringLiteral("主管"));
        // Quotes in the name and signature check that both pass through storage unchanged.
        fillNewUser(&page, QStringLiteral("O'Hara"), QStringLiteral("sig'1"));
        // Stored as the login will compare it: trimmed.
        edit(&page, "lineEdit_Password")->setText(QStringLiteral(" Typed#Pass1  "));
        QCOMPARE(onlyMessage(save(&page)), QStringLiteral("添加数据成功!"));
        // The form keeps its contents.
        QCOMPARE(edit(&page, "lineEdit_Name")->text(), QStringLiteral("O'Hara"));
        // After the save both secret fields are still in password echo mode.
        QCOMPARE(edit(&page, "lineEdit_Password")->echoMode(), QLineEdit::Password);
        QCOMPARE(edit(&page, "lineEdit_Answer")->echoMode(), QLineEdit::Password);
    }
    qInstallMessageHandler(previous);

    const User u = read(QStringLiteral("O'Hara"));
    QCOMPARE(u.Name, QStringLiteral("O'Hara"));
    // The stored values differ from the typed text yet verify against it, so only hashes are kept;
    // the padded password verifies as "Typed#Pass1".
    QVERIFY(u.Password != QStringLiteral("Typed#Pass1"));
    QVERIFY(u.Answer != QStringLiteral("Typed#Answer1"));
    QVERIFY(PasswordHash::verify(QStringLiteral("Typed#Pass1"), u.Password));
    QVERIFY(PasswordHash::verify(QStringLiteral("Typed#Answer1"), u.Answer));
    QCOMPARE(u.Rights, QStringLiteral("主管"));
    // Defaults the add page writes: state 正常, error count "0", registration and password time
    // equal, a fixed question, password lifetime "180" with the cycle on, and rights as choosing
    // 主管 leaves them.
    QCOMPARE(u.State, QStringLiteral("正常"));
    QCOMPARE(u.ErrorsNumber, QStringLiteral("0"));
    QCOMPARE(u.RegistrationTime, u.PasswordTime);
    QCOMPARE(u.Problem, QStringLiteral("你的小学老师名字是？"));
    QCOMPARE(u.Image, QStringLiteral("sig'1"));
    QCOMPARE(u.PasswordLong, QStringLiteral("180"));
    QVERIFY(u.PasswordCycle);
    QVERIFY(u.ExportWord);
    QVERIFY(!u.DeleteUser);
    QVERIFY(u.DeletePrior);
    const QDateTime expiry = QDateTime::fromString(u.ExpirationDate, "yyyy-MM-dd hh:mm:ss");
    // The expiry lies ten years ahead; the one-minute margin covers the time between the save and
    // this check.
    QVERIFY(qAbs(expiry.secsTo(QDateTime::currentDateTime().addYears(10))) < 60);
    QCOMPARE(TestDatabase::auditDetails(), QStringList { QStringLiteral("添加用户：O'Hara") });

    QFile log(logFile);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY(text.contains(QStringLiteral("添加用户信息"))); // the insert was logged
    // Neither the typed password, the typed answer nor the stored hash may appear in the log.
    QVERIFY(!text.contains(QStringLiteral("Typed#Pass1")));
    QVERIFY(!text.contains(QStringLiteral("Typed#Answer1")));
    QVERIFY(!text.contains(u.Password));
}

void TestUserForms::addRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<bool>("emptyAnswer");
    QTest::addColumn<QString>("message");
    const QString future = now(30);
    // Each row breaks one thing in an otherwise valid entry; "holder" and its signature "taken"
    // are stored by addRefusals before the page opens.
    QTest::newRow("duplicate signature") << "fresh"
                                         << "taken" << future << false << "签名重复!";
    QTest::newRow("duplicate name") << "holder"
                                    << "" << future << false << "添加数据失败!";
    QTest::newRow("expired") << "fresh"
                             << "" << now(-1) << false << "用户有效期小于当前时间！";
    // With both the expiry and the answer wrong, the parameter message wins, so missing fields are
    // checked before the expiry.
    QTest::newRow("expired and no answer") << "fresh"
                                           << "" << now(-1) << true << "请输入正确的参数！";
    QTest::newRow("blank password") << "fresh"
                                    << "" << future << false << "请输入正确的参数！";
    // A half-typed expiry such as "2030-01" is refused with the same message as a past one.
    QTest::newRow("expiry half typed") << "fresh"
                                       << ""
                                       << "2030-01" << false << "用户有效期小于当前时间！";
}

void TestUserForms::addRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, image);
    QFETCH(QString, expiry);
    QFETCH(bool, emptyAnswer);
    QFETCH(QString, message);
    QVERIFY(Tool::addUesrManagement(
        account(QStringLiteral("holder"), QStringLiteral("操作员"), "x", QStringLiteral("taken"))));
    const QStringList before = names();

    UserAdd page;
    page.SetData(&m_context);
    fillNewUser(&page, name, image);
    if (emptyAnswer)
        edit(&page, "lineEdit_Answer")->clear();
    // fillNewUser always types a password, so this row blanks it to spaces, which the save treats
    // like an empty one.
    if (QByteArray(QTest::currentDataTag()) == "blank password")
        edit(&page, "lineEdit_Password")->setText(QStringLiteral("   "));
    edit(&page, "lineEdit_ExpirationDate")->setText(expiry);
    const QList<ModalResponder::Seen> seen = save(&page);
    QCOMPARE(onlyMessage(seen), message);
    // Every refusal is a 警告 box that leaves the stored names and the audit unchanged.
    QCOMPARE(seen.first().title, QStringLiteral("警告"));
    QCOMPARE(names(), before);
    QVERIFY(TestDatabase::auditDetails().isEmpty());
}

void TestUserForms::modifyWithoutChanges()
{
    User other = account(QStringLiteral("other"), QStringLiteral("操作员"));
    // A nonzero error count, an old password time and a single right set let a save without edits
    // show what it rewrites.
    other.ErrorsNumber = QStringLiteral("2");
    other.PasswordTime = QStringLiteral("2024-01-02 03:04:05");
    setAllRights(other, false);
    other.DownloadPrior = true;
    QVERIFY(Tool::addUesrManagement(other));

    for (const char *current : { "管理员", "主管" }) {
        m_context.CurrentUser.Rights = QString::fromUtf8(current);
        UserModify dialog;
        // Read from the database each pass, so the second pass starts from what the first one
        // stored.
        dialog.SetData(&m_context, read(other.Name));
        QCOMPARE(onlyMessage(save(&dialog)), QStringLiteral("数据修改成功!"));
        // A successful save accepts the dialog; failedUpdateChangesNothing shows it rejected on
        // failure.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const User stored = read(other.Name);
        QCOMPARE(stored.PasswordTime, other.PasswordTime);
        QCOMPARE(stored.Password, other.Password);
        QCOMPARE(stored.Answer, other.Answer);
        // Even without edits the save resets the error count to "0", while password, answer, time,
        // role and rights stay as stored and nothing is audited.
        QCOMPARE(stored.ErrorsNumber, QStringLiteral("0"));
        QCOMPARE(stored.Rights, other.Rights);
        for (const UserRecord::RightBox &right : UserRecord::rightBoxes())
            QVERIFY2(stored.*right.flag == other.*right.flag, right.boxName);
        QVERIFY(TestDatabase::auditDetails().isEmpty());
    }
}

void TestUserForms::unlockingResetsCount_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("lockedShown");
    QTest::addColumn<QString>("normalShown");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("audit");
    // The Chinese row runs untranslated; the English row loads a translation, so shown texts and
    // messages change while the stored word must not.
    QTest::newRow("Chinese") << false << "锁定"
                             << "正常"
                             << "数据修改成功!"
                             << "修改用户状态为：正常";
    // The row in the interface's language names the stored state in it too.
    QTest::newRow("English") << true << "Locked"
                             << "Normal"
                             << "Data modified successfully!"
                             << "Changed the user's state to: Normal";
}

void TestUserForms::unlockingResetsCount()
{
    QFETCH(bool, english);
    QFETCH(QString, lockedShown);
    QFETCH(QString, normalShown);
    QFETCH(QString, saved);
    QFETCH(QString, audit);
    QTranslator translator;
    if (english) {
        // The translation file is looked up in the directory named by MERVO_BINARY_DIR, and the
        // test fails if it cannot be loaded.
        QVERIFY(translator.load(QDir(qEnvironmentVariable("MERVO_BINARY_DIR"))
                                    .filePath(QStringLiteral("mervo_en.qm"))));
        QCoreApplication::installTranslator(&translator);
    }
    User locked = account(QStringLiteral("locked"), QStringLiteral("操作员"));
    locked.State = QStringLiteral("锁定");
    locked.ErrorsNumber = QStringLiteral("3");
    QVERIFY(Tool::addUesrManagement(locked));

    UserModify dialog;
    dialog.SetData(&m_context, locked);
    QCOMPARE(combo(&dialog, "comboBox_State")->currentText(), lockedShown);
    chooseText(combo(&dialog, "comboBox_State"), normalShown);
    const QString message = onlyMessage(save(&dialog));
    // Removed right after the save and before any comparison, so a failing QCOMPARE cannot leave
    // it installed for later tests.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(message, saved);
    // Stored as the word, whatever the language.
    QCOMPARE(read(locked.Name).State, QStringLiteral("正常"));
    // Unlocking also resets the error count from "3" to "0".
    QCOMPARE(read(locked.Name).ErrorsNumber, QStringLiteral("0"));
    QCOMPARE(TestDatabase::auditDetails(), QStringList { audit });
}

void TestUserForms::ownNewPasswordAppliesAtOnce()
{
    // Read from the database so the current user matches the stored row and the dialog edits
    // oneself.
    m_context.CurrentUser = read(QStringLiteral("Admin"));
    const QString oldTime = m_context.CurrentUser.PasswordTime;
    UserModify dialog;
    dialog.SetData(&m_context, m_context.CurrentUser);
    // The field starts empty rather than showing the stored hash; left empty, the save keeps the
    // stored password, as modifyWithoutChanges shows.
    QVERIFY(edit(&dialog, "lineEdit_Password")->text().isEmpty());
    QCOMPARE(edit(&dialog, "lineEdit_Password")->echoMode(), QLineEdit::Password);
    // The factory account has no answer yet: the save needs one.
    edit(&dialog, "lineEdit_Password")->setText(QStringLiteral(" N3w-secret "));
    QCOMPARE(onlyMessage(save(&dialog)), QStringLiteral("请输入正确的参数！"));
    // A refused attempt stored nothing, so it audits nothing.
    QVERIFY(TestDatabase::auditDetails().isEmpty());
    edit(&dialog, "lineEdit_Answer")->setText(QStringLiteral("an answer"));
    QCOMPARE(onlyMessage(save(&dialog)), QStringLiteral("数据修改成功!"));
    QCOMPARE(TestDatabase::auditDetails(), QStringList { QStringLiteral("修改用户密码") });

    const User stored = read(QStringLiteral("Admin"));
    // Surrounding spaces are trimmed before hashing, as on the add page.
    QVERIFY(PasswordHash::verify(QStringLiteral("N3w-secret"), stored.Password));
    QVERIFY(PasswordHash::verify(QStringLiteral("an answer"), stored.Answer));
    QVERIFY(stored.PasswordTime != oldTime);
    // The context gets the new hash at once, which is why the recheck below accepts the new
    // password without a reload.
    QCOMPARE(m_context.CurrentUser.Password, stored.Password);

    LoginUser recheck;
    // Given the same context, the recheck must accept the password just saved.
    recheck.SetData(&m_context, LoginUser::Recheck);
    recheck.findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))
        ->setText(QStringLiteral("N3w-secret"));
    recheck.findChild<QPushButton *>(QStringLiteral("btn_Login"))->click();
    QCOMPARE(recheck.result(), int(QDialog::Accepted));
}

void TestUserForms::signatureKeys_data()
{
    QTest::addColumn<QString>("oldSignature");
    QTest::addColumn<QString>("verifier");
    QTest::addColumn<QString>("reviewer");
    QTest::addColumn<QString>("verifierAfter");
    QTest::addColumn<QString>("reviewerAfter");
    // Each row gives both report settings before and after Admin's signature changes from
    // oldSignature to sigB: a key equal to the old signature follows it to sigB, any other keeps
    // its value.
    QTest::newRow("both held it") << "sigA"
                                  << "sigA"
                                  << "sigA"
                                  << "sigB"
                                  << "sigB";
    QTest::newRow("verifier only") << "sigA"
                                   << "sigA"
                                   << "空"
                                   << "sigB"
                                   << "空";
    QTest::newRow("reviewer only") << "sigA"
                                   << "other"
                                   << "sigA"
                                   << "other"
                                   << "sigB";
    QTest::newRow("neither") << "sigA"
                             << "空"
                             << "other"
                             << "空"
                             << "other";
    QTest::newRow("empty old, empty key") << ""
                                          << ""
                                          << "空"
                                          << "sigB"
                                          << "空";
}

void TestUserForms::signatureKeys()
{
    QFETCH(QString, oldSignature);
    QFETCH(QString, verifier);
    QFETCH(QString, reviewer);
    QFETCH(QString, verifierAfter);
    QFETCH(QString, reviewerAfter);
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Verifier"), verifier));
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Reviewer"), reviewer));
    User admin = read(QStringLiteral("Admin"));
    admin.Image = oldSignature;
    // Admin gets an answer first so the save does not stop at the missing answer seen in
    // ownNewPasswordAppliesAtOnce.
    admin.Answer = PasswordHash::hash(QStringLiteral("a"));
    QVERIFY(Tool::modifyUesrManagement(admin));

    UserModify dialog;
    dialog.SetData(&m_context, admin);
    QVERIFY(edit(&dialog, "lineEdit_Autograph")->isEnabled());
    // Admin's role cannot be changed here, while the signature field stays open.
    QVERIFY(!combo(&dialog, "comboBox_Rights")->isEnabled());
    edit(&dialog, "lineEdit_Autograph")->setText(QStringLiteral("sigB"));
    QCOMPARE(onlyMessage(save(&dialog)), QStringLiteral("数据修改成功!"));
    QCOMPARE(read(QStringLiteral("Admin")).Image, QStringLiteral("sigB"));
    QCOMPARE(setting(QStringLiteral("ReportSet_Verifier")), verifierAfter);
    QCOMPARE(setting(QStringLiteral("ReportSet_Reviewer")), reviewerAfter);
    // One audit line names the new signature; the changed report keys add none.
    QCOMPARE(TestDatabase::auditDetails(), QStringList { QStringLiteral("修改电子签名为：sigB") });

    // Other users' signature box stays closed.
    User other = account(QStringLiteral("other"), QStringLiteral("操作员"));
    UserModify otherDialog;
    otherDialog.SetData(&m_context, other);
    QVERIFY(!edit(&otherDialog, "lineEdit_Autograph")->isEnabled());
}

void TestUserForms::failedUpdateChangesNothing()
{
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Verifier"), QStringLiteral("sigA")));
    User admin = read(QStringLiteral("Admin"));
    admin.Image = QStringLiteral("sigA");
    admin.Answer = PasswordHash::hash(QStringLiteral("a"));
    QVERIFY(Tool::modifyUesrManagement(admin));
    m_context.CurrentUser = admin;

    UserModify dialog;
    dialog.SetData(&m_context, admin);
    edit(&dialog, "lineEdit_Autograph")->setText(QStringLiteral("sigB"));
    edit(&dialog, "lineEdit_Password")->setText(QStringLiteral("changed"));
    QSqlQuery q;
    // Renaming the table makes the save fail in the database; it is renamed back right after the
    // save, before any comparison could return early and leave later tests without the table.
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE UesrManagement RENAME TO UesrManagementAway")));
    const QList<ModalResponder::Seen> seen = save(&dialog);
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE UesrManagementAway RENAME TO UesrManagement")));
    QCOMPARE(onlyMessage(seen), QStringLiteral("修改数据失败!"));
    // On failure the dialog is rejected and neither the context, the report key, the stored
    // password nor the audit changed.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_context.CurrentUser.Password, admin.Password);
    QCOMPARE(m_context.CurrentUser.Image, admin.Image);
    QCOMPARE(setting(QStringLiteral("ReportSet_Verifier")), QStringLiteral("sigA"));
    QCOMPARE(read(QStringLiteral("Admin")).Password, admin.Password);
    QVERIFY(TestDatabase::auditDetails().isEmpty());

    // The retry stores what the failed attempt could not: its rows once, and the report key that
    // held the old signature follows the new one.
    QCOMPARE(onlyMessage(save(&dialog)), QStringLiteral("数据修改成功!"));
    // A successful retry writes both audit lines once, password first, then signature.
    QCOMPARE(TestDatabase::auditDetails(),
        (QStringList { QStringLiteral("修改用户密码"), QStringLiteral("修改电子签名为：sigB") }));
    QCOMPARE(read(QStringLiteral("Admin")).Image, QStringLiteral("sigB"));
    QVERIFY(
        PasswordHash::verify(QStringLiteral("changed"), read(QStringLiteral("Admin")).Password));
    QCOMPARE(setting(QStringLiteral("ReportSet_Verifier")), QStringLiteral("sigB"));
    QCOMPARE(m_context.CurrentUser.Image, QStringLiteral("sigB"));
}

// The rights scroll: neither form may need more height than a 1366 × 768 screen leaves below the
// main window's tabs and tool bar, or the window grows off the screen and squeezes its tool bar.
void TestUserForms::formsFitALaptopScreen()
{
    UserAdd page;
    page.SetData(&m_context);
    // 560 is the height limit both forms must keep.
    QVERIFY2(page.minimumSizeHint().height() <= 560,
        qPrintable(QString::number(page.minimumSizeHint().height())));
    UserModify dialog;
    dialog.SetData(&m_context, account(QStringLiteral("other"), QStringLiteral("操作员")));
    QVERIFY2(dialog.minimumSizeHint().height() <= 560,
        qPrintable(QString::number(dialog.minimumSizeHint().height())));
}

// QTEST_MAIN creates the application object the widgets need and runs every test slot; the moc
// include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestUserForms)
#include "tst_userforms.moc"
