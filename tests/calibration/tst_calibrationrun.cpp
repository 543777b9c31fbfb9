#include <QLCDNumber>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

#include "CalibrationFixture.h"
#include "CalibrationInstruments.h"
#include "CalibrationReportPDF.h"
#include "CalibrationRunFixture.h"
#include "DriverTiming.h"
#include "ExitHooks.h"
#include "Fonts.h"
#include "ModalResponder.h"
#include "Sim.h"
#include "SimCalibrationRig.h"
#include "SimFlukeDaq.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"

using namespace CalibrationRun;

class TestCalibrationRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noiseFreeFitRecoversTheErrors();
    void cubicProbeFailsAfterCalibration();
    void posterioriRechecksWithThePriorCoefficients();
    void probeChangePromptBeforeEachSecondBatch();
    void failedOpenLeavesTheButtonEnabled();
    void stopDuringTheCountdownStoresNothing();
    void stopCountsThePassUnderWay();
    void stopAnsweredAfterTheEndStopsNothing_data();
    void stopAnsweredAfterTheEndStopsNothing();
    void stopAsksFirst_data();
    void stopAsksFirst();
    void closingRefusedWhileRunning();
    void passEndsUnderAnOpenQuestion_data();
    void passEndsUnderAnOpenQuestion();
    void storedPassCountedOnce();
    void typedNamesStayThemselves_data();
    void typedNamesStayThemselves();
    void noisyFitWithinItsUncertainty();
    void screeningIgnoredMarksTheProbes();
    void probeQuestionAnsweredByItsButtons_data();
    void probeQuestionAnsweredByItsButtons();
    void abortAtAnEndOfTheButtons_data();
    void abortAtAnEndOfTheButtons();
    void referenceQuestionRepeatsThePass();
    void endDoesNotWaitForItsNotices();
    void cutCoolingKeepsTheProject_data();
    void cutCoolingKeepsTheProject();
    void failedSampleStoreAbortsTheRun();
    void failureRemovesWithItsRow_data();
    void failureRemovesWithItsRow();
    void nameStoredMeanwhile();
    void sourceRecoversDuringTheSetPoint();
    void referenceCoefficientsKeepEveryDigit();
    void refusedReferenceCoefficientsStopTheRun();
    void failedProjectSaveLeavesNoSamples();
    void posterioriCoefficientsFollowChannelNumbers();
    void posterioriChannelWithoutPriorEntryRefused();
    void nearEqualReferenceMeansFailTheProbes();
    void valueFieldsShowWholeValues();

private:
    QTemporaryDir *m_dir = nullptr;
};

void TestCalibrationRun::initTestCase()
{
    Fonts::installSubstitutions();
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestCalibrationRun::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(TestDatabase::openDefault(m_dir->path()));
}

void TestCalibrationRun::cleanup()
{
    TestDatabase::closeDefault();
    delete m_dir;
    m_dir = nullptr;
}

void TestCalibrationRun::noiseFreeFitRecoversTheErrors()
{
    RunFixture f(4);
    QVERIFY(f.started && f.configStored);
    // The block must be at rest when it is sampled: the reference and the probes are read at
    // moments the other instruments' waits can move the rig's clock between, so a block still
    // settling offsets every probe's fit alike (seen as 1e-7 in A on a loaded machine). Ten
    // seconds in the band at a time constant of half a second leave it still to 1e-9 degrees.
    f.rig.model().setStabilityCriterion(0.1, 10.0);
    const QList<ProbeError> errors { { 0.1, 0.001, 2e-5, 0, 0 }, { -0.2, 0.002, -1e-5, 0, 0 },
        { 0.3, 0, 0, 0, 0 }, { 0.05, -0.001, 1e-5, 0, 0 } };
    for (int k = 0; k < errors.size(); ++k)
        f.rig.setProbeError(k, errors.at(k));
    f.context.ChannelSelect = { true, true, false, true };
    f.context.BatchChNum = 4;
    QCOMPARE(runToEndWithoutBoxes(f), QStringList());
    QVERIFY(!f.startButton()->isEnabled());

    const Tool::Struct_Calibration p = f.stored();
    QCOMPARE(p.Name, QStringLiteral("Run1"));
    QCOMPARE(p.ChannelState, QStringLiteral("合格,合格,无效,合格"));
    const QStringList a = p.ChannelA.split(QLatin1Char(','));
    const QStringList b = p.ChannelB.split(QLatin1Char(','));
    const QStringList c = p.ChannelC.split(QLatin1Char(','));
    QCOMPARE(a.at(2), QStringLiteral("0.00000000E+00"));
    QCOMPARE(b.at(2), QStringLiteral("0.00000000E+00"));
    for (int k : { 0, 1, 3 }) {
        QVERIFY2(closeTo(a.at(k).toDouble(), errors.at(k).a, 1e-6), qPrintable(a.at(k)));
        QVERIFY2(closeTo(b.at(k).toDouble(), errors.at(k).b, 1e-6), qPrintable(b.at(k)));
        QVERIFY2(closeTo(c.at(k).toDouble(), errors.at(k).c, 1e-6), qPrintable(c.at(k)));
    }
    QCOMPARE(p.CalibrationDot, (QStringList { "50.00", "100.00", "150.00" }));
    QCOMPARE(p.DeviationIndex_Back, QStringLiteral("0.50"));

    const QList<Tool::Struct_CalibrationData> rows = f.samples();
    QCOMPARE(rows.size(), 6); // one pre- and one post-sample at each of 3 set points
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).Number, QString::number(i / 2));
        QCOMPARE(rows.at(i).Batch, QStringLiteral("0"));
        QCOMPARE(
            rows.at(i).State, i % 2 ? QStringLiteral("校准后指标") : QStringLiteral("校准前指标"));
        QCOMPARE(rows.at(i).Data.size(), 3);
    }
    QCOMPARE(auditRows(QStringLiteral("创建验前校准：Run1")), 1);
    QCOMPARE(auditRows(QStringLiteral("验前校准成功：Run1")), 1);
    auto *table = f.window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->item(0, 1)->foreground().color(), QColor(0, 204, 0));
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("T1"));

    // The stored project exports as a calibration report.
    const QString pdf = m_dir->filePath(QStringLiteral("run1.pdf"));
    CalibrationReportPDF writer(pdf);
    writer.SetData(false, 2, QStringLiteral("V1.2.6"), p, rows);
    writer.SetOption(false, false, QString());
    writer.SetAutograph(QStringLiteral("全部手签"), QString(), QString());
    QVERIFY(writer.Generate());
    QVERIFY(writer.End());
    QCOMPARE(writer.PageTotalCount(), 1 + 3 + 1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    QVERIFY(text.waitForFinished(30000));
    const QString all = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY(all.contains(QStringLiteral("偏差汇总表")));
    QVERIFY(all.contains(QStringLiteral("C点温度：150℃")));
}

