/*
 * Reads recordings step by step and classifies readings, with no file or database access of its
 * own. run walks step times from start at the interval, asks the Reader for each device in order,
 * counts flagged readings with unreadable and overload, splits the joined readings by project and
 * hands each project's list to the Sink. It stops at the first step a device cannot supply or a
 * project cannot store.
 */
#include "ParametersImportSteps.h"

#include "Collection.h"

namespace ImportSteps {

namespace {

// A plain decimal number, [+-]digits[.digits][E[+-]d[d]], as nearly every recorded reading is:
// told apart without converting it (a long import asks this of every reading).
bool plainNumber(const QString &text)
{
    // Examples: "-12.5E+03" and ".5" pass; "." has no digit, "1e123" has three exponent digits and
    // " 1" starts with a space, so all three fail.
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    const auto isDigit = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
    if (p != end && (*p == QLatin1Char('+') || *p == QLatin1Char('-')))
        ++p;
    int digits = 0;
    while (p != end && isDigit(*p)) {
        ++p;
        ++digits;
    }
    if (p != end && *p == QLatin1Char('.')) {
        ++p;
        while (p != end && isDigit(*p)) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (p != end && (*p == QLatin1Char('E') || *p == QLatin1Char('e'))) {
        ++p;
        if (p != end && (*p == QLatin1Char('+') || *p == QLatin1Char('-')))
            ++p;
        int exponent = 0;
        // Counting stops at 3, so any third exponent digit leaves 3 and is rejected below.
        while (p != end && isDigit(*p) && exponent < 3) {
            ++p;
            ++exponent;
        }
        // Up to two exponent digits: always a finite double.
        if (exponent == 0 || exponent > 2)
            return false;
    }
    return p == end;
}

} // namespace

bool unreadable(const QString &reading)
{
    // The cheap test first; ParseReading is consulted only for what it rejects.
    if (plainNumber(reading))
        return false;
    double value = 0.0;
    QString text;
    if (Collection::ParseReading(reading, value, text))
        return false;
    const QString trimmed = reading.trimmed();
    // "----" is not excused here, but run counts unreadable-or-overload, so a marker is counted
    // once either way.
    return trimmed != QLatin1String("OL") && trimmed != Collection::NotANumberText;
}

bool overload(const QString &reading)
{
    const QString trimmed = reading.trimmed();
    if (trimmed == QLatin1String("OL") || trimmed == QLatin1String("----"))
        return true;
    // Only a number written with an exponent reaches that far; most readings stop here.
    if (!trimmed.contains(QLatin1Char('E')) && !trimmed.contains(QLatin1Char('e')))
        return false;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // As written, or as a single-precision float writes it back ("9.9e+37").
    return ok && qAbs(value) >= 9.9e37 * (1 - 1e-6) && qAbs(value) <= 9.9e37 * (1 + 1e-6);
}

int stepCount(const QDateTime &start, const QDateTime &end, int intervalSeconds)
{
    if (!start.isValid() || !end.isValid() || intervalSeconds <= 0)
        return 0;
    // Example: 10:00:00 to 10:01:05 at 30 s is 65 s, 65 / 30 + 1 = 3 steps (10:00:00, 10:00:30,
    // 10:01:00). Equal or reversed times give 0.
    const qint32 seconds = static_cast<qint32>(start.secsTo(end));
    return seconds > 0 ? seconds / intervalSeconds + 1 : 0;
}

Result run(const QDateTime &start, const QDateTime &end, int intervalSeconds, int deviceCount,
    const QList<int> &projectOfChannel, int projectCount, Reader &reader, Sink &sink,
    QDateTime *failedStep, int *flaggedCount, int *failedDevice)
{
    if (flaggedCount)
        *flaggedCount = 0;
    if (failedDevice)
        *failedDevice = -1;
    const int steps = stepCount(start, end, intervalSeconds);
    QDateTime t = start;
    for (int step = 0; step < steps; ++step) {
        QStringList readings;
        for (int d = 0; d < deviceCount && t <= end; ++d) {
            QStringList values;
            if (!reader.read(d, t, values)) {
                if (failedStep)
                    *failedStep = t;
                if (failedDevice)
                    *failedDevice = d;
                return Result::Mismatch;
            }
            // Counted as each device is read, so a later failing step leaves the count of the
            // steps before it.
            if (flaggedCount) {
                for (const QString &value : qAsConst(values))
                    *flaggedCount += unreadable(value) || overload(value) ? 1 : 0;
            }
            readings += values;
        }
        // One list per project, even when empty; a reading whose channel maps to no valid project
        // is dropped.
        QList<QStringList> perProject;
        for (int p = 0; p < projectCount; ++p)
            perProject.append(QStringList());
        for (int k = 0; k < readings.size(); ++k) {
            const int p = projectOfChannel.value(k, -1);
            if (p >= 0 && p < projectCount)
                perProject[p].append(readings.at(k));
        }
        for (int p = 0; p < projectCount; ++p) {
            // Every project is stored at every step, with an empty list if none of its channels
            // read.
            if (!sink.store(p, t, perProject.at(p))) {
                if (failedStep)
                    *failedStep = t;
                return Result::StoreFailed;
            }
        }
        t = t.addSecs(intervalSeconds);
    }
    return Result::Done;
}

} // namespace ImportSteps
