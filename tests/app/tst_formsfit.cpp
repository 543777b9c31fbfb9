/*
 * Qt Test cases that open the main window's pages, the wizard and run windows and a few dialogs in
 * both languages and on a 1600 x 1000 screen or a laptop's, and check that texts show whole,
 * windows stay on screen, tables show all their columns and printed fields stop at their limits.
 * initTestCase prepares a temporary working folder, logs in through ModalResponder, stores a
 * verified device and an acquisition unit, and shows one main window that every case then shares.
 * Cases that use the shared window switch it to a page and back to PageNone and restore its size,
 * while others build their own dialogs. cutTexts measures each visible widget's text with its font
 * metrics against the room its style and visible region leave, and reports one line per cut text;
 * cutTextsOnEveryTab repeats this with each tab page in front. With MERVO_SHOTS set, pictures of
 * what was checked are saved too.
 */
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include "Calibration.h"
#include "CalibrationIndex.h"
#include "LayoutPlane.h"
#include "MERVO_Temp.h"
#include "MainWindowFixture.h"
#include "ModalResponder.h"
#include "MyGraphicsEllipseItem.h"
#include "ParametersOnLine.h"
#include "ParametersSet.h"
#include "ScreenFit.h"
#include "SetCollection.h"
#include "SetVerifyDevice.h"
#include "SimFlukeDaq.h"
#include "Struct_Context.h"
#include "SystemSet.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "UserModify.h"
#include "UserRecordForm.h"
#include "VerificationReportExport.h"

using namespace MainWindowFixture;

namespace {

// Where a widget's text is cut: the texts of `top`'s visible labels, buttons, boxes, fields,
// tabs, group titles and table headings and cells that do not fit where they are shown, each
// named with its widget.
QStringList cutTexts(QWidget *top)
{
    QStringList cut;
    // Each finding reads like: label_Name "Company" (84 px in 70), naming the widget, its text,
    // the width the text needs and the width it has.
    auto note = [&cut](const QWidget *w, const QString &text, int need, int room) {
        cut << QStringLiteral("%1 \"%2\" (%3 px in %4)")
                   .arg(w->objectName(), text, QString::number(need), QString::number(room));
    };
    for (QWidget *w : top->findChildren<QWidget *>()) {
        // isVisibleTo(top) skips widgets under a hidden parent or a tab page not in front; widgets
        // of zero width are not drawn at all and are not measured.
        if (!w->isVisibleTo(top) || w->width() <= 0)
            continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = label->text();
            // A wrapped label fits by breaking its lines, and rich text is not drawn as its raw
            // markup, so neither can be judged by one line's width.
            if (label->wordWrap() || text.isEmpty() || Qt::mightBeRichText(text))
                continue;
            // What the label's parents leave of it on the window, too.
            const int room = qMin(label->contentsRect().width() - 2 * label->margin(),
                label->visibleRegion().boundingRect().width());
            const int need = fm.horizontalAdvance(text);
            if (need > room)
                note(label, text, need, room);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty() || qobject_cast<QToolButton *>(w))
                continue;
            // A button's size hint includes the style's padding and any icon; it is compared with
            // the smaller of its width and the part of it its parents leave visible.
            const int room = qMin(button->width(), button->visibleRegion().boundingRect().width());
            if (button->sizeHint().width() > room)
                note(button, button->text(), button->sizeHint().width(), room);
        } else if (auto *box = qobject_cast<QComboBox *>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = box->isEditable();
            // The room is the style's edit field only, leaving out the frame and the drop-down
            // arrow.
            const int room = box->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                     QStyle::SC_ComboBoxEditField, box)
                                 .width();
            const int need = fm.horizontalAdvance(box->currentText());
            if (need > room)
                note(box, box->currentText(), need, room);
            // Each other choice a user can pick: whole in the box once picked, or in its list
            // where the box keeps the list wider than itself for long texts.
            for (int i = 0;
                 !box->isEditable() && box->view()->minimumWidth() == 0 && i < box->count(); ++i) {
                const int width = fm.horizontalAdvance(box->itemText(i));
                if (width > room)
                    note(box, box->itemText(i), width, room);
            }
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            // Tabs beyond the window's edge, where the tab bar's own arrows cannot bring them.
            const int shown = tabs->visibleRegion().boundingRect().width();
            // A bar wider than its visible part runs off the window; the finding names the last
            // tab's text, with the bar's width as need and the visible width as room.
            if (shown < tabs->width())
                note(tabs, tabs->tabText(tabs->count() - 1), tabs->width(), shown);
            // The style's horizontal tab padding is added to each text, since a tab narrower than
            // text plus padding elides its text.
            const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                const int need = fm.horizontalAdvance(tabs->tabText(i)) + space;
                if (tabs->tabRect(i).width() < need)
                    note(tabs, tabs->tabText(i), need, tabs->tabRect(i).width());
            }
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            // The title's width plus a fixed 16 px is compared with the box's width or its visible
            // part, whichever is smaller.
            const int need = fm.horizontalAdvance(group->title()) + 16;
            const int room = qMin(group->width(), group->visibleRegion().boundingRect().width());
            if (!group->title().isEmpty() && need > room)
                note(group, group->title(), need, room);
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            const QAbstractItemModel *model = header->model();
            // Only horizontal headers are measured; a vertical header's section width is not a
            // column's width.
            if (!model || header->orientation() != Qt::Horizontal)
                continue;
            for (int c = 0; c < header->count(); ++c) {
                // Hidden and zero-size sections are not on screen, so their texts cannot be cut.
                if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                    continue;
                const QString text = model->headerData(c, Qt::Horizontal).toString();
                // The section's text beside its margins (the style's, a side each).
                const int margin
                    = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                const int need = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
                if (need > header->sectionSize(c))
                    note(header, text, need, header->sectionSize(c));
            }
        } else if (auto *table = qobject_cast<QTableView *>(w)) {
            const QAbstractItemModel *model = table->model();
            if (!model)
                continue;
            // The delegate's margins: the focus frame's and a pixel, a side each.
            const int margin
                = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
            // Every cell of the model is checked, also rows scrolled out of view, since a cell is
            // still cut when it is scrolled to; multi-line texts are skipped because they are
            // drawn over several lines.
            for (int r = 0; r < model->rowCount(); ++r) {
                for (int c = 0; c < model->columnCount(); ++c) {
                    const QString text = model->index(r, c).data().toString();
                    if (text.isEmpty() || table->isColumnHidden(c) || table->isRowHidden(r)
                        || text.contains(QLatin1Char('\n')))
                        continue;
                    const int need = table->fontMetrics().horizontalAdvance(text) + 2 * margin;
                    if (need > table->columnWidth(c))
                        note(table, text, need, table->columnWidth(c));
                }
            }
        }
    }
    return cut;
}

