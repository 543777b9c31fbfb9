#pragma once

#include "SimField.h"

namespace sim {

// A Fluke 914X/917X/9190 dry well (SCPI); with `reference` the "-P" model whose READ? gives the
// reference-thermometer input. It identifies itself by its model number ("9142", "9190", ...).
// The output starts off: the block holds ambient until switched on.
class SimFieldFluke91XX : public SimFieldSource
{
public:
    SimFieldFluke91XX(ThermalModel *shared, bool reference, const QByteArray &modelNumber = DefaultModel);
    SimFieldFluke91XX(
        std::unique_ptr<ThermalModel> owned, bool reference, const QByteArray &modelNumber = DefaultModel);

    static constexpr const char *DefaultModel = "9142";
    // The "*IDN?" answer of the default model.
    static constexpr const char *Identification = "FLUKE,9142,B91420,1.10";
    // The "*IDN?" answer of a model: "FLUKE,<model>,B<model>0,1.10".
    static QByteArray identification(const QByteArray &modelNumber);

private:
    void install(bool reference, const QByteArray &modelNumber);
};

} // namespace sim
