#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <memory>

#include "LineEngine.h"
#include "SimCatalog.h"

namespace sim {

class ThermalModel;

// What the simulated temperature sources share: the block or bath they control (a ThermalModel,
// shared with the thermometers and probes that sit in it, or owned), the unit they answer in,
// the set point as the instrument holds it, and the faults of their own protocol. Each family
// registers its commands as ordinary LineEngine handlers, so a test can still replace any one
// answer with `on(command, reply)`. Thread-safe.
class SimFieldSource : public LineEngine
{
public:
    // A model shared with the test (kept alive by the caller longer than the engine).
    explicit SimFieldSource(ThermalModel *shared);
    // A model of its own (the command line).
    explicit SimFieldSource(std::unique_ptr<ThermalModel> owned);
    ~SimFieldSource() override;

    ThermalModel *model() const;

    // "C" or "F", as the driver last set it.
    QByteArray unit() const;
    // The set point as the driver last wrote it, in ℃.
    double setpointCelsius() const;

    // Faults: the set point is echoed this far off (in the answering unit), so every read-back
    // mismatches; every number answered gets `suffix` appended (a trailing blank or a unit letter
    // the instrument does not normally send); temperatures are answered as `text` instead of a
    // number while it is not empty.
    void setReadBackOffset(double delta);
    void setNumberSuffix(const QByteArray &suffix);
    void setGarbledTemperature(const QByteArray &text);
    // Decimals of the echoed set point (-1: no trailing zeros, "150" for 150.00).
    void setEchoDecimals(int decimals);

protected:
    // Handlers every family registers in its own words, none of them answered: the unit letter
    // or the set point follows `prefix`; "OUTP:STAT 1" and "OUTP:STAT 0" switch the output.
    void onUnit(const QByteArray &prefix);
    void onSetpoint(const QByteArray &prefix);
    void onOutputSwitch();

    void storeUnit(const QByteArray &letter);
    void storeSetpoint(const QByteArray &text);
    void setOutput(bool on);
    QByteArray setpointAnswer() const;
    QByteArray temperatureAnswer(double celsius, int decimals) const;
    QByteArray stabilityAnswer() const;

private:
    QByteArray number(double value, int decimals) const;
    double toUnit(double celsius) const;
    double fromUnit(double value) const;

    std::unique_ptr<ThermalModel> ownModel;
    ThermalModel *thermal;
    mutable QMutex state;
    QByteArray unitLetter = "C";
    double setpointC = 0.0;
    double readBackOffset = 0.0;
    QByteArray suffix;
    QByteArray garbled;
    int echoDecimals = 2;
};

// The entries of the simulated temperature sources for the command line.
QList<CatalogEntry> fieldCatalog();

} // namespace sim
