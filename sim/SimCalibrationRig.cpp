/*
 * Builds one simulated calibration setup around a shared clock and a single thermal model. The
 * constructor makes the model first, then a source engine chosen by Options::source, an optional
 * reference thermometer, and a data-acquisition unit whose probe channels are bound to model probe
 * indices; each is wrapped in an Instrument on the same clock. start() opens the source and the
 * thermometer on pseudo-terminals and the unit on TCP. stop() shuts them down in the reverse
 * order, so no instrument thread outlives the model it reads. runCommand turns command-line
 * options into Options, starts a rig and runs the event loop until SIGINT or SIGTERM.
 */
#include "SimCalibrationRig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <unistd.h>

#include "SimClock.h"
#include "SimFieldFluke73XX.h"
#include "SimFieldFluke91XX.h"
#include "SimFluke15XX.h"
#include "SimFlukeDaq.h"

namespace sim {

// Delegates with default Options, so the header's defaults apply: the plain dry-well source, a
// separate reference thermometer, the first unit model and channels 101 to 104.
CalibrationRig::CalibrationRig(Clock *clock)
    : CalibrationRig(Options(), clock)
{
}

CalibrationRig::CalibrationRig(const Options &options, Clock *clock)
    : opts(options)
{
    // A null clock gets a rate-1 clock owned by the rig; otherwise the caller's clock is used and
    // must outlive the rig.
    if (!clock) {
        ownClock = std::make_unique<Clock>(1.0);
        clock = ownClock.get();
    }
    activeClock = clock;
    // The model comes first because every engine below takes a pointer to it, and all its settings
    // are applied before any instrument thread starts.
    thermal = std::make_unique<ThermalModel>(activeClock, opts.startTemperature);
    thermal->setTimeConstant(opts.timeConstant);
    thermal->setNoise(opts.noise);
    thermal->setReferenceNoise(opts.referenceNoise);
    thermal->setSeed(opts.seed);

    std::unique_ptr<Engine> sourceEngine;
    // Both dry-well cases use one engine class: the boolean selects the variant with a reference
    // input, and the model number is what it reports when identified. Every Source value has a
    // case, so sourceEngine is not left null for any valid option.
    switch (opts.source) {
    case Source::DryWell91XX:
        sourceEngine
            = std::make_unique<SimFieldFluke91XX>(thermal.get(), false, SourceModelNumber);
        break;
    case Source::DryWell91XXP:
        sourceEngine
            = std::make_unique<SimFieldFluke91XX>(thermal.get(), true, SourceModelNumberP);
        break;
    case Source::Bath73XX:
        sourceEngine = std::make_unique<SimFieldFluke73XX>(thermal.get());
        break;
    }
    // The Instrument takes ownership of the engine, and it gets the rig's clock before start() so
    // it sees the same time as the model.
    sourceInst = std::make_unique<Instrument>(std::move(sourceEngine));
    sourceInst->setClock(activeClock);

    // Only a separate thermometer gets an instrument of its own. For UnitInput and SourceInput,
    // thermometerInst stays null, and start(), stop(), addresses() and thermometer() all allow for
    // that.
    if (opts.reference == Reference::Thermometer15XX) {
        thermometerInst = std::make_unique<Instrument>(
            std::make_unique<SimFluke15XX>(SimFluke15XX::Model::F1524, thermal.get()));
        thermometerInst->setClock(activeClock);
    }

    auto daq = std::make_unique<SimFlukeDaq>(opts.unit == Unit::Fluke2638A
            ? SimFlukeDaq::Model::Fluke2638A
            : SimFlukeDaq::Model::Fluke1586A);
    // Maps each channel name to its probe index, so with the defaults "101" is probe 0 and "104"
    // is probe 3. A repeated name keeps the later index, because QHash::insert replaces the
    // earlier one.
    QHash<QString, int> probes;
    for (int k = 0; k < opts.probeChannels.size(); ++k)
        probes.insert(opts.probeChannels.at(k), k);
    // The unit answers with the rig's own identification strings, so it can be told apart from a
    // unit started alone.
    daq->setIdentity(opts.unit == Unit::Fluke2638A ? UnitIdentification2638A
                                                   : UnitIdentification1586A);
    daq->bindModel(thermal.get(), probes);
    unitInst = std::make_unique<Instrument>(std::move(daq));
    unitInst->setClock(activeClock);
}

CalibrationRig::~CalibrationRig()
{
    stop();
}

// Starts the source, then the thermometer, then the unit, and returns false at the first one that
// fails.
bool CalibrationRig::start()
{
    if (!sourceInst->start(Link::Pty))
        return false;
    if (thermometerInst && !thermometerInst->start(Link::Pty))
        return false;
    return unitInst->start(Link::Tcp);
}

// Called by the destructor and by runCommand after the event loop ends, so the instruments stop
// before the rig's members are destroyed.
void CalibrationRig::stop()
{
    // The instruments read the model on their threads: they stop before it goes.
    if (unitInst)
        unitInst->stop();
    // Null when the reference is the unit's input or the source's input.
    if (thermometerInst)
        thermometerInst->stop();
    if (sourceInst)
        sourceInst->stop();
}

// The probe is an index in Options::probeChannels order, not a channel name.
void CalibrationRig::setProbeError(int probe, const ThermalModel::ProbeError &error)
{
    thermal->setProbeError(probe, error);
}

// Each Source value has a fixed model string; the empty return is reached only for a value outside
// the enum.
QString CalibrationRig::sourceModel() const
{
    switch (opts.source) {
    case Source::DryWell91XX:
        return QStringLiteral("FLUKE 9190");
    case Source::DryWell91XXP:
        return QStringLiteral("FLUKE 914X-P");
    case Source::Bath73XX:
        return QStringLiteral("FLUKE 7340");
    }
    return QString();
}

// UnitInput names input 001 of whichever unit is configured. SourceInput reuses sourceModel()
// because that reading comes through the source.
QString CalibrationRig::referenceType() const
{
    switch (opts.reference) {
    case Reference::Thermometer15XX:
        return QStringLiteral("FLUKE 1524-1");
    case Reference::UnitInput:
        return opts.unit == Unit::Fluke2638A ? QStringLiteral("2638A-CH001")
                                             : QStringLiteral("1586A-CH001");
    case Reference::SourceInput:
        return sourceModel();
    }
    return QString();
}

QString CalibrationRig::unitModel() const
{
    return opts.unit == Unit::Fluke2638A ? QStringLiteral("Fluke 2638A")
                                         : QStringLiteral("Fluke 1586A");
}

// Always three lines. When there is no separate thermometer, the reference line ends in "(no
// port)" instead of an address.
QStringList CalibrationRig::addresses() const
{
    QStringList lines;
    lines << QStringLiteral("source ") + sourceModel() + QLatin1Char(' ') + sourceInst->where();
    if (thermometerInst) {
        lines << QStringLiteral("reference ") + referenceType() + QLatin1Char(' ')
                + thermometerInst->where();
    } else {
        lines << QStringLiteral("reference ") + referenceType() + QStringLiteral(" (no port)");
    }
    lines << QStringLiteral("unit ") + unitModel() + QLatin1Char(' ') + unitInst->where();
    return lines;
}

// Static, so it needs no rig. It reads every identity from the engines' own constants, so this
// listing changes whenever those constants change.
QString CalibrationRig::identities()
{
    const auto text = [](const QByteArray &bytes) { return QString::fromLatin1(bytes); };
    return QStringLiteral("source 91xx %1, 91xx-p %2, 73xx %3; reference 15xx FLUKE,1524,%4,1.00; "
                          "unit 2638a %5, 1586a %6")
        .arg(text(SimFieldFluke91XX::identification(SourceModelNumber)),
            text(SimFieldFluke91XX::identification(SourceModelNumberP)),
            text(SimFieldFluke73XX::SerialNumber), text(SimFluke15XX::DefaultSerial),
            text(UnitIdentification2638A), text(UnitIdentification1586A));
}

// --- The command line ---

namespace {

// Self-pipe: the signal handler writes one byte to the write end, and a QSocketNotifier on the
// read end turns that byte into an event-loop quit. Both ends stay -1 until pipe() succeeds.
int signalPipe[2] = { -1, -1 };

// Runs in signal context, so it does nothing but write one byte. The result is discarded because
// the handler has no way to act on a failed write.
void onSignal(int)
{
    const char byte = 1;
    const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
    Q_UNUSED(ignored);
}

// "k=a,b,c[,d[,sigma]]" -> probe k's error.
bool parseError(const QString &text, int &probe, ThermalModel::ProbeError &error)
{
    // The probe number must come before the '=': text with no '=', or with '=' as its first
    // character, fails.
    const int equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return false;
    bool ok = false;
    probe = text.left(equals).toInt(&ok);
    if (!ok || probe < 0)
        return false;
    // Takes three to five numbers. For example, "2=0.1,0.001,2e-5" sets a, b and c for probe 2 and
    // leaves d and sigma at 0 from the zeroed array.
    const QStringList parts = text.mid(equals + 1).split(QLatin1Char(','));
    if (parts.size() < 3 || parts.size() > 5)
        return false;
    double values[5] = { 0, 0, 0, 0, 0 };
    for (int i = 0; i < parts.size(); ++i) {
        values[i] = parts.at(i).toDouble(&ok);
        if (!ok)
            return false;
    }
    error = { values[0], values[1], values[2], values[3], values[4] };
    return true;
}

} // namespace

// Returns 2 for any bad option value, 1 when an instrument cannot start, and otherwise the event
// loop's exit code. parser.process handles --help and unknown options itself.
int CalibrationRig::runCommand(QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Starts a calibration rig: a temperature source and a reference thermometer on "
        "pseudo-terminals and a data-acquisition unit on 127.0.0.1, whose probes sit in the "
        "source's block."));
    parser.addHelpOption();
    // The positional argument only documents the subcommand word in the help text; it is never
    // read.
    parser.addPositionalArgument(QStringLiteral("rig"), QStringLiteral("the word rig"));
    const QCommandLineOption sourceOption(QStringLiteral("source"),
        QStringLiteral("91xx (dry well, default), 73xx (bath), 91xx-p (dry well with a "
                       "reference input)"),
        QStringLiteral("family"), QStringLiteral("91xx"));
    const QCommandLineOption referenceOption(QStringLiteral("reference"),
        QStringLiteral("15xx (a 1524, default), 001 (the unit's input 001), source (the "
                       "source's reference input; needs --source 91xx-p)"),
        QStringLiteral("kind"), QStringLiteral("15xx"));
    const QCommandLineOption unitOption(QStringLiteral("unit"),
        QStringLiteral("2638a (default) or 1586a"), QStringLiteral("model"),
        QStringLiteral("2638a"));
    const QCommandLineOption probesOption(QStringLiteral("probes"),
        QStringLiteral("the unit's probe channels, in probe order (default 101,102,103,104)"),
        QStringLiteral("channels"), QStringLiteral("101,102,103,104"));
    const QCommandLineOption errorOption(QStringLiteral("error"),
        QStringLiteral("probe k reads T + a + bT + cT² (+ dT³), with its own noise sigma "
                       "(repeatable)"),
        QStringLiteral("k=a,b,c[,d[,sigma]]"));
    const QCommandLineOption noiseOption(QStringLiteral("noise"),
        QStringLiteral("noise of the block's readings in ℃ (default 0)"), QStringLiteral("sigma"),
        QStringLiteral("0"));
    const QCommandLineOption tauOption(QStringLiteral("time-constant"),
        QStringLiteral("seconds for the block to close 1/e of the way (default 60)"),
        QStringLiteral("seconds"), QStringLiteral("60"));
    const QCommandLineOption rateOption(QStringLiteral("rate"),
        QStringLiteral("simulated seconds per real second (default 1)"), QStringLiteral("rate"),
        QStringLiteral("1"));
    parser.addOptions({ sourceOption, referenceOption, unitOption, probesOption, errorOption,
        noiseOption, tauOption, rateOption });
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    Options options;
    // Compared in lower case, so "91XX-P" is accepted as well.
    const QString source = parser.value(sourceOption).toLower();
    if (source == QLatin1String("91xx"))
        options.source = Source::DryWell91XX;
    else if (source == QLatin1String("73xx"))
        options.source = Source::Bath73XX;
    else if (source == QLatin1String("91xx-p"))
        options.source = Source::DryWell91XXP;
    else {
        err << "mervo_sim rig: --source takes 91xx, 73xx or 91xx-p\n";
        return 2;
    }
    const QString reference = parser.value(referenceOption).toLower();
    if (reference == QLatin1String("15xx"))
        options.reference = Reference::Thermometer15XX;
    else if (reference == QLatin1String("001"))
        options.reference = Reference::UnitInput;
    else if (reference == QLatin1String("source") && options.source == Source::DryWell91XXP)
        options.reference = Reference::SourceInput;
    else {
        err << "mervo_sim rig: --reference takes 15xx, 001 or source (with --source 91xx-p)\n";
        return 2;
    }
    const QString unit = parser.value(unitOption).toLower();
    if (unit == QLatin1String("2638a"))
        options.unit = Unit::Fluke2638A;
    else if (unit == QLatin1String("1586a"))
        options.unit = Unit::Fluke1586A;
    else {
        err << "mervo_sim rig: --unit takes 2638a or 1586a\n";
        return 2;
    }
    // SkipEmptyParts drops empty entries, so "101,,102" gives two channels, and an empty value
    // gives no probe channels.
    options.probeChannels = parser.value(probesOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool ok = false;
    options.noise = parser.value(noiseOption).toDouble(&ok);
    if (!ok || options.noise < 0) {
        err << "mervo_sim rig: --noise takes a number of 0 or more\n";
        return 2;
    }
    options.timeConstant = parser.value(tauOption).toDouble(&ok);
    // The time constant must be above 0, whereas noise and rate may be 0, and a rate of 0 freezes
    // the clock.
    if (!ok || options.timeConstant <= 0) {
        err << "mervo_sim rig: --time-constant takes a number above 0\n";
        return 2;
    }
    const double rate = parser.value(rateOption).toDouble(&ok);
    if (!ok || rate < 0) {
        err << "mervo_sim rig: --rate takes a number of 0 or more\n";
        return 2;
    }

    // The clock is declared before the rig in this frame, so it is destroyed after the rig, as the
    // constructor requires.
    Clock clock(rate);
    CalibrationRig rig(options, &clock);
    // Probe errors are applied after construction and before start(). --error may repeat, and each
    // occurrence is passed to setProbeError in command-line order.
    for (const QString &text : parser.values(errorOption)) {
        int probe = 0;
        ThermalModel::ProbeError error;
        if (!parseError(text, probe, error)) {
            err << "mervo_sim rig: --error takes k=a,b,c[,d[,sigma]], not " << text << "\n";
            return 2;
        }
        rig.setProbeError(probe, error);
    }
    // Nobody reads what the instruments received: a run of days keeps none of it.
    rig.source().recorder().setLimit(0);
    if (rig.thermometer())
        rig.thermometer()->recorder().setLimit(0);
    rig.unit().recorder().setLimit(0);
    // On failure the rig's destructor stops whatever did start.
    if (!rig.start()) {
        err << "mervo_sim rig: cannot start the instruments\n";
        return 1;
    }
    // Addresses are printed and flushed before the event loop, so a process reading stdout can
    // connect at once.
    for (const QString &line : rig.addresses())
        out << line << "\n";
    out.flush();

    // If pipe() fails, no handlers are installed and both signals keep their default action.
    if (::pipe(signalPipe) == 0) {
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        // The notifier is parented to the application, which deletes it.
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }
    const int result = app.exec();
    // Stops the instruments as soon as the loop returns; the destructor calls stop() again at
    // scope exit.
    rig.stop();
    return result;
}

} // namespace sim
