/*
 * Drives the verification report page through its widgets and public members, and checks what it
 * shows, stores and writes. Each test seeds runs into a fresh database in a temporary folder,
 * builds pages over one shared context, then works the tree, buttons, menus and dialogs before
 * checking tree items, chart state, audit rows, stored settings and exported files. Modal boxes
 * are answered by a ModalResponder whose answers are queued before the action that opens them and
 * awaited with waitDone. Two tests lock the database from a second connection and release it from
 * a timer, to show the event loop keeps turning under the busy box. The unit-preset,
 * curve-bucketing, gap and report-size helpers are also tested directly, with no page.
 */
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
#include <memory>

#include "Fonts.h"
#include "ModalResponder.h"
#include "QCustomPlotL.h"
#include "QWaiting.h"
#include "ReportChartData.h"
#include "ReportGeneration.h"
#include "ReportPageFixture.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "VerificationReport.h"
#include "VerificationReportExcel.h"
#include "VerificationReportExport.h"
#include "VerificationReportPDF.h"
#include "WorkbookReader.h"
#include "support/BusyBoxInput.h"
#include "support/ChartLayout.h"
#include "support/DiskBallast.h"
#include "support/SmallDisk.h"

using namespace ReportPageFixture;

namespace {

// Finds the named child of type T under the page. A missing widget stops the whole run through
// qFatal, so a renamed widget fails loudly here rather than as a null dereference later in a test.
template <typename T> T *child(QWidget *page, const char *name)
{
    T *w = page->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

// Base time of every seeded run. Day offsets set the runs' order in the tree, and second offsets
// place scans and display ranges.
const QDateTime T0(QDate(2024, 5, 1), QTime(10, 0, 0));

// What is wrong with a drawn chart: its overlaps, a plot below its share of the height or of the
// width; empty when nothing is.
QString layoutFaults(const ChartLayout &layout)
{
    QStringList faults = layout.overlaps;
    // Both the height share and the width share are held to the same minimum that QCustomPlotL
    // declares.
    if (layout.plotShare < QCustomPlotL::MinimumPlotShare)
        faults << QStringLiteral("plot height share %1").arg(layout.plotShare);
    if (layout.plotWidthShare < QCustomPlotL::MinimumPlotShare)
        faults << QStringLiteral("plot width share %1").arg(layout.plotWidthShare);
    return faults.join(QStringLiteral("; "));
}

} // namespace

// Qt Test fixture in which every private slot is one test, run between init and cleanup. Pages
// made by page() are collected in m_pages, so each test starts with a new database and no page
// left over.
class TstVerificationReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newestFirstAndBoundFilter();
    void checkRules_data();
    void checkRules();
    void informationLines();
    void contextMenu();
    void openingWithoutScansKeepsTheOpenedRun();
    void openingKeepsTheWindowAlive();
    void doubleClickOpensTheClickedRun_data();
    void doubleClickOpensTheClickedRun();
    void unitPresets_data();
    void unitPresets();
    void deleteRun_data();
    void deleteRun();
    void deleteFailureDeletesNothing();
    void deleteKeepsTheWindowAlive();
    void chartAxes_data();
    void chartAxes();
    void chartCorrectedValuesAndGaps();
    void markers();
    void chartWholeAtThePagesSizes_data();
    void chartWholeAtThePagesSizes();
    void chartTitlesFitTheirPictures();
    void legendKeepsItsPlaceAfterAnExport_data();
    void legendKeepsItsPlaceAfterAnExport();
    void displayRangeReachesTheExportOptions();
    void longRunCappedPerCurve();
    void curveBuckets();
    void curveBreaksAtMissingScans_data();
    void curveBreaksAtMissingScans();
    void settingsStoredWhenThePageGoes();
    void reportGenerated_data();
    void reportGenerated();
    void pageDeletedWhileTheWorkerRuns();
    void reportSizeGuard();
    void pdfFromThePage_data();
    void pdfFromThePage();

private:
    // Answers the export options with a spreadsheet to `path` at this print interval.
    ModalResponder::Prepare exportTo(const QString &path, const QString &interval);
    // Builds a page over m_context at a fixed size and registers it, so cleanup deletes it before
    // the database closes.
    VerificationReport *page();
    // The run tree, whose top-level items are runs and whose children are their channels.
    QTreeWidget *tree(VerificationReport *p) { return child<QTreeWidget>(p, "treeWidget_Device"); }
    // Toggles the check box of run row `project`, or of its channel child when `channel` is zero
    // or more, then emits the click.
    void click(VerificationReport *p, int project, int channel = -1);
    // Ticks the run itself, or only the listed channels, then double-clicks the run's top-level
    // item so the page opens it.
    void open(VerificationReport *p, int project, const QList<int> &channels = {});

    // Owned by the fixture: created in init and deleted in cleanup, which removes the folder with
    // its database file.
    QTemporaryDir *m_dir = nullptr;
    // Handed to each page by pointer, so it must outlive every page. init resets it so that user
    // rights from one test do not leak into the next.
    Struct_Context m_context;
    // Pages still alive. A test that deletes a page itself removes it from this list first, or
    // cleanup would delete it a second time.
    QList<VerificationReport *> m_pages;
};

void TstVerificationReport::initTestCase()
{
    // Tests show pages and dialogs as top-level windows. Without this, closing the last one could
    // end the application in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    // Installed once for the whole run, before any widget is made, so every later chart layout
    // measures text with the same substitutions.
    Fonts::installSubstitutions();
}

void TstVerificationReport::init()
{
    m_dir = new QTemporaryDir;
    // Opens the default connection on a database inside this test's own temporary folder.
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
    m_context = Struct_Context();
    m_context.DataAccuracy = 2;
    // The password "123456" here is what the delete and export tests type into the password box.
    // Any other text gives the wrong-password case.
    m_context.CurrentUser
        = user(QStringLiteral("Admin"), QStringLiteral("123456"), QStringLiteral("管理员签名"));
}

void TstVerificationReport::cleanup()
{
    // Pages are deleted while the database is still open, because a page stores settings as it
    // goes (see settingsStoredWhenThePageGoes).
    qDeleteAll(m_pages);
    m_pages.clear();
    TestDatabase::closeDefault();
    // Deleting the QTemporaryDir removes its folder, the database file and any exported reports in
    // it.
    delete m_dir;
    m_dir = nullptr;
}

VerificationReport *TstVerificationReport::page()
{
    auto *p = new VerificationReport(nullptr);
    p->SetData(&m_context);
    // Fixed starting size. The chart-size tests grow or shrink the page from here until its chart
    // reaches the size they want.
    p->resize(1200, 700);
    m_pages << p;
    return p;
}

// A click on the item's check box: the state toggles, then the click signal.
void TstVerificationReport::click(VerificationReport *p, int project, int channel)
{
    // Rows follow the tree's own order, newest run first, so row 0 is the run with the latest
    // time.
    QTreeWidgetItem *item = tree(p)->topLevelItem(project);
    if (channel >= 0)
        item = item->child(channel);
    // itemClicked alone does not change the box. The state is therefore flipped by hand first, so
    // the page's handler sees the new state just as after a real click on the check box.
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    emit tree(p)->itemClicked(item, 0);
}

void TstVerificationReport::open(VerificationReport *p, int project, const QList<int> &channels)
{
    // With no channels listed, the run's own box is toggled, which checks all its channels (see
    // checkRules).
    if (channels.isEmpty()) {
        click(p, project);
    } else {
        for (int c : channels)
            click(p, project, c);
    }
    // The double-click always goes to the run's item, even when only some channels were ticked, so
    // the page opens the run with those channels.
    emit tree(p)->itemDoubleClicked(tree(p)->topLevelItem(project), 0);
}

void TstVerificationReport::newestFirstAndBoundFilter()
{
    // Runs are added out of time order, so the tree must sort them newest first and not by
    // insertion.
    QVERIFY(addRun("old", T0, { "℃" }));
    QVERIFY(addRun("O'Brien 100%", T0.addDays(2), { "℃", "℃" }));
    QVERIFY(addRun("middle", T0.addDays(1), { "℃" }));
    VerificationReport *p = page();
    QCOMPARE(tree(p)->topLevelItemCount(), 3);
    // A run's item text is its creation time, two spaces, then its name. A quote and a percent
    // sign in the name pass through unchanged.
    QCOMPARE(tree(p)->topLevelItem(0)->text(0), timeText(T0.addDays(2)) + "  O'Brien 100%");
    QCOMPARE(tree(p)->topLevelItem(2)->text(0), timeText(T0) + "  old");
    QCOMPARE(tree(p)->topLevelItem(0)->childCount(), 2);
    // Channel children are numbered from 1-101 upward, so the second channel reads 1-102.
    QCOMPARE(tree(p)->topLevelItem(0)->child(1)->text(0), QStringLiteral("1-102"));

    // Each pair is a query text and the number of runs it should leave. Quotes do not break the
    // query, "%" leaves all three runs, "0%" only the one whose name holds it, and an empty text
    // lists every run again.
    const QList<QPair<QString, int>> filters { { "O'B", 1 }, { "'", 1 }, { "%", 3 }, { "0%", 1 },
        { "zzz", 0 }, { "", 3 } };
    for (const auto &f : filters) {
        child<QLineEdit>(p, "lineEdit_Query")->setText(f.first);
        QTest::mouseClick(child<QPushButton>(p, "pushButton_Query"), Qt::LeftButton);
        QVERIFY2(tree(p)->topLevelItemCount() == f.second, qPrintable(f.first));
    }
    // Every query click writes one audit row, the empty query included, so the count equals the
    // number of filters.
    QCOMPARE(auditRows("查询验证报告"), filters.size());
}

