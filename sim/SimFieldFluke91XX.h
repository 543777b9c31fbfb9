#pragma once

#include "SimField.h"

namespace sim {

// A Fluke 914X/917X/9190 dry well (SCPI); with `reference` the "-P" model whose READ? gives the
// reference-thermometer input. The output starts off: the block holds ambient until switched on.
class SimFieldFluke91XX : public SimFieldSource
{
public:
    SimFieldFluke91XX(ThermalModel *shared, bool reference);
    SimFieldFluke91XX(std::unique_ptr<ThermalModel> owned, bool reference);

    static constexpr const char *Identification = "FLUKE,9142,B91420,1.10";

private:
    void install(bool reference);
};

} // namespace sim
