// The memory of the run window over thousands of scans: simulator processes (mervo_sim) for a
// Fluke 2638A over loopback TCP, an LX30-RM and an LX31 over pseudo-terminals, and the real online
// window set up as a user sets it up (the first reading confirmed), acquiring, showing (tables,
// chart, statistics, F-values), logging and storing every scan in a database of its own.
//
// The run's clock goes `speed` times faster than the wall clock (at the default 10, the 1 s grid
// is 100 ms), so thousands of scans take minutes; the drivers keep their real waits. Every
// `--every` scans the process's heap in use (malloc, every arena) and its resident set are noted;
// the figure is the least-squares growth per scan after the warm-up (the 1,200 scans the live
// tables and chart hold), beside its target. Never fails on size.
//
//   bench_runwindowmemory                         5000 scans, speed 10
//   bench_runwindowmemory --scans N --speed S
#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "AcquisitionLoop.h"
#include "BenchSupport.h"
#include "DatabaseSeed.h"
#include "LogMessageHandler.h"
#include "OnlineRunContext.h"
#include "ParametersOnLine.h"
#include "ParametersOnLineTemp.h"
#include "Struct_Context.h"
#include "SimUnits.h"
#include "TcpAddress.h"

namespace {

using SimUnits::FastClock;
using SimUnits::Unit;
using SimUnits::heapKb;
using SimUnits::slope;

const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

void addThermocouple(Tool::Struct_ChannelConfig &c, const QString &number)
{
    ++c.Number;
    c.ChannelNumber << number;
    c.ChannelLabel << QStringLiteral("T") + number;
    c.ChannelType << QStringLiteral("热电偶");
    c.ChannelFunction << QStringLiteral("K");
    c.ChannelWire << QStringLiteral("二线制");
    c.ChannelUnit << QStringLiteral("℃");
    c.MX_B_M << "1";
    c.MX_B_B << "0";
    for (QStringList *list : { &c.A_C0, &c.B_C1, &c.C_C2, &c.D_C3, &c.R0_C4, &c.A4_C5, &c.B4_C6 })
        *list << QString();
    c.Way = QStringLiteral("内部补偿");
}

// Starts the unit's simulator and adds it to the run; false with the reason printed.
bool startSimulator(Unit &unit, int number, Struct_Context &context, int projects)
{
    if (!SimUnits::start(unit, number))
        return false;
    const Tool::Struct_AcquisitionDevice &device = unit.device;
    const int d = context.SelectedDevices.size();
    context.SelectedDevices << device;
    context.CalibrationSources << QStringLiteral("空");
    Tool::Struct_ChannelConfig config;
    config.Name = QStringLiteral("cfg%1").arg(number);
    for (const QString &n : qAsConst(unit.numbers)) {
        addThermocouple(config, n);
        ChannelInfo info;
        info.DeviceIndex = d;
        info.ProjectIndex = (context.Channels.size()) % projects;
        info.Number = QStringLiteral("%1-%2").arg(number).arg(n);
        info.Label = info.Number;
        info.Unit = QStringLiteral("℃");
        info.State = QStringLiteral("未校准");
        context.Channels << info;
    }
    context.ChannelConfigs << config;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption scansOption(
        QStringLiteral("scans"), QStringLiteral("scans to take"), QStringLiteral("n"), "5000");
    const QCommandLineOption speedOption(QStringLiteral("speed"),
        QStringLiteral("the run's clock against the wall clock"), QStringLiteral("x"), "10");
    const QCommandLineOption everyOption(QStringLiteral("every"),
        QStringLiteral("scans between two memory samples"), QStringLiteral("n"), "50");
    const QCommandLineOption cacheOption(QStringLiteral("cache-kb"),
        QStringLiteral("SQLite page cache of each connection (default: SQLite's)"),
        QStringLiteral("kb"), "0");
    parser.addOptions({ scansOption, speedOption, everyOption, cacheOption });
    parser.addHelpOption();
    parser.process(app);
    const int scans = qMax(100, parser.value(scansOption).toInt());
    const double speed = qBound(1.0, parser.value(speedOption).toDouble(), 100.0);
    const int every = qMax(1, parser.value(everyOption).toInt());
    // The live tables and chart hold 1,200 scans: the window's memory is flat only once they are
    // full. A shorter run warms up for half of its scans.
    const int warmUp = qMin(1300, scans / 2);

    TcpAddress::setLocalAddressSource(
        [] { return QList<QHostAddress> { QHostAddress(QStringLiteral("127.0.0.1")) }; });
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
    QString error;
    if (!BenchSupport::createDatabase(QStringLiteral(MERVO_SCHEMA_FILE), path, &error)) {
        std::printf("database: %s\n", qPrintable(error));
        return 1;
    }
    // The product's log handler, writing into the run's folder.
    QDir::setCurrent(dir.path());
    qInstallMessageHandler(LogMessageHandler);

    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    context.DataAccuracy = 2;
    context.SaveStart = true;
    context.RunMode = QStringLiteral("在线");
    BenchSupport::addProjects(context, 2, QStringLiteral("M"));
    std::vector<Unit> units = SimUnits::standardUnits(3);
    for (size_t d = 0; d < units.size(); ++d) {
        if (!startSimulator(units[d], int(d) + 1, context, 2))
            return 1;
    }
    // The run's own time: started a second ago, ending long after the last scan.
    const QDateTime base = QDateTime::currentDateTime();
    FastClock clock(speed, base);
    context.StartTime = base.addSecs(-1).toString(TimeFormat);
    context.EndTime = base.addSecs(qint64(scans) * 2 + 600).toString(TimeFormat);

    const int cacheKb = parser.value(cacheOption).toInt();
    ParametersOnLine window;
    window.resize(1400, 900);
    window.setRunClock(&clock, &clock);
    int handled = 0;
    int incomplete = 0;
    std::vector<double> at;
    std::vector<double> heap;
    std::vector<double> resident;
    QObject::connect(
        &window, &ParametersOnLine::DataHandle_signals, &window,
        [&](QDateTime, QStringList, QVector<bool> passed) {
            ++handled;
            if (handled == 1 && cacheKb > 0) {
                // Both connections: the window's and the store thread's, which commits the scans.
                const QString pragma = QStringLiteral("PRAGMA cache_size = -%1").arg(cacheKb);
                QSqlQuery(QSqlDatabase::database()).exec(pragma);
                window.callOnStore([&pragma](QSqlDatabase &db) { QSqlQuery(db).exec(pragma); });
            }
            if (!passed.isEmpty())
                ++incomplete;
            if (handled % every == 0) {
                at.push_back(handled);
                heap.push_back(heapKb());
                resident.push_back(double(BenchSupport::statusKb("VmRSS")));
            }
            if (handled == scans)
                QTimer::singleShot(0, &window, [&window] {
                    window.findChild<QAbstractButton *>(QStringLiteral("pushButton_OK"))->click();
                });
        },
        Qt::QueuedConnection);
    // The first reading confirmed, "保存" at the stop, any notice answered.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        for (QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
            const QString text = button->text();
            if (text == QStringLiteral("正常") || text == QStringLiteral("保存")
                || text == QStringLiteral("OK") || text == QStringLiteral("确定")) {
                QTimer::singleShot(0, button, &QAbstractButton::click);
                return;
            }
        }
    });
    answer.start(20);
    // Once the run has ended, "结束" closes the window and the program.
    QObject::connect(&window, &QDialog::accepted, &app, &QApplication::quit);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *button = window.findChild<QAbstractButton *>(QStringLiteral("pushButton_OK"));
        if (button->text() == QStringLiteral("结束") && !QApplication::activeModalWidget())
            button->click();
    });
    closer.start(200);
    // A run that stops answering ends the benchmark.
    QTimer watchdog;
    int lastHandled = -1;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (handled == lastHandled) {
            std::printf("no scan for 60 s after %d scans; ending\n", handled);
            app.quit();
        }
        lastHandled = handled;
    });
    watchdog.start(60000);
    QElapsedTimer elapsed;
    elapsed.start();
    window.SetData(&context);
    window.show();
    app.exec();
    const double seconds = elapsed.elapsed() / 1000.0;
    for (Unit &unit : units) {
        unit.process->terminate();
        unit.process->waitForFinished(10000);
    }

    std::vector<double> x, h, r;
    for (size_t i = 0; i < at.size(); ++i) {
        if (at[i] >= warmUp) {
            x.push_back(at[i]);
            h.push_back(heap[i]);
            r.push_back(resident[i]);
        }
    }
    // The heap along the run, every tenth of it.
    QStringList along;
    for (size_t i = 0; i < at.size(); i += qMax<size_t>(1, at.size() / 10))
        along << QStringLiteral("%1:%2").arg(at[i]).arg(heap[i], 0, 'f', 0);
    std::printf("heap along the run (scan:KB): %s\n", qPrintable(along.join(QLatin1Char(' '))));
    const double heapSlope = slope(x, h);
    const double residentSlope = slope(x, r);
    std::printf(
        "run window over %d scans at I = 1 s run %.0f times fast: Fluke 2638A (8 channels), "
        "LX30-RM (6), LX31 (4), 2 projects\n",
        handled, speed);
    std::printf("%.1f s, %d scans with a unit missing\n", seconds, incomplete);
    if (!x.empty()) {
        std::printf("heap in use: %.0f KB after the warm-up of %d scans, %.0f KB at the end\n",
            h.front(), warmUp, h.back());
        std::printf(
            "resident set: %.0f KB after the warm-up, %.0f KB at the end (%.3f KB a scan)\n",
            r.front(), r.back(), residentSlope);
    }
    std::printf("heap growth after the warm-up: %.3f KB a scan, %.1f MB over 72 h at 1 s  "
                "(target: <= 0.1 KB a scan): %s\n",
        heapSlope, heapSlope * 72 * 3600 / 1024.0, heapSlope <= 0.1 ? "met" : "NOT met");
    return handled >= scans ? 0 : 1;
}