// cutTexts with each page of every tab widget in turn on top.
QStringList cutTextsOnEveryTab(QWidget *top)
{
    // The first pass measures the pages as they stand; then each tab widget's pages are brought
    // forward in turn, with processEvents letting their layouts settle before measuring.
    QStringList cut = cutTexts(top);
    for (QTabWidget *tabs : top->findChildren<QTabWidget *>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            cut += cutTexts(top);
        }
        // The page first shown is put back, so the widget is left as it was found; widgets outside
        // the tab widgets are measured on every pass, and removeDuplicates keeps one line for each
        // of their findings.
        tabs->setCurrentIndex(shown);
    }
    cut.removeDuplicates();
    return cut;
}

} // namespace

// The pages and dialogs on a 1600 x 1000 screen in both languages: each fits, and the tables a
// user reads show their columns. With MERVO_SHOTS naming a folder, each is saved there as a
// picture.
class TestFormsFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesFit_data();
    void pagesFit();
    void boxesSpeakTheLanguage_data();
    void boxesSpeakTheLanguage();
    void acquisitionAfterModelChange_data();
    void acquisitionAfterModelChange();
    void planeEditorAfterThreePoints_data();
    void planeEditorAfterThreePoints();
    void channelDialogShowsItsProjects_data();
    void channelDialogShowsItsProjects();
    void calibrationStartFitsALaptop_data();
    void calibrationStartFitsALaptop();
    void countdownShowsWholeDigits_data();
    void countdownShowsWholeDigits();
    void printedFieldsTakeWhatPrints_data();
    void printedFieldsTakeWhatPrints();
    void storedDeviceTextsShowWhole();
    void windowsFitALaptop_data();
    void windowsFitALaptop();
    void userFormShowsItsTextsWholeOnALaptop_data();
    void userFormShowsItsTextsWholeOnALaptop();
    void runWindowsShowTheirTextsWholeOnALaptop_data();
    void runWindowsShowTheirTextsWholeOnALaptop();

private:
    void language(const QString &name);
    void shoot(QWidget *widget, const QString &name);
    static void columnsShown(QTableWidget *table, const QString &where);

    // Created and deleted by this class; the shared window and its database live in this folder
    // for the whole run.
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
    MERVO_Temp *m_window = nullptr;
};

void TestFormsFit::initTestCase()
{
    m_oldCwd = QDir::currentPath();
    m_dir = new QTemporaryDir;
    QVERIFY(prepareFolder(m_dir->path()));
    // The folder is made current before the window is built, so the window opens the database and
    // translation files copied into it.
    QDir::setCurrent(m_dir->path());
    MERVO_Temp::Environment env;
    // With no splash time, building the window does not wait before the login.
    env.splashMilliseconds = 0;
    ModalResponder responder;
    // The login dialog the window shows while it is built is answered by typing the supplied
    // administrator's password; pending() 0 afterwards shows the answer was used.
    responder.answer(QStringLiteral("登录"), typePassword(adminPassword()));
    m_window = new MERVO_Temp(env);
    QCOMPARE(responder.pending(), 0);
    // A row in each list, so its columns have their widths.
    Tool::Struct_VerifyDevice verified;
    verified.Number = 1;
    verified.Name = QStringLiteral("脉动真空灭菌器");
    verified.Mode = QStringLiteral("XG1.DMD-1.2");
    verified.SerialNumber = QStringLiteral("SN-2024-000123");
    verified.Manufacturer = QStringLiteral("某某医疗设备有限公司");
    verified.Date = QStringLiteral("2027-06-30 00:00:00");
    verified.Note = QStringLiteral("备注");
    QVERIFY(Tool::addVerifyDevice(verified));
    // The unit the run windows below are opened with, registered with its link.
    Tool::Struct_AcquisitionDevice unit = runContext().AcquisitionDevice;
    unit.ChannelConfig = QStringLiteral("cfg");
    unit.SignalMode = QStringLiteral("网络");
    unit.IP_COM = QStringLiteral("127.0.0.1");
    unit.Port_BaudRate = QStringLiteral("5025");
    QVERIFY(Tool::addAcquisitionDevice(unit));
    // 1600 x 1000 is the screen size the page checks measure against; later cases that change the
    // size set it back to this.
    m_window->resize(1600, 1000);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The tests' own Qt words stand aside: the window chooses them with its language.
    QCoreApplication::removeTranslator(ModalResponder::qtChinese());
}

void TestFormsFit::cleanupTestCase()
{
    // Puts back the Qt translator initTestCase took away, then tears down in the reverse order of
    // setup: the window before the database connection, the connection before the folder is left
    // and deleted.
    QCoreApplication::installTranslator(ModalResponder::qtChinese());
    delete m_window;
    TestDatabase::closeDefault();
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
}

void TestFormsFit::language(const QString &name)
{
    m_window->LoadLanguage(name);
}

void TestFormsFit::shoot(QWidget *widget, const QString &name)
{
    // Without MERVO_SHOTS nothing is saved, so pictures never change what a case checks.
    const QString folder = qEnvironmentVariable("MERVO_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Pending layouts and paints are finished first so the grab shows the widget as it is now; a
    // name such as zh_page_report becomes zh_page_report.png in that folder.
    QCoreApplication::processEvents();
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void TestFormsFit::columnsShown(QTableWidget *table, const QString &where)
{
    QVERIFY2(table, qPrintable(where));
    // The header's length is the sum of its visible section widths; when it exceeds the viewport,
    // the last columns need a horizontal scroll, e.g. five 200 px columns (1000 px) in a 980 px
    // viewport fail with "columns 1000 px in 980 px".
    const int length = table->horizontalHeader()->length();
    const int room = table->viewport()->width();
    // QVERIFY2 in this helper returns from the helper only; the failure is recorded and the
    // calling case goes on.
    QVERIFY2(length <= room,
        qPrintable(QStringLiteral("%1: columns %2 px in %3 px").arg(where).arg(length).arg(room)));
}

void TestFormsFit::pagesFit_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    const QList<QPair<int, QString>> pages { { MERVO_Temp::PageSystemSet, "systemset" },
        { MERVO_Temp::PageSetChannel, "channels" }, { MERVO_Temp::PageSetCollection, "acquisition" },
        { MERVO_Temp::PageSetField, "source" }, { MERVO_Temp::PageSetCriteria, "reference" },
        { MERVO_Temp::PageSetVerifyDevice, "verifieddevice" }, { MERVO_Temp::PageUserAdd, "useradd" },
        { MERVO_Temp::PageUserQuery, "userquery" }, { MERVO_Temp::PageViewLog, "auditlog" },
        { MERVO_Temp::PageLayout, "layout" }, { MERVO_Temp::PageVerificationReport, "report" },
        { MERVO_Temp::PageCalibrationReportPrior, "priorreport" },
        { MERVO_Temp::PageCalibrationReportPosteriori, "posteriorireport" } };
    // Thirteen pages in two languages give 26 rows, tagged like "zh systemset", with pictures
    // named like zh_page_systemset.
    for (const QString &lang : { QStringLiteral("中文"), QStringLiteral("English") }) {
        const QString tag = lang == QStringLiteral("中文") ? "zh" : "en";
        for (const auto &p : pages)
            QTest::newRow(qPrintable(tag + " " + p.second)) << lang << p.first << tag + "_page_" + p.second;
    }
}

void TestFormsFit::pagesFit()
{
    QFETCH(QString, lang);
    QFETCH(int, page);
    QFETCH(QString, name);
    language(lang);
    m_window->SwitchPage(page);
    QCoreApplication::processEvents();
    // The window's minimum size hint must fit the 1600 x 1000 screen, so the window can be made
    // that small without cutting the page.
    QVERIFY2(m_window->minimumSizeHint().width() <= 1600 && m_window->minimumSizeHint().height() <= 1000,
        qPrintable(QStringLiteral("%1x%2").arg(m_window->minimumSizeHint().width()).arg(m_window->minimumSizeHint().height())));
    shoot(m_window, name);
    if (page == MERVO_Temp::PageSetCollection)
        columnsShown(m_window->findChild<QTableWidget *>(QStringLiteral("tableWidget_AcquisitionList")), name);
    if (page == MERVO_Temp::PageSetVerifyDevice)
        columnsShown(m_window->findChild<QTableWidget *>(QStringLiteral("tableWidget")), name);
    // Back to no page, so the next row starts from the same state whatever page this row showed.
    m_window->SwitchPage(MERVO_Temp::PageNone);
}

void TestFormsFit::boxesSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("ok");
    QTest::newRow("zh") << "中文" << "确定";
    QTest::newRow("en") << "English" << "OK";
}

