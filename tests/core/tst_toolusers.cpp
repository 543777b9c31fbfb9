/*
 * Checks Tool's user-account functions against the UesrManagement table, whose 48 columns map onto
 * Struct_UesrManagement. flagsOf lists the 35 boolean fields in column order. fieldsOf flattens a
 * struct into the 48 column texts, so a struct read back by Tool and a raw row read by rawRow
 * compare against one list. makeUser fills every field from a tag and a flag pattern, so rows for
 * different users differ everywhere. LogCapture gathers log lines within its scope for the cases
 * that check logging.
 */
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "LogCapture.h"
#include "TestDatabase.h"
#include "Tool.h"

using User = Tool::Struct_UesrManagement;

namespace {

// The 35 yes/no fields in column order (PasswordCycle, then the 34 rights).
QList<bool *> flagsOf(User &u)
{
    // The order must match the table columns, because fieldsOf and makeUser rely on each position.
    return { &u.PasswordCycle, &u.SQLBackups, &u.CompanyName, &u.Language, &u.Accuracy,
        &u.LockScreen, &u.AddChannel, &u.DeleteChannel, &u.SaveAcquisition, &u.DeleteAcquisition,
        &u.SaveVerify, &u.DeleteVerify, &u.AddLayout, &u.DeleteLayout, &u.Parameters,
        &u.PriorCalibration, &u.PosterioriCalibration, &u.VerificationReport, &u.PriorReport,
        &u.PosterioriReport, &u.DownloadVerification, &u.DownloadPrior, &u.DownloadPosteriori,
        &u.DeleteVerification, &u.DeletePrior, &u.DeletePosteriori, &u.ExportPDF, &u.ExportWord,
        &u.ExportExcel, &u.AddUser, &u.QueryUser, &u.ModifyUser, &u.DeleteUser, &u.ViewLog,
        &u.DownloadLog };
}

// The 48 fields in column order as texts, flags as "1"/"0".
QStringList fieldsOf(User u)
{
    // The eleven text columns come first, then PasswordCycle as 1 or 0, the two password texts,
    // and the remaining 34 flags: 11 + 1 + 2 + 34 = 48.
    QStringList out = { u.Name, u.Password, u.Rights, u.State, u.RegistrationTime, u.ExpirationDate,
        u.ErrorsNumber, u.Problem, u.Answer, u.Remarks, u.Image };
    // u is taken by value, so the pointers point into this copy and the caller's struct is
    // untouched.
    const QList<bool *> flags = flagsOf(u);
    out.append(*flags.first() ? "1" : "0");
    out.append(u.PasswordLong);
    out.append(u.PasswordTime);
    for (int i = 1; i < flags.size(); ++i)
        out.append(*flags.at(i) ? "1" : "0");
    return out;
}

User makeUser(const QString &name, const QString &tag, int flagPattern)
{
    User u;
    u.Name = name;
    u.Password = "pw-" + tag;
    u.Rights = QStringLiteral("操作员");
    u.State = QStringLiteral("正常");
    u.RegistrationTime = "2024-01-02 03:04:05";
    u.ExpirationDate = "2030-01-01 00:00:00";
    u.ErrorsNumber = "0";
    u.Problem = "question-" + tag;
    u.Answer = "answer-" + tag;
    u.Remarks = "remark-" + tag;
    u.Image = "sign-" + tag;
    u.PasswordLong = "90";
    u.PasswordTime = "2024-01-02 03:04:06";
    const QList<bool *> flags = flagsOf(u);
    for (int i = 0; i < flags.size(); ++i) {
        // Pattern 0 sets all flags false and pattern 1 all true. Pattern 2 sets the even indexes
        // true (PasswordCycle, CompanyName, Accuracy, and so on). Any other pattern sets true
        // where i % 3 == 1 (SQLBackups, Accuracy, and so on).
        switch (flagPattern) {
        case 0:
            *flags[i] = false;
            break;
        case 1:
            *flags[i] = true;
            break;
        case 2:
            *flags[i] = i % 2 == 0;
            break;
        default:
            *flags[i] = i % 3 == 1;
            break;
        }
    }
    return u;
}

QStringList rawRow(const QString &name)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select * from UesrManagement where Name = ?"));
    q.addBindValue(name);
    QStringList out;
    if (q.exec() && q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            out.append(q.value(i).toString());
    }
    return out;
}

