#include <QtTest>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <chrono>
#include <memory>
#include <thread>

#include "AcquisitionLoop.h"
#include "DriverTiming.h"
#include "ExitHooks.h"
#include "LoginUser.h"
#include "ModalResponder.h"
#include "ParametersOnLine.h"
#include "PasswordHash.h"
#include "SimFaults.h"
#include "SimOnLineRun.h"
#include "Struct_Context.h"
#include "Tool.h"

using namespace SimOnLineRun;

// The run window against simulated units that fail while it records and nobody is there: the
// recovery without anyone, and a stop or the idle lock's exit while a driver waits for a silent
// unit.
class TestParametersOnLineRecovery : public QObject
{
    Q_OBJECT

private:
    Bench m_bench;

    // Unit 1 an LX30-RM of two channels and unit 2 a 2638A of one, in an endless run at 1 s.
    struct TwoUnits
    {
        std::unique_ptr<SimDevice> a = lx30rm(1, { "1", "2" });
        std::unique_ptr<SimDevice> b = fluke(2, QStringLiteral("快速"), { "101" });
        Struct_Context context
            = a && b ? runContext({ a.get(), b.get() }, 1, -30, 0) : Struct_Context();

        // Unit 2 switched off: its connection drops and it takes none until setRefuseOpen(false).
        void secondGoesSilent()
        {
            b->instrument->setRefuseOpen(true);
            b->instrument->dropConnection();
            b->daq->reset();
        }
    };

private slots:
    void init() { QVERIFY(m_bench.open()); }

    void cleanup() { m_bench.close(); }

