#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <functional>

namespace sim {

// What goes wrong with one reply. Several effects can be combined with `+`.
struct Fault
{
    bool silence = false; // no reply at all
    int delayMs = 0; // the reply leaves this much later (scaled by the instrument)
    QList<int> splitAt; // byte offsets where the reply is cut into separate writes
    int splitGapMs = 0; // pause between the pieces
    QByteArray extra; // bytes sent in the same chunk after the reply
    bool duplicate = false; // the reply twice in one chunk
    bool badChecksum = false; // the reply's check value is wrong (engines with one)
    int wrongAddress = -1; // the reply comes from this address (register engine)
    int countDelta = 0; // values (or registers) removed (<0) or added (>0)
    int dropAfter = -1; // only this many bytes leave, then the connection drops
    bool replace = false; // `replacement` leaves instead of the reply
    QByteArray replacement;
    // Bytes nobody asked for, `aheadMs` after the command and before its reply (register engine):
    // line noise, or another unit's frame, while the instrument still measures.
    QByteArray ahead;
    int aheadMs = 0;
    // Bytes put into the reply after its first `insideAt` bytes: line noise inside a reply.
    QByteArray inside;
    int insideAt = 0;

    bool isNone() const;
    Fault operator+(const Fault &other) const;

    static Fault none();
    static Fault silent();
    static Fault slow(int ms);
    static Fault split(QList<int> offsets, int gapMs = 0);
    static Fault trailing(const QByteArray &bytes);
    static Fault twoInOne();
    static Fault badCrc();
    static Fault fromAddress(int address);
    static Fault wrongCount(int delta = -1);
    static Fault drop(int afterBytes);
    // These bytes instead of the reply (a garbled answer).
    static Fault garbled(const QByteArray &bytes);
    // `bytes` on the line `ms` after the command, ahead of its reply (see `ahead`).
    static Fault noiseAhead(const QByteArray &bytes, int ms);
    // `bytes` inside the reply, after its first `offset` bytes (see `inside`).
    static Fault noiseInside(const QByteArray &bytes, int offset);
    // `reply` with the bytes of `inside` in it.
    QByteArray withInside(const QByteArray &reply) const;
};

// When a fault applies: which commands, how many times, after how many matches. The command
// seen here is the one the engine framed: a text command without its line end, or a whole
// register frame.
class FaultRule
{
public:
    using Predicate = std::function<bool(const QByteArray &command)>;

    static FaultRule any();
    static FaultRule exact(const QByteArray &command);
    static FaultRule prefix(const QByteArray &prefix);
    static FaultRule contains(const QByteArray &part);
    // Register frames: the frame's hexadecimal text (upper case) starts with `hexText`.
    static FaultRule hexPrefix(const QByteArray &hexText);
    static FaultRule when(Predicate predicate);
    // The n-th command from now (1 = the next one), whatever it is.
    static FaultRule nth(int n);

    FaultRule &then(const Fault &fault);
    // How many matching commands get the fault (default 1; -1 = every one).
    FaultRule &times(int count);
    // Matching commands to let through untouched first.
    FaultRule &skip(int count);

    bool matches(const QByteArray &command) const;

private:
    friend class FaultInjector;
    Predicate predicate;
    Fault fault;
    int remaining = 1;
    int toSkip = 0;
};

// The scripted faults of one instrument. Thread-safe: the test adds rules while the instrument
// runs.
class FaultInjector
{
public:
    void add(const FaultRule &rule);
    void clear();
    // The fault for this command: rules are tried in the order added; the first that fires wins.
    Fault take(const QByteArray &command);
    // Faults handed out so far.
    int fired() const;
    // Rules that can still fire.
    int pending() const;

    // Refused opens (serial open refused, TCP connection refused) while true.
    void setRefuseOpen(bool refuse);
    bool refuseOpen() const;

private:
    mutable QMutex mutex;
    QList<FaultRule> rules;
    int firedCount = 0;
    bool refusing = false;
};

} // namespace sim
