/*
 * Adds to the generic register engine what the loggers share: an address probe, a serial-number
 * read, a clock write, a rate write and scripted exception replies. The constructor registers
 * handlers by function and first register. handle() sees every request first: it answers the probe
 * from address 1, ignores frames meant for other addresses, and serves any pending scripted
 * exception before the engine's own dispatch runs. State touched by handlers and by the public
 * setters sits under stateMutex. receive() holds the current Session only while one dispatch runs,
 * which is why sendDelayed, sendNow and scaledMs work only inside a handler.
 */
#include "SimRegisterLogger.h"

#include <QMutexLocker>

#include "SimCatalog.h"

namespace sim {

namespace {

constexpr quint8 ProbeAddress = 0x01;
constexpr quint16 AddressRegister = 0x0001;
constexpr quint16 SerialRegister = 0x1000;
// The clock is written from 0x1010 (the frame "10 1010 0003 06"), next to the serial number.
constexpr quint16 ClockRegister = 0x1010;
constexpr quint16 RateRegister = 0x000E;

// Puts the function above the register in one hash key: function 0x10 at register 0x1010 gives
// 0x00101010.
quint32 key(quint8 function, quint16 reg)
{
    return (quint32(function) << 16) | reg;
}

bool isProbe(const RegisterFrame &request)
{
    // Only a function 0x03 read of exactly one register at 0x0001 is the probe; a longer read of
    // that register goes through the normal checks.
    return request.function() == 0x03 && request.startRegister() == AddressRegister
        && request.registerCount() == 1;
}

} // namespace

SimRegisterLogger::SimRegisterLogger(quint8 address, CrcOrder order)
    : RegisterEngine(address, order)
    , serial(DefaultSerial)
    , clock(6, '\0')
{
    // The probe is sent to slave 1 whatever the logger's own address.
    setAddressFilter([this](quint8 requestAddress) {
        return requestAddress == ProbeAddress || requestAddress == this->address();
    });

    on(0x03, SerialRegister, [this](const RegisterFrame &request) -> Reply {
        // The serial read must ask for exactly five registers, the ten bytes built below; any
        // other count gets exception 0x02.
        if (request.registerCount() != 5)
            return exceptionReply(0x03, 0x02);
        QMutexLocker lock(&stateMutex);
        QByteArray data = serial.left(10);
        // The serial is cut to ten bytes and padded with zero bytes. "AB" reads as A, B and eight
        // zeros, and a serial longer than ten bytes loses its tail.
        data.append(QByteArray(10 - data.size(), '\0'));
        return readReply(0x03, data);
    });
    on(0x10, ClockRegister, [this](const RegisterFrame &request) -> Reply {
        // Three registers carry the six clock bytes. A wrong count or data length gets exception
        // 0x03 and leaves the stored clock as it was.
        if (request.registerCount() != 3 || request.data().size() != 6)
            return exceptionReply(0x10, 0x03);
        QMutexLocker lock(&stateMutex);
        // The bytes are stored as sent, so clockBytes returns exactly the six bytes last written.
        clock = request.data();
        return echo(request);
    });
    on(0x06, RateRegister, [this](const RegisterFrame &request) -> Reply {
        QMutexLocker lock(&stateMutex);
        // Any value is taken as the rate code, with no range check.
        rate = request.value();
        return writeAcknowledge(request);
    });
    setFallback([](const RegisterFrame &request) -> Reply {
        // Every function and register without its own handler gets exception 0x02, with the
        // request's function in the reply.
        return exceptionReply(request.function(), 0x02);
    });
}

void SimRegisterLogger::setSerialNumber(const QByteArray &text)
{
    QMutexLocker lock(&stateMutex);
    serial = text;
}

QByteArray SimRegisterLogger::clockBytes() const
{
    QMutexLocker lock(&stateMutex);
    return clock;
}

int SimRegisterLogger::rateCode() const
{
    QMutexLocker lock(&stateMutex);
    return rate;
}

void SimRegisterLogger::failWithException(
    quint8 function, quint16 startRegister, quint8 code, int times)
{
    QMutexLocker lock(&stateMutex);
    // A second call for the same function and register replaces the first call's code and count
    // instead of adding to them.
    exceptions.insert(key(function, startRegister), qMakePair(code, times));
}

quint8 SimRegisterLogger::addressOption(const CatalogOptions &options)
{
    const QString text = options.values.value(QStringLiteral("address"));
    if (text.isEmpty())
        return 1;
    bool ok = false;
    // Base 0 reads "0x10" as 16 and "16" as 16, and a leading 0 means octal, so "010" is 8.
    const int value = text.toInt(&ok, 0);
    if (!ok || value < 1 || value > 247) {
        qWarning("address: a number from 1 to 247 (0x01 to 0xF7); using 1");
        return 1;
    }
    return quint8(value);
}

void SimRegisterLogger::setClockInputs(bool on)
{
    QMutexLocker lock(&stateMutex);
    clocked = on;
}

bool SimRegisterLogger::clockInputs() const
{
    QMutexLocker lock(&stateMutex);
    return clocked;
}

void SimRegisterLogger::applyOptions(const CatalogOptions &options)
{
    // Any inputs value other than "clock", including none at all, switches clock inputs off.
    setClockInputs(options.values.value(QStringLiteral("inputs")) == QLatin1String("clock"));
    const QString serialText = options.values.value(QStringLiteral("serial"));
    // An empty serial option keeps the serial already set.
    if (!serialText.isEmpty())
        setSerialNumber(serialText.toUtf8());
}

void SimRegisterLogger::receive(const QByteArray &bytes, Session &current)
{
    // The session is set only while the base class dispatches these bytes and is cleared
    // afterwards. A send helper called later finds it null and sends nothing.
    session = &current;
    RegisterEngine::receive(bytes, current);
    session = nullptr;
}

void SimRegisterLogger::reset()
{
    RegisterEngine::reset();
}

Reply SimRegisterLogger::handle(const RegisterFrame &request)
{
    const quint8 own = address();
    if (isProbe(request)) {
        // Answered from address 1 with one data byte, the logger's own address.
        QByteArray frame;
        // The probe answer is built by hand because its first byte is 1, not the logger's address.
        // It carries byte count 1 and then the logger's own address. std::nullopt is returned
        // because the answer has already gone out through replyRaw.
        frame.append(char(ProbeAddress));
        frame.append(char(0x03));
        frame.append(char(0x01));
        frame.append(char(own));
        replyRaw(frame);
        return std::nullopt;
    }
    // Apart from the probe, frames for any other address get no answer. This includes frames to
    // address 1, which the filter lets through even when the logger's own address differs.
    if (request.address() != own)
        return std::nullopt;
    {
        QMutexLocker lock(&stateMutex);
        const quint32 k = key(request.function(), request.startRegister());
        auto found = exceptions.find(k);
        // A count of 0 means used up, and a negative count is never decremented, so it fails every
        // time. With times 2, two exception replies go out, the count then stays at 0, and later
        // requests reach the engine again.
        if (found != exceptions.end() && found->second != 0) {
            const quint8 code = found->first;
            if (found->second > 0)
                --found->second;
            return exceptionReply(request.function(), code);
        }
    }
    return RegisterEngine::handle(request);
}

QByteArray SimRegisterLogger::echo(const RegisterFrame &request)
{
    // Drops the first byte (the address) and the last two (the check value), keeping everything
    // from the function code up to the end of the data.
    return request.bytes.mid(1, request.bytes.size() - 3);
}

QByteArray SimRegisterLogger::finished(const QByteArray &body) const
{
    QByteArray frame;
    frame.append(char(address()));
    frame.append(body);
    // The check value uses the byte order given at construction.
    return appendCrc(frame, crcOrder());
}

void SimRegisterLogger::sendDelayed(const QByteArray &body, int ms)
{
    // A reply sent once its scan is done carries the noise put inside it, as one sent at once.
    if (session)
        session->sendLater(commandFault().withInside(finished(body)), ms);
}

void SimRegisterLogger::sendNow(const QByteArray &body)
{
    // Sent straight through the session, without the commandFault wrapping that sendDelayed
    // applies.
    if (session)
        session->send(finished(body));
}

int SimRegisterLogger::scaledMs(int ms) const
{
    // Without a session, ms comes back unscaled.
    return session ? session->scaledMs(ms) : ms;
}

} // namespace sim
