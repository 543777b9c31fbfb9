/*
 * Qt Test suite for the Login dialog and the LoginRules helpers, run against a database that each
 * test opens again inside one temporary folder. initTestCase makes that folder the working
 * directory; init opens the database, resets the shared context and clears the audit table, and
 * cleanup closes the database. Dialog tests find child widgets by object name and queue answers on
 * a ModalResponder before the click that opens message boxes or input dialogs. They then check the
 * boxes seen, the dialog's result and visibility, the stored account row, the context's current
 * user and the audit rows.
 */
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "Login.h"
#include "LoginFixture.h"
#include "ModalResponder.h"
#include "PasswordHash.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"

using namespace LoginFixture;

namespace {

// Expected text of the box that each counted wrong password opens, compared verbatim by several
// tests.
const QString WrongPasswordText = QStringLiteral("密码错误,连续3次密码错误用户将会锁定!");

// Picks the account, types the password and presses the login button; every message box the
// press opens is answered with OK.
QList<ModalResponder::Seen> attempt(Login &dialog, const QString &name, const QString &password)
{
    // findText gives -1 for a name the list lacks, and setCurrentIndex(-1) clears the selection;
    // listsEveryAccount relies on that to press login with no name picked.
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_UserName"));
    combo->setCurrentIndex(combo->findText(name));
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))->setText(password);
    ModalResponder responder;
    // Three OK answers cover the longest chain of boxes one press opens in these tests; answers
    // left unused are dropped when the responder goes out of scope here.
    for (int i = 0; i < 3; ++i)
        responder.answer(QStringLiteral("OK"));
    dialog.findChild<QPushButton *>(QStringLiteral("btn_Login"))->click();
    // Boxes come back in the order they opened, so callers can compare whole sequences.
    return responder.seen();
}

// Drops the titles so a sequence of boxes can be compared as one string list; an input dialog
// contributes an empty text.
QStringList texts(const QList<ModalResponder::Seen> &seen)
{
    QStringList out;
    for (const ModalResponder::Seen &s : seen)
        out << s.text;
    return out;
}

} // namespace

// Slots named X_data feed rows to slot X; the rest run once per test.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void expiryAndAgeingBoundaries_data();
    void expiryAndAgeingBoundaries();
    void wrongPasswordCount_data();
    void wrongPasswordCount();

    void listsEveryAccount();
    void threeWrongPasswordsLockTheAccount();
    void lockRefusedByTheDatabaseIsNotAudited();
    void refusalsCountNothing_data();
    void refusalsCountNothing();
    void rightPasswordWarnsAndLogsIn_data();
    void rightPasswordWarnsAndLogsIn();
    void plainTextPasswordIsRehashed();
    void cancelRejects();

    void forgottenFactoryPasswordOnlyWhileUnchanged_data();
    void forgottenFactoryPasswordOnlyWhileUnchanged();
    void forgottenWrongAnswersLock();
    void forgottenRightAnswerSetsNewPassword();
    void forgottenUnknownOrEmptyAnswer_data();
    void forgottenUnknownOrEmptyAnswer();

private:
    // Lives for the whole run, so the working folder set in initTestCase and the database reopened
    // by each init share one path.
    QTemporaryDir m_dir;
    // Handed to every dialog through SetData; the dialog writes the account tried into
    // CurrentUser, which the tests read back.
    Struct_Context m_context;
};

