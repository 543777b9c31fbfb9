#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "CalibrationRunFixture.h"
#include "DriverTiming.h"
#include "Fonts.h"
#include "LoginUser.h"
#include "ModalResponder.h"
#include "PasswordHash.h"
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
    f.context.AcquisitionDevice.ScanInterval = 10; // 7 pre-samples a pass
    f.rig.setProbeError(0, { 0, 0, 0, 0, 0.3 }); // unsteady
    IdleLock idle(f.context);
    f.start();
    idle.show();
    // The run waits for the answer to the first pass's question, not for anything else.
    QTRY_VERIFY_WITH_TIMEOUT(DriverTiming::count(Calibration::VerdictPoll) >= 20, 60000);
    QVERIFY(f.window->Running());
    QCOMPARE(f.window->RunStateValue(), 0);
    QVERIFY2(idle.overTheLock.isEmpty(), qPrintable(idle.overTheLock.join(" | ")));

    ModalResponder responder;
    for (int i = 0; i < 3; ++i)
        responder.answer(QStringLiteral("忽略继续"));
    idle.answer();
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().size(), 3);
    for (const ModalResponder::Seen &s : responder.seen())
        QVERIFY2(s.text.startsWith(QStringLiteral("CH101:稳定指标不合格，\n")), qPrintable(s.text));
    QCOMPARE(f.stored().ChannelState, QStringLiteral("不合格:稳定,合格"));
}

QTEST_MAIN(TestCalibrationIdle)
#include "tst_calibrationidle.moc"
