#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <memory>
#include <thread>

#include "BackupHold.h"
#include "ExitHooks.h"
#include "LoginFixture.h"
#include "LoginUser.h"
#include "ModalResponder.h"
#include "PasswordHash.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "ToolDb.h"

using namespace LoginFixture;

namespace {

const char *const ChildScenario = "LOGINUSER_CHILD_SCENARIO";
const char *const ChildDatabase = "LOGINUSER_CHILD_DATABASE";

// The logged-in person as the context record holds it; not in the table on purpose, so that a
// check that reads the table instead would fail.
Tool::Struct_UesrManagement currentUser()
{
    return account(QStringLiteral("Op"), PasswordHash::hash(QStringLiteral("right1")));
}

QLineEdit *passwordField(LoginUser &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"));
}

QPushButton *button(LoginUser &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// Types a password and presses OK; a warning that follows is answered with OK.
QList<ModalResponder::Seen> enter(LoginUser &dialog, const QString &password)
{
    passwordField(dialog)->setText(password);
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    button(dialog, "btn_Login")->click();
    return responder.seen();
}

bool openExisting(const QString &path)
{
    SqlCipherDriver::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    db.setDatabaseName(path);
    db.setPassword(TestDatabase::key());
    return db.open();
}

// Runs this program as a child on `database` with `scenario` and checks that it ends on its own
// with exit code 0.
void startExitChild(const QString &scenario, const QString &database)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(ChildScenario), scenario);
    env.insert(QLatin1String(ChildDatabase), database);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

// The child's part of the tests of the exits: runs one scenario to its end. Returning at all is a
// failure (the dialog must end the process with exit code 0 itself).
int runChild(const QString &scenario, const QString &database)
{
    if (!openExisting(database))
        return 2;
    if (scenario.endsWith(QLatin1String("-held"))) {
        // A backup holds the file (its copy takes 1.5 s): what the window writes meanwhile is
        // kept aside, and the exit comes before the hold ends.
        auto hold = BackupHold::Hold::now();
        QString company;
        if (!Tool::getSystemSet(QStringLiteral("CorporateName"), company))
            return 4;
        Tool::saveAuditLog(QStringLiteral("Op"), QStringLiteral("kept"), QStringLiteral("row"));
        if (!Tool::modifySystemSet(QStringLiteral("CorporateName"), QStringLiteral("kept name")))
            return 5;
        if (BackupHold::keptCount() != 2)
            return 6;
        std::thread([hold] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            hold->end();
        }).detach();
    }
    Struct_Context context;
    context.CurrentUser = currentUser();
    LoginUser dialog;
    dialog.SetData(&context, scenario != QLatin1String("recheck-wrong3"));
    ModalResponder responder;
    if (scenario.contains(QLatin1String("wrong3"))) {
        for (int i = 0; i < 3; ++i) {
            responder.answer(QStringLiteral("确定"), [](QWidget *w) {
                w->findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))
                    ->setText(QStringLiteral("wrong"));
            });
            if (i < 2)
                responder.answer(QStringLiteral("OK"));
        }
    } else {
        responder.answer(QStringLiteral("取消"));
        responder.answer(QStringLiteral("Yes"));
    }
    dialog.open();
    dialog.exec();
    return 3;
}

} // namespace

class TestLoginUser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void labelNamesTheCurrentUser();
    void wrongWrongRightIsAccepted_data();
    void wrongWrongRightIsAccepted();
    void recheckEndsWithoutAWord_data();
    void recheckEndsWithoutAWord();
    void lockCannotBeEscaped();
    void boxesWaitForTheLock();
    void boxesWaitForAnOpenQuestion();
    void strayEnterKeepsARecordingRun_data();
    void strayEnterKeepsARecordingRun();
    void questionLeavesTheLockInView_data();
    void questionLeavesTheLockInView();
    void exitsAfterItsAuditRow_data();
    void exitsAfterItsAuditRow();

private:
    QTemporaryDir m_dir;
    Struct_Context m_context;
};

void TestLoginUser::init()
{
    QVERIFY(TestDatabase::openDefault(m_dir.path()));
    clearAudit();
    m_context = Struct_Context();
    m_context.CurrentUser = currentUser();
}

void TestLoginUser::cleanup()
{
    TestDatabase::closeDefault();
}

void TestLoginUser::labelNamesTheCurrentUser()
{
    LoginUser dialog;
    dialog.SetData(&m_context, LoginUser::Recheck);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(),
        QStringLiteral("Op请输入密码："));
    QCOMPARE(passwordField(dialog)->maxLength(), 10);
    QCOMPARE(passwordField(dialog)->echoMode(), QLineEdit::Password);
}

