#include <QtTest>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHostAddress>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QThread>

#include <memory>

#include "AcquisitionLoop.h"
#include "FastRunClock.h"
#include "ModalResponder.h"
#include "ParametersMode.h"
#include "ParametersOnLine.h"
#include "ParametersStatistics.h"
#include "ReportStatistics.h"
#include "RunFixture.h"
#include "ScanStore.h"
#include "SetCollection.h"
#include "SimOnLineRun.h"
#include "Struct_Context.h"
#include "Tool.h"

using namespace SimOnLineRun;

// The run window against simulated units: runs to their end, refusals at the start, the user's
// stop, and what a scan leaves in the window and the database.
class TestParametersOnLine : public QObject
{
    Q_OBJECT

private:
    Bench m_bench;

private slots:
    void init() { QVERIFY(m_bench.open()); }

    void cleanup() { m_bench.close(); }

    void runsToItsEndAndStoresEveryScan()
    {
        auto a = fluke(1, QStringLiteral("快速"), { "101", "102", "103" });
        auto b = lx30rm(2, { "1", "2" });
        QVERIFY(a && b);
        Struct_Context context = runContext({ a.get(), b.get() }, 2, -30, 6);
        ModalResponder responder;
        responder.answer(QStringLiteral("正常"));
        auto window = std::make_unique<ParametersOnLine>();
        window->SetData(&context);
        window->show();
        auto *tabs = window->findChild<QTabWidget *>("tabWidget");
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(0), QStringLiteral("项目1结果"));
        QCOMPARE(tabs->tabText(3), QStringLiteral("项目2统计"));

        QTRY_COMPARE_WITH_TIMEOUT(button(*window)->text(), QStringLiteral("结束"), Patience);
        // The worker's last status comes after the caption.
        QTRY_COMPARE_WITH_TIMEOUT(status(*window), QStringLiteral("采集结束。"), Patience);
        // The planned end is covered from the real start on (whole seconds of the texts).
        const int scans = rows(*window, 0);
        QList<Tool::Struct_Parameters> started;
        QVERIFY(Tool::queryParametersWhere(started, QStringLiteral("Name = ?"), { "P1" }));
        const qint64 span = QDateTime::fromString(started.first().Start, TimeFormat)
                                .secsTo(QDateTime::fromString(context.EndTime, TimeFormat));
        QVERIFY2(scans == AcquisitionLoop::scanCount(span, 1)
                || scans == AcquisitionLoop::scanCount(span - 1, 1),
            qPrintable(QStringLiteral("%1 scans, span %2 s").arg(scans).arg(span)));
        QCOMPARE(rows(*window, 1), scans);
        QCOMPARE(count("select count(*) from Parameters"), 2);
        QCOMPARE(count("select count(*) from ParametersData where Name = ?", { "P1" }), scans);
        QCOMPARE(count("select count(*) from ParametersData where Name = ?", { "P2" }), scans);
        // Project 1 holds channels 101 and 103 of device 1 and channel 2 of device 2.
        const QList<Tool::Struct_ParametersData> data
            = Tool::getParametersData(QStringLiteral("P1"));
        QCOMPARE(data.first().Data.size(), 3);
        QVERIFY(data.first().Data.at(0).toDouble() > 100);
        // The wizard's projects are audited once their rows are stored, right before the start.
        const QStringList details = audits();
        const int startRow = details.indexOf("在线数据验证开始：P1,P2");
        QVERIFY(startRow >= 4);
        QCOMPARE(details.mid(startRow - 4, 4),
            QStringList({ "新建数据验证项目：P1", "选择灭菌方式为：湿热灭菌F0",
                "新建数据验证项目：P2", "选择灭菌方式为：湿热灭菌F0" }));
        QVERIFY(audits().contains("采集结束"));
        // Logging on at the start and off at the end, on both.
        QVERIFY(a->received().contains("DATA:LOG:AUTO ON"));
        QVERIFY(a->received().contains("DATA:LOG:AUTO OFF"));
        QVERIFY(b->received().contains("DATA:LOG:AUTO 1"));
        QVERIFY(b->received().contains("DATA:LOG:AUTO 0"));