void TestCalibrationRun::cubicProbeFailsAfterCalibration()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.CalibrationDot = { 25, 50, 100, 150 };
    f.context.DeviationIndex_Front = 5;
    f.context.DeviationIndex_Back = 0.005;
    f.rig.setProbeError(0, { 0.1, 0, 0, 0, 0 });
    f.rig.setProbeError(1, { 0, 0, 0, 1e-6, 0 }); // no quadratic follows it
    QCOMPARE(runToEndWithoutBoxes(f), QStringList());
    QCOMPARE(f.stored().ChannelState, QStringLiteral("合格,不合格:后偏差"));
}

void TestCalibrationRun::posterioriRechecksWithThePriorCoefficients()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.rig.setProbeError(0, { 0.3, 0, 0, 0, 0 });
    f.rig.setProbeError(1, { 0.3, 0, 0, 0, 0 });
    f.posterioriFrom(QStringLiteral("合格,合格"), QStringLiteral("3.00000000E-01,3.00000000E-01"));
    // The second probe has drifted by 0.4 since: it fails where the limit is 0.3 only.
    f.rig.setProbeError(1, { 0.7, 0, 0, 0, 0 });
    f.context.DeviationIndex_Points = { 0.5, 0.3, 0.5 };
    QCOMPARE(runToEndWithoutBoxes(f), QStringList());
    const Tool::Struct_Calibration p = f.stored();
    QCOMPARE(p.ChannelState, QStringLiteral("合格,不合格:后偏差"));
    QCOMPARE(p.ChannelB, QStringLiteral("NULL"));
    QCOMPARE(p.PriorName, QStringLiteral("Src"));
    QCOMPARE(p.DeviationIndex_Back, QStringLiteral("0.50,0.30,0.50"));
    auto *table = f.window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    // A post-sample shows the reading corrected with the source's coefficients.
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("150.00"));
}

void TestCalibrationRun::probeChangePromptBeforeEachSecondBatch()
{
    RunFixture f(4);
    QVERIFY(f.started && f.configStored);
    f.context.BatchChNum = 2;
    f.context.CalibrationDot = { 50, 100, 150 };
    ModalResponder responder;
    for (int i = 0; i < 3; ++i)
        responder.answer(QStringLiteral("OK"));
    f.start();
    QVERIFY(f.waitEnd());
    QCOMPARE(responder.seen().size(), 3);
    for (const ModalResponder::Seen &s : responder.seen())
        QCOMPARE(s.text, QStringLiteral("请更换下一批次探头，更换好后点击确定按钮继续！"));
    QCOMPARE(f.samples().size(), 12);
    // A prompt the worker waits for is not an abnormal end.
    QCOMPARE(
        auditRows(QStringLiteral("异常终止：请更换下一批次探头，更换好后点击确定按钮继续！")), 0);
    auto *table = f.window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("通道2"));
}

void TestCalibrationRun::failedOpenLeavesTheButtonEnabled()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.rig.unit().setRefuseOpen(true);
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    f.start();
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("采集设备打开失败,请重试!"));
    QVERIFY(f.startButton()->isEnabled());
    QVERIFY(f.samples().isEmpty());
    QVERIFY(f.stored().Name.isEmpty());
}

void TestCalibrationRun::stopDuringTheCountdownStoresNothing()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.Delay = 100; // minutes: the run sits in the countdown
    ModalResponder responder;
    responder.answer(QStringLiteral("Yes"));
    // Any other box is closed, so that one the run should not show cannot hang the test.
    for (int i = 0; i < 8; ++i)
        responder.close();
    f.start();
    auto *lcd = f.window->findChild<QLCDNumber *>(QStringLiteral("lcdNumber"));
    QVERIFY(lcd);
    QTRY_VERIFY_WITH_TIMEOUT(DriverTiming::count(Calibration::DelayPoll) > 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(lcd->intValue() > 0, 30000);
    f.startButton()->click(); // 停止, and 是 to its question
    // At once: no event has run since, so the worker has not ended (or closed anything) yet.
    QCOMPARE(lcd->intValue(), 0);
    QCOMPARE(f.window->CountDownValue(), 0);
    const int polls = DriverTiming::count(Calibration::DelayPoll);
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().first().text,
        QStringLiteral(
            "停止将终止校准“Run1”，并删除其0条采样数据（已保存0条，本轮采集中0条）。确认停止？"));
    QVERIFY(f.waitEnd());
    // Seen at the next poll of the countdown.
    QVERIFY(DriverTiming::count(Calibration::DelayPoll) <= polls + 2);
    QVERIFY(f.samples().isEmpty());
    QVERIFY(f.stored().Name.isEmpty());
    QCOMPARE(auditRows(QStringLiteral("手动终止校准：Run1，删除0条采样数据")), 1);
    QCOMPARE(auditRows(QStringLiteral("手动终止校准")), 0);
    // The countdown of the ended calibration stands at 0 and stays there.
    QTest::qWait(200); // many ticks of the window's timer
    QCOMPARE(f.window->CountDownValue(), 0);
    QCOMPARE(lcd->intValue(), 0);
    QCOMPARE(responder.seen().size(), 1);
}

// 停止 while the first pass's pre-samples come in (none stored yet): the question counts the
// samples of the pass under way, as many as the table shows, and the stop's audit row names the
// calibration and what it removed.
void TestCalibrationRun::stopCountsThePassUnderWay()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.AcquisitionDevice.ScanInterval = 10;
    f.context.StabilityIndex_Time = 10; // 61 pre-samples a pass
    ModalResponder responder;
    QString text;
    int rows = -1;
    int pending = -1;
    responder.answer(QString(), [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        // Read and answered at once: no sample comes in between.
        text = box->text();
        rows = f.window->findChild<QTableWidget *>(QStringLiteral("tableWidget"))->rowCount();
        pending = f.window->PassSamples();
        box->button(QMessageBox::Yes)->click();
    });
    for (int i = 0; i < 4; ++i)
        responder.close();
    f.start();
    QTRY_VERIFY_WITH_TIMEOUT(f.window->PassSamples() >= 3, 60000);
    f.startButton()->click();
    QVERIFY(f.waitEnd());
    QVERIFY(pending >= 3);
    QCOMPARE(rows, pending);
    QCOMPARE(text,
        QStringLiteral(
            "停止将终止校准“Run1”，并删除其%1条采样数据（已保存0条，本轮采集中%1条）。确认停止？")
            .arg(pending));
    QCOMPARE(auditRows(QStringLiteral("手动终止校准：Run1，删除%1条采样数据").arg(pending)), 1);
    QVERIFY(f.samples().isEmpty());
    QCOMPARE(responder.seen().size(), 1);
}

void TestCalibrationRun::stopAnsweredAfterTheEndStopsNothing_data()
{
    QTest::addColumn<bool>("cooling");
    QTest::newRow("the run ended") << false;
    QTest::newRow("the project stored, the source cooling") << true;
}

