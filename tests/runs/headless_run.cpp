// A scripted online run without a person, for the tests that kill it or let the idle lock end it.
//
//   mervo_headless_run DIR [--lock-exit-after N] [--full-disk-after N] [--stop-after N]
//                          [--freeze-after N] [--grab FOLDER] [--interval SECONDS]
//                          [--kill-at MOMENT] [--kill-after N] [--refuse-ending]
//                          [--refuse-writes] [--fill-disk-at-stop] [--fill-disk-after N]
//
// Creates a database in DIR, starts two simulated units in this process (a Fluke 2638A over
// loopback TCP and an LX30-RM over a pseudo-terminal), and runs the online window offscreen at a
// 1 s interval with two projects and no planned end, confirming the first reading. Every scan the
// worker emits is printed ("SCAN yyyy-MM-dd hh:mm:ss") and flushed before the window handles it,
// so the printed scans are a superset of the stored ones whenever the process dies. With
// --lock-exit-after the idle lock opens after N handled scans and three wrong passwords end the
// program as the lock does. --full-disk-after caps the database file at its size after N handled
// scans (PRAGMA max_page_count on the store thread's connection, through which the scans are
// committed), as a full disk would. The window hands each scan to its store thread as in a real
// run and does not wait for the commit. --stop-after presses
// "停止" after N handled scans and keeps the run ("保存"); the warning at "结束" is answered.
// --refuse-ending has the window's connection refuse every audit row from that press on (the
// manual end, the run's closing and its retry when the window goes), until the program ends.
// --refuse-writes has it refuse every write from that press on (PRAGMA query_only), the open mark's
// update among them. --fill-disk-at-stop fills DIR's disk with a file "filler" just before the
// press, as another program would (the test mounts a small disk there and removes the filler);
// --fill-disk-after N does so after N handled scans. SIGTERM (the test's terminate()) ends the
// program as a log-out does.
// The boxes of the run's end are answered with OK and printed ("BOX <text>", line ends as "|").
// --freeze-after N keeps the LX30-RM silent for 60 s from the N-th handled scan on (printed as
// "FREEZE"), a unit that stops answering while its link stays up.
// --interval runs both units at that interval, on a run clock that many times the wall clock's
// speed (a slot a second whatever the interval). --kill-at kills the program (SIGKILL) at the
// first moment of its store path named MOMENT ("commit": a commit of scans, "end": End written
// after it, "closing": the run's closing transaction before its commit, "closed": after it),
// once N scans were handled (--kill-after, default 0), printing "KILL" first.
// --grab saves pictures of the screen into FOLDER (red status, the warning at the end) for a
// person to look at; it needs a real display (QT_QPA_PLATFORM=xcb under xvfb-run).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <thread>

#include "DriverTiming.h"
#include "ExitHooks.h"
#include "FastRunClock.h"
#include "LoginUser.h"
#include "ModalResponder.h"
#include "ParametersOnLine.h"
#include "RunFixture.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimLX30Logger.h"
#include "Struct_Context.h"
#include "TestDatabase.h"
#include "Tool.h"

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

void addDevice(Struct_Context &context, const Tool::Struct_AcquisitionDevice &device,
    const Tool::Struct_ChannelConfig &config, int projects)
{
    const int d = context.SelectedDevices.size();
    context.SelectedDevices << device;
    context.ChannelConfigs << config;
    context.CalibrationSources << QStringLiteral("空");
    for (int c = 0; c < config.Number; ++c) {
        ChannelInfo info;
        info.DeviceIndex = d;
        info.ProjectIndex = (d + c) % projects;
        info.Number = QStringLiteral("%1-%2").arg(d + 1).arg(config.ChannelNumber[c]);
        info.Label = QStringLiteral("%1-%2").arg(d + 1).arg(config.ChannelLabel[c]);
        info.Unit = QStringLiteral("℃");
        info.State = QStringLiteral("未校准");
        context.Channels << info;
    }
}