        QTest::mouseClick(button(*window), Qt::LeftButton);
        QCOMPARE(window->result(), int(QDialog::Accepted));
        const QDateTime last
            = QDateTime::fromString(data.last().Time.toString(TimeFormat), TimeFormat);
        window.reset();
        QList<Tool::Struct_Parameters> stored;
        QVERIFY(Tool::queryParametersWhere(stored, QStringLiteral("Name = ?"), { "P1" }));
        QCOMPARE(stored.first().End, last.toString(TimeFormat));
        QVERIFY(QDateTime::fromString(stored.first().Start, TimeFormat)
            > QDateTime::fromString(context.StartTime, TimeFormat));
        QCOMPARE(responder.seen().size(), 1);
    }

    void rejectionStoresNothingAndUsesDeviceOnesRate()
    {
        auto a = fluke(1, QStringLiteral("快速"), { "101" });
        auto b = fluke(2, QStringLiteral("慢速"), { "101", "102" });
        QVERIFY(a && b);
        Struct_Context context = runContext({ a.get(), b.get() }, 1, -30, 60);
        ModalResponder responder;
        responder.answer(QStringLiteral("不正常"));
        responder.answer(QStringLiteral("OK"));
        ParametersOnLine window;
        window.SetData(&context);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), Patience);
        QVERIFY(responder.waitDone(Patience));
        QCOMPARE(responder.seen().at(0).title, QStringLiteral("通道确认"));
        QCOMPARE(responder.seen().at(1).text, QStringLiteral("通道验证失败，请退出！"));
        QCOMPARE(a->daq->rate(), QByteArray("FAST"));
        QCOMPARE(b->daq->rate(), QByteArray("FAST"));
        QCOMPARE(count("select count(*) from Parameters"), 0);
        QCOMPARE(count("select count(*) from AuditLog"), 0);
    }

    void setUpFailsAtTheSecondOfThree()
    {
        auto a = fluke(1, QStringLiteral("快速"), { "101" });
        auto b = fluke(2, QStringLiteral("快速"), { "101" });
        auto c = fluke(3, QStringLiteral("快速"), { "101" });
        QVERIFY(a && b && c);
        b->instrument->setRefuseOpen(true);
        Struct_Context context = runContext({ a.get(), b.get(), c.get() }, 1, -30, 60);
        ModalResponder responder;
        responder.answer(QStringLiteral("OK"));
        ParametersOnLine window;
        window.SetData(&context);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), Patience);
        QVERIFY(responder.waitDone(Patience));
        QCOMPARE(responder.seen().size(), 1);
        QCOMPARE(responder.seen().at(0).text,
            QStringLiteral("设备2_Fluke 2638A：设备连接失败,请退出重试！"));
        // Device 1 was opened and configured, device 3 never reached.
        QVERIFY(window.driver(0)->IsOpen());
        QVERIFY(!a->daq->scanList().isEmpty());
        QVERIFY(c->received().isEmpty());
        QCOMPARE(count("select count(*) from Parameters"), 0);
    }

    // A register logger is held at the set-up to the bound the run will hold it to at the run's
    // interval, a little sooner: above 100 s the interval's margin makes that bound longer than
    // the silence margin alone, so a set-up that kept the default bound would give up on a unit
    // the run reads. A unit answering inside the set-up's bound (and past the default one) passes
    // and is read by the run; one answering past it is named at the set-up. Unit and drivers at
    // a twentieth of real time, the run's clock twenty times as fast.
    void slowUnitHeldToTheRunsBoundAtItsSetUp_data()
    {
        QTest::addColumn<int>("replyMs"); // from its request, in the unit's time
        QTest::addColumn<bool>("passes");
        // At 200 s the run waits scan + 20 s, the set-up 0.5 s less; the scan is under 0.2 s.
        QTest::newRow("inside the set-up's bound") << 18000 << true;
        QTest::newRow("past the set-up's bound") << 21000 << false;
    }
    void slowUnitHeldToTheRunsBoundAtItsSetUp()
    {
        QFETCH(int, replyMs);
        QFETCH(bool, passes);
        constexpr int Interval = 200;
        auto unit = lx30tc(1, { "101" });
        QVERIFY(unit);
        unit->device.ScanInterval = Interval;
        unit->instrument->engineAs<sim::SimLX30TC>()->setScanMs(replyMs);
        Struct_Context context = runContext({ unit.get() }, 1, -30, Interval / 4);
        FastRunClock clock(20.0);
        ModalResponder responder;
        // The first box: the readings to confirm, or the unit named. Either is answered, so a
        // set-up that fails where it should pass ends the test with its box.
        responder.answer(QString(), [](QWidget *modal) {
            const QList<QAbstractButton *> buttons = modal->findChildren<QAbstractButton *>();
            for (QAbstractButton *b : buttons) {
                if (b->text() == QStringLiteral("正常") || b->text() == QStringLiteral("OK")) {
                    b->click();
                    return;
                }
            }
            modal->close();
        });
        ParametersOnLine window;
        window.setRunClock(&clock, &clock);
        window.SetData(&context);
        window.show();
        QVERIFY(responder.waitDone(Patience));
        if (!passes) {
            QCOMPARE(responder.seen().at(0).text,
                QStringLiteral("设备1_LX30-TC：获取通道数据失败,请退出重试!"));
            QCOMPARE(count("select count(*) from Parameters"), 0);
            return;
        }
        QCOMPARE(responder.seen().at(0).title, QStringLiteral("通道确认"));
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) >= 1, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), Patience);
        const QList<Tool::Struct_ParametersData> data
            = Tool::getParametersData(QStringLiteral("P1"));
        QVERIFY(!data.isEmpty());
        QCOMPARE(data.first().Data.value(0).toDouble(), 21.0);
    }

    // A logger first and a Fluke unit second: the unit is given the logger's rate text, which
    // it does not know; it keeps its own rate instead of refusing the set-up.
    void mixedModelsStart()
    {
        auto a = lx30rm(1, { "1", "2" });
        auto b = fluke(2, QStringLiteral("快速"), { "101" });
        QVERIFY(a && b);
        Struct_Context context = runContext({ a.get(), b.get() }, 1, -30, 8);
        ModalResponder responder;
        responder.answer(QStringLiteral("正常"));
        ParametersOnLine window;
        window.SetData(&context);
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), Patience);
        // The worker's last status comes after the caption.
        QTRY_COMPARE_WITH_TIMEOUT(status(window), QStringLiteral("采集结束。"), Patience);
        QCOMPARE(responder.seen().size(), 1);
        QCOMPARE(responder.seen().first().title, QStringLiteral("通道确认"));
        QVERIFY(count("select count(*) from ParametersData where Name = ?", { "P1" }) >= 2);
        for (const QString &command : b->received())
            QVERIFY2(!command.startsWith(QLatin1String("RATE")), qPrintable(command));
        QVERIFY(!b->daq->scanList().isEmpty());
    }

    // 停止 pressed once the run has reached its planned end but before the window heard so (its
    // ending's rows and caption still queued): the run has one ending, the planned one.
    void stopRightAfterThePlannedEndKeepsOneEnding()
    {
        auto a = fluke(1, QStringLiteral("快速"), { "101" });
        QVERIFY(a);
        Struct_Context context = runContext({ a.get() }, 1, -30, 3);
        ModalResponder responder;
        responder.answer(QStringLiteral("正常"));
        auto window = std::make_unique<ParametersOnLine>();
        window->SetData(&context);
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(rows(*window, 0) >= 1, Patience);
        // The window's thread held past the run's end (its last slot's close, the 5 s ending
        // limit and the units' closing), as a busy machine may hold it.
        const QDateTime end = QDateTime::fromString(context.EndTime, TimeFormat);
        while (QDateTime::currentDateTime() < end.addSecs(12))
            QThread::msleep(50);
        QCOMPARE(button(*window)->text(), QStringLiteral("停止"));
        responder.answer(QStringLiteral("保存"));
        QTest::mouseClick(button(*window), Qt::LeftButton);
        QVERIFY(responder.waitDone(Patience));
        QTRY_COMPARE_WITH_TIMEOUT(button(*window)->text(), QStringLiteral("结束"), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(status(*window), QStringLiteral("采集结束。"), Patience);
        QVERIFY(audits().contains("采集结束"));
        QVERIFY(!audits().contains("在线数据验证手动终止"));
    }

    void stopAnswers_data()
    {
        QTest::addColumn<bool>("beforeStart");
        QTest::addColumn<QString>("answer");
        for (bool beforeStart : { false, true }) {
            for (const char *answer : { "保存", "不保存", "取消" })
                QTest::newRow(
                    qPrintable(QString("%1 %2").arg(beforeStart ? "waiting" : "acquiring", answer)))
                    << beforeStart << QString::fromUtf8(answer);
        }
    }
    void stopAnswers()
    {
        QFETCH(bool, beforeStart);
        QFETCH(QString, answer);
        auto a = fluke(1, QStringLiteral("快速"), { "101" });
        QVERIFY(a);
        Struct_Context context = runContext({ a.get() }, 1, beforeStart ? 3600 : -30, 0);
        ModalResponder responder;
        responder.answer(QStringLiteral("正常"));
        auto window = std::make_unique<ParametersOnLine>();
        window->SetData(&context);
        window->show();
        if (beforeStart)
            QTRY_COMPARE_WITH_TIMEOUT(status(*window), QStringLiteral("开始等待中..."), Patience);
        else
            QTRY_VERIFY_WITH_TIMEOUT(rows(*window, 0) >= 2, Patience);

        responder.answer(answer);
        QTest::mouseClick(button(*window), Qt::LeftButton);
        QVERIFY(responder.waitDone(Patience));
        if (answer == "取消") {
            QCOMPARE(button(*window)->text(), QStringLiteral("停止"));
            QVERIFY(!audits().contains("在线数据验证手动终止"));
            // Close and Escape are refused while it runs.
            responder.answer(QStringLiteral("OK"));
            window->close();
            QVERIFY(responder.waitDone(Patience));
            QCOMPARE(responder.seen().last().text, QStringLiteral("正在采集中，请先结束！"));
            QVERIFY(window->isVisible());
            responder.answer(QStringLiteral("OK"));
            QTest::keyClick(window.get(), Qt::Key_Escape);
            QVERIFY(responder.waitDone(Patience));
            QVERIFY(window->isVisible());
            responder.answer(QStringLiteral("保存"));
            QTest::mouseClick(button(*window), Qt::LeftButton);
        } else {
            QVERIFY(!button(*window)->isEnabled());
        }
        QTRY_COMPARE_WITH_TIMEOUT(button(*window)->text(), QStringLiteral("结束"), Patience);
        QVERIFY(button(*window)->isEnabled());
        QCOMPARE(status(*window), QStringLiteral("提前终止采集。"));
        QVERIFY(audits().contains("在线数据验证手动终止"));
        window.reset();

        const bool kept = answer != "不保存";
        QCOMPARE(count("select count(*) from Parameters"), kept ? 1 : 0);
        QCOMPARE(audits().contains("在线验证数据获取失败：P1"), !kept);
        // No scan row without its project row.
        QCOMPARE(count("select count(*) from ParametersData where Name not in (select Name from "
                       "Parameters)"),
            0);
        if (kept) {
            QList<Tool::Struct_Parameters> stored;
            QVERIFY(Tool::queryParametersWhere(stored, QStringLiteral("Name = ?"), { "P1" }));
            if (beforeStart) {
                // Stopped while waiting: the planned start and no end.
                QCOMPARE(stored.first().Start, context.StartTime);
                QCOMPARE(stored.first().End, QString());
                QCOMPARE(count("select count(*) from ParametersData"), 0);
            } else {
                QVERIFY(count("select count(*) from ParametersData") >= 2);
                QVERIFY(!stored.first().End.isEmpty());
            }
        }
    }

    // A unit that passed a scan leaves empty readings, which everything after the acquisition
    // treats as it treats an unreadable reading: the live statistics and F-values, the stored
    // rows as a report reads them; a project none of whose units answered gets no row.
    void passedReadingsReadBackAsUnreadable()
    {
        // Two projects over one unit's four channels: P1 = channels 1 and 3, P2 = 2 and 4. Both
        // get the same readings; P1's second one is passed where P2's is unreadable.
        Struct_Context run = RunFixture::onlineStoreContext(2, 4);
        ParametersOnLine window;
        window.FillRun(&run);
        QVERIFY(window.SaveParameters(window.projectRows()));
        const QDateTime origin(QDate(2026, 3, 1), QTime(8, 0, 0));
        for (int k = 0; k < 5; ++k) {
            const QString a = QString::number(121.0 + k * 0.25);
            const QString b = QString::number(120.5 + k * 0.5);
            const bool hole = k == 2 || k == 3;
            window.handleScan(origin.addSecs(k),
                { a, a, hole ? QStringLiteral("999") : b, hole ? QStringLiteral("+9.9E+37") : b },
                hole ? QVector<bool> { false, false, true, false } : QVector<bool>());
        }
        const auto cells = [&](int project, const char *table) {
            QStringList texts;
            auto *view = window.statisticsView(project)->findChild<QAbstractItemView *>(table);
            const QAbstractItemModel *model = view ? view->model() : nullptr;
            for (int r = 0; model && r < model->rowCount(); ++r) {
                for (int c = 0; c < model->columnCount(); ++c)
                    texts << model->index(r, c).data().toString();
            }
            return texts;
        };
        QStringList p2 = cells(1, "tableWidget_Statistics");
        p2.replaceInStrings(QStringLiteral("1-102"), QStringLiteral("1-101"));
        p2.replaceInStrings(QStringLiteral("1-104"), QStringLiteral("1-103"));
        QCOMPARE(p2.size(), 5 * 10);
        QCOMPARE(cells(0, "tableWidget_Statistics"), p2);
        QCOMPARE(cells(0, "tableWidget_F"), cells(1, "tableWidget_F"));

        const QList<Tool::Struct_ParametersData> stored = Tool::getParametersData("P1");
        QCOMPARE(stored.size(), 5);
        QCOMPARE(stored.at(2).Data, (QStringList { "121.5", "" }));
        const auto p1Scans = ScanStore::load(QStringLiteral("P1"), 2);
        const auto p2Scans = ScanStore::load(QStringLiteral("P2"), 2);
        QVERIFY(p1Scans && p2Scans);
        QCOMPARE(p1Scans->count(), 5);
        QCOMPARE(p2Scans->count(), 5);
        for (int k = 0; k < 5; ++k) {
            QVector<double> one;
            QVector<double> two;
            for (int c = 0; c < 2; ++c) {
                one << p1Scans->value(k, c);
                two << p2Scans->value(k, c);
            }
            QCOMPARE(std::isnan(one.at(1)), k == 2 || k == 3);
            QCOMPARE(ReportStatistics::dataRow("t", one, 2), ReportStatistics::dataRow("t", two, 2));
            QCOMPARE(ReportStatistics::horizontalRow("t", one, { "x", "y" }, 2),
                ReportStatistics::horizontalRow("t", two, { "x", "y" }, 2));
        }

        // Both of P1's channels passed: P1 has no row for that scan, P2 has its row.
        window.handleScan(origin.addSecs(5), { "", "121", "", "121" },
            QVector<bool> { true, false, true, false });
        QCOMPARE(Tool::getParametersData("P1").size(), 5);
        QCOMPARE(Tool::getParametersData("P2").size(), 6);
        QCOMPARE(window.chartView(0)->dataModel()->rowCount(), 5);
    }

    // A unit registered on the acquisition-device page and moved to another port: saved there
    // after a failed test it is offered to no run; tested and saved on the port where it answers,
    // a run reads it there and its project row names that port.
    void runReadsTheLinkTestedAndSaved()
    {
        auto before = fluke(1, QStringLiteral("慢速"), { "101", "102" });
        auto after = fluke(1, QStringLiteral("慢速"), { "101", "102" });
        QVERIFY(before && after);
        before->config.Mode = QStringLiteral("Fluke 2638A");
        QVERIFY(Tool::addChannelConfig(before->config));
        // A port where nothing listens.
        quint16 deadPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            deadPort = probe.serverPort();
        }
        Struct_Context context = runContext({}, 1, -30, 4);
        context.CurrentUser.SaveAcquisition = true;

        SetCollection page;
        page.SetData(&context);
        page.findChild<QComboBox *>("comboBox_Mode")->setCurrentText(QStringLiteral("Fluke 2638A"));
        page.findChild<QLineEdit *>("lineEdit_Interval")->setText(QStringLiteral("1"));
        page.findChild<QTableWidget *>("tableWidget_ChannelList")->selectRow(0);
        page.findChild<QComboBox *>("comboBox_Communication")
            ->setCurrentText(Tool::TranslateKey(QStringLiteral("网络")));
        auto *address = page.findChild<QLineEdit *>("lineEdit_Com");
        auto *port = page.findChild<QLineEdit *>("lineEdit_BaudRate");
        auto *lamp = page.findChild<QPushButton *>("pushButton_Connect");
        auto *rows = page.findChild<QTableWidget *>("tableWidget_AcquisitionList");
        auto test = [&page]() {
            ModalResponder responder;
            responder.answer(QStringLiteral("OK"));
            page.pt_Test_clicked();
            if (!QTest::qWaitFor(
                    [&] { return page.IsTestFinished() && responder.pending() == 0; }, Patience))
                return QStringLiteral("(no report)");
            return responder.seen().value(0).text;
        };
        auto save = [&page]() {
            ModalResponder responder;
            responder.answer(QStringLiteral("OK"));
            page.pt_Save_clicked();
            return responder.seen().value(0).text;
        };
        auto offered = [&context]() {
            ParametersMode wizard;
            wizard.SetData(&context);
            return wizard.devices();
        };
        address->setText(before->device.IP_COM);
        port->setText(before->device.Port_BaudRate);
        QCOMPARE(test(), QStringLiteral("设备测试成功！"));
        QCOMPARE(save(), QStringLiteral("数据保存成功！"));
        QCOMPARE(offered().size(), 1);
        QCOMPARE(offered().first().Port_BaudRate, before->device.Port_BaudRate);

        port->setText(QString::number(deadPort));
        QCOMPARE(test(), QStringLiteral("设备连接失败！"));
        QVERIFY(save().startsWith(QStringLiteral("数据保存成功！\n")));
        QCOMPARE(lamp->text(), QStringLiteral("未连接"));
        QCOMPARE(rows->item(0, 1)->text(), QStringLiteral("未连接"));
        QCOMPARE(rows->item(0, 9)->text(), QString::number(deadPort));
        QVERIFY(context.AcquisitionDeviceList.isEmpty());
        QVERIFY(offered().isEmpty());

        port->setText(after->device.Port_BaudRate);
        QCOMPARE(test(), QStringLiteral("设备测试成功！"));
        QCOMPARE(save(), QStringLiteral("数据保存成功！"));
        QCOMPARE(lamp->text(), QStringLiteral("已连接"));
        const QList<Tool::Struct_AcquisitionDevice> units = offered();
        QCOMPARE(units.size(), 1);
        QCOMPARE(units.first().Port_BaudRate, after->device.Port_BaudRate);
        QCOMPARE(units.first().ScanInterval, 1);

        // The run of the offered unit, as the wizard hands it on.
        const int earlier = before->received().size();
        after->device = units.first();
        Struct_Context run = runContext({ after.get() }, 1, -30, 4);
        ModalResponder responder;
        ParametersOnLine window;
        QVERIFY(startRecording(window, run, responder));
        QList<Tool::Struct_Parameters> stored;
        QVERIFY(Tool::queryParametersWhere(stored, QStringLiteral("Name = ?"), { "P1" }));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().CollectionSignal1, QStringList { after->device.IP_COM });
        QCOMPARE(stored.first().CollectionSignal2, QStringList { after->device.Port_BaudRate });
        QVERIFY(!after->received().isEmpty());
        QCOMPARE(before->received().size(), earlier);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), Patience);
        QTest::mouseClick(button(window), Qt::LeftButton);
    }

    void splitScanByProject()
    {
        QList<ChannelInfo> channels;
        for (int i = 0; i < 4; ++i) {
            ChannelInfo c;
            c.ProjectIndex = i % 2;
            channels << c;
        }
        const QList<ChannelCoefficient> coefficients { { 0.5, 0, 0 }, { 0.1, 0.01, 0.001 },
            { 0, 0.01, 0 }, { 0.5, 0, 0 } };
        QList<ParametersOnLine::ProjectScan> projects;
        QVERIFY(ParametersOnLine::splitScan(
            { "25.0", "100", "+9.9E+37", "OPEN" }, channels, coefficients, 2, projects));
        QCOMPARE(projects[0].raw, (QStringList { "25.0", "+9.9E+37" }));
        QCOMPARE(projects[0].values[0], 24.5);
        QVERIFY(std::fabs(projects[1].values[0] - 88.9) < 1e-9);
        QCOMPARE(projects[0].values[1], 9.9e37);
        QCOMPARE(projects[1].values[1], -0.5);
        QCOMPARE(projects[0].readable, (QVector<bool> { true, false }));
        QCOMPARE(projects[1].readable, (QVector<bool> { true, false }));
        QVERIFY(
            !ParametersOnLine::splitScan({ "1", "2", "3" }, channels, coefficients, 2, projects));
    }
};

QTEST_MAIN(TestParametersOnLine)
#include "tst_parametersonline.moc"
