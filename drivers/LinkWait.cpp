#include "LinkWait.h"

#include <QDebug>
#include <QMutexLocker>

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
    QByteArray *reply, bool logAsHex, QByteArray *dropped)
{
    if (dropped)
        dropped->clear();
    QByteArray received;
    Verdict verdict = Verdict::More;
    bool closed = false;
    const auto look = [&]() {
        // The flag first: bytes that came before the link closed are judged, and nothing can come
        // after it.
        closed = !comm.opened.load();
        received = comm.GetData();
        verdict = judge(received);
        return verdict != Verdict::More || closed;
    };
    // The limit is for the reply: the time the command takes to leave at the port's rate comes
    // first (a long set-up at 9600 baud is seconds on the wire).
    comm.WaitUntilSent(look);
    pollLink(comm, DriverTiming::ReplyPoll, polls, DriverTiming::ReplyPollMs, look);
    // Only what was judged is taken: bytes that came since are the head of what follows, and
    // lost they would leave the rest of a line to pass for a whole one.
    if (verdict == Verdict::Done) {
        comm.DropFront(received.size());
        if (reply)
            *reply = received;
        return true;
    }
    if (closed && verdict == Verdict::More)
        qDebug().noquote() << unitPrefix(comm) + QStringLiteral("读取失败：连接已断开");
    // The answer may still come, late, and would then be read as the next command's.
    comm.MarkOutOfStep();
    if (!received.isEmpty() || comm.FirstSilentWait())
        logReadFailure(received, logAsHex, unitPrefix(comm));
    comm.DropFront(received.size());
    if (dropped)
        *dropped = received;
    return false;
}

bool waitFor(ToolComm &comm, int polls, const std::function<bool()> &ready)
{
    return pollLink(comm, DriverTiming::ReplyPoll, polls, DriverTiming::ReplyPollMs, ready);
}

bool waitTextLine(ToolComm &comm, QString &reply, Encoding encoding, int polls,
    QByteArray *dropped, bool keepRest)
{
    QByteArray bytes;
    const auto lineEnded = [](const QByteArray &received) {
        return received.contains('\n') ? Verdict::Done : Verdict::More;
    };
    if (!waitReply(comm, polls, lineEnded, &bytes, false, dropped))
        return false;
    // The reply is the first line: whatever came after it in the same read (a second line, a
    // unit's stray bytes) is no part of it and must not hold the reply back.
    const int lineEnd = bytes.indexOf('\n');
    if (lineEnd >= 0) {
        const QByteArray after = bytes.mid(lineEnd + 1);
        // A second whole line: one of the two answered an earlier command.
        if (after.contains('\n'))
            comm.MarkOutOfStep();
        if (keepRest && !after.isEmpty()) {
            // Ahead of whatever came since: it followed them.
            QMutexLocker lock(&comm.mutex);
            comm.buffer.prepend(after);
        } else {
            logStrayBytes(comm, after);
            if (dropped)
                *dropped = after;
        }
        bytes.truncate(lineEnd + 1);
    }
    QString text
        = encoding == Encoding::Latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    if (text.isEmpty()) {
        comm.MarkOutOfStep();
        if (dropped)
            *dropped = bytes + *dropped;
        return false;
    }
    reply = text;
    return true;
}

QByteArray escaped(const QByteArray &bytes)
{
    // Valid UTF-8 (a unit's Chinese text) stays readable; anything else is shown byte by byte.
    const bool utf8 = QString::fromUtf8(bytes).toUtf8() == bytes;
    QByteArray text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\')
            text += "\\\\";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\t')
            text += "\\t";
        else if ((b >= 0x20 && b < 0x7F) || (b >= 0x80 && utf8))
            text += c;
        else
            text += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
    }
    return text;
}

QByteArray strayBytesText(const QByteArray &bytes, int unloggedDrops)
{
    QByteArray text = QByteArrayLiteral("丢弃多余的") + QByteArray::number(bytes.size())
        + QByteArrayLiteral("字节：") + escaped(bytes.left(LoggedBytesLimit));
    if (bytes.size() > LoggedBytesLimit)
        text += QByteArrayLiteral("…");
    if (unloggedDrops > 0)
        text += QByteArrayLiteral("（上次记录后另丢弃") + QByteArray::number(unloggedDrops)
            + QByteArrayLiteral("次）");
    return text;
}

