/*
 * Tests the idle check behind the screen lock, the input tracker that feeds it, and HelpViewer's
 * start of an external viewer. isDue is driven by a table of 32-bit millisecond ticks, last-input
 * ticks and minute limits, wraparound among them. The activity tests show that key and mouse input
 * move lastInputTick, while showing, resizing or setting text from code do not. The viewer tests
 * run a shell script that echoes its arguments, and a program path that does not exist.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "HelpViewer.h"
#include "IdleTime.h"

// The idle-time source of the screen lock and the start of the help viewer.
class TestIdleTime : public QObject
{
    Q_OBJECT

private slots:
    void isDue_data();
    void isDue();
    void userInputMovesTheLastInput();
    void otherEventsDoNot();
    void helpViewerGetsTheAbsolutePath();
    void aViewerThatCannotStartIsNoError();
};

void TestIdleTime::isDue_data()
{
    QTest::addColumn<quint32>("tick");
    QTest::addColumn<quint32>("lastInput");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("due");
    // The pair of rows fixes the boundary one full second past the limit: 600900 ms elapsed is not
    // due for 10 minutes, 601000 ms is. The 0-minute rows show the same at 999 and 1000 ms.
    QTest::newRow("10 min, 600.9 s") << 600900u << 0u << 10 << false;
    QTest::newRow("10 min, 601 s") << 601000u << 0u << 10 << true;
    QTest::newRow("0 min, 999 ms") << 999u << 0u << 0 << false;
    QTest::newRow("0 min, 1 s") << 1000u << 0u << 0 << true;
    // A negative limit is never due, even at the largest elapsed value a 32-bit tick can show.
    QTest::newRow("negative, 49 days") << 4294967295u << 0u << -1 << false;
    // Elapsed time comes from unsigned subtraction: 1000 - 4294966296 wraps to 2000 ms, past the 1
    // s needed for 0 minutes.
    QTest::newRow("wrapped") << 1000u << 4294966296u << 0 << true; // 2000 ms
    // 1000 - 1001 wraps to 4294967295 ms, so an input stamped after the tick was read counts as
    // long idle, even with a 10-minute limit.
    QTest::newRow("input after the tick was read") << 1000u << 1001u << 10 << true;
}

void TestIdleTime::isDue()
{
    QFETCH(quint32, tick);
    QFETCH(quint32, lastInput);
    QFETCH(int, minutes);
    QFETCH(bool, due);
    QCOMPARE(IdleLock::isDue(tick, lastInput, minutes), due);
}

void TestIdleTime::userInputMovesTheLastInput()
{
    InputActivity activity;
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    const quint32 before = activity.lastInputTick();
    // The 30 ms pause gives the key's tick room to differ from before. The check asks for only 20
    // ms, to allow for a coarse clock.
    QTest::qWait(30);
    QTest::keyClick(&edit, Qt::Key_A);
    QVERIFY(activity.lastInputTick() - before >= 20);
    const quint32 afterKey = activity.lastInputTick();
    QTest::qWait(30);
    QTest::mouseClick(&edit, Qt::LeftButton);
    QVERIFY(activity.lastInputTick() - afterKey >= 20);
    // The last input must lie within a second of the current tick, so lastInputTick and tickCount
    // read the same clock.
    QVERIFY(activity.tickCount() - activity.lastInputTick() < 1000);
}

void TestIdleTime::otherEventsDoNot()
{
    InputActivity activity;
    QLineEdit edit;
    const quint32 before = activity.lastInputTick();
    QTest::qWait(30);
    edit.show();
    edit.resize(300, 40);
    edit.setText(QStringLiteral("typed by the program"));
    QTest::qWait(30);
    QCOMPARE(activity.lastInputTick(), before);
    // The clock advanced at least 50 ms over the two 30 ms waits, so the unchanged last input is
    // not the result of a stalled tick.
    QVERIFY(activity.tickCount() - before >= 50);
}

void TestIdleTime::helpViewerGetsTheAbsolutePath()
{
    QTemporaryDir dir;
    const QString script = QDir(dir.path()).filePath(QStringLiteral("viewer.sh"));
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The script prints its argument count and its first argument, one per line.
    f.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\"\n");
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
    const QString oldCwd = QDir::currentPath();
    // The relative "help.html" must be resolved against this folder at the time of the open. The
    // folder is put back at once, before the output is read.
    QDir::setCurrent(dir.path());
    QObject owner;
    QProcess *p = HelpViewer::open(&owner, QStringLiteral("help.html"), script);
    QDir::setCurrent(oldCwd);
    // The process belongs to owner, so it is freed along with it.
    QCOMPARE(p->parent(), &owner);
    QVERIFY(p->waitForFinished(5000));
    // Exactly one argument arrives, and it is the absolute path of the file in the temporary
    // folder.
    QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()),
        QStringLiteral("1\n") + QDir(dir.path()).filePath(QStringLiteral("help.html"))
            + QLatin1Char('\n'));
}

void TestIdleTime::aViewerThatCannotStartIsNoError()
{
    QObject owner;
    QProcess *p = HelpViewer::open(
        &owner, QStringLiteral("help.html"), QStringLiteral("/nonexistent/viewer"));
    // A viewer that cannot be run still yields a process object; it merely never starts.
    QVERIFY(p);
    QVERIFY(!p->waitForStarted(1000));
}

QTEST_MAIN(TestIdleTime)
#include "tst_idletime.moc"
