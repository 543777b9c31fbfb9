#include "CollectionRegisterLogger.h"

#include <QElapsedTimer>

#include <cmath>

#include "DriverTiming.h"
#include "LinkWait.h"
#include "ToolComm.h"

namespace {

constexpr int ProbeReplyLength = 12;
constexpr int ClockAttempts = 3;

} // namespace

CollectionRegisterLogger::CollectionRegisterLogger(RegisterFrame::CrcOrder order)
    : order(order)
{
    lineAnswers = false;
}

bool CollectionRegisterLogger::Open(QString signalMode, QString address, QString port)
{
    if (IsOpen())
        return false;
    if (!OpenLink(signalMode, address, port))
        return false;
    if (!WriteData(RegisterFrame::probeRequest(order))) {
        DropFailedOpen();
        return false;
    }
    // The probe goes to slave 1 and is answered whatever the logger's address; its reply need not
    // begin with an address kept from an earlier open.
    QString reply;
    if (!WaitReply(reply, QString())) {
        DropFailedOpen();
        return false;
    }
    const QString probed = RegisterFrame::probedAddress(reply, ProbeReplyLength);
    if (!probed.isEmpty())
        slaveAddress = probed;
    return IsOpen();
}

QString CollectionRegisterLogger::GetCRC(QString text)
{
    return RegisterFrame::checkValue(text, order);
}

bool CollectionRegisterLogger::WriteData(QString command)
{
    return WriteBytes(RegisterFrame::toBytes(command));
}

bool CollectionRegisterLogger::ReadData(QString &reply)
{
    return WaitReply(reply, slaveAddress);
}

RegisterFrame::WaitEnd CollectionRegisterLogger::WaitFrame(QString &reply, const QString &address,
    bool keepOnTimeout, int length, int polls, bool dropNoise)
{
    RegisterFrame::WaitOptions options;
    options.address = address;
    options.order = order;
    options.polls = polls > 0 ? polls : DriverTiming::RegisterReplyPolls;
    options.keepOnTimeout = keepOnTimeout;
    options.length = length;
    if (dropNoise)
        options.measuring = [this] { return StillMeasuring(); };
    QString frame;
    const RegisterFrame::WaitEnd end
        = RegisterFrame::waitReply(RegisterFrame::bufferOf(*comm), options, frame);
    // A frame is no part of a request's answer when it began to arrive before the request went
    // out (a late answer to an earlier one): refused, and the link brought into step before the
    // next request.
    if (end == RegisterFrame::WaitEnd::Reply && !ReplyYoungerThanRequest()) {
        earlyReply = true;
        RefuseReply(frame, QStringLiteral("应答早于请求"));
        return RegisterFrame::WaitEnd::Foreign;
    }
    if (end == RegisterFrame::WaitEnd::Reply)
        reply = frame;
    // A reply that did not come in time may still come, and answer the next request; one kept
    // for a further wait is still this request's. A frame refused (a wrong check value, another
    // address) may have company still coming.
    if (end != RegisterFrame::WaitEnd::Reply
        && (end != RegisterFrame::WaitEnd::TimedOut || !keepOnTimeout))
        comm->MarkOutOfStep();
    return end;
}

void CollectionRegisterLogger::DropUnansweredReading()
{
    const QByteArray received = comm->GetData();
    comm->ClearData();
    if (!received.isEmpty() || comm->FirstSilentWait())
        LinkWait::logReadFailure(received, true, LinkWait::unitPrefix(*comm));
    comm->MarkOutOfStep();
}

int CollectionRegisterLogger::LongestReplyMs() const
{
    return int(qMin<qint64>(ReadingTime().measuringMs(), 24 * 3600 * 1000));
}

bool CollectionRegisterLogger::CollectReply(
    int replyLength, QString &reply, bool *refused, int polls)
{
    if (refused)
        *refused = false;
    // One wait: the noise it drops while the unit measures is judged at the measuring's end.
    if (polls <= 0)
        polls = int((ReadingTime().readingBoundMs() + DriverTiming::ReplyPollMs - 1)
            / DriverTiming::ReplyPollMs);
    earlyReply = false;
    const RegisterFrame::WaitEnd end
        = WaitFrame(reply, slaveAddress, true, replyLength, qMax(1, polls), true);
    if (end == RegisterFrame::WaitEnd::Reply) {
        if (reply.size() == replyLength)
            NoteReplyTime(MsSinceRequest());
        return true;
    }
    if (end == RegisterFrame::WaitEnd::TimedOut)
        DropUnansweredReading();
    else if (refused)
        *refused = true;
    return false;
}

