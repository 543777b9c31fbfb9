// The pacing of an online run against simulated units over loopback TCP, at I = 1 s, with the
// real window handling every scan (views, statistics, inserts) through the queued connection:
//   - B3: request time of device 1 (as the simulator receives it) minus its grid point, beside a
//     bare loop that sleeps until a grid of its own on a thread of this process during the same
//     run: the floor the scheduler allows at that moment. The lateness is split into the
//     worker's part (grid to the driver's write call, on the worker) and the hop from there to
//     the simulator (the link's thread, the socket, the simulator's thread);
//   - the drift over the run (least-squares slope);
//   - B4: lag from the worker's emission of a scan to the end of its handling on the GUI thread.
// The grid of a series is anchored on its earliest point: a request is never early, so the
// least late one stands for the grid (the simulator stamps in whole milliseconds).
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/bench_onlinepacing [seconds] [channels] [trace.csv]
// Defaults: 600 s, 60 thermocouple channels on each of 4 Fluke 2638A units, 3 projects.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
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
#include "OnlineRunContext.h"

using BenchSupport::percentile;

namespace {

qint64 monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Lateness of each point against the grid first + k * period, less the smallest of them.
std::vector<double> latenessOnGrid(const std::vector<double> &times, double periodMs)
{
    std::vector<double> late;
    for (size_t k = 0; k < times.size(); ++k)
        late.push_back(times[k] - times.front() - periodMs * double(k));
    if (!late.empty()) {
        const double least = *std::min_element(late.begin(), late.end());
        for (double &l : late)
            l -= least;
    }
    return late;
}

// A thread that does nothing but sleep until the points of a 1 s grid (an absolute sleep on the
// monotonic clock) and note how late it woke.
class BareLoop
{
public:
    void start()
    {
        m_thread = std::thread([this] {
            const qint64 period = 1000000000;
            const qint64 anchor = monotonicNs() + period;
            for (qint64 k = 0; !m_stop; ++k) {
                const qint64 due = anchor + k * period;
                timespec at { time_t(due / 1000000000), long(due % 1000000000) };
                while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) { }
                if (m_stop)
                    break;
                m_late.push_back((monotonicNs() - due) / 1e6);
            }
        });
    }
    std::vector<double> stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_late;
    }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::vector<double> m_late;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? QString(argv[1]).toInt() : 600;
    const int perDevice = argc > 2 ? qMin(60, QString(argv[2]).toInt()) : 60;
    // Optional: one line per scan (lateness, its parts, the lag and cost of the scan before).
    const QString tracePath = argc > 3 ? QString(argv[3]) : QString();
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
    BenchSupport::addProjects(context, 3, QStringLiteral("B4"));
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
    window.resize(1400, 900);
    window.SetData(&context);
    // The worker's write call of each request to device 1, on the worker, before the queued hop to
    // the link's thread; from the run's start on (the set-up reads once too).
    std::atomic<bool> runStarted { false };
    QObject::connect(&window, &ParametersOnLine::RunStart_signals, &window,
        [&](QDateTime) { runStarted = true; }, Qt::DirectConnection);
    QMutex writesMutex;
    std::vector<double> writes;
    QObject::connect(window.driver(0), &Collection::Write_signals, window.driver(0),
        [&](QByteArray bytes) {
            if (!runStarted || !bytes.startsWith("READ?"))
                return;
            QMutexLocker lock(&writesMutex);
            writes.push_back(monotonicNs() / 1e6);
        },
        Qt::DirectConnection);
    BareLoop bare;
    bare.start();
    QMutex mutex;
    std::vector<qint64> emitted;
    std::vector<double> lags;
    // The window's own time on each scan (split, views, inserts), in ms.
    std::vector<double> costs;
    std::vector<double> insertCosts;
    // Runs on the worker at emission, before the queued handling is posted.
    QObject::connect(&window, &ParametersOnLine::DataHandle_signals, &window,
        [&](QDateTime, QStringList) {
            QMutexLocker lock(&mutex);
            emitted.push_back(monotonicNs());
        },
        Qt::DirectConnection);
    // Connected after the window's own slot: runs once the scan has been handled.
    int handled = 0;
    QObject::connect(&window, &ParametersOnLine::DataHandle_signals, &window,
        [&](QDateTime, QStringList) {
            QMutexLocker lock(&mutex);
            if (size_t(handled) < emitted.size())
                lags.push_back((monotonicNs() - emitted[size_t(handled)]) / 1e6);
            const ParametersOnLine::ScanCost cost = window.lastScanCost();
            costs.push_back((cost.correction + cost.views + cost.inserts) / 1e3);
            insertCosts.push_back(cost.inserts / 1e3);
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
    window.show();
    QTimer::singleShot((seconds + 60) * 1000, &app, &QApplication::quit);
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (handled >= seconds)
            app.quit();
    });
    done.start(200);
    app.exec();

    const std::vector<double> bareLate = bare.stop();

    // Request times of device 1 as the simulator received them, and as the worker wrote them.
    std::vector<double> requests;
    for (const sim::Recorder::Entry &entry : units.front()->recorder().commands()) {
        if (entry.bytes.startsWith("READ?"))
            requests.push_back(double(entry.atMs));
    }
    // The set-up's first reading is a READ? too: the run's requests follow it.
    if (!requests.empty())
        requests.erase(requests.begin());
    QMutexLocker writesLock(&writesMutex);
    const std::vector<double> late = latenessOnGrid(requests, 1000.0);
    const std::vector<double> wakeLate = latenessOnGrid(writes, 1000.0);
    // The hop of each request from the worker's write call to the simulator, less the least.
    std::vector<double> hop;
    if (writes.size() == requests.size()) {
        for (size_t k = 0; k < writes.size(); ++k)
            hop.push_back(requests[k] - writes[k]);
        const double least = hop.empty() ? 0 : *std::min_element(hop.begin(), hop.end());
        for (double &h : hop)
            h -= least;
    }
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
    const double floorP99 = percentile(bareLate, 0.99);
    const double lateP99 = percentile(late, 0.99);
    const double lagMax = percentile(lags, 1.0);

    std::printf("B3/B4: %d s at I = 1 s, %d units x %d channels, 3 projects, window handling every scan\n",
        seconds, devices, perDevice);
    std::printf("B3 requests of device 1 at the simulator: %zu; lateness median %.2f ms, p99 %.2f ms, max %.2f ms\n",
        requests.size(), percentile(late, 0.5), lateP99, percentile(late, 1.0));
    std::printf("   of which grid to the worker's write call: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
        percentile(wakeLate, 0.5), percentile(wakeLate, 0.99), percentile(wakeLate, 1.0));
    if (hop.empty())
        std::printf("   write call to simulator: not paired (%zu writes, %zu requests)\n", writes.size(),
            requests.size());
    else
        std::printf("   and write call to simulator (beyond the least): median %.2f ms, p99 %.2f ms, max %.2f ms\n",
            percentile(hop, 0.5), percentile(hop, 0.99), percentile(hop, 1.0));
    std::printf("bare sleep-until-grid loop, same run: %zu wake-ups; late median %.2f ms, p99 %.2f ms, max %.2f ms\n",
        bareLate.size(), percentile(bareLate, 0.5), floorP99, percentile(bareLate, 1.0));
    std::printf("drift: %+.4f ms per scan (%+.2f ms over the run)\n", slope, slope * n);
    std::printf("B4 emission to handled: %zu scans, median %.2f ms, p99 %.2f ms, max %.2f ms (I = 1000 ms)\n",
        lags.size(), percentile(lags, 0.5), percentile(lags, 0.99), lagMax);
    if (!tracePath.isEmpty()) {
        QFile trace(tracePath);
        if (trace.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            trace.write("scan,late_ms,worker_ms,hop_ms,previous_lag_ms,previous_cost_ms,"
                        "previous_inserts_ms,write_after_previous_emission_ms\n");
            for (size_t k = 0; k < late.size(); ++k) {
                const auto at = [](const std::vector<double> &v, size_t i) { return i < v.size() ? v[i] : -1.0; };
                const double sinceEmission = k > 0 && k - 1 < emitted.size() && k < writes.size()
                    ? writes[k] - emitted[k - 1] / 1e6
                    : -1.0;
                trace.write(QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8\n")
                                .arg(k)
                                .arg(late[k], 0, 'f', 2)
                                .arg(at(wakeLate, k), 0, 'f', 2)
                                .arg(at(hop, k), 0, 'f', 2)
                                .arg(k > 0 ? at(lags, k - 1) : -1.0, 0, 'f', 2)
                                .arg(k > 0 ? at(costs, k - 1) : -1.0, 0, 'f', 2)
                                .arg(k > 0 ? at(insertCosts, k - 1) : -1.0, 0, 'f', 2)
                                .arg(sinceEmission, 0, 'f', 2)
                                .toLatin1());
            }
        }
    }
    // Where the worst ones fall in the run (scan index: value).
    const auto worst = [](const std::vector<double> &v) {
        std::vector<size_t> order(v.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] > v[b]; });
        QStringList shown;
        for (size_t i = 0; i < order.size() && i < 5; ++i)
            shown << QStringLiteral("#%1: %2").arg(order[i]).arg(v[order[i]], 0, 'f', 1);
        return shown.join(QStringLiteral(", ")).toStdString();
    };
    std::printf("worst B3 lateness: %s\nworst B4 lag: %s\n", worst(late).c_str(), worst(lags).c_str());
    std::printf("targets: B3 p99 %.2f ms <= bare loop p99 + 10 ms = %.2f ms: %s; no cumulative drift; "
                "B4 max %.2f ms well under I = 1000 ms\n",
        lateP99, floorP99 + 10.0, lateP99 <= floorP99 + 10.0 ? "met" : "NOT met", lagMax);
    return 0;
}