void TstVerificationReport::checkRules_data()
{
    // Clicks as "project" or "project.channel"; states as U, P, C per project then channels.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("states");
    // Runs A, B and C are seeded newest first, so they are rows 0, 1 and 2. A and B have two
    // channels and C has one, which is why their strings have three, three and two letters.
    QTest::newRow("project checks its channels")
        << QStringList { "0" } << QStringList { "CCC", "UUU", "UU" };
    QTest::newRow("channel makes partial")
        << QStringList { "0.1" } << QStringList { "PUC", "UUU", "UU" };
    QTest::newRow("all channels make checked")
        << QStringList { "0.0", "0.1" } << QStringList { "CCC", "UUU", "UU" };
    QTest::newRow("last channel off unchecks")
        << QStringList { "0.1", "0.1" } << QStringList { "UUU", "UUU", "UU" };
    // Ticking a channel of B clears A completely, because only one run is checked at a time. B
    // becomes partial, with its first channel checked.
    QTest::newRow("other project's channel clears A")
        << QStringList { "0", "1.0" } << QStringList { "UUU", "PCU", "UU" };
    QTest::newRow("unchecking a project clears")
        << QStringList { "0", "0" } << QStringList { "UUU", "UUU", "UU" };
    // Checking C after A clears A. C's single channel makes its run and its channel both checked.
    QTest::newRow("one-channel project")
        << QStringList { "0", "2" } << QStringList { "UUU", "UUU", "CC" };
}

void TstVerificationReport::checkRules()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, states);
    QVERIFY(addRun("A", T0.addDays(2), { "℃", "℃" }));
    QVERIFY(addRun("B", T0.addDays(1), { "℃", "℃" }));
    QVERIFY(addRun("C", T0, { "℃" }));
    VerificationReport *p = page();
    for (const QString &c : clicks) {
        // "1.0" becomes row 1, channel 0. A bare "0" has one part and becomes -1, which clicks the
        // run's own item.
        const QStringList parts = c.split('.');
        click(p, parts.at(0).toInt(), parts.size() > 1 ? parts.at(1).toInt() : -1);
    }
    auto letter = [](Qt::CheckState s) {
        return s == Qt::Checked ? 'C' : s == Qt::PartiallyChecked ? 'P' : 'U';
    };
    QStringList got;
    for (int i = 0; i < tree(p)->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree(p)->topLevelItem(i);
        // The first letter is the run's own state, followed by one letter for each channel in
        // order.
        QString s(letter(item->checkState(0)));
        for (int c = 0; c < item->childCount(); ++c)
            s += letter(item->child(c)->checkState(0));
        got << s;
    }
    QCOMPARE(got, states);
}

void TstVerificationReport::informationLines()
{
    // Three channels with two units. Only channels 0 and 2 are ticked before the run is opened.
    QVERIFY(addRun("info", T0, { "℃", "%RH", "℃" }));
    VerificationReport *p = page();
    open(p, 0, { 0, 2 });
    const QStringList lines
        = child<QPlainTextEdit>(p, "plainTextEdit_Data")->toPlainText().split('\n');
    // The information text is 26 lines, with a blank line after the creation time.
    QCOMPARE(lines.size(), 26);
    QCOMPARE(lines.at(0), QStringLiteral("项目名称:info"));
    QCOMPARE(lines.at(2), "创建时间:" + timeText(T0));
    QCOMPARE(lines.at(3), QString());
    QCOMPARE(lines.at(7), QStringLiteral("通讯方式：网络"));
    QCOMPARE(lines.at(10), QStringLiteral("扫描间隔：60秒"));
    QCOMPARE(lines.at(13), QStringLiteral("通道数量：3"));
    QCOMPARE(lines.at(18), QStringLiteral("灭菌类型：湿热灭菌F0"));
    // Channel numbers and units cover every channel of the run, not only the ticked ones: 1-102
    // and %RH appear even though channel 1 was left out.
    QCOMPARE(lines.at(24), QStringLiteral("通道编号：1-101,1-102,1-103"));
    QCOMPARE(lines.at(25), QStringLiteral("通道单位：℃,%RH,℃"));
    QVERIFY(child<QPushButton>(p, "pushButton_CalibrationReport")->isEnabled());
    // ChannelChecked follows the ticks from before the opening: the middle channel is false.
    QCOMPARE(p->ChannelChecked, QList<bool>({ true, false, true }));
    // Opening a run writes exactly one audit row named after it.
    QCOMPARE(auditRows("查看验证报告：info"), 1);
}

void TstVerificationReport::contextMenu()
{
    // A page with no runs at all. Even with the cursor over its tree, the menu must get no
    // actions.
    VerificationReport *empty = page();
    empty->show();
    QTreeWidget *emptyTree = tree(empty);
    // The event's global position lies inside the tree's viewport, so the empty menu is due to the
    // missing items and not to the cursor's place.
    QContextMenuEvent none(
        QContextMenuEvent::Mouse, QPoint(5, 5), emptyTree->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(empty, &none);
    QVERIFY(empty->Menu->actions().isEmpty());

    QVERIFY(addRun("A", T0.addDays(1), { "℃" }));
    QVERIFY(addRun("B", T0, { "℃" }));
    VerificationReport *p = page();
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p));
    QTreeWidget *t = tree(p);
    // Global positions, because the page decides from the cursor's global place whether the menu
    // belongs over the tree. The button gives a point that is surely outside it.
    const QPoint inTree = t->mapToGlobal(QPoint(10, 30));
    const QPoint outside = child<QPushButton>(p, "pushButton_SetReport")->mapToGlobal(QPoint(2, 2));
    // No current item yet, then the cursor outside the tree: no menu.
    QContextMenuEvent noCurrent(QContextMenuEvent::Mouse, QPoint(), inTree);
    QApplication::sendEvent(p, &noCurrent);
    QVERIFY(p->Menu->actions().isEmpty());
    t->setCurrentItem(t->topLevelItem(1));
    QContextMenuEvent away(QContextMenuEvent::Mouse, QPoint(), outside);
    QApplication::sendEvent(p, &away);
    QVERIFY(p->Menu->actions().isEmpty());

    // Over the tree with a current item: "查看项目" opens the run of the item the menu was opened
    // on, also while another run is checked.
    click(p, 0);
    // A is checked first, so the run of the item under the menu must win over it. The menu blocks
    // inside sendEvent. This zero timer runs in that nested loop, waits until the menu is visible,
    // then picks an entry with Down and Return.
    QTimer::singleShot(0, p, [p] {
        QTRY_VERIFY(p->Menu->isVisible());
        QTest::keyClick(p->Menu, Qt::Key_Down);
        QTest::keyClick(p->Menu, Qt::Key_Return);
    });
    QContextMenuEvent over(QContextMenuEvent::Mouse, QPoint(), inTree);
    QApplication::sendEvent(p, &over);
    // The menu over a current item holds exactly the view and delete actions, in that order.
    QCOMPARE(p->Menu->actions(), QList<QAction *>({ p->ActionView, p->ActionDelete }));
    QCOMPARE(p->Project.Name, QStringLiteral("B"));
    // Opening B through the menu cleared the check on A.
    QCOMPARE(t->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

void TstVerificationReport::openingWithoutScansKeepsTheOpenedRun()
{
    QVERIFY(addRun("full", T0.addDays(1), { "℃" }));
    // The last argument gives this run no scans at all. Opening it must be refused.
    QVERIFY(addRun("empty", T0, { "℃" }, 0));
    VerificationReport *p = page();
    open(p, 0);
    const QString info = child<QPlainTextEdit>(p, "plainTextEdit_Data")->toPlainText();
    // One "OK" is queued for the warning box that the refused opening raises.
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    click(p, 1);
    // ProjectView opens whichever run is checked, here the empty one, instead of going through a
    // double click.
    p->ProjectView();
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().value(0).text, QStringLiteral("当前项目没有采集的数据!"));
    QCOMPARE(p->Project.Name, QStringLiteral("full"));
    // The refusal leaves the earlier run in place: its name, its five scans, its channel ticks and
    // its information text.
    QCOMPARE(p->ProjectData->count(), 5);
    QCOMPARE(p->ChannelChecked, QList<bool>({ true }));
    QCOMPARE(child<QPlainTextEdit>(p, "plainTextEdit_Data")->toPlainText(), info);
    // A refused opening writes no audit row.
    QCOMPARE(auditRows("查看验证报告：empty"), 0);
}