QStringList names(const QList<User> &list)
{
    QStringList out;
    for (const User &u : list)
        out.append(u.Name);
    return out;
}

} // namespace

// The user table: its 48 columns, its writers, their log lines and the wrong-password count.
class TestToolUsers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void modifyKeepsNameAndRegistration();
    void modifyOfMissingAccountChangesNothing();
    void errorsUpdate_data();
    void errorsUpdate();
    void logLinesHoldNoSecret_data();
    void logLinesHoldNoSecret();
    void readers();
    void whereFormBindsValues();
    void failedQueryKeepsTheList();
    void deleteAccount();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestToolUsers::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestToolUsers::cleanup()
{
    TestDatabase::closeDefault();
}

void TestToolUsers::roundTrip_data()
{
    QTest::addColumn<int>("pattern");
    QTest::newRow("no flag") << 0;
    QTest::newRow("every flag") << 1;
    QTest::newRow("alternating") << 2;
    QTest::newRow("every third") << 3;
}

void TestToolUsers::roundTrip()
{
    QFETCH(int, pattern);
    const User user = makeUser(QStringLiteral("张三"), QStringLiteral("a"), pattern);
    // Each flag pattern is stored and read back, so both the true and false mapping of every
    // column is exercised.
    QVERIFY(Tool::addUesrManagement(user));

    QList<User> list;
    QVERIFY(Tool::getUesrManagement(list, user.Name));
    QCOMPARE(list.size(), 1);
    QCOMPARE(fieldsOf(list.first()), fieldsOf(user));
    // Texts stored as given, flags as the texts '1' and '0'.
    QCOMPARE(rawRow(user.Name), fieldsOf(user));
}

void TestToolUsers::modifyKeepsNameAndRegistration()
{
    const User before = makeUser(QStringLiteral("li"), QStringLiteral("old"), 2);
    const User neighbour = makeUser(QStringLiteral("wang"), QStringLiteral("n"), 1);
    QVERIFY(Tool::addUesrManagement(before));
    QVERIFY(Tool::addUesrManagement(neighbour));

    // Same name, every other field changed, including RegistrationTime, which the modify call must
    // leave as stored.
    User changed = makeUser(QStringLiteral("li"), QStringLiteral("new"), 3);
    changed.Rights = QStringLiteral("主管");
    changed.State = QStringLiteral("锁定");
    changed.RegistrationTime = "2099-09-09 09:09:09";
    changed.ExpirationDate = "2031-02-03 04:05:06";
    changed.ErrorsNumber = "2";
    changed.PasswordLong = "30";
    changed.PasswordTime = "2025-05-05 05:05:05";
    {
        // Inverting the old flags makes every flag column differ from before, whatever pattern 3
        // happens to produce.
        User old = before;
        const QList<bool *> oldFlags = flagsOf(old);
        const QList<bool *> newFlags = flagsOf(changed);
        for (int i = 0; i < newFlags.size(); ++i)
            *newFlags[i] = !*oldFlags[i];
    }
    QVERIFY(Tool::modifyUesrManagement(changed));

    User expected = changed;
    expected.RegistrationTime = before.RegistrationTime;
    QList<User> list;
    QVERIFY(Tool::getUesrManagement(list, QStringLiteral("li")));
    QCOMPARE(list.size(), 1);
    QCOMPARE(fieldsOf(list.first()), fieldsOf(expected));
    // Every column but the name and the registration time differs from before.
    const QStringList was = fieldsOf(before);
    const QStringList now = fieldsOf(list.first());
    for (int i = 0; i < was.size(); ++i) {
        // In fieldsOf order, index 0 is Name and index 4 is RegistrationTime.
        if (i == 0 || i == 4)
            QCOMPARE(now.at(i), was.at(i));
        else
            QVERIFY2(now.at(i) != was.at(i), qPrintable(QString::number(i)));
    }
    // The neighbouring row must be untouched, so the update reaches only the named row.
    QCOMPARE(rawRow(QStringLiteral("wang")), fieldsOf(neighbour));
}

void TestToolUsers::modifyOfMissingAccountChangesNothing()
{
    const QStringList admin = rawRow(QStringLiteral("Admin"));
    // Modifying a name that is not stored still returns true, inserts nothing and leaves the Admin
    // row as it was.
    QVERIFY(Tool::modifyUesrManagement(makeUser(QStringLiteral("nobody"), QStringLiteral("x"), 1)));
    QCOMPARE(rawRow(QStringLiteral("Admin")), admin);
    QVERIFY(rawRow(QStringLiteral("nobody")).isEmpty());
}

