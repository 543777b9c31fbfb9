#include <QtTest>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "AcquisitionLoop.h"
#include "DriverTiming.h"
#include "ModalResponder.h"
#include "ParametersChart.h"
#include "ParametersChartModel.h"
#include "ExitHooks.h"
#include "ParametersOnLine.h"
#include "ParametersStatistics.h"
#include "ReportStatistics.h"
#include "ScanStore.h"
#include "RunFixture.h"
#include "SimFaults.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// One simulated acquisition device of a run with its stored record and channel configuration.
struct SimDevice
{
    std::unique_ptr<sim::Instrument> instrument;
    sim::SimFlukeDaq *daq = nullptr;
    sim::SimLX30Logger *logger = nullptr;
    Tool::Struct_AcquisitionDevice device;
    Tool::Struct_ChannelConfig config;

    QStringList received() const { return instrument->recorder().texts(); }
};

std::unique_ptr<SimDevice> fluke(int number, const QString &rate, const QStringList &channels)
{
    auto d = std::make_unique<SimDevice>();
    d->instrument = std::make_unique<sim::Instrument>(
        std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A));
    d->daq = d->instrument->engineAs<sim::SimFlukeDaq>();
    d->instrument->setTimeScale(0.05);
    if (!d->instrument->start(sim::Link::Tcp))
        return nullptr;
    for (const QString &c : channels) {
        d->daq->setInput(c, 100 + c.toInt() % 100);
        RunFixture::addThermocouple(d->config, c);
    }
    d->config.Name = QStringLiteral("cfg%1").arg(number);
    d->device.Number = number;
    d->device.Model = QStringLiteral("Fluke 2638A");
    d->device.SerialNumber = QStringLiteral("SN%1").arg(number);
    d->device.ScanInterval = 1;
    d->device.ScanRate = rate;
    d->device.ChannelConfig = d->config.Name;
    d->device.SignalMode = QStringLiteral("网络");
    d->device.IP_COM = d->instrument->portName();
    d->device.Port_BaudRate = QString::number(d->instrument->tcpPort());
    return d;
}

std::unique_ptr<SimDevice> lx30rm(int number, const QStringList &channels)
{
    auto d = std::make_unique<SimDevice>();
    d->instrument = std::make_unique<sim::Instrument>(
        std::make_unique<sim::SimLX30Logger>(sim::SimLX30Logger::Model::RM));
    d->logger = d->instrument->engineAs<sim::SimLX30Logger>();
    d->instrument->setTimeScale(0.05);
    if (!d->instrument->start(sim::Link::Pty))
        return nullptr;
    for (const QString &c : channels) {
        d->logger->setInput(c.toInt(), 50 + c.toInt());
        RunFixture::addThermocouple(d->config, c);
    }
    d->config.Name = QStringLiteral("cfg%1").arg(number);
    d->device.Number = number;
    d->device.Model = QStringLiteral("LX30-RM");
    d->device.SerialNumber = QStringLiteral("SN%1").arg(number);
    d->device.ScanInterval = 1;
    d->device.ScanRate = QStringLiteral("默认");
    d->device.ChannelConfig = d->config.Name;
    d->device.SignalMode = QStringLiteral("串口");
    d->device.IP_COM = d->instrument->portName();
    d->device.Port_BaudRate = QStringLiteral("115200");
    return d;
}

ProjectInfo project(const QString &name)
{
    ProjectInfo p;
    p.Name = name;
    p.SterilizationType = QStringLiteral("湿热灭菌F0");
    p.SterilizationT0 = QStringLiteral("121.1");
    p.SterilizationZ = QStringLiteral("10");
    p.SterilizationCount = QStringLiteral("整个验证周期");
    p.SterilizationParameter = QStringLiteral("0");
    p.Layout = QStringLiteral("空");
    return p;
}

