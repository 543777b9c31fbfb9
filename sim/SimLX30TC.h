#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QVector>

#include <memory>

#include "SimRegisterLogger.h"

namespace sim {

struct CatalogOptions;

// The LX30-TC thermocouple logger: 16 inputs read in ℃ (registers 0x0100 + 2i) or mV
// (0x0200 + 2i) as floats, least significant byte first; gain and offset per input
// (0x0010 + 2i), the thermocouple type (0x000D) and the scan rate (0x000E). Its check value goes
// most significant byte first. Its multi-register writes are acknowledged by echoing the whole
// request, its probe by a one-byte reply: a standard responder would answer neither so.
class SimLX30TC : public SimRegisterLogger
{
public:
    static constexpr int Inputs = 16;

    explicit SimLX30TC(quint8 address = 1);

    // For the command line: options address, serial and the readings (see the catalogue).
    static std::unique_ptr<Engine> make(const CatalogOptions &options);

    // What the inputs measure before the logger applies gain and offset.
    void setTemperature(int input, float celsius);
    void setMillivolts(int input, float millivolts);

    // A reading of the inputs is answered this long after the request (the logger's scan); 0:
    // at once.
    void setScanMs(int ms);
    // A reading request that comes while the logger still measures for the one before is
    // answered at once with that earlier request's reading, as the logger's frames carry no
    // request identity (the earlier request's own answer still follows at the scan's end). Off:
    // every request is measured for itself.
    void setResentAnsweredWithEarlier(bool on);

    float gain(int input) const;
    float offset(int input) const;
    int thermocoupleType() const;

private:
    Reply readInputs(const RegisterFrame &request, const QVector<float> &values);

    QVector<float> temperatures;
    QVector<float> millivolts;
    QVector<float> gains;
    QVector<float> offsets;
    int type = 0;
    int scanMs = 0;
    bool resentAnsweredWithEarlier = false;
    // The reading under way (setResentAnsweredWithEarlier): its data, and until when it is
    // measured (real time).
    QByteArray underWay;
    QElapsedTimer measuring;
    qint64 measuringMs = 0;
};

} // namespace sim