void TestLoginUser::wrongWrongRightIsAccepted_data()
{
    QTest::addColumn<bool>("lockMode");
    QTest::newRow("recheck") << false;
    QTest::newRow("lock") << true;
}

void TestLoginUser::wrongWrongRightIsAccepted()
{
    QFETCH(bool, lockMode);
    const Tool::Struct_UesrManagement tableBefore = read(QStringLiteral("Admin"));
    // The password asked for is the context record's, even when the table says otherwise.
    m_context.CurrentUser.Name = QStringLiteral("Admin");
    LoginUser dialog;
    dialog.SetData(&m_context, lockMode);
    dialog.open();

    const QStringList warnings = { QStringLiteral("密码错误,再输错2次软件将会退出!"),
        QStringLiteral("密码错误,再输错1次软件将会退出!") };
    for (const QString &expected : warnings) {
        const QList<ModalResponder::Seen> seen = enter(dialog, QStringLiteral("123456"));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().title, QStringLiteral("警告"));
        QCOMPARE(seen.first().text, expected);
        QVERIFY(dialog.isVisible());
        // The typed text stays.
        QCOMPARE(passwordField(dialog)->text(), QStringLiteral("123456"));
    }
    QVERIFY(enter(dialog, QStringLiteral("  right1 ")).isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());

    // Nothing is counted in the table, and nothing is audited.
    const Tool::Struct_UesrManagement tableAfter = read(QStringLiteral("Admin"));
    QCOMPARE(tableAfter.ErrorsNumber, tableBefore.ErrorsNumber);
    QCOMPARE(tableAfter.State, tableBefore.State);
    QCOMPARE(tableAfter.Password, tableBefore.Password);
    QCOMPARE(audit().size(), 0);
}

// What would come over the idle lock waits for its password, in the order it came; what came
// for a window gone meanwhile is dropped; a password re-check is no lock.
void TestLoginUser::boxesWaitForTheLock()
{
    QStringList shown;
    QObject window;
    auto gone = std::make_unique<QObject>();
    {
        LoginUser recheck;
        recheck.SetData(&m_context, LoginUser::Recheck);
        recheck.open();
        QVERIFY(!LoginUser::laterIfLocked(&window, [&] { shown << "recheck"; }));
        recheck.close();
    }
    LoginUser lock;
    lock.SetData(&m_context, LoginUser::Lock);
    lock.open();
    QVERIFY(LoginUser::lockShown());
    QVERIFY(LoginUser::laterIfLocked(&window, [&] { shown << "first"; }));
    QVERIFY(LoginUser::laterIfLocked(gone.get(), [&] { shown << "gone"; }));
    QVERIFY(LoginUser::laterIfLocked(&window, [&] { shown << "second"; }));
    gone.reset();
    QTest::qWait(50);
    QVERIFY(shown.isEmpty());
    QVERIFY(enter(lock, QStringLiteral("right1")).isEmpty());
    QVERIFY(!LoginUser::lockShown());
    QTRY_COMPARE(shown, QStringList({ "first", "second" }));
    QVERIFY(!LoginUser::laterIfLocked(&window, [&] { shown << "now"; }));
}

// A question that can remove work holds the boxes as the lock does, a nested question and a lock
// answered meanwhile included: they come once the last question is answered, in their order.
void TestLoginUser::boxesWaitForAnOpenQuestion()
{
    QStringList shown;
    QObject window;
    auto outer = std::make_unique<LoginUser::QuestionOpen>();
    QVERIFY(LoginUser::laterIfLocked(&window, [&] { shown << "first"; }));
    {
        const LoginUser::QuestionOpen inner;
        QVERIFY(LoginUser::laterIfLocked(&window, [&] { shown << "second"; }));
    }
    {
        LoginUser lock;
        lock.SetData(&m_context, LoginUser::Lock);
        lock.open();
        QVERIFY(LoginUser::lockShown());
        QVERIFY(enter(lock, QStringLiteral("right1")).isEmpty());
        QVERIFY(!LoginUser::lockShown());
    }
    QTest::qWait(50);
    QVERIFY(shown.isEmpty());
    outer.reset();
    QTRY_COMPARE(shown, QStringList({ "first", "second" }));
    QVERIFY(!LoginUser::laterIfLocked(&window, [&] { shown << "now"; }));
}