// 停止 asked at the start; the question stays open while the run goes on to store its project
// (and, in the second row, cools a source that does not answer). 是 given then stops nothing:
// no "手动终止校准" for a calibration nobody stopped, the project and its samples stay.
void TestCalibrationRun::stopAnsweredAfterTheEndStopsNothing()
{
    QFETCH(bool, cooling);
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    auto coolingSent = std::make_shared<std::atomic<bool>>(false);
    if (cooling) {
        f.context.CoolingEnable = true;
        f.context.CoolingTemp = 20;
        f.rig.source().faults().add(sim::FaultRule::when([coolingSent](const QByteArray &command) {
            if (command.startsWith("SOUR:SPO 20.00"))
                coolingSent->store(true);
            return coolingSent->load() && command == "SOUR:SPO?";
        })
                                        .then(sim::Fault::silent())
                                        .times(-1));
    }
    ModalResponder responder;
    bool reached = false;
    bool workerRunning = false;
    responder.answer(QStringLiteral("Yes"), [&](QWidget *) {
        reached = QTest::qWaitFor(
            [&] {
                return cooling ? coolingSent->load() && !f.stored().Name.isEmpty()
                               : !f.window->WorkerRunning();
            },
            120000);
        workerRunning = f.window->WorkerRunning();
    });
    for (int i = 0; i < 4; ++i)
        responder.close();
    f.start();
    f.startButton()->click();
    QVERIFY(reached);
    QCOMPARE(workerRunning, cooling);
    QVERIFY(f.waitEnd());
    // The source that does not answer its cooling is told (the run is not stopped).
    QCOMPARE(responder.seen().size(), cooling ? 2 : 1);
    QVERIFY(responder.seen().first().text.startsWith(QStringLiteral("停止将终止校准“Run1”")));
    QSqlQuery q;
    QVERIFY(
        q.exec(QStringLiteral("SELECT COUNT(*) FROM AuditLog WHERE Details LIKE '手动终止校准%'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QCOMPARE(f.stored().Name, QStringLiteral("Run1"));
    QCOMPARE(f.samples().size(), 6);
}

void TestCalibrationRun::closingRefusedWhileRunning()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.Delay = 100;
    f.start();
    QTRY_VERIFY_WITH_TIMEOUT(DriverTiming::count(Calibration::DelayPoll) > 0, 30000);
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    responder.answer(QStringLiteral("OK"));
    f.window->close();
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("正在校准中，请先结束！"));
    QCOMPARE(responder.seen().at(1).text, QStringLiteral("正在校准中，请先结束！"));
    QVERIFY(f.window->isVisible());
    responder.answer(QStringLiteral("Yes"));
    f.startButton()->click();
    QVERIFY(responder.waitDone());
    QVERIFY(f.waitEnd());
    QVERIFY(f.window->close());
}

void TestCalibrationRun::passEndsUnderAnOpenQuestion_data()
{
    QTest::addColumn<bool>("exit");
    QTest::newRow("停止's question") << false;
    QTest::newRow("the exit's question") << true;
}

// A pass whose probe fails its limit ends while 停止's (or the exit's) question is open: its
// question (whose 中断退出 removes the calibration) waits behind the open one, whose count follows
// the pass's samples meanwhile. 否, clicked by its button, removes nothing, and the pass's question
// comes next.
void TestCalibrationRun::passEndsUnderAnOpenQuestion()
{
    QFETCH(bool, exit);
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.AcquisitionDevice.ScanInterval = 10; // 7 pre-samples a pass
    f.rig.setProbeError(1, { 2.0, 0, 0, 0, 0 }); // far off the reference
    ModalResponder responder;
    bool passEnded = false;
    QStringList over;
    QString text;
    responder.answer(QString(), [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        // Judged while the question is open: the worker waits for the verdict.
        passEnded = QTest::qWaitFor(
            [&] {
                return f.window->PassSamples() == 7 && f.window->RunStateValue() == 0
                    && DriverTiming::count(Calibration::VerdictPoll) > 0;
            },
            60000);
        QTest::qWait(100); // a question over this one has its time to come
        for (int i = 1; i < responder.seen().size(); ++i)
            over << responder.seen().at(i).text;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != box && qobject_cast<QMessageBox *>(top) && top->isVisible())
                over << ModalResponder::messageText(top);
        }
        text = box->text();
        box->button(QMessageBox::No)->click();
    });
    for (int i = 0; i < 3; ++i)
        responder.answer(QStringLiteral("忽略继续"));
    f.start();
    if (exit) {
        QVERIFY(!ExitHooks::askToLeave(
            nullptr, QStringLiteral("退出"), QStringLiteral("确认退出程序？")));
    } else {
        f.startButton()->click();
    }
    QVERIFY(passEnded);
    QVERIFY2(over.isEmpty(), qPrintable(over.join(" | ")));
    QCOMPARE(text,
        exit ? QStringLiteral("正在校准“Run1”…，退出将终止校准并删除其7条采样数据（已保存0条，"
                              "本轮采集中7条）。确认退出程序并终止校准？")
             : QStringLiteral("停止将终止校准“Run1”，并删除其7条采样数据（已保存0条，"
                              "本轮采集中7条）。确认停止？"));
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().size(), 4);
    QCOMPARE(responder.seen().at(1).text,
        QStringLiteral("CH102:偏差指标不合格，\n忽略继续,重新校准还是中断退出?\n"
                       "中断退出将终止校准“Run1”，并删除其7条采样数据（已保存0条，本轮7条）。"));
    QCOMPARE(f.stored().ChannelState, QStringLiteral("合格,不合格:前偏差"));
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM AuditLog WHERE Details LIKE '%删除%'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