void TestFormsFit::boxesSpeakTheLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, ok);
    language(lang);
    const QString tag = lang == QStringLiteral("中文") ? "zh" : "en";
    QString okText;
    QString saveText;
    ModalResponder responder;
    // One handler per box opened below: the message box's OK text is read, the question box is
    // pictured, and the save dialog is enlarged to 900 x 560 for its picture and its accepting
    // button's text is read.
    responder.answer(QStringLiteral("OK"), [&](QWidget *box) {
        okText = ModalResponder::findStandardButton(box, QDialogButtonBox::Ok)->text();
        shoot(box, tag + "_messagebox");
    });
    responder.answer(QStringLiteral("No"), [&](QWidget *box) { shoot(box, tag + "_questionbox"); });
    responder.answer(QStringLiteral("Cancel"), [&](QWidget *dialog) {
        dialog->resize(900, 560);
        if (auto *box = dialog->findChild<QDialogButtonBox *>()) {
            const QList<QAbstractButton *> buttons = box->buttons();
            for (QAbstractButton *b : buttons) {
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                    saveText = b->text();
            }
        }
        shoot(dialog, tag + "_savedialog");
    });
    QMessageBox::information(m_window, tr("提示"), tr("数据保存成功！"));
    QMessageBox::question(m_window, tr("退出"), tr("确认退出程序？"), QMessageBox::Yes | QMessageBox::No);
    // DontUseNativeDialog keeps the save dialog a Qt widget, so the responder can find it and its
    // buttons take their texts from the loaded translations.
    QFileDialog::getSaveFileName(m_window, tr("保存"), QString(), QStringLiteral("PDF (*.pdf)"),
        nullptr, QFileDialog::DontUseNativeDialog);
    QCOMPARE(responder.pending(), 0);
    // Mnemonic markers are dropped before comparing, so "&OK" counts as "OK".
    QCOMPARE(okText.remove(QLatin1Char('&')), ok);
    QVERIFY2(saveText.remove(QLatin1Char('&'))
                 .startsWith(lang == QStringLiteral("中文") ? QStringLiteral("保存") : QStringLiteral("Save")),
        qPrintable(saveText));
}

void TestFormsFit::acquisitionAfterModelChange_data()
{
    // Uses the same two language rows as boxesSpeakTheLanguage.
    boxesSpeakTheLanguage_data();
}

void TestFormsFit::acquisitionAfterModelChange()
{
    QFETCH(QString, lang);
    language(lang);
    const QString tag = lang == QStringLiteral("中文") ? "zh" : "en";
    m_window->SwitchPage(MERVO_Temp::PageSetCollection);
    auto *page = m_window->findChild<SetCollection *>();
    QVERIFY(page);
    auto *list = page->findChild<QTableWidget *>(QStringLiteral("tableWidget_AcquisitionList"));
    // With a stored unit, its row is selected and clicked as a user would, so the form holds that
    // unit's values before the model changes.
    if (list->rowCount() > 0) {
        list->selectRow(0);
        emit list->cellClicked(0, 0);
    }
    auto *model = page->findChild<QComboBox *>(QStringLiteral("comboBox_Mode"));
    // Moves to the next model, wrapping from the last to the first: with three models index 2
    // becomes 0; the serial number must then be empty and no connected state shown.
    model->setCurrentIndex((model->currentIndex() + 1) % model->count());
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("lineEdit_SerialNumber"))->text(), QString());
    QVERIFY(!page->IsConnectedShown());
    shoot(m_window, tag + "_acquisition_after_model_change");
    m_window->SwitchPage(MERVO_Temp::PageNone);
}

void TestFormsFit::planeEditorAfterThreePoints_data()
{
    boxesSpeakTheLanguage_data();
}

void TestFormsFit::planeEditorAfterThreePoints()
{
    QFETCH(QString, lang);
    language(lang);
    const QString tag = lang == QStringLiteral("中文") ? "zh" : "en";
    LayoutPlane plane;
    plane.SetData(true, {});
    plane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plane));
    QPushButton *add = nullptr;
    // The add button sits in the scene as a proxied widget, so it is found among the scene's items
    // by its translated text.
    for (QGraphicsItem *item : plane.Scene()->items()) {
        if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item)) {
            auto *b = qobject_cast<QPushButton *>(proxy->widget());
            if (b && b->text() == LayoutPlane::tr("添加"))
                add = b;
        }
    }
    QVERIFY(add);
    // Each click opens a label prompt the responder answers, the third one pictured; waitDone
    // waits for that answer, then the new probe is moved to (0,0), (60,40) and (120,80) so the
    // three do not overlap.
    for (int i = 0; i < 3; ++i) {
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"), [&](QWidget *prompt) {
            if (i == 2)
                shoot(prompt, tag + "_plane_label_prompt");
        });
        add->click();
        QVERIFY(responder.waitDone());
        plane.Probes().last()->setPos(60 * i, 40 * i);
    }
    shoot(&plane, tag + "_plane_three_points");
    QStringList labels;
    for (const MyGraphicsEllipseItem *probe : plane.Probes())
        labels << probe->Label();
    // The labels follow the order of adding, starting at CH101.
    QCOMPARE(labels, QStringList({ "CH101", "CH102", "CH103" }));
}

void TestFormsFit::channelDialogShowsItsProjects_data()
{
    boxesSpeakTheLanguage_data();
}

