#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

#include "SimFaults.h"
#include "SimRecorder.h"

class QThread;

namespace sim {

class Clock;
class Engine;
class InstrumentHost;

enum class Link {
    Pty, // a pseudo-terminal: the driver opens portName() as a serial port ("串口")
    Tcp, // 127.0.0.1: the driver connects to portName():tcpPort() ("网络")
};

// One simulated instrument: an engine (its protocol) behind a transport, on a thread of its own
// so that a driver blocking the test's thread still gets its replies. The recorder, the fault
// injector and the calls below are thread-safe.
class Instrument
{
public:
    // Takes ownership of the engine.
    explicit Instrument(std::unique_ptr<Engine> engine);
    ~Instrument();
    Instrument(const Instrument &) = delete;
    Instrument &operator=(const Instrument &) = delete;

    // Starts listening; false when the pseudo-terminal or the port cannot be had.
    bool start(Link link, quint16 tcpPort = 0);
    void stop();
    bool isRunning() const;

    // "/dev/pts/N" for a pseudo-terminal, "127.0.0.1" for TCP.
    QString portName() const;
    // The TCP port (0 for a pseudo-terminal).
    quint16 tcpPort() const;
    // Printable: "/dev/pts/N" or "127.0.0.1:PORT".
    QString where() const;

    Engine *engine() const;
    template <typename E> E *engineAs() const { return dynamic_cast<E *>(engine()); }

    Recorder &recorder();
    FaultInjector &faults();

    // The simulated clock (owned by the instrument unless one is shared with setClock before
    // start; the caller keeps a shared clock alive longer than the instrument).
    Clock *clock() const;
    void setClock(Clock *shared);

    // Multiplies every delay of the instrument (slow replies, split gaps, sendLater), so that a
    // test can scale the instrument's time with the drivers' (DriverTiming).
    void setTimeScale(double scale);
    double timeScale() const;

    // Bytes nobody asked for, sent from the instrument's thread.
    void send(const QByteArray &bytes);
    // Cuts the connection (TCP: the peer is disconnected).
    void dropConnection();
    // While true the serial open is refused, and TCP connections are refused.
    void setRefuseOpen(bool refuse);
    // Serial line only: the instrument reads at this fraction of the line's rate (1 keeps up, the
    // default; 0.1 a tenth; 0 reads nothing until told otherwise: a stalled peer).
    void setReadFactor(double factor);

private:
    friend class InstrumentHost;

    std::unique_ptr<Engine> engineOwned;
    std::unique_ptr<Clock> ownClock;
    Clock *activeClock = nullptr;
    Recorder rec;
    FaultInjector injector;
    QThread *thread = nullptr;
    InstrumentHost *host = nullptr;
    QString name;
    quint16 port = 0;
    Link linkKind = Link::Pty;
    std::atomic<double> scale { 1.0 };
    std::atomic<double> readFactor { 1.0 };
};

} // namespace sim