void TestToolUsers::errorsUpdate_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("expectedState");
    QTest::newRow("count only") << "2" << QString() << QStringLiteral("正常");
    QTest::newRow("count and lock") << "0" << QStringLiteral("锁定") << QStringLiteral("锁定");
    QTest::newRow("count and unlock") << "0" << QStringLiteral("正常") << QStringLiteral("正常");
}

void TestToolUsers::errorsUpdate()
{
    QFETCH(QString, count);
    QFETCH(QString, state);
    QFETCH(QString, expectedState);
    const User user = makeUser(QStringLiteral("zhao"), QStringLiteral("z"), 2);
    QVERIFY(Tool::addUesrManagement(user));
    QVERIFY(Tool::addUesrManagement(makeUser(QStringLiteral("other"), QStringLiteral("o"), 2)));
    LogCapture log;
    // Only ErrorsNumber (index 6) changes, plus State (index 3) when state is not null; a null
    // state keeps the stored State. The call logs nothing, and the other user keeps 0 and its
    // state.
    QVERIFY(Tool::modifyUesrManagementErrors(user.Name, count, state));
    QVERIFY(log.messages().isEmpty());

    QStringList expected = fieldsOf(user);
    expected[6] = count;
    expected[3] = expectedState;
    QCOMPARE(rawRow(user.Name), expected);
    QCOMPARE(rawRow(QStringLiteral("other")).at(6), QStringLiteral("0"));
    QCOMPARE(rawRow(QStringLiteral("other")).at(3), QStringLiteral("正常"));
}

void TestToolUsers::logLinesHoldNoSecret_data()
{
    QTest::addColumn<bool>("modify");
    QTest::newRow("add") << false;
    QTest::newRow("modify") << true;
}

void TestToolUsers::logLinesHoldNoSecret()
{
    QFETCH(bool, modify);
    User user = makeUser(QStringLiteral("sun"), QStringLiteral("s"), 2);
    // Password and Answer hold a quote and marker texts that must not reach the log. In the modify
    // case a same-named user is added first, so the update has a row to change.
    user.Password = QStringLiteral("Pa'ss#Word");
    user.Answer = QStringLiteral("Blue'Sky");
    if (modify)
        QVERIFY(Tool::addUesrManagement(makeUser(user.Name, QStringLiteral("t"), 0)));

    LogCapture log;
    QVERIFY(modify ? Tool::modifyUesrManagement(user) : Tool::addUesrManagement(user));
    QCOMPARE(log.messages().size(), 1);
    const QString line = log.messages().first();
    // Both secrets appear as '***' in the logged statement, while other values appear literally,
    // with flags as bare 1 or 0.
    QVERIFY2(!line.contains(QStringLiteral("#Word")) && !line.contains(QStringLiteral("Blue")),
        qPrintable(line));
    if (modify) {
        QVERIFY2(
            line.startsWith(QStringLiteral(
                "修改用户信息： \"UPDATE UesrManagement SET Password = '***', Rights = '操作员'")),
            qPrintable(line));
        QVERIFY(line.contains(QStringLiteral("Answer = '***', Remarks = 'remark-s'")));
        QVERIFY(line.contains(QStringLiteral("PasswordCycle = 1, PasswordLong = '90'")));
        QVERIFY(line.endsWith(QStringLiteral(", DownloadLog = 1 WHERE Name = 'sun'\"")));
    } else {
        QVERIFY2(line.startsWith(QStringLiteral(
                     "添加用户信息： \"insert into UesrManagement values ( 'sun','***','操作员',")),
            qPrintable(line));
        QVERIFY(line.contains(QStringLiteral("'question-s','***','remark-s','sign-s',1,'90',")));
        // Pattern 2 makes the last three flags, at indexes 32, 33 and 34, read 1, 0 and 1, hence
        // this ending.
        QVERIFY(line.endsWith(QStringLiteral(",1,0,1)\"")));
    }
    // The secrets themselves are stored as given.
    QCOMPARE(rawRow(user.Name).at(1), user.Password);
    QCOMPARE(rawRow(user.Name).at(8), user.Answer);
}

