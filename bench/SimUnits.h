// What the long-run memory benchmarks share: simulator processes (mervo_sim) standing in for the
// run's units, a run clock that goes faster than the wall clock, and the figures they print.
// Needs MERVO_SIM_PROGRAM defined to the simulator program's path.
#pragma once

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "AcquisitionLoop.h"
#include "FastRunClock.h"
#include "Tool.h"

namespace SimUnits {

// The run's schedule at `speed` times the wall clock; the stamps start at `base`.
using FastClock = FastRunClock;

// One unit of the run and the simulator process behind it.
struct Unit
{
    QString simName;
    bool tcp = false;
    QString model;
    QString rate;
    QStringList numbers;
    std::unique_ptr<QProcess> process;
    Tool::Struct_AcquisitionDevice device;
};

// The three units both benchmarks run: a Fluke 2638A over loopback TCP, an LX30-RM and (with
// `count` 3) an LX31 over pseudo-terminals.
inline std::vector<Unit> standardUnits(int count)
{
    std::vector<Unit> units(static_cast<size_t>(count));
    units[0].simName = QStringLiteral("fluke2638a");
    units[0].tcp = true;
    units[0].model = QStringLiteral("Fluke 2638A");
    units[0].rate = QStringLiteral("快速");
    units[0].numbers = QStringList { "101", "102", "103", "104", "105", "106", "107", "108" };
    units[1].simName = QStringLiteral("lx30-rm");
    units[1].model = QStringLiteral("LX30-RM");
    units[1].rate = QStringLiteral("默认");
    units[1].numbers = QStringList { "1", "2", "3", "4", "5", "6" };
    if (count > 2) {
        units[2].simName = QStringLiteral("lx31");
        units[2].model = QStringLiteral("LX31");
        units[2].rate = QStringLiteral("快速");
        units[2].numbers = QStringList { "101", "102", "103", "104" };
    }
    return units;
}

// Starts the unit's simulator and fills its device record (number `number`, a 1 s interval) with
// where it listens; false with the reason printed.
inline bool start(Unit &unit, int number)
{
    unit.process = std::make_unique<QProcess>();
    QStringList arguments;
    if (unit.tcp)
        arguments << QStringLiteral("--tcp") << QStringLiteral("0");
    arguments << unit.simName;
    unit.process->start(QStringLiteral(MERVO_SIM_PROGRAM), arguments);
    if (!unit.process->waitForStarted(10000)) {
        std::printf("cannot start %s\n", MERVO_SIM_PROGRAM);
        return false;
    }
    QByteArray first;
    while (!first.contains('\n') && unit.process->waitForReadyRead(10000))
        first += unit.process->readLine();
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("listening on (/dev/\\S+|127\\.0\\.0\\.1:(\\d+))"))
              .match(QString::fromUtf8(first));
    if (!match.hasMatch()) {
        std::printf("the simulator %s said: %s\n", qPrintable(unit.simName), first.constData());
        return false;
    }
    unit.device.Number = number;
    unit.device.Model = unit.model;
    unit.device.ScanInterval = 1;
    unit.device.ScanRate = unit.rate;
    if (unit.tcp) {
        unit.device.SignalMode = QStringLiteral("网络");
        unit.device.IP_COM = QStringLiteral("127.0.0.1");
        unit.device.Port_BaudRate = match.captured(2);
    } else {
        unit.device.SignalMode = QStringLiteral("串口");
        unit.device.IP_COM = match.captured(1);
        unit.device.Port_BaudRate = QStringLiteral("115200");
    }
    return true;
}

// Kilobytes of heap in use (every malloc arena, the large blocks mapped on their own included).
inline double heapKb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

// Least-squares slope of `y` over `x`.
inline double slope(const std::vector<double> &x, const std::vector<double> &y)
{
    const double n = double(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    return n > 1 && d != 0 ? (n * sxy - sx * sy) / d : 0;
}

} // namespace SimUnits
