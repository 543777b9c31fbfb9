/*
 * Runs a simulated instrument's engine and transport on a thread of their own. Instrument creates
 * an InstrumentHost, moves it to a new QThread and reaches it through queued invocations; start,
 * stop, drop, refusal and read-factor changes block until the host thread has acted, while send
 * does not wait. Received bytes go first to the recorder, then to the engine, which answers
 * through the Session methods here. reply applies the fault taken for the command (silence,
 * replacement, duplicate, extra bytes, truncation, splits, delays) before the bytes reach the
 * transport. Delayed bursts wait in one ordered queue released by a single timer, and every delay
 * is multiplied by the instrument's time scale.
 */
#include "SimInstrument.h"

#include <QElapsedTimer>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "SimClock.h"
#include "SimEngine.h"
#include "SimPtyTransport.h"
#include "SimTcpTransport.h"

namespace sim {

// Lives in the instrument's thread: owns the transport and runs the engine.
class InstrumentHost : public QObject, public Session
{
public:
    explicit InstrumentHost(Instrument *owner)
        : instrument(owner)
    {
    }

    // Runs in the host thread. The transport is created as the host's child, so it shares the
    // host's thread and is deleted here when it cannot be opened.
    bool listen(Link link, quint16 port)
    {
        if (link == Link::Pty)
            transport = new PtyTransport(this);
        else
            transport = new TcpTransport(port, this);
        if (!transport->open()) {
            delete transport;
            transport = nullptr;
            return false;
        }
        // The chunk is recorded before the engine sees it, so the recorder lists it ahead of any
        // reply the engine sends at once.
        connect(transport, &Transport::received, this, [this](const QByteArray &bytes) {
            instrument->rec.recordChunk(bytes);
            instrument->engineOwned->receive(bytes, *this);
        });
        connect(transport, &Transport::connectionChanged, this,
            [this](bool connected, const QString &peer) {
                instrument->rec.recordConnection(connected, peer);
                instrument->engineOwned->connectionChanged(connected, *this);
            });
        // A refusal or read factor set before start is held in the injector and the atomic field
        // and only reaches the transport here.
        if (instrument->injector.refuseOpen())
            transport->setRefuseOpen(true);
        transport->setReadFactor(instrument->readFactor.load());
        return true;
    }

    void shutDown()
    {
        if (transport) {
            transport->close();
            delete transport;
            transport = nullptr;
        }
    }

    QString portName() const { return transport ? transport->portName() : QString(); }

    quint16 tcpPort() const { return transport ? transport->tcpPort() : 0; }

    // Zero or negative means at once; otherwise the delay is rounded after scaling, e.g. 250 ms at
    // scale 0.5 gives 125 ms. A scale of 0 makes every delay immediate.
    int scaled(int ms) const
    {
        if (ms <= 0)
            return 0;
        return static_cast<int>(std::lround(ms * instrument->scale.load()));
    }

    // Records the raw line, then takes the fault queued for this command's key; the engine hands
    // that fault back to reply with its answer.
    Fault command(const QByteArray &raw, const QByteArray &key) override
    {
        instrument->rec.recordCommand(raw);
        return instrument->injector.take(key);
    }

    void reply(const QByteArray &bytes, const Fault &fault) override
    {
        if (fault.silence)
            return;
        // Duplicate appends the engine's own bytes, not the replacement, after the possibly
        // replaced text.
        QByteArray out = fault.withInside(fault.replace ? fault.replacement : bytes);
        if (fault.duplicate)
            out += bytes;
        out += fault.extra;
        bool dropAtEnd = false;
        // A negative dropAfter means no drop. A value inside the output truncates it, e.g. 5 on
        // "12345\r\n" sends "12345"; a value at or past the end keeps every byte but still drops
        // the connection after them.
        if (fault.dropAfter >= 0 && fault.dropAfter < out.size()) {
            out.truncate(fault.dropAfter);
            dropAtEnd = true;
        } else if (fault.dropAfter >= 0) {
            dropAtEnd = true;
        }

        QList<QByteArray> pieces;
        int from = 0;
        QList<int> cuts = fault.splitAt;
        // Cuts are sorted, and any at or before the previous cut or at or past the end are
        // skipped: ten bytes with cuts {7,3,3,12} go out as [0,3), [3,7) and [7,10).
        std::sort(cuts.begin(), cuts.end());
        for (int cut : qAsConst(cuts)) {
            if (cut <= from || cut >= out.size())
                continue;
            pieces.append(out.mid(from, cut - from));
            from = cut;
        }
        pieces.append(out.mid(from));

        // The first piece goes out after the fault's delay and each further piece one split gap
        // later; only the last piece carries the drop.
        int at = scaled(fault.delayMs);
        for (int i = 0; i < pieces.size(); ++i) {
            const bool last = i == pieces.size() - 1;
            emitAt(at, pieces.at(i), last && dropAtEnd);
            at += scaled(fault.splitGapMs);
        }
    }