// The context of a run over `devices`; channel c of device d goes to project (d + c) % projects.
Struct_Context runContext(
    const QList<SimDevice *> &devices, int projects, qint64 startInSecs, qint64 spanSecs)
{
    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    context.DataAccuracy = 2;
    context.SaveStart = true;
    context.RunMode = QStringLiteral("在线");
    for (int p = 0; p < projects; ++p)
        context.Projects << project(QStringLiteral("P%1").arg(p + 1));
    for (int d = 0; d < devices.size(); ++d) {
        context.SelectedDevices << devices[d]->device;
        context.ChannelConfigs << devices[d]->config;
        context.CalibrationSources << QStringLiteral("空");
        for (int c = 0; c < devices[d]->config.Number; ++c) {
            ChannelInfo info;
            info.DeviceIndex = d;
            info.ProjectIndex = (d + c) % projects;
            info.Number
                = QStringLiteral("%1-%2").arg(d + 1).arg(devices[d]->config.ChannelNumber[c]);
            info.Label = QStringLiteral("%1-%2").arg(d + 1).arg(devices[d]->config.ChannelLabel[c]);
            info.Unit = QStringLiteral("℃");
            info.State = QStringLiteral("未校准");
            context.Channels << info;
        }
    }
    const QDateTime start = QDateTime::currentDateTime().addSecs(startInSecs);
    context.StartTime = start.toString(TimeFormat);
    // A start in the past: the planned span counts from now, as acquisition starts at once.
    context.EndTime = (startInSecs < 0 ? QDateTime::currentDateTime() : start)
                          .addSecs(spanSecs)
                          .toString(TimeFormat);
    return context;
}

int count(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query;
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

QStringList audits()
{
    QList<Tool::Struct_AuditLog> list;
    Tool::queryAuditLogWhere(list, QString(), {});
    QStringList details;
    for (const auto &row : qAsConst(list))
        details << row.Details;
    return details;
}

} // namespace

