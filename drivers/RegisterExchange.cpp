#include "RegisterExchange.h"

#include <QDebug>

#include "DriverTiming.h"
#include "LinkWait.h"
#include "ToolComm.h"

namespace RegisterFrame {

ReceiveBuffer bufferOf(ToolComm &comm)
{
    ReceiveBuffer buffer;
    buffer.copy = [&comm] { return comm.GetData(); };
    buffer.clear = [&comm] { comm.ClearData(); };
    buffer.changes = [&comm] { return comm.Changes(); };
    buffer.waitForChange = [&comm](quint64 seen, qint64 us) { comm.WaitForChange(seen, us); };
    buffer.waitUntilSent
        = [&comm](const std::function<bool()> &ready) { comm.WaitUntilSent(ready); };
    buffer.waitQuiet = [&comm] { comm.WaitQuiet(QuietMs, QuietLimitMs); };
    buffer.open = [&comm] { return comm.opened.load(); };
    buffer.firstSilentWait = [&comm] { return comm.FirstSilentWait(); };
    buffer.dropStray = [&comm](const QByteArray &bytes) { LinkWait::logStrayBytes(comm, bytes); };
    buffer.logPrefix = [&comm] { return LinkWait::unitPrefix(comm); };
    return buffer;
}

WaitEnd waitReply(const ReceiveBuffer &buffer, const WaitOptions &options, QString &reply)
{
    WaitEnd end = WaitEnd::TimedOut;
    QByteArray received;
    quint64 seen = 0;
    bool badCheck = false;
    bool complete = false;
    QString text;
    int frameLength = 0;
    bool closed = false;
    const auto look = [&]() {
        if (buffer.changes)
            seen = buffer.changes();
        // Read before the bytes: what came before the close is still judged.
        closed = buffer.open && !buffer.open();
        received = buffer.copy();
        text = toText(received);
        Verdict verdict = options.rule == Rule::Logger
            ? judgeReply(text, options.address, options.order, options.length, &frameLength,
                closed || !buffer.waitQuiet)
            : judgeSizedReply(text, options.address, options.order);
        // A read short of its count byte whose check value holds over what came is whole only if
        // nothing more comes: judged at every arrival, a piece of a reply still on its way would
        // pass by chance now and then.
        if (verdict == Verdict::Incomplete && options.rule == Rule::Logger && !closed
            && buffer.waitQuiet
            && judgeReply(text, options.address, options.order, options.length, &frameLength)
                == Verdict::Complete) {
            buffer.waitQuiet();
            if (buffer.copy().size() == received.size())
                verdict = Verdict::Complete;
        }
        complete = verdict == Verdict::Complete;
        badCheck = verdict == Verdict::BadCheck;
        if (verdict == Verdict::Foreign)
            end = WaitEnd::Foreign;
        return verdict != Verdict::Incomplete || closed;
    };
    if (buffer.waitUntilSent)
        buffer.waitUntilSent(look);
    std::function<void(qint64)> block;
    if (buffer.waitForChange)
        block = [&](qint64 us) { buffer.waitForChange(seen, us); };
    DriverTiming::pollUntil(
        DriverTiming::ReplyPoll, options.polls, DriverTiming::ReplyPollMs, look, block);
    const QString prefix = buffer.logPrefix ? buffer.logPrefix() : QString();
    if (complete) {
        if (options.rule == Rule::Logger && frameLength > 0) {
            reply = text.left(frameLength);
            // The rest of what follows the frame may still be on its way: it belongs to no reply
            // and must not become the head of the next one.
            QByteArray all = received;
            if (buffer.waitQuiet) {
                buffer.waitQuiet();
                all = buffer.copy();
            }
            const QByteArray after = all.mid(frameLength / 2);
            buffer.clear();
            if (buffer.dropStray)
                buffer.dropStray(after);
        } else {
            reply = text;
            buffer.clear();
        }
        return WaitEnd::Reply;
    }
    // Over a serial line the rest of a refused frame is still coming: it would otherwise be
    // taken for the start of the next reply.
    if ((badCheck || end == WaitEnd::Foreign) && buffer.waitQuiet)
        buffer.waitQuiet();
    if (badCheck) {
        qDebug().noquote() << prefix + QStringLiteral("Crc失败：") + text;
        buffer.clear();
        return WaitEnd::BadCheck;
    }
    if (closed && end == WaitEnd::TimedOut)
        qDebug().noquote() << prefix + QStringLiteral("读取失败：连接已断开");
    // A wait that keeps what came for the next one would tell the same bytes again each time.
    const bool kept = end == WaitEnd::TimedOut && options.keepOnTimeout && !closed;
    if (!kept && (!received.isEmpty() || !buffer.firstSilentWait || buffer.firstSilentWait()))
        LinkWait::logReadFailure(received, true, prefix);
    if (!kept)
        buffer.clear();
    return end;
}

bool exchange(const Exchange &link, const QString &request, int attempts, int replyLength,
    Accept accept, QString *reply, const char *tryName)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!DriverTiming::attempt(tryName))
            return false;
        if (!link.send(request))
            return false;
        QString answer;
        const bool received = link.receive(answer);
        const bool lengthMatches = answer.size() == replyLength;
        if (lengthMatches && (received || accept == Accept::LengthOnly)) {
            if (reply)
                *reply = answer;
            return true;
        }
    }
    return false;
}

} // namespace RegisterFrame
