/*
 * Runs one round trip for each pairing of a text full of quotes or SQL characters with a table, 49
 * rows in all. Each row gets its own empty database. It stores the text through the Tool writers
 * for that table, reads it back through the lookups keyed on it, and then modifies or deletes it
 * where the table allows. A layout named keep is added before the table branch and checked after
 * it, so a text that reached another row makes the row fail. The only state shared across rows is
 * the default connection, which init opens and cleanup closes around every row.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "TestDatabase.h"
#include "Tool.h"

// Texts with quotes and other SQL characters go into every text field of every table and come
// back unchanged, including through the keys the rows are looked up by.
class TestToolQuotes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textsRoundTrip_data();
    void textsRoundTrip();

private:
    // Reset in init for each row, which deletes the previous row's temporary directory together
    // with its database file.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestToolQuotes::init()
{
    m_dir.reset(new QTemporaryDir);
    // A failed open stops the row before any Tool call, so later failures always concern the text
    // and not the setup.
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestToolQuotes::cleanup()
{
    TestDatabase::closeDefault();
}

void TestToolQuotes::textsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("table");
    // No commas: list columns split at them by design.
    const QStringList texts = { QStringLiteral("'"), QStringLiteral("It's"), QStringLiteral("''"),
        QStringLiteral("x'); delete from Layout; --"), QStringLiteral("\"double\" \\ back"),
        QStringLiteral("50%_?"), QStringLiteral("' or '1'='1") };
    const QStringList tables = { "UesrManagement", "AcquisitionDevice", "VerifyDevice",
        "ChannelConfig", "Layout", "AuditLog", "SystemSet" };
    // Each table name selects a branch in textsRoundTrip. A name with no branch would run only the
    // final keep check.
    for (const QString &table : tables) {
        for (int i = 0; i < texts.size(); ++i)
            QTest::addRow("%s %d", qPrintable(table), i) << texts.at(i) << table;
    }
}

void TestToolQuotes::textsRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, table);
    // A row that a broken statement could reach.
    QVERIFY(Tool::addLayout({ QStringLiteral("keep"), QStringLiteral("t"), "0", "AAAAAA==" }));

    if (table == "UesrManagement") {
        Tool::Struct_UesrManagement u;
        // Every text column holds the same text, so each comparison below shows whether that
        // particular column came back unchanged.
        u.Name = u.Password = u.Rights = u.State = u.RegistrationTime = u.ExpirationDate
            = u.ErrorsNumber = u.Problem = u.Answer = u.Remarks = u.Image = u.PasswordLong
            = u.PasswordTime = text;
        u.ViewLog = true;
        QVERIFY(Tool::addUesrManagement(u));
        QList<Tool::Struct_UesrManagement> list;
        // The text is also the lookup key, so the key's quoting is exercised as well as the stored
        // values.
        QVERIFY(Tool::getUesrManagement(list, text));
        QCOMPARE(list.size(), 1);
        const auto &r = list.first();
        for (const QString &field : { r.Name, r.Password, r.Rights, r.State, r.RegistrationTime,
                 r.ExpirationDate, r.ErrorsNumber, r.Problem, r.Answer, r.Remarks, r.Image,
                 r.PasswordLong, r.PasswordTime })
            QCOMPARE(field, text);
        QVERIFY(r.ViewLog);
        QVERIFY(Tool::getUesrManagementImage(list, text));
        QCOMPARE(list.size(), 1);
        QVERIFY(Tool::modifyUesrManagement(u));
        // All three arguments are the text, and afterwards only State is checked against it.
        QVERIFY(Tool::modifyUesrManagementErrors(text, text, text));
        QVERIFY(Tool::getUesrManagement(list, text));
        QCOMPARE(list.first().State, text);
        QVERIFY(Tool::deleteUesrManagement(text));
        // After the delete, the lookup must still succeed but hand back an empty list.
        QVERIFY(Tool::getUesrManagement(list, text));
        QVERIFY(list.isEmpty());
    } else if (table == "AcquisitionDevice") {
        Tool::Struct_AcquisitionDevice d;
        d.Model = d.SerialNumber = d.ScanRate = d.ChannelConfig = d.SignalMode = d.IP_COM
            = d.Port_BaudRate = text;
        QVERIFY(Tool::addAcquisitionDevice(d));
        QVERIFY(Tool::modifyAcquisitionDevice(d));
        QList<Tool::Struct_AcquisitionDevice> list;
        QVERIFY(Tool::getAcquisitionDevice(list));
        QCOMPARE(list.size(), 1);
        const auto &r = list.first();
        for (const QString &field : { r.Model, r.SerialNumber, r.ScanRate, r.ChannelConfig,
                 r.SignalMode, r.IP_COM, r.Port_BaudRate })
            QCOMPARE(field, text);
        QVERIFY(Tool::deleteAcquisitionDevice(text));
        QVERIFY(Tool::getAcquisitionDevice(list));
        QVERIFY(list.isEmpty());
    } else if (table == "VerifyDevice") {
        Tool::Struct_VerifyDevice d;
        d.Name = d.Mode = d.SerialNumber = d.Manufacturer = d.Date = d.Note = text;
        QVERIFY(Tool::addVerifyDevice(d));
        QVERIFY(Tool::modifyVerifyDevice(d));
        const Tool::Struct_VerifyDevice r = Tool::getVerifyDeviceSerialNumber(text);
        for (const QString &field :
            { r.Name, r.Mode, r.SerialNumber, r.Manufacturer, r.Date, r.Note })
            QCOMPARE(field, text);
        QList<Tool::Struct_VerifyDevice> list;
        QVERIFY(Tool::getVerifyDevice(list, text));
        QCOMPARE(list.size(), 1);
        QVERIFY(Tool::deleteVerifyDevice(text));
        QVERIFY(Tool::getVerifyDevice(list, QString()));
        QVERIFY(list.isEmpty());
    } else if (table == "ChannelConfig") {
        Tool::Struct_ChannelConfig c;
        c.Name = c.Time = c.Mode = c.Module = c.Way = c.Temp = text;
        // Number is set to 1 because a lookup that finds nothing returns Number 0, which is how
        // the deletion is checked below.
        c.Number = 1;
        // Each list holds one element, the whole text, which must come back as a single element.
        c.ChannelNumber = c.ChannelLabel = c.ChannelType = c.ChannelFunction = c.ChannelWire
            = c.MX_B_M = c.MX_B_B = c.A_C0 = c.B_C1 = c.C_C2 = c.D_C3 = c.R0_C4 = c.A4_C5 = c.B4_C6
            = c.ChannelUnit = QStringList { text };
        QVERIFY(Tool::addChannelConfig(c));
        const Tool::Struct_ChannelConfig r = Tool::getChannelConfigName(text);
        for (const QString &field : { r.Name, r.Time, r.Mode, r.Module, r.Way, r.Temp })
            QCOMPARE(field, text);
        for (const QStringList &field : { r.ChannelNumber, r.ChannelLabel, r.ChannelType,
                 r.ChannelFunction, r.ChannelWire, r.MX_B_M, r.MX_B_B, r.A_C0, r.B_C1, r.C_C2,
                 r.D_C3, r.R0_C4, r.A4_C5, r.B4_C6, r.ChannelUnit })
            QCOMPARE(field, QStringList { text });
        QCOMPARE(Tool::getChannelConfigMode(text).size(), 1);
        QVERIFY(Tool::deleteChannelConfig(text));
        QCOMPARE(Tool::getChannelConfigName(text).Number, 0);
    } else if (table == "Layout") {
        const Tool::Struct_Layout l = { text, text, text, text };
        QVERIFY(Tool::addLayout(l));
        const Tool::Struct_Layout r = Tool::getLayoutName(text);
        for (const QString &field : { r.Name, r.Time, r.Number, r.Image })
            QCOMPARE(field, text);
        QVERIFY(Tool::deleteLayout(text));
        // A layout that is not found comes back with an empty Name.
        QVERIFY(Tool::getLayoutName(text).Name.isEmpty());
    } else if (table == "AuditLog") {
        // The result of this call is not checked. The filtered read below is what shows that the
        // row was stored.
        Tool::saveAuditLog(text, text, text);
        QList<Tool::Struct_AuditLog> list;
        // The time bounds are wide enough that the row matches whatever the clock says. The row is
        // then selected by the last two arguments, both of which are the text.
        QVERIFY(Tool::getAuditLog(list, QStringLiteral("2000-01-01 00:00:00"),
            QStringLiteral("2999-01-01 00:00:00"), text, text));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().Operator, text);
        QCOMPARE(list.first().Type, text);
        QCOMPARE(list.first().Details, text);
    } else if (table == "SystemSet") {
        QString value;
        // Reading a key that is not there still succeeds, so the value compared later is the one
        // written by modifySystemSet.
        QVERIFY(Tool::getSystemSet(text, value));
        QVERIFY(Tool::modifySystemSet(text, text));
        QVERIFY(Tool::getSystemSet(text, value));
        QCOMPARE(value, text);
        bool flag = false;
        // None of the texts is empty, and each must read back from the setting as a true flag.
        QVERIFY(Tool::getSystemSetBool(text, flag));
        QVERIFY(flag);
    }
    // This check runs after every branch. The keep layout still has Time t only if no statement in
    // the branch touched other rows.
    QCOMPARE(Tool::getLayoutName(QStringLiteral("keep")).Time, QStringLiteral("t"));
}

QTEST_MAIN(TestToolQuotes)
#include "tst_toolquotes.moc"
