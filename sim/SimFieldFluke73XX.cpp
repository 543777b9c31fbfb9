/*
 * Sets up a simulated bath that answers short text commands. Both constructors, whether they share
 * or own the thermal model, call install(). install() switches the output on and binds each
 * command word to a fixed or computed answer with a prefix.
 */
#include "SimFieldFluke73XX.h"

#include "ThermalModel.h"

namespace sim {

SimFieldFluke73XX::SimFieldFluke73XX(ThermalModel *shared)
    : SimFieldSource(shared)
{
    install();
}

SimFieldFluke73XX::SimFieldFluke73XX(std::unique_ptr<ThermalModel> owned)
    : SimFieldSource(std::move(owned))
{
    install();
}

void SimFieldFluke73XX::install()
{
    setOutput(true);
    on("sn", QByteArray("sn:") + SerialNumber);
    on("lf=on", [](const QByteArray &) -> Reply { return std::nullopt; });
    onUnit("u=");
    onSetpoint("s=");
    on("s", [this](const QByteArray &) -> Reply { return QByteArray("set:") + setpointAnswer(); });
    on("t", [this](const QByteArray &) -> Reply {
        return QByteArray("t:") + temperatureAnswer(model()->temperature(), 2);
    });
}

} // namespace sim
