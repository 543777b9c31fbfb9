/*
 * Checks the user-record rules without any widget: the table of right boxes, the checked and
 * enabled state each role presets for each box class, the roles each role may assign, and which
 * problem validate reports first. complete() gives a user that passes every check. Each
 * validationOrder row spoils only the fields it names, so the expected code shows which check
 * validate reaches first.
 */
#include <QtTest>

#include "UserRecord.h"

using UserRecord::PresetClass;

namespace {

// Every field validate checks is filled, the role is 操作员 and the expiry lies after the test's
// fixed now, so this user validates to 0.
UserRecord::User complete()
{
    UserRecord::User u;
    u.Name = QStringLiteral("n");
    u.Password = QStringLiteral("p");
    u.Rights = QStringLiteral("操作员");
    u.Problem = QStringLiteral("q");
    u.Answer = QStringLiteral("a");
    u.PasswordLong = QStringLiteral("90");
    u.ExpirationDate = QStringLiteral("2030-01-01 00:00:00");
    return u;
}

} // namespace

class TestUserRecord : public QObject
{
    Q_OBJECT

private slots:
    void boxTable();
    void preset_data();
    void preset();
    void roleChoices_data();
    void roleChoices();
    void validationOrder_data();
    void validationOrder();
};

void TestUserRecord::boxTable()
{
    const QVector<UserRecord::RightBox> &boxes = UserRecord::rightBoxes();
    // Exactly 33 boxes; adding or removing a right changes this count and the class counts below.
    QCOMPARE(boxes.size(), 33);
    int deletes = 0;
    int kept = 0;
    QSet<QByteArray> names;
    for (int i = 0; i < boxes.size(); ++i) {
        const UserRecord::RightBox &box = boxes.at(i);
        QVERIFY(box.flag != &UserRecord::User::ExportWord);
        // A box or flag listed twice would leave another right unstored or unshown.
        QVERIFY2(!names.contains(box.boxName), box.boxName);
        names.insert(box.boxName);
        // Compares each box with every earlier one, so no two boxes share one member pointer.
        for (int j = 0; j < i; ++j)
            QVERIFY2(boxes.at(j).flag != box.flag, box.boxName);
        // Booleans add as 0 or 1, so these count the Delete boxes and the boxes a preset leaves
        // enabled; 7 and 8 are expected.
        deletes += box.presetClass == PresetClass::Delete;
        kept += box.presetKeepsEnabled;
    }
    QCOMPARE(deletes, 7);
    QCOMPARE(kept, 8);
    // The box at index 30 must be of class DeleteUser, so the table's order is checked as well.
    QCOMPARE(boxes.at(30).presetClass, PresetClass::DeleteUser);
}

void TestUserRecord::preset_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("presetClass");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    // Expected {checked, enabled} per preset class: 管理员 gets every class checked but disabled, 主管
    // keeps Common and Delete enabled and loses DeleteUser, and 操作员 keeps only Common; an empty
    // role and the unrecognized "Administrator" expect what 管理员 gets.
    const struct
    {
        const char *role;
        bool common[2];
        bool del[2];
        bool deleteUser[2];
    } rows[] = {
        { "管理员", { true, false }, { true, false }, { true, false } },
        { "主管", { true, true }, { true, true }, { false, false } },
        { "操作员", { true, true }, { false, false }, { false, false } },
        { "", { true, false }, { true, false }, { true, false } },
        { "Administrator", { true, false }, { true, false }, { true, false } },
    };
    for (const auto &r : rows) {
        const QString role = QString::fromUtf8(r.role);
        QTest::addRow("%s common", r.role)
            << role << int(PresetClass::Common) << r.common[0] << r.common[1];
        QTest::addRow("%s delete", r.role)
            << role << int(PresetClass::Delete) << r.del[0] << r.del[1];
        QTest::addRow("%s DeleteUser", r.role)
            << role << int(PresetClass::DeleteUser) << r.deleteUser[0] << r.deleteUser[1];
    }
}

void TestUserRecord::preset()
{
    QFETCH(QString, role);
    QFETCH(int, presetClass);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    const UserRecord::BoxState state = UserRecord::preset(role, PresetClass(presetClass));
    QCOMPARE(state.checked, checked);
    QCOMPARE(state.enabled, enabled);
}

void TestUserRecord::roleChoices_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("choices");
    // 管理员 may assign all three roles and 主管 itself and 操作员; 操作员 and an unknown role get nothing,
    // unlike preset, where an unknown role expects what 管理员 gets.
    QTest::newRow("administrator") << "管理员" << QStringList { "管理员", "主管", "操作员" };
    QTest::newRow("supervisor") << "主管" << QStringList { "主管", "操作员" };
    QTest::newRow("operator") << "操作员" << QStringList();
    QTest::newRow("unknown") << "Admin" << QStringList();
}

void TestUserRecord::roleChoices()
{
    QFETCH(QString, current);
    QFETCH(QStringList, choices);
    QCOMPARE(UserRecord::roleChoices(current), choices);
}

void TestUserRecord::validationOrder_data()
{
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<bool>("testExpiry");
    QTest::addColumn<int>("code");
    // Codes: 0 valid, 1 name, 2 password, 3 problem, 4 answer, 5 password period, 6 expired, 7
    // empty role. Rows spoil several things so the earlier check must win: "name first" lacks name
    // and password and is expired, yet gives 1.
    QTest::newRow("complete") << QStringList() << false << true << 0;
    QTest::newRow("name first") << QStringList { "Name", "Password" } << true << true << 1;
    QTest::newRow("password") << QStringList { "Password", "Answer" } << false << true << 2;
    QTest::newRow("problem") << QStringList { "Problem" } << true << true << 3;
    QTest::newRow("answer") << QStringList { "Answer", "PasswordLong" } << false << true << 4;
    QTest::newRow("password period") << QStringList { "PasswordLong" } << true << true << 5;
    // An empty role on an expired user gives 7, so the role is checked before expiry despite its
    // higher code.
    QTest::newRow("empty role before expiry") << QStringList { "Rights" } << true << true << 7;
    QTest::newRow("expiry last") << QStringList() << true << true << 6;
    // Without testExpiry an expired but otherwise complete user validates to 0.
    QTest::newRow("expiry not tested") << QStringList() << true << false << 0;
    // A name of spaces alone counts as present.
    QTest::newRow("blank name passes") << QStringList { "blank Name" } << false << true << 0;
}

void TestUserRecord::validationOrder()
{
    QFETCH(QStringList, emptied);
    QFETCH(bool, expired);
    QFETCH(bool, testExpiry);
    QFETCH(int, code);
    UserRecord::User u = complete();
    const QDateTime now = QDateTime::fromString("2026-06-01 12:00:00", "yyyy-MM-dd hh:mm:ss");
    // One second before the fixed now already counts as expired.
    if (expired)
        u.ExpirationDate = QStringLiteral("2026-06-01 11:59:59");
    for (const QString &field : emptied) {
        if (field == "Name")
            u.Name.clear();
        else if (field == "blank Name")
            u.Name = QStringLiteral("  ");
        else if (field == "Password")
            u.Password.clear();
        else if (field == "Problem")
            u.Problem.clear();
        else if (field == "Answer")
            u.Answer.clear();
        else if (field == "PasswordLong")
            u.PasswordLong.clear();
        else if (field == "Rights")
            u.Rights.clear();
    }
    QCOMPARE(UserRecord::validate(u, testExpiry, now), code);
}

QTEST_GUILESS_MAIN(TestUserRecord)
#include "tst_userrecord.moc"
