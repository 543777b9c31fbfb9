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

// Quits the link's thread and waits for it; the thread deletes the link. Does not close it.
void stop(QThread *&thread);

} // namespace LinkThread
