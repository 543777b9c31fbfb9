#pragma once

#include <QByteArray>

#include <optional>

#include "SimFaults.h"

namespace sim {

class Clock;

// A handler's answer: no value means no reply at all.
using Reply = std::optional<QByteArray>;

// What an engine can do with the instrument it runs in. Valid only on the instrument's thread,
// during Engine::receive and the engine's handlers.
class Session
{
public:
    virtual ~Session();

    // Records one whole command and returns the fault scripted for it (Fault::isNone otherwise).
    // `key` is what fault rules match: the command without its line end, or the whole frame.
    virtual Fault command(const QByteArray &raw, const QByteArray &key) = 0;
    // Sends a reply with the transport effects of `fault` (silence, delay, split, extra bytes,
    // duplicate, drop); the engine has already applied the effects that need its framing.
    virtual void reply(const QByteArray &bytes, const Fault &fault) = 0;
    // Sends bytes nobody asked for, now or after `ms` (scaled by the instrument's time scale).
    virtual void send(const QByteArray &bytes) = 0;
    virtual void sendLater(const QByteArray &bytes, int ms) = 0;
    // How long `ms` of the instrument's own time lasts in real time (its time scale).
    virtual int scaledMs(int ms) const = 0;
    // The simulated clock of the instrument (never null).
    virtual Clock *clock() const = 0;
};

// The protocol of one simulated instrument: frames the received bytes into commands and answers
// them through the session. receive() runs on the instrument's thread; anything a test calls on
// an engine while it runs must be guarded by the engine.
class Engine
{
public:
    virtual ~Engine();

    virtual void receive(const QByteArray &bytes, Session &session) = 0;
    // A TCP peer connected or went away: partial input is dropped by default.
    virtual void connectionChanged(bool connected, Session &session);
    virtual void reset();
};

} // namespace sim