void TestFormsFit::channelDialogShowsItsProjects()
{
    QFETCH(QString, lang);
    language(lang);
    const QString tag = lang == QStringLiteral("中文") ? "zh" : "en";
    Struct_Context *context = m_window->Context();
    Tool::Struct_AcquisitionDevice device;
    device.Number = 1;
    device.Model = QStringLiteral("Fluke 2638A");
    device.SerialNumber = QStringLiteral("2638A-SN-0001");
    Tool::Struct_ChannelConfig config;
    config.Name = QStringLiteral("cfg");
    // Twenty channels, 101 to 120, labelled CH101 to CH120, with two projects, fill the channel
    // table with enough rows for its columns to take their widths.
    for (int n = 101; n <= 120; ++n) {
        config.ChannelNumber << QString::number(n);
        config.ChannelLabel << QStringLiteral("CH") + QString::number(n);
        config.ChannelUnit << QStringLiteral("℃");
    }
    context->SelectedDevices = { device };
    context->ChannelConfigs = { config };
    context->CalibrationSources = QStringList { QStringLiteral("空") };
    ProjectInfo a;
    a.Name = QStringLiteral("灭菌柜验证项目一");
    ProjectInfo b;
    b.Name = QStringLiteral("灭菌柜验证项目二");
    context->Projects = { a, b };
    std::unique_ptr<QDialog> mode(MERVO_Temp::createWizardDialog(MERVO_Temp::WizardStep::ParametersMode, context));
    mode->show();
    QVERIFY(QTest::qWaitForWindowExposed(mode.get()));
    shoot(mode.get(), tag + "_runmode");
    // The mode dialog is hidden but kept alive until the case ends, as the channel dialog is built
    // after it.
    mode->hide();
    std::unique_ptr<QDialog> channels(MERVO_Temp::createWizardDialog(MERVO_Temp::WizardStep::ParametersChannel, context));
    channels->show();
    QVERIFY(QTest::qWaitForWindowExposed(channels.get()));
    shoot(channels.get(), tag + "_channels");
    auto *table = channels->findChild<QTableWidget *>(QStringLiteral("tableWidget_List"));
    QVERIFY(table->rowCount() > 0);
    columnsShown(table, tag + " channel table");
    QVERIFY(channels->width() <= 1600);
}

void TestFormsFit::calibrationStartFitsALaptop_data()
{
    boxesSpeakTheLanguage_data();
}

// On a 1366 x 768 laptop (a 40-pixel panel at the bottom) the calibration's start dialog with nine
// set points stays on the screen with 确定 in reach, every set point can be reached in the table,
// and the dialog goes back to its size when the count comes down again.
void TestFormsFit::calibrationStartFitsALaptop()
{
    QFETCH(QString, lang);
    language(lang);
    const QString tag = lang == QStringLiteral("中文") ? "zh" : "en";
    // 1366 x 768 less a 40 px panel at the foot of the screen leaves 728 px.
    const QRect laptop(0, 0, 1366, 728);
    Struct_Context *context = m_window->Context();
    Tool::Struct_AcquisitionDevice unit;
    unit.Number = 1;
    unit.Model = QStringLiteral("Fluke 2638A");
    unit.SerialNumber = QStringLiteral("2638A-SN-0001");
    context->AcquisitionDeviceList = { unit };
    context->PosterioriFlag = false;
    std::unique_ptr<QDialog> made(
        MERVO_Temp::createWizardDialog(MERVO_Temp::WizardStep::CalibrationIndex, context));
    auto *dialog = qobject_cast<CalibrationIndex *>(made.get());
    QVERIFY(dialog);
    // The dialog is told the room to keep within, instead of the real screen; it is placed at
    // 300,200 so that growing to nine points would run off the room unless the dialog keeps itself
    // inside.
    dialog->SetAvailableArea(laptop);
    dialog->move(300, 200);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The size before the count is typed; the case expects the dialog to come back to exactly this
    // when the count returns to 3.
    const QSize threePoints = dialog->size();
    auto *count = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_CalibrationNumber"));
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget_CalibrationTemp"));
    auto *start = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_Start"));
    auto typeCount = [&](const QString &n) {
        count->setFocus();
        // selectAll makes the typed digits replace the count instead of being added to it.
        count->selectAll();
        QTest::keyClicks(count, n);
        QTest::keyClick(count, Qt::Key_Tab); // editing ends as the focus leaves
        QCoreApplication::processEvents();
    };
    typeCount(QStringLiteral("9"));
    QCOMPARE(table->columnCount(), 9);
    shoot(dialog, tag + "_calibration_start_9_points");
    const QRect frame = dialog->frameGeometry();
    QVERIFY2(laptop.contains(frame),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    QVERIFY(dialog->minimumSizeHint().width() <= laptop.width());
    // The button's rectangle in the dialog's coordinates must lie inside the dialog, so it can be
    // reached without moving the window.
    const QRect button(start->mapTo(dialog, QPoint(0, 0)), start->size());
    QVERIFY(dialog->rect().contains(button));
    // The row shows whole above any scroll bar, and scrolling reaches the last set point.
    QVERIFY2(table->rowViewportPosition(0) + table->rowHeight(0) <= table->viewport()->height(),
        qPrintable(QString::number(table->viewport()->height())));
    // Column 8 is the ninth set point; after scrolling to it, its whole cell must lie in the
    // viewport.
    table->scrollTo(table->model()->index(0, 8));
    QCoreApplication::processEvents();
    const QRect last = table->visualRect(table->model()->index(0, 8));
    QVERIFY2(table->viewport()->rect().contains(last),
        qPrintable(QStringLiteral("%1..%2 in %3").arg(last.left()).arg(last.right()).arg(table->viewport()->width())));
    // No column may be narrower than its size hint, so no set point's heading is squeezed.
    for (int i = 0; i < 9; ++i)
        QVERIFY(table->horizontalHeader()->sectionSize(i) >= table->horizontalHeader()->sectionSizeHint(i));

    typeCount(QStringLiteral("3"));
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(dialog->size(), threePoints);
    QVERIFY(laptop.contains(dialog->frameGeometry()));
    // With three points no horizontal scroll bar is left over from the wider table.
    QVERIFY(!table->horizontalScrollBar()->isVisible());
}

void TestFormsFit::countdownShowsWholeDigits_data()
{
    boxesSpeakTheLanguage_data();
}

// The run window's countdown shows the longest wait (a delay of 999 minutes) digit by digit, each
// digit drawn whole in a cell of its own.
void TestFormsFit::countdownShowsWholeDigits()
{
    QFETCH(QString, lang);
    language(lang);
    const QString tag = lang == QStringLiteral("中文") ? "zh" : "en";
    Calibration window(nullptr);
    window.resize(1116, 702);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *lcd = window.findChild<QLCDNumber *>(QStringLiteral("lcdNumber"));
    QVERIFY(lcd);
    // 999 minutes are 59940 seconds, five digits; checkOverflow false shows the display has room
    // for all of them.
    const int longest = 999 * 60;
    QVERIFY(!lcd->checkOverflow(longest));
    lcd->display(longest);
    shoot(&window, tag + "_calibration_countdown");
    QCOMPARE(lcd->intValue(), longest);

    // The drawn digits: runs of columns with dark pixels inside the frame, one run a digit, with
    // clear space between two digits and before the frame.
    const QImage image = lcd->grab().toImage();
    const int frame = lcd->frameWidth();
    QList<QPair<int, int>> runs;
    // Columns inside the frame that hold any dark pixel (grey below 128) are joined into runs:
    // dark columns 10 to 18, clear 19 to 23 and dark from 24 give runs (10,18) and (24,...); rows
    // skip one pixel more than the frame at the top and bottom.
    for (int x = frame; x < image.width() - frame; ++x) {
        bool dark = false;
        for (int y = frame + 1; y < image.height() - frame - 1 && !dark; ++y)
            dark = qGray(image.pixel(x, y)) < 128;
        if (!dark)
            continue;
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({ x, x });
    }
    // One run per digit of 59940; fewer runs mean two digits touch, more mean a digit is broken.
    QCOMPARE(runs.size(), 5);
    const int gap = 4;
    // The distance from the end of one run to the start of the next must exceed 4 px; the message
    // reports the clear columns between them, one less.
    for (int i = 1; i < runs.size(); ++i)
        QVERIFY2(runs.at(i).first - runs.at(i - 1).second > gap,
            qPrintable(QStringLiteral("digits %1 and %2 %3 px apart").arg(i).arg(i + 1)
                           .arg(runs.at(i).first - runs.at(i - 1).second - 1)));
    QVERIFY2(image.width() - frame - 1 - runs.last().second > gap,
        qPrintable(QStringLiteral("last digit %1 px from the frame")
                       .arg(image.width() - frame - 1 - runs.last().second)));
    // The unit stands apart from the display.
    auto *unit = window.findChild<QLabel *>(QStringLiteral("label_S"));
    // The unit label's text starts at its left edge plus its indent and must lie more than 4 px
    // right of the display.
    QVERIFY(unit->geometry().left() + unit->indent() - lcd->geometry().right() > gap);
}

// The fields whose texts print on a report's cover or page foot take no more than prints there
// in a readable size: typing beyond stops at the limit.
void TestFormsFit::printedFieldsTakeWhatPrints_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");
    // Rows of type "page" switch the shared window to a page; "project" and "calibration" build
    // their own dialog and leave the page column at 0, unused.
    QTest::newRow("company") << "page" << int(MERVO_Temp::PageSystemSet) << "lineEdit_CompanyName"
                             << int(SystemSet::CompanyNameLength);
    QTest::newRow("device name") << "page" << int(MERVO_Temp::PageSetVerifyDevice)
                                 << "lineEdit_Name" << int(SetVerifyDevice::NameLength);
    QTest::newRow("device model") << "page" << int(MERVO_Temp::PageSetVerifyDevice)
                                  << "lineEdit_Model" << int(SetVerifyDevice::ModelLength);
    QTest::newRow("device serial number")
        << "page" << int(MERVO_Temp::PageSetVerifyDevice) << "lineEdit_Number"
        << int(SetVerifyDevice::SerialNumberLength);
    QTest::newRow("signature") << "page" << int(MERVO_Temp::PageUserAdd) << "lineEdit_Autograph"
                               << int(UserRecordForm::SignatureLength);
    QTest::newRow("project name") << "project" << 0 << "lineEdit_Name"
                                  << int(ParametersSet::NameLength);
    QTest::newRow("project remark") << "project" << 0 << "lineEdit_Remarks"
                                    << int(ParametersSet::RemarkLength);
    QTest::newRow("calibration project name") << "calibration" << 0 << "lineEdit_Name"
                                              << int(CalibrationIndex::NameLength);
}