// The first pass is stored (忽略继续) and the worker is held before the next pass begins: 停止's
// and the exit's questions count the stored pass once, and so does the audit row of the removal.
// Samples the worker sent before the stop took effect, arriving after it, are neither shown,
// counted nor stored.
void TestCalibrationRun::storedPassCountedOnce()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.AcquisitionDevice.ScanInterval = 10; // 7 pre-samples a pass
    f.rig.setProbeError(1, { 2.0, 0, 0, 0, 0 }); // far off the reference: the pass asks
    auto hold = std::make_shared<std::atomic<bool>>(false);
    auto held = std::make_shared<std::atomic<bool>>(false);
    // Released before the window goes, whatever fails: the window joins its worker.
    struct Release
    {
        ~Release() { hold->store(false); }
        std::shared_ptr<std::atomic<bool>> hold;
    } release { hold };
    sim::Clock &clock = f.clock;
    DriverTiming::setObserver([&clock, hold, held](const char *what, int ms) {
        clock.advance(ms);
        if (std::strcmp(what, Calibration::VerdictPoll) != 0)
            return;
        while (hold->load()) {
            held->store(true);
            QThread::msleep(1);
        }
    });
    ModalResponder responder;
    bool heldAtTheAnswer = false;
    responder.answer(QStringLiteral("忽略继续"), [&](QWidget *) {
        // The worker polls for the verdict: held there before the answer, it stays until released.
        hold->store(true);
        heldAtTheAnswer = QTest::qWaitFor([&] { return held->load(); }, 60000);
    });
    responder.answer(QStringLiteral("Yes"));
    for (int i = 0; i < 4; ++i)
        responder.close();
    f.start();
    QDeadlineTimer deadline(60000);
    while (f.samples().size() < 7 && !deadline.hasExpired())
        QTest::qWait(20);
    QVERIFY(heldAtTheAnswer);
    QCOMPARE(f.window->RunStateValue(), 1); // the pass taken, the worker not gone on yet
    QCOMPARE(f.samples().size(), 7);
    QCOMPARE(f.window->PassSamples(), 0);
    QCOMPARE(f.window->StopQuestionText(),
        QStringLiteral(
            "停止将终止校准“Run1”，并删除其7条采样数据（已保存7条，本轮采集中0条）。确认停止？"));
    QCOMPARE(ExitHooks::runningWorkQuestion(),
        QStringLiteral("正在校准“Run1”…，退出将终止校准并删除其7条采样数据（已保存7条，"
                       "本轮采集中0条）。确认退出程序并终止校准？"));

    auto *table = f.window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    const int rows = table->rowCount();
    f.startButton()->click(); // 停止, and 是 to its question
    QCOMPARE(responder.seen().size(), 2);
    // A pre- and a post-sample the worker sent before it saw the stop.
    const QStringList values { QStringLiteral("50.0"), QStringLiteral("50.0") };
    emit f.window->TempDate_signals(1, 0, 0, 50.0, values);
    emit f.window->TempDate_signals(0, 0, 1, 50.0, values);
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(f.window->PassSamples(), 0);
    QCOMPARE(f.samples().size(), 7);
    hold->store(false);
    QVERIFY(f.waitEnd());
    QVERIFY(f.samples().isEmpty());
    QCOMPARE(auditRows(QStringLiteral("手动终止校准：Run1，删除7条采样数据")), 1);
    QCOMPARE(responder.seen().size(), 2);
}

void TestCalibrationRun::typedNamesStayThemselves_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("批次%3") << QStringLiteral("批次%3");
    QTest::newRow("%1 to %9") << QStringLiteral("%1%2%3%4%5%6%7%8%9");
    QTest::newRow("%9 first") << QStringLiteral("A%9-%4-%1");
    QTest::newRow("per cent signs") << QStringLiteral("100%%2 %");
}

// A calibration's name is shown and written as typed, place markers and all: in 停止's question,
// the exit's, the pass question's 中断退出 line, and the audit rows of its start and removal.
void TestCalibrationRun::typedNamesStayThemselves()
{
    QFETCH(QString, name);
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.CalibrationName = name;
    f.context.Delay = 100; // minutes: the run sits in the countdown
    ModalResponder responder;
    QString exitText;
    QString abortText;
    responder.answer(QStringLiteral("Yes"), [&](QWidget *) {
        exitText = ExitHooks::runningWorkQuestion();
        abortText = f.window->AbortText();
    });
    for (int i = 0; i < 4; ++i)
        responder.close();
    f.start();
    QTRY_VERIFY_WITH_TIMEOUT(DriverTiming::count(Calibration::DelayPoll) > 0, 30000);
    f.startButton()->click();
    QVERIFY(f.waitEnd());
    QCOMPARE(responder.seen().size(), 1);
    const QString quoted = QStringLiteral("“") + name + QStringLiteral("”");
    QCOMPARE(responder.seen().first().text,
        QStringLiteral("停止将终止校准") + quoted
            + QStringLiteral("，并删除其0条采样数据（已保存0条，本轮采集中0条）。确认停止？"));
    QCOMPARE(exitText,
        QStringLiteral("正在校准") + quoted
            + QStringLiteral("…，退出将终止校准并删除其0条采样数据（已保存0条，本轮采集中0条）。"
                             "确认退出程序并终止校准？"));
    QCOMPARE(abortText,
        QStringLiteral("中断退出将终止校准") + quoted
            + QStringLiteral("，并删除其0条采样数据（已保存0条，本轮0条）。"));
    QCOMPARE(auditRows(QStringLiteral("开始校准：") + name), 1);
    QCOMPARE(auditRows(QStringLiteral("手动终止校准：") + name + QStringLiteral("，删除0条采样数据")), 1);
}

void TestCalibrationRun::stopAsksFirst_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("否 keeps the run") << false;
    QTest::newRow("是 stops it") << true;
}

