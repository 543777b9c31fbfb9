/*
 * Gives the simulated temperature sources their shared state and reply formatting, and lists them
 * for the command line. SimFieldSource keeps the unit letter, the held set point and the fault
 * settings under one mutex, passes set points and output switching on to a ThermalModel it owns or
 * borrows, and formats set point and temperature answers in the current unit. Subclasses register
 * onUnit, onSetpoint and onOutputSwitch as handlers that answer nothing. fieldCatalog builds one
 * entry per family, each creating a fresh model from the options and passing it to the family's
 * constructor.
 */
#include "SimField.h"

#include <QMutexLocker>
#include <QString>

#include "SimClock.h"
#include "SimFieldFluke73XX.h"
#include "SimFieldFluke91XX.h"
#include "SimFieldObrixDry.h"
#include "SimFieldObrixTank.h"
#include "ThermalModel.h"

namespace sim {

SimFieldSource::SimFieldSource(ThermalModel *shared)
    : thermal(shared)
{
    // The held set point starts as the model's, so a read-back before any write echoes that value.
    setpointC = thermal->setpoint();
}

SimFieldSource::SimFieldSource(std::unique_ptr<ThermalModel> owned)
    : ownModel(std::move(owned))
    , thermal(ownModel.get())
{
    setpointC = thermal->setpoint();
}

SimFieldSource::~SimFieldSource() = default;

ThermalModel *SimFieldSource::model() const
{
    return thermal;
}

QByteArray SimFieldSource::unit() const
{
    QMutexLocker lock(&state);
    return unitLetter;
}

double SimFieldSource::setpointCelsius() const
{
    QMutexLocker lock(&state);
    return setpointC;
}

void SimFieldSource::setReadBackOffset(double delta)
{
    QMutexLocker lock(&state);
    readBackOffset = delta;
}

void SimFieldSource::setNumberSuffix(const QByteArray &text)
{
    QMutexLocker lock(&state);
    suffix = text;
}

void SimFieldSource::setGarbledTemperature(const QByteArray &text)
{
    QMutexLocker lock(&state);
    garbled = text;
}

void SimFieldSource::setEchoDecimals(int decimals)
{
    QMutexLocker lock(&state);
    echoDecimals = decimals;
}

void SimFieldSource::onUnit(const QByteArray &prefix)
{
    onPrefix(prefix, [this, prefix](const QByteArray &command) -> Reply {
        // The prefix is cut off and the rest parsed; returning nullopt leaves the command
        // unanswered.
        storeUnit(command.mid(prefix.size()));
        return std::nullopt;
    });
}

void SimFieldSource::onSetpoint(const QByteArray &prefix)
{
    onPrefix(prefix, [this, prefix](const QByteArray &command) -> Reply {
        storeSetpoint(command.mid(prefix.size()));
        return std::nullopt;
    });
}

void SimFieldSource::onOutputSwitch()
{
    on("OUTP:STAT 1", [this](const QByteArray &) -> Reply {
        setOutput(true);
        return std::nullopt;
    });
    on("OUTP:STAT 0", [this](const QByteArray &) -> Reply {
        setOutput(false);
        return std::nullopt;
    });
}

void SimFieldSource::storeUnit(const QByteArray &letter)
{
    // Anything but C or F after trimming, such as "K", leaves the unit unchanged; "f" is taken as
    // F.
    const QByteArray upper = letter.trimmed().toUpper();
    if (upper != "C" && upper != "F")
        return;
    QMutexLocker lock(&state);
    unitLetter = upper;
}

void SimFieldSource::storeSetpoint(const QByteArray &text)
{
    bool ok = false;
    const double value = QString::fromLatin1(text).trimmed().toDouble(&ok);
    // Unparsable text is ignored and the model keeps its set point.
    if (!ok)
        return;
    // The instrument keeps two decimals of what it was sent.
    const double held = QString::number(value, 'f', 2).toDouble();
    double celsius = 0.0;
    {
        QMutexLocker lock(&state);
        // Converted with the unit held at the time of the write, so "212" in F stores 100 ℃; the
        // model is told after the lock is released.
        celsius = fromUnit(held);
        setpointC = celsius;
    }
    thermal->setSetpoint(celsius);
}

void SimFieldSource::setOutput(bool on)
{
    thermal->setOutput(on);
}

QByteArray SimFieldSource::setpointAnswer() const
{
    QMutexLocker lock(&state);
    // The offset is added after conversion, so it is in the answering unit: 100 ℃ answered in F
    // with offset 0.5 echoes "212.50" at two decimals.
    return number(toUnit(setpointC) + readBackOffset, echoDecimals) + suffix;
}

QByteArray SimFieldSource::temperatureAnswer(double celsius, int decimals) const
{
    QMutexLocker lock(&state);
    // A garbled text replaces the whole answer, suffix included.
    if (!garbled.isEmpty())
        return garbled;
    return number(toUnit(celsius), decimals) + suffix;
}

QByteArray SimFieldSource::stabilityAnswer() const
{
    // Reads only the model, so it takes no lock of its own.
    return thermal->isStable() ? QByteArray("1") : QByteArray("0");
}

QByteArray SimFieldSource::number(double value, int decimals) const
{
    if (decimals >= 0)
        return QString::number(value, 'f', decimals).toLatin1();
    // Negative decimals: format with two, then strip trailing zeros and a bare point, so 37.50
    // gives "37.5" and 150.00 gives "150".
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.toLatin1();
}

double SimFieldSource::toUnit(double celsius) const
{
    // Any unit other than "F" answers in ℃; storeUnit lets only C or F in.
    return unitLetter == "F" ? celsius * 9.0 / 5.0 + 32.0 : celsius;
}

double SimFieldSource::fromUnit(double value) const
{
    return unitLetter == "F" ? (value - 32.0) * 5.0 / 9.0 : value;
}

namespace {

double option(const CatalogOptions &options, const char *key, double fallback)
{
    bool ok = false;
    const double value = options.values.value(QLatin1String(key)).toDouble(&ok);
    return ok ? value : fallback;
}

// The block of a source started from the command line: its own model on the shared clock.
std::unique_ptr<ThermalModel> makeModel(const CatalogOptions &options)
{
    const double start = option(options, "start", 25.0);
    auto model = std::make_unique<ThermalModel>(options.clock, start);
    // Ambient defaults to the start temperature, so without options the two are equal.
    model->setAmbient(option(options, "ambient", start));
    model->setTimeConstant(option(options, "tau", 120.0));
    model->setMaxRate(option(options, "ramp", 0.0));
    model->setNoise(option(options, "noise", 0.01));
    model->setStabilityCriterion(option(options, "band", 0.1), option(options, "hold", 60.0));
    return model;
}

CatalogEntry entry(const char *name, const char *what, const QString &identity,
    std::function<std::unique_ptr<Engine>(std::unique_ptr<ThermalModel>, const CatalogOptions &)>
        make)
{
    const QString description = QString::fromUtf8(what)
        + QStringLiteral(" (options: start, ambient, tau, ramp, noise, band, hold)");
    return { QString::fromLatin1(name), description,
        [make](const CatalogOptions &options) { return make(makeModel(options), options); },
        identity };
}

// The dry well's model number: option "model", 9142 unless told.
QByteArray dryWellModel(const CatalogOptions &options)
{
    // Any model text is passed on as given, as Latin-1; without the option the family's default
    // model number is used.
    return options.values
        .value(QStringLiteral("model"), QString::fromLatin1(SimFieldFluke91XX::DefaultModel))
        .toLatin1();
}

} // namespace

QList<CatalogEntry> fieldCatalog()
{
    using Model = std::unique_ptr<ThermalModel>;
    using Options = const CatalogOptions &;
    // The dry-well identity shows the default identification and, in brackets, the one answered
    // with model=9190.
    const QString dryWell = QString::fromLatin1(SimFieldFluke91XX::Identification)
        + QStringLiteral(" (model=9190: ")
        + QString::fromLatin1(SimFieldFluke91XX::identification("9190")) + QLatin1Char(')');
    // The "-p" and "-r" entries differ from their siblings only in the true passed to the family
    // constructor; their descriptions call that a reference input.
    return {
        entry("fluke-73xx", "Fluke 7320/7321/7340/7341/7380/6331 bath",
            QString::fromLatin1(SimFieldFluke73XX::SerialNumber),
            [](Model m, Options) { return std::make_unique<SimFieldFluke73XX>(std::move(m)); }),
        entry("fluke-91xx", "Fluke 914X/917X/9190 dry well, model=9142 unless set", dryWell,
            [](Model m, Options o) {
                return std::make_unique<SimFieldFluke91XX>(std::move(m), false, dryWellModel(o));
            }),
        entry("fluke-91xx-p",
            "Fluke 914X-P/917X-P dry well with a reference input, model=9142 unless set",
            dryWell,
            [](Model m, Options o) {
                return std::make_unique<SimFieldFluke91XX>(std::move(m), true, dryWellModel(o));
            }),
        entry("fenra-d", "FENRA-D1/D2/D3 dry well",
            QString::fromLatin1(SimFieldObrixDry::Identification),
            [](Model m, Options) { return std::make_unique<SimFieldObrixDry>(std::move(m), false); }),
        entry("fenra-d-r", "FENRA-D1-R/D2-R/D3-R dry well with a reference input",
            QString::fromLatin1(SimFieldObrixDry::Identification),
            [](Model m, Options) { return std::make_unique<SimFieldObrixDry>(std::move(m), true); }),
        entry("obrix-b", "OBRIX-B1 to B5 bath", QString::fromLatin1(SimFieldObrixTank::SerialNumber),
            [](Model m, Options) { return std::make_unique<SimFieldObrixTank>(std::move(m), false); }),
        entry("obrix-b-r", "OBRIX-B1-R to B5-R bath with a reference input",
            QString::fromLatin1(SimFieldObrixTank::SerialNumber),
            [](Model m, Options) { return std::make_unique<SimFieldObrixTank>(std::move(m), true); }),
    };
}

} // namespace sim
