// The pacing of an online run against simulated units over loopback TCP, at I = 1 s, with the
// real window handling every scan (views, statistics, inserts) through the queued connection:
//   - request time of device 1 minus its grid point (first request + k * 1 s): spread at p99 and
//     the drift over the run (least-squares slope);
//   - lag from the worker's emission of a scan to the end of its handling on the GUI thread.
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/bench_onlinepacing [seconds] [channels]
// Defaults: 600 s, 60 thermocouple channels on each of 4 Fluke 2638A units, 3 projects.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "DatabaseSeed.h"
#include "LocalSettings.h"
#include "ParametersOnLine.h"
#include "ParametersOnLineTemp.h"
#include "SimFlukeDaq.h"
#include "SimInstrument.h"
#include "SimRecorder.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "BenchSupport.h"

using BenchSupport::percentile;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? QString(argv[1]).toInt() : 600;
    const int perDevice = argc > 2 ? qMin(60, QString(argv[2]).toInt()) : 60;
    const int devices = 4;

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
    QString error;
    if (!BenchSupport::createDatabase(QStringLiteral(MERVO_SCHEMA_FILE), path, &error))
        return 1;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("Admin");
    context.DataAccuracy = 2;
    context.SaveStart = false;
    for (int p = 0; p < 3; ++p) {
        ProjectInfo info;
        info.Name = QStringLiteral("B4-%1").arg(p + 1);
        info.SterilizationType = QStringLiteral("湿热灭菌F0");
        info.SterilizationT0 = QStringLiteral("121.1");
        info.SterilizationZ = QStringLiteral("10");
        info.SterilizationCount = QStringLiteral("整个验证周期");
        info.Layout = QStringLiteral("空");
        context.Projects << info;
    }
    std::vector<std::unique_ptr<sim::Instrument>> units;
    for (int d = 0; d < devices; ++d) {
        units.push_back(std::make_unique<sim::Instrument>(
            std::make_unique<sim::SimFlukeDaq>(sim::SimFlukeDaq::Model::Fluke2638A)));
        if (!units.back()->start(sim::Link::Tcp))
            return 1;
        Tool::Struct_AcquisitionDevice device;
        device.Number = d + 1;
        device.Model = QStringLiteral("Fluke 2638A");
        device.ScanInterval = 1;
        device.ScanRate = QStringLiteral("快速");
        device.SignalMode = QStringLiteral("网络");
        device.IP_COM = units.back()->portName();
        device.Port_BaudRate = QString::number(units.back()->tcpPort());
        context.SelectedDevices << device;
        context.CalibrationSources << QStringLiteral("空");
        Tool::Struct_ChannelConfig config;
        config.Number = perDevice;
        for (int c = 0; c < perDevice; ++c) {
            // Inputs 1 to 20 of each module (21 and 22 measure voltage only).
            const QString number = QString::number((c / 20 + 1) * 100 + c % 20 + 1);
            const bool volts = false;
            config.ChannelNumber << number;
            config.ChannelLabel << number;
            config.ChannelType << (volts ? QStringLiteral("直流电压") : QStringLiteral("热电偶"));
            config.ChannelFunction << (volts ? QStringLiteral("Auto") : QStringLiteral("K"));
            config.ChannelWire << QStringLiteral("二线制");
            config.ChannelUnit << (volts ? QStringLiteral("V") : QStringLiteral("℃"));
            config.MX_B_M << "1";
            config.MX_B_B << "0";
            for (QStringList *list : { &config.A_C0, &config.B_C1, &config.C_C2, &config.D_C3, &config.R0_C4,
                     &config.A4_C5, &config.B4_C6 })
                *list << QString();
            units.back()->engineAs<sim::SimFlukeDaq>()->setInput(number, 100 + c * 0.1);
            ChannelInfo info;
            info.DeviceIndex = d;
            info.ProjectIndex = (d * perDevice + c) % 3;
            info.Number = QStringLiteral("%1-%2").arg(d + 1).arg(number);
            info.Label = info.Number;
            info.Unit = config.ChannelUnit.last();
            context.Channels << info;
        }
        config.Way = QStringLiteral("内部补偿");
        context.ChannelConfigs << config;
    }
    const QDateTime now = QDateTime::currentDateTime();
    context.StartTime = now.addSecs(-1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    context.EndTime = now.addSecs(seconds + 5).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));

    ParametersOnLine window;
    QElapsedTimer clock;
    clock.start();
    QMutex mutex;
    std::vector<qint64> emitted;
    std::vector<double> lags;
    // Runs on the worker at emission, before the queued handling is posted.
    QObject::connect(&window, &ParametersOnLine::DataHandle_signals, &window,
        [&](QDateTime, QStringList) {
            QMutexLocker lock(&mutex);
            emitted.push_back(clock.nsecsElapsed());
        },
        Qt::DirectConnection);
    // Connected after the window's own slot: runs once the scan has been handled.
    int handled = 0;
    QObject::connect(&window, &ParametersOnLine::DataHandle_signals, &window,
        [&](QDateTime, QStringList) {
            QMutexLocker lock(&mutex);
            if (size_t(handled) < emitted.size())
                lags.push_back((clock.nsecsElapsed() - emitted[size_t(handled)]) / 1e6);
            ++handled;
        },
        Qt::QueuedConnection);
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<ParametersTemp *>(QApplication::activeModalWidget())) {
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                if (button->text() == QStringLiteral("正常"))
                    QTimer::singleShot(0, button, &QAbstractButton::click);
            }
        }
    });
    confirm.start(20);
    window.resize(1400, 900);
    window.SetData(&context);
    window.show();
    QTimer::singleShot((seconds + 60) * 1000, &app, &QApplication::quit);
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (handled >= seconds)
            app.quit();
    });
    done.start(200);
    app.exec();

    // Request times of device 1 against the grid of its first request.
    std::vector<double> requests;
    for (const sim::Recorder::Entry &entry : units.front()->recorder().commands()) {
        if (entry.bytes.startsWith("READ?"))
            requests.push_back(double(entry.atMs));
    }
    // The set-up's first reading is a READ? too: the run's requests follow it.
    if (!requests.empty())
        requests.erase(requests.begin());
    std::vector<double> offsets;
    for (size_t k = 0; k < requests.size(); ++k)
        offsets.push_back(requests[k] - requests.front() - 1000.0 * double(k));
    const double n = double(offsets.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        sx += double(i);
        sy += offsets[i];
        sxx += double(i) * double(i);
        sxy += double(i) * offsets[i];
    }
    const double slope = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0;
    std::vector<double> absOffsets;
    for (double o : offsets)
        absOffsets.push_back(std::fabs(o));

    std::printf("B3/B4: %d s at I = 1 s, %d units x %d channels, 3 projects, window handling every scan\n",
        seconds, devices, perDevice);
    std::printf("requests of device 1: %zu; |request - grid point| median %.2f ms, p99 %.2f ms, max %.2f ms\n",
        requests.size(), percentile(absOffsets, 0.5), percentile(absOffsets, 0.99), percentile(absOffsets, 1.0));
    std::printf("drift: %+.4f ms per scan (%+.2f ms over the run)\n", slope, slope * n);
    std::printf("emission to handled: %zu scans, median %.2f ms, p99 %.2f ms, max %.2f ms (I = 1000 ms)\n",
        lags.size(), percentile(lags, 0.5), percentile(lags, 0.99), percentile(lags, 1.0));
    std::printf("targets: p99 within 20 ms, no cumulative drift, lag below I throughout\n");
    return 0;
}
