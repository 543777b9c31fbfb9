#pragma once

#include <QChar>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Line noise on a unit's line: what its reading's waits make of bytes that are not its reply.
// One rule for the text lines of the loggers and data-acquisition units (Collection's text
// wait, which the Fluke units use too) and for the register loggers' frames (the frame hunt):
//
// - A reading is a number. A value is a printed number, nothing, or one of the units' own words
//   for an input that gives none (canBeReading). A text reply holding any other value is garbled
//   (garbledLine), and so is the rest of a line whose head was dropped; a frame is garbled when
//   it fails its check value or its length.
// - While the unit may still measure, its answer cannot have come: what came that is no reply
//   (a garbled line, a head that makes no frame with a good check value) is noise. It is dropped
//   and the wait goes on for the answer.
// - Once the unit has measured, what came that is no reply was its answer, garbled. It is
//   refused (logged once with its bytes), never taken for silence, and the reading is asked
//   again at once while the unit's silence bound allows (UnitTime). A unit that answered is
//   alive: only silence past that bound fails it.
namespace NoiseRule {

enum class NoReply {
    Noise, // dropped; the answer is still to come
    GarbledAnswer, // refused; the reading is asked again
};

// What came and is no reply, by whether the unit may still measure for its request.
inline NoReply judge(bool stillMeasuring)
{
    return stillMeasuring ? NoReply::Noise : NoReply::GarbledAnswer;
}

namespace detail {

// One sign, figures with at most one point, at most one exponent with its own sign and figures:
// what a unit prints.
inline bool isPrintedNumber(const QChar *c, const QChar *end)
{
    const auto digits = [&]() {
        const QChar *from = c;
        while (c != end && c->unicode() >= '0' && c->unicode() <= '9')
            ++c;
        return int(c - from);
    };
    if (c != end && (*c == QLatin1Char('+') || *c == QLatin1Char('-')))
        ++c;
    int figures = digits();
    if (c != end && *c == QLatin1Char('.')) {
        ++c;
        figures += digits();
    }
    if (figures == 0)
        return false;
    if (c != end && (*c == QLatin1Char('e') || *c == QLatin1Char('E'))) {
        ++c;
        if (c != end && (*c == QLatin1Char('+') || *c == QLatin1Char('-')))
            ++c;
        if (digits() == 0)
            return false;
    }
    return c == end;
}

} // namespace detail

// A value as a unit sends it for a channel: a number (an overload's 9.9E+37 included), nothing,
// or one of the units' own words for an input that gives none ("OL", "O.L", "OPEN", dashes such
// as "----" or "-.--", "nan", "inf"). Anything else (a letter, a control or binary byte, a second
// sign or exponent, a replacement character) was put there by noise. No rule on a count of
// figures: a stray digit that leaves a number cannot be told from a reading.
inline bool canBeReading(const QString &field)
{
    // Blanks around a value are the unit's; any other byte at its edges is not.
    const QChar *begin = field.constData();
    const QChar *end = begin + field.size();
    while (begin != end && *begin == QLatin1Char(' '))
        ++begin;
    while (end != begin && *(end - 1) == QLatin1Char(' '))
        --end;
    if (begin == end || detail::isPrintedNumber(begin, end))
        return true;
    static const QRegularExpression word(
        QStringLiteral("^(OL|O\\.L|OPEN|-+|-+\\.-+|[+-]?(nan|inf|infinity))$"),
        QRegularExpression::CaseInsensitiveOption);
    return word.match(QString(begin, int(end - begin))).hasMatch();
}

// A text line that holds a value no unit writes (see canBeReading) and is no answer of the units
// to another command (an acknowledgement, an error-queue line, an identification): line noise,
// or a reply that noise got into.
inline bool garbledLine(const QString &line)
{
    // What the units answer other commands with.
    static const QRegularExpression answer(QStringLiteral("\"|^(SET\\s+)?OK$|^(FLUKE|LX3)"),
        QRegularExpression::CaseInsensitiveOption);
    if (answer.match(line.trimmed()).hasMatch())
        return false;
    const QStringList fields = line.split(QLatin1Char(','));
    for (const QString &field : fields) {
        if (!canBeReading(field))
            return true;
    }
    return false;
}

} // namespace NoiseRule