    void recoversByItself_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("link dropped mid-reply") << "drop";
        QTest::newRow("connection dropped") << "connection";
        QTest::newRow("wrong value count") << "count";
    }
    void recoversByItself()
    {
        QFETCH(QString, fault);
        auto a = fluke(1, QStringLiteral("快速"), { "101", "102" });
        QVERIFY(a);
        Struct_Context context = runContext({ a.get() }, 1, -30, 0);
        ModalResponder responder;
        ParametersOnLine window;
        QVERIFY(startRecording(window, context, responder));
        if (fault == "drop")
            a->instrument->faults().add(
                sim::FaultRule::prefix("READ?").then(sim::Fault::drop(5)).times(1));
        else if (fault == "connection")
            a->instrument->dropConnection();
        else
            a->instrument->faults().add(
                sim::FaultRule::prefix("READ?").then(sim::Fault::wrongCount(-1)).times(1));
        const int before = rows(window, 0);
        // The automatic reopen cures it: scans go on, no notice, the caption never leaves 停止.
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) >= before + 3, Patience);
        QCOMPARE(button(window)->text(), QStringLiteral("停止"));
        QVERIFY(responder.seen().size() == 1);
        // (The 2638A driver refuses a reply of the wrong length itself; the loop's own count check,
        // for a driver that passes one on, is covered with a fake port.)
        // Every delivered scan kept its channels.
        const QList<Tool::Struct_ParametersData> data
            = Tool::getParametersData(QStringLiteral("P1"));
        for (const auto &scan : data)
            QCOMPARE(scan.Data.size(), 2);
        responder.answer(QStringLiteral("保存"));
        QTest::mouseClick(button(window), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), Patience);
    }

    void unitNoticeUnderTheLock_data()
    {
        QTest::addColumn<bool>("backBeforeThePassword");
        QTest::newRow("the unit back before the password") << true;
        QTest::newRow("the unit still down at the password") << false;
    }

    // The idle lock is up when the second unit stops answering: its notice waits under the lock.
    // Once the password is given it shows only if the unit is still down; a unit that came back
    // meanwhile leaves nothing to tell (nobody is told to switch off a unit that runs again).
    void unitNoticeUnderTheLock()
    {
        QFETCH(bool, backBeforeThePassword);
        TwoUnits units;
        QVERIFY(units.a && units.b);
        ModalResponder responder;
        ParametersOnLine window;
        QVERIFY(startRecording(window, units.context, responder));
        const int seenAtStart = responder.seen().size();

        const QString password = QStringLiteral("right1");
        units.context.CurrentUser.Password = PasswordHash::hash(password);
        LoginUser lock(nullptr);
        lock.SetData(&units.context, LoginUser::Lock);
        lock.open();
        QVERIFY(LoginUser::lockShown());

        units.secondGoesSilent();
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("继续"), Patience);
        QTest::qWait(200);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!(qobject_cast<QMessageBox *>(w) && w->isVisible()),
                qPrintable(ModalResponder::messageText(w)));
        if (backBeforeThePassword) {
            units.b->instrument->setRefuseOpen(false);
            QTRY_COMPARE_WITH_TIMEOUT(
                button(window)->text(), QStringLiteral("停止"), int(UnitTime::RetryMs) + Patience);
        } else {
            responder.answer(QStringLiteral("OK"));
        }
        lock.findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))->setText(password);
        if (backBeforeThePassword) {
            // A notice that should not come is closed (and seen), so that it cannot hold the
            // test; this responder is gone before the run's own questions come.
            ModalResponder unexpected;
            unexpected.close();
            lock.findChild<QPushButton *>(QStringLiteral("btn_Login"))->click();
            QVERIFY(!LoginUser::lockShown());
            QTest::qWait(500); // a notice that should not come has its time
            QStringList shown;
            for (const ModalResponder::Seen &seen : unexpected.seen())
                shown << seen.text;
            QCOMPARE(shown, QStringList());
            QCOMPARE(responder.seen().size(), seenAtStart);
        } else {
            lock.findChild<QPushButton *>(QStringLiteral("btn_Login"))->click();
            QVERIFY(!LoginUser::lockShown());
            QVERIFY(responder.waitDone(Patience));
            QCOMPARE(responder.seen().size(), seenAtStart + 1);
            QCOMPARE(responder.seen().last().text,
                QStringLiteral("设备2_Fluke 2638A通讯异常，请关闭设备重试！"));
            units.b->instrument->setRefuseOpen(false);
            QTRY_COMPARE_WITH_TIMEOUT(
                button(window)->text(), QStringLiteral("停止"), int(UnitTime::RetryMs) + Patience);
        }
        responder.answer(QStringLiteral("保存"));
        QTest::mouseClick(button(window), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), Patience);
    }

    // Two units of different models at 1 s; the second is switched off and on again while nobody
    // touches the program: the first unit's readings are stored for every slot, the notice and
    // the status line name the unit, the unit is taken back by itself (the notice closes, the
    // caption returns to 停止, the status line to "采集中..."), and its hole is one audit row.
    void unitTakenBackByItself()
    {
        TwoUnits units;
        QVERIFY(units.a && units.b);
        ModalResponder responder;
        ParametersOnLine window;
        QVERIFY(startRecording(window, units.context, responder));

        // The notice is left open: the unit comes back 3 s after it appeared, and the window
        // closes it.
        const QString unit = QStringLiteral("设备2_Fluke 2638A");
        QString notice;
        QString statusAtNotice;
        QString captionAtNotice;
        responder.answer(QString(), [&](QWidget *box) {
            notice = ModalResponder::messageText(box);
            statusAtNotice = status(window);
            captionAtNotice = button(window)->text();
            QTimer::singleShot(3000, [&] { units.b->instrument->setRefuseOpen(false); });
        });
        units.secondGoesSilent();
        QTRY_COMPARE_WITH_TIMEOUT(captionAtNotice, QStringLiteral("继续"), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(
            button(window)->text(), QStringLiteral("停止"), int(UnitTime::RetryMs) + Patience);
        QCOMPARE(notice, unit + QStringLiteral("通讯异常，请关闭设备重试！"));
        QCOMPARE(statusAtNotice, unit + QStringLiteral("通讯异常，等待设备恢复..."));
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(status(window), QStringLiteral("采集中..."), Patience);
        const int back = rows(window, 0);
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) >= back + 2, Patience);
        responder.answer(QStringLiteral("保存"));
        QTest::mouseClick(button(window), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), Patience);

        const QList<Tool::Struct_ParametersData> data
            = Tool::getParametersData(QStringLiteral("P1"));
        QVERIFY(data.size() > 10);
        int empty = 0;
        for (int k = 0; k < data.size(); ++k) {
            const QStringList &readings = data.at(k).Data;
            QCOMPARE(readings.size(), 3);
            // The first unit in every slot, no slot left out.
            QVERIFY2(!readings.at(0).isEmpty() && !readings.at(1).isEmpty(),
                qPrintable(readings.join(",")));
            if (k > 0)
                QCOMPARE(data.at(k - 1).Time.secsTo(data.at(k).Time), qint64(1));
            empty += readings.at(2).isEmpty() ? 1 : 0;
        }
        QVERIFY(empty >= 3);
        QVERIFY(!data.last().Data.at(2).isEmpty());
        const QStringList rows = audits().filter(QStringLiteral("自动恢复采集：") + unit);
        QCOMPARE(rows.size(), 1);
        QVERIFY2(
            rows.first().endsWith(QStringLiteral("共%1次").arg(empty)), qPrintable(rows.first()));
        QCOMPARE(audits().filter(unit).size(), 1);
    }

    // A stop, or the idle lock's exit, while a driver waits for a silent unit (at real driver
    // times: 40 tries of 5 s) ends the run within 10 s; End stays the last stored scan. An exit
    // right after 停止, while the worker still ends the run, adds no ending of its own.
    void stopDuringALongDriverWait_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::addColumn<bool>("exitHook");
        QTest::newRow("停止") << true << false;
        QTest::newRow("idle-lock exit") << false << true;
        QTest::newRow("停止, then the exit before the run has ended") << true << true;
    }
    void stopDuringALongDriverWait()
    {
        QFETCH(bool, stop);
        QFETCH(bool, exitHook);
        DriverTiming::Scale real(1.0);
        auto a = fluke(1, QStringLiteral("快速"), { "101" });
        QVERIFY(a);
        Struct_Context context = runContext({ a.get() }, 1, -30, 0);
        ModalResponder responder;
        ParametersOnLine window;
        QVERIFY(startRecording(window, context, responder));
        // The idle lock's quit question knows a run records.
        QVERIFY(!ExitHooks::runningWorkQuestion().isEmpty());
        a->instrument->faults().add(
            sim::FaultRule::prefix("READ?").then(sim::Fault::silent()).times(-1));
        // The status line names the unit the run waits for.
        QTRY_COMPARE_WITH_TIMEOUT(
            status(window), QStringLiteral("等待设备1_Fluke 2638A应答..."), Patience);
        QElapsedTimer timer;
        timer.start();
        if (stop) {
            responder.answer(QStringLiteral("保存"));
            QTest::mouseClick(button(window), Qt::LeftButton);
            QVERIFY(responder.waitDone(Patience));
        }
        if (exitHook) {
            window.endForExit();
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), 10000);
            QCOMPARE(ExitHooks::runningWorkQuestion(), QString());
        }
        // One ending: the stop's, or the exit's.
        QCOMPARE(audits().count(QStringLiteral("在线数据验证手动终止")), stop ? 1 : 0);
        QCOMPARE(audits().count(QStringLiteral("退出软件，在线数据验证终止")), stop ? 0 : 1);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!window.workersRunning() || button(window)->text() == QStringLiteral("结束"));
        const QList<Tool::Struct_ParametersData> data
            = Tool::getParametersData(QStringLiteral("P1"));
        QList<Tool::Struct_Parameters> stored;
        QVERIFY(Tool::queryParametersWhere(stored, QStringLiteral("Name = ?"), { "P1" }));
        if (exitHook)
            QCOMPARE(stored.first().End, data.last().Time.toString(TimeFormat));
        // The slots the silent unit passed up to the end are one audit row, also when the exit
        // ends the run (no event loop delivers it then).
        const QStringList gap
            = audits().filter(QStringLiteral("未采集的扫描：设备1_Fluke 2638A，"));
        QCOMPARE(gap.size(), 1);
        QVERIFY2(gap.first().contains(data.last().Time.addSecs(1).toString(TimeFormat) + "至"),
            qPrintable(gap.first() + " / " + data.last().Time.toString(TimeFormat)));
    }

    // The run ended (the user's 停止, or the planned end its worker reached) and its ending is
    // still on its way to the window when the program exits (no event was handled since): the
    // exit writes that ending and adds none of its own.
    void exitBeforeTheEndingReachedTheWindow_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("停止") << true;
        QTest::newRow("planned end") << false;
    }
    void exitBeforeTheEndingReachedTheWindow()
    {
        QFETCH(bool, stop);
        auto a = fluke(1, QStringLiteral("快速"), { "101" });
        QVERIFY(a);
        // The planned end a few seconds after the first scans.
        Struct_Context context = runContext({ a.get() }, 1, -30, stop ? 0 : 6);
        ModalResponder responder;
        ParametersOnLine window;
        QVERIFY(startRecording(window, context, responder));
        if (stop) {
            responder.answer(QStringLiteral("保存"));
            QTest::mouseClick(button(window), Qt::LeftButton);
            // Answered inside the click: nothing after it has handled the worker's end.
            QCOMPARE(responder.pending(), 0);
        } else {
            // The worker reaches the planned end and ends the run; the window handles nothing
            // meanwhile.
            const QDateTime end = QDateTime::fromString(context.EndTime, TimeFormat);
            while (QDateTime::currentDateTime() < end.addSecs(4))
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            QCOMPARE(button(window)->text(), QStringLiteral("停止"));
        }
        window.endForExit();
        QVERIFY(window.runClosed());
        const QStringList trail = audits();
        QCOMPARE(trail.count(QStringLiteral("在线数据验证手动终止")), stop ? 1 : 0);
        QCOMPARE(trail.filter(QRegularExpression(QStringLiteral("^采集结束"))).size(), stop ? 0 : 1);
        QCOMPARE(trail.count(QStringLiteral("退出软件，在线数据验证终止")), 0);
    }

    // The idle lock's exit while one of two units is silent: the other unit's readings of the
    // slots held for the silent one are stored before the program ends (std::exit follows the
    // hook, so no event loop would deliver them afterwards).
    void exitKeepsTheRowsHeldForASilentUnit()
    {
        DriverTiming::Scale real(1.0);
        auto a = lx30rm(1, { "1", "2" });
        auto b = fluke(2, QStringLiteral("快速"), { "101" });
        QVERIFY(a && b);
        Struct_Context context = runContext({ a.get(), b.get() }, 1, -30, 0);
        ModalResponder responder;
        ParametersOnLine window;
        QVERIFY(startRecording(window, context, responder));
        b->instrument->faults().add(
            sim::FaultRule::prefix("READ?").then(sim::Fault::silent()).times(-1));
        const QDateTime silent = QDateTime::currentDateTime();
        QTRY_COMPARE_WITH_TIMEOUT(
            status(window), QStringLiteral("等待设备2_Fluke 2638A应答..."), Patience);
        QTest::qWait(4000);
        window.endForExit();
        // Read straight away: nothing may depend on events delivered after the hook.
        const QList<Tool::Struct_ParametersData> data
            = Tool::getParametersData(QStringLiteral("P1"));
        QVERIFY(!data.isEmpty());
        QVERIFY2(data.last().Time >= silent.addSecs(3),
            qPrintable(
                data.last().Time.toString(TimeFormat) + " / " + silent.toString(TimeFormat)));
        QVERIFY(!data.last().Data.at(0).isEmpty());
        QVERIFY(data.last().Data.at(2).isEmpty());
        QList<Tool::Struct_Parameters> stored;
        QVERIFY(Tool::queryParametersWhere(stored, QStringLiteral("Name = ?"), { "P1" }));
        QCOMPARE(stored.first().End, data.last().Time.toString(TimeFormat));
    }
};

QTEST_MAIN(TestParametersOnLineRecovery)
#include "tst_parametersonlinerecovery.moc"