// Two batches: the run waits for the probe change after the first batch of the first set point,
// its pre- and post-sample stored. 停止 asks first, naming the project and the rows it removes,
// with 否 as the default: 否 keeps the run and its rows (the run ends with its project), 是 stops
// it and removes them.
void TestCalibrationRun::stopAsksFirst()
{
    QFETCH(bool, stop);
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.BatchChNum = 1;
    ModalResponder responder;
    QString promptText;
    int storedAtThePrompt = -1;
    bool runningAfter = false;
    int storedAfter = -1;
    // 停止 clicked while the prompt is open; the prompt then answered (the probes changed).
    responder.answer(QStringLiteral("OK"), [&](QWidget *w) {
        promptText = ModalResponder::messageText(w);
        storedAtThePrompt = f.samples().size();
        f.startButton()->click();
        runningAfter = f.window->Running();
        storedAfter = f.samples().size();
    });
    bool noIsDefault = false;
    responder.answer(QString(), [&noIsDefault, stop](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        box->button(stop ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    // The prompts of the next set points.
    for (int i = 0; i < 2; ++i)
        responder.answer(QStringLiteral("OK"));
    f.start();
    QVERIFY(f.waitEnd());
    QCOMPARE(promptText, QStringLiteral("请更换下一批次探头，更换好后点击确定按钮继续！"));
    QCOMPARE(storedAtThePrompt, 2);
    QVERIFY(responder.seen().size() >= 2);
    QCOMPARE(responder.seen().at(1).title, QStringLiteral("提示"));
    QCOMPARE(responder.seen().at(1).text,
        QStringLiteral(
            "停止将终止校准“Run1”，并删除其2条采样数据（已保存2条，本轮采集中0条）。确认停止？"));
    QVERIFY(noIsDefault);
    QVERIFY(runningAfter);
    QCOMPARE(storedAfter, 2);
    QCOMPARE(auditRows(QStringLiteral("手动终止校准：Run1，删除2条采样数据")), stop ? 1 : 0);
    QVERIFY(f.waitEnd());
    if (stop) {
        QTest::qWait(200); // a box the stopped run should not show has its time to come
        QVERIFY(f.samples().isEmpty());
        QVERIFY(f.stored().Name.isEmpty());
        QCOMPARE(responder.pending(), 2); // no other prompt, and no box telling the stop
    } else {
        QVERIFY(responder.waitDone());
        const QString prompt = QStringLiteral("请更换下一批次探头，更换好后点击确定按钮继续！");
        QStringList texts;
        for (const ModalResponder::Seen &seen : responder.seen())
            texts << seen.text;
        QCOMPARE(texts, (QStringList { prompt, responder.seen().at(1).text, prompt, prompt }));
        QCOMPARE(f.samples().size(), 12);
        QCOMPARE(f.stored().ChannelState, QStringLiteral("合格,合格"));
    }
}

// σ 0.002 per probe, 19 post-samples a point: the fitted error curve stays within 5σ/√n of the
// injected one over the set points (the correction is evaluated at the reading, so about
// e'(T)·e(T) remains beside the noise).
void TestCalibrationRun::noisyFitWithinItsUncertainty()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    const double sigma = 0.002;
    const ProbeError e0 { 0.1, 0.001, 2e-5, 0, sigma };
    const ProbeError e1 { -0.3, 0.0005, -1e-5, 0, sigma };
    f.rig.setProbeError(0, e0);
    f.rig.setProbeError(1, e1);
    f.context.AcquisitionDevice.ScanInterval = 10;
    f.context.StabilityIndex_Time = 5;
    f.context.CalibrationTime = 3;
    NoBoxExpected guard;
    f.start();
    QVERIFY(f.waitEnd(240000));
    QCOMPARE(guard.texts(), QStringList());

    const QList<Tool::Struct_CalibrationData> rows = f.samples();
    int pre = 0;
    int post = 0;
    for (const Tool::Struct_CalibrationData &r : rows)
        (r.State == QStringLiteral("校准前指标") ? pre : post)++;
    QCOMPARE(pre, 3 * 31);
    QCOMPARE(post, 3 * 19);

    const Tool::Struct_Calibration p = f.stored();
    QCOMPARE(p.ChannelState, QStringLiteral("合格,合格"));
    const double bound = 5 * sigma / std::sqrt(19.0);
    for (int k = 0; k < 2; ++k) {
        const ProbeError &e = k == 0 ? e0 : e1;
        const double a = p.ChannelA.split(',').at(k).toDouble();
        const double b = p.ChannelB.split(',').at(k).toDouble();
        const double c = p.ChannelC.split(',').at(k).toDouble();
        for (double t = 50; t <= 150; t += 5) {
            const double injected = e.a + e.b * t + e.c * t * t;
            const double fitted = a + b * t + c * t * t;
            const double slope = e.b + 2 * e.c * t;
            QVERIFY2(std::fabs(fitted - injected) < bound + std::fabs(slope * injected),
                qPrintable(QStringLiteral("probe %1 at %2: %3 vs %4")
                               .arg(k)
                               .arg(t)
                               .arg(fitted)
                               .arg(injected)));
        }
    }
}

void TestCalibrationRun::screeningIgnoredMarksTheProbes()
{
    RunFixture f(3);
    QVERIFY(f.started && f.configStored);
    f.context.AcquisitionDevice.ScanInterval = 10; // 7 pre-samples a pass
    f.rig.setProbeError(0, { 0, 0, 0, 0, 0.3 }); // unsteady
    f.rig.setProbeError(1, { 2.0, 0, 0, 0, 0.3 }); // unsteady and far off
    ModalResponder responder;
    for (int i = 0; i < 3; ++i)
        responder.answer(QStringLiteral("忽略继续"));
    f.start();
    QVERIFY(f.waitEnd());
    QCOMPARE(responder.seen().size(), 3);
    QVERIFY(responder.seen().at(0).text.startsWith(QStringLiteral(
        "CH101:稳定指标不合格，\nCH102:稳定指标不合格，\nCH102:偏差指标不合格，\n")));
    QVERIFY(responder.seen().at(0).text.contains(
        QStringLiteral("忽略继续,重新校准还是中断退出?\n中断退出将终止校准“Run1”，")));
    QCOMPARE(f.stored().ChannelState, QStringLiteral("不合格:稳定,不合格:稳定:前偏差,合格"));
}

void TestCalibrationRun::probeQuestionAnsweredByItsButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("states"); // empty: nothing stored
    QTest::addColumn<int>("preSamples");
    QTest::addColumn<int>("repeats"); // rows of the first pass taken again
    QTest::newRow("重新校准") << "重新校准" << 4 << "合格,不合格:前偏差" << 3 * 7 << 1;
    QTest::newRow("忽略继续") << "忽略继续" << 3 << "合格,不合格:前偏差" << 3 * 7 << 0;
    QTest::newRow("中断退出") << "中断退出" << 1 << "" << 0 << 0;
    // Closed without a choice: the pass is taken again, nothing is removed.
    QTest::newRow("Esc") << "Esc" << 4 << "合格,不合格:前偏差" << 3 * 7 << 1;
    QTest::newRow("title bar ×") << "×" << 4 << "合格,不合格:前偏差" << 3 * 7 << 1;
}

// The question of a pass whose probe failed its limit offers the three answers it names as its
// buttons (重新校准 the default) and names what 中断退出 removes. The first question is answered
// with the row's button (or closed by Esc or the title bar's ×), any later one with 忽略继续.
// 重新校准 takes the pass again (asked again, its samples never stored), and so does a box closed
// without a choice; 忽略继续 takes it with the probe failed, 中断退出 ends the run and removes
// what it took, which its audit row names. Each decision that goes on is in the trail with the
// set point, the batch and the probes that failed.
void TestCalibrationRun::probeQuestionAnsweredByItsButtons()
{
    QFETCH(QString, button);
    QFETCH(int, questions);
    QFETCH(QString, states);
    QFETCH(int, preSamples);
    QFETCH(int, repeats);
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.AcquisitionDevice.ScanInterval = 10; // 7 pre-samples a pass
    f.rig.setProbeError(1, { 2.0, 0, 0, 0, 0 }); // far off the reference
    ModalResponder responder;
    QStringList buttons;
    QString defaultButton;
    for (int i = 0; i < 4; ++i) {
        const bool closing = i == 0 && (button == QStringLiteral("Esc") || button == "×");
        responder.answer(closing ? QString()
                : i == 0         ? button
                                 : QStringLiteral("忽略继续"),
            [&, i](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                if (buttons.isEmpty()) {
                    for (QAbstractButton *b : box->buttons())
                        buttons << b->text();
                    buttons.sort();
                    defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
                }
                if (i > 0)
                    return;
                if (button == QStringLiteral("Esc"))
                    QTest::keyClick(box, Qt::Key_Escape);
                else if (button == QStringLiteral("×"))
                    box->close();
            });
    }
    f.start();
    QVERIFY(f.waitEnd());
    QTest::qWait(200); // a box the run should not show has its time to come
    QCOMPARE(responder.seen().size(), questions);
    QCOMPARE(responder.seen().first().text,
        QStringLiteral("CH102:偏差指标不合格，\n忽略继续,重新校准还是中断退出?\n"
                       "中断退出将终止校准“Run1”，并删除其7条采样数据（已保存0条，本轮7条）。"));
    QCOMPARE(buttons, (QStringList { "中断退出", "忽略继续", "重新校准" }));
    QCOMPARE(defaultButton, QStringLiteral("重新校准"));
    QCOMPARE(f.stored().ChannelState, states);
    int pre = 0;
    for (const Tool::Struct_CalibrationData &r : f.samples())
        pre += r.State == QStringLiteral("校准前指标") ? 1 : 0;
    QCOMPARE(pre, preSamples);
    QCOMPARE(auditRows(QStringLiteral("校前指标不合格退出：Run1，删除7条采样数据")),
        states.isEmpty() ? 1 : 0);
    if (states.isEmpty())
        QVERIFY(f.samples().isEmpty());
    const QString probe = QStringLiteral("℃，批次1，CH102:偏差指标不合格");
    QCOMPARE(auditRows(QStringLiteral("校前指标不合格重新校准：Run1，校准点50.00") + probe), repeats);
    for (const char *point : { "50.00", "100.00", "150.00" }) {
        QCOMPARE(auditRows(QStringLiteral("校前指标不合格忽略继续：Run1，校准点")
                     + QLatin1String(point) + probe),
            states.isEmpty() ? 0 : 1);
    }
}

void TestCalibrationRun::abortAtAnEndOfTheButtons_data()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("Windows") << int(QDialogButtonBox::WinLayout);
    QTest::newRow("macOS") << int(QDialogButtonBox::MacLayout);
    QTest::newRow("KDE") << int(QDialogButtonBox::KdeLayout);
    QTest::newRow("GNOME") << int(QDialogButtonBox::GnomeLayout);
}

