/*
 * Logs in once as the administrator in a temporary working folder, then, for each row of screen
 * size and page, switches the shared window to that page and fits it onto the screen less a 40 px
 * panel and the window frame. On every ribbon tab it then checks that each tool button is at least
 * as tall as its size hint and lies inside the tab's pane. All rows reuse the one window made in
 * initTestCase, so each row puts the window back on PageNone when it ends.
 */
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "MERVO_Temp.h"
#include "MainWindowFixture.h"
#include "ModalResponder.h"
#include "ScreenFit.h"
#include "TestDatabase.h"

using namespace MainWindowFixture;

// The ribbon on a laptop's screen: whichever page the window shows, every button of every ribbon
// tab keeps its icon and its whole label inside the ribbon. With MERVO_SHOTS naming a folder, the
// window is saved there with each page.
class TestRibbon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void labelsWholeOnEveryPage_data();
    void labelsWholeOnEveryPage();

private:
    // Becomes the working folder for the whole run; it is deleted only after the old working
    // folder is restored.
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
    MERVO_Temp *m_window = nullptr;
};

void TestRibbon::initTestCase()
{
    // Kept so cleanupTestCase can leave the temporary folder before deleting it.
    m_oldCwd = QDir::currentPath();
    m_dir = new QTemporaryDir;
    QVERIFY(prepareFolder(m_dir->path()));
    QDir::setCurrent(m_dir->path());
    MERVO_Temp::Environment env;
    // No splash delay, so the window is built without waiting.
    env.splashMilliseconds = 0;
    // The responder answers the login box with the administrator's password; its answer must be
    // used up by the time the constructor returns.
    ModalResponder responder;
    responder.answer(QStringLiteral("登录"), typePassword(adminPassword()));
    m_window = new MERVO_Temp(env);
    QCOMPARE(responder.pending(), 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestRibbon::cleanupTestCase()
{
    // The window goes before the default database connection is closed, and the working folder is
    // restored before the temporary folder is removed.
    delete m_window;
    TestDatabase::closeDefault();
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
}

void TestRibbon::labelsWholeOnEveryPage_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("page");
    const QList<QPair<int, QString>> pages { { MERVO_Temp::PageNone, "no page" },
        { MERVO_Temp::PageSystemSet, "systemset" }, { MERVO_Temp::PageSetChannel, "channels" },
        { MERVO_Temp::PageSetCollection, "acquisition" }, { MERVO_Temp::PageSetField, "source" },
        { MERVO_Temp::PageSetCriteria, "reference" },
        { MERVO_Temp::PageSetVerifyDevice, "verifieddevice" },
        { MERVO_Temp::PageUserAdd, "useradd" }, { MERVO_Temp::PageUserQuery, "userquery" },
        { MERVO_Temp::PageViewLog, "auditlog" }, { MERVO_Temp::PageLayout, "layout" },
        { MERVO_Temp::PageVerificationReport, "report" },
        { MERVO_Temp::PageCalibrationReportPrior, "priorreport" },
        { MERVO_Temp::PageCalibrationReportPosteriori, "posteriorireport" } };
    // Two screens times fourteen pages give 28 rows, named like "1280x720 systemset".
    for (const QSize &screen : { QSize(1366, 768), QSize(1280, 720) }) {
        for (const auto &p : pages) {
            QTest::newRow(qPrintable(QStringLiteral("%1x%2 %3")
                                         .arg(screen.width())
                                         .arg(screen.height())
                                         .arg(p.second)))
                << screen << p.first;
        }
    }
}

void TestRibbon::labelsWholeOnEveryPage()
{
    QFETCH(QSize, screen);
    QFETCH(int, page);
    // A 40 px panel at the foot of the screen, and the frame a window manager draws.
    const QRect area(0, 0, screen.width(), screen.height() - 40);
    // Margins of 1 px left and right, 20 px for the title bar and 5 px at the bottom.
    const QMargins frame(1, 20, 1, 5);
    m_window->SwitchPage(page);
    // Lets the new page lay itself out, so minimumSize reflects it before the window is fitted.
    QCoreApplication::processEvents();
    // Asks for 1170x778; on the 1280x720 screen the area is only 680 px tall, and with 25 px of
    // frame that request cannot fit as asked.
    const QRect placed = ScreenFit::fitted(
        QRect(QPoint(0, 0), QSize(1170, 778)), m_window->minimumSize(), frame, area);
    m_window->setGeometry(placed);
    QCoreApplication::processEvents();
    // The window with this page takes no more than the screen's room: else the ribbon's room
    // would be had only off the screen.
    QVERIFY2(area.contains(m_window->geometry().marginsAdded(frame)),
        qPrintable(QStringLiteral("window %1x%2 with its frame outside %3x%4")
                       .arg(m_window->width())
                       .arg(m_window->height())
                       .arg(area.width())
                       .arg(area.height())));

    auto *ribbon = m_window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QVERIFY(ribbon);
    const QString folder = qEnvironmentVariable("MERVO_SHOTS");
    for (int tab = 0; tab < ribbon->count(); ++tab) {
        ribbon->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        QWidget *pane = ribbon->currentWidget();
        // The pane's rectangle in window coordinates; buttons are mapped the same way below, so
        // the containment test compares like with like.
        const QRect room(pane->mapTo(m_window, QPoint(0, 0)), pane->size());
        const QList<QToolButton *> buttons = pane->findChildren<QToolButton *>();
        // A tab with no tool buttons fails rather than passing with nothing checked.
        QVERIFY(!buttons.isEmpty());
        for (QToolButton *button : buttons) {
            const QString where = ribbon->tabText(tab) + QLatin1Char('/') + button->text();
            // Icon and label as the button needs them, under each other.
            QVERIFY2(button->height() >= button->sizeHint().height(),
                qPrintable(QStringLiteral("%1: %2 px tall, needs %3")
                               .arg(where)
                               .arg(button->height())
                               .arg(button->sizeHint().height())));
            const QRect shown(button->mapTo(m_window, QPoint(0, 0)), button->size());
            QVERIFY2(room.contains(shown), qPrintable(where + QStringLiteral(": outside the ribbon")));
        }
        // One image per row, taken on the second tab only; the page is stored as its number, e.g.
        // ribbon_1366x768_page3.png.
        if (!folder.isEmpty() && tab == 1) {
            QDir().mkpath(folder);
            m_window->grab().save(QDir(folder).filePath(QStringLiteral("ribbon_%1x%2_page%3.png")
                                                            .arg(screen.width())
                                                            .arg(screen.height())
                                                            .arg(page)));
        }
    }
    // Resets the shared window so the next row starts from the same page.
    m_window->SwitchPage(MERVO_Temp::PageNone);
}

QTEST_MAIN(TestRibbon)
#include "tst_ribbon.moc"