    // Goes straight to the transport, without passing through the pending queue.
    void send(const QByteArray &bytes) override
    {
        if (transport)
            transport->send(bytes);
    }

    // Goes through the queue, so it keeps its order with the replies already pending.
    void sendLater(const QByteArray &bytes, int ms) override { emitAt(scaled(ms), bytes, false); }

    int scaledMs(int ms) const override { return scaled(ms); }

    Clock *clock() const override { return instrument->activeClock; }

    void drop()
    {
        if (transport)
            transport->dropConnection();
    }

    void refuse(bool on)
    {
        if (transport)
            transport->setRefuseOpen(on);
    }

    void readFactor(double factor)
    {
        if (transport)
            transport->setReadFactor(factor);
    }

private:
    struct Pending
    {
        qint64 due = 0;
        QByteArray bytes;
        bool dropAfter = false;
    };

    void deliver(const QByteArray &bytes, bool dropAfter)
    {
        if (!transport)
            return;
        // TCP has its own call for sending and then disconnecting; other transports send and then
        // drop.
        if (dropAfter) {
            if (auto *tcp = qobject_cast<TcpTransport *>(transport)) {
                tcp->sendAndDisconnect(bytes);
                return;
            }
            transport->send(bytes);
            transport->dropConnection();
            return;
        }
        transport->send(bytes);
    }

    // Every burst goes through one queue in the order it was asked for, with one timer armed for
    // the head: bursts due in the same millisecond cannot overtake each other, and an immediate
    // reply waits behind a delayed one still pending.
    void emitAt(int ms, const QByteArray &bytes, bool dropAfter)
    {
        // The direct path is taken only when nothing waits, so an immediate burst cannot overtake
        // a delayed one.
        if (ms <= 0 && pending.isEmpty()) {
            deliver(bytes, dropAfter);
            return;
        }
        const qint64 now = uptime();
        // A due time is never earlier than the last pending one: with the last due at 1000 ms and
        // now at 900 ms, a burst asked for in 0 ms is due at 1000 ms.
        const qint64 due = pending.isEmpty() ? now + ms : qMax(pending.last().due, now + ms);
        pending.append(Pending { due, bytes, dropAfter });
        armTimer();
    }

    void armTimer()
    {
        if (!dueTimer) {
            dueTimer = new QTimer(this);
            dueTimer->setSingleShot(true);
            dueTimer->setTimerType(Qt::PreciseTimer);
            connect(dueTimer, &QTimer::timeout, this, &InstrumentHost::deliverDue);
        }
        if (pending.isEmpty()) {
            dueTimer->stop();
            return;
        }
        // An overdue head starts the timer with 0 rather than a negative interval.
        dueTimer->start(int(qMax<qint64>(0, pending.first().due - uptime())));
    }

    void deliverDue()
    {
        // Releases every burst now due, in queue order, then arms the timer for the next one or
        // stops it.
        while (!pending.isEmpty() && pending.first().due <= uptime()) {
            const Pending next = pending.takeFirst();
            deliver(next.bytes, next.dropAfter);
        }
        armTimer();
    }

    // A monotonic millisecond count started on first use; due times are only compared with each
    // other.
    qint64 uptime()
    {
        if (!timer.isValid())
            timer.start();
        return timer.elapsed();
    }