// Whatever order the desktop gives a box's buttons, 中断退出 (which removes the calibration) is
// never placed between the two answers that go on.
void TestCalibrationRun::abortAtAnEndOfTheButtons()
{
    QFETCH(int, layout);
    class Layout : public QProxyStyle
    {
    public:
        Layout(int layout)
            : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
            , m_layout(layout)
        {
        }
        int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
            QStyleHintReturn *returned) const override
        {
            if (hint == SH_DialogButtonLayout)
                return m_layout;
            return QProxyStyle::styleHint(hint, option, widget, returned);
        }

    private:
        int m_layout;
    };
    struct RestoreStyle
    {
        ~RestoreStyle() { QApplication::setStyle(QStyleFactory::create(name)); }
        QString name = QApplication::style()->objectName();
    } restore;
    QApplication::setStyle(new Layout(layout));
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.AcquisitionDevice.ScanInterval = 10;
    f.rig.setProbeError(1, { 2.0, 0, 0, 0, 0 });
    ModalResponder responder;
    QStringList order;
    responder.answer(QStringLiteral("中断退出"), [&order](QWidget *w) {
        QList<QAbstractButton *> buttons = w->findChildren<QAbstractButton *>();
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton *a, QAbstractButton *b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        for (QAbstractButton *b : buttons) {
            if (b->isVisible())
                order << b->text();
        }
    });
    f.start();
    QVERIFY(f.waitEnd());
    QCOMPARE(order.size(), 3);
    QVERIFY2(
        order.first() == QStringLiteral("中断退出") || order.last() == QStringLiteral("中断退出"),
        qPrintable(order.join(QLatin1Char(' '))));
}

void TestCalibrationRun::referenceQuestionRepeatsThePass()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.AcquisitionDevice.ScanInterval = 10;
    f.context.CalibrationDot = { 50, 100, 150 };
    f.rig.model().setReferenceNoise(0.05);
    ModalResponder responder;
    QStringList buttons;
    responder.answer(QStringLiteral("重新校准"), [&f, &buttons](QWidget *w) {
        f.rig.model().setReferenceNoise(0.0);
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
        }
    });
    f.start();
    QVERIFY(f.waitEnd());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).text,
        QStringLiteral("标准探头稳定性不合格，重新校准还是中断退出?\n"
                       "中断退出将终止校准“Run1”，并删除其7条采样数据（已保存0条，本轮7条）。"));
    buttons.sort();
    QCOMPARE(buttons, (QStringList { "中断退出", "重新校准" }));
    QCOMPARE(auditRows(QStringLiteral("标准探头稳定性不合格重新校准：Run1，校准点50.00℃，批次1")), 1);
    int pre = 0;
    for (const Tool::Struct_CalibrationData &r : f.samples())
        pre += r.State == QStringLiteral("校准前指标") ? 1 : 0;
    // The repeated pass's samples were never stored: 7 a point.
    QCOMPARE(pre, 3 * 7);
    QCOMPARE(f.stored().ChannelState, QStringLiteral("合格,合格"));
}

// The end of a run (the source sent to its cooling point, the instruments closed) does not wait
// for its notices to be read: here a fit without a number, said after the project was stored.
void TestCalibrationRun::endDoesNotWaitForItsNotices()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.CalibrationDot = { 50, 50.004, 100 };
    f.context.CoolingEnable = true;
    f.context.CoolingTemp = 20;
    ModalResponder responder;
    bool endedBeforeTheClick = false;
    QStringList sourceCommands;
    int unitConnections = -1;
    int unitClosed = -2;
    responder.answer(QStringLiteral("OK"), [&](QWidget *) {
        // The box stays open while the run ends, however busy the machine.
        QDeadlineTimer deadline(60000);
        while (f.window->WorkerRunning() && !deadline.hasExpired())
            QTest::qWait(20);
        endedBeforeTheClick = !f.window->WorkerRunning();
        sourceCommands = f.rig.source().recorder().texts();
        while (f.rig.unit().recorder().connectionsClosed()
                < f.rig.unit().recorder().connectionsOpened()
            && !deadline.hasExpired())
            QTest::qWait(20);
        unitConnections = f.rig.unit().recorder().connectionsOpened();
        unitClosed = f.rig.unit().recorder().connectionsClosed();
    });
    f.start();
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone(60000));
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(
        responder.seen().first().text, QStringLiteral("拟合系数异常的通道判为不合格：101,102"));
    QVERIFY(endedBeforeTheClick);
    QVERIFY2(sourceCommands.contains(QStringLiteral("SOUR:SPO 20.00")),
        qPrintable(sourceCommands.join(" | ")));
    QCOMPARE(unitClosed, unitConnections);
    QVERIFY(unitConnections > 0);
}

void TestCalibrationRun::cutCoolingKeepsTheProject_data()
{
    QTest::addColumn<bool>("byExit");
    QTest::newRow("the program's exit") << true;
    QTest::newRow("停止") << false;
}