Tool::Struct_AcquisitionDevice deviceRecord(int number, const QString &model)
{
    Tool::Struct_AcquisitionDevice device;
    device.Number = number;
    device.Model = model;
    device.SerialNumber = QStringLiteral("SN%1").arg(number);
    device.ScanInterval = 1;
    device.ChannelConfig = QStringLiteral("cfg%1").arg(number);
    return device;
}

int option(const QStringList &args, const char *name)
{
    const int at = args.indexOf(QLatin1String(name));
    return at > 0 ? args.value(at + 1).toInt() : -1;
}

void grabScreen(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        screen->grabWindow(0).save(QDir(folder).filePath(name));
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: mervo_headless_run DIR [--lock-exit-after N]\n");
        return 2;
    }
    const int lockAfter = option(args, "--lock-exit-after");
    const int fullDiskAfter = option(args, "--full-disk-after");
    const int stopAfter = option(args, "--stop-after");
    const bool refuseEnding = args.contains(QStringLiteral("--refuse-ending"));
    const bool refuseWrites = args.contains(QStringLiteral("--refuse-writes"));
    const bool fillDisk = args.contains(QStringLiteral("--fill-disk-at-stop"));
    const int fillDiskAfter = option(args, "--fill-disk-after");
    const QString folder = args.at(1);
    const int freezeAfter = option(args, "--freeze-after");
    const int interval = qMax(1, option(args, "--interval"));
    const int killAfter = qMax(0, option(args, "--kill-after"));
    const QString killAt = args.indexOf(QStringLiteral("--kill-at")) > 0
        ? args.value(args.indexOf(QStringLiteral("--kill-at")) + 1)
        : QString();
    const QString grabFolder = args.indexOf(QStringLiteral("--grab")) > 0
        ? args.value(args.indexOf(QStringLiteral("--grab")) + 1)
        : QString();
    if (!TestDatabase::openDefault(args.at(1)))
        return 3;
    // Driver waits shortened as in the window tests; the run's interval stays real.
    DriverTiming::Scale scale(0.05);
    DriverTiming::KeepReal linkWaits;

    sim::Instrument fluke(std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A));
    sim::Instrument logger(std::make_unique<sim::SimLX30Logger>(sim::SimLX30Logger::Model::RM));
    fluke.setTimeScale(0.05);
    logger.setTimeScale(0.05);
    if (!fluke.start(sim::Link::Tcp) || !logger.start(sim::Link::Pty))
        return 4;

    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    context.CurrentUser.Password = QStringLiteral("the right one");
    context.DataAccuracy = 2;
    context.SaveStart = true;
    context.RunMode = QStringLiteral("在线");
    for (int p = 0; p < 2; ++p) {
        ProjectInfo project;
        project.Name = QStringLiteral("P%1").arg(p + 1);
        project.SterilizationType = QStringLiteral("湿热灭菌F0");
        project.SterilizationT0 = QStringLiteral("121.1");
        project.SterilizationZ = QStringLiteral("10");
        project.SterilizationCount = QStringLiteral("整个验证周期");
        project.SterilizationParameter = QStringLiteral("0");
        project.Layout = QStringLiteral("空");
        context.Projects << project;
    }
    Tool::Struct_ChannelConfig flukeChannels;
    flukeChannels.Name = QStringLiteral("cfg1");
    for (const QString c : { "101", "102", "103" }) {
        fluke.engineAs<sim::SimFlukeDaq>()->setInput(c, 100 + c.toInt() % 100);
        RunFixture::addThermocouple(flukeChannels, c);
    }
    Tool::Struct_AcquisitionDevice flukeDevice = deviceRecord(1, QStringLiteral("Fluke 2638A"));
    flukeDevice.ScanInterval = interval;
    flukeDevice.ScanRate = QStringLiteral("快速");
    flukeDevice.SignalMode = QStringLiteral("网络");
    flukeDevice.IP_COM = fluke.portName();
    flukeDevice.Port_BaudRate = QString::number(fluke.tcpPort());
    addDevice(context, flukeDevice, flukeChannels, 2);

    Tool::Struct_ChannelConfig loggerChannels;
    loggerChannels.Name = QStringLiteral("cfg2");
    for (int c : { 1, 2 }) {
        logger.engineAs<sim::SimLX30Logger>()->setInput(c, 50 + c);
        RunFixture::addThermocouple(loggerChannels, QString::number(c));
    }
    Tool::Struct_AcquisitionDevice loggerDevice = deviceRecord(2, QStringLiteral("LX30-RM"));
    loggerDevice.ScanInterval = interval;
    loggerDevice.ScanRate = QStringLiteral("默认");
    loggerDevice.SignalMode = QStringLiteral("串口");
    loggerDevice.IP_COM = logger.portName();
    loggerDevice.Port_BaudRate = QStringLiteral("115200");
    addDevice(context, loggerDevice, loggerChannels, 2);

    // Started half a minute ago, no planned end: acquisition begins at once and never ends.
    const QDateTime now = QDateTime::currentDateTime();
    context.StartTime = now.addSecs(-30).toString(TimeFormat);
    context.EndTime = now.toString(TimeFormat);

    ModalResponder responder;
    responder.answer(QStringLiteral("正常"));
    ParametersOnLine window;
    // The print comes first: the window's own handling is queued behind it.
    QObject::disconnect(&window, &ParametersOnLine::DataHandle_signals, nullptr, nullptr);
    QObject::connect(
        &window, &ParametersOnLine::DataHandle_signals, &window,
        [](const QDateTime &time, const QStringList &) {
            std::printf("SCAN %s\n", qPrintable(time.toString(TimeFormat)));
            std::fflush(stdout);
        },
        Qt::DirectConnection);
    int handled = 0;
    // Read by the store thread at its moments.
    static std::atomic<int> handledNow { 0 };
    if (!killAt.isEmpty()) {
        const QMap<QString, ParametersOnLine::StoreMoment> moments {
            { QStringLiteral("commit"), ParametersOnLine::StoreMoment::ScansCommitted },
            { QStringLiteral("end"), ParametersOnLine::StoreMoment::EndWritten },
            { QStringLiteral("closing"), ParametersOnLine::StoreMoment::Closing },
            { QStringLiteral("closed"), ParametersOnLine::StoreMoment::Closed },
        };
        if (!moments.contains(killAt))
            return 2;
        const ParametersOnLine::StoreMoment target = moments.value(killAt);
        ParametersOnLine::setStoreMomentHook([target, killAfter](ParametersOnLine::StoreMoment at) {
            if (at != target || handledNow < killAfter)
                return;
            std::printf("KILL\n");
            std::fflush(stdout);
            std::raise(SIGKILL);
        });
    }
    FastRunClock fastClock(interval);
    if (interval > 1)
        window.setRunClock(&fastClock, &fastClock);
    QObject::connect(
        &window, &ParametersOnLine::DataHandle_signals, &window,
        [&](const QDateTime &time, const QStringList &readings, const QVector<bool> &passed) {
            window.postScan(time, readings, passed);
            std::printf("HANDLED %s\n", qPrintable(time.toString(TimeFormat)));
            std::fflush(stdout);
            ++handled;
            handledNow = handled;
            static bool outagePrinted = false;
            if (!outagePrinted && window.storeState() && window.storeState()->failing()) {
                outagePrinted = true;
                std::printf("OUTAGE\n");
                std::fflush(stdout);
            }
            if (handled == fillDiskAfter) {
                QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
                if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                    std::exit(6);
                const QByteArray block(4096, 'x');
                while (filler.write(block) == block.size()) { }
                std::printf("FULL\n");
                std::fflush(stdout);
            }
            if (handled == fullDiskAfter) {
                window.callOnStore([](QSqlDatabase &db) {
                    QSqlQuery pages(db);
                    if (pages.exec(QStringLiteral("PRAGMA page_count")) && pages.next())
                        QSqlQuery(db).exec(QStringLiteral("PRAGMA max_page_count = %1")
                                               .arg(pages.value(0).toInt()));
                });
            }
            if (window.storeState() && window.storeState()->pending() == 3) {
                window.resize(1200, 800);
                QTimer::singleShot(200, [&] { grabScreen(grabFolder, "red-status.png"); });
            }
            if (handled == freezeAfter) {
                logger.faults().add(sim::FaultRule::any().then(sim::Fault::silent()).times(-1));
                QTimer::singleShot(60000, &window, [&logger] { logger.faults().clear(); });
                std::printf("FREEZE\n");
                std::fflush(stdout);
            }
            if (handled == stopAfter) {
                // Everything it uses lives as long as the program.
                QTimer::singleShot(0, &window, [&] {
                    // A trigger of this connection alone, gone with it.
                    if (refuseEnding
                        && !QSqlQuery().exec(QStringLiteral(
                            "CREATE TEMP TRIGGER refuse_ending BEFORE INSERT ON main.AuditLog "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")))
                        std::exit(5);
                    if (refuseWrites && !QSqlQuery().exec(QStringLiteral("PRAGMA query_only = 1")))
                        std::exit(5);
                    if (fillDisk) {
                        QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
                        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                            std::exit(6);
                        const QByteArray block(4096, 'x');
                        while (filler.write(block) == block.size()) { }
                        std::printf("FULL\n");
                        std::fflush(stdout);
                    }
                    auto *button = window.findChild<QPushButton *>(QStringLiteral("pushButton_OK"));
                    // A unit waiting for the user: the run is ended from its question.
                    if (button->text() == QStringLiteral("继续"))
                        responder.answer(QStringLiteral("终止"));
                    responder.answer(QStringLiteral("保存"));
                    button->click();
                });
            }
            if (handled != lockAfter)
                return;
            // The idle lock, as the main window opens it, answered with wrong passwords.
            QTimer::singleShot(0, &window, [&] {
                LoginUser lock(nullptr);
                lock.SetData(&context, true);
                lock.findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))
                    ->setText(QStringLiteral("wrong"));
                auto *login = lock.findChild<QPushButton *>(QStringLiteral("btn_Login"));
                for (int i = 0; i < 2; ++i)
                    responder.answer(QStringLiteral("OK"));
                QTimer::singleShot(0, login, [login] {
                    for (int i = 0; i < 3; ++i)
                        login->click();
                });
                lock.open();
                lock.exec();
            });
        },
        Qt::QueuedConnection);
    // The warning at the end, pictured before the responder answers it.
    QTimer watcher;
    if (!grabFolder.isEmpty()) {
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->text().contains(QStringLiteral("未能保存"))) {
                watcher.stop();
                QTimer::singleShot(300, box, [&grabFolder, box] {
                    grabScreen(grabFolder, "end-warning.png");
                    ModalResponder::clickButton(box, QStringLiteral("OK"));
                });
            }
        });
        watcher.start(50);
    }
    // A run to be stopped answers a unit's link notices as they come, so that the save question
    // is the one the stop's answer meets, and the boxes of its end (scans or an ending not
    // stored; pictured first with --grab), printed.
    QTimer noticeCloser;
    if (stopAfter > 0) {
        QObject::connect(&noticeCloser, &QTimer::timeout, [&grabFolder] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible())
                    continue;
                // An ending's box may name a unit's link failure among its rows.
                if (box->text().contains(QStringLiteral("未能"))) {
                    if (!grabFolder.isEmpty() || box != QApplication::activeModalWidget())
                        continue;
                    std::printf("BOX %s\n",
                        qPrintable(box->text().replace(QLatin1Char('\n'), QLatin1Char('|'))));
                    std::fflush(stdout);
                    ModalResponder::clickButton(box, QStringLiteral("OK"));
                } else if (box->text().contains(QStringLiteral("通讯异常"))) {
                    box->done(QMessageBox::Ok);
                }
            }
        });
        noticeCloser.start(20);
    }
    // The run ends only at "结束": the program with it.
    QObject::connect(&window, &QDialog::accepted, &app, &QApplication::quit);
    // Once the run has ended and no box is up, "结束" closes the window.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *button = window.findChild<QPushButton *>(QStringLiteral("pushButton_OK"));
        if (button->text() == QStringLiteral("结束") && !QApplication::activeModalWidget())
            button->click();
    });
    closer.start(200);
    // SIGTERM (the test's terminate()) ends the program as a log-out does.
    ExitHooks::endOnTerminate(&window);
    window.SetData(&context);
    window.show();
    return app.exec();
}
