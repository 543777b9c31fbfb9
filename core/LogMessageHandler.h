#pragma once

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QString>
#include <QtGlobal>

// The process-wide message handler: appends every message as one line to the log file of the day
// in the working folder. Installed by main() before anything else runs, so the start is logged.
// Safe to call from any thread: one lock is held from building the line until the file is closed.
// A line the disk refuses (full, read-only) is kept in memory, up to about a megabyte, and written
// ahead of the next line that finds room; a line is never left cut in the file. It never waits.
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

// The lines the disk refused that wait for room.
int refusedLines();

} // namespace LogFile
