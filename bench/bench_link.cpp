// Round-trip time of one command/reply exchange through the byte link against a simulated
// instrument, over a pseudo-terminal (a serial line at its rate) and over loopback TCP; the
// overhead of the driver's reply wait with the simulator answering after 0, 3 and 50 ms, measured
// against the same exchanges made without the link (the simulator's delayed reply jitters by
// more than the driver's share, so its nominal delay is not what is subtracted); and the CPU time
// an idle open link costs. Prints figures beside their targets;
// never fails on time.
//
//   bench_link            full run (10 s idle measurements)
//   bench_link --quick    short run (2 s idle measurements, fewer exchanges)

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include "DriverTiming.h"
#include "LinkThread.h"
#include "LinkWait.h"
#include "Sim.h"
#include "TcpAddress.h"
#include "ToolComm.h"

namespace {

QTextStream out(stdout);

class LinkUser : public QObject
{
    Q_OBJECT

public:
    LinkUser() { LinkThread::start(this, comm, thread); }
    ~LinkUser() override { LinkThread::stop(thread); }

    ToolComm *comm = nullptr;
    QThread *thread = nullptr;

signals:
    void Open_signals(QString signalMode, QString address, int param);
    void Write_signals(QByteArray bytes);
    void Close_signals();
};

struct Stats
{
    double median = 0.0;
    double p99 = 0.0;
    double mean = 0.0;
};

Stats stats(QVector<double> samples)
{
    Stats s;
    if (samples.isEmpty())
        return s;
    std::sort(samples.begin(), samples.end());
    s.median = samples.at(samples.size() / 2);
    s.p99 = samples.at(qMin(samples.size() - 1, int(samples.size() * 0.99)));
    double sum = 0.0;
    for (double v : samples)
        sum += v;
    s.mean = sum / samples.size();
    return s;
}

double cpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

const QByteArray Reply = "SIM,BENCH,0,1.0";
// The serial rate of the pseudo-terminal: the simulated line carries bytes at this rate.
constexpr int Baud = 921600;

std::unique_ptr<sim::Instrument> startInstrument(sim::Link link, int delayMs = 0)
{
    auto engine = std::make_unique<sim::LineEngine>();
    engine->on("*IDN?", Reply);
    auto inst = std::make_unique<sim::Instrument>(std::move(engine));
    if (delayMs > 0)
        inst->faults().add(sim::FaultRule::any().then(sim::Fault::slow(delayMs)).times(-1));
    if (!inst->start(link))
        return nullptr;
    return inst;
}

bool openLink(LinkUser &user, const sim::Instrument &inst, sim::Link link)
{
    if (link == sim::Link::Tcp)
        emit user.Open_signals(QStringLiteral("网络"), inst.portName(), inst.tcpPort());
    else
        emit user.Open_signals(QStringLiteral("串口"), inst.portName(), Baud);
    return LinkWait::waitOpened(*user.comm);
}

// One exchange as a driver makes it: clear, write, poll the buffer until the line end. The poll
// interval is the product's 10 ms, or a tight 20 µs to see the link's own latency.
QVector<double> exchanges(LinkUser &user, int count, bool productPoll)
{
    QVector<double> samples;
    const QByteArray command = "*IDN?\r\n";
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        user.comm->ClearData();
        timer.start();
        emit user.Write_signals(command);
        bool done = false;
        if (productPoll) {
            done = LinkWait::waitReply(
                *user.comm, DriverTiming::TextReplyPolls,
                [](const QByteArray &b) {
                    return b.endsWith('\n') ? LinkWait::Verdict::Done : LinkWait::Verdict::More;
                },
                nullptr);
        } else {
            QDeadlineTimer deadline(5000);
            while (!deadline.hasExpired()) {
                if (user.comm->GetData().endsWith('\n')) {
                    done = true;
                    break;
                }
                QThread::usleep(20);
            }
        }
        if (!done) {
            out << "  exchange " << i << " failed\n";
            continue;
        }
        samples.append(timer.nsecsElapsed() / 1e6);
    }
    return samples;
}

// The same exchange without the link: the bench thread talks to the instrument itself.
QVector<double> rawExchanges(const sim::Instrument &inst, sim::Link link, int count)
{
    QVector<double> samples;
    const QByteArray command = "*IDN?\r\n";
    if (link == sim::Link::Tcp) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, inst.tcpPort());
        if (!socket.waitForConnected(3000))
            return samples;
        for (int i = 0; i < count; ++i) {
            QElapsedTimer timer;
            timer.start();
            socket.write(command);
            socket.flush();
            QByteArray got;
            while (!got.endsWith('\n') && socket.waitForReadyRead(5000))
                got += socket.readAll();
            samples.append(timer.nsecsElapsed() / 1e6);
        }
        return samples;
    }
    const int fd = ::open(inst.portName().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return samples;
    termios tio {};
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetspeed(&tio, B921600);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (::write(fd, command.constData(), size_t(command.size())) != command.size())
            break;
        QByteArray got;
        char buffer[256];
        while (!got.endsWith('\n')) {
            pollfd p { fd, POLLIN, 0 };
            if (::poll(&p, 1, 5000) <= 0)
                break;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, int(n));
        }
        samples.append(timer.nsecsElapsed() / 1e6);
    }
    ::close(fd);
    return samples;
}

