#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QVector>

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

    // A reading's request went out now (its waits count from here).
    void ReadingRequested();
    // The answer of the reading request sent last, a frame of `replyLength` digits, waited for
    // up to the unit's silence bound (UnitTime) from its request. Noise while the unit measures
    // is dropped; a frame refused after that ends the wait (`refused`), and so does noise with
    // nothing after it by the measuring's end (it was the answer, garbled), or the link's close.
    // True with the frame in `reply`; a wait that runs out drops what came
    // (DropUnansweredReading).
    bool CollectReply(int replyLength, QString &reply, bool *refused = nullptr);
    // The unit's time for its reading's waits: as the run or the set-up gave it, the driver's
    // own scan time of the last set-up and the replies it took filling what was not given.
    UnitTime ReadingTime() const;
    // Scan time of the last set-up in ms (the whole wiring before one).
    virtual qint64 OwnScanMs() const = 0;
    // The unit may still measure for the last reading's request: its answer cannot have come
    // (the scan and the plain reply time since the request, in the driver's time).
    bool StillMeasuring() const;
    QString slaveAddress;

private:
    void NoteReplyTime(qint64 realMs);
    // When the last reading request went out (real time), and how long the recent readings took
    // from their request to their reply (the driver's time): what UnitTime learns from when the
    // run gives no learned time.
    QElapsedTimer sinceRequest;
    QVector<qint64> recentReplyMs;

    const RegisterFrame::CrcOrder order;
};
