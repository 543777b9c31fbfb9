#include "LinkWait.h"

#include <QDebug>

#include "DriverTiming.h"
#include "ToolComm.h"

namespace LinkWait {

namespace {

// Looks at `ready` whenever the link reports a change, within the poll grid of DriverTiming.
bool pollLink(
    ToolComm &comm, const char *what, int polls, int ms, const std::function<bool()> &ready)
{
    quint64 seen = 0;
    const auto look = [&]() {
        seen = comm.Changes();
        return ready();
    };
    const auto block = [&](qint64 us) { comm.WaitForChange(seen, us); };
    return DriverTiming::pollUntil(what, polls, ms, look, block);
}

// A close the link has taken up ends within its own limit (ToolComm::CloseLimitMs, published as
// the drain's deadline) plus this grace for releasing the port.
constexpr int CloseGraceMs = 1000;

} // namespace

bool waitCloseFinished(ToolComm &comm)
{
    const quint64 ticket = comm.CloseAsked();
    quint64 seen = 0;
    // Real time, whatever a test's scale: these bounds belong to the link's thread being
    // scheduled and to bytes leaving at the port's rate, not to the instrument.
    const auto waitUntil = [&](qint64 deadlineMs, const std::function<bool()> &ready) {
        for (;;) {
            seen = comm.Changes();
            if (ready())
                return true;
            const qint64 left = deadlineMs - ToolComm::NowMs();
            if (left <= 0)
                return false;
            comm.WaitForChange(seen, qMin<qint64>(left, DriverTiming::ClosePollMs) * 1000);
        }
    };
    const auto done = [&]() { return comm.CloseDone() >= ticket; };
    if (done())
        return true;
    // Until the link takes the close up (it may still be busy with what was queued before it):
    // the close wait of 40 × 100 ms.
    const qint64 takeUpLimit = qint64(DriverTiming::ClosePolls) * DriverTiming::ClosePollMs;
    if (!waitUntil(ToolComm::NowMs() + takeUpLimit,
            [&]() { return done() || comm.CloseStarted() >= ticket; }))
        return false;
    // Then as long as its drain may take: the wire time of what is queued, not a fixed count.
    return waitUntil(comm.DrainDeadlineMs() + CloseGraceMs, done);
}

bool waitOpened(ToolComm &comm)
{
    // An open asked for during a close is served after it: never report the closing link open.
    if (!waitCloseFinished(comm))
        return false;
    return pollLink(comm, DriverTiming::OpenPoll, DriverTiming::OpenPolls, DriverTiming::OpenPollMs,
        [&comm]() { return comm.opened.load(); });
}

bool waitClosed(ToolComm &comm)
{
    if (comm.CloseAsked() == 0) {
        // A link driven without LinkThread's arrangement: only the flag tells.
        return pollLink(comm, DriverTiming::ClosePoll, DriverTiming::ClosePolls,
            DriverTiming::ClosePollMs, [&comm]() { return !comm.opened.load(); });
    }
    // A link that is not open (never opened, or dropped by its peer) has nothing to drain.
    if (!comm.opened)
        return true;
    if (!waitCloseFinished(comm))
        return false;
    return comm.LastCloseDrained() && !comm.opened;
}

bool waitReply(ToolComm &comm, int polls, const std::function<Verdict(const QByteArray &)> &judge,
    QByteArray *reply, bool logAsHex)
{
    QByteArray received;
    Verdict verdict = Verdict::More;
    const auto look = [&]() {
        received = comm.GetData();
        verdict = judge(received);
        return verdict != Verdict::More;
    };
    // The limit is for the reply: the time the command takes to leave at the port's rate comes
    // first (a long set-up at 9600 baud is seconds on the wire).
    comm.WaitUntilSent(look);
    pollLink(comm, DriverTiming::ReplyPoll, polls, DriverTiming::ReplyPollMs, look);
    if (verdict == Verdict::Done) {
        comm.ClearData();
        if (reply)
            *reply = received;
        return true;
    }
    logReadFailure(received, logAsHex);
    comm.ClearData();
    return false;
}

bool waitFor(ToolComm &comm, int polls, const std::function<bool()> &ready)
{
    return pollLink(comm, DriverTiming::ReplyPoll, polls, DriverTiming::ReplyPollMs, ready);
}

bool waitTextLine(ToolComm &comm, QString &reply, Encoding encoding)
{
    QByteArray bytes;
    const auto lineEnded = [](const QByteArray &received) {
        return received.endsWith('\n') ? Verdict::Done : Verdict::More;
    };
    if (!waitReply(comm, DriverTiming::TextReplyPolls, lineEnded, &bytes))
        return false;
    // The reply is the first line: a second one read in the same chunk is no part of it.
    const int lineEnd = bytes.indexOf('\n');
    if (lineEnd >= 0)
        bytes.truncate(lineEnd + 1);
    QString text
        = encoding == Encoding::Latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    if (text.isEmpty())
        return false;
    reply = text;
    return true;
}

QByteArray readFailureText(const QByteArray &bytes, bool asHex)
{
    QByteArray shown = bytes.left(LoggedBytesLimit);
    if (asHex)
        shown = shown.toHex().toUpper();
    QByteArray text = QByteArrayLiteral("读取失败：") + shown;
    if (bytes.size() > LoggedBytesLimit)
        text += QByteArrayLiteral("…");
    text += QByteArrayLiteral(" (") + QByteArray::number(bytes.size())
        + QByteArrayLiteral(" bytes)");
    return text;
}

void logReadFailure(const QByteArray &bytes, bool asHex)
{
    qDebug().noquote() << QString::fromUtf8(readFailureText(bytes, asHex));
}

} // namespace LinkWait
