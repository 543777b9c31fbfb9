/*
 * Drives the MERVO_Temp main window through its ribbon buttons, close requests, language switches
 * and wizard chains, then checks the page shown, the status-bar labels, the message boxes and the
 * AuditLog rows. Before each test, init() makes a new WorkingFolder and restart() builds a window
 * that logs in as Admin through a queued ModalResponder answer; m_context then points at that
 * window's Struct_Context. Wizard steps come from a WizardFactory that builds StandInDialog
 * objects writing into m_journal, so a test compares the journal with the expected order of
 * creations and deletions. One test starts this executable again as a child process, which main()
 * selects through an environment variable.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "ExitHooks.h"
#include "LoginUser.h"
#include "MERVO_Temp.h"
#include "MainWindowFixture.h"
#include "ModalResponder.h"
#include "RunModeWords.h"
#include "SetCollection.h"
#include "SetCriteria.h"
#include "SetField.h"
#include "Struct_Context.h"
#include "SystemSet.h"
#include "TestDatabase.h"
#include "UserQuery.h"
#include "ViewLog.h"
#include "config/BusyPage.h"

using namespace MainWindowFixture;
using Step = MERVO_Temp::WizardStep;

// The main window after a login, in a working folder of its own, with stand-in wizard dialogs.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void statusBarAfterLogin();
    void ribbonHasItsButtons();
    void ribbonButtonsStayReadable_data();
    void ribbonButtonsStayReadable();
    void switchToTheShownPageDoesNothing();
    void reportButtonsAuditEveryPress_data();
    void reportButtonsAuditEveryPress();
    void titleStaysAfterSwitchingToNoPage();
    void busyDevicePageBlocksEverySwitch_data();
    void busyDevicePageBlocksEverySwitch();
    void missingRightShowsOnlyTheBox_data();
    void missingRightShowsOnlyTheBox();
    void passwordRecheck_data();
    void passwordRecheck();
    void pageOperationsNeedTheirPage_data();
    void pageOperationsNeedTheirPage();
    void calibrationChecksInOrder_data();
    void calibrationChecksInOrder();
    void calibrationWizardChain_data();
    void calibrationWizardChain();
    void runWizardChain_data();
    void runWizardChain();
    void runModeDispatch_data();
    void runModeDispatch();
    void closingAndAnsweringNoChangesNothing();
    void closeRequestsUnderAModalWindow_data();
    void closeRequestsUnderAModalWindow();
    void closeRequestAnsweredYesEndsTheProgram();
    void closingIsRefusedWhileATestRuns_data();
    void closingIsRefusedWhileATestRuns();
    void reopenForgetsConnectionTests();
    void languageChangeRetranslates();
    void aboutBoxShowsTheVersion();
    void helpStartsTheViewerWithTheFile();
    void helpWithoutAViewerSaysWhereTheFileIs_data();
    void helpWithoutAViewerSaysWhereTheFileIs();
    void statusBarNamesTheWizardWhileItRuns_data();
    void statusBarNamesTheWizardWhileItRuns();
    void pageNameNeverRunsIntoTheClock();

private:
    void click(const char *button);
    QWidget *shownPage() const;
    int auditRows(const QString &type, const QString &details) const;
    // Builds a factory that answers the wizard's steps from `plan`, in order.
    MERVO_Temp::WizardFactory standIns(QList<bool> plan, const QString &runMode = QString());
    // Replaces the window with one built from the given factory and help program, logging in
    // again.
    void restart(const MERVO_Temp::WizardFactory &wizard, const QString &helpProgram = QString());

    // Owns the folder for one test; cleanup() resets it only after the window has been deleted.
    std::unique_ptr<MainWindowFixture::WorkingFolder> m_folder;
    // Owned here: restart() and cleanup() delete it. A test that fetches window children must
    // fetch them again after any restart().
    MERVO_Temp *m_window = nullptr;
    // Points into the current window and is set again by every restart(), so it must not be used
    // across a delete of m_window.
    Struct_Context *m_context = nullptr;
    // StandInDialog objects get a pointer to this list, so it collects their entries across the
    // whole chain a click starts.
    QList<QString> m_journal;
};

void TestMainWindow::initTestCase()
{
    // The tests close windows; that must not end the event loops of later tests.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Runs before every test function. It makes a new folder, empties the journal and builds a window
// whose default factory marks each step as "unplanned" and rejects it, so any wizard that a test
// opens without a plan shows up in m_journal.
void TestMainWindow::init()
{
    m_folder = std::make_unique<MainWindowFixture::WorkingFolder>();
    // If this fails, QVERIFY returns from init() before restart(), and QtTest skips the test
    // function.
    QVERIFY(m_folder->ready());
    m_journal.clear();
    restart([this](Step step, Struct_Context *) {
        m_journal.append(QStringLiteral("unplanned ") + StandInDialog::name(step));
        return new StandInDialog(step, false, &m_journal, nullptr);
    });
}

// A window of its own for a test that needs other surroundings; the database stays.
void TestMainWindow::restart(const MERVO_Temp::WizardFactory &wizard, const QString &helpProgram)
{
    // The previous window goes first. The login below then belongs to a single window, and
    // m_context is set again at the end from the new one.
    delete m_window;
    m_window = nullptr;
    MERVO_Temp::Environment env;
    env.splashMilliseconds = 0;
    env.wizard = wizard;
    env.helpProgram = helpProgram;
    // The answer is queued before the window is built because the login dialog comes up during
    // construction; the pending() check right after construction confirms that this answer was
    // used.
    ModalResponder responder;
    responder.answer(QStringLiteral("登录"), typePassword(adminPassword()));
    m_window = new MERVO_Temp(env);
    QCOMPARE(responder.pending(), 0);
    m_context = m_window->Context();
    // The audit queries in auditRows() filter on the Admin operator, so they rely on this login.
    QCOMPARE(m_context->CurrentUser.Name, QStringLiteral("Admin"));
    m_window->show();
}

void TestMainWindow::cleanup()
{
    // The window is deleted before the folder is reset, so the folder exists for the whole life of
    // the window.
    delete m_window;
    m_window = nullptr;
    m_folder.reset();
}

void TestMainWindow::click(const char *button)
{
    // A failed QVERIFY2 here returns only from click() and uses the button name as its message;
    // the calling test goes on to its next step, which then fails.
    auto *b = m_window->findChild<QToolButton *>(QString::fromLatin1(button));
    QVERIFY2(b, button);
    b->click();
}

// The page in the page area, after its spacer.
QWidget *TestMainWindow::shownPage() const
{
    // Returns null if the layout is missing, if it has fewer than two items, or if item 1 is not a
    // widget, so callers that keep the result in a QPointer see a null guard.
    auto *area = m_window->findChild<QVBoxLayout *>(QStringLiteral("verticalLayout_Widget"));
    QLayoutItem *item = area ? area->itemAt(1) : nullptr;
    return item ? item->widget() : nullptr;
}

int TestMainWindow::auditRows(const QString &type, const QString &details) const
{
    // Runs on the default database connection, which means the database the window opened in this
    // test's folder.
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM AuditLog WHERE Operator = ? AND Type = ? "
                             "AND Details = ?"));
    q.addBindValue(QStringLiteral("Admin"));
    q.addBindValue(type);
    q.addBindValue(details);
    // -1 can never equal an expected count, so a failed query fails the check. This includes
    // checks that expect 0 rows.
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Stand-in dialogs that accept (true) or reject (false) in the planned order; the first one
// writes `runMode` into the context record as the run wizard's first page would.
MERVO_Temp::WizardFactory TestMainWindow::standIns(QList<bool> plan, const QString &runMode)
{
    // Shared so that every copy of the returned std::function takes from the same list. For
    // example, the plan {true, false} accepts the first step, rejects the second, and rejects any
    // later step because the list is empty by then.
    auto remaining = std::make_shared<QList<bool>>(plan);
    // Captures `this` to reach m_journal, so the factory is used only while the test object lives.
    return [this, remaining, runMode](Step step, Struct_Context *context) {
        const bool accept = remaining->isEmpty() ? false : remaining->takeFirst();
        std::function<void()> onShow;
        // Only the first page of the run wizard gets a show action, so `runMode` reaches the
        // context before the window picks the next step.
        if (step == Step::ParametersMode)
            onShow = [context, runMode] { context->RunMode = runMode; };
        return new StandInDialog(step, accept, &m_journal, onShow);
    };
}

// Checks the state right after login: the user and version labels, an empty page title, no page
// shown, and exactly one login audit row in this new folder.
void TestMainWindow::statusBarAfterLogin()
{
    auto *user = m_window->findChild<QLabel *>(QStringLiteral("label_User"));
    auto *notice = m_window->findChild<QLabel *>(QStringLiteral("label_Notice"));
    auto *title = m_window->findChild<QLabel *>(QStringLiteral("label_Title"));
    QVERIFY(user && notice && title);
    QCOMPARE(user->text(), QStringLiteral("当前用户为：Admin"));
    QVERIFY(notice->text().endsWith(QStringLiteral("V1.2.6")));
    QVERIFY(title->text().isEmpty());
    QCOMPARE(m_window->CurrentPage(), int(MERVO_Temp::PageNone));
    QCOMPARE(auditRows(QStringLiteral("用户登录"), QStringLiteral("用户登录:Admin")), 1);
    auto *clock = m_window->findChild<QTimer *>(QStringLiteral("timer_Clock"));
    auto *backup = m_window->findChild<QTimer *>(QStringLiteral("timer_Backup"));
    auto *lock = m_window->findChild<QTimer *>(QStringLiteral("timer_LockScreen"));
    QVERIFY(clock && backup && lock);
    // The clock ticks every second, the backup timer every 300000 ms (five minutes) and the
    // lock-screen timer every 10000 ms; all three must already be running.
    QCOMPARE(clock->interval(), 1000);
    QCOMPARE(backup->interval(), 300000);
    QCOMPARE(lock->interval(), 10000);
    QVERIFY(clock->isActive() && backup->isActive() && lock->isActive());
}

void TestMainWindow::ribbonHasItsButtons()
{
    // The 22 ribbon buttons. Each one needs an icon, a label and a 52×52 icon size.
    const char *const buttons[] = { "toolButton_SystemSet", "toolButton_ChannelConfig",
        "toolButton_AcquisitionDevice", "toolButton_ThermalField", "toolButton_TempCriteria",
        "toolButton_VerifyDevice", "toolButton_Layout", "toolButton_Parameters",
        "toolButton_PriorCalibration", "toolButton_PosterioriCalibration",
        "toolButton_VerificationReport", "toolButton_PriorCalibrationReport",
        "toolButton_PosterioriCalibrationReport", "toolButton_UserAdd", "toolButton_UserQuery",
        "toolButton_UserModify", "toolButton_UserDelete", "toolButton_ViewLog",
        "toolButton_DownloadLog", "toolButton_Help", "toolButton_Message", "toolButton_AboutUs" };
    for (const char *name : buttons) {
        auto *b = m_window->findChild<QToolButton *>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        QVERIFY2(!b->icon().isNull(), name);
        QVERIFY2(!b->text().isEmpty(), name);
        // This check has no message, so a wrong size reports the two sizes but not which button
        // had them.
        QCOMPARE(b->iconSize(), QSize(52, 52));
    }
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 8);
    // The second of the eight tabs is current after login.
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(tabs->tabText(1), QStringLiteral("设备管理"));
}

void TestMainWindow::ribbonButtonsStayReadable_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("normal") << "normal";
    QTest::newRow("hovered") << "hovered";
    QTest::newRow("pressed") << "pressed";
    QTest::newRow("current page") << "current";
}

// A button's picture keeps a light background with dark label pixels in every state; the button
// of the page shown differs from the others.
void TestMainWindow::ribbonButtonsStayReadable()
{
    QFETCH(QString, state);
    // A fixed size gives each data row the same ribbon layout and the same grabbed area.
    m_window->resize(1170, 778);
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    // The button's tab is made current so the button is on screen before the window is grabbed.
    tabs->setCurrentWidget(m_window->findChild<QWidget *>(QStringLiteral("tab_DeviceManage")));
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("toolButton_ThermalField"));
    QVERIFY(button);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Taken from the window, so the ribbon's own background shows through a transparent button.
    const QRect area(button->mapTo(m_window, QPoint()), button->size());
    // The picture of the normal state, taken before any change, is the baseline for the comparison
    // at the end.
    const QImage plain = m_window->grab(area).toImage();
    if (state == QLatin1String("hovered")) {
        // Setting WA_UnderMouse directly gives hover styling without moving the real cursor.
        button->setAttribute(Qt::WA_UnderMouse, true);
    } else if (state == QLatin1String("pressed")) {
        button->setAttribute(Qt::WA_UnderMouse, true);
        button->setDown(true);
    } else if (state == QLatin1String("current")) {
        // The "current" row clicks the button, which leaves its page shown until the next init().
        click("toolButton_ThermalField");
    }
    const QImage image = m_window->grab(area).toImage();
    // When MERVO_SHOT_DIR is set, a picture of the whole window is saved there under the state's
    // name.
    if (qEnvironmentVariableIsSet("MERVO_SHOT_DIR"))
        m_window->grab().save(
            QDir(qEnvironmentVariable("MERVO_SHOT_DIR")).filePath(state + QStringLiteral(".png")));
    // The button is reset before the pixel checks, so it is not left pressed even when one of them
    // fails.
    button->setDown(false);
    button->setAttribute(Qt::WA_UnderMouse, false);

    // A pixel counts as dark below gray 80 and light above 180. For an image 60 wide and 80 high
    // (4800 pixels), fewer than 1200 may be dark, more than 2400 must be light, and more than 20
    // dark pixels must lie in rows 61 to 79.
    int dark = 0;
    int light = 0;
    int labelDark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int gray = qGray(image.pixel(x, y));
            dark += gray < 80;
            light += gray > 180;
            // The label sits in the lowest quarter, under the icon.
            labelDark += gray < 80 && y > image.height() * 3 / 4;
        }
    }
    const int all = image.width() * image.height();
    QVERIFY2(dark < all / 4, qPrintable(QStringLiteral("%1 of %2 pixels dark").arg(dark).arg(all)));
    QVERIFY2(light > all / 2, qPrintable(QStringLiteral("%1 of %2 pixels light").arg(light).arg(all)));
    QVERIFY2(labelDark > 20, qPrintable(QStringLiteral("label: %1 dark pixels").arg(labelDark)));
    // The normal row changes nothing, so only the other states are required to differ from the
    // baseline.
    if (state != QLatin1String("normal"))
        QVERIFY(image != plain);
}

void TestMainWindow::switchToTheShownPageDoesNothing()
{
    click("toolButton_SystemSet");
    // The QPointer becomes null once the SystemSet page is deleted, which is how the test sees a
    // page being replaced.
    QPointer<SystemSet> first = m_window->findChild<SystemSet *>();
    QVERIFY(first);
    QCOMPARE(m_window->CurrentPage(), int(MERVO_Temp::PageSystemSet));
    click("toolButton_SystemSet");
    QVERIFY(first); // not deleted, so no new page and no second SetData
    QCOMPARE(m_window->findChildren<SystemSet *>().size(), 1);

    click("toolButton_ThermalField");
    // Moving to another page deletes the old one.
    QVERIFY(!first);
    QCOMPARE(m_window->findChildren<SetField *>().size(), 1);
    QCOMPARE(m_window->findChildren<SystemSet *>().size(), 0);
}

void TestMainWindow::reportButtonsAuditEveryPress_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("details");
    QTest::newRow("verification") << "toolButton_VerificationReport"
                                  << int(MERVO_Temp::PageVerificationReport) << "查看验证报告";
    QTest::newRow("prior") << "toolButton_PriorCalibrationReport"
                           << int(MERVO_Temp::PageCalibrationReportPrior) << "查看验前报告";
    QTest::newRow("posteriori") << "toolButton_PosterioriCalibrationReport"
                                << int(MERVO_Temp::PageCalibrationReportPosteriori)
                                << "查看验后报告";
}

void TestMainWindow::reportButtonsAuditEveryPress()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    QFETCH(QString, details);
    // The button names are plain ASCII, so toLatin1() keeps them as they are.
    click(button.toLatin1().constData());
    QCOMPARE(m_window->CurrentPage(), page);
    QPointer<QObject> shown = shownPage();
    QVERIFY(shown);
    click(button.toLatin1().constData());
    QVERIFY(shown);
    // The second press stays on the same page but still writes an audit row, so two presses give
    // two rows.
    QCOMPARE(auditRows(QStringLiteral("报告管理"), details), 2);

    // Also written when a busy device page refuses the switch.
    click("toolButton_ThermalField");
    // Marks the SetField page as busy, so the report button's switch is refused while its audit
    // row is still written.
    BusyPage busy;
    QVERIFY(busy.start(m_window->findChild<SetField *>()));
    click(button.toLatin1().constData());
    QCOMPARE(m_window->CurrentPage(), int(MERVO_Temp::PageSetField));
    QCOMPARE(auditRows(QStringLiteral("报告管理"), details), 3);
    QVERIFY(busy.release());
}

void TestMainWindow::titleStaysAfterSwitchingToNoPage()
{
    click("toolButton_Layout");
    auto *title = m_window->findChild<QLabel *>(QStringLiteral("label_Title"));
    QCOMPARE(title->text(), QStringLiteral("布点图"));
    // SwitchPage is called directly because no ribbon button leads to PageNone.
    m_window->SwitchPage(MERVO_Temp::PageNone);
    QCOMPARE(m_window->CurrentPage(), int(MERVO_Temp::PageNone));
    QCOMPARE(title->text(), QStringLiteral("布点图"));
    // Switching to no page does not create a placeholder title label.
    QCOMPARE(m_window->findChildren<QWidget *>(QStringLiteral("label_PlaceholderTitle")).size(), 0);
}

void TestMainWindow::busyDevicePageBlocksEverySwitch_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::newRow("temperature source")
        << "toolButton_ThermalField" << int(MERVO_Temp::PageSetField);
    QTest::newRow("reference") << "toolButton_TempCriteria" << int(MERVO_Temp::PageSetCriteria);
    QTest::newRow("acquisition") << "toolButton_AcquisitionDevice"
                                 << int(MERVO_Temp::PageSetCollection);
}

void TestMainWindow::busyDevicePageBlocksEverySwitch()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    click(button.toLatin1().constData());
    QCOMPARE(m_window->CurrentPage(), page);
    // `shown` is the busy device page; `guard` tells whether any refused switch deleted it.
    QWidget *shown = shownPage();
    QPointer<QWidget> guard(shown);
    BusyPage busy;
    auto setRunning = [shown, &busy](bool running) {
        if (running)
            QVERIFY(busy.start(shown));
        else
            QVERIFY(busy.release());
    };
    setRunning(true);

    ModalResponder responder;
    const char *const pageButtons[] = { "toolButton_SystemSet", "toolButton_ChannelConfig",
        "toolButton_AcquisitionDevice", "toolButton_ThermalField", "toolButton_TempCriteria",
        "toolButton_VerifyDevice", "toolButton_Layout", "toolButton_UserAdd",
        "toolButton_UserQuery", "toolButton_ViewLog" };
    // All ten page buttons are refused, including the busy page's own button, and the page number
    // stays the same.
    for (const char *b : pageButtons) {
        click(b);
        QVERIFY2(guard, b);
        QCOMPARE(m_window->CurrentPage(), page);
    }
    QVERIFY(responder.seen().isEmpty()); // refused without a message

    // The run wizard still opens over the busy page.
    click("toolButton_Parameters");
    // value(0) gives an empty string when the journal is empty, so a wizard that never opened
    // fails this compare.
    QCOMPARE(m_journal.value(0), QStringLiteral("unplanned ParametersMode"));
    QVERIFY(guard);

    // After the busy state is released, the same kind of switch goes through and deletes the page.
    setRunning(false);
    click("toolButton_SystemSet");
    QVERIFY(!guard);
    QCOMPARE(m_window->CurrentPage(), int(MERVO_Temp::PageSystemSet));
}

void TestMainWindow::missingRightShowsOnlyTheBox_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("right");
    QTest::newRow("user add") << "toolButton_UserAdd"
                              << "AddUser";
    QTest::newRow("user query") << "toolButton_UserQuery"
                                << "QueryUser";
    QTest::newRow("user modify") << "toolButton_UserModify"
                                 << "ModifyUser";
    QTest::newRow("user delete") << "toolButton_UserDelete"
                                 << "DeleteUser";
    QTest::newRow("view log") << "toolButton_ViewLog"
                              << "ViewLog";
    QTest::newRow("download log") << "toolButton_DownloadLog"
                                  << "DownloadLog";
    QTest::newRow("verification report") << "toolButton_VerificationReport"
                                         << "VerificationReport";
    QTest::newRow("prior report") << "toolButton_PriorCalibrationReport"
                                  << "PriorReport";
    QTest::newRow("posteriori report") << "toolButton_PosterioriCalibrationReport"
                                       << "PosterioriReport";
    QTest::newRow("run") << "toolButton_Parameters"
                         << "Parameters";
    QTest::newRow("prior calibration") << "toolButton_PriorCalibration"
                                       << "PriorCalibration";
    QTest::newRow("posteriori calibration") << "toolButton_PosterioriCalibration"
                                            << "PosterioriCalibration";
}

void TestMainWindow::missingRightShowsOnlyTheBox()
{
    QFETCH(QString, button);
    QFETCH(QString, right);
    // The entries of `flags` and `names` are in the same order, so the index of a name in `names`
    // selects its flag.
    Tool::Struct_UesrManagement &u = m_context->CurrentUser;
    bool *const flags[] = { &u.AddUser, &u.QueryUser, &u.ModifyUser, &u.DeleteUser, &u.ViewLog,
        &u.DownloadLog, &u.VerificationReport, &u.PriorReport, &u.PosterioriReport, &u.Parameters,
        &u.PriorCalibration, &u.PosterioriCalibration };
    const QStringList names = { "AddUser", "QueryUser", "ModifyUser", "DeleteUser", "ViewLog",
        "DownloadLog", "VerificationReport", "PriorReport", "PosterioriReport", "Parameters",
        "PriorCalibration", "PosterioriCalibration" };
    // Makes sure the row names a known right before indexOf() is used, which would otherwise give
    // -1.
    QVERIFY(names.contains(right));
    *flags[names.indexOf(right)] = false;
    // A password dialog would show up if the guard let the press through.
    m_context->UserVerification = true;
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    click(button.toLatin1().constData());
    // Waits until the queued OK has been used. The short wait after it lets a second dialog appear
    // so that it would be counted.
    QVERIFY(responder.waitDone());
    QTest::qWait(50);
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).title, QStringLiteral("警告"));
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("当前用户没有权限使用该功能！"));
    // No page opened and no wizard step was built.
    QCOMPARE(m_window->CurrentPage(), int(MERVO_Temp::PageNone));
    QVERIFY(m_journal.isEmpty());
    // Expects no verification-report audit row in any row; only the verification-report row could
    // have written one.
    QCOMPARE(auditRows(QStringLiteral("报告管理"), QStringLiteral("查看验证报告")), 0);
}

void TestMainWindow::passwordRecheck_data()
{
    QTest::addColumn<bool>("verification");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("page");
    QTest::newRow("off: no dialog") << false << QString() << int(MERVO_Temp::PageSetChannel);
    QTest::newRow("on, right password")
        << true << QStringLiteral("确定") << int(MERVO_Temp::PageSetChannel);
    QTest::newRow("on, cancelled") << true << QStringLiteral("取消") << int(MERVO_Temp::PageLayout);
}

void TestMainWindow::passwordRecheck()
{
    QFETCH(bool, verification);
    QFETCH(QString, answer);
    QFETCH(int, page);
    // Starts on the Layout page so that the cancelled row can show that the page stays where it
    // was.
    click("toolButton_Layout");
    m_context->UserVerification = verification;
    ModalResponder responder;
    // The "off" row queues nothing and expects no dialog; the other rows answer the password
    // dialog with the admin password.
    if (!answer.isEmpty())
        responder.answer(answer, typePassword(adminPassword()));
    click("toolButton_ChannelConfig");
    QCOMPARE(responder.pending(), 0);
    QCOMPARE(responder.seen().size(), answer.isEmpty() ? 0 : 1);
    QCOMPARE(m_window->CurrentPage(), page);
}

void TestMainWindow::pageOperationsNeedTheirPage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("page");
    QTest::newRow("modify") << "toolButton_UserModify"
                            << "请先选择需要修改的用户!" << int(MERVO_Temp::PageUserQuery);
    QTest::newRow("delete") << "toolButton_UserDelete"
                            << "请先选择需要删除的用户!" << int(MERVO_Temp::PageUserQuery);
    QTest::newRow("download") << "toolButton_DownloadLog"
                              << "请先选择需要下载的日志!" << int(MERVO_Temp::PageViewLog);
}

void TestMainWindow::pageOperationsNeedTheirPage()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(int, page);
    // Starts on another page, so the first press finds no selection on the operation's own page.
    click("toolButton_SystemSet");
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    click(button.toLatin1().constData());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).title, QStringLiteral("警告"));
    QCOMPARE(responder.seen().at(0).text, box);
    // After the warning, the window has moved to the page the operation belongs to: UserQuery for
    // modify and delete, ViewLog for download.
    QCOMPARE(m_window->CurrentPage(), page);

    // On its page the button calls the page's own operation instead, and the page stays. The
    // audit page's export asks for its file through its seam.
    ViewLog::setSaveFileDialog([this](QWidget *, const QString &) {
        return QDir(m_folder->path()).filePath(QStringLiteral("audit.pdf"));
    });
    QPointer<QWidget> shown = shownPage();
    // Clears the record of the first box so that the next checks see only the second press.
    responder.clearSeen();
    responder.answer(QStringLiteral("OK"));
    click(button.toLatin1().constData());
    QCOMPARE(responder.seen().size(), 1);
    // The box now comes from the page's own operation, not from the window's "select first"
    // warning.
    QVERIFY(responder.seen().at(0).text != box);
    QVERIFY(shown);
}

void TestMainWindow::calibrationChecksInOrder_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("device");
    QTest::addColumn<bool>("field");
    QTest::addColumn<bool>("criteria");
    QTest::addColumn<QString>("box");
    // Makes four rows for each calibration button, eight in all.
    for (const char *b : { "toolButton_PriorCalibration", "toolButton_PosterioriCalibration" }) {
        // Skipping the 11 characters of "toolButton_" gives tags such as "PriorCalibration:
        // nothing".
        const QByteArray tag(b + 11);
        // After every start no unit is offered until it is tested and saved again: the box says
        // so beside its words.
        const QString noUnit
            = QStringLiteral("请选择采集设备！\n每次启动程序后，采集设备须在“设备管理 → "
                             "采集设备”页面测试通过并保存，才会供数据验证和校准选用。");
        QTest::newRow(tag + ": nothing") << b << false << false << false << noUnit;
        // Field and reference are set here and the device message still shows, so the device is
        // checked before the other two.
        QTest::newRow(tag + ": no device") << b << false << true << true << noUnit;
        QTest::newRow(tag + ": no source") << b << true << false << true << "请选择温场设备！";
        QTest::newRow(tag + ": no reference") << b << true << true << false << "请选择温度标准！";
    }
}

void TestMainWindow::calibrationChecksInOrder()
{
    QFETCH(QString, button);
    QFETCH(bool, device);
    QFETCH(bool, field);
    QFETCH(bool, criteria);
    QFETCH(QString, box);
    // One default-built acquisition device is enough to pass the device check.
    if (device)
        m_context->AcquisitionDeviceList.append(Tool::Struct_AcquisitionDevice());
    m_context->FieldSet.Connected = field;
    m_context->CriteriaSet.Connected = criteria;
    click("toolButton_Layout");
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    click(button.toLatin1().constData());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).title, QStringLiteral("警告"));
    QCOMPARE(responder.seen().at(0).text, box);
    // No wizard step was built after the refusal.
    QVERIFY(m_journal.isEmpty());
    // The switch to no page comes first.
    QCOMPARE(m_window->CurrentPage(), int(MERVO_Temp::PageNone));
}

void TestMainWindow::calibrationWizardChain_data()
{
    QTest::addColumn<bool>("posteriori");
    QTest::addColumn<QList<bool>>("plan");
    QTest::addColumn<QStringList>("journal");
    // The plan {true, true, false} accepts the first two steps and rejects the third; the
    // deletions then run in the reverse order of creation.
    QTest::newRow("prior, all accepted")
        << false << QList<bool> { true, true, false }
        << QStringList { "new CalibrationIndex", "new CalibrationChPrior", "new Calibration",
               "delete Calibration", "delete CalibrationChPrior", "delete CalibrationIndex" };
    // A refused first step stops the chain, so only that step is created and deleted.
    QTest::newRow("prior, start refused")
        << false << QList<bool> { false }
        << QStringList { "new CalibrationIndex", "delete CalibrationIndex" };
    QTest::newRow("prior, channels refused")
        << false << QList<bool> { true, false }
        << QStringList { "new CalibrationIndex", "new CalibrationChPrior",
               "delete CalibrationChPrior", "delete CalibrationIndex" };
    // The posteriori chain has four steps, and each is deleted in the reverse order of creation.
    QTest::newRow("posteriori, all accepted")
        << true << QList<bool> { true, true, true, true }
        << QStringList { "new CalibrationIndex", "new CalibrationIndexPosteriori",
               "new CalibrationChPosteriori", "new Calibration", "delete Calibration",
               "delete CalibrationChPosteriori", "delete CalibrationIndexPosteriori",
               "delete CalibrationIndex" };
    QTest::newRow("posteriori, prior project refused")
        << true << QList<bool> { true, false }
        << QStringList { "new CalibrationIndex", "new CalibrationIndexPosteriori",
               "delete CalibrationIndexPosteriori", "delete CalibrationIndex" };
}

void TestMainWindow::calibrationWizardChain()
{
    QFETCH(bool, posteriori);
    QFETCH(QList<bool>, plan);
    QFETCH(QStringList, journal);
    restart(standIns(plan));
    m_context->AcquisitionDeviceList.append(Tool::Struct_AcquisitionDevice());
    m_context->FieldSet.Connected = true;
    m_context->CriteriaSet.Connected = true;
    // The flag starts as the opposite of the expected value, so the compare at the end shows that
    // the click set it.
    m_context->PosterioriFlag = !posteriori;
    // A page is shown first, so the final check of PageNone shows that the wizard cleared it.
    click("toolButton_ThermalField");
    click(posteriori ? "toolButton_PosterioriCalibration" : "toolButton_PriorCalibration");
    QCOMPARE(QStringList(m_journal), journal);
    QCOMPARE(m_context->PosterioriFlag, posteriori);
    QCOMPARE(m_window->CurrentPage(), int(MERVO_Temp::PageNone));
}

void TestMainWindow::runWizardChain_data()
{
    QTest::addColumn<QList<bool>>("plan");
    QTest::addColumn<QStringList>("journal");
    QTest::newRow("all accepted") << QList<bool> { true, true, true }
                                  << QStringList { "new ParametersMode", "new ParametersChannel",
                                         "new ParametersOnLine", "delete ParametersOnLine",
                                         "delete ParametersChannel", "delete ParametersMode" };
    // The run window's result is not used.
    QTest::newRow("run window rejected")
        << QList<bool> { true, true, false }
        << QStringList { "new ParametersMode", "new ParametersChannel", "new ParametersOnLine",
               "delete ParametersOnLine", "delete ParametersChannel", "delete ParametersMode" };
    QTest::newRow("mode refused") << QList<bool> { false }
                                  << QStringList { "new ParametersMode", "delete ParametersMode" };
    QTest::newRow("channels refused")
        << QList<bool> { true, false }
        << QStringList { "new ParametersMode", "new ParametersChannel", "delete ParametersChannel",
               "delete ParametersMode" };
}

void TestMainWindow::runWizardChain()
{
    QFETCH(QList<bool>, plan);
    QFETCH(QStringList, journal);
    // The first step writes the online word into the context, so the accepted chain goes on to
    // ParametersOnLine.
    restart(standIns(plan, RunModeWords::online()));
    click("toolButton_SystemSet");
    click("toolButton_Parameters");
    QCOMPARE(QStringList(m_journal), journal);
    QCOMPARE(m_window->CurrentPage(), int(MERVO_Temp::PageNone));
    // The SystemSet page shown before the click is gone after the wizard.
    QCOMPARE(m_window->findChildren<SystemSet *>().size(), 0);
}

void TestMainWindow::runModeDispatch_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("runMode");
    QTest::addColumn<QString>("opened");
    // The run-mode word must be in the loaded language: "Online" under 中文 and "在线" under English
    // open no third step.
    QTest::newRow("zh online") << "中文"
                               << "在线"
                               << "ParametersOnLine";
    QTest::newRow("zh offline") << "中文"
                                << "脱机"
                                << "ParametersDisconnection";
    QTest::newRow("zh import") << "中文"
                               << "导入"
                               << "ParametersImport";
    QTest::newRow("zh other") << "中文"
                              << "Online"
                              << "";
    QTest::newRow("en online") << "English"
                               << "Online"
                               << "ParametersOnLine";
    QTest::newRow("en offline") << "English"
                                << "Offline"
                                << "ParametersDisconnection";
    QTest::newRow("en import") << "English"
                               << "Import"
                               << "ParametersImport";
    QTest::newRow("en chinese word") << "English"
                                     << "在线"
                                     << "";
}

void TestMainWindow::runModeDispatch()
{
    QFETCH(QString, language);
    QFETCH(QString, runMode);
    QFETCH(QString, opened);
    // Every step accepts, so the only thing that varies between rows is the third step, chosen by
    // the run-mode word.
    restart(standIns({ true, true, true }, runMode));
    m_window->LoadLanguage(language);
    click("toolButton_Parameters");
    // The language goes back to 中文 after the click, before the journal is checked.
    m_window->LoadLanguage(QStringLiteral("中文"));
    // For "zh offline" the expected list is new ParametersMode, new ParametersChannel, new
    // ParametersDisconnection, then the three deletes in reverse order.
    QStringList expected { "new ParametersMode", "new ParametersChannel" };
    if (!opened.isEmpty())
        expected << "new " + opened << "delete " + opened;
    expected << "delete ParametersChannel"
             << "delete ParametersMode";
    QCOMPARE(QStringList(m_journal), expected);
}

void TestMainWindow::closingAndAnsweringNoChangesNothing()
{
    click("toolButton_ThermalField");
    QPointer<SetField> page = m_window->findChild<SetField *>();
    ModalResponder responder;
    responder.answer(QStringLiteral("No"));
    // close() returns false because the window ignored the close event after the "No" answer.
    QVERIFY(!m_window->close());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).title, QStringLiteral("退出"));
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("确认退出程序？"));
    QVERIFY(m_window->isVisible());
    QVERIFY(page);
    QCOMPARE(m_window->CurrentPage(), int(MERVO_Temp::PageSetField));
    // No exit audit row is written when the user stays.
    QCOMPARE(auditRows(QStringLiteral("用户退出"), QStringLiteral("用户退出软件:Admin")), 0);
}

void TestMainWindow::closeRequestsUnderAModalWindow_data()
{
    QTest::addColumn<bool>("working");
    QTest::addColumn<bool>("locked");
    QTest::newRow("work runs") << true << false;
    QTest::newRow("no work") << false << false;
    QTest::newRow("work runs under the idle lock") << true << true;
}

// The window system asks the main window to close while a modal window of the program runs (the
// calibration's), a request Qt itself lets through to a blocked window once at most. While work
// runs every request asks the exit's question (否 the default, and 否 keeps everything); without
// work, or under the idle lock (nothing shows over it), the modal window is raised and nothing is
// asked. Without a modal window the request is left to Qt, which delivers it to closeEvent.
void TestMainWindow::closeRequestsUnderAModalWindow()
{
    QFETCH(bool, working);
    QFETCH(bool, locked);
    const QString question
        = QStringLiteral("正在校准“Run1”…，退出将终止校准。确认退出程序并终止校准？");
    bool ended = false;
    // Registers work with an end action, a test for whether it is running, and the question text;
    // the returned id is used to remove it.
    const int hook = ExitHooks::add(
        [&ended] { ended = true; }, [working] { return working; }, [question] { return question; });
    // Gone whatever fails below: it points at this function's `ended`.
    const auto unhook = qScopeGuard([hook] { ExitHooks::remove(hook); });
    // With no modal window open, the request is not handled here and false is returned.
    QVERIFY(!m_window->CloseRequested());

    QDialog calibration;
    calibration.setWindowModality(Qt::ApplicationModal);
    calibration.show();
    // Built in every row, but opened only in the locked row.
    LoginUser lock(nullptr);
    if (locked) {
        lock.SetData(m_context, LoginUser::Lock);
        lock.open();
        QVERIFY(LoginUser::lockShown());
    }
    QStringList asked;
    bool noIsDefault = true;
    QTimer answerer;
    answerer.setInterval(10);
    // Every 10 ms, answers any visible message box with No, recording title|text and whether No
    // was the default of every box.
    connect(&answerer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        asked << box->windowTitle() + QLatin1Char('|') + box->text();
        noIsDefault = noIsDefault
            && static_cast<QAbstractButton *>(box->defaultButton()) == box->button(QMessageBox::No);
        if (QAbstractButton *no = box->button(QMessageBox::No))
            no->click();
    });
    answerer.start();
    // Three requests in a row show that each one asks again, not just the first.
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(m_window->CloseRequested());
        // QTRY_COMPARE waits for the i-th question. The other rows wait 100 ms so that an
        // unexpected question would have time to show and be counted.
        if (working && !locked)
            QTRY_COMPARE(asked.size(), i);
        else
            QTest::qWait(100);
    }
    answerer.stop();
    QCOMPARE(asked.size(), working && !locked ? 3 : 0);
    for (const QString &a : qAsConst(asked))
        QCOMPARE(a, QStringLiteral("退出|") + question);
    QVERIFY(noIsDefault);
    QVERIFY(!ended);
    QVERIFY(m_window->isVisible());
    QVERIFY(calibration.isVisible());
    QCOMPARE(
        QApplication::activeModalWidget(), locked ? static_cast<QWidget *>(&lock) : &calibration);
    // Both are hidden before they are destroyed at the end of the function.
    lock.hide();
    calibration.hide();
}

void TestMainWindow::closingIsRefusedWhileATestRuns_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("temperature source") << "toolButton_ThermalField";
    QTest::newRow("reference") << "toolButton_TempCriteria";
    QTest::newRow("acquisition") << "toolButton_AcquisitionDevice";
}

void TestMainWindow::closingIsRefusedWhileATestRuns()
{
    QFETCH(QString, button);
    click(button.toLatin1().constData());
    QPointer<QWidget> page = shownPage();
    BusyPage busy;
    // Puts the page into the busy state a running connection test would give it.
    QVERIFY(busy.start(page));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QVERIFY(page);
    // Told why, and not asked whether to quit first.
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).title, QStringLiteral("警告"));
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("设备连接测试中，请等待测试结束后再退出程序！"));
    QVERIFY(busy.release());
    // Once the test is released, closing asks the usual question; "Yes" closes the window and
    // deletes the page.
    responder.answer(QStringLiteral("Yes"));
    QVERIFY(m_window->close());
    QVERIFY(!page);
}

void TestMainWindow::reopenForgetsConnectionTests()
{
    m_context->FieldSet.Connected = true;
    m_context->CriteriaSet.Connected = true;
    m_context->AcquisitionDeviceList.append(Tool::Struct_AcquisitionDevice());
    // The slots are called by name through the meta-object system; invokeMethod() returns false if
    // no slot has that name.
    QVERIFY(QMetaObject::invokeMethod(m_window, "SQListClose_slots"));
    QString value;
    // While the database is closed, reading a system setting fails.
    QVERIFY(!Tool::getSystemSet(QStringLiteral("DataAccuracy"), value));
    QVERIFY(QMetaObject::invokeMethod(m_window, "SQListOpen_slots"));
    QVERIFY(Tool::getSystemSet(QStringLiteral("DataAccuracy"), value));
    // The new folder's database holds 2 for DataAccuracy.
    QCOMPARE(value, QStringLiteral("2"));
    // Reopening clears both connection flags but keeps the acquisition device list at one entry.
    QVERIFY(!m_context->FieldSet.Connected);
    QVERIFY(!m_context->CriteriaSet.Connected);
    QCOMPARE(m_context->AcquisitionDeviceList.size(), 1);
}

void TestMainWindow::languageChangeRetranslates()
{
    click("toolButton_SystemSet");
    auto *page = m_window->findChild<SystemSet *>();
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("toolButton_SystemSet"));
    auto *heading = page->findChild<QGroupBox *>(QStringLiteral("groupBox_Backups"));
    QCOMPARE(button->text(), QStringLiteral("系统设置"));
    auto *user = m_window->findChild<QLabel *>(QStringLiteral("label_User"));
    auto *notice = m_window->findChild<QLabel *>(QStringLiteral("label_Notice"));
    auto *title = m_window->findChild<QLabel *>(QStringLiteral("label_Title"));
    // Qt's own words: the tests' Chinese stands aside, so the window's own choice shows.
    QCoreApplication::removeTranslator(ModalResponder::qtChinese());
    // A temporary message box shows which translation Qt's own OK button gets, with the mnemonic
    // ampersand removed.
    auto okText = [] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"),
            QMessageBox::Ok | QMessageBox::Cancel);
        return box.button(QMessageBox::Ok)->text().remove(QLatin1Char('&'));
    };
    // The page's language signal is emitted directly, and the window's reaction to it is checked.
    emit page->Language_signals(QStringLiteral("English"));
    QCOMPARE(button->text(), QStringLiteral("System Settings"));
    QCOMPARE(heading->title(), QStringLiteral("Backup Settings"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("MERVO Temp"));
    QCOMPARE(user->text(), QStringLiteral("Current user: Admin"));
    QVERIFY2(notice->text().startsWith(QStringLiteral("Thermal validation")), qPrintable(notice->text()));
    QCOMPARE(title->text(), QStringLiteral("System Settings"));
    QCOMPARE(okText(), QStringLiteral("OK"));
    emit page->Language_signals(QStringLiteral("中文"));
    QCOMPARE(button->text(), QStringLiteral("系统设置"));
    QCOMPARE(heading->title(), QStringLiteral("备份设置"));
    QCOMPARE(user->text(), QStringLiteral("当前用户为：Admin"));
    QVERIFY(notice->text().startsWith(QStringLiteral("温度验证与探头校准系统")));
    QCOMPARE(title->text(), QStringLiteral("系统设置"));
    QCOMPARE(okText(), QStringLiteral("确定"));
    // Puts back the translator that was removed above.
    QCoreApplication::installTranslator(ModalResponder::qtChinese());
}

void TestMainWindow::aboutBoxShowsTheVersion()
{
    QString version;
    ModalResponder responder;
    // The callback gets the box before it is answered, so the version label can still be read.
    responder.answer(QStringLiteral("确定"), [&version](QWidget *box) {
        if (auto label = box->findChild<QLabel *>(QStringLiteral("label_2")))
            version = label->text();
    });
    click("toolButton_AboutUs");
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(version, QStringLiteral("版本：V1.2.6"));
}

void TestMainWindow::helpStartsTheViewerWithTheFile()
{
    // The script writes its argument count and then each argument, one per line, into viewer.args
    // next to itself.
    const QString script = QDir::current().absoluteFilePath(QStringLiteral("viewer.sh"));
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/viewer.args\"\n");
    f.close();
    // The shell script can only be started if it has the owner's execute bit.
    QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
    // An empty factory is passed because no wizard is used; only the help program matters here.
    restart(MERVO_Temp::WizardFactory(), script);
    click("toolButton_Help");
    // The viewer runs as a separate process, so the file appears later. The size check also waits,
    // because the file can exist before its contents are written.
    QTRY_VERIFY(QFile::exists(QStringLiteral("viewer.args")));
    QFile args(QStringLiteral("viewer.args"));
    QTRY_VERIFY(args.size() > 0);
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'));
    // Exactly one argument: the absolute path of help.html in the current directory.
    QCOMPARE(lines.value(0), QStringLiteral("1"));
    QCOMPARE(lines.value(1), QDir::current().absoluteFilePath(QStringLiteral("help.html")));
}

void TestMainWindow::helpWithoutAViewerSaysWhereTheFileIs_data()
{
    QTest::addColumn<QString>("viewer"); // a script's body, or empty for no program at all
    QTest::newRow("no viewer program") << QString();
    // The script exits with 3, as a viewer would that cannot handle the file.
    QTest::newRow("the desktop has no viewer for the file") << "#!/bin/sh\nexit 3\n";
}

void TestMainWindow::helpWithoutAViewerSaysWhereTheFileIs()
{
    QFETCH(QString, viewer);
    // A path that does not exist, for the row with no program at all.
    QString program = QDir::current().absoluteFilePath(QStringLiteral("no-such-viewer"));
    if (!viewer.isEmpty()) {
        program = QDir::current().absoluteFilePath(QStringLiteral("viewer.sh"));
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(viewer.toUtf8());
        f.close();
        QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
    }
    restart(MERVO_Temp::WizardFactory(), program);
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    click("toolButton_Help");
    // Allows up to 10 s, because the failure is known only once the start fails or the script has
    // exited.
    QVERIFY(responder.waitDone(10000));
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().first().title, QStringLiteral("提示"));
    // The box shows the path with native separators, so the expected text is built the same way.
    const QString file = QDir::toNativeSeparators(QDir::current().absoluteFilePath("help.html"));
    QVERIFY2(responder.seen().first().text.contains(file), qPrintable(responder.seen().first().text));
}

void TestMainWindow::statusBarNamesTheWizardWhileItRuns_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("during");
    QTest::newRow("run") << "toolButton_Parameters" << "数据验证";
    QTest::newRow("prior calibration") << "toolButton_PriorCalibration" << "验前校准";
}

// The page name in the status bar follows what is shown: the wizard's while it runs, and still
// the wizard's once it ended with no page left (never blank, nor the page shown before it).
void TestMainWindow::statusBarNamesTheWizardWhileItRuns()
{
    QFETCH(QString, button);
    QFETCH(QString, during);
    QString seen;
    // Reads the title once, when the first wizard step is built, which is while the wizard runs;
    // every step is rejected.
    restart([this, &seen](Step step, Struct_Context *) {
        if (seen.isEmpty())
            seen = m_window->findChild<QLabel *>(QStringLiteral("label_Title"))->text();
        return new StandInDialog(step, false, &m_journal, nullptr);
    });
    // Device, field and reference are all set so that the calibration checks let the
    // prior-calibration row through.
    m_context->AcquisitionDeviceList = { Tool::Struct_AcquisitionDevice() };
    m_context->FieldSet.Connected = true;
    m_context->CriteriaSet.Connected = true;
    click("toolButton_Layout");
    auto *title = m_window->findChild<QLabel *>(QStringLiteral("label_Title"));
    QCOMPARE(title->text(), QStringLiteral("布点图"));
    click(button.toLatin1().constData());
    QCOMPARE(seen, during);
    QCOMPARE(m_window->CurrentPage(), int(MERVO_Temp::PageNone));
    // After the wizard ends with no page shown, the title still shows the wizard's name, not the
    // Layout title from before.
    QCOMPARE(title->text(), during);
}

// The longest page name (查看审计日志) stands whole beside the clock, also in a window narrowed
// to what a laptop leaves it.
void TestMainWindow::pageNameNeverRunsIntoTheClock()
{
    auto *title = m_window->findChild<QLabel *>(QStringLiteral("label_Title"));
    auto *clock = m_window->findChild<QLabel *>(QStringLiteral("label_Time"));
    // The narrowest width the window's layout allows.
    m_window->resize(m_window->minimumSizeHint().width(), m_window->height());
    click("toolButton_ViewLog");
    QCOMPARE(title->text(), QStringLiteral("查看审计日志"));
    // Waits for the layout to settle until the label is at least as wide as its text needs.
    QTRY_VERIFY(title->contentsRect().width() >= title->fontMetrics().horizontalAdvance(title->text()));
    QVERIFY2(title->geometry().right() < clock->geometry().left(),
        qPrintable(QStringLiteral("title ends at %1, the clock starts at %2")
                       .arg(title->geometry().right())
                       .arg(clock->geometry().left())));
}

namespace {

// Environment variable whose presence makes main() run runCloseChild() instead of the tests.
const char *const CloseChild = "MERVO_MAINWINDOW_CLOSE_CHILD";

// The child's part of the test below: the program as it runs a calibration (a modal window, work
// that runs), asked by the window system to close and answered 是. Returns 0 once the modal
// window's loop has ended with the work ended and the window closed; without that it never
// returns.
int runCloseChild()
{
    // Exit code 2 means the child's folder could not be prepared; 3 means the work was not ended
    // or the window stayed visible.
    MainWindowFixture::WorkingFolder folder;
    if (!folder.ready())
        return 2;
    MERVO_Temp::Environment env;
    env.splashMilliseconds = 0;
    ModalResponder login;
    login.answer(QStringLiteral("登录"), typePassword(adminPassword()));
    MERVO_Temp window(env);
    window.show();
    bool ended = false;
    // The work always reports that it is running, so the close request asks the question; the hook
    // is never removed because the process ends.
    ExitHooks::add([&ended] { ended = true; }, [] { return true; },
        [] { return QStringLiteral("正在校准…"); });
    QDialog calibration;
    calibration.setWindowModality(Qt::ApplicationModal);
    QTimer answerer;
    answerer.setInterval(10);
    // Every 10 ms, clicks Yes on any visible message box.
    QObject::connect(&answerer, &QTimer::timeout, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QAbstractButton *yes = box && box->isVisible() ? box->button(QMessageBox::Yes) : nullptr;
        if (yes)
            yes->click();
    });
    answerer.start();
    // Fires 100 ms later, inside the event loop of calibration.exec() started below.
    QTimer::singleShot(100, &window, [&window] { window.CloseRequested(); });
    // Blocks until the dialog's loop ends, which is what the parent process waits for.
    calibration.exec();
    return ended && !window.isVisible() ? 0 : 3;
}

} // namespace

// 是 to the question a close request asks under the calibration's window: the work is ended and
// the program ends, its modal window's loop with it (not left open behind the closed window).
void TestMainWindow::closeRequestAnsweredYesEndsTheProgram()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(CloseChild), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // The child's error output goes to the test log; its standard output is discarded.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    // Starts this same executable with no arguments; the environment variable sends it to
    // runCloseChild().
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // Allows two minutes. A child whose modal loop never ended is killed, and the test fails on
    // `finished`.
    const bool finished = child.waitForFinished(120000);
    if (!finished)
        child.kill();
    QVERIFY(finished);
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Checked before QTest runs, so the child process runs only the close scenario and returns its
    // code.
    if (qEnvironmentVariableIsSet(CloseChild))
        return runCloseChild();
    TestMainWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow.moc"
