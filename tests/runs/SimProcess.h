// A simulated unit as its own simulator process, for tests on the real clock.
#pragma once

#include <QProcess>
#include <QStringList>

#include <signal.h>
#include <unistd.h>

#include "sim/SimProgram.h"

// A simulator in a process group of its own. A unit the test has stopped must stay stopped
// until the test continues it: in the test's group it would share whatever the group is sent,
// and the kernel hangs up and continues every member of a group that is left without a parent
// outside it while one of them is stopped (a test started from a shell that has since gone).
class OwnGroupProcess : public QProcess
{
protected:
    void setupChildProcess() override { ::setpgid(0, 0); }
};

// A unit as its own simulator process, every channel reading the wall clock (inputs=clock): a
// reading tells when the unit measured it, and for which input. Stopped and continued by signal,
// as a unit that hangs or freezes and thaws; killed and started again on its TCP port, as a unit
// switched off and on; killed at the end. MERVO_SIM_PROGRAM names the simulator program.
struct SimProcess
{
    OwnGroupProcess process;
    QString where; // the pseudo-terminal, or the TCP port

    // `extra`: more of the simulator's arguments (a fault).
    bool start(const QString &instrument, bool tcp, const QStringList &extra = QStringList())
    {
        return start(instrument, tcp, extra, QStringLiteral("0"));
    }
    void signal(int number)
    {
        if (process.state() == QProcess::Running)
            ::kill(pid_t(process.processId()), number);
    }
    // The unit switched off: the process killed, its connection and its set-up gone.
    void powerOff()
    {
        signal(SIGCONT);
        process.kill();
        process.waitForFinished(5000);
    }
    // Switched on again after powerOff (TCP only): a new process on the same port, nothing set
    // up.
    bool powerOn() { return start(m_instrument, true, m_extra, where); }
    ~SimProcess() { powerOff(); }

private:
    QString m_instrument;
    QStringList m_extra;

    bool start(
        const QString &instrument, bool tcp, const QStringList &extra, const QString &tcpPort)
    {
        m_instrument = instrument;
        m_extra = extra;
        QStringList arguments;
        if (tcp)
            arguments << QStringLiteral("--tcp") << tcpPort;
        arguments << instrument << QStringLiteral("--set") << QStringLiteral("inputs=clock")
                  << extra;
        process.start(QStringLiteral(MERVO_SIM_PROGRAM), arguments);
        const QString line = QString::fromLatin1(SimProgram::firstLine(process)).trimmed();
        where = tcp ? line.section(QLatin1Char(':'), -1) : line.section(QLatin1Char(' '), -1);
        return !where.isEmpty() && process.state() == QProcess::Running;
    }
};
