#include "RegisterExchange.h"

#include <QDebug>

#include "DriverTiming.h"
#include "LinkWait.h"
#include "NoiseRule.h"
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
    buffer.msSinceArrival = [&comm] { return comm.MsSinceArrival(); };
    return buffer;
}

namespace {

// One reply wait: what came is judged at every arrival, from its head. Under the logger rule the
// wait hunts for the reply among what came: noise ahead of it is dropped (see NoiseRule), and
// what is left when the wait ends is told and cleared.
class ReplyWait
{
public:
    ReplyWait(const ReceiveBuffer &buffer, const WaitOptions &options)
        : buffer(buffer)
        , options(options)
        , hunting(options.rule == Rule::Logger && buffer.dropFront)
    {
    }

    WaitEnd run(QString &reply);

private:
    // One look at the buffer; true when the wait is over.
    bool look();
    Verdict judgeHead();
    // The digits ahead of a whole frame of this request that begins later than the head (at a
    // byte that may begin it), or 0 when there is none.
    int frameBehind() const;
    // Nothing more came while the line fell quiet: what is there is all there is.
    bool settled();
    // Nothing came for GarbledQuietMs (or, without the time of the last arrival, settled()).
    bool stoppedArriving();
    void dropNoise(int digits, Verdict verdict);
    bool measuring() const { return options.measuring && options.measuring(); }
    bool endsHunt(Verdict verdict);
    WaitEnd takeFrame(QString &reply);
    WaitEnd refuse();

