// A simulated unit as its own simulator process, for tests on the real clock.
#pragma once

#include <QProcess>
#include <QStringList>

#include <signal.h>

#include "sim/SimProgram.h"

// A unit as its own simulator process, every channel reading the wall clock (inputs=clock): a
// reading tells when the unit measured it, and for which input. Stopped and continued by signal,
// as a unit that hangs or freezes and thaws; killed at the end. MERVO_SIM_PROGRAM names the
// simulator program.
struct SimProcess
{
    QProcess process;
    QString where; // the pseudo-terminal, or the TCP port

    // `extra`: more of the simulator's arguments (a fault).
    bool start(const QString &instrument, bool tcp, const QStringList &extra = QStringList())
    {
        QStringList arguments;
        if (tcp)
            arguments << QStringLiteral("--tcp") << QStringLiteral("0");
        arguments << instrument << QStringLiteral("--set") << QStringLiteral("inputs=clock")
                  << extra;
        process.start(QStringLiteral(MERVO_SIM_PROGRAM), arguments);
        const QString line = QString::fromLatin1(SimProgram::firstLine(process)).trimmed();
        where = tcp ? line.section(QLatin1Char(':'), -1) : line.section(QLatin1Char(' '), -1);
        return !where.isEmpty() && process.state() == QProcess::Running;
    }
    void signal(int number)
    {
        if (process.state() == QProcess::Running)
            ::kill(pid_t(process.processId()), number);
    }
    ~SimProcess()
    {
        signal(SIGCONT);
        process.kill();
        process.waitForFinished(5000);
    }
};