// The project is stored and the source is cooling (it does not answer, so the cooling takes its
// reply wait): the calibration is done. The exit then neither asks about a running calibration
// nor removes it, and 停止 asks nothing; either cuts only the cooling short.
void TestCalibrationRun::cutCoolingKeepsTheProject()
{
    QFETCH(bool, byExit);
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.CoolingEnable = true;
    f.context.CoolingTemp = 20;
    auto cooling = std::make_shared<std::atomic<bool>>(false);
    f.rig.source().faults().add(sim::FaultRule::when([cooling](const QByteArray &command) {
        if (command.startsWith("SOUR:SPO 20.00"))
            cooling->store(true);
        return cooling->load() && command == "SOUR:SPO?";
    })
                                    .then(sim::Fault::silent())
                                    .times(-1));
    NoBoxExpected boxes;
    f.start();
    QDeadlineTimer deadline(120000);
    while (!(cooling->load() && f.window->WorkerRunning()) && !deadline.hasExpired())
        QTest::qWait(20);
    QVERIFY(cooling->load() && f.window->WorkerRunning());
    QCOMPARE(f.stored().Name, QStringLiteral("Run1"));
    if (byExit) {
        QCOMPARE(ExitHooks::runningWorkQuestion(), QString());
        ExitHooks::runAll();
        QVERIFY(!f.window->WorkerRunning());
    } else {
        f.startButton()->click();
        QVERIFY(f.waitEnd());
    }
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(f.stored().Name, QStringLiteral("Run1"));
    QCOMPARE(f.samples().size(), 6);
    QCOMPARE(auditRows(QStringLiteral("验前校准成功：Run1")), 1);
    QCOMPARE(auditRows(QStringLiteral("退出软件，校准终止：Run1")), 0);
}

void TestCalibrationRun::failedSampleStoreAbortsTheRun()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral(
        "CREATE TRIGGER refuse_post BEFORE INSERT ON PriorData WHEN NEW.State = '校准后指标' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    f.start();
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).title, QStringLiteral("警告"));
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("保存数据失败：Run1"));
    QCOMPARE(auditRows(QStringLiteral("异常终止：保存数据失败：Run1")), 1);
    QVERIFY(f.samples().isEmpty());
    QVERIFY(f.stored().Name.isEmpty());
}

void TestCalibrationRun::failureRemovesWithItsRow_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("refuse"); // the condition of the rows the database refuses
    QTest::addColumn<int>("removed");
    QTest::newRow("a post-sample refused") << 100 << "NEW.State = '校准后指标'" << 1;
    // Three of the pass's seven stored, then the store fails: each sample counts once.
    QTest::newRow("a pass refused part-way") << 10 << "(SELECT COUNT(*) FROM PriorData) >= 3" << 7;
}

// A calibration a failure ends removes what it took with the row that says so and how much; its
// countdown stands at 0 from the failure on, not from the worker's end.
void TestCalibrationRun::failureRemovesWithItsRow()
{
    QFETCH(int, interval);
    QFETCH(QString, refuse);
    QFETCH(int, removed);
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.AcquisitionDevice.ScanInterval = interval;
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON PriorData WHEN %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(refuse)));
    ModalResponder responder;
    int countDown = -1;
    int shown = -1;
    responder.answer(QStringLiteral("OK"), [&](QWidget *) {
        countDown = f.window->CountDownValue();
        shown = f.window->findChild<QLCDNumber *>(QStringLiteral("lcdNumber"))->intValue();
    });
    f.start();
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("保存数据失败：Run1"));
    QCOMPARE(countDown, 0);
    QCOMPARE(shown, 0);
    QCOMPARE(auditRows(QStringLiteral("校准未完成：Run1，删除%1条采样数据").arg(removed)), 1);
    QVERIFY(f.samples().isEmpty());
    QVERIFY(f.stored().Name.isEmpty());
}

void TestCalibrationRun::nameStoredMeanwhile()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.start();
    QVERIFY(Tool::addCalibration(QStringLiteral("Prior"),
        CalibrationFixture::priorProject(QStringLiteral("Run1"), QStringLiteral("other"),
            QStringLiteral("2024-01-01 00:00:00"), QStringLiteral("合格"))));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    QVERIFY(f.waitEnd());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("保存数据失败：Run1"));
    QCOMPARE(auditRows(QStringLiteral("保存数据失败：Run1")), 1);
    QCOMPARE(f.stored().ChConfigName, QStringLiteral("other"));
    // The run's samples went with its project: none joins the project stored meanwhile.
    QVERIFY(f.samples().isEmpty());
}

void TestCalibrationRun::sourceRecoversDuringTheSetPoint()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.CalibrationDot = { 50, 100, 150 };
    // The source does not answer the second set point's read-back once.
    f.rig.source().faults().add(
        sim::FaultRule::exact("SOUR:SPO?").skip(1).then(sim::Fault::silent()));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    f.start();
    QVERIFY(f.waitEnd());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("设置温场温度失败，请检查温场设备！"));
    QCOMPARE(f.stored().ChannelState, QStringLiteral("合格,合格"));
    QCOMPARE(DriverTiming::count(CalibrationInstruments::FieldReopenPause), 1);
}

// The reference's coefficients reach the project record and its information text with every
// digit, whatever their size.
void TestCalibrationRun::referenceCoefficientsKeepEveryDigit()
{
    RunFixture f(1);
    QVERIFY(f.started && f.configStored);
    f.context.CriteriaSet.A = 3.9083E-03;
    f.context.CriteriaSet.B = -5.775E-07;
    f.context.CriteriaSet.C = 1.0E-12;
    f.context.CriteriaSet.D = -4.183E-12;
    f.context.CriteriaSet.R0 = 100.0123456789;
    f.context.CriteriaSet.A4 = -1.2345678901234567e-5;
    f.context.CriteriaSet.B4 = 0.001;
    f.window = std::make_unique<Calibration>(nullptr);
    f.window->SetData(&f.context);
    const Tool::Struct_Calibration &r = f.window->Record();
    const Struct_CriteriaSet &c = f.context.CriteriaSet;
    const QList<QPair<QString, double>> stored { { r.CriteriaA, c.A }, { r.CriteriaB, c.B },
        { r.CriteriaC, c.C }, { r.CriteriaD, c.D }, { r.CriteriaR0, c.R0 },
        { r.CriteriaA4, c.A4 }, { r.CriteriaB4, c.B4 } };
    for (const auto &pair : stored)
        QVERIFY2(pair.first.toDouble() == pair.second, qPrintable(pair.first));
    QCOMPARE(r.CriteriaB, QStringLiteral("-5.775e-07"));
    auto *info = f.window->findChild<QTextEdit *>(QStringLiteral("textEdit"));
    QVERIFY(info->toPlainText().contains(QStringLiteral("B:-5.775e-07")));
    QVERIFY(info->toPlainText().contains(QStringLiteral("B4:0.001\n")));
}