void TestFormsFit::printedFieldsTakeWhatPrints()
{
    QFETCH(QString, where);
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(int, limit);
    language(QStringLiteral("中文"));
    std::unique_ptr<QDialog> dialog;
    QWidget *host = m_window;
    // The host is the widget in which the field is looked up: the shared window for pages,
    // otherwise the dialog built here, which is deleted when the case ends.
    if (where == QStringLiteral("page")) {
        m_window->SwitchPage(page);
    } else if (where == QStringLiteral("project")) {
        dialog.reset(new ParametersSet);
        host = dialog.get();
    } else {
        m_window->Context()->PosterioriFlag = false;
        dialog.reset(MERVO_Temp::createWizardDialog(
            MERVO_Temp::WizardStep::CalibrationIndex, m_window->Context()));
        host = dialog.get();
    }
    if (dialog) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    QCoreApplication::processEvents();
    // The page's own field: the other pages' fields of that name are hidden.
    QLineEdit *edit = nullptr;
    // Several pages can hold a field of this name; the last visible one found is used.
    for (QLineEdit *e : host->findChildren<QLineEdit *>(field)) {
        if (e->isVisible())
            edit = e;
    }
    QVERIFY2(edit, qPrintable(field));
    edit->clear();
    edit->setFocus();
    // Five more characters than allowed are typed; with a limit of 20, 25 are typed and only the
    // first 20 may stay.
    const QString latin = QStringLiteral("W").repeated(limit + 5);
    QTest::keyClicks(edit, latin);
    QCOMPARE(edit->text(), latin.left(limit));
    // Chinese comes from the input method, a character at a time.
    edit->clear();
    // Each input method commit carries one character, the same one setText uses below; the field
    // must keep exactly the limit's count of them.
    for (int i = 0; i < limit + 5; ++i) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(QChar(0x4E2D)));
        QCoreApplication::sendEvent(edit, &commit);
    }
    QCOMPARE(edit->text(), QString(limit, QChar(0x4E2D)));
    // Pasted or set in one go, the same.
    edit->setText(QStringLiteral("中").repeated(limit + 1));
    QCOMPARE(edit->text().size(), limit);
    // Only page rows changed the shared window; dialogs are deleted by their unique_ptr.
    if (where == QStringLiteral("page"))
        m_window->SwitchPage(MERVO_Temp::PageNone);
}