// Reading a run's scans waits on a file another connection holds: the page's event loop turns
// meanwhile under the busy box, and the run opens once the file is let go.
void TstVerificationReport::openingKeepsTheWindowAlive()
{
    QVERIFY(addRun("long", T0, { "℃", "℃" }));
    VerificationReport *p = page();
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p));
    const QString holder = QStringLiteral("holder");
    {
        // Scoped so this QSqlDatabase handle is released early. removeDatabase at the end then
        // finds no handle still using the connection.
        QSqlDatabase other
            = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), holder);
        other.setDatabaseName(QSqlDatabase::database().databaseName());
        other.setPassword(TestDatabase::key());
        QVERIFY(other.open());
        // An exclusive transaction blocks readers too, so reading the run's scans has to wait
        // until the ROLLBACK.
        QVERIFY(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));
    }
    int busyTicks = 0;
    QString box;
    QTimer ticker;
    ticker.setInterval(10);
    // The timer fires only if the event loop keeps turning during open(). A message box means the
    // read gave up: its text is kept and the box is closed. Otherwise the test counts ticks while
    // the busy box is up, and on the third one it releases the lock.
    connect(&ticker, &QTimer::timeout, [&]() {
        if (auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            box = b->text();
            b->done(QMessageBox::Ok);
            return;
        }
        const bool busy = BusyBoxInput::shownBox() != nullptr;
        // Three ticks 10 ms apart while the box is shown prove the page kept handling events for
        // that long before the lock was released.
        if (busy && ++busyTicks == 3)
            QSqlQuery(QSqlDatabase::database(holder)).exec("ROLLBACK");
    });
    ticker.start();
    // Returns only after the read has finished, so everything checked below is the state after the
    // lock was released.
    open(p, 0);
    ticker.stop();
    QSqlDatabase::database(holder).close();
    QSqlDatabase::removeDatabase(holder);
    // An empty text means no box appeared: the read waited instead of failing.
    QCOMPARE(box, QString());
    QVERIFY2(busyTicks >= 3, qPrintable(QString::number(busyTicks)));
    QCOMPARE(p->Project.Name, QStringLiteral("long"));
    QVERIFY(p->ProjectData);
    QCOMPARE(p->ProjectData->count(), 5);
    QVERIFY(child<QPushButton>(p, "pushButton_CalibrationReport")->isEnabled());
    // The busy box is gone once the run has opened.
    QVERIFY(!BusyBoxInput::shownBox());
}

void TstVerificationReport::doubleClickOpensTheClickedRun_data()
{
    QTest::addColumn<QList<int>>("ticked"); // channels of run B ticked before; none: A is checked
    QTest::addColumn<int>("clickedChannel"); // -1: the run's own item
    QTest::addColumn<QList<bool>>("channels");
    QTest::newRow("another run checked, run clicked")
        << QList<int> {} << -1 << QList<bool> { true, true, true };
    QTest::newRow("another run checked, channel clicked")
        << QList<int> {} << 2 << QList<bool> { true, true, true };
    // B's channels 0 and 2 are ticked, then channel 1 is double-clicked. The earlier ticks stand,
    // and the clicked channel stays unticked.
    QTest::newRow("its channels ticked first")
        << QList<int> { 0, 2 } << 1 << QList<bool> { true, false, true };
}

// A double click, or "查看项目" on the item under the cursor, opens the run clicked: an unchecked
// run opens with all its channels; a run whose channels were ticked opens with those.
void TstVerificationReport::doubleClickOpensTheClickedRun()
{
    QFETCH(QList<int>, ticked);
    QFETCH(int, clickedChannel);
    QFETCH(QList<bool>, channels);
    QVERIFY(addRun("A", T0.addDays(1), { "℃" }));
    QVERIFY(addRun("B", T0, { "℃", "℃", "℃" }));
    // Each case runs once by double click and once through the menu's view action, each time on a
    // new page, so ticks from the first pass cannot carry over.
    for (bool viaMenu : { false, true }) {
        VerificationReport *p = page();
        // With nothing ticked on B, run A is checked instead, so opening B must also clear A.
        if (ticked.isEmpty())
            click(p, 0);
        for (int c : ticked)
            click(p, 1, c);
        QTreeWidgetItem *runB = tree(p)->topLevelItem(1);
        QTreeWidgetItem *item = clickedChannel < 0 ? runB : runB->child(clickedChannel);
        if (viaMenu) {
            tree(p)->setCurrentItem(item);
            // The menu handler is called directly. It works from the current item, which is set
            // just before.
            p->onGrpMenuTriggered(p->ActionView);
        } else {
            emit tree(p)->itemDoubleClicked(item, 0);
        }
        QCOMPARE(p->Project.Name, QStringLiteral("B"));
        QCOMPARE(p->ChannelChecked, channels);
        QCOMPARE(tree(p)->topLevelItem(0)->checkState(0), Qt::Unchecked);
        // Opening fills the hint label, whichever way the run was opened.
        QVERIFY(!child<QLabel>(p, "label_OpenHint")->text().isEmpty());
    }
}

void TstVerificationReport::unitPresets_data()
{
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<QString>("unit1");
    QTest::addColumn<QString>("unit2");
    QTest::addColumn<int>("count1");
    QTest::addColumn<int>("count2");
    // Columns: the units of the channels, which channels are ticked, then the two chosen units and
    // the number of ticked channels counted for each.
    QTest::newRow("℃ and %RH") << QStringList { "℃", "%RH", "℃" } << QList<bool> { 1, 1, 1 } << "℃"
                               << "%RH" << 2 << 1;
    // The units tie at one channel each, yet ℃ comes first although %RH is the first channel. In
    // every row where a ticked channel has ℃, ℃ is the first unit.
    QTest::newRow("%RH first") << QStringList { "%RH", "℃" } << QList<bool> { 1, 1 } << "℃"
                               << "%RH" << 1 << 1;
    QTest::newRow("one unit") << QStringList { "℃", "℃" } << QList<bool> { 1, 1 } << "℃"
                              << "" << 2 << 0;
    QTest::newRow("℃ unchecked") << QStringList { "℃", "%RH", "%RH" } << QList<bool> { 0, 1, 1 }
                                 << "%RH"
                                 << "" << 2 << 0;
    // mV is not counted inside V or the other way round: two mV channels and one V channel, with
    // the more frequent mV first.
    QTest::newRow("no substring count")
        << QStringList { "V", "mV", "mV" } << QList<bool> { 1, 1, 1 } << "mV"
        << "V" << 2 << 1;
    // The second count is 2 with three units: it covers the %RH and Pa channels together.
    QTest::newRow("three units") << QStringList { "℃", "%RH", "Pa" } << QList<bool> { 1, 1, 1 }
                                 << "℃"
                                 << "%RH" << 1 << 2;
    // With no channel ticked, both units are empty and both counts are zero.
    QTest::newRow("nothing checked") << QStringList { "℃" } << QList<bool> { 0 } << ""
                                     << "" << 0 << 0;
}

void TstVerificationReport::unitPresets()
{
    QFETCH(QStringList, units);
    QFETCH(QList<bool>, checked);
    QFETCH(QString, unit1);
    QFETCH(QString, unit2);
    QFETCH(int, count1);
    QFETCH(int, count2);
    const ReportUnitPresets p = reportUnitPresets(units, checked);
    QCOMPARE(p.Unit1, unit1);
    QCOMPARE(p.Unit2, unit2);
    QCOMPARE(p.UnitCount1, count1);
    QCOMPARE(p.UnitCount2, count2);
}

void TstVerificationReport::deleteRun_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("typed"); // empty: cancel
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    // Rows give the user's delete right, the text typed as password (empty means Cancel), the last
    // message expected (empty means none) and whether the run must be gone.
    QTest::newRow("no right") << false << "123456"
                              << "此用户无权限删除数据!" << false;
    QTest::newRow("wrong password") << true << "654321"
                                    << "密码错误!" << false;
    QTest::newRow("cancel") << true << ""
                            << "" << false;
    QTest::newRow("deleted") << true << "123456"
                             << "" << true;
}

