#pragma once

#include "SimField.h"

namespace sim {

// The maker's OBRIX-B baths: "word=value" settings and prefixed answers that carry blanks and
// the unit letter ("t: 25.00 C"); with `reference` the "-R" model whose "r" gives the
// reference-probe input. It always controls to its set point.
class SimFieldObrixTank : public SimFieldSource
{
public:
    SimFieldObrixTank(ThermalModel *shared, bool reference);
    SimFieldObrixTank(std::unique_ptr<ThermalModel> owned, bool reference);

    static constexpr const char *SerialNumber = "B3-200581";

private:
    void install(bool reference);
    QByteArray withUnit(const QByteArray &prefix, const QByteArray &number) const;
};

} // namespace sim