// A device stored with longer texts before shows them whole when picked, so "保存" neither cuts
// them nor takes the cut serial number for a new device.
void TestFormsFit::storedDeviceTextsShowWhole()
{
    Tool::Struct_VerifyDevice device;
    device.Number = 2;
    // Stored through Tool directly, past the page's field limits, with texts 10 characters longer
    // than each field allows; the device stays in the shared database for later cases.
    device.Name = QStringLiteral("名").repeated(SetVerifyDevice::NameLength + 10);
    device.Mode = QStringLiteral("M").repeated(SetVerifyDevice::ModelLength + 10);
    device.SerialNumber = QStringLiteral("S").repeated(SetVerifyDevice::SerialNumberLength + 10);
    device.Manufacturer = QStringLiteral("制造单位");
    device.Date = QStringLiteral("2027-06-30 00:00:00");
    QVERIFY(Tool::addVerifyDevice(device));
    language(QStringLiteral("中文"));
    m_window->SwitchPage(MERVO_Temp::PageSetVerifyDevice);
    QCoreApplication::processEvents();
    auto *page = m_window->findChild<SetVerifyDevice *>();
    QVERIFY(page);
    auto *table = page->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    int row = -1;
    // The stored device is found by its serial number in column 3; the last matching row is used.
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 3) && table->item(r, 3)->text() == device.SerialNumber)
            row = r;
    }
    QVERIFY(row >= 0);
    table->selectRow(row);
    // Emitting the click fills the form as a user's click would; each field must show the stored
    // text in full.
    emit table->cellClicked(row, 0);
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("lineEdit_Name"))->text(), device.Name);
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("lineEdit_Model"))->text(), device.Mode);
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("lineEdit_Number"))->text(),
        device.SerialNumber);
    // The page's current serial number must be the stored one, not a shortened one that would look
    // like a new device on saving.
    QCOMPARE(page->CurrentSerialNumber(), device.SerialNumber);
    m_window->SwitchPage(MERVO_Temp::PageNone);
}

void TestFormsFit::windowsFitALaptop_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QRect>("area");
    // A panel of 40 pixels at the foot of the screen.
    const QRect laptop(0, 0, 1366, 728);
    const QRect small(0, 0, 1280, 680);
    QTest::newRow("run window, 1366 x 768") << "run" << laptop;
    QTest::newRow("run window, 1280 x 720") << "run" << small;
    QTest::newRow("main window, 1366 x 768") << "main" << laptop;
    QTest::newRow("main window, 1280 x 720") << "main" << small;
}

// On a laptop screen the online run window (three projects) and the main window (with the
// largest page) open inside the room the screen leaves, title bar included, with the run window's
// status line and 停止 button and the main window's status bar in view.
void TestFormsFit::windowsFitALaptop()
{
    QFETCH(QString, window);
    QFETCH(QRect, area);
    language(QStringLiteral("中文"));
    // The name carries the screen's height, the room plus the 40 px panel: 728 becomes
    // zh_run_1366x768.
    const QString name = QStringLiteral("zh_%1_%2x%3").arg(window).arg(area.width()).arg(area.height() + 40);
    auto inFrame = [&](QWidget *w) {
        // The frame is the window's position with its size grown by the margins ScreenFit expects
        // for the title bar and borders.
        const QRect frame(w->pos(), w->size().grownBy(ScreenFit::frameMargins(w)));
        QVERIFY2(area.contains(frame),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    };
    auto inView = [](QWidget *top, QWidget *part) {
        QVERIFY2(part && part->isVisible(), qPrintable(part ? part->objectName() : QString()));
        // The part's rectangle in the top window's coordinates must lie inside the window, not
        // just be visible.
        const QRect placed(part->mapTo(top, QPoint(0, 0)), part->size());
        QVERIFY2(top->rect().contains(placed), qPrintable(part->objectName()));
    };
    if (window == QStringLiteral("run")) {
        Struct_Context context = runContext();
        ParametersOnLine run;
        run.FillRun(&context);
        // The room is set before showing, so the window takes it into account as it opens.
        ScreenFit::setAvailableArea(&run, area);
        run.show();
        QVERIFY(QTest::qWaitForWindowExposed(&run));
        QCoreApplication::processEvents();
        inFrame(&run);
        inView(&run, run.findChild<QPushButton *>(QStringLiteral("pushButton_OK")));
        inView(&run, run.findChild<QLineEdit *>(QStringLiteral("lineEdit_Information")));
        QVERIFY(run.windowFlags() & Qt::WindowMaximizeButtonHint);
        // The status line takes the room beside 停止: an outage's text shows whole from its
        // first character.
        auto *status = run.findChild<QLineEdit *>(QStringLiteral("lineEdit_Information"));
        auto *stop = run.findChild<QPushButton *>(QStringLiteral("pushButton_OK"));
        for (const QString &text : { QStringLiteral("设备2_Fluke 2638A通讯异常，等待设备恢复..."),
                 QStringLiteral("正在备份数据库，扫描数据在备份后保存  设备2_Fluke 2638A通讯异常，"
                                "等待设备恢复...") }) {
            // Each message is sent as the run would send it; the cursor at 0 shows the text from
            // its first character, and the text's width plus 12 px must fit in the field.
            emit run.Information_signals(text);
            QCOMPARE(status->text(), text);
            QCOMPARE(status->cursorPosition(), 0);
            QVERIFY2(status->fontMetrics().horizontalAdvance(text) + 12 <= status->width(),
                qPrintable(QStringLiteral("%1 px field").arg(status->width())));
        }
        // The stop button starts no more than 20 px right of the status line, so the line takes
        // the room beside it.
        QVERIFY(stop->geometry().left() - status->geometry().right() <= 20);
        shoot(&run, name);
        return;
    }
    m_window->SwitchPage(MERVO_Temp::PageVerificationReport);
    // As the program's start-up keeps it.
    static bool kept = false;
    // keepOnScreen is applied to the shared window only on the first main-window row; later rows
    // reuse the same window.
    if (!kept)
        ScreenFit::keepOnScreen(m_window);
    kept = true;
    ScreenFit::setAvailableArea(m_window, area);
    // Hiding and showing again makes the window open anew inside the room just set.
    m_window->hide();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCoreApplication::processEvents();
    inFrame(m_window);
    inView(m_window, m_window->statusBar());
    inView(m_window, m_window->findChild<QLabel *>(QStringLiteral("label_Time")));
    shoot(m_window, name);
    // The device page's configuration list keeps room for a few rows: on a short screen the page
    // scrolls inside the window instead of squeezing the list.
    m_window->SwitchPage(MERVO_Temp::PageSetCollection);
    QCoreApplication::processEvents();
    auto *configs = m_window->findChild<QTableWidget *>(QStringLiteral("tableWidget_ChannelList"));
    QVERIFY(configs && configs->isVisible());
    // Whole rows that fit in the list's viewport: a 130 px viewport with 30 px rows holds 4.
    const int rowsInView
        = configs->viewport()->height() / configs->verticalHeader()->defaultSectionSize();
    QVERIFY2(rowsInView >= 4,
        qPrintable(QStringLiteral("%1 px, %2 rows").arg(configs->viewport()->height()).arg(rowsInView)));
    // An empty rectangle clears the room, and the shared window goes back to no page at 1600 x
    // 1000 for the cases after.
    ScreenFit::setAvailableArea(m_window, QRect());
    m_window->SwitchPage(MERVO_Temp::PageNone);
    m_window->move(0, 0);
    m_window->resize(1600, 1000);
}

void TestFormsFit::userFormShowsItsTextsWholeOnALaptop_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("modify");
    for (const QString &lang : { QStringLiteral("中文"), QStringLiteral("English") }) {
        const QString tag = lang == QStringLiteral("中文") ? "zh" : "en";
        QTest::newRow(qPrintable(tag + " adding page")) << lang << false;
        QTest::newRow(qPrintable(tag + " modify dialog")) << lang << true;
    }
}

