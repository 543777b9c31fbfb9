#include "SimFieldFluke91XX.h"

#include "ThermalModel.h"

namespace sim {

SimFieldFluke91XX::SimFieldFluke91XX(ThermalModel *shared, bool reference)
    : SimFieldSource(shared)
{
    install(reference);
}

SimFieldFluke91XX::SimFieldFluke91XX(std::unique_ptr<ThermalModel> owned, bool reference)
    : SimFieldSource(std::move(owned))
{
    install(reference);
}

void SimFieldFluke91XX::install(bool reference)
{
    setOutput(false);
    const auto silent = [](const QByteArray &) -> Reply { return std::nullopt; };
    on("*IDN?", Identification);
    on("SYST:COMM:SER:LIN 1", silent);
    onPrefix("UNIT:TEMP ", [this](const QByteArray &command) -> Reply {
        storeUnit(command.mid(10));
        return std::nullopt;
    });
    onPrefix("SOUR:SPO ", [this](const QByteArray &command) -> Reply {
        storeSetpoint(command.mid(9));
        return std::nullopt;
    });
    on("SOUR:SPO?", [this](const QByteArray &) -> Reply { return setpointAnswer(); });
    on("OUTP:STAT 1", [this](const QByteArray &) -> Reply {
        setOutput(true);
        return std::nullopt;
    });
    on("OUTP:STAT 0", [this](const QByteArray &) -> Reply {
        setOutput(false);
        return std::nullopt;
    });
    on("SOUR:STAB:TEST?", [this](const QByteArray &) -> Reply { return stabilityAnswer(); });
    on("SOUR:SENS:DAT?", [this](const QByteArray &) -> Reply {
        return temperatureAnswer(model()->temperature(), 3);
    });
    // Without the reference input the instrument does not know the query: it stays silent.
    if (reference) {
        on("READ?", [this](const QByteArray &) -> Reply {
            return temperatureAnswer(model()->referenceTemperature(), 3);
        });
    }
}

} // namespace sim