void TstVerificationReport::deleteRun()
{
    QFETCH(bool, right);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    QVERIFY(addRun("keep", T0, { "℃" }));
    // A quote in the name makes the delete and its audit text go through a name that would break
    // quoted SQL.
    QVERIFY(addRun("O'Brien", T0.addDays(1), { "℃", "℃" }));
    // Set on the context before the page is made, for the user the page reads from it.
    m_context.CurrentUser.DeleteVerification = right;
    VerificationReport *p = page();
    open(p, 0);
    ModalResponder responder;
    // The password box appears only for a user with the right. It is answered Cancel when nothing
    // is typed, otherwise OK with the typed text filled in.
    if (right)
        responder.answer(typed.isEmpty() ? "Cancel" : "OK", typing(typed));
    // Each error case ends in one message box, answered with OK.
    if (!message.isEmpty())
        responder.answer(QStringLiteral("OK"));
    p->onGrpMenuTriggered(p->ActionDelete);
    QVERIFY(responder.waitDone());
    if (!message.isEmpty())
        QCOMPARE(responder.seen().last().text, message);
    // When the password is asked, it is the first box seen, titled with the password prompt.
    if (right)
        QCOMPARE(responder.seen().first().title, QStringLiteral("密码"));
    QCOMPARE(Tool::IsParametersExist("O'Brien"), !deleted);
    QCOMPARE(Tool::getParametersData("O'Brien").isEmpty(), deleted);
    // The other run keeps all five of its scans, whatever happened to O'Brien.
    QCOMPARE(Tool::getParametersData("keep").size(), 5);
    QCOMPARE(auditRows("删除验证报告：O'Brien"), deleted ? 1 : 0);
    QCOMPARE(tree(p)->topLevelItemCount(), deleted ? 1 : 2);
    // The opened run stays on the page.
    QCOMPARE(p->Project.Name, QStringLiteral("O'Brien"));
    QVERIFY(child<QPushButton>(p, "pushButton_CalibrationReport")->isEnabled());
}

void TstVerificationReport::deleteFailureDeletesNothing()
{
    QVERIFY(addRun("run", T0, { "℃" }));
    VerificationReport *p = page();
    // The run is only checked, not opened. ProjectDelete still acts on it.
    click(p, 0);
    // Dropping the scans table makes the delete fail partway. The run's parameters row must
    // survive, so a failed delete removes nothing.
    QVERIFY(QSqlQuery().exec("drop table ParametersData"));
    ModalResponder responder;
    responder.answer("OK", typing("123456"));
    responder.answer("OK");
    p->ProjectDelete();
    QVERIFY(responder.waitDone());
    // Exactly two boxes appear: the password prompt and the failure message.
    QCOMPARE(responder.seen().size(), 2);
    QCOMPARE(responder.seen().last().text, QStringLiteral("删除数据失败!"));
    QVERIFY(Tool::IsParametersExist("run"));
    QCOMPARE(auditRows("删除验证报告：run"), 0);
}

// The delete waits on a file another connection holds: the page's event loop turns meanwhile under
// the busy box, and the delete goes through once the file is let go.
void TstVerificationReport::deleteKeepsTheWindowAlive()
{
    QVERIFY(addRun("keep", T0, { "℃" }));
    QVERIFY(addRun("O'Brien", T0.addDays(1), { "℃", "℃" }));
    VerificationReport *p = page();
    open(p, 0);
    const QString holder = QStringLiteral("holder");
    {
        QSqlDatabase other
            = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName), holder);
        other.setDatabaseName(QSqlDatabase::database().databaseName());
        other.setPassword(TestDatabase::key());
        QVERIFY(other.open());
        // An immediate transaction takes the write lock but still allows reads. The audit count
        // taken while the box is up therefore works, while the delete itself must wait.
        QVERIFY(QSqlQuery(other).exec("BEGIN IMMEDIATE"));
    }
    int busyTicks = 0;
    bool held = false;
    int auditedWhileBusy = -1;
    QString failure;
    QTimer ticker;
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, [&]() {
        // A delete that gave up on the held file says so in a box: closed here, and failed below.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            failure = box->text();
            box->done(QMessageBox::Ok);
            return;
        }
        const bool busy = BusyBoxInput::shownBox() != nullptr;
        // On the second busy tick, the test tries to close the busy box and counts audit rows
        // before anything has been deleted.
        if (busy && ++busyTicks == 2) {
            // The user tries to get rid of the box: it stays, and nothing is audited yet.
            held = BusyBoxInput::survivesEscAndClose(BusyBoxInput::shownBox());
            auditedWhileBusy = auditRows("删除验证报告：O'Brien");
        }
        // The third busy tick releases the lock so the waiting delete can finish.
        if (busy && busyTicks == 3)
            QSqlQuery(QSqlDatabase::database(holder)).exec("ROLLBACK");
    });
    ticker.start();
    ModalResponder responder;
    responder.answer("OK", typing("123456"));
    p->onGrpMenuTriggered(p->ActionDelete);
    QVERIFY(responder.waitDone());
    ticker.stop();
    QSqlDatabase::database(holder).close();
    QSqlDatabase::removeDatabase(holder);
    // Only the password box went through the responder: no failure box appeared while the delete
    // waited.
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(failure, QString());
    QVERIFY2(busyTicks >= 3, qPrintable(QString::number(busyTicks)));
    QVERIFY(held);
    QCOMPARE(auditedWhileBusy, 0);
    QVERIFY(!Tool::IsParametersExist("O'Brien"));
    QVERIFY(Tool::getParametersData("O'Brien").isEmpty());
    QCOMPARE(Tool::getParametersData("keep").size(), 5);
    QCOMPARE(auditRows("删除验证报告：O'Brien"), 1);
    QCOMPARE(tree(p)->topLevelItemCount(), 1);
    QVERIFY(!BusyBoxInput::shownBox());
}

void TstVerificationReport::chartAxes_data()
{
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<bool>>("left");
    QTest::addColumn<QString>("leftLabel");
    QTest::addColumn<bool>("rightShown");
    // Columns: the units, the channels to tick (empty means the whole run), the expected curve
    // names, whether each curve is on the left axis, the left label, and whether the right range
    // fields show.
    QTest::newRow("one unit") << QStringList { "℃", "℃" } << QList<int> {}
                              << QStringList { "T1", "T2" } << QList<bool> { true, true } << "℃"
                              << false;
    QTest::newRow("℃ then %RH") << QStringList { "℃", "℃", "℃", "%RH" } << QList<int> {}
                                << QStringList { "T1", "T2", "T3", "T4" }
                                << QList<bool> { true, true, true, false } << "℃" << true;
    // The first channel's unit takes the left axis here. %RH is on the left and the three ℃ curves
    // are on the right.
    QTest::newRow("%RH first") << QStringList { "%RH", "℃", "℃", "℃" } << QList<int> {}
                               << QStringList { "T1", "T2", "T3", "T4" }
                               << QList<bool> { true, false, false, false } << "%RH" << true;
    QTest::newRow("checked subset")
        << QStringList { "℃", "℃", "℃" } << QList<int> { 0, 2 } << QStringList { "T1", "T3" }
        << QList<bool> { true, true } << "℃" << false;
    // With three units, no curve is drawn at all and the left label is not checked, yet the right
    // range fields still show.
    QTest::newRow("three units") << QStringList { "℃", "%RH", "Pa" } << QList<int> {}
                                 << QStringList {} << QList<bool> {} << "" << true;
}

void TstVerificationReport::chartAxes()
{
    QFETCH(QStringList, units);
    QFETCH(QList<int>, checked);
    QFETCH(QStringList, names);
    QFETCH(QList<bool>, left);
    QFETCH(QString, leftLabel);
    QFETCH(bool, rightShown);
    QVERIFY(addRun("chart", T0, units));
    VerificationReport *p = page();
    p->show();
    // show() comes before the opening, so the range fields' visibility is tested on a visible
    // page.
    open(p, 0, checked);
    QCustomPlotL *plot = p->Plot;
    QCOMPARE(plot->graphCount(), names.size());
    for (int k = 0; k < names.size(); ++k) {
        QCOMPARE(plot->graph(k)->name(), names.at(k));
        QCOMPARE(plot->graph(k)->valueAxis() == plot->yAxis, left.at(k));
    }
    if (!leftLabel.isEmpty())
        QCOMPARE(plot->yAxis->label(), leftLabel);
    QCOMPARE(child<QLineEdit>(p, "lineEdit_RightRange1")->isVisible(), rightShown);
    QCOMPARE(child<QLabel>(p, "label_RightRange")->isVisible(), rightShown);
    QVERIFY(child<QPushButton>(p, "pushButton_TimeAdd")->isEnabled());
    // The display range spans the whole run: five scans 60 s apart run from T0 to T0 plus 240 s.
    QCOMPARE(child<QDateTimeEdit>(p, "dateTimeEdit_DisplayRange1")->dateTime(), T0);
    QCOMPARE(child<QDateTimeEdit>(p, "dateTimeEdit_DisplayRange2")->dateTime(), T0.addSecs(240));
    // The range fields show the axes as fitted.
    QCOMPARE(child<QLineEdit>(p, "lineEdit_LeftRange1")->text(),
        QString::number(plot->yAxis->range().lower, 'f', 2));
}

