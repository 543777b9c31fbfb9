#pragma once

#include "SimField.h"

namespace sim {

// A Fluke 73XX/6331 bath: "word" queries, "word=value" settings, prefixed answers. It reports no
// stability state and always controls to its set point.
class SimFieldFluke73XX : public SimFieldSource
{
public:
    explicit SimFieldFluke73XX(ThermalModel *shared);
    explicit SimFieldFluke73XX(std::unique_ptr<ThermalModel> owned);

    static constexpr const char *SerialNumber = "A7340123";

private:
    void install();
};

} // namespace sim
