#include <QtTest>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "ParametersOnLine.h"
#include "RunFixture.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"

namespace {

const QDateTime Origin(QDate(2026, 3, 1), QTime(8, 0, 0));

// One project over two channels of one unit; the test hands the window the scans the worker would.
Struct_Context context()
{
    return RunFixture::onlineStoreContext(1, 2);
}

int storedScans()
{
    QSqlQuery query;
    if (!query.exec(QStringLiteral("select count(*) from ParametersData")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

bool storeExec(ParametersOnLine &window, const QString &sql)
{
    bool ok = false;
    window.callOnStore([&](QSqlDatabase &db) { ok = QSqlQuery(db).exec(sql); });
    return ok;
}

// The warnings written while it lives.
QStringList &warnings()
{
    static QStringList lines;
    return lines;
}
QtMessageHandler previousHandler = nullptr;
void keepWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        warnings() << text;
    previousHandler(type, context, text);
}

} // namespace

class TestStoreRetryTimer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(TestDatabase::openDefault(m_dir.path()));
        warnings().clear();
        previousHandler = qInstallMessageHandler(keepWarnings);
    }
    void cleanup()
    {
        qInstallMessageHandler(previousHandler);
        TestDatabase::closeDefault();
    }

    // The database refuses writes, then takes them again while no scan arrives (the run waits
    // for the user after a link failure): the queue is stored on the window's timer alone. The
    // refusal's log line carries the database's own reason.
    void queueDrainsWithoutNewScans()
    {
        Struct_Context run = context();
        ParametersOnLine window;
        window.FillRun(&run);
        window.setStoreRetryMs(200);
        QVERIFY(window.SaveParameters(window.projectRows()));
        window.handleScan(Origin, { "1.5", "2.5" });
        QCOMPARE(storedScans(), 1);

        // On the connection the scans are committed through, the store thread's own.
        QVERIFY(storeExec(window, QStringLiteral("PRAGMA query_only = 1")));
        for (int k = 1; k <= 3; ++k)
            window.handleScan(Origin.addSecs(k), { "1.5", "2.5" });
        QCOMPARE(window.storeQueue()->pending(), 3);
        QCOMPARE(storedScans(), 1);
        const QStringList refused = warnings().filter(QStringLiteral("数据库写入失败："));
        QVERIFY(!refused.isEmpty());
        QVERIFY2(refused.first().contains(QStringLiteral("readonly"), Qt::CaseInsensitive),
            qPrintable(refused.first()));

        QVERIFY(storeExec(window, QStringLiteral("PRAGMA query_only = 0")));
        QTRY_COMPARE_WITH_TIMEOUT(window.storeQueue()->pending(), 0, 5000);
        QCOMPARE(storedScans(), 4);
        QCOMPARE(window.storeQueue()->lastStoredTime(), Origin.addSecs(3));
    }
};

QTEST_MAIN(TestStoreRetryTimer)
#include "tst_storeretrytimer.moc"
