#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "SimLX30Recording.h"

namespace sim {

// The exported recording files of the units without a downloadable memory format of their own
// here, written from their formats apart from the drivers' code (for tests, benchmarks and
// people without hardware). Each line ends with CR LF as the units write it; writeRecording can
// write them with LF instead.
//
// Fluke 2638A and 1586A: "Record,Time,CH 101 (C),..." then "n,yyyy-MM-dd hh:mm:ss.zzz,values",
// values written "+2.345600E+01".
QList<QByteArray> flukeDaqRecording(const QDateTime &start, int rows, int intervalMs,
    const QStringList &channels, const RecordingValue &value);
// LX30-TC (channels 1 to 16) and LX31 (1 to 26): "Time,CH01(C),...,Check" then
// "yyyy-MM-dd hh:mm:ss,values," followed by two upper-case hex check characters, the XOR of every
// byte before them.
QList<QByteArray> lx30TcRecording(const QDateTime &start, int rows, int intervalMs,
    const QList<int> &channels, const RecordingValue &value);
QList<QByteArray> lx31Recording(const QDateTime &start, int rows, int intervalMs,
    const QList<int> &channels, const RecordingValue &value);

// Writes the lines as bytes (UTF-8 as given); with `lf` each CR LF becomes LF.
bool writeRecording(const QString &path, const QList<QByteArray> &lines, bool lf = false);

} // namespace sim
