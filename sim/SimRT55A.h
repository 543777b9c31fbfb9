#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QVector>

#include <memory>

#include "RegisterEngine.h"

namespace sim {

struct CatalogOptions;
class ThermalModel;

// The maker's RT55A reference thermometer on register frames, check value least significant byte
// first. It answers the address probe (read register 0x0001, sent to address 01) from address 01
// with two data bytes, the first its own address; its serial number (0x0011, 5 registers, 10
// bytes of text); its temperature (0x0019, 4 registers: an IEEE-754 double, least significant
// byte first); and the probe coefficients (write 24 registers from 0x0099: six doubles A, B, C, D,
// A4, B4), which it acknowledges by echoing the 48 data bytes after the byte count, not with the
// standard short acknowledgement. The temperature is the shared thermal model's reference
// temperature when one is given, a fixed value otherwise.
class SimRT55A : public RegisterEngine
{
public:
    static constexpr quint16 AddressRegister = 0x0001;
    static constexpr quint16 SerialRegister = 0x0011;
    static constexpr quint16 TemperatureRegister = 0x0019;
    static constexpr quint16 CoefficientRegister = 0x0099;

    explicit SimRT55A(quint8 address = 1, ThermalModel *thermal = nullptr);

    // For the command line: options address, serial, temperature.
    static std::unique_ptr<Engine> make(const CatalogOptions &options);

    // The serial number until one is set.
    static constexpr const char *DefaultSerial = "RT55A00001";
    void setSerialNumber(const QByteArray &serial);
    void setThermalModel(ThermalModel *thermal);
    void setTemperature(double celsius);
    // The next `times` requests of that function and first register get an exception reply.
    void failWithException(quint8 function, quint16 startRegister, quint8 code, int times = 1);

    // A, B, C, D, A4, B4 as last written (empty until written).
    QVector<double> coefficients() const;
    int coefficientWrites() const;

protected:
    Reply handle(const RegisterFrame &request) override;

private:
    mutable QMutex stateMutex;
    QByteArray serial = DefaultSerial;
    ThermalModel *thermalModel = nullptr;
    double temperature = 25.0;
    QVector<double> written;
    int writes = 0;
    QHash<quint32, QPair<quint8, int>> exceptions;
};

} // namespace sim
