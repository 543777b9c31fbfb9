#pragma once

#include "SimField.h"

namespace sim {

// The maker's FENRA-D dry wells: SCPI-like words with a blank before the value; with `reference`
// the "-R" model whose READ? gives the reference-probe input. The output starts off.
class SimFieldObrixDry : public SimFieldSource
{
public:
    SimFieldObrixDry(ThermalModel *shared, bool reference);
    SimFieldObrixDry(std::unique_ptr<ThermalModel> owned, bool reference);

    // The identification ends in a two-character tail the driver cuts off.
    static constexpr const char *Identification = "VELQO-ELEC,FENRA-D2,D2000417,V2";

private:
    void install(bool reference);
};

} // namespace sim
