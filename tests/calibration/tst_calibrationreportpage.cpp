/*
 * Drives the prior and posteriori calibration report pages through Qt Test against a fresh
 * database for each test. It checks the table order and filter, the detail lines, opening a
 * project, delete and export rights, and export failures. init opens a database in a new temporary
 * directory and stores three projects of each kind; cleanup clears the page's static file chooser
 * and closes the database, so every test starts from the same rows. Pages are built by the page
 * template around the shared context, whose user rights a test sets before building. Modal boxes
 * are answered in advance through ModalResponder, whose seen list is read afterwards, and audit
 * rows are counted straight from AuditLog.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "CalibrationFixture.h"
#include "CalibrationReportPosteriori.h"
#include "CalibrationReportPrior.h"
#include "Fonts.h"
#include "ModalResponder.h"
#include "PasswordHash.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "support/DiskBallast.h"
#include "support/SmallDisk.h"

namespace {

// Counts AuditLog rows whose type and details both match exactly. A failed query, or one that
// yields no row, gives -1, so it can never pass for an expected 0 or 1. It uses the default
// connection, the one init opens.
int auditRows(const QString &type, const QString &details)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM AuditLog WHERE Type = ? AND Details = ?"));
    q.addBindValue(type);
    q.addBindValue(details);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// Returns the first child action whose text matches exactly, or nullptr when none does; callers
// hand the result straight to onGrpMenuTriggered.
QAction *action(QWidget *page, const QString &text)
{
    for (QAction *a : page->findChildren<QAction *>()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

// Builds a callback that writes text into the first QLineEdit of a dialog, leaving a dialog
// without one untouched. Paired with responder.answer, it fills the password box before that box
// is accepted.
std::function<void(QWidget *)> typeText(const QString &text)
{
    return [text](QWidget *dialog) {
        if (auto *edit = dialog->findChild<QLineEdit *>())
            edit->setText(text);
    };
}

// Presses the page's 导出, the box that follows answered OK; false when no box came.
bool pressExport(QWidget *page, ModalResponder &responder)
{
    // The answer is registered before the click, since the click is where the box opens.
    responder.answer(QStringLiteral("OK"));
    page->findChild<QPushButton *>(QStringLiteral("pushButton_Export"))->click();
    return responder.waitDone();
}

// Starts from the fixture's prior project with the state list "合格,不合格:前偏差,无效" and fills the fields
// the detail lines read. detailLines expects the last line to be "通道校准状态：合格,不合格,无效", so the ":前偏差"
// part of a state does not reach the report. The limits "0.50,0.30,0.40" come back comma-joined
// for prior and space-joined for posteriori.
Tool::Struct_Calibration storedProject(const QString &name, const QString &time)
{
    Tool::Struct_Calibration p = CalibrationFixture::priorProject(
        name, QStringLiteral("cfg"), time, QStringLiteral("合格,不合格:前偏差,无效"));
    p.CollectionSignalMode = QStringLiteral("网络");
    p.CollectionRate = QStringLiteral("快速");
    p.DeviationIndex_Back = QStringLiteral("0.50,0.30,0.40");
    p.PriorName = QStringLiteral("源");
    p.StabilityIndex_Temp = QStringLiteral("0.20");
    p.StabilityIndex_Time = QStringLiteral("5");
    p.Delay = QStringLiteral("0");
    p.CalibrationTime = QStringLiteral("3");
    return p;
}

} // namespace

// Each private slot is one Qt Test case, run between init and cleanup; a slot ending in _data
// supplies the rows for the slot of the same name.
class TestCalibrationReportPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newestFirstAndTheFilter();
    void detailLines_data();
    void detailLines();
    void doubleClickOpensAndAudits();
    void viewActionLeavesExportDisabled();
    void deleteRights_data();
    void deleteRights();
    void failedDeleteKeepsTheSamples();
    void exportRights_data();
    void exportRights();
    void exportWritesTheReport();
    void exportToAFolderItCannotWrite();
    void exportToADiskWithoutRoom_data();
    void exportToADiskWithoutRoom();
    void settingsKeysRoundTrip();

private:
    // Pages have no parent; the caller's unique_ptr owns the page, so it is destroyed when the
    // test's scope ends.
    template <typename Page> std::unique_ptr<Page> page();
    // Looks the table up by object name; the result is nullptr if the page has no such child.
    QTableWidget *table(QWidget *page) const
    {
        return page->findChild<QTableWidget *>(QStringLiteral("tableWidget_Data"));
    }

    // Holds the database and every exported file. It is created in init and deleted in cleanup, so
    // no file from one test reaches the next.
    QTemporaryDir *m_dir = nullptr;
    // Handed to every page. init resets it to user Admin, whose stored hash is of "secret", the
    // password the delete tests type; the rights flags keep their defaults until a test sets them.
    Struct_Context m_context;
};

void TestCalibrationReportPage::initTestCase()
{
    Fonts::installSubstitutions();
    // Keeps the application running when a shown page is destroyed at the end of a test, since
    // that page is often the last window.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestCalibrationReportPage::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
    m_context = Struct_Context();
    m_context.CurrentUser.Name = QStringLiteral("Admin");
    m_context.CurrentUser.Password = PasswordHash::hash(QStringLiteral("secret"));
    m_context.DataAccuracy = 2;
    // Each kind gets January, March and February in that insertion order, so a table showing March
    // first and January last proves it sorts by time. The quote in "一月'1" is what the filter test
    // searches for.
    for (const auto &kind : { QStringLiteral("Prior"), QStringLiteral("Posteriori") }) {
        QVERIFY(Tool::addCalibration(
            kind, storedProject(QStringLiteral("一月'1"), QStringLiteral("2024-01-05 08:00:00"))));
        QVERIFY(Tool::addCalibration(
            kind, storedProject(QStringLiteral("三月"), QStringLiteral("2024-03-05 08:00:00"))));
        QVERIFY(Tool::addCalibration(
            kind, storedProject(QStringLiteral("二月"), QStringLiteral("2024-02-05 08:00:00"))));
    }
}

void TestCalibrationReportPage::cleanup()
{
    // Export tests install choosers that capture locals by reference (asked, chosen), which no
    // longer exist once the test returns, so the chooser must be cleared before the next test.
    CalibrationReportPage::setFileChooser({});
    TestDatabase::closeDefault();
    delete m_dir;
    m_dir = nullptr;
}

template <typename Page> std::unique_ptr<Page> TestCalibrationReportPage::page()
{
    auto p = std::make_unique<Page>(nullptr);
    // The context is set before show, so the page already has the user and its accuracy when it
    // first loads.
    p->SetData(&m_context);
    p->show();
    return p;
}

void TestCalibrationReportPage::newestFirstAndTheFilter()
{
    auto p = page<CalibrationReportPrior>();
    QTableWidget *t = table(p.get());
    // Eleven columns, with the channel file name as the last header.
    QCOMPARE(t->columnCount(), 11);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("三月"));
    QCOMPARE(t->item(2, 0)->text(), QStringLiteral("一月'1"));
    QCOMPARE(t->horizontalHeaderItem(10)->text(), QStringLiteral("通道文件名称"));
    // Filter text holding a single quote must still return exactly the one project whose name
    // contains it.
    p->findChild<QLineEdit *>(QStringLiteral("lineEdit_Query"))->setText(QStringLiteral("'1"));
    p->findChild<QPushButton *>(QStringLiteral("pushButton_Query"))->click();
    QCOMPARE(t->rowCount(), 1);
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("一月'1"));
    // Exactly one audit row: the query click logs it, and showing the page did not add another
    // with these details.
    QCOMPARE(auditRows(QStringLiteral("报告管理"), QStringLiteral("查询验前报告")), 1);
    p->findChild<QLineEdit *>(QStringLiteral("lineEdit_Query"))->setText(QStringLiteral("无"));
    p->findChild<QPushButton *>(QStringLiteral("pushButton_Query"))->click();
    // A filter that matches nothing leaves the table empty.
    QCOMPARE(t->rowCount(), 0);
}

void TestCalibrationReportPage::detailLines_data()
{
    QTest::addColumn<bool>("posteriori");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("limits");
    QTest::newRow("prior") << false << 36 << "校后偏差指标：0.50,0.30,0.40";
    QTest::newRow("posteriori") << true << 37 << "校后偏差指标：0.50 0.30 0.40";
}

void TestCalibrationReportPage::detailLines()
{
    QFETCH(bool, posteriori);
    QFETCH(int, count);
    QFETCH(QString, limits);
    // Built with an empty time, so the lines do not depend on a stored timestamp.
    const QStringList lines = CalibrationReportPage::DetailLines(
        storedProject(QStringLiteral("P"), QString()), posteriori);
    QCOMPARE(lines.size(), count);
    QCOMPARE(lines.at(31), limits);
    QCOMPARE(lines.at(10), QStringLiteral("扫描间隔：秒"));
    QCOMPARE(lines.last(), QStringLiteral("通道校准状态：合格,不合格,无效"));
    QCOMPARE(lines.contains(QStringLiteral("验前校准名称：源")), posteriori);
    // Minutes in the interface's word, as everywhere else.
    for (const QString &line : lines)
        QVERIFY2(!line.contains(QRegularExpression(QStringLiteral("(?<![A-Za-z])min\\b"))),
            qPrintable(line));
    // Each of these heads must appear on exactly one line, and that line must end in 分钟; the
    // values behind them are set in storedProject.
    for (const char *head : { "采样延迟：", "探头稳定指标：", "校准时长：" }) {
        const QStringList found = lines.filter(QString::fromUtf8(head));
        QVERIFY2(found.size() == 1 && found.first().endsWith(QStringLiteral("分钟")), head);
    }
}

void TestCalibrationReportPage::doubleClickOpensAndAudits()
{
    auto p = page<CalibrationReportPosteriori>();
    auto *exportButton = p->findChild<QPushButton *>(QStringLiteral("pushButton_Export"));
    QVERIFY(!exportButton->isEnabled());
    // Emitting the table's signal directly acts as a double-click on row 1, which is 二月 because
    // rows run newest first. This opens the project, enables export, fills the text and logs one
    // audit row.
    QMetaObject::invokeMethod(table(p.get()), "cellDoubleClicked", Q_ARG(int, 1), Q_ARG(int, 0));
    QVERIFY(exportButton->isEnabled());
    const QString text
        = p->findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit_Data"))->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("项目名称:二月")));
    QCOMPARE(auditRows(QStringLiteral("报告管理"), QStringLiteral("查看验后校准项目：二月")), 1);
}

void TestCalibrationReportPage::viewActionLeavesExportDisabled()
{
    auto p = page<CalibrationReportPrior>();
    QTableWidget *t = table(p.get());
    t->setCurrentCell(0, 0);
    // Opening through the "查看项目" action on the current row 0 (三月) shows the same details. Unlike a
    // double-click, it keeps export disabled and logs no audit row.
    QMetaObject::invokeMethod(p.get(), "onGrpMenuTriggered",
        Q_ARG(QAction *, action(p.get(), QStringLiteral("查看项目"))));
    QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("pushButton_Export"))->isEnabled());
    QVERIFY(p->findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit_Data"))
                ->toPlainText()
                .startsWith(QStringLiteral("项目名称:三月")));
    QCOMPARE(auditRows(QStringLiteral("报告管理"), QStringLiteral("查看验前校准项目：三月")), 0);
}

void TestCalibrationReportPage::deleteRights_data()
{
    QTest::addColumn<bool>("posteriori");
    QTest::addColumn<bool>("deletePrior");
    QTest::addColumn<bool>("deletePosteriori");
    QTest::addColumn<QString>("password"); // empty: cancelled
    QTest::addColumn<QString>("message"); // empty: deleted
    // In the second row the user holds only the prior right while deleting a posteriori project,
    // so the refusal message comes without any password box.
    QTest::newRow("prior, right, good password") << false << true << false << "secret"
                                                 << "";
    QTest::newRow("posteriori with DeletePrior only") << true << true << false << "secret"
                                                      << "此用户无权限删除数据!";
    QTest::newRow("posteriori, right") << true << false << true << "secret"
                                       << "";
    QTest::newRow("wrong password") << false << true << false << "nope"
                                    << "密码错误!";
    // "-" marks the case where the project stays but no message box follows the cancelled password
    // box.
    QTest::newRow("cancelled") << false << true << false << ""
                               << "-";
}

void TestCalibrationReportPage::deleteRights()
{
    QFETCH(bool, posteriori);
    QFETCH(bool, deletePrior);
    QFETCH(bool, deletePosteriori);
    QFETCH(QString, password);
    QFETCH(QString, message);
    m_context.CurrentUser.DeletePrior = deletePrior;
    m_context.CurrentUser.DeletePosteriori = deletePosteriori;
    std::unique_ptr<CalibrationReportPage> p;
    if (posteriori)
        p = page<CalibrationReportPosteriori>();
    else
        p = page<CalibrationReportPrior>();
    // Opens row 0, 三月, the project the delete action acts on.
    QMetaObject::invokeMethod(table(p.get()), "cellDoubleClicked", Q_ARG(int, 0), Q_ARG(int, 0));
    const QString kind = posteriori ? QStringLiteral("Posteriori") : QStringLiteral("Prior");
    Tool::Struct_CalibrationData sample;
    sample.Name = QStringLiteral("三月");
    sample.Number = sample.Batch = QStringLiteral("0");
    sample.State = QStringLiteral("校准后指标");
    sample.Data = QStringList { "1" };
    // A sample is stored under 三月, so the test can see that a successful delete removes samples
    // together with the project.
    QVERIFY(Tool::addCalibrationData(kind, sample));

    ModalResponder responder;
    const bool allowed = posteriori ? deletePosteriori : deletePrior;
    // A password box is expected only when the user holds the right for this page's kind. An empty
    // password cancels it; otherwise the password is typed and accepted.
    if (allowed) {
        if (password.isEmpty())
            responder.answer(QStringLiteral("Cancel"));
        else
            responder.answer(QStringLiteral("OK"), typeText(password));
    }
    // Any expected message box is accepted with OK, so waitDone can finish.
    if (!message.isEmpty() && message != QLatin1String("-"))
        responder.answer(QStringLiteral("OK"));
    QAction *deleteAction = action(p.get(), QStringLiteral("删除项目"));
    QMetaObject::invokeMethod(p.get(), "onGrpMenuTriggered", Q_ARG(QAction *, deleteAction));
    QVERIFY(responder.waitDone());
    // A project counts as gone when the lookup by name returns an empty name.
    const bool gone = (posteriori ? Tool::getPosterioriCalibrationName(QStringLiteral("三月"))
                                  : Tool::getPriorCalibrationName(QStringLiteral("三月")))
                          .Name.isEmpty();
    // Only a case with no expected message deletes; a refusal, a wrong password or a cancel keeps
    // the project.
    QCOMPARE(gone, message.isEmpty());
    if (message.isEmpty()) {
        // After the delete the table shows the two remaining projects, and no sample of 三月 is
        // left.
        QCOMPARE(table(p.get())->rowCount(), 2);
        QList<Tool::Struct_CalibrationData> rows;
        Tool::getCalibrationData(rows, kind, QStringLiteral("三月"));
        QVERIFY(rows.isEmpty());
        QCOMPARE(auditRows(QStringLiteral("报告管理"),
                     (posteriori ? QStringLiteral("删除验后校准项目：")
                                 : QStringLiteral("删除验前校准项目："))
                         + QStringLiteral("三月")),
            1);
    } else if (message != QLatin1String("-")) {
        QCOMPARE(responder.seen().constLast().text, message);
    } else {
        QCOMPARE(responder.seen().size(), 1); // the password box only
    }
}

void TestCalibrationReportPage::failedDeleteKeepsTheSamples()
{
    m_context.CurrentUser.DeletePrior = true;
    auto p = page<CalibrationReportPrior>();
    // Opens 三月, the project whose deletion the trigger below refuses.
    QMetaObject::invokeMethod(table(p.get()), "cellDoubleClicked", Q_ARG(int, 0), Q_ARG(int, 0));
    Tool::Struct_CalibrationData sample;
    sample.Name = QStringLiteral("三月");
    sample.Number = sample.Batch = QStringLiteral("0");
    sample.State = QStringLiteral("校准后指标");
    sample.Data = QStringList { "1" };
    QVERIFY(Tool::addCalibrationData(QStringLiteral("Prior"), sample));
    // The project row refuses to go, so the whole delete fails.
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON PriorCalibration "
                                  "BEGIN SELECT RAISE(ABORT, 'kept'); END")));

    ModalResponder responder;
    // The first answer types the password into its box; the second accepts the failure message
    // that follows.
    responder.answer(QStringLiteral("OK"), typeText(QStringLiteral("secret")));
    responder.answer(QStringLiteral("OK"));
    QAction *deleteAction = action(p.get(), QStringLiteral("删除项目"));
    QMetaObject::invokeMethod(p.get(), "onGrpMenuTriggered", Q_ARG(QAction *, deleteAction));
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().constLast().text, QStringLiteral("删除数据失败!"));
    QCOMPARE(Tool::getPriorCalibrationName(QStringLiteral("三月")).Name, QStringLiteral("三月"));
    QList<Tool::Struct_CalibrationData> rows;
    Tool::getCalibrationData(rows, QStringLiteral("Prior"), QStringLiteral("三月"));
    // The sample survives, so removing the samples did not stand once the project delete failed;
    // no audit row is written either.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(auditRows(QStringLiteral("报告管理"), QStringLiteral("删除验前校准项目：三月")), 0);
}

void TestCalibrationReportPage::exportRights_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("exportPdf");
    // Each right alone is refused: export needs both the download right for the kind and
    // ExportPDF.
    QTest::newRow("ExportPDF alone") << false << true;
    QTest::newRow("download alone") << true << false;
}

void TestCalibrationReportPage::exportRights()
{
    QFETCH(bool, download);
    QFETCH(bool, exportPdf);
    m_context.CurrentUser.DownloadPrior = download;
    m_context.CurrentUser.ExportPDF = exportPdf;
    bool asked = false;
    // Records whether a path was asked for. The refusal must come before the chooser is called, so
    // asked must stay false.
    CalibrationReportPage::setFileChooser([&asked](QWidget *, const QString &) {
        asked = true;
        return QString();
    });
    auto p = page<CalibrationReportPrior>();
    QMetaObject::invokeMethod(table(p.get()), "cellDoubleClicked", Q_ARG(int, 0), Q_ARG(int, 0));
    ModalResponder responder;
    QVERIFY(pressExport(p.get(), responder));
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("当前用户没有权限使用该功能!"));
    QVERIFY(!asked);
}

void TestCalibrationReportPage::exportWritesTheReport()
{
    m_context.CurrentUser.DownloadPosteriori = true;
    m_context.CurrentUser.ExportPDF = true;
    const QString path = m_dir->filePath(QStringLiteral("report.pdf"));
    // The chooser returns a fixed path, so the success text can be compared with its
    // native-separator form.
    CalibrationReportPage::setFileChooser([path](QWidget *, const QString &) { return path; });
    auto p = page<CalibrationReportPosteriori>();
    QMetaObject::invokeMethod(table(p.get()), "cellDoubleClicked", Q_ARG(int, 0), Q_ARG(int, 0));
    ModalResponder responder;
    QVERIFY(pressExport(p.get(), responder));
    QCOMPARE(responder.seen().at(0).text,
        QStringLiteral("报表生成成功!\n报表已保存为：") + QDir::toNativeSeparators(path));
    QVERIFY(QFile::exists(path));
    // The audit row names 三月, the project in row 0 that was opened.
    QCOMPARE(auditRows(QStringLiteral("报告管理"), QStringLiteral("导出验后校准项目：三月")), 1);

    // After a delete the project has no name and no set points: nothing is written, no row.
    m_context.CurrentUser.DeletePosteriori = true;
    // Deletes 三月 through the page with the right, answering the password box.
    responder.answer(QStringLiteral("OK"), typeText(QStringLiteral("secret")));
    QMetaObject::invokeMethod(p.get(), "onGrpMenuTriggered",
        Q_ARG(QAction *, action(p.get(), QStringLiteral("删除项目"))));
    QVERIFY(responder.waitDone());
    const QString second = m_dir->filePath(QStringLiteral("second.pdf"));
    CalibrationReportPage::setFileChooser([second](QWidget *, const QString &) { return second; });
    // 二月 is also removed directly through Tool before the second export.
    QVERIFY(Tool::deletePosterioriCalibration(QStringLiteral("二月")));
    // The responder is reused, so the last box seen is the one from this export.
    QVERIFY(pressExport(p.get(), responder));
    QCOMPARE(responder.seen().constLast().text, QStringLiteral("数据异常，生成报表失败!"));
    QVERIFY(!QFile::exists(second));
}

// A folder that takes no file is named with the reason before anything is written, as the
// verification export names it: the user is sent to the folder, not to the data. (Every file
// made in /sys is refused, root's too.)
void TestCalibrationReportPage::exportToAFolderItCannotWrite()
{
    m_context.CurrentUser.DownloadPrior = true;
    m_context.CurrentUser.ExportPDF = true;
    // Each export is sent to a path inside /sys.
    CalibrationReportPage::setFileChooser(
        [](QWidget *, const QString &) { return QStringLiteral("/sys/report"); });
    auto p = page<CalibrationReportPrior>();
    QMetaObject::invokeMethod(table(p.get()), "cellDoubleClicked", Q_ARG(int, 0), Q_ARG(int, 0));
    ModalResponder responder;
    QVERIFY(pressExport(p.get(), responder));
    // Exactly one box, the warning naming the folder /sys; no success box follows it.
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).title, QStringLiteral("警告"));
    QCOMPARE(responder.seen().at(0).text,
        QStringLiteral("路径设置错误!\n保存位置无法写入：/sys（没有写入权限）"));
    QVERIFY(!QFile::exists(QStringLiteral("/sys/report.pdf")));
    // A refused export writes no audit row.
    QCOMPARE(auditRows(QStringLiteral("报告管理"), QStringLiteral("导出验前校准项目：三月")), 0);
}

void TestCalibrationReportPage::exportToADiskWithoutRoom_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("too small for the report") << false;
    QTest::newRow("no byte free") << true;
}

// A report that does not fit its disk is not told as saved: the box names the folder and says
// the disk is full, before anything is written when no byte is free, with the room free and
// needed when the report met the end of the room. Nothing carries the report's name, no
// temporary stays, no audit row.
void TestCalibrationReportPage::exportToADiskWithoutRoom()
{
    QFETCH(bool, full);
    m_context.CurrentUser.DownloadPrior = true;
    m_context.CurrentUser.ExportPDF = true;
    // The same report where it has room, for its size.
    QString chosen = m_dir->filePath(QStringLiteral("roomy.pdf"));
    // chosen is captured by reference, so assigning it later sends the next export to the new
    // path.
    CalibrationReportPage::setFileChooser([&chosen](QWidget *, const QString &) { return chosen; });
    auto p = page<CalibrationReportPrior>();
    QMetaObject::invokeMethod(table(p.get()), "cellDoubleClicked", Q_ARG(int, 0), Q_ARG(int, 0));
    ModalResponder responder;
    QVERIFY(pressExport(p.get(), responder));
    QVERIFY(responder.seen().constLast().text.startsWith(QStringLiteral("报表生成成功!")));
    const qint64 size = QFileInfo(chosen).size();
    // The first export, to the roomy disk, measures the report; it must be over 16 KiB for the
    // halved disk to be meaningfully small.
    QVERIFY2(size > 16 * 1024, qPrintable(QString::number(size)));

    // The full case uses 64; otherwise the size is half the report's bytes divided by 1024, so a
    // 40000-byte report gives 20000 / 1024 = 19.
    SmallDisk disk(m_dir->filePath(QStringLiteral("disk")), full ? 64 : int(size / 2 / 1024));
    // Without a mounted disk the case is skipped with the disk's own error text.
    if (!disk.mounted())
        QSKIP(qPrintable(disk.error()));
    // fillDisk leaves no byte free on the small disk, which later holds only its ballast entry.
    if (full)
        QVERIFY(fillDisk(disk.path()));
    chosen = QDir(disk.path()).filePath(QStringLiteral("report.pdf"));
    QVERIFY(pressExport(p.get(), responder));
    const ModalResponder::Seen said = responder.seen().constLast();
    if (full) {
        QCOMPARE(said.title, QStringLiteral("警告"));
        QCOMPARE(said.text,
            QStringLiteral("路径设置错误!\n保存位置无法写入：%1（存储空间已满）").arg(disk.path()));
    } else {
        QCOMPARE(said.title, QStringLiteral("提示"));
        const QRegularExpression text(
            QStringLiteral("^生成报表失败!\n报表未能保存到：%1（存储空间已满，可用\\d+千字节，"
                           "需要\\d+千字节）$")
                .arg(QRegularExpression::escape(disk.path())));
        QVERIFY2(text.match(said.text).hasMatch(), qPrintable(said.text));
    }
    // Hidden entries are listed too, so no temporary file can hide; the full disk keeps only its
    // ballast.
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        full ? QStringList { QStringLiteral("ballast") } : QStringList());
    // The single audit row comes from the first, successful export to roomy.pdf; the failed export
    // adds none.
    QCOMPARE(auditRows(QStringLiteral("报告管理"), QStringLiteral("导出验前校准项目：三月")), 1);
}

void TestCalibrationReportPage::settingsKeysRoundTrip()
{
    // Three report settings are written before a page is built and destroyed in the inner scope.
    // Reading them back afterwards shows that opening and closing the page leaves them unchanged.
    QVERIFY(Tool::modifySystemSetBool(QStringLiteral("ReportSet_Autograph"), true));
    QVERIFY(Tool::modifySystemSet(
        QStringLiteral("ReportSet_AutographMode"), QStringLiteral("首尾手签")));
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Verifier"), QStringLiteral("张")));
    {
        auto p = page<CalibrationReportPrior>();
    }
    QString mode;
    QVERIFY(Tool::getSystemSet(QStringLiteral("ReportSet_AutographMode"), mode));
    QCOMPARE(mode, QStringLiteral("首尾手签"));
    bool autograph = false;
    QVERIFY(Tool::getSystemSetBool(QStringLiteral("ReportSet_Autograph"), autograph));
    QVERIFY(autograph);
    QString verifier;
    QVERIFY(Tool::getSystemSet(QStringLiteral("ReportSet_Verifier"), verifier));
    QCOMPARE(verifier, QStringLiteral("张"));
}

// QTEST_MAIN supplies main along with the application object the widgets need; the moc include
// below is required because this .cpp declares a Q_OBJECT class.
QTEST_MAIN(TestCalibrationReportPage)
#include "tst_calibrationreportpage.moc"
