#pragma once

// Simulated instruments for tests and for people without hardware.
//
// A driver test starts a simulated instrument on its own thread and points the driver at it:
//
//     #include "Sim.h"
//
//     auto engine = std::make_unique<sim::LineEngine>();   // text commands, "\n" ends one
//     engine->on("*IDN?", "FLUKE,2638A,12345,1.0");         // exact command -> reply, "\r\n" added
//     engine->onPrefix("SET ", [](const QByteArray &) -> sim::Reply {
//         return QByteArray("SET OK");
//     });
//     sim::Instrument inst(std::move(engine));
//     QVERIFY(inst.start(sim::Link::Pty));                  // or sim::Link::Tcp: 127.0.0.1, port 0
//     driver->Open("串口", inst.portName(), "9600");
//     // over TCP: driver->Open("网络", "127.0.0.1", QString::number(inst.tcpPort()));
//
// Scripting while it runs (all thread-safe; handlers run on the instrument's thread):
//     inst.engineAs<sim::LineEngine>()->on("READ?", "1.0,2.0");
//     inst.faults().add(sim::FaultRule::prefix("READ?").then(sim::Fault::silent()).times(2));
//     inst.faults().add(sim::FaultRule::nth(3).then(sim::Fault::split({4}, 50)));
//     inst.faults().add(sim::FaultRule::any().then(sim::Fault::badCrc()));     // register engine
//     inst.setRefuseOpen(true);                               // serial open / TCP connect refused
//     inst.setTimeScale(0.01);                                // fault delays shrink with it
//
// Faults: silent, slow(ms), split(offsets, gap), trailing(bytes) (two replies in one chunk, extra
// bytes), twoInOne (the reply twice), badCrc, fromAddress(a), wrongCount(delta), drop(afterBytes)
// (drop mid-reply); combine with `+`. Rules match the command without its line end (text) or the
// whole frame (registers: FaultRule::hexPrefix("0503")); times(n), skip(n), nth(n).
//
// What the instrument received:
//     QVERIFY(inst.recorder().waitForCommands(5, 2000));      // bounded wait for arrivals
//     inst.recorder().texts();                                // commands, line ends removed
//     inst.recorder().commands();                             // exact bytes + atMs + simMs
//     inst.recorder().receivedBytes();                        // every byte, unframed
//
// Register instruments: sim::RegisterEngine(address, sim::CrcOrder::HighFirst or LowFirst) with
// on(function, register, handler) returning the reply body (function code first); the engine adds
// address and check value. sim::SimCodec.h holds the simulator's own CRC, float and check-character
// code. Temperature sources and thermometers share a sim::Clock and a sim::ThermalModel:
//     sim::Clock clock(0.0);                                  // frozen: only advance() moves it
//     sim::ThermalModel bath(&clock, 25.0);
//     bath.setSetpoint(121.0); clock.advance(600000);         // ten simulated minutes
//     DriverTiming::setObserver([&](const char *, int ms) { clock.advance(ms); });
//                                                             // the driver's sleeps move time
//
// The command line (`mervo_sim --list`, `mervo_sim --tcp 0 line`) starts what SimCatalog.cpp lists;
// each simulated instrument family adds its entries there.
//
// Share one clock between instruments with inst.setClock(&clock) before start().
//
// Driver tests scale the drivers' waits with DriverTiming (drivers/DriverTiming.h), for example
// DriverTiming::Scale fast(0.05) for live exchanges and 0.0 to count a time-out's polls, hold a
// DriverTiming::KeepReal while the link should open and close (its waits keep their real bound,
// which a loaded machine needs, and still end as soon as the link is ready), and link a Bluetooth
// backend (mervo_ble_null) as every program does.

#include "LineEngine.h"
#include "RegisterEngine.h"
#include "SimCatalog.h"
#include "SimClock.h"
#include "SimCodec.h"
#include "SimEngine.h"
#include "SimFaultOption.h"
#include "SimFaults.h"
#include "SimInstrument.h"
#include "SimRecorder.h"
#include "ThermalModel.h"