// Runs once before all slots; a failing chdir aborts the whole run rather than a single test.
void TestLogin::initTestCase()
{
    // The factory password comes from the working folder's settings file: none here.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestLogin::init()
{
    // The tests assume the delivered Admin account is the only one at the start (see
    // listsEveryAccount).
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    // Reset so a CurrentUser left by the previous test cannot satisfy this test's checks.
    m_context = Struct_Context();
    clearAudit();
}

void TestLogin::cleanup()
{
    TestDatabase::closeDefault();
}

// The rows show that "soon" counts calendar midnights rather than hours: an expiry on the fifth
// day after now is soon at any time of that day, while the first second of the sixth day is not.
void TestLogin::expiryAndAgeingBoundaries_data()
{
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<bool>("soon");
    // now: 2026-03-10 12:00:00
    QTest::newRow("later today") << "2026-03-10 23:59:59" << false << true;
    // Already past is both expired and soon.
    QTest::newRow("a second ago") << "2026-03-10 11:59:59" << true << true;
    QTest::newRow("5 midnights, early") << "2026-03-15 00:00:01" << false << true;
    QTest::newRow("5 midnights, late") << "2026-03-15 23:59:59" << false << true;
    QTest::newRow("6 midnights, early") << "2026-03-16 00:00:00" << false << false;
    // Text that does not parse, like empty text, counts as expired but never as soon.
    QTest::newRow("not a time") << "2026/03/20" << true << false;
    QTest::newRow("empty") << "" << true << false;
}

void TestLogin::expiryAndAgeingBoundaries()
{
    QFETCH(QString, expiry);
    QFETCH(bool, expired);
    QFETCH(bool, soon);
    // A fixed now makes the boundaries independent of the clock.
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0, 0));
    QCOMPARE(LoginRules::isExpired(expiry, now), expired);
    QCOMPARE(LoginRules::expiresSoon(expiry, now), soon);

    // Ageing: set 2026-01-09 12:00:00 with 60 days ends exactly now; one day more is not aged.
    QVERIFY(!LoginRules::passwordAged(
        true, QStringLiteral("2026-01-09 12:00:00"), QStringLiteral("60"), now));
    // One second earlier than the exact lifetime tips the password into aged: set time plus 60
    // days is one second before now.
    QVERIFY(LoginRules::passwordAged(
        true, QStringLiteral("2026-01-09 11:59:59"), QStringLiteral("60"), now));
    // With the cycle flag off no age counts, however old the set time and however short the
    // lifetime.
    QVERIFY(!LoginRules::passwordAged(
        false, QStringLiteral("2020-01-01 00:00:00"), QStringLiteral("1"), now));
    // A lifetime that is not a number is 0 days.
    QVERIFY(LoginRules::passwordAged(
        true, QStringLiteral("2026-03-10 11:00:00"), QStringLiteral("abc"), now));
    // With a lifetime of 0 days only a set time in the past is aged; a set time an hour ahead is
    // not.
    QVERIFY(!LoginRules::passwordAged(
        true, QStringLiteral("2026-03-10 13:00:00"), QStringLiteral("abc"), now));
}

// afterWrongPassword maps the stored count (text) to the new count and state. Text that is not a
// number, or empty, counts as 0, so it becomes 1. From 2 the third error locks and resets the
// count to 0, and any larger or negative value locks at once.
void TestLogin::wrongPasswordCount_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("state");
    QTest::newRow("0") << "0"
                       << "1"
                       << "";
    QTest::newRow("not a number") << "x"
                                  << "1"
                                  << "";
    QTest::newRow("empty") << ""
                           << "1"
                           << "";
    QTest::newRow("1") << "1"
                       << "2"
                       << "";
    QTest::newRow("2") << "2"
                       << "0"
                       << "锁定";
    QTest::newRow("7") << "7"
                       << "0"
                       << "锁定";
    QTest::newRow("-1") << "-1"
                        << "0"
                        << "锁定";
}

void TestLogin::wrongPasswordCount()
{
    QFETCH(QString, before);
    QFETCH(QString, count);
    QFETCH(QString, state);
    // Pure rule, no database: only the returned count and state are checked.
    const LoginRules::WrongPasswordUpdate update = LoginRules::afterWrongPassword(before);
    QCOMPARE(update.errorsNumber, count);
    QCOMPARE(update.state, state);
}

void TestLogin::listsEveryAccount()
{
    // The list is expected in table order: the delivered Admin first, then the account added here.
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("张三"), PasswordHash::hash("a"))));
    Login dialog;
    dialog.SetData(&m_context);
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_UserName"));
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    QCOMPARE(names, QStringList({ QStringLiteral("Admin"), QStringLiteral("张三") }));

    // Without any account there is nothing to pick, and every attempt asks for a name.
    QVERIFY(QSqlQuery().exec(QStringLiteral("delete from UesrManagement")));
    // SetData reloads the list from the table, so after the delete it is empty.
    dialog.SetData(&m_context);
    QCOMPARE(combo->count(), 0);
    // With nothing selected the name check refuses before any password is looked at.
    QCOMPARE(texts(attempt(dialog, QString(), QStringLiteral("123456"))),
        QStringList({ QStringLiteral("请输入用户名!") }));
    // Never accepted, so result() still holds Rejected.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Each wrong password opens one warning and raises the stored count 1, then 2; the third locks the
