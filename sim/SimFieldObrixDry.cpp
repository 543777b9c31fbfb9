/*
 * Sets up a simulated dry well that takes words with a blank before the value. Both constructors
 * call install(), which starts with the output off and binds identification, unit, set point,
 * output switch, stability and temperature commands. READ? is bound only when `reference` is set.
 */
#include "SimFieldObrixDry.h"

#include "ThermalModel.h"

namespace sim {

SimFieldObrixDry::SimFieldObrixDry(ThermalModel *shared, bool reference)
    : SimFieldSource(shared)
{
    install(reference);
}

SimFieldObrixDry::SimFieldObrixDry(std::unique_ptr<ThermalModel> owned, bool reference)
    : SimFieldSource(std::move(owned))
{
    install(reference);
}

void SimFieldObrixDry::install(bool reference)
{
    setOutput(false);
    setEchoDecimals(-1);
    // Appending ".0" supplies the two-character tail that the class comment says the driver cuts
    // off.
    on("*IDN?", QByteArray(Identification) + ".0");
    onUnit("u ");
    onSetpoint("s ");
    on("s", [this](const QByteArray &) -> Reply { return setpointAnswer(); });
    onOutputSwitch();
    on("SOUR1:STAB:TEST?", [this](const QByteArray &) -> Reply { return stabilityAnswer(); });
    on("t", [this](const QByteArray &) -> Reply {
        return temperatureAnswer(model()->temperature(), 2);
    });
    if (reference) {
        on("READ?", [this](const QByteArray &) -> Reply {
            return temperatureAnswer(model()->referenceTemperature(), 3);
        });
    }
}

} // namespace sim
