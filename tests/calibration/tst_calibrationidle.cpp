#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include "CalibrationRunFixture.h"
#include "DriverTiming.h"
#include "Fonts.h"
#include "LoginUser.h"
#include "ModalResponder.h"
#include "PasswordHash.h"
#include "SimRecorder.h"
#include "SqlCipherDriver.h"
#include "TestDatabase.h"

using namespace CalibrationRun;

namespace {

const QString Password = QStringLiteral("right1");

// The idle lock as the main window shows it when nobody has touched the program for its time.
// Any box that shows while it is up is noted and closed, so that a box over the lock can neither
// pass unseen nor leave the test waiting for a click.
struct IdleLock
{
    explicit IdleLock(Struct_Context &context)
    {
        context.CurrentUser.Password = PasswordHash::hash(Password);
        lock.SetData(&context, LoginUser::Lock);
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            if (!lock.isVisible())
                return;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (box && box->isVisible()) {
                    overTheLock << box->text();
                    box->reject();
                }
            }
        });
    }

    void show()
    {
        lock.open();
        watch.start();
    }

    // The password typed and confirmed.
    void answer()
    {
        lock.findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))->setText(Password);
        lock.findChild<QPushButton *>(QStringLiteral("btn_Login"))->click();
    }

    LoginUser lock;
    QTimer watch;
    QStringList overTheLock;
};

const char *const ExitChildDatabase = "MERVO_CALIBRATION_EXIT_DATABASE";
const char *const ExitChildReport = "MERVO_CALIBRATION_EXIT_REPORT";

bool openExisting(const QString &path)
{
    SqlCipherDriver::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(SqlCipherDriver::DriverName));
    db.setDatabaseName(path);
    db.setPassword(TestDatabase::key());
    return db.open();
}

// Two probes in two batches: the run waits for the probe change after the first batch of the
// first set point, its pre- and post-sample stored, while the lock holds the prompt. Cooling is on,
// so that a run ended as a finished one would send the source to 20 ℃.
void prepareTwoBatches(RunFixture &f)
{
    f.context.BatchChNum = 1;
    f.context.CoolingEnable = true;
    f.context.CoolingTemp = 20;
}

bool waitStored(RunFixture &f, int rows)
{
    QDeadlineTimer deadline(60000);
    while (f.samples().size() < rows && !deadline.hasExpired())
        QTest::qWait(20);
    return f.samples().size() == rows;
}

// The first probe unsteady in every pass, so that each pass asks about it.
void unsteadyFirstProbe(RunFixture &f)
{
    f.context.AcquisitionDevice.ScanInterval = 10; // 7 pre-samples a pass
    f.rig.setProbeError(0, { 0, 0, 0, 0, 0.3 });
}

// The password given, the unsteady probe's three questions answered 忽略继续: the run ends with
// that probe failed and the other passed.
void ignoreTheUnsteadyProbe(RunFixture &f, IdleLock &idle, ModalResponder &responder)
{
    for (int i = 0; i < 3; ++i)
        responder.answer(QStringLiteral("忽略继续"));
    idle.answer();
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().size(), 3);
    QCOMPARE(f.stored().ChannelState, QStringLiteral("不合格:稳定,合格"));
}

// What the instruments saw by the time the program ended, written as the child's last act.
RunFixture *exitingRun = nullptr;
QString exitReport;

void writeExitReport()
{
    if (!exitingRun)
        return;
    sim::Recorder &unit = exitingRun->rig.unit().recorder();
    QDeadlineTimer deadline(10000);
    while (unit.connectionsClosed() < unit.connectionsOpened() && !deadline.hasExpired())
        QThread::msleep(20);
    QStringList lines = exitingRun->rig.source().recorder().texts();
    lines
        << QStringLiteral("unit %1/%2").arg(unit.connectionsClosed()).arg(unit.connectionsOpened());
    QFile file(exitReport);
    if (file.open(QIODevice::WriteOnly))
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
    exitingRun->rig.stop();
}

// The child's part of the exit test: the lock's 退出 during the calibration, answered 是. Returning
// at all is a failure (the program must end with exit code 0 through the lock).
int runExitChild(const QString &database, const QString &report)
{
    if (!openExisting(database))
        return 2;
    Fonts::installSubstitutions();
    QApplication::setQuitOnLastWindowClosed(false);
    // Never destroyed: the program ends through the lock, and what the exit leaves running is the
    // report's to see.
    RunFixture &f = *new RunFixture(2);
    if (!f.started || !f.configStored)
        return 4;
    prepareTwoBatches(f);
    exitingRun = &f;
    exitReport = report;
    std::atexit(writeExitReport);
    IdleLock idle(f.context);
    f.start();
    idle.show();
    if (!waitStored(f, 2))
        return 5;
    ModalResponder responder;
    responder.answer(QStringLiteral("Yes"));
    idle.watch.stop(); // the exit's question is the lock's own
    idle.lock.findChild<QPushButton *>(QStringLiteral("btn_Cancle"))->click();
    return 3;
}

} // namespace

