/*
 * A lazily made Host owns two Qt threads and one backend. Each public function wraps a closure for
 * `call`, which queues it on the layer thread. The caller then waits on a shared Pending record
 * until the backend's done callback fills it or the limit runs out. Backend events arrive on the
 * layer thread through the EventSink overrides, which look up the handler tables there and queue
 * the handler on the handlers' thread. Each handler record carries a live flag, checked when its
 * event runs. Once `shutdown` has run, `host()` returns null and every call fails.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>
#include <QtDebug>

#include <atomic>
#include <memory>

#include "BleBackend.h"

// The threads of the layer and the marshalling of calls onto them. The backend lives on the layer
// thread and is only ever touched there, so it needs no locks of its own; callers wait for each
// call with their own limit and a late answer is dropped (a late device is closed).

namespace BleLayer {

namespace {

// A registered handler. `live` is cleared when its scan or device goes away; an event already on
// its way to the handlers' thread is then skipped.
template <typename Fn> struct Handler
{
    Fn fn;
    quint64 owner = 0; // the scan or device it belongs to
    std::atomic<bool> live { true };
};

// Shared by the waiting caller and the done callback; `mutex` guards every field. `finished` is
// set by the first done only, and `abandoned` by a caller that stopped waiting. `status` starts as
// Failed.
template <typename T> struct Pending
{
    QMutex mutex;
    QWaitCondition finishedCondition;
    bool finished = false;
    bool abandoned = false;
    Status status = Status::Failed;
    T value {};
};

class Host : public EventSink
{
public:
    // The contexts are moved so that queued invocations on them run on their thread. The blocking
    // call returns only once the backend exists on the layer thread.
    Host()
    {
        layerContext.moveToThread(&layerThread);
        callbackContext.moveToThread(&callbackThread);
        layerThread.setObjectName(QStringLiteral("ble-layer"));
        callbackThread.setObjectName(QStringLiteral("ble-events"));
        layerThread.start();
        callbackThread.start();
        QMetaObject::invokeMethod(
            &layerContext, [this]() { backend = createBackend(this); },
            Qt::BlockingQueuedConnection);
    }

    // Runs on the layer thread.
    void stop()
    {
        // Clearing `live` first makes events already queued for these handlers skip them, even
        // though the records stay alive in those events.
        for (auto &h : scans)
            h->live = false;
        for (auto &h : connections)
            h->live = false;
        for (auto &h : values)
            h->live = false;
        scans.clear();
        connections.clear();
        values.clear();
        // From here on, a queued operation finds `backend` null and ends with Failed.
        delete backend;
        backend = nullptr;
    }

    void shutdownThreads()
    {
        // A blocking queued call made from the layer thread itself would wait for that same
        // thread, so the call is made only from other threads and only while the thread runs.
        if (QThread::currentThread() != &layerThread && layerThread.isRunning())
            QMetaObject::invokeMethod(
                &layerContext, [this]() { stop(); }, Qt::BlockingQueuedConnection);
        layerThread.quit();
        callbackThread.quit();
        layerThread.wait();
        callbackThread.wait();
    }

    bool onLayerThread() const { return QThread::currentThread() == &layerThread; }

    // Must not run on the layer thread, which would then wait for itself. `op` must call `done`; a
    // call that never comes ends in TimedOut.
    template <typename T>
    Status call(int timeoutMs, std::function<void(Backend *, Done<T>)> op, T *out,
        std::function<void(const T &)> orphan = nullptr)
    {
        if (onLayerThread()) {
            qWarning() << "BleLayer: called on its own thread";
            return Status::Failed;
        }
        auto pending = std::make_shared<Pending<T>>();
        // Later calls of `done` return at once. Example: with a 100 ms limit and an answer at 150
        // ms, the caller has already returned TimedOut, so `done` finds `abandoned` set and hands
        // an Ok value to `orphan`.
        Done<T> done = [this, pending, orphan](Status status, const T &value) {
            QMutexLocker lock(&pending->mutex);
            if (pending->finished)
                return;
            pending->finished = true;
            if (pending->abandoned) {
                // The lock is released before posting, so the mutex is not held while the orphan
                // is queued.
                lock.unlock();
                if (orphan && status == Status::Ok)
                    QMetaObject::invokeMethod(
                        &layerContext, [orphan, value]() { orphan(value); }, Qt::QueuedConnection);
                return;
            }
            pending->status = status;
            pending->value = value;
            pending->finishedCondition.wakeAll();
        };
        const bool posted = QMetaObject::invokeMethod(
            &layerContext,
            [this, op, done]() {
                if (!backend) {
                    done(Status::Failed, T {});
                    return;
                }
                op(backend, done);
            },
            Qt::QueuedConnection);
        // If the closure could not be queued, the call fails without waiting.
        if (!posted)
            return Status::Failed;

        // A negative limit becomes 0, so the wait ends at once unless the answer is already there.
        QDeadlineTimer deadline(qMax(0, timeoutMs));
        QMutexLocker lock(&pending->mutex);
        // The loop covers spurious wakeups; `wait` returns false only when the deadline passes.
        while (!pending->finished) {
            if (!pending->finishedCondition.wait(&pending->mutex, deadline))
                break;
        }
        // `abandoned` is set under the same mutex that `done` takes. A late `done` therefore
        // either finished first or sees the flag.
        if (!pending->finished) {
            pending->abandoned = true;
            return Status::TimedOut;
        }
        // `out` is written only on Ok; on Failed or TimedOut it keeps its old value.
        if (out && pending->status == Status::Ok)
            *out = pending->value;
        return pending->status;
    }

    // A call on one object of the backend that fails at once, with `failed`, when the backend no
    // longer knows the object.
    template <typename T>
    Status callOn(int timeoutMs, std::function<bool(Backend *)> known, const T &failed,
        std::function<void(Backend *, Done<T>)> op, T *out)
    {
        // `known` is checked on the layer thread just before `op`, so both see the same backend
        // state.
        return call<T>(
            timeoutMs,
            [known, failed, op](Backend *b, Done<T> done) {
                if (!known(b)) {
                    done(Status::Failed, failed);
                    return;
                }
                op(b, done);
            },
            out);
    }

    // A call that drops handlers: when it returns, every event handed to the handlers before it
    // ended has run, so none of the dropped ones runs later.
    Status callThenFlush(int timeoutMs, std::function<bool(Backend *)> known,
        std::function<void(Backend *, Done<bool>)> op)
    {
        // The deadline is taken before the call, so the flush gets only what is left. Example:
        // with a 200 ms limit and a call that takes 150 ms, the flush waits at most 50 ms.
        QDeadlineTimer deadline(qMax(0, timeoutMs));
        bool unused = false;
        const Status status = callOn<bool>(timeoutMs, known, false, op, &unused);
        flushEvents(deadline);
        return status;
    }

    // Waits until the handlers' thread has run every event handed to it so far.
    void flushEvents(QDeadlineTimer deadline)
    {
        // On the handlers' thread, a wait would block the very thread that must run the marker.
        // Events of dropped handlers still queued there are skipped by their cleared `live` flag.
        if (QThread::currentThread() == &callbackThread)
            return;
        // The marker is queued behind every earlier event, and that thread runs them in order, so
        // the release means all of them have run. The semaphore is shared so that a release after
        // a timeout still has an object.
        auto reached = std::make_shared<QSemaphore>();
        QMetaObject::invokeMethod(
            &callbackContext, [reached]() { reached->release(); }, Qt::QueuedConnection);
        // Clamping keeps a negative remaining time from making `tryAcquire` wait without limit.
        reached->tryAcquire(1, int(qMax<qint64>(0, deadline.remainingTime())));
    }

    // Runs on the layer thread: every handler of the scan or device stops.
    template <typename H> static void drop(QHash<quint64, std::shared_ptr<H>> &table, quint64 owner)
    {
        // `erase` returns the next iterator, so the loop does not advance after erasing.
        for (auto it = table.begin(); it != table.end();) {
            if ((*it)->owner == owner) {
                (*it)->live = false;
                it = table.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Runs on the layer thread: `fn` handles the events of `key` from now on; a handler it
    // replaces stops.
    template <typename Fn>
    static void watch(QHash<quint64, std::shared_ptr<Handler<Fn>>> &table, quint64 key,
        quint64 owner, const Fn &fn)
    {
        // A new record is made, not the old one changed, so events already queued for the old
        // handler are skipped instead of reaching the new function.
        auto entry = std::make_shared<Handler<Fn>>();
        entry->fn = fn;
        entry->owner = owner;
        // `value` returns a null pointer when `key` has no handler, so there is nothing to stop.
        if (auto old = table.value(key))
            old->live = false;
        table.insert(key, entry);
    }

    // The copied shared pointer keeps the record alive until the queued call runs, even after
    // `drop` has erased it from the table.
    template <typename H, typename... Args>
    void dispatch(const std::shared_ptr<H> &handler, Args... args)
    {
        QMetaObject::invokeMethod(
            &callbackContext,
            [handler, args...]() {
                if (handler->live)
                    handler->fn(args...);
            },
            Qt::QueuedConnection);
    }

    // These run on the layer thread, where the backend reports. An event with no registered
    // handler is dropped.
    void advertisement(Scan scan, const Advertisement &advertisement) override
    {
        const auto it = scans.constFind(scan.id);
        if (it != scans.constEnd())
            dispatch(*it, advertisement);
    }

    void connectionChanged(Device device, ConnectionStatus status) override
    {
        const auto it = connections.constFind(device.id);
        if (it != connections.constEnd())
            dispatch(*it, status);
    }

    void valueChanged(Characteristic characteristic, const QByteArray &value) override
    {
        const auto it = values.constFind(characteristic.id);
        if (it != values.constEnd())
            dispatch(*it, value);
    }

    QThread layerThread;
    QThread callbackThread;
    QObject layerContext;
    QObject callbackContext;
    Backend *backend = nullptr;
    // Raised only on the layer thread by startScan, so the first scan gets id 1 and 0 stays the
    // null handle.
    quint64 lastScan = 0;

    // Layer thread only.
    QHash<quint64, std::shared_ptr<Handler<AdvertisementHandler>>> scans;
    // By device id.
    QHash<quint64, std::shared_ptr<Handler<ConnectionHandler>>> connections;
    // By characteristic id; owner is the device.
    QHash<quint64, std::shared_ptr<Handler<ValueHandler>>> values;
};

// Guards `theHost` and `hostShutDown`.
QMutex hostMutex;
Host *theHost = nullptr;
bool hostShutDown = false;

void shutdownAtExit()
{
    shutdown();
}

// After `shutdown`, this returns null for good, and every public function then returns Failed.
Host *host()
{
    QMutexLocker lock(&hostMutex);
    if (hostShutDown)
        return nullptr;
    if (!theHost) {
        theHost = new Host;
        // The threads must stop while Qt is still there.
        if (QCoreApplication::instance())
            qAddPostRoutine(shutdownAtExit);
    }
    return theHost;
}

} // namespace

// The host is taken out under the lock but stopped outside it, so other callers of `host()` are
// not held up while the threads are joined. A second call finds null and returns.
void shutdown()
{
    Host *h = nullptr;
    {
        QMutexLocker lock(&hostMutex);
        hostShutDown = true;
        h = theHost;
        theHost = nullptr;
    }
    if (!h)
        return;
    h->shutdownThreads();
    delete h;
}

// True only when `work` has run on the layer thread within the limit. After a timeout, the work
// may still run later.
bool runOnLayer(const std::function<void(Backend *)> &work, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return false;
    bool unused = false;
    return h->call<bool>(
               timeoutMs,
               [work](Backend *backend, Done<bool> done) {
                   work(backend);
                   done(Status::Ok, true);
               },
               &unused)
        == Status::Ok;
}

Status defaultAdapter(Adapter *adapter, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    return h->call<Adapter>(
        timeoutMs, [](Backend *b, Done<Adapter> done) { b->defaultAdapter(done); }, adapter);
}

Status radioState(RadioState *state, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    return h->call<RadioState>(
        timeoutMs, [](Backend *b, Done<RadioState> done) { b->radioState(done); }, state);
}

Status startScan(ScanMode mode, AdvertisementHandler handler, Scan *scan, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    // The handler is registered before the backend starts, so an advertisement reported during
    // `startScan` already finds it.
    Scan started;
    const Status status = h->call<Scan>(
        timeoutMs,
        [h, mode, handler](Backend *b, Done<Scan> done) {
            Scan s { ++h->lastScan };
            Host::watch(h->scans, s.id, s.id, handler);
            const Status st = b->startScan(s, mode);
            if (st != Status::Ok) {
                Host::drop(h->scans, s.id);
                done(st, Scan {});
                return;
            }
            done(Status::Ok, s);
        },
        &started,
        [h](const Scan &late) {
            // Nobody will stop a scan whose start was given up.
            Host::drop(h->scans, late.id);
            // After `stop`, the backend is gone and the scan has already ended with it.
            if (h->backend)
                h->backend->stopScan(late);
        });
    // The caller gets a null scan on any outcome other than Ok.
    if (scan)
        *scan = status == Status::Ok ? started : Scan {};
    return status;
}

Status stopScan(Scan scan, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    // A scan is known by the layer's own table; an unknown or already stopped scan fails without
    // reaching the backend.
    return h->callThenFlush(
        timeoutMs, [h, scan](Backend *) { return h->scans.contains(scan.id); },
        [h, scan](Backend *b, Done<bool> done) {
            // Dropping first means advertisements the backend reports while stopping find no
            // handler.
            Host::drop(h->scans, scan.id);
            b->stopScan(scan);
            done(Status::Ok, true);
        });
}

namespace {

Status deviceCall(
    Host *h, int timeoutMs, std::function<void(Backend *, Done<DeviceInfo>)> op, DeviceInfo *info)
{
    DeviceInfo found;
    // A device that arrives after the caller gave up is closed, unless no device answered.
    const Status status = h->call<DeviceInfo>(timeoutMs, op, &found, [h](const DeviceInfo &late) {
        if (h->backend && !late.device.isNull())
            h->backend->closeDevice(late.device);
    });
    if (info)
        *info = status == Status::Ok ? found : DeviceInfo {};
    return status;
}

} // namespace

Status deviceFromAddress(quint64 address, DeviceInfo *info, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    return deviceCall(
        h, timeoutMs,
        [address](Backend *b, Done<DeviceInfo> done) { b->deviceFromAddress(address, done); },
        info);
}

Status deviceFromId(const QString &id, DeviceInfo *info, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    return deviceCall(
        h, timeoutMs, [id](Backend *b, Done<DeviceInfo> done) { b->deviceFromId(id, done); }, info);
}

Status watchConnection(Device device, ConnectionHandler handler, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    bool unused = false;
    // A later call for the same device replaces the handler, and the replaced one stops.
    return h->callOn<bool>(
        timeoutMs, [device](Backend *b) { return b->hasDevice(device); }, false,
        [h, device, handler](Backend *, Done<bool> done) {
            Host::watch(h->connections, device.id, device.id, handler);
            done(Status::Ok, true);
        },
        &unused);
}

Status services(Device device, CacheMode mode, QList<ServiceInfo> *list, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    return h->callOn<QList<ServiceInfo>>(
        timeoutMs, [device](Backend *b) { return b->hasDevice(device); }, {},
        [device, mode](
            Backend *b, Done<QList<ServiceInfo>> done) { b->services(device, mode, done); },
        list);
}

Status characteristics(Service service, QList<CharacteristicInfo> *list, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    // A null service is refused before the device is looked up.
    return h->callOn<QList<CharacteristicInfo>>(
        timeoutMs,
        [service](
            Backend *b) { return !service.isNull() && b->hasDevice(Device { service.device }); },
        {},
        [service](Backend *b, Done<QList<CharacteristicInfo>> done) {
            b->characteristics(service, done);
        },
        list);
}

Status writeClientConfiguration(
    Characteristic characteristic, ClientConfiguration value, AsyncState *state, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    return h->callOn<AsyncState>(
        timeoutMs, [characteristic](Backend *b) { return b->hasCharacteristic(characteristic); },
        AsyncState::Error,
        [characteristic, value](Backend *b, Done<AsyncState> done) {
            b->writeClientConfiguration(characteristic, value, done);
        },
        state);
}

Status watchValue(Characteristic characteristic, ValueHandler handler, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    bool unused = false;
    return h->callOn<bool>(
        timeoutMs, [characteristic](Backend *b) { return b->hasCharacteristic(characteristic); },
        false,
        [h, characteristic, handler](Backend *, Done<bool> done) {
            // The owner is the device, so `closeDevice` drops this handler too.
            Host::watch(h->values, characteristic.id, characteristic.device, handler);
            done(Status::Ok, true);
        },
        &unused);
}

Status writeValue(
    Characteristic characteristic, const QByteArray &bytes, AsyncState *state, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    return h->callOn<AsyncState>(
        timeoutMs, [characteristic](Backend *b) { return b->hasCharacteristic(characteristic); },
        AsyncState::Error,
        [characteristic, bytes](
            Backend *b, Done<AsyncState> done) { b->writeValue(characteristic, bytes, done); },
        state);
}

Status closeDevice(Device device, int timeoutMs)
{
    Host *h = host();
    if (!h)
        return Status::Failed;
    return h->callThenFlush(
        timeoutMs, [device](Backend *b) { return b->hasDevice(device); },
        [h, device](Backend *b, Done<bool> done) {
            // Connection handlers are keyed and owned by the device id, and value handlers are
            // owned by it, so both drops find every handler of the device.
            Host::drop(h->connections, device.id);
            Host::drop(h->values, device.id);
            // The call's status is the backend's result for closing.
            done(b->closeDevice(device), true);
        });
}

} // namespace BleLayer
