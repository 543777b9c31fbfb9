#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

#include "LineEngine.h"

namespace sim {

struct CatalogOptions;
class ThermalModel;

// The Fluke reference thermometers 1523, 1524 (two channels) and 1551/1552: text commands ending
// in "\n" ("\r" ignored), replies ending in "\r\n". Answers "*IDN?", "READ? <channel>" (1523/1524)
// and "FETC?" (1551/1552) with the temperature of its probe, takes "UNIT:TEMP C|F" and
// "CAL:DEV:AUTO ON|OFF" without a reply; anything else goes unanswered. The probe sits in the
// shared thermal model when one is given (every channel reads its reference temperature), and
// reads a fixed temperature otherwise.
class SimFluke15XX : public LineEngine
{
public:
    enum class Model { F1523, F1524, F1551, F1552 };

    explicit SimFluke15XX(Model model = Model::F1524, ThermalModel *thermal = nullptr);

    // The serial number until one is set ("*IDN?": "FLUKE,<model>,<serial>,1.00").
    static constexpr const char *DefaultSerial = "A1234567";

    // For the command line: options model (1523, 1524, 1551, 1552), serial, temperature.
    static std::unique_ptr<Engine> make(const CatalogOptions &options);

    Model model() const;
    int channels() const;
    void setSerialNumber(const QByteArray &serial);
    void setThermalModel(ThermalModel *thermal);
    // The probe's temperature in ℃ when there is no thermal model.
    void setTemperature(int channel, double celsius);
    // A reading reply as given (for example "OL" for an open probe) instead of the temperature;
    // an empty optional puts the temperature back.
    void setReadingText(int channel, std::optional<QByteArray> text);

    // The unit letter last set ('C' until set otherwise).
    char unit() const;
    // The state CAL:DEV:AUTO was last set to (true until switched off).
    bool autoCalibration() const;

protected:
    Reply handle(const QByteArray &command) override;

private:
    Reply reading(int channel);

    mutable QMutex stateMutex;
    Model kind;
    QByteArray serial = DefaultSerial;
    ThermalModel *thermalModel = nullptr;
    QVector<double> temperatures;
    QVector<std::optional<QByteArray>> readingTexts;
    char unitLetter = 'C';
    bool autoCal = true;
};

} // namespace sim