// A calibration left alone under the idle lock: every step that needs no answer runs at its time,
// and only the boxes wait for the password.
class TestCalibrationIdle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runEndsUnderTheLock_data();
    void runEndsUnderTheLock();
    void questionWaitsForThePassword();
    void minimisedLockHoldsTheQuestion_data();
    void minimisedLockHoldsTheQuestion();
    void lockExitAnsweredNoKeepsTheRun();
    void lockExitEndsTheRunFirst();

private:
    QTemporaryDir *m_dir = nullptr;
};

void TestCalibrationIdle::initTestCase()
{
    Fonts::installSubstitutions();
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestCalibrationIdle::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestCalibrationIdle::cleanup()
{
    TestDatabase::closeDefault();
    delete m_dir;
    m_dir = nullptr;
}

void TestCalibrationIdle::runEndsUnderTheLock_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("states"); // empty: the project is not stored
    QTest::addColumn<QStringList>("boxes"); // shown after the password
    QTest::newRow("clean run") << 0 << "合格,合格" << QStringList();
    QTest::newRow("fit without a number")
        << 1 << "不合格:后偏差,不合格:后偏差"
        << QStringList { "拟合系数异常的通道判为不合格：101,102" };
    QTest::newRow("project not stored") << 2 << "" << QStringList { "保存数据失败：Run1" };
    QTest::newRow("post-sample not stored") << 3 << "" << QStringList { "保存数据失败：Run1" };
}

// The lock comes up as the run starts and nobody types: each pass is judged, the source goes to
// the next set point, the post-samples are taken and the project is stored (or the run ends) under
// the lock. What the run has to say waits for the password, and the run does not wait for it.
void TestCalibrationIdle::runEndsUnderTheLock()
{
    QFETCH(int, fault);
    QFETCH(QString, states);
    QFETCH(QStringList, boxes);
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    QSqlQuery q;
    switch (fault) {
    case 1: // two set points whose reference means lie too close for a fit
        f.context.CalibrationDot = { 50, 50.004, 100 };
        break;
    case 2:
        QVERIFY(
            q.exec(QStringLiteral("CREATE TRIGGER refuse_project BEFORE INSERT ON "
                                  "PriorCalibration BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        break;
    case 3:
        QVERIFY(q.exec(QStringLiteral(
            "CREATE TRIGGER refuse_post BEFORE INSERT ON PriorData WHEN NEW.State = '校准后指标' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        break;
    }
    IdleLock idle(f.context);
    f.start();
    idle.show();
    QVERIFY(LoginUser::lockShown());

    QVERIFY2(f.waitEnd(), "the run stopped under the lock");
    QVERIFY(idle.lock.isVisible());
    QVERIFY2(idle.overTheLock.isEmpty(), qPrintable(idle.overTheLock.join(" | ")));
    QCOMPARE(f.stored().ChannelState, states);
    if (!states.isEmpty())
        QCOMPARE(f.samples().size(), 6); // a pre- and a post-sample at each of 3 set points

    ModalResponder responder;
    for (int i = 0; i < boxes.size(); ++i)
        responder.answer(QStringLiteral("OK"));
    idle.answer();
    QVERIFY(!LoginUser::lockShown());
    QVERIFY(responder.waitDone());
    QTest::qWait(100);
    QStringList shown;
    for (const ModalResponder::Seen &s : responder.seen())
        shown << s.text;
    QCOMPARE(shown, boxes);
    QVERIFY(!QApplication::activeModalWidget());
}

// A pass whose probes fail their limits asks what to do: the question (and the run, which needs
// its answer) waits for the password; answered, the run goes on with the verdicts of that pass.
void TestCalibrationIdle::questionWaitsForThePassword()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    unsteadyFirstProbe(f);
    IdleLock idle(f.context);
    f.start();
    idle.show();
    // The run waits for the answer to the first pass's question, not for anything else.
    QTRY_VERIFY_WITH_TIMEOUT(DriverTiming::count(Calibration::VerdictPoll) >= 20, 60000);
    QVERIFY(f.window->Running());
    QCOMPARE(f.window->RunStateValue(), 0);
    QVERIFY2(idle.overTheLock.isEmpty(), qPrintable(idle.overTheLock.join(" | ")));

    ModalResponder responder;
    ignoreTheUnsteadyProbe(f, idle, responder);
    for (const ModalResponder::Seen &s : responder.seen())
        QVERIFY2(s.text.startsWith(QStringLiteral("CH101:稳定指标不合格，\n")), qPrintable(s.text));
}

void TestCalibrationIdle::minimisedLockHoldsTheQuestion_data()
{
    QTest::addColumn<bool>("questionFirst");
    QTest::newRow("minimised before the question") << false;
    QTest::newRow("minimised while the question waits") << true;
}

// The window system minimises the lock (a panel's button, a desktop switch): the lock is still
// there, and the question of a failed pass waits under it as before, whether it came before or
// after the lock was minimised.
void TestCalibrationIdle::minimisedLockHoldsTheQuestion()
{
    QFETCH(bool, questionFirst);
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    unsteadyFirstProbe(f);
    IdleLock idle(f.context);
    f.start();
    idle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&idle.lock));
    if (questionFirst)
        QTRY_VERIFY_WITH_TIMEOUT(DriverTiming::count(Calibration::VerdictPoll) >= 20, 60000);
    idle.lock.setWindowState(Qt::WindowMinimized);
    QVERIFY(idle.lock.isMinimized());
    QVERIFY(LoginUser::lockShown());
    const int polls = DriverTiming::count(Calibration::VerdictPoll);
    QTRY_VERIFY_WITH_TIMEOUT(DriverTiming::count(Calibration::VerdictPoll) >= polls + 20, 60000);
    QVERIFY(f.window->Running());
    QCOMPARE(f.window->RunStateValue(), 0);
    QVERIFY(LoginUser::lockShown());
    QVERIFY2(idle.overTheLock.isEmpty(), qPrintable(idle.overTheLock.join(" | ")));
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!(qobject_cast<QMessageBox *>(w) && w->isVisible()),
            qPrintable(ModalResponder::messageText(w)));

    idle.lock.setWindowState(Qt::WindowNoState);
    ModalResponder responder;
    ignoreTheUnsteadyProbe(f, idle, responder);
}

// The lock's 退出 while the calibration runs asks the question that names it, 否 the default:
// 否 keeps the lock, the run and its rows; after the password the run goes on to its end.
void TestCalibrationIdle::lockExitAnsweredNoKeepsTheRun()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    prepareTwoBatches(f);
    IdleLock idle(f.context);
    f.start();
    idle.show();
    QVERIFY(waitStored(f, 2));
    ModalResponder responder;
    bool noIsDefault = false;
    responder.answer(QString(), [&noIsDefault](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return); // a stray Enter
    });
    idle.watch.stop(); // the exit's question is the lock's own
    idle.lock.findChild<QPushButton *>(QStringLiteral("btn_Cancle"))->click();
    idle.watch.start();
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().first().title, QStringLiteral("退出程序"));
    QCOMPARE(responder.seen().first().text,
        QStringLiteral(
            "正在校准“Run1”…，退出将终止校准并删除其2条采样数据（已保存2条，本轮采集中0条）。"
            "确认退出程序并终止校准？"));
    QVERIFY(noIsDefault);
    QVERIFY(idle.lock.isVisible());
    QVERIFY(f.window->WorkerRunning());
    QCOMPARE(f.samples().size(), 2);

    for (int i = 0; i < 3; ++i)
        responder.answer(QStringLiteral("OK")); // the probe changes
    idle.answer();
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone());
    QCOMPARE(f.samples().size(), 12);
    QCOMPARE(f.stored().ChannelState, QStringLiteral("合格,合格"));
}