// account, resets the count to 0 and writes the single audit row. The dialog stays open
// throughout.
void TestLogin::threeWrongPasswordsLockTheAccount()
{
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("Op"), PasswordHash::hash("right1"))));
    Login dialog;
    dialog.SetData(&m_context);
    dialog.show();

    // Stored count expected after attempt i.
    const QStringList counts = { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0") };
    for (int i = 0; i < 3; ++i) {
        const QList<ModalResponder::Seen> seen
            = attempt(dialog, QStringLiteral("Op"), QStringLiteral("wrong"));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().title, QStringLiteral("警告"));
        QCOMPARE(seen.first().text, WrongPasswordText);
        // read() fetches the stored row, so these checks see what the dialog wrote, not what it
        // holds.
        const Tool::Struct_UesrManagement stored = read(QStringLiteral("Op"));
        QCOMPARE(stored.ErrorsNumber, counts.at(i));
        QCOMPARE(stored.State, i < 2 ? QStringLiteral("正常") : QStringLiteral("锁定"));
        // Only the locking attempt is audited; the two earlier ones leave no row.
        QCOMPARE(audit().size(), i < 2 ? 0 : 1);
        QVERIFY(dialog.isVisible());
        // The account tried is the current one, refused or not.
        QCOMPARE(m_context.CurrentUser.Name, QStringLiteral("Op"));
    }
    const Tool::Struct_AuditLog row = audit().first();
    QCOMPARE(row.Operator, QStringLiteral("Op"));
    QCOMPARE(row.Type, QStringLiteral("用户登录"));
    QCOMPARE(row.Details, QStringLiteral("密码3次错误锁定用户：Op"));

    // Locked: even the right password is refused, and nothing more is counted.
    QCOMPARE(texts(attempt(dialog, QStringLiteral("Op"), QStringLiteral("right1"))),
        QStringList({ QStringLiteral("用户已被锁定!") }));
    // A refused locked login leaves the count where the lock put it.
    QCOMPARE(read(QStringLiteral("Op")).ErrorsNumber, QStringLiteral("0"));
    QCOMPARE(audit().size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.isVisible());
}

// Starts at count 2 so the next wrong password locks, then makes the database refuse that write.
// The test expects no audit row for a lock that was not stored.
void TestLogin::lockRefusedByTheDatabaseIsNotAudited()
{
    Tool::Struct_UesrManagement op = account(QStringLiteral("Op"), PasswordHash::hash("right1"));
    op.ErrorsNumber = QStringLiteral("2");
    QVERIFY(Tool::addUesrManagement(op));
    Login dialog;
    dialog.SetData(&m_context);
    dialog.show();

    // A temporary trigger that aborts every UPDATE on the account table makes the lock write fail
    // without touching the dialog.
    QVERIFY(QSqlQuery().exec(QStringLiteral("CREATE TEMP TRIGGER refused BEFORE UPDATE ON "
                                            "UesrManagement BEGIN SELECT RAISE(ABORT, 'x'); END")));
    attempt(dialog, QStringLiteral("Op"), QStringLiteral("wrong"));
    // Dropped before reading back, so the next attempt's writes succeed.
    QVERIFY(QSqlQuery().exec(QStringLiteral("DROP TRIGGER refused")));
    QCOMPARE(read(QStringLiteral("Op")).State, QStringLiteral("正常"));
    QVERIFY(audit().isEmpty());

    // The next wrong password counts from the stored count again: now the lock is stored.
    attempt(dialog, QStringLiteral("Op"), QStringLiteral("wrong"));
    QCOMPARE(read(QStringLiteral("Op")).State, QStringLiteral("锁定"));
    QCOMPARE(audit().size(), 1);
    QCOMPARE(audit().first().Details, QStringLiteral("密码3次错误锁定用户：Op"));
}