// Input 001 of a 1586A is the reference; the unit refuses the probe's high-range coefficients.
// The set-up fails with the run's set-up message instead of fitting against the unit's default
// conversion.
void TestCalibrationRun::refusedReferenceCoefficientsStopTheRun()
{
    RunFixture f(2, true, RunFixture::Scale, sim::CalibrationRig::Unit::Fluke1586A);
    QVERIFY(f.started && f.configStored);
    QCOMPARE(f.context.CriteriaSet.Type, QStringLiteral("1586A-CH001"));
    f.context.CriteriaSet.Range = QStringLiteral("ITS90");
    f.context.CriteriaSet.R0 = 25.54321;
    f.context.CriteriaSet.A = -1.2e-4;
    f.context.CriteriaSet.B = 2.3e-5;
    f.context.CriteriaSet.A4 = -1.1e-4;
    f.context.CriteriaSet.B4 = 3.3e-6;
    auto *unit = f.rig.unit().engineAs<sim::SimFlukeDaq>();
    QVERIFY(unit);
    unit->refuseHeader("TEMP:FRTD:SPRT:COEF:HIGH");
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    f.start();
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("温度标准初始化错误!"));
    QVERIFY(!unit->errors().isEmpty());
    QVERIFY(f.samples().isEmpty());
    QVERIFY(f.stored().Name.isEmpty());
}

// The project row cannot be stored: the samples of the run go too, with the save-failure box and
// its audit row.
void TestCalibrationRun::failedProjectSaveLeavesNoSamples()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER refuse_project BEFORE INSERT ON PriorCalibration "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    f.start();
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).title, QStringLiteral("警告"));
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("保存数据失败：Run1"));
    QCOMPARE(auditRows(QStringLiteral("保存数据失败：Run1")), 1);
    QVERIFY(f.stored().Name.isEmpty());
    QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM PriorData"));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 0);
}

// The configuration was edited after the prior run: the prior listed a channel 103 first that is
// gone now. Each probe is corrected and judged with the coefficients stored under its own channel
// number, and the new project stores them in its own channel order.
void TestCalibrationRun::posterioriCoefficientsFollowChannelNumbers()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.rig.setProbeError(0, { 0.7, 0, 0, 0, 0 }); // channel 101
    f.rig.setProbeError(1, { 0.3, 0, 0, 0, 0 }); // channel 102
    f.posterioriFrom(QStringLiteral("合格,合格,合格"),
        QStringLiteral("9.00000000E-01,7.00000000E-01,3.00000000E-01"), QStringLiteral("103,101,102"));
    f.context.DeviationIndex_Points = { 0.3, 0.3, 0.3 };
    QCOMPARE(runToEndWithoutBoxes(f), QStringList());
    const Tool::Struct_Calibration p = f.stored();
    QCOMPARE(p.ChannelNumber, QStringLiteral("101,102"));
    QCOMPARE(p.ChannelState, QStringLiteral("合格,合格"));
    QCOMPARE(p.ChannelA, QStringLiteral("7.00000000E-01,3.00000000E-01"));
    QCOMPARE(p.ChannelB, QStringLiteral("NULL"));
    auto *table = f.window->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    // The last post-sample at 150 ℃, corrected: both probes read the reference.
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("150.00"));
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("150.00"));
}

// A channel the prior project has no coefficients for cannot be checked: the start is refused
// with a message naming it, and nothing runs or is stored.
void TestCalibrationRun::posterioriChannelWithoutPriorEntryRefused()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    QCOMPARE(f.posterioriFrom(QStringLiteral("合格")).ChannelNumber, QStringLiteral("101"));
    f.context.DeviationIndex_Points = { 0.3, 0.3, 0.3 };
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    f.start();
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().at(0).text,
        QStringLiteral("以下通道在验前校准中没有系数，不能进行验后校准：CH102"));
    QVERIFY(!f.window->Running());
    QVERIFY(f.startButton()->isEnabled());
    QCOMPARE(DriverTiming::count(Calibration::DelayPoll), 0);
    QCOMPARE(auditRows(QStringLiteral("开始校准：Run1")), 0);
    QVERIFY(f.samples().isEmpty());
    QVERIFY(f.stored().Name.isEmpty());
}

// Two set points whose reference means lie within 0.01 ℃: the fit has no third point. The probes
// fail through the guard of the save (no number is stored, the channels are named), instead of
// storing the large finite coefficients of a nearly singular system.
void TestCalibrationRun::nearEqualReferenceMeansFailTheProbes()
{
    RunFixture f(2);
    QVERIFY(f.started && f.configStored);
    f.context.CalibrationDot = { 50, 50.004, 100 };
    f.rig.setProbeError(0, { 0.1, 0.001, 0, 0, 0 });
    ModalResponder responder;
    responder.answer(QStringLiteral("OK"));
    f.start();
    QVERIFY(f.waitEnd());
    QVERIFY(responder.waitDone());
    QCOMPARE(responder.seen().size(), 1);
    QCOMPARE(responder.seen().at(0).text, QStringLiteral("拟合系数异常的通道判为不合格：101,102"));
    const Tool::Struct_Calibration p = f.stored();
    QCOMPARE(p.ChannelState, QStringLiteral("不合格:后偏差,不合格:后偏差"));
    const QString zeros = QStringLiteral("0.00000000E+00,0.00000000E+00");
    QCOMPARE(p.ChannelA, zeros);
    QCOMPARE(p.ChannelB, zeros);
    QCOMPARE(p.ChannelC, zeros);
}

// The statistics and set-point fields beside the stretched columns show their widest values
// whole, not their last digits.
void TestCalibrationRun::valueFieldsShowWholeValues()
{
    RunFixture f(8);
    QVERIFY(f.started && f.configStored);
    f.context.CalibrationDot = { -20, 0, 25, 50, 80, 100, 121.1, 134, 150 };
    f.window = std::make_unique<Calibration>(nullptr);
    f.window->SetData(&f.context);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    for (const char *name : { "lineEdit_CurrentDot", "lineEdit_ThermalFieldTemp",
             "lineEdit_Volatility", "lineEdit_DeviationTemp", "lineEdit_CalibrationTime",
             "lineEdit_CriteriaTemp", "lineEdit_CriteriaStability" }) {
        auto *edit = f.window->findChild<QLineEdit *>(QString::fromLatin1(name));
        QVERIFY(edit);
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // The text, the frame and the edit's own margin of 2 pixels a side.
        QVERIFY2(edit->fontMetrics().horizontalAdvance(QStringLiteral("-250.000")) + 2 * frame + 4
                <= edit->width(),
            name);
    }
}

QTEST_MAIN(TestCalibrationRun)
#include "tst_calibrationrun.moc"
