#pragma once

#include <QDateTime>

#include <QString>
#include <functional>

#include "Collection.h"
#include "RegisterExchange.h"

// What the maker's register loggers share (CollectionLX30, CollectionLX31): register frames over a
// serial port or TCP, the address probe every logger answers whatever its own address, the serial
// number and the clock. The check-value order is the model's.
class CollectionRegisterLogger : public Collection
{
    Q_OBJECT

public:
    // Fails on a link that is already open. Once it opens, the probe's reply gives the address.
    bool Open(QString signalMode, QString address, QString port) override;
    bool WriteData(QString command) override;
    // One reply frame from the logger's address.
    bool ReadData(QString &reply) override;
    bool ReadSerialNumber(QString &sn) override;
    bool SetDateTime(QDateTime time) override;
    // The loggers record on their own: nothing to switch.
    bool SetLogging(bool on) override;
    // The scan (declared, or learned when longer) and the plain reply time: the unit's
    // measuring time (UnitTime::measuringMs).
    int LongestReplyMs() const override;

    // The logger's CRC, 4 upper-case digits in the model's byte order.
    QString GetCRC(QString text);

    // The clock frame holds the year as 2000 plus one byte.
    static constexpr int FirstClockYear = 2000;
    static constexpr int LastClockYear = 2255;

protected:
    // What SetChannel checks before it writes anything: channel numbers from 101 on, below
    // 101 + `inputs`, in ascending order (as CheckChannel asks), and finite gains and offsets.
    static bool SetupAcceptable(const QList<Collection::Channel> &channels, int inputs);
    explicit CollectionRegisterLogger(RegisterFrame::CrcOrder order);

    // One reply frame beginning with `address` (any slave when it is empty), taken by its own
    // length: its header's, or else `length` (digits, 0: not known), see RegisterFrame::judgeReply.
    // See RegisterFrame::WaitOptions for `keepOnTimeout`; `polls` of 10 ms (0: the register
    // reply wait's 300). A wait that ends without a reply marks the link out of step, unless it
    // ran out and is kept for a further wait. A frame that began to arrive before the request
    // went out is refused (Foreign): it answers an earlier one.
    // `dropNoise`: a reading's wait, in which line noise is dropped while the unit measures (see
    // StillMeasuring and RegisterFrame::WaitOptions::measuring).
    RegisterFrame::WaitEnd WaitFrame(QString &reply, const QString &address,
        bool keepOnTimeout = false, int length = 0, int polls = 0, bool dropNoise = false);
    bool WaitReply(QString &reply, const QString &address, bool keepOnTimeout = false);
    // A reading whose waits (kept from one to the next) all ran out: what came of it is dropped
    // and told once for all the waits (a silence once until bytes come again), and the link is
    // out of step, as the reading may still come and must not answer the next request.
    void DropUnansweredReading();
    // One request/reply exchange of the register frames, each reply waited for `polls` (see
    // WaitFrame).
    bool Exchange(const QString &request, int attempts, int replyLength,
        RegisterFrame::Accept accept, QString *reply = nullptr, int polls = 0);

    // The answer of the reading request sent last, a frame of `replyLength` digits, waited for
    // up to the unit's silence bound (UnitTime) from its request. Noise while the unit measures
    // is dropped; a frame refused after that ends the wait (`refused`), and so does noise with
    // nothing after it by the measuring's end (it was the answer, garbled), or the link's close.
    // True with the frame in `reply`; a wait that runs out drops what came
    // (DropUnansweredReading).
    // `polls`: the wait's own bound (0: the silence bound from the request).
    bool CollectReply(int replyLength, QString &reply, bool *refused = nullptr, int polls = 0);
    // The reading asked for last, a frame of `replyLength` digits, waited for up to the unit's
    // silence bound from its first request. A reply refused once the unit has measured (a wrong
    // check value, another address, a frame of another length, noise with nothing behind it)
    // was its answer, garbled: the reading is asked again at once (`askAgain` writes the
    // request; each ask counted under `tryName`), the link in step, up to ReadingAsks asks in
    // all, while the bound has time. A garbled reply is never taken as a silence: only a wait
    // that runs out to the bound fails the reading as one.
    bool CollectFrame(int replyLength, QString &reply, const std::function<bool()> &askAgain,
        const char *tryName);
    static constexpr int ReadingAsks = 4;
    QString slaveAddress;

private:
    // The last wait's frame began before its request (see WaitFrame).
    bool earlyReply = false;
    const RegisterFrame::CrcOrder order;
};