// Each row is a refusal decided before any password counting. An expired account is refused as
// expired even when locked, so expiry is checked before the lock. A password of spaces counts as
// empty. An account deleted after the list was filled gets the name error.
void TestLogin::refusalsCountNothing_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("expiryDays");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("message");
    QTest::newRow("expired and locked") << "锁定" << -1 << "wrong" << false << "用户已过期!";
    QTest::newRow("expired, right password") << "正常" << -1 << "right1" << false << "用户已过期!";
    QTest::newRow("locked, wrong password") << "锁定" << 30 << "wrong" << false << "用户已被锁定!";
    QTest::newRow("empty password") << "正常" << 30 << "   " << false << "请输入密码!";
    QTest::newRow("account gone since listed") << "正常" << 30 << "right1" << true << "用户名错误!";
}

void TestLogin::refusalsCountNothing()
{
    QFETCH(QString, state);
    QFETCH(int, expiryDays);
    QFETCH(QString, typed);
    QFETCH(bool, deleted);
    QFETCH(QString, message);
    Tool::Struct_UesrManagement user = account(QStringLiteral("Op"), PasswordHash::hash("right1"));
    user.State = state;
    user.ErrorsNumber = QStringLiteral("1");
    // An expiry of -1 days lies in the past; 30 lies well ahead.
    user.ExpirationDate = timeText(QDateTime::currentDateTime().addDays(expiryDays));
    QVERIFY(Tool::addUesrManagement(user));
    Login dialog;
    dialog.SetData(&m_context);
    dialog.show();
    // Deleted after SetData so the name is still in the list when the attempt picks it.
    if (deleted)
        QVERIFY(Tool::deleteUesrManagement(QStringLiteral("Op")));

    const QList<ModalResponder::Seen> seen = attempt(dialog, QStringLiteral("Op"), typed);
    QCOMPARE(texts(seen), QStringList({ message }));
    QCOMPARE(seen.first().title, QStringLiteral("警告"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.isVisible());
    // A deleted row cannot be read back, so only the box and the audit are checked.
    if (!deleted) {
        const Tool::Struct_UesrManagement stored = read(QStringLiteral("Op"));
        QCOMPARE(stored.ErrorsNumber, QStringLiteral("1"));
        QCOMPARE(stored.State, state);
    }
    QCOMPARE(audit().size(), 0);
}

// Expiry within 5 days warns and 6 does not. With the cycle on and a 90-day lifetime, 91 days old
// warns and 89 does not, while with the cycle off even 200 days is quiet. When both apply, the
// expiry warning comes first.
void TestLogin::rightPasswordWarnsAndLogsIn_data()
{
    QTest::addColumn<int>("expiryDays");
    QTest::addColumn<bool>("cycle");
    QTest::addColumn<int>("passwordAgeDays");
    QTest::addColumn<QStringList>("messages");
    const QString soon = QStringLiteral("请更新用户有效期,用户当前有效期为：");
    const QString aged = QStringLiteral("密码已过期，请及时更新!");
    QTest::newRow("plain") << 30 << false << 200 << QStringList();
    QTest::newRow("expiry in 6 days") << 6 << false << 0 << QStringList();
    QTest::newRow("expiry in 5 days") << 5 << false << 0 << QStringList({ soon });
    QTest::newRow("expiry today") << 0 << false << 0 << QStringList({ soon });
    QTest::newRow("aged password") << 30 << true << 91 << QStringList({ aged });
    QTest::newRow("young password") << 30 << true << 89 << QStringList();
    QTest::newRow("both") << 2 << true << 91 << QStringList({ soon, aged });
}

void TestLogin::rightPasswordWarnsAndLogsIn()
{
    QFETCH(int, expiryDays);
    QFETCH(bool, cycle);
    QFETCH(int, passwordAgeDays);
    QFETCH(QStringList, messages);
    const QDateTime now = QDateTime::currentDateTime();
    // Starts from the fixture's account; only the fields below vary per row.
    Tool::Struct_UesrManagement user = account(QStringLiteral("Op"), PasswordHash::hash("right1"));
    // Today's expiry: keep it after now even close to midnight.
    user.ExpirationDate = expiryDays == 0 ? timeText(QDateTime(now.date(), QTime(23, 59, 59)))
                                          : timeText(now.addDays(expiryDays));
    user.PasswordCycle = cycle;
    user.PasswordLong = QStringLiteral("90");
    user.PasswordTime = timeText(now.addDays(-passwordAgeDays));
    // A nonzero count lets the test see that a successful login resets it.
    user.ErrorsNumber = QStringLiteral("1");
    QVERIFY(Tool::addUesrManagement(user));

    Login dialog;
    dialog.SetData(&m_context);
    dialog.show();
    const QList<ModalResponder::Seen> seen
        = attempt(dialog, QStringLiteral("Op"), QStringLiteral(" right1 "));
    // The expiry warning ends with the stored expiry text, so it is appended here to the expected
    // message.
    for (QString &m : messages)
        if (m.endsWith(QStringLiteral("：")))
            m += user.ExpirationDate;
    QCOMPARE(texts(seen), messages);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Accepting hides the dialog, unlike every refusal.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(read(QStringLiteral("Op")).ErrorsNumber, QStringLiteral("0"));
    // The current user is the account as read at this login.
    QCOMPARE(m_context.CurrentUser.Name, QStringLiteral("Op"));
    // The context keeps the row as read before the reset, so it shows count 1 while the table
    // holds 0.
    QCOMPARE(m_context.CurrentUser.ErrorsNumber, QStringLiteral("1"));
    // The permission flags come from the row as account() built it.
    QVERIFY(m_context.CurrentUser.Parameters);
    QVERIFY(!m_context.CurrentUser.AddUser);
    QCOMPARE(audit().size(), 0);
}

void TestLogin::plainTextPasswordIsRehashed()
{
    // An account of an earlier version: the password in clear.
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("Old"), QStringLiteral("plain9"))));
    // Kept to show that rehashing does not renew the password's lifetime.
    const QString timeBefore = read(QStringLiteral("Old")).PasswordTime;
    {
        // Scoped so the first dialog is destroyed before the second login.
        Login dialog;
        dialog.SetData(&m_context);
        dialog.show();
        QVERIFY(attempt(dialog, QStringLiteral("Old"), QStringLiteral("plain9")).isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const Tool::Struct_UesrManagement stored = read(QStringLiteral("Old"));
    // A clear password that matches is replaced by its hash on a successful login, and the context
    // receives that hash.
    QVERIFY(PasswordHash::isHashed(stored.Password));
    QVERIFY(PasswordHash::verify(QStringLiteral("plain9"), stored.Password));
    QVERIFY(!stored.Password.contains(QStringLiteral("plain9")));
    QCOMPARE(stored.PasswordTime, timeBefore);
    QCOMPARE(m_context.CurrentUser.Password, stored.Password);

    // And the hash keeps working; a wrong password still counts.
    Login again;
    again.SetData(&m_context);
    again.show();
    // After rehashing, a wrong password is still counted and warned about.
    QCOMPARE(texts(attempt(again, QStringLiteral("Old"), QStringLiteral("plain8"))),
        QStringList({ WrongPasswordText }));
    QVERIFY(attempt(again, QStringLiteral("Old"), QStringLiteral("plain9")).isEmpty());
    QCOMPARE(again.result(), int(QDialog::Accepted));
    // A second login on an already hashed password leaves the stored hash as it was.
    QCOMPARE(read(QStringLiteral("Old")).Password, stored.Password);
}

void TestLogin::cancelRejects()
{
    Login dialog;
    dialog.SetData(&m_context);
    // A zero-delay timer fires only once exec() runs its event loop, so the click lands on the
    // shown modal dialog.
    QTimer::singleShot(0, &dialog,
        [&dialog]() { dialog.findChild<QPushButton *>(QStringLiteral("btn_Cancle"))->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // Cancelling writes no audit row.
    QCOMPARE(audit().size(), 0);
}

void TestLogin::forgottenFactoryPasswordOnlyWhileUnchanged_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("factory password") << false;
    QTest::newRow("changed password") << true;
}

// The factory password is shown in a box only while Admin's password is unchanged. After that, two
// wrong answers to the security question are counted and audited without locking. The third
// question is cancelled, and the dialog stays open and rejected.
void TestLogin::forgottenFactoryPasswordOnlyWhileUnchanged()
{
    QFETCH(bool, changed);
    if (changed)
        QVERIFY(Tool::modifyUesrManagementPassword(
            QStringLiteral("Admin"), PasswordHash::hash(QStringLiteral("S3cret"))));
    const Tool::Struct_UesrManagement before = read(QStringLiteral("Admin"));
    Login dialog;
    dialog.SetData(&m_context);
    dialog.show();
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_UserName"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Admin")));

    // Answers are consumed in order: an optional OK on the password box, then for each typed text
    // an OK on the input dialog and one on the error box, and finally Cancel on the next question.
    ModalResponder responder;
    if (!changed)
        responder.answer(QStringLiteral("OK"));
    QString label;
    // The delivered account has no answer, so nothing typed recovers it, not even an empty text.
    for (const QString &typed : { QString(), QStringLiteral("初始用户") }) {
        responder.answer(QStringLiteral("OK"), [&label, typed](QWidget *w) {
            auto *input = qobject_cast<QInputDialog *>(w);
            QVERIFY(input);
            // The question shown to the user is captured to check it against the delivered
            // account's question.
            label = input->labelText();
            input->setTextValue(typed);
        });
        responder.answer(QStringLiteral("OK"));
    }
    responder.answer(QStringLiteral("Cancel"));
    dialog.findChild<QPushButton *>(QStringLiteral("btn_Forget"))->click();
    // Zero pending proves every queued answer met a box, so no box was skipped or added.
    QCOMPARE(responder.pending(), 0);

    QStringList expected;
    if (!changed)
        expected << QStringLiteral("密码为：123456");
    expected << QString() << QStringLiteral("答案错误!") << QString() << QStringLiteral("答案错误!")
             << QString();
    QCOMPARE(texts(responder.seen()), expected);
    if (!changed)
        QCOMPARE(responder.seen().first().title, QStringLiteral("提示"));
    QCOMPARE(responder.seen().at(changed ? 0 : 1).title, QStringLiteral("忘记密码"));
    QCOMPARE(label, QStringLiteral("初始用户"));
    for (const ModalResponder::Seen &s : responder.seen())
        QVERIFY(!s.text.contains(QStringLiteral("S3cret")));

    const Tool::Struct_UesrManagement after = read(QStringLiteral("Admin"));
    QCOMPARE(after.Password, before.Password);
    // Both wrong answers counted and audited; not yet locked.
    QCOMPARE(before.ErrorsNumber, QStringLiteral("0"));
    QCOMPARE(after.ErrorsNumber, QStringLiteral("2"));
    QCOMPARE(after.State, before.State);
    QCOMPARE(audit().size(), 2);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.isVisible());
}

