#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "SimInstrument.h"
#include "ThermalModel.h"

class QCoreApplication;

namespace sim {

class Clock;

// A probe calibration without hardware: a temperature source, a reference thermometer and a
// data-acquisition unit whose probes sit in the source's block, all on one clock and one thermal
// model. The source and the thermometer listen on pseudo-terminals, the unit on loopback TCP.
//
//     sim::CalibrationRig rig(&clock);             // defaults: 91XX dry well, 15XX, 2638A
//     rig.setProbeError(0, { 0.1, 0.001, 2e-5 });  // probe 0 sits on the first probe channel
//     QVERIFY(rig.start());
//     // rig.source().portName(), rig.thermometer()->portName(), rig.unit().tcpPort()
class CalibrationRig
{
public:
    enum class Source {
        DryWell91XX, // "FLUKE 9190": the source's own stability verdict
        Bath73XX, // "FLUKE 7340": stability judged by the software window
        DryWell91XXP, // "FLUKE 914X-P": a reference input read through the source
    };
    enum class Reference {
        Thermometer15XX, // a 1524 on its own pseudo-terminal
        UnitInput, // the unit's input 001
        SourceInput, // the source's reference input (needs DryWell91XXP)
    };
    enum class Unit { Fluke2638A, Fluke1586A };

    struct Options
    {
        Source source = Source::DryWell91XX;
        Reference reference = Reference::Thermometer15XX;
        Unit unit = Unit::Fluke2638A;
        // Probe k sits on probeChannels[k].
        QStringList probeChannels { "101", "102", "103", "104" };
        double startTemperature = 25.0;
        // Seconds for the block to close 1/e of the way to a new set point.
        double timeConstant = 60.0;
        // Noise of the source's sensor (the probes share it) and of the reference.
        double noise = 0.0;
        double referenceNoise = -1.0;
        quint32 seed = 1;
    };

    // `clock` is shared with the caller (kept alive longer than the rig); null: a real-time
    // clock of its own.
    explicit CalibrationRig(Clock *clock = nullptr);
    CalibrationRig(const Options &options, Clock *clock = nullptr);
    ~CalibrationRig();
    CalibrationRig(const CalibrationRig &) = delete;
    CalibrationRig &operator=(const CalibrationRig &) = delete;

    bool start();
    void stop();

    const Options &options() const { return opts; }
    ThermalModel &model() { return *thermal; }
    Clock &clock() { return *activeClock; }
    void setProbeError(int probe, const ThermalModel::ProbeError &error);

    Instrument &source() { return *sourceInst; }
    // Null unless the reference is a 15XX.
    Instrument *thermometer() { return thermometerInst.get(); }
    Instrument &unit() { return *unitInst; }

    // The model strings the settings pages use for the three instruments.
    QString sourceModel() const;
    // "FLUKE 1524-1", "2638A-CH001"/"1586A-CH001", or the source's model for its reference input.
    QString referenceType() const;
    QString unitModel() const;

    // One line per instrument: "<role> <model> <where>".
    QStringList addresses() const;

    // What the rig's instruments answer when asked who they are. The unit has a serial number of
    // its own, so that it can be registered beside a unit started alone.
    static constexpr const char *UnitIdentification2638A = "FLUKE,2638A,9876550,1.20";
    static constexpr const char *UnitIdentification1586A = "FLUKE,1586A,1234580,2.10";
    static constexpr const char *SourceModelNumber = "9190";
    static constexpr const char *SourceModelNumberP = "9142";
    // The identities of every instrument the rig can start, for the command line's listing.
    static QString identities();

    // `mervo_sim rig [options]`: starts a rig and prints its addresses until interrupted.
    static int runCommand(QCoreApplication &app);

private:
    Options opts;
    std::unique_ptr<Clock> ownClock;
    Clock *activeClock = nullptr;
    std::unique_ptr<ThermalModel> thermal;
    std::unique_ptr<Instrument> sourceInst;
    std::unique_ptr<Instrument> thermometerInst;
    std::unique_ptr<Instrument> unitInst;
};

} // namespace sim
