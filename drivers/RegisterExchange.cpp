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
    return buffer;
}

WaitEnd waitReply(const ReceiveBuffer &buffer, const WaitOptions &options, QString &reply)
{
    WaitEnd end = WaitEnd::TimedOut;
    QByteArray received;
    for (int poll = 0; poll < options.polls; ++poll) {
        DriverTiming::sleep(DriverTiming::ReplyPoll, DriverTiming::ReplyPollMs);
        received = buffer.copy();
        const QString text = toText(received);
        const Verdict verdict = options.rule == Rule::Logger
            ? judgeReply(text, options.address, options.order)
            : judgeSizedReply(text, options.address, options.order);
        if (verdict == Verdict::Complete) {
            reply = text;
            buffer.clear();
            return WaitEnd::Reply;
        }
        if (verdict == Verdict::Foreign) {
            end = WaitEnd::Foreign;
            break;
        }
        if (verdict == Verdict::BadCheck) {
            qDebug().noquote() << QStringLiteral("Crc失败：") + text;
            buffer.clear();
            return WaitEnd::BadCheck;
        }
    }
    LinkWait::logReadFailure(received, true);
    if (end != WaitEnd::TimedOut || !options.keepOnTimeout)
        buffer.clear();
    return end;
}

bool exchange(const Exchange &link, const QString &request, int attempts, int replyLength,
    Accept accept, QString *reply, const char *tryName)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        DriverTiming::attempt(tryName);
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
