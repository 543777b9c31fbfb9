// The memory of the acquisition side of an online run over thousands of scans: simulator
// processes (mervo_sim) for a Fluke 2638A over loopback TCP, an LX30-RM and an LX31 over
// pseudo-terminals, their drivers set up as the run window sets them up, and the acquisition loop
// on a worker thread of its own reporting every scan, status and log line to the GUI thread as
// queued calls, as the window receives them. The window's own views and store are left out: their
// memory per scan is measured by bench_onlinescans.
//
// The run's clock goes `speed` times faster than the wall clock (at the default 20, the 1 s grid
// is 50 ms), so thousands of scans take minutes; the drivers keep their real waits. Every
// `--every` scans the process's heap in use (malloc, every arena) and its resident set are noted;
// the figure is the least-squares growth per scan after the warm-up, beside its target. Never fails
// on size.
//
//   bench_acquisitionmemory                       5000 scans, 3 units, speed 20
//   bench_acquisitionmemory --scans N --devices D --speed S
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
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
#include "AcquisitionLoopDevices.h"
#include "BenchSupport.h"
#include "Collection.h"
#include "CollectionFactory.h"
#include "LogMessageHandler.h"
#include "SimUnits.h"
#include "TcpAddress.h"

namespace {

using SimUnits::FastClock;
using SimUnits::Unit;
using SimUnits::heapKb;
using SimUnits::slope;

// The window's side of the run, reduced to what the acquisition hands it: each report crosses to
// the GUI thread as a queued call carrying the same values the window's queued signals carry.
class QueuedSink : public AcquisitionLoop::RunSink
{
public:
    QueuedSink(QObject *receiver, std::function<void(const QStringList &)> onScan)
        : m_receiver(receiver)
        , m_onScan(std::move(onScan))
    {
    }

    void started(const QDateTime &runStart) override { post([runStart] { Q_UNUSED(runStart) }); }
    void scan(const QDateTime &time, const QStringList &readings,
        const QVector<bool> &passed) override
    {
        Q_UNUSED(passed)
        post([this, time, readings] {
            Q_UNUSED(time)
            m_onScan(readings);
        });
    }
    void message(const QString &, const QString &text) override
    {
        post([text] { std::printf("message: %s\n", qPrintable(text)); });
    }
    void audit(const QString &text) override { post([text] { Q_UNUSED(text) }); }
    void caption(AcquisitionLoop::Caption caption) override { post([caption] { Q_UNUSED(caption) }); }
    void filled(const QDateTime &, const QStringList &, const QVector<bool> &,
        const QVector<bool> &) override
    {
    }
    void status(const QString &text) override { post([this, text] { lastStatus = text; }); }

    QString lastStatus;

private:
    template <typename F>
    void post(F f)
    {
        QMetaObject::invokeMethod(m_receiver, std::move(f), Qt::QueuedConnection);
    }

