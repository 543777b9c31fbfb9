// The memory of a simulator process over a long run: `mervo_sim --tcp 0 fluke2638a` scanned by
// the 2638A driver as an online run would, the simulator's resident set read from /proc along
// the way. A simulator that kept every command it received would grow with each scan; the figure
// is the growth per scan after a warm-up, beside its target. Never fails on size.
//
//   bench_simmemory                          4000 scans of 20 channels
//   bench_simmemory --scans N --channels C   another length or width
//   bench_simmemory --sim PATH               another mervo_sim (for a comparison)
//   bench_simmemory --verbose                the simulator prints every command (its recorder
//                                            then keeps the newest commands, a bounded number)

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <memory>

#include "Collection.h"
#include "CollectionFactory.h"
#include "DriverTiming.h"
#include "TcpAddress.h"

namespace {

QTextStream out(stdout);

// Kilobytes of another process's resident set; -1 where unreadable.
qint64 residentKb(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

Collection::Channel thermocouple(int number)
{
    Collection::Channel c;
    c.number = QString::number(number);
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
        QStringLiteral("scans"), QStringLiteral("scans to take"), QStringLiteral("n"), "4000");
    const QCommandLineOption channelsOption(QStringLiteral("channels"),
        QStringLiteral("channels a scan (1 to 22)"), QStringLiteral("n"), "20");
    const QCommandLineOption simOption(QStringLiteral("sim"),
        QStringLiteral("the mervo_sim program"), QStringLiteral("path"),
        QStringLiteral(MERVO_SIM_PROGRAM));
    const QCommandLineOption verboseOption(
        QStringLiteral("verbose"), QStringLiteral("start the simulator with --verbose"));
    parser.addOptions({ scansOption, channelsOption, simOption, verboseOption });
    parser.addHelpOption();
    parser.process(app);
    const int scans = qMax(200, parser.value(scansOption).toInt());
    const int channels = qBound(1, parser.value(channelsOption).toInt(), 22);

    TcpAddress::setLocalAddressSource(
        [] { return QList<QHostAddress> { QHostAddress(QStringLiteral("127.0.0.1")) }; });

    QProcess sim;
    QStringList arguments { "--tcp", "0", "fluke2638a" };
    if (parser.isSet(verboseOption))
        arguments << "--verbose";
    // What a verbose simulator prints is read and dropped.
    sim.start(parser.value(simOption), arguments);
    if (!sim.waitForStarted(10000)) {
        out << "cannot start " << parser.value(simOption) << "\n";
        return 1;
    }
    QByteArray first;
    while (!first.contains('\n') && sim.waitForReadyRead(10000))
        first += sim.readLine();
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"))
              .match(QString::fromUtf8(first));
    if (!match.hasMatch()) {
        out << "the simulator said: " << first << "\n";
        return 1;
    }

    std::unique_ptr<Collection> driver(newCollection(QStringLiteral("Fluke 2638A")));
    DriverTiming::Scale real(1.0);
    QList<Collection::Channel> list;
    for (int c = 0; c < channels; ++c)
        list << thermocouple(101 + c);
    if (!driver->Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), match.captured(1))
        || !driver->SetChannel(QStringLiteral("快速"), list)) {
        out << "the driver could not set up the unit\n";
        return 1;
    }

    const int warmUp = qMin(500, scans / 4);
    qint64 atWarmUp = -1;
    qint64 peak = 0;
    int failed = 0;
    QElapsedTimer timer;
    timer.start();
    const qint64 before = residentKb(sim.processId());
    for (int k = 1; k <= scans; ++k) {
        QStringList values;
        if (!driver->ReadValues(values) || values.size() != channels)
            ++failed;
        sim.readAllStandardOutput();
        if (k == warmUp)
            atWarmUp = residentKb(sim.processId());
        if (k % 100 == 0)
            peak = qMax(peak, residentKb(sim.processId()));
    }
    const qint64 after = residentKb(sim.processId());
    const double seconds = timer.elapsed() / 1000.0;
    driver->Close();
    sim.terminate();
    sim.waitForFinished(10000);

    const double perScan = double(after - atWarmUp) / double(scans - warmUp);
    out << "simulator: " << parser.value(simOption) << (parser.isSet(verboseOption) ? " --verbose" : "")
        << "\n";
    out << scans << " scans of " << channels << " channels in " << QString::number(seconds, 'f', 1)
        << " s (" << failed << " failed)\n";
    out << "resident set: " << before << " KB at the start, " << atWarmUp << " KB after "
        << warmUp << " scans, " << after << " KB at the end (peak " << qMax(peak, after)
        << " KB)\n";
    out << "growth after the warm-up: " << QString::number(perScan, 'f', 3)
        << " KB a scan, " << QString::number(perScan * 72 * 3600 / 1024.0, 'f', 1)
        << " MB over 72 h at 1 s  (target: flat, under 0.1 KB a scan)\n";
    return failed == 0 ? 0 : 1;
}
