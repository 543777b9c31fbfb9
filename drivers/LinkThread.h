#pragma once

class QObject;
class QThread;
class ToolComm;

// The arrangement every driver makes with its byte link: the link on a private thread, reached
// only through the driver's queued signals Open_signals (QString, QString, int),
// Write_signals (QByteArray) and Close_signals (), which the driver class declares.
namespace LinkThread {

// Makes the link and its thread, connects the driver's signals and starts the thread.
void start(QObject *driver, ToolComm *&comm, QThread *&thread);

// The bound of stop(): longer than any single transfer of the link (a close's drain at the
// slowest rate with a full output buffer, a TCP connect).
constexpr int StopLimitMs = 30000;

// Quits the link's thread and waits for it, at most `limitMs`; the thread deletes the link. Does
// not close it. A thread that does not end in time is logged and left to end (and be deleted)
// on its own.
void stop(QThread *&thread, int limitMs = StopLimitMs);

} // namespace LinkThread
