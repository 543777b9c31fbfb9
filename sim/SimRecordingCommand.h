#pragma once

class QCoreApplication;

namespace sim {

// `mervo_sim recording MODEL FILE ...`: writes a recording file as the logger or unit of that
// model exports it, for the program's file import. Returns the process's exit code.
int runRecordingCommand(QCoreApplication &app);

} // namespace sim
