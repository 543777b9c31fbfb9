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
    buffer.dropFront = [&comm](int count) { comm.DropFront(count); };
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
    // The digits ahead of the first later start in `text` from which a whole frame of this
    // request is received (0: none).
    const auto wholeFrameBehind = [&options](const QString &all) {
        for (int at = noiseLength(all, options.address); at < all.size();
             at += noiseLength(all.mid(at), options.address)) {
            if (judgeReply(all.mid(at), options.address, options.order, options.length)
                == Verdict::Complete)
                return at;
        }
        return 0;
    };
    // Line noise dropped while the unit measures: told once, when the wait ends. Should nothing
    // else come by the end of its measuring time, the noise was its answer, garbled: the wait
    // ends as the last frame dropped would have ended it (`noiseAnswered`).
    QByteArray noise;
    bool noiseBadCheck = false;
    bool noiseAnswered = false;
    const auto dropNoise = [&](int digits, Verdict verdict) {
        noise += received.left(digits / 2);
        noiseBadCheck = verdict == Verdict::BadCheck;
        buffer.dropFront(digits / 2);
    };
    const bool noiseDropped = options.rule == Rule::Logger && options.measuring && buffer.dropFront;
    const auto look = [&]() {
        for (;;) {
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
            // A read short of its count byte whose check value holds over what came is whole
            // only if nothing more comes: judged at every arrival, a piece of a reply still on
            // its way would pass by chance now and then.
            if (verdict == Verdict::Incomplete && options.rule == Rule::Logger && !closed
                && buffer.waitQuiet
                && judgeReply(text, options.address, options.order, options.length, &frameLength)
                    == Verdict::Complete) {
                buffer.waitQuiet();
                if (buffer.copy().size() == received.size())
                    verdict = Verdict::Complete;
            }
            // What is left can begin no reply (the rest of a frame dropped, still arriving on a
            // serial line) or nothing is: the noise was the answer.
            const bool replyHead = !text.isEmpty()
                && (options.address.isEmpty()
                    || text.startsWith(options.address.left(text.size())));
            if (noiseDropped && !noise.isEmpty() && !replyHead && !options.measuring()) {
                noise += received;
                noiseAnswered = true;
                return true;
            }
            if (noiseDropped && verdict != Verdict::Complete && options.measuring()) {
                if (verdict == Verdict::Foreign || verdict == Verdict::BadCheck) {
                    dropNoise(noiseLength(text, options.address), verdict);
                    continue;
                }
                // Noise that begins like a frame of this unit, but of another length than the
                // reply awaited (a count byte asking for more than will come), hides a whole
                // reply behind it: taken once the line has settled on it, so that no piece of a
                // reply still arriving passes by chance.
                const int head = framedLength(text);
                const int behind = options.length > 0 && head > 0 && head != options.length
                    ? wholeFrameBehind(text)
                    : 0;
                if (behind > 0) {
                    if (buffer.waitQuiet)
                        buffer.waitQuiet();
                    if (buffer.copy().size() == received.size()) {
                        dropNoise(behind, Verdict::Foreign);
                        continue;
                    }
                }
            }
            complete = verdict == Verdict::Complete;
            badCheck = verdict == Verdict::BadCheck;
            end = verdict == Verdict::Foreign ? WaitEnd::Foreign : WaitEnd::TimedOut;
            return verdict != Verdict::Incomplete || closed;
        }
    };
    if (buffer.waitUntilSent)
        buffer.waitUntilSent(look);
    std::function<void(qint64)> block;
    if (buffer.waitForChange)
        block = [&](qint64 us) { buffer.waitForChange(seen, us); };
    DriverTiming::pollUntil(
        DriverTiming::ReplyPoll, options.polls, DriverTiming::ReplyPollMs, look, block);
    const QString prefix = buffer.logPrefix ? buffer.logPrefix() : QString();
    if (noiseAnswered) {
        buffer.clear();
        received = noise;
        text = toText(noise);
        badCheck = noiseBadCheck;
        end = noiseBadCheck ? WaitEnd::TimedOut : WaitEnd::Foreign;
        noise.clear();
    }
    if (!noise.isEmpty())
        qDebug().noquote() << prefix
                + QStringLiteral("测量中收到不属于应答的%1字节，已丢弃：%2")
                      .arg(QString::number(noise.size()),
                          toText(noise.left(LinkWait::LoggedBytesLimit)));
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

int noiseLength(const QString &text, const QString &address)
{
    for (int at = 2; at + 1 < text.size(); at += 2) {
        if (address.isEmpty() || text.midRef(at, 2) == address)
            return at;
    }
    return text.size() - text.size() % 2;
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
