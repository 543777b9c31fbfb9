#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "RegisterFrame.h"

class ToolComm;

// The waiting half of the register frames: polling a link's receive buffer for one reply frame,
// and the request/reply exchange with its attempts. Kept apart from any driver base class so that
// acquisition loggers and reference thermometers share it; a driver hands in access to its link.
namespace RegisterFrame {

// What a reply wait needs of the link's receive buffer.
struct ReceiveBuffer
{
    std::function<QByteArray()> copy; // the bytes received so far, not consumed
    std::function<void()> clear;
    // Optional: wakes a wait as soon as bytes arrive. `changes` gives a count that moves on with
    // every arrival; `waitForChange` (count seen, microseconds) returns once it moved or in time.
    // Without them the wait sleeps its polls.
    std::function<quint64()> changes;
    std::function<void(quint64, qint64)> waitForChange;
    // Optional: returns once the request has left the wire (or the function given holds).
    std::function<void(const std::function<bool()> &)> waitUntilSent;
    // Optional: returns once the line has fallen quiet (see ToolComm::WaitQuiet).
    std::function<void()> waitQuiet;
    // Optional: false once the link has closed (its peer left): the wait then ends at once, as
    // nothing more can arrive.
    std::function<bool()> open;
    // Optional: whether a wait that received nothing is logged (see ToolComm::FirstSilentWait);
    // without it every one is.
    std::function<bool()> firstSilentWait;
    // Optional: the bytes that followed a reply frame, once the line has settled, are handed here
    // to be dropped and logged (see LinkWait::logStrayBytes); without it they are cleared.
    std::function<void(const QByteArray &)> dropStray;
    // Optional: the unit the link belongs to, as its log lines name it ("设备N_型号：").
    std::function<QString()> logPrefix;
    // Optional: real ms since bytes last arrived. Without it, what came is taken as all there is
    // once the line has fallen quiet (waitQuiet).
    std::function<qint64()> msSinceArrival;
    // Optional: removes the first `count` bytes received, keeping what came after them (the
    // noise ahead of a reply, see WaitOptions::measuring). Without it noise ends the wait.
    std::function<void(int count)> dropFront;
};

// After a reply refused on its first bytes (another slave, an exception, a wrong check value),
// the line must be quiet this long before the buffer is cleared, at most QuietLimitMs.
constexpr int QuietMs = 20;
constexpr int QuietLimitMs = 300;
// Once a unit has measured, bytes that make no frame are its answer, garbled, when nothing more
// came for this long (real time): a frame's bytes follow one another with no such pause, even
// cut into pieces by a link or a busy machine.
constexpr int GarbledQuietMs = 300;

// The receive buffer of a driver's byte link.
ReceiveBuffer bufferOf(ToolComm &comm);

enum class Rule {
    Logger, // judgeReply
    Sized // judgeSizedReply
};

struct WaitOptions
{
    Rule rule = Rule::Logger;
    QString address; // replies must begin with it; empty: any slave
    CrcOrder order = CrcOrder::LowByteFirst;
    int polls = 300; // of 10 ms each
    // A wait that runs out normally throws away what arrived. A caller that waits several times
    // for one slow reply keeps it, so a frame arriving across a wait boundary is not cut.
    bool keepOnTimeout = false;
    // The logger rule's length of the acknowledgement expected (digits; 0: not known), for
    // replies whose header does not give their length (see judgeReply).
    int length = 0;
    // Logger rule: while this holds the unit is still measuring, so its answer cannot have come
    // yet: bytes that make no frame of this request (stray bytes, a frame with a wrong check
    // value, another address's frame) are line noise. They are dropped from the head of the
    // buffer up to the next byte that may begin the reply, told once for the wait, and the wait
    // goes on: the genuine reply that follows is read. Once it no longer holds (or when empty),
    // a refused frame is the answer and ends the wait, as before.
    std::function<bool()> measuring;
};

enum class WaitEnd {
    Reply,
    TimedOut,
    Foreign, // another slave or, under the sized rule, an unexpected function code
    BadCheck // sized rule: a whole frame with a wrong check value
};

// Polls the buffer until one reply is complete. A read short of its count byte whose check value
// holds over what came is taken as complete (for the caller to refuse by its length) only once
// the line has fallen quiet after it (see ReceiveBuffer::waitQuiet; at once without one, or once
// the link closed). On success `reply` holds the upper-case frame text and the buffer is cleared;
// under the logger rule bytes after the frame (a unit's stray bytes, a doubled reply) are let
// settle and dropped (see ReceiveBuffer::dropStray), and noise ahead of it is dropped while the
// unit measures (see WaitOptions::measuring). Otherwise `reply` is untouched, a debug
// line is written and the buffer is cleared (unless a time-out keeps it, see WaitOptions: such a
// wait logs nothing, its caller tells the end of its waits). Polls go through DriverTiming.
WaitEnd waitReply(const ReceiveBuffer &buffer, const WaitOptions &options, QString &reply);

// One request/reply exchange as the instruments' drivers make it.
struct Exchange
{
    std::function<bool(const QString &)> send; // false: the link is closed
    std::function<bool(QString &)> receive; // one reply wait
};

// The digits at the head of `text` that cannot begin a reply from `address` (any slave when
// empty): up to the next whole byte that is the address, or all of `text` when none is. At least
// one byte, as the head was refused.
int noiseLength(const QString &text, const QString &address);

enum class Accept {
    ReplyOfLength, // the wait succeeds and the reply has the expected length
    LengthOnly // only the reply's length counts (a failed wait leaves it empty)
};

// Sends `request` up to `attempts` times until a reply is accepted. A failed send ends the
// exchange at once. Each attempt is counted under `tryName` by the drivers' timing object.
bool exchange(const Exchange &link, const QString &request, int attempts, int replyLength,
    Accept accept, QString *reply = nullptr, const char *tryName = "register-try");

} // namespace RegisterFrame
