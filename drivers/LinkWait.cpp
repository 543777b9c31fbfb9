#include "LinkWait.h"

#include <QDebug>

#include "DriverTiming.h"
#include "ToolComm.h"

namespace LinkWait {

bool waitOpened(const ToolComm &comm)
{
    for (int i = 0; i < DriverTiming::OpenPolls; ++i) {
        if (comm.opened)
            return true;
        DriverTiming::sleep(DriverTiming::OpenPoll, DriverTiming::OpenPollMs,
            [&comm]() { return comm.opened.load(); });
    }
    return comm.opened;
}

bool waitClosed(const ToolComm &comm)
{
    for (int i = 0; i < DriverTiming::ClosePolls; ++i) {
        if (!comm.opened)
            return true;
        DriverTiming::sleep(DriverTiming::ClosePoll, DriverTiming::ClosePollMs,
            [&comm]() { return !comm.opened.load(); });
    }
    return !comm.opened;
}

bool waitReply(ToolComm &comm, int polls, const std::function<Verdict(const QByteArray &)> &judge,
    QByteArray *reply, bool logAsHex)
{
    QByteArray received;
    for (int i = 0; i < polls; ++i) {
        DriverTiming::sleep(DriverTiming::ReplyPoll, DriverTiming::ReplyPollMs);
        received = comm.GetData();
        const Verdict verdict = judge(received);
        if (verdict == Verdict::Done) {
            comm.ClearData();
            if (reply)
                *reply = received;
            return true;
        }
        if (verdict == Verdict::Fail)
            break;
    }
    logReadFailure(received, logAsHex);
    comm.ClearData();
    return false;
}

bool waitTextLine(ToolComm &comm, QString &reply, Encoding encoding)
{
    QByteArray bytes;
    const auto lineEnded = [](const QByteArray &received) {
        return received.endsWith('\n') ? Verdict::Done : Verdict::More;
    };
    if (!waitReply(comm, DriverTiming::TextReplyPolls, lineEnded, &bytes))
        return false;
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
