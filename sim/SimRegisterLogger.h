#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>

#include "RegisterEngine.h"

namespace sim {

struct CatalogOptions;

// What the maker's register loggers share: the address probe every logger answers whatever its
// own address, the serial number, the clock and the scan rate, and scripted exception replies.
// The check-value order is the model's (SimLX30TC: high byte first, SimLX31: low byte first).
class SimRegisterLogger : public RegisterEngine
{
public:
    SimRegisterLogger(quint8 address, CrcOrder order);

    // The serial number until one is set.
    static constexpr const char *DefaultSerial = "SIM0000001";

    void setSerialNumber(const QByteArray &serial);
    // Year - 2000, month, day, hour, minute, second as last written.
    QByteArray clockBytes() const;
    // The code last written to register 0x000E (0 until written).
    int rateCode() const;

    // The next `times` requests of that function and first register are answered with an
    // exception frame carrying `code`.
    void failWithException(quint8 function, quint16 startRegister, quint8 code, int times = 1);

    // The command line's address (decimal, or hexadecimal with 0x); applyOptions: the serial and
    // inputs options. An
    // address that is not one a bus can use gives 1, with a warning.
    // Input i (from 0) reads wallClockInput(i + 1) (SimClock.h) instead of its own value, so
    // that every reading tells the moment it was measured ("inputs=clock").
    void setClockInputs(bool on);
    bool clockInputs() const;

    static quint8 addressOption(const CatalogOptions &options);
    void applyOptions(const CatalogOptions &options);

    void receive(const QByteArray &bytes, Session &session) override;
    void reset() override;

protected:
    Reply handle(const RegisterFrame &request) override;

    // The whole request without address and check value: the engine puts both back, so the
    // reply is the request echoed, as these loggers answer their multi-register writes.
    static QByteArray echo(const RegisterFrame &request);
    // Sends a finished frame (address and check value added here) after `ms`, scaled by the
    // instrument's time scale. Only inside a handler.
    void sendDelayed(const QByteArray &body, int ms);
    // Sends a finished frame (address and check value added here) at once, ahead of any reply
    // still pending. Only inside a handler.
    void sendNow(const QByteArray &body);
    // How long `ms` of the logger's time lasts in real time. Only inside a handler.
    int scaledMs(int ms) const;

    mutable QMutex stateMutex;
    bool clocked = false; // setClockInputs, under stateMutex

private:
    // `body` as a frame: the logger's address before it, the check value after it.
    QByteArray finished(const QByteArray &body) const;

    QByteArray serial;
    QByteArray clock;
    int rate = 0;
    QHash<quint32, QPair<quint8, int>> exceptions;
    Session *session = nullptr;
};

} // namespace sim
