#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

#include "LineEngine.h"
#include "SimCatalog.h"

namespace sim {

class Clock;
class ThermalModel;

// The Fluke 2638A and 1586A data-acquisition units: SCPI lines, queries answered with one line
// ending in CR LF, set-up commands never answered. A command the unit does not take (unknown
// header, a value out of range, a channel the unit has not got, a curve of the other model)
// changes nothing and goes into the error queue, read with "SYST:ERR?" or errors().
//
// Channels: "001" the front reference input; "SNN" input NN (01 to 22) of module slot S (1 to 3
// on the 2638A, 1 and 2 on the 1586A); inputs 21 and 22 measure voltage only. "READ?" answers
// one value per channel switched on, in scan order: "001" first, then the module channels in
// rising order (so a junction probe on "101" comes before the other channels). A value is the
// channel's input (setInput; degrees Celsius for temperature functions, shown in Fahrenheit
// after "UNIT:TEMP F"), scaled M*x+B when "CALC:SCAL:STAT ON", written "+2.345600E+01"; an
// overloaded input reads "+9.9E+37".
//
// Logging ("DATA:LOG:AUTO ON") records a row per scan interval (FAST 1 s, MED 2 s, SLOW 5 s of
// the instrument's clock) into a recording named "LOG_yyyyMMdd_hhmmss" by the unit's clock
// ("SYST:DATE", "SYST:TIME"); a recording in progress is listed and read with the rows so far.
// Recordings: "Record,Time,CH 101 (C),..." then "n,yyyy-MM-dd hh:mm:ss.zzz,values", each line
// with CR LF, sent in bursts (setBurst); the first burst carries the command's scripted fault.
class SimFlukeDaq : public LineEngine
{
public:
    enum class Model { Fluke2638A, Fluke1586A };

    struct ChannelSetup
    {
        // "TC", "THER", "FTH", "RTD", "TRTD", "FRTD", "VOLT", "VOLT:AC", "CURR", "CURR:AC",
        // "RES", "FRES", "FREQ"; empty while the channel has no function.
        QByteArray function;
        // Setting -> its argument as received ("TEMP:TC:TYPE" -> "K", "TEMP:FRTD:ABC:COEF" ->
        // "a,b,c").
        QMap<QByteArray, QByteArray> settings;
        bool scaling = false;
        double gain = 1.0;
        double offset = 0.0;
    };

    static constexpr const char *Overload = "+9.9E+37";
    // The "*IDN?" answers of a unit started alone.
    static constexpr const char *Identification2638A = "FLUKE,2638A,9876543,1.20";
    static constexpr const char *Identification1586A = "FLUKE,1586A,1234567,2.10";

    explicit SimFlukeDaq(Model model);

    // For the command line: options "idn", "overload" (channel numbers separated by ","),
    // "inputs=clock" (setClockInputs) and channel numbers with their input ("101" -> "23.5").
    static std::unique_ptr<Engine> make2638A(const CatalogOptions &options);
    static std::unique_ptr<Engine> make1586A(const CatalogOptions &options);

    Model model() const;
    // The "*IDN?" answer (default Identification2638A or Identification1586A).
    void setIdentity(const QByteArray &identity);

    // The channel map.
    void setInput(const QString &channel, double value);
    void setOverload(const QString &channel, bool overloaded);
    // Every module channel SNN reads wallClockInput(NN) (SimClock.h) instead of its input.
    void setClockInputs(bool on);
    // Binds the channels to a shared thermal model (a calibration rig): "001" then reads the
    // reference thermometer, a module channel in `probes` reads that probe of the model. Bound
    // values are written with 12 decimals of mantissa, so a reading keeps at least 6 decimals.
    void bindModel(ThermalModel *model, const QHash<QString, int> &probes);

    // What the unit holds (for tests).
    QStringList scanList() const;
    ChannelSetup channel(const QString &number) const;
    QByteArray rate() const;
    QByteArray temperatureUnit() const;
    QDateTime unitTime() const;
    bool logging() const;
    QList<QByteArray> errors() const;
    // An entry put into the error queue as if a command had been refused ("-113,\"...\"").
    void queueError(const QByteArray &entry);
    // From now on every channel command with this header ("TEMP:FRTD:SPRT:COEF:HIGH") is refused
    // as out of range (-222), as by a unit that checks those values more strictly.
    void refuseHeader(const QByteArray &header);
    // Commands handled so far: once it equals the recorder's count, every command received has
    // taken effect.
    int handledCount() const;

    // The memory. Lines without their line end.
    void addRecording(const QByteArray &name, const QList<QByteArray> &lines);
    QList<QByteArray> recordingNames() const;
    QList<QByteArray> recording(const QByteArray &name) const;
    void setBurst(int lines, int gapMs);

    // Switched off and on: channels, rate, unit and logging as after "*RST", the error queue
    // empty (the recordings in memory stay). "*CLS" empties the error queue alone.
    void powerCycle();

    void reset() override;

protected:
    Reply handle(const QByteArray &command) override;

private:
    struct Recording
    {
        QByteArray name;
        QList<QByteArray> lines;
    };

    Reply channelCommand(const QByteArray &body, const QByteArray &list);
    bool applySetting(ChannelSetup &setup, const QString &number, const QByteArray &header,
        const QByteArray &argument) const;
    Reply sendRecording(const QByteArray &argument);
    void refuse(const QByteArray &command, int code, const char *text);
    bool knownChannel(const QString &number) const;
    QByteArray valueText(const QString &number, int row) const;
    QByteArray readings(int row) const;
    QList<QByteArray> activeRecordingLines(qint64 nowMs) const;
    QList<Recording> memoryNow() const;
    qint64 nowMs() const;
    int intervalMs() const;
    void clearSetup();

    const Model kind;
    mutable QMutex mutex;
    Clock *clockSeen = nullptr;
    QByteArray identity;
    QHash<QString, ChannelSetup> setups;
    QStringList enabled;
    QHash<QString, double> inputs;
    QHash<QString, bool> overloads;
    QByteArray rateWord = "FAST";
    QByteArray tempUnit = "C";
    QDate date;
    QTime time;
    qint64 timeSetAtMs = 0;
    bool loggingOn = false;
    QByteArray loggingName;
    QDateTime loggingStart;
    qint64 loggingStartMs = 0;
    QStringList loggingChannels;
    QList<Recording> memory;
    QList<QByteArray> errorQueue;
    QList<QByteArray> errorLog;
    QList<QByteArray> refusedHeaders;
    int handled = 0;
    ThermalModel *boundModel = nullptr;
    QHash<QString, int> boundProbes;
    bool clockInputs = false;
    int burstLines = 50;
    int burstGapMs = 0;
};

} // namespace sim
