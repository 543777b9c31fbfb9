#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

// The time-stepped reading of recordings shared by the offline and the import windows, apart
// from files and database: every device is asked for the same step times, in device order, and
// each step's readings are split by project.
namespace ImportSteps {

// Steps from start to end at `intervalSeconds`: span / interval + 1 for a span above 0 (an end
// between two steps is not read), else 0. A time that does not parse gives 0.
int stepCount(const QDateTime &start, const QDateTime &end, int intervalSeconds);

class Reader
{
public:
    virtual ~Reader() = default;
    virtual bool read(int device, const QDateTime &time, QStringList &values) = 0;
};

class Sink
{
public:
    virtual ~Sink() = default;
    virtual bool store(int project, const QDateTime &time, const QStringList &readings) = 0;
};

enum class Result { Done, Mismatch, StoreFailed };

// A reading that is neither a finite number nor one of the markers the instruments write for an
// open or overloaded input ("OL", "----"): stored as read all the same, but counted for the user.
bool unreadable(const QString &reading);

// The markers the instruments write for an open or overloaded input: "OL", "----" and
// ±9.9E+37. Stored as read, and counted for the user with the unreadable ones.
bool overload(const QString &reading);

// Reading k of a step (all devices' readings joined) goes to project `projectOfChannel[k]`.
// `failedStep` receives the time of the step that failed and `failedDevice` the device that had
// no row for it (-1 when storing failed); `flaggedCount` how many readings stored were unreadable
// or overloads.
Result run(const QDateTime &start, const QDateTime &end, int intervalSeconds, int deviceCount,
    const QList<int> &projectOfChannel, int projectCount, Reader &reader, Sink &sink,
    QDateTime *failedStep = nullptr, int *flaggedCount = nullptr, int *failedDevice = nullptr);

} // namespace ImportSteps
