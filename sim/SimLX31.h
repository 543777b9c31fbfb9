#pragma once

#include <QByteArray>
#include <QHash>
#include <QVector>

#include <memory>

#include "SimRegisterLogger.h"

namespace sim {

struct CatalogOptions;

// The LX31 multi-function logger: 26 inputs, each set by a configuration word (0x1020 + i) and
// coefficients or gain and offset (0x0010 + 2i, by register count), an enable mask (0x1017), a
// fixed junction temperature (0x01F0); writing 1 to 0x101A takes one scan and answers with one
// float per enabled input, in input order. Check value least significant byte first. Several
// replies have lengths no standard responder gives: 0x1018 is acknowledged in 6 bytes, a
// configuration word in 7, the mask in 13; multi-register writes are echoed whole.
class SimLX31 : public SimRegisterLogger
{
public:
    // Its own, so that an LX31 and an LX30-TC started alone can be registered side by side.
    static constexpr const char *DefaultSerial = "SIM3100001";
    static constexpr int Inputs = 26;

    explicit SimLX31(quint8 address = 1);

    // For the command line: options address, serial and the readings (see the catalogue).
    static std::unique_ptr<Engine> make(const CatalogOptions &options);

    // The float an input reports, in the logger's base unit (V, A, Ω, Hz or ℃).
    void setReading(int input, float value);
    // How long a scan takes before the readings are sent (scaled with the instrument).
    void setScanMs(int ms);

    int configurationWord(int input) const; // -1 until written
    // The floats last written to 0x0010 + 2i with that many registers (2, 4, 8 or 12).
    QVector<float> coefficients(int input, int registerCount) const;
    quint64 enableMask() const;
    float junctionTemperature() const;
    int resets() const; // writes of 0 to 0x1018
    int scans() const;

private:
    Reply scan(const RegisterFrame &request);

    QVector<float> readings;
    QVector<int> words;
    QHash<int, QVector<float>> written; // key: input * 100 + register count
    quint64 mask = 0;
    float junction = 0.0f;
    int resetCount = 0;
    int scanCount = 0;
    int scanMs = 0;
};

} // namespace sim