// On a 1366 x 768 laptop the user form, of the adding page and of the modify dialog, shows every
// right's name, every security question, the expiry time and every hint whole, in both
// languages: no right lies beyond the panel's edge to be scrolled to, no text is cut.
void TestFormsFit::userFormShowsItsTextsWholeOnALaptop()
{
    QFETCH(QString, lang);
    QFETCH(bool, modify);
    language(lang);
    const QString tag = lang == QStringLiteral("中文") ? "zh" : "en";
    const QRect laptop(0, 0, 1366, 728);
    std::unique_ptr<UserModify> dialog;
    QWidget *window = m_window;
    // Lives as long as the dialog that keeps it.
    Struct_Context context;
    if (modify) {
        QList<Tool::Struct_UesrManagement> admins;
        // The administrator becomes the current user, and a copy renamed "other" is the user
        // edited, so the dialog edits someone other than the user who is logged in.
        QVERIFY(Tool::getUesrManagement(admins, QStringLiteral("Admin")) && !admins.isEmpty());
        context.CurrentUser = admins.first();
        Tool::Struct_UesrManagement user = context.CurrentUser;
        user.Name = QStringLiteral("other");
        dialog = std::make_unique<UserModify>(m_window);
        dialog->SetData(&context, user);
        window = dialog.get();
        ScreenFit::keepOnScreen(window);
        ScreenFit::setAvailableArea(window, laptop);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    } else {
        // The adding page is shown in the shared window, sized to the laptop's room and fitted
        // into it.
        m_window->SwitchPage(MERVO_Temp::PageUserAdd);
        ScreenFit::setAvailableArea(m_window, laptop);
        m_window->resize(laptop.size());
        ScreenFit::fit(m_window, laptop);
    }
    QCoreApplication::processEvents();
    const QMargins frame = ScreenFit::expectedFrame(window);
    // The window's width plus the frame's left and right must fit the laptop's width.
    QVERIFY2(window->width() + frame.left() + frame.right() <= laptop.width(),
        qPrintable(QString::number(window->width())));
    QStringList cut;
    // The rights: each box wide enough for its text, and inside the panel's view.
    QScrollArea *rights = nullptr;
    // The rights panel is the scroll area whose content holds the delete-acquisition check box.
    for (QScrollArea *area : window->findChildren<QScrollArea *>()) {
        if (area->widget() && area->widget()->findChild<QCheckBox *>("checkBox_DeleteAcquisition"))
            rights = area;
    }
    QVERIFY(rights);
    QVERIFY(rights->isVisible());
    const QRect view = rights->viewport()->rect();
    for (QCheckBox *box : rights->widget()->findChildren<QCheckBox *>()) {
        const QRect placed(box->mapTo(rights->viewport(), QPoint(0, 0)), box->size());
        // A right is cut when its box is narrower than its size hint or reaches past the
        // viewport's right edge, where it would have to be scrolled to.
        if (box->width() < box->sizeHint().width() || placed.right() > view.right())
            cut << box->text();
    }
    // The questions: each whole in the box's text field.
    auto *questions = window->findChild<QComboBox *>(QStringLiteral("comboBox_Problem"));
    QVERIFY(questions && questions->isVisible());
    QStyleOptionComboBox option;
    option.initFrom(questions);
    option.editable = questions->isEditable();
    const QRect field = questions->style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, questions);
    for (int i = 0; i < questions->count(); ++i) {
        if (questions->fontMetrics().horizontalAdvance(questions->itemText(i)) > field.width())
            cut << questions->itemText(i);
    }
    // The expiry time, the days and the hint of any empty field, whole in its field.
    for (QLineEdit *edit : window->findChild<QWidget *>(QStringLiteral("lineEdit_Name"))
                               ->parentWidget()
                               ->findChildren<QLineEdit *>()) {
        if (!edit->isVisible())
            continue;
        // An empty field shows its placeholder; a filled one its display text.
        const QString shown = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
        // Inside its frame and text margins, less QLineEdit's own 2 px a side.
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
        const int room = edit->style()
                             ->subElementRect(QStyle::SE_LineEditContents, &frame, edit)
                             .marginsRemoved(edit->textMargins())
                             .width()
            - 4;
        // Fields with text not in normal echo mode are skipped, since their characters are masked;
        // empty ones are still checked for their placeholder.
        if ((edit->echoMode() == QLineEdit::Normal || edit->text().isEmpty())
            && edit->fontMetrics().horizontalAdvance(shown) > room)
            cut << shown;
    }
    shoot(window, tag + (modify ? "_usermodify_1366x768" : "_useradd_1366x768"));
    // The window is put back before the verdict, so a failure does not leave the shared window
    // small or on the adding page.
    if (modify) {
        dialog->hide();
        dialog.reset();
    } else {
        ScreenFit::setAvailableArea(m_window, QRect());
        m_window->SwitchPage(MERVO_Temp::PageNone);
        m_window->move(0, 0);
        m_window->resize(1600, 1000);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
}

void TestFormsFit::runWindowsShowTheirTextsWholeOnALaptop_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("window");
    // The room a laptop's screen leaves above its panel.
    QTest::addColumn<QRect>("laptop");
    // Ten windows on two screens in two languages give 40 rows, each tagged like "zh run
    // 1366x768".
    for (const QString &lang : { QStringLiteral("中文"), QStringLiteral("English") }) {
        const QString tag = lang == QStringLiteral("中文") ? "zh" : "en";
        for (const char *window :
            { "run", "mode", "project", "channels", "calibrationindex", "calibrationchannels",
                "calibrationafter", "calibrationchannelsafter", "calibration", "export" }) {
            QTest::newRow(qPrintable(tag + " " + window + " 1366x768"))
                << lang << QString::fromLatin1(window) << QRect(0, 0, 1366, 728);
            QTest::newRow(qPrintable(tag + " " + window + " 1280x720"))
                << lang << QString::fromLatin1(window) << QRect(0, 0, 1280, 680);
        }
    }
}