// Wrong answers and wrong passwords share one counter. A wrong answer, then a wrong password, then
// a second wrong answer reach the lock. Once locked, the flow shows only the lock message.
void TestLogin::forgottenWrongAnswersLock()
{
    QVERIFY(Tool::addUesrManagement(account(QStringLiteral("Op"), PasswordHash::hash("right1"))));
    Login dialog;
    dialog.SetData(&m_context);
    dialog.show();
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_UserName"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Op")));
    // Queues an OK with a typed answer and an OK on the error box for each answer. It ends with
    // Cancel on the next question or OK on a closing box.
    auto forget = [&dialog](const QStringList &answers, bool cancelAfter) {
        ModalResponder responder;
        for (const QString &typed : answers) {
            responder.answer(QStringLiteral("OK"),
                [typed](QWidget *w) { qobject_cast<QInputDialog *>(w)->setTextValue(typed); });
            responder.answer(QStringLiteral("OK"));
        }
        if (cancelAfter)
            responder.answer(QStringLiteral("Cancel"));
        else
            responder.answer(QStringLiteral("OK"));
        dialog.findChild<QPushButton *>(QStringLiteral("btn_Forget"))->click();
        // QCOMPARE returns from the function it sits in and cannot do so from a lambda returning a
        // list, so it runs in an immediately called void lambda.
        [&] { QCOMPARE(responder.pending(), 0); }();
        return texts(responder.seen());
    };

    // The answer is compared exactly: case and blanks count. One wrong answer, then give up.
    QCOMPARE(forget({ QStringLiteral(" 蓝色") }, true),
        QStringList({ QString(), QStringLiteral("答案错误!"), QString() }));
    QCOMPARE(read(QStringLiteral("Op")).ErrorsNumber, QStringLiteral("1"));
    // A wrong password counts toward the same lock.
    QCOMPARE(texts(attempt(dialog, QStringLiteral("Op"), QStringLiteral("wrong"))),
        QStringList { WrongPasswordText });
    QCOMPARE(read(QStringLiteral("Op")).ErrorsNumber, QStringLiteral("2"));
    // Starting the flow again does not reset the count: the next wrong answer locks.
    QCOMPARE(forget({ QStringLiteral("蓝") }, false),
        QStringList({ QString(), QStringLiteral("答案错误!"), QStringLiteral("用户已被锁定!") }));
    const Tool::Struct_UesrManagement locked = read(QStringLiteral("Op"));
    QCOMPARE(locked.State, QStringLiteral("锁定"));
    // Locking resets the count to 0, as a third wrong password does.
    QCOMPARE(locked.ErrorsNumber, QStringLiteral("0"));
    // Locked: no question at all, and the right answer no longer helps.
    QCOMPARE(forget({}, false), QStringList { QStringLiteral("用户已被锁定!") });
    // No modal box is left open after the locked flow.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The lock does not touch the stored password.
    QVERIFY(PasswordHash::verify(QStringLiteral("right1"), read(QStringLiteral("Op")).Password));

    QStringList details;
    for (const Tool::Struct_AuditLog &row : audit())
        details << row.Details;
    // The answer that locks still writes its own audit row before the lock row; the wrong password
    // in between writes none.
    QCOMPARE(details,
        QStringList({ QStringLiteral("忘记密码，答案错误：Op"), QStringLiteral("忘记密码，答案错误：Op"),
            QStringLiteral("密码3次错误锁定用户：Op") }));
}