void printStats(const QString &label, const QVector<double> &samples)
{
    const Stats s = stats(samples);
    out << "  " << label.leftJustified(34)
        << " n=" << QString::number(samples.size()).rightJustified(5) << "  median "
        << QString::number(s.median, 'f', 3) << " ms"
        << "  p99 " << QString::number(s.p99, 'f', 3) << " ms"
        << "  mean " << QString::number(s.mean, 'f', 3) << " ms\n";
    out.flush();
}

// The driver's exchange (clear, write, the reply wait of the product) against the same exchange
// made without the link on the same simulator: the driver's share is the difference of the two
// distributions at the median and at p99. Both distributions are printed as measured.
void overhead(sim::Link link, int delayMs, int count)
{
    const QString name = link == sim::Link::Pty ? QStringLiteral("pty") : QStringLiteral("tcp");
    auto inst = startInstrument(link, delayMs);
    if (!inst) {
        out << "  " << name << ": simulator did not start\n";
        return;
    }
    const QString label = name + ", reply after " + QString::number(delayMs) + " ms";
    // What the simulator, its delay and the machine add by themselves.
    const QVector<double> raw = rawExchanges(*inst, link, count);
    printStats(label + ", no link", raw);
    LinkUser user;
    if (!openLink(user, *inst, link)) {
        out << "  " << name << ": could not open\n";
        return;
    }
    exchanges(user, 5, true);
    const QVector<double> driver = exchanges(user, count, true);
    printStats(label + ", driver", driver);
    emit user.Close_signals();
    LinkWait::waitClosed(*user.comm);
    const Stats a = stats(raw);
    const Stats b = stats(driver);
    out << "  " << QStringLiteral("  driver's share").leftJustified(34)
        << "         median " << QString::number(b.median - a.median, 'f', 3)
        << " ms (target <= 1)  p99 " << QString::number(b.p99 - a.p99, 'f', 3)
        << " ms (target <= 3)\n";
    out.flush();
}

double idleCpu(int seconds)
{
    const double before = cpuMs();
    QThread::sleep(static_cast<unsigned long>(seconds));
    return cpuMs() - before;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int tight = quick ? 300 : 3000;
    const int product = quick ? 50 : 300;
    const int idleSeconds = quick ? 2 : 10;
    // Only loopback: the TCP open tries no bound local address.
    TcpAddress::setLocalAddressSource([]() { return QList<QHostAddress>(); });

    out << "Link round trip, one *IDN? exchange against a zero-delay simulator (pty at " << Baud
        << " baud)\n";
    for (const sim::Link link : { sim::Link::Pty, sim::Link::Tcp }) {
        const QString name = link == sim::Link::Pty ? QStringLiteral("pty") : QStringLiteral("tcp");
        auto inst = startInstrument(link);
        if (!inst) {
            out << "  " << name << ": simulator did not start\n";
            continue;
        }
        const QVector<double> raw = rawExchanges(*inst, link, tight);
        printStats(name + ", no link (baseline)", raw);
        LinkUser user;
        if (!openLink(user, *inst, link)) {
            out << "  " << name << ": link did not open\n";
            continue;
        }
        exchanges(user, 50, false);
        const QVector<double> fast = exchanges(user, tight, false);
        printStats(name + ", link, 20 us poll", fast);
        if (stats(raw).median > 0.0)
            out << "  " << QString(34, QLatin1Char(' ')) << " median ratio link/baseline "
                << QString::number(stats(fast).median / stats(raw).median, 'f', 2) << "\n";
        const QVector<double> polled = exchanges(user, product, true);
        printStats(name + ", link, driver's reply wait", polled);
        emit user.Close_signals();
        LinkWait::waitClosed(*user.comm);
    }

    out << "\nThe driver's share: its exchanges against the same exchanges without the link, on "
           "the same simulator (pty at "
        << Baud << " baud)\n";
    for (const sim::Link link : { sim::Link::Pty, sim::Link::Tcp }) {
        for (const int delayMs : { 0, 3, 50 })
            overhead(link, delayMs, delayMs >= 50 ? product / 3 : product);
    }

    out << "\nCPU time while idle, " << idleSeconds << " s each (whole process)\n";
    {
        const double baseline = idleCpu(idleSeconds);
        out << "  " << QStringLiteral("no link, no simulator (baseline)").leftJustified(34) << " "
            << QString::number(baseline, 'f', 1) << " ms\n";
        out.flush();
        for (const sim::Link link : { sim::Link::Pty, sim::Link::Tcp }) {
            const QString name
                = link == sim::Link::Pty ? QStringLiteral("pty") : QStringLiteral("tcp");
            auto inst = startInstrument(link);
            LinkUser user;
            if (!inst || !openLink(user, *inst, link)) {
                out << "  " << name << ": could not open\n";
                continue;
            }
            const double used = idleCpu(idleSeconds);
            out << "  " << (name + ", open link + simulator").leftJustified(34) << " "
                << QString::number(used, 'f', 1) << " ms ("
                << QString::number(used / (idleSeconds * 10.0), 'f', 3) << " % of one core)\n";
            out.flush();
            emit user.Close_signals();
            LinkWait::waitClosed(*user.comm);
        }
    }
    return 0;
}

#include "bench_link.moc"