// On a laptop (1366 x 768, 1280 x 720) the run window and the wizard's windows show every label,
// button, box, tab and table heading and cell whole on each of their tabs, in both languages.
void TestFormsFit::runWindowsShowTheirTextsWholeOnALaptop()
{
    QFETCH(QString, lang);
    QFETCH(QString, window);
    QFETCH(QRect, laptop);
    language(lang);
    Struct_Context context = runContext();
    // A project of the longest type's name, as the wizard's project dialog shows it.
    context.ProjectInfos[0] = context.Projects.first();
    // The unit as the device page registers it: a fifth unit, its serial number a Fluke's whole
    // answer to "*IDN?", its channel file of long probe labels with channels that cannot be
    // calibrated beside those that can.
    Tool::Struct_AcquisitionDevice unit = context.AcquisitionDevice;
    unit.Number = 5;
    unit.SerialNumber = QString::fromLatin1(sim::SimFlukeDaq::Identification2638A);
    unit.ChannelConfig = QStringLiteral("灭菌柜长标签探头");
    Tool::Struct_ChannelConfig probes;
    probes.Name = unit.ChannelConfig;
    probes.Time = QStringLiteral("2026-01-01 00:00:00");
    probes.Mode = unit.Model;
    for (int c = 0; c < 12; ++c) {
        // Every fourth channel (104, 108, 112) is a voltage channel in volts, the others
        // temperature channels in degrees.
        const bool temperature = c % 4 != 3;
        probes.ChannelNumber << QString::number(101 + c);
        probes.ChannelLabel << QStringLiteral("Chamber load top left rear probe %1").arg(101 + c);
        probes.ChannelType << (temperature ? QStringLiteral("热电偶") : QStringLiteral("直流电压"));
        probes.ChannelFunction << QStringLiteral("T");
        probes.ChannelUnit << (temperature ? QStringLiteral("℃") : QStringLiteral("V"));
    }
    probes.Number = probes.ChannelNumber.size();
    // The configuration lives on in the shared database, so only the first row that needs it adds
    // it; later rows find it by name.
    Tool::Struct_ChannelConfig stored = Tool::getChannelConfigName(probes.Name);
    if (stored.Name.isEmpty())
        QVERIFY(Tool::addChannelConfig(probes));
    context.AcquisitionDevice = unit;
    context.SelectedDevices = { unit };
    context.AcquisitionDeviceList = { unit };
    context.BatchChNum = 4;
    // The prior calibration the check after one starts from: every verdict a channel can have.
    Tool::Struct_Calibration prior;
    prior.Name = QStringLiteral("一号脉动真空灭菌柜温度验证探头二〇二六年第一季度验前校准");
    prior.AddUser = QStringLiteral("Admin");
    prior.AddTime = QStringLiteral("2026-01-02 00:00:00");
    prior.CollectionNumber = QString::number(unit.Number);
    prior.CollectionModel = unit.Model;
    prior.CollectionSN = unit.SerialNumber;
    prior.BatchChNum = QStringLiteral("4");
    prior.CalibrationDot = QStringList { "50.00", "80.00", "100.00" };
    prior.ChConfigName = probes.Name;
    prior.ChannelNumber = probes.ChannelNumber.join(QLatin1Char(','));
    prior.ChannelLabel = probes.ChannelLabel.join(QLatin1Char(','));
    QStringList verdicts;
    // The four verdicts repeat across the channels: 101 gets the first, 102 the second, 105 the
    // first again.
    for (int c = 0; c < probes.ChannelNumber.size(); ++c)
        verdicts << QStringList { "合格", "不合格:后偏差", "未校准", "无效" }.at(c % 4);
    prior.ChannelState = verdicts.join(QLatin1Char(','));
    // Like the configuration, the prior calibration is stored only once for all rows.
    if (Tool::getPriorCalibrationChConfigName(probes.Name).isEmpty())
        QVERIFY(Tool::addCalibration(QStringLiteral("Prior"), prior));
    context.PriorCalibration = prior;
    // "project" and "export" are built on their own below; every other window name maps to a
    // wizard step here.
    const QMap<QString, MERVO_Temp::WizardStep> steps {
        { "run", MERVO_Temp::WizardStep::ParametersOnLine },
        { "mode", MERVO_Temp::WizardStep::ParametersMode },
        { "channels", MERVO_Temp::WizardStep::ParametersChannel },
        { "calibrationindex", MERVO_Temp::WizardStep::CalibrationIndex },
        { "calibrationchannels", MERVO_Temp::WizardStep::CalibrationChPrior },
        { "calibrationafter", MERVO_Temp::WizardStep::CalibrationIndexPosteriori },
        { "calibrationchannelsafter", MERVO_Temp::WizardStep::CalibrationChPosteriori },
        { "calibration", MERVO_Temp::WizardStep::Calibration }
    };
    std::unique_ptr<QDialog> dialog;
    // The report's choices for a run of the longest type's name, its F-values asked for.
    Struct_ReportExport record;
    record.SterilizationType = context.Projects.first().SterilizationType;
    record.SterilizationT0 = context.Projects.first().SterilizationT0;
    record.SterilizationZ = context.Projects.first().SterilizationZ;
    record.SterilizationCount = context.Projects.first().SterilizationCount;
    record.CollectionInterval = QStringLiteral("30");
    record.Unit1 = QStringLiteral("℃");
    record.UnitCount1 = 12;
    record.Start = QDateTime::currentDateTime();
    record.End = record.Start.addSecs(72 * 3600);
    // Every segment is given a count of 1.
    for (Struct_Segment &segment : record.Segments)
        segment.Count = QStringLiteral("1");
    if (window == QLatin1String("export")) {
        auto *choices = new VerificationReportExport(nullptr);
        choices->SetData(&record, true, true);
        dialog.reset(choices);
        // Clicking the F-value box shows the extra choices it brings, so their texts are measured
        // as well.
        choices->findChild<QCheckBox *>(QStringLiteral("checkBox_F"))->click();
    } else if (window == QLatin1String("project")) {
        auto *project = new ParametersSet(nullptr);
        project->SetData(&context, 0);
        dialog.reset(project);
    } else {
        dialog.reset(MERVO_Temp::createWizardDialog(steps.value(window), &context));
    }
    QVERIFY(dialog);
    // The dialog keeps itself inside the laptop's room before it is shown, as the program's
    // start-up keeps it.
    ScreenFit::keepOnScreen(dialog.get());
    ScreenFit::setAvailableArea(dialog.get(), laptop);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCoreApplication::processEvents();
    shoot(dialog.get(),
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    QStringList cut = cutTextsOnEveryTab(dialog.get());
    // The stored channel types and verdicts in the user's language.
    if (lang == QStringLiteral("English") && window == QLatin1String("calibrationchannelsafter")) {
        const auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget_List"));
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c : { 2, 3 }) {
                const QString text = table->item(r, c)->text();
                if (std::any_of(
                        text.begin(), text.end(), [](QChar ch) { return ch.unicode() >= 0x3000; }))
                    cut << QStringLiteral("untranslated \"%1\"").arg(text);
            }
        }
    }
    const QRect frame = dialog->frameGeometry();
    // A window reaching beyond the room is reported with its size and position, alongside any cut
    // texts.
    if (!laptop.contains(frame))
        cut << QStringLiteral("the window, %1x%2 at %3,%4, beyond the screen")
                   .arg(QString::number(frame.width()), QString::number(frame.height()),
                       QString::number(frame.x()), QString::number(frame.y()));
    // The dialog is hidden before the verdict; its unique_ptr deletes it whether the case passes
    // or fails.
    dialog->hide();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
}

QTEST_MAIN(TestFormsFit)
#include "tst_formsfit.moc"