void TestLoginUser::recheckEndsWithoutAWord_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("close button") << "close";
    QTest::newRow("escape") << "escape";
}

void TestLoginUser::recheckEndsWithoutAWord()
{
    QFETCH(QString, how);
    LoginUser dialog;
    dialog.SetData(&m_context, LoginUser::Recheck);
    dialog.open();
    enter(dialog, QStringLiteral("wrong"));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    QTimer::singleShot(0, &dialog, [&dialog, how]() {
        if (how == QLatin1String("cancel"))
            button(dialog, "btn_Cancle")->click();
        else if (how == QLatin1String("close"))
            dialog.close();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(responder.seen().isEmpty());
    QCOMPARE(audit().size(), 0);
}

void TestLoginUser::lockCannotBeEscaped()
{
    LoginUser dialog;
    dialog.SetData(&m_context, LoginUser::Lock);
    const QString closeWarning = QStringLiteral("请输入正确密码再退出!");

    ModalResponder responder;
    // The close button, Esc and a reject from the code: each refused with the same warning.
    for (int i = 0; i < 3; ++i)
        responder.answer(QStringLiteral("OK"));
    // Cancel, then No: the lock stays.
    responder.answer(QStringLiteral("No"));
    QTimer::singleShot(0, &dialog, [&dialog, &responder]() {
        dialog.close();
        QVERIFY(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        dialog.reject();
        QVERIFY(dialog.isVisible());
        button(dialog, "btn_Cancle")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(responder.pending(), 0);
        // Only the right password ends the lock.
        passwordField(dialog)->setText(QStringLiteral("right1"));
        button(dialog, "btn_Login")->click();
    });
    dialog.open();
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));

    QCOMPARE(responder.seen().size(), 4);
    QCOMPARE(responder.seen().at(0).text, closeWarning);
    QCOMPARE(responder.seen().at(0).title, QStringLiteral("警告"));
    QCOMPARE(responder.seen().at(1).text, closeWarning);
    QCOMPARE(responder.seen().at(2).text, closeWarning);
    QCOMPARE(responder.seen().at(3).title, QStringLiteral("退出程序"));
    QCOMPARE(responder.seen().at(3).text, QStringLiteral("确认退出程序"));
    QCOMPARE(audit().size(), 0);
}

void TestLoginUser::strayEnterKeepsARecordingRun_data()
{
    QTest::addColumn<int>("hook"); // 0 none, 1 a run that records, 2 a run that has ended
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("noIsDefault");
    QTest::newRow("no run") << 0 << "确认退出程序" << true;
    QTest::newRow("a run records")
        << 1 << "正在采集…，退出将终止采集。确认退出程序并终止采集？" << true;
    QTest::newRow("a run window whose run ended") << 2 << "确认退出程序" << true;
}

// The lock's 取消 has 否 as its default, and over a run that records names the run: Enter
// pressed on the question keeps the lock (and the run).
void TestLoginUser::strayEnterKeepsARecordingRun()
{
    QFETCH(int, hook);
    QFETCH(QString, text);
    QFETCH(bool, noIsDefault);
    bool ended = false;
    const int id
        = hook == 0 ? 0 : ExitHooks::add([&ended] { ended = true; }, [hook] { return hook == 1; });
    LoginUser dialog;
    dialog.SetData(&m_context, LoginUser::Lock);
    ModalResponder responder;
    bool noWasDefault = false;
    responder.answer(QString(), [&noWasDefault](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        noWasDefault = box->defaultButton() == box->button(QMessageBox::No);
        // Enter on the default answers No only where No is the default; otherwise say No.
        if (box->defaultButton() == box->button(QMessageBox::No))
            QTest::keyClick(box, Qt::Key_Return);
        else
            box->button(QMessageBox::No)->click();
    });
    QTimer::singleShot(0, &dialog, [&dialog, &responder] {
        button(dialog, "btn_Cancle")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(responder.pending(), 0);
        passwordField(dialog)->setText(QStringLiteral("right1"));
        button(dialog, "btn_Login")->click();
    });
    dialog.open();
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    if (id)
        ExitHooks::remove(id);
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().first().title, QStringLiteral("退出程序"));
    QCOMPARE(responder.seen().first().text, text);
    QCOMPARE(noWasDefault, noIsDefault);
    QVERIFY(!ended);
    QCOMPARE(audit().size(), 0);
}

