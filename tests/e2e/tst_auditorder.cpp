/*
 * Checks, for each page that stores a change, that a refused database write leaves no audit rows
 * and that a later successful save writes its rows exactly once. Each data row picks one case. The
 * test stores what that case needs, opens the page and clears the audit rows written while
 * opening. It then makes the database refuse the case's write, tries the save and checks that
 * nothing was stored or audited. Last it allows writes again, clears the audit, runs the same save
 * closure and expects the change plus exactly the case's rows. The page object lives through both
 * attempts, so what the failed try left on the page carries into the retry.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "../admin/UserFixture.h"
#include "Layout.h"
#include "ModalResponder.h"
#include "SetChannel.h"
#include "SetCollection.h"
#include "SetVerifyDevice.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "UserAdd.h"
#include "UserModify.h"
#include "UserQuery.h"

using namespace UserFixture;

// Every page that stores a change audits it only once the store succeeded: a store the database
// refuses leaves no row, and the retry that stores it writes the rows once.
namespace {

// One page under test: what it needs stored first, how it is opened and how a save is tried
// (the same page for the failing attempt and the retry), and the write the database refuses.
struct PageCase
{
    // Used as the data row tag, so each name must be unique among the cases.
    const char *name;
    // The table the refusing trigger is put on, spelled as the schema spells it.
    const char *table;
    const char *operation; // INSERT, UPDATE or DELETE
    // Runs before the page opens. A QVERIFY inside this lambda returns only from the lambda, so a
    // failed setup is recorded but the test body still goes on.
    std::function<void()> prepare;
    // Opens the page; the returned function tries the save once, answering its boxes.
    std::function<std::function<void()>(Struct_Context &, std::shared_ptr<QWidget> &)> open;
    // The expected audit detail strings in order, compared for exact equality, so an extra or
    // repeated row fails the case.
    QStringList rows;
    // True once the change is in the database.
    std::function<bool()> stored;
};

// Clicks `button` (or runs `call`) and answers each box with the next of `answers`; answers
// left over are dropped with the responder.
void answering(const QStringList &answers, const std::function<void()> &call)
{
    // The answers are queued before the call because the boxes are modal and open inside the call
    // itself.
    ModalResponder responder;
    for (const QString &a : answers)
        responder.answer(a);
    call();
}

// Builds a device numbered 1 whose scan interval of 30 is the "was" value in the expected modify
// row. Its channel config name must match a stored channel configuration, which the device cases'
// prepare adds first.
Tool::Struct_AcquisitionDevice device(const QString &serial)
{
    Tool::Struct_AcquisitionDevice d;
    d.Number = 1;
    d.Model = QStringLiteral("LX30-RM");
    d.SerialNumber = serial;
    d.ScanInterval = 30;
    d.ScanRate = QStringLiteral("默认"); // the LX30-RM's only rate
    d.ChannelConfig = QStringLiteral("rm");
    d.SignalMode = QStringLiteral("网络");
    d.IP_COM = QStringLiteral("127.0.0.1");
    d.Port_BaudRate = QStringLiteral("5025");
    return d;
}

// Builds a one-channel configuration, so every per-channel list gets exactly one entry to match
// Number = 1.
Tool::Struct_ChannelConfig channelConfig(const QString &name)
{
    Tool::Struct_ChannelConfig c;
    c.Name = name;
    c.Time = QStringLiteral("2026-01-02 03:04:05");
    c.Mode = QStringLiteral("LX30-RM");
    c.Module = QStringLiteral("1,0,0,0,0,0");
    c.Number = 1;
    c.ChannelNumber << QStringLiteral("1");
    c.ChannelLabel << QStringLiteral("CH1");
    c.ChannelType << QStringLiteral("热电偶");
    c.ChannelFunction << QStringLiteral("K");
    c.ChannelWire << QStringLiteral("二线制");
    c.ChannelUnit << QStringLiteral("℃");
    c.MX_B_M << QStringLiteral("1");
    // Each coefficient list gets a single "0", keeping it the same length as the other per-channel
    // lists.
    for (QStringList *list :
        { &c.MX_B_B, &c.A_C0, &c.B_C1, &c.C_C2, &c.D_C3, &c.R0_C4, &c.A4_C5, &c.B4_C6 })
        *list << QStringLiteral("0");
    c.Way = QStringLiteral("内部补偿");
    c.Temp = QStringLiteral("0");
    return c;
}

// Returns the first row whose item in `column` has exactly `text`, or -1 when none matches. Empty
// cells can have no item, so a null item is skipped instead of being dereferenced.
int rowOf(QTableWidget *table, int column, const QString &text)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, column) && table->item(row, column)->text() == text)
            return row;
    }
    return -1;
}

const QList<PageCase> &cases()
{
    // Built once on first use and then shared by the data function and every test row. Each save
    // closure captures the page's shared_ptr, so the page stays alive as long as the closure does.
    static const QList<PageCase> all {
        { "user add", "UesrManagement", "INSERT", [] {},
            [](Struct_Context &context, std::shared_ptr<QWidget> &keep) {
                auto page = std::make_shared<UserAdd>();
                page->SetData(&context);
                edit(page.get(), "lineEdit_Name")->setText(QStringLiteral("newcomer"));
                edit(page.get(), "lineEdit_Password")->setText(QStringLiteral("Typed#Pass1"));
                edit(page.get(), "lineEdit_Answer")->setText(QStringLiteral("Typed#Answer1"));
                // `keep` holds the page in the test body alongside the closure's own capture.
                keep = page;
                return std::function<void()>([page] {
                    answering({ "OK" },
                        [page] { child<QPushButton>(page.get(), "pushButton_Save")->click(); });
                });
            },
            { "添加用户：newcomer" }, [] { return names().contains(QStringLiteral("newcomer")); } },
        { "user modify", "UesrManagement", "UPDATE",
            [] {
                // A locked account with three errors, so changing the state back to normal is an
                // observable stored change.
                User locked = account(QStringLiteral("locked"), QStringLiteral("操作员"));
                locked.State = QStringLiteral("锁定");
                locked.ErrorsNumber = QStringLiteral("3");
                QVERIFY(Tool::addUesrManagement(locked));
            },
            [](Struct_Context &context, std::shared_ptr<QWidget> &keep) {
                auto dialog = std::make_shared<UserModify>();
                dialog->SetData(&context, read(QStringLiteral("locked")));
                chooseText(combo(dialog.get(), "comboBox_State"), QStringLiteral("正常"));
                edit(dialog.get(), "lineEdit_Password")->setText(QStringLiteral("N3w-secret"));
                keep = dialog;
                return std::function<void()>([dialog] {
                    answering({ "OK" },
                        [dialog] { child<QPushButton>(dialog.get(), "pushButton_Save")->click(); });
                });
            },
            { "修改用户密码", "修改用户状态为：正常" },
            [] { return read(QStringLiteral("locked")).State == QStringLiteral("正常"); } },
        { "user delete", "UesrManagement", "DELETE",
            [] { QVERIFY(Tool::addUesrManagement(account(QStringLiteral("gone"), "操作员"))); },
            [](Struct_Context &context, std::shared_ptr<QWidget> &keep) {
                auto page = std::make_shared<UserQuery>();
                page->SetData(&context);
                keep = page;
                return std::function<void()>([page] {
                    auto *table = page->findChild<QTableWidget *>();
                    // Every column is searched for the name, and the row found in any column is
                    // checked. If the name shows in several columns, the same row is just checked
                    // again.
                    for (int column = 0; column < table->columnCount(); ++column) {
                        const int row = rowOf(table, column, QStringLiteral("gone"));
                        if (row >= 0)
                            page->setRowChecked(row, true);
                    }
                    // Two answers: the first confirms the delete and the second acknowledges the
                    // result.
                    answering({ "Yes", "OK" }, [page] { page->UserDelete(); });
                });
            },
            { "删除用户：gone" }, [] { return !names().contains(QStringLiteral("gone")); } },
        { "acquisition device modify", "AcquisitionDevice", "UPDATE",
            [] {
                QVERIFY(Tool::addChannelConfig(channelConfig(QStringLiteral("rm"))));
                QVERIFY(Tool::addAcquisitionDevice(device(QStringLiteral("SN1"))));
            },
            [](Struct_Context &context, std::shared_ptr<QWidget> &keep) {
                auto page = std::make_shared<SetCollection>();
                page->SetData(&context);
                // The stored device picked from the list, as the user modifies it.
                page->findChild<QTableWidget *>(QStringLiteral("tableWidget_AcquisitionList"))
                    ->selectRow(0);
                page->tw_Acquisition_doubleClicked(0, 0);
                page->findChild<QTableWidget *>(QStringLiteral("tableWidget_ChannelList"))
                    ->selectRow(0);
                edit(page.get(), "lineEdit_Interval")->setText(QStringLiteral("60"));
                keep = page;
                return std::function<void()>(
                    [page] { answering({ "OK" }, [page] { page->pt_Save_clicked(); }); });
            },
            { "SN1：修改扫描间隔为:60（原为:30）", "修改SN1通道：rm" },
            [] {
                QList<Tool::Struct_AcquisitionDevice> all;
                // value(0) gives a default value instead of reading past the end when the list is
                // empty.
                return Tool::getAcquisitionDevice(all) && all.value(0).ScanInterval == 60;
            } },
        { "acquisition device delete", "AcquisitionDevice", "DELETE",
            [] {
                QVERIFY(Tool::addChannelConfig(channelConfig(QStringLiteral("rm"))));
                QVERIFY(Tool::addAcquisitionDevice(device(QStringLiteral("SN1"))));
            },
            [](Struct_Context &context, std::shared_ptr<QWidget> &keep) {
                auto page = std::make_shared<SetCollection>();
                page->SetData(&context);
                edit(page.get(), "lineEdit_SerialNumber")->setText(QStringLiteral("SN1"));
                keep = page;
                return std::function<void()>([page] {
                    answering({ "Yes", "OK" }, [page] { page->pt_Delete_clicked(); });
                });
            },
            { "删除采集设备：SN1" },
            [] {
                QList<Tool::Struct_AcquisitionDevice> all;
                // Counts as stored only when the read itself succeeds and finds no device.
                return Tool::getAcquisitionDevice(all) && all.isEmpty();
            } },
        { "channel configuration delete", "ChannelConfig", "DELETE",
            [] { QVERIFY(Tool::addChannelConfig(channelConfig(QStringLiteral("spare")))); },
            [](Struct_Context &context, std::shared_ptr<QWidget> &keep) {
                auto page = std::make_shared<SetChannel>();
                page->SetData(&context);
                page->ShowConfig(QStringLiteral("spare"));
                keep = page;
                return std::function<void()>([page] {
                    answering({ "Yes", "OK" }, [page] { page->pt_Delete_clicked(); });
                });
            },
            { "删除通道文件：spare" },
            [] { return Tool::getChannelConfigName(QStringLiteral("spare")).Number == 0; } },
        { "verification device add", "VerifyDevice", "INSERT", [] {},
            [](Struct_Context &context, std::shared_ptr<QWidget> &keep) {
                auto page = std::make_shared<SetVerifyDevice>();
                page->SetData(&context);
                edit(page.get(), "lineEdit_Name")->setText(QStringLiteral("灭菌柜"));
                edit(page.get(), "lineEdit_Model")->setText(QStringLiteral("XG1"));
                edit(page.get(), "lineEdit_Number")->setText(QStringLiteral("VD-1"));
                edit(page.get(), "lineEdit_Manufacturer")->setText(QStringLiteral("厂"));
                edit(page.get(), "lineEdit_Date")->setText(QStringLiteral("2031-05-06 07:08:09"));
                keep = page;
                return std::function<void()>([page] {
                    answering({ "OK" },
                        [page] { child<QPushButton>(page.get(), "pushButton_Save")->click(); });
                });
            },
            { "添加验证设备：VD-1" },
            [] {
                QList<Tool::Struct_VerifyDevice> all;
                // Exactly one device means the retry added it once, not twice.
                return Tool::getVerifyDevice(all, QString()) && all.size() == 1;
            } },
        { "layout delete", "Layout", "DELETE",
            [] {
                Tool::Struct_Layout row;
                row.Name = QStringLiteral("plan");
                row.Time = QStringLiteral("2024-01-01 00:00:00");
                row.Number = QStringLiteral("0");
                QVERIFY(Tool::addLayout(row));
            },
            [](Struct_Context &context, std::shared_ptr<QWidget> &keep) {
                auto page = std::make_shared<Layout>();
                page->SetData(&context);
                page->findChild<QTableWidget *>()->selectRow(0);
                // The signal is emitted so the page's own handler runs just as it would for a real
                // double click on the only layout row.
                emit page->findChild<QTableWidget *>()->cellDoubleClicked(0, 0);
                keep = page;
                return std::function<void()>([page] {
                    answering({ "Yes", "OK" },
                        [page] { child<QPushButton>(page.get(), "pushButton_Delete")->click(); });
                });
            },
            { "删除布点图：plan" },
            [] { return Tool::getLayoutName(QStringLiteral("plan")).Name.isEmpty(); } },
    };
    return all;
}

// Creates a temporary trigger that aborts the given statement kind on the table. arg fills %1 with
// the operation and %2 with the table, so ("Layout", "DELETE") gives "BEFORE DELETE ON Layout".
// The trigger name is fixed, so a second call fails until allowWrites has dropped the first
// trigger.
bool refuseWrites(const QString &table, const QString &operation)
{
    return QSqlQuery().exec(QStringLiteral("CREATE TEMP TRIGGER refused BEFORE %1 ON %2 "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                .arg(operation, table));
}

// Fails if no trigger named refused exists, so a missed refuseWrites shows up here.
bool allowWrites()
{
    return QSqlQuery().exec(QStringLiteral("DROP TRIGGER refused"));
}

} // namespace

class TestAuditOrder : public QObject
{
    Q_OBJECT

private slots:
    // One temporary directory serves every data row, and each init opens the default database
    // under it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init()
    {
        QVERIFY(TestDatabase::openDefault(m_dir.path()));
        // The context is reset per row so nothing set by one page reaches the next.
        m_context = Struct_Context();
        // The acting user the audit rows are written for.
        m_context.CurrentUser = account(QStringLiteral("Admin"), QStringLiteral("管理员"));
    }
    void cleanup() { TestDatabase::closeDefault(); }

    void failedStoreAuditsNothingRetryAuditsOnce_data();
    void failedStoreAuditsNothingRetryAuditsOnce();

private:
    QTemporaryDir m_dir;
    Struct_Context m_context;
};

void TestAuditOrder::failedStoreAuditsNothingRetryAuditsOnce_data()
{
    QTest::addColumn<int>("index");
    // One data row per case, carrying only its index into cases().
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases().at(i).name) << i;
}

void TestAuditOrder::failedStoreAuditsNothingRetryAuditsOnce()
{
    QFETCH(int, index);
    const PageCase &page = cases().at(index);
    page.prepare();
    std::shared_ptr<QWidget> keep;
    const std::function<void()> save = page.open(m_context, keep);
    // Clearing here keeps rows written while the page opened out of both comparisons.
    clearAudit(); // the rows of opening the page

    // The trigger goes in only after the page has opened, so loading the page is not refused.
    QVERIFY(refuseWrites(QLatin1String(page.table), QLatin1String(page.operation)));
    save();
    // Writes are allowed again before the checks, so a failing check does not leave later
    // statements refused.
    QVERIFY(allowWrites());
    QVERIFY(!page.stored());
    // An empty list proves that the refused store wrote no audit row.
    QCOMPARE(TestDatabase::auditDetails(), QStringList());

    // Clears again so the retry's rows are compared on their own.
    clearAudit();
    // The same closure and page as the failed attempt, with the input still on the page.
    save();
    QVERIFY(page.stored());
    // Exact list equality catches both a missing row and a row written twice.
    QCOMPARE(TestDatabase::auditDetails(), page.rows);
}

// Supplies main, which creates the application object the widget pages need.
QTEST_MAIN(TestAuditOrder)
#include "tst_auditorder.moc"