// The lock's 退出 answered 是 (in a child, which the lock ends): before the program ends the worker
// is stopped and its instruments closed, the source is left where the stopped run left it (no
// cooling, the output not switched off) and the rows the run stored are gone with the project it
// never stored.
void TestCalibrationIdle::lockExitEndsTheRunFirst()
{
    const QString database = QDir(m_dir->path()).filePath(QStringLiteral("RM-740KD.db3"));
    const QString report = QDir(m_dir->path()).filePath(QStringLiteral("exit-report.txt"));
    TestDatabase::closeDefault();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(ExitChildDatabase), database);
    env.insert(QLatin1String(ExitChildReport), report);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(240000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    QVERIFY(openExisting(database));
    for (const char *table : { "PriorData", "PriorCalibration" }) {
        QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
    QCOMPARE(auditRows(QStringLiteral("锁屏验证退出软件")), 1);
    QCOMPARE(auditRows(QStringLiteral("退出软件，校准终止：Run1，删除2条采样数据")), 1);
    QCOMPARE(auditRows(QStringLiteral("校准未完成：Run1，删除2条采样数据")), 0);

    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("SOUR:SPO 50.00")), qPrintable(lines.join(" | ")));
    QVERIFY2(!lines.contains(QStringLiteral("SOUR:SPO 20.00")), qPrintable(lines.join(" | ")));
    QVERIFY2(!lines.contains(QStringLiteral("OUTP:STAT 0")), qPrintable(lines.join(" | ")));
    const QString unit = lines.last();
    QVERIFY2(unit.startsWith(QStringLiteral("unit ")) && unit != QStringLiteral("unit 0/0")
            && unit.section(QLatin1Char(' '), 1).section(QLatin1Char('/'), 0, 0)
                == unit.section(QLatin1Char('/'), 1),
        qPrintable(unit));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString database = qEnvironmentVariable(ExitChildDatabase);
    if (!database.isEmpty())
        return runExitChild(database, qEnvironmentVariable(ExitChildReport));
    TestCalibrationIdle test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_calibrationidle.moc"
