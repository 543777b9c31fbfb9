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

std::unique_ptr<Engine> makeEcho(const CatalogOptions &)
{
    return std::make_unique<EchoEngine>();
}

// A generic text instrument: identifies itself and echoes every other line.
std::unique_ptr<Engine> makeLine(const CatalogOptions &options)
{
    auto engine = std::make_unique<LineEngine>();
    engine->on("*IDN?",
        options.values.value(QStringLiteral("idn"), QStringLiteral("MERVO,SIM-LINE,0,1.0"))
            .toLatin1());
    engine->setFallback([](const QByteArray &command) -> Reply { return command; });
    return engine;
}

QList<CatalogEntry> build()
{
    QList<CatalogEntry> entries;
    entries.append({QStringLiteral("echo"), QStringLiteral("sends every byte back as it came"), makeEcho});
    entries.append({QStringLiteral("line"),
                    QStringLiteral("text lines: answers *IDN? (option idn=...), echoes any other line"), makeLine});
    entries.append({QStringLiteral("lx30-tc"),
                    QStringLiteral("LX30-TC logger, register frames (options address, serial, temperature, millivolts)"),
                    SimLX30TC::make});
    entries.append({QStringLiteral("lx31"),
                    QStringLiteral("LX31 logger, register frames (options address, serial, reading, scan in ms)"),
                    SimLX31::make});
    entries.append({QStringLiteral("lx30-rm"),
                    QStringLiteral("LX30-RM logger, text commands, 68 thermocouples and pressure (options recordings, rows, start; recordings DEMO1.. of rows seconds, a minute apart, the last ending when the simulator starts unless start=yyyy-MM-ddThh:mm:ss sets the first one's start)"),
                    SimLX30Logger::makeRM});
    entries.append({QStringLiteral("lx30-ht"),
                    QStringLiteral("LX30-HT logger, text commands, 15 PRTs and 4 humidity inputs (options recordings, rows, start; recordings DEMO1.. of rows seconds, a minute apart, the last ending when the simulator starts unless start=yyyy-MM-ddThh:mm:ss sets the first one's start)"),
                    SimLX30Logger::makeHT});
    entries.append(fieldCatalog());
    entries.append({QStringLiteral("fluke2638a"),
                    QStringLiteral("Fluke 2638A data-acquisition unit, SCPI (options idn, overload=101,102, "
                                   "and a channel number for its input: 101=23.5)"),
                    SimFlukeDaq::make2638A});
    entries.append({QStringLiteral("fluke1586a"),
                    QStringLiteral("Fluke 1586A data-acquisition unit, SCPI (options as fluke2638a)"),
                    SimFlukeDaq::make1586A});
    entries.append({QStringLiteral("fluke-15xx"),
                    QStringLiteral("Fluke 1523/1524/1551/1552 reference thermometer, text commands (options model, serial, temperature)"),
                    SimFluke15XX::make});
    entries.append({QStringLiteral("rt55a"),
                    QStringLiteral("RT55A reference thermometer, register frames (options address, serial, temperature)"),
                    SimRT55A::make});
    return entries;
}

} // namespace

QList<CatalogEntry> catalog()
{
    static const QList<CatalogEntry> entries = build();
    return entries;
}

const CatalogEntry *findInstrument(const QString &name)
{
    static const QList<CatalogEntry> entries = catalog();
    for (const CatalogEntry &entry : entries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace sim