    const ReceiveBuffer &buffer;
    const WaitOptions &options;
    const bool hunting;
    QByteArray received;
    QString text;
    quint64 seen = 0;
    bool closed = false;
    Verdict verdict = Verdict::Incomplete;
    int frameLength = 0;
    // Noise dropped ahead of the reply: told once, when the wait ends.
    QByteArray noise;
    bool noiseBadCheck = false;
    // What came once the unit had measured makes no frame: its answer, garbled.
    bool garbled = false;
};

Verdict ReplyWait::judgeHead()
{
    if (options.rule == Rule::Sized)
        return judgeSizedReply(text, options.address, options.order);
    Verdict head = judgeReply(text, options.address, options.order, options.length, &frameLength,
        closed || !buffer.waitQuiet);
    // A read short of its count byte whose check value holds over what came is whole only if
    // nothing more comes: judged at every arrival, a piece of a reply still on its way would pass
    // by chance now and then.
    if (head == Verdict::Incomplete && !closed && buffer.waitQuiet
        && judgeReply(text, options.address, options.order, options.length, &frameLength)
            == Verdict::Complete
        && settled())
        head = Verdict::Complete;
    return head;
}

int ReplyWait::frameBehind() const
{
    // Only a frame whose length is known (the reply awaited, or one its header gives) is taken
    // behind a head: a piece of a reply still arriving can then never pass for one.
    for (int at = noiseLength(text, options.address); at < text.size();
         at += noiseLength(text.mid(at), options.address)) {
        int length = 0;
        const QString rest = text.mid(at);
        if (judgeReply(rest, options.address, options.order, options.length, &length)
                == Verdict::Complete
            && (length == options.length || (options.length == 0 && framedLength(rest) > 0)))
            return at;
    }
    return 0;
}

bool ReplyWait::settled()
{
    if (buffer.waitQuiet)
        buffer.waitQuiet();
    return buffer.copy().size() == received.size();
}

bool ReplyWait::stoppedArriving()
{
    if (!buffer.msSinceArrival)
        return settled();
    return buffer.msSinceArrival() >= GarbledQuietMs;
}

void ReplyWait::dropNoise(int digits, Verdict why)
{
    noise += received.left(digits / 2);
    noiseBadCheck = why == Verdict::BadCheck;
    buffer.dropFront(digits / 2);
}

// NoiseRule over frames. A whole frame of this request behind the head is the reply, and the
// head (stray bytes, the address byte alone, another unit's frame) noise. While the unit
// measures, a head that cannot begin the reply, or began it and failed its check, is noise:
// dropped up to the next byte that may begin it, and the hunt goes on. Once it has measured,
// what makes no frame by the time bytes stopped arriving (a refused head with nothing behind it,
// noise with nothing after it, a reply garbled inside) was its answer, garbled: the wait ends as
// refused, never as a silence.
bool ReplyWait::endsHunt(Verdict head)
{
    const int behind = frameBehind();
    if (behind > 0 && settled()) {
        dropNoise(behind, Verdict::Foreign);
        return false;
    }
    if (NoiseRule::judge(measuring()) == NoiseRule::NoReply::Noise) {
        if (head == Verdict::Foreign || head == Verdict::BadCheck) {
            dropNoise(noiseLength(text, options.address), head);
            return false;
        }
        verdict = head;
        return closed;
    }
    verdict = head;
    // Without a measuring time every refused head is the answer at once (the set-up's
    // exchanges, which ask again themselves).
    if (!options.measuring)
        return head != Verdict::Incomplete || closed;
    if (head == Verdict::Incomplete && text.isEmpty() && noise.isEmpty())
        return closed;
    // A reply still arriving as the measuring ends, or right behind a refused head, is waited
    // for; what stopped arriving is all there is.
    if (stoppedArriving()) {
        garbled = head == Verdict::Incomplete;
        return true;
    }
    return closed;
}

bool ReplyWait::look()
{
    for (;;) {
        if (buffer.changes)
            seen = buffer.changes();
        // Read before the bytes: what came before the close is still judged.
        closed = buffer.open && !buffer.open();
        received = buffer.copy();
        text = toText(received);
        const Verdict head = judgeHead();
        if (head == Verdict::Complete || !hunting) {
            verdict = head;
            return head != Verdict::Incomplete || closed;
        }
        if (endsHunt(head))
            return true;
        // Judged again at once only when something changed (noise dropped, bytes came): a head
        // waiting for the line to fall quiet is looked at again as the wait's polls come, not in
        // a busy loop, which on a busy machine would starve the threads bringing the reply.
        if (received.size() == buffer.copy().size())
            return closed;
    }
}

WaitEnd ReplyWait::takeFrame(QString &reply)
{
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

WaitEnd ReplyWait::refuse()
{
    const QString prefix = buffer.logPrefix ? buffer.logPrefix() : QString();
    if (verdict == Verdict::BadCheck) {
        qDebug().noquote() << prefix + QStringLiteral("Crc失败：") + text;
        buffer.clear();
        return WaitEnd::BadCheck;
    }
    const bool foreign = verdict == Verdict::Foreign || garbled;
    if (closed && !foreign)
        qDebug().noquote() << prefix + QStringLiteral("读取失败：连接已断开");
    // A wait that keeps what came for the next one would tell the same bytes again each time.
    const bool kept = !foreign && options.keepOnTimeout && !closed;
    if (!kept && (!received.isEmpty() || !buffer.firstSilentWait || buffer.firstSilentWait()))
        LinkWait::logReadFailure(received, true, prefix);
    if (!kept)
        buffer.clear();
    return foreign ? WaitEnd::Foreign : WaitEnd::TimedOut;
}

WaitEnd ReplyWait::run(QString &reply)
{
    const auto lookNow = [this] { return look(); };
    if (buffer.waitUntilSent)
        buffer.waitUntilSent(lookNow);
    std::function<void(qint64)> block;
    if (buffer.waitForChange)
        block = [this](qint64 us) { buffer.waitForChange(seen, us); };
    DriverTiming::pollUntil(
        DriverTiming::ReplyPoll, options.polls, DriverTiming::ReplyPollMs, lookNow, block);
    // Noise with nothing after it that makes a frame, once the unit has measured, was its
    // answer: refused as the last piece dropped was (with the rest of it), and told as that
    // refusal.
    if (garbled && !noise.isEmpty()) {
        if (received.isEmpty() && noiseBadCheck)
            verdict = Verdict::BadCheck;
        received = noise + received;
        text = toText(received);
        noise.clear();
    }
    if (!noise.isEmpty())
        qDebug().noquote() << (buffer.logPrefix ? buffer.logPrefix() : QString())
                + QStringLiteral("测量中收到不属于应答的%1字节，已丢弃：%2")
                      .arg(QString::number(noise.size()),
                          toText(noise.left(LinkWait::LoggedBytesLimit)));
    if (verdict == Verdict::Complete)
        return takeFrame(reply);
    // Over a serial line the rest of a refused frame is still coming: it would otherwise be
    // taken for the start of the next reply.
    if ((verdict == Verdict::BadCheck || verdict == Verdict::Foreign || garbled)
        && buffer.waitQuiet)
        buffer.waitQuiet();
    return refuse();
}

} // namespace

WaitEnd waitReply(const ReceiveBuffer &buffer, const WaitOptions &options, QString &reply)
{
    return ReplyWait(buffer, options).run(reply);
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