void TstVerificationReport::chartCorrectedValuesAndGaps()
{
    // Three scans 60 s apart on three channels, all reading 100 except channel 1 at scan 1, which
    // is not a number.
    QVERIFY(addRun("corrected", T0, { "℃", "℃", "℃" }, 3, 60, [](int s, int c) {
        if (s == 1 && c == 1)
            return QStringLiteral("abc");
        return QStringLiteral("100");
    }));
    // Sets the first two coefficient lists for each channel. The third list, ChannelC, has no
    // helper and is written into the table directly below.
    QVERIFY(setCoefficients("corrected", "0.5,0,0.1", "0,0.01,0.01"));
    QSqlQuery q;
    QVERIFY(q.exec("update Parameters set ChannelC = '0,0,0.001' where Name = 'corrected'"));
    VerificationReport *p = page();
    open(p, 0, { 0, 1, 2 });
    QCustomPlotL *plot = p->Plot;
    QCOMPARE(plot->graphCount(), 3);
    auto value = [plot](int k, int i) { return (plot->graph(k)->data()->begin() + i)->value; };
    // Channel 0 drops by its first coefficient alone: 100 minus 0.5 gives 99.5.
    QCOMPARE(value(0, 0), 99.5);
    QCOMPARE(value(1, 0), 100.0);
    // The unreadable value becomes NaN, a gap in the curve, and the scans on either side keep
    // their values.
    QVERIFY(std::isnan(value(1, 1)));
    QCOMPARE(value(1, 2), 100.0);
    // The third channel uses all three coefficients: 100 − (0.1 + 0.01·100 + 0.001·100²) = 100 −
    // 11.1 = 88.9.
    QCOMPARE(value(2, 1), 100 - (0.1 + 0.01 * 100 + 0.001 * 100 * 100));
    // The NaN still counts as a point, so the curve keeps three entries, one per scan.
    QCOMPARE(plot->graph(0)->data()->size(), 3);
}

void TstVerificationReport::markers()
{
    QVERIFY(addRun("marked", T0, { "℃" }));
    VerificationReport *p = page();
    open(p, 0);
    // Each step is a remark text and the warning it should raise (empty means accepted). An empty
    // text and a seven-character text are refused, six remarks go in, and the seventh is refused
    // for the count.
    const QList<QPair<QString, QString>> steps { { "", "备注信息不能为空!" },
        { "1234567", "备注信息数超限!" }, { "升温开始结束", "" }, { "b", "" }, { "c", "" },
        { "d", "" }, { "e", "" }, { "f", "" }, { "g", "添加标注线超量!" } };
    for (const auto &step : steps) {
        child<QLineEdit>(p, "lineEdit_TimeRemarks")->setText(step.first);
        // A fresh responder for each click. A box is answered only on steps expected to warn, and
        // every warning must carry the warning title.
        ModalResponder responder;
        if (!step.second.isEmpty())
            responder.answer(QStringLiteral("OK"));
        QTest::mouseClick(child<QPushButton>(p, "pushButton_TimeAdd"), Qt::LeftButton);
        QVERIFY(responder.waitDone());
        if (!step.second.isEmpty()) {
            QCOMPARE(responder.seen().value(0).text, step.second);
            QCOMPARE(responder.seen().value(0).title, QStringLiteral("警告"));
        }
    }
    QCOMPARE(p->Plot->markerCount(), 6);
    // A single delete click removes all six markers.
    QTest::mouseClick(child<QPushButton>(p, "pushButton_TimeDelete"), Qt::LeftButton);
    QCOMPARE(p->Plot->markerCount(), 0);
}

void TstVerificationReport::chartWholeAtThePagesSizes_data()
{
    QTest::addColumn<QSize>("chart");
    QTest::addColumn<bool>("whole");
    // What the main window leaves the page's chart on a 1366 x 768 screen with a 40 px panel, on
    // a 1280 x 720 screen and on a large screen.
    QTest::newRow("1366 x 768, panel") << QSize(646, 346) << false;
    QTest::newRow("1280 x 720") << QSize(645, 334) << false;
    QTest::newRow("1920 x 1080") << QSize(1160, 700) << true;
}

// At every size the page gives its chart, the plot keeps its share of the chart and its time
// labels stand apart, and the legend below it names curves (all forty where there is room).
void TstVerificationReport::chartWholeAtThePagesSizes()
{
    QFETCH(QSize, chart);
    QFETCH(bool, whole);
    QStringList units;
    // Forty channels, every tenth one %RH, so the chart has two units and two value axes.
    for (int c = 0; c < 40; ++c)
        units << (c % 10 == 9 ? QStringLiteral("%RH") : QStringLiteral("℃"));
    // Sixty scans 60 s apart.
    QVERIFY(addRun("laptop", T0, units, 60, 60));
    VerificationReport *p = page();
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p));
    open(p, 0);
    QCustomPlotL *plot = p->Plot;
    QCOMPARE(plot->graphCount(), 40);
    // The page made as large as gives its chart that size.
    for (int k = 0; k < 6 && plot->size() != chart; ++k) {
        p->resize(p->size() + chart - plot->size());
        QCoreApplication::processEvents();
    }
    // (The splitter shares a width out by its panes' ratio: a pixel either way.)
    QVERIFY2(qAbs(plot->width() - chart.width()) <= 1 && plot->height() == chart.height(),
        qPrintable(QStringLiteral("%1 x %2").arg(plot->width()).arg(plot->height())));
    plot->replot();
    // Measures the chart as drawn: overlaps, the plot's share of height and width, and the
    // legend's named and summarised entries.
    const ChartLayout layout = chartLayout(*plot);
    const QString faults = layoutFaults(layout);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    if (whole) {
        QCOMPARE(layout.entries, 40);
        QCOMPARE(layout.others, 0);
    } else {
        // The first curves by name, and the count of the others.
        QVERIFY(layout.entries >= 5);
        // When not every curve fits, the legend names at least five of them, starting with T1, and
        // adds exactly one entry counting the rest.
        QCOMPARE(layout.others, 1);
        auto *first = qobject_cast<QCPPlottableLegendItem *>(plot->legend->item(0));
        QVERIFY(first);
        QCOMPARE(first->plottable()->name(), QStringLiteral("T1"));
    }
    // With MERVO_SHOTS naming a folder, the page is saved there as it is.
    const QString folder = qEnvironmentVariable("MERVO_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        p->grab().save(QDir(folder).filePath(
            QStringLiteral("report_chart_%1x%2.png").arg(chart.width()).arg(chart.height())));
    }
}

// A run of 300 channels with the longest name a run may have prints its chart split into
// groups; in both formats every group's title, in the lines it takes, fits its picture and
// names its group.
void TstVerificationReport::chartTitlesFitTheirPictures()
{
    const QString name = QStringLiteral("湿热灭菌柜年度再验证满载热分布与热穿透试验第三次重复2026");
    // Thirty characters, the longest run name, so its title is the hardest to fit in each group's
    // picture.
    QCOMPARE(name.size(), 30);
    // Three hundred ℃ channels with five scans each, enough for the printed chart to split into
    // several groups.
    QVERIFY(addRun(name, T0, QVector<QString>(300, QStringLiteral("℃")).toList(), 5, 60));
    VerificationReport *p = page();
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p));
    open(p, 0);
    QCustomPlotL *plot = p->Plot;
    QCOMPARE(plot->graphCount(), 300);
    // Each export format has its own printed chart size in inches, and both are checked.
    const QList<QPair<QString, QSizeF>> formats { { "PDF", VerificationReportPDF::ChartInches() },
        { "workbook", VerificationReportExcel::ChartInches() } };
    for (const auto &format : formats) {
        QList<ChartLayout> drawn;
        QStringList titles;
        // At each afterLayout during ReportCharts, the layout and the title (line breaks removed)
        // are recorded. The first records are taken as the groups, in order.
        const QMetaObject::Connection c = connect(plot, &QCustomPlot::afterLayout, [&]() {
            drawn << chartLayout(*plot);
            titles << plot->titleElement()->text().remove(QLatin1Char('\n'));
        });
        const QList<QImage> pictures = VerificationReport::ReportCharts(plot, format.second);
        // Disconnected before the next format, so its records start empty and the lambda cannot
        // outlive the lists it writes to.
        disconnect(c);
        QVERIFY2(pictures.size() > 1, qPrintable(format.first));
        QVERIFY(drawn.size() >= pictures.size());
        for (int k = 0; k < pictures.size(); ++k) {
            const QString at = format.first + QStringLiteral(" group %1: ").arg(k + 1);
            QVERIFY2(
                drawn.at(k).overlaps.isEmpty(), qPrintable(at + drawn.at(k).overlaps.join("; ")));
            QCOMPARE(drawn.at(k).others, 0);
            // Every group's title starts with the whole run name and says which group of how many
            // it is.
            QVERIFY2(titles.at(k).startsWith(name)
                    && titles.at(k).contains(
                        QStringLiteral("第%1组，共%2组：").arg(k + 1).arg(pictures.size())),
                qPrintable(at + titles.at(k)));
        }
    }
}

