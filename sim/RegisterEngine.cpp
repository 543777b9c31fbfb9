/*
 * Implements RegisterEngine's framing, checking and reply building. receive() appends bytes to
 * `pending` and drops a stale partial request after a silence. It cuts whole requests by their
 * function code, asks the session for each one's fault and answers only those whose CRC and
 * address pass. Handlers are looked up by function and start register, then by function, then the
 * fallback. finish() wraps the returned body with the address and the check value and applies the
 * fault's count and checksum changes. RegisterFrame reads fields at fixed offsets and gives 0 or
 * empty when the frame is too short.
 */
#include "RegisterEngine.h"

#include <QMutexLocker>

namespace sim {

namespace {

quint16 word(const QByteArray &bytes, int at)
{
    // Fields are big-endian: bytes 0x01 0x2C give 300.
    if (bytes.size() < at + 2)
        return 0;
    return static_cast<quint16>(
        (static_cast<quint8>(bytes.at(at)) << 8) | static_cast<quint8>(bytes.at(at + 1)));
}

quint32 registerKey(quint8 function, quint16 reg)
{
    // The function sits above the 16-bit register, so register 0x0010 under 0x03 (key 0x00030010)
    // and under 0x04 are kept apart.
    return (static_cast<quint32>(function) << 16) | reg;
}

} // namespace

quint8 RegisterFrame::address() const
{
    return bytes.isEmpty() ? 0 : static_cast<quint8>(bytes.at(0));
}

quint8 RegisterFrame::function() const
{
    return bytes.size() < 2 ? 0 : static_cast<quint8>(bytes.at(1));
}

quint16 RegisterFrame::startRegister() const
{
    return word(bytes, 2);
}

quint16 RegisterFrame::registerCount() const
{
    return word(bytes, 4);
}

quint16 RegisterFrame::value() const
{
    // It reads the same offset as registerCount(); which one applies depends on the function.
    return word(bytes, 4);
}

QByteArray RegisterFrame::data() const
{
    // Offset 6 holds the byte count and the data start at 7; a request shorter than the seven
    // header bytes plus two check bytes gives no data.
    if (bytes.size() < 9)
        return QByteArray();
    const int count = static_cast<quint8>(bytes.at(6));
    return bytes.mid(7, count);
}

QByteArray RegisterFrame::hex() const
{
    return bytes.toHex().toUpper();
}

RegisterEngine::RegisterEngine(quint8 address, CrcOrder crcOrder)
    : ownAddress(address)
    , order(crcOrder)
{
}

void RegisterEngine::setAddress(quint8 address)
{
    QMutexLocker lock(&mutex);
    ownAddress = address;
}

quint8 RegisterEngine::address() const
{
    QMutexLocker lock(&mutex);
    return ownAddress;
}

void RegisterEngine::setCrcOrder(CrcOrder crcOrder)
{
    QMutexLocker lock(&mutex);
    order = crcOrder;
}

CrcOrder RegisterEngine::crcOrder() const
{
    QMutexLocker lock(&mutex);
    return order;
}

void RegisterEngine::setAddressFilter(std::function<bool(quint8)> filter)
{
    QMutexLocker lock(&mutex);
    addressFilter = std::move(filter);
}

void RegisterEngine::on(quint8 function, quint16 startRegister, Handler handler)
{
    QMutexLocker lock(&mutex);
    byRegister.insert(registerKey(function, startRegister), std::move(handler));
}

void RegisterEngine::onFunction(quint8 function, Handler handler)
{
    QMutexLocker lock(&mutex);
    byFunction.insert(function, std::move(handler));
}

void RegisterEngine::setFallback(Handler handler)
{
    QMutexLocker lock(&mutex);
    fallback = std::move(handler);
}

QByteArray RegisterEngine::readReply(quint8 function, const QByteArray &data)
{
    QByteArray body;
    body.append(static_cast<char>(function));
    // The byte count keeps only the low eight bits of the data size.
    body.append(static_cast<char>(data.size() & 0xFF));
    body.append(data);
    return body;
}

QByteArray RegisterEngine::exceptionReply(quint8 function, quint8 code)
{
    QByteArray body;
    // The high bit marks an exception: 0x03 becomes 0x83.
    body.append(static_cast<char>(function | 0x80));
    body.append(static_cast<char>(code));
    return body;
}

QByteArray RegisterEngine::writeAcknowledge(const RegisterFrame &request)
{
    // These are the five bytes after the address (function, two register bytes, two value or count
    // bytes); finish() adds address and check value.
    return request.bytes.mid(1, 5);
}

int RegisterEngine::frameLength(const QByteArray &buffer) const
{
    if (buffer.size() < 2)
        return 0;
    switch (static_cast<quint8>(buffer.at(1))) {
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06:
        // A fixed request is address, function, four field bytes and two check bytes.
        return buffer.size() >= 8 ? 8 : 0;
    case 0x0F:
    case 0x10: {
        if (buffer.size() < 7)
            return 0;
        // A request that arrives in pieces (a line at its real rate) waits for its last byte.
        const int length = 9 + static_cast<quint8>(buffer.at(6));
        return buffer.size() >= length ? length : 0;
    }
    default:
        return -1;
    }
}

Reply RegisterEngine::handle(const RegisterFrame &request)
{
    Handler handler;
    {
        QMutexLocker lock(&mutex);
        // A missing key yields an empty Handler, which moves lookup on to the function table.
        handler = byRegister.value(registerKey(request.function(), request.startRegister()));
        if (!handler)
            handler = byFunction.value(request.function());
        if (!handler)
            handler = fallback;
    }
    if (!handler)
        return std::nullopt;
    return handler(request);
}

QByteArray RegisterEngine::finish(const QByteArray &body, const Fault &fault) const
{
    QByteArray frame;
    quint8 from;
    CrcOrder crcOrder;
    {
        QMutexLocker lock(&mutex);
        from = ownAddress;
        crcOrder = order;
    }
    if (fault.wrongAddress >= 0)
        from = static_cast<quint8>(fault.wrongAddress);
    frame.append(static_cast<char>(from));
    QByteArray content = body;
    if (fault.countDelta != 0) {
        // For 03 and 04 replies the byte count is rewritten after the length change so that the
        // frame stays self-consistent.
        const bool isRead = content.size() >= 2
            && (static_cast<quint8>(content.at(0)) == 0x03
                || static_cast<quint8>(content.at(0)) == 0x04);
        const int bytes = 2 * qAbs(fault.countDelta);
        if (fault.countDelta < 0)
            content.chop(qMin(bytes, qMax(0, content.size() - (isRead ? 2 : 1))));
        else
            content.append(QByteArray(bytes, '\0'));
        if (isRead)
            content[1] = static_cast<char>((content.size() - 2) & 0xFF);
    }
    frame.append(content);
    // The CRC covers the changed content and is valid; a bad-checksum fault then inverts its last
    // byte.
    frame = appendCrc(frame, crcOrder);
    if (fault.badChecksum)
        frame[frame.size() - 1] = static_cast<char>(frame.at(frame.size() - 1) ^ 0xFF);
    return frame;
}

void RegisterEngine::replyRaw(const QByteArray &frame, bool appendCheck)
{
    if (!current)
        return;
    // Only the checksum fault is applied here; address and count faults are not.
    QByteArray out = appendCheck ? appendCrc(frame, crcOrder()) : frame;
    if (currentFault.badChecksum && out.size() > 0)
        out[out.size() - 1] = static_cast<char>(out.at(out.size() - 1) ^ 0xFF);
    current->reply(out, currentFault);
}

void RegisterEngine::receive(const QByteArray &bytes, Session &session)
{
    // A partial frame older than FrameGapMs is dropped when new bytes come, so a torn request
    // cannot join the next one.
    if (!pending.isEmpty() && sinceLastBytes.isValid() && sinceLastBytes.elapsed() > FrameGapMs)
        pending.clear();
    sinceLastBytes.start();
    pending.append(bytes);
    while (!pending.isEmpty()) {
        // One chunk may hold several requests; 0 leaves the rest in `pending` for later bytes.
        int length = frameLength(pending);
        if (length == 0)
            break;
        if (length < 0)
            length = pending.size();
        RegisterFrame request;
        request.bytes = pending.left(length);
        pending.remove(0, length);

        current = &session;
        // The fault is taken before the CRC and address checks, so rules see and count every
        // frame, answered or not.
        currentFault = session.command(request.bytes, request.bytes);
        // Queued before the reply, which a handler may send only once its scan is done.
        if (!currentFault.ahead.isEmpty())
            session.sendLater(currentFault.ahead, currentFault.aheadMs);
        bool accepted = crcValid(request.bytes, crcOrder());
        if (accepted) {
            std::function<bool(quint8)> filter;
            {
                QMutexLocker lock(&mutex);
                filter = addressFilter;
            }
            // Without a filter only the engine's own address is answered.
            accepted = filter ? filter(request.address()) : request.address() == address();
        }
        if (accepted) {
            const Reply body = handle(request);
            if (body)
                session.reply(finish(*body, currentFault), currentFault);
        }
        current = nullptr;
    }
}

void RegisterEngine::reset()
{
    // Only a partly received request is dropped; handlers and settings stay.
    pending.clear();
}

} // namespace sim
