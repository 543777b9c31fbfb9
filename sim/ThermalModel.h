#pragma once

#include <QMap>
#include <QMutex>

#include <random>

namespace sim {

class Clock;

// The block or bath of a simulated temperature source, shared with the thermometers and probes
// that sit in it. First-order approach to the set point (optionally limited to a ramp rate),
// with noise on every reading and the source's own stability verdict. Time comes from a
// sim::Clock, so a test can run an hour of settling in milliseconds. Thread-safe.
class ThermalModel
{
public:
    struct ProbeError
    {
        double a = 0.0; // a probe reads T + a + b*T + c*T*T + d*T*T*T
        double b = 0.0;
        double c = 0.0;
        double d = 0.0;
        double sigma = 0.0; // the probe's own noise, beside the block's
    };

    explicit ThermalModel(Clock *clock, double startTemperature = 25.0);

    void setSetpoint(double celsius);
    double setpoint() const;
    // Output off: the block drifts back to ambient.
    void setOutput(bool on);
    bool output() const;
    void setAmbient(double celsius);
    // Seconds for the remaining difference to shrink to 1/e.
    void setTimeConstant(double seconds);
    // Fastest change in ℃ per minute (0 = no limit).
    void setMaxRate(double celsiusPerMinute);
    // Standard deviation of the noise added to each reading.
    void setNoise(double sigma);
    void setSeed(quint32 seed);
    // The reference thermometer's own noise; below 0 (the default) it is half the block's.
    void setReferenceNoise(double sigma);
    // Stable when the block has stayed within `band` of the set point for `holdSeconds`.
    void setStabilityCriterion(double band, double holdSeconds);
    // A fault: the temperature swings by ± amplitude every `periodSeconds`, so it never settles.
    void setFlapping(double amplitude, double periodSeconds = 10.0);

    // The block temperature now, without noise.
    double trueTemperature();
    // A reading of the source's own sensor (with noise).
    double temperature();
    // What the reference thermometer in the block reads (its own noise, no error).
    double referenceTemperature();
    // What probe `index` reads (with its injected error and noise).
    double probeTemperature(int index);
    // May change between two runs (a drift).
    void setProbeError(int index, ProbeError error);
    ProbeError probeError(int index) const;
    bool isStable();
    // Seconds the block has been within the band (0 when outside).
    double secondsInBand();

private:
    void advanceTo(double seconds);
    double flapOffset(double seconds) const;
    double noise();
    double noise(double deviation);

    mutable QMutex mutex;
    Clock *clock;
    double lastSeconds = 0.0;
    double current;
    double target;
    double ambient = 25.0;
    bool outputOn = true;
    double tau = 60.0;
    double maxRate = 0.0;
    double sigma = 0.0;
    double referenceSigma = -1.0;
    double band = 0.1;
    double hold = 60.0;
    double inBandSince = -1.0;
    double flapAmplitude = 0.0;
    double flapPeriod = 10.0;
    std::mt19937 random;
    QMap<int, ProbeError> probeErrors;
};

} // namespace sim