void TstVerificationReport::legendKeepsItsPlaceAfterAnExport_data()
{
    QTest::addColumn<QSize>("chart");
    QTest::addColumn<QString>("format");
    QTest::newRow("1366 x 768, PDF") << QSize(646, 346) << "PDF";
    QTest::newRow("1366 x 768, workbook") << QSize(646, 346) << "Excel";
    QTest::newRow("1280 x 720, PDF") << QSize(645, 334) << "PDF";
    QTest::newRow("1280 x 720, workbook") << QSize(645, 334) << "Excel";
}

// A run opened on a page already on the screen: its chart's legend, fitted to the loaded curves,
// leaves the plot its share; an export draws the chart at its printed size and leaves the legend
// as it was, on the screen and at the next redraw.
void TstVerificationReport::legendKeepsItsPlaceAfterAnExport()
{
    QFETCH(QSize, chart);
    QFETCH(QString, format);
    // Twenty-eight ℃ channels with 61 scans 60 s apart.
    QVERIFY(addRun("legend", T0, QVector<QString>(28, QStringLiteral("℃")).toList(), 61, 60));
    VerificationReport *p = page();
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p));
    QCustomPlotL *plot = p->Plot;
    // Unlike chartWholeAtThePagesSizes, the chart is sized before the run opens, so the legend is
    // fitted to curves loaded into a chart already on screen.
    for (int k = 0; k < 6 && plot->size() != chart; ++k) {
        p->resize(p->size() + chart - plot->size());
        QCoreApplication::processEvents();
    }
    QVERIFY(qAbs(plot->width() - chart.width()) <= 1 && plot->height() == chart.height());
    open(p, 0);
    QCOMPARE(plot->graphCount(), 28);
    // What the legend lists and where, and what the plot keeps.
    auto seen = [plot]() {
        // Builds a fingerprint of the chart: the legend's names, "(more)" for an entry that is not
        // a curve, the legend's rectangle, the plot's size and any overlaps. Equal strings mean
        // nothing moved.
        const ChartLayout layout = chartLayout(*plot);
        QStringList names;
        for (int k = 0; k < plot->legend->itemCount(); ++k) {
            if (auto *item = qobject_cast<QCPPlottableLegendItem *>(plot->legend->item(k)))
                names << item->plottable()->name();
            else if (plot->legend->item(k))
                names << QStringLiteral("(more)");
        }
        QRect legend = plot->legend->outerRect();
        return QStringLiteral("%1; legend %2,%3 %4x%5; plot %6x%7; %8")
            .arg(names.join(","))
            .arg(legend.x())
            .arg(legend.y())
            .arg(legend.width())
            .arg(legend.height())
            .arg(plot->axisRect()->rect().width())
            .arg(plot->axisRect()->rect().height())
            .arg(layout.overlaps.join("; "));
    };
    const ChartLayout opened = chartLayout(*plot);
    const QString openedFaults = layoutFaults(opened);
    QVERIFY2(openedFaults.isEmpty(), qPrintable(openedFaults));
    const QString before = seen();

    const QString path = m_dir->filePath(format == "PDF" ? "r.pdf" : "r.xlsx");
    ModalResponder responder;
    // Answers the export options with OK, after filling in the path, a 60 s print interval and the
    // chosen format.
    responder.answer("确定", [path, format](QWidget *w) {
        w->findChild<QLineEdit *>("lineEdit_Route")->setText(path);
        w->findChild<QLineEdit *>("lineEdit_Interval")->setText("60");
        auto *box = w->findChild<QComboBox *>("comboBox_Format");
        box->setCurrentIndex(box->findText(format));
    });
    QTest::mouseClick(child<QPushButton>(p, "pushButton_CalibrationReport"), Qt::LeftButton);
    QVERIFY(responder.waitDone());
    // The busy box stays up while the report is written. It is hidden so that the result box is
    // the next modal one the responder answers.
    QVERIFY(p->Waiting && p->Waiting->isVisible());
    p->Waiting->hide();
    responder.answer("OK");
    // Up to 60 s is allowed for the report to be written before the result box appears.
    QVERIFY(responder.waitDone(60000));
    QCOMPARE(responder.seen().last().text, QStringLiteral("报表生成成功!"));
    // Runs any relayout queued by the export before the legend is compared.
    QCoreApplication::processEvents();
    QCOMPARE(seen(), before);
    // A forced redraw must also keep the legend where it was before the export.
    plot->replot();
    QCOMPARE(seen(), before);
}

void TstVerificationReport::displayRangeReachesTheExportOptions()
{
    // 120 scans 60 s apart, so the range from 600 s to 3600 s lies well inside the run.
    QVERIFY(addRun("ranged", T0, { "℃" }, 120));
    VerificationReport *p = page();
    open(p, 0);
    // Before any range is applied, the export options start at the run's first scan.
    QCOMPARE(p->ReportExport->Start, T0);
    child<QDateTimeEdit>(p, "dateTimeEdit_DisplayRange1")->setDateTime(T0.addSecs(600));
    child<QDateTimeEdit>(p, "dateTimeEdit_DisplayRange2")->setDateTime(T0.addSecs(3600));
    // Applying the display range moves both the export options' start and end and the time axis.
    QTest::mouseClick(child<QPushButton>(p, "pushButton_DisplayRange"), Qt::LeftButton);
    QCOMPARE(p->ReportExport->Start, T0.addSecs(600));
    QCOMPARE(p->ReportExport->End, T0.addSecs(3600));
    QCOMPARE(p->Plot->xAxis->range().lower, double(T0.addSecs(600).toSecsSinceEpoch()));

    // The upper left field is not a number. As checked below, the left axis still ends up from 0
    // to 10, and the right axis takes 2 as its upper end.
    child<QLineEdit>(p, "lineEdit_LeftRange1")->setText("10");
    child<QLineEdit>(p, "lineEdit_LeftRange2")->setText("x");
    child<QLineEdit>(p, "lineEdit_RightRange1")->setText("1");
    child<QLineEdit>(p, "lineEdit_RightRange2")->setText("2");
    QTest::mouseClick(child<QPushButton>(p, "pushButton_Range"), Qt::LeftButton);
    QCOMPARE(p->Plot->yAxis->range().lower, 0.0);
    QCOMPARE(p->Plot->yAxis->range().upper, 10.0);
    QCOMPARE(p->Plot->yAxis2->range().upper, 2.0);
}

void TstVerificationReport::longRunCappedPerCurve()
{
    // Fifty thousand scans 1 s apart on two channels. Channel 0 has one spike to 500 and one dip
    // to −50, and everything else cycles between 100.0 and 100.6.
    const int scans = 50000;
    QVERIFY(addRun("long", T0, { "℃", "℃" }, scans, 1, [](int s, int c) {
        if (c == 0 && s == 31337)
            return QStringLiteral("500");
        if (c == 0 && s == 40001)
            return QStringLiteral("-50");
        return QString::number(100 + (s % 7) * 0.1, 'f', 1);
    }));
    VerificationReport *p = page();
    p->show();
    open(p, 0);
    QCustomPlotL *plot = p->Plot;
    QCOMPARE(plot->graphCount(), 2);
    // Neither curve holds more than MaxPoints points, whatever the run's length.
    for (int k = 0; k < 2; ++k)
        QVERIFY(plot->graph(k)->data()->size() <= ReportChartData::MaxPoints);
    bool found = false;
    const QCPRange values = plot->graph(0)->data()->valueRange(found);
    QVERIFY(found);
    // Thinning keeps the extremes: the single-scan spike and dip still bound channel 0's values.
    QCOMPARE(values.upper, 500.0);
    QCOMPARE(values.lower, -50.0);
    // Narrowing the range draws it finer: a minute holds every scan.
    plot->xAxis->setRange(
        double(T0.addSecs(1000).toSecsSinceEpoch()), double(T0.addSecs(1060).toSecsSinceEpoch()));
    // QTRY waits for the finer redraw that the range change triggers. For the 61 scans of that
    // minute, the curve holds 63 points.
    QTRY_VERIFY(plot->graph(1)->data()->size() > 0 && plot->graph(1)->data()->size() <= 70);
    QCOMPARE(plot->graph(1)->data()->size(), 63);
}