void TestLoginUser::questionLeavesTheLockInView_data()
{
    // Where the lock stands on the screen, as fractions of the room left around it.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("in the middle") << 0.5 << 0.5;
    QTest::newRow("at the foot") << 0.5 << 1.0;
    QTest::newRow("at the top") << 0.5 << 0.0;
    QTest::newRow("top left corner") << 0.0 << 0.0;
    QTest::newRow("bottom right corner") << 1.0 << 1.0;
}

// The lock's exit question opens beside the lock, never over its password field: a click meant
// for the field must not land on 是. Wherever the lock stands, the question is whole on the screen.
void TestLoginUser::questionLeavesTheLockInView()
{
    QFETCH(double, x);
    QFETCH(double, y);
    LoginUser dialog;
    dialog.SetData(&m_context, LoginUser::Lock);
    dialog.adjustSize();
    const QRect area = dialog.screen()->availableGeometry();
    dialog.move(area.left() + int(x * (area.width() - dialog.width())),
        area.top() + int(y * (area.height() - dialog.height())));
    QRect question;
    bool noWasDefault = false;
    ModalResponder responder;
    responder.answer(QString(), [&question, &noWasDefault](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        question = box->frameGeometry();
        noWasDefault = box->defaultButton() == box->button(QMessageBox::No);
        box->button(QMessageBox::No)->click();
    });
    QRect field;
    QRect lock;
    QTimer::singleShot(0, &dialog, [&] {
        QLineEdit *password = passwordField(dialog);
        field = QRect(password->mapToGlobal(QPoint()), password->size());
        lock = dialog.frameGeometry();
        button(dialog, "btn_Cancle")->click();
        QCOMPARE(responder.pending(), 0);
        password->setText(QStringLiteral("right1"));
        button(dialog, "btn_Login")->click();
    });
    dialog.open();
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(!question.isEmpty());
    QVERIFY(noWasDefault);
    const auto where = [&] {
        return QStringLiteral("question %1,%2 %3x%4, lock %5,%6 %7x%8")
            .arg(question.x())
            .arg(question.y())
            .arg(question.width())
            .arg(question.height())
            .arg(lock.x())
            .arg(lock.y())
            .arg(lock.width())
            .arg(lock.height());
    };
    QVERIFY2(!question.intersects(field), qPrintable(where()));
    QVERIFY2(!question.intersects(lock), qPrintable(where()));
    QVERIFY2(area.contains(question), qPrintable(where()));
}

void TestLoginUser::exitsAfterItsAuditRow_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("details");
    const QString wrong = QStringLiteral("用户验证密码错误退出软件");
    const QString quit = QStringLiteral("锁屏验证退出软件");
    QTest::newRow("recheck, three wrong") << "recheck-wrong3" << wrong;
    QTest::newRow("lock, three wrong") << "lock-wrong3" << wrong;
    QTest::newRow("lock, cancel and yes") << "lock-quit" << quit;
    // The exit comes while a backup holds the file: the audit row and the setting kept aside
    // meanwhile (the setting already reported stored) come before the exit's own row.
    QTest::newRow("lock, three wrong, during a backup's hold") << "lock-wrong3-held" << wrong;
    QTest::newRow("lock, cancel and yes, during a backup's hold") << "lock-quit-held" << quit;
}

void TestLoginUser::exitsAfterItsAuditRow()
{
    QFETCH(QString, scenario);
    QFETCH(QString, details);
    const bool held = scenario.endsWith(QLatin1String("-held"));
    TestDatabase::closeDefault();
    QTemporaryDir dir;
    const QString database = QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
    QVERIFY(TestDatabase::createSupplied(database));

    startExitChild(scenario, database);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(openExisting(database));
    const QList<Tool::Struct_AuditLog> rows = audit();
    QCOMPARE(rows.size(), held ? 2 : 1);
    if (held) {
        QCOMPARE(rows.first().Type, QStringLiteral("kept"));
        QCOMPARE(rows.first().Details, QStringLiteral("row"));
    }
    QCOMPARE(rows.last().Operator, QStringLiteral("Op"));
    QCOMPARE(rows.last().Type, QStringLiteral("用户退出"));
    QCOMPARE(rows.last().Details, details);
    QString company;
    QVERIFY(Tool::getSystemSet(QStringLiteral("CorporateName"), company));
    QCOMPARE(company == QLatin1String("kept name"), held);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString scenario = qEnvironmentVariable(ChildScenario);
    if (!scenario.isEmpty())
        return runChild(scenario, qEnvironmentVariable(ChildDatabase));
    TestLoginUser test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loginuser.moc"
