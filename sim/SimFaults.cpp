/*
 * Describes what can go wrong with one reply and decides which commands get it. A Fault is a plain
 * bundle of effects built by the static makers and merged with +; a FaultRule pairs a command
 * predicate with a fault, a skip count and a remaining count. FaultInjector keeps an ordered list
 * of rules under a mutex and hands out at most one fault per command through take, alongside a
 * flag for refusing opens.
 */
#include "SimFaults.h"

#include <QMutexLocker>

namespace sim {

bool Fault::isNone() const
{
    // Only the fields that switch an effect on are checked; the split gap, aheadMs, insideAt and
    // the replacement text matter only alongside them.
    return !silence && delayMs == 0 && splitAt.isEmpty() && extra.isEmpty() && !duplicate
        && !badChecksum && wrongAddress < 0 && countDelta == 0 && dropAfter < 0 && !replace
        && ahead.isEmpty() && inside.isEmpty();
}

Fault Fault::operator+(const Fault &other) const
{
    // Flags are ORed, delays, split offsets, extra bytes and count deltas add up, and
    // single-valued effects take `other`'s when it sets them: slow(100) + slow(50) waits 150 ms,
    // wrongCount(-1) + wrongCount(2) gives +1.
    Fault f = *this;
    f.silence = f.silence || other.silence;
    f.delayMs += other.delayMs;
    f.splitAt += other.splitAt;
    f.splitGapMs = qMax(f.splitGapMs, other.splitGapMs);
    f.extra += other.extra;
    f.duplicate = f.duplicate || other.duplicate;
    f.badChecksum = f.badChecksum || other.badChecksum;
    if (other.wrongAddress >= 0)
        f.wrongAddress = other.wrongAddress;
    f.countDelta += other.countDelta;
    if (other.dropAfter >= 0)
        f.dropAfter = other.dropAfter;
    if (other.replace) {
        f.replace = true;
        f.replacement = other.replacement;
    }
    if (!other.ahead.isEmpty()) {
        f.ahead = other.ahead;
        f.aheadMs = other.aheadMs;
    }
    if (!other.inside.isEmpty()) {
        f.inside = other.inside;
        f.insideAt = other.insideAt;
    }
    return f;
}

Fault Fault::none()
{
    return Fault();
}

Fault Fault::silent()
{
    Fault f;
    f.silence = true;
    return f;
}

Fault Fault::slow(int ms)
{
    Fault f;
    f.delayMs = ms;
    return f;
}

Fault Fault::split(QList<int> offsets, int gapMs)
{
    Fault f;
    f.splitAt = offsets;
    f.splitGapMs = gapMs;
    return f;
}

Fault Fault::trailing(const QByteArray &bytes)
{
    Fault f;
    f.extra = bytes;
    return f;
}

Fault Fault::garbled(const QByteArray &bytes)
{
    Fault f;
    f.replace = true;
    f.replacement = bytes;
    return f;
}

Fault Fault::noiseAhead(const QByteArray &bytes, int ms)
{
    Fault f;
    f.ahead = bytes;
    f.aheadMs = ms < 0 ? 0 : ms;
    return f;
}

Fault Fault::noiseInside(const QByteArray &bytes, int offset)
{
    Fault f;
    f.inside = bytes;
    f.insideAt = offset < 0 ? 0 : offset;
    return f;
}

QByteArray Fault::withInside(const QByteArray &reply) const
{
    if (inside.isEmpty())
        return reply;
    QByteArray out = reply;
    // An offset past the end appends: into a 6-byte reply with insideAt 10 the bytes go after byte
    // 6.
    out.insert(qMin(insideAt, out.size()), inside);
    return out;
}

Fault Fault::twoInOne()
{
    Fault f;
    f.duplicate = true;
    return f;
}

Fault Fault::badCrc()
{
    Fault f;
    f.badChecksum = true;
    return f;
}

Fault Fault::fromAddress(int address)
{
    Fault f;
    f.wrongAddress = address;
    return f;
}

Fault Fault::wrongCount(int delta)
{
    Fault f;
    f.countDelta = delta;
    return f;
}

Fault Fault::drop(int afterBytes)
{
    Fault f;
    f.dropAfter = afterBytes < 0 ? 0 : afterBytes;
    return f;
}

FaultRule FaultRule::any()
{
    return when([](const QByteArray &) { return true; });
}

FaultRule FaultRule::exact(const QByteArray &command)
{
    return when([command](const QByteArray &c) { return c == command; });
}

FaultRule FaultRule::prefix(const QByteArray &prefix)
{
    return when([prefix](const QByteArray &c) { return c.startsWith(prefix); });
}

FaultRule FaultRule::contains(const QByteArray &part)
{
    return when([part](const QByteArray &c) { return c.contains(part); });
}

FaultRule FaultRule::hexPrefix(const QByteArray &hexText)
{
    const QByteArray wanted = hexText.toUpper();
    // Both sides are upper-cased, so "010a" matches a frame starting with the bytes 0x01 0x0A.
    return when([wanted](const QByteArray &c) { return c.toHex().toUpper().startsWith(wanted); });
}

FaultRule FaultRule::when(Predicate predicate)
{
    FaultRule rule;
    rule.predicate = std::move(predicate);
    return rule;
}

FaultRule FaultRule::nth(int n)
{
    FaultRule rule = any();
    // n = 3 skips the next two commands and fires on the third; n of 1 or less fires on the next
    // one.
    rule.toSkip = n > 1 ? n - 1 : 0;
    return rule;
}

FaultRule &FaultRule::then(const Fault &newFault)
{
    fault = newFault;
    return *this;
}

FaultRule &FaultRule::times(int count)
{
    remaining = count;
    return *this;
}

FaultRule &FaultRule::skip(int count)
{
    toSkip = count;
    return *this;
}

bool FaultRule::matches(const QByteArray &command) const
{
    // A rule built without a predicate never matches.
    return predicate && predicate(command);
}

void FaultInjector::add(const FaultRule &rule)
{
    QMutexLocker lock(&mutex);
    rules.append(rule);
}

void FaultInjector::clear()
{
    QMutexLocker lock(&mutex);
    rules.clear();
}

Fault FaultInjector::take(const QByteArray &command)
{
    QMutexLocker lock(&mutex);
    for (int i = 0; i < rules.size(); ++i) {
        FaultRule &rule = rules[i];
        // Exhausted rules are passed over; a remaining count of -1 never reaches 0, so such a rule
        // fires on every match.
        if (rule.remaining == 0 || !rule.matches(command))
            continue;
        // A skip uses up a match of this rule only; the loop goes on, so a later rule can still
        // fire on the same command.
        if (rule.toSkip > 0) {
            --rule.toSkip;
            continue;
        }
        if (rule.remaining > 0)
            --rule.remaining;
        ++firedCount;
        return rule.fault;
    }
    // No rule fired: a default Fault, for which isNone holds.
    return Fault();
}

int FaultInjector::fired() const
{
    QMutexLocker lock(&mutex);
    return firedCount;
}

int FaultInjector::pending() const
{
    QMutexLocker lock(&mutex);
    int count = 0;
    for (const FaultRule &rule : rules) {
        // Rules with a count of -1 stay pending for good.
        if (rule.remaining != 0)
            ++count;
    }
    return count;
}

void FaultInjector::setRefuseOpen(bool refuse)
{
    QMutexLocker lock(&mutex);
    refusing = refuse;
}

bool FaultInjector::refuseOpen() const
{
    QMutexLocker lock(&mutex);
    return refusing;
}

} // namespace sim