void TstVerificationReport::curveBuckets()
{
    // A store filled by hand: values cycle from 0 to 9 by scan, and scan 500 holds text that is
    // not a number.
    ScanStore store(1);
    const int n = 1000;
    for (int i = 0; i < n; ++i)
        store.append(T0.addSecs(i), i == 500 ? QStringLiteral("x") : QString::number(i % 10));
    // Time keys taken from the store, passed to each curve call below.
    const QVector<double> keys = ReportChartData::keys(store);
    ChannelCoefficient none;
    // Channel 0, no coefficients, scans 0 up to n, at most n points. With the cap equal to the
    // scan count, every scan becomes a point.
    const ReportChartData::Points all = ReportChartData::curve(store, keys, 0, none, 0, n, n);
    QCOMPARE(all.Keys.size(), n);
    // The text at scan 500 becomes NaN at the same index.
    QVERIFY(std::isnan(all.Values.at(500)));
    // With a cap of 100, the thinned curve stays within the cap and in time order, and it keeps
    // both the lowest and the highest values.
    const ReportChartData::Points few = ReportChartData::curve(store, keys, 0, none, 0, n, 100);
    QVERIFY(few.Keys.size() <= 100);
    QVERIFY(std::is_sorted(few.Keys.begin(), few.Keys.end()));
    // Each bucket of 20 scans holds 0 and 9.
    QCOMPARE(*std::min_element(few.Values.begin(), few.Values.end()), 0.0);
    QCOMPARE(*std::max_element(few.Values.begin(), few.Values.end()), 9.0);
}

void TstVerificationReport::curveBreaksAtMissingScans_data()
{
    QTest::addColumn<int>("maxPoints");
    QTest::newRow("a point per scan") << 1000;
    QTest::newRow("bucket extremes") << 20;
}

// Scans at 1 s with 100 s missing (a link outage): one gap point lies in the hole and no line
// joins its two sides; without a gap step the curve is drawn as before.
void TstVerificationReport::curveBreaksAtMissingScans()
{
    QFETCH(int, maxPoints);
    ScanStore store(1);
    // Three hundred seconds of scans, with scans 95 to 194 left out.
    for (int i = 0; i < 300; ++i) {
        if (i < 95 || i >= 195)
            store.append(T0.addSecs(i), QString::number(i % 7));
    }
    const QVector<double> keys = ReportChartData::keys(store);
    ChannelCoefficient none;
    // The last scan before the hole is at 94 s and the first after it at 195 s.
    const double before = double(T0.addSecs(94).toSecsSinceEpoch());
    const double after = double(T0.addSecs(195).toSecsSinceEpoch());
    // The last argument is the gap step. With it, the curve must place exactly one NaN inside the
    // hole and never join its two sides.
    const ReportChartData::Points p
        = ReportChartData::curve(store, keys, 0, none, 0, store.count(), maxPoints, 1.5);
    QVERIFY(std::is_sorted(p.Keys.begin(), p.Keys.end()));
    int holes = 0;
    for (int i = 0; i < p.Keys.size(); ++i) {
        if (p.Keys.at(i) > before && p.Keys.at(i) < after) {
            QVERIFY(std::isnan(p.Values.at(i)));
            ++holes;
        }
        // Two neighbouring values never straddle the hole.
        if (i > 0 && !std::isnan(p.Values.at(i)) && !std::isnan(p.Values.at(i - 1)))
            QVERIFY(!(p.Keys.at(i - 1) <= before && p.Keys.at(i) >= after));
    }
    QCOMPARE(holes, 1);
    // The same curve without a gap step has no point inside the hole, so its line runs straight
    // across it.
    const ReportChartData::Points joined
        = ReportChartData::curve(store, keys, 0, none, 0, store.count(), maxPoints);
    for (int i = 0; i < joined.Keys.size(); ++i)
        QVERIFY(!(joined.Keys.at(i) > before && joined.Keys.at(i) < after));
}

void TstVerificationReport::settingsStoredWhenThePageGoes()
{
    // Removes every stored report setting, so the page starts from defaults: no signature mode and
    // no logo.
    QVERIFY(QSqlQuery().exec("delete from SystemSet where Name like 'ReportSet_%'"));
    VerificationReport *p = page();
    QCOMPARE(p->ReportSet->AutographMode, QString());
    QVERIFY(!p->ReportSet->Logo);
    // Flags and signers are changed in the page's memory only. Nothing is stored yet.
    p->ReportSet->Logo = true;
    p->ReportSet->Verifier = QStringLiteral("空");
    p->ReportSet->AutographMode = QStringLiteral("首尾手签");
    QString stored;
    // The signature mode is still not stored while the page lives.
    QVERIFY(Tool::getSystemSet("ReportSet_AutographMode", stored));
    QCOMPARE(stored, QString());
    m_pages.removeAll(p);
    // Deleting the page stores its flags. It is taken out of m_pages first so cleanup does not
    // delete it again.
    delete p;
    // The flags go with the page; the signature mode and the signers are stored (and audited)
    // when they are chosen in the settings dialog, never written back by a page that goes.
    QVERIFY(Tool::getSystemSet("ReportSet_AutographMode", stored));
    QCOMPARE(stored, QString());
    bool logo = false;
    QVERIFY(Tool::getSystemSetBool("ReportSet_Logo", logo));
    QVERIFY(logo);
    VerificationReport *again = page();
    // A new page gets the logo flag back from storage, but not the verifier, which only the
    // settings dialog stores.
    QCOMPARE(again->ReportSet->Verifier, QString());
    QVERIFY(again->ReportSet->Logo);
}

ModalResponder::Prepare TstVerificationReport::exportTo(
    const QString &path, const QString &interval)
{
    // Runs on the export options dialog before the answer is given: it fills in the path and
    // interval and picks the Excel format.
    return [path, interval](QWidget *w) {
        w->findChild<QLineEdit *>("lineEdit_Route")->setText(path);
        w->findChild<QLineEdit *>("lineEdit_Interval")->setText(interval);
        auto *format = w->findChild<QComboBox *>("comboBox_Format");
        format->setCurrentIndex(format->findText("Excel"));
    };
}

void TstVerificationReport::reportGenerated_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("written") << "roomy";
    QTest::newRow("missing folder") << "missing";
    // Room for the folder's check, not for the report.
    QTest::newRow("disk too small") << "small";
    // A full disk: its folder cannot be written at all, so the dialog refuses it before any report
    // is prepared.
    QTest::newRow("full disk") << "full";
}

