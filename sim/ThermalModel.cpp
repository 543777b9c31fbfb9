/*
 * Simulates one temperature block whose state advances only when asked. Every public read or
 * change first calls advanceTo with the shared clock's time, which integrates from the last time
 * seen, so no timer is needed and a fast clock shortens long settling. While the output is on, the
 * block moves exponentially toward the set point; while it is off, toward ambient. The move can be
 * clamped to a maximum rate. Readings add a square-wave flap offset and normal noise from one
 * seeded generator. The in-band start time tracked during integration drives isStable and
 * secondsInBand. One mutex guards all state, and the private helpers expect it to be held.
 */
#include "ThermalModel.h"

#include <QMutexLocker>

#include <cmath>

#include "SimClock.h"

namespace sim {

namespace {

// Integration step: fine enough for the ramp limit and the band entry time, coarse enough to
// run hours of simulated time at once.
constexpr double StepSeconds = 0.5;

} // namespace

ThermalModel::ThermalModel(Clock *sharedClock, double startTemperature)
    : clock(sharedClock)
    , current(startTemperature)
    , target(startTemperature)
    , ambient(startTemperature)
    , random(12345u)
{
    // Integration starts from the clock's time at construction, so nothing before that moment is
    // simulated.
    lastSeconds = clock ? clock->nowSeconds() : 0.0;
}

void ThermalModel::advanceTo(double seconds)
{
    // Time never runs backwards here: an earlier or equal time changes nothing.
    if (seconds <= lastSeconds)
        return;
    // The goal is fixed for the whole interval. This is why the setters that change it advance to
    // now first.
    const double goal = outputOn ? target : ambient;
    double t = lastSeconds;
    while (t < seconds) {
        const double dt = qMin(StepSeconds, seconds - t);
        // Each step is the exact first-order step over dt. With goal 100, current 25, tau 60 and
        // dt 0.5, it is 75 × (1 − e^(−0.5/60)) ≈ 0.62.
        double step = (goal - current) * (1.0 - std::exp(-dt / tau));
        if (maxRate > 0.0) {
            // maxRate is per minute: 6 ℃/min with dt 0.5 allows at most 6 / 60 × 0.5 = 0.05 ℃ per
            // step.
            const double limit = maxRate / 60.0 * dt;
            step = qBound(-limit, step, limit);
        }
        current += step;
        t += dt;
        // The band test uses the flapped value. Once the block has settled on the set point, a
        // flap amplitude larger than the band keeps it out of band on both halves of the swing.
        const bool inBand = outputOn && std::fabs(current + flapOffset(t) - target) <= band;
        if (!inBand)
            inBandSince = -1.0;
        else if (inBandSince < 0.0)
            inBandSince = t;
    }
    lastSeconds = seconds;
}

double ThermalModel::flapOffset(double seconds) const
{
    if (flapAmplitude <= 0.0 || flapPeriod <= 0.0)
        return 0.0;
    // High in the first half of each period, low in the second. With period 10, seconds 3 gives
    // floor(3/5) = 0, which is even, so +amplitude; seconds 7 gives 1, which is odd, so
    // −amplitude.
    const bool high = static_cast<long long>(std::floor(seconds / (flapPeriod / 2.0))) % 2 == 0;
    return high ? flapAmplitude : -flapAmplitude;
}

double ThermalModel::noise()
{
    return noise(sigma);
}

double ThermalModel::noise(double deviation)
{
    // A deviation of zero or below draws nothing, so the generator's sequence does not move on.
    if (deviation <= 0.0)
        return 0.0;
    std::normal_distribution<double> distribution(0.0, deviation);
    return distribution(random);
}

void ThermalModel::setReferenceNoise(double newSigma)
{
    QMutexLocker lock(&mutex);
    referenceSigma = newSigma;
}

ThermalModel::ProbeError ThermalModel::probeError(int index) const
{
    QMutexLocker lock(&mutex);
    return probeErrors.value(index);
}

void ThermalModel::setSetpoint(double celsius)
{
    QMutexLocker lock(&mutex);
    advanceTo(clock->nowSeconds());
    // Only a real change of set point restarts the hold; setting the same value again keeps the
    // time already counted.
    if (celsius != target)
        inBandSince = -1.0;
    target = celsius;
}

double ThermalModel::setpoint() const
{
    QMutexLocker lock(&mutex);
    return target;
}

void ThermalModel::setOutput(bool on)
{
    QMutexLocker lock(&mutex);
    advanceTo(clock->nowSeconds());
    outputOn = on;
    // Output off clears the in-band time. It cannot start again until the output is back on,
    // because the band test requires outputOn.
    if (!on)
        inBandSince = -1.0;
}

bool ThermalModel::output() const
{
    QMutexLocker lock(&mutex);
    return outputOn;
}

void ThermalModel::setAmbient(double celsius)
{
    QMutexLocker lock(&mutex);
    ambient = celsius;
}

void ThermalModel::setTimeConstant(double seconds)
{
    QMutexLocker lock(&mutex);
    // Floored at 1 ms, so −dt/tau stays finite.
    tau = seconds > 0.001 ? seconds : 0.001;
}

void ThermalModel::setMaxRate(double celsiusPerMinute)
{
    QMutexLocker lock(&mutex);
    // Zero or a negative value switches the rate limit off.
    maxRate = celsiusPerMinute > 0.0 ? celsiusPerMinute : 0.0;
}

void ThermalModel::setNoise(double newSigma)
{
    QMutexLocker lock(&mutex);
    sigma = newSigma > 0.0 ? newSigma : 0.0;
}

void ThermalModel::setSeed(quint32 seed)
{
    QMutexLocker lock(&mutex);
    // Reseeding restarts the noise sequence, so the same seed and the same calls give the same
    // readings.
    random.seed(seed);
}

void ThermalModel::setStabilityCriterion(double newBand, double holdSeconds)
{
    // There is no advanceTo before the change, so the next read applies the new band and hold to
    // the whole interval since the last read.
    QMutexLocker lock(&mutex);
    band = newBand;
    hold = holdSeconds;
}

void ThermalModel::setFlapping(double amplitude, double periodSeconds)
{
    QMutexLocker lock(&mutex);
    advanceTo(clock->nowSeconds());
    flapAmplitude = amplitude > 0.0 ? amplitude : 0.0;
    flapPeriod = periodSeconds;
    // Any change to flapping restarts the in-band time.
    inBandSince = -1.0;
}

double ThermalModel::trueTemperature()
{
    QMutexLocker lock(&mutex);
    const double now = clock->nowSeconds();
    advanceTo(now);
    return current + flapOffset(now);
}

double ThermalModel::temperature()
{
    QMutexLocker lock(&mutex);
    const double now = clock->nowSeconds();
    advanceTo(now);
    return current + flapOffset(now) + noise();
}

double ThermalModel::referenceTemperature()
{
    QMutexLocker lock(&mutex);
    const double now = clock->nowSeconds();
    advanceTo(now);
    // The reference sits in the block itself: half the source sensor's noise unless it has its own.
    if (referenceSigma >= 0.0)
        return current + flapOffset(now) + noise(referenceSigma);
    return current + flapOffset(now) + noise() / 2.0;
}

double ThermalModel::probeTemperature(int index)
{
    QMutexLocker lock(&mutex);
    const double now = clock->nowSeconds();
    advanceTo(now);
    const double t = current + flapOffset(now);
    // An index never set gives all-zero coefficients and zero sigma, so the probe reads the block
    // plus the block's noise.
    const ProbeError e = probeErrors.value(index);
    // The error polynomial is applied to the flapped block temperature, then the block's noise and
    // the probe's own noise are added as separate draws. With a = 0.1 and b = 0.001 at T = 100,
    // the probe reads 100 + 0.1 + 0.1 = 100.2 before noise.
    return t + e.a + e.b * t + e.c * t * t + e.d * t * t * t + noise() + noise(e.sigma);
}

void ThermalModel::setProbeError(int index, ProbeError error)
{
    QMutexLocker lock(&mutex);
    probeErrors.insert(index, error);
}

bool ThermalModel::isStable()
{
    QMutexLocker lock(&mutex);
    const double now = clock->nowSeconds();
    advanceTo(now);
    // Stable only after hold seconds spent in band without a break: with hold 60 and in band since
    // 100, it is stable from 160 on.
    return inBandSince >= 0.0 && now - inBandSince >= hold;
}

double ThermalModel::secondsInBand()
{
    QMutexLocker lock(&mutex);
    const double now = clock->nowSeconds();
    advanceTo(now);
    return inBandSince >= 0.0 ? now - inBandSince : 0.0;
}

} // namespace sim