    QObject *m_receiver;
    std::function<void(const QStringList &)> m_onScan;
};

Collection::Channel thermocouple(const QString &number)
{
    Collection::Channel c;
    c.number = number;
    c.type = QStringLiteral("热电偶");
    c.range = QStringLiteral("K");
    c.wire = QStringLiteral("二线制");
    c.unit = QStringLiteral("℃");
    c.compensation = QStringLiteral("内部补偿");
    return c;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption scansOption(
        QStringLiteral("scans"), QStringLiteral("scans to take"), QStringLiteral("n"), "5000");
    const QCommandLineOption devicesOption(QStringLiteral("devices"),
        QStringLiteral("units: 2 (Fluke 2638A, LX30-RM) or 3 (and an LX31)"), QStringLiteral("n"),
        "3");
    const QCommandLineOption speedOption(QStringLiteral("speed"),
        QStringLiteral("the run's clock against the wall clock"), QStringLiteral("x"), "20");
    const QCommandLineOption everyOption(QStringLiteral("every"),
        QStringLiteral("scans between two memory samples"), QStringLiteral("n"), "50");
    parser.addOptions({ scansOption, devicesOption, speedOption, everyOption });
    parser.addHelpOption();
    parser.process(app);
    const int scans = qMax(100, parser.value(scansOption).toInt());
    const int deviceCount = qBound(2, parser.value(devicesOption).toInt(), 3);
    const double speed = qBound(1.0, parser.value(speedOption).toDouble(), 100.0);
    const int every = qMax(1, parser.value(everyOption).toInt());
    // The live window of the run holds 1,200 scans; its memory is not measured here, but the
    // warm-up is as long, or a fifth of a shorter run.
    const int warmUp = qMin(1200, scans / 5);

    TcpAddress::setLocalAddressSource(
        [] { return QList<QHostAddress> { QHostAddress(QStringLiteral("127.0.0.1")) }; });
    // The product's log handler, writing into a folder of its own.
    QTemporaryDir logDir;
    QDir::setCurrent(logDir.path());
    qInstallMessageHandler(LogMessageHandler);

    std::vector<Unit> units = SimUnits::standardUnits(deviceCount);
    QList<Collection *> drivers;
    std::vector<std::unique_ptr<Collection>> owned;
    QList<Tool::Struct_AcquisitionDevice> devices;
    QList<QList<Collection::Channel>> channels;
    int channelTotal = 0;
    for (size_t d = 0; d < units.size(); ++d) {
        Unit &unit = units[d];
        if (!SimUnits::start(unit, int(d) + 1))
            return 1;
        QList<Collection::Channel> unitChannels;
        for (const QString &n : qAsConst(unit.numbers))
            unitChannels << thermocouple(n);
        owned.emplace_back(newCollection(unit.model));
        Collection *driver = owned.back().get();
        // The window's set-up: open, channels, one reading for the user to confirm. A machine
        // under load may miss a connect: a few tries.
        const auto setUp = [&] {
            QStringList first;
            return driver
                && driver->Open(unit.device.SignalMode, unit.device.IP_COM, unit.device.Port_BaudRate)
                && driver->SetChannel(unit.rate, unitChannels) && driver->ReadValues(first);
        };
        bool ready = false;
        for (int attempt = 0; attempt < 3 && !ready; ++attempt) {
            ready = setUp();
            if (!ready && driver && driver->IsOpen())
                driver->Close();
        }
        if (!ready) {
            std::printf("the %s driver could not set up its simulator\n", qPrintable(unit.model));
            return 1;
        }
        drivers << driver;
        devices << unit.device;
        channels << unitChannels;
        channelTotal += unitChannels.size();
    }

    std::atomic<bool> stop { false };
    std::atomic<bool> wait { false };
    QObject receiver;
    int handled = 0;
    int incomplete = 0;
    std::vector<double> at;
    std::vector<double> heap;
    std::vector<double> resident;
    QElapsedTimer elapsed;
    QueuedSink sink(&receiver, [&](const QStringList &readings) {
        ++handled;
        if (readings.size() != channelTotal)
            ++incomplete;
        if (handled % every == 0) {
            at.push_back(handled);
            heap.push_back(heapKb());
            resident.push_back(double(BenchSupport::statusKb("VmRSS")));
        }
        if (handled >= scans) {
            stop = true;
            QCoreApplication::quit();
        }
    });
    FastClock clock(speed);
    AcquisitionLoopDevices port(drivers, devices, channels, units.front().rate);
    port.setClock(&clock);
    AcquisitionLoop loop(clock, clock, port, sink, stop, wait);
    AcquisitionLoop::Settings settings;
    settings.plannedStart = clock.now().addSecs(-1);
    settings.plannedEnd = clock.now().addSecs(qint64(scans) * 2 + 60);
    settings.intervalSeconds = 1;
    // Logging on at the start and off at the end, as a run that keeps its recording.
    settings.saveStart = true;
    settings.noticeTitle = QStringLiteral("notice");
    settings.warningTitle = QStringLiteral("warning");
    // A run that stops answering ends the benchmark rather than waiting for a user.
    QTimer watchdog;
    int lastHandled = -1;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (handled == lastHandled || wait) {
            std::printf("no scan for 30 s (or a failed link) after %d scans; ending\n", handled);
            stop = true;
            QCoreApplication::quit();
        }
        lastHandled = handled;
    });
    watchdog.start(30000);
    elapsed.start();
    std::thread worker([&] { loop.run(settings); });
    app.exec();
    stop = true;
    worker.join();
    const double seconds = elapsed.elapsed() / 1000.0;
    for (Collection *driver : qAsConst(drivers)) {
        if (driver->IsOpen())
            driver->Close();
    }
    owned.clear();
    for (Unit &unit : units) {
        unit.process->terminate();
        unit.process->waitForFinished(10000);
    }

    // The samples after the warm-up.
    std::vector<double> x, h, r;
    for (size_t i = 0; i < at.size(); ++i) {
        if (at[i] >= warmUp) {
            x.push_back(at[i]);
            h.push_back(heap[i]);
            r.push_back(resident[i]);
        }
    }
    const double heapSlope = slope(x, h);
    const double residentSlope = slope(x, r);
    QStringList models;
    for (const Unit &unit : units)
        models << QStringLiteral("%1 (%2 channels)").arg(unit.model).arg(unit.numbers.size());
    std::printf("acquisition of %d scans at I = 1 s run %.0f times fast: %s\n", handled, speed,
        qPrintable(models.join(QStringLiteral(", "))));
    std::printf("%.1f s, %d scans incomplete, status at the end: %s\n", seconds, incomplete,
        qPrintable(sink.lastStatus));
    if (!x.empty()) {
        std::printf("heap in use: %.0f KB after the warm-up of %d scans, %.0f KB at the end\n",
            h.front(), warmUp, h.back());
        std::printf("resident set: %.0f KB after the warm-up, %.0f KB at the end (%.3f KB a scan)\n",
            r.front(), r.back(), residentSlope);
    }
    std::printf("heap growth after the warm-up: %.3f KB a scan, %.1f MB over 72 h at 1 s  "
                "(target: <= 0.1 KB a scan): %s\n",
        heapSlope, heapSlope * 72 * 3600 / 1024.0, heapSlope <= 0.1 ? "met" : "NOT met");
    return handled >= scans ? 0 : 1;
}