void TstVerificationReport::reportGenerated()
{
    QFETCH(QString, where);
    std::unique_ptr<SmallDisk> disk;
    if (where == "small" || where == "full") {
        // Small and full each get their own small disk, the full one with the larger size
        // argument. The test is skipped where such a disk cannot be mounted.
        disk.reset(new SmallDisk(m_dir->filePath("disk"), where == "small" ? 8 : 64));
        if (!disk->mounted())
            QSKIP(qPrintable(disk->error()));
        // The full case also fills the disk, so that even the folder check finds no room.
        if (where == "full")
            QVERIFY(fillDisk(disk->path()));
    }
    // Five channels every 10 s, channels 2 and 4 left out; each channel its own coefficient A.
    QVERIFY(addRun("report run", T0, { "℃", "℃", "℃", "℃", "℃" }, 13, 10,
        [](int s, int c) { return QString::number(100 + s + c * 10); }));
    // The first coefficient for each channel is its number from 1 to 5, and the second is zero.
    // Each printed value is the raw one minus that number.
    QVERIFY(setCoefficients("report run", "1,2,3,4,5", "0,0,0,0,0"));
    VerificationReport *p = page();
    open(p, 0, { 0, 2, 4 });
    // The small and full cases write onto the small disk, the missing case into a folder that does
    // not exist, and the written case into the test folder.
    const QString path = disk ? QDir(disk->path()).filePath("r.xlsx")
        : where == "missing"  ? m_dir->filePath("nowhere/r.xlsx")
                              : m_dir->filePath("r.xlsx");
    ModalResponder responder;
    responder.answer("确定", exportTo(path, "60"));
    // The missing and full cases are refused by the export dialog itself, so no busy box or worker
    // follows.
    if (where == "missing" || where == "full") {
        // Said by the export dialog before anything is prepared; the user then leaves it.
        responder.answer("OK", [](QWidget *box) {
            // The warning box's parent is the export dialog. It is rejected from a zero timer once
            // the box has closed, so the click returns.
            QWidget *dialog = box->parentWidget();
            QTimer::singleShot(0, dialog, [dialog] { qobject_cast<QDialog *>(dialog)->reject(); });
        });
        QTest::mouseClick(child<QPushButton>(p, "pushButton_CalibrationReport"), Qt::LeftButton);
        QVERIFY(responder.waitDone());
        QCOMPARE(responder.seen().last().text,
            where == "missing"
                ? QStringLiteral("路径设置错误!\n保存位置不存在：") + m_dir->filePath("nowhere")
                : QStringLiteral("路径设置错误!\n保存位置无法写入：%1（存储空间已满）")
                      .arg(disk->path()));
        // A refused path leaves no audit row and no file.
        QCOMPARE(auditRows("导出验证报告：report run"), 0);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QTest::mouseClick(child<QPushButton>(p, "pushButton_CalibrationReport"), Qt::LeftButton);
    QVERIFY(responder.waitDone());
    QVERIFY(p->Waiting && p->Waiting->isVisible());
    // The busy box is modal: out of the way, so the result box is the next one answered.
    p->Waiting->hide();
    responder.answer("OK");
    QVERIFY(responder.waitDone(60000));
    const ModalResponder::Seen result = responder.seen().last();
    QCOMPARE(result.title, QStringLiteral("提示"));
    if (disk) {
        // Said as the disk's fault, with the folder: nothing under the report's name, nothing
        // left behind, no audit row.
        const QString said = QStringLiteral("生成报表失败!\n报表未能保存到：%1（存储空间已满，可用")
                                 .arg(disk->path());
        QVERIFY2(result.text.startsWith(said), qPrintable(result.text));
        // The room it needs too, though the library's scratch files are where it failed.
        QVERIFY2(result.text.contains(QStringLiteral("，需要")), qPrintable(result.text));
        QCOMPARE(auditRows("导出验证报告：report run"), 0);
        // The failed report leaves the small disk empty, hidden files included.
        QCOMPARE(
            QDir(disk->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
        return;
    }
    QCOMPARE(result.text, QStringLiteral("报表生成成功!"));
    QCOMPARE(auditRows("导出验证报告：report run"), 1);
    QVERIFY(QFile::exists(path));
    const QJsonObject data = WorkbookReader::sheet(WorkbookReader::read(path), "工作数据表");
    // Only the ticked channels get columns, T1, T3 and T5, so column E stays empty.
    QCOMPARE(WorkbookReader::cell(data, "B2"), QStringLiteral("T1(℃)"));
    QCOMPARE(WorkbookReader::cell(data, "C2"), QStringLiteral("T3(℃)"));
    QCOMPARE(WorkbookReader::cell(data, "D2"), QStringLiteral("T5(℃)"));
    QCOMPARE(WorkbookReader::cell(data, "E2"), QString());
    // Scans 0, 6 and 12, each channel corrected with its own A.
    const QList<QStringList> rows { { "05-01 10:00:00", "99.00", "117.00", "135.00" },
        { "05-01 10:01:00", "105.00", "123.00", "141.00" },
        { "05-01 10:02:00", "111.00", "129.00", "147.00" } };
    // Data rows start at row 5, with the time in column A and values in B to D. For example, scan
    // 6 of T3 is 100 + 6 + 20 = 126, and less its coefficient 3 gives 123.00.
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 4; ++c)
            QCOMPARE(WorkbookReader::cell(data, QString("%1%2").arg(QChar('A' + c)).arg(5 + r)),
                rows.at(r).at(c));
    }
    // After the three printed rows, row 8 holds the end remark of the first segment.
    QCOMPARE(WorkbookReader::cell(data, "A8"), QStringLiteral("时间段1    结束"));

    // The next report offers the print interval this one was made with.
    QString offered;
    // With no button named, the callback itself reads the offered interval and rejects the dialog.
    responder.answer(QString(), [&offered](QWidget *w) {
        offered = w->findChild<QLineEdit *>("lineEdit_Interval")->text();
        qobject_cast<QDialog *>(w)->reject();
    });
    QTest::mouseClick(child<QPushButton>(p, "pushButton_CalibrationReport"), Qt::LeftButton);
    QVERIFY(responder.waitDone());
    QCOMPARE(offered, QStringLiteral("60"));
}

void TstVerificationReport::pageDeletedWhileTheWorkerRuns()
{
    // Twenty thousand scans 1 s apart on four channels, printed every second, so the worker is
    // still writing when the page is deleted.
    QVERIFY(addRun("long report", T0, { "℃", "℃", "℃", "℃" }, 20000, 1));
    VerificationReport *p = page();
    open(p, 0);
    const QString path = m_dir->filePath("gone.xlsx");
    ModalResponder responder;
    responder.answer("确定", exportTo(path, "1"));
    QTest::mouseClick(child<QPushButton>(p, "pushButton_CalibrationReport"), Qt::LeftButton);
    QVERIFY(responder.waitDone());
    m_pages.removeAll(p);
    // Taken out of m_pages first, then deleted while the worker may still run.
    delete p;
    // The page waited for its worker; its result went nowhere.
    QCoreApplication::processEvents();
    // The file exists, so the worker finished its report even though its page was gone.
    QVERIFY(QFile::exists(path));
}

void TstVerificationReport::reportSizeGuard()
{
    // 72 h at 1 s, 300 channels, the data table at print 1 s: far beyond the sheet's rows.
    ReportInputs in;
    auto store = std::make_shared<ScanStore>(1);
    for (int i = 0; i < 200; ++i)
        store->append(T0.addSecs(i), "1");
    // The job's positions name every scan of the store, in order.
    in.Job.Scans.Store = store;
    for (int i = 0; i < 200; ++i)
        in.Job.Scans.Positions << i;
    in.Job.Project.ChannelUnit = QStringList { "℃" };
    // Both tables are asked for, which gives the 2 and the 10 cells per row counted below.
    in.Options.Tables[0] = true;
    in.Options.Tables[1] = true;
    // Every segment gets the same two ranges, scans 0 to 49 and 100 to 199, which makes 150 rows.
    for (Struct_Segment &s : in.Options.Segments) {
        s.Count = "2";
        s.StartTime = { T0, T0.addSecs(100) };
        s.EndTime = { T0.addSecs(49), T0.addSecs(199) };
    }
    // Works out the workbook's cell count and its longest sheet from the inputs alone, without
    // writing anything.
    const ReportGeneration::Size size = ReportGeneration::excelSize(in);
    // Rows 0-49 and 100-199: 150 rows of 2 cells and of 10.
    QCOMPARE(size.Cells, qint64(150 * 2 + 150 * 10));
    // The horizontal sheet: title, heads and its mark's line, then per segment its remark, times,
    // rows, end remark and a blank line.
    QCOMPARE(size.LongestSheet, qint64(3 + 50 + 4 + 100 + 4));
}

void TstVerificationReport::pdfFromThePage_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("answer");
    QTest::newRow("written") << false << "";
    QTest::newRow("large, yes") << true << "Yes";
    QTest::newRow("large, no") << true << "No";
}

void TstVerificationReport::pdfFromThePage()
{
    QFETCH(bool, large);
    QFETCH(QString, answer);
    QVERIFY(addRun("pdf run", T0, { "℃", "℃" }, 40, 10));
    VerificationReport *p = page();
    open(p, 0);
    const QString path = m_dir->filePath("r.pdf");
    // A global threshold. It is kept here and restored right after the click, so lowering it to 2
    // affects only this test and turns this small run into a large one.
    const int before = ReportGeneration::AskAbovePages;
    if (large)
        ReportGeneration::AskAbovePages = 2;
    ModalResponder responder;
    // The format box is left as the dialog offers it. Only the path and a 10 s interval are filled
    // in.
    responder.answer("确定", [path](QWidget *w) {
        w->findChild<QLineEdit *>("lineEdit_Route")->setText(path);
        w->findChild<QLineEdit *>("lineEdit_Interval")->setText("10");
    });
    if (large)
        responder.answer(answer);
    QTest::mouseClick(child<QPushButton>(p, "pushButton_CalibrationReport"), Qt::LeftButton);
    // Restored as soon as the click returns, because the confirmation box was already answered
    // inside it.
    ReportGeneration::AskAbovePages = before;
    QVERIFY(responder.waitDone());
    if (large)
        QCOMPARE(responder.seen().last().text,
            QStringLiteral("报表数据量过大，生成需要较长时间，是否继续？"));
    if (answer == "No") {
        // Answering No starts nothing: no busy box was created and no file was written.
        QVERIFY(!p->Waiting);
        QVERIFY(!QFile::exists(path));
        return;
    }
    p->Waiting->hide();
    responder.answer("OK");
    QVERIFY(responder.waitDone(60000));
    QCOMPARE(responder.seen().last().text, QStringLiteral("报表生成成功!"));
    QCOMPARE(auditRows("导出验证报告：pdf run"), 1);
    QVERIFY(QFile::exists(path));
}

// Builds the application object and runs every private slot in declaration order. The moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstVerificationReport)
#include "tst_verificationreport.moc"
