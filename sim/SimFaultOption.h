#pragma once

#include <QString>
#include <QStringList>

#include "SimFaults.h"

namespace sim {

class Instrument;

// A fault given on mervo_sim's command line, so that someone without hardware can rehearse a
// link failure with the program. Text form (the option --fault, repeatable):
//
//     KIND[=VALUE][,after=N|after=Ns][,times=N|times=all]
//
// KIND, with the test API's faults behind them:
//     silent            no reply                         Fault::silent
//     slow=MS           the reply MS later                Fault::slow
//     split=OFFSET      the reply cut at OFFSET, 50 ms    Fault::split
//     garbage=TEXT      TEXT after the reply              Fault::trailing
//     noise=TEXT        the line TEXT instead of the reply Fault::garbled
//     twice             the reply twice in one chunk      Fault::twoInOne
//     bad-crc           a wrong check value               Fault::badCrc
//     wrong-address=N   the reply from address N          Fault::fromAddress
//     wrong-count=N     N values more (or fewer)          Fault::wrongCount
//     drop=BYTES        BYTES of the reply, then the link drops          Fault::drop
//     refuse-open       opens refused (serial and TCP)    Instrument::setRefuseOpen
//     stall             a serial line's far end stops reading            Instrument::setReadFactor
// after=N lets N commands through first; after=Ns starts the fault N seconds after the start.
// times is how many commands get the fault (default all; refuse-open and stall ignore it).
struct FaultOption
{
    enum class Kind {
        Reply, // a fault of the replies (`fault`)
        RefuseOpen,
        Stall
    };
    Kind kind = Kind::Reply;
    Fault fault;
    int afterCommands = 0;
    int afterSeconds = -1; // -1: from the start
    int times = -1; // -1: every matching command

    // False with a message in `error` when the text is not a fault.
    static bool parse(const QString &text, FaultOption &option, QString &error);
    // Makes the fault happen on `instrument` (now, or after its seconds: needs an event loop).
    void apply(Instrument &instrument) const;
    // The lines that --help prints for --fault.
    static QStringList helpLines();
};

} // namespace sim