// After the right answer a new password is asked in a two-field dialog until it is valid. A
// mismatch and a blank entry each show an error and ask again. Blanks around an entry are trimmed,
// so the third pair matches. Recovery does not log in, so the result stays Rejected.
void TestLogin::forgottenRightAnswerSetsNewPassword()
{
    Tool::Struct_UesrManagement user = account(QStringLiteral("Op"), PasswordHash::hash("right1"));
    user.ErrorsNumber = QStringLiteral("1");
    user.PasswordTime = QStringLiteral("2020-01-01 00:00:00");
    QVERIFY(Tool::addUesrManagement(user));
    Login dialog;
    dialog.SetData(&m_context);
    dialog.show();
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_UserName"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Op")));

    // Builds a callback that fills both fields of the new-password dialog, found by object name.
    auto typeTwice = [](const QString &first, const QString &second) {
        return [first, second](QWidget *w) {
            w->findChild<QLineEdit *>(QStringLiteral("lineEdit_NewPassword"))->setText(first);
            w->findChild<QLineEdit *>(QStringLiteral("lineEdit_ConfirmPassword"))->setText(second);
        };
    };
    ModalResponder responder;
    // The fixture account's answer.
    responder.answer(QStringLiteral("OK"),
        [](QWidget *w) { qobject_cast<QInputDialog *>(w)->setTextValue(QStringLiteral("蓝色")); });
    // The new-password dialog's confirm button carries this text rather than OK.
    responder.answer(
        QStringLiteral("确定"), typeTwice(QStringLiteral("new1"), QStringLiteral("new2")));
    responder.answer(QStringLiteral("OK"));
    responder.answer(QStringLiteral("确定"), typeTwice(QStringLiteral("  "), QStringLiteral("  ")));
    responder.answer(QStringLiteral("OK"));
    responder.answer(
        QStringLiteral("确定"), typeTwice(QStringLiteral(" new1"), QStringLiteral("new1 ")));
    responder.answer(QStringLiteral("OK"));
    dialog.findChild<QPushButton *>(QStringLiteral("btn_Forget"))->click();
    QCOMPARE(responder.pending(), 0);

    const QList<ModalResponder::Seen> seen = responder.seen();
    QCOMPARE(texts(seen),
        QStringList({ QString(), QString(), QStringLiteral("两次输入的密码不一致!"), QString(),
            QStringLiteral("请输入新密码!"), QString(), QStringLiteral("密码修改成功!") }));
    QCOMPARE(seen.at(1).title, QStringLiteral("设置新密码"));
    QCOMPARE(seen.last().title, QStringLiteral("提示"));
    for (const ModalResponder::Seen &s : seen)
        QVERIFY(
            !s.text.contains(QStringLiteral("right1")) && !s.text.contains(QStringLiteral("new1")));

    const Tool::Struct_UesrManagement stored = read(QStringLiteral("Op"));
    QVERIFY(PasswordHash::isHashed(stored.Password));
    QVERIFY(PasswordHash::verify(QStringLiteral("new1"), stored.Password));
    QVERIFY(!PasswordHash::verify(QStringLiteral("right1"), stored.Password));
    // The account stays as it was: state and count unchanged, a new password lifetime.
    QCOMPARE(stored.State, QStringLiteral("正常"));
    QCOMPARE(stored.ErrorsNumber, QStringLiteral("1"));
    // Setting a password renews its lifetime, while the state, the count and the stored answer
    // stay.
    QVERIFY(LoginRules::parseTime(stored.PasswordTime).secsTo(QDateTime::currentDateTime()) < 60);
    QCOMPARE(stored.Answer, user.Answer);
    const QList<Tool::Struct_AuditLog> rows = audit();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().Operator, QStringLiteral("Op"));
    // The audit row names the account but never the new password.
    QVERIFY(rows.first().Details.endsWith(QStringLiteral("Op")));
    QVERIFY(!rows.first().Details.contains(QStringLiteral("new1")));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Cases where no answer can recover: an account deleted after listing gets only the name error. A
