/*
 * Sets up a simulated SCPI dry well whose identification follows the given model number. Both
 * constructors, whether they share or own the thermal model, end in install(). install() starts
 * with the output off and binds each command to a fixed text, a silent acceptance or a computed
 * answer. The reference query is bound only when `reference` is set.
 */
#include "SimFieldFluke91XX.h"

#include "ThermalModel.h"

namespace sim {

SimFieldFluke91XX::SimFieldFluke91XX(
    ThermalModel *shared, bool reference, const QByteArray &modelNumber)
    : SimFieldSource(shared)
{
    install(reference, modelNumber);
}

SimFieldFluke91XX::SimFieldFluke91XX(
    std::unique_ptr<ThermalModel> owned, bool reference, const QByteArray &modelNumber)
    : SimFieldSource(std::move(owned))
{
    install(reference, modelNumber);
}

QByteArray SimFieldFluke91XX::identification(const QByteArray &modelNumber)
{
    return "FLUKE," + modelNumber + ",B" + modelNumber + "0,1.10";
}

void SimFieldFluke91XX::install(bool reference, const QByteArray &modelNumber)
{
    setOutput(false);
    const auto silent = [](const QByteArray &) -> Reply { return std::nullopt; };
    on("*IDN?", identification(modelNumber));
    on("SYST:COMM:SER:LIN 1", silent);
    onUnit("UNIT:TEMP ");
    onSetpoint("SOUR:SPO ");
    on("SOUR:SPO?", [this](const QByteArray &) -> Reply { return setpointAnswer(); });
    onOutputSwitch();
    on("SOUR:STAB:TEST?", [this](const QByteArray &) -> Reply { return stabilityAnswer(); });
    on("SOUR:SENS:DAT?", [this](const QByteArray &) -> Reply {
        return temperatureAnswer(model()->temperature(), 3);
    });
    // Without the reference input the instrument does not know the query: it stays silent.
    if (reference) {
        // Unlike SOUR:SENS:DAT?, which reads the block's own temperature, this reads the model's
        // reference temperature, also with three decimals.
        on("READ?", [this](const QByteArray &) -> Reply {
            return temperatureAnswer(model()->referenceTemperature(), 3);
        });
    }
}

} // namespace sim
