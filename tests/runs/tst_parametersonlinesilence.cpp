/*
 * Tests the run window against a simulated unit that goes silent or drops its connection while
 * recording and does not recover by itself. Each test waits for the button to read 继续 and for the
 * communication notice, then either continues or ends the run. The bench is opened fresh in init
 * and closed in cleanup. Each ModalResponder answer is queued before the action that raises its
 * box.
 */
#include <QtTest>

#include <memory>

#include "ModalResponder.h"
#include "ParametersOnLine.h"
#include "SimFaults.h"
#include "SimOnLineRun.h"
#include "Struct_Context.h"
#include "Tool.h"

using namespace SimOnLineRun;

// The run window against a simulated unit that falls silent or is switched off while it records
// and is not taken back by itself: the notice, then the user's 继续 or 终止.
class TestParametersOnLineSilence : public QObject
{
    Q_OBJECT

private:
    // Reopened by init and closed by cleanup, so each data row starts from a fresh bench.
    Bench m_bench;

private slots:
    void init() { QVERIFY(m_bench.open()); }

    void cleanup() { m_bench.close(); }

    void silenceUntilContinue_data()
    {
        QTest::addColumn<bool>("powerCycle");
        QTest::newRow("silent unit") << false;
        QTest::newRow("power cycle") << true;
    }
    void silenceUntilContinue()
    {
        QFETCH(bool, powerCycle);
        auto a = fluke(1, QStringLiteral("快速"), { "101", "102" });
        QVERIFY(a);
        Struct_Context context = runContext({ a.get() }, 1, -30, 0); // endless
        ModalResponder responder;
        ParametersOnLine window;
        QVERIFY(startRecording(window, context, responder));

        // Queued ahead: the first box of the run takes this answer.
        responder.answer(QStringLiteral("OK")); // the notice
        if (powerCycle) {
            // Power cycle: reconnects are refused and the daq loses its setup, so the checks after
            // 继续 show whether the window configured the unit again.
            a->instrument->setRefuseOpen(true);
            a->instrument->dropConnection();
            a->daq->reset();
        } else {
            // Silent unit: the next 1000 READ? queries go unanswered, more than the wait for 继续
            // needs.
            a->instrument->faults().add(
                sim::FaultRule::prefix("READ?").then(sim::Fault::silent()).times(1000));
        }
        // The long timeout gives the window time to give up on the unit before it offers 继续.
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("继续"), 90000);
        QVERIFY(responder.waitDone(Patience));
        QCOMPARE(responder.seen().last().text,
            QStringLiteral("设备1_Fluke 2638A通讯异常，请关闭设备重试！"));
        // Rows before continuing, so that later growth proves scans came after 继续.
        const int before = rows(window, 0);

        // The fault is lifted and the recorder is cleared before the click, so received() holds
        // only commands sent after continuing.
        a->instrument->faults().clear();
        a->instrument->setRefuseOpen(false);
        a->instrument->recorder().clear();
        responder.answer(QStringLiteral("继续"));
        QTest::mouseClick(button(window), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("停止"), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) > before, Patience);
        // The user's answer leaves a trace naming the unit and the span without scans.
        const QStringList continued
            = audits().filter(QStringLiteral("通讯异常后继续采集：设备1_Fluke 2638A，未采集"));
        QCOMPARE(continued.size(), 1);
        // Switched off and on: the unit gets its channels again.
        QVERIFY(!a->daq->scanList().isEmpty());
        bool configured = false;
        // Looks through every received command for one that switches channels on.
        for (const QString &command : a->received())
            configured = configured || command.startsWith("ROUT:CHAN:STAT ON");
        QVERIFY2(configured, qPrintable(a->received().join(" | ")));

        // The answer is queued before the stop click raises its question.
        responder.answer(QStringLiteral("保存"));
        QTest::mouseClick(button(window), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), Patience);
    }

    void endWhileWaitingForTheUser_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("终止, 保存") << "保存";
        QTest::newRow("终止, 不保存") << "不保存";
    }
    void endWhileWaitingForTheUser()
    {
        QFETCH(QString, answer);
        auto a = fluke(1, QStringLiteral("快速"), { "101" });
        QVERIFY(a);
        Struct_Context context = runContext({ a.get() }, 1, -30, 0);
        ModalResponder responder;
        auto window = std::make_unique<ParametersOnLine>();
        QVERIFY(startRecording(*window, context, responder));
        responder.answer(QStringLiteral("OK"));
        a->instrument->setRefuseOpen(true);
        a->instrument->dropConnection();
        QTRY_COMPARE_WITH_TIMEOUT(button(*window)->text(), QStringLiteral("继续"), 90000);
        QVERIFY(responder.waitDone(Patience));

        // Two answers in order: 终止 for the continue-or-end question, then this row's save choice.
        responder.answer(QStringLiteral("终止"));
        responder.answer(answer);
        QTest::mouseClick(button(*window), Qt::LeftButton);
        QVERIFY(responder.waitDone(Patience));
        QTRY_COMPARE_WITH_TIMEOUT(button(*window)->text(), QStringLiteral("结束"), Patience);
        QCOMPARE(status(*window), QStringLiteral("提前终止采集。"));
        QCOMPARE(
            audits().filter(QStringLiteral("通讯异常后终止采集：设备1_Fluke 2638A，未采集")).size(),
            1);
        // The window is destroyed before counting, so whatever its end writes is already in the
        // database.
        window.reset();
        const bool kept = answer == "保存";
        // With 保存 one Parameters row and some data remain; with 不保存 neither.
        QCOMPARE(count("select count(*) from Parameters"), kept ? 1 : 0);
        QCOMPARE(count("select count(*) from ParametersData") > 0, kept);
        QVERIFY(audits().contains("在线数据验证手动终止"));
    }
};

QTEST_MAIN(TestParametersOnLineSilence)
#include "tst_parametersonlinesilence.moc"