    Instrument *instrument;
    Transport *transport = nullptr;
    QList<Pending> pending;
    QTimer *dueTimer = nullptr;
    QElapsedTimer timer;
};

// An own clock always exists, so clearing a shared clock with setClock has one to fall back to.
Instrument::Instrument(std::unique_ptr<Engine> engine)
    : engineOwned(std::move(engine))
    , ownClock(new Clock())
    , activeClock(ownClock.get())
{
    rec.setClock(activeClock);
}

Instrument::~Instrument()
{
    stop();
}

// A second call while running returns true and changes nothing. The listen call blocks until the
// host thread has run it, so the lambda can write ok, name and port by reference. On failure stop
// tears the thread down again.
bool Instrument::start(Link link, quint16 tcpPort)
{
    if (host)
        return true;
    thread = new QThread;
    thread->setObjectName(QStringLiteral("sim-instrument"));
    host = new InstrumentHost(this);
    host->moveToThread(thread);
    thread->start();
    bool ok = false;
    QMetaObject::invokeMethod(
        host,
        [&]() {
            ok = host->listen(link, tcpPort);
            name = host->portName();
            port = host->tcpPort();
        },
        Qt::BlockingQueuedConnection);
    linkKind = link;
    if (!ok) {
        stop();
        return false;
    }
    return true;
}

// The host owns a timer and a transport tied to its thread, so it is shut down and deleted in that
// thread, and the call blocks until that is done before the thread is stopped and joined.
void Instrument::stop()
{
    if (!host)
        return;
    InstrumentHost *h = host;
    QMetaObject::invokeMethod(
        h,
        [h]() {
            h->shutDown();
            delete h;
        },
        Qt::BlockingQueuedConnection);
    host = nullptr;
    thread->quit();
    thread->wait();
    delete thread;
    thread = nullptr;
}

bool Instrument::isRunning() const
{
    return host != nullptr;
}

QString Instrument::portName() const
{
    return name;
}

quint16 Instrument::tcpPort() const
{
    return port;
}

QString Instrument::where() const
{
    if (linkKind == Link::Tcp)
        return name + QLatin1Char(':') + QString::number(port);
    return name;
}

Engine *Instrument::engine() const
{
    return engineOwned.get();
}

Recorder &Instrument::recorder()
{
    return rec;
}

FaultInjector &Instrument::faults()
{
    return injector;
}

Clock *Instrument::clock() const
{
    return activeClock;
}

// A null pointer returns to the instrument's own clock; the recorder is switched along with it.
void Instrument::setClock(Clock *shared)
{
    activeClock = shared ? shared : ownClock.get();
    rec.setClock(activeClock);
}

void Instrument::setTimeScale(double newScale)
{
    // Negative scales are clamped to 0, which makes every delay immediate.
    scale = newScale < 0.0 ? 0.0 : newScale;
}

double Instrument::timeScale() const
{
    return scale.load();
}

// Does nothing before start; otherwise queues the bytes, copied into the lambda, for the host
// thread and returns at once.
void Instrument::send(const QByteArray &bytes)
{
    if (!host)
        return;
    InstrumentHost *h = host;
    QMetaObject::invokeMethod(
        h, [h, bytes]() { h->send(bytes); }, Qt::QueuedConnection);
}

void Instrument::dropConnection()
{
    if (!host)
        return;
    InstrumentHost *h = host;
    QMetaObject::invokeMethod(
        h, [h]() { h->drop(); }, Qt::BlockingQueuedConnection);
}

void Instrument::setRefuseOpen(bool refuse)
{
    // The injector keeps the setting, so listen applies it to a transport opened later.
    injector.setRefuseOpen(refuse);
    if (!host)
        return;
    InstrumentHost *h = host;
    QMetaObject::invokeMethod(
        h, [h, refuse]() { h->refuse(refuse); }, Qt::BlockingQueuedConnection);
}

void Instrument::setReadFactor(double factor)
{
    // Stored first, so listen applies it to a transport opened later.
    readFactor = factor;
    if (!host)
        return;
    InstrumentHost *h = host;
    QMetaObject::invokeMethod(
        h, [h, factor]() { h->readFactor(factor); }, Qt::BlockingQueuedConnection);
}

} // namespace sim
