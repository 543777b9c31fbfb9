#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <memory>

#include "LineEngine.h"

namespace sim {

struct CatalogOptions;

// The LX30-RM (68 thermocouple inputs and a pressure input "69") and LX30-HT (15 platinum
// resistance inputs and 4 humidity inputs "16" to "19") loggers: short text commands ending in
// CR LF, settings acknowledged with "SET OK", readings of the enabled channels, a memory of
// recordings listed by number and sent line by line in bursts. A command the logger does not
// accept is answered with "ERROR". Answers scripted with on() or onPrefix() replace the logger's.
class SimLX30Logger : public LineEngine
{
public:
    enum class Model { RM, HT };

    explicit SimLX30Logger(Model model);

    // The "*IDN?" answers.
    static constexpr const char *IdentificationRM = "LX30-RM,SN20240501,V2.10";
    static constexpr const char *IdentificationHT = "LX30-HT,SN20240502,V1.30";

    // For the command line: options recordings (how many demo recordings the memory holds,
    // default 2) and rows (rows in each, default 120).
    static std::unique_ptr<Engine> makeRM(const CatalogOptions &options);
    static std::unique_ptr<Engine> makeHT(const CatalogOptions &options);

    Model model() const;

    // What the logger's set-up holds (for tests).
    bool keyLocked() const;
    QDateTime clockSetTo() const;
    QByteArray thermocoupleType() const;
    QList<int> enabledChannels() const;
    double gain(int channel) const;
    double offset(int channel) const;
    bool voltageMode(int channel) const;
    bool logging() const;

    // The raw input of a channel: degrees (RM thermocouples, HT temperatures), millivolts in
    // voltage mode, kPa for the RM pressure input, %RH for HT humidity.
    void setInput(int channel, double value);
    // The channel answers this text instead of a number (an open probe: "OL", "----"); an
    // empty text goes back to the number.
    void setInputText(int channel, const QByteArray &text);
    // Every channel reads wallClockInput(channel) (SimClock.h) instead of its input.
    void setClockInputs(bool on);

    // The memory. Lines as the logger sends them, each ending in CR LF.
    void addRecording(const QByteArray &name, const QList<QByteArray> &lines);
    void clearRecordings();
    QList<QByteArray> recordingNames() const;
    // A count reported by "MEM:LOG:NFIL?" regardless of the memory (-1: the real count).
    void setReportedCount(int count);
    // A recording is sent in chunks of this many lines, `gapMs` apart (scaled by the instrument).
    void setBurst(int lines, int gapMs);

    void reset() override;

protected:
    Reply handle(const QByteArray &command) override;

private:
    struct ChannelSetup
    {
        double gain = 1.0;
        double offset = 0.0;
        bool volts = false;
    };

    Reply listCommand(const QByteArray &command, const QByteArray &head);
    Reply sendRecording(const QByteArray &argument);
    QByteArray readings() const;
    bool knownChannel(int channel) const;
    void clearSetup();

    const Model kind;
    mutable QMutex mutex;
    bool locked = false;
    QDateTime dateTime;
    QByteArray tcType = "K";
    QHash<int, ChannelSetup> setup;
    QList<int> enabled;
    QHash<int, double> inputs;
    QHash<int, QByteArray> inputTexts;
    bool clockInputs = false;
    bool loggingOn = false;
    QDateTime loggingStart;
    qint64 loggingStartMs = 0;
    QList<QPair<QByteArray, QList<QByteArray>>> memory;
    int reportedCount = -1;
    int burstLines = 50;
    int burstGapMs = 0;
};

} // namespace sim
