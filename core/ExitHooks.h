#pragma once

#include <functional>

// Work that must be done before the program ends through std::exit (the idle lock's exit), which
// skips the destructors of the windows on the stack: a running online run ends as "保存" would.
// GUI thread only.
namespace ExitHooks {

// Returns an id for remove(). `running`, when given, tells whether the work the hook would end
// (a run that records) is under way now.
int add(std::function<void()> hook, std::function<bool()> running = {});
void remove(int id);
// True while the `running` of a hook says so: leaving the program now ends that work.
bool workRunning();
// Runs every hook once, the newest first, and forgets them.
void runAll();

} // namespace ExitHooks
