#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>

#include <functional>

#include "SimCodec.h"
#include "SimEngine.h"

namespace sim {

// One request frame of a register instrument, decoded.
struct RegisterFrame
{
    QByteArray bytes; // the whole frame as received, check value included

    quint8 address() const;
    quint8 function() const;
    quint16 startRegister() const; // 03, 04, 06, 10: the register the request starts at
    quint16 registerCount() const; // 03, 04, 10: how many registers
    quint16 value() const; // 06: the value written
    QByteArray data() const; // 10: the data bytes after the byte count
    QByteArray hex() const; // upper-case hexadecimal text of the whole frame
};

// Register instruments (Modbus RTU frames): requests are framed by their function code, checked
// with CRC-16/MODBUS in the model's byte order, filtered by address and dispatched by function
// and first register to handlers that know what the register means. A handler returns the reply
// without address and check value (function code first); the engine adds both. Requests with a
// bad check value, or for another address, get no reply, as on a real bus.
class RegisterEngine : public Engine
{
public:
    // Bytes of an unfinished request older than this are dropped when new bytes come (the bus
    // falls silent between frames).
    static constexpr int FrameGapMs = 100;

    using Handler = std::function<Reply(const RegisterFrame &request)>;

    explicit RegisterEngine(quint8 address = 1, CrcOrder order = CrcOrder::LowFirst);

    void setAddress(quint8 address);
    quint8 address() const;
    void setCrcOrder(CrcOrder order);
    CrcOrder crcOrder() const;
    // Which request addresses the instrument answers (default: its own address only).
    void setAddressFilter(std::function<bool(quint8 requestAddress)> filter);

    void on(quint8 function, quint16 startRegister, Handler handler);
    void onFunction(quint8 function, Handler handler);
    void setFallback(Handler handler);

    // Inside a handler: sends a whole frame of the handler's making (for another address, or a
    // length no standard responder would give), with the request's fault. The check value is
    // appended in the engine's order when `appendCheck` is true.
    void replyRaw(const QByteArray &frame, bool appendCheck = true);

    // Reply bodies.
    static QByteArray readReply(quint8 function, const QByteArray &data);
    static QByteArray exceptionReply(quint8 function, quint8 code);
    // 06 and 10: the standard acknowledgement (function, register, value or count).
    static QByteArray writeAcknowledge(const RegisterFrame &request);

    void receive(const QByteArray &bytes, Session &session) override;
    void reset() override;

protected:
    // Length of the request at the start of `pending`: 0 when more bytes are needed, -1 when the
    // function is unknown (the whole of `pending` is taken as one frame).
    virtual int frameLength(const QByteArray &pending) const;
    virtual Reply handle(const RegisterFrame &request);
    // The scripted fault of the command being handled.
    const Fault &commandFault() const { return currentFault; }

private:
    QByteArray finish(const QByteArray &body, const Fault &fault) const;

    mutable QMutex mutex;
    quint8 ownAddress;
    CrcOrder order;
    std::function<bool(quint8)> addressFilter;
    QHash<quint32, Handler> byRegister;
    QHash<quint8, Handler> byFunction;
    Handler fallback;
    QByteArray pending;
    QElapsedTimer sinceLastBytes;
    Session *current = nullptr;
    Fault currentFault;
};

} // namespace sim
