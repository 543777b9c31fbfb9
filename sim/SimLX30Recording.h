#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <functional>

namespace sim {

// Stored recordings of the LX30-RM and LX30-HT loggers as the loggers send them, line by line,
// each line with its CR LF.
//
// LX30-RM: "Record,Time,CH1(C),...,CH69(P),Check", rows "n,yyyy-MM-dd hh:mm:ss.zzz,values," then
// two lower-case hex check characters (the XOR of every byte before them).
// LX30-HT: "Record,Time,CH1(℃),...,CH16(%RH),...,Alarm", rows "n,yyyy-MM-dd hh:mm:ss,values,0",
// closed by the summary rows "Max", "Min" and "Avg".
using RecordingValue = std::function<double(int channel, int row)>;

QList<QByteArray> lx30RmRecording(const QDateTime &start, int rows, int intervalMs,
    const QList<int> &channels, const RecordingValue &value);
QList<QByteArray> lx30HtRecording(const QDateTime &start, int rows, int intervalMs,
    const QList<int> &channels, const RecordingValue &value);

} // namespace sim
