/*
 * Implements LineEngine's framing and dispatch. receive() collects bytes in `pending`, cuts them
 * at the command terminator and strips line ends to get a lookup key. It then asks the session for
 * that command's fault, looks up a handler and sends its reply with the reply terminator appended,
 * changed by the fault. Setup calls take the mutex, while `pending`, `current` and `currentFault`
 * are used without it by receive() and by handlers it calls. EchoEngine sends each chunk back as
 * it came.
 */
#include "LineEngine.h"

#include <QMutexLocker>

namespace sim {

namespace {

// Only CR and LF at both ends are removed, not inner ones or spaces: "\r\n*IDN?\r\n" gives
// "*IDN?", and a bare "\r\n" gives an empty key, which receive() skips.
QByteArray stripLineEnds(QByteArray text)
{
    while (!text.isEmpty() && (text.endsWith('\n') || text.endsWith('\r')))
        text.chop(1);
    while (!text.isEmpty() && (text.startsWith('\n') || text.startsWith('\r')))
        text.remove(0, 1);
    return text;
}

} // namespace

LineEngine::LineEngine() = default;

void LineEngine::setCommandTerminator(const QByteArray &terminator)
{
    QMutexLocker lock(&mutex);
    // An empty terminator is ignored, since receive() would then match zero bytes at the start and
    // never consume anything.
    if (!terminator.isEmpty())
        commandTerminator = terminator;
}

void LineEngine::setReplyTerminator(const QByteArray &terminator)
{
    QMutexLocker lock(&mutex);
    replyEnd = terminator;
}

QByteArray LineEngine::replyTerminator() const
{
    QMutexLocker lock(&mutex);
    return replyEnd;
}

void LineEngine::on(const QByteArray &command, const QByteArray &reply)
{
    // The fixed reply is captured by value in a handler that ignores the command.
    on(command, [reply](const QByteArray &) -> Reply { return reply; });
}

void LineEngine::on(const QByteArray &command, Handler handler)
{
    QMutexLocker lock(&mutex);
    // Inserting the same command again replaces its handler.
    exact.insert(command, std::move(handler));
}

void LineEngine::onPrefix(const QByteArray &prefix, Handler handler)
{
    QMutexLocker lock(&mutex);
    // Prefixes are only appended, so at lookup an earlier prefix wins: with "S" added before "SET
    // ", "SET 5" goes to the "S" handler.
    prefixes.append(qMakePair(prefix, std::move(handler)));
}

void LineEngine::setFallback(Handler handler)
{
    QMutexLocker lock(&mutex);
    fallback = std::move(handler);
}

void LineEngine::remove(const QByteArray &command)
{
    QMutexLocker lock(&mutex);
    exact.remove(command);
}

Session *LineEngine::session() const
{
    return current;
}

Reply LineEngine::handle(const QByteArray &command)
{
    Handler handler;
    {
        // The handler is copied under the lock and called after it is released, so a handler may
        // script the engine without locking the non-recursive mutex twice.
        QMutexLocker lock(&mutex);
        const auto it = exact.constFind(command);
        if (it != exact.constEnd()) {
            handler = it.value();
        } else {
            for (const auto &entry : qAsConst(prefixes)) {
                if (command.startsWith(entry.first)) {
                    handler = entry.second;
                    break;
                }
            }
            if (!handler)
                handler = fallback;
        }
    }
    // No exact, prefix or fallback handler gives no reply at all.
    if (!handler)
        return std::nullopt;
    return handler(command);
}

void LineEngine::receive(const QByteArray &bytes, Session &session)
{
    QByteArray terminator;
    {
        QMutexLocker lock(&mutex);
        terminator = commandTerminator;
    }
    pending.append(bytes);
    for (;;) {
        const int end = pending.indexOf(terminator);
        if (end < 0)
            break;
        // `raw` keeps the terminator: pending "A\nB" gives raw "A\n" and leaves "B" for the next
        // chunk.
        const QByteArray raw = pending.left(end + terminator.size());
        pending.remove(0, raw.size());
        const QByteArray key = stripLineEnds(raw);
        if (key.isEmpty())
            continue;
        current = &session;
        // The fault is kept in `currentFault` so that replyRaw() inside the handler sends with the
        // same fault.
        currentFault = session.command(raw, key);
        // Queued before the reply, which may leave only later.
        if (!currentFault.ahead.isEmpty())
            session.sendLater(currentFault.ahead, currentFault.aheadMs);
        const Reply reply = handle(key);
        // The terminator is appended before sendReply() so that the fault changes can find the
        // framing.
        if (reply)
            sendReply(*reply + replyTerminator(), currentFault);
        // Clearing `current` makes replyRaw() outside a command do nothing.
        current = nullptr;
    }
}

void LineEngine::replyRaw(const QByteArray &bytes)
{
    if (current)
        current->reply(bytes, currentFault);
}

QByteArray LineEngine::changeFieldCount(
    const QByteArray &reply, int countDelta, const QByteArray &terminator)
{
    QByteArray body = reply;
    QByteArray end;
    if (!terminator.isEmpty() && body.endsWith(terminator)) {
        body.chop(terminator.size());
        end = terminator;
    }
    QList<QByteArray> fields = body.split(',');
    if (countDelta < 0) {
        // The first field is never removed: "1,2,3\r\n" with -1 gives "1,2\r\n", and with +2 gives
        // "1,2,3,3,3\r\n".
        for (int i = 0; i < -countDelta && fields.size() > 1; ++i)
            fields.removeLast();
    } else {
        for (int i = 0; i < countDelta; ++i)
            fields.append(fields.last());
    }
    return fields.join(',') + end;
}

void LineEngine::sendReply(const QByteArray &bytes, const Fault &fault)
{
    QByteArray out = bytes;
    const QByteArray end = replyTerminator();
    if (fault.countDelta != 0)
        out = changeFieldCount(out, fault.countDelta, end);
    if (fault.badChecksum) {
        // Text replies carry their check characters last: change the last one.
        const int last = out.size() - (out.endsWith(end) ? end.size() : 0) - 1;
        if (last >= 0)
            out[last] = out.at(last) == '0' ? '1' : '0';
    }
    if (current)
        current->reply(out, fault);
}

void LineEngine::reset()
{
    // Only a partly received command is dropped; handlers and terminators stay.
    pending.clear();
}

void EchoEngine::receive(const QByteArray &bytes, Session &session)
{
    // The whole chunk is both raw bytes and key, and the fault's `ahead` bytes are not sent here.
    const Fault fault = session.command(bytes, bytes);
    session.reply(bytes, fault);
}

} // namespace sim