bool CollectionRegisterLogger::CollectFrame(
    int replyLength, QString &reply, const std::function<bool()> &askAgain, const char *tryName)
{
    const double scale = DriverTiming::scale();
    // The silence bound counts from the first request, whatever was asked again since.
    const qint64 silenceMs = ReadingTime().readingBoundMs();
    const qint64 firstAgo = qMax<qint64>(0, MsSinceRequest());
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    const auto leftMs = [&]() {
        if (silenceMs < 0 || scale <= 0.0)
            return silenceMs;
        return silenceMs - qint64((firstAgo + sinceFirst.elapsed()) / scale);
    };
    for (int ask = 1;;) {
        const qint64 left = leftMs();
        const int polls = left < 0
            ? 0
            : int(qMax<qint64>(
                1, (left + DriverTiming::ReplyPollMs - 1) / DriverTiming::ReplyPollMs));
        bool refused = false;
        if (CollectReply(replyLength, reply, &refused, polls)) {
            if (reply.size() == replyLength)
                return true;
            // A whole frame of another length cannot be this reading's (another request's
            // answer, a count byte that lies): refused as garbled.
            RefuseReply(reply, QStringLiteral("长度不符"));
            refused = true;
        }
        if (!refused || !IsOpen() || (silenceMs >= 0 && leftMs() <= 0))
            return false;
        // A frame that began before the request answered an earlier one: this one's answer is
        // still owed, and waited for.
        if (earlyReply)
            continue;
        if (ask >= ReadingAsks)
            return false;
        // The frame refused once the unit had measured was its answer, garbled: nothing more is
        // owed, so the link is in step, and the reading is asked again at once.
        comm->MarkInStep();
        if (!DriverTiming::attempt(tryName) || !askAgain())
            return false;
        ReadingRequested();
        ++ask;
    }
}

bool CollectionRegisterLogger::WaitReply(QString &reply, const QString &address, bool keepOnTimeout)
{
    return WaitFrame(reply, address, keepOnTimeout) == RegisterFrame::WaitEnd::Reply;
}

bool CollectionRegisterLogger::Exchange(const QString &request, int attempts, int replyLength,
    RegisterFrame::Accept accept, QString *reply, int polls)
{
    RegisterFrame::Exchange link;
    link.send = [this](const QString &frame) { return WriteData(frame); };
    // A request sent again after one that went unanswered: the reply that comes may be the
    // earlier one's, late, and the later one's answer still on its way. Whichever it is, both
    // asked for the same, so it is taken; but the link is left out of step, so that the answer
    // still owed is let come and go before the next request.
    bool unanswered = false;
    link.receive = [this, replyLength, polls, &unanswered](QString &answer) {
        const RegisterFrame::WaitEnd end
            = WaitFrame(answer, slaveAddress, false, replyLength, polls);
        if (end == RegisterFrame::WaitEnd::TimedOut)
            unanswered = true;
        if (end != RegisterFrame::WaitEnd::Reply)
            return false;
        if (unanswered)
            comm->MarkOutOfStep();
        return true;
    };
    return RegisterFrame::exchange(link, request, attempts, replyLength, accept, reply);
}

bool CollectionRegisterLogger::ReadSerialNumber(QString &sn)
{
    // Sent even before an address is known: the reply's length decides.
    QString reply;
    if (!Exchange(RegisterFrame::serialNumberRequest(slaveAddress, order), 1,
            RegisterFrame::SerialNumberReplyLength, RegisterFrame::Accept::ReplyOfLength, &reply))
        return false;
    sn = RegisterFrame::textFromData(reply.mid(6, 20));
    return true;
}

bool CollectionRegisterLogger::SetDateTime(QDateTime time)
{
    if (slaveAddress.isEmpty())
        return false;
    // A year the frame cannot hold would be sent wrapped into another century.
    const int year = time.date().year();
    if (!time.isValid() || year < FirstClockYear || year > LastClockYear)
        return false;
    const QString request = RegisterFrame::clockRequest(slaveAddress, time, order);
    return Exchange(request, ClockAttempts, request.size(), RegisterFrame::Accept::LengthOnly);
}

bool CollectionRegisterLogger::SetLogging(bool on)
{
    Q_UNUSED(on)
    return true;
}

bool CollectionRegisterLogger::SetupAcceptable(
    const QList<Collection::Channel> &channels, int inputs)
{
    if (!NumbersAscending(channels))
        return false;
    for (const Collection::Channel &channel : channels) {
        bool ok = false;
        const int index = channel.number.toInt(&ok) - 101;
        if (!ok || index < 0 || index >= inputs)
            return false;
        if (!std::isfinite(channel.MX_B_M) || !std::isfinite(channel.MX_B_B))
            return false;
    }
    return true;
}