class TestParametersOnLine : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DriverTiming::Scale> m_scale;
    std::unique_ptr<DriverTiming::KeepReal> m_linkWaits;

    static QPushButton *button(ParametersOnLine &w)
    {
        return w.findChild<QPushButton *>("pushButton_OK");
    }
    static QString status(ParametersOnLine &w)
    {
        return w.findChild<QLineEdit *>("lineEdit_Information")->text();
    }
    static int rows(ParametersOnLine &w, int project)
    {
        return w.chartView(project)->dataModel()->rowCount();
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(TestDatabase::openDefault(m_dir.path()));
        m_scale.reset(new DriverTiming::Scale(0.05));
        m_linkWaits.reset(new DriverTiming::KeepReal);
    }

    void cleanup()
    {
        m_linkWaits.reset();
        m_scale.reset();
        TestDatabase::closeDefault();
    }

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

        QTRY_COMPARE_WITH_TIMEOUT(button(*window)->text(), QStringLiteral("结束"), 30000);
        // The worker's last status comes after the caption.
        QTRY_COMPARE_WITH_TIMEOUT(status(*window), QStringLiteral("采集结束。"), 5000);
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
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), 20000);
        QVERIFY(responder.waitDone(10000));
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
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), 20000);
        QVERIFY(responder.waitDone(10000));
        QCOMPARE(responder.seen().size(), 1);
        QCOMPARE(responder.seen().at(0).text, QStringLiteral("设备连接失败,请退出重试！"));
        // Device 1 was opened and configured, device 3 never reached.
        QVERIFY(window.driver(0)->IsOpen());
        QVERIFY(!a->daq->scanList().isEmpty());
        QVERIFY(c->received().isEmpty());
        QCOMPARE(count("select count(*) from Parameters"), 0);
    }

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
        responder.answer(QStringLiteral("正常"));
        ParametersOnLine window;
        window.SetData(&context);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) >= 2, 20000);

        responder.answer(QStringLiteral("OK")); // the notice
        if (powerCycle) {
            a->instrument->setRefuseOpen(true);
            a->instrument->dropConnection();
            a->daq->reset();
        } else {
            a->instrument->faults().add(
                sim::FaultRule::prefix("READ?").then(sim::Fault::silent()).times(1000));
        }
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("继续"), 90000);
        QVERIFY(responder.waitDone(10000));
        QCOMPARE(responder.seen().last().text,
            QStringLiteral("设备1_Fluke 2638A通讯异常，请关闭设备重试！"));
        const int before = rows(window, 0);

        a->instrument->faults().clear();
        a->instrument->setRefuseOpen(false);
        a->instrument->recorder().clear();
        responder.answer(QStringLiteral("继续"));
        QTest::mouseClick(button(window), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("停止"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) > before, 20000);
        // The user's answer leaves a trace naming the unit and the span without scans.
        const QStringList continued
            = audits().filter(QStringLiteral("通讯异常后继续采集：设备1_Fluke 2638A，未采集"));
        QCOMPARE(continued.size(), 1);
        // Switched off and on: the unit gets its channels again.
        QVERIFY(!a->daq->scanList().isEmpty());
        bool configured = false;
        for (const QString &command : a->received())
            configured = configured || command.startsWith("ROUT:CHAN:STAT ON");
        QVERIFY2(configured, qPrintable(a->received().join(" | ")));

        responder.answer(QStringLiteral("保存"));
        QTest::mouseClick(button(window), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), 20000);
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
        responder.answer(QStringLiteral("正常"));
        auto window = std::make_unique<ParametersOnLine>();
        window->SetData(&context);
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(rows(*window, 0) >= 2, 20000);
        responder.answer(QStringLiteral("OK"));
        a->instrument->setRefuseOpen(true);
        a->instrument->dropConnection();
        QTRY_COMPARE_WITH_TIMEOUT(button(*window)->text(), QStringLiteral("继续"), 90000);
        QVERIFY(responder.waitDone(10000));

        responder.answer(QStringLiteral("终止"));
        responder.answer(answer);
        QTest::mouseClick(button(*window), Qt::LeftButton);
        QVERIFY(responder.waitDone(10000));
        QTRY_COMPARE_WITH_TIMEOUT(button(*window)->text(), QStringLiteral("结束"), 20000);
        QCOMPARE(status(*window), QStringLiteral("提前终止采集。"));
        QCOMPARE(audits().filter(QStringLiteral("通讯异常后终止采集：设备1_Fluke 2638A，未采集")).size(),
            1);
        window.reset();
        const bool kept = answer == "保存";
        QCOMPARE(count("select count(*) from Parameters"), kept ? 1 : 0);
        QCOMPARE(count("select count(*) from ParametersData") > 0, kept);
        QVERIFY(audits().contains("在线数据验证手动终止"));
    }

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
        responder.answer(QStringLiteral("正常"));
        ParametersOnLine window;
        window.SetData(&context);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) >= 2, 20000);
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
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) >= before + 3, 30000);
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
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), 20000);
    }

    // Two units of different models at 1 s; the second is switched off and on again while nobody
    // touches the program: the first unit's readings are stored for every slot, the notice and
    // the status line name the unit, the unit is taken back by itself (the notice closes, the
    // caption returns to 停止, the status line to "采集中..."), and its hole is one audit row.
    void unitTakenBackByItself()
    {
        auto a = lx30rm(1, { "1", "2" });
        auto b = fluke(2, QStringLiteral("快速"), { "101" });
        QVERIFY(a && b);
        Struct_Context context = runContext({ a.get(), b.get() }, 1, -30, 0); // endless
        ModalResponder responder;
        responder.answer(QStringLiteral("正常"));
        ParametersOnLine window;
        window.SetData(&context);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) >= 2, 20000);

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
            QTimer::singleShot(3000, [&] { b->instrument->setRefuseOpen(false); });
        });
        b->instrument->setRefuseOpen(true);
        b->instrument->dropConnection();
        b->daq->reset();
        QTRY_COMPARE_WITH_TIMEOUT(captionAtNotice, QStringLiteral("继续"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("停止"),
            int(AcquisitionLoop::RetryMs) + 10000);
        QCOMPARE(notice, unit + QStringLiteral("通讯异常，请关闭设备重试！"));
        QCOMPARE(statusAtNotice, unit + QStringLiteral("通讯异常，等待设备恢复..."));
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(status(window), QStringLiteral("采集中..."), 10000);
        const int back = rows(window, 0);
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) >= back + 2, 10000);
        responder.answer(QStringLiteral("保存"));
        QTest::mouseClick(button(window), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), 20000);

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
        QVERIFY2(rows.first().endsWith(QStringLiteral("共%1次").arg(empty)), qPrintable(rows.first()));
        QCOMPARE(audits().filter(unit).size(), 1);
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
        QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), 30000);
        // The worker's last status comes after the caption.
        QTRY_COMPARE_WITH_TIMEOUT(status(window), QStringLiteral("采集结束。"), 5000);
        QCOMPARE(responder.seen().size(), 1);
        QCOMPARE(responder.seen().first().title, QStringLiteral("通道确认"));
        QVERIFY(count("select count(*) from ParametersData where Name = ?", { "P1" }) >= 2);
        for (const QString &command : b->received())
            QVERIFY2(!command.startsWith(QLatin1String("RATE")), qPrintable(command));
        QVERIFY(!b->daq->scanList().isEmpty());
    }

    // A stop, or the idle lock's exit, while a driver waits for a silent unit (at real driver
    // times: 40 tries of 5 s) ends the run within 10 s; End stays the last stored scan.
    void stopDuringALongDriverWait_data()
    {
        QTest::addColumn<bool>("exitHook");
        QTest::newRow("停止") << false;
        QTest::newRow("idle-lock exit") << true;
    }
    void stopDuringALongDriverWait()
    {
        QFETCH(bool, exitHook);
        DriverTiming::Scale real(1.0);
        auto a = fluke(1, QStringLiteral("快速"), { "101" });
        QVERIFY(a);
        Struct_Context context = runContext({ a.get() }, 1, -30, 0);
        ModalResponder responder;
        responder.answer(QStringLiteral("正常"));
        ParametersOnLine window;
        window.SetData(&context);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) >= 2, 20000);
        // The idle lock's quit question knows a run records.
        QVERIFY(ExitHooks::workRunning());
        a->instrument->faults().add(
            sim::FaultRule::prefix("READ?").then(sim::Fault::silent()).times(-1));
        // The status line names the unit the run waits for.
        QTRY_COMPARE_WITH_TIMEOUT(
            status(window), QStringLiteral("等待设备1_Fluke 2638A应答..."), 20000);
        QElapsedTimer timer;
        timer.start();
        if (exitHook) {
            window.endForExit();
        } else {
            responder.answer(QStringLiteral("保存"));
            QTest::mouseClick(button(window), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(button(window)->text(), QStringLiteral("结束"), 10000);
            QVERIFY(!ExitHooks::workRunning());
        }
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
        const QStringList gap = audits().filter(QStringLiteral("未采集的扫描：设备1_Fluke 2638A，"));
        QCOMPARE(gap.size(), 1);
        QVERIFY2(gap.first().contains(data.last().Time.addSecs(1).toString(TimeFormat) + "至"),
            qPrintable(gap.first() + " / " + data.last().Time.toString(TimeFormat)));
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
        responder.answer(QStringLiteral("正常"));
        ParametersOnLine window;
        window.SetData(&context);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(rows(window, 0) >= 2, 20000);
        b->instrument->faults().add(
            sim::FaultRule::prefix("READ?").then(sim::Fault::silent()).times(-1));
        const QDateTime silent = QDateTime::currentDateTime();
        QTRY_COMPARE_WITH_TIMEOUT(
            status(window), QStringLiteral("等待设备2_Fluke 2638A应答..."), 20000);
        QTest::qWait(4000);
        window.endForExit();
        // Read straight away: nothing may depend on events delivered after the hook.
        const QList<Tool::Struct_ParametersData> data
            = Tool::getParametersData(QStringLiteral("P1"));
        QVERIFY(!data.isEmpty());
        QVERIFY2(data.last().Time >= silent.addSecs(3),
            qPrintable(data.last().Time.toString(TimeFormat) + " / "
                + silent.toString(TimeFormat)));
        QVERIFY(!data.last().Data.at(0).isEmpty());
        QVERIFY(data.last().Data.at(2).isEmpty());
        QList<Tool::Struct_Parameters> stored;
        QVERIFY(Tool::queryParametersWhere(stored, QStringLiteral("Name = ?"), { "P1" }));
        QCOMPARE(stored.first().End, data.last().Time.toString(TimeFormat));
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
            QTRY_COMPARE_WITH_TIMEOUT(status(*window), QStringLiteral("开始等待中..."), 20000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(rows(*window, 0) >= 2, 20000);

        responder.answer(answer);
        QTest::mouseClick(button(*window), Qt::LeftButton);
        QVERIFY(responder.waitDone(10000));
        if (answer == "取消") {
            QCOMPARE(button(*window)->text(), QStringLiteral("停止"));
            QVERIFY(!audits().contains("在线数据验证手动终止"));
            // Close and Escape are refused while it runs.
            responder.answer(QStringLiteral("OK"));
            window->close();
            QVERIFY(responder.waitDone(10000));
            QCOMPARE(responder.seen().last().text, QStringLiteral("正在采集中，请先结束！"));
            QVERIFY(window->isVisible());
            responder.answer(QStringLiteral("OK"));
            QTest::keyClick(window.get(), Qt::Key_Escape);
            QVERIFY(responder.waitDone(10000));
            QVERIFY(window->isVisible());
            responder.answer(QStringLiteral("保存"));
            QTest::mouseClick(button(*window), Qt::LeftButton);
        } else {
            QVERIFY(!button(*window)->isEnabled());
        }
        QTRY_COMPARE_WITH_TIMEOUT(button(*window)->text(), QStringLiteral("结束"), 20000);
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