void TestToolUsers::readers()
{
    User signedUser = makeUser(QStringLiteral("qian"), QStringLiteral("q"), 1);
    User unsignedUser = makeUser(QStringLiteral("zhou"), QStringLiteral("z"), 1);
    unsignedUser.Image.clear();
    QVERIFY(Tool::addUesrManagement(signedUser));
    QVERIFY(Tool::addUesrManagement(unsignedUser));

    QList<User> list;
    // An empty name lists every account, expected in the order the accounts were added. Any other
    // name must match exactly.
    QVERIFY(Tool::getUesrManagement(list, QString()));
    QCOMPARE(names(list), (QStringList { "Admin", "qian", "zhou" }));
    QVERIFY(Tool::getUesrManagement(list, QStringLiteral("nobody")));
    QVERIFY(list.isEmpty());
    // Names compare as whole texts.
    QVERIFY(Tool::getUesrManagement(list, QStringLiteral("qia")));
    QVERIFY(list.isEmpty());

    QVERIFY(Tool::getUesrManagementImage(list, QStringLiteral("sign-q")));
    QCOMPARE(names(list), QStringList { "qian" });
    // The factory account has no signature either.
    QVERIFY(Tool::getUesrManagementImage(list, QString()));
    QCOMPARE(names(list), (QStringList { "Admin", "zhou" }));
}

void TestToolUsers::whereFormBindsValues()
{
    QVERIFY(Tool::addUesrManagement(makeUser(QStringLiteral("O'Hara"), QStringLiteral("o"), 0)));
    QVERIFY(Tool::addUesrManagement(makeUser(QStringLiteral("Hardy"), QStringLiteral("h"), 1)));
    QList<User> list;
    // The where form takes a condition with ? marks and binds the values, so the quote in "'H"
    // stays data and matches only the one name that contains it.
    QVERIFY(Tool::queryUesrManagementWhere(
        list, QStringLiteral("Name like '%' || ? || '%'"), { QStringLiteral("'H") }));
    QCOMPARE(names(list), QStringList { "O'Hara" });
    // SQLite's LIKE ignores ASCII letter case, so "har" matches both names, and both carry the
    // same Rights.
    QVERIFY(Tool::queryUesrManagementWhere(list,
        QStringLiteral("Name like '%' || ? || '%' and Rights = ?"),
        { QStringLiteral("har"), QStringLiteral("操作员") }));
    QCOMPARE(names(list), (QStringList { "O'Hara", "Hardy" }));
    // A caller's complete statement still works.
    QVERIFY(Tool::queryUesrManagement(list,
        QStringLiteral("select * from UesrManagement WHERE "
                       "Rights = '管理员'")));
    QCOMPARE(names(list), QStringList { "Admin" });
}

void TestToolUsers::failedQueryKeepsTheList()
{
    QList<User> list = { makeUser(QStringLiteral("kept"), QStringLiteral("k"), 0) };
    LogCapture log;
    // A failed query keeps the list's previous contents, and queryUesrManagement logs the
    // statement followed by Error.
    QVERIFY(!Tool::queryUesrManagement(list, QStringLiteral("select * from NoUsers")));
    QCOMPARE(names(list), QStringList { "kept" });
    QCOMPARE(log.messages(), QStringList { "\"select * from NoUsers\"  Error" });
    QVERIFY(!Tool::queryUesrManagementWhere(list, QStringLiteral("NoColumn = ?"), { 1 }));
    QCOMPARE(names(list), QStringList { "kept" });
}

void TestToolUsers::deleteAccount()
{
    QVERIFY(Tool::addUesrManagement(makeUser(QStringLiteral("wu"), QStringLiteral("w"), 0)));
    LogCapture log;
    // Deleting a name that is not stored still returns true. Each delete logs its statement with
    // the name written into it.
    QVERIFY(Tool::deleteUesrManagement(QStringLiteral("wu")));
    QVERIFY(Tool::deleteUesrManagement(QStringLiteral("never there")));
    QCOMPARE(log.messages(),
        (QStringList {
            QStringLiteral("删除用户信息： \"delete from UesrManagement where Name = 'wu'\""),
            QStringLiteral(
                "删除用户信息： \"delete from UesrManagement where Name = 'never there'\"") }));
    QList<User> list;
    QVERIFY(Tool::getUesrManagement(list, QString()));
    QCOMPARE(names(list), QStringList { "Admin" });
}

QTEST_GUILESS_MAIN(TestToolUsers)
#include "tst_toolusers.moc"
