#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>

// The simulator program run as a person would: its first output line says where it listens.
namespace SimProgram {

// The output up to and including its first line, read for at most 10 s; what came, if less.
inline QByteArray firstLine(QProcess &process)
{
    QByteArray line;
    QDeadlineTimer deadline(10000);
    while (!line.contains('\n') && !deadline.hasExpired()) {
        process.waitForReadyRead(100);
        line += process.readAllStandardOutput();
    }
    return line;
}

} // namespace SimProgram
