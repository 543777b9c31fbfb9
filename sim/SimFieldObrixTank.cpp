/*
 * Sets up a simulated bath that takes "word=value" settings and gives prefixed answers. install()
 * binds the commands. Set-point, temperature and reference answers pass through withUnit(), which
 * adds blanks and the unit letter. The stability answer only gets its "st:" prefix. The output is
 * switched on from the start.
 */
#include "SimFieldObrixTank.h"

#include "ThermalModel.h"

namespace sim {

SimFieldObrixTank::SimFieldObrixTank(ThermalModel *shared, bool reference)
    : SimFieldSource(shared)
{
    install(reference);
}

SimFieldObrixTank::SimFieldObrixTank(std::unique_ptr<ThermalModel> owned, bool reference)
    : SimFieldSource(std::move(owned))
{
    install(reference);
}

QByteArray SimFieldObrixTank::withUnit(const QByteArray &prefix, const QByteArray &number) const
{
    // With prefix "t:", number "25.00" and unit C, the result is "t: 25.00 C".
    return prefix + " " + number + " " + unit();
}

void SimFieldObrixTank::install(bool reference)
{
    setOutput(true);
    on("sn", QByteArray("sn:") + SerialNumber);
    on("lf=on", [](const QByteArray &) -> Reply { return std::nullopt; });
    onUnit("u=");
    onSetpoint("s=");
    on("s", [this](const QByteArray &) -> Reply { return withUnit("set:", setpointAnswer()); });
    // There is no blank after "st:" and no unit, because this answer does not go through
    // withUnit().
    on("st", [this](const QByteArray &) -> Reply { return "st:" + stabilityAnswer(); });
    on("t", [this](const QByteArray &) -> Reply {
        return withUnit("t:", temperatureAnswer(model()->temperature(), 2));
    });
    if (reference) {
        on("r", [this](const QByteArray &) -> Reply {
            return withUnit("r:", temperatureAnswer(model()->referenceTemperature(), 2));
        });
    }
}

} // namespace sim
