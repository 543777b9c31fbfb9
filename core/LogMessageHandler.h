#pragma once

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QString>
#include <QtGlobal>

// The process-wide message handler: appends every message as one line to the log file of the day
// in the working folder. Installed by main() before anything else runs, so the start is logged.
// Safe to call from any thread: one lock is held from building the line until the file is closed.
// A line the disk refuses (full, read-only) is kept in memory and written, with as many of the kept
// lines as then fit, oldest first, ahead of the next line; each goes to the file of its own day and
// is never left cut in it. The kept lines are bounded in bytes (LogFile::KeptBytes): beyond it the
// oldest go, and a line telling how many is written once room is back. What is still kept when the
// program ends gets a last try and is otherwise written to the error output. A log file is made
// only when a line goes into it. It never waits.
void LogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

namespace LogFile {

// "log_yyyy-MM-dd.log"
QString fileName(const QDate &day);

// The line of one message (without the line end): level word, time, source position, message.
QString formatLine(QtMsgType type, const QMessageLogContext &context, const QString &message,
    const QDateTime &now);

// Where the handler takes the time of a message from. Tests set their own clock; nullptr
// restores the real one.
using Clock = QDateTime (*)();
void setClock(Clock clock);

// Removes the log files of `dir` dated more than 31 days before `today`. Names that are not
// "log_" + a valid date + ".log", and files dated in the future, stay. Returns the number removed.
int removeOld(const QDir &dir, const QDate &today);

// The bound of the lines the disk refused, in the bytes they take in the file.
constexpr qint64 KeptBytes = 1024 * 1024;

// The lines the disk refused that wait for room, and the bytes they take.
int refusedLines();
qint64 refusedBytes();

// Writes the lines the disk refused, as many as now fit. Returns how many are still not written
// (with the lines dropped beyond the bound, when their note is not written either) and sets
// `error` (when given) to the error that refused them, 0 when all were written.
int writeRefused(int *error = nullptr);

} // namespace LogFile