// stored hash of the empty text and a stored answer in clear both reject the answer given.
void TestLogin::forgottenUnknownOrEmptyAnswer_data()
{
    QTest::addColumn<QString>("storedAnswer");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("account gone") << PasswordHash::hash("蓝色") << true
                                  << QStringList({ QStringLiteral("用户名错误!") });
    // A hash of the empty text, as a page may store it, recovers nothing either.
    QTest::newRow("hashed empty answer") << PasswordHash::hash(
        QString()) << false << QStringList({ QString(), QStringLiteral("答案错误!"), QString() });
    // An answer left in clear (the database open hashes those) is never compared as text.
    QTest::newRow("plain answer") << QStringLiteral("蓝色") << false
                                  << QStringList({ QString(), QStringLiteral("答案错误!"), QString() });
}

void TestLogin::forgottenUnknownOrEmptyAnswer()
{
    QFETCH(QString, storedAnswer);
    QFETCH(bool, deleted);
    QFETCH(QStringList, messages);
    Tool::Struct_UesrManagement user = account(QStringLiteral("Op"), PasswordHash::hash("right1"));
    user.Answer = storedAnswer;
    QVERIFY(Tool::addUesrManagement(user));
    Login dialog;
    dialog.SetData(&m_context);
    dialog.show();
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_UserName"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Op")));
    if (deleted)
        QVERIFY(Tool::deleteUesrManagement(QStringLiteral("Op")));

    // Answers are queued to match each case's sequence of boxes.
    ModalResponder responder;
    if (deleted) {
        responder.answer(QStringLiteral("OK"));
    } else if (storedAnswer == QStringLiteral("蓝色")) {
        responder.answer(QStringLiteral("OK"), [](QWidget *w) {
            qobject_cast<QInputDialog *>(w)->setTextValue(QStringLiteral("蓝色"));
        });
        responder.answer(QStringLiteral("OK"));
        responder.answer(QStringLiteral("Cancel"));
    } else {
        // Submits an empty answer, then the error box's OK, then cancels the next question.
        responder.answer(QStringLiteral("OK"));
        responder.answer(QStringLiteral("OK"));
        responder.answer(QStringLiteral("Cancel"));
    }
    dialog.findChild<QPushButton *>(QStringLiteral("btn_Forget"))->click();
    QCOMPARE(responder.pending(), 0);
    QCOMPARE(texts(responder.seen()), messages);
    if (!deleted)
        QVERIFY(
            PasswordHash::verify(QStringLiteral("right1"), read(QStringLiteral("Op")).Password));
    // Every wrong answer is audited.
    QCOMPARE(audit().size(), deleted ? 0 : 1);
}

// Creates the application object the dialogs need, then runs every private slot in declaration
// order.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
