/*
 * Qt Test suite for three report dialogs (report settings, time segments and export options) and
 * for the checks behind them that can be called without a dialog. The init and cleanup slots give
 * each test a fresh database in a temporary folder, seeded with three users, and m_context passes
 * the logged-in user into the dialogs. Widgets are driven as a user would drive them: child finds
 * them by object name, and choose changes combo boxes by key press so that activated fires.
 * ModalResponder answers the message and password boxes a dialog opens and records what it saw.
 * The static saveFileName hook stands in for the export dialog's file picker, so a Route click
 * returns a fixed path.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "Fonts.h"
#include "ModalResponder.h"
#include "ReportPageFixture.h"
#include "ReportSettings.h"
#include "SegmentChecks.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "VerificationReportExport.h"
#include "VerificationReportSegment.h"
#include "VerificationReportSet.h"
#include "support/DiskBallast.h"
#include "support/SmallDisk.h"

using namespace ReportPageFixture;

namespace {

// Start of the run used throughout. exportRecord ends the run four hours later, so on that day the
// run covers 08:00 to 12:00, which is the range segmentChecks tests against.
const QDateTime T0(QDate(2024, 5, 1), QTime(8, 0, 0));

// Searches every descendant of w by object name. A missing widget stops the whole run through
// qFatal, so a renamed .ui object fails loudly instead of leaving a null pointer in the test.
template <typename T> T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no %s", qPrintable(name));
    return c;
}

// The user's way of choosing an item of a closed combo box: arrow keys, which emit activated.
void choose(QComboBox *combo, const QString &text)
{
    // Worked case: to reach index 2, the combo is first set to index 1 and then Down is pressed.
    // To reach index 0, it is set to 1 and Up is pressed.
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    // The index-0 path starts from index 1, so a combo with one item could not be driven this way.
    QVERIFY(combo->count() >= 2);
    combo->setFocus();
    if (index > 0) {
        // setCurrentIndex emits currentIndexChanged but not activated. Only the key press that
        // follows counts as the user's choice, and that is the signal the dialogs' choice handlers
        // are tested through.
        combo->setCurrentIndex(index - 1);
        QTest::keyClick(combo, Qt::Key_Down);
    } else {
        combo->setCurrentIndex(1);
        QTest::keyClick(combo, Qt::Key_Up);
    }
}

// Builds an export record for one four-hour run with the given channel units and counts. The
// sterilisation fields are preset to dry heat with T0 160 and Z 25, and scanInterval becomes the
// collection interval. Each element of Segments gets Count "1", so every segment row starts with a
// single period.
Struct_ReportExport exportRecord(const QString &unit1, const QString &unit2, int count1, int count2,
    const QString &scanInterval = QStringLiteral("10"))
{
    Struct_ReportExport r;
    r.SterilizationType = QStringLiteral("干热灭菌FH");
    r.SterilizationT0 = QStringLiteral("160");
    r.SterilizationZ = QStringLiteral("25");
    r.SterilizationCount = QStringLiteral("整个验证周期");
    r.SterilizationParameter = QStringLiteral("150");
    r.CollectionInterval = scanInterval;
    r.Unit1 = unit1;
    r.Unit2 = unit2;
    r.UnitCount1 = count1;
    r.UnitCount2 = count2;
    r.Start = T0;
    // 4 * 3600 seconds puts the end at 12:00, the end of the run that segment times are checked
    // against.
    r.End = T0.addSecs(4 * 3600);
    for (Struct_Segment &s : r.Segments)
        s.Count = QStringLiteral("1");
    return r;
}

} // namespace

// Each test slot builds its own dialog on the stack against the record it prepares. The _data
// slots add the columns and rows that their partner slots read with QFETCH.
class TstReportDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void settingsShowTheRecord();
    void settingsNobodyAsksNothing();
    void settingsOtherUsersPassword_data();
    void settingsOtherUsersPassword();
    void settingsControlsPerCaller_data();
    void settingsControlsPerCaller();
    void settingsModeEnablesSignatures();
    void settingsStoredWhenAudited_data();
    void settingsStoredWhenAudited();

    void segmentChecks_data();
    void segmentChecks();
    void segmentDialogFreshRecord();
    void segmentDialogStoresSixRows();
    void segmentDialogChains();
    void segmentDialogCountNotANumber();

    void exportChecks_data();
    void exportChecks();
    void reportNames_data();
    void reportNames();
    void reportFolderOnAFullDisk();
    void exportVisibilityByUnits_data();
    void exportVisibilityByUnits();
    void exportPresetsOnTheUsersChoice();
    void exportThresholdFollowsTheMode();
    void exportAcceptWritesTheRecord();
    void exportShowsTheLastPrintInterval_data();
    void exportShowsTheLastPrintInterval();
    void exportKeepsTheTickedTables_data();
    void exportKeepsTheTickedTables();
    void exportRefusals_data();
    void exportRefusals();
    void exportFormatsByRights_data();
    void exportFormatsByRights();
    void exportSegmentBoxRunsTheSegmentDialog();

private:
    // Owned by the fixture: created in init and deleted in cleanup. It holds the database file for
    // one test.
    QTemporaryDir *m_dir = nullptr;
    // Reset in every init, so a signature image changed by one test does not carry over into the
    // next.
    Struct_Context m_context;
};

void TstReportDialogs::initTestCase()
{
    // Shown dialogs open and close inside tests. Without this, the last window closing could end
    // the application's event loop between tests.
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::installSubstitutions();
}

void TstReportDialogs::init()
{
    // A new folder for each test means each test opens an empty database, not one left over from
    // the test before.
    m_dir = new QTemporaryDir;
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
    // The user table is emptied before seeding, so the signature combos list only the three users
    // added below.
    QVERIFY(QSqlQuery().exec("delete from UesrManagement"));
    m_context = Struct_Context();
    // Admin, with a signature, is the logged-in user. Li also has a signature and a password the
    // dialogs ask for. Wang has an empty signature, so the signature combos leave him out.
    m_context.CurrentUser = user("Admin", "123456", "管理员签名");
    QVERIFY(Tool::addUesrManagement(m_context.CurrentUser));
    QVERIFY(Tool::addUesrManagement(user("Li", "li-pass", "李四")));
    QVERIFY(Tool::addUesrManagement(user("Wang", "wang-pass", "")));
}

void TstReportDialogs::cleanup()
{
    // The database is closed before the folder is deleted, so its file is not removed while it is
    // still open.
    TestDatabase::closeDefault();
    delete m_dir;
    m_dir = nullptr;
}

// --- Report settings ---

void TstReportDialogs::settingsShowTheRecord()
{
    // With no stored report settings, load falls back to defaults: every flag false and mode and
    // verifier empty. The two checks below show this.
    QVERIFY(QSqlQuery().exec("delete from SystemSet where Name like 'ReportSet_%'"));
    Struct_ReportSet record;
    ReportSettings::load(record);
    QVERIFY(!record.Autograph && !record.Time && !record.Logo && !record.Device);
    QVERIFY(record.AutographMode.isEmpty() && record.Verifier.isEmpty());

    record.AutographMode = QStringLiteral("电子签名");
    record.Verifier = QStringLiteral("李四");
    record.Reviewer = QStringLiteral("空");
    record.Time = true;
    VerificationReportSet dialog;
    // The dialog keeps the record's address and writes into it. The clicks further down show each
    // change reaching the record without any accept.
    dialog.SetData(&m_context, &record, true);
    auto *verifier = child<QComboBox>(&dialog, "comboBox_Verifier");
    // Only users with a signature, then the stored word for none.
    QCOMPARE(verifier->count(), 3);
    QCOMPARE(verifier->itemText(2), QStringLiteral("空"));
    QCOMPARE(verifier->currentText(), QStringLiteral("李四"));
    QCOMPARE(child<QComboBox>(&dialog, "comboBox_Reviewer")->currentText(), QStringLiteral("空"));
    QCOMPARE(
        child<QComboBox>(&dialog, "comboBox_Mode")->currentText(), Tool::TranslateKey("电子签名"));
    QVERIFY(child<QCheckBox>(&dialog, "checkBox_Time")->isChecked());
    // The verifier combo is enabled because the mode is electronic signature.
    // settingsModeEnablesSignatures shows it disabled in the hand-signed modes.
    QVERIFY(verifier->isEnabled());
    QCOMPARE(dialog.size(), QSize(778, 186));

    // Every change is in the record at once.
    child<QCheckBox>(&dialog, "checkBox_Logo")->click();
    QVERIFY(record.Logo);
    child<QCheckBox>(&dialog, "checkBox_Device")->click();
    QVERIFY(record.Device);
}

void TstReportDialogs::settingsNobodyAsksNothing()
{
    Struct_ReportSet record;
    record.AutographMode = QStringLiteral("电子签名");
    record.Verifier = QStringLiteral("李四");
    VerificationReportSet dialog;
    dialog.SetData(&m_context, &record, true);
    // No answers are queued. Choosing none must open no password box and no message, yet still
    // store the choice and write exactly one audit row.
    ModalResponder responder;
    choose(child<QComboBox>(&dialog, "comboBox_Verifier"), QStringLiteral("空"));
    QCOMPARE(record.Verifier, QStringLiteral("空"));
    QVERIFY(responder.seen().isEmpty());
    QCOMPARE(auditRows("设置验证人：空"), 1);
}

void TstReportDialogs::settingsOtherUsersPassword_data()
{
    // Three cases: Li's own password stores Li and audits once, the admin's password is refused,
    // and cancelling leaves the previous reviewer in place.
    QTest::addColumn<QString>("typed"); // empty: cancel
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("audits");
    QTest::newRow("the chosen user's password") << "li-pass"
                                                << "李四" << 1;
    QTest::newRow("own password is not it") << "123456"
                                            << "管理员签名" << 0;
    QTest::newRow("cancel") << ""
                            << "管理员签名" << 0;
}

void TstReportDialogs::settingsOtherUsersPassword()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, audits);
    Struct_ReportSet record;
    record.AutographMode = QStringLiteral("电子签名");
    record.Reviewer = QStringLiteral("管理员签名");
    VerificationReportSet dialog;
    dialog.SetData(&m_context, &record, true);
    auto *reviewer = child<QComboBox>(&dialog, "comboBox_Reviewer");
    ModalResponder responder;
    // The first box is always the password prompt. It is answered OK after typing the row's text,
    // or Cancel when the row types nothing.
    responder.answer(typed.isEmpty() ? "Cancel" : "OK", typing(typed));
    // A typed password that does not lead to Li being stored means a wrong password. The error box
    // that follows the prompt gets a second OK answer.
    const bool wrong = !typed.isEmpty() && stored != QStringLiteral("李四");
    if (wrong)
        responder.answer("OK");
    choose(reviewer, QStringLiteral("李四"));
    // waitDone returns once the queued answers have been used. Only after that are the record and
    // the combo in their final state.
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().first().title, QStringLiteral("密码"));
    if (wrong)
        QCOMPARE(responder.seen().last().text, QStringLiteral("密码错误!"));
    // After a refusal or a cancel, both the record and the combo return to the admin's signature,
    // not to the rejected choice.
    QCOMPARE(record.Reviewer, stored);
    QCOMPARE(reviewer->currentText(), stored);
    QCOMPARE(auditRows("设置核验人：李四"), audits);
}

void TstReportDialogs::settingsStoredWhenAudited_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("choice"); // as the combo box shows it
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // as it is stored
    QTest::addColumn<QString>("audit");
    QTest::addColumn<bool>("refused");
    // The mode combo shows the translated text, so the row chooses by that text. The settings
    // table and the audit key hold the untranslated word.
    const QString mode = Tool::TranslateKey(QStringLiteral("首尾手签"));
    // Each of the three choices runs twice, once with the store working and once with it refused,
    // which gives six rows.
    for (bool refused : { false, true }) {
        const char *tag = refused ? ", the store refused" : "";
        QTest::addRow("verifier with password%s", tag) << "comboBox_Verifier"
                                                       << "李四"
                                                       << "ReportSet_Verifier"
                                                       << "李四"
                                                       << "设置验证人：李四" << refused;
        QTest::addRow("reviewer none%s", tag) << "comboBox_Reviewer"
                                              << "空"
                                              << "ReportSet_Reviewer"
                                              << "空"
                                              << "设置核验人：空" << refused;
        QTest::addRow("mode%s", tag)
            << "comboBox_Mode" << mode << "ReportSet_AutographMode"
            << "首尾手签" << QStringLiteral("设置签名方式：") + mode << refused;
    }
}

// A choice that is audited is in the settings table at that moment: the program may end next
// without the page going (the idle lock's exit), and a page going later with the record it loaded
// before does not undo it. A store that fails is said, audited nowhere, and changes nothing.
void TstReportDialogs::settingsStoredWhenAudited()
{
    QFETCH(QString, combo);
    QFETCH(QString, choice);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, audit);
    QFETCH(bool, refused);
    // The settings table is seeded before the refusing trigger exists, so these writes succeed in
    // both kinds of row.
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_AutographMode"), "电子签名"));
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Verifier"), "管理员签名"));
    QVERIFY(Tool::modifySystemSet(QStringLiteral("ReportSet_Reviewer"), "管理员签名"));
    Struct_ReportSet record;
    ReportSettings::load(record);
    QCOMPARE(record.AutographMode, QStringLiteral("电子签名"));
    // A snapshot taken before any change, standing for another page that loaded the settings
    // earlier and later stores its stale copy.
    const Struct_ReportSet loaded = record; // what another page holds
    QString before;
    QVERIFY(Tool::getSystemSet(key, before));
    // A temporary trigger aborts every UPDATE on SystemSet, so modifySystemSet fails. Being TEMP,
    // it goes away when cleanup closes the connection.
    if (refused)
        QVERIFY(QSqlQuery().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON "
                                                "SystemSet BEGIN SELECT RAISE(ABORT, 'x'); END")));
    VerificationReportSet dialog;
    dialog.SetData(&m_context, &record, true);
    auto *box = child<QComboBox>(&dialog, combo);
    const QString shownBefore = box->currentText();
    ModalResponder responder;
    // Only Li as a choice asks for a password. The none word and a mode change ask for nothing.
    if (choice == QStringLiteral("李四"))
        responder.answer("OK", typing("li-pass"));
    // In a refused row, the failure message is one more box to dismiss.
    if (refused)
        responder.answer("OK");
    choose(box, choice);
    QVERIFY(responder.waitDone());
    QString stored;
    QVERIFY(Tool::getSystemSet(key, stored));
    // A refused store leaves everything as it was: the stored value, the audit rows, the shown
    // text and all three signature fields of the record.
    if (refused) {
        QCOMPARE(responder.seen().last().text, QStringLiteral("设置失败！"));
        QCOMPARE(stored, before);
        QCOMPARE(auditRows(audit), 0);
        QCOMPARE(box->currentText(), shownBefore);
        QCOMPARE(record.AutographMode, loaded.AutographMode);
        QCOMPARE(record.Verifier, loaded.Verifier);
        QCOMPARE(record.Reviewer, loaded.Reviewer);
        return;
    }
    QCOMPARE(stored, value);
    QCOMPARE(auditRows(audit), 1);
    // Another page goes with what it loaded before: the choice stays.
    ReportSettings::store(loaded);
    Struct_ReportSet next;
    ReportSettings::load(next);
    // Picks the field of the reloaded record that belongs to the key under test.
    const QString reloaded = key == QLatin1String("ReportSet_Verifier") ? next.Verifier
        : key == QLatin1String("ReportSet_Reviewer")                    ? next.Reviewer
                                                                        : next.AutographMode;
    QCOMPARE(reloaded, value);
}

void TstReportDialogs::settingsControlsPerCaller_data()
{
    QTest::addColumn<bool>("deviceOption");
    QTest::addColumn<bool>("autograph");
    QTest::addColumn<QString>("ownSignature");
    QTest::addColumn<bool>("modeEnabled");
    QTest::addColumn<bool>("deviceEnabled");
    // deviceOption is the third SetData argument. When it is false, the device box is disabled and
    // shown unticked even though record.Device is true, and the mode combo follows the autograph
    // box. Without the user's own signature, the autograph box and the mode combo are both
    // disabled.
    QTest::newRow("verification page") << true << false << "sig" << true << true;
    QTest::newRow("calibration page, off") << false << false << "sig" << false << false;
    QTest::newRow("calibration page, on") << false << true << "sig" << true << false;
    QTest::newRow("no own signature") << true << true << "" << false << true;
}

void TstReportDialogs::settingsControlsPerCaller()
{
    QFETCH(bool, deviceOption);
    QFETCH(bool, autograph);
    QFETCH(QString, ownSignature);
    QFETCH(bool, modeEnabled);
    QFETCH(bool, deviceEnabled);
    m_context.CurrentUser.Image = ownSignature;
    Struct_ReportSet record;
    record.Autograph = autograph;
    record.Device = true;
    VerificationReportSet dialog;
    dialog.SetData(&m_context, &record, deviceOption);
    QCOMPARE(child<QComboBox>(&dialog, "comboBox_Mode")->isEnabled(), modeEnabled);
    QCOMPARE(child<QCheckBox>(&dialog, "checkBox_Device")->isEnabled(), deviceEnabled);
    QCOMPARE(child<QCheckBox>(&dialog, "checkBox_Autograph")->isEnabled(), !ownSignature.isEmpty());
    QCOMPARE(child<QCheckBox>(&dialog, "checkBox_Device")->isChecked(), deviceOption);
    // What the device box shows does not change the record: Device stays true even when the box is
    // shown unticked.
    QVERIFY(record.Device);
    // Only the calibration-page rows with a signature can toggle autograph. Clicking it flips the
    // record's flag, and the mode combo's enabled state then equals the new flag.
    if (!deviceOption && !ownSignature.isEmpty()) {
        child<QCheckBox>(&dialog, "checkBox_Autograph")->click();
        QCOMPARE(record.Autograph, !autograph);
        QCOMPARE(child<QComboBox>(&dialog, "comboBox_Mode")->isEnabled(), !autograph);
    }
}

void TstReportDialogs::settingsModeEnablesSignatures()
{
    Struct_ReportSet record;
    // In the all-hand-signed mode the verifier combo starts disabled. Switching to electronic
    // signature enables it, and switching to first-and-last hand-signed disables it again.
    record.AutographMode = QStringLiteral("全部手签");
    record.Verifier = QStringLiteral("李四");
    VerificationReportSet dialog;
    dialog.SetData(&m_context, &record, true);
    auto *verifier = child<QComboBox>(&dialog, "comboBox_Verifier");
    QVERIFY(!verifier->isEnabled());
    choose(child<QComboBox>(&dialog, "comboBox_Mode"), Tool::TranslateKey("电子签名"));
    QCOMPARE(record.AutographMode, QStringLiteral("电子签名"));
    QVERIFY(verifier->isEnabled());
    choose(child<QComboBox>(&dialog, "comboBox_Mode"), Tool::TranslateKey("首尾手签"));
    QVERIFY(!verifier->isEnabled());
    // Disabling the verifier combo keeps the verifier already chosen in the record.
    QCOMPARE(record.Verifier, QStringLiteral("李四"));
    // Only the change to first-and-last hand-signed is counted here. Its audit text uses the
    // translated mode name.
    QCOMPARE(auditRows("设置签名方式：" + Tool::TranslateKey("首尾手签")), 1);
}

// --- Segments ---

void TstReportDialogs::segmentChecks_data()
{
    // Times come in pairs per row, start then end, on T0's date, and the run covers 08:00 to
    // 12:00. An empty message means the check passes.
    QTest::addColumn<QStringList>("times"); // "hh:mm" start, end per row
    QTest::addColumn<QStringList>("remarks");
    QTest::addColumn<QString>("message");
    // Periods that touch end to start pass, and so does a zero-length period. A remark of one
    // space passes, while an empty remark fails.
    QTest::newRow("three touching")
        << QStringList { "08:00", "09:00", "09:00", "10:00", "10:00", "11:00" }
        << QStringList { "a", "b", "c" } << "";
    QTest::newRow("instant") << QStringList { "09:00", "09:00" } << QStringList { "a" } << "";
    QTest::newRow("blank remark passes")
        << QStringList { "09:00", "10:00" } << QStringList { " " } << "";
    QTest::newRow("overlap") << QStringList { "08:00", "09:00", "08:30", "10:00" }
                             << QStringList { "a", "b" } << "分段时间错误!";
    QTest::newRow("end before start")
        << QStringList { "09:00", "08:59" } << QStringList { "a" } << "分段时间错误!";
    QTest::newRow("before the run")
        << QStringList { "07:59", "09:00" } << QStringList { "a" } << "开始时间小于开始采集时间!";
    QTest::newRow("after the run")
        << QStringList { "08:00", "12:01" } << QStringList { "a" } << "结束时间大于结束采集时间!";
    // Both times here lie outside the run, yet the remark message is returned. Remarks are
    // therefore checked before the times.
    QTest::newRow("empty remark first")
        << QStringList { "07:00", "13:00" } << QStringList { "" } << "备注信息不能为空!";
}

void TstReportDialogs::segmentChecks()
{
    QFETCH(QStringList, times);
    QFETCH(QStringList, remarks);
    QFETCH(QString, message);
    QList<QDateTime> starts;
    QList<QDateTime> ends;
    // Consumes the list two entries at a time, so each row's list must have an even length.
    for (int i = 0; i < times.size(); i += 2) {
        starts << QDateTime(T0.date(), QTime::fromString(times.at(i), "hh:mm"));
        ends << QDateTime(T0.date(), QTime::fromString(times.at(i + 1), "hh:mm"));
    }
    QCOMPARE(SegmentChecks::check(starts, ends, remarks, T0, T0.addSecs(4 * 3600)), message);
}

void TstReportDialogs::segmentDialogFreshRecord()
{
    Struct_Segment segment;
    segment.Count = QStringLiteral("1");
    VerificationReportSegment dialog;
    // The object name of the segment dialog is part of what is tested, exactly as it stands.
    QCOMPARE(dialog.objectName(), QStringLiteral("VerificationReportFSegmentClass"));
    // With Count 1 and empty time and remark lists, every one of the six rows starts at the run
    // start and ends at the run end, with a default numbered remark. Only row 1 is enabled.
    dialog.SetData(T0, T0.addSecs(3600), &segment);
    for (int n = 1; n <= 6; ++n) {
        auto *start = child<QDateTimeEdit>(&dialog, QString("dateTimeEdit_StartTime%1").arg(n));
        QCOMPARE(start->dateTime(), T0);
        QCOMPARE(
            child<QDateTimeEdit>(&dialog, QString("dateTimeEdit_EndTime%1").arg(n))->dateTime(),
            T0.addSecs(3600));
        QCOMPARE(child<QLineEdit>(&dialog, QString("lineEdit_TimeRemarks%1").arg(n))->text(),
            QString("时间段%1").arg(n));
        QCOMPARE(start->isEnabled(), n == 1);
    }
}

void TstReportDialogs::segmentDialogStoresSixRows()
{
    Struct_Segment segment;
    segment.Count = QStringLiteral("1");
    VerificationReportSegment dialog;
    dialog.SetData(T0, T0.addSecs(3 * 3600), &segment);
    // Choosing 3 periods enables rows 1 to 3 and leaves row 4 disabled.
    choose(child<QComboBox>(&dialog, "comboBox_Segment"), "3");
    QVERIFY(child<QDateTimeEdit>(&dialog, "dateTimeEdit_StartTime3")->isEnabled());
    QVERIFY(!child<QDateTimeEdit>(&dialog, "dateTimeEdit_StartTime4")->isEnabled());
    // Each end set here becomes the next row's start. After accept, StartTime[1] is one hour after
    // T0 and StartTime[2] is two hours after T0.
    child<QDateTimeEdit>(&dialog, "dateTimeEdit_EndTime1")->setDateTime(T0.addSecs(3600));
    child<QDateTimeEdit>(&dialog, "dateTimeEdit_EndTime2")->setDateTime(T0.addSecs(7200));
    child<QDateTimeEdit>(&dialog, "dateTimeEdit_EndTime3")->setDateTime(T0.addSecs(3 * 3600));
    // Row 4 is not checked although it is out of order now.
    child<QDateTimeEdit>(&dialog, "dateTimeEdit_EndTime4")->setDateTime(T0.addSecs(60));
    // Accept stores all six rows, including disabled row 4 whose end lies before its start. Only
    // the first Count rows are checked.
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_OK"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(segment.Count, QStringLiteral("3"));
    QCOMPARE(segment.StartTime.size(), 6);
    QCOMPARE(segment.Remarks.size(), 6);
    QCOMPARE(segment.StartTime.at(1), T0.addSecs(3600));
    QCOMPARE(segment.StartTime.at(2), T0.addSecs(7200));
    QCOMPARE(segment.EndTime.at(3), T0.addSecs(60));
}

void TstReportDialogs::segmentDialogChains()
{
    Struct_Segment segment;
    segment.Count = QStringLiteral("6");
    // Six five-minute periods starting ten minutes apart: row i runs from i*600 to i*600+300
    // seconds after T0.
    for (int i = 0; i < 6; ++i) {
        segment.StartTime << T0.addSecs(i * 600);
        segment.EndTime << T0.addSecs(i * 600 + 300);
        segment.Remarks << QString("r%1").arg(i);
    }
    VerificationReportSegment dialog;
    dialog.SetData(T0, T0.addSecs(3600), &segment);
    // Not chained while the record was shown.
    QCOMPARE(
        child<QDateTimeEdit>(&dialog, "dateTimeEdit_StartTime3")->dateTime(), T0.addSecs(1200));
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_TimeRemarks2")->text(), QStringLiteral("r1"));
    child<QDateTimeEdit>(&dialog, "dateTimeEdit_EndTime2")->setDateTime(T0.addSecs(1000));
    // Once the user edits row 2's end, row 3's start follows it to 1000.
    QCOMPARE(
        child<QDateTimeEdit>(&dialog, "dateTimeEdit_StartTime3")->dateTime(), T0.addSecs(1000));
    const QDateTime sixth = child<QDateTimeEdit>(&dialog, "dateTimeEdit_StartTime6")->dateTime();
    child<QDateTimeEdit>(&dialog, "dateTimeEdit_EndTime6")->setDateTime(T0.addSecs(3500));
    // Row 6 has no following row, so changing its end leaves its start as it was.
    QCOMPARE(child<QDateTimeEdit>(&dialog, "dateTimeEdit_StartTime6")->dateTime(), sixth);
}

void TstReportDialogs::segmentDialogCountNotANumber()
{
    // A count of "0", a null string or text that is not a number enables no row. The first start
    // and the sixth remark are both disabled.
    for (const QString &count : { QString("0"), QString(), QString("x") }) {
        Struct_Segment segment;
        segment.Count = count;
        VerificationReportSegment dialog;
        dialog.SetData(T0, T0.addSecs(3600), &segment);
        QVERIFY(!child<QDateTimeEdit>(&dialog, "dateTimeEdit_StartTime1")->isEnabled());
        QVERIFY(!child<QLineEdit>(&dialog, "lineEdit_TimeRemarks6")->isEnabled());
    }
}

// --- Export options ---

void TstReportDialogs::exportChecks_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("passes");
    // intervalFits(print, scan) passes when print is a positive multiple of scan, e.g. 30 on 10 or
    // 10 on 10. It fails for 25 on 10 and 5 on 10. With scan 0 any positive print passes, but
    // empty or 0 does not.
    QTest::newRow("interval 30/10") << "interval" << QStringList { "30", "10" } << true;
    QTest::newRow("interval 25/10") << "interval" << QStringList { "25", "10" } << false;
    QTest::newRow("interval 5/10") << "interval" << QStringList { "5", "10" } << false;
    QTest::newRow("interval 10/10") << "interval" << QStringList { "10", "10" } << true;
    QTest::newRow("interval 7/0") << "interval" << QStringList { "7", "0" } << true;
    QTest::newRow("interval empty/0") << "interval" << QStringList { "", "0" } << false;
    QTest::newRow("interval 0/0") << "interval" << QStringList { "0", "0" } << false;
    QTest::newRow("interval 0/10") << "interval" << QStringList { "0", "10" } << false;
    // pathFits accepts only the lowercase suffix of the chosen format: .pdf for PDF and .xlsx for
    // Excel.
    QTest::newRow("pdf") << "path" << QStringList { "PDF", "/tmp/a.pdf" } << true;
    QTest::newRow("PDF capitals") << "path" << QStringList { "PDF", "/tmp/a.PDF" } << false;
    QTest::newRow("excel xlsx") << "path" << QStringList { "Excel", "/tmp/a.xlsx" } << true;
    QTest::newRow("excel xls") << "path" << QStringList { "Excel", "/tmp/a.xls" } << false;
    QTest::newRow("excel XLSX") << "path" << QStringList { "Excel", "/tmp/a.XLSX" } << false;
    QTest::newRow("empty path") << "path" << QStringList { "PDF", "" } << false;
    // workbookName turns an Excel .xls name into .xlsx, and leaves a PDF-format name untouched.
    QTest::newRow("typed xls") << "name" << QStringList { "Excel", "/tmp/a.xls", "/tmp/a.xlsx" }
                               << true;
    QTest::newRow("pdf name kept")
        << "name" << QStringList { "PDF", "/tmp/a.xls", "/tmp/a.xls" } << true;
    // sterilisationFits(type, T0, Z, mode, threshold) needs Z above 0 and a numeric T0. Whole
    // cycle needs no threshold and other modes need one. Freeze drying passes with 0 and 0.
    QTest::newRow("F ok") << "f" << QStringList { "湿热灭菌F0", "121", "10", "最高温度>xx", "120" }
                          << true;
    QTest::newRow("F z 0") << "f" << QStringList { "湿热灭菌F0", "121", "0", "整个验证周期", "" }
                           << false;
    QTest::newRow("F z negative") << "f"
                                  << QStringList { "湿热灭菌F0", "121", "-10", "整个验证周期", "" }
                                  << false;
    QTest::newRow("F t0 text") << "f" << QStringList { "湿热灭菌F0", "-", "10", "整个验证周期", "" }
                               << false;
    QTest::newRow("F whole cycle needs no threshold")
        << "f" << QStringList { "湿热灭菌F0", "121", "10", "整个验证周期", "" } << true;
    QTest::newRow("F threshold missing")
        << "f" << QStringList { "湿热灭菌F0", "121", "10", "平均温度>xx", "" } << false;
    QTest::newRow("freeze drying")
        << "f" << QStringList { "冻干验证", "0", "0", "整个验证周期", "" } << true;
}

void TstReportDialogs::exportChecks()
{
    QFETCH(QString, check);
    QFETCH(QStringList, args);
    QFETCH(bool, passes);
    bool got = false;
    // Dispatches on the row's check column. Anything other than interval, path or name is the
    // sterilisation check with five arguments.
    if (check == "interval")
        got = ReportExportChecks::intervalFits(args.at(0), args.at(1));
    else if (check == "path")
        got = ReportExportChecks::pathFits(args.at(0), args.at(1));
    else if (check == "name")
        got = ReportExportChecks::workbookName(args.at(0), args.at(1)) == args.at(2);
    else
        got = ReportExportChecks::sterilisationFits(
            args.at(0), args.at(1), args.at(2), args.at(3), args.at(4));
    QCOMPARE(got, passes);
}

void TstReportDialogs::reportNames_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    // reportPath returns the full path to write, adding the format's extension when none is typed.
    // Capital .PDF is kept, and "run 1.2" becomes "run 1.2.pdf" because its dot is not taken as an
    // extension.
    QTest::addColumn<QString>("path"); // empty: refused
    const QString tmp = QDir::tempPath();
    QTest::newRow("pdf") << "PDF" << tmp + "/a.pdf" << tmp + "/a.pdf";
    QTest::newRow("pdf typed without extension") << "PDF" << tmp + "/a" << tmp + "/a.pdf";
    QTest::newRow("pdf capitals kept") << "PDF" << tmp + "/a.PDF" << tmp + "/a.PDF";
    QTest::newRow("dot in the name") << "PDF" << tmp + "/run 1.2" << tmp + "/run 1.2.pdf";
    // The other format's suffix, a blank name, a bare folder, a missing folder and an unwritable
    // folder all return an empty path.
    QTest::newRow("pdf named as a workbook") << "PDF" << tmp + "/a.xlsx"
                                             << "";
    QTest::newRow("excel without extension") << "Excel" << tmp + "/a" << tmp + "/a.xlsx";
    QTest::newRow("excel xls") << "Excel" << tmp + "/a.xls" << tmp + "/a.xlsx";
    QTest::newRow("excel named as a pdf") << "Excel" << tmp + "/a.pdf"
                                          << "";
    QTest::newRow("nothing typed") << "PDF"
                                   << "  "
                                   << "";
    QTest::newRow("a folder alone") << "PDF" << tmp + "/"
                                    << "";
    QTest::newRow("folder missing") << "PDF"
                                    << "/no/such/folder/a.pdf"
                                    << "";
    // A folder that takes no file (every file made in /sys is refused, root's too).
    QTest::newRow("folder takes no file") << "Excel"
                                          << "/sys/a"
                                          << "";
}

void TstReportDialogs::reportNames()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QString, path);
    QString problem;
    QCOMPARE(ReportExportChecks::reportPath(format, typed, &problem), path);
    // A problem text is set exactly when no path is returned.
    QCOMPARE(problem.isEmpty(), !path.isEmpty());
    if (typed.startsWith(QStringLiteral("/sys/")))
        QCOMPARE(problem, QStringLiteral("保存位置无法写入：/sys（没有写入权限）"));
    // A folder that takes the report keeps no file of the check.
    if (!path.isEmpty())
        QCOMPARE(QDir(QFileInfo(path).absolutePath())
                     .entryList({ QStringLiteral(".mervo-report-*") }, QDir::Files | QDir::Hidden),
            QStringList());
    // Worked name: in "P:1*2?" each of ':', '*' and '?' becomes '_', giving "P_1_2_". A separator
    // '_' and the date as yyyyMMdd follow, then the format's extension.
    QCOMPARE(ReportExportChecks::suggestedName(format, "P:1*2?", QDate(2026, 12, 13)),
        format == "PDF" ? QStringLiteral("P_1_2__20261213.pdf")
                        : QStringLiteral("P_1_2__20261213.xlsx"));
}

// A disk with no byte left still takes an empty file: the folder check writes one, so a full
// disk is said as full before the report is prepared, not as a fault of the data after it.
void TstReportDialogs::reportFolderOnAFullDisk()
{
    // The test needs a small mounted disk and is skipped with the reason when one cannot be made.
    SmallDisk disk(64);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.error()));
    // fillDisk leaves no free space. The checks below must report the disk as full, for both
    // formats.
    QVERIFY(fillDisk(disk.path()));
    for (const QString &format : { QStringLiteral("PDF"), QStringLiteral("Excel") }) {
        QString problem;
        QCOMPARE(ReportExportChecks::reportPath(format, disk.path() + "/a", &problem), QString());
        QCOMPARE(problem, QStringLiteral("保存位置无法写入：%1（存储空间已满）").arg(disk.path()));
    }
    // The only file left on the disk is the ballast, so no probe file stays behind after a
    // refusal.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "ballast" });
}

void TstReportDialogs::exportVisibilityByUnits_data()
{
    QTest::addColumn<QString>("unit1");
    QTest::addColumn<QString>("unit2");
    QTest::addColumn<int>("count1");
    QTest::addColumn<int>("count2");
    // shown1, shown2, horizontal1 enabled, F enabled, F-vertical enabled after F
    QTest::addColumn<QList<bool>>("expected");
    // One °C channel hides the second group and disables the first group's horizontal analysis. It
    // also disables checkBox_FHorizontally after F is ticked, which needs at least two group-1
    // channels.
    QTest::newRow("one ℃ channel")
        << "℃"
        << "" << 1 << 0 << QList<bool> { true, false, false, true, false };
    QTest::newRow("℃ and %RH") << "℃"
                               << "%RH" << 3 << 2 << QList<bool> { true, true, true, true, true };
    // %RH as the first unit disables the F box. The °F row shows that F is not limited to °C.
    QTest::newRow("%RH first") << "%RH"
                               << "" << 2 << 0 << QList<bool> { true, false, true, false, false };
    QTest::newRow("℉") << "℉"
                       << "" << 2 << 0 << QList<bool> { true, false, true, true, true };
}

void TstReportDialogs::exportVisibilityByUnits()
{
    QFETCH(QString, unit1);
    QFETCH(QString, unit2);
    QFETCH(int, count1);
    QFETCH(int, count2);
    QFETCH(QList<bool>, expected);
    Struct_ReportExport record = exportRecord(unit1, unit2, count1, count2);
    VerificationReportExport dialog;
    dialog.SetData(&record, true, true);
    // isVisible is false for every widget of a dialog that is not shown, so the visibility checks
    // need the dialog on screen.
    dialog.show();
    QCOMPARE(child<QCheckBox>(&dialog, "checkBox_Vertically1")->isVisible(), expected.at(0));
    QCOMPARE(child<QCheckBox>(&dialog, "checkBox_Vertically2")->isVisible(), expected.at(1));
    QCOMPARE(child<QCheckBox>(&dialog, "checkBox_Horizontally2State")->isVisible(), expected.at(1));
    QCOMPARE(child<QCheckBox>(&dialog, "checkBox_Vertically1")->isEnabled(), expected.at(2));
    auto *f = child<QCheckBox>(&dialog, "checkBox_F");
    QCOMPARE(f->isEnabled(), expected.at(3));
    QCOMPARE(child<QCheckBox>(&dialog, "checkBox_Vertically1")->text(),
        Tool::GetUnitType(unit1) + "横向分析表");
    QCOMPARE(child<QCheckBox>(&dialog, "checkBox_Horizontally1State")->text(),
        Tool::GetUnitType(unit1) + "竖向多段统计");
    if (f->isEnabled()) {
        // Ticking F always enables checkBox_FVertically and the type combo, and unticking it
        // disables them again.
        f->click();
        // The F-value horizontal analysis always; the vertical one needs two group-1 channels.
        QVERIFY(child<QCheckBox>(&dialog, "checkBox_FVertically")->isEnabled());
        QCOMPARE(child<QCheckBox>(&dialog, "checkBox_FHorizontally")->isEnabled(), expected.at(4));
        QVERIFY(child<QComboBox>(&dialog, "comboBox_Type")->isEnabled());
        f->click();
        QVERIFY(!child<QCheckBox>(&dialog, "checkBox_FVertically")->isEnabled());
    }
}

void TstReportDialogs::exportPresetsOnTheUsersChoice()
{
    Struct_ReportExport record = exportRecord("℃", "", 2, 0);
    VerificationReportExport dialog;
    dialog.SetData(&record, true, true);
    auto *t0 = child<QLineEdit>(&dialog, "lineEdit_T0");
    auto *z = child<QLineEdit>(&dialog, "lineEdit_Z");
    // Shown as stored, not preset.
    QCOMPARE(t0->text(), QStringLiteral("160"));
    QCOMPARE(z->text(), QStringLiteral("25"));
    child<QCheckBox>(&dialog, "checkBox_F")->click();
    auto *type = child<QComboBox>(&dialog, "comboBox_Type");
    const QList<QStringList> cases { { "湿热灭菌F0", "121", "10" }, { "巴氏灭菌A0", "80", "10" },
        { "冻干验证", "0", "0" }, { "干热灭菌FH", "170", "20" } };
    // Each choice of type through activated presets T0 and Z, e.g. moist heat gives 121 and 10 and
    // freeze drying gives 0 and 0.
    for (const QStringList &c : cases) {
        choose(type, Tool::TranslateKey(c.at(0)));
        QCOMPARE(t0->text(), c.at(1));
        QCOMPARE(z->text(), c.at(2));
    }
}

void TstReportDialogs::exportThresholdFollowsTheMode()
{
    Struct_ReportExport record = exportRecord("℃", "", 2, 0);
    // A threshold mode. After SetData the threshold edit is enabled while the mode combo is
    // disabled. Ticking F and then unticking it leaves the threshold edit disabled.
    record.SterilizationCount = QStringLiteral("最高温度>xx");
    VerificationReportExport dialog;
    dialog.SetData(&record, true, true);
    auto *threshold = child<QLineEdit>(&dialog, "lineEdit_Mode");
    QVERIFY(threshold->isEnabled());
    QVERIFY(!child<QComboBox>(&dialog, "comboBox_Mode")->isEnabled());
    auto *f = child<QCheckBox>(&dialog, "checkBox_F");
    f->click();
    QVERIFY(threshold->isEnabled());
    f->click();
    QVERIFY(!threshold->isEnabled());
}

void TstReportDialogs::exportShowsTheLastPrintInterval_data()
{
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("shown");
    // A stored print interval is shown when it is a multiple of the scan interval and not below
    // it, or when there is no scan interval. Otherwise the scan interval is shown. Worked cases:
    // scan 7 with last 60 shows 7, and scan 120 with last 60 shows 120.
    QTest::newRow("first report") << "10"
                                  << ""
                                  << "10";
    QTest::newRow("a multiple of the scan interval") << "10"
                                                     << "60"
                                                     << "60";
    QTest::newRow("the scan interval itself") << "10"
                                              << "10"
                                              << "10";
    // Another run opened since, whose scans it does not fit.
    QTest::newRow("not a multiple") << "7"
                                    << "60"
                                    << "7";
    QTest::newRow("below the scan interval") << "120"
                                             << "60"
                                             << "120";
    QTest::newRow("no scan interval") << "0"
                                      << "60"
                                      << "60";
}

// The print interval a report was made with is offered for the next one, until a run is opened
// whose scans it does not fit; accepted again, it is what the report uses.
void TstReportDialogs::exportShowsTheLastPrintInterval()
{
    QFETCH(QString, scan);
    QFETCH(QString, last);
    QFETCH(QString, shown);
    Struct_ReportExport record = exportRecord("℃", "", 2, 0, scan);
    record.PrintInterval = last;
    // The picker hook returns a PDF path. The dialog allows PDF only, so the path always fits and
    // OK is accepted.
    VerificationReportExport::saveFileName
        = [](QWidget *, const QString &, const QString &, const QString &) {
              return QStringLiteral("/tmp/r.pdf");
          };
    VerificationReportExport dialog;
    dialog.SetData(&record, true, false);
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_Interval")->text(), shown);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_Route"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_OK"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Accepting as shown writes the shown interval into the record, not the stale one it started
    // with.
    QCOMPARE(record.PrintInterval, shown);
}

void TstReportDialogs::exportKeepsTheTickedTables_data()
{
    QTest::addColumn<QString>("unit1");
    QTest::addColumn<QString>("unit2");
    QTest::addColumn<int>("count1");
    // Order of the eight boxes and of Tables: data, vertical 1, horizontal 1, vertical 2,
    // horizontal 2, F, F vertical, F horizontal.
    QTest::addColumn<QList<bool>>("shown"); // the eight table boxes ticked when the dialog opens
    // The next project can have every table: all come back ticked.
    QTest::newRow("same kind of project")
        << "℃"
        << "%RH" << 3 << QList<bool> { true, true, true, true, true, true, true, true };
    // One humidity channel: no F-values, no second group, no horizontal analysis of one channel.
    QTest::newRow("a project with fewer tables")
        << "%RH"
        << "" << 1 << QList<bool> { true, false, true, false, false, false, false, false };
}

// The tables ticked for a report are ticked again the next time, in this page and (through the
// settings table) on the next page: those the project can have.
void TstReportDialogs::exportKeepsTheTickedTables()
{
    QFETCH(QString, unit1);
    QFETCH(QString, unit2);
    QFETCH(int, count1);
    QFETCH(QList<bool>, shown);
    VerificationReportExport::saveFileName
        = [](QWidget *, const QString &, const QString &, const QString &) {
              return QStringLiteral("/tmp/r.pdf");
          };
    // All eight stored flags are cleared first, so every tick found after the accept comes from
    // this dialog.
    bool none[8] = {};
    QVERIFY(ReportExportTables::store(none));
    {
        Struct_ReportExport record = exportRecord("℃", "%RH", 3, 2);
        VerificationReportExport dialog;
        dialog.SetData(&record, true, true);
        for (const char *name : { "checkBox_Vertically1", "checkBox_Horizontally1",
                 "checkBox_Vertically2", "checkBox_Horizontally2", "checkBox_F",
                 "checkBox_FVertically", "checkBox_FHorizontally" })
            child<QCheckBox>(&dialog, name)->click();
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_Route"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_OK"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    Struct_ReportExport next = exportRecord(unit1, unit2, count1, unit2.isEmpty() ? 0 : 2);
    ReportExportTables::load(next.Tables);
    // The stored flags are all true after the accept. That includes the data flag, which no click
    // touched.
    QCOMPARE(QList<bool>(next.Tables, next.Tables + 8),
        QList<bool>({ true, true, true, true, true, true, true, true }));
    VerificationReportExport dialog;
    dialog.SetData(&next, true, true);
    QList<bool> ticked;
    for (const char *name : { "checkBox_Data", "checkBox_Vertically1", "checkBox_Horizontally1",
             "checkBox_Vertically2", "checkBox_Horizontally2", "checkBox_F", "checkBox_FVertically",
             "checkBox_FHorizontally" })
        ticked << child<QCheckBox>(&dialog, name)->isChecked();
    QCOMPARE(ticked, shown);
    // A ticked analysis table offers its segment box, as after a click.
    QCOMPARE(child<QCheckBox>(&dialog, "checkBox_Horizontally1State")->isEnabled(), shown.at(2));
}

void TstReportDialogs::exportAcceptWritesTheRecord()
{
    Struct_ReportExport record = exportRecord("℃", "%RH", 3, 2);
    // Preset on a segment set that no box below edits. The loop after accept shows it replaced by
    // a copy of segment set 0.
    record.Segments[2].Count = QStringLiteral("2");
    VerificationReportExport dialog;
    QStringList asked;
    // Records the picker's caption, suggested path and filter. It returns a fixed PDF path, which
    // fits the PDF format that comes first in the format combo.
    VerificationReportExport::saveFileName = [&asked](QWidget *, const QString &caption,
                                                 const QString &suggested, const QString &filter) {
        asked << caption << suggested << filter;
        return QStringLiteral("/tmp/report.pdf");
    };
    record.ProjectName = QStringLiteral("灭菌柜 A/1");
    dialog.SetData(&record, true, true);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_Route"), Qt::LeftButton);
    // The project and today's date, in the home folder at first.
    QCOMPARE(asked,
        QStringList({ "保存文件",
            QDir(QDir::homePath())
                .filePath("灭菌柜 A_1_" + QDate::currentDate().toString("yyyyMMdd") + ".pdf"),
            "PDF文件 (*.pdf)" }));
    QCOMPARE(
        child<QLineEdit>(&dialog, "lineEdit_Route")->text(), QStringLiteral("/tmp/report.pdf"));
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_Interval")->text(), QStringLiteral("10"));
    child<QLineEdit>(&dialog, "lineEdit_Interval")->setText("60");
    // The export dialog has its own segment rows. Choosing 2 periods and setting row 1's end at
    // one hour moves row 2's start to the same time.
    choose(child<QComboBox>(&dialog, "comboBox_Segment"), "2");
    child<QDateTimeEdit>(&dialog, "dateTimeEdit_EndTime1")->setDateTime(T0.addSecs(3600));
    QCOMPARE(
        child<QDateTimeEdit>(&dialog, "dateTimeEdit_StartTime2")->dateTime(), T0.addSecs(3600));
    child<QCheckBox>(&dialog, "checkBox_Vertically1")->click();
    child<QCheckBox>(&dialog, "checkBox_Horizontally2")->click();
    child<QCheckBox>(&dialog, "checkBox_F")->click();
    child<QCheckBox>(&dialog, "checkBox_FVertically")->click();
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_OK"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Ticked after the clicks: data, vertical 1, horizontal 2, F and F vertical. That gives the
    // flags true, true, false, false, true, true, true, false in Tables order.
    QCOMPARE(QList<bool>(record.Tables, record.Tables + 8),
        QList<bool>({ true, true, false, false, true, true, true, false }));
    QCOMPARE(record.PrintInterval, QStringLiteral("60"));
    // Segment set 0 takes the dialog's rows: two periods, from T0 and from one hour later, with
    // the default remarks.
    QCOMPARE(record.Segments[0].Count, QStringLiteral("2"));
    QCOMPARE(record.Segments[0].StartTime, QList<QDateTime>({ T0, T0.addSecs(3600) }));
    QCOMPARE(record.Segments[0].Remarks, QStringList({ "时间段1", "时间段2" }));
    // No segment box was ticked, so each of segment sets 1 to 5 is a copy of set 0's count and
    // ends.
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(record.Segments[k].Count, QStringLiteral("2"));
        QCOMPARE(record.Segments[k].EndTime, record.Segments[0].EndTime);
    }
    // Sterilisation fields left alone in the dialog are written back unchanged.
    QCOMPARE(record.SterilizationType, QStringLiteral("干热灭菌FH"));
    QCOMPARE(record.SterilizationT0, QStringLiteral("160"));
    QCOMPARE(record.Format, QStringLiteral("PDF"));
    QCOMPARE(record.Path, QStringLiteral("/tmp/report.pdf"));
}

void TstReportDialogs::exportRefusals_data()
{
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("message");
    // Each refusal shows one box with the message and leaves the record unwritten. A path typed
    // without an extension is accepted with ".pdf" added.
    QTest::newRow("other format's suffix") << "10"
                                           << "30"
                                           << "/tmp/r.xlsx"
                                           << "10"
                                           << "路径设置错误!\n报表格式为PDF，文件名须以.pdf结尾!";
    QTest::newRow("no such folder") << "10"
                                    << "30"
                                    << "/no/such/folder/r"
                                    << "10"
                                    << "路径设置错误!\n保存位置不存在：/no/such/folder";
    QTest::newRow("typed without extension") << "10"
                                             << "30"
                                             << "/tmp/r"
                                             << "10"
                                             << "";
    // A print interval of 25 on a scan of 10 is not a multiple. An empty interval with a scan of 0
    // is refused too.
    QTest::newRow("25 on 10") << "10"
                              << "25"
                              << "/tmp/r.pdf"
                              << "10"
                              << "采集间隔设置错误!";
    QTest::newRow("empty on 0") << "0"
                                << ""
                                << "/tmp/r.pdf"
                                << "10"
                                << "采集间隔设置错误!";
    // With F ticked, a Z of 0 is refused with the sterilisation message.
    QTest::newRow("z 0") << "10"
                         << "30"
                         << "/tmp/r.pdf"
                         << "0"
                         << "灭菌参数设置错误：Z值须为大于0的数字！";
    QTest::newRow("accepted") << "10"
                              << "30"
                              << "/tmp/r.pdf"
                              << "10"
                              << "";
}

void TstReportDialogs::exportRefusals()
{
    QFETCH(QString, scan);
    QFETCH(QString, print);
    QFETCH(QString, path);
    QFETCH(QString, z);
    QFETCH(QString, message);
    Struct_ReportExport record = exportRecord("℃", "", 2, 0, scan);
    const Struct_ReportExport before = record;
    VerificationReportExport::saveFileName
        = [path](QWidget *, const QString &, const QString &, const QString &) { return path; };
    VerificationReportExport dialog;
    // PDF only: a .xlsx path is the other format's suffix.
    dialog.SetData(&record, true, false);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_Route"), Qt::LeftButton);
    child<QLineEdit>(&dialog, "lineEdit_Interval")->setText(print);
    // F is ticked so that the Z typed on the next line is checked on OK.
    child<QCheckBox>(&dialog, "checkBox_F")->click();
    child<QLineEdit>(&dialog, "lineEdit_Z")->setText(z);
    ModalResponder responder;
    // Only a refusal opens a box, which is answered OK. An accepted row queues nothing, and
    // waitDone has nothing to wait for.
    if (!message.isEmpty())
        responder.answer("OK");
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_OK"), Qt::LeftButton);
    QVERIFY(responder.waitDone());
    if (message.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(record.SterilizationZ, z);
        // Written under the name it is said to be: the extension added when typed without.
        QCOMPARE(record.Path, path.endsWith(".pdf") ? path : path + ".pdf");
        return;
    }
    // value(0) yields an empty entry if no box was seen, so the comparison fails instead of
    // indexing an empty list.
    QCOMPARE(responder.seen().value(0).text, message);
    QCOMPARE(responder.seen().value(0).title, QStringLiteral("提示"));
    // A refusal writes nothing: the interval keeps its earlier value and the first table flag
    // stays unset.
    QCOMPARE(record.PrintInterval, before.PrintInterval);
    QVERIFY(!record.Tables[0]);
}

void TstReportDialogs::exportFormatsByRights_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("excel");
    QTest::addColumn<QStringList>("formats");
    // The second and third SetData arguments are the PDF and Excel rights. The format combo lists
    // only the allowed formats, PDF before Excel, and selects the first.
    QTest::newRow("both") << true << true << QStringList { "PDF", "Excel" };
    QTest::newRow("spreadsheet only") << false << true << QStringList { "Excel" };
    QTest::newRow("PDF only") << true << false << QStringList { "PDF" };
}

void TstReportDialogs::exportFormatsByRights()
{
    QFETCH(bool, pdf);
    QFETCH(bool, excel);
    QFETCH(QStringList, formats);
    Struct_ReportExport record = exportRecord("℃", "", 2, 0);
    VerificationReportExport dialog;
    dialog.SetData(&record, pdf, excel);
    auto *combo = child<QComboBox>(&dialog, "comboBox_Format");
    QStringList got;
    for (int i = 0; i < combo->count(); ++i)
        got << combo->itemText(i);
    QCOMPARE(got, formats);
    QCOMPARE(combo->currentText(), formats.first());
}

void TstReportDialogs::exportSegmentBoxRunsTheSegmentDialog()
{
    Struct_ReportExport record = exportRecord("℃", "", 2, 0);
    VerificationReportExport::saveFileName
        = [](QWidget *, const QString &, const QString &, const QString &) {
              return QStringLiteral("/tmp/r.pdf");
          };
    VerificationReportExport dialog;
    dialog.SetData(&record, true, true);
    // Shown, so the segment dialog opened from the box is modal over a visible window.
    dialog.show();
    auto *analysis = child<QCheckBox>(&dialog, "checkBox_Horizontally1");
    auto *segmentBox = child<QCheckBox>(&dialog, "checkBox_Horizontally1State");
    // The segment box of the first horizontal analysis is disabled until that analysis is ticked.
    QVERIFY(!segmentBox->isEnabled());
    analysis->click();
    QVERIFY(segmentBox->isEnabled());

    // Not accepted: the box is cleared.
    ModalResponder responder;
    // The segment dialog is closed without accepting, and the box it came from must end unticked.
    responder.close();
    segmentBox->click();
    QVERIFY(responder.waitDone());
    QVERIFY(!segmentBox->isChecked());

    // Accepted: the record keeps what the segment dialog wrote.
    responder.answer("确定", [](QWidget *w) {
        auto *count = w->findChild<QComboBox *>("comboBox_Segment");
        count->setCurrentIndex(1);
        emit count->activated(1);
        w->findChild<QDateTimeEdit *>("dateTimeEdit_EndTime1")->setDateTime(T0.addSecs(600));
    });
    segmentBox->click();
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().last().title, QStringLiteral("分段设置"));
    QVERIFY(segmentBox->isChecked());
    // Segment set 2 belongs to this box and is written as soon as the segment dialog is accepted,
    // before OK in the export dialog.
    QCOMPARE(record.Segments[2].Count, QStringLiteral("2"));
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_Route"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButton_OK"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(record.Segments[2].Count, QStringLiteral("2"));
    QCOMPARE(record.Segments[2].EndTime.at(0), T0.addSecs(600));
    // Segment set 1 has no ticked box, so it stays a copy of set 0 with one period.
    QCOMPARE(record.Segments[1].Count, QStringLiteral("1"));

    // Clearing the analysis box (ticked again, as last time) clears its segment box: the record
    // becomes a copy again.
    VerificationReportExport again;
    // A new dialog on the same record restores horizontal 1 as ticked from the stored flags.
    again.SetData(&record, true, true);
    QVERIFY(child<QCheckBox>(&again, "checkBox_Horizontally1")->isChecked());
    // Unticking the analysis disables its segment box. After accept, segment set 2 is again a copy
    // of set 0.
    child<QCheckBox>(&again, "checkBox_Horizontally1")->click();
    QVERIFY(!child<QCheckBox>(&again, "checkBox_Horizontally1State")->isEnabled());
    QTest::mouseClick(child<QPushButton>(&again, "pushButton_Route"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&again, "pushButton_OK"), Qt::LeftButton);
    QCOMPARE(again.result(), int(QDialog::Accepted));
    QCOMPARE(record.Segments[2].Count, record.Segments[0].Count);
}

// QTEST_MAIN creates the application object and runs every private slot in order. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstReportDialogs)
#include "tst_reportdialogs.moc"
