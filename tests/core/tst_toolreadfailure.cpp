#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "SqlCipherDriver.h"
#include "TestDatabase.h"
#include "Tool.h"
#include "support/CorruptPage.h"

// A database page that cannot be read part-way through a result makes every reader family return
// false with the caller's list untouched, never success with the rows read so far.
namespace {

const int Rows = 1500;

QString path(const QTemporaryDir &dir)
{
    return QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
}

bool reopen(const QTemporaryDir &dir)
{
    TestDatabase::closeDefault();
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    db.setDatabaseName(path(dir));
    db.setPassword(TestDatabase::key());
    return db.open();
}

// Appends `Rows` rows to `table`, every column a long text, the first one "<prefix><number>".
bool fill(const QString &table, const QString &prefix)
{
    const int columns = QSqlDatabase::database().record(table).count();
    QStringList marks;
    for (int i = 0; i < columns; ++i)
        marks << QStringLiteral("?");
    QSqlDatabase::database().transaction();
    QSqlQuery q;
    if (!q.prepare(QStringLiteral("insert into %1 values (%2)").arg(table, marks.join(','))))
        return false;
    for (int r = 0; r < Rows; ++r) {
        q.addBindValue(prefix + QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')));
        for (int c = 1; c < columns; ++c)
            q.addBindValue(QStringLiteral("2024-05-01 10:00:00 ") + QString(60, QLatin1Char('x')));
        if (!q.exec())
            return false;
    }
    return QSqlDatabase::database().commit();
}

// Rows a plain scan of `table` reads before it stops, and whether it stopped on an error.
std::pair<int, bool> scan(const QString &table)
{
    QSqlQuery q;
    if (!q.exec(QStringLiteral("select * from ") + table))
        return { 0, true };
    int rows = 0;
    while (q.next())
        ++rows;
    return { rows, q.lastError().type() != QSqlError::NoError };
}

// Damages the page of `table` nearest the end of the file that a scan of it reaches after having
// read some of its rows. Returns the rows read before the damage, or -1.
int damageTable(const QTemporaryDir &dir, const QString &table)
{
    const qint64 pages = CorruptPage::pageCount(path(dir));
    for (qint64 page = pages; page > pages / 2; --page) {
        TestDatabase::closeDefault();
        if (!CorruptPage::flip(path(dir), page) || !reopen(dir))
            return -1;
        const auto [rows, failed] = scan(table);
        if (failed && rows > 0)
            return rows;
        TestDatabase::closeDefault();
        if (!CorruptPage::flip(path(dir), page) || !reopen(dir)) // flipped back: the page is whole
            return -1;
    }
    return -1;
}

} // namespace

class TestToolReadFailure : public QObject
{
    Q_OBJECT

private slots:
    void readersFail_data();
    void readersFail();
};

void TestToolReadFailure::readersFail_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("settings") << "SystemSet";
    QTest::newRow("audit") << "AuditLog";
    QTest::newRow("run rows") << "ParametersData";
    QTest::newRow("calibration rows") << "PriorData";
    QTest::newRow("users") << "UesrManagement";
}

void TestToolReadFailure::readersFail()
{
    QFETCH(QString, table);
    QTemporaryDir dir;
    QVERIFY(TestDatabase::openDefault(dir.path()));
    QVERIFY(fill(table, QStringLiteral("K")));

    // The reader of the family, with a marker value the caller held before the call; it returns
    // whether it succeeded and how many rows (or 1 for a setting) it handed back.
    const QString marker = QStringLiteral("kept");
    QString lastKey;
    std::function<std::pair<bool, int>()> read;
    if (table == QLatin1String("SystemSet")) {
        read = [&]() {
            QString value = marker;
            const bool ok = Tool::getSystemSet(lastKey, value);
            return std::make_pair(ok, ok ? 1 : (value == marker ? 0 : -1));
        };
    } else if (table == QLatin1String("AuditLog")) {
        read = [&]() {
            QList<Tool::Struct_AuditLog> list = { { marker, marker, marker, marker } };
            const bool ok = Tool::getAuditLog(list, QString(), QString(), QString(), QString());
            return std::make_pair(ok, ok || list.first().Details == marker ? int(list.size()) : -1);
        };
    } else if (table == QLatin1String("ParametersData")) {
        read = [&]() {
            QList<Tool::Struct_ParametersData> list = { Tool::Struct_ParametersData() };
            list.first().Name = marker;
            const bool ok
                = Tool::queryParametersData(list, QStringLiteral("select * from ParametersData"));
            return std::make_pair(ok, ok || list.first().Name == marker ? int(list.size()) : -1);
        };
    } else if (table == QLatin1String("PriorData")) {
        read = [&]() {
            QList<Tool::Struct_CalibrationData> list = { Tool::Struct_CalibrationData() };
            list.first().Name = marker;
            const bool ok
                = Tool::queryCalibrationData(list, QStringLiteral("select * from PriorData"));
            return std::make_pair(ok, ok || list.first().Name == marker ? int(list.size()) : -1);
        };
    } else {
        read = [&]() {
            QList<Tool::Struct_UesrManagement> list = { Tool::Struct_UesrManagement() };
            list.first().Name = marker;
            const bool ok = Tool::getUesrManagement(list, QString());
            return std::make_pair(ok, ok || list.first().Name == marker ? int(list.size()) : -1);
        };
    }

    // Whole: every row comes back (the supplied file already holds some settings and an account).
    int before = -1;
    {
        QSqlQuery count(QStringLiteral("select count(*) from ") + table);
        QVERIFY(count.next());
        before = count.value(0).toInt();
    }
    QVERIFY(before >= Rows);
    lastKey = QStringLiteral("K%1").arg(Rows - 1, 5, 10, QLatin1Char('0'));
    auto whole = read();
    QVERIFY(whole.first);
    QCOMPARE(whole.second, table == QLatin1String("SystemSet") ? 1 : before);

    const int readBefore = damageTable(dir, table);
    QVERIFY2(readBefore > 0, "no page of the table could be damaged mid-scan");
    // The first row the scan could not reach: its key sits on the damaged page.
    {
        QSqlQuery q(QStringLiteral("select * from ") + table);
        while (q.next())
            lastKey = q.value(0).toString();
        lastKey = QStringLiteral("K%1").arg(lastKey.mid(1).toInt() + 1, 5, 10, QLatin1Char('0'));
    }
    const auto damaged = read();
    QVERIFY(!damaged.first);
    QCOMPARE(damaged.second, table == QLatin1String("SystemSet") ? 0 : 1);
    TestDatabase::closeDefault();
}

QTEST_MAIN(TestToolReadFailure)
#include "tst_toolreadfailure.moc"
