// mervo_sim: starts one simulated instrument on a pseudo-terminal or a loopback TCP port and
// prints where it listens, so the program can be pointed at it like at a real instrument.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <unistd.h>

#include "SimCalibrationRig.h"
#include "SimCatalog.h"
#include "SimClock.h"
#include "SimEngine.h"
#include "SimFaultOption.h"
#include "SimInstrument.h"
#include "SimRecordingCommand.h"

namespace {

// The signal handler only writes one byte to the write end, as a handler may call only a few
// functions such as write(); the read end wakes the event loop through a QSocketNotifier.
int signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    const char byte = 1;
    // The result is dropped: if the write fails because the pipe is full, a quit is already
    // waiting.
    const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
    Q_UNUSED(ignored);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mervo_sim"));
    // `mervo_sim rig ...`: three instruments around one thermal model, options of its own.
    if (argc > 1 && qstrcmp(argv[1], "rig") == 0)
        return sim::CalibrationRig::runCommand(app);
    // `mervo_sim recording MODEL FILE ...`: an exported recording file for the file import.
    if (argc > 1 && qstrcmp(argv[1], "recording") == 0)
        return sim::runRecordingCommand(app);

    QCommandLineParser parser;
    // The fault forms are appended to the description so --help shows them.
    parser.setApplicationDescription(
        QStringLiteral("Starts a simulated instrument and prints where it listens.\n\n")
        + sim::FaultOption::helpLines().join(QLatin1Char('\n')));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("instrument"), QStringLiteral("name of the instrument (see --list)"));
    const QCommandLineOption listOption(
        QStringLiteral("list"), QStringLiteral("list the instruments"));
    const QCommandLineOption ptyOption(
        QStringLiteral("pty"), QStringLiteral("listen on a pseudo-terminal (default)"));
    const QCommandLineOption tcpOption(QStringLiteral("tcp"),
        QStringLiteral("listen on 127.0.0.1:<port> (0: any free port)"), QStringLiteral("port"));
    const QCommandLineOption setOption(QStringLiteral("set"),
        QStringLiteral("instrument option key=value (repeatable)"), QStringLiteral("key=value"));
    const QCommandLineOption rateOption(QStringLiteral("rate"),
        QStringLiteral("simulated seconds per real second (default 1)"), QStringLiteral("rate"),
        QStringLiteral("1"));
    const QCommandLineOption verboseOption(
        QStringLiteral("verbose"), QStringLiteral("print every command received"));
    const QCommandLineOption faultOption(QStringLiteral("fault"),
        QStringLiteral("a fault to rehearse a link failure with (repeatable; see above)"),
        QStringLiteral("fault"));
    parser.addOptions(
        { listOption, ptyOption, tcpOption, setOption, rateOption, verboseOption, faultOption });
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // One tab-separated line per catalogue entry, "-" where an entry has no identity, then the
    // rig, which is listed by hand.
    if (parser.isSet(listOption)) {
        // Name, what it is, and who it says it is.
        for (const sim::CatalogEntry &entry : sim::catalog()) {
            out << entry.name << "\t" << entry.description << "\t"
                << (entry.identity.isEmpty() ? QStringLiteral("-") : entry.identity) << "\n";
        }
        out << "rig\tcalibration rig: source, reference thermometer and unit (mervo_sim rig --help)"
            << "\t" << sim::CalibrationRig::identities() << "\n";
        return 0;
    }
    // Usage errors exit with 2, a failure to listen with 1.
    if (parser.positionalArguments().size() != 1) {
        err << "mervo_sim: name one instrument (see --list)\n";
        return 2;
    }
    const QString name = parser.positionalArguments().constFirst();
    const sim::CatalogEntry *entry = sim::findInstrument(name);
    if (!entry) {
        err << "mervo_sim: no instrument named " << name << " (see --list)\n";
        return 2;
    }

    bool rateOk = false;
    const double rate = parser.value(rateOption).toDouble(&rateOk);
    // A rate of 0 passes; only negatives and text that is not a number are refused.
    if (!rateOk || rate < 0.0) {
        err << "mervo_sim: --rate takes a number of 0 or more\n";
        return 2;
    }
    sim::Clock clock(rate);
    sim::CatalogOptions options;
    options.clock = &clock;
    // Split at the first '=', so a value may itself hold '=', e.g. "scan=200" gives key scan and
    // value 200; no '=' or an empty key exits.
    for (const QString &pair : parser.values(setOption)) {
        const int equals = pair.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            err << "mervo_sim: --set takes key=value, not " << pair << "\n";
            return 2;
        }
        options.values.insert(pair.left(equals), pair.mid(equals + 1));
    }

    QList<sim::FaultOption> faults;
    // Every fault is parsed before the instrument starts, so a bad one exits without listening.
    for (const QString &text : parser.values(faultOption)) {
        sim::FaultOption option;
        QString error;
        if (!sim::FaultOption::parse(text, option, error)) {
            err << "mervo_sim: --fault " << text << ": " << error << "\n";
            return 2;
        }
        faults.append(option);
    }

    quint16 port = 0;
    const bool tcp = parser.isSet(tcpOption);
    if (tcp) {
        bool ok = false;
        // Port 0 lets the system pick a free port, which where() then reports.
        const uint value = parser.value(tcpOption).toUInt(&ok);
        if (!ok || value > 65535) {
            err << "mervo_sim: --tcp takes a port number\n";
            return 2;
        }
        port = static_cast<quint16>(value);
    }

    // The clock reaches the engine through options and the instrument through setClock; it lives
    // in main, so it outlasts both.
    sim::Instrument instrument(entry->make(options));
    instrument.setClock(&clock);
    // Nobody reads what the instrument received unless it is printed: a run of days keeps none.
    if (!parser.isSet(verboseOption))
        instrument.recorder().setLimit(0);
    if (!instrument.start(tcp ? sim::Link::Tcp : sim::Link::Pty, port)) {
        err << "mervo_sim: cannot listen" << (tcp ? " on the TCP port" : " on a pseudo-terminal")
            << "\n";
        return 1;
    }
    for (const sim::FaultOption &option : qAsConst(faults))
        option.apply(instrument);
    // Flushed at once so a script reading standard output learns the address without waiting.
    out << entry->name << " listening on " << instrument.where() << "\n";
    out.flush();

    // If pipe() fails, the signals keep their default action and end the process without reaching
    // instrument.stop().
    if (::pipe(signalPipe) == 0) {
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }

    // printed is the index of the next command not yet shown; commandsFrom moves it forward, so
    // every 100 ms only new commands are printed, with seconds to three places and the bytes in
    // hex.
    int printed = 0;
    QTimer printer;
    if (parser.isSet(verboseOption)) {
        QObject::connect(&printer, &QTimer::timeout, [&]() {
            for (const sim::Recorder::Entry &command :
                instrument.recorder().commandsFrom(printed, &printed)) {
                out << QString::number(command.atMs / 1000.0, 'f', 3) << " <- "
                    << command.bytes.toHex(' ') << "\n";
            }
            out.flush();
        });
        printer.start(100);
    }

    // exec returns after a quit, such as the one a signal triggers, and the instrument is stopped
    // before exit.
    const int result = app.exec();
    instrument.stop();
    return result;
}
