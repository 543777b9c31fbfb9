#pragma once

#include <functional>

// Work that must be done before the program ends through std::exit (the idle lock's exit), which
// skips the destructors of the windows on the stack: a running online run ends as "保存" would.
// GUI thread only.
namespace ExitHooks {

// Returns an id for remove().
int add(std::function<void()> hook);
void remove(int id);
// Runs every hook once, the newest first, and forgets them.
void runAll();

} // namespace ExitHooks
