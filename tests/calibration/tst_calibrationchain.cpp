/*
 * Drives the main window's prior and posteriori calibration wizards through their real dialogs,
 * with ModalResponder answering each modal in turn. Only the final run step is replaced, by a
 * StandInDialog that copies the context into m_atRun. Each test gets a fresh working folder and a
 * logged-in window from init and startWindow, with a four-channel configuration "cfgA" and a
 * device using it. The tests then check the context the run would read, the order of dialogs and
 * what was stored.
 */
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "CalibrationFixture.h"
#include "MainWindowFixture.h"
#include "ModalResponder.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"

using namespace MainWindowFixture;
using Step = MERVO_Temp::WizardStep;

// The main window's calibration wizards with the real dialogs, answered as a user would, up to
// the run window (a stand-in that keeps what the run would read).
class TestCalibrationChain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void priorWizardReachesTheRun();
    void posterioriWizardReachesTheRun();

private:
    void startWindow();

    std::unique_ptr<MainWindowFixture::WorkingFolder> m_folder;
    MERVO_Temp *m_window = nullptr;
    // StandInDialog appends its lifecycle entries here; init clears it so each test sees only its
    // own.
    QList<QString> m_journal;
    Struct_Context m_atRun;
};

void TestCalibrationChain::initTestCase()
{
    // Keeps the application alive when a test's window is deleted, so later tests can still run.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestCalibrationChain::init()
{
    m_folder = std::make_unique<MainWindowFixture::WorkingFolder>();
    QVERIFY(m_folder->ready());
    m_journal.clear();
    startWindow();
}

void TestCalibrationChain::startWindow()
{
    MERVO_Temp::Environment env;
    env.splashMilliseconds = 0;
    env.wizard = [this](Step step, Struct_Context *context) -> QDialog * {
        if (step != Step::Calibration)
            return MERVO_Temp::createWizardDialog(step, context);
        return new StandInDialog(step, false, &m_journal, [this, context] { m_atRun = *context; });
    };
    ModalResponder responder;
    // Registered before the window is built, because the login box comes up during construction;
    // the pending check right after confirms it was answered.
    responder.answer(QStringLiteral("登录"), typePassword(adminPassword()));
    m_window = new MERVO_Temp(env);
    QCOMPARE(responder.pending(), 0);
    m_window->show();

    Struct_Context *context = m_window->Context();
    // The source and reference are marked connected without any instrument behind them.
    context->FieldSet.Connected = true;
    context->CriteriaSet.Connected = true;
    context->AcquisitionDeviceList << CalibrationFixture::device(QStringLiteral("cfgA"));
    // Channel units ℃,%RH,℃,℃ make channel 2 differ from the others, which the selection checks
    // below rely on.
    QVERIFY(Tool::addChannelConfig(
        CalibrationFixture::channelConfig(QStringLiteral("cfgA"), { "℃", "%RH", "℃", "℃" })));
}

void TestCalibrationChain::cleanup()
{
    // The window goes before the working folder it uses.
    delete m_window;
    m_window = nullptr;
    m_folder.reset();
}

namespace {

// Row 0 gets the set points out of order; the run is expected to see them sorted as 25, 80, 121.1.
void fillStart(QWidget *dialog)
{
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_Name"))
        ->setText(QStringLiteral("Cal1"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_ChannelNumber"))
        ->setText(QStringLiteral("2"));
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget_CalibrationTemp"));
    const QStringList points { "121.1", "25", "80" };
    for (int i = 0; i < points.size(); ++i)
        table->item(0, i)->setText(points.at(i));
}

} // namespace

void TestCalibrationChain::priorWizardReachesTheRun()
{
    ModalResponder responder;
    // Answers are used in order: the first 确定 fills the start dialog before confirming it, the
    // second only confirms the channel dialog.
    responder.answer(QStringLiteral("确定"), fillStart);
    responder.answer(QStringLiteral("确定"));
    m_window->findChild<QToolButton *>(QStringLiteral("toolButton_PriorCalibration"))->click();
    QCOMPARE(responder.pending(), 0);
    QCOMPARE(responder.seen().at(0).objectName, QStringLiteral("CalibrationIndex"));
    QCOMPARE(responder.seen().at(1).objectName, QStringLiteral("CalibrationChPrior"));
    QCOMPARE(QStringList(m_journal), (QStringList { "new Calibration", "delete Calibration" }));
    QCOMPARE(m_atRun.PosterioriFlag, false);
    QCOMPARE(m_atRun.CalibrationName, QStringLiteral("Cal1"));
    QCOMPARE(m_atRun.BatchChNum, 2);
    QCOMPARE(m_atRun.CalibrationDot, (QList<double> { 25, 80, 121.1 }));
    QCOMPARE(m_atRun.AcquisitionDevice.ChannelConfig, QStringLiteral("cfgA"));
    QCOMPARE(m_atRun.StabilityIndex_Time, 5);
    QCOMPARE(m_atRun.DeviationIndex_Front, 1.5);
    // The %RH channel is the only one left unselected.
    QCOMPARE(m_atRun.ChannelSelect, (QList<bool> { true, false, true, true }));
    // The start dialog was destroyed after the whole wizard: its keys are stored.
    QString batch;
    QVERIFY(Tool::getSystemSet(QStringLiteral("Prior_ChannelNumber"), batch));
    QCOMPARE(batch, QStringLiteral("2"));
}

void TestCalibrationChain::posterioriWizardReachesTheRun()
{
    // A stored prior "Src" on cfgA whose channel 2 is 无效 and channel 3 is 不合格:稳定.
    QVERIFY(Tool::addCalibration(QStringLiteral("Prior"),
        CalibrationFixture::priorProject(QStringLiteral("Src"), QStringLiteral("cfgA"),
            QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("合格,无效,不合格:稳定,合格"))));
    ModalResponder responder;
    responder.answer(QStringLiteral("确定"), fillStart);
    // Row 0, columns 1 to 3 of the second dialog hold per-point limits, expected back as
    // DeviationIndex_Points {0.3, 0.4, 0.5}.
    responder.answer(QStringLiteral("确定"), [](QWidget *dialog) {
        auto *table
            = dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget_CalibrationTemp"));
        table->item(0, 1)->setText(QStringLiteral("0.3"));
        table->item(0, 2)->setText(QStringLiteral("0.4"));
        table->item(0, 3)->setText(QStringLiteral("0.5"));
    });
    responder.answer(QStringLiteral("确定"), [](QWidget *dialog) {
        // Although every channel is chosen here, the run is expected to get channels 2 and 3
        // deselected, the two the prior did not pass.
        dialog->findChild<QPushButton *>(QStringLiteral("pushButton_All"))->click();
    });
    m_window->findChild<QToolButton *>(QStringLiteral("toolButton_PosterioriCalibration"))->click();
    QCOMPARE(responder.pending(), 0);
    QCOMPARE(responder.seen().at(1).objectName, QStringLiteral("CalibrationIndexPosteriori"));
    QCOMPARE(responder.seen().at(2).objectName, QStringLiteral("CalibrationChPosteriori"));
    QCOMPARE(QStringList(m_journal), (QStringList { "new Calibration", "delete Calibration" }));
    QCOMPARE(m_atRun.PosterioriFlag, true);
    QCOMPARE(m_atRun.PriorCalibration.Name, QStringLiteral("Src"));
    QCOMPARE(m_atRun.CalibrationDot, (QList<double> { 25, 80, 121.1 }));
    QCOMPARE(m_atRun.DeviationIndex_Points, (QList<double> { 0.3, 0.4, 0.5 }));
    QCOMPARE(m_atRun.ChannelSelect, (QList<bool> { true, false, false, true }));
}

// Creates the application and runs each private slot with init and cleanup around it.
QTEST_MAIN(TestCalibrationChain)
#include "tst_calibrationchain.moc"