void logStrayBytes(ToolComm &comm, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    int unlogged = 0;
    if (!comm.StrayLogDue(StrayLogIntervalMs, &unlogged))
        return;
    qDebug().noquote() << unitPrefix(comm) + QString::fromUtf8(strayBytesText(bytes, unlogged));
}

namespace {

QByteArray takeBuffer(ToolComm &comm)
{
    QByteArray bytes;
    QMutexLocker lock(&comm.mutex);
    bytes.swap(comm.buffer);
    return bytes;
}

} // namespace

QByteArray clearStale(ToolComm &comm)
{
    if (comm.MsSinceArrival() < StaleQuietMs)
        comm.WaitQuiet(StaleQuietMs, StaleQuietLimitMs);
    const QByteArray stale = takeBuffer(comm);
    logStrayBytes(comm, stale);
    return stale;
}

bool bringInStep(ToolComm &comm, int quietMs)
{
    if (!comm.OutOfStep())
        return true;
    // Counted in slices of the reply poll, so that a test's scale shortens the quiet it waits for
    // as it shortens the unit's replies.
    const int quietSlices = qMax(1, quietMs / DriverTiming::ReplyPollMs);
    const int limitSlices = quietSlices + SyncLimitMs / DriverTiming::ReplyPollMs;
    QByteArray dropped;
    qint64 droppedCount = 0;
    int quiet = 0;
    quint64 seen = comm.Changes();
    const auto look = [&]() {
        const quint64 now = comm.Changes();
        const QByteArray bytes = takeBuffer(comm);
        if (now != seen || !bytes.isEmpty()) {
            quiet = 0;
            seen = now;
        } else {
            ++quiet;
        }
        // Only the first bytes are shown; the count is of all.
        if (dropped.size() < LoggedBytesLimit + 1)
            dropped += bytes.left(LoggedBytesLimit + 1 - dropped.size());
        droppedCount += bytes.size();
        return quiet > quietSlices;
    };
    const auto block = [&](qint64 us) { comm.WaitForChange(seen, us); };
    const bool quietNow
        = DriverTiming::pollUntil(SyncPoll, limitSlices, DriverTiming::ReplyPollMs, look, block);
    if (droppedCount > 0) {
        qDebug().noquote() << unitPrefix(comm)
                + QStringLiteral("与设备重新同步：丢弃%1字节：").arg(droppedCount)
                + QString::fromUtf8(escaped(dropped.left(LoggedBytesLimit)))
                + (droppedCount > LoggedBytesLimit ? QStringLiteral("…") : QString());
    }
    // A quiet cut short by the caller's give-up tells nothing: an answer may still be owed.
    if (!quietNow && DriverTiming::givenUp())
        return false;
    if (!quietNow)
        qDebug().noquote() << unitPrefix(comm) + QStringLiteral("设备持续发送，未能同步");
    comm.MarkInStep();
    return quietNow;
}

QByteArray readFailureText(const QByteArray &bytes, bool asHex)
{
    QByteArray shown = bytes.left(LoggedBytesLimit);
    shown = asHex ? shown.toHex().toUpper() : escaped(shown);
    QByteArray text = QByteArrayLiteral("读取失败：") + shown;
    if (bytes.size() > LoggedBytesLimit)
        text += QByteArrayLiteral("…");
    text += QByteArrayLiteral(" (") + QByteArray::number(bytes.size())
        + QByteArrayLiteral(" bytes)");
    return text;
}

void logReadFailure(const QByteArray &bytes, bool asHex, const QString &prefix)
{
    qDebug().noquote() << prefix + QString::fromUtf8(readFailureText(bytes, asHex));
}

QString unitPrefix(const ToolComm &comm)
{
    const QString name = comm.UnitName();
    return name.isEmpty() ? QString() : name + QStringLiteral("：");
}

} // namespace LinkWait
