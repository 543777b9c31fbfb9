/*
 * Holds the list of simulated instruments the command line can start. Each entry pairs a name and
 * help text with a factory taking CatalogOptions and the identity the instrument reports without
 * options. build() runs once, on the first call to catalog(), and catalog() returns copies of that
 * list. findInstrument keeps its own static copy, so the pointers it returns remain valid until
 * the program ends. The field instruments come as a whole list from fieldCatalog() and sit between
 * the text loggers and the data-acquisition units in listing order.
 */
#include "SimCatalog.h"

#include "LineEngine.h"
#include "SimFlukeDaq.h"
#include "SimLX30Logger.h"
#include "SimLX30TC.h"
#include "SimLX31.h"
#include "SimField.h"
#include "SimFluke15XX.h"
#include "SimRT55A.h"

namespace sim {

namespace {

// Used both as the default *IDN? answer and as the identity in the line instrument's catalog
// entry.
constexpr const char *LineIdentification = "MERVO,SIM-LINE,0,1.0";

// Ignores its options. All factories share one signature so the catalog can store them in one
// std::function type.
std::unique_ptr<Engine> makeEcho(const CatalogOptions &)
{
    return std::make_unique<EchoEngine>();
}

// A generic text instrument: identifies itself and echoes every other line.
std::unique_ptr<Engine> makeLine(const CatalogOptions &options)
{
    // The "idn" option replaces the default answer, and the text is sent as Latin-1 bytes.
    auto engine = std::make_unique<LineEngine>();
    engine->on("*IDN?",
        options.values.value(QStringLiteral("idn"), QString::fromLatin1(LineIdentification))
            .toLatin1());
    // Every line other than *IDN? comes back unchanged as the reply.
    engine->setFallback([](const QByteArray &command) -> Reply { return command; });
    return engine;
}

QList<CatalogEntry> build()
{
    QList<CatalogEntry> entries;
    const auto text = [](const char *identity) { return QString::fromLatin1(identity); };
    // An empty identity: the echo instrument has nothing to report.
    entries.append({QStringLiteral("echo"), QStringLiteral("sends every byte back as it came"), makeEcho, QString()});
    entries.append({QStringLiteral("line"),
                    QStringLiteral("text lines: answers *IDN? (option idn=...), echoes any other line"), makeLine,
                    text(LineIdentification)});
    entries.append({ QStringLiteral("lx30-tc"),
        QStringLiteral(
            "LX30-TC logger, register frames (options address, serial, temperature, millivolts, "
            "scan in ms; inputs=clock: input n reads n*100000 + the seconds since midnight; "
            "resent=earlier: a reading asked for while the logger measures is answered at once "
            "with the reading under way)"),
        SimLX30TC::make, text(SimRegisterLogger::DefaultSerial) });
    entries.append({ QStringLiteral("lx31"),
        QStringLiteral("LX31 logger, register frames (options address, serial, reading, scan in "
                       "ms; inputs=clock: input n reads n*100000 + the seconds since midnight)"),
        SimLX31::make, text(SimLX31::DefaultSerial) });
    entries.append({QStringLiteral("lx30-rm"),
                    QStringLiteral("LX30-RM logger, text commands, 68 thermocouples and pressure (options recordings, rows, start; recordings DEMO1.. of rows seconds, a minute apart, the last ending when the simulator starts unless start=yyyy-MM-ddThh:mm:ss sets the first one's start; inputs=clock: channel n reads n*100000 + the seconds since midnight)"),
                    SimLX30Logger::makeRM, text(SimLX30Logger::IdentificationRM)});
    entries.append({QStringLiteral("lx30-ht"),
                    QStringLiteral("LX30-HT logger, text commands, 15 PRTs and 4 humidity inputs (options recordings, rows, start; recordings DEMO1.. of rows seconds, a minute apart, the last ending when the simulator starts unless start=yyyy-MM-ddThh:mm:ss sets the first one's start)"),
                    SimLX30Logger::makeHT, text(SimLX30Logger::IdentificationHT)});
    // fieldCatalog() returns several entries, which are appended in its order.
    entries.append(fieldCatalog());
    entries.append({QStringLiteral("fluke2638a"),
                    QStringLiteral("Fluke 2638A data-acquisition unit, SCPI (options idn, overload=101,102, "
                                   "inputs=clock: channel SNN reads NN*100000 + the seconds since midnight, "
                                   "and a channel number for its input: 101=23.5)"),
                    SimFlukeDaq::make2638A, text(SimFlukeDaq::Identification2638A)});
    entries.append({QStringLiteral("fluke1586a"),
                    QStringLiteral("Fluke 1586A data-acquisition unit, SCPI (options as fluke2638a)"),
                    SimFlukeDaq::make1586A, text(SimFlukeDaq::Identification1586A)});
    entries.append({QStringLiteral("fluke-15xx"),
                    QStringLiteral("Fluke 1523/1524/1551/1552 reference thermometer, text commands (options model, serial, temperature)"),
                    SimFluke15XX::make,
                    QStringLiteral("FLUKE,1524,%1,1.00").arg(text(SimFluke15XX::DefaultSerial))});
    entries.append({QStringLiteral("rt55a"),
                    QStringLiteral("RT55A reference thermometer, register frames (options address, serial, temperature)"),
                    SimRT55A::make, text(SimRT55A::DefaultSerial)});
    return entries;
}

} // namespace

QList<CatalogEntry> catalog()
{
    // Built on the first call only, and C++ guarantees that initialisation runs once even when
    // several threads call at the same time.
    static const QList<CatalogEntry> entries = build();
    return entries;
}

const CatalogEntry *findInstrument(const QString &name)
{
    static const QList<CatalogEntry> entries = catalog();
    for (const CatalogEntry &entry : entries) {
        // Case-insensitive, so "ECHO" finds "echo"; if two names differed only in case, the
        // earlier one would win.
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace sim
